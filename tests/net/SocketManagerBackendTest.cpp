// The socket manager against the local back end: handshake, send gate, heartbeats, watchdog,
#include "tests/support/TestEnvironment.h"
#include "backend/control/ServedSid.h"
// response codes, pushes and reconnection, with the one-second ticks driven by the test.
#include "tests/support/BackendProcess.h"
#include "core/base/QVLaunchSettings.h"
#include "net/socket/NetworkReachability.h"
#include "proto/chart_data.pb.h"
#include "proto/QVAnyPacking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QNetworkInformation>
#include <QSslCertificate>
#include <QSslSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using C = QVSocketManager::Connection;

QString managerPtName(int t) { return QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, t); }
QString managerHqName(int t) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, t); }
QString managerHqPush(int t) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, t); }

class ManagerRecorder : public QObject {
public:
    void watch(const QString& name)
    {
        QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification& n) { seen.append(n); },
                                                          name);
    }
    int count(const QString& name) const
    {
        int n = 0;
        for (const auto& s : seen)
            n += s.name == name;
        return n;
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& s : seen)
            out << s.name;
        return out;
    }
    QList<QVNotification> seen;
};

struct Written {
    int connection;
    quint32 messageType;
    quint32 requestType;
    qint64 tick;
};

class SocketLive : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* m = nullptr;
    QList<Written> written;
    qint64 ticks = 0;
    ManagerRecorder rec;

    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        m = &QVSocketManager::shareSocketManager();
        m->setAutomaticTimer(false);
        m->setReachabilityMonitoring(false);
        m->services().hasLogin = [] { return true; };
        m->services().sessionId = [] { return QStringLiteral("sid-42"); };
        m->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        QObject::connect(m, &QVSocketManager::frameWritten, m, [this](int c, quint32 type, quint32 req) {
            written.append({c, type, req, ticks});
        });
        for (const char* n : {KSocketPtDidDisConnectedNotification, KSocketHqDidDisConnectedNotification,
                              KSocketHqPushDidDisConnectedNotification, QVLoginKickedNotification,
                              QVLoginTimeOutNotification, QVDealLockScreenKey})
            rec.watch(QString::fromLatin1(n));
    }

    void TearDown() override
    {
        if (m)
            m->cutOffSocket();
    }

    bool waitFor(const std::function<bool()>& done, int ms = 8000)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > qvtest::deadlineMs(ms))
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return true;
    }

    bool allInited() const { return m->ptInited() && m->hqInited() && m->hqPushInited(); }

    void tick()
    {
        ++ticks;
        m->longConnectTimerHandle();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Ticks until the next heartbeat slot has run (the slot is the tick that brings the cycle to 0).
    void tickToNextSlot()
    {
        do
            tick();
        while (m->timerCount() != 0);
    }

    void connectAll()
    {
        m->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return allInited(); })) << "pt " << m->ptInited() << " hq " << m->hqInited()
                                                           << " push " << m->hqPushInited();
    }

    QJsonArray requests() { return backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray(); }

    // A statistics push of AAPL's, as the push connection carries them.
    static QByteArray statisticsPush()
    {
        PBNotify notify;
        notify.set_notifymsgtype(static_cast<NotifyMsgType>(20));
        StatisticsNotify stats;
        stats.set_stockcode("AAPL");
        qv::QVAnyPacking::pack(stats, notify.mutable_payload());
        return qv::socketframe::buildFrame(3, QByteArray::fromStdString(notify.SerializeAsString()), true);
    }
    // Whether a push the server sends now reaches the manager.
    bool aPushArrives()
    {
        rec.watch(managerHqPush(20));
        rec.seen.clear();
        backend.control(QStringLiteral("/socket/raw"),
                        {{QStringLiteral("channel"), 2}, {QStringLiteral("hex"), QString::fromLatin1(statisticsPush().toHex())}});
        return waitFor([&] { return rec.count(managerHqPush(20)) == 1; });
    }

    // The notification of a channel's connection going down, and the connection (platform, quote, push).
    static constexpr const char* kDowns[3] = {KSocketPtDidDisConnectedNotification, KSocketHqDidDisConnectedNotification,
                                              KSocketHqPushDidDisConnectedNotification};
    static constexpr C kConnections[3] = {C::Pt, C::Hq, C::HqPush};

    // After the channel's connection went down: every connection is up again, nothing of the old
    // stream is kept, and no other connection went down.
    void expectBackAloneAfterItsDrop(int channel)
    {
        ASSERT_TRUE(waitFor([&] { return allInited(); }));
        EXPECT_EQ(m->serialization(kConnections[channel]).bufferedBytes(), 0);
        for (int other = 0; other < 3; ++other)
            if (other != channel)
                EXPECT_EQ(rec.count(QString::fromLatin1(kDowns[other])), 0) << kDowns[other];
    }

    int heartbeatsWritten(C c) const
    {
        int n = 0;
        for (const auto& w : written)
            n += w.connection == c && w.messageType == 0;
        return n;
    }
};

} // namespace

