#pragma once

#include "analysis/model/volatility/QVOptLineChartGeometry.h"
#include "analysis/model/volatility/QVVolatiIndexRecords.h"

#include <array>
#include <optional>

// The computations of the volatility index chart, apart from its widgets: the visible window of
// records for a scroll offset, both scales, the screen point of every value, the pointer's snap
// to a record, the zoom's new offset and the intraday time grid of the trading sessions.
namespace qv::vixchart {

inline constexpr double kRightMargin = 50;
inline constexpr double kTopMargin = 20;
inline constexpr double kBottomMargin = 20;
inline constexpr double kNoBottom = 3.4028234663852886e38; // the largest single-precision number

struct Window {
    double slotWidth = 5;
    double padding = 1;
    double viewWidth = 0;
    double viewHeight = 0;
    double offset = 0;   // horizontal scroll offset (day mode)
    bool isFs = false;   // intraday mode: the whole list, no scrolling
    // Switches: volatility index, 20-day, 30-day, skew index, close price (day mode only).
    std::array<bool, 5> switches{};
    double step() const { return slotWidth + padding; }
};

struct Frame {
    qint64 first = 0;  // may be negative when the list fits (the right end is then the count)
    qint64 length = 0;
    QVOptionModelList visible;
    double startScale = 0, endScale = 0;       // percent bottom and top
    double priStartScale = 0, priEndScale = 0; // price bottom and top
    QList<QVOptionKLineChartModel> points;
};

// The visible records, the scales and the points; the visible records' dates get "/" for "-"
// (stored back into the shared records).
Frame compute(const QVOptionModelList& records, const Window& window);

// The width the scrolling document needs (day mode: at least the view width).
double documentWidth(qsizetype count, const Window& window);

// The record a pointer at x snaps to (the slot that starts at or left of it), and its x.
struct Snap {
    qsizetype index = 0;
    double x = 0;
};
Snap snap(double mouseX, const Window& window, qsizetype visibleCount);

// The offset that keeps the right end of the visible window after a zoom to `window`'s slot,
// and the new window; none when the offset would not be positive.
struct ZoomOffset {
    qint64 first = 0, length = 0;
    std::optional<double> offset;
};
ZoomOffset zoomOffset(qint64 oldFirst, qint64 oldLength, qsizetype count, const Window& window);

// A trading session in wall-clock time.
struct Session {
    int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
};
// The intraday time grid over a plot of width viewWidth - 50 for the sessions and their minute
// count; empty without sessions or minutes.
QList<QVOptLineChartTimeEntry> timeGrid(const QList<Session>& sessions, qint64 minuteCount, double viewWidth,
                                        double viewHeight);

} // namespace qv::vixchart
