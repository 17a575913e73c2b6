/*
 * Checks that network requests leave only over HTTPS and that servers are verified against the CA
 * file named in the launch settings. LaunchCaFile swaps that shared setting for one scope, fetch
 * sends a GET through SecureTransport and waits for its end, and BackendProcess provides a real
 * HTTPS server. Certificate chains are also verified directly, without a connection, against the
 * same CA setting.
 */
#include "core/base/QVLaunchSettings.h"
#include "core/env/SecureTransport.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using qv::SecureTransport;

namespace {

// Names a CA file in the launch settings for one test, as --ca-file does for the program.
class LaunchCaFile {
public:
    // Keeps the previous path so the destructor can put it back, even when an ASSERT leaves the
    // test early.
    explicit LaunchCaFile(const QString& path) : m_saved(QVLaunchSettings::current().caFile)
    {
        QVLaunchSettings::current().caFile = path;
    }
    ~LaunchCaFile() { QVLaunchSettings::current().caFile = m_saved; }

private:
    QString m_saved;
};

// GETs the address through the one transport; the network error once finished.
QNetworkReply::NetworkError fetch(const QString& address)
{
    // The caller owns the reply, and a refused request gives null; that is turned into an error so
    // it cannot pass for success.
    std::unique_ptr<QNetworkReply> reply(SecureTransport::instance().get(QNetworkRequest{QUrl(address)}));
    if (!reply)
        return QNetworkReply::ProtocolUnknownError;
    // Waiting runs the event loop, which the reply needs to make progress. A timeout is recorded
    // here because an unfinished reply may still report NoError.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(15000)));
    return reply->error();
}

} // namespace

TEST(SecureTransport, OnlyHttpsAddressesWithAHostAreSent)
{
    const struct {
        const char* address;
        bool secure;
    } cases[] = {
        {"https://127.0.0.1:8443/x?y=1", true}, {"HTTPS://host/x", true},   {"http://127.0.0.1/x", false},
        {"ftp://host/x", false},                {"file:///etc/hostname", false}, {"https:///x", false},
        {"", false},                            {"127.0.0.1/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecureTransport::isSecureUrl(QUrl(QString::fromLatin1(c.address))), c.secure) << c.address;

    QString refusal;
    EXPECT_EQ(SecureTransport::instance().get(QNetworkRequest{QUrl(QStringLiteral("http://127.0.0.1:1/x"))}, &refusal),
              nullptr);
    EXPECT_FALSE(refusal.isEmpty());
    // Cleared so that post has to give its own reason instead of passing on the one left by get.
    refusal.clear();
    EXPECT_EQ(SecureTransport::instance().post(QNetworkRequest{QUrl(QStringLiteral("http://127.0.0.1:1/x"))},
                                               QByteArray("a=1"), &refusal),
              nullptr);
    EXPECT_FALSE(refusal.isEmpty());
}

TEST(SecureTransport, TrustsTheLaunchSettingsCaAndNothingElse)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const QString health = backend.httpsBaseUrl() + QStringLiteral("/health");
    const QList<QSslCertificate> globalCas = QSslConfiguration::defaultConfiguration().caCertificates();
    {
        // Both fetches go through instance() to the same address, so the change of CA setting
        // between them must take effect.
        LaunchCaFile none{QString()};
        EXPECT_NE(fetch(health), QNetworkReply::NoError); // the test CA is no CA of the system
    }
    {
        LaunchCaFile ca(qvtest::BackendProcess::caFile());
        EXPECT_EQ(fetch(health), QNetworkReply::NoError);
    }
    // Qt's process-wide default is never changed to get there.
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), globalCas);
}

TEST(SecureTransport, CertificateChainsVerifyForTheirHostAgainstTheSameCas)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(qvtest::tlsDir() + QStringLiteral("/server.pem"));
    // An empty chain is refused anyway, which would let the first check below pass for the wrong
    // reason.
    ASSERT_FALSE(chain.isEmpty());
    {
        LaunchCaFile none{QString()};
        EXPECT_FALSE(SecureTransport::instance().verifiesChain(chain, QStringLiteral("127.0.0.1")));
    }
    // Stays in force to the end of the test, so the refusals below come from the host name or the
    // empty chain, not from a missing CA.
    LaunchCaFile ca(qvtest::BackendProcess::caFile());
    EXPECT_TRUE(SecureTransport::instance().verifiesChain(chain, QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(SecureTransport::instance().verifiesChain(chain, QStringLiteral("localhost")));
    EXPECT_FALSE(SecureTransport::instance().verifiesChain(chain, QStringLiteral("127.0.0.2")));
    EXPECT_FALSE(SecureTransport::instance().verifiesChain(chain, QStringLiteral("example.com")));
    EXPECT_FALSE(SecureTransport::instance().verifiesChain({}, QStringLiteral("127.0.0.1")));
}