TEST_F(SocketLive, KeepsThreeConnectionsAliveAndExchangesCatalogueMessages)
{
    connectAll();
    // Each connection's first request was its init; nothing went out before it was accepted.
    const QJsonArray log = requests();
    ASSERT_GE(log.size(), 3);
    QSet<int> seenChannel;
    for (const auto& v : log) {
        const QJsonObject e = v.toObject();
        EXPECT_FALSE(e.value(u"beforeInit").toBool());
        if (!seenChannel.contains(e.value(u"channel").toInt())) {
            EXPECT_EQ(e.value(u"requestMsgType").toInt(), 5);
            EXPECT_EQ(e.value(u"payloadType").toString(), QStringLiteral("SocketInitRequest"));
            EXPECT_EQ(e.value(u"sid").toString(), backend::servedSid(QStringLiteral("sid-42")));
            const QJsonObject init = e.value(u"payload").toObject();
            EXPECT_EQ(init.value(u"sellClient").toString(), QStringLiteral("8"));
            EXPECT_EQ(init.value(u"requireCompress").toString(), QStringLiteral("YES"));
            EXPECT_EQ(init.value(u"connPointInfo").toString(), QStringLiteral("(null)|127.0.0.1|0"));
            EXPECT_EQ(init.value(u"clientIp").toString(), QStringLiteral("127.0.0.1"));
            EXPECT_FALSE(init.contains(u"extAttr")); // production environment: no extra attribute
            seenChannel.insert(e.value(u"channel").toInt());
        }
    }
    EXPECT_EQ(seenChannel.size(), 3);

    // Two heartbeat cycles: every slot is answered, nothing is cut.
    for (int slot = 0; slot < 2; ++slot) {
        tickToNextSlot();
        ASSERT_TRUE(waitFor([&] {
            return m->beatCount(C::Pt) == 0 && m->beatCount(C::Hq) == 0 && m->beatCount(C::HqPush) == 0;
        }));
    }
    EXPECT_EQ(heartbeatsWritten(C::Pt), 2);
    EXPECT_EQ(heartbeatsWritten(C::HqPush), 2);
    EXPECT_TRUE(allInited());
    EXPECT_EQ(rec.seen.size(), 0) << rec.names().join(u',').toStdString();

    // A catalogue request and its answer, matched by request id.
    backend.control(QStringLiteral("/socket/answer"),
                    {{QStringLiteral("requestMsgType"), 84},
                     {QStringLiteral("payloadType"), QStringLiteral("CommonStringResponse")},
                     {QStringLiteral("payload"), QJsonObject{{QStringLiteral("data"), QStringLiteral("dark")}}}});
    rec.watch(managerPtName(84));
    MemberPrefGetRequest pref;
    pref.set_preftype(7);
    m->sendRequest(C::Pt, MemberPrefGetRequestMsgType, &pref, QStringLiteral("owner7_1"));
    ASSERT_TRUE(waitFor([&] { return rec.count(managerPtName(84)) == 1; }));
    const auto response = QVSocketNotifyCenter::responseOf(rec.seen.last());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestid(), "owner7_1");
    EXPECT_EQ(response->requestmsgtype(), MemberPrefGetRequestMsgType);
    EXPECT_EQ(response->responsecode(), 0);
    const auto answer = qv::QVAnyPacking::unpackAs<CommonStringResponse>(response->payload());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->data(), "dark");
    const QJsonObject last = requests().last().toObject();
    EXPECT_EQ(last.value(u"payloadType").toString(), QStringLiteral("MemberPrefGetRequest"));
    EXPECT_EQ(last.value(u"requestId").toString(), QStringLiteral("owner7_1"));

    // A quote request without a handler is still answered, on the quote name.
    rec.watch(managerHqName(31));
    HqBasicDataQueryBasicRequest basic;
    basic.set_securitycode("00700.HK");
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &basic, QStringLiteral("chart_9"));
    ASSERT_TRUE(waitFor([&] { return rec.count(managerHqName(31)) == 1; }));

    // A push on the quote-push connection arrives under its notify type with its payload.
    rec.watch(managerHqPush(39));
    const QJsonObject pushed = backend.control(
        QStringLiteral("/socket/push"),
        {{QStringLiteral("channel"), 2}, {QStringLiteral("notifyMsgType"), 39},
         {QStringLiteral("payloadType"), QStringLiteral("StatisticsNotify")},
         {QStringLiteral("payload"),
          QJsonObject{{QStringLiteral("stockCode"), QStringLiteral("00700.HK")}, {QStringLiteral("lastPrice"), "321.4"}}}});
    EXPECT_EQ(pushed.value(u"clients").toInt(), 1);
    ASSERT_TRUE(waitFor([&] { return rec.count(managerHqPush(39)) == 1; }));
    const auto stats = qv::QVAnyPacking::unpackAs<StatisticsNotify>(*QVSocketNotifyCenter::payloadOf(rec.seen.last()));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->stockcode(), "00700.HK");
    EXPECT_EQ(stats->lastprice(), "321.4");
}

