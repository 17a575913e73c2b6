// The series painter drawing a day chart's price area: 1,000 solid candles with their quarter
// separators and three moving-average lines (5, 10 and 20 bars), painted by four painters into
// one 1920 x 1080 picture per frame, as a K-line chart paints its series in one pass.
//   BM_PaintCandlesAndAverages  one frame (candles, three lines, over a background filled before the
//                               clock starts); the median frame
//                               time is reported as median_ms (wall) and median_cpu_ms (this
//                               thread's CPU time; target: <= 1 ms, Release)
//   BM_PaintHollowCandles       the same frame with hollow rising bodies (outlined rectangles)
//   BM_ChartScrollFrame         the K-line chart view itself: 1,000 visible day candles with the MA
//                               overlay in a 1920 x 1080 chart, one scroll step (visible bars,
//                               range, axis) and its repaint per frame (target: <= 3 ms, Release)
//   BM_ChartPanesFrame          the same chart with a volume pane and a MACD pane under the candles:
//                               one scroll step, the panes' range, points, lines and tags, and the
//                               repaint of chart and panes per frame (target: <= 4 ms, Release)
//   BM_ZoomScroll100k           a day chart of 100,000 bars with the same two panes: zoom steps
//                               through the whole levels and scroll steps, each with its repaint
//                               (after the chart's first paint as shown); median, 99th percentile
//                               and slowest frame, the frames over 4 ms, and the median frame of
//                               the slowest zoom level (target: every frame <= 4 ms, Release)
//   BM_Level1Scroll100k         the slowest of those levels on its own: level 1 (about 1,900 bars in
//                               view), scroll steps only; median and slowest frame, frames over 4 ms
// The last three also report the machine while they ran: steal_pct, the share of the processors'
// busy time the host gave to other guests, and load1, the load average.
// Run by hand for real numbers (Release build): QT_QPA_PLATFORM=offscreen bench_kline
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "data/security/QVStockModel.h"
#include "indicator/painter/kLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <time.h>

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The machine's processor time while a benchmark runs, from /proc/stat: how much of the time its
// processors were busy went to other guests of the host (steal), and the load. Frame times on a
// virtual machine are read with these: while the host takes a third of the time, every phase of a
// frame takes half as long again, on every thread.
class MachineShare {
public:
    MachineShare() : m_start(read()) {}
    void report(benchmark::State& state) const
    {
        const Ticks end = read();
        const double busy = double(end.busy - m_start.busy), steal = double(end.steal - m_start.steal);
        state.counters["steal_pct"] = busy + steal > 0 ? 100 * steal / (busy + steal) : 0;
        double load = 0;
        if (FILE* f = std::fopen("/proc/loadavg", "r")) {
            if (std::fscanf(f, "%lf", &load) != 1)
                load = 0;
            std::fclose(f);
        }
        state.counters["load1"] = load;
    }

private:
    struct Ticks {
        unsigned long long busy = 0, steal = 0;
    };
    static Ticks read()
    {
        Ticks t;
        if (FILE* f = std::fopen("/proc/stat", "r")) {
            unsigned long long v[8] = {};
            // cpu user nice system idle iowait irq softirq steal
            if (std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5], &v[6], &v[7]) == 8) {
                t.busy = v[0] + v[1] + v[2] + v[5] + v[6];
                t.steal = v[7];
            }
            std::fclose(f);
        }
        return t;
    }
    Ticks m_start;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int kBars = 1000;

// A day bar's separator type with 21 bars a month: a year (9), a half-year (7), a quarter (6) or a
// month (5) begins, or none (3). At zoom level 2 a day chart draws from 6 up: 16 lines.
qint64 separatorType(int bar)
{
    if (bar % 252 == 0)
        return 9;
    if (bar % 126 == 0)
        return 7;
    if (bar % 63 == 0)
        return 6;
    return bar % 21 == 0 ? 5 : 3;
}
constexpr double kWidth = 1920;
constexpr double kHeight = 1080;

// A day chart's series as its host places them: a random walk of four years of bars, scaled into
// the picture, with their separator types, and the averages from their first full period.
struct PriceArea {
    kLine candles;
    std::array<kLine, 3> averages;
    QColor background;

    explicit PriceArea(qint64 style)
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        auto& skins = QVSkinThemeManager::shareSkinManager();
        skins.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
        skins.updateRedGreenColor(false);
        background = skins.colorForName(QStringLiteral("kTheme_kmain_bg"));

