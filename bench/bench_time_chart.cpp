// The time-sharing chart of a US all-day view: 960 minutes (after-hours, pre-market and regular
// session) with volume bars, the chart shown at 1920 x 1080 offscreen.
//   BM_RepaintAllDay    one paint of the chart with its labels into a 1920 x 1080 picture per frame; the
//                       median frame time is reported as median_ms (wall) and median_cpu_ms (this
//                       thread's CPU time; target: <= 4 ms, Release)
//   BM_ReloadAllDay     one reloadData per iteration (range, points, axis, tags, grid)
// Run by hand for real numbers (Release build): QT_QPA_PLATFORM=offscreen bench_time_chart
#include "chart/QVTimeChart.h"
#include "models/chart/KLineChartEntity.h"

#include <QApplication>
#include <QImage>

#include "bench/BenchMain.h"
#include "bench/ChartBench.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A US stock's whole day: a random walk around the previous close with the running average.
std::shared_ptr<KLineChartEntity> allDay()
{
    auto entity = std::make_shared<KLineChartEntity>();
    entity->stockModel = qv::bench::usBenchStock(0);
    qv::bench::MinuteWalk walk;
    walk.appendMinutes(entity->records, 960, &qv::bench::MinuteWalk::clockOf);
    return entity;
}

struct Screen {
    std::unique_ptr<QVTimeChart> chart;
    Screen()
    {
        qv::bench::prepareUsChartSession();
        chart = std::make_unique<QVTimeChart>();
        chart->setTimeChartType(1);
        chart->setTimeTradeType(4);
        chart->setUp();
        chart->resize(1920, 1080);
        chart->show();
        chart->drawTimeChart(allDay(), true, true);
    }
};

} // namespace

static void BM_RepaintAllDay(benchmark::State& state)
{
    Screen screen;
    QVTimeChart& chart = *screen.chart;
    if (chart.maxCount() != 960 || chart.pointArray().size() != 960)
        state.SkipWithError("not the 960-minute all-day chart");
    qv::bench::FrameTimes times;
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        times.time([&] { chart.render(&frame); });
    times.report(state);
}
BENCHMARK(BM_RepaintAllDay)->Unit(benchmark::kMillisecond);

static void BM_ReloadAllDay(benchmark::State& state)
{
    Screen screen;
    QVTimeChart& chart = *screen.chart;
    for (auto _ : state) {
        chart.reloadData();
        benchmark::DoNotOptimize(chart.pointArray().data());
    }
}
BENCHMARK(BM_ReloadAllDay)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
