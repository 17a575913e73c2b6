// Time-axis separator classes of K-line bars: which bars open a new year, half-year, quarter,
// month, day, hour or half hour, so that the charts can draw their separator lines.
#include "models/chart/KLineCommon.h"

#include "core/common/TextNumber.h"

#include <QStringList>

// preMonth and preYear carry the previous bar's values from call to call, so bars must come in
// time order. A year change wins over a month change.
qint64 KLineCommon::_sepTypeWithData(const QString& date, QString* preMonth, QString* preYear, qint64 chartType)
{
    if (chartType != 2 && chartType != 3 && chartType != 4)
        return 3;
    const QStringList parts = date.split(u'-');
    // A date that does not split into three parts returns before the stored values are touched, so
    // the next bar is still compared with the last readable one.
    if (parts.size() != 3)
        return 0;
    const QString& year = parts[0];
    const QString& month = parts[1];
    if (preYear && year != *preYear) {
        const qint64 y = qv::textLongLongValue(year);
        // The first matching divisor decides, so the order matters: 2020 gives 13, 2010 gives 12,
        // 2015 gives 11, 2019 gives 10, 2018 gives 9 and 2017 gives 8.
        const qint64 type = y % 20 == 0 ? 13 : y % 10 == 0 ? 12 : y % 5 == 0 ? 11 : y % 3 == 0 ? 10 : y % 2 == 0 ? 9 : 8;
        *preYear = year;
        if (preMonth)
            *preMonth = month;
        return type;
    }
    qint64 type = 3;
    if (preMonth && month != *preMonth) {
        // The type depends on the month that ended: 03 to 04 gives 6, 06 to 07 gives 7. This is a
        // reference into preMonth, so it must be read before preMonth is overwritten below.
        const QString& ended = *preMonth;
        if (ended == u"03" || ended == u"09")
            type = 6;
        else if (ended == u"06" || ended == u"12")
            type = 7;
        else
            type = 5;
    }
    if (preYear)
        *preYear = year;
    if (preMonth)
        *preMonth = month;
    return type;
}

qint64 KLineCommon::_sepTypeMinuteKlineWithData(const QString& date, QString* preHour, QString* preDay,
                                                QString* preMonth, qint64 chartType, qint64 marketType)
{
    (void)marketType;
    if (chartType < 5 || chartType > 10)
        return 0;
    const QStringList fields = date.split(u' ');
    if (fields.size() != 3)
        return 0;
    const QStringList dayParts = fields[0].split(u'-');
    const QStringList timeParts = fields[1].split(u':');
    if (dayParts.size() != 2 && timeParts.size() != 2)
        return 0;
    const QString month = dayParts.value(0);
    const QString day = dayParts.value(1);
    const QString hour = timeParts.value(0);
    const QString minute = timeParts.value(1);
    qint64 type = 0;
    // An empty preMonth counts as a month change, so the first bar gives 5. Month is tested before
    // day, so a bar that changes both gets 5 and not 3.
    if (preMonth && !month.isEmpty() && (preMonth->isEmpty() || *preMonth != month))
        type = 5;
    else if (preDay && !day.isEmpty() && day != *preDay)
        type = 3;
    else
        type = minute == u"01" ? 2 : minute == u"31" ? 1 : 0;
    if (preHour)
        *preHour = hour;
    if (preDay)
        *preDay = day;
    if (preMonth)
        *preMonth = month;
    return type;
}
