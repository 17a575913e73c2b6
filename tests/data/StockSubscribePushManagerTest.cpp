// The single-stock push manager: when it subscribes and cancels topic "11", how pushes merge into
// the snapshot, and the throttled delivery to the screen.
#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "core/base/QVNotificationCenter.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "data/security/QVStockModel.h"
#include "data/push/QVStockSubscribeSubPushManager.h"
#include "proto/push.pb.h"
#include "tests/support/QStringPrinter.h"

#include <atomic>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Notes the price it reads from the model at delivery, not the price in the push. A delivery held
// back by the throttle therefore shows the latest merged price.
class StockPushScreen : public QObject, public QVStockSubscrobePushDelegate {
public:
    QList<qint64> deliveries; // ms since the test's start
    QStringList prices;
    QElapsedTimer clock;
    StockPushScreen() { clock.start(); }
    void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel* m) override
    {
        deliveries << clock.elapsed();
        prices << m->lastPrice();
    }
};

// Runs the real subscription singletons against a fake clock and a recording sender, so a test
// reads the outgoing traffic from sent. The installed lambdas capture the fixture, so TearDown has
// to take them out before it dies.
class StockPush : public ::testing::Test {
protected:
    QStringList sent; // "+11:CODE" / "-11:CODE"
    // Fake seconds for the subscription queue, moved by settle(). Real time, which pump() spends,
    // does not touch it.
    double clock = 100;
    double frequency = 0.1;
    QHash<QString, std::shared_ptr<QVStockModel>> models;

    void SetUp() override
    {
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
        QVSocketManager::shareSocketManager().setHqPushInited(true);
        auto& sub = QVSocketSubscribeManager::sharedInstance();
        sub.setClock([this] { return clock; });
        sub.setSender([this](bool s, qint64, const QString& topic, const QString& param, const QString&) {
            // Logs the first security of a message.
            // {"securityCodes":[{"securityCode":"00700.HK"}]} on topic 11 becomes "+11:00700.HK";
            // a missing key or an empty array gives an empty code, not an error.
            const QString code = QJsonDocument::fromJson(param.toUtf8())
                                     .object()
                                     .value(u"securityCodes")
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value(u"securityCode")
                                     .toString();
            sent << (s ? QStringLiteral("+") : QStringLiteral("-")) + topic + u':' + code;
        });
        qv::PushServices services;
        // Reads the field at the time of the call, so a test may change frequency after SetUp.
        services.pushFrequencyNum = [this] { return frequency; };
        services.stockModel = [this](const QString& code, const QString& dataType) {
            // operator[] adds an empty pointer for an unknown code and m refers to that slot, so
            // filling m stores the model. Later requests for the code get the same object, still
            // with the dataType of the first request.
            auto& m = models[code];
            if (!m) {
                m = std::make_shared<QVStockModel>();
                m->initWithCode(code, QString(), dataType);
            }
            return m;
        };
        qv::PushServices::install(services);
    }
    void TearDown() override
    {
        // The test's own managers are gone by now. What they left in the queue is drained while
        // the fake clock and the sender are still in place; the resets come after.
        settle();
        qv::PushServices::resetForTesting();
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
    }
    void settle()
    {
        auto& sub = QVSocketSubscribeManager::sharedInstance();
        QCoreApplication::processEvents();
        // At most 100 rounds, or 10 fake seconds, so a queue that never empties cannot hang the
        // test. A queue drained in the first round leaves the clock where it was.
        for (int i = 0; i < 100; ++i) {
            sub.timerMethod();
            if (sub.msgCounting() == 0)
                break;
            clock += 0.1;
        }
    }
    // Posts a payload with just a code and a last price under the name made from the notify type.
    // Without a throttle the screen has been called by the time this returns, which is why callers
    // check prices without pumping.
    static void push(int type, const char* code, const char* last)
    {
        StatisticsNotify p;
        p.set_stockcode(code);
        p.set_lastprice(last);
        auto any = std::make_shared<google::protobuf::Any>();
        qv::QVAnyPacking::pack(p, any.get());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type), QVariant::fromValue(QVPBAnyPtr(any)));
    }
    // Spends real time while running this thread's event loop, which timers need in order to fire.
    // A plain sleep would hold back the delayed delivery.
    static void pump(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
};

