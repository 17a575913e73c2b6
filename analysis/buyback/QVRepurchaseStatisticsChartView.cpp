/*
 * Draws up to two monthly series in one plot, an index line read on the left axis and a company
 * count read on the right, under a legend that switches them on and off. Setting a model, toggling
 * the legend or resizing leads to applyModels, which turns the values into pixel points and
 * refreshes the shared month range; painting and hovering then work from those stored points. The
 * two stored models fix the axes and margins, while m_models holds the lines with their switch
 * state. Hovering writes its readings into m_models for the legend and keeps the crosshair,
 * circles and tip texts for the next paint.
 */
#include "analysis/buyback/QVRepurchaseStatisticsChartView.h"

#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QColor statSkin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }

// Days are ignored: 2023/11 to 2024/02 gives 12 + 2 - 11 = 3. The sign is dropped, so callers must
// know which month comes first.
int monthsBetween(const QDate& a, const QDate& b)
{
    return std::abs((b.year() - a.year()) * 12 + b.month() - a.month());
}

// Measuring and painting both use this font; if they differed, the margins and label rectangles
// would no longer fit the drawn text.
QFont statFont()
{
    QFont f;
    qv::setFontPixels(f, 10);
    return f;
}

constexpr double kLegendHeight = 24;

} // namespace

QVRepurchaseStatisticsChartView::QVRepurchaseStatisticsChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRepurchaseStatisticsChartView"));
    // Without tracking, Qt sends move events only while a button is held, and the crosshair would
    // not follow a plain hover.
    setMouseTracking(true);
    // The legend: 24 points high, 3 below the top, from 10 points in to the right edge.
    m_indicatorView = new QVStockIndicatorView(this);
    m_indicatorView->setDelegate(this);
    m_indicatorView->setItemMargin(24);
    m_indicatorView->setGeometry(10, 3, std::max(0, width() - 10), int(kLegendHeight));
    qv::followTheme(this);
}

QVRepurchaseStatisticsChartView::~QVRepurchaseStatisticsChartView() = default;

QColor QVRepurchaseStatisticsChartView::tipTextColor()
{
    // The skin's date colour where it reads on the tip's background (the dark skin), white where
    // it does not (the white skin's grey on its grey-blue tip).
    return qv::readableTextColor(statSkin("kTheme_kline_cross_bg"), statSkin("kTheme_t_kline_date"), QColor(Qt::white));
}

