// The main window without servers: its set-up, the module switch, the panels toggle, the saved
// module path and the teardown.
#include "watchlist/compact/QVListWinWC.h"
#include "data/push/DelayTimeModel.h"
#include "ui/dialogs/QVMessageWC.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "ui/search/QVStockSearchVc.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "data/center/QVDataCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "data/security/QVStockModel.h"
#include "quote/QVStockDetailVC.h"
#include "quote/QVStockModuleView.h"
#include "quote/modules/QVStockPanelsVC.h"
#include "quote/related/QVSpecifiedSectionVC.h"
#include "quote/ticks/QVPreDealDetailPageVC.h"
#include "analysis/ccass/QVCountingAnalysisVc.h"
#include "analysis/centre/QVAnalyzeVC.h"
#include "analysis/warrant/cbbc/QVCowBearAnalyzeVC.h"
#include "analysis/warrant/QVWarrantStrategy.h"
#include "analysis/warrant/QVWarrantStrategyMenuTopView.h"
#include "analysis/warrant/QVWarrantStrategyMenuView.h"
#include "analysis/options/screener/QVUsOptionStrategy.h"
#include "app/dialogs/QVDialogHandler.h"
#include "data/entitlement/EntitlementServices.h"
#include "strategy/centre/QVStrategyVC.h"
#include "strategy/picker/QVStockPickerVC.h"
#include "market/home/QVMarketVC.h"
#include "trade/workspace/QVDealChartsVC.h"
#include "trade/workspace/QVTradeRegularVC.h"
#include "trade/workspace/QVTradeVC.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "app/shell/QVShellHooks.h"
#include "app/QVDialogServices.h"
#include "quote/broker/QVBrokerMonitorServices.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "market/home/QVHKMarket.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "ui/controls/QVTipsButton.h"

#include <QPointer>
#include <QPushButton>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <stdexcept>

using mainwindowtest::MainWindowFixture;

namespace {

// The Hong Kong security that many of the tests start from. It comes back by value, so a test can
// change its copy without touching another's, and the assertions compare its code, 00700.HK.
QVStockItem tencent()
{
    return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
}

} // namespace

using MainWindow = MainWindowFixture;

// Runs setUpMainWindow twice with no teardown in between and compares the step names that each run
// leaves in setUpSteps(). The first run contains frameToScreen; the second must not, because
// sizing to the screen again would throw away a frame the user has chosen.
TEST_F(MainWindow, SetUpRunsItsStepsInOrderAndOnlyTheFirstSizesTheWindow)
{
    // The item is added and switched off by hand before set-up: with an empty session id
    // updateTopMenuState disables it. The session id is then filled in without another call, so
    // the item can be enabled later only if set-up runs that step itself.
    QAction* trade = window->winMenuMain()->addAction(QStringLiteral("trade"));
    trade->setData(QVMainWindowCtr::kLoginMenuTagTrade);
    UserModel::currentUser().setSid(QString());
    window->updateTopMenuState();
    EXPECT_FALSE(trade->isEnabled());
    UserModel::currentUser().setSid(QStringLiteral("session"));

    // Read before set-up because set-up clears the flag, and the same test expects it to be false
    // afterwards.
    ASSERT_TRUE(window->firstLoad());
    window->setUpMainWindow();
    // The whole list is compared, so adding, dropping or moving a step in setUpMainWindow means
    // changing it here too. The saved module is opened after the side bar and the content have
    // been built, and firstLoad is the last entry.
    EXPECT_EQ(window->setUpSteps(),
              (QStringList{"initialState", "frameToScreen", "loadDatabase", "_setUpColor", "redrawHeaderView",
                           "updateTopMenuState", "topLine", "_setUpSearchView", "_initSideBar", "_initContent",
                           "_timerRefresh", "keyboardElf", "jumpToSavedModule", "reqGetAllTechIdxParam",
                           "registeHotKeys", "firstLoad"}));
    EXPECT_TRUE(window->initialState());
    EXPECT_FALSE(window->firstLoad());
    EXPECT_TRUE(trade->isEnabled()) << "menu items tagged 2 follow the login";
    // The expected size is the available screen area raised to the window's minimum in each
    // direction. For example, an 800 by 600 area with a minimum of 1000 by 500 gives 1000 by 600,
    // so the check also holds on a small screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->geometry().topLeft(), screen.topLeft());
    EXPECT_EQ(window->geometry().size(), screen.size().expandedTo(window->minimumSize()));

    // First login: the market page alone in the content area, panels button hidden, lock button
    // shown for an opened account with the unlock tip.
    EXPECT_EQ(contentViews(), QList<QWidget*>{pageView(QVMainModule::Market)});
    EXPECT_EQ(window->currentTabType(), 0);
    EXPECT_FALSE(window->toolButton(QVMainWindowCtr::StockPanels)->isVisibleTo(window.get()));
    EXPECT_TRUE(window->toolButton(QVMainWindowCtr::DealLock)->isVisibleTo(window.get()));
    EXPECT_EQ(window->toolButton(QVMainWindowCtr::DealLock)->text(), u"解锁交易");

    // A re-login without teardown keeps the user's frame and the chrome.
    window->setGeometry(100, 100, 1200, 800);
    // The frame is read back rather than taken as 100, 100, 1200, 800, since a minimum size or the
    // platform may change what was asked for.
    const QRect frame = window->geometry();
    // A QPointer turns null when its object is destroyed. If the second set-up deleted the side
    // bar and built another, sideBar.data() would be null and differ from sideBarVc(). The child
    // counts further down catch the other case, a second bar added beside the first.
    QPointer<QVSideBarVC> sideBar = window->sideBarVc();
    QPointer<QVStatusBarView> statusBar = window->qvStatusBar();
    window->setUpMainWindow();
    EXPECT_FALSE(window->setUpSteps().contains(QStringLiteral("frameToScreen")));
    EXPECT_EQ(window->geometry(), frame);
    EXPECT_EQ(window->sideBarVc(), sideBar.data());
    EXPECT_EQ(window->qvStatusBar(), statusBar.data());
    EXPECT_EQ(window->findChildren<QVSideBarVC*>().size(), 1);
    EXPECT_EQ(window->findChildren<QVStatusBarView*>().size(), 1);
    EXPECT_EQ(contentViews().size(), 1);
}

// Runs set-up once per row on the same window with the user changed just before, so the button has
// to be worked out afresh on every set-up. The last row follows one that showed the button, which
// proves that it is hidden again and not merely left hidden.
TEST_F(MainWindow, LockButtonOnlyForAnOpenedAccount)
{
    // The first two fields are the input and the last two the expected result. The row with status
    // 1 still expects a text, because a hidden button keeps its text and image in step with the
    // user's state.
    struct Case {
        const char* status;
        bool unlocked;
        bool shown;
        const char* tip;
    } cases[] = {{"6", false, true, "解锁交易"}, {"6", true, true, "锁定交易"}, {"1", false, false, "解锁交易"}};
    for (const Case& c : cases) {
        UserModel::currentUser().setStatus(QString::fromLatin1(c.status));
        UserModel::currentUser().setHasLoginStockAccount(c.unlocked);
        window->setUpMainWindow();
        EXPECT_EQ(window->toolButton(QVMainWindowCtr::DealLock)->isVisibleTo(window.get()), c.shown) << c.status;
        EXPECT_EQ(window->toolButton(QVMainWindowCtr::DealLock)->text(), QString::fromUtf8(c.tip));
        // The image shows the present state while the text offers the opposite action: with
        // unlocked true the image is the open lock and the text is 锁定交易, "lock trading".
        EXPECT_EQ(window->toolImageName(QVMainWindowCtr::DealLock),
                  c.unlocked ? u"QVCommon_locktrade_open" : u"QVCommon_locktrade");
    }
}

