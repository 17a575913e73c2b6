#include "core/env/SecretStore.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"

namespace qv {

SecretStore& SecretStore::shared()
{
    return Singleton<SecretStore>::instance();
}

SecretStore::SecretStore(Keyring* keyring) : m_keyring(keyring) {}

Keyring& SecretStore::keyring()
{
    return m_keyring ? *m_keyring : Keyring::shared();
}

SecretStore::Kept SecretStore::remember(const QString& service, const QString& account, const QString& secret)
{
    if (!m_keyringUnavailable) {
        const Keyring::Status status = keyring().writePassword(service, account, secret);
        if (status == Keyring::Status::Ok) {
            m_session.deletePassword(service, account);
            return Kept::InKeyring;
        }
        qCWarning(lcCore) << "remembering a secret across sessions is unavailable (keyring"
                          << Keyring::statusName(status) << "); it is kept for this session only";
        if (status == Keyring::Status::Unavailable)
            m_keyringUnavailable = true;
    }
    m_session.writePassword(service, account, secret);
    return Kept::ForSessionOnly;
}

QString SecretStore::secret(const QString& service, const QString& account)
{
    QString value;
    if (m_session.readPassword(service, account, &value) == Keyring::Status::Ok)
        return value;
    if (m_keyringUnavailable)
        return {};
    const Keyring::Status status = keyring().readPassword(service, account, &value);
    if (status == Keyring::Status::Unavailable)
        m_keyringUnavailable = true;
    return status == Keyring::Status::Ok ? value : QString();
}

void SecretStore::forget(const QString& service, const QString& account)
{
    m_session.deletePassword(service, account);
    if (!m_keyringUnavailable)
        keyring().deletePassword(service, account);
}

} // namespace qv
