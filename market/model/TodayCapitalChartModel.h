#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <limits>

// The minute capital-flow chart without widgets: minute slots per market, the price scale around
// the previous close and the net-inflow scale around zero, the records as plot points, the value
// tags, the time axis and the hover's minute. Coordinates with the origin at the bottom-left of
// the view, y up; plot points measured from the bottom-left of the plot area.
namespace qv::TodayCapitalChartModel {

// The "no value" height of a minute without a net inflow.
inline constexpr double kNoValue = 9.223372036854775808e18;
inline constexpr double kFloatMax = 3.4028234663852886e38;
// Below the plot: the time labels and the hover date tip.
inline constexpr double kTimeBand = 24;
// Plots this high or lower have no room for the scales (drawn as a frame only); this high or
// lower no room for the value tags.
inline constexpr double kMinScaledPlot = 36;
inline constexpr double kMinTaggedPlot = 72;

struct Minute {
    QString price;
    QString capital; // empty: no net inflow for the minute
    QString date;
};

struct Point {
    QPointF price;
    QPointF capital; // y is kNoValue without a net inflow
    QString minute;
    bool hasCapital() const { return capital.y() != kNoValue; }
};

struct Layout {
    QRectF priceFrame; // in the view, y up
    int maxCount = 391;
    double volBarWidth = 0;
    double yPrice = 0, maxPrice = 0, minPrice = 0;
    double maxCapital = 0, minCapital = 0;
    QList<Point> points;
    bool scaled() const { return priceFrame.height() > kMinScaledPlot; }
    bool tagged() const { return priceFrame.height() > kMinTaggedPlot; }
};

// Boards 301 and 303 trade until 15:30.
bool isKcbCyb(qint64 aBlockType);
// Minute slots of the day: Hong Kong 331, A-shares 241 (271 on boards 301 and 303), US and any
// other market 391.
int slotCount(qint64 marketType, qint64 stockType, qint64 aBlockType);
// A value's height on a scale, from the bottom of the plot (18 points kept free at both ends).
double valueToY(double v, double lo, double hi, double plotHeight);
Layout layout(const QList<Minute>& minutes, const QString& preClose, qint64 marketType, qint64 stockType,
              qint64 aBlockType, double viewWidth, double viewHeight, double margin = 10);

struct Tag {
    int key = 0;
    QRectF left, right; // in the view, y up
    QString leftText, rightText;
    QString colorName;
};
// The value tags of a layout (none when the plot is too low for them); at most one row above and
// below the middle.
QList<Tag> tags(const Layout& l, double viewWidth, double margin, qint64 marketType, qint64 stockType,
                const QString& securityCode);

struct TimeAxis {
    QStringList labels;
    double dividerFraction = -1; // of the plot width; below 0: no divider
    double middleFraction = 0.5;
};
TimeAxis timeAxis(qint64 marketType, bool kcbCyb);

// The entry of the minute under x (view coordinates): the last one right of the last minute, the
// first whose slot centre matches, or -1.
int hoverIndex(const Layout& l, double x);
// The hover date tip's left edge for a minute whose slot centre is cx.
double dateTipX(const Layout& l, double cx);

} // namespace qv::TodayCapitalChartModel
