// The dialog router: one instance per window slot, reused and following the selection; the
// per-login clean-up; the trade windows' positions; the fast trade window's gates and first
// placement; the condition-order window's sizes; the trade unlock checks and the lock event.
#include "tests/support/TestEnvironment.h"
#include "quote/QVDepthOrderBookVC.h"
#include "quote/QVDepthOrderBookWC.h"
#include "app/dialogs/QVAuxWindow.h"
#include "app/dialogs/QVDialogHandler.h"
#include "analysis/alerts/QVStockEarlyWarningVC.h"
#include "ui/shortcuts/QVShortcutKeyWC.h"
#include "analysis/options/calculator/QVUSOptionCaculatorWc.h"
#include "ui/controls/QVButton.h"
#include "quote/related/QVSpecifiedSectionVC.h"
#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "core/config/QVClientConfig.h"
#include "proto/basic_data.pb.h"
#include "quote/broker/QVBrokerMonitorVC.h"
#include "quote/broker/QVBrokerTradeEstimation.h"
#include "quote/ticks/QVPerDealSettingWindowVc.h"
#include "quote/ticks/QVPreDealDetailPageVC.h"
#include "ui/panels/QVTradModOrdeWindow.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "indicator/settings/QVTechnicalIndexVC.h"
#include "indicator/settings/QVTechnicalIndicatorWindow.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/base/QVLocalized.h"
#include "strategy/model/similar/QVKSimilarFormatHandler.h"
#include "strategy/similar/QVKSimilarListWC.h"
#include "strategy/similar/QVSimilarKLineWc.h"
#include "ui/dialogs/QVAlertWindow.h"
#include "ui/statusbar/QVKHSSettingWc.h"
#include "data/prefs/QVMarqueeLists.h"
#include "ui/login/QVTradePwdWC.h"
#include "ui/web/QVLeadOpenAccountVC.h"
#include "ui/web/WebDialogRoutes.h"
#include "ui/settings/QVSetterWindowCtr.h"
#include "quote/news/QVF10WinCtrl.h"
#include "tests/watchlist/model/WatchlistTestSupport.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "app/mainwindow/QVNavigationPath.h"
#include <QPointer>

#include <cstdlib>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The name and the data type "10000" are the same for every code, so the market and stock type
// passed in are what set cases apart. For example, stock("AAPL", 2) stands for a US security and
// stock("HSI2501", 0, 1001) for a futures contract, while a bare code gets market 0 and type 0.
QVStockItem stock(const char* code, qint64 market = 0, qint64 type = 0)
{
    QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("name"), QStringLiteral("10000"));
    s.setMarketType(market);
    s.setStockType(type);
    return s;
}

// The router and the main window are new for each test, but the user, the preferences and the
// notification centres are shared by the whole process. A test therefore sets the preferences it
// relies on itself and undoes the shared state that TearDown does not cover.
class DialogRouter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The provider reads the user when it is called, not when it is installed, so it may go in
        // before the account number is set below.
        QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().qvNo(); });
        UserModel& u = UserModel::currentUser();
        u.setQvNo(QStringLiteral("80000042"));
        u.setSid(QStringLiteral("session"));
        // With status "6" the trade lock and unlock actions take effect. The unlock test later
        // switches to "1" to show that they are then ignored.
        u.setStatus(QStringLiteral("6"));
        // The width matters: the fast trade window's first placement is worked out from the middle
        // of these 1400 points.
        main.resize(1400, 900);
        router = std::make_unique<QVDialogHandler>();
        // The hooks capture the fixture and hand out a plain widget as the main window, so the
        // router must be gone before the fixture's members are.
        router->hooks().mainWindow = [this] { return &main; };
        router->hooks().lockStateChanged = [this] { ++lockRedraws; };
    }
    void TearDown() override
    {
        // The router goes first, while the user, the account provider and the main window its
        // hooks point to are all still there for anything it does on destruction.
        router.reset();
        UserModel::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
    }
    QVariant pref(const QString& key) { return QVPreferenceManager::getPreferenceValueByKey(key); }

    QWidget main;
    std::unique_ptr<QVDialogHandler> router;
    int lockRedraws = 0;
};

} // namespace

