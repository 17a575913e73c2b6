// Range statistics of picked K-line bars: sums, change, amplitude, the panel's texts and the
// turnover from the share count, with the bad inputs a range can carry.
#include "chart/model/KLineStatisticsItem.h"
#include "models/chart/QVChartRecord.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a record from text fields, so a case can also pass figures that aren't numbers, such as
// "x" or an empty string.
std::shared_ptr<QVChartRecord> statBar(const char* date, const char* yClose, const char* close, const char* high,
                                       const char* low, const char* volume, const char* amount)
{
    auto r = std::make_shared<QVChartRecord>();
    r->date = QString::fromLatin1(date);
    r->yClose = QString::fromLatin1(yClose);
    r->price = QString::fromLatin1(close);
    r->high = QString::fromLatin1(high);
    r->low = QString::fromLatin1(low);
    r->volume = QString::fromLatin1(volume);
    r->amount = QString::fromLatin1(amount);
    return r;
}

// The range is measured from the first bar's previous close, 27.00, to the last bar's close,
// 25.77: a change of -1.23, or -4.56 %. The amplitude takes the highest high and the lowest low of
// all three bars over the same base: (27.20 - 25.40) / 27.00 = 6.67 %.
TEST(RangeStatistics, SumsChangeAndAmplitudeOfTheChosenBars)
{
    charttest::setLanguage(0);
    const QList<std::shared_ptr<QVChartRecord>> bars = {
        statBar("2026-12-14", "27.00", "26.50", "27.20", "26.10", "1000", "26500.5"),
        statBar("2026-12-15", "26.50", "25.77", "26.60", "25.40", "2000", "51600.25"),
        statBar("2026-12-16", "25.77", "25.77", "26.00", "25.50", "6876", "177000"),
    };
    const KLineStatisticsItem item = KLineStatisticsItem::fromRecords(bars, "00700.HK", "10000");
    EXPECT_EQ(item.stockCode, "00700.HK");
    EXPECT_EQ(item.dataType, "10000");
    EXPECT_EQ(item.startDate, "2026-12-14");
    EXPECT_EQ(item.endDate, "2026-12-16");
    EXPECT_EQ(item.periodCount, 3);
    EXPECT_EQ(item.volume, 9876);
    EXPECT_NEAR(double(item.amount), 26500.5 + 51600.25 + 177000, 0.01);
    // The expected value is computed with float literals. Neighbouring floats near 26 lie about
    // 2e-6 apart, so 1e-5 allows a few rounding steps and no more.
    EXPECT_NEAR(item.zde, 25.77f - 27.0f, 1e-5);
    EXPECT_NEAR(item.zdf, (25.77f - 27.0f) / 27.0 * 100, 1e-4);
    EXPECT_NEAR(item.zf, (27.2f - 25.4f) / 27.0 * 100, 1e-4);

    const auto t = qv::KLineStatisticsTexts::of(item);
    EXPECT_EQ(t.periodCount, "3");
    EXPECT_EQ(t.volume, "9876"); // below 10,000: a whole count, no unit
    EXPECT_EQ(t.change, "-1.23(-4.56%)");
    EXPECT_EQ(t.changeSign, -1);
    EXPECT_EQ(t.amplitude, "6.67%");
    // The amplitude's sign follows its own value, not the direction of the change: it is 1 here
    // although the price fell.
    EXPECT_EQ(t.amplitudeSign, 1);
}

