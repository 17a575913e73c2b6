/*
 * Turns left-button drags in a title strip into window moves done by the platform. The window
 * filters the events of its native QWindow, so it sees presses before the child widgets do. A
 * press arms the drag if handleWinTitleBarDrag accepts its point, and a long enough movement then
 * calls performWindowDrag. No mouse event is consumed on the way.
 */
#include "ui/windows/QVDragWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

QVDragWindow::QVDragWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags | Qt::Window) {}

QVDragWindow::~QVDragWindow()
{
    if (m_watched)
        m_watched->removeEventFilter(this);
}

QRect QVDragWindow::titleBarRect() const
{
    // A view that has moved to another window no longer counts, since mapTo needs this window as
    // its ancestor.
    if (m_titleBarView && m_titleBarView->window() == this)
        return QRect(m_titleBarView->mapTo(this, QPoint(0, 0)), m_titleBarView->size());
    return QRect(0, 0, width(), kTitleStripHeight);
}

bool QVDragWindow::contentCovers(const QPoint& windowPos) const
{
    QWidget* content = contentView();
    if (!content)
        return false;
    if (content == this)
        return true; // the window is its own content: every point is covered
    const QRect area(content->mapTo(this, QPoint(0, 0)), content->size());
    return content->isVisible() && area.contains(windowPos);
}

bool QVDragWindow::handleWinTitleBarDrag(const QPoint& windowPos) const
{
    // With the default contentView every point is covered, so such a window drags only when it is
    // movable by its background.
    if (contentCovers(windowPos) && !m_movableByBackground)
        return false;
    if (m_titleBarView && m_titleBarView->window() == this && m_titleBarView->isVisible()) {
        // A title-bar view that is a control of its own (a button in it) keeps its presses.
        QWidget* hit = childAt(windowPos);
        // Only children that take focus keep their presses; a label or a button without focus lets
        // the drag start.
        if (hit && hit != m_titleBarView && m_titleBarView->isAncestorOf(hit) && hit->focusPolicy() != Qt::NoFocus)
            return false;
    }
    return titleBarRect().contains(windowPos);
}

bool QVDragWindow::performWindowDrag()
{
    // Counted before the platform is asked, so refused requests are included.
    ++m_moveRequests;
    QWindow* handle = windowHandle();
    return handle && handle->startSystemMove();
}

bool QVDragWindow::event(QEvent* event)
{
    // The native handle appears late and can be replaced, so it is looked up again at both events.
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
        watchWindowHandle();
    return QWidget::event(event);
}

void QVDragWindow::watchWindowHandle()
{
    QWindow* handle = windowHandle();
    if (handle == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = handle;
    if (handle)
        handle->installEventFilter(this);
}

bool QVDragWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every mouse event of the window passes here before it reaches a widget; it always goes on.
    if (watched == m_watched) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_armed = mouse->button() == Qt::LeftButton && handleWinTitleBarDrag(mouse->position().toPoint());
            m_pressPos = mouse->position().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both axes: with a drag distance of 10, a move of (6, 4)
            // starts the drag and (5, 4) does not.
            if (m_armed && (mouse->buttons() & Qt::LeftButton)
                && (mouse->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
                // Disarmed first, so one press asks for at most one move.
                m_armed = false;
                performWindowDrag();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        // Moving with the second press of a double click still held must not drag the window.
        case QEvent::MouseButtonDblClick:
            m_armed = false;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