        std::mt19937 rng(20261218);
        std::normal_distribution<double> move(0, 0.015);
        std::uniform_real_distribution<double> reach(0, 0.012);
        struct Ohlc {
            double open, high, low, close;
        };
        std::vector<Ohlc> bars;
        double close = 100;
        for (int i = 0; i < kBars; ++i) {
            const double open = close * (1 + move(rng) / 3);
            close = open * (1 + move(rng));
            bars.push_back({open, std::max(open, close) * (1 + reach(rng)), std::min(open, close) * (1 - reach(rng)),
                            close});
        }
        double lo = bars[0].low, hi = bars[0].high;
        for (const Ohlc& b : bars) {
            lo = std::min(lo, b.low);
            hi = std::max(hi, b.high);
        }
        const auto y = [&](double price) { return (price - lo) / (hi - lo) * (kHeight - 20) + 10; };
        const double step = (kWidth - 10) / kBars;
        QVariantList elements;
        for (int i = 0; i < kBars; ++i) {
            const Ohlc& b = bars[i];
            const double x = 5 + step * i;
            elements.append(QVariant(QVariantList{QPointF(x, y(b.high)), QPointF(x, y(b.low)), QPointF(x, y(b.open)),
                                                  QPointF(x, y(b.close)), QStringLiteral("20230103"),
                                                  QString::number(b.close, 'f', 2), QString::number(i),
                                                  separatorType(i)}));
        }
        candles.setDrawingType(kLine::kPriceBars);
        candles.setKDrawType(style);
        candles.setChartType(2);
        candles.setKlineLvl(2);
        candles.setLineWidth(1);
        candles.setFrame(QRectF(0, 0, kWidth, kHeight));
        candles.setPoints(elements);

        const int periods[3] = {5, 10, 20};
        const char* colours[3] = {"kTheme_l_kline_price", "kTheme_l_kline_average_price", "kTheme_main_rise"};
        for (int k = 0; k < 3; ++k) {
            QVariantList line;
            double sum = 0;
            for (int i = 0; i < kBars; ++i) {
                sum += bars[i].close;
                if (i >= periods[k])
                    sum -= bars[i - periods[k]].close;
                const double x = 5 + step * i;
                line.append(QPointF(x, i + 1 >= periods[k] ? y(sum / periods[k]) : kLine::kMissingY));
            }
            kLine& ma = averages[k];
            ma.setDrawingType(kLine::kPlainLine);
            ma.setLineWidth(1);
            ma.setColor(skins.colorForName(QString::fromLatin1(colours[k])));
            ma.setFrame(QRectF(0, 0, kWidth, kHeight));
            ma.setPoints(line);
        }
    }

    void paint(QImage& frame)
    {
        QPainter p(&frame);
        candles.paint(p);
        for (kLine& ma : averages)
            ma.paint(p);
    }
};