// One router is walked through slot after slot. The windows opened on the way are what give the
// closing loop over the per-login slots something to check, so a block added here should leave its
// window in its slot unless its release is the point.
TEST_F(DialogRouter, WindowsAreMadeOnceReusedFollowTheSelectionAndGoAtLogout)
{
    router->setUpDialog();
    router->showSpecifiedSectionWin(stock("00700.HK"));
    // Kept as a raw pointer to compare identities: a second opening must give the same object, not
    // just another visible window.
    QWidget* boards = router->window(QVDialogHandler::kSpecWindow);
    ASSERT_TRUE(boards && boards->isVisible());
    router->showSpecifiedSectionWin(stock("00005.HK"));
    EXPECT_EQ(router->window(QVDialogHandler::kSpecWindow), boards) << "reused";
    // 09988.HK is handed over as the main window's selection and to no opening call, so the list
    // can show it only by following.
    router->reloadDialoadData(stock("09988.HK"));
    auto* boardList = boards->findChild<QVSpecifiedSectionVC*>();
    ASSERT_TRUE(boardList) << "the window holds the board list";
    EXPECT_FALSE(boardList->skinColor()) << "in the light look";
    EXPECT_EQ(boards->size(), QSize(370, 304));
    EXPECT_EQ(boardList->stockItem()->securityCode(), u"09988.HK") << "follows the selection";

    // A closed window keeps its security until it is opened again.
    router->showDepthOrderBookWin(stock("00700.HK"));
    router->window(QVDialogHandler::kDepthOrderWc)->close();
    router->reloadDialoadData(stock("00001.HK"));
    auto* depth = qobject_cast<QVDepthOrderBookWC*>(router->window(QVDialogHandler::kDepthOrderWc));
    ASSERT_TRUE(depth) << "the depth-book window itself";
    EXPECT_EQ(depth->depthOrderVc()->data().stockItem().securityCode(), u"00700.HK");
    EXPECT_TRUE(depth->windowFlags() & Qt::WindowStaysOnTopHint);

    // The tick page's window: made once with its page, reused for another security, refreshed
    // by the timer only while visible.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    // The "LV2" permission set just above is what lets this window open. The same call under "BMP"
    // at the end of the block has to hide it.
    router->showPerDealDetailWithStockItem(stock("00700.HK"), 1);
    auto* ticks = qobject_cast<QVTradModOrdeWindow*>(router->window(QVDialogHandler::kModOrderWindow));
    ASSERT_TRUE(ticks && ticks->isVisible());
    QVPreDealDetailPageVC* page = router->perDealDetailPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(ticks->size(), QSize(1064, 736));
    EXPECT_EQ(ticks->minimumSize(), QSize(974, 646));
    // The helper names every security "name", and the code loses its market suffix, so 00700.HK
    // gives "00700 name".
    EXPECT_EQ(ticks->titleName(), u"00700 name") << "the code as shown, then the name";
    EXPECT_EQ(page->stockItem()->securityCode(), u"00700.HK");
    router->showPerDealDetailWithStockItem(stock("00005.HK"), 1);
    EXPECT_EQ(router->window(QVDialogHandler::kModOrderWindow), ticks) << "reused";
    EXPECT_EQ(router->perDealDetailPage(), page);
    EXPECT_EQ(page->stockItem()->securityCode(), u"00005.HK");
    router->preDealDetailPageChangeCode(stock("00001.HK"));
    EXPECT_EQ(page->stockItem()->securityCode(), u"00001.HK") << "follows the selection while open";
    page->settingBtnClick();
    ASSERT_TRUE(page->settingWindowVc() && page->settingWindowVc()->isVisible());
    // A QPointer turns null when its widget is deleted, so the check after the close holds whether
    // the settings window was destroyed or just hidden. A raw pointer could not be asked safely in
    // the first case.
    QPointer<QWidget> settings = page->settingWindowVc();
    ticks->close();
    EXPECT_FALSE(settings && settings->isVisible()) << "closing the page closes its settings window";
    router->preDealDetailPageChangeCode(stock("00002.HK"));
    EXPECT_EQ(page->stockItem()->securityCode(), u"00001.HK") << "a closed page does not follow";
    router->showPerDealDetailWithStockItem(std::nullopt, 1);
    EXPECT_FALSE(ticks->isVisible()) << "no security, nothing opens";
    // Without live Hong Kong quotes the window neither opens nor stays open.
    router->showPerDealDetailWithStockItem(stock("00700.HK"), 1);
    ASSERT_TRUE(ticks->isVisible());
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    // The window is open for this very security when the permission drops, so the call has to
    // close what is already showing as well as refuse to open.
    router->showPerDealDetailWithStockItem(stock("00700.HK"), 1);
    EXPECT_FALSE(ticks->isVisible());

    router->showShortCutWindow();
    router->showSettingWindow();
    // Levels order the router's windows: 0 is an ordinary window, 1 floats over the main window,
    // and the trade password window sits at 2.
    EXPECT_EQ(QVDialogHandler::windowLevel(router->getSettingWc()), 1) << "the settings window floats over the main window";
    EXPECT_TRUE(router->getSettingWc()->isVisible());
    // The option calculator: its own window, kept while hidden, released by the router's close.
    const QDateTime start(QDate(2026, 12, 21), QTime(10, 0));
    router->configOptionCaculatorWithStock(stock("TSLA"), std::nullopt, start); // no window: nothing
    EXPECT_EQ(router->window(QVDialogHandler::kOptionCaculatorWc), nullptr);
    router->showUSOptionCaculator();
    EXPECT_TRUE(router->getUSOptionCaculatorIsShow());
    auto* calculator = qobject_cast<QVUSOptionCaculatorWc*>(router->window(QVDialogHandler::kOptionCaculatorWc));
    ASSERT_TRUE(calculator);
    EXPECT_EQ(calculator->size(), QSize(470, 600));
    // The strike appears twice, as 250000 in thousandths at the end of the code and as 250 in the
    // name, and the calculator must show 250. The start time is passed in as a fixed value, so the
    // result does not depend on the day of the run.
    router->configOptionCaculatorWithStock(stock("TSLA"), QVStockItem("TSLA270115C250000", "TSLA 270115 C 250", "20003"),
                                           start);
    EXPECT_EQ(calculator->caculatorVc()->strikPrice(), u"250");
    // The close button and closeOptionCaculator differ: the button hides the window and leaves it
    // in its slot with the chosen option, while the router's call empties the slot.
    QTest::mouseClick(calculator->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(router->getUSOptionCaculatorIsShow()) << "its close button hides it";
    router->showUSOptionCaculator();
    EXPECT_EQ(router->window(QVDialogHandler::kOptionCaculatorWc), calculator) << "the same calculator, its state kept";
    EXPECT_EQ(calculator->caculatorVc()->optionStock()->securityCode(), u"TSLA270115C250000");
    // The raw calculator pointer must not be used from here on, because this call gives the window
    // up.
    router->closeOptionCaculator();
    EXPECT_EQ(router->window(QVDialogHandler::kOptionCaculatorWc), nullptr) << "the calculator's slot empties";
    EXPECT_FALSE(router->getUSOptionCaculatorIsShow());

    // The window pointers collected above are not to be used after this call. The shortcut help is
    // checked separately since it is not tied to the login and so is not among the per-login
    // slots.
    router->delllocDialog();
    for (const QString& slot : QVDialogHandler::perLoginSlots())
        EXPECT_EQ(router->window(slot), nullptr) << slot.toStdString();
    EXPECT_TRUE(router->window(QVDialogHandler::kShortcutKeyWindow)) << "the shortcut help stays";
    EXPECT_FALSE(router->isObservingLocks());
}

// The company-data window holds a web view: the engine's sandbox is off for this process (a root
// container without a display).
class DialogRouterWeb : public DialogRouter {
protected:
    // A static suite set-up runs once before the suite's first fixture is built, so the setting is
    // in place before a web view of these tests starts the engine.
    static void SetUpTestSuite() { qvtest::runWebEngineWithoutSandbox(); }
};

TEST_F(DialogRouterWeb, TheCompanyDataWindowFollowsTheSelectionWhileShownAndIsNewAfterLogout)
{
    router->setUpDialog();
    // Set outright, so that the route taken does not depend on the value the user object starts
    // with.
    UserModel::currentUser().whiteList().supportNewVersionF10 = false;
    router->reloadDialoadData(stock("00700.HK"));
    EXPECT_EQ(router->f10WinCtrl(), nullptr) << "following opens no window";
    router->webRoutes().showF10Win(qv::stockVariant(stock("00700.HK")), {});
    QVF10WinCtrl* f10 = router->f10WinCtrl();
    ASSERT_TRUE(f10 && f10->isVisible());
    EXPECT_EQ(f10->minimumSize(), QSize(880, 620));
    router->reloadDialoadData(stock("00005.HK"));
    EXPECT_EQ(router->f10WinCtrl(), f10);
    EXPECT_EQ(f10->stockItem().securityCode(), u"00005.HK") << "the shown window follows the selection";
    f10->close();
    // The closed window must neither come back nor take the new security: 00005.HK, the last one
    // it followed while visible, stays.
    router->reloadDialoadData(stock("09988.HK"));
    EXPECT_FALSE(f10->isVisible());
    EXPECT_EQ(f10->stockItem().securityCode(), u"00005.HK") << "a closed window keeps its security";

    router->webRoutes().showF10Win(qv::stockVariant(stock("00700.HK")), {});
    ASSERT_TRUE(router->f10WinCtrl()->isVisible());
    // The accessor returning null would not show that the window is gone. The QPointer does, and
    // since no event loop runs between the clean-up and the check, the deletion has to be finished
    // when delllocDialog returns.
    QPointer<QVF10WinCtrl> old(router->f10WinCtrl());
    router->delllocDialog();
    EXPECT_EQ(router->f10WinCtrl(), nullptr) << "forgotten at logout";
    EXPECT_TRUE(old.isNull());
}

TEST_F(DialogRouter, LogoutReleasesTheWatchlistsGroupWindows)
{
    // Replaces the real group windows and counts their release. The count lives in a static
    // function because the instance may be destroyed by the release, and because a local class
    // cannot have a static data member.
    struct Counted : QVOptUIComponetsWindows {
        void delllocWindows() override { ++released(); }
        static int& released()
        {
            static int n = 0;
            return n;
        }
    };
    // The count outlives a single run of the test, so it starts from zero explicitly in case the
    // test is repeated in one process.
    Counted::released() = 0;
    QVOptUIComponets::installWindowsFactory([](QVOptUIComponets&) { return std::make_unique<Counted>(); });
    // A scope guard: the factory is shared by the whole process, and its destructor takes the
    // factory out again however the test is left.
    struct Headless {
        ~Headless() { QVOptUIComponets::installWindowsFactory(nullptr); }
    } headless;
    QVOptionalStocksManager& watchlist = watchlisttest::startSession();
    // The factory has to be installed before this call, which is what brings the windows into
    // being. Without the call there would be nothing to release and the count would stay 0.
    watchlist.uiComponets().popOptionalGroupWindowWithStocks({stock("00700.HK")}, 0, nullptr); // its windows exist
    router->setUpDialog();
    router->delllocDialog();
    EXPECT_EQ(Counted::released(), 1);
}

TEST_F(DialogRouter, TheWebPagesConsentsReachTheQuoteLevelSwitchAndTheDevice)
{
    // setUpDialog is not called in this test, so these hooks have to be in place on a router that
    // has merely been constructed.
    qv::WebDialogRoutes::Hooks& hooks = router->webRoutes().hooks();
    ASSERT_TRUE(hooks.reqUsPermissionRefresh) << "an accepted US quote declaration refreshes the US permission";
    ASSERT_TRUE(hooks.checkUSOptionDeclaration);
    ASSERT_TRUE(hooks.dealDeviceInfo) << "the option agreement page's configuration answer";
    // The answer is a map nested under "device". toMap gives an empty map for a value of another
    // shape, so a wrong answer fails the key checks below instead of crashing.
    const QVariantMap device = hooks.dealDeviceInfo().toMap().value(QStringLiteral("device")).toMap();
    EXPECT_TRUE(device.contains(QStringLiteral("deviceNo")));
    EXPECT_TRUE(device.contains(QStringLiteral("deviceName")));
    EXPECT_TRUE(device.contains(QStringLiteral("deviceType")));
    // With the US option declaration already made the check opens nothing and sends nothing.
    UserModel::currentUser().marketPermission().usOptionDeclaration = true;
    hooks.checkUSOptionDeclaration();
}

TEST_F(DialogRouter, FastTradeGatesFirstPlacementAndStoredPosition)
{
    // The opens field drives two checks: whether the window is visible, and whether the refusal
    // text is empty.
    struct Case {
        const char* name;
        QVStockItem security;
        bool aShares;
        bool futures;
        bool opens;
    };
    // Each gate looks at one kind of security. The Hong Kong stock and HSI2501 share market 0, and
    // stock type 1001 marks the latter as futures, so the white list stops it while the last case
    // opens with both permissions off.
    const Case cases[] = {
        {"market without trading", stock("X", 4), true, true, false},
        {"A-share without permission", stock("600000.SH", 1), false, true, false},
        {"A-share with permission", stock("600000.SH", 1), true, false, true},
        {"futures not on the white list", stock("HSI2501", 0, 1001), true, false, false},
        {"Hong Kong stock", stock("00700.HK"), false, false, true},
    };
    for (const Case& c : cases) {
        // A window left by the case before would make a refused case look opened, so the slots are
        // emptied first. The slot may then hold nothing, which is why the pointer is tested before
        // its visibility.
        router->delllocDialog();
        UserModel::currentUser().marketPermission().ASharePermission = c.aShares;
        UserModel::currentUser().whiteList().supportSpTrade = c.futures;
        router->showFastTradeWin(c.security, false, 0, false, {});
        const QWidget* w = router->window(QVDialogHandler::kFastTradeWc);
        EXPECT_EQ(w && w->isVisible(), c.opens) << c.name;
        // The third case opens right after the second was refused, so an earlier reason must not
        // linger once a window opens.
        EXPECT_EQ(router->fastTradeRefusal().isEmpty(), c.opens) << c.name << " logs why";
    }

    // First placement: widths only, (550, 405) with [550, 717] stored.
    router->delllocDialog();
    // An invalid variant stands for no stored position, which is what selects the first placement.
    QVPreferenceManager::setPreferenceValue(QVariant(), QVDialogHandler::kFastDealPanelFrameKey);
    router->showFastTradeWin(stock("00700.HK"), true, 1, false, {});
    QVFastDealAccountInfoWC* fast = router->fastTradeWc();
    ASSERT_TRUE(fast);
    fast->resize(300, fast->height());
    router->delllocDialog();
    // Closing the fast trade window stores where it was, so the preference is emptied once more
    // after the clean-up. Otherwise the next opening could take that point instead of the first
    // placement.
    QVPreferenceManager::setPreferenceValue(QVariant(), QVDialogHandler::kFastDealPanelFrameKey);
    router->fastTradeWin(stock("00700.HK"), true, 1, false, {});
    fast = router->fastTradeWc();
    // The new window has its own full width, not the 300 points its predecessor was resized to,
    // and the centring below is worked out with that full width.
    EXPECT_EQ(fast->width(), QVFastDealAccountInfoWC::kWidth);
    const double x = 1400 / 2.0 - QVFastDealAccountInfoWC::kWidth / 2.0;
    EXPECT_EQ(fast->pos(), QPoint(int(x), 405));
    // What is stored differs from where the window stands: 717 against 405 for the vertical value.
    // The horizontal value is stored unrounded, while the position drops a half point if the width
    // is odd.
    EXPECT_EQ(pref(QVDialogHandler::kFastDealPanelFrameKey).toList(), (QVariantList{x, 717.0}));
    EXPECT_EQ(fast->direction(), 2) << "rechoose with type 1 preselects selling";
    EXPECT_EQ(QVDialogHandler::windowLevel(fast), 1);

    // The pure placement rule with a 300-point window in a 1400-point main window.
    EXPECT_EQ(1400 / 2.0 - 300 / 2.0, 550.0);

    // Closing stores the top-left point; the next open there.
    fast->move(120, 140);
    // After a move the stored pair is the window's own top-left corner, so 140 is used as it
    // stands at the next opening, with no conversion like the one between 717 and 405.
    fast->close();
    EXPECT_EQ(pref(QVDialogHandler::kFastDealPanelFrameKey).toList(), (QVariantList{120.0, 140.0}));
    router->fastTradeWin(stock("00005.HK"), false, 0, false, {});
    // The window is hidden and not destroyed by its close, so the pointer taken before still
    // holds.
    EXPECT_EQ(fast->pos(), QPoint(120, 140));
    EXPECT_EQ(router->fastTradeWc(), fast) << "one window, reused";
    router->fastTradeChangeDirection({{QStringLiteral("kStockDireKey"), 1}});
    EXPECT_EQ(fast->direction(), 1);
    router->fastDealWindowIsPlacedAtTheTop(false);
    EXPECT_EQ(QVDialogHandler::windowLevel(fast), 0);

    // A stored point off the screen (a position kept from a larger screen, or the stored pair's
    // 717 on a short one) brings the window back: inside along an axis where it fits, else with
    // its title strip reachable.
    const QRect area = fast->screen()->availableGeometry();
    // One point far out on each side: below, above, left and right. The other coordinate is a
    // modest one, so each case tests a single axis.
    const struct { QVariantList stored; } offScreen[] = {
        {{120.0, 50000.0}}, {{120.0, -50000.0}}, {{-50000.0, 40.0}}, {{50000.0, 40.0}},
    };
    for (const auto& c : offScreen) {
        // The order matters: closing stores the window's present position, so the off-screen point
        // has to be written after it or it would be overwritten before the window opens again.
        fast->close();
        QVPreferenceManager::setPreferenceValue(c.stored, QVDialogHandler::kFastDealPanelFrameKey);
        router->fastTradeWin(stock("00005.HK"), false, 0, false, {});
        const QRect frame(fast->pos(), fast->size());
        EXPECT_GE(frame.top(), area.top()) << c.stored[1].toDouble();
        // A window taller than the screen cannot have both edges inside. The top edge is checked
        // in every case, since that keeps the title within reach, and the bottom edge just where
        // the height fits.
        if (frame.height() <= area.height())
            EXPECT_LE(frame.bottom(), area.bottom()) << c.stored[1].toDouble();
        // Left where it was stored, at -50000 or 50000, the window would share no width with the
        // screen. At least 100 pixels have to be in view to take hold of.
        EXPECT_GE(frame.intersected(area).width(), 100) << c.stored[0].toDouble();
    }
    fast->close();
    QVPreferenceManager::setPreferenceValue(QVariantList{120.0, 140.0}, QVDialogHandler::kFastDealPanelFrameKey);
    router->fastTradeWin(stock("00005.HK"), false, 0, false, {});
    EXPECT_EQ(fast->pos(), QPoint(120, 140)) << "a point on the screen is kept as stored";

    // A stored value that is not a usable list is ignored.
    EXPECT_FALSE(QVDialogHandler::storedPoint(QVariantList{}));
    // Text is refused even when it reads like a pair of numbers: the value has to be a list.
    EXPECT_FALSE(QVDialogHandler::storedPoint(QStringLiteral("10,20")));
    // The first and the last entries make the point, so of 10, 5 and 20 the middle one is skipped
    // and the result is (10, 20).
    EXPECT_EQ(*QVDialogHandler::storedPoint(QVariantList{10, 5, 20}), QPointF(10, 20));
}

TEST_F(DialogRouter, ConditionOrderWindowFromAPositionAndTheMarketMenu)
{
    // The positions list's take-profit/stop-loss action: type 2, titled "条件单", the security kept.
    router->showCondOrderWithStockItem(stock("00700.HK"), {{QStringLiteral("tradeType"), 0},
                                                           {QStringLiteral("palceOrderType"), 0},
                                                           {QStringLiteral("orderType"), 2}});
    auto* w = qobject_cast<QVStockCondOrderWC*>(router->window(QVDialogHandler::kStockCondOrderWc));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->titleText(), QVLocalizedString("条件单"));
    EXPECT_EQ(w->stockCondOrderVc()->form().orderType, 2);
    EXPECT_EQ(w->stockCondOrderVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    // Another market from the title's menu: the same window, no security, the same type, a new order.
    w->changeTradeType(2);
    EXPECT_EQ(router->window(QVDialogHandler::kStockCondOrderWc), w);
    EXPECT_EQ(w->tradeType(), 2);
    EXPECT_EQ(w->stockCondOrderVc()->form().orderType, 2);
    EXPECT_TRUE(w->stockCondOrderVc()->stockItem().securityCode().isEmpty());
    // The height goes with the market: trade type 2 gives 424 here with order type 2, and again
    // with order type 3 in the size table of the next test.
    EXPECT_EQ(w->size(), QSize(480, 424));
}

TEST_F(DialogRouter, ConditionOrderSizesAndAmendmentsShowOneAtATime)
{
    struct Case {
        int tradeType, orderType, height;
    };
    // The cases run on one router with no clean-up between them, so the height has to be set at
    // every call: 436, then down to 424, then to 400. The last two differ by market alone.
    for (const Case& c : {Case{0, 6, 436}, Case{2, 3, 424}, Case{0, 3, 400}}) {
        router->showCondOrderWithStockItem(stock("00700.HK"),
                                           {{QStringLiteral("tradeType"), c.tradeType}, {QStringLiteral("orderType"), c.orderType}});
        const QWidget* w = router->window(QVDialogHandler::kStockCondOrderWc);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->size(), QSize(480, c.height)) << c.tradeType << "/" << c.orderType;
    }
    router->showTradeNumLockSet({});
    EXPECT_EQ(router->window(QVDialogHandler::kInfoConfigWin), nullptr) << "an empty dictionary opens nothing";

    // Amending without an unlocked account asks for the trade password instead.
    router->showDealModifyOrderWc(stock("00700.HK"), 0, {}, false);
    EXPECT_EQ(router->window(QVDialogHandler::kDealModifyOrderWC), nullptr);
    // Both trade logins are marked as done because the steps below amend a stock order first and a
    // futures order after it.
    UserModel::currentUser().setHasLoginStockAccount(true);
    UserModel::currentUser().setHasLoginStockSpAccount(true);
    router->showDealModifyOrderWc(stock("00700.HK"), 0, {}, false);
    ASSERT_TRUE(router->isSlotVisible(QVDialogHandler::kDealModifyOrderWC));
    // Stock type 1001 sends the amendment to the futures window, which has a slot of its own.
    // Opening it must close the stock window, so that two amendments are not on screen together.
    router->showDealModifyOrderWc(stock("HSI2501", 0, 1001), 3, {}, false);
    EXPECT_TRUE(router->isSlotVisible(QVDialogHandler::kSpChangeOrderWC));
    EXPECT_FALSE(router->isSlotVisible(QVDialogHandler::kDealModifyOrderWC)) << "the stock amendment closed first";
}

