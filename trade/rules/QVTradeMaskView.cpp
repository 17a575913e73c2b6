/*
 * Ends mouse and wheel events at the mask: its handlers accept them without calling the base
 * class, so Qt does not pass them on to the parent widget. A press alone goes further, to the
 * delegate if there is one.
 */
#include "trade/rules/QVTradeMaskView.h"

#include "core/theme/QVHexColor.h"

#include <QMouseEvent>
#include <QWheelEvent>

QColor QVTradeMaskView::defaultColor()
{
    return qv::colorWithHexString(QStringLiteral("#242e3c"), 0.5);
}

QVTradeMaskView::QVTradeMaskView(QWidget* parent) : QVTradeMaskView(qv::ThemeColor(defaultColor()), parent) {}

QVTradeMaskView::QVTradeMaskView(const qv::ThemeColor& bgColor, QWidget* parent) : QVBaseView(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
    setBgColor(bgColor);
    updateTrackingAreas();
}

void QVTradeMaskView::setBgColor(const qv::ThemeColor& color)
{
    setBackgroundColor(color.isSet() ? color : qv::ThemeColor::named(kFallbackColorName));
}

void QVTradeMaskView::updateTrackingAreas()
{
    m_trackingArea = rect();
}

void QVTradeMaskView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // Runs after each resize because the stored rectangle is a copy of rect() and would keep the
    // old size.
    updateTrackingAreas();
}

void QVTradeMaskView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (QVTradeMaskDelegate* delegate = m_delegate.get())
        delegate->mouseDownClick(this);
}

void QVTradeMaskView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void QVTradeMaskView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // QWidget's own handler would call mousePressEvent, so a double click would reach the delegate
    // twice; here it reports one press.
    event->accept();
}

void QVTradeMaskView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void QVTradeMaskView::wheelEvent(QWheelEvent* event)
{
    event->accept();
}