// Walks through the module numbers with swithToModule and checks after each that the tab type, the
// side bar and the content area agree, then covers the numbers that show no page and the two
// requests a market page can send to the window.
TEST_F(MainWindow, ModuleSwitchShowsExactlyOneModuleAndSelectsItsTab)
{
    window->setUpMainWindow();
    // The window starts on the market page, so the first row is already a real change. The table
    // ends with module 0 because the checks after the loop expect tab 0. Module numbers and pages
    // are separate numberings, which is why each row names both.
    struct Case {
        int module;
        QVMainModule::Page page;
    } cases[] = {{1, QVMainModule::StockDetail}, {2, QVMainModule::Strategy}, {3, QVMainModule::Analysis},
                 {4, QVMainModule::Trade},       {5, QVMainModule::Panel},    {0, QVMainModule::Market}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        window->swithToModule(c.module, tencent());
        EXPECT_EQ(window->currentTabType(), c.module);
        EXPECT_EQ(window->sideBarVc()->selectedIndex(), c.module);
        EXPECT_EQ(contentViews(), QList<QWidget*>{pageView(c.page)});
        EXPECT_EQ(window->_currentContentView(), pageView(c.page));
        // The panels button belongs to the stock tab: it must appear on module 1 and go away again
        // on the next row, module 2.
        EXPECT_EQ(window->toolButton(QVMainWindowCtr::StockPanels)->isVisibleTo(window.get()), c.module == 1);
    }

    // Module 6 opens the fast trade window and leaves the tab alone; 7 and -1 do nothing.
    std::optional<QVStockItem> traded;
    // The hook records the security in place of opening a trade window. An empty optional means
    // that no call has handed one over yet. The lambda holds a reference to the local, so the
    // local has to outlive the calls made here.
    window->hooks().showFastTradeWin = [&](const std::optional<QVStockItem>& s) { traded = s; };
    for (int module : {6, 7, -1})
        window->swithToModule(module, tencent());
    ASSERT_TRUE(traded);
    EXPECT_EQ(traded->securityCode(), u"00700.HK");
    EXPECT_EQ(window->currentTabType(), 0);
    EXPECT_EQ(contentViews().size(), 1);

    // A market page's trade request opens the fast trade window for the security.
    traded.reset();
    auto* market = qobject_cast<QVMarketVC*>(pageView(QVMainModule::Market));
    ASSERT_TRUE(market);
    market->tradeStock(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
    // The optional was emptied before the request, so a value here must come from the market page.
    // The code also differs from the 00700.HK recorded earlier, which rules out a leftover.
    ASSERT_TRUE(traded);
    EXPECT_EQ(traded->securityCode(), u"AAPL");
    // Its open-security request goes to the stock tab.
    market->openStock(tencent());
    EXPECT_EQ(window->currentTabType(), 1);
}

// Follows one trade page through the ways the window reaches it: the security passed with the
// module switch, the three-second tick, a trade hot key and an order notice. The user's trading
// state is set before set-up so that the module opens with it in place.
TEST_F(MainWindow, TradeModuleIsTheWorkspaceTakingStocksTicksAndTradeKeys)
{
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    UserModel::currentUser().setUsStockStatus(QStringLiteral("2"));
    UserModel::currentUser().setHasLoginStockAccount(true);
    window->setUpMainWindow();
    window->show();
    window->swithToModule(4, QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("x"), QStringLiteral("20000")));
    auto* trade = qobject_cast<QVTradeVC*>(pageView(QVMainModule::Trade));
    ASSERT_TRUE(trade);
    EXPECT_TRUE(trade->isVisible());
    // The stock's market tab and page.
    EXPECT_EQ(trade->selectIndex(), 1);
    // The tab index and the argument of page() are different numberings. The 20000 security
    // selects index 1 but is shown on page 2, while the Hong Kong tab is index 0 and page 0.
    // page() gives null for a page that has not been built.
    ASSERT_TRUE(trade->page(2));
    EXPECT_EQ(trade->page(2)->chartsVC()->stockItem().securityCode(), u"AAPL");
    EXPECT_EQ(trade->shownView(), trade->page(2));
    // The 3-second tick reaches the shown page only; trade keys go to the module.
    window->threeSecondRefresh();
    // Page 1 is still null after the tick, so refreshing the module does not build pages that
    // nobody has opened.
    EXPECT_FALSE(trade->page(1));
    window->handleTradeHotKeyActionWithKeyId(QStringLiteral("KeyId_OrderPricePlus"), true);
    EXPECT_EQ(window->lastKeyAction(), u"KeyId_OrderPricePlus");
    // A clicked condition-order notice of a Hong Kong stock: the Hong Kong tab, its condition orders.
    QVShellHooks hooks;
    window->fillShellHooks(hooks);
    ASSERT_TRUE(hooks.orderPushJumpTab);
    // fillShellHooks puts the window's own handlers into the struct, so this call comes back into
    // the trade module. The first argument ends up as tab index 0, and the text "1" as index 1 of
    // that page's order list.
    hooks.orderPushJumpTab(0, QStringLiteral("1"));
    EXPECT_EQ(trade->selectIndex(), 0);
    EXPECT_EQ(trade->page(0)->orderListVC()->currentIndex(), 1);
    // The current user is reached through a static accessor and is not owned by this test, so the
    // login and the US status are put back by hand.
    UserModel::currentUser().setHasLoginStockAccount(false);
    UserModel::currentUser().setUsStockStatus(QString());
}

