// The warrant market page's figures without widgets: amount texts of the panels and of the day
// tooltip, dates, shares and ratios, the tooltip's rows with lines switched off, today's shares,
// the refresh counter, and the ring chart's data, slices and hit tests.
#include "analysis/model/warrant/QVRoundLotPieModel.h"
#include "analysis/model/warrant/QVWarrantMarketTexts.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/QStringPrinter.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace T = QVWarrantMarketTexts;

namespace {
// The units for ten thousand, ten million and a hundred million. Only the tooltip texts use the
// middle one.
const QString W = QStringLiteral("万"), Q = QStringLiteral("千万"), Y = QStringLiteral("亿");
}

TEST(WarrantMarketTexts, AmountTextsOfPanelsAndTooltip)
{
    struct Row {
        double v;
        QString panel;
        QString tip;
    };
    const Row rows[] = {
        {0, "0.00", "0.00"},
        {9999.99, "9999.99", "9999.99"},
        {10000, "1.00" + W, "1.00" + W},
        {12345, "1.23" + W, "1.23" + W},
        {-25000, "-2.50" + W, "-2.50" + W},
        {10000000.5, "1000.00" + W, "1000.00" + W},
        {10000001, "1000.00" + W, "1.00" + Q},
        {100000000, "10000.00" + W, "10.00" + Q},
        {100000001, "1.00" + Y, "1.00" + Y},
        {123456789, "1.23" + Y, "1.23" + Y},
        {2345678901, "23.46" + Y, "23.46" + Y},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(T::amountText(r.v), r.panel) << r.v;
        EXPECT_EQ(T::tipAmountText(r.v), r.tip) << r.v;
    }
}

