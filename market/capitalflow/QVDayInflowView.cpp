/*
 * Turns a list of days into a painted chart, a header for one day and a row of period sums. The
 * setters only store their input; calculate() then derives m_plot from the days, the width and the
 * two type values, and paintEvent() draws from that result. Moving the pointer over the bar area
 * sets m_mouseState to 1 and m_hoverIndex to the day under it, which drives the header, the date
 * tip and the dashed line. Leaving the area resets both and puts the newest day back in the
 * header.
 */
#include "market/capitalflow/QVDayInflowView.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "market/capitalflow/QVDayFlowInOutView.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QString kDayLine = QStringLiteral("kTheme_FundFlow_Line");
const QString kDayIn = QStringLiteral("kTheme_FivBarChart_ZBg");
const QString kDayOut = QStringLiteral("kTheme_FivBarChart_DBg");
const QString kDayMain = QStringLiteral("kTheme_t_explain");

QVLabel* dayLabel(QWidget* parent, const QString& text, const QString& color, double size)
{
    auto* l = new QVLabel(text, parent);
    QFont f;
    qv::setFontPixels(f, size);
    l->setFont(f);
    l->setTextColor(qv::ThemeColor::named(color));
    l->adjustSize();
    return l;
}

QFont dayFont(double size)
{
    QFont f;
    qv::setFontPixels(f, size);
    return f;
}

} // namespace

using namespace qv::CapitalFlowRules;

QVDayInflowView::QVDayInflowView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVDayInflowView"));
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // never reach pointerMoved().
    setMouseTracking(true);
    QVLabel* title = dayLabel(this, QVLocalizedString("近60日资金净流入"), QStringLiteral("kTheme_t_main"), 12);
    QVLabel* net = dayLabel(this, QVLocalizedString("净流入"), QStringLiteral("kTheme_t_secondary"), 12);
    // Title 16 below the top and the legend 3 under it, both moved up as far as needed for the
    // legend to end above the bar area's frame line (y 59.5) with the screen's font heights.
    const int row = std::min(16 + title->height() + 3, 59 - net->height());
    // With both labels 22 high, row is min(41, 37) = 37 and the title goes to min(16, 12) = 12. At
    // 15 high nothing has to move: the row is 34 and the title stays at 16.
    title->move(10, std::min(16, row - 3 - title->height()));
    net->move(10, row);
    const int mid = row + net->height() / 2;
    m_flowInValueLabel = dayLabel(this, QStringLiteral("0.00"), kDayMain, 12);
    m_flowInValueLabel->setObjectName(QStringLiteral("flowInValueLabel"));
    // QRect::right() is the last column inside the rectangle, so the + 1 gives the true edge
    // before the gap of 10 is added. The same holds for the items after it.
    m_flowInValueLabel->setGeometry(net->geometry().right() + 1 + 10, mid - net->height() / 2, 70, net->height());
    auto* swatch = new DrawViewBgColor(this);
    swatch->setObjectName(QStringLiteral("closeSwatch"));
    swatch->setGeometry(m_flowInValueLabel->geometry().right() + 1 + 20, mid - 1, 10, 3);
    QVLabel* close = dayLabel(this, QVLocalizedString("收盘价"), QStringLiteral("kTheme_t_secondary"), 12);
    close->move(swatch->geometry().right() + 1 + 4, mid - close->height() / 2);
    m_closeValueLabel = dayLabel(this, QStringLiteral("--"), kDayMain, 12);
    m_closeValueLabel->setObjectName(QStringLiteral("closeValueLabel"));
    m_closeValueLabel->setGeometry(close->geometry().right() + 1 + 10, mid - close->height() / 2, 90, close->height());
    m_legend << title << net << swatch << close;
    // The boxes are appended in the order of kPeriodTitles, and calculate() pairs them with
    // m_plot.sums by that index, so the two orders must stay the same.
    for (const char* t : kPeriodTitles) {
        QVDayFlowInOutView* box = QVDayFlowInOutView::dayFlowInOutView(this);
        box->titleLabel()->setTextColor(qv::ThemeColor::named(kDayMain));
        box->valueLabel()->setTextColor(qv::ThemeColor::named(kDayMain));
        box->titleLabel()->setText(QVLocalizedString(t));
        box->valueLabel()->setText(changeValuePattern(0));
        m_flowViews << box;
    }
    // The swatch gets a resolved colour, not a named one, so the lambda is also handed to
    // followTheme() to look it up again. The key is the one paintEvent() uses for the close line,
    // which keeps legend and line alike.
    auto paintSwatch = [swatch] { swatch->setBgColor(qv::skinColor(QStringLiteral("kTheme_l_kline_price"))); };
    paintSwatch();
    qv::followTheme(this, paintSwatch);
    resize(360, 268);
    // The resize event of a hidden widget waits until it is shown, so the plot for the starting
    // width is computed here.
    calculate();
}

QString QVDayInflowView::changeValuePattern(double value)
{
    return KLineCommon::fourSignificantFigures(value);
}

