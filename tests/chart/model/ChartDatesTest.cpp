// Timestamps decompose on UTC+8 whatever the machine's zone; calendar helpers and received values.
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <QDate>
#include <QTimeZone>

#include <gtest/gtest.h>


namespace {

// The range takes in 1900 and 2100, which divide by 4 but are not leap years, and 2000, which is
// one. A weekday rule that misses the century exception drifts by a day and fails here. The result
// must count as QDate::dayOfWeek does, from 1 for Monday to 7 for Sunday.
TEST(ChartDates, WeekdayMatchesTheCalendarFrom1900To2100)
{
    // ASSERT ends the test at the first wrong day; a broken rule would otherwise print thousands
    // of failures.
    for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1))
        ASSERT_EQ(KLineCommon::getWeekBy(d.year(), d.month(), d.day()), d.dayOfWeek()) << d.toString(Qt::ISODate).toStdString();
}

TEST(ChartDates, WeekAndMonthBounds)
{
    struct Case {
        const char* date;
        const char* monday;
        const char* friday;
    };
    const Case weeks[] = {
        {"2024/03/01", "2024/02/26", "2024/03/01"}, // Friday, Monday in the previous month
        {"2024/12/30", "2024/12/30", "2025/01/03"}, // Friday in the next year
        {"2025/01/01", "2024/12/30", "2025/01/03"}, // Monday in the previous year
        {"2024/06/01", "2024/05/27", "2024/05/31"}, // Saturday: its Friday is in the previous month
        {"2024/06/02", "2024/05/27", "2024/05/31"}, // Sunday
        {"2024/03/11", "2024/03/11", "2024/03/15"},
    };
    // The Monday is the return value and the Friday comes back through the pointer. Saturday and
    // Sunday belong to the week that began before them, so 2024/06/02 gives 2024/05/27 and not the
    // next day.
    for (const Case& c : weeks) {
        QString end;
        EXPECT_EQ(KLineCommon::weekMondayWithDate(QString::fromLatin1(c.date), &end), QString::fromLatin1(c.monday)) << c.date;
        EXPECT_EQ(end, QString::fromLatin1(c.friday)) << c.date;
    }
    // "2024/02/30" has three numeric parts but is no calendar date, so checking the shape alone is
    // not enough. A refused date returns an empty text and leaves the caller's end as it was, so a
    // caller has to look at the return value before using end.
    for (const char* bad : {"2024/03", "", "2024/02/30", "a/b/c"}) {
        QString end = QStringLiteral("untouched");
        EXPECT_EQ(KLineCommon::weekMondayWithDate(QString::fromLatin1(bad), &end), QString()) << bad;
        EXPECT_EQ(end, "untouched") << bad;
    }
    // The same end serves all three calls, so each has to overwrite it. The two Februaries differ
    // only by the leap day, and December checks a month whose successor lies in the next year.
    QString end;
    EXPECT_EQ(KLineCommon::monthBeginDayWithDate("2024/02/15", &end), "2024/02/01");
    EXPECT_EQ(end, "2024/02/29");
    EXPECT_EQ(KLineCommon::monthBeginDayWithDate("2023/02/15", &end), "2023/02/01");
    EXPECT_EQ(end, "2023/02/28");
    EXPECT_EQ(KLineCommon::monthBeginDayWithDate("2024/12/31", &end), "2024/12/01");
    EXPECT_EQ(end, "2024/12/31");
}

