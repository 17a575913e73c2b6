/*
 * Runs the program from launch to quit: it creates the shell controller and the windows, and
 * connects them through hooks. Launch goes through a logged series of steps, sends the
 * configuration request, and shows a window when that is answered or when a fallback delay ends.
 * Which window is shown depends on the login state, read afresh at each call. Most windows are
 * made on first use and owned here, so the hooks hold weak pointers and look the windows up when
 * they run.
 */
#include "app/QVAppDelegate.h"

#include "app/QVAboutWinCtr.h"
#include "app/dialogs/QVDialogHandler.h"
#include "app/QVDialogServices.h"
#include "app/QVMainWindowCtr.h"
#include "app/QVSecurityMasterRefresh.h"
#include "app/QVStartupServices.h"
#include "ui/dialogs/QVUpdateChecker.h"
#include "ui/dialogs/QVUpdateWC.h"
#include "data/security/QVStockModel.h"
#include "watchlist/compact/QVAppMiniWindowCtr.h"
#include "watchlist/compact/QVListWinWC.h"
#include "ui/dialogs/QVMessageWC.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "app/shell/QVLoginStateController.h"
#include "app/shell/QVMainTimer.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "ui/common/CommonToolsUI.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVDiagnosticsStartup.h"
#include "core/diagnostics/QVReportSettings.h"
#include "core/diagnostics/QVZHelper.h"
#include "core/env/QVDebuger.h"
#include "data/clock/QVTimestamper.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "data/search/SearchDataHandle.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "net/http/QVRequestManager.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/web/QVNewsWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Registered before anything reads the user defaults.
void registerApplicationDefaults()
{
    QVUserDefaults::standardUserDefaults().registerDefaults(
        {{QVAppDelegate::kPreferenceAccountDictKey, QVariantMap()}});
}

