// The overlays over the K-line candles: which lines are painted, where their points fall, the SAR
// radius and the extremes with which the chart widens its price range.
#include "models/chart/KLineChartRecordEntity.h"
#include "models/indicator/KLineMainOverlays.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace klineoverlaytest {

using Bars = std::vector<std::shared_ptr<QVChartRecord>>;

// n bars priced 10 with MA line 1 at 10 on every bar and line 2 from the tenth bar on.
Bars barsWithAverages(int n, double ma2Value = 10)
{
    Bars bars;
    for (int i = 0; i < n; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        // All four prices are the same text, so the candles alone span no range. A maximum other
        // than 10 found later must come from an overlay.
        b->open = b->high = b->low = b->price = QStringLiteral("10");
        auto ma = std::make_shared<MAItem>();
        ma->ma1 = TechValue(10);
        if (i >= 9)
            ma->ma2 = TechValue(ma2Value);
        b->setMaObj(ma);
        auto sar = std::make_shared<SARItem>();
        sar->sar = TechValue(10);
        // The trend alternates 0, 1, 0, 1, so a painter that shifted or dropped a bar's trend
        // would show it at index 1.
        sar->trend = i % 2;
        b->setSarObj(sar);
        b->setVwapObj(VWAPItem::VWAPItemWith(TechValue(10)));
        b->setBollObj(BollItem::bollWithMid(TechValue(10), TechValue(10), TechValue(10)));
        bars.push_back(b);
    }
    return bars;
}

std::shared_ptr<QVTechIndexMAModel> maModel(bool line2 = true, int period2 = 10)
{
    auto m = std::make_shared<QVTechIndexMAModel>();
    m->setShowTechIdx(true);
    m->setHaveMA1(true);
    m->setMovingAvgPeriod1(5);
    m->setMa1Color(Qt::red);
    m->setHaveMA2(line2);
    m->setMovingAvgPeriod2(period2);
    m->setMa2Color(Qt::blue);
    return m;
}

// One model for each overlay type, held through base pointers as the lookup returns them. The
// constructor configures the last three through their own types first, since the setters belong to
// those types.
struct Models {
    std::shared_ptr<QVTechIndexBaseModel> ma = maModel();
    std::shared_ptr<QVTechIndexBaseModel> sar, vwap, boll;
    Models()
    {
        auto s = std::make_shared<QVTechIndexSARModel>();
        s->setShowTechIdx(true);
        s->setHaveSar(true);
        sar = s;
        auto v = std::make_shared<QVTechIndexVWAPModel>();
        v->setShowTechIdx(true);
        v->setHaveVWAP(true);
        vwap = v;
        auto b = std::make_shared<QVTechIndexBOLLModel>();
        b->setShowTechIdx(true);
        b->setHaveUPPER(true);
        b->setHaveMID(true);
        b->setHaveLOWER(true);
        boll = b;
    }
    qv::OverlayModelLookup lookup() const
    {
        // The closure keeps a pointer to this object, not copies of the models, so a Models must
        // outlive the lookups it hands out. Each test keeps one as a local for that reason.
        return [this](qint64 type) -> std::shared_ptr<QVTechIndexBaseModel> {
            switch (type) {
            case 1000: return ma;
            case 1002: return boll;
            case 1003: return sar;
            case 1004: return vwap;
            // Any other type has no model, which is how the first test gets three overlays from
            // five requested types: -1 and 1234 drop out.
            default: return nullptr;
            }
        };
    }
};

// mx and mn are the prices at the two ends of the map. The bar geometry and the level field come
// from the same level, so they cannot disagree.
qv::OverlayPlacement placement(double mx, double mn, bool log = false, double level = 4)
{
    qv::OverlayPlacement p;
    // Height 200 over a base of 18: with mx equal to mn a point lands halfway, at 18 + 200 / 2 =
    // 118.
    p.map = qv::KLinePriceMap{mx, mn, 200, 18, log};
    p.bars = qv::kLineBarGeometry(level);
    p.level = level;
    // Defaults to the bottom of the range; the logarithmic case overrides it to test a minimum of
    // zero.
    p.mainTechMinValue = mn;
    return p;
}

TEST(KLineOverlays, PointsStartAtTheEdgeOrTheBarCentreAndSkipMissingValues)
{
    const Models models;
    const Bars bars = barsWithAverages(20);
    const qint64 charts[] = {1000, 1003, 1004, -1, 1234};
    // A flat range: every point level with the flat candles at B + H / 2.
    const auto overlays = qv::kLineMainOverlays(bars, charts, placement(10, 10), models.lookup());
    ASSERT_EQ(overlays.size(), 3u);
    const auto& ma = overlays[0].painters;
    ASSERT_EQ(ma.size(), 2u);
    EXPECT_EQ(ma[0].color, QColor(Qt::red));
    EXPECT_EQ(ma[0].points.size(), 20u);
    EXPECT_EQ(ma[0].points.front(), QPointF(0, 118)); // the left edge
    // At level 4 the first bar's centre is at 2.5 and bars are 6 apart, so the second point is at
    // 8.5. Only the first bar's point of an MA line is moved to the edge.
    EXPECT_EQ(ma[0].points[1], QPointF(2.5 + 6, 118));
    // Line 2 starts at its tenth bar, in the tenth bar's place.
    ASSERT_EQ(ma[1].points.size(), 11u);
    EXPECT_EQ(ma[1].points.front(), QPointF(2.5 + 9 * 6, 118));
    const auto& sar = overlays[1].painters;
    ASSERT_EQ(sar.size(), 1u);
    EXPECT_EQ(sar[0].drawingType, 1);
    EXPECT_EQ(sar[0].points.front(), QPointF(2.5, 118)); // the bar's centre
    EXPECT_EQ(sar[0].trends[1], 1);
    // The line width of the SAR painter carries the radius, here the 2.5 that the next test lists
    // for level 4.
    EXPECT_DOUBLE_EQ(sar[0].lineWidth, 2.5);
    const auto& vwap = overlays[2].painters;
    ASSERT_EQ(vwap.size(), 1u);
    EXPECT_DOUBLE_EQ(vwap[0].lineWidth, 1.5);
    EXPECT_EQ(vwap[0].points.front(), QPointF(2.5, 118));
}

