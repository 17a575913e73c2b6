/*
 * Holds settings for HTTP requests and decides which cookies the broker's pages get. A rewrite
 * runs from updateHTTPCookie, which empties the shared store, reads the session id from
 * QVSessionProvider and hands it to setHTTPCookie for each domain of cookieDomainList. The list,
 * for its web-view entries, and the writer both ask isBrokerDomain, so a caller that names a
 * domain directly meets the same check. The colour value and grey version are read at each write,
 * so a change to either reaches the cookies only with the next one.
 */
#include "net/http/QVRequestManager.h"

#include "net/http/QVCookieStore.h"
#include "core/base/QVLogging.h"
#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVRequestContext.h"
#include "net/http/QVSessionProvider.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QNetworkCookie>

namespace {
QString normalDomain(const QString& domain)
{
    QString d = domain.trimmed().toLower();
    while (d.startsWith(u'.'))
        d.remove(0, 1);
    return d;
}

// Cuts the parameters off: "Text/HTML; charset=utf-8" gives "text/html".
QString mediaType(const QString& header)
{
    return header.section(u';', 0, 0).trimmed().toLower();
}
} // namespace

QVRequestManager& QVRequestManager::shareManager()
{
    return qv::Singleton<QVRequestManager>::instance();
}

QString QVRequestManager::netWorkOKKey()
{
    return QStringLiteral("0000");
}

QVRequestManager::QVRequestManager()
    : m_contentTypes({QStringLiteral("text/plain"), QStringLiteral("text/json"), QStringLiteral("application/json"),
                      QStringLiteral("text/html"), QStringLiteral("application/x-www-form-urlencoded;charset=UTF-8"),
                      QStringLiteral("image/bmp"), QStringLiteral("image/png")}),
      m_userAgent(QStringLiteral("[Mac][qvzq]"))
{
}

bool QVRequestManager::acceptsContentType(const QString& header) const
{
    const QString type = mediaType(header);
    if (type.isEmpty())
        return false;
    // The accepted entries are cut down too, since one of the defaults carries a charset and would
    // otherwise never match.
    for (const QString& t : m_contentTypes)
        if (mediaType(t) == type)
            return true;
    return false;
}

void QVRequestManager::setTimeoutInterval(double seconds)
{
    // An unchanged value returns early, so listeners hear of real changes only.
    if (seconds == m_timeoutInterval)
        return;
    m_timeoutInterval = seconds;
    emit timeoutIntervalChanged(seconds);
}

QString QVRequestManager::version() const
{
    if (!m_version.isEmpty())
        return m_version;
    return QStringLiteral("qvzq_") + QVRequestContext::current().appVersion();
}

QString QVRequestManager::grayVersionInForce()
{
    const QString gray = QVUserDefaults::standardUserDefaults().stringForKey(kGrayVersionKey);
    const uint type = QVNetEnvironConfig::sharedConfig().environType();
    if (gray.isEmpty() || (type != QVNetEnvironConfig::kEnvirTypeLocal && type != QVNetEnvironConfig::kEnvirTypeFeat))
        return {};
    return gray;
}

// sid only decides whether to rewrite; the id written comes from QVSessionProvider, which must
// therefore already report the new session.
void QVRequestManager::domainHandleWithSid(const QString& sid)
{
    if (!sid.isEmpty())
        updateHTTPCookie();
}

bool QVRequestManager::isBrokerDomain(const QString& domain)
{
    const QString d = normalDomain(domain);
    if (d.isEmpty())
        return false;
    const QVNetEnvironConfig& env = QVNetEnvironConfig::sharedConfig();
    QStringList bases = env.cookieDomains();
    bases += env.hostNames();
    for (const QString& b : std::as_const(bases)) {
        const QString base = normalDomain(b);
        // The added dot keeps the match on label borders: with base "a.test", "a.test" and
        // "x.a.test" pass, "xa.test" does not. An empty base is skipped, as it would match names
        // that end in a dot.
        if (!base.isEmpty() && (d == base || d.endsWith(u'.' + base)))
            return true;
    }
    return false;
}

QStringList QVRequestManager::cookieDomainList()
{
    QStringList domains = QVNetEnvironConfig::sharedConfig().cookieDomains();
    for (const QString& extra : QVRequestContext::current().webviewCookieDomains()) {
        if (extra.trimmed().isEmpty())
            continue;
        if (!isBrokerDomain(extra)) {
            qCWarning(lcNet) << "web-view cookie domain outside the broker's domains refused:" << extra;
            continue;
        }
        // Goes in with its leading dot and letter case; normalisation serves the comparison only.
        domains.append(extra.trimmed());
    }
    return domains;
}

void QVRequestManager::updateHTTPCookie()
{
    // Comes before the session check, so after a logout the old cookies go and none are written.
    clearHTTPCookie();
    const QString sid = QVSessionProvider::currentSessionId();
    if (sid.isEmpty())
        return;
    for (const QString& domain : cookieDomainList())
        setHTTPCookie(domain, kSessionCookieName, sid);
}

void QVRequestManager::setHTTPCookie(const QString& domain, const QString& key, const QString& value)
{
    if (domain.isEmpty() || key.isEmpty() || value.isEmpty() || key != kSessionCookieName)
        return;
    if (!isBrokerDomain(domain)) {
        qCWarning(lcNet) << "session cookie not written for a domain outside the broker's domains:" << domain;
        return;
    }
    QVCookieStore& store = QVCookieStore::sharedStore();
    auto make = [&domain](const QString& name, const QString& v) {
        QNetworkCookie c(name.toUtf8(), v.toUtf8());
        c.setDomain(domain);
        c.setPath(QStringLiteral("/"));
        return c;
    };
    QNetworkCookie session = make(key, value);
    // HttpOnly hides the session id from page scripts, and Secure keeps it off plain HTTP.
    session.setHttpOnly(true);
    session.setSecure(true);
    store.insertCookie(session);
    store.insertCookie(make(kColorCookieName, QString::number(QVRequestContext::current().colorSurePreference() ? 1 : 0)));
    const QString gray = grayVersionInForce();
    if (!gray.isEmpty())
        store.insertCookie(make(kGrayCookieName, gray));
}

void QVRequestManager::clearHTTPCookie()
{
    QVCookieStore::sharedStore().clear();
}
