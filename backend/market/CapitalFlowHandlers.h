#pragma once

namespace backend {

class BackendServer;

// The capital flow of a security, answered on the quote connection from the live market's
// trades (NetFlow) and the price history:
//   10030 today's buy and sell amounts per order size (buySmall ... sellExtBig), their sums by
//         investor group (retail: small and medium, large: large and extra large) and the net
//   10029 the net inflow of the last trading days (at most `limit`, 60 when not given), oldest
//         first, each with the day's close; past days from the seed, today from the trades
//   10031 today's minutes of the regular session with the day's net inflow up to each minute
// Unknown securities answer code 1 with a message.
// Control GET /market/flow?code=C: today's sums and the newest classed trade of a security.
void installCapitalFlowHandlers(BackendServer& server);

} // namespace backend
