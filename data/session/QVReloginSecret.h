#pragma once

#include <QByteArray>
#include <QString>

// The account and password kept in memory for an automatic login after a session time-out.
// Move-only; the password bytes are overwritten when the secret is wiped or destroyed, and it
// never appears in a log.
class QVReloginSecret {
public:
    QVReloginSecret() = default;
    QVReloginSecret(const QString& account, QByteArray&& password);
    QVReloginSecret(QVReloginSecret&& other) noexcept;
    QVReloginSecret& operator=(QVReloginSecret&& other) noexcept;
    QVReloginSecret(const QVReloginSecret&) = delete;
    QVReloginSecret& operator=(const QVReloginSecret&) = delete;
    ~QVReloginSecret();

    bool isEmpty() const { return m_account.isEmpty() && m_password.isEmpty(); }
    const QString& account() const { return m_account; }
    // The password bytes (UTF-8); valid until the secret is wiped.
    const QByteArray& password() const { return m_password; }

    // Overwrites and forgets the password and forgets the account.
    void wipe();

private:
    QString m_account;
    QByteArray m_password;
};