// The same amounts in English: K, M and B to the place value the Chinese texts show (up to two
// decimals), never a figure counted in 万 followed by the English name of 万 ("1.2310K").
TEST(WarrantMarketTexts, AmountTextsInEnglishUnits)
{
    qvtest::InterfaceLanguage english(QVLocalizer::English);
    struct Row {
        double v;
        const char* panel;
        const char* tip;
    };
    // The decimals follow the last digit of the Chinese text. 12345 reads 1.23 of ten thousand
    // there, whose last digit is worth 100, hence 12.3K. 123456789 reads 1.23 of a hundred
    // million, a step of one million, hence 123M. 10000001 differs between the two columns because
    // the panel counts it in ten thousands and the tooltip in ten millions.
    const Row rows[] = {
        {0, "0.00", "0.00"},
        {9999.99, "9999.99", "9999.99"},
        {10000, "10.0K", "10.0K"},
        {12345, "12.3K", "12.3K"},
        {-25000, "-25.0K", "-25.0K"},
        {10000001, "10.00M", "10.0M"},
        {100000000, "100.00M", "100.0M"},
        {123456789, "123M", "123M"},
        {2345678901, "2.35B", "2.35B"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(T::amountText(r.v), QString::fromLatin1(r.panel)) << r.v;
        EXPECT_EQ(T::tipAmountText(r.v), QString::fromLatin1(r.tip)) << r.v;
    }
}

TEST(WarrantMarketTexts, DatesRatiosAndUpdateTime)
{
    EXPECT_EQ(T::dateText("2024-03-08"), "2024/03/08");
    EXPECT_EQ(T::dateText(""), "----/--/--");

    struct Ratio {
        double a, b;
        bool second;
        const char* text;
    };
    // Each side is rounded on its own with halves going up, so the two can add up to 101: 1 to 7
    // is 12.5 to 87.5 and reads 13:88. Two zeros give 0:0 without a division.
    const Ratio ratios[] = {{60, 40, false, "60:40"}, {1, 7, false, "13:88"}, {7, 1, true, "88:13"},
                            {1, 3, true, "25:75"},    {5, 3, false, "63:38"}, {0, 0, false, "0:0"},
                            {3000000, 1000000, false, "75:25"}};
    for (const Ratio& r : ratios)
        EXPECT_EQ(T::ratioText(r.a, r.b, r.second), QString::fromLatin1(r.text)) << r.a << ":" << r.b;

    EXPECT_TRUE(T::updateTimePlaceholder().endsWith(": ----/--/-- --:--"));
    EXPECT_FALSE(T::updateTimeTitle("").has_value());
    // The title takes its label from the placeholder, up to the first colon, so the check holds in
    // whatever language the label is written.
    EXPECT_EQ(*T::updateTimeTitle("2024-01-05 16:10:00"), T::updateTimePlaceholder().section(':', 0, 0) +
                                                              ": 2024/01/05 16:10:00");
}

// The shares are taken of the sum of the three amounts, here 20 billion, so 5 billion is 25.00%.
TEST(WarrantMarketTexts, TurnoverTooltipSharesOfTheThreeKinds)
{
    T::Day d;
    d.tradeDate = "2024-03-08";
    d.warrantTurnover = "5000000000";
    d.cbbcTurnover = "3000000000";
    d.otherTurnover = "12000000000";
    auto tip = T::turnoverTip(d);
    EXPECT_EQ(tip.date, "2024/03/08");
    ASSERT_TRUE(tip.values.has_value());
    EXPECT_EQ(*tip.values, QStringList({"50.00" + Y + "(25.00%)", "30.00" + Y + "(15.00%)", "120.00" + Y + "(60.00%)"}));

    // An empty CBBC amount: its line shows the placeholder, the others share warrants + stocks.
    d.cbbcTurnover.clear();
    tip = T::turnoverTip(d);
    ASSERT_TRUE(tip.values.has_value());
    // The sum is now 17 billion: 5 / 17 gives 29.41% and 12 / 17 gives 70.59%.
    EXPECT_EQ(tip.values->at(0), "50.00" + Y + "(29.41%)");
    EXPECT_EQ(tip.values->at(1), "------(----)");
    EXPECT_EQ(tip.values->at(2), "120.00" + Y + "(70.59%)");

    // A day without turnover computes nothing; the missing date shows its placeholder.
    tip = T::turnoverTip(T::Day{});
    EXPECT_EQ(tip.date, "----/--/--");
    EXPECT_FALSE(tip.values.has_value());
}

TEST(WarrantMarketTexts, ShareTooltipRowsFollowTheSwitchedOffLines)
{
    T::Day d;
    d.marketTurnover = "1000";
    d.lpTurnover = "60";
    d.spTurnover = "40";
    d.callTurnover = "1";
    d.putTurnover = "7";
    d.bullTurnover = "7";
    d.bearTurnover = "1";
    const auto all = T::shareTipRows(d, {});
    // Three pairs of lines give three rows each: one for either line, then their ratio. The ratio
    // row needs both lines of its pair.
    ASSERT_EQ(all.size(), 9);
    // The height grows by 17 for each row on top of a fixed 30: 9 * 17 + 30 = 183 here, and 5 * 17
    // + 30 = 115 for the five rows below.
    EXPECT_EQ(T::shareTipHeight({}), 183);
    EXPECT_EQ(all[0].value, "60.00(6.00%)");
    EXPECT_EQ(all[0].colour, "#60B4F9");
    EXPECT_EQ(all[2].value, "60:40");
    EXPECT_TRUE(all[2].colour.isEmpty());
    EXPECT_EQ(all[5].value, "13:88");
    EXPECT_EQ(all[8].value, "88:13");

    // Long/short and bull/bear each lose a line: long alone, call + put + ratio, bear alone.
    const auto some = T::shareTipRows(d, {1, 4});
    ASSERT_EQ(some.size(), 5);
    EXPECT_EQ(T::shareTipHeight({1, 4}), 115);
    EXPECT_EQ(some[0].colour, "#60B4F9");
    EXPECT_EQ(some[1].colour, "#FF9626");
    EXPECT_EQ(some[2].colour, "#FF454B");
    EXPECT_EQ(some[3].value, "13:88");
    EXPECT_EQ(some[4].colour, "#AB2FE0");
    EXPECT_TRUE(T::shareTipRows(d, {0, 1, 2, 3, 4, 5}).isEmpty());

    // A day without market turnover shows no share instead of dividing by zero.
    d.marketTurnover.clear();
    EXPECT_EQ(T::shareTipRows(d, {})[0].value, "60.00(--)");
    // The chart line still needs a number to draw, so it gets 0 where the tooltip shows dashes.
    EXPECT_EQ(T::lineShare(d, 0), 0.0);
}

// The rounded shares 10.10, 8.08 and 81.82 add up to exactly 100, which matters because the ring
// chart draws nothing for any other sum.
TEST(WarrantMarketTexts, TodaySharesAddUpToOneHundred)
{
    auto s = T::todayShares(1234567890, 987654321, 10000000000, 12222222211);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.rowTexts, QStringList({"12.35" + Y + "(10.10%)", "9.88" + Y + "(8.08%)", "100.00" + Y + "(81.82%)"}));
    // The combined text adds the first two shares: 10.10 + 8.08 = 18.18.
    EXPECT_EQ(T::pieCombinedText(s.percents), "18.18%");
    EXPECT_EQ(T::pieCombinedText({}), "--");

    // A zero amount, a negative amount or a zero total each make the whole result invalid, so
    // every row shows dashes and not just the one concerned.
    for (auto bad : {T::todayShares(0, 1, 1, 3), T::todayShares(1, -1, 1, 3), T::todayShares(1, 1, 1, 0)}) {
        EXPECT_FALSE(bad.valid);
        EXPECT_EQ(bad.rowTexts, QStringList(3, "---(------)"));
    }
    EXPECT_EQ(T::statisticText("3.5"), "3.5%");
    EXPECT_EQ(T::statisticText(""), "----");
}

