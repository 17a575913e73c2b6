// Price and percentage tags, the horizontal grid and the volume labels of the time-sharing chart.
#include "chart/model/TimeChartScales.h"
#include "core/config/QVClientConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A price frame 236 high at y 200 (usable 200 between the top and bottom gaps of 18), rows of 25.
qv::PriceTagInput tagInput(int padCount, double max = 11, double min = 9, double ref = 10)
{
    qv::PriceTagInput in;
    in.maxValue = max;
    in.minValue = min;
    in.yClose = ref;
    in.priceFrame = QRectF(54, 200, 700, 236);
    in.priceTopGap = 18;
    in.pricePad = 25;
    in.pricePadCount = padCount;
    in.leftMargin = 54;
    in.rightMargin = 54;
    in.viewWidth = 808;
    return in;
}

TEST(TimeChartScales, PriceTagsStandOnTheInnerGridLines)
{
    const std::vector<qv::PriceTag> tags = qv::priceTags(tagInput(4));
    ASSERT_EQ(tags.size(), 3u);
    const double mid = 200 + 118;
    const double step = 2.0 / 200 * 25; // price between two grid lines
    // The middle: the reference price and 0.00 %.
    EXPECT_EQ(tags[0].key, 0);
    EXPECT_DOUBLE_EQ(tags[0].price, 10);
    EXPECT_DOUBLE_EQ(tags[0].y, std::trunc(mid - 7.5));
    EXPECT_EQ(qv::percentTagText(tags[0].percent), QStringLiteral("0.00%"));
    EXPECT_EQ(qv::riseFallColorName(tags[0].price, 10), QStringLiteral("kTheme_main_stop"));
    // One line above and one below; the frame's edges carry none.
    EXPECT_EQ(tags[1].key, 1);
    EXPECT_DOUBLE_EQ(tags[1].price, 10 + step);
    EXPECT_DOUBLE_EQ(tags[1].y, std::trunc(mid + 25 - 7.5));
    EXPECT_EQ(tags[2].key, -1);
    EXPECT_DOUBLE_EQ(tags[2].price, 10 - step);
    EXPECT_EQ(qv::riseFallColorName(tags[1].price, 10), QStringLiteral("kTheme_main_rise"));
    EXPECT_EQ(qv::riseFallColorName(tags[2].price, 10), QStringLiteral("kTheme_main_fall"));
    EXPECT_TRUE(qv::priceTags(tagInput(1)).empty());

    // A superimposed security's tags have their own keys and, reversed, mirror around the middle.
    qv::PriceTagInput second = tagInput(4);
    second.index = 1;
    second.mirrored = true;
    const std::vector<qv::PriceTag> mirrored = qv::priceTags(second);
    EXPECT_EQ(mirrored[1].key, qv::kPriceTagKeyBase + 1);
    EXPECT_EQ(mirrored[2].key, -(qv::kPriceTagKeyBase + 1));
    EXPECT_GT(mirrored[1].price, 10);
    EXPECT_DOUBLE_EQ(mirrored[1].y, std::trunc(mid - 25 - 7.5)); // the higher price below the middle
    const qv::PriceTagColumns columns = qv::priceTagColumns(second);
    EXPECT_EQ(columns.left.x(), 60);
    EXPECT_EQ(columns.leftAlignment, Qt::AlignLeft);
    const qv::PriceTagColumns own = qv::priceTagColumns(tagInput(4));
    EXPECT_EQ(own.left, QRectF(0, 0, 52, 15));
    EXPECT_EQ(own.right, QRectF(755, 0, 53, 15));
}

// A superimposed security's own percentages stand inside the plot at its right edge, clear of
// the chart's own percentages in the right gutter, whichever gutter the fit widened.
TEST(TimeChartScales, ASuperimposedSecuritysRightLabelsStayInsideThePlot)
{
    const struct {
        double left, right;
    } cases[] = {{54, 54}, {54, 66}, {78, 54}, {61, 58}};
    for (const auto& c : cases) {
        qv::PriceTagInput in;
        in.index = 1;
        in.leftMargin = c.left;
        in.rightMargin = c.right;
        in.viewWidth = 800;
        in.priceFrame = QRectF(c.left, 16, 800 - c.left - c.right, 300);
        const qv::PriceTagColumns columns = qv::priceTagColumns(in);
        const double plotRight = 800 - c.right;
        const double ownRight = qv::priceTagColumns([&] { qv::PriceTagInput own = in; own.index = 0; return own; }()).right.x();
        EXPECT_LE(columns.right.right(), plotRight) << c.left << " " << c.right;
        EXPECT_LT(columns.right.right(), ownRight) << c.left << " " << c.right;
        EXPECT_GE(columns.right.right(), plotRight - 8) << c.left << " " << c.right;
        EXPECT_EQ(columns.rightAlignment, Qt::AlignRight);
    }
}

