#pragma once

class OrderBookNotify;
class QVStockModel;
class StatisticsNotify;

namespace qv::warrantrows {

// A level-1 order-book push on a warrant row: the bid side ("0") sets the bid price and volume,
// any other side the ask. The price, when sent, is priced as a Hong Kong warrant (market 0,
// security type 3); the volume is taken as sent. The caller keeps pushes of other levels off.
void applyBestQuotePush(QVStockModel& stock, const OrderBookNotify& push);

// A price push on a warrant row. The row's warrant figures (premium, gearing, break-even, distance
// to the call price and to the bounds) are the server's, from its detail answers; they are worked
// out again from the underlying's price only when the row knows that price, which a push does not
// carry, so a row without it keeps the server's figures rather than turning them to zero.
void applyStatisticsPush(QVStockModel& stock, const StatisticsNotify& push);

} // namespace qv::warrantrows