// The counter reports a minute on every 60th timer call and starts again from 0. A call with false
// is a forced refresh: it restarts the count without reporting a minute.
TEST(WarrantMarketTexts, RefreshCounterMinuteTickAndForcedRestart)
{
    T::RefreshCounter c;
    for (int i = 1; i < 60; ++i)
        EXPECT_FALSE(c.next(true).minute) << i;
    EXPECT_TRUE(c.next(true).minute);
    EXPECT_EQ(c.count(), 0);

    // Half a minute is counted first. Were it not discarded by the forced call, the minute below
    // would come after 30 calls instead of 60.
    for (int i = 0; i < 30; ++i)
        c.next(true);
    const auto forced = c.next(false);
    EXPECT_FALSE(forced.timer);
    EXPECT_FALSE(forced.minute);
    EXPECT_EQ(c.count(), 0);
    for (int i = 1; i < 60; ++i)
        EXPECT_FALSE(c.next(true).minute);
    EXPECT_TRUE(c.next(true).minute);
}

TEST(RoundLotPieModel, TakesOnlyListsOfItsLengthAndDrawsOnlyWholeHundreds)
{
    QVRoundLotPieModel m;
    EXPECT_FALSE(m.reload({"50", "50", "0"})); // the first list must come from the placeholder
    m.setDataNil(true);
    // With no data the model fills in its own thirds, 33.3, 33.3 and 33.4, which add up to 100.
    // From then on three is the length that lists must have.
    EXPECT_TRUE(m.reload({}));
    EXPECT_EQ(m.percents(), QStringList({"33.3", "33.3", "33.4"}));
    ASSERT_EQ(m.slices().size(), 3);
    EXPECT_EQ(m.slices()[2].colour, "#FAB843");

    m.setDataNil(false);
    // A list of another length is refused and the held one stays, even where the numbers add up to
    // 100.
    EXPECT_FALSE(m.offer({"50", "50"}));
    EXPECT_FALSE(m.offer({"25", "25", "25", "25"}));
    EXPECT_EQ(m.percents().size(), 3);

    // The result of reload says whether the ring can be drawn, not whether the list was stored.
    EXPECT_FALSE(m.reload({"50", "40", "9.5"})); // taken, but 99.5 is not drawn
    EXPECT_EQ(m.percents(), QStringList({"50", "40", "9.5"}));
    // The sum is 100, but a negative share cannot become a slice.
    EXPECT_FALSE(m.reload({"-10", "60", "50"}));
    EXPECT_TRUE(m.reload({"10.10%", "8.08%", "81.82%"}));
}

