// What a stranger fails at costs the stranger: one-time code requests and wrong codes without
// proof of the member, wrong logins from addresses that are not the member's, a guesser behind
// the member's own address. Raw HTTPS clients, each bound to its own source address (127.0.0.x
// stands for a client of its own; several on one address for clients behind one NAT).
#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/https/ReplayGuard.h"
#include "backend/login/CodeSendPace.h"
#include "backend/login/PasswordHashes.h"
#include "backend/socket/SocketService.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/stock_account.pb.h"
#include "core/env/CipherSettings.h"
#include "core/env/CryptoPrimitives.h"
#include "core/env/QVChannelSettings.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThreadPool>
#include <QUrl>

#include <map>

#include <gtest/gtest.h>

using namespace backend;

namespace {

QMutex g_logMutex;
QStringList g_codes; // "member:code" of every code the back end logged
QtMessageHandler g_previous = nullptr;

void captureCodes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QRegularExpression re(QStringLiteral("auth code type \\d+ for member (\\d+): (\\d{6})"));
    if (const QRegularExpressionMatch m = re.match(message); m.hasMatch()) {
        QMutexLocker lock(&g_logMutex);
        g_codes << m.captured(1) + u':' + m.captured(2);
    }
    if (g_previous)
        g_previous(type, context, message);
}

