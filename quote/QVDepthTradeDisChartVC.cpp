#include "quote/QVDepthTradeDisChartVC.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kLeftSpace = 56;
constexpr double kBase = qv::kDepthDisBase;

QColor depthTradeSkin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }

} // namespace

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
    mouseAt(QPointF(event->position().x(), height() - event->position().y()));
}

void QVDepthTradeDisChartVC::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    mouseGone();
}

void QVDepthTradeDisChartVC::mouseAt(const QPointF& chartPoint)
{
    m_mouseEnter = chartPoint.y() >= kBase;
    m_mouse = chartPoint;
    update();
}

void QVDepthTradeDisChartVC::mouseGone()
{
    m_mouseEnter = false;
    update();
}

qsizetype QVDepthTradeDisChartVC::crossIndex() const
{
    if (!m_mouseEnter || (m_series.bids.isEmpty() && m_series.asks.isEmpty()))
        return -1;
    return qv::depthDisHit(m_series, m_mouse.x());
}

void QVDepthTradeDisChartVC::paintContent(QPainter& p)
{
    QFont f = font();
    f.setPointSizeF(10);
    p.setFont(f);
    drawGrid(p);
    drawSide(p, true);
    drawSide(p, false);
    drawCross(p);
}

void QVDepthTradeDisChartVC::drawGrid(QPainter& p) const
{
    const double plot = height() - kBase - qv::kDepthDisTop;
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 4; ++i) {
        const double y = kBase + i * plot / 3;
        p.setPen(QPen(depthTradeSkin("kTheme_l_kgrid_split"), 1));
        const double row = std::floor(height() - y) + 0.5;
        p.drawLine(QPointF(kLeftSpace, row), QPointF(width(), row));
        if (i >= 1 && m_series.numMaxValue / 3 != 0) {
            p.setPen(depthTradeSkin("kTheme_t_ksidebar_value"));
            p.drawText(flip(QRectF(5, y - 15, 50, 20)), Qt::AlignCenter,
                       QString::asprintf("%.f", m_series.numMaxValue / 3 * i));
        }
    }
}

void QVDepthTradeDisChartVC::drawSide(QPainter& p, bool bid) const
{
    const QList<qv::DepthDisPoint>& points = bid ? m_series.bids : m_series.asks;
    QList<QPointF> used;
    for (const qv::DepthDisPoint& pt : points)
        if (pt.at.y() >= 0 && int(pt.at.y()) <= height())
            used << pt.at;
    if (!used.isEmpty()) {
        QPainterPath line;
        line.moveTo(flip(used.first()));
        for (qsizetype i = 1; i < used.size(); ++i)
            line.lineTo(flip(used[i]));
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
    if (points.isEmpty())
        return;
    // End prices under the base line; labels that would collide with the other side's are left out.
    p.setPen(depthTradeSkin("kTheme_t_ksidebar_value"));
    const double w = width();
    const double firstX = points.first().at.x();
    const bool otherSide = bid ? !m_series.asks.isEmpty() : !m_series.bids.isEmpty();
    if (bid || !(otherSide && (firstX + 50 > w - 50 || firstX < 50)))
        p.drawText(flip(QRectF(firstX, 5, 50, 14)), Qt::AlignCenter, points.first().price);
    if (points.size() >= 2) {
        const double lastX = points.last().at.x();
        if (!bid || !(otherSide && (lastX - 50 < 50 || lastX > w - 50)))
            p.drawText(flip(QRectF(lastX - 50, 5, 50, 14)), Qt::AlignCenter, points.last().price);
    }
}

void QVDepthTradeDisChartVC::drawCross(QPainter& p) const
{
    const qsizetype i = crossIndex();
    if (i < 0)
        return;
    const bool bid = i < m_series.bids.size();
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
    if (priceRect.x() < 0)
        priceRect.moveLeft(0);
    else if (priceRect.right() > width())
        priceRect.moveLeft(width() - 60);
    const QRectF qtyRect(0, y - 5, 60, 15);
    for (const auto& [r, t] : {std::pair{priceRect, pt.price}, std::pair{qtyRect, QString::number(pt.total)}}) {
        p.fillRect(flip(r), depthTradeSkin("kTheme_kline_cross_bg"));
        p.setPen(depthTradeSkin("kTheme_t_ksidebar_value"));
        p.drawText(flip(r), Qt::AlignCenter, t);
    }
}
