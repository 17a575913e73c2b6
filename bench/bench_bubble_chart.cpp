// The bubble chart: 2,500 bubbles laid out (extremes, placed list with colours and diameters)
// and drawn at 1920 x 1080, and one hit test over the placed list. A zoom or resize frame places
// the figures read at the last reload; a new-data frame reads every security's texts again.
// Targets (Release): a frame <= 8 ms, a hit test <= 0.1 ms.
#include "data/theme/QVSkinThemeManager.h"
#include "analysis/bubble/QVBubbleChart.h"

#include <QImage>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QVBubbleModels bubbleBenchStocks(int n)
{
    std::mt19937 rng(141);
    std::uniform_real_distribution<double> cap(10, 50000), pe(-20, 80), change(-10, 10), swing(0, 15);
    QVBubbleModels out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<QVBubbleModel>();
        m->setSecurityCodeDataType(QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')), QStringLiteral("10000"));
        m->setTotalMarketCap(QString::number(cap(rng), 'f', 2));
        m->setPeTtm(QString::number(pe(rng), 'f', 2));
        m->setHighAndLowLimited(QString::number(change(rng), 'f', 2));
        m->setSwing(QString::number(swing(rng), 'f', 2));
        out << m;
    }
    return out;
}

struct BubbleBenchChart {
    QVBubbleChart chart;
    BubbleBenchChart()
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
        chart.resize(1920, 1080);
        chart.setCoordsHorID(QStringLiteral("totalMarketCap"));
        chart.setCoordsVerID(QStringLiteral("peTtm"));
        chart.setColorID(QStringLiteral("highAndLowLimited"));
        chart.setSizeID(QStringLiteral("swing"));
        chart.setArrStocks(bubbleBenchStocks(2500));
        chart.reloadData();
    }
};

void BM_BubbleChartLayoutAndDraw(benchmark::State& state)
{
    BubbleBenchChart b;
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        b.chart.reloadLayoutDatas();
        frame.fill(Qt::transparent);
        b.chart.drawChart(frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.counters["placed"] = double(b.chart.points().size());
}
BENCHMARK(BM_BubbleChartLayoutAndDraw)->Unit(benchmark::kMillisecond);

// The same frame drawn on the calling thread alone, without helper threads.
void BM_BubbleChartLayoutAndDrawOneThread(benchmark::State& state)
{
    BubbleBenchChart b;
    b.chart.setHelperThreads(false);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        b.chart.reloadLayoutDatas();
        frame.fill(Qt::transparent);
        b.chart.drawChart(frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_BubbleChartLayoutAndDrawOneThread)->Unit(benchmark::kMillisecond);

// A frame after new data: the securities' texts read again, then laid out and drawn.
void BM_BubbleChartNewDataFrame(benchmark::State& state)
{
    BubbleBenchChart b;
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QVBubbleModels stocks = b.chart.arrStocks();
    for (auto _ : state) {
        b.chart.setArrStocks(stocks);
        b.chart.reloadLayoutDatas();
        frame.fill(Qt::transparent);
        b.chart.drawChart(frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_BubbleChartNewDataFrame)->Unit(benchmark::kMillisecond);

// The two halves of a frame.
void BM_BubbleChartLayout(benchmark::State& state)
{
    BubbleBenchChart b;
    for (auto _ : state)
        b.chart.reloadLayoutDatas();
}
BENCHMARK(BM_BubbleChartLayout)->Unit(benchmark::kMillisecond);

void BM_BubbleChartDraw(benchmark::State& state)
{
    BubbleBenchChart b;
    b.chart.reloadLayoutDatas();
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        b.chart.drawChart(frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_BubbleChartDraw)->Unit(benchmark::kMillisecond);

void BM_BubbleChartHitTest(benchmark::State& state)
{
    BubbleBenchChart b;
    b.chart.reloadLayoutDatas();
    const QRectF plot = b.chart.priceFrame();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(plot.left(), plot.right()), y(plot.top(), plot.bottom());
    for (auto _ : state) {
        const qint64 hit = b.chart.stockIndexAtPoint(QPointF(x(rng), y(rng)));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_BubbleChartHitTest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return qv::bench::runBenchmarks<QApplication>(argc, argv); }
