/*
 * Turns the JSON answers of the order and trade queries into order records, and works out the day
 * and the time zones that go with them. Both parsers take either a bare array or an object holding
 * it under "list", skip elements that are not objects, and read text through field(). Trades are
 * rewritten as filled orders, so code that reads orders can read them too. entrustDayFor supplies
 * the day to ask for and depends on exchangeZone, as does sessionZone for everything but the
 * Chicago-time types.
 */
#include "models/chart/TimeChartOrders.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qv {

namespace {

// Accepts a member sent as text or as a number; missing, null and boolean members give a null
// string. Fifteen significant digits keep 0.1 as "0.1" rather than exposing its binary tail, but a
// 16-digit number would come out rounded and with an exponent.
QString field(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

} // namespace

EntrustOrders entrustOrdersFromJson(const QJsonValue& data)
{
    EntrustOrders out;
    const QJsonArray list = data.isArray() ? data.toArray() : data.toObject().value(QLatin1String("list")).toArray();
    for (const QJsonValue& v : list) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        auto r = std::make_shared<KTimeEntrustInfoObj>();
        r->entrustId = field(o, "entrustId");
        r->stockCodeWithSuffix = field(o, "stockCodeWithSuffix");
        r->stockCode = field(o, "stockCode");
        r->stockName = field(o, "stockName");
        r->dataType = field(o, "dataType");
        r->entrustBs = field(o, "entrustBs");
        r->entrustPrice = field(o, "entrustPrice");
        r->entrustAmount = field(o, "entrustAmount");
        r->businessPrice = field(o, "businessPrice");
        r->businessAmount = field(o, "businessAmount");
        r->businessBalance = field(o, "businessBalance");
        r->businessDate = field(o, "businessDate");
        r->unBusinessAmount = field(o, "unBusinessAmount");
        r->entrustDate = field(o, "entrustDate");
        r->entrustTime = field(o, "entrustTime");
        r->businessTime = field(o, "businessTime");
        r->queryParamStr = field(o, "queryParamStr");
        r->statusDesc = field(o, "statusDesc");
        r->status = field(o, "status");
        r->canBeCanceled = field(o, "canBeCanceled");
        r->canBeUpdated = field(o, "canBeUpdated");
        r->sessionType = field(o, "sessionType");
        r->entrustType = field(o, "entrustType");
        r->entrustTypeNum = field(o, "entrustTypeNum");
        out << r;
    }
    return out;
}

EntrustOrders tradeOrdersFromJson(const QJsonValue& data, const QString& codeShowed, qint64 marketType,
                                  qint64 stockType)
{
    EntrustOrders out;
    const QJsonArray list = data.isArray() ? data.toArray() : data.toObject().value(QLatin1String("list")).toArray();
    // Walking backwards reverses the list, while a "T" element still appends its buy before its
    // sell.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (!list[i].isObject())
            continue;
        const QJsonObject o = list[i].toObject();
        auto r = std::make_shared<KTimeEntrustInfoObj>();
        r->tradeDate = field(o, "tradeDate");
        r->tradeTime = field(o, "tradeTime");
        r->tradeFlag = field(o, "tradeFlag");
        r->entrustId = field(o, "entrustId");
        r->stockCode = codeShowed;
        if (marketType == 2) {
            const std::optional<QString> us = KTimeEntrustInfoObj::reduceDate(r->tradeDate, r->tradeTime, 2, stockType);
            // The converted text is split at its first blank into date and time. With no result,
            // or no blank in it, the fields keep what the answer carried.
            const qsizetype blank = us ? us->indexOf(u' ') : -1;
            if (blank >= 0) {
                r->tradeDate = us->left(blank);
                r->tradeTime = us->mid(blank + 1);
            }
        }
        const QJsonObject buy = o.value(QLatin1String("buy")).toObject();
        const QJsonObject sell = o.value(QLatin1String("sell")).toObject();
        // A missing "buy" becomes an empty object and selects the flat fields. An object with any
        // member wins, even if it lacks the price or the count.
        r->buyAvgPrice = !buy.isEmpty() ? field(buy, "avgPrice") : field(o, "buyAvgPrice");
        r->buyCount = textLongLongValue(!buy.isEmpty() ? field(buy, "count") : field(o, "buyCount"));
        r->sellAvgPrice = !sell.isEmpty() ? field(sell, "avgPrice") : field(o, "sellAvgPrice");
        r->sellCount = textLongLongValue(!sell.isEmpty() ? field(sell, "count") : field(o, "sellCount"));
        // Copied only after the zone conversion above, so the order fields carry the exchange's
        // date and time as well.
        r->entrustDate = r->tradeDate;
        r->businessTime = r->tradeTime;
        r->status = QStringLiteral("8");
        const auto asBuy = [](KTimeEntrustInfoObj& t) {
            t.entrustBs = QStringLiteral("1");
            t.businessPrice = t.buyAvgPrice;
            t.businessAmount = QString::number(t.buyCount);
        };
        const auto asSell = [](KTimeEntrustInfoObj& t) {
            t.entrustBs = QStringLiteral("2");
            t.businessPrice = t.sellAvgPrice;
            t.businessAmount = QString::number(t.sellCount);
        };
        if (r->tradeFlag == u"T") {
            // The copy must be taken before asBuy changes the record, so both halves start from
            // the same fields. A "T" with 300 bought and 200 sold gives side "1" with amount 300,
            // then side "2" with amount 200.
            auto s = std::make_shared<KTimeEntrustInfoObj>(*r);
            r->tradeFlag = QStringLiteral("B");
            asBuy(*r);
            s->tradeFlag = QStringLiteral("S");
            asSell(*s);
            out << r << s;
        } else if (r->tradeFlag == u"B") {
            asBuy(*r);
            out << r;
        } else {
            // Every flag other than "T" and "B", an empty one included, is taken as a sell.
            asSell(*r);
            out << r;
        }
    }
    return out;
}

QTimeZone exchangeZone(qint64 marketType)
{
    switch (marketType) {
    case 2: return QTimeZone("America/New_York");
    case 3: return QTimeZone("Asia/Singapore");
    default: return QTimeZone("Asia/Hong_Kong");
    }
}

QTimeZone sessionZone(qint64 marketType, qint64 stockType)
{
    if (marketType == 2 && CommonTools::isMidUSTime(int(stockType)))
        return QVTimestamper::chicagoZone();
    return exchangeZone(marketType);
}

QString entrustDayFor(const QVStockItem& stock, const KLineChartEntity& entity)
{
    if (stock.securityCode().isEmpty() || entity.records.isEmpty() || !KLineCommon::isStockSupportTradeTagToChart(stock))
        return {};
    const UserModel& user = UserModel::currentUser();
    // Futures types need the futures login and all other types the stock login; the other kind of
    // login does not count.
    if (!(CommonTools::isFuturesType(int(stock.stockType())) ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount()))
        return {};
    bool ok = false;
    const qint64 ms = entity.records.last()->timestamp.toLongLong(&ok);
    if (!ok)
        return {};
    // The zone decides the day: a bar at 02:00 UTC belongs to the previous day in New York but to
    // the same day in Hong Kong.
    return QDateTime::fromMSecsSinceEpoch(ms, exchangeZone(stock.marketType())).date().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace qv
