/*
 * Draws the income bar chart and, while the pointer is in the plot, a dashed line on the nearest
 * bar with an information box. reloadViewWithDataArray() computes the range and the bar frames,
 * which painting and hovering then only read. Bar frames count y upwards from the bottom of the
 * view, so they pass through qtRect() before being drawn. m_inside remembers whether the pointer
 * was in the plot, which separates entering and leaving from plain moves.
 */
#include "strategy/similar/QVSimilarIncomeStatisticsView.h"

#include "core/base/QVLocalized.h"
#include "strategy/similar/QVSimilarStatisticsInfoView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using qv::QVSimilarIncomeStatistics;

namespace {

constexpr double kIncomeLeft = QVSimilarIncomeStatistics::kPlotLeft;
constexpr double kIncomeRight = QVSimilarIncomeStatistics::kPlotRight;
constexpr double kIncomeBottom = QVSimilarIncomeStatistics::kPlotBottom;
constexpr double kIncomeTop = QVSimilarIncomeStatistics::kPlotTop;

QFont incomeBoldFont(const QWidget* w, double size)
{
    QFont f = w->font();
    qv::setFontPixels(f, size);
    f.setBold(true);
    return f;
}

} // namespace

// The dashed vertical line over the nearest bar: a transparent overlay of the whole view.
class QVSimilarIncomeStatisticsView::HoverLine : public QWidget {
public:
    explicit HoverLine(QWidget* parent) : QWidget(parent)
    {
        // The overlay covers the whole view; if it took the mouse, the chart would get no more
        // moves once the line was shown.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    void setLine(const QLineF& line)
    {
        m_line = line;
        update();
    }
    // -1 stands for no line, either hidden or shown but still empty.
    double x() const { return isVisible() && !m_line.isNull() ? m_line.x1() : -1; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_line.isNull())
            return;
        QPainter p(this);
        QPen pen(qv::skinColor(QStringLiteral("kTheme_l_cross")), 1.0);
        pen.setDashPattern({6.0, 6.0});
        p.setPen(pen);
        p.drawLine(m_line);
    }

private:
    QLineF m_line;
};

QVSimilarIncomeStatisticsView::QVSimilarIncomeStatisticsView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVSimilarIncomeStatisticsView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    // Without tracking, Qt reports moves only while a button is held, and hovering would not work.
    setMouseTracking(true);

    m_titleLabel = new QVLabel(QVLocalizedString("相似股收益统计"), this);
    m_titleLabel->setFont(incomeBoldFont(this, 12));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->adjustSize();
    m_titleLabel->move(10, 10);

    m_emptyLabel = new QVLabel(QVLocalizedString("暂无数据"), this);
    m_emptyLabel->setFont(incomeBoldFont(this, 12));
    m_emptyLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->adjustSize();

    m_hoverLine = new HoverLine(this);
    m_hoverLine->hide();
}

QVSimilarIncomeStatisticsView::~QVSimilarIncomeStatisticsView() = default;

QVSimilarStatisticsInfoView* QVSimilarIncomeStatisticsView::infoView()
{
    if (!m_infoView) {
        m_infoView = QVSimilarStatisticsInfoView::infoView(this);
        m_infoView->hide();
    }
    return m_infoView;
}

bool QVSimilarIncomeStatisticsView::isHoverShown() const
{
    // Asks whether the box is shown relative to this view, so the answer does not depend on the
    // window being on screen.
    return m_infoView && m_infoView->isVisibleTo(this);
}

double QVSimilarIncomeStatisticsView::hoverLineX() const
{
    return m_hoverLine->isVisibleTo(this) ? m_hoverLine->x() : -1;
}

QRectF QVSimilarIncomeStatisticsView::qtRect(const QRectF& r) const
{
    // Flips between y up and y down. In a view 300 high, a rectangle at y 40 with height 100 lands
    // at 300 - 40 - 100 = 160.
    return QRectF(r.x(), height() - r.y() - r.height(), r.width(), r.height());
}

QRectF QVSimilarIncomeStatisticsView::plotRect() const
{
    return qtRect(QRectF(kIncomeLeft, kIncomeBottom, width() - kIncomeLeft - kIncomeRight, m_coodHeight));
}

void QVSimilarIncomeStatisticsView::setLoading(bool loading)
{
    // Changes the wording only; whether the label is visible is decided by the reload. It is
    // centred again because the two texts differ in width.
    m_emptyLabel->setText(loading ? QVLocalizedString("加载中...") : QVLocalizedString("暂无数据"));
    m_emptyLabel->adjustSize();
    m_emptyLabel->move((width() - m_emptyLabel->width()) / 2, (height() - m_emptyLabel->height()) / 2);
}

void QVSimilarIncomeStatisticsView::reloadViewWithDataArray(const qv::SimilarRows& rows)
{
    // The box and line belong to the old rows, so they go first. Resetting m_inside makes the next
    // move count as entering again, even if the pointer never left.
    removeHoverTipsInfo();
    m_inside = false;
    m_dataMrr = rows;
    m_emptyLabel->setVisible(rows.isEmpty());
    // The plot height and bar frames are computed from the view's present size, so the view needs
    // its final size before this call.
    m_coodHeight = height() - kIncomeTop - kIncomeBottom;
    if (!rows.isEmpty()) {
        // The order matters: the zero line and the bars both depend on the range. The rows are
        // held by pointer, so frames written to them are also seen through m_dataMrr.
        m_range = QVSimilarIncomeStatistics::rangeForSortedRows(rows, m_range);
        m_zeroY = QVSimilarIncomeStatistics::zeroY(m_range, m_coodHeight);
        QVSimilarIncomeStatistics::layoutBars(rows, width(), m_coodHeight, m_range);
    }
    update();
}

