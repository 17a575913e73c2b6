/*
 * Turns the JSON condition dictionary of a saved plan into what the requests and screens need:
 * warrant conditions with their underlying, stock screening parameters, or option-chain settings.
 * The three class operations share no state and read scalars through the same text conversion. The
 * two condition builders go key by key, setting a protocol key, a field type and either values or
 * a minimum and maximum. Some unusable entries are skipped and others go out without a value, but
 * none makes the whole plan fail.
 */
#include "models/strategy/QVStrategyReqHandler.h"

#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVMarketTool.h"
#include "proto/screener.pb.h"

#include <QJsonArray>

#include <string>
#include <string_view>

namespace {

QString planKeyText(const QJsonObject& dict, const char* key)
{
    return qv::jsonScalarText(dict.value(QLatin1String(key)));
}

// A value that is missing or not an array sets no bound, yet the caller still appends the
// condition. A single element serves as both bounds, so [5] means 5 to 5, and elements between the
// first and the last are ignored.
void setPlanRange(HqPickerConditionVo* c, const QJsonValue& value)
{
    const QJsonArray range = value.toArray();
    if (range.isEmpty())
        return;
    c->set_minval(qv::jsonScalarText(range.first()).toStdString());
    c->set_maxval(qv::jsonScalarText(range.last()).toStdString());
}

void setPeriod(HqPickerConditionVo* c, const QStringList& period)
{
    if (!period.isEmpty()) {
        c->set_minval(period.first().toStdString());
        c->set_maxval(period.last().toStdString());
    }
}

struct WarrantPlanRange {
    const char* planKey;
    const char* conditionKey;
    const char* unit;
};

// Plan keys whose value is a plain range. The bounds are sent as stored and only the unit carries
// the scale: CJL with [5, 20] goes out as volume 5 to 20 with unit 10000.
const WarrantPlanRange kWarrantPlanRanges[] = {
    {"ZXJ", "lastPrice", ""},          {"JHZB", "streetGoodRatio", ""},   {"CJL", "volume", "10000"},
    {"CJE", "turnOver", "10000"},      {"JWJN", "priceInOutType", ""},    {"GGBL", "leverageRatio", ""},
    {"YXGG", "leverage", ""},          {"XSJ", "strikePrice", ""},        {"SHJ", "recoveryPrice", ""},
    {"JSHJ", "recoveryPriceRate", ""}, {"YSBF", "impliedVolatili", ""},   {"HGBL", "exchangeRate", ""},
    {"YJ", "premium", ""},             {"XXJ", "lowerStrike", ""},        {"SXJ", "upperStrike", ""},
    {"JSXJ", "nearUpperStrike", ""},   {"JXXJ", "nearLowerStrike", ""},
};

// Keeps the result within 0 to 2: 0 and 1 pass through, and any other number, such as 3 or -1,
// becomes 2.
quint64 chainChoice(const QJsonObject& dict, const char* key)
{
    const qint64 v = qv::textLongLongValue(planKeyText(dict, key));
    return v == 0 || v == 1 ? quint64(v) : 2;
}

} // namespace

QList<HqPickerConditionVo> QVStrategyReqHandler::warrantFiltrateWithModel(const QJsonObject& dict, QVStockItem* stock)
{
    QList<HqPickerConditionVo> out;
    // WT is taken ahead of the loop so that it leads the list. Inside the loop it matches no
    // branch and no table row, so it isn't added twice.
    const QJsonArray types = dict.value(u"WT").toArray();
    if (!types.isEmpty()) {
        HqPickerConditionVo c;
        c.set_key("warrantTypeList");
        c.set_pickfieldtype("2");
        for (const QJsonValue& t : types)
            c.add_value(qv::jsonScalarText(t).toStdString());
        out << c;
    }
    // Cleared before the lookup, so a plan without ZG, or with a code the data center doesn't
    // find, doesn't leave the caller's previous stock in place.
    if (stock)
        *stock = QVStockItem();
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        if (key == u"ZG") {
            const auto found = QVDataCenter::shareInstance().getStockWithStockCode(qv::jsonScalarText(value));
            if (found && stock) {
                stock->setSecurityCode(found->securityCode());
                stock->setDataType(found->dataType());
                stock->setName(found->localizedName());
            }
            continue;
        }
        HqPickerConditionVo c;
        if (key == u"FXR") {
            const QJsonArray issuers = value.toArray();
            // Only a lone "ALL" drops the condition; next to other issuers it would be sent as a
            // value like them.
            if (issuers.size() == 1 && issuers.first().toString() == u"ALL")
                continue;
            c.set_key("issuers");
            c.set_pickfieldtype("2");
            for (const QJsonValue& i : issuers)
                c.add_value(qv::jsonScalarText(i).toStdString());
        } else if (key == u"DQR") {
            // 0 and 1 both ask for period 0; other numbers reach the market tool unchanged.
            const qint64 n = qv::textLongLongValue(qv::jsonScalarText(value));
            c.set_key("dueDate");
            c.set_pickfieldtype("6");
            setPeriod(&c, QVMarketTool::shareTool().convertDateToDateArrayWithType(n == 0 || n == 1 ? 0 : n));
        } else if (key == u"SSRQ") {
            const qint64 n = qv::textLongLongValue(qv::jsonScalarText(value));
            // Plan choices are renumbered for the market tool: 3 becomes 1003, while 1 and
            // unlisted numbers become 0.
            const qint64 period = n == 2 ? 1 : n == 3 ? 1003 : n == 4 ? 1004 : 0;
            c.set_key("listingDate");
            c.set_pickfieldtype("6");
            setPeriod(&c, QVMarketTool::shareTool().convertDateToDateArrayWithType(period));
        } else if (key == u"ZT") {
            const QString code = qv::jsonScalarText(value);
            c.set_key("securityStatus");
            c.set_pickfieldtype("1");
            // Code "3" is sent as "5". An unlisted code adds no value, but the condition is still
            // appended.
            const std::string_view status = code == u"1" ? "0" : code == u"2" ? "1" : code == u"3" ? "5" : code == u"4" ? "6" : "";
            if (!status.empty())
                c.add_value(std::string(status));
        } else {
            const WarrantPlanRange* range = nullptr;
            for (const WarrantPlanRange& r : kWarrantPlanRanges)
                if (key == QLatin1String(r.planKey))
                    range = &r;
            if (!range)
                continue;
            c.set_key(range->conditionKey);
            c.set_pickfieldtype("6");
            setPlanRange(&c, value);
            if (*range->unit)
                c.set_unitval(range->unit);
        }
        out << c;
    }
    return out;
}

