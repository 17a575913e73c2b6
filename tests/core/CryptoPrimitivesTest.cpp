// Published test vectors of the hashing, HMAC, AES and Base64 helpers.
#include "core/common/CountStringCodec.h"
#include "core/env/CryptoPrimitives.h"

#include <gtest/gtest.h>

using qv::CryptoPrimitives;

namespace {
// Turns the hexadecimal text of a published vector into raw bytes. QByteArray::fromHex skips
// characters that are not hexadecimal digits, so a typing slip in a vector shows up as wrong bytes
// or a wrong length, not as an error here.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}
} // namespace

// RFC 1321, appendix A.5, through the text helper (UTF-8 of ASCII is ASCII).
TEST(Md5, Rfc1321TestSuite)
{
    // The lengths matter as well as the text. MD5 works on 64-byte blocks and appends at least 9
    // bytes, so the 62-character message spills its padding into a second block, and the
    // 80-character one has data in two blocks.
    const struct { const char* message; const char* digest; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::CountStringCodec::MD5(QString::fromLatin1(c.message)), QLatin1String(c.digest)) << c.message;
    // Non-ASCII text is hashed as UTF-8.
    EXPECT_EQ(qv::CountStringCodec::MD5(QStringLiteral("中")), QString::fromLatin1(CryptoPrimitives::md5("\xe4\xb8\xad").toHex()));
}