// Each case is a range of a single bar with the high fixed at 11.00 and the low at 10.00, so a
// previous close of 10.00 gives an amplitude of 10.00 %. Without a usable previous close there is
// no base to divide by, and the texts must fall back to zeros.
TEST(RangeStatistics, OneBarZeroPreviousCloseUnitsAndBadFigures)
{
    // The expected texts carry the units 万 and 亿, so the language is set before any text is made.
    charttest::setLanguage(0);
    struct Case {
        const char* yClose;
        const char* close;
        const char* volume;
        const char* amount;
        const char* change;
        int changeSign;
        const char* amplitude;
        int amplitudeSign;
        const char* volumeText;
        const char* amountText;
    };
    // Units start at 万 (10,000) and 亿 (100,000,000): 12345 reads 1.23万 and 123456789 reads 1.23亿.
    // Below them a volume stays a whole count, 99, while an amount keeps two decimals, 99.00.
    const Case cases[] = {
        // One bar: its close minus its previous close.
        {"10.00", "10.50", "12345", "123456789", "0.50(5.00%)", 1, "10.00%", 1, "1.23万", "1.23亿"},
        // Flat: the unchanged colour.
        {"10.00", "10.00", "99", "99", "0.00(0.00%)", 0, "10.00%", 1, "99", "99.00"},
        // Previous close 0, unreadable or not a number: change, percentage and amplitude 0.
        {"0", "10.50", "0", "0", "0.00(0.00%)", 0, "0.00%", 0, "0", "0.00"},
        {"", "10.50", "", "", "0.00(0.00%)", 0, "0.00%", 0, "0", "0.00"},
        {"nan", "inf", "x", "nan", "0.00(0.00%)", 0, "0.00%", 0, "0", "0.00"},
    };
    for (const Case& c : cases) {
        const QList<std::shared_ptr<QVChartRecord>> bars = {
            statBar("20261216", c.yClose, c.close, "11.00", "10.00", c.volume, c.amount)};
        const KLineStatisticsItem item = KLineStatisticsItem::fromRecords(bars, "X", "1");
        EXPECT_EQ(item.startDate, item.endDate);
        EXPECT_EQ(item.periodCount, 1);
        const auto t = qv::KLineStatisticsTexts::of(item);
        EXPECT_EQ(t.change, QString::fromUtf8(c.change)) << c.yClose;
        EXPECT_EQ(t.changeSign, c.changeSign) << c.yClose;
        EXPECT_EQ(t.amplitude, QString::fromUtf8(c.amplitude)) << c.yClose;
        EXPECT_EQ(t.amplitudeSign, c.amplitudeSign) << c.yClose;
        // The unit characters take several bytes in UTF-8, so the expected text is decoded with
        // fromUtf8; fromLatin1 would split them.
        EXPECT_EQ(t.volume, QString::fromUtf8(c.volumeText)) << c.volume;
        EXPECT_EQ(t.amount, QString::fromUtf8(c.amountText)) << c.amount;
        for (const QString& s : {t.change, t.amplitude, t.volume, t.amount}) {
            EXPECT_FALSE(s.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << s.toStdString();
            EXPECT_FALSE(s.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << s.toStdString();
        }
    }
    // No bars at all.
    const KLineStatisticsItem none = KLineStatisticsItem::fromRecords({}, "X", "1");
    // An empty range has no first bar to take a base from; it must give a count and an amplitude
    // of 0.
    EXPECT_EQ(none.periodCount, 0);
    EXPECT_EQ(none.zf, 0);
}

// Turnover is the volume over the share count: 500 / 10000 = 5.00 %. A share count that is zero,
// empty or unreadable gives "--", and so does a volume of 0, which does not read 0.00%.
TEST(RangeStatistics, TurnoverFromTheShareCount)
{
    struct Case {
        qint64 volume;
        const char* shares;
        const char* text;
    };
    // The last two cases fix how the share count is read: surrounding spaces are ignored, and
    // "1.0e4" counts as 10000, which an integer-only parse would reject.
    const Case cases[] = {
        {500, "10000", "5.00%"},
        {1, "3", "33.33%"},
        {500, "0", "--"},
        {0, "10000", "--"},
        {500, "", "--"},
        {500, "many", "--"},
        {500, " 20000 ", "2.50%"},
        {500, "1.0e4", "5.00%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::KLineStatisticsTexts::turnOverText(c.volume, QString::fromLatin1(c.shares)),
                  QString::fromLatin1(c.text))
            << c.volume << " " << c.shares;
}

} // namespace
