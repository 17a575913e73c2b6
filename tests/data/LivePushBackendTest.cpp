// Push subscriptions against the local back end's live market: a subscribed snapshot moves with
// the pushes, reference counts and pacing as the back end logged them, resubscription after the
// back end drops the connections, the lock and logout rules, and tick pages and pushes.
#include "tests/support/TestEnvironment.h"
#include "tests/support/BackendProcess.h"
#include "data/push/QVMarketSubcribePushManager.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVPerTradeSubscribePushSubManager.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "data/security/QVStockModel.h"
#include "data/push/QVStockSubscribePushManager.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <google/protobuf/any.pb.h>
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace {

// Wednesday 10:00 in Hong Kong and Shanghai: both markets are in their morning session.
const QString kOpenTime = QStringLiteral("2026-12-16T10:00:00+08:00");
// Sunday: every market is closed, so only the trades a test makes happen (as regular trades).
const QString kClosedTime = QStringLiteral("2026-12-13T10:00:00+08:00");
// The same Wednesday's Hong Kong lunch break: the morning is over and nothing trades.
const QString kLunchTime = QStringLiteral("2026-12-16T12:30:00+08:00");

class Screen : public QObject, public QVStockSubscrobePushDelegate {
public:
    int base = 0, pushes = 0;
    QString lastSeen;
    void stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel* m) override
    {
        ++base;
        lastSeen = m->lastPrice();
    }
    void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel* m) override
    {
        ++pushes;
        lastSeen = m->lastPrice();
    }
};

QVStockItem item(const QString& code, const QString& dataType)
{
    return QVStockItem::itemWithCode(code, QString(), dataType);
}

class LivePush : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* m = nullptr;
    bool batch = false;

    void SetUp() override
    {
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
        qv::PushServices services;
        services.supPerDealBatchPushData = [this] { return batch; };
        qv::PushServices::install(services);
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), kClosedTime, QStringLiteral("--market-seed"),
                                   QStringLiteral("7")}))
            << backend.reason().toStdString();
        m = &QVSocketManager::shareSocketManager();
        m->setAutomaticTimer(false);
        m->setReachabilityMonitoring(false);
        m->services().hasLogin = [] { return true; };
        m->services().sessionId = [] { return QStringLiteral("sid-7"); };
        m->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        m->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return allInited(); }));
    }
    void TearDown() override
    {
        if (m)
            m->cutOffSocket();
        QCoreApplication::processEvents();
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
        qv::PushServices::resetForTesting();
    }
    bool allInited() const { return m->ptInited() && m->hqInited() && m->hqPushInited(); }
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
    void pump(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
    }
    void trade(const QString& code, int count = 1)
    {
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), code}, {QStringLiteral("count"), count}});
    }
    // Logged subscription requests: (type, topic, codes, requestId, receivedAt ms).
    struct Logged {
        int type;
        QString topic;
        QStringList codes;
        QString requestId;
        qint64 at;
        int channel;
    };
    QList<Logged> subscriptionLog()
    {
        QList<Logged> out;
        const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
        for (const auto& v : log) {
            const QJsonObject e = v.toObject();
            const int type = e.value(u"requestMsgType").toInt();
            if (type != 9 && type != 10)
                continue;
            const QJsonObject p = e.value(u"payload").toObject();
            QStringList codes;
            const QJsonObject param = QJsonDocument::fromJson(p.value(u"relatedParam").toString().toUtf8()).object();
            for (const auto& c : param.value(u"securityCodes").toArray())
                codes << c.toObject().value(u"securityCode").toString();
            codes.sort();
            out.append({type, p.value(u"topicId").toString(), codes, e.value(u"requestId").toString(),
                        e.value(u"receivedAt").toString().toLongLong(), e.value(u"channel").toInt()});
        }
        return out;
    }
    QStringList backendCodes(const QString& topic)
    {
        QStringList out;
        const QJsonObject subs = backend.controlGet(QStringLiteral("/push/subscriptions"));
        for (const auto& c : subs.value(u"clients").toArray())
            for (const auto& code : c.toObject().value(u"topics").toObject().value(topic).toArray())
                out << code.toString();
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(LivePush, ASubscribedSnapshotMovesWithTheBackEndsPushes)
{
    Screen screen;
    QVStockSubscribePushManager manager;
    manager.setDelegate(&screen);
    manager.requestBasicDataWithItem(item("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return screen.base == 1; }));
    ASSERT_TRUE(waitFor([&] { return backendCodes("11") == QStringList{"00700.HK"}; }));
    const QString before = manager.stockEntity()->lastPrice();
    EXPECT_FALSE(before.isEmpty());

    // The Hong Kong morning session, a minute per second: the price walks by itself.
    backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), kOpenTime}, {QStringLiteral("speed"), 60}});
    ASSERT_TRUE(waitFor([&] { return screen.pushes >= 3 && screen.lastSeen != before; }, 15000));
    EXPECT_GT(backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"volume").toInteger(), 0);
    // On to the lunch break of the same day: the rest of the morning trades to its end, its last
    // minutes trade by trade and pushed, then the price stands (a clock set back to another day
    // would make that day anew without pushing it).
    backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), kLunchTime}, {QStringLiteral("speed"), 1}});
    pump(400); // the last pushes of the session
    ASSERT_TRUE(waitFor([&] {
        return qAbs(manager.stockEntity()->lastPrice().toDouble()
                    - backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble())
            < 1e-6;
    }));
    EXPECT_FALSE(manager.stockEntity()->highAndLowLimited().isEmpty());
    EXPECT_NE(manager.stockEntity()->volume(), QString());

    // Pushes stop after the cancel: the back end forgets the security.
    manager.unSubscribeStockInfo();
    ASSERT_TRUE(waitFor([&] { return backendCodes("11").isEmpty(); }));
}

