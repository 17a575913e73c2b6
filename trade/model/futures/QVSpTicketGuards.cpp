/*
 * Both guards compare stored times with an injectable clock and run no timer, so the caller has to
 * come back through poll() and expire(). The throttle returns a price that may be written now and
 * otherwise keeps just the newest. The submit guard goes from sent() to answered() or expire(),
 * and press() reads that state.
 */
#include "trade/model/futures/QVSpTicketGuards.h"

#include <algorithm>

namespace qv {

SpPushThrottle::SpPushThrottle(qint64 intervalMs, Clock clock) : m_clock(std::move(clock)), m_intervalMs(intervalMs)
{
}

std::optional<QString> SpPushThrottle::push(const QString& price)
{
    const qint64 t = now();
    // With 500 ms and a write at 1000, prices at 1200 and 1400 are held, the second replacing the
    // first and moving the due time to 1900; a push at 1500 is written at once and drops the held
    // one.
    if (t - m_lastWrite < m_intervalMs) {
        m_pending = price;
        m_due = t + m_intervalMs;
        return std::nullopt;
    }
    m_pending.reset();
    m_lastWrite = t;
    return price;
}

std::optional<QString> SpPushThrottle::poll()
{
    if (!m_pending)
        return std::nullopt;
    const qint64 t = now();
    if (t < m_due)
        return std::nullopt;
    std::optional<QString> out = std::move(m_pending);
    m_pending.reset();
    m_lastWrite = t;
    return out;
}

qint64 SpPushThrottle::pendingInMs() const
{
    if (!m_pending)
        return -1;
    return std::max<qint64>(0, m_due - now());
}

SpSubmitGuard::SpSubmitGuard(Clock clock) : m_clock(clock), m_clicks(clock)
{
}

void SpSubmitGuard::setClock(Clock clock)
{
    m_clock = clock;
    m_clicks.setClock(std::move(clock));
}

SpSubmitGuard::Press SpSubmitGuard::press()
{
    // Tested before the click guard, so a press during a flight doesn't restart the click
    // interval.
    if (m_inFlight && now() - m_sentAt < kAnswerTimeoutMs)
        return Press::InFlight;
    return m_clicks.accept() ? Press::Accepted : Press::TooSoon;
}

void SpSubmitGuard::sent()
{
    m_inFlight = true;
    m_sentAt = now();
}

void SpSubmitGuard::answered()
{
    m_inFlight = false;
}

bool SpSubmitGuard::expire()
{
    if (!m_inFlight || now() - m_sentAt < kAnswerTimeoutMs)
        return false;
    m_inFlight = false;
    return true;
}

qint64 SpSubmitGuard::remainingMs() const
{
    if (!m_inFlight)
        return -1;
    return std::max<qint64>(0, m_sentAt + kAnswerTimeoutMs - now());
}

} // namespace qv
