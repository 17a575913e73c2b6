#pragma once

#include "core/env/MemoryKeyring.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv {

// Remembered secrets (login passwords and the like). They are kept in the system keyring; where
// no keyring can be reached they are kept in memory for this session only, and the log says once
// that remembering across sessions is unavailable. A secret is never written to a file or to the
// log by this class.
//
// The keyring is never waited for: writes and deletions go to it in the background (what this
// session remembered or forgot holds at once), and reads are made ahead with fetch(), whose
// answer comes through a callback; secret() answers from what this session knows. With a keyring
// that answers at once (memory, tests) everything happens before the calls return.
class SecretStore {
public:
    static SecretStore& shared();

    // The keyring service under which remembered login passwords are kept, by account.
    static inline const QString kLoginPasswordService = QStringLiteral("terminal.login.password");

    // keyring: the keyring to use (not owned); null means Keyring::shared() at each call.
    explicit SecretStore(Keyring* keyring = nullptr);
    ~SecretStore();

    // Pending: handed to a keyring that answers later (a refusal then keeps it for the session).
    enum class Kept { InKeyring, ForSessionOnly, Pending };
    Kept remember(const QString& service, const QString& account, const QString& secret);
    // The secret, or a null text when none is kept or the keyring has not been read for it yet.
    QString secret(const QString& service, const QString& account);
    void forget(const QString& service, const QString& account);
    // Whether secret() knows the answer for the account (remembered, forgotten or read).
    bool knows(const QString& service, const QString& account) const;
    // Reads the secrets of these accounts that this session does not know yet from the keyring;
    // done runs once all are known (before fetch returns when nothing had to be read), on the
    // main thread, unless context is gone by then.
    void fetch(const QString& service, const QStringList& accounts, QObject* context, std::function<void()> done);

    bool rememberingAvailable() const { return !m_keyringUnavailable; }

private:
    using Key = QPair<QString, QString>;
    Keyring& keyring();
    void noteFailure(Keyring::Status status, const char* what);

    Keyring* m_keyring = nullptr;
    MemoryKeyring m_session;
    // What the keyring holds, as far as this session knows: a value, or none (nullopt).
    QHash<Key, std::optional<QString>> m_known;
    // Changes made by this session since a read was started: a read that ends later keeps them.
    QHash<Key, quint64> m_changes;
    quint64 m_changeCount = 0;
    bool m_keyringUnavailable = false;
    bool m_warned = false;
    // Receives the keyring's answers; goes with the store, so a late answer finds nothing.
    QObject m_context;
};

} // namespace qv