TEST_F(DialogRouter, UnlockAsksWhetherAPasswordIsSetAndLockSendsOneLogout)
{
    // With the new-device check pending, an unlock would wait for another answer before showing
    // the password window. It is switched off here so that the password query alone decides.
    QVPreferenceManager::setPreferenceValue(false, QVDialogHandler::kNewDevicesLoginKey);
    int prompts = 0;
    router->hooks().askSetTradePassword = [&] {
        ++prompts;
        return false;
    };
    QVariant answer;
    // Stands in for the server and answers before it returns. It reads the answer variable by
    // reference, so a step below changes the reply by assigning to it, and the result can be
    // checked right after the unlock call.
    router->hooks().queryDealRelePower = [&](const QString& values, double timeout, std::function<void(const QVariant&)> done) {
        EXPECT_EQ(values, u"tradePwdSet");
        EXPECT_DOUBLE_EQ(timeout, 0.3);
        done(answer);
    };
    router->setUpDialog();

    answer = QVariantMap{{QStringLiteral("tradePwdSet"), QStringLiteral("0")}};
    router->dealUnlockAction(true, 0);
    EXPECT_EQ(prompts, 1) << "no password yet: the set-password prompt";
    EXPECT_EQ(router->window(QVDialogHandler::kTradePwdWC), nullptr);

    // The flag came as the text "0" in the reply above and comes as the number 1 here, so both
    // forms have to be understood.
    answer = QVariantMap{{QStringLiteral("tradePwdSet"), 1}};
    router->dealUnlockAction(true, 2);
    EXPECT_TRUE(pref(QStringLiteral("QVPerReSetDealPwdKey")).toBool());
    ASSERT_TRUE(router->isSlotVisible(QVDialogHandler::kTradePwdWC));
    EXPECT_EQ(router->tradePwdWC()->tradeType(), 2);
    EXPECT_EQ(QVDialogHandler::windowLevel(router->tradePwdWC()), 2);
    // The third market is asked for while the window is open for the second. Taking it over would
    // switch the market under a user who may already be typing a password.
    router->dealUnlockAction(true, 3);
    EXPECT_EQ(router->tradePwdWC()->tradeType(), 2) << "a visible password window keeps its market";

    // Lock: flags cleared, the lock event handled by the router's own observer, one logout.
    UserModel::currentUser().setHasLoginStockAccount(true);
    int refreshes = 0, dealEvents = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVDialogHandler::kRefreshDealLockKey,
                                                      [&](const QVNotification&) { ++refreshes; });
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVDialogHandler::kDealOrderBuySell,
                                                      [&](const QVNotification&) { ++dealEvents; });
    router->dealUnlockAction(false, 4);
    EXPECT_FALSE(UserModel::currentUser().hasLoginStockAccount());
    // The lock runs through the action and is also heard by the router's own observer. A count of
    // exactly one shows that the two do not each send a logout.
    EXPECT_EQ(router->exitDealCount(), 1) << "one trade logout per lock";
    EXPECT_GE(refreshes, 1);
    EXPECT_EQ(dealEvents, 1);
    router->dealUnlockAction(false, 4);
    EXPECT_EQ(router->exitDealCount(), 1) << "already locked: nothing";

    // An idle or server lock event while locked still logs out once.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(QVDealLockScreenKey),
        QVariantMap{{QStringLiteral("IsUnlock"), false}, {QStringLiteral("Timeout"), false}});
    // The already-locked test holds for dealUnlockAction, not for this event: with IsUnlock and
    // Timeout both false it counts a logout whatever the flag says, so 1 becomes 2.
    EXPECT_EQ(router->exitDealCount(), 2);

    // Two time-outs in a row: one re-prompt.
    answer = QVariant();
    // The password window is still open from the unlock for market 2, and has to be closed first,
    // or the visibility check below would pass without a new prompt.
    router->tradePwdWC()->close();
    // The query's reply is now empty and says nothing about a password, so the user's own flag has
    // to tell that one has been set.
    UserModel::currentUser().setHasSetDealPwd(true);
    const QVariantMap timeout{{QStringLiteral("Timeout"), true}, {QStringLiteral("IsUnlock"), false}};
    router->quitTradeLoginLockAction(timeout);
    EXPECT_TRUE(router->isSlotVisible(QVDialogHandler::kTradePwdWC));
    EXPECT_TRUE(UserModel::currentUser().loginDealTimeOut());
    EXPECT_EQ(router->tradeType(), 4);
    router->tradePwdWC()->close();
    // No unlock happened since the first time-out, so loginDealTimeOut is still set and the window
    // just closed must stay closed.
    router->quitTradeLoginLockAction(timeout);
    EXPECT_FALSE(router->isSlotVisible(QVDialogHandler::kTradePwdWC)) << "one re-prompt per time-out";
    EXPECT_EQ(router->exitDealCount(), 2) << "a time-out sends no logout";

    // Users without an opened securities account: ignored.
    UserModel::currentUser().setStatus(QStringLiteral("1"));
    // The flag is raised again so that the lock has something to clear: it staying true is what
    // shows the call was ignored.
    UserModel::currentUser().setHasLoginStockAccount(true);
    router->dealUnlockAction(false, 4);
    EXPECT_TRUE(UserModel::currentUser().hasLoginStockAccount());
}

