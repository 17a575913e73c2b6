/*
 * Stateless helpers used when laying out a time-sharing chart. Two of them flatten frames, gaps
 * and a range into the input structs that the tag and crosshair code reads, one pulls several
 * price ranges onto a common percentage scale, and two resolve which entity or which minute
 * incoming data belongs to. Nothing is remembered between calls. The scale helper is the one that
 * changes its arguments: it updates the chart's range and the extremes of the superimposed series,
 * so it has to run before inputs are built from those values.
 */
#include "chart/model/TimeChartShared.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"

#include <vector>

namespace qv {

// placement.frames must be set, as it is dereferenced at once. The extremes come in as arguments
// rather than from the placement, so one placement can serve several lines that each have their
// own range.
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
    in.signedPrices = placement.signedPrices;
    return in;
}

void shareSuperimposeScale(TimeChartRange& range, const QList<std::shared_ptr<QVKlineTimeDrawObj>>& series,
                           bool drawSuperimposeTags)
{
    if (!usesSharedPercentageScale(series.size(), drawSuperimposeTags))
        return;
    // Plain copies of the extremes, one per series and in the same order. A null series gets a
    // default SeriesRange, so index i means the same security in both lists.
    std::vector<SeriesRange> ranges;
    ranges.reserve(size_t(series.size()));
    for (const auto& s : series)
        ranges.push_back(s ? SeriesRange{s->maxValue, s->minValue, s->yClose} : SeriesRange{});
    // Pointers are taken once the vector is full; a later push_back could move its elements and
    // leave them dangling.
    QList<SeriesRange*> pointers;
    for (auto& r : ranges)
        pointers << &r;
    sharePercentageScale(range, pointers);
    for (qsizetype i = 0; i < series.size(); ++i) {
        if (!series[i])
            continue;
        // Only the extremes are copied back; the series' yClose stays as it was.
        series[i]->maxValue = ranges[size_t(i)].maxValue;
        series[i]->minValue = ranges[size_t(i)].minValue;
    }
}

CrosshairValueInput crosshairValueInput(const TimeChartFrames& frames, double priceTopGap, const TimeChartRange& range,
                                        double preClose, bool isFullCoordinate)
{
    CrosshairValueInput in;
    in.priceFrame = frames.priceFrame;
    in.volumeFrame = frames.volumeFrame;
    in.priceTopGap = priceTopGap;
    in.maxValue = range.maxValue;
    in.minValue = range.minValue;
    in.maxVolume = range.maxVolume;
    in.minVolume = range.minVolume;
    in.preClose = preClose;
    in.isFullCoordinate = isFullCoordinate;
    return in;
}

std::shared_ptr<KLineChartEntity> entityForCode(const std::shared_ptr<KLineChartEntity>& own,
                                                const QList<std::shared_ptr<QVKlineTimeDrawObj>>& superimpose,
                                                const QString& code)
{
    // The chart's own entity is tested first, so it wins if the same security is also
    // superimposed.
    if (own && own->stockModel && own->stockModel->securityCode() == code)
        return own;
    for (const auto& item : superimpose)
        if (item && item->chartEntity && item->chartEntity->stockModel
            && item->chartEntity->stockModel->securityCode() == code)
            return item->chartEntity;
    return nullptr;
}

std::pair<int, int> pushHourMinute(const std::string& timestamp, const std::function<std::pair<int, int>()>& clock)
{
    // A timestamp takes precedence even when a clock is given. The fields start at zero, so the
    // returned pair is defined whatever the parser fills in.
    if (!timestamp.empty()) {
        qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        KLineCommon::getDateFromeTimeStamp(QString::fromStdString(timestamp), &year, &month, &day, &hour, &minute,
                                           &second);
        return {int(hour), int(minute)};
    }
    if (clock)
        return clock();
    const QVTimestamper& shared = QVTimestamper::shareTimestamper();
    return {int(shared.hour()), int(shared.minute())};
}

} // namespace qv
