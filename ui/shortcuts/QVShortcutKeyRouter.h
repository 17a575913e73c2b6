#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

// The one application-wide key filter of the shortcut system. Every key press of the
// application's windows passes here before it reaches its widget:
// 1. a combination registered as an application hot key is offered to its handler, unless the
//    focused widget wants the key itself (a text field's Ctrl+A or Ctrl+V stays the field's);
//    a press the handler takes goes no further;
// 2. otherwise the recording shortcut recorder (at most one) sees the press.
// Keys of other programs never pass here. Main thread only.
class QVShortcutKeyRouter : public QObject {
    Q_OBJECT
public:
    // Answers whether the press was taken.
    using KeyHandler = std::function<bool(QKeyEvent* event)>;
    using HotKeyHandler = std::function<bool(quint32 id)>;

    static QVShortcutKeyRouter& shared();

    // Application hot keys by id (keypad keys carry Qt::KeypadModifier).
    void addHotKey(quint32 id, QKeyCombination combination);
    void removeHotKey(quint32 id);
    bool hasHotKey(QKeyCombination combination) const;
    // The hot-key backend's handler; `owner` identifies it for removal.
    void setHotKeyHandler(const void* owner, HotKeyHandler handler)
    {
        m_handlerOwner = owner;
        m_hotKeyHandler = std::move(handler);
    }
    void removeHotKeyHandler(const void* owner)
    {
        if (m_handlerOwner != owner)
            return;
        m_handlerOwner = nullptr;
        m_hotKeyHandler = nullptr;
    }

    // The recorder that is recording installs itself here; `owner` identifies it for removal.
    void setKeyMonitor(const QObject* owner, KeyHandler handler);
    void removeKeyMonitor(const QObject* owner);
    bool hasKeyMonitor() const { return bool(m_keyMonitor); }

    // The press as the filter sees it (tests and the native side call this directly).
    bool routeKeyPress(QObject* receiver, QKeyEvent* event);

    QVShortcutKeyRouter();
    ~QVShortcutKeyRouter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focusWidgetWantsKey(QObject* receiver, QKeyEvent* event);

    QHash<quint32, QKeyCombination> m_hotKeys;
    HotKeyHandler m_hotKeyHandler;
    const void* m_handlerOwner = nullptr;
    const QObject* m_monitorOwner = nullptr;
    KeyHandler m_keyMonitor;
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
    bool m_asking = false;
};
