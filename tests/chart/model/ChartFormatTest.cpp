// Price decimals by market, type and code, the seven-character cut, magnitude units in both
// interface languages and thousands separators.
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ChartFormat, PriceDecimalsByMarketTypeAndCode)
{
    struct Case {
        double price;
        qint64 market, type;
        const char* code;
        const char* text;
        qint64 decimals;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Text and decimals are checked apart because the cut changes only the text: 1234567.89 gets
    // one decimal, is cut to "1234567", and still reports 1. Types 1205 and 1208 also depend on
    // the code, so the same price prints as 1.23 for MHNZ4 and 1.235 for XYZ. Infinity on market 2
    // prints as zero with four decimals, as a price below 1.0 does there.
    const Case cases[] = {
        {12.3456, 0, 0, "00700.HK", "12.346", 3},     // Hong Kong stock
        {12.3456, 2, 0, "AAPL", "12.35", 2},          // US stock
        {0.5, 2, 0, "PENNY", "0.5000", 4},            // US below 1.0
        {1.0, 2, 0, "ONE", "1.00", 2},
        {1.2345, 2, 0, "X", "1.23", 2},
        {1.2345, 0, 0, "X", "1.234", 3},              // printf rounds the binary double down
        {123456.789, 0, 0, "X", "123456.8", 1},       // one decimal from 100000
        {1234567.89, 2, 0, "X", "1234567", 1},        // cut to seven significant figures
        {10.1234, 1, 4, "X", "10.123", 3},            // A-share type 4
        {10.1234, 1, 0, "600000.SH", "10.12", 2},
        {18000.456, 0, 1, "HSI.HK", "18000.46", 2},   // Hong Kong index
        {3.14159, 2, 801, "OPT", "3.14", 2},          // US option
        {3.14159, 2, 800, "OPT", "3.14", 2},          // 800 is an option in the US only
        {3.14159, 0, 800, "X", "3.142", 3},
        {98.123456789, 2, 2212, "ZT", "98.12345679", 8}, // US futures: eight, never cut
        {4500.25, 2, 2200, "ES", "4500", 0},
        {1.2345678, 2, 2213, "X", "1.2345678", 7},
        {7.5, 2, 2285, "X", "7.500", 3},
        {7.5, 2, 4199, "X", "7.500", 3},
        {18000, 0, 1000, "HSI2412", "18000", 0},
        {1.23456, 0, 1201, "X", "1.2346", 4},
        {1.23456, 0, 1205, "MHNZ4", "1.23", 2},
        {1.23456, 0, 1205, "XYZ", "1.235", 3},
        {1.23456, 0, 1208, "UINZ4", "1.23", 2},
        {1.23456, 0, 1208, "XYZ", "1.2346", 4},
        {1.23456, 3, 4208, "X", "1.2346", 4},
        {1.23456, 3, 4205, "X", "1.2", 1},
        {1.23456, 3, 4299, "X", "1.235", 3},
        {1.23456, 5, 0, "X", "1.235", 3},             // unknown market
        {-0.004, 2, 801, "OPT", "0.00", 2},           // a zero has no sign: an option's axis
        {-0.0004, 0, 0, "X", "0.000", 3},             // under a price near zero
        {-0.00004, 2, 0, "PENNY", "0.0000", 4},
        {-0.006, 2, 801, "OPT", "-0.01", 2},
        {nan, 0, 0, "X", "0.000", 3},                 // not a number prints zero
        {std::numeric_limits<double>::infinity(), 2, 0, "X", "0.0000", 4},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that fails to write the decimals is caught.
        qint64 decimals = -1;
        EXPECT_EQ(KLineCommon::floatPriceToString(c.price, c.market, c.type, QString::fromLatin1(c.code), &decimals),
                  QString::fromLatin1(c.text))
            << c.price << " market " << c.market << " type " << c.type;
        EXPECT_EQ(decimals, c.decimals) << c.price << " market " << c.market << " type " << c.type;
    }
}

TEST(ChartFormat, SevenCharacterCutAndChartTips)
{
    EXPECT_EQ(KLineCommon::max7EffectiveNum("12345.67"), "12345.67");  // under nine characters
    // The cut drops characters and does not round: the result is 12345.67, not 12345.68.
    EXPECT_EQ(KLineCommon::max7EffectiveNum("12345.678"), "12345.67"); // first eight characters
    // The first eight characters are "1234567."; the point left at the end goes as well.
    EXPECT_EQ(KLineCommon::max7EffectiveNum("1234567.891"), "1234567");
    // At least two decimals and at most four: 1.5 is filled up to 1.50, 1.234 keeps its three, and
    // 0.00012 is rounded at the fourth.
    EXPECT_EQ(KLineCommon::formatDecimalPlaces(1.5), "1.50");
    EXPECT_EQ(KLineCommon::formatDecimalPlaces(1.234), "1.234");
    EXPECT_EQ(KLineCommon::formatDecimalPlaces(2), "2.00");
    EXPECT_EQ(KLineCommon::formatDecimalPlaces(0.00012), "0.0001");
    // Tips: US stocks keep up to four decimals, futures go through the main formatter.
    EXPECT_EQ(KLineCommon::chartFloatPrice(12.3456, 2, 0, "X"), "12.3456");
    EXPECT_EQ(KLineCommon::chartFloatPrice(12.3, 2, 0, "X"), "12.30");
    // Type 802 on market 2 gets two decimals, where type 0 above kept all four of the same price.
    EXPECT_EQ(KLineCommon::chartFloatPrice(12.3456, 2, 802, "X"), "12.35");
    EXPECT_EQ(KLineCommon::chartFloatPrice(12.3456, 0, 0, "X"), "12.346");
    // The main formatter drops to one decimal from 100000 and then cuts; the tip does neither, so
    // the two can show one price differently.
    EXPECT_EQ(KLineCommon::chartFloatPrice(1234567.891, 0, 0, "X"), "1234567.891"); // no cut
    EXPECT_EQ(KLineCommon::chartFloatPrice(98.123456789, 2, 2212, "X"), "98.12345679");
    EXPECT_EQ(KLineCommon::chartFloatPrice(12.3456, 1, 4, "X"), "12.346");
    EXPECT_EQ(KLineCommon::chartFloatPrice(12.3456, 3, 0, "X"), "12.35");
}

TEST(ChartFormat, UnitsByLanguage)
{
    struct Case {
        qint64 language;
        double number;
        const char* text;
        const char* unit;
        qint64 distance;
    };
    // The number is divided by the distance and printed with four figures: 123456 / 10000 =
    // 12.3456 gives "12.35". The sign plays no part in choosing the unit. Limits are not all
    // alike: K already starts at 1000 itself, while 1000000000000 still reads "1000" B and only
    // one more makes it T.
    const Case cases[] = {
        {0, 100000000, "10000", "万", 10000},          // 亿 starts strictly above 1e8
        {0, 100000001, "1.000", "亿", 100000000},
        {0, 123456, "12.35", "万", 10000},
        {0, 9999, "9999", "", 1},
        {0, -123456, "-12.35", "万", 10000},
        {1, 123456, "12.35", "萬", 10000},            // traditional Chinese
        {2, 1000000000000, "1000", "B", 1000000000},
        {2, 1000000000001, "1.000", "T", 1000000000000},
        {2, 999, "999.0", "", 1},
        {2, 1000, "1.000", "K", 1000},
        {2, 2500000, "2.500", "M", 1000000},
        {2, 0.5, "0.5000", "", 1},
    };
    for (const Case& c : cases) {
        charttest::setLanguage(c.language);
        QVLocalizer::setLanguage(int(c.language)); // the unit words come from the installed table
        // Both outputs start with values no case expects. Below the first unit the call must still
        // write an empty unit and a distance of 1, or a caller would keep those of an earlier
        // number.
        QString unit = QStringLiteral("x");
        qint64 distance = -1;
        EXPECT_EQ(KLineCommon::changeValuePattern(c.number, &unit, &distance), QString::fromUtf8(c.text)) << c.number;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.number;
        EXPECT_EQ(distance, c.distance) << c.number;
    }
    // The installed table outlasts this test, and the last cases leave it at language 2. The next
    // test sets only the chart language, yet expects Chinese unit words.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(ChartFormat, UnitsAppendedAndFourFigures)
{
    charttest::setLanguage(0);
    // This overload takes the number of decimals and appends the unit itself: 123456789 /
    // 100000000 = 1.23456789, so "1.23亿".
    EXPECT_EQ(KLineCommon::changeValuePattern(123456789, 2), "1.23亿");
    // 5e15 / 1e12 = 5000, and one decimal is printed although two were asked for. 2e12 in the same
    // unit keeps both, so it is the size of the quotient that matters, not the unit alone.
    EXPECT_EQ(KLineCommon::changeValuePattern(5e15, 2), "5000.0万亿"); // one decimal for the large unit
    EXPECT_EQ(KLineCommon::changeValuePattern(2e12, 2), "2.00万亿");
    EXPECT_EQ(KLineCommon::changeValuePattern(-12345, 1), "-1.2万");
    EXPECT_EQ(KLineCommon::changeValuePattern(123, 2), "123.00");
    EXPECT_EQ(KLineCommon::fourSignificantFigures(0), "0.000");
    EXPECT_EQ(KLineCommon::fourSignificantFigures(-12345), "-1.234万"); // 1.2345 prints as 1.234
    EXPECT_EQ(KLineCommon::fourSignificantFigures(987654321), "9.877亿");
    EXPECT_EQ(KLineCommon::fourSignificantFigures(0.5), "0.5000");
    // Volumes are whole counts below 10000, four figures with a unit above.
    struct Volume {
        // Both the volume and the amount table use this struct. Below 10000 they differ: zero is
        // "0" as a volume and "0.00" as an amount.
        long double volume;
        const char* text;
    };
    // -0.4 rounds to zero and loses its sign. From the first unit on the sign stays, as in -12345,
    // and the digits are those of fourSignificantFigures.
    for (const Volume& v : {Volume{0, "0"}, Volume{500, "500"}, Volume{9999, "9999"}, Volume{-0.4L, "0"},
                            Volume{12345, "1.234万"}, Volume{-12345, "-1.234万"}, Volume{987654321, "9.877亿"}})
        EXPECT_EQ(KLineCommon::volumeFourSignificantFigures(v.volume), QString::fromUtf8(v.text)) << double(v.volume);
    // Money reads as money below the first unit (two decimals at most), four figures above it;
    // fixed decimals give zero no sign.
    for (const Volume& v : {Volume{8, "8.00"}, Volume{0, "0.00"}, Volume{0.004L, "0.00"}, Volume{-0.004L, "0.00"},
                            Volume{12.346L, "12.35"}, Volume{123.45L, "123.5"}, Volume{4567, "4567"},
                            Volume{-8, "-8.00"}, Volume{12345, "1.234万"}})
        EXPECT_EQ(KLineCommon::amountFourSignificantFigures(v.volume), QString::fromUtf8(v.text)) << double(v.volume);
    struct Fixed {
        double value;
        int decimals;
        const char* text;
    };
    // The sign is dropped only when every printed digit is zero. At three decimals -0.0004 becomes
    // "0.000", but -0.0006 rounds to "-0.001" and keeps it. The sign therefore has to be decided
    // after rounding, not from the value.
    for (const Fixed& f : {Fixed{-0.0004, 3, "0.000"}, Fixed{-0.0, 3, "0.000"}, Fixed{-0.0006, 3, "-0.001"},
                           Fixed{0.12345, 3, "0.123"}, Fixed{-2.5, 2, "-2.50"}, Fixed{-0.4, 0, "0"}})
        EXPECT_EQ(KLineCommon::fixedDecimals(f.value, f.decimals), QString::fromUtf8(f.text)) << f.value;
    charttest::setLanguage(2);
    // 123456789 / 1000000 = 123.456789, so two decimals give "123.46M".
    EXPECT_EQ(KLineCommon::changeValuePattern(123456789, 2), "123.46M");
    // The drop to one decimal holds in this language as well: 5e15 is 5000 of the largest unit.
    EXPECT_EQ(KLineCommon::changeValuePattern(5e15, 2), "5000.0T");
    EXPECT_EQ(KLineCommon::fourSignificantFigures(123456), "123.5K");
    EXPECT_EQ(KLineCommon::fourSignificantFigures(999999), "1000K"); // 999.999 rounds up to 1000
}

TEST(ChartFormat, PlaceholdersAndThousands)
{
    // The flag picks the placeholder for a missing value: "--" when true, "0" when false.
    EXPECT_EQ(KLineCommon::convertEmptyString(QVariant(), true), "--");
    EXPECT_EQ(KLineCommon::convertEmptyString(QString(), false), "0");
    EXPECT_EQ(KLineCommon::convertEmptyString(42, true), "--"); // not a text
    EXPECT_EQ(KLineCommon::convertEmptyString(QStringLiteral("1.5"), true), "1.5");
    // Grouping also fixes the text at two decimals, rounding 1234567.891 and filling up -1234.5.
    // The third decimal is lost, so stringFromThousands cannot bring it back.
    EXPECT_EQ(KLineCommon::thousandsFromString(QStringLiteral("1234567.891")), "1,234,567.89");
    EXPECT_EQ(KLineCommon::thousandsFromString(QStringLiteral("-1234.5")), "-1,234.50");
    EXPECT_EQ(KLineCommon::thousandsFromString(QStringLiteral("")), "----");
    // A number in the variant is refused just like empty text; the caller must pass the value as
    // text.
    EXPECT_EQ(KLineCommon::thousandsFromString(QVariant(12.5)), "----");
    EXPECT_EQ(KLineCommon::stringFromThousands("1,234,567.89"), std::optional<QString>("1234567.89"));
    EXPECT_EQ(KLineCommon::stringFromThousands("12"), std::optional<QString>("12"));
    // Text that is no number gives nullopt, which keeps it apart from a real zero.
    EXPECT_EQ(KLineCommon::stringFromThousands("abc"), std::nullopt);
}

} // namespace
