/*
 * Converts between a drawing spot's date text, its packed day-and-minute index and its horizontal
 * offset in the price area. Text is resolved by searching the loaded days, while an index is split
 * by the stride into day and minute. Nothing is cached: each call reads the chart's state afresh,
 * and methods needing several fields take one snapshot so that the fields belong together.
 */
#include "chart/model/FiveDayDrawMapping.h"

#include "models/chart/TimeChartRecordEntity.h"

#include <cmath>

namespace qv {

namespace {

// The day's date followed by the minute's: the x text of a five-day spot.
constexpr qsizetype kDayDateLength = 8;

} // namespace

qint64 FiveDayDrawMapping::indexWithDate(const QString& x) const
{
    // Text of eight characters or fewer has no minute part to look for.
    if (x.size() <= kDayDateLength)
        return QVDrawCoord::kNoIndex;
    const QStringView day = QStringView(x).left(kDayDateLength);
    const QStringView minute = QStringView(x).mid(kDayDateLength);
    const FiveDays days = state().days;
    for (qsizetype d = 0; d < days.size(); ++d) {
        if (!days[d] || days[d]->date != day)
            continue;
        // Only the first day of that date is looked at.
        const auto& minutes = days[d]->records;
        for (qsizetype j = 0; j < minutes.size(); ++j)
            if (minutes[j] && minutes[j]->date == minute)
                return qint64(d) * kFiveDayIndexStride + j;
        return QVDrawCoord::kNoIndex;
    }
    return QVDrawCoord::kNoIndex;
}

std::optional<QString> FiveDayDrawMapping::spotTextForIndex(qint64 index) const
{
    const FiveDays days = state().days;
    if (days.isEmpty())
        return std::nullopt;
    qint64 d = index / kFiveDayIndexStride;
    // A day out of range falls back to the newest one, and below a minute out of range to that
    // day's last.
    if (d < 0 || d >= days.size())
        d = days.size() - 1;
    const auto& day = days[d];
    if (!day || day->records.isEmpty())
        return std::nullopt;
    qint64 m = index % kFiveDayIndexStride;
    if (m < 0 || m >= day->records.size())
        m = day->records.size() - 1;
    const auto& minute = day->records[m];
    // A null minute leaves the bare date, which indexWithDate does not resolve.
    return day->date + (minute ? minute->date : QString());
}

double FiveDayDrawMapping::offsetAtIndex(qint64 index) const
{
    const FiveDayDrawState s = state();
    // The day is found by integer division before the conversion to double. With width 500 and
    // volBarWidth 0.4, day 1 minute 10 lies at 100 + 4 = 104.
    return s.width / kFiveDayColumns * double(index / kFiveDayIndexStride)
        + s.volBarWidth * double(index % kFiveDayIndexStride);
}

qint64 FiveDayDrawMapping::indexWithOffset(double x) const
{
    const FiveDayDrawState s = state();
    const double dw = s.width / kFiveDayColumns;
    const double dayAt = dw > 0 ? std::trunc(x / dw) : 0;
    // Written as a negation so that a NaN x is refused as well.
    if (!(dayAt >= 0) || dayAt >= double(s.days.size()))
        return -1;
    const qint64 d = qint64(dayAt);
    // Rounds to the nearest minute: in the example above x 104.1 is 10.25 slots into day 1 and
    // gives minute 10.
    const qint64 m = s.volBarWidth > 0 ? qint64(std::llround((x - double(d) * dw) / s.volBarWidth)) : 0;
    // A point past the day's last loaded minute (today's later slots) is refused.
    const qsizetype minutes = s.days[d] ? s.days[d]->records.size() : 0;
    if (m < 0 || m >= minutes)
        return -1;
    return d * kFiveDayIndexStride + m;
}

double FiveDayDrawMapping::maxXLocation() const
{
    const FiveDays days = state().days;
    if (days.isEmpty())
        return 0;
    const qsizetype minutes = days.last() ? days.last()->records.size() : 0;
    // A newest day without minutes gives the left edge of its column.
    return offsetAtIndex(qint64(days.size() - 1) * kFiveDayIndexStride + std::max<qsizetype>(minutes - 1, 0));
}

std::pair<double, double> FiveDayDrawMapping::priceRange() const
{
    const FiveDayDrawState s = state();
    return {s.maxValue, s.minValue};
}

DrawPriceScale FiveDayDrawMapping::scale() const
{
    const FiveDayDrawState s = state();
    DrawPriceScale out;
    out.maxValue = s.maxValue;
    out.minValue = s.minValue;
    out.height = s.height;
    out.topGap = out.bottomGap = s.gap;
    return out;
}

} // namespace qv
