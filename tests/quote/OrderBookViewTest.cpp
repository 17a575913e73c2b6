// The order-book widgets offscreen: flashes on an injected clock, hover, the bid/ask bar, the
// Lv1 depth prompt, and pixel probes of both skins (a changed quantity in the rise highlight and
// back, the vertical book's ask 1 right above bid 1, the bar split).
#include "chart/QVTimeChart.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/security/QVStockModel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/FiveLevTableView.h"
#include "quote/QVFiveLevelVC.h"
#include "quote/QVStockFiveLevView.h"
#include "models/quote/BookMomentTick.h"
#include "quote/model/FiveLevServices.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/table/ManualTimers.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/grid/QVNumberFit.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/WidgetProbe.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using controltest::skin;

// Builds a book around a 320.000 previous close, each level 0.2 further out than the last. Level
// 3, for example, has bid 319.400 with 300 shares and 4 orders, and ask 320.600 with 900 shares
// and 3 orders. The tests take their expected texts from these formulas, so changing a step or a
// factor here changes figures throughout the tests.
HqLevelListDataResponse snapshot(int levels, qint64 firstQuantity = 1000)
{
    HqLevelListDataResponse a;
    a.set_precloseprice("320.000");
    for (int i = 1; i <= levels; ++i) {
        HqLevelDataVO* b = a.mutable_data()->add_bidlevellist();
        b->set_pricelevel(std::to_string(i));
        b->set_price(QString::number(320.0 - 0.2 * i, 'f', 3).toStdString());
        // firstQuantity replaces the size of bid 1 alone. With the default the bids run 1000, 200,
        // 300, 400, 500, while the asks run 300 to 1500, which makes ask 5 the largest size of a
        // five-level book.
        b->set_aggregatequantity(std::to_string(i == 1 ? firstQuantity : 100 * i));
        b->set_numberoforders(std::to_string(i + 1));
        HqLevelDataVO* s = a.mutable_data()->add_asklevellist();
        s->set_pricelevel(std::to_string(i));
        s->set_price(QString::number(320.0 + 0.2 * i, 'f', 3).toStdString());
        s->set_aggregatequantity(std::to_string(300 * i));
        s->set_numberoforders(std::to_string(i));
    }
    return a;
}

// Repeats one whole side of a snapshot as a push, with a new size at level 1 and every other
// figure copied. A book that already holds the snapshot therefore sees at most one change. No
// source time is set here; tests that pair the two sides by moment add it themselves.
OrderBookFullNotify sidePush(bool bid, const HqLevelListDataResponse& from, qint64 firstQuantity)
{
    OrderBookFullNotify p;
    p.set_stockcode("00700.HK");
    p.set_side(bid ? "0" : "1");
    const auto& list = bid ? from.data().bidlevellist() : from.data().asklevellist();
    for (const HqLevelDataVO& l : list) {
        OrderBookItemNotify* i = p.add_orderbookitemnotifylist();
        i->set_pricelevel(l.pricelevel());
        i->set_price(l.price());
        // Levels are matched by their text, so it is the level numbered "1" that takes the new
        // size, wherever it stands in the list.
        i->set_quantity(l.pricelevel() == "1" ? std::to_string(firstQuantity) : l.aggregatequantity());
        i->set_numberoforders(l.numberoforders());
    }
    return p;
}

// In these tests the type "10000" goes with Hong Kong codes and "20000" with the US one. Each call
// makes a new item, so a test can't change the stock another one uses.
QVStockItem tencent()
{
    return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("x"), QStringLiteral("10000"));
}

// Puts the cells' flash timers on a manual clock, so a flash ends when a test advances that clock
// and not when real time passes. Skin, timer factories, user rights and services are all
// process-wide, which is why they are set before each test and not just once.
class OrderBookView : public ::testing::Test {
protected:
    uitest::ManualClock clock;

    void SetUp() override
    {
        controltest::useSkin(0);
        // The two cell classes keep separate factories, so both have to be replaced. The lambdas
        // capture this fixture, and TearDown must drop them before it is destroyed.
        FiveLevCellView::setTimerFactory([this] { return clock.makeTimer(); });
        QVFiveLevCell::setTimerFactory([this] { return clock.makeTimer(); });
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        qv::FiveLevServices::resetForTesting();
    }
    void TearDown() override
    {
        FiveLevCellView::setTimerFactory({});
        QVFiveLevCell::setTimerFactory({});
        qv::FiveLevServices::resetForTesting();
        // Some tests lower the right to LV1 or clear it. Putting LV2 back here saves each of them
        // from doing so, even when an assertion ends the test early.
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    }
};

// The tick and both books read one hand-set clock, and both books take one snapshot.
template <typename Page, typename Module>
void loadAtOneClock(QDateTime& now, BookMomentTick* tick, Page* page, Module* module, const HqLevelListDataResponse& snap)
{
    // The three lambdas hold the caller's now by reference, so adding to that one variable moves
    // the tick and both books together. The clocks go in before the snapshots, so nothing is timed
    // by the real clock while loading.
    tick->setClock([&now] { return now; });
    page->setClock([&now] { return now; });
    module->setClock([&now] { return now; });
    page->feed().onSnapshot(snap);
    module->feed().onSnapshot(snap);
}

} // namespace

// A second start restarts the full second instead of letting the first run out. The first start is
// at 0 ms and the second at 600 ms, so the highlight must still stand at 1599 ms and be gone at
// 1600 ms, although the first start alone would have ended it at 1000 ms.
TEST_F(OrderBookView, FlashEndsOneSecondAfterTheLatestStart)
{
    FiveLevCellView cell(FiveLevCellView::kHongKong);
    cell.resize(150, 20);
    cell.countField().text = QStringLiteral("1K");
    cell.setAsBgColor(Qt::red);
    cell.setDesBgColor(Qt::green);
    cell.setDefBgColor(Qt::blue);
    // A mark of -1 selects the colour given to setAsBgColor, here red. Green is set as the other
    // direction's colour, so picking the wrong one would show.
    cell.setQuantityUpDown(-1);
    cell.changeBgLater();
    clock.advance(600);
    cell.changeBgLater();
    clock.advance(999);
    EXPECT_EQ(cell.countField().background, QColor(Qt::red));
    clock.advance(1);
    EXPECT_EQ(cell.countField().background, QColor(Qt::blue));
    // The end of the flash clears the mark as well as the colour.
    EXPECT_EQ(cell.quantityMark(), 0);
}