class FrontDoorLogin : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("backend.login.info=true"));
        g_previous = qInstallMessageHandler(captureCodes);
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
        ASSERT_TRUE(m_channel.loadFile(server->announcement().value(u"channel").toString()));
    }
    void TearDown() override
    {
        m_links.clear();
        hashRelease = true;
        QThreadPool::globalInstance()->waitForDone();
        PasswordHashes::instance().waitForDone();
        AccountStore::setHashHookForTesting({});
        server.reset();
        qInstallMessageHandler(g_previous);
        {
            QMutexLocker lock(&g_logMutex);
            g_codes.clear();
        }
        qv::CipherSettings::resetForTesting();
    }

    static QString lastCode(const QString& member)
    {
        QMutexLocker lock(&g_logMutex);
        for (auto it = g_codes.crbegin(); it != g_codes.crend(); ++it)
            if (it->startsWith(member + u':'))
                return it->section(u':', 1);
        return {};
    }
    static int codesSent(const QString& member)
    {
        QMutexLocker lock(&g_logMutex);
        return int(std::count_if(g_codes.cbegin(), g_codes.cend(), [&](const QString& c) { return c.startsWith(member + u':'); }));
    }

    // A signed form as the terminal posts it (its moment and a fresh nonce in the base; an older
    // client's base without them when told).
    QByteArray signedBody(const QJsonObject& form, const QString& sid, bool stamped = true, qint64 shiftMs = 0) const
    {
        static int nonce = 0;
        const QString base = stamped ? QStringLiteral(R"({"sid":"%1","version":"1","clientType":"8","agentID":"a","imei":"i",)"
                                                      R"("appType":"4","lang":"zh_CN","ts":"%2","nonce":"n%3"})")
                                           .arg(sid)
                                           .arg(QDateTime::currentMSecsSinceEpoch() + shiftMs)
                                           .arg(++nonce)
                                     : QStringLiteral(R"({"sid":"%1","version":"1","clientType":"8","agentID":"a","imei":"i",)"
                                                      R"("appType":"4","lang":"zh_CN"})")
                                           .arg(sid);
        const QString buzz = QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact));
        const QByteArray text = QStringLiteral("base=%1&buzz=%2&format=json").arg(base, buzz).toUtf8();
        const QString sign = QString::fromLatin1(qv::CryptoPrimitives::hmacSha1(m_channel.directChannelKey.toUtf8(), text).toBase64());
        return "base=" + QUrl::toPercentEncoding(base) + "&buzz=" + QUrl::toPercentEncoding(buzz)
             + "&format=json&sign=" + QUrl::toPercentEncoding(sign);
    }

    // One signed POST over a fresh TLS connection from the source address; the reply's JSON.
    QJsonObject postFrom(const QString& source, const QString& path, const QJsonObject& form, const QString& sid = {})
    {
        return postBodyFrom(source, path, signedBody(form, sid));
    }
    QJsonObject postBodyFrom(const QString& source, const QString& path, const QByteArray& body, int* status = nullptr,
                             const QByteArray& cookie = {}, QByteArray* setCookie = nullptr)
    {
        // One kept-alive connection per source address, as a client keeps one.
        std::unique_ptr<QSslSocket>& link = m_links[source];
        // The wait ends with the handshake, either way: the server's own bound on a handshake was
        // fixed when it started, and a starved machine may reach it long before this wait's
        // end. A handshake cut so is tried again, as a client would; only TLS that never comes
        // fails.
        QString why;
        for (int attempt = 0; attempt < 3 && (!link || link->state() != QAbstractSocket::ConnectedState || !link->isEncrypted());
             ++attempt) {
            link = std::make_unique<QSslSocket>();
            link->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
            EXPECT_TRUE(link->bind(QHostAddress(source), 0)) << source.toStdString();
            link->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server->ports().https);
            if (!QTest::qWaitFor([&] { return link->isEncrypted() || link->state() == QAbstractSocket::UnconnectedState; },
                                 qvtest::deadlineMs(30000))) {
                why = QStringLiteral("still in its handshake");
                break;
            }
            if (!link->isEncrypted())
                why = QStringLiteral("its handshake ended: ") + link->errorString();
        }
        if (!link->isEncrypted()) {
            ADD_FAILURE() << "no TLS from " << source.toStdString() << " (" << why.toStdString() << ")";
            return {};
        }
        QSslSocket& s = *link;
        s.write("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                + (cookie.isEmpty() ? QByteArray() : "Cookie: " + cookie + "\r\n")
                + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QByteArray got;
        qint64 length = -1;
        qsizetype head = -1;
        (void)QTest::qWaitFor(
            [&] {
                got += s.readAll();
                head = got.indexOf("\r\n\r\n");
                if (head < 0)
                    return false;
                const qsizetype at = got.toLower().indexOf("content-length:");
                length = got.mid(at + 15, got.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
                return got.size() >= head + 4 + length;
            },
            qvtest::deadlineMs(30000));
        if (head < 0 || length < 0) {
            ADD_FAILURE() << "no reply on " << path.toStdString() << " from " << source.toStdString();
            return {};
        }
        if (status)
            *status = got.mid(9, 3).toInt();
        if (setCookie) {
            const qsizetype at = got.left(head).toLower().indexOf("set-cookie:");
            *setCookie = at < 0 ? QByteArray() : got.mid(at + 11, got.indexOf("\r\n", at) - at - 11).trimmed();
        }
        return QJsonDocument::fromJson(got.mid(head + 4, length)).object();
    }

    static std::string cipher(const char* password)
    {
        return CommonTools::rsaEncryptWithPubKey(QString::fromLatin1(password)).toStdString();
    }
    QJsonObject login(const QString& source, const char* password, const QString& device = QStringLiteral("device-test"),
                      const char* mobile = "13800000001", QByteArray* setCookie = nullptr, const char* region = "CHN")
    {
        return postBodyFrom(source, QStringLiteral("/passport/login"),
                            signedBody({{QStringLiteral("account"), QString::fromLatin1(mobile)},
                                        {QStringLiteral("password"), QString::fromStdString(cipher(password))},
                                        {QStringLiteral("countryCode"), QString::fromLatin1(region)},
                                        {QStringLiteral("deviceNo"), device},
                                        {QStringLiteral("apiVersion"), QStringLiteral("2")}},
                                       {}),
                            nullptr, {}, setCookie);
    }
    static QJsonObject codeForm(const QString& code = {}, const QString& mobile = QStringLiteral("13800000001"))
    {
        QJsonObject f{{QStringLiteral("type"), QStringLiteral("17")},
                      {QStringLiteral("countryCode"), QStringLiteral("0086")},
                      {QStringLiteral("mobile"), mobile},
                      {QStringLiteral("email"), QString()},
                      {QStringLiteral("authWay"), QStringLiteral("0")}};
        if (!code.isEmpty())
            f.insert(QStringLiteral("code"), code);
        return f;
    }
    QJsonObject sendCode(const QString& source, const QString& sid = {}, const QByteArray& cookie = {},
                         const QString& mobile = QStringLiteral("13800000001"))
    {
        return postBodyFrom(source, QStringLiteral("/passport/sms/auth-code/send"), signedBody(codeForm({}, mobile), sid), nullptr,
                            cookie);
    }
    QJsonObject useCode(const QString& source, const QString& code, const QString& sid = {}, const QByteArray& cookie = {},
                        const QString& mobile = QStringLiteral("13800000001"))
    {
        return postBodyFrom(source, QStringLiteral("/passport/sms/auth-code/use"), signedBody(codeForm(code, mobile), sid), nullptr,
                            cookie);
    }
    // A stranger's round: a code asked for, five wrong tries that spend it (tried even when the
    // code was refused, when told).
    void strangerRound(const QString& source, const QString& memberId, const QString& mobile = QStringLiteral("13800000001"),
                       bool triesAnyway = false)
    {
        if (respCode(sendCode(source, {}, {}, mobile)) != u"0000" && !triesAnyway)
            return;
        for (int i = 0; i < 5; ++i)
            (void)useCode(source, wrongOf(lastCode(memberId)), {}, {}, mobile);
    }
    // A command to the control endpoint, its answer.
    QJsonObject control(const QString& path, const QJsonObject& body = {})
    {
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server->ports().control).arg(path)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = nam.post(req, QJsonDocument(body).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(30000)));
        const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return out;
    }
    // Moves the clock the codes are paced by.
    void advancePace(int seconds) { ASSERT_TRUE(control(QStringLiteral("/login/pace/advance"), {{QStringLiteral("seconds"), seconds}}).value(u"ok").toBool()); }
    // Holds the pace clock still but for advances: a case that counts sends against an hour of
    // minutes stepped by the test stays exact however long the machine takes to serve them.
    void holdPace(bool held = true) { ASSERT_TRUE(control(QStringLiteral("/login/pace/hold"), {{QStringLiteral("held"), held}}).value(u"ok").toBool()); }
    static QString respCode(const QJsonObject& envelope) { return envelope.value(u"ro").toObject().value(u"respCode").toString(); }
    static QString respMsg(const QJsonObject& envelope) { return envelope.value(u"ro").toObject().value(u"respMsg").toString(); }
    static QString wrongOf(const QString& code) { return code == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000"); }

    // Holds every password hash until released.
    std::atomic<bool> hashRelease = false;
    std::atomic<int> hashesHeld = 0;
    void holdHashes()
    {
        AccountStore::setHashHookForTesting([this, limit = qvtest::deadlineMs(5000)] {
            ++hashesHeld;
            QElapsedTimer held;
            held.start();
            while (!hashRelease && held.elapsed() < limit)
                QThread::msleep(1);
        });
    }
    // A signed login posted from the source address, its answer not waited for.
    std::unique_ptr<QSslSocket> startLogin(const QString& source, const char* mobile, const char* password, const QString& device)
    {
        auto s = std::make_unique<QSslSocket>();
        s->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        EXPECT_TRUE(s->bind(QHostAddress(source), 0));
        s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server->ports().https);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s->isEncrypted(); }, qvtest::deadlineMs(30000)));
        const QByteArray body = signedBody({{QStringLiteral("account"), QString::fromLatin1(mobile)},
                                            {QStringLiteral("password"), QString::fromStdString(cipher(password))},
                                            {QStringLiteral("countryCode"), QStringLiteral("CHN")},
                                            {QStringLiteral("deviceNo"), device},
                                            {QStringLiteral("apiVersion"), QStringLiteral("2")}},
                                           {});
        s->write("POST /passport/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                 "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        return s;
    }

    QVChannelSettings m_channel;
    std::map<QString, std::unique_ptr<QSslSocket>> m_links;
    const QString member = QStringLiteral("80000001");
};

