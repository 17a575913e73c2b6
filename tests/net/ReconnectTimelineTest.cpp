// Reconnection and fail-over of the three connections on an injected clock: attempt spacing,
// attempts per node, moving down the list, the 300-second list refresh, the list-request
// throttle and spare host, the summary state, the local override list and the node re-match.
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "core/base/QVUserDefaults.h"
#include "net/nodes/SocketNodeManager.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using qv::SocketNodeManager;

// Time is counted from the start of the test; connection is the manager's index, where 0 is the
// platform and 1 the quote connection.
struct Attempt {
    qint64 ms;
    int connection;
    QString host;
};

// A request held open: the test answers it by calling ok or fail whenever it wants. The parameters
// come last so that a GET, which has none, can leave them out.
struct Request {
    qint64 ms;
    QString host;
    QString subURL;
    SocketNodeManager::JsonSuccess ok;
    SocketNodeManager::Failure fail;
    QJsonObject parameters;
};

// Derives the answer time from the host name instead of the network, so the ranking order is known
// beforehand: h0 takes 1 ms, h1 2 ms, and so on.
class InstantProber : public qv::NodeProber {
public:
    QStringList probe(const QString& host, quint16, double) override
    {
        const double ms = host.mid(1).toDouble() + 1; // "h3" answers in 4 ms
        return {QStringLiteral("1"), QStringLiteral("1"), QString::number(ms), QStringLiteral("0"),
                QStringLiteral("0")};
    }
};

// The list holds quote, quote push and platform in that order, so the platform entry is ipList[2]
// although the platform connection has index 0.
QVServerIPNode node(const QString& code, int n)
{
    QVServerIPNode x;
    x.code = code;
    x.nodeId = QString::number(n);
    const QString kinds[3] = {QStringLiteral("pc-hq-socket"), QStringLiteral("pc-hq-push-socket"),
                              QStringLiteral("pc-platform-socket")};
    for (int s = 0; s < 3; ++s) {
        QVIPItem item = QVIPItem::itemWithHost(QStringLiteral("h%1").arg(n), 9000 + s);
        item.ipType = kinds[s];
        item.ipNodeCode = code;
        x.ipList.append(item);
    }
    return x;
}

// Host and id come from the position in the list, not from the code: the first code gets h0
// whatever it is called, and so ranks fastest with InstantProber.
QJsonArray fileList(const QStringList& codes)
{
    QJsonArray out;
    int n = 0;
    for (const auto& code : codes) {
        QJsonArray servers;
        for (const char* kind : {"pc-hq-socket", "pc-hq-push-socket", "pc-platform-socket"})
            servers.append(QJsonObject{{"ip", QStringLiteral("h%1").arg(n)},
                                       {"owner_type", QString::fromLatin1(kind)},
                                       {"port", 9000}});
        out.append(QJsonObject{{"id", n}, {"code", code}, {"servers", servers}});
        ++n;
    }
    return out;
}

// Runs the real managers on a clock that moves only when a test moves it. Connection attempts and
// HTTP requests are recorded instead of carried out, so no connection comes up by itself and no
// request ends until the test ends it.
class Timeline : public ::testing::Test {
protected:
    qint64 clock = 1'000'000'000'000;
    // Initialized from clock, so it must stay declared after it.
    const qint64 start = clock;
    QVSocketManager* manager = nullptr;
    SocketNodeManager* nodes = nullptr;
    QList<Attempt> attempts;
    QList<Request> requests;

    void SetUp() override
    {
        manager = &QVSocketManager::shareSocketManager();
        // With the timer and the reachability monitor off, reconnect decisions come from the
        // test's own calls.
        manager->setAutomaticTimer(false);
        manager->setReachabilityMonitoring(false);
        manager->services().currentMSecsSinceEpoch = [this] { return clock; };
        nodes = &SocketNodeManager::shared();
        nodes->install(*manager);
        nodes->setProber(std::make_shared<InstantProber>());
        nodes->setConnector([this](int c, const QVIPItem& item) { attempts.append({clock - start, c, item.host}); });
        auto& s = nodes->services();
        s.ipListHost = [] { return QStringLiteral("https://primary"); };
        s.ipListSpareHost = [] { return QStringLiteral("https://spare"); };
        s.autoSwitchHost = [] { return QStringLiteral("https://cp"); };
        // Stores the callbacks without calling them, which keeps the request in progress.
        s.httpGet = [this](const QString& host, const QString& sub, auto ok, auto fail) {
            requests.append({clock - start, host, sub, ok, fail});
        };
        s.httpPost = [this](const QString& host, const QString& sub, const QJsonObject& parameters, auto ok,
                            auto fail) { requests.append({clock - start, host, sub, ok, fail, parameters}); };
        s.overrideFilePath = [] { return qvtest::testHome() + QStringLiteral("/QVServerProfile.json"); };
    }

