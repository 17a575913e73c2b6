/*
 * Draws implied-volatility curves on a five-line grid and lets the pointer read them out. The host
 * hands over curves and last price, then calls reloadView, which has the geometry prepare the data
 * and place the points; a resize only places them again. The grid and curves go into a cached
 * pixmap that is kept until invalidateChart marks it stale, while crosshair and dots are painted
 * over it each time. Pointer events pass through handlePointer, which keeps the hover state.
 * Geometry and hover positions count y upwards from the bottom edge, so they are turned over
 * before drawing.
 */
#include "analysis/volatility/QVVolatiSkeChartView.h"

#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"
#include "analysis/volatility/QVVolatiChartPainting.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVViewGeometry.h"
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

using SkewG = QVVolatiSkeChartGeometry;

QColor skewSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

} // namespace

QVVolatiSkeChartView::QVVolatiSkeChartView(unsigned chartType, QWidget* parent) : QWidget(parent), m_chartType(chartType)
{
    setupUI();
}

QVVolatiSkeChartView::~QVVolatiSkeChartView() = default;

void QVVolatiSkeChartView::setupUI()
{
    // Without tracking, Qt sends move events only while a button is held, and the crosshair would
    // not follow a bare pointer.
    setMouseTracking(true);
    m_labelFont = font();
    qv::setFontPixels(m_labelFont, 10);
    m_titleLabel = new QVLabel(QVLocalizedString("波动率"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    QFont title = font();
    qv::setFontPixels(title, 11);
    m_titleLabel->setFont(title);
    // Its glyphs hang from the view's top edge, a line's height and no more: the top scale figure
    // hangs below the top grid line just under it.
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLabel->setContentsMargins(0, 0, 0, 0);
    m_titleLabel->setMargin(0);
    m_titleLabel->adjustSize();
    m_titleLabel->resize(m_titleLabel->width(), QFontMetrics(title).height());
    m_titleLabel->move(17, 0);
    m_tipVoLabel = qv::makeVolatiTipLabel(this, m_labelFont);
    m_tipVoLabel->setObjectName(QStringLiteral("tipVoLabel"));
    m_tipPriceLabel = qv::makeVolatiTipLabel(this, m_labelFont);
    m_tipPriceLabel->setObjectName(QStringLiteral("tipPriceLabel"));
    // The cached pixmap has the theme's colours painted into it, so the cache has to be dropped; a
    // plain update() would show the old ones.
    qv::followTheme(this, [this] { invalidateChart(); });
}

QVOptAnalyzeTipInfoView* QVVolatiSkeChartView::infoView()
{
    if (!m_infoView) {
        m_infoView = QVOptAnalyzeTipInfoView::optAnalyzeTipInfoView(this);
        m_infoView->setObjectName(QStringLiteral("infoView"));
        m_infoView->hide();
    }
    return m_infoView;
}

void QVVolatiSkeChartView::setCoordType(unsigned type)
{
    m_coordType = type;
    reloadView();
}

// To be called after a change of curves, their points or the last price, since those setters only
// store. An empty curve list clears the geometry and also the last price, so a host that fills the
// chart again has to set the price again first.
void QVVolatiSkeChartView::reloadView()
{
    if (!m_dataArr.isEmpty()) {
        m_geometry.caculateChartDataOnCoordinate(m_dataArr, m_coordType);
        m_geometry.caculatePointsInCoord(m_dataArr, QSizeF(size()), m_coordType);
    } else {
        clearData();
    }
    // Nothing left to point at: the crosshair of the old curves goes.
    if (m_hovering && (m_dataArr.isEmpty() || m_geometry.pointXValueArr().isEmpty()))
        mouseExited();
    invalidateChart();
}

void QVVolatiSkeChartView::clearData()
{
    m_geometry.clearData();
    m_lastPrice.clear();
}

QRectF QVVolatiSkeChartView::plotRect() const
{
    return toWidget(QRectF(SkewG::kLeft, SkewG::kBottom, width() - SkewG::kLeft - SkewG::kRightInset,
                           height() - SkewG::kBottom - SkewG::kTopInset));
}

double QVVolatiSkeChartView::textWidth(const QString& text) const
{
    return std::ceil(QFontMetricsF(m_labelFont).horizontalAdvance(text));
}

void QVVolatiSkeChartView::invalidateChart()
{
    m_chartValid = false;
    update();
}

void QVVolatiSkeChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // m_currentSize starts as an invalid QSize, so the first resize passes as well. Only the
    // placing step takes the size, so the step before it is not repeated.
    if (size() != m_currentSize) {
        m_currentSize = size();
        m_geometry.caculatePointsInCoord(m_dataArr, QSizeF(size()), m_coordType);
        invalidateChart();
    }
}

void QVVolatiSkeChartView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    if (qv::paintCachedChart(this, painter, m_chart, m_chartValid, [this](QPainter& chart) { drawChart(chart); }))
        ++m_chartDraws;
    if (!m_hovering)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor cross = skewSkin("kTheme_l_cross");
    if (m_hLineY)
        qv::drawVolatiDashedLine(painter, QPointF(SkewG::kLeft, toWidgetY(*m_hLineY)),
                   QPointF(width() - SkewG::kRightInset, toWidgetY(*m_hLineY)), cross);
    // m_currentX is -1 until the pointer has been matched to an x value of the data; until then
    // the horizontal line shows alone.
    if (m_currentX >= 0)
        qv::drawVolatiDashedLine(painter, QPointF(m_currentX, toWidgetY(SkewG::kBottom)),
                   QPointF(m_currentX, toWidgetY(height() - SkewG::kTopInset)), cross);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (const HoverDot& dot : std::as_const(m_dots)) {
        painter.setBrush(dot.color);
        painter.drawEllipse(QPointF(dot.center.x(), toWidgetY(dot.center.y())), SkewG::kDotDiameter / 2, SkewG::kDotDiameter / 2);
    }
}