// Every helper that touches a moment, as one text, so that runs under several zones compare.
QString dateHelpersDigest()
{
    QString out;
    // 2024-03-10 06:59:59 UTC (New York's spring change), 2024-11-03 05:30 UTC, 2024-03-05 00:30 UTC,
    // 1999-12-31 16:00 UTC (midnight in UTC+8), 2026-12-17 02:30 UTC.
    const qint64 stamps[] = {1710053999000, 1730611800000, 1709598600000, 946656000000, 1797474600000};
    // Each moment becomes one line of five fields, so a failed comparison shows which helper and
    // which moment differ.
    for (qint64 ms : stamps) {
        const QString text = QString::number(ms);
        out += KLineCommon::timestampSwitchTime(text) + u'|';
        qint64 y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        KLineCommon::getDateFromeTimeStamp(text, &y, &mo, &d, &h, &mi, &s);
        // The parts are printed without padding, hence 2024-3-10 here beside 2024-03-10 from the
        // text helpers.
        out += QStringLiteral("%1-%2-%3 %4:%5:%6|").arg(y).arg(mo).arg(d).arg(h).arg(mi).arg(s);
        out += KLineCommon::convertDateToYYYYMMddHHmmss(KLineCommon::timestampToDate(text)) + u'|';
        // A round trip: the parts just read from the timestamp must lead back to the same
        // milliseconds. This works because the stamps are whole seconds; the parts carry nothing
        // finer.
        out += KLineCommon::timeStampFrome(y, mo, d, h, mi, s).value_or(QStringLiteral("none")) + u'|';
        out += KLineCommon::convertDateToUS(KLineCommon::timestampToDate(text)).toString(Qt::ISODate) + u'\n';
    }
    return out;
}

TEST(ChartDates, HelpersGiveTheSameAnswersInEveryZone)
{
    QString baseline;
    {
        // The inner block destroys this zone scope before the loop below makes its own, so two
        // scopes never overlap.
        charttest::ZoneScope zone("Asia/Hong_Kong");
        baseline = dateHelpersDigest();
    }
    // The baseline is first held against fixed text, because helpers that were wrong in the same
    // way in every zone would still agree with each other. 06:59:59 UTC plus eight hours is
    // 14:59:59.
    EXPECT_TRUE(baseline.startsWith("2024-03-10 14:59:59|2024-3-10 14:59:59|2024-03-10 14:59:59|1710053999000|"))
        << baseline.toStdString();
    EXPECT_TRUE(baseline.contains("2024-03-05 08:30:00|")) << baseline.toStdString();
    // 16:00 UTC on 31 December 1999 turns over day, month and year at once.
    EXPECT_TRUE(baseline.contains("2000-01-01 00:00:00|")) << baseline.toStdString();
    EXPECT_TRUE(baseline.contains("2024-03-10T03:59:59-04:00") || baseline.contains("2024-03-10T01:59:59-05:00"))
        << baseline.toStdString();
    // These cover summer time in both hemispheres, an offset with a half hour, and no offset at
    // all.
    for (const char* other : {"America/New_York", "Asia/Kolkata", "Pacific/Auckland", "UTC"}) {
        charttest::ZoneScope zone(other);
        EXPECT_EQ(dateHelpersDigest(), baseline) << other;
    }
}

