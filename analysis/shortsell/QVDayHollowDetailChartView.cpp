/*
 * Draws the short-selling chart and runs its hover display, with the layout object holding the
 * records and working out the geometry. Setting records or resizing sends the records through the
 * layout, which supplies the legend entries, axis texts and point arrays that paintContent reads.
 * Mouse moves inside the line band are turned into a hover step, from which the crosshair, tips,
 * markers and the legend values or info box are set. The layout works in chart coordinates with y
 * growing upward, so heights pass through qtY before they reach Qt. The mouse state is 0 outside
 * the band, 1 on entry and 2 once a record has been marked.
 */
#include "analysis/shortsell/QVDayHollowDetailChartView.h"

#include "analysis/shortsell/QVDayHollowDetailInfoView.h"
#include "analysis/shortsell/QVStockIndicatorView.h"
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
using L = QVShortSellChartLayout;
constexpr double kShortLegendWidth = 510;
constexpr double kShortLegendHeight = 24;
constexpr double kShortTipHeight = 15;
constexpr double kShortAxisTextHeight = 14;

QFont shortChartFont()
{
    // Geometry is in logical pixels; the axis texts must fit the 54-pixel margins.
    QFont f;
    qv::setFontPixels(f, 10);
    return f;
}
} // namespace

QVDayHollowDetailChartView::QVDayHollowDetailChartView(int chartType, bool thumbStyle, QWidget* parent)
    : QVBaseView(parent), m_layout(chartType, thumbStyle)
{
    resize(40, 40);
    m_indicator = new QVStockIndicatorView(this);
    m_indicator->setThumbStyle(thumbStyle);
    m_indicator->setCanClick(false);
    m_indicator->setItemMargin(thumbStyle ? 2 : 24);
    // Qt holds back the resize event of a widget that is not yet shown, so the legend gets its
    // first place here and not through resizeEvent.
    placeLegend();
    // Without tracking, Qt reports moves only while a button is held, and plain hovering would do
    // nothing.
    setMouseTracking(true);
    // The series carry skin colours: a skin switch lays them out again.
    qv::followTheme(this, [this] {
        if (!m_layout.dataSourceArray().isEmpty())
            setDataSourceArray(m_layout.dataSourceArray());
    });
}

QVDayHollowDetailChartView::~QVDayHollowDetailChartView() = default;

void QVDayHollowDetailChartView::placeLegend()
{
    m_indicator->setGeometry(int(thumbStyle() ? 10 : L::kMargin), 3, int(kShortLegendWidth), int(kShortLegendHeight));
}

// Rounded up so that a fractional width does not cut the last character. Callers also subtract
// this width to right-align texts, so it must be measured with the font that paints them.
double QVDayHollowDetailChartView::textWidth(const QString& text)
{
    return std::ceil(qv::CountString::widthWithTextFontMaxHeight(text, shortChartFont(), 15));
}

void QVDayHollowDetailChartView::setDataSourceArray(const QList<QVOpenShortModel>& records)
{
    // The width goes in with the records because the points are laid out for one particular width;
    // a resize has to come back through here.
    m_layout.setDataSourceArray(records, width());
    if (records.isEmpty())
        return;
    // The legend takes its entries from the layout, so this must follow the layout's own update.
    m_indicator->setInfoModels(m_layout.legendModels());
    m_indicator->reloadData();
    update();
}

void QVDayHollowDetailChartView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // A repeated event with the same size skips the new layout. Otherwise the stored records are
    // fed back in to get points for the new width.
    if (size() != m_currentSize) {
        m_currentSize = size();
        placeLegend();
        setDataSourceArray(m_layout.dataSourceArray());
    }
}