// Accepts null, which showCurrentWindow() relies on when there is no login window to show. Only
// the minimised flag is cleared from the state, and the other flags are kept.
void bringToFront(QWidget* w)
{
    if (!w)
        return;
    // A minimised window comes back as it was before (maximised stays maximised).
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

QVAppDelegate::QVAppDelegate() : QVAppDelegate(Options{}) {}

// Choices passed in the options are kept and only the missing ones are filled in. The order
// matters: the service hooks are installed before the shell is created, and wireShell() comes last
// because it writes into the shell's hooks.
QVAppDelegate::QVAppDelegate(Options options) : m_options(std::move(options))
{
    registerApplicationDefaults();
    // The delegate is the timer's context object, so a call still pending when the delegate is
    // destroyed is dropped.
    if (!m_options.schedule)
        m_options.schedule = [this](int ms, std::function<void()> fn) { QTimer::singleShot(ms, this, std::move(fn)); };
    if (!m_options.loginWindowFactory)
        m_options.loginWindowFactory = [this] { return qv::makeLoginWindow(*this); };
    // Every hook of the lower layers gets the program's real service before anything runs.
    qv::installStartupServices();
    m_masterRefresh = new QVSecurityMasterRefresh(this);
    m_shell = std::make_unique<QVShellController>(m_options.shell);
    wireShell();
}

// The hooks run long after this returns, so they hold QPointers and do nothing or answer false or
// null once their target is gone. They also read m_mainWindow at the time of the call: it does not
// exist yet here, is created in setUpWindow() and is released in applicationWillTerminate().
void QVAppDelegate::wireShell()
{
    QPointer<QVAppDelegate> self(this);
    QVShellController* shell = m_shell.get();
    // Replies and pushes reach the program only while the main window content is set up.
    QVSocketManager::shareSocketManager().services().initialState = [weak = QPointer<QVShellController>(shell)] {
        // Once the shell is gone this answers true, so the gate then holds nothing back.
        return !weak || weak->initialState();
    };
    QVShellHooks& h = shell->hooks();
    h.showCurrentWindow = [self] {
        if (self)
            self->showCurrentWindow();
    };
    h.updateTopMenuState = [self] {
        if (self && self->m_mainWindow)
            self->m_mainWindow->updateTopMenuState();
    };
    h.mainWindow = [self]() -> QWidget* { return self ? self->m_mainWindow.get() : nullptr; };
    h.isMainWindowVisible = [self] {
        // Qt still reports a minimised window as visible, so the minimised state has to be tested
        // separately.
        return self && self->m_mainWindow && self->m_mainWindow->isVisible() && !self->m_mainWindow->isMinimized();
    };
    h.showMainWindow = [self] {
        if (!self || !self->m_mainWindow)
            return;
        QWidget* w = self->m_mainWindow.get();
        if (w->isMinimized())
            w->showNormal();
        bringToFront(w);
    };
    // The main window controller's content and windows (each one only while it exists).
    const auto main = [self]() -> QVMainWindowCtr* { return self ? self->m_mainWindow.get() : nullptr; };
    // Gives the window only while its content is set up. Hooks that touch the content go through
    // this one and so do nothing between a teardown and the next set-up. Closing the window and
    // asking for its state use main instead, since both must also work without content.
    const auto content = [main]() -> QVMainWindowCtr* {
        QVMainWindowCtr* w = main();
        return w && w->initialState() ? w : nullptr;
    };
    h.initialState = [main] { return main() && main()->initialState(); };
    h.saveContent = [content] {
        if (QVMainWindowCtr* w = content())
            w->saveContent();
    };
    // The logout closes the window and tears the content down as two steps.
    h.closeMainWindow = [main] {
        if (QVMainWindowCtr* w = main(); w && w->isVisible())
            w->close();
    };
    h.deallocContent = [content] {
        if (QVMainWindowCtr* w = content())
            w->deallocContent();
    };
    h.refreshMainWindowContent = [content] {
        if (QVMainWindowCtr* w = content())
            w->threeSecondRefresh();
    };
    h.refreshConnectedState = [content] {
        if (QVMainWindowCtr* w = content(); w && w->qvStatusBar())
            w->qvStatusBar()->serverNetworkLinks();
    };
    h.queryUnreadMsgCount = [content] {
        if (QVMainWindowCtr* w = content())
            w->messageWC()->queryUnreadMsgCount();
    };
    h.isMessageCenterVisible = [content] {
        QVMainWindowCtr* w = content();
        // Asking hasMessageWC() first means that a mere visibility query does not call messageWC()
        // when there is no message window yet.
        return w && w->hasMessageWC() && w->messageWC()->isVisible();
    };
    h.refreshMessageCenterTab = [content](bool now) {
        if (QVMainWindowCtr* w = content())
            w->messageWC()->refreshCurrentTabMessageInfo(now);
    };
    h.openMessageCenter = [content](int page) {
        if (QVMainWindowCtr* w = content()) {
            // A hidden message centre is opened before its page is chosen; one already on screen
            // only changes page.
            if (!w->messageWC()->isVisible())
                w->openMessageCenterWindow();
            w->messageWC()->switchToMessagePage(page);
        }
    };
    h.swithToModule = [](int module, const QVariant& stock) { CommonToolsUI::swithToModule(module, stock); };
    h.showFastTradeWin = [](const QVariantMap& direction) {
        // The fast trade window takes the security; choosing its side comes with that window.
        CommonToolsUI::swithToModule(6, direction.value(QStringLiteral("kStockItemKey")));
    };
    // A callable bull/bear contract near its recovery price: a line of the router's reminder.
    h.bullBearRiskWarning = [content](const QVariantMap& warning) {
        if (QVMainWindowCtr* w = content())
            w->dialogHandler().webRoutes().bullBearStockRecyclPriceRiskWarning(
                warning.value(QStringLiteral("stockCode")).toString(), warning.value(QStringLiteral("stockName")).toString());
    };
    // An announcement notice's click: the announcement in the router's news window.
    h.showNewsWebWin = [content](const QString& address, const QString& title) {
        QVMainWindowCtr* w = content();
        if (!w)
            return;
        QVNewsWebWindowCtr* news = w->dialogHandler().webRoutes().showNewsWebWin(address);
        // The comparison is made in upper case and also matches longer endings: "report.xlsx"
        // becomes "REPORT.XLSX", which contains ".XLS", so that window keeps the title it has.
        if (news && !address.toUpper().contains(QStringLiteral(".XLS")))
            news->setWindowTitle(title);
    };
    // Quitting with hot-key edits the server has not got: they go up before the logout (waiting
    // a few seconds at most for the answer, since the event loop has ended).
    h.uploadShortcutsIfNeeded = [] {
        QVShortcutDataCenter* keys = QVShortcutDataCenter::current();
        // Nothing is sent when there is no shortcut data or when it has already gone up, so an
        // ordinary quit does not wait here.
        if (!keys || keys->hadUpload())
            return;
        QEventLoop loop;
        // The answer may come after the wait has ended, when both loop and answered are gone. The
        // QPointer is then null, and the callback returns before it touches either of them.
        QPointer<QEventLoop> waiting(&loop);
        bool answered = false;
        keys->uploadDataToServer([waiting, &answered](bool) {
            if (!waiting)
                return;
            answered = true;
            waiting->quit();
        });
        // The answer can arrive before uploadDataToServer() returns. quit() has no effect on a
        // loop that is not running yet, so entering exec() after that would wait for the whole
        // time limit.
        if (answered)
            return;
        // The loop is the timer's context, so an early answer that ends the wait also discards the
        // timer when the loop goes out of scope.
        QTimer::singleShot(kShortcutUploadWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (!answered)
            qCWarning(lcApp) << "hot-key table upload unanswered at quit";
    };
    h.queryDealLoginState = [content] {
        if (QVMainWindowCtr* w = content())
            w->queryDealLoginState();
    };
    h.processTodoAction = [content](bool force) {
        if (QVMainWindowCtr* w = content())
            w->processTodoAction(force);
    };
    h.isListWindowVisible = [content] {
        QVMainWindowCtr* w = content();
        return w && w->listWC() && w->listWC()->isVisible();
    };
    h.listWindowThreeSecondRefresh = [content] {
        if (QVMainWindowCtr* w = content(); w && w->listWC())
            w->listWC()->threeSecondRefreshEvent();
    };
    QVLoginStateController::Services& s = shell->loginState().services();
    // The secret is passed by value and has one holder at a time: it moves on to the login window,
    // or is wiped here when there is none. loginWc() creates the login window if needed.
    s.relogin = [self](QVReloginSecret secret) {
        if (QVLoginWindowHandle* login = self ? self->loginWc() : nullptr)
            login->relogin(std::move(secret));
        else
            secret.wipe();
    };
    s.didLogout = [self] {
        // Reads m_loginWc directly, because a logout must not create a login window just to notify
        // it.
        if (self && self->m_loginWc)
            self->m_loginWc->didLogout();
    };
    s.saveCrashGuardRecords = [] { QVDiagnosticsStartup::applicationWillTerminate(); };
    qv::installSessionNoticeRemover([weak = QPointer<QVShellController>(shell)] {
        if (weak)
            weak->notificationCenter().removeAllDeliveredNotifications();
    });
}

void QVAppDelegate::exitLoginState()
{
    m_shell->loginState().exitLoginState();
}

QVAppDelegate::~QVAppDelegate()
{
    // The provider set in setUpWindow() captures a raw this, so it has to be cleared before the
    // delegate goes away.
    QVPopWindow::setMainWindowProvider({});
}

void QVAppDelegate::step(const QString& name)
{
    m_steps << name;
    qCInfo(lcApp).noquote() << "launch:" << name;
}

bool QVAppDelegate::isMacStore() const
{
    // A function given in the options takes precedence over the client configuration.
    if (m_options.isMacStore)
        return m_options.isMacStore();
    return QVClientConfig::shareClientConfig().debuger().isMacStore();
}

// ---------------------------------------------------------------------------------------------
// Launch

void QVAppDelegate::applicationDidFinishLaunching()
{
    // A repeated call does nothing. The flag is set before the work starts, so a call made during
    // the launch itself also returns here.
    if (m_launched)
        return;
    m_launched = true;
    const QVLaunchSettings& s = QVLaunchSettings::current();
    // Missing servers are only logged; the launch goes on and still reaches a window through the
    // fallback below.
    if (s.hasBackend())
        qCInfo(lcApp).noquote() << "servers:" << s.environment << s.host << "platform" << s.platformPort << "quote"
                                << s.quotePort << "push" << s.pushPort << "https" << s.httpsBaseUrl;
    else
        qCWarning(lcApp) << "no servers configured (use --config or --backend)";
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The skin in place before the first window is built (the white one until an account says
    // otherwise).
    const QVariant skin =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey));
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin.isValid() ? skin.toInt()
                                                                              : QVSkinThemeManager::kWhiteSkinID);

    step(QStringLiteral("loadJsonStockData"));
    SearchDataHandle::loadJsonStockData();

    step(QStringLiteral("loadLocalIPListData"));
    qv::SocketNodeManager::shared().loadLocalIPListData();

    step(QStringLiteral("judgmentLanguageType"));
    // The language has to be settled first: the localizer takes it from the configuration, and
    // setUpWindow() further down creates the main window.
    config.judgmentLanguageType();
    QVLocalizer::setLanguage(int(config.localizedType()));

    step(QStringLiteral("reqForSystemTime"));
    QVTimestamper::shareTimestamper().reqForSystemTime();

    step(QStringLiteral("reqAllFuturesMainContractMonthAndYear"));
    QVClientConfigRequests::shared().reqAllFuturesMainContractMonthAndYear();

    setUpWindow();

    // The session time-out and kick-out handlers, the connection observers, the timer and the
    // notices of the shell.
    step(QStringLiteral("addLoginTimeOutKckedNotify"));
    // Started after setUpWindow(), so the hooks that the main window adds are in place before the
    // shell's timer and observers begin to run.
    m_shell->start();

    starMonitorLocalNetworkState();
    // The network observer is already registered at this point, so a first request that fails can
    // be repeated when the network returns.
    requestConfigInfo();
    qv_enableAvoudCrash();

    if (QVDiagnosticsStartup::shouldEnableQVAnalysis(config.debuger().isOpenEnv())) {
        step(QStringLiteral("qv_enableQVAnalysis"));
        QVDiagnosticsStartup::qv_enableQVAnalysis([] { return QVClientConfig::shareClientConfig().debuger().exceptionRepUrl(); });
    }

    step(QStringLiteral("reqForRegiones"));
    // If nothing has asked for the login window before, it is created here but not shown. Showing
    // it waits for the configuration answer or the fallback.
    if (QVLoginWindowHandle* login = loginWc())
        login->reqForRegiones();

    step(QStringLiteral("fallback"));
    QPointer<QVAppDelegate> self(this);
    // Without this, a failed or slow configuration request would leave the program with no window.
    // m_reqConfigSucess is set only at the end of a successful answer, so the flag tells whether
    // the window has been shown that way. A success that comes later simply brings the current
    // window forward again.
    m_options.schedule(kFallbackDelayMs, [self] {
        if (self && !self->m_reqConfigSucess) {
            self->step(QStringLiteral("showCurrentWindow (fallback)"));
            self->showCurrentWindow();
        }
    });

    // The screen-lock source was started with the shell; the unsubscribe answer of a lock is
    // logged by the login-state transitions.
    step(QStringLiteral("unSubscribeResultCallback"));
    QVLoginStateController* loginState = &m_shell->loginState();
    QVSocketNotifyCenter::defaultCenter().addObserver(
        loginState, [loginState](const QVNotification& n) { loginState->unSubscribeResultCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10));

    step(QStringLiteral("setupSA"));
    QVZHelper::defaultHelper().setupSA(QVReportSettings::current().effectiveCollectorUrl());
}

