// Clients without a member session share a bounded part of the back end's event loop, each
// address in turn: a stranger's burst of requests is served a turn at a time, so that another
// address's request and a member's are answered while it is still under way, and all of it is
// answered in the end; so are a stranger's HTTPS requests. Raw TLS clients bound to source
// addresses of their own (127.0.0.x stands for a separate client) against a back end in its own
// process.
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/HttpsForms.h"
#include "tests/support/RawSocketFrames.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSslSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

QByteArray shareFrame(int type, const std::string& id, const std::string& sid = {})
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    r.set_sid(sid);
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

// Counts a connection's responses as they come.
struct ShareCounter {
    qv::SocketFrameReader reader;
    int responses = 0;
    // Reads what has come, without waiting, and returns the count.
    int read(QSslSocket& s)
    {
        QCoreApplication::processEvents();
        while (s.waitForReadyRead(0)) {
        }
        reader.append(s.readAll(), [this](qv::SocketFrameReader::Frame&& f) { responses += f.header.messageType == qv::socketframe::kResponse; });
        return responses;
    }
    bool waitFor(QSslSocket& s, int count)
    {
        return QTest::qWaitFor([&] { return read(s) >= count || s.state() != QAbstractSocket::ConnectedState; },
                               qvtest::deadlineMs(30000))
            && responses >= count;
    }
};

} // namespace

TEST(FrontDoorShare, AStrangersBurstTakesTurnsAndHoldsNeitherAnotherAddressNorAMemberUp)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--stranger-loop-share"), QStringLiteral("100"),
                               QStringLiteral("--handshakes-per-second"), QStringLiteral("0")}))
        << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-share")));
    const struct {
        const char* address;
        std::string sid;
    } clients[] = {{"127.0.0.2", {}}, {"127.0.0.3", {}}, {"127.0.0.4", "sid-share"}};
    std::unique_ptr<QSslSocket> sockets[3];
    ShareCounter counts[3];
    for (int i = 0; i < 3; ++i) {
        sockets[i] = qvtest::connectFrom(QString::fromLatin1(clients[i].address), backend.quotePort());
        ASSERT_TRUE(sockets[i]) << clients[i].address;
        sockets[i]->write(shareFrame(5, "init", clients[i].sid));
        ASSERT_TRUE(counts[i].waitFor(*sockets[i], 1)) << clients[i].address;
    }
    QSslSocket& stranger = *sockets[0];
    QSslSocket& other = *sockets[1];
    QSslSocket& member = *sockets[2];
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/requests/clear")).value(u"ok").toBool());

    // With the back end held, 600 requests of the stranger in one write, then one request of the
    // other address and one of the member: once it goes on, all of them wait in its buffers
    // together, however fast either side reacts, and the loop looks at the burst's connection
    // (the oldest) first.
    constexpr int kBurst = 600;
    QByteArray burst;
    for (int i = 0; i < kBurst; ++i)
        burst += shareFrame(4, "burst_" + std::to_string(i));
    ASSERT_TRUE(backend.pause());
    stranger.write(burst);
    other.write(shareFrame(4, "other"));
    member.write(shareFrame(4, "member", "sid-share"));
    for (QSslSocket* s : {&stranger, &other, &member})
        ASSERT_TRUE(qvtest::delivered(*s));
    backend.resume();
    ASSERT_TRUE(counts[1].waitFor(other, 2));
    ASSERT_TRUE(counts[2].waitFor(member, 2));
    // Nothing of the burst is lost.
    EXPECT_TRUE(counts[0].waitFor(stranger, 1 + kBurst)) << counts[0].responses;

    // The order the back end took them in (each is answered as it is taken): the member's first
    // (a member's request waiting to be read goes before a stranger's work), then the burst, a
    // turn of it before the other address's request, not all of it (which one piece of the
    // loop's work would have answered before looking at the other).
    const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
    ASSERT_EQ(log.size(), kBurst + 2);
    std::map<QString, int> burstBefore;
    int burstSoFar = 0;
    for (const QJsonValue& entry : log) {
        const QString id = entry[u"requestId"].toString();
        if (id.startsWith(u"burst_"))
            ++burstSoFar;
        else
            burstBefore[id] = burstSoFar;
    }
    ASSERT_EQ(burstBefore.size(), 2u);
    EXPECT_EQ(burstBefore[QStringLiteral("member")], 0);
    // (Taken after none of the burst, the other address's request would show nothing of its turns.)
    ASSERT_GT(burstBefore[QStringLiteral("other")], 0) << "the loop looked at the other address before the burst";
    EXPECT_LT(burstBefore[QStringLiteral("other")], kBurst / 4);
    EXPECT_TRUE(qvtest::answersHeartbeat(member));
}


