/*
 * Does calendar arithmetic on moments in time. Each operation first converts its date to the given
 * zone, because the same moment can fall on different days in different zones, and then works on
 * the calendar day or wall-clock time. Results that are moments are built again in that zone, so a
 * day lasts from midnight to midnight even when the clock changes. The two component differences
 * share one helper that counts whole months first and then the days left over.
 */
#include "core/common/DateCalculate.h"

namespace qv {

namespace {
QDateTime midnight(const QDate& day, const QTimeZone& zone)
{
    return QDateTime(day, QTime(0, 0), zone);
}

DateComponents difference(const QDateTime& fromDate, const QDateTime& toDate, const QTimeZone& zone, bool withYears)
{
    // An invalid date gives all zeros, the same result as two equal dates.
    if (!fromDate.isValid() || !toDate.isValid())
        return {};
    // Counting runs from the earlier date to the later one; the sign is put back at the end.
    const bool negative = toDate < fromDate;
    const QDateTime a = (negative ? toDate : fromDate).toTimeZone(zone);
    const QDateTime b = (negative ? fromDate : toDate).toTimeZone(zone);
    // Whole months from a that do not pass b (a day the month lacks is clamped).
    int months = (b.date().year() - a.date().year()) * 12 + (b.date().month() - a.date().month());
    auto shifted = [&](int m) { return QDateTime(a.date().addMonths(m), a.time(), zone); };
    // The estimate ignores day and time, so it can be too high. From 31 January to 1 March it is
    // 2, but 31 March passes the end, which leaves 1 month.
    while (months > 0 && shifted(months) > b)
        --months;
    QDateTime cursor = shifted(months);
    int days = 0;
    // Counts on from the clamped date: 28 February to 1 March adds 1 day in the example above.
    // Rebuilding each step from date and time keeps the wall-clock time across clock changes.
    while (QDateTime(cursor.date().addDays(days + 1), cursor.time(), zone) <= b)
        ++days;
    DateComponents c;
    if (withYears) {
        // 14 months become 1 year and 2 months.
        c.year = months / 12;
        c.month = months % 12;
    } else {
        c.month = months;
    }
    c.day = days;
    if (negative) {
        c.year = -c.year;
        c.month = -c.month;
        c.day = -c.day;
    }
    return c;
}
} // namespace

QDateTime DateCalculate::getDateAfterMonthCount(const QDateTime& date, int n, const QTimeZone& zone)
{
    const QDate day = date.toTimeZone(zone).date().addMonths(n); // clamps to the month's last day
    return midnight(day.addDays(1), zone);
}

QDateTime DateCalculate::getDateAfterDaysCount(const QDateTime& date, int n, const QTimeZone& zone)
{
    return midnight(date.toTimeZone(zone).date().addDays(n), zone);
}

DateComponents DateCalculate::getDataFromDate(const QDateTime& date, const QDateTime& other, const QTimeZone& zone)
{
    return difference(date, other, zone, false);
}

DateComponents DateCalculate::getYearsCountFromDate(const QDateTime& date, const QDateTime& other,
                                                    const QTimeZone& zone)
{
    return difference(date, other, zone, true);
}

QString DateCalculate::getYearString(const QDateTime& date, const QTimeZone& zone)
{
    return QString::number(date.toTimeZone(zone).date().year());
}

QDateTime DateCalculate::dateAtStartOfDay(const QDateTime& date, const QTimeZone& zone)
{
    return midnight(date.toTimeZone(zone).date(), zone);
}

QDateTime DateCalculate::dateAtEndOfDay(const QDateTime& date, const QTimeZone& zone)
{
    // The end is the last whole second of the day, so a moment such as 23:59:59.500 lies after it.
    return QDateTime(date.toTimeZone(zone).date(), QTime(23, 59, 59), zone);
}

qint64 DateCalculate::timeIntervalAtStartOfDaySince1970(const QDateTime& date, const QTimeZone& zone)
{
    return dateAtStartOfDay(date, zone).toSecsSinceEpoch();
}

qint64 DateCalculate::timeIntervalAtEndOfDaySince1970(const QDateTime& date, const QTimeZone& zone)
{
    return dateAtEndOfDay(date, zone).toSecsSinceEpoch();
}

int DateCalculate::weekday(const QDateTime& date, const QTimeZone& zone)
{
    // The remainder moves Sunday from 7 to 0 before the 1 is added: Sunday gives 1, Monday 2 and
    // Saturday 7.
    return date.toTimeZone(zone).date().dayOfWeek() % 7 + 1; // Qt: 1 Monday ... 7 Sunday
}

int DateCalculate::customWeekday(const QDateTime& date, const QTimeZone& zone)
{
    return date.toTimeZone(zone).date().dayOfWeek();
}

bool DateCalculate::isSameWeekAsDate(const QDateTime& date, const QDateTime& other, const QTimeZone& zone)
{
    if (!date.isValid() || !other.isValid())
        return false;
    const QDate day = date.toTimeZone(zone).date();
    // Steps back to Monday: a Wednesday is day 3, so 1 - 3 = -2 days.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    const QDateTime start = midnight(monday, zone);
    const QDateTime end = QDateTime(monday.addDays(6), QTime(23, 59, 59), zone);
    // Comparing whole seconds keeps Sunday 23:59:59.500 inside the week, although end has no
    // milliseconds.
    return start.toSecsSinceEpoch() <= other.toSecsSinceEpoch() && other.toSecsSinceEpoch() <= end.toSecsSinceEpoch();
}

} // namespace qv