// A format has to match the whole string, so "2024/03/15" fails the first two and matches the
// third, giving 2024-03-01. Text that fits none of them, or is empty, gives an invalid date, which
// callers test for.
QDate QVRepurchaseStatisticsChartView::monthOf(const QString& tradeDate)
{
    for (const char* f : {"yyyy/MM", "yyyy-MM", "yyyy/MM/dd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(tradeDate, QString::fromLatin1(f));
        if (d.isValid())
            return QDate(d.year(), d.month(), 1);
    }
    return {};
}

// Maps each entry to a pixel: x by its calendar distance from the first entry's month, y by its
// place between minPrice and maxPrice. The data must run oldest first with one entry a month,
// since the step comes from the entry count. With no data the list is empty and the output
// arguments stay untouched.
QList<QPointF> QVRepurchaseStatisticsChartView::pointsOfLine(const QVHistoryStockItemModel& line, const QRectF& plot,
                                                             QDate* firstMonth, QDate* lastMonth, double* perMonthWidth)
{
    QList<QPointF> out;
    const auto data = line.dataArray();
    if (!data || data->isEmpty())
        return out;
    const QDate start = monthOf(data->first().tradeDate());
    if (firstMonth)
        *firstMonth = start;
    if (lastMonth)
        *lastMonth = monthOf(data->last().tradeDate());
    // Twelve entries in a plot 600 wide give a step of 50; the first lies on the left edge and the
    // last at 550, one step short of the right edge.
    const double step = plot.width() / double(data->size());
    if (perMonthWidth)
        *perMonthWidth = step;
    // A flat line, with maximum equal to minimum, makes this division non-finite; paintEvent
    // leaves out the points that result.
    const double scale = plot.height() / (line.maxPrice() - line.minPrice());
    for (const QVHistoryStockLineChartModel& p : *data) {
        const QDate m = monthOf(p.tradeDate());
        // An entry whose month cannot be read is placed on the left edge rather than dropped, so
        // points and entries keep the same count and order.
        const double x = plot.left() + step * (m.isValid() && start.isValid() ? monthsBetween(m, start) : 0);
        out.append(QPointF(x, plot.bottom() - (p.price().toDouble() - line.minPrice()) * scale));
    }
    return out;
}

// Six labels from the bottom grid line to the top. The last one prints the maximum itself, so
// rounding in the steps cannot alter it. Whole numbers are cut, not rounded: 0 to 7 gives 0, 1, 2,
// 4, 5, 7.
QStringList QVRepurchaseStatisticsChartView::axisLabels(const QVHistoryStockItemModel& line, bool wholeNumbers)
{
    QStringList out;
    if (wholeNumbers) {
        const qint64 lo = qint64(line.minPrice()), hi = qint64(line.maxPrice());
        for (int i = 0; i <= 5; ++i)
            out.append(QString::number(i == 5 ? hi : lo + qint64(double(hi - lo) * i / 5)));
        return out;
    }
    const double lo = line.minPrice(), hi = line.maxPrice();
    for (int i = 0; i <= 5; ++i)
        out.append(QString::number(i == 5 ? hi : lo + i * (hi - lo) / 5, 'f', 2));
    return out;
}

// Lines in m_models are separate objects from m_priceModel, so the name is what identifies them.
// The two series therefore need different names.
bool QVRepurchaseStatisticsChartView::isPriceLine(const QVHistoryStockItemModel& line) const
{
    return m_priceModel && line.name() == m_priceModel->name();
}

// The index line goes first in the list with rank 0 and the company line second with rank 1,
// whichever of the two is set first.
void QVRepurchaseStatisticsChartView::setPriceModel(const QVHistoryStockItemModel& model)
{
    m_priceModel = model;
    m_priceModel->setRankIndex(0);
    QList<QVHistoryStockItemModel> models{*m_priceModel};
    if (m_repoModel) {
        m_repoModel->setRankIndex(1);
        models.append(*m_repoModel);
    }
    setModels(models);
}

void QVRepurchaseStatisticsChartView::setRepoModel(const QVHistoryStockItemModel& model)
{
    m_repoModel = model;
    QList<QVHistoryStockItemModel> models;
    if (m_priceModel)
        models.append(*m_priceModel);
    // Alone, the company line takes rank 0; setPriceModel moves it to 1 once an index line
    // arrives.
    m_repoModel->setRankIndex(m_priceModel ? 1 : 0);
    models.append(*m_repoModel);
    setModels(models);
}

void QVRepurchaseStatisticsChartView::cleanChartData()
{
    m_priceModel.reset();
    m_repoModel.reset();
    // applyModels overwrites the range but does not clear it, so without this line the old month
    // axis would still be painted on an empty chart.
    m_startDate = m_endDate = QDate();
    setModels({});
}

void QVRepurchaseStatisticsChartView::setModels(const QList<QVHistoryStockItemModel>& models)
{
    m_models = models;
    applyModels();
    // The legend shows the chart's own lines: a switch there flips them here.
    m_indicatorView->setInfoModels(legendModels());
}

QList<QVHistoryStockItemModel*> QVRepurchaseStatisticsChartView::legendModels()
{
    // Taken anew after every change of the lines: their places move when the list is copied.
    QList<QVHistoryStockItemModel*> out;
    // Looping over the non-const list first detaches it from any implicitly shared copy, so these
    // addresses belong to this view's own elements. They go stale as soon as m_models is assigned
    // again.
    for (QVHistoryStockItemModel& line : m_models)
        out.append(&line);
    return out;
}

// Takes over the switch state of the line with the same name, then recomputes, because
// m_selectModels holds copies that would otherwise keep the old selection.
void QVRepurchaseStatisticsChartView::stockIndicatorViewSelectStatusChangedWithModel(QVStockIndicatorView*,
                                                                                    QVHistoryStockItemModel* model)
{
    if (!model)
        return;
    for (QVHistoryStockItemModel& line : m_models)
        if (line.name() == model->name())
            line.setSelect(model->isSelect());
    applyModels();
    m_indicatorView->setInfoModels(legendModels());
}

// Recomputes points for the switched-on lines only and copies those lines to m_selectModels, which
// is what gets painted. plotRect depends on the two stored models, not on the switches, so hiding
// a line does not move the plot or its axes.
void QVRepurchaseStatisticsChartView::applyModels()
{
    ++m_computeCount;
    m_indicatorView->setGeometry(10, 3, std::max(0, width() - 10), int(kLegendHeight));
    m_selectModels.clear();
    for (QVHistoryStockItemModel& line : m_models) {
        if (!line.isSelect())
            continue;
        QDate first, last;
        double step = 0;
        auto points = std::make_shared<QList<QPointF>>(pointsOfLine(line, plotRect(), &first, &last, &step));
        // With both lines shown, the later one in the list sets the shared month range and step.
        // If no line is on, the previous range stays and so does the month axis.
        if (first.isValid()) {
            m_startDate = first;
            m_endDate = last;
            m_perMonthWidth = step;
            m_totalMonthCount = int(points->size());
        }
        line.setPointArray(points);
        m_selectModels.append(line);
    }
    update();
}

// kLeft is the minimum on both sides and also the margin of a missing line; wider labels push the
// plot inwards.
double QVRepurchaseStatisticsChartView::axisMargin(const std::optional<QVHistoryStockItemModel>& line, bool company) const
{
    if (!line)
        return kLeft;
    const QFontMetricsF fm(statFont());
    double widest = 0;
    for (const QString& t : axisLabels(*line, company))
        widest = std::max(widest, fm.horizontalAdvance(t));
    // The label and, as wide and 2 points more on either side, the hover tip that reads the axis.
    return std::max(kLeft, std::ceil(widest) + 2 * kAxisGap);
}

// The right edge is held at or beyond the left one, so a very narrow widget gives a plot of zero
// width, not a negative one.
QRectF QVRepurchaseStatisticsChartView::plotRect() const
{
    const double left = axisMargin(m_priceModel, false), right = axisMargin(m_repoModel, true);
    return QRectF(QPointF(left, kTop), QPointF(std::max(left, width() - right), height() - kBottom));
}

// Labels follow the stored model, so an axis stays while its line is switched off. paintEvent
// draws exactly these rectangles.
QList<QPair<QString, QRectF>> QVRepurchaseStatisticsChartView::valueAxisLabels(bool company) const
{
    QList<QPair<QString, QRectF>> out;
    const std::optional<QVHistoryStockItemModel>& line = company ? m_repoModel : m_priceModel;
    if (!line)
        return out;
    const QRectF plot = plotRect();
    const double h = height(), step = plot.height() / 5;
    const QFontMetricsF fm(statFont());
    const QStringList labels = axisLabels(*line, company);
    for (int i = 0; i < labels.size(); ++i) {
        // Just above its grid line; the top one under the plot's top edge.
        const double bottom = i == 0 ? h - 22.5 : i == 5 ? 42.0 : h - (20.5 + i * step + 2);
        const double tw = fm.horizontalAdvance(labels[i]);
        // Company labels start just right of the plot; index labels are shifted by their own width
        // so that they all end at the same distance left of it.
        const double x = company ? plot.right() + kAxisGap : plot.left() - kAxisGap - tw;
        out.append({labels[i], QRectF(x, bottom - fm.height(), tw, fm.height())});
    }
    return out;
}

// Item geometry is relative to the legend, so its position is added to get this view's
// coordinates. An index out of range gives an empty rectangle.
QRectF QVRepurchaseStatisticsChartView::legendRectOf(int index) const
{
    const auto& items = m_indicatorView->items();
    if (index < 0 || index >= items.size())
        return {};
    return QRectF(items.at(index)->geometry().translated(m_indicatorView->pos()));
}

void QVRepurchaseStatisticsChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_indicatorView->setGeometry(10, 3, std::max(0, width() - 10), int(kLegendHeight));
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    // Every line again, so that all points follow the new size.
    QList<QVHistoryStockItemModel> models = m_models;
    setModels(models);
}

