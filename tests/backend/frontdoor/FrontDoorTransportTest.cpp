// One client cannot take the back end's doors from the others: connections without a member
// session that sit idle, half-sent frames of one connection, a client that reconnects without
// pause, and many addresses together. Raw TLS clients bound to source addresses of their own
// (127.0.0.x stands for a separate client) against a back end in its own process.
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/RawSocketFrames.h"
#include "tests/support/TestEnvironment.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qvtest::answersHeartbeat;
using qvtest::closedByPeer;
using qvtest::connectFrom;
using qvtest::readResponses;

QByteArray requestBytes(int type, const std::string& id, const std::string& sid = {})
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    r.set_requesttime(1700000000000);
    r.set_sid(sid);
    return QByteArray::fromStdString(r.SerializeAsString());
}

QByteArray requestFrame(int type, const std::string& id, const std::string& sid = {})
{
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, requestBytes(type, id, sid), true);
}

// A frame's header and the first bytes of its body: a request that never comes whole.
QByteArray halfFrame(qsizetype announced, qsizetype sent)
{
    return qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 1, quint32(announced))
         + QByteArray(sent, 'x');
}

qint64 heldBy(const qvtest::BackendProcess& backend, const QString& address)
{
    return backend.controlGet(QStringLiteral("/socket/budgets")).value(u"bufferedBytes").toObject().value(address).toInteger();
}

} // namespace

// Connections initialised without a session that then send nothing hold an address's places for
// nothing: past the address's share of them the oldest goes, and the rest close once idle, while
// a member's connection stays however long it is quiet. A good client on that address gets in.
TEST(FrontDoorTransport, SessionlessIdleConnectionsGiveTheirAddressBack)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-connections-per-address"), QStringLiteral("8"),
                               QStringLiteral("--max-sessionless-per-address"), QStringLiteral("4"),
                               QStringLiteral("--sessionless-idle-timeout-ms"), QStringLiteral("1500")}))
        << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-member")));
    const QString address = QStringLiteral("127.0.0.1");
    auto member = connectFrom(address, backend.platformPort());
    ASSERT_TRUE(member);
    member->write(requestFrame(5, "init", "sid-member"));
    ASSERT_EQ(readResponses(*member, 1).size(), 1u);

    std::vector<std::unique_ptr<QSslSocket>> idle;
    for (int i = 0; i < 7; ++i) {
        auto s = connectFrom(address, i % 2 ? backend.quotePort() : backend.pushPort());
        ASSERT_TRUE(s) << i;
        s->write(requestFrame(5, "init"));
        idle.push_back(std::move(s));
    }
    for (auto& s : idle)
        EXPECT_TRUE(closedByPeer(*s));
    EXPECT_TRUE(backend.log().contains("without a member session"));

    auto good = connectFrom(address, backend.platformPort());
    ASSERT_TRUE(good) << "the address's places are still held";
    good->write(requestFrame(5, "init"));
    EXPECT_EQ(readResponses(*good, 1).size(), 1u);
    EXPECT_TRUE(answersHeartbeat(*good));
    // The member's connection was quiet longer than the idle bound and is still served.
    EXPECT_EQ(member->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(answersHeartbeat(*member));
}

