#pragma once

// Pieces the one-day and the five-day time-sharing charts lay out alike: the input of a line's
// price and percentage tags, the shared percentage scale of superimposed securities and the
// mapping of a chart frame (bottom-left origin) to widget coordinates.

#include "chart/model/TimeChartLayout.h"
#include "chart/model/TimeChartScales.h"

#include <QList>
#include <QRect>

#include <memory>

class QVKlineTimeDrawObj;

namespace qv {

// Where a chart's tags go: its frames, gaps, gutters and width.
struct PriceTagPlacement {
    const TimeChartFrames* frames = nullptr;
    double priceTopGap = 0;
    bool isFullCoordinate = false;
    double leftMargin = 0, rightMargin = 0;
    double viewWidth = 0;
};

// The tag input of line `index` (0 the chart, 1 a superimposed security) on the range max..min
// around `ref`.
PriceTagInput priceTagInput(const PriceTagPlacement& placement, int index, double max, double min, double ref,
                            bool mirrored);

// Lays the chart and its superimposed securities on one percentage scale when that applies (two
// securities or more, or one whose own tags are off), writing the securities' new extremes back.
// Empty entries keep their place and are left as they are.
void shareSuperimposeScale(TimeChartRange& range, const QList<std::shared_ptr<QVKlineTimeDrawObj>>& series,
                           bool drawSuperimposeTags);

// A frame in chart coordinates (bottom-left origin) as a widget rectangle in a view `viewHeight`
// high.
inline QRect chartFrameToView(const QRectF& frame, int viewHeight)
{
    return QRect(int(frame.x()), int(viewHeight - frame.y() - frame.height()), int(frame.width()),
                 int(frame.height()));
}

} // namespace qv
