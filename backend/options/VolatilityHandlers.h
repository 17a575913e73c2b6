#pragma once

namespace backend {

class BackendServer;

// The volatility analysis of the US option chains on the quote connection, for every optionable
// underlying, consistent with its chain and its price history:
//   10126 day records over two years: the 30-day at-the-money implied volatility (today's is the
//         chain's, as 10142 gives it; past days follow a seeded mean-reverting path to it), 20-
//         and 30-day historical volatility, the skew index and the close; 500 a page
//   10127 today's minute records of the regular session
//   10133 daily put/call ratios of volume and open interest with the totals and the close; 300
//         a page. 10134 call and put volume and open interest per expiry (the chain's sums)
//   10135 the smile of asked expiries (all when none): every contract's strike, implied
//         volatility and delta as 10101 quotes them. 10136 the term structure of asked strikes
//         (with none, the two strikes around the live price), and every strike. 10137 one
//         expiry's smile today and yesterday (priced on the previous close)
// Day pages hold the records before the asked date, oldest first (a date of today or later, or
// none, ends with today). An underlying without a chain is refused.
void installVolatilityHandlers(BackendServer& server);

} // namespace backend
