// The K-line chart's reload and layout throttles on an injected clock.
#include "chart/model/KLineChartThrottle.h"

#include <gtest/gtest.h>

namespace klinethrottletest {

TEST(KLineChartThrottle, ABurstRunsAtOnceAndOnceAtTheEndOfTheInterval)
{
    for (const bool reload : {true, false}) {
        const double interval = reload ? qv::KLineChartThrottle::kReloadInterval : qv::KLineChartThrottle::kLayoutInterval;
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC);
        int runs = 0;
        qv::KLineChartThrottle throttle(interval, reload, [&] { ++runs; });
        throttle.setClock([&] { return now; });

        throttle.request();
        EXPECT_EQ(runs, 1) << reload;
        const QDateTime first = now;
        now = now.addMSecs(qint64(interval * 400)); // 0.1 s (0.032 s) later
        throttle.request();
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(throttle.delayer().isDelaying());
        // The trailing run is due one interval after the first.
        EXPECT_EQ(throttle.delayer().fireDate(), first.addMSecs(qint64(interval * 1000)));
        now = now.addMSecs(10);
        throttle.request(); // a third request inside the interval changes nothing
        EXPECT_EQ(throttle.delayer().fireDate(), first.addMSecs(qint64(interval * 1000)));
        now = first.addMSecs(qint64(interval * 1000));
        throttle.delayer().delaySelector();
        EXPECT_EQ(runs, 2);
        // After a quiet interval a request runs at once again.
        now = now.addMSecs(qint64(interval * 1000));
        throttle.request();
        EXPECT_EQ(runs, 3);
    }
}

} // namespace klinethrottletest
