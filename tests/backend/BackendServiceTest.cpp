/*
 * Starts the back end as its own process and talks to it over real connections, HTTPS through Qt's
 * network manager and a raw socket to the quote port. A test starts the process, builds the health
 * URL from the base URL it then gives, sends requests with getWith and blocks in wait before
 * reading a reply. The control calls change how the running back end behaves, and the test sees
 * the effect from the client side.
 */
#include "core/base/QVSignalRelay.h"
#include "tests/support/BackendProcess.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The reply belongs to the manager, so the manager must outlive every use of it.
QNetworkReply* getWith(QNetworkAccessManager& nam, const QUrl& url, bool trustTestCa)
{
    QNetworkRequest req(url);
    req.setSslConfiguration(trustTestCa ? qvtest::BackendProcess::sslTrustingTestCa()
                                        : QSslConfiguration::defaultConfiguration());
    return nam.get(req);
}

// Returns when the reply finishes or the deadline passes, without telling which; callers judge by
// the reply itself.
void wait(QNetworkReply* reply)
{
    QEventLoop loop;
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, &loop, [&loop] { loop.quit(); });
    // With the loop as context, a timer still pending when this returns is dropped with the loop.
    QTimer::singleShot(qvtest::deadlineMs(10000), &loop, &QEventLoop::quit);
    // A reply already finished will not signal again, so entering the loop then would sit out the
    // whole deadline.
    if (!reply->isFinished())
        loop.exec();
}

} // namespace

TEST(Backend, AnnouncesPortsServesVerifiedTlsAndStopsCleanly)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    for (int port : {backend.platformPort(), backend.quotePort(), backend.pushPort(), backend.httpsPort(),
                     backend.controlPort()})
        EXPECT_GT(port, 0);

    QNetworkAccessManager nam;
    const QUrl health(backend.httpsBaseUrl() + QStringLiteral("/health"));
    // With the test CA trusted, the certificate verifies for 127.0.0.1.
    QNetworkReply* ok = getWith(nam, health, true);
    wait(ok);
    EXPECT_EQ(ok->error(), QNetworkReply::NoError) << ok->errorString().toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(ok->readAll()).object().value(u"ok").toBool());
    // Without it, verification refuses the connection (a new manager: no cached TLS session).
    QNetworkAccessManager fresh;
    QNetworkReply* refused = getWith(fresh, health, false);
    wait(refused);
    EXPECT_EQ(refused->error(), QNetworkReply::SslHandshakeFailedError);

    EXPECT_EQ(backend.stop(), 0);
}

TEST(Backend, ControlEndpointInjectsHttpFaultsAndDropsSockets)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();

    int status = 0;
    backend.control(QStringLiteral("/http/fault"),
                    {{QStringLiteral("path"), QStringLiteral("/health")}, {QStringLiteral("status"), 503},
                     {QStringLiteral("once"), true}},
                    &status);
    EXPECT_EQ(status, 200);

    QNetworkAccessManager nam;
    const QUrl health(backend.httpsBaseUrl() + QStringLiteral("/health"));
    QNetworkReply* first = getWith(nam, health, true);
    wait(first);
    EXPECT_EQ(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    // The fault was set for one request and the first used it up, so the same URL answers 200
    // again.
    QNetworkReply* second = getWith(nam, health, true);
    wait(second);
    EXPECT_EQ(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    const auto tls = qvtest::BackendProcess::connectSocket(quint16(backend.quotePort()));
    ASSERT_TRUE(tls);
    QTcpSocket& socket = *tls;
    QJsonObject counts;
    // The other process may count the connection slightly after the client sees it open, hence up
    // to 50 queries.
    for (int i = 0; i < 50 && counts.value(u"quote").toInt() != 1; ++i)
        counts = backend.controlGet(QStringLiteral("/socket/connections"));
    EXPECT_EQ(counts.value(u"quote").toInt(), 1);
    backend.control(QStringLiteral("/socket/drop"), {{QStringLiteral("channel"), 1}});
    // The drop may already have been noticed, and waitForDisconnected returns false on an
    // unconnected socket, so the state is checked first.
    EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(qvtest::deadlineMs(5000)));

    backend.control(QStringLiteral("/no/such/command"), {}, &status);
    EXPECT_EQ(status, 404);
}