// Identical questions of a security's basic data asked while the first is on its way go out once,
// and every asker gets the answer under its own request id; another security, a later question
// and a lost connection each ask anew. A type whose answers may differ is never shared.
TEST_F(SocketLive, IdenticalBasicDataQuestionsOnTheirWayShareOneRequest)
{
    connectAll();
    rec.watch(managerHqName(31));
    auto sentOf = [&](quint32 type) {
        int n = 0;
        for (const auto& w : written)
            n += w.messageType == 1 && w.requestType == type;
        return n;
    };
    auto idsAnswered = [&] {
        QStringList ids;
        for (const auto& n : rec.seen)
            if (n.name == managerHqName(31))
                if (const auto r = QVSocketNotifyCenter::responseOf(n))
                    ids << QString::fromStdString(r->requestid());
        return ids;
    };
    HqBasicDataQueryBasicRequest tencent;
    tencent.set_securitycode("00700.HK");
    tencent.set_datatype("10000");
    HqBasicDataQueryBasicRequest other;
    other.set_securitycode("00005.HK");
    other.set_datatype("10000");
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("header_1"));
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("chart_2"));
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("book_3"));
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &other, QStringLiteral("list_4"));
    EXPECT_EQ(sentOf(HqBasicDataQueryBasicRequestMsgType), 2);
    EXPECT_EQ(m->sharedRequestJoins(), 2);
    ASSERT_TRUE(waitFor([&] { return idsAnswered().size() == 4; })) << idsAnswered().join(u',').toStdString();
    QStringList ids = idsAnswered();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"book_3", "chart_2", "header_1", "list_4"}));
    // Each asker's copy carries the same answer.
    for (const auto& n : rec.seen)
        if (const auto r = QVSocketNotifyCenter::responseOf(n))
            EXPECT_EQ(r->requestmsgtype(), HqBasicDataQueryBasicRequestMsgType);

    // Answered a moment ago: the same question is answered with a copy, after the call returns,
    // and nothing goes out; another security still asks.
    qint64 offsetMs = 0;
    m->services().currentMSecsSinceEpoch = [&] { return QDateTime::currentMSecsSinceEpoch() + offsetMs; };
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("pane_8"));
    EXPECT_EQ(idsAnswered().size(), 4);
    EXPECT_EQ(sentOf(HqBasicDataQueryBasicRequestMsgType), 2);
    ASSERT_TRUE(waitFor([&] { return idsAnswered().contains(QStringLiteral("pane_8")); }));
    EXPECT_EQ(m->sharedRequestJoins(), 3);

    // Older than the fresh-answer time, or forgotten after an entitlement change: the question
    // goes out again.
    offsetMs += QVSocketManager::kFreshAnswerMs;
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("header_5"));
    EXPECT_EQ(sentOf(HqBasicDataQueryBasicRequestMsgType), 3);
    ASSERT_TRUE(waitFor([&] { return idsAnswered().contains(QStringLiteral("header_5")); }));
    m->forgetRecentAnswers();
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("header_9"));
    EXPECT_EQ(sentOf(HqBasicDataQueryBasicRequestMsgType), 4);
    ASSERT_TRUE(waitFor([&] { return idsAnswered().contains(QStringLiteral("header_9")); }));
    m->services().currentMSecsSinceEpoch = nullptr;

    // A question on its way when the connection drops is asked anew after the reconnect.
    m->forgetRecentAnswers();
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("header_6"));
    m->cutOffHqSocket();
    m->connectToAddress(C::Hq);
    ASSERT_TRUE(waitFor([&] { return m->hqInited(); }));
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, &tencent, QStringLiteral("header_7"));
    EXPECT_EQ(sentOf(HqBasicDataQueryBasicRequestMsgType), 6);

    // A day's minutes asked twice while on their way go out once.
    HqRealTimeQueryMinuteTimeRequestV2 minutes;
    minutes.set_securitycode("00700.HK");
    minutes.set_datatype("10000");
    const int minutesBefore = sentOf(HqRealTimeQueryMinuteTimeRequestMsgTypeV2);
    m->sendRequest(C::Hq, HqRealTimeQueryMinuteTimeRequestMsgTypeV2, &minutes, QStringLiteral("thumb_1"));
    m->sendRequest(C::Hq, HqRealTimeQueryMinuteTimeRequestMsgTypeV2, &minutes, QStringLiteral("thumb_2"));
    EXPECT_EQ(sentOf(HqRealTimeQueryMinuteTimeRequestMsgTypeV2), minutesBefore + 1);

    // Not a shared type: every question goes out.
    MemberPrefGetRequest pref;
    pref.set_preftype(7);
    m->sendRequest(C::Pt, MemberPrefGetRequestMsgType, &pref, QStringLiteral("a_1"));
    m->sendRequest(C::Pt, MemberPrefGetRequestMsgType, &pref, QStringLiteral("b_2"));
    EXPECT_EQ(sentOf(MemberPrefGetRequestMsgType), 2);
}

