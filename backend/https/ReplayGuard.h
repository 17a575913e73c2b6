#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <deque>
#include <optional>

namespace backend {

// Tells a signed form (POST) sent again from one sent the first time. The terminal's base carries the
// moment it signed ("ts", milliseconds since the epoch) and a value made anew for every request
// ("nonce"), both under the signature: a form signed more than kWindowMs from now, or whose nonce
// came within the window, is refused. A form without them (an older client) is refused on a call
// that changes something (every call but the read-only ones of readOnly()) when the same signature
// came within kLegacyMemoryMs.
//
// What it remembers is kept per owner (a member session, or an address for forms without one):
// each owner's forms until their window ends, at most `share` of them (past it the owner's own
// oldest go), and kMaxRemembered of all owners (past it the owner holding the most loses its
// oldest), so that one client's flood pushes out no other client's forms.
class ReplayGuard {
public:
    static constexpr qint64 kWindowMs = 10 * 60 * 1000;
    static constexpr qint64 kLegacyMemoryMs = 24 * 60 * 60 * 1000;
    static constexpr qsizetype kMaxRemembered = 1 << 18;
    // A terminal sends a few forms a second at its busiest: ten minutes of that and more.
    static constexpr qsizetype kDefaultShare = 1 << 14;

    // Why the form is refused (empty when taken, and then remembered under the owner). nowMs:
    // the wall clock.
    std::optional<QString> check(const QString& path, const QJsonObject& base, const QString& sign, qint64 nowMs,
                                 const QString& owner = {});
    // Whether a call of the path changes something: every one but those known to read only.
    static bool changes(const QString& path) { return !readOnly(path); }
    static bool readOnly(const QString& path) { return readOnlyPaths().contains(path); }
    static const QSet<QString>& readOnlyPaths();
    void setShare(qsizetype forms) { m_share = forms > 0 ? forms : kDefaultShare; }
    qsizetype share() const { return m_share; }
    qsizetype remembered() const { return m_seen.size(); }
    qsizetype rememberedOf(const QString& owner) const
    {
        const auto it = m_owners.constFind(owner);
        return it == m_owners.constEnd() ? 0 : qsizetype(it->order.size());
    }

private:
    struct Entry {
        QByteArray key;
        qint64 expiresMs;
    };
    struct Owner {
        std::deque<Entry> order; // by time of arrival
    };
    // Forgets what of the owner's has expired, and its oldest past its share.
    void forget(Owner& owner, qint64 nowMs, qsizetype keep);
    void forgetOne(Owner& owner);
    void remember(const QString& owner, const QByteArray& key, qint64 expiresMs, qint64 nowMs);

    qsizetype m_share = kDefaultShare;
    QHash<QString, Owner> m_owners;
    QHash<QByteArray, qint64> m_seen; // key -> when it may be forgotten
    qint64 m_sweptMs = 0;
};

} // namespace backend
