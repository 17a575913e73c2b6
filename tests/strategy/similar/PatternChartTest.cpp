// The K-line thumbnail: its layout of bars (style, steps, centring, price range) and what it draws.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "data/theme/QVSkinThemeManager.h"
#include "strategy/similar/QVKPatternChart.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVThemeColor.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

// Checks the thumbnail first by its numbers and then by its pixels. The tests build an entity from
// plain prices, give the chart its settings, and call drawKLineChart(), which works out style,
// steps, range and points in one go. Settings therefore come before that call, and a later resize
// needs reloadData(). Point heights are measured upwards from the bottom edge, while pixels in a
// picture are counted downwards from the top.
struct Bar {
    double open, high, low, close;
};

// Prices are handed over as text, and the close goes into `price`. An empty list gives an entity
// without records, not a null one, which the tests for empty charts rely on.
std::shared_ptr<KLineChartEntity> entityOf(const QList<Bar>& bars)
{
    auto entity = std::make_shared<KLineChartEntity>();
    for (const Bar& b : bars) {
        auto r = std::make_shared<KLineChartRecordEntity>();
        r->open = QString::number(b.open);
        r->high = QString::number(b.high);
        r->low = QString::number(b.low);
        r->price = QString::number(b.close);
        entity->records << r;
    }
    return entity;
}

// Bar i opens at 10 + i and closes one higher, with the high and the low half a point outside the
// body. Each bar rises, and none is flat.
QList<Bar> risingBars(int n)
{
    QList<Bar> out;
    for (int i = 0; i < n; ++i)
        out << Bar{10.0 + i, 11.5 + i, 9.5 + i, 11.0 + i};
    return out;
}

// Has to be created before the first switch, since it saves the skin at that moment. The
// destructor puts it back, also when a test is left early.
struct SkinGuard {
    int saved = QVSkinThemeManager::shareSkinManager().skinID();
    ~SkinGuard() { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(saved); }
};

} // namespace

TEST(PatternChart, StyleFollowsTheDrawTypeAndTheBarCount)
{
    // Type -1 leaves the style to the bar count: up to 30 bars are candles, 31 are a line, and no
    // bars count as candles. Types 0 and 1 stay candles even with 45 bars; 3 and 7 are lines even
    // with 5.
    const struct {
        int type;
        int bars;
        bool candles;
    } cases[] = {{-1, 0, true}, {-1, 30, true}, {-1, 31, false}, {0, 45, true}, {1, 45, true}, {3, 5, false}, {7, 5, false}};
    for (const auto& c : cases) {
        QVKPatternChart chart(QRect(0, 0, 200, 100));
        chart.setKDrawType(c.type);
        chart.drawKLineChart(entityOf(risingBars(c.bars)));
        EXPECT_EQ(chart.isCandlestick(), c.candles) << c.type << " with " << c.bars << " bars";
        EXPECT_EQ(chart.pointArray().size(), c.bars);
    }
}

TEST(PatternChart, StepsWidthsAndFirstPositionOfEachLayout)
{
    // Candles keep a step of 6 (5 wide, 1 apart), the first centre half a width in. A line spreads
    // over the width: 100 / (11 - 1) = 10, and one bar gives step 0 instead of a division by zero.
    // Overspread divides the width by the bars: 400 / 50 = 8, split into gap 2 and width 6.
    // Centring adds half of the free space: (100 - 10 * 6) / 2 + 2.5 = 22.5, and with 20 bars it
    // turns negative, -10 + 2.5 = -7.5.
    const struct {
        const char* name;
        int viewWidth;
        int bars;
        int type;
        bool overspread, centred;
        double step, gap, width, firstX;
    } cases[] = {
        {"candles", 200, 10, -1, false, false, 6.0, 1.0, 5.0, 2.5},
        {"line", 101, 11, 3, false, false, 10.0, 1.0, 5.0, 0.0},
        {"one-bar line", 101, 1, 3, false, false, 0.0, 1.0, 5.0, 0.0},
        {"overspread 50 in 400", 401, 50, 0, true, false, 8.0, 2.0, 6.0, 3.0},
        {"overspread 100 in 250", 251, 100, 0, true, false, 2.5, 0.0, 2.5, 1.25},
        {"overspread 40 in 200", 201, 40, 0, true, false, 5.0, 1.0, 4.0, 2.0},
        {"overspread, no bars", 201, 0, 0, true, false, 6.0, 1.0, 5.0, 0.0},
        {"centred candles", 101, 10, -1, false, true, 6.0, 1.0, 5.0, 22.5},
        {"centred line", 101, 5, 3, false, true, 25.0, 1.0, 5.0, 0.0},
        {"centred, too wide", 101, 20, -1, false, true, 6.0, 1.0, 5.0, -7.5},
    };
    for (const auto& c : cases) {
        QVKPatternChart chart(QRect(0, 0, c.viewWidth, 100));
        chart.setKDrawType(c.type);
        chart.setDrawOverspread(c.overspread);
        chart.setAlignCenter(c.centred);
        chart.drawKLineChart(entityOf(risingBars(c.bars)));
        // The drawing frame is one point narrower than the view, which is why the views are 101,
        // 201 or 251 wide where the width enters the step.
        EXPECT_DOUBLE_EQ(chart.priceFrame().width(), c.viewWidth - 1.0) << c.name;
        EXPECT_DOUBLE_EQ(chart.step(), c.step) << c.name;
        EXPECT_DOUBLE_EQ(chart.kLinePadding(), c.gap) << c.name;
        EXPECT_DOUBLE_EQ(chart.kLineWidth(), c.width) << c.name;
        // Without bars there is no first or last point to read.
        if (c.bars > 0) {
            EXPECT_DOUBLE_EQ(chart.pointArray().first()[0].x(), c.firstX) << c.name;
            // The first bar is read through its high and the last through its close, so the check
            // also covers that a bar's points stand on the same x.
            EXPECT_DOUBLE_EQ(chart.pointArray().last()[3].x(), c.firstX + (c.bars - 1) * c.step) << c.name;
        }
    }
}

