/*
 * Draws bid and ask quantities as two filled curves with a grid, price labels and a cross at the
 * hovered point. New data rebuilds the series and maps it to the view's size; a resize only maps
 * it again. Positions are kept in chart coordinates, with y growing upward from the bottom edge,
 * and pass through flip just before painting. Mouse events store only a position and a flag, and
 * each paint looks up the point to mark from them, so the cross follows new data under a still
 * pointer.
 */
#include "quote/QVDepthTradeDisChartVC.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Grid lines start here, just right of the quantity labels, which span 5 to 55.
constexpr double kLeftSpace = 56;
constexpr double kBase = qv::kDepthDisBase;

QColor depthTradeSkin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }

} // namespace

// Without tracking, moves would arrive only while a button is held and the cross would not follow
// a plain hover.
QVDepthTradeDisChartVC::QVDepthTradeDisChartVC(QWidget* parent) : QVBaseView(parent) { setMouseTracking(true); }

void QVDepthTradeDisChartVC::updateDepthTradeDisChartData(const QList<FiveLevModel>& bids,
                                                          const QList<FiveLevModel>& asks)
{
    m_series = qv::depthDistribution(bids, asks);
    qv::mapDepthDistribution(m_series, width(), height());
    update();
}

void QVDepthTradeDisChartVC::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    qv::mapDepthDistribution(m_series, width(), height());
    update();
}

void QVDepthTradeDisChartVC::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    // Turned to chart coordinates here, so mouseAt expects y measured from the bottom.
    mouseAt(QPointF(event->position().x(), height() - event->position().y()));
}

void QVDepthTradeDisChartVC::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    mouseGone();
}

void QVDepthTradeDisChartVC::mouseAt(const QPointF& chartPoint)
{
    // Below the base line lies the strip of price labels; hovering there shows no cross.
    m_mouseEnter = chartPoint.y() >= kBase;
    m_mouse = chartPoint;
    update();
}

void QVDepthTradeDisChartVC::mouseGone()
{
    m_mouseEnter = false;
    update();
}

// One index runs over both sides, bids first: with 10 bids, 12 means asks[2]. It is -1 when there
// is nothing to mark.
qsizetype QVDepthTradeDisChartVC::crossIndex() const
{
    if (!m_mouseEnter || (m_series.bids.isEmpty() && m_series.asks.isEmpty()))
        return -1;
    return qv::depthDisHit(m_series, m_mouse.x());
}

// Shared by measuring and painting; a different font in either would make the price label
// rectangles misfit their text.
QFont QVDepthTradeDisChartVC::labelFont() const
{
    QFont f = font();
    qv::setFontPixels(f, 10);
    return f;
}

void QVDepthTradeDisChartVC::paintContent(QPainter& p)
{
    p.setFont(labelFont());
    drawGrid(p);
    drawSide(p, true);
    drawSide(p, false);
    // The quantities over the curves, so that a deep side's fill never hides them.
    drawGridLabels(p);
    p.setPen(depthTradeSkin("kTheme_t_ksidebar_value"));
    // These rectangles come back already flipped, so they are drawn as they are.
    for (const auto& [r, text] : priceLabels())
        p.drawText(r, Qt::AlignCenter, text);
    drawCross(p);
}

// Labels are placed in order of importance: the two inner ends of the curves first, then the outer
// ends. One that comes within 6 pixels of a label already placed is dropped, so changing the order
// changes which prices survive in a narrow view.
QList<std::pair<QRectF, QString>> QVDepthTradeDisChartVC::priceLabels() const
{
    QList<std::pair<QRectF, QString>> out;
    const QFontMetricsF fm(labelFont());
    const double w = width();
    constexpr double kGap = 6;
    // A label that ends at (leftOfPoint) or starts at its point, pushed back inside the view.
    const auto place = [&](const qv::DepthDisPoint& pt, bool leftOfPoint) {
        const double textW = std::ceil(fm.horizontalAdvance(pt.price)) + 2;
        // Also keeps the clamp below valid, as its upper bound must not fall under 0.
        if (textW > w)
            return;
        double x = leftOfPoint ? pt.at.x() - textW : pt.at.x();
        x = std::clamp(x, 0.0, w - textW);
        const QRectF r = flip(QRectF(x, 5, textW, 14));
        for (const auto& [other, text] : std::as_const(out))
            if (r.adjusted(-kGap, 0, kGap, 0).intersects(other))
                return;
        out.append({r, pt.price});
    };
    const QList<qv::DepthDisPoint>& bids = m_series.bids;
    const QList<qv::DepthDisPoint>& asks = m_series.asks;
    if (!bids.isEmpty())
        place(bids.last(), true);
    if (!asks.isEmpty())
        place(asks.first(), false);
    // With a single point, first and last are the same and its price is already placed.
    if (bids.size() >= 2)
        place(bids.first(), false);
    if (asks.size() >= 2)
        place(asks.last(), true);
    return out;
}