// Only stores the days. The plot, boxes and header keep showing the former list until reloadData()
// is called, so the type setters belong before that call too.
void QVDayInflowView::setDataArray(const QList<QVDayInflowModel>& days)
{
    m_dataArray = days;
}

// Has to run again after a change of days, width or type values, since the plot's coordinates
// depend on the width.
void QVDayInflowView::calculate()
{
    m_plot = dayInflowPlot(m_dataArray, width(), m_marketType, m_stockType);
    for (int i = 0; i < m_flowViews.size(); ++i) {
        const double s = m_plot.sums[size_t(i)];
        QVLabel* value = m_flowViews[i]->valueLabel();
        value->setTextColor(qv::ThemeColor::named(s > 0 ? kDayIn : s < 0 ? kDayOut : kDayMain));
        // A sum of exactly zero is written as "--" in the neutral colour, so a period without data
        // and one that cancels out look the same.
        value->setText(s == 0 ? QStringLiteral("--") : changeValuePattern(s));
    }
}

void QVDayInflowView::placeBoxes()
{
    // At width 360 each box is 85 wide, starting at 10, 95, 180 and 265. At 375 the step is 88.75:
    // the boxes start at 10, 98, 187 and 276 and are 88 wide. Truncating both values can leave a
    // gap of a pixel but no overlap.
    const double w = (width() - 20.0) / double(m_flowViews.size());
    for (int i = 0; i < m_flowViews.size(); ++i)
        m_flowViews[i]->setGeometry(int(10 + i * w), 226, int(w), 35);
}

void QVDayInflowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    calculate();
    placeBoxes();
}

void QVDayInflowView::reloadData()
{
    calculate();
    placeBoxes();
    repaint();
    // During a hover the header stays on the hovered day, now with its new values. The range check
    // is needed because the new list may be shorter than the old one and showDay() indexes without
    // checking.
    if (m_mouseState != 1)
        showLastData();
    else if (m_hoverIndex >= 0 && m_hoverIndex < m_dataArray.size())
        showDay(m_hoverIndex);
}

void QVDayInflowView::clearData()
{
    m_dataArray.clear();
    m_flowInValueLabel->setTextColor(qv::ThemeColor::named(kDayMain));
    m_flowInValueLabel->setText(QString());
    m_closeValueLabel->setText(QString());
    m_hoverIndex = -1;
    // Runs after the list is emptied, so that the plot and the box sums no longer come from the
    // old days.
    calculate();
    update();
}

// The index must be valid for m_dataArray; the callers check it or derive it from the list's size.
void QVDayInflowView::showDay(int index)
{
    const QVDayInflowModel& d = m_dataArray[index];
    const float v = flowValue(d.flowInCount);
    // A day without an amount shows a fixed "0.00" instead of going through the number format.
    m_flowInValueLabel->setText(d.flowInCount.isEmpty() ? QStringLiteral("0.00") : changeValuePattern(v));
    m_flowInValueLabel->setTextColor(qv::ThemeColor::named(v > 0 ? kDayIn : v < 0 ? kDayOut : kDayMain));
    m_closeValueLabel->setText(
        KLineCommon::floatPriceToString(qv::textDoubleValue(d.price), m_marketType, m_stockType, QString()));
}

void QVDayInflowView::showLastData()
{
    // The list runs from oldest to newest, so the last entry is the latest day. An empty list
    // leaves the header as it is.
    if (!m_dataArray.isEmpty())
        showDay(int(m_dataArray.size()) - 1);
}

void QVDayInflowView::pointerMoved(const QPointF& at)
{
    const bool inside = barArea(width()).contains(at);
    if (!inside) {
        // Leaving the bar area ends the hover even though the pointer may still be inside the
        // widget.
        if (m_mouseState == 1)
            pointerLeft();
        return;
    }
    if (m_dataArray.isEmpty())
        return;
    if (m_mouseState != 1) {
        m_mouseState = 1;
        if (!m_tipDateLabel) {
            m_tipDateLabel = new QVLabel(this);
            m_tipDateLabel->setObjectName(QStringLiteral("tipDateLabel"));
            m_tipDateLabel->setFont(dayFont(10));
            m_tipDateLabel->setAlignment(Qt::AlignCenter);
            m_tipDateLabel->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
            m_tipDateLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_kline_date")));
            m_tipDateLabel->hide();
            m_tipDateLabel->raise();
        }
    }
    // On entering between two bars the state is already 1 while m_hoverIndex is still -1, so the
    // tip stays hidden and no dashed line is painted until a bar is hit.
    const int index = searchDayIndex(m_dataArray, at.x());
    if (index < 0)
        return; // between two bars: the last tip stays
    m_hoverIndex = index;
    const QVDayInflowModel& d = m_dataArray[index];
    const double w = QFontMetricsF(dayFont(10)).horizontalAdvance(d.date);
    m_tipDateLabel->setText(d.date);
    // The width is measured with the label's own font and rounded up, so the date is not cut by a
    // fraction of a pixel.
    m_tipDateLabel->setGeometry(int(hoverDateX(d.centerX, w, width())), 200, int(std::ceil(w)), 15);
    m_tipDateLabel->show();
    m_tipDateLabel->raise();
    showDay(index);
    update();
}