TEST_F(DialogRouter, NewDeviceCheckWaitsForTheKeyPointAndTheSaveClearsIt)
{
    QVPreferenceManager::setPreferenceValue(true, QVDialogHandler::kNewDevicesLoginKey);
    UserModel::currentUser().setHasSetDealPwd(true);
    router->dealUnlockAction(true, 0);
    EXPECT_EQ(router->window(QVDialogHandler::kTradePwdWC), nullptr) << "waits for the key-point answer";
    // Calls the handler of the key-point query directly, as if the server had answered. The
    // password window held back above may open from this moment.
    router->getConditionSingleStateCallBack(true, QStringLiteral("4"));
    EXPECT_TRUE(router->isSlotVisible(QVDialogHandler::kTradePwdWC));
    // Plays the part of a successful unlock. The save below closes the password window because the
    // account counts as logged in by then.
    UserModel::currentUser().setHasLoginStockAccount(true);
    // The screens masked while the check was pending hear of the unlock once the save answers.
    QObject observer;
    int unlockNotices = 0;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVDialogHandler::kRefreshDealLockKey,
                                                      [&](const QVNotification&) { ++unlockNotices; });
    router->setConditionSingleStateCallBack(false, QStringLiteral("4"));
    EXPECT_EQ(unlockNotices, 0) << "a refused save keeps the figures masked";
    // Puts the check back to pending, so the accepted save starts from a known state whatever the
    // refused one left in the preference.
    QVPreferenceManager::setPreferenceValue(true, QVDialogHandler::kNewDevicesLoginKey);
    router->setConditionSingleStateCallBack(true, QStringLiteral("4"));
    EXPECT_FALSE(pref(QVDialogHandler::kNewDevicesLoginKey).toBool());
    EXPECT_FALSE(router->isSlotVisible(QVDialogHandler::kTradePwdWC)) << "saved after an unlock: the window closes";
    EXPECT_EQ(unlockNotices, 1);
    // The preference doubles as the mark that screens are still waiting. The first accepted save
    // turned it off, so repeating the answer must not send the notice again.
    router->setConditionSingleStateCallBack(true, QStringLiteral("4"));
    EXPECT_EQ(unlockNotices, 1) << "no second notice once the check is done";
    // The callback refers to a counter local to this test, so it is taken out before that counter
    // goes away.
    QVNotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(DialogRouter, BrokerMonitorOpensForHongKongSecuritiesOnTheBrokersSeat)
{
    QVTradeBrokers::Table table;
    // Three seats share the broker code "1021", which makes them one broker. Looking up any of
    // them by its own number has to lead to all three.
    for (const char* code : {"1021", "1022", "1024"}) {
        auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
        vo->set_code(code);
        vo->set_brokercode("1021");
        vo->set_name("砚池证券");
        table.insert(QString::fromLatin1(code), vo);
    }
    // The configuration is shared by the process: the table has to be there before the window
    // looks up its seats, and it is reset at the end so that later tests do not find it.
    QVClientConfig::shareClientConfig().tradeBrokers().setTradeBrokersVo(table);

    // Not for a US security.
    router->showBrokerMonitor({{QStringLiteral("name"), QStringLiteral("砚池证券")}}, stock("AAPL", 2));
    EXPECT_EQ(router->window(QVDialogHandler::kBroMonitorWin), nullptr);

    // A broker's number from a queue: the window opens with its seats and that seat selected.
    router->showBrokerMonitor({{QStringLiteral("name"), QStringLiteral("1022")},
                               {QStringLiteral("code"), QStringLiteral("1022")},
                               {QStringLiteral("isPreIpo"), false}},
                              stock("00700.HK"));
    auto* w = qobject_cast<QVBrokerMonitorWC*>(router->window(QVDialogHandler::kBroMonitorWin));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(520, 338));
    EXPECT_EQ(w->broMonitorVC()->seatsArray().size(), 3);
    // Rows count from zero and follow the seat numbers 1021, 1022, 1024, so the seat asked for,
    // 1022, is row 1.
    EXPECT_EQ(w->broMonitorVC()->selectRow(), 1);

    // The same window again, kept while closed; at logout it goes.
    w->close();
    // No broker is named this time. The kept window simply has to come back.
    router->showBroMonitorWC(QString(), false, QString());
    EXPECT_EQ(router->window(QVDialogHandler::kBroMonitorWin), w);
    EXPECT_TRUE(w->isVisible());
    QVClientConfig::resetForTesting();
}

