// The chart request throttle: 0.8 s between time-sharing and five-day requests, 2.0 s between
// K-line requests unless the previous one was answered, one last-request time for every type.
#include "chart/model/ChartRequestThrottle.h"

#include <gtest/gtest.h>

TEST(ChartRequestThrottle, TimeSharingRequestsAreSpacedByEightTenthsOfASecond)
{
    struct Step {
        qint64 chartType;
        qint64 atMs;
        bool goes;
    };
    // Each row continues from the one before.
    const Step steps[] = {
        {0, 1000, true},  // the first goes at once
        {0, 1799, false}, // 0.799 s later: held
        {1, 1799, false}, // five-day requests share the rule and the time
        {0, 1800, true},  // 0.8 s: goes
        {0, 1900, false},
        {1, 2600, true},
        {0, 2700, false},
    };
    qv::ChartRequestThrottle t;
    for (const Step& s : steps)
        EXPECT_EQ(t.tryRequest(s.chartType, s.atMs), s.goes) << s.chartType << " at " << s.atMs;
    // A time-sharing answer changes nothing: the 0.8 s still holds.
    t.klineAnswered();
    EXPECT_TRUE(t.tryRequest(0, 2700)); // ... but a K-line answer opens it
}

TEST(ChartRequestThrottle, KLineRequestsWaitTwoSecondsOrTheirAnswer)
{
    qv::ChartRequestThrottle t;
    EXPECT_TRUE(t.tryRequest(2, 0));
    EXPECT_FALSE(t.tryRequest(2, 1000));
    EXPECT_FALSE(t.tryRequest(5, 2000)); // exactly 2.0 s is still inside the window
    EXPECT_TRUE(t.tryRequest(5, 2001));
    // An answer opens the throttle at once.
    t.klineAnswered();
    EXPECT_TRUE(t.tryRequest(3, 2002));
    EXPECT_FALSE(t.tryRequest(3, 2003));
    // A new security starts afresh.
    t.reset();
    EXPECT_TRUE(t.tryRequest(0, 2004));
    EXPECT_FALSE(t.tryRequest(0, 2005));
}
