#pragma once

#include "ui/controls/RestartableTimer.h"

#include <memory>
#include <vector>

namespace uitest {

// A clock that moves only when a test advances it, and timers that fire on it.
class ManualClock {
public:
    class Timer : public qv::RestartableTimer {
    public:
        explicit Timer(ManualClock* clock) : m_clock(clock) {}
        void start(int msec) override
        {
            m_deadline = m_clock->m_now + msec;
            m_active = true;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }
        void advanceTo(qint64 now)
        {
            if (m_active && now >= m_deadline) {
                m_active = false;
                fire();
            }
        }

    private:
        ManualClock* m_clock;
        qint64 m_deadline = 0;
        bool m_active = false;
    };

    std::unique_ptr<qv::RestartableTimer> makeTimer()
    {
        auto t = std::make_unique<Timer>(this);
        m_timers.push_back(t.get());
        return t;
    }
    qint64 now() const { return m_now; }
    // Timers must outlive the advance (tests keep their owners alive).
    void advance(qint64 msec)
    {
        m_now += msec;
        for (Timer* t : std::vector<Timer*>(m_timers))
            t->advanceTo(m_now);
    }

private:
    qint64 m_now = 0;
    std::vector<Timer*> m_timers;
};

} // namespace uitest
