/*
 * Labels the server's distribution buckets and works out where the chart draws them. An answer
 * goes through takeAnswer(), whose largest count feeds showMaxCount(); that axis maximum then
 * scales the axis labels and the bar heights. The geometry is a plain value computed by forSize(),
 * and its other methods rely on the sizes set there, so a new view size, bucket count or left edge
 * needs a new geometry.
 */
#include "analysis/model/ipo/QVNewStockAnalyzerDistribution.h"

#include "core/base/QVLocalized.h"
#include "proto/ipo.pb.h"

#include <algorithm>
#include <cmath>

namespace {

using AnalyzerBarTone = QVNewStockAnalyzerChartModel::Tone;

struct AnalyzerBucketLabel {
    const char* range;
    const char* title;
    AnalyzerBarTone tone;
};

// The order here does not affect the chart, which follows the server's; rows are found by key
// alone.
constexpr AnalyzerBucketLabel kAnalyzerBuckets[] = {
    {"low40", "<-40%", AnalyzerBarTone::Fall},          {"low20_40", "-40%~-20%", AnalyzerBarTone::Fall}, {"low10_20", "-20%~-10%", AnalyzerBarTone::Fall},
    {"low0_10", "-10%~0%", AnalyzerBarTone::Fall},      {"zero", "0%", AnalyzerBarTone::Same},            {"high0_10", "0%~10%", AnalyzerBarTone::Rise},
    {"high10_40", "10%~40%", AnalyzerBarTone::Rise},    {"high40_70", "40%~70%", AnalyzerBarTone::Rise},  {"high70", ">70%", AnalyzerBarTone::Rise},
};

const AnalyzerBucketLabel* analyzerBucketLabelOf(const QString& range)
{
    for (const AnalyzerBucketLabel& b : kAnalyzerBuckets)
        if (range == QLatin1String(b.range))
            return &b;
    return nullptr;
}

QString analyzerRateOrDashes(const std::string& text) { return text.empty() ? QStringLiteral("--") : QString::fromStdString(text); }

} // namespace

QString QVNewStockAnalyzerDistribution::titleOfRange(const QString& range)
{
    const AnalyzerBucketLabel* b = analyzerBucketLabelOf(range);
    return b ? QString::fromLatin1(b->title) : QStringLiteral("--");
}

QVNewStockAnalyzerChartModel::Tone QVNewStockAnalyzerDistribution::toneOfRange(const QString& range)
{
    const AnalyzerBucketLabel* b = analyzerBucketLabelOf(range);
    return b ? b->tone : AnalyzerBarTone::Same;
}

qint64 QVNewStockAnalyzerDistribution::takeAnswer(const NewIpoPickResultResponse& answer)
{
    m_upRate = analyzerRateOrDashes(answer.uprate());
    m_downRate = analyzerRateOrDashes(answer.downrate());
    QList<QVNewStockAnalyzerChartModelPtr> buckets;
    qint64 largest = 0;
    for (const PreIpoHighLowRangeDataVO& vo : answer.preipohighlowrangevolist()) {
        const QString range = QString::fromStdString(vo.range());
        // The lookup inserts a null pointer for a new key, and the reference lets the next lines
        // fill it in place. It holds because nothing else is inserted into the hash during the
        // pass.
        QVNewStockAnalyzerChartModelPtr& record = m_dataMap[range];
        if (!record)
            record = std::make_shared<QVNewStockAnalyzerChartModel>();
        // A negative count from the server is no count.
        record->count = std::max<qint64>(0, vo.count());
        record->rate = QString::fromStdString(vo.rate());
        record->range = range;
        record->title = titleOfRange(range);
        record->tone = toneOfRange(range);
        largest = std::max(largest, record->count);
        buckets << record;
    }
    // Only the list of displayed buckets is replaced. Keys absent from this answer stay in the
    // hash with their bar heights, which this method never touches, so a returning bucket can grow
    // from its old height.
    m_dataArray = buckets;
    return largest;
}