void QVAppDelegate::applicationWillTerminate()
{
    // Logs out when logged in, saves the crash guard's records and clears the delivered notices.
    m_shell->loginState().applicationWillTerminate();
    // The logout above may still reach the windows through the hooks, so they are destroyed only
    // after it. The provider is cleared before the window it returns, and the main window goes
    // last, after the mini window whose callbacks refer to it.
    QVPopWindow::setMainWindowProvider({});
    m_aboutUsWc.reset();
    m_updateWc.reset();
    m_updateChecker.reset();
    m_loginWc.reset();
    m_miniWindow.reset();
    m_mainWindow.reset();
}

bool QVAppDelegate::applicationShouldHandleReopen()
{
    showCurrentWindow();
    return true;
}

void QVAppDelegate::setUpWindow()
{
    step(QStringLiteral("setUpWindow"));
    // Creation and wiring happen once for each main window; a later call only updates the top
    // menu. The content is not built here but in setUpMainWindowForLogin().
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<QVMainWindowCtr>();
        m_mainWindow->setAboutAction([this] { showAboutUsWndCtr(); });
        m_mainWindow->setMemberQueries(memberQueries());
        // The trade-unlock check locks trading through the main timer's lock notice.
        QVMainTimer* timer = &m_shell->mainTimer();
        m_mainWindow->hooks().lockTradeOnClient = [timer] { timer->postNotificationToLockScreen(); };
        QPointer<QVAppDelegate> self(this);
        // The teardown closes every window but the login window.
        m_mainWindow->hooks().keepOnTeardown = [self](QWidget* w) {
            // The comparison uses m_loginWc directly so that a teardown does not create a login
            // window. With none present the answer is false for every window.
            return self && self->m_loginWc && self->m_loginWc->window() == w;
        };
        qv::installMainWindowServices([self]() -> QVMainWindowCtr* { return self ? self->mainWindow() : nullptr; });
        qv::installDialogServices([self]() -> QVMainWindowCtr* { return self ? self->mainWindow() : nullptr; }, timer);
        QVMainWindowCtr::Hooks& mh = m_mainWindow->hooks();
        mh.restartIdleClock = [timer] { timer->againTimingLoginDealNode(); };
        mh.currentWindow = [self]() -> QWidget* { return self ? self->currentWindow() : nullptr; };
        mh.checkUpdate = [self] {
            if (self)
                self->handleCheckUpdate();
        };
        mh.isMacStore = [self] { return self && self->isMacStore(); };
        mh.logout = [self] {
            // Without a login there is nothing to leave, and the request is ignored.
            if (self && UserModel::currentUser().hasLogin())
                self->exitLoginState();
        };
        mh.fallbackWebAddress = [] { return qv::brokerSiteUrl(); };
        // The shell reaches the main window through its hooks; the set-up and teardown open and
        // close the shell's gate for replies and pushes.
        m_mainWindow->fillShellHooks(m_shell->hooks());
        QPointer<QVShellController> shell(m_shell.get());
        m_mainWindow->hooks().willSetUp = [shell] {
            // This opens the gate before the content is built, and contentTornDown below closes it
            // again.
            if (shell)
                shell->mainWindowWillSetUp();
        };
        m_mainWindow->hooks().contentTornDown = [self, shell] {
            // The mini window lives for one login (and one skin).
            if (self)
                self->m_miniWindow.reset();
            if (shell)
                shell->contentTornDown();
        };
        installMiniWindowHooks();
        // Pop windows close when the main window loses activation.
        QVPopWindow::setMainWindowProvider([this]() -> QWidget* { return m_mainWindow.get(); });
    }
    m_mainWindow->updateTopMenuState();
}

