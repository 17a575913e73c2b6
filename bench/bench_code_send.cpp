// The cost of one one-time code send's pace (the check and the note of the send) once 100,000
// numbers have been asked for within the hour: new numbers (a prober's made-up ones, the table at
// its bound, the key quiet longest going at each), and numbers asked for again (the members'
// table, which has no bound). Each should cost about what a send on an empty table costs.
#include "backend/login/CodeSendPace.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <vector>

namespace {

using backend::CodeSendPace;

constexpr int kNumbers = 100000;

std::vector<QString> numberKeys(int count, int offset)
{
    std::vector<QString> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.push_back(QStringLiteral("?203.0.113.7|139%1").arg(offset + i, 8, 10, QLatin1Char('0')));
    return keys;
}

void BM_SendNewNumber(benchmark::State& state)
{
    const int held = int(state.range(0));
    CodeSendPace pace;
    qint64 now = 0;
    for (const QString& k : numberKeys(held, 0))
        pace.noteSent(k, ++now);
    const std::vector<QString> fresh = numberKeys(kNumbers, held);
    size_t i = 0;
    for (auto _ : state) {
        const QString& k = fresh[i++ % fresh.size()];
        ++now;
        if (!pace.check(k, now))
            pace.noteSent(k, now);
    }
    state.counters["keys held"] = double(pace.keys());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendNewNumber)->Arg(0)->Arg(kNumbers);

void BM_SendKnownNumber(benchmark::State& state)
{
    const int held = int(state.range(0));
    CodeSendPace pace(0);
    qint64 now = 0;
    const std::vector<QString> keys = numberKeys(std::max(held, 1), 0);
    for (const QString& k : keys)
        pace.noteSent(k, ++now);
    size_t i = 0;
    for (auto _ : state) {
        const QString& k = keys[i++ % keys.size()];
        now += CodeSendPace::kSpacingMs / 1000; // the spacing and the hour are met now and then
        if (!pace.check(k, now))
            pace.noteSent(k, now);
    }
    state.counters["keys held"] = double(pace.keys());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendKnownNumber)->Arg(0)->Arg(kNumbers);

} // namespace

BENCHMARK_MAIN();
