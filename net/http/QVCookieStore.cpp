/*
 * Wraps Qt's cookie jar so that a mirror, when installed, follows its contents. The base class
 * makes each change first, and the mirror hears of it only if that succeeded.
 */
#include "net/http/QVCookieStore.h"

#include "net/http/HttpTransport.h"
#include "net/http/QVCookieMirror.h"

QVCookieStore::QVCookieStore(QObject* parent) : QNetworkCookieJar(parent) {}

QVCookieStore::~QVCookieStore() = default;

QVCookieStore& QVCookieStore::sharedStore()
{
    return qv::HttpTransport::cookieStore();
}

void QVCookieStore::clear()
{
    // The list is copied first because setAllCookies replaces everything without calling
    // deleteCookie; the mirror has to be told of each removal here.
    const QList<QNetworkCookie> all = allCookies();
    setAllCookies({});
    if (m_mirror)
        for (const QNetworkCookie& c : all)
            m_mirror->cookieDeleted(c);
}

void QVCookieStore::setMirror(QVCookieMirror* mirror)
{
    m_mirror = mirror;
    // Brings a new mirror up to date, since it would otherwise learn only of later changes.
    if (m_mirror)
        for (const QNetworkCookie& c : allCookies())
            m_mirror->cookieWritten(c);
}

bool QVCookieStore::insertCookie(const QNetworkCookie& cookie)
{
    const bool ok = QNetworkCookieJar::insertCookie(cookie);
    if (ok && m_mirror)
        m_mirror->cookieWritten(cookie);
    return ok;
}

bool QVCookieStore::updateCookie(const QNetworkCookie& cookie)
{
    const bool ok = QNetworkCookieJar::updateCookie(cookie);
    if (ok && m_mirror)
        m_mirror->cookieWritten(cookie);
    return ok;
}

bool QVCookieStore::deleteCookie(const QNetworkCookie& cookie)
{
    const bool ok = QNetworkCookieJar::deleteCookie(cookie);
    if (ok && m_mirror)
        m_mirror->cookieDeleted(cookie);
    return ok;
}
