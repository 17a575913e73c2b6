#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qv {

// Shows a window that comes by itself (a notice, a reminder, a warning) on top of the others
// without taking the keyboard from the window the user is typing in. Some platforms activate
// every window they show whatever it asks; there the activation goes straight back to the window
// that had it, which gives the keyboard back to its field. A click on the shown window activates
// it as usual.
inline void showUnfocused(QWidget* window)
{
    if (!window)
        return;
    QWidget* active = QApplication::activeWindow();
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    window->raise();
    if (active && active != window && active->isVisible())
        if (QWindow* handle = active->windowHandle())
            handle->requestActivate();
}

} // namespace qv
