#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>

class QVCookieStore;

namespace qv {

// The process's one network access manager (main thread) with the shared cookie store and the
// TLS settings of every request. TLS is always verified: extra trusted CA certificates come from
// the launch settings' CA file, never by switching verification off.
class HttpTransport : public QObject {
    Q_OBJECT
public:
    static HttpTransport& instance();

    HttpTransport();
    ~HttpTransport() override;

    QNetworkAccessManager& manager() { return *m_manager; }
    QVCookieStore& cookieStore() { return *m_cookies; }

    // Reads extra trusted CA certificates (PEM); false (logged) when the file gives none.
    bool loadCaFile(const QString& path);
    // The TLS configuration of every request: the system's trusted CAs plus the configured ones.
    QSslConfiguration sslConfiguration() const;

private:
    QNetworkAccessManager* m_manager = nullptr; // owned through the QObject tree
    QVCookieStore* m_cookies = nullptr;          // child of m_manager
    QList<QSslCertificate> m_extraCas;
};

} // namespace qv
