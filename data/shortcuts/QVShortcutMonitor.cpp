/*
 * Keeps the registered hot keys by KeyId and routes each press the backend reports to the matching
 * one. A backend has to be set before shortcuts can be registered. While a shortcut is being
 * recorded, presses of other hot keys are reported as conflicts and their actions do not run.
 */
#include "data/shortcuts/QVShortcutMonitor.h"

#include "core/base/QVSingleton.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(lcHotKey, "qv.shortcuts")
}

QVShortcutMonitor& QVShortcutMonitor::sharedMonitor()
{
    return qv::Singleton<QVShortcutMonitor>::instance();
}

void QVShortcutMonitor::resetForTesting()
{
    qv::Singleton<QVShortcutMonitor>::resetForTesting();
}

QVShortcutMonitor::QVShortcutMonitor() = default;

QVShortcutMonitor::~QVShortcutMonitor()
{
    // Hot keys release their registrations through the backend: they go first.
    m_hotKeys.clear();
    m_backend.reset();
}

// The old keys are cleared while their backend still exists. They are not carried over, so
// shortcuts have to be registered again with the new backend.
void QVShortcutMonitor::setBackend(std::unique_ptr<QVHotKeyBackend> backend)
{
    m_hotKeys.clear();
    m_backend = std::move(backend);
    if (m_backend)
        m_backend->setPressHandler([this](quint32 id) { return handlePress(id); });
}

bool QVShortcutMonitor::registerShortcut(const QVShortCut& shortcut, QVHotKey::Action action, QVHotKey::Filter filter)
{
    if (shortcut.keyCodeString().isEmpty())
        return false; // unassigned entries and keys without a text are never registered
    if (!m_backend) {
        if (!m_warnedNoBackend)
            qCWarning(lcHotKey) << "no hot-key backend: shortcuts are not registered";
        m_warnedNoBackend = true;
        return false;
    }
    std::unique_ptr<QVHotKey> key = QVHotKey::registeredHotKeyWithShortcut(shortcut, *m_backend);
    if (!key) {
        qCInfo(lcHotKey).noquote() << "hot key not available:" << shortcut.keyId() << shortcut.description();
        return false;
    }
    key->setAction(std::move(action));
    key->setFilter(std::move(filter));
    m_hotKeys.insert(shortcut.keyId(), std::shared_ptr<QVHotKey>(std::move(key)));
    return true;
}

void QVShortcutMonitor::unregisterShortcut(const QVShortCut& shortcut)
{
    auto it = m_hotKeys.find(shortcut.keyId());
    if (it == m_hotKeys.end())
        return;
    // If the release fails, the entry stays and isShortcutRegistered still answers true.
    if ((*it)->unRegistHotKey())
        m_hotKeys.erase(it);
}

void QVShortcutMonitor::unregisterAllShortcuts()
{
    m_hotKeys.clear();
}

bool QVShortcutMonitor::isShortcutRegistered(const QVShortCut& shortcut) const
{
    return m_hotKeys.contains(shortcut.keyId());
}

const QVHotKey* QVShortcutMonitor::hotKeyForKeyId(const QString& keyId) const
{
    auto it = m_hotKeys.constFind(keyId);
    return it == m_hotKeys.constEnd() ? nullptr : it->get();
}

// An empty value ends the recording and calls nothing.
void QVShortcutMonitor::setRecordingCut(const std::optional<QVShortCut>& shortcut)
{
    m_recordingCut = shortcut;
    if (m_recordingCut && m_beginRecordingCallback)
        m_beginRecordingCallback(*m_recordingCut);
}

bool QVShortcutMonitor::handlePress(quint32 carbonID)
{
    // This shared copy keeps the hot key alive even if its filter unregisters it.
    std::shared_ptr<QVHotKey> key;
    for (const auto& k : std::as_const(m_hotKeys))
        if (k->carbonID() == carbonID) {
            key = k;
            break;
        }
    if (!key)
        return false;
    // The entry being recorded is exempt: its own hot key goes on to its filter and action.
    if (m_recordingCut && m_recordingCut->keyId() != key->shortcut().keyId()) {
        if (m_confictCallback) {
            // Reported after the key event has been handled, as any press is.
            QTimer::singleShot(0, this, [this, pressed = key->shortcut()] {
                if (m_confictCallback)
                    m_confictCallback(pressed);
            });
        }
        // The press counts as handled even without a conflict callback.
        return true;
    }
    // The filter runs at once, since its answer decides the return value.
    if (key->filter() && !key->filter()())
        return false;
    if (key->action()) {
        // Held weakly, so an action is dropped if its hot key is unregistered before the timer
        // fires.
        std::weak_ptr<QVHotKey> weak = key;
        QTimer::singleShot(0, this, [weak] {
            if (auto k = weak.lock(); k && k->action())
                k->action()();
        });
    }
    return true;
}
