#pragma once

// The shared server clock driven by hand on a server whose clock runs 20 times as fast as the
// steady clock: answered at a first moment, ticked 70 times a second apart up to the next time
// request, answered again 20 x 70 s later, then ticked on. The clock's shown time (the status
// bar's) then runs 20 s a tick, while its tick-counted fields move 1 s a tick: whatever reads the
// fields as "now" lags the shown time by minutes.
#include "data/clock/QVTimestamper.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace qvtest {

class FastServerClock {
public:
    static constexpr int kRate = 20;

    FastServerClock()
    {
        QVTimestamper::resetForTesting();
        QVTimestamper& c = clock();
        c.setAutomaticTimer(false);
        c.setTimeFetcher([this](std::function<void(QVTimestamper::TimeAnswer)> done) { m_pending = std::move(done); });
        c.setDeviceClock([this] { return m_deviceMs; });
        c.setElapsedClock([this] { return m_elapsedMs; });
    }
    ~FastServerClock() { QVTimestamper::resetForTesting(); }
    FastServerClock(const FastServerClock&) = delete;
    FastServerClock& operator=(const FastServerClock&) = delete;

    static QVTimestamper& clock() { return QVTimestamper::shareTimestamper(); }

    // Answers at first, runs to the second answer (the server's clock 20 times as fast), then
    // ticks ticksAfter times more. Gives the shown time then; false when the clock did not ask
    // the server as it should have.
    bool run(const QDateTime& first, int ticksAfter)
    {
        m_deviceMs = first.toMSecsSinceEpoch();
        clock().reqForSystemTime();
        if (!answer(first.toMSecsSinceEpoch()))
            return false;
        ticks(int(QVTimestamper::kResyncTicks));
        if (!answer(first.toMSecsSinceEpoch() + kRate * QVTimestamper::kResyncTicks * 1000))
            return false;
        ticks(ticksAfter);
        return clock().serverRate() == double(kRate);
    }

    // The time the status bar shows now, and the moment the clock's own fields give.
    static QDateTime shown() { return clock().displayedTime(); }
    static QDateTime fields()
    {
        const QVTimestamper& c = clock();
        return QDateTime(QDate(int(c.year()), int(c.month()), int(c.day())),
                         QTime(int(c.hour()), int(c.minute()), int(c.seconds())), QVTimestamper::beijingZone());
    }

private:
    bool answer(qint64 serverMs)
    {
        if (!m_pending)
            return false;
        auto done = std::move(m_pending);
        m_pending = nullptr;
        done({true, serverMs});
        return true;
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_elapsedMs += 1000;
            clock().sysTimeTimerTick();
        }
    }

    std::function<void(QVTimestamper::TimeAnswer)> m_pending;
    qint64 m_elapsedMs = 5000;
    qint64 m_deviceMs = 0;
};

} // namespace qvtest
