// What the back end refuses a client that is not who it says: trade requests without a session of
// the account's member, an unlock without the member's second factor, guessed passwords (the lock
// after wrong ones and a connection's pace), a repeated order request, a replayed login form or
// unlock cipher, requests before init and member stores without a session. Raw TLS clients.
#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/login/PasswordHashes.h"
#include "core/socket/SocketFrameCodec.h"
#include "backend/trade/TradeService.h"
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/env/CryptoPrimitives.h"
#include "core/env/QVChannelSettings.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/push.pb.h"
#include "proto/stock_account.pb.h"
#include "proto/stock_order.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

using namespace backend;

namespace {

// The answers' codes: no member session, a wrong password, locked after wrong passwords, no
// trade login on the connection, before init, a member store without a session.
constexpr int kNoSession = 10007;
constexpr int kRefused = 20001;
constexpr int kLocked = 20105;
constexpr int kTradeLocked = 20003;
constexpr int kNotInited = 10014;
constexpr int kNoStore = 10401;
constexpr int kTimedOut = 10007; // a session id no login issued
constexpr int kMaxFailures = 5; // wrong passwords in a row that lock

class SessionGuards : public qvtest::BackendServerFixture {
protected:
    // One raw platform connection.
    struct Client {
        std::unique_ptr<QSslSocket> socket;
        qv::SocketFrameReader reader;
    };
    int nextId = 1;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        // A Wednesday morning in Hong Kong, the clock standing nearly still: orders are taken.
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone("Asia/Hong_Kong")));
        ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
    }

    void TearDown() override
    {
        hashRelease = true;
        QThreadPool::globalInstance()->waitForDone();
        PasswordHashes::instance().waitForDone();
        AccountStore::setHashHookForTesting({});
        server.reset();
        qv::CipherSettings::resetForTesting();
    }

    // Holds every password hash until released (or, should the hash run on the event loop, until
    // the hold gives up and says so).
    std::atomic<bool> hashRelease = false;
    std::atomic<int> hashesHeld = 0;
    std::atomic<bool> hashHoldGaveUp = false;
    void holdHashes()
    {
        AccountStore::setHashHookForTesting([this, limit = qvtest::deadlineMs(4000)] {
            ++hashesHeld;
            QElapsedTimer held;
            held.start();
            while (!hashRelease) {
                if (held.elapsed() > limit) {
                    hashHoldGaveUp = true;
                    return;
                }
                QThread::msleep(1);
            }
        });
    }

    // Sends a request without waiting for its answer.
    void send(Client& c, int type, const google::protobuf::Message* payload, const std::string& sid, const std::string& id)
    {
        const PBRequest r = request(type, id, sid, payload);
        c.socket->write(qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true));
    }
    // The next answer frame of a connection.
    static PBResponse nextAnswer(Client& c)
    {
        std::vector<QByteArray> bodies;
        (void)QTest::qWaitFor(
            [&] {
                c.reader.append(c.socket->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                    if (f.header.messageType == 2)
                        bodies.push_back(f.header.uncompressed ? f.body : qv::socketframe::zlibInflate(f.body).value_or(QByteArray()));
                });
                return !bodies.empty();
            },
            qvtest::deadlineMs(5000));
        PBResponse out;
        if (bodies.empty())
            ADD_FAILURE() << "no answer";
        else
            EXPECT_TRUE(out.ParseFromArray(bodies.front().constData(), int(bodies.front().size())));
        return out;
    }
    static bool answersHeartbeat(Client& c)
    {
        c.socket->write(QByteArray::fromHex("42000000"));
        return QTest::qWaitFor([&] { return c.socket->bytesAvailable() >= 4; }, qvtest::deadlineMs(5000))
            && c.socket->read(4) == QByteArray::fromHex("42000000");
    }

    Client connect(bool init = true) { return Client{connectTo(server->ports().platform, init), {}}; }

    PBResponse ask(Client& c, int type, const google::protobuf::Message* payload, const std::string& sid,
                   const std::string& id = {})
    {
        return exchange(*c.socket, c.reader, request(type, id.empty() ? "g_" + std::to_string(nextId++) : id, sid, payload));
    }

    static std::string cipher(const char* password = "246810")
    {
        return CommonTools::rsaEncryptWithPubKey(QString::fromLatin1(password)).toStdString();
    }

    static StockLoginRequest unlockRequest(const std::string& cipherText, const char* authType = "0",
                                           const char* authParam = "device-test", const char* account = "60000001")
    {
        StockLoginRequest login;
        login.set_account(account);
        login.set_password(cipherText);
        login.set_exchangetype("K");
        login.set_authtype(authType);
        login.set_authparam(authParam);
        return login;
    }

    PBResponse unlock(Client& c, const std::string& sid, const std::string& cipherText, const char* authType = "0",
                      const char* authParam = "device-test", const char* account = "60000001")
    {
        const StockLoginRequest login = unlockRequest(cipherText, authType, authParam, account);
        return ask(c, 13, &login, sid);
    }

    static std::string stockCode(const PBResponse& r)
    {
        const auto p = qv::QVAnyPacking::unpackAs<StockLoginResponse>(r.payload());
        return p ? p->stocklogincode() : std::string("<none>");
    }

    static StockEntrustRequest order()
    {
        StockEntrustRequest o;
        o.set_stockcode("00700.HK");
        o.set_entrustprice("250");
        o.set_entrustamount("100");
        o.set_entrustbs("1");
        o.set_entrusttype("2");
        o.set_exchangetype("K");
        return o;
    }

    int orderCount() const { return int(server->orders().orders().size()); }

    // A command to the control endpoint, its answer.
    QJsonObject control(const QString& path, const QJsonObject& body = {})
    {
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server->ports().control).arg(path)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = nam.post(req, QJsonDocument(body).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(5000)));
        const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return out;
    }

    QJsonObject memberLogin(const std::string& cipherText, const QString& sid = {})
    {
        return post(QStringLiteral("/passport/login"),
                    {{QStringLiteral("account"), QStringLiteral("13800000001")},
                     {QStringLiteral("password"), QString::fromStdString(cipherText)},
                     {QStringLiteral("countryCode"), QStringLiteral("CHN")},
                     {QStringLiteral("deviceNo"), QStringLiteral("device-test")},
                     {QStringLiteral("apiVersion"), QStringLiteral("2")}},
                    sid);
    }
    // The member login's form, as the terminal sends it.
    static QJsonObject loginForm(const std::string& cipherText)
    {
        return {{QStringLiteral("account"), QStringLiteral("13800000001")},
                {QStringLiteral("password"), QString::fromStdString(cipherText)},
                {QStringLiteral("countryCode"), QStringLiteral("CHN")},
                {QStringLiteral("deviceNo"), QStringLiteral("device-test")},
                {QStringLiteral("apiVersion"), QStringLiteral("2")}};
    }
    // The member login as from a client address.
    QJsonObject memberLoginFrom(const QString& peer, const std::string& cipherText)
    {
        SignedRequest r;
        r.path = QStringLiteral("/passport/login");
        r.buzz = loginForm(cipherText);
        r.peer = peer;
        return HttpsService::envelope(server->https().signedEndpoint(r.path)(r));
    }
    // The member login's signed form, as the terminal posts it.
    QByteArray signedLoginBody(const std::string& cipherText) { return signedBody(loginForm(cipherText)); }
    // A signed form as the terminal posts it, under a session id.
    QByteArray signedBody(const QJsonObject& form, const QString& sid = {})
    {
        QVChannelSettings channel;
        EXPECT_TRUE(channel.loadFile(server->announcement().value(u"channel").toString()));
        const QString base = QStringLiteral(R"({"sid":"%1","version":"1","clientType":"8","agentID":"a","imei":"i","appType":"4","lang":"zh_CN"})").arg(sid);
        const QString buzz = QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact));
        const QByteArray text = QStringLiteral("base=%1&buzz=%2&format=json").arg(base, buzz).toUtf8();
        const QString sign = QString::fromLatin1(qv::CryptoPrimitives::hmacSha1(channel.directChannelKey.toUtf8(), text).toBase64());
        return "base=" + QUrl::toPercentEncoding(base) + "&buzz=" + QUrl::toPercentEncoding(buzz)
             + "&format=json&sign=" + QUrl::toPercentEncoding(sign);
    }
    QNetworkRequest httpsRequest(const QString& path) const
    {
        QNetworkRequest req(QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(server->ports().https).arg(path)));
        req.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        return req;
    }
    // The member login over HTTPS from this machine, signed with the channel key.
    QJsonObject memberLoginOverHttps(const std::string& cipherText)
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.post(httpsRequest(QStringLiteral("/passport/login")), signedLoginBody(cipherText));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(5000)));
        const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return out;
    }
    // A signed call over HTTPS from this machine, its answer.
    QJsonObject postOverHttps(const QString& path, const QJsonObject& form, const QString& sid)
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.post(httpsRequest(path), signedBody(form, sid));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(5000)));
        const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return out;
    }
    static QString respMsg(const QJsonObject& envelope) { return envelope.value(u"ro").toObject().value(u"respMsg").toString(); }
    static QString respCode(const QJsonObject& envelope) { return envelope.value(u"ro").toObject().value(u"respCode").toString(); }
};

