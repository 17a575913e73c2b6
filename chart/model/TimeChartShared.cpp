#include "chart/model/TimeChartShared.h"

#include "chart/model/QVKlineTimeDrawObj.h"

#include <vector>

namespace qv {

PriceTagInput priceTagInput(const PriceTagPlacement& placement, int index, double max, double min, double ref,
                            bool mirrored)
{
    PriceTagInput in;
    in.index = index;
    in.maxValue = max;
    in.minValue = min;
    in.yClose = ref;
    in.priceFrame = placement.frames->priceFrame;
    in.priceTopGap = placement.priceTopGap;
    in.pricePad = placement.frames->pricePad;
    in.pricePadCount = placement.frames->pricePadCount;
    in.isFullCoordinate = placement.isFullCoordinate;
    in.mirrored = mirrored;
    in.leftMargin = placement.leftMargin;
    in.rightMargin = placement.rightMargin;
    in.viewWidth = placement.viewWidth;
    return in;
}

void shareSuperimposeScale(TimeChartRange& range, const QList<std::shared_ptr<QVKlineTimeDrawObj>>& series,
                           bool drawSuperimposeTags)
{
    if (!usesSharedPercentageScale(series.size(), drawSuperimposeTags))
        return;
    std::vector<SeriesRange> ranges;
    ranges.reserve(size_t(series.size()));
    for (const auto& s : series)
        ranges.push_back(s ? SeriesRange{s->maxValue, s->minValue, s->yClose} : SeriesRange{});
    QList<SeriesRange*> pointers;
    for (auto& r : ranges)
        pointers << &r;
    sharePercentageScale(range, pointers);
    for (qsizetype i = 0; i < series.size(); ++i) {
        if (!series[i])
            continue;
        series[i]->maxValue = ranges[size_t(i)].maxValue;
        series[i]->minValue = ranges[size_t(i)].minValue;
    }
}

} // namespace qv
