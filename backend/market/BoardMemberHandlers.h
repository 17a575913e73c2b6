#pragma once

namespace backend {

class BackendServer;

// The members of boards and indices, from the universe's board rule and the live market:
//   10019 (quote)  the member stocks of an index or board (securityCode) with their live last
//                  price, change percent, turnover and total market value, sorted by `key`
//                  ("highAndLowLimited", "lastPrice", "totalMarketCap", "securityCode", "name")
//                  and `order` ("ASC", anything else descending), the page `offset`/`limit`
//   57 (quote)     the stocks of a security's industry board ranked by change percent in `order`,
//                  the page `offset`/`limit`; a security in no industry board answers no rows
// An unknown security is refused (code 1); an offset past the rows answers an empty page.
void installBoardMemberHandlers(BackendServer& server);

} // namespace backend
