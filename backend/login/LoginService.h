#pragma once

#include "backend/https/HttpsService.h"
#include "backend/login/CodeSendPace.h"
#include "backend/login/SessionTable.h"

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
// device. Passwords and codes are never logged, except the test code itself. A password cipher
// is good for one attempt (a replayed form is refused).
//
// What a stranger fails at costs the stranger, keyed by its address and the account together:
//  - Codes go out no faster than a text-message gateway sends them (CodeSendPace), paced under
//    the member's own key only for a request with proof of the member (a session of the member,
//    or the proof cookie a right password of the member set on the client within the last 10
//    minutes; never the client's address), else under the address and the member and, over
//    every address together, under the phone number or mailbox: "20306" with the wait in its
//    message (the later of the two), the code sent before stays good. A number or mailbox no
//    member has is answered the same (paced the same, nothing sent), so the answer tells no
//    prober which are registered.
//  - A code sent with proof of the member is the member's alone: only a request with proof may
//    use it, and only its wrong tries count against it (kCodeWrongTries, then it is spent). Of
//    the other codes, each address has kCodeWrongTries wrong tries; the next wrong one spends
//    the codes it asked for and bars it until it asks anew; kCodeWrongTotal wrong tries from all
//    addresses spend every such code. A code asked for with proof and spent holds no send back
//    (the member asks anew at once); one asked for without proof keeps its spacing, as a send to
//    an unknown number does; one spent by others' wrong tries alone does not count towards its
//    asker's hour (it still counts towards the number's: the phone got it).
//  - Five wrong passwords in a row from an address lock the member's login at that address for
//    15 minutes ("20105" for the one that locks), a fifth of kMemberWideFailures from anywhere
//    at every address; a device the member logged in from or verified is not held by such a lock
//    (its own five wrong ones lock it). While locked, a login from another device is asked to
//    verify the device by a one-time code ("20222", the password not looked at): the member's
//    way in; the verified device logs in with its password.
//  - After three wrong passwords in a row for an account from an address, each further attempt
//    there waits a second after the last wrong one, doubling up to 32 s ("20102",
//    "操作过于频繁，请稍后再试", the password not looked at); a right password lifts it. A
//    known device of the member keeps its own count, so a guesser behind the member's address
//    does not hold the member up, nor do one member's logins another member's.
// The password is decrypted and hashed among the password hashes (PasswordHashes: a member's at
// most two at once, logins, trade unlocks and checks together), one login at a time per client
// address, its accounts taking turns (up to 16 logins of an account and 64 of an address wait
// their turn, further ones are refused like a hurried guess), so that other clients are served
// meanwhile. Control commands:
//   GET  /login/state    {"logins", "sessions", "lockedLogins": [member], "lockedTrades": [member]}
//   POST /login/unlock   {"memberId"}: lifts the member's locks and code pace (every member's
//                        without one) and the slow-down of every client address
//   POST /login/lockout  {"failures", "lockSeconds"}: the lock's policy from now on
//   POST /login/pace/advance {"seconds"}: the one-time codes' pace clock moves on
//   POST /login/pace/hold {"held"}: the pace clock stands still but for advances (held), or
//                        runs on from where it stood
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
    // The members whose login is locked somewhere.
    QStringList lockedLogins() const;
    SimAccount* findLogin(const QString& account, const QString& alpha3);
    SimAccount* findContact(const QString& mobile, const QString& email);
    // The slow-down of a key (address and account) after wrong passwords.
    bool attemptTooSoon(const QString& key) const;
    void noteAttempt(const QString& key, bool good);
    // A device the member logged in from or verified.
    bool knownDevice(const QString& memberId, const QString& deviceNo) const;
    // The answer that asks for the device to be verified by a one-time code.
    static HttpsService::Answer deviceCheck(const SimAccount& a);
    // Whether the request proves the member: a session of the member, or the proof cookie of its
    // right password lately.
    bool provesMember(const SignedRequest& r, const QString& memberId) const;
    // A proof of the member's right password for the client to send back (a cookie header).
    QPair<QByteArray, QByteArray> proofCookie(const QString& memberId);
    static inline const QByteArray kProofCookie = "qvproof";

    // One login between its checks before the hash and its answer after it.
    struct LoginAttempt {
        QString peer;
        QString waitKey; // the slow-down's key
        QString lockKey; // the lock's key (empty: no such login)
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
        QString account; // as typed, lower case
        QString member;  // the member it names (else the account)
        std::function<void(HttpsService::Answer)> send;
    };
    // Logins of an address waiting their turn: per account, and over all its accounts.
    static constexpr qsizetype kQueuedPerAccount = 16;
    static constexpr qsizetype kQueuedPerAddress = 64;
    QHash<QString, QString> m_lastAccount; // address -> the account whose login it hashed last
    QHash<QString, std::deque<QueuedLogin>> m_queued;
    QSet<QString> m_hashingPeers;

    struct PendingCode {
        QString code;
        QString paceKey;   // the key it was paced under
        QString numberKey; // the number's or mailbox's own pace (none for one asked with proof)
        QString peer;    // the address that asked for it
        qint64 issuedMs = 0;
        bool proven = false; // asked for with proof of the member
    };
    struct MemberCodes {
        QList<PendingCode> codes;        // live codes, one per key, oldest first
        QHash<QString, int> wrongByPeer; // wrong tries per address since it last asked
        int wrongTotal = 0;              // of all addresses, at the codes sent without proof
        int wrongProven = 0;             // with proof of the member, since it last asked
    };
    // Wrong codes an address may try: its next wrong one spends its codes, and it asks anew.
    static constexpr int kCodeWrongTries = 4;
    static constexpr int kCodeWrongTotal = 16;
    static constexpr qsizetype kCodesPerMember = 8;
    static constexpr int kMemberWideFailures = 20;
    static constexpr qint64 kProofMs = 10 * 60 * 1000;
    // Spends the codes `which` names; `own`: whether the tries that spent it were its asker's.
    void spendCodes(MemberCodes& codes, const std::function<bool(const PendingCode&)>& which,
                    const std::function<bool(const PendingCode&)>& own);

    BackendServer& m_server;
    QHash<QString, MemberCodes> m_codes; // member -> its live codes
    CodeSendPace m_sendPace;                // per asker: the member with proof, else address and member
    CodeSendPace m_memberNumberPace{0};     // per member's phone or mailbox, asks without proof
    CodeSendPace m_unknownNumberPace;       // the same for numbers and mailboxes no member has
    QElapsedTimer m_paceClock;
    qint64 m_paceShiftMs = 0; // added to m_paceClock by the control's clock step
    qint64 m_paceHeldAtMs = -1; // m_paceClock's reading when the control held it, else -1
    qint64 paceNow() const { return (m_paceHeldAtMs >= 0 ? m_paceHeldAtMs : m_paceClock.elapsed()) + m_paceShiftMs; }
    struct Proof {
        QString memberId;
        qint64 atMs = 0; // on m_paceClock
    };
    QHash<QString, Proof> m_proofs;                // proof cookie -> the member whose right password it follows
    QHash<QString, QSet<QString>> m_knownDevices; // member -> devices it logged in from
    PasswordGuard m_memberWide;                   // wrong passwords per member from anywhere
    int m_logins = 0;
    static constexpr int kFreeAttempts = 3;
    static constexpr qsizetype kTrackedAddresses = 4096;
    struct Attempts {
        int failures = 0;
        qint64 lastMs = 0;
    };
    QHash<QString, Attempts> m_attempts; // address|account -> its wrong passwords in a row
    QElapsedTimer m_attemptClock;
};

void installLoginService(BackendServer& server);

} // namespace backend