TEST(PatternChart, PricesMapIntoTheHeightBetweenTheGapsUnderTheUnionOfRanges)
{
    // A 200 x 100 chart: 80 points between the gaps, 10 above and below.
    const QList<Bar> bars{{12, 20, 10, 14}, {14, 18, 11, 16}};
    // Height is 10 + (price - min) / (max - min) * 80. In the bars' own range 10 to 20 the open 12
    // gives 10 + 0.2 * 80 = 26. A foreign range of 0 to 40 replaces it, and 12 gives 10 + 0.3 * 80
    // = 34. A range of 12 to 18 lies inside and changes nothing. The first case passes 0 and the
    // largest double, which cannot widen the range.
    const struct {
        const char* name;
        double foreignMax, foreignMin;
        double yHigh0, yLow0, yOpen0, yClose0;
    } cases[] = {
        {"own range", 0, std::numeric_limits<double>::max(), 90, 10, 26, 42},
        {"wider foreign range", 40, 0, 50, 30, 34, 38},
        {"narrower foreign range", 18, 12, 90, 10, 26, 42},
    };
    for (const auto& c : cases) {
        QVKPatternChart chart(QRect(0, 0, 200, 100));
        chart.setForeignMaxValue(c.foreignMax);
        chart.setForeignMinValue(c.foreignMin);
        chart.drawKLineChart(entityOf(bars));
        // These report the range of the chart's own bars, also where a wider foreign range sets
        // the scale.
        EXPECT_DOUBLE_EQ(chart.maxValue(), 20) << c.name;
        EXPECT_DOUBLE_EQ(chart.minValue(), 10) << c.name;
        // The order within a bar's points is high, low, open, close.
        const auto& p = chart.pointArray().first();
        EXPECT_DOUBLE_EQ(p[0].y(), c.yHigh0) << c.name;
        EXPECT_DOUBLE_EQ(p[1].y(), c.yLow0) << c.name;
        EXPECT_DOUBLE_EQ(p[2].y(), c.yOpen0) << c.name;
        EXPECT_DOUBLE_EQ(p[3].y(), c.yClose0) << c.name;
    }

    // Flat bars all sit at mid-height; an entity without bars keeps the empty range.
    QVKPatternChart flat(QRect(0, 0, 200, 100));
    // Highest and lowest price are both 7, so the usual scale would divide by zero; the points go
    // to the middle instead, 10 + 80 / 2 = 50.
    flat.drawKLineChart(entityOf(QList<Bar>(5, Bar{7, 7, 7, 7})));
    for (const auto& p : flat.pointArray())
        for (const QPointF& point : p)
            EXPECT_DOUBLE_EQ(point.y(), 50.0);
    QVKPatternChart empty(QRect(0, 0, 200, 100));
    empty.drawKLineChart(entityOf({}));
    EXPECT_TRUE(empty.pointArray().isEmpty());
    // Without bars the minimum lies far above the maximum, so this pair must not be used as a
    // scale.
    EXPECT_DOUBLE_EQ(empty.maxValue(), std::numeric_limits<double>::min());
    EXPECT_DOUBLE_EQ(empty.minValue(), double(std::numeric_limits<float>::max()));

    // The points stay those of the last reload when the view is resized.
    QVKPatternChart resized(QRect(0, 0, 200, 100));
    resized.drawKLineChart(entityOf(bars));
    resized.resize(400, 300);
    EXPECT_DOUBLE_EQ(resized.pointArray().first()[0].y(), 90);
    // Only now does the new height count: 300 less the two gaps leaves 280 points, and the highest
    // price stands at 10 + 280 = 290.
    resized.reloadData();
    EXPECT_DOUBLE_EQ(resized.pointArray().first()[0].y(), 290);
}