TEST_F(SessionGuards, TradeRequestsComeOnlyFromASessionOfTheAccountsMember)
{
    server->sessions().bind(QStringLiteral("sid-other"), QStringLiteral("80000006"));
    const struct {
        const char* what;
        const char* sid;
        int code;
    } refused[] = {
        {"no session", "", kNoSession},
        {"a session id no login issued", "sid-made-up", kNoSession},
        {"the session of another member", "sid-other", kRefused},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        Client client = connect();
        EXPECT_EQ(unlock(client, c.sid, cipher()).responsecode(), c.code);
        StockPwdCheckRequest check;
        check.set_account("60000001");
        check.set_password(cipher());
        check.set_exchangetype("K");
        EXPECT_EQ(ask(client, 101, &check, c.sid).responsecode(), c.code);
        const StockEntrustRequest o = order();
        EXPECT_EQ(ask(client, 17, &o, c.sid).responsecode(), kTradeLocked);
        EXPECT_EQ(orderCount(), 0);
    }
    // Nor does a futures password reset pass for done without a member session.
    SpTradeResetPwdRequest reset;
    reset.set_newpwd(cipher("135790"));
    for (const char* sid : {"", "sid-made-up"}) {
        Client client = connect();
        EXPECT_EQ(ask(client, 177, &reset, sid).responsecode(), kNoSession) << sid;
    }

    // The member's own session unlocks and trades; once the session ends, its connection does not.
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    Client own = connect();
    const PBResponse opened = unlock(own, "sid-1", cipher());
    ASSERT_EQ(opened.responsecode(), 0);
    EXPECT_EQ(stockCode(opened), "0");
    const StockEntrustRequest o = order();
    EXPECT_EQ(ask(own, 17, &o, "sid-1").responsecode(), 0);
    EXPECT_EQ(orderCount(), 1);
    server->sessions().end(QStringLiteral("sid-1"));
    EXPECT_EQ(ask(own, 17, &o, "sid-1").responsecode(), kTradeLocked);
    EXPECT_EQ(orderCount(), 1);
}

