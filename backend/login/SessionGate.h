#pragma once

#include <QString>

namespace backend {

class BackendServer;

// Member data only for a request that comes with a member session: the member services' socket
// requests (watchlist, alerts, notes, panel templates, preferences and settings, chart drawings,
// stock pick plans) and HTTPS calls (preferences, stock remarks, pick plans, first-trade records,
// to-do tasks) without
// a session id are refused with kNoSessionCode, and those with an id no login issued with
// kSessionTimedOutCode, before their handler runs, so that connections without a login share no
// store and hold none of their own. Installed last, over the handlers the services registered.
//
// A member has one session at a time: a login ends the member's other sessions
// (kickOutOtherSessions), their connections get the kicked-out push, and every later request with
// one of their ids is answered kKickedOutCode (socket answers and HTTPS "respCode" alike), which
// the terminal takes for the kick-out.
void installSessionGate(BackendServer& server);

// Ends the member's sessions but keptSid and pushes the kick-out to their connections.
void kickOutOtherSessions(BackendServer& server, const QString& memberId, const QString& keptSid);

inline constexpr int kKickedOutCode = 10016;

inline constexpr int kNoSessionCode = 10401;

inline constexpr int kSessionTimedOutCode = 10007;

} // namespace backend
