/*
 * Wraps OpenSSL's EVP calls so that callers deal only in QByteArray. The public methods are thin:
 * hashes go through digest(), MACs through hmac(), the four AES forms through aes(), and both RSA
 * operations first parse the PEM with loadPublicKey(). No OpenSSL object created here outlives a
 * public call. Hashes and MACs report failure as an empty array, ciphers as std::nullopt, because
 * a cipher's valid result can itself be empty.
 */
#include "core/env/CryptoPrimitives.h"

#include "core/base/QVLogging.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace qv {

namespace {

// Deleters that let unique_ptr own OpenSSL objects, so the early returns below need no clean-up
// code of their own.
struct CtxFree { void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); } };
struct PkeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); } };
struct BioFree { void operator()(BIO* b) const { BIO_free(b); } };

QByteArray openSslError()
{
    // Takes the oldest entry of the thread's error queue, then empties the queue so that leftovers
    // are not blamed on a later failure. Call it right after the failed call.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return QByteArrayLiteral("unknown error");
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    return QByteArray(buf);
}

QByteArray digest(const char* name, const QByteArray& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), out, &len, EVP_get_digestbyname(name), nullptr) != 1) {
        qCWarning(lcCore) << "digest" << name << "failed:" << openSslError();
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(out), int(len));
}

QByteArray hmac(const char* digestName, const QByteArray& key, const QByteArray& message)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t len = 0;
    // An empty key is legal for HMAC; hand OpenSSL a valid pointer all the same.
    static const unsigned char empty = 0;
    const auto* k = key.isEmpty() ? &empty : reinterpret_cast<const unsigned char*>(key.constData());
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, digestName, nullptr, k, size_t(key.size()),
                   reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()),
                   out, sizeof out, &len)) {
        qCWarning(lcCore) << "HMAC failed:" << openSslError();
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(out), qsizetype(len));
}

std::optional<QByteArray> aes(const EVP_CIPHER* cipher, bool encrypt, const QByteArray& key, const QByteArray& iv,
                              const QByteArray& input, bool padding)
{
    if (key.size() != 32) {
        qCWarning(lcCore) << "AES-256 needs a 32-byte key";
        return std::nullopt;
    }
    // ECB has an initialisation vector length of 0, so this check applies to CBC alone and the ECB
    // callers pass an empty array.
    if (EVP_CIPHER_get_iv_length(cipher) > 0 && iv.size() != 16) {
        qCWarning(lcCore) << "AES-256-CBC needs a 16-byte initialisation vector";
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.constData());
    // Padding is set after the initialisation, which binds the cipher to the context. With padding
    // off, the final call fails unless the input is a whole number of 16-byte blocks.
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0) != 1) {
        qCWarning(lcCore) << "AES set-up failed:" << openSslError();
        return std::nullopt;
    }
    // Padding adds at most 16 bytes, so 32 spare bytes leave room for both calls. Encrypting 20
    // bytes with padding: the update writes 16, the final call writes 16 more, and the 52-byte
    // buffer is cut to 32.
    QByteArray out(input.size() + 32, Qt::Uninitialized);
    int len1 = 0;
    int len2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len1, reinterpret_cast<const unsigned char*>(input.constData()), int(input.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), o + len1, &len2) != 1) {
        qCWarning(lcCore) << (encrypt ? "AES encryption failed:" : "AES decryption failed:") << openSslError();
        return std::nullopt;
    }
    out.truncate(len1 + len2);
    return out;
}

std::unique_ptr<EVP_PKEY, PkeyFree> loadPublicKey(const QByteArray& pem)
{
    if (pem.isEmpty()) {
        qCWarning(lcCore) << "no RSA public key is configured";
        return nullptr;
    }
    // The BIO reads the PEM bytes in place without copying them, so pem has to stay alive and
    // unchanged until parsing ends.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!key) {
        qCWarning(lcCore) << "the RSA public key could not be read:" << openSslError();
        return nullptr;
    }
    // A PUBLIC KEY block can hold other key types, such as EC; they are refused here, before the
    // RSA padding calls. The pointer is still raw at this point, so it is freed by hand.
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        qCWarning(lcCore) << "the configured public key is not an RSA key";
        EVP_PKEY_free(key);
        return nullptr;
    }
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

} // namespace

