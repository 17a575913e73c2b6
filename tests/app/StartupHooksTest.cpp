// The application shell installs the program's real services into the hooks of the lower layers:
// every hook, asked through the layer that owns it, answers from the live object behind it
// (client configuration, user session, skin) rather than with its stand-in.
#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "app/QVStartupServices.h"
#include "app/dialogs/QVDialogHandler.h"
#include "app/dialogs/QVFastDealVC.h"
#include "app/shell/QVMainTimer.h"
#include "indicator/settings/QVTechIdxSettingsServices.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "quote/model/FiveLevServices.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVTradePwdVC.h"
#include "ui/settings/QVSetterWindowCtr.h"
#include "ui/settings/QVSettingsHooks.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"
#include "chart/model/ChartHelperServices.h"
#include "core/base/QVLaunchSettings.h"
#include "core/common/CommonToolsContext.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "core/env/CipherSettings.h"
#include "core/env/CurrentUserRecord.h"
#include "core/env/QVDebuger.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/QVPushServices.h"
#include "data/search/SearchContext.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "data/storage/StorageContext.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "net/http/QVRequestContext.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/ranking/QVRankingServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/trade/QVTradeServices.h"
#include "tests/support/BuildPaths.h"
#include "ui/common/ThemeLookup.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/debug/QVDebugPanelServices.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QJsonObject>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs before the delegate is built and again after it is gone. The first run makes sure that a
// live answer in the table comes from what this test set up and not from an earlier test in the
// same process; the second leaves nothing installed for later tests.
void resetHooks()
{
    qv::SecurityServices::resetForTesting();
    qv::PushServices::resetForTesting();
    qv::resetEntitlementServicesForTesting();
    qv::resetCommonToolsContextForTesting();
    qv::SearchContext::resetForTesting();
    qv::StorageContext::resetForTesting();
    qv::RankingServices::resetForTesting();
    qv::TradeServices::resetForTesting();
    QVRequestContext::resetForTesting();
    qv::CipherSettings::resetForTesting();
    // This hook holds a pointer, so null clears it; the two after it hold callables and are
    // cleared with an empty one.
    qv::CurrentUserRecord::setCurrent(nullptr);
    QVDealCommon::setPositionCodesSource({});
    QVOptUIComponets::installWindowsFactory({});
}

} // namespace