void QVDayInflowView::pointerLeft()
{
    // If the days were cleared during a hover, the state is still 1 and the code goes on to remove
    // the tip.
    if (m_dataArray.isEmpty() && m_mouseState == 0)
        return;
    m_mouseState = 0;
    m_hoverIndex = -1;
    // The tip lives only as long as the hover, so hoverDateLabel() is null outside it and its
    // pointer must not be kept. The next entry creates a new label.
    delete m_tipDateLabel;
    m_tipDateLabel = nullptr;
    showLastData();
    update();
}

void QVDayInflowView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    pointerMoved(event->position());
}

void QVDayInflowView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Catches a pointer that leaves the widget straight from the bar area, with no move event
    // outside that area in between.
    if (m_mouseState == 1)
        pointerLeft();
}

QList<QVDayInflowView::PaintedText> QVDayInflowView::paintedTexts() const
{
    // Each text in a box of the font's whole height: the lower scale labels end on the bar area's
    // bottom (y 194) at the latest, so the frame line never crosses them, and the last date stays
    // inside the view.
    const QFontMetricsF fm(dayFont(10));
    const double W = width(), h = fm.height();
    // A font 14 high gives min(182, 180) = 180, so the box ends exactly at 194; one 12 high or
    // less stays at 182.
    const double lowY = std::min(182.0, 194 - h);
    auto at = [&](double x, double y, const QString& s, const QString& color) {
        return PaintedText{QRectF(x, y, fm.horizontalAdvance(s) + 1, h), s, color};
    };
    auto rightAt = [&](double y, const QString& s) { return at(W - 10 - fm.horizontalAdvance(s), y, s, kDayMain); };
    QList<PaintedText> out{at(12, 62, changeValuePattern(m_plot.maxFlowIn), kDayIn),
                           at(12, lowY, changeValuePattern(m_plot.maxFlowOut), kDayOut), rightAt(62, m_plot.maxPrice),
                           rightAt(lowY, m_plot.minPrice)};
    if (!m_dataArray.isEmpty()) {
        const QString& last = m_dataArray.last().date;
        // At width 360 a last date 50 wide starts at min(320, 309) = 309 and its box ends at 360.
        // One 30 wide starts at 320.
        out << at(10, 200, m_dataArray.first().date, kDayMain)
            << at(std::min(W - 40, W - 1 - fm.horizontalAdvance(last)), 200, last, kDayMain);
    }
    return out;
}

void QVDayInflowView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double W = width();
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_FundFlow_Bg")));
    const QColor line = qv::skinColor(kDayLine);
    p.fillRect(QRectF(10, 5, W - 20, 1), line);
    // The frame of the bar area.
    p.setPen(QPen(line, 1));
    // Centred on half coordinates, the 1-wide lines fill the pixels just outside the bar area: y
    // 59 to 60 above it and 194 to 195 below.
    p.drawLine(QPointF(10, 59.5), QPointF(W - 10, 59.5));
    p.drawLine(QPointF(10, 194.5), QPointF(W - 10, 194.5));
    p.drawLine(QPointF(9.5, 60), QPointF(9.5, 194));
    p.drawLine(QPointF(W - 9.5, 60), QPointF(W - 9.5, 194));
    p.fillRect(QRectF(10, int(m_plot.zeroY), int(W - 20), 1), line);
    for (const DayBar& b : m_plot.bars)
        if (!b.rect.isEmpty())
            p.fillRect(b.rect, qv::skinColor(b.outflow ? kDayOut : kDayIn));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_l_kline_price")), 1.5));
    // The close line comes in separate segments that are not joined to each other; a segment with
    // a single point draws nothing.
    for (const QList<QPointF>& segment : m_plot.closeLine)
        if (segment.size() > 1)
            p.drawPolyline(segment);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Labels of the scale and the ends.
    p.setFont(dayFont(10));
    for (const PaintedText& t : paintedTexts()) {
        p.setPen(qv::skinColor(t.color));
        p.drawText(t.rect, Qt::AlignLeft | Qt::AlignTop, t.text);
    }
    if (m_mouseState == 1 && m_hoverIndex >= 0 && m_hoverIndex < m_dataArray.size()) {
        QPen dash(qv::skinColor(QStringLiteral("kTheme_l_cross")), 1);
        // Dash lengths count in pen widths, so with a pen of 1 this is 6 pixels on and 6 off.
        dash.setDashPattern({6, 6});
        p.setPen(dash);
        const double x = m_dataArray[m_hoverIndex].centerX;
        p.drawLine(QPointF(x, 60), QPointF(x, 194));
    }
}