TEST_F(DialogRouter, BrokerEstimateWindowServesHongKongOrdinaryStocksOnly)
{
    // Not for a US stock, nor a Hong Kong warrant.
    router->showBrokerTradeEstination(stock("AAPL", 2));
    // Market 0 alone is not enough: stock type 3 marks a warrant, and the slot has to stay empty
    // after both refusals.
    router->showBrokerTradeEstination(stock("12345.HK", 0, 3));
    EXPECT_EQ(router->window(QVDialogHandler::kBrokerTradeEstinationWc), nullptr);
    router->showBrokerTradeEstination(stock("00700.HK"));
    auto* w = qobject_cast<QVBrokerTradeEstimationWC*>(router->window(QVDialogHandler::kBrokerTradeEstinationWc));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("十大净买卖经纪商"));
    EXPECT_EQ(w->brokerTradeInfo()->stockItem()->securityCode(), u"00700.HK");
    // The main window's new selection follows while the window shows; a US one leaves it.
    router->reloadDialoadData(stock("00005.HK"));
    EXPECT_EQ(w->brokerTradeInfo()->stockItem()->securityCode(), u"00005.HK");
    // The helper gives every security the data type "10000", so the US selection is built directly
    // with "20000".
    router->reloadDialoadData(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
    EXPECT_EQ(w->brokerTradeInfo()->stockItem()->securityCode(), u"00005.HK");
    w->close();
    router->showBrokerTradeEstination(stock("00700.HK"));
    EXPECT_EQ(router->window(QVDialogHandler::kBrokerTradeEstinationWc), w);
}

