// The multi-stock page, its stock sub-panels and their quote panels: the grid from the screen's
// area, where opened securities go, selection and the empty panel's security, the sub-panel's
// contents, zoom and period across securities, its buttons, and the quote panel's layouts.
#include "tests/quote/panels/PanelTestSupport.h"

#include "chart/module/KLineTimeChartFactory.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "core/diagnostics/QVZHelper.h"
#include "quote/QVBaseInfoVC.h"
#include "quote/broker/TradingBrokersVC.h"
#include "quote/QVStockFiveLevView.h"
#include "models/quote/StockDetailServices.h"
#include "quote/modules/QVBrokerQueueArea.h"
#include "quote/modules/QVQuotePanelVC.h"
#include "quote/modules/QVStockPanelsVC.h"
#include "quote/ticks/PerTradeVC.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"
#include "tests/support/WidgetProbe.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using paneltest::PanelWidgetTest;

namespace {

// The code is passed for both of the first two arguments, so the tests tell securities apart by
// code alone. The defaults describe a Hong Kong stock: market 0, type 1. Tests pass market 2 for a
// US security and type 7 for an index.
QVStockItem panelStock(const char* code, const char* dataType = "10000", qint64 market = 0, qint64 type = 1)
{
    QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(dataType));
    s.setMarketType(market);
    s.setStockType(type);
    return s;
}

// Stands in for the page as delegate of a lone sub-panel. It tells a chart double click, which
// should only raise selects, from a header double click, which should also raise doubleClicks.
class Recorder : public QVSubStockPanelVCDelegate {
public:
    // The flag is ignored, so selects counts every border call, whether the panel is being
    // selected or not.
    void drawRectBorder(QVSubStockPanelVC*, bool) override { ++selects; }
    void didMouseDoubleClick(const std::optional<QVStockItem>&) override { ++doubleClicks; }
    void changeStockItem(const std::optional<QVStockItem>& s) override { last = s; }
    int selects = 0, doubleClicks = 0;
    std::optional<QVStockItem> last;
};

using StockPanels = PanelWidgetTest;

} // namespace

TEST_F(StockPanels, TheGridFollowsTheScreensAvailableArea)
{
    struct Case {
        // The full screen size goes in, not the area left after the margins; gridFor takes those
        // off itself.
        QSizeF screen;
        int columns, rows;
        QSize panel;
        // Left edges by column and top edges by row. Their product is the expected number of
        // frames, so an empty list means no panels at all.
        QList<int> xs, ys;
    };
    // The numbers follow from the area with 5 points around and between panels. For 1440 by 875
    // the area is 1380 by 805: two columns give (1380 - 15) / 2 = 682.5, cut to 682, and two rows
    // give (805 - 15) / 2 = 395. Positions use the uncut width, so the second column starts at 5 +
    // 682.5 + 5 = 692.5, cut to 692. That is why the columns at 2560 step by 623 once and by 624
    // afterwards.
    const Case cases[] = {
        {{1440, 875}, 2, 2, {682, 395}, {5, 692}, {5, 405}},
        {{1920, 1055}, 3, 2, {613, 485}, {5, 623, 1241}, {5, 495}},
        {{2560, 1415}, 4, 3, {618, 441}, {5, 628, 1252, 1876}, {5, 451, 898}},
        {{395, 295}, 1, 1, {325, 215}, {5}, {5}},
        {{394, 875}, 0, 2, {}, {}, {}},
        {{1440, 294}, 2, 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " x " << c.screen.height());
        const QVStockPanelsVC::Grid g = QVStockPanelsVC::gridFor(c.screen);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.rows, c.rows);
        // Must be fatal: the loop below indexes xs and ys by frame. In the last two cases one
        // count is 0, so there are no frames and the division by c.columns is not reached. One
        // point less than 395 by 295 in either direction is enough for that.
        ASSERT_EQ(g.frames.size(), c.xs.size() * c.ys.size());
        for (int i = 0; i < g.frames.size(); ++i) {
            EXPECT_EQ(g.frames.at(i).size(), c.panel);
            // Frames run row by row. With 3 columns, frame 4 is column 4 % 3 = 1 and row 4 / 3 =
            // 1, at (623, 495).
            EXPECT_EQ(g.frames.at(i).topLeft(), QPoint(c.xs.at(i % c.columns), c.ys.at(i / c.columns)));
        }
    }
    // The area is the screen less 60 points of width and 70 of height.
    EXPECT_EQ(QVStockPanelsVC::gridFor({1440, 875}).area, QSizeF(1380, 805));

    // No panels: placing only changes the page's security, refreshing does nothing.
    QVStockPanelsVC none(QSize(300, 200));
    // 300 by 200 is below the smallest screen that holds a panel, so the page is built with an
    // empty grid.
    EXPECT_TRUE(none.panelArray().isEmpty());
    none.jumpStockPanelsRefreshData(panelStock("00005.HK"));
    EXPECT_EQ(none.stockItem()->securityCode(), u"00005.HK");
    none.refreshStockPanels();
}

