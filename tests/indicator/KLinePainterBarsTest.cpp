// The series painter's bar-like series, painted in both skins and probed: candles hollow and
// solid, OHLC bars and the close line with its gaps, separator lines by the threshold table,
// volume and virtual-volume columns with their averages and forecast outline, and the MACD, KDJ
// and RSI panes.
#include "models/indicator/QVTechIndexModels.h"
#include "tests/indicator/KLineShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using kline_test::elements;
using kline_test::shoot;

// Tested with std::isnan, because NaN compares unequal even to itself; a plain == kGap would never
// match and the gap would be built as a full candle.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
using kline_test::kNone;
const int kSkins[] = {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID};

// A candle's element as the K-line chart builds it; a gap (one entry) when x is kGap.
QVariantList candle(double x, double high, double low, double open, double close, qint64 sepType = 0)
{
    // A gap is recognised by its length: one point instead of the eight entries below. The point's
    // own value (0, 0) is a filler, and no probe expects anything painted there.
    if (std::isnan(x))
        return {QPointF(0, 0)};
    // The order is fixed by position: high, low, open, close, three texts, then the separator type
    // at index 7. The texts are constants since no probe here depends on them.
    return {QPointF(x, high), QPointF(x, low),       QPointF(x, open), QPointF(x, close),
            QStringLiteral("20261216"), QStringLiteral("10.00"), QStringLiteral("0"), sepType};
}

// The colour a probe expects, by role.
enum class Role { Rise, Fall, Line, Grid, Background };

// Rise, fall and line colours are asked of the painter itself, while grid and background come from
// the skin in force at the time of the call. Call it before the next useSkin, or the grid and
// background no longer belong to the painted picture.
QColor roleColor(const kLine& line, Role role)
{
    switch (role) {
    case Role::Rise: return line.asColor();
    case Role::Fall: return line.desColor();
    case Role::Line: return line.color();
    case Role::Grid: return qvtest::skinColor("kTheme_l_kgrid_split");
    case Role::Background: return kline_test::background();
    }
    // Reached by no named role; it gives an invalid colour for a value outside the enum and keeps
    // the function returning on every path.
    return {};
}

// Positions are in chart units, not pixels, and y grows upwards: a column from 0 to 20 has its top
// at y 20.
struct Probe {
    double x, y;
    Role role;
};

// The fields stand in the order of candle()'s arguments. All five are doubles, so a swapped pair
// in the tables below would compile and quietly test another bar.
struct Bar {
    double x, high, low, open, close;
};

// Filled by position in the table below. The bars go into one painter together, in order, because
// the colour of a flat bar depends on the close before it.
struct CandleCase {
    const char* what;
    qint64 style;
    double lineWidth;
    std::vector<Bar> bars;
    std::vector<Probe> probes;
};

