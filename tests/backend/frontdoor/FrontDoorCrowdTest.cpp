// A crowd at the front door shuts no member out: at the cap of all addresses, connections without
// a member session (and those of the addresses and sessions holding the most) give way to a
// newcomer, one session holds a bounded number of connections, and an address's HTTPS budget
// fits an office of terminals that a client keeping cheap connections open cannot hold. Raw TLS
// clients bound to source addresses of their own (127.0.0.x stands for a separate client) against
// a back end in its own process.
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/env/CryptoPrimitives.h"
#include "core/env/QVChannelSettings.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/HttpsForms.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RawSocketFrames.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSslSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qvtest::answersHeartbeat;
using qvtest::closedByPeer;
using qvtest::connectFrom;
using qvtest::httpExchange;
using qvtest::readResponses;

QByteArray crowdFrame(int type, const std::string& id, const std::string& sid = {})
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    r.set_requesttime(1700000000000);
    r.set_sid(sid);
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

// Signs forms as the terminal does, with the channel key the back end announced; the logins'
// passwords go encrypted with the back end's public key.
class CrowdSigner {
public:
    explicit CrowdSigner(const qvtest::BackendProcess& backend) : m_forms(backend)
    {
        EXPECT_TRUE(m_forms.ready());
        EXPECT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
    }
    ~CrowdSigner() { qv::CipherSettings::resetForTesting(); }

    QByteArray post(const QString& path, const QJsonObject& form, const QString& sid = {})
    {
        return m_forms.post(path.toUtf8(), form, sid);
    }
    QByteArray login(const char* mobile = "13800000001", const char* password = "Demo1234")
    {
        return post(QStringLiteral("/passport/login"),
                    {{QStringLiteral("account"), QString::fromLatin1(mobile)},
                     {QStringLiteral("password"), CommonTools::rsaEncryptWithPubKey(QString::fromLatin1(password))},
                     {QStringLiteral("countryCode"), QStringLiteral("CHN")},
                     {QStringLiteral("deviceNo"), QStringLiteral("device-test")},
                     {QStringLiteral("apiVersion"), QStringLiteral("2")}});
    }

private:
    qvtest::HttpsFormSigner m_forms;
};

// The "ro" respCode of an HTTP answer ("" when none came).
QString respCodeOf(const QByteArray& answer)
{
    const qsizetype head = answer.indexOf("\r\n\r\n");
    if (head < 0)
        return {};
    return QJsonDocument::fromJson(answer.mid(head + 4)).object().value(u"ro").toObject().value(u"respCode").toString();
}

int evicted(const qvtest::BackendProcess& backend)
{
    return backend.controlGet(QStringLiteral("/socket/budgets")).value(u"evictedConnections").toInt();
}

} // namespace

// Three addresses hold the cap of all addresses with connections initialised without a session
// (a heartbeat now and then): the member's three connections and a sessionless quote client of
// another address still get in, and stay while the crowd keeps coming back for its places.
TEST(FrontDoorCrowd, AtTheGlobalCapTheCrowdGivesWayToAMembersConnections)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-connections"), QStringLiteral("12"),
                               QStringLiteral("--handshakes-per-second"), QStringLiteral("0")}))
        << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-member")));
    const int ports[] = {backend.platformPort(), backend.quotePort(), backend.pushPort()};
    std::vector<std::unique_ptr<QSslSocket>> crowd;
    const auto join = [&](const QString& address, int i) {
        auto s = connectFrom(address, ports[i % 3]);
        if (!s)
            return false;
        s->write(crowdFrame(5, "init"));
        const bool served = readResponses(*s, 1).size() == 1u;
        crowd.push_back(std::move(s));
        return served;
    };
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(join(QStringLiteral("127.0.0.%1").arg(2 + i % 3), i)) << i;

    std::vector<std::unique_ptr<QSslSocket>> member;
    for (int port : ports) {
        member.push_back(connectFrom(QStringLiteral("127.0.0.1"), port, 5000));
        ASSERT_TRUE(member.back()) << "the member's connection is refused at the cap";
        member.back()->write(crowdFrame(5, "init", "sid-member"));
        ASSERT_EQ(readResponses(*member.back(), 1).size(), 1u);
    }
    auto quote = connectFrom(QStringLiteral("127.0.0.5"), backend.quotePort(), 5000);
    ASSERT_TRUE(quote) << "a sessionless client of its own address is refused at the cap";
    quote->write(crowdFrame(5, "init"));
    ASSERT_EQ(readResponses(*quote, 1).size(), 1u);

    // The crowd comes back, from one address and then another, for more places than it had.
    for (int i = 0; i < 16; ++i)
        (void)join(QStringLiteral("127.0.0.%1").arg(2 + i / 8), i);
    for (auto& s : member)
        EXPECT_TRUE(answersHeartbeat(*s));
    EXPECT_TRUE(answersHeartbeat(*quote));
    EXPECT_GE(evicted(backend), 4 + 16);
    EXPECT_TRUE(backend.log().contains("to make room for a newer one"));
}