// Calls swithToModule(1) while the stock tab is already showing. The page widget and the back
// stack must stay as they were, while the detail page, the selected item and the open helper
// windows move from 00700.HK to AAPL.
TEST_F(MainWindow, StockTabAgainSwapsNothingButTakesTheSecurity)
{
    window->setUpMainWindow();
    window->swithToModule(1, tencent());
    // The shown widget and the back stack are captured before the second switch. Comparing the
    // same widget pointer afterwards tells a page that was kept from an equal one that was
    // rebuilt.
    QWidget* shown = contentViews().value(0);
    const QList<QVariantMap> back = window->stack().stackArray();
    // An open tick-detail window and an open board window follow the page's security.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QVDialogHandler& router = window->dialogHandler();
    router.showPerDealDetailWithStockItem(tencent(), 1);
    router.showSpecifiedSectionWin(tencent());
    QVPreDealDetailPageVC* ticks = router.perDealDetailPage();
    // The router may have no such window, so it is checked before its child is looked up. The
    // assertion that follows stops the test before a null pointer is used.
    auto* boards = router.window(QVDialogHandler::kSpecWindow) ? router.window(QVDialogHandler::kSpecWindow)->findChild<QVSpecifiedSectionVC*>() : nullptr;
    ASSERT_TRUE(ticks && router.window(QVDialogHandler::kModOrderWindow)->isVisible() && boards);
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    window->swithToModule(1, aapl);
    EXPECT_EQ(ticks->stockItem()->securityCode(), u"AAPL") << "the tick-detail window follows";
    EXPECT_EQ(boards->stockItem()->securityCode(), u"AAPL") << "the board window follows";
    router.window(QVDialogHandler::kModOrderWindow)->close();
    router.window(QVDialogHandler::kSpecWindow)->close();
    EXPECT_EQ(contentViews(), QList<QWidget*>{shown});
    EXPECT_EQ(window->stack().stackArray(), back) << "no new place on the back stack";
    auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
    EXPECT_EQ(detail->stockItem().securityCode(), u"AAPL");
    ASSERT_TRUE(window->currentSelectedStockItem());
    EXPECT_EQ(window->currentSelectedStockItem()->securityCode(), u"AAPL");
    // A missing key and an empty group id both read as an empty string here. Either is accepted: a
    // security opened without a group must not carry a group id.
    EXPECT_EQ(window->optionalGroupInfo().value(QStringLiteral("groupId")).toString(), QString());

    // A security of no known kind only selects the tab.
    QVStockItem other = aapl;
    other.setSecurityCode(QStringLiteral("XYZ"));
    other.setStockType(-1);
    window->swithToModule(1, other);
    EXPECT_EQ(detail->stockItem().securityCode(), u"AAPL");
}

// A security picked in the broker monitor's lists opens through the shell's hook on the detail
// page, even while the stock tab shows the panels.
TEST_F(MainWindow, TheBrokerMonitorsPickOpensTheDetailPageOverThePanels)
{
    window->setUpMainWindow();
    window->swithToModule(1, tencent());
    window->stockPanelsAction();
    ASSERT_TRUE(window->isPnaels());
    // The getter passed to the services holds a QPointer, not a plain pointer. The installed
    // services can outlive the window, and the getter then returns null instead of a dangling
    // address.
    QPointer<QVMainWindowCtr> shell = window.get();
    qv::installDialogServices([shell] { return shell.data(); }, nullptr);
    ASSERT_TRUE(QVBrokerMonitorServices::current().openStockFromMonitor);
    QVBrokerMonitorServices::current().openStockFromMonitor(
        QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000")));
    // The stock tab was showing the panels for 00700.HK, so the pick has to do two things: leave
    // the panels and load 00005.HK into the detail page.
    EXPECT_FALSE(window->isPnaels());
    EXPECT_EQ(contentViews(), QList<QWidget*>{pageView(QVMainModule::StockDetail)});
    auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->stockItem().securityCode(), u"00005.HK");
}

// One long run in which every step starts from the state the last one left: the chosen sub-page,
// the panels' security and the detail page's security. Moving or removing a stockPanelsAction call
// changes which page the later steps start on.
TEST_F(MainWindow, PanelsToggleAndBrokerMonitor)
{
    window->setUpMainWindow();
    window->swithToModule(1, tencent());
    window->stockPanelsAction();
    EXPECT_TRUE(window->isPnaels());
    EXPECT_EQ(contentViews(), QList<QWidget*>{pageView(QVMainModule::StockPanels)});
    // The button names the page that the next press leads to, not the one on show. On the panels
    // it offers the stock detail, 切换个股详情, and on the detail page the panels, 切换多股同列.
    EXPECT_EQ(window->toolButton(QVMainWindowCtr::StockPanels)->text(), u"切换个股详情");
    auto* panels = qobject_cast<QVStockPanelsVC*>(pageView(QVMainModule::StockPanels));
    ASSERT_TRUE(panels->stockItem());
    EXPECT_EQ(panels->stockItem()->securityCode(), u"00700.HK") << "the panel takes the detail page's security";
    // The 3-second tick reaches the page only while it shows.
    const int ticks = panels->refreshCount();
    window->threeSecondRefresh();
    EXPECT_EQ(panels->refreshCount(), ticks + 1);
    window->swithToModule(0, std::nullopt);
    window->threeSecondRefresh();
    EXPECT_EQ(panels->refreshCount(), ticks + 1);

    // Another tab and back: the panels page stays chosen.
    window->swithToModule(0, std::nullopt);
    window->swithToModule(1, std::nullopt);
    EXPECT_EQ(contentViews(), QList<QWidget*>{pageView(QVMainModule::StockPanels)});

    // The broker monitor opens a security: back to the detail page.
    window->setIsBroMonitor(true);
    const QVStockItem hsbc = QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    window->swithToModule(1, hsbc);
    // The broker monitor flag is what takes the stock tab off the panels; the step before shows
    // that a return to the tab keeps them. The switch also clears the flag, so it counts for one
    // jump and later ones keep the user's choice.
    EXPECT_FALSE(window->isPnaels());
    EXPECT_FALSE(window->isBroMonitor());
    EXPECT_EQ(contentViews(), QList<QWidget*>{pageView(QVMainModule::StockDetail)});
    EXPECT_EQ(window->toolButton(QVMainWindowCtr::StockPanels)->text(), u"切换多股同列");
    EXPECT_EQ(window->toolImageName(QVMainWindowCtr::StockPanels), u"QVStock_Panels");
    auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
    EXPECT_EQ(detail->stockItem().securityCode(), u"00005.HK");

    // A marquee click while the panels page shows puts the security into the next free panel.
    window->stockPanelsAction();
    window->swithToModule(0, std::nullopt);
    // The jump starts on tab 0 with the panels chosen. It must bring up the stock tab yet leave
    // the detail page on 00005.HK, because while the panels are chosen the security goes to them.
    window->stocksInterfaceJump(tencent());
    EXPECT_EQ(window->currentTabType(), 1);
    EXPECT_EQ(panels->stockItem()->securityCode(), u"00700.HK");
    EXPECT_EQ(detail->stockItem().securityCode(), u"00005.HK");
    // This press leaves the panels and the next one returns to them, so the double click below
    // again starts from the panels page.
    window->stockPanelsAction();

    // Double-clicking an empty panel opens the Hang Seng Index on the detail page.
    window->stockPanelsAction();
    window->didMouseDoubleClick(std::nullopt);
    EXPECT_FALSE(window->isPnaels());
    EXPECT_EQ(detail->stockItem().securityCode(), u"HSI.HK");
    EXPECT_EQ(detail->stockItem().dataType(), u"10001");
}

