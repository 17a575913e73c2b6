#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace qv {

// Differences in calendar units, largest unit first (negative when the other date is earlier).
struct DateComponents {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Date arithmetic used by screens everywhere. Days are calendar days in `zone` (the local zone
// unless a caller says otherwise).
class DateCalculate {
public:
    DateCalculate() = delete;

    // Midnight of the day after the same calendar day n months later. A day the target month
    // lacks is clamped to that month's last day first, so 31 January + 1 month is 28 (or 29)
    // February and the result is midnight of 1 March.
    static QDateTime getDateAfterMonthCount(const QDateTime& date, int n,
                                            const QTimeZone& zone = QTimeZone::systemTimeZone());
    // Midnight of the calendar day n days later.
    static QDateTime getDateAfterDaysCount(const QDateTime& date, int n,
                                           const QTimeZone& zone = QTimeZone::systemTimeZone());
    // Month and day components of the difference from `date` to `other` (year stays 0).
    static DateComponents getDataFromDate(const QDateTime& date, const QDateTime& other,
                                          const QTimeZone& zone = QTimeZone::systemTimeZone());
    // Year, month and day components of the difference from `date` to `other`.
    static DateComponents getYearsCountFromDate(const QDateTime& date, const QDateTime& other,
                                                const QTimeZone& zone = QTimeZone::systemTimeZone());
    static QString getYearString(const QDateTime& date, const QTimeZone& zone = QTimeZone::systemTimeZone());
    static QDateTime dateAtStartOfDay(const QDateTime& date, const QTimeZone& zone = QTimeZone::systemTimeZone());
    static QDateTime dateAtEndOfDay(const QDateTime& date, const QTimeZone& zone = QTimeZone::systemTimeZone());
    static qint64 timeIntervalAtStartOfDaySince1970(const QDateTime& date,
                                                    const QTimeZone& zone = QTimeZone::systemTimeZone());
    static qint64 timeIntervalAtEndOfDaySince1970(const QDateTime& date,
                                                  const QTimeZone& zone = QTimeZone::systemTimeZone());
    // 1 Sunday ... 7 Saturday.
    static int weekday(const QDateTime& date, const QTimeZone& zone = QTimeZone::systemTimeZone());
    // 1 Monday ... 7 Sunday.
    static int customWeekday(const QDateTime& date, const QTimeZone& zone = QTimeZone::systemTimeZone());
    // `other` lies in the Monday-to-Sunday week of `date`.
    static bool isSameWeekAsDate(const QDateTime& date, const QDateTime& other,
                                 const QTimeZone& zone = QTimeZone::systemTimeZone());
};

} // namespace qv
