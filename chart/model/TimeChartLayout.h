#pragma once

// The arithmetic of the time-sharing chart without widgets: how the view is cut into frames, which
// price and volume range the day is drawn on, and where each minute lands. Coordinates here are
// the chart's own: origin at the bottom-left corner, y growing upwards (the widget turns them over
// when it paints). Used by QVTimeChart; tested headless.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QVChartRecord;

namespace qv {

// The frames of a time-sharing chart, bottom to top: the time-label strip, the indicator panes,
// the volume area and the price area.
struct TimeChartFrames {
    double techIdxHeight = 0; // one indicator pane
    int drawHeight = 0;       // what the price and volume rows share
    double pricePad = 0;      // one price grid row
    int pricePadCount = 0;
    double volPad = 0; // one volume grid row
    int volPadCount = 0;
    double residual = 0;
    double xWidth = 0;
    double yHeight = 0;
    QRectF bottomFrame, techIdxFrame, volumeFrame, middleGapFrame, priceFrame;
};

// Frames of a view of width x height with `paneCount` indicator panes (28 % of the height for
// one, a fifth each for two, a sixth each for three, none from four on).
TimeChartFrames timeChartFrames(double width, double height, qsizetype paneCount, bool needVol, double leftMargin,
                                double rightMargin, double bottomGap);

// The range the day is drawn on.
struct TimeChartRange {
    double maxValue = 0;
    double minValue = 0;
    double yCloseValue = 0;
    qint64 maxVolume = 0;
    qint64 minVolume = 0; // always 0
};

// How the range is chosen.
struct TimeChartRangeInput {
    double yCloseValue = 0;     // previous close, or the open when there is none
    bool isFullCoordinate = false;
    double tick = 0;            // price step at the reference price
    double usableHeight = 0;    // price frame height minus the bottom gap
    double pricePad = 0;
};

// Scans the records (placeholders are read like the others, as the parsers leave them empty) and
// centres the range on the reference price, widened so that one grid row spans at least one
// tick; in full-coordinate mode the day's extremes without widening.
TimeChartRange timeChartRange(const QList<std::shared_ptr<QVChartRecord>>& records, const TimeChartRangeInput& in);

// A series laid on the same percentage scale as the chart (a superimposed security).
struct SeriesRange {
    double maxValue = 0;
    double minValue = 0;
    double yClose = 0;
};
// Puts the chart and every series on one percentage scale: the widest rise and fall of them all,
// applied to each around its own reference.
void sharePercentageScale(TimeChartRange& chart, QList<SeriesRange*>& series);
// Whether the shared scale applies: two series or more, or one whose own tags are off.
inline bool usesSharedPercentageScale(qsizetype seriesCount, bool drawSuperimposeTags)
{
    return seriesCount >= 2 || (seriesCount == 1 && !drawSuperimposeTags);
}

// One minute on the chart, relative to the bottom-left corner of its frame: x is the minute's
// left edge in the price frame, price and average heights in the price frame, the volume height in
// the volume frame. A placeholder minute is empty and takes its slot.
struct TimeChartPoint {
    bool empty = true;
    QPointF price;
    QPointF volume;
    QPointF average;
    QString date;
};
using TimeChartPoints = std::vector<TimeChartPoint>;

struct TimeChartMapping {
    double maxValue = 0, minValue = 0;
    qint64 maxVolume = 0, minVolume = 0;
    double priceTopGap = 0;
    double volBarWidth = 0;
    double priceHeight = 0;  // height of the price frame
    double volumeHeight = 0; // height of the volume frame
};
// The y of a price, an average or a volume under a mapping (a flat price range puts every price
// in the middle), one rule for every chart that maps minutes.
struct TimeChartScale {
    explicit TimeChartScale(const TimeChartMapping& m)
        : g(m.priceTopGap), p(m.priceHeight - 2 * m.priceTopGap), q(m.volumeHeight - 12), r(m.maxValue - m.minValue),
          s(double(m.maxVolume - m.minVolume)), minValue(m.minValue), minVolume(double(m.minVolume))
    {
    }
    double priceY(double v) const { return r == 0 ? g + p / 2 : g + p * (v - minValue) / r; }
    double volumeY(double v) const { return s == 0 ? 0 : (v - minVolume) / s * q; }

private:
    double g, p, q, r, s, minValue, minVolume;
};
TimeChartPoints mapTimeChartPoints(const QList<std::shared_ptr<QVChartRecord>>& records, const TimeChartMapping& m);

// The x of the live marker and whether it shows: not on the day's first minute, not once the
// day is complete. `pointCount` counts the day's entries; the last entry's x is `lastX`.
struct MarkerPlace {
    bool visible = false;
    QPointF center; // in view coordinates (bottom-left origin)
};
MarkerPlace timeChartMarkerPlace(const QRectF& priceFrame, qsizetype pointCount, qint64 maxCount, double volBarWidth,
                                 const QPointF& lastPricePoint);

// Stock types of the STAR and ChiNext boards.
inline bool isKcbCyb(qint64 aBlockType) { return aBlockType == 301 || aBlockType == 303; }
// Open-order tag kinds.
inline bool isEntrustTagType(qint64 tagType) { return tagType >= 4 && tagType <= 7; }

} // namespace qv
