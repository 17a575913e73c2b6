// The option charts' shared geometry: the price and value mappings of the frame, the zero
// baseline, the hover snapping (a tie keeps the lower price, a mouse outside snaps to an end),
// the tips' texts and clamped places, the point-skipping rule, the cutting of a curve at its
// break-even samples and the profit labels; and the sampled series of a long call and a bull
// spread from the engine cut into pieces that each keep to one side of zero, and their greeks
// sampled over the price band.
#include "analysis/model/options/QVOptChartGeometry.h"
#include "analysis/model/options/QVOptChartRiskSampler.h"
#include "analysis/model/options/QVOptionProfitModel.h"
#include "analysis/model/options/QVOptionsProfitTool.h"
#include "tests/analysis/model/OptionChartLegs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace optchartgeomtest {

using optionchartlegs::chartLeg;
using optionchartlegs::chartParams;

// The grid of the price band with the break-even prices at expiry put in as flagged samples.
QList<QVOptionProfitModel> sampled(const QVOptionsProfitTool::Legs& legs, const QVOptionsProfitParam& p)
{
    const double P = 100, r = 0.3;
    QList<double> prices = QVOptionsProfitTool::generatePricePointsWithMinPrice(P * (1 - r), P * (1 + r), 200);
    const QList<double> beps = QVOptionsProfitTool::calculateBEPWithPrices(prices, nullptr, legs, p, true);
    for (double b : beps)
        if (!prices.contains(b))
            prices.append(b);
    std::sort(prices.begin(), prices.end());
    const QList<double> due = QVOptionsProfitTool::calculateProfitsWithPrices(prices, p, nullptr, legs, true);
    QList<QVOptionProfitModel> models;
    for (qsizetype i = 0; i < prices.size(); ++i) {
        QVOptionProfitModel m;
        m.price = prices[i];
        m.dueProfit = due[i];
        m.isExpiryZero = beps.contains(prices[i]);
        models.append(m);
    }
    return models;
}

} // namespace optchartgeomtest

using namespace optchartgeomtest;

TEST(OptChartGeometry, MapsPricesAndValuesIntoTheFrameFromTheBottomLeft)
{
    const QVOptChartGeometry geo(QSizeF(420, 250), 70, 130, -500, 1500);
    EXPECT_DOUBLE_EQ(geo.xOfPrice(70), 10);
    EXPECT_DOUBLE_EQ(geo.xOfPrice(130), 410);
    EXPECT_DOUBLE_EQ(geo.xOfPrice(100), 210);
    EXPECT_DOUBLE_EQ(geo.yOfValue(-500), 20);
    EXPECT_DOUBLE_EQ(geo.yOfValue(1500), 220); // H - 30
    EXPECT_DOUBLE_EQ(geo.zeroBaseline(), 20 + 500.0 * 200 / 2000);
    EXPECT_DOUBLE_EQ(geo.divisionX(1, 3), 10 + 400.0 / 3);
    EXPECT_DOUBLE_EQ(geo.divisionPrice(2, 5), 70 + 2 * 60.0 / 5);
    EXPECT_EQ(geo.toWidget(QPointF(10, 20)), QPointF(10, 230));
    EXPECT_EQ(geo.toWidget(QRectF(5, 6, 40, 14)), QRectF(5, 230, 40, 14)) << "a rectangle by its lower-left corner";

    // Every value above zero: the fills stand on the bottom line; every value below: they hang
    // from the top line.
    EXPECT_DOUBLE_EQ(QVOptChartGeometry(QSizeF(420, 250), 70, 130, 5, 10).zeroBaseline(), 20);
    EXPECT_DOUBLE_EQ(QVOptChartGeometry(QSizeF(420, 250), 70, 130, -10, -5).zeroBaseline(), 220);
    EXPECT_FALSE(QVOptChartGeometry(QSizeF(420, 250), 70, 70, -1, 1).canMap());
    EXPECT_FALSE(QVOptChartGeometry(QSizeF(420, 250), 70, 130, 3, 3).canMap());
}

