// K-line similarity search on the back end: the latest stretch of one stock against every window
// of 1,000 securities' 250 day closes, each leaving 20 later days for its gain.
// Target: a 60-day stretch in 50 ms or less in Release (30 and 120 days shown beside it).
#include "backend/similar/SimilarityMatcher.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QList<QList<double>> universe()
{
    QList<QList<double>> out;
    for (int s = 0; s < 1000; ++s) {
        QList<double> closes;
        double p = 10 + s % 90;
        for (int d = 0; d < 250; ++d) {
            p *= 1 + 0.015 * std::sin(d * (0.11 + s * 0.0007) + s) + 0.004 * std::cos(d * 0.53 + s * 0.3);
            closes.append(p);
        }
        out.append(closes);
    }
    return out;
}

void BM_SimilarStretch(benchmark::State& state)
{
    static const QList<QList<double>> all = universe();
    QList<const QList<double>*> series;
    for (const QList<double>& c : all)
        series.append(&c);
    const int days = int(state.range(0));
    const QList<double> source = all[17].mid(all[17].size() - days);
    for (auto _ : state) {
        const QList<backend::similar::SeriesMatch> m = backend::similar::bestMatches(source, series, 20, 20);
        benchmark::DoNotOptimize(m.constData());
    }
}
BENCHMARK(BM_SimilarStretch)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