TEST_F(StockPanels, SecuritiesGoToTheFirstFreePanelThenReplacePanelZero)
{
    QVStockPanelsVC page(QSize(1440, 875));
    // Smaller than the grid on purpose: the panels are placed from the size given to the
    // constructor, not from the widget's own size.
    page.resize(1200, 700);
    page.show();
    ASSERT_EQ(page.panelArray().size(), 4);
    // Menu positions in these tests are indexes into this list, so 0 to 14 are valid.
    EXPECT_EQ(page.showTitArr().size(), 15);
    // Copies of the geometries, taken before anything is opened, so that they can be compared
    // after the page is resized.
    const QList<QRect> frames = [&] {
        QList<QRect> r;
        for (auto* p : page.panelArray())
            r << p->geometry();
        return r;
    }();
    EXPECT_EQ(frames.at(3), QRect(692, 405, 682, 395));

    // The same security twice fills two panels; a selected later panel does not matter.
    page.jumpStockPanelsRefreshData(panelStock("00700.HK"));
    page.jumpStockPanelsRefreshData(panelStock("00700.HK"));
    EXPECT_EQ(page.panelArray().at(1)->stockItem()->securityCode(), u"00700.HK");
    EXPECT_EQ(page.selectedPanel(), 1);
    // Called directly, as a panel calls its delegate when it is clicked. Panel 3 is now selected
    // while panel 2 is still the first free one.
    page.drawRectBorder(page.panelArray().at(3), true);
    EXPECT_EQ(page.selectedPanel(), 3);
    // Goes to panel 2, the first without a security, and the selection moves there from panel 3.
    page.jumpStockPanelsRefreshData(panelStock("00005.HK"));
    EXPECT_EQ(page.panelArray().at(2)->stockItem()->securityCode(), u"00005.HK");
    EXPECT_EQ(page.selectedPanel(), 2);
    // Fills panel 3, the last free one. The next security therefore has to replace an existing
    // one.
    page.jumpStockPanelsRefreshData(panelStock("AAPL", "20000", 2));

    // All filled: panel 0 takes it, with its menu reset to the page's lists and its period kept.
    QVSubStockPanelVC* first = page.panelArray().at(0);
    first->didSelectMenuIndex(11);
    // Swaps the menu for a single title, so the later comparison with showTitArr() passes only if
    // replacing the security restores the full list.
    first->setTabMenuNomValue(std::nullopt, {QStringLiteral("x")}, {2}, false);
    page.jumpStockPanelsRefreshData(panelStock("00001.HK"));
    EXPECT_EQ(first->stockItem()->securityCode(), u"00001.HK");
    EXPECT_EQ(first->titleArray(), page.showTitArr());
    // Position 11, chosen for the previous security, outlasts both the menu swap and the new
    // security.
    EXPECT_EQ(first->currentIndex(), 11);
    EXPECT_EQ(page.selectedPanel(), 0);
    EXPECT_EQ(page.stockItem()->securityCode(), u"00001.HK");

    // A resize of the page leaves the grid as it was.
    page.resize(600, 400);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page.panelArray().at(i)->geometry(), frames.at(i));

    // Clearing a panel makes the Hang Seng index the page's security; a click there keeps it.
    page.panelArray().at(3)->removePanelAction();
    EXPECT_EQ(page.stockItem()->securityCode(), u"HSI.HK");
    EXPECT_EQ(page.stockItem()->dataType(), u"10001");
    // Panel 3 is the only one without a security, so it is filled and panel 0 is not replaced a
    // second time.
    page.jumpStockPanelsRefreshData(panelStock("00005.HK"));
    EXPECT_EQ(page.panelArray().at(3)->stockItem()->securityCode(), u"00005.HK") << "the cleared panel is free again";

    // A header double click of a panel goes to the page's owner with its security.
    std::optional<QVStockItem> doubled;
    int doubles = 0;
    page.didMouseDoubleClickBlock = [&](const std::optional<QVStockItem>& s) { doubled = s, ++doubles; };
    // Panel 2 has held 00005.HK since the third security was opened, and nothing has replaced it.
    QWidget* header = page.panelArray().at(2)->topMenuBgView();
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(200, 15));
    EXPECT_EQ(doubles, 1);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->securityCode(), u"00005.HK");
}

