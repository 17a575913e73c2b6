#pragma once

#include "core/env/Keyring.h"

#include <QHash>
#include <QPair>

namespace qv {

// A keyring held in memory for the life of the process: the session-only store used when no
// system keyring is reachable, and the stand-in for the system keyring in tests (which can make
// it refuse reads or writes, or be unreachable altogether).
class MemoryKeyring : public Keyring {
public:
    Status readPassword(const QString& service, const QString& account, QString* secret) override;
    Status writePassword(const QString& service, const QString& account, const QString& secret) override;
    Status deletePassword(const QString& service, const QString& account) override;

    void setAvailable(bool available) { m_available = available; }
    void setWritable(bool writable) { m_writable = writable; }
    int readCount() const { return m_reads; }
    int writeCount() const { return m_writes; }
    bool contains(const QString& service, const QString& account) const;

private:
    QHash<QPair<QString, QString>, QString> m_items;
    bool m_available = true;
    bool m_writable = true;
    int m_reads = 0;
    int m_writes = 0;
};

} // namespace qv
