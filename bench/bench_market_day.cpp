// The live market's memory over a whole trading day: the back end's full universe walked from
// Tuesday 2026-12-29 00:00 Hong Kong time for 24 hours of market time (the Hong Kong, A-share and
// Singapore days, New York's Monday afternoon and Tuesday with their extended hours, every day's
// roll), in steps of ten seconds of market time. Prints the resident size at every market hour
// and reports the size after the start, the largest, the last and the growth from the first
// hour's end to the day's. Run it in Release, alone on the machine.
// Target: the trades add nothing after their first half hour (they are kept one by one for the
// last half hour only, older minutes by their bars), so that the day grows by its minute bars
// alone: some 100 bytes a security a minute it trades, under 1 GB for the full universe's day
// (measured: 419 MB at the start, 1,137 MB at the day's end, for 19.5 million trades).
#include "bench/BenchRun.h"
#include "bench/ResidentSize.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"
#include "backend/BuildPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using namespace backend;

using qv::bench::residentMb;

void BM_FullMarketDayResidentSize(benchmark::State& state)
{
    const bool smoke = qEnvironmentVariableIsSet("QV_BENCH_SMOKE");
    SimulatedMarket market;
    QString error;
    if (!market.load(buildDataDir() + QStringLiteral("/securities.json"), &error)
        || (!smoke && !growToFullUniverse(market, &error))) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QDateTime start(QDate(2026, 12, 29), QTime(0, 0), QTimeZone("Asia/Hong_Kong"));
    const int hours = smoke ? 1 : 24;
    double atStart = 0, firstHour = 0, largest = 0, last = 0;
    qint64 trades = 0;
    for (auto _ : state) {
        auto live = std::make_unique<LiveMarket>(market);
        live->setSeed(29);
        live->setSpeed(1e-6); // the clock stands; the walk below moves the market
        live->setTime(start);
        live->start();
        live->addTradeListener([&trades](const QString&, const LiveTick&) { ++trades; });
        atStart = largest = residentMb();
        std::printf("market hour (HKT)  resident MB  trades so far\n");
        std::printf("start 00:00        %10.1f  %12lld\n", atStart, 0LL);
        for (int h = 1; h <= hours; ++h) {
            const QDateTime end = start.addSecs(3600LL * h);
            for (QDateTime at = start.addSecs(3600LL * (h - 1)); at < end;) {
                at = at.addSecs(10);
                live->walkTo(at);
            }
            last = residentMb();
            largest = std::max(largest, last);
            if (h == 1)
                firstHour = last;
            std::printf("%02d:00              %10.1f  %12lld\n", h % 24, last, static_cast<long long>(trades));
            std::fflush(stdout);
        }
    }
    state.counters["MB at start"] = atStart;
    state.counters["MB largest"] = largest;
    state.counters["MB at end"] = last;
    state.counters["growth after 1st hour %"] = firstHour > 0 ? (last - firstHour) / firstHour * 100 : 0;
    state.counters["trades"] = double(trades);
}
BENCHMARK(BM_FullMarketDayResidentSize)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks(argc, argv);
}
