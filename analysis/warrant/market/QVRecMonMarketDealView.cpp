/*
 * Draws stacked columns or six share lines from the days kept in m_chart, which also does the
 * geometry and the hit test. A mouse move goes through mouseMovedShowTips, which finds the day,
 * stores it in m_current for paintEvent and then fills, sizes and places the tooltip. The chart's
 * heights count upwards from the bottom edge, and qtY turns them into Qt's downward ones. The
 * switched-off lines are not kept in the widget but read from the preferences whenever they are
 * needed.
 */
#include "analysis/warrant/market/QVRecMonMarketDealView.h"

#include "analysis/warrant/market/QVNewsStockTipsView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

using qv::skinColor;

namespace T = QVWarrantMarketTexts;

namespace {

const QString kLineChartKey = QStringLiteral("LineChartKey");
using C = QVRecMonMarketChart;

// The same three colours are written out again in the tooltip's rows and in the legend of the
// column panel, so a change here has to be made there too.
const QColor kWarrant("#6B75E8"), kCbbc("#60B4F9"), kStock("#7E8694");

} // namespace

QVRecMonMarketDealView::QVRecMonMarketDealView(bool isBigMarket, QWidget* parent)
    : QWidget(parent), m_bigMarket(isBigMarket), m_chart(isBigMarket)
{
    setMouseTracking(true);
}

// m_pop is a window without a parent, so Qt does not delete it with the chart. Deleting it also
// deletes m_tips, its child.
QVRecMonMarketDealView::~QVRecMonMarketDealView() { delete m_pop; }

QList<int> QVRecMonMarketDealView::hiddenLines()
{
    QList<int> out;
    for (const QVariant& v : QVPreferenceManager::getPreferenceValueByKey(kLineChartKey).toList())
        if (bool ok = false; v.toInt(&ok), ok && !out.contains(v.toInt()))
            out << v.toInt();
    return out;
}

void QVRecMonMarketDealView::setHiddenLines(const QList<int>& hidden)
{
    QVariantList list;
    for (int i : hidden)
        list << i;
    QVPreferenceManager::setPreferenceValue(list, kLineChartKey);
}

void QVRecMonMarketDealView::refreshRecMouthStockDeal(const QList<T::Day>& days)
{
    if (days.isEmpty())
        return;
    // The column form has no lines to switch off, so it passes an empty list whatever is stored.
    // m_current is left alone and may lie past the end of a shorter new list, hence the range
    // tests in paintEvent.
    m_chart.setDays(days, m_bigMarket ? QList<int>{} : hiddenLines());
    update();
}

int QVRecMonMarketDealView::dayAt(double x) const
{
    return m_chart.hoveredDay(x, height() / 2.0, width(), height(), m_bigMarket ? QList<int>{} : hiddenLines());
}

double QVRecMonMarketDealView::crosshairX(int day) const
{
    return m_chart.centre(day, width());
}

QStringList QVRecMonMarketDealView::valueLabels() const
{
    QStringList out;
    // kBands bands have kBands + 1 edges, so the upper bound is included.
    for (int k = 0; k <= C::kBands; ++k)
        out << m_chart.valueLabel(k);
    return out;
}

QVNewsStockTipsView* QVRecMonMarketDealView::tipsView()
{
    // The window and the tooltip in it are made together at the first use, so m_pop is null until
    // then.
    if (!m_tips) {
        m_pop = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        auto* box = new QVBoxLayout(m_pop);
        box->setContentsMargins(0, 0, 0, 0);
        m_tips = new QVNewsStockTipsView(m_pop);
        box->addWidget(m_tips);
        m_tips->newsStockTipsMouseMoved = [this](QMouseEvent* e) {
            // The event's position is relative to the tooltip; going through global coordinates
            // gives the place in the chart underneath, so the hover goes on while the pointer is
            // over the tooltip.
            mouseMovedShowTips(mapFromGlobal(e->globalPosition()));
        };
    }
    return m_tips;
}

int QVRecMonMarketDealView::judgePopWindowsRect() const { return T::shareTipHeight(hiddenLines()); }

