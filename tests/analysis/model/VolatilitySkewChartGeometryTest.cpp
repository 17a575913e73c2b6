// The skew curves and the skew chart's scales without a widget: which points each option type
// and axis keeps and in which order, the equal strike slots and the reversed delta axis, the
// last-price marker between slots or at the at-the-money delta, the flat and single-strike
// cases, the labels after a clear, the pointer snapping and the hover box's side.
#include "analysis/model/volatility/QVVolatiSkeChartGeometry.h"

#include <gtest/gtest.h>

namespace {

using SkG = QVVolatiSkeChartGeometry;

struct SkewPoint {
    double strike;
    const char* iv;
    bool call;
    const char* delta;
};

QVOptVolatiSkeModelPtr skewCurve(std::initializer_list<SkewPoint> points)
{
    auto curve = std::make_shared<QVOptVolatiSkeModel>();
    curve->expireDate = QStringLiteral("2024-01-19");
    curve->showColor = QColor("#F5A623");
    for (const SkewPoint& p : points)
        curve->dataArray << QVVolatiSkeCurves::pointOf(QString::number(p.strike), QString::fromLatin1(p.iv),
                                                       p.call ? QStringLiteral("C") : QStringLiteral("P"),
                                                       QString::fromLatin1(p.delta));
    return curve;
}

QStringList xsOf(const QVOptVolatiSkeModelPtr& c)
{
    QStringList out;
    for (const auto& vo : c->drawArr)
        out << vo->pointX;
    return out;
}

const QSizeF kSkewSize(468, 235); // plot 400 x 200

} // namespace

TEST(VolatilitySkewChart, TheFilterKeepsPointsByTypeAndAxisInDrawingOrder)
{
    auto c = skewCurve({{110, "30", true, "0.2"},
                        {100, "28", true, "0.5"},
                        {105, "29", true, "0.35"},
                        {90, "33", false, "-0.2"},
                        {100, "27", false, "-0.5"},
                        {95, "31", false, "-0.35"}});
    EXPECT_FALSE(QVVolatiSkeCurves::pointOf(QStringLiteral("120"), QString(), QStringLiteral("C"), QStringLiteral("0.1")))
        << "an option without a volatility is left out";
    EXPECT_EQ(c->dataArray[0]->strikePrice, QStringLiteral("110.00"));

    struct Case {
        unsigned skeType, coordType;
        QStringList xs;
    };
    const Case cases[] = {
        // Out of the money: calls above 100, puts below; the strike of 100 belongs to neither half.
        {0, 0, {"90.00", "95.00", "105.00", "110.00"}},
        {0, 1, {"90.00", "95.00", "105.00", "110.00"}}, // the delta axis counts only for calls or puts
        {1, 0, {"100.00", "105.00", "110.00"}},
        {1, 1, {"0.5", "0.35", "0.2"}},   // highest delta first
        {2, 1, {"-0.2", "-0.35", "-0.5"}}, // descending too
        {2, 0, {"90.00", "95.00", "100.00"}},
    };
    for (const Case& k : cases) {
        QVVolatiSkeCurves::filtrateDrawData({c}, k.skeType, k.coordType, QStringLiteral("100.00"));
        EXPECT_EQ(xsOf(c), k.xs) << k.skeType << "/" << k.coordType;
        EXPECT_EQ(c->modelInfo.size(), c->drawArr.size());
        EXPECT_TRUE(c->pointArray.isEmpty());
    }
    // Without a last price every call with a positive strike stays and every put goes.
    QVVolatiSkeCurves::filtrateDrawData({c}, 0, 0, QString());
    EXPECT_EQ(xsOf(c), (QStringList{"100.00", "105.00", "110.00"}));
}

TEST(VolatilitySkewChart, StrikesStandInEqualSlotsAndTheLastPriceBetweenThem)
{
    auto c = skewCurve({{90, "30", true, ""}, {95, "28", true, ""}, {100, "26", true, ""}, {200, "34", true, ""}});
    QVVolatiSkeCurves::filtrateDrawData({c}, 1, 0, QString());
    SkG g;
    g.caculateChartDataOnCoordinate({c}, 0);
    g.caculatePointsInCoord({c}, kSkewSize, 0);
    EXPECT_DOUBLE_EQ(g.perPriceW(), 100); // 400 / 4 slots
    ASSERT_EQ(c->pointArray.size(), 4);
    EXPECT_EQ(c->pointArray[0], QPointF(53, 20 + (30 - 26) * 200.0 / 8));
    EXPECT_DOUBLE_EQ(c->pointArray[3].x(), 353) << "one slot short of the right edge";
    EXPECT_DOUBLE_EQ(c->pointArray[2].y(), 20);
    EXPECT_DOUBLE_EQ(c->pointArray[3].y(), 220);
    EXPECT_EQ(g.middleX(), QStringLiteral("95.00")) << "the lower middle";

    EXPECT_DOUBLE_EQ(*g.lastPriceX(QStringLiteral("150.00"), 0, 0), 253 + 50);
    EXPECT_DOUBLE_EQ(*g.lastPriceX(QStringLiteral("95.00"), 0, 0), 153);
    EXPECT_FALSE(g.lastPriceX(QStringLiteral("80.00"), 0, 0));
    EXPECT_FALSE(g.lastPriceX(QStringLiteral("250.00"), 0, 0));
    EXPECT_EQ(g.xEndLabels(0), std::make_pair(QStringLiteral("90.00"), QStringLiteral("200.00")));
    EXPECT_EQ(g.volatilityLabels(), (QStringList{"26.00%", "28.00%", "30.00%", "32.00%", "34.00%"}));

    // Snapping: within half a slot of a strike.
    EXPECT_EQ(g.searchPointInfoWithCurrentX(190, 0), QStringLiteral("95.00"));
    EXPECT_EQ(g.searchPointInfoWithCurrentX(160, 0), QStringLiteral("95.00"));
    EXPECT_EQ(g.searchPointInfoWithCurrentX(103, 0), QString()) << "exactly halfway finds none";
    EXPECT_EQ(g.volatilityTextAt(120, 0), QStringLiteral("30.00%"));

    // A clear keeps the x values: the labels then read 0.
    g.clearData();
    EXPECT_EQ(g.volatilityLabels(), QStringList(5, QStringLiteral("0.00%")));
    EXPECT_EQ(g.xEndLabels(0).second, QStringLiteral("0.00"));
    EXPECT_FALSE(g.middleLineX(0));
}