TEST_F(SocketLive, ConnectsOverVerifiedTlsOnly)
{
    connectAll();
    for (C c : {C::Pt, C::Hq, C::HqPush}) {
        auto* tls = qobject_cast<QSslSocket*>(m->connectionSocket(c));
        ASSERT_TRUE(tls);
        EXPECT_TRUE(tls->isEncrypted()) << c;
        EXPECT_EQ(tls->peerCertificate().subjectInfo(QSslCertificate::CommonName), QStringList{QStringLiteral("localhost")});
    }
    m->cutOffSocket();
    ASSERT_TRUE(waitFor([&] { return !m->ptInited(); }));

    // Without the local CA among the trusted ones the handshake fails and nothing is sent: the
    // certificate error is never ignored.
    const QString savedCa = QVLaunchSettings::current().caFile;
    QVLaunchSettings::current().caFile.clear();
    const int requestsBefore = int(requests().size());
    auto* pt = m->connectionSocket(C::Pt);
    bool handshakeFailed = false;
    QObject scope; // the connection ends with the test
    QObject::connect(pt, &QAbstractSocket::errorOccurred, &scope, [&](QAbstractSocket::SocketError e) {
        handshakeFailed = handshakeFailed || e == QAbstractSocket::SslHandshakeFailedError;
    });
    m->connectToAddress(C::Pt);
    EXPECT_TRUE(waitFor([&] { return handshakeFailed; }));
    EXPECT_FALSE(m->ptInited());
    EXPECT_EQ(int(requests().size()), requestsBefore);
    QVLaunchSettings::current().caFile = savedCa;
}

TEST_F(SocketLive, ARequestTooLongForAFrameIsRefusedNotCut)
{
    connectAll();
    QStringList refusals;
    QObject scope; // the connection ends with the test
    QObject::connect(m, &QVSocketManager::frameRefused, &scope, [&](int c, quint32 type, const QString& error) {
        refusals << QStringLiteral("%1/%2: %3").arg(c).arg(type).arg(error);
    });
    // 32 MiB of text, sent uncompressed: longer than the 25-bit length of a frame header.
    m->setReqCompress(false);
    CommonStringResponse huge;
    huge.mutable_data()->assign(size_t(qv::socketframe::kMaxSendLength) + 1, 'x');
    const int writtenBefore = int(written.size());
    m->sendRequest(C::Pt, MemberPrefGetRequestMsgType, &huge, QStringLiteral("huge_1"));
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("refused"))) << refusals.first().toStdString();
    EXPECT_EQ(int(written.size()), writtenBefore);
    huge.Clear();

    // The stream is intact: the next request is answered on the same connection.
    rec.watch(managerPtName(84));
    MemberPrefGetRequest pref;
    pref.set_preftype(7);
    m->sendRequest(C::Pt, MemberPrefGetRequestMsgType, &pref, QStringLiteral("after_1"));
    ASSERT_TRUE(waitFor([&] { return rec.count(managerPtName(84)) == 1; }));
    EXPECT_TRUE(m->ptInited());
}

TEST_F(SocketLive, OnlyTheInitRequestGoesOutBeforeAcceptanceAndTheWatchdogCuts)
{
    // The platform's init answer carries a failure code: the connection stays not initialised.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 0}, {QStringLiteral("requestMsgType"), 5}, {QStringLiteral("code"), 3}});
    rec.watch(managerPtName(5));
    m->buildSocketConnect();
    ASSERT_TRUE(waitFor([&] { return rec.count(managerPtName(5)) == 1 && m->hqInited() && m->hqPushInited(); }));
    EXPECT_FALSE(m->ptInited());
    EXPECT_EQ(m->initTimes(C::Pt), 0);

    written.clear();
    MemberPrefGetRequest pref;
    m->sendRequest(C::Pt, MemberPrefGetRequestMsgType, &pref, QStringLiteral("early_1"));
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, nullptr, QStringLiteral("quote_1"));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].connection, C::Hq);

    // Ten ticks connected without acceptance are tolerated; the eleventh cuts and reconnects.
    for (int i = 1; i <= 10; ++i) {
        tick();
        EXPECT_EQ(m->initTimes(C::Pt), i);
        EXPECT_EQ(m->socket()->state(), QAbstractSocket::ConnectedState);
    }
    tick();
    EXPECT_EQ(m->initTimes(C::Pt), 0);
    ASSERT_TRUE(waitFor([&] { return rec.count(QString::fromLatin1(KSocketPtDidDisConnectedNotification)) == 1; }));
    // The reconnection is accepted this time.
    ASSERT_TRUE(waitFor([&] { return m->ptInited(); }));
    for (const auto& v : requests())
        EXPECT_NE(v.toObject().value(u"requestMsgType").toInt(), int(MemberPrefGetRequestMsgType));
    EXPECT_EQ(rec.count(QString::fromLatin1(KSocketHqDidDisConnectedNotification)), 0);
}

