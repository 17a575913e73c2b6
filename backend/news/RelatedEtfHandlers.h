#pragma once

#include <QList>
#include <QString>

namespace backend {

class BackendServer;
struct SimSecurity;

// The exchange-traded funds related to a security, for the information bar's ETF tabs:
//   10153 (quote)  the markets ("HK", "US") that hold funds related to a Hong Kong or US stock,
//                  the security's own market first; none for other securities
//   10103 (quote)  types "23" (markets "HK" and "ASHARE") and "30" ("US") with issuerCode: the
//                  related funds in relatedEtfCode's Hong Kong and US arrays (both, whatever the
//                  market), sorted by orderBy and order as the other lists are
//   10104 (quote)  with a parentCode: each fund's record also carries hqRelatedEtfDetailVo (the
//                  fund figures) and its basic record the "weight" of the parent in the fund
// The funds come from the securities file (Hong Kong 10002, US 20002); which ones relate to a
// security follows a fixed hash of the two codes. The other 10103 and 10104 answers are the
// market lists' own (this module wraps their handlers).
namespace relatedetf {

struct RelatedFunds {
    QList<const SimSecurity*> hk;
    QList<const SimSecurity*> us;
};
RelatedFunds relatedFunds(BackendServer& server, const SimSecurity& underlying);
// The parent's weight in a fund, in percent with two decimals.
QString weightOf(const SimSecurity& parent, const SimSecurity& fund);

} // namespace relatedetf

// After installMarketListHandlers.
void installRelatedEtfHandlers(BackendServer& server);

} // namespace backend
