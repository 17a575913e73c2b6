// What the five-day chart strokes on every paint, from what reloadData computed: the grid with
// the five day columns, each day's price line over the shaded area with its volume bars, the
// superimposed lines, the average lines, the trade markers and the crosshair, then the drawings.
#include "chart/fiveday/QVFiveDayTimeChart.h"

#include "chart/KTimeTradeInfoView.h"
#include "chart/model/KLineChartEntity.h"
#include "chart/model/QVKlineTimeDrawObj.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

void QVFiveDayTimeChart::paintContent(QPainter& painter)
{
    painter.save();
    drawGrid(painter);
    drawPriceAndVolume(painter);
    drawSuperimposeLines(painter);
    drawAverageLines(painter);
    drawTradeTags(painter);
    drawCrosshair(painter);
    painter.restore();
    if (m_drawingPainter)
        m_drawingPainter(painter);
}

void QVFiveDayTimeChart::drawGrid(QPainter& p) const
{
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(m_lineColor.color(), 1.0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const double right = std::min(pf.x() + pf.width(), double(width()) - 1);
    const auto vertical = [&](double x, double bottom, double top) {
        const double px = std::floor(std::min(x, right)) + 0.5;
        p.drawLine(QPointF(px, h - bottom), QPointF(px, h - top));
    };
    for (int k = 0; k <= qv::kFiveDayColumns; ++k) {
        const double x = pf.x() + k * pf.width() / qv::kFiveDayColumns;
        vertical(x, pf.y(), pf.y() + pf.height());
        if (m_needVol)
            vertical(x, vf.y(), vf.y() + vf.height());
    }
    if (m_frames.volPad == 0)
        return;
    const auto horizontal = [&](double y, double x0, double x1) {
        const double py = std::min(std::floor(h - y), h - 1) + 0.5;
        p.drawLine(QPointF(x0, py), QPointF(x1, py));
    };
    horizontal(pf.y() + pf.height(), pf.x(), pf.x() + pf.width());
    if (m_frames.pricePadCount >= 2) {
        const double m = pf.y() + pf.height() / 2;
        const int half = m_frames.pricePadCount / 2;
        for (int k = 0; k < half; ++k)
            horizontal(m + k * m_frames.pricePad, pf.x(), pf.x() + pf.width());
        for (int k = 1; k < half; ++k)
            horizontal(m - k * m_frames.pricePad, pf.x(), pf.x() + pf.width());
    }
    if (m_needVol) {
        for (int j = 0; vf.y() + j * m_frames.volPad < vf.y() + vf.height(); ++j)
            horizontal(vf.y() + j * m_frames.volPad, vf.x(), vf.x() + vf.width());
        QPen sep(m_separatorColor.color(), 1.0);
        sep.setCapStyle(Qt::FlatCap);
        p.setPen(sep);
        horizontal(vf.y() + vf.height(), vf.x(), vf.x() + vf.width());
    }
}

void QVFiveDayTimeChart::drawPriceAndVolume(QPainter& p) const
{
    if (m_points.empty())
        return;
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    const double w = m_volBarWidth;
    const bool bars = m_needVol && vf.height() > 0;
    std::vector<QRectF> rise, fall;
    QPainterPath area;
    std::vector<QPainterPath> lines;
    bool anyPoint = false;
    double firstX = 0, lastX = 0;
    const int base = int(std::lround(h - vf.y()));
    for (size_t d = 0; d < m_points.size(); ++d) {
        const qv::TimeChartPoints& day = m_points[d];
        if (day.empty())
            continue;
        QPainterPath line;
        bool started = false;
        for (size_t k = 0; k < day.size(); ++k) {
            const qv::TimeChartPoint& pt = day[k];
            if (pt.empty)
                continue;
            double x = pf.x() + pt.price.x();
            if (d == 4 && qint64(k) == m_pointCount - 1)
                x += w;
            const QPointF at(x, h - (pf.y() + pt.price.y()));
            if (!started) {
                line.moveTo(at);
                started = true;
            } else {
                line.lineTo(at);
            }
            if (!anyPoint) {
                area.moveTo(at);
                firstX = x;
                anyPoint = true;
            } else {
                area.lineTo(at);
            }
            lastX = x;
            if (!bars)
                continue;
            std::optional<bool> rising;
            if (k > 0) {
                if (!day[k - 1].empty)
                    rising = pt.price.y() >= day[k - 1].price.y();
            } else if (m_entity && qsizetype(d) < m_entity->fiveDayRecords.size() && m_entity->fiveDayRecords[d]
                       && !m_entity->fiveDayRecords[d]->records.isEmpty()) {
                const auto& dayEntity = *m_entity->fiveDayRecords[d];
                rising = qv::textDoubleValue(dayEntity.records.first()->price) > qv::textDoubleValue(dayEntity.yClose);
            }
            if (!rising)
                continue;
            const double left = vf.x() + pt.volume.x() - w / 4;
            const int top = int(std::lround(h - vf.y() - pt.volume.y()));
            if (base > top)
                (*rising ? rise : fall).emplace_back(left, top, std::max(1.0, w / 2), base - top);
        }
        lines.push_back(line);
    }
    if (bars) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(m_increaseColor.color());
        p.drawRects(rise.data(), int(rise.size()));
        p.setBrush(m_decreaseColor.color());
        p.drawRects(fall.data(), int(fall.size()));
    }
    if (anyPoint) {
        const double bottom = h - pf.y();
        area.lineTo(lastX, bottom);
        area.lineTo(firstX, bottom);
        area.closeSubpath();
        const QColor fill = m_priceLineColor.color();
        const double a = 0.1;
        const auto combined = [&](double g) { return 1 - (1 - a) * (1 - a * g); };
        QLinearGradient gradient(QPointF(0, h - (pf.y() + pf.height())), QPointF(0, bottom));
        QColor top = fill;
        top.setAlphaF(float(combined(1.0)));
        QColor low = fill;
        low.setAlphaF(float(combined(0.0)));
        gradient.setColorAt(0.0, top);
        gradient.setColorAt(0.5, top);
        gradient.setColorAt(0.9, low);
        gradient.setColorAt(1.0, low);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawPath(area);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_priceLineColor.color(), 1.0));
    for (const QPainterPath& line : lines)
        p.drawPath(line);
}

