#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// One band of the rise/fall distribution: 0 unchanged, 1 falling, 2 rising; its position, caption,
// count (as received), colour and hit area (written by the chart at each draw).
struct QVHotMarketChartModel {
    quint64 chartType = 0;
    qint64 index = 0;
    QString xTitle;
    QString yCountStr;
    QColor showColor;
    QRectF frame;
};

namespace qv::hotmarket {

// The geometry of a distribution chart of size W x H (top-left origin, y downwards) with n bands
// and m value intervals: a plot from x 31 to W and y 0 to H - 20 (its bottom edge the zero line),
// bars 24 points apart, counts above the bars, captions below, value labels left of the plot.
struct BarChartLayout {
    double lineHeight = 0;
    double lineWidth = 0;
    double slot = 0;
    double barWidth = 0;
    qint64 maxValue = 0;
    QList<double> gridLines;       // y of the inner grid lines
    QStringList axisTexts;         // bottom (0) to top
    QList<QRectF> axisFrames;
    QList<QRectF> captionFrames;
    QList<double> barCentres;
    QList<double> barTops;
    QList<QRectF> countFrames;
    QList<QRectF> hitFrames;
};

// The plot maximum for the largest count: ceil(count x H / (H - 20)), or 1 when that is below 2.
qint64 scaledMaxValue(qint64 realMaxValue, double height);
// Value-axis label i of m intervals under the maximum M: "0", then (M / m) x i in whole numbers
// when M >= m, else one decimal.
QString axisLabelText(int i, qint64 maxValue, qint64 markLabelCount);
BarChartLayout layoutBarChart(double width, double height, const QStringList& counts, qint64 markLabelCount,
                              qint64 realMaxValue);

// The nine bands of the distribution panel and the change range each opens in the stock picker
// (minimum, maximum; empty: open).
QList<QVHotMarketChartModel> distributionBands(const QColor& fall, const QColor& stop, const QColor& rise);
QStringList bandRange(qint64 index);

} // namespace qv::hotmarket
