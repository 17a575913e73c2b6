/*
 * Takes over a password buffer by move, detaches it and overwrites its bytes before letting go;
 * the destructor and move assignment both go through wipe, so a replaced secret is erased too.
 */
#include "data/session/QVReloginSecret.h"

#include <openssl/crypto.h>

QVReloginSecret::QVReloginSecret(const QString& account, QByteArray&& password)
    : m_account(account), m_password(std::move(password))
{
    m_password.detach(); // our own bytes, so that wiping reaches the only copy we hold
}

QVReloginSecret::QVReloginSecret(QVReloginSecret&& other) noexcept
    : m_account(std::move(other.m_account)), m_password(std::move(other.m_password))
{
    other.m_account.clear();
    other.m_password.clear();
}

QVReloginSecret& QVReloginSecret::operator=(QVReloginSecret&& other) noexcept
{
    // Self-assignment must be skipped, since wipe would destroy the very bytes about to be moved.
    if (this != &other) {
        wipe();
        m_account = std::move(other.m_account);
        m_password = std::move(other.m_password);
        other.m_account.clear();
        other.m_password.clear();
    }
    return *this;
}

QVReloginSecret::~QVReloginSecret()
{
    wipe();
}

void QVReloginSecret::wipe()
{
    // Overwriting has to come before clear, which only releases the buffer.
    if (!m_password.isEmpty())
        OPENSSL_cleanse(m_password.data(), static_cast<size_t>(m_password.size()));
    m_password.clear();
    m_account.clear();
}
