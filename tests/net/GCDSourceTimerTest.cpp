#include "QVGCDSourceTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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
        if (std::this_thread::get_id() == main)
            offThread = false;
        ++events;
    });
    t->startSourceTimer();
    t->startSourceTimer(); // already running: nothing
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    t->pauseSourceTimer();
    t->pauseSourceTimer(); // not running: nothing
    EXPECT_EQ(t->resumeCount(), 1);
    EXPECT_EQ(t->suspendCount(), 1);
    const int seen = events.load();
    EXPECT_GE(seen, 3); // an interval of 0 means every 0.02 s
    EXPECT_LE(seen, 30);
    EXPECT_TRUE(offThread.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_LE(events.load(), seen + 1);

    // Resuming fires at once; cancelling a paused timer and releasing it do not fail.
    t->startSourceTimer();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_GT(events.load(), seen);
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
        if (++events == 3)
            timer.cancelSourceTimer();
    });
    t->startSourceTimer();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(events.load(), 3);
    t->startSourceTimer(); // a new run
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(events.load(), 3);
}
