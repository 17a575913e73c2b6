/*
 * Strokes a sample line in the dash and width of a drawing. The setters for width and type repaint
 * the widget, paintContent hands the current values to the static paintSample, and that takes its
 * pen from the static samplePen, so a menu painting without this widget gets the same stroke.
 */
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
    return samplePen(m_lineIdx, m_lineWidth, m_lineColor);
}

QPen QVLineTypeView::samplePen(qint64 lineIdx, double lineWidth, const QColor& lineColor)
{
    const QColor color = lineColor.isValid() ? lineColor : QColor(Qt::lightGray);
    if (lineIdx == 0) {
        QPen pen(color, lineWidth);
        // Square caps, Qt's default, would reach half a width past both ends.
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
    // Dashes from the width cut to an integer; Qt counts them in units of the pen's width.
    QPen pen(color, lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    // A zero width would divide by zero below. At width 2 a dash of 6 points becomes 3 units.
    const double unit = lineWidth > 0 ? lineWidth : 1.0;
    QList<qreal> pattern;
    for (double d : qv::dashPattern(lineIdx, qint64(lineWidth)))
        pattern << d / unit;
    pen.setDashPattern(pattern);
    return pen;
}

void QVLineTypeView::paintSample(QPainter& painter, const QRectF& area, qint64 lineIdx, double lineWidth, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(samplePen(lineIdx, lineWidth, color));
    const double y = area.top() + area.height() / 2.0;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.restore();
}

void QVLineTypeView::paintContent(QPainter& painter)
{
    paintSample(painter, QRectF(rect()), m_lineIdx, m_lineWidth, m_lineColor);
}