TEST_F(SessionGuards, TheUnlockDemandsTheSecondFactorTheMembersRulesName)
{
    // Member 80000001 never chose a factor: a one-time code on every unlock.
    server->sessions().bind(QStringLiteral("sid-1"), QStringLiteral("80000001"));
    Client client = connect();
    const StockEntrustRequest o = order();
    const struct {
        const char* what;
        const char* authType;
        const char* authParam;
    } withoutCode[] = {
        {"the device step asked for instead", "0", "device-test"},
        {"no step named", "", ""},
        {"a code token nobody issued", "1", "token-made-up"},
    };
    for (const auto& c : withoutCode) {
        SCOPED_TRACE(c.what);
        const PBResponse r = unlock(client, "sid-1", cipher(), c.authType, c.authParam);
        ASSERT_EQ(r.responsecode(), 0);
        EXPECT_EQ(stockCode(r), "30018");
        EXPECT_NE(qv::QVAnyPacking::unpackAs<StockLoginResponse>(r.payload())->futureslogincode(), "0");
        EXPECT_EQ(ask(client, 17, &o, "sid-1").responsecode(), kTradeLocked);
    }
    // The token of a code the member's phone received (as "/passport/sms/auth-code/use" issues it).
    server->sessions().issueToken(QStringLiteral("token-1"), QStringLiteral("80000001"));
    EXPECT_EQ(stockCode(unlock(client, "sid-1", cipher(), "1", "token-1")), "0");
    EXPECT_EQ(ask(client, 17, &o, "sid-1").responsecode(), 0);

    // 80000004 chose the device step and its account checks devices: an unknown one is verified first.
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-4"), QStringLiteral("80000004")));
    Client other = connect();
    EXPECT_EQ(stockCode(unlock(other, "sid-4", cipher("112233"), "0", "device-new", "60000004")), "30017");
}

TEST_F(SessionGuards, WrongTradePasswordsLockTheUnlockUntilTheLockIsLifted)
{
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    // Guesses from fresh connections: the fifth wrong one locks the member's trade unlock.
    for (int i = 1; i <= kMaxFailures; ++i) {
        Client c = connect();
        const PBResponse r = unlock(c, "sid-1", cipher("000000"));
        EXPECT_EQ(r.responsecode(), i < kMaxFailures ? kRefused : kLocked)
            << "attempt " << i;
    }
    Client right = connect();
    const PBResponse locked = unlock(right, "sid-1", cipher());
    EXPECT_EQ(locked.responsecode(), kLocked);
    EXPECT_EQ(locked.responsemsg(), "账户已锁定");
    StockPwdCheckRequest check;
    check.set_account("60000001");
    check.set_password(cipher());
    check.set_exchangetype("K");
    EXPECT_EQ(ask(right, 101, &check, "sid-1").responsecode(), kLocked);
    const StockEntrustRequest o = order();
    EXPECT_EQ(ask(right, 17, &o, "sid-1").responsecode(), kTradeLocked);
    EXPECT_TRUE(control(QStringLiteral("/login/unlock"), {{QStringLiteral("memberId"), QStringLiteral("80000001")}})
                    .value(u"ok")
                    .toBool());
    EXPECT_EQ(stockCode(unlock(right, "sid-1", cipher())), "0");
}

TEST_F(SessionGuards, ALockAfterWrongPasswordsRunsOut)
{
    // Two wrong passwords lock for a moment (longer on a busy machine, so that the lock is still
    // there when the right password comes): the lock of the login and of the trade unlock ends by itself.
    const int lockMs = qvtest::deadlineMs(2000);
    ASSERT_TRUE(control(QStringLiteral("/login/lockout"), {{QStringLiteral("failures"), 2}, {QStringLiteral("lockSeconds"), lockMs / 1000.0}})
                    .value(u"ok")
                    .toBool());
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    for (int i = 1; i <= 2; ++i) {
        Client c = connect();
        EXPECT_EQ(unlock(c, "sid-1", cipher("000000")).responsecode(), i < 2 ? kRefused : kLocked) << "attempt " << i;
        EXPECT_EQ(respCode(memberLogin(cipher("Wrong999"))), i < 2 ? QStringLiteral("20102") : QStringLiteral("20105"))
            << "attempt " << i;
    }
    Client right = connect();
    EXPECT_EQ(unlock(right, "sid-1", cipher()).responsecode(), kLocked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return unlock(right, "sid-1", cipher()).responsecode() != kLocked; },
                                lockMs + qvtest::deadlineMs(5000)));
    Client after = connect();
    EXPECT_EQ(stockCode(unlock(after, "sid-1", cipher())), "0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return respCode(memberLogin(cipher("Demo1234"))) == QStringLiteral("0000"); },
                                qvtest::deadlineMs(5000)));
}

TEST_F(SessionGuards, AConnectionThatKeepsGuessingIsSlowedDown)
{
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    Client guesser = connect();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(unlock(guesser, "sid-1", cipher("000000")).responsecode(), kRefused);
    // The next attempt at once is not checked, even with the right password.
    const PBResponse hurried = unlock(guesser, "sid-1", cipher());
    EXPECT_EQ(hurried.responsecode(), kRefused);
    EXPECT_EQ(hurried.responsemsg(), "操作过于频繁，请稍后再试");
    // Another connection of the member is not held up, and the account is not locked.
    Client other = connect();
    EXPECT_EQ(stockCode(unlock(other, "sid-1", cipher())), "0");
}

TEST_F(SessionGuards, WrongLoginPasswordsLockTheMemberLoginUntilTheLockIsLifted)
{
    for (int i = 1; i <= kMaxFailures; ++i) {
        const QJsonObject answer = memberLogin(cipher("Wrong999"));
        EXPECT_EQ(respCode(answer), i < kMaxFailures ? QStringLiteral("20102") : QStringLiteral("20105")) << "attempt " << i;
        if (i == kMaxFailures)
            EXPECT_EQ(respMsg(answer), QStringLiteral("账户已锁定"));
    }
    // Locked, the device (one the member never logged in from) is asked to verify itself by a
    // one-time code, the password not looked at; no session opens.
    const QJsonObject locked = memberLogin(cipher("Demo1234"));
    EXPECT_EQ(respCode(locked), QStringLiteral("20222"));
    EXPECT_FALSE(locked.contains(u"sid"));
    EXPECT_TRUE(control(QStringLiteral("/login/unlock"), {{QStringLiteral("memberId"), QStringLiteral("80000001")}})
                    .value(u"ok")
                    .toBool());
    EXPECT_EQ(respCode(memberLogin(cipher("Demo1234"))), QStringLiteral("0000"));
}

