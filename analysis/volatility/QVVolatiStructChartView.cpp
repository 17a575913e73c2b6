/*
 * Draws implied volatility lines over expiries and lays hover marks on top of them. Data comes in
 * through setDataArray, which stores the list and nothing more; reloadView must follow so that the
 * geometry derives the scale and the points and the cached picture is dropped. Painting then
 * reuses that picture and adds the crosshair and dots from the hover state, which handlePointer
 * keeps up to date. The geometry, hover points and label places count y upwards from the bottom
 * edge, while Qt counts down from the top, so toWidget and toWidgetY convert at the last moment
 * before drawing or placing a child.
 */
#include "analysis/volatility/QVVolatiStructChartView.h"

#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"
#include "analysis/volatility/QVVolatiChartPainting.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using TermG = QVVolatiStructChartGeometry;

// Goes through float on purpose of precision: "32.1" yields about 32.099998, not 32.1, so the
// result should not be compared for equality with a value parsed straight to double.
double termVix(const QString& text)
{
    return double(float(qv::textDoubleValue(text)));
}

} // namespace

QVVolatiStructChartView::QVVolatiStructChartView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt delivers move events only while a button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
    m_labelFont = font();
    qv::setFontPixels(m_labelFont, 10);
    m_tipVoLabel = qv::makeVolatiTipLabel(this, m_labelFont);
    m_tipVoLabel->setObjectName(QStringLiteral("tipVoLabel"));
    m_tipDateLabel = qv::makeVolatiTipLabel(this, m_labelFont);
    m_tipDateLabel->setObjectName(QStringLiteral("tipDateLabel"));
    // The theme colours are painted into the cached picture, so a plain update() would keep
    // showing the old ones; the cache has to be dropped.
    qv::followTheme(this, [this] { invalidateChart(); });
}

QVVolatiStructChartView::~QVVolatiStructChartView() = default;

// Built on first use and hidden until the pointer enters. The QPointer turns null if the box is
// destroyed, in which case the next call builds a new one.
QVOptAnalyzeTipInfoView* QVVolatiStructChartView::infoView()
{
    if (!m_infoView) {
        m_infoView = QVOptAnalyzeTipInfoView::optAnalyzeTipInfoView(this);
        m_infoView->setObjectName(QStringLiteral("infoView"));
        m_infoView->hide();
    }
    return m_infoView;
}

void QVVolatiStructChartView::reloadView()
{
    if (!m_dataArray.isEmpty()) {
        // The scale has to be known before points can be placed, so the order of these two calls
        // matters.
        m_geometry.caculateChartDataOnCoordinate(m_dataArray);
        m_geometry.caculatePointsInCoord(m_dataArray, QSizeF(size()));
    } else {
        m_geometry.cleanData();
        // Nothing left to point at: the hover marks of the old lines go.
        if (m_hovering)
            mouseExited();
    }
    invalidateChart();
}

// The flip in toWidget puts the top of this rectangle at kTopInset: height - kBottom - (height -
// kBottom - kTopInset).
QRectF QVVolatiStructChartView::plotRect() const
{
    return toWidget(QRectF(TermG::kLeft, TermG::kBottom, width() - TermG::kLeft - TermG::kRightInset, height() - TermG::kBottom - TermG::kTopInset));
}

double QVVolatiStructChartView::textWidth(const QString& text) const
{
    // Rounded up so that a label rectangle is never narrower than its text: 23.2 gives 24.
    return std::ceil(QFontMetricsF(m_labelFont).horizontalAdvance(text));
}

void QVVolatiStructChartView::invalidateChart()
{
    m_chartValid = false;
    update();
}

void QVVolatiStructChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentSize) {
        m_currentSize = size();
        // The scale depends on the data alone, so a new size needs just the points placed again.
        m_geometry.caculatePointsInCoord(m_dataArray, QSizeF(size()));
        invalidateChart();
    }
}

void QVVolatiStructChartView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The counter rises when paintCachedChart returns true, so it counts chart drawings and not
    // paint events. The hover marks below stay out of the cached picture and can move without a
    // new drawing.
    if (qv::paintCachedChart(this, painter, m_chart, m_chartValid, [this](QPainter& chart) { drawChart(chart); }))
        ++m_chartDraws;
    if (!m_hovering)
        return;
    const QColor cross = qv::skinColor(QStringLiteral("kTheme_l_cross"));
    if (m_hLineY)
        qv::drawVolatiDashedLine(painter, QPointF(TermG::kLeft, toWidgetY(*m_hLineY)), QPointF(width() - TermG::kRightInset, toWidgetY(*m_hLineY)),
               cross);
    // -1 means no expiry has been snapped to yet; the horizontal line can already be visible then.
    if (m_currentX >= 0)
        qv::drawVolatiDashedLine(painter, QPointF(m_currentX, toWidgetY(TermG::kBottom)), QPointF(m_currentX, 0), cross);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (const HoverDot& dot : std::as_const(m_dots)) {
        painter.setBrush(dot.color);
        painter.drawEllipse(QPointF(dot.center.x(), toWidgetY(dot.center.y())), 5, 5);
    }
}

