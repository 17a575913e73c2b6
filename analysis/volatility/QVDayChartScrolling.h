#pragma once

#include <QPoint>
#include <QPointF>
#include <QtGlobal>

#include <functional>

class QEvent;
class QVScrollView;
class QWheelEvent;

namespace qv {

// What the option panes' day charts (scrolling horizontally through their records) do alike.

// The chart's scroll view look: hidden scrollers, no frame, the chart background (following the
// theme), and the pointer tracked without a button down.
void styleDayChartScroller(QVScrollView* view);

// The wheel moves the days either way: pixels where the device gives them, else three points
// per degree step of the wheel. Ignored when it moves nothing.
void scrollDaysByWheel(QVScrollView* view, QWheelEvent* event);

// One zoom step of the bar level (1 to 10); false when the level is already at that end.
bool stepKlineLevel(qint64& level, bool zoomIn);

// Dragging the days with the left button: a press holds the point and the offset, a move while
// dragging (and `canDrag`) scrolls the view to follow it, a release ends it.
class DayChartDrag {
public:
    // A viewport event of the chart: true when taken (a press, a release, or a move, which
    // `moved` then gets with the pointer in the view's own coordinates, after the drag's scroll);
    // `left` is told when the pointer leaves, and the view's own handling goes on.
    bool handle(QVScrollView* view, QEvent* event, bool canDrag, const std::function<void(const QPointF&)>& moved,
                const std::function<void()>& left);

private:
    bool m_dragging = false;
    QPointF m_pressPoint;
    QPoint m_originalOrigin;
};

} // namespace qv