TEST_F(StockPanels, ASubPanelKeepsItsPeriodAndZoomAndSelectsOnAChartDoubleClick)
{
    QVStockPanelsVC page(QSize(1440, 875));
    // Built on its own rather than taken from the page, so that the test can set its own delegate.
    // The page only supplies the menu lists.
    QVSubStockPanelVC panel(0, page.showTitArr(), page.showContrArr());
    Recorder rec;
    panel.setDelegate(&rec);
    panel.resize(682, 395);
    panel.show();
    EXPECT_TRUE(panel.subVCArray().isEmpty()) << "no content before a security";
    EXPECT_EQ(panel.stockName()->text(), QVLocalizedString("股票名称"));

    panel.stockPanelJumpRefreshUI(panelStock("00700.HK"));
    // One content widget for each menu title, built when the first security arrives.
    ASSERT_EQ(panel.subVCArray().size(), 15);
    EXPECT_EQ(panel.currentVc(), panel.chartForKind(0));
    EXPECT_TRUE(panel.chartForKind(0)->supportTradeTag());
    EXPECT_FALSE(panel.chartForKind(5)->supportTradeTag()) << "quarter K-lines carry no trade tags";

    // Zoom in the day chart, then the week chart opens at that zoom.
    panel.didSelectMenuIndex(2);
    // Plays the part of the day chart reporting a new zoom. The panel keeps the 7.5 itself, which
    // is how a chart opened later can start from it.
    panel.kLineTimeFactoryKlineLvlDidChanged(panel.chartForKind(2), 7.5);
    panel.didSelectMenuIndex(3);
    EXPECT_EQ(panel.currentVc(), panel.chartForKind(3));
    EXPECT_DOUBLE_EQ(panel.chartForKind(3)->klineLvl(), 7.5);

    // "60分" survives a clearing: the next security opens on it, and the menu is kept.
    panel.didSelectMenuIndex(11);
    // Drops the security and the contents but leaves the period and the zoom, which the checks
    // after the next security rely on.
    panel.removePanelAction();
    EXPECT_TRUE(panel.subVCArray().isEmpty());
    EXPECT_FALSE(panel.stockItem());
    EXPECT_TRUE(panel.switchBtn()->isHidden());
    panel.stockPanelJumpRefreshUI(panelStock("00005.HK"));
    EXPECT_EQ(panel.currentIndex(), 11);
    EXPECT_EQ(panel.currentVc(), panel.chartForKind(11));
    EXPECT_EQ(panel.switchBtn()->text(), page.showTitArr().at(11));
    // The zoom reported by the day chart of 00700.HK still holds for 00005.HK, after a clearing
    // and a rebuild of the charts.
    EXPECT_DOUBLE_EQ(panel.klineLvl(), 7.5);

    // A double click on the chart area only selects the panel.
    const int selects = rec.selects;
    QTest::mouseDClick(panel.currentVc(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_GT(rec.selects, selects);
    EXPECT_EQ(rec.doubleClicks, 0);
    QTest::mouseDClick(panel.topMenuBgView(), Qt::LeftButton, {}, QPoint(300, 15));
    EXPECT_EQ(rec.doubleClicks, 1);

    // The name field fits its text up to 276 points.
    EXPECT_EQ(QVSubStockPanelVC::nameWidthFor(120), 130);
    EXPECT_EQ(QVSubStockPanelVC::nameWidthFor(276), 286);
    EXPECT_EQ(QVSubStockPanelVC::nameWidthFor(280), 100);

    // Showing a quote layout hands it the security.
    panel.didSelectMenuIndex(14);
    ASSERT_TRUE(panel.quotePanel(1));
    ASSERT_TRUE(panel.quotePanel(1)->stockItem());
    EXPECT_EQ(panel.quotePanel(1)->stockItem()->securityCode(), u"00005.HK");
    // A position beyond the contents shows none.
    panel.didSelectMenuIndex(20);
    EXPECT_FALSE(panel.currentVc());
}

TEST_F(StockPanels, ASearchEndsTheOldSubscriptionAndTheButtonsFollowTheSecurity)
{
    QVStockPanelsVC page(QSize(1440, 875));
    QVSubStockPanelVC panel(0, page.showTitArr(), page.showContrArr());
    panel.resize(682, 395);
    panel.show();
    const QVStockItem tencent = panelStock("00700.HK");
    panel.stockPanelJumpRefreshUI(tencent);
    // Subscribes by hand so that there is an old order for the search to end; the assertion after
    // it makes sure the later check is not met by default.
    panel.priceFeed().reqOrderStockInfo(tencent);
    ASSERT_TRUE(panel.priceFeed().orderedItem());
    // A search hands over a QVStockModel, not a QVStockItem, so this path also covers turning one
    // into the other.
    auto entry = std::make_shared<QVStockModel>();
    entry->setSecurityCode(QStringLiteral("00005.HK"));
    entry->setName(QStringLiteral("00005"));
    entry->setDataType(QStringLiteral("10000"));
    panel.stockItemChangedWithSearchItem(entry);
    EXPECT_EQ(panel.stockItem()->securityCode(), u"00005.HK");
    // Passes with no order or with one for another security. The first operand keeps an empty
    // order from being dereferenced.
    EXPECT_FALSE(panel.priceFeed().orderedItem() && panel.priceFeed().orderedItem()->securityCode() == u"00700.HK");

    // A stock is tradable; an index (type 7) shows no trade button and moves the watchlist button.
    EXPECT_TRUE(panel.tradeBtn()->isVisibleTo(&panel));
    // The watchlist button's offset is 75 beside a trade button and 33 without one.
    EXPECT_EQ(panel.addPptBtnTrading(), 75);
    panel.stockPanelJumpRefreshUI(panelStock("HSI.HK", "10001", 0, 7));
    EXPECT_FALSE(panel.tradeBtn()->isVisibleTo(&panel));
    EXPECT_EQ(panel.addPptBtnTrading(), 33);

    // The trade button opens the fast trade window for the security.
    panel.stockPanelJumpRefreshUI(tencent);
    QString traded;
    // The hook refers to the local traded, so it is reset at the end of the test, before that
    // string goes out of scope.
    qv::StockDetailServices::current().showFastTradeWin = [&](const QVStockItem& s, int) { traded = s.securityCode(); };
    QTest::mouseClick(panel.tradeBtn(), Qt::LeftButton);
    EXPECT_EQ(traded, u"00700.HK");
    qv::StockDetailServices::resetForTesting();
}

TEST_F(StockPanels, TheWatchlistButtonOpensTheGroupWindowInRemovalModeForAListedSecurity)
{
    UserModel::currentUser().setServices(std::make_shared<watchlisttest::Services>());
    // A scope guard: a shared_ptr runs its deleter even when it holds null, so the user's services
    // are taken out again on each way out, including a failed assertion.
    const std::shared_ptr<void> plainSession(nullptr, [](void*) { UserModel::currentUser().setServices(nullptr); });
    QVOptionalStocksManager* groups = QVOptionalStocksManager::current();
    ASSERT_TRUE(groups);
    watchlisttest::loadGroups(*groups, {watchlisttest::allGroupOf(2)});
    QList<int> modes;
    // Records only the mode and does not run the completion function, so no group changes as a
    // result of the clicks.
    qv::StockDetailServices::current().showOptionalGroupPopup = [&](QWidget*, const QVStockItem&, int type,
                                                                    const QStringList&, std::function<void()>) {
        modes << type;
    };
    // Declared after modes, so it is destroyed first and the hook is gone before the list it
    // refers to.
    const std::shared_ptr<void> plainHooks(nullptr, [](void*) { qv::StockDetailServices::resetForTesting(); });
    QVStockPanelsVC page(QSize(1440, 875));
    page.jumpStockPanelsRefreshData(panelStock("00001.HK"));
    page.jumpStockPanelsRefreshData(panelStock("00700.HK"));
    QTest::mouseClick(page.panelArray().at(0)->addOptionalBtn(), Qt::LeftButton);
    QTest::mouseClick(page.panelArray().at(1)->addOptionalBtn(), Qt::LeftButton);
    // 1 is the removal mode, for 00001.HK, which is in the loaded group; 0 is for 00700.HK, which
    // is not.
    EXPECT_EQ(modes, (QList<int>{1, 0}));
    // Every panel reads its image again: listed, not listed.
    QTRY_COMPARE(page.panelArray().at(0)->addOptionalImageName(), QStringLiteral("QVStock_zxAdd"));
    QTRY_COMPARE(page.panelArray().at(1)->addOptionalImageName(), QStringLiteral("QVStock_zxNoExist"));
    // An empty panel opens nothing.
    page.panelArray().at(2)->addOptionalAction();
    EXPECT_EQ(modes.size(), 2);
}

TEST_F(StockPanels, TheQuotePanelKeepsItsCopyAndSizesItsBookByLayoutAndMarket)
{
    // With the preference on, a panel opens with the short book, 140 high in layout 0 and 170 in
    // layout 1.
    QVPreferenceManager::setPreferenceValue(true, QVQuotePanelVC::kFiveLevelPreferenceKey);
    struct Case {
        int layout;
        qint64 market;
        int pick;   // -1: none
        int book;
    };
    // In market 0 a pick can make the book 100 higher, but the pick that does so differs: 1 takes
    // layout 0 from 140 to 240, and 2 takes layout 1 from 170 to 270. Pick 2 in layout 0 and pick
    // 0 in layout 1 leave the short book.
    const Case cases[] = {
        {0, 0, -1, 140}, {1, 0, -1, 170}, {0, 0, 2, 140}, {1, 0, 2, 270}, {0, 0, 1, 240}, {1, 0, 0, 170},
        {0, 2, 1, 140}, {1, 2, 1, 170}, // other markets ignore picks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " market " << c.market << " pick " << c.pick);
        QVQuotePanelVC panel(c.layout, c.market);
        panel.resize(800, 400);
        panel.show();
        if (c.pick >= 0)
            panel.fiveLevelViewDidSelectType(panel.levView(), c.pick);
        EXPECT_EQ(panel.levViewHeight(), c.book);
    }

    // A US panel switched to Hong Kong keeps its 140/170 book until a pick.
    QVPreferenceManager::setPreferenceValue(false, QVQuotePanelVC::kFiveLevelPreferenceKey);
    for (int layout : {0, 1}) {
        QVQuotePanelVC panel(layout, 2);
        panel.resize(800, 400);
        panel.show();
        // Changing the market and refreshing does not recompute the book, so the height from
        // market 2 stays although the preference is now off.
        panel.setMarketType(0);
        panel.refreshQuotePanelData(nullptr);
        EXPECT_EQ(panel.levViewHeight(), layout == 0 ? 140 : 170);
        QVQuotePanelVC hk(layout, 0);
        // Builds the components without showing the panel. A panel created for market 0 reads the
        // preference at this point and opens with the tall book.
        hk.viewDidLoad();
        EXPECT_EQ(hk.levViewHeight(), layout == 0 ? 240 : 270) << "without the five-level preference";
    }

    // The same code keeps the held copy; none leaves the other components on their security.
    QVQuotePanelVC panel(1, 0);
    panel.resize(800, 400);
    panel.show();
    const QVStockItem tencent = panelStock("00700.HK");
    panel.refreshQuotePanelData(&tencent);
    // Differs from the held security in name only, which shows that the comparison goes by code.
    QVStockItem renamed = tencent;
    renamed.setName(QStringLiteral("other"));
    panel.refreshQuotePanelData(&renamed);
    // The second refresh carried the same code, so the base info was not set again.
    EXPECT_EQ(panel.baseInfoSetCount(), 1);
    EXPECT_EQ(panel.stockItem()->name(), tencent.name());
    panel.refreshQuotePanelData(nullptr);
    ASSERT_TRUE(panel.perTradeVC()->item());
    EXPECT_EQ(panel.perTradeVC()->item()->securityCode(), u"00700.HK");
    EXPECT_EQ(panel.levView()->stockItem().securityCode(), u"00700.HK");
    EXPECT_EQ(panel.brokersVC()->stockItem()->securityCode(), u"00700.HK");
    // The two refreshes are those with tencent and renamed; the null one does not count. Unlike
    // the base info, the queue is refreshed even when the code is unchanged.
    EXPECT_EQ(panel.brokersVC()->refreshCount(), 2) << "each refresh with a security refreshes the broker queue";
    // Layout 1's tick list reaches 24 points above the panel's top edge.
    EXPECT_EQ(panel.perTradeVC()->geometry().top(), -24);
    EXPECT_EQ(panel.baseInfoVC()->geometry(), QRect(0, 0, 410, 60));
    // The line starts where the 410 wide base info ends and runs the full 400 points of the
    // panel's height.
    EXPECT_EQ(panel.line()->geometry(), QRect(410, 0, 1, 400));
}

TEST_F(StockPanels, BothSkinsPaintTheSelectedBorder)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVStockPanelsVC page(QSize(1440, 875));
        page.resize(1400, 820);
        page.show();
        // Opening the security also selects panel 0, so one page gives both borders: selected on
        // panel 0, plain on panel 1.
        page.jumpStockPanelsRefreshData(panelStock("00700.HK"));
        QVSubStockPanelVC* first = page.panelArray().at(0);
        QVSubStockPanelVC* second = page.panelArray().at(1);
        const QImage a = first->grab().toImage();
        const QImage b = second->grab().toImage();
        // The border colours may be translucent: drawn over the panel's background.
        auto over = [](const QColor& fg, const QColor& bg) {
            // Plain alpha blending over an opaque background: at alpha 0.5, a channel of 1.0 over
            // 0.2 gives 0.5 + 0.1 = 0.6. An opaque border comes out unchanged.
            const double a = fg.alphaF();
            return QColor::fromRgbF(fg.redF() * a + bg.redF() * (1 - a), fg.greenF() * a + bg.greenF() * (1 - a),
                                    fg.blueF() * a + bg.blueF() * (1 - a));
        };
        const QColor bg = qv::skinColor("kTheme_kmain_bg");
        // The point lies on the leftmost pixel column, about halfway down the 395 high panel, so
        // it hits the border and not the header or the content. The 3 is a tolerance for rounding
        // in the blend.
        EXPECT_TRUE(qvtest::colorAt(a, {0, 200}, over(qv::skinColor("kTheme_f_high"), bg), 3));
        EXPECT_TRUE(qvtest::colorAt(b, {0, 200}, over(qv::skinColor("kTheme_f_main"), bg), 3));
        // Kept for looking at by eye; the result of saving is not checked.
        page.grab().save(qvtest::shotPath(QStringLiteral("stock-panels-%1.png").arg(skin)));
    }
}

