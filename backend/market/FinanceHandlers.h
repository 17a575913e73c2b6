#pragma once

namespace backend {

class BackendServer;

// The financial summary of a security (10076, quote connection): income statement, balance sheet
// and cash flow of its last five financial years, newest first, generated from the security's
// code so that they are the same in every run. Profit is in proportion to the company's market
// value (price times shares in issue), revenue a multiple of it, liabilities below assets, cash
// flows of either sign; the currency follows the market. Unknown securities answer code 1.
void installFinanceHandlers(BackendServer& server);

} // namespace backend
