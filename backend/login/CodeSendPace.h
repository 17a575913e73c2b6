#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <list>
#include <optional>

namespace backend {

// How often one-time codes go out under one key (a member asking with proof of itself, one client
// address asking for a member without it, or one phone number or mailbox over all who ask without
// proof), as a text-message gateway allows: a code at most every kSpacingMs, and no more than
// kPerHour codes within an hour that were not used. A code the member used proves the phone is at
// hand: it frees the next send at once and does not count towards the hour, so a member who
// unlocks trading with a code each time is never held up, while a client that keeps asking for
// codes nobody types is. A code spent by the key's own wrong tries is dead: it still counts
// towards the hour, and holds the next send back only when told so (a code asked for without
// proof keeps its spacing, as one sent to a number no member has does); one spent by others'
// wrong tries counts as neither (the key did nothing wrong). The spacing is shorter than the
// terminal's 60 s count-down, so a member who resends when the count-down ends is never refused
// for it. Times are milliseconds of one steady clock, never going back.
//
// Every call costs O(1) amortised, however many keys are held: the keys are kept in the order of
// their last send, and those whose last send is an hour old go from the front as time passes. At
// most maxKeys are held (0: no bound, for keys of a bounded set such as the members); past it
// the key whose last send is oldest goes first.
class CodeSendPace {
public:
    static constexpr qint64 kSpacingMs = 50 * 1000;
    static constexpr qint64 kWindowMs = 60 * 60 * 1000;
    static constexpr int kPerHour = 5;
    static constexpr qsizetype kMaxKeys = 1 << 16;

    explicit CodeSendPace(qsizetype maxKeys = kMaxKeys) : m_maxKeys(maxKeys) {}

    struct Refusal {
        enum class Why { TooSoon, TooMany } why;
        qint64 waitMs = 0; // until a send would be taken
    };

    // Whether a code may go out under the key now.
    std::optional<Refusal> check(const QString& key, qint64 nowMs);
    void noteSent(const QString& key, qint64 nowMs);
    // The key's last code was used.
    void noteUsed(const QString& key);
    // The key's last code was spent by wrong tries: its own (counted towards the hour; with
    // freesSpacing the next send need not wait) or others'.
    void noteSpent(const QString& key, bool ownTries = true, bool freesSpacing = true);
    // Keys held (those of unknown numbers among them).
    qsizetype keys() const { return m_sends.size(); }
    // Forgets the sends of the keys that name the member (every key when empty): a key is the
    // member itself or ends with "|" and the member.
    void lift(const QString& memberId);

private:
    struct Sends {
        std::deque<qint64> at; // unused sends of the last hour, oldest first
        bool lastDead = false; // the newest one was spent by wrong tries, and frees the spacing
        qint64 lastSentMs = 0; // the key's last send (used or not), its place in m_order
        std::list<QString>::iterator place;
    };
    using Table = QHash<QString, Sends>;
    void forgetOld(Sends& sends, qint64 nowMs) const;
    // Drops the keys whose last send is an hour old.
    void expire(qint64 nowMs);
    void erase(Table::iterator it);

    qsizetype m_maxKeys;
    Table m_sends;
    std::list<QString> m_order; // keys, oldest last send first
};

} // namespace backend
