// The capital-flow tab's rules without widgets: the ring's shares, validation and slice
// geometry, the in/out table's lines and ratios, and the multi-day chart's scale, bars, close
// line, period sums and hover.
#include "core/config/QVClientConfig.h"
#include "market/model/CapitalFlowRules.h"
#include "proto/capital_flow_finance.pb.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv::CapitalFlowRules;

namespace {

QVDayInflowModel day(const char* date, const char* flow, const char* close)
{
    return QVDayInflowModel{QString::fromLatin1(date), QString::fromLatin1(flow), QString::fromLatin1(close), 0};
}

} // namespace

TEST(CapitalFlowRules, SharesTakeTheRemainderOnTheMainForceInflow)
{
    struct Case {
        float retailSell, retailBuy, largeSell, largeBuy;
        QStringList shares; // retail out, retail in, main in, main out
    };
    const Case cases[] = {
        // The main-force inflow share takes the rounding remainder though its amount is 0.
        {1, 1, 1, 0, {"33.33", "33.33", "0.01", "33.33"}},
        {1, 1, 1, 1, {"25.00", "25.00", "25.00", "25.00"}},
        {0, 0, 0, 5, {"0.00", "0.00", "100.00", "0.00"}},
        // Three rounded shares above 100 (a negative amount): never a negative share.
        {1, 1, 1, -0.01f, {"33.44", "33.44", "0.00", "33.44"}},
    };
    for (const Case& c : cases) {
        const auto shares = distributionShares(c.retailSell, c.retailBuy, c.largeSell, c.largeBuy);
        ASSERT_TRUE(shares.has_value());
        EXPECT_EQ(*shares, c.shares) << c.retailSell << ' ' << c.retailBuy << ' ' << c.largeSell << ' ' << c.largeBuy;
    }
    EXPECT_FALSE(distributionShares(0, 0, 0, 0).has_value());
}

TEST(CapitalFlowRules, RingDrawsOnlySharesOfOneHundred)
{
    const QStringList four{"a", "b", "c", "d"};
    struct Case {
        QStringList shares;
        QStringList names;
        bool valid;
    };
    const Case cases[] = {
        {{"33.33", "33.33", "0.01", "33.33"}, four, true},
        {{"33.33", "33.33", "0.00", "33.33"}, four, false}, // 99.99
        {{"50.50", "50.49"}, {}, true},                     // 100.99: the integer part counts
        {{"50.50", "50.50"}, {}, false},                    // 101
        {{"25.0", "25.0", "25.0", "25.0"}, four, true},
        {{"100.00", "0.00", "0.00", "0.00"}, four, true},
        {{"110", "-10"}, {}, false},
        {{"20", "20", "20", "20", "20"}, {}, false},        // more shares than colours
        {{}, {}, false},
        {{"50", "50"}, {"a"}, false},                       // names for fewer slices
        {{" 50x", "50"}, {}, true},                         // leading number of each text
        {{"9.e24", "91"}, {}, false},                       // the exponent makes it no share
        {{"1e2", "99"}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ringSharesValid(c.shares, c.names), c.valid) << c.shares.join(u',').toStdString();
}

TEST(CapitalFlowRules, NoDataQuartersPointToTheFourDiagonals)
{
    const double w = 360, h = 226;
    const QList<RingSlice> s = ringSlices({"25.0", "25.0", "25.0", "25.0"}, w, h);
    ASSERT_EQ(s.size(), 4);
    const int degrees[] = {45, 135, 225, 315};
    const bool right[] = {true, false, false, true};
    const QPointF c = ringCentre(w, h);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i].degrees, degrees[i]);
        EXPECT_NEAR(s[i].startAngle, i * M_PI / 2, 1e-9);
        EXPECT_EQ(s[i].labelRight, right[i]);
        // Elbow 90 points out along the direction, the line 25 points further outward.
        const QPointF d = s[i].elbow - c;
        EXPECT_NEAR(std::hypot(d.x(), d.y()), 90, 1e-9);
        EXPECT_NEAR(std::atan2(d.y(), d.x()) * 180 / M_PI, degrees[i] > 180 ? degrees[i] - 360 : degrees[i], 1e-6);
        EXPECT_DOUBLE_EQ(s[i].lineEnd.x(), s[i].elbow.x() + (right[i] ? 25 : -25));
        EXPECT_EQ(s[i].shareLabel.x(), int(s[i].elbow.x() + (right[i] ? 30 : -80)));
        EXPECT_EQ(s[i].shareLabel.y(), int(s[i].elbow.y() - 10));
    }
}

TEST(CapitalFlowRules, AZeroShareLeavesNoWedgeAndTheNextStartsWhereThePreviousEnded)
{
    const QList<RingSlice> s = ringSlices({"50.00", "0.00", "50.00"}, 300, 200);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].position, 0);
    EXPECT_EQ(s[1].position, 2);
    EXPECT_EQ(s[1].wedge, 1);
    EXPECT_DOUBLE_EQ(s[1].startAngle, s[0].endAngle);
    EXPECT_NEAR(s[1].endAngle, 2 * M_PI, 1e-6);
    // Directions past a full turn (shares above 100) keep the first quadrant's signs.
    EXPECT_NEAR(ringDirection(405).x(), std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(ringDirection(405).y(), std::sin(M_PI / 4), 1e-9);
    EXPECT_NEAR(ringDirection(200).x(), std::cos(200 * M_PI / 180), 1e-9);
    EXPECT_NEAR(ringDirection(200).y(), std::sin(200 * M_PI / 180), 1e-9);
}

