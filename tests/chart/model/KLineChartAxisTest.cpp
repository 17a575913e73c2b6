// The K-line chart's price axis: grid lines and tags per coordinate type and scale.
#include "chart/model/KLineChartAxis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klineaxistest {

// A price area 290 points high (254 drawable) at document height 20, 900 wide.
qv::KLineAxisSpec spec(qint64 coords, qint64 scale, double mn, double mx, double padPrice, double padHeight,
                       double height = 290)
{
    qv::KLineAxisSpec s;
    s.coordsType = coords;
    s.scaleTagsType = scale;
    s.minValue = mn;
    s.maxValue = mx;
    s.step.padPrice = padPrice;
    s.step.padHeight = padHeight;
    s.step.pricePadCount = 6;
    s.priceFrame = QRectF(0, 20, 900, height);
    s.rightMargin = 54;
    s.marketType = 1;
    s.stockType = 3;
    s.stockCode = QStringLiteral("00700");
    return s;
}

std::vector<double> tagValues(const qv::KLineAxisLayout& a)
{
    std::vector<double> v;
    for (const auto& t : a.tags)
        if (!t.hidden)
            v.push_back(t.value);
    return v;
}

TEST(KLineAxis, ArithmeticTagsStandOnWholeStepsInsideTheBand)
{
    const auto a = qv::kLineAxisLayout(spec(0, 0, 10.37, 12.91, 0.5, 50));
    // 10.0 lies 37 points under the band and 13.0 above it: five tags, 13 to 213 above the band.
    ASSERT_EQ(tagValues(a), (std::vector<double>{10.5, 11.0, 11.5, 12.0, 12.5}));
    for (size_t i = 0; i < a.tags.size(); ++i) {
        const double y = 20 + 18 + 13 + 50.0 * double(i);
        EXPECT_DOUBLE_EQ(a.tags[i].frame.y(), std::trunc(y - 6 + 2)) << i;
        EXPECT_DOUBLE_EQ(a.tags[i].frame.x(), 902);
        EXPECT_DOUBLE_EQ(a.tags[i].frame.width(), 52);
        EXPECT_FALSE(a.tags[i].text.isEmpty());
    }
    ASSERT_EQ(a.lines.size(), 5u);
    for (size_t i = 0; i < a.lines.size(); ++i)
        EXPECT_NEAR(a.lines[i], 31 + 50.0 * double(i), 1e-9) << i;
}

TEST(KLineAxis, GeometricStepsShareOneRatioAndOverlappingTagsHide)
{
    // min 10, max 40, 200 drawable: five divisions of ratio 1.3195.
    const auto a = qv::kLineAxisLayout(spec(0, 1, 10, 40, 0.5, 50, 236));
    const double heights[] = {0, 21.3, 49.4, 86.5, 135.4, 200};
    const double values[] = {10, 13.20, 17.41, 22.97, 30.31, 40};
    ASSERT_EQ(a.lines.size(), 6u);
    ASSERT_EQ(a.tags.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(a.lines[size_t(k)] - 18, heights[k], 0.05) << k;
        EXPECT_NEAR(a.tags[size_t(k)].value, values[k], 0.005) << k;
        EXPECT_FALSE(a.tags[size_t(k)].hidden) << k;
    }
    // A steep ratio crowds the low values: labels closer than their height hide, their lines stay.
    const auto steep = qv::kLineAxisLayout(spec(0, 1, 1, 1000, 0.5, 50, 236));
    EXPECT_EQ(steep.lines.size(), steep.tags.size());
    EXPECT_LT(steep.shownTags(), qsizetype(steep.tags.size()));
    EXPECT_FALSE(steep.tags.front().hidden);
    EXPECT_FALSE(steep.tags.back().hidden);
}

