#include "data/shortcuts/QVHotKey.h"

#include "data/shortcuts/QVHotKeyBackend.h"

namespace {
// Process-wide: survives monitor resets and logins.
quint32& idCounter()
{
    static quint32 counter = 0;
    return counter;
}
} // namespace

QVHotKey::QVHotKey(const QVShortCut& shortcut, QVHotKeyBackend& backend, quint32 id)
    : m_shortcut(shortcut), m_backend(&backend), m_carbonID(id)
{
}

std::unique_ptr<QVHotKey> QVHotKey::registeredHotKeyWithShortcut(const QVShortCut& shortcut, QVHotKeyBackend& backend)
{
    const quint32 id = ++idCounter();
    std::unique_ptr<QVHotKey> key(new QVHotKey(shortcut, backend, id));
    key->m_registered = backend.registerHotKey(id, shortcut);
    if (!key->m_registered)
        return nullptr;
    return key;
}

QVHotKey::~QVHotKey()
{
    unRegistHotKey();
}

bool QVHotKey::unRegistHotKey()
{
    if (!m_registered || !m_backend)
        return false;
    if (!m_backend->unregisterHotKey(m_carbonID))
        return false;
    m_registered = false;
    return true;
}

quint32 QVHotKey::lastCarbonID()
{
    return idCounter();
}
