/*
 * Picks a reference window, centres the given window over its frame, and then pushes the result
 * back inside the available area of the screen.
 */
#include "ui/controls/QVWindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qv {

void centerOnParentWindow(QWidget* window, const QWidget* anchor)
{
    if (!window)
        return;
    const QWidget* over = anchor ? anchor->window() : nullptr;
    if (!over && window->parentWidget())
        over = window->parentWidget()->window();
    if (!over)
        over = QApplication::activeWindow();
    // A window cannot be centred on itself, so the primary screen takes over.
    if (over == window)
        over = nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = over ? over->frameGeometry() : available;
    if (!area.isValid())
        return;
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    if (available.isValid()) {
        // QRect::right() is the last column inside, hence the + 1: a 600-wide window on a
        // 1920-wide area gets x at most 1320. The outer max keeps the clamp range valid for a
        // window wider than the area, which then sits at the left edge.
        topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - size.height())));
    }
    window->move(topLeft);
}

} // namespace qv
