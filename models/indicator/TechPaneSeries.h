#pragma once

// What a sub-chart indicator pane computes from the records it shows, without widgets: the value
// range of its indicator type over the records, and the point entries the series painter (kLine,
// drawing type 100 + type) reads for them. Coordinates are the painter's: origin at the bottom
// left of the pane's drawing area, y upward; the range's minimum lies at y 0 and its maximum 5
// points below the top edge. Values are read as single-precision numbers, as they were shown.

#include "models/indicator/PointElements.h"

#include <QVariantList>

#include <memory>
#include <optional>
#include <span>

class QVChartRecord;

namespace qv {

using TechPaneRecords = std::span<const std::shared_ptr<QVChartRecord>>;

// The sub-chart types: VOL 0 ... IV 21.
enum TechPaneType : qint64 {
    kPaneVOL = 0,
    kPaneMACD = 1,
    kPaneKDJ = 2,
    kPaneRSI = 3,
    kPaneARBR = 4,
    kPaneCCI = 5,
    kPaneDMA = 6,
    kPaneDMI = 7,
    kPaneVOLV = 8,
    kPaneEMV = 9,
    kPaneWR = 10,
    kPaneMTM = 11,
    kPaneOBV = 12,
    kPanePSY = 13,
    kPaneVR = 14,
    kPaneHSL = 15,
    kPaneSYL = 16,
    kPaneSJL = 17,
    kPaneSXL = 18,
    kPaneATR = 19,
    kPaneHV = 20,
    kPaneIV = 21,
};

struct TechPaneRange {
    double maxValue = 0;
    double minValue = 0;
    bool operator==(const TechPaneRange&) const = default;
};

// The range of a type over the records. Types 0 to 3 on every host; types 4 to 21 only on K-line
// hosts (chartType 2 and up): for those on a time-sharing or five-day host, and for any other
// type, nothing (the pane keeps the range it had).
std::optional<TechPaneRange> techPaneValueRange(qint64 type, qint64 chartType, TechPaneRecords records);

// Where the entries go.
struct TechPanePlacement {
    double yHeight = 0;      // height of the drawing area
    double kLineWidth = 0;   // bar width
    double kLinePadding = 0; // gap between bars
    qint64 chartType = 2;    // 0 time-sharing, 1 five-day, 2 and up K-line periods
};

// The y of one value (nothing: the value is missing, the painter's missing-value marker), not
// clamped; 0 when the range is empty.
double techPanePointY(std::optional<double> value, double minValue, double maxValue, double yHeight);

// The point entries of a type, one per record in record order (the element layouts of the
// painter's drawing types 100 ... 121). Empty for a type without a series. The value entries of
// MACD, KDJ and RSI are numbers (0 for a missing value).
QVariantList techPanePoints(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                            const TechPanePlacement& place);
// The same entries held as values (what the pane hands its painter).
PointElements techPaneElements(qint64 type, TechPaneRecords records, const TechPaneRange& range,
                               const TechPanePlacement& place);
// Reads, for every record, each number the building of a type's entries keeps in the record (its
// text-number caches): a build on another thread afterwards, while this thread reads the same
// records, then only reads them.
void techPaneReadRecordNumbers(qint64 type, TechPaneRecords records);

} // namespace qv
