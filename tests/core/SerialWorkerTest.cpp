// The worker thread a widget hands part of its paint to: jobs run one at a time in order, what a
// job writes is seen once wait() returns, a job is told truthfully which thread runs it, and the
// object ends cleanly with a job in hand.
#include "core/base/QVSerialWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(SerialWorker, RunsJobsInOrderAndShowsTheirWritesAfterWait)
{
    qv::SerialWorker worker;
    worker.wait(); // nothing handed over yet: returns at once
    EXPECT_FALSE(worker.busy());

    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> order;          // written by the jobs only, read after wait()
    std::vector<bool> toldOnWorker;  // what each job was told
    std::vector<bool> ranOnWorker;   // where each job ran
    for (int i = 0; i < 200; ++i) {
        worker.run([&, i](bool onWorker) {
            order.push_back(i);
            toldOnWorker.push_back(onWorker);
            ranOnWorker.push_back(std::this_thread::get_id() != caller);
        });
        if (i % 3 == 0)
            worker.wait(); // sometimes at once (the job may still be waiting: the caller runs it)
    }
    worker.wait();
    EXPECT_FALSE(worker.busy());
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[size_t(i)], i);
    EXPECT_EQ(toldOnWorker, ranOnWorker);
}

TEST(SerialWorker, EndsWithAJobInHand)
{
    std::atomic<int> done{0};
    {
        qv::SerialWorker worker;
        worker.run([&](bool) { done.fetch_add(1); });
    }
    EXPECT_EQ(done.load(), 1);
}

// A thread told to expect a job watches for it awake: the job still runs once, in order, on the
// thread it is told; an expectation no job follows ends by its deadline; and the object ends at
// once while its thread is still watching (a long expectation must not hold up the end).
TEST(SerialWorker, ExpectedJobsRunAsAnyOtherAndAnExpectationNeverHoldsUpTheEnd)
{
    const std::thread::id caller = std::this_thread::get_id();
    {
        qv::SerialWorker worker;
        std::vector<int> order;
        std::vector<bool> toldOnWorker, ranOnWorker;
        for (int i = 0; i < 100; ++i) {
            worker.expect(std::chrono::milliseconds(i % 2 == 0 ? 50 : 0));
            worker.run([&, i](bool onWorker) {
                order.push_back(i);
                toldOnWorker.push_back(onWorker);
                ranOnWorker.push_back(std::this_thread::get_id() != caller);
            });
            worker.wait();
        }
        ASSERT_EQ(order.size(), 100u);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(order[size_t(i)], i);
        EXPECT_EQ(toldOnWorker, ranOnWorker);

        // A job handed over while the thread watches, never waited for: the thread runs it.
        std::atomic<bool> onWorker{false};
        worker.expect(std::chrono::hours(1));
        worker.run([&](bool w) { onWorker = w; });
        while (worker.busy())
            std::this_thread::yield();
        EXPECT_TRUE(onWorker.load());
        worker.wait();
    }
    {
        // Expected for an hour, never handed a job: the object still ends now.
        qv::SerialWorker worker;
        worker.expect(std::chrono::hours(1));
    }
    {
        // An expectation long past, then a job: taken as usual.
        qv::SerialWorker worker;
        worker.expect(std::chrono::microseconds(0));
        int ran = 0;
        worker.run([&](bool) { ++ran; });
        worker.wait();
        EXPECT_EQ(ran, 1);
    }
}
