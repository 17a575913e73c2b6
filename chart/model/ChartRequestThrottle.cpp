/*
 * Gates chart requests with one send time shared by all chart types and a flag telling whether the
 * last K-line request was answered.
 */
#include "chart/model/ChartRequestThrottle.h"

namespace qv {

bool ChartRequestThrottle::tryRequest(qint64 chartType, qint64 nowMs)
{
    const bool timeSharing = chartType == 0 || chartType == 1;
    if (m_lastRequestMs) {
        const qint64 elapsed = nowMs - *m_lastRequestMs;
        if (timeSharing && elapsed < kTimeSharingMs)
            return false;
        // "More than" 2.0 s: exactly 2.0 s is still inside the window.
        if (!timeSharing && elapsed <= kKLineMs && !m_klineReturned)
            return false;
    }
    // Refused calls return above and change nothing, so asking again and again does not extend the
    // wait.
    if (!timeSharing)
        m_klineReturned = false;
    m_lastRequestMs = nowMs;
    return true;
}

void ChartRequestThrottle::klineAnswered()
{
    m_lastRequestMs.reset();
    m_klineReturned = true;
}

void ChartRequestThrottle::reset()
{
    m_lastRequestMs.reset();
    m_klineReturned = true;
}

} // namespace qv
