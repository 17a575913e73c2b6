#pragma once

#include <QByteArray>

#include <optional>

namespace qv {

// Byte-level hashing and ciphers over OpenSSL 3 (EVP). Every operation is stateless and safe to
// call from any thread. Failures answer std::nullopt and write a reason (never key material) to
// the log.
class CryptoPrimitives {
public:
    CryptoPrimitives() = delete;

    static QByteArray md5(const QByteArray& data);
    static QByteArray sha1(const QByteArray& data);
    static QByteArray sha256(const QByteArray& data);
    static QByteArray hmacSha1(const QByteArray& key, const QByteArray& message);
    static QByteArray hmacSha256(const QByteArray& key, const QByteArray& message);

    // AES-256 with a 32-byte key. With padding the input may have any length (PKCS #7);
    // without it the input must be a whole number of 16-byte blocks. CBC needs a 16-byte iv.
    static std::optional<QByteArray> aes256EcbEncrypt(const QByteArray& key, const QByteArray& plain, bool pkcs7Padding = true);
    static std::optional<QByteArray> aes256EcbDecrypt(const QByteArray& key, const QByteArray& cipher, bool pkcs7Padding = true);
    static std::optional<QByteArray> aes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain, bool pkcs7Padding = true);
    static std::optional<QByteArray> aes256CbcDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher, bool pkcs7Padding = true);

    // RSA with PKCS #1 v1.5 padding and a PEM public key ("PUBLIC KEY": X.509
    // SubjectPublicKeyInfo).
    static std::optional<QByteArray> rsaPublicEncrypt(const QByteArray& publicKeyPem, const QByteArray& plain);
    // The public-key operation on a value the holder of the private key made with it (a
    // signature without digest): answers the data under the padding.
    static std::optional<QByteArray> rsaPublicRecover(const QByteArray& publicKeyPem, const QByteArray& cipher);

    // Hexadecimal text of bytes in lower case.
    static QByteArray toHexLower(const QByteArray& bytes);

    // Called first in a program's main, before anything uses TLS or a cipher: the library's
    // process-wide state is then left to the system at exit instead of being freed by the
    // library's own exit handler. Qt's threads are detached: a network thread that has just
    // finished may still be releasing its per-thread cipher state while the main thread runs
    // the exit handlers, and freeing the shared state under it corrupts the heap. Without effect
    // once the library has been initialised.
    static void keepLibraryStateUntilExit();
};

} // namespace qv
