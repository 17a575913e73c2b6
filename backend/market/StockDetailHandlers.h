#pragma once

#include <QString>

namespace backend {

class BackendServer;

// The Stock Connect flag of an A share ("1", "3" on the list; "4", "0" taken off it), fixed per code.
QString connectListFlag(const QString& code);

// What the single-stock page asks beyond the quote snapshot:
//   31 (quote)  the snapshot answer gains the security's header tags: margin value and interest
//               rate (margin financing and lending), the Hong Kong short-selling, Stock Connect
//               and closing-auction flags with the lending pool, the A-share Stock Connect flag
//               and the US PTP flag; memberships follow a fixed hash of the code, the margin ones
//               the same as the market lists' margin categories
//   62 (quote)  the rise/fall distribution of an index's constituents from their live prices
//   31 also names the underlying (parentCode) and a stock's rights issue (secCodeRe)
//   HTTPS "/hq/level2In" accepted (control GET /hq/level2In tells how often and for whom)
void installStockDetailHandlers(BackendServer& server);

} // namespace backend