// Paints the part that goes into the cache. Whatever it reads, be it size, colours, geometry or
// lines, must be followed by invalidateChart when it changes, or the old picture stays.
void QVVolatiStructChartView::drawChart(QPainter& painter)
{
    const double w = width(), h = height();
    const QColor line = qv::skinColor(QStringLiteral("kTheme_kmain_bg2"));
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value"));
    auto solid = [&](double x1, double y1, double x2, double y2) {
        // The half pixel puts a one pixel line on the centre of a pixel row or column instead of
        // on the border between two.
        qv::drawLine(painter, QPointF(x1 + 0.5, toWidgetY(y1) + 0.5), QPointF(x2 + 0.5, toWidgetY(y2) + 0.5), line, 1,
                     false);
    };
    painter.setFont(m_labelFont);
    solid(TermG::kLeft, TermG::kBottom, TermG::kLeft, h - TermG::kTopInset);
    solid(w - TermG::kRightInset, TermG::kBottom, w - TermG::kRightInset, h - TermG::kTopInset);
    for (int i = 0; i < 5; ++i) {
        // Five lines enclose four equal gaps: with 200 pixels between the insets they lie 0, 50,
        // 100, 150 and 200 above kBottom.
        const double y = TermG::kBottom + i * (h - TermG::kBottom - TermG::kTopInset) / 4;
        solid(TermG::kLeft, y, w - TermG::kRightInset, y);
    }
    painter.setPen(text);
    for (const auto& [label, bottom] : m_geometry.volatilityLabels(h)) {
        const double tw = textWidth(label);
        // Labels end at x = 51 whatever their width: one 20 wide starts at 31.
        painter.drawText(toWidget(QRectF(51 - tw, bottom, tw, TermG::kLabelHeight)), int(Qt::AlignRight | Qt::AlignVCenter),
                         label);
    }
    const QStringList& dates = m_geometry.expireArr();
    // The geometry decides which dates get a label; idx points into expireArr, so both must come
    // from the same calculation.
    for (const auto& [idx, left] : m_geometry.dateLabelLefts([this](const QString& s) { return textWidth(s); }, w))
        painter.drawText(toWidget(QRectF(left, TermG::kLabelY, textWidth(dates[idx]), TermG::kLabelHeight)),
                         int(Qt::AlignLeft | Qt::AlignVCenter), dates[idx]);
    // With no lines the frame and grid are still drawn, so the pane does not go blank.
    if (m_dataArray.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const QVVolatiStructPriceModelPtr& l : std::as_const(m_dataArray)) {
        if (!l || l->pointArray.isEmpty())
            continue;
        const QPainterPath path = qv::volatiLinePath(l->pointArray, height());
        painter.setPen(QPen(l->showColor, 1));
        painter.drawPath(path);
        if (l->pointArray.size() == 1) {
            // A line of one expiry has no segment: a small mark keeps it visible.
            painter.setBrush(l->showColor);
            painter.drawEllipse(path.currentPosition(), 1.5, 1.5);
            painter.setBrush(Qt::NoBrush);
        }
    }
}

void QVVolatiStructChartView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    handlePointer(event->position());
}

void QVVolatiStructChartView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A quick pointer can leave the widget with its last move still inside the plot, so the marks
    // are cleared here as well.
    if (m_hovering)
        mouseExited();
}

void QVVolatiStructChartView::handlePointer(const QPointF& widgetPos)
{
    const bool inside = plotRect().contains(widgetPos);
    if (inside && !m_hovering)
        mouseEntered();
    else if (!inside && m_hovering)
        mouseExited();
    // Flips y to count from the bottom: in a widget 200 high, a pointer at 50 from the top is
    // passed on as 150.
    if (m_hovering)
        handleMouseMovedActionWithPoint(QPointF(widgetPos.x(), height() - widgetPos.y()));
}

