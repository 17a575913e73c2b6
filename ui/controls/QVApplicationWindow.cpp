#include "ui/controls/QVApplicationWindow.h"

#include <QGuiApplication>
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
