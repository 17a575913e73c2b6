#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <deque>

namespace backend {

// Failed password attempts per account: after maxFailures wrong passwords in a row the account is
// locked for lockMs (or until the lock is lifted); a right password clears the count. A locked
// account's password is not even looked at, so the lock also stops the guessing.
class PasswordGuard {
public:
    static constexpr int kMaxFailures = 5;
    static constexpr qint64 kLockMs = 15 * 60 * 1000;

    PasswordGuard() { m_clock.start(); }

    bool isLocked(const QString& account) const
    {
        const auto it = m_entries.constFind(account);
        return it != m_entries.constEnd() && it->lockedUntil > 0 && m_clock.elapsed() < it->lockedUntil;
    }
    // Counts a wrong password; true when this one locked the account.
    bool fail(const QString& account)
    {
        Entry& e = m_entries[account];
        if (e.lockedUntil > 0 && m_clock.elapsed() >= e.lockedUntil)
            e = Entry{}; // the lock ran out: a fresh count
        if (++e.failures < m_maxFailures)
            return false;
        e.lockedUntil = std::max<qint64>(1, m_clock.elapsed() + m_lockMs);
        return true;
    }
    void succeed(const QString& account) { m_entries.remove(account); }
    // Lifts the lock and the count of one account (of every account when empty).
    void lift(const QString& account)
    {
        if (account.isEmpty())
            m_entries.clear();
        else
            m_entries.remove(account);
    }
    // Lifts the locks and counts of the accounts the test picks.
    template <typename Pick>
    void liftWhere(Pick pick)
    {
        m_entries.removeIf([&pick](const auto& e) { return pick(e.key()); });
    }
    // Forgets accounts whose lock ran out and that have no failure left to count (a bound on what
    // clients guessing under ever new accounts can make it keep).
    void prune()
    {
        const qint64 now = m_clock.elapsed();
        m_entries.removeIf([now](const auto& e) { return e.value().lockedUntil > 0 && now >= e.value().lockedUntil; });
    }
    int size() const { return int(m_entries.size()); }
    void setPolicy(int maxFailures, qint64 lockMs)
    {
        m_maxFailures = std::max(1, maxFailures);
        m_lockMs = std::max<qint64>(0, lockMs);
    }
    int failures(const QString& account) const { return m_entries.value(account).failures; }
    QStringList lockedAccounts() const
    {
        QStringList out;
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            if (isLocked(it.key()))
                out << it.key();
        out.sort();
        return out;
    }

private:
    struct Entry {
        int failures = 0;
        qint64 lockedUntil = 0; // on m_clock; 0 while not locked
    };
    QHash<QString, Entry> m_entries;
    QElapsedTimer m_clock;
    int m_maxFailures = kMaxFailures;
    qint64 m_lockMs = kLockMs;
};

// The member sessions of the back end: the session id a member login issued -> the member.
// Services that keep per-member state key it by memberKey(sid), so that it follows the member
// from one login to the next; a session id that no login issued (tests that set their own) keys
// a store of its own that no member's key can meet ("sid:" and the id), and no session at all
// (an empty id) keys nothing: the member services refuse it.
class SessionTable {
public:
    void bind(const QString& sid, const QString& memberId) { m_members.insert(sid, memberId); }
    void end(const QString& sid)
    {
        m_members.remove(sid);
        forgetCheckedOf({sid});
    }
    // Ends every other session of a member (the member logged in anew elsewhere) and answers
    // the session ids it ended; those ids stay known as kicked out, so that what still comes
    // with one is told so rather than taken for a session that merely timed out.
    QStringList kickOthers(const QString& memberId, const QString& keptSid = {})
    {
        QStringList kicked;
        for (auto it = m_members.begin(); it != m_members.end();) {
            if (it.value() == memberId && it.key() != keptSid) {
                kicked << it.key();
                m_kicked.insert(it.key());
                it = m_members.erase(it);
            } else {
                ++it;
            }
        }
        kicked.sort();
        forgetCheckedOf(kicked);
        return kicked;
    }
    bool isKickedOut(const QString& sid) const { return !sid.isEmpty() && m_kicked.contains(sid); }
    QString memberOf(const QString& sid) const { return m_members.value(sid); }
    bool contains(const QString& sid) const { return m_members.contains(sid); }
    QString memberKey(const QString& sid) const
    {
        if (sid.isEmpty())
            return {};
        const QString member = m_members.value(sid);
        return member.isEmpty() ? QStringLiteral("sid:") + sid : QStringLiteral("member:") + member;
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
    // A change of the member's trade second factor, allowed by a one-time code of the binding
    // kind accepted within the code's lifetime; spent by the change it allows.
    void grantFactorChange(const QString& memberId, qint64 nowMs) { m_factorChanges.insert(memberId, nowMs); }
    bool takeFactorChange(const QString& memberId, qint64 nowMs)
    {
        const auto it = m_factorChanges.constFind(memberId);
        if (memberId.isEmpty() || it == m_factorChanges.constEnd())
            return false;
        const bool fresh = nowMs - it.value() <= kFactorChangeLifetimeMs;
        m_factorChanges.erase(it);
        return fresh;
    }
    static constexpr qint64 kFactorChangeLifetimeMs = 5 * 60 * 1000;

    // Wrong member-login passwords and wrong trade passwords, per member.
    PasswordGuard& loginGuard() { return m_loginGuard; }
    PasswordGuard& tradeGuard() { return m_tradeGuard; }

    // The fingerprint of a password cipher (Base64 of an RSA block with random padding, made anew
    // for every attempt): its decoded bytes hashed, so that another spelling of the same Base64
    // text is the same cipher. Empty for text that is not Base64.
    static QByteArray cipherPrint(const QString& base64)
    {
        const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty())
            return {};
        return QCryptographicHash::hash(decoded.decoded, QCryptographicHash::Sha256);
    }
    // Ciphers already spent by a member login or a trade unlock: a cipher seen again is a replay.
    // They are remembered for kCipherMemoryMs (the signed login form is refused outside its own
    // time window long before), at most kMaxCiphers of them, the oldest forgotten first.
    static constexpr qint64 kCipherMemoryMs = 24 * 60 * 60 * 1000;
    static constexpr qsizetype kMaxCiphers = 1 << 18;
    bool isSpentCipher(const QByteArray& print) const { return !print.isEmpty() && m_spentCiphers.contains(print); }
    void spendCipher(const QByteArray& print)
    {
        if (print.isEmpty() || m_spentCiphers.contains(print))
            return;
        pruneCiphers();
        m_spentCiphers.insert(print);
        m_cipherOrder.push_back({print, clock().elapsed(), false});
    }
    qsizetype rememberedCiphers() const { return m_spentCiphers.size() + m_checkedCiphers.size(); }
    // Ciphers whose password was found right but that opened no trade login (a password check,
    // or an unlock still waiting for its second factor), with the session they came under: the
    // terminal sends such a cipher again only to finish that unlock, under that session.
    bool isCheckedCipher(const QByteArray& print) const { return !print.isEmpty() && m_checkedCiphers.contains(print); }
    QString sessionOfCheckedCipher(const QByteArray& print) const { return m_checkedCiphers.value(print); }
    void noteCheckedCipher(const QByteArray& print, const QString& sid)
    {
        if (print.isEmpty() || m_checkedCiphers.contains(print))
            return;
        pruneCiphers();
        m_checkedCiphers.insert(print, sid);
        m_cipherOrder.push_back({print, clock().elapsed(), true});
    }

private:
    QElapsedTimer& clock()
    {
        if (!m_clock.isValid())
            m_clock.start();
        return m_clock;
    }
    // Forgets what is older than the memory, or past the count, oldest first.
    void pruneCiphers()
    {
        const qint64 now = clock().elapsed();
        while (!m_cipherOrder.empty()
               && (now - m_cipherOrder.front().atMs >= kCipherMemoryMs
                   || qsizetype(m_cipherOrder.size()) >= kMaxCiphers)) {
            const CipherEntry& e = m_cipherOrder.front();
            m_checkedCiphers.remove(e.print);
            m_spentCiphers.remove(e.print);
            m_cipherOrder.pop_front();
        }
    }
    // A checked cipher finishes only the unlock of its own session: once that ends, it is spent
    // (and forgotten with its time like any other).
    void forgetCheckedOf(const QStringList& sids)
    {
        if (sids.isEmpty() || m_checkedCiphers.isEmpty())
            return;
        m_checkedCiphers.removeIf([this, &sids](const auto& e) {
            if (!sids.contains(e.value()))
                return false;
            m_spentCiphers.insert(e.key());
            return true;
        });
    }
    struct CipherEntry {
        QByteArray print;
        qint64 atMs;
        bool checked;
    };
    std::deque<CipherEntry> m_cipherOrder;
    QElapsedTimer m_clock;

    QHash<QString, QString> m_members;
    QSet<QString> m_kicked;
    QHash<QString, QSet<QString>> m_devices;
    QHash<QString, QString> m_tokens;
    QHash<QString, qint64> m_factorChanges; // member -> when its binding code was accepted
    PasswordGuard m_loginGuard;
    PasswordGuard m_tradeGuard;
    QSet<QByteArray> m_spentCiphers;
    QHash<QByteArray, QString> m_checkedCiphers; // print -> session id it was checked under
};

} // namespace backend
