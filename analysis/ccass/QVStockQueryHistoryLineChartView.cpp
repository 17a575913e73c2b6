/*
 * Draws the trend chart in two layers: a stored pixmap with frame, lines, bands and texts, and a
 * transparent widget above it with the hover circles. The layout object holds the data and
 * geometry; a reload, resize or legend click changes it first, then refreshes the legends or marks
 * the pixmap stale. Mouse moves, including those over the legends, end in hoverAt, which turns
 * them into enter, move and exit steps that touch only the circles, the legends and the date tip.
 * Layout points use chart coordinates with y growing upwards, so they pass through toWidget before
 * drawing.
 */
#include "analysis/ccass/QVStockQueryHistoryLineChartView.h"

#include "core/common/CountString.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using Layout = QVStockQueryLineChartLayout;

// Layout points may be NaN or infinite where a value is unusable; such points must not reach
// QPainter.
bool finitePoint(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The hover circles, over the whole chart; it takes no mouse events and paints only them.
class TrendCircleLayer : public QWidget {
public:
    TrendCircleLayer(QVStockQueryHistoryLineChartView* chart) : QWidget(chart), m_chart(chart)
    {
        // The layer covers the whole chart, so without this it would take the mouse moves that
        // drive the hover.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // No background is filled, so the chart picture below stays visible between the circles.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // This is the chart's own layout(), which hides QWidget::layout().
        const Layout& l = m_chart->layout();
        if (!l.hasCircleSlots())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        auto draw = [&](const std::optional<Layout::Circle>& c) {
            if (!c || !finitePoint(c->center))
                return;
            p.setBrush(c->color);
            p.drawEllipse(m_chart->toWidget(c->center), 2.5, 2.5);
        };
        // Drawn in order, so where circles meet, the price circle covers those of its own group
        // drawn just before it.
        for (const auto& c : l.rankCircles())
            draw(c);
        draw(l.rankPriceCircle());
        for (const auto& c : l.topCircles())
            draw(c);
        draw(l.topPriceCircle());
    }

private:
    QVStockQueryHistoryLineChartView* m_chart;
};

} // namespace

QVStockQueryHistoryLineChartView::QVStockQueryHistoryLineChartView(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
    m_rankIndicatorView = new QVStockQueryLegendView(true, this);
    m_top5IndicatorView = new QVStockQueryLegendView(false, this);
    m_rankIndicatorView->setSelectStatusChangedBlock([this](int i) { stockIndicatorViewSelectStatusChanged(true, i); });
    m_top5IndicatorView->setSelectStatusChangedBlock([this](int i) { stockIndicatorViewSelectStatusChanged(false, i); });
    m_circleLayer = new TrendCircleLayer(this);
    // The hover areas belong to the chart, whatever lies over them: a move over a legend is a
    // move over the chart at that point (mostly outside both areas, so the hover ends there).
    for (QWidget* legend : {static_cast<QWidget*>(m_rankIndicatorView), static_cast<QWidget*>(m_top5IndicatorView)}) {
        legend->setMouseTracking(true);
        legend->installEventFilter(this);
    }
    // The stored picture has the skin's colours painted into it, so a skin change must mark it
    // stale; a plain update() would show the old colours again.
    qv::followTheme(this, [this] { invalidateChart(); });
}

bool QVStockQueryHistoryLineChartView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove
        && (watched == m_rankIndicatorView.data() || watched == m_top5IndicatorView.data())) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The position is relative to the legend and has to be mapped to the chart before the area
        // test. The event is not consumed, so the legend still handles its own move.
        hoverAt(static_cast<QWidget*>(watched)->mapTo(this, move->position()));
    }
    return QVBaseView::eventFilter(watched, event);
}

QVStockQueryHistoryLineChartView::~QVStockQueryHistoryLineChartView() = default;

QFont QVStockQueryHistoryLineChartView::textFont()
{
    // Ten pixels, the size the chart's fixed text positions were made for.
    QFont f;
    qv::setFontPixels(f, 10);
    return f;
}