    // The services and the connector capture this fixture, so both singletons are reset before it
    // goes away. The node manager goes first because it was installed on the socket manager.
    void TearDown() override
    {
        SocketNodeManager::resetForTesting();
        QVSocketManager::resetForTesting();
    }

    void setList(int count)
    {
        QList<QVServerIPNode> list;
        for (int i = 0; i < count; ++i)
            list.append(node(QStringLiteral("N%1").arg(i), i));
        nodes->setQvIpList(list);
    }

    // One decision for a connection every step up to `until` (milliseconds from the start).
    void run(int connection, qint64 until, qint64 step = 1000)
    {
        // Starts at the current clock, not at zero, and leaves the clock on the last step reached.
        // A following run therefore repeats that moment before it moves on.
        for (qint64 t = clock - start; t <= until; t += step) {
            clock = start + t;
            nodes->tryReconnect(connection);
        }
    }

    // Ranking does not follow the injected clock, so this waits in real time and processes events
    // for results that are queued. It returns false if checking is still under way at the
    // deadline.
    bool waitRanked()
    {
        QElapsedTimer t;
        t.start();
        while (nodes->isCheckingIpList() && t.elapsed() < qvtest::deadlineMs(5000)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return !nodes->isCheckingIpList();
    }

    // Whole seconds, rounded down: an attempt at 2999 ms would show as 2. Tests that need the
    // exact moment read ms instead.
    QList<qint64> attemptTimes() const
    {
        QList<qint64> out;
        for (const auto& a : attempts)
            out << a.ms / 1000;
        return out;
    }
    QStringList attemptHosts() const
    {
        QStringList out;
        for (const auto& a : attempts)
            out << a.host;
        return out;
    }
};

} // namespace