// Runs one sequence over both cell classes: hover, change the quantity, leave. While the mouse is
// over the cell, the hover colour must win over the flash colour. On leaving, the cell goes back
// to its row background, blue, and not to the red of the change.
TEST_F(OrderBookView, HoverDefersTheFlashPaint)
{
    for (const bool moduleCell : {false, true}) {
        std::unique_ptr<FiveLevCellBase> owner;
        if (moduleCell) {
            auto* c = new QVFiveLevCell;
            owner.reset(c);
            c->priceField().text = QStringLiteral("1.00");
            c->countField().text = QStringLiteral("1K");
            c->setAsBgColor(Qt::red);
            c->setDefBgColor(Qt::blue);
            c->resize(150, 20);
            // The point lies near the right edge of the 150 by 20 cell. The colour read after it
            // is whatever hovering gives there, so the test compares with that and doesn't depend
            // on a particular hover colour.
            c->changeMouseMovedBgColor(QPointF(140, 10));
            const QColor hovered = c->countField().background;
            c->setQuantityUpDown(-1);
            EXPECT_EQ(c->countField().background, hovered);
            c->mouseExited();
            EXPECT_EQ(c->countField().background, QColor(Qt::blue)); // the row background, not clear
        } else {
            auto* c = new FiveLevCellView(FiveLevCellView::kHongKong);
            owner.reset(c);
            c->priceField().text = QStringLiteral("1.00");
            c->countField().text = QStringLiteral("1K");
            c->setAsBgColor(Qt::red);
            c->setDefBgColor(Qt::blue);
            c->resize(150, 20);
            c->changeMouseMovedBgColor(QPointF(140, 10));
            const QColor hovered = c->countField().background;
            c->setQuantityUpDown(-1);
            // The change is recorded at once even though its colour is held back, so the mark and
            // the background disagree for as long as the hover lasts.
            EXPECT_EQ(c->quantityMark(), -1);
            EXPECT_EQ(c->countField().background, hovered);
            c->mouseExited();
            EXPECT_EQ(c->countField().background, QColor(Qt::blue));
        }
    }
}

// The price text "--" marks a row without a level. Such a row must ignore hover and refuse the
// click, and the same cell must accept the click as soon as it carries a real price.
TEST_F(OrderBookView, PlaceholderRowsNeitherHighlightNorClick)
{
    struct Host : BuyOrSellFiveLevDelegate {
        int clicks = 0;
        void fiveLevClick(FiveLevCellView*, bool, bool) override { ++clicks; }
    } host;
    // The parent owns the cell. The host is declared before it and so is destroyed after it, which
    // keeps the delegate pointer valid for the cell's whole life.
    QWidget parent;
    auto* cell = new FiveLevCellView(FiveLevCellView::kHongKong, &parent);
    cell->resize(150, 20);
    cell->priceField().text = QStringLiteral("--");
    cell->setDelegate(&host);
    // The cell is given a valid hover colour for its side. Without one, the price background could
    // stay invalid for lack of a colour and the check below would prove nothing.
    cell->setBuyHoverBgColor(Qt::yellow);
    cell->setIsBuyLev(true);
    cell->changeMouseMovedBgColor(QPointF(cell->priceRect().center()));
    EXPECT_FALSE(cell->priceField().background.isValid());
    EXPECT_FALSE(cell->mouseDownAt(QPointF(cell->priceRect().center())));
    cell->priceField().text = QStringLiteral("1.00");
    EXPECT_TRUE(cell->mouseDownAt(QPointF(cell->priceRect().center())));
    // The count covers both clicks: the refused one must not have reached the delegate, and the
    // accepted one must have reached it once.
    EXPECT_EQ(host.clicks, 1);
}

// A snapshot sets the figures without comparing them, so no cell is marked. A push is compared
// with what the book holds: bid 1 going from 1000 to 1200 gives the mark -1, which paints the rise
// highlight for one second. The sequence runs in both skins because the colours come from the
// skin.
TEST_F(OrderBookView, SnapshotNeverFlashesAPushThatRaisesTheBestBidDoes)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        QVStockFiveLevView book(0, false);
        book.resize(320, 180);
        book.setStockItem(tencent());
        const auto snap = snapshot(5);
        book.feed().onSnapshot(snap);
        FiveLevCellView* best = book.cellAt(true, 0);
        EXPECT_EQ(best->quantityMark(), 0);
        QImage shot = qvtest::saveShot(book, QStringLiteral("stock-book-%1-snapshot.png").arg(skinID));
        // countRect is in the cell's own coordinates while the picture is of the whole book, so
        // the rectangle is shifted by the cell's position in the book.
        const QRect count = best->countRect().translated(best->mapTo(&book, QPoint(0, 0)));
        EXPECT_FALSE(qvtest::hasColor(shot, FiveLevCellBase::fieldBackgroundRect(count), skin("kTheme_rise_highlight"), 2));

        // A push needs a subscription for this security and a snapshot; hand it over as the feed would.
        book.feed().onPush(true, sidePush(true, snap, 1200));
        EXPECT_EQ(best->quantityMark(), -1);
        shot = qvtest::saveShot(book, QStringLiteral("stock-book-%1-flash.png").arg(skinID));
        // One point just inside the field's background is read both during the flash and after it,
        // so the two colour checks are about the same pixel.
        const QPoint probe = FiveLevCellBase::fieldBackgroundRect(count).topLeft() + QPoint(3, 2);
        EXPECT_TRUE(qvtest::colorAt(shot, probe, skin("kTheme_rise_highlight"))) << "skin " << skinID;
        clock.advance(1000);
        shot = qvtest::saveShot(book, QStringLiteral("stock-book-%1-after.png").arg(skinID));
        EXPECT_TRUE(qvtest::colorAt(shot, probe, skin("kTheme_level_buy1_bg"))) << "skin " << skinID;
    }
}

// The bar is split in proportion to the two totals. With 300 against 100 on a width of 300, the
// buy part takes 75 percent, which is 225 points, so x 224 must still be in the buy colour and x
// 226 in the sell colour.
TEST_F(OrderBookView, BarSplitAtTheWidthItsPercentagesGive)
{
    QVStockFiveLevView book(0, false);
    book.resize(300, 160);
    book.updateProgressWithBuyCount(0, 300);
    EXPECT_EQ(book.buyPercentLabel()->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(book.sellPercentLabel()->text(), QStringLiteral("100%"));
    // A side with nothing keeps a sliver of one point instead of a width of zero. Its text has two
    // decimals, while the full side reads "100%" without them.
    EXPECT_EQ(book.buyPercentView()->width(), 1);
    book.updateProgressWithBuyCount(300, 100);
    EXPECT_EQ(book.buyPercentLabel()->text(), QStringLiteral("75.00%"));
    EXPECT_EQ(book.sellPercentLabel()->text(), QStringLiteral("25.00%"));
    const QImage shot = qvtest::saveShot(book, QStringLiteral("stock-book-bar.png"));
    // QRect::bottom is the last row inside the bar, so this is the row just above it.
    const int y = book.buyPercentView()->geometry().bottom() - 1;
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(224, y), skin("kTheme_Deal_buyBg")));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(226, y), skin("kTheme_Deal_sellBg")));
}

