/*
 * Turns five days of minute records into what a five-day chart draws: a value range, points
 * shifted into day columns, crosshair snaps, trade tags, volume rows and label positions. The
 * functions keep no state between calls, so a caller hands one step's result to the next: days
 * become record lists, the lists may be realigned for a superimposed security, and the lists
 * become points. Lists and points are paired purely by day and minute index, so points have to be
 * mapped from the same lists they are later used with.
 */
#include "chart/model/FiveDayChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace qv {

qint64 fiveDayPointCount(qint64 marketType, qint64 stockType, const FiveDays& days)
{
    qint64 count = 0;
    // A session count of zero or less falls back too, so the result is always positive.
    if (!KLineCommon::_tradingTimePeriod(marketType, stockType, 1, false, false, false, &count) || count <= 0)
        count = 241;
    // A day holding 331 records against a session of 241 widens the column to 331; null days are
    // skipped.
    for (const auto& day : days)
        if (day)
            count = std::max(count, qint64(day->records.size()));
    return count;
}

FiveDayExtremes fiveDayExtremes(const FiveDayTimeChartRecordEntity* day)
{
    FiveDayExtremes e;
    if (!day)
        return e;
    for (const auto& m : day->records) {
        if (!m || m->emptyRecord)
            continue;
        const double p = m->priceNumber();
        // The running value has to be the first argument: std::max and std::min return it when the
        // comparison with a NaN price is false. Swapped, one NaN would replace the extreme.
        e.highest = std::max(e.highest, p);
        e.lowest = std::min(e.lowest, p);
        e.maxVolume = std::max(e.maxVolume, textLongLongValue(m->volume));
    }
    return e;
}

TimeChartRange fiveDayRange(const FiveDays& days, const FiveDayRangeInput& in)
{
    // One entry per day, null days included as neutral extremes. A caller that already holds the
    // extremes can call the other overload and skip this scan of every minute.
    std::vector<FiveDayExtremes> extremes;
    extremes.reserve(size_t(days.size()));
    for (const auto& day : days)
        extremes.push_back(fiveDayExtremes(day.get()));
    return fiveDayRange(days, in, extremes);
}

TimeChartRange fiveDayRange(const FiveDays& days, const FiveDayRangeInput& in, const std::vector<FiveDayExtremes>& extremes)
{
    TimeChartRange r;
    double highest = in.highPrice;
    // A quoted low of 0 counts as no low. FLT_MAX stands in so that the first real price replaces
    // it; if none does, it is turned back into 0 below.
    double lowest = in.lowPrice == 0 ? double(FLT_MAX) : in.lowPrice;
    r.yCloseValue = in.keptYClose;
    if (!days.isEmpty()) {
        // max and min leave a NaN price out wherever it comes, so folding the days' extremes
        // gives what folding every minute gives.
        for (const FiveDayExtremes& e : extremes) {
            highest = std::max(highest, e.highest);
            lowest = std::min(lowest, e.lowest);
            r.maxVolume = std::max(r.maxVolume, e.maxVolume);
        }
        // With days present keptYClose is not used, even when the oldest day is null; the close is
        // then 0.
        r.yCloseValue = days.first() ? textDoubleValue(days.first()->yClose) : 0;
    }
    r.minVolume = 0;
    if (lowest == double(FLT_MAX))
        lowest = 0;
    const double yc = r.yCloseValue;
    // Half the range is the larger distance from the previous close, which keeps that close in the
    // middle: close 100, high 103, low 99 give 3, so 97 to 103. Without a high it is 0.5% of the
    // close, 99.5 to 100.5.
    const double d0 = highest != 0 ? std::max(std::fabs(highest - yc), std::fabs(lowest - yc)) : yc * 0.005;
    const double h = in.yHeight - 16;
    // Guards the divisions below; without a usable height or row spacing the range is left
    // unwidened.
    const bool rows = h > 0 && in.pricePad > 0;
    if (!in.isFullCoordinate) {
        double d = d0;
        // With h 200, pricePad 40, tick 0.01 and d0 0.01, a grid row would span 0.004, less than a
        // tick. d becomes 0.025, and a row then spans exactly 0.01.
        if (rows && 2 * d0 / h * in.pricePad < in.tick)
            d = h * in.tick / (2 * in.pricePad);
        r.maxValue = yc + d;
        r.minValue = yc - d;
    } else {
        r.maxValue = highest;
        r.minValue = lowest;
        // Here the range hugs the prices instead of centring on the close. The shortfall is split
        // evenly: in the same example with high minus low 0.02, e is 0.015 and the span grows to
        // 0.05.
        if (rows && (highest - lowest) / h * in.pricePad < in.tick) {
            const double e = (h * in.tick / in.pricePad - (highest - lowest)) / 2;
            r.maxValue += e;
            r.minValue -= e;
        }
    }
    return r;
}

