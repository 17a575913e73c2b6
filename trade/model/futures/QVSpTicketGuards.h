#pragma once

#include "trade/model/ticket/QVTicketRules.h"

#include <QString>

#include <functional>
#include <optional>

namespace qv {

// The throttle of the ticket's snapshot pushes: the first price after a quiet interval is
// written at once; pushes that follow within the interval only hold back their price, and the
// latest one is written one interval after the last of them (each push moves the due time). A
// steady stream thus writes about once per interval. The clock is injectable (milliseconds); the
// view runs a timer for pendingInMs() and calls poll().
class SpPushThrottle {
public:
    using Clock = std::function<qint64()>;

    explicit SpPushThrottle(qint64 intervalMs = 500, Clock clock = {});
    void setInterval(qint64 intervalMs) { m_intervalMs = intervalMs; }
    qint64 interval() const { return m_intervalMs; }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // A push's price: the price to write now, or nothing when it is held back.
    std::optional<QString> push(const QString& price);
    // The held-back price once it is due (it is written then and the write time noted).
    std::optional<QString> poll();
    // Milliseconds until the held-back price is due (0 when overdue); -1 when none is held.
    qint64 pendingInMs() const;
    bool hasPending() const { return m_pending.has_value(); }
    void clear() { m_pending.reset(); }

private:
    qint64 now() const { return m_clock ? m_clock() : steadyClockMs(); }
    Clock m_clock;
    qint64 m_intervalMs = 500;
    qint64 m_lastWrite = -(qint64(1) << 40);
    qint64 m_due = 0;
    std::optional<QString> m_pending;
};

// The order buttons' guards: a press within 0.5 s of the previous press is dropped (and still
// restarts the 0.5 s), and while an order is out and unanswered no further press gets through,
// until its answer arrives or 10 s pass; then the ticket tells the user that the order's state
// is unknown.
class SpSubmitGuard {
public:
    using Clock = std::function<qint64()>;
    static constexpr qint64 kAnswerTimeoutMs = 10000;
    enum class Press { Accepted, TooSoon, InFlight };

    explicit SpSubmitGuard(Clock clock = {});
    void setClock(Clock clock);

    Press press();
    // An order left; its answer is awaited.
    void sent();
    // The order's answer arrived, whatever its code.
    void answered();
    bool inFlight() const { return m_inFlight; }
    // Once, when the order out has waited 10 s for its answer: the flight ends and the caller
    // reports the unknown state. False otherwise.
    bool expire();
    // Milliseconds until expire() turns true; -1 when nothing is out.
    qint64 remainingMs() const;

private:
    qint64 now() const { return m_clock ? m_clock() : steadyClockMs(); }
    Clock m_clock;
    TicketClickGuard m_clicks;
    bool m_inFlight = false;
    qint64 m_sentAt = 0;
};

} // namespace qv
