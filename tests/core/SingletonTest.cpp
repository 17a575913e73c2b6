#include "core/base/QVSingleton.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {
struct Counter {
    static inline int made = 0;
    Counter() { ++made; }
    int value = 0;
};
} // namespace

TEST(Singleton, SameInstanceUntilResetThenFresh)
{
    Counter::made = 0;
    auto& a = qv::Singleton<Counter>::instance();
    a.value = 5;
    EXPECT_EQ(&a, &qv::Singleton<Counter>::instance());
    EXPECT_EQ(Counter::made, 1);
    qv::SingletonRegistry::resetAll();
    EXPECT_FALSE(qv::Singleton<Counter>::exists());
    EXPECT_EQ(qv::Singleton<Counter>::instance().value, 0);
    EXPECT_EQ(Counter::made, 2);

    auto fake = std::make_unique<Counter>();
    fake->value = 42;
    qv::Singleton<Counter>::setInstanceForTesting(std::move(fake));
    EXPECT_EQ(qv::Singleton<Counter>::instance().value, 42);
}

// Services register themselves on first use, and that may be on several threads at once (pool
// tasks, timer threads): no registration is lost and the list stays whole.
TEST(Singleton, RegistrationsFromManyThreadsAtOnceAreAllKept)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    auto ran = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> ready = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ready, ran] {
            ++ready;
            while (ready.load() < kThreads) {
            }
            for (int i = 0; i < kEach; ++i)
                qv::SingletonRegistry::add([ran] { ++*ran; });
        });
    for (auto& t : threads)
        t.join();
    qv::SingletonRegistry::resetAll();
    EXPECT_EQ(ran->load(), kThreads * kEach);
}

// Background work registered as a drain ends before any service is torn down.
TEST(Singleton, DrainsRunBeforeTheResets)
{
    auto order = std::make_shared<std::vector<int>>();
    qv::SingletonRegistry::add([order] { order->push_back(2); });
    qv::SingletonRegistry::addDrain([order] { order->push_back(1); });
    qv::SingletonRegistry::resetAll();
    ASSERT_GE(order->size(), 2u);
    EXPECT_EQ(order->at(0), 1);
    EXPECT_EQ(order->at(1), 2);
}
