// The full tick page fed pages and pushes by hand (no back end): the newspaper grid and its
// automatic scroll, older pages when scrolled back (one at a time, 2 s at most), the redraw
// throttle on a manual grid clock, periods and the statistics panel by market and quote level,
// closing on a lost push right, the tick cells' colours, icons and highlight, the deal statistics
// page, and a picture of each skin.
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"
#include "quote/ticks/QVDealsStatisticsTableVC.h"
#include "quote/ticks/QVDealsStatisticsVC.h"
#include "quote/ticks/QVPreDealDetailCell.h"
#include "quote/ticks/QVPreDealDetailPageVC.h"
#include "tests/support/ManualGridRedrawTimer.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVPieChartView.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QLabel>

#include <QApplication>
#include <QScreen>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The market and type arguments are expectations, not inputs: itemWithCode derives both from the
// data type. A wrong pair records a failure naming the code, yet the test goes on with the derived
// values. The checks are EXPECT because googletest's fatal ASSERT can't be used in a function that
// returns a value.
QVStockItem detailStock(const char* code, qint64 market, qint64 type = 0, const char* dataType = "10000")
{
    // The market and type follow from the data type, as for every security.
    QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("name"), QString::fromLatin1(dataType));
    EXPECT_EQ(s.marketType(), market) << code;
    EXPECT_EQ(s.stockType(), type) << code;
    return s;
}

// One number gives a tick both its time and its trade number, so a test can tell from either which
// tick a cell holds. Tick 99 is 99 / 60 = 1 minute and 39 seconds, "10:01:39", with trade number
// "99". The time wraps after 3600 ticks while the trade number goes on rising.
HqTradeDataVO detailTick(int n, const char* type = "A", const char* quantity = "100", const char* price = "10.00")
{
    HqTradeDataVO vo;
    vo.set_time(QStringLiteral("10:%1:%2").arg(n / 60 % 60, 2, 10, QChar(u'0')).arg(n % 60, 2, 10, QChar(u'0')).toStdString());
    vo.set_price(price);
    vo.set_quantity(quantity);
    vo.set_type(type);
    vo.set_tp("");
    vo.set_tradenumber(std::to_string(n));
    return vo;
}

// Ticks run oldest first from number `first`, and the offset names that same oldest tick:
// detailPage(500, 1000) holds 1000 to 1499 with offset 1000. A count of 0 still carries the close,
// the critical value and the offset. With prices of 10.00 against a close of 9.50, the default
// ticks count as risen.
HqTradeDataResponse detailPage(int count, int first = 0, const char* preClose = "9.50")
{
    HqTradeDataResponse r;
    r.set_precloseprice(preClose);
    r.set_criticalvalue("500");
    r.set_offset(first);
    for (int i = 0; i < count; ++i)
        *r.add_data() = detailTick(first + i);
    return r;
}

// Pages made here call back into the fixture for their clock and for closing, so they must not
// outlive it; the tests keep them in locals, which go before TearDown runs. The rights, skin,
// preferences and client configuration are shared by the whole process, which is why SetUp puts
// each of them into a known state.
class PreDealDetailPage : public ::testing::Test {
protected:
    // Pages read this through a lambda that holds the fixture, so moving it forward in a test
    // takes effect at once in pages already open. It is separate from the grid's redraw clock,
    // which `timer` drives.
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1765850400000, QTimeZone::utc());
    // Not owned: the grid of the page made last holds the timer. A second call of page() points
    // this at the new page's timer, and the pointer is of no use once that page is gone.
    qvtest::ManualGridRedrawTimer* timer = nullptr;
    // Shared by every page a test opens, so the expected counts add up across pages.
    int closes = 0;

    // Tests leave things behind that the next one must not see: the inverse colour convention, a
    // stored big-trade rule, a dark skin after a failed check. They are cleared here rather than
    // after use, so that a test which stops early can't upset its successor.
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000104"); });
        QVPreferenceManager::removePreferenceValueByKey(qv::ticks::kPerDealSettingKey);
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVUSFsBfAftAutoSwitchState"));
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kColorSureKey));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
        auto& p = UserModel::currentUser().marketPermission();
        p.displayUSMarket = true;
        p.usHqPermission = 101;
        p.usOptionPermission = true;
        p.hkPermission = QStringLiteral("LV2");
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        // The redraw test's limits of 399 and 400 ms hold under this value; changing it means
        // working those limits out again.
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0.25);
    }
    // Only the push frequency and the user are put back. Preferences and the skin stay as the test
    // left them until the next SetUp resets them.
    void TearDown() override
    {
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0);
        UserModel::resetForTesting();
    }

    // The tick area 950 x 400 (19 rows of 20 under an 18-point header) beside the 400-point panel.
    std::unique_ptr<QVPreDealDetailPageVC> page(const QVStockItem& stock, qint64 period = 1)
    {
        // The order matters: clock, close block and redraw timer go in before the security is set,
        // because setting and showing it already has effects a test counts. A security without the
        // push right, for one, asks to be closed before this method returns.
        auto p = std::make_unique<QVPreDealDetailPageVC>();
        p->setClock([this] { return now; });
        p->setCloseWindowBlock([this] { ++closes; });
        auto manual = std::make_unique<qvtest::ManualGridRedrawTimer>();
        // The raw pointer has to be taken before the move, which leaves `manual` null.
        timer = manual.get();
        p->perTradeTableView()->setRedrawTimer(std::move(manual));
        // The width adds the tick area (950, five columns of 190), the expand button (20), 1 point
        // between, and the open panel (400). Of the height, 30 is the top bar and 400 the grid:
        // (400 - 18) / 20 = 19.1, so 19 whole rows. The column and offset figures in the tests
        // rest on these sizes.
        p->resize(950 + 20 + 1 + 400, 30 + 400);
        p->setSelBfAftType(period);
        p->setStockItem(stock);
        p->setMarkType(stock.marketType());
        p->show();
        // Offsets and column counts depend on the laid-out viewport, so the page is handed out
        // only once its window is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p.get()));
        return p;
    }
    // Hands the page a reply as if it had just arrived. The market is taken from the page itself
    // and so matches; the period is the caller's, which lets a test deliver a reply for a period
    // the page has left. Whether the ticks replace the list or go in front of it is settled by the
    // page's own state, not by an argument here.
    void give(QVPreDealDetailPageVC& p, const HqTradeDataResponse& r, qint64 period = 1)
    {
        p.refreshPerTradeDataBlockWithData(r, 72, p.markType(), period);
    }
    static int offsetX(QVPreDealDetailPageVC& p) { return p.perTradeTableView()->contentOffset().x(); }
    // The greatest horizontal offset, with the right edge of the newest column at the right edge
    // of the view. Six columns give 6 * 190 - 950 = 190; five just fill the view and give 0.
    static int lastColumnOffset(QVPreDealDetailPageVC& p)
    {
        return int(p.perTradeTableView()->contentSize().width()) - p.perTradeTableView()->viewport()->width();
    }
};

} // namespace