TEST(TimeChartScales, PercentTexts)
{
    struct Case {
        double price, ref;
        const char* text;
    };
    const Case cases[] = {
        {10.125, 10, "+1.25%"},
        {9.875, 10, "-1.25%"},
        {10, 10, "0.00%"},
        {12, 0, "0.00%"},            // no reference
        {-9.875, -10, "+1.25%"},     // against the reference's size
        {std::numeric_limits<double>::quiet_NaN(), 10, "0.00%"},
        {std::numeric_limits<double>::infinity(), 10, "+100.00%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::percentTagText(qv::changePercent(c.price, c.ref)), QString::fromLatin1(c.text)) << c.price;
}

TEST(TimeChartScales, TagsAtTheBottomEdgeHideAndNearTheTopAreHeldBelowIt)
{
    // Rows of 59 on a frame 236 high: the outer level falls on the edges.
    qv::PriceTagInput in = tagInput(4);
    in.pricePad = 118;
    const std::vector<qv::PriceTag> tags = qv::priceTags(in);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_DOUBLE_EQ(tags[1].y, 200 + 236 - 15); // held 15 below the top
    EXPECT_TRUE(tags[1].visible);
    EXPECT_FALSE(tags[2].visible); // would start below the frame's bottom edge
    EXPECT_TRUE(tags[0].visible);
}

// The rows are even about the previous close: for a cheap option those that fall under zero carry
// no price (the charts hand over ranges already even about it, so reaching under zero themselves);
// a security whose prices may go below zero keeps them.
TEST(TimeChartScales, NoPriceTagUnderZeroForPricesThatNeverGoThere)
{
    struct Case {
        double max, min, ref;
        bool signedPrices;
    } cases[] = {{0.12, 0.01, 0.05, false}, {0.30, 0.0, 0.05, false}, {0.30, -0.20, 0.05, false},
                 {1.0, -2.0, 0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " about " << c.ref);
        bool belowZero = false;
        qv::PriceTagInput in = tagInput(8, c.max, c.min, c.ref);
        in.signedPrices = c.signedPrices;
        for (const qv::PriceTag& t : qv::priceTags(in)) {
            if (t.price < -1e-12) {
                belowZero = true;
                EXPECT_EQ(t.visible, c.signedPrices) << t.price;
            } else if (t.y > 200) {
                EXPECT_TRUE(t.visible) << t.price;
            }
        }
        EXPECT_TRUE(belowZero) << "the rows reach under zero";
    }
}

TEST(TimeChartScales, GridRowsAndThePreviousClose)
{
    qv::GridInput in;
    in.priceFrame = QRectF(54, 200, 700, 240);
    in.volumeFrame = QRectF(54, 16, 700, 100);
    in.pricePad = 20;
    in.volPad = 25;
    const auto rowsOf = [](const std::vector<qv::GridRule>& rules, qv::GridRule::Kind kind) {
        std::vector<double> ys;
        for (const auto& r : rules)
            if (r.kind == kind && r.x0 == 54 && r.y > 200)
                ys.push_back(r.y);
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    const double mid = 320;
    struct Case {
        int padCount;
        std::vector<double> grid; // price grid rules, top edge included
    };
    const Case cases[] = {
        {4, {mid - 20, mid + 20, 440}},
        {5, {mid - 20, mid + 20, 440}},
        {6, {mid - 40, mid - 20, mid + 20, mid + 40, 440}},
    };
    for (const Case& c : cases) {
        in.pricePadCount = c.padCount;
        const auto rules = qv::horizontalGrid(in);
        EXPECT_EQ(rowsOf(rules, qv::GridRule::Kind::Grid), c.grid) << c.padCount;
        EXPECT_EQ(rowsOf(rules, qv::GridRule::Kind::PreviousClose), std::vector<double>{mid}) << c.padCount;
    }
    // Volume rows from the bottom while below the top, then the volume edge.
    in.pricePadCount = 4;
    std::vector<double> volume;
    bool edge = false;
    for (const auto& r : qv::horizontalGrid(in)) {
        if (r.y <= 116 && r.kind == qv::GridRule::Kind::Grid)
            volume.push_back(r.y);
        edge = edge || (r.kind == qv::GridRule::Kind::VolumeEdge && r.y == 116);
    }
    EXPECT_EQ(volume, (std::vector<double>{16, 41, 66, 91}));
    EXPECT_TRUE(edge);

    // Full coordinate: the middle rule is ordinary and the previous close stands at its price.
    in.isFullCoordinate = true;
    in.priceTopGap = 20;
    in.maxValue = 12;
    in.minValue = 10;
    in.yClose = 10.5;
    auto full = qv::horizontalGrid(in);
    EXPECT_EQ(rowsOf(full, qv::GridRule::Kind::PreviousClose), std::vector<double>{200 + 20 + 200 * 0.25});
    in.miniChart = true;
    full = qv::horizontalGrid(in);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].kind, qv::GridRule::Kind::PreviousCloseDashed);
}

TEST(TimeChartScales, VolumeLabels)
{
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    const QRectF frame(54, 16, 700, 112); // usable 100
    const qv::VolumeScale scale = qv::volumeScale(20000, frame, 25);
    ASSERT_EQ(scale.rows.size(), 4u); // 41, 66, 91, 116 fit below the top at 128
    EXPECT_EQ(scale.rows[0].key, 118);
    EXPECT_DOUBLE_EQ(scale.rows[0].y, std::trunc(16 + 25 - 7.5));
    EXPECT_EQ(scale.unit, QStringLiteral("K"));
    EXPECT_EQ(scale.divisor, 1000);
    EXPECT_EQ(scale.rows[1].text, QStringLiteral("10.00")); // 2 x 5000 shares in thousands
    EXPECT_DOUBLE_EQ(scale.unitY, 12);

    const qv::VolumeScale empty = qv::volumeScale(0, frame, 25);
    ASSERT_EQ(empty.rows.size(), 4u);
    for (const auto& row : empty.rows)
        EXPECT_TRUE(row.text.isEmpty()) << row.text.toStdString(); // nothing traded: no made-up "0" scale
    EXPECT_TRUE(empty.unit.isEmpty());
    // Below the first unit the rows are whole counts: 50, 100, 150 and 200 shares.
    const qv::VolumeScale thin = qv::volumeScale(200, frame, 25);
    ASSERT_EQ(thin.rows.size(), 4u);
    EXPECT_EQ(thin.divisor, 1);
    EXPECT_EQ(thin.rows[0].text, QStringLiteral("50"));
    EXPECT_EQ(thin.rows[3].text, QStringLiteral("200"));
    EXPECT_TRUE(qv::volumeScale(100, frame, 0).rows.empty());
    // A few contracts (rows worth less than one): one label per whole count, standing at its own
    // height, never the same count twice.
    for (qint64 most : {1, 2, 3}) {
        SCOPED_TRACE(most);
        const qv::VolumeScale few = qv::volumeScale(most, frame, 25);
        ASSERT_EQ(few.rows.size(), size_t(most));
        for (size_t k = 0; k < few.rows.size(); ++k) {
            EXPECT_EQ(few.rows[k].text, QString::number(k + 1));
            const double height = double(k + 1) / double(most) * 100; // usable 100 for the largest
            EXPECT_NEAR(few.rows[k].offset, height, 1e-9);
            EXPECT_DOUBLE_EQ(few.rows[k].y, std::trunc(16 + height - 7.5));
        }
    }

    EXPECT_STREQ(qv::volumeWordKey(1, false), "手");
    EXPECT_STREQ(qv::volumeWordKey(0, true), "元");
    EXPECT_STREQ(qv::volumeWordKey(0, false), "股");
    EXPECT_STREQ(qv::volumeWordKey(2, true), "股");
    // Futures count contracts, on every market (a Hong Kong index future, a US future, a stock).
    EXPECT_STREQ(qv::volumeWordKey(0, false, 1000), "张");
    EXPECT_STREQ(qv::volumeWordKey(2, false, 1201), "张");
    EXPECT_STREQ(qv::volumeWordKey(0, false, 3), "股");
    // A US option's volume counts contracts too.
    EXPECT_STREQ(qv::volumeWordKey(2, false, 800), "张");
    EXPECT_STREQ(qv::volumeWordKey(2, false, 801), "张");
    QVClientConfig::shareClientConfig().setLocalizedType(0);
}

} // namespace

