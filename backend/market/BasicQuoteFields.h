#pragma once

#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"

#include <optional>

class HqBasicDataVo;
class HqBasicPullDataVo;

namespace backend {

struct SimOrder;

class PriceHistory;

// The figures a basic quote answer (31) carries beyond prices and volume: valuation, dividend,
// warrant and CBBC terms, option terms, futures open interest and its previous value, and the
// 52-week and all-time marks from the price history. Terms that a real exchange would publish
// are derived from the security's code so that they stay the same between runs; a futures
// contract's discount to its index is read from the live market.
// The open orders of the test accounts stand in the book its order imbalance is worked from.
void fillBasicQuoteFields(const SimSecurity& security, const LiveQuote& quote, const PriceHistory* history,
                          const LiveMarket& live, HqBasicDataVo* vo, const QList<SimOrder>* orders = nullptr);

// The answer to request 32: today's buy and sell volumes of the live trades and the order
// imbalance ratio of the best bid and ask.
void fillBuySellVolumes(const SimSecurity& security, const LiveQuote& quote, const LiveMarket& live,
                        const QList<SimOrder>& orders, HqBasicPullDataVo* vo);
// The order imbalance ratio (委比) of the ten levels of the book the quote serves, in percent:
// (bid volume - ask volume) / (bid volume + ask volume) x 100; none while that book holds no level
// on either side (before the open, after the closing match, a coming listing). The book is the
// one the ten-level answer gives: with the open orders of the test accounts in it. Every answer
// that gives a 委比 (the quote, its pull, the watchlist's and the lists' rows) reads this.
std::optional<double> bookImbalance(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders);
// The same as the quote and its pull write it: "-14.29%", "--" for none.
QString bookImbalanceText(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders);
// The regular session's trades of the last five minutes: the change of the last price against the
// price before them (涨速, in percent) and their volume against the day's average volume per five
// minutes (量比). Outside the session (the lunch break, after the close) the figures stand as they
// were at its last trade, as an exchange's do. The part of the day replayed at start keeps only its
// minute bars (no ticks): those minutes count by their bars, the rest by their ticks, so a back end
// started after the close still has the session's figures. The quote and every list read these.
struct FiveMinuteFigures {
    double speed = 0;
    double volumeRatio = 0;
};
FiveMinuteFigures fiveMinuteFigures(const LiveQuote& quote, const LiveMarket& live);
// Whether a security's P/E, P/B and dividend yield are its firm's at its live price (a share's, a
// fund's), as its basic quote gives them; other kinds carry figures of their own.
bool ratiosAtLivePrice(const SimSecurity& security);

} // namespace backend