// The one-security feed asks its basic quote in the interface language: an English screen's
// small windows (the company-data header) name the security in English.
TEST_F(LivePush, TheBasicQuoteIsAskedInTheInterfaceLanguage)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const qint64 before = config.localizedType();
    for (const qint64 language : {qint64(2), qint64(0)}) {
        SCOPED_TRACE(language);
        config.setLocalizedType(language);
        Screen screen;
        QVStockSubscribePushManager manager;
        manager.setDelegate(&screen);
        manager.requestBasicDataWithItem(item("00700.HK", "10000"));
        ASSERT_TRUE(waitFor([&] { return screen.base >= 1; }));
        EXPECT_EQ(manager.stockEntity()->name(), language == 2 ? QStringLiteral("YEZHAO HOLDINGS") : QStringLiteral("晔棹控股"));
        manager.unSubscribeStockInfo();
    }
    config.setLocalizedType(before);
}

TEST_F(LivePush, ReferenceCountsAndPacingOnTheBackEndsLog)
{
    backend.control(QStringLiteral("/socket/requests/clear"), {});
    QObject h1, h2;
    const QVariantList tencent{QVariant(QVariantList{"00700.HK", "10000"})};
    m->subscribePbPushWithSocketType(0, "11", tencent, "a1", &h1);
    m->subscribePbPushWithSocketType(0, "11", tencent, "a2", &h2);
    m->subscribePbPushWithSocketType(0, "17", tencent, "b1", &h1);
    m->cancelPbSubscribeWithSocketType(0, "11", tencent, "a3", &h1); // h2 still wants it: nothing
    m->cancelPbSubscribeWithSocketType(0, "11", tencent, "a4", &h2);
    ASSERT_TRUE(waitFor([&] { return subscriptionLog().size() == 4; }));
    pump(200);
    const auto log = subscriptionLog();
    ASSERT_EQ(log.size(), 4);
    QList<Logged> eleven;
    for (const auto& l : log)
        if (l.topic == "11")
            eleven << l;
    ASSERT_EQ(eleven.size(), 3);
    EXPECT_EQ(eleven[0].requestId, "a1");
    EXPECT_EQ(eleven[1].requestId, "a2");
    EXPECT_EQ(eleven[2].requestId, "a4");
    EXPECT_EQ(eleven[2].type, 10);
    EXPECT_EQ(eleven[2].codes, QStringList{"00700.HK"});
    // One request of a topic per 1/15 s (arrival times jitter a little on a loaded machine; without
    // pacing the three would arrive together).
    for (int i = 1; i < eleven.size(); ++i)
        EXPECT_GE(eleven[i].at - eleven[i - 1].at, 35) << "one request of a topic per 1/15 s";
    // Topic 17 was not held back by topic 11's queue: it arrives before topic 11's second request.
    const auto seventeen = std::find_if(log.begin(), log.end(), [](const Logged& l) { return l.topic == "17"; });
    EXPECT_LT(seventeen->at, eleven[1].at);
    EXPECT_TRUE(backendCodes("11").isEmpty());
    EXPECT_EQ(backendCodes("17"), QStringList{"00700.HK"});
}