TEST_F(SocketLive, HeartbeatsCutASilentConnectionAtTheFourthSlot)
{
    connectAll();
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 1}, {QStringLiteral("stall"), true}});
    written.clear();
    QList<qint64> slotTicks;
    for (int slot = 1; slot <= 3; ++slot) {
        tickToNextSlot();
        slotTicks << ticks;
        ASSERT_TRUE(waitFor([&] { return m->beatCount(C::Pt) == 0; })); // the platform answers
        EXPECT_EQ(m->beatCount(C::Hq), slot);
        EXPECT_EQ(m->hqSocket()->state(), QAbstractSocket::ConnectedState);
    }
    EXPECT_EQ(slotTicks[1] - slotTicks[0], 30);
    EXPECT_EQ(slotTicks[2] - slotTicks[1], 30);
    EXPECT_EQ(heartbeatsWritten(C::Hq), 3);
    tickToNextSlot(); // the fourth slot: no heartbeat, the quote connection is cut
    EXPECT_EQ(heartbeatsWritten(C::Hq), 3);
    ASSERT_TRUE(waitFor([&] { return rec.count(QString::fromLatin1(KSocketHqDidDisConnectedNotification)) == 1; }));
    EXPECT_EQ(rec.count(QString::fromLatin1(KSocketPtDidDisConnectedNotification)), 0);
    EXPECT_TRUE(m->ptInited());

    // It reconnects at once; the stalled service never accepts the init, so the watchdog cuts it
    // again on the eleventh tick.
    ASSERT_TRUE(waitFor([&] { return m->hqSocket()->state() == QAbstractSocket::ConnectedState; }));
    ASSERT_TRUE(waitFor([&] { return !m->hqInited(); }));
    int cutAt = 0;
    for (int i = 1; i <= 12 && !cutAt; ++i) {
        tick();
        if (m->initTimes(C::Hq) == 0)
            cutAt = i;
    }
    EXPECT_EQ(cutAt, 11);

    // A heartbeat answer after unanswered slotTicks sets the counter back to zero.
    // (The init sent while the service was stalled stays unanswered: the watchdog cuts once more.)
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("stall"), false}});
    for (int i = 0; i < 30 && !m->hqInited(); ++i) {
        tick();
        waitFor([&] { return m->hqInited(); }, 100);
    }
    ASSERT_TRUE(m->hqInited());
    tickToNextSlot();
    ASSERT_TRUE(waitFor([&] { return m->beatCount(C::Hq) == 0; }));
}

TEST_F(SocketLive, ServerResponseCodesRunTheirFlows)
{
    connectAll();
    const QString kicked = QString::fromLatin1(QVLoginKickedNotification);
    const QString lock = QString::fromLatin1(QVDealLockScreenKey);
    rec.watch(managerPtName(84));
    rec.watch(managerPtName(17));
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 0}, {QStringLiteral("code"), 10016}});
    MemberPrefGetRequest pref;
    m->sendRequest(C::Pt, MemberPrefGetRequestMsgType, &pref, QStringLiteral("a_1"));
    ASSERT_TRUE(waitFor([&] { return rec.count(kicked) == 1; }));
    EXPECT_EQ(rec.names().mid(rec.names().indexOf(managerPtName(84))), (QStringList{managerPtName(84), kicked}));

    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 0}, {QStringLiteral("requestMsgType"), 17}, {QStringLiteral("code"), 112}});
    m->sendRequest(C::Pt, StockEntrustRequestMsgType, nullptr, QStringLiteral("a_2"));
    ASSERT_TRUE(waitFor([&] { return rec.count(lock) == 1; }));
    EXPECT_TRUE(QVSocketNotifyCenter::objectOf(rec.seen.last()).toMap().value(QStringLiteral("Timeout")).toBool());

    // 10014 on the quote connection: no longer initialised; the watchdog takes it from there.
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 1}, {QStringLiteral("code"), 10014}});
    rec.watch(managerHqName(31));
    m->sendRequest(C::Hq, HqBasicDataQueryBasicRequestMsgType, nullptr, QStringLiteral("a_3"));
    ASSERT_TRUE(waitFor([&] { return rec.count(managerHqName(31)) == 1; }));
    EXPECT_FALSE(m->hqInited());
    EXPECT_TRUE(m->ptInited());
}

