// The five-day chart of a US security: five days of 960 minutes each with volume bars, the chart
// shown at 1920 x 1080 offscreen.
//   BM_RepaintFiveDays  one paint of the chart with its labels into a 1920 x 1080 picture per
//                       frame; the median frame time is reported as median_ms (wall) and
//                       median_cpu_ms (this thread's CPU time; target: <= 4 ms, Release)
//   BM_ReloadFiveDays   one reloadData per iteration (range, points of 4800 minutes, tags)
//   BM_ReloadFrameFiveDays  the frame after a push reload: the newest minute's price moved inside
//                       the range, reloadData, then one paint into the picture; median_ms and
//                       median_cpu_ms as above (target: <= 4 ms)
//   BM_ReloadFrameRescaledFiveDays  the same with a price that rescales the chart on every reload
//                       (a new high of the five days and back): everything is redrawn
//   BM_CrosshairFrameFiveDays  the crosshair moved one minute and one paint (target: <= 4 ms)
//   BM_CrosshairAfterRescaleFiveDays  the same, the first time after a rescaling reload, its
//                       paint and a turn of the event loop (untimed)
// Run by hand for real numbers (Release build): QT_QPA_PLATFORM=offscreen bench_five_day_chart
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "models/chart/KLineChartEntity.h"

#include <QApplication>
#include <QImage>

#include "bench/BenchMain.h"
#include "bench/ChartBench.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Five days of a random walk around each day's previous close with the running average.
std::shared_ptr<KLineChartEntity> fiveDays()
{
    auto entity = std::make_shared<KLineChartEntity>();
    entity->stockModel = qv::bench::usBenchStock(3);
    entity->entityType = 1;
    qv::bench::MinuteWalk walk;
    for (int d = 0; d < 5; ++d) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QStringLiteral("202612%1").arg(10 + d);
        day->yClose = QString::number(walk.price, 'f', 2);
        walk.appendMinutes(day->records, 960, [d](int i) {
            return QStringLiteral("12-%1 %2").arg(10 + d).arg(qv::bench::MinuteWalk::clockOf(i));
        });
        entity->fiveDayRecords << day;
    }
    return entity;
}

struct FiveDayScreen {
    std::unique_ptr<QVFiveDayTimeChart> chart;
    FiveDayScreen()
    {
        qv::bench::prepareUsChartSession();
        chart = std::make_unique<QVFiveDayTimeChart>();
        chart->resize(1920, 1080);
        chart->show();
        chart->drawFiveDayTimeChart(fiveDays(), true, true);
    }
};

} // namespace

static void BM_RepaintFiveDays(benchmark::State& state)
{
    FiveDayScreen screen;
    QVFiveDayTimeChart& chart = *screen.chart;
    if (chart.pointCount() != 960 || chart.pointArray().size() != 5 || chart.pointArray()[4].size() != 960)
        state.SkipWithError("not five days of 960 minutes");
    qv::bench::FrameTimes times;
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        times.time([&] { chart.render(&frame); });
    times.report(state);
}
BENCHMARK(BM_RepaintFiveDays)->Unit(benchmark::kMillisecond);

static void BM_ReloadFiveDays(benchmark::State& state)
{
    FiveDayScreen screen;
    QVFiveDayTimeChart& chart = *screen.chart;
    for (auto _ : state) {
        chart.reloadData();
        benchmark::DoNotOptimize(chart.pointArray().data());
    }
}
BENCHMARK(BM_ReloadFiveDays)->Unit(benchmark::kMicrosecond);

// The newest minute's price as a push sets it: alternately a cent above and below the price the
// minute closed on (inside the range), or, rescaling, alternately a new high of the five days
// and back.
struct FiveDayPushFold {
    std::shared_ptr<TimeChartRecordEntity> last;
    QString closed;
    double price = 0;
    explicit FiveDayPushFold(const QVFiveDayTimeChart& chart)
        : last(chart.timeChartEntity()->fiveDayRecords.last()->records.last()), closed(last->price),
          price(last->price.toDouble())
    {
    }
    void apply(qint64 n, bool rescale) const
    {
        if (rescale)
            last->price = n % 2 ? QString::number(price * 1.2, 'f', 2) : closed;
        else
            last->price = QString::number(price + (n % 2 ? 0.01 : -0.01), 'f', 2);
    }
};

static void reloadFrames(benchmark::State& state, bool rescale)
{
    FiveDayScreen screen;
    QVFiveDayTimeChart& chart = *screen.chart;
    const FiveDayPushFold fold(chart);
    qv::bench::FrameTimes times;
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    qint64 n = 0;
    for (auto _ : state) {
        fold.apply(n++, rescale);
        times.time([&] {
            chart.reloadData();
            chart.render(&frame);
        });
    }
    times.report(state);
}

// A push moving the newest minute inside the range (the common reload).
static void BM_ReloadFrameFiveDays(benchmark::State& state)
{
    reloadFrames(state, false);
}
BENCHMARK(BM_ReloadFrameFiveDays)->Unit(benchmark::kMillisecond);

// A push setting a new high of the five days, then one back: every reload rescales the chart.
static void BM_ReloadFrameRescaledFiveDays(benchmark::State& state)
{
    reloadFrames(state, true);
}
BENCHMARK(BM_ReloadFrameRescaledFiveDays)->Unit(benchmark::kMillisecond);

// The pointer over the chart, one pixel further right on every frame (and back at the right end).
static void crosshairFrames(benchmark::State& state, bool afterRescale)
{
    FiveDayScreen screen;
    QVFiveDayTimeChart& chart = *screen.chart;
    const FiveDayPushFold fold(chart);
    qv::bench::FrameTimes times;
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const QRectF pf = chart.frames().priceFrame;
    chart.pointerMovedTo(QPointF(pf.x() + 10, pf.y() + pf.height() / 2));
    chart.updateTipsLine(true);
    chart.render(&frame);
    qint64 n = 0;
    for (auto _ : state) {
        if (afterRescale) {
            state.PauseTiming();
            fold.apply(n, true);
            chart.reloadData();
            chart.render(&frame);
            // The event loop's turn before the pointer moves on.
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        const double x = pf.x() + 10 + double(n % qint64(pf.width() - 20));
        ++n;
        times.time([&] {
            chart.pointerMovedTo(QPointF(x, pf.y() + pf.height() / 2));
            chart.render(&frame);
        });
    }
    if (!chart.crosshair().visible)
        state.SkipWithError("no crosshair");
    times.report(state);
}

static void BM_CrosshairFrameFiveDays(benchmark::State& state)
{
    crosshairFrames(state, false);
}
BENCHMARK(BM_CrosshairFrameFiveDays)->Unit(benchmark::kMillisecond);

static void BM_CrosshairAfterRescaleFiveDays(benchmark::State& state)
{
    crosshairFrames(state, true);
}
BENCHMARK(BM_CrosshairAfterRescaleFiveDays)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
