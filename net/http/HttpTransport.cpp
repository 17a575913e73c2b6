/*
 * Hands out the shared network manager and makes sure its cookie jar is the program's own store.
 */
#include "net/http/HttpTransport.h"

#include "core/env/SecureTransport.h"
#include "net/http/QVCookieStore.h"

#include <QNetworkAccessManager>

namespace qv {

QNetworkAccessManager& HttpTransport::manager()
{
    // Called for its effect: it attaches the store before any request can use the manager returned
    // here.
    cookieStore();
    return SecureTransport::instance().manager();
}

QVCookieStore& HttpTransport::cookieStore()
{
    QNetworkAccessManager& manager = SecureTransport::instance().manager();
    if (auto* store = qobject_cast<QVCookieStore*>(manager.cookieJar()))
        return *store;
    auto* store = new QVCookieStore;
    manager.setCookieJar(store); // the manager owns it
    return *store;
}

} // namespace qv