TEST_F(SessionGuards, ARepeatedOrderRequestIsAnsweredOnceAndPlacesOneOrder)
{
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-2")));
    Client first = connect();
    ASSERT_EQ(stockCode(unlock(first, "sid-1", cipher())), "0");
    const StockEntrustRequest o = order();
    EXPECT_EQ(ask(first, 17, &o, "sid-1", "order-1").responsecode(), 0);
    EXPECT_EQ(ask(first, 17, &o, "sid-1", "order-1").responsecode(), 0);
    EXPECT_EQ(orderCount(), 1);
    // The same frame on another connection the member unlocked: the first answer again.
    Client second = connect();
    ASSERT_EQ(stockCode(unlock(second, "sid-2", cipher())), "0");
    const PBResponse replayed = ask(second, 17, &o, "sid-1", "order-1");
    EXPECT_EQ(replayed.responsecode(), 0);
    EXPECT_EQ(replayed.requestid(), "order-1");
    EXPECT_EQ(orderCount(), 1);
    // A new request is a new order; a refusal is remembered as it was.
    EXPECT_EQ(ask(second, 17, &o, "sid-2", "order-2").responsecode(), 0);
    EXPECT_EQ(orderCount(), 2);
    StockCancelEntrustRequest cancel;
    cancel.set_entrustid("no-such-order");
    const int refusal = ask(first, 30, &cancel, "sid-1", "cancel-1").responsecode();
    EXPECT_NE(refusal, 0);
    EXPECT_EQ(ask(first, 30, &cancel, "sid-1", "cancel-1").responsecode(), refusal);
}

TEST_F(SessionGuards, ACapturedLoginFormOrUnlockCipherIsGoodOnce)
{
    const std::string captured = cipher("Demo1234");
    const QJsonObject first = memberLogin(captured);
    ASSERT_EQ(respCode(first), QStringLiteral("0000"));
    const int sessions = server->sessions().size();
    for (int i = 0; i < 3; ++i) {
        const QJsonObject again = memberLogin(captured);
        EXPECT_EQ(respCode(again), QStringLiteral("20102"));
        EXPECT_FALSE(again.contains(u"sid"));
    }
    EXPECT_EQ(server->sessions().size(), sessions);

    // An unlock cipher, once it opened a trade login, is refused by the password check and the unlock.
    const QString sid = first.value(u"sid").toString();
    ASSERT_FALSE(sid.isEmpty());
    server->findChild<MemberServices*>()->prefsOf(sid).insert(26, QStringLiteral("0"));
    Client owner = connect();
    const std::string unlockCipher = cipher();
    ASSERT_EQ(stockCode(unlock(owner, sid.toStdString(), unlockCipher)), "0");
    Client thief = connect();
    StockPwdCheckRequest check;
    check.set_account("60000001");
    check.set_password(unlockCipher);
    check.set_exchangetype("K");
    for (int i = 0; i < 3; ++i) {
        const PBResponse r = ask(thief, 101, &check, sid.toStdString());
        EXPECT_NE(r.responsecode(), 0);
        EXPECT_FALSE(qv::QVAnyPacking::unpackAs<CommonBoolResponse>(r.payload()).value_or(CommonBoolResponse()).success());
    }
    EXPECT_NE(unlock(thief, sid.toStdString(), unlockCipher).responsecode(), 0);
}

TEST_F(SessionGuards, ACheckedCipherOnlyFinishesTheUnlockOfItsSession)
{
    // Member 80000001 never chose a factor: the terminal checks the password (101), has the
    // one-time code confirmed, then unlocks (13) with the same cipher and the code's token.
    server->sessions().bind(QStringLiteral("sid-1"), QStringLiteral("80000001"));
    server->sessions().bind(QStringLiteral("sid-2"), QStringLiteral("80000001"));
    auto check = [this](Client& c, const std::string& cipherText, const char* sid) {
        StockPwdCheckRequest req;
        req.set_account("60000001");
        req.set_password(cipherText);
        req.set_exchangetype("K");
        const PBResponse r = ask(c, 101, &req, sid);
        return r.responsecode() == 0 && qv::QVAnyPacking::unpackAs<CommonBoolResponse>(r.payload()).value_or(CommonBoolResponse()).success();
    };
    Client own = connect();
    Client thief = connect();
    const std::string checked = cipher();
    ASSERT_TRUE(check(own, checked, "sid-1"));
    // The check is good once, and the cipher opens no unlock under another session.
    EXPECT_FALSE(check(own, checked, "sid-1"));
    EXPECT_FALSE(check(thief, checked, "sid-2"));
    server->sessions().issueToken(QStringLiteral("token-thief"), QStringLiteral("80000001"));
    EXPECT_NE(unlock(thief, "sid-2", checked, "1", "token-thief").responsecode(), 0);
    // The terminal's own unlock goes through, and then the cipher is spent.
    server->sessions().issueToken(QStringLiteral("token-1"), QStringLiteral("80000001"));
    EXPECT_EQ(stockCode(unlock(own, "sid-1", checked, "1", "token-1")), "0");
    server->sessions().issueToken(QStringLiteral("token-2"), QStringLiteral("80000001"));
    EXPECT_NE(unlock(own, "sid-1", checked, "1", "token-2").responsecode(), 0);

    // An unlock that still lacks its code keeps its cipher for the same session's next try only.
    Client next = connect();
    const std::string waiting = cipher();
    EXPECT_EQ(stockCode(unlock(next, "sid-1", waiting, "0", "device-test")), "30018");
    EXPECT_FALSE(check(thief, waiting, "sid-2"));
    EXPECT_FALSE(check(next, waiting, "sid-1"));
    server->sessions().issueToken(QStringLiteral("token-3"), QStringLiteral("80000001"));
    EXPECT_EQ(stockCode(unlock(next, "sid-1", waiting, "1", "token-3")), "0");
}