// With no lines m_hovering stays false, so later moves inside the plot try again and hovering
// starts once data is there.
void QVVolatiStructChartView::mouseEntered()
{
    if (m_dataArray.isEmpty())
        return;
    m_hovering = true;
    // Caps the number of dots at the number of lines held when the pointer came in.
    m_dotLayers = m_dataArray.size();
    QVOptAnalyzeTipInfoView* box = infoView();
    // Starting place at the top left of the plot; its x is what the first boxLeft call receives as
    // the box's current position.
    box->setGeometry(toWidget(QRectF(TermG::kLeft, height() - 20, TermG::kBoxWidth, 20)).toRect());
    box->show();
    box->raise();
}

void QVVolatiStructChartView::mouseExited()
{
    m_hovering = false;
    m_hLineY.reset();
    m_dots.clear();
    m_tipVoLabel->hide();
    m_tipDateLabel->hide();
    // Tests the member instead of calling infoView(), which would build a box just to hide it.
    if (m_infoView)
        m_infoView->hide();
    // Resetting the position makes the next entry rebuild the box, date and dots even at the same
    // expiry.
    m_currentX = -1;
    update();
}

// Works in two stages: the horizontal line and its volatility label follow each move, while the
// vertical line, box, date and dots are rebuilt only when the snapped expiry changes.
void QVVolatiStructChartView::handleMouseMovedActionWithPoint(const QPointF& point)
{
    if (m_dataArray.isEmpty() || !m_hovering)
        return;
    const double w = width(), h = height();
    m_hLineY = point.y();
    const QString vo = m_geometry.volatilityTextAt(point.y());
    m_tipVoLabel->setText(vo);
    const double vw = textWidth(vo);
    m_tipVoLabel->setGeometry(toWidget(QRectF(51 - vw, TermG::volatilityLabelY(point.y(), h), vw, TermG::kLabelHeight)).toRect());
    m_tipVoLabel->show();
    m_tipVoLabel->raise();
    // Comes before the early returns so that the horizontal line moves even if the expiry stays
    // the same. The paint itself runs later from the event loop, so it also picks up the dots set
    // further down.
    update();

    const auto snap = m_geometry.searchPointInfoWithCurrentX(point.x());
    if (!snap)
        return;
    const double lineX = m_geometry.slotX(snap->idx);
    // Exact comparison is enough here, since the same slot index gives the same x while the
    // geometry is unchanged.
    if (lineX == m_currentX)
        return;
    m_currentX = lineX;

    QList<QVOptAnalyzeInfoModelPtr> rows;
    QList<QVVolatiStructPriceModelPtr> matched;
    for (const QVVolatiStructPriceModelPtr& l : std::as_const(m_dataArray)) {
        if (!l)
            continue;
        // The result is stored in the shared line model and is null where this strike has no such
        // expiry; that line then gets neither a row nor a dot.
        l->currentDayModel = l->dayMap.value(snap->date);
        if (!l->currentDayModel)
            continue;
        matched << l;
        const QString strike = l->strikePrice.isEmpty() ? QStringLiteral("--") : l->strikePrice;
        const QString iv = l->currentDayModel->impliedVix;
        rows << QVOptAnalyzeInfoModel::modelWithTitle(QVLocalizedString("行权价") + strike,
                                                      QStringLiteral("IV:") + (iv.isEmpty() ? QStringLiteral("--") : iv + u'%'));
    }
    QVOptAnalyzeTipInfoView* box = infoView();
    // One 20 pixel title plus 20 per row: three matching strikes give 80.
    const double bh = 20.0 * double(rows.size() + 1);
    box->setTitle(QVLocalizedString("到期日") + u' ' + snap->date);
    box->reloadWithDataSource(rows);
    // Wider than its usual 190 points when a row would otherwise lose part of its text.
    const double bw = box->fittingWidth(int(TermG::kBoxWidth));
    box->setGeometry(toWidget(QRectF(TermG::boxLeft(lineX, w, box->x(), bw), h - bh, bw, bh)).toRect());
    box->show();
    box->raise();

    m_tipDateLabel->setText(snap->date);
    const double dw = textWidth(snap->date);
    m_tipDateLabel->setGeometry(toWidget(QRectF(TermG::dateLabelLeft(lineX, dw, w), TermG::kLabelY, dw, TermG::kLabelHeight)).toRect());
    m_tipDateLabel->show();
    m_tipDateLabel->raise();

    m_dots.clear();
    // Height is kBottom plus the distance above the scale's minimum times pixels per unit:
    // volatility 30 with minimum 20 and 5 pixels per unit lies 50 above kBottom.
    for (qsizetype i = 0; i < matched.size() && i < m_dotLayers; ++i)
        m_dots << HoverDot{QPointF(lineX, TermG::kBottom + (termVix(matched[i]->currentDayModel->impliedVix) - m_geometry.minVo())
                                                * m_geometry.perVoH()),
                           matched[i]->showColor};
}