TEST(KLineOverlays, SarRadiusByLevelAndBollInLogarithmicCoordinates)
{
    struct Case {
        double level, radius;
    };
    // The radius moves in steps rather than with every level: 4 and 5 share 2.5, 6 and 8 share
    // 3.5, and levels of 2 and below stay at 0.5.
    for (const Case& c : {Case{0.5, 0.5}, Case{2, 0.5}, Case{3, 1.5}, Case{4, 2.5}, Case{5, 2.5}, Case{6, 3.5},
                          Case{8, 3.5}, Case{9, 5.5}, Case{10, 6.5}})
        EXPECT_DOUBLE_EQ(qv::kLineSarRadius(c.level), c.radius) << c.level;

    const Models models;
    const Bars bars = barsWithAverages(5);
    const qint64 boll[] = {1002};
    EXPECT_EQ(qv::kLineMainOverlays(bars, boll, placement(12, 8), models.lookup())[0].painters.size(), 3u);
    auto log = placement(12, 8, true);
    // Zero has no logarithm. The BOLL overlay is still returned, since element 0 is read, but it
    // holds no painters; with a minimum of 8 all three lines come back.
    log.mainTechMinValue = 0;
    EXPECT_TRUE(qv::kLineMainOverlays(bars, boll, log, models.lookup())[0].painters.empty());
    log.mainTechMinValue = 8;
    EXPECT_EQ(qv::kLineMainOverlays(bars, boll, log, models.lookup())[0].painters.size(), 3u);
}

TEST(KLineOverlays, SwitchedOffAndPeriodZeroLinesNeitherDrawNorWidenTheRange)
{
    const Bars bars = barsWithAverages(12, 500); // line 2 far above the prices
    const qint64 ma[] = {1000};
    struct Case {
        std::shared_ptr<QVTechIndexMAModel> model;
        double expectedMax;
        size_t painters;
    };
    for (const Case& c : {Case{maModel(true, 10), 500, 2}, Case{maModel(false, 10), 10, 1}, Case{maModel(true, 0), 10, 1}}) {
        // Widening changes the range in place, so each case starts again from the candles' own 10
        // to 10.
        qv::KLineVisibleRange range = qv::kLineVisibleRange(bars, false);
        double techMax = 0, techMin = 0;
        auto lookup = [&](qint64) -> std::shared_ptr<QVTechIndexBaseModel> { return c.model; };
        qv::widenKLineRangeWithMainOverlays(range, bars, ma, false, &techMax, &techMin, lookup);
        EXPECT_DOUBLE_EQ(range.maxValue, c.expectedMax);
        EXPECT_DOUBLE_EQ(range.minValue, 10);
        EXPECT_EQ(qv::kLineMainOverlays(bars, ma, placement(10, 10), lookup)[0].painters.size(), c.painters);
    }
    // A model that is not shown is neither drawn nor counted.
    auto hidden = maModel(true, 10);
    hidden->setShowTechIdx(false);
    auto lookup = [&](qint64) -> std::shared_ptr<QVTechIndexBaseModel> { return hidden; };
    qv::KLineVisibleRange range = qv::kLineVisibleRange(bars, false);
    qv::widenKLineRangeWithMainOverlays(range, bars, ma, false, nullptr, nullptr, lookup);
    EXPECT_DOUBLE_EQ(range.maxValue, 10);
    // Hiding the model removes the whole overlay, whereas switching off a line above only removed
    // a painter from it.
    EXPECT_TRUE(qv::kLineMainOverlays(bars, ma, placement(10, 10), lookup).empty());
}

TEST(KLineOverlays, ExtremesWithoutBarsOrValues)
{
    const Models models;
    // With no bars the extremes come back inverted, the maximum hugely negative and the minimum
    // hugely positive, so merging them by max and min leaves a range as it was.
    const auto none = qv::kLineOverlayExtremes(1000, {}, models.ma);
    EXPECT_DOUBLE_EQ(none.maxValue, -3.4028234663852886e38);
    EXPECT_DOUBLE_EQ(none.minValue, 3.4028234663852886e38);
    // VWAP bars without a value end with the smallest normal maximum, never narrowing a range.
    Bars bars = barsWithAverages(3);
    for (auto& b : bars)
        std::static_pointer_cast<KLineChartRecordEntity>(b)->setVwapObj(nullptr);
    const auto vwap = qv::kLineOverlayExtremes(1004, bars, models.vwap);
    EXPECT_DOUBLE_EQ(vwap.maxValue, DBL_MIN);
    // BOLL counts upper and lower whatever its switches say.
    auto boll = std::static_pointer_cast<QVTechIndexBOLLModel>(models.boll);
    boll->setHaveUPPER(false);
    // Only the middle bar has bands away from 10, so 14 and 6 can come from nowhere else, and 14
    // is the upper line that was just switched off.
    std::static_pointer_cast<KLineChartRecordEntity>(bars[1])->setBollObj(
        BollItem::bollWithMid(TechValue(10), TechValue(14), TechValue(6)));
    const auto b = qv::kLineOverlayExtremes(1002, bars, models.boll);
    EXPECT_DOUBLE_EQ(b.maxValue, 14);
    EXPECT_DOUBLE_EQ(b.minValue, 6);
}

} // namespace klineoverlaytest
