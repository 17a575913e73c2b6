#pragma once

#include "data/shortcuts/QVHotKey.h"
#include "data/shortcuts/QVHotKeyBackend.h"
#include "data/shortcuts/QVShortCut.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The process-wide registry of hot keys by table entry (KeyId -> hot key), the receiver of
// hot-key presses from the backend, and the recording hook with which the shortcut recorder and
// the shortcuts page learn of conflicts while a new key is being recorded.
//
// A press is dispatched asynchronously (queued on the main thread), after the backend's event
// handling has returned. Without a backend nothing can be registered. Main thread only.
class QVShortcutMonitor : public QObject {
    Q_OBJECT
public:
    using ShortcutCallback = std::function<void(const QVShortCut&)>;

    static QVShortcutMonitor& sharedMonitor();
    static void resetForTesting();

    QVShortcutMonitor();
    ~QVShortcutMonitor() override;

    // Installs the backend that really takes keys; every hot key of the previous one is dropped.
    void setBackend(std::unique_ptr<QVHotKeyBackend> backend);
    QVHotKeyBackend* backend() const { return m_backend.get(); }

    // Registers a hot key for the entry and files it under the entry's KeyId (replacing and so
    // unregistering one filed there before). False for an entry without a key, or when the
    // backend refuses the combination. `filter` decides whether a press is taken (all are when
    // it is empty).
    bool registerShortcut(const QVShortCut& shortcut, QVHotKey::Action action, QVHotKey::Filter filter = {});
    // Removes the hot key filed under the entry's KeyId, whatever key the entry holds now; a hot
    // key whose backend refuses to release it stays filed.
    void unregisterShortcut(const QVShortCut& shortcut);
    void unregisterAllShortcuts();
    bool isShortcutRegistered(const QVShortCut& shortcut) const;
    const QVHotKey* hotKeyForKeyId(const QString& keyId) const;
    int hotKeyCount() const { return int(m_hotKeys.size()); }

    // The entry whose new key is being recorded (none when no recorder records). Setting an entry
    // tells the begin-recording callback.
    void setRecordingCut(const std::optional<QVShortCut>& shortcut);
    const std::optional<QVShortCut>& recordingCut() const { return m_recordingCut; }
    // Told which registered entry was pressed while another entry records (instead of its action).
    void setConfictCallback(ShortcutCallback callback) { m_confictCallback = std::move(callback); }
    void setBeginRecordingCallback(ShortcutCallback callback) { m_beginRecordingCallback = std::move(callback); }

    // A press of the hot key with this id: answers whether it was taken.
    bool handlePress(quint32 carbonID);

private:
    std::unique_ptr<QVHotKeyBackend> m_backend;
    QHash<QString, std::shared_ptr<QVHotKey>> m_hotKeys;
    std::optional<QVShortCut> m_recordingCut;
    ShortcutCallback m_confictCallback;
    ShortcutCallback m_beginRecordingCallback;
    bool m_warnedNoBackend = false;
};