// FIPS 180-4 examples (the NIST "SHA256.pdf" example values).
TEST(Sha256, Fips1804Examples)
{
    EXPECT_EQ(CryptoPrimitives::sha256("abc").toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(CryptoPrimitives::sha256("").toHex(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // This message has 56 bytes. With the 9 bytes that SHA-256 needs for its end mark and length
    // it no longer fits one 64-byte block, so padding takes a second one.
    EXPECT_EQ(CryptoPrimitives::sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq").toHex(),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(CryptoPrimitives::sha256("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu").toHex(),
              "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
    // One million bytes are exactly 15625 blocks of 64, so the padding forms a block of its own
    // after the data.
    EXPECT_EQ(CryptoPrimitives::sha256(QByteArray(1000000, 'a')).toHex(),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// RFC 2202, section 3: all seven HMAC-SHA1 cases on bytes.
TEST(HmacSha1, Rfc2202TestCases)
{
    // Keys of 80 bytes exceed the 64-byte block of SHA-1, so HMAC first hashes them down to 20
    // bytes; the last two cases cover that path. The "Truncation" case still expects the full
    // 20-byte digest, 40 hexadecimal digits.
    const struct { QByteArray key; QByteArray data; const char* digest; } cases[] = {
        {QByteArray(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {QByteArray(20, '\xaa'), QByteArray(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), QByteArray(50, '\xcd'),
         "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {QByteArray(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {QByteArray(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {QByteArray(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    int n = 1;
    for (const auto& c : cases)
        EXPECT_EQ(CryptoPrimitives::hmacSha1(c.key, c.data).toHex(), QByteArray(c.digest)) << "case " << n++;
}

// The text form: Base64 of the digest, key and message as UTF-8 up to their first zero byte.
TEST(HmacSha1, TextFormGivesBase64AndStopsAtZero)
{
    // The text form takes the message first and the key second, the reverse of
    // CryptoPrimitives::hmacSha1. Swapping them still compiles, since both are QString.
    const QString jefe = qv::CountStringCodec::SHA1(QStringLiteral("what do ya want for nothing?"), QStringLiteral("Jefe"));
    // The expected digest is the second case of the table above, now as Base64 of the raw 20 bytes
    // and not of their hexadecimal text.
    EXPECT_EQ(jefe, QString::fromLatin1(hex("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79").toBase64()));
    // Each U+000B character is one byte in UTF-8, so this equals the key of the first RFC case. A
    // key of 0xaa bytes could not be written this way, because U+00AA becomes two bytes.
    const QString key = QString(20, QChar(0x0b));
    EXPECT_EQ(qv::CountStringCodec::SHA1(QStringLiteral("Hi There"), key),
              QString::fromLatin1(hex("b617318655057264e28bc0b6fb378c8ef146be00").toBase64()));
    // Everything after a zero is ignored, in the key and in the message.
    EXPECT_EQ(qv::CountStringCodec::SHA1(QStringLiteral("what do ya want for nothing?") + QChar(0) + QStringLiteral("tail"),
                                QStringLiteral("Jefe") + QChar(0) + QStringLiteral("x")),
              jefe);
}

// NIST SP 800-38A, F.1.5/F.1.6 (ECB-AES256) and F.2.5/F.2.6 (CBC-AES256), without padding.
TEST(Aes256, Sp80038aVectors)
{
    // The key has 32 bytes and the plain text 64, that is four AES blocks. Whole blocks are
    // required here because the first four checks run without padding.
    const QByteArray key = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray plain = hex("6bc1bee22e409f96e93d7e117393172a" "ae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52ef" "f69f2445df4f9b17ad2b417be66c3710");
    const QByteArray ecb = hex("f3eed1bdb5d2a03c064b5a7e3db181f8" "591ccb10d410ed26dc5ba74a31362870"
                               "b6ed21b99ca6f4f9f153e7b1beafed1d" "23304b7a39f9f3ff067d8d8f9e24ecc7");
    const QByteArray iv = hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray cbc = hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6" "9cfc4e967edb808d679f777bc6702c7d"
                               "39f23369a9d9bacfa530e26304231461" "b2eb05e2c39be9fcda6c19078c6a9d1b");

    // The last argument turns padding off. A failed call becomes the one-byte "?", which can't
    // equal a 64-byte vector, so it is reported as a mismatch instead of reading an empty
    // optional.
    EXPECT_EQ(CryptoPrimitives::aes256EcbEncrypt(key, plain, false).value_or("?"), ecb);
    EXPECT_EQ(CryptoPrimitives::aes256EcbDecrypt(key, ecb, false).value_or("?"), plain);
    EXPECT_EQ(CryptoPrimitives::aes256CbcEncrypt(key, iv, plain, false).value_or("?"), cbc);
    EXPECT_EQ(CryptoPrimitives::aes256CbcDecrypt(key, iv, cbc, false).value_or("?"), plain);

    // With PKCS #7 padding a whole block of padding follows block-aligned input.
    const auto padded = CryptoPrimitives::aes256EcbEncrypt(key, plain);
    // An assertion that ends the test is needed, since the lines below dereference the result.
    ASSERT_TRUE(padded);
    // 64 bytes of data plus 16 bytes of padding. The extra block is what lets decryption remove
    // padding without guessing whether any was added.
    EXPECT_EQ(padded->size(), 80);
    // ECB encrypts each block on its own, so added padding leaves the first four cipher blocks
    // unchanged.
    EXPECT_EQ(padded->left(64), ecb);
    EXPECT_EQ(CryptoPrimitives::aes256EcbDecrypt(key, *padded).value_or("?"), plain);
}

TEST(Aes256, RejectsBadKeysAndBrokenInput)
{
    const QByteArray key(32, 'k');
    // Sixteen bytes would be a valid AES-128 key, but these functions accept 32 bytes and must not
    // switch to the shorter key size.
    EXPECT_FALSE(CryptoPrimitives::aes256EcbEncrypt(QByteArray(16, 'k'), "x"));
    // The key is valid here, so the refusal comes from the initialisation vector: 8 bytes where
    // CBC needs one full block of 16.
    EXPECT_FALSE(CryptoPrimitives::aes256CbcEncrypt(key, QByteArray(8, 'i'), "x"));
    // Not a whole block, and a wrong key (the padding check fails).
    EXPECT_FALSE(CryptoPrimitives::aes256EcbDecrypt(key, QByteArray(15, 'c')));
    // "secret" has 6 bytes, so PKCS #7 adds ten bytes of value 10 to fill one block.
    const auto cipher = CryptoPrimitives::aes256EcbEncrypt(key, "secret");
    ASSERT_TRUE(cipher);
    const auto wrong = CryptoPrimitives::aes256EcbDecrypt(QByteArray(32, 'K'), *cipher);
    // Decrypting with a wrong key can end in bytes that happen to look like valid padding, for
    // example a final 01. The test therefore accepts either a failure or a text that differs from
    // the original.
    EXPECT_TRUE(!wrong || *wrong != "secret");
}

// RFC 4648, section 10.
TEST(Base64, Rfc4648Vectors)
{
    // The inputs cover the three possible remainders of the length divided by 3: one byte left
    // gives two "=" signs, two bytes give one, and none gives no sign.
    const struct { const char* in; const char* out; } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        const QString out = qv::CountStringCodec::Base64(QString::fromLatin1(c.in));
        // An empty input must give an empty but non-null text, because null marks text that can't
        // be encoded. The == check below would accept null for "", so this needs its own line.
        EXPECT_FALSE(out.isNull()) << c.in;
        EXPECT_EQ(out, QLatin1String(c.out)) << c.in;
    }
    // Only ASCII text has an ASCII form.
    EXPECT_TRUE(qv::CountStringCodec::Base64(QStringLiteral("中")).isNull());
}