// Depth types in these tests are 0 for five levels, 1 for ten and 2 for one. An LV1 user starts at
// 2. Asking for ten levels runs the purchase prompt, and a refusal must leave the type at 2, in
// the stock page's book and in the quote module alike.
TEST_F(OrderBookView, Lv1UserAskingTenLevelsGetsThePromptAndKeepsOneLevel)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV1");
    int prompts = 0;
    // Both books reach the prompt through the shared services, which is why one counter goes from
    // 1 to 2 across them. The lambda refers to a local variable, and the reset in TearDown takes
    // it out again.
    qv::FiveLevServices::current().runPurchasePrompt = [&] {
        ++prompts;
        return false; // "取消"
    };
    QVStockFiveLevView book(0, false);
    book.resize(320, 160);
    const QVStockItem stock = tencent();
    book.resetWithStock(&stock);
    EXPECT_EQ(book.showLevType(), 2);
    book.selectLevels(10);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(book.showLevType(), 2);
    // The button for the refused depth carries the lock picture, so the user can see that it is
    // not open to them.
    EXPECT_EQ(book.levelButton(10)->property("imageName").toString(), QStringLiteral("QVStock_lev10_lock"));

    QVFiveLevelVC module(true, 0);
    module.setStockItem(stock);
    EXPECT_EQ(module.showLevType(), 2);
    module.selectLevels(10);
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(module.showLevType(), 2);
}

// A click hands over different data depending on the field hit. The price field gives the price
// and leaves the number empty. The size field gives the number, turned back from its shortened
// text into plain digits.
TEST_F(OrderBookView, LevelClickHandsFillDataToTheHost)
{
    struct Host : QVLevCommonDelegate {
        QList<qv::FiveLevFillData> fills;
        void fiveLevClickCell(QWidget*, const QVStockItem&, const qv::FiveLevFillData& d) override { fills << d; }
    } host;
    QVFiveLevelVC module(true, 0);
    module.resize(260, 240);
    module.setIsDealPage(true);
    module.setFiveLevDelegate(&host);
    module.setStockItem(tencent());
    HqLevelListDataResponse snap = snapshot(5);
    // The index counts from zero, so this is ask level 2, priced 320 + 2 × 0.2 = 320.400. The unit
    // 万 is ten thousand, so "1.5万" must arrive at the host as 15000.
    snap.mutable_data()->mutable_asklevellist(1)->set_aggregatequantity("1.5万");
    module.feed().onSnapshot(snap);
    // Ask level 2 sits in row 3 of the vertical five-row ask table.
    QVFiveLevCell* cell = module.cellAt(false, 3);
    // The vertical ask table counts down towards the bids, so with five rows a level sits in row 5
    // minus its number, and level 2 is in row 3. A click must be accepted before its fill data can
    // be read, hence the assertions that stop the test.
    ASSERT_TRUE(cell->mouseDownAt(QPointF(cell->priceRect().center())));
    ASSERT_TRUE(cell->mouseDownAt(QPointF(cell->volumeRect().center())));
    ASSERT_EQ(host.fills.size(), 2);
    EXPECT_EQ(host.fills[0].price, QStringLiteral("320.400"));
    EXPECT_TRUE(host.fills[0].number.isEmpty());
    EXPECT_TRUE(host.fills[0].isClickPrice);
    EXPECT_FALSE(host.fills[0].isBuyLev);
    EXPECT_EQ(host.fills[1].number, QStringLiteral("15000"));
}

TEST_F(OrderBookView, QuoteCardBookShowsWholeSizes)
{
    // The quote card of a panel page, its two sides side by side at about 175 points each: sizes
    // of six figures and more with their unit, and ten-odd orders, show whole.
    QVFiveLevelVC module(false, 0);
    module.resize(355, 150);
    module.show();
    module.setStockItem(tencent());
    HqLevelListDataResponse snap = snapshot(5, 187650);
    // The loop variable is a reference into the message. A copy would leave the snapshot's ask
    // sizes as they were.
    for (HqLevelDataVO& l : *snap.mutable_data()->mutable_asklevellist()) {
        l.set_aggregatequantity("436550");
        l.set_numberoforders("12");
    }
    module.feed().onSnapshot(snap);
    // The total runs on through the whole process and other tests may have raised it, so it is
    // compared with its own earlier value and not with zero. The grab paints the widget, which
    // gives each number the chance to be cut.
    const quint64 before = qv::elidedNumberTotal();
    module.grab();
    EXPECT_EQ(qv::elidedNumberTotal(), before) << "a size or an order count was cut";
    // 187650 is shown in thousands with one decimal, rounded up from 187.65 to 187.7.
    EXPECT_EQ(module.cellAt(true, 0)->countField().text, QStringLiteral("187.7K"));
}

// Checks the mirrored ask table twice, by its texts and by its place on the screen. Row 4 holds
// level 1 and row 0 holds level 5, while the bids start with level 1 in row 0, so the two best
// prices meet in the middle.
TEST_F(OrderBookView, VerticalBookPutsAsk1RightAboveBid1)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        QVFiveLevelVC module(true, 0);
        module.resize(260, 224);
        module.setStockItem(tencent());
        module.feed().onSnapshot(snapshot(5));
        EXPECT_EQ(module.cellAt(false, 4)->tagField().text, QStringLiteral("1"));
        EXPECT_EQ(module.cellAt(false, 4)->priceField().text, QStringLiteral("320.200"));
        EXPECT_EQ(module.cellAt(false, 0)->tagField().text, QStringLiteral("5"));
        EXPECT_EQ(module.cellAt(true, 0)->priceField().text, QStringLiteral("319.800"));
        const QImage shot = qvtest::saveShot(module, QStringLiteral("module-book-%1.png").arg(skinID));
        // The ask table's last row ends where the bid table's first row begins.
        const QRect ask1 = module.cellAt(false, 4)->geometry().translated(module.askTable()->viewport()->mapTo(&module, QPoint()));
        const QRect bid1 = module.cellAt(true, 0)->geometry().translated(module.bidTable()->viewport()->mapTo(&module, QPoint()));
        // QRect::bottom is the last row inside the rectangle, so adding 1 gives the first row
        // below it. Equality means there is neither a gap nor an overlap between the tables.
        EXPECT_EQ(ask1.bottom() + 1, bid1.top());
        // The points lie close to the right and top edges of each row, to read its background and
        // not its figures.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(ask1.right() - 2, ask1.top() + 1), skin("kTheme_level_sell1_bg")));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(bid1.right() - 2, bid1.top() + 1), skin("kTheme_level_buy1_bg")));
    }
}

// The push carries just a level number and a size. The book has to merge it into the level it
// already holds, so the price stays at 319.800 while the size goes from 1000 to 1500 and is
// highlighted.
TEST_F(OrderBookView, ModuleBookHighlightsAPushedQuantity)
{
    QVFiveLevelVC module(true, 0);
    module.resize(260, 224);
    // Two clocks are at work here. This one feeds the book's own timing and stands still, while
    // the fixture's clock drives the cells' flash timers. Advancing the latter by 1000 ms is
    // enough to end the highlight.
    QDateTime now = QDateTime::currentDateTimeUtc();
    module.setClock([&now] { return now; });
    module.setStockItem(tencent());
    const auto snap = snapshot(5);
    module.feed().onSnapshot(snap);
    OrderBookFullNotify p;
    p.set_stockcode("00700.HK");
    p.set_side("0");
    auto* item = p.add_orderbookitemnotifylist();
    item->set_pricelevel("1");
    item->set_quantity("1500");
    module.feed().onPush(true, p);
    QVFiveLevCell* best = module.cellAt(true, 0);
    EXPECT_EQ(best->countField().background, skin("kTheme_rise_highlight"));
    EXPECT_EQ(best->priceField().text, QStringLiteral("319.800"));
    clock.advance(1000);
    EXPECT_EQ(best->countField().background, skin("kTheme_level_buy1_bg"));
}