// Makes three round trips: go to a place, tear down, read the stored record, set up again and look
// at the page. Reading the record in the middle shows whether a failure lies in the saving or in
// the restoring.
TEST_F(MainWindow, SavedPathRoundTripThroughTeardown)
{
    window->setUpMainWindow();
    // The analysis centre's warrant market tab (a tab for every user) and, on its CCASS tab,
    // the hub's own sub-tab survive the teardown.
    window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 3},
                                             {qv::kPathFirstMenu, QStringLiteral("4")},
                                             {qv::kPathSecondMenu, QString()},
                                             {qv::kPathModel, QStringLiteral("info")}});
    ASSERT_EQ(window->currentTabType(), 3);
    // The teardown writes the current place to the preference, and the next set-up reads it back
    // through its jumpToSavedModule step. The record therefore has to be read after this call.
    window->deallocContent();
    QVariantMap saved = QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit).toMap();
    EXPECT_EQ(saved.value(qv::kPathModuleType).toInt(), 3);
    EXPECT_EQ(saved.value(qv::kPathFirstMenu).toString(), u"4");

    window->setUpMainWindow();
    EXPECT_EQ(window->currentTabType(), 3);
    auto* analysis = qobject_cast<QVAnalyzeVC*>(pageView(QVMainModule::Analysis));
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->currentType(), 4);
    // existingPage gives a page that has already been built, so the comparison proves that page 4
    // was built and is also the one on show. The stored text "4" has come back as type 4.
    EXPECT_EQ(analysis->pageOnShow(), analysis->existingPage(4));

    window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 3},
                                             {qv::kPathFirstMenu, QStringLiteral("0")},
                                             {qv::kPathSecondMenu, QStringLiteral("2")}});
    window->deallocContent();
    saved = QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit).toMap();
    EXPECT_EQ(saved.value(qv::kPathFirstMenu).toString(), u"0");
    EXPECT_EQ(saved.value(qv::kPathSecondMenu).toString(), u"2");
    window->setUpMainWindow();
    // Fetched again because the teardown destroyed the earlier analysis page; the old pointer must
    // not be used after deallocContent.
    analysis = qobject_cast<QVAnalyzeVC*>(pageView(QVMainModule::Analysis));
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->currentType(), 0);
    auto* hub = qobject_cast<QVCountingAnalysisVc*>(analysis->existingPage(0));
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->currentType(), 2);

    // A security without a name is stored with an empty one and restored on the stock tab.
    window->swithToModule(1, QVStockItem::itemWithCode(QStringLiteral("ZZZZ.HK"), QString(), QStringLiteral("10000")));
    window->deallocContent();
    // The record nests a dictionary for the security inside the one for the place. toMap() on a
    // value of another kind gives an empty map, so a missing level shows up as a failed comparison
    // and not as a crash.
    const QVariantMap model = QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit)
                                  .toMap()
                                  .value(qv::kPathModel)
                                  .toMap();
    EXPECT_EQ(model.value(QStringLiteral("securityCode")).toString(), u"ZZZZ.HK");
    // Reading a missing key would also give an empty name, so contains() is needed to tell a
    // stored empty name from one that was dropped.
    EXPECT_TRUE(model.contains(QStringLiteral("name")));
    window->setUpMainWindow();
    EXPECT_EQ(window->currentTabType(), 1);
    auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
    EXPECT_EQ(detail->stockItem().securityCode(), u"ZZZZ.HK");
}

// Follows a jump between modules: the CBBC page in the analysis module hands its selected zone to
// the warrant screener in the strategy module, and the window switches tabs on the way.
TEST_F(MainWindow, AnalysisModuleOpensTheWarrantScreenerFromTheCBBCPage)
{
    window->setUpMainWindow();
    window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 3}, {qv::kPathFirstMenu, QStringLiteral("4")}});
    ASSERT_EQ(window->currentTabType(), 3);
    auto* analysis = qobject_cast<QVAnalyzeVC*>(pageView(QVMainModule::Analysis));
    ASSERT_TRUE(analysis);
    analysis->selectAnalysisModule(3, {}, {});
    auto* cowBear = qobject_cast<QVCowBearAnalyzeVC*>(analysis->existingPage(3));
    ASSERT_TRUE(cowBear);
    // The zone runs from 17000 to 17099, and these two ends must turn up as the lower and upper
    // call price in the screener. The same zone is passed in both lists, so the chart has data
    // without a server.
    HqOutstandingDetailVO zone;
    zone.set_num("3");
    zone.set_from("17000");
    zone.set_to("17099");
    cowBear->service().distribution().setZones({zone}, {zone});
    // The selection has to be reported before the action, which builds the screener's conditions
    // from the selected zone. Row 0 yields the contract type "4" expected below.
    cowBear->tableViewSelectionDidChange(0);
    cowBear->moreScreeningConditionsAction();
    EXPECT_EQ(window->currentTabType(), 2);
    auto* strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->currentTabType(), 0);
    // The screener takes the zone: bear contracts only, any status, the zone's call prices.
    QVWarrantStrategy* screener = strategy->warrantStrategyVc();
    ASSERT_TRUE(screener);
    EXPECT_EQ(screener->menuTopView()->selectedTypes(), QStringList({QStringLiteral("4")}));
    QVStrategyConditionTextFieldView* callPrice = screener->menuView()->rowView(QStringLiteral("recoveryPrice"));
    ASSERT_TRUE(callPrice);
    // Only the start of the text is compared, so a field that adds decimals, for example
    // 17000.000, still matches.
    EXPECT_TRUE(callPrice->model()->minStr().startsWith(u"17000"));
    EXPECT_TRUE(callPrice->model()->maxStr().startsWith(u"17099"));
}

TEST_F(MainWindow, OptionScreenerCalculatorButtonOpensTheCalculatorWindow)
{
    window->setUpMainWindow();
    window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 2}, {qv::kPathFirstMenu, QStringLiteral("2")}});
    auto* strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_TRUE(strategy);
    auto* page = qobject_cast<QVUsOptionStrategy*>(strategy->usOptionStrategyVc());
    ASSERT_TRUE(page);
    // The page must already have an underlying before its calculator button is used, so the test
    // stops here if the page opened without one.
    ASSERT_TRUE(page->searchSelectItem());
    EXPECT_FALSE(window->isOptionCaculatorShown());
    page->caculatorBtnClickEvent();
    EXPECT_TRUE(window->isOptionCaculatorShown());
    EXPECT_TRUE(window->dialogHandler().window(QVDialogHandler::kOptionCaculatorWc));
    window->closeOptionCaculator();
    EXPECT_FALSE(window->isOptionCaculatorShown());
}

