#pragma once

#ifndef QV_PRODUCTION

#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QStringList>
#include <QWebChannel>
#include <QWebEnginePage>

namespace qv {

// A page of the test web window. It opens only http and https addresses, and its document
// reaches the web bridge only while the page's host is one of the bridge hosts (a host given
// there, or a subdomain of it). A certificate that the engine refuses for an unknown issuer
// is taken only when it verifies against the CA certificates the application trusts for its
// own connections (the one HTTPS transport's: the system's and the launch settings' CA file).
class TestWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    TestWebPage(QWebEngineProfile* profile, QWebChannel* channel, QObject* parent = nullptr);

    void setBridgeHosts(const QStringList& hosts);
    QStringList bridgeHosts() const { return m_hosts; }
    bool hasBridge() const { return webChannel() != nullptr; }

    static bool isLoadableUrl(const QUrl& url);
    // Whether a certificate the engine refused is taken: only for an unknown issuer, and only
    // when the chain verifies for the host against the application's trusted CA certificates.
    static bool acceptsRefusedCertificate(bool unknownIssuer, const QList<QSslCertificate>& chain, const QString& host);
    static bool hostMatches(const QString& host, const QStringList& hosts);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void gateBridge(const QUrl& url);
    void onCertificateError(const QWebEngineCertificateError& error);

    QPointer<QWebChannel> m_channel;
    QStringList m_hosts;
};

} // namespace qv

#endif // QV_PRODUCTION
