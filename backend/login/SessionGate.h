#pragma once

namespace backend {

class BackendServer;

// Member data only for a request that comes with a session: the member services' socket requests
// (watchlist, alerts, notes, panel templates, preferences and settings) and HTTPS calls
// (preferences, stock remarks, to-do tasks) without a session id are refused with kNoSessionCode
// before their handler runs, so that connections without a login share no store. Installed
// last, over the handlers the services registered.
void installSessionGate(BackendServer& server);

inline constexpr int kNoSessionCode = 10401;

} // namespace backend
