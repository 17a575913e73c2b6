/*
 * Checks date arithmetic in the system time zone: month and day offsets, day bounds, weekday
 * numbers, week membership and the difference between two dates. Inputs and expected times are
 * built by the same local-time helper, so both sides of a comparison share one zone. Offsets and
 * differences run from tables that concentrate on month ends, leap years and negative spans. The
 * functions are called statically and the tests share no state, so their order doesn't matter.
 */
#include "core/common/DateCalculate.h"

#include <gtest/gtest.h>

namespace {

using qv::DateCalculate;

// The time defaults to midnight, so an expected value given as a bare date also checks that the
// time of day was dropped.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::systemTimeZone());
}

TEST(DateCalculate, MonthsLaterClampToTheTargetMonthThenTakeTheNextDayAtMidnight)
{
    // The extra day is added for any offset, even zero or a negative one: 15 Mar 2024 minus 3
    // months is 15 Dec 2023, and the result is 16 Dec at 00:00.
    struct Case {
        QDateTime from;
        int n;
        QDateTime expected;
    } cases[] = {
        {at(2023, 1, 31, 15, 20), 1, at(2023, 3, 1)},  // 31 Jan + 1 month = 28 Feb, next day 1 Mar
        {at(2024, 1, 31), 1, at(2024, 3, 1)},          // leap year: 29 Feb, next day 1 Mar
        {at(2024, 3, 15, 23, 59), -3, at(2023, 12, 16)},
        {at(2024, 3, 31), -1, at(2024, 3, 1)},         // 29 Feb, next day 1 Mar
        {at(2024, 5, 10), 0, at(2024, 5, 11)},
        {at(2024, 12, 31), 2, at(2025, 3, 1)},
        {at(2024, 8, 31), 1, at(2024, 10, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateCalculate::getDateAfterMonthCount(c.from, c.n), c.expected)
            << c.from.toString().toStdString() << " + " << c.n;
}

TEST(DateCalculate, DaysLaterAndDayBounds)
{
    // Day offsets add no extra day, unlike month offsets: 28 Feb plus 2 passes the leap day and
    // gives 1 Mar.
    EXPECT_EQ(DateCalculate::getDateAfterDaysCount(at(2024, 2, 28, 13, 0), 2), at(2024, 3, 1));
    EXPECT_EQ(DateCalculate::getDateAfterDaysCount(at(2024, 1, 1, 13, 0), -1), at(2023, 12, 31));
    EXPECT_EQ(DateCalculate::dateAtStartOfDay(at(2024, 6, 5, 13, 14, 15)), at(2024, 6, 5));
    // The end of a day is its last whole second, not the next midnight, hence 86400 - 1 = 86399
    // seconds between the bounds below.
    EXPECT_EQ(DateCalculate::dateAtEndOfDay(at(2024, 6, 5, 13, 14, 15)), at(2024, 6, 5, 23, 59, 59));
    EXPECT_EQ(DateCalculate::timeIntervalAtEndOfDaySince1970(at(2024, 6, 5, 1)) -
                  DateCalculate::timeIntervalAtStartOfDaySince1970(at(2024, 6, 5, 1)),
              86399);
    // 30 Dec 2024 is a Monday in ISO week 1 of 2025. A week-based year would give 2025 here, so
    // this pins the calendar year.
    EXPECT_EQ(DateCalculate::getYearString(at(2024, 12, 30)), QStringLiteral("2024"));
}

TEST(DateCalculate, Weekdays)
{
    // 14 January 2024 is a Sunday.
    EXPECT_EQ(DateCalculate::weekday(at(2024, 1, 14)), 1);
    EXPECT_EQ(DateCalculate::weekday(at(2024, 1, 20)), 7);
    // Two numberings exist side by side: weekday runs from Sunday 1 to Saturday 7, customWeekday
    // from Monday 1 to Sunday 7.
    EXPECT_EQ(DateCalculate::customWeekday(at(2024, 1, 14)), 7);
    EXPECT_EQ(DateCalculate::customWeekday(at(2024, 1, 15)), 1);

    // The week of this Wednesday runs from Monday 15 at 00:00:00 to Sunday 21 at 23:59:59. The
    // checks take both edges and the nearest times outside them.
    const QDateTime wednesday = at(2024, 1, 17, 12);
    EXPECT_TRUE(DateCalculate::isSameWeekAsDate(wednesday, at(2024, 1, 15, 0, 0, 0)));
    EXPECT_TRUE(DateCalculate::isSameWeekAsDate(wednesday, at(2024, 1, 21, 23, 59, 59)));
    EXPECT_FALSE(DateCalculate::isSameWeekAsDate(wednesday, at(2024, 1, 14, 23, 59, 59)));
    EXPECT_FALSE(DateCalculate::isSameWeekAsDate(wednesday, at(2024, 1, 22)));
    EXPECT_TRUE(DateCalculate::isSameWeekAsDate(at(2024, 1, 21, 8), at(2024, 1, 15, 8))) << "Sunday ends the week";
}

TEST(DateCalculate, ComponentDifferences)
{
    // The first result keeps whole years inside the month count, the second splits them off. From
    // 15 Jan 2022, 25 months reach 15 Feb 2024 and 28 days more reach 14 Mar; as years that is 2,
    // 1 and 28. Reversed dates give negative parts, and 23 hours count as zero days.
    struct Case {
        QDateTime from, to;
        qv::DateComponents months, years;
    } cases[] = {
        {at(2024, 1, 15), at(2024, 3, 20), {0, 2, 5}, {0, 2, 5}},
        {at(2022, 1, 15), at(2024, 3, 14), {0, 25, 28}, {2, 1, 28}},
        {at(2024, 1, 31), at(2024, 2, 29), {0, 1, 0}, {0, 1, 0}},
        {at(2024, 3, 20), at(2024, 1, 15), {0, -2, -5}, {0, -2, -5}},
        {at(2024, 1, 15, 12), at(2024, 1, 16, 11), {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const qv::DateComponents m = DateCalculate::getDataFromDate(c.from, c.to);
        const qv::DateComponents y = DateCalculate::getYearsCountFromDate(c.from, c.to);
        EXPECT_EQ(m.year, c.months.year);
        EXPECT_EQ(m.month, c.months.month) << c.to.toString().toStdString();
        EXPECT_EQ(m.day, c.months.day) << c.to.toString().toStdString();
        EXPECT_EQ(y.year, c.years.year);
        EXPECT_EQ(y.month, c.years.month);
        EXPECT_EQ(y.day, c.years.day);
    }
}

} // namespace