// Three nodes with three attempts each, 3 s apart, end at 24 s; 300 s of waiting then puts the
// list request at 324 s.
TEST_F(Timeline, AutomaticModeWalksTheListThenWaitsForTheRefresh)
{
    setList(3);
    run(/*quote*/ 1, 330'000);
    EXPECT_EQ(attemptTimes(), (QList<qint64>{0, 3, 6, 9, 12, 15, 18, 21, 24}));
    EXPECT_EQ(attemptHosts(), (QStringList{"h0", "h0", "h0", "h1", "h1", "h1", "h2", "h2", "h2"}));
    ASSERT_EQ(requests.size(), 1); // the node list is asked for 300 s after the last attempt
    EXPECT_EQ(requests[0].ms, 324'000);
    EXPECT_EQ(requests[0].host, u"https://primary");
    EXPECT_EQ(requests[0].subURL, u"/pc_all_ip_list_v2.json");

    // The list arrives: back to node 0, first attempt 3 s after the reset.
    const qint64 arrived = clock - start;
    // The clock still stands at 330 s, where the run ended. The answer resets the connection at
    // that moment, so its next attempt is due at 333 s.
    requests[0].ok(fileList({"N0", "N1", "N2"}));
    ASSERT_TRUE(waitRanked());
    attempts.clear();
    run(1, 340'000);
    ASSERT_FALSE(attempts.isEmpty());
    EXPECT_EQ(attempts.first().ms, arrived + 3'000);
    EXPECT_EQ(attempts.first().host, u"h0");
}

// The picked node is not left for h2 after its third attempt. That attempt is at 6 s, so the list
// is asked for at 306 s.
TEST_F(Timeline, UserPickedNodeGetsThreeAttempts)
{
    setList(3);
    nodes->setUserSelectedIpNode(node(QStringLiteral("N1"), 1));
    run(/*platform*/ 0, 310'000);
    EXPECT_EQ(attemptTimes(), (QList<qint64>{0, 3, 6}));
    EXPECT_EQ(attemptHosts(), (QStringList{"h1", "h1", "h1"}));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].ms, 306'000);
}

// The rows straddle each limit by a millisecond: 2999 ms is too early and 3000 ms is enough,
// counted from the last attempt rather than from the last call.
TEST_F(Timeline, SpacingIsThreeSecondsExactly)
{
    setList(1);
    struct Row {
        qint64 at;
        bool attempts;
    };
    const Row rows[] = {{0, true}, {2'900, false}, {2'999, false}, {3'000, true}, {5'999, false}, {6'000, true}};
    for (const auto& row : rows) {
        const auto before = attempts.size();
        clock = start + row.at;
        nodes->tryReconnect(2);
        EXPECT_EQ(attempts.size() > before, row.attempts) << row.at;
    }
    // An init answer resets the connection: node 0, counter 0, the next attempt 3 s later.
    clock = start + 7'000;
    // The reset also counts as the latest connect time: made at 7 s, it holds the next attempt
    // until 10 s, although the last real attempt was at 6 s.
    manager->services().resetReconnectState(2);
    EXPECT_EQ(nodes->connectTimes(2), 0);
    EXPECT_EQ(nodes->nodeIndex(2), 0);
    clock = start + 9'999;
    nodes->tryReconnect(2);
    EXPECT_EQ(attempts.size(), 3);
    clock = start + 10'000;
    nodes->tryReconnect(2);
    EXPECT_EQ(attempts.size(), 4);
}

// Without a list there is nothing to connect to, so each decision turns into a wish for the list,
// held back while a request is pending.
TEST_F(Timeline, NoListMeansListRequestsHeldByTheThrottle)
{
    run(0, 40'000);
    EXPECT_TRUE(attempts.isEmpty());
    // In progress: nothing more goes out until the first request ends.
    ASSERT_EQ(requests.size(), 1);
    requests[0].fail();
    // A failed primary switches to the spare at once...
    clock += 1000;
    nodes->tryReconnect(0);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].host, u"https://spare");
    requests[1].fail();
    // ...and a failed spare stays in use, each request at least 15 s after the last.
    const qint64 sent = clock;
    // Measured from the moment the spare request went out: 14.9 s is refused and 15 s is let
    // through.
    clock = sent + 14'900;
    nodes->requestServerIPList();
    EXPECT_EQ(requests.size(), 2);
    clock = sent + 15'000;
    nodes->requestServerIPList();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].host, u"https://spare");
}

TEST_F(Timeline, EmptyPrimaryAnswerKeepsTheListAndMovesToTheSpare)
{
    setList(2);
    ASSERT_TRUE(nodes->requestServerIPList());
    // An empty answer counts as a failed host, not as an empty list: the two known nodes stay and
    // the host index moves to 1.
    requests[0].ok(QJsonArray());
    ASSERT_TRUE(waitRanked());
    EXPECT_EQ(nodes->qvIpList().size(), 2);
    EXPECT_EQ(nodes->ipHostIndex(), 1);
    clock += 1000;
    // Goes out one second after the first request, so a change of host is not held by the
    // 15-second throttle.
    ASSERT_TRUE(nodes->requestServerIPList());
    EXPECT_EQ(requests.last().host, u"https://spare");
    // Refetching goes back to the primary host at once.
    requests.last().fail();
    // The clock has not moved since the spare request, so this call gets past the throttle as well
    // as returning to the first host.
    nodes->_refetchIpListAndCheckedReconnect();
    EXPECT_EQ(requests.last().host, u"https://primary");
}

// The user's node is followed by its code, not its position: HK02 stands at index 3 in the
// shuffled list and at index 2 once ranked.
TEST_F(Timeline, RankingReordersTheListAndRematchesTheUsersNode)
{
    QList<QVServerIPNode> list;
    for (int n : {3, 1, 4, 2, 0})
        list.append(node(QStringLiteral("HK0%1").arg(n), n));
    nodes->setQvIpList(list);
    nodes->setUserSelectedIpNode(node(QStringLiteral("HK02"), 2));
    int finished = 0;
    QObject observer;
    // Counts the notification, so a ranking that announced its end twice would fail the check
    // below.
    QVNotificationCenter::defaultCenter().addObserver(&observer, SocketNodeManager::kPingServersFinished,
                                                      [&finished](const QVNotification&) { ++finished; });
    bool completed = false;
    ASSERT_TRUE(nodes->requestServerIPList([&completed] { completed = true; }));
    requests[0].ok(fileList({"HK00", "HK01", "HK02", "HK03", "HK04"}));
    ASSERT_TRUE(waitRanked());
    EXPECT_TRUE(completed);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(nodes->qvIpList().size(), 5);
    EXPECT_EQ(nodes->qvIpList()[0].code, u"HK00"); // h0 answers fastest
    ASSERT_TRUE(nodes->userSelectedIpNode());
    EXPECT_EQ(nodes->currentIpNodeIdx(), 2);
    // The fastest node is kept for the next run.
    const auto stored = QVServerIPNode::fromFastNodeDictionary(
        QVUserDefaults::standardUserDefaults().objectForKey(SocketNodeManager::kFastNodeKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->code, u"HK00");

    // A list without the user's node: automatic choice resumes.
    clock += 20'000;
    ASSERT_TRUE(nodes->requestServerIPList());
    requests.last().ok(fileList({"HK00", "HK01"}));
    ASSERT_TRUE(waitRanked());
    EXPECT_FALSE(nodes->userSelectedIpNode());
    EXPECT_EQ(nodes->currentIpNodeIdx(), 0);
}

// Calls applyRanking directly. A result without a best node stands for a round in which no node
// was reached cleanly.
TEST_F(Timeline, CachedFastNodeGoesFirstWhenNothingWasReachedCleanly)
{
    QVServerIPNode cached = node(QStringLiteral("SG01"), 7);
    nodes->setCachePreFastIpNode(cached);
    qv::NodeRanking::Result result;
    result.ranked = {node(QStringLiteral("HK01"), 1), node(QStringLiteral("SG01"), 8)};
    nodes->applyRanking(result, {});
    ASSERT_EQ(nodes->qvIpList().size(), 2);
    // Both lists have an SG01, on h7 in the cache and h8 in the ranking. The cached one takes the
    // front and the ranked one is dropped, so the size stays 2.
    EXPECT_EQ(nodes->qvIpList()[0].ipList[0].host, u"h7");
    EXPECT_EQ(nodes->qvIpList()[1].code, u"HK01");
    // Now the ranking lacks SG01, and the cached node is added in front: one ranked node becomes
    // two.
    result.ranked = {node(QStringLiteral("HK01"), 1)};
    nodes->applyRanking(result, {});
    EXPECT_EQ(nodes->qvIpList().size(), 2);
    EXPECT_EQ(nodes->qvIpList()[0].code, u"SG01");

    // A best node without a platform host is cached but not stored.
    QVServerIPNode partial = node(QStringLiteral("JP01"), 5);
    // Index 2 is the platform entry in lists built by node().
    partial.ipList[2].host.clear();
    result.best = partial;
    nodes->applyRanking(result, {});
    EXPECT_EQ(nodes->cachePreFastIpNode()->code, u"JP01");
    EXPECT_FALSE(QVUserDefaults::standardUserDefaults().objectForKey(SocketNodeManager::kFastNodeKey).isValid());
}

// The expected values are 0 with every connection up, 2 when the quote connection has used up its
// attempts or there is no list, and 1 while it still has some left.
TEST_F(Timeline, SummaryState)
{
    struct Row {
        const char* what;
        int nodes;
        bool userPicked;
        int quoteNode;
        int quoteTimes;
        bool allInited;
        int expected;
    };
    const Row rows[] = {
        {"all up", 2, false, 0, 0, true, 0},
        {"empty list, nothing up", 0, false, 0, 0, false, 2},
        {"last node, 3 attempts", 2, false, 1, 3, false, 2},
        {"last node, 2 attempts", 2, false, 1, 2, false, 1},
        {"user node, 3 attempts", 2, true, 0, 3, false, 2},
        {"user node, 2 attempts", 2, true, 0, 2, false, 1},
    };
    for (const auto& row : rows) {
        // The reset drops the instance, so the pointer is fetched again and the new one is
        // installed and given a connector for every row.
        SocketNodeManager::resetForTesting();
        nodes = &SocketNodeManager::shared();
        nodes->install(*manager);
        nodes->setConnector([](int, const QVIPItem&) {});
        setList(row.nodes);
        if (row.userPicked)
            nodes->setUserSelectedIpNode(node(QStringLiteral("N0"), 0));
        for (int c = 0; c < 3; ++c)
            manager->setInited(QVSocketManager::Connection(c), row.allInited);
        // Walk the quote connection to the wanted node and counter.
        clock = start;
        nodes->resetHqReconnectState();
        // Three attempts for each node passed, then those on the wanted one: node 1 with 2
        // attempts takes 1 * 3 + 2 = 5 calls.
        for (int i = 0; i < row.quoteNode * 3 + row.quoteTimes; ++i) {
            // Exactly the spacing, so each call makes an attempt; a smaller step would leave the
            // counter short.
            clock += 3000;
            nodes->tryReconnect(1);
        }
        if (row.nodes > 0 && !row.userPicked) {
            EXPECT_EQ(nodes->nodeIndex(1), row.quoteNode) << row.what;
        }
        // Set again after the walk, so the state is read with the flags of the row whatever the
        // reconnect calls did to them.
        for (int c = 0; c < 3; ++c)
            manager->setInited(QVSocketManager::Connection(c), row.allInited);
        EXPECT_EQ(nodes->_connectedState(), row.expected) << row.what;
    }
}

TEST_F(Timeline, OverrideListIsFixedAndNeverLeavesAConnectionDown)
{
    const QString path = nodes->services().overrideFilePath();
    // An ASSERT inside this lambda leaves only the lambda, not the test. The file is closed when f
    // goes out of scope, before anything loads it.
    auto write = [&path](const QJsonObject& o) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(o).toJson());
    };
    EXPECT_FALSE(nodes->loadLocalIPListData()); // no file
    write({{"enable", false}, {"nodeList", fileList({"L0"})}});
    EXPECT_FALSE(nodes->loadLocalIPListData());
    // Switched on, but its one node has no servers, so the list is refused as a whole.
    write({{"enable", 1}, {"nodeList", QJsonArray{QJsonObject{{"code", "bad"}}}}});
    EXPECT_FALSE(nodes->loadLocalIPListData());
    QFile(path).remove();
    {
        // The inner scope closes the file, and so writes it out, before the load below.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{not json");
    }
    EXPECT_FALSE(nodes->loadLocalIPListData());
    write({{"enable", true}, {"nodeList", fileList({"L0", "L1"})}});
#ifdef QV_PRODUCTION
    // A production build refuses even the valid file accepted below, and the test ends there.
    EXPECT_FALSE(nodes->loadLocalIPListData());
    return;
#endif
    ASSERT_TRUE(nodes->loadLocalIPListData());
    EXPECT_TRUE(nodes->useLocalIpList());
    ASSERT_TRUE(waitRanked());
    EXPECT_FALSE(nodes->requestServerIPList()); // no network list for the rest of the run

    // Exhausted on the fixed list: 300 s later the connection starts over from its first node.
    attempts.clear();
    clock += 3000;
    run(2, clock - start + 340'000);
    EXPECT_TRUE(requests.isEmpty());
    QList<qint64> relative;
    for (const auto& a : attempts)
        relative << (a.ms - attempts.first().ms) / 1000;
    ASSERT_GE(relative.size(), 7);
    // Two nodes take 0 to 15 s. The restart comes 300 s after the last attempt, at 315 s, and the
    // first new attempt 3 s later, at 318 s.
    EXPECT_EQ(relative.mid(0, 7), (QList<qint64>{0, 3, 6, 9, 12, 15, 318}));
    EXPECT_EQ(attempts[6].host, attempts[0].host);
}

// With the automatic switch open, the list is asked for at the connection-point address. An answer
// without nodes must still restart the waiting connection, or it would stay down.
TEST_F(Timeline, ConnectionPointAnswerWithoutDataRestartsExhaustedConnections)
{
    nodes->services().autoSwitchApiIsOpen = [] { return true; };
    setList(1);
    run(0, 320'000);
    EXPECT_EQ(attemptTimes(), (QList<qint64>{0, 3, 6}));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].subURL, u"/config/conn-point/query");
    requests[0].ok(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonObject()}});
    EXPECT_FALSE(nodes->isCheckingIpList());
    const qint64 answered = clock - start;
    // Starts at the moment of the answer, 320 s, so the fourth attempt falls at 323 s.
    run(0, answered + 5'000);
    ASSERT_EQ(attempts.size(), 4);
    EXPECT_EQ(attempts.last().ms, answered + 3'000);
}

TEST_F(Timeline, ConnectionPointRequestNamesTheLockedSiteAndKeepsNoSpareHost)
{
    nodes->services().autoSwitchApiIsOpen = [] { return true; };
    auto& defaults = QVUserDefaults::standardUserDefaults();
    defaults.setObjectForKey(QStringLiteral("HK02"), SocketNodeManager::kLockedSiteCodeKey);
    ASSERT_TRUE(nodes->requestServerIPList());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].host, u"https://cp");
    EXPECT_EQ(requests[0].parameters, (QJsonObject{{"siteCode", "HK02"}}));
    // A failure: no spare host, the connections wait from now, the next request 15 s later.
    requests[0].fail();
    EXPECT_FALSE(nodes->isCheckingIpList());
    EXPECT_EQ(nodes->ipHostIndex(), 0);
    // The failure itself is taken as the last connect time, though no attempt was made in this
    // test.
    EXPECT_EQ(nodes->lastConnectDate(0), clock);
    clock += 14'900;
    EXPECT_FALSE(nodes->requestServerIPList());
    clock += 100;
    // Without a locked site the parameters are empty altogether; siteCode is not sent as an empty
    // value.
    defaults.removeObjectForKey(SocketNodeManager::kLockedSiteCodeKey);
    ASSERT_TRUE(nodes->requestServerIPList());
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[1].parameters.isEmpty());
    // A usable answer becomes the list; the completion-less request leaves the flags idle.
    QJsonArray servers;
    for (const char* kind : {"pc-hq-socket", "pc-hq-push-socket", "pc-platform-socket"})
        servers.append(QJsonObject{{"serverCode", kind}, {"urls", QJsonArray{QJsonObject{{"ip", "c1"}, {"host", "x"}, {"port", 9}}}}});
    // The entry has both "ip" and "host"; the node must take c1 from "ip", as the last check
    // shows.
    requests[1].ok(QJsonObject{{"data", QJsonObject{{"hqConfig", QJsonObject{{"clientEndpointList", QJsonArray{
        QJsonObject{{"endpointId", 5}, {"endpointCode", "CP1"}, {"endpointName", "一"}, {"priority", 2}, {"serverList", servers}}}}}}}}});
    EXPECT_FALSE(nodes->isCheckingIpList());
    ASSERT_TRUE(waitRanked());
    ASSERT_EQ(nodes->qvIpList().size(), 1);
    EXPECT_EQ(nodes->qvIpList()[0].code, u"CP1");
    EXPECT_EQ(nodes->qvIpList()[0].ipList[0].host, u"c1");
}

