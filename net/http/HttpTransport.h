#pragma once

class QNetworkAccessManager;
class QVCookieStore;

namespace qv {

// The request layer's view of the process's one HTTPS transport (core/env/SecureTransport): its
// network access manager, with the shared cookie store of every request attached. The store
// belongs to the manager; it is looked up there each time, so it never outlives it.
class HttpTransport {
public:
    HttpTransport() = delete;

    static QNetworkAccessManager& manager();
    static QVCookieStore& cookieStore();
};

} // namespace qv
