/*
 * Turns condition data into model objects and back. A fixed table gives a sub-code its titles,
 * bound and comparison flags; setSubCode copies them into a threshold, and requestValue and holds
 * rely on them afterwards. The catalogue from settingInfoes goes through the same converter as
 * stored text, so default and saved configurations end up in the same shape. setupSettingData
 * chooses between the two, jsonTextOf writes a configuration out, and enabledSet followed by
 * requestValues reduces it to the texts a request carries.
 */
#include "analysis/model/tracking/QVTrackingModels.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace {

// The rows are static and hold text keys, not translations; setSubCode looks the texts up each
// time a sub-code is assigned.
struct SubCodeRule {
    int code;
    const char* left;     // text key; a format with "%@" when sign is set
    const char* sign;     // comparison put into the format, or null
    const char* right;    // unit and range, or null
    const char* bound;    // null for none
    // maxAbs makes the bound an upper limit of the magnitude instead of a lower one. moreThan lets
    // a measured value pass at or above the threshold instead of at or below it. minus negates the
    // threshold, which is itself kept unsigned.
    bool maxAbs, moreThan, minus;
};

// The thresholds' texts and flags by sub-code.
const SubCodeRule* ruleOf(int c)
{
    // Static storage keeps the returned pointer valid after the call. The codes are unique, so the
    // order of the rows does not matter.
    static const SubCodeRule rules[] = {
        {11, "买入单笔成交量/近1月均笔成交量≥", nullptr, "(数值必须≥10)", "10", false, true, false},
        {21, "卖出单笔成交量/近1月均笔成交量≥", nullptr, "(数值必须≥10)", "10", false, true, false},
        {31, "最新逐笔比上一逐笔%@昨收价的", "≥", "%(数值必须≥2)", "2", false, true, false},
        {41, "最新逐笔比上一逐笔%@昨收价的", "≤", "%(数值必须≥2)", "2", false, false, false},
        {50, "当前价格%@3分钟前价格", ">", nullptr, nullptr, false, false, false},
        {60, "当前价格%@3分钟前价格", "=", nullptr, nullptr, false, false, false},
        {70, "当前价格%@3分钟前价格", "<", nullptr, nullptr, false, false, false},
        {51, "最近3分钟连续每分钟均值≥日均分钟成交量的", nullptr, "倍(数值必须≥3)", "3", false, true, false},
        {61, "最近3分钟连续每分钟均值≥日均分钟成交量的", nullptr, "倍(数值必须≥3)", "3", false, true, false},
        {71, "最近3分钟连续每分钟均值≥日均分钟成交量的", nullptr, "倍(数值必须≥3)", "3", false, true, false},
        {52, "最新3分钟内平均均值≥日均分钟成交量的", nullptr, "倍(数值必须≥6)", "6", false, true, false},
        {62, "最新3分钟内平均均值≥日均分钟成交量的", nullptr, "倍(数值必须≥6)", "6", false, true, false},
        {72, "最新3分钟内平均均值≥日均分钟成交量的", nullptr, "倍(数值必须≥6)", "6", false, true, false},
        {81, "收盘前5分钟的成交量≥全天成交量的", nullptr, "%(数值必须≥20)", "20", false, true, false},
        {91, "5分钟前当日的涨跌幅≤", nullptr, "%(数值必须≥1.5)", "1.5", false, false, true},
        {92, "最近1分钟内的涨跌幅≥", nullptr, "%(数值必须≥0.8)", "0.8", false, true, false},
        {93, "最近5分钟内的涨跌幅≥", nullptr, "%(数值必须≥1.5)", "1.5", false, true, false},
        {101, "5分钟前当日的涨跌幅≥", nullptr, "%(数值必须≥1.5)", "1.5", false, true, false},
        {102, "最近1分钟内的涨跌幅≤", nullptr, "%(数值必须≥0.8)", "0.8", false, false, true},
        {103, "最近5分钟内的涨跌幅≤", nullptr, "%(数值必须≥1.5)", "1.5", false, false, true},
        {111, "最近5分钟内任意时间的涨跌幅上涨≥", nullptr, "%(数值必须≥2)", "2", false, true, false},
        {112, "上述条件触发之前的10分钟内振幅≤", nullptr, "%(数值必须≤1.2)", "1.2", true, false, false},
        {122, "上述条件触发之前的10分钟内振幅≤", nullptr, "%(数值必须≤1.2)", "1.2", true, false, false},
        {121, "最近5分钟内任意时间的涨跌幅下跌≥", nullptr, "%(数值必须≥2)", "2", false, true, true},
        {131, "最近1分钟涨跌幅≥", nullptr, "%(数值必须≥0.8)", "0.8", false, true, false},
        {132, "最近5分钟涨跌幅≥", nullptr, "%(数值必须≥1.5)", "1.5", false, true, false},
        {141, "最近1分钟涨跌幅≤", nullptr, "%(数值必须≥0.8)", "0.8", false, false, true},
        {142, "最近5分钟涨跌幅≤", nullptr, "%(数值必须≥1.5)", "1.5", false, false, true},
    };
    for (const SubCodeRule& r : rules)
        if (r.code == c)
            return &r;
    return nullptr;
}