FiveDayRecordLists fiveDayRecordLists(const FiveDays& days)
{
    FiveDayRecordLists out;
    out.reserve(size_t(days.size()));
    for (const auto& day : days) {
        // A null day still yields an empty list, so list d stays day d. The lists share the record
        // objects with the days rather than copying them.
        ChartRecordList list;
        if (day) {
            list.reserve(day->records.size());
            for (const auto& m : day->records)
                list.append(m);
        }
        out.push_back(std::move(list));
    }
    return out;
}

FiveDayPoints mapFiveDayPoints(const FiveDayRecordLists& days, const TimeChartMapping& m, double columnWidth)
{
    FiveDayPoints out;
    out.reserve(days.size());
    for (size_t d = 0; d < days.size(); ++d) {
        TimeChartPoints day = mapTimeChartPoints(days[d], m);
        // Each day is mapped as if it stood alone and then moved into its column: with columnWidth
        // 60, day 2 moves by 120. Price, volume and average move together so that they stay on one
        // vertical line.
        const double shift = double(d) * columnWidth;
        for (TimeChartPoint& p : day) {
            p.price.rx() += shift;
            p.volume.rx() += shift;
            p.average.rx() += shift;
        }
        out.push_back(std::move(day));
    }
    return out;
}

bool fiveDayNeedsAlignment(qint64 chartMarket, qint64 chartStockType, qint64 otherMarket, qint64 otherStockType)
{
    if (chartMarket != otherMarket)
        return true;
    return chartStockType != otherStockType
        && (CommonTools::isFuturesType(int(chartStockType)) || CommonTools::isFuturesType(int(otherStockType)));
}

bool fiveDayCanSuperimpose(qint64 chartMarket, qint64 otherMarket)
{
    return chartMarket == otherMarket || (chartMarket != 2 && otherMarket != 2);
}

ChartRecordList fiveDayPlaceholders(qsizetype count, const QString& timestamp)
{
    ChartRecordList out;
    for (qsizetype i = 0; i < count; ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->emptyRecord = true;
        r->timestamp = timestamp;
        out.append(r);
    }
    return out;
}

std::optional<FiveDayRecordLists> alignFiveDaySuperimposed(const FiveDays& chart, const FiveDays& other)
{
    // Equal sizes let one index address both sides. The loop keeps this true, since each insertion
    // is paired with a removal.
    if (chart.isEmpty() || other.isEmpty() || chart.size() != other.size())
        return std::nullopt;
    const FiveDayRecordLists m = fiveDayRecordLists(chart);
    FiveDayRecordLists s = fiveDayRecordLists(other);
    const auto cmp = [](const std::shared_ptr<QVChartRecord>& a, const std::shared_ptr<QVChartRecord>& b) {
        return KLineCommon::compareIsSameMinuteForTimestamp(a->timestamp, b->timestamp);
    };
    // Each shift either advances i or moves an older day out; a day can move out only once per
    // original day, so the walk ends.
    qsizetype shifts = 0;
    for (size_t i = 0; i < s.size();) {
        // An empty day on either side ends the walk; the days from there on are returned as they
        // stand.
        if (s[i].isEmpty() || m[i].isEmpty())
            break;
        // Chart days 1 to 5 against other days 2 to 6: day 2 is later than day 1, so a placeholder
        // takes slot 0 and day 6 falls off. Day 2 then meets day 2 in slot 1.
        if (cmp(m[i].last(), s[i].first()) < 0) {
            s.insert(s.begin() + qsizetype(i), fiveDayPlaceholders(s[i].size(), m[i].first()->timestamp));
            s.pop_back();
            ++i;
            continue;
        }
        // Other days 0 to 4 against chart days 1 to 5: day 0 is erased and day 1 slides into slot
        // 0, so i must stay put to compare it. The appended placeholder carries chart day 1's
        // timestamp, so on reaching slot 4 it is itself too old and is replaced by one stamped for
        // day 5. The limit on shifts stops endless replacement.
        if (cmp(m[i].first(), s[i].last()) > 0 && shifts < qsizetype(s.size())) {
            const qsizetype n = s[i].size();
            s.erase(s.begin() + qsizetype(i));
            s.push_back(fiveDayPlaceholders(n, m[i].first()->timestamp));
            ++shifts;
            continue;
        }
        // Without a result the day keeps its own minutes.
        if (auto aligned = alignSuperimposedMinutes(m[i], s[i]))
            s[i] = *aligned;
        ++i;
    }
    return s;
}

