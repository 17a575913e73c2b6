/*
 * Prepares a second security for drawing over a chart's minutes. Alignment merges two time-ordered
 * record lists into one that can be read by the chart's minute index, adding placeholder records
 * and leaving out minutes the chart lacks. The range functions then derive the extremes, maximum
 * volume and reference price from the quote and the records, skipping placeholders, and store them
 * on the draw object.
 */
#include "chart/model/TimeChartSuperimpose.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

std::optional<ChartRecordList> alignSuperimposedMinutes(const ChartRecordList& m, const ChartRecordList& e)
{
    if (m.isEmpty() || e.isEmpty())
        return std::nullopt;
    // Used as a three-way order: negative when a is the earlier minute, zero for the same minute.
    // Both lists must be in ascending time order and hold no null records.
    const auto cmp = [](const std::shared_ptr<QVChartRecord>& a, const std::shared_ptr<QVChartRecord>& b) {
        return KLineCommon::compareIsSameMinuteForTimestamp(a->timestamp, b->timestamp);
    };
    if (cmp(m.last(), e.first()) < 0 || cmp(m.first(), e.last()) > 0)
        return std::nullopt;
    ChartRecordList c = e;
    // One flag per entry of c. Each insert into c is matched by an insert here, otherwise the
    // flags would point at the wrong records.
    std::vector<bool> drop(size_t(c.size()), false);
    qsizetype j = 0;
    for (qsizetype i = 0; i < m.size() && j < c.size(); ++i) {
        while (j < c.size()) {
            const int order = cmp(c[j], m[i]);
            if (order == 0) {
                ++j;
                break;
            }
            // The other market has no record for this minute. With chart minutes 9:30, 9:31, 9:32
            // and records at 9:30 and 9:32, a placeholder for 9:31 goes in at index 1 and 9:32
            // moves to index 2, where the next pass matches it.
            if (order > 0) {
                auto hole = std::make_shared<TimeChartRecordEntity>();
                hole->emptyRecord = true;
                hole->timestamp = m[i]->timestamp;
                hole->date = m[i]->date;
                c.insert(j, hole);
                drop.insert(drop.begin() + j, false);
                ++j;
                break;
            }
            // This record lies before the chart's minute, so it is marked and the next one is
            // tried against the same minute.
            drop[size_t(j)] = true;
            ++j;
        }
    }
    ChartRecordList out;
    out.reserve(c.size());
    for (qsizetype k = 0; k < c.size(); ++k)
        if (!drop[size_t(k)])
            out.append(c[k]);
    // Records later than the chart's last minute are still at the tail; cutting to the chart's
    // length removes them.
    if (out.size() > m.size())
        out.resize(m.size());
    return out;
}

void superimposeOwnRange(QVKlineTimeDrawObj& item, const SuperimposeRangeInput& in)
{
    const QVStockModel* model = item.chartEntity ? item.chartEntity->stockModel.get() : nullptr;
    double yc = model ? textDoubleValue(model->preClosePrice()) : 0;
    // Without a previous close the opening price serves as the reference; without a model it stays
    // 0.
    if (yc == 0 && model)
        yc = textDoubleValue(model->openPrice());
    superimposeRangeOver(item, in, item.visibleDatas, yc);
}

void superimposeRangeOver(QVKlineTimeDrawObj& item, const SuperimposeRangeInput& in, const ChartRecordList& records,
                          double yc)
{
    const QVStockModel* model = item.chartEntity ? item.chartEntity->stockModel.get() : nullptr;
    double hi = model ? textDoubleValue(model->highPrice()) : 0;
    double lo = model ? textDoubleValue(model->lowPrice()) : 0;
    // Stands for "no low yet", so that a missing quote low of 0 does not win every std::min below.
    // It is turned back into 0 if no record supplies a price.
    const double none = std::numeric_limits<float>::max();
    if (lo == 0)
        lo = none;
    qint64 maxVolume = 0;
    for (const auto& r : records) {
        if (!r || r->emptyRecord)
            continue;
        const double p = textDoubleValue(r->price);
        hi = std::max(hi, p);
        lo = std::min(lo, p);
        maxVolume = std::max(maxVolume, qint64(textDoubleValue(r->volume)));
    }
    if (lo == none)
        lo = 0;
    item.maxVolume = maxVolume;
    item.minVolume = 0;
    // The larger distance from the reference is used on both sides, which keeps yc in the middle:
    // yc 100, high 103 and low 98 give d = 3 and a range of 97 to 103. With no high at all, d is
    // 0.5% of yc.
    double d = hi == 0 ? yc * 0.005 : std::max(std::abs(lo - yc), std::abs(hi - yc));
    const double h = in.priceHeight - in.priceTopGap - in.bottomGap;
    if (!in.isFullCoordinate) {
        // Keeps a nearly flat line from being magnified: 40 units of height must span at least
        // 0.001 in price. For h = 200, d becomes 0.0025, and 2 * 0.0025 / 200 * 40 is 0.001 again.
        if (h > 0 && (2 * d / h) * 40 < 0.001)
            d = h * 0.001 / 80;
        item.maxValue = yc + d;
        item.minValue = yc - d;
    } else {
        item.maxValue = hi;
        item.minValue = lo;
        if (h > 0 && ((hi - lo) / h) * 40 < 0.001) {
            // The shortfall is split evenly over both ends. With h = 200 the range must be 0.005,
            // so a spread of 0.001 is widened by 0.002 on each side.
            const double widen = (h * 0.001 / 40 - (hi - lo)) / 2;
            item.maxValue += widen;
            item.minValue -= widen;
        }
    }
    item.yClose = yc;
}

} // namespace qv
