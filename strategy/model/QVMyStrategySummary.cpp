/*
 * Builds the display texts of saved plans from a plan's JSON object or its kind number. The two
 * summary functions look up known keys, append labelled pieces separated by commas, and translate
 * the labels at call time, so the text follows the current language. The small helpers absorb
 * loose typing, since a value may arrive as a number, as numeric text or not at all. Besides their
 * arguments the functions read two shared sources: the data centre for the underlying's name and
 * the client configuration for the issuers.
 */
#include "strategy/model/QVMyStrategySummary.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QtGlobal>

namespace {

// Gives a string unchanged and a number with up to 15 significant digits, so 3.0 becomes "3" and
// can be compared as text. Booleans, null and missing keys give an empty result.
QString summaryTextOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// A stored number or numeric text read as an integer by its leading digits ("3", 3, 3.0, "3 " all
// read 3); anything else reads 0.
int summaryIntOf(const QJsonValue& v)
{
    const QString text = qv::jsonScalarText(v);
    return text.isNull() ? 0 : qv::textIntValue(text);
}

// True only for a non-empty JSON string. A number such as 10 counts as empty, so the callers leave
// its piece out.
bool summaryNonEmpty(const QJsonValue& v)
{
    return v.isString() && !v.toString().isEmpty();
}

// The name of a plan's underlying ("ZG") as the data centre holds it, in the interface's
// language; empty while it holds none.
QString underlyingNameOf(const QJsonObject& dict)
{
    const QString code = dict.value(u"ZG").toString();
    if (code.isEmpty())
        return QString();
    const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
    return stock ? stock->name() : QString();
}

// Removes at most one trailing c, the separator left behind by the last piece of a joined text.
void summaryChop(QString& text, QChar c)
{
    if (text.endsWith(c))
        text.chop(1);
}

// One range condition: its key in the plan, its untranslated label, and whether a percent sign is
// added. The sign goes on the label, not on the bounds.
struct SummaryRangeKey {
    const char* key;
    const char* label;
    bool percent;
};

// QT_TRID_NOOP only marks the labels for translation; warrantSummary looks them up when it runs.
// The order here does not set the display order.
const SummaryRangeKey kSummaryRanges[] = {
    {"ZXJ", QT_TRID_NOOP("最新价"), false},    {"JHZB", QT_TRID_NOOP("街货占比"), true},  {"CJL", QT_TRID_NOOP("成交量(万)"), false},
    {"CJE", QT_TRID_NOOP("成交额(万)"), false}, {"JWJN", QT_TRID_NOOP("价外价内"), true},  {"GGBL", QT_TRID_NOOP("杠杆比率"), false},
    {"YXGG", QT_TRID_NOOP("有效杠杆"), false},  {"XSJ", QT_TRID_NOOP("行使价"), false},   {"SHJ", QT_TRID_NOOP("收回价"), false},
    {"JSHJ", QT_TRID_NOOP("距收回价"), true},  {"XXJ", QT_TRID_NOOP("下限价"), true},    {"JXXJ", QT_TRID_NOOP("距下限价"), true},
    {"SXJ", QT_TRID_NOOP("上限价"), true},     {"JSXJ", QT_TRID_NOOP("距上限价"), true}, {"YSBF", QT_TRID_NOOP("引伸波幅"), false},
    {"HGBL", QT_TRID_NOOP("换股比率"), false}, {"YJ", QT_TRID_NOOP("溢价"), true},
};

} // namespace

