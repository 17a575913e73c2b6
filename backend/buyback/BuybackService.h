#pragma once

namespace backend {

class BackendServer;

namespace buyback {

class BuybackRecords;

// The buyback and short-selling answers on the platform connection:
//   10088  buyback days for the market, the member's watchlist or one company, sorted and paged
//   10086  a security's daily short selling, newest first
//   10087  a security's weekly outstanding short positions, newest first
//   10095  the monthly count of buying companies
//   34     day and month bars paged back from the newest (the buyback history's price line)
void installBuybackService(BackendServer& server);
const BuybackRecords* recordsOf(BackendServer& server);

} // namespace buyback
} // namespace backend
