// One click hit-tested over a chart's drawings: every drawing's handles first, then its body,
// topmost first, as the chart's drawing layer does on a mouse-down. 500 drawings of mixed kinds
// on a price area of 1200 x 600 points; the figure to hold is 0.1 ms per click.
#include "chart/model/QVDrawGeometry.h"
#include "chart/model/QVKDrawItem.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<std::shared_ptr<QVKDrawItem>> chartDrawings(int count)
{
    QRandomGenerator rng(100);
    std::vector<std::shared_ptr<QVKDrawItem>> items;
    items.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        auto item = QVKDrawItem::decode({});
        item->drawType = 1 + i % 11;
        for (int p = 0; p < qv::drawPointCount(item->drawType); ++p)
            item->spotsCoords << QVDrawCoord{rng.bounded(1200.0), rng.bounded(600.0), qint64(rng.bounded(300))};
        qv::adjustEditSpots(*item);
        items.push_back(std::move(item));
    }
    return items;
}

// The drawing under a click: the topmost whose handle or body it hits; -1 for none.
qsizetype hitDrawing(const std::vector<std::shared_ptr<QVKDrawItem>>& items, const QPointF& p)
{
    for (qsizetype i = qsizetype(items.size()) - 1; i >= 0; --i) {
        const QVKDrawItem& item = *items[size_t(i)];
        if (qv::handleIndexAt(item.spotsCoords, p) >= 0 || qv::drawBodyHit(item, p, qv::kDrawValidRadius, 14))
            return i;
    }
    return -1;
}

void BM_HitTestOneClick(benchmark::State& state)
{
    const auto items = chartDrawings(int(state.range(0)));
    // A click that misses everything walks every drawing: the worst case.
    QRandomGenerator rng(7);
    std::vector<QPointF> clicks;
    for (int i = 0; i < 64; ++i)
        clicks.emplace_back(rng.bounded(1200.0), rng.bounded(600.0));
    clicks.emplace_back(-50, -50);
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hitDrawing(items, clicks[k]));
        k = (k + 1) % clicks.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestOneClick)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_HitTestMissEverything(benchmark::State& state)
{
    const auto items = chartDrawings(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(hitDrawing(items, QPointF(-50, -50)));
}
BENCHMARK(BM_HitTestMissEverything)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
