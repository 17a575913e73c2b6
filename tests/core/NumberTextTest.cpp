/*
 * Checks the conversions between texts, numbers and times: numeric prefixes, JSON scalars, unit
 * letters, thousand separators, date texts, trading windows and server clock stamps. Most tests
 * walk a table of inputs and expected results and print the failing input. One compares the number
 * parser with a reference parser over generated texts. Tests that replace the server clock or the
 * time zone change state of the whole process, so they restore it before they end.
 */
#include "core/common/CommonTools.h"
#include "core/common/CountString.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <ctime>
#include <iterator>
#include <limits>
#include <optional>

namespace {

TEST(TextNumber, LeadingNumericPrefixOrZero)
{
    // Parsing stops at the first character that cannot continue a number: "1e" has no exponent
    // digits and reads as 1, and "." has no digits at all and reads as 0.
    const std::pair<const char*, double> doubles[] = {
        {"2.50%", 2.5}, {"abc", 0}, {"", 0}, {"  -1.5e3x", -1500}, {"+.5", 0.5}, {".", 0}, {"1e", 1}, {"12abc", 12}};
    for (const auto& [text, value] : doubles)
        EXPECT_DOUBLE_EQ(qv::textDoubleValue(QString::fromLatin1(text)), value) << text;
    // The fraction is cut, not rounded, and a run of digits too long for 64 bits stops at the
    // nearest limit instead of wrapping.
    const std::pair<const char*, qint64> integers[] = {
        {"12.7", 12}, {" -42x", -42}, {"abc", 0}, {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(qv::textLongLongValue(QString::fromLatin1(text)), value) << text;
}

// The conversion gives exactly the value of the numeric prefix read by QByteArray's conversion
// (which ignores the locale), for generated texts of every shape: signs, blanks, fractions,
// exponents, long digit runs, out-of-range exponents and trailing junk.
TEST(TextNumber, DoubleValueMatchesTheLocaleFreeConversionOfItsPrefix)
{
    const auto reference = [](const QString& text) {
        qsizetype i = 0;
        const qsizetype n = text.size();
        while (i < n && QStringView(u" \t\n\r\f\v").contains(text[i]))
            ++i;
        QByteArray prefix;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            prefix += char(text[i++].unicode());
        // Counts the digits before and after the point together, so that ".5" is a number while
        // "." and "+" are not.
        int digits = 0;
        // isDigit() also accepts digits of other scripts, such as the full-width nine among the
        // pieces below, so the ASCII limit is needed to end the prefix there.
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            prefix += char(text[i++].unicode());
            ++digits;
        }
        if (i < n && text[i] == u'.') {
            QByteArray frac(".");
            qsizetype j = i + 1;
            while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
                frac += char(text[j++].unicode());
                ++digits;
            }
            // A point joins the prefix if there is a digit on either side of it, so "7." keeps its
            // point and still reads as 7.
            if (digits > 0) {
                prefix += frac;
                i = j;
            }
        }
        // A lone sign gives plain zero, not negative zero, which matters because the sign bit is
        // compared below.
        if (digits == 0)
            return 0.0;
        if (i < n && (text[i] == u'e' || text[i] == u'E')) {
            // The exponent is gathered apart and added only if it has a digit. "7e+" therefore
            // reads as 7 instead of making the whole conversion fail.
            QByteArray exp("e");
            qsizetype j = i + 1;
            if (j < n && (text[j] == u'+' || text[j] == u'-'))
                exp += char(text[j++].unicode());
            int expDigits = 0;
            while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
                exp += char(text[j++].unicode());
                ++expDigits;
            }
            if (expDigits > 0)
                prefix += exp;
        }
        bool ok = false;
        const double v = prefix.toDouble(&ok);
        // A conversion that reports failure counts as zero, so an overflowing text such as "7e400"
        // must not come out as infinity.
        return ok ? v : 0.0;
    };
    // Joined at random, these pieces give both sound numbers and broken ones, such as two signs, a
    // second point or an exponent with nothing before it.
    const QString pieces[] = {QStringLiteral(" "), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("."),
                              QStringLiteral("e"), QStringLiteral("E"), QStringLiteral("0"), QStringLiteral("7"),
                              QStringLiteral("123456789"), QStringLiteral("000"), QStringLiteral("%"),
                              QStringLiteral("x"), QStringLiteral("\t"), QStringLiteral("９"),
                              QStringLiteral("99999999999999999999"), QStringLiteral("e400"), QStringLiteral("e-400"),
                              QStringLiteral("5e-324"), QStringLiteral("1.7976931348623157e308")};
    // The seed is fixed, so each run tests the same texts and a failure can be repeated.
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so they are dropped before
        // the value is reduced by a modulus.
        return seed >> 8;
    };
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int parts = 1 + int(next() % 7);
        for (int p = 0; p < parts; ++p)
            text += pieces[next() % std::size(pieces)];
        const double want = reference(text);
        const double got = qv::textDoubleValue(text);
        // Negative zero compares equal to zero, so the sign bit needs a check of its own.
        ASSERT_EQ(std::signbit(got), std::signbit(want)) << text.toStdString();
        // The comparison is exact on purpose: a result that differs in the last bit is a failure.
        ASSERT_EQ(got, want) << text.toStdString();
    }
}

