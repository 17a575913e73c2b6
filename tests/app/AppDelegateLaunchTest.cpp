// The launch sequence against the local back end: its order, the one-second fallback, the
// configuration request when the network returns, and the update offer of the answer. The
// reachability watcher and the fallback timer are replaced, so nothing waits on the clock.
#include "tests/support/TestEnvironment.h"
#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "ui/dialogs/QVUpdateWC.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVDiagnosticsStartup.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/app/ProgramLoginFixture.h"
#include "tests/support/BackendProcess.h"
#include "ui/login/QVLoginWC.h"

#include <QAction>
#include <QJsonValue>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The back end's fault control is keyed by this path, so a fault set with it hits the
// configuration request alone and the rest of the launch still gets its normal answers.
const QString kConfigPath = QStringLiteral("/app/config/info/main");

// A bare widget in place of the login window. It lets a test check visibility and count region
// requests without building the real login form.
class FakeLoginWindow : public QVLoginWindowHandle {
public:
    // The counter belongs to the fixture and is not owned here, so the fixture has to outlive this
    // object.
    explicit FakeLoginWindow(int* regionRequests) : m_regionRequests(regionRequests) {}
    QWidget* window() override { return &m_window; }
    void reqForRegiones() override { ++*m_regionRequests; }

private:
    QWidget m_window;
    int* m_regionRequests;
};

// Each test starts its own back end, builds a delegate with replaced options and runs the launch.
// It then waits for the configuration request to end, or fires the stored fallback by hand. What
// happened is read from the delegate's list of launch steps and from the back end's own count of
// answers.
class AppLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body but still runs TearDown, which therefore has to cope
        // with a null delegate and a null launch.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
    }
    void TearDown() override
    {
        // The delegate goes first, because its options hold lambdas that point into this fixture
        // and its requests go to the back end. The socket is cut next, and the launch environment
        // is released last.
        delegate.reset();
        QVSocketManager::shareSocketManager().cutOffSocket();
        launch.reset();
    }

    QVAppDelegate& makeDelegate(bool appStore = false)
    {
        QVAppDelegate::Options o;
        o.monitorReachability = false;
        o.enableCrashGuard = false;
        // The callback is stored instead of timed, so it runs only when a test calls it. Only the
        // latest one is kept: a second scheduling would overwrite both the delay and the function.
        o.schedule = [this](int ms, std::function<void()> fn) {
            scheduledMs = ms;
            fallback = std::move(fn);
        };
        o.loginWindowFactory = [this] { return std::make_unique<FakeLoginWindow>(&regionRequests); };
        // Captured by value, since the delegate keeps this function after the parameter is gone.
        o.isMacStore = [appStore] { return appStore; };
        delegate = std::make_unique<QVAppDelegate>(o);
        return *delegate;
    }
    QWidget* loginWindow() { return delegate->loginWc()->window(); }
    // Counts on the server's side, so it also catches a request the delegate did not record. A
    // missing field reads as 0. A request refused by a fault is not counted, as the test without
    // network relies on.
    int configAnswers() const { return backend.controlGet(QStringLiteral("/startup/downloads")).value(u"config").toInt(); }
    void postReachability(int status)
    {
        // Stands in for the switched-off watcher by posting the notification it would send. The
        // tests use 0 for unreachable and 1 or 2 for reachable.
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KLocalNetworkChangeNotification),
                                                                   status);
    }
    // Keeps the event loop running until the configuration has loaded. A failed request never
    // satisfies it and uses up the whole deadline, so tests of failures wait for
    // isRequestingConfig() to turn false instead.
    bool waitForConfig(QVAppDelegate& d) { return QTest::qWaitFor([&] { return d.reqConfigSucess(); }, qvtest::deadlineMs(30000)); }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVAppDelegate> delegate;
    // Empty until the launch schedules something. Calling an empty std::function throws, which is
    // why tests assert it before the call.
    std::function<void()> fallback;
    // Stays at -1 if nothing was scheduled, which no real delay would be.
    int scheduledMs = -1;
    int regionRequests = 0;
};

} // namespace