void QVVolatiSkeChartView::drawChart(QPainter& painter)
{
    drawCoordinate(painter);
    if (!m_geometry.pointXValueArr().isEmpty())
        drawLines(painter);
}

void QVVolatiSkeChartView::drawCoordinate(QPainter& painter)
{
    const double w = width(), h = height();
    const QColor line = skewSkin("kTheme_kmain_bg2");
    const QColor text = skewSkin("kTheme_t_ksidebar_value");
    // Grid lines on whole pixels: the half-point shift keeps a 1-point line in one pixel row.
    auto solid = [&](double x1, double y1, double x2, double y2) {
        qv::drawLine(painter, QPointF(x1 + 0.5, toWidgetY(y1) + 0.5), QPointF(x2 + 0.5, toWidgetY(y2) + 0.5), line, 1,
                     false);
    };
    auto label = [&](const QRectF& r, const QString& s, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        painter.setPen(text);
        painter.drawText(toWidget(r), int(align), s);
    };
    painter.setFont(m_labelFont);
    solid(SkewG::kLeft, SkewG::kBottom, SkewG::kLeft, h - SkewG::kTopInset);
    solid(w - SkewG::kRightInset, SkewG::kBottom, w - SkewG::kRightInset, h - SkewG::kTopInset);
    const QStringList vols = m_geometry.volatilityLabels();
    for (int i = 0; i < 5; ++i) {
        const double y = SkewG::kBottom + i * (h - SkewG::kBottom - SkewG::kTopInset) / 4;
        solid(SkewG::kLeft, y, w - SkewG::kRightInset, y);
        if (vols.isEmpty())
            continue;
        // The scale ends 2 points left of the axis; a label wider than the margin ("178.43%")
        // takes a smaller type rather than losing its first digits at the view's edge.
        const double shift = i == 0 ? 7 : i == 4 ? -7 : 0;
        painter.setPen(text);
        // The box is 14 high and its lower edge is at y - 7 + shift, counted upwards. For i = 0 it
        // spans y to y + 14, above the bottom line; for i = 4 it spans y - 14 to y, below the top
        // line; the others are centred on their line.
        const QRectF box = toWidget(QRectF(kScaleLeft, y - 7 + shift, 51 - kScaleLeft, 14));
        qv::NumberFit fit = qv::fitNumber(vols[i], m_labelFont, box.width());
        // Still too wide in the smallest type: the same figure with fewer decimals.
        for (int decimals = 1; !fit.whole && decimals >= 0; --decimals) {
            // chopped(1) takes off the percent sign so that the figure parses. "178.43%" becomes
            // "178.4%" and, if that does not fit either, "178%". Each try starts from m_labelFont
            // again.
            const QString shorter = QString::number(vols[i].chopped(1).toDouble(), 'f', decimals) + u'%';
            fit = qv::fitNumber(shorter, m_labelFont, box.width());
        }
        QRectF at = box;
        if (i == 4 && m_titleLabel && m_titleLabel->isVisible()) {
            // The top figure hangs below the top line and below the axis title's ink, whatever
            // the line height of the desktop's fonts.
            // The title's line as the painter lays it out (a Chinese title takes a fallback font
            // whose line is taller than the label font's own metrics say).
            const QFontMetricsF tm(m_titleLabel->font());
            const double titleInk = m_titleLabel->y()
                + tm.boundingRect(QRectF(0, 0, 1000, 1000), int(Qt::AlignLeft | Qt::AlignTop), m_titleLabel->text()).bottom();
            const QFontMetricsF fm(fit.font);
            // Top of the centred line, plus the ascent down to the baseline, plus the ink's top,
            // which is negative above the baseline. With box top 20, box height 14, font height
            // 12, ascent 10 and ink top -8 this is 20 + 1 + 10 - 8 = 23; a title ending at 24 asks
            // for 26, so the figure moves down by 3.
            const double inkTop = at.top() + (at.height() - fm.height()) / 2 + fm.ascent() + fm.tightBoundingRect(fit.text).top();
            if (inkTop < titleInk + 2)
                at.translate(0, titleInk + 2 - inkTop);
        }
        painter.setFont(fit.font);
        painter.drawText(at, int(Qt::AlignRight | Qt::AlignVCenter), fit.text);
        // The axis labels below are measured in m_labelFont, so they must be drawn in it and not
        // in the fitted type.
        painter.setFont(m_labelFont);
    }
    if (m_geometry.pointXValueArr().isEmpty())
        return;
    const auto [left, right] = m_geometry.xEndLabels(m_coordType);
    label(QRectF(55, SkewG::kLabelY, textWidth(left), SkewG::kLabelHeight), left);
    const double rw = textWidth(right);
    // The text is left-aligned in a box that ends at the widget's right edge: with w = 300 and rw
    // = 40 the box runs from 258 to 300 and the text ends at 298.
    label(QRectF(w - rw - 2, SkewG::kLabelY, rw + 2, SkewG::kLabelHeight), right);
    if (const auto mx = m_geometry.middleLineX(m_coordType)) {
        const QString mid = m_geometry.middleLabel(m_coordType);
        const double mw = textWidth(mid);
        label(QRectF(*mx - mw / 2, SkewG::kLabelY, mw, SkewG::kLabelHeight), mid, Qt::AlignCenter);
        solid(*mx, SkewG::kBottom, *mx, h - SkewG::kTopInset);
    }
    // No marker is drawn when the geometry gives no place for the price. The line stops at h - 29
    // and the label's box starts there, so the line does not run through the figure.
    if (const auto px = m_geometry.lastPriceX(m_lastPrice, m_skeType, m_coordType)) {
        solid(*px, SkewG::kBottom, *px, h - 29);
        const double pw = std::ceil(QFontMetricsF(m_labelFont).horizontalAdvance(m_lastPrice));
        const double l = *px < SkewG::kLeft ? SkewG::kLeft : *px - pw / 2;
        label(QRectF(l, h - 29, pw, 14), m_lastPrice, Qt::AlignCenter);
    }
}

