// One keystroke of the stock search box over a generated master of 30,000 securities (or the one
// QV_BENCH_MASTER names, see SearchUniverse.h): the time of one search, reported as the median
// and the 99th percentile per query; and the heap the search's in-memory copy of the master holds.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/SearchUniverse.h"
#include "data/search/SearchDataHandle.h"
#include "data/search/SearchIndex.h"
#include "data/security/QVStockList.h"
#include "data/storage/DataBaseManager.h"
#include "data/storage/SqliteDatabase.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using benchsearch::SearchUniverse;

void BM_Keystroke(benchmark::State& state, const char* text)
{
    if (!SearchUniverse::instance().ready()) {
        state.SkipWithError("search database could not be built");
        return;
    }
    const QString query = QString::fromUtf8(text);
    std::vector<double> micros;
    qint64 found = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = SearchDataHandle::_searchStockWithString(query, -1, {}, true, std::nullopt);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        found = result ? result->size() : -1;
        benchmark::DoNotOptimize(found);
    }
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["results"] = double(found);
}

BENCHMARK_CAPTURE(BM_Keystroke, digit_7, "7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, digits_700, "700")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, code_00700, "00700")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, code_suffix_00700_HK, "00700.HK")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, shortcut_61, "61")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, chinese_1, "腾")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, chinese_2, "腾讯")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, letter_T, "T")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, initials_TXKG, "TXKG")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, indicator_MACD, "MACD")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, no_match, "QZQZQZ")->Unit(benchmark::kMicrosecond);
// Names of the local back end's universe (found when QV_BENCH_MASTER names its master).
BENCHMARK_CAPTURE(BM_Keystroke, universe_chinese_1, "晔")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, universe_chinese_2, "晔棹")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, universe_initials_YZKG, "YZKG")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, universe_letters_JIN, "JIN")->Unit(benchmark::kMicrosecond);
// An option contract's name typed with its spaces, in Chinese and in English.
BENCHMARK_CAPTURE(BM_Keystroke, universe_option_name_spaced, "卡德拉 270115 购")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, universe_option_code_spaced, "AAPL 270115")->Unit(benchmark::kMicrosecond);

#ifdef __GLIBC__
// The heap in use, the blocks the allocator maps on their own (the large arrays) included.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The megabytes of heap what make() returns holds, read from the allocator before and after it is
// made, and the rows it counts.
template <typename Make, typename Rows>
void measureHeld(benchmark::State& state, const char* counter, Make make, Rows rowsOf)
{
    double megabytes = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = heapInUse();
        const auto held = make();
        const size_t after = heapInUse();
        megabytes = double(after - before) / (1024.0 * 1024.0);
        rows = rowsOf(held);
        benchmark::DoNotOptimize(held);
    }
    state.counters[counter] = megabytes;
    state.counters["rows"] = double(rows);
}

// The heap a copy of the master made for the search holds (what the terminal keeps of it while it
// runs); the rows beside it.
void BM_IndexHeap(benchmark::State& state)
{
    if (!SearchUniverse::instance().ready()) {
        state.SkipWithError("search database could not be built");
        return;
    }
    qv::SqliteDatabase db(DataBaseManager::getDBPath());
    if (db.open() != qv::SqliteDatabase::OpenResult::Ok) {
        state.SkipWithError("search database could not be opened");
        return;
    }
    measureHeld(
        state, "index_MB", [&] { return qv::SearchIndex::build(db, DataBaseManager::kTableName); },
        [](const auto& index) { return index ? qsizetype(index->size()) : qsizetype(-1); });
}
BENCHMARK(BM_IndexHeap)->Unit(benchmark::kMillisecond)->Iterations(1);

// The heap the master's rows read from its file hold (the code table's rows).
void BM_MasterRowsHeap(benchmark::State& state)
{
    if (!SearchUniverse::instance().ready()) {
        state.SkipWithError("search database could not be built");
        return;
    }
    measureHeld(
        state, "rows_MB",
        [] { return QVStockList::stockListToQVStockSearchItem(QVStockList::stockesJsonFilePath()); },
        [](const QList<QVStockList::Row>& read) { return read.size(); });
}
BENCHMARK(BM_MasterRowsHeap)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DataBaseManager::resetForTesting();
    return 0;
}