// Ticks run down a column and then on to the next, so with 19 rows tick n sits at column n / 19,
// row n % 19. configuredCell takes the column first, then the row.
TEST_F(PreDealDetailPage, FirstPageFillsColumnsOldestTopLeftAndScrollsOnlyWhenItOverflows)
{
    auto p = page(detailStock("00700.HK", 0));
    EXPECT_EQ(p->maxShowRow(), 19);
    give(*p, detailPage(20));
    EXPECT_EQ(p->columnCount(), 5) << "fewer ticks than the area: the columns still fill the width";
    EXPECT_EQ(offsetX(*p), 0);
    EXPECT_TRUE(p->configuredCell(1, 1)->isEmptyState()) << "tick 20 does not exist";
    // Index 19 is the first tick past a full column: 19 / 19 = 1, 19 % 19 = 0.
    EXPECT_EQ(p->configuredCell(1, 0)->timeString(), u"10:00:19");

    auto q = page(detailStock("00005.HK", 0));
    give(*q, detailPage(100));
    // 100 ticks are five full columns and 5 more, which makes six columns with rows 0 to 4 of the
    // last one filled.
    EXPECT_EQ(q->columnCount(), 6);
    EXPECT_EQ(q->configuredCell(5, 4)->timeString(), u"10:01:39") << "tick 99 at column 5, row 4";
    EXPECT_TRUE(q->configuredCell(5, 5)->isEmptyState());
    EXPECT_EQ(offsetX(*q), lastColumnOffset(*q)) << "the newest column in view";
    EXPECT_GT(offsetX(*q), 0);
}

// Follows the request for older ticks through its states: sent when the view comes within 380
// points of the left edge (two columns), held back while one is unanswered, freed by an answer or
// by 2 s on the page's clock. The first page has already scrolled the view to the end, so each
// offset set here is a move back to the left.
TEST_F(PreDealDetailPage, OlderPagesAtOffset380OneAtATimeOlderTicksAtTheLeft)
{
    auto p = page(detailStock("00700.HK", 0));
    const int firstPages = p->firstPagesSent();
    give(*p, detailPage(500, 1000));
    // 500 / 19 = 26.3, rounded up to 27 columns.
    ASSERT_EQ(p->columnCount(), 27);
    QVTableGrid* grid = p->perTradeTableView();
    grid->setContentOffset(QPoint(381, 0));
    EXPECT_EQ(p->olderPagesSent(), 0);
    grid->setContentOffset(QPoint(380, 0));
    EXPECT_EQ(p->olderPagesSent(), 1);
    EXPECT_EQ(p->oldOffSet(), u"1000") << "the next page starts at the reply's offset";
    grid->setContentOffset(QPoint(100, 0));
    EXPECT_EQ(p->olderPagesSent(), 1) << "one request in flight";
    // Exactly 2000 ms, so the limit itself already frees the next request. The offset must change
    // as well, since it is the scroll that makes the page look again.
    now = now.addMSecs(2000);
    grid->setContentOffset(QPoint(90, 0));
    EXPECT_EQ(p->olderPagesSent(), 2) << "an unanswered request blocks for 2 s only";
    // The older ticks go in front; the view jumps to column ceil(n / rows) - 1.
    give(*p, detailPage(500, 500));
    EXPECT_EQ(p->dataArray().size(), 1000);
    EXPECT_EQ(QString::fromStdString(p->dataArray().first().tradenumber()), u"500");
    EXPECT_EQ(p->columnCount(), 53);
    // The 500 new ticks push the tick that was oldest to index 500, and 500 / 19 = 26 with 6 over:
    // column 26 is where old and new meet. Its right edge lies at 27 * 190 = 5130, so with a view
    // 950 wide the offset becomes 4180. That is also well past 380, so the jump itself asks for
    // nothing.
    EXPECT_EQ(offsetX(*p), 27 * 190 - grid->viewport()->width()) << "column 26 scrolled into view";
    // The clock has not moved since the second request, so it is the answer, not the 2 s, that
    // lets this one go.
    grid->setContentOffset(QPoint(100, 0));
    EXPECT_EQ(p->olderPagesSent(), 3) << "answered: the next page may go";
    // An empty older page changes nothing and scrolls nowhere.
    give(*p, detailPage(0, 0));
    EXPECT_EQ(p->dataArray().size(), 1000);
    EXPECT_EQ(offsetX(*p), 100);
    EXPECT_EQ(p->firstPagesSent(), firstPages);
}

// Three filters guard the tick list: the security, the trading period, and the first page, which
// replaces whatever pushes came before it. The two pushes sent ahead of the page show up at once
// and are gone when it arrives; otherwise the list would hold 32.
TEST_F(PreDealDetailPage, PushesAppendFirstPageReplacesThemAndOtherPeriodsAreIgnored)
{
    const QVStockItem aapl = detailStock("AAPL", 2, 0, "20000");
    auto p = page(aapl);
    ASSERT_EQ(p->currentBfAftType(), 1);
    p->recvPushBlockWithData({detailTick(900), detailTick(901)}, aapl, 1);
    EXPECT_EQ(p->dataArray().size(), 2);
    give(*p, detailPage(30));
    EXPECT_EQ(p->dataArray().size(), 30) << "pushes before the first page are dropped";
    // One push for another period and one for another security. Either would make the count 31 if
    // it were taken.
    p->recvPushBlockWithData({detailTick(30)}, aapl, -1);
    p->recvPushBlockWithData({detailTick(30)}, detailStock("MSFT", 2, 0, "20000"), 1);
    EXPECT_EQ(p->dataArray().size(), 30);
    // A late pre-market reply after the switch to regular hours is ignored.
    p->bfAftMenuItemClick(-1);
    ASSERT_EQ(p->currentBfAftType(), -1);
    EXPECT_EQ(p->titleText(), u"盘前逐笔");
    // Back to the first period. The list has been emptied by the switches, so the late reply's 7
    // ticks would show if they were accepted; the same reply with period 1 then fills the page.
    p->bfAftMenuItemClick(1);
    give(*p, detailPage(7), -1);
    EXPECT_TRUE(p->dataArray().isEmpty());
    give(*p, detailPage(7), 1);
    EXPECT_EQ(p->dataArray().size(), 7);
}

