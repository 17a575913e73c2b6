#pragma once

#include <QHash>
#include <QString>

namespace backend {

// The member sessions of the back end: the session id a member login issued -> the member.
// Services that keep per-member state key it by memberKey(sid), so that it follows the member
// from one login to the next; a session id that no login issued (tests that set their own) keys
// its own state, as before.
class SessionTable {
public:
    void bind(const QString& sid, const QString& memberId) { m_members.insert(sid, memberId); }
    void end(const QString& sid) { m_members.remove(sid); }
    QString memberOf(const QString& sid) const { return m_members.value(sid); }
    bool contains(const QString& sid) const { return m_members.contains(sid); }
    QString memberKey(const QString& sid) const
    {
        const QString member = m_members.value(sid);
        return member.isEmpty() ? sid : QStringLiteral("member:") + member;
    }
    int size() const { return int(m_members.size()); }

private:
    QHash<QString, QString> m_members;
};

} // namespace backend