void QVFiveDayTimeChart::drawSuperimposeLines(QPainter& p) const
{
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    const bool mirrored = m_timeReverse && m_drawSuperimposeTags && m_arrSuperimpose.size() == 1;
    const double mid = pf.y() + pf.height() / 2;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < m_superPoints.size() && qsizetype(i) < m_arrSuperimpose.size(); ++i) {
        const auto& obj = m_arrSuperimpose[qsizetype(i)];
        const qint64 otherType = obj->chartEntity && obj->chartEntity->stockModel
            ? obj->chartEntity->stockModel->stockType()
            : m_stockType;
        const bool perDay = (m_stockType == 1000 || m_stockType == 1002) && otherType != m_stockType;
        p.setPen(QPen(priceLineColorForIndex(qsizetype(i) + 1), 1.0));
        QPainterPath path;
        bool started = false;
        const qv::FiveDayPoints& days = m_superPoints[i];
        for (size_t d = 0; d < days.size(); ++d) {
            if (days[d].empty())
                continue;
            if (perDay) {
                path = QPainterPath();
                started = false;
            }
            for (size_t k = 0; k < days[d].size(); ++k) {
                const qv::TimeChartPoint& pt = days[d][k];
                if (pt.empty)
                    continue;
                double x = pf.x() + pt.price.x();
                if (d == 4 && qint64(k) == m_pointCount - 1)
                    x += m_volBarWidth;
                double y = pf.y() + pt.price.y();
                if (mirrored)
                    y = 2 * mid - y;
                const QPointF at(x, h - y);
                if (!started) {
                    path.moveTo(at);
                    started = true;
                } else {
                    path.lineTo(at);
                }
            }
            if (perDay)
                p.drawPath(path);
        }
        if (!perDay)
            p.drawPath(path);
    }
}

void QVFiveDayTimeChart::drawAverageLines(QPainter& p) const
{
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_avgColor.color(), 1.0));
    for (size_t d = 0; d < m_points.size(); ++d) {
        QPainterPath path;
        bool started = false;
        for (size_t k = 0; k < m_points[d].size(); ++k) {
            const qv::TimeChartPoint& pt = m_points[d][k];
            if (pt.empty)
                continue;
            double x = pf.x() + pt.average.x();
            if (d == 4 && qint64(k) == m_pointCount - 1)
                x += m_volBarWidth;
            const QPointF at(x, h - (pf.y() + pt.average.y()));
            if (!started) {
                path.moveTo(at);
                started = true;
            } else {
                path.lineTo(at);
            }
        }
        p.drawPath(path);
    }
}

void QVFiveDayTimeChart::drawTradeTags(QPainter& p)
{
    m_tradeTagFrames.clear();
    if (!m_supportTradeTag || m_tradeTags.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const qv::FiveDayTradeTag& tag : m_tradeTags) {
        const QRectF c = qv::fiveDayTradeTagFrame(tag);
        const QRectF frame(c.x(), height() - c.y() - c.height(), c.width(), c.height());
        KTimeTradeInfoView::Colours colours;
        colours.fill = KTimeTradeInfoView::kindFillColor(tag.kind);
        KTimeTradeInfoView::paintMarker(p, frame, tag.kind, colours);
        m_tradeTagFrames.push_back(frame);
    }
}

void QVFiveDayTimeChart::drawCrosshair(QPainter& p) const
{
    if (!m_cross.visible)
        return;
    const double h = height();
    QPen pen(qv::ThemeColor::named(QStringLiteral("kTheme_l_cross")).color(), 1.0);
    pen.setDashPattern({6, 6});
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    const auto flip = [h](const QLineF& l) { return QLineF(l.x1(), h - l.y1(), l.x2(), h - l.y2()); };
    p.drawLine(flip(m_cross.horizontal));
    if (!m_cross.minute)
        return;
    p.drawLine(flip(m_cross.vertical));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(m_priceLineColor.color());
    p.drawEllipse(QPointF(m_cross.priceDot.x(), h - m_cross.priceDot.y()), 5, 5);
    p.setBrush(m_avgColor.color());
    p.drawEllipse(QPointF(m_cross.averageDot.x(), h - m_cross.averageDot.y()), 5, 5);
}

void QVFiveDayTimeChart::hoverTradeTags(const QPointF& w)
{
    qsizetype hit = -1;
    for (size_t i = 0; i < m_tradeTagFrames.size(); ++i)
        if (m_tradeTagFrames[i].contains(w))
            hit = qsizetype(i);
    if (hit == m_hoverTag)
        return;
    if (m_hoverTag >= 0)
        if (auto* d = m_delegate.get())
            d->fiveDayTimeChartHoverOutEntrustTag(this, m_hoverTag);
    m_hoverTag = hit;
    if (hit >= 0)
        if (auto* d = m_delegate.get())
            d->fiveDayTimeChartHoverInEntrustTag(this, hit, m_tradeTagFrames[size_t(hit)].toRect());
}
