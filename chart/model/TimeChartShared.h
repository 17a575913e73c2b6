#pragma once

// Pieces the one-day and the five-day time-sharing charts lay out alike: the input of a line's
// price and percentage tags, the shared percentage scale of superimposed securities and the
// mapping of a chart frame (bottom-left origin) to widget coordinates, the crosshair reading's
// input, the entity a push belongs to and the minute a push stands for.

#include "chart/model/TimeChartCrosshair.h"
#include "chart/model/TimeChartLayout.h"
#include "chart/model/TimeChartScales.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>

class KLineChartEntity;
class QVKlineTimeDrawObj;

namespace qv {

// Where a chart's tags go: its frames, gaps, gutters and width.
struct PriceTagPlacement {
    const TimeChartFrames* frames = nullptr;
    double priceTopGap = 0;
    bool isFullCoordinate = false;
    double leftMargin = 0, rightMargin = 0;
    double viewWidth = 0;
    bool signedPrices = false; // see PriceTagInput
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

// The crosshair reading's input from a chart's frames and range; preClose is the reference of the
// percentage.
CrosshairValueInput crosshairValueInput(const TimeChartFrames& frames, double priceTopGap, const TimeChartRange& range,
                                        double preClose, bool isFullCoordinate);

// The entity of security `code`: the chart's own, else the first superimposed one; none when the
// code is neither.
std::shared_ptr<KLineChartEntity> entityForCode(const std::shared_ptr<KLineChartEntity>& own,
                                                const QList<std::shared_ptr<QVKlineTimeDrawObj>>& superimpose,
                                                const QString& code);

// The hour and minute a push stands for: those of its millisecond timestamp, else those of
// `clock`, else those of the shared timestamper.
std::pair<int, int> pushHourMinute(const std::string& timestamp, const std::function<std::pair<int, int>()>& clock = {});

} // namespace qv
