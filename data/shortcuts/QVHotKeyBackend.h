#pragma once

#include "data/shortcuts/QVShortCut.h"

#include <functional>

// Where hot keys are really taken from the keyboard. The shortcut monitor registers each table
// entry here under a process-unique id and is told of presses by id. The desktop backend
// (ui/shortcuts) grabs the few entries that answer at any time system-wide and serves the others
// as application shortcuts; tests use a fake. Main thread only.
class QVHotKeyBackend {
public:
    // Told of a press by id; answers whether the press was taken (a press nobody takes goes on to
    // the application as an ordinary key).
    using PressHandler = std::function<bool(quint32 id)>;

    virtual ~QVHotKeyBackend() = default;

    // False when the combination cannot be had: already registered under another id, taken by
    // another program, or a key the backend cannot grab.
    virtual bool registerHotKey(quint32 id, const QVShortCut& shortcut) = 0;
    // False when nothing was registered under the id.
    virtual bool unregisterHotKey(quint32 id) = 0;
    // Whether another program holds the combination system-wide; false where that cannot be known.
    virtual bool isTakenBySystem(const QVShortCut& shortcut) { (void)shortcut; return false; }

    void setPressHandler(PressHandler handler) { m_pressHandler = std::move(handler); }

protected:
    bool reportPress(quint32 id) { return m_pressHandler ? m_pressHandler(id) : false; }

private:
    PressHandler m_pressHandler;
};