void cleanFiveDaySuperimpose(QList<std::shared_ptr<QVKlineTimeDrawObj>>& list, const QString& ownCode,
                             qint64 ownMarket, const SuperimposeRangeInput& in)
{
    const auto codeOf = [](const std::shared_ptr<QVKlineTimeDrawObj>& o) {
        return o && o->chartEntity && o->chartEntity->stockModel ? o->chartEntity->stockModel->securityCode()
                                                                   : QString();
    };
    // Entries are only marked during the walk, so the search for a later duplicate still sees the
    // whole list.
    std::vector<bool> drop(size_t(list.size()), false);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto& o = list[i];
        const QString code = codeOf(o);
        if (!o || !o->chartEntity || !o->chartEntity->stockModel || code == ownCode) {
            drop[size_t(i)] = true;
            continue;
        }
        const FiveDays& days = o->chartEntity->fiveDayRecords;
        // An entry without days is kept as it is, before the market and duplicate checks are
        // reached.
        if (days.isEmpty())
            continue;
        const qint64 market = o->chartEntity->stockModel->marketType();
        if ((market == 2) != (ownMarket == 2)) {
            drop[size_t(i)] = true;
            continue;
        }
        bool later = false;
        // For codes A, B, A the first A goes. The later entry counts even if it has no days yet.
        for (qsizetype j = i + 1; j < list.size() && !later; ++j)
            later = codeOf(list[j]) == code;
        if (later) {
            drop[size_t(i)] = true;
            continue;
        }
        ChartRecordList all;
        for (const ChartRecordList& day : fiveDayRecordLists(days))
            all += day;
        superimposeRangeOver(*o, in, all, days.first() ? textDoubleValue(days.first()->yClose) : 0);
        if (o->minValue < 0)
            o->minValue = 0;
    }
    // Removing from the back leaves the positions of entries still to be visited unchanged, so
    // they keep matching drop.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (drop[size_t(i)])
            list.removeAt(i);
}

std::optional<FiveDaySnap> fiveDayCrosshairSnap(const FiveDayPoints& points, double& x, double left, double volBarWidth)
{
    // The newest day with minutes, and its last minute.
    for (qsizetype d = qsizetype(points.size()) - 1; d >= 0; --d) {
        const TimeChartPoints& day = points[size_t(d)];
        if (day.empty())
            continue;
        const TimeChartPoint& last = day.back();
        // A newest day ending in a placeholder gives no right-hand limit, and the search over all
        // minutes decides.
        if (last.empty)
            break;
        if (left + last.price.x() <= x) {
            x = left + last.price.x();
            return FiveDaySnap{d, qsizetype(day.size()) - 1};
        }
        break;
    }
    std::optional<FiveDaySnap> found;
    for (size_t d = 0; d < points.size(); ++d) {
        const TimeChartPoints& day = points[d];
        for (size_t k = 0; k < day.size(); ++k) {
            if (day[k].empty)
                continue;
            const double px = left + day[k].price.x();
            // With slots 4 wide and minutes at 100 and 104, x 102 takes 100, since the first match
            // ends this day's loop. Later days are still searched, against the moved x.
            if (std::fabs(x - px) <= volBarWidth / 2) {
                found = FiveDaySnap{qsizetype(d), qsizetype(k)};
                x = px;
                break;
            }
        }
    }
    return found;
}