// A stranger's forms pipelined on keep-alive HTTPS connections wait for the strangers' share
// (and the loop's idle time), while a member's requests beside them are answered at once: the
// member's first request is answered while the burst is still under way (its answers are
// written, a turn at a time, after the member's), and the burst is answered whole, in order, in
// the end.
TEST(FrontDoorShare, AStrangersPipelinedFormsWaitForTheShareAndHoldAMembersRequestsNotUp)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--stranger-loop-share"), QStringLiteral("50"),
                               QStringLiteral("--handshakes-per-second"), QStringLiteral("0")}))
        << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-share-https")));
    qvtest::HttpsFormSigner signer(backend);
    ASSERT_TRUE(signer.ready());

    constexpr int kConnections = 6;
    constexpr int kPerConnection = 100;
    std::vector<std::unique_ptr<QSslSocket>> strangers;
    for (int i = 0; i < kConnections; ++i) {
        strangers.push_back(qvtest::connectFrom(QStringLiteral("127.0.0.2"), backend.httpsPort()));
        ASSERT_TRUE(strangers.back()) << i;
    }
    auto member = qvtest::connectFrom(QStringLiteral("127.0.0.4"), backend.httpsPort());
    ASSERT_TRUE(member);

    std::vector<QByteArray> pending(kConnections);
    std::vector<std::vector<qvtest::HttpAnswer>> answers(kConnections);
    const auto readStrangers = [&] {
        QCoreApplication::processEvents();
        int all = 0;
        for (int i = 0; i < kConnections; ++i) {
            pending[size_t(i)] += strangers[size_t(i)]->readAll();
            for (qvtest::HttpAnswer& a : qvtest::takeHttpAnswers(pending[size_t(i)]))
                answers[size_t(i)].push_back(std::move(a));
            all += int(answers[size_t(i)].size());
        }
        return all;
    };
    for (int i = 0; i < kConnections; ++i) {
        QByteArray burst;
        for (int k = 0; k < kPerConnection; ++k)
            burst += signer.post(k % 2 ? "/dict/country/getTelCodeListV2" : "/app/config/systemCurrentTime");
        strangers[size_t(i)]->write(burst);
    }
    // Once the first is answered, the back end is at the burst.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readStrangers() > 0; }, qvtest::deadlineMs(30000)));

    // The member's requests, each sent when the one before is answered.
    constexpr int kMemberRequests = 10;
    int answeredAtFirst = -1;
    QByteArray got;
    for (int k = 0; k < kMemberRequests; ++k) {
        member->write(signer.post("/app/config/systemCurrentTime", {}, QStringLiteral("sid-share-https")));
        std::vector<qvtest::HttpAnswer> one;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                got += member->readAll();
                one = qvtest::takeHttpAnswers(got);
                return !one.empty();
            },
            qvtest::deadlineMs(30000)))
            << k;
        ASSERT_EQ(one.front().status, 200) << one.front().body.toStdString();
        ASSERT_TRUE(one.front().body.contains("\"systemCurrentTime\""));
        if (k == 0)
            answeredAtFirst = readStrangers();
    }
    EXPECT_LT(answeredAtFirst, kConnections * kPerConnection);

    // Nothing of the burst is lost, and each connection's answers keep its order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readStrangers() >= kConnections * kPerConnection; }, qvtest::deadlineMs(60000)))
        << readStrangers();
    for (int i = 0; i < kConnections; ++i) {
        ASSERT_EQ(answers[size_t(i)].size(), size_t(kPerConnection)) << i;
        for (int k = 0; k < kPerConnection; ++k) {
            const QByteArray& body = answers[size_t(i)][size_t(k)].body;
            ASSERT_TRUE(body.contains(k % 2 ? "\"allCountry\"" : "\"systemCurrentTime\"")) << i << ' ' << k;
        }
    }
}

// The share bounds the strangers only while someone else needs the loop: a lone client without a
// session (a terminal before its login) on an otherwise idle back end is served in the loop's idle
// time, however small the share. 3,000 requests at 16 a turn, with a share of 1 ms a second, would
// otherwise take about a minute.
TEST(FrontDoorShare, ALoneStrangerIsServedInTheLoopsIdleTimeBeyondTheShare)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--stranger-loop-share"), QStringLiteral("1"),
                               QStringLiteral("--handshakes-per-second"), QStringLiteral("0")}))
        << backend.reason().toStdString();
    auto stranger = qvtest::connectFrom(QStringLiteral("127.0.0.2"), backend.quotePort());
    ASSERT_TRUE(stranger);
    ShareCounter count;
    stranger->write(shareFrame(5, "init"));
    ASSERT_TRUE(count.waitFor(*stranger, 1));
    constexpr int kBurst = 3000;
    QByteArray burst;
    for (int i = 0; i < kBurst; ++i)
        burst += shareFrame(4, "lone_" + std::to_string(i));
    stranger->write(burst);
    EXPECT_TRUE(count.waitFor(*stranger, 1 + kBurst)) << count.responses;
    EXPECT_TRUE(qvtest::answersHeartbeat(*stranger));
}
