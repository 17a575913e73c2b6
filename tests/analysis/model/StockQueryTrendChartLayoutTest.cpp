// The trend chart's layout: the three scales and their texts, the stacked bands, the month
// axis, resizing, the hover's date, circles and legend values, and the legend toggles.
#include "analysis/model/ccass/QVStockQueryLineChartLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Layout = QVStockQueryLineChartLayout;

// Lists the days from Monday to Friday as ISO text, both ends included. Public holidays are not
// left out, and a `from` after `to` gives an empty list.
QStringList weekdays(const QDate& from, const QDate& to)
{
    QStringList out;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            out << d.toString(Qt::ISODate);
    return out;
}

// Builds a percentage line. The maximum and minimum are taken as given and not worked out from
// `values`, so a caller sets the scale by them. Dates beyond the end of `values` get a point
// without a percentage.
QVHistoryStockItemModel line(const QStringList& dates, const QList<double>& values, const char* max, const char* min = "0")
{
    QVHistoryStockItemModel l;
    l.setSelect(true);
    l.setMaxHoldingPercent(QString::fromLatin1(max));
    l.setMinHoldingPercent(QString::fromLatin1(min));
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    for (int i = 0; i < dates.size(); ++i) {
        QVHistoryStockLineChartModel p;
        p.setTradeDate(dates.at(i));
        if (i < values.size())
            p.setHoldPercent(QString::number(values.at(i)));
        points->append(p);
    }
    l.setDataArray(points);
    // The two colours differ on purpose, so a test can tell which of them a hover circle takes.
    l.setShowColor(Qt::red);
    l.setBorderColor(Qt::darkRed);
    return l;
}

// Builds a price line and works out its highest and lowest close. The closes repeat when there are
// more dates than values, so one close gives a flat line; the list must not be empty, as its size
// is the divisor.
QVHistoryStockItemModel price(const QStringList& dates, const QList<double>& closes)
{
    QVHistoryStockItemModel l;
    l.setName(QStringLiteral("价格"));
    l.setSelect(true);
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    double hi = 0, lo = 1e30;
    for (int i = 0; i < dates.size(); ++i) {
        QVHistoryStockLineChartModel p;
        p.setTradeDate(dates.at(i));
        p.setPrice(QString::number(closes.at(i % closes.size())));
        hi = std::max(hi, closes.at(i % closes.size()));
        lo = std::min(lo, closes.at(i % closes.size()));
        points->append(p);
    }
    l.setDataArray(points);
    l.setMaxPrice(hi);
    l.setMinPrice(lo);
    return l;
}

QStringList texts(const QList<Layout::AxisText>& list)
{
    QStringList out;
    for (const auto& t : list)
        out << t.text;
    return out;
}

// Five dates in a frame 821 wide put date i at 10.5 + 200 * i, and y grows upwards from the bottom
// of each chart. Tests call loadDefault() or reload() first, then read the texts and points the
// layout worked out.
class StockQueryTrendLayout : public ::testing::Test {
protected:
    Layout layout;
    const QStringList days{"2025-12-01", "2025-12-02", "2025-12-03", "2025-12-04", "2025-12-05"};

    void SetUp() override { layout.resize(QSizeF(821, 340)); } // xPerMargin = 200 over 5 dates

    // Participants with maxima 20.0, 10.2 and 7.0 (sum 37.2); concentration 12.3 to 37.2.
    void loadDefault(const QList<double>& closes = {10, 20, 15, 12, 18})
    {
        // The arguments are the dates, the participants of the rank chart, the concentration lines
        // of the other chart, and the price that both charts share.
        layout.reload(days,
                      {line(days, {20, 18, 16, 14, 12}, "20.0"), line(days, {10.2, 9, 8, 7, 6}, "10.2"),
                       line(days, {7, 6, 5, 4, 3}, "7.0")},
                      {line(days, {37.2, 30, 25, 20, 15}, "37.2", "15"), line(days, {12.3, 20, 30, 32, 34}, "34", "12.3")},
                      price(days, closes));
    }
};

} // namespace

