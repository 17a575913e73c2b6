// What the back end answers while the day is replayed at start on a thread of its own: the CCASS
// answers of past days come at once, made over a still market of the day's start, and are the
// answers of the ready market (their records kept by it); on a day whose own record is out they
// wait for the replay. The signed HTTPS requests that read the market wait (answered on release,
// in their order) while the login's are answered at once.
#include "backend/ccass/CcassQueries.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/push/LivePushService.h"
#include "core/env/CryptoPrimitives.h"
#include "proto/ccass.pb.h"
#include "tests/backend/ReplayHoldFixture.h"
#include "tests/support/BackendServerFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>
#include <QUrl>

#include <string>


using namespace backend;

namespace {

class AnswersWhileReplaying : public qvtest::ReplayHoldFixture {
protected:
    void startHeldAt(const QDateTime& at)
    {
        ASSERT_NO_FATAL_FAILURE(startReplayHeldAt(at));
        ASSERT_TRUE(QTest::qWaitFor([&] { return latch.entered.load(); }, qvtest::deadlineMs(10000)));
    }

    // The CCASS records' making of the still market, held at its start once hold() is called
    // until let go (and let go at the latest when the test ends).
    struct HeldMaking {
        qvtest::ReplayLatch latch;
        void hold()
        {
            ccass::setOffLoopHookForTesting([this] { latch.hold(); });
        }
        ~HeldMaking()
        {
            latch.release();
            ccass::setOffLoopHookForTesting({});
        }
    };

    // The replay held at its start on a Tuesday at 11:00 with this many processors, and a CCASS
    // answer of past days asked on `s`: returns once the records' making for it stands held.
    void askWhileTheRecordsAreMade(int processors, HeldMaking& making, std::unique_ptr<QSslSocket>& s)
    {
        ASSERT_NO_FATAL_FAILURE(startReplayHeldAt(QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong"))));
        push->setProcessors(processors);
        ASSERT_TRUE(QTest::qWaitFor([&] { return latch.entered.load(); }, qvtest::deadlineMs(10000)));
        making.hold();
        s = connectTo(server->sockets().port(SocketService::Quote));
        s->write(qv::socketframe::buildFrame(qv::socketframe::kRequest,
                                             QByteArray::fromStdString(holdingChanges("early").SerializeAsString()), true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return making.latch.entered.load(); }, qvtest::deadlineMs(30000)));
    }

    static PBRequest holdingChanges(const std::string& id)
    {
        ShareholdingChangeListRequest ask;
        for (int type = 1; type <= 4; ++type)
            ask.add_types(type);
        ask.set_limit(20);
        return request(ShareholdingChangeListRequestMsgType, id, "", &ask);
    }
};

TEST_F(AnswersWhileReplaying, TheCcassAnswersOfPastDaysComeAtOnceAndStandOnceTheMarketIsReady)
{
    // A Tuesday at 11:00 in Hong Kong: the day's own record is not out yet.
    ASSERT_NO_FATAL_FAILURE(startHeldAt(QDateTime(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong"))));
    auto s = connectTo(server->sockets().port(SocketService::Quote));
    qv::SocketFrameReader reader;
    const PBResponse early = exchange(*s, reader, holdingChanges("early"));
    EXPECT_FALSE(push->isReady());
    ASSERT_EQ(early.requestid(), "early");
    ASSERT_EQ(early.responsecode(), 0) << early.responsemsg();
    const auto rows = payloadOf<ShareholdingChangeListResponse>(early);
    ASSERT_EQ(rows.groupchange_size(), 4);
    EXPECT_GT(rows.groupchange(0).change_size(), 0);

    latch.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return push->isReady(); }, qvtest::deadlineMs(30000)));
    const PBResponse ready = exchange(*s, reader, holdingChanges("ready"));
    ASSERT_EQ(ready.responsecode(), 0) << ready.responsemsg();
    EXPECT_EQ(payloadOf<ShareholdingChangeListResponse>(ready).SerializeAsString(), rows.SerializeAsString());
}

TEST_F(AnswersWhileReplaying, OnFewProcessorsTheReplayWaitsWhileTheCcassRecordsAreMade)
{
    // One processor for the replay and the answers: the records' making goes first.
    HeldMaking making;
    std::unique_ptr<QSslSocket> s;
    ASSERT_NO_FATAL_FAILURE(askWhileTheRecordsAreMade(1, making, s));
    qv::SocketFrameReader reader;

    // The replay, let go, stops at its next minute while the records are made.
    latch.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return push->replayWaiting(); }, qvtest::deadlineMs(30000)));
    EXPECT_FALSE(push->isReady());

    making.latch.release();
    std::vector<PBResponse> answers;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            qvtest::takeAnswers(reader, s->readAll(), [&](PBResponse&& r) { answers.push_back(std::move(r)); });
            return !answers.empty() && push->isReady();
        },
        qvtest::deadlineMs(60000)));
    ASSERT_EQ(answers[0].requestid(), "early");
    EXPECT_EQ(answers[0].responsecode(), 0) << answers[0].responsemsg();
    EXPECT_GT(payloadOf<ShareholdingChangeListResponse>(answers[0]).groupchange(0).change_size(), 0);
    EXPECT_FALSE(push->replayWaiting());
}

