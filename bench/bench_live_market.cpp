// The live market's cost: the replay of a Hong Kong morning at start (every market's day up to
// 11:00 Hong Kong on a Tuesday: the Hong Kong and A-share mornings, New York's whole Monday) and
// the trades a second the live walk sustains at that moment, on the shipped universe, on one
// of a real market's size (the shipped shares cloned into a long tail of smaller ones) and on the
// back end's own full universe. The replay walks on the back end's threads (the processors, at
// most 4): measure on two cores with `taskset -c A,B`.
// Targets in Release on 2 cores: the replay of the large universe in 1.5 s or less, the back end's
// first line within 3 s and its whole market answering within 2 s of its start (either way the
// replay walks), and a sustained rate of at least 50 times the trades the market makes a second
// at 11:00 (so that the walk takes under 2 % of a core at real speed).
#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeLots.h"
#include "backend/market/UniverseGenerator.h"
#include "backend/push/LivePushService.h"
#include "bench/BenchMain.h"
#include "bench/ResidentSize.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace backend;

const QDateTime kEleven(QDate(2026, 12, 29), QTime(11, 0), QTimeZone("Asia/Hong_Kong"));

// The shipped universe with every ordinary share cloned this many times, each clone smaller.
QString universeFile(int clones, QTemporaryDir& dir, QString* error)
{
    const QString shipped = buildDataDir() + QStringLiteral("/securities.json");
    if (clones == 0)
        return shipped;
    QFile in(shipped);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = shipped + QStringLiteral(": cannot be read");
        return {};
    }
    QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray rows = root.value(u"securities").toArray();
    const QJsonArray original = rows;
    for (const QJsonValue& v : original) {
        const QJsonObject s = v.toObject();
        const QString type = s.value(u"dataType").toString();
        if (type != u"10000" && type != u"20000" && type != u"30000")
            continue;
        for (int k = 1; k <= clones; ++k) {
            QJsonObject c = s;
            const QString code = s.value(u"code").toString();
            const qsizetype dot = code.indexOf(u'.');
            const QString stem = dot < 0 ? code : code.left(dot);
            c.insert(u"code", QStringLiteral("Z%1%2").arg(k).arg(stem) + (dot < 0 ? QString() : code.mid(dot)));
            // The tail: each clone a fraction of its original's size.
            const double scale = std::pow(0.7, k);
            c.insert(u"avgVolume", double(std::llround(s.value(u"avgVolume").toDouble() * scale)));
            c.insert(u"avgTurnover", s.value(u"avgTurnover").toDouble() * scale);
            c.remove(u"follows");
            rows.append(c);
        }
    }
    root.insert(u"securities", rows);
    // The master files beside it list the same codes.
    QDir(dir.path()).mkdir(QStringLiteral("master"));
    QJsonArray table, objects;
    for (const QJsonValue& v : rows) {
        const QJsonObject s = v.toObject();
        table.append(QJsonArray{s.value(u"code"), s.value(u"dataType")});
        objects.append(QJsonObject{{QStringLiteral("securityCode"), s.value(u"code")},
                                   {QStringLiteral("dataType"), s.value(u"dataType")}});
    }
    const std::pair<QString, QByteArray> files[] = {
        {QStringLiteral("CDefaultNetworkingFile.json"),
         QJsonDocument(QJsonObject{{QStringLiteral("total"), table.size()}, {QStringLiteral("data"), table}}).toJson()},
        {QStringLiteral("CDefaultNetworkingObjects.json"), QJsonDocument(objects).toJson()},
        {QStringLiteral("keyboardGeniusWeight.json"), QByteArray("{}")}};
    for (const auto& [name, bytes] : files) {
        QFile f(dir.filePath(QStringLiteral("master/") + name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0) {
            *error = f.fileName() + QStringLiteral(": cannot be written");
            return {};
        }
    }
    const QString path = dir.filePath(QStringLiteral("securities.json"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0) {
        *error = path + QStringLiteral(": cannot be written");
        return {};
    }
    return path;
}

// clones -1: the back end's own market of real size (--universe full), generated over the
// shipped one.
struct Universe {
    QTemporaryDir dir;
    SimulatedMarket market;
    QString refusal;
    explicit Universe(int clones)
    {
        QString error;
        const QString path = universeFile(std::max(0, clones), dir, &error);
        if (path.isEmpty() || !market.load(path, &error) || (clones < 0 && !growToFullUniverse(market, &error)))
            refusal = error.isEmpty() ? QStringLiteral("the universe did not load") : error;
    }
};

Universe& universe(int clones)
{
    static Universe shipped(0);
    static Universe large(40);
    static Universe full(-1);
    return clones == 0 ? shipped : clones < 0 ? full : large;
}

const char* universeLabel(int clones)
{
    return clones == 0 ? "shipped universe" : clones < 0 ? "the back end's full universe" : "large universe";
}

std::unique_ptr<LiveMarket> startedAtEleven(SimulatedMarket& market)
{
    auto live = std::make_unique<LiveMarket>(market);
    live->setSeed(11);
    live->setSpeed(1e-6); // the clock stands (nearly) still
    live->setTime(kEleven);
    live->start();
    return live;
}

void BM_ReplayToEleven(benchmark::State& state)
{
    Universe& u = universe(int(state.range(0)));
    if (!u.refusal.isEmpty()) {
        state.SkipWithError(u.refusal.toStdString().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(startedAtEleven(u.market).get());
    state.counters["securities"] = double(u.market.securities().size());
    state.SetLabel(universeLabel(int(state.range(0))));
}
// ctest's run (QV_BENCH_SMOKE) only checks that every case runs: once each.
int iterationsOrOnce(int n)
{
    return qEnvironmentVariableIsSet("QV_BENCH_SMOKE") ? 1 : n;
}
BENCHMARK(BM_ReplayToEleven)->Arg(0)->Arg(40)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(iterationsOrOnce(3));

// A still market of the back end's full universe at 11:00 (made and prepared, nothing replayed):
// what the CCASS records' first answer waits for beside the replay, and the part of the start
// the replay's own thread runs before its first minute.
// Target in Release: well under 100 ms.
void BM_StillMarketAtEleven(benchmark::State& state)
{
    Universe& u = universe(-1);
    if (!u.refusal.isEmpty()) {
        state.SkipWithError(u.refusal.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        auto still = std::make_unique<LiveMarket>(u.market);
        still->setSeed(11);
        still->setSpeed(1e-6);
        still->setTime(kEleven);
        still->prepare();
        benchmark::DoNotOptimize(still.get());
    }
    state.counters["securities"] = double(u.market.securities().size());
}
BENCHMARK(BM_StillMarketAtEleven)->Unit(benchmark::kMillisecond)->Iterations(iterationsOrOnce(10));

// The back end's universe as its start makes it before the replay: the shipped securities read
// and grown to the full market.
// Target in Release: well under 100 ms.
void BM_FullUniverseMade(benchmark::State& state)
{
    for (auto _ : state) {
        SimulatedMarket market;
        QString error;
        if (!market.load(buildDataDir() + QStringLiteral("/securities.json"), &error) || !growToFullUniverse(market, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(market.securities().size());
    }
}
BENCHMARK(BM_FullUniverseMade)->Unit(benchmark::kMillisecond)->Iterations(iterationsOrOnce(10));

// One minute of market time from 11:00, walked in the live timer's steps of 100 ms: the trades
// it makes and how many a second of CPU the walk sustains.
void BM_LiveMinuteAtEleven(benchmark::State& state)
{
    Universe& u = universe(int(state.range(0)));
    if (!u.refusal.isEmpty()) {
        state.SkipWithError(u.refusal.toStdString().c_str());
        return;
    }
    qint64 trades = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto live = startedAtEleven(u.market);
        // Counted as they are made: the kept ticks fold into their minutes after half an hour.
        live->addTradeListener([&trades](const QString&, const LiveTick&) { ++trades; });
        state.ResumeTiming();
        const std::clock_t start = std::clock();
        for (int step = 1; step <= 600; ++step)
            live->walkTo(kEleven.addMSecs(100 * step));
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    const double minutes = double(state.iterations());
    state.counters["trades/min"] = double(trades) / minutes;
    state.counters["sustained/s"] = cpu > 0 ? double(trades) / cpu : 0;
    state.counters["realtime share"] = cpu / (minutes * 60);
    state.SetLabel(universeLabel(int(state.range(0))));
}
BENCHMARK(BM_LiveMinuteAtEleven)->Arg(0)->Arg(40)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(iterationsOrOnce(2));

// The whole back end on the market of real size, from its start to the first quote of the
// replayed morning: the universe made, every service installed, the morning replayed with every
// trade listener of the back end (the tracking feed, the condition orders ...) watching. The
// first line of the back end comes before the replay; this is when its market answers. The
// argument: the threads the replay walks on (0: as the back end picks, 1: one), so that one run
// on two cores (taskset -c A,B) shows both.
void BM_BackendReadyAtEleven(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        BackendServer server;
        server.setUniverse(UniverseSize::Full);
        QString error;
        if (!server.start({}, buildDataDir(), buildTlsDir(), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const double started = double(clock.elapsed());
        LiveMarket* live = tradequotes::liveMarketOf(server);
        live->setReplayThreads(int(state.range(0)));
        live->setSeed(11);
        live->setSpeed(1e-6);
        live->setTime(kEleven);
        // Ready: the day replayed (on a thread of its own) and its trades heard.
        auto* push = server.findChild<LivePushService*>();
        if (push && !push->isReady()) {
            QEventLoop wait; // idle meanwhile, as a back end without clients is
            QObject::connect(push, &LivePushService::ready, &wait, &QEventLoop::quit);
            QTimer::singleShot(120000, &wait, &QEventLoop::quit);
            wait.exec();
        }
        state.counters["first line ms"] = started;
        state.counters["market ready ms"] = double(clock.elapsed());
        state.counters["securities"] = double(server.market().securities().size());
    }
    // What a back end started and ended in the program leaves behind: the heap in use once the
    // last round's server is gone (it grows by round when something of a server is kept).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["heap after MB"] = qv::bench::heapInUseMb();
    state.counters["resident after MB"] = qv::bench::residentMb();
    state.SetLabel(state.range(0) == 1 ? "replay on one thread" : "replay on the back end's threads");
}
BENCHMARK(BM_BackendReadyAtEleven)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lots of one drawn trade size, as the replay draws six of a busy minute's: decided from a
// near value of the size factor (1) against the factor worked out in full every time (0), over
// the means of a market's shares (a lot to a few hundred) and uniform draws. The answers are the
// same; the time of one is per_size.
void BM_TradeLots(benchmark::State& state)
{
    const bool decided = state.range(0) == 1;
    std::vector<std::pair<double, double>> draws(1 << 16);
    quint64 x = 20261216;
    for (auto& [mean, u] : draws) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        mean = std::pow(10.0, double(x >> 40) / double(1 << 24) * 2.5); // 1 to about 300 lots
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        u = 1.0 - double(x >> 11) / 9007199254740992.0;
    }
    qint64 sum = 0;
    for (auto _ : state) {
        for (const auto& [mean, u] : draws)
            sum += decided ? tradeLotsAt(mean, u) : tradeLotsAtExactly(mean, u);
        benchmark::DoNotOptimize(sum);
    }
    // Seconds a size (printed with its unit prefix: 5n is 5 ns).
    state.counters["per_size"] = benchmark::Counter(double(draws.size()), benchmark::Counter::kIsIterationInvariantRate
                                                                              | benchmark::Counter::kInvert);
    state.SetLabel(decided ? "near factor, in full near a half" : "in full");
}
BENCHMARK(BM_TradeLots)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