TEST_F(LivePush, ResubscribesAfterTheBackEndDropsTheConnections)
{
    QObject screen;
    const QVariantList rows{QVariant(QVariantList{"00700.HK", "10000"}), QVariant(QVariantList{"AAPL", "20000"}),
                            QVariant(QVariantList{"600519.SH", "30000"})};
    m->subscribePbPushWithSocketType(0, "11", rows, "first", &screen);
    m->subscribePbPushWithSocketType(1, "21", QString(), "orders", &screen);
    ASSERT_TRUE(waitFor([&] { return backendCodes("11").size() == 3; }));

    bool pushDown = false;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QString::fromLatin1(KSocketHqPushDidDisConnectedNotification),
                                                      [&](const QVNotification&) { pushDown = true; });
    backend.control(QStringLiteral("/socket/drop"), {});
    ASSERT_TRUE(waitFor([&] { return pushDown && !m->hqPushInited(); }));
    m->longConnectTimerHandle(); // the next tick reconnects
    ASSERT_TRUE(waitFor([&] { return allInited(); }));
    EXPECT_TRUE(backendCodes("11").isEmpty()) << "a new connection starts without topics";

    // What the shell does on the first accepted init after a drop.
    backend.control(QStringLiteral("/socket/requests/clear"), {});
    m->resubScribedAllPush(QStringLiteral("again-push"), 0);
    m->resubScribedAllPush(QStringLiteral("again-pt"), 1);
    ASSERT_TRUE(waitFor([&] { return backendCodes("11").size() == 3; }));
    pump(100);
    const auto log = subscriptionLog();
    ASSERT_EQ(log.size(), 2);
    for (const auto& l : log) {
        EXPECT_EQ(l.type, 9);
        if (l.topic == "11") {
            EXPECT_EQ(l.requestId, "again-push");
            EXPECT_EQ(l.codes, (QStringList{"00700.HK", "600519.SH", "AAPL"}));
            EXPECT_EQ(l.channel, 2);
        } else {
            EXPECT_EQ(l.topic, "21");
            EXPECT_EQ(l.channel, 0);
        }
    }
}

TEST_F(LivePush, LockKeepsTopicsAndLogoutCancelsOnlyThePlatformTopics)
{
    QObject screen;
    m->subscribePbPushWithSocketType(0, "11", QVariantList{QVariant(QVariantList{"00700.HK", "10000"})}, "s", &screen);
    m->subscribePbPushWithSocketType(1, "21", QString(), "o", &screen);
    ASSERT_TRUE(waitFor([&] { return backendCodes("11").size() == 1; }));
    pump(150);
    backend.control(QStringLiteral("/socket/requests/clear"), {});

    m->UnsubscribedAllPush(QStringLiteral("lock"), 0, true);
    pump(300);
    EXPECT_TRUE(subscriptionLog().isEmpty()) << "lock sends nothing for topics that have handlers";

    m->UnsubscribedAllPush(QStringLiteral("logout"), 0, false);
    m->UnsubscribedAllPush(QStringLiteral("logout"), 1, false);
    ASSERT_TRUE(waitFor([&] { return subscriptionLog().size() == 1; }));
    pump(200);
    const auto log = subscriptionLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].type, 10);
    EXPECT_EQ(log[0].topic, "21");
    EXPECT_EQ(log[0].channel, 0);
    EXPECT_EQ(log[0].requestId, "logout");
}

