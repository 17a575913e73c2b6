/*
 * Runs one-shot callbacks either on a QTimer or on an installed manual clock whose time moves in
 * advance(). start() picks the mode for that run and keeps it in m_clock, which isActive() and
 * remainingTime() consult. Both paths end in fire(). The clock knows its timers through guarded
 * pointers, so a destroyed timer simply drops out.
 */
#include "ui/controls/QVDelayTimer.h"

#include <algorithm>

namespace qv {

namespace {
ManualClock*& installedClock()
{
    static ManualClock* clock = nullptr;
    return clock;
}
} // namespace

ManualClock::ManualClock()
{
    installedClock() = this;
}

ManualClock::~ManualClock()
{
    for (const QPointer<DelayTimer>& timer : m_timers)
        if (timer && timer->m_clock == this) {
            timer->m_clock = nullptr;
            timer->m_dueAt = -1;
        }
    if (installedClock() == this)
        installedClock() = nullptr;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    while (true) {
        // The earliest due timer is searched afresh after each callback, since callbacks may
        // start, stop or delete timers. With advance(100), a timer set for 30 ms that restarts
        // itself fires at 30, 60 and 90.
        DelayTimer* next = nullptr;
        for (const QPointer<DelayTimer>& timer : m_timers)
            if (timer && timer->m_clock == this && timer->m_dueAt >= 0 && timer->m_dueAt <= end
                && (!next || timer->m_dueAt < next->m_dueAt))
                next = timer;
        if (!next)
            break;
        m_now = next->m_dueAt;
        next->fire();
    }
    m_now = end;
    std::erase_if(m_timers, [](const QPointer<DelayTimer>& t) { return !t; });
}

DelayTimer::DelayTimer(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DelayTimer::fire);
}

DelayTimer::~DelayTimer() = default;

ManualClock* DelayTimer::manualClock()
{
    return installedClock();
}

void DelayTimer::start(int ms)
{
    if (ManualClock* clock = installedClock()) {
        // A QTimer run begun before the clock was installed would otherwise fire as well.
        m_timer.stop();
        m_clock = clock;
        m_dueAt = clock->now() + std::max(0, ms);
        if (std::find(clock->m_timers.begin(), clock->m_timers.end(), this) == clock->m_timers.end())
            clock->m_timers.push_back(this);
        return;
    }
    m_clock = nullptr;
    m_dueAt = -1;
    m_timer.start(std::max(0, ms));
}

void DelayTimer::stop()
{
    m_timer.stop();
    m_dueAt = -1;
}

bool DelayTimer::isActive() const
{
    return m_clock ? m_dueAt >= 0 : m_timer.isActive();
}

qint64 DelayTimer::remainingTime() const
{
    if (m_clock)
        return m_dueAt >= 0 ? m_dueAt - m_clock->now() : -1;
    return m_timer.isActive() ? m_timer.remainingTime() : -1;
}

void DelayTimer::fire()
{
    // Cleared before the callback, so that a start() inside it is not wiped out.
    m_dueAt = -1;
    if (m_callback)
        m_callback();
}

} // namespace qv
