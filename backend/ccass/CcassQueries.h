#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace backend {

class SocketService;

namespace ccass {

class CcassDataset;

// The rankings, summaries, pages and notices of the CCASS screens over the dataset:
//   10069  the day's largest holding increases and decreases (types 1 and 2 by change of the
//          holding percentage, 3 and 4 by the change's value at the close), `limit` entries
//   10071  the largest top-5 concentration changes over `days` (1 or 7) trading days to the last day
//   10072  one security's day by holder type, outside CCASS and its change, non-market transfers
//   10073  one participant's daily record of one security, newest first, pages of `pageSize` (1 first)
//   10074  a participant's five largest holdings (orderBy 1 holding ratio, 2 its change, 3 value) with
//          their daily records over the range
//   10082  a participant's holdings on a day, sorted by `sortField`, pages of 100 (0 first)
//   10111  large transfers of the last 60 trading days: kinds "T1" between participants, "D1" into
//          and "D3" out of CCASS; levels "L1" (1 % of the issued shares or more), "L2" (0.5 %),
//          "L3" (0.2 %); scopes 1 all stocks, 2 the member's watchlist, 3 one stock; newest first,
//          pages of `pageSize` (1 first)
//   10096  the short-position report dates: the last trading day of each of the last 12 weeks
//   10085  a stock's latest level 1 or 2 notice of the last `days` calendar days (10111's first row)
//   10077  with heldCodes (the codes a session's member holds): the days after the start date up
//          to the end date on which a held Hong Kong stock had a large transfer (none for a start
//          on or after the end)
// The answers across the market (10069, 10071, 10074, 10082, and 10111 of all stocks or the
// watchlist) wait, on a new CCASS day, for every security's records to be made, which is done in
// steps: each reads some securities' price history on the event loop (about 10 ms), makes their
// records on a worker, and goes on; other clients are answered between the steps, and the request
// after the last. 10111's list is then kept for the day: later lists come from it at once.
// Registered over any earlier handlers of those types.
// Returns the warm-up: it makes the whole market's records of the day and its list of large
// transfers ahead of any request, in the same steps a request would (other clients are answered
// between them), so that the first market-wide CCASS screen is answered at once.
std::function<void()> installCcassQueries(SocketService& sockets, std::function<const CcassDataset*()> dataset,
                                          std::function<QList<QString>(const QString& sid)> heldCodes = {});

// Runs on the worker before each step's records are made (tests hold it there); none by default. Set it only while no list is being made.
void setOffLoopHookForTesting(std::function<void()> hook);

} // namespace ccass
} // namespace backend
