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

TEST(SerialWorker, QueuedJobsRunInOrderBehindTheOnesHandedBefore)
{
    // queue() hands jobs over behind a job still running without waiting for it; they run in
    // their order, each told truthfully where it runs, and wait() sees them all done. Mixed with
    // run() and wait() at any point (the caller then runs what the worker has not taken up).
    for (int round = 0; round < 20; ++round) {
        qv::SerialWorker worker;
        std::atomic<bool> release{false};
        std::atomic<int> started{0};
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<int> order;
        std::vector<bool> toldOnWorker, ranOnWorker;
        const auto job = [&](int i) {
            return [&, i](bool onWorker) {
                order.push_back(i);
                toldOnWorker.push_back(onWorker);
                ranOnWorker.push_back(std::this_thread::get_id() != caller);
            };
        };
        worker.queue([&](bool onWorker) {
            started.store(1);
            // Held up until the caller has queued behind it (on the caller, when it runs it).
            while (onWorker && !release.load())
                std::this_thread::yield();
            order.push_back(-1);
            toldOnWorker.push_back(onWorker);
            ranOnWorker.push_back(std::this_thread::get_id() != caller);
        });
        while (started.load() == 0)
            std::this_thread::yield();
        for (int i = 0; i < 30; ++i)
            worker.queue(job(i));
        EXPECT_TRUE(worker.busy());
        release.store(true);
        if (round % 2)
            worker.run(job(30));
        else
            worker.queue(job(30));
        worker.wait();
        EXPECT_FALSE(worker.busy());
        ASSERT_EQ(order.size(), 32u);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(order[size_t(i)], i - 1);
        EXPECT_EQ(toldOnWorker, ranOnWorker);
        EXPECT_TRUE(ranOnWorker.front()) << "the first job was taken up by the worker";
    }
}

TEST(SerialWorker, AJobAnnouncedAheadRunsOnTheWorkerAndAnAnnouncementAloneCostsNothing)
{
    // expect() before the first job has no thread to wake: the jobs after it run as ever.
    qv::SerialWorker worker;
    worker.expect();
    EXPECT_FALSE(worker.busy());
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::atomic<bool> onCaller{false};
    worker.run([&](bool) { ran.fetch_add(1); });
    worker.wait();
    ASSERT_EQ(ran.load(), 1);
    // Announced with the worker asleep, watching or busy, followed by a job or not: every job
    // handed over runs on the worker without the caller waiting for it, in order.
    std::vector<int> order;
    for (int round = 0; round < 60; ++round) {
        worker.expect();
        if (round % 4 == 1)
            continue; // announced, and nothing comes
        for (int k = 0; k < round % 3; ++k)
            std::this_thread::yield();
        std::atomic<bool> done{false};
        worker.queue([&, round](bool onWorker) {
            order.push_back(round);
            if (!onWorker || std::this_thread::get_id() == caller)
                onCaller.store(true);
            done.store(true, std::memory_order_release);
        });
        if (round % 5 == 0)
            worker.expect(); // while the job is handed over or running: changes nothing
        while (!done.load(std::memory_order_acquire))
            std::this_thread::yield();
        worker.wait();
    }
    EXPECT_FALSE(onCaller.load());
    ASSERT_EQ(order.size(), 45u);
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1], order[i]);
    // An announcement the object ends on: the watching thread ends with it.
    worker.expect();
}