namespace qv::plansummary {

// Kinds without a case, such as 4, 5 and 7, give an empty text. A new kind needs a case here and
// in kindColorName.
QString kindTitle(qint64 pickType)
{
    switch (pickType) {
    case 1: return QVLocalizedString("窝轮");
    case 2: return QVLocalizedString("港股市场");
    case 3: return QVLocalizedString("美股市场");
    case 6: return QVLocalizedString("沪深市场");
    case 8: return QVLocalizedString("期权");
    default: return {};
    }
}

QString kindColorName(qint64 pickType)
{
    switch (pickType) {
    case 1: return QStringLiteral("kTheme_StrategyCellBg_Warrant");
    case 2: return QStringLiteral("kTheme_StrategyCellBg_HK");
    case 3: return QStringLiteral("kTheme_StrategyCellBg_US");
    case 6: return QStringLiteral("kTheme_StrategyCellBg_CH");
    case 8: return QStringLiteral("kTheme_StrategyCellBg_OP");
    default: return {};
    }
}

QString rangeText(const QString& min, const QString& max)
{
    // Bounds narrow to float before printing, so about seven significant digits survive: "1" gives
    // 1.00, and 16777217 gives 16777216.00. An empty text means no bound, whereas "0" is a real
    // one and prints 0.00.
    const auto fmt = [](const QString& v) { return QString::asprintf("%.2f", double(float(qv::textDoubleValue(v)))); };
    if (!min.isEmpty() && !max.isEmpty())
        return QStringLiteral(">=%1、<=%2").arg(fmt(min), fmt(max));
    if (!min.isEmpty())
        return QStringLiteral(">=%1").arg(fmt(min));
    if (!max.isEmpty())
        return QStringLiteral("<=%1").arg(fmt(max));
    return {};
}

QString issuerNames(const QStringList& codes)
{
    const auto& issuers = QVClientConfig::shareClientConfig().warrantPublisherArr();
    QString text;
    // The result follows the order of codes, and a code given twice is named twice. The first
    // configured issuer with a matching code wins.
    for (const QString& code : codes) {
        for (const auto& issuer : issuers) {
            if (issuer && QString::fromStdString(issuer->code()) == code) {
                text += QString::fromStdString(issuer->shortname()) + QStringLiteral("、");
                break;
            }
        }
    }
    summaryChop(text, QChar(0x3001));
    return text;
}

QString warrantSummary(const QJsonObject& dict)
{
    QString text;
    // The underlying in the language shown; the name stored with the plan (in the language it was
    // saved in) while the data centre has no record of it.
    const QJsonValue stored = dict.value(u"ZGNAME");
    // With neither name available the piece is dropped and the summary starts at the status.
    if (const QString name = underlyingNameOf(dict); !name.isEmpty())
        text += QVLocalizedString("正股:") + name + QLatin1Char(',');
    else if (summaryNonEmpty(stored))
        text += QVLocalizedString("正股:") + stored.toString() + QLatin1Char(',');

    // Status codes index this table directly from 0, unlike the expiry and listing codes below,
    // which start at 1.
    static const char* const kStatus[] = {QT_TRID_NOOP("全部"), QT_TRID_NOOP("正常"), QT_TRID_NOOP("停牌"), QT_TRID_NOOP("已回收"), QT_TRID_NOOP("待上市")};
    const QString zt = summaryTextOf(dict.value(u"ZT"));
    bool okStatus = false;
    const int status = zt.toInt(&okStatus);
    // The range check guards the table index, and the comparison with QString::number admits only
    // the plain spelling: "2" shows 停牌, while "02" converts to 2 but leaves nothing after the
    // label.
    const QString statusText = okStatus && status >= 0 && status <= 4 && zt == QString::number(status)
                                   ? QVLocalizedString(kStatus[status])
                                   : QString();
    text += QVLocalizedString("状态") + QLatin1Char(':') + statusText + QLatin1Char(',');

    const QJsonArray issuers = dict.value(u"FXR").toArray();
    QString issuerText;
    // A missing, non-array or empty FXR and the single entry ALL mean every issuer. ALL beside
    // other codes is looked up like any code.
    if (!dict.value(u"FXR").isArray() || issuers.isEmpty()
        || (issuers.size() == 1 && issuers.first().toString() == u"ALL")) {
        issuerText = QVLocalizedString("全部");
    } else {
        QStringList codes;
        for (const QJsonValue& v : issuers)
            codes << v.toString();
        issuerText = issuerNames(codes);
    }
    text += QVLocalizedString("发行人") + QLatin1Char(':') + issuerText + QLatin1Char(',');

    static const char* const kExpiry[] = {QT_TRID_NOOP("全部"), QT_TRID_NOOP("近一周"), QT_TRID_NOOP("1周-1个月"), QT_TRID_NOOP("1-3个月"), QT_TRID_NOOP("3-6个月"), QT_TRID_NOOP("6-12个月"), QT_TRID_NOOP("12个月以上")};
    const int dqr = summaryIntOf(dict.value(u"DQR"));
    // Code 1 maps to index 0, so 3 gives kExpiry[2], 1周-1个月. A missing or out-of-range code shows
    // 全部.
    text += QVLocalizedString("到期日") + QLatin1Char(':')
            + QVLocalizedString(dqr >= 1 && dqr <= 7 ? kExpiry[dqr - 1] : kExpiry[0]) + QLatin1Char(',');

    static const char* const kListing[] = {QT_TRID_NOOP("全部"), QT_TRID_NOOP("今天上市"), QT_TRID_NOOP("过去1周"), QT_TRID_NOOP("过去1月")};
    const int ssrq = summaryIntOf(dict.value(u"SSRQ"));
    // The same one-based scheme with four entries: 2 gives 今天上市, and 0 or 5 gives 全部.
    text += QVLocalizedString("上市日期") + QLatin1Char(':')
            + QVLocalizedString(ssrq >= 1 && ssrq <= 4 ? kListing[ssrq - 1] : kListing[0]) + QLatin1Char(',');

    // QJsonObject iterates in key order, so the ranges come out sorted by key, CJE before CJL,
    // whatever order the table has.
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const SummaryRangeKey* range = nullptr;
        for (const auto& r : kSummaryRanges)
            if (it.key() == QLatin1String(r.key))
                range = &r;
        // This also passes over the keys handled above, such as FXR, which is an array but has no
        // range entry.
        if (!range || !it.value().isArray())
            continue;
        const QJsonArray bounds = it.value().toArray();
        if (bounds.isEmpty())
            continue;
        // Only string bounds count; a numeric or missing one is an open end. Under ZXJ, ["",
        // "5.5"] gives "<=5.50", while ["", ""] drops the range.
        const QString min = bounds.at(0).isString() ? bounds.at(0).toString() : QString();
        const QString max = bounds.size() > 1 && bounds.at(1).isString() ? bounds.at(1).toString() : QString();
        if (min.isEmpty() && max.isEmpty())
            continue;
        // A label whose wording already ends in the percent mark (the English one) takes no second.
        const QString label = QVLocalizedString(range->label);
        const bool marked = label.endsWith(QLatin1Char('%')) || label.endsWith(QChar(0xFF05));
        text += label + (range->percent && !marked ? QStringLiteral("%") : QString()) + QLatin1Char(':')
                + rangeText(min, max) + QLatin1Char(',');
    }
    summaryChop(text, QLatin1Char(','));
    return text;
}