TEST_F(SocketLive, ReconnectsAfterTheServerDropsAndRebuildsABrokenStream)
{
    connectAll();
    backend.control(QStringLiteral("/socket/drop"), {});
    ASSERT_TRUE(waitFor([&] { return rec.seen.size() == 3; })) << rec.names().join(u',').toStdString();
    EXPECT_FALSE(m->ptInited() || m->hqInited() || m->hqPushInited());
    tick(); // the next tick reconnects every connection that is down
    ASSERT_TRUE(waitFor([&] { return allInited(); }));

    // Stray bytes on a connection, one whose second byte starts what looks like an answer of
    // 206,077 bytes: the stream is not searched for the next header (which would wait for that
    // "body") but rebuilt at once, on each connection; the others stay up, and pushes resume.
    const QByteArray frame = statisticsPush();
    const QByteArray stray = QByteArray::fromHex("c44a0324fd") + QByteArray(3000, char(0x5A));
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(channel);
        rec.seen.clear();
        backend.control(QStringLiteral("/socket/raw"),
                        {{QStringLiteral("channel"), channel}, {QStringLiteral("hex"), QString::fromLatin1((stray + frame).toHex())}});
        ASSERT_TRUE(waitFor([&] { return rec.count(QString::fromLatin1(kDowns[channel])) == 1; })) << rec.names().join(u',').toStdString();
        expectBackAloneAfterItsDrop(channel);
    }
    EXPECT_TRUE(aPushArrives());

    // A header announcing more than the limit: the connection is rebuilt, nothing crashes.
    rec.seen.clear();
    backend.control(QStringLiteral("/socket/raw"), {{QStringLiteral("channel"), 1}, {QStringLiteral("hex"), "48200000"}});
    ASSERT_TRUE(waitFor([&] { return rec.count(QString::fromLatin1(KSocketHqDidDisConnectedNotification)) == 1; }));
    ASSERT_TRUE(waitFor([&] { return m->hqInited(); }));
    EXPECT_TRUE(m->ptInited());
    EXPECT_TRUE(m->hqPushInited());
}

// A header that cannot be the server's on its connection (a body longer than that connection ever
// carries, though within the protocol's 2 MB; a type no server sends) or a body whose first bytes
// cannot begin what its header announces: the connection is rebuilt at once, not after a
// heartbeat cycle of waiting for the "body", on each connection, the others untouched; pushes
// come again.
TEST_F(SocketLive, AFrameThatCannotBeTheServersRebuildsItsConnectionAtOnce)
{
    connectAll();
    for (int channel = 0; channel < 3; ++channel) {
        const quint32 cap = m->serialization(kConnections[channel]).maxBodyLength();
        ASSERT_LT(cap, qv::socketframe::kMaxReceiveLength) << channel;
        const struct {
            const char* what;
            QByteArray bytes;
        } cases[] = {
            {"a length past the connection's own cap", qv::socketframe::headerBytes(1, qv::socketframe::kResponse, 0, cap + 1)},
            {"a deflated answer of 206,077 bytes that is no zlib stream",
             qv::socketframe::headerBytes(1, qv::socketframe::kResponse, 0, 206077) + QByteArray(3000, char(0x5A))},
            {"a plain push whose body is no envelope",
             qv::socketframe::headerBytes(1, qv::socketframe::kPush, 1, 206077) + QByteArray(3000, char(0))},
            {"a type no server sends", qv::socketframe::headerBytes(1, 7, 0, 10) + QByteArray(10, 'x')},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on connection " + std::to_string(channel));
            rec.seen.clear();
            backend.control(QStringLiteral("/socket/raw"),
                            {{QStringLiteral("channel"), channel}, {QStringLiteral("hex"), QString::fromLatin1(c.bytes.toHex())}});
            ASSERT_TRUE(waitFor([&] { return rec.count(QString::fromLatin1(kDowns[channel])) == 1; })) << rec.names().join(u',').toStdString();
            expectBackAloneAfterItsDrop(channel);
        }
    }
    EXPECT_TRUE(aPushArrives());
}