TEST(PatternChart, DrawsCandlesAndLinesInTheSkinsColours)
{
    SkinGuard guard;
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        // Colours are looked up after the switch, as the same name gives another colour in the
        // other skin.
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
        const QColor rise = qv::skinColor(QStringLiteral("kTheme_main_rise"));
        const QColor fall = qv::skinColor(QStringLiteral("kTheme_main_fall"));
        const QString tag = skin == QVSkinThemeManager::kWhiteSkinID ? QStringLiteral("white") : QStringLiteral("dark");

        // Filled candles, 11 wide: a rise (10 -> 20), a fall (20 -> 12), a doji after the fall.
        QVKPatternChart candles(QRect(0, 0, 61, 100));
        candles.setKDrawType(QVKPatternChart::kDrawFilledCandles);
        // Width 11 and gap 9 make a step of 20, so the centres are at 5.5, 25.5 and 45.5 and the
        // samples at x = 5, 25 and 45 hit the three candles.
        candles.setKLineWidth(11);
        candles.setKLinePadding(9);
        candles.setTopGap(0);
        candles.setBottomGap(0);
        candles.drawKLineChart(entityOf({{10, 20, 10, 20}, {20, 20, 12, 12}, {15, 18, 10, 15}}));
        const QImage shot = qvtest::saveShot(candles, QStringLiteral("pattern_chart_candles_%1.png").arg(tag));
        // 10..20 over 100 points: a point of price is 10 pixels; y grows upwards.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 50), rise)) << tag.toStdString();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(25, 10), fall)) << tag.toStdString();
        // The fall closes at 12, which is 20 points above the bottom or row 80 of the picture; row
        // 90 is below the body, and with a low of 12 there is no wick to hit either.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(25, 90), bg)) << "a fall ends at its close";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(58, 5), bg));
        // The doji's flat body, half a point tall at 15, nearer the rise colour than the fall one.
        const QColor doji = shot.pixelColor(45, 49);
        // A body this thin is blended with the background, so its colour is compared by distance
        // and not matched.
        EXPECT_LT(qvtest::colorDistance(doji, rise), qvtest::colorDistance(doji, fall)) << tag.toStdString();
        EXPECT_GT(qvtest::colorDistance(doji, bg), 20) << "the doji is drawn";

        // Hollow rising bodies: the outline in the rise colour, the inside the background.
        QVKPatternChart hollow(QRect(0, 0, 61, 100));
        hollow.setKDrawType(QVKPatternChart::kDrawHollowCandles);
        hollow.setKLineWidth(11);
        hollow.setTopGap(0);
        hollow.setBottomGap(0);
        hollow.drawKLineChart(entityOf({{10, 20, 10, 20}}));
        const QImage hollowShot = qvtest::saveShot(hollow, QStringLiteral("pattern_chart_hollow_%1.png").arg(tag));
        // The open and close are also the low and high, so no wick runs through the middle, and
        // the sample shows the inside of the body.
        EXPECT_TRUE(qvtest::colorAt(hollowShot, QPoint(5, 50), bg)) << tag.toStdString();
        int outline = 0;
        for (int y = 0; y < hollowShot.height(); ++y)
            for (int x = 0; x < 12; ++x) {
                const QColor c = hollowShot.pixelColor(x, y);
                // Counts pixels that differ from the background and lean to the rise colour, so
                // blended edges are included. A filled body of 11 by 100 would give about 1100,
                // well over the upper limit below.
                outline += qvtest::colorDistance(c, bg) > 20 && qvtest::colorDistance(c, rise) < qvtest::colorDistance(c, fall);
            }
        EXPECT_GT(outline, 150) << "two sides of the outline, " << tag.toStdString();
        EXPECT_LT(outline, 400) << "only the outline, " << tag.toStdString();

        // A close line, 2 wide, in the average-price colour; nothing else drawn.
        QVKPatternChart line(QRect(0, 0, 101, 41));
        line.setKDrawType(QVKPatternChart::kDrawLine);
        // The close 5 is halfway between the low 4 and the high 6, so the line runs at mid-height,
        // row 20 of 41. High and low set the range but are not drawn.
        line.drawKLineChart(entityOf(QList<Bar>(5, Bar{5, 6, 4, 5})));
        const QImage lineShot = qvtest::saveShot(line, QStringLiteral("pattern_chart_line_%1.png").arg(tag));
        const QColor priceLine = qv::skinColor(QStringLiteral("kTheme_l_kline_average_price"));
        EXPECT_TRUE(qvtest::colorAt(lineShot, QPoint(50, 20), priceLine, 24)) << tag.toStdString();
        EXPECT_TRUE(qvtest::colorAt(lineShot, QPoint(50, 5), bg)) << tag.toStdString();

        // No bars, or one bar as a line: only the background.
        for (int n : {0, 1}) {
            QVKPatternChart bare(QRect(0, 0, 60, 40));
            bare.setKDrawType(QVKPatternChart::kDrawLine);
            bare.drawKLineChart(entityOf(risingBars(n)));
            const QImage bareShot = qvtest::renderWidget(bare);
            EXPECT_EQ(qvtest::countColor(bareShot, bareShot.rect(), bg, 4), 60 * 40) << n << " bars";
        }
    }
}
