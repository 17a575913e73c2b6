// RSA with a key pair made by the openssl command line for this test.
#include "core/env/CipherSettings.h"
#include "core/common/CommonTools.h"
#include "core/env/CryptoPrimitives.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Feeds the input to openssl and waits for it to end. A tool that cannot be started only returns
// false, so callers wrap the call in ASSERT_TRUE or EXPECT_TRUE; a timeout, crash or non-zero exit
// also reports what the tool wrote to stderr.
bool runOpenSsl(const QStringList& arguments, const QByteArray& input = {}, QByteArray* output = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForStarted(qvtest::deadlineMs(10000)))
        return false;
    p.write(input);
    // Signals end of input; a command reading stdin to its end would otherwise wait until the
    // deadline.
    p.closeWriteChannel();
    if (!p.waitForFinished(qvtest::deadlineMs(60000)) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << arguments.join(u' ').toStdString() << ": " << p.readAllStandardError().toStdString();
        return false;
    }
    // The output is written on success only, so after a failure privateDecrypt and privateSign
    // return an empty array.
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

// Makes a fresh key pair for each test and loads the public half into the process-wide
// CipherSettings, which TearDown clears again. The private key is used only through the openssl
// tool.
class RsaCipher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with a missing
        // key.
        ASSERT_TRUE(dir.isValid());
        privateKey = dir.filePath(QStringLiteral("private.pem"));
        publicKey = dir.filePath(QStringLiteral("public.pem"));
        // The key size fixes numbers used below: 1024 bits make 128-byte blocks.
        ASSERT_TRUE(runOpenSsl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                                QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:1024"),
                                QStringLiteral("-out"), privateKey}));
        ASSERT_TRUE(runOpenSsl({QStringLiteral("pkey"), QStringLiteral("-in"), privateKey, QStringLiteral("-pubout"),
                                QStringLiteral("-out"), publicKey}));
        ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(publicKey));
    }
    void TearDown() override { qv::CipherSettings::resetForTesting(); }

    // What the holder of the private key does: decrypt, or make a value that only the public key opens.
    QByteArray privateDecrypt(const QByteArray& cipher)
    {
        QByteArray out;
        EXPECT_TRUE(runOpenSsl({QStringLiteral("pkeyutl"), QStringLiteral("-decrypt"), QStringLiteral("-inkey"), privateKey,
                                QStringLiteral("-pkeyopt"), QStringLiteral("rsa_padding_mode:pkcs1")},
                               cipher, &out));
        return out;
    }
    // Without a digest option pkeyutl pads the bytes as they are and applies the private key, so
    // the public key recovers the text itself and not a hash.
    QByteArray privateSign(const QByteArray& plain)
    {
        QByteArray out;
        EXPECT_TRUE(runOpenSsl({QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-inkey"), privateKey,
                                QStringLiteral("-pkeyopt"), QStringLiteral("rsa_padding_mode:pkcs1")},
                               plain, &out));
        return out;
    }

    QTemporaryDir dir;
    QString privateKey;
    QString publicKey;
};

} // namespace

TEST_F(RsaCipher, EncryptedPasswordOpensWithThePrivateKey)
{
    // The characters outside ASCII show that the text is encrypted as UTF-8.
    const QString password = QStringLiteral("pa55-wörd 密码");
    const QString base64 = CommonTools::rsaEncryptWithPubKey(password);
    ASSERT_FALSE(base64.isEmpty());
    EXPECT_FALSE(base64.contains(u'\n'));
    const QByteArray cipher = QByteArray::fromBase64(base64.toLatin1());
    EXPECT_EQ(cipher.size(), 128);
    EXPECT_EQ(QString::fromUtf8(privateDecrypt(cipher)), password);
    // Random padding: the same text never encrypts the same way twice.
    EXPECT_NE(CommonTools::rsaEncryptWithPubKey(password), base64);
}

TEST_F(RsaCipher, InputLimitsAndEmptyInput)
{
    EXPECT_EQ(CommonTools::rsaEncryptWithPubKey(QString()), QLatin1String(""));
    // PKCS #1 v1.5 padding takes at least 11 bytes, so a 128-byte block holds at most 128 - 11 =
    // 117.
    EXPECT_FALSE(CommonTools::rsaEncryptWithPubKey(QString(117, u'a')).isEmpty());
    EXPECT_TRUE(CommonTools::rsaEncryptWithPubKey(QString(118, u'a')).isNull());  // beyond 1024-bit PKCS #1
}

TEST_F(RsaCipher, ServerValueIsRecoveredWithThePublicKey)
{
    const QByteArray mobile = "13800138000";
    const QString base64 = QString::fromLatin1(privateSign(mobile).toBase64());
    // Despite its name the function works with the loaded public key, undoing what privateSign
    // did.
    EXPECT_EQ(CommonTools::rsaDecryptWithPrivateKey(base64), QString::fromLatin1(mobile));
    EXPECT_EQ(CommonTools::rsaDecryptWithPrivateKey(QString()), QLatin1String(""));
    // Strict Base64: a line break is not accepted; a tampered value recovers nothing.
    EXPECT_TRUE(CommonTools::rsaDecryptWithPrivateKey(base64.left(20) + u'\n' + base64.mid(20)).isNull());
    QByteArray tampered = privateSign(mobile);
    tampered[5] = char(tampered[5] ^ 0x40);
    EXPECT_TRUE(CommonTools::rsaDecryptWithPrivateKey(QString::fromLatin1(tampered.toBase64())).isNull());
}

TEST(RsaCipherSettings, WithoutAUsableKeyNothingIsEncrypted)
{
    // This test does not use the fixture, so it clears the shared settings itself, before and
    // after.
    qv::CipherSettings::resetForTesting();
    EXPECT_TRUE(CommonTools::rsaEncryptWithPubKey(QStringLiteral("x")).isNull());
    // The PEM markers are right but the body is no key; the result is null, just as with no key
    // set.
    qv::CipherSettings::setRsaPublicKeyPem("-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n");
    EXPECT_TRUE(CommonTools::rsaEncryptWithPubKey(QStringLiteral("x")).isNull());
    EXPECT_TRUE(CommonTools::rsaDecryptWithPrivateKey(QStringLiteral("AAAA")).isNull());
    qv::CipherSettings::resetForTesting();
}