void runFrames(benchmark::State& state, qint64 style)
{
    PriceArea area(style);
    QImage frame(int(kWidth), int(kHeight), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames, cpu;
    QElapsedTimer t;
    for (auto _ : state) {
        // The chart's background is its own; the frame counts the series' painting.
        frame.fill(area.background);
        t.start();
        const double c0 = threadCpuMs();
        area.paint(frame);
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    benchmark::DoNotOptimize(frame.constBits());
    state.counters["median_ms"] = median(frames);
    state.counters["median_cpu_ms"] = median(cpu);
}

} // namespace

static void BM_PaintCandlesAndAverages(benchmark::State& state)
{
    runFrames(state, kLine::kSolidCandles);
}
BENCHMARK(BM_PaintCandlesAndAverages)->Unit(benchmark::kMillisecond);

static void BM_PaintHollowCandles(benchmark::State& state)
{
    runFrames(state, kLine::kHollowCandles);
}
BENCHMARK(BM_PaintHollowCandles)->Unit(benchmark::kMillisecond);

// The chart view over 1,000 day bars at level 1 (one point per bar), all of them in view.
static void BM_ChartScrollFrame(benchmark::State& state)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setDataType(QStringLiteral("10000"));
    model->setMarketType(0);
    model->setStockType(3);
    entity->stockModel = model;
    entity->entityType = 2;
    entity->mainCharts = {1000};
    std::mt19937 rng(20261218);
    std::normal_distribution<double> move(0, 0.015);
    double close = 300;
    for (int i = 0; i < 1000; ++i) {
        const double open = close;
        close = open * (1 + move(rng));
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->open = QString::number(open, 'f', 2);
        b->yClose = b->open;
        b->price = QString::number(close, 'f', 2);
        b->high = QString::number(std::max(open, close) * 1.008, 'f', 2);
        b->low = QString::number(std::min(open, close) * 0.992, 'f', 2);
        b->volume = QStringLiteral("1200000");
        b->sepType = separatorType(i);
        b->date = QStringLiteral("2023-01-03");
        entity->records.append(b);
    }
    KLineCommon::_calculateTechIndex(1000, entity.get(), true);
    QVKlineChart chart;
    chart.resize(int(kWidth), int(kHeight));
    chart.setKLineLvl(1);
    chart.show();
    chart.drawKLineChart(entity, false);
    chart.reloadLimitData();
    QImage frame(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames, cpu;
    QElapsedTimer t;
    int step = 1;
    for (auto _ : state) {
        t.start();
        const double c0 = threadCpuMs();
        chart.setContentOffset(chart.contentOffset() + QPoint(step, 0));
        chart.viewport()->render(&frame);
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
        step = -step;
    }
    benchmark::DoNotOptimize(frame.constBits());
    state.counters["visible_bars"] = double(chart.visibleBarFramesRange().length);
    state.counters["median_ms"] = median(frames);
    state.counters["median_cpu_ms"] = median(cpu);
}
BENCHMARK(BM_ChartScrollFrame)->Unit(benchmark::kMillisecond);

namespace {

// A day chart of n bars (a random walk around 300) with the MA overlay and volume and MACD panes,
// its indicators computed.
std::shared_ptr<KLineChartEntity> panesEntity(int n)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setDataType(QStringLiteral("10000"));
    model->setMarketType(0);
    model->setStockType(3);
    entity->stockModel = model;
    entity->entityType = 2;
    entity->mainCharts = {1000};
    entity->volCharts = {0, 1};
    std::mt19937 rng(20261218);
    std::normal_distribution<double> move(0, 0.015);
    std::uniform_int_distribution<int> volume(400000, 2600000);
    double close = 300;
    entity->records.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double open = close;
        close = std::max(1.0, open * (1 + move(rng)));
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->open = QString::number(open, 'f', 2);
        b->yClose = b->open;
        b->price = QString::number(close, 'f', 2);
        b->high = QString::number(std::max(open, close) * 1.008, 'f', 2);
        b->low = QString::number(std::min(open, close) * 0.992, 'f', 2);
        b->volume = QString::number(volume(rng));
        b->sepType = separatorType(i);
        b->date = QStringLiteral("2023-01-03");
        entity->records.append(b);
    }
    for (qint64 type : {1000, 0, 1})
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
    return entity;
}

void useBenchSkin()
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
}

} // namespace

