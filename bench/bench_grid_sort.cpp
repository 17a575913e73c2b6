// Local sorting of a market-list-sized quote list (10,000 snapshots) by a column key.
//   BM_SortQuoteRowsByNumber   by "lastPrice" (texts read as numbers, "--" among them), median
//                              per sort as median_ms / median_cpu_ms (target: <= 10 ms, Release)
//   BM_SortQuoteRowsByText     by "name" (literal text order), likewise
//   BM_SortByPairwiseComparison  the same sort through the pairwise comparison, for reference
//   BM_SortAndShowNextFrame    a title click's work: sort, then one repaint of a 1920 x 1080 grid
//                              showing the new first row (checked)
// Run by hand for real numbers (Release build): QT_QPA_PLATFORM=offscreen bench_grid_sort
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVGridColumn.h"
#include "data/sort/QVSortMethod.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"

#include <QApplication>
#include <QElapsedTimer>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <time.h>

namespace {

constexpr int kRows = 10000;

using Quotes = QList<std::shared_ptr<QVStockModel>>;

// The fixed seed makes every call build the same list, so benchmarks that call this separately
// sort identical data. The order and number of rng() calls matter: adding or moving one changes
// the values of every row drawn after it.
Quotes makeQuotes()
{
    std::mt19937 rng(11);
    Quotes quotes;
    quotes.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        auto q = std::make_shared<QVStockModel>();
        // Padded to five digits, so row 7 becomes "00007". The codes are unique, which lets the
        // check after a repaint tell rows apart even when their prices are equal.
        q->setValueForKey(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("securityCode"));
        q->setValueForKey(QStringLiteral("Security %1").arg(rng() % 100000), QStringLiteral("name"));
        // About one row in twenty gets "--". The others run from 0.00 to 999.99: a draw of 12345
        // becomes "123.45".
        q->setLastPrice(rng() % 20 == 0 ? QStringLiteral("--") : QString::number(double(rng() % 100000) / 100.0, 'f', 2));
        q->setVolume(QString::number(rng() % 100000000));
        q->setMarketType(rng() % 3);
        quotes << q;
    }
    return quotes;
}

// CPU time of the calling thread alone, so work done on another thread shows only in the wall
// time. The starting point is arbitrary for callers, who use the difference of two readings.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Takes the vector by value, so sorting leaves the caller's samples untouched. For an even count
// it returns the upper of the two middle values: {4, 1, 3, 2} gives v[2] = 3.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each pass starts from the same shuffled order and flips the direction, so the medians mix
// ascending and descending sorts. They come from the clocks read here, not from the library's own
// timer.
void sortBench(benchmark::State& state, const QString& key)
{
    const Quotes shuffled = makeQuotes();
    std::vector<double> wall, cpu;
    QElapsedTimer t;
    bool ascending = true;
    for (auto _ : state) {
        state.PauseTiming();
        // QList shares storage on copy and detaches on the first write, so shuffled keeps its
        // order for the next pass. Only pointers are copied; the models themselves are shared.
        Quotes rows = shuffled;
        state.ResumeTiming();
        t.start();
        const double c0 = threadCpuMs();
        QVSortMethod::sortQuoteRows(rows, key, ascending);
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(rows.constData());
        ascending = !ascending;
    }
    state.counters["median_ms"] = median(wall);
    state.counters["median_cpu_ms"] = median(cpu);
}

// The first rows' cells as the grid asks for them.
class QuoteSource : public QVTableGridDataSource {
public:
    Quotes quotes;
    // -1 means no row asked yet. It must be reset before each frame: left at 0, no later row
    // compares smaller and firstCodeShown keeps the previous frame's code.
    qint64 firstRowAsked = -1;
    QString firstCodeShown;
    qint64 numberOfRowsInTableGrid(QVTableGrid*) override { return quotes.size(); }
    QVariant tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row) override
    {
        const QVStockModel& q = *quotes[int(row)];
        // Keeps the code of the topmost row whatever the painting order: rows 2, 0, 1 record row
        // 2, then row 0, and pass over row 1.
        if (column == 0 && (firstRowAsked < 0 || row < firstRowAsked)) {
            firstRowAsked = row;
            firstCodeShown = q.securityCode();
        }
        // Repeats four fields across the columns, so column 5 shows the name and 24 columns show
        // each field six times.
        switch (column % 4) {
        case 0:
            return q.securityCode();
        case 1:
            return q.name();
        case 2:
            return q.lastPrice();
        default:
            return q.volume();
        }
    }
};

} // namespace

static void BM_SortQuoteRowsByNumber(benchmark::State& state)
{
    sortBench(state, QStringLiteral("lastPrice"));
}
BENCHMARK(BM_SortQuoteRowsByNumber)->Unit(benchmark::kMillisecond);

static void BM_SortQuoteRowsByText(benchmark::State& state)
{
    sortBench(state, QStringLiteral("name"));
}
BENCHMARK(BM_SortQuoteRowsByText)->Unit(benchmark::kMillisecond);

static void BM_SortByPairwiseComparison(benchmark::State& state)
{
    const Quotes shuffled = makeQuotes();
    for (auto _ : state) {
        state.PauseTiming();
        Quotes rows = shuffled;
        state.ResumeTiming();
        // Equal rows give 0 and so compare false both ways, as std::stable_sort requires, and keep
        // their order. The non-const begin() detaches rows from shuffled, so that copy is timed
        // too.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return QVSortMethod::sortKeyCurrentAscend(QStringLiteral("lastPrice"), true, *a, *b) < 0;
        });
        benchmark::DoNotOptimize(rows.constData());
    }
}
BENCHMARK(BM_SortByPairwiseComparison)->Unit(benchmark::kMillisecond);

static void BM_SortAndShowNextFrame(benchmark::State& state)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    // Declared before the grid and so destroyed after it, because the grid is given its raw
    // address.
    QuoteSource source;
    source.quotes = makeQuotes();
    QVTableGrid grid;
    auto columns = std::make_shared<QVGridColumnArray>();
    // 24 columns of 80 pixels add up to the grid's full width of 1920.
    for (int c = 0; c < 24; ++c) {
        auto column = std::make_shared<QVGridColumn>(QStringLiteral("c%1").arg(c));
        column->setCurrentWidth(80);
        columns->push_back(column);
    }
    grid.setGridColumns(columns);
    grid.setDataSource(&source);
    grid.resize(1920, 1080);
    grid.show();
    QApplication::processEvents();
    grid.reloadData();
    QApplication::processEvents();

    std::vector<double> wall, cpu;
    QElapsedTimer t;
    bool ascending = true;
    for (auto _ : state) {
        t.start();
        const double c0 = threadCpuMs();
        // Sorts in place, so from the second pass on the input is the previous result in the
        // opposite direction, not a shuffled list as in sortBench.
        QVSortMethod::sortQuoteRows(source.quotes, QStringLiteral("lastPrice"), ascending);
        source.firstRowAsked = -1;
        grid.reloadVisibleGridData();
        grid.contentView()->qvDisplayView();
        // repaint() paints before it returns, which puts the painting between the clock readings
        // and ahead of the check below; update() would only queue it.
        grid.viewport()->repaint();
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        if (source.firstCodeShown != source.quotes.first()->securityCode()) {
            state.SkipWithError("the frame after the sort does not show the new first row");
            break;
        }
        ascending = !ascending;
    }
    state.counters["median_ms"] = median(wall);
    state.counters["median_cpu_ms"] = median(cpu);
}
BENCHMARK(BM_SortAndShowNextFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
