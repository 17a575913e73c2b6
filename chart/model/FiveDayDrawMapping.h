#pragma once

// The five-day chart's side of its drawings. Day and minute are packed into one index,
// day x kFiveDayIndexStride + minute; a spot's x text is the day's eight-character date followed
// by the minute's date, so its first eight characters name the day. x runs from the left edge of
// the price area (each day a fifth of its width, minutes volBarWidth apart), y upward from the
// price area's bottom with the chart's gap of 18 at the top and at the bottom. Without a day no
// drawing gets a view. Headless; main thread only.

#include "chart/model/FiveDayChart.h"
#include "chart/model/QVDrawChartMapping.h"

#include <functional>

namespace qv {

inline constexpr qint64 kFiveDayIndexStride = 1766089081;

// What the mapping reads of the chart at each call.
struct FiveDayDrawState {
    FiveDays days;
    double width = 0;  // the price area's
    double height = 0;
    double volBarWidth = 0;
    double maxValue = 0;
    double minValue = 0;
    double gap = kFiveDayPriceTopGap;
};

class FiveDayDrawMapping final : public DrawChartMapping {
public:
    explicit FiveDayDrawMapping(std::function<FiveDayDrawState()> source) : m_source(std::move(source)) {}

    bool buildsViews() const override { return !state().days.isEmpty(); }
    quint64 recordsCount() const override { return quint64(state().days.size()); }
    qint64 indexWithDate(const QString& x) const override;
    std::optional<QString> spotTextForIndex(qint64 index) const override;
    double offsetAtIndex(qint64 index) const override;
    // -1 outside the loaded days and beyond the loaded minutes of the day under x.
    qint64 indexWithOffset(double x) const override;
    double maxXLocation() const override;
    double barWidth() const override { return state().volBarWidth; }
    std::pair<double, double> priceRange() const override;
    double yForPrice(double price) const override { return scale().y(price); }
    std::optional<double> priceForY(double y) const override { return scale().price(y); }
    double priceAreaHeight() const override { return state().height; }
    std::pair<double, double> visibleXRange() const override { return {0.0, state().width}; }

    FiveDayDrawState state() const { return m_source ? m_source() : FiveDayDrawState(); }

private:
    DrawPriceScale scale() const;

    std::function<FiveDayDrawState()> m_source;
};

} // namespace qv
