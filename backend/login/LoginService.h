#pragma once

#include <QElapsedTimer>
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
// the member's login for 15 minutes ("20105"), the trade unlock likewise. A client address
// that keeps guessing is slowed down: after three wrong passwords from it, each further attempt
// waits a second after the last wrong one, doubling up to 32 s ("20102", "操作过于频繁，请稍后再试",
// the password not looked at); a right password lifts it. Control commands:
//   GET  /login/state    {"logins", "sessions", "lockedLogins": [member], "lockedTrades": [member]}
//   POST /login/unlock   {"memberId"}: lifts the member's locks (every member's without one) and
//                        the slow-down of every client address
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
    // The slow-down of a client address after wrong passwords (an empty address is not counted).
    bool attemptTooSoon(const QString& peer) const;
    void noteAttempt(const QString& peer, bool good);

    struct PendingCode {
        QString code;
        QString memberId;
        qint64 issuedMs = 0;
    };

    BackendServer& m_server;
    QHash<QString, PendingCode> m_codes;        // member -> the code last sent
    int m_logins = 0;
    static constexpr int kFreeAttempts = 3;
    static constexpr qsizetype kTrackedAddresses = 4096;
    struct Attempts {
        int failures = 0;
        qint64 lastMs = 0;
    };
    QHash<QString, Attempts> m_attempts; // client address -> its wrong passwords in a row
    QElapsedTimer m_attemptClock;
};

void installLoginService(BackendServer& server);

} // namespace backend