// Headers that pass for the server's (a length its connection carries, a type it sends, a body
// that may begin so) whose bodies the server never sends: once a frame has waited a tick with
// nothing completed, a heartbeat asks the server; its answer comes inside the "body", and the
// connection is rebuilt then, a tick or two after the header, not after a heartbeat cycle, on
// each connection; pushes come again.
TEST_F(SocketLive, AFrameTheServerNeverBeganIsFoundOutByAHeartbeatWithinTwoTicks)
{
    connectAll();
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"an answer of 500,000 bytes and no body", qv::socketframe::headerBytes(1, qv::socketframe::kResponse, 1, 500000)},
        {"a deflated push of 206,077 bytes whose stray body begins as zlib does",
         qv::socketframe::headerBytes(1, qv::socketframe::kPush, 0, 206077) + QByteArray::fromHex("789c") + QByteArray(3000, char(0x5A))},
        {"a plain answer of 206,077 bytes whose stray body begins as an envelope does",
         qv::socketframe::headerBytes(1, qv::socketframe::kResponse, 1, 206077) + QByteArray::fromHex("0a05") + QByteArray(3000, char(0x5A))},
    };
    for (int channel = 0; channel < 3; ++channel) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on connection " + std::to_string(channel));
            rec.seen.clear();
            const qsizetype sent = c.bytes.size();
            backend.control(QStringLiteral("/socket/raw"),
                            {{QStringLiteral("channel"), channel}, {QStringLiteral("hex"), QString::fromLatin1(c.bytes.toHex())}});
            ASSERT_TRUE(waitFor([&] { return m->serialization(kConnections[channel]).bufferedBytes() == sent; }));
            const int beats = heartbeatsWritten(kConnections[channel]);
            // The first tick finds the frame begun, the second finds it still waiting and asks.
            tick();
            tick();
            EXPECT_EQ(heartbeatsWritten(kConnections[channel]), beats + 1);
            ASSERT_TRUE(waitFor([&] { return rec.count(QString::fromLatin1(kDowns[channel])) == 1; })) << rec.names().join(u',').toStdString();
            tick();
            expectBackAloneAfterItsDrop(channel);
        }
    }
    EXPECT_TRUE(aPushArrives());
}

// A server that answers nothing (its heartbeats included) while a frame's body never comes: the
// connection is rebuilt a heartbeat cycle after the frame began.
TEST_F(SocketLive, AFrameWhoseBodyNeverArrivesRebuildsTheConnectionWithinAHeartbeatCycle)
{
    connectAll();
    // A response header announcing 1,000,000 bytes (within what the connection carries), and no
    // body: every answer behind it waits.
    const QByteArray header = qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers,
                                                           qv::socketframe::kResponse, 1, 1000000);
    ASSERT_EQ(header.size(), 4);
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 1}});
    backend.control(QStringLiteral("/socket/raw"),
                    {{QStringLiteral("channel"), 1}, {QStringLiteral("hex"), QString::fromLatin1(header.toHex())}});
    ASSERT_TRUE(waitFor([&] { return m->serialization(C::Hq).bufferedBytes() == header.size(); }));
    // The cycle counts from the tick that saw the last frame completed: on a busy machine the four
    // bytes seen above may have been the head of an answer whose body came after, in which case
    // the stuck header began later, and a tick may even have found nothing pending in between
    // (the cycle starts again from the next tick that finds a frame begun).
    const QString hqDown = QString::fromLatin1(KSocketHqDidDisConnectedNotification);
    // (The frames are counted as each tick finds them, before it lets the sockets read on.)
    quint64 frames = m->framesRead(C::Hq);
    int cycle = 0;
    for (int i = 1; cycle < 29; ++i) {
        ASSERT_LT(i, 120) << "frames kept completing behind a header of 1,000,000 bytes";
        if (m->serialization(C::Hq).bufferedBytes() == 0)
            cycle = 0;
        else
            cycle = i == 1 || m->framesRead(C::Hq) != frames ? 1 : cycle + 1;
        frames = m->framesRead(C::Hq);
        tick();
        ASSERT_EQ(m->hqSocket()->state(), QAbstractSocket::ConnectedState) << "tick " << i << ", " << cycle << " of the cycle";
    }
    EXPECT_EQ(rec.count(hqDown), 0);
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 1}, {QStringLiteral("stall"), false}});
    tick(); // a heartbeat cycle after the frame began: cut and reconnected at once
    ASSERT_TRUE(waitFor([&] { return rec.count(hqDown) == 1; }));
    ASSERT_TRUE(waitFor([&] { return m->hqInited(); }));
    EXPECT_EQ(m->serialization(C::Hq).bufferedBytes(), 0);
    EXPECT_TRUE(m->ptInited());
    EXPECT_TRUE(m->hqPushInited());

    // Frames that keep completing never count as one stuck frame: the connections stay up.
    // Each heartbeat's answer is waited for, however long a busy machine takes to bring it: ticks
    // that outran the answers would count missed heartbeats, another rule.
    for (int i = 0; i < 65; ++i) {
        tick();
        ASSERT_TRUE(waitFor([&] { return m->beatCount(C::Hq) == 0; })) << "tick " << i;
    }
    EXPECT_EQ(rec.count(hqDown), 1);
    EXPECT_TRUE(m->hqInited());
}

