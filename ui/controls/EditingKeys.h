#pragma once

#include <QKeyEvent>
#include <QStringView>

class QStyle;
class QWidget;

namespace qv {

// The editing shortcut of a key press: the lower-case letter of Command (Ctrl) + key without
// other modifiers ('a', 'c', 'q', 'v', 'w', 'x', 'z' ...), or 0 for anything else.
inline char commandKey(const QKeyEvent* event)
{
    if (!event || event->type() == QEvent::KeyRelease)
        return 0;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier)
        return 0;
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return char('a' + (key - Qt::Key_A));
    return 0;
}

// The first line of a text (up to the first line break of any kind).
QString firstLine(QStringView text);

// A style like the application's that draws no caret: the kit's text controls paint their caret
// themselves, in the skin's caret colour.
QStyle* hiddenCaretStyle();

} // namespace qv
