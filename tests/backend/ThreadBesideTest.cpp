// The start's helper threads begin on another processor than their maker's and are then allowed
// every processor their maker is.
#include "backend/ThreadBeside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#ifdef __linux__

namespace threadbesidetest {

cpu_set_t setOf(const std::vector<int>& cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int c : cpus)
        CPU_SET(c, &set);
    return set;
}

TEST(ThreadBeside, TheProcessorTakenIsAnotherAllowedOneInTurn)
{
    struct Case {
        std::vector<int> allowed;
        int here;
        unsigned turn;
        int expected;
    };
    const std::vector<Case> cases{
        {{4, 5}, 5, 0, 4},      // two processors: always the other one
        {{4, 5}, 4, 7, 5},
        {{0, 1, 2, 3}, 1, 0, 2}, // the next ones in turn, around the end, never `here`
        {{0, 1, 2, 3}, 1, 1, 3},
        {{0, 1, 2, 3}, 1, 2, 0},
        {{0, 1, 2, 3}, 1, 3, 2},
        {{2, 9, 14}, 14, 0, 2},  // gaps between the allowed ones are skipped
        {{2, 9, 14}, 14, 1, 9},
        {{3}, 3, 0, -1},         // one processor: nowhere else to go
        {{4, 5}, 6, 0, -1},      // a maker outside the set (moved meanwhile): left alone
        {{4, 5}, -1, 0, -1},     // its processor unknown
    };
    for (const Case& c : cases) {
        const cpu_set_t allowed = setOf(c.allowed);
        EXPECT_EQ(backend::processorBeside(allowed, c.here, c.turn), c.expected) << "here " << c.here << " turn " << c.turn;
    }
}

cpu_set_t affinityOf(pthread_t thread)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(pthread_getaffinity_np(thread, sizeof(set), &set), 0);
    return set;
}

// Inside a maker allowed `allowed` (a subset of what the test may use): the helpers run with
// their arguments and are allowed what the maker is, neither one processor nor the whole machine
// (the replay's thread is one, and its own helpers inherit its set).
void expectHelpersAllowedAsTheirMaker(const cpu_set_t& allowed)
{
    std::thread maker([&allowed] {
        ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(allowed), &allowed), 0);
        for (int round = 0; round < 3; ++round) {
            int sum = 0;
            cpu_set_t seen;
            // The helper may run before it is allowed its maker's set again (on another free
            // processor it starts at once): it looks once the maker has done with it.
            std::atomic<bool> placed{false};
            std::thread t = backend::threadBeside(
                [&](int a, int b) {
                    sum = a + b;
                    placed.wait(false);
                    seen = affinityOf(pthread_self());
                },
                2, 3);
            placed = true;
            placed.notify_one();
            t.join();
            EXPECT_EQ(sum, 5);
            EXPECT_TRUE(CPU_EQUAL(&seen, &allowed));
        }
        cpu_set_t seen;
        {
            std::atomic<bool> placed{false};
            const std::jthread joining = backend::threadBeside<std::jthread>([&seen, &placed] {
                placed.wait(false);
                seen = affinityOf(pthread_self());
            });
            placed = true;
            placed.notify_one();
        }
        EXPECT_TRUE(CPU_EQUAL(&seen, &allowed));
    });
    maker.join();
}

TEST(ThreadBeside, HelpersAreAllowedWhatTheirMakerIs)
{
    const cpu_set_t mine = affinityOf(pthread_self());
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &mine))
            cpus.push_back(c);
    expectHelpersAllowedAsTheirMaker(mine);
    if (cpus.size() >= 3) {
        cpu_set_t two;
        CPU_ZERO(&two);
        CPU_SET(cpus[0], &two);
        CPU_SET(cpus[1], &two);
        expectHelpersAllowedAsTheirMaker(two);
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpus[0], &one);
    expectHelpersAllowedAsTheirMaker(one);
    // The test's own thread is as it was.
    const cpu_set_t after = affinityOf(pthread_self());
    EXPECT_TRUE(CPU_EQUAL(&after, &mine));
}

} // namespace threadbesidetest

#endif
