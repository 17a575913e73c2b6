#pragma once

#include "data/shortcuts/QVHotKeyBackend.h"

#include <QHash>
#include <QKeyCombination>

#include <memory>

class QVX11KeyGrabber;

// The hot-key backend of the desktop. The three entries that answer at any time (mini window,
// list window, fast trade window) are grabbed system-wide on X11; every other entry is an
// application shortcut that only sees presses in the terminal's own windows. Other programs'
// keys are never read: only the grabbed combinations reach the process. Without X11 (Wayland,
// offscreen) nothing is global and all entries are application shortcuts (logged once).
class QVDesktopHotKeyBackend : public QVHotKeyBackend {
public:
    QVDesktopHotKeyBackend();
    ~QVDesktopHotKeyBackend() override;

    // Installs the backend on the shortcut monitor and the application's menu bars as the
    // validator's menu; called once by the application shell.
    static void install();

    bool registerHotKey(quint32 id, const QVShortCut& shortcut) override;
    bool unregisterHotKey(quint32 id) override;
    bool isTakenBySystem(const QVShortCut& shortcut) override;

    bool hasSystemWideKeys() const { return m_grabber != nullptr; }
    bool isSystemWide(quint32 id) const { return m_keys.value(id).global; }

private:
    struct Key {
        QKeyCombination combination;
        bool global = false;
    };
    std::unique_ptr<QVX11KeyGrabber> m_grabber;
    QHash<quint32, Key> m_keys;
};
