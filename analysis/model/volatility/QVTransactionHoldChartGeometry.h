#pragma once

#include "analysis/model/volatility/QVTransactionHoldRecords.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// The computations of the put/call chart, apart from its widgets: the records on show for a
// scroll offset, both axis ranges, the points of the three lines (chart types 0 ratios and
// 1 volume and open interest) or the stacked bars of each expiry (type 2), the record under the
// pointer and the hover box rows. Coordinates are the drawing view's, bottom-up.
namespace qv::pcrchart {

inline constexpr double kRightMargin = 50;
inline constexpr double kBottomMargin = 20;
inline constexpr double kNoBottom = 3.4028234663852886e38; // the largest single-precision number
inline constexpr const char* kNoDate = "----/--/--";

inline double leftMarginOf(int chartType)
{
    return chartType == 2 ? 0 : 50;
}

struct Params {
    int chartType = 0;
    double slotWidth = 5; // type 2: one expiry's pair of bars
    double padding = 1;
    double barWidth = 0;  // type 2: one bar
    double viewWidth = 0;
    double viewHeight = 0;
    double offset = 0;
    std::array<bool, 3> switches{true, true, true};
    QPointF mouse;        // in the drawing view's coordinates
    double step() const { return slotWidth + padding; }
    double leftMargin() const { return leftMarginOf(chartType); }
};

struct BarGroup {
    std::array<QRectF, 4> rects; // call volume, put volume on it, call open interest, put open interest on it
    QString date;
};

struct Frame {
    qint64 start = 0, length = 0;
    QVPCRatioModelList visible;
    qint64 mouseIndex = 0;
    QString currentDate;
    double leftMax = 0, leftMin = 0, rightMax = 0, rightMin = 0; // as the drawing view gets them
    std::array<QList<QPointF>, 3> lines;
    QList<BarGroup> groups;
    QString startDate = QString::fromLatin1(kNoDate);
    QString endDate = QString::fromLatin1(kNoDate);
    // The hover box: the record's date and its rows of (label key, value).
    QString title;
    QList<std::pair<QString, QString>> rows;
};

// Rewrites the dates of the records it uses with "/" in place (the records are shared).
Frame compute(const QVPCRatioModelList& records, const Params& params);

double documentWidth(qsizetype count, const Params& params);

// Type 2: the first (bar, gap) pair whose spacing exceeds its gap, tried from (8, 4) down to
// (2, 0), which stays when none does.
struct BarWidths {
    double barWidth = 0, slotWidth = 0, padding = 0;
};
BarWidths barChartWidths(qsizetype count, double viewWidth);

struct ZoomOffset {
    qint64 start = 0, length = 0;
    std::optional<double> offset;
};
ZoomOffset zoomOffset(qint64 oldStart, qint64 oldLength, qsizetype count, const Params& params);

// Hover box height by its number of rows.
double tipHeight(qsizetype rows);

} // namespace qv::pcrchart