TEST(CapitalFlowRules, ASliceFarBeyondTheRingKeepsAWholeDegreeDirection)
{
    // Shares the ring was not asked to validate: the direction stays a number an int holds.
    for (const char* share : {"9.e24", "3.4e38", "1e39"}) {
        const QList<RingSlice> s = ringSlices({QString::fromLatin1(share)}, 360, 226);
        for (const RingSlice& r : s)
            EXPECT_TRUE(r.degrees >= -1000000000 && r.degrees <= 1000000000) << share;
    }
}

TEST(CapitalFlowRules, TableRatiosShareTheLargestNetInflow)
{
    QList<QVFlowInOrOutTypeModel> groups = defaultFlowGroups();
    HqFundDistributionDataVO d;
    // Equal buys and sells everywhere: every ratio "0".
    d.set_buyextbig("1000");
    d.set_sellextbig("1000");
    d.set_buybig("1000");
    d.set_sellbig("1000");
    d.set_buymid("1000");
    d.set_sellmid("1000");
    d.set_buysmall("1000");
    d.set_sellsmall("1000");
    fillFlowTable(groups, &d);
    for (const auto& g : groups)
        for (const auto* l : {&g.order1, &g.order2}) {
            EXPECT_EQ(l->ratio, u"0");
            EXPECT_EQ(qv::CapitalFlowRules::flowValue(l->netInflow), 0);
            EXPECT_EQ(l->flowIn, u"1000");
        }
    // One class moving: ±1.0000, the others 0.0000.
    for (const char* sell : {"400", "1600"}) {
        d.set_sellmid(sell);
        fillFlowTable(groups, &d);
        EXPECT_EQ(groups[1].order1.ratio, QString::fromLatin1(sell) == u"400" ? u"1.0000" : u"-1.0000");
        EXPECT_EQ(groups[1].order1.netInflow, QString::fromLatin1(sell) == u"400" ? u"600" : u"-600");
        EXPECT_EQ(groups[0].order1.ratio, u"0.0000");
        EXPECT_EQ(groups[1].order2.ratio, u"0.0000");
    }
    d.set_buyextbig("1300"); // +300 against the medium line's -600
    fillFlowTable(groups, &d);
    EXPECT_EQ(groups[0].order1.ratio, u"0.5000");
    // Nothing: empty amounts, ratios "0".
    fillFlowTable(groups, nullptr);
    EXPECT_TRUE(groups[0].order1.flowIn.isEmpty());
    EXPECT_EQ(groups[1].order2.ratio, u"0");
    // Groups under other keys are never filled.
    QList<QVFlowInOrOutTypeModel> other = defaultFlowGroups();
    other[0].localKey = QStringLiteral("other");
    other[1].localKey = QStringLiteral("other2");
    fillFlowTable(other, &d);
    EXPECT_TRUE(other[0].order1.ratio.isEmpty());
    EXPECT_TRUE(other[1].order2.flowIn.isEmpty());
}

TEST(CapitalFlowRules, ALargeInflowAndOutflowLeaveTheirExactDifference)
{
    // A big stock's classes move billions each way: the net is the whole difference of the two
    // texts, not of their nearest single-precision values (1024 and -1024 here).
    QList<QVFlowInOrOutTypeModel> groups = defaultFlowGroups();
    HqFundDistributionDataVO d;
    d.set_buyextbig("1500000000.00");
    d.set_sellextbig("1499999000.00");
    d.set_buybig("2345678901.50");
    d.set_sellbig("2345679801.50");
    fillFlowTable(groups, &d);
    EXPECT_EQ(groups[0].order1.netInflow, u"1000");
    EXPECT_EQ(groups[0].order2.netInflow, u"-900");
    EXPECT_EQ(groups[0].order1.ratio, u"1.0000");
    EXPECT_EQ(groups[0].order2.ratio, u"-0.9000");
}