void QVStockQueryHistoryLineChartView::reloadDateWithDateArr(const QStringList& dateArr,
                                                              const QList<QVHistoryStockItemModel>& rankArr,
                                                              const QList<QVHistoryStockItemModel>& topArr,
                                                              const QVHistoryStockItemModel& priceModel)
{
    // The layout gets the current size before the data, so that reload computes its points for the
    // size now shown.
    m_layout.resize(size());
    layoutLegends();
    m_layout.reload(dateArr, rankArr, topArr, priceModel);
    // Slots are there when the pointer is in the chart during a reload; otherwise there are no
    // circles to rebuild.
    if (m_layout.hasCircleSlots())
        m_layout.setupCircles(); // the circles follow the new lines
    ++m_reloadCount;
    refreshLegends();
    invalidateChart();
}

// Passes the layout's current legend data on and repaints the circle layer. The stored chart
// picture is left alone, which keeps this cheap enough for each mouse move.
void QVStockQueryHistoryLineChartView::refreshLegends()
{
    m_rankIndicatorView->setInfoModels(m_layout.rankLegendModels());
    m_top5IndicatorView->setInfoModels(m_layout.topLegendModels());
    m_circleLayer->update();
}

void QVStockQueryHistoryLineChartView::layoutLegends()
{
    const double w = width(), h = height();
    m_rankIndicatorView->setGeometry(QRectF(10, 10, std::max(0.0, w - 20), Layout::kRankLegendHeight).toRect());
    // The legend's lower edge lies 81.5 above the bottom, on the separator that paintChart draws
    // at y 81.5, and its 24 points end just below the one at 107.5.
    m_top5IndicatorView->setGeometry(QRectF(11, h - 81.5 - 24, std::max(0.0, w - 22), 24).toRect());
    m_circleLayer->setGeometry(rect());
    m_circleLayer->raise();
}

void QVStockQueryHistoryLineChartView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutLegends();
    if (m_layout.resize(size()))
        invalidateChart();
}

QVStockQueryHistoryLineChartView::Area QVStockQueryHistoryLineChartView::areaAt(const QPointF& widgetPoint) const
{
    const QPointF p = toChart(widgetPoint);
    // The rank area is tested first, so a point inside both areas counts as rank.
    if (m_layout.rankTrackingArea().contains(p))
        return Area::Rank;
    if (m_layout.topTrackingArea().contains(p))
        return Area::Top;
    return Area::None;
}

void QVStockQueryHistoryLineChartView::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    hoverAt(event->position());
}

// Keeps enter and exit paired. Going straight from the rank area to the top area runs exit, which
// resets m_area to None, then enter, then move; leaving both areas runs exit once and stops. Moves
// within one area only run the move step.
void QVStockQueryHistoryLineChartView::hoverAt(const QPointF& point)
{
    const Area area = areaAt(point);
    if (area != m_area && m_area != Area::None)
        mouseExitedChart();
    if (area == Area::None)
        return;
    if (m_area == Area::None)
        mouseEnteredAt(point);
    m_area = area;
    mouseMovedAt(point);
}

void QVStockQueryHistoryLineChartView::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    if (m_area != Area::None)
        mouseExitedChart();
}

void QVStockQueryHistoryLineChartView::mouseEnteredAt(const QPointF& point)
{
    m_area = areaAt(point);
    m_mouseState = Entered;
    // Created once per hover and only when there are dates; exit deletes it, so the next hover
    // picks its colours from the skin then in use.
    if (!m_layout.dateArr().isEmpty() && !m_tipDateLabel) {
        m_tipDateLabel = new QVLabel(this);
        m_tipDateLabel->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
        // The date colour where it reads on the tip's background, else white (the light skin's
        // date grey does not read on its tip colour).
        const QColor tip = qv::skinColor(QStringLiteral("kTheme_kline_cross_bg"));
        m_tipDateLabel->setTextColor(qv::ThemeColor(
            qv::readableTextColor(tip, qv::skinColor(QStringLiteral("kTheme_t_kline_date")), QColor(Qt::white))));
        m_tipDateLabel->setFont(textFont());
        m_tipDateLabel->setAlignment(Qt::AlignCenter);
        // The tip can lie under the pointer and must not take the chart's mouse moves.
        m_tipDateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_tipDateLabel->hide();
        m_tipDateLabel->raise();
    }
    m_layout.setupCircles();
}