TEST(VolatilitySkewChart, TheDeltaAxisRunsFromTheLargestDeltaAndPutsEndAtZero)
{
    auto calls = skewCurve({{90, "30", true, "0.9"}, {100, "25", true, "0.5"}, {110, "28", true, "0.1"}});
    QVVolatiSkeCurves::filtrateDrawData({calls}, 1, 1, QString());
    SkG g;
    g.caculateChartDataOnCoordinate({calls}, 1);
    g.caculatePointsInCoord({calls}, kSkewSize, 1);
    ASSERT_EQ(calls->pointArray.size(), 3);
    EXPECT_NEAR(calls->pointArray[0].x(), 53, 1e-4);
    EXPECT_NEAR(calls->pointArray[2].x(), 453, 1e-4);
    EXPECT_NEAR(*g.lastPriceX(QStringLiteral("101.30"), 1, 1), calls->pointArray[1].x(), 1e-4);
    EXPECT_EQ(g.xEndLabels(1), std::make_pair(QStringLiteral("0.900"), QStringLiteral("0.100")));
    EXPECT_EQ(g.middleX(), QStringLiteral("0.500"));
    EXPECT_EQ(g.searchPointInfoWithCurrentX(60, 1), QStringLiteral("0.9"));
    EXPECT_EQ(g.volatilityTextAt(20, 1), QStringLiteral("25.000%"));

    auto puts = skewCurve({{110, "30", false, "-0.9"}, {100, "25", false, "-0.5"}, {90, "28", false, "-0.1"}});
    QVVolatiSkeCurves::filtrateDrawData({puts}, 2, 1, QString());
    g.caculateChartDataOnCoordinate({puts}, 1);
    g.caculatePointsInCoord({puts}, kSkewSize, 1);
    EXPECT_DOUBLE_EQ(g.maxX(), 0) << "the range starts at 0";
    EXPECT_EQ(g.xEndLabels(1), std::make_pair(QStringLiteral("0.000"), QStringLiteral("0.900")));
    EXPECT_NEAR(puts->pointArray.last().x(), 453, 1e-4) << "-0.9 at the right edge";
    // Near 0 nothing is nearer than the empty start: no value.
    EXPECT_EQ(g.searchPointInfoWithCurrentX(54, 1), QString());
}

TEST(VolatilitySkewChart, FlatVolatilitiesAndASingleStrikeSitOnTheAxes)
{
    auto flat = skewCurve({{90, "30", true, ""}, {95, "30", true, ""}, {100, "30", true, ""}});
    QVVolatiSkeCurves::filtrateDrawData({flat}, 1, 0, QString());
    SkG g;
    g.caculateChartDataOnCoordinate({flat}, 0);
    g.caculatePointsInCoord({flat}, kSkewSize, 0);
    EXPECT_EQ(g.perVoH(), 0);
    for (const QPointF& p : flat->pointArray)
        EXPECT_DOUBLE_EQ(p.y(), 20);
    EXPECT_EQ(g.volatilityLabels(), QStringList(5, QStringLiteral("30.00%")));
    EXPECT_EQ(g.volatilityTextAt(150, 0), QStringLiteral("30.00%"));

    auto one = skewCurve({{100, "30", true, ""}});
    auto other = skewCurve({{100, "35", true, ""}});
    QVVolatiSkeCurves::filtrateDrawData({one, other}, 1, 0, QString());
    g.caculateChartDataOnCoordinate({one, other}, 0);
    g.caculatePointsInCoord({one, other}, kSkewSize, 0);
    EXPECT_EQ(g.perPriceW(), 0);
    EXPECT_DOUBLE_EQ(other->pointArray[0].x(), 53);
    for (double px : {53.0, 200.0, 450.0})
        EXPECT_EQ(g.searchPointInfoWithCurrentX(px, 0), QString());
}

TEST(VolatilitySkewChart, TheHoverBoxGoesToTheFarSideOfThePointer)
{
    struct Case {
        double px, boxWidth, current, left;
    };
    const Case cases[] = {
        {60, 190, 53, 263},   // near the left: at the right end (468 - 15 - 190)
        {242, 190, 53, 263},  // still below 53 + 190
        {250, 190, 263, 263}, // in between: it stays where it was
        {250, 190, 53, 53},
        {279, 190, 263, 53},  // past 468 - 190: at the left end
        {150, 130, 53, 323},  // the comparison chart's narrower box: below 183
        {200, 130, 323, 323},
        {400, 130, 323, 53},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SkG::boxLeft(c.px, 468, c.boxWidth, c.current), c.left) << c.px << " " << c.current;
    EXPECT_DOUBLE_EQ(SkG::xLabelLeft(40, 30, 468), 53);
    EXPECT_DOUBLE_EQ(SkG::xLabelLeft(460, 30, 468), 438);
    EXPECT_DOUBLE_EQ(SkG::volatilityLabelY(5, 235), 20);
    EXPECT_DOUBLE_EQ(SkG::volatilityLabelY(240, 235), 221);
}
