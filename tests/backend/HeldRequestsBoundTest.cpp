// Requests held on their connection while the market is made are bounded: past a connection's
// count or bytes, or the bytes of all connections, a request is answered busy at once; what was
// held is answered in its order on release, and a connection that goes takes its share with it.
#include "backend/push/LivePushService.h"
#include "backend/socket/SocketService.h"
#include "proto/basic_data.pb.h"
#include "tests/backend/ReplayHoldFixture.h"
#include "tests/support/BackendServerFixture.h"

#include <map>

using namespace backend;

namespace {

class HeldRequestsBound : public qvtest::BackendServerFixture {
protected:
    // The back end started and ready, then holding the basic quote (31) as it does while the day
    // is replayed, under the limits given.
    void startHolding(const SocketService::Limits& limits)
    {
        ASSERT_NO_FATAL_FAILURE(startServer());
        auto* push = server->findChild<LivePushService*>();
        ASSERT_TRUE(push);
        ASSERT_TRUE(QTest::qWaitFor([&] { return push->isReady(); }, qvtest::deadlineMs(30000)));
        server->sockets().setLimits(limits);
        server->sockets().holdRequests([](int, int type) { return type == HqBasicDataQueryBasicRequestMsgType; });
    }
    SocketService& sockets() { return server->sockets(); }

    static void sendQuote(QTcpSocket& s, const std::string& id, const std::string& padding = {})
    {
        HqBasicDataQueryBasicRequest ask;
        ask.set_securitycode("00700.HK");
        PBRequest r = request(HqBasicDataQueryBasicRequestMsgType, id, padding, &ask);
        s.write(qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true));
    }
    // The codes of the answers read until `count` came (in their order), by request id.
    static std::vector<std::pair<std::string, int>> answers(QTcpSocket& s, qv::SocketFrameReader& reader, size_t count)
    {
        std::vector<std::pair<std::string, int>> out;
        (void)QTest::qWaitFor(
            [&] {
                qvtest::takeAnswers(reader, s.readAll(),
                                    [&](PBResponse&& r) { out.emplace_back(r.requestid(), r.responsecode()); });
                return out.size() >= count;
            },
            qvtest::deadlineMs(10000));
        return out;
    }
    // A round trip on the connection: every request sent before it has been read by the server.
    static void ping(QTcpSocket& s, qv::SocketFrameReader& reader, const std::string& id)
    {
        EXPECT_EQ(exchange(s, reader, request(SocketInitRequestMsgType, id, "", nullptr)).requestid(), id);
    }
};

using Answers = std::vector<std::pair<std::string, int>>;

TEST_F(HeldRequestsBound, PastItsCountAConnectionIsAnsweredBusyAtOnceAndTheHeldOnesInOrderOnRelease)
{
    SocketService::Limits limits;
    limits.maxHeldRequestsPerConnection = 3;
    ASSERT_NO_FATAL_FAILURE(startHolding(limits));
    auto s = connectTo(sockets().port(SocketService::Quote));
    auto other = connectTo(sockets().port(SocketService::Quote));
    qv::SocketFrameReader reader, otherReader;
    for (int i = 0; i < 5; ++i)
        sendQuote(*s, "q" + std::to_string(i));
    // The two past the count are refused before the init behind them is answered.
    EXPECT_EQ(answers(*s, reader, 2), (Answers{{"q3", SocketService::kBusy}, {"q4", SocketService::kBusy}}));
    ping(*s, reader, "after");
    EXPECT_EQ(sockets().heldRequests(), 3);
    // Another connection has a share of its own.
    sendQuote(*other, "o0");
    ping(*other, otherReader, "after");
    EXPECT_EQ(sockets().heldRequests(), 4);

    sockets().releaseHeld();
    EXPECT_EQ(answers(*s, reader, 3), (Answers{{"q0", 0}, {"q1", 0}, {"q2", 0}}));
    EXPECT_EQ(answers(*other, otherReader, 1), (Answers{{"o0", 0}}));
    EXPECT_EQ(sockets().heldRequests(), 0);
    EXPECT_EQ(sockets().heldBytes(), 0);
}

// The bytes held count too, a connection's own and those of all of them; a request that does not
// fit is refused and a smaller one behind it that fits is held.
TEST_F(HeldRequestsBound, PastTheBytesOfAConnectionOrOfAllARequestIsAnsweredBusy)
{
    const std::string large(3000, 'x'); // carried as the session id: the request's size
    struct Case {
        const char* name;
        qsizetype perConnection, overAll;
    };
    for (const Case& c : {Case{"a connection's bytes", 4000, 0}, Case{"all connections' bytes", 0, 4000}}) {
        SCOPED_TRACE(c.name);
        SocketService::Limits limits;
        limits.maxHeldBytesPerConnection = c.perConnection;
        limits.maxHeldBytes = c.overAll;
        ASSERT_NO_FATAL_FAILURE(startHolding(limits));
        auto first = connectTo(sockets().port(SocketService::Quote));
        auto second = connectTo(sockets().port(SocketService::Quote));
        qv::SocketFrameReader firstReader, secondReader;
        sendQuote(*first, "big0", large);
        ping(*first, firstReader, "after-big0");
        const qsizetype one = sockets().heldBytes();
        ASSERT_GT(one, 3000);
        // The second large one does not fit the connection's share; a small one behind it does.
        sendQuote(*first, "big1", large);
        sendQuote(*first, "small");
        EXPECT_EQ(answers(*first, firstReader, 1), (Answers{{"big1", SocketService::kBusy}}));
        ping(*first, firstReader, "after-small");
        EXPECT_EQ(sockets().heldRequests(), 2);
        // Another connection's large one: refused only where all connections share the bytes.
        sendQuote(*second, "big2", large);
        const bool shared = c.overAll > 0;
        if (shared)
            EXPECT_EQ(answers(*second, secondReader, 1), (Answers{{"big2", SocketService::kBusy}}));
        ping(*second, secondReader, "after-big2");
        EXPECT_EQ(sockets().heldRequests(), shared ? 2 : 3);

        sockets().releaseHeld();
        EXPECT_EQ(answers(*first, firstReader, 2), (Answers{{"big0", 0}, {"small", 0}}));
        if (!shared)
            EXPECT_EQ(answers(*second, secondReader, 1), (Answers{{"big2", 0}}));
        EXPECT_EQ(sockets().heldBytes(), 0);
        server.reset();
    }
}

// A connection that goes while its requests are held gives their share back: the bytes of all
// connections do not keep what nobody will be answered, so later connections are held again.
TEST_F(HeldRequestsBound, AConnectionThatGoesTakesItsHeldRequestsWithIt)
{
    SocketService::Limits limits;
    limits.maxHeldBytes = 4000;
    ASSERT_NO_FATAL_FAILURE(startHolding(limits));
    {
        auto gone = connectTo(sockets().port(SocketService::Quote));
        qv::SocketFrameReader reader;
        sendQuote(*gone, "big", std::string(3000, 'x'));
        ping(*gone, reader, "after");
        ASSERT_EQ(sockets().heldRequests(), 1);
        gone->abort();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return sockets().heldBytes() == 0; }, qvtest::deadlineMs(10000)));
    auto next = connectTo(sockets().port(SocketService::Quote));
    qv::SocketFrameReader reader;
    sendQuote(*next, "big", std::string(3000, 'x'));
    ping(*next, reader, "after");
    EXPECT_EQ(sockets().heldRequests(), 1);
    sockets().releaseHeld();
    EXPECT_EQ(answers(*next, reader, 1), (Answers{{"big", 0}}));
}

} // namespace
