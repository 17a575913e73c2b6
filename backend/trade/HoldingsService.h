#pragma once

namespace backend {

class BackendServer;

// The trade REST endpoints of the local back end that read the simulated accounts at live prices
// and the reference data of the order forms (signed HTTPS, "ro" envelope, success "0000"):
//   /stock/queryHoldingsAndMarketValue   account statistics, margin block, holdings and their
//                                        quotes of one market account (trade login required)
//   /api/v1/hqzt/holdings/quotes         quotes of a list of securities
//   /condstock/common/check              whether a security may carry condition orders
//                                        ("0000", "7777" with a warning, "1002" not allowed,
//                                        "1001" unknown security)
//   /qvst-stock/checkBeforeAndAfterSupport  whether a US security trades before and after the
//                                        regular session (trade login required)
//   /stock-ext/sellShort/stockInfo       short-sale support and borrow rate of a security
//   /margin/queryMarginRatio/batch       margin ratios and support flags of held securities
// Endpoints that need the trade login answer "112" without one. A test forces the next answer of
// any of them with the control command /http/fault {"path", "respCode", "respMsg", "once": true}.
void installHoldingsService(BackendServer& server);

} // namespace backend
