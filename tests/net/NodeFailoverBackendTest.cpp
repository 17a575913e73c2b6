// The client against the local back end: the node list served by the back end, riding through a
// socket service that stops listening and comes back (on the reconnection timeline, with the
// clock driven by the test), and the connection-points-changed push.
#include "tests/support/BackendProcess.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/net/FakePingTool.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/nodes/QVNetWorkChecker.h"
#include "net/nodes/SocketNodeManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using qv::SocketNodeManager;
using C = QVSocketManager::Connection;

class NodeFailover : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QVSocketManager* m = nullptr;
    SocketNodeManager* nodes = nullptr;
    qint64 clock = 1'700'000'000'000;
    QObject observer;
    int pushDrops = 0;
    int pingsFinished = 0;
    // The latency prober never depends on the machine: a stand-in ping tool that answers for
    // every host (as the real one does on loopback), or none at all (ping missing).
    nettest::FakePingTool ping{nettest::FakePingTool::Kind::Answers};

    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        m = &QVSocketManager::shareSocketManager();
        m->setAutomaticTimer(false);
        m->setReachabilityMonitoring(false);
        m->services().hasLogin = [] { return true; };
        m->services().currentMSecsSinceEpoch = [this] { return clock; };
        nodes = &SocketNodeManager::shared();
        nodes->install(*m);
        nodes->setProber(std::make_shared<qv::SystemNodeProber>(QStringList{ping.path()}));
        const QString base = backend.httpsBaseUrl();
        nodes->services().ipListHost = [base] { return base; };
        nodes->services().ipListSpareHost = [base] { return base; };
        nodes->services().autoSwitchHost = [base] { return base; };
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &observer, [this](const QVNotification&) { ++pushDrops; },
            QString::fromLatin1(KSocketHqPushDidDisConnectedNotification));
        QVNotificationCenter::defaultCenter().addObserver(&observer, SocketNodeManager::kPingServersFinished,
                                                          [this](const QVNotification&) { ++pingsFinished; });
    }

    void TearDown() override
    {
        if (m)
            m->cutOffSocket();
        SocketNodeManager::resetForTesting();
        QVSocketManager::resetForTesting();
        launch.reset();
    }

    void pump(int ms)
    {
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        } while (t.elapsed() < ms);
    }

    // One second of the program's life: the clock moves on and the manager's timer ticks.
    void tick()
    {
        clock += 1000;
        m->longConnectTimerHandle();
        pump(15);
    }

    // Ticks until done, at most maxTicks times. Before each tick the real work in flight (socket
    // round trips, the ranking on its worker threads) gets its chance to finish: the clock moves
    // on only when the condition did not come true within a while, so a loaded machine makes the
    // test slower, never lets the program's clock run ahead of its network.
    bool tickUntil(const std::function<bool()>& done, int maxTicks)
    {
        for (int i = 0; i < maxTicks; ++i) {
            if (settle(done))
                return true;
            tick();
        }
        return settle(done);
    }

    bool settle(const std::function<bool()>& done, int ms = 250)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() >= ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }

    bool allInited() const { return m->ptInited() && m->hqInited() && m->hqPushInited(); }

    void fetchListAndConnect()
    {
        ASSERT_TRUE(nodes->requestServerIPList());
        QElapsedTimer t;
        t.start();
        while (nodes->isCheckingIpList() && t.elapsed() < qvtest::deadlineMs(10000))
            pump(10);
        ASSERT_FALSE(nodes->isCheckingIpList());
        ASSERT_EQ(nodes->qvIpList().size(), 1);
        const auto node = nodes->qvIpList().first();
        EXPECT_EQ(node.code, u"LOCAL01");
        EXPECT_EQ(node.ipList[0].port, backend.quotePort());
        EXPECT_EQ(node.ipList[1].port, backend.pushPort());
        EXPECT_EQ(node.ipList[2].port, backend.platformPort());
        m->buildSocketConnect();
        ASSERT_TRUE(tickUntil([this] { return allInited(); }, 20));
        EXPECT_EQ(nodes->_connectedState(), 0);
    }
};

} // namespace

TEST_F(NodeFailover, RidesThroughTheServiceGoingAwayAndComingBack)
{
    fetchListAndConnect();
    const qint64 t0 = clock;
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/listen"), {{"channel", 2}, {"listen", false}})
                    .value(u"ok")
                    .toBool());
    ASSERT_TRUE(tickUntil([this] { return pushDrops > 0; }, 5));
    EXPECT_TRUE(m->ptInited());
    EXPECT_TRUE(m->hqInited());

    // Record every attempt of the quote-push connection until it is exhausted.
    QList<qint64> attempts;
    auto lastSeen = nodes->lastConnectDate(2);
    auto record = [&] {
        if (nodes->lastConnectDate(2) != lastSeen && nodes->connectTimes(2) > 0) {
            attempts.append((*nodes->lastConnectDate(2) - t0) / 1000);
        }
        lastSeen = nodes->lastConnectDate(2);
    };
    for (int i = 0; i < 40; ++i) {
        tick();
        record();
    }
    ASSERT_EQ(attempts.size(), 3) << "three attempts on the one node";
    EXPECT_EQ(attempts[1] - attempts[0], 3);
    EXPECT_EQ(attempts[2] - attempts[1], 3);
    EXPECT_EQ(nodes->_connectedState(), 2);
    EXPECT_FALSE(m->hqPushInited());

    // The service comes back; nothing happens until 300 s after the last attempt, when the list
    // is fetched again and the connection starts over 3 s after it arrived.
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/listen"), {{"channel", 2}, {"listen", true}})
                    .value(u"ok")
                    .toBool());
    const qint64 lastAttempt = t0 + attempts[2] * 1000;
    while (clock < lastAttempt + 299'000) {
        tick();
        ASSERT_FALSE(m->hqPushInited()) << "reconnected before the list refresh";
    }
    const int finishedBefore = pingsFinished;
    ASSERT_TRUE(tickUntil([&] { return pingsFinished > finishedBefore; }, 40));
    ASSERT_TRUE(nodes->lastGetIpListDate());
    EXPECT_EQ(*nodes->lastGetIpListDate(), lastAttempt + 300'000);
    ASSERT_TRUE(tickUntil([this] { return allInited(); }, 10));
    EXPECT_EQ(nodes->_connectedState(), 0);
    EXPECT_TRUE(m->ptInited());
}

