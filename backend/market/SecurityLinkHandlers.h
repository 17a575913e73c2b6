#pragma once

namespace backend {

class BackendServer;

// What a security belongs to and what a derivative rests on, on the quote connection:
//   10007  the boards of a security (HqPublicQueryBelongBlockRequest): its industry (type "1"),
//          the concepts (type "2") and the indices (type "3") of its market whose lists hold it,
//          by the same membership rule as the board lists (10103), with each board's change
//   65     the underlying of a Hong Kong warrant or CBBC (HqRealTimeQueryWarrantHKCodeRequest):
//          the security the security master names in "other0" (55100.HK -> 00700.HK)
void installSecurityLinkHandlers(BackendServer& server);

} // namespace backend
