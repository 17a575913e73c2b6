#pragma once

#include "ui/controls/RestartableTimer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace uitest {

// A clock that moves only when a test advances it, and timers that fire on it.
class ManualClock {
public:
    class Timer : public qv::RestartableTimer {
    public:
        explicit Timer(ManualClock* clock) : m_clock(clock) {}
        // Views drop and remake their timers as they rebuild: a gone timer leaves the clock.
        ~Timer() override
        {
            if (m_clock)
                std::erase(m_clock->m_timers, this);
        }
        void start(int msec) override
        {
            m_deadline = (m_clock ? m_clock->m_now : 0) + msec;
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
        friend class ManualClock;
        ManualClock* m_clock;
        qint64 m_deadline = 0;
        bool m_active = false;
    };

    ManualClock() = default;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    // Timers whose views outlive the clock stay usable; they never fire again.
    ~ManualClock()
    {
        for (Timer* t : m_timers)
            t->m_clock = nullptr;
    }

    std::unique_ptr<qv::RestartableTimer> makeTimer()
    {
        auto t = std::make_unique<Timer>(this);
        m_timers.push_back(t.get());
        return t;
    }
    qint64 now() const { return m_now; }
    // A timer that a firing one destroys is skipped.
    void advance(qint64 msec)
    {
        m_now += msec;
        for (Timer* t : std::vector<Timer*>(m_timers))
            if (std::find(m_timers.begin(), m_timers.end(), t) != m_timers.end())
                t->advanceTo(m_now);
    }

private:
    qint64 m_now = 0;
    std::vector<Timer*> m_timers;
};

} // namespace uitest