TEST_F(NodeFailover, StopListeningForAWhileComesBackByItself)
{
    fetchListAndConnect();
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/listen"), {{"channel", 0}, {"listen", false}, {"ms", 300}})
                    .value(u"ok")
                    .toBool());
    ASSERT_TRUE(tickUntil([this] { return !m->ptInited(); }, 5));
    pump(400);
    // Within the three attempts on the node, the platform connection is back.
    ASSERT_TRUE(tickUntil([this] { return allInited(); }, 12));
    EXPECT_EQ(nodes->_connectedState(), 0);
}

TEST_F(NodeFailover, ConnectionPointsChangedPushRefetchesAndKeepsLiveConnections)
{
    fetchListAndConnect();
    const auto before = nodes->lastGetIpListDate();
    const int finishedBefore = pingsFinished;
    clock += 1000; // well inside the 15-second hold: the push lifts it
    const QJsonObject sent = backend.control(QStringLiteral("/nodes/changed"), {{"channel", 2}});
    EXPECT_EQ(sent.value(u"sent").toInt(), 1);
    ASSERT_TRUE(tickUntil([&] { return pingsFinished > finishedBefore; }, 40));
    ASSERT_TRUE(nodes->lastGetIpListDate());
    EXPECT_NE(nodes->lastGetIpListDate(), before);
    pump(50);
    EXPECT_EQ(pushDrops, 0); // addresses still in the list and initialised: left alone
    EXPECT_TRUE(allInited());

    // The back end moves its nodes: the next push makes every connection leave the old address.
    QJsonArray servers;
    for (const char* kind : {"pc-hq-socket", "pc-hq-push-socket", "pc-platform-socket"})
        servers.append(QJsonObject{{"ip", "127.0.0.1"}, {"owner_type", kind}, {"port", 1}});
    ASSERT_TRUE(backend.control(QStringLiteral("/nodes/list"),
                                {{"nodes", QJsonArray{QJsonObject{{"id", 9}, {"code", "GONE"}, {"servers", servers}}}}})
                    .value(u"ok")
                    .toBool());
    const int again = pingsFinished;
    backend.control(QStringLiteral("/nodes/changed"), {{"channel", 1}});
    ASSERT_TRUE(tickUntil([&] { return pingsFinished > again; }, 40));
    pump(50);
    EXPECT_EQ(nodes->qvIpList().first().code, u"GONE");
    EXPECT_FALSE(m->hqPushInited());
    EXPECT_GE(pushDrops, 1);
}

// Without the ping tool a TCP connect to each server measures it: a node list whose only node
// has no listening server ranks it unreachable, so the last fast node stays first and the live
// connections stay where they are.
TEST_F(NodeFailover, WithoutPingAMovedListWithNoReachableNodeKeepsTheLastFastNode)
{
    nodes->setProber(std::make_shared<qv::SystemNodeProber>(QStringList{}));
    fetchListAndConnect();
    QJsonArray servers;
    for (const char* kind : {"pc-hq-socket", "pc-hq-push-socket", "pc-platform-socket"})
        servers.append(QJsonObject{{"ip", "127.0.0.1"}, {"owner_type", kind}, {"port", 1}});
    ASSERT_TRUE(backend.control(QStringLiteral("/nodes/list"),
                                {{"nodes", QJsonArray{QJsonObject{{"id", 9}, {"code", "GONE"}, {"servers", servers}}}}})
                    .value(u"ok")
                    .toBool());
    const int again = pingsFinished;
    clock += 1000;
    backend.control(QStringLiteral("/nodes/changed"), {{"channel", 1}});
    ASSERT_TRUE(tickUntil([&] { return pingsFinished > again; }, 40));
    pump(50);
    ASSERT_FALSE(nodes->qvIpList().isEmpty());
    EXPECT_EQ(nodes->qvIpList().first().code, u"LOCAL01");
    EXPECT_EQ(pushDrops, 0);
    EXPECT_TRUE(allInited());
}

TEST_F(NodeFailover, ConnectionPointServiceAnswersTheSameNodes)
{
    nodes->services().autoSwitchApiIsOpen = [] { return true; };
    ASSERT_TRUE(nodes->requestServerIPList());
    QElapsedTimer t;
    t.start();
    while ((nodes->isCheckingIpList() || nodes->qvIpList().isEmpty()) && t.elapsed() < qvtest::deadlineMs(10000))
        pump(10);
    ASSERT_EQ(nodes->qvIpList().size(), 1);
    EXPECT_EQ(nodes->qvIpList().first().code, u"LOCAL01");
    EXPECT_EQ(nodes->qvIpList().first().ipList[1].port, backend.pushPort());
}