TEST_F(AppLaunch, RunsTheLaunchSequenceInOrderAndShowsTheLoginWindowWithTheAnswer)
{
    QVAppDelegate& d = makeDelegate();
    d.applicationDidFinishLaunching();
    // The steps expected before any answer is waited for. The "fallback" entry marks the
    // scheduling: the callback itself has not run yet, and when it shows the window it records
    // "showCurrentWindow (fallback)".
    const QStringList launchOrder{
        QStringLiteral("loadJsonStockData"),           QStringLiteral("loadLocalIPListData"),
        QStringLiteral("judgmentLanguageType"),        QStringLiteral("reqForSystemTime"),
        QStringLiteral("reqAllFuturesMainContractMonthAndYear"), QStringLiteral("setUpWindow"),
        QStringLiteral("addLoginTimeOutKckedNotify"),  QStringLiteral("starMonitorLocalNetworkState"),
        QStringLiteral("requestConfigInfo"),           QStringLiteral("qv_enableAvoudCrash"),
        QStringLiteral("reqForRegiones"),              QStringLiteral("fallback"),
        QStringLiteral("unSubscribeResultCallback"),   QStringLiteral("setupSA")};
    EXPECT_EQ(d.launchSteps(), launchOrder) << "the collector stays off outside production";
    EXPECT_EQ(scheduledMs, QVAppDelegate::kFallbackDelayMs);
    EXPECT_EQ(regionRequests, 1);
    EXPECT_TRUE(d.isRequestingConfig());

    ASSERT_TRUE(waitForConfig(d));
    // The first 14 entries were checked above, so this compares from index 14 on: exactly these
    // four steps, in this order, follow the answer.
    EXPECT_EQ(d.launchSteps().mid(launchOrder.size()),
              (QStringList{QStringLiteral("requestServerIPList"), QStringLiteral("checkRedownLoadStocksAndWeightForSearch"),
                           QStringLiteral("showCurrentWindow"), QStringLiteral("checkUpdate")}));
    EXPECT_TRUE(QVClientConfig::shareClientConfig().loadSuccess());
    EXPECT_FALSE(d.isRequestingConfig());
    // The answer came before the fallback: the login window is up already, and the fallback,
    // when it fires, does nothing.
    EXPECT_TRUE(loginWindow()->isVisible());
    EXPECT_FALSE(d.mainWindow()->isVisible());
    // A copy taken before the fallback fires, so that any step it added would show up as a
    // difference.
    const QStringList before = d.launchSteps();
    ASSERT_TRUE(fallback);
    fallback();
    EXPECT_EQ(d.launchSteps(), before);
    // One answer in total, so the late fallback did not ask for the configuration again either.
    EXPECT_EQ(configAnswers(), 1);
}

// A broker whose configuration names no web pages (the back end told to leave them out): the
// launch completes with no address for the login window's links, which then say where to turn.
TEST_F(AppLaunch, AConfigurationWithoutPagesLeavesTheLoginLinksWithoutAddresses)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    for (const char* page : {"registerAccount", "findLoginPwd"})
        config.urls().setValueForKey(QJsonValue(QString()), QString::fromLatin1(page));
    // Has to be set before the launch, which requests the configuration straight away.
    backend.control(QStringLiteral("/config/pages"), {{QStringLiteral("served"), false}});
    QVAppDelegate& d = makeDelegate();
    d.applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfig(d));
    EXPECT_TRUE(config.loadSuccess());
    EXPECT_TRUE(config.urls().registerAccount().isEmpty()) << config.urls().registerAccount().toStdString();
    EXPECT_TRUE(config.urls().findLoginPwd().isEmpty()) << config.urls().findLoginPwd().toStdString();
    EXPECT_FALSE(config.customerServicePhone().isEmpty()) << "the number the links then name";
    backend.control(QStringLiteral("/config/pages"), {{QStringLiteral("served"), true}});
}