// Half-sent frames of some connections take their address past its budget: the connection that
// holds the most goes, not the one whose whole request came last; the budget of all addresses
// together is kept the same way.
TEST(FrontDoorTransport, HalfSentFramesCostTheConnectionsThatHoldThem)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-request-bytes"), QStringLiteral("262144"),
                               QStringLiteral("--max-buffered-bytes-per-address"), QStringLiteral("1000000"),
                               QStringLiteral("--max-buffered-bytes"), QStringLiteral("1400000")}))
        << backend.reason().toStdString();
    const auto hold = [&](const QString& address, int count) {
        std::vector<std::unique_ptr<QSslSocket>> out;
        for (int i = 0; i < count; ++i) {
            auto s = connectFrom(address, backend.platformPort());
            EXPECT_TRUE(s);
            if (!s)
                break;
            const qint64 before = heldBy(backend, address);
            const QByteArray half = halfFrame(250000, 245000);
            s->write(half);
            EXPECT_TRUE(QTest::qWaitFor([&] { return heldBy(backend, address) == before + half.size(); }, qvtest::deadlineMs(15000)))
                << heldBy(backend, address);
            out.push_back(std::move(s));
        }
        return out;
    };
    const auto closedHolders = [](const std::vector<std::unique_ptr<QSslSocket>>& holders) {
        return std::count_if(holders.begin(), holders.end(), [](const auto& s) { return s->state() != QAbstractSocket::ConnectedState; });
    };
    // A good client's request of 250 KB, its first 240,000 bytes first: past the budget, a holder
    // goes, and then the rest is sent and the request answered.
    const auto goodRequestAnswered = [&](const QString& address, const std::vector<std::unique_ptr<QSslSocket>>& holders) {
        auto s = connectFrom(address, backend.platformPort());
        if (!s)
            return false;
        const QByteArray frame = qv::socketframe::buildFrame(qv::socketframe::kRequest, requestBytes(5, std::string(250000, 'g')), false);
        const qint64 closedBefore = closedHolders(holders);
        s->write(frame.left(240000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return closedHolders(holders) > closedBefore || s->state() != QAbstractSocket::ConnectedState; },
                                    qvtest::deadlineMs(15000)));
        EXPECT_EQ(closedHolders(holders), closedBefore + 1);
        s->write(frame.mid(240000));
        const auto answers = readResponses(*s, 1);
        return answers.size() == 1 && answers[0].requestid().size() == 250000u;
    };

    // One address: four connections hold 980,064 bytes; a good client's request is taken, and
    // one of the holders goes.
    auto holders = hold(QStringLiteral("127.0.0.1"), 4);
    EXPECT_TRUE(goodRequestAnswered(QStringLiteral("127.0.0.1"), holders));
    EXPECT_TRUE(backend.log().contains("it holds the most"));

    // All addresses: the three holders left there and two more on another address hold
    // 1,225,080 bytes; a client of a third address takes them past 1,400,000 and is served.
    for (auto& s : hold(QStringLiteral("127.0.0.2"), 2))
        holders.push_back(std::move(s));
    EXPECT_TRUE(goodRequestAnswered(QStringLiteral("127.0.0.3"), holders));
    EXPECT_TRUE(backend.log().contains("all addresses hold"));
}

// All addresses together hold at most the global cap of connections. At the cap a newcomer takes
// the place of a connection without a member session of the address holding the most (the one
// quiet longest); a member session's own connections never give way, and when they alone hold
// the cap a newcomer is refused. HTTPS keeps its own cap of the same size the same way.
TEST(FrontDoorTransport, AllAddressesTogetherHoldAtMostTheGlobalCap)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-connections-per-address"), QStringLiteral("4"),
                               QStringLiteral("--max-connections"), QStringLiteral("6")}))
        << backend.reason().toStdString();
    std::vector<std::unique_ptr<QSslSocket>> open;
    for (const char* address : {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.2", "127.0.0.3"}) {
        open.push_back(connectFrom(QString::fromLatin1(address), backend.platformPort()));
        ASSERT_TRUE(open.back()) << address;
    }
    open.push_back(connectFrom(QStringLiteral("127.0.0.4"), backend.quotePort(), 5000));
    ASSERT_TRUE(open.back()) << "a newcomer at the cap is refused";
    EXPECT_TRUE(closedByPeer(*open.front())) << "the oldest of the address holding the most gives way";
    for (size_t i = 1; i < open.size(); ++i)
        EXPECT_EQ(open[i]->state(), QAbstractSocket::ConnectedState) << i;
    open.erase(open.begin());

    // The six left speak for two member sessions, three each: none gives way.
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-a")));
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-b"), QStringLiteral("80000002")));
    for (size_t i = 0; i < open.size(); ++i) {
        open[i]->write(requestFrame(5, "init", i < 3 ? "sid-a" : "sid-b"));
        ASSERT_EQ(readResponses(*open[i], 1).size(), 1u) << i;
    }
    EXPECT_FALSE(connectFrom(QStringLiteral("127.0.0.5"), backend.pushPort(), 5000));
    for (auto& s : open)
        EXPECT_TRUE(answersHeartbeat(*s));
    EXPECT_GE(backend.controlGet(QStringLiteral("/socket/budgets")).value(u"evictedConnections").toInt(), 1);

    std::vector<std::unique_ptr<QSslSocket>> web;
    for (int i = 0; i < 6; ++i) {
        web.push_back(connectFrom(QStringLiteral("127.0.0.%1").arg(5 + i / 3), backend.httpsPort()));
        ASSERT_TRUE(web.back()) << i;
    }
    auto newcomer = connectFrom(QStringLiteral("127.0.0.9"), backend.httpsPort(), 5000);
    ASSERT_TRUE(newcomer);
    EXPECT_TRUE(closedByPeer(*web.front()));
    EXPECT_TRUE(qvtest::httpExchange(*newcomer, "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").startsWith("HTTP/1.1 200"));
}

