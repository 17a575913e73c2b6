/*
 * Paints a rounded window ground and passes pointer and key events on to a delegate. Moves are
 * converted to window coordinates and then sorted into inside the view, beside it, or neither. The
 * setters only store a value and ask for a repaint; paintEvent works out the corners from the
 * stored flags. Without a delegate the view just paints.
 */
#include "ui/menu/RoundWindowFrameView.h"

#include "ui/common/QVBezierPath.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

RoundWindowFrameView::RoundWindowFrameView(QWidget* parent)
    : QWidget(parent)
{
    // Moves are then reported without a button held, which hovering over rows needs.
    setMouseTracking(true);
    // Leaves the area outside the rounded corners see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    qv::followTheme(this);
}

void RoundWindowFrameView::setBgColor(const qv::ThemeColor& color)
{
    m_bgColor = color;
    update();
}

void RoundWindowFrameView::setBorderColor(const qv::ThemeColor& color)
{
    m_borderColor = color;
    update();
}

void RoundWindowFrameView::setAllCornersRounded(bool rounded)
{
    m_allCornersRounded = rounded;
    update();
}

// Has a visible effect only while m_allCornersRounded is false, since roundedCorners checks that
// first.
void RoundWindowFrameView::setIsSubmenuOnSide(int side)
{
    m_isSubmenu = true;
    m_submenuSide = side;
    update();
}

// The first match wins. Side 0 leaves the top right corner square, side 1 the top left, and any
// other case rounds just the two at the bottom.
int RoundWindowFrameView::roundedCorners() const
{
    using C = QVBezierPath::Corner;
    if (m_allCornersRounded)
        return C::AllCorners;
    if (m_isSubmenu && m_submenuSide == 0)
        return C::TopLeft | C::BottomLeft | C::BottomRight;
    if (m_isSubmenu && m_submenuSide == 1)
        return C::TopRight | C::BottomLeft | C::BottomRight;
    return C::BottomLeft | C::BottomRight;
}

void RoundWindowFrameView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = QVBezierPath::bezierPathWithRoundedRect(QRectF(rect()), kRadius, roundedCorners());
    painter.fillPath(path, bgColor());
    const QColor border = m_borderColor.color();
    if (border.isValid()) {
        painter.setPen(QPen(border, 1));
        // A pen 1 wide is centred on its path, so the path is moved in by half: the left line then
        // covers 0 to 1 and is not cut off at the edge. An invalid border colour means no border.
        painter.drawPath(QVBezierPath::bezierPathWithRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                                 kRadius, roundedCorners()));
    }
}

// Expects window coordinates. For a view from (0, 0) to (160, 100), the point (80, 50) is inside,
// (200, 50) and (200, -5) are out to the side, and (80, -5) is dropped.
void RoundWindowFrameView::mouseMovedTo(const QPointF& loc)
{
    auto* d = m_delegate.get();
    if (!d)
        return;
    const QRectF frame = QRectF(mapTo(window(), QPoint(0, 0)), QSizeF(size()));
    if (frame.contains(loc))
        d->mouseMovedIntoLocation(loc);
    else if (loc.x() < frame.left() || loc.x() > frame.right())
        d->mouseMovedOutOfViewToLoc(loc);
    // Only above or below: not reported.
}

// Points at 0 or below on either axis are dropped, so (0, 50) is no click.
void RoundWindowFrameView::mouseDownInTableView(const QPointF& loc)
{
    if (loc.x() > 0 && loc.y() > 0)
        if (auto* d = m_delegate.get())
            d->mouseDownAtLocation(loc);
}

void RoundWindowFrameView::keyUpEscape()
{
    if (auto* d = m_delegate.get())
        d->escapeKeyPressed();
}

void RoundWindowFrameView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    mouseMovedTo(mapTo(window(), event->position()));
}

void RoundWindowFrameView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are skipped, so a held key reports one Escape. QWidget's handler
    // ignores the event, so it also goes on to the parent widget.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        keyUpEscape();
    QWidget::keyReleaseEvent(event);
}

void RoundWindowFrameView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (auto* d = m_delegate.get())
        d->roundWindowViewMouseEntered(this);
}

void RoundWindowFrameView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (auto* d = m_delegate.get())
        d->roundWindowViewMouseExited(this);
}
