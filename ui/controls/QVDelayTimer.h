#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace qv {

class DelayTimer;

// A clock for tests: while one is installed, delay timers started afterwards wait for
// advance() instead of the event loop's timers.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    qint64 now() const { return m_now; }
    // Moves the time on, firing every timer that falls due on the way, in order.
    void advance(qint64 ms);

private:
    friend class DelayTimer;
    qint64 m_now = 0;
    std::vector<QPointer<DelayTimer>> m_timers;
};

// A one-shot delay owned by a control (tip closing, deferred re-selection). Starting it again
// while it runs moves its due time. Runs on the event loop's timers, or on a ManualClock in tests.
class DelayTimer : public QObject {
    Q_OBJECT
public:
    explicit DelayTimer(QObject* parent = nullptr);
    ~DelayTimer() override;

    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }
    void start(int ms);
    void stop();
    bool isActive() const;
    // Milliseconds until it fires; -1 when idle.
    qint64 remainingTime() const;

    static ManualClock* manualClock();

private:
    friend class ManualClock;
    void fire();

    std::function<void()> m_callback;
    QTimer m_timer;
    ManualClock* m_clock = nullptr;
    qint64 m_dueAt = -1;
};

} // namespace qv