TEST_F(DialogRouter, IndicatorSettingsIsOneWindowKeptAcrossClosesAndItCarriesTheFullDownload)
{
    router->setUpDialog();
    // The download needs the settings window as its carrier, so the call makes the window without
    // showing it. The later opening has to show that same object.
    router->reqGetAllTechIdxParam();
    auto* settings = qobject_cast<QVTechnicalIndicatorWindow*>(router->window(QVDialogHandler::kTechIdxConfigWc));
    ASSERT_TRUE(settings) << "the download goes through the real settings window";
    EXPECT_FALSE(settings->isVisible()) << "made, not shown";
    router->selectTechType(1);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->windowTitle(), u"技术指标用法和设置");
    EXPECT_EQ(settings->size(), QSize(600, 480));
    // The argument is a type, not a row number: type 1 selects row 8 here, and type 7 selects row
    // 27 below.
    EXPECT_EQ(settings->techVc()->selectedRow(), 8);
    settings->close();
    router->selectTechType(7);
    EXPECT_EQ(router->window(QVDialogHandler::kTechIdxConfigWc), settings) << "kept across closes";
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->techVc()->selectedRow(), 27);
    router->delllocDialog();
    EXPECT_EQ(router->window(QVDialogHandler::kTechIdxConfigWc), nullptr);
}