// A stranger who knows the member's number asks for codes and tries wrong ones, round after
// round a minute apart: it runs out of its own sends, and the member, asking with its session,
// still gets a code at once and unlocks with it.
TEST_F(FrontDoorLogin, AStrangersCodeRequestsAndWrongTriesCostTheStranger)
{
    const QString stranger = QStringLiteral("127.0.0.2");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            // A code the stranger's own tries spent still holds its next one back for the spacing.
            const QJsonObject tooSoon = sendCode(stranger);
            EXPECT_EQ(respCode(tooSoon), QStringLiteral("20306"));
            EXPECT_TRUE(respMsg(tooSoon).startsWith(QStringLiteral("验证码发送过于频繁"))) << respMsg(tooSoon).toStdString();
            advancePace(60);
        }
        const int before = codesSent(member);
        ASSERT_EQ(respCode(sendCode(stranger)), QStringLiteral("0000"));
        ASSERT_EQ(codesSent(member), before + 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(respCode(useCode(stranger, wrongOf(lastCode(member)))), QStringLiteral("20302"));
        // The code it asked for is spent: even the right one is refused to it now.
        EXPECT_EQ(respCode(useCode(stranger, lastCode(member))), QStringLiteral("20302"));
    }
    const QJsonObject strangerAgain = sendCode(stranger);
    EXPECT_EQ(respCode(strangerAgain), QStringLiteral("20306"));
    EXPECT_TRUE(respMsg(strangerAgain).startsWith(QStringLiteral("验证码发送次数过多"))) << respMsg(strangerAgain).toStdString();

    // The member, with its session, from its own address.
    server->sessions().bind(QStringLiteral("sid-member"), member);
    const int before = codesSent(member);
    const QJsonObject sent = sendCode(QStringLiteral("127.0.0.1"), QStringLiteral("sid-member"));
    ASSERT_EQ(respCode(sent), QStringLiteral("0000")) << respMsg(sent).toStdString();
    ASSERT_EQ(codesSent(member), before + 1);
    const QJsonObject used = useCode(QStringLiteral("127.0.0.1"), lastCode(member), QStringLiteral("sid-member"));
    EXPECT_EQ(respCode(used), QStringLiteral("0000"));
    EXPECT_FALSE(used.value(u"token").toString().isEmpty());
}

