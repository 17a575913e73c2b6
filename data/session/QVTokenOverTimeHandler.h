#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// Throttles automatic re-logins after session time-outs, so that a burst of time-out answers
// leads to one re-login: attempts are at least 5 seconds apart, at most 6 follow each other while
// each comes less than 180 seconds after the previous one, and 180 seconds after the latest
// attempt the count starts again. Main thread only.
class QVTokenOverTimeHandler : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 kSpacingMs = 5000;
    static constexpr qint64 kQuietMs = 180000;
    static constexpr qint64 kMaxAttempts = 6;

    explicit QVTokenOverTimeHandler(QObject* parent = nullptr);

    // Asks for a re-login; it happens now, once later, or not at all.
    void tryRelogin();
    // Forgets the latest attempt and sets the attempt count to 0.
    void resetState();

    void setReloginBlock(std::function<void()> block) { m_reloginBlock = std::move(block); }
    const std::function<void()>& reloginBlock() const { return m_reloginBlock; }
    // Moment of the latest attempt; invalid (the distant past) before the first or after a reset.
    QDateTime lastTryAutoLoginDate() const { return m_lastTry; }
    void setLastTryAutoLoginDate(const QDateTime& date) { m_lastTry = date; }
    qint64 tryAutoLoginTimes() const { return m_tryTimes; }
    void setTryAutoLoginTimes(qint64 times) { m_tryTimes = times; }

    // The delayed attempt: when it last ran an attempt (invalid until then), whether one is waiting
    // and when it is due.
    QDateTime delayDate() const { return m_delayDate; }
    bool isDelaying() const { return m_delaying; }
    QDateTime delayedAttemptDue() const { return m_delayDue; }

    // Tests drive the time: the clock, and the due delayed attempt run at once.
    void setClockForTesting(Clock clock) { m_clock = std::move(clock); }
    void fireDelayedAttemptForTesting();

private:
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }
    static qint64 msSince(const QDateTime& earlier, const QDateTime& later);
    void makeAttempt(const QDateTime& at);
    void onDelayFired();

    std::function<void()> m_reloginBlock;
    QDateTime m_lastTry;
    qint64 m_tryTimes = 0;
    QDateTime m_delayDate;
    QDateTime m_delayDue;
    bool m_delaying = false;
    QTimer m_timer;
    Clock m_clock;
};