std::optional<QList<PickerConditionParam>> QVStrategyReqHandler::pickerFiltrateWithModel(const QJsonObject& dict)
{
    // No value means there was no dictionary content at all; an empty list means there were
    // entries but each was skipped.
    if (dict.isEmpty())
        return std::nullopt;
    QList<PickerConditionParam> out;
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        PickerConditionParam p;
        p.set_key(key.toStdString());
        if (key == u"exchangeCode") {
            p.set_pickfieldtype("1");
            const qint64 v = qv::textLongLongValue(qv::jsonScalarText(value));
            if (v == 3 || v == 2)
                p.add_value(std::to_string(v));
        } else if (key == u"indexCode") {
            p.set_pickfieldtype("1");
            p.add_value(qv::jsonScalarText(value).toStdString());
        } else if (key == u"industryCode" || key == u"conceptCode") {
            p.set_pickfieldtype("2");
            for (const QJsonValue& v : value.toArray())
                p.add_value(qv::jsonScalarText(v).toStdString());
        } else if (key == u"listingDate") {
            const qint64 n = qv::textLongLongValue(qv::jsonScalarText(value));
            // Unless exactly two dates come back, the whole parameter is dropped, so the server
            // never gets half a period. Otherwise both the dates and the original number are sent.
            const QStringList period = n != 0 ? QVMarketTool::shareTool().calculateListingDate(n) : QStringList();
            if (period.size() != 2)
                continue;
            p.set_pickfieldtype("6");
            p.set_minval(period.first().toStdString());
            p.set_maxval(period.last().toStdString());
            p.add_value(std::to_string(n));
        } else {
            // Keys without a branch of their own are treated as ranges and passed on under their
            // own name. Here fewer than two elements drop the parameter, unlike in setPlanRange.
            const QJsonArray range = value.toArray();
            if (range.size() < 2)
                continue;
            p.set_pickfieldtype("6");
            p.set_minval(qv::jsonScalarText(range.at(0)).toStdString());
            p.set_maxval(qv::jsonScalarText(range.at(1)).toStdString());
            if (key == u"comShsVal" || key == u"totalMarketCap")
                p.set_unitval("100000000");
            else if (key == u"volume" || key == u"turnOver")
                p.set_unitval("10000");
        }
        out << p;
    }
    return out;
}

QVStrategyReqHandler::OptionPlanSettings QVStrategyReqHandler::getItemFromPlanModel(const QVStrataryMyPlanModel& plan)
{
    OptionPlanSettings s;
    QJsonObject dict = plan.conditionDict().value_or(QJsonObject());
    // A non-empty "stockSetting" replaces the outer dictionary entirely; keys outside it are then
    // no longer read.
    const QJsonObject inner = dict.value(u"stockSetting").toObject();
    if (!inner.isEmpty())
        dict = inner;
    const QString code = planKeyText(dict, "ZG");
    if (!code.isEmpty())
        if (const auto found = QVDataCenter::shareInstance().getStockWithStockCode(code))
            s.item = found;
    s.listType = qv::textLongLongValue(planKeyText(dict, "usListType")) != 0 ? 1 : 0;
    s.callType = chainChoice(dict, "callType");
    s.priceType = chainChoice(dict, "priceType");
    s.dueDateStr = planKeyText(dict, "usOptionDQR");
    s.strikeCountStr = planKeyText(dict, "strikeCount");
    return s;
}