// The data and the drawing are kept apart. Each push goes into the arrays at once, but a redraw
// less than 0.35 s after the last one is put off to the end of that interval. Of the sizes 1100,
// 1300 and 1400, pushed 100 ms apart, 1100 is drawn directly and 1400 by the late redraw.
TEST_F(OrderBookView, PushesWithinTheIntervalFoldIntoOneTrailingReload)
{
    QVStockFiveLevView book(0, false);
    book.resize(320, 180);
    QDateTime now = QDateTime::currentDateTimeUtc();
    book.setClock([&now] { return now; });
    book.setStockItem(tencent());
    const auto snap = snapshot(5);
    book.feed().onSnapshot(snap);
    FiveLevCellView* best = book.cellAt(true, 0);
    book.feed().onPush(true, sidePush(true, snap, 1100)); // after a quiet spell: drawn at once
    EXPECT_EQ(best->countField().text, QStringLiteral("1.1K"));
    now = now.addMSecs(100);
    book.feed().onPush(true, sidePush(true, snap, 1300)); // within 0.35 s: data now, drawing later
    // The array must already hold the new size while the cell still shows the old one. Code that
    // reads the book between redraws gets the latest figures.
    EXPECT_EQ(book.buyArray().first().aggregateQuantity, QStringLiteral("1300"));
    EXPECT_EQ(best->countField().text, QStringLiteral("1.1K"));
    now = now.addMSecs(100);
    book.feed().onPush(true, sidePush(true, snap, 1400));
    // The trailing reload draws the last push of the burst.
    QTRY_COMPARE_WITH_TIMEOUT(best->countField().text, QStringLiteral("1.4K"), 5000);
}

// The server sends a book's two sides one push after the other; the side that follows is of the
// same moment and is drawn with the first, whatever either side's own redraws were before.
TEST_F(OrderBookView, BothSidesOfOneMomentAreDrawnTogether)
{
    // The book is used without being shown, so the timing tested here is its own. The sharing of
    // redraws between books on screen is left to the tests with a host window.
    QVStockFiveLevView book(0, false);
    book.resize(320, 180);
    QDateTime now = QDateTime::currentDateTimeUtc();
    book.setClock([&now] { return now; });
    book.setStockItem(tencent());
    const auto snap = snapshot(5);
    book.feed().onSnapshot(snap);
    // Reads the texts of bid 1 and ask 1 as one pair, so each check covers both sides and would
    // show one side running ahead of the other.
    const auto shown = [&book] {
        return std::pair{book.cellAt(true, 0)->countField().text, book.cellAt(false, 0)->countField().text};
    };
    const auto push = [&](bool bid, qint64 quantity) { book.feed().onPush(bid, sidePush(bid, snap, quantity)); };
    using Shown = std::pair<QString, QString>;

    push(true, 1100); // the bids of a moment whose asks did not change
    EXPECT_EQ(shown(), (Shown{QStringLiteral("1.1K"), QStringLiteral("300")}));
    // 300 ms is still inside the interval of 350 ms, counted from the redraw of the bids. The asks
    // must be drawn at once all the same, because they follow the bids as the other side.
    now = now.addMSecs(300);
    push(false, 1200); // the asks of the next moment, drawn with its bids
    EXPECT_EQ(shown(), (Shown{QStringLiteral("1.1K"), QStringLiteral("1.2K")}));
    // The asks were last drawn just 100 ms ago, so on their own they would have to wait. They are
    // drawn because the bids pushed right before them are.
    now = now.addMSecs(100);
    push(true, 1300);
    push(false, 1400);
    EXPECT_EQ(shown(), (Shown{QStringLiteral("1.3K"), QStringLiteral("1.4K")}));

    // Within the interval both wait, and one redraw draws them.
    now = now.addMSecs(100);
    push(true, 1500);
    push(false, 1600);
    EXPECT_EQ(shown(), (Shown{QStringLiteral("1.3K"), QStringLiteral("1.4K")}));
    // This waits on a real timer, with the macro running the event loop. The next line then checks
    // the asks without waiting, so it passes when the same redraw has drawn both sides.
    QTRY_VERIFY_WITH_TIMEOUT(shown().first == QStringLiteral("1.5K"), 5000);
    EXPECT_EQ(shown().second, QStringLiteral("1.6K"));

    // A moment's bids drawn by the trailing redraw before its asks came: the asks come at once.
    now = now.addMSecs(400);
    push(true, 1700);
    push(false, 1800);
    // The bids come 100 ms after the last redraw and have to wait for the late one, which shows
    // 1.9K beside the old asks of 1.8K. The hand-set time doesn't move during that wait, so to the
    // book the asks of 2100 arrive at the very moment of the redraw.
    now = now.addMSecs(100);
    push(true, 1900);
    QTRY_VERIFY_WITH_TIMEOUT(shown().first == QStringLiteral("1.9K"), 5000);
    EXPECT_EQ(shown().second, QStringLiteral("1.8K"));
    push(false, 2100);
    EXPECT_EQ(shown(), (Shown{QStringLiteral("1.9K"), QStringLiteral("2.1K")}));
}

