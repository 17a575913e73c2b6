#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslEllipticCurve>
#include <QSslKey>
#include <QString>

namespace backend {

// The back end's TLS identity: the certificate and key the build's local CA made in `tlsDir`
// (server.pem, server.key). False with a reason when either is missing or unreadable.
bool loadServerTls(const QString& tlsDir, QSslCertificate* cert, QSslKey* key, QString* error);

// The cipher suites the back end offers: every TLS 1.3 suite, and of TLS 1.2 only those with
// forward secrecy and authenticated encryption (ECDHE or DHE key exchange with AES-GCM or
// ChaCha20-Poly1305). Static RSA key exchange, CBC modes and SHA-1 MACs are never offered.
QList<QSslCipher> serverCiphers();
// The key-exchange groups the back end takes: X25519, then P-256, whatever the machine's TLS
// settings prefer. A client whose key share is of another group is asked for one of these (one
// more round trip); P-384 or P-521 would cost the event loop several times the key-exchange work
// per handshake.
QList<QSslEllipticCurve> serverCurves();
// The server side of every TLS port: the identity, the suites above, TLS 1.2 or later, and no
// certificate asked of clients.
QSslConfiguration serverTlsConfiguration(const QSslCertificate& cert, const QSslKey& key);

} // namespace backend