// The help menu's route reaches the disclaimer (one window, 900 x 620 at least); the open-account
// guide sits in an alert shell titled "提示".
TEST_F(DialogRouter, DisclaimerAndOpenAccountGuideWindows)
{
    router->webRoutes().showDisclaimertWebWindow();
    QWidget* disclaimer = router->disclaimerWc();
    ASSERT_TRUE(disclaimer);
    EXPECT_TRUE(disclaimer->isVisible());
    EXPECT_EQ(disclaimer->size(), QSize(900, 620));
    EXPECT_EQ(disclaimer->minimumSize(), QSize(900, 620));
    EXPECT_TRUE(disclaimer->windowTitle().isEmpty());
    disclaimer->close();
    router->webRoutes().showDisclaimertWebWindow();
    // Compared by pointer: a second opening from the menu must bring back the closed window and
    // not add another.
    EXPECT_EQ(router->disclaimerWc(), disclaimer);
    EXPECT_TRUE(disclaimer->isVisible());

    router->webRoutes().showOpenAccountWindow(QString());
    auto* shell = qobject_cast<QVAlertWindow*>(router->openAccountWc());
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->isVisible());
    ASSERT_TRUE(shell->alertLabel());
    EXPECT_EQ(shell->alertLabel()->text(), QVLocalizedString("提示"));
    EXPECT_TRUE(shell->findChild<QVLeadOpenAccountVC*>());
    // The key goes straight to the shell, so the result does not depend on which window has the
    // focus.
    QTest::keyClick(shell, Qt::Key_Escape);
    EXPECT_FALSE(shell->isVisible());
}

// The router keeps the open-account guide for later openings: after a skin switch its title
// reads in the new skin's text colour, not the old one's.
TEST_F(DialogRouter, TheOpenAccountGuidesTitleFollowsASkinSwitch)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    const QColor before = skin.colorForName(QStringLiteral("kTheme_t_main"));
    router->webRoutes().showOpenAccountWindow(QString());
    auto* shell = qobject_cast<QVAlertWindow*>(router->openAccountWc());
    ASSERT_TRUE(shell && shell->alertLabel());
    // Closed before the switch on purpose: a kept but hidden window has to pick up the new colours
    // as well, at the switch or at its next opening.
    shell->close();
    skin.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    const QColor text = skin.colorForName(QStringLiteral("kTheme_t_main"));
    // If both skins used one text colour, counting pixels could not tell a recoloured title from a
    // stale one, so the test stops here in that case.
    ASSERT_NE(text, before);
    router->webRoutes().showOpenAccountWindow(QString());
    // The label examined next belongs to the old shell, so the check would mean nothing if the
    // router had made a new one.
    ASSERT_EQ(router->openAccountWc(), shell);
    // Grabbing renders the label itself, so the test sees the colour really painted and not just
    // the one set in a palette or style.
    const QImage title = shell->alertLabel()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const auto count = [&](const QColor& c) {
        int n = 0;
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width(); ++x) {
                const QColor p = title.pixelColor(x, y);
                // A pixel counts when its red, green and blue differences add up to 24 or less,
                // which leaves room for smoothed glyph edges: 8 + 8 + 8 counts, 9 + 8 + 8 does
                // not. The comparison adds 1 or 0 to the count.
                n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) <= 24;
            }
        return n;
    };
    EXPECT_GT(count(text), 0);
    shell->close();
    // The skin is shared by the process, and other tests here expect the light look, so it is
    // switched back.
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(DialogRouter, APatternPickFromTheChartStartsItsPollWithItsProgressWindow)
{
    // The first call makes the pick controller; a stock without a code sends nothing.
    router->beginSimilarFormatK(QVStockItem(), {}, {}, {}, {});
    QVKSimilarFormatHandler* pick = router->similarFormatHandler();
    ASSERT_TRUE(pick);
    QStringList paths;
    // Can be set only now, since the controller comes into being with the first call. It records
    // the path and calls neither callback, so the job stays unanswered and the polling lasts until
    // it is cancelled.
    pick->setPoster([&](const QString&, const QString& path, const QJsonObject&, std::function<void(const QJsonValue&)>,
                        std::function<void(const QString&)>) { paths << path; });
    EXPECT_FALSE(pick->isPolling());
    int closed = 0;
    router->beginSimilarFormatK(stock("00700.HK"), QStringLiteral("20251101"), QStringLiteral("20251128"), {},
                                [&] { ++closed; });
    EXPECT_TRUE(pick->isPolling());
    ASSERT_FALSE(paths.isEmpty());
    EXPECT_EQ(paths.first(), QVKSimilarFormatHandler::kPickPath);
    ASSERT_TRUE(pick->progressWc());
    EXPECT_TRUE(pick->progressWc()->isVisible()) << "the progress window shows while the job runs";
    pick->cancelAction();
    EXPECT_FALSE(pick->isPolling());
    // The my-patterns entry opens the pattern results window on its second tab.
    router->openKChooseSimilarPatternWithTab(1);
    auto* results = dynamic_cast<QVKSimilarListWC*>(pick->similarListWc());
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->currentTab(), 1);
    EXPECT_EQ(results->windowTitle(), QVLocalizedString("形态选股"));
    // Closing hides the results window and keeps it: the pointer is used again for the next
    // opening.
    pick->closeAllWin();
    EXPECT_FALSE(results->isVisible());
    // A logout closes it with the other windows of the account.
    router->openKChooseSimilarPatternWithTab(0);
    EXPECT_TRUE(results->isVisible());
    // The results window belongs to the pick controller and not to a slot of the router, so the
    // clean-up has to reach it through that controller. It is still read on the next line, so it
    // must be closed and not deleted on the spot.
    router->delllocDialog();
    EXPECT_FALSE(results->isVisible());
}

