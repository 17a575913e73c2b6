#pragma once

#include "proto/order_book_tick.pb.h"

namespace backend {

class BackendServer;
struct LiveQuote;

// The statistics answer of a security from its kept ticks (rows by price, highest first).
HqTradeStaticsV2Response dealStatisticsOf(const LiveQuote& quote);

// Request 10116 (HqRealTimeTradeStaticsV2Request, quote connection): the day's deal statistics of
// a security from the live market's ticks of the regular session: per traded price its volume,
// its share of the day's volume and the active-buy, active-sell and neutral shares, and the day's
// average price, trade count, shares per trade and the three totals with their fractions. The
// rows add up to the quote's day volume.
void installDealStatistics(BackendServer& server);

} // namespace backend
