#pragma once

namespace backend {

class BackendServer;

// The financial summary of a security (10076, quote connection): income statement, balance sheet
// and cash flow of its last five financial years, newest first, generated from the security's
// code so that they are the same in every run. Revenue and profit are the company's reported
// figures (backend/market/CompanyFinancials.h), the ones its earnings per share (TTM) come from;
// liabilities below assets, cash flows of either sign; the currency follows the market. Unknown
// securities answer code 1.
void installFinanceHandlers(BackendServer& server);

} // namespace backend
