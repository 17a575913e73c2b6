#pragma once

#include "core/env/MemoryKeyring.h"

#include <QString>

namespace qv {

// Remembered secrets (login passwords and the like). They are kept in the system keyring; where
// no keyring can be reached they are kept in memory for this session only, and the log says once
// that remembering across sessions is unavailable. A secret is never written to a file or to the
// log by this class.
class SecretStore {
public:
    static SecretStore& shared();

    // The keyring service under which remembered login passwords are kept, by account.
    static inline const QString kLoginPasswordService = QStringLiteral("terminal.login.password");

    // keyring: the keyring to use (not owned); null means Keyring::shared() at each call.
    explicit SecretStore(Keyring* keyring = nullptr);

    enum class Kept { InKeyring, ForSessionOnly };
    Kept remember(const QString& service, const QString& account, const QString& secret);
    // The secret, or a null text when none is kept.
    QString secret(const QString& service, const QString& account);
    void forget(const QString& service, const QString& account);

    bool rememberingAvailable() const { return !m_keyringUnavailable; }

private:
    Keyring& keyring();

    Keyring* m_keyring = nullptr;
    MemoryKeyring m_session;
    bool m_keyringUnavailable = false;
};

} // namespace qv
