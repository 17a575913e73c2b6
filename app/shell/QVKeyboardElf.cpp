#include "app/shell/QVKeyboardElf.h"

#include "ui/controls/QVApplicationWindow.h"
#include "ui/shortcuts/QVShortcutKeyRouter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

QVKeyboardElf::QVKeyboardElf(QObject* parent) : QObject(parent)
{
    beginMonitor();
}

QVKeyboardElf::~QVKeyboardElf()
{
    endMonitor();
}

void QVKeyboardElf::beginMonitor()
{
    if (m_monitoring || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_monitoring = true;
}

void QVKeyboardElf::endMonitor()
{
    if (!m_monitoring)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_monitoring = false;
}

bool QVKeyboardElf::mayStartSearch(const QKeyEvent& event)
{
    constexpr Qt::KeyboardModifiers refused =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;
    if (event.modifiers() & refused)
        return false;
    if (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
        return false;
    // Arrow, function and other special keys carry no text; Return, Tab and Escape carry a
    // control character.
    const QString text = event.text();
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    return c.isPrint() && !c.isSpace();
}

bool QVKeyboardElf::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease) {
        m_lastEvent = nullptr;
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::MouseButtonPress) || m_resending)
        return false;
    // Every object's events pass here, those of other libraries too: a widget is found by address,
    // without asking the object.
    QWidget* target = qvApplicationWidgetOf(watched);
    if (!target)
        return false;
    // An unanswered event travels up the parent chain and passes the filter once per widget.
    if (event == m_lastEvent && m_lastReceiver && m_lastReceiver != target && target->isAncestorOf(m_lastReceiver))
        return false;
    m_lastEvent = event;
    m_lastReceiver = target;
    KeyboardElfDelegate* d = m_delegate.get();
    if (!d)
        return false;
    if (type == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            d->keyboardElfKeyOrMouseDown(this);
        return false;
    }
    return handleKeyPress(target, static_cast<QKeyEvent*>(event));
}

bool QVKeyboardElf::handleKeyPress(QObject* receiver, QKeyEvent* event)
{
    KeyboardElfDelegate* d = m_delegate.get();
    if (!d || !event)
        return false;
    d->keyboardElfKeyOrMouseDown(this);
    auto* widget = qobject_cast<QWidget*>(receiver);
    QWidget* window = widget ? widget->window() : nullptr;
    if (d->keyboardElfKeyDownEvent(this, event, window))
        return false;
    QWidget* main = d->keyboardElfMainWindow();
    if (!main || window != main || !mayStartSearch(*event))
        return false;
    // A combination the user made a hot key stays the hot key's.
    if (QVShortcutKeyRouter::shared().hasHotKey(event->keyCombination()))
        return false;
    if (!d->keyboardElfDidInput(this, event))
        return false;
    // The delegate moved the focus to the search box: the key becomes its first character.
    QWidget* focus = main->focusWidget();
    if (!focus)
        return true;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    m_resending = true;
    QCoreApplication::sendEvent(focus, &copy);
    m_resending = false;
    return true;
}