TEST_F(AnswersWhileReplaying, OnMoreProcessorsTheReplayGoesOnBesideTheCcassRecords)
{
    HeldMaking making;
    std::unique_ptr<QSslSocket> s;
    ASSERT_NO_FATAL_FAILURE(askWhileTheRecordsAreMade(64, making, s));
    qv::SocketFrameReader reader;
    // The processors suffice for both: the market is ready while the records are still made.
    latch.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return push->isReady(); }, qvtest::deadlineMs(60000)));
    EXPECT_FALSE(push->replayWaiting());
    making.latch.release();
    std::vector<PBResponse> answers;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            qvtest::takeAnswers(reader, s->readAll(), [&](PBResponse&& r) { answers.push_back(std::move(r)); });
            return !answers.empty();
        },
        qvtest::deadlineMs(60000)));
    ASSERT_EQ(answers[0].requestid(), "early");
    EXPECT_EQ(answers[0].responsecode(), 0) << answers[0].responsemsg();
}

// Whoever starts a terminal against a back end still replaying its day (the terminal's requests
// that read the market wait meanwhile) can tell from the control port when the market moves: it
// answers at once while the replay runs.
TEST_F(AnswersWhileReplaying, TheControlPortTellsWhetherTheMarketIsReadyWithoutWaitingForIt)
{
    ASSERT_NO_FATAL_FAILURE(startHeldAt(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong"))));
    const auto ready = [this](bool* answered) {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(
            QUrl(QStringLiteral("http://127.0.0.1:%1/market/ready").arg(server->ports().control))));
        *answered = QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(10000));
        const QJsonObject o = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return std::string(!o.value(u"ready").isBool() ? "no answer" : o.value(u"ready").toBool() ? "ready" : "not ready");
    };
    bool answered = false;
    EXPECT_EQ(ready(&answered), "not ready");
    EXPECT_TRUE(answered) << "asked while the replay is held, the answer comes at once";
    EXPECT_FALSE(push->isReady());

    latch.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return push->isReady(); }, qvtest::deadlineMs(30000)));
    EXPECT_EQ(ready(&answered), "ready");
}

TEST_F(AnswersWhileReplaying, OnADayWhoseRecordIsOutTheCcassAnswersWaitForTheReplay)
{
    // A Saturday: Friday's record is out, and its close is the replay's.
    ASSERT_NO_FATAL_FAILURE(startHeldAt(QDateTime(QDate(2027, 1, 2), QTime(10, 0), QTimeZone("Asia/Hong_Kong"))));
    auto s = connectTo(server->sockets().port(SocketService::Quote));
    qv::SocketFrameReader reader;
    s->write(qv::socketframe::buildFrame(qv::socketframe::kRequest,
                                         QByteArray::fromStdString(holdingChanges("held").SerializeAsString()), true));
    // The init behind it is answered first: the server had the request and holds it.
    EXPECT_EQ(exchange(*s, reader, request(SocketInitRequestMsgType, "init-again", "", nullptr)).requestid(), "init-again");
    EXPECT_EQ(server->sockets().heldRequests(), 1);
    latch.release();
    std::vector<qv::SocketFrameReader::Frame> frames;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            reader.append(s->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                if (f.header.messageType == 2)
                    frames.push_back(std::move(f));
            });
            return !frames.empty();
        },
        qvtest::deadlineMs(30000)));
    EXPECT_TRUE(push->isReady());
}

// Sends a signed request over the HTTPS connection, as the terminal writes it, with the fields
// given in its buzz.
void signedPost(QSslSocket& s, const QString& path, const QByteArray& key, QJsonObject fields = {})
{
    const QString base = QStringLiteral(R"({"sid":"s1","version":"1","clientType":"8","agentID":"a","imei":"i","appType":"4","lang":"zh_CN"})");
    fields.insert(u"n", QString::number(QDateTime::currentMSecsSinceEpoch()) + path);
    const QString buzz = QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
    const QByteArray text = QStringLiteral("base=%1&buzz=%2&format=json").arg(base, buzz).toUtf8();
    const QByteArray sign = qv::CryptoPrimitives::hmacSha1(key, text).toBase64();
    const QByteArray body = "base=" + QUrl::toPercentEncoding(base) + "&buzz=" + QUrl::toPercentEncoding(buzz)
                            + "&format=json&sign=" + QUrl::toPercentEncoding(QString::fromLatin1(sign));
    s.write("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

// Whether the bytes hold an answer's head and its whole body.
bool wholeAnswer(const QByteArray& got)
{
    const qsizetype end = got.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const qsizetype at = got.toLower().indexOf("content-length:");
    if (at < 0 || at > end)
        return false;
    const qsizetype eol = got.indexOf("\r\n", at);
    return got.size() >= end + 4 + got.mid(at + 15, eol - at - 15).trimmed().toLongLong();
}

std::unique_ptr<QSslSocket> httpsTo(quint16 port)
{
    auto s = std::make_unique<QSslSocket>();
    s->setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
    s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->isEncrypted(); }, qvtest::deadlineMs(10000)));
    return s;
}

