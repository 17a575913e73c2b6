#pragma once

#include "models/strategy/QVBubbleModel.h"

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <limits>
#include <vector>

// The numbers of the bubble chart, without widgets: a security's value per field id (axis,
// colour and size tables), their display texts with units, the expiry dates, the extremes of the
// four fields, the mapping of values to bubble centres and diameters, the placed-bubble list and
// its hit test. Coordinates here are the chart's own: origin bottom-left, y growing upwards; the
// view flips them once. Every number is read as the text's single-precision value, so a missing
// or non-numeric text counts as 0. Main thread (the issuer list and language are read at use).
namespace qv::bubble {

inline constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

inline const QString kUniformId = QStringLiteral("ColID_Wbl");
inline const QString kDueDateId = QStringLiteral("dueDate");
inline const QString kPremiumSizeId = QStringLiteral("ColID_YjFxg");
inline const QString kStrikeId = QStringLiteral("strikePrice");
inline const QString kRecoveryId = QStringLiteral("recoveryPrice");

// The text's single-precision value (0 for anything that is not a number).
float floatOf(const QString& text);
// A range bound or axis value: a date, or a number carried as text.
float floatOf(const QVariant& value);
inline bool isDate(const QVariant& value) { return value.metaType().id() == QMetaType::QDateTime; }

// ---- Values per field id
// Axis value: a text, or the expiry date (QDateTime) for "dueDate"; the empty text for ids
// outside the table.
QVariant coordsValue(const QVStockModel& stock, const QString& id);
QString colorValue(const QVStockModel& stock, const QString& id);
QString sizeValue(const QVStockModel& stock, const QString& id);
bool isPercentageId(const QString& id);
bool isChangeColorId(const QString& id); // the rise/fall scale
bool isAmountColorId(const QString& id); // the seven amount steps

// ---- Display texts
// A value text with its unit for a field id (issuer names, type names, percentages, four
// significant figures).
QString floatValueWithUnit(const QString& value, const QString& id);
// A price level (strike, recovery price, break-even point, the underlying's last price): four
// significant figures below 10,000, an index level from 10,000 on in full, in whole points
// ("17924", never "1.792万"), as narrow as the axis margin holds.
QString priceLevelText(double value);
// A security's axis value as shown in tips and the hover card ("yy/MM/dd" for dates, prices
// with their market's decimals).
QString coorFloatValueStr(const QVStockModel& stock, const QString& id);
// Percentage display: "%.2f%%" below 999, "%.1f%%" below 9999, else "%.0f%%".
QString percentText(float v);

// ---- Dates (the machine's local time, as the expiry texts carry none)
// "2025/03/28" or "2025-03-28" (a bare date gets 13:02:01), or a full "yyyy-MM-dd HH:mm:ss";
// invalid for a text that does not parse.
QDateTime convertDate(const QString& text);
qint64 calcDaysFromBegin(const QDateTime& begin, const QDateTime& end);
// "yyyy/MM/dd" of the date plus days (fractional); "--" without a date.
QString dateStrFrom(const QDateTime& date, double days);
// "yy/MM/dd": the first two characters dropped from a text of three or more.
QString shortDate(const QString& text);

// ---- Extremes and mapping
struct FieldIds {
    QString ver, hor, color, size;
};
struct Extremes {
    QVariant maxVer, minVer, maxHor, minHor, maxColor, minColor, maxSize, minSize;
};
// The extremes of the four fields over the securities. With an expiry axis, a security's
// dateDue is filled from its "dueDate" text the first time; a security whose expiry does not
// read as a date takes no part in that axis' extremes.
Extremes changeWarrantMaxMinValue(const QVBubbleModels& stocks, const FieldIds& ids);

// Diameter: 6 to 80 in steps of 2 by the size value's place between min and max; 13 for the
// uniform size id, 6 for a missing value.
double getSizeForValue(const QString& sizeValue, double max, double min, bool uniformSize);

// Range of an axis: whole days between date bounds, else max - min in single precision.
double axisRange(const QVariant& min, const QVariant& max);

// One placed bubble: centre (whole numbers, chart coordinates), fill and border colour names
// (skin names), diameter, index into the securities.
struct PlacedBubble {
    QPointF centre;
    QString fill;
    QString border;
    double diameter = 0;
    qint64 index = 0;
};
using PlacedBubbles = std::vector<PlacedBubble>;

struct ColorPair {
    QString fill;
    QString border;
};
// The fill and border names of a security's bubble for its colour value.
using ColorChooser = std::function<ColorPair(const QString& colorValue, const QVBubbleModel& stock)>;

struct Ranges {
    QVariant minVer, maxVer, minHor, maxHor;
    QVariant minSize, maxSize;
};
// Every security whose centre falls in the plot area grown by 1 point, ordered by decreasing
// diameter, a later security first among equal diameters. A security without a readable expiry
// is left out while the expiry is on an axis.
PlacedBubbles changeValueToCoordinateFigure(const QVBubbleModels& stocks, const FieldIds& ids, const Ranges& ranges,
                                            const QRectF& plot, const ColorChooser& colors);

// The same in two steps, for a chart that lays out again on every zoom and resize: the figures
// that do not depend on the axes' ranges (axis values read from their texts once, colours,
// diameter) are read when the data or the field ids change, in drawing order; placing them then
// only maps and filters. Sizes read the size range of `ranges`, which a zoom leaves alone.
struct BubbleFigures {
    double hor = 0, ver = 0;    // axis values (numbers)
    QDateTime horDate, verDate; // axis values on an expiry axis
    QString fill, border;
    double diameter = 0;
    qint64 index = 0;
};
struct PreparedBubbles {
    bool horIsDate = false, verIsDate = false;
    std::vector<BubbleFigures> figures;
};
PreparedBubbles prepareBubbleFigures(const QVBubbleModels& stocks, const FieldIds& ids, const Ranges& ranges,
                                     const ColorChooser& colors);
PlacedBubbles placeBubbles(const PreparedBubbles& prepared, const Ranges& ranges, const QRectF& plot);

// Hit test over the placed list: the smallest bubble containing the point (rim included), the
// earlier entry among equal sizes; kNotFound when none. *centre gets the winner's centre.
qint64 stockIndexAtPoint(const PlacedBubbles& points, const QPointF& point, QPointF* centre = nullptr);

// The value of an axis at a coordinate offset along it (crosshair tips): min + offset x range /
// length, the offset counting 0 when the length is 0; for a date axis the date text.
QString axisValueText(const QVariant& min, const QVariant& max, double offset, double length, const QString& id,
                      bool shortenDate);
// The tag texts of an axis: count tags from min in equal steps of the range.
QStringList axisTagTexts(const QVariant& min, const QVariant& max, int count, double length, const QString& id);

} // namespace qv::bubble