// A client that reconnects without pause leaves its dropped connections waiting for their
// handshake's turn: they are closed unstarted, spending no turn, so a good client on that address
// is not put behind all of them.
TEST(FrontDoorTransport, AReconnectingClientsDroppedConnectionsSpendNoHandshake)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("1"),
                               QStringLiteral("--handshake-timeout"), QStringLiteral("120000")}))
        << backend.reason().toStdString();
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int i = 0; i < 30; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        ASSERT_TRUE(s->bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        s->connectToHost(QStringLiteral("127.0.0.1"), quint16(backend.platformPort()));
        flood.push_back(std::move(s));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(flood.begin(), flood.end(), [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; }); },
        qvtest::deadlineMs(15000)));
    for (auto& s : flood)
        s->abort();
    // A good client gets in past them (at one handshake a second they would take half a minute).
    EXPECT_TRUE(connectFrom(QStringLiteral("127.0.0.1"), backend.platformPort(), 30000));
    EXPECT_TRUE(backend.log().contains("unstarted: their clients went while they waited"));
}

// Behind one address a client reconnects again and again, a wave of connections at a time, while
// another connects once: the one-time client's handshake waits for the handshakes already under
// way, not for the reconnecting client's waiting ones (at five a second those would take two).
TEST(FrontDoorTransport, AReconnectingClientsHandshakesGoAfterAClientThatConnectsOnce)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("5"),
                               QStringLiteral("--handshake-timeout"), QStringLiteral("120000")}))
        << backend.reason().toStdString();
    const QString address = QStringLiteral("127.0.0.1");
    constexpr int kWave = 10;
    std::vector<std::unique_ptr<QSslSocket>> wave;
    int flooderHandshakes = 0;
    int waves = 0;
    const auto connectOne = [&] {
        auto s = std::make_unique<QSslSocket>();
        s->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        EXPECT_TRUE(s->bind(QHostAddress(address), 0));
        s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(backend.platformPort()));
        return s;
    };
    // The reconnecting client: once every connection of its wave is encrypted (or refused), it
    // closes them all and opens the next wave at once.
    const auto flood = [&] {
        const bool done = std::all_of(wave.begin(), wave.end(), [](const auto& s) {
            return s->isEncrypted() || s->state() == QAbstractSocket::UnconnectedState;
        });
        if (!done)
            return false;
        for (auto& s : wave)
            s->disconnectFromHost(); // as a client closes: its TLS close alert, then the end
        wave.clear();
        for (int i = 0; i < kWave; ++i) {
            wave.push_back(connectOne());
            QObject::connect(wave.back().get(), &QSslSocket::encrypted, [&flooderHandshakes] { ++flooderHandshakes; });
        }
        ++waves;
        return true;
    };
    // Two waves ended: the next ones are reconnects.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood() && waves == 3; }, qvtest::deadlineMs(60000)));
    // Just after the third wave came, the other client connects.
    const int before = flooderHandshakes;
    auto good = connectOne();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        (void)flood();
        return good->isEncrypted() || good->state() == QAbstractSocket::UnconnectedState;
    }, qvtest::deadlineMs(60000)));
    ASSERT_TRUE(good->isEncrypted());
    // The burst's two and the one started when it came, at most.
    EXPECT_LE(flooderHandshakes - before, 3) << "handshakes of the reconnecting client went first";
    EXPECT_GE(backend.controlGet(QStringLiteral("/socket/budgets")).value(u"reconnectHandshakes").toInt(), 1);
    EXPECT_TRUE(answersHeartbeat(*good));
}

