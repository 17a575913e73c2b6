// The look-ahead of the market's walks (prefetchLines): a walk over records spread across a heap
// far larger than the caches, in an order of its own, each record read through the list of its
// places (as the replay walks its tracks and their quotes), without and with asking for the
// records a few steps ahead. The asking goes through a call the compiler does not inline, a
// function that does nothing but ask (the replay's look-ahead is such a call): the figure shows
// that what it asks for is asked indeed, not dropped as a call without effects.
// Arg: 0 nothing asked ahead, 1 asked ahead (records a second, items_per_second); the ratio of
// the two is the figure (a look-ahead that works takes well under the time of none on this walk).
#include "backend/market/PrefetchLines.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A record of four lines, as much as a minute of a track reads of its state and quote.
struct alignas(64) Record {
    double figures[32];
};

constexpr size_t kRecords = size_t(1) << 18; // 64 MB
constexpr size_t kAhead = 8;

struct Heap {
    std::vector<Record> records{kRecords};
    std::vector<uint32_t> order = [] {
        std::vector<uint32_t> o(kRecords);
        std::iota(o.begin(), o.end(), 0u);
        std::shuffle(o.begin(), o.end(), std::mt19937(7));
        return o;
    }();
    Heap()
    {
        for (size_t i = 0; i < kRecords; ++i)
            std::fill(std::begin(records[i].figures), std::end(records[i].figures), double(i % 97));
    }
};

Heap& heap()
{
    static Heap h;
    return h;
}

[[gnu::noinline]] void askAhead(const Record* r)
{
    backend::prefetchLines(r, sizeof(Record));
}

void BM_WalkAskedAhead(benchmark::State& state)
{
    Heap& h = heap();
    const bool ask = state.range(0) != 0;
    double sum = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < kRecords; ++k) {
            if (ask && k + kAhead < kRecords)
                askAhead(&h.records[h.order[k + kAhead]]);
            const Record& r = h.records[h.order[k]];
            // A few hundred cycles of work on each record, one step after another (as a track's
            // minute), so that the processor does not reach the next record's reads by itself.
            double x = 0;
            for (size_t f = 0; f < 32; f += 8)
                x += r.figures[f];
            for (int step = 0; step < 64; ++step)
                x = x * 0.999 + 1.0;
            sum += x;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kRecords));
    state.SetLabel(ask ? "asked ahead" : "nothing asked");
}
BENCHMARK(BM_WalkAskedAhead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
