// What the time-sharing chart strokes on every paint, from what reloadData computed: the grid,
// the vertical time rules, the average-price line, the volume bars, the shaded area and the price
// line, in that order (later ones lie on top).
#include "chart/QVTimeChart.h"

#include "models/chart/KLineChartEntity.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVNumberFit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

void QVTimeChart::paintContent(QPainter& painter)
{
    const qv::ElidedNumberPaintScope counting(this);
    if (m_timeChartType != 2)
        qv::noteElidedNumber(clippedScaleLabels());
    painter.save();
    drawHorizontalGrid(painter);
    if (m_timeChartType != 2) {
        drawVerticalRules(painter);
        if (_supportFSDepthMap())
            drawLvlDeptMap(painter);
        drawAveragePriceLine(painter);
    }
    drawTimeChartLayer(painter);
    drawSuperimposeTimeChart(painter);
    if (m_timeChartType != 2) {
        drawEntrustTradeInfo(painter);
        drawCrosshair(painter);
    }
    painter.restore();
    if (m_drawingPainter)
        m_drawingPainter(painter);
}

void QVTimeChart::drawHorizontalGrid(QPainter& p) const
{
    const double h = height();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const qv::GridRule& rule : m_gridRules) {
        QPen pen;
        switch (rule.kind) {
        case qv::GridRule::Kind::Grid: pen = QPen(m_lineColor.color(), rule.width); break;
        case qv::GridRule::Kind::PreviousClose: pen = QPen(m_closeLineColor.color(), rule.width); break;
        case qv::GridRule::Kind::PreviousCloseDashed:
            pen = QPen(m_lineColor.color(), rule.width);
            pen.setDashPattern({3, 3});
            break;
        case qv::GridRule::Kind::VolumeEdge: pen = QPen(m_volumeEdgeColor.color(), rule.width); break;
        }
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        // Whole-pixel rows so that thin rules stay sharp; the top edge stays inside the view.
        const double y = std::min(std::floor(h - rule.y), h - 1) + 0.5;
        p.drawLine(QPointF(rule.x0, y), QPointF(rule.x1, y));
    }
}

void QVTimeChart::drawVerticalRules(QPainter& p) const
{
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    const auto segment = [&](double x, double bottom, double top) {
        const double px = std::floor(x) + 0.5;
        p.drawLine(QPointF(px, h - bottom), QPointF(px, h - top));
    };
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen thin(m_lineColor.color(), 1.0);
    thin.setCapStyle(Qt::FlatCap);
    p.setPen(thin);
    if (m_axis.sessionRules) {
        const double right = std::min(pf.x() + pf.width(), double(width()) - 1);
        segment(pf.x(), vf.y(), pf.y() + pf.height());
        segment(right, vf.y(), pf.y() + pf.height());
        for (double v : m_axis.ruleOffsets)
            segment(std::ceil(v + vf.x()), std::trunc(vf.y()), std::trunc(pf.y() + pf.height()));
        return;
    }
    const double right = std::min(pf.x() + pf.width(), double(width()) - 1);
    for (double v : m_axis.ruleOffsets) {
        segment(pf.x() + v, pf.y(), pf.y() + pf.height());
        if (m_needVol)
            segment(pf.x() + v, vf.y(), vf.y() + vf.height());
    }
    segment(pf.x(), pf.y(), pf.y() + pf.height());
    segment(right, pf.y(), pf.y() + pf.height());
    if (m_needVol) {
        segment(vf.x(), vf.y(), vf.y() + vf.height());
        segment(right, vf.y(), vf.y() + vf.height());
    }
    if (m_axis.separatorOffset) {
        QPen bold(m_boldLineColor.color(), 1.0);
        bold.setCapStyle(Qt::FlatCap);
        p.setPen(bold);
        const double x = pf.x() + *m_axis.separatorOffset;
        segment(x, pf.y(), pf.y() + pf.height());
        segment(x, vf.y(), vf.y() + vf.height());
    }
}

