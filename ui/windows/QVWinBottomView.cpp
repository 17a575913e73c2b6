/*
 * Fills its rectangle with one colour, rounding only the two bottom corners, and repaints whenever
 * that colour is set.
 */
#include "ui/windows/QVWinBottomView.h"

#include "ui/common/QVBezierPath.h"

#include <QPainter>

QVWinBottomView::QVWinBottomView(QWidget* parent) : QWidget(parent)
{
    // Nothing is painted behind the shape, so the cut corners show what lies beneath the bar.
    setAttribute(Qt::WA_TranslucentBackground);
}

QVWinBottomView::~QVWinBottomView() = default;

void QVWinBottomView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void QVWinBottomView::paintEvent(QPaintEvent*)
{
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    // Smooths the two curved corners, which would otherwise look stepped.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(QVBezierPath::bezierPathWithRoundedRect(QRectF(rect()), float(kCornerRadius),
                                                             QVBezierPath::BottomLeft | QVBezierPath::BottomRight),
                     m_backgroundColor);
}
