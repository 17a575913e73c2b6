// What one client may take of the back end's socket and HTTPS ports, driven with raw clients:
// requests that inflate past the cap, connections that never initialise, more connections from
// one address than it may hold, frames announcing more than a request may carry, HTTPS bodies
// refused from their header, the TLS suites offered, and heavy work kept off the event loop.
#include "tests/support/TestEnvironment.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/RawSocketFrames.h"
#include "backend/BuildPaths.h"
#include "backend/member/InvestNotes.h"
#include "backend/socket/SocketService.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QSslCipher>
#include <QSslEllipticCurve>
#include <QSslSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>

#include <zlib.h>

namespace {

using qvtest::answersHeartbeat;
using qvtest::closedByPeer;
using qvtest::httpExchange;
using qvtest::readResponses;

QByteArray requestBytes(int type, const std::string& id)
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    r.set_requesttime(1700000000000);
    return QByteArray::fromStdString(r.SerializeAsString());
}

QByteArray requestFrame(int type, const std::string& id)
{
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, requestBytes(type, id), true);
}


// A gzip stream of the data, as a client that sends gzipped forms makes it.
QByteArray gzipForm(const QByteArray& data)
{
    z_stream zs = {};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

} // namespace

TEST(TransportLimits, ARequestThatInflatesPastTheCapEndsItsConnectionAndOnlyThat)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const auto bomber = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    const auto good = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    ASSERT_TRUE(bomber && good);
    bomber->write(requestFrame(5, "init"));
    good->write(requestFrame(5, "init"));
    ASSERT_EQ(readResponses(*bomber, 1).size(), 1u);
    ASSERT_EQ(readResponses(*good, 1).size(), 1u);

    // A large but real request (a long id, 600 KB inflated, a few KB on the wire) is answered,
    // and the request sent after it is answered after it.
    bomber->write(requestFrame(5, std::string(600 * 1024, 'r')) + requestFrame(5, "next"));
    const auto large = readResponses(*bomber, 2);
    ASSERT_EQ(large.size(), 2u);
    EXPECT_EQ(large[0].requestid().size(), 600u * 1024u);
    EXPECT_EQ(large[1].requestid(), "next");

    // 64 MB of zeros deflate to some 64 KB: the stream is cut at the cap and the connection ends.
    const QByteArray bomb = *qv::socketframe::zlibDeflate(requestBytes(5, std::string(64 * 1024 * 1024, '\0')));
    ASSERT_LT(bomb.size(), 256 * 1024);
    bomber->write(qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 0, bomb.size())
                  + bomb + requestFrame(5, "after"));
    EXPECT_TRUE(readResponses(*bomber, 1).empty()) << "the frame after the bomb must not be answered";
    EXPECT_TRUE(closedByPeer(*bomber));
    EXPECT_TRUE(backend.log().contains("does not inflate within"));

    // The other client goes on.
    EXPECT_TRUE(answersHeartbeat(*good));
}

TEST(TransportLimits, TheLargestRealRequestIsTakenAndOneInflatingFurtherIsNot)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const auto s = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    ASSERT_TRUE(s);
    s->write(requestFrame(5, "init"));
    ASSERT_EQ(readResponses(*s, 1).size(), 1u);

    // The largest request the back end's rules take: an investment note as long as it may be,
    // three bytes a character in UTF-8.
    MemberCustomizedAttributeSetRequest note;
    note.set_attributetype(backend::InvestNotes::kNotesAttributeType);
    note.set_attributekey("G1");
    const QString text = QStringLiteral("{\"Cont\":\"") + QString(backend::InvestNotes::kMaxValueChars - 11, QChar(0x4E2D))
        + QStringLiteral("\"}");
    ASSERT_EQ(text.size(), backend::InvestNotes::kMaxValueChars);
    note.set_attributevalue(text.toStdString());
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(137));
    r.set_requestid("note");
    qv::QVAnyPacking::pack(note, r.mutable_payload());
    const QByteArray serialized = QByteArray::fromStdString(r.SerializeAsString());
    EXPECT_GT(serialized.size(), 768 * 1024); // 786,494 bytes
    s->write(qv::socketframe::buildFrame(qv::socketframe::kRequest, serialized, true));
    const auto answers = readResponses(*s, 1);
    ASSERT_EQ(answers.size(), 1u); // refused for want of a member session, but read and answered
    EXPECT_EQ(answers[0].requestid(), "note");

    // A request a third larger than that (a few KB on the wire) ends the connection.
    s->write(requestFrame(5, std::string(1100 * 1024, 'r')) + requestFrame(5, "after"));
    EXPECT_TRUE(readResponses(*s, 1).empty()) << "the frame after the refused one must not be answered";
    EXPECT_TRUE(closedByPeer(*s));
    EXPECT_TRUE(backend.log().contains("does not inflate within 1048576 bytes"));
}

