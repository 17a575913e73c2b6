// The analyzer's first-day distribution: bucket labels and tones from the server's keys, the
// axis maximum and labels, bar sizes and places for chart widths, which bucket titles are drawn,
// the hovered bucket and where the hover parts go, and the hover box's share text.
#include "analysis/model/ipo/QVNewStockAnalyzerDistribution.h"

#include "proto/ipo.pb.h"

#include <gtest/gtest.h>

namespace {

using AnalyzerChartTone = QVNewStockAnalyzerChartModel::Tone;

NewIpoPickResultResponse distributionAnswer(const std::vector<std::pair<const char*, int>>& buckets,
                                            const char* up = "", const char* down = "")
{
    NewIpoPickResultResponse a;
    for (const auto& [range, count] : buckets) {
        PreIpoHighLowRangeDataVO* b = a.add_preipohighlowrangevolist();
        b->set_range(range);
        b->set_count(count);
        b->set_rate("1.00%");
    }
    a.set_uprate(up);
    a.set_downrate(down);
    return a;
}

} // namespace

TEST(NewStockAnalyzerDistribution, BucketsKeepTheServerOrderWithLabelsAndTonesByKey)
{
    QVNewStockAnalyzerDistribution d;
    const qint64 largest = d.takeAnswer(distributionAnswer(
        {{"high70", 3}, {"zero", 7}, {"low40", 2}, {"low0_10", -4}, {"someday", 1}}, "61.54%", ""));
    EXPECT_EQ(largest, 7);
    EXPECT_EQ(d.upRateStr(), u"61.54%");
    EXPECT_EQ(d.downRateStr(), u"--");
    struct Row {
        const char* title;
        AnalyzerChartTone tone;
        qint64 count;
    };
    const Row expected[] = {{">70%", AnalyzerChartTone::Rise, 3}, {"0%", AnalyzerChartTone::Same, 7}, {"<-40%", AnalyzerChartTone::Fall, 2},
                            {"-10%~0%", AnalyzerChartTone::Fall, 0}, {"--", AnalyzerChartTone::Same, 1}};
    ASSERT_EQ(d.dataArray().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.dataArray().at(i)->title, QString::fromUtf8(expected[i].title)) << i;
        EXPECT_EQ(d.dataArray().at(i)->tone, expected[i].tone) << i;
        // A negative count from the server counts as none.
        EXPECT_EQ(d.dataArray().at(i)->count, expected[i].count) << i;
    }
    // The record of a key lives on, so its bar can grow from the height it showed.
    const QVNewStockAnalyzerChartModelPtr zero = d.dataArray().at(1);
    zero->currentHeight = 42;
    EXPECT_EQ(d.takeAnswer(distributionAnswer({{"zero", 0}})), 0);
    ASSERT_EQ(d.dataArray().size(), 1);
    EXPECT_EQ(d.dataArray().first(), zero);
    EXPECT_EQ(zero->currentHeight, 42);
    EXPECT_EQ(d.upRateStr(), u"--");
}

TEST(NewStockAnalyzerDistribution, AxisMaximumRoundsUpToFivesAndKeepsItselfWithoutCounts)
{
    struct Case {
        qint64 largest, previous, axis;
        const char* labels;
    };
    const Case cases[] = {{12, 0, 15, "0 3 6 9 12 15"}, {10, 0, 10, "0 2 4 6 8 10"}, {1, 0, 5, "0 1 2 3 4 5"},
                          {0, 0, 0, "0 0 0 0 0 0"},     {0, 15, 15, "0 3 6 9 12 15"}};
    for (const Case& c : cases) {
        const qint64 axis = QVNewStockAnalyzerChartGeometry::showMaxCount(c.largest, c.previous);
        EXPECT_EQ(axis, c.axis) << c.largest;
        QStringList labels;
        for (int k = 0; k <= 5; ++k)
            labels << QVNewStockAnalyzerChartGeometry::axisLabel(axis, k);
        EXPECT_EQ(labels.join(u' '), QString::fromLatin1(c.labels)) << c.largest;
    }
}