TEST_F(SessionGuards, OnlyInitIsAnsweredBeforeInit)
{
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    Client raw = connect(false);
    const OptStockGroupQueryRequest groups;
    EXPECT_EQ(ask(raw, 138, &groups, "sid-1").responsecode(), kNotInited);
    EXPECT_EQ(unlock(raw, "sid-1", cipher()).responsecode(), kNotInited);
    const StockEntrustRequest o = order();
    EXPECT_EQ(ask(raw, 17, &o, "sid-1").responsecode(), kNotInited);
    EXPECT_EQ(orderCount(), 0);
    EXPECT_EQ(ask(raw, 5, nullptr, "sid-1").responsecode(), 0);
    EXPECT_EQ(ask(raw, 138, &groups, "sid-1").responsecode(), 0);

    // What comes before init names no session: the session's kick-out (notify 11) is pushed to
    // its initialised connection, not to one that only claimed the id.
    Client early = connect(false);
    EXPECT_EQ(ask(early, 138, &groups, "sid-1").responsecode(), kNotInited);
    ASSERT_EQ(respCode(memberLogin(cipher("Demo1234"))), QStringLiteral("0000"));
    bool kicked = false;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            raw.reader.append(raw.socket->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                QByteArray body = f.header.uncompressed ? f.body : qv::socketframe::zlibInflate(f.body).value_or(QByteArray());
                PBNotify n;
                kicked = kicked || (f.header.messageType == qv::socketframe::kPush && n.ParseFromArray(body.constData(), int(body.size()))
                                    && n.notifymsgtype() == 11);
            });
            return kicked;
        },
        qvtest::deadlineMs(5000)));
    // The heartbeat's echo comes first: nothing was pushed before it.
    EXPECT_TRUE(answersHeartbeat(early));
}

TEST_F(SessionGuards, ConnectionsWithoutASessionGetNoMemberStore)
{
    Client a = connect();
    Client b = connect();
    OptStockGroupAddRequest add;
    add.set_name("mine");
    const OptStockGroupQueryRequest groups;
    StockRemindGetRequest alerts;
    for (Client* c : {&a, &b}) {
        EXPECT_EQ(ask(*c, 139, &add, "").responsecode(), kNoStore);
        EXPECT_EQ(ask(*c, 138, &groups, "").responsecode(), kNoStore);
        EXPECT_EQ(ask(*c, StockRemindListRequestMsgType, &alerts, "").responsecode(), kNoStore);
    }
    EXPECT_EQ(respCode(post(QStringLiteral("/memberpref/batchQueryPref"), {{QStringLiteral("prefTypes"), QStringLiteral("26")}},
                            QString())),
              QString::number(kNoStore));

    // A session id no login issued opens no store, whatever it spells.
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    const QJsonObject remark{{QStringLiteral("stockCode"), QStringLiteral("00700.HK")},
                             {QStringLiteral("dataType"), QStringLiteral("1")},
                             {QStringLiteral("remark"), QStringLiteral("private")}};
    ASSERT_EQ(respCode(post(QStringLiteral("/memberStockAlias/add"), remark, QStringLiteral("sid-1"))), QStringLiteral("0000"));
    EXPECT_EQ(post(QStringLiteral("/memberStockAlias/query"), {}, QStringLiteral("sid-1")).value(u"data").toArray().size(), 1);
    for (const char* guess : {"member:80000001", "80000001", "sid:sid-1"}) {
        const QJsonObject answer = post(QStringLiteral("/memberStockAlias/query"), {}, QString::fromLatin1(guess));
        EXPECT_EQ(respCode(answer), QString::number(kTimedOut)) << guess;
        EXPECT_TRUE(answer.value(u"data").toArray().isEmpty()) << guess;
    }
}