// The codes of the day's listings (the option chains' contracts and the futures months) with the
// previous closes they are listed at.
QStringList listedCloses(const SimulatedMarket& market)
{
    QStringList out;
    for (const SimSecurity& s : market.dailySecurities())
        out << s.code + u'=' + QString::number(s.lastClose, 'g', 17);
    return out;
}

// The terminal's configuration names the version of the security master, which follows the day's
// listings: it comes while the day is replayed at start, as it comes once the market is ready, and
// the listing it names is the one the ready market makes.
TEST_F(AnswersWhileReplaying, TheConfigurationComesAtOnceAndNamesTheReadyMarketsMaster)
{
    // A Tuesday at 10:30 in Hong Kong: Monday evening in New York.
    ASSERT_NO_FATAL_FAILURE(startHeldAt(QDateTime(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong"))));
    const QByteArray key = "back-end-test-key-24char";
    server->https().setChannelKey(key);
    const auto configuration = [&] {
        auto s = httpsTo(server->ports().https);
        signedPost(*s, QStringLiteral("/app/config/info/main"), key, {{QStringLiteral("configType"), QStringLiteral("6")}});
        QByteArray got;
        if (!QTest::qWaitFor(
                [&] {
                    got += s->readAll();
                    return wholeAnswer(got);
                },
                qvtest::deadlineMs(10000)))
            return QJsonObject();
        return QJsonDocument::fromJson(got.mid(got.indexOf("\r\n\r\n") + 4)).object().value(u"config").toObject();
    };
    const QJsonObject early = configuration();
    EXPECT_FALSE(push->isReady());
    ASSERT_FALSE(early.isEmpty()) << "the configuration waits for the replay";
    // The version names the day's listings: Hong Kong's futures day, then New York's.
    EXPECT_TRUE(early.value(u"stockDefinitionVersion").toString().endsWith(u".20261229.20261228"))
        << early.value(u"stockDefinitionVersion").toString().toStdString();
    const QStringList listedEarly = listedCloses(server->market());
    EXPECT_FALSE(listedEarly.isEmpty());

    latch.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return push->isReady(); }, qvtest::deadlineMs(30000)));
    EXPECT_EQ(configuration(), early);
    // The day's listings, and the version they give, made again over the ready market.
    auto [day, rows] = server->market().dailyListing();
    server->market().setDailyListing(day, rows);
    EXPECT_EQ(listedCloses(server->market()), listedEarly);
    EXPECT_EQ(configuration(), early);
}

TEST(HttpsHold, HeldPathsAreAnsweredOnReleaseInTheirOrderTheOthersAtOnce)
{
    const QByteArray key = "back-end-test-key-24char";
    HttpsService https;
    QString error;
    ASSERT_TRUE(https.setupTls(qvtest::tlsDir(), &error)) << error.toStdString();
    https.setChannelKey(key);
    QStringList served;
    for (const QString& path : {QStringLiteral("/market/a"), QStringLiteral("/market/b"), QStringLiteral("/passport/login")})
        https.addSignedEndpoint(path, [&served, path](const SignedRequest&) {
            served << path;
            HttpsService::Answer a;
            a.data = path;
            return a;
        });
    const quint16 port = https.start(0, &error);
    ASSERT_NE(port, 0) << error.toStdString();
    https.holdSigned([](const QString& path) { return path.startsWith(u"/market/"); });

    auto held = httpsTo(port);
    auto login = httpsTo(port);
    signedPost(*held, QStringLiteral("/market/a"), key);
    signedPost(*held, QStringLiteral("/market/b"), key);
    signedPost(*login, QStringLiteral("/passport/login"), key);
    QByteArray heldGot, loginGot;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            loginGot += login->readAll();
            return wholeAnswer(loginGot);
        },
        qvtest::deadlineMs(10000)));
    EXPECT_TRUE(loginGot.contains("/passport/login"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return https.heldCount() == 2; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(served, QStringList{QStringLiteral("/passport/login")});
    heldGot += held->readAll();
    EXPECT_TRUE(heldGot.isEmpty());

    https.releaseHeld();
    EXPECT_EQ(served, (QStringList{QStringLiteral("/passport/login"), QStringLiteral("/market/a"), QStringLiteral("/market/b")}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            heldGot += held->readAll();
            const qsizetype second = heldGot.indexOf("HTTP/1.1", 1);
            return second > 0 && wholeAnswer(heldGot.mid(second));
        },
        qvtest::deadlineMs(10000)));
    EXPECT_LT(heldGot.indexOf("/market/a"), heldGot.indexOf("/market/b"));
    EXPECT_FALSE(https.holding());
}

} // namespace