TEST_F(StockPanels, AQuotePanelChosenFromTheMenuShowsItsFourComponents)
{
    // Chosen on a panel already on screen: the quote panel builds its components as it is shown.
    QVStockPanelsVC page(QSize(1440, 875));
    page.resize(1400, 820);
    page.show();
    page.jumpStockPanelsRefreshData(panelStock("00700.HK"));
    QVSubStockPanelVC* panel = page.panelArray().at(0);
    for (int index : {13, 14}) {
        SCOPED_TRACE(index);
        panel->didSelectMenuIndex(index);
        QVQuotePanelVC* quote = panel->quotePanel(index - 13);
        ASSERT_TRUE(quote);
        // Checked first because a child widget is visible only if its ancestors are; otherwise
        // each component below would fail for the same cause.
        ASSERT_TRUE(quote->isVisible());
        ASSERT_TRUE(quote->baseInfoVC());
        // The casts give the list a single element type, which the loop needs since the components
        // are of different classes.
        for (QWidget* part : {static_cast<QWidget*>(quote->baseInfoVC()), static_cast<QWidget*>(quote->perTradeVC()),
                              static_cast<QWidget*>(quote->levView()), static_cast<QWidget*>(quote->brokersVC()),
                              static_cast<QWidget*>(quote->line())})
            EXPECT_TRUE(part->isVisible()) << part->metaObject()->className();
        EXPECT_EQ(quote->stockItem()->securityCode(), u"00700.HK");
    }
}

