/*
 * Turns chart sizes, value ranges and records into positions and texts for a chart whose y grows
 * upward. The functions keep no state and can be called in any order. gridLines and readoutText
 * spread the percent range over the same height between the margins, so they need the same height,
 * intervals and scales for the readout to agree with the grid.
 */
#include "analysis/model/volatility/QVOptLineChartGeometry.h"

#include <cmath>

namespace qv::optlinechart {

QList<GridLine> gridLines(double height, qint64 intervals, double startScale, double endScale, double priStartScale,
                          double priEndScale)
{
    QList<GridLine> out;
    if (intervals <= 0)
        return out;
    const double n = double(intervals);
    double s = (endScale - startScale) / n;
    double p = (priEndScale - priStartScale) / n;
    // The negated test also turns a NaN step into 0.
    if (!(s > 0))
        s = 0;
    if (!(p > 0))
        p = 0;
    // A height of 240 with 5 intervals gives a row of 40: lines at 20, 60 and so on up to 220.
    const double row = (height - kBottomMargin - kTopMargin) / n;
    for (qint64 i = 0; i <= intervals; ++i) {
        GridLine g;
        g.y = kBottomMargin + double(i) * row;
        g.percentText = QString::asprintf("%.2f%%", startScale + double(i) * s);
        g.priceText = QString::asprintf("%.2f", priStartScale + double(i) * p);
        out << g;
    }
    return out;
}

std::optional<QString> readoutText(double mouseY, double height, qint64 intervals, double startScale, double endScale)
{
    if (!(mouseY > kBottomMargin) || intervals <= 0)
        return std::nullopt;
    const double n = double(intervals);
    double s = (endScale - startScale) / n;
    if (!(s > 0))
        s = 0;
    const double span = height - kTopMargin - kBottomMargin;
    const double v = span > 0 ? startScale + n * s * (mouseY - kBottomMargin) / span : startScale;
    return QString::asprintf("%.2f%% ", v);
}

QList<QPointF> drawablePoints(const QList<QPointF>& points, double frameHeight)
{
    QList<QPointF> out;
    // Whole parts are compared, so for a frame of 200.4 a y of 200.9 stays and 201 goes.
    const double top = std::trunc(frameHeight);
    for (const QPointF& p : points) {
        if (!std::isfinite(p.y()) || !std::isfinite(p.x()) || p.y() < 0 || std::trunc(p.y()) > top)
            continue;
        out << p;
    }
    return out;
}

double lastDateBoxX(double lastPointX)
{
    return std::max(75.0, lastPointX - 37.5);
}

qint64 hoveredIndex(const QList<QVOptionKLineChartModel>& records, double mouseX)
{
    // The comparison is exact, so mouseX must be copied from a record's own x; the first match
    // wins.
    for (qsizetype i = 0; i < records.size(); ++i)
        if (records[i].point.x() == mouseX)
            return i;
    return -1;
}

QList<TimeLabel> timeLabels(const QList<QVOptLineChartTimeEntry>& entries, double bottomMargin)
{
    QList<TimeLabel> out;
    double previousRight = -1;
    bool previousDrawn = false; // so the first label with text is drawn
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QVOptLineChartTimeEntry& e = entries[k];
        const double x = k == 0 ? 0 : e.start.x() - 15;
        TimeLabel l;
        l.box = QRectF(x, (bottomMargin - 17) / 2, 30, 17);
        l.text = e.label;
        const bool last = k == entries.size() - 1;
        // The gap must exceed 15: after a first box ending at 30, an entry starting at 60 (x 45)
        // is skipped, one at 61 is drawn.
        l.drawn = last || (!e.label.isEmpty() && (!previousDrawn || x - 15 > previousRight));
        previousDrawn = l.drawn;
        previousRight = x + 30;
        out << l;
    }
    return out;
}

} // namespace qv::optlinechart