TEST_F(LivePush, TickPagesAndTickPushesSingleAndBatch)
{
    // On a Sunday the quotes show Friday's session, its trades included: a page holds the trades
    // made now and Friday's before them (its replayed minutes made again trade by trade), newest
    // first, 100 at most: a large cap's Friday fills the page.
    trade(QStringLiteral("00700.HK"), 30);
    trade(QStringLiteral("600519.SH"), 5);
    QVPerTradeSubscribePushSubManager ticks;
    QList<int> pageSizes;
    QList<qint32> pageTypes;
    QList<QList<HqTradeDataVO>> pushed;
    ticks.setRecvRefreshBlock([&](const HqTradeDataResponse& r, qint32 type, qint64, qint64 session) {
        pageSizes << r.data_size();
        pageTypes << type;
        EXPECT_EQ(session, 1);
        // The walk's trades are automatch trades in whole lots: no trade-type code to show.
        for (const HqTradeDataVO& vo : r.data())
            EXPECT_EQ(vo.tp(), "") << vo.time();
    });
    ticks.setRecvPushBlock([&](const QList<HqTradeDataVO>& records, const QVStockItem& who, qint64 session) {
        pushed << records;
        EXPECT_EQ(who.securityCode(), "00700.HK");
        EXPECT_EQ(session, 1);
    });
    const QVStockItem hk = item("00700.HK", "10000");
    ASSERT_TRUE(ticks.reqRefreshDataWithStockItem(hk, 1));
    ASSERT_TRUE(waitFor([&] { return pageSizes.size() == 1; }));
    EXPECT_EQ(pageSizes[0], 100);
    EXPECT_EQ(pageTypes[0], 72);
    ASSERT_TRUE(ticks.reqRefreshDataWithStockItem(item("600519.SH", "30000"), 1));
    ASSERT_TRUE(waitFor([&] { return pageSizes.size() == 2; }));
    EXPECT_EQ(pageSizes[1], 100);
    EXPECT_EQ(pageTypes[1], 10041);

    // Single pushes.
    ticks.reqRefreshDataWithStockItem(hk, 1);
    ASSERT_TRUE(waitFor([&] { return pageSizes.size() == 3; }));
    ticks.subscribePerTradeInfo(hk, 1);
    ASSERT_TRUE(waitFor([&] { return backendCodes("14") == QStringList{"00700.HK"}; }));
    trade(QStringLiteral("00700.HK"), 3);
    ASSERT_TRUE(waitFor([&] { return pushed.size() == 3; }));
    for (const auto& p : pushed)
        EXPECT_EQ(p.size(), 1);
    EXPECT_FALSE(pushed[0][0].price().empty());
    EXPECT_EQ(pushed[0][0].tp(), "");

    // The white list switches to batches: topic 14 leaves, topic 32 arrives, trades come together.
    batch = true;
    QVNotificationCenter::defaultCenter().postNotification(
        QVPerTradeSubscribePushSubManager::KQVWhiteListQueryInnerTestNotification);
    ASSERT_TRUE(waitFor([&] { return backendCodes("32") == QStringList{"00700.HK"} && backendCodes("14").isEmpty(); }));
    pushed.clear();
    trade(QStringLiteral("00700.HK"), 4);
    ASSERT_TRUE(waitFor([&] { return !pushed.isEmpty(); }));
    pump(400);
    int total = 0;
    for (const auto& p : pushed)
        total += int(p.size());
    EXPECT_EQ(total, 4);
    EXPECT_LT(pushed.size(), 4) << "batched";
}

