#pragma once

#include "net/http/QVCookieMirror.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QNetworkCookie;
class QWebEngineProfile;

namespace qv {

// The one web engine profile of every web view of the program, and the rules all of them share.
//
// The profile keeps nothing on disk (no cookie or cache file outlives the process). It holds the
// session cookies of the logged-in member: it mirrors the program's cookie store, but only the
// cookies of the configured cookie domains, set through the engine's cookie store (never by a
// page script), so the session cookie stays Secure and HttpOnly where the HTTP layer made it so.
// Nothing flows back: what pages set never reaches the program's own requests.
//
// The bridge to native code is offered only to pages whose origin is https on a configured broker
// host and port (an address of the environment in force, or a subdomain of one of its cookie
// domains on the https default port).
class WebProfile : public QObject, public QVCookieMirror {
    Q_OBJECT
public:
    static WebProfile& shared();

    QWebEngineProfile* profile() const { return m_profile; }

    // ---- User agent ----
    // The engine's own user agent, without any suffix of ours.
    QString engineUserAgent() const { return m_engineUserAgent; }
    // The suffix "[QUVANET/<version> LANG/<language> THEME/<dark|light> NetType/Wifi
    // AGENTID/<agent id> SELL_CLIENT/8]" of the values in force.
    static QString userAgentSuffix(bool dark);
    // The engine's user agent followed by the suffix.
    QString userAgent(bool dark) const { return m_engineUserAgent + userAgentSuffix(dark); }
    // Whether the member chose the dark theme ("QVSetterChangeThemeKey" holds 1).
    static bool isDarkThemeChosen();

    // ---- Origins ----
    // Hosts whose https pages may use the bridge, each with the port of its pages ("host:8443";
    // without one, the https default 443). Defaults to the environment's broker addresses (each
    // with its port) and cookie domains.
    using HostsProvider = std::function<QStringList()>;
    static void setBridgeHostsProvider(HostsProvider provider);
    static QStringList bridgeHosts();
    static bool isBridgeOrigin(const QUrl& url);
    // http and https addresses with a host: the only ones any web view opens.
    static bool isLoadableUrl(const QUrl& url);
    // The host equals one of the hosts or is a subdomain of one (a leading "." is ignored).
    static bool hostMatches(const QString& host, const QStringList& hosts);
    // The host matches an entry of the bridge hosts (as hostMatches) whose port is `port`.
    static bool originMatches(const QString& host, int port, const QStringList& hosts);
    // Whether a certificate the engine refused is taken: only for an unknown issuer, and only when
    // the chain verifies for the host against the CA certificates the program trusts for its own
    // connections (the one HTTPS transport's).
    static bool acceptsRefusedCertificate(bool unknownIssuer, const QList<QSslCertificate>& chain, const QString& host);

    // ---- Cookies ----
    void cookieWritten(const QNetworkCookie& cookie) override;
    void cookieDeleted(const QNetworkCookie& cookie) override;
    // Whether a cookie of the program's store may reach the web views: its domain is one of the
    // configured cookie domains.
    static bool isMirroredDomain(const QString& domain);

    // Removes every piece of website data (cache, cookies, storage of visited pages), then puts
    // the member's session cookies back.
    void removeWebsiteData();
    // Empties the HTTP cache only.
    void removeHttpCache();

    static void resetForTesting();

private:
    WebProfile();
    ~WebProfile() override;
    void setCookie(const QNetworkCookie& cookie, bool add);

    QWebEngineProfile* m_profile = nullptr;
    QString m_engineUserAgent;
};

} // namespace qv
