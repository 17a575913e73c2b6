// The recent-month turnover chart's figures: its whole-number scale in five bands, the value and
// date texts, the share lines with their fall-back denominator, and which day a pointer hovers.
#include "analysis/model/warrant/QVRecMonMarketChart.h"

#include <gtest/gtest.h>

namespace T = QVWarrantMarketTexts;

namespace {

T::Day day(const QString& date, const QString& market)
{
    T::Day d;
    d.tradeDate = date;
    d.marketTurnover = market;
    d.warrantTurnover = QStringLiteral("100");
    d.cbbcTurnover = QStringLiteral("60");
    d.otherTurnover = QStringLiteral("840");
    d.lpTurnover = QStringLiteral("372");
    d.spTurnover = QStringLiteral("200");
    d.callTurnover = QStringLiteral("100");
    d.putTurnover = QStringLiteral("50");
    d.bullTurnover = QStringLiteral("0");
    d.bearTurnover = QStringLiteral("10");
    return d;
}

} // namespace

TEST(RecMonMarketChart, MarketScaleFollowsTheLargestMarketTurnoverInWholeSteps)
{
    QVRecMonMarketChart c(true);
    T::Day d = day(QStringLiteral("2024-05-17"), QStringLiteral("120000000000"));
    c.setDays({d, day(QStringLiteral("2024-05-20"), QStringLiteral("90000000000"))}, {});
    EXPECT_EQ(c.scaleNum(), 24000000000);
    QStringList labels;
    for (int k = 0; k <= 5; ++k)
        labels << c.valueLabel(k);
    EXPECT_EQ(labels, QStringList({"0", "240", "480", "720", "960", "1200"}));
    // An empty answer keeps what was there.
    c.setDays({}, {});
    EXPECT_EQ(c.days().size(), 2);
    EXPECT_EQ(c.scaleNum(), 24000000000);
}

TEST(RecMonMarketChart, ShareScaleCountsOnlyTheVisibleLinesAndLabelsInPercent)
{
    QVRecMonMarketChart c(false);
    c.setDays({day(QStringLiteral("2024-05-17"), QStringLiteral("1000"))}, {});
    EXPECT_EQ(c.scaleNum(), 8); // 37.2 -> 38 -> 8 a band
    EXPECT_EQ(c.valueLabel(0), "0");
    EXPECT_EQ(c.valueLabel(1), "8%");
    EXPECT_EQ(c.valueLabel(5), "40%");
    ASSERT_EQ(c.pointArray().size(), 6);
    EXPECT_EQ(c.pointArray()[0].value(0), "37.200000");
    // Without the long line the short one (20%) sets the scale.
    c.setDays({day(QStringLiteral("2024-05-17"), QStringLiteral("1000"))}, {0});
    EXPECT_EQ(c.scaleNum(), 4);
    // Nothing at all still gives a step of one.
    T::Day zero;
    zero.tradeDate = QStringLiteral("2024-05-17");
    c.setDays({zero}, {});
    EXPECT_EQ(c.scaleNum(), 1);
}

TEST(RecMonMarketChart, ShareDenominatorFallsBackToTheSixFieldsAndADayWithoutOneStaysInPlace)
{
    QVRecMonMarketChart c(false);
    T::Day noMarket = day(QStringLiteral("2024-05-17"), QStringLiteral("0")); // six fields sum to 732
    T::Day nothing;
    nothing.tradeDate = QStringLiteral("2024-05-20");
    T::Day later = day(QStringLiteral("2024-05-21"), QStringLiteral("1000"));
    c.setDays({noMarket, nothing, later}, {});
    ASSERT_EQ(c.pointArray().size(), 6);
    const QStringList longs = c.pointArray()[0];
    ASSERT_EQ(longs.size(), 3);
    EXPECT_NEAR(longs[0].toDouble(), 372.0 / 732.0 * 100, 1e-4);
    EXPECT_TRUE(longs[1].isEmpty()) << "a day without a denominator adds no point";
    EXPECT_EQ(longs[2], "37.200000") << "the next day stays under its own date";
}

TEST(RecMonMarketChart, NumberTextUnits)
{
    struct Case {
        double v;
        int decimals;
        const char* text;
    } cases[] = {{0, 0, "0"},           {9999, 0, "9999"},         {10000, 1, "1.0万"},
                 {-26000, 0, "-3万"},   {10000001, 2, "1.00千万"}, {100000000, 0, "10千万"},
                 {240000000000, 0, "2400"}, {150000000, 1, "1.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(QVRecMonMarketChart::changeValuePattern(c.v, c.decimals), QString::fromUtf8(c.text)) << c.v;
}

TEST(RecMonMarketChart, DatesSlotsAndHover)
{
    EXPECT_EQ(QVRecMonMarketChart::dateLabel(QStringLiteral("2024-05-17")), "05/17");
    EXPECT_EQ(QVRecMonMarketChart::dateLabel(QString()), "--/--");
    EXPECT_EQ(QVRecMonMarketChart::dateTag(QStringLiteral("2024-05-17")), "2024/05/17");

    QVRecMonMarketChart c(true);
    EXPECT_EQ(c.hoveredDay(100, 100, 465, 300, {}), -1) << "no days";
    c.setDays({day(QStringLiteral("2024-05-17"), QStringLiteral("1000"))}, {});
    // One day: its slot spans the plot and its column stands in the middle.
    EXPECT_DOUBLE_EQ(c.centre(0, 465), 45 + 400 / 2.0);
    EXPECT_EQ(c.hoveredDay(100, 100, 465, 300, {}), 0);
    // Four days on a 465-point chart: slots of 100 points from x = 45.
    QList<T::Day> four(4, day(QStringLiteral("2024-05-17"), QStringLiteral("1000")));
    c.setDays(four, {});
    EXPECT_DOUBLE_EQ(c.gap(465), 92);
    EXPECT_DOUBLE_EQ(c.centre(1, 465), 195);
    EXPECT_EQ(c.hoveredDay(146, 100, 465, 300, {}), 1);
    EXPECT_EQ(c.hoveredDay(145, 100, 465, 300, {}), -1) << "on a slot border";
    EXPECT_EQ(c.hoveredDay(45, 100, 465, 300, {}), -1) << "left margin";
    EXPECT_EQ(c.hoveredDay(146, 30, 465, 300, {}), -1) << "below the plot";
    EXPECT_EQ(c.hoveredDay(146, 100, 465, 300, {0, 1, 2, 3, 4, 5}), 1) << "the market chart ignores hidden lines";
    QVRecMonMarketChart share(false);
    share.setDays(four, {});
    EXPECT_EQ(share.hoveredDay(146, 100, 465, 300, {0, 1, 2, 3, 4, 5}), -1);
    EXPECT_EQ(share.hoveredDay(146, 100, 465, 300, {0, 1, 2, 3, 4}), 1);
    // A value's height: the top grid line means five steps.
    EXPECT_DOUBLE_EQ(c.valueHeight(double(c.scaleNum()) * 5, 300), 258);
    // The share tip box side.
    EXPECT_DOUBLE_EQ(QVRecMonMarketChart::shareTipLeft(100, 800, 45), 550);
    EXPECT_DOUBLE_EQ(QVRecMonMarketChart::shareTipLeft(600, 800, 550), 45);
    EXPECT_DOUBLE_EQ(QVRecMonMarketChart::shareTipLeft(400, 800, 550), 550);
}