TEST_F(LivePush, TickAnswersBelongToTheirExactCode)
{
    trade(QStringLiteral("MSFT"), 5);
    QVPerTradeSubscribePushSubManager ticks;
    int pages = 0;
    ticks.setRecvRefreshBlock([&](const HqTradeDataResponse&, qint32, qint64, qint64) { ++pages; });
    ASSERT_TRUE(ticks.reqRefreshDataWithStockItem(item("MSFT", "20000"), 1));
    // Before the answer arrives the screen moves to "MS", whose code is part of "MSFT".
    QVStockItem ms = item("MS", "20000");
    EXPECT_FALSE(ticks.reqRefreshPageWithStockItem(ms, "-1", "100"));
    pump(500);
    EXPECT_EQ(pages, 0);

    // A US page of the pre-market session names its session in the request id; a page answered
    // after the screen switched sessions is dropped.
    ASSERT_TRUE(ticks.reqRefreshUSPageWithStockItem(item("MSFT", "20000"), "Y", "100",
                                                    QVPerTradeSubscribePushBaseManager::kFirstPageTime, "10000000", -1));
    ASSERT_TRUE(ticks.reqRefreshUSPageWithStockItem(item("MSFT", "20000"), "Y", "100",
                                                    QVPerTradeSubscribePushBaseManager::kFirstPageTime, "10000000", -2));
    ASSERT_TRUE(waitFor([&] { return pages == 1; }));
    pump(300);
    EXPECT_EQ(pages, 1);
}

TEST_F(LivePush, MarketListRowsFollowTheVisibleRange)
{
    QVMarketSubcribePushManager list;
    auto row = [](const char* code, const char* dataType, qint64 market) {
        auto i = std::make_shared<QVStockItem>(QVStockItem::itemWithCode(code, QString(), dataType));
        i->setMarketType(market);
        return i;
    };
    list.subscribeStocksList({row("AAPL", "20000", 2), row("MSFT", "20000", 2)});
    ASSERT_TRUE(waitFor([&] { return backendCodes("11") == QStringList{"AAPL", "MSFT"}; }));
    list.subscribeStocksList({row("AAPL", "20000", 2), row("NVDA", "20000", 2)});
    ASSERT_TRUE(waitFor([&] { return backendCodes("11") == QStringList{"AAPL", "NVDA"}; }));
    ASSERT_TRUE(waitFor([&] { return backendCodes("22") == QStringList{"AAPL", "NVDA"}; }));
    list.cancelCurrentSubscribe();
    ASSERT_TRUE(waitFor([&] { return backendCodes("11").isEmpty() && backendCodes("23").isEmpty(); }));
}