QVStockItem item(const char* code) { return QVStockItem::itemWithCode(code, QString(), "10000"); }

} // namespace

TEST_F(StockPush, SubscribesOncePerSecurityAndMovesWithTheScreen)
{
    QVStockSubscribePushManager m;
    m.requestBasicDataWithItem(item("00700.HK"));
    m.requestBasicDataWithItem(item("00700.HK")); // pulls twice, subscribes once
    settle();
    EXPECT_EQ(sent, QStringList{"+11:00700.HK"});

    sent.clear();
    m.subsceibeStock(item("00700.HK")); // already followed
    settle();
    EXPECT_TRUE(sent.isEmpty());
    // A move to another security cancels the old one before it subscribes to the new one.
    m.subsceibeStock(item("09988.HK"));
    settle();
    EXPECT_EQ(sent, (QStringList{"-11:00700.HK", "+11:09988.HK"}));

    sent.clear();
    m.forceReloadData();
    settle();
    EXPECT_EQ(sent, (QStringList{"-11:09988.HK", "+11:09988.HK"}));

    sent.clear();
    m.unSubscribeStockInfo();
    // The cancel and the new subscription for the same code are queued together before settle(),
    // and both must still go out, in that order.
    m.requestBasicDataWithItem(item("09988.HK")); // shown again
    settle();
    EXPECT_EQ(sent, (QStringList{"-11:09988.HK", "+11:09988.HK"}));

    // A manager built with false pulls data but follows nothing, so it has no ordered item either.
    // The first manager is still alive here and must stay silent too.
    QVStockSubscribePushManager pullOnly(false);
    sent.clear();
    pullOnly.requestBasicDataWithItem(item("00005.HK"));
    settle();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(pullOnly.orderedItem().has_value());
}

TEST_F(StockPush, PushesMergeIntoTheSnapshotAndOthersAreIgnored)
{
    StockPushScreen screen;
    QVStockSubscribePushManager m;
    m.setDelegate(&screen);
    m.requestBasicDataWithItem(item("00700.HK"));
    m.stockEntity()->setIsPreIpo(false);
    // The push brings no previous close, so it is set on the snapshot first. The value checked
    // below is worked out from it and the pushed 101.
    m.stockEntity()->setPreClosePrice("100");
    push(0, "00700.HK", "101");
    push(0, "09988.HK", "5");
    ASSERT_EQ(screen.prices, QStringList{"101"});
    EXPECT_EQ(m.stockEntity()->highAndLowLimited(), "1.000");

    // A grey-market security also hears notify type 20, with no second subscription.
    QVStockSubscribePushManager grey;
    grey.setDelegate(&screen);
    auto g = item("08888.HK");
    grey.subsceibeStock(g);
    grey.stockEntity()->setIsPreIpo(true);
    // The flag could be set only once the subscription had given the manager its model, so the
    // reload follows to let it take effect before the type 20 push.
    grey.forceReloadData();
    push(20, "08888.HK", "1.5");
    EXPECT_EQ(grey.stockEntity()->lastPrice(), "1.5");
}

