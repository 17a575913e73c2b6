#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <deque>
#include <optional>

namespace backend {

// Tells a signed form (POST) sent again from one sent the first time. The terminal's base carries the
// moment it signed ("ts", milliseconds since the epoch) and a value made anew for every request
// ("nonce"), both under the signature: a form signed more than kWindowMs from now, or whose nonce
// came within the window, is refused. A form without them (an older client) is refused on a call
// that changes something (its path's last part names a change: add, save, delete, bind, send,
// use, ...) when the same signature came within kLegacyMemoryMs. What it remembers expires with
// its window, and at most kMaxRemembered forms are kept (the oldest go first).
class ReplayGuard {
public:
    static constexpr qint64 kWindowMs = 10 * 60 * 1000;
    static constexpr qint64 kLegacyMemoryMs = 24 * 60 * 60 * 1000;
    static constexpr qsizetype kMaxRemembered = 1 << 18;

    // Why the form is refused (empty when taken, and then remembered). nowMs: the wall clock.
    std::optional<QString> check(const QString& path, const QJsonObject& base, const QString& sign, qint64 nowMs);
    // Whether a call of the path changes something.
    static bool changes(const QString& path);
    qsizetype remembered() const { return m_seen.size(); }

private:
    void forget(qint64 nowMs);
    void remember(const QByteArray& key, qint64 expiresMs);

    struct Entry {
        QByteArray key;
        qint64 expiresMs;
    };
    std::deque<Entry> m_order; // by time of arrival
    QHash<QByteArray, qint64> m_seen; // key -> when it may be forgotten
};

} // namespace backend