TEST_F(SessionGuards, ConnectionsWithoutAMemberSessionKeepNoStoreOfTheirOwn)
{
    // Saved chart drawings, stock pick plans, the watchlist, stock remarks and first-trade records, asked by raw
    // connections and signed HTTPS calls without a session and with a session id no login issued.
    MemberSaveKlineDrawRequest drawing;
    drawing.set_stockcode("00700.HK");
    drawing.set_datatype("1");
    drawing.set_klinetype(1);
    drawing.add_klinelist()->set_drawingtype(1);
    MemberQueryKlineDrawRequest drawings;
    drawings.set_stockcode("00700.HK");
    drawings.set_datatype("1");
    drawings.set_klinetype(1);
    MemberStockPickPlanSetRequest plan;
    plan.set_name("plan");
    plan.set_picktype("1");
    plan.set_pickindexinfo("{}");
    OptStockGroupAddRequest group;
    group.set_name("mine");
    const QJsonObject planForm{{QStringLiteral("name"), QStringLiteral("plan")},
                               {QStringLiteral("pickType"), QStringLiteral("1")},
                               {QStringLiteral("pickIndexInfo"), QJsonObject{}}};
    const QJsonObject remark{{QStringLiteral("stockCode"), QStringLiteral("00700.HK")},
                             {QStringLiteral("dataType"), QStringLiteral("1")},
                             {QStringLiteral("remark"), QStringLiteral("private")}};
    const struct {
        const char* what;
        const char* sid;
        int code;
    } cases[] = {
        {"no session", "", kNoStore},
        {"a session id no login issued", "sid-made-up", kTimedOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Client a = connect();
        Client b = connect();
        EXPECT_EQ(ask(a, 90, &drawing, c.sid).responsecode(), c.code);
        EXPECT_EQ(ask(b, 87, &drawings, c.sid).responsecode(), c.code);
        EXPECT_EQ(ask(a, 145, &plan, c.sid).responsecode(), c.code);
        EXPECT_EQ(ask(a, 139, &group, c.sid).responsecode(), c.code);
        const QString sid = QString::fromLatin1(c.sid);
        EXPECT_EQ(respCode(postOverHttps(QStringLiteral("/memberStockPickPlan/cloudSync/addStockPickPlan"), planForm, sid)),
                  QString::number(c.code));
        EXPECT_EQ(respCode(postOverHttps(QStringLiteral("/memberStockPickPlan/cloudSync/queryList"), {}, sid)),
                  QString::number(c.code));
        EXPECT_EQ(respCode(postOverHttps(QStringLiteral("/memberStockAlias/add"), remark, sid)), QString::number(c.code));
        EXPECT_EQ(respCode(postOverHttps(QStringLiteral("/keypoint/save"),
                                         {{QStringLiteral("type"), QStringLiteral("4")}, {QStringLiteral("val"), QString()}}, sid)),
                  QString::number(c.code));
    }

    // The member's own session keeps them, and its other connection sees them.
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    Client own = connect();
    Client other = connect();
    ASSERT_EQ(ask(own, 90, &drawing, "sid-1").responsecode(), 0);
    const PBResponse saved = ask(other, 87, &drawings, "sid-1");
    ASSERT_EQ(saved.responsecode(), 0);
    EXPECT_EQ(payloadOf<MemberQueryKlineDrawResponse>(saved).drawlist_size(), 1);
    EXPECT_EQ(ask(own, 145, &plan, "sid-1").responsecode(), 0);
    EXPECT_EQ(respCode(postOverHttps(QStringLiteral("/memberStockPickPlan/cloudSync/queryList"), {}, QStringLiteral("sid-1"))),
              QStringLiteral("0000"));
}

} // namespace

TEST_F(SessionGuards, APasswordBeingHashedHoldsUpNoOtherRequest)
{
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-1")));
    holdHashes();
    StockPwdCheckRequest check;
    check.set_account("60000001");
    check.set_password(cipher());
    check.set_exchangetype("K");
    const StockLoginRequest login = unlockRequest(cipher());
    const struct {
        const char* what;
        int type;
        const google::protobuf::Message* payload;
    } cases[] = {{"the trade unlock", 13, &login}, {"the password check", 101, &check}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hashRelease = false;
        const int held = hashesHeld;
        Client client = connect();
        send(client, c.type, c.payload, "sid-1", "slow");
        ASSERT_TRUE(QTest::qWaitFor([&] { return hashesHeld > held; }, qvtest::deadlineMs(5000)));

        // While the hash runs, the connection's heartbeats are answered, another connection is
        // served, and a second guess on the same connection is not taken.
        EXPECT_TRUE(answersHeartbeat(client));
        Client other = connect();
        EXPECT_TRUE(answersHeartbeat(other));
        const PBResponse second = ask(client, c.type, c.payload, "sid-1", "second");
        EXPECT_EQ(second.requestid(), "second");
        EXPECT_EQ(second.responsecode(), kRefused);
        EXPECT_EQ(second.responsemsg(), "操作过于频繁，请稍后再试");
        EXPECT_FALSE(hashHoldGaveUp) << "the hash held the event loop";

        hashRelease = true;
        const PBResponse done = nextAnswer(client);
        EXPECT_EQ(done.requestid(), "slow");
        EXPECT_EQ(int(done.requestmsgtype()), c.type);
        EXPECT_EQ(done.responsecode(), 0);
        if (c.type == 13)
            EXPECT_EQ(stockCode(done), "0");
    }
}

TEST_F(SessionGuards, AnAddressThatKeepsGuessingTheLoginIsSlowedDown)
{
    const QString guesser = QStringLiteral("127.0.0.1");
    // Right passwords never count, and one clears the wrong ones before it.
    for (const char* password : {"Wrong999", "Wrong999", "Demo1234", "Wrong999", "Wrong999", "Demo1234", "Demo1234"}) {
        SCOPED_TRACE(password);
        EXPECT_EQ(respCode(memberLoginFrom(guesser, cipher(password))),
                  password == std::string("Demo1234") ? QStringLiteral("0000") : QStringLiteral("20102"));
    }
    // After three wrong ones in a row, the next attempt at once is not checked, even with the
    // right password, whether it comes in-process or over the wire from that address.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(respMsg(memberLoginFrom(guesser, cipher("Wrong999"))), QStringLiteral("账号或密码错误"));
    for (const QJsonObject& hurried : {memberLoginFrom(guesser, cipher("Demo1234")), memberLoginOverHttps(cipher("Demo1234"))}) {
        EXPECT_EQ(respCode(hurried), QStringLiteral("20102"));
        EXPECT_EQ(respMsg(hurried), QStringLiteral("操作过于频繁，请稍后再试"));
        EXPECT_FALSE(hurried.contains(u"sid"));
    }
    // Another address is not held up, and the member is not locked (the slowed attempts did not
    // count against it).
    EXPECT_EQ(respCode(memberLoginFrom(QStringLiteral("127.0.0.2"), cipher("Demo1234"))), QStringLiteral("0000"));
    // The control endpoint's unlock lifts the slow-down.
    EXPECT_EQ(respCode(memberLoginFrom(guesser, cipher("Wrong999"))), QStringLiteral("20102"));
    EXPECT_TRUE(control(QStringLiteral("/login/unlock")).value(u"ok").toBool());
    EXPECT_EQ(respCode(memberLoginOverHttps(cipher("Demo1234"))), QStringLiteral("0000"));
}

