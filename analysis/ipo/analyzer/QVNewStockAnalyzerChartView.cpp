/*
 * Draws the buckets as bars that grow to their heights and shows details under the pointer. Bucket
 * records, drawn heights and animations sit in three lists that share one index. drawWithDataArr()
 * sets each record's target height and growBar() moves the drawn height towards it, with each
 * animation step asking for a repaint. Painting, hovering and resizing take their positions from
 * geometryNow(), which is worked out afresh from the widget size, the bucket count and the axis
 * labels, so those must be up to date before it is called.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartView.h"

#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartInfoView.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

QFont analyzerChartFont(const QWidget* w, double points)
{
    QFont f = w->font();
    qv::setFontPixels(f, points);
    return f;
}

} // namespace

QVNewStockAnalyzerChartView::QVNewStockAnalyzerChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerChartView"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
}

QVNewStockAnalyzerChartView::~QVNewStockAnalyzerChartView() = default;

// Measures the six labels from k 0 to 5 in the font size paintEvent() draws them with. The plot's
// left edge is derived from the result, so the two sizes must stay equal.
double QVNewStockAnalyzerChartView::widestAxisLabel() const
{
    const QFontMetricsF metrics(analyzerChartFont(this, 10));
    double widest = 0;
    for (int k = 0; k <= 5; ++k)
        widest = std::max(widest, metrics.horizontalAdvance(QVNewStockAnalyzerChartGeometry::axisLabel(m_showMaxCount, k)));
    return widest;
}

QVNewStockAnalyzerChartGeometry QVNewStockAnalyzerChartView::geometryNow() const
{
    return QVNewStockAnalyzerChartGeometry::forSize(QSizeF(size()), int(m_dataArr.size()),
                                                    QVNewStockAnalyzerChartGeometry::leftForLabelWidth(widestAxisLabel()));
}

void QVNewStockAnalyzerChartView::drawWithDataArr(const QList<QVNewStockAnalyzerChartModelPtr>& data, qint64 maxCount)
{
    // The data and the axis maximum are set before geometryNow() is called below, because the bar
    // count and the label width come from them. The previous axis maximum goes into the choice of
    // the new one.
    m_dataArr = data;
    m_maxCount = maxCount;
    m_showMaxCount = QVNewStockAnalyzerChartGeometry::showMaxCount(maxCount, m_showMaxCount);
    m_totalCount = 0;
    for (const auto& b : data)
        m_totalCount += b ? b->count : 0;
    // One bar per bucket; a list of another length gets new bars (a bucket's record still
    // remembers the height it showed, so its bar grows from there).
    if (m_shownHeights.size() != data.size())
        rebuildBars();
    const QVNewStockAnalyzerChartGeometry g = geometryNow();
    for (int i = 0; i < data.size(); ++i) {
        const auto& b = data.at(i);
        if (!b)
            continue;
        // The heights are kept in the bucket records themselves, so growth starts from the
        // record's previous target and ends at the height for the new count on the new axis.
        b->lastHeight = b->currentHeight;
        b->currentHeight = g.barHeight(b->count, m_showMaxCount);
        growBar(i, b->lastHeight, b->currentHeight, true);
    }
    // If the hovered bucket is gone, say index 7 in a list that now has 5, the hover parts are
    // hidden. This test also protects the data.at() calls in the next branch.
    if (m_hoverShown && m_hovered >= data.size()) {
        leavePlot();
    } else if (m_hoverShown && m_hovered >= 0 && m_infoView && data.at(m_hovered)) {
        // The box under a pointer that stays put shows the new answer's figures, not the old.
        m_tipRangeLabel->setText(data.at(m_hovered)->title);
        m_infoView->updateWithModel(*data.at(m_hovered), m_totalCount);
    }
    update();
}

void QVNewStockAnalyzerChartView::rebuildBars()
{
    for (const QPointer<QVariantAnimation>& a : m_animations)
        if (a) {
            // A running animation writes to a fixed index, which could be another bucket's bar
            // after the rebuild, so it is stopped first. Finished animations delete themselves and
            // their QPointer then reads null.
            a->stop();
            a->deleteLater();
        }
    m_animations.clear();
    m_shownHeights.clear();
    for (const auto& b : m_dataArr) {
        m_shownHeights << (b ? b->currentHeight : 0);
        // The empty pointer keeps this list as long as m_shownHeights, since growBar() checks the
        // index against the heights alone.
        m_animations << QPointer<QVariantAnimation>();
    }
}

void QVNewStockAnalyzerChartView::growBar(int index, double from, double to, bool animate)
{
    if (index < 0 || index >= m_shownHeights.size())
        return;
    // The old animation has to stop before a new one starts, or both would write to the same
    // height.
    if (QVariantAnimation* old = m_animations.at(index)) {
        old->stop();
        old->deleteLater();
        m_animations[index] = nullptr;
    }
    const qint64 count = m_dataArr.at(index) ? m_dataArr.at(index)->count : 0;
    // Two seconds for the tallest possible bar, less for shorter ones.
    const int ms = m_showMaxCount > 0 ? int(2000.0 * double(count) / double(m_showMaxCount)) : 0;
    // qFuzzyCompare() is unreliable when one value is 0, a common height here, so both sides are
    // shifted by 1.
    if (!animate || ms <= 0 || qFuzzyCompare(from + 1, to + 1)) {
        m_shownHeights[index] = to;
        return;
    }
    m_shownHeights[index] = from;
    auto* a = new QVariantAnimation(this);
    a->setStartValue(from);
    a->setEndValue(to);
    a->setDuration(ms);
    connect(a, &QVariantAnimation::valueChanged, this, [this, index](const QVariant& v) {
        if (index < m_shownHeights.size()) {
            m_shownHeights[index] = v.toDouble();
            update();
        }
    });
    m_animations[index] = a;
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

QRectF QVNewStockAnalyzerChartView::shownBarRect(int index) const
{
    if (index < 0 || index >= m_shownHeights.size())
        return {};
    return geometryNow().barRect(index, m_shownHeights.at(index));
}

QRectF QVNewStockAnalyzerChartView::targetBarRect(int index) const
{
    if (index < 0 || index >= m_dataArr.size() || !m_dataArr.at(index))
        return {};
    const QVNewStockAnalyzerChartGeometry g = geometryNow();
    return g.barRect(index, g.barHeight(m_dataArr.at(index)->count, m_showMaxCount));
}

void QVNewStockAnalyzerChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentSize || m_dataArr.isEmpty())
        return;
    m_currentSize = size();
    // A new size moves every bar to its new height at once.
    const QVNewStockAnalyzerChartGeometry g = geometryNow();
    for (int i = 0; i < m_dataArr.size(); ++i) {
        const auto& b = m_dataArr.at(i);
        if (!b)
            continue;
        b->lastHeight = b->currentHeight;
        b->currentHeight = g.barHeight(b->count, m_showMaxCount);
        // Passing false also stops a growth still under way, whose end height belonged to the old
        // size.
        growBar(i, b->lastHeight, b->currentHeight, false);
    }
    // The label and the box were placed by the old geometry, so they stay hidden until the pointer
    // moves again.
    if (m_hoverShown)
        leavePlot();
}

void QVNewStockAnalyzerChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QVNewStockAnalyzerChartGeometry g = geometryNow();
    const QFont axisFont = analyzerChartFont(this, 10);
    const QFontMetricsF axisMetrics(axisFont);
    // Grid lines with their labels right-aligned at x 20.
    double widest = 0;
    p.setFont(axisFont);
    for (int k = 0; k <= 5; ++k) {
        const double y = g.gridLineY(k);
        p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_l_kgrid_split")), 1));
        p.drawLine(QPointF(g.left, y), QPointF(g.left + g.coordWidth, y));
        const QString label = QVNewStockAnalyzerChartGeometry::axisLabel(m_showMaxCount, k);
        const double w = axisMetrics.horizontalAdvance(label);
        widest = std::max(widest, w);
        p.setPen(qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value")));
        // The box is 15 high and centred on the grid line: a line at y 100 gets its label between
        // 92.5 and 107.5.
        p.drawText(QRectF(g.labelRight() - w, y - 7.5, w, 15), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    p.setFont(analyzerChartFont(this, 11));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_t_main")));
    // The axis title starts 2 to the right of the widest label's left edge. With labelRight() at
    // 20 and a widest label of 12, that is x 10.
    p.drawText(QRectF(g.labelRight() + 2 - widest, 0, width(), 15), Qt::AlignLeft | Qt::AlignVCenter, QVLocalizedString("新股个数"));
    // Bars, then their titles.
    for (int i = 0; i < m_dataArr.size() && i < m_shownHeights.size(); ++i)
        if (m_dataArr.at(i))
            p.fillRect(shownBarRect(i), newStockAnalyzerToneColor(m_dataArr.at(i)->tone));
    p.setFont(axisFont);
    p.setPen(qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value")));
    for (int i = 0; i < m_dataArr.size(); ++i) {
        if (!m_dataArr.at(i) || !g.titleShown(i))
            continue;
        const QString title = m_dataArr.at(i)->title;
        p.drawText(g.titleRect(i, axisMetrics.horizontalAdvance(title)), Qt::AlignCenter, title);
    }
    // m_hovered can still be -1 here, when the pointer is in the plot but has not yet met a
    // bucket.
    if (m_hoverShown && m_hovered >= 0 && m_hovered < m_dataArr.size()) {
        QPen dash(qv::skinColor(QStringLiteral("kTheme_l_cross")), 1);
        dash.setDashPattern({6, 6});
        p.setPen(dash);
        const double x = g.barCentre(m_hovered);
        p.drawLine(QPointF(x, g.gridLineY(0)), QPointF(x, g.gridLineY(0) - g.coordHeight));
    }
}

void QVNewStockAnalyzerChartView::ensureHoverParts()
{
    // The label and the info box are made together at the first hover, so a label that exists
    // means the box does too.
    if (m_tipRangeLabel)
        return;
    m_tipRangeLabel = new QVLabel(this);
    m_tipRangeLabel->setFont(analyzerChartFont(this, 10));
    m_tipRangeLabel->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
    // The skin's date grey where it reads on the tag (the dark skin), else white (the white
    // skin's grey on its slate tag is all but invisible); worked out again at a skin switch.
    const QPointer<QVLabel> label(m_tipRangeLabel);
    const auto paintLabel = [label] {
        if (label)
            label->setTextColor(qv::ThemeColor(qv::readableTextColor(qv::skinColor(QStringLiteral("kTheme_kline_cross_bg")),
                                                                     qv::skinColor(QStringLiteral("kTheme_t_kline_date")),
                                                                     QColor(Qt::white))));
    };
    paintLabel();
    qv::followTheme(m_tipRangeLabel, paintLabel);
    m_tipRangeLabel->setAlignment(Qt::AlignCenter);
    m_infoView = new QVNewStockAnalyzerChartInfoView(this);
    const QVNewStockAnalyzerChartGeometry g = geometryNow();
    m_infoView->move(int(g.left), int(g.plotRect().top()));
}

void QVNewStockAnalyzerChartView::hoverAtPoint(const QPointF& point)
{
    const QVNewStockAnalyzerChartGeometry g = geometryNow();
    if (!g.plotRect().contains(point)) {
        leavePlot();
        return;
    }
    ensureHoverParts();
    // Set before a bucket is found: where the pointer is inside the plot but on no bucket, the
    // parts of the last hovered bucket stay as they are.
    m_hoverShown = true;
    if (m_dataArr.isEmpty() || m_shownHeights.isEmpty())
        return;
    const int i = g.hoveredIndex(point.x());
    if (i < 0 || !m_dataArr.at(i))
        return;
    m_hovered = i;
    const double centre = g.barCentre(i);
    const QString title = m_dataArr.at(i)->title;
    m_tipRangeLabel->setText(title);
    // toAlignedRect() rounds outwards, so the label is never narrower than the computed rectangle
    // and its text is not clipped by rounding.
    m_tipRangeLabel->setGeometry(g.rangeLabelRect(centre, QFontMetricsF(analyzerChartFont(this, 10)).horizontalAdvance(title))
                                     .toAlignedRect());
    m_infoView->setGeometry(g.infoBoxRect(centre).toRect());
    m_infoView->updateWithModel(*m_dataArr.at(i), m_totalCount);
    // Child widgets made after their parent is on screen stay hidden until show() is called. Text
    // and geometry are set before that, so the parts appear in place.
    m_tipRangeLabel->show();
    m_tipRangeLabel->raise();
    m_infoView->show();
    m_infoView->raise();
    update();
}

void QVNewStockAnalyzerChartView::leavePlot()
{
    // m_hovered keeps its value; clearing this flag alone stops the dashed line from being
    // painted. The label and box may not exist yet if the pointer never entered the plot.
    m_hoverShown = false;
    if (m_tipRangeLabel)
        m_tipRangeLabel->hide();
    if (m_infoView)
        m_infoView->hide();
    update();
}

void QVNewStockAnalyzerChartView::mouseMoveEvent(QMouseEvent* event)
{
    hoverAtPoint(event->position());
    QWidget::mouseMoveEvent(event);
}

void QVNewStockAnalyzerChartView::leaveEvent(QEvent* event)
{
    // A pointer that leaves the widget quickly may send no move event outside the plot, so the
    // hover parts are also hidden here.
    leavePlot();
    QWidget::leaveEvent(event);
}
