#include "ui/web/WebProfile.h"

#include "core/base/QVLogging.h"
#include "core/env/QVDebuger.h"
#include "core/env/QVNetEnvironConfig.h"
#include "core/env/SecureTransport.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/http/QVCookieStore.h"
#include "net/http/QVRequestContext.h"
#include "net/http/QVRequestManager.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkCookie>
#include <QPointer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace qv {

namespace {

WebProfile::HostsProvider& hostsProvider()
{
    static WebProfile::HostsProvider provider;
    return provider;
}

QString bareDomain(QString domain)
{
    domain = domain.trimmed().toLower();
    while (domain.startsWith(u'.'))
        domain.remove(0, 1);
    return domain;
}

bool isIpAddress(const QString& host)
{
    return !QHostAddress(host).isNull();
}

int schemeDefaultPort(const QString& scheme)
{
    return scheme.compare(u"http", Qt::CaseInsensitive) == 0 ? 80 : 443;
}

// An entry of the bridge hosts: a host or a parent domain with an optional port ("host:8443",
// "[::1]:8443"); without one, only the https default port.
struct BridgeEntry {
    QString host;
    int port = 443;
};

BridgeEntry bridgeEntry(const QString& entry)
{
    const QString e = bareDomain(entry);
    const QUrl u(QStringLiteral("https://") + e, QUrl::StrictMode);
    if (u.isValid() && !u.host().isEmpty() && u.path().isEmpty() && u.userInfo().isEmpty())
        return {u.host().toLower(), u.port(443)};
    return {e, 443};
}

} // namespace

WebProfile::WebProfile() : QObject(QCoreApplication::instance())
{
    // No storage name: an in-memory profile whose cookies, cache and local storage end with the
    // process.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_engineUserAgent = m_profile->httpUserAgent();
    m_profile->setHttpUserAgent(userAgent(isDarkThemeChosen()));
    QVCookieStore::sharedStore().setMirror(this);
}

WebProfile::~WebProfile()
{
    QVCookieStore::sharedStore().setMirror(nullptr);
}

WebProfile& WebProfile::shared()
{
    static QPointer<WebProfile> instance;
    if (!instance)
        instance = new WebProfile();
    return *instance;
}

void WebProfile::resetForTesting()
{
    hostsProvider() = nullptr;
}

QString WebProfile::userAgentSuffix(bool dark)
{
    const QVRequestContext& context = QVRequestContext::current();
    return QStringLiteral("[QUVANET/%1 LANG/%2 THEME/%3 NetType/Wifi AGENTID/%4 SELL_CLIENT/%5]")
        .arg(context.appVersion(), context.languageString(), dark ? QStringLiteral("dark") : QStringLiteral("light"),
             context.agentID(), QStringLiteral("8"));
}

bool WebProfile::isDarkThemeChosen()
{
    return preferenceInt(QVPreferenceManager::getPreferenceValueByKey(
               QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey)))
        == 1;
}

void WebProfile::setBridgeHostsProvider(HostsProvider provider)
{
    hostsProvider() = std::move(provider);
}

QStringList WebProfile::bridgeHosts()
{
    if (hostsProvider())
        return hostsProvider()();
    // Each server address of the environment with its port; a bare host (a socket host) and the
    // cookie domains with the https default port only.
    const QVNetEnvironConfig& env = QVNetEnvironConfig::sharedConfig();
    QStringList hosts;
    const auto add = [&hosts](const QString& entry) {
        if (!entry.isEmpty() && !hosts.contains(entry))
            hosts.append(entry);
    };
    for (const QString& key : QVNetEnvironConfig::hostKeys()) {
        const QString v = env.getNetWorkStrWithKey(key).trimmed();
        if (!v.contains(u"://")) {
            add(bareDomain(v));
            continue;
        }
        const QUrl url(v);
        if (url.host().isEmpty())
            continue;
        const QString host = url.host().toLower();
        add((host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(url.port(schemeDefaultPort(url.scheme()))));
    }
    for (const QString& d : env.cookieDomains())
        add(bareDomain(d));
    return hosts;
}

bool WebProfile::isLoadableUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool WebProfile::isBridgeOrigin(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(u"https", Qt::CaseInsensitive) == 0
        && originMatches(url.host(), url.port(443), bridgeHosts());
}

bool WebProfile::originMatches(const QString& host, int port, const QStringList& hosts)
{
    for (const QString& entry : hosts) {
        const BridgeEntry e = bridgeEntry(entry);
        if (e.port == port && hostMatches(host, {e.host}))
            return true;
    }
    return false;
}

bool WebProfile::hostMatches(const QString& host, const QStringList& hosts)
{
    const QString h = host.toLower();
    if (h.isEmpty())
        return false;
    for (const QString& entry : hosts) {
        const QString e = bareDomain(entry);
        if (e.isEmpty())
            continue;
        // An address matches only itself: "1.127.0.0.1" is no subdomain of anything.
        if (h == e || (!isIpAddress(e) && h.endsWith(u'.' + e)))
            return true;
    }
    return false;
}

bool WebProfile::acceptsRefusedCertificate(bool unknownIssuer, const QList<QSslCertificate>& chain, const QString& host)
{
    return unknownIssuer && SecureTransport::instance().verifiesChain(chain, host);
}

bool WebProfile::isMirroredDomain(const QString& domain)
{
    const QString d = bareDomain(domain);
    if (d.isEmpty())
        return false;
    for (const QString& allowed : QVRequestManager::cookieDomainList())
        if (bareDomain(allowed) == d)
            return true;
    return false;
}

void WebProfile::setCookie(const QNetworkCookie& cookie, bool add)
{
    if (!isMirroredDomain(cookie.domain())) {
        if (add)
            qCInfo(lcUi) << "web views: cookie of an unconfigured domain not handed on:" << cookie.domain();
        return;
    }
    const QString host = bareDomain(cookie.domain());
    QNetworkCookie c = cookie;
    // A cookie of an address is a host cookie of that address; a domain cookie covers its subdomains.
    if (isIpAddress(host))
        c.setDomain(QString());
    const QUrl origin(QStringLiteral("https://") + host + u'/');
    if (add)
        m_profile->cookieStore()->setCookie(c, origin);
    else
        m_profile->cookieStore()->deleteCookie(c, origin);
}

void WebProfile::cookieWritten(const QNetworkCookie& cookie)
{
    setCookie(cookie, true);
}

void WebProfile::cookieDeleted(const QNetworkCookie& cookie)
{
    setCookie(cookie, false);
}

void WebProfile::removeWebsiteData()
{
    m_profile->clearHttpCache();
    m_profile->clearAllVisitedLinks();
    m_profile->cookieStore()->deleteAllCookies();
    for (const QNetworkCookie& c : QVCookieStore::sharedStore().cookies())
        setCookie(c, true);
    qCInfo(lcUi) << "web views: website data removed";
}

void WebProfile::removeHttpCache()
{
    m_profile->clearHttpCache();
}

} // namespace qv
