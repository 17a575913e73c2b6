// Latency measurement and ranking: ping output of the Linux tool, the host check, the two run
// strategies and the A/B/C ranking with ties, through a fake prober.
#include "net/nodes/NodeRanking.h"
#include "tests/support/BuildPaths.h"
#include "net/nodes/QVNetWorkChecker.h"
#include "tests/net/FakePingTool.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

QByteArray fixture(const char* name)
{
    QFile f(qvtest::sourceDir() + QStringLiteral("/tests/net/fixtures/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Answers from a table: host -> the run results, one per call in turn (the last one repeats).
class FakeProber : public qv::NodeProber {
public:
    QHash<QString, QList<QStringList>> answers;
    std::atomic<int> calls{0};
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    QSet<quint64> threads;
    QMutex mutex;
    QHash<QString, int> next;
    // When set, every run waits until this many runs were in progress at once (or a generous
    // time passed), so that runs meant to overlap are seen overlapping however busy the machine.
    int overlapAtLeast = 0;
    std::mutex overlapMutex;
    std::condition_variable overlapChanged;

    QStringList probe(const QString& host, quint16, double) override
    {
        ++calls;
        const int now = ++running;
        int p = peak;
        while (now > p && !peak.compare_exchange_weak(p, now)) {
        }
        {
            std::unique_lock<std::mutex> lock(overlapMutex);
            overlapChanged.notify_all();
            overlapChanged.wait_for(lock, std::chrono::seconds(30), [this] { return peak.load() >= overlapAtLeast; });
        }
        --running;
        QMutexLocker lock(&mutex);
        threads.insert(quint64(quintptr(QThread::currentThreadId())));
        const auto list = answers.value(host);
        if (list.isEmpty())
            return {};
        const int i = next[host]++;
        return list.at(std::min<int>(i, int(list.size()) - 1));
    }
};

QStringList run(double maxMs, double loss = 0)
{
    return {QStringLiteral("1.0"), QStringLiteral("2.0"), QString::number(maxMs), QStringLiteral("0.5"),
            QString::number(loss)};
}

QVServerIPNode node(const QString& code, const QString& host, double weight = 0)
{
    QVServerIPNode n;
    n.code = code;
    n.weight = weight;
    n.ipList = {QVIPItem::itemWithHost(host, 9001), QVIPItem::itemWithHost(host + QStringLiteral("-push"), 9002),
                QVIPItem::itemWithHost(host + QStringLiteral("-pt"), 9003)};
    return n;
}

QStringList codes(const QList<QVServerIPNode>& list)
{
    QStringList out;
    for (const auto& n : list)
        out << n.code;
    return out;
}

} // namespace

TEST(PingOutput, ReadsLinuxSummariesAndRefusesBrokenOnes)
{
    const auto ok = QVNetWorkChecker::parsePingOutput(fixture("ping_linux_ok.txt"));
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 5);
    EXPECT_EQ(ok->last(), u"0");
    EXPECT_GT(ok->at(2).toDouble(), 0.0); // maximum round trip of the captured run
    EXPECT_LE(ok->at(0).toDouble(), ok->at(2).toDouble());

    const auto loss = QVNetWorkChecker::parsePingOutput(fixture("ping_linux_loss.txt"));
    ASSERT_TRUE(loss);
    EXPECT_EQ(*loss, (QStringList{"29.812", "30.606", "31.400", "0.794", "33.3333"}));

    // No reply: the summary has no round-trip line, so the run gives no values.
    EXPECT_FALSE(QVNetWorkChecker::parsePingOutput(fixture("ping_linux_unreachable.txt")));
    const QByteArray denied = fixture("ping_linux_permission_denied.txt");
    EXPECT_FALSE(QVNetWorkChecker::parsePingOutput(denied));
    EXPECT_TRUE(QVNetWorkChecker::isNotPermittedOutput(denied));
    EXPECT_FALSE(QVNetWorkChecker::isNotPermittedOutput("ping: nosuch.invalid: Name or service not known\n"));

    // The BSD ping's summary ("round-trip min/avg/max/stddev", loss as "0.0%") maps to the same
    // five values.
    const auto bsd = QVNetWorkChecker::parsePingOutput(
        "--- 1.2.3.4 ping statistics ---\n1 packets transmitted, 1 packets received, 0.0% packet loss\n"
        "round-trip min/avg/max/stddev = 5.1/5.1/5.1/0.000 ms\n");
    ASSERT_TRUE(bsd);
    EXPECT_EQ(*bsd, (QStringList{"5.1", "5.1", "5.1", "0.000", "0.0"}));
    EXPECT_FALSE(QVNetWorkChecker::parsePingOutput("rtt min/avg/max/mdev = 1/2/3/4 ms\n0% packet loss"));
}

TEST(PingOutput, OnlyHostNamesAndAddressesReachTheTool)
{
    for (const char* good : {"127.0.0.1", "::1", "quote-1.example.com", "localhost", "fe80::1"})
        EXPECT_TRUE(QVNetWorkChecker::isValidHost(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "-c 100", "--help", "a b", "host;rm -rf /", "$(id)", "a..b", "x/y"})
        EXPECT_FALSE(QVNetWorkChecker::isValidHost(QString::fromLatin1(bad))) << bad;
    // A refused host never starts the tool and gives no values.
    const auto outcome = QVNetWorkChecker::pingAddress(QStringLiteral("-f"), 1, 1);
    EXPECT_EQ(outcome.status, QVNetWorkChecker::PingStatus::Failed);
    EXPECT_TRUE(outcome.result.isEmpty());
}

TEST(PingOutput, TcpConnectTimeStandsInForAnEcho)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const auto r = QVNetWorkChecker::tcpConnectTime(QStringLiteral("127.0.0.1"), server.serverPort(), 1.0);
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r.last(), u"0");
    const quint16 closed = server.serverPort();
    server.close();
    EXPECT_TRUE(QVNetWorkChecker::tcpConnectTime(QStringLiteral("127.0.0.1"), closed, 1.0).isEmpty());
}

