#pragma once

#include "backend/https/HttpsService.h"
#include "backend/login/CodeSendPace.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace backend {

class BackendServer;
struct SimAccount;

// The member login of the local back end: "/passport/login" checks the RSA-encrypted password
// against the account's slow hash and opens a session (bound in the server's session table);
// a member whose new devices must be verified gets "20222" until a one-time code, sent with
// "/passport/sms/auth-code/send" (written to the back end's log instead of a phone or mailbox),
// checked with "/passport/sms/auth-code/use" and used by "/member/device/bind", has bound the
// device. Codes go out no faster than a text-message gateway sends them (CodeSendPace): a
// member asking again within 50 s of an unused code, or for a sixth unused code within an hour,
// gets "20306" with the wait in its message, and the code sent before stays good.
// Passwords and codes are never logged, except the test code itself. A password cipher
// is good for one attempt (a replayed form is refused), and five wrong passwords in a row lock
// the member's login for 15 minutes ("20105"), the trade unlock likewise. A client address
// that keeps guessing is slowed down: after three wrong passwords from it, each further attempt
// waits a second after the last wrong one, doubling up to 32 s ("20102", "操作过于频繁，请稍后再试",
// the password not looked at); a right password lifts it. The password is decrypted and hashed
// on a worker thread, one login at a time per client address (up to 16 wait their turn, further
// ones are refused like a hurried guess), so that other clients are served meanwhile. Control
// commands:
//   GET  /login/state    {"logins", "sessions", "lockedLogins": [member], "lockedTrades": [member]}
//   POST /login/unlock   {"memberId"}: lifts the member's locks and code pace (every member's
//                        without one) and the slow-down of every client address
//   POST /login/lockout  {"failures", "lockSeconds"}: the lock's policy from now on
class LoginService : public QObject {
    Q_OBJECT
public:
    explicit LoginService(BackendServer& server);

    static inline const QString kRefusedCode = QStringLiteral("20102");
    static inline const QString kLockedCode = QStringLiteral("20105");
    static inline const QString kDeviceCode = QStringLiteral("20222");
    static inline const QString kCodePaceCode = QStringLiteral("20306");

private:
    void registerHttps();
    void registerControl();
    SimAccount* findLogin(const QString& account, const QString& alpha3);
    SimAccount* findContact(const QString& mobile, const QString& email);
    // The slow-down of a client address after wrong passwords (an empty address is not counted).
    bool attemptTooSoon(const QString& peer) const;
    void noteAttempt(const QString& peer, bool good);

    // One login between its checks before the hash and its answer after it.
    struct LoginAttempt {
        QString peer;
        QString memberId; // empty: no such login
        QString deviceNo;
        QString cipher;
        QJsonObject record; // the stored password hash
    };
    // The refusal that needs no hash (pace, replayed cipher, locked member); else fills attempt.
    std::optional<HttpsService::Answer> beforeHash(const SignedRequest& r, LoginAttempt& attempt);
    // The slow part, safe on any thread.
    static bool hashMatches(const LoginAttempt& attempt);
    HttpsService::Answer afterHash(const LoginAttempt& attempt, bool good);
    // Starts the next waiting login of an address unless one of its hashes runs.
    void nextLogin(const QString& peer);

    struct QueuedLogin {
        SignedRequest request;
        std::function<void(HttpsService::Answer)> send;
    };
    static constexpr qsizetype kQueuedPerAddress = 16;
    QHash<QString, std::deque<QueuedLogin>> m_queued;
    QSet<QString> m_hashingPeers;

    struct PendingCode {
        QString code;
        QString memberId;
        qint64 issuedMs = 0;
        int wrongTries = 0;
    };
    // Wrong codes a sent code survives: the next wrong one spends it, and the member asks anew.
    static constexpr int kCodeWrongTries = 4;

    BackendServer& m_server;
    QHash<QString, PendingCode> m_codes;        // member -> the code last sent
    CodeSendPace m_sendPace;
    QElapsedTimer m_paceClock;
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
