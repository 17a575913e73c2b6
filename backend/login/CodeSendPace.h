#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <optional>

namespace backend {

// How often one-time codes go out to a member, as a text-message gateway allows: a code at most
// every kSpacingMs, and no more than kPerHour codes within an hour that were not used. A code the
// member used proves the phone is at hand: it frees the next send at once and does not count
// towards the hour, so a member who unlocks trading with a code each time is never held up, while
// a client that keeps asking for codes nobody types is. The spacing is shorter than the terminal's
// 60 s count-down, so a member who resends when the count-down ends is never refused for it.
// Times are milliseconds of any steady clock.
class CodeSendPace {
public:
    static constexpr qint64 kSpacingMs = 50 * 1000;
    static constexpr qint64 kWindowMs = 60 * 60 * 1000;
    static constexpr int kPerHour = 5;

    struct Refusal {
        enum class Why { TooSoon, TooMany } why;
        qint64 waitMs = 0; // until a send would be taken
    };

    // Whether a code may go out to the member now.
    std::optional<Refusal> check(const QString& memberId, qint64 nowMs);
    void noteSent(const QString& memberId, qint64 nowMs);
    // The member's last code was used.
    void noteUsed(const QString& memberId);
    // Forgets the member's sends (every member's when empty).
    void lift(const QString& memberId);

private:
    void forgetOld(std::deque<qint64>& sends, qint64 nowMs) const;
    // Unused sends of the last hour per member, oldest first.
    QHash<QString, std::deque<qint64>> m_sends;
};

} // namespace backend