// Covers the strategy module's saved tab through a teardown, then a jump that carries nested
// settings. The ticks have no expectation of their own; they run the refresh path of the tab on
// show, first tab 3 and then the picker.
TEST_F(MainWindow, StrategyModuleRestoresItsTabAndTakesPickerJumps)
{
    window->setUpMainWindow();
    window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 2}, {qv::kPathFirstMenu, QStringLiteral("3")}});
    ASSERT_EQ(window->currentTabType(), 2);
    auto* strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->currentTabType(), 3);
    window->threeSecondRefresh(); // the saved-plan page's tick
    window->deallocContent();
    const QVariantMap saved =
        QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit).toMap();
    EXPECT_EQ(saved.value(qv::kPathModuleType).toInt(), 2);
    EXPECT_EQ(saved.value(qv::kPathFirstMenu).toString(), u"3");

    window->setUpMainWindow();
    ASSERT_EQ(window->currentTabType(), 2);
    strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->currentTabType(), 3);
    // A jump to the picker with a change range opens it on Hong Kong with the range set.
    window->jumpToModule(2, {{QStringLiteral("kStrategyTypeKey"), 1},
                             {QStringLiteral("kStrategyDetailInfoKey"),
                              QVariantMap{{QStringLiteral("kStockPickerTypeKey"), 0},
                                          {QStringLiteral("kStrategyConditonInfoKey"),
                                           QVariantMap{{QStringLiteral("highAndLowLimited"), QVariantList{QStringLiteral("1"), QStringLiteral("4")}}}}}}});
    // The jump's dictionary is taken apart level by level: strategy type 1 selects tab 1, picker
    // type 0 becomes market type 0, and the range "1" to "4" becomes a single condition whose
    // upper end is "4".
    EXPECT_EQ(strategy->currentTabType(), 1);
    QVStockPickerVC* picker = strategy->stockPickerVc();
    EXPECT_EQ(picker->marketType(), 0);
    ASSERT_EQ(picker->currentCondMrr().size(), 1);
    EXPECT_EQ(picker->currentCondMrr()[0]->maxStr(), u"4");
    window->threeSecondRefresh(); // the picker's tick
}

TEST_F(MainWindow, AJumpToTheUsOptionChainOpensItOnTheSecurityItIsSentWith)
{
    // The analysis pages' "more" links jump to the strategy module's option chain with their
    // underlying; the chain must show that underlying, not the one it had.
    const auto switches = qv::entitlementServices().configSwitch;
    qv::entitlementServices().configSwitch = [](const QString&) { return 1; }; // US options on
    window->setUpMainWindow();
    window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 2}, {qv::kPathFirstMenu, QStringLiteral("2")}});
    auto* strategy = qobject_cast<QVStrategyVC*>(pageView(QVMainModule::Strategy));
    ASSERT_TRUE(strategy);
    auto* page = qobject_cast<QVUsOptionStrategy*>(strategy->usOptionStrategyVc());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->searchSelectItem());
    // A precondition of the test: if the chain already stood on ZZZV, the final check would pass
    // without the jump doing anything.
    ASSERT_NE(page->searchSelectItem()->securityCode(), u"ZZZV");
    // Leaves the strategy module so that the jump really comes from an analysis page. The strategy
    // and page pointers are used again afterwards, which relies on a module switch keeping hidden
    // pages alive, unlike a teardown.
    window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 3}, {qv::kPathFirstMenu, QStringLiteral("2")}});
    window->jumpToModule(2, {{QStringLiteral("kStrategyTypeKey"), 2},
                             {QStringLiteral("kStrategyDetailInfoKey"),
                              qv::stockVariant(QVStockItem::itemWithCode(QStringLiteral("ZZZV"), QStringLiteral("ZZZV Inc"),
                                                                         QStringLiteral("20000")))}});
    EXPECT_EQ(window->currentTabType(), 2);
    EXPECT_EQ(strategy->currentTabType(), 2);
    ASSERT_TRUE(page->searchSelectItem());
    EXPECT_EQ(page->searchSelectItem()->securityCode(), u"ZZZV");
    // The teardown runs before the switch function is restored, so the window lives its whole life
    // under one setting.
    window->deallocContent();
    qv::entitlementServices().configSwitch = switches;
}

TEST_F(MainWindow, UsOptionIsRememberedAsItsUnderlyingWhenThatIsCached)
{
    QVStockItem option = QVStockItem::itemWithCode(QStringLiteral("ZZZQ260116C200000"), QStringLiteral("ZZZQ Call"),
                                                   QStringLiteral("20000"));
    option.setMarketType(2);
    option.setStockType(801);
    // The snapshot links the option to its underlying: it is stored under the option's own code
    // and names ZZZQ as the related security. The item passed to the window does not carry that
    // link.
    auto snapshot = std::make_shared<QVStockModel>();
    snapshot->setSecurityCode(option.securityCode());
    snapshot->setRelatedSecurityCode(QStringLiteral("ZZZQ"));
    QVDataCenter::shareInstance().setStock(snapshot, option.securityCode());
    // One full cycle: set up, show the option, tear down, and return the security code from the
    // stored record. It returns an empty string if any level of the record is missing, which then
    // fails the comparison.
    auto savedCode = [&] {
        window->setUpMainWindow();
        window->swithToModule(1, option);
        window->deallocContent();
        return QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit)
            .toMap()
            .value(qv::kPathModel)
            .toMap()
            .value(QStringLiteral("securityCode"))
            .toString();
    };
    // The page's related column shows the option's underlying, which puts it in the data centre:
    // the option is remembered as its underlying from its first showing.
    EXPECT_EQ(savedCode(), u"ZZZQ");
    EXPECT_TRUE(QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("ZZZQ")));
    // The second cycle puts a model with a code, name and data type under ZZZQ, so the remembered
    // code must be the same whether the entry came from the page or was stored here.
    auto underlying = std::make_shared<QVStockModel>();
    underlying->initWithCode(QStringLiteral("ZZZQ"), QStringLiteral("ZZZQ Inc"), QStringLiteral("20000"));
    QVDataCenter::shareInstance().setStock(underlying, QStringLiteral("ZZZQ"));
    EXPECT_EQ(savedCode(), u"ZZZQ");
}

