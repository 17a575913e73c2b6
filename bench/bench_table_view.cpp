// Table view speed: one page of scrolling in a 5,000-row table at 1920x1080, and a second of
// 100 flashing cells whose repaints must stay within their own rows.
#include "ui/table/QVAlertRowColorTbView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// Fills a 5,000 x 12 model with numbered text cells and runs two table benchmarks on it. The
// scroll benchmark renders the viewport into an image after each page step. The flash benchmark
// recolours cells in the top 30 rows and lets the event loop paint them, while CountingTable
// collects the painted region. After its timed loop it repeats the recolouring once and fails if
// that region is taller than 30 rows.
std::unique_ptr<QStandardItemModel> bigModel()
{
    auto model = std::make_unique<QStandardItemModel>(5000, 12);
    for (int r = 0; r < 5000; ++r)
        for (int c = 0; c < 12; ++c)
            model->setItem(r, c, new QStandardItem(QString::number(r * 12 + c)));
    return model;
}

// Counts the area the viewport is asked to repaint.
class CountingTable : public QVAlertRowColorTbView {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The union counts overlapping paints once. It keeps growing until a benchmark resets it.
        painted += event->region();
        QVAlertRowColorTbView::paintEvent(event);
    }
};

void BM_ScrollOnePage(benchmark::State& state)
{
    // Created before the table so that it outlives it; setModel does not take ownership.
    auto model = bigModel();
    QVAlertRowColorTbView table;
    table.setModel(model.get());
    table.setAlternatingRowColors(true);
    table.setOddRowColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
    table.setEvenRowColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex")));
    table.setRowViewFactory([](int) {
        auto v = std::make_unique<QVTableRowView>();
        v->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
        return v;
    });
    table.resize(1920, 1080);
    table.show();
    QImage frame(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = table.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        // Starts again at the top once the step reaches the end: with a maximum of 100 and a page
        // of 30 the positions are 0, 30, 60, 90, 0.
        bar->setValue(next >= bar->maximum() ? 0 : next);
        // render draws at once into the image, so the painting falls inside the iteration without
        // running the event loop.
        table.viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetLabel("one page per iteration, 1920x1080");
}
// The median is taken over repetitions of the benchmark, not over iterations. The values arrive
// const, so a copy is sorted.
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond)->ComputeStatistics("median", [](const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
});

void BM_FlashHundredCells(benchmark::State& state)
{
    auto model = bigModel();
    CountingTable table;
    table.setModel(model.get());
    table.resize(1920, 1080);
    table.show();
    // Gets the first full paint out of the way, so it does not count as flash work.
    QApplication::processEvents();
    const int rowHeight = table.rowHeight(0);
    for (auto _ : state) {
        table.painted = QRegion();
        for (int i = 0; i < 100; ++i) {
            // The pair repeats every 60 steps, the least common multiple of 30 and 12: i = 0 and i
            // = 60 both give row 0, column 0.
            QVTableCellView* cell = table.cellViewAt(i % 30, i % 12);
            cell->setGradientBeginColor(Qt::red);
            cell->setDefBgColor(QColor(Qt::white));
            cell->setBackGroundColor(Qt::yellow);
            cell->changeBgLater();
        }
        QApplication::processEvents(); // paints only the dirty cells
        benchmark::DoNotOptimize(table.painted);
    }
    // Repaint requests cover only the flashing rows: 30 rows at the top of the page.
    QApplication::processEvents();
    // Cleared after the queued events have run, so paints left over from the timed loop do not
    // enter the check.
    table.painted = QRegion();
    for (int i = 0; i < 100; ++i)
        table.cellViewAt(i % 30, i % 12)->setBackGroundColor(Qt::yellow);
    QApplication::processEvents();
    // The bounding rectangle also covers gaps between painted cells, so one stray paint far below
    // is enough to exceed the limit. With rows 24 high the limit would be 720.
    const QRect bounds = table.painted.boundingRect();
    state.counters["repaint_rows"] = double(bounds.height()) / rowHeight;
    if (bounds.height() > 30 * rowHeight)
        state.SkipWithError("flash repaints reach beyond the flashing rows");
}
BENCHMARK(BM_FlashHundredCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
