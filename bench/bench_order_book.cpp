// Order-book speed: one push applied to a ten-level book and the book repainted offscreen, for
// the stock-page book (a side replaced, its table reloaded) and the quote-module book (one level
// merged, its row redrawn). Target: 1 ms or less per update in Release.
#include "data/theme/QVSkinThemeManager.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/QVFiveLevelVC.h"
#include "quote/QVStockFiveLevView.h"

#include <QImage>
#include <QTimeZone>
#include <QPainter>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

HqLevelListDataResponse tenLevels()
{
    HqLevelListDataResponse a;
    a.set_precloseprice("320.000");
    for (int i = 1; i <= 10; ++i) {
        HqLevelDataVO* b = a.mutable_data()->add_bidlevellist();
        b->set_pricelevel(std::to_string(i));
        b->set_price(QString::number(320.0 - 0.2 * i, 'f', 3).toStdString());
        b->set_aggregatequantity(std::to_string(100 * i));
        b->set_numberoforders(std::to_string(i));
        HqLevelDataVO* s = a.mutable_data()->add_asklevellist();
        *s = *b;
        // The ask starts as a copy of the bid, so level, quantity and order count match and only
        // the price is replaced.
        s->set_price(QString::number(320.0 + 0.2 * i, 'f', 3).toStdString());
    }
    return a;
}

// Repeats the snapshot's bid prices and varies quantity and order count with the round. Level 3 in
// round 8 gets 300 + 100 = 400 shares and 3 + 2 = 5 orders. Neighbouring rounds differ in both
// remainders, so no push repeats the one before it.
OrderBookFullNotify bidPush(int round)
{
    OrderBookFullNotify p;
    p.set_stockcode("00700.HK");
    p.set_side("0");
    for (int i = 1; i <= 10; ++i) {
        OrderBookItemNotify* item = p.add_orderbookitemnotifylist();
        item->set_pricelevel(std::to_string(i));
        item->set_price(QString::number(320.0 - 0.2 * i, 'f', 3).toStdString());
        item->set_quantity(std::to_string(100 * i + (round % 7) * 100));
        item->set_numberoforders(std::to_string(i + round % 3));
    }
    return p;
}

QVStockItem tencent()
{
    return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("x"), QStringLiteral("10000"));
}

void BM_StockPageBookPushAndRepaint(benchmark::State& state)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(1);
    QVStockFiveLevView book(0, false);
    book.resize(320, 280);
    book.setStockItem(tencent());
    book.setShowLevType(1);
    book.feed().onSnapshot(tenLevels());
    // No throttle between updates: every push reloads its side at once.
    qint64 ms = 0;
    // The book reads the time through this reference to ms, so the loop decides how much time
    // passes between pushes.
    book.setClock([&ms] { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()); });
    QImage image(book.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        // Moves the clock a full second ahead before the push arrives.
        ms += 1000;
        // round is raised first, so the first push is round 1 and already differs from the
        // snapshot: level 1 goes from 100 to 200.
        book.feed().onPush(true, bidPush(++round));
        // render paints into the image within the call, so the repaint is measured without showing
        // the widget or running an event loop.
        book.render(&image);
    }
}
BENCHMARK(BM_StockPageBookPushAndRepaint)->Unit(benchmark::kMicrosecond);

void BM_QuoteModuleBookPushAndRepaint(benchmark::State& state)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(1);
    QVFiveLevelVC book(true, 0);
    book.resize(260, 424);
    book.setStockItem(tencent());
    book.setShowLevType(1);
    qint64 ms = 0;
    // Set before the snapshot, so this book takes even its first data at time 0 of the benchmark's
    // clock.
    book.setClock([&ms] { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()); });
    book.feed().onSnapshot(tenLevels());
    QImage image(book.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        ms += 1000;
        book.feed().onPush(true, bidPush(++round));
        book.render(&image);
    }
}
BENCHMARK(BM_QuoteModuleBookPushAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

// The books are widgets, which need a QApplication; a QCoreApplication would not do.
int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