TEST(OptChartGeometry, SnapsToTheNearestSampleAndKeepsTheLowerPriceOnATie)
{
    const QList<double> xs{10, 20, 30, 40};
    const auto at = [&](int i) { return xs[i]; };
    struct Case {
        double x;
        int index;
    } cases[] = {{-50, 0}, {10, 0}, {14, 0}, {15, 0}, {16, 1}, {25, 1}, {26, 2}, {39, 3}, {500, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(QVOptChartGeometry::nearestIndex(int(xs.size()), at, c.x), c.index) << "x " << c.x;
    EXPECT_EQ(QVOptChartGeometry::nearestIndex(0, at, 3), -1);
}

TEST(OptChartGeometry, TipTextsAndTheirPlacesInsideTheFrame)
{
    EXPECT_EQ(QVOptChartGeometry::priceTipText(103.456, 3.456), QStringLiteral("103.46 (3.46%)"));
    EXPECT_EQ(QVOptChartGeometry::priceTipText(95, QVOptChartGeometry::percentFrom(95, 100)),
              QStringLiteral("95.00 (-5.00%)"));
    EXPECT_EQ(QVOptChartGeometry::percentFrom(95, 0), 0) << "no distance from a price of 0";
    // The greek charts: a price equal to the current one at single precision is 0.00 exactly.
    EXPECT_EQ(QVOptChartGeometry::priceTipText(101.37, QVOptChartGeometry::percentFromAtSinglePrecision(
                                                          101.37, double(101.37f))),
              QStringLiteral("101.37 (0.00%)"));
    EXPECT_NEAR(QVOptChartGeometry::percentFromAtSinglePrecision(110, 100), 10, 1e-12);
    EXPECT_FLOAT_EQ(float(QVOptChartGeometry::lastPriceValue(QStringLiteral("101.37"))), 101.37f);
    EXPECT_EQ(QVOptChartGeometry::lastPriceValue(QStringLiteral("abc")), 0);
    // The terminal's one text-to-number rule: the leading number.
    EXPECT_FLOAT_EQ(float(QVOptChartGeometry::lastPriceValue(QStringLiteral("73.07 USD"))), 73.07f);
    EXPECT_FLOAT_EQ(float(QVOptChartGeometry::lastPriceValue(QStringLiteral(" 2.50%"))), 2.5f);

    const QVOptChartGeometry geo(QSizeF(400, 250), 0, 1, 0, 1);
    EXPECT_DOUBLE_EQ(geo.tipLeft(12, 60), 10) << "near the left edge the tip starts at 10";
    EXPECT_DOUBLE_EQ(geo.tipLeft(385, 60), 330) << "near the right edge it ends at W - 10";
    EXPECT_DOUBLE_EQ(geo.tipLeft(200, 60), 170);
    EXPECT_DOUBLE_EQ(geo.probStripLeft(20), 10);
    EXPECT_DOUBLE_EQ(geo.probStripLeft(380), 305);
    EXPECT_DOUBLE_EQ(geo.probStripLeft(200), 157.5);
    EXPECT_DOUBLE_EQ(geo.probStripLeft(380, 100), 290) << "a wider strip still ends at W - 10";
    EXPECT_DOUBLE_EQ(geo.probStripLeft(200, 100), 150);
    EXPECT_EQ(QVOptChartGeometry::titleTop(13), 12) << "a title 13 high keeps its place";
    EXPECT_EQ(QVOptChartGeometry::titleTop(22), 8) << "a taller one rises to end at the plot";
    EXPECT_EQ(QVOptChartGeometry::titleTop(40), 0);

    // Points left out of a stroke: below the view, not a number, or above its height.
    EXPECT_TRUE(geo.keepsPoint({5, 0}));
    EXPECT_TRUE(geo.keepsPoint({5, 250.9}));
    EXPECT_FALSE(geo.keepsPoint({5, -0.1}));
    EXPECT_FALSE(geo.keepsPoint({5, std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_FALSE(geo.keepsPoint({5, 251}));
    EXPECT_FALSE(geo.keepsPoint({5, 1e300}));
}

TEST(OptChartGeometry, ProfitLabelsTruncateTowardZeroInUnits)
{
    EXPECT_EQ(QVOptChartGeometry::profitLabel(1234.9), QStringLiteral("1.234K"));
    EXPECT_EQ(QVOptChartGeometry::profitLabel(-1234.9), QStringLiteral("-1.234K"));
    EXPECT_EQ(QVOptChartGeometry::profitLabel(999.99), QStringLiteral("999"));
    EXPECT_EQ(QVOptChartGeometry::profitLabel(-0.5), QStringLiteral("-0"));
}

TEST(OptChartGeometry, BreakEvenSamplesEndOnePieceAndStartTheNext)
{
    // Flags at 2 and 5 of 8 samples: three pieces sharing their break-even samples.
    const QList<bool> flags{false, false, true, false, false, true, false, false};
    const auto pieces = QVOptChartGeometry::segments(int(flags.size()), [&](int i) { return flags[i]; });
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0], (QList<int>{0, 1, 2}));
    EXPECT_EQ(pieces[1], (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(pieces[2], (QList<int>{5, 6, 7}));

    // No break-even: one piece of everything; a break-even last sample starts a piece of one.
    EXPECT_EQ(QVOptChartGeometry::segments(3, [](int) { return false; }), (QList<QList<int>>{{0, 1, 2}}));
    EXPECT_EQ(QVOptChartGeometry::segments(3, [](int i) { return i == 2; }), (QList<QList<int>>{{0, 1, 2}, {2}}));
    EXPECT_EQ(QVOptChartGeometry::segments(0, [](int) { return true; }), (QList<QList<int>>{{}}));
}

TEST(OptChartGeometry, EngineSeriesCutIntoPiecesOnOneSideOfZero)
{
    const QVOptionsProfitParam p = chartParams();
    struct Fixture {
        const char* name;
        QVOptionsProfitTool::Legs legs;
        int breakEvens;
    } fixtures[] = {
        {"long call", {chartLeg(true, 100, 3, true)}, 1},
        {"bull spread", {chartLeg(true, 95, 7, true), chartLeg(true, 105, 2, false)}, 1},
        {"long straddle", {chartLeg(true, 100, 3, true), chartLeg(false, 100, 3, true)}, 2},
    };
    for (const Fixture& f : fixtures) {
        const QList<QVOptionProfitModel> models = sampled(f.legs, p);
        const auto pieces =
            QVOptChartGeometry::segments(int(models.size()), [&](int i) { return models[i].isExpiryZero; });
        ASSERT_EQ(pieces.size(), f.breakEvens + 1) << f.name;
        for (const auto& piece : pieces) {
            ASSERT_FALSE(piece.isEmpty()) << f.name;
            const bool gain = models[piece[piece.size() / 2]].dueProfit >= 0;
            for (int i : piece.mid(1, piece.size() - 2))
                EXPECT_EQ(models[i].dueProfit >= 0, gain) << f.name << " at " << models[i].price;
        }
        double lo = models.first().dueProfit, hi = lo;
        for (const auto& m : models) {
            lo = std::min(lo, m.dueProfit);
            hi = std::max(hi, m.dueProfit);
        }
        const QVOptChartGeometry geo(QSizeF(420, 250), models.first().price, models.last().price, lo, hi);
        for (const auto& m : models) {
            const QPointF pt = geo.pointOf(m.price, m.dueProfit);
            EXPECT_TRUE(pt.x() >= 10 - 1e-9 && pt.x() <= 410 + 1e-9 && pt.y() >= 20 - 1e-9 && pt.y() <= 220 + 1e-9)
                << f.name;
            if (m.isExpiryZero)
                EXPECT_NEAR(pt.y(), geo.zeroBaseline(), 200 * 1.0 / (hi - lo) + 1e-6) << f.name << " break-even on zero";
        }
    }
    // The long call loses its premium below the strike: 300 for one contract of 100.
    const QList<QVOptionProfitModel> call = sampled({chartLeg(true, 100, 3, true)}, p);
    EXPECT_NEAR(call.first().dueProfit, -300, 1e-6);
}

TEST(OptChartRiskSampler, GreeksOfALongCallAndABullSpreadOverTheBand)
{
    const QVOptionsProfitParam p = chartParams();
    const auto rows = [](const QVOptionsProfitTool::Legs& legs) {
        QList<QVOptsProfitStockModelPtr> out;
        for (const auto& l : legs)
            out.append(std::make_shared<QVOptsProfitStockModel>(l));
        return out;
    };
    const QVOptionsProfitTool::Legs call{chartLeg(true, 100, 3, true)};
    const auto delta = QVOptChartRiskSampler::samples(0, p, nullptr, rows(call));
    ASSERT_EQ(delta.size(), 200);
    EXPECT_NEAR(delta.first().price, 70, 1e-5);
    EXPECT_NEAR(delta[QVOptChartRiskSampler::kCurrentPriceIndex].price, 100, 1e-5) << "the middle is the current price";
    EXPECT_NEAR(delta.last().price, 130 - 0.3, 1e-5) << "the upper end left out";
    EXPECT_NEAR(delta[100].riskValue, QVOptionsProfitTool::calculateRiskAnalysisWithPrice(delta[100].price, 0, p, nullptr, call),
                1e-9);
    for (qsizetype i = 1; i < delta.size(); ++i)
        EXPECT_GE(delta[i].riskValue, delta[i - 1].riskValue - 1e-9) << "a long call's delta rises with the price";
    EXPECT_GT(delta.last().riskValue, 90) << "deep in the money: near one contract of 100";
    EXPECT_LT(delta.first().riskValue, 10);

    // The spread's gamma changes sign: long below the middle of the strikes, short above.
    const QVOptionsProfitTool::Legs spread{chartLeg(true, 95, 7, true), chartLeg(true, 105, 2, false)};
    const auto gamma = QVOptChartRiskSampler::samples(1, p, nullptr, rows(spread));
    EXPECT_GT(gamma[QVOptChartGeometry::nearestIndex(200, [&](int i) { return gamma[i].price; }, 92)].riskValue, 0);
    EXPECT_LT(gamma[QVOptChartGeometry::nearestIndex(200, [&](int i) { return gamma[i].price; }, 108)].riskValue, 0);

    // An unknown greek is 0 everywhere; rows without a leg are left out; what cannot be sampled.
    for (qint64 type : {-1, 4})
        for (const auto& s : QVOptChartRiskSampler::samples(type, p, nullptr, rows(call)))
            EXPECT_EQ(s.riskValue, 0) << type;
    QList<QVOptsProfitStockModelPtr> withEmpty = rows(call);
    withEmpty.append(std::make_shared<QVOptsProfitStockModel>());
    withEmpty.prepend(nullptr);
    EXPECT_EQ(QVOptChartRiskSampler::legsOf(withEmpty).size(), 1);
    EXPECT_EQ(QVOptChartRiskSampler::samples(0, p, nullptr, withEmpty)[100].riskValue, delta[100].riskValue);
    QVOptionsProfitParam noPrice = p;
    noPrice.parentPrice.clear();
    EXPECT_FALSE(QVOptChartRiskSampler::canSample(noPrice, rows(call)));
    EXPECT_FALSE(QVOptChartRiskSampler::canSample(p, {}));
    EXPECT_TRUE(QVOptChartRiskSampler::canSample(p, rows(call)));
}
