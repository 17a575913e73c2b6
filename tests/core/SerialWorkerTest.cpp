// The worker thread a widget hands part of its paint to: jobs run one at a time in order, what a
// job writes is seen once wait() returns, a job is told truthfully which thread runs it, wait()
// says truthfully whether it waited for the worker, and the object ends cleanly with a job in
// hand.
#include "core/base/QVSerialWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(SerialWorker, RunsJobsInOrderAndShowsTheirWritesAfterWait)
{
    qv::SerialWorker worker;
    EXPECT_FALSE(worker.wait()); // nothing handed over yet: returns at once, without waiting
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
        // Sometimes at once (the job may still be waiting: the caller runs it). Having waited
        // means the job ran on the worker.
        if (i % 3 == 0 && worker.wait())
            EXPECT_TRUE(ranOnWorker.back()) << i;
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
