#pragma once

// The arithmetic of the K-line chart without widgets: zoom levels and the bar geometry they give,
// the document that holds the whole history, where the view lands after new data, the area frames,
// which bars are visible, their price and volume range and the mapping of prices to heights.
// Coordinates are the chart's own: origin at the bottom-left corner of the document, y growing
// upwards (the widget turns them over when it paints). Bar frames are never stored: a bar's frame
// follows from its index and the pitch, so reloading, zooming and scrolling cost what the visible
// bars cost. Used by the K-line chart view; tested headless.

#include "core/common/QVZToolsSupport.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class QVChartRecord;
class KTimeTradeInfoObj;

namespace qv {

// ---- Zoom levels ----

inline constexpr double kKLineMinLevel = 0.001;
inline constexpr double kKLineMaxLevel = 10;
inline constexpr double kKLineDefaultLevel = 4;
// Free space inside the price area above the highest and below the lowest price.
inline constexpr double kKLinePriceTopGap = 18;
inline constexpr double kKLinePriceBottomGap = 18;
// The date band under the panes.
inline constexpr double kKLineDateBandHeight = 20;

// Width of a candle body, gap between two bars and size of a trade-tag marker at one level.
struct KLineBarGeometry {
    double width = 5;
    double padding = 1;
    double tagSize = 16;
    double pitch() const { return width + padding; }
    bool operator==(const KLineBarGeometry&) const = default;
};

// A level as the chart stores it: 0 or less (or not a number) is the default 4, the level is held
// within 0.001..10, above 1 it is cut to its whole part.
double normaliseKLineLevel(double level);
// The level table: whole levels 1..10 have their own widths, any other value is a bar of that
// width (at least 0.001) with no gap.
KLineBarGeometry kLineBarGeometry(double level);

// One zoom step in (wider bars): the raw new level, or nothing when there are no records or the
// level is already 10. The caller stores it through normaliseKLineLevel (from 0.95 the step gives
// 1.0545, stored as 1).
std::optional<double> kLineZoomInLevel(double level, qsizetype recordCount);
// One zoom step out: nothing without records, or when the whole history (orgDocumentWidth) already
// fits in 0.8 of the view below level 1. Above 1 one level down, from 1 and below 10 % narrower.
std::optional<double> kLineZoomOutLevel(double level, qsizetype recordCount, double orgDocumentWidth,
                                        double viewWidth);
// Whether n bars leave 110 % of the view unfilled (more data are wanted): the document keeps four
// free pitches after the newest bar.
bool kLineCouldFullChart(qsizetype n, double viewWidth, const KLineBarGeometry& g, double leftMargin,
                         double rightMargin);
// After a zoom out: whether older data are wanted, for the chart itself (the view is wider than
// its document) or for a superimposed security whose own records do not fill it.
bool kLineZoomOutWantsOlderData(double viewWidth, double documentWidth, const KLineBarGeometry& g,
                                double leftMargin, double rightMargin,
                                std::span<const qsizetype> superimposedRecordCounts);

// ---- Document and area frames ----

// Width of the price-axis column: 68 in the percentage scale, 78 for a US treasury-bond future,
// 54 for everything else.
double kLineRightMargin(qint64 scaleTagsType, bool usTreasuryBondFuture);
// Height of one indicator pane: a fixed 35 % of the chart in a market page; otherwise by the number
// of panes (35 %, 25 %, a fifth, then 100 points each from four on), 0 without panes.
double kLinePaneHeight(double chartHeight, bool isMarketKline, bool needVol, qsizetype paneCount);

// The whole history laid out on one document: bar i's frame is (leftMargin + padding + i * pitch,
// 0, width, height).
struct KLineDocument {
    qsizetype count = 0;
    KLineBarGeometry bars;
    double leftMargin = 0;
    double rightMargin = 54;

    double barX(qsizetype i) const { return leftMargin + bars.padding + double(i) * bars.pitch(); }
    QRectF barFrame(qsizetype i, double height) const { return QRectF(barX(i), 0, bars.width, height); }
    // Centre of bar i.
    double barCentre(qsizetype i) const { return barX(i) + bars.width / 2; }
    // Right edge of the newest bar (the start when there are none).
    double lastPointX() const { return leftMargin + double(count) * bars.pitch(); }
    // The history, one more pitch, the axis column and four empty pitches after the newest bar.
    double width() const { return lastPointX() + bars.pitch() + rightMargin + 4 * bars.pitch(); }

