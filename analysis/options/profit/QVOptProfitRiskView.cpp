/*
 * Turns price and risk samples into a curve and answers the mouse over it. New samples set the
 * value ranges, the ranges and the widget size give the samples their points, and painting and
 * hovering read those stored points, so a resize runs the samples through again. The marks can be
 * placed only while a hover layer exists. The view's own mouse events go first to its hover
 * methods and then to the callbacks; a twin's events enter at the hover methods alone.
 */
#include "analysis/options/profit/QVOptProfitRiskView.h"

#include "analysis/options/profit/QVOptionProfitChartView.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVViewGeometry.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

QVOptProfitRiskView::QVOptProfitRiskView(QWidget* parent) : QWidget(parent)
{
    setupUI();
    setMouseTracking(true);
    qv::followTheme(this);
}

QVOptProfitRiskView::~QVOptProfitRiskView() = default;

void QVOptProfitRiskView::setupUI()
{
    m_verTitLabel = new QVLabel(QVLocalizedString("风险值"), this);
    m_verTitLabel->setObjectName(QStringLiteral("verTitLabel"));
    m_verTitLabel->setFont(qv::optChartFont(11));
    m_verTitLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_verTitLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize title = m_verTitLabel->sizeHint();
    const int titleTop = QVOptChartGeometry::titleTop(title.height());
    m_verTitLabel->setGeometry(10, titleTop, title.width(), title.height());
    m_lastPriceLabel = qv::creatOptChartTipLabel(this);
    m_lastPriceLabel->setObjectName(QStringLiteral("lastPriceLabel"));
    m_priceTipLabel = qv::creatOptChartTipLabel(this);
    m_priceTipLabel->setObjectName(QStringLiteral("priceTipLabel"));
}

QVOptChartGeometry QVOptProfitRiskView::geometryNow() const
{
    // Built afresh from the current size and ranges on each call, so it needs no updating; the
    // points stored in m_data do.
    return QVOptChartGeometry(QSizeF(size()), m_minPrice, m_maxPrice, m_minRisk, m_maxRisk);
}

qv::OptChartHoverLayer* QVOptProfitRiskView::hoverLayer() const
{
    return m_hoverLayer;
}

QRect QVOptProfitRiskView::trackingRect() const
{
    // (20, 10) by (W - 20, H - 20) from the bottom-left: the same band from the top.
    return QRect(20, 10, std::max(0, width() - 20), std::max(0, height() - 20));
}

void QVOptProfitRiskView::setChartDataArr(const QList<QVOptRiskModel>& data)
{
    if (data.isEmpty())
        return;
    m_data = data;
    double lo = data.first().riskValue, hi = lo;
    for (const auto& m : data) {
        lo = std::min(lo, m.riskValue);
        hi = std::max(hi, m.riskValue);
    }
    m_minRisk = lo;
    m_maxRisk = hi;
    // The price range comes from the two ends without a scan, which is why the samples must arrive
    // in ascending price order.
    m_maxPrice = data.last().price;
    m_minPrice = data.first().price;
    // The label's text is set only here, so setLastPrice has to come before the samples.
    m_lastPriceLabel->setVisible(!m_lastPrice.isEmpty());
    if (!m_lastPrice.isEmpty())
        m_lastPriceLabel->setText(QVLocalizedString("现价1") + m_lastPrice);
    // After the ranges, which the mapping uses, and before placeHover, which reads the new points.
    caculateDataToPoint();
    if (!m_lastPrice.isEmpty() && geometryNow().canMapPrices()) {
        const QVOptChartGeometry geo = geometryNow();
        const double x = geo.xOfPrice(QVOptChartGeometry::lastPriceValue(m_lastPrice));
        const double w = qv::optChartTextWidth(m_lastPriceLabel->text());
        m_lastPriceLabel->setGeometry(geo.toWidget(QRectF(x - w / 2, 6, w, 14)).toRect());
    }
    // While the mouse is over the chart its marks move onto the new curve.
    if (m_hoverLayer)
        placeHover(QPointF(m_hoverX, 0));
    update();
}

