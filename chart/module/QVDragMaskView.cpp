/*
 * Turns a left-button drag into a rectangle. A press records the anchor and starts tracking, each
 * move spans the rectangle anew from that anchor and repaints, and the release ends tracking
 * before handing the final rectangle to the delegate. The rectangle outlives the release, so it
 * goes on being painted until clearn() or the next press forgets it.
 */
#include "chart/module/QVDragMaskView.h"

#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>
#include <QPainter>

QVDragMaskView::QVDragMaskView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dragMaskView"));
    setGeometry(frame);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::CrossCursor);
    setMouseTracking(false);
    m_lineColor = qv::skinColor(QStringLiteral("kTheme_t_kinterval_item_dashline"));
}

QRect QVDragMaskView::spannedRect(const QPoint& a, const QPoint& b)
{
    // From (10, 40) to (30, 15) this gives x 10, y 15, width 20, height 25; two equal points give
    // a null rectangle, which paintEvent skips.
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

void QVDragMaskView::clearn()
{
    m_dragRect = QRect();
    m_tracking = false;
    update();
}

void QVDragMaskView::paintEvent(QPaintEvent*)
{
    if (m_dragRect.isNull())
        return;
    QPainter p(this);
    QPen pen(m_lineColor.isValid() ? m_lineColor : QColor(Qt::yellow), 1);
    pen.setDashPattern({4, 4});
    pen.setDashOffset(1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(m_dragRect).adjusted(0.5, 0.5, -0.5, -0.5));
}

void QVDragMaskView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_beginPoint = event->position().toPoint();
    m_dragRect = QRect();
    m_tracking = true;
    event->accept();
}

void QVDragMaskView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    m_dragRect = spannedRect(m_beginPoint, event->position().toPoint());
    update();
    event->accept();
}

void QVDragMaskView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_tracking = false;
    m_dragRect = spannedRect(m_beginPoint, event->position().toPoint());
    event->accept();
    // A click without movement is reported too, as a null rectangle, so the delegate has to expect
    // one.
    if (auto* d = m_delegate.get())
        d->dragMaskViewDidDraggedFinish(this, m_dragRect);
}