// A stock page's book and a quote module's book of the same security, shown side by side with no
// host joining them, draw at one tick: a moment's bids read alone wait in both for its asks, and
// both books draw the whole moment together; a book of another security keeps a tick of its own.
TEST_F(OrderBookView, BooksOfOneSecurityOnScreenDrawOneMoment)
{
    // The host owns the three books, which is why they are plain pointers. It also puts them on
    // screen together, and being on screen is what makes a book a member of a tick.
    QWidget host;
    host.resize(700, 400);
    auto* page = new QVStockFiveLevView(0, false, &host);
    page->setGeometry(0, 0, 320, 180);
    auto* module = new QVFiveLevelVC(false, 0, &host);
    module->setGeometry(330, 0, 355, 150);
    auto* other = new QVStockFiveLevView(0, false, &host);
    other->setGeometry(0, 200, 320, 180);
    page->setStockItem(tencent());
    module->setStockItem(tencent());
    other->setStockItem(QVStockItem::itemWithCode(QStringLiteral("09988.HK"), QStringLiteral("y"), QStringLiteral("10000")));
    host.show();
    ASSERT_NE(page->bookMoment(), nullptr);
    // The tick is found by security: the two books of 00700.HK get the same object, and the one of
    // 09988.HK gets another. A member count of 2 confirms that the third book has not joined.
    EXPECT_EQ(page->bookMoment(), module->bookMoment());
    ASSERT_NE(other->bookMoment(), nullptr);
    EXPECT_NE(other->bookMoment(), page->bookMoment());
    BookMomentTick* tick = page->bookMoment();
    EXPECT_EQ(tick->memberCount(), 2);
    QDateTime now = QDateTime::currentDateTimeUtc();
    const auto snap = snapshot(5);
    loadAtOneClock(now, tick, page, module, snap);
    const auto shown = [&] {
        return QStringList{page->cellAt(true, 0)->countField().text, page->cellAt(false, 0)->countField().text,
                           module->cellAt(true, 0)->countField().text, module->cellAt(false, 0)->countField().text};
    };
    // Gives the same message to both feeds, as each book has its own. The source time is what
    // tells the tick that bids and asks belong to one moment; two sides with different times are
    // not a pair.
    const auto push = [&](bool bid, qint64 quantity, const char* moment) {
        OrderBookFullNotify p = sidePush(bid, snap, quantity);
        p.set_sourcetime(moment);
        page->feed().onPush(bid, p);
        module->feed().onPush(bid, p);
    };
    ASSERT_EQ(shown(), (QStringList{"1K", "300", "1K", "300"}));
    // A whole moment, read at once: drawn at the end of the turn.
    push(true, 1000, "0");
    push(false, 300, "0");
    // Calls the delayed action directly instead of waiting for its timer. The figures equal those
    // of the snapshot, so the texts don't change, but this redraw is the one from which the next
    // interval counts.
    tick->delayModel().delaySelector();
    EXPECT_EQ(shown(), (QStringList{"1K", "300", "1K", "300"}));

    // The bids of a moment, read alone: the tick comes due and waits for the asks.
    now = now.addMSecs(1000);
    push(true, 1100, "1");
    ASSERT_TRUE(tick->delayModel().isDelaying());
    tick->delayModel().delaySelector();
    EXPECT_TRUE(tick->isHoldingForPartner());
    EXPECT_EQ(shown(), (QStringList{"1K", "300", "1K", "300"})) << "new bids beside the asks of the moment before";
    // Its asks, read next: both books draw the whole moment in that turn.
    now = now.addMSecs(20);
    push(false, 1200, "1");
    // The arrival of the second side moves the due time to the present, so the pair doesn't wait
    // out whatever was left of the hold.
    EXPECT_EQ(tick->delayModel().fireDate(), now);
    tick->delayModel().delaySelector();
    EXPECT_EQ(shown(), (QStringList{"1.1K", "1.2K", "1.1K", "1.2K"}));

    // Within the interval the next moment waits for the tick, both sides together.
    now = now.addMSecs(100);
    push(true, 1300, "2");
    push(false, 1400, "2");
    EXPECT_EQ(shown(), (QStringList{"1.1K", "1.2K", "1.1K", "1.2K"}));
    // The last redraw was 100 ms ago and the interval is 350 ms, so 250 ms are left. A complete
    // moment still has to respect the interval.
    EXPECT_EQ(tick->delayModel().fireDate(), now.addMSecs(250));
    now = now.addMSecs(250);
    tick->delayModel().delaySelector();
    EXPECT_EQ(shown(), (QStringList{"1.3K", "1.4K", "1.3K", "1.4K"}));

    // A book that goes off screen leaves the tick; shown again it joins it again.
    module->hide();
    EXPECT_EQ(module->bookMoment(), nullptr);
    EXPECT_EQ(tick->memberCount(), 1);
    module->show();
    EXPECT_EQ(module->bookMoment(), tick);
}

// The level 1 and the list of the stock page's book, the quote module's list and the depth map of
// the time-sharing chart, one security side by side: they all draw at its shared tick, so a
// moment's bids read without its asks show nowhere until the asks have come, and then everywhere.
TEST_F(OrderBookView, LevelOneListsAndTheDepthMapShowOneMoment)
{
    QWidget host;
    host.resize(1200, 500);
    auto* page = new QVStockFiveLevView(0, false, &host);
    page->setGeometry(0, 0, 320, 180);
    auto* module = new QVFiveLevelVC(false, 0, &host);
    module->setGeometry(330, 0, 355, 150);
    auto* chart = new QVTimeChart(&host);
    chart->setGeometry(0, 200, 800, 300);
    chart->setTimeChartType(1);
    chart->setShowDepth(true);
    page->setStockItem(tencent());
    module->setStockItem(tencent());
    host.show();
    // A morning of 00700 up to 10:29.
    auto entity = std::make_shared<KLineChartEntity>();
    auto stock = std::make_shared<QVStockModel>();
    stock->setSecurityCode(QStringLiteral("00700.HK"));
    stock->setDataType(QStringLiteral("10000"));
    stock->setMarketType(0);
    stock->setPreClosePrice(QStringLiteral("320"));
    entity->stockModel = stock;
    // Sixty records, one a minute, with prices from 318.000 to 322.720. All ten prices of the
    // book, 319.000 to 321.000, lie inside that span.
    for (int i = 0; i < 60; ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        // The time zone is fixed at eight hours ahead of UTC, so the timestamps are the same on a
        // machine set to any other zone.
        const QDateTime at(QDate(2026, 12, 16), QTime(9, 30).addSecs(60 * i), QTimeZone(8 * 3600));
        r->timestamp = QString::number(at.toMSecsSinceEpoch());
        r->date = at.toString(QStringLiteral("HH:mm"));
        r->price = QString::number(318.0 + 0.08 * i, 'f', 3);
        r->avgPrice = r->price;
        r->volume = QStringLiteral("1000");
        entity->records << r;
    }
    chart->drawTimeChart(entity, true, false);
    // The chart has to accept this stock and these records for a depth map. Otherwise the checks
    // of its arrays below would have nothing to look at.
    ASSERT_TRUE(chart->_supportFSDepthMap());
    BookMomentTick* tick = page->bookMoment();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(chart->bookMoment(), tick);
    EXPECT_EQ(module->bookMoment(), tick);
    QDateTime now = QDateTime::currentDateTimeUtc();
    const auto snap = snapshot(5);
    loadAtOneClock(now, tick, page, module, snap);
    // Level 1 and the first rows of both lists (bid, ask), then the map's first bars' sizes.
    const auto shown = [&] {
        QStringList out{page->cellAt(true, 0)->countField().text, page->cellAt(false, 0)->countField().text,
                        module->cellAt(true, 0)->countField().text, module->cellAt(false, 0)->countField().text};
        // The cells give shortened texts and the map gives raw sizes, which is why one moment
        // reads "1K" in four places and "1000" in the last two. An empty side yields "-", as
        // calling first on an empty list is not allowed.
        for (const QList<FiveLevModel>* side : {&chart->buyLvlArray(), &chart->sellLvlArray()})
            out << (side->isEmpty() ? QStringLiteral("-") : side->first().aggregateQuantity);
        return out;
    };
    const auto push = [&](bool bid, qint64 quantity, const char* moment) {
        OrderBookFullNotify p = sidePush(bid, snap, quantity);
        p.set_sourcetime(moment);
        page->feed().onPush(bid, p);
        module->feed().onPush(bid, p);
        // The books are handed the push through their feeds, but the chart listens to the socket
        // notifications. So the same message is also packed and posted under type 9, the type the
        // books' feeds name for exchange pushes of Hong Kong stocks.
        auto any = std::make_shared<google::protobuf::Any>();
        any->PackFrom(p);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 9), QVariant::fromValue(QVPBAnyPtr(any)));
    };
    // A whole moment: 1,000 / 300 at the best levels, everywhere.
    push(true, 1000, "0");
    push(false, 300, "0");
    tick->delayModel().delaySelector();
    ASSERT_EQ(shown(), (QStringList{"1K", "300", "1K", "300", "1000", "300"}));
    EXPECT_EQ(chart->buyLvlPoints().size(), 5u);
    EXPECT_EQ(chart->sellLvlPoints().size(), 5u) << "both sides of the moment on the map";

    // The bids of the next moment (1,100 at 319.800), read alone: nobody draws them yet.
    now = now.addMSecs(1000);
    push(true, 1100, "1");
    // The map keeps the old size in its array until the tick fires, unlike the stock page's book,
    // whose array takes a push at once.
    EXPECT_EQ(chart->buyLvlArray().first().aggregateQuantity, u"1000") << "the map waits for the tick";
    ASSERT_TRUE(tick->delayModel().isDelaying());
    tick->delayModel().delaySelector();
    EXPECT_TRUE(tick->isHoldingForPartner());
    EXPECT_EQ(shown(), (QStringList{"1K", "300", "1K", "300", "1000", "300"}));
    // Its asks (1,200 at 320.200): the whole moment everywhere in one turn.
    now = now.addMSecs(20);
    push(false, 1200, "1");
    tick->delayModel().delaySelector();
    EXPECT_EQ(shown(), (QStringList{"1.1K", "1.2K", "1.1K", "1.2K", "1100", "1200"}));
    EXPECT_EQ(chart->buyLvlArray().first().price, u"319.800");
    EXPECT_EQ(chart->sellLvlArray().first().price, u"320.200");
    // The map's bars are as long as their share of the largest size of both sides (1,500 at
    // 321.000, ask 5): 1,100 of 1,500 for bid 1, 1,200 for ask 1.
    const auto length = [](const qv::DepthBar& b) { return b.start.x() - b.end.x(); };
    ASSERT_EQ(chart->buyLvlPoints().size(), 5u);
    ASSERT_EQ(chart->sellLvlPoints().size(), 5u);
    // Ask 5 is the longest bar. Dividing by it makes the check independent of the chart's width,
    // and the assertion after it rules out a division by zero. The expected shares are about 0.733
    // for bid 1 and 0.8 for ask 1.
    const double full = length(chart->sellLvlPoints()[4]);
    ASSERT_GT(full, 0);
    EXPECT_NEAR(length(chart->buyLvlPoints()[0]) / full, 1100.0 / 1500.0, 1e-6);
    EXPECT_NEAR(length(chart->sellLvlPoints()[0]) / full, 1200.0 / 1500.0, 1e-6);

    // Without its depth feed the map leaves the tick.
    chart->setShowDepth(false);
    // Turning the depth off is followed by a run of the push logic, after which the map no longer
    // holds the tick. The two books stay as its members.
    chart->handlePushLogic(true);
    EXPECT_EQ(chart->bookMoment(), nullptr);
    EXPECT_EQ(tick->memberCount(), 2);
}