TEST(ChartDates, TimestampEdgesAndTexts)
{
    // Zero and empty text mean "no time" and give the placeholder, not a date in 1970.
    EXPECT_EQ(KLineCommon::timestampSwitchTime("0"), "0000-00-00 00:00:00");
    EXPECT_EQ(KLineCommon::timestampSwitchTime(""), "0000-00-00 00:00:00");
    EXPECT_FALSE(KLineCommon::cTimeStruct(QStringLiteral("-5")));
    // The 7 shows that a refused timestamp writes nothing to the outputs.
    qint64 y = 7;
    EXPECT_FALSE(KLineCommon::getDateFromeTimeStamp("0", &y, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(y, 7);
    // 999 and 10000 are the nearest years on either side of the four-digit range.
    EXPECT_EQ(KLineCommon::timeStampFrome(999, 1, 1, 0, 0, 0), std::nullopt);
    EXPECT_EQ(KLineCommon::timeStampFrome(10000, 1, 1, 0, 0, 0), std::nullopt);
    // 09:30 on 5 March 2024 in UTC+8 is 01:30 UTC.
    EXPECT_EQ(KLineCommon::timeStampFrome(2024, 3, 5, 9, 30, 0), std::optional<QString>("1709602200000"));
    EXPECT_EQ(KLineCommon::dateToTimestamp(QDateTime::fromMSecsSinceEpoch(1709602200123, QTimeZone::utc())),
              "1709602200123");
    EXPECT_EQ(KLineCommon::convertDateString("20240305"), std::optional<QString>("2024-03-05"));
    EXPECT_EQ(KLineCommon::convertDateString("20240230"), std::nullopt);
    EXPECT_EQ(KLineCommon::convertDatestringMonthDay("20240305"), "03-05");
    EXPECT_EQ(KLineCommon::convertDatestringMonthDay("2024"), "");
    EXPECT_EQ(KLineCommon::minuteStringFromeStr("0930"), "09:30");
    // The colon simply goes after the second character; nothing is padded. A time before ten must
    // therefore arrive as "0930", since "930" turns into "93:0".
    EXPECT_EQ(KLineCommon::minuteStringFromeStr("930"), "93:0");
    EXPECT_EQ(KLineCommon::minuteStringFromeStr("15"), "");
    EXPECT_EQ(KLineCommon::minuteStringFromeStr("09:30"), "09:30");
    EXPECT_EQ(KLineCommon::_twoBitNumString(5), "05");
    EXPECT_EQ(KLineCommon::_twoBitNumString(12), "12");
}

TEST(ChartDates, SameDayOfBarsOnTheUtc8Calendar)
{
    KLineChartRecordEntity a, b;
    EXPECT_FALSE(a.isSameDay(b));
    a.timestamp = "1709598600000";          // 2024-03-05 08:30 UTC+8
    b.timestamp = "1709654399000";          // 2024-03-05 23:59:59 UTC+8
    EXPECT_TRUE(a.isSameDay(b));
    // One second later, and 16:00 UTC on the same UTC date as a. Comparing UTC dates would still
    // call them the same day.
    b.timestamp = "1709654400000";          // the next day
    EXPECT_FALSE(a.isSameDay(b));
    b.timestamp = "0";
    EXPECT_FALSE(a.isSameDay(b));
}

TEST(ChartDates, ReceivedValues)
{
    EXPECT_TRUE(KLineCommon::isValueNull(QVariant()));
    // Only text counts as a value, so a number held in the variant is treated as null too.
    EXPECT_TRUE(KLineCommon::isValueNull(QVariant(12)));
    EXPECT_TRUE(KLineCommon::isValueNull(QStringLiteral("")));
    EXPECT_TRUE(KLineCommon::isValueNull(QStringLiteral("--")));
    EXPECT_FALSE(KLineCommon::isValueNull(QStringLiteral("0")));
    EXPECT_EQ(KLineCommon::_assignValue(QStringLiteral("null"), "old"), "old");
    EXPECT_EQ(KLineCommon::_assignValue(QStringLiteral(""), "old"), "old");
    EXPECT_EQ(KLineCommon::_assignValue(QVariant(3), "old"), "old");
    EXPECT_EQ(KLineCommon::_assignValue(QStringLiteral("1.5"), "old"), "1.5");
    const QVariantMap m{{"n", 12}, {"e", QString("")}, {"s", QString("x")}};
    EXPECT_EQ(KLineCommon::_getValueFrom(m, "n"), "--");
    // The caller's fallback replaces the empty text; without one it is "--", and line by line
    // below a null fallback also ends as "--".
    EXPECT_EQ(KLineCommon::_getValueFrom(m, "e", "0"), "0");
    EXPECT_EQ(KLineCommon::_getValueFrom(m, "missing"), "--");
    EXPECT_EQ(KLineCommon::_getValueFrom(m, "s"), "x");
    EXPECT_EQ(KLineCommon::_getValueFrom({}, "s", QString()), "--");
}

} // namespace