TEST(NewStockAnalyzerDistribution, BarsFillTheirSlotsUpToFortyPointsAndThinTheTitlesOnNarrowSlots)
{
    const auto narrow = QVNewStockAnalyzerChartGeometry::forSize(QSizeF(500, 300), 9);
    EXPECT_DOUBLE_EQ(narrow.coordWidth, 450);
    EXPECT_DOUBLE_EQ(narrow.barWidth, 25);
    EXPECT_DOUBLE_EQ(narrow.barMargin, 25);
    EXPECT_DOUBLE_EQ(narrow.slot(), 50);
    QList<int> drawn;
    for (int i = 0; i < 9; ++i)
        if (narrow.titleShown(i))
            drawn << i;
    EXPECT_EQ(drawn, (QList<int>{1, 3, 5, 7}));

    const auto wide = QVNewStockAnalyzerChartGeometry::forSize(QSizeF(1000, 300), 9);
    EXPECT_DOUBLE_EQ(wide.barWidth, 40);
    EXPECT_NEAR(wide.barMargin, (950.0 - 360.0) / 9, 1e-9);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(wide.titleShown(i)) << i;
    // The first bar sits half a gap in; every bar stands on the base line 20 points up.
    const QRectF first = wide.barRect(0, 100);
    EXPECT_NEAR(first.left(), 30 + wide.barMargin / 2, 1e-9);
    EXPECT_DOUBLE_EQ(first.bottom(), 280);
    EXPECT_DOUBLE_EQ(wide.gridLineY(0), 280);
    EXPECT_DOUBLE_EQ(wide.gridLineY(5), 30);

    // The tallest of 12 under an axis of 15 reaches 12/15 of the plot; 10 under 10 the top line.
    EXPECT_DOUBLE_EQ(wide.barHeight(12, 15), 250.0 * 12 / 15);
    EXPECT_DOUBLE_EQ(wide.barHeight(10, 10), 250);
    EXPECT_DOUBLE_EQ(wide.barHeight(3, 0), 0);
}

TEST(NewStockAnalyzerDistribution, HoverTakesTheNearestBarAndKeepsItsPartsInsideThePlot)
{
    const auto g = QVNewStockAnalyzerChartGeometry::forSize(QSizeF(500, 300), 9);
    EXPECT_EQ(g.hoveredIndex(g.barCentre(2)), 2);
    EXPECT_EQ(g.hoveredIndex(g.barCentre(2) + 24.9), 2);
    // Exactly between two bars: neither.
    EXPECT_EQ(g.hoveredIndex((g.barCentre(2) + g.barCentre(3)) / 2), -1);
    // Left of the first bar's half slot: none.
    EXPECT_EQ(g.hoveredIndex(g.barCentre(0) - 25), -1);

    // The info box stands right of the line, or left of it where it would pass the plot's edge,
    // its top on the top grid line.
    const QRectF left = g.infoBoxRect(g.barCentre(0));
    EXPECT_DOUBLE_EQ(left.left(), g.barCentre(0));
    EXPECT_DOUBLE_EQ(left.top(), g.gridLineY(5));
    EXPECT_EQ(left.size(), QSizeF(180, 50));
    EXPECT_DOUBLE_EQ(g.infoBoxRect(g.barCentre(8)).right(), g.barCentre(8));
    // The range label never starts left of 0 nor passes the plot's right edge.
    EXPECT_DOUBLE_EQ(g.rangeLabelRect(10, 60).left(), 0);
    EXPECT_DOUBLE_EQ(g.rangeLabelRect(g.barCentre(8), 60).right(), 30 + g.coordWidth);
}

TEST(NewStockAnalyzerDistribution, ShareTextIsTheCountAndItsPercentOfTheTotal)
{
    EXPECT_EQ(newStockAnalyzerShareText(3, 8), QStringLiteral("3只(37.50%)"));
    EXPECT_EQ(newStockAnalyzerShareText(0, 0), QStringLiteral("0只(0.00%)"));
    // The shares of a result add up to 100% up to rounding.
    const qint64 counts[] = {1, 1, 1};
    double sum = 0;
    for (qint64 c : counts)
        sum += newStockAnalyzerShareText(c, 3).section(u'(', 1).chopped(2).toDouble();
    EXPECT_NEAR(sum, 100, 0.02);
}