void QVOptProfitRiskView::caculateDataToPoint()
{
    const QVOptChartGeometry geo = geometryNow();
    // std::min and std::max pass over a NaN in a later sample, but an infinite value or a NaN in
    // the first one ends up in the range; then no points are set and paintEvent leaves out the
    // curve.
    m_pointsValid = geo.canMap() && std::isfinite(m_minRisk) && std::isfinite(m_maxRisk);
    if (!m_pointsValid)
        return;
    for (auto& m : m_data)
        m.riskPoint = geo.pointOf(m.price, m.riskValue);
}

void QVOptProfitRiskView::cleanData()
{
    m_data.clear();
    m_minPrice = m_maxPrice = m_minRisk = m_maxRisk = 0;
    m_pointsValid = false;
    m_lastPriceLabel->hide();
    // Deleting the layer also clears the QPointer, so the null checks elsewhere hold; deleting a
    // null one does nothing.
    delete m_hoverLayer;
    m_priceTipLabel->hide();
    update();
}

void QVOptProfitRiskView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_hoverLayer)
        m_hoverLayer->setGeometry(rect());
    // The points and the label's place depend on the size. The samples go in as a copy, so that
    // the argument is not m_data itself, which the call assigns and rewrites.
    if (!m_data.isEmpty())
        setChartDataArr(QList<QVOptRiskModel>(m_data));
}

// ---- Drawing ----