void QVRecMonMarketDealView::mouseMovedShowTips(QPointF pos)
{
    const double x = pos.x(), y = qtY(pos.y());
    const int i = m_chart.hoveredDay(x, y, width(), height(), m_bigMarket ? QList<int>{} : hiddenLines());
    // A position that belongs to no day keeps the last hovered day and its tooltip; hideTips is
    // what clears them.
    if (i < 0)
        return;
    m_current = i;
    update();

    QVNewsStockTipsView* tips = tipsView();
    const QSize size(QVNewsStockTipsView::kWidth, m_bigMarket ? QVNewsStockTipsView::kBarHeight : judgePopWindowsRect());
    QPoint corner;
    if (m_bigMarket) {
        // Beside the hovered column, a little below the pointer.
        corner = QPoint(int(crosshairX(i)) + 1, int(pos.y()) + 5);
    } else {
        // The share tooltip keeps to one side of the chart, away from the pointer.
        m_lastPopX = C::shareTipLeft(x, width(), m_lastPopX);
        // The previous left edge goes in and the new one is kept, so the side chosen can depend on
        // where the tooltip stood before.
        corner = QPoint(int(m_lastPopX), int(C::kTop));
    }
    // The day has to be set before the index setter, which builds its texts from it.
    tips->setModel(m_chart.days()[i]);
    if (m_bigMarket)
        tips->setRecMonthBarIndex(i);
    else
        tips->setRecMonthMarketIndex(i);
    // The height of the share form changes with the number of lines switched on, so both the
    // tooltip and its window are sized at each move.
    tips->setFixedSize(size);
    m_pop->setFixedSize(size);
    // m_pop is a top-level window, so it is moved in screen coordinates.
    m_pop->move(mapToGlobal(corner));
    m_pop->show();
}

void QVRecMonMarketDealView::hideTips()
{
    m_current = -1;
    if (m_pop)
        m_pop->hide();
    update();
}

void QVRecMonMarketDealView::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    mouseMovedShowTips(e->position());
}

void QVRecMonMarketDealView::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // The pointer may have moved onto the tooltip, which lies over the chart.
    if (m_pop && m_pop->isVisible() && m_pop->geometry().contains(QCursor::pos()))
        return;
    hideTips();
}

