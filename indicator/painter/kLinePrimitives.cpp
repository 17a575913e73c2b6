// The series painter's primitives (ring, polyline, rectangle, barrier lines, dashes) and the series
// made of them alone: SAR dots (type 1) and the analysis columns and line (types 125 and 126).
#include "indicator/painter/kLine.h"

#include "indicator/painter/kLineEntries.h"
#include "indicator/painter/kLineRaster.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// Dashed strokes of the polyline and barrier lines: 8 points drawn, 8 left out, from a drawn one.
constexpr double kDashOn = 8;
constexpr double kDashOff = 8;

} // namespace

void kLine::strokePolyline(QPainter& p, const QPolygonF& line, double on, double off)
{
    if (line.size() < 2)
        return;
    // A solid antialiased pen at most a pixel wide is written into the picture directly.
    const QPen& pen = p.pen();
    const bool direct = m_raster && p.testRenderHint(QPainter::Antialiasing) && pen.style() == Qt::SolidLine &&
                        pen.brush().style() == Qt::SolidPattern && !pen.isCosmetic() &&
                        m_raster->isThinPen(pen.widthF());
    if (on <= 0 || off <= 0) {
        QVarLengthArray<QPointF, 256> view(line.size());
        for (qsizetype i = 0; i < line.size(); ++i)
            view[i] = viewPoint(line.at(i));
        if (direct)
            m_raster->strokeThin(view.constData(), view.size(), pen.color(), pen.widthF());
        else
            p.drawPolyline(view.constData(), int(view.size()));
        return;
    }
    // The drawn stretches of the pattern along the whole line, in points whatever the pen's width
    // (a QPen dash pattern would count in pen widths). Only the part of a segment near the frame
    // is cut into dashes; the pattern runs on over the rest.
    const double margin = p.pen().widthF() + 1;
    const QRectF near(-margin, -margin, width() + 2 * margin, height() + 2 * margin);
    QVarLengthArray<QLineF, 64> dashes;
    const double period = on + off;
    double phase = 0; // distance into the current period
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line.at(i - 1);
        const QPointF b = line.at(i);
        const double length = QLineF(a, b).length();
        if (!std::isfinite(length) || length <= 0)
            continue;
        double t0 = 0, t1 = 1;
        if (!qv::kline::clipSegment(a, b, near, t0, t1)) {
            phase = std::fmod(phase + length, period);
            continue;
        }
        double done = t0 * length;
        const double end = t1 * length;
        phase = std::fmod(phase + done, period);
        while (done < end) {
            const double step = std::min(end - done, (phase < on ? on : period) - phase);
            if (phase < on) {
                const QPointF from = a + (b - a) * (done / length);
                const QPointF to = a + (b - a) * ((done + step) / length);
                dashes.append(QLineF(viewPoint(from), viewPoint(to)));
            }
            done += step;
            phase += step;
            if (phase >= period)
                phase -= period;
        }
        phase = std::fmod(phase + (length - end), period);
    }
    if (dashes.isEmpty())
        return;
    if (direct)
        m_raster->strokeThin(reinterpret_cast<const QPointF*>(dashes.constData()), 2 * dashes.size(), pen.color(),
                             pen.widthF(), true);
    else
        p.drawLines(dashes.constData(), int(dashes.size()));
}