TEST_F(AppLaunch, WithoutNetworkTheFallbackShowsTheLoginWindowAndTheNetworkBringsOneRequest)
{
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), kConfigPath}, {QStringLiteral("status"), 503}});
    QVAppDelegate& d = makeDelegate();
    d.applicationDidFinishLaunching();
    // Waits for the end of the request, not for success, which the 503 rules out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isRequestingConfig(); }, qvtest::deadlineMs(30000))) << "the failed request ends";
    EXPECT_FALSE(d.reqConfigSucess());
    EXPECT_FALSE(loginWindow()->isVisible()) << "nothing is shown before the fallback";

    ASSERT_TRUE(fallback);
    fallback();
    EXPECT_TRUE(loginWindow()->isVisible());
    EXPECT_TRUE(d.launchSteps().contains(QStringLiteral("showCurrentWindow (fallback)")));

    // Still unreachable: nothing is asked.
    backend.control(QStringLiteral("/http/clear"));
    // The fault is already lifted, so a request started here could succeed. That none starts is
    // due to the status alone.
    postReachability(0);
    EXPECT_FALSE(d.isRequestingConfig());
    // The network returns with two quick changes: one request.
    postReachability(2);
    // Arrives while the request started by the first change is still running, and must not start a
    // second one.
    postReachability(1);
    ASSERT_TRUE(waitForConfig(d));
    EXPECT_EQ(configAnswers(), 1);
    // One request at launch, which got the 503, and one for the network's return. The back end
    // counted only the second as an answer.
    EXPECT_EQ(d.launchSteps().count(QStringLiteral("requestConfigInfo")), 2);
    // Loaded: later changes ask for nothing.
    postReachability(2);
    EXPECT_FALSE(d.isRequestingConfig());
}

TEST_F(AppLaunch, TheProgramsLoginWindowComesUpAndHandsOverToTheShell)
{
    // Uses the program's own login window instead of the fake one, so the hooks that connect it to
    // the delegate are tested as well. The fixture's stored fallback plays no part here.
    delegate = std::make_unique<QVAppDelegate>(applogintest::quietProgramOptions());
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfig(*delegate));
    auto* login = qobject_cast<QVLoginWC*>(delegate->loginWc()->window());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isVisible());
    const QVLoginHooks& h = login->hooks();
    // Every hook called below is among these, and calling an unset one would break the test
    // instead of failing it cleanly.
    ASSERT_TRUE(h.setUpMainWindow && h.showMainWindow && h.handleLoginSuccessAction && h.closeMainWindow
                && h.requestServerIPList && h.initOptionalData && h.showCommonWebWin);
    // The hand-over: the main window comes up; a failed login closes it again.
    UserModel::currentUser().setSid(QStringLiteral("session"));
    h.setUpMainWindow();
    h.showMainWindow();
    EXPECT_TRUE(delegate->mainWindow()->isVisible());
    h.closeMainWindow();
    EXPECT_FALSE(delegate->mainWindow()->isVisible());
    // The current user is shared by the whole process, so the session is ended to keep later tests
    // logged out.
    UserModel::currentUser().quitLogin();
}

// A re-open (a second start of the program on this home asks for it) brings the current window
// back: a minimised one is restored, a maximised one stays maximised.
TEST_F(AppLaunch, AReopenBringsAMinimisedWindowBack)
{
    QVAppDelegate& d = makeDelegate();
    d.applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfig(d));
    QWidget* w = loginWindow();
    ASSERT_TRUE(w->isVisible());
    for (const Qt::WindowStates before : {Qt::WindowStates(Qt::WindowMinimized), Qt::WindowMinimized | Qt::WindowMaximized}) {
        w->setWindowState(before);
        // Checks that the platform really minimised the window; otherwise the checks after the
        // re-open would prove nothing.
        ASSERT_TRUE(w->isMinimized());
        EXPECT_TRUE(d.applicationShouldHandleReopen());
        EXPECT_FALSE(w->isMinimized());
        EXPECT_TRUE(w->isVisible());
        // Expected false in the first round and true in the second, where the maximised flag was
        // set together with the minimised one.
        EXPECT_EQ(w->isMaximized(), before.testFlag(Qt::WindowMaximized));
    }
    EXPECT_FALSE(d.mainWindow()->isVisible());
}