TEST(RoundLotPieModel, SlicesAndHitTests)
{
    QVRoundLotPieModel m;
    m.setDataNil(true);
    m.reload({});
    m.setDataNil(false);
    ASSERT_TRUE(m.reload({"0", "60", "40"}));
    const auto s = m.slices();
    // A zero share gets no slice, yet the others keep their place in the list as index: the first
    // slice drawn has index 1. Hover and click answers use that index too.
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].index, 1);
    EXPECT_DOUBLE_EQ(s[0].start, 0.0);
    EXPECT_NEAR(s[0].end, 0.6 * 2 * std::numbers::pi, 1e-12);

    // Turns a radius and an angle in degrees into a point measured from the ring's centre. The 60%
    // slice runs from 0 to 216 degrees, so 10 degrees falls on index 1 and 300 degrees on index 2.
    auto at = [](double r, double deg) {
        const double a = deg * std::numbers::pi / 180;
        return QPointF(r * std::cos(a), r * std::sin(a));
    };
    EXPECT_EQ(m.hoverIndex(at(50, 10)), 1);
    EXPECT_EQ(m.hoverIndex(at(35, 300)), 2); // in the painted hole but on the ring's wedge
    EXPECT_EQ(m.hoverIndex(at(20, 10)), -1);
    EXPECT_EQ(m.hoverIndex(at(30, 10)), -1); // the inner edge belongs to the hole
    EXPECT_EQ(m.hoverIndex(at(70, 10)), 1);  // the outer edge belongs to the ring
    EXPECT_EQ(m.hoverIndex(at(80, 10)), -1);
    // Clicks, unlike the pointer, also count inside the hole: radius 10 still finds its slice.
    // Beyond the ring neither finds one.
    EXPECT_EQ(m.clickIndex(at(10, 300)), 2);
    EXPECT_EQ(m.clickIndex(at(90, 300)), -1);

    // The number is cut or filled with zeros to five characters including the point, so one digit
    // before the point leaves three decimals: 5 becomes 5.000.
    EXPECT_EQ(QVRoundLotPieModel::centreValue("18.1812"), "18.18%");
    EXPECT_EQ(QVRoundLotPieModel::centreValue("18.18%"), "18.18%");
    EXPECT_EQ(QVRoundLotPieModel::centreValue("40.1"), "40.10%");
    EXPECT_EQ(QVRoundLotPieModel::centreValue("5%"), "5.000%");
}

TEST(WarrantMarketTexts, MostActiveUnderlyingsDayTitlesAndCells)
{
    const QStringList four{"2024-01-02", "2024-01-03", "2024-01-04", "2024-01-05"};
    const QStringList five = four + QStringList{"2024-01-08"};
    // Titles come from the first underlying that has five days with usable dates; the four-day
    // list is passed over, and alone it gives no titles.
    EXPECT_EQ(T::topListDayTitles({four, five}), QStringList({"01-02", "01-03", "01-04", "01-05", "01-08"}));
    EXPECT_TRUE(T::topListDayTitles({four}).isEmpty());
    const QStringList shortDate{"2024-01-02", "2024-01-03", "x", "2024-01-05", "2024-01-08"};
    EXPECT_EQ(T::topListDayTitles({shortDate, five}), QStringList({"01-02", "01-03", "01-04", "01-05", "01-08"}))
        << "a date too short for a title leaves the titles to the next underlying";
    EXPECT_EQ(T::codeWithoutMarket("00700.HK"), "00700");
    EXPECT_EQ(T::codeWithoutMarket("AAPL"), "AAPL");

    T::Day d;
    d.callTurnover = "3000000";
    d.putTurnover = "1000000";
    d.marketWarrantTurnover = "100000000";
    // The two percentages are shares of the market's warrant turnover, 3 and 1 of 100 million,
    // while the ratio compares only the two with each other.
    EXPECT_EQ(T::topListDayCell(d, false), QStringList({"3.00%", "1.00%", "75:25"}));
    d.callTurnover = "0";
    d.putTurnover = "0";
    EXPECT_EQ(T::topListDayCell(d, false), QStringList({"0.00%", "0.00%", "0:0"}));
    d.callTurnover = "5";
    d.putTurnover = "3";
    EXPECT_EQ(T::topListDayCell(d, false)[2], "63:38");
    const QStringList none{"----", "----", "--:--"};
    EXPECT_EQ(T::topListDayCell(std::nullopt, false), none);
    EXPECT_EQ(T::topListDayCell(d, true), none) << "no CBBC market turnover on that day";
    d.bullTurnover = "2";
    d.bearTurnover = "6";
    d.marketCbbcTurnover = "800";
    // With the flag set, the bull and bear amounts are measured against the CBBC market: 2 / 800
    // is 0.25% and 6 / 800 is 0.75%.
    EXPECT_EQ(T::topListDayCell(d, true), QStringList({"0.25%", "0.75%", "25:75"}));
}
