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

namespace {
template <int N>
struct Logged {
    static inline std::vector<int>* log = nullptr;
    Logged() = default;
    ~Logged()
    {
        if (log)
            log->push_back(N);
    }
};
} // namespace

// Instances go newest first by when they were made, not by when their kind was first seen: a
// service made again after a reset, now after another one, now goes before it.
TEST(Singleton, InstancesGoInTheReverseOrderOfTheirMaking)
{
    std::vector<int> log;
    Logged<1>::log = &log;
    Logged<2>::log = &log;
    Logged<3>::log = &log;
    qv::Singleton<Logged<1>>::instance();
    qv::Singleton<Logged<2>>::instance();
    qv::Singleton<Logged<3>>::instance();
    qv::SingletonRegistry::resetAll();
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));

    log.clear();
    qv::Singleton<Logged<3>>::instance();
    qv::Singleton<Logged<1>>::instance();
    // A fake installed later counts as made then; one reset by hand is not destroyed twice.
    qv::Singleton<Logged<2>>::setInstanceForTesting(std::make_unique<Logged<2>>());
    qv::Singleton<Logged<3>>::resetForTesting();
    EXPECT_EQ(log, (std::vector<int>{3}));
    log.clear();
    qv::SingletonRegistry::resetAll();
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    EXPECT_FALSE(qv::Singleton<Logged<1>>::exists());
    EXPECT_FALSE(qv::Singleton<Logged<2>>::exists());

    // Nothing made since: a second reset destroys nothing.
    log.clear();
    qv::SingletonRegistry::resetAll();
    EXPECT_TRUE(log.empty());
    Logged<1>::log = Logged<2>::log = Logged<3>::log = nullptr;
}