// Only openMiniWindow goes through miniWindowCtr(), which creates the controller. The other hooks
// look at m_miniWindow and do nothing or answer false when it is null, so a refresh tick or a
// visibility query does not bring a mini window into being.
void QVAppDelegate::installMiniWindowHooks()
{
    QPointer<QVAppDelegate> self(this);
    QVMainWindowCtr::Hooks& mh = m_mainWindow->hooks();
    mh.openMiniWindow = [self] {
        if (self)
            self->miniWindowCtr()->openMiniWindow();
    };
    mh.isMiniWindowVisible = [self] { return self && self->m_miniWindow && self->m_miniWindow->isMiniWindowVisible(); };
    mh.closeMiniWindow = [self] {
        if (self && self->m_miniWindow)
            self->m_miniWindow->closeMiniWindow();
    };
    mh.isMiniWindowKey = [self] {
        const QVAppMiniWC* wc = self && self->m_miniWindow ? self->m_miniWindow->miniWC() : nullptr;
        return wc && wc->isVisible() && wc->isActiveWindow();
    };
    mh.miniThreeSecondsRefresh = [self] {
        if (self && self->m_miniWindow)
            self->m_miniWindow->threeSecondsRefresh();
    };
    mh.miniQueryCurrentTimeAndUpdateData = [self] {
        if (self && self->m_miniWindow)
            self->m_miniWindow->queryCurrentTimeAndUpdateData();
    };
}

