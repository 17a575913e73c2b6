#pragma once

// The user's orders and trades as the chart's HTTPS queries deliver them, turned into the order
// records the time-sharing chart tags: the day's order list, and a day's trade list where a "T"
// period (buys and sells) gives one buy and one sell record.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <memory>

class KLineChartEntity;
class KTimeEntrustInfoObj;
class QVStockItem;

namespace qv {

using EntrustOrders = QList<std::shared_ptr<KTimeEntrustInfoObj>>;

// The order list: one record per object of the array (fields by their names); anything else
// gives none.
EntrustOrders entrustOrdersFromJson(const QJsonValue& data);

// The trade list of a day, last element first, as filled records (status "8") of the security
// shown as codeShowed. Average prices and counts come from "buy"/"sell" objects ("avgPrice",
// "count") or, where those are absent, from "buyAvgPrice"/"buyCount" and "sellAvgPrice"/"sellCount".
// On a US security (market 2) the trade date and time become the exchange's own.
EntrustOrders tradeOrdersFromJson(const QJsonValue& data, const QString& codeShowed, qint64 marketType = 0,
                                  qint64 stockType = 0);

// The exchange's time zone of a market (2 US, 3 Singapore, Hong Kong and A-shares otherwise).
QTimeZone exchangeZone(qint64 marketType);
// The zone a security's session table reads its clock times in: its exchange's, US Central time
// for the US futures types quoted on Chicago time.
QTimeZone sessionZone(qint64 marketType, qint64 stockType);

// The day (yyyyMMdd, in the exchange's zone) of the entity's last record, whose orders a
// time-sharing chart asks for; empty when the security takes no order tags, the user has no
// trade login for its kind, or the entity has no timed record.
QString entrustDayFor(const QVStockItem& stock, const KLineChartEntity& entity);

} // namespace qv