class KLinePainter : public testing::Test {
protected:
    // The skin is shared by the whole process and the loops end on the dark one. Restoring it here
    // also covers a test that an ASSERT has left early.
    void TearDown() override { qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

TEST_F(KLinePainter, CandlesBarsAndTheCloseLineInBothSkins)
{
    // Body probes sit about 0.5 right of the bar's x, because the wick runs at x itself and is
    // probed at x + 0.1. In the first case the flat bar at 25 follows a close of 20, so it rises;
    // 0.5 tall means 25 to 25.5, hence 25.2 is coloured and 25.7 is not. In the gap case the flat
    // bar at 20 meets the earlier close of 20 and falls; had the gap reset that close to 0, it
    // would rise like the first bar. In the last case (20, 20) is the midpoint of (15, 10) and
    // (25, 30), where a line bridging the gap would show.
    const CandleCase cases[] = {
        {"a flat bar above the previous close rises, 0.5 tall",
         kLine::kSolidCandles,
         2,
         {{10, 30, 5, 10, 20}, {20, 25, 25, 25, 25}},
         {{20.5, 25.2, Role::Rise}, {20.5, 25.7, Role::Background}, {10.5, 15, Role::Rise}}},
        {"a flat bar is 1.0 tall when lineWidth exceeds 2",
         kLine::kSolidCandles,
         3,
         {{10, 30, 5, 10, 20}, {20, 25, 25, 25, 25}},
         {{20.5, 25.8, Role::Rise}, {20.5, 26.2, Role::Background}}},
        {"a flat bar at the previous close's level falls",
         kLine::kSolidCandles,
         2,
         {{10, 30, 5, 10, 20}, {20, 20, 20, 20, 20}},
         {{20.5, 20.2, Role::Fall}}},
        {"the first bar compares a flat body with 0 and rises",
         kLine::kSolidCandles,
         2,
         {{10, 12, 8, 10, 10}},
         {{10.5, 10.2, Role::Rise}, {10.1, 11.5, Role::Rise}, {10.6, 11.5, Role::Background}}},
        {"a bar falling from 10.0 to 9.7 is drawn from 10.0 to 10.2 with its wicks",
         kLine::kSolidCandles,
         2,
         {{10, 20, 5, 10, 9.7}},
         {{10.6, 10.05, Role::Fall},
          {10.6, 9.85, Role::Background},
          {10.6, 10.35, Role::Background},
          {10.1, 15, Role::Fall},
          {10.1, 7, Role::Fall},
          {10.1, 20.2, Role::Background},
          {10.1, 4.8, Role::Background}}},
        {"hollow: a rising bar whose open lies below its low is outlined from the low",
         kLine::kHollowCandles,
         4,
         {{10, 30, 10, 5, 20}},
         {{10.5, 10.5, Role::Rise},
          {8.5, 15, Role::Rise},
          {10.5, 15, Role::Background},
          {10.5, 7, Role::Background},
          {10.1, 25, Role::Rise}}},
        {"solid: the same bar is filled from its open",
         kLine::kSolidCandles,
         4,
         {{10, 30, 10, 5, 20}},
         {{10.5, 7, Role::Rise}, {10.5, 15, Role::Rise}}},
        {"hollow: a falling body is solid",
         kLine::kHollowCandles,
         4,
         {{10, 30, 5, 20, 10}},
         {{10.5, 15, Role::Fall}, {10.1, 25, Role::Fall}, {10.1, 7, Role::Fall}}},
        {"OHLC bars: the open tick on the left, the close tick on the right",
         kLine::kOHLCBars,
         2,
         {{10, 30, 5, 12, 20}},
         {{9.5, 12, Role::Rise},
          {10.6, 12, Role::Background},
          {10.5, 20, Role::Rise},
          {9.4, 20, Role::Background},
          {10.1, 25, Role::Rise}}},
        {"a gap leaves the bar out; the next candle compares with the close before the gap",
         kLine::kSolidCandles,
         2,
         {{10, 25, 5, 10, 20}, {kGap, 0, 0, 0, 0}, {30, 20, 20, 20, 20}},
         {{30.5, 20.2, Role::Fall}, {20, 20.2, Role::Background}}},
        {"close line: one run per stretch of full elements, 2.0 wide",
         kLine::kCloseLine,
         1,
         {{5, 0, 0, 0, 10}, {15, 0, 0, 0, 10}, {kGap, 0, 0, 0, 0}, {25, 0, 0, 0, 30}, {35, 0, 0, 0, 30}},
         {{10, 10.8, Role::Line}, {30, 29.2, Role::Line}, {20, 20, Role::Background}, {10, 11.2, Role::Background}}},
    };
    for (int skin : kSkins) {
        qvtest::useSkin(skin);
        for (const CandleCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " (" + kline_test::skinName(skin).toStdString() + ")");
            // A new painter for each case, made after useSkin, since a painter keeps the colours
            // it has looked up and one carried over from the white skin would paint the dark
            // picture in white's colours.
            kLine line;
            line.setDrawingType(kLine::kPriceBars);
            line.setKDrawType(c.style);
            line.setLineWidth(c.lineWidth);
            QVariantList points;
            // The QVariant around candle() below keeps each element a nested list; appending the
            // bare QVariantList would join its entries to the outer list and lose the element
            // borders.
            for (const Bar& b : c.bars)
                points.append(QVariant(candle(b.x, b.high, b.low, b.open, b.close)));
            line.setPoints(points);
            // The address difference is the case's index in the table, so each case and skin gets
            // a picture name of its own. It holds only while the loop takes c by reference; a copy
            // would not lie inside the array.
            const auto shot = shoot(line, 40, 40, QStringLiteral("kline_candles_%1_%2").arg(&c - cases).arg(
                                                      kline_test::skinName(skin)));
            // EXPECT rather than ASSERT, so one run reports every probe of the case that missed.
            for (const Probe& pr : c.probes)
                EXPECT_TRUE(shot.colorAt(pr.x, pr.y, roleColor(line, pr.role)));
        }
    }
}

TEST_F(KLinePainter, SeparatorThresholdsByChartTypeAndZoomLevel)
{
    struct Row {
        qint64 chartType;
        double level;
        qint64 threshold;
    };
    // Levels are not simply ordered. For type 3, level 1 gives 11 and level 2 gives 9, yet 1.5
    // gives 6, the value of levels 6 and 8, and not something between its neighbours. From 9 the
    // same type goes by range: 9 and 9.5 both give 9, and 10 drops to 5. Types -1 and 99 show that
    // a type outside the list still gets a threshold.
    const Row rows[] = {
        {0, 0.5, 9},  {1, 1, 8},    {2, 2, 6},    {2, 3, 5},    {2, 1.5, 5},  {-1, 0.5, 9},  {3, 0.5, 12},
        {3, 1, 11},   {3, 2, 9},    {3, 3, 8},    {3, 4, 7},    {3, 5, 7},    {3, 6, 6},     {3, 8, 6},
        {3, 1.5, 6},  {3, 9, 9},    {3, 9.5, 9},  {3, 10, 5},   {3, 12, 5},   {4, 0.5, 13},  {11, 1, 13},
        {12, 2, 12},  {4, 3, 10},   {4, 4, 9},    {11, 5, 9},   {4, 6, 8},    {4, 2.5, 8},   {12, 9, 6},
        {4, 10, 6},   {5, 0.5, 1},  {6, 10, 1},   {7, 4, 3},    {8, 4, 3},    {9, 0, 3},     {10, 9, 3},
        {13, 4, 9},   {99, 1, 9},
    };
    for (const Row& r : rows)
        EXPECT_EQ(kLine::separatorThreshold(r.chartType, r.level), r.threshold)
            << "chart type " << r.chartType << " at level " << r.level;

    // Painted: a line across the whole painter at the bar's x when the type reaches the threshold;
    // type 0 never, even where the threshold is 1.
    struct Painted {
        qint64 chartType;
        double level;
        qint64 sepType;
        bool drawn;
    };
    // The expectations follow from the table above: type 3 at level 9 has threshold 9, so
    // separator type 8 stays undrawn and 9 is drawn; at level 10 the threshold is 5, so 4 stays
    // undrawn.
    const Painted painted[] = {
        {5, 4, 0, false}, {5, 4, 1, true}, {3, 9, 8, false}, {3, 9, 9, true}, {3, 8, 6, true}, {3, 10, 4, false},
    };
    for (int skin : kSkins) {
        qvtest::useSkin(skin);
        for (const Painted& c : painted) {
            SCOPED_TRACE(testing::Message() << "chart type " << c.chartType << " level " << c.level << " sepType "
                                            << c.sepType << " " << kline_test::skinName(skin).toStdString());
            kLine line;
            line.setChartType(c.chartType);
            line.setKlineLvl(c.level);
            // The candle spans only y 1 to 3, which leaves the probed heights 10, 35 and 39.9 to
            // the separator alone.
            line.setPoints(elements({candle(20, 3, 1, 1, 3, c.sepType)}));
            const auto shot = shoot(line, 40, 40);
            const QColor expected = c.drawn ? qvtest::skinColor("kTheme_l_kgrid_split") : kline_test::background();
            EXPECT_TRUE(shot.colorAt(20, 35, expected));
            // Just under the painter's height of 40, so a line that stops short of the top edge is
            // noticed.
            EXPECT_TRUE(shot.colorAt(20, 39.9, expected));
            EXPECT_TRUE(shot.colorAt(20, 10, expected));
        }
    }
}

// A volume element: column top and bottom, three averages, the rise flag, the separator type and the
// position; the forecast when given (VOLV).
QVariantList volume(double x, double top, double bottom, double ma1, double ma2, double ma3, bool rises,
                    qint64 sepType = 0, std::optional<double> forecast = {})
{
    // Eight entries in fixed positions: five points, the rise flag at 5, the separator type at 6
    // and the position at 7, which is 0 throughout these tests.
    QVariantList el{QPointF(x, top), QPointF(x, bottom), QPointF(x, ma1), QPointF(x, ma2), QPointF(x, ma3), rises,
                    sepType,         qint64(0)};
    // No argument leaves the element at eight entries, while passing kNone still adds a ninth that
    // holds the marker. The forecast cases rely on that difference.
    if (forecast)
        el.append(QPointF(x, *forecast));
    return el;
}

TEST_F(KLinePainter, VolumeColumnsAveragesAndSeparators)
{
    for (int skin : kSkins) {
        qvtest::useSkin(skin);
        SCOPED_TRACE(kline_test::skinName(skin).toStdString());
        // The settings live in a shared store, not in the painter, so a switch set by one test is
        // still set in the next. Each switch that matters here is therefore written before
        // painting.
        auto vol = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexVOLModel>(QStringLiteral("VOL"));
        ASSERT_TRUE(vol);
        vol->setHaveMAVOL1(true);
        vol->setHaveMAVOL2(true);
        for (bool columns : {true, false}) {
            SCOPED_TRACE(columns ? "haveVOL on" : "haveVOL off");
            vol->setHaveVOL(columns);
            kLine line;
            line.setDrawingType(kLine::kVolume);
            // Type 5 has threshold 1, so separator type 1 draws a line and 0 does not.
            line.setChartType(5);
            // A column of width 4 reaches 2 to each side of its x: the one at 10 covers 8 to 12.
            // The column probes use x + 1.5, inside the column but clear of a separator running at
            // x.
            line.setLineWidth(4);
            // The first average bridges the marker at x 20; the second starts at x 20; the column at
            // x 30 has no height.
            line.setPoints(elements({volume(10, 20, 0, 10, kNone, kNone, true, 1),
                                     volume(20, 15, 0, kNone, 35, kNone, false, 0),
                                     volume(30, 5, 5, 30, 35, kNone, true, 1)}));
            const auto shot = shoot(line, 40, 40, QStringLiteral("kline_vol_%1_%2").arg(int(columns)).arg(
                                                      kline_test::skinName(skin)));
            const QColor ma1 = kline_test::settingColor(line, "VOL", "mavol1Color");
            const QColor ma2 = kline_test::settingColor(line, "VOL", "mavol2Color");
            const QColor bg = kline_test::background();
            EXPECT_TRUE(shot.colorAt(11.5, 5, columns ? line.asColor() : bg));
            EXPECT_TRUE(shot.colorAt(21.5, 5, columns ? line.desColor() : bg));
            // Top and bottom are both 5, so the probes at 4.5 and 5.5 look just below and just
            // above the level where a minimum height would show.
            EXPECT_TRUE(shot.colorAt(31.5, 4.5, bg)) << "a column without height paints nothing";
            EXPECT_TRUE(shot.colorAt(31.5, 5.5, bg));
            // At y 38 the probe is above the columns and both averages, whose highest value is 35,
            // so only a separator can colour it.
            EXPECT_TRUE(shot.colorAt(10, 38, qvtest::skinColor("kTheme_l_kgrid_split")));
            EXPECT_TRUE(shot.colorAt(20, 38, bg)) << "separator type 0";
            EXPECT_TRUE(shot.colorAt(30, 38, qvtest::skinColor("kTheme_l_kgrid_split")));
            // The first average has values at (10, 10) and (30, 30), so a straight run passes (20,
            // 20). The column at x 20 ends at 15 and cannot be mistaken for it.
            EXPECT_TRUE(qvtest::lineColorIn(shot.image, QRect(shot.at(20, 20.5), QSize(2, 8)), ma1))
                << "the first average runs straight across the marker";
            EXPECT_TRUE(shot.colorAt(25, 35, ma2));
            EXPECT_TRUE(shot.colorAt(15, 35, bg)) << "the second average starts at its first value";
        }
    }
}

TEST_F(KLinePainter, AShortVolumeElementEndsTheWalk)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    kLine line;
    line.setDrawingType(kLine::kVolume);
    line.setLineWidth(4);
    QVariantList shortOne = volume(20, 20, 0, 30, kNone, kNone, true);
    // Keeps the points and the rise flag and cuts off the separator type and the position: enough
    // data for a column, but not a full element.
    shortOne.resize(6);
    line.setPoints(elements({volume(10, 20, 0, 30, kNone, kNone, true), shortOne,
                             volume(30, 20, 0, 30, kNone, kNone, true)}));
    const auto shot = shoot(line, 40, 40);
    EXPECT_TRUE(shot.colorAt(10.5, 10, line.asColor()));
    EXPECT_TRUE(shot.colorAt(20.5, 10, kline_test::background()));
    // The third element is complete, so its absence shows that the walk stops at the short one
    // rather than skipping it. Price bars differ: there a one-entry element is a gap and drawing
    // goes on after it.
    EXPECT_TRUE(shot.colorAt(30.5, 10, kline_test::background())) << "nothing after the short element";
}