// Creates the controller at the first request and keeps it until the main window's content is torn
// down. The delegate owns it, so callers should ask again each time instead of keeping the pointer
// beyond a logout. Its callbacks watch the main window through a QPointer and do nothing once that
// is gone.
QVAppMiniWindowCtr* QVAppDelegate::miniWindowCtr()
{
    if (m_miniWindow)
        return m_miniWindow.get();
    m_miniWindow = std::make_unique<QVAppMiniWindowCtr>();
    QPointer<QVMainWindowCtr> main(m_mainWindow.get());
    QVAppMiniWindowCtr::Services s;
    s.showMainWindow = [main] {
        if (!main)
            return;
        if (main->isMinimized())
            main->showNormal();
        main->show();
        main->raise();
        main->activateWindow();
    };
    s.isMainWindowVisible = [main] { return main && main->isVisible() && !main->isMinimized(); };
    s.deminiaturizeMainWindow = [main] {
        if (main)
            main->showNormal();
    };
    s.mainWinMiniAction = [main](bool needMiniWin) {
        if (main)
            main->mainWinMiniActionWithNeedMiniWin(needMiniWin);
    };
    s.swithToModule = [main](int module, const QVStockModel& stock) {
        if (main)
            main->swithToModule(module, QVStockItem::itemWithItem(stock));
    };
    s.fastTradeChangeDirection = [main](const QVariantMap& direction) {
        if (main)
            main->fastTradeChangeDirection(direction);
    };
    m_miniWindow->setServices(std::move(s));
    return m_miniWindow.get();
}

