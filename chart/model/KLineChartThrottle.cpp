/*
 * Runs the action at once when at least the interval has passed since the delayer's date, and
 * otherwise arms the delayer for the remainder: with an interval of 0.25 s and a request after 0.1
 * s, the delay is 0.15 s.
 */
#include "chart/model/KLineChartThrottle.h"

namespace qv {

KLineChartThrottle::KLineChartThrottle(double interval, bool restartPending, std::function<void()> action)
    : m_interval(interval), m_restartPending(restartPending), m_action(std::move(action))
{
    m_delayer.setBackBlock([this](const std::shared_ptr<void>&) {
        if (m_action)
            m_action();
    });
}

void KLineChartThrottle::request()
{
    const double t = double(m_delayer.date().msecsTo(m_delayer.now())) / 1000.0;
    if (t >= m_interval) {
        if (m_delayer.isDelaying())
            m_delayer.cancelDelayAction();
        m_delayer.setDate(m_delayer.now());
        if (m_action)
            m_action();
        return;
    }
    if (m_delayer.isDelaying() && !m_restartPending)
        return;
    m_delayer.beginDelayAction(m_interval - t);
}

} // namespace qv