TEST_F(Timeline, SilentPrimaryHostSendsTheNextRequestToTheSpare)
{
    setList(1);
    // The watchdog runs in real time, not on the injected clock, so 50 ms keeps the wait short.
    nodes->setWatchdogInterval(50);
    ASSERT_TRUE(nodes->requestServerIPList());
    (void)QTest::qWaitFor([&] { return nodes->ipHostIndex() != 0; }, qvtest::deadlineMs(3000));
    EXPECT_EQ(nodes->ipHostIndex(), 1);
    EXPECT_FALSE(nodes->lastGetIpListDate()); // the next request may go out at once
    EXPECT_EQ(requests.size(), 1);            // but not while the first is still pending
    // The late answer of the primary host is still used.
    requests[0].ok(fileList({"LATE"}));
    ASSERT_TRUE(waitRanked());
    EXPECT_EQ(nodes->qvIpList().first().code, u"LATE");
    // The clock has not moved in this test; the request gets out because the watchdog cleared the
    // date of the last one.
    ASSERT_TRUE(nodes->requestServerIPList());
    EXPECT_EQ(requests.last().host, u"https://spare");
}

// A tick is 3 s, so a third of the interval in seconds is the period in ticks. 90 s gives 30
// ticks, due at 30 but not at 45; 135 s gives 45. Tick 0 is due at once.
TEST(ConnectionPointPolling, EveryThirdOfTheIntervalInMainTimerTicks)
{
    struct Row {
        qint64 tick;
        qint64 seconds;
        bool due;
    };
    // 3-second ticks; intervals of 60 s or less count as 60 s (every 20 ticks).
    const Row rows[] = {{0, 30, true}, {20, 30, true}, {10, 60, false}, {40, 60, true},
                        {30, 90, true}, {45, 90, false}, {45, 135, true}};
    for (const auto& r : rows)
        EXPECT_EQ(SocketNodeManager::pollingTickDue(r.tick, r.seconds), r.due) << r.tick << " " << r.seconds;
}
