// A reply watched against its size cap is stopped by the length it declares or by the bytes that
// arrive without one, and many watched replies side by side each end whole or refused.
#include "core/env/AnswerSizeCap.h"
#include "core/base/QVSignalRelay.h"
#include "tests/support/TestEnvironment.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A plain HTTP server on loopback: "/declared/N" answers N bytes under a Content-Length,
// "/chunked/N" the same bytes in chunks of 256 without a declared length.
class TinyHttpServer {
public:
    TinyHttpServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(&m_server);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    bool listening() const { return m_server.isListening(); }

private:
    static void answer(QTcpSocket* socket)
    {
        // The request so far is kept on the socket until its head is whole.
        const QByteArray seen = socket->property("seen").toByteArray() + socket->readAll();
        if (!seen.contains("\r\n\r\n")) {
            socket->setProperty("seen", seen);
            return;
        }
        const QList<QByteArray> path = seen.left(seen.indexOf("\r\n")).split(' ').value(1).split('/');
        const QByteArray body(path.value(2).toInt(), 'x');
        QByteArray out = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
        if (path.value(1) == "chunked") {
            out += "Transfer-Encoding: chunked\r\n\r\n";
            for (qsizetype at = 0; at < body.size(); at += 256) {
                const QByteArray part = body.mid(at, 256);
                out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
            }
            out += "0\r\n\r\n";
        } else {
            out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        }
        socket->write(out);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

struct Outcome {
    bool finished = false;
    bool exceeded = false;
    QByteArray body;
};

// Fetches a path under a cap: the reply is read at its end, as most callers do.
Outcome fetch(QNetworkAccessManager& manager, const QUrl& url, qint64 cap)
{
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    qv::AnswerSizeCap::watch(reply, cap);
    Outcome out;
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, reply, [&out, reply] {
        out.finished = true;
        out.exceeded = qv::AnswerSizeCap::exceeded(reply);
        if (!out.exceeded && reply->error() == QNetworkReply::NoError)
            out.body = reply->readAll();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return out.finished; }, qvtest::deadlineMs(20000))) << qPrintable(url.toString());
    delete reply;
    return out;
}

} // namespace

TEST(AnswerSizeCheck, ADeclaredOrACountedLengthOverTheCapStopsTheReply)
{
    TinyHttpServer server;
    ASSERT_TRUE(server.listening());
    QNetworkAccessManager manager;
    struct Case {
        const char* path;
        bool exceeded;
    };
    const Case cases[] = {
        {"/declared/3000", false}, // under the cap of 4000
        {"/declared/9000", true},  // refused by its declared length
        {"/chunked/3000", false},
        {"/chunked/9000", true}, // no length: counted as it arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome out = fetch(manager, server.url(QString::fromLatin1(c.path)), 4000);
        ASSERT_TRUE(out.finished);
        EXPECT_EQ(out.exceeded, c.exceeded);
        EXPECT_EQ(out.body.size(), c.exceeded ? 0 : 3000);
    }
}

TEST(AnswerSizeCheck, ManyWatchedRepliesSideBySideEachEndWholeOrRefused)
{
    TinyHttpServer server;
    ASSERT_TRUE(server.listening());
    QNetworkAccessManager manager;
    constexpr int kReplies = 240, kInFlight = 8;
    int started = 0, done = 0, whole = 0;
    std::function<void()> next = [&] {
        const int k = started++;
        QNetworkReply* reply = manager.get(QNetworkRequest(server.url(QStringLiteral("/%1/%2").arg(k % 2 ? "chunked" : "declared").arg(2000 + k % 7 * 900))));
        qv::AnswerSizeCap::watch(reply, 6000);
        qv::SignalRelay::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
            if (reply->error() == QNetworkReply::NoError && reply->readAll().size() <= 6000)
                ++whole;
            reply->deleteLater();
            ++done;
            if (started < kReplies)
                next();
        });
    };
    for (int k = 0; k < kInFlight; ++k)
        next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == kReplies; }, qvtest::deadlineMs(120000))) << done << " of " << kReplies;
    // 2000 + 900 * (k % 7) bytes: those of 6,500 and more are over the cap.
    int under = 0;
    for (int k = 0; k < kReplies; ++k)
        under += 2000 + k % 7 * 900 <= 6000 ? 1 : 0;
    EXPECT_EQ(whole, under);
}
