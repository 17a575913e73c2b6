/*
 * Turns a login's encrypted password into a yes or no, and seals values for the client, using a
 * private key from a PEM file. The password's path is decrypt, then checkPassword, which refuses
 * the empty result of a failed decryption. Nothing is kept between calls: decrypt and protect each
 * read the key file anew.
 */
#include "backend/login/LoginCrypto.h"

#include "backend/accounts/AccountStore.h"
#include "backend/trade/TradeService.h"

#include <QFile>
#include <QJsonObject>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace backend {

namespace {
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// Null stands for a file that won't open as well as for text that isn't a PEM key, so callers test
// the result before use.
KeyPtr privateKey()
{
    QFile f(TradeService::privateKeyFile());
    if (!f.open(QIODevice::ReadOnly))
        return {nullptr, EVP_PKEY_free};
    const QByteArray pem = f.readAll();
    // The BIO reads pem's bytes in place, so pem is declared first and outlives it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    return {bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free};
}
} // namespace

QByteArray LoginCrypto::decrypt(const QString& base64)
{
    // Aborting on errors refuses text with stray characters, which the default mode would skip.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty())
        return {};
    KeyPtr key = privateKey();
    if (!key)
        return {};
    CtxPtr ctx(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    const auto* in = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    size_t outLen = 0;
    // With a null output this call only asks for the largest possible size.
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1
        || EVP_PKEY_decrypt(ctx.get(), nullptr, &outLen, in, size_t(decoded.decoded.size())) != 1)
        return {};
    QByteArray out(qsizetype(outLen), Qt::Uninitialized);
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLen, in,
                         size_t(decoded.decoded.size()))
        != 1)
        return {};
    // The second call sets the true length: with a 2048-bit key, 256 bytes are reserved and an
    // 8-byte password leaves 8.
    out.truncate(qsizetype(outLen));
    return out;
}

QString LoginCrypto::protect(const QByteArray& plain)
{
    KeyPtr key = privateKey();
    if (!key || plain.isEmpty())
        return {};
    CtxPtr ctx(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    const auto* in = reinterpret_cast<const unsigned char*>(plain.constData());
    size_t outLen = 0;
    // No digest is set, so the bytes themselves are padded, not a hash. They must be at least 11
    // bytes shorter than the key: 245 at most for 2048 bits.
    if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1
        || EVP_PKEY_sign(ctx.get(), nullptr, &outLen, in, size_t(plain.size())) != 1)
        return {};
    QByteArray out(qsizetype(outLen), Qt::Uninitialized);
    if (EVP_PKEY_sign(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLen, in, size_t(plain.size())) != 1)
        return {};
    out.truncate(qsizetype(outLen));
    return QString::fromLatin1(out.toBase64());
}

bool LoginCrypto::checkPassword(const QJsonObject& record, const QByteArray& password)
{
    const QByteArray salt = QByteArray::fromHex(record.value(u"salt").toString().toLatin1());
    const QByteArray hash = QByteArray::fromHex(record.value(u"hash").toString().toLatin1());
    const int iterations = record.value(u"iterations").toInt();
    // A missing field reads as empty or 0 and is refused here, before the costly hash.
    if (salt.isEmpty() || hash.size() != 32 || iterations < 100000 || password.isEmpty())
        return false;
    QByteArray computed = AccountStore::hashTradePassword(password, salt, iterations);
    // Sizes are compared first because CRYPTO_memcmp reads that many bytes from both buffers.
    const bool same = computed.size() == hash.size() && CRYPTO_memcmp(computed.constData(), hash.constData(), size_t(hash.size())) == 0;
    computed.fill('\0');
    return same;
}

} // namespace backend