// Feeds set-up one stored record after another. Bad ones must end on tab 0 with a single page
// shown, while the last two rows show that sparse but usable records are still followed.
TEST_F(MainWindow, UnusableSavedPathsRestoreTheMarketTab)
{
    struct Case {
        const char* what;
        QVariant record;
        int tab;
    } cases[] = {
        {"not a dictionary", QStringLiteral("analysis"), 0},
        {"module 6", QVariantMap{{qv::kPathModuleType, 6}}, 0},
        {"module 9", QVariantMap{{qv::kPathModuleType, 9}}, 0},
        {"module as words", QVariantMap{{qv::kPathModuleType, QStringLiteral("three")}}, 0},
        {"security without code",
         QVariantMap{{qv::kPathModuleType, 1},
                     {qv::kPathModel, QVariantMap{{QStringLiteral("securityCode"), QString()}}}},
         0},
        {"security without data type",
         QVariantMap{{qv::kPathModuleType, 1},
                     {qv::kPathModel, QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                                  {QStringLiteral("dataType"), QString()}}}},
         0},
        {"the trade tab", QVariantMap{{qv::kPathModuleType, 4}}, 4},
        {"stock without model: the Hang Seng Index", QVariantMap{{qv::kPathModuleType, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for every row just before set-up, because the teardown of the row before
        // has stored its own place under the same key.
        QVPreferenceManager::setPreferenceValue(c.record, QVMainWindowCtr::kCurrentViewBeforeQuit);
        window->setUpMainWindow();
        EXPECT_EQ(window->currentTabType(), c.tab);
        EXPECT_EQ(window->sideBarVc()->selectedIndex(), c.tab);
        EXPECT_EQ(contentViews().size(), 1);
        // Only the stock row has a security to check. It stored none, so the page must fall back
        // to HSI.HK.
        if (c.tab == 1) {
            auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
            EXPECT_EQ(detail->stockItem().securityCode(), u"HSI.HK");
        }
        // Tearing down and resetting the navigation stack after each row keeps the place one row
        // ended on from affecting where the next one lands.
        window->deallocContent();
        QVStackArea::resetForTesting();
    }
    // While "IsFirstLogin" is set nothing is restored.
    QVPreferenceManager::setPreferenceValue(QVariantMap{{qv::kPathModuleType, 4}}, QVMainWindowCtr::kCurrentViewBeforeQuit);
    QVPreferenceManager::setPreferenceValue(true, QVMainWindowCtr::kIsFirstLogin);
    // The table has just shown that a record with module 4 opens tab 4, so landing on tab 0 with
    // the same record is the work of the flag alone.
    window->setUpMainWindow();
    EXPECT_EQ(window->currentTabType(), 0);
}

TEST_F(MainWindow, SkinChangeKeepsThePageEvenOnTheFirstLogin)
{
    // A new account's first login restores nothing at set-up, but a skin change sets the same
    // session up again: the page the user was on stays.
    for (const bool firstLogin : {true, false}) {
        SCOPED_TRACE(firstLogin ? "first login" : "later login");
        QVPreferenceManager::setPreferenceValue(firstLogin, QVMainWindowCtr::kIsFirstLogin);
        // Module 0 is stored so that both rounds start on the market tab, whether or not the flag
        // allows a restore. The later move to tab 3 is then a real change of place.
        QVPreferenceManager::setPreferenceValue(QVariantMap{{qv::kPathModuleType, 0}}, QVMainWindowCtr::kCurrentViewBeforeQuit);
        window->setUpMainWindow();
        ASSERT_EQ(window->currentTabType(), 0);
        window->_switchToSavedModule(QVariantMap{{qv::kPathModuleType, 3},
                                                 {qv::kPathFirstMenu, QStringLiteral("4")},
                                                 {qv::kPathSecondMenu, QString()}});
        ASSERT_EQ(window->currentTabType(), 3);
        // The target is always the skin that is not in use, so every pass makes a real change even
        // though the second one starts with the skin left by the first.
        const int skin = QVSkinThemeManager::shareSkinManager().skinID();
        window->switchTheme(skin == QVSkinThemeManager::kDarkSkinID ? QVSkinThemeManager::kWhiteSkinID
                                                                     : QVSkinThemeManager::kDarkSkinID);
        EXPECT_EQ(window->currentTabType(), 3);
        EXPECT_EQ(window->sideBarVc()->selectedIndex(), 3);
        auto* analysis = qobject_cast<QVAnalyzeVC*>(pageView(QVMainModule::Analysis));
        ASSERT_TRUE(analysis);
        EXPECT_EQ(analysis->currentType(), 4);
        window->deallocContent();
        QVStackArea::resetForTesting();
    }
    // A set-up after a login still leaves a first login on the market list.
    QVPreferenceManager::setPreferenceValue(true, QVMainWindowCtr::kIsFirstLogin);
    // The last pass left the flag false and its teardown stored the analysis tab. With the flag
    // true again, that stored place must be ignored, in contrast to the skin changes above.
    window->setUpMainWindow();
    EXPECT_EQ(window->currentTabType(), 0);
}

TEST_F(MainWindow, AHiddenPagesReportDoesNotTakeTheSkinChangeAwayFromTheShownModule)
{
    // On the trade tab, the market page (hidden) reports a place as its tabs load; the skin change
    // that follows keeps the trade tab, and the place kept for a restart is the trade tab's.
    QVPreferenceManager::setPreferenceValue(false, QVMainWindowCtr::kIsFirstLogin);
    window->setUpMainWindow();
    window->sideBarVc()->selectTabAtIndex(qv::kModuleTrade);
    ASSERT_EQ(window->currentTabType(), qv::kModuleTrade);
    // Sent in the name of the market module while the trade tab is showing. The window has to
    // weigh the reporting module against the one on show; taking the report as it comes would make
    // the skin change land on the market tab.
    window->refreshPageCacheForSlideType(qv::kModuleMarket, QStringLiteral("2"), QStringLiteral("2001"), QVariant(),
                                         QVariant());
    const int skin = QVSkinThemeManager::shareSkinManager().skinID();
    window->switchTheme(skin == QVSkinThemeManager::kDarkSkinID ? QVSkinThemeManager::kWhiteSkinID
                                                                 : QVSkinThemeManager::kDarkSkinID);
    EXPECT_EQ(window->currentTabType(), qv::kModuleTrade);
    EXPECT_EQ(window->sideBarVc()->selectedIndex(), qv::kModuleTrade);
    // The stored module number goes through pathModuleType before the comparison, so the check
    // does not depend on the type it was stored as.
    EXPECT_EQ(qv::pathModuleType(QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit)
                                     .toMap()
                                     .value(qv::kPathModuleType)),
              qv::kModuleTrade);
    // Back on the market tab the page's own reports count again.
    window->sideBarVc()->selectTabAtIndex(qv::kModuleMarket);
    // The same report as before, now from the page on show, so its first menu "2" must reach the
    // stored record. The two calls differ just in the selected tab.
    window->refreshPageCacheForSlideType(qv::kModuleMarket, QStringLiteral("2"), QStringLiteral("2001"), QVariant(),
                                         QVariant());
    // saveContent writes the record while the window stays up, so the stored place can be checked
    // without the teardown having a part in it.
    window->saveContent();
    const QVariantMap kept = QVPreferenceManager::getPreferenceValueByKey(QVMainWindowCtr::kCurrentViewBeforeQuit).toMap();
    EXPECT_EQ(qv::pathModuleType(kept.value(qv::kPathModuleType)), qv::kModuleMarket);
    EXPECT_EQ(kept.value(qv::kPathFirstMenu).toString(), u"2");
    window->deallocContent();
    QVStackArea::resetForTesting();
}

TEST_F(MainWindow, ASearchPickGivesTheKeyboardToTheStockPagesChart)
{
    window->setUpMainWindow();
    window->show();
    window->activateWindow();
    // Keyboard focus is settled by the window system, so the test waits until the window is really
    // active before it moves the focus about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The search field takes the focus first. Finding it on the chart afterwards then proves that
    // the pick moved it.
    window->stockSearchVc()->becomeFirstResponder();
    auto pick = std::make_shared<QVStockModel>();
    pick->setSecurityCode(QStringLiteral("00700.HK"));
    pick->setName(QStringLiteral("腾讯控股"));
    pick->setDataType(QStringLiteral("10000"));
    pick->setSearchType(-1);
    window->stockSearchVc()->stockItemChangedWithStockItem(pick);
    auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
    ASSERT_TRUE(detail && detail->detailPage() && detail->detailPage()->chartHost());
    QWidget* focus = window->focusWidget();
    QWidget* chart = detail->detailPage()->chartHost();
    // The chart host may pass the focus to a child widget, so either the host itself or one of its
    // descendants is accepted. A null focus widget fails the check, and the message reports it as
    // "nothing".
    EXPECT_TRUE(focus && (focus == chart || chart->isAncestorOf(focus)))
        << "focus on " << (focus ? focus->metaObject()->className() : "nothing");
}

// Tears down twice: first with a hook that throws, to prove that the remaining steps still run,
// then with a normal hook, to check which windows close. A final set-up shows that the window can
// be used again.
TEST_F(MainWindow, TeardownClosesEveryWindowAndRunsEveryStepWhenOneFails)
{
    window->setUpMainWindow();
    window->show();
    // Both widgets are separate top-level windows with no tie to the main window, so the teardown
    // must go beyond its own children to close them. They live on the stack, so closing must hide
    // them and not delete them; their visibility is read afterwards.
    QWidget ticket;
    ticket.show();
    QWidget login;
    login.show();
    window->openMessageCenterWindow();
    window->openListWindow();
    ASSERT_TRUE(window->messageWC()->isVisible());
    // The hook answers true for a window that is to stay open. Throwing for one window must not
    // escape deallocContent or stop the clearing steps that the checks below look at one by one.
    window->hooks().keepOnTeardown = [&](QWidget* w) {
        if (w == &ticket)
            throw std::runtime_error("a window that cannot be asked");
        return w == &login;
    };
    window->deallocContent();
    EXPECT_FALSE(window->initialState());
    EXPECT_FALSE(window->sideBarVc());
    EXPECT_FALSE(window->qvStatusBar());
    EXPECT_FALSE(window->hasStockSearchVc());
    EXPECT_FALSE(window->hasMessageWC());
    EXPECT_FALSE(window->listWC());
    EXPECT_TRUE(contentViews().isEmpty());
    for (int p = 0; p < QVMainModule::PageCount; ++p)
        EXPECT_FALSE(window->hasModule(QVMainModule::Page(p)));

    // A teardown that does not fail closes every window but the spared one.
    window->setUpMainWindow();
    window->show();
    // Replaces the throwing hook, which would otherwise run again. With this one ticket must
    // close, and login, the one window it spares, must stay visible.
    window->hooks().keepOnTeardown = [&](QWidget* w) { return w == &login; };
    window->deallocContent();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(ticket.isVisible());
    EXPECT_TRUE(login.isVisible());

    // The next set-up builds new chrome.
    window->setUpMainWindow();
    EXPECT_TRUE(window->sideBarVc());
    EXPECT_TRUE(window->qvStatusBar());
    EXPECT_EQ(contentViews(), QList<QWidget*>{pageView(QVMainModule::Market)});
}

TEST_F(MainWindow, MessageCentreButtonAndRedDot)
{
    window->setUpMainWindow();
    window->show();
    // The button is a toggle: this press opens the message centre and a later one closes it.
    // openMessageCenterWindow, by contrast, leaves an open one as it is.
    window->messageButtonClicked();
    QVMessageWC* wc = window->messageWC();
    EXPECT_TRUE(wc->isVisible());
    EXPECT_TRUE(wc->state().delayModel().isDelaying()) << "opening refreshes the selected tab";
    // The pending refresh is cancelled first, so a delay seen after the next call could only have
    // been started by that call.
    wc->state().delayModel().cancelDelayAction();
    window->openMessageCenterWindow();
    EXPECT_FALSE(wc->state().delayModel().isDelaying()) << "an open message centre is not reloaded";
    window->messageButtonClicked();
    EXPECT_FALSE(wc->isVisible());
    EXPECT_EQ(window->toolImageName(QVMainWindowCtr::MsgCenter), u"QVCommon_MsgIcon");
}

TEST_F(MainWindow, ASkinSwitchKeepsTheUnreadMarkOnTheMessageButton)
{
    // The switch rebuilds the title bar's buttons; the last unread answer still holds until the next.
    window->setUpMainWindow();
    // Both values run on the same window. The second pass proves that a mark cleared after the
    // first one stays cleared through the rebuild, not just that a set mark survives.
    for (const bool unread : {true, false}) {
        SCOPED_TRACE(unread ? "unread" : "all read");
        window->setUnreadMessageMark(unread);
        const int skin = QVSkinThemeManager::shareSkinManager().skinID();
        window->switchTheme(skin == QVSkinThemeManager::kDarkSkinID ? QVSkinThemeManager::kWhiteSkinID
                                                                     : QVSkinThemeManager::kDarkSkinID);
        EXPECT_EQ(window->toolImageName(QVMainWindowCtr::MsgCenter),
                  unread ? u"QVCommon_MsgRedDot" : u"QVCommon_MsgIcon");
    }
}

TEST_F(MainWindow, ListWindowPlacementAndPreference)
{
    // A fixed screen rectangle makes the expected frames independent of the machine the test runs
    // on.
    const QRect screen(0, 0, 1600, 1000);
    // The first two rows show that the width rule is no plain cap at 470: 480 is cut to 470 but
    // 474 is left alone. The other four are unusable records, and all of them give the same
    // default frame for this screen.
    struct Case {
        const char* what;
        QVariant stored;
        QRect frame;
    } cases[] = {
        {"480 wide becomes 470", QVariantList{10, 20, 480, 400}, QRect(10, 20, 470, 400)},
        {"474 stays", QVariantList{10, 20, 474, 400}, QRect(10, 20, 474, 400)},
        {"three numbers", QVariantList{10, 20, 300}, QRect(1102, 92, 332, 460)},
        {"not a list", QStringLiteral("10,20,300,400"), QRect(1102, 92, 332, 460)},
        {"a word inside", QVariantList{10, QStringLiteral("top"), 300, 400}, QRect(1102, 92, 332, 460)},
        {"missing", QVariant(), QRect(1102, 92, 332, 460)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVListWinWC::frameFor(c.stored, screen), c.frame) << c.what;

    window->setUpMainWindow();
    QVPreferenceManager::setPreferenceValue(true, QVListWinWC::kWillListOrMiniKey);
    int minis = 0;
    window->hooks().openMiniWindow = [&] { ++minis; };
    // listWinAction follows the stored preference, which is true here, so it calls the hook.
    // openListWindow, used next, opens the list window whatever the preference says and leaves it
    // false.
    window->listWinAction();
    EXPECT_EQ(minis, 1) << "the preference asks for the mini window";
    window->openListWindow();
    ASSERT_TRUE(window->listWC());
    EXPECT_TRUE(window->listWC()->isVisible());
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVListWinWC::kWillListOrMiniKey).toBool());
    EXPECT_TRUE(QVListWinWC::isUsableFrame(QVPreferenceManager::getPreferenceValueByKey(QVListWinWC::kFrameKey)));
    window->listWC()->move(40, 50);
    window->listWC()->close();
    const QVariantList stored = QVPreferenceManager::getPreferenceValueByKey(QVListWinWC::kFrameKey).toList();
    // The stored x is compared with the window's own geometry and not with 40: move() places the
    // outer frame, while geometry() leaves the frame out, so the two can differ.
    EXPECT_EQ(stored.value(0).toInt(), window->listWC()->geometry().x());

    // The title bar's mini button swaps to the mini window; without one the main window comes back.
    window->openListWindow();
    window->listWC()->miniBtn()->click();
    EXPECT_EQ(minis, 2);
    EXPECT_FALSE(window->listWC()->isVisible());
    // With no hook set and the main window hidden, closing the list window would leave nothing on
    // screen. The mini button must therefore show the main window again.
    window->hooks().openMiniWindow = nullptr;
    window->hide();
    window->openListWindow();
    window->listWC()->miniBtn()->click();
    EXPECT_TRUE(window->isVisible()) << "the user is not left without a window";
    window->listWC()->backBtn()->click();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, ASkinSwitchKeepsTheStockPageOpen)
{
    // On a security's page the skin switch comes back to that page, not to the list.
    QVPreferenceManager::setPreferenceValue(false, QVMainWindowCtr::kIsFirstLogin);
    QVPreferenceManager::setPreferenceValue(QVariantMap{{qv::kPathModuleType, 0}}, QVMainWindowCtr::kCurrentViewBeforeQuit);
    window->setUpMainWindow();
    ASSERT_EQ(window->currentTabType(), 0);
    // The stored record says module 0, so the stock page is reached by a live jump after set-up.
    // The skin switch must return to that live place and not to the record written above.
    window->swithToModule(qv::kModuleStock, QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                        QStringLiteral("10000")));
    ASSERT_EQ(window->currentTabType(), qv::kModuleStock);
    const int skin = QVSkinThemeManager::shareSkinManager().skinID();
    window->switchTheme(skin == QVSkinThemeManager::kDarkSkinID ? QVSkinThemeManager::kWhiteSkinID
                                                                 : QVSkinThemeManager::kDarkSkinID);
    EXPECT_EQ(window->currentTabType(), qv::kModuleStock);
    auto* detail = qobject_cast<QVStockModuleView*>(pageView(QVMainModule::StockDetail));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->stockItem().securityCode(), u"00700.HK");
    window->deallocContent();
    QVStackArea::resetForTesting();
}

