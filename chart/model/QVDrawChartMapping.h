#pragma once

// What a chart answers for its drawings, and the conversions built on it. A drawing keeps its
// anchors as spots (the date text of a chart record and a price written with three decimals);
// every layout turns them into view points through the chart's own mapping and a moved or placed
// anchor back into a spot. A chart plugs its drawings in by answering this one interface: its
// records by date, the x of a record index and the index at an x, the price scale of its price
// area and the horizontal range it shows. View coordinates: x as the chart's own mapping gives
// it, y upward from the bottom edge of the price area. Headless; main thread only.

#include "chart/model/QVKDrawItem.h"

#include <QString>

#include <limits>
#include <optional>
#include <utility>

namespace qv {

class DrawChartMapping {
public:
    virtual ~DrawChartMapping() = default;

    // Whether the chart builds drawing views at all (drawing support off, or nothing to show).
    virtual bool buildsViews() const { return true; }
    // The record count a drawing view is told (it ignores the mouse at 0).
    virtual quint64 recordsCount() const = 0;
    // Whether there is any record to anchor a spot on.
    virtual bool hasRecords() const { return recordsCount() > 0; }
    // The index of the record a spot's x text names, QVDrawCoord::kNoIndex when none is loaded.
    virtual qint64 indexWithDate(const QString& x) const = 0;
    // The spot text for an anchor's index (a missing or out-of-range index is mapped onto a
    // loaded record); nothing stops the conversion there (this spot and later ones keep theirs).
    virtual std::optional<QString> spotTextForIndex(qint64 index) const = 0;
    // The x of a record index, and the index at an x (-1 beyond the chart's data).
    virtual double offsetAtIndex(qint64 index) const = 0;
    virtual qint64 indexWithOffset(double x) const = 0;
    // The x of the last record: no anchor goes beyond it.
    virtual double maxXLocation() const = 0;
    // Bar or minute width handed to the drawing views.
    virtual double barWidth() const = 0;
    // The price range of the visible data: max, min.
    virtual std::pair<double, double> priceRange() const = 0;
    // Price <-> height in the price area; priceForY answers nothing while the price area leaves
    // no usable height between its gaps.
    virtual double yForPrice(double price) const = 0;
    virtual std::optional<double> priceForY(double y) const = 0;
    // Height of the price area.
    virtual double priceAreaHeight() const = 0;
    // The horizontal range shown, in the same x as offsetAtIndex.
    virtual std::pair<double, double> visibleXRange() const = 0;
    // The x a missing index stands at in the visibility test.
    virtual double offsetOfMissingIndex() const { return std::numeric_limits<double>::max(); }
};

// A price scale between the chart's min and max over the usable height (the price area less its
// top and bottom gaps): linear, or logarithmic while both ends are above 0.
struct DrawPriceScale {
    double maxValue = 0;
    double minValue = 0;
    double height = 0;    // the price area's height
    double topGap = 18;
    double bottomGap = 18;
    bool logarithmic = false;

    double usableHeight() const { return height - topGap - bottomGap; }
    double y(double price) const;
    std::optional<double> price(double y) const;
};

// Spots to anchors: one triple per spot (x of its record, 0 when not loaded; y of its price;
// the record index or kNoIndex).
void drawChangePointWith(const DrawChartMapping& chart, QVKDrawItem& item);
// Anchors back to spots; nothing changes without records, with unequal lists or without usable
// height.
void drawChangeSpots(const DrawChartMapping& chart, QVKDrawItem& item);
// Whether a drawing gets a view: unlimited ones always, an unplaced one always, a limited one
// when the box of its anchors meets the shown part of the price area.
bool drawGetsView(const DrawChartMapping& chart, const QVKDrawItem& item);

} // namespace qv
