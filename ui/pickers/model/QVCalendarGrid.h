#pragma once

#include <QDate>

#include <array>

namespace qv {

// The day arithmetic of the month calendar, on plain calendar days (no instants, no time
// zones): which 42 days fill a 6 x 7 month grid, the selectable section, month and year steps.
// Weekdays are numbered 1 (Sunday) to 7 (Saturday), the week's first day included.
class CalendarGrid {
public:
    CalendarGrid() = delete;

    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;
    static constexpr int kCells = kRows * kColumns;

    // 1 (Sunday) ... 7 (Saturday) of a day.
    static int weekday(const QDate& day);
    // The grid column (0...6) of a weekday when the week starts on firstWeekday.
    static int columnForWeekday(int weekday, int firstWeekday);
    // Day n of the month of `inMonth`; 0 or less and past the month's length roll into the
    // neighbouring months (day 0 is the previous month's last day).
    static QDate monthDay(const QDate& inMonth, int n);
    // The 42 days of the grid of the month of `inMonth`, row by row: the tail of the previous
    // month up to the first weekday column, the month, then the next month's first days.
    static std::array<QDate, kCells> monthCells(const QDate& inMonth, int firstWeekday);
    // Whether the day lies in [minDate, maxDate]; an unset bound does not limit, an unset day
    // always lies in the section. A minimum after the maximum leaves every day outside.
    static bool inSection(const QDate& day, const QDate& minDate, const QDate& maxDate);
    // The first day of the month `delta` months away.
    static QDate stepMonth(const QDate& from, int delta);
    // The same month and day `delta` years away; a day the month lacks rolls over
    // (29 February -> 1 March).
    static QDate stepYear(const QDate& from, int delta);
};

} // namespace qv
