#pragma once

namespace backend {

class BackendServer;

// The Hong Kong page's comparison lists, from the dual listings and the live market:
//   10053 (quote)  the A/H pairs: both listings' last price, change, change percent and turnover
//                  rate, the company's total market value (HKD, four significant figures in 亿) and
//                  the H/A premium at the fixed CNY rate; sorted by `key` ("ASC" or "DESC",
//                  anything else descending), the page `offset`/`limit` of the sorted rows
//   10061 (quote)  the ADR pairs: the Hong Kong share's figures and market value, the ADR's last
//                  price and change, the ADR price converted into HKD, how far it stands above the
//                  Hong Kong share (percent and amount) and the conversion ratio (Hong Kong shares
//                  per receipt); sorted and cut like 10053
// A request whose offset or limit is not a number is refused (code 1); an offset past the rows
// answers an empty page.
void installComparisonListHandlers(BackendServer& server);

} // namespace backend