// A US book is pushed level by level (topic 17) and exchange by exchange (the depth topics 81, 82):
// both from the same moments, in the same turns, so that a screen showing both shows one book.
// On a closed day only the test's trades move the book: every moment told on one topic is told on
// the others, the same best bid and best ask on each, and no topic's two sides ever show a
// crossed book.
TEST_F(LivePush, ABooksLevelsAndItsExchangesBooksTellTheSameMoments)
{
    const QVariantList apple{QVariant(QVariantList{"AAPL", "20000"})};
    QObject observer;
    QStringList level1, arca, nsdq; // the best bid of each bid-side push, as it came (repeats once)
    QHash<QString, QStringList> bestAsks; // by topic: the best ask of each ask-side push, likewise
    int level1Pushes = 0;
    auto& center = QVSocketNotifyCenter::defaultCenter();
    // What a subscriber shows of each topic's book: the best of the sides it was pushed last.
    struct Shown {
        double bid = 0, ask = 0;
    };
    QHash<QString, Shown> shown;
    QStringList crossings;
    const auto take = [&](const QVNotification& n) {
        const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
        OrderBookFullNotify p;
        if (!any || !any->UnpackTo(&p) || p.stockcode() != "AAPL" || p.orderbookitemnotifylist().empty())
            return;
        const QString topic = QString::fromStdString(p.topicid());
        const QString best = QString::fromStdString(p.orderbookitemnotifylist(0).price());
        Shown& s = shown[topic];
        (p.side() == "0" ? s.bid : s.ask) = best.toDouble();
        if (s.bid > 0 && s.ask > 0 && !(s.bid < s.ask - 1e-9))
            crossings << QStringLiteral("%1: %2 / %3").arg(topic).arg(s.bid).arg(s.ask);
        if (p.side() != "0") {
            QStringList& asks = bestAsks[topic];
            if (asks.isEmpty() || asks.last() != best)
                asks << best;
            return;
        }
        QStringList& list = p.topicid() == "17" ? level1 : p.topicid() == "81" ? arca : nsdq;
        if (&list == &level1)
            ++level1Pushes;
        if (list.isEmpty() || list.last() != best)
            list << best;
    };
    center.addObserver(&observer, take, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 9));
    center.addObserver(&observer, take, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 38));
    m->subscribePbPushWithSocketType(0, "17", apple, "l1", &observer);
    m->subscribePbPushWithSocketType(0, "81", apple, "arca", &observer);
    m->subscribePbPushWithSocketType(0, "82", apple, "nsdq", &observer);
    ASSERT_TRUE(waitFor([&] { return !level1.isEmpty() && !arca.isEmpty() && !nsdq.isEmpty(); }));
    // Trades one after another, each as soon as the last one's level-1 push has come.
    for (int i = 0; i < 12; ++i) {
        const int told = level1Pushes;
        trade(QStringLiteral("AAPL"));
        ASSERT_TRUE(waitFor([&] { return level1Pushes > told; }));
    }
    // The last moment has reached every topic ...
    const auto asksOf = [&](const char* topic) { return bestAsks.value(QString::fromLatin1(topic)); };
    ASSERT_TRUE(waitFor([&] { return arca.last() == level1.last() && nsdq.last() == level1.last(); }));
    ASSERT_TRUE(waitFor([&] {
        return !asksOf("17").isEmpty() && asksOf("81").value(asksOf("81").size() - 1) == asksOf("17").last()
            && asksOf("82").value(asksOf("82").size() - 1) == asksOf("17").last();
    })) << "asks 17 " << asksOf("17").join(u' ').toStdString() << "; 81 " << asksOf("81").join(u' ').toStdString()
        << "; 82 " << asksOf("82").join(u' ').toStdString();
    pump(100);
    // ... and so has every moment before it.
    EXPECT_GE(level1.size(), 4) << "the trades moved the book";
    EXPECT_EQ(arca, level1);
    EXPECT_EQ(nsdq, level1);
    EXPECT_GE(asksOf("17").size(), 2) << "the trades moved the asks";
    EXPECT_EQ(asksOf("81"), asksOf("17"));
    EXPECT_EQ(asksOf("82"), asksOf("17"));
    // Each book's two sides come one after the other, never showing a crossed or locked book.
    EXPECT_TRUE(crossings.isEmpty()) << crossings.join(u", ").toStdString();
    center.removeObserver(&observer);
}