TEST_F(StockQueryTrendLayout, RankScaleSumsTheShownMaximaAndStacksTheBands)
{
    // The maxima add up to 37.2, which rounds up to 40. The four labels stand at the lower end of
    // each quarter, so 40 itself has no label.
    loadDefault();
    EXPECT_EQ(layout.yRankMaxPercent(), 40);
    EXPECT_EQ(texts(layout.rankYTexts()), (QStringList{"0.00%", "10.00%", "20.00%", "30.00%"}));
    const auto& second = *layout.rankInfoModels().at(1).pointArray();
    ASSERT_EQ(second.size(), 5);
    EXPECT_DOUBLE_EQ(second.at(0).x(), 10.5);
    EXPECT_DOUBLE_EQ(second.at(1).x(), 210.5);
    // The second band lies on the first: 20 + 10.2 of 40 over 119 points.
    EXPECT_NEAR(second.at(0).y(), 107.5 + 119 * 30.2 / 40, 1e-3);

    // With all participants hidden the sum is 0, so the scale and its labels fall to zero.
    for (int i = 0; i < 3; ++i)
        layout.toggleLegendEntry(true, i);
    EXPECT_EQ(layout.yRankMaxPercent(), 0);
    EXPECT_EQ(texts(layout.rankYTexts()), (QStringList{"0.00%", "0.00%", "0.00%", "0.00%"}));
    EXPECT_TRUE(layout.rankInfoSelectModels().isEmpty());
}

TEST_F(StockQueryTrendLayout, HidingAParticipantRescalesToTheOthers)
{
    loadDefault();
    layout.toggleLegendEntry(true, 0); // 10.2 + 7.0 = 17.2 -> 20
    EXPECT_EQ(layout.yRankMaxPercent(), 20);
    EXPECT_EQ(layout.rankInfoSelectModels(), (QList<int>{1, 2}));
    // Hidden participants keep their place in rankInfoModels, so index 1 is still the second one,
    // now the lowest band shown.
    const auto& bottom = *layout.rankInfoModels().at(1).pointArray();
    EXPECT_NEAR(bottom.at(0).y(), 107.5 + 119 * 10.2 / 20, 1e-3) << "the first shown band starts at the bottom";
}

TEST_F(StockQueryTrendLayout, ConcentrationScaleRoundsOutToMultiplesOfFive)
{
    loadDefault();
    // The lowest minimum, 12.3, goes down to 10 and the highest maximum, 37.2, goes up to 40. The
    // 30 percent between them get 2 points each, so 37.2 lies 54.4 above the bottom of the chart.
    EXPECT_EQ(layout.yTop5MinPercent(), 10);
    EXPECT_EQ(layout.yTop5MaxPercent(), 40);
    EXPECT_DOUBLE_EQ(layout.yTop5PerPercentHeight(), 2);
    EXPECT_EQ(texts(layout.top5YTexts()), (QStringList{"10.00%", "40.00%"}));
    EXPECT_NEAR(layout.topInfoModels().at(0).pointArray()->at(0).y(), 21.5 + 27.2 * 2, 1e-3);

    layout.reload(days, {}, {line(days, {35}, "35.0", "20")}, price(days, {1, 2}));
    EXPECT_EQ(layout.yTop5MaxPercent(), 40) << "a maximum on a multiple of 5 goes one step higher";
    // The first argument false picks the concentration legend. Hiding its one line leaves no
    // range, so both labels read zero.
    layout.toggleLegendEntry(false, 0);
    EXPECT_EQ(texts(layout.top5YTexts()), (QStringList{"0.00%", "0.00%"}));
}

