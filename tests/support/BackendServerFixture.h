#pragma once

// A back end started inside the test process, the common ground of the tests that ask its
// handlers directly or over TLS sockets to its ports. The server answers in this thread's event
// loop, so every wait below turns that loop. Header-only so that only the test folders that link
// the back end include it.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/https/HttpsService.h"
#include "backend/member/MemberServices.h"
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/stock_account.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include <QJsonObject>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

class BackendServerFixture : public ::testing::Test {
protected:
    std::unique_ptr<backend::BackendServer> server;
    // The universe startServer() loads: the checked-in securities unless a test asks for the
    // market of real size.
    backend::UniverseSize universe = backend::UniverseSize::Small;
    // Whether members' seeded watchlists also hold the delisted stock.
    bool seedDelistedWatchlistStock = false;

    // Starts the back end; with a code, also waits until the live market (it starts on the first
    // turn of the event loop) quotes that security. Call through ASSERT_NO_FATAL_FAILURE.
    void startServer(const QString& quotedCode = {})
    {
        // The servers' handshake bound stretches like the test's own waits: on a busy machine a
        // handshake can take longer than the back end's usual 10 s.
        backend::GuardedSslServer::setDefaultHandshakeTimeout(qvtest::deadlineMs(10000));
        server = std::make_unique<backend::BackendServer>();
        server->setUniverse(universe);
        server->setSeedDelistedWatchlistStock(seedDelistedWatchlistStock);
        QString error;
        ASSERT_TRUE(server->start({}, qvtest::backendDataDir(), qvtest::tlsDir(), &error)) << error.toStdString();
        if (!quotedCode.isEmpty())
            ASSERT_TRUE(QTest::qWaitFor([&] { return live() && live()->quote(quotedCode); }, qvtest::deadlineMs(5000)));
    }

    // Starts the back end with the market's clock at a moment of the test's choosing before the
    // market first moves, so that the day at that moment is walked from its start exactly as at
    // any other start-up: the same prices whatever the real time the test runs at. (A clock set
    // later rolls the market on from wherever the real day had brought it.)
    void startServerAt(const QDateTime& when, double speed, const QString& quotedCode = {})
    {
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NE(live(), nullptr);
        live()->setSpeed(speed);
        live()->setTime(when);
        if (!quotedCode.isEmpty())
            ASSERT_TRUE(QTest::qWaitFor([&] { return live()->quote(quotedCode); }, qvtest::deadlineMs(5000)));
    }

    backend::LiveMarket* live() { return server ? backend::tradequotes::liveMarketOf(*server) : nullptr; }

    // The market clock at the moment, standing nearly still and running, so that prices move only
    // by what the test trades.
    void standClockAt(const QDateTime& when)
    {
        live()->setSpeed(0.0001);
        live()->setTime(when);
        live()->start();
    }

    // Over TLS like every client, the test CA trusted; the handshake is awaited, then the
    // connection's init (the server answers nothing else before it) unless told not to.
    static std::unique_ptr<QSslSocket> connectTo(quint16 port, bool init = true)
    {
        auto s = std::make_unique<QSslSocket>();
        s->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s->isEncrypted(); }, qvtest::deadlineMs(5000)));
        if (init && s->isEncrypted()) {
            qv::SocketFrameReader reader;
            EXPECT_EQ(exchange(*s, reader, request(5, "init", "", nullptr)).responsecode(), 0) << "init refused";
        }
        return s;
    }

    // A platform connection whose init asked a language: the answers of requests that name none
    // are written in it.
    std::unique_ptr<QSslSocket> connectInLanguage(const char* lang, qv::SocketFrameReader& reader)
    {
        auto s = connectTo(server->ports().platform, false);
        SocketInitRequest init;
        init.set_lang(lang);
        EXPECT_EQ(exchange(*s, reader, request(SocketInitRequestMsgType, "init", "", &init)).responsecode(), 0) << lang;
        return s;
    }

    // Opens a member session under the id as the member login would, for a member whose trade
    // unlock asks for the device check rather than a one-time code (trade verification type "0").
    void openMemberSession(const QString& sid, const QString& memberId = QStringLiteral("80000001"))
    {
        server->sessions().bind(sid, memberId);
        auto* members = server->findChild<backend::MemberServices*>();
        ASSERT_TRUE(members);
        members->prefsOf(sid).insert(26, QStringLiteral("0"));
    }

    // A request as the terminal frames it, the payload packed when there is one.
    static PBRequest request(int type, const std::string& requestId, const std::string& sid,
                             const google::protobuf::Message* payload)
    {
        PBRequest r;
        r.set_requestmsgtype(static_cast<RequestMsgType>(type));
        r.set_requestid(requestId);
        r.set_requesttime(1700000000000);
        r.set_sid(sid);
        if (payload)
            qv::QVAnyPacking::pack(*payload, r.mutable_payload());
        return r;
    }

    // Sends the request on the socket and waits for the first answer frame (pushes are passed
    // over), inflated and parsed; an empty answer and a test failure when none comes.
    static PBResponse exchange(QTcpSocket& s, qv::SocketFrameReader& reader, const PBRequest& r)
    {
        s.write(qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true));
        std::vector<qv::SocketFrameReader::Frame> frames;
        (void)QTest::qWaitFor(
            [&] {
                reader.append(s.readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                    if (f.header.messageType == 2)
                        frames.push_back(std::move(f));
                });
                return !frames.empty();
            },
            qvtest::deadlineMs(5000));
        PBResponse out;
        if (frames.empty()) {
            ADD_FAILURE() << "no answer to request " << int(r.requestmsgtype());
            return out;
        }
        QByteArray body = frames.front().body;
        if (!frames.front().header.uncompressed && !body.isEmpty())
            body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
        EXPECT_TRUE(out.ParseFromArray(body.constData(), int(body.size())));
        return out;
    }

    // The payload of an answer as T (a test failure, and an empty T, when it carries none).
    template <typename T>
    static T payloadOf(const PBResponse& r)
    {
        const auto m = qv::QVAnyPacking::unpackAs<T>(r.payload());
        EXPECT_TRUE(m.has_value()) << "answer without " << T().GetTypeName();
        return m.value_or(T());
    }

    // A signed endpoint answered as the HTTPS service would (the signature is checked elsewhere).
    QJsonObject post(const QString& path, const QJsonObject& buzz, const QString& sid = QStringLiteral("sid-1"))
    {
        const backend::HttpsService::SignedHandler handler = server->https().signedEndpoint(path);
        EXPECT_TRUE(bool(handler)) << path.toStdString();
        if (!handler)
            return {};
        backend::SignedRequest r;
        r.path = path;
        r.base = {{QStringLiteral("sid"), sid}};
        r.buzz = buzz;
        return backend::HttpsService::envelope(handler(r));
    }

    // The test account's trade login, its password encrypted with the trade key as the login
    // window sends it; false when the key does not load.
    static bool tradeLoginRequest(StockLoginRequest* login)
    {
        if (!qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")))
            return false;
        login->set_account("60000001");
        login->set_password(CommonTools::rsaEncryptWithPubKey(QStringLiteral("246810")).toStdString());
        login->set_exchangetype("K");
        login->set_authtype("0"); // this device (the session's member checks devices, not codes)
        login->set_authparam("device-test");
        return true;
    }
};

} // namespace qvtest
