#pragma once

#include "data/shortcuts/QVShortCut.h"

#include <functional>
#include <memory>

class QVHotKeyBackend;

// One registered hot key: a table entry's combination held by the hot-key backend under an id
// taken from a process-wide counter (ids are never reused, also not across logins). Releasing a
// hot key unregisters it. Owned by the shortcut monitor.
class QVHotKey {
public:
    using Action = std::function<void()>;
    // Whether a press should be taken at all (the response filter); a press that is not taken
    // goes on as an ordinary key.
    using Filter = std::function<bool()>;

    // Takes the next id and registers; null when the backend refuses (the id is used up anyway).
    static std::unique_ptr<QVHotKey> registeredHotKeyWithShortcut(const QVShortCut& shortcut, QVHotKeyBackend& backend);
    ~QVHotKey();
    QVHotKey(const QVHotKey&) = delete;
    QVHotKey& operator=(const QVHotKey&) = delete;

    quint32 carbonID() const { return m_carbonID; }
    const QVShortCut& shortcut() const { return m_shortcut; }
    const Action& action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    const Filter& filter() const { return m_filter; }
    void setFilter(Filter filter) { m_filter = std::move(filter); }
    bool isRegistered() const { return m_registered; }

    // True when a registration existed and the backend released it; at most once.
    bool unRegistHotKey();
    // The shortcut's key text.
    QString description() const { return m_shortcut.keyCodeString(); }

    // The last id handed out in this process (0 before the first).
    static quint32 lastCarbonID();

private:
    QVHotKey(const QVShortCut& shortcut, QVHotKeyBackend& backend, quint32 id);

    QVShortCut m_shortcut;
    QVHotKeyBackend* m_backend;
    quint32 m_carbonID;
    bool m_registered = false;
    Action m_action;
    Filter m_filter;
};
