#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace backend {

// The back end's TLS identity: the certificate and key the build's local CA made in `tlsDir`
// (server.pem, server.key). False with a reason when either is missing or unreadable.
bool loadServerTls(const QString& tlsDir, QSslCertificate* cert, QSslKey* key, QString* error);

} // namespace backend
