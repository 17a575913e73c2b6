/*
 * Fills the widget with a theme colour and reports left presses and right releases to a delegate,
 * each after the view's own handling.
 */
#include "ui/controls/QVFlippedView.h"

#include <QMouseEvent>
#include <QPainter>

QVFlippedView::QVFlippedView(QWidget* parent) : QWidget(parent)
{
    qv::followTheme(this);
}

void QVFlippedView::setBgColor(const qv::ThemeColor& color)
{
    m_bgColor = color;
    update();
}

void QVFlippedView::paintEvent(QPaintEvent*)
{
    // Without a colour nothing is painted here, so the widget's ordinary background stays.
    if (!m_bgColor.isSet())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor.color());
}

void QVFlippedView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_delegate)
        m_delegate->drawViewClickMouseDown(this, event);
}

void QVFlippedView::mouseReleaseEvent(QMouseEvent* event)
{
    // Right releases are not passed to QWidget, which would ignore them and so let the parent
    // receive them.
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (QWidget* w = window()) {
        w->raise();
        w->activateWindow();
    }
    if (m_delegate)
        m_delegate->flippedViewClickRightMouseUp(this, event);
}
