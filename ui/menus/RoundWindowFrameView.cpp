/*
 * Paints a rounded background and turns the view's pointer and key events into delegate calls. The
 * setters only store state and request a repaint; paintEvent asks roundedCorners for the shape
 * each time. Moves go through mouseMovedAt, which expects window coordinates, so mouseMoveEvent
 * maps the global position first. The delegate is looked up at each event, and without one nothing
 * is reported.
 */
#include "ui/menus/RoundWindowFrameView.h"

#include "ui/common/QVBezierPath.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

RoundWindowFrameView::RoundWindowFrameView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt delivers moves only while a button is held, and plain hovering would
    // not reach the delegate.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

RoundWindowFrameView::~RoundWindowFrameView() = default;

void RoundWindowFrameView::setAllCornersRounded(bool rounded)
{
    m_allCornersRounded = rounded;
    update();
}

void RoundWindowFrameView::setIsSubmenuOnSide(int side)
{
    m_isSubmenu = true;
    m_submenuSide = side;
    update();
}

void RoundWindowFrameView::setBgColor(const QColor& color)
{
    m_bgColor = color;
    update();
}

// All-corners wins over the submenu state, and a side other than 0 or 1 falls through to the plain
// menu's two bottom corners.
int RoundWindowFrameView::roundedCorners() const
{
    if (m_allCornersRounded)
        return QVBezierPath::AllCorners;
    if (m_isSubmenu && m_submenuSide == 0)
        return QVBezierPath::TopLeft | QVBezierPath::BottomLeft | QVBezierPath::BottomRight;
    if (m_isSubmenu && m_submenuSide == 1)
        return QVBezierPath::TopRight | QVBezierPath::BottomLeft | QVBezierPath::BottomRight;
    return QVBezierPath::BottomLeft | QVBezierPath::BottomRight;
}

void RoundWindowFrameView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(QVBezierPath::bezierPathWithRoundedRect(QRectF(rect()), kCornerRadius, roundedCorners()),
                     m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
}

void RoundWindowFrameView::mouseMovedAt(const QPoint& windowLocation)
{
    TableDetectionDelegate* d = tableDelegate();
    if (!d)
        return;
    // QRect::right() is the last column inside: a view at x 10, 100 wide, has right() 109, so x
    // 110 is out. A point straight above or below the frame is reported to neither method.
    const QRect frame(mapTo(window(), QPoint(0, 0)), size());
    if (frame.contains(windowLocation))
        d->mouseMovedIntoLocation(windowLocation);
    else if (windowLocation.x() < frame.left() || windowLocation.x() > frame.right())
        d->mouseMovedOutOfViewToLoc(windowLocation);
}

void RoundWindowFrameView::mouseDownInTableViewWithEvent(QMouseEvent* event)
{
    if (!event)
        return;
    // The event may have been delivered to the menu's table, whose local coordinates differ, so
    // the global position is mapped instead.
    const QPoint location = window()->mapFromGlobal(event->globalPosition().toPoint());
    if (location.x() > 0 && location.y() > 0) {
        if (auto* d = tableDelegate())
            d->mouseDownAtLocation(location);
    }
}

void RoundWindowFrameView::mouseMoveEvent(QMouseEvent* event)
{
    mouseMovedAt(window()->mapFromGlobal(event->globalPosition().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void RoundWindowFrameView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (auto* d = tableDelegate())
            d->escapeKeyPressed();
    }
    QWidget::keyReleaseEvent(event);
}

void RoundWindowFrameView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (auto* d = tableDelegate())
        d->roundWindowViewMouseEntered(this, event);
}

void RoundWindowFrameView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (auto* d = tableDelegate())
        d->roundWindowViewMouseExited(this, event);
}