// Follows a change of depth through to row counts, heights and titles. A row is 20 points high, so
// five levels make an ask table of 100 and ten make 200. With ten rows the mirrored table starts
// at level 10 and ends at level 1.
TEST_F(OrderBookView, DepthAndSessionTitles)
{
    QVFiveLevelVC module(true, 0);
    module.resize(260, 424);
    module.setStockItem(tencent());
    EXPECT_EQ(module.askTable()->height(), 100);
    module.selectLevels(10);
    EXPECT_EQ(module.showLevType(), 1);
    EXPECT_EQ(module.askTable()->height(), 200);
    EXPECT_EQ(module.askTable()->shownRows(), 10);
    EXPECT_EQ(module.cellAt(false, 0)->tagField().text, QStringLiteral("10"));
    EXPECT_EQ(module.cellAt(false, 9)->tagField().text, QStringLiteral("1"));
    // The type was 1 before this call. A value of 3 ends up as 0, five levels, and doesn't leave
    // the earlier choice in place.
    module.setShowLevType(3);
    EXPECT_EQ(module.showLevType(), 0);

    QVStockFiveLevView book(0, false);
    book.resize(320, 300);
    const QVStockItem stock = tencent();
    book.resetWithStock(&stock);
    EXPECT_EQ(book.leftTitle()->text(), QString::fromUtf8("买盘五档"));
    book.selectLevels(10);
    EXPECT_EQ(book.rowsPerSide(), 10);
    EXPECT_EQ(book.leftTitle()->text(), QString::fromUtf8("买盘十档"));
    EXPECT_EQ(book.rightTitle()->text(), QString::fromUtf8("卖盘十档"));

    // A US stock in the pre-market asks the pre-market book and says so.
    QVClientConfig::shareClientConfig().setBefAfterMarketType(-1);
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    QVStockFiveLevView us(2, false);
    us.resize(320, 120);
    const QVStockItem apple = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"));
    us.resetWithStock(&apple);
    EXPECT_EQ(us.showLevType(), 2);
    EXPECT_EQ(us.feed().currentBfAftType(), -1);
    EXPECT_EQ(us.feed().currentPushKind().topicId, QStringLiteral("24"));
    EXPECT_EQ(us.leftTitle()->text(), QString::fromUtf8("盘前买盘"));
    EXPECT_EQ(us.rightTitle()->text(), QString::fromUtf8("盘前卖盘"));
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
}

TEST_F(OrderBookView, SimpleStyleShowsTheBestPricesAndAUsBookOneRow)
{
    QVStockFiveLevView simple(0, true);
    simple.resize(320, 200);
    simple.setStockItem(tencent());
    simple.feed().onSnapshot(snapshot(5));
    EXPECT_EQ(simple.buyPriceText(), QStringLiteral("319.800"));
    EXPECT_EQ(simple.sellPriceText(), QStringLiteral("320.200"));
    EXPECT_EQ(simple.leftTitle()->text(), QString::fromUtf8("买入"));
    qvtest::saveShot(simple, QStringLiteral("stock-book-simple.png"));
    // A response without levels must replace the prices shown. Keeping the last ones would present
    // an old price as a current one.
    simple.feed().onSnapshot(HqLevelListDataResponse());
    EXPECT_EQ(simple.buyPriceText(), QStringLiteral("0.00"));
    EXPECT_EQ(simple.sellPriceText(), QStringLiteral("0.000"));

    QVStockFiveLevView us(2, false);
    us.resize(320, 80);
    us.setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
    HqLevelListDataResponse one = snapshot(1);
    // The bid is given a count of 9, so the empty brackets below come from the market's rule and
    // not from a lack of data.
    one.mutable_data()->mutable_bidlevellist(0)->set_numberoforders("9");
    us.feed().onSnapshot(one);
    EXPECT_EQ(us.rowsPerSide(), 1);
    // In this cell the order count is in volumeField and the size is in countField, which is easy
    // to mix up from the names.
    EXPECT_EQ(us.cellAt(true, 0)->volumeField().text, QStringLiteral("()")); // no order counts outside Hong Kong
    EXPECT_TRUE(us.cellAt(true, 0)->volumeField().hidden) << "an empty \"()\" is not drawn";
    qvtest::saveShot(us, QStringLiteral("stock-book-us.png"));
}

