/*
 * Turns a price history into widget points and paints it as a line with a value axis, and puts a
 * circle on each record whose date is found in the history. New prices or a new size rebuild the
 * points, then the circles that look their places up by date, then the info box and the picture;
 * new records start at the circles. Mouse moves snap a crosshair to the nearest item, fill the
 * date and price tips and choose a circle, whose record the info box shows. Heights are worked out
 * from the bottom edge and flipped to widget coordinates last.
 */
#include "analysis/buyback/QVRepoHistoryChartView.h"

#include "analysis/buyback/QVRepoHistoryInfoView.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cfloat>
#include <cmath>

namespace {

QColor chartSkin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }
const QColor kCycleColor = QColor::fromString(QStringLiteral("#FF60B4F9"));

// Used for measuring as well as for painting, so the label and tip widths fit the drawn text.
QFont chartFont()
{
    QFont f;
    qv::setFontPixels(f, 10);
    return f;
}

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

} // namespace

QVRepoHistoryChartView::QVRepoHistoryChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRepoHistoryChartView"));
    setMouseTracking(true);
    qv::followTheme(this);
}

QVRepoHistoryChartView::~QVRepoHistoryChartView() = default;

QColor QVRepoHistoryChartView::tipTextColor()
{
    // The skin's date colour where it reads on the tip's background (the dark skin), white where
    // it does not (the white skin's grey on its grey-blue tip).
    return qv::readableTextColor(chartSkin("kTheme_kline_cross_bg"), chartSkin("kTheme_t_kline_date"), QColor(Qt::white));
}

QVRepoHistoryInfoView* QVRepoHistoryChartView::infoView()
{
    if (!m_infoView) {
        m_infoView = new QVRepoHistoryInfoView(this);
        m_infoView->hide();
    }
    return m_infoView;
}

// Asks isHidden, not isVisible, so the answer stays true for an opened box while the chart itself
// is off screen.
bool QVRepoHistoryChartView::isInfoViewShown() const { return m_infoView && !m_infoView->isHidden(); }

QList<QPointF> QVRepoHistoryChartView::pointArray() const
{
    if (!m_priceModel || !m_priceModel->pointArray())
        return {};
    return *m_priceModel->pointArray();
}

void QVRepoHistoryChartView::requestRedraw()
{
    ++m_redrawRequests;
    setupInfoView();
    update();
}

// False without a model and for a flat range, where six equal labels would say nothing; the value
// axis then has no texts.
bool QVRepoHistoryChartView::hasScale() const { return m_priceModel && m_priceModel->maxPrice() - m_priceModel->minPrice() > 0; }

QStringList QVRepoHistoryChartView::axisTexts() const
{
    QStringList out;
    if (!hasScale())
        return out;
    // Five steps give six labels: a range of 10 to 12 reads 10.000, 10.400 and so on up to 12.000.
    for (int k = 0; k <= 5; ++k)
        out.append(QString::number(m_priceModel->minPrice() + k * (m_priceModel->maxPrice() - m_priceModel->minPrice()) / 5, 'f', 3));
    return out;
}

double QVRepoHistoryChartView::plotRight() const
{
    // The right edge depends on the widest axis text, so a new price range moves it and the points
    // have to be recalculated with it.
    const QFontMetricsF fm(chartFont());
    double widest = 0;
    for (const QString& t : axisTexts())
        widest = std::max(widest, fm.horizontalAdvance(t));
    // The label and, 2 points wider on either side, the price tip that reads the axis.
    const double margin = widest > 0 ? std::max(kMargin, std::ceil(widest) + 2 * kAxisGap) : kMargin;
    // Not less than kMargin, even in a very narrow widget; the clamp in the mouse handling relies
    // on that order.
    return std::max(kMargin, width() - margin);
}

QList<QPair<QString, QRectF>> QVRepoHistoryChartView::valueAxisLabels() const
{
    QList<QPair<QString, QRectF>> out;
    const QStringList texts = axisTexts();
    const QFontMetricsF fm(chartFont());
    const double h = height(), right = plotRight();
    for (int k = 0; k < texts.size(); ++k) {
        // Just above its grid line; the top one under the plot's top edge.
        const double yUp = 20 + k * (h - 30) / 5;
        // With a height of 230 the lowest grid line lies at y 210 and its label spans 193 to 208;
        // the top line lies at y 10 and its label hangs below it, from 10 to 25.
        const double textUp = k < 5 ? yUp + 2 : yUp - 15;
        out.append({texts[k], QRectF(right + kAxisGap, h - textUp - 15, fm.horizontalAdvance(texts[k]), 15)});
    }
    return out;
}