// A code spent by wrong tries is dead: the member asks anew at once and is not told to wait for
// it; the stranger's wrong tries on another address leave the member's code alone.
TEST_F(FrontDoorLogin, ACodeSpentByWrongTriesHoldsNoResendBack)
{
    server->sessions().bind(QStringLiteral("sid-member"), member);
    const QString home = QStringLiteral("127.0.0.1");
    ASSERT_EQ(respCode(sendCode(home, QStringLiteral("sid-member"))), QStringLiteral("0000"));
    // A stranger's guesses do not spend it.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(respCode(useCode(QStringLiteral("127.0.0.3"), wrongOf(lastCode(member)))), QStringLiteral("20302"));
    // The member's own five wrong tries do.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(respCode(useCode(home, wrongOf(lastCode(member)), QStringLiteral("sid-member"))), QStringLiteral("20302"));
    const QString dead = lastCode(member);
    EXPECT_EQ(respCode(useCode(home, dead, QStringLiteral("sid-member"))), QStringLiteral("20302"));
    const QJsonObject again = sendCode(home, QStringLiteral("sid-member"));
    EXPECT_EQ(respCode(again), QStringLiteral("0000")) << respMsg(again).toStdString();
    EXPECT_EQ(respCode(useCode(home, lastCode(member), QStringLiteral("sid-member"))), QStringLiteral("0000"));
}