void QVDayHollowDetailChartView::paintContent(QPainter& p)
{
    const double W = width();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor lineColor = qv::skinColor(QStringLiteral("kTheme_kmain_bg2"));
    auto line = [&](double x1, double y1, double x2, double y2) {
        p.drawLine(QPointF(x1, qtY(y1)), QPointF(x2, qtY(y2)));
    };
    // Frame, band separator and grid.
    p.setPen(QPen(lineColor, 1));
    line(L::kMargin, L::kBarBottom, W - L::kMargin, L::kBarBottom);
    line(W - L::kMargin, L::kBarBottom, W - L::kMargin, L::kTop);
    line(L::kMargin, L::kTop, L::kMargin, L::kBarBottom);
    line(L::kMargin, L::kTop, W - L::kMargin, L::kTop);
    line(L::kMargin, L::kSeparator, W - L::kMargin, L::kSeparator);
    // Five lines going up from the separator, into the band of the price and percentage lines.
    for (int k = 1; k <= 5; ++k)
        line(L::kMargin, L::kSeparator + L::kGridStep * k, W - L::kMargin, L::kSeparator + L::kGridStep * k);

    // Axis texts.
    p.setFont(shortChartFont());
    p.setPen(qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value")));
    // chartY is the bottom edge of a text box 14 high. Passing label.y - 7 therefore centres the
    // text on its level: for a level of 100 the box covers 93 to 107.
    auto text = [&](double x, double chartY, const QString& t, Qt::Alignment a) {
        const double w = textWidth(t);
        p.drawText(QRectF(x, qtY(chartY) - kShortAxisTextHeight, w, kShortAxisTextHeight), a | Qt::AlignVCenter, t);
    };
    // The left texts end 2 pixels before the frame, so each start is moved left by the width of
    // its own text.
    for (const auto& label : m_layout.leftAxisTexts())
        text(L::kMargin - 2 - textWidth(label.text), label.y - 7, label.text, Qt::AlignRight);
    for (const auto& label : m_layout.rightAxisTexts())
        text(W - L::kMargin + 2, label.y - 7, label.text, Qt::AlignLeft);
    const QString top = m_layout.histogramTopText();
    // The unit belongs to the bar scale: without a top value neither of the two is drawn.
    if (!top.isEmpty()) {
        if (!m_layout.unitStr().isEmpty())
            text(L::kMargin - 2 - textWidth(m_layout.unitStr()), L::kBarBottom, m_layout.unitStr(), Qt::AlignRight);
        text(L::kMargin - 2 - textWidth(top), 65, top, Qt::AlignRight);
    }

    // Lines.
    for (const QVHistoryStockItemModel* model : {&m_layout.priceModel(), &m_layout.percentModel()}) {
        if (!model->isSelect() || !model->pointArray() || model->pointArray()->isEmpty())
            continue;
        QPainterPath path;
        bool started = false;
        for (const QPointF& pt : *model->pointArray()) {
            // A day without a value is skipped and the line is not broken there: with points A,
            // NaN, C the path runs straight from A to C.
            if (std::isnan(pt.x()) || std::isnan(pt.y()))
                continue;
            const QPointF at(pt.x(), qtY(pt.y()));
            // The first usable point must be a moveTo, since a QPainterPath that begins with
            // lineTo starts at the origin and would draw a stray line from the corner.
            if (!started) {
                path.moveTo(at);
                started = true;
            } else {
                path.lineTo(at);
            }
        }
        p.strokePath(path, QPen(model->showColor(), 1));
    }

    // Bars.
    const QVHistoryStockItemModel& count = m_layout.countModel();
    // The layout can give NaN as the bar width; then no bars are drawn.
    const double w = m_layout.perHistogramWidth();
    if (count.dataArray() && count.pointArray() && !std::isnan(w))
        for (const QPointF& pt : *count.pointArray()) {
            if (std::isnan(pt.x()) || std::isnan(pt.y()))
                continue;
            // Each bar is centred on its point and stands on the base line. With a base at 30, a
            // point at (100, 60) and a width of 8, it covers x 96 to 104 and is 30 high.
            p.fillRect(QRectF(pt.x() - w / 2, qtY(pt.y()), w, pt.y() - L::kBarBottom), count.showColor());
        }

    // First and last days.
    if (const auto dates = m_layout.dateTexts()) {
        p.setPen(qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value")));
        text(L::kMargin, L::kDateY, dates->first, Qt::AlignLeft);
        text(W - L::kMargin - textWidth(dates->second), L::kDateY, dates->second, Qt::AlignLeft);
    }

    // Hover marks.
    const QColor cross = qv::skinColor(QStringLiteral("kTheme_l_cross"));
    QPen dashed(cross, 1);
    // Dash lengths count in pen widths, so at width 1 this is 6 pixels drawn and 6 left free.
    dashed.setDashPattern({6, 6});
    p.setPen(dashed);
    for (const auto* l : {&m_hLine, &m_vLine})
        if (*l)
            p.drawLine(**l);
    const QVHistoryStockItemModel* lines[] = {&m_layout.priceModel(), &m_layout.percentModel()};
    // Colours are matched by position: marker 0 takes the price line's and marker 1 the percentage
    // line's. The order here must stay the one in which handleMouseMovedActionWithPoint appends
    // them.
    for (int i = 0; i < m_markers.size() && i < 2; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(lines[i]->showColor());
        p.drawEllipse(m_markers.at(i), 5, 5);
    }
}

// ---- hover

QRectF QVDayHollowDetailChartView::trackingRect() const
{
    // The line band, reaching the view's right edge; the bar band is outside.
    return QRectF(L::kMargin, qtY(L::kTop), std::max(0.0, width() - L::kMargin), L::kLineBand);
}

void QVDayHollowDetailChartView::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    const QPointF at = event->position();
    if (trackingRect().contains(at)) {
        if (m_mouseState == 0)
            mouseEnteredChart();
        // Runs for the entering move too, so the crosshair appears at once and does not wait for a
        // second move.
        handleMouseMovedActionWithPoint(at);
    } else if (m_mouseState != 0) {
        mouseExitedChart();
    }
}

// A pointer that goes straight from the band out of the widget sends no further move, so the hover
// is ended here as well.
void QVDayHollowDetailChartView::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    if (m_mouseState != 0)
        mouseExitedChart();
}

