#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <optional>

namespace backend {

// How often one-time codes go out under one key (a member asking with proof of itself, or one
// client address asking for a member without it), as a text-message gateway allows: a code at
// most every kSpacingMs, and no more than kPerHour codes within an hour that were not used. A code
// the member used proves the phone is at hand: it frees the next send at once and does not count
// towards the hour, so a member who unlocks trading with a code each time is never held up, while
// a client that keeps asking for codes nobody types is. A code spent by the key's own wrong tries
// is dead: it no longer holds the next send back, but still counts towards the hour; one spent
// by others' wrong tries counts as neither (the key did nothing wrong). The spacing is shorter
// than the terminal's 60 s count-down, so a member who resends when the count-down ends is never
// refused for it. Times are milliseconds of any steady clock.
class CodeSendPace {
public:
    static constexpr qint64 kSpacingMs = 50 * 1000;
    static constexpr qint64 kWindowMs = 60 * 60 * 1000;
    static constexpr int kPerHour = 5;

    struct Refusal {
        enum class Why { TooSoon, TooMany } why;
        qint64 waitMs = 0; // until a send would be taken
    };

    // Whether a code may go out under the key now.
    std::optional<Refusal> check(const QString& key, qint64 nowMs);
    void noteSent(const QString& key, qint64 nowMs);
    // The key's last code was used.
    void noteUsed(const QString& key);
    // The key's last code was spent by wrong tries: its own (counted towards the hour) or others'.
    void noteSpent(const QString& key, bool ownTries = true);
    // Keys with sends within the hour (those of unknown numbers among them).
    qsizetype keys() const { return m_sends.size(); }
    static constexpr qsizetype kMaxKeys = 1 << 16;
    // Forgets the sends of the keys that name the member (every key when empty): a key is the
    // member itself or ends with "|" and the member.
    void lift(const QString& memberId);

private:
    struct Sends {
        std::deque<qint64> at; // unused sends of the last hour, oldest first
        bool lastDead = false; // the newest one was spent by wrong tries
    };
    void forgetOld(Sends& sends, qint64 nowMs) const;
    QHash<QString, Sends> m_sends;
};

} // namespace backend
