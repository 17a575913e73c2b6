#pragma once

namespace backend {

class BackendServer;

namespace ccass {

class CcassDataset;

// The CCASS answers of the local back end over one CcassDataset:
//   10070  holders of a stock at the end date, with their changes since the start date (a range
//          of at most 366 days)
//   10078  the `top` (8 when unset) largest holders at the end date with their daily holding
//          percentages over the range
//   10079  the daily top-5 and top-10 concentration over the range: 100 times the share of the
//          five (ten) largest holders in the shares held in CCASS
//   10084  the day closes of a security between two "yyyyMMdd" dates, klineDate "yyyy-MM-dd"
// Dates of the CCASS requests are "yyyy-MM-dd"; codes may carry ".HK" or not, answers carry them
// bare. The rankings, summaries, pages and notices are CcassQueries'; the directory (10075) is
// answered by the shell back end from participants().
void installCcassService(BackendServer& server);

// Makes the whole market's records of the day and its list of large transfers in the background,
// in steps between other clients' requests, so that the first market-wide CCASS screen (large
// transfers, holding changes) is answered at once rather than after several seconds.
void warmCcass(BackendServer& server);

// The server's dataset (made with the service; for the answers of other services and the tests).
const CcassDataset* datasetOf(BackendServer& server);

// Whether a request of the type is answered while the live market is still being made: the
// CCASS answers that read only the records of past days, while the day the quotes show is not
// over on the market clock (its record, then out, is the replay's close). Meanwhile their
// records are made over a still market of the day's start (LivePushService::makeStillMarket,
// made ahead on a thread of its own once the replay starts), the same past as the live market's,
// its price history read on worker threads, and kept once the market is ready.
bool answersBeforeMarket(BackendServer& server, int requestType);

} // namespace ccass
} // namespace backend