void kLine::drawRectangle(QPainter& p, const QRectF& rect, const QColor& color, bool isFill)
{
    if (isFill) {
        if (rect.width() != 0 && rect.height() != 0) {
            if (m_raster && !p.testRenderHint(QPainter::Antialiasing))
                m_raster->fillRect(viewRect(rect), color);
            else
                p.fillRect(viewRect(rect), color);
        }
        return;
    }
    // The outline runs half a point inside the edges; a rectangle under a point wide or tall has
    // no inset rectangle and draws nothing.
    const QRectF inset = rect.normalized().adjusted(0.5, 0.5, -0.5, -0.5);
    if (inset.width() < 0 || inset.height() < 0)
        return;
    const qv::kline::PenKeeper keep(p);
    const QRectF view = viewRect(inset);
    if (m_backgroundColor.alpha() > 0)
        p.fillRect(view, m_backgroundColor);
    // A half-point outline narrower than a pixel (a screen of one pixel per point) is drawn as the
    // pixel under its centre line at the colour's full strength: anti-aliased, it spreads over two
    // pixels at half strength and reads as a faint smudge beside the solid bodies (a hollow candle
    // in the dark skin all but vanishes).
    const QTransform device = p.deviceTransform();
    if (0.5 * std::hypot(device.m11(), device.m12()) >= 1.0) {
        p.setPen(qv::kline::pen(color, 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(view);
        return;
    }
    const QRectF centres = device.mapRect(view);
    const double left = std::floor(centres.left()) + 0.5;
    const double top = std::floor(centres.top()) + 0.5;
    const double right = std::floor(centres.right()) + 0.5;
    const double bottom = std::floor(centres.bottom()) + 0.5;
    // Through pixel centres, without anti-aliasing, a cosmetic pen fills exactly those pixels.
    const QRectF edges = device.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    QPen edge(color);
    edge.setWidth(0); // one device pixel
    p.setPen(edge);
    p.drawLine(QPointF(edges.left(), edges.top()), QPointF(edges.right(), edges.top()));
    p.drawLine(QPointF(edges.right(), edges.top()), QPointF(edges.right(), edges.bottom()));
    p.drawLine(QPointF(edges.right(), edges.bottom()), QPointF(edges.left(), edges.bottom()));
    p.drawLine(QPointF(edges.left(), edges.bottom()), QPointF(edges.left(), edges.top()));
    p.restore();
}

void kLine::drawCircle(QPainter& p, const QPointF& center, double radius, const QColor& color)
{
    const double r = radius >= 1.5 ? radius - 0.5 : radius;
    const qv::kline::PenKeeper keep(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(qv::kline::pen(color, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(viewPoint(center), r, r);
}

void kLine::drawLineWithContext(QPainter& p, const QVariantList& points, bool isDash, const QColor& lineColor)
{
    QPolygonF line;
    line.reserve(points.size());
    for (const QVariant& v : points)
        line.append(qv::kline::pointOf(v));
    drawLineWithContext(p, line, isDash, lineColor);
}

void kLine::drawLineWithContext(QPainter& p, const QPolygonF& points, bool isDash, const QColor& lineColor)
{
    if (points.isEmpty())
        return;
    // Points below the painter or above its height are left out (the missing-value marker among
    // them); the line joins the kept points on either side of one.
    const double top = std::floor(height());
    // floor(y) <= top, top being whole and finite, is y < top + 1 (NaN fails both), without a
    // library call per point.
    const double above = top + 1;
    QPolygonF line;
    line.reserve(points.size());
    for (const QPointF& pt : points) {
        if (pt.y() >= 0 && pt.y() < above)
            line.append(pt);
    }
    // In a painted span, an undashed line ascending in x keeps the segments that reach it and two
    // more on either side (a piece's ends then lie clear of what it paints).
    if (hasPaintedSpan() && !isDash && line.size() > 2) {
        const double reach = m_lineWidth / 2;
        // Read through the data pointer: the walk runs over every point of every line each paint.
        const QPointF* pts = line.constData();
        qsizetype first = -1, last = -1;
        bool ascending = true;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0 && pts[i].x() < pts[i - 1].x()) {
                ascending = false;
                break;
            }
            if (inPaintedSpan(pts[i].x(), reach)) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        if (ascending) {
            if (first < 0) {
                // Nothing in the span: the one segment that may cross it whole is kept.
                qsizetype i = 0;
                while (i < line.size() && pts[i].x() < m_spanLeft)
                    ++i;
                first = i - 1;
                last = i;
            }
            first = std::max<qsizetype>(0, first - 2);
            last = std::min<qsizetype>(line.size() - 1, last + 2);
            if (first > 0 || last < line.size() - 1)
                line = line.mid(first, last - first + 1);
        }
    }
    const qv::kline::PenKeeper keep(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(qv::kline::pen(colorOr(lineColor), m_lineWidth));
    p.setBrush(Qt::NoBrush);
    strokePolyline(p, line, isDash ? kDashOn : 0, kDashOff);
}

void kLine::drawBarrierWithContext(QPainter& p, const QVariantList& points, bool isDash, const QColor& lineColor)
{
    if (points.isEmpty())
        return;
    const qv::kline::PenKeeper keep(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(qv::kline::pen(colorOr(lineColor), m_lineWidth));
    p.setBrush(Qt::NoBrush);
    const bool vertical = m_drawingType == kVerticalBarriers;
    for (const QVariant& v : points) {
        const QPointF pt = qv::kline::pointOf(v);
        QPolygonF line;
        if (vertical)
            line << QPointF(pt.x(), 0) << QPointF(pt.x(), height());
        else
            line << QPointF(0, pt.y()) << QPointF(width(), pt.y());
        strokePolyline(p, line, isDash ? kDashOn : 0, kDashOff);
    }
}

void kLine::drawSARWithContext(QPainter& p)
{
    for (qsizetype i = 0; i < m_walk->size(); ++i) {
        const qv::PointElements::Element el = m_walk->at(i);
        if (el.size() < 2)
            return;
        if (!inPaintedSpan(el.point(0).x(), m_lineWidth + 1))
            continue;
        const qint64 trend = el.integer(1);
        const QColor c = trend == 0 ? color() : trend == -1 ? asColor() : desColor();
        drawCircle(p, el.point(0), m_lineWidth, c);
    }
}

void kLine::drawAnalyzeHistogramWithContext(QPainter& p)
{
    const double w = m_lineWidth;
    for (qsizetype i = 0; i < m_walk->size(); ++i) {
        const qv::PointElements::Element el = m_walk->at(i);
        if (el.size() < 2)
            return;
        // The host puts the lower end first; the column rises from it.
        const QPointF a = el.point(0);
        const QPointF b = el.point(1);
        drawRectangle(p, QRectF(a.x() - w / 2, a.y(), w, std::abs(b.y() - a.y())),
                      qv::skinColor(QStringLiteral("kTheme_l_proportion")), true);
    }
}

void kLine::drawAnalyzeKLineWithContext(QPainter& p)
{
    QPainterPath path;
    bool first = true;
    for (const QVariant& v : points()) {
        const QPointF pt = viewPoint(qv::kline::pointOf(v));
        if (first) {
            path.moveTo(pt);
            first = false;
        } else {
            path.lineTo(pt);
        }
    }
    drawLine(path, p);
}
