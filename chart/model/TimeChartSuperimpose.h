#pragma once

// Superimposed securities on the time-sharing chart without widgets: laying another market's
// minutes on the chart's own (placeholders where it has none), and each series' own price range
// before the shared percentage scale.

#include <QList>

#include <memory>
#include <optional>

class QVChartRecord;
class QVKlineTimeDrawObj;

namespace qv {

using ChartRecordList = QList<std::shared_ptr<QVChartRecord>>;

// One entry per chart minute up to where the other day ends: its record of that minute or a
// placeholder; none when either list is empty or the two days do not overlap.
std::optional<ChartRecordList> alignSuperimposedMinutes(const ChartRecordList& chart, const ChartRecordList& other);

struct SuperimposeRangeInput {
    double priceHeight = 0; // price area height
    double priceTopGap = 0;
    double bottomGap = 0;
    bool isFullCoordinate = false;
};
// The series' own range and reference price from its quote and visible records.
void superimposeOwnRange(QVKlineTimeDrawObj& item, const SuperimposeRangeInput& in);
// The same over given records around a given reference price (the five-day chart's days).
void superimposeRangeOver(QVKlineTimeDrawObj& item, const SuperimposeRangeInput& in, const ChartRecordList& records,
                          double yClose);

} // namespace qv