// 1,000 day bars at level 1, all in view, with the volume and MACD panes (a third of the height).
static void BM_ChartPanesFrame(benchmark::State& state)
{
    useBenchSkin();
    const auto entity = panesEntity(1000);
    QVKlineChart chart(true);
    chart.resize(int(kWidth), int(kHeight));
    chart.setKLineLvl(1);
    chart.show();
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    QImage frame(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames, cpu;
    QElapsedTimer t;
    std::vector<double> steps;
    int step = 1;
    const MachineShare machine;
    for (auto _ : state) {
        t.start();
        const double c0 = threadCpuMs();
        chart.setContentOffset(chart.contentOffset() + QPoint(step, 0));
        steps.push_back(threadCpuMs() - c0);
        chart.viewport()->render(&frame);
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
        step = -step;
    }
    benchmark::DoNotOptimize(frame.constBits());
    machine.report(state);
    state.counters["visible_bars"] = double(chart.visibleBarFramesRange().length);
    state.counters["panes"] = double(chart.volChartViews().size());
    // The scroll step alone (visible bars, range, axis, the panes' series and tags).
    state.counters["median_step_cpu_ms"] = median(steps);
    state.counters["median_ms"] = median(frames);
    state.counters["median_cpu_ms"] = median(cpu);
}
BENCHMARK(BM_ChartPanesFrame)->Unit(benchmark::kMillisecond);

// 100,000 day bars with both panes: each iteration is one zoom step (the next whole level, out and
// back in) or one scroll step of 40 points, then the repaint.
static void BM_ZoomScroll100k(benchmark::State& state)
{
    useBenchSkin();
    const auto entity = panesEntity(100000);
    QVKlineChart chart(true);
    chart.resize(int(kWidth), int(kHeight));
    chart.show();
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    QImage frame(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The chart as shown: its first paint is no step.
    chart.viewport()->render(&frame);
    std::vector<double> frames, cpu;
    QElapsedTimer t;
    const double levels[] = {4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5};
    std::vector<double> zoomFrames, scrollFrames;
    std::map<double, std::vector<double>> levelFrames;
    double worstLevel = 0, worst = 0;
    size_t n = 0;
    int scroll = -40;
    const MachineShare machine;
    for (auto _ : state) {
        t.start();
        const double c0 = threadCpuMs();
        if (n % 2 == 0) {
            chart.setKLineLvl(levels[(n / 2) % std::size(levels)]);
            chart.reloadLimitData();
        } else {
            // Back and forth inside the history, away from its left end.
            if (chart.contentOffset().x() < 20000)
                scroll = 40;
            else if (chart.contentOffset().x() + chart.viewport()->width() >= chart.documentSize().width())
                scroll = -40;
            chart.setContentOffset(chart.contentOffset() + QPoint(scroll, 0));
        }
        chart.viewport()->render(&frame);
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
        (n % 2 == 0 ? zoomFrames : scrollFrames).push_back(frames.back());
        levelFrames[chart.kLineLvl()].push_back(frames.back());
        if (frames.back() > worst) {
            worst = frames.back();
            worstLevel = chart.kLineLvl();
        }
        ++n;
    }
    benchmark::DoNotOptimize(frame.constBits());
    machine.report(state);
    state.counters["bars"] = double(entity->records.size());
    state.counters["median_ms"] = median(frames);
    state.counters["median_cpu_ms"] = median(cpu);
    state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["max_cpu_ms"] = cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end());
    // The tail: the 99th percentile frame and the frames over the 4 ms target.
    if (!frames.empty()) {
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }
    state.counters["frames_over_4ms"] = double(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 4; }));
    state.counters["frames"] = double(frames.size());
    // The two kinds of step apart, and the zoom level of the slowest frame.
    state.counters["median_zoom_ms"] = median(zoomFrames);
    state.counters["median_scroll_ms"] = median(scrollFrames);
    state.counters["max_zoom_ms"] = zoomFrames.empty() ? 0 : *std::max_element(zoomFrames.begin(), zoomFrames.end());
    state.counters["max_scroll_ms"] =
        scrollFrames.empty() ? 0 : *std::max_element(scrollFrames.begin(), scrollFrames.end());
    state.counters["slowest_level"] = worstLevel;
    // The level whose frames take longest in the median, and that median (one preempted frame
    // makes max_ms; this is what the level costs).
    double slowLevel = 0, slowLevelMedian = 0;
    for (const auto& [level, times] : levelFrames)
        if (const double m = median(times); m > slowLevelMedian) {
            slowLevelMedian = m;
            slowLevel = level;
        }
    state.counters["slowest_level_median_ms"] = slowLevelMedian;
    state.counters["slowest_median_level"] = slowLevel;
}
BENCHMARK(BM_ZoomScroll100k)->Unit(benchmark::kMillisecond);

// The slowest level of the 100,000 bars on its own: level 1 (one point per bar, about 1,900 bars
// in view), scroll steps of 40 points back and forth, each with its repaint.
static void BM_Level1Scroll100k(benchmark::State& state)
{
    useBenchSkin();
    const auto entity = panesEntity(100000);
    QVKlineChart chart(true);
    chart.resize(int(kWidth), int(kHeight));
    chart.show();
    chart.setKLineLvl(1);
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    QImage frame(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The chart as shown: its first paint is no step.
    chart.viewport()->render(&frame);
    std::vector<double> frames;
    QElapsedTimer t;
    int scroll = -40;
    const MachineShare machine;
    for (auto _ : state) {
        t.start();
        if (chart.contentOffset().x() < 20000)
            scroll = 40;
        else if (chart.contentOffset().x() + chart.viewport()->width() >= chart.documentSize().width())
            scroll = -40;
        chart.setContentOffset(chart.contentOffset() + QPoint(scroll, 0));
        chart.viewport()->render(&frame);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    benchmark::DoNotOptimize(frame.constBits());
    machine.report(state);
    state.counters["visible_bars"] = double(chart.visibleBarFramesRange().length);
    state.counters["median_ms"] = median(frames);
    state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["frames_over_4ms"] = double(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 4; }));
}
BENCHMARK(BM_Level1Scroll100k)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
