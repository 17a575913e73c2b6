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
#include "chart/model/KLineChartEntity.h"
#include "chart/model/TimeChartRecordEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <time.h>

namespace {

double fiveDayCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double fiveDayMedian(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Five days of a random walk around each day's previous close with the running average.
std::shared_ptr<KLineChartEntity> fiveDays()
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("AAPL"));
    model->setDataType(QStringLiteral("20000"));
    model->setMarketType(2);
    model->setStockType(3);
    model->setPreClosePrice(QStringLiteral("189.70"));
    entity->stockModel = model;
    entity->entityType = 1;
    std::mt19937 rng(20261217);
    std::normal_distribution<double> move(0, 0.04);
    std::uniform_int_distribution<int> volume(100, 90000);
    double price = 189.70;
    for (int d = 0; d < 5; ++d) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QStringLiteral("202612%1").arg(10 + d);
        day->yClose = QString::number(price, 'f', 2);
        double sumPv = 0, sumV = 0;
        for (int i = 0; i < 960; ++i) {
            price = std::max(1.0, price + move(rng));
            const int v = volume(rng);
            sumPv += price * v;
            sumV += v;
            auto r = std::make_shared<TimeChartRecordEntity>();
            r->price = QString::number(price, 'f', 2);
            r->avgPrice = QString::number(sumPv / sumV, 'f', 3);
            r->volume = QString::number(v);
            r->date = QStringLiteral("12-%1 %2:%3").arg(10 + d).arg((16 + i / 60) % 24, 2, 10, QLatin1Char('0')).arg(
                i % 60, 2, 10, QLatin1Char('0'));
            day->records << r;
        }
        entity->fiveDayRecords << day;
    }
    return entity;
}

struct FiveDayScreen {
    std::unique_ptr<QVFiveDayTimeChart> chart;
    FiveDayScreen()
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(1);
        auto& rights = UserModel::currentUser().marketPermission();
        rights.displayUSMarket = true;
        rights.usHqPermission = 100;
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
    std::vector<double> frames, cpu;
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        const double c0 = fiveDayCpuMs();
        chart.render(&frame);
        cpu.push_back(fiveDayCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = fiveDayMedian(frames);
    state.counters["median_cpu_ms"] = fiveDayMedian(cpu);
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
    std::vector<double> frames, cpu;
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer t;
    qint64 n = 0;
    for (auto _ : state) {
        fold.apply(n++, rescale);
        t.start();
        const double c0 = fiveDayCpuMs();
        chart.reloadData();
        chart.render(&frame);
        cpu.push_back(fiveDayCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = fiveDayMedian(frames);
    state.counters["median_cpu_ms"] = fiveDayMedian(cpu);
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
    std::vector<double> frames, cpu;
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const QRectF pf = chart.frames().priceFrame;
    chart.pointerMovedTo(QPointF(pf.x() + 10, pf.y() + pf.height() / 2));
    chart.updateTipsLine(true);
    chart.render(&frame);
    QElapsedTimer t;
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
        t.start();
        const double c0 = fiveDayCpuMs();
        chart.pointerMovedTo(QPointF(x, pf.y() + pf.height() / 2));
        chart.render(&frame);
        cpu.push_back(fiveDayCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (!chart.crosshair().visible)
        state.SkipWithError("no crosshair");
    state.counters["median_ms"] = fiveDayMedian(frames);
    state.counters["median_cpu_ms"] = fiveDayMedian(cpu);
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