// The order matters: clear the hooks, build the delegate, change the live objects, and only then
// ask the hooks. Since the values are set after the delegate exists, a hook that had copied its
// answer during construction would fail here.
TEST(StartupHooks, EveryHookAnswersFromTheLiveObjects)
{
    resetHooks();
    // resetHooks does not touch the chart helper rules, so they must not be installed yet when the
    // test starts. If they were, the first row of the table would be true whatever the delegate
    // did.
    ASSERT_FALSE(qv::chartHelperServicesInstalled());
    // The launch settings are shared by the whole process. The key file path is in force only
    // while the delegate is constructed, because the saved copy is put back right after it; the
    // "trade: public key" row relies on the key having been read by then.
    const QVLaunchSettings saved = QVLaunchSettings::current();
    QVLaunchSettings::current().tradeKeyFile = qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem");
    {
        QVAppDelegate delegate;
        QVLaunchSettings::current() = saved;

        // The live objects, each set to something its hook's stand-in would never answer.
        QVClientConfig& config = QVClientConfig::shareClientConfig();
        // The switches arrive as a JSON object, while the other two entries are JSON text inside a
        // string and have to be parsed before the "US" window or the endpoint flag can be found.
        config.setValuesForKeysWithDictionary(
            {{QStringLiteral("switches"), QJsonObject{{QStringLiteral("pcStockPickerSwitch"), 1}}},
             {QStringLiteral("conditionalOrderLimitTime"), QStringLiteral("{\"US\":\"09:30-16:00\"}")},
             {QStringLiteral("HQ_PC_NEW_ENDPOINT_CONFIG"), QStringLiteral("{\"isOpen\":true}")}});
        // One setting is read back in two forms: the security hook returns the number 2 itself,
        // while the ranking, request context and socket hooks return the string "en_US".
        config.setLocalizedType(2);
        // The table compares this with ==, so the hook has to pass the number on without rounding
        // it.
        config.setPushFrequencyNum(0.7);
        config.setUsOptionParentCodes({QStringLiteral("AAPL")});
        config.setFuturesMainContractMap({{QStringLiteral("HSI"), QStringLiteral("2612")}});
        // The user model is a shared instance, so these changes outlive the delegate; quitLogin
        // further down is what ends the session.
        UserModel& user = UserModel::currentUser();
        user.marketPermission().hkPermission = QStringLiteral("LV2");
        user.marketPermission().ASharePermission = true;
        // This number comes back through the storage, preference and user record hooks, and it is
        // also the account under which the indicator settings are looked up after logout.
        user.setQvNo(QStringLiteral("M42"));
        user.setSid(QStringLiteral("S1"));
        user.setHasLoginStockAccount(true);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        // Kept as a reference because the node fail-over row compares addresses: the node manager
        // must hold this very object, not just one that behaves alike.
        QVSocketManager& sockets = QVSocketManager::shareSocketManager();
        // 08:00 on 17 December in Beijing is the evening of the 16th in New York.
        QVTimestamper::shareTimestamper().setClockFields(2026, 12, 17, 8, 0, 0);

        // Every row is evaluated here, while the array is initialised, so all the values above
        // must already be set. For the two date rows, 08:00 in Beijing (UTC+8) is 00:00 UTC on the
        // 17th, which is 19:00 on the 16th in New York (UTC-5 in December) and 08:00 on the 17th
        // in Hong Kong.
        const struct {
            const char* hook;
            bool real;
        } hooks[] = {
            {"chart helper rules", qv::chartHelperServicesInstalled()},
            {"quote permissions", qv::currentHqPermissions().canReadLv2},
            {"condition-order windows", qv::currentCondOrderLimitTimeDict().contains(QStringLiteral("US"))},
            {"configuration switches", qv::entitlementServices().configSwitch(QStringLiteral("pcStockPickerSwitch")) == 1},
            {"search: A-share quotes", qv::SearchContext::current().aSharePermission()},
            {"search: option parent codes", qv::SearchContext::current().usOptionParentCodes() == QStringList{QStringLiteral("AAPL")}},
            {"search: the market's day in New York", qv::SearchContext::current().usMarketToday() == QDate(2026, 12, 16)},
            {"search: the market's day in Hong Kong", qv::SearchContext::current().hkMarketToday() == QDate(2026, 12, 17)},
            {"push throttle", qv::PushServices::current()->pushFrequencyNum() == 0.7},
            {"security: language", qv::SecurityServices::current()->localizedType() == 2},
            {"security: futures main contract", qv::SecurityServices::current()->futuresMainContractMonth(QStringLiteral("HSI")) == QStringLiteral("2612")},
            {"ranking: language", qv::RankingServices::current().languageString() == QStringLiteral("en_US")},
            {"ranking: snapshots", qv::RankingServices::current().snapshotWithFields != nullptr},
            {"storage: member number", qv::StorageContext::current().memberNumber() == QStringLiteral("M42")},
            {"preferences: customer number", QVPreferenceManager::findCurrentAccountKey() == QStringLiteral("M42")},
            {"device helpers: user record", qv::CurrentUserRecord::current() && qv::CurrentUserRecord::current()->qvNo() == QStringLiteral("M42")},
            {"request context: language", QVRequestContext::current().languageString() == QStringLiteral("en_US")},
            {"sockets: session id", sockets.services().sessionId() == QStringLiteral("S1")},
            {"sockets: login state", sockets.services().hasLogin()},
            {"sockets: language", sockets.services().languageString() == QStringLiteral("en_US")},
            {"sockets: node fail-over", qv::SocketNodeManager::shared().manager() == &sockets},
            {"sockets: connection-point switch", qv::SocketNodeManager::shared().services().autoSwitchApiIsOpen()},
            {"trade: session flags", qv::TradeServices::current().hasLoginStockAccount()},
            {"trade: public key", !qv::CipherSettings::rsaPublicKeyPem().isEmpty()},
            {"cipher: channel key", qv::CipherSettings::channelKey() == config.debuger().channelKey()},
            {"theme colours", qv::themeColor(QStringLiteral("kTheme_trade_bg"))
                                  == QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_trade_bg"))},
            {"session: remark cache", user.stockRemarkCache() != nullptr},
            {"session: watchlist", QVOptionalStocksManager::current() != nullptr},
            {"watchlist: windows", QVOptUIComponets::windowsFactoryInstalled()},
            {"usage data: analytics client", QVZHelper::defaultHelper().analyticsClient() != nullptr},
            {"application version", QCoreApplication::applicationVersion() == qv::applicationVersionText()},
            {"preferences: indicator list order", QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVKLineTechIdxCurrentTypes")).toList().size() == 28},
        };
        // A failed row is reported by its name and the loop goes on, so one run lists all the
        // hooks that do not answer from the live objects.
        for (const auto& h : hooks)
            EXPECT_TRUE(h.real) << h.hook;

        // Replies and pushes follow the main window's content (the stand-in always delivers).
        EXPECT_FALSE(sockets.services().initialState()) << "no main window content before a set-up";
        // The shell gives the same answer as the socket hook. This test does not call setUpWindow,
        // so false is the expected state for both.
        EXPECT_FALSE(delegate.shell().initialState());

        // The developer panel works on the environment table itself.
        QVDebugPanelServices& panel = QVDebugPanelServices::current();
        // The panel passes the environment as a plain int, hence the casts. The value is written
        // through the panel, then read from the table and back through the panel, which covers
        // both directions.
        panel.setEnvironType(int(QVNetEnvironConfig::kEnvirTypeBeta));
        EXPECT_EQ(QVNetEnvironConfig::sharedConfig().environType(), QVNetEnvironConfig::kEnvirTypeBeta);
        EXPECT_EQ(panel.environType(), int(QVNetEnvironConfig::kEnvirTypeBeta));

        // Logout stores the leaving account's indicator settings and drops them.
        QVTechPreferenceStore& techStore = QVTechPreferenceStore::shareStore();
        // The store must hold settings before the logout; otherwise the check below that they were
        // dropped could pass on a store that had been empty all along.
        ASSERT_TRUE(techStore.getTechPerferenceInfoByModelKey(QStringLiteral("MACD")));
        user.quitLogin();
        // The account is named explicitly, so the lookup does not depend on who is logged in after
        // quitLogin.
        EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByAccount(QStringLiteral("M42"), QStringLiteral("QVTechIndexSettingV1")).isValid());
        EXPECT_FALSE(techStore.dictTechInfo().has_value());
    }
    // The delegate was destroyed at the end of the block above, so the hooks are cleared only when
    // it no longer needs them.
    resetHooks();
}

// The hooks through which the trade password and risk disclosure windows, the settings window,
// the order books and the quote-permission switch reach the main window are its own.
TEST(StartupHooks, TheMainWindowsDialogHooksAreTheRealOnes)
{
    // The lambda asks the user model at each call, so it follows the number that is set later for
    // the login. It is installed before the delegate is built and removed last of all.
    QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().qvNo(); });
    {
        QVAppDelegate::Options o;
        o.monitorReachability = false;
        o.enableCrashGuard = false;
        // Work handed to this scheduler is dropped, so nothing delayed through it can run in the
        // middle of the checks.
        o.schedule = [](int, std::function<void()>) {};
        QVAppDelegate delegate(o);
        delegate.setUpWindow();
        // These are references to the shared hook sets, not copies, so the idle clock call after
        // the login uses whatever is installed at that moment.
        const QVTradePwdHooks& pwd = QVTradePwdVC::hooks();
        const QVRiskDisclosureHooks& risk = QVRiskDisclosureWC::hooks();
        // The table is read after setUpWindow but before any login. The bool conversion shows only
        // that a callable is installed; the steps below then call several of them and look at the
        // result.
        const struct {
            const char* hook;
            bool set;
        } hooks[] = {
            {"trade password: idle clock", bool(pwd.restartIdleClock)},
            {"trade password: warning", bool(pwd.showWarning)},
            {"trade password: reset question", bool(pwd.askResetPassword)},
            {"trade password: web pages", bool(pwd.openWebTarget)},
            {"risk disclosure: set-up question", bool(risk.askSetUpTradePassword)},
            {"risk disclosure: web pages", bool(risk.openWebTarget)},
            {"risk disclosure: web view", bool(risk.makeWebView)},
            {"tool kit: back-and-forward web window", bool(CommonToolsUI::hooks().showWebWinWithGoBack)},
            {"settings: rebuild", bool(QVSettingsHooks::current().rebuildMainWindow)},
            {"order books: fast trade", bool(qv::FiveLevServices::current().showFastTradeWin)},
            {"quote switch: US declaration", bool(qv::BMPSwitchServices::current().checkUSInfoDeclaration)},
            {"quote switch: account opening", bool(qv::BMPSwitchServices::current().showOpenAccountWindow)},
            {"quote switch: purchase and no-right alerts", bool(qv::BMPSwitchServices::current().runAlert)},
            {"quote switch: customer service with the login", bool(qv::BMPSwitchServices::current().webJump)},
            {"trade: time-out gate", bool(qv::TradeServices::current().currentDealStateAllowShowData)},
            {"indicator bars: settings window", bool(QVTechIdxSettingsServices::current().selectTechType)},
        };
        for (const auto& h : hooks)
            EXPECT_TRUE(h.set) << h.hook;
        // The quote switch's alert answers the index of the button pressed; closing it answers
        // the last one, so that a dismissed purchase prompt opens nothing.
        if (const auto& runAlert = qv::BMPSwitchServices::current().runAlert) {
            // Must be called before runAlert, which does not return until its box is answered. The
            // timer fires inside the event loop that the open box keeps running, and presses the
            // button from there.
            const auto pressWhenShown = [](const QString& title) {
                auto* poll = new QTimer;
                // The title is captured by value because this helper has returned, and its
                // argument may be gone, before the first tick. With the timer as context object,
                // the connection ends when the timer is deleted.
                QObject::connect(poll, &QTimer::timeout, poll, [poll, title] {
                    // The cast gives null both when no modal widget is up yet and when it is not a
                    // message box; in either case the next tick tries again.
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box)
                        return;
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == title) {
                            // The timer is retired before the click, because the click ends the
                            // alert. Each timer therefore answers a single box and cannot press a
                            // button in the next one.
                            poll->deleteLater();
                            b->click();
                            return;
                        }
                    // An empty title stands for closing the box without pressing anything. A title
                    // that matches no button leaves the timer polling.
                    if (title.isEmpty()) {
                        poll->deleteLater();
                        box->reject();
                    }
                });
                poll->start(10);
            };
            // The position in this list is the answer: pressing the first button gives 0 and the
            // second gives 1. Dismissing the box also gives 1, the last index of two, so it counts
            // as a cancel.
            const QStringList buttons{QStringLiteral("去购买"), QStringLiteral("取消")};
            pressWhenShown(QStringLiteral("去购买"));
            EXPECT_EQ(runAlert(QStringLiteral("提示"), QStringLiteral("text"), buttons), 0);
            pressWhenShown(QStringLiteral("取消"));
            EXPECT_EQ(runAlert(QStringLiteral("提示"), QStringLiteral("text"), buttons), 1);
            pressWhenShown(QString());
            EXPECT_EQ(runAlert(QStringLiteral("提示"), QStringLiteral("text"), buttons), 1);
        }

        // The session is filled in by hand, with no server involved, and must be complete before
        // the main window is set up for the login.
        UserModel& user = UserModel::currentUser();
        user.setQvNo(QStringLiteral("80000001"));
        user.setSid(QStringLiteral("session"));
        user.setStatus(QStringLiteral("6"));
        delegate.setUpMainWindowForLogin();
        // Taken only after the login set-up, so that it points to the logged-in member's window.
        // It must not be used after releaseMainWindow.
        QVMainWindowCtr* w = delegate.mainWindow();

        // The idle clock is the main timer's.
        pwd.restartIdleClock();
        // The node text of the main timer is the visible trace of the restart: it is filled once
        // the hook has reached the timer.
        EXPECT_FALSE(delegate.shell().mainTimer().loginDealTimeNode().isEmpty());
        // An order-book click opens the router's fast trade window for the security.
        qv::FiveLevServices::current().showFastTradeWin(
            QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")), true,
            1, false, {});
        // Fatal on failure, because the next lines dereference the window.
        ASSERT_TRUE(w->dialogHandler().fastTradeWc());
        EXPECT_TRUE(w->dialogHandler().fastTradeWc()->isVisible());
        EXPECT_EQ(w->dialogHandler().fastTradeWc()->direction(), 2);
        EXPECT_TRUE(qobject_cast<QVFastDealVC*>(w->dialogHandler().fastTradeWc()->contentView()))
            << "the installed order ticket, not the plain page";
        // Today's order list opens the router's amendment window.
        user.setHasLoginStockAccount(true);
        // An id and a stock code are all this order carries, and that is enough for the amendment
        // window to open.
        UserTradeModel order;
        order.setEntrustId(QStringLiteral("E1"));
        order.setStockCode(QStringLiteral("00700.HK"));
        QVOrderActionServices::current().openAmendment(
            QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")), 0,
            order, nullptr);
        EXPECT_TRUE(w->dialogHandler().isSlotVisible(QVDialogHandler::kDealModifyOrderWC));
        // The trade login is switched on just for the amendment; the settings and indicator
        // windows below open without it.
        user.setHasLoginStockAccount(false);
        // The side bar's settings button opens the router's settings window.
        ASSERT_TRUE(w->sideBarVc());
        // The page number travels with the click: 3 passed here must come back as the current type
        // of the settings window.
        w->sideBarVc()->clickSetter(3);
        EXPECT_TRUE(w->dialogHandler().isSlotVisible(QVDialogHandler::kSetterWindowCtr));
        EXPECT_EQ(w->dialogHandler().getSettingWc()->currentType(), 3);
        // An indicator bar's settings button opens the router's indicator settings window.
        QVTechIdxSettingsServices::current().selectTechType(1);
        EXPECT_TRUE(w->dialogHandler().isSlotVisible(QVDialogHandler::kTechIdxConfigWc));
        // The window is released while the delegate still exists and before the user is logged
        // out.
        delegate.releaseMainWindow();
        user.quitLogin();
    }
    // These hooks are shared by the process and would otherwise stay installed for later tests.
    // They are cleared after the block has destroyed the delegate, and no reference to them is in
    // use any more.
    QVTechIdxSettingsServices::install({});
    QVTradePwdVC::hooks() = {};
    QVRiskDisclosureWC::hooks() = {};
    qv::FiveLevServices::resetForTesting();
    QVOrderActionServices::resetForTesting();
    qv::BMPSwitchServices::resetForTesting();
    QVSettingsHooks::resetForTesting();
    CommonToolsUI::resetForTesting();
    qv::TradeServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider({});
}
