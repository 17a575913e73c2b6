// Cost of reading the security master, of code-table lookups (single map reads that run in
// parallel) and of mapping a quote answer onto a snapshot.
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <time.h>

namespace {

// The downloaded files point at an empty folder, so every load reads the shipped copy.
void useShippedCopy(QTemporaryDir& dir)
{
    QVStockList::setFilePathsForTesting(dir.filePath(QStringLiteral("none.json")),
                                        dir.filePath(QStringLiteral("none-weights.json")));
}

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace

static void BM_LoadShippedMaster(benchmark::State& state)
{
    QTemporaryDir dir;
    useShippedCopy(dir);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = QVStockList::reloadAllStockesDataInJson().size();
    state.SetItemsProcessed(state.iterations() * rows);
    QVStockList::resetForTesting();
}

// Each thread looks up codes of its own (as screens do, each showing its own securities), one
// in eight of them unknown; lookups of the very same security from several threads still share
// its row's reference count.
static void BM_LookupCode(benchmark::State& state)
{
    static QTemporaryDir dir;
    // Loaded once; every thread waits for it here.
    static const QStringList known = [] {
        useShippedCopy(dir);
        QVStockList::reloadAllStockesDataInJson();
        QStringList codes = QVStockList::allStockDict()->keys();
        codes.sort();
        return codes;
    }();
    QList<QString> codes;
    for (int k = 0; k < 64; ++k) {
        const qsizetype at = (qsizetype(state.thread_index()) * 64 + k) * 7;
        codes << (k % 8 == 7 || known.isEmpty() ? QStringLiteral("NOPE%1").arg(k) : known.at(at % known.size()));
    }
    size_t i = 0;
    const double cpu0 = threadCpuSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(QVStockList::searchStock(codes[i++ % 64]));
    const double cpu = threadCpuSeconds() - cpu0;
    state.SetItemsProcessed(state.iterations());
    // Lookups per second of this thread's own CPU time, averaged over the threads: equal at one
    // and at four threads when lookups do not contend, whatever else the machine runs.
    if (cpu > 0)
        state.counters["per_cpu_s"] = benchmark::Counter(double(state.iterations()) / cpu, benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_LookupCode)->UseRealTime()->Threads(1)->Threads(4);
// Registered after the lookups: the CSV report takes its columns from the first benchmark
// reported, and only the lookups carry a counter of their own.
BENCHMARK(BM_LoadShippedMaster)->Unit(benchmark::kMillisecond);

static void BM_MapQuoteAnswer(benchmark::State& state)
{
    const QJsonObject answer{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                             {QStringLiteral("dataType"), QStringLiteral("10000")},
                             {QStringLiteral("securityName"), QStringLiteral("腾讯控股")},
                             {QStringLiteral("lastPrice"), QStringLiteral("368.2")},
                             {QStringLiteral("preClosePrice"), QStringLiteral("365.0")},
                             {QStringLiteral("highAndLow"), QStringLiteral("3.2")},
                             {QStringLiteral("highAndLowLimit"), QStringLiteral("0.88")},
                             {QStringLiteral("volume"), QStringLiteral("12345678")},
                             {QStringLiteral("turnOver"), QStringLiteral("4546000000")},
                             {QStringLiteral("buyPrice"), QStringLiteral("368.0")},
                             {QStringLiteral("sellPrice"), QStringLiteral("368.2")},
                             {QStringLiteral("status"), QStringLiteral("0")}};
    QVStockModel model;
    for (auto _ : state)
        model.modelSetWithJSON(answer);
    benchmark::DoNotOptimize(model.lastPrice());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapQuoteAnswer);

BENCHMARK_MAIN();
