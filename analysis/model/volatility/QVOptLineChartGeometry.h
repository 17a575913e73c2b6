#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// One drawn position of the volatility index chart: the five series' screen points of one
// record (they share one x) and its date text. Points are in the chart's own coordinates with
// the origin at the bottom-left corner, y growing upward; a y that is not a number (a scale of
// zero height) leaves the point out of its line.
struct QVOptionKLineChartModel {
    QPointF point;  // volatility index
    QPointF point1; // 20-day historical volatility
    QPointF point2; // 30-day historical volatility
    QPointF point3; // skew index
    QPointF point4; // close price (day mode)
    QString dateTime;
};

// One line of the intraday time grid: from start to end point, with its label (empty: none).
struct QVOptLineChartTimeEntry {
    QPointF start;
    QPointF end;
    QString label;
};

// The geometry of the option line chart, apart from painting: grid rows and their labels, the
// pointer readout, which series points join a line, where the dates go and which time labels
// are drawn. All in the chart's bottom-up coordinates.
namespace qv::optlinechart {

inline constexpr double kRightMargin = 50;
inline constexpr double kBottomMargin = 20;
inline constexpr double kTopMargin = 20;
inline constexpr qint64 kGridIntervals = 5;

struct GridLine {
    double y = 0;
    QString percentText; // "%.2f%%"
    QString priceText;   // "%.2f"
};
// The n + 1 grid lines from y = 20 up to the top margin, with the percent and price values of
// each (a range that is not positive repeats its bottom value on every line).
QList<GridLine> gridLines(double height, qint64 intervals, double startScale, double endScale, double priStartScale,
                          double priEndScale);

// The percent value at the pointer's height ("%.2f%% "), or none when the pointer is at a height
// of 20 or less.
std::optional<QString> readoutText(double mouseY, double height, qint64 intervals, double startScale, double endScale);

// The points that join a series line, in order: y not a number, below 0 or (by whole-number part)
// above the frame height are left out without breaking the line.
QList<QPointF> drawablePoints(const QList<QPointF>& points, double frameHeight);

// The x of the last date's 75-point box: centred on its point, but never over the first date.
double lastDateBoxX(double lastPointX);

// The record whose volatility-index point lies exactly at the pointer's snapped x; -1 when none.
qint64 hoveredIndex(const QList<QVOptionKLineChartModel>& records, double mouseX);

struct TimeLabel {
    QRectF box;
    QString text;
    bool drawn = false;
};
// The label boxes of the intraday time grid: a label is drawn when it is the last one, or when
// it has text and the previous label was skipped or this box starts clear of the previous one.
QList<TimeLabel> timeLabels(const QList<QVOptLineChartTimeEntry>& entries, double bottomMargin);

} // namespace qv::optlinechart