// ---------------------------------------------------------------------------------------------
// Remote configuration

void QVAppDelegate::requestConfigInfo()
{
    step(QStringLiteral("requestConfigInfo"));
    // One request at a time. The step is recorded before this test, so the log also shows calls
    // that were skipped.
    if (m_isRequestingConfig)
        return;
    // Set before sending: if the answer came within the call, configAnswered() would clear the
    // flag first, and setting it afterwards would block all later requests.
    m_isRequestingConfig = true;
    memberQueries()->querySystemMaintenanceTime();
    QPointer<QVAppDelegate> self(this);
    QVClientConfigRequests::shared().requestConfigInfo([self](bool success) {
        if (self)
            self->configAnswered(success);
    });
}

void QVAppDelegate::configAnswered(bool success)
{
    // Cleared on failure as well, so that the next network notice may ask again. A failure leaves
    // m_reqConfigSucess false, and the fallback then shows the window.
    m_isRequestingConfig = false;
    if (!success)
        return;
    // The configuration itself (update offer, keys, archive) was applied by the request.
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    step(QStringLiteral("requestServerIPList"));
    qv::SocketNodeManager::shared().requestServerIPList();
    step(QStringLiteral("checkRedownLoadStocksAndWeightForSearch"));
    m_masterRefresh->run(config.stockDefinitionVersion(), config.stockDefinitionV3Url(), config.keyboardGeniusWeight());
    step(QStringLiteral("showCurrentWindow"));
    // Comes before the update check, which hands currentWindow() to the update tip; by then that
    // window is on screen.
    showCurrentWindow();
    step(QStringLiteral("checkUpdate"));
    checkUpdate();
    if (UserModel::currentUser().hasLogin()) {
        step(QStringLiteral("updateHTTPCookie"));
        QVRequestManager::updateHTTPCookie();
    }
    m_reqConfigSucess = true;
    emit configApplied();
}

void QVAppDelegate::starMonitorLocalNetworkState()
{
    step(QStringLiteral("starMonitorLocalNetworkState"));
    QPointer<QVAppDelegate> self(this);
    QVNotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(KLocalNetworkChangeNotification), [self](const QVNotification& n) {
            const QVariant v = QVSocketNotifyCenter::objectOf(n);
            // A notice without a value becomes -1, which localNetworkStatusChanged() ignores.
            if (self)
                self->localNetworkStatusChanged(v.isValid() ? v.toInt() : -1);
        });
    // Monitoring starts after the observer is in place, so its first report is not missed.
    if (m_options.monitorReachability)
        QVSocketManager::shareSocketManager().startReachabilityMonitoring();
}

void QVAppDelegate::localNetworkStatusChanged(int status)
{
    // A new request needs all three: a status of 1 or 2, no configuration loaded yet and none on
    // its way. A status of 2 during a pending request does nothing; after that request fails, the
    // next such notice sends another.
    if ((status == 1 || status == 2) && !QVClientConfig::shareClientConfig().loadSuccess() && !m_isRequestingConfig) {
        qCInfo(lcApp) << "network back without a configuration: asking again";
        requestConfigInfo();
    }
}

// ---------------------------------------------------------------------------------------------
// Windows

QVLoginWindowHandle* QVAppDelegate::loginWc()
{
    // Made on first use. A factory that returns null leaves the pointer empty, so callers must
    // check the result, and the next call tries the factory again.
    if (!m_loginWc)
        m_loginWc = m_options.loginWindowFactory();
    return m_loginWc.get();
}

// Without a login this may create the login window as a side effect. With a login it returns null
// if the main window does not exist.
QWidget* QVAppDelegate::currentWindow()
{
    if (UserModel::currentUser().hasLogin())
        return m_mainWindow.get();
    QVLoginWindowHandle* login = loginWc();
    return login ? login->window() : nullptr;
}