// One member session named by more connections than its bound keeps the newest: the oldest
// close as the new ones come, whichever address they come from.
TEST(FrontDoorCrowd, OneSessionHoldsABoundedNumberOfConnections)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-connections-per-session"), QStringLiteral("4"),
                               QStringLiteral("--handshakes-per-second"), QStringLiteral("0")}))
        << backend.reason().toStdString();
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-member")));
    std::vector<std::unique_ptr<QSslSocket>> open;
    for (int i = 0; i < 7; ++i) {
        open.push_back(connectFrom(QStringLiteral("127.0.0.%1").arg(2 + i), backend.platformPort()));
        ASSERT_TRUE(open.back()) << i;
        open.back()->write(crowdFrame(5, "init", "sid-member"));
        ASSERT_EQ(readResponses(*open.back(), 1).size(), 1u) << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(closedByPeer(*open[i])) << i;
    for (int i = 3; i < 7; ++i)
        EXPECT_TRUE(answersHeartbeat(*open[i])) << i;
}

// Idle TLS connections of three addresses hold the HTTPS cap of all addresses: a member's login
// from another address is answered, and a member's own connections (those of its session) stay.
TEST(FrontDoorCrowd, IdleHttpsConnectionsGiveWayToALogin)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--max-connections"), QStringLiteral("12"),
                               QStringLiteral("--handshakes-per-second"), QStringLiteral("0")}))
        << backend.reason().toStdString();
    CrowdSigner signer(backend);
    std::vector<std::unique_ptr<QSslSocket>> idle;
    for (int i = 0; i < 12; ++i) {
        idle.push_back(connectFrom(QStringLiteral("127.0.0.%1").arg(2 + i % 3), backend.httpsPort()));
        ASSERT_TRUE(idle.back()) << i;
    }
    auto home = connectFrom(QStringLiteral("127.0.0.1"), backend.httpsPort(), 5000);
    ASSERT_TRUE(home) << "the login's connection is refused at the cap";
    const QByteArray answer = httpExchange(*home, signer.login());
    ASSERT_EQ(respCodeOf(answer), QStringLiteral("0000")) << answer.left(200).toStdString();
    const qsizetype head = answer.indexOf("\r\n\r\n");
    const QString sid = QJsonDocument::fromJson(answer.mid(head + 4)).object().value(u"sid").toString();
    // The member's connection speaks for its session now: a crowd coming back does not close it.
    std::vector<std::unique_ptr<QSslSocket>> again;
    for (int i = 0; i < 12; ++i)
        again.push_back(connectFrom(QStringLiteral("127.0.0.%1").arg(2 + i % 3), backend.httpsPort()));
    EXPECT_EQ(respCodeOf(httpExchange(*home, signer.post(QStringLiteral("/qvst-stock/checkLogin"), {}, sid))),
              QStringLiteral("0000"));
}