// Wrong logins from other addresses lock those addresses for the member, not the member: the
// member logs in from its own; at a locked address another device is asked to verify itself by a
// code (the member's way in), and once verified it logs in.
TEST_F(FrontDoorLogin, WrongLoginsElsewhereLockOnlyThoseAddresses)
{
    // Three wrong ones lock (the address's slow-down starts after three: no waiting on the clock).
    ASSERT_TRUE(control(QStringLiteral("/login/lockout"), {{QStringLiteral("failures"), 3}, {QStringLiteral("lockSeconds"), 900}})
                    .value(u"ok")
                    .toBool());
    const QString attacker = QStringLiteral("127.0.0.2");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(respCode(login(attacker, "Wrong999", QStringLiteral("evil"))), i < 3 ? QStringLiteral("20102") : QStringLiteral("20105"));
    for (const char* other : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"})
        EXPECT_EQ(respCode(login(QString::fromLatin1(other), "Wrong999", QStringLiteral("evil"))), QStringLiteral("20102"));

    const QJsonObject home = login(QStringLiteral("127.0.0.1"), "Demo1234");
    EXPECT_EQ(respCode(home), QStringLiteral("0000")) << respMsg(home).toStdString();
    EXPECT_FALSE(home.value(u"sid").toString().isEmpty());

    // At the locked address a device the member never used is asked for a code, right password
    // or not (a guesser learns nothing there), and no session opens.
    for (const char* password : {"Demo1234", "Wrong999"}) {
        const QJsonObject locked = login(attacker, password, QStringLiteral("laptop"));
        EXPECT_EQ(respCode(locked), QStringLiteral("20222")) << password;
        EXPECT_FALSE(locked.contains(u"sid"));
    }
    // The way in: a code to the member's phone verifies the device, which then logs in.
    ASSERT_EQ(respCode(sendCode(attacker)), QStringLiteral("0000"));
    const QString token = useCode(attacker, lastCode(member)).value(u"token").toString();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(respCode(postFrom(attacker, QStringLiteral("/member/device/bind"),
                                {{QStringLiteral("token"), token}, {QStringLiteral("deviceNo"), QStringLiteral("laptop")}})),
              QStringLiteral("0000"));
    const QJsonObject verified = login(attacker, "Demo1234", QStringLiteral("laptop"));
    EXPECT_EQ(respCode(verified), QStringLiteral("0000")) << respMsg(verified).toStdString();
}

// Behind one address a guesser keeps trying the member's account: the member's own device is
// still looked at and logs in, and another member on that address is not held up at all.
TEST_F(FrontDoorLogin, AGuesserBehindTheMembersAddressHoldsUpOnlyItself)
{
    const QString shared = QStringLiteral("127.0.0.1");
    ASSERT_EQ(respCode(login(shared, "Demo1234")), QStringLiteral("0000")); // the member's device, known
    for (int i = 0; i < 4; ++i)
        (void)login(shared, "Wrong999", QStringLiteral("guesser"));
    // The guesser waits now...
    EXPECT_EQ(respMsg(login(shared, "Wrong999", QStringLiteral("guesser"))), QStringLiteral("操作过于频繁，请稍后再试"));
    // ...the member does not, nor does another member.
    const QJsonObject member1 = login(shared, "Demo1234");
    EXPECT_EQ(respCode(member1), QStringLiteral("0000")) << respMsg(member1).toStdString();
    const QJsonObject member2 = login(shared, "Demo2345", QStringLiteral("device-2"), "13800000002");
    EXPECT_EQ(respCode(member2), QStringLiteral("0000")) << respMsg(member2).toStdString();
}

// A signed form is good once. The terminal's carries its moment and a nonce: sent again it is
// refused, and so is one signed outside the time window; an older client's form without them is
// refused when sent again to a call that changes something, while its queries repeat freely.
TEST_F(FrontDoorLogin, ASignedFormSentAgainIsRefused)
{
    server->sessions().bind(QStringLiteral("sid-member"), member);
    const QString add = QStringLiteral("/memberStockAlias/add");
    const QJsonObject alias{{QStringLiteral("stockCode"), QStringLiteral("00700.HK")}, {QStringLiteral("alias"), QStringLiteral("T")}};
    const struct {
        const char* what;
        QString path;
        QByteArray body;
        bool againRefused;
    } cases[] = {
        {"stamped change", add, signedBody(alias, QStringLiteral("sid-member")), true},
        {"stamped query", QStringLiteral("/memberStockAlias/query"), signedBody({}, QStringLiteral("sid-member")), true},
        {"older client's change", add, signedBody(alias, QStringLiteral("sid-member"), false), true},
        {"older client's query", QStringLiteral("/memberStockAlias/query"), signedBody({}, QStringLiteral("sid-member"), false), false},
        // A call that changes something whatever its name says.
        {"older client's plan copy", QStringLiteral("/memberStockPickPlan/cloudSync/copy"),
         signedBody({{QStringLiteral("id"), QStringLiteral("1")}}, QStringLiteral("sid-member"), false), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int status = 0;
        const QJsonObject first = postBodyFrom(QStringLiteral("127.0.0.1"), c.path, c.body, &status);
        EXPECT_EQ(status, 200);
        EXPECT_NE(respCode(first), QStringLiteral("9001"));
        const QJsonObject again = postBodyFrom(QStringLiteral("127.0.0.2"), c.path, c.body, &status);
        EXPECT_EQ(status, c.againRefused ? 403 : 200);
        EXPECT_EQ(respCode(again) == u"9001", c.againRefused) << respMsg(again).toStdString();
    }
    // Signed an hour ago or an hour ahead: refused the first time.
    for (const qint64 shift : {-3600000LL, 3600000LL}) {
        int status = 0;
        const QJsonObject stale = postBodyFrom(QStringLiteral("127.0.0.1"), add, signedBody(alias, QStringLiteral("sid-member"), true, shift), &status);
        EXPECT_EQ(status, 403) << shift;
        EXPECT_EQ(respCode(stale), QStringLiteral("9001"));
    }
}

// One member's logins from many addresses have at most two password hashes under way at once:
// another member's login is hashed at once beside them, and theirs follow in turn.
TEST_F(FrontDoorLogin, OneMembersLoginsCannotTakeTheHashPool)
{
    // Three hashes under way at once need three threads of the pool, whatever the machine's cores.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(std::max(threads, 4));
    const auto restore = qScopeGuard([&] { pool.setMaxThreadCount(threads); });
    holdHashes();
    std::vector<std::unique_ptr<QSslSocket>> flood;
    for (int i = 0; i < 6; ++i)
        flood.push_back(startLogin(QStringLiteral("127.0.0.%1").arg(10 + i), "13800000002", "Demo2345", QStringLiteral("d%1").arg(i)));
    // All six taken by the server: two are hashed, the other four wait.
    const auto taken = [this] { return server->https().requestCount(QStringLiteral("/passport/login")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken() >= 6 && hashesHeld >= 2; }, qvtest::deadlineMs(30000)));
    EXPECT_EQ(hashesHeld, 2);
    auto member = startLogin(QStringLiteral("127.0.0.20"), "13800000001", "Demo1234", QStringLiteral("device-test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken() >= 7 && hashesHeld >= 3; }, qvtest::deadlineMs(30000)));
    EXPECT_EQ(hashesHeld, 3) << "the member's login is hashed at once";
    hashRelease = true;
    // Every login is answered in the end.
    QByteArray got;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (got += member->readAll()).contains("0000"); }, qvtest::deadlineMs(30000)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hashesHeld == 7; }, qvtest::deadlineMs(30000))) << hashesHeld;
}