// Server values that may come as texts, numbers or booleans read as one text.
TEST(TextNumber, JsonScalarsAsText)
{
    const std::pair<QJsonValue, QString> cases[] = {
        {QJsonValue(QStringLiteral("00700.HK")), QStringLiteral("00700.HK")},
        {QJsonValue(100), QStringLiteral("100")},
        {QJsonValue(0.1), QStringLiteral("0.1")},
        {QJsonValue(-12.5), QStringLiteral("-12.5")},
        {QJsonValue(1765000000000.0), QStringLiteral("1765000000000")},   // a millisecond time stamp
        {QJsonValue(1e20), QStringLiteral("100000000000000000000")},       // never in exponent form
        {QJsonValue(true), QStringLiteral("1")},
        {QJsonValue(false), QStringLiteral("0")},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(qv::jsonScalarText(value), text) << text.toStdString();
    // A value that is not a scalar gives a null text, which callers can tell from an empty one.
    EXPECT_TRUE(qv::jsonScalarText(QJsonValue()).isNull());
    EXPECT_TRUE(qv::jsonScalarText(QJsonValue(QJsonArray{1})).isNull());
    EXPECT_TRUE(qv::jsonScalarText(QJsonValue(QJsonObject{})).isNull());
}

TEST(NumberText, ConvertNumberReadsUnitLetters)
{
    // The letter's case does not matter and a blank may stand before it. Only the first letter
    // counts, so "0.5KM" is 500, and what is left after scaling is cut, so "1.9999" is 1.
    const std::pair<const char*, qint64> cases[] = {
        {"1.5k", 1500},      {"2.5M", 2500000}, {"3b", 3000000000}, {"1.2T", 1200000000000},
        {"12", 12},          {"abc", 0},        {"", 0},           {"-1.5K", -1500},
        {"1.9999", 1},       {"0.5KM", 500},    {"7 t", 7000000000000}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CommonTools::convertNumber(QString::fromLatin1(text)), value) << text;
}

TEST(NumberText, ConvertUnitNumberToString)
{
    // Figures are rounded to four significant digits and trailing zeros are dropped: 12345678
    // gives 12.35M. The unit is settled after rounding, so 999950 becomes 1M while 999499 stays
    // 999.5K. There is no unit above T, hence 2500T, and negative numbers are written out in full.
    const std::pair<qint64, const char*> cases[] = {
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {12345678, "12.35M"},
        {1000000000000, "1T"},
        {0, "0"},
        {-5000, "-5000"},
        {-1, "-1"},
        {1, "1"},
        {10, "10"},
        {123456, "123.5K"},
        {100000, "100K"},
        {1010, "1.01K"},
        {1000000, "1M"},
        {999999999, "1B"},          // would read "1000M"
        {999999, "1M"},             // would read "1000K"
        {999950, "1M"},
        {999499, "999.5K"},
        {999999999999, "1T"},       // would read "1000B"
        {1000000000, "1B"},
        {2500000000000000, "2500T"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(CommonTools::convertUnitNumberToString(n), QString::fromLatin1(text)) << n;
}

TEST(NumberText, ThousandSeparators)
{
    // Grouping stops at the decimal point, so "1234.5678" gets one comma and its fraction stays
    // whole. A text without figures comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567.89", "1,234,567.89"}, {"-1234", "-1,234"}, {"999", "999"},   {"abc", "abc"},
        {"", ""},                       {"1000", "1,000"},   {"100000", "100,000"}, {"0.1234", "0.1234"},
        {"-999999.5", "-999,999.5"},    {"1234.5678", "1,234.5678"},
        // A unit after the figures: only the figures are grouped, never the unit's digits.
        {"7265万", "7,265万"},         {"72.65万", "72.65万"}, {"-1234亿", "-1,234亿"}, {"3.264亿", "3.264亿"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(qv::CountString::thousandNum(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(DateTimeText, TimestampsInSecondsAndMillisecondsGiveTheSameNode)
{
    // The moment is built in the machine's own zone because the expected text is local time, so
    // the test holds in any zone.
    const QDateTime moment(QDate(2024, 1, 15), QTime(9, 30, 5), QTimeZone::systemTimeZone());
    const QString seconds = QString::number(moment.toSecsSinceEpoch());
    const QString millis = QString::number(moment.toMSecsSinceEpoch());
    // Confirms that the second text really is the 13-digit millisecond form, as opposed to the 10
    // digits of the seconds.
    ASSERT_EQ(millis.size(), 13);
    EXPECT_EQ(CommonTools::getTimestampToTime(seconds), QStringLiteral("2024/01/15 09:30:05"));
    EXPECT_EQ(CommonTools::getTimestampToTime(millis), QStringLiteral("2024/01/15 09:30:05"));
}

TEST(DateTimeText, CompareDateTexts)
{
    // The date separators may differ between the two texts. A result of 0 means either equal or
    // not comparable: a text that is no date, or one lacking the time or its seconds, also gives
    // 0.
    struct Case {
        const char *a, *b;
        int expected;
    } cases[] = {
        {"2024/01/15 09:30:00", "2024-01-15 09:30:01", -1},
        {"2024/01/15 09:30:01", "2024/01/15 09:30:00", 1},
        {"2024/01/15 09:30:00", "2024-01-15 09:30:00", 0},
        {"2023/12/31 23:59:59", "2024/01/01 00:00:00", -1},
        {"garbage", "2024/01/15 09:30:00", 0},
        {"2024/01/15", "2024/01/15 09:30:00", 0},
        {"2024/01/15 09:30", "2024/01/15 09:30:00", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonTools::compareDateWithDate(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
            << c.a << " vs " << c.b;

    // One hour, one minute and five seconds: 3600 + 60 + 5 = 3665. The end comes second, and a
    // later end gives a positive number.
    EXPECT_EQ(CommonTools::compareDateTimeDifferenceWithEndDate(QStringLiteral("2024/01/15 09:30:00"),
                                                                QStringLiteral("2024/01/15 10:31:05")),
              3665);
}

TEST(DateTimeText, WeekdayNode)
{
    EXPECT_EQ(CommonTools::getCurrentWeekDayNode(QStringLiteral("2024-01-15")),
              QStringLiteral("01/15") + QVLocalizedString("周一"));
    // Month and day need two digits each; the shorter form gives a null text.
    EXPECT_TRUE(CommonTools::getCurrentWeekDayNode(QStringLiteral("2024-1-5")).isNull());
    // The last entry carries a time after the date, which does not disturb the weekday.
    const std::pair<const char*, const char*> days[] = {
        {"2024-01-14", "周日"}, {"2024-02-29", "周四"}, {"2024-03-02", "周六"}, {"2023-12-31 10:00", "周日"}};
    for (const auto& [date, name] : days)
        EXPECT_TRUE(CommonTools::getCurrentWeekDayNode(QString::fromLatin1(date)).endsWith(QVLocalizedString(name)))
            << date;
    // Nonsense of the right length does not crash.
    EXPECT_FALSE(CommonTools::getCurrentWeekDayNode(QStringLiteral("abcdefghij")).isEmpty());
}

TEST(DateTimeText, LogStampShowsTheCalendarYear)
{
    // The year is read on both sides of each stamp, so a stamp taken as the year turns still matches.
    const auto yearAround = [](const auto& take) {
        // Takes the stamp between two readings of the current year and returns it with the
        // verdict, so both callers can still print the text on failure.
        const int before = QDate::currentDate().year();
        const QString text = take();
        const int after = QDate::currentDate().year();
        const int year = text.left(4).toInt();
        return std::make_pair(text, year == before || year == after);
    };
    const auto [stamp, stampYearRight] = yearAround([] { return CommonTools::dateString(); });
    EXPECT_TRUE(stampYearRight) << stamp.toStdString();
    EXPECT_EQ(stamp.size(), QStringLiteral("2024-12-30 10:00:00:000").size());
    // 30 December 2024 lies in the first week of 2025.
    const QDateTime lateDecember(QDate(2024, 12, 30), QTime(10, 0, 0, 7), QTimeZone::systemTimeZone());
    // A format using the week-based year would print 2025 here. The milliseconds are padded to
    // three digits, so 7 reads as 007.
    EXPECT_EQ(CommonTools::dateString(lateDecember), QStringLiteral("2024-12-30 10:00:00:007"));
    const auto [node, nodeYearRight] = yearAround([] { return CommonTools::GetCurrentTimeNode(); });
    EXPECT_TRUE(nodeYearRight) << node.toStdString();
    EXPECT_EQ(node.mid(4, 1), QStringLiteral("/"));
}

TEST(DateTimeText, TimeWindowsIncludingWindowsPastMidnight)
{
    // Both ends belong to the window: 16:00 is inside and 16:01 is not. A start later than the end
    // means the window runs past midnight, so 21:30 to 04:00 holds 02:15 but not 12:00. A bound
    // not written as HH:mm makes the answer false even when the time would fit.
    struct Case {
        const char *start, *end;
        int h, m;
        bool expected;
    } cases[] = {
        {"09:30", "16:00", 16, 0, true},  {"09:30", "16:00", 9, 30, true}, {"09:30", "16:00", 16, 1, false},
        {"09:30", "16:00", 9, 29, false}, {"21:30", "04:00", 23, 0, true}, {"21:30", "04:00", 2, 15, true},
        {"21:30", "04:00", 4, 0, true},   {"21:30", "04:00", 4, 1, false}, {"21:30", "04:00", 12, 0, false},
        {"0930", "16:00", 10, 0, false},  {"09:30:00", "16:00", 10, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonTools::judgeLocalTimeIsInTimeIntevalEndTime(QString::fromLatin1(c.start),
                                                                    QString::fromLatin1(c.end), c.h, c.m),
                  c.expected)
            << c.start << "-" << c.end << " at " << c.h << ":" << c.m;

    // The call without an hour and minute takes them from this provider: 23:15, inside the
    // overnight window.
    qv::setServerClockProvider([] {
        qv::ServerClockReading r;
        r.hour = 23;
        r.minute = 15;
        return r;
    });
    EXPECT_TRUE(CommonTools::judgeLocalTimeIsInTimeIntevalEndTime(QStringLiteral("21:30"), QStringLiteral("04:00")));
    // The provider stays installed until it is reset, and would otherwise decide the time in later
    // tests.
    qv::resetCommonToolsContextForTesting();
}

TEST(DateTimeText, UsExtendedSessionTest)
{
    const auto window = [](const char* s, const char* e) {
        return QVariantMap{{QStringLiteral("startTime"), QString::fromLatin1(s)},
                           {QStringLiteral("endTime"), QString::fromLatin1(e)}};
    };
    // The extended session is the wide window less the regular one, with a separate pair of
    // windows for half days.
    const QVariantMap dict{{QStringLiteral("US"), window("09:30", "16:00")},
                           {QStringLiteral("US_HALF"), window("09:30", "13:00")},
                           {QStringLiteral("US_PRE_POST"), window("04:00", "20:00")},
                           {QStringLiteral("US_PRE_POST_HALF"), window("04:00", "17:00")}};
    // 16:00 still belongs to the regular session, so extended hours begin at 16:01. On a half day
    // 14:00 is already extended, because the regular session ended at 13:00, and 18:00 is past the
    // 17:00 close.
    struct Case {
        const char* time;
        bool half, expected;
    } cases[] = {
        {"08:00", false, true}, {"10:00", false, false}, {"17:00", false, true}, {"21:00", false, false},
        {"14:00", true, true},  {"18:00", true, false},  {"16:00", false, false}, {"16:01", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonTools::judgeCurrentTimeIsAfBfTimeIsHalfDay(QString::fromLatin1(c.time), c.half, dict),
                  c.expected)
            << c.time << (c.half ? " half" : "");
    // All the windows must be present: 08:00 on a full day was true above, yet it is false once
    // the half-day entry is gone, although a full day does not use it.
    QVariantMap missing = dict;
    missing.remove(QStringLiteral("US_HALF"));
    EXPECT_FALSE(CommonTools::judgeCurrentTimeIsAfBfTimeIsHalfDay(QStringLiteral("08:00"), false, missing));

    // Overnight windows wrap past midnight too.
    EXPECT_TRUE(CommonTools::containCurrentTimeStartTimeEndTime(QStringLiteral("01:00"), QStringLiteral("20:00"),
                                                                QStringLiteral("03:50")));
    // Noon lies in the gap between 03:50 and 20:00, so wrapping must not turn the window into the
    // whole day.
    EXPECT_FALSE(CommonTools::containCurrentTimeStartTimeEndTime(QStringLiteral("12:00"), QStringLiteral("20:00"),
                                                                 QStringLiteral("03:50")));
}

TEST(DateTimeText, UsTimeUsesTheNewYorkZone)
{
    // 15 July 2024 14:00 UTC is 10:00 in New York (daylight saving time); 15 January is 09:00.
    EXPECT_EQ(CommonTools::localTimeSwitchUSTime(QDateTime(QDate(2024, 7, 15), QTime(14, 0), QTimeZone::utc())),
              QStringLiteral("07/15 10:00:00"));
    // The same UTC hour falls one hour earlier in winter, 14 - 5 = 9 against 14 - 4 = 10, so a
    // fixed offset would fail one of the two checks.
    EXPECT_EQ(CommonTools::localTimeSwitchUSTime(QDateTime(QDate(2024, 1, 15), QTime(14, 0), QTimeZone::utc())),
              QStringLiteral("01/15 09:00:00"));
}

// The server's stamps read as UTC+8 wall-clock time (the US stamp is shifted to show New York's
// clock there), on a machine in any zone: 00:30 in Hong Kong is still the day before in UTC.
TEST(DateTimeText, ServerTimeNodeReadsTheServerClock)
{
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // UTC as the machine's zone makes a mistaken use of local time visible: the first stamp would
    // read 2024/02/29 16:30:00 instead of 2024/03/01 00:30:00.
    qputenv("TZ", "UTC");
    // Makes the C library read the changed variable now; it is called again after the old value is
    // put back.
    tzset();
    const QDateTime moment(QDate(2024, 3, 1), QTime(0, 30), QTimeZone(8 * 3600));
    // Not the true instant in New York: the stamp is built so that its UTC+8 reading shows 19:00,
    // the clock time there.
    const QDateTime usMoment(QDate(2024, 2, 29), QTime(19, 0), QTimeZone(8 * 3600));
    qv::setServerClockProvider([&] {
        qv::ServerClockReading r;
        r.currentSysTimestamp = QString::number(moment.toMSecsSinceEpoch());
        r.currentUSSysTimestamp = QString::number(usMoment.toMSecsSinceEpoch());
        return r;
    });
    // Both texts are taken while the provider is installed and the zone is UTC, and compared only
    // after both have been restored.
    const QString hk = CommonTools::GetCurrentTimeNode(0), us = CommonTools::GetCurrentTimeNode(2);
    qv::resetCommonToolsContextForTesting();
    // Without a server clock the machine's moment stands in, read the same way.
    const auto newYorkDay = [] {
        return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("America/New_York")).date().toString(
            QStringLiteral("yyyy/MM/dd"));
    };
    // New York's date is read before and after the call, so a run across midnight there still
    // matches one of the two.
    const QString dayBefore = newYorkDay();
    const QString fallback = CommonTools::GetCurrentTimeNode(2);
    const QString dayAfter = newYorkDay();
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
    EXPECT_EQ(hk, QStringLiteral("2024/03/01 00:30:00"));
    EXPECT_EQ(us, QStringLiteral("2024/02/29 19:00:00"));
    EXPECT_TRUE(fallback.left(10) == dayBefore || fallback.left(10) == dayAfter) << fallback.toStdString();
}

} // namespace

TEST(TextNumber, IntegerPartOfANumberOnlyWhenAnIntegerHoldsIt)
{
    // The fraction is cut towards zero on both sides. Doubles just below 2^63 are 1024 apart, so
    // the largest that fits is 2^63 - 1024. The lower limit -2^63 is itself a valid integer, while
    // 2^63 is already one too many. Infinities and NaN have no integer part and give an empty
    // optional.
    const struct {
        double value;
        std::optional<qint64> expected;
    } cases[] = {
        {0.0, 0},
        {12.9, 12},
        {-12.9, -12},
        {9223372036854774784.0, 9223372036854774784LL}, // the largest double below 2^63
        {-9223372036854775808.0, std::numeric_limits<qint64>::min()},
        {9223372036854775808.0, std::nullopt}, // 2^63
        {-9.3e18, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::integerPartOf(c.value), c.expected) << c.value;
}
