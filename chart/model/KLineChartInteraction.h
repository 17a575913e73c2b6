#pragma once

// The rules of the K-line chart's interaction without widgets: where the crosshair snaps, where its
// tips box and labels go, which bars a dragged rectangle or a count selects, the range mask's
// handles and drags, the corporate-event icons and trade tags of the visible bars, the common
// percentage range of superimposed securities with their hit test, and the shape of the trade tag
// marker. Chart coordinates (origin bottom-left, y up) unless a function says otherwise. Used by
// QVKlineChart, QVExtentMaskView and KTimeTradeInfoView; tested headless.

#include "models/chart/KLineChartGeometry.h"

#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class QVChartRecord;
class KLineChartEntity;

namespace qv {

// ---- Crosshair ----

// The pointer stays "inside" the chart within 4 points around its bounds.
inline constexpr double kKLineTrackingMargin = 4;
QRectF kLineTrackingRect(const QRectF& bounds);
// Where the crosshair follows the pointer: the visible rectangle without the date band at its bottom.
QRectF kLineActiveArea(const QRectF& visibleRect);

// The bar under the pointer: the first non-placeholder entry whose centre (priceMinX + its close
// x) equals the pointer's x in whole points or lies closer than a bar width. -1 for none.
qsizetype kLineSnapIndex(const std::vector<KLinePointEntry>& points, double priceMinX, double pointerX,
                         double barWidth);

// Where the crosshair goes for a chosen visible index: on that bar, or free at the pointer's x with
// the newest visible bar's record when the index is outside the visible bars. Nothing without bars.
struct KLineCrosshairSpot {
    qsizetype index = -1; // the bar whose record the tips show
    bool free = false;
    double x = 0;
};
std::optional<KLineCrosshairSpot> kLineCrosshairSpot(const std::vector<KLinePointEntry>& points, qsizetype tipsIndex,
                                                     double priceMinX, double pointerX);

// The tips box: 130 points wide, kept away from the crosshair. `currentX` is the box's present x.
inline constexpr double kKLineTipsBoxWidth = 130;
double kLineTipsBoxX(double currentX, double crossX, const QRectF& priceFrame,
                     double boxWidth = kKLineTipsBoxWidth);
// The date label under the vertical line: 90 x 17, held inside the price area's width.
QRectF kLineDateLabelFrame(double crossX, const QRectF& priceFrame, const QRectF& bottomFrame);
// The price at a height of the price area (y-up, from its bottom), normal or logarithmic; a result
// that is no finite number is 0.
double kLinePriceAtHeight(double localY, double priceHeight, double maxValue, double minValue, bool logarithmic);
// The percentage text of a price against a base ("+1.25%", "-0.50%", "0.00%" for a base of 0).
QString kLinePercentText(double value, double base);
// A double click hits the selected bar's high-low rectangle (price-area coordinates).
QRectF kLineDoubleClickRect(const KLinePointEntry& entry, double barWidth);

// ---- Range selection ----

// The bar at an x of the document: a gap belongs to the bar on its left, the space left of the
// first bar to the first, right of the last to the last; -1 without bars.
qsizetype kLineIdxAtX(const KLineDocument& document, double x);
// The bars under a rectangle of document coordinates: at least one; not found without bars.
Range kLineExtentRange(const KLineDocument& document, const QRectF& rect);
// The zoom level that fits `count` bars into `priceWidth`: the widest whole level whose pitch fits,
// else 0 (which the chart stores as the default level).
double kLineExtentZoomLevel(double priceWidth, qsizetype count);
// The bars a count selection takes: the newest `count` bars moved back `preSelTime` bars when they
// can be, or `count` bars from the record dated `matchingDate` (eight digits) moved back up to
// `preSelTime` bars. Nothing for a count below 1 or above the bars, an unknown date or a run
// past the newest bar.
struct KLineKCountSelection {
    qsizetype start = 0;
    qsizetype end = 0;
};
std::optional<KLineKCountSelection> kLineExtentKCount(std::span<const std::shared_ptr<QVChartRecord>> records,
                                                      qsizetype count, const QString& preSelTime,
                                                      const QString& matchingDate);

// The range mask: handles and close button of a band (mask coordinates, y up).
struct KLineExtentHandles {
    QRectF closeRect, areaLeft, areaRight;
};
KLineExtentHandles kLineExtentHandles(const QRectF& band);
// A handle drag to x: the new band, or nothing when the drag passed the other edge (it ends there).
std::optional<QRectF> kLineExtentLeftDrag(const QRectF& band, double x);
std::optional<QRectF> kLineExtentRightDrag(const QRectF& band, double x);
// Whether a band that ended a drag differs from the selection by more than a point.
bool kLineExtentBandChanged(const QRectF& band, const QRectF& selection);
// The mask's band over the visible part of the selection (price-box coordinates, y up): from the
// first to the last selected bar's centre, 2 points beyond the box at top and bottom.
std::optional<QRectF> kLineExtentBand(const Range& extent, const Range& visible,
                                      const std::vector<KLinePointEntry>& points, double boxHeight);

// ---- Corporate-event icons ----

enum KLineInfoMineKind : qint64 {
    kInfoMineBulletin = 1,
    kInfoMineFinReport = 16,
    kInfoMineDividend = 256,
    kInfoMineSplit = 4096,
    kInfoMineRepurchase = 65536,
};
struct KLineInfoMineSwitches {
    bool finreport = false;
    bool dividend = false;
    bool split = false;
    bool repurchase = false;
};
struct KLineInfoMineIcon {
    qsizetype position = 0; // in the visible records
    qint64 kind = 0;
    QRectF frame;           // 12 x 12, price-area coordinates (y up)
};
// Notices along the top, one icon per bar for the other switched-on kinds along the bottom.
std::vector<KLineInfoMineIcon> kLineInfoMineIcons(std::span<const std::shared_ptr<QVChartRecord>> visible,
                                                  const std::vector<KLinePointEntry>& points, double priceHeight,
                                                  const KLineInfoMineSwitches& switches);
// The icon under a point of the price area: the last made first; -1 when the point is in neither
// row or on no icon. The rows span the visible part, from `visibleLeft` (the price-area x of the
// viewport's left edge: the chart scrolls) over `visibleWidth`.
qsizetype kLineInfoMineAt(const std::vector<KLineInfoMineIcon>& icons, const QPointF& q, double priceHeight,
                          double visibleWidth, double visibleLeft = 0);
bool kLineInfoMineInTopRow(const QPointF& q, double priceHeight, double visibleWidth, double visibleLeft = 0);
// The skin image of an icon kind (combined kinds share one), in its hover form when hovered.
QString infoMineImageName(qint64 kind, bool hover);

// ---- Trade tags ----

// A tag's square frame (document coordinates, y up): a buy hangs below its anchor, others stand on it.
QRectF kLineTradeTagFrame(const KLineTradeTagEntry& entry, double size);

// ---- Superimposed securities ----

// One superimposed security's part in the common range: its visible records (aligned to the
// chart's), its base and, after kLineSuperimposeRange, its mapped range.
struct KLineSuperimposeSeries {
    std::span<const std::shared_ptr<QVChartRecord>> visible;
    double yClose = 0;
    double maxValue = 0;
    double minValue = 0;
};
// Widens the chart's range (its base `base`, the first visible open) so that every security covers
// the same percentage span, and gives each security the range of that span around its base.
void kLineSuperimposeRange(double& maxValue, double& minValue, double base, std::vector<KLineSuperimposeSeries>& series);
struct KLineSuperimposeHit {
    qsizetype series = 0;
    double height = 0; // 161 for an index, 199 otherwise
};
// The securities whose bar `tipsIndex` lies under q (price-area coordinates): the bar's high-low
// extent with 4 points above and below; a hit whose box no longer fits the chart's height is left out.
std::vector<KLineSuperimposeHit> kLineSuperimposeHits(const std::vector<std::vector<KLinePointEntry>>& points,
                                                      const std::vector<bool>& isIndex, qsizetype tipsIndex,
                                                      const QPointF& q, double barWidth, double chartHeight);
// The boxes of the hits (document coordinates, y up), stacked downwards from max(py, their total
// height), right of the pointer or left of it near the price area's right edge, each boxWidth
// wide (the widest box's wording: every box of the stack alike).
std::vector<QRectF> kLineSuperimposeTipsFrames(const std::vector<KLineSuperimposeHit>& hits, double px, double py,
                                               double priceMaxX, double boxWidth = kKLineTipsBoxWidth);

// ---- Trade tag marker ----

// The marker's shape in its own coordinates (y up) for a kind and a height: a dot (kinds 0 and 1),
// a full marker (2 to 5 and 8), a half marker (6 and 7) or nothing (any other kind).
struct TradeMarkerShape {
    enum Style { None, Dot, Full, Half };
    Style style = None;
    bool buy = false;
    double circleDiameter = 0;
    double stem = 0;
    QRectF circle;
    QPolygonF pointer;
    bool drawsLetter = false;
    double letterSize = 10;
    QString letter;
};
TradeMarkerShape tradeMarkerShape(qint64 kind, const QSizeF& size);
// The fill of a kind: a skin colour name, a fixed colour "#RRGGBB", or empty (kept as it was).
QString tradeMarkerFillName(qint64 kind);

} // namespace qv
