/*
 * Watches the key events of the whole application through an event filter and decides, one press
 * at a time, whether it goes to the hot-key handler, to the key monitor or on to its widget.
 * eventFilter() screens the events and passes a fresh press to routeKeyPress(), which compares it
 * with the hot-key table in normalised form. Returning true from either of them swallows the
 * press.
 */
#include "ui/shortcuts/QVShortcutKeyRouter.h"

#include "ui/controls/QVApplicationWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
QKeyCombination normalised(QKeyCombination c)
{
    // Both sides of a comparison go through here, so 'a' (0x61) and 'A' (0x41) are one key. The
    // keypad flag survives, which keeps keypad 1 apart from the 1 of the top row.
    const Qt::KeyboardModifiers keep =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;
    int key = c.key();
    if (key >= 'a' && key <= 'z')
        key = key - 'a' + 'A';
    return QKeyCombination(c.keyboardModifiers() & keep, Qt::Key(key));
}
} // namespace

QVShortcutKeyRouter& QVShortcutKeyRouter::shared()
{
    // Lives with the application object: the filter is the application's.
    static QVShortcutKeyRouter* router = nullptr;
    if (!router) {
        router = new QVShortcutKeyRouter();
        // The application deletes the router as its child; the destroyed handler then clears the
        // static pointer, so a later call builds a new router instead of using a dead one.
        router->setParent(qApp);
        QObject::connect(router, &QObject::destroyed, [] { router = nullptr; });
    }
    return *router;
}

QVShortcutKeyRouter::QVShortcutKeyRouter()
{
    if (qApp)
        qApp->installEventFilter(this);
}

QVShortcutKeyRouter::~QVShortcutKeyRouter()
{
    // Children of the application are deleted late in its destruction, when qApp may already be
    // null.
    if (qApp)
        qApp->removeEventFilter(this);
}

void QVShortcutKeyRouter::addHotKey(quint32 id, QKeyCombination combination)
{
    m_hotKeys.insert(id, normalised(combination));
}

void QVShortcutKeyRouter::removeHotKey(quint32 id)
{
    m_hotKeys.remove(id);
}

bool QVShortcutKeyRouter::hasHotKey(QKeyCombination combination) const
{
    const QKeyCombination c = normalised(combination);
    for (auto it = m_hotKeys.cbegin(); it != m_hotKeys.cend(); ++it)
        if (it.value() == c)
            return true;
    return false;
}

void QVShortcutKeyRouter::setKeyMonitor(const QObject* owner, KeyHandler handler)
{
    // A new monitor replaces the old one, whose owner can then no longer remove it.
    m_monitorOwner = owner;
    m_keyMonitor = std::move(handler);
}

void QVShortcutKeyRouter::removeKeyMonitor(const QObject* owner)
{
    if (m_monitorOwner != owner)
        return;
    m_monitorOwner = nullptr;
    m_keyMonitor = nullptr;
}

bool QVShortcutKeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        // The address of a finished event can be reused by the next one, so the release forgets
        // it.
        m_lastEvent = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || m_asking)
        return false;
    // Every object's keys pass here, those of other libraries too: a widget is found by address,
    // without asking the object.
    QWidget* widget = qvApplicationWidgetOf(watched);
    if (!widget)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // An unanswered press travels up the parent chain and passes the filter once per widget: it
    // is routed at the first.
    if (event == m_lastEvent && m_lastReceiver && m_lastReceiver != widget && widget->isAncestorOf(m_lastReceiver))
        return false;
    m_lastEvent = event;
    m_lastReceiver = widget;
    return routeKeyPress(widget, key);
}

bool QVShortcutKeyRouter::routeKeyPress(QObject* receiver, QKeyEvent* event)
{
    // A held key fires its hot key once, while its repeats still reach the monitor.
    if (!event->isAutoRepeat() && m_hotKeyHandler) {
        const QKeyCombination pressed = normalised(event->keyCombination());
        for (auto it = m_hotKeys.cbegin(); it != m_hotKeys.cend(); ++it) {
            if (it.value() != pressed)
                continue;
            if (focusWidgetWantsKey(receiver, event))
                break;
            if (m_hotKeyHandler(it.key()))
                return true;
            break;
        }
    }
    if (m_keyMonitor) {
        KeyHandler monitor = m_keyMonitor; // the handler may remove itself
        return monitor(event);
    }
    return false;
}

bool QVShortcutKeyRouter::focusWidgetWantsKey(QObject* receiver, QKeyEvent* event)
{
    QObject* target = QApplication::focusWidget();
    if (!target)
        target = receiver;
    if (!target)
        return false;
    QKeyEvent ask(QEvent::ShortcutOverride, event->key(), event->modifiers(), event->nativeScanCode(),
                  event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                  ushort(event->count()));
    // Ignored first, so that an accepted event afterwards can only mean that the target claimed
    // the key.
    ask.ignore();
    m_asking = true;
    QCoreApplication::sendEvent(target, &ask);
    m_asking = false;
    return ask.isAccepted();
}