TEST(CapitalFlowRules, MultiDayChartScalesAndZeroLine)
{
    // No days: zero line in the middle, no bars, "0" closes, zero sums.
    QList<QVDayInflowModel> none;
    DayInflowPlot p = dayInflowPlot(none, 360, 0, 0);
    EXPECT_DOUBLE_EQ(p.zeroY, 127);
    EXPECT_TRUE(p.bars.isEmpty());
    EXPECT_TRUE(p.closeLine.isEmpty());
    EXPECT_EQ(p.maxPrice, u"0");
    EXPECT_EQ(p.minPrice, u"0");
    EXPECT_EQ(p.sums, (std::array<double, 4>{0, 0, 0, 0}));

    // One day: one bar reaching the top, no close line, its centre recorded for the hover.
    QList<QVDayInflowModel> one{day("12/16", "5000", "380.2")};
    p = dayInflowPlot(one, 360, 0, 0);
    ASSERT_EQ(p.bars.size(), 1);
    EXPECT_DOUBLE_EQ(p.zeroY, 194);
    EXPECT_NEAR(p.bars[0].rect.top(), 59, 1e-9); // ends 1 point above the zero line
    EXPECT_NEAR(p.bars[0].rect.height(), 134, 1e-9);
    EXPECT_TRUE(p.closeLine.isEmpty());
    EXPECT_DOUBLE_EQ(one[0].centerX, 10 + (340 - 4) / 2.0 + 2);

    // Inflows and outflows: the zero line splits the area by the two largest amounts; a flow of
    // exactly 0 draws nothing, a tiny one 1 point; the bars are evenly spaced.
    QList<QVDayInflowModel> days{day("a", "300", "10"), day("b", "-100", "11"), day("c", "0", "12"),
                                 day("d", "0.0001", "13")};
    p = dayInflowPlot(days, 360, 0, 0);
    EXPECT_FLOAT_EQ(p.maxFlowIn, 300);
    EXPECT_FLOAT_EQ(p.maxFlowOut, -100);
    EXPECT_NEAR(p.zeroY, 60 + 300 * 134 / 400.0, 1e-9);
    EXPECT_TRUE(p.bars[1].outflow);
    EXPECT_NEAR(p.bars[1].rect.top(), p.zeroY, 1e-9);
    EXPECT_NEAR(p.bars[1].rect.height(), 33.5, 1e-6);
    EXPECT_TRUE(p.bars[2].rect.isEmpty());
    EXPECT_DOUBLE_EQ(p.bars[3].rect.height(), 1);
    const double gap = (340 - 16) / 5.0;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(p.bars[i].rect.isEmpty() ? days[i].centerX - 2 : p.bars[i].rect.left(), 10 + gap + i * (gap + 4), 1e-9);
    // Fewer than five days: all four sums are the sum of every day.
    for (double s : p.sums)
        EXPECT_NEAR(s, 200.0001, 1e-3);
    // The highest close on the top of the area, the lowest on its bottom.
    ASSERT_EQ(p.closeLine.size(), 1);
    EXPECT_NEAR(p.closeLine[0].first().y(), 194, 1e-6);
    EXPECT_NEAR(p.closeLine[0].last().y(), 60, 1e-6);
}

TEST(CapitalFlowRules, PeriodSumsTakeTheLatestDays)
{
    QList<QVDayInflowModel> days;
    for (int i = 1; i <= 25; ++i)
        days << day("d", QByteArray::number(i).constData(), "10");
    const DayInflowPlot p = dayInflowPlot(days, 360, 0, 0);
    EXPECT_DOUBLE_EQ(p.sums[0], 21 + 22 + 23 + 24 + 25);
    EXPECT_DOUBLE_EQ(p.sums[1], (16 + 25) * 10 / 2);
    EXPECT_DOUBLE_EQ(p.sums[2], (6 + 25) * 20 / 2);
    EXPECT_DOUBLE_EQ(p.sums[3], 25 * 26 / 2);
}

TEST(CapitalFlowRules, ADayWithoutACloseEndsTheCloseLineSegment)
{
    QList<QVDayInflowModel> days{day("a", "10", "10"), day("b", "20", "12"), day("c", "30", ""),
                                 day("d", "40", "11"), day("e", "", "13"), day("f", "50", "14")};
    const DayInflowPlot p = dayInflowPlot(days, 360, 0, 0);
    ASSERT_EQ(p.closeLine.size(), 2);
    EXPECT_EQ(p.closeLine[0].size(), 2); // a, b
    // d and f: the day without a flow text gets no point but does not break the line.
    EXPECT_EQ(p.closeLine[1].size(), 2);
    EXPECT_DOUBLE_EQ(p.closeLine[1][0].x(), days[3].centerX);
    EXPECT_DOUBLE_EQ(p.closeLine[1][1].x(), days[5].centerX);
    // The day without a close keeps its bar and its centre.
    EXPECT_FALSE(p.bars[2].rect.isEmpty());
    EXPECT_GT(days[2].centerX, days[1].centerX);
}

TEST(CapitalFlowRules, HoverFindsBarCentresAndKeepsTheDateInside)
{
    QList<QVDayInflowModel> days{day("a", "1", "1"), day("b", "2", "2"), day("c", "3", "3")};
    dayInflowPlot(days, 360, 0, 0);
    EXPECT_EQ(searchDayIndex(days, days[1].centerX + 1.9), 1);
    EXPECT_EQ(searchDayIndex(days, days[1].centerX - 2), -1);
    EXPECT_EQ(searchDayIndex(days, (days[0].centerX + days[1].centerX) / 2), -1);
    EXPECT_DOUBLE_EQ(hoverDateX(12, 40, 360), 10);
    EXPECT_DOUBLE_EQ(hoverDateX(348, 40, 360), 310);
    EXPECT_DOUBLE_EQ(hoverDateX(180, 40, 360), 160);
}