void QVRepoHistoryChartView::setPriceModel(const std::optional<QVHistoryStockItemModel>& model)
{
    m_priceModel = model;
    caculateDataOnCoordinateValues();
}

void QVRepoHistoryChartView::setRepoModelArray(const QList<QVRepoModel>& records)
{
    // The price points do not depend on the records, so only the circles are rebuilt.
    m_repoModelArray = records;
    caculateRepoDataOnCoordinateValues();
}

void QVRepoHistoryChartView::setCurrentCycleIndex(int index)
{
    // An index into m_repoModelArray; a negative one means that no circle is chosen and hides the
    // info box.
    m_currentCycleIndex = index;
    requestRedraw();
}

void QVRepoHistoryChartView::cleanChartData()
{
    m_priceModel.reset();
    m_repoModelArray.clear();
    // Has to be reset before the redraw request, which would otherwise show the box again for a
    // record that is gone.
    m_currentCycleIndex = -1;
    m_repoPointArray.clear();
    m_pointDict.clear();
    requestRedraw();
}

void QVRepoHistoryChartView::caculateDataOnCoordinateValues()
{
    if (!m_priceModel || !m_priceModel->dataArray() || m_priceModel->dataArray()->isEmpty()) {
        // Emptying the dates before the circles are rebuilt removes them too, since no record
        // finds a point any more.
        m_pointDict.clear();
        caculateRepoDataOnCoordinateValues();
        return;
    }
    const auto& data = *m_priceModel->dataArray();
    const double h = height();
    // Divides by the number of items, not by the gaps between them, so the last point stands one
    // step short of the right edge.
    const double step = (plotRight() - kMargin) / double(data.size());
    // Points per price unit: at height 230 a range of 10 to 12 gives 100, so a price of 11 lies
    // 120 above the bottom, at y 110. A flat range divides by zero and yields heights that are not
    // finite, which painting skips.
    const double scale = (h - 30) / (m_priceModel->maxPrice() - m_priceModel->minPrice());
    auto points = std::make_shared<QList<QPointF>>();
    m_pointDict.clear();
    for (qsizetype i = 0; i < data.size(); ++i) {
        const double up = 20 + (double(data[i].price().toFloat()) - m_priceModel->minPrice()) * scale;
        const QPointF pt(10 + double(i) * step, h - up);
        points->append(pt);
        m_pointDict.insert(data[i].tradeDate(), pt);
    }
    // The points are kept in the price model, where pointArray() reads them for both painting and
    // the mouse. They must be stored before the circles are rebuilt, because that step requests
    // the redraw.
    m_priceModel->setPointArray(points);
    caculateRepoDataOnCoordinateValues();
}

void QVRepoHistoryChartView::caculateRepoDataOnCoordinateValues()
{
    m_repoPointArray.clear();
    for (qsizetype i = 0; i < m_repoModelArray.size(); ++i) {
        const QDate d = QDate::fromString(m_repoModelArray[i].repoDate(), QStringLiteral("yyyy-MM-dd"));
        // The records write their dates with dashes and the price items with slashes, so
        // 2024-03-05 is looked up as 2024/03/05. A record without a price item on its day gets no
        // circle; the circle keeps the record's own index, so skipped records do not shift the
        // others.
        const auto it = m_pointDict.constFind(d.toString(QStringLiteral("yyyy/MM/dd")));
        if (d.isValid() && it != m_pointDict.constEnd())
            m_repoPointArray.append({it.value(), int(i)});
    }
    requestRedraw();
}

void QVRepoHistoryChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The points depend only on the size and the data, so an event that brings the same size needs
    // no new calculation.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    caculateDataOnCoordinateValues();
}

void QVRepoHistoryChartView::setupInfoView()
{
    if (m_currentCycleIndex < 0) {
        if (m_infoView)
            m_infoView->hide();
        return;
    }
    QVRepoHistoryInfoView* box = infoView();
    if (m_currentCycleIndex < m_repoModelArray.size())
        box->setModel(m_repoModelArray.at(m_currentCycleIndex));
    // 10 points inside the top and the right (or left) edge, as large as its texts need.
    const double right = plotRight();
    // The box goes to the side away from the pointer: with a plot from 10 to 310 the middle is
    // 160, so a pointer at 100 puts the box at the right edge and one at 200 at the left.
    box->move(m_currentX < (right - kMargin) / 2 + kMargin ? int(right) - box->width() : int(kMargin), int(kMargin));
    box->show();
    box->raise();
}