TEST_F(StockPanels, TheQuotePanelCountsABrokerMonitorOpenedFromItsQueue)
{
    QStringList events;
    QVZHelper::Services services;
    services.hasLogin = [] { return true; };
    // Records the event name in place of sending the form. Neither callback is run, so counting
    // must not depend on a reply.
    services.postSignedForm = [&](const QString&, const QString&, const QVariantMap& parameters,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << parameters.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(services);
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        // Each layout starts from an empty list, so the comparison below proves exactly one event
        // for each.
        events.clear();
        QVQuotePanelVC panel(layout, 0);
        panel.viewDidLoad();
        auto* queue = dynamic_cast<TradingBrokersVC*>(panel.brokersVC()->panel());
        ASSERT_TRUE(queue);
        ASSERT_TRUE(queue->tradVCBlock);
        // The second argument tells the two uses apart: false for a plain click, true for an
        // opened broker monitor.
        queue->tradVCBlock(queue, false);
        EXPECT_TRUE(events.isEmpty()) << "a plain click on the queue is not counted";
        queue->tradVCBlock(queue, true);
        EXPECT_EQ(events, QStringList{QStringLiteral("Stock_detail_brokers")});
    }
    // The services hold a reference to the local events, so they are replaced by empty ones before
    // the test returns.
    QVZHelper::defaultHelper().setServices({});
}

TEST_F(StockPanels, ThePeriodMenuOpensTenPointsLeftOfAndBelowTheSwitchButton)
{
    QVStockPanelsVC page(QSize(1440, 875));
    page.resize(1400, 820);
    page.show();
    // The expected corner is in global coordinates, which are dependable only once the window is
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.jumpStockPanelsRefreshData(panelStock("00700.HK"));
    QVSubStockPanelVC* panel = page.panelArray().at(0);
    panel->switchTypeAction();
    QMenu* menu = panel->minutesKMenu();
    ASSERT_TRUE(menu);
    // Polls while events are processed, since the menu need not be visible as soon as the action
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, qvtest::deadlineMs(5000)));
    const QRect button = panel->switchBtn()->geometry();
    // The button's geometry is relative to the header, so it is mapped from there. QRect::bottom()
    // is the last row inside the rectangle: with top 5 and height 20 it is 24, and the 1 added
    // gives the real lower edge, 25.
    const QPoint corner = panel->topMenuBgView()->mapToGlobal(QPoint(button.left(), button.bottom() + 1));
    EXPECT_EQ(menu->geometry().topLeft(), corner + QPoint(-10, 10));
    EXPECT_EQ(menu->actions().size(), 15);
    menu->close();
}