// Login passwords are hashed off the event loop, one login at a time per client address: while
// logins wait on slow hashes, other clients are served (HTTPS and socket), and each login is
// answered in turn once its hash is done, as if they had come one after another.
TEST_F(SessionGuards, LoginsBeingHashedHoldUpNoOtherClient)
{
    holdHashes();
    QNetworkAccessManager nam;
    std::vector<QNetworkReply*> logins;
    for (const char* password : {"Wrong999", "Wrong999", "Demo1234"})
        logins.push_back(nam.post(httpsRequest(QStringLiteral("/passport/login")), signedLoginBody(cipher(password))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hashesHeld > 0; }, qvtest::deadlineMs(5000)));

    QNetworkAccessManager other;
    QNetworkReply* health = other.get(httpsRequest(QStringLiteral("/health")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return health->isFinished(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(health->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    Client socketClient = connect();
    EXPECT_TRUE(answersHeartbeat(socketClient));
    EXPECT_FALSE(hashHoldGaveUp) << "the hash held the event loop";
    EXPECT_EQ(hashesHeld, 1) << "an address's logins are hashed one at a time";
    EXPECT_TRUE(std::none_of(logins.begin(), logins.end(), [](QNetworkReply* r) { return r->isFinished(); }));

    hashRelease = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::all_of(logins.begin(), logins.end(), [](QNetworkReply* r) { return r->isFinished(); }); },
                                qvtest::deadlineMs(10000)));
    std::vector<QJsonObject> answers;
    for (QNetworkReply* r : logins)
        answers.push_back(QJsonDocument::fromJson(r->readAll()).object());
    EXPECT_EQ(respMsg(answers[0]), QStringLiteral("账号或密码错误"));
    EXPECT_EQ(respMsg(answers[1]), QStringLiteral("账号或密码错误"));
    EXPECT_EQ(respCode(answers[2]), QStringLiteral("0000"));
    EXPECT_FALSE(answers[2].value(u"sid").toString().isEmpty());
}

// The HTTP replies of one connection come in the order of its requests, a login's before that of
// a request sent behind it; and an address has at most 16 logins waiting behind the one being
// hashed: one more is refused at once like a hurried guess.
TEST_F(SessionGuards, LoginsWaitTheirTurnAndRepliesKeepTheirOrder)
{
    holdHashes();
    const auto post = [](QSslSocket& s, const QByteArray& body) {
        s.write("POST /passport/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    };
    // Complete HTTP replies read so far from a connection.
    const auto replies = [](QSslSocket& s, QByteArray& got) {
        got += s.readAll();
        QList<QByteArray> out;
        qsizetype at = 0;
        for (;;) {
            const qsizetype end = got.indexOf("\r\n\r\n", at);
            const qsizetype len = got.toLower().indexOf("content-length:", at);
            if (end < 0 || len < 0 || len > end)
                break;
            const qint64 length = got.mid(len + 15, got.indexOf("\r\n", len) - len - 15).trimmed().toLongLong();
            if (got.size() < end + 4 + length)
                break;
            out.append(got.mid(end + 4, length));
            at = end + 4 + length;
        }
        return out;
    };

    auto first = connectTo(server->ports().https, false);
    post(*first, signedLoginBody(cipher("Demo1234")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hashesHeld > 0; }, qvtest::deadlineMs(5000)));
    first->write("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");

    std::vector<std::unique_ptr<QSslSocket>> waiting;
    std::vector<QByteArray> got(17);
    for (int i = 0; i < 17; ++i) {
        waiting.push_back(connectTo(server->ports().https, false));
        post(*waiting.back(), signedLoginBody(cipher("Wrong999")));
    }
    // Sixteen wait; the one more is refused at once.
    int refused = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int i = 0; i < 17; ++i)
                if (!replies(*waiting[size_t(i)], got[size_t(i)]).isEmpty())
                    refused = i;
            return refused >= 0;
        },
        qvtest::deadlineMs(5000)));
    const QJsonObject hurried = QJsonDocument::fromJson(replies(*waiting[size_t(refused)], got[size_t(refused)]).value(0)).object();
    EXPECT_EQ(respCode(hurried), QStringLiteral("20102"));
    EXPECT_EQ(respMsg(hurried), QStringLiteral("操作过于频繁，请稍后再试"));
    QByteArray firstGot;
    EXPECT_TRUE(replies(*first, firstGot).isEmpty()) << "a reply came before the login's";
    EXPECT_EQ(hashesHeld, 1);
    EXPECT_FALSE(hashHoldGaveUp);

    hashRelease = true;
    QList<QByteArray> inOrder;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (inOrder = replies(*first, firstGot)).size() == 2; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(respCode(QJsonDocument::fromJson(inOrder[0]).object()), QStringLiteral("0000"));
    EXPECT_TRUE(QJsonDocument::fromJson(inOrder[1]).object().value(u"ok").toBool()) << inOrder[1].toStdString();
    // Every waiting login is answered in the end.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            int answered = 0;
            for (int i = 0; i < 17; ++i)
                answered += replies(*waiting[size_t(i)], got[size_t(i)]).size();
            return answered == 17;
        },
        qvtest::deadlineMs(10000)));
}

// A login whose connection goes while its password is hashed is answered to no one; the next
// login from the address is served as usual.
TEST_F(SessionGuards, ALoginWhoseConnectionWentWhileHashingIsDropped)
{
    holdHashes();
    {
        QNetworkAccessManager nam;
        QNetworkReply* gone = nam.post(httpsRequest(QStringLiteral("/passport/login")), signedLoginBody(cipher("Demo1234")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return hashesHeld > 0; }, qvtest::deadlineMs(5000)));
        gone->abort();
    }
    // Another client is served meanwhile (the server sees the closed connection on the way).
    QNetworkAccessManager other;
    QNetworkReply* health = other.get(httpsRequest(QStringLiteral("/health")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return health->isFinished(); }, qvtest::deadlineMs(5000)));
    hashRelease = true;
    // Its hash ends and its login is made (the session opens), with no one to tell.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->sessions().size() == 1; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(respCode(memberLoginOverHttps(cipher("Demo1234"))), QStringLiteral("0000"));
    EXPECT_FALSE(hashHoldGaveUp);
}