void QVTimeChart::drawAveragePriceLine(QPainter& p) const
{
    if (m_points.empty())
        return;
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    QPainterPath path;
    bool started = false;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const qv::TimeChartPoint& pt = m_points[i];
        if (pt.empty)
            continue;
        double x = pf.x() + pt.average.x();
        if (qint64(i) == m_maxCount - 1)
            x += m_volBarWidth;
        const QPointF at(x, h - (pf.y() + pt.average.y()));
        if (!started) {
            path.moveTo(at);
            started = true;
        } else {
            path.lineTo(at);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_avgPriceColor.color(), 1.0));
    p.drawPath(path);
}

void QVTimeChart::drawTimeChartLayer(QPainter& p) const
{
    if (m_points.empty())
        return;
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    const double w = m_volBarWidth;
    QPainterPath line;
    bool started = false;
    double endX = 0;
    const double rise0 = m_range.yCloseValue;

    // Volume bars first: they lie under the area and the lines. Bars are whole pixels; when a
    // minute is wider than 1.6 points a one-pixel gap in the background keeps neighbours apart.
    const bool bars = m_needVol && vf.height() > 0;
    std::vector<QRect> riseBars, fallBars;
    if (bars) {
        riseBars.reserve(m_points.size());
        fallBars.reserve(m_points.size());
    }
    const int base = int(std::lround(h - vf.y()));
    const qv::TimeChartPoint* previous = nullptr;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const qv::TimeChartPoint& pt = m_points[i];
        if (pt.empty)
            continue;
        const bool lastMinute = qint64(i) == m_maxCount - 1;
        const double x = pf.x() + pt.price.x();
        const QPointF at(lastMinute ? x + w : x, h - (pf.y() + pt.price.y()));
        if (!started) {
            line.moveTo(at);
            started = true;
        } else {
            line.lineTo(at);
        }
        endX = at.x();
        if (bars) {
            bool rising = false;
            if (i == 0)
                rising = m_entity && !m_entity->records.isEmpty() && m_entity->records.constFirst()
                    && qv::textDoubleValue(m_entity->records.constFirst()->price) > rise0;
            else
                rising = previous ? pt.price.y() >= previous->price.y() : true;
            const double left = vf.x() + pt.volume.x() - w / 2;
            const int l = int(std::lround(left));
            int r = int(std::lround(left + w));
            if (w > 1.6)
                --r;
            const int top = int(std::lround(h - vf.y() - pt.volume.y()));
            if (base > top)
                (rising ? riseBars : fallBars).emplace_back(l, top, std::max(1, r - l), base - top);
        }
        previous = &pt;
    }
    if (bars) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(m_increaseColor.color());
        p.drawRects(riseBars.data(), int(riseBars.size()));
        p.setBrush(m_decreaseColor.color());
        p.drawRects(fallBars.data(), int(fallBars.size()));
    }

    // The area under the line, down to the bottom of the price frame: its own faint fill, then
    // the line colour fading out downwards, seen through the fill's opacity. Both are in the
    // same colour, so they fold into one gradient fill.
    QPainterPath area = line;
    const double bottom = h - pf.y();
    area.lineTo(endX, bottom);
    area.lineTo(pf.x(), bottom);
    area.closeSubpath();
    const double top = h - (pf.y() + pf.height());
    const QColor fill = QVSkinThemeManager::shareSkinManager().colorForName(m_priceFillName);
    const QColor lineColor = m_priceLineColor.color();
    // The line is stroked over the area's upper edge, so the fill needs no antialiasing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    if (fill.rgb() == lineColor.rgb()) {
        p.setBrush(qv::priceAreaGradient(fill, top, bottom));
        p.drawPath(area);
    } else {
        // A line of another colour than the fill (a warrant listed today on the mini chart): the
        // fill, then the line colour's fade over it.
        QColor faint = fill;
        faint.setAlphaF(0.1f);
        p.setBrush(faint);
        p.drawPath(area);
        p.setBrush(qv::priceAreaFade(lineColor, top, bottom));
        p.drawPath(area);
    }

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_priceLineColor.color(), 1.0));
    p.drawPath(line);
}
