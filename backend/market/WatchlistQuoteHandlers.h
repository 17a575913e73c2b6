#pragma once

#include <QString>

namespace backend {

class BackendServer;
struct SimSecurity;

// The watchlist views' quote side on the quote connection, from the live market:
//   74 the mini window's short quotes of a list of securities (unknown codes left out, but for
//      those of the member's watchlist the market does not list, answered with isValid "0")
// and the real-time allowance both watchlist quote requests (66 and 74) honour: a request that
// carries hkNeedRealTimeNum gets the first N Hong Kong rows that count against it in real time,
// the rest as basic-market-price rows (isRealTime "0"), as the market lists' 10104 does.
namespace watchlistquotes {

// Hong Kong stocks and the security kinds 10104 counts against the allowance.
bool countsAgainstHkAllowance(const SimSecurity& security);

// Walks the rows of one answer: real time for everything without an allowance, and within one for
// every row that does not count against it.
class HkRealTimeAllowance {
public:
    // text: the request's hkNeedRealTimeNum (empty: no allowance, all real time).
    explicit HkRealTimeAllowance(const QString& text);
    // Whether the next row of this security is real time (uses up the allowance).
    bool take(const SimSecurity& security);

private:
    bool m_limited = false;
    int m_left = 0;
};

} // namespace watchlistquotes

void installWatchlistQuoteHandlers(BackendServer& server);

} // namespace backend