void QVStockQueryHistoryLineChartView::mouseMovedAt(const QPointF& point)
{
    if (m_tipDateLabel) {
        m_tipDateLabel->show();
        const qint64 j = m_layout.indexForX(point.x());
        // The index can fall outside the dates, or the date can be empty; the tip's text and
        // place, the circles and the legends then stay as they were.
        if (j >= 0 && j < m_layout.dateArr().size() && !m_layout.dateArr().at(j).isEmpty()) {
            const QString date = m_layout.dateArr().at(j);
            QFont f = m_tipDateLabel->font();
            // Rounded up plus 4 points of room: a text 57.3 wide gives a label of 62.
            const double w = std::ceil(qv::CountString::widthWithTextFontMaxHeight(date, f, 20)) + 4;
            const double x = m_layout.tipLabelX(point.x(), w);
            m_tipDateLabel->setGeometry(QRectF(x, height() - 7.5 - 15, w, 15).toRect());
            m_tipDateLabel->setText(date);
            m_layout.updateCircles(j);
            refreshLegends();
        }
    }
    m_mouseState = Moving;
}

void QVStockQueryHistoryLineChartView::mouseExitedChart()
{
    m_area = Area::None;
    m_mouseState = Outside;
    // The QPointer turns null by itself after the delete, which lets the next enter create a new
    // label. Deleting null does nothing when no tip was made.
    delete m_tipDateLabel.data();
    m_layout.removeCircles();
    // The hover changed the legend data to that of one day; it has to be restored before
    // refreshLegends passes it on.
    m_layout.recoverIndicatorData();
    refreshLegends();
}

void QVStockQueryHistoryLineChartView::stockIndicatorViewSelectStatusChanged(bool rankLegend, int index)
{
    m_layout.toggleLegendEntry(rankLegend, index);
    // A toggle changes which lines are shown, so circles already present are rebuilt to match
    // before the layer repaints.
    if (m_layout.hasCircleSlots())
        m_layout.setupCircles();
    refreshLegends();
    invalidateChart();
}

// Only marks the picture stale and asks for a repaint; several calls before the next paint event
// cost one redraw.
void QVStockQueryHistoryLineChartView::invalidateChart()
{
    m_cacheValid = false;
    update();
}

void QVStockQueryHistoryLineChartView::paintEvent(QPaintEvent*)
{
    // The chart is drawn again only when data, size, shown lines or skin change; the hover only
    // moves its circles and tip over the stored picture.
    const qreal dpr = devicePixelRatioF();
    // The pixmap is sized in device pixels to stay sharp: 600 by 300 at a ratio of 1.5 needs 900
    // by 450. Moving to a screen with another ratio therefore also forces a redraw.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_cache.size() != pixels) {
        m_cache = QPixmap(pixels);
        m_cache.setDevicePixelRatio(dpr);
        // A new pixmap has undefined content, so it must be painted before it is shown.
        m_cacheValid = false;
    }
    if (!m_cacheValid && !pixels.isEmpty()) {
        m_cache.fill(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        // This painter ends with the block, before the pixmap is drawn onto the widget.
        QPainter cp(&m_cache);
        paintChart(cp);
        m_cacheValid = true;
        ++m_chartPaintCount;
    }
    QPainter p(this);
    if (!m_cache.isNull())
        p.drawPixmap(0, 0, m_cache);
}

