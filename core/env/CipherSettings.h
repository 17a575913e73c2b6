#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace qv {

// Key material of the shared ciphers, supplied at start-up rather than built into the program.
//  - The RSA public key (PEM, X.509 SubjectPublicKeyInfo) matching the servers' private key: set
//    by the application from its settings. Without one, RSA operations fail with a logged reason.
//  - The channel key that keys the AES-256 parameter cipher: read through a source function that
//    the environment settings install.
class CipherSettings {
public:
    CipherSettings() = delete;

    static QByteArray rsaPublicKeyPem();
    static void setRsaPublicKeyPem(const QByteArray& pem);
    // Reads the PEM text from a file; false (and the key unchanged) when it cannot be read.
    static bool loadRsaPublicKeyFile(const QString& path);

    static QString channelKey();
    static void setChannelKeySource(std::function<QString()> source);

    // The AES-256 key made from a channel key: its UTF-8 bytes, cut to 32 and zero-filled to 32.
    static QByteArray aesKeyFromChannelKey(const QString& channelKey);

    // Drops both settings (tests).
    static void resetForTesting();
};

} // namespace qv