void QVOptProfitRiskView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QVOptChartGeometry geo = geometryNow();
    const double W = width(), H = height();
    const QColor line = qv::optChartColor("kTheme_kmain_bg2");
    // Takes points measured from the bottom-left: y 20 to 28 is a tick starting 20 pixels above
    // the lower edge.
    const auto seg = [&](QPointF a, QPointF b, const QColor& c) {
        qv::drawLine(painter, geo.toWidget(a), geo.toWidget(b), c, 1, false);
    };
    qv::drawOptChartFrame(painter, geo, W, H);
    // One price everywhere has no scale to show.
    if (m_data.isEmpty() || !geo.canMapPrices())
        return;
    for (int k = 1; k <= 4; ++k) {
        const double x = geo.divisionX(k, 5);
        seg({x, 20}, {x, 28}, line);
    }
    qv::drawOptChartScaleLabels(painter, scaleLabels(), H);
    qv::drawOptChartAxisTitle(painter, W, H, qv::optChartColor("kTheme_t_main"));
    // The mark only while there is a current price (an emptied one would mark price 0).
    if (!m_lastPrice.isEmpty() && !m_lastPriceLabel->text().isEmpty()) {
        const double x = geo.xOfPrice(QVOptChartGeometry::lastPriceValue(m_lastPrice));
        seg({x, 20}, {x, 28}, qv::optChartColor("kTheme_l_kline_last_price"));
    }
    if (!m_pointsValid)
        return;
    QPainterPath path;
    bool started = false;
    for (const auto& m : m_data) {
        // A dropped sample leaves no gap: the line runs on from the last kept point to the next,
        // as only the first kept one starts the path.
        if (!geo.keepsPoint(m.riskPoint))
            continue;
        if (started)
            path.lineTo(geo.toWidget(m.riskPoint));
        else
            path.moveTo(geo.toWidget(m.riskPoint));
        started = true;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(qv::optChartColor(kCurveColor), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QList<qv::OptChartScaleLabel> QVOptProfitRiskView::scaleLabels() const
{
    const QVOptChartGeometry geo = geometryNow();
    if (m_data.isEmpty() || !geo.canMapPrices())
        return {};
    return qv::optChartScaleLabels(geo, 5, width(), height(), *m_lastPriceLabel);
}

// ---- Hover ----

void QVOptProfitRiskView::riskMouseEntered(const QPointF&)
{
    if (m_data.isEmpty())
        return;
    qv::showOptChartHover(m_hoverLayer, this, {m_priceTipLabel});
}

void QVOptProfitRiskView::riskMouseMoved(const QPointF& globalPos)
{
    handleMouseMovedActionWithPoint(mapFromGlobal(globalPos));
}

void QVOptProfitRiskView::riskMouseExited(const QPointF&)
{
    m_priceTipLabel->hide();
    delete m_hoverLayer;
    // The readout falls back to the middle sample, for example index 100 of 201.
    if (m_moveModelBlock && !m_data.isEmpty())
        m_moveModelBlock(m_data[m_data.size() / 2]);
}

int QVOptProfitRiskView::searchNearsetModelWithX(double x) const
{
    // Compares x in the stored points and returns an index into m_data; the callers here rule out
    // an empty list first.
    return QVOptChartGeometry::nearestIndex(int(m_data.size()), [this](int i) { return m_data[i].riskPoint.x(); }, x);
}

void QVOptProfitRiskView::handleMouseMovedActionWithPoint(const QPointF& point)
{
    if (m_data.isEmpty())
        return;
    const QVOptRiskModel& m = m_data[searchNearsetModelWithX(point.x())];
    if (m_moveModelBlock)
        m_moveModelBlock(m);
    placeHover(point); // the readout follows; the marks wait for the mouse to enter
}

void QVOptProfitRiskView::placeHover(const QPointF& point)
{
    if (m_data.isEmpty() || !m_hoverLayer)
        return;
    // Kept so that new samples arriving under a still mouse can place the marks again; only x
    // counts, as the height comes from the sample.
    m_hoverX = point.x();
    const QVOptRiskModel& m = m_data[searchNearsetModelWithX(point.x())];
    const QVOptChartGeometry geo = geometryNow();
    const QPointF p = m.riskPoint;
    const double c = qv::textDoubleValue(m_lastPrice);
    const QString tip = QVOptChartGeometry::priceTipText(m.price, QVOptChartGeometry::percentFromAtSinglePrecision(m.price, c));
    qv::placeOptChartHover(*m_hoverLayer, *m_priceTipLabel, geo, p.x(), height(), tip, 6, 14);
    m_hoverLayer->setDots({{geo.toWidget(p), qv::optChartColor(kCurveColor)}});
}

// ---- The view's own mouse ----

void QVOptProfitRiskView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPointF global = event->globalPosition();
    const bool inside = trackingRect().contains(event->position().toPoint());
    // The tracked band is smaller than the widget, so entering and leaving it are worked out from
    // the moves. In a view of 300 by 200 it covers x 20 to 299 and y 10 to 189. The first move
    // inside tells an enter and then a move, so the hover starts before its marks are placed.
    if (inside && !m_mouseInside) {
        m_mouseInside = true;
        mouseEntered(global);
    }
    if (inside)
        mouseMoved(global);
    else if (m_mouseInside) {
        m_mouseInside = false;
        mouseExited(global);
    }
}

void QVOptProfitRiskView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A fast pointer can leave the widget without a move outside the band. The flag keeps the exit
    // from being told twice.
    if (m_mouseInside) {
        m_mouseInside = false;
        mouseExited(QCursor::pos());
    }
}

void QVOptProfitRiskView::mouseEntered(const QPointF& globalPos)
{
    if (m_data.isEmpty())
        return;
    riskMouseEntered(globalPos);
    if (m_enteredBlock)
        m_enteredBlock(globalPos);
}

void QVOptProfitRiskView::mouseMoved(const QPointF& globalPos)
{
    riskMouseMoved(globalPos);
    if (m_movedBlock)
        m_movedBlock(globalPos);
}

void QVOptProfitRiskView::mouseExited(const QPointF& globalPos)
{
    if (m_data.isEmpty())
        return;
    riskMouseExited(globalPos);
    if (m_exitedBlock)
        m_exitedBlock(globalPos);
}
