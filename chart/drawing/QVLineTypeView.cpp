#include "chart/drawing/QVLineTypeView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>

QVLineTypeView::QVLineTypeView(QWidget* parent) : QVBaseView(parent) {}

void QVLineTypeView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

void QVLineTypeView::setLineIdx(qint64 index)
{
    m_lineIdx = index;
    update();
}

QPen QVLineTypeView::samplePen() const
{
    const QColor color = m_lineColor.isValid() ? m_lineColor : QColor(Qt::lightGray);
    if (m_lineIdx == 0) {
        QPen pen(color, m_lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
    // Dashes from the width cut to an integer; Qt counts them in units of the pen's width.
    QPen pen(color, m_lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    const double unit = m_lineWidth > 0 ? m_lineWidth : 1.0;
    QList<qreal> pattern;
    for (double d : qv::dashPattern(m_lineIdx, qint64(m_lineWidth)))
        pattern << d / unit;
    pen.setDashPattern(pattern);
    return pen;
}

void QVLineTypeView::paintContent(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(samplePen());
    const double y = height() / 2.0;
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
    painter.restore();
}
