/*
 * Supplies the regions of the dialling-code list, either from a built-in table or from a server
 * answer, and words them for the menu. Both sources fill the same text fields. Server members pass
 * through one conversion that keeps null for absent and empty for present but blank, and the
 * choice of subtitle relies on that difference.
 */
#include "data/member/QVRegionObj.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {
// The text form of a member; null when absent.
QString textOf(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    // A present but empty string must not come out null, or subtitle() would treat the name as
    // absent.
    if (v.isString())
        return v.toString().isNull() ? QStringLiteral("") : v.toString();
    // Whole numbers come out without a decimal point, 86 as "86"; 15 significant digits keep long
    // codes out of exponent form.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // JSON null, objects and arrays end here as well as absent members.
    return {};
}
} // namespace

QList<QVRegionObj> QVRegionObj::defaultRegionObjes()
{
    struct Row {
        const char* alpha3;
        const char* cn;
        const char* tc;
        const char* en;
        const char* tel;
        const char* telZf;
    };
    // The order counts: the first row alone gets the common flag "1". Dialling codes are not
    // unique: Canada and the United States share "1", so a search for the first match finds
    // Canada.
    static const Row rows[] = {
        {"CHN", "中国", "中國", "China", "86", "0086"},
        {"HKG", "中国香港", "中國香港", "Hong Kong, China", "852", "0852"},
        {"MAC", "中国澳门", "中國澳門", "Macao, China", "853", "0853"},
        {"TWN", "中国台湾", "中國台灣", "Taiwan, China", "886", "0886"},
        {"ALB", "阿尔巴尼亚", "阿爾巴尼亞", "Albania", "355", "0355"},
        {"BJ", "北极", "北极", "Arctic", "9527", "9527"},
        {"AZE", "阿塞拜疆", "阿塞拜疆", "Azerbaijan", "994", "0994"},
        {"EGY", "埃及", "埃及", "Egypt", "20", "0020"},
        {"ATG", "安提瓜和巴布达", "安地卡及巴布達", "Antigua and Barbuda", "1268", "1268"},
        {"AUS", "澳大利亚", "澳大利亞", "Australia", "61", "0061"},
        {"KOR", "韩国", "南韓", "South Korea", "82", "0082"},
        {"CAN", "加拿大", "加拿大", "Canada", "1", "0001"},
        {"USA", "美国", "美國", "United States", "1", "0001"},
        {"SGP", "新加坡", "新加坡", "Singapore", "65", "0065"},
        {"NZL", "新西兰", "新西蘭", "New Zealand", "64", "0064"},
        {"GBR", "英国", "英國", "United Kingdom", "44", "0044"},
    };
    QList<QVRegionObj> out;
    bool first = true;
    for (const Row& r : rows) {
        QVRegionObj o;
        o.m_alpha3Code = QString::fromLatin1(r.alpha3);
        o.m_commonStatus = first ? QStringLiteral("1") : QStringLiteral("0");
        o.m_name = QString::fromUtf8(r.en);
        o.m_nameCn = QString::fromUtf8(r.cn);
        o.m_nameTc = QString::fromUtf8(r.tc);
        o.m_telCode = QString::fromLatin1(r.tel);
        o.m_telCodeZf = QString::fromLatin1(r.telZf);
        out.append(o);
        first = false;
    }
    return out;
}

QVRegionObj QVRegionObj::regionWithDictionary(const QJsonObject& object)
{
    QVRegionObj o;
    o.m_alpha3Code = textOf(object, u"alpha3Code");
    o.m_commonStatus = textOf(object, u"commonStatus");
    // The English name is the English member, never the common-region flag.
    o.m_name = textOf(object, u"nameEn");
    o.m_nameCn = textOf(object, u"nameCn");
    o.m_nameTc = textOf(object, u"nameTc");
    o.m_telCode = textOf(object, u"telCode");
    o.m_telCodeZf = textOf(object, u"telCodeZf");
    return o;
}

QList<QVRegionObj> QVRegionObj::regionsFromAnswer(const QJsonObject& answer)
{
    QList<QVRegionObj> out;
    // A missing or wrongly typed level converts to an empty object or array, so a malformed answer
    // gives an empty list.
    for (const QJsonValue& v : answer.value(u"data").toObject().value(u"allCountry").toArray())
        if (v.isObject())
            out.append(regionWithDictionary(v.toObject()));
    return out;
}

QString QVRegionObj::menuTitle() const
{
    // "1" becomes "+01" and "852" becomes "+852"; LoginForm::telCodeOfTitle turns such a title
    // back into the code.
    return m_telCode.size() < 2 ? QStringLiteral("+0") + m_telCode : QStringLiteral("+") + m_telCode;
}

QString QVRegionObj::subtitle(int language) const
{
    // Only a null name falls back; one the server sent empty is shown empty.
    if (language == 1)
        return m_nameTc.isNull() ? m_nameCn : m_nameTc;
    if (language == 2)
        return m_name.isNull() ? m_nameCn : m_name;
    // Any language value other than 1 and 2 gets the simplified name.
    return m_nameCn;
}