// The program's prober with the tool answering, missing, not permitted to send echo requests, or
// reporting no answer; against a server port that listens and one that does not. Where the tool
// cannot run, a TCP connect to the server's port stands in; where it ran, its answer holds.
TEST(SystemNodeProber, ToolPresentMissingOrNotPermitted)
{
    using Kind = nettest::FakePingTool::Kind;
    nettest::FakePingTool answers(Kind::Answers), denied(Kind::NotPermitted), unreachable(Kind::Unreachable);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 open = server.serverPort();
    quint16 closed = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    const QStringList echo{"0.046", "0.058", "0.069", "0.009", "0"}; // ping_linux_ok.txt
    struct Case {
        const char* what;
        QStringList tools;
        bool openAnswers;   // a run result for the listening port
        bool closedAnswers; // a run result for the port nobody listens on
        bool fromTool;      // the result is the tool's
    };
    const Case cases[] = {
        {"tool answers", {answers.path()}, true, true, true},
        {"tool missing", {QStringLiteral("/nonexistent/ping")}, true, false, false},
        {"no tool at all", {}, true, false, false},
        {"relative path refused", {QStringLiteral("ping")}, true, false, false},
        {"not permitted", {denied.path()}, true, false, false},
        {"host does not answer", {unreachable.path()}, false, false, false},
    };
    for (const Case& c : cases) {
        qv::SystemNodeProber prober(c.tools);
        const QStringList atOpen = prober.probe(QStringLiteral("127.0.0.1"), open, 1.0);
        const QStringList atClosed = prober.probe(QStringLiteral("127.0.0.1"), closed, 1.0);
        EXPECT_EQ(atOpen.size(), c.openAnswers ? 5 : 0) << c.what;
        EXPECT_EQ(atClosed.size(), c.closedAnswers ? 5 : 0) << c.what;
        if (c.fromTool)
            EXPECT_EQ(atOpen, echo) << c.what;
        else if (c.openAnswers)
            EXPECT_EQ(atOpen.last(), u"0") << c.what; // a connect: no loss
    }
    // The program's default looks in the system folders only.
    EXPECT_EQ(qv::SystemNodeProber().pingTool(), QVNetWorkChecker::findPingTool(QVNetWorkChecker::systemPingTools()));
}

TEST(PingForIpList, RunStrategiesByNumberOfRuns)
{
    struct Case {
        int hosts;
        int expectedPeakAtLeast;
        int expectedPeakAtMost;
    };
    // 6 hosts x 3 tries = 18 runs: each run its own job. 7 hosts: one job per host, runs in turn.
    for (const Case c : {Case{6, 7, 18}, Case{7, 2, 7}}) {
        FakeProber prober;
        prober.overlapAtLeast = c.expectedPeakAtLeast;
        QList<QVNetWorkChecker::Target> targets;
        for (int i = 0; i < c.hosts; ++i) {
            const QString host = QStringLiteral("10.0.0.%1").arg(i + 1);
            targets.append({host, 9001});
            prober.answers[host] = {run(10 + i)};
        }
        const auto table = QVNetWorkChecker::pingForIpList(targets, 3, 1.0, prober);
        EXPECT_EQ(prober.calls.load(), c.hosts * 3);
        EXPECT_EQ(table.size(), c.hosts);
        for (const auto& runs : table)
            EXPECT_EQ(runs.size(), 3);
        EXPECT_GE(prober.peak.load(), c.expectedPeakAtLeast) << c.hosts;
        EXPECT_LE(prober.peak.load(), c.expectedPeakAtMost) << c.hosts;
    }
}