TEST(TransportLimits, HandshakesOfOneAddressStartAtItsPace)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("1")}))
        << backend.reason().toStdString();
    // Five clients at once, over two ports: a burst of two is served at once, the others one a
    // second in the order they came.
    std::vector<std::unique_ptr<QSslSocket>> clients;
    for (int i = 0; i < 5; ++i) {
        auto s = std::make_unique<QSslSocket>();
        s->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(i % 2 ? backend.quotePort() : backend.httpsPort()));
        clients.push_back(std::move(s));
    }
    const auto encrypted = [&] {
        return int(std::count_if(clients.begin(), clients.end(), [](const auto& s) { return s->isEncrypted(); }));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return encrypted() >= 2; }, qvtest::deadlineMs(15000)));
    EXPECT_LT(encrypted(), 5) << "three handshakes past the burst must wait three seconds";
    EXPECT_TRUE(QTest::qWaitFor([&] { return encrypted() == 5; }, qvtest::deadlineMs(30000)));
    EXPECT_TRUE(backend.log().contains("the next wait their turn"));
    EXPECT_GE(backend.controlGet(QStringLiteral("/socket/budgets")).value(u"delayedHandshakes").toInt(), 1);
    // Those that waited are served like the others.
    for (const auto& s : clients)
        if (s->peerPort() == quint16(backend.quotePort()))
            EXPECT_TRUE(answersHeartbeat(*s));
}

// The back end stopped while connections still wait their handshake's turn: they are closed and
// the back end ends cleanly (the servers go after the services' budgets they counted against).
TEST(TransportLimits, StoppingWithHandshakesStillWaitingEndsCleanly)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("1")}))
        << backend.reason().toStdString();
    std::vector<std::unique_ptr<QSslSocket>> clients;
    for (int i = 0; i < 6; ++i) {
        auto s = std::make_unique<QSslSocket>();
        s->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(i % 2 ? backend.quotePort() : backend.httpsPort()));
        clients.push_back(std::move(s));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.controlGet(QStringLiteral("/socket/budgets")).value(u"delayedHandshakes").toInt() >= 2; },
        qvtest::deadlineMs(15000)))
        << "some handshakes wait their turn";
    EXPECT_EQ(backend.stop(), 0) << backend.log().right(2000).toStdString();
}