std::vector<FiveDayTradeTag> fiveDayTradeTags(const FiveDayRecordLists& days, const FiveDayPoints& points,
                                              const QPointF& origin)
{
    std::vector<FiveDayTradeTag> out;
    for (size_t d = 0; d < days.size() && d < points.size(); ++d) {
        // Stops at the shorter of the two, so lists and points of unequal length are not read past
        // their ends.
        for (qsizetype i = 0; i < days[d].size() && size_t(i) < points[d].size(); ++i) {
            const auto* m = dynamic_cast<const TimeChartRecordEntity*>(days[d][i].get());
            if (!m || !m->tradeInfoArr || points[d][size_t(i)].empty)
                continue;
            // Several trades in one minute give several tags with the same anchor.
            for (const auto& trade : *m->tradeInfoArr) {
                if (!trade)
                    continue;
                FiveDayTradeTag t;
                t.anchor = origin + points[d][size_t(i)].price;
                t.kind = trade->isBuyTag() ? 2 : 3;
                t.trade = trade;
                t.day = qsizetype(d);
                out.push_back(std::move(t));
            }
        }
    }
    return out;
}

// For an anchor at (105.6, 50) the left edge is 95; a buy spans y 30 to 50 and a sell 50 to 70.
QRectF fiveDayTradeTagFrame(const FiveDayTradeTag& tag)
{
    // Chart coordinates: y is the frame's bottom edge. A buy hangs under the price, a sell sits on it.
    const double x = std::trunc(tag.anchor.x() - 10);
    const double y = tag.kind == 2 ? tag.anchor.y() - 20 : tag.anchor.y();
    return QRectF(x, y, 20, 20);
}

VolumeScale fiveDayVolumeScale(qint64 maxVolume, const QRectF& volumeFrame, double volPad, bool paneBelow)
{
    VolumeScale s = volumeScale(maxVolume, volumeFrame, volPad, paneBelow);
    // With height 64 and volPad 16 the limit is 72: a row at offset 48 counts as 64 and stays, one
    // at 64 counts as 80 and goes.
    const double limit = volumeFrame.height() + volPad / 2;
    std::vector<VolumeRow> rows;
    for (const VolumeRow& row : s.rows)
        if (kFiveDayBottomGap + row.offset <= limit)
            rows.push_back(row);
    s.rows = std::move(rows);
    return s;
}

QPolygonF pixelColumnPolyline(const QPolygonF& points)
{
    QPolygonF out;
    out.reserve(std::min<qsizetype>(points.size(), 4096));
    qsizetype i = 0;
    const qsizetype n = points.size();
    while (i < n) {
        const double column = std::floor(points[i].x());
        qsizetype j = i, lo = i, hi = i;
        // Only neighbouring points are grouped, so a line returning to an earlier column starts a
        // new group.
        while (j + 1 < n && std::floor(points[j + 1].x()) == column) {
            ++j;
            if (points[j].y() < points[lo].y())
                lo = j;
            if (points[j].y() > points[hi].y())
                hi = j;
        }
        // First, the two extremes in their order, last; each once.
        qsizetype keep[4] = {i, std::min(lo, hi), std::max(lo, hi), j};
        // The four indices never decrease, so comparing with the previous one is enough to drop
        // repeats. Heights 1, 2, 3 give indices 0, 0, 2, 2 and keep two points.
        qsizetype previous = -1;
        for (qsizetype k : keep) {
            if (k != previous)
                out << points[k];
            previous = k;
        }
        i = j + 1;
    }
    return out;
}

double fiveDayDateLabelX(double leftMargin, double plotWidth, int column)
{
    // Half the label's width is 24: margin 10, plot width 500 and column 0 give 36.
    return std::trunc(leftMargin + (column + 0.5) * plotWidth / kFiveDayColumns - 24);
}

} // namespace qv