TEST_F(StockPush, ThrottledDeliveriesCarryEveryPush)
{
    StockPushScreen screen;
    QVStockSubscribePushManager m;
    m.setDelegate(&screen);
    m.setDelayRefresh(true);
    m.requestBasicDataWithItem(item("00700.HK"));
    push(0, "00700.HK", "1");
    ASSERT_EQ(screen.deliveries.size(), 1); // the first delivery is due at once
    // The throttle window is measured from here. The next pushes come at about 10, 50 and 100 ms,
    // all inside 200 ms, so they share one delivery that carries the last price, 4.
    const qint64 first = screen.deliveries[0];
    pump(10);
    push(0, "00700.HK", "2");
    pump(40);
    push(0, "00700.HK", "3");
    pump(50);
    push(0, "00700.HK", "4");
    EXPECT_EQ(m.stockEntity()->lastPrice(), "4") << "the model is exact at once";
    EXPECT_EQ(screen.deliveries.size(), 1);
    pump(250);
    ASSERT_EQ(screen.deliveries.size(), 2);
    EXPECT_EQ(screen.prices.last(), "4");
    EXPECT_GE(screen.deliveries[1] - first, 190); // a frequency of 0.1 s still waits 0.2 s
    EXPECT_LE(screen.deliveries[1] - first, 320);
}

TEST_F(StockPush, PermissionSwitchReloadsOnlyForItsMarkets)
{
    QVStockSubscribeSubPushManager m;
    int switched = 0;
    m.setHqPermissionSwitchBlock([&](QVStockSubscribeSubPushManager*) { ++switched; });
    m.requestBasicDataWithItem(item("00700.HK"));
    settle();
    sent.clear();
    // Object 8 does not concern this security's market, so neither a message nor the callback may
    // follow. The settle() after it gives a wrongly queued message the chance to show up.
    QVNotificationCenter::defaultCenter().postNotification(
        QVStockSubscribeSubPushManager::KQVNotificationHqPermissionSwitch, nullptr, {{"object", 8}});
    settle();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(switched, 0);
    QVNotificationCenter::defaultCenter().postNotification(
        QVStockSubscribeSubPushManager::KQVNotificationHqPermissionSwitch, nullptr, {{"object", 1}});
    settle();
    // Whether object 1 concerns the security depends on the model's stock type, so the test asks
    // the helper and accepts the matching outcome.
    if (CommonTools::shouldRefreshHQPermissinForMarketStockType(1, 0, int(m.stockEntity()->stockType()))) {
        EXPECT_EQ(sent, (QStringList{"-11:00700.HK", "+11:00700.HK"}));
        EXPECT_EQ(switched, 1);
    } else {
        EXPECT_TRUE(sent.isEmpty());
    }
}

// The push path reads its services without a lock: a set installed or reset after a thread read
// one is the one that thread reads next, on the main thread and on another alike.
TEST(PushServicesSet, EachThreadReadsTheSetInstalledLast)
{
    const auto frequencyOnAnotherThread = [] {
        // Atomic: the thread sanitizer does not see QThread::wait's ordering (Qt is not built for it).
        std::atomic<double> seen{-1};
        // The lambda writes to a local by reference, so the thread must be waited for before
        // returning. A result of -1 would mean that it never stored a value.
        std::unique_ptr<QThread> t(QThread::create([&seen] { seen = qv::PushServices::current()->pushFrequencyNum(); }));
        t->start();
        t->wait();
        return seen.load();
    };
    qv::PushServices::resetForTesting();
    // This thread reads the default set before the first install, so the loop also checks that an
    // earlier read does not stick. The value is what the reset must bring back.
    const double fallback = qv::PushServices::current()->pushFrequencyNum();
    // Two different values: the second pass replaces an installed set, not just the default one.
    for (const double wanted : {0.5, 1.5}) {
        qv::PushServices services;
        // Captured by value, because the installed set outlives the loop pass that made it.
        services.pushFrequencyNum = [wanted] { return wanted; };
        qv::PushServices::install(services);
        EXPECT_EQ(qv::PushServices::current()->pushFrequencyNum(), wanted);
        EXPECT_EQ(frequencyOnAnotherThread(), wanted);
    }
    qv::PushServices::resetForTesting();
    EXPECT_EQ(qv::PushServices::current()->pushFrequencyNum(), fallback);
    EXPECT_EQ(frequencyOnAnotherThread(), fallback);
}