TEST(TransportLimits, KeyExchangeTakesOnlyTheCheapGroups)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    struct Case {
        const char* group; // OpenSSL's short name
        bool accepted;
    };
    // A client chooses the group of its key share: one that cost the loop several times the work of
    // X25519 is not taken.
    const Case cases[] = {{"X25519", true}, {"prime256v1", true}, {"secp384r1", false}, {"secp521r1", false}};
    for (const int port : {backend.platformPort(), backend.httpsPort()}) {
        for (const Case& c : cases) {
            for (const QSsl::SslProtocol protocol : {QSsl::TlsV1_2, QSsl::TlsV1_3}) {
                QSslConfiguration tls = qvtest::BackendProcess::sslTrustingTestCa();
                tls.setProtocol(protocol);
                tls.setEllipticCurves({QSslEllipticCurve::fromShortName(QString::fromLatin1(c.group))});
                QSslSocket s;
                s.setSslConfiguration(tls);
                s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
                EXPECT_EQ(s.waitForEncrypted(qvtest::deadlineMs(10000)), c.accepted)
                    << "port " << port << " group " << c.group << " TLS 1." << (protocol == QSsl::TlsV1_2 ? 2 : 3);
            }
        }
    }
    // A client whose key share is of a group not taken but that offers one that is (the machine's
    // settings may put P-384 first) is asked for that one.
    QSslConfiguration tls = qvtest::BackendProcess::sslTrustingTestCa();
    tls.setEllipticCurves({QSslEllipticCurve::fromShortName(QStringLiteral("secp384r1")),
                           QSslEllipticCurve::fromShortName(QStringLiteral("X25519"))});
    QSslSocket s;
    s.setSslConfiguration(tls);
    s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(backend.platformPort()));
    EXPECT_TRUE(s.waitForEncrypted(qvtest::deadlineMs(10000))) << s.errorString().toStdString();
}

TEST(TransportLimits, AConnectionNotInitialisedInTimeIsClosed)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--init-timeout-ms"), QStringLiteral("2000")})) << backend.reason().toStdString();
    struct Port {
        std::unique_ptr<QSslSocket> idle, beating, inited;
    };
    std::vector<Port> ports;
    for (const int port : {backend.platformPort(), backend.quotePort(), backend.pushPort()}) {
        Port p{qvtest::BackendProcess::connectSocket(quint16(port)), qvtest::BackendProcess::connectSocket(quint16(port)),
               qvtest::BackendProcess::connectSocket(quint16(port))};
        ASSERT_TRUE(p.idle && p.beating && p.inited) << port;
        p.inited->write(requestFrame(5, "init"));
        // Heartbeats alone do not make a connection initialised.
        p.beating->write(QByteArray::fromHex("42000000"));
        ports.push_back(std::move(p));
    }
    for (Port& p : ports) {
        EXPECT_TRUE(closedByPeer(*p.idle));
        EXPECT_TRUE(closedByPeer(*p.beating));
    }
    for (Port& p : ports) {
        ASSERT_EQ(readResponses(*p.inited, 1).size(), 1u);
        EXPECT_EQ(p.inited->state(), QAbstractSocket::ConnectedState);
        EXPECT_TRUE(answersHeartbeat(*p.inited));
    }
    EXPECT_TRUE(backend.log().contains("not initialised within"));
}

