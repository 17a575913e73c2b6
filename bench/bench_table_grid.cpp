// The table grid at market-list size: 10,000 rows x 30 columns (3 frozen) shown at 1920 x 1080.
//   BM_ScrollPageAndRepaint  one page down and a synchronous repaint of the grid per frame; the
//                            median frame time is reported as median_ms (wall) and median_cpu_ms
//                            (this thread's CPU time; target: <= 4 ms, Release)
//   BM_BlinkThroughLimitedReload  200 blinking cells per second of simulated time pushed through
//                            reloadVisibleLimited: paints and cells drawn per simulated second
//   BM_Geometry*             hit tests and visible ranges on 10,000 rows
// Run by hand for real numbers (Release build): QT_QPA_PLATFORM=offscreen bench_table_grid
#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <time.h>

namespace {

// Feeds a synthetic 30-column source to a grid widget and times scrolling, repainting, throttled
// reloads and geometry queries on it. The last geometry benchmark fills a bare geometry object
// itself; the others build a Screen, which shows the grid and lets its events run before the timed
// loop starts. The blink benchmark also swaps the grid's redraw timer for a hand-driven clock, so
// throttling follows simulated time. Its loop writes the source's blinking list, which the source
// then consults whenever it is asked for a blink colour.
constexpr qint64 kRows = 10000;
constexpr int kColumns = 30;

// A market-list-like source: code and name texts, right-aligned coloured prices, alternating
// row backgrounds and a set of blinking cells.
class MarketSource : public QVTableGridDataSource {
public:
    MarketSource()
    {
        // Two texts per row, so row r keeps its code at index 2r and its name at 2r + 1.
        // tableGridObjectValueForColumn relies on this order.
        m_texts.reserve(size_t(kRows) * 2);
        for (qint64 r = 0; r < kRows; ++r) {
            m_texts.push_back(QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')));
            m_texts.push_back(QStringLiteral("Security %1").arg(r));
        }
        // All values are formatted here once, so a cell lookup during a timed paint copies a
        // shared QString instead of formatting a number.
        for (int i = 0; i < 997; ++i)
            m_numbers.push_back(QString::number(10.0 + i * 0.137, 'f', 3));
        m_rise = QColor(0xE6, 0x16, 0x2D);
        m_fall = QColor(0x1A, 0xA6, 0x65);
        m_odd = QColor(0xF5, 0xF7, 0xFA);
    }

    qint64 numberOfRowsInTableGrid(QVTableGrid*) override { return kRows; }
    // BM_BlinkThroughLimitedReload starts its column choice at 3 to stay clear of these columns;
    // change both together.
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid*) override { return 3; }
    qint64 numberOfColumnsInTableGrid(QVTableGrid*) override { return kColumns; }
    // Columns 0 and 1 return plain strings; the rest return a GridText that carries its own colour
    // and alignment.
    QVariant tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row) override
    {
        if (column == 0)
            return m_texts[size_t(row) * 2];
        if (column == 1)
            return m_texts[size_t(row) * 2 + 1];
        qv::GridText t;
        // Spreads the prepared numbers over the cells without storing one per cell. Row 100,
        // column 5 gives 3100 + 35 = 3135, and 3135 % 997 = 144, which is the text 29.728.
        t.text = m_numbers[size_t((row * 31 + column * 7) % qint64(m_numbers.size()))];
        t.color = ((row + column) % 3 == 0) ? m_fall : m_rise;
        t.alignment = Qt::AlignRight;
        return QVariant::fromValue(t);
    }
    QColor tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row) override
    {
        // Even rows return an invalid QColor, meaning no colour of their own.
        return row % 2 ? m_odd : QColor();
    }
    QColor tableGridBlinkBgColorForColumn(QVTableGrid*, qint64 column, qint64 row) override
    {
        if (m_blinking.empty())
            return QColor();
        // Must match the key the blink benchmark stores: row 12, column 5 is 12 * 30 + 5 = 365.
        // The binary search below is only valid while the list is sorted.
        const qint64 key = row * kColumns + column;
        return std::binary_search(m_blinking.begin(), m_blinking.end(), key) ? m_rise : QColor();
    }

    std::vector<qint64> m_blinking; // sorted row * columns + column

private:
    std::vector<QString> m_texts;
    std::vector<QString> m_numbers;
    QColor m_rise, m_fall, m_odd;
};

