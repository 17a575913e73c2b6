#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace backend {

// The back end's half of the RSA key pair whose public half the terminal encrypts passwords
// with (a throw-away pair made at build time; see TradeService::privateKeyFile).
class LoginCrypto {
public:
    // Decrypts Base64 text the terminal encrypted with the public key (PKCS #1 v1.5); empty on
    // any failure.
    static QByteArray decrypt(const QString& base64);
    // Protects a value with the private key (PKCS #1 v1.5 type 1), as Base64 text that the
    // terminal recovers with the public key; empty on failure.
    static QString protect(const QByteArray& plain);
    // PBKDF2 password check in constant time against {"salt", "iterations", "hash"}.
    static bool checkPassword(const QJsonObject& record, const QByteArray& password);
};

} // namespace backend