bool isFixedSubCode(const QString& subCode)
{
    return subCode == u"50" || subCode == u"60" || subCode == u"70";
}

// A JSON number does not count as text here, so a stored threshold has to be a string to be taken
// over.
bool nonEmptyText(const QJsonValue& v) { return v.isString() && !v.toString().isEmpty(); }

// A "status" as a boolean: true, a non-zero number or a text whose number is not zero.
bool statusOf(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString())
        return v.toString().toDouble() != 0 || v.toString() == u"true";
    return false;
}

QString textOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Codes may also be JSON numbers: 11 becomes "11", without decimals, and so still matches the
    // codes kept as text.
    if (v.isDouble())
        return QString::number(v.toDouble());
    return {};
}

} // namespace

// Sets up everything that depends on the sub-code and can be called again on the same object.
// valueStr survives the change, except that 11 and 21 fill it when it is absent or empty. Text
// that is not a number reads as 0, which has no row in the table.
void QVTrackingConditionModel::setSubCode(const QString& subCode)
{
    m_subCode = subCode;
    const int c = subCode.toInt();
    const int tens = c / 10;
    // Whether a sign belongs to the threshold follows from the code without its last digit: 31
    // gives 3 and 112 gives 11, which take a sign, while 11, 52 and 61 give 1, 5 and 6, which take
    // none.
    needShowSymbol = !(tens == 1 || tens == 2 || tens == 5 || tens == 6 || (c >= 70 && c <= 79));
    if (c == 50 || c == 60 || c == 70)
        needShowSymbol = true;
    // Cleared before the lookup, so that an unknown sub-code is left with empty titles, no bound
    // and no flags instead of those of the previous one.
    leftTitle.clear();
    rightTitle.clear();
    extremumAbsStr.reset();
    isMaxAbs = isMinus = isMoreThan = false;
    const SubCodeRule* r = ruleOf(c);
    if (!r)
        return;
    // The text is translated while it still contains "%@", because the placeholder is part of the
    // key; the comparison sign goes in afterwards.
    QString left = QVLocalizedString(r->left);
    if (r->sign)
        left.replace(QStringLiteral("%@"), QString::fromUtf8(r->sign));
    leftTitle = left;
    if (c == 50 || c == 60 || c == 70)
        return;
    rightTitle = r->right ? QVLocalizedString(r->right) : QString();
    if (r->bound)
        extremumAbsStr = QString::fromLatin1(r->bound);
    isMaxAbs = r->maxAbs;
    isMoreThan = r->moreThan;
    isMinus = r->minus;
    // The default of 50 differs from the bound of 10 in the table, so it cannot be taken from
    // extremumAbsStr.
    if ((c == 11 || c == 21) && (!valueStr || valueStr->isEmpty()))
        valueStr = QStringLiteral("50");
}

std::optional<QString> QVTrackingConditionModel::defaultValue() const
{
    if (m_subCode == u"11" || m_subCode == u"21")
        return QStringLiteral("50");
    return extremumAbsStr;
}

// The sign is added only here, as valueStr holds a bare magnitude. With nothing typed, 91 gives
// "-1.5", 92 gives "+0.8" and 51 gives "3".
std::optional<QString> QVTrackingConditionModel::requestValue() const
{
    if (isFixedSubCode(m_subCode))
        return std::nullopt;
    QString v = valueStr && !valueStr->isEmpty() ? *valueStr : extremumAbsStr.value_or(QString());
    if (v.isEmpty())
        return std::nullopt;
    if (needShowSymbol)
        v.prepend(isMinus ? u'-' : u'+');
    return v;
}

// Compares against the typed value only and does not fall back to the bound as requestValue does;
// an absent value counts as 0. For 102 with "0.8" the threshold becomes -0.8, so -1.1 passes and
// -0.5 does not.
bool QVTrackingConditionModel::holds(double value) const
{
    double threshold = valueStr ? qv::textDoubleValue(*valueStr) : 0;
    if (isMinus)
        threshold = -threshold;
    return isMoreThan ? value >= threshold : value <= threshold;
}