// A member has one session: a second login elsewhere ends the first, whose connections are told
// at once (notify 11) and whose every later request, socket or HTTPS, is answered 10016, the code
// the terminal takes for the kick-out. The new session and other members' sessions go on.
TEST_F(SessionGuards, ASecondLoginOfTheMemberKicksTheFirstSessionOut)
{
    constexpr int kKickedOut = 10016;
    constexpr int kKickedNotify = 11;
    // Sends a request and reads up to its answer, noting the types of the pushes that came first.
    const auto askNoting = [&](Client& c, int type, const google::protobuf::Message* payload, const std::string& sid,
                               QList<int>* pushes) {
        const PBRequest r = request(type, "k_" + std::to_string(nextId++), sid, payload);
        c.socket->write(qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true));
        std::optional<PBResponse> answer;
        (void)QTest::qWaitFor(
            [&] {
                c.reader.append(c.socket->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                    QByteArray body = f.body;
                    if (!f.header.uncompressed && !body.isEmpty())
                        body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
                    if (f.header.messageType == qv::socketframe::kPush) {
                        PBNotify n;
                        if (n.ParseFromArray(body.constData(), int(body.size())))
                            pushes->append(int(n.notifymsgtype()));
                    } else if (f.header.messageType == qv::socketframe::kResponse && !answer) {
                        answer.emplace();
                        answer->ParseFromArray(body.constData(), int(body.size()));
                    }
                });
                return answer.has_value();
            },
            qvtest::deadlineMs(5000));
        EXPECT_TRUE(answer.has_value()) << "no answer to request " << type;
        return answer.value_or(PBResponse());
    };
    const OptStockGroupQueryRequest groups;
    const StockEntrustRequest o = order();

    const QJsonObject first = memberLogin(cipher("Demo1234"));
    ASSERT_EQ(respCode(first), QStringLiteral("0000"));
    const std::string sid1 = first.value(u"sid").toString().toStdString();
    Client one = connect();
    QList<int> onePushes;
    ASSERT_EQ(askNoting(one, 138, &groups, sid1, &onePushes).responsecode(), 0);
    ASSERT_NO_FATAL_FAILURE(openMemberSession(QStringLiteral("sid-4"), QStringLiteral("80000004")));
    Client other = connect();
    QList<int> otherPushes;
    ASSERT_EQ(askNoting(other, 138, &groups, "sid-4", &otherPushes).responsecode(), 0);

    const QJsonObject second = memberLogin(cipher("Demo1234"));
    ASSERT_EQ(respCode(second), QStringLiteral("0000"));
    const std::string sid2 = second.value(u"sid").toString().toStdString();
    ASSERT_NE(sid2, sid1);

    // The first session's connection hears of it before it asks anything.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            one.reader.append(one.socket->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                if (f.header.messageType != qv::socketframe::kPush)
                    return;
                QByteArray body = f.body;
                if (!f.header.uncompressed && !body.isEmpty())
                    body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
                PBNotify n;
                if (n.ParseFromArray(body.constData(), int(body.size())))
                    onePushes.append(int(n.notifymsgtype()));
            });
            return onePushes.contains(kKickedNotify);
        },
        qvtest::deadlineMs(5000)))
        << "no kick-out push on the first session's connection";

    // Whatever the first session asks is answered as kicked out, and changes nothing.
    EXPECT_EQ(askNoting(one, 138, &groups, sid1, &onePushes).responsecode(), kKickedOut);
    EXPECT_EQ(askNoting(one, 17, &o, sid1, &onePushes).responsecode(), kKickedOut);
    EXPECT_EQ(orderCount(), 0);
    EXPECT_EQ(respCode(post(QStringLiteral("/memberStockAlias/query"), {}, QString::fromStdString(sid1))),
              QString::number(kKickedOut));
    // The quote rights and first-trade records too.
    EXPECT_EQ(respCode(post(QStringLiteral("/hqPermission/aggregation"), {}, QString::fromStdString(sid1))),
              QString::number(kKickedOut));
    EXPECT_EQ(respCode(post(QStringLiteral("/keypoint/query"), {{QStringLiteral("types"), QStringLiteral("4")}},
                            QString::fromStdString(sid1))),
              QString::number(kKickedOut));
    EXPECT_TRUE(server->sessions().memberOf(QString::fromStdString(sid1)).isEmpty());
    // The login stays open to it: the kicked-out terminal may log in again (and kick the other out).
    const QJsonObject third = memberLogin(cipher("Demo1234"), QString::fromStdString(sid1));
    ASSERT_EQ(respCode(third), QStringLiteral("0000"));
    const std::string sid3 = third.value(u"sid").toString().toStdString();
    EXPECT_EQ(askNoting(one, 138, &groups, sid3, &onePushes).responsecode(), 0);
    EXPECT_EQ(respCode(post(QStringLiteral("/memberStockAlias/query"), {}, QString::fromStdString(sid2))),
              QString::number(kKickedOut));

    // The new session works on a connection of its own, and another member's session never heard a thing.
    Client two = connect();
    QList<int> twoPushes;
    EXPECT_EQ(askNoting(two, 138, &groups, sid3, &twoPushes).responsecode(), 0);
    EXPECT_EQ(respCode(post(QStringLiteral("/memberStockAlias/query"), {}, QString::fromStdString(sid3))), QStringLiteral("0000"));
    EXPECT_EQ(askNoting(other, 138, &groups, "sid-4", &otherPushes).responsecode(), 0);
    EXPECT_FALSE(otherPushes.contains(kKickedNotify));
    EXPECT_FALSE(twoPushes.contains(kKickedNotify));
}
