// The top-10 broker estimate's rules: one bar scale for both lists, clamped bars, the bar cell's
// geometry in both styles, the number formats and the window's price line.
#include "data/security/QVStockModel.h"
#include "proto/ccass.pb.h"
#include "quote/model/BrokerTradeEstimateRules.h"

#include <gtest/gtest.h>

using namespace qv::BrokerEstimate;

namespace {

// The net volume goes in as text, the way the message carries it, so a test can feed exponents and
// figures too large for an integer and leave the parsing to the rules.
BrokerDealing dealing(const char* code, const char* net)
{
    BrokerDealing d;
    d.set_brokercode(code);
    d.set_netvolume(net);
    return d;
}

TEST(BrokerEstimateRules, OneScaleServesBothListsAndBarsAreClamped)
{
    BrokerDealingTop10Response answer;
    *answer.add_top10buy() = dealing("1", "4000");
    *answer.add_top10buy() = dealing("2", "1000");
    *answer.add_top10sell() = dealing("3", "8000");
    // The maximum runs over buys and sells together. The sell of 8000 therefore sets the scale for
    // the buys: 4000 / 8000 = 0.5 and 1000 / 8000 = 0.125.
    EXPECT_EQ(maxNetVolume(answer), 8000);
    // The maximum is an argument and not worked out from the list given; otherwise the largest buy
    // would get a full bar next to a larger sell.
    const QList<BrokerDealingSubObj> buys = rowsOf({answer.top10buy().begin(), answer.top10buy().end()}, 8000);
    ASSERT_EQ(buys.size(), 2);
    EXPECT_DOUBLE_EQ(buys[0].fProgress, 0.5);
    EXPECT_DOUBLE_EQ(buys[1].fProgress, 0.125);
    // A maximum of 0 gives no bar; negative fractions clamp to 0, large ones to 1.
    EXPECT_DOUBLE_EQ(rowsOf({dealing("1", "500")}, 0)[0].fProgress, 0);
    BrokerDealingTop10Response none;
    *none.add_top10sell() = dealing("1", "-5");
    // A side with only negative figures leaves the maximum at 0, which rowsOf takes as "no bar"
    // instead of dividing by it.
    EXPECT_EQ(maxNetVolume(none), 0);
    // Only the first entry names std::pair: the element type is deduced from it and the bare
    // braces convert to it.
    for (const auto& [in, out] : {std::pair{-0.5, 0.0}, {0.0, 0.0}, {0.4, 0.4}, {1.0, 1.0}, {7.0, 1.0}})
        EXPECT_DOUBLE_EQ(clampProgress(in), out) << in;
}

TEST(BrokerEstimateRules, AFigureNoWholeNumberHoldsCountsAsNone)
{
    // Figures written with an exponent or far beyond what a 64-bit integer holds.
    BrokerDealingTop10Response answer;
    *answer.add_top10buy() = dealing("1", "7e99");
    *answer.add_top10buy() = dealing("2", "9.3e18");
    *answer.add_top10sell() = dealing("3", "-1e300");
    *answer.add_top10sell() = dealing("4", "2e3");
    // A signed 64-bit integer ends near 9.22e18, so 9.3e18 is just past it and the other two far
    // outside. They count as 0, which leaves 2e3 = 2000 as the maximum.
    EXPECT_EQ(maxNetVolume(answer), 2000) << "a figure in range still counts by its whole part";
    for (const BrokerDealingSubObj& row : rowsOf({answer.top10buy().begin(), answer.top10buy().end()}, 2000))
        EXPECT_DOUBLE_EQ(row.fProgress, 0) << row.netVolume.toStdString();
    EXPECT_EQ(fourFigures(QStringLiteral("7e99")), fourFigures(QStringLiteral("0")));
}

TEST(BrokerEstimateRules, BarGeometryOfBothStyles)
{
    // With style 1 and width 300 the text takes 0.3 * 300 = 90, the bar starts 4 further at 94 and
    // gets the remaining 206. At width 100 the text would be 30, is raised to 56, and the bar runs
    // from 60 to 100.
    struct Case {
        int style;
        double width;
        double textX, textWidth, barX, barFull;
    } cases[] = {
        {1, 100, 0, 56, 60, 40},   // the text box never narrower than 56
        {1, 300, 0, 90, 94, 206},  // 0.3 of the width
        {0, 85, 2, 81, 0, 81},     // compact: the bar under the number, cell width less 4
    };
    for (const Case& c : cases) {
        const BarGeometry g = barGeometry(c.style, c.width, 16, 14, 10);
        EXPECT_DOUBLE_EQ(g.text.x(), c.textX) << c.width;
        EXPECT_DOUBLE_EQ(g.text.width(), c.textWidth) << c.width;
        EXPECT_DOUBLE_EQ(g.bar.x(), c.barX) << c.width;
        EXPECT_DOUBLE_EQ(g.bar.width(), c.barFull) << c.width;
        // Both styles put the bar at the same height: a bar 10 high centred in 16 starts at (16 -
        // 10) / 2 = 3.
        EXPECT_DOUBLE_EQ(g.bar.y(), 3) << c.width;
    }
}

TEST(BrokerEstimateRules, NumberTextsAndColumns)
{
    EXPECT_EQ(fourFigures(QStringLiteral("0")), QStringLiteral("0.000"));
    EXPECT_EQ(orDash(QString()), QStringLiteral("--"));
    EXPECT_EQ(orDash(QStringLiteral("1.5%")), QStringLiteral("1.5%"));
    EXPECT_TRUE(riskLine(QStringLiteral("2026-12-13 10:00")).contains(QStringLiteral("2026/12/13 10:00")));
    const QList<Column> buy = detailColumns(0), sell = detailColumns(1);
    ASSERT_EQ(buy.size(), 8);
    int total = 0;
    for (const Column& c : buy)
        total += c.width;
    // The widths are checked as a sum, so widening one column means narrowing another or changing
    // the expected total here.
    EXPECT_EQ(total, 696);
    EXPECT_EQ(buy[2].titleKey, QStringLiteral("净买入量"));
    EXPECT_EQ(sell[2].titleKey, QStringLiteral("净卖出量"));
}

TEST(BrokerEstimateRules, PriceLineRisingFallingUnchangedAndWithoutPreviousClose)
{
    // The sign of the change picks the arrow and the leading plus. An unchanged price has neither,
    // but keeps its trailing space, and its change "0" is written out as 0.000.
    struct Case {
        const char *last, *change, *percent, *preClose;
        QString price, line;
    } cases[] = {
        {"101.000", "1.000", "0.99%", "100.000", QStringLiteral("101.000↑ "), QStringLiteral("+1.000  +0.99%")},
        {"99.000", "-1.000", "-1.00%", "100.000", QStringLiteral("99.000↓ "), QStringLiteral("-1.000  -1.00%")},
        {"100.000", "0", "0.00%", "100.000", QStringLiteral("100.000 "), QStringLiteral("0.000  0.00%")},
        // Without a previous close the change is unknown: the live price still shows.
        {"12.340", "12.340", "0.00%", "0", QStringLiteral("12.340 "), QStringLiteral("--  --")},
    };
    for (const Case& c : cases) {
        // A new model for each case keeps a figure of the previous one from leaking into the line.
        QVStockModel q;
        q.setLastPrice(QString::fromLatin1(c.last));
        q.setHighAndLow(QString::fromLatin1(c.change));
        q.setHighAndLowLimited(QString::fromLatin1(c.percent));
        q.setPreClosePrice(QString::fromLatin1(c.preClose));
        const PriceLine line = priceLine(q, 0, 0, QStringLiteral("00700.HK"));
        EXPECT_EQ(line.price, c.price) << c.last;
        EXPECT_EQ(line.change, c.line) << c.last;
    }
}

} // namespace