// Built on the first call and kept, so the names stay in the language of that call. The reference
// points into this object and must not outlive it.
const QJsonArray& QVSmarMaketTrackingSettings::settingInfoes()
{
    if (!m_catalogue.isEmpty())
        return m_catalogue;
    struct Cond {
        const char* code;
        const char* name;
        QList<int> subs;
    };
    auto section = [](const char* id, const char* name, const QList<Cond>& conds) {
        QJsonArray list;
        for (const Cond& c : conds) {
            QJsonObject o{{QStringLiteral("code"), QString::fromLatin1(c.code)},
                          {QStringLiteral("name"), QVLocalizedString(c.name)},
                          {QStringLiteral("status"), 1}};
            // Conditions 15 to 18 get no "subList" key at all, which the converter turns into an
            // absent subList.
            if (!c.subs.isEmpty()) {
                QJsonArray subs;
                for (int s : c.subs)
                    subs.append(QJsonObject{{QStringLiteral("subCode"), QString::number(s)}});
                o.insert(QStringLiteral("subList"), subs);
            }
            list.append(o);
        }
        return QJsonObject{{QStringLiteral("setionId"), QString::fromLatin1(id)},
                           {QStringLiteral("name"), QVLocalizedString(name)},
                           {QStringLiteral("status"), 1},
                           {QStringLiteral("list"), list}};
    };
    m_catalogue.append(section("setionId_vol", "成交量异动",
                               {{"1", "大笔买入", {11}},
                                {"2", "大笔卖出", {21}},
                                {"3", "单笔冲涨", {31}},
                                {"4", "单笔冲跌", {41}},
                                {"5", "区间放量(涨)", {50, 51, 52}},
                                {"6", "区间放量(平)", {60, 61, 62}},
                                {"7", "区间放量(跌)", {70, 71, 72}},
                                {"8", "跑马涨", {81}}}));
    m_catalogue.append(section("setionId_price", "价格异动",
                               {{"9", "低位反弹", {91, 92, 93}},
                                {"10", "高位回落", {101, 102, 103}},
                                {"11", "撑杆跳高", {111, 112}},
                                {"12", "平台跳水", {121, 122}},
                                {"13", "加速拉升", {131, 132}},
                                {"14", "加速下跌", {141, 142}},
                                {"15", "封涨停盘(沪深)", {}},
                                {"16", "封跌停盘(沪深)", {}},
                                {"17", "打开涨停盘(沪深)", {}},
                                {"18", "打开跌停盘(沪深)", {}}}));
    return m_catalogue;
}

// Builds new objects on each call, so editing the result changes neither the catalogue nor an
// earlier configuration. The catalogue serves to find the built-in section and, through it, the
// current condition names; select states and thresholds come from the input.
QVTrackingSections QVSmarMaketTrackingSettings::convertJsonToModelArrayWithJson(const QJsonArray& sections)
{
    const QJsonArray& catalogue = settingInfoes();
    QVTrackingSections out;
    for (int i = 0; i < sections.size(); ++i) {
        const QJsonObject dict = sections.at(i).toObject();
        QJsonObject builtIn;
        if (dict.contains(u"setionId")) {
            for (const QJsonValue& c : catalogue)
                if (c.toObject().value(u"setionId") == dict.value(u"setionId"))
                    builtIn = c.toObject();
        } else if (i < catalogue.size()) {
            // Text written by jsonTextOf has no "setionId", so its sections are matched by
            // position. The order of the sections must therefore stay the same between saving and
            // loading, and a new catalogue section belongs at the end.
            builtIn = catalogue.at(i).toObject();
        }
        auto section = std::make_shared<QVTrackingSectionModel>();
        section->sectionName = textOf(dict.value(u"name"));
        section->isSelectAll = statusOf(dict.value(u"status"));
        const QJsonArray builtInList = builtIn.value(u"list").toArray();
        for (const QJsonValue& cv : dict.value(u"list").toArray()) {
            const QJsonObject cd = cv.toObject();
            auto cond = std::make_shared<QVTrackingModel>();
            cond->code = textOf(cd.value(u"code"));
            cond->name = textOf(cd.value(u"name"));
            // The catalogue's name replaces the stored one, so a saved configuration shows the
            // present translation. A code unknown to the section keeps its stored name.
            for (const QJsonValue& b : builtInList)
                if (textOf(b.toObject().value(u"code")) == cond->code)
                    cond->name = b.toObject().value(u"name").toString();
            cond->isSelect = statusOf(cd.value(u"status"));
            const QJsonValue subs = cd.value(u"subList");
            // jsonTextOf writes an empty list for a condition without thresholds; reading it as
            // absent restores the original state.
            if (subs.isArray() && !subs.toArray().isEmpty()) {
                QList<std::shared_ptr<QVTrackingConditionModel>> list;
                for (const QJsonValue& sv : subs.toArray()) {
                    const QJsonObject sd = sv.toObject();
                    auto sub = std::make_shared<QVTrackingConditionModel>();
                    // Must come before the value is set: defaultValue needs the sub-code and its
                    // bound, and a stored value has to replace the "50" filled in for 11 and 21.
                    sub->setSubCode(textOf(sd.value(u"subCode")));
                    if (nonEmptyText(sd.value(u"value")))
                        sub->valueStr = sd.value(u"value").toString();
                    else
                        sub->valueStr = sub->defaultValue();
                    list.append(sub);
                }
                cond->subList = list;
            }
            section->sectionArray.append(cond);
        }
        out.append(section);
    }
    return out;
}

