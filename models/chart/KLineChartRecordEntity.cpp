/*
 * Compares two bars' timestamp texts by UTC+8 calendar date, ignoring the time of day.
 */
#include "models/chart/KLineChartRecordEntity.h"

#include "models/chart/KLineCommon.h"

bool KLineChartRecordEntity::isSameDay(const KLineChartRecordEntity& other) const
{
    if (timestamp.isEmpty() || other.timestamp.isEmpty())
        return false;
    const auto a = KLineCommon::cTimeStruct(timestamp);
    const auto b = KLineCommon::cTimeStruct(other.timestamp);
    // A text that yields no date parts gives false, even when both texts are equal.
    return a && b && a->year == b->year && a->month == b->month && a->day == b->day;
}
