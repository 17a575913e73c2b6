#pragma once

namespace backend {

class BackendServer;

// The chart data of the local back end, answered from the price history (PriceHistory) and the
// live market. On the quote connection: time-sharing 123 and 10044, five days 10145, K-lines 125,
// minute K-lines 10040 and 10139, US session minutes 10026, pre/post-market minutes 86, K-lines by
// date range 10120, a past day's minutes 10006, total shares 81 and the chip distribution 10106.
// On the platform connection: the saved drawings 87, 89 and 90 of each session and the
// corporate-event request 153 (accepted; the events come over HTTPS). Over HTTPS:
// "/infomine/queryDividendsNew", "/stock/queryTradeList", "/stock/queryTradeDateRange" and
// "/stock-ext/queryLastDayEntrustList". Unknown securities answer code 1 with a message.
void installChartHandlers(BackendServer& server);

} // namespace backend