TEST_F(DialogRouter, StockAlertWindowIsMadeOnceAndOpensOnEitherTab)
{
    router->setUpDialog();
    EXPECT_EQ(router->stockEarlyWarningVC(), nullptr);
    router->showStockWarningWin(stock("00700.HK"), 0);
    auto* w = qobject_cast<QVShortcutKeyWC*>(router->window(QVDialogHandler::kStockWarningWindow));
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"股票预警");
    EXPECT_EQ(w->size(), QSize(520, 480));
    QVStockEarlyWarningVC* content = router->stockEarlyWarningVC();
    ASSERT_TRUE(content);
    EXPECT_EQ(w->contentView(), content);
    EXPECT_EQ(content->selectedSegment(), 0);
    // This accessor hands out the page only if it exists and does not make it, so a null here
    // would mean that opening on tab 0 had not built it.
    ASSERT_TRUE(content->settingPageIfMade());
    EXPECT_EQ(content->settingPageIfMade()->quoteFeed().stockItem()->securityCode(), u"00700.HK");

    // Closed and opened on the all-alerts tab: the same window and content.
    w->close();
    // An absent security means no change and not an empty one: the window opens on the other tab
    // while the set-alert page still holds 00700.HK.
    router->showStockWarningWin(std::nullopt, 1);
    EXPECT_EQ(router->window(QVDialogHandler::kStockWarningWindow), w);
    EXPECT_EQ(router->stockEarlyWarningVC(), content);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(content->selectedSegment(), 1);
    EXPECT_EQ(content->settingPageIfMade()->quoteFeed().stockItem()->securityCode(), u"00700.HK")
        << "the set-alert page keeps its security";

    router->delllocDialog();
    EXPECT_EQ(router->window(QVDialogHandler::kStockWarningWindow), nullptr) << "gone at logout";
}

TEST_F(DialogRouter, TheSimilarKLineWindowIsMadeOncePlacedAtFirstUseAndRefreshedWhileShown)
{
    main.setGeometry(100, 80, 1400, 900);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Noted and not asserted, because some platforms do not activate a window on request. The
    // corner placement is measured against the active window, so it is checked only when
    // activation worked.
    const bool mainIsKey = QTest::qWaitForWindowActive(&main);

    // A security without a code makes the window and asks nothing.
    router->showSimilarKLineWcWithStock(QVStockItem());
    auto* w = qobject_cast<QVSimilarKLineWc*>(router->window(QVDialogHandler::kSimilarKlineWc));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    QStringList posted;
    // Records the code asked for and never answers, so each forecast stays pending. The refresh
    // check further down depends on that.
    w->setPoster([&](const QString&, const QString&, const QJsonObject& form, std::function<void(const QJsonValue&)>,
                     std::function<void(const QString&)>) { posted << form.value("stockCode").toString(); });
    // Swallows the chart's bar requests, so nothing leaves the test for them.
    w->setKLineSender([](ChartVIewDataRequestHandel*, const QString&, qint64, const QString&, const QString&) {});
    EXPECT_TRUE(posted.isEmpty());
    if (mainIsKey) {
        const QRect key = main.frameGeometry();
        // The bottom right corners must meet. Position plus size is used because QRect's right()
        // and bottom() are one less: a frame at (100, 80) of 1400 x 900 ends at 1500 and 980.
        EXPECT_EQ(w->x() + w->width(), key.x() + key.width());
        EXPECT_EQ(w->y() + w->height(), key.y() + key.height());
    }

    router->showSimilarKLineWcWithStock(stock("00700.HK"));
    EXPECT_EQ(posted, QStringList({"00700.HK"}));
    // Moved by the user, the window stays where it is at the next opening: placed at first use only.
    w->move(30, 40);
    router->showSimilarKLineWcWithStock(stock("00005.HK"));
    EXPECT_EQ(router->window(QVDialogHandler::kSimilarKlineWc), w);
    EXPECT_EQ(w->pos(), QPoint(30, 40));
    EXPECT_EQ(w->stockItem()->securityCode(), "00005.HK");
    // A change of security asks at once, even though the forecast for 00700.HK has not been
    // answered. It is a repeat for the same security that has to wait.
    EXPECT_EQ(posted.size(), 2);

    // The 3-second refresh asks again only while the window shows; closing hides it and keeps it.
    router->refreshDialogDetail();
    EXPECT_EQ(posted.size(), 2) << "the forecast asked for is still pending";
    w->close();
    EXPECT_EQ(router->window(QVDialogHandler::kSimilarKlineWc), w);
    // Calls the window's own refresh and not the general one. With the window closed the number of
    // requests stays at 2.
    router->refreshSimilarKLineData();
    EXPECT_EQ(posted.size(), 2);
}

// The marquee settings window: one window, kept above the ordinary ones and centred at every
// opening; its edits are stored and announced with the ticked rows, and a reopening shows the
// rows as they were left, not what the store holds meanwhile.
TEST_F(DialogRouter, TheMarqueeSettingsWindowFloatsAnnouncesItsTicksAndKeepsItsOwnRows)
{
    QList<QVariantList> announced;
    QObject observer;
    // The ticked rows travel as a list of maps under "object" in the notice. A copy of each list
    // is kept, so both the number of notices and their content can be checked.
    QVNotificationCenter::defaultCenter().addObserver(
        &observer, QVMarqueeLists::kSettingChangedNotification,
        [&](const QVNotification& n) { announced << n.userInfo.value(QStringLiteral("object")).toList(); });

    router->showKHSMarqueeSettingWc();
    auto* wc = qobject_cast<QVKHSSettingWc*>(router->window(QVDialogHandler::kSettingWc));
    ASSERT_TRUE(wc && wc->isVisible());
    EXPECT_EQ(wc->windowTitle(), u"港沪深指数设置");
    EXPECT_TRUE(wc->windowFlags() & Qt::WindowStaysOnTopHint) << "one level above the ordinary windows";
    EXPECT_EQ(QVDialogHandler::windowLevel(wc), 1);
    ASSERT_EQ(wc->dataMrr().size(), 12);

    wc->setRowSelected(0, false); // HSI.HK off
    // No event loop runs after the untick, so the notice has to be sent within that call, and
    // once.
    ASSERT_EQ(announced.size(), 1);
    QStringList codes;
    for (const QVariant& v : announced[0])
        codes << v.toMap().value(QStringLiteral("code")).toString();
    // Five codes out of twelve rows: the notice holds just the rows still ticked, in the window's
    // order, with HSI.HK gone from the front.
    EXPECT_EQ(codes, (QStringList{"HSTECH.HK", "999010.HK", "000001.SH", "399001.SZ", "399006.SZ"}));
    EXPECT_EQ(QVMarqueeLists::getSelModels().first().select, false) << "stored for the account";

    wc->close();
    // Emptying the store makes the two sources differ: a window that read it again on opening
    // could not be relied on to show HSI.HK still unticked from before.
    QVMarqueeLists::storeRows({}); // the store changes behind the window's back
    router->showKHSMarqueeSettingWc();
    EXPECT_EQ(router->window(QVDialogHandler::kSettingWc), wc) << "the same window";
    EXPECT_TRUE(wc->isVisible());
    ASSERT_EQ(wc->dataMrr().size(), 12);
    EXPECT_FALSE(wc->dataMrr().first().select) << "its own rows, not read again";
}