// One member's trade password checks (101), each on a connection of its own, have at most two
// hashes under way, the member's logins and unlocks counted with them: another member's login and
// trade unlock are hashed at once beside them, and the checks follow in turn.
TEST_F(FrontDoorLogin, OneMembersPasswordChecksCannotTakeTheHashPool)
{
    // Four threads for the hashes and for the common pool, whatever the machine's cores: room
    // for the flood's two, the login and the unlock.
    QThreadPool& pool = *QThreadPool::globalInstance();
    PasswordHashes& hashes = PasswordHashes::instance();
    const int threads = pool.maxThreadCount();
    const int hashThreads = hashes.threads();
    pool.setMaxThreadCount(std::max(threads, 4));
    hashes.setThreads(4);
    const auto restore = qScopeGuard([&] {
        pool.setMaxThreadCount(threads);
        hashes.setThreads(hashThreads);
    });
    openMemberSession(QStringLiteral("sid-flood"), QStringLiteral("80000002"));
    openMemberSession(QStringLiteral("sid-member"), member);
    int checks = 0;
    QObject::connect(&server->sockets(), &SocketService::requestReceived, server.get(), [&checks](int, int type) { checks += type == 101; });
    holdHashes();
    const auto frame = [](int type, const google::protobuf::Message& payload, const char* sid, const std::string& id) {
        const PBRequest r = request(type, id, sid, &payload);
        return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
    };
    constexpr int kFlood = 8;
    std::vector<std::unique_ptr<QSslSocket>> flood;
    for (int i = 0; i < kFlood; ++i) {
        StockPwdCheckRequest check;
        check.set_account("60000002");
        check.set_password(cipher("135790"));
        flood.push_back(connectTo(server->ports().platform));
        flood.back()->write(frame(101, check, "sid-flood", "check_" + std::to_string(i)));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return checks == kFlood && hashesHeld >= 2; }, qvtest::deadlineMs(30000)));
    EXPECT_EQ(hashes.runningOf(QStringLiteral("80000002")), 2);
    EXPECT_EQ(hashes.waiting(), kFlood - 2);

    // The other member's login, then its unlock: each hashed at once.
    auto login = startLogin(QStringLiteral("127.0.0.20"), "13800000001", "Demo1234", QStringLiteral("device-test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hashesHeld >= 3; }, qvtest::deadlineMs(30000)));
    EXPECT_EQ(hashesHeld, 3) << "the login is hashed beside the checks, none of these started";
    auto unlock = connectTo(server->ports().platform);
    StockLoginRequest trade;
    trade.set_account("60000001");
    trade.set_password(cipher("246810"));
    trade.set_exchangetype("K");
    trade.set_authtype("0");
    trade.set_authparam("device-test");
    unlock->write(frame(13, trade, "sid-member", "unlock"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hashesHeld >= 4; }, qvtest::deadlineMs(30000)));
    EXPECT_EQ(hashesHeld, 4);
    EXPECT_EQ(hashes.waiting(), kFlood - 2);

    hashRelease = true;
    QByteArray got;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (got += login->readAll()).contains("0000"); }, qvtest::deadlineMs(30000)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hashesHeld == kFlood + 2; }, qvtest::deadlineMs(30000))) << hashesHeld;
}

// The member's right password proves the member to the client that sent it, never to its address:
// a stranger on the member's address, with no session and no proof of its own, spends only its own
// sends, and the member then gets its code, with its session or with the proof its password left
// with the client (a new device to be verified has no session yet).
TEST_F(FrontDoorLogin, AStrangerOnTheMembersAddressSpendsNoneOfTheMembersCodes)
{
    const QString home = QStringLiteral("127.0.0.1");
    const QJsonObject in = login(home, "Demo1234");
    ASSERT_EQ(respCode(in), QStringLiteral("0000")) << respMsg(in).toStdString();
    QByteArray proof;
    ASSERT_EQ(respCode(login(home, "Verify45", QStringLiteral("new-laptop"), "61234567", &proof, "HKG")), QStringLiteral("20222"));
    ASSERT_TRUE(proof.startsWith("qvproof=")) << proof.toStdString();
    proof = proof.left(proof.indexOf(';'));
    const struct {
        const char* what;
        QString memberId;
        QString mobile;
        QString source;
        QString sid;
        QByteArray cookie;
    } members[] = {
        {"with its session, from another address", member, QStringLiteral("13800000001"), QStringLiteral("127.0.0.3"),
         in.value(u"sid").toString(), {}},
        {"with its password's proof, on the same address", QStringLiteral("80000004"), QStringLiteral("61234567"), home, {}, proof},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.what);
        for (int round = 0; round < 6; ++round)
            strangerRound(home, m.memberId, m.mobile);
        EXPECT_EQ(respCode(sendCode(home, {}, {}, m.mobile)), QStringLiteral("20306")) << "the stranger has sends left";
        const QJsonObject sent = sendCode(m.source, m.sid, m.cookie, m.mobile);
        ASSERT_EQ(respCode(sent), QStringLiteral("0000")) << respMsg(sent).toStdString();
        const QJsonObject used = useCode(m.source, lastCode(m.memberId), m.sid, m.cookie, m.mobile);
        EXPECT_EQ(respCode(used), QStringLiteral("0000")) << respMsg(used).toStdString();
        EXPECT_FALSE(used.value(u"token").toString().isEmpty());
    }
}

