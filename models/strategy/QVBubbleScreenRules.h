#pragma once

#include "models/strategy/QVBubbleModel.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The bubble chart screen's rules, without widgets: the field menus per strategy type (their
// titles, chart ids and request keys), the first selections and the US restrictions, the keys
// of a detail load, its segments of 1000 codes with their real-time allowance, the 20-result cap,
// the refresh rule and where the hover pop-up goes on the screen.
namespace qv::bubblescreen {

// A menu entry: title (the translation key), chart field id, request key (empty for "无变量").
struct FieldEntry {
    const char* title;
    QString id;
    QString key;
};
using FieldEntries = QList<FieldEntry>;

inline constexpr qint64 kWarrantType = 1;
inline bool isWarrant(qint64 strategyType) { return strategyType == kWarrantType; }

const FieldEntries& axisFields(qint64 strategyType);
const FieldEntries& colorFields(qint64 strategyType);
const FieldEntries& sizeFields(qint64 strategyType);

struct Selections {
    int hor = 0, ver = 0, color = 0, size = 0;
    bool operator==(const Selections&) const = default;
};
Selections initialSelections(qint64 strategyType);

struct Disabled {
    QSet<int> axis, color, size;
};
// US stocks (type 3): no float market value and no turnover.
Disabled disabledEntries(qint64 strategyType);
// A selection on a disabled entry moves: horizontal, colour and size to entry 0, vertical to
// entry 2 (the stock default) unless that is disabled too.
Selections moveOffDisabled(const Selections& s, qint64 strategyType);

// The request keys of the four selections, in the order horizontal, vertical, colour, size,
// empty ones dropped; warrants add "relationLastPrice" last. An index outside its list gives
// no key.
QStringList filterKeys(const Selections& s, qint64 strategyType);
// The chart ids of the four selections (empty for an index outside its list).
struct ChartIds {
    QString hor, ver, color, size;
};
ChartIds chartIds(const Selections& s, qint64 strategyType);

inline constexpr int kSegmentSize = 1000;
inline constexpr double kSegmentGapSeconds = 0.2;
inline constexpr int kBasicQuoteCap = 20;
struct Segment {
    int index = 0;
    int begin = 0, end = 0; // positions [begin, end) of the result list
    double delaySeconds = 0;
    bool operator==(const Segment&) const = default;
};
QList<Segment> segmentsOf(int count);
// A stock segment's real-time allowance: none with Level 2; otherwise how many of its models
// stand among the first 20 of the whole list and are Hong Kong securities that are neither an
// index nor a future.
std::optional<QString> segmentRealTimeCount(const QVBubbleModels& models, const Segment& segment, bool canReadLv2);
// The warrant request's allowance: none with Level 2, else the entries among the first 20.
std::optional<QString> warrantRealTimeCount(int entries, bool canReadLv2);
// How many screening results are plotted: 20 at most for a user without Level 2 whose related
// market is Hong Kong (warrants: always without Level 2).
int keptResults(int count, qint64 strategyType, bool canReadLv2, qint64 relatedMarketType);
// With results held, a refresh sends all segments again only when the load is incomplete and
// more than 5 s + 0.2 s per segment have passed since it began.
bool refreshReloadsSegments(double secondsSinceStart, int reqCount, int currentReqCount);

// The hover pop-up's top-left corner on the screen (y down) for the pointer and the pop-up's
// size: up and to the left of the pointer by 8; to its right (by 8, or 16 near the screen's left
// edge) when it would leave the screen there, hanging 8 below it near the top edge.
QPoint hoverPopTopLeft(const QPoint& pointer, const QSize& popSize, const QRect& screen);

// The plan kind a screen lists: its strategy type for 1, 2, 3 and 6, else 8.
qint64 planKindOf(qint64 strategyType);
// The plan type of a picker market: 0 Hong Kong 2, 2 US 3, else A-shares 6.
qint64 strategyTypeOfMarket(int marketType);

} // namespace qv::bubblescreen