TEST(TransportLimits, OneAddressHoldsAtMostItsCapOfConnections)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-connections-per-address"), QStringLiteral("3"),
                               QStringLiteral("--max-https-connections-per-address"), QStringLiteral("3")}))
        << backend.reason().toStdString();

    // The three socket ports share one count: at the cap the newcomer is let in and the address's
    // connection quiet longest gives way (none of these holds a member session).
    std::vector<std::unique_ptr<QSslSocket>> open;
    for (const int port : {backend.platformPort(), backend.quotePort(), backend.pushPort()}) {
        open.push_back(qvtest::BackendProcess::connectSocket(quint16(port), 15000));
        ASSERT_TRUE(open.back()) << port;
    }
    EXPECT_TRUE(answersHeartbeat(*open[1]));
    EXPECT_TRUE(answersHeartbeat(*open[2]));
    auto socketNewcomer = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()), 15000);
    ASSERT_TRUE(socketNewcomer);
    EXPECT_TRUE(closedByPeer(*open[0])) << "the quietest gives way";
    EXPECT_TRUE(answersHeartbeat(*open[1])); // the others are served as before
    EXPECT_TRUE(answersHeartbeat(*open[2]));
    EXPECT_TRUE(answersHeartbeat(*socketNewcomer));

    // A connection that ends gives its place back: the next one takes it without another going.
    open[1]->disconnectFromHost();
    EXPECT_TRUE(closedByPeer(*open[1]));
    std::unique_ptr<QSslSocket> again;
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(again = qvtest::BackendProcess::connectSocket(quint16(backend.quotePort()), 5000)); },
                                qvtest::deadlineMs(15000)));
    ASSERT_TRUE(again);
    EXPECT_TRUE(answersHeartbeat(*again));
    EXPECT_TRUE(answersHeartbeat(*open[2]));
    EXPECT_TRUE(answersHeartbeat(*socketNewcomer));

    // HTTPS has a count of its own: at its cap the connection of the address quiet longest gives
    // way to the newcomer (a client keeping connections open without using them holds no place).
    std::vector<std::unique_ptr<QSslSocket>> web;
    for (int i = 0; i < 3; ++i) {
        web.push_back(qvtest::BackendProcess::connectSocket(quint16(backend.httpsPort()), 15000));
        ASSERT_TRUE(web.back()) << i;
    }
    EXPECT_TRUE(httpExchange(*web[1], "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").startsWith("HTTP/1.1 200"));
    auto newcomer = qvtest::BackendProcess::connectSocket(quint16(backend.httpsPort()), 5000);
    ASSERT_TRUE(newcomer);
    EXPECT_TRUE(closedByPeer(*web[0]));
    EXPECT_EQ(web[1]->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(web[2]->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(httpExchange(*newcomer, "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").startsWith("HTTP/1.1 200"));
}

TEST(TransportLimits, AFrameAnnouncingMoreThanARequestMayCarryEndsTheConnection)
{
    qvtest::BackendProcess backend;
    // The request below is the connection's init, sent in two parts: the init time-out is not what
    // this case checks, and a slow machine may take long between the parts.
    ASSERT_TRUE(backend.start({QStringLiteral("--max-request-bytes"), QStringLiteral("65536"), QStringLiteral("--init-timeout-ms"),
                               QStringLiteral("3600000")}))
        << backend.reason().toStdString();
    const auto over = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    const auto under = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    ASSERT_TRUE(over && under);

    // A header announcing 65,537 bytes (far below the protocol's 2 MB) is refused with no body sent.
    over->write(qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 1, 65537));
    EXPECT_TRUE(closedByPeer(*over));

    // One within the cap may arrive in pieces and is answered when whole.
    const QByteArray body = requestBytes(5, std::string(65000, 'u'));
    ASSERT_LE(body.size(), 65536);
    const QByteArray frame =
        qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 1, body.size()) + body;
    const auto held = [&] {
        return backend.controlGet(QStringLiteral("/socket/budgets")).value(u"bufferedBytes").toObject().value(u"127.0.0.1").toInteger();
    };
    under->write(frame.left(30000));
    under->flush();
    // The server holds the first part and answers nothing before the rest comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held() == 30000; }, qvtest::deadlineMs(15000))) << held();
    EXPECT_TRUE(readResponses(*under, 1, 100).empty());
    EXPECT_EQ(under->state(), QAbstractSocket::ConnectedState);
    under->write(frame.mid(30000));
    const auto answers = readResponses(*under, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].requestid().size(), 65000u);
}