// Strangers on four addresses ask for codes and try twenty wrong ones each round, while the
// member asks for its code: one asked for with the member's session is not theirs to spend, and
// one asked for without proof, spent by all addresses' wrong tries together, costs the member
// none of its own sends: it asks anew once the number's spacing is over, round after round until
// the number's hour is full, and unlocks in the end (the strangers' own asks the number's pace
// refuses, so none of theirs goes out beside the member's).
TEST_F(FrontDoorLogin, OthersWrongTriesCostTheMemberNoCode)
{
    server->sessions().bind(QStringLiteral("sid-member"), member);
    const QString home = QStringLiteral("127.0.0.1");
    for (const bool withSession : {true, false}) {
        SCOPED_TRACE(withSession ? "with its session" : "without proof");
        const QString sid = withSession ? QStringLiteral("sid-member") : QString();
        const int rounds = withSession ? 5 : CodeSendPace::kPerHour - 1;
        if (!withSession)
            advancePace(3600); // an hour later: the number's pace holds nothing of the first part
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            const QJsonObject sent = sendCode(home, sid);
            ASSERT_EQ(respCode(sent), QStringLiteral("0000")) << respMsg(sent).toStdString();
            const QString code = lastCode(member);
            for (int a = 0; a < 4; ++a)
                strangerRound(QStringLiteral("127.0.0.%1").arg((withSession ? 10 : 40) + 4 * round + a), member,
                              QStringLiteral("13800000001"), true);
            EXPECT_EQ(respCode(useCode(home, code, sid)), withSession ? QStringLiteral("0000") : QStringLiteral("20302"));
            if (!withSession) {
                const QJsonObject tooSoon = sendCode(home, sid);
                EXPECT_TRUE(respMsg(tooSoon).startsWith(QStringLiteral("验证码发送过于频繁"))) << respMsg(tooSoon).toStdString();
                advancePace(CodeSendPace::kSpacingMs / 1000);
            }
        }
        const QJsonObject sent = sendCode(home, sid);
        ASSERT_EQ(respCode(sent), QStringLiteral("0000")) << respMsg(sent).toStdString();
        EXPECT_EQ(respCode(useCode(home, lastCode(member), sid)), QStringLiteral("0000"));
    }
}

// The code send answers a number no member has as it answers a registered one, pace and all, and
// a code tried for it is wrong like any other: a prober learns nothing of which are registered,
// neither from a second ask, nor from one after the wrong tries that spend a code, nor from the
// asks of other addresses, which share the number's pace.
TEST_F(FrontDoorLogin, AnUnknownNumberIsAnsweredLikeARegisteredOne)
{
    QStringList seen[2];
    const QString numbers[2] = {QStringLiteral("13800000001"), QStringLiteral("13899999999")};
    const auto ask = [&](int n, const QString& prober) {
        const QJsonObject sent = sendCode(prober, {}, {}, numbers[n]);
        seen[n] << respCode(sent) + u' ' + respMsg(sent).left(9);
    };
    for (int n = 0; n < 2; ++n) {
        const QString prober = QStringLiteral("127.0.0.%1").arg(30 + n);
        for (int i = 0; i < 2; ++i)
            ask(n, prober);
        for (int i = 0; i < 5; ++i)
            seen[n] << respCode(useCode(prober, QStringLiteral("123456"), {}, {}, numbers[n]));
        // After the wrong tries, from the same address and from another.
        ask(n, prober);
        ask(n, QStringLiteral("127.0.0.%1").arg(40 + n));
    }
    advancePace(CodeSendPace::kSpacingMs / 1000);
    for (int n = 0; n < 2; ++n)
        ask(n, QStringLiteral("127.0.0.%1").arg(40 + n));
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1].value(0), QStringLiteral("0000 success"));
    EXPECT_EQ(seen[1].value(8), seen[1].value(1)) << "the spent code's spacing";
    EXPECT_EQ(seen[1].value(9), QStringLiteral("0000 success"));
}

