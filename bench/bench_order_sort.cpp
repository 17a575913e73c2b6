// Sorting today's order rows by three keys (numeric and text), as the order grid does after every
// answer and header click. Target: 5,000 rows in at most 5 ms (Release).
#include "trade/model/orders/OrderSort.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QList<UserTradeModel> makeRows(int n)
{
    std::mt19937 rng(49);
    const char* codes[] = {"00700.HK", "00005.HK", "09988.HK", "03690.HK", "01810.HK", "02318.HK", "00941.HK"};
    QList<UserTradeModel> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        UserTradeModel r;
        r.setStockCode(codes[rng() % 7]);
        r.setEntrustBsDesc(rng() % 2 ? QStringLiteral("买入") : QStringLiteral("卖出"));
        r.setEntrustPrice(QString::number(double(rng() % 50000) / 100.0, 'f', 3));
        r.setEntrustAmount(QString::number(100 * (1 + rng() % 50)));
        r.setEntrustTime(QStringLiteral("%1:%2:%3").arg(9 + rng() % 7, 2, 10, QChar('0')).arg(rng() % 60, 2, 10, QChar('0')).arg(rng() % 60, 2, 10, QChar('0')));
        rows << r;
    }
    return rows;
}

void BM_SortOrderRowsThreeKeys(benchmark::State& state)
{
    const QList<UserTradeModel> rows = makeRows(int(state.range(0)));
    const QList<qv::OrderSort::Triple> triples{
        {QStringLiteral("stockCode"), true, false},
        {QStringLiteral("entrustPrice"), false, true},
        {QStringLiteral("entrustTime"), false, false}};
    for (auto _ : state) {
        QList<UserTradeModel> copy = rows;
        copy.detach();
        qv::OrderSort::sortRows(copy, triples);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SortOrderRowsThreeKeys)->Arg(5000)->Unit(benchmark::kMillisecond);

// The copy the sort is measured on, alone.
void BM_CopyOrderRows(benchmark::State& state)
{
    const QList<UserTradeModel> rows = makeRows(int(state.range(0)));
    for (auto _ : state) {
        QList<UserTradeModel> copy = rows;
        copy.detach();
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyOrderRows)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
