// The back end's node list, connection-point changes push and the stop-listening control.
#include "tests/support/BackendProcess.h"
#include "core/base/QVSignalRelay.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Each test starts its own back end process and checks it from outside, through its HTTPS node
// list, its control calls and TCP connections to its ports. getOverTls runs a local event loop so
// that a test can fetch the list as one blocking call, and connects probes whether a port takes
// connections. The second test takes one client through a push, a pause of its port and the port's
// return. The push has to come first there, because the pause drops the client that receives it.
QByteArray getOverTls(const QString& url)
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(qvtest::BackendProcess::caFile()));
    request.setSslConfiguration(tls);
    QNetworkReply* reply = nam.get(request);
    QEventLoop loop;
    // finished is emitted for a failed request too, so the loop ends either way and the error is
    // checked afterwards.
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, &loop, [&loop] { loop.quit(); });
    loop.exec();
    // An empty body parses to an empty array, just like a cleared list, so this check is what
    // tells a failed request from an empty answer.
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

// A refused connection and one that times out both give false.
bool connects(quint16 port)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    const bool ok = s.waitForConnected(qvtest::deadlineMs(1000));
    s.abort();
    return ok;
}

} // namespace

TEST(NodeListService, ServesItsOwnPortsAndCanBeReplaced)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const QString url = backend.httpsBaseUrl() + QStringLiteral("/pc_all_ip_list_v2.json");
    const QJsonArray list = QJsonDocument::fromJson(getOverTls(url)).array();
    ASSERT_EQ(list.size(), 1);
    QHash<QString, int> ports;
    // Keyed by owner type: value() gives 0 for one the list lacks, so a missing server shows up
    // below as a port mismatch.
    for (const auto& s : list[0].toObject().value(u"servers").toArray())
        ports.insert(s.toObject().value(u"owner_type").toString(), s.toObject().value(u"port").toInt());
    EXPECT_EQ(ports.value(QStringLiteral("pc-hq-socket")), backend.quotePort());
    EXPECT_EQ(ports.value(QStringLiteral("pc-hq-push-socket")), backend.pushPort());
    EXPECT_EQ(ports.value(QStringLiteral("pc-platform-socket")), backend.platformPort());

    EXPECT_TRUE(backend.control(QStringLiteral("/nodes/list"), {{"nodes", QJsonArray()}}).value(u"ok").toBool());
    EXPECT_TRUE(QJsonDocument::fromJson(getOverTls(url)).array().isEmpty());
    int status = 0;
    backend.control(QStringLiteral("/nodes/list"), {{"nodes", "text"}}, &status);
    EXPECT_EQ(status, 400);
    EXPECT_TRUE(backend.control(QStringLiteral("/nodes/list"), {{"reset", true}}).value(u"ok").toBool());
    EXPECT_EQ(QJsonDocument::fromJson(getOverTls(url)).array().size(), 1);
}

TEST(NodeListService, StopsListeningForAWhileAndPushesConnectionPointChanges)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const quint16 push = quint16(backend.pushPort());

    const auto tls = qvtest::BackendProcess::connectSocket(push);
    ASSERT_TRUE(tls);
    QTcpSocket& client = *tls;
    // Connected here does not yet mean accepted there: ask until the back end counts the client
    // (a push that reached no one sends nothing).
    QJsonObject sent;
    QElapsedTimer accepted;
    accepted.start();
    for (;;) {
        // The loop ends at the first answer that counts a client, so one push is on its way, as
        // the check for exactly one frame needs.
        sent = backend.control(QStringLiteral("/nodes/changed"), {{"channel", 2}});
        if (sent.value(u"sent").toInt() != 0 || accepted.elapsed() > qvtest::deadlineMs(10000))
            break;
        QThread::msleep(10); // poll interval
    }
    EXPECT_EQ(sent.value(u"sent").toInt(), 1);
    qv::SocketFrameReader reader;
    std::vector<qv::SocketFrameReader::Frame> frames;
    QElapsedTimer t;
    t.start();
    while (frames.empty() && t.elapsed() < qvtest::deadlineMs(3000)) {
        // Bytes already buffered raise no new readyRead, so they are looked for before waiting.
        // One read may hold only part of a frame, hence the loop runs until a frame is complete.
        if (client.bytesAvailable() > 0 || client.waitForReadyRead(qvtest::deadlineMs(200)))
            reader.append(client.readAll(), [&](qv::SocketFrameReader::Frame&& f) { frames.push_back(std::move(f)); });
    }
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].header.messageType, qv::socketframe::kPush);
    QByteArray body = frames[0].body;
    if (!frames[0].header.uncompressed && !body.isEmpty())
        body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
    PBNotify notify;
    ASSERT_TRUE(notify.ParseFromArray(body.constData(), int(body.size())));
    EXPECT_EQ(int(notify.notifymsgtype()), int(SocketConnectionPointChangedMsgType));

    // Stop listening on the push port for a while: the client is dropped, new connections
    // refused; then the port comes back by itself. The pause is long enough that the checks just
    // after the answer fall inside it even on a loaded machine.
    QElapsedTimer paused;
    // Started before the request, so the measured time is never shorter than the pause so far: a
    // probe finished at 2900 ms lies inside the 3000 ms pause, however long the answer took.
    paused.start();
    const QJsonObject stopped =
        backend.control(QStringLiteral("/socket/listen"), {{"channel", 2}, {"listen", false}, {"ms", 3000}});
    // The default of true makes an answer without this field fail.
    EXPECT_FALSE(stopped.value(u"listening").toBool(true));
    // waitForDisconnected returns false on a socket that is already unconnected, so the state is
    // checked first.
    EXPECT_TRUE(client.state() == QAbstractSocket::UnconnectedState || client.waitForDisconnected(qvtest::deadlineMs(2000)));
    const bool refusedWhilePaused = !connects(push);
    if (paused.elapsed() < 3000) // otherwise the machine stalled past the pause: nothing to tell
        EXPECT_TRUE(refusedWhilePaused);
    EXPECT_TRUE(connects(quint16(backend.quotePort()))); // the other services go on
    QElapsedTimer back;
    back.start();
    while (!connects(push) && back.elapsed() < qvtest::deadlineMs(15000))
        QThread::msleep(50);
    EXPECT_TRUE(connects(push));

    // Without a time the port stays closed until told to listen again.
    backend.control(QStringLiteral("/socket/listen"), {{"channel", 0}, {"listen", false}});
    QThread::msleep(300);
    EXPECT_FALSE(connects(quint16(backend.platformPort())));
    // The port is probed right after this answer without polling, so it must be open again by the
    // time the answer arrives.
    EXPECT_TRUE(backend.control(QStringLiteral("/socket/listen"), {{"channel", 0}, {"listen", true}})
                    .value(u"listening")
                    .toBool());
    EXPECT_TRUE(connects(quint16(backend.platformPort())));
    int status = 0;
    backend.control(QStringLiteral("/socket/listen"), {{"channel", 5}}, &status);
    EXPECT_EQ(status, 400);
}