    // The bars whose frames meet a rectangle of document coordinates: the bar before the first
    // frame starting at or right of the rectangle's left edge (which may reach into it), then
    // every following frame that meets it. Not found with no bars. `height` is the frames' height.
    Range visibleBars(const QRectF& rect, double height) const;
};

// The frames of the chart's areas in document coordinates, bottom to top: the date band, the
// panes together, the zero-height gap and the price area, all following the visible rectangle.
struct KLineAreaFrames {
    QRectF bottomFrame, volumeFrame, middleGapFrame, priceFrame;
};
// Nothing when the panes leave the price area no height or the visible rectangle is empty.
std::optional<KLineAreaFrames> kLineAreaFrames(double chartHeight, qsizetype paneCount, double paneHeight,
                                               const QRectF& visibleRect, double leftMargin, double rightMargin,
                                               double leftChartWidth);

// Where the view lands after a reload.
struct KLineReloadInput {
    qsizetype recordCount = 0;
    KLineDocument document;       // the new layout
    double leftChartWidth = 0;    // the view's width
    double visibleWidth = 0;      // the visible rectangle's width
    double oldDocumentWidth = 0;  // the document view's width before the reload
    QPointF oldOffset;            // the content offset before the reload
    qsizetype oldFrameCount = 0;  // bar frames before the reload
    bool firstLoad = false;
    bool setChanged = false;      // another security or another record count
    bool lastWasVisible = false;  // the newest bar was in view before
    std::optional<double> crosshairOffsetX; // the hovered bar stays under the crosshair after a zoom
    qsizetype lastVisibleIndex = -1;
    Range visibleRange;           // before the reload
};
struct KLineReloadPlacement {
    enum Case { ShowNewest = 1, KeepCrosshair, KeepBars, KeepLastVisible };
    Case placement = ShowNewest;
    double documentWidth = 0; // max(document width, view width)
    QPointF offset;
    qsizetype lastVisibleIndex = -1;
};
KLineReloadPlacement kLineReloadPlacement(const KLineReloadInput& in);
// The offset that keeps the hovered bar under the crosshair after a zoom: `priceArea` the visible
// document rectangle narrowed to the price area, `crosshairX` the hovered bar's old centre and
// `newFrame` its frame at the new level.
double kLineCrosshairKeepingOffset(const QRectF& priceArea, double crosshairX, const QRectF& newFrame,
                                   double barWidth);

// ---- Visible price and volume range ----

struct KLineVisibleRange {
    double maxValue = 0;
    double minValue = 0;
    qsizetype maxValueIndex = -1; // position in the visible records
    qsizetype minValueIndex = -1;
    double maxVolume = 0;
    double minVolume = 0;
    double yCloseValue = 0; // percentage scale: the first visible record's open
};
// Scans the visible records (prices read as 32-bit floats, text that is no number reads 0) from
// the newest to the oldest, skipping those whose high or low reads 0; equal extremes pick the
// older bar.
KLineVisibleRange kLineVisibleRange(std::span<const std::shared_ptr<QVChartRecord>> visible,
                                    bool percentageScale);
// Widens the range by a shown main-chart indicator's visible extremes; a non-positive indicator
// minimum never lowers a logarithmic range; a value that is not a number gives way to the other.
void widenKLineRangeWithOverlay(KLineVisibleRange& range, double overlayMax, double overlayMin,
                                bool logCoordinates);
// The percentage scale's base: the first visible record's previous close, its open when that is 0.
double kLineFirstVisibleYClose(std::span<const std::shared_ptr<QVChartRecord>> visible);

// The price axis step.
struct KLineAxisStep {
    double padHeight = 0;
    double padPrice = 0;
    qint64 pricePadCount = 0;
};
struct KLineAxisInput {
    qint64 marketType = 0;
    qint64 coordsType = 0;    // 0 normal, 1 logarithmic
    qint64 scaleTagsType = 0; // 0 arithmetic, 1 geometric, 2 percentage
    QString spreadCode;
    double drawableHeight = 0;
    double percentageBase = 0; // kLineFirstVisibleYClose of the visible records
};
// Computes the step for the mode (may widen the range to whole steps in the arithmetic and
// geometric scales); logarithmic coordinates with the geometric or percentage scale keep `step`.
void kLineAxisStep(const KLineAxisInput& in, KLineVisibleRange& range, KLineAxisStep& step);

// Whether the one-time notice is due: logarithmic coordinates meeting a minimum below 0 of the
// chart or of a superimposed security with records.
bool kLineLogNegativeNoticeDue(qint64 coordsType, bool alreadyTold, double minValue,
                               std::span<const double> superimposedMinimumsWithRecords);

// ---- Prices to heights ----

// Height of a price in the price area (bottom gap B, drawable height H), normal or natural-log
// coordinates; a flat range puts every price at mid height. Logarithmic coordinates over a range
// that reaches 0 or below map linearly (the chart has told its owner), and a price of 0 or below
// lies on the bottom: nothing divides by zero or takes the logarithm of a non-positive number.
struct KLinePriceMap {
    double maxValue = 0;
    double minValue = 0;
    double drawableHeight = 0;
    double bottomGap = kKLinePriceBottomGap;
    bool logarithmic = false;
    double y(double price) const;
};

// One visible record on the chart: a placeholder has only its x.
struct KLinePointEntry {
    bool empty = false;
    QPointF high, low, open, close;
    QString date;
    QString price;
    qsizetype index = 0;
    qint64 sepType = 0;
};
// A trade of the user placed on a bar: kind 2 buy, 3 sell, 8 other.
struct KLineTradeTagEntry {
    QPointF anchor; // document coordinates
    int kind = 8;
    std::shared_ptr<KTimeTradeInfoObj> trade;
    qsizetype visiblePosition = 0;
};
struct KLinePoints {
    std::vector<KLinePointEntry> points;
    std::vector<KLineTradeTagEntry> tradeTags;
    QString startDate, endDate;
};
// Maps the records to point entries at the bars' centres (x from width / 2, one pitch per record,
// placeholders included). For the chart's own security (`ownSecurity`) also the first and last
// dates, the separator kinds and, with `supportTradeTag`, the trade tags anchored at the bar's low
// (buys) or high (sells and others) in document coordinates of `priceFrame`. Without `texts` the
// entries' date and price stay empty (a paint reads neither; the first and last dates are kept).
KLinePoints kLinePoints(std::span<const std::shared_ptr<QVChartRecord>> records, const KLineBarGeometry& g,
                        const KLinePriceMap& map, bool ownSecurity, bool supportTradeTag, const QRectF& priceFrame,
                        bool texts = true);
// The entries of the records [from, to) only (to past the end: up to it), each the same as the
// whole walk gives it, its index counted from the first record; the dates are the part's own.
KLinePoints kLinePoints(std::span<const std::shared_ptr<QVChartRecord>> records, const KLineBarGeometry& g,
                        const KLinePriceMap& map, bool ownSecurity, bool supportTradeTag, const QRectF& priceFrame,
                        bool texts, size_t from, size_t to);
// Reads every number kLinePoints takes of the records, so that a walk on another thread finds
// the records' number caches filled and writes nothing (see QVChartRecord).
void kLineReadPointNumbers(std::span<const std::shared_ptr<QVChartRecord>> records);

// The highest and lowest labels of the visible bars, in the price box's coordinates (y-up): each
// 3 points above the high (below the low) of its bar, joined to it by a 32-point line, on the
// bar's right unless it would leave the box, pushed 4 points apart each when they come closer
// than 12. `textWidth`s are the widths of the two price texts at size 10.
struct KLineExtremeLabel {
    QRectF label;
    QRectF line;
};
struct KLineExtremeLabels {
    std::optional<KLineExtremeLabel> high, low;
};
// The same from the highest bar's high and the lowest bar's low point alone.
KLineExtremeLabels kLineExtremeLabels(const QPointF& highestHigh, const QPointF& lowestLow, double highTextWidth,
                                      double lowTextWidth, double boxWidth);
KLineExtremeLabels kLineExtremeLabels(const std::vector<KLinePointEntry>& points, qsizetype maxValueIndex,
                                      qsizetype minValueIndex, double highTextWidth, double lowTextWidth,
                                      double boxWidth);

// ---- Keys and scrolling ----

// An arrow key moving the crosshair one bar while the crosshair is on, the pointer inside and bars
// visible.
struct KLineArrowKeyInput {
    bool left = true;
    qsizetype tipsIndex = -1; // the crosshair's visible index, -1 for none
    qsizetype visibleCount = 0;
    double crosshairX = 0;
    double priceMinX = 0;
    double priceMaxX = 0;
    double contentOffsetX = 0;
    double pitch = 6;
};
struct KLineArrowKeyResult {
    qsizetype tipsIndex = -1;
    std::optional<double> crosshairX; // nothing: the crosshair stays (the view cannot scroll further left)
    std::optional<double> contentOffsetX;
};
KLineArrowKeyResult kLineArrowKey(const KLineArrowKeyInput& in);

// Whether a scroll with the pointer inside the chart came near enough the left end to want older
// data: at most min(200 pitches, 200 points) from it.
bool kLineScrollWantsOlderData(double contentOffsetX, const KLineBarGeometry& g);

} // namespace qv
