#pragma once

class QNetworkCookie;

// Receives every change of the shared cookie store, so that another store (the web views'
// cookie store) can hold the same cookies. Installed with QVCookieStore::setMirror.
class QVCookieMirror {
public:
    virtual ~QVCookieMirror() = default;
    virtual void cookieWritten(const QNetworkCookie& cookie) = 0;
    virtual void cookieDeleted(const QNetworkCookie& cookie) = 0;
};
