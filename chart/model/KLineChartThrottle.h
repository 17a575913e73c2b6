#pragma once

// The K-line chart's two throttles: reloads at most one every 0.25 s and document updates during a
// live resize at most one every 80 ms, each with a trailing run after the last request. A burst of
// requests thus runs once at once and once at the end of the interval. The clock is injectable.

#include "data/push/DelayTimeModel.h"

#include <functional>

namespace qv {

class KLineChartThrottle {
public:
    static constexpr double kReloadInterval = 0.25;
    static constexpr double kLayoutInterval = 0.08;

    // `restartPending`: a request inside the interval restarts the pending delay (reload) rather
    // than leaving it running (layout); both end at the interval after the last run.
    KLineChartThrottle(double interval, bool restartPending, std::function<void()> action);

    void request();
    void setClock(DelayTimeModel::Clock clock) { m_delayer.setClock(std::move(clock)); }
    DelayTimeModel& delayer() { return m_delayer; }

private:
    double m_interval;
    bool m_restartPending;
    std::function<void()> m_action;
    DelayTimeModel m_delayer;
};

} // namespace qv