TEST_F(KLinePainter, VirtualVolumeForecastOutlineOnlyOnTheNewestBar)
{
    struct Case {
        const char* what;
        bool lastElement, containsLast, columns, differs, outline;
    };
    // The first row meets all four conditions and each later row breaks exactly one, so a failing
    // row points to the condition that is not honoured.
    const Case cases[] = {
        {"all conditions met", true, true, true, true, true},
        {"not the last element", false, true, true, true, false},
        {"the newest bar is not in the range", true, false, true, true, false},
        {"haveVOLTDX off", true, true, false, true, false},
        {"forecast equal to the volume (marker)", true, true, true, false, false},
    };
    for (int skin : kSkins) {
        qvtest::useSkin(skin);
        auto volv = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexVOLVModel>(QStringLiteral("VOLV"));
        ASSERT_TRUE(volv);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + kline_test::skinName(skin).toStdString());
            // This one switch governs both the columns and the outline, which is why the column
            // probes below also follow c.columns.
            volv->setHaveVOLTDX(c.columns);
            kLine line;
            line.setDrawingType(kLine::kVirtualVolume);
            line.setLineWidth(4);
            line.setIsContainLastKIdx(c.containsLast);
            QVariantList points = elements({volume(10, 12, 0, kNone, kNone, kNone, false, 0, kNone),
                                            volume(20, 10, 0, kNone, kNone, kNone, true, 0, c.differs ? 20 : kNone)});
            // The extra bar takes the last place from the bar at x 20. Its own forecast is the
            // marker, so it brings no outline that could confuse the probes.
            if (!c.lastElement)
                points.append(QVariant(volume(30, 10, 0, kNone, kNone, kNone, true, 0, kNone)));
            line.setPoints(points);
            const auto shot = shoot(line, 40, 40);
            const QColor forecast = kline_test::settingColor(line, "VOLV", "volTdxColor");
            // The outline's left side runs up from (18, 10), dashed 2 on 2; its top at 20.
            const QColor expected = c.outline ? forecast : kline_test::background();
            EXPECT_TRUE(shot.colorAt(17.7, 11, expected));
            EXPECT_TRUE(shot.colorAt(17.7, 15, expected));
            // The dashes start at the column top, y 10: on from 10 to 12, off to 14, on to 16. So
            // 11 and 15 are coloured and 13 is bare. This check holds in every case and catches a
            // solid outline, which the other two would let pass.
            EXPECT_TRUE(shot.colorAt(17.7, 13, kline_test::background())) << "between two dashes";
            EXPECT_TRUE(shot.colorAt(20, 5, c.columns ? line.asColor() : kline_test::background()));
            EXPECT_TRUE(shot.colorAt(11, 6, c.columns ? line.desColor() : kline_test::background()));
        }
    }

    // A forecast below the column top: the outline runs down into the column, which covers it.
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    kLine line;
    line.setDrawingType(kLine::kVirtualVolume);
    line.setLineWidth(4);
    // Without this the outline would be missing for another reason, as in the case of the newest
    // bar outside the range.
    line.setIsContainLastKIdx(true);
    line.setPoints(elements({volume(20, 20, 0, kNone, kNone, kNone, true, 0, 10)}));
    const auto shot = shoot(line, 40, 40, QStringLiteral("kline_volv_down"));
    const QColor forecast = kline_test::settingColor(line, "VOLV", "volTdxColor");
    // The column covers x 18 to 22, so 17.7 meets the outer half of the outline's left side, which
    // the column does not hide. The first dash runs from 20 down to 18 and holds y 19.
    EXPECT_TRUE(shot.colorAt(17.7, 19, forecast)) << "the outline goes down from the top";
    EXPECT_TRUE(shot.colorAt(17.7, 21, kline_test::background())) << "nothing above the column";
    // The foot of the outline lies at the forecast, y 10, across the column's middle; seeing the
    // rise colour there means the column is painted after the outline.
    EXPECT_TRUE(shot.colorAt(20, 10, line.asColor())) << "the column covers the outline's foot";
}

