#include "ui/controls/QVPieChartView.h"

#include <QPainter>
#include <QPainterPath>

QVPieChartView::QVPieChartView(QWidget* parent) : QWidget(parent)
{
    qv::followTheme(this);
}

QList<QVPieChartView::Slice> QVPieChartView::sliceAngles(const QList<QVPieChartModel>& models)
{
    QList<Slice> slices;
    double running = 0;
    for (const QVPieChartModel& model : models) {
        const double sweep = model.ratio() * 360.0;
        running += sweep;
        slices.append({running - sweep, sweep});
    }
    return slices;
}

void QVPieChartView::paintEvent(QPaintEvent*)
{
    if (m_models.isEmpty() || m_radius <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF circle(centre.x() - m_radius, centre.y() - m_radius, 2 * m_radius, 2 * m_radius);
    const QList<Slice> slices = sliceAngles(m_models);
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        // Qt's angles grow counter-clockwise on screen, as the slices do.
        QPainterPath wedge(centre);
        wedge.arcTo(circle, slices[i].startDegrees, slices[i].sweepDegrees);
        wedge.closeSubpath();
        painter.setBrush(m_models[i].fillColor().color());
        painter.drawPath(wedge);
    }
}
