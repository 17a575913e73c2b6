#pragma once

// An order with attached legs as the trade tests place it on the local back end, and the row the
// order list shows for it once placed.
#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"

#include <QJsonObject>

namespace qvtest {

// A buy of 100 00700.HK at 250 with a take-profit leg at 300 (limit 299.8) and a stop-loss leg at
// 200 (market), valid to 30 December.
inline StockCondProfitLossOrderSetRequest attachedLegsBuy()
{
    StockCondProfitLossOrderSetRequest place;
    place.set_securitycode("00700.HK");
    place.set_exchangetype("K");
    place.set_buyorsell(1);
    place.set_entrustprice("250");
    place.set_volume(100);
    place.set_entrusttype("2");
    place.set_cond1type("1");
    place.set_cond1value("300");
    place.set_condprice1type(1);
    place.set_cond1price("299.8");
    place.set_cond2type("2");
    place.set_cond2value("200");
    place.set_condprice2type(3);
    place.set_endtime("2026/12/30");
    place.set_entrustflag("0");
    return place;
}

// The open row of that order as the back end recorded it (the name only when one is given).
inline UserTradeModel attachedLegsRow(const QJsonObject& order, const QString& stockName = {})
{
    UserTradeModel row;
    row.setEntrustId(order.value(u"orderId").toString());
    row.setStockCode(QStringLiteral("00700.HK"));
    if (!stockName.isEmpty())
        row.setStockName(stockName);
    row.setEntrustTypeNum(QStringLiteral("2"));
    row.setEntrustBs(QStringLiteral("1"));
    row.setEntrustPrice(order.value(u"price").toString());
    row.setEntrustAmount(QStringLiteral("100"));
    row.setBusinessAmount(QStringLiteral("0"));
    row.setExchangeType(QStringLiteral("K"));
    row.setDate(QStringLiteral("2026-12-16"));
    row.setEntrustTime(QStringLiteral("10:00:00"));
    row.setSessionType(QStringLiteral("0"));
    row.setHasAdditionalOrder(1);
    return row;
}

} // namespace qvtest
