#include "backend/https/ServerTls.h"

#include <QFile>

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

} // namespace backend