TEST_F(StockQueryTrendLayout, PriceScalePadsTheRangeOnBothCharts)
{
    // The closes run from 10 to 20, and a tenth of that range is added at both ends: 9 to 21. The
    // rank chart labels it in steps of 3, the other chart just at the ends.
    loadDefault({10, 20, 15, 12, 18});
    EXPECT_EQ(texts(layout.rankPriceTexts()), (QStringList{"9.000", "12.000", "15.000", "18.000"}));
    EXPECT_EQ(texts(layout.top5PriceTexts()), (QStringList{"9.000", "21.000"}));
    // The close 20 is 11 above the lower end of a range of 12, so it lies at 11/12 of the 119
    // points.
    EXPECT_NEAR(layout.priceRankModel()->pointArray()->at(1).y(), 107.5 + 11.0 * 119 / 12, 1e-3);

    // The range is 0.99, so the padding of 0.099 would take the low of 0.01 below zero; the scale
    // stops at 0.
    loadDefault({0.01, 1.0, 0.5, 0.3, 0.2});
    EXPECT_DOUBLE_EQ(layout.minPrice(), 0) << "raised from -0.089";

    // Equal closes give a range of 0, so there is no padding and the labels are all the same.
    // Dividing by that range leaves points that are not finite, so code that uses them has to
    // expect this.
    loadDefault({12.5});
    EXPECT_EQ(texts(layout.rankPriceTexts()), (QStringList{"12.500", "12.500", "12.500", "12.500"}));
    for (const QPointF& p : *layout.priceTopModel()->pointArray())
        EXPECT_FALSE(std::isfinite(p.y())) << "equal prices: no price line is drawn";
}

TEST(StockQueryTrendMonths, EverySecondMonthBoundaryGetsALabel)
{
    Layout layout;
    layout.resize(QSizeF(900, 340));
    // Month boundaries fall in December, January, February, March and April, and every second one
    // from the first is labelled. February is the first label in a new year, so it carries the
    // year; the others show just the month.
    const QStringList dates = weekdays(QDate(2023, 11, 1), QDate(2024, 4, 30));
    layout.reload(dates, {}, {}, price(dates, {1, 2}));
    const auto marks = layout.monthMarks();
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks.at(0).label, QStringLiteral("12"));
    EXPECT_EQ(marks.at(1).label, QStringLiteral("2024-02"));
    EXPECT_EQ(marks.at(2).label, QStringLiteral("04"));
    // 2024-02-01 is a Thursday, so it is in the list and the mark stands exactly on its date.
    const qsizetype firstOfFeb = dates.indexOf(QStringLiteral("2024-02-01"));
    EXPECT_NEAR(marks.at(1).x, 10.5 + firstOfFeb * layout.xPerMargin(), 1e-6);

    // Two months have a single boundary, and it gets a label. The spacing is read from the layout
    // because it changes with the number of dates.
    const QStringList two = weekdays(QDate(2024, 3, 1), QDate(2024, 4, 30));
    layout.reload(two, {}, {}, price(two, {1, 2}));
    ASSERT_EQ(layout.monthMarks().size(), 1);
    EXPECT_NEAR(layout.monthMarks().at(0).x, 10.5 + two.indexOf("2024-04-01") * layout.xPerMargin(), 1e-6);

    layout.reload({"2024-03-01"}, {line({"2024-03-01"}, {5}, "5")}, {}, price({"2024-03-01"}, {1}));
    EXPECT_TRUE(layout.monthMarks().isEmpty()) << "a single date: no month axis";
}

TEST_F(StockQueryTrendLayout, ResizingMovesXOnlyAndALowFrameDropsHighPoints)
{
    loadDefault();
    // Copied by value, because resizing works out the points again.
    const QPointF before = layout.topInfoModels().at(0).pointArray()->at(2);
    layout.resize(QSizeF(421, 340));
    const QPointF after = layout.topInfoModels().at(0).pointArray()->at(2);
    EXPECT_DOUBLE_EQ(after.x(), 10.5 + 2 * 100);
    EXPECT_DOUBLE_EQ(after.y(), before.y());

    // The tops of the third band add up to 37.2, 33, 29, 25 and 21. At 119/40 points per percent
    // the first two lie at about 218 and 206, above the limit of 201, and are dropped. In such a
    // frame the position of a point in the list is no longer that of its date.
    layout.resize(QSizeF(421, 280)); // the rank chart's top at 201: the stacked tops fall off
    const auto& top = *layout.rankInfoModels().at(2).pointArray();
    EXPECT_LT(top.size(), 5);
    for (const QPointF& p : top)
        EXPECT_LE(p.y(), 280 - 79);
    EXPECT_EQ(layout.yRankMaxPercent(), 40) << "the scale does not depend on the frame height";
}

