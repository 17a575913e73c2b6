// US depth book speed: a push replacing one exchange's bid side merged with the bid sides of four
// exchanges of 500 levels each, and the best level read. Target: 1 ms or less in Release.
#include "bench/BenchRun.h"
#include "quote/model/USDepthBookMerge.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

QList<FiveLevModel> side(int exchange, int round)
{
    QList<FiveLevModel> out;
    out.reserve(500);
    for (int i = 0; i < 500; ++i) {
        FiveLevModel m;
        // Exchanges quote on the same cent grid, so equal prices meet across exchanges.
        m.price = QString::number(180.00 - 0.01 * (i + (exchange + round) % 3), 'f', 2);
        m.aggregateQuantity = QString::number(100 * (1 + (i * 7 + exchange + round) % 40));
        m.mpId = QStringLiteral("MP%1").arg((i + exchange) % 17);
        out << m;
    }
    return out;
}

void PushMergedIntoFourExchanges(benchmark::State& state)
{
    qv::DepthSideLists lists;
    for (int e = 0; e < 4; ++e)
        lists[QStringLiteral("topic%1").arg(e)] = side(e, 0);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QList<FiveLevModel> pushed = side(1, ++round);
        state.ResumeTiming();
        lists[QStringLiteral("topic1")] = std::move(pushed);
        const QList<FiveLevModel> merged = qv::mergeDepthSide(lists, true);
        benchmark::DoNotOptimize(merged.first().price);
    }
}
BENCHMARK(PushMergedIntoFourExchanges)->Unit(benchmark::kMicrosecond);

} // namespace

// Only the data layer is linked: the program needs no widgets.
int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks(argc, argv);
}
