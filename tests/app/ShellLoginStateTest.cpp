// The login-state transitions without a back end: the re-login throttle as the session time-out
// drives it (clock injected), the kick-out alert's two answers, and a time-out while logged out.
#include "app/shell/QVLoginStateController.h"
#include "app/shell/QVMainTimer.h"
#include "app/shell/QVScreenLockMonitor.h"
#include "app/shell/QVShellHooks.h"
#include "data/session/QVTokenOverTimeHandler.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class ShellLoginState : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserModel::resetForTesting();
        QVSocketManager::shareSocketManager().setAutomaticTimer(false);
        QVSocketManager::shareSocketManager().setReachabilityMonitoring(false);
        login();
        t0 = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0), QTimeZone::utc());
        now = t0;
        QVLoginStateController::Services& s = state.services();
        s.relogin = [this](QVReloginSecret secret) {
            attempts << t0.msecsTo(now);
            secrets << QString::fromUtf8(secret.password());
        };
        s.runKickedAlert = [this] { return kickAnswer; };
        s.didLogout = [this] { steps << QStringLiteral("didLogout"); };
        hooks.saveContent = [this] {
            steps << QStringLiteral("saveContent");
            hadSessionWhenSaving = UserModel::currentUser().hasLogin();
        };
        hooks.closeMainWindow = [this] { steps << QStringLiteral("close"); };
        hooks.deallocContent = [this] { steps << QStringLiteral("dealloc"); };
        hooks.updateTopMenuState = [this] { steps << QStringLiteral("menus"); };
        hooks.showCurrentWindow = [this] { steps << QStringLiteral("loginWindow"); };
        state.sidOverTimeHandler().setClockForTesting([this] { return now; });
        state.addLoginTimeOutKckedNotify();
    }
    void TearDown() override
    {
        QVSocketManager::shareSocketManager().cutOffSocket();
        UserModel::resetForTesting();
    }
    void login()
    {
        UserModel& u = UserModel::currentUser();
        u.setSid(QStringLiteral("sid-%1").arg(++logins));
        u.setReloginSecret(QVReloginSecret(QStringLiteral("13800000001"), QByteArray("Demo1234")));
    }
    void timeOut()
    {
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(QVLoginTimeOutNotification));
    }

    QVShellHooks hooks;
    QVMainTimer timer{hooks};
    QVLoginStateController state{hooks, timer};
    QDateTime t0, now;
    QList<qint64> attempts;
    QStringList secrets;
    QStringList steps;
    bool hadSessionWhenSaving = false;
    QVLoginStateController::KickAnswer kickAnswer = QVLoginStateController::KickRelogin;
    int logins = 0;
};

} // namespace

TEST_F(ShellLoginState, TimeOutsReloginThroughTheThrottleAtZeroTwoAndSevenSeconds)
{
    for (int s : {0, 2, 4}) {
        now = t0.addSecs(s);
        timeOut();
        EXPECT_FALSE(UserModel::currentUser().hasLogin() && s == 0) << "an attempt ends the session";
        login(); // the re-login succeeded
    }
    EXPECT_EQ(attempts, (QList<qint64>{0, 2000})) << "the third waits for the spacing";
    now = t0.addSecs(7);
    state.sidOverTimeHandler().fireDelayedAttemptForTesting();
    EXPECT_EQ(attempts, (QList<qint64>{0, 2000, 7000}));
    EXPECT_EQ(secrets.first(), QStringLiteral("Demo1234")) << "the kept password is taken before the session ends";
}

TEST_F(ShellLoginState, AfterSixAttemptsTimeOutsWaitFor180Seconds)
{
    for (int i = 0; i < 6; ++i) {
        now = t0.addSecs(10 * i);
        timeOut();
        login();
    }
    ASSERT_EQ(attempts.size(), 6);
    now = t0.addSecs(60);
    timeOut();
    now = t0.addSecs(50 + 179);
    timeOut();
    EXPECT_EQ(attempts.size(), 6) << "ignored until 180 s after the last attempt";
    now = t0.addSecs(50 + 180);
    timeOut();
    EXPECT_EQ(attempts.size(), 7) << "then the count starts again";
    EXPECT_EQ(state.sidOverTimeHandler().tryAutoLoginTimes(), 1);
}

// The member logs out while a time-out's re-login waits for the spacing: the waiting attempt
// does not log the member in again.
TEST_F(ShellLoginState, AReloginWaitingForTheSpacingIsDroppedByALogout)
{
    for (int s : {0, 2, 4}) {
        now = t0.addSecs(s);
        timeOut();
        login();
    }
    ASSERT_EQ(attempts, (QList<qint64>{0, 2000}));
    state.exitLoginState();
    now = t0.addSecs(7);
    state.sidOverTimeHandler().fireDelayedAttemptForTesting();
    EXPECT_EQ(attempts, (QList<qint64>{0, 2000}));
    EXPECT_FALSE(UserModel::currentUser().hasLogin());
}