TEST(TimeChartScales, GuttersHoldTheWidestLabelOfEachSide)
{
    // Narrow labels keep the base widths (the left one of bond futures is wider).
    qv::ScaleGutters g = qv::scaleGutters(30, 35, 54, 54);
    EXPECT_EQ(g.left, 54);
    EXPECT_EQ(g.right, 54);
    EXPECT_EQ(qv::scaleGutters(30, 35, 78, 54).left, 78);
    // An index's "17,869.74" at the left, a wide percentage at the right: each side grows to its
    // own label with air, the label columns (2 points in from each gutter's edge) hold it whole.
    g = qv::scaleGutters(61.3, 57.2, 54, 54);
    EXPECT_EQ(g.left, std::ceil(61.3 + qv::kScaleLabelAir) + 2);
    EXPECT_EQ(g.right, std::ceil(57.2 + qv::kScaleLabelAir) + 2);
    qv::PriceTagInput in;
    in.leftMargin = g.left;
    in.rightMargin = g.right;
    in.viewWidth = 800;
    const qv::PriceTagColumns columns = qv::priceTagColumns(in);
    EXPECT_GE(columns.left.width(), 61.3);
    EXPECT_GE(columns.right.width(), 57.2);
    EXPECT_LE(columns.right.right(), 800);
}
