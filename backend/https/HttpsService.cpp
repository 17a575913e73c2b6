#include "HttpsService.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>

namespace backend {

HttpsService::HttpsService(QObject* parent) : HttpEndpointServer(parent)
{
    route("GET", QStringLiteral("/health"), [](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

bool HttpsService::setupTls(const QString& tlsDir, QString* error)
{
    QFile certFile(tlsDir + QStringLiteral("/server.pem"));
    QFile keyFile(tlsDir + QStringLiteral("/server.key"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("TLS material missing in %1").arg(tlsDir);
        return false;
    }
    const QSslCertificate cert(&certFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    if (cert.isNull() || key.isNull()) {
        *error = QStringLiteral("TLS material unreadable in %1").arg(tlsDir);
        return false;
    }
    sslSetup(cert, key);
    return true;
}

quint16 HttpsService::start(quint16 port, QString* error)
{
    m_port = listen(QHostAddress::LocalHost, port);
    if (m_port == 0)
        *error = QStringLiteral("HTTPS service cannot listen on port %1").arg(port);
    return m_port;
}

} // namespace backend
