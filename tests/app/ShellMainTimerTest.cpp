// The 3-second main timer: its periodic jobs by tick count, the trade-unlock idle lock with an
// injected clock (the lock also runs while the main window is hidden), and a timer that is made
// once and resumed with an immediate tick. Ticks are driven by hand; nothing waits on the clock.
#include "app/shell/QVMainTimer.h"
#include "app/shell/QVShellHooks.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One row of the schedule table: the three arguments of dueJobs, then the expected value of its
// six flags. The rows are filled by position, so a field moved or inserted here silently shifts
// the meaning of every row below it.
struct DueCase {
    qint64 tick;
    bool polling;
    qint64 interval;
    bool unread, mini, night, fileVersion, hourly, poll;
};

} // namespace

TEST(ShellMainTimer, PeriodicJobsFollowTheTickCount)
{
    // At 3 seconds a tick, 20 ticks are one minute and 1200 ticks are one hour. Tick 1200 is a
    // multiple of 20, 200 and 300, so four jobs fall due together, while the mini query stays off:
    // it is due at 3 and 9 but not at 300 or 1200. The last row shows that an interval alone
    // starts no poll when polling is off.
    const DueCase cases[] = {
        {1, false, 0, false, false, false, false, false, false},
        {3, false, 0, false, true, false, false, false, false},
        {9, false, 0, false, true, false, false, false, false},
        {20, false, 0, true, false, false, false, false, false},
        {200, false, 0, true, false, true, false, false, false},
        {300, false, 0, true, false, false, true, false, false},
        {1200, false, 0, true, false, true, true, true, false},
        // Server-node poll: 30 s and anything up to a minute poll every 20 ticks, 90 s every 30.
        {20, true, 30, true, false, false, false, false, true},
        {10, true, 30, false, false, false, false, false, false},
        {30, true, 90, false, false, false, false, false, true},
        {20, true, 90, true, false, false, false, false, false},
        {20, true, 0, true, false, false, false, false, true},
        {20, true, -5, true, false, false, false, false, true},
        {40, false, 30, true, false, false, false, false, false},
    };
    for (const DueCase& c : cases) {
        const QVMainTimer::DueJobs d = QVMainTimer::dueJobs(c.tick, c.polling, c.interval);
        // EXPECT failures do not stop the loop, so the trace is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(testing::Message() << "tick " << c.tick << " polling " << c.polling << " interval " << c.interval);
        EXPECT_EQ(d.unreadMessages, c.unread);
        EXPECT_EQ(d.miniTimeQuery, c.mini);
        EXPECT_EQ(d.usNightList, c.night);
        EXPECT_EQ(d.stockFileVersion, c.fileVersion);
        EXPECT_EQ(d.hourlyQueries, c.hourly);
        EXPECT_EQ(d.serverNodePoll, c.poll);
    }
}

class ShellMainTimerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        now = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0));
        // The clock reads the member on each call, so a test moves time simply by assigning to
        // now.
        timer.setClock([this] { return now; });
        hooks.isMainWindowVisible = [this] { return mainVisible; };
        hooks.refreshMainWindowContent = [this] { ++contentRefreshes; };
        hooks.isMiniWindowVisible = [this] { return miniVisible; };
        // The tick number is stored rather than a call counter, so a test can compare the exact
        // ticks at which the query ran. The unread job below does the same.
        hooks.miniQueryCurrentTimeAndUpdateData = [this] { miniQueries << timer.refreshCount(); };
        QVMainTimer::Jobs& j = timer.jobs();
        j.queryUnreadMsgCount = [this] { unreadTicks << timer.refreshCount(); };
        j.tradeUnlocked = [this] { return unlocked; };
        j.idleLimitMinutes = [this] { return limitMinutes; };
        // Counts a lock and turns the fixture's answer to tradeUnlocked to false. A test that
        // wants a second lock has to set unlocked to true again itself.
        j.postNotificationToLockScreen = [this] {
            ++locks;
            unlocked = false; // the dialog router clears both unlock flags
        };
    }

    QVShellHooks hooks;
    // The timer is constructed from hooks, so hooks must stay declared above it. Members are built
    // in declaration order and destroyed in reverse.
    QVMainTimer timer{hooks};
    QDateTime now;
    bool mainVisible = true;
    bool miniVisible = false;
    bool unlocked = false;
    qint64 limitMinutes = 15;
    int locks = 0;
    int contentRefreshes = 0;
    QList<qint64> unreadTicks;
    QList<qint64> miniQueries;
};