TEST_F(StockQueryTrendLayout, HoverPicksTheNearestDateAndKeepsTheTipInside)
{
    loadDefault();
    struct Case {
        double x;
        qint64 index;
    };
    // 110.5 is exactly halfway between the first two dates and goes to the earlier one; 110.6 goes
    // to the later. Positions outside the chart give the first or the last date.
    for (const Case& c : {Case{110.5, 0}, Case{110.6, 1}, Case{-50, 0}, Case{2000, 4}, Case{610.5, 3}})
        EXPECT_EQ(layout.indexForX(c.x), c.index) << c.x;
    // The label is centred on the pointer, so 400 with a width of 60 starts at 370. At 12 it would
    // start at -18 and at 815 it would end at 845, so both are moved to the edge of the frame.
    EXPECT_DOUBLE_EQ(layout.tipLabelX(12, 60), 0);
    EXPECT_DOUBLE_EQ(layout.tipLabelX(815, 60), 821 - 60);
    EXPECT_DOUBLE_EQ(layout.tipLabelX(400, 60), 370);
}

TEST_F(StockQueryTrendLayout, HoverMarksBothChartsAndLeavingRestoresTheLatestValues)
{
    loadDefault();
    // The circle slots are set up before updateCircles fills them for a date, and removeCircles
    // takes them away again.
    layout.setupCircles();
    layout.updateCircles(1);
    ASSERT_EQ(layout.rankCircles().size(), 3);
    // A slot can be empty, so it is asserted before its centre is read.
    ASSERT_TRUE(layout.rankCircles().at(0));
    EXPECT_EQ(layout.rankCircles().at(0)->center, layout.rankInfoModels().at(0).pointArray()->at(1));
    EXPECT_EQ(layout.rankCircles().at(0)->color, QColor(Qt::darkRed)) << "participants: the border colour";
    ASSERT_TRUE(layout.topCircles().at(1));
    // The hover also writes the values of 2025-12-02 into the legend models: 9 for the second
    // participant and 20 for the second concentration line.
    EXPECT_EQ(layout.rankInfoModels().at(1).holdingPercentShow(), QStringLiteral("9%"));
    EXPECT_EQ(layout.topInfoModels().at(1).holdingPercentShow(), QStringLiteral("20%"));
    EXPECT_EQ(layout.rankLegendModels().last().holdingPercentShow(), QStringLiteral("20")) << "a price has no %";
    // The two concentration lines and the price entry.
    EXPECT_EQ(layout.topLegendModels().size(), 3);

    layout.removeCircles();
    // Removing the circles and restoring the legend are separate calls. The second puts back the
    // values of the last date, 6 for the participant and 18 for the price.
    layout.recoverIndicatorData();
    EXPECT_FALSE(layout.hasCircleSlots());
    EXPECT_EQ(layout.rankInfoModels().at(1).holdingPercentShow(), QStringLiteral("6%"));
    EXPECT_EQ(layout.topLegendModels().last().holdingPercentShow(), QStringLiteral("18"));
}

TEST_F(StockQueryTrendLayout, HidingOneLegendsPriceLeavesTheOtherChartsPrice)
{
    loadDefault();
    // The price entry follows the participants in the rank legend, so its index equals their
    // number, here 3.
    const int priceEntry = int(layout.rankInfoModels().size());
    layout.toggleLegendEntry(true, priceEntry);
    EXPECT_FALSE(layout.priceRankModel()->isSelect());
    // The two charts draw the same price from separate models, and each legend switches just its
    // own.
    EXPECT_TRUE(layout.priceTopModel()->isSelect());
    layout.setupCircles();
    // The circles must follow the same choice, or the hover would mark a price line that is not
    // drawn.
    layout.updateCircles(2);
    EXPECT_FALSE(layout.rankPriceCircle()) << "a hidden price line gets no circle";
    EXPECT_TRUE(layout.topPriceCircle());
}