void QVVolatiSkeChartView::drawLines(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const QVOptVolatiSkeModelPtr& curve : std::as_const(m_dataArr)) {
        if (!curve || curve->pointArray.isEmpty())
            continue;
        const QPainterPath path = qv::volatiLinePath(curve->pointArray, height());
        painter.setPen(QPen(curve->showColor, 1));
        painter.drawPath(path);
    }
}

void QVVolatiSkeChartView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    handlePointer(event->position());
}

void QVVolatiSkeChartView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_hovering)
        mouseExited();
}

// The hover state is settled first, so the move that enters the plot already places the crosshair.
// m_hovering is tested again, not inside, because mouseEntered starts no hover without data.
void QVVolatiSkeChartView::handlePointer(const QPointF& widgetPos)
{
    const bool inside = plotRect().contains(widgetPos);
    if (inside && !m_hovering)
        mouseEntered();
    else if (!inside && m_hovering)
        mouseExited();
    if (m_hovering)
        handleMouseMovedActionWithPoint(QPointF(widgetPos.x(), height() - widgetPos.y()));
}

void QVVolatiSkeChartView::mouseEntered()
{
    if (m_dataArr.isEmpty() || m_geometry.pointXValueArr().isEmpty())
        return;
    m_hovering = true;
    m_dotLayers = m_dataArr.size();
    QVOptAnalyzeTipInfoView* box = infoView();
    // A starting place, one row high at the widget's top; the first matched move gives the real
    // size. Its x matters, since boxLeft is passed the box's current x.
    box->setGeometry(toWidget(QRectF(SkewG::kLeft, height() - 20, boxWidth(), 20)).toRect());
    box->show();
    box->raise();
}