// Later parts cover earlier ones: grid and month marks first, then the top lines and their texts,
// then the filled rank bands, and last the rank price line and texts.
void QVStockQueryHistoryLineChartView::paintChart(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const double W = width(), H = height();
    const QColor bg2 = qv::skinColor(QStringLiteral("kTheme_kmain_bg2"));
    const QColor tMain = qv::skinColor(QStringLiteral("kTheme_t_main"));
    const QColor sidebar = qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value"));
    auto line = [&](double x1, double y1, double x2, double y2, const QColor& c) {
        p.setPen(QPen(c, 1));
        p.drawLine(toWidget({x1, y1}), toWidget({x2, y2}));
    };
    // Frame: the axis, both sides and the chart separators (the rank legend closes the top).
    line(10.5, 21.5, W - 10.5, 21.5, bg2);
    line(W - 10.5, 21.5, W - 10.5, H - 79, bg2);
    line(10.5, H - 79, 10.5, 21.5, bg2);
    for (double y : {51.5, 81.5, 107.5})
        line(10.5, y, W - 10.5, y, bg2);
    if (m_layout.hasRankLines())
        for (int i = 1; i <= 4; ++i)
            line(10.5, Layout::kRankBottom + Layout::kBandStep * i, W - 10.5, Layout::kRankBottom + Layout::kBandStep * i, bg2);

    const QFont f = textFont();
    p.setFont(f);
    const QFontMetricsF fm(f);
    auto text = [&](const QString& t, double x, double y, const QColor& c) {
        p.setPen(c);
        // drawText takes a baseline; lifting it by the descent makes y the lower edge of the text.
        p.drawText(toWidget({x, y}) - QPointF(0, fm.descent()), t);
    };
    for (const Layout::MonthMark& m : m_layout.monthMarks()) {
        line(m.x, H - 10, m.x, 21.5, bg2);
        // Centred on the month's line: a label 30 wide at x 200 starts at 185.
        text(m.label, m.x - fm.horizontalAdvance(m.label) / 2, 7.5, sidebar);
    }

    auto polyline = [&](const QVHistoryStockItemModel& l, double width) {
        if (!l.pointArray())
            return;
        QPainterPath path;
        bool started = false;
        for (const QPointF& pt : *l.pointArray()) {
            // An unusable point in the middle is skipped too, so its neighbours are joined by a
            // straight line.
            if (!finitePoint(pt))
                continue; // starts at the first usable point
            if (started)
                path.lineTo(toWidget(pt));
            else
                path.moveTo(toWidget(pt));
            started = true;
        }
        if (path.elementCount() < 2)
            return;
        p.setPen(QPen(l.showColor(), width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    // The selection holds indexes into topInfoModels, not the models themselves.
    for (int i : m_layout.topInfoSelectModels())
        polyline(m_layout.topInfoModels().at(i), 1.5);
    if (m_layout.priceTopModel() && m_layout.priceTopModel()->isSelect())
        polyline(*m_layout.priceTopModel(), 1.5);
    // Right-aligned, ending 14.5 from the right edge, 4 inside the frame line; the price texts
    // start 14.5 from the left.
    for (const Layout::AxisText& t : m_layout.top5YTexts())
        text(t.text, W - 14.5 - fm.horizontalAdvance(t.text), t.y, tMain);
    for (const Layout::AxisText& t : m_layout.top5PriceTexts())
        text(t.text, 14.5, t.y, tMain);

    // Bands from the last to the first, so each lower band stays visible over the one above.
    const QList<int>& shown = m_layout.rankInfoSelectModels();
    // The index is signed, so an empty selection starts at -1 and the loop does not run. A
    // selection of 0, 2, 3 is painted as 3, 2, 0.
    for (qsizetype s = shown.size() - 1; s >= 0; --s) {
        const QVHistoryStockItemModel& l = m_layout.rankInfoModels().at(shown.at(s));
        if (!l.pointArray())
            continue;
        QList<QPointF> pts;
        for (const QPointF& pt : *l.pointArray())
            if (finitePoint(pt))
                pts.append(pt);
        // Fewer than two points enclose no area.
        if (pts.size() < 2)
            continue;
        QPainterPath band(toWidget({Layout::kLeft, Layout::kRankBottom}));
        for (const QPointF& pt : pts)
            band.lineTo(toWidget(pt));
        // Drops straight down from the last usable point, so a series that ends early also ends
        // its band there. Each band is filled down to the common base, not to the next line, which
        // is why the painting order matters.
        band.lineTo(toWidget({pts.last().x(), Layout::kRankBottom}));
        band.closeSubpath();
        p.setPen(QPen(l.showColor(), 0.5));
        p.setBrush(l.showColor());
        p.drawPath(band);
    }
    // Drawn after the bands, whose fill would otherwise hide it.
    if (m_layout.priceRankModel() && m_layout.priceRankModel()->isSelect())
        polyline(*m_layout.priceRankModel(), 1.5);
    for (const Layout::AxisText& t : m_layout.rankYTexts())
        text(t.text, W - 14.5 - fm.horizontalAdvance(t.text), t.y, tMain);
    for (const Layout::AxisText& t : m_layout.rankPriceTexts())
        text(t.text, 14.5, t.y, tMain);
}