TEST_F(ShellMainTimerFixture, IdleTradingLocksOneSecondAfterTheLimitAlsoWhileTheMainWindowIsHidden)
{
    // Each pass starts from the same state: the lock of the pass before has cleared unlocked, and
    // the count and the clock are put back by hand.
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "main window visible" : "main window hidden or minimised");
        mainVisible = visible;
        locks = 0;
        unlocked = true;
        timer.againTimingLoginDealNode();
        const QDateTime start = now;
        // With the limit at 15 minutes and the node stamped at 10:00:00, a tick at 10:15:00 must
        // not lock and one at 10:15:01 must. The comparison is therefore strictly greater than the
        // limit.
        now = start.addSecs(15 * 60);
        timer.timerRefresh();
        EXPECT_EQ(locks, 0) << "idle exactly at the limit does not lock";
        now = start.addSecs(15 * 60 + 1);
        timer.timerRefresh();
        EXPECT_EQ(locks, 1);
        timer.timerRefresh();
        EXPECT_EQ(locks, 1) << "locked trading is not locked again";
        now = start;
    }
    EXPECT_GT(contentRefreshes, 0);
}

TEST_F(ShellMainTimerFixture, ActivityRestartsTheIdleClockAndAMissingNodeOrLimitLocksAtOnce)
{
    unlocked = true;
    timer.againTimingLoginDealNode();
    // 28 minutes pass in total, but only 14 since the second stamp, which is under the limit of
    // 15. Without the restart in the middle the tick would lock.
    now = now.addSecs(14 * 60);
    timer.againTimingLoginDealNode(); // a key press while unlocked
    now = now.addSecs(14 * 60);
    timer.timerRefresh();
    EXPECT_EQ(locks, 0);

    // Trading is still unlocked here because nothing has locked it so far, so the empty node is
    // the one thing that changed since the tick before.
    timer.setLoginDealTimeNode(QString()); // never set: counts from the epoch
    timer.timerRefresh();
    EXPECT_EQ(locks, 1);

    unlocked = true;
    limitMinutes = 0; // an unreadable limit reads as 0 minutes
    // The fresh stamp replaces the empty node, so the second lock can only come from the limit:
    // one second idle is already more than 0 minutes.
    timer.againTimingLoginDealNode();
    now = now.addSecs(1);
    timer.timerRefresh();
    EXPECT_EQ(locks, 2);
}

TEST_F(ShellMainTimerFixture, TheTimerIsMadeOnceAndAResumeTicksAtOnceWithTheOldCount)
{
    timer.turnOnTimerWithSecond(3.0);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.intervalMs(), 3000);
    EXPECT_EQ(timer.refreshCount(), 0) << "the first tick of a new timer comes one period later";
    // The loop does not return to the event loop, so the running 3-second timer cannot add a tick
    // of its own and the count ends at exactly 20.
    for (int i = 0; i < 20; ++i)
        timer.timerRefresh();
    EXPECT_EQ(unreadTicks, QList<qint64>{20}) << "the unread count is first asked at tick 20";

    timer.turnOnTimerWithSecond(3.0); // a second init on a running timer changes nothing
    EXPECT_EQ(timer.creations(), 1);
    timer.turnOffTimer();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_TRUE(timer.hasTimer());

    // The spy has to exist before the resume, or the immediate tick could be missed. The wait's
    // base of 2000 ms is shorter than the 3000 ms period, so an ordinary first tick would come too
    // late for it.
    QSignalSpy ticks(&timer, &QVMainTimer::ticked);
    timer.turnOnTimerWithSecond(3.0);
    EXPECT_EQ(timer.creations(), 1);
    // This is an ASSERT because the next line takes the first recorded signal, which does not
    // exist if the wait fails.
    ASSERT_TRUE(ticks.wait(qvtest::deadlineMs(2000))) << "a resumed timer ticks at once";
    EXPECT_EQ(ticks.first().first().toLongLong(), 21) << "the count goes on across the pause";
}

TEST_F(ShellMainTimerFixture, TheMiniWindowsTimeQueryRunsAtTicksThreeNineFifteen)
{
    miniVisible = true;
    // Sixteen ticks run one past the last expected query, so a query at tick 16, or at any tick
    // between the three, would show up in the list.
    for (int i = 0; i < 16; ++i)
        timer.timerRefresh();
    EXPECT_EQ(miniQueries, (QList<qint64>{3, 9, 15}));
}