// Level 1 (topic 22), the book's levels (17) and every exchange's merged book (91-94) are told
// in the same turns, each push stamped with the moment it shows. Replayed as a screen reads
// them, every moment shows one book: the level-1 bid and ask are the book's first levels, price
// and size, and the exchanges' best price and their sizes there summed are the book's level 1.
TEST_F(LivePush, LevelOneAndTheDepthOfAMomentShowOneBook)
{
    const QVariantList apple{QVariant(QVariantList{"AAPL", "20000"})};
    struct Told {
        QString moment, topic;
        bool bid = true;
        QList<QPair<double, qint64>> levels; // price, size; best first
    };
    QList<Told> told; // as it came
    int levelOnePushes = 0;
    QObject observer;
    auto& center = QVSocketNotifyCenter::defaultCenter();
    const auto takeSide = [&](const QVNotification& n) {
        const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
        OrderBookFullNotify p;
        if (!any || !any->UnpackTo(&p) || p.stockcode() != "AAPL" || p.orderbookitemnotifylist().empty())
            return;
        Told t{QString::fromStdString(p.sourcetime()), QString::fromStdString(p.topicid()), p.side() == "0", {}};
        for (const OrderBookItemNotify& i : p.orderbookitemnotifylist())
            t.levels.append({std::stod(i.price()), std::stoll(i.quantity())});
        told << t;
    };
    const auto takeLevelOne = [&](const QVNotification& n) {
        const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
        OrderBookNotify p;
        if (!any || !any->UnpackTo(&p) || p.stockcode() != "AAPL")
            return;
        EXPECT_EQ(p.pricelevel(), "1");
        told << Told{QString::fromStdString(p.sourcetime()), QStringLiteral("22"), p.side() == "0",
                     {{std::stod(p.price()), std::stoll(p.quantity())}}};
        ++levelOnePushes;
    };
    center.addObserver(&observer, takeSide, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 9));
    center.addObserver(&observer, takeSide, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 38));
    center.addObserver(&observer, takeLevelOne, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 28));
    const QStringList exchanges{QStringLiteral("91"), QStringLiteral("92"), QStringLiteral("93"), QStringLiteral("94")};
    for (const QString& topic : QStringList{QStringLiteral("22"), QStringLiteral("17")} + exchanges)
        m->subscribePbPushWithSocketType(0, topic, apple, topic, &observer);
    // The book and every exchange have told their books before the trades move them.
    ASSERT_TRUE(waitFor([&] {
        QSet<QString> topics;
        for (const Told& t : std::as_const(told))
            if (t.topic != u"22")
                topics.insert(t.topic);
        return topics.size() == 1 + exchanges.size();
    }));
    for (int i = 0; i < 12; ++i) {
        const int before = levelOnePushes;
        trade(QStringLiteral("AAPL"));
        ASSERT_TRUE(waitFor([&] { return levelOnePushes > before; }));
    }
    pump(300);
    center.removeObserver(&observer);

    // What a screen shows after each moment: level 1, the book's first levels, each exchange's.
    std::optional<QPair<double, qint64>> levelOne[2], first[2];
    QHash<QString, QList<QPair<double, qint64>>> exchange[2];
    QStringList faults;
    int moments = 0;
    const auto asText = [](const QPair<double, qint64>& l) { return QStringLiteral("%1 x %2").arg(l.first).arg(l.second); };
    for (qsizetype at = 0; at < told.size();) {
        const QString moment = told[at].moment;
        ASSERT_FALSE(moment.isEmpty()) << "a push of topic " << told[at].topic.toStdString() << " without its moment";
        if (at > 0) {
            ASSERT_GT(moment.toLongLong(), told[at - 1].moment.toLongLong()) << "a moment's pushes come together";
        }
        for (; at < told.size() && told[at].moment == moment; ++at) {
            const Told& t = told[at];
            const int side = t.bid ? 0 : 1;
            if (t.topic == u"22")
                levelOne[side] = t.levels.first();
            else if (t.topic == u"17")
                first[side] = t.levels.first();
            else
                exchange[side][t.topic] = t.levels;
        }
        const auto allTold = [&](int side) {
            return levelOne[side] && first[side] && exchange[side].size() == exchanges.size();
        };
        if (!allTold(0) || !allTold(1))
            continue; // a subscription not served yet
        ++moments;
        for (int side = 0; side < 2; ++side) {
            const char* name = side == 0 ? "bid" : "ask";
            if (*levelOne[side] != *first[side])
                faults << QStringLiteral("%1 %2: level 1 %3, book %4").arg(moment, name, asText(*levelOne[side]), asText(*first[side]));
            double best = side == 0 ? 0 : 1e18;
            for (const auto& levels : std::as_const(exchange[side]))
                best = side == 0 ? std::max(best, levels.first().first) : std::min(best, levels.first().first);
            qint64 size = 0;
            for (const auto& levels : std::as_const(exchange[side]))
                for (const auto& [price, quantity] : levels)
                    if (std::abs(price - best) < 1e-6)
                        size += quantity;
            if (asText({best, size}) != asText(*first[side]))
                faults << QStringLiteral("%1 %2: exchanges %3, book %4").arg(moment, name, asText({best, size}), asText(*first[side]));
        }
    }
    EXPECT_GE(moments, 4) << "the trades moved the book";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}