// The statistics panel depends on the market, the US quote level and the period together. The
// table holds one case for each way the answer changes: a US share needs level 101 and regular
// hours, while the US option gets its panel at level 100 already.
TEST_F(PreDealDetailPage, PeriodsAndTheStatisticsPanelByMarketAndLevel)
{
    // Pre-market asked for a US security without it: regular hours, and the regular item marked.
    auto p = page(detailStock("UNPRE", 2, 7, "20006"), -1);
    EXPECT_EQ(p->currentBfAftType(), 1);
    EXPECT_EQ(p->titleText(), u"盘中逐笔");
    EXPECT_FALSE(p->periodButtonShown());
    QMenu* menu = p->bfAftSelMenu();
    // The signal is raised by hand because the menu sets its check marks when it is about to show;
    // this avoids opening a real popup. Each action carries its period as data, so only the one
    // holding 1 may be checked, not the pre-market period that was asked for.
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
        EXPECT_EQ(a->isChecked(), a->data().toLongLong() == 1) << a->text().toStdString();

    struct Case {
        const char* name;
        QVStockItem stock;
        int usLevel;
        qint64 period;
        bool panel;
    };
    const Case cases[] = {
        {"HK", detailStock("00700.HK", 0), 100, 1, true},
        {"US full level", detailStock("AAPL", 2, 0, "20000"), 101, 1, true},
        {"US full level pre-market", detailStock("AAPL", 2, 0, "20000"), 101, -1, false},
        {"US basic level", detailStock("AAPL", 2, 0, "20000"), 100, 1, false},
        {"US option, regular", detailStock("AAPL250117C00150000", 2, 801, "20010"), 100, 1, true},
    };
    for (const Case& c : cases) {
        // Set before page(), since the panel is decided while the page opens and nothing
        // afterwards would make it look at the level again here.
        UserModel::currentUser().marketPermission().usHqPermission = c.usLevel;
        auto q = page(c.stock, c.period);
        EXPECT_EQ(q->currentBfAftType(), c.period) << c.name;
        EXPECT_EQ(q->statisticsPanelShown(), c.panel) << c.name;
        // The button goes with the panel: where the market and level allow none, there is nothing
        // to expand and its width is 0.
        EXPECT_EQ(q->expandButtonWidth(), c.panel ? 20 : 0) << c.name;
    }
}

// Whether the user collapsed the panel and whether the period allows one are two separate states.
// A period without a panel must not overwrite the first, or the panel would spring open on the way
// back, or stay away with no button to bring it back.
TEST_F(PreDealDetailPage, CollapsedPanelCanBeExpandedAfterItWasHidden)
{
    const QVStockItem aapl = detailStock("AAPL", 2, 0, "20000");
    auto p = page(aapl);
    p->expandBtnClick();
    EXPECT_FALSE(p->isExpand());
    EXPECT_EQ(p->statisticsPanelWidth(), 0);
    EXPECT_EQ(p->expandBtn()->imageName(), u"QVStock_leftShrink");
    p->bfAftMenuItemClick(-2); // after hours: no panel, no button
    EXPECT_EQ(p->expandButtonWidth(), 0);
    p->bfAftMenuItemClick(1); // the panel may show again: the button comes back, collapsed
    EXPECT_EQ(p->expandButtonWidth(), 20);
    EXPECT_EQ(p->statisticsPanelWidth(), 0);
    p->expandBtnClick();
    EXPECT_EQ(p->statisticsPanelWidth(), 400);
    EXPECT_EQ(p->expandBtn()->imageName(), u"QVStock_rightShrink");
}

// Refresh always asks for the statistics but asks for ticks only while the list is empty. The
// second half shows the one rule the page applies to the push right, both when it is lost on an
// open page and when it is missing from the start.
TEST_F(PreDealDetailPage, RefreshRetriesAnEmptyPageAndClosesWithoutPushRight)
{
    auto p = page(detailStock("00700.HK", 0));
    int stats = 0;
    // Taking over the sender keeps requests off the network and counts only those made from here
    // on.
    p->dealsStatisticsVC()->setSender([&](const HqRealTimeTradeStaticsV2Request&, const QString&) { ++stats; });
    const int first = p->firstPagesSent();
    now = now.addSecs(3);
    p->refreshAction();
    // Work the refresh leaves in the event queue has to run before the counts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(p->firstPagesSent(), first + 1) << "an empty page asks again";
    EXPECT_EQ(stats, 1);
    give(*p, detailPage(3));
    now = now.addSecs(3);
    p->refreshAction();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->firstPagesSent(), first + 1) << "with ticks only the statistics";
    EXPECT_EQ(stats, 2);
    // Losing the push right unsubscribes, clears and closes.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    p->hqPermissionSwitch(1);
    EXPECT_TRUE(p->dataArray().isEmpty());
    EXPECT_EQ(closes, 1);
    // A security without the right is never shown.
    auto q = page(detailStock("00005.HK", 0));
    EXPECT_EQ(closes, 2);
    // Escape closes the window.
    QTest::keyClick(p.get(), Qt::Key_Escape);
    EXPECT_EQ(closes, 3);
}

