#pragma once

// How often a chart host may really send its chart data request: the live timers tick every few
// seconds and every redraw may ask again, so this decides what leaves. One last-request time for
// every chart type: time-sharing and five-day requests (chart types 0 and 1) wait 0.8 s after the
// previous request; K-line requests (2 to 12) go at once when the previous one was answered, else
// only when more than 2.0 s have passed. A K-line answer opens the throttle at once; a
// time-sharing or five-day answer changes nothing. Headless; times are milliseconds of any
// monotonic clock.

#include <QtGlobal>

#include <optional>

namespace qv {

class ChartRequestThrottle {
public:
    static constexpr qint64 kTimeSharingMs = 800;
    static constexpr qint64 kKLineMs = 2000;

    // Whether a request of the chart type may go now; when it may, it counts as sent.
    bool tryRequest(qint64 chartType, qint64 nowMs);
    // A K-line or minute K-line answer came.
    void klineAnswered();
    // A new security or chart type: the next request goes at once.
    void reset();

private:
    std::optional<qint64> m_lastRequestMs;
    bool m_klineReturned = true;
};

} // namespace qv
