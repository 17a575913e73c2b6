// The full tick page under pushes (Release numbers by hand: bench_ticks):
//   BM_TickPagePushes  a 1920 x 1080 page holding 10,000 ticks of the day (51 rows a column, the
//                      newest column in view) takes 50 pushed ticks a second for 10 s; the grid's
//                      limited redraw runs every 0.4 s of that time.
//                      target: <= 10 us to take a pushed tick (us_per_push); each throttled
//                      redraw <= 2 ms (ms_per_redraw, max_ms_per_redraw), repainting only the
//                      columns the new ticks went into (extra_columns_painted 0) and never the
//                      whole grid (full_repaints 0). The redraws that move the view on to a new
//                      column are counted apart (scroll_redraws, ms_per_scroll_redraw): a new
//                      column resets the grid's columns, which draws all of it again.
#include "bench/BenchMain.h"
#include "core/config/QVClientConfig.h"
#include "data/push/DelayTimeModel.h"
#include "data/session/UserModel.h"
#include "quote/ticks/QVPreDealDetailPageVC.h"
#include "tests/support/ManualGridRedrawTimer.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridRedrawTimer.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTimeZone>

#include <chrono>
#include <set>

namespace {

using TickBenchTimer = qvtest::ManualGridRedrawTimer;

// Checks every paint of the grid's cells against the columns pushed into since the paint before.
class ColumnPaintRecorder : public QObject {
public:
    QVTableGrid* grid = nullptr;
    std::set<qint64> changed;
    int lastOffset = -1;
    qint64 paints = 0, fullRepaints = 0, scrollRepaints = 0, extraColumns = 0, columnsPainted = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        const int offset = grid->contentOffset().x();
        const bool scrolled = lastOffset >= 0 && offset != lastOffset;
        lastOffset = offset;
        std::set<qint64> columns;
        const int scrollerTop = grid->viewport()->height() - 12;
        for (const QRect& rect : region) {
            // The strip along the bottom is the scroller's, not cells.
            if (rect.top() >= scrollerTop)
                continue;
            for (qint64 c = (rect.left() + offset) / 190; c <= (rect.right() + offset) / 190; ++c)
                columns.insert(c);
        }
        if (columns.empty())
            return false;
        ++paints;
        if (scrolled) {
            ++scrollRepaints;
        } else {
            const int visible = (grid->viewport()->width() + 189) / 190;
            if (qint64(columns.size()) >= visible && changed.size() < columns.size())
                ++fullRepaints;
            for (qint64 c : columns) {
                ++columnsPainted;
                if (!changed.count(c))
                    ++extraColumns;
            }
        }
        changed.clear();
        return false;
    }
};

HqTradeDataVO benchTick(int n)
{
    HqTradeDataVO vo;
    vo.set_time(QStringLiteral("%1:%2:%3")
                    .arg(9 + n / 3600 % 8, 2, 10, QLatin1Char('0'))
                    .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(n % 60, 2, 10, QLatin1Char('0'))
                    .toStdString());
    vo.set_price(n % 3 ? "388.20" : "388.40");
    vo.set_quantity(n % 17 ? "200" : "12000");
    vo.set_type(n % 3 == 0 ? "A" : n % 3 == 1 ? "V" : "O");
    vo.set_tp(n % 11 ? "" : "D");
    vo.set_tradenumber(std::to_string(n));
    return vo;
}

void BM_TickPagePushes(benchmark::State& state)
{
    constexpr int kHeld = 10000;
    constexpr int kPushes = 500; // 50 a second for 10 s
    constexpr int kStepMs = 20;

    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0.25);
    QVPreDealDetailPageVC page;
    page.resize(1920, 1080);
    auto timer = std::make_unique<TickBenchTimer>();
    TickBenchTimer& clock = *timer;
    page.perTradeTableView()->setRedrawTimer(std::move(timer));
    const QVStockItem stock = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("name"),
                                                        QStringLiteral("10000"));
    page.setSelBfAftType(1);
    page.setStockItem(stock);
    page.setMarkType(0);
    page.show();
    QApplication::processEvents();
    HqTradeDataResponse first;
    first.set_precloseprice("388.20");
    first.set_criticalvalue("1000");
    for (int i = 0; i < kHeld; ++i)
        *first.add_data() = benchTick(i);
    page.refreshPerTradeDataBlockWithData(first, 72, 0, 1);
    QApplication::processEvents();
    QVTableGrid* grid = page.perTradeTableView();
    if (page.dataArray().size() != kHeld || page.maxShowRow() <= 0) {
        state.SkipWithError("the page did not take its first page");
        return;
    }

    ColumnPaintRecorder recorder;
    recorder.grid = grid;
    grid->contentView()->installEventFilter(&recorder);
    double pushSeconds = 0, redrawSeconds = 0, maxRedraw = 0, scrollSeconds = 0, maxScroll = 0;
    qint64 pushes = 0, redraws = 0, scrolls = 0;
    int n = kHeld;
    for (auto _ : state) {
        for (int p = 0; p < kPushes; ++p, ++n) {
            recorder.changed.insert(n / page.maxShowRow());
            const QList<HqTradeDataVO> ticks{benchTick(n)};
            const auto t0 = std::chrono::steady_clock::now();
            page.recvPushBlockWithData(ticks, stock, 1);
            pushSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            ++pushes;
            const int offsetBefore = grid->contentOffset().x();
            const auto t1 = std::chrono::steady_clock::now();
            if (clock.advance(kStepMs)) {
                QApplication::processEvents(); // what the redraw left to the next paint
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
                if (grid->contentOffset().x() != offsetBefore) {
                    // The view moved on to a new column: all of it is drawn again.
                    scrollSeconds += s;
                    maxScroll = std::max(maxScroll, s);
                    ++scrolls;
                } else {
                    redrawSeconds += s;
                    maxRedraw = std::max(maxRedraw, s);
                    ++redraws;
                }
            }
        }
    }
    state.counters["us_per_push"] = pushes ? pushSeconds * 1e6 / double(pushes) : 0;
    state.counters["redraws"] = double(redraws);
    state.counters["ms_per_redraw"] = redraws ? redrawSeconds * 1e3 / double(redraws) : 0;
    state.counters["max_ms_per_redraw"] = maxRedraw * 1e3;
    state.counters["scroll_redraws"] = double(scrolls);
    state.counters["ms_per_scroll_redraw"] = scrolls ? scrollSeconds * 1e3 / double(scrolls) : 0;
    state.counters["max_ms_per_scroll_redraw"] = maxScroll * 1e3;
    state.counters["paints"] = double(recorder.paints);
    state.counters["columns_painted_per_paint"] =
        recorder.paints ? double(recorder.columnsPainted) / double(recorder.paints - recorder.scrollRepaints) : 0;
    state.counters["extra_columns_painted"] = double(recorder.extraColumns);
    state.counters["full_repaints"] = double(recorder.fullRepaints);
    state.counters["scroll_repaints"] = double(recorder.scrollRepaints);
}
BENCHMARK(BM_TickPagePushes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
