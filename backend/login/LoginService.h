#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

namespace backend {

class BackendServer;
struct SimAccount;

// The member login of the local back end: "/passport/login" checks the RSA-encrypted password
// against the account's slow hash and opens a session (bound in the server's session table);
// a member whose new devices must be verified gets "20222" until a one-time code, sent with
// "/passport/sms/auth-code/send" (written to the back end's log instead of a phone or mailbox),
// checked with "/passport/sms/auth-code/use" and used by "/member/device/bind", has bound the
// device. Passwords and codes are never logged, except the test code itself. A password cipher
// is good for one attempt (a replayed form is refused), and five wrong passwords in a row lock
// the member's login for 15 minutes ("20105"), the trade unlock likewise. Control commands:
//   GET  /login/state    {"logins", "sessions", "lockedLogins": [member], "lockedTrades": [member]}
//   POST /login/unlock   {"memberId"}: lifts the member's locks (every member's without one)
//   POST /login/lockout  {"failures", "lockSeconds"}: the lock's policy from now on
class LoginService : public QObject {
    Q_OBJECT
public:
    explicit LoginService(BackendServer& server);

    static inline const QString kRefusedCode = QStringLiteral("20102");
    static inline const QString kLockedCode = QStringLiteral("20105");
    static inline const QString kDeviceCode = QStringLiteral("20222");

private:
    void registerHttps();
    void registerControl();
    SimAccount* findLogin(const QString& account, const QString& alpha3);
    SimAccount* findContact(const QString& mobile, const QString& email);

    struct PendingCode {
        QString code;
        QString memberId;
        qint64 issuedMs = 0;
    };

    BackendServer& m_server;
    QHash<QString, PendingCode> m_codes;        // member -> the code last sent
    int m_logins = 0;
};

void installLoginService(BackendServer& server);

} // namespace backend
