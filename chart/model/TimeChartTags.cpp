/*
 * Turns the orders attached to minute records into positioned tags and answers questions about
 * those tags. Building walks records and points by the same index, classifies each order by its
 * status, and places fills on the minute's price point and working orders at their own price. The
 * resulting kind number then drives the letter, the side of the point on which the tag's frame
 * lies, and whether an order line can be hit. Positions have a bottom-left origin, so a larger y
 * is higher up.
 */
#include "chart/model/TimeChartTags.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"

#include <algorithm>

namespace qv {

qint64 entrustTagKind(const KTimeEntrustInfoObj& o)
{
    const bool buy = KTimeEntrustInfoObj::isEntrustBuy(o.entrustBs);
    const QString& s = o.status;
    // Tested before the side matters: a "T" order gets kind 8 whether it bought or sold.
    if (s == u"T")
        return 8;
    if (s == u"5" || s == u"8")
        return buy ? 2 : 3;
    if (s == u"2" || s == u"3" || s == u"A")
        return buy ? 4 : 5;
    if (s == u"4" || s == u"7" || s == u"E")
        return buy ? 6 : 7;
    return 0;
}

// Kind 0, an unrecognised status, counts as a buy here and so gets the letter "B". Kind 8 does
// not, so its frame is placed as a sell's is.
bool isBuyTagKind(qint64 kind) { return kind == 0 || kind == 2 || kind == 4 || kind == 6; }

bool isFillTagKind(qint64 kind) { return kind == 2 || kind == 3 || kind == 8; }

QString tagLetter(qint64 kind)
{
    if (kind == 8)
        return QStringLiteral("T");
    return isBuyTagKind(kind) ? QStringLiteral("B") : QStringLiteral("S");
}

std::vector<TimeChartTagEntry> buildTimeChartTags(const KLineChartEntity& entity, const TimeChartPoints& points,
                                                  const TagBuildInput& in)
{
    const double left = in.priceFrame.x(), bottom = in.priceFrame.y();
    // The gap is left free at both ends of the frame. With height 220 and gap 10, h is 200; on a
    // range of 10 to 20, a price of 15 lands at 10 + 200 * 5 / 10 = 110.
    const double h = in.priceFrame.height() - 2 * in.priceTopGap;
    const double range = in.maxValue - in.minValue;
    const auto yOf = [&](double price) {
        if (range == 0)
            return in.priceTopGap + h / 2;
        // A price outside the range sticks to the nearest edge. std::clamp needs minValue not to
        // exceed maxValue.
        const double p = std::clamp(price, in.minValue, in.maxValue);
        return in.priceTopGap + h * (p - in.minValue) / range;
    };

    std::vector<TimeChartTagEntry> fills, pending;
    if (in.supportTradeTag || in.supportEntrustTag) {
        const auto& records = entity.records;
        // Point i belongs to record i; the shorter list sets the limit.
        const qsizetype n = std::min(records.size(), qsizetype(points.size()));
        for (qsizetype i = 0; i < n; ++i) {
            const auto* minute = dynamic_cast<const TimeChartRecordEntity*>(records[i].get());
            if (!minute || !minute->tradeInfoArr || minute->tradeInfoArr->isEmpty())
                continue;
            const TimeChartPoint& pt = points[size_t(i)];
            for (const auto& o : *minute->tradeInfoArr) {
                auto order = std::dynamic_pointer_cast<KTimeEntrustInfoObj>(o);
                if (!order)
                    continue;
                // An order that is neither a fill nor working gets no tag. A status that counts as
                // both is treated as a fill.
                const bool fill = KTimeEntrustInfoObj::isBuyOrSellDealType(order->status);
                const bool working = !fill && KTimeEntrustInfoObj::isEntrustType(order->status);
                if (!fill && !working)
                    continue;
                // A working order without a price of its own (at-auction, market) has no place on
                // the price axis: no tag and no line (nor does it hide a priced order's).
                if (working && !(textDoubleValue(order->entrustPrice) > 0))
                    continue;
                TimeChartTagEntry e;
                e.kind = entrustTagKind(*order);
                e.order = order;
                e.recordIndex = i;
                const double y = fill ? pt.price.y() : yOf(textDoubleValue(order->entrustPrice));
                e.point = QPointF(left + pt.price.x(), bottom + y);
                if (fill) {
                    fills.push_back(e);
                    continue;
                }
                const bool buy = KTimeEntrustInfoObj::isEntrustBuy(order->entrustBs);
                // The list holds at most one entry per side during this loop, so the first match
                // is the current best for that side.
                auto same = std::find_if(pending.begin(), pending.end(), [&](const TimeChartTagEntry& p) {
                    return KTimeEntrustInfoObj::isEntrustBuy(p.order->entrustBs) == buy;
                });
                if (same == pending.end()) {
                    pending.push_back(e);
                    continue;
                }
                const double held = textDoubleValue(same->order->entrustPrice);
                const double price = textDoubleValue(order->entrustPrice);
                // Strictly better only: with equal prices the order met first stays. The winner is
                // appended, so it may end up behind the other side's entry.
                if (buy ? price > held : price < held) {
                    pending.erase(same);
                    pending.push_back(e);
                }
            }
        }
    }
    // Orders from before the first minute sit at the left edge. They are appended without
    // competing with the day's best, so a side can have two pending entries. A null order or one
    // without a positive price adds nothing.
    const auto before = [&](const std::shared_ptr<KTimeEntrustInfoObj>& o, bool buy) {
        const double price = o ? textDoubleValue(o->entrustPrice) : 0;
        if (!(price > 0))
            return;
        double r = 0.5;
        // A buy below the range is lifted to its bottom and a sell above it is lowered to its top.
        // A zero range puts both halfway up.
        if (range != 0)
            r = buy ? (std::max(price, in.minValue) - in.minValue) / range
                    : (std::min(price, in.maxValue) - in.minValue) / range;
        TimeChartTagEntry e;
        e.point = QPointF(left, bottom + in.priceTopGap + h * r);
        e.kind = entrustTagKind(*o);
        e.order = o;
        e.recordIndex = 0;
        pending.push_back(e);
    };
    before(entity.preBuyEntrustObj, true);
    before(entity.preSellEntrustObj, false);
    fills.insert(fills.end(), pending.begin(), pending.end());
    return fills;
}

QRectF tagViewFrame(const TimeChartTagEntry& entry)
{
    // Centres the 16-wide frame on the point.
    const double x = entry.point.x() - 8;
    return isBuyTagKind(entry.kind) ? QRectF(x, entry.point.y() - 16, 16, 16) : QRectF(x, entry.point.y(), 16, 16);
}

bool tagShownInSession(qint64 marketType, qint64 timeTradeType, const KTimeEntrustInfoObj& order)
{
    // Only this market and these two session types filter on the order's session; other
    // combinations show every order.
    if (marketType == 2 && (timeTradeType == 0 || timeTradeType == 2))
        return order.sessionType == u"1";
    return true;
}

qsizetype entrustLineAt(const std::vector<TimeChartTagEntry>& entries, const QPointF& point, const QRectF& priceFrame,
                        bool supportTradeTag, bool supportEntrustTag)
{
    if (!supportEntrustTag)
        return -1;
    (void)supportTradeTag;
    // The first hit wins where bands overlap, and the result indexes the whole list, fills
    // included.
    for (size_t i = 0; i < entries.size(); ++i) {
        const TimeChartTagEntry& e = entries[i];
        if (!isEntrustTagType(e.kind))
            continue;
        // For an order at y = 100 the band runs from 99 to 102.
        const QRectF band(priceFrame.x(), e.point.y() - 1, priceFrame.width(), 3);
        if (band.contains(point))
            return qsizetype(i);
    }
    return -1;
}

} // namespace qv
