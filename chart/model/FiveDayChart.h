#pragma once

// The arithmetic of the five-day chart without widgets: the minute slots of a day column, the
// price and volume range around the oldest day's previous close, where every minute of the five
// days lands, how a superimposed security's days are laid on the chart's days, which minute the
// crosshair snaps to, the trade tags' anchors and the volume rows that get a label. Chart
// coordinates (bottom-left origin), as in TimeChartLayout.h, whose per-day pieces are reused.

#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "chart/model/TimeChartLayout.h"
#include "chart/model/TimeChartScales.h"
#include "chart/model/TimeChartSuperimpose.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class KLineChartEntity;
class KTimeTradeInfoObj;
class QVKlineTimeDrawObj;

namespace qv {

inline constexpr int kFiveDayColumns = 5;
inline constexpr double kFiveDayBottomGap = 16;
inline constexpr double kFiveDayPriceTopGap = 18;

using FiveDays = QList<std::shared_ptr<FiveDayTimeChartRecordEntity>>;
// One entry per day, oldest first; a day's points as the time-sharing chart's.
using FiveDayPoints = std::vector<TimeChartPoints>;

// Minute slots of one day column: the regular session's minutes of the market and stock type
// (241 when the session table has none), widened to the longest day.
qint64 fiveDayPointCount(qint64 marketType, qint64 stockType, const FiveDays& days);

// The vertical range of the five days (TimeChartRange: maxValue, minValue, the oldest day's
// previous close as yCloseValue, maxVolume). Starts from the quote's high and low, so a push with a
// new high widens it; one grid row spans at least one price step. Without days the previous
// close is `keptYClose`.
struct FiveDayRangeInput {
    double highPrice = 0;
    double lowPrice = 0;
    double keptYClose = 0;
    double tick = 0;     // price step at the previous close
    double yHeight = 0;  // price area height
    double pricePad = 0;
    bool isFullCoordinate = false;
};
TimeChartRange fiveDayRange(const FiveDays& days, const FiveDayRangeInput& in);
// One day's highest and lowest price and largest volume over its minutes (placeholders left
// out; a null day or one without minutes gives the empty extremes). The range of the days from
// their extremes is the range of fiveDayRange.
struct FiveDayExtremes {
    double highest = -std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    qint64 maxVolume = 0;
};
FiveDayExtremes fiveDayExtremes(const FiveDayTimeChartRecordEntity* day);
TimeChartRange fiveDayRange(const FiveDays& days, const FiveDayRangeInput& in, const std::vector<FiveDayExtremes>& extremes);

// The records of every day as the chart draws them (the same lists, or the aligned ones).
using FiveDayRecordLists = std::vector<ChartRecordList>;
FiveDayRecordLists fiveDayRecordLists(const FiveDays& days);

// Every minute of every day: day d's minute i at x = d * columnWidth + i * volBarWidth.
FiveDayPoints mapFiveDayPoints(const FiveDayRecordLists& days, const TimeChartMapping& m, double columnWidth);

// Whether a superimposed security's days are aligned minute by minute to the chart's: another
// market, or another stock type where either is a futures type.
bool fiveDayNeedsAlignment(qint64 chartMarket, qint64 chartStockType, qint64 otherMarket, qint64 otherStockType);
// Whether a security can be laid on the chart at all (not a US one on another market's chart and
// not another market's on a US chart).
bool fiveDayCanSuperimpose(qint64 chartMarket, qint64 otherMarket);
// The other security's days laid on the chart's: a day later than the chart's day is pushed right
// behind a placeholder day (its newest day dropped), a day earlier is dropped and a placeholder
// day appended, and the minutes of overlapping days are matched minute by minute. None when either
// side has no days or the numbers of days differ.
std::optional<FiveDayRecordLists> alignFiveDaySuperimposed(const FiveDays& chart, const FiveDays& other);
// `count` placeholders stamped `timestamp` (none for a count of 0 or less).
ChartRecordList fiveDayPlaceholders(qsizetype count, const QString& timestamp);

// The superimposed list cleaned in place: the chart's own security, a security on the other side
// of the US line and the earlier of two entries of one security go; each left with days gets its
// own range over its five days (the previous close of its oldest day as reference).
void cleanFiveDaySuperimpose(QList<std::shared_ptr<QVKlineTimeDrawObj>>& list, const QString& ownCode,
                             qint64 ownMarket, const SuperimposeRangeInput& in);

// The crosshair's minute: the newest minute when x is at or right of it, else the first minute
// of a day within half a slot of x. `x` is moved onto the chosen minute.
struct FiveDaySnap {
    qsizetype day = -1;
    qsizetype index = -1;
};
std::optional<FiveDaySnap> fiveDayCrosshairSnap(const FiveDayPoints& points, double& x, double left, double volBarWidth);

// One trade tag of the chart's own security: its anchor (the minute's price point in chart
// coordinates), kind (2 a buy "B", 3 anything else), trade and day.
struct FiveDayTradeTag {
    QPointF anchor;
    qint64 kind = 3;
    std::shared_ptr<KTimeTradeInfoObj> trade;
    qsizetype day = 0;
};
std::vector<FiveDayTradeTag> fiveDayTradeTags(const FiveDayRecordLists& days, const FiveDayPoints& points,
                                              const QPointF& priceFrameOrigin);
// The marker's 20 x 20 frame in chart coordinates: below the anchor for a buy, above for a sell.
QRectF fiveDayTradeTagFrame(const FiveDayTradeTag& tag);

// The volume rows that get a label on the five-day chart: rows whose height above the date row's
// bottom stays within the volume area's height plus half a row (so the top row line goes without
// a label unless the rows are tall).
VolumeScale fiveDayVolumeScale(qint64 maxVolume, const QRectF& volumeFrame, double volPad, bool paneBelow = false);

// A polyline thinned to what a pixel grid can show: of the points whose x falls in one pixel
// column only the first, the lowest, the highest and the last stay, in their order. A line of
// thousands of minutes on a few hundred pixels then draws the same ink with far fewer segments.
QPolygonF pixelColumnPolyline(const QPolygonF& points);

// The x of a date label under day column i (48 wide, centred on the column).
double fiveDayDateLabelX(double leftMargin, double plotWidth, int column);

} // namespace qv