// A redraw timer whose time moves only through advanceTo. It holds at most one callback, and a
// second begin replaces the first.
class ManualTimer : public qv::GridRedrawTimer {
public:
    QDateTime clock = QDateTime(QDate(2026, 1, 5), QTime(9, 30), Qt::UTC);
    // Starts some two thousand years before clock, so the time since the last draw is huge until
    // setLastDraw is called.
    QDateTime last = QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    std::function<void()> pending;
    QDateTime pendingAt;
    QDateTime now() const override { return clock; }
    QDateTime lastDraw() const override { return last; }
    void setLastDraw(const QDateTime& date) override { last = date; }
    bool isDelaying() const override { return bool(pending); }
    void begin(double seconds, std::function<void()> fire) override
    {
        pending = std::move(fire);
        // Adding 0.5 before the cast rounds to the nearest millisecond; plain truncation could
        // lose one when the product lands just under a whole number.
        pendingAt = clock.addMSecs(qint64(seconds * 1000 + 0.5));
    }
    void cancel() override { pending = nullptr; }
    void advanceTo(const QDateTime& t)
    {
        // Set before the callback runs, so now() inside it returns the new time rather than the
        // earlier due time.
        clock = t;
        if (pending && pendingAt <= clock) {
            // The slot is emptied before the call because the callback may call begin again;
            // clearing it afterwards would throw that new request away. The explicit null is
            // needed since a moved-from std::function has no specified content.
            auto fire = std::move(pending);
            pending = nullptr;
            fire();
        }
    }
};

struct Screen {
    // Declared before grid so that it is destroyed after it: the grid is given a plain pointer to
    // this source.
    MarketSource source;
    std::unique_ptr<QVTableGrid> grid;

    Screen()
    {
        auto& skin = QVSkinThemeManager::shareSkinManager();
        skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        skin.updateRedGreenColor(false);
        grid = std::make_unique<QVTableGrid>();
        auto columns = std::make_shared<QVGridColumnArray>();
        for (int c = 0; c < kColumns; ++c) {
            auto column = std::make_shared<QVGridColumn>(QStringLiteral("c%1").arg(c));
            column->setTitle(QStringLiteral("Column %1").arg(c));
            // The widths add up to 29 * 80 + 140 = 2460, more than the 1920 of the window, so the
            // columns do not all fit at once.
            column->setCurrentWidth(c == 1 ? 140 : 80);
            columns->push_back(column);
        }
        grid->setGridColumns(columns);
        grid->setDataSource(&source);
        grid->setAllowHoverState(true);
        grid->setHoverStateType(1);
        grid->setRowHeight(24);
        grid->resize(1920, 1080);
        grid->show();
        // Lets the events queued by show and resize run before the reload; the second call does
        // the same for the reload, keeping setup work out of the first measured frame.
        QApplication::processEvents();
        grid->reloadData();
        QApplication::processEvents();
    }
};

// This thread's CPU time in milliseconds: frame costs that a loaded machine does not inflate.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds are both brought to milliseconds: 2 s and 500,000 ns give 2000.5.
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's frame order alone. With an even count it returns
// the upper of the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