TEST(KLineAxis, PercentageLanesStartAtTheBase)
{
    auto s = spec(0, 2, 19, 21, 0.5, 50, 236);
    s.percentageBase = 20;
    const auto a = qv::kLineAxisLayout(s);
    QStringList texts;
    for (const auto& t : a.tags)
        texts << t.text;
    EXPECT_EQ(texts, (QStringList{"0.00%", "+2.50%", "-2.50%", "+5.00%", "-5.00%"}));
    // The base line is drawn once.
    EXPECT_EQ(std::count(a.lines.begin(), a.lines.end(), 118.0), 1);
    EXPECT_EQ(a.lines.size(), 5u);

    struct Case {
        double p;
        const char* text;
    };
    for (const Case& c : {Case{1.25, "+1.25%"}, Case{-0.8, "-0.80%"}, Case{0, "0.00%"}, Case{-0.001, "0.00%"},
                          Case{NAN, "0.00%"}, Case{INFINITY, "+100.00%"}})
        EXPECT_EQ(qv::kLinePercentTagText(c.p), QString::fromLatin1(c.text)) << c.p;
}

TEST(KLineAxis, LogarithmicTagsAreThinnedButEveryLineStays)
{
    const auto a = qv::kLineAxisLayout(spec(1, 0, 10, 1000, 50, 0, 236));
    ASSERT_GT(a.tags.size(), 2u);
    EXPECT_GT(a.lines.size(), a.tags.size());
    for (size_t i = 1; i < a.tags.size(); ++i)
        EXPECT_GE(a.tags[i].frame.y() - a.tags[i - 1].frame.y(), 7.0) << i; // 8 points, cut to whole labels
    // Geometric: the first line at the bottom of the band, values in one ratio.
    const auto g = qv::kLineAxisLayout(spec(1, 1, 10, 1000, 0, 0, 236));
    ASSERT_FALSE(g.lines.empty());
    EXPECT_DOUBLE_EQ(g.lines.front(), 18);
    EXPECT_NEAR(g.lines.back(), 218, 1e-9);
    // Percentage from a base.
    auto p = spec(1, 2, 10, 1000, 0, 0, 236);
    p.percentageBase = 100;
    const auto pct = qv::kLineAxisLayout(p);
    ASSERT_FALSE(pct.tags.empty());
    EXPECT_EQ(pct.tags.front().text, QStringLiteral("0.00%"));
}

TEST(KLineAxis, DegenerateRangesDrawLittleAndNeverHang)
{
    // No step height: nothing.
    EXPECT_TRUE(qv::kLineAxisLayout(spec(0, 0, 10, 12, 0.5, 0)).lines.empty());
    // A flat range: the arithmetic path from min - 3 steps.
    const auto flat = qv::kLineAxisLayout(spec(0, 0, 10, 10, 0.1, 30));
    EXPECT_FALSE(flat.lines.empty());
    ASSERT_FALSE(flat.tags.empty());
    EXPECT_NEAR(flat.tags.front().value, 9.7, 1e-9);
    // A flat cheap price: rows reach under zero, tags do not; prices that go below zero keep theirs.
    const auto cheap = qv::kLineAxisLayout(spec(0, 0, 0.002, 0.002, 0.001, 30));
    ASSERT_FALSE(cheap.tags.empty());
    for (const auto& t : cheap.tags)
        EXPECT_GE(t.value, -1e-12) << t.text.toStdString();
    const auto below = qv::kLineAxisLayout(spec(0, 0, -1, -1, 0.1, 30));
    ASSERT_FALSE(below.tags.empty());
    EXPECT_NEAR(below.tags.front().value, -1.3, 1e-9);
    // Logarithmic coordinates over prices reaching 0 or below: finite heights only.
    for (const auto& s : {spec(1, 0, -5, 10, 1, 0), spec(1, 1, -5, 10, 0, 0), spec(1, 2, 0, 10, 0, 0),
                          spec(1, 1, 10, 10, 0, 0)}) {
        const auto a = qv::kLineAxisLayout(s);
        for (double y : a.lines)
            EXPECT_TRUE(std::isfinite(y));
        for (const auto& t : a.tags)
            EXPECT_TRUE(std::isfinite(t.frame.y()));
    }
    // Too low a price area.
    EXPECT_TRUE(qv::kLineAxisLayout(spec(0, 0, 10, 12, 0.5, 50, 30)).tags.empty());
}

} // namespace klineaxistest