void QVSimilarIncomeStatisticsView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_emptyLabel->move((width() - m_emptyLabel->width()) / 2, (height() - m_emptyLabel->height()) / 2);
    m_hoverLine->setGeometry(rect());
}

void QVSimilarIncomeStatisticsView::paintContent(QPainter& painter)
{
    if (m_dataMrr.isEmpty())
        return;
    const double w = width();
    const double h = height();
    // Grid lines and their labels.
    const QColor line = qv::skinColor(QStringLiteral("kTheme_l_kgrid_split"));
    QFont labelFont = font();
    qv::setFontPixels(labelFont, 10);
    const QFontMetricsF metrics(labelFont);
    painter.setFont(labelFont);
    for (int i = 0; i < QVSimilarIncomeStatistics::kGridLines; ++i) {
        // Lines go from the bottom upwards in quarters of the plot height: i = 2 is halfway up.
        const double y = kIncomeBottom + i * m_coodHeight / 4;
        const double qy = h - y;
        // On the pixel's centre, so that the 1-point line stays crisp.
        const double py = std::floor(qy) + 0.5;
        qv::drawLine(painter, QPointF(kIncomeLeft, py), QPointF(w - kIncomeRight, py), line, 1.0, false);
        const QString text = QVSimilarIncomeStatistics::gridLabel(m_range, i);
        const double tw = metrics.horizontalAdvance(text);
        // Labels are 14 high and centred on their line, except the lowest, which sits on top of
        // its line.
        const double top = i == 0 ? qy - 14 : qy - 7;
        painter.setPen(qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value")));
        // A label wider than the margin starts at the left edge rather than outside the view.
        painter.drawText(QRectF(std::max(kIncomeLeft - tw - 6, 0.0), top, tw + 1, 14), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // Bars.
    const QColor rise = qv::skinColor(QStringLiteral("kTheme_main_rise"));
    const QColor fall = qv::skinColor(QStringLiteral("kTheme_main_fall"));
    for (const auto& row : m_dataMrr) {
        // Null rows and bars without height are skipped. A gain of exactly 0 takes the rising
        // colour.
        if (!row || row->barFrame.height() <= 0)
            continue;
        painter.fillRect(qtRect(row->barFrame), QVSimilarIncomeStatistics::gainOf(*row) >= 0 ? rise : fall);
    }
}

void QVSimilarIncomeStatisticsView::mouseMoveEvent(QMouseEvent* event)
{
    pointerAt(event->position());
    QVBaseView::mouseMoveEvent(event);
}

void QVSimilarIncomeStatisticsView::leaveEvent(QEvent* event)
{
    if (m_inside && !m_dataMrr.isEmpty())
        removeHoverTipsInfo();
    m_inside = false;
    QVBaseView::leaveEvent(event);
}

void QVSimilarIncomeStatisticsView::pointerAt(const QPointF& pos)
{
    const QRectF plot = plotRect();
    // A plot without height, as in a view too low for its margins, never counts as entered.
    const bool inside = plot.height() > 0 && plot.contains(pos);
    if (!inside) {
        if (m_inside && !m_dataMrr.isEmpty())
            removeHoverTipsInfo();
        m_inside = false;
        return;
    }
    if (m_dataMrr.isEmpty())
        return;
    if (!m_inside) {
        // Entering the plot.
        m_inside = true;
        addHoverTipsInfo();
        // The top works out as 140 - 72 = 68 at any height. It holds only until the box is placed
        // for a bar further down.
        infoView()->setGeometry(int(kIncomeLeft), int(height() - (height() - 140) - 72), 140, 72);
    }
    // Covers a box that was hidden while the pointer stayed inside the plot.
    if (!isHoverShown())
        addHoverTipsInfo();
    const int i = QVSimilarIncomeStatistics::nearestBar(m_dataMrr, pos.x());
    if (i < 0)
        return;
    const auto& row = m_dataMrr.at(i);
    QVSimilarStatisticsInfoView* box = infoView();
    box->setModel(row);
    // The box changes ends with the pointer: at x 193 it goes to the right end of the plot, at 194
    // to the left end.
    const double boxX = pos.x() < 194 ? width() - kIncomeRight - 140 : kIncomeLeft;
    box->setGeometry(int(boxX), int(kIncomeTop), 140, 72); // the y-up y of H - 47 - 72
    // Only y is flipped between the two systems, so the frame's x can be used directly.
    const double cx = row->barFrame.x() + QVSimilarIncomeStatistics::kBarWidth / 2;
    m_hoverLine->setLine(QLineF(cx, height() - kIncomeBottom, cx, kIncomeTop));
    m_hoverLine->show();
    // The line is raised first and the box after it, so the line never runs across the text.
    m_hoverLine->raise();
    box->raise();
}

void QVSimilarIncomeStatisticsView::addHoverTipsInfo()
{
    QVSimilarStatisticsInfoView* box = infoView();
    // The period is handed over when the box is shown, so a later change appears the next time it
    // is shown.
    box->setForecastPeriod(m_forecastPeriod);
    box->show();
    // Cleared so that the line of an earlier bar does not flash up before the new one is set.
    m_hoverLine->setLine({});
    m_hoverLine->show();
}

void QVSimilarIncomeStatisticsView::removeHoverTipsInfo()
{
    m_hoverLine->hide();
    m_hoverLine->setLine({});
    // Checks the member instead of calling infoView(), which would create the box just to hide it.
    if (m_infoView)
        m_infoView->hide();
}