TEST_F(ShellLoginState, ATimeOutWhileLoggedOutDoesNothing)
{
    UserModel::currentUser().setSid(QString());
    timeOut();
    EXPECT_TRUE(attempts.isEmpty());
}

TEST_F(ShellLoginState, KickOutReloginsWithoutTeardownOrLogsOutFully)
{
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(QVLoginKickedNotification));
    EXPECT_EQ(attempts.size(), 1);
    EXPECT_EQ(secrets.first(), QStringLiteral("Demo1234"));
    EXPECT_TRUE(steps.isEmpty()) << "logging in here keeps the main window content";

    login();
    kickAnswer = QVLoginStateController::KickCancel;
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(QVLoginKickedNotification));
    EXPECT_EQ(attempts.size(), 1);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("saveContent"), QStringLiteral("didLogout"), QStringLiteral("close"),
                                  QStringLiteral("dealloc"), QStringLiteral("menus"), QStringLiteral("loginWindow")}));
    EXPECT_FALSE(UserModel::currentUser().hasLogin());
    EXPECT_FALSE(UserModel::currentUser().hasReloginSecret());
}

TEST_F(ShellLoginState, LogoutSavesWhileTheSessionExistsAndEndsWithTheLoginWindow)
{
    timer.turnOnTimerWithSecond(3.0);
    state.exitLoginState();
    EXPECT_TRUE(hadSessionWhenSaving);
    EXPECT_EQ(steps.last(), QStringLiteral("loginWindow"));
    EXPECT_FALSE(UserModel::currentUser().hasLogin());
    EXPECT_FALSE(timer.isRunning()) << "the main timer is paused";
    EXPECT_TRUE(timer.hasTimer());
}

TEST_F(ShellLoginState, ScreenLockCutsTheConnectionsOnlyWhileTheNetworkIsThere)
{
    QVSocketManager& m = QVSocketManager::shareSocketManager();
    int network = 0;
    int timeRequests = 0;
    QList<int> delays;
    std::function<void()> rebuild;
    QVLoginStateController::Services& s = state.services();
    s.networkStatus = [&] { return network; };
    s.reqForSystemTime = [&] { ++timeRequests; };
    s.schedule = [&](int ms, std::function<void()> fn) {
        delays << ms;
        rebuild = std::move(fn);
    };
    QVScreenLockMonitor monitor;
    state.watchScreenLock(&monitor);

    m.buildSocketConnect();
    ASSERT_TRUE(m.hasTimer());
    monitor.reportLocked();
    EXPECT_TRUE(m.hasTimer()) << "offline: nothing is sent or cut";
    monitor.reportUnlocked();
    EXPECT_EQ(timeRequests, 1) << "the server time is asked for in every case";
    EXPECT_TRUE(delays.isEmpty()) << "offline: the connections are not rebuilt";

    network = 2;
    monitor.reportLocked();
    EXPECT_FALSE(m.hasTimer()) << "the connections are cut";
    monitor.reportUnlocked();
    EXPECT_EQ(timeRequests, 2);
    ASSERT_EQ(delays, QList<int>{QVLoginStateController::kUnlockRebuildDelayMs});
    rebuild();
    EXPECT_TRUE(m.hasTimer()) << "rebuilt 1.5 s after the unlock";

    // A rebuild still waiting when the screen locks again, or when the member logs out, does not
    // bring the connections back behind the lock or after the logout.
    const struct {
        const char* name;
        std::function<void()> before;
    } cases[] = {{"locked again", [&] { monitor.reportLocked(); }},
                 {"logged out", [&] { state.exitLoginState(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        monitor.reportLocked();
        monitor.reportUnlocked();
        ASSERT_TRUE(rebuild);
        c.before();
        m.cutOffSocket();
        rebuild();
        EXPECT_FALSE(m.hasTimer());
    }
}

TEST_F(ShellLoginState, QuittingLogsOutFirstOnlyWhenLoggedIn)
{
    QStringList order;
    hooks.uploadShortcutsIfNeeded = [&] { order << QStringLiteral("uploadShortcuts"); };
    state.services().saveCrashGuardRecords = [&] { order << QStringLiteral("crashGuard"); };
    state.services().removeAllDeliveredNotifications = [&] { order << QStringLiteral("notices"); };
    hooks.showCurrentWindow = [&] { order << QStringLiteral("loggedOut"); };
    state.applicationWillTerminate();
    EXPECT_EQ(order, (QStringList{QStringLiteral("uploadShortcuts"), QStringLiteral("loggedOut"),
                                  QStringLiteral("crashGuard"), QStringLiteral("notices")}));
    order.clear();
    state.applicationWillTerminate();
    EXPECT_EQ(order, (QStringList{QStringLiteral("crashGuard"), QStringLiteral("notices")}));
}