// The numbers build on one list: 190 ticks fill columns 0 to 9, ten pushes make 200 and open
// column 10, and single pushes then go on filling it. A changed tick count early on shifts the
// columns and offsets expected further down.
TEST_F(PreDealDetailPage, PushesRedrawOncePerIntervalOnlyTheChangedColumnsAndFollowTheNewestColumn)
{
    auto p = page(detailStock("00700.HK", 0));
    give(*p, detailPage(190)); // 10 full columns, the view at the end
    QVTableGrid* grid = p->perTradeTableView();
    const int atEnd = offsetX(*p);
    // Counts are compared with these starting values because filling the first page may already
    // have drawn.
    const int drawn = p->limitedRedraws();
    const qint64 passesBefore = qint64(grid->contentView()->stats().rowPasses);
    const QVStockItem who = detailStock("00700.HK", 0);
    qvtest::PaintRegionSpy spy;
    // Paints still waiting from the first page are done now, so the spy sees only what the pushes
    // cause.
    QCoreApplication::processEvents();
    // Ten pushes within 0.1 s: one redraw at once, one more 0.4 s after it, with all ten.
    for (int i = 0; i < 10; ++i) {
        if (i == 0)
            grid->contentView()->installEventFilter(&spy);
        p->recvPushBlockWithData({detailTick(190 + i)}, who, 1);
        if (i == 0) {
            EXPECT_EQ(p->limitedRedraws(), drawn + 1);
            QCoreApplication::processEvents();
            grid->contentView()->removeEventFilter(&spy);
            // The first tick opens column 11: the redraw draws only that column, the columns
            // before it are copied as the view follows.
            const QRect newCells = spy.painted.intersected(QRect(0, 0, grid->viewport()->width(), 360)).boundingRect();
            EXPECT_FALSE(newCells.isEmpty());
            EXPECT_GE(newCells.left(), grid->viewport()->width() - 190) << "the new column only, not the whole grid";
            spy.painted = QRegion();
        }
        timer->advanceTo(timer->clock.addMSecs(10));
    }
    // The throttle holds back drawing only. The ticks join the list on arrival, so the one late
    // redraw shows them all.
    EXPECT_EQ(p->dataArray().size(), 200) << "appended at once";
    EXPECT_EQ(p->limitedRedraws(), drawn + 1);
    ASSERT_TRUE(timer->isDelaying());
    // Measured from the last redraw, not from the last push: 399 ms is still too early and 400 ms
    // draws.
    timer->advanceTo(timer->last.addMSecs(399));
    EXPECT_EQ(p->limitedRedraws(), drawn + 1);
    timer->advanceTo(timer->last.addMSecs(400));
    EXPECT_EQ(p->limitedRedraws(), drawn + 2);
    EXPECT_EQ(p->columnCount(), 11);
    EXPECT_GT(offsetX(*p), atEnd) << "the view follows the newest column";
    EXPECT_EQ(offsetX(*p), lastColumnOffset(*p));
    {
        // The scroll copied the columns that stayed in view: what is on screen is what a full
        // redraw gives.
        QCoreApplication::processEvents();
        // Two pictures of the screen are compared, one after the copying scroll and one after
        // everything was drawn anew. The first must be taken before the reload, which would paint
        // over any leftovers of the copy. The bottom 12 points are left out, where the overlay
        // scroller fades in and out.
        const QPoint at = grid->viewport()->mapTo(p.get(), QPoint(0, 0));
        const QRect area(at, grid->viewport()->size() - QSize(0, 12));
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(p->winId()).toImage().copy(area);
        grid->reloadVisibleGridData();
        grid->contentView()->repaint();
        QCoreApplication::processEvents();
        const QImage full = QGuiApplication::primaryScreen()->grabWindow(p->winId()).toImage().copy(area);
        ASSERT_FALSE(shown.isNull());
        // Two blank pictures would match as well, so the first must be shown to hold ticks. At
        // 10.00 against a close of 9.50 they are drawn in the rise colour.
        EXPECT_TRUE(qvtest::hasColor(shown, shown.rect(),
                                     QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_rise")), 30))
            << "the screen holds the drawn ticks";
        // (Text drawn from the painter's image cache may differ by a shade from a first drawing.)
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += qvtest::colorDistance(shown.pixelColor(x, y), full.pixelColor(x, y)) > 60 ? 1 : 0;
        // A pixel counts only when its colour is more than 60 apart, and fewer than one in 500 may
        // differ. A column copied to the wrong place would go far beyond that.
        EXPECT_LT(differing, shown.width() * shown.height() / 500) << "the copied scroll differs from a full redraw";
    }
    // A push into a column with room repaints that column only.
    spy.painted = QRegion();
    QCoreApplication::processEvents();
    grid->contentView()->installEventFilter(&spy);
    // Moves past the throttle interval so that the push below draws at once.
    timer->advanceTo(timer->clock.addSecs(1));
    // This is the list's 201st tick, index 200: column 10, row 10. The column is already there, so
    // nothing scrolls and only its own 190 points should be painted.
    p->recvPushBlockWithData({detailTick(199)}, who, 1);
    QCoreApplication::processEvents();
    grid->contentView()->removeEventFilter(&spy);
    EXPECT_GT(qint64(grid->contentView()->stats().rowPasses), passesBefore) << "a partial pass, not a full redraw";
    // The grid gives the column in content coordinates, while the spy records view coordinates,
    // hence the shift by the offset: 10 * 190 = 1900, less 2090 - 950 = 1140, puts its left edge
    // at 760.
    const QRectF column10 = grid->gridGeometry().rectOfColumn(10).translated(-offsetX(*p), 0);
    // (The overlay scroller along the bottom repaints its own strip as it fades.)
    const QRect cells = spy.painted.intersected(QRect(0, 0, grid->viewport()->width(), 360)).boundingRect();
    EXPECT_EQ(cells.left(), int(column10.left()));
    EXPECT_EQ(cells.width(), 190);

    // Scrolled back further than 57 points: pushes leave the view where it is.
    auto userScroll = [&](int x) {
        grid->setContentOffset(QPoint(x, 0));
        p->gridTableScrollViewScrollDidEnd(grid, grid);
    };
    userScroll(lastColumnOffset(*p) - 58);
    const int back = offsetX(*p);
    // Without this step the push would only be queued, and an unmoved view would prove nothing.
    timer->advanceTo(timer->clock.addSecs(1));
    p->recvPushBlockWithData({detailTick(200)}, who, 1);
    EXPECT_EQ(offsetX(*p), back);
    // Within 57 points it follows.
    userScroll(lastColumnOffset(*p) - 57);
    timer->advanceTo(timer->clock.addSecs(1));
    p->recvPushBlockWithData({detailTick(201)}, who, 1);
    EXPECT_EQ(offsetX(*p), lastColumnOffset(*p));
    // During a drag nothing scrolls; the due scroll comes at the first redraw after it.
    for (int i = 0; i < 19; ++i)
        p->delayRefresh({detailTick(300 + i)});
    // The 19 ticks just handed over are one column's worth, so the newest column moves on and a
    // scroll is due. From here until the end of the drag is reported the page must leave the
    // offset alone, even though the next push is free to draw.
    p->gridTableScrollViewBeginScroll(grid, grid);
    const int dragged = offsetX(*p);
    timer->advanceTo(timer->clock.addSecs(1));
    p->recvPushBlockWithData({detailTick(400)}, who, 1);
    EXPECT_EQ(offsetX(*p), dragged);
    // Ending the drag does not scroll by itself in this test; the push after the interval brings
    // the redraw that catches up.
    p->gridTableScrollViewScrollDidEnd(grid, grid);
    timer->advanceTo(timer->clock.addSecs(1));
    p->recvPushBlockWithData({detailTick(401)}, who, 1);
    EXPECT_EQ(offsetX(*p), lastColumnOffset(*p));
}

// Separate rules feed one row. The price colour compares the price with the previous close, the
// icon follows the trade type, and the quantity colour needs both a direction and a big enough
// trade.
TEST_F(PreDealDetailPage, CellsByMarketRuleAndHighlight)
{
    auto us = page(detailStock("AAPL", 2, 0, "20000"));
    HqTradeDataResponse r = detailPage(0);
    r.set_criticalvalue("500");
    // add_data gives back a tick that lives inside the response, so filling it in place is enough.
    auto add = [&r](const char* time, const char* type, const char* quantity, const char* price, const char* code) {
        HqTradeDataVO* t = r.add_data();
        t->set_time(time);
        t->set_type(type);
        t->set_quantity(quantity);
        t->set_price(price);
        t->set_tradetypedisplaycode(code);
    };
    // The limit is 10 * 500 = 5000 and is itself big enough, while 4999 in the last row stays
    // plain. The neutral row also has 5000 but keeps the main colour, as it is neither a buy nor a
    // sell. Against the close of 9.50, 12.50 has risen, 9.40 has fallen and 9.50 is unchanged.
    add("20261216093001000", "A", "5000", "12.50", "C1"); // big buy (10 x 500)
    add("20261216093002", "V", "5000", "9.40", "");       // big sell
    add("2026121609", "O", "5000", "9.50", "");           // neutral, too short a time
    add("20261216093004000", "A", "4999", "12.5", "");    // not big
    give(*us, r);
    struct Case {
        int row;
        const char* time;
        const char* typeCode;
        const char* icon;
        QColor quantity;
        const char* priceColor;
    };
    const QColor main = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main"));
    const Case cases[] = {
        {0, "09:30:01", "C1", "QVStock_zhang", QColor(QStringLiteral("#d571ff")), "kTheme_main_rise"},
        {1, "09:30:02", "", "QVStock_die", QColor(QStringLiteral("#2fdded")), "kTheme_main_fall"},
        {2, "", "", "QVStock_ping", main, "kTheme_main_stop"},
        {3, "09:30:04", "", "QVStock_zhang", main, "kTheme_main_rise"},
    };
    for (const Case& c : cases) {
        QVPreDealDetailCell* cell = us->configuredCell(0, c.row);
        EXPECT_EQ(cell->timeString(), QString::fromLatin1(c.time)) << c.row;
        EXPECT_EQ(cell->typeString(), QString::fromLatin1(c.typeCode)) << c.row;
        EXPECT_EQ(cell->iconName(), QString::fromLatin1(c.icon)) << c.row;
        EXPECT_EQ(cell->countStringColor(), c.quantity) << c.row;
        EXPECT_EQ(cell->priceColor(), QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(c.priceColor)))
            << c.row;
    }
    // The highlight matches the price text exactly.
    us->searchEqualPrice(QStringLiteral("12.50"));
    // The highlight is a valid background colour on the cell; a cell that doesn't match gets an
    // invalid one, so the two rows priced 12.50 and 12.5 are told apart although they are equal as
    // numbers.
    EXPECT_TRUE(us->configuredCell(0, 0)->searchBgColor().isValid());
    EXPECT_FALSE(us->configuredCell(0, 3)->searchBgColor().isValid()) << "12.5 is not 12.50";
    us->hide();
    EXPECT_FALSE(us->highlightOn()) << "switched off when the page goes";

    // An HK warrant listed today: every price unchanged-coloured; HK times as sent.
    auto hk = page(detailStock("12345.HK", 0, 2, "10004"));
    // At 10.00 against a close of 0.100 the ticks would be coloured as risen, so the unchanged
    // colour can only come from the listing-day mark.
    HqTradeDataResponse w = detailPage(2, 0, "0.100");
    w.set_istodaylisting("1");
    w.mutable_data(1)->set_time("");
    give(*hk, w);
    EXPECT_EQ(hk->configuredCell(0, 0)->priceColor(),
              QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_stop")));
    EXPECT_EQ(hk->configuredCell(0, 0)->timeString(), u"10:00:00");
    EXPECT_EQ(hk->configuredCell(0, 1)->timeString(), QString()) << "not the time of the row before";
    // The inverse colour convention takes the inverse icons (read once per cell).
    QVPreferenceManager::setPreferenceValue(true, QString::fromLatin1(QVPreferenceManager::kColorSureKey));
    // Made after the preference is stored, since a cell reads the convention when it is created.
    // The last type set on it is unknown and must also remove the icon of the type before.
    QVPreDealDetailCell fresh;
    fresh.setBuyType(QStringLiteral("A"));
    EXPECT_EQ(fresh.iconName(), u"QVStock_zhang_inverse");
    fresh.setBuyType(QStringLiteral("V"));
    EXPECT_EQ(fresh.iconName(), u"QVStock_die_inverse");
    fresh.setBuyType(QStringLiteral("X"));
    EXPECT_TRUE(fresh.iconName().isEmpty());
}

// The same cell is drawn empty and filled without changing its texts, so an empty state has to
// suppress the text and the highlight itself rather than count on blank values.
TEST_F(PreDealDetailPage, CellDrawsEmptyStateHighlightAndQuantityEdge)
{
    QVPreDealDetailCell cell;
    // Colours far apart, so that a single pixel tells background, line and highlight from one
    // another.
    const QColor bg(10, 20, 30), line(40, 40, 40), highlight(200, 0, 0);
    cell.setTxtMColor(QColor(Qt::white));
    cell.setIsFitCondition(true);
    cell.setBuyType(QStringLiteral("A"));
    cell.setTimeString(QStringLiteral("10:00:00"));
    cell.setPriceString(QStringLiteral("12.500"));
    cell.setPriceColor(QColor(Qt::red));
    cell.setCountString(QStringLiteral("88888"));
    auto draw = [&](bool empty, const QColor& search) {
        QImage image(190, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        cell.setIsEmptyState(empty);
        cell.setSearchBgColor(search);
        cell.drawWithFrame(painter, QRectF(0, 0, 190, 20), nullptr, bg, line);
        return image;
    };
    const QImage empty = draw(true, highlight);
    // In a cell of 190 x 20 the last column and the last row belong to the lines. That leaves 189
    // x 19 points, which must all be exactly the background.
    EXPECT_EQ(qvtest::countColor(empty, QRect(0, 0, 189, 19), bg, 0), 189 * 19) << "only background and lines";
    EXPECT_TRUE(qvtest::colorAt(empty, QPoint(189, 5), line));
    const QImage lit = draw(false, highlight);
    EXPECT_TRUE(qvtest::colorAt(lit, QPoint(1, 1), highlight));
    // The last point before the lines, so the highlight fills the cell to its edge.
    EXPECT_TRUE(qvtest::colorAt(lit, QPoint(188, 18), highlight));
    // This area covers x from 140 to 175, and the next check looks at 176 alone: together they pin
    // the right edge of the quantity. The purple appears because the cell is marked as big and its
    // type is a buy.
    EXPECT_TRUE(qvtest::hasColor(lit, QRect(140, 0, 36, 20), QColor(QStringLiteral("#d571ff")), 40)) << "big buy";
    EXPECT_FALSE(qvtest::hasColor(lit, QRect(176, 0, 1, 20), QColor(QStringLiteral("#d571ff")), 40)) << "ends at 175";
}

TEST_F(PreDealDetailPage, CellIconsFollowEachRowTheColourConventionAndTheSkin)
{
    // The direction icons are rendered once and shared by the cells of every column: each row
    // still gets its own direction, a cell made after the convention changed its inverse
    // pictures, and the pictures still draw after a skin switch and at another screen scale.
    const QColor red(QStringLiteral("#F0403C")), green(QStringLiteral("#22B573")), grey(QStringLiteral("#8A96A8"));
    // All text is blue and the big-trade mark is off, so red, green or grey can only come from the
    // icon. The image has the scaled size in device pixels, and the pixel ratio lets the same 190
    // x 20 frame fill it at every scale.
    auto draw = [](QVPreDealDetailCell& cell, const char* type, qreal scale = 1) {
        cell.setTxtMColor(QColor(Qt::blue)); // far from the icons' colours, also where blended
        cell.setIsFitCondition(false);
        cell.setBuyType(QString::fromLatin1(type));
        cell.setTimeString(QStringLiteral("10:00:00"));
        cell.setPriceString(QStringLiteral("10.00"));
        cell.setPriceColor(QColor(Qt::blue));
        cell.setCountString(QStringLiteral("100"));
        QImage image(QSize(190, 20) * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::black);
        QPainter painter(&image);
        cell.drawWithFrame(painter, QRectF(0, 0, 190, 20), nullptr, QColor(Qt::black), QColor(40, 40, 40));
        return image;
    };
    auto icon = [](const QImage& image, const QColor& colour) {
        return qvtest::countColor(image, image.rect(), colour, 40);
    };
    // Created before the convention changes and used again after it, to show that the choice
    // belongs to the cell and not to the shared pictures.
    QVPreDealDetailCell plain;
    struct Row {
        const char* type;
        QColor shown, absent;
    };
    // One cell draws all the rows in turn, and "A" comes back after "V" and "O", so an icon left
    // over from the row before would be noticed.
    for (const Row& row : {Row{"A", red, green}, Row{"V", green, red}, Row{"O", grey, red}, Row{"A", red, grey}}) {
        const QImage image = draw(plain, row.type);
        EXPECT_GT(icon(image, row.shown), 0) << row.type;
        EXPECT_EQ(icon(image, row.absent), 0) << row.type;
    }
    QVPreferenceManager::setPreferenceValue(true, QString::fromLatin1(QVPreferenceManager::kColorSureKey));
    QVPreDealDetailCell inverse;
    // The two cells take turns at every skin and scale. If the shared pictures were not kept apart
    // by convention, the one drawn first would turn up in the other.
    for (int skin : {0, 1}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        for (qreal scale : {1.0, 2.0}) {
            const QImage up = draw(inverse, "A", scale);
            EXPECT_GT(icon(up, green), 0) << skin << " " << scale;
            EXPECT_EQ(icon(up, red), 0) << "the inverse picture, not the shared plain one";
            EXPECT_GT(icon(draw(plain, "A", scale), red), 0) << "a cell keeps the convention it was made with";
        }
    }
}

// Checks the sentence for the default rule, then for a stored one. The rule is stored before the
// notification goes out because the page reads it when notified, and the test waits since the
// legend may change only after events have run.
TEST_F(PreDealDetailPage, LegendFollowsTheStoredRule)
{
    auto p = page(detailStock("00700.HK", 0));
    EXPECT_TRUE(p->legendText().contains(QStringLiteral("10倍近1个月的平均每笔成交量")));
    QVPreferenceManager::setPreferenceValue(
        QVariantMap{{QStringLiteral("type"), QStringLiteral("4")}, {QStringLiteral("count"), QStringLiteral("5")}},
        qv::ticks::kPerDealSettingKey);
    QVNotificationCenter::defaultCenter().postNotification(qv::ticks::kPerDealSettingChangedNoty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->legendText().contains(QStringLiteral("100万")); }, qvtest::deadlineMs(5000)));
    EXPECT_TRUE(p->legendText().contains(QStringLiteral("成交额")));
}

TEST_F(PreDealDetailPage, StatisticsPageFiguresPieAndLateAnswers)
{
    // Used without a page, so the answers can be given in any order and with any id.
    QVDealsStatisticsVC stats;
    stats.resize(398, 600);
    QStringList ids;
    // Keeps the id of each request; answers are matched by id, so a test can reply to the older of
    // two.
    stats.setSender([&](const HqRealTimeTradeStaticsV2Request&, const QString& id) { ids << id; });
    stats.reqTradeStatics(detailStock("00700.HK", 0));
    stats.reqTradeStatics(detailStock("00005.HK", 0));
    ASSERT_EQ(ids.size(), 2);
    // The arguments are the parts that decide what is shown; the sums and the shares per trade
    // stay the same in every answer.
    auto answer = [](const char* avg, const char* volume, const char* buy, const char* sell, const char* mid) {
        HqTradeStaticsV2Response r;
        HqTradeStaticsVO* row = r.add_data();
        row->set_price("10.00");
        row->set_volume("1000");
        row->set_rate("1");
        r.set_avgprice(avg);
        r.set_volume(volume);
        r.set_avgshares("12345.6");
        r.set_buysum("300");
        r.set_sellsum("12345.6");
        r.set_midsum("20000");
        r.set_buytotalper(buy);
        r.set_selltotalper(sell);
        r.set_midtotalper(mid);
        return r;
    };
    // The earlier security's late answer is shown, then replaced by the next.
    stats.takeAnswer(0, ids[0], answer("10.5", "9999", "0.5", "0.3", "0.2"));
    EXPECT_EQ(stats.totalValueText(), u"9999");
    EXPECT_TRUE(stats.buyValueText().endsWith(u"(50.00%)"));
    EXPECT_TRUE(stats.sellValueText().endsWith(u"(30.00%)"));
    EXPECT_TRUE(stats.middleValueText().endsWith(u"(20.00%)"));
    // 12345.6 / 10000 = 1.23456, shown with three decimals as 1.235 and the unit for ten thousand.
    EXPECT_EQ(stats.sellValueText(), QStringLiteral("1.235万股 (30.00%)"));
    EXPECT_EQ(stats.avgPerValueText(), QStringLiteral("1.235万股/笔"));
    ASSERT_EQ(stats.pieChartView()->pieChartModels().size(), 3);
    stats.takeAnswer(0, ids[1], answer("10.5", "", "0", "0.3", "0.2"));
    EXPECT_EQ(stats.totalValueText(), u"0") << "an empty volume with an average price";
    // The buy sum is still 300 in this answer, so it is the share that decides between a figure
    // and dashes.
    EXPECT_EQ(stats.buyValueText(), u"--") << "a share of 0, whatever the volume";
    EXPECT_DOUBLE_EQ(stats.pieChartView()->pieChartModels().first().ratio(), 0.0);
    stats.takeAnswer(0, ids[1], answer("", "500", "0", "0", "0"));
    EXPECT_EQ(stats.totalValueText(), u"--") << "no average price: no figures";
    // The volume is 500 here, yet without an average price the three slices give way to a single
    // full one, so the pie is never left undrawn.
    ASSERT_EQ(stats.pieChartView()->pieChartModels().size(), 1) << "one grey slice";
    EXPECT_DOUBLE_EQ(stats.pieChartView()->pieChartModels().first().ratio(), 1.0);
    EXPECT_EQ(stats.pieChartView()->pieChartModels().first().fillColor().color(),
              QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_btnc_g")));
    // Another requester's answer and a failed one change nothing.
    stats.takeAnswer(0, QStringLiteral("someone-else"), answer("1", "1", "1", "0", "0"));
    stats.takeAnswer(5, ids[1], answer("1", "1", "1", "0", "0"));
    EXPECT_EQ(stats.totalValueText(), u"--");
    // A chosen price row goes back to the host.
    QString chosen;
    stats.setDidSelectRowBlock([&](const QString& price) { chosen = price; });
    stats.takeAnswer(0, ids[1], answer("10.5", "1", "0.5", "0.3", "0.2"));
    // The table needs the row from the answer just taken; choosing row 0 hands its price text,
    // unchanged, to the host.
    stats.tableVc()->selectionDidChange(0);
    EXPECT_EQ(chosen, u"10.00");
    // Nothing goes out for an incomplete security.
    stats.reqTradeStatics(QVStockItem::itemWithCode(QStringLiteral("X"), QString(), QString()));
    EXPECT_EQ(ids.size(), 2);
}

// A future's and a US option's volumes are counted in contracts; a share's in shares.
TEST_F(PreDealDetailPage, StatisticsCountContractsOfFuturesAndOptions)
{
    // The unit follows from the security the request was made for, as the answers are the same for
    // all of them. 4 is shown as it is, while 12345.6 is shortened to 1.235 with the unit for ten
    // thousand.
    const struct {
        const char* code;
        const char* dataType;
        const char* perTrade;
        const char* buy;
    } cases[] = {
        {"HSImain", "10009", "4张/笔", "1.235万张 (50.00%)"},
        {"INmain", "40004", "4张/笔", "1.235万张 (50.00%)"},
        {"ZC2701", "21006", "4张/笔", "1.235万张 (50.00%)"},
        {"AAPL270115C185000", "20003", "4张/笔", "1.235万张 (50.00%)"},
        {"00700.HK", "10000", "4股/笔", "1.235万股 (50.00%)"},
        {"AAPL", "20000", "4股/笔", "1.235万股 (50.00%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new panel for each case, so no unit or figure is carried over from the one before.
        QVDealsStatisticsVC stats;
        QString id;
        stats.setSender([&](const HqRealTimeTradeStaticsV2Request&, const QString& requestId) { id = requestId; });
        stats.reqTradeStatics(QVStockItem::itemWithCode(QString::fromLatin1(c.code), QStringLiteral("name"),
                                                        QString::fromLatin1(c.dataType)));
        // Without the id the answer below would match no request.
        ASSERT_FALSE(id.isEmpty());
        HqTradeStaticsV2Response r;
        HqTradeStaticsVO* row = r.add_data();
        row->set_price("10.00");
        row->set_volume("20000");
        row->set_rate("1");
        r.set_avgprice("10.5");
        r.set_volume("20000");
        r.set_avgshares("4");
        r.set_buysum("12345.6");
        // The percentage shown is this share, 50.00%, and not the sum against the volume, which
        // would be 12345.6 / 20000 = 61.7%.
        r.set_buytotalper("0.5");
        stats.takeAnswer(0, id, r);
        EXPECT_EQ(stats.avgPerValueText(), QString::fromUtf8(c.perTrade));
        EXPECT_EQ(stats.buyValueText(), QString::fromUtf8(c.buy));
    }
}

// Checks the whole page as it is painted, in each skin, where the other tests ask the cells. Ticks
// 5 and 7 both lie in column 0, at the rows of the same number, so each can be found by its cell's
// frame.
TEST_F(PreDealDetailPage, PicturesInBothSkins)
{
    for (int skin : {0, 1}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        auto p = page(detailStock("00700.HK", 0));
        HqTradeDataResponse r = detailPage(60);
        r.mutable_data(5)->set_quantity("9000"); // big buy (10 x 500)
        r.mutable_data(7)->set_price("10.50");
        give(*p, r);
        p->searchEqualPrice(QStringLiteral("10.50"));
        HqTradeStaticsV2Response s;
        HqTradeStaticsVO* row = s.add_data();
        row->set_price("10.00");
        row->set_volume("1000");
        row->set_rate("1");
        s.set_avgprice("10.0");
        s.set_volume("60");
        s.set_buytotalper("0.6");
        s.set_selltotalper("0.3");
        s.set_midtotalper("0.1");
        // The panel's id prefix is accepted as the answer's id, so no request needs to be caught
        // first.
        p->dealsStatisticsVC()->takeAnswer(0, p->dealsStatisticsVC()->requestIdPrefix(), s);
        const QImage shot = qvtest::saveShot(*p, QStringLiteral("tick_page_skin%1.png").arg(skin));
        QVTableGrid* grid = p->perTradeTableView();
        const QPoint gridAt = grid->mapTo(p.get(), QPoint(0, 0));
        // The frame is relative to the grid while the picture is of the whole page, so it is moved
        // by the grid's place in the page.
        const QRectF big = grid->frameOfCellAtColumn(0, 5).translated(gridAt);
        EXPECT_TRUE(qvtest::hasColor(shot, big.toRect(), QColor(QStringLiteral("#d571ff")), 40)) << skin;
        const QRectF lit = grid->frameOfCellAtColumn(0, 7).translated(gridAt);
        // Two points inside the corner, clear of the cell's edge, with the highlight as the only
        // thing expected there.
        EXPECT_TRUE(qvtest::colorAt(shot, lit.topLeft().toPoint() + QPoint(2, 2),
                                    QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_grid_selected"))))
            << skin;
        QVPieChartView* pie = p->dealsStatisticsVC()->pieChartView();
        const QRect pieRect(pie->mapTo(p.get(), QPoint(0, 0)), pie->size());
        EXPECT_TRUE(qvtest::hasColor(shot, pieRect,
                                     QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_rise")), 20))
            << skin;
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

// The router keeps one page for every opening: a skin switch while it lives dresses the bars,
// titles, grid and cells again, and a shot of the page then holds the new skin's colours only.
TEST_F(PreDealDetailPage, APageMadeInOneSkinTakesTheNextSkinsColours)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    auto p = page(detailStock("00700.HK", 0));
    HqTradeDataResponse r = detailPage(40);
    r.mutable_data(3)->set_price("10.50"); // above the previous close
    give(*p, r);
    // Kept by value before the switch; the check that the next skin's colour differs is what gives
    // the comparisons below their meaning.
    const QColor whiteBg = skin.colorForName(QStringLiteral("kTheme_kmain_bg"));
    skin.switchThemeStyleByID(1);
    // Looks the colour up at each call, so after the switch it always gives the new skin's.
    const auto named = [&skin](const char* name) { return skin.colorForName(QString::fromLatin1(name)); };
    ASSERT_NE(named("kTheme_kmain_bg"), whiteBg);
    QVTableGrid* grid = p->perTradeTableView();
    EXPECT_EQ(grid->backgroundColor(), named("kTheme_grid_item"));
    EXPECT_EQ(grid->gridColor(), named("kTheme_l_grid"));
    EXPECT_EQ(grid->columnHeaderView()->bgColor(), named("kTheme_kmain_bg2"));
    EXPECT_EQ(grid->columnHeaderView()->gridColor(), named("kTheme_f_main"));
    EXPECT_EQ(p->tableGridBackgroundColorForColumn(grid, 0, 0), named("kTheme_kmain_bg"));
    QVPreDealDetailCell* cell = p->configuredCell(0, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txtMColor(), named("kTheme_t_main"));
    EXPECT_EQ(cell->priceColor(), named("kTheme_main_rise"));
    for (const char* bar : {"dealsTopView", "dealsStatisticsTopView"}) {
        // The bars, the dividing line and the titles are found by object name; renaming one in the
        // page breaks this test.
        auto* w = p->findChild<QWidget*>(QString::fromLatin1(bar));
        ASSERT_NE(w, nullptr) << bar;
        EXPECT_EQ(w->palette().color(QPalette::Window), named("kTheme_tit")) << bar;
    }
    EXPECT_EQ(p->findChild<QWidget*>(QStringLiteral("fengeLineView"))->palette().color(QPalette::Window),
              named("kTheme_f_main"));
    for (const char* title : {"topTitleTextField", "dealsRightLabel"}) {
        auto* l = p->findChild<QLabel*>(QString::fromLatin1(title));
        ASSERT_NE(l, nullptr) << title;
        EXPECT_EQ(l->palette().color(QPalette::WindowText), named("kTheme_t_main")) << title;
    }
    // The page's own ground between the bars and the grid is the new skin's too.
    const QImage shot = qvtest::saveShot(*p, QStringLiteral("tick_page_after_switch.png"));
    const QPoint gridAt = grid->mapTo(p.get(), QPoint(0, 0));
    // Column 4, row 10 would be tick 4 * 19 + 10 = 86, which 40 ticks don't reach. The cell is
    // therefore empty and shows plain background.
    const QRectF emptyCell = grid->frameOfCellAtColumn(4, 10).translated(gridAt); // beyond the 40 ticks
    EXPECT_TRUE(qvtest::colorAt(shot, emptyCell.topLeft().toPoint() + QPoint(5, 5), named("kTheme_kmain_bg")));
    skin.switchThemeStyleByID(0);
}

// The legend sentence beside the title reads whole in the top bar, before the settings button:
// a tick area of 680 points (the window the router opens) takes a smaller size; a wide one keeps 12.
TEST_F(PreDealDetailPage, TheLegendReadsWholeBeforeTheSettingsButton)
{
    auto p = page(detailStock("00700.HK", 0));
    auto* legend = p->findChild<QLabel*>(QStringLiteral("dealsRightLabel"));
    auto* setting = p->findChild<QWidget*>(QStringLiteral("settingBtnBgView"));
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(setting, nullptr);
    // The wide size comes first, so the legend has to shrink on an open page as it gets narrower.
    // The sum has the same parts as in page(): tick area, button, the 1 point and the panel.
    for (int tickArea : {1300, 680}) {
        p->resize(tickArea + 20 + 1 + 400, 430);
        // Lets the resize and the new layout take effect before anything is measured.
        QApplication::processEvents();
        // As the label lays its rich text out.
        EXPECT_LE(legend->sizeHint().width(), legend->width()) << tickArea;
        EXPECT_TRUE(legend->toolTip().isEmpty()) << tickArea;
        EXPECT_LE(legend->geometry().right(), setting->geometry().left()) << tickArea;
        // A lower limit on shrinking, in pixels: the sentence may not be made to fit by becoming
        // too small to read.
        EXPECT_GE(qv::fontPixels(legend->font()), 8.5) << tickArea;
        if (tickArea == 1300)
            EXPECT_EQ(qv::fontPixels(legend->font()), 12);
    }
}
