/*
 * Keeps secrets in a keyring while answering from memory wherever it can. A session store holds
 * secrets the keyring has not confirmed, and m_known holds the last known answer, with an empty
 * optional meaning known to be absent. Each remember() and forget() gives its key a new change
 * number, which lets a late keyring answer find out whether it is still current. Once the keyring
 * reports Unavailable, it is no longer asked and the session store takes over. With a keyring that
 * does not answer at once, fetch() has to finish before secret() can return a stored value.
 */
#include "core/env/SecretStore.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"

#include <QPointer>

#include <memory>

namespace qv {

SecretStore& SecretStore::shared()
{
    return Singleton<SecretStore>::instance();
}

SecretStore::SecretStore(Keyring* keyring) : m_keyring(keyring) {}

SecretStore::~SecretStore() = default;

Keyring& SecretStore::keyring()
{
    return m_keyring ? *m_keyring : Keyring::shared();
}

void SecretStore::noteFailure(Keyring::Status status, const char* what)
{
    // NotFound is an ordinary answer, not a failure. Of the rest, only Unavailable turns the
    // keyring off, and it is logged once; other failures are logged each time and leave the
    // keyring in use.
    if (status == Keyring::Status::Ok || status == Keyring::Status::NotFound)
        return;
    if (!m_warned || status != Keyring::Status::Unavailable)
        qCWarning(lcCore) << "keyring" << what << Keyring::statusName(status)
                          << "- remembering a secret across sessions is unavailable; it is kept for this session only";
    if (status == Keyring::Status::Unavailable) {
        m_keyringUnavailable = true;
        m_warned = true;
    }
}

SecretStore::Kept SecretStore::remember(const QString& service, const QString& account, const QString& secret)
{
    const Key key(service, account);
    // Numbered before anything else, so a read already under way sees a different number and does
    // not overwrite the new secret.
    m_changes.insert(key, ++m_changeCount);
    if (m_keyringUnavailable) {
        m_session.writePassword(service, account, secret);
        return Kept::ForSessionOnly;
    }
    // Known at once; the session copy stands until the keyring has taken it.
    m_session.writePassword(service, account, secret);
    m_known.insert(key, secret);
    auto answered = std::make_shared<std::optional<Kept>>();
    // With two quick writes numbered 5 and 6, the answer to 5 finds 6 on record and leaves the
    // session copy, which by then belongs to the second write.
    const quint64 change = m_changeCount;
    keyring().writePasswordAsync(service, account, secret, &m_context, [this, key, change, answered](Keyring::Status status) {
        if (status == Keyring::Status::Ok) {
            // Taken by the keyring, unless this session changed the secret again meanwhile.
            if (m_changes.value(key) == change)
                m_session.deletePassword(key.first, key.second);
            *answered = Kept::InKeyring;
            return;
        }
        // The session copy is not removed here, so secret() goes on returning the value.
        noteFailure(status, "write");
        *answered = Kept::ForSessionOnly;
    });
    // Holds a value only if the keyring answered before the call returned; otherwise the outcome
    // is Pending. The shared pointer keeps the slot alive for a later answer.
    return answered->value_or(Kept::Pending);
}

QString SecretStore::secret(const QString& service, const QString& account)
{
    QString value;
    // The session store comes first because it may hold a newer secret than the keyring does.
    if (m_session.readPassword(service, account, &value) == Keyring::Status::Ok)
        return value;
    const Key key(service, account);
    const auto it = m_known.constFind(key);
    if (it != m_known.constEnd())
        return it->value_or(QString());
    if (m_keyringUnavailable || !keyring().answersAtOnce())
        return {};
    // Not read yet: a keyring that answers at once is read now; another one is read ahead through
    // fetch().
    auto read = std::make_shared<std::optional<std::optional<QString>>>();
    // A key not changed in this session gives 0, so the later comparison works for it too.
    const quint64 changeAtStart = m_changes.value(key);
    keyring().readPasswordAsync(service, account, &m_context,
                                [this, key, read, changeAtStart](Keyring::Status status, const QString& secret) {
                                    noteFailure(status, "read");
                                    std::optional<QString> value;
                                    if (status == Keyring::Status::Ok)
                                        value = secret;
                                    *read = value;
                                    // Other failures are not recorded as absence, so the next call
                                    // asks the keyring again.
                                    if ((status == Keyring::Status::Ok || status == Keyring::Status::NotFound)
                                        && m_changes.value(key) == changeAtStart)
                                        m_known.insert(key, value);
                                });
    // The outer optional tells whether an answer came, the inner one whether a secret was found.
    // Lacking either gives an empty string.
    return *read ? (*read)->value_or(QString()) : QString();
}

bool SecretStore::knows(const QString& service, const QString& account) const
{
    const Key key(service, account);
    // Known absence counts as known, and so does everything once the keyring is unavailable, since
    // asking would add nothing.
    return m_keyringUnavailable || m_known.contains(key) || m_session.contains(service, account);
}

void SecretStore::fetch(const QString& service, const QStringList& accounts, QObject* context, std::function<void()> done)
{
    struct Wait {
        int left = 0;
        bool started = false;
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> done;
    };
    auto wait = std::make_shared<Wait>();
    wait->context = context;
    wait->hasContext = context != nullptr;
    wait->done = std::move(done);
    auto finishOne = [wait] {
        if (--wait->left > 0 || !wait->started)
            return;
        // If a context was given and has since been destroyed, the callback is skipped; with a
        // null context it runs regardless.
        if (wait->done && (!wait->hasContext || wait->context))
            wait->done();
        wait->done = nullptr;
    };
    QStringList missing;
    for (const QString& account : accounts)
        if (!knows(service, account) && !missing.contains(account))
            missing << account;
    // The extra one is held until the loop is over, so answers arriving inside it cannot finish
    // early. Two missing accounts start at 3, immediate answers bring that to 1, and the last
    // finishOne() runs done. With nothing missing, done runs before fetch() returns.
    wait->left = int(missing.size()) + 1;
    for (const QString& account : missing) {
        const Key key(service, account);
        const quint64 changeAtStart = m_changes.value(key);
        keyring().readPasswordAsync(service, account, &m_context,
                                    [this, key, changeAtStart, finishOne](Keyring::Status status, const QString& secret) {
                                        noteFailure(status, "read");
                                        // A change this session made meanwhile holds over what was read.
                                        if (m_changes.value(key) == changeAtStart) {
                                            if (status == Keyring::Status::Ok)
                                                m_known.insert(key, secret);
                                            else if (status == Keyring::Status::NotFound)
                                                m_known.insert(key, std::nullopt);
                                        }
                                        // Called on failure as well, so one unreadable account
                                        // does not hold back done.
                                        finishOne();
                                    });
    }
    wait->started = true;
    finishOne();
}

void SecretStore::forget(const QString& service, const QString& account)
{
    const Key key(service, account);
    m_changes.insert(key, ++m_changeCount);
    m_session.deletePassword(service, account);
    // Recorded as absent before the keyring answers, so secret() returns empty at once and does
    // not read the old value back, even if the deletion fails.
    m_known.insert(key, std::nullopt);
    if (m_keyringUnavailable)
        return;
    keyring().deletePasswordAsync(service, account, &m_context, [this](Keyring::Status status) {
        if (status != Keyring::Status::NotFound)
            noteFailure(status, "delete");
    });
}

} // namespace qv