// Forty addresses ask for codes to one member's number, a minute apart for two hours: the phone
// gets the number's few codes an hour, whoever asks, each refusal naming when to ask again; a
// number no member has is answered alike; the member, asking with its session, is not held up.
TEST_F(FrontDoorLogin, ANumberGetsItsFewCodesAnHourHoweverManyAsk)
{
    constexpr int addresses = 40;
    constexpr int minutes = 120;
    const QString numbers[2] = {QStringLiteral("13800000001"), QStringLiteral("13899999999")};
    QStringList seen[2];
    static const QRegularExpression waitText(QStringLiteral("^请(\\d+)(秒|分钟)后再试$"));
    // The hour is one of stepped minutes: on a running clock, a second hour served in more than
    // a minute of real time would let the number's first send of it leave the window before the
    // last minute, and a sixth code of that hour go out rightly.
    ASSERT_NO_FATAL_FAILURE(holdPace());
    for (int minute = 0; minute < minutes; ++minute) {
        for (int n = 0; n < 2; ++n) {
            // Each minute a few of the addresses ask, in turn.
            for (int k = 0; k < 4; ++k) {
                const QString source = QStringLiteral("127.0.%1.%2").arg(1 + n).arg(10 + (minute * 4 + k) % addresses);
                const QJsonObject sent = sendCode(source, {}, {}, numbers[n]);
                if (respCode(sent) == u"0000") {
                    seen[n] << QStringLiteral("%1: sent").arg(minute);
                    continue;
                }
                ASSERT_EQ(respCode(sent), QStringLiteral("20306")) << respMsg(sent).toStdString();
                const QRegularExpressionMatch m = waitText.match(respMsg(sent).mid(10));
                ASSERT_TRUE(m.hasMatch()) << respMsg(sent).toStdString();
                // The wait named is when the number's pace takes a send again.
                const int waitMinutes = m.captured(2) == u"秒" ? 1 : m.captured(1).toInt();
                EXPECT_GE(waitMinutes, 1);
                EXPECT_LE(waitMinutes, 60);
            }
        }
        advancePace(60);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(codesSent(member), 2 * CodeSendPace::kPerHour) << seen[0].join(u", ").toStdString();
    EXPECT_EQ(seen[0].size(), 2 * CodeSendPace::kPerHour) << seen[0].join(u", ").toStdString();

    server->sessions().bind(QStringLiteral("sid-member"), member);
    const QJsonObject own = sendCode(QStringLiteral("127.0.0.1"), QStringLiteral("sid-member"));
    ASSERT_EQ(respCode(own), QStringLiteral("0000")) << respMsg(own).toStdString();
    EXPECT_EQ(respCode(useCode(QStringLiteral("127.0.0.1"), lastCode(member), QStringLiteral("sid-member"))), QStringLiteral("0000"));
}

// The number's hour is exact on a held pace clock: the sixth send waits until the first is an
// hour old to the second, not a second less, whatever real time the requests take; let go, the
// clock runs on from where it stood and never back.
TEST_F(FrontDoorLogin, TheNumbersHourEndsExactlyOnAHeldPaceClock)
{
    ASSERT_NO_FATAL_FAILURE(holdPace());
    const QString number = QStringLiteral("13800000001");
    int asker = 0;
    const auto ask = [&] { return respCode(sendCode(QStringLiteral("127.0.3.%1").arg(10 + asker++ % 40), {}, {}, number)); };
    for (int i = 0; i < CodeSendPace::kPerHour; ++i) {
        ASSERT_EQ(ask(), QStringLiteral("0000")) << i;
        advancePace(60);
    }
    // The first send is kPerHour minutes old; one second short of its hour the number is still
    // refused, at the hour it is served.
    const int toHour = int(CodeSendPace::kWindowMs / 1000) - CodeSendPace::kPerHour * 60;
    advancePace(toHour - 1);
    EXPECT_EQ(ask(), QStringLiteral("20306"));
    EXPECT_EQ(ask(), QStringLiteral("20306")) << "asked again at the same moment";
    advancePace(1);
    EXPECT_EQ(ask(), QStringLiteral("0000"));
    EXPECT_EQ(ask(), QStringLiteral("20306")) << "the spacing after it";
    EXPECT_EQ(codesSent(member), CodeSendPace::kPerHour + 1);
    ASSERT_NO_FATAL_FAILURE(holdPace(false));
    EXPECT_EQ(ask(), QStringLiteral("20306")) << "the clock let go runs on from where it stood";
    EXPECT_EQ(control(QStringLiteral("/login/pace/hold"), {{QStringLiteral("held"), QStringLiteral("yes")}}).value(u"ok").toBool(), false);
}

// Every call is guarded against a form sent again but those known to read only: the read-only
// list names calls the back end serves (a stale name would leave nothing unguarded, but a call
// renamed would), and a call nobody listed is guarded, whatever its name.
TEST_F(FrontDoorLogin, EveryCallButTheReadOnlyOnesIsGuarded)
{
    for (const QString& path : ReplayGuard::readOnlyPaths())
        EXPECT_TRUE(server->https().hasSignedEndpoint(path)) << path.toStdString();
    for (const char* path : {"/memberStockPickPlan/cloudSync/copy", "/hq/level2In", "/some/futureCall", "/memberpref/setPref"})
        EXPECT_TRUE(ReplayGuard::changes(QString::fromLatin1(path))) << path;
    EXPECT_FALSE(ReplayGuard::changes(QStringLiteral("/memberStockPickPlan/cloudSync/queryList")));
}

} // namespace
