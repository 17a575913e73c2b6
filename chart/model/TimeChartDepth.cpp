/*
 * Places order-book levels as horizontal bars over half of the price area and merges pushed
 * changes into the book. The span chosen from the last minute's position gives the bars their
 * common start and greatest length. Bar lengths are relative to the largest quantity, so a push
 * that changes one level can rescale the others, and the bars have to be built again from both
 * sides.
 */
#include "chart/model/TimeChartDepth.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/quote/FiveLevModel.h"

#include <algorithm>
#include <cmath>

namespace qv {

DepthSpan depthSpan(double left, double right, double middle, const double* lastPriceX, bool isPreIpo)
{
    if (!lastPriceX)
        return {middle, left};
    // A point exactly on the middle still belongs to the left half. The pre-IPO case takes the
    // right half only once there is a last point.
    if (*lastPriceX > middle || isPreIpo)
        return {right, middle};
    return {middle, left};
}

namespace {

qint64 quantityOf(const FiveLevModel& level)
{
    return level.aggregateQuantity.isEmpty() ? 0 : CommonTools::convertNumber(level.aggregateQuantity);
}

} // namespace

void depthBars(const QList<FiveLevModel>& bids, const QList<FiveLevModel>& asks, const DepthSpan& span,
               const DepthInput& in, std::vector<DepthBar>* buy, std::vector<DepthBar>* sell)
{
    buy->clear();
    sell->clear();
    qint64 most = 0;
    // The maximum must be known before the first bar is built, since both sides share one scale.
    for (const auto* side : {&bids, &asks})
        for (const FiveLevModel& l : *side)
            most = std::max(most, quantityOf(l));
    const double h = in.priceHeight - 2 * in.priceTopGap;
    const double width = span.distance();
    const auto bar = [&](const FiveLevModel& level, std::vector<DepthBar>* out) {
        const double p = textDoubleValue(level.price);
        if (p < in.minPrice)
            return;
        // A flat price range would divide by zero, so its levels sit at mid-height.
        const double r = in.maxPrice == in.minPrice ? 0.5 : (p - in.minPrice) / (in.maxPrice - in.minPrice);
        const double y = in.priceBottom + in.priceTopGap + h * r;
        // With width 200 and a largest quantity of 400, a level of 100 gets a bar 50 long.
        const double length = most != 0 ? width * double(quantityOf(level)) / double(most) : 0;
        // The minimum length of 1 keeps a level with no quantity visible.
        out->push_back({QPointF(span.start, y), QPointF(span.start - std::max(1.0, length), y)});
    };
    const qsizetype n = std::max(bids.size(), asks.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i < bids.size())
            bar(bids[i], buy);
        if (i < asks.size())
            bar(asks[i], sell);
    }
}

bool applyDepthPush(QList<FiveLevModel>& side, const QList<DepthPushItem>& items)
{
    if (items.isEmpty())
        return false;
    if (side.isEmpty()) {
        for (const DepthPushItem& item : items) {
            FiveLevModel m;
            m.price = item.price;
            m.priceLevel = item.priceLevel;
            m.aggregateQuantity = item.quantity;
            m.numberOfOrders = item.numberOfOrders;
            side.append(m);
        }
        return true;
    }
    bool changed = false;
    for (const DepthPushItem& item : items) {
        const qsizetype level = item.priceLevel.toLongLong();
        // Levels count from 1. An empty or non-numeric level converts to 0 and is skipped here, so
        // the index below stays in range.
        if (level < 1 || level > side.size())
            continue;
        FiveLevModel& old = side[level - 1];
        FiveLevModel m = old;
        if (!item.price.isEmpty())
            m.price = item.price;
        if (!item.priceLevel.isEmpty())
            m.priceLevel = item.priceLevel;
        if (!item.quantity.isEmpty())
            m.aggregateQuantity = item.quantity;
        if (!item.numberOfOrders.isEmpty())
            m.numberOfOrders = item.numberOfOrders;
        old = m;
        // Set for each item applied, even if its values equal the old ones.
        changed = true;
    }
    return changed;
}

} // namespace qv