void QVDepthTradeDisChartVC::drawGrid(QPainter& p) const
{
    const double plot = height() - kBase - qv::kDepthDisTop;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(depthTradeSkin("kTheme_l_kgrid_split"), 1));
    for (int i = 0; i < 4; ++i) {
        // Rows split the plot into thirds, from the base (i = 0) to the top margin (i = 3). The
        // half pixel centres the 1-wide pen on a pixel row.
        const double row = std::floor(height() - (kBase + i * plot / 3)) + 0.5;
        p.drawLine(QPointF(kLeftSpace, row), QPointF(width(), row));
    }
}

void QVDepthTradeDisChartVC::drawGridLabels(QPainter& p) const
{
    // A zero maximum would only print three zeros.
    if (m_series.numMaxValue / 3 == 0)
        return;
    const double plot = height() - kBase - qv::kDepthDisTop;
    p.setPen(depthTradeSkin("kTheme_t_ksidebar_value"));
    // The base line gets no label; a maximum of 900 gives 300, 600 and 900 going up.
    for (int i = 1; i < 4; ++i) {
        const double y = kBase + i * plot / 3;
        p.drawText(flip(QRectF(5, y - 15, 50, 20)), Qt::AlignCenter, QString::asprintf("%.f", m_series.numMaxValue / 3 * i));
    }
}

void QVDepthTradeDisChartVC::drawSide(QPainter& p, bool bid) const
{
    const QList<qv::DepthDisPoint>& points = bid ? m_series.bids : m_series.asks;
    QList<QPointF> used;
    // Points mapped outside the view are left out, and the curve then joins their neighbours
    // directly.
    for (const qv::DepthDisPoint& pt : points)
        if (pt.at.y() >= 0 && int(pt.at.y()) <= height())
            used << pt.at;
    if (!used.isEmpty()) {
        QPainterPath line;
        line.moveTo(flip(used.first()));
        for (qsizetype i = 1; i < used.size(); ++i)
            line.lineTo(flip(used[i]));
        // The area is a copy closed down to the base, so the stroke drawn later follows the curve
        // alone and not the sides or bottom of the fill.
        QPainterPath area = line;
        area.lineTo(flip(QPointF(used.last().x(), kBase)));
        area.lineTo(flip(QPointF(used.first().x(), kBase)));
        area.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(depthTradeSkin(bid ? "kTheme_Bid_Chart" : "kTheme_Ask_Chart"));
        p.drawPath(area);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(depthTradeSkin(bid ? "kTheme_l_kline_Bid_Chart" : "kTheme_l_kline_Ask_Chart"), 1));
        p.drawPath(line);
    }
}

void QVDepthTradeDisChartVC::drawCross(QPainter& p) const
{
    const qsizetype i = crossIndex();
    if (i < 0)
        return;
    const bool bid = i < m_series.bids.size();
    // Undoes the joint index of crossIndex by taking off the bid count.
    const qv::DepthDisPoint& pt = bid ? m_series.bids[i] : m_series.asks[i - m_series.bids.size()];
    const double x = pt.at.x(), y = pt.at.y();
    QPen dash(depthTradeSkin("kTheme_l_cross"), 1);
    dash.setDashPattern({4, 4});
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(dash);
    p.drawLine(flip(QPointF(x, kBase)), flip(QPointF(x, height())));
    p.drawLine(flip(QPointF(20, y)), flip(QPointF(width(), y)));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(depthTradeSkin(bid ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg"));
    p.drawEllipse(flip(pt.at), 4, 4);
    QRectF priceRect(x - 25, 5, 60, 15);
    // Keeps the 60-wide box inside the view: in a 300-wide chart, x = 290 would span 265 to 325,
    // so the box moves to 240.
    if (priceRect.x() < 0)
        priceRect.moveLeft(0);
    else if (priceRect.right() > width())
        priceRect.moveLeft(width() - 60);
    const QRectF qtyRect(0, y - 5, 60, 15);
    for (const auto& [r, t] : {std::pair{priceRect, pt.price}, std::pair{qtyRect, QString::number(pt.total)}}) {
        p.fillRect(flip(r), depthTradeSkin("kTheme_kline_cross_bg"));
        // Set again here because the dot above was drawn with no pen, which would leave the text
        // invisible.
        p.setPen(depthTradeSkin("kTheme_t_ksidebar_value"));
        p.drawText(flip(r), Qt::AlignCenter, t);
    }
}
