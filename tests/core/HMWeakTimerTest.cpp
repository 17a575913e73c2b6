/*
 * Drives HMWeakTimer on the real event loop with a small counting target, checking when a call
 * arrives and that none arrives after the timer or its owner has gone. Timers are held in
 * QPointer, so their deletion shows up as null instead of a dangling pointer. Calls need the event
 * loop to turn, which is why the checks sit behind qWait or qWaitFor. The timer states seen here
 * are 0 for running, 1 for paused and 2 for invalidated.
 */
#include "core/common/HMWeakTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Ticker : public QObject {
public:
    int ticks = 0;
    QVariant lastInfo;
    void tick(const QVariant& info)
    {
        ++ticks;
        lastInfo = info;
    }
};

TEST(HMWeakTimer, CallsTheTargetWithTheUserInfoOnTheNextTurn)
{
    Ticker t;
    QPointer<QTimer> timer = HMWeakTimer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
        0.01, &t, &Ticker::tick, QStringLiteral("info"), true);
    ASSERT_TRUE(timer);
    EXPECT_EQ(HMWeakTimer::timerState(timer), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.ticks >= 3; }, qvtest::deadlineMs(2000)));
    EXPECT_EQ(t.lastInfo.toString(), QStringLiteral("info"));
    HMWeakTimer::invalidateTimer(timer);
    EXPECT_EQ(HMWeakTimer::timerState(timer), 2);
    const int ticks = t.ticks;
    QTest::qWait(60);
    // The count may grow by one after invalidation because a firing only queues its call for a
    // later turn.
    EXPECT_LE(t.ticks, ticks + 1) << "at most a call already queued";
    HMWeakTimer::invalidateTimer(timer);
    EXPECT_EQ(HMWeakTimer::timerState(timer), 2);
    // Resuming a dead timer still sets its state back to 0, so state 0 alone does not prove that a
    // timer is firing.
    HMWeakTimer::resumeTimer(timer);
    EXPECT_EQ(HMWeakTimer::timerState(timer), 0);
    QTest::qWait(60);
    EXPECT_LE(t.ticks, ticks + 1) << "an invalidated timer cannot restart";
}

TEST(HMWeakTimer, AReleasedOwnerIsNeverCalledAndItsTimerGoes)
{
    auto* owner = new Ticker;
    int calls = 0;
    QPointer<QTimer> timer = HMWeakTimer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
        0.005, owner, [&calls](const QVariant&) { ++calls; }, {}, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls >= 1; }, qvtest::deadlineMs(2000)));
    delete owner;
    const int before = calls;
    QTest::qWait(50);
    EXPECT_EQ(calls, before);
    // The timer goes together with its owner, so a repeating timer cannot outlive the object it
    // serves.
    EXPECT_TRUE(timer.isNull());
}

TEST(HMWeakTimer, AQueuedCallIsDroppedWhenTheOwnerDiesFirst)
{
    auto* owner = new Ticker;
    int calls = 0;
    HMWeakTimerTarget trampoline;
    trampoline.setTarget(owner);
    trampoline.setSelector([&calls](const QVariant&) { ++calls; });
    trampoline.fire(nullptr); // queues the call for the next turn
    EXPECT_EQ(calls, 0) << "never inside the timer callback";
    delete owner;
    QTest::qWait(20);
    EXPECT_EQ(calls, 0);

    // The same trampoline works again once it has a live target. The count is still 0 here, so
    // reaching exactly 1 also shows that the dropped call did not come back.
    Ticker alive;
    trampoline.setTarget(&alive);
    trampoline.fire(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, qvtest::deadlineMs(1000)));
}

TEST(HMWeakTimer, PauseTwiceThenResumeFiresOnceAtOnceThenAtTheInterval)
{
    Ticker t;
    QPointer<QTimer> timer = HMWeakTimer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
        1.0, &t, &Ticker::tick, {}, true);
    HMWeakTimer::pauseTimer(timer);
    HMWeakTimer::pauseTimer(timer);
    EXPECT_EQ(HMWeakTimer::timerState(timer), 1);
    EXPECT_FALSE(timer->isActive());
    QTest::qWait(50);
    EXPECT_EQ(t.ticks, 0);
    HMWeakTimer::resumeTimer(timer);
    EXPECT_EQ(HMWeakTimer::timerState(timer), 0);
    // The wait asked for is half the 1 s interval, so a tick within it comes from the resume and
    // not from the normal schedule.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.ticks == 1; }, qvtest::deadlineMs(500)));
    QTest::qWait(200);
    EXPECT_EQ(t.ticks, 1) << "then the normal interval again";
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.ticks == 2; }, qvtest::deadlineMs(3000)));
}

TEST(HMWeakTimer, ResumingARunningTimerDoesNotFireEarly)
{
    Ticker t;
    QPointer<QTimer> timer = HMWeakTimer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
        1.0, &t, &Ticker::tick, {}, true);
    HMWeakTimer::resumeTimer(timer);
    QTest::qWait(200);
    EXPECT_EQ(t.ticks, 0);
}

TEST(HMWeakTimer, DelayedResumeAndBlockTimers)
{
    int calls = 0;
    QVariant seen;
    QObject owner;
    QPointer<QTimer> timer = HMWeakTimer::scheduledTimerWithTimeIntervalBlockUserInfoRepeats(
        10.0, [&](const QVariant& info) { ++calls; seen = info; }, 42, true, &owner);
    HMWeakTimer::pauseTimer(timer);
    // The delay of 0.3 s replaces the 10 s interval for the next firing: nothing at 50 ms, one
    // call within the second.
    HMWeakTimer::resumeTimerAfterTimeIntervalAndTimer(0.3, timer);
    EXPECT_EQ(HMWeakTimer::timerState(timer), 0);
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, qvtest::deadlineMs(1000)));
    EXPECT_EQ(seen.toInt(), 42);

    // Without an owner: a one-shot block timer deletes itself after firing.
    int once = 0;
    QPointer<QTimer> loose =
        HMWeakTimer::scheduledTimerWithTimeIntervalBlockUserInfoRepeats(0.0, [&](const QVariant&) { ++once; }, {}, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return once == 1 && loose.isNull(); }, qvtest::deadlineMs(1000)));

    // Absent timers are ignored.
    HMWeakTimer::pauseTimer(nullptr);
    HMWeakTimer::resumeTimer(nullptr);
    HMWeakTimer::invalidateTimer(nullptr);
    HMWeakTimer::setTimerState(nullptr, 1);
    // A null timer reads as 0, the same as a running one, even right after a state of 1 was set on
    // it.
    EXPECT_EQ(HMWeakTimer::timerState(nullptr), 0);
}

} // namespace