void QVRepoHistoryChartView::handleMouseMovedActionWithPoint(const QPointF& p)
{
    if (!m_priceModel)
        return;
    const double h = height(), right = plotRight();
    const double cx = std::clamp(p.x(), kMargin, right);
    const double cyTop = std::clamp(p.y(), 10.0, h - 20); // y from the top
    const double cy = h - cyTop;                           // y from the bottom
    const QList<QPointF> points = pointArray();
    if (points.isEmpty())
        return;
    // Finds the item nearest in x; on a tie the earlier one stays, because only a strictly smaller
    // distance replaces it.
    int index = 0;
    for (int i = 1; i < points.size(); ++i)
        if (std::abs(cx - points[i].x()) < std::abs(cx - points[index].x()))
            index = i;
    const double px = double(float(points[index].x()));
    // The vertical line snaps to the item, while the horizontal one follows the pointer freely.
    m_crosshair = QPointF(px, cyTop);
    update();
    const auto& data = *m_priceModel->dataArray();
    if (index >= data.size())
        return;
    if (m_currentX == cx)
        return;
    // setupInfoView picks the box's side from this value, so it is set before the redraw request
    // below.
    m_currentX = px;

    const QFontMetricsF fm(chartFont());
    m_dateTip = data[index].tradeDate();
    double tw = fm.horizontalAdvance(m_dateTip) + 4;
    // Centred under the item, then pushed back inside the plot: a 60 wide tip at x 20 would start
    // at -10 and is moved to 10.
    double x = px - tw / 2;
    if (tw / 2 > px - 10)
        x = 10;
    else if (tw / 2 > right - px)
        x = right - tw;
    m_dateTipRect = QRectF(x, h - 5 - 15, tw, 15);

    // The inverse of the price mapping: at height 230 with a range of 10 to 12, a pointer 120
    // above the bottom reads 11.000.
    const double value = m_priceModel->minPrice() + (m_priceModel->maxPrice() - m_priceModel->minPrice()) / (h - 30) * (cy - 20);
    m_priceTip = QString::number(value, 'f', 3);
    tw = fm.horizontalAdvance(m_priceTip) + 4;
    // The tip is 15 high and centred on the horizontal line; close to the top it stops with its
    // upper edge at y 10, the plot's top.
    double yUp = cy - 7.5;
    if (cy + 7.5 > h - 10)
        yUp = h - 25;
    // In the axis's margin, over the labels it reads.
    m_priceTipRect = QRectF(right + kAxisGap - 2, h - yUp - 15, tw, 15);

    // The circle nearest in x, taken within 7 points.
    double best = DBL_MAX;
    int candidate = -1;
    for (const Circle& c : m_repoPointArray) {
        // Only the distance in x counts, measured from the snapped item, so a circle is chosen at
        // whatever height the pointer is.
        const float d = std::abs(float(px) - float(c.point.x()));
        if (d < best) {
            best = d;
            candidate = c.index;
        }
    }
    // Without circles best stays at DBL_MAX, so the choice is dropped and the box hides. While the
    // same circle stays chosen the box is left alone; the crosshair's repaint has already been
    // scheduled.
    if (best < kCycleRadius) {
        if (candidate == m_currentCycleIndex)
            return;
        m_currentCycleIndex = candidate;
    } else {
        m_currentCycleIndex = -1;
    }
    requestRedraw();
}

void QVRepoHistoryChartView::mouseLeft()
{
    // Only the crosshair and its tips go; the chosen circle is kept, so its info box stays open
    // when the pointer leaves.
    m_crosshair.reset();
    m_dateTip.clear();
    m_priceTip.clear();
    update();
}

void QVRepoHistoryChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // The hover area: the plot's left and bottom edges, up to the view's right edge.
    if (p.x() < 10 || p.y() < 10 || p.y() > height() - 20)
        mouseLeft();
    else
        handleMouseMovedActionWithPoint(p);
}

void QVRepoHistoryChartView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mouseLeft();
}

void QVRepoHistoryChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(chartFont());
    const double h = height(), right = plotRight();
    p.fillRect(rect(), chartSkin("kTheme_kmain_bg"));
    p.setPen(chartSkin("kTheme_f_main"));
    // One smaller each way, because a one pixel outline is drawn on the far edges and would fall
    // outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    // Frame and grid with the value axis.
    const QColor line = chartSkin("kTheme_kmain_bg2");
    p.setPen(QPen(line, 1));
    p.drawRect(QRectF(QPointF(kMargin, kMargin), QPointF(right, h - 20)));
    const QFontMetricsF fm(p.font());
    for (int k = 0; k <= 5; ++k) {
        // The same formula as in valueAxisLabels; the two must stay equal for the labels to sit on
        // their lines. The grid is drawn even when there are no labels.
        const double yUp = 20 + k * (h - 30) / 5;
        p.drawLine(QPointF(kMargin, h - yUp), QPointF(right, h - yUp));
    }
    p.setPen(chartSkin("kTheme_t_ksidebar_value"));
    for (const auto& [text, r] : valueAxisLabels())
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);

    if (m_priceModel) {
        // Dates of the first and last item.
        const auto data = m_priceModel->dataArray();
        if (data && !data->isEmpty()) {
            p.setPen(chartSkin("kTheme_t_ksidebar_value"));
            const QString first = data->first().tradeDate(), last = data->last().tradeDate();
            p.drawText(QRectF(10, h - 20, fm.horizontalAdvance(first), 15), Qt::AlignLeft | Qt::AlignVCenter, first);
            // Placed by its measured width so that it ends 2 points before the plot's right edge.
            p.drawText(QRectF(right - 2 - fm.horizontalAdvance(last), h - 20, fm.horizontalAdvance(last), 15),
                       Qt::AlignLeft | Qt::AlignVCenter, last);
        }
        // The line; points without a height (a flat range) are left out.
        p.setRenderHint(QPainter::Antialiasing);
        // A skipped point leaves no gap, as its neighbours are joined directly; if all are skipped
        // the path stays empty and nothing is drawn.
        QPainterPath path;
        bool started = false;
        for (const QPointF& pt : pointArray()) {
            if (!finite(pt))
                continue;
            started ? path.lineTo(pt) : path.moveTo(pt);
            started = true;
        }
        p.setPen(QPen(m_priceModel->showColor(), 1));
        p.drawPath(path);
    }

    // Circles, the chosen one last and larger with its ring.
    const QColor ring = chartSkin("kTheme_f_r_average_sel");
    // Points into m_repoPointArray, which does not change during the paint. The chosen circle is
    // held back so that its neighbours cannot cover it.
    const Circle* chosen = nullptr;
    p.setPen(Qt::NoPen);
    p.setBrush(kCycleColor);
    for (const Circle& c : m_repoPointArray) {
        if (!finite(c.point))
            continue;
        if (m_currentCycleIndex >= 0 && c.index == m_currentCycleIndex)
            chosen = &c;
        else
            p.drawEllipse(c.point, kCycleRadius / 2, kCycleRadius / 2);
    }
    if (chosen) {
        p.setPen(QPen(ring, 3));
        // kCycleRadius is halved here, so it acts as the circle's diameter: 7 across normally, 10
        // for the chosen one before its ring is added.
        p.drawEllipse(chosen->point, (kCycleRadius + 3) / 2, (kCycleRadius + 3) / 2);
    }
    p.setBrush(Qt::NoBrush);

    if (!m_crosshair)
        return;
    QPen dash(chartSkin("kTheme_l_cross"), 1);
    // Dash lengths count in pen widths, so at width 1 this is 6 points on and 6 off.
    dash.setDashPattern({6, 6});
    p.setPen(dash);
    p.drawLine(QPointF(kMargin, m_crosshair->y()), QPointF(right, m_crosshair->y()));
    p.drawLine(QPointF(m_crosshair->x(), 10), QPointF(m_crosshair->x(), h - 20));
    // Drawn last, so that the tips cover the crosshair and the axis labels beneath them.
    for (const auto& [text, r] : {std::pair{m_dateTip, m_dateTipRect}, std::pair{m_priceTip, m_priceTipRect}}) {
        if (text.isEmpty())
            continue;
        p.fillRect(r, chartSkin("kTheme_kline_cross_bg"));
        p.setPen(tipTextColor());
        p.drawText(r, Qt::AlignCenter, text);
    }
}