// Checks legibility by contrast on the painted picture, for sizes and for the two best prices,
// with at least 3.0 as the limit in each skin. A colour that suits one skin may vanish in the
// other.
TEST_F(OrderBookView, SimpleStyleFiguresReadInBothSkins)
{
    // The loop variable hides the helper of the same name, so inside this test skin is an ID and
    // not a colour lookup.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVStockFiveLevView simple(0, true);
        simple.resize(320, 200);
        simple.show();
        simple.setStockItem(tencent());
        simple.feed().onSnapshot(snapshot(5));
        // Lets pending events such as layout run before the picture is taken, so the rectangles
        // asked for afterwards match what was painted.
        QCoreApplication::processEvents();
        const QImage shot = simple.grab().toImage();
        // The sizes and order counts of the levels.
        for (bool buy : {true, false}) {
            FiveLevCellView* cell = simple.cellAt(buy, 0);
            ASSERT_TRUE(cell);
            ASSERT_FALSE(cell->countField().text.isEmpty());
            const QRect count(cell->mapTo(&simple, cell->countRect().topLeft()), cell->countRect().size());
            EXPECT_GE(qvtest::inkContrast(shot, count), 3.0) << "size " << buy;
        }
        // The two best prices over their boxes.
        for (const QString& best : {simple.buyPriceText(), simple.sellPriceText()}) {
            QVLabel* label = nullptr;
            // The labels are found by the text they show. Bid 319.800 and ask 320.200 differ, so
            // one can't be taken for the other, and hidden labels with the same text are passed
            // over.
            for (QVLabel* l : simple.findChildren<QVLabel*>())
                if (l->stringValue() == best && l->isVisible())
                    label = l;
            ASSERT_TRUE(label) << best.toStdString();
            const QRect area(label->mapTo(&simple, QPoint(0, 0)), label->size());
            EXPECT_GE(qvtest::inkContrast(shot, area), 3.0) << best.toStdString();
        }
    }
    // The skin is shared by the whole process, so the light one is put back for the tests that
    // follow.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// In a book as narrow as the multi-stock page's second quote layout gives it (about 100 points a
// side), a level's price and size stand whole: the order count gives its column up; a wide book
// keeps all three.
TEST_F(OrderBookView, ANarrowSimpleBookKeepsPricesAndSizesWholeAndLeavesTheCountOut)
{
    // Two narrow widths and one wide one. The first two must drop the order count and the last
    // must keep it, which is what the comparison with 320 below expresses.
    for (int width : {202, 180, 320}) {
        SCOPED_TRACE(width);
        QVStockFiveLevView simple(0, true);
        simple.resize(width, 200);
        simple.show();
        simple.setStockItem(tencent());
        simple.feed().onSnapshot(snapshot(5));
        QCoreApplication::processEvents();
        (void)simple.grab();
        for (bool buy : {true, false}) {
            FiveLevCellView* cell = simple.cellAt(buy, 0);
            ASSERT_TRUE(cell);
            ASSERT_FALSE(cell->priceField().text.isEmpty());
            // The cell records how many of its numbers were cut, and it does so when painted, so
            // the grab above has to come first. Zero is demanded at every width, the narrow ones
            // included.
            EXPECT_EQ(cell->property(qv::kElidedNumbersProperty).toInt(), 0)
                << cell->priceField().text.toStdString() << " " << cell->volumeField().text.toStdString() << " "
                << cell->countField().text.toStdString() << " in " << cell->width();
            EXPECT_EQ(cell->countDropped(), width < 320) << cell->width();
            // The column after the price must begin to the right of it at each width, so giving up
            // a column never makes the others overlap.
            EXPECT_GT(cell->volumeRect().left(), cell->priceRect().right());
        }
    }
}

// In a width of 400 the bids take x 0 to 199, the dividing line x 200, and the asks begin at 201.
// The tables start 44 points down, which leaves 100 of the 144 points for five rows of 20. Hiding
// the title moves them to the top.
TEST_F(OrderBookView, HorizontalBookPutsBidsLeftAndAsksRight)
{
    QVFiveLevelVC ticket(false, 0);
    ticket.resize(400, 144);
    ticket.setStockItem(tencent());
    ticket.feed().onSnapshot(snapshot(5));
    EXPECT_EQ(ticket.bidTable()->geometry(), QRect(0, 44, 200, 100));
    EXPECT_EQ(ticket.askTable()->geometry().left(), 201);
    // Asks are not mirrored here: row 0 is ask level 1.
    EXPECT_EQ(ticket.cellAt(false, 0)->tagField().text, QStringLiteral("1"));
    EXPECT_EQ(ticket.cellAt(false, 0)->priceField().text, QStringLiteral("320.200"));
    ticket.setHiddenTitChart(true);
    EXPECT_EQ(ticket.bidTable()->geometry().top(), 0);
    const QImage shot = qvtest::saveShot(ticket, QStringLiteral("module-book-horizontal.png"));
    // The 1-point cut line between the halves.
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 50), skin("kTheme_l_main")));
}

TEST_F(OrderBookView, TheHongKongOpeningTakesAListedCodeOffTheGreyMarket)
{
    // A grey-market code starts trading at the Hong Kong opening: for a LV1 user the stock-page
    // book then shows one level, and both books take the exchange's pushes, not the grey market's.
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The list belongs to the shared configuration, so the earlier value is kept here and put back
    // at the end of the test.
    const QStringList listBefore = config.preIpoList();
    config.setPreIpoList({QStringLiteral("02590.HK")});
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV1");
    const QVStockItem grey =
        QVStockItem::itemWithCode(QStringLiteral("02590.HK"), QStringLiteral("x"), QStringLiteral("10000"));
    QVStockFiveLevView book(0, false);
    book.resize(320, 180);
    book.show();
    book.resetWithStock(&grey);
    book.setShowLevType(0); // a grey-market code keeps the depth asked
    QVFiveLevelVC module(true, 0);
    module.resize(260, 224);
    module.show();
    module.setStockItem(grey);
    // Establishes the state before the opening: five levels in spite of LV1, and grey-market
    // pushes of type 22. Without it, the later change to type 2 and pushes of type 9 would prove
    // nothing.
    ASSERT_EQ(book.showLevType(), 0);
    ASSERT_EQ(module.feed().currentPushKind().notifyType, 22);

    // The list is emptied first and the opening is announced after it, so when the books react
    // they find that the code is no longer on it.
    config.setPreIpoList({});
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), 1);
    EXPECT_FALSE(book.stockItem().isPreIpo());
    EXPECT_EQ(book.showLevType(), 2);
    EXPECT_EQ(book.leftTitle()->text(), QString::fromUtf8("买盘一档"));
    EXPECT_EQ(book.feed().currentPushKind().notifyType, 9);
    EXPECT_FALSE(module.stockItem().isPreIpo());
    EXPECT_EQ(module.feed().currentPushKind().notifyType, 9);
    config.setPreIpoList(listBefore);
}