QByteArray CryptoPrimitives::md5(const QByteArray& data) { return digest("MD5", data); }
QByteArray CryptoPrimitives::sha1(const QByteArray& data) { return digest("SHA1", data); }
QByteArray CryptoPrimitives::sha256(const QByteArray& data) { return digest("SHA256", data); }

QByteArray CryptoPrimitives::hmacSha1(const QByteArray& key, const QByteArray& message)
{
    return hmac("SHA1", key, message);
}

QByteArray CryptoPrimitives::hmacSha256(const QByteArray& key, const QByteArray& message)
{
    return hmac("SHA256", key, message);
}

std::optional<QByteArray> CryptoPrimitives::aes256EcbEncrypt(const QByteArray& key, const QByteArray& plain, bool pkcs7Padding)
{
    return aes(EVP_aes_256_ecb(), true, key, {}, plain, pkcs7Padding);
}

std::optional<QByteArray> CryptoPrimitives::aes256EcbDecrypt(const QByteArray& key, const QByteArray& cipher, bool pkcs7Padding)
{
    return aes(EVP_aes_256_ecb(), false, key, {}, cipher, pkcs7Padding);
}

std::optional<QByteArray> CryptoPrimitives::aes256CbcEncrypt(const QByteArray& key, const QByteArray& iv,
                                                             const QByteArray& plain, bool pkcs7Padding)
{
    return aes(EVP_aes_256_cbc(), true, key, iv, plain, pkcs7Padding);
}

std::optional<QByteArray> CryptoPrimitives::aes256CbcDecrypt(const QByteArray& key, const QByteArray& iv,
                                                             const QByteArray& cipher, bool pkcs7Padding)
{
    return aes(EVP_aes_256_cbc(), false, key, iv, cipher, pkcs7Padding);
}

std::optional<QByteArray> CryptoPrimitives::rsaPublicEncrypt(const QByteArray& publicKeyPem, const QByteArray& plain)
{
    auto key = loadPublicKey(publicKeyPem);
    if (!key)
        return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    size_t outLen = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.constData());
    // The order is fixed: the padding can be set only once the operation is initialised, and the
    // call with a null output only asks for the needed size. The chain stops at the first failure.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1
        || EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, size_t(plain.size())) != 1) {
        qCWarning(lcCore) << "RSA encryption could not start:" << openSslError();
        return std::nullopt;
    }
    QByteArray out(qsizetype(outLen), Qt::Uninitialized);
    // PKCS #1 v1.5 padding takes at least 11 bytes, so a 2048-bit key accepts at most 256 - 11 =
    // 245 bytes; longer input fails here. The padding is random, so equal inputs give different
    // outputs.
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLen, in, size_t(plain.size())) != 1) {
        qCWarning(lcCore) << "RSA encryption failed (input of" << plain.size() << "bytes):" << openSslError();
        return std::nullopt;
    }
    out.truncate(qsizetype(outLen));
    return out;
}

std::optional<QByteArray> CryptoPrimitives::rsaPublicRecover(const QByteArray& publicKeyPem, const QByteArray& cipher)
{
    auto key = loadPublicKey(publicKeyPem);
    if (!key)
        return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.constData());
    size_t outLen = 0;
    // Verify-recover applies the public key and strips the signature padding. No digest is set on
    // the context, so the bytes under the padding come back as they are, without a check of a
    // digest header.
    if (!ctx || EVP_PKEY_verify_recover_init(ctx.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1
        || EVP_PKEY_verify_recover(ctx.get(), nullptr, &outLen, in, size_t(cipher.size())) != 1) {
        qCWarning(lcCore) << "RSA recovery could not start:" << openSslError();
        return std::nullopt;
    }
    QByteArray out(qsizetype(outLen), Qt::Uninitialized);
    if (EVP_PKEY_verify_recover(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLen, in, size_t(cipher.size())) != 1) {
        qCWarning(lcCore) << "RSA recovery failed:" << openSslError();
        return std::nullopt;
    }
    // The size query gave an upper bound; the second call sets outLen to the real length. With a
    // 2048-bit key, 256 bytes are reserved and a 20-byte payload leaves 20.
    out.truncate(qsizetype(outLen));
    return out;
}

QByteArray CryptoPrimitives::toHexLower(const QByteArray& bytes)
{
    return bytes.toHex();
}

void CryptoPrimitives::keepLibraryStateUntilExit()
{
    if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1)
        qCWarning(lcCore) << "the cipher library did not initialise";
}

} // namespace qv