// Null sections and conditions are left out, while the entries of a subList must not be null. An
// absent threshold is written as empty text, which the converter replaces with the default on
// loading.
QString QVSmarMaketTrackingSettings::jsonTextOf(const QVTrackingSections& sections)
{
    QJsonArray out;
    for (const auto& section : sections) {
        if (!section)
            continue;
        QJsonArray list;
        for (const auto& cond : section->sectionArray) {
            if (!cond)
                continue;
            QJsonArray subs;
            if (cond->subList)
                for (const auto& sub : *cond->subList)
                    subs.append(QJsonObject{{QStringLiteral("subCode"), sub->subCode()},
                                            {QStringLiteral("value"), sub->valueStr.value_or(QString())}});
            list.append(QJsonObject{{QStringLiteral("code"), cond->code},
                                    {QStringLiteral("name"), cond->name},
                                    {QStringLiteral("status"), cond->isSelect},
                                    {QStringLiteral("subList"), subs}});
        }
        out.append(QJsonObject{{QStringLiteral("name"), section->sectionName},
                               {QStringLiteral("status"), section->isSelectAll},
                               {QStringLiteral("list"), list}});
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

QString QVSmarMaketTrackingSettings::getLocationSettingJsonStr() const
{
    return jsonTextOf(m_configs);
}

// Replaces the whole configuration, so conditions taken from the previous one are no longer part
// of it. A saved "[]" is a valid list and gives a configuration without sections.
void QVSmarMaketTrackingSettings::setupSettingData(const QVariant& savedInfo)
{
    const QVTrackingSections builtIn = convertJsonToModelArrayWithJson(settingInfoes());
    const QVariantMap saved = savedInfo.toMap();
    const QVariant text = saved.value(QStringLiteral("settingInfo"));
    if (!saved.isEmpty() && text.typeId() == QMetaType::QString && !text.toString().isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toString().toUtf8());
        // Text that is not a JSON list falls back to the built-in configuration, like every other
        // unusable saved value.
        if (doc.isArray()) {
            m_configs = convertJsonToModelArrayWithJson(doc.array());
            return;
        }
    }
    m_configs = builtIn;
}

// The set shares the condition objects with the sections: an edited threshold shows through it at
// once, but a changed selection needs a new set. If a code occurs twice, the later condition wins.
QVTrackingEnabledSet QVSmarMaketTrackingSettings::enabledSet(const QVTrackingSections& sections)
{
    QVTrackingEnabledSet out;
    for (const auto& section : sections)
        if (section)
            for (const auto& cond : section->sectionArray)
                if (cond && cond->isSelect)
                    out.insert(cond->code, cond);
    return out;
}

// Fixed comparisons drop out because requestValue gives nothing for them: condition 5 with default
// thresholds yields 51 -> "3" and 52 -> "6", without 50. The map sorts its keys as text, so "101"
// comes before "11".
QMap<QString, QString> QVSmarMaketTrackingSettings::requestValues(const QVTrackingEnabledSet& enabled)
{
    QMap<QString, QString> out;
    for (const auto& cond : enabled)
        if (cond && cond->subList)
            for (const auto& sub : *cond->subList)
                if (const auto v = sub->requestValue())
                    out.insert(sub->subCode(), *v);
    return out;
}