TEST_F(OrderBookView, ModuleBookHoversInTheSkinShown)
{
    QVFiveLevelVC module(true, 0);
    module.resize(260, 224);
    module.setStockItem(tencent());
    module.feed().onSnapshot(snapshot(5));
    // The skin changes after the module has been built and filled. A hover colour stored at
    // construction would still be that of skin 0, so the cell has to look it up in the current
    // skin.
    controltest::useSkin(1);
    for (const bool isBuy : {true, false}) {
        // Level 1 of each side: row 0 for the bids, and row 4 for the asks because their table is
        // mirrored.
        QVFiveLevCell* cell = module.cellAt(isBuy, isBuy ? 0 : 4);
        cell->changeMouseMovedBgColor(QPointF(cell->priceRect().center()));
        EXPECT_EQ(cell->priceField().background, skin(isBuy ? "kTheme_levelHoverBg_buy" : "kTheme_levelHoverBg_sell"));
        cell->mouseExited();
    }
    controltest::useSkin(0);
}

TEST_F(OrderBookView, OneLevelFormsOfTheVerticalModuleBook)
{
    // A Hong Kong book at one level shows ask 1 in the bottom ask row right above bid 1, and "--"
    // in the eight other rows; a US book shows ask 1 alone even at five levels, and every bid it has.
    struct Case {
        const char* name;
        QVStockItem stock;
        int depth;
        int bidRowsShown;
    };
    const Case cases[] = {
        {"hong kong at one level", tencent(), 2, 1},
        {"us at five levels", QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")), 0, 3},
    };
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVFiveLevelVC module(true, c.stock.marketType());
        module.resize(260, 224);
        module.setStockItem(c.stock);
        module.setShowLevType(c.depth);
        // Three levels are supplied to both cases. Hong Kong at depth 2 shows one bid, while the
        // US book at depth 0 shows all three and leaves bid rows 3 and 4 as placeholders. In
        // either case the one ask shown is in row 4.
        module.feed().onSnapshot(snapshot(3));
        for (int row = 0; row < 5; ++row) {
            const bool askShown = row == 4;
            EXPECT_EQ(module.cellAt(false, row)->priceField().text != QStringLiteral("--"), askShown) << "ask row " << row;
            EXPECT_EQ(module.cellAt(true, row)->priceField().text != QStringLiteral("--"), row < c.bidRowsShown)
                << "bid row " << row;
        }
        EXPECT_EQ(module.cellAt(false, 4)->tagField().text, QStringLiteral("1"));
        // The price is compared as a number, since the number of decimals is not what this test is
        // about.
        EXPECT_EQ(module.cellAt(false, 4)->priceField().text.toDouble(), 320.2);
        EXPECT_EQ(module.cellAt(true, 0)->priceField().text.toDouble(), 319.8);
    }
}

TEST_F(OrderBookView, ModuleBookEmptiesWhenItsQuoteRightsGo)
{
    // Rights withdrawn while the book is on screen: the Hong Kong quote level (bit 1) or the US
    // display right (bit 2) leave only placeholders; a bit of another market changes nothing.
    QVMarketPermission& rights = UserModel::currentUser().marketPermission();
    const bool usBefore = rights.displayUSMarket;
    struct Case {
        const char* name;
        QVStockItem stock;
        qint64 otherMask, mask;
    };
    const Case cases[] = {
        {"hong kong level", tencent(), 2, 1},
        {"us display", QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass clears both rights further down, so both have to be granted again before the
        // next book is built.
        rights.hkPermission = QStringLiteral("LV2");
        rights.displayUSMarket = true;
        QVFiveLevelVC module(true, c.stock.marketType());
        module.resize(260, 224);
        module.show();
        module.setStockItem(c.stock);
        module.feed().onSnapshot(snapshot(3));
        ASSERT_NE(module.cellAt(true, 0)->priceField().text, QStringLiteral("--"));
        // Both rights are gone before any notification is posted, yet the book must stay as it is
        // until one with its own market's bit arrives. For Hong Kong, mask 2 leaves the prices and
        // mask 1 removes them; for the US it is the other way round.
        rights.hkPermission.clear();
        rights.displayUSMarket = false;
        const auto post = [](qint64 mask) {
            QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                                   nullptr, {{QVMarketPermission::kObjectKey, mask}});
        };
        post(c.otherMask);
        EXPECT_NE(module.cellAt(true, 0)->priceField().text, QStringLiteral("--"));
        post(c.mask);
        // The stored levels must be emptied as well as the cells. Otherwise a later redraw could
        // bring the prices back.
        EXPECT_TRUE(module.book().side(true).levels.isEmpty());
        EXPECT_EQ(module.cellAt(true, 0)->priceField().text, QStringLiteral("--"));
        EXPECT_EQ(module.cellAt(false, 4)->priceField().text, QStringLiteral("--"));
    }
    rights.displayUSMarket = usBefore;
}

// Titles are drawn without any snapshot, so this covers a book that is still waiting for data.
// Both layouts are tried in both skins, with a contrast limit of 4.5, stricter than the 3.0 used
// for the figures of the simple style.
TEST_F(OrderBookView, ModuleBookTitlesReadOnTheirStripInBothSkins)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        for (const bool vertical : {true, false}) {
            SCOPED_TRACE(vertical ? "vertical" : "horizontal");
            QVFiveLevelVC module(vertical, 0);
            module.resize(vertical ? 260 : 400, vertical ? 224 : 144);
            module.setStockItem(tencent());
            const QImage shot = qvtest::saveShot(
                module, QStringLiteral("module-book-title-%1-%2.png").arg(skinID).arg(vertical ? "v" : "h"));
            // "买卖盘报价", or "买盘五档" over the bids.
            EXPECT_GE(qvtest::inkContrast(shot, QRect(8, 2, 70, 20)), 4.5) << "skin " << skinID;
        }
    }
    controltest::useSkin(0);
}

TEST_F(OrderBookView, StockPageBookRetitlesWhenTheUsSessionChanges)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    // Sets the session explicitly, so the book starts with the plain title whatever an earlier
    // test left behind.
    config.setBefAfterMarketType(1);
    QVStockFiveLevView us(2, false);
    us.resize(320, 120);
    us.show();
    const QVStockItem apple = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"));
    us.resetWithStock(&apple);
    EXPECT_EQ(us.leftTitle()->text(), QString::fromUtf8("买盘"));
    // The new session is stored first and then announced. The notification carries no value, so
    // the book has to read the configuration again, and both its titles and its feed's session
    // must follow without the stock being set anew.
    config.setBefAfterMarketType(-1);
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
    EXPECT_EQ(us.leftTitle()->text(), QString::fromUtf8("盘前买盘"));
    EXPECT_EQ(us.rightTitle()->text(), QString::fromUtf8("盘前卖盘"));
    EXPECT_EQ(us.feed().currentBfAftType(), -1);
    config.setBefAfterMarketType(1);
}