TEST_F(AppLaunch, AnotherRespCodeAppliesNothingAndShowsNothing)
{
    // The HTTP exchange itself works here and only the code inside the answer differs, unlike the
    // 503 case, where the request fails.
    backend.control(QStringLiteral("/http/fault"),
                    {{QStringLiteral("path"), kConfigPath}, {QStringLiteral("respCode"), QStringLiteral("5001")}});
    QVAppDelegate& d = makeDelegate();
    d.applicationDidFinishLaunching();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isRequestingConfig(); }, qvtest::deadlineMs(30000)));
    EXPECT_FALSE(QVClientConfig::shareClientConfig().loadSuccess());
    EXPECT_FALSE(loginWindow()->isVisible());
    // The list is compared by whole entries, so this looks for the normal step and would not match
    // the one with "(fallback)" added.
    EXPECT_FALSE(d.launchSteps().contains(QStringLiteral("showCurrentWindow")));
}

TEST_F(AppLaunch, LoginDependentMenuItemsFollowTheLoginState)
{
    QVAppDelegate& d = makeDelegate();
    // Builds the windows without running the launch, as the menu needs no configuration.
    d.setUpWindow();
    QMenu* menu = d.mainWindow()->winMenuMain();
    QAction* items[4];
    for (int tag = 0; tag < 4; ++tag) {
        items[tag] = menu->addAction(QStringLiteral("item %1").arg(tag));
        // The tag in the action's data decides its state: 0 and 1 stay enabled, while 2 and 3 need
        // a session.
        items[tag]->setData(tag);
    }
    d.mainWindow()->updateTopMenuState();
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_FALSE(items[3]->isEnabled());
    UserModel::currentUser().setSid(QStringLiteral("session"));
    d.mainWindow()->updateTopMenuState();
    EXPECT_TRUE(items[2]->isEnabled());
    EXPECT_TRUE(items[3]->isEnabled());
    // Logged in, the main window is the current window.
    EXPECT_EQ(d.currentWindow(), d.mainWindow());
    UserModel::currentUser().quitLogin();
}

// The update offer of the configuration answer.
struct UpdateCase {
    // Also becomes the test's name, so it must stay unique after spaces and hyphens are replaced.
    const char* what;
    // Fields the back end puts into its configuration answer for this case.
    QJsonObject patch;
    bool appStore;
    const char* ignoredVersion; // "QVUpdateNotifyKey" before launch (null: none)
    bool shown;
    // Read only when the offer is shown, since the test returns early otherwise.
    bool forced;
};