TEST(NodeRanking, GroupsTiesWeightsAndFailedRuns)
{
    FakeProber prober;
    // N1 30 ms, N2 20 ms, N5 30 ms with a higher weight than N1, N6 30 ms with N1's weight,
    // N7 30 ms with a lower weight than both; N3 loses packets, N4 misses one run of three,
    // N8 answers with a malformed run, N9 and N10 share a quote host.
    prober.answers[QStringLiteral("h1")] = {run(30)};
    prober.answers[QStringLiteral("h2")] = {run(20)};
    prober.answers[QStringLiteral("h3")] = {run(25, 50)};
    prober.answers[QStringLiteral("h4")] = {run(10), {}, run(10)};
    prober.answers[QStringLiteral("h5")] = {run(30)};
    prober.answers[QStringLiteral("h6")] = {run(30)};
    prober.answers[QStringLiteral("h7")] = {run(30)};
    prober.answers[QStringLiteral("h8")] = {run(5), QStringList{QStringLiteral("1"), QStringLiteral("2")}, run(5)};
    prober.answers[QStringLiteral("h9")] = {run(40, 10)};
    QList<QVServerIPNode> list = {node("N1", "h1", 1), node("N2", "h2", 1), node("N3", "h3"), node("N4", "h4"),
                                  node("N5", "h5", 2), node("N6", "h6", 1), node("N7", "h7", 0.5),
                                  node("N8", "h8"),    node("N9", "h9"),    node("N10", "h9", 3)};
    QVServerIPNode noHost = node("N0", "", 1);
    list.insert(2, noHost);
    const auto targets = qv::NodeRanking::targets(list);
    EXPECT_EQ(targets.size(), 9); // one per quote host, the node without one left out
    const auto table = QVNetWorkChecker::pingForIpList(targets, 3, 1.0, prober);
    const auto r = qv::NodeRanking::rank(list, table);

    // A by time, higher weight first among equals, equal weights in list order; B by loss (both
    // h9 nodes measured once, N10 first by its weight); C in list order.
    EXPECT_EQ(codes(r.ranked), (QStringList{"N2", "N5", "N1", "N6", "N7", "N10", "N9", "N3", "N4", "N8"}));
    ASSERT_TRUE(r.best);
    EXPECT_EQ(r.best->code, u"N2");
    EXPECT_DOUBLE_EQ(r.ranked[0].ipList[0].avgRespTime, 20);
    EXPECT_TRUE(r.ranked[0].ipList[0].reachable);
    EXPECT_DOUBLE_EQ(r.ranked[5].ipList[0].percentPacketLoss, 10);
    EXPECT_FALSE(r.ranked[8].ipList[0].reachable); // one run of three without an answer
    EXPECT_FALSE(r.ranked[9].ipList[0].reachable); // a malformed run is a failed run
    EXPECT_DOUBLE_EQ(r.ranked[9].ipList[0].avgRespTime, 0); // never averaged with a part missing
}

TEST(NodeRanking, InsertionTable)
{
    auto timed = [](const char* code, double ms, double weight) {
        QVServerIPNode n = node(QString::fromLatin1(code), QStringLiteral("h"), weight);
        n.ipList[0].avgRespTime = ms;
        return n;
    };
    struct Case {
        QList<QVServerIPNode> arrivals;
        QStringList expected;
    };
    const Case cases[] = {
        {{timed("N1", 30, 1), timed("N2", 20, 1), timed("N5", 30, 2)}, {"N2", "N5", "N1"}},
        {{timed("N1", 30, 1), timed("N2", 30, 1)}, {"N1", "N2"}},           // equal: right after
        {{timed("N1", 30, 3), timed("N2", 30, 2), timed("N3", 30, 1)}, {"N1", "N2", "N3"}},
        {{timed("N1", 30, 3), timed("N3", 30, 1), timed("N2", 30, 2)}, {"N1", "N2", "N3"}}, // not after N1
        {{timed("N1", 30.0000001, 1), timed("N2", 30.0000002, 2)}, {"N2", "N1"}}, // single precision
    };
    for (const auto& c : cases) {
        QList<QVServerIPNode> group;
        for (const auto& n : c.arrivals)
            qv::NodeRanking::insertInto(group, n, false);
        EXPECT_EQ(codes(group), c.expected);
    }
}

TEST(NodeRanking, NothingMeasuredNothingReached)
{
    const auto r = qv::NodeRanking::rank({node("N1", "h1")}, {});
    EXPECT_FALSE(r.best);
    ASSERT_EQ(r.ranked.size(), 1);
    EXPECT_FALSE(r.ranked[0].ipList[0].reachable);
}