TEST(TransportLimits, OneAddressHoldsAtMostItsBudgetOfIncompleteRequests)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-request-bytes"), QStringLiteral("65536"),
                               QStringLiteral("--max-buffered-bytes-per-address"), QStringLiteral("150000")}))
        << backend.reason().toStdString();
    const QByteArray body = requestBytes(5, std::string(60000, 'h'));
    const QByteArray frame =
        qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 1, body.size()) + body;
    // Two connections hold 45,004 bytes each of a request not yet whole, over two ports.
    const auto first = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    const auto second = qvtest::BackendProcess::connectSocket(quint16(backend.quotePort()));
    const auto third = qvtest::BackendProcess::connectSocket(quint16(backend.platformPort()));
    ASSERT_TRUE(first && second && third);
    const auto held = [&] {
        return backend.controlGet(QStringLiteral("/socket/budgets")).value(u"bufferedBytes").toObject().value(u"127.0.0.1").toInteger();
    };
    for (QSslSocket* s : {first.get(), second.get()}) {
        const qint64 before = held();
        s->write(frame.left(45004));
        ASSERT_TRUE(QTest::qWaitFor([&] { return held() == before + 45004; }, qvtest::deadlineMs(15000))) << held();
    }

    // A third taking the address past 150,000 bytes is closed; the two others go on.
    third->write(frame.left(60000));
    EXPECT_TRUE(closedByPeer(*third));
    EXPECT_TRUE(backend.log().contains("bytes of incomplete requests, more than 150000"));
    for (QSslSocket* s : {first.get(), second.get()}) {
        EXPECT_EQ(s->state(), QAbstractSocket::ConnectedState);
        s->write(frame.mid(45004));
        const auto answers = readResponses(*s, 1);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].requestid().size(), 60000u);
    }
    // Their bytes are given back once their requests are whole (and a closed connection's at
    // once): a new connection may hold as many.
    EXPECT_TRUE(QTest::qWaitFor([&] { return held() == 0; }, qvtest::deadlineMs(15000))) << held();
    const auto fourth = qvtest::BackendProcess::connectSocket(quint16(backend.pushPort()));
    ASSERT_TRUE(fourth);
    fourth->write(frame.left(50000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return held() == 50000; }, qvtest::deadlineMs(15000))) << held();
    fourth->write(frame.mid(50000));
    EXPECT_EQ(readResponses(*fourth, 1).size(), 1u);
    fourth->abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return held() == 0; }, qvtest::deadlineMs(15000))) << held();
}

