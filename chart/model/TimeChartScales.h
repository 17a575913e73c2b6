#pragma once

// The horizontal grid and the scale labels of the time-sharing chart without widgets: price tags
// at the left and percentage tags at the right of the grid rows, the previous-close rule, the
// volume rows and their labels. Coordinates are the chart's own (bottom-left origin).

#include <QLinearGradient>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// The price and percentage tags of one line (index 0 the chart, 1 a superimposed security).
struct PriceTagInput {
    int index = 0;
    double maxValue = 0, minValue = 0, yClose = 0;
    QRectF priceFrame;
    double priceTopGap = 0;
    double pricePad = 0;
    int pricePadCount = 0;
    bool isFullCoordinate = false;
    // The superimposed line is drawn upside down: its tags follow it.
    bool mirrored = false;
    double leftMargin = 0, rightMargin = 0;
    double viewWidth = 0;
    // Prices that may go below zero (a future's); others get no tag under zero, where the rows,
    // even about the previous close, reach below a cheap option's price.
    bool signedPrices = false;
};

// One pair of tags: its cache key, the price and its change against the reference in percent,
// the label y (bottom of the 15-point label) and whether it shows.
struct PriceTag {
    qint64 key = 0;
    double price = 0;
    double percent = 0;
    double y = 0;
    bool visible = true;
};

struct PriceTagColumns {
    QRectF left;  // y and height of a single tag are set per tag
    QRectF right;
    Qt::Alignment leftAlignment = Qt::AlignRight;
    Qt::Alignment rightAlignment = Qt::AlignLeft;
};

inline constexpr qint64 kPriceTagKeyBase = 1684628842;

// The widths of the label gutters left and right of the grid: each wide enough for the widest
// label its side shows (measured by the caller in the labels' font) with a little air, never
// narrower than the chart's base widths. The left labels end 2 points before the grid, the right
// ones start 1 point after it.
struct ScaleGutters {
    double left = 0;
    double right = 0;
};
inline constexpr double kScaleLabelAir = 4;
ScaleGutters scaleGutters(double widestLeft, double widestRight, double baseLeft, double baseRight);
PriceTagColumns priceTagColumns(const PriceTagInput& in);
std::vector<PriceTag> priceTags(const PriceTagInput& in);

// The shading under a price line from topY down to bottomY (widget coordinates): the area's own
// faint fill, then the line colour fading out downwards, seen through the fill's opacity; both
// are in the one colour, so they fold into one gradient.
QLinearGradient priceAreaGradient(const QColor& fill, double topY, double bottomY);
// The line colour's part of that shading alone, to lay over a fill of another colour.
QLinearGradient priceAreaFade(const QColor& line, double topY, double bottomY);

// Change in percent: 0 for a reference of 0 or no number, 100 for an infinite one.
double changePercent(double price, double reference);
// "+1.25%", "-1.25%", "0.00%".
QString percentTagText(double percent);
// The skin colour name of a value against a reference (rise, fall, unchanged).
QString riseFallColorName(double value, double reference);

// One horizontal rule.
struct GridRule {
    double y = 0;
    double x0 = 0, x1 = 0;
    enum class Kind { Grid, PreviousClose, PreviousCloseDashed, VolumeEdge } kind = Kind::Grid;
    double width = 1.0;
};
struct GridInput {
    QRectF priceFrame, volumeFrame;
    double priceTopGap = 0;
    double pricePad = 0;
    int pricePadCount = 0;
    double volPad = 0;
    bool needVol = true;
    bool isFullCoordinate = false;
    bool miniChart = false; // type 2
    double maxValue = 0, minValue = 0, yClose = 0;
};
std::vector<GridRule> horizontalGrid(const GridInput& in);

// The volume rows' labels: the unit label's text and one value text per row that fits.
struct VolumeRow {
    qint64 key = 0;
    double y = 0; // label y (bottom of the 15-point label)
    double offset = 0; // the height it labels above the volume frame's bottom
    QString text;
};
struct VolumeScale {
    QString unit;
    qint64 divisor = 1;
    std::vector<VolumeRow> rows;
    double unitY = 0;
};
// The gutters fitted to the widest labels a range shows (see scaleGutters): the price tags' prices
// at the left and their percentages at the right, and, when given, the volume rows and the unit
// line (unitText) on both sides; measure gives a text's width in the labels' font.
ScaleGutters fittedScaleGutters(const PriceTagInput& in, const std::function<QString(double price)>& priceText,
                                const VolumeScale* volume, const QString& unitText,
                                const std::function<double(const QString&)>& measure, double baseLeft,
                                double baseRight);
inline constexpr qint64 kVolumeRowKeyBase = 118;
// The four characters "unit" as one big-endian number.
inline constexpr qint64 kVolumeUnitKey = 1970170228;
// The unit label stands 4 points below the volume area's bottom; with an indicator pane right
// under the area (paneBelow), whose header would cover that strip, it rises onto the area as far
// as the first row's label leaves room.
VolumeScale volumeScale(qint64 maxVolume, const QRectF& volumeFrame, double volPad, bool paneBelow = false);
// The word after the volume unit: contracts for a future, lots for A shares, dollars on a Hong Kong
// index page, shares otherwise (simplified-Chinese keys of the text table).
const char* volumeWordKey(qint64 marketType, bool isIndexPage, qint64 stockType = -1);

} // namespace qv
