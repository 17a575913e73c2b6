#pragma once

// A per-user helper that the session holds for a login (the watchlist manager, the global
// shortcut table, the stock remark cache). They are made by the layers that own them, through
// QVSessionServices, so that the session does not depend on those layers.
class QVSessionHelper {
public:
    virtual ~QVSessionHelper() = default;
    // Called by the logout before the helper is cleared or dropped (the watchlist manager closes
    // its windows, the remark cache empties its memory).
    virtual void sessionDidEnd() {}
};
