#include "backend/https/ServerTls.h"

#include <QFile>
#include <QSslSocket>

namespace backend {

bool loadServerTls(const QString& tlsDir, QSslCertificate* cert, QSslKey* key, QString* error)
{
    QFile certFile(tlsDir + QStringLiteral("/server.pem"));
    QFile keyFile(tlsDir + QStringLiteral("/server.key"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("TLS material missing in %1").arg(tlsDir);
        return false;
    }
    *cert = QSslCertificate(&certFile, QSsl::Pem);
    *key = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem);
    if (cert->isNull() || key->isNull()) {
        *error = QStringLiteral("TLS material unreadable in %1").arg(tlsDir);
        return false;
    }
    return true;
}

QList<QSslCipher> serverCiphers()
{
    QList<QSslCipher> out;
    for (const QSslCipher& c : QSslConfiguration::supportedCiphers()) {
        if (c.protocol() == QSsl::TlsV1_3) {
            out.append(c);
            continue;
        }
        if (c.protocol() != QSsl::TlsV1_2)
            continue;
        // OpenSSL's names: ECDHE-RSA-AES128-GCM-SHA256, DHE-RSA-CHACHA20-POLY1305, ...
        const QString name = c.name();
        const bool forwardSecret = name.startsWith(u"ECDHE-") || name.startsWith(u"DHE-");
        const bool aead = name.contains(u"-GCM-") || name.contains(u"CHACHA20-POLY1305");
        // Pre-shared-key and anonymous variants authenticate nothing with the certificate.
        const bool certified = !name.contains(u"PSK") && !name.contains(u"ADH") && !name.contains(u"AECDH");
        if (forwardSecret && aead && certified)
            out.append(c);
    }
    return out;
}

QList<QSslEllipticCurve> serverCurves()
{
    QList<QSslEllipticCurve> out;
    // X25519 is no named curve of the library's list (supportedEllipticCurves) but a group all
    // the same. The larger curves are left out: a client chooses the group of its key share, and
    // one that chose P-521 would cost the event loop ten times the work of X25519 per handshake.
    for (const char* name : {"X25519", "prime256v1"}) {
        const QSslEllipticCurve curve = QSslEllipticCurve::fromShortName(QString::fromLatin1(name));
        if (curve.isValid())
            out.append(curve);
    }
    return out;
}

QSslConfiguration serverTlsConfiguration(const QSslCertificate& cert, const QSslKey& key)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(cert);
    tls.setPrivateKey(key);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setCiphers(serverCiphers());
    if (const QList<QSslEllipticCurve> curves = serverCurves(); !curves.isEmpty())
        tls.setEllipticCurves(curves);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for a certificate
    return tls;
}

} // namespace backend