QVNewStockAnalyzerChartGeometry QVNewStockAnalyzerChartGeometry::forSize(const QSizeF& size, int buckets, double left)
{
    QVNewStockAnalyzerChartGeometry g;
    g.size = size;
    g.buckets = std::max(0, buckets);
    g.left = std::max(kLeft, left);
    g.coordWidth = size.width() - g.left - kRight;
    g.coordHeight = size.height() - kBottom - kTop;
    g.perGridHeight = g.coordHeight / 5;
    // Without buckets the bar sizes stay 0, which avoids dividing by 0. Otherwise width plus
    // margin equals one slot in both branches. With a plot 500 wide, nine buckets give 27.8 for
    // each; five would give 50, above the limit, so the bar takes 40 and the margin 60.
    if (g.buckets > 0) {
        const double half = g.coordWidth / (2.0 * g.buckets);
        if (half <= kMaxBarWidth) {
            g.barWidth = half;
            g.barMargin = half;
        } else {
            g.barWidth = kMaxBarWidth;
            g.barMargin = (g.coordWidth - kMaxBarWidth * g.buckets) / g.buckets;
        }
    }
    return g;
}

qint64 QVNewStockAnalyzerChartGeometry::showMaxCount(qint64 maxCount, qint64 previous)
{
    if (maxCount <= 0)
        return previous;
    // Integer division does the rounding: 12 gives 16 / 5 * 5 = 15, and 10 stays 10.
    return (maxCount + 4) / 5 * 5;
}

double QVNewStockAnalyzerChartGeometry::leftForLabelWidth(double widestLabel)
{
    return std::max(kLeft, widestLabel + kLabelGap);
}

QString QVNewStockAnalyzerChartGeometry::axisLabel(qint64 showMaxCount, int k)
{
    // Dividing first is exact because the maximum is a multiple of 5; 15 gives the labels 0, 3, 6,
    // 9, 12 and 15.
    return QString::number(showMaxCount / 5 * k);
}

double QVNewStockAnalyzerChartGeometry::barHeight(qint64 count, qint64 showMaxCount) const
{
    return showMaxCount > 0 ? double(count) / double(showMaxCount) * coordHeight : 0;
}

QRectF QVNewStockAnalyzerChartGeometry::barRect(int index, double height) const
{
    // Widget y grows downwards, so the height is subtracted to keep the foot on the base line
    // while the bar grows.
    return QRectF(barX(index), size.height() - kBottom - height, barWidth, height);
}

double QVNewStockAnalyzerChartGeometry::gridLineY(int k) const { return size.height() - kBottom - k * perGridHeight; }

QRectF QVNewStockAnalyzerChartGeometry::plotRect() const
{
    return QRectF(left, size.height() - kBottom - coordHeight, coordWidth, coordHeight);
}

// Indexes count from 0, so odd ones are the 2nd, 4th and so on; nine buckets on slots of 55.6 show
// four titles.
bool QVNewStockAnalyzerChartGeometry::titleShown(int index) const { return slot() > 70 || index % 2 == 1; }

QRectF QVNewStockAnalyzerChartGeometry::titleRect(int index, double textWidth) const
{
    return QRectF(left + index * slot() + (slot() - textWidth) / 2, size.height() - 12.5, textWidth, 15);
}

int QVNewStockAnalyzerChartGeometry::hoveredIndex(double x) const
{
    // A point exactly between two bars belongs to neither. With five slots of 100 from left = 30,
    // the first centre is 80 and x = 130 gives -1.
    for (int i = 0; i < buckets; ++i)
        if (std::abs(barCentre(i) - x) < slot() / 2)
            return i;
    return -1;
}

QRectF QVNewStockAnalyzerChartGeometry::rangeLabelRect(double centre, double textWidth) const
{
    double x = centre - textWidth / 2;
    // The left limit is the widget's edge, the right limit the plot's right edge.
    if (x < 0)
        x = 0;
    else if (x + textWidth > left + coordWidth)
        x = left + coordWidth - textWidth;
    return QRectF(x, size.height() - 13, textWidth, 15);
}

QRectF QVNewStockAnalyzerChartGeometry::infoBoxRect(double centre) const
{
    // With the plot ending at 530, a centre of 280 keeps the box on the right, up to 460; a centre
    // of 380 would reach 560, so the box starts at 200.
    const double x = centre + kInfoWidth > left + coordWidth ? centre - kInfoWidth : centre;
    return QRectF(x, size.height() - kBottom - coordHeight, kInfoWidth, kInfoHeight);
}

QString newStockAnalyzerShareText(qint64 count, qint64 total)
{
    // 3 of 8 gives 37.50; a total of 0 gives 0.00 instead of a division by 0.
    const double share = total > 0 ? double(count) / double(total) * 100.0 : 0.0;
    return QStringLiteral("%1%2(%3%)").arg(count).arg(QVLocalizedString("只")).arg(share, 0, 'f', 2);
}
