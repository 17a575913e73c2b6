/*
 * Exercises a repeating timer whose block runs on another thread: its defaults, then starting,
 * pausing, resuming, cancelling and cancelling from within the block. The blocks raise atomic
 * counters that the test thread polls through the bounded wait. Counts that must be reached are
 * awaited with that deadline, while counts that must not be passed are checked after a fixed
 * sleep.
 */
#include "tests/support/TestEnvironment.h"
#include "net/socket/QVGCDSourceTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// Waits (bounded) until pred holds, so a loaded machine does not fail the timing tests.
template <class Pred>
bool waitFor(Pred pred, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(qvtest::deadlineMs(timeoutMs));
    while (!pred()) {
        // The condition is tested before the deadline in each pass, so one that already holds
        // returns true without sleeping.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
} // namespace

TEST(GCDSourceTimer, DefaultsAndMissingBlock)
{
    EXPECT_EQ(QVGCDSourceTimer::timerWithTimeInterval(1.0, {}), nullptr);
    auto t = QVGCDSourceTimer::timerWithTimeInterval(0, [](QVGCDSourceTimer&) {});
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->timerInterval(), 0.02);
    EXPECT_DOUBLE_EQ(t->leeway(), 0.001);
    auto u = QVGCDSourceTimer::timerWithTimeInterval(0.5, 0.1, [](QVGCDSourceTimer&) {});
    EXPECT_DOUBLE_EQ(u->timerInterval(), 0.5);
    EXPECT_DOUBLE_EQ(u->leeway(), 0.1);
    EXPECT_FALSE(u->isSourceTimerWorking());
}

TEST(GCDSourceTimer, FiresOffTheCallingThreadPausesAndCancels)
{
    std::atomic<int> events{0};
    std::atomic<bool> offThread{true};
    const auto main = std::this_thread::get_id();
    auto t = QVGCDSourceTimer::timerWithTimeInterval(0, [&](QVGCDSourceTimer&) {
        // The flag starts true and is only ever cleared, so a single run on the test thread is
        // enough to fail the later check.
        if (std::this_thread::get_id() == main)
            offThread = false;
        ++events;
    });
    t->startSourceTimer();
    t->startSourceTimer(); // already running: nothing
    ASSERT_TRUE(waitFor([&] { return events.load() >= 3; })); // an interval of 0 means every 0.02 s
    t->pauseSourceTimer();
    t->pauseSourceTimer(); // not running: nothing
    EXPECT_EQ(t->resumeCount(), 1);
    EXPECT_EQ(t->suspendCount(), 1);
    const int seen = events.load();
    EXPECT_TRUE(offThread.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    // One extra run is allowed because a block already under way at the pause may still count. At
    // 0.02 s, a timer that kept running would add about four in these 80 ms.
    EXPECT_LE(events.load(), seen + 1);

    // Resuming fires at once; cancelling a paused timer and releasing it do not fail.
    t->startSourceTimer();
    EXPECT_TRUE(waitFor([&] { return events.load() > seen; }));
    t->pauseSourceTimer();
    t->cancelSourceTimer();
    EXPECT_FALSE(t->hasSource());
    EXPECT_FALSE(t->isSourceTimerWorking());
    auto paused = QVGCDSourceTimer::timerWithTimeInterval(0.01, [](QVGCDSourceTimer&) {});
    paused->startSourceTimer();
    paused->pauseSourceTimer();
    paused.reset();
}

TEST(GCDSourceTimer, CanCancelItselfFromItsBlock)
{
    std::atomic<int> events{0};
    auto t = QVGCDSourceTimer::timerWithTimeInterval(0.01, [&](QVGCDSourceTimer& timer) {
        // Only the run that brings the count to exactly 3 cancels, so after the restart the counts
        // from 4 on leave the timer running.
        if (++events == 3)
            timer.cancelSourceTimer();
    });
    t->startSourceTimer();
    ASSERT_TRUE(waitFor([&] { return events.load() >= 3; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(events.load(), 3); // cancelled from inside its third run: no fourth
    t->startSourceTimer(); // a new run
    EXPECT_TRUE(waitFor([&] { return events.load() > 3; }));
}