// Appends the conditions in a fixed order. Nothing is chopped at the end, so without a strike
// count the text ends in a comma.
QString usOptionSummary(const QJsonObject& dict)
{
    QString text;
    if (const QString name = underlyingNameOf(dict); !name.isEmpty())
        text += QVLocalizedString("正股") + QLatin1Char(':') + name + QLatin1Char(',');
    const QJsonValue call = dict.value(u"callType");
    // A missing callType reads 0 and shows 全部期权. A code outside 0 to 2 adds a bare comma, as
    // priceType does below.
    const int callType = summaryIntOf(call);
    QString callText;
    if (callType == 0)
        callText = QVLocalizedString("全部期权");
    else if (callType == 1)
        callText = QVLocalizedString("看涨期权");
    else if (callType == 2)
        callText = QVLocalizedString("看跌期权");
    text += callType >= 0 && callType <= 2 ? QVLocalizedString("类型") + QLatin1Char(':') + callText + QLatin1Char(',')
                                           : QStringLiteral(",");
    const QJsonValue expiry = dict.value(u"usOptionDQR");
    // The expiry is shown only when usListType reads 0, which a missing key also does. The line
    // break comes before the label, so the later pieces share the second line.
    if (summaryIntOf(dict.value(u"usListType")) == 0 && summaryNonEmpty(expiry))
        text += QLatin1Char('\n') + QVLocalizedString("到期日") + QLatin1Char(':') + expiry.toString() + QLatin1Char(',');
    const QJsonValue price = dict.value(u"priceType");
    const int priceType = summaryIntOf(price);
    static const char* const kMoney[] = {QT_TRID_NOOP("全部"), QT_TRID_NOOP("价内"), QT_TRID_NOOP("价外")};
    text += priceType >= 0 && priceType <= 2
                ? QVLocalizedString("价内/外") + QLatin1Char(':') + QVLocalizedString(kMoney[priceType]) + QLatin1Char(',')
                : QStringLiteral(",");
    const QJsonValue strikes = dict.value(u"strikeCount");
    // The count must be text: "10" gives 行权价:10行, while a JSON number 10 adds nothing.
    if (summaryNonEmpty(strikes))
        text += QVLocalizedString("行权价") + QLatin1Char(':') + strikes.toString() + QVLocalizedString("行");
    return text;
}

} // namespace qv::plansummary