// Brings up the window that fits the login state and closes the other one first, so the two do not
// stay open together. Repeated calls are harmless, which matters because the fallback, the
// configuration answer and a reopen all end here.
void QVAppDelegate::showCurrentWindow()
{
    if (UserModel::currentUser().hasLogin()) {
        if (m_loginWc && m_loginWc->window() && m_loginWc->window()->isVisible())
            m_loginWc->window()->close();
        bringToFront(m_mainWindow.get());
        return;
    }
    if (m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->close();
    QVLoginWindowHandle* login = loginWc();
    bringToFront(login ? login->window() : nullptr);
}

void QVAppDelegate::showMainWindow()
{
    bringToFront(m_mainWindow.get());
}

void QVAppDelegate::closeMainWindow()
{
    if (m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->close();
}

// Closes first and tears down after, so the content does not disappear from a visible window. The
// state test makes a second call do nothing.
void QVAppDelegate::releaseMainWindow()
{
    closeMainWindow();
    if (m_mainWindow && m_mainWindow->initialState())
        m_mainWindow->deallocContent();
}

void QVAppDelegate::setUpMainWindowForLogin()
{
    if (!m_mainWindow)
        setUpWindow();
    // Before the content exists: the trade pushes of this login are handled from now on.
    m_shell->mainWindowWillSetUp();
    m_mainWindow->setUpMainWindow();
}

void QVAppDelegate::handleLoginSuccessAction()
{
    if (m_mainWindow)
        m_mainWindow->handleLoginSuccessAction();
}

// One instance, bound to the current user, serves both the main window and the maintenance-time
// query of requestConfigInfo(). It is created on first use, gets its socket manager at once, and
// stays owned by the delegate.
QVUserMemberQueries* QVAppDelegate::memberQueries()
{
    if (!m_memberQueries) {
        m_memberQueries = std::make_unique<QVUserMemberQueries>(UserModel::currentUser());
        m_memberQueries->setSocketManager(&QVSocketManager::shareSocketManager());
    }
    return m_memberQueries.get();
}

// ---------------------------------------------------------------------------------------------
// Update offer

void QVAppDelegate::checkUpdate()
{
    // This is the check that follows a successful configuration. The one asked for by the user,
    // from the main window or the About window, goes through handleCheckUpdate() and a separate
    // checker object.
    if (!m_updateWc)
        m_updateWc = std::make_unique<QVUpdateWC>();
    QVUpdateChecker::showUpdateTipsWin(*m_updateWc, false, isMacStore(), currentWindow());
}

QVUpdateChecker& QVAppDelegate::updateChecker()
{
    if (!m_updateChecker) {
        m_updateChecker = std::make_unique<QVUpdateChecker>();
        QPointer<QVAppDelegate> self(this);
        // Both hooks are evaluated when the checker calls them, because the window to use changes
        // with each login and logout.
        m_updateChecker->hooks().isMacStore = [self] { return self && self->isMacStore(); };
        m_updateChecker->hooks().currentWindow = [self]() -> QWidget* { return self ? self->currentWindow() : nullptr; };
    }
    return *m_updateChecker;
}

void QVAppDelegate::handleCheckUpdate()
{
    updateChecker().handleCheckUpdate();
}

// ---------------------------------------------------------------------------------------------
// Crash guard

void QVAppDelegate::qv_enableAvoudCrash()
{
    step(QStringLiteral("qv_enableAvoudCrash"));
    if (!m_options.enableCrashGuard)
        return;
    // The report address is passed as a function, so it is read from the configuration when it is
    // called and not fixed at launch.
    QVDiagnosticsStartup::qv_enableAvoudCrash([] { return QVClientConfig::shareClientConfig().debuger().exceptionRepUrl(); });
}

// ---------------------------------------------------------------------------------------------
// About

void QVAppDelegate::showAboutUsWndCtr()
{
    if (!m_aboutUsWc) {
        QPointer<QVAppDelegate> self(this);
        // Whether the update button shows is decided once, here; later openings reuse the same
        // window.
        m_aboutUsWc = std::make_unique<QVAboutWinCtr>(!isMacStore(), [self] {
            if (self)
                self->handleCheckUpdate();
        });
    }
    QWidget* w = m_aboutUsWc.get();
    w->show();
    if (const QScreen* screen = w->screen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->raise();
    w->activateWindow();
}