// A MACD element: DIF, DEA, the histogram's lower and upper ends, the three texts, the separator type.
QVariantList macd(double x, double dif, double dea, double lower, double upper, const QVariant& value,
                  qint64 sepType = 0)
{
    // The value is passed on as a QVariant, so a test can hand in a text or a number. It sits at
    // index 6 and the separator type at 7.
    return {QPointF(x, dif), QPointF(x, dea), QPointF(x, lower), QPointF(x, upper), QStringLiteral("0"),
            QStringLiteral("0"), value, sepType};
}

TEST_F(KLinePainter, MACDHistogramColoursAndLines)
{
    for (int skin : kSkins) {
        qvtest::useSkin(skin);
        SCOPED_TRACE(kline_test::skinName(skin).toStdString());
        auto model = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"));
        model->setHaveDIF(true);
        model->setHaveDEA(true);
        for (bool histogram : {true, false}) {
            model->setHaveMACD(histogram);
            kLine line;
            line.setDrawingType(101);
            line.setChartType(5);
            // Bars of width 6 stand 8 apart, so the bar at 5 covers 2 to 8 and the one at 13
            // covers 10 to 16, with a free strip of 2 between neighbours.
            line.setLineWidth(6);
            struct Bar {
                double x;
                QVariant value;
                bool rises;
            };
            // The colour must come from the value alone, since all the bars share the same ends, 5
            // and 15. Only a value above 0 rises: the text "0.01" and the number 1.5 do, while
            // "0", "-0.5" and the unreadable "abc" take the falling colour.
            const Bar bars[] = {{5, QStringLiteral("0"), false},
                                {13, QStringLiteral("abc"), false},
                                {21, QStringLiteral("0.01"), true},
                                {29, QStringLiteral("-0.5"), false},
                                {37, 1.5, true}};
            QVariantList points;
            // Only the bar at x 21 carries separator type 1, which meets type 5's threshold of 1.
            for (const Bar& b : bars)
                points.append(QVariant(macd(b.x, 30, 35, 5, 15, b.value, b.x == 21 ? 1 : 0)));
            line.setPoints(points);
            const auto shot = shoot(line, 42, 40, QStringLiteral("kline_macd_%1_%2").arg(int(histogram)).arg(
                                                      kline_test::skinName(skin)));
            for (const Bar& b : bars) {
                const QColor expected = !histogram ? kline_test::background() : b.rises ? line.asColor() : line.desColor();
                // Off the centre by 1.5, because at x 21 the separator runs through the bar's
                // middle.
                EXPECT_TRUE(shot.colorAt(b.x + 1.5, 10, expected)) << "MACD " << b.value.toString().toStdString();
            }
            // Between the histogram's top at 15 and DIF at 30, so nothing but the separator can
            // colour this point, whether the histogram is on or off.
            EXPECT_TRUE(shot.colorAt(21, 25, qvtest::skinColor("kTheme_l_kgrid_split")));
            // DIF and DEA are 1.0 wide whatever the bar width.
            const QColor dif = kline_test::settingColor(line, "MACD", "difColor");
            const QColor dea = kline_test::settingColor(line, "MACD", "deaColor");
            EXPECT_TRUE(shot.colorAt(9, 30.3, dif));
            EXPECT_TRUE(shot.colorAt(9, 30.7, kline_test::background()));
            EXPECT_TRUE(shot.colorAt(9, 34.7, dea));
            EXPECT_TRUE(shot.colorAt(9, 34.3, kline_test::background()));
        }
    }

    // A short element ends the walk; no points or an empty list draw nothing, not even separators.
    kLine line;
    line.setDrawingType(101);
    line.setChartType(5);
    line.setLineWidth(4);
    QVariantList shortOne = macd(20, 30, 35, 5, 15, 1.0, 1);
    // Drops just the separator type and leaves the points and the value in place: one missing
    // entry is enough to end the walk.
    shortOne.resize(7);
    line.setPoints(elements({macd(10, 30, 35, 5, 15, 1.0, 1), shortOne, macd(30, 30, 35, 5, 15, 1.0, 1)}));
    auto shot = shoot(line, 40, 40);
    EXPECT_TRUE(shot.colorAt(10, 25, qvtest::skinColor("kTheme_l_kgrid_split")));
    EXPECT_TRUE(shot.colorAt(20, 25, kline_test::background()));
    // The third element is whole and its bar would cover x 28 to 32, so a bare point here means
    // the walk did not resume.
    EXPECT_TRUE(shot.colorAt(31, 10, kline_test::background()));
    line.setPoints({});
    shot = shoot(line, 40, 40);
    // The whole picture is counted instead of a few points, so a stray separator or a leftover of
    // the earlier points anywhere would fail.
    EXPECT_EQ(qvtest::countColor(shot.image, shot.image.rect(), kline_test::background(), 0),
              shot.image.width() * shot.image.height());
}

