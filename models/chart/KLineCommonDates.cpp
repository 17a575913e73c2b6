// Dates, times and received values. Every moment is read on the UTC+8 wall clock (a fixed offset,
// so daylight-saving rules and the machine's own zone never move a date).
#include "models/chart/KLineCommon.h"

#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

namespace {

constexpr qint64 kUtc8Seconds = 8 * 3600;

const QTimeZone& utc8()
{
    static const QTimeZone zone{int(kUtc8Seconds)};
    return zone;
}

QString slashDate(const QDate& d)
{
    return QStringLiteral("%1/%2/%3")
        .arg(d.year())
        .arg(KLineCommon::_twoBitNumString(d.month()), KLineCommon::_twoBitNumString(d.day()));
}

// A "yyyy/MM/dd" text split into a valid date.
std::optional<QDate> slashDateFrom(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const QDate d(qv::textIntValue(parts[0]), qv::textIntValue(parts[1]), qv::textIntValue(parts[2]));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<KLineCommon::DateParts> KLineCommon::cTimeStruct(qint64 timestampMs)
{
    if (timestampMs < 1)
        return std::nullopt;
    // Whole seconds on a fixed UTC+8 clock: days since 1970 and the second of the day.
    const qint64 secs = timestampMs / 1000 + kUtc8Seconds;
    const qint64 days = secs / 86400;
    const qint64 secOfDay = secs % 86400;
    const QDate date = QDate(1970, 1, 1).addDays(days);
    DateParts p;
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    p.year = y;
    p.month = m;
    p.day = d;
    p.hour = secOfDay / 3600;
    p.minute = secOfDay / 60 % 60;
    p.second = secOfDay % 60;
    p.weekday = date.dayOfWeek();
    return p;
}

std::optional<KLineCommon::DateParts> KLineCommon::cTimeStruct(const QString& timestampMs)
{
    return cTimeStruct(qv::textLongLongValue(timestampMs));
}

std::optional<KLineCommon::DateParts> KLineCommon::marketTimeStruct(const QString& timestampMs, qint64 marketType)
{
    const qint64 ms = qv::textLongLongValue(timestampMs);
    if (marketType != 2 || ms < 1)
        return cTimeStruct(ms);
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms - ms % 1000, QVTimestamper::newYorkZone());
    const QDate date = at.date();
    const QTime time = at.time();
    DateParts p;
    p.year = date.year();
    p.month = date.month();
    p.day = date.day();
    p.hour = time.hour();
    p.minute = time.minute();
    p.second = time.second();
    p.weekday = date.dayOfWeek();
    return p;
}

bool KLineCommon::getDateFromeTimeStamp(const QString& timestampMs, qint64* year, qint64* month, qint64* day,
                                        qint64* hour, qint64* minutes, qint64* seconds)
{
    const auto p = cTimeStruct(timestampMs);
    if (!p)
        return false;
    if (year) *year = p->year;
    if (month) *month = p->month;
    if (day) *day = p->day;
    if (hour) *hour = p->hour;
    if (minutes) *minutes = p->minute;
    if (seconds) *seconds = p->second;
    return true;
}

QString KLineCommon::timestampSwitchTime(const QString& timestampMs)
{
    const auto p = cTimeStruct(timestampMs);
    if (!p)
        return QStringLiteral("0000-00-00 00:00:00");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", p->year, p->month, p->day, p->hour,
                  p->minute, p->second);
    return QString::fromLatin1(buf);
}

std::optional<QString> KLineCommon::timeStampFrome(qint64 year, qint64 month, qint64 day, qint64 hour,
                                                   qint64 minutes, qint64 seconds)
{
    if (year < 1000 || year > 9999)
        return std::nullopt;
    const QDate date{int(year), int(month), int(day)};
    const QTime time{int(hour), int(minutes), int(seconds)};
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime at(date, time, utc8());
    return QString::number(at.toSecsSinceEpoch() * 1000);
}

QString KLineCommon::dateToTimestamp(const QDateTime& date)
{
    return QString::number(date.toMSecsSinceEpoch());
}

QDateTime KLineCommon::timestampToDate(const QString& timestampMs)
{
    const double ms = qv::textDoubleValue(timestampMs);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), QTimeZone::utc());
}

QDateTime KLineCommon::convertDateToUS(const QDateTime& date)
{
    return date.toTimeZone(QVTimestamper::newYorkZone());
}

std::optional<QString> KLineCommon::convertDateString(const QString& compactDate)
{
    const QDate d = QDate::fromString(compactDate, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString KLineCommon::convertDatestringMonthDay(const QString& compactDate)
{
    const auto dashed = convertDateString(compactDate);
    if (!dashed || dashed->size() < 6)
        return QStringLiteral("");
    return dashed->mid(5);
}

QString KLineCommon::convertDateToYYYYMMddHHmmss(const QDateTime& date)
{
    return date.toTimeZone(utc8()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString KLineCommon::minuteStringFromeStr(const QString& minute)
{
    if (minute.contains(u':'))
        return minute;
    if (minute.size() >= 3)
        return minute.left(2) + QLatin1Char(':') + minute.mid(2);
    return QStringLiteral("");
}

QString KLineCommon::_twoBitNumString(qint64 number)
{
    return number < 10 ? QStringLiteral("0%1").arg(number) : QString::number(number);
}

int KLineCommon::getWeekBy(qint64 year, qint64 month, qint64 day)
{
    if (month == 1 || month == 2) {
        month += 12;
        year -= 1;
    }
    const qint64 w = (day + 2 * month + 3 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7;
    return int(w) + 1;
}

QString KLineCommon::weekMondayWithDate(const QString& date, QString* dateEnd)
{
    const auto d = slashDateFrom(date);
    if (!d)
        return QStringLiteral("");
    const int w = getWeekBy(d->year(), d->month(), d->day());
    const QDate monday = d->addDays(1 - w);
    if (dateEnd)
        *dateEnd = slashDate(monday.addDays(4));
    return slashDate(monday);
}

QString KLineCommon::monthBeginDayWithDate(const QString& date, QString* dateEnd)
{
    const auto d = slashDateFrom(date);
    if (!d)
        return QStringLiteral("");
    if (dateEnd)
        *dateEnd = slashDate(QDate(d->year(), d->month(),
                                   int(QVTimestamper::dayCountForMonth(d->month(), d->year()))));
    return slashDate(QDate(d->year(), d->month(), 1));
}

bool KLineCommon::isValueNull(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return true;
    const QString s = value.toString();
    return s.isEmpty() || s == u"--";
}

QString KLineCommon::_assignValue(const QVariant& value, const QString& fallback)
{
    if (value.typeId() != QMetaType::QString)
        return fallback;
    const QString s = value.toString();
    return s.isEmpty() || s == u"null" ? fallback : s;
}

QString KLineCommon::_getValueFrom(const QVariantMap& dictionary, const QString& key, const QString& emptyStr)
{
    const QString placeholder = emptyStr.isNull() ? QStringLiteral("--") : emptyStr;
    const auto it = dictionary.constFind(key);
    if (it == dictionary.constEnd() || it->typeId() != QMetaType::QString)
        return placeholder;
    const QString s = it->toString();
    return s.isEmpty() ? placeholder : s;
}