static void BM_ScrollPageAndRepaint(benchmark::State& state)
{
    Screen screen;
    QVTableGrid& grid = *screen.grid;
    QScrollBar* bar = grid.verticalScrollBar();
    const int page = bar->pageStep();
    std::vector<double> frames, cpu;
    QElapsedTimer t;
    // Cells drawn during setup are already in the counter, so this baseline is subtracted at the
    // end.
    const auto cellsBefore = grid.contentView()->stats().cellsDrawn;
    for (auto _ : state) {
        t.start();
        const double c0 = threadCpuMs();
        int next = bar->value() + page;
        // Without the jump back to the top, the bar would stick at its maximum and later frames
        // would no longer scroll.
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        // repaint paints before it returns; update would leave the work to the event loop, outside
        // the measured span.
        grid.viewport()->repaint();
        grid.columnHeaderView()->repaint();
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = median(frames);
    state.counters["median_cpu_ms"] = median(cpu);
    state.counters["cells_per_frame"] = double(grid.contentView()->stats().cellsDrawn - cellsBefore) / double(std::max<size_t>(1, frames.size()));
}
BENCHMARK(BM_ScrollPageAndRepaint)->Unit(benchmark::kMillisecond);

static void BM_RepaintInPlace(benchmark::State& state)
{
    Screen screen;
    QVTableGrid& grid = *screen.grid;
    // Half of the 10,000 * 24 = 240,000 pixel row height. The position is then left alone, so
    // these frames hold no scrolling cost.
    grid.verticalScrollBar()->setValue(120000);
    std::vector<double> frames, cpu;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        const double c0 = threadCpuMs();
        grid.contentView()->qvDisplayView();
        grid.viewport()->repaint();
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = median(frames);
    state.counters["median_cpu_ms"] = median(cpu);
}
BENCHMARK(BM_RepaintInPlace)->Unit(benchmark::kMillisecond);

// 200 cell changes per simulated second, each followed by reloadVisibleLimited, as market pushes
// do: the grid paints only at the throttled moments.
static void BM_BlinkThroughLimitedReload(benchmark::State& state)
{
    Screen screen;
    QVTableGrid& grid = *screen.grid;
    auto timer = std::make_unique<ManualTimer>();
    // Taken before the move, because the grid owns the timer afterwards and the unique_ptr here is
    // empty.
    ManualTimer* clock = timer.get();
    grid.setRedrawTimer(std::move(timer));
    const qv::GridDrawRange range = grid.drawRange();
    // lastRow is inclusive, hence the + 1. The range is read once, since nothing in the loop
    // scrolls.
    const qint64 visibleRows = range.lastRow - range.firstRow + 1;
    double seconds = 0;
    grid.contentView()->resetStats();
    quint64 limited = 0;
    QObject::connect(&grid, &QVTableGrid::limitedRedrawDrawn, &grid, [&limited] { ++limited; });
    qint64 n = 0;
    for (auto _ : state) {
        // One simulated second: a change every 5 ms.
        for (int i = 0; i < 200; ++i, ++n) {
            // A callback that falls due runs here, before the list changes, and so finds the
            // previous step's cell still blinking.
            clock->advanceTo(clock->clock.addMSecs(5));
            const qint64 row = range.firstRow + (n * 7) % visibleRows;
            // Gives columns 3 to 29: n = 0, 1, 2, 3 picks 3, 14, 25, 9. As 11 and 27 share no
            // factor, 27 steps in a row reach 27 different columns.
            const qint64 column = 3 + (n * 11) % (kColumns - 3);
            auto& b = screen.source.m_blinking;
            b.clear();
            b.push_back(row * kColumns + column);
            grid.reloadVisibleLimited();
        }
        seconds += 1;
    }
    const auto& stats = grid.contentView()->stats();
    state.counters["paints_per_s"] = double(stats.paints) / seconds;
    state.counters["limited_draws_per_s"] = double(limited) / seconds;
    state.counters["cells_drawn_per_s"] = double(stats.cellsDrawn) / seconds;
}
BENCHMARK(BM_BlinkThroughLimitedReload)->Unit(benchmark::kMillisecond);

static void BM_GeometryRowAtPoint(benchmark::State& state)
{
    Screen screen;
    const qv::TableGridGeometry& g = screen.grid->gridGeometry();
    double y = 0;
    qint64 sink = 0;
    for (auto _ : state) {
        // 977 is no multiple of the row height 24, so successive points fall at different depths
        // within a row: 17, 10, 3 and so on.
        y += 977.0;
        if (y > kRows * 24.0)
            y -= kRows * 24.0;
        sink += g.rowAtPoint(QPointF(10, y));
        sink += g.columnAtPoint(QPointF(1500, 10));
        sink += g.rowsInRect(QRectF(0, y, 1900, 1000)).length;
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_GeometryRowAtPoint);

static void BM_GeometryDrawRangeVariableHeights(benchmark::State& state)
{
    qv::TableGridGeometry g;
    g.setColumns(std::vector<double>(kColumns, 80), kColumns, 3);
    // Every fifth row is 36 high, so the rows total 8,000 * 24 + 2,000 * 36 = 264,000.
    g.setRows(kRows, 24, [](qint64 row) { return row % 5 ? 24.0 : 36.0; });
    g.setViewSize(QSizeF(kColumns * 80, g.rowTop(kRows)));
    double y = 0;
    qint64 sink = 0;
    for (auto _ : state) {
        y += 1333.0;
        // Wrapping 1080 before the end keeps the 1055-high clip inside the rows. Its right edge,
        // 400 + 1900 = 2300, also stays within the 2400 of column width.
        if (y > g.rowTop(kRows) - 1080)
            y = 0;
        g.setClip(QRectF(400, y, 1900, 1055));
        sink += g.drawRange().lastRow;
    }
    // Using the sum keeps the compiler from dropping the queries as dead code.
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_GeometryDrawRangeVariableHeights);

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
