#pragma once

#include <QString>

// Where the HTTP layer reads the session id of the logged-in user. The user session registers
// itself as the provider; without one nobody counts as logged in.
class QVSessionProvider {
public:
    virtual ~QVSessionProvider();
    // The session id; empty when nobody is logged in.
    virtual QString sessionId() const = 0;

    static void setCurrent(QVSessionProvider* provider);
    static QVSessionProvider* current();
    // The current provider's session id, or the empty text.
    static QString currentSessionId();
};