// Adds the parameter to the launch fixture, so every case gets a fresh back end and delegate.
class AppLaunchUpdate : public AppLaunch, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(AppLaunchUpdate, OffersTheUpdateOnlyWhenDue)
{
    const UpdateCase& c = GetParam();
    // The patch and the ignored version must both be in place before the launch, because the
    // update check runs as soon as the answer is in.
    backend.control(QStringLiteral("/startup/patch"), {{QStringLiteral("patch"), c.patch}});
    if (c.ignoredVersion)
        QVUserDefaults::standardUserDefaults().setObjectForKey(QString::fromLatin1(c.ignoredVersion),
                                                               QVUpdateWC::kUpdateNotifyKey);
    QVAppDelegate& d = makeDelegate(c.appStore);
    d.applicationDidFinishLaunching();
    ASSERT_TRUE(waitForConfig(d));
    QVUpdateWC* update = d.updateWc();
    // The window may not exist when nothing is offered, so null counts as not shown.
    ASSERT_EQ(update != nullptr && update->isVisible(), c.shown);
    if (!c.shown)
        return;
    EXPECT_EQ(update->forceUpdate(), c.forced);
    EXPECT_EQ(update->windowModality(), c.forced ? Qt::ApplicationModal : Qt::NonModal);
    EXPECT_TRUE(update->laterButton()->isVisibleTo(update));
    // Ignoring needs an optional offer that also allows it. The "optional" case leaves
    // ignoreShowable false, so its button is hidden even though the update is not forced.
    EXPECT_EQ(update->ignoreButton()->isVisibleTo(update), !c.forced && c.patch.value(u"ignoreShowable").toBool());
    EXPECT_EQ(update->targetVerson(), QStringLiteral("9.9.9"));
    EXPECT_EQ(update->contentText(), QStringLiteral("更新内容：\n<b>修复</b> 若干问题")) << "notes are shown as plain text";
    EXPECT_EQ(update->headlineText(), c.forced ? u"检测到重大更新，请升级至最新版" : u"检测到新版本，是否马上更新？");
    ASSERT_TRUE(update->windowHandle());
    EXPECT_EQ(update->windowHandle()->transientParent(), loginWindow()->windowHandle()) << "above the login window";
    // click() works on a hidden button too, so the "optional" case also stores the version. The
    // key written is the one the "ignored version" case fills before its launch.
    if (!c.forced) {
        update->ignoreButton()->click();
        EXPECT_EQ(QVUserDefaults::standardUserDefaults().stringForKey(QVUpdateWC::kUpdateNotifyKey), QStringLiteral("9.9.9"));
        update->laterButton()->click();
        EXPECT_FALSE(update->isVisible());
    }
}

namespace {
// Builds the answer's update fields. The content carries tags on purpose, to show that they reach
// the window unrendered.
QJsonObject offer(bool enforce, bool ignoreShowable = false, bool update = true)
{
    return {{QStringLiteral("update"), update},
            {QStringLiteral("enforce"), enforce},
            {QStringLiteral("version"), QStringLiteral("9.9.9")},
            {QStringLiteral("downloadUrl"), QStringLiteral("https://127.0.0.1/download")},
            {QStringLiteral("content"), QStringLiteral("<b>修复</b> 若干问题")},
            {QStringLiteral("ignoreShowable"), ignoreShowable}};
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Offers, AppLaunchUpdate,
    ::testing::Values(UpdateCase{"forced", offer(true), false, nullptr, true, true},
                      UpdateCase{"optional", offer(false), false, nullptr, true, false},
                      UpdateCase{"ignored version", offer(false, true), false, "9.9.9", false, false},
                      UpdateCase{"ignored older version", offer(false, true), false, "9.9.8", true, false},
                      UpdateCase{"app-store build", offer(true), true, nullptr, false, false},
                      UpdateCase{"no update", offer(false, false, false), false, nullptr, false, false}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) {
        // Test names may hold only letters, digits and underscores: "app-store build" becomes
        // "app_store_build".
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_').replace(u'-', u'_');
        return name.toStdString();
    });

TEST(CrashLogSwitch, TheCollectorStartsOnlyInProductionUnlessSwitchedOff)
{
    // Outside production the result is false whatever is stored. In production only 1, as a number
    // or as text, switches the collector off; 2 does not, so the value is not treated as a plain
    // non-zero flag.
    const struct {
        bool production;
        QVariant disableCrashLog; // invalid: not set
        bool starts;
    } cases[] = {
        {true, QVariant(), true},      {true, 0, true},      {true, 1, false},  {true, QStringLiteral("1"), false},
        {true, 2, true},               {false, QVariant(), false}, {false, 0, false}, {false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "production " << c.production << ", DisableCrashLog "
                                          << c.disableCrashLog.toString().toStdString());
        QVUserDefaults& d = QVUserDefaults::standardUserDefaults();
        // An invalid variant removes the key, so a row that means "not set" does not inherit the
        // value stored by the row before it.
        if (c.disableCrashLog.isValid())
            d.setObjectForKey(c.disableCrashLog, QVAppDelegate::kDisableCrashLogKey);
        else
            d.removeObjectForKey(QVAppDelegate::kDisableCrashLogKey);
        EXPECT_EQ(QVDiagnosticsStartup::shouldEnableQVAnalysis(c.production), c.starts);
    }
}