// Reads a height back as a value on the line's scale. The y is flipped to count from the bottom
// edge, so a point kBottom above it reads as minPrice and higher points read larger.
double QVRepurchaseStatisticsChartView::valueAt(const QVHistoryStockItemModel& line, double yFromTop) const
{
    const double up = height() - yFromTop;
    return line.minPrice() + (line.maxPrice() - line.minPrice()) * (up - kBottom) / (height() - 47.5);
}

// An empty position ends the hover. Otherwise the horizontal hair follows the mouse while the
// vertical one snaps to a data point, and each shown line's value goes to the legend.
void QVRepurchaseStatisticsChartView::hoverAt(const std::optional<QPointF>& p)
{
    m_circles.clear();
    if (!p || (!m_priceModel && !m_repoModel)) {
        // The legend is reset only when a hover was active, so further moves outside the plot do
        // not rebuild it.
        if (m_hover) {
            // Back to each shown line's last value.
            for (QVHistoryStockItemModel& line : m_models) {
                const auto data = line.dataArray();
                if (line.isSelect() && data && !data->isEmpty())
                    line.setHoldingPercentShow(data->last().price());
            }
            m_indicatorView->setInfoModels(legendModels());
        }
        m_hover.reset();
        update();
        return;
    }
    const QRectF plot = plotRect();
    // Positions in the month strip or the right margin are pulled to the nearest plot edge, so the
    // crosshair stays inside the frame.
    const double x = std::clamp(p->x(), plot.left(), plot.right());
    const double y = std::clamp(p->y(), plot.top(), plot.bottom());
    m_hover = QPointF(x, y);
    m_hoverPrice = m_priceModel ? QString::number(valueAt(*m_priceModel, y), 'f', 2) : QString();
    // This is the axis reading at the mouse height, not the line's value, and it is cut to a whole
    // number: 6.9 shows 6.
    m_hoverCount = m_repoModel ? QString::number(qint64(valueAt(*m_repoModel, y))) : QString();

    // The crosshair snaps to the index line's nearest point, else to the company line's.
    const QVHistoryStockItemModel* snapLine = nullptr;
    for (const QVHistoryStockItemModel& line : m_models)
        if ((m_priceModel && isPriceLine(line)) || (!m_priceModel && !snapLine))
            snapLine = &line;
    double cx = x;
    if (snapLine && snapLine->pointArray() && !snapLine->pointArray()->isEmpty())
        cx = snapLine->searchPointWithX(x).x();
    m_crosshair = QPointF(cx, y);
    // With a step of 50 and a start of 2023/05, a hair 150 right of the plot's left edge gives 3
    // months, so 2023/08.
    if (m_startDate.isValid() && m_perMonthWidth > 0)
        m_hoverMonth =
            m_startDate.addMonths(int(std::floor((cx - plot.left()) / m_perMonthWidth))).toString(QStringLiteral("yyyy/MM"));

    // Circles are stored without their line, in list order. paintEvent skips lines by the same
    // conditions to pair them up again, so the two filters must change together.
    for (QVHistoryStockItemModel& line : m_models) {
        if (!line.isSelect() || !line.pointArray() || line.pointArray()->isEmpty())
            continue;
        const QPointF pt = line.searchPointWithX(x);
        m_circles.append(pt);
        const double v = valueAt(line, pt.y());
        // The value is worked back from a pixel height and may be slightly off a whole count, so
        // it is rounded to the nearest: 6.98 gives 7.
        const QString text = isPriceLine(line) ? QString::number(v, 'f', 2) : QString::number(qint64(std::floor(v + 0.5)));
        line.setHoldingPercentShow(text);
        line.setHoldingPercent(text);
    }
    m_indicatorView->setInfoModels(legendModels());
    update();
}