// A stranger's handshake that takes long (held where it runs, as on a starved processor) holds
// up neither a member's heartbeat on its open connection nor the member's reconnect: handshakes
// run off the event loop, those of a member's address on a thread of their own. Let go, the
// stranger's handshake completes and its connection serves like any other.
TEST(FrontDoorTransport, AStalledHandshakeHoldsNeitherAMembersHeartbeatNorItsReconnectUp)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("0"), QStringLiteral("--tls-handshake-threads"),
                               QStringLiteral("2")}))
        << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-stall")));
    auto member = connectFrom(QStringLiteral("127.0.0.4"), backend.quotePort());
    ASSERT_TRUE(member);
    member->write(requestFrame(5, "init", "sid-stall"));
    ASSERT_EQ(readResponses(*member, 1).size(), 1u);

    backend.control(QStringLiteral("/tls/stall-handshakes"), {{QStringLiteral("stall"), true}});
    QSslSocket stranger;
    stranger.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    stranger.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(backend.quotePort()));
    // The stranger's handshake has begun and is held (the loop that answers this is not).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.controlGet(QStringLiteral("/socket/budgets")).value(u"stalledHandshakes").toInt() == 1; },
        qvtest::deadlineMs(15000)));

    EXPECT_TRUE(answersHeartbeat(*member));
    auto reconnect = connectFrom(QStringLiteral("127.0.0.4"), backend.quotePort());
    ASSERT_TRUE(reconnect) << "a member's reconnect waited for a stranger's handshake";
    reconnect->write(requestFrame(5, "init", "sid-stall"));
    EXPECT_EQ(readResponses(*reconnect, 1).size(), 1u);
    EXPECT_FALSE(stranger.isEncrypted());

    backend.control(QStringLiteral("/tls/stall-handshakes"), {{QStringLiteral("stall"), false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.isEncrypted(); }, qvtest::deadlineMs(15000)));
    stranger.write(requestFrame(5, "init"));
    EXPECT_EQ(readResponses(stranger, 1).size(), 1u);
    EXPECT_TRUE(answersHeartbeat(stranger));
}

// Handshakes that fail on the handshake threads (a client that speaks no TLS, one that goes in
// the middle, one that never finishes) end there: counted, their places given back, each counting
// as its address's connection ended unused, and a good client of the address gets in after them.
TEST(FrontDoorTransport, FailedHandshakesOffTheLoopAreCountedAndGiveTheirPlacesBack)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("0"), QStringLiteral("--tls-handshake-threads"),
                               QStringLiteral("2"), QStringLiteral("--max-connections-per-address"), QStringLiteral("4"),
                               QStringLiteral("--handshake-timeout"), QStringLiteral("2000")}))
        << backend.reason().toStdString();
    std::vector<std::unique_ptr<QTcpSocket>> bad;
    const QByteArray inputs[] = {QByteArray("GET / HTTP/1.1\r\n\r\n"), QByteArray::fromHex("16030100"), QByteArray()};
    for (const QByteArray& input : inputs) {
        auto s = std::make_unique<QTcpSocket>();
        ASSERT_TRUE(s->bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
        s->connectToHost(QStringLiteral("127.0.0.1"), quint16(backend.platformPort()));
        ASSERT_TRUE(s->waitForConnected(qvtest::deadlineMs(15000)));
        if (!input.isEmpty())
            s->write(input);
        if (input.size() == 4)
            s->flush(), s->disconnectFromHost(); // gone mid-handshake
        bad.push_back(std::move(s));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.controlGet(QStringLiteral("/socket/budgets")).value(u"failedHandshakes").toInt() >= 3; },
        qvtest::deadlineMs(30000)));
    // Their places are free again: the address's whole cap is there for good clients.
    std::vector<std::unique_ptr<QSslSocket>> good;
    for (int i = 0; i < 4; ++i) {
        good.push_back(connectFrom(QStringLiteral("127.0.0.3"), backend.platformPort()));
        ASSERT_TRUE(good.back()) << i;
    }
    EXPECT_TRUE(answersHeartbeat(*good.back()));
}