TEST_F(SocketLive, AFrameWhoseBodyTricklesInRebuildsTheConnectionWithinAHeartbeatCycle)
{
    connectAll();
    // A response header announcing 1,000 bytes, then one byte of its body a second (the first the
    // tag an envelope may begin with): every chunk arrives, the frame never does, and every
    // answer behind it waits.
    const QByteArray header = qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers,
                                                           qv::socketframe::kResponse, 1, 1000);
    const auto send = [&](const QByteArray& bytes) {
        backend.control(QStringLiteral("/socket/raw"),
                        {{QStringLiteral("channel"), 1}, {QStringLiteral("hex"), QString::fromLatin1(bytes.toHex())}});
    };
    // The server answers nothing meanwhile, its heartbeats neither.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 1}});
    send(header + QByteArray(1, '\x0a'));
    ASSERT_TRUE(waitFor([&] { return m->serialization(C::Hq).bufferedBytes() >= header.size() + 1; }));
    const QString hqDown = QString::fromLatin1(KSocketHqDidDisConnectedNotification);
    int cutAt = 0;
    for (int i = 1; i <= 45 && !cutAt; ++i) {
        const qsizetype before = m->serialization(C::Hq).bufferedBytes();
        send(QByteArray(1, '\x01'));
        ASSERT_TRUE(waitFor([&] { return m->serialization(C::Hq).bufferedBytes() > before; })) << "tick " << i;
        tick();
        if (rec.count(hqDown) > 0)
            cutAt = i;
    }
    // Within one heartbeat cycle of the header (the missed-heartbeat rule would take three).
    ASSERT_GT(cutAt, 0) << "a frame trickling in kept its connection up";
    EXPECT_GE(cutAt, 29);
    EXPECT_EQ(rec.count(hqDown), 1);
    // The server speaks again; an init it was sent while silent is tried anew by the init watchdog.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 1}, {QStringLiteral("stall"), false}});
    for (int i = 0; i < 15 && !m->hqInited(); ++i) {
        ASSERT_TRUE(waitFor([&] { return m->hqInited() || m->hqSocket()->state() == QAbstractSocket::ConnectedState; }));
        tick();
    }
    ASSERT_TRUE(waitFor([&] { return m->hqInited(); }));
    EXPECT_EQ(m->serialization(C::Hq).bufferedBytes(), 0);
    EXPECT_TRUE(m->ptInited());
    EXPECT_TRUE(m->hqPushInited());
}

TEST_F(SocketLive, ReachabilityUnknownKeepsConnectionsAndLossCutsThem)
{
    connectAll();
    auto post = [](int status) {
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KLocalNetworkChangeNotification),
                                                                   status);
    };
    post(-1); // unknown (or no reachability back end): nothing is cut
    QCoreApplication::processEvents();
    EXPECT_TRUE(allInited());
    EXPECT_TRUE(m->hasTimer());
    post(0); // not reachable: everything is cut and the timer stops
    ASSERT_TRUE(waitFor([&] { return rec.seen.size() == 3; }));
    EXPECT_FALSE(m->hasTimer());
    m->services().hasLogin = [] { return false; };
    post(1); // back, but nobody is logged in: nothing
    EXPECT_FALSE(m->hasTimer());
    m->services().hasLogin = [] { return true; };
    post(2); // back by Wi-Fi with a user logged in: rebuilt
    EXPECT_TRUE(m->hasTimer());
    ASSERT_TRUE(waitFor([&] { return allInited(); }));
}

// A connection attempt still on its way when the connections are cut off (logout, screen lock,
// loss of the network in the same turn) never connects afterwards, so nothing comes back up and
// restarts the timer behind the cut.
TEST_F(SocketLive, AnAttemptOnItsWayWhenTheConnectionsAreCutNeverConnects)
{
    connectAll();
    const QVIPItem pt = QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort());
    const QVIPItem hq = QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort());
    m->attemptConnect(QVSocketManager::Pt, pt, 5000);
    m->attemptConnect(QVSocketManager::Hq, hq, 5000);
    m->cutOffSocket();
    bool turned = false;
    QMetaObject::invokeMethod(m, [&] { turned = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitFor([&] { return turned; }));
    EXPECT_EQ(m->connectionSocket(QVSocketManager::Pt)->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(m->connectionSocket(QVSocketManager::Hq)->state(), QAbstractSocket::UnconnectedState);
    EXPECT_FALSE(m->hasTimer());

    // A cut of one connection followed by a new attempt connects again.
    connectAll();
    m->cutOff(QVSocketManager::Pt);
    m->attemptConnect(QVSocketManager::Pt, pt, 5000);
    ASSERT_TRUE(waitFor([&] { return m->ptInited(); }));
}

TEST(NetworkReachabilityStatus, MapsPlatformStates)
{
    using R = QNetworkInformation::Reachability;
    using T = QNetworkInformation::TransportMedium;
    EXPECT_EQ(qv::NetworkReachability::statusFor(int(R::Unknown), int(T::Unknown)), -1);
    EXPECT_EQ(qv::NetworkReachability::statusFor(int(R::Disconnected), int(T::Ethernet)), 0);
    EXPECT_EQ(qv::NetworkReachability::statusFor(int(R::Online), int(T::Ethernet)), 1);
    EXPECT_EQ(qv::NetworkReachability::statusFor(int(R::Site), int(T::Cellular)), 1);
    EXPECT_EQ(qv::NetworkReachability::statusFor(int(R::Online), int(T::WiFi)), 2);
}
