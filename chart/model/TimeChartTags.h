#pragma once

// The user's orders and fills on the time-sharing chart without widgets: the kind of tag an
// order gets, which orders get a tag and where (a fill on the minute's price, the best working
// buy and sell on their price), and where a tag's round view sits. Chart coordinates (bottom-left
// origin). QVTimeChart places views on the entries; tested headless.

#include "chart/model/TimeChartLayout.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

class KLineChartEntity;
class KTimeEntrustInfoObj;
class QVChartRecord;

namespace qv {

// Tag kinds: 2/3 a filled buy/sell, 8 a "T" fill, 4/5 a working buy/sell, 6/7 a buy/sell waiting
// on a cancel or amendment; 0 none.
qint64 entrustTagKind(const KTimeEntrustInfoObj& order);
bool isBuyTagKind(qint64 kind);
bool isFillTagKind(qint64 kind);
// The letter a tag shows: "B", "S" or "T".
QString tagLetter(qint64 kind);

struct TimeChartTagEntry {
    QPointF point; // where the tag points, chart coordinates
    qint64 kind = 0;
    std::shared_ptr<KTimeEntrustInfoObj> order;
    qsizetype recordIndex = 0;
};

struct TagBuildInput {
    QRectF priceFrame;
    double priceTopGap = 0;
    double minValue = 0, maxValue = 0;
    bool supportTradeTag = false;
    bool supportEntrustTag = false;
};

// Fills in minute order, then at most one working buy (the highest) and one working sell (the
// lowest) of the day, then the working orders from before the first minute.
std::vector<TimeChartTagEntry> buildTimeChartTags(const KLineChartEntity& entity, const TimeChartPoints& points,
                                                  const TagBuildInput& in);

// A buy tag hangs below its point, a sell tag stands above it (16 x 16, chart coordinates).
QRectF tagViewFrame(const TimeChartTagEntry& entry);
// Whether an order is tagged on a chart of this market and US session.
bool tagShownInSession(qint64 marketType, qint64 timeTradeType, const KTimeEntrustInfoObj& order);
// The entry whose working-order line lies under the pointer (the 3-point band), or -1.
qsizetype entrustLineAt(const std::vector<TimeChartTagEntry>& entries, const QPointF& point, const QRectF& priceFrame,
                        bool supportTradeTag, bool supportEntrustTag);

} // namespace qv
