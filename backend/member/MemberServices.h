#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace backend {

class BackendServer;

// The member services of the local back end: stock remarks, the region table, the member
// preference and account queries, the panel templates and the composite ranking lists. Every
// store is kept per account in memory; the account a request speaks for is its session id.
class MemberServices : public QObject {
    Q_OBJECT
public:
    explicit MemberServices(BackendServer& server);

    // One remark of an account: code -> {"stockCode", "dataType", "remark", "stockDesc"}.
    using Remarks = QHash<QString, QJsonObject>;

    // The member preferences of the account a session speaks for (type -> value as text), and the
    // value a type has before the member ever set it (empty when there is none).
    QHash<int, QString>& prefsOf(const QString& sid);
    static QString defaultPref(int type);
    // Whether a session may write a preference: the trade second factor (type 26) changes only
    // after a one-time code of the binding kind was accepted for the session's member.
    bool mayWritePref(const QString& sid, int type, const QString& value);
    static constexpr int kTradeSecondFactorPref = 26;

private:
    void registerHttps();
    void registerSockets();
    void registerControl();

    BackendServer& m_server;
    QHash<QString, Remarks> m_remarks;              // sid -> remarks
    QHash<QString, QHash<int, QString>> m_prefs;    // sid -> preference type -> value
    QHash<QString, QString> m_maintenance;          // window key -> JSON text
    QHash<QString, QJsonArray> m_todos;             // member id -> open to-do tasks
};

// Installs the member services on the back end (called once from its constructor).
void registerMemberServices(BackendServer& server);

} // namespace backend
