/*
 * Matches an object pointer by address against Qt's own windows and widgets and returns the typed
 * match, or null.
 */
#include "ui/controls/QVApplicationWindow.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

QWindow* qvApplicationWindowOf(const QObject* object)
{
    if (!object)
        return nullptr;
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (static_cast<const QObject*>(window) == object)
            return window;
    }
    return nullptr;
}

QWidget* qvApplicationWidgetOf(const QObject* object)
{
    if (!object)
        return nullptr;
    // A key press goes to the focus widget, then up its parents.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        // The known widget is cast up to QObject, because QWidget has several bases and both sides
        // must be the address of the QObject part.
        if (static_cast<const QObject*>(w) == object)
            return w;
    }
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        if (static_cast<const QObject*>(w) == object)
            return w;
    }
    return nullptr;
}
