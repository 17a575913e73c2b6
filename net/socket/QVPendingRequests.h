#pragma once

#include <QHash>
#include <QString>

#include <google/protobuf/message.h>

#include <functional>

namespace qv {

// The requests of one requester that are on their way and not yet answered, by what they ask
// (type and message bytes): a request asking exactly what an unanswered one asked is not sent
// again (two callers of one panel asking at once as it opens, ticks of the 3-second timer or a
// forced refresh coming while a slow answer is still on its way). A request unanswered for longer
// than the hold counts as lost and goes out again, so a missing answer never stops a list from
// refreshing; the hold spans several ticks, so a loaded back end's late answers are waited for
// rather than asked again on every tick.
class PendingRequests {
public:
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kLostAfterMs = 10000;

    explicit PendingRequests(qint64 holdMs = kLostAfterMs);
    explicit PendingRequests(Clock clock, qint64 holdMs = kLostAfterMs);

    // The key of a request: its type and the message it carries, byte for byte.
    static QString keyOf(int requestType, const google::protobuf::Message& m);

    // Whether a request of that key may go out now under the request id; when it may, it counts
    // as sent from now on.
    bool admit(const QString& key, const QString& requestId);
    // The answer to the request of that id came (whatever it said).
    void answered(const QString& requestId);
    void clear();
    bool isPending(const QString& key) const;

private:
    qint64 m_holdMs;
    Clock m_clock;
    QHash<QString, qint64> m_sentAt;   // key -> clock reading when sent
    QHash<QString, QString> m_keyOfId; // request id -> key
};

} // namespace qv