// A KDJ or RSI element: three points, three texts, the separator type.
QVariantList threeLines(double x, double a, double b, double c, qint64 sepType)
{
    // Seven entries, so the separator type is at index 6, not 7 as in a candle or a MACD element.
    return {QPointF(x, a), QPointF(x, b), QPointF(x, c), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("3"), sepType};
}

TEST_F(KLinePainter, KDJAndRSILinesFollowTheirSwitches)
{
    struct Case {
        const char* key;
        qint64 drawingType;
        // Switches and colours are matched by index, and the index also selects the height: entry
        // 0 is the line at y 10, entry 1 at 20, entry 2 at 30. Keep the two arrays in the same
        // order.
        const char* switches[3];
        const char* colours[3];
    };
    const Case cases[] = {
        {"KDJ", 102, {"haveK", "haveD", "haveJ"}, {"kColor", "dColor", "jColor"}},
        {"RSI", 103, {"haveRSI1", "haveRSI2", "haveRSI3"}, {"rsi1Color", "rsi2Color", "rsi3Color"}},
    };
    for (int skin : kSkins) {
        qvtest::useSkin(skin);
        for (const Case& c : cases) {
            for (bool on : {true, false}) {
                SCOPED_TRACE(std::string(c.key) + (on ? " on " : " off ") + kline_test::skinName(skin).toStdString());
                for (const char* s : c.switches)
                    kline_test::setSwitch(c.key, s, on);
                kLine line;
                line.setDrawingType(c.drawingType);
                line.setChartType(5);
                line.setLineWidth(3); // these lines take the painter's width
                line.setPoints(elements({threeLines(5, 10, 20, 30, 1), threeLines(35, 10, 20, 30, 0)}));
                const auto shot = shoot(line, 40, 40);
                const double ys[3] = {10, 20, 30};
                for (int i = 0; i < 3; ++i) {
                    const QColor colour = kline_test::settingColor(line, c.key, c.colours[i]);
                    EXPECT_TRUE(shot.colorAt(20, ys[i] + 1.2, on ? colour : kline_test::background())) << c.switches[i];
                }
                // Expected with the switches on and off alike: the separator does not depend on
                // any line being shown. y 37 is clear of the top line, which ends at 31.5.
                EXPECT_TRUE(shot.colorAt(5, 37, qvtest::skinColor("kTheme_l_kgrid_split")));
            }
        }
    }
}

