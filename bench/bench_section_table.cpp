// The section table at option-chain size: 20 sections (expiries) x 100 rows x 12 columns with
// 24-point section headers, pinned (style 1), shown at 1920 x 1080.
//   BM_ScrollPageAndRepaint  one page down and a synchronous repaint per frame; reports the
//                            median frame time (median_ms, wall; median_cpu_ms, this thread's CPU;
//                            target <= 4 ms in Release) and the row views made after warm-up
//                            (row_views_after_warmup; target 0)
//   BM_RowsInRect            the visible-row query on its own
// Run by hand for real numbers (Release build): QT_QPA_PLATFORM=offscreen bench_section_table
#include "data/theme/QVSkinThemeManager.h"
#include "ui/section/QVSectionTableView.h"
#include "ui/section/QVSectionTableViewSectionHeader.h"

#include <QApplication>
#include <QElapsedTimer>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <time.h>

namespace {

// 20 x 100 gives 2,000 rows, 48,000 points of them at the 24-point row height set below, so only a
// small part is on screen at once.
constexpr int kSections = 20;
constexpr int kRows = 100;
constexpr int kColumns = 12;

class ChainSource : public QVSectionTableViewDatasource {
public:
    ChainSource()
    {
        // The texts are made up front, so a data call during a timed frame hands out a shared
        // QString and formats no number.
        for (int i = 0; i < 997; ++i)
            m_numbers.push_back(QString::number(0.5 + i * 0.137, 'f', 3));
    }
    std::optional<int> numberOfSectionsInTableView(QVSectionTableView*) override { return kSections; }
    int tableViewNumberOfRowsInSection(QVSectionTableView*, int) override { return kRows; }
    QVariant tableViewObjectValueForColumn(QVSectionTableView*, int column, const QVSectionIndexPath& path) override
    {
        // Section 2, row 5, column 3 gives 205 * 7 + 39 = 1474, and 1474 % 997 = 477, the text
        // "65.849". The same cell gets the same text on each call.
        return m_numbers[size_t((path.section * kRows + path.row) * 7 + column * 13) % m_numbers.size()];
    }
    QWidget* tableViewHeaderViewForSection(QVSectionTableView*, int section) override
    {
        auto* header = new QVSectionTableViewSectionHeader;
        header->setSectionIdx(section);
        header->resize(1920, 24);
        header->setBgColor(QColor(0xE3, 0xE6, 0xEB));
        return header;
    }
    QColor tableViewBackgroundColorForColumn(QVSectionTableView*, int, const QVSectionIndexPath& path) override
    {
        // Even rows return a default-constructed QColor, which is invalid, so they name no colour
        // of their own.
        return path.row % 2 ? QColor(0xF5, 0xF7, 0xFA) : QColor();
    }

private:
    std::vector<QString> m_numbers;
};

struct Screen {
    // Declared before the table, so destroyed after it: the table is given a plain pointer to this
    // source.
    ChainSource source;
    std::unique_ptr<QVSectionTableView> table;
    Screen()
    {
        auto& skin = QVSkinThemeManager::shareSkinManager();
        skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        skin.updateRedGreenColor(false);
        table = std::make_unique<QVSectionTableView>(1);
        for (int c = 0; c < kColumns; ++c) {
            auto column = std::make_shared<QVSectionTableColumn>(QStringLiteral("c%1").arg(c));
            column->setTitle(QStringLiteral("Column %1").arg(c));
            // 12 x 150 = 1,800 points, which fits the 1,920-point width.
            column->setCurrentWidth(150);
            table->addTableColumn(column);
        }
        table->setRowHeight(24);
        table->setBgColor(Qt::white);
        table->setGridColor(QColor(0xE0, 0xE0, 0xE0));
        table->setDataSource(&source);
        table->resize(1920, 1080);
        table->show();
        // Delivers the events of showing and resizing before the reload; the second call below
        // keeps work queued by the reload out of the first timed frame.
        QApplication::processEvents();
        table->reloadData();
        QApplication::processEvents();
    }
};

// Time this thread spends waiting is not counted, so the figure is less disturbed by a busy
// machine than wall time.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: 1, 2, 3, 4 yields 3.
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
    QVSectionTableView& table = *screen.table;
    const int page = table.height() - QVSectionTableView::kHeaderHeight;
    // The last offset that still shows a full page. With a page of 1,000 and content of 3,500 it
    // is 2,500: the warm-up visits 0, 1,000, 2,000 and 3,000, the timed loop only the first three.
    const int bottom = int(table.contentSize().height()) - page;
    // Warm-up: one pass through the whole table fills the pools.
    for (int y = 0; y <= bottom + page; y += page)
        table.scrollToPoint(QPoint(0, y));
    table.scrollToTop();
    // Read after the warm-up, so the difference reported at the end counts only views made by
    // timed frames.
    const int made = table.rowViewsCreated();
    std::vector<double> frames, cpu;
    QElapsedTimer t;
    int y = 0;
    for (auto _ : state) {
        t.start();
        const double c0 = threadCpuMs();
        // Going back to the top is timed as a frame like the others; the median keeps these rare
        // long jumps from setting the result.
        y = y + page > bottom ? 0 : y + page;
        table.scrollToPoint(QPoint(0, y));
        // repaint() paints before it returns; update() would only queue the painting, which would
        // then fall outside the measured time.
        table.contentScrollView()->viewport()->repaint();
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = median(frames);
    state.counters["median_cpu_ms"] = median(cpu);
    state.counters["row_views_after_warmup"] = table.rowViewsCreated() - made;
    state.counters["visible_rows"] = double(table.indexPathsForVisibleRows().size());
}
BENCHMARK(BM_ScrollPageAndRepaint)->Unit(benchmark::kMillisecond);

static void BM_RowsInRect(benchmark::State& state)
{
    Screen screen;
    QVSectionTableView& table = *screen.table;
    const double height = table.contentSize().height();
    double y = 0;
    for (auto _ : state) {
        // 997 is not a multiple of 24 (41 rows and 13 points), so the rectangle's top edge cuts
        // rows at varying heights. Near the end the rectangle may reach past the content.
        y = y + 997 > height ? 0 : y + 997;
        benchmark::DoNotOptimize(table.indexPathsForRowsInRect(QRectF(0, y, 1920, 1055)));
    }
}
BENCHMARK(BM_RowsInRect)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The table is a widget, so the run needs a QApplication, not just a QCoreApplication.
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
