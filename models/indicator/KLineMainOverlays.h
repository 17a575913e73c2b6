#pragma once

// The indicators drawn over the K-line candles (MA 1000, EMA 1001, BOLL 1002, SAR 1003, VWAP 1004,
// BBI 1005) without widgets: which lines a redraw paints, their points in the price area, the SAR
// dot radius by zoom level, and the extremes of a shown overlay over the visible bars, with which
// the chart widens its price range. The parameter models say what is shown, which lines are on and
// in which colours; they are read on every call, so a settings change shows at the next redraw.

#include "models/chart/KLineChartGeometry.h"

#include <QColor>
#include <QPointF>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QVChartRecord;
class QVTechIndexBaseModel;

namespace qv {

// The parameter model of an indicator code; the chart's is the settings store's model of the
// code's name. Tests hand their own.
using OverlayModelLookup = std::function<std::shared_ptr<QVTechIndexBaseModel>(qint64 type)>;
std::shared_ptr<QVTechIndexBaseModel> storedOverlayModel(qint64 type);

// One painter of an overlay: a polyline (drawing type 122) or the SAR dots (drawing type 1).
struct OverlayPainter {
    int drawingType = 122;
    QColor color;
    double lineWidth = 1.0;
    std::vector<QPointF> points;
    // SAR: one trend per point (the painter colours each dot by it) and the radius in lineWidth.
    std::vector<qint64> trends;
};

struct MainOverlay {
    qint64 type = -1;
    std::vector<OverlayPainter> painters;
};

// Everything the candle area needs to place the overlays.
struct OverlayPlacement {
    KLinePriceMap map;        // the candles' mapping (range, drawable height, coordinates)
    KLineBarGeometry bars;
    double level = kKLineDefaultLevel;
    double mainTechMinValue = 0; // BOLL is not drawn in logarithmic coordinates at 0 or below
};

// The SAR dot radius at a zoom level: 0.5 up to level 2, 1.5 at 3, 2.5 at 4 and 5, 3.5 at 6 to
// 8, 5.5 at 9, 6.5 at 10.
double kLineSarRadius(double level);

// The painters of every shown overlay of `mainCharts`, in list order. An MA or EMA line whose
// period is 0 counts as switched off.
std::vector<MainOverlay> kLineMainOverlays(std::span<const std::shared_ptr<QVChartRecord>> visible,
                                           std::span<const qint64> mainCharts, const OverlayPlacement& place,
                                           const OverlayModelLookup& models = storedOverlayModel);

// The extremes of one overlay over the visible bars (from -/+ the largest 32-bit float); an
// unknown code contributes nothing.
struct OverlayExtremes {
    double maxValue = 0;
    double minValue = 0;
};
OverlayExtremes kLineOverlayExtremes(qint64 type, std::span<const std::shared_ptr<QVChartRecord>> visible,
                                     const std::shared_ptr<QVTechIndexBaseModel>& model);

// The visible range widened by every shown overlay of `mainCharts` (the range step of the chart):
// the last examined overlay's extremes go to mainTechMax / mainTechMin.
void widenKLineRangeWithMainOverlays(KLineVisibleRange& range, std::span<const std::shared_ptr<QVChartRecord>> visible,
                                     std::span<const qint64> mainCharts, bool logCoordinates, double* mainTechMax,
                                     double* mainTechMin, const OverlayModelLookup& models = storedOverlayModel);

} // namespace qv