QVLabel* QVDayHollowDetailChartView::makeTip()
{
    auto* tip = new QVLabel(this);
    tip->setFont(shortChartFont());
    tip->setAlignment(Qt::AlignCenter);
    tip->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
    // The skin's date grey where it reads on the tag (the dark skin), else white (the white
    // skin's grey on its slate tag is barely legible); worked out again at a skin switch.
    const auto readable = [] {
        return qv::ThemeColor(qv::readableTextColor(qv::skinColor(QStringLiteral("kTheme_kline_cross_bg")),
                                                    qv::skinColor(QStringLiteral("kTheme_t_kline_date")),
                                                    QColor(Qt::white)));
    };
    tip->setTextColor(readable());
    qv::followTheme(tip, [tip, readable] { tip->setTextColor(readable()); });
    // The pointer over a tip is still over the chart.
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    tip->hide();
    return tip;
}

// Creates just the tips that are missing, which lets the hover code call it on every move.
void QVDayHollowDetailChartView::setupMouseMoveTipLayer()
{
    if (m_layout.dataSourceArray().isEmpty())
        return;
    for (QPointer<QVLabel>* tip : {&m_tipDate, &m_tipPrice, &m_tipPercent})
        if (!*tip)
            *tip = makeTip();
}

void QVDayHollowDetailChartView::removeMouseMoveTipLayer()
{
    m_hLine.reset();
    m_vLine.reset();
    m_markers.clear();
    for (QPointer<QVLabel>* tip : {&m_tipDate, &m_tipPrice, &m_tipPercent})
        if (*tip) {
            (*tip)->hide();
            (*tip)->deleteLater();
            *tip = nullptr;
        }
    update();
}

QVDayHollowDetailInfoView* QVDayHollowDetailChartView::infoView()
{
    if (!m_infoView) {
        m_infoView = new QVDayHollowDetailInfoView(this);
        // Chart type 1 gets the box's outstanding-position rows.
        m_infoView->setIsNotClosePositionType(chartType() == 1);
        // The box lies over the tracked band; moves above it must go on to the chart.
        m_infoView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_infoView->hide();
    }
    return m_infoView;
}

void QVDayHollowDetailChartView::mouseEnteredChart()
{
    if (m_layout.dataSourceArray().isEmpty())
        return;
    m_mouseState = 1;
    // Coming back over the record shown last must show it again.
    m_currentX = -1;
    setupMouseMoveTipLayer();
    if (thumbStyle()) {
        QVDayHollowDetailInfoView* box = infoView();
        // The starting place is at the left. A record between the two edge zones does not move the
        // box, so a hover that begins in the middle shows it here.
        box->move(int(L::kMargin), int(qtY(L::kTop)));
        box->hide();
        box->raise();
    }
}