// Positions right of or below the plot still count as hovering, and hoverAt clamps them.
void QVRepurchaseStatisticsChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // The tracking area: the plot and the month strip, not the legend band.
    if (p.y() < kTop || p.x() < plotRect().left())
        hoverAt(std::nullopt);
    else
        hoverAt(p);
}

void QVRepurchaseStatisticsChartView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hoverAt(std::nullopt);
}

// The first month starts at the plot's left edge and each later January is centred on its grid
// line. A January label that does not fit is left out, though paintEvent still draws its line.
QList<QPair<QString, QRectF>> QVRepurchaseStatisticsChartView::monthAxisLabels() const
{
    QList<QPair<QString, QRectF>> out;
    if (!m_startDate.isValid() || !m_endDate.isValid())
        return out;
    const QFontMetricsF fm(statFont());
    const double bottom = height() - 4.5;
    const auto place = [&](const QString& t, double left) {
        return QRectF(left, bottom - fm.height(), fm.horizontalAdvance(t), fm.height());
    };
    constexpr double kGap = 6;
    const double left = plotRect().left();
    const QString first = m_startDate.toString(QStringLiteral("yyyy/MM"));
    out.append({first, place(first, left)});
    for (QDate january(m_startDate.year() + 1, 1, 1); january <= m_endDate; january = january.addYears(1)) {
        const double x = left + m_perMonthWidth * monthsBetween(january, m_startDate);
        const QString t = january.toString(QStringLiteral("yyyy/MM"));
        const QRectF r = place(t, x - fm.horizontalAdvance(t) / 2);
        // Compared with the last label kept, so a dropped one blocks nothing. From 2023/11 with a
        // step of 20 and labels 40 wide, 2024/01 would start at 20, before 40 + 6, and is dropped;
        // 2025/01, centred at 280, stays if it ends within the widget.
        if (r.left() < out.last().second.right() + kGap || r.right() > width())
            continue;
        out.append({t, r});
    }
    return out;
}

void QVRepurchaseStatisticsChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(statFont());
    const QRectF plot = plotRect();
    const double w = width(), h = height();
    const double step = plot.height() / 5;

    // Frame and the four inner grid lines.
    p.setPen(QPen(statSkin("kTheme_kmain_bg2"), 1));
    p.drawRect(plot);
    for (int i = 1; i < 5; ++i)
        p.drawLine(QPointF(plot.left(), plot.bottom() - i * step), QPointF(plot.right(), plot.bottom() - i * step));

    // Value axes beside the plot: the index on the left, the company count on the right.
    p.setPen(statSkin("kTheme_t_ksidebar_value"));
    const QFontMetricsF fm(p.font());
    // Drawing text at a point places its baseline there, hence the descent taken off the
    // rectangle's bottom.
    for (bool company : {false, true})
        for (const auto& [text, r] : valueAxisLabels(company))
            p.drawText(QPointF(r.left(), r.bottom() - fm.descent()), text);

    // Month axis: the first month, then every January after it (each with its grid line).
    if (m_startDate.isValid() && m_endDate.isValid()) {
        p.setPen(QPen(statSkin("kTheme_kmain_bg2"), 1));
        QDate january(m_startDate.year() + 1, 1, 1);
        for (; january <= m_endDate; january = january.addYears(1)) {
            const double x = plot.left() + m_perMonthWidth * monthsBetween(january, m_startDate);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        p.setPen(statSkin("kTheme_t_ksidebar_value"));
        for (const auto& [text, r] : monthAxisLabels())
            p.drawText(QPointF(r.left(), r.bottom() - fm.descent()), text);
    }

    // Lines.
    p.setRenderHint(QPainter::Antialiasing);
    for (const QVHistoryStockItemModel& line : m_selectModels) {
        if (!line.pointArray())
            continue;
        QPainterPath path;
        bool started = false;
        for (const QPointF& pt : *line.pointArray()) {
            // A skipped point leaves no gap: the path runs straight from the last finite point to
            // the next one.
            if (!std::isfinite(pt.x()) || !std::isfinite(pt.y()))
                continue;
            started ? path.lineTo(pt) : path.moveTo(pt);
            started = true;
        }
        p.setPen(QPen(line.showColor(), 1));
        p.drawPath(path);
    }

    if (!m_hover)
        return;
    // Crosshair, circles and tips.
    QPen dash(statSkin("kTheme_l_cross"), 1);
    // Qt counts dashes in pen widths, so with this pen of width 1 they are 6 long with gaps of 6.
    dash.setDashPattern({6, 6});
    p.setPen(dash);
    p.drawLine(QPointF(plot.left(), m_crosshair.y()), QPointF(plot.right(), m_crosshair.y()));
    p.drawLine(QPointF(m_crosshair.x(), plot.top()), QPointF(m_crosshair.x(), plot.bottom()));
    // Advances only for lines that hoverAt gave a circle. The size check covers lines changed
    // since the last hover, when fewer circles may be stored.
    int ci = 0;
    for (const QVHistoryStockItemModel& line : m_models) {
        if (!line.isSelect() || !line.pointArray() || line.pointArray()->isEmpty() || ci >= m_circles.size())
            continue;
        const QPointF c = m_circles.at(ci++);
        if (std::isfinite(c.y())) {
            p.setPen(Qt::NoPen);
            p.setBrush(line.showColor());
            p.drawEllipse(c, 5, 5);
        }
    }
    p.setBrush(Qt::NoBrush);
    auto tip = [&](const QString& text, double x, double y) {
        const QRectF r(x, y, fm.horizontalAdvance(text) + 4, 15);
        p.fillRect(r, statSkin("kTheme_kline_cross_bg"));
        p.setPen(tipTextColor());
        p.drawText(r, Qt::AlignCenter, text);
        return r;
    };
    // The tip normally rests its bottom on the horizontal hair: at 100 it spans 85 to 100. Near
    // the plot's top it is fixed at 29 to 44 so that it does not climb into the legend.
    const double tipTop = (m_crosshair.y() - 17 < kTop) ? 44 - 15 : m_crosshair.y() - 15;
    // The value tips in the axes' margins, over the labels they read.
    if (m_repoModel)
        tip(m_hoverCount, plot.right() + kAxisGap - 2, tipTop);
    if (m_priceModel)
        tip(m_hoverPrice, plot.left() - kAxisGap + 2 - fm.horizontalAdvance(m_hoverPrice) - 4, tipTop);
    if (!m_hoverMonth.isEmpty()) {
        const double tw = fm.horizontalAdvance(m_hoverMonth) + 4;
        // The month tip is centred on the mouse, not on the snapped hair. The inner maximum keeps
        // the upper limit from falling below 0 in a widget narrower than the tip, as std::clamp
        // requires ordered limits.
        const double x = std::clamp(m_hover->x() - tw / 2, 0.0, std::max(0.0, w - tw));
        tip(m_hoverMonth, x, h - 6.5 - 15);
    }
}
