#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

class QHttpMultiPart;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

namespace qv {

// The process's one HTTPS transport (main thread): one network access manager and one TLS
// configuration for every call the program makes to a server, from the request layer (which
// adds its cookie store to this manager) down to the diagnostics uploads. It lives in core
// because core's report and analytics uploads and net's requests both send through it.
//
// TLS is always verified against the system's trusted CAs plus the CA certificates of the launch
// settings' CA file, never switched off; Qt's process-wide SSL default is left alone. Plain
// http:// and every other scheme are refused: only https:// addresses with a host are sent.
class SecureTransport : public QObject {
    Q_OBJECT
public:
    static SecureTransport& instance();

    SecureTransport();
    ~SecureTransport() override;

    QNetworkAccessManager& manager() { return *m_manager; }

    // The TLS configuration of every request. The CA file is read from the launch settings when
    // first needed and again whenever that setting names another file.
    QSslConfiguration sslConfiguration();
    // The extra CA certificates of the launch settings' CA file (none when unset or unreadable).
    QList<QSslCertificate> configuredCaCertificates();

    // Whether the address may be sent: https with a host.
    static bool isSecureUrl(const QUrl& url);

    // Sends through the manager with the TLS configuration. A request whose address is not
    // secure is not sent: the answer is null and refusal (when given) says why; a refused
    // multipart body is deleted.
    QNetworkReply* get(QNetworkRequest request, QString* refusal = nullptr);
    QNetworkReply* post(QNetworkRequest request, const QByteArray& body, QString* refusal = nullptr);
    QNetworkReply* post(QNetworkRequest request, QHttpMultiPart* multiPart, QString* refusal = nullptr);

    // Whether the reply (one of this transport's) failed because the server's certificate did not
    // verify against the trusted CAs (the reasons are logged when it happens).
    static bool certificateRefused(const QNetworkReply* reply);

    // Whether a certificate chain (leaf first) verifies for the host (name or IP address) against
    // the same trusted CAs. For the web engine, which keeps a certificate store of its own and
    // asks about the certificates it refuses.
    bool verifiesChain(const QList<QSslCertificate>& chain, const QString& host);

private:
    bool admit(QNetworkRequest& request, QString* refusal);
    QNetworkReply* watched(QNetworkReply* reply);
    void refreshCaFile();

    QNetworkAccessManager* m_manager = nullptr; // child
    QString m_caPath;
    bool m_caRead = false;
    QList<QSslCertificate> m_extraCas;
};

} // namespace qv
