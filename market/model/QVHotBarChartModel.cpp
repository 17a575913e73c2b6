/*
 * Computes the geometry and labels of the rise/fall bar chart, and the bands it shows, without
 * drawing anything. layoutBarChart first takes the plot maximum from scaledMaxValue, then uses
 * that one number for both the axis labels and the bar heights, so the two agree. A band's index
 * ties distributionBands to bandRange.
 */
#include "market/model/QVHotBarChartModel.h"

#include "core/common/TextNumber.h"

#include <cmath>
#include <cstdio>

namespace qv::hotmarket {

namespace {
constexpr double kAxisWidth = 31;
constexpr double kBarMargin = 24;
constexpr double kBottom = 20;
} // namespace

qint64 scaledMaxValue(qint64 realMaxValue, double height)
{
    // The enlarged maximum leaves room for the count above the tallest bar: with height 120 and a
    // count of 50 it is 50 x 120 / 100 = 60, so that bar fills 50/60 of the plot. A height of 20
    // divides by zero and ends as 1, and the result is never 0, so it can be divided by.
    const double scaled = std::ceil(double(realMaxValue) * height / (height - kBottom));
    const qint64 v = std::isfinite(scaled) ? qint64(scaled) : 1;
    return v < 2 ? 1 : v;
}

QString axisLabelText(int i, qint64 maxValue, qint64 markLabelCount)
{
    if (i == 0)
        return QStringLiteral("0");
    if (markLabelCount <= 0)
        return QString();
    // The whole-number step is cut before multiplying: a maximum of 10 over 4 intervals gives 2,
    // 4, 6, 8, so the top label can be below the maximum.
    if (maxValue >= markLabelCount)
        return QString::number((maxValue / markLabelCount) * i);
    const float step = float(maxValue) / float(markLabelCount);
    // The C library's rounding of the binary value (2.25 reads "2.2").
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(float(i) * step));
    return QString::fromLatin1(text);
}

BarChartLayout layoutBarChart(double width, double height, const QStringList& counts, qint64 m, qint64 realMaxValue)
{
    BarChartLayout l;
    l.lineHeight = height - kBottom;
    l.lineWidth = width - kAxisWidth;
    const int n = int(counts.size());
    for (qint64 i = 1; m >= 2 && i < m; ++i)
        l.gridLines << l.lineHeight * double(i) / double(m);
    l.maxValue = scaledMaxValue(realMaxValue, height);
    for (qint64 i = 0; i <= m && m > 0; ++i) {
        l.axisTexts << axisLabelText(int(i), l.maxValue, m);
        l.axisFrames << QRectF(-2, l.lineHeight - double(i) * l.lineHeight / double(m) - 2, kAxisWidth, 14);
    }
    // Without bands the grid and axis are still returned; leaving here avoids dividing by zero
    // below.
    if (n == 0)
        return l;
    l.slot = l.lineWidth / n;
    l.barWidth = (l.lineWidth - n * kBarMargin) / n;
    for (int i = 0; i < n; ++i) {
        l.captionFrames << QRectF(kAxisWidth + i * l.slot, l.lineHeight + 5, l.slot, 14);
        const float r = float(qv::textDoubleValue(counts[i])) / float(l.maxValue);
        // Half a margin on either side puts the bar in the middle of its slot: width 391 with 9
        // bands gives slots of 40, bars of 16 and a first centre at 31 + 12 + 8 = 51.
        const double c = kAxisWidth + kBarMargin / 2 + l.barWidth / 2 + i * (kBarMargin + l.barWidth);
        const double top = l.lineHeight - l.lineHeight * double(r);
        l.barCentres << c;
        l.barTops << top;
        l.countFrames << QRectF(c - 25, top - 17, 50, 14);
        // The hit area starts 20 points above the bar, so it takes in the count's height and a
        // band with count 0 can still be hit.
        l.hitFrames << QRectF(c - l.barWidth / 2, top - 20, l.barWidth, l.lineHeight * double(r) + 20);
    }
    return l;
}

QList<QVHotMarketChartModel> distributionBands(const QColor& fall, const QColor& stop, const QColor& rise)
{
    static const char* const kTitles[] = {"<-7", "-7~-5", "-5~-3", "-3~0", "0", "0~3", "3~5", "5~7", ">7"};
    QList<QVHotMarketChartModel> out;
    for (int i = 0; i < 9; ++i) {
        QVHotMarketChartModel m;
        m.index = i;
        m.xTitle = QString::fromLatin1(kTitles[i]);
        m.chartType = i < 4 ? 1 : i == 4 ? 0 : 2;
        m.showColor = m.chartType == 2 ? rise : m.chartType == 1 ? fall : stop;
        out << m;
    }
    return out;
}

QStringList bandRange(qint64 index)
{
    static const char* const kRanges[9][2] = {{"", "-7.01"}, {"-7", "-5.01"}, {"-5", "-3.01"},
                                              {"-3", "-0.01"}, {"0", "0"},     {"0.01", "3"},
                                              {"3.01", "5"},   {"5.01", "7"},  {"7.01", ""}};
    // An index outside the bands gives two empty bounds, which reads as a range open at both ends.
    if (index < 0 || index > 8)
        return {QString(), QString()};
    return {QString::fromLatin1(kRanges[index][0]), QString::fromLatin1(kRanges[index][1])};
}

} // namespace qv::hotmarket
