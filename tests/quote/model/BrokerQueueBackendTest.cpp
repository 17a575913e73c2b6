// The broker queue against the local back end: the answer to 75 names the seats of both sides,
// and the whole-side pushes of topic "16" reach the feed when trades move the book.
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/session/UserModel.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "quote/model/BrokerQueueFeed.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class BrokerQueueBackend : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* m = nullptr;

    void SetUp() override
    {
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        // A Hong Kong trading morning: a share's book, and the queue of its seats, stands only from
        // the pre-opening session to the closing auction's end of a trading day.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00"),
                                   QStringLiteral("--market-seed"), QStringLiteral("7")}))
            << backend.reason().toStdString();
        m = &QVSocketManager::shareSocketManager();
        m->setAutomaticTimer(false);
        m->setReachabilityMonitoring(false);
        m->services().hasLogin = [] { return true; };
        m->services().sessionId = [] { return QStringLiteral("sid-7"); };
        // The demo member with level 2 Hong Kong quotes.
        ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-7"), QStringLiteral("80000001")));
        m->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        m->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return m->ptInited() && m->hqInited() && m->hqPushInited(); }));
    }
    void TearDown() override
    {
        if (m)
            m->cutOffSocket();
        QCoreApplication::processEvents();
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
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
};

TEST_F(BrokerQueueBackend, AnswerAndPushesOfAHongKongStock)
{
    // The name tables as the configuration leaves them: both asked of the back end before the panel
    // opens. (A table that lacks seats would blank their names at the first push of topic "16", which
    // carries codes only.)
    QVClientConfigRequests::shared().requestGetDealBrokers();
    const QVTradeBrokers& brokers = QVClientConfig::shareClientConfig().tradeBrokers();
    ASSERT_TRUE(waitFor([&] { return !brokers.tradeBrokersVo().isEmpty() && !brokers.preIpoTradeBrokersVo().isEmpty(); }));

    BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
    int bidRedraws = 0, askRedraws = 0;
    feed.onRowsChanged = [&](bool bid) { ++(bid ? bidRedraws : askRedraws); };
    feed.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    ASSERT_TRUE(waitFor([&] { return feed.pullSuccess(); }));
    ASSERT_FALSE(feed.bidRows().isEmpty());
    ASSERT_FALSE(feed.askRows().isEmpty());
    const QList<TradingBroker> bids = feed.bidRows();
    EXPECT_EQ(bids.first().level, u"1");
    EXPECT_FALSE(bids.first().isHiddenLevel);
    for (const TradingBroker& r : bids) {
        EXPECT_EQ(r.item.size(), 4) << r.item.toStdString();
        EXPECT_FALSE(r.item.contains(u'-'));
        EXPECT_FALSE(r.name.isEmpty()) << "every seat of the back end has a name: " << r.item.toStdString();
    }
    ASSERT_TRUE(feed.isSubscribed());

    // Trades move the book: the queue follows through the pushes of topic "16".
    const int before = bidRedraws + askRedraws;
    ASSERT_TRUE(waitFor([&] {
        backend.control(QStringLiteral("/market/trade"),
                        {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("count"), 3}});
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return bidRedraws + askRedraws > before;
    }, 15000));
    EXPECT_FALSE(feed.bidRows().isEmpty());
    for (const TradingBroker& r : feed.bidRows())
        EXPECT_FALSE(r.name.isEmpty()) << "a pushed seat is named from the tables: " << r.item.toStdString();
}

TEST_F(BrokerQueueBackend, NoQueueForAMemberWithoutLevelTwo)
{
    // The back end does not take the client's word for the member's level: a level 1 member
    // asking anyway gets no queue and no pushes.
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-7"), QStringLiteral("80000002")));
    BrokerQueueFeed feed(BrokerQueueFeed::Style::SideBySide);
    feed.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    // Once the back end has answered it, a later request on the same connection, of a member with
    // level 2, is answered after it: when that answer is in, the refused one is too.
    const auto asked = [&] {
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray())
            if (v.toObject().value(u"requestMsgType").toInt() == 75)
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor(asked));
    BrokerQueueFeed witness(BrokerQueueFeed::Style::Vertical);
    ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-7"), QStringLiteral("80000001")));
    witness.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    ASSERT_TRUE(waitFor([&] { return !witness.bidRows().isEmpty(); }));
    EXPECT_FALSE(feed.pullSuccess());
    EXPECT_TRUE(feed.bidRows().isEmpty());
    EXPECT_TRUE(feed.askRows().isEmpty());
}

} // namespace
