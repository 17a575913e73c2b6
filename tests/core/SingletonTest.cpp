#include "core/base/QVSingleton.h"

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
