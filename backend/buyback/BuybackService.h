#pragma once

namespace backend {

class BackendServer;

namespace buyback {

class BuybackRecords;

// The buyback and short-selling answers on the platform connection:
//   10088  buyback days for the market, the member's watchlist or one company, sorted and paged
//   10086  a security's daily short selling, newest first
//   10087  a security's weekly outstanding short positions, newest first
void installBuybackService(BackendServer& server);
const BuybackRecords* recordsOf(BackendServer& server);

} // namespace buyback
} // namespace backend