void QVRecMonMarketDealView::paintEvent(QPaintEvent*)
{
    const QList<T::Day>& days = m_chart.days();
    if (days.isEmpty())
        return;
    QPainter p(this);
    const double W = width(), H = height();
    const double step = C::gridStep(H);
    // The skin's colours at each drawing, so that a skin switch shows at once.
    const QColor secondColor = skinColor(QStringLiteral("kTheme_t_secondary"));
    const QColor splitColor = skinColor(QStringLiteral("kTheme_l_kgrid_split"));
    const QColor crossColor = skinColor(QStringLiteral("kTheme_l_cross"));
    QFont f = font();
    qv::setFontPixels(f, 10);
    p.setFont(f);

    // Grid and value labels.
    for (int k = 0; k <= C::kBands; ++k) {
        const double y = C::kBottom + k * step;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(splitColor, 0.5));
        p.drawLine(QPointF(C::kLeft, qtY(y)), QPointF(W - C::kRight, qtY(y)));
        // The labels stand on whole pixels, the lowest at a fixed height. With a step of 30.5,
        // label 1 has labelY = trunc(50.5) = 50 and its box reaches from 67 down to 50 above the
        // bottom edge.
        const double labelY = k == 0 ? 21 : std::trunc(k * step + 20);
        p.setPen(secondColor);
        p.drawText(QRectF(0, qtY(labelY + 17), C::kLeft, 17), Qt::AlignRight | Qt::AlignVCenter, m_chart.valueLabel(k));
    }
    // The first and the last date.
    p.setPen(secondColor);
    // With a single day both indexes are 0 and the same label is drawn twice in one place.
    for (int k : {0, int(days.size()) - 1}) {
        const double left = std::trunc(m_chart.centre(k, W) - 40);
        p.drawText(QRectF(left, qtY(5 + 20), 80, 20), Qt::AlignCenter, C::dateLabel(days[k].tradeDate));
    }
    const QList<int> hidden = m_bigMarket ? QList<int>{} : hiddenLines();
    const auto hoverLine = [&] {
        if (m_current < 0 || m_current >= days.size())
            return;
        QPen pen(crossColor, 1);
        pen.setDashPattern({3, 5});
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        const double x = m_chart.centre(m_current, W);
        p.drawLine(QPointF(x, qtY(C::kBottom)), QPointF(x, qtY(H - C::kTop)));
    };
    if (m_bigMarket) {
        for (int k = 0; k < days.size(); ++k) {
            const double left = m_chart.centre(k, W) - 4;
            double base = C::kBottom;
            const std::pair<QString, QColor> segments[] = {
                {days[k].warrantTurnover, kWarrant}, {days[k].cbbcTurnover, kCbbc}, {days[k].otherTurnover, kStock}};
            for (int s = 0; s < 3; ++s) {
                double h = m_chart.valueHeight(T::number(segments[s].first), H);
                // Only the middle segment is cut to a whole height, and a segment without a
                // positive height still gets 1, so it stays visible. Heights of 40.6, 12.9 and 0
                // are drawn as 40.6, 12 and 1, and the column ends 53.6 above its base.
                if (s == 1)
                    h = std::trunc(h);
                if (!(h > 0))
                    h = 1;
                p.fillRect(QRectF(left, qtY(base + h), C::kColumnWidth, h), segments[s].second);
                base += h;
            }
        }
        hoverLine();
    } else {
        // With six lines off, the grid and the two dates remain, and this return also skips the
        // dashed line and the date tag.
        if (hidden.size() >= 6)
            return;
        hoverLine();
        const QStringList colours = T::lineColours();
        const QList<QStringList>& points = m_chart.pointArray();
        // The loop indexes points by line number, so it needs one list for each of the six lines.
        if (points.size() == 6) {
            p.setRenderHint(QPainter::Antialiasing, true);
            for (int l = 0; l < 6; ++l) {
                if (hidden.contains(l))
                    continue;
                QPainterPath path;
                bool started = false;
                std::optional<QPointF> dot;
                for (int j = 0; j < points[l].size(); ++j) {
                    // A day without a value adds no point, and the line runs straight from the day
                    // before it to the day after.
                    if (points[l][j].isEmpty())
                        continue;
                    const double h = m_chart.valueHeight(points[l][j].toDouble(), H);
                    // A share without a positive height is put at a fixed 31 above the bottom edge
                    // instead of being left out.
                    const double y = h > 0 ? C::kBottom + h : 31;
                    // Points outside the widget are skipped. Whole parts are compared, so with H =
                    // 200 a y of 200.6 is kept and one of 201 is not.
                    if (y < 0 || std::trunc(y) > std::trunc(H))
                        continue;
                    // On a pixel's middle, so that a level stretch of a 1-point line stays crisp.
                    const QPointF pt(m_chart.centre(j, W), std::floor(qtY(y)) + 0.5);
                    if (!started)
                        path.moveTo(pt);
                    else
                        path.lineTo(pt);
                    started = true;
                    // The dot is only remembered here and drawn after the path, so that it lies on
                    // top of its own line.
                    if (j == m_current)
                        dot = pt;
                }
                const QColor c(colours[l]);
                p.setPen(QPen(c, 1));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
                if (dot) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(c);
                    p.drawEllipse(*dot, 4, 4);
                }
            }
        }
    }
    // The hovered day's date tag at the bottom, over the date labels.
    if (m_current >= 0 && m_current < days.size()) {
        // The tag takes the strip from 27 to 7 above the bottom edge and the date labels the one
        // from 25 to 5, so the tag has to be painted last to cover a label it meets.
        const QRectF tag(m_chart.centre(m_current, W) - 35, qtY(7 + 20), 70, 20);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(skinColor(QStringLiteral("kTheme_f_popTipsBorder")), 1));
        p.setBrush(skinColor(QStringLiteral("kTheme_kmain_bg")));
        p.drawRoundedRect(tag.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        p.setPen(secondColor);
        p.drawText(tag, Qt::AlignCenter, C::dateTag(days[m_current].tradeDate));
    }
}
