#pragma once

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace backend {

class BackendServer;
class SessionTable;

// Quote entitlements, feature white lists, the server clock and the trading calendars of the
// local back end.
//
// Entitlements are kept per member in permissions.json ({"default": {...}, "members": {memberId:
// {...}}}); a request is answered for the member its session id is bound to (control
// /entitlement/session), else with the default record. The calendars come from calendars.json
// (made by make_calendars.py). The server clock is the machine clock unless a test fixes it
// (control /entitlement/clock).
// What the service reads of a data folder: the members' records and the trading calendars (read
// on any thread, so the back end's start reads them beside its other work).
struct EntitlementFiles {
    QJsonObject defaults;
    QHash<QString, QJsonObject> members;
    QHash<QString, QList<QPair<QString, QString>>> calendars;
    QString error; // why they could not be read (then nothing else is set)
};
EntitlementFiles readEntitlementFiles(const QString& dataDir);

class EntitlementService : public QObject {
    Q_OBJECT
public:
    explicit EntitlementService(QObject* parent = nullptr);

    bool load(const QString& dataDir, QString* error);
    bool load(EntitlementFiles files, QString* error);

    void bindSession(const QString& sid, const QString& memberId) { m_sessions.insert(sid, memberId); }
    // The member sessions of the login; a session bound here by a test takes precedence.
    void setSessionTable(const SessionTable* table) { m_sessionTable = table; }
    // The record of the member bound to sid (the default record when none is bound or known).
    QJsonObject recordForSid(const QString& sid) const;
    // The record of a member (the default record when the member has none).
    QJsonObject recordForMember(const QString& memberId) const
    {
        return m_members.contains(memberId) ? m_members.value(memberId) : m_default;
    }
    // Replaces top-level members of a member's record (created from the default when new).
    void updateMember(const QString& memberId, const QJsonObject& changes);

    // First-trade records of a session: type -> time recorded (ISO text).
    void recordKeypoint(const QString& sid, const QString& type, const QString& at) { m_keypoints[sid].insert(type, at); }
    QString keypointTime(const QString& sid, const QString& type) const { return m_keypoints.value(sid).value(type); }

    // Milliseconds since 1970 of the server clock: a fixed moment when one is set, else the
    // clock given (the market's), else the wall clock. The calendars' today is read from it.
    qint64 nowMs() const;
    void setFixedNow(qint64 ms) { m_fixedNow = ms; }
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // Trading days of a calendar data type: |limit| days before date (negative limit) or from date
    // on (positive limit), in date order. False for an unknown data type.
    bool tradeDays(const QString& dataType, const QDate& date, int limit, QList<QPair<QString, QString>>* out) const;
    bool isTradingDay(const QString& dataType, const QDate& date) const;
    // The calendars tradeDays reads, by a number of their own: a new one for every service and every
    // load, never given twice in a process (what is kept of a reading is known by it).
    quint64 calendarsSerial() const { return m_calendarsSerial; }
    // The member a session id is bound to (empty when none).
    QString memberOfSid(const QString& sid) const { return m_sessions.value(sid); }
    // The member a session id belongs to, as recordForSid finds it (bound here or logged in).
    QString memberForSid(const QString& sid) const;
    // Today's date on the server in the market of a calendar data type.
    QDate today(const QString& dataType) const;

private:
    QJsonObject m_default;
    QHash<QString, QJsonObject> m_members;
    QHash<QString, QString> m_sessions;
    const SessionTable* m_sessionTable = nullptr;
    QHash<QString, QHash<QString, QString>> m_keypoints; // sid -> type -> time recorded
    // data type -> sorted (yyyyMMdd, flag)
    QHash<QString, QList<QPair<QString, QString>>> m_calendars;
    qint64 m_fixedNow = 0;
    std::function<qint64()> m_clock;
    quint64 m_calendarsSerial = 0;
};

// The member's real-time Hong Kong level went to another client: every platform connection of the
// member but keptSid's is told (push 5) that it falls back to downPermission. Returns the
// connections reached.
int tellHkLevelTakenOver(BackendServer& server, const QString& memberId, const QString& keptSid,
                         const QString& downPermission = QStringLiteral("BMP"));
// The member's quote rights changed: its quote connections are told to ask for them again (push
// 39). Returns the connections reached.
int tellQuoteRightsChanged(BackendServer& server, const QString& memberId);

// Loads the data and registers the HTTPS endpoints, socket handlers and control commands.
// Control: /entitlement/member (a member's record changed; its clients hear push 39) and
// /entitlement/hk-takeover {"memberId"} (another client took the member's real-time Hong Kong
// level: the record's level becomes "BMP" and the member's clients hear push 5).
bool installEntitlements(BackendServer& server, const QString& dataDir, QString* error);
bool installEntitlements(BackendServer& server, EntitlementFiles files, QString* error);

} // namespace backend