// Ten terminals behind one address keep six HTTPS connections each; a client on that address
// opens as many more as it can, one cheap request on each: the terminals keep theirs, and another
// login from the address is answered.
TEST(FrontDoorCrowd, AnOfficeOfTerminalsFitsItsAddressBesideCheapKeepAlives)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("0")})) << backend.reason().toStdString();
    CrowdSigner signer(backend);
    const QString office = QStringLiteral("127.0.0.1");
    std::vector<std::unique_ptr<QSslSocket>> terminals;
    for (int t = 0; t < 10; ++t) {
        const QString sid = QStringLiteral("sid-terminal-%1").arg(t);
        ASSERT_TRUE(backend.openMemberSession(sid, QStringLiteral("8000000%1").arg(1 + t % 7)));
        for (int c = 0; c < 6; ++c) {
            terminals.push_back(connectFrom(office, backend.httpsPort()));
            ASSERT_TRUE(terminals.back()) << t << " " << c;
            ASSERT_EQ(respCodeOf(httpExchange(*terminals.back(), signer.post(QStringLiteral("/qvst-stock/checkLogin"), {}, sid))),
                      QStringLiteral("0000"));
        }
    }
    std::vector<std::unique_ptr<QSslSocket>> cheap;
    for (int i = 0; i < 80; ++i) {
        auto s = connectFrom(office, backend.httpsPort(), 5000);
        if (s && httpExchange(*s, "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").startsWith("HTTP/1.1 200"))
            cheap.push_back(std::move(s));
    }
    EXPECT_GE(cheap.size(), 40u);
    auto login = connectFrom(office, backend.httpsPort(), 5000);
    ASSERT_TRUE(login) << "the address's budget is held";
    EXPECT_EQ(respCodeOf(httpExchange(*login, signer.login())), QStringLiteral("0000"));
    for (size_t i = 0; i < terminals.size(); ++i)
        EXPECT_EQ(terminals[i]->state(), QAbstractSocket::ConnectedState) << "terminal connection " << i;
}

// A stranger holds the socket ports' share of an office's address that connections without a
// session may hold: the office's terminals still fit, three connections each up to the address's
// cap, the stranger's giving way to them, and a terminal that reconnects gets its places back.
TEST(FrontDoorCrowd, AnOfficeOfTerminalsFitsItsSocketPlacesBesideAStrangersSessionlessOnes)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--handshakes-per-second"), QStringLiteral("0")})) << backend.reason().toStdString();
    const QString office = QStringLiteral("127.0.0.1");
    const int ports[] = {backend.platformPort(), backend.quotePort(), backend.pushPort()};
    std::vector<std::unique_ptr<QSslSocket>> stranger;
    for (int i = 0; i < 32; ++i) {
        auto s = connectFrom(office, ports[i % 3]);
        ASSERT_TRUE(s) << i;
        s->write(crowdFrame(5, "init"));
        ASSERT_EQ(readResponses(*s, 1).size(), 1u) << i;
        stranger.push_back(std::move(s));
    }
    // Twenty-one terminals: 63 of the address's 64.
    constexpr int terminals = 21;
    std::vector<std::vector<std::unique_ptr<QSslSocket>>> office3(terminals);
    const auto connectTerminal = [&](int t) {
        const QString sid = QStringLiteral("sid-office-%1").arg(t);
        office3[t].clear();
        for (int port : ports) {
            auto s = connectFrom(office, port, 5000);
            if (!s)
                return false;
            s->write(crowdFrame(5, "init", sid.toStdString()));
            if (readResponses(*s, 1).size() != 1u)
                return false;
            office3[t].push_back(std::move(s));
        }
        return true;
    };
    for (int t = 0; t < terminals; ++t) {
        ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-office-%1").arg(t), QStringLiteral("8000000%1").arg(1 + t % 7)));
        ASSERT_TRUE(connectTerminal(t)) << "terminal " << t << " refused";
    }
    // One terminal's connections drop and it reconnects, the stranger still trying for places.
    office3[4].clear();
    for (int i = 0; i < 8; ++i)
        if (auto s = connectFrom(office, ports[i % 3], 5000))
            stranger.push_back(std::move(s));
    ASSERT_TRUE(connectTerminal(4)) << "the member's reconnect is refused";
    for (int t = 0; t < terminals; ++t)
        for (auto& s : office3[t])
            EXPECT_TRUE(answersHeartbeat(*s)) << "terminal " << t;
}
