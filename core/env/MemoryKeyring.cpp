/*
 * Stores items in a hash keyed by the service and account pair, while the switches m_available and
 * m_writable make calls fail on demand. Read and write attempts are counted before those checks,
 * so refused calls count too.
 */
#include "core/env/MemoryKeyring.h"

namespace qv {

Keyring::Status MemoryKeyring::readPassword(const QString& service, const QString& account, QString* secret)
{
    ++m_reads;
    if (!m_available)
        return Status::Unavailable;
    const auto it = m_items.constFind({service, account});
    if (it == m_items.constEnd())
        return Status::NotFound;
    if (secret)
        *secret = *it;
    return Status::Ok;
}

Keyring::Status MemoryKeyring::writePassword(const QString& service, const QString& account, const QString& secret)
{
    ++m_writes;
    if (!m_available)
        return Status::Unavailable;
    // Unavailable wins over Error when both switches are off, and a refused write leaves the old
    // item in place.
    if (!m_writable)
        return Status::Error;
    m_items.insert({service, account}, secret);
    return Status::Ok;
}

Keyring::Status MemoryKeyring::deletePassword(const QString& service, const QString& account)
{
    if (!m_available)
        return Status::Unavailable;
    return m_items.remove({service, account}) ? Status::Ok : Status::NotFound;
}

bool MemoryKeyring::contains(const QString& service, const QString& account) const
{
    return m_items.contains({service, account});
}

} // namespace qv