// Setting m_currentX to -1 makes the next entry rebuild the box and dots even over the same x
// value. m_infoView is tested directly, since infoView() would create a box only to hide it.
void QVVolatiSkeChartView::mouseExited()
{
    m_hovering = false;
    m_hLineY.reset();
    m_dots.clear();
    m_tipVoLabel->hide();
    m_tipPriceLabel->hide();
    if (m_infoView)
        m_infoView->hide();
    m_currentX = -1;
    update();
}

void QVVolatiSkeChartView::handleMouseMovedActionWithPoint(const QPointF& point)
{
    if (m_dataArr.isEmpty() || m_geometry.pointXValueArr().isEmpty() || !m_hovering)
        return;
    const double w = width(), h = height();
    const double px = point.x(), py = point.y();
    m_hLineY = py;
    const QString vo = m_geometry.volatilityTextAt(py, m_coordType);
    m_tipVoLabel->setText(vo);
    const double vw = textWidth(vo);
    // The right end sits at 51, where the scale figures end, so a label 40 wide starts at 11. One
    // wider than 51 starts at 0 and runs on to the right.
    m_tipVoLabel->setGeometry(
        toWidget(QRectF(std::max(0.0, 51 - vw), SkewG::volatilityLabelY(py, h), vw, SkewG::kLabelHeight)).toRect());
    m_tipVoLabel->show();
    m_tipVoLabel->raise();
    // Requested before the early returns, so the horizontal line moves even when x stays the same.
    // Qt paints later, so the x and dots set further down are in the same paint.
    update();

    const QString xText = m_geometry.searchPointInfoWithCurrentX(px, m_coordType);
    if (xText.isEmpty())
        return;
    const double x = m_geometry.xOfValue(xText, m_coordType);
    if (x == m_currentX)
        return;
    m_currentX = x;

    QList<QVOptAnalyzeInfoModelPtr> rows;
    QList<QVOptVolatiSkeModelPtr> matched;
    QString strike;
    for (const QVOptVolatiSkeModelPtr& curve : std::as_const(m_dataArr)) {
        if (!curve)
            continue;
        // The x text is the key to the curve's points. A curve with no point there gets a null
        // currentVo and has neither row nor dot.
        curve->currentVo = curve->modelInfo.value(xText);
        if (!curve->currentVo)
            continue;
        matched << curve;
        const QString date = curve->expireDate.isEmpty() ? QStringLiteral("--") : curve->expireDate;
        const QString iv = curve->currentVo->impliedVix;
        if (m_chartType == 0)
            rows << QVOptAnalyzeInfoModel::modelWithTitle(QVLocalizedString("到期日") + date,
                                                          QStringLiteral("IV:") + (iv.isEmpty() ? QStringLiteral("--") : iv + u'%'));
        else
            rows << QVOptAnalyzeInfoModel::modelWithTitle(date, iv.isEmpty() ? QStringLiteral("--") : QStringLiteral("IV:") + iv + u'%');
        strike = curve->currentVo->strikePrice;
    }

    QVOptAnalyzeTipInfoView* box = infoView();
    const double bh = 20.0 * double(rows.size() + 1);
    box->setTitle(QVLocalizedString("行权价") + u' ' + strike);
    box->reloadWithDataSource(rows);
    // Wider than its usual width when a row would otherwise lose part of a date or a value.
    const double bw = box->fittingWidth(int(boxWidth()));
    const double left = SkewG::boxLeft(px, w, bw, box->x());
    box->setGeometry(toWidget(QRectF(left, h - SkewG::kTopInset - bh, bw, bh)).toRect());
    box->show();
    box->raise();

    QString xLabel = xText;
    // The minus sign is dropped only from the shown text, "-0.25" reading "0.25"; the lookups
    // above need xText unchanged.
    xLabel.remove(u'-');
    m_tipPriceLabel->setText(xLabel);
    const double xw = textWidth(xLabel);
    m_tipPriceLabel->setGeometry(
        toWidget(QRectF(SkewG::xLabelLeft(x, xw, w), SkewG::kLabelY, xw, SkewG::kLabelHeight)).toRect());
    m_tipPriceLabel->show();
    m_tipPriceLabel->raise();

    m_dots.clear();
    // A dot lies (volatility - minVo) * perVoH above kBottom: with minVo 20 and perVoH 4, a
    // volatility of 30 lies 40 above it. matched holds only curves whose currentVo is set, so it
    // is read here without a check.
    for (qsizetype i = 0; i < matched.size() && i < m_dotLayers; ++i)
        m_dots << HoverDot{QPointF(x, (QVVolatiSkeCurves::floatValue(matched[i]->currentVo->impliedVix) - m_geometry.minVo())
                                          * m_geometry.perVoH() + SkewG::kBottom),
                           matched[i]->showColor};
}