TEST(TransportLimits, AnHttpsBodyOverTheLimitIsRefusedFromItsHeader)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-body-bytes"), QStringLiteral("100000")})) << backend.reason().toStdString();
    const quint16 port = quint16(backend.httpsPort());

    // Only the header of a 100 MB body is sent: the answer comes without waiting for the body,
    // and the connection closes.
    {
        const auto s = qvtest::BackendProcess::connectSocket(port);
        ASSERT_TRUE(s);
        const QByteArray answer = httpExchange(*s, "POST /passport/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                   "Content-Type: application/x-www-form-urlencoded\r\n"
                                                   "Content-Length: 104857600\r\n\r\n");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.toStdString();
        EXPECT_TRUE(closedByPeer(*s));
    }
    // A body without a length is refused the same way.
    {
        const auto s = qvtest::BackendProcess::connectSocket(port);
        ASSERT_TRUE(s);
        const QByteArray answer = httpExchange(*s, "POST /passport/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                   "Transfer-Encoding: chunked\r\n\r\n");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 411")) << answer.toStdString();
        EXPECT_TRUE(closedByPeer(*s));
    }
    // What is no HTTP/1 request line is refused the same way.
    {
        const auto s = qvtest::BackendProcess::connectSocket(port);
        ASSERT_TRUE(s);
        const QByteArray answer = httpExchange(*s, "\x01\x02garbage\r\n\r\n");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
        EXPECT_TRUE(closedByPeer(*s));
    }
    // Bodies within the limit are read and answered, request after request on one connection,
    // also when the next request comes in the same write as the body before it.
    {
        const auto s = qvtest::BackendProcess::connectSocket(port);
        ASSERT_TRUE(s);
        const QByteArray form = "base=x&buzz=y&format=json&sign=" + QByteArray(99000, 'a');
        const QByteArray post = "POST /passport/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + QByteArray::number(form.size()) + "\r\n\r\n" + form;
        const QByteArray first = httpExchange(*s, post);
        EXPECT_TRUE(first.startsWith("HTTP/1.1 403")) << first.left(200).toStdString(); // a bad signature
        const QByteArray second = httpExchange(*s, post + "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_TRUE(second.startsWith("HTTP/1.1 403")) << second.left(200).toStdString();
        const QByteArray third = second.contains("HTTP/1.1 200") ? QByteArray("HTTP/1.1 200") : httpExchange(*s, {});
        EXPECT_TRUE(third.contains("HTTP/1.1 200")) << third.left(200).toStdString();
        EXPECT_EQ(s->state(), QAbstractSocket::ConnectedState);
    }
    // A gzipped form inflates to no more than a plain one may carry: a few KB that would
    // inflate to 300 KB are refused before their signature is looked at.
    {
        const auto s = qvtest::BackendProcess::connectSocket(port);
        ASSERT_TRUE(s);
        const QByteArray form = "base=x&buzz=y&format=json&sign=" + QByteArray(300000, 'a');
        const QByteArray packed = gzipForm(form);
        ASSERT_LT(packed.size(), 4096);
        const QByteArray answer = httpExchange(*s, "POST /passport/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                   "Content-Type: application/x-www-form-urlencoded\r\n"
                                                   "Content-Encoding: gzip\r\nContent-Length: "
                                                       + QByteArray::number(packed.size()) + "\r\n\r\n" + packed);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 403")) << answer.left(200).toStdString();
        EXPECT_TRUE(answer.contains("at most 100000 bytes")) << answer.toStdString();
        // Within the limit, the same form gzipped is inflated and read (and refused for its
        // made-up fields).
        const QByteArray small = gzipForm("base=x&buzz=y&format=json&sign=" + QByteArray(90000, 'a'));
        const QByteArray read = httpExchange(*s, "POST /passport/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                                 "Content-Encoding: gzip\r\nContent-Length: "
                                                     + QByteArray::number(small.size()) + "\r\n\r\n" + small);
        EXPECT_TRUE(read.startsWith("HTTP/1.1 403")) << read.left(200).toStdString();
        EXPECT_FALSE(read.contains("at most 100000 bytes")) << read.toStdString();
    }
    // The crash report upload keeps its own, larger limit.
    {
        const auto s = qvtest::BackendProcess::connectSocket(port);
        ASSERT_TRUE(s);
        const QByteArray body(200000, 'z');
        const QByteArray answer = httpExchange(*s, "POST /client/report HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                   "Content-Type: text/plain\r\nContent-Length: "
                                                       + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.left(200).toStdString(); // read, then found not multipart
    }
}

TEST(TransportLimits, AnIdleHttpsConnectionIsClosedAnActiveOneIsNot)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--https-idle-timeout-ms"), QStringLiteral("1000")}))
        << backend.reason().toStdString();
    const auto idle = qvtest::BackendProcess::connectSocket(quint16(backend.httpsPort()));
    const auto active = qvtest::BackendProcess::connectSocket(quint16(backend.httpsPort()));
    ASSERT_TRUE(idle && active);
    // The active one asks again and again on its keep-alive connection until the idle one is cut.
    int answered = 0;
    QElapsedTimer bound; // only bounds a failure
    bound.start();
    while (idle->state() == QAbstractSocket::ConnectedState && bound.elapsed() < qvtest::deadlineMs(15000)) {
        const QByteArray answer = httpExchange(*active, "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        ASSERT_TRUE(answer.startsWith("HTTP/1.1 200")) << answered << " " << answer.toStdString();
        ++answered;
    }
    EXPECT_EQ(idle->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(active->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(backend.log().contains("closing an HTTPS connection idle for"));
}

TEST(TransportLimits, Tls12OffersOnlyForwardSecretAeadSuites)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    struct Case {
        const char* cipher; // OpenSSL's name; empty: TLS 1.3 with its default suites
        bool accepted;
    };
    const Case cases[] = {
        {"AES128-GCM-SHA256", false},           // static RSA key exchange
        {"AES256-SHA256", false},               // static RSA, CBC
        {"ECDHE-RSA-AES128-SHA", false},        // CBC with a SHA-1 MAC
        {"ECDHE-RSA-AES256-SHA384", false},     // CBC
        {"ECDHE-RSA-AES256-SHA", false},        // CBC with a SHA-1 MAC
        {"AES256-GCM-SHA384", false},           // static RSA key exchange
        {"ECDHE-RSA-AES128-GCM-SHA256", true},
        {"ECDHE-RSA-AES256-GCM-SHA384", true},
        {"ECDHE-RSA-CHACHA20-POLY1305", true},
        {"", true},
    };
    for (const int port : {backend.platformPort(), backend.quotePort(), backend.pushPort(), backend.httpsPort()}) {
        for (const Case& c : cases) {
            QSslConfiguration tls = qvtest::BackendProcess::sslTrustingTestCa();
            if (*c.cipher) {
                const QSslCipher cipher(QString::fromLatin1(c.cipher));
                if (cipher.isNull()) {
                    // The client's TLS library may not offer every old suite; each kind refused
                    // has more than one row.
                    std::cout << c.cipher << " is not available to the test client\n";
                    continue;
                }
                tls.setProtocol(QSsl::TlsV1_2);
                tls.setCiphers({cipher});
            } else {
                tls.setProtocol(QSsl::TlsV1_3);
            }
            QSslSocket s;
            s.setSslConfiguration(tls);
            s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
            const bool encrypted = s.waitForEncrypted(qvtest::deadlineMs(10000));
            EXPECT_EQ(encrypted, c.accepted) << "port " << port << " suite " << (*c.cipher ? c.cipher : "TLS 1.3");
            if (encrypted && *c.cipher)
                EXPECT_EQ(s.sessionCipher().name(), QString::fromLatin1(c.cipher));
        }
    }
}

TEST(TransportLimits, HeavyWorkOfAnAnswerRunsOffTheEventLoop)
{
    backend::SocketService service;
    QString error;
    ASSERT_TRUE(service.setupTls(backend::buildTlsDir(), &error) && service.start(0, 0, 0, &error)) << error.toStdString();
    constexpr int kSlowType = 1500;
    std::atomic<bool> release = false;
    std::atomic<bool> working = false;
    service.registerHandler(kSlowType, [&](const backend::SocketService::Request&) {
        backend::SocketService::Answer a;
        a.offLoop = [&]() -> std::function<backend::SocketService::Answer()> {
            working = true;
            while (!release) // stands for a password hash: the loop must not wait for it
                QThread::msleep(1);
            return [] {
                backend::SocketService::Answer done;
                done.message = QStringLiteral("hashed");
                return done;
            };
        };
        return a;
    });

    // The service runs on this thread's event loop: the client connects without blocking it.
    QSslSocket client;
    client.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), service.port(backend::SocketService::Platform));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.isEncrypted(); }, qvtest::deadlineMs(15000)));
    client.write(requestFrame(5, "init") + requestFrame(kSlowType, "slow_1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(working); }, qvtest::deadlineMs(15000)));

    // While the work goes on, heartbeats and other requests are answered.
    const auto first = readResponses(client, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].requestid(), "init");
    EXPECT_TRUE(answersHeartbeat(client));
    client.write(requestFrame(5, "init_2"));
    const auto second = readResponses(client, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].requestid(), "init_2");

    release = true;
    const auto slow = readResponses(client, 1);
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_EQ(slow[0].requestid(), "slow_1");
    EXPECT_EQ(int(slow[0].requestmsgtype()), kSlowType);
    EXPECT_EQ(slow[0].responsecode(), 0);
    EXPECT_EQ(slow[0].responsemsg(), "hashed");

    // Work whose connection went meanwhile is finished and its answer dropped.
    release = false;
    working = false;
    client.write(requestFrame(kSlowType, "slow_2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(working); }, qvtest::deadlineMs(15000)));
    client.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.connectionCount(backend::SocketService::Platform) == 0; },
                                qvtest::deadlineMs(15000)));
    release = true;
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