TEST_F(KLinePainter, APainterMadeAfterASkinSwitchPaintsInTheNewSkin)
{
    // Replaces the painter's points on each call, so the same painter can be shot again later. The
    // body runs from 10 to 25 and the probe at y 20 lies within it.
    const auto risingBar = [](kLine& line, const QColor& expected) {
        line.setPoints(elements({candle(20, 30, 5, 10, 25)}));
        return shoot(line, 40, 40).colorAt(20, 20, expected, 2);
    };
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    const QColor whiteRise = qvtest::skinColor("kTheme_main_rise");
    kLine before;
    // Painting once under the white skin matters: it makes sure the colour has been looked up
    // before the switch, which the later check on the same painter depends on.
    EXPECT_TRUE(risingBar(before, whiteRise));
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    const QColor darkRise = qvtest::skinColor("kTheme_main_rise");
    // If both skins had the same rise colour, the checks below would pass whatever the painter
    // did, so the test stops here.
    ASSERT_NE(whiteRise, darkRise);
    kLine after;
    EXPECT_TRUE(risingBar(after, darkRise));
    EXPECT_TRUE(risingBar(before, whiteRise)) << "a painter keeps the colour it looked up";
    // Green rising: a new painter takes the rise colour of that convention.
    QVSkinThemeManager::shareSkinManager().updateRedGreenColor(true);
    // The skin is still the dark one; the same colour name must now give another value, or the
    // last check would prove nothing about the convention.
    ASSERT_NE(qvtest::skinColor("kTheme_main_rise"), darkRise);
    kLine green;
    EXPECT_TRUE(risingBar(green, qvtest::skinColor("kTheme_main_rise")));
}

} // namespace
