#pragma once

#include <QHash>
#include <QSet>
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

    // Devices a member has verified with a one-time code (member login and trade unlock).
    void bindDevice(const QString& memberId, const QString& deviceNo) { m_devices[memberId].insert(deviceNo); }
    bool isDeviceBound(const QString& memberId, const QString& deviceNo) const
    {
        return !deviceNo.isEmpty() && m_devices.value(memberId).contains(deviceNo);
    }
    void forgetDevices(const QString& memberId) { m_devices.remove(memberId); }
    // Tokens of accepted one-time codes: each may be used once, by its own member.
    void issueToken(const QString& token, const QString& memberId) { m_tokens.insert(token, memberId); }
    QString takeToken(const QString& token) { return m_tokens.take(token); }

private:
    QHash<QString, QString> m_members;
    QHash<QString, QSet<QString>> m_devices;
    QHash<QString, QString> m_tokens;
};

} // namespace backend