void QVDayHollowDetailChartView::handleMouseMovedActionWithPoint(const QPointF& point)
{
    if (m_layout.dataSourceArray().isEmpty())
        return;
    // Covers callers that come here without mouseMoveEvent.
    if (m_mouseState == 0)
        mouseEnteredChart();
    // The layout expects y from the bottom. Without a step, the marks of the last move stay as
    // they are.
    const auto step = m_layout.hoverStep(QPointF(point.x(), height() - point.y()));
    if (!step)
        return;
    const double W = width();
    m_hLine = QLineF(L::kMargin, qtY(step->cy), W - L::kMargin, qtY(step->cy));
    m_vLine = QLineF(step->px, qtY(L::kBarBottom), step->px, qtY(L::kTop));
    // While px stays the same the pointer is over the same record, and the legend or box need not
    // be filled again.
    if (step->px != m_currentX) {
        m_currentX = step->px;
        updateInfoViewWithModel(m_layout.dataSourceArray().at(step->index), step->px);
    }
    // The tips follow the pointer's height even over the same record.
    setupMouseMoveTipLayer();
    // The extra 4 pixels leave 2 on either side of the centred text.
    const double dateWidth = textWidth(step->dateTip) + 4;
    double dateX = step->px - dateWidth / 2;
    // Keeps the date tip inside the left edge: 60 wide at px 20 it would start at -10, so it
    // starts at 0.
    if (step->px < dateWidth / 2)
        dateX = 0;
    m_tipDate->setText(step->dateTip);
    m_tipDate->setGeometry(QRectF(dateX, qtY(L::kDateY) - kShortTipHeight, dateWidth, kShortTipHeight).toRect());
    const double tipTop = qtY(step->tipY) - kShortTipHeight;
    const double priceWidth = textWidth(step->priceTip) + 4;
    m_tipPrice->setText(step->priceTip);
    m_tipPrice->setGeometry(QRectF(L::kMargin - 2 - priceWidth, tipTop, priceWidth, kShortTipHeight).toRect());
    m_tipPercent->setText(step->percentTip);
    m_tipPercent->setGeometry(
        QRectF(W - L::kMargin + 2, tipTop, textWidth(step->percentTip) + 4, kShortTipHeight).toRect());
    for (QVLabel* tip : {m_tipDate.data(), m_tipPrice.data(), m_tipPercent.data()}) {
        tip->show();
        tip->raise();
    }
    m_markers.clear();
    for (const QVHistoryStockItemModel* line : {&m_layout.priceModel(), &m_layout.percentModel()})
        if (line->pointArray() && step->index < line->pointArray()->size()) {
            const QPointF pt = line->pointArray()->at(step->index);
            m_markers.append(QPointF(pt.x(), qtY(pt.y())));
        }
    m_mouseState = 2;
    update();
}

void QVDayHollowDetailChartView::updateInfoViewWithModel(const QVOpenShortModel& model, double px)
{
    if (!thumbStyle()) {
        // The legend entries are not handed over again: reloadData picks up the values written
        // into the layout's models.
        m_layout.applyLegendValuesFrom(model);
        m_indicator->reloadData();
        return;
    }
    QVDayHollowDetailInfoView* box = infoView();
    // At a width of 800 with margins of 54 and a box of 150, records left of 204 put the box at
    // 596, and records right of 596 put it at 54.
    const double W = width();
    const int top = int(qtY(L::kTop));
    // The box keeps clear of the record: right of a record in the left 150 pt, left of one in
    // the right 150 pt, where it was otherwise.
    if (px < L::kMargin + L::kInfoWidth)
        box->move(int(W - L::kMargin - L::kInfoWidth), top);
    else if (px > W - L::kMargin - L::kInfoWidth)
        box->move(int(L::kMargin), top);
    box->setModel(model);
    box->show();
    box->raise();
}

void QVDayHollowDetailChartView::mouseExitedChart()
{
    if (m_layout.dataSourceArray().isEmpty())
        return;
    m_mouseState = 0;
    removeMouseMoveTipLayer();
    if (thumbStyle()) {
        if (m_infoView)
            m_infoView->hide();
    } else {
        // Records run oldest first, so after hovering the legend returns to the newest one. The
        // check for an empty list above is what allows last().
        m_layout.applyLegendValuesFrom(m_layout.dataSourceArray().last());
        m_indicator->reloadData();
    }
}
