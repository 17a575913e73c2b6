#pragma once

// The US trading session of a time-sharing chart, and its three spellings on the wire: the
// market-time type of quotes and pushes ("mktTmType", "tradingSessionType"), the "displayType" of
// the US minutes request (10026) and the user's configured extended-hours choice
// ("befAfterMarketType"). Every conversion between them lives here.

#include <QtGlobal>

namespace qv {

enum class UsSession : qint64 {
    PreMarket = 0,
    Regular = 1,
    AfterHours = 2,
    Overnight = 3,
    WholeDay = 4, // pre-market, regular and after-hours on one axis
};

// A session number as charts keep it (0 to 4); anything else is the regular session.
UsSession usSessionOf(qint64 session);
inline qint64 usSessionNumber(UsSession s) { return qint64(s); }

// From a market-time type: -3 overnight, -2 after-hours, -1 pre-market, 2 the whole day, 0, 1 and
// anything else regular.
UsSession usSessionFromMarketTime(qint64 mktTmType);
// The market-time type of pushes a session's chart follows: -1, -2, -3 for the extended sessions,
// 1 (regular) for the regular session and the whole day.
qint64 marketTimeOfUsSession(UsSession session);
// "displayType" of the US minutes request: -1 pre-market, 1 regular, -2 after-hours, -3 overnight,
// 2 the whole day.
int displayTypeOfUsSession(UsSession session);
// The configured extended-hours choice: -3 overnight, -2 after-hours, -1 pre-market, anything
// else (0, 1 ...) regular.
UsSession usSessionFromConfigured(qint64 befAfterMarketType);

} // namespace qv
