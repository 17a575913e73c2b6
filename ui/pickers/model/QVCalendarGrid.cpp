/*
 * Works out calendar days without any state of its own. monthCells finds the column of the month's
 * first day with weekday and columnForWeekday, then fills the grid through monthDay, whose
 * roll-over supplies the neighbouring months. Functions that return days answer an invalid date
 * with invalid days.
 */
#include "ui/pickers/model/QVCalendarGrid.h"

namespace qv {

int CalendarGrid::weekday(const QDate& day)
{
    // QDate counts Monday 1 ... Sunday 7.
    return day.dayOfWeek() % 7 + 1;
}

int CalendarGrid::columnForWeekday(int weekday, int firstWeekday)
{
    // Sunday (1) in a week that starts on Monday (2) gives -1, which wraps to column 6.
    int column = weekday - firstWeekday;
    if (column < 0)
        column += 7;
    return column;
}

QDate CalendarGrid::monthDay(const QDate& inMonth, int n)
{
    if (!inMonth.isValid())
        return {};
    return QDate(inMonth.year(), inMonth.month(), 1).addDays(n - 1);
}

std::array<QDate, CalendarGrid::kCells> CalendarGrid::monthCells(const QDate& inMonth, int firstWeekday)
{
    std::array<QDate, kCells> cells{};
    if (!inMonth.isValid())
        return cells;
    // With the 1st on a Wednesday (4) and weeks starting on Monday (2), leading is 2 and cell 0 is
    // day -1.
    const int leading = columnForWeekday(weekday(monthDay(inMonth, 1)), firstWeekday);
    for (int i = 0; i < kCells; ++i)
        cells[static_cast<size_t>(i)] = monthDay(inMonth, 1 - leading + i);
    return cells;
}

bool CalendarGrid::inSection(const QDate& day, const QDate& minDate, const QDate& maxDate)
{
    if (!day.isValid())
        return true;
    if (minDate.isValid() && day < minDate)
        return false;
    if (maxDate.isValid() && day > maxDate)
        return false;
    return true;
}

QDate CalendarGrid::stepMonth(const QDate& from, int delta)
{
    if (!from.isValid())
        return {};
    return QDate(from.year(), from.month(), 1).addMonths(delta);
}

QDate CalendarGrid::stepYear(const QDate& from, int delta)
{
    if (!from.isValid())
        return {};
    // Day 1 of the target month plus the day offset: a day past the month's end rolls over.
    return QDate(from.year() + delta, from.month(), 1).addDays(from.day() - 1);
}

} // namespace qv