TEST_F(MainWindow, ASkinSwitchBringsTheMarketListBackInItsSortSelectionAndScroll)
{
    // The Hong Kong main board, sorted by turnover upward, scrolled to its sixteenth row with the
    // thirtieth selected; the switch happens on the market tab or with the market page behind
    // the strategy tab. Each time the rebuilt page shows that list as it was.
    QVPreferenceManager::setPreferenceValue(false, QVMainWindowCtr::kIsFirstLogin);
    // Eighty rows make the list long enough to scroll fifteen rows down and still have a row at
    // index 29 to select.
    const QStringList codes = marketlisttest::hkCodes(80);
    // Gives an empty string when nothing is selected or the selected row has no stock model yet,
    // so a lost selection fails the comparison instead of crashing.
    const auto selectedCode = [](QVBaseMarketListVC* list) {
        const auto& selected = list->listModel().selectStocksM();
        return selected.isEmpty() || !selected.first()->stockModel() ? QString()
                                                                      : selected.first()->stockModel()->securityCode();
    };
    // Plays the server: it hands the model a full list marked with the id of its latest request.
    // The list must therefore have sent a request before this is called, and after the rebuild it
    // has to be called again.
    const auto answerList = [&](QVBaseMarketListVC* list) {
        const auto payload = marketlisttest::listOf(codes);
        list->listModel().pbRequestStockFundationInfoListCallback(
            marketlisttest::answer(list->listModel().lastListRequestId(), &payload));
    };
    for (const int shownModule : {qv::kModuleMarket, qv::kModuleStrategy}) {
        SCOPED_TRACE(shownModule == qv::kModuleMarket ? "on the market tab" : "behind the strategy tab");
        window->setUpMainWindow();
        window->show();
        auto* market = qobject_cast<QVMarketVC*>(pageView(QVMainModule::Market));
        ASSERT_TRUE(market);
        // Type 2 is selected first so that selecting type 1 is a change even if it was already
        // showing. The menu wants positions, so each type is looked up in menuTypes().
        market->tabMenu()->selectTab(int(market->menuTypes().indexOf(2)), true);
        market->tabMenu()->selectTab(int(market->menuTypes().indexOf(1)), true);
        QVHKMarket* hk = market->hkMarketVc();
        hk->marketTabView()->selectTabAtIndex(hk->positionOfType(1002));
        ASSERT_EQ(hk->currentListType(), 1002);
        QVBaseMarketListVC* list = market->currentList();
        ASSERT_TRUE(list);
        // The order -1 is what the model later reports as ASC, so it means upward here.
        market->reloadTableData(1002, QStringLiteral("turnover"), -1);
        answerList(list);
        // The offset is in pixels with rows 24 high: 15 × 24 = 360 puts row index 15, the
        // sixteenth, at the top.
        list->tableGrid()->setContentOffset(QPoint(0, 15 * 24));
        list->setSelectedRowIndexes({29});
        // Setting the row indexes on the list is followed by telling the model about it; the
        // model's selection is what selectedCode reads and what has to survive the switch.
        list->listModel().tableGridDidChangeSelection();
        ASSERT_EQ(selectedCode(list), codes.at(29));
        ASSERT_EQ(list->tableGrid()->contentOffset().y(), 15 * 24);
        if (shownModule != qv::kModuleMarket)
            window->sideBarVc()->selectTabAtIndex(shownModule);
        ASSERT_EQ(window->currentTabType(), shownModule);

        const int skin = QVSkinThemeManager::shareSkinManager().skinID();
        window->switchTheme(skin == QVSkinThemeManager::kDarkSkinID ? QVSkinThemeManager::kWhiteSkinID
                                                                     : QVSkinThemeManager::kDarkSkinID);
        EXPECT_EQ(window->currentTabType(), shownModule);
        // The switch rebuilds the pages, so the market page and its list are fetched again; the
        // pointers from before it must not be used.
        market = qobject_cast<QVMarketVC*>(pageView(QVMainModule::Market));
        ASSERT_TRUE(market);
        EXPECT_EQ(market->currentType(), 1);
        EXPECT_EQ(market->hkMarketVc()->currentListType(), 1002);
        list = market->currentList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->listModel().sortKey(), u"turnover");
        EXPECT_EQ(list->listModel().sortAsc(), u"ASC");
        // The sort is already back before any rows arrive, so it is checked first. The selection
        // and the scroll position are checked after the answer, because they need the rows.
        answerList(list);
        EXPECT_EQ(list->listModel().selectedRowIndexes(), QList<qint64>{29});
        EXPECT_EQ(selectedCode(list), codes.at(29));
        EXPECT_EQ(list->tableGrid()->contentOffset().y(), 15 * 24);
        window->deallocContent();
        QVStackArea::resetForTesting();
    }
}
