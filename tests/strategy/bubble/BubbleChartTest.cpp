// The bubble chart view and its screen: clicks, hover, crosshair and the throttle on an injected
// clock; the screen's segments, result caps, menus, refresh and hover pop-up through its seams;
// the pictures in both skins; and an HK screening drawn from the back end.
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "analysis/bubble/QVBubbleChart.h"
#include "analysis/bubble/QVBubbleChartVC.h"
#include "analysis/bubble/QVBubbleColorTipsView.h"
#include "analysis/bubble/QVHoverPopWC.h"
#include "models/strategy/QVBubbleColors.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/strategy/model/StrategySupport.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopButton.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using qv::bubble::kNotFound;
using namespace marketlisttest;

namespace {

QVBubbleModelPtr bubbleStock(const QString& code, const QVariantMap& fields)
{
    auto m = std::make_shared<QVBubbleModel>();
    m->setSecurityCodeDataType(code, QStringLiteral("10000"));
    m->setName(code);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        m->setValueForKey(it.value(), it.key());
    return m;
}

struct ChartEvents : QVBubbleChartDelegate {
    QList<qint64> hovers, clicks, doubles;
    bool takesDouble = true;
    void bubbleChartHoverAtIndex(QVBubbleChart*, qint64 i) override { hovers << i; }
    void bubbleChartClickAtIndex(QVBubbleChart*, qint64 i) override { clicks << i; }
    bool handlesBubbleDoubleClick() const override { return takesDouble; }
    void bubbleChartDoubleAtIndex(QVBubbleChart*, qint64 i) override { doubles << i; }
};

// A chart of three bubbles: 0 big at the lower left, 1 small inside it, 2 far right.
struct ThreeBubbles {
    ManualClock clock;
    QVBubbleChart chart;
    ChartEvents events;
    ThreeBubbles()
    {
        chart.setClock(clock.clock());
        chart.resize(620, 486);
        chart.setDelegate(&events);
        chart.setCoordsHorID(QStringLiteral("volume"));
        chart.setCoordsVerID(QStringLiteral("turnOver"));
        chart.setColorID(QStringLiteral("highAndLowLimited"));
        chart.setSizeID(QStringLiteral("swing"));
        chart.setArrStocks({bubbleStock("A", {{"volume", "10"}, {"turnOver", "10"}, {"swing", "38"}, {"highAndLowLimited", "5"}}),
                            bubbleStock("B", {{"volume", "12"}, {"turnOver", "10"}, {"swing", "0"}, {"highAndLowLimited", "-5"}}),
                            bubbleStock("C", {{"volume", "100"}, {"turnOver", "50"}, {"swing", "0"}, {"highAndLowLimited", "0"}})});
        chart.reloadData();
    }
    QPointF centreOf(qint64 index) const
    {
        for (const auto& b : chart.points())
            if (b.index == index)
                return b.centre;
        return {};
    }
};

} // namespace

TEST(BubbleChartView, ClicksHoverAndCrosshair)
{
    ThreeBubbles t;
    ASSERT_EQ(t.chart.relayoutCount(), 1);
    ASSERT_EQ(t.chart.points().size(), 3u);
    // Inside the big and the small bubble: the small one.
    const QPointF small = t.centreOf(1);
    t.chart.pointerPressed(small, 1);
    EXPECT_EQ(t.events.clicks, (QList<qint64>{1}));
    t.chart.pointerPressed(small, 1); // the selected one again: nothing
    EXPECT_EQ(t.events.clicks.size(), 1);
    // On the big bubble's rim (away from the small one).
    const QPointF big = t.centreOf(0);
    t.chart.pointerPressed(big + QPointF(0, 40), 1);
    EXPECT_EQ(t.events.clicks.last(), 0);
    // Empty space clears the selection.
    t.chart.pointerPressed(QPointF(400, 300), 1);
    EXPECT_EQ(t.events.clicks.last(), kNotFound);
    EXPECT_EQ(t.chart.mouseSelIdx(), kNotFound);

    // A double click on empty space switches the crosshair; on a bubble it goes to the owner.
    t.chart.pointerPressed(QPointF(400, 300), 2);
    EXPECT_TRUE(t.chart.showLines());
    t.chart.pointerPressed(t.centreOf(2), 1);
    t.chart.pointerPressed(t.centreOf(2), 2);
    EXPECT_EQ(t.events.doubles, (QList<qint64>{2}));
    EXPECT_TRUE(t.chart.showLines());

    // With the crosshair on, a hovered bubble pulls the lines to its centre.
    t.chart.pointerMoved(t.centreOf(2) + QPointF(-1, -1));
    EXPECT_EQ(t.events.hovers.last(), 2);
    ASSERT_TRUE(t.chart.crossLines());
    EXPECT_EQ(t.chart.crossLines()->vertical.x1(), t.centreOf(2).x());
    EXPECT_EQ(t.chart.crossLines()->horizontal.y1(), t.centreOf(2).y());
    ASSERT_TRUE(t.chart.crossLeftTip());
    EXPECT_EQ(t.chart.crossLeftTip()->lblText()->text(),
              qv::bubble::axisValueText(t.chart.ranges().minVer, t.chart.ranges().maxVer,
                                        t.centreOf(2).y() - t.chart.priceFrame().y(), t.chart.priceFrame().height(),
                                        QStringLiteral("turnOver"), true));
    EXPECT_TRUE(t.chart.hasHoverLayer());
    const int pictures = t.chart.pictureCount();
    t.chart.pointerMoved(t.centreOf(2) + QPointF(-2, 0)); // same bubble: no hover report
    EXPECT_EQ(t.events.hovers.size(), 1);
    QApplication::processEvents();
    EXPECT_EQ(t.chart.pictureCount(), pictures);

    // Leaving the plot removes the crosshair and its tips; re-entering brings them back.
    t.chart.pointerMoved(QPointF(5, 5));
    EXPECT_EQ(t.events.hovers.last(), kNotFound);
    EXPECT_FALSE(t.chart.hasCrossLines());
    EXPECT_FALSE(t.chart.hasHoverLayer());
    QApplication::processEvents();
    EXPECT_FALSE(t.chart.crossLeftTip());
    t.chart.pointerMoved(QPointF(300, 200));
    EXPECT_TRUE(t.chart.hasCrossLines());
    EXPECT_TRUE(t.chart.crossLeftTip());
    // A double click on empty space switches it off again.
    t.chart.pointerPressed(QPointF(300, 200), 2);
    EXPECT_FALSE(t.chart.showLines());
    EXPECT_FALSE(t.chart.hasCrossLines());
}

TEST(BubbleChartView, KnobMovesAreThrottledWithOneTrailingRelayout)
{
    ThreeBubbles t;
    t.clock.advanceMs(1000);
    const int before = t.chart.relayoutCount();
    QVSlider* slider = t.chart.horSlider();
    EXPECT_EQ(slider->maxValue(), 100);
    EXPECT_EQ(slider->minValue(), 10);
    for (int i = 0; i < 10; ++i) {
        slider->setSmallerValue(10 + i);
        t.chart.sliderZoom(slider);
        t.clock.advanceMs(19);
    }
    EXPECT_EQ(t.chart.relayoutCount(), before + 1);
    ASSERT_TRUE(t.chart.delayModel().isDelaying());
    t.clock.advanceMs(30);
    ASSERT_TRUE(fireIfDue(t.chart.delayModel(), t.clock));
    EXPECT_EQ(t.chart.relayoutCount(), before + 2);
    // The zoomed range drops the bubbles left of 19: only C remains.
    EXPECT_EQ(t.chart.ranges().minHor.toString(), "19");
    ASSERT_EQ(t.chart.points().size(), 1u);
    EXPECT_EQ(t.chart.points()[0].index, 2);
    EXPECT_EQ(t.chart.fullRanges().minHor.toString(), "10"); // the full range stays
    // A new reload resets the knobs to the ends.
    t.clock.advanceMs(1000);
    t.chart.reloadData();
    EXPECT_EQ(slider->smallerValue(), 10);
    EXPECT_EQ(t.chart.points().size(), 3u);
}

// Zooms and resizes place the figures read at the last reload; a reload, new securities or new
// field ids read the texts again.
TEST(BubbleChartView, ZoomAndResizeReuseTheReadFiguresUntilTheDataChanges)
{
    ThreeBubbles t;
    const auto fresh = [&t] {
        return qv::bubble::changeValueToCoordinateFigure(
            t.chart.arrStocks(), {t.chart.coordsVerID(), t.chart.coordsHorID(), t.chart.colorID(), t.chart.sizeID()},
            t.chart.ranges(), t.chart.priceFrame(),
            [](const QString& v, const QVBubbleModel& s) {
                return qv::bubble::bubbleColorPair(QStringLiteral("highAndLowLimited"), v, s, QStringLiteral("5"), QStringLiteral("-5"));
            });
    };
    const auto same = [](const qv::bubble::PlacedBubbles& a, const qv::bubble::PlacedBubbles& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].index != b[i].index || a[i].centre != b[i].centre || a[i].diameter != b[i].diameter ||
                a[i].fill != b[i].fill || a[i].border != b[i].border)
                return false;
        return true;
    };
    EXPECT_TRUE(same(t.chart.points(), fresh()));
    t.clock.advanceMs(1000);
    t.chart.horSlider()->setSmallerValue(11);
    t.chart.sliderZoom(t.chart.horSlider());
    EXPECT_EQ(t.chart.points().size(), 2u); // A (at 10) left the zoomed range
    EXPECT_TRUE(same(t.chart.points(), fresh()));
    t.clock.advanceMs(1000);
    t.chart.show();
    const int before = t.chart.relayoutCount();
    t.chart.resize(900, 600);
    QTRY_VERIFY(t.chart.relayoutCount() > before);
    EXPECT_EQ(t.chart.priceFrame().width(), 900 - 120);
    EXPECT_TRUE(same(t.chart.points(), fresh()));

    // New texts in the same securities count from the next reload on.
    t.chart.arrStocks()[2]->setValueForKey(QStringLiteral("11"), QStringLiteral("volume"));
    t.chart.arrStocks()[2]->setValueForKey(QStringLiteral("38"), QStringLiteral("swing"));
    t.clock.advanceMs(1000);
    t.chart.reloadData();
    EXPECT_TRUE(same(t.chart.points(), fresh()));
    EXPECT_EQ(t.chart.horSlider()->maxValue(), 12);
    // Swapped axes and a new size field after setting them.
    t.chart.setCoordsHorID(QStringLiteral("turnOver"));
    t.chart.setCoordsVerID(QStringLiteral("volume"));
    t.chart.setSizeID(QStringLiteral("ColID_Wbl"));
    t.clock.advanceMs(1000);
    t.chart.reloadData();
    EXPECT_TRUE(same(t.chart.points(), fresh()));
    for (const auto& b : t.chart.points())
        EXPECT_EQ(b.diameter, 13);
}

TEST(BubbleChartView, DateAxisOfOneDayAndAZeroSizePlot)
{
    ManualClock clock;
    QVBubbleChart chart;
    chart.setClock(clock.clock());
    chart.resize(120, 86); // plot 0 x 0
    chart.setCoordsHorID(QStringLiteral("dueDate"));
    chart.setCoordsVerID(QStringLiteral("premium"));
    chart.setColorID(QStringLiteral("ColID_Wbl"));
    chart.setSizeID(QStringLiteral("ColID_Wbl"));
    chart.setArrStocks({bubbleStock("A", {{"dueDate", "2025-03-28"}, {"premium", "2"}}),
                        bubbleStock("B", {{"dueDate", "2025/03/28"}, {"premium", "8"}})});
    chart.reloadData();
    EXPECT_EQ(chart.horSlider()->maxValue(), 0);
    EXPECT_EQ(chart.horSlider()->minValue(), 0);
    EXPECT_EQ(chart.priceFrame().size(), QSizeF(0, 0));
    chart.showTipsLine(true);
    chart.pointerMoved(QPointF(60, 62));
    ASSERT_TRUE(chart.crossLeftTip() && chart.crossBottomTip());
    EXPECT_EQ(chart.crossLeftTip()->lblText()->text(), "2.00%");
    EXPECT_EQ(chart.crossBottomTip()->lblText()->text(), "2025/03/28");
}

namespace {

class BubbleChartSkins : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(BubbleChartSkins, BubblesAndLegendInSkinColours)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    for (const bool greenRises : {false, true}) {
        skin.updateRedGreenColor(greenRises);
        ThreeBubbles t;
        t.chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.chart));
        const QImage shot = qvtest::saveShot(
            t.chart, QStringLiteral("bubble-chart-skin%1-%2.png").arg(GetParam()).arg(greenRises ? "green" : "red"));
        // The rising bubble (A, +5 of 5) is filled in the rise colour of the convention.
        const QColor rise = skin.colorForName(QStringLiteral("kTheme_Bubble_Price_Rise_Max"));
        const QPointF a = t.chart.toWidget(t.centreOf(0));
        EXPECT_TRUE(qvtest::colorAt(shot, (a + QPointF(-20, 0)).toPoint(), rise, 12));
        EXPECT_EQ(greenRises, rise.green() > rise.red());
        // The falling one (B, -5 of 5) in the fall colour of its band.
        const QColor fall = skin.colorForName(QStringLiteral("kTheme_Bubble_Price_Fall_Min"));
        const QPointF b = t.chart.toWidget(t.centreOf(1));
        EXPECT_TRUE(qvtest::colorAt(shot, b.toPoint(), fall, 12));
        // Grid lines in the skin's grid colour.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(60, 20, 500, 10), skin.colorForName(QStringLiteral("kTheme_l_kgrid_split")), 12));

        QVBubbleColorTipsView legend;
        legend.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        legend.resize(700, 54);
        legend.setColorID(t.chart.colorID());
        legend.setMaxValue(t.chart.maxColor().toString());
        legend.setMinValue(t.chart.minColor().toString());
        legend.reloadData();
        const QImage legendShot = qvtest::saveShot(
            legend, QStringLiteral("bubble-legend-skin%1-%2.png").arg(GetParam()).arg(greenRises ? "green" : "red"));
        ASSERT_EQ(legend.boxes().size(), 7u);
        // Rightmost box: the biggest rise; leftmost: the biggest fall; the middle one unchanged.
        EXPECT_TRUE(qvtest::colorAt(legendShot, QPoint(56 + 6 * 57 + 4, 3), rise, 12));
        EXPECT_TRUE(qvtest::colorAt(legendShot, QPoint(56 + 4, 3),
                                    skin.colorForName(QStringLiteral("kTheme_Bubble_Price_Fall_Min")), 12));
        EXPECT_TRUE(qvtest::colorAt(legendShot, QPoint(56 + 3 * 57 + 4, 3),
                                    skin.colorForName(QStringLiteral("kTheme_Bubble_Price_Stop")), 12));
    }
    skin.updateRedGreenColor(false);
}

// A band of the change scale under one convention looks as the mirrored band under the other:
// the biggest fall with green rising is painted as the biggest rise with red rising, and the
// colours deepen away from 0 on both sides (the smallest fall was once the deepest green).
TEST_P(BubbleChartSkins, ChangeBandsMirrorBetweenConventionsAndDeepenAwayFromZero)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    const auto s = bubbleStock("A", {});
    const auto colours = [&](bool greenRises) {
        skin.updateRedGreenColor(greenRises);
        QHash<int, QString> out;
        for (int v : {-8, -5, -2, 2, 5, 8}) {
            const auto pair = qv::bubble::BubbleColorScale(QStringLiteral("highAndLowLimited"), QStringLiteral("9"),
                                                           QStringLiteral("-9"))
                                  .pairFor(QString::number(v), *s);
            out.insert(v, skin.colorStringForName(pair.fill).toUpper() + u'/' +
                              skin.colorStringForName(pair.border).toUpper());
        }
        return out;
    };
    const QHash<int, QString> red = colours(false);
    const QHash<int, QString> green = colours(true);
    skin.updateRedGreenColor(false);
    for (int v : {2, 5, 8}) {
        EXPECT_EQ(red.value(v), green.value(-v)) << "skin " << GetParam() << ": +" << v << " red / -" << v << " green";
        EXPECT_EQ(red.value(-v), green.value(v)) << "skin " << GetParam() << ": -" << v << " red / +" << v << " green";
    }
    // Against the chart's background the biggest bands stand out the most.
    const QColor bg = skin.colorForName(QStringLiteral("kTheme_kmain_bg"));
    const auto contrastOf = [&](const QString& pair) {
        return qvtest::contrastRatio(QColor(pair.section(u'/', 0, 0)), bg);
    };
    EXPECT_GT(contrastOf(red.value(8)), contrastOf(red.value(2))) << "skin " << GetParam();
    EXPECT_GT(contrastOf(red.value(-8)), contrastOf(red.value(-2))) << "skin " << GetParam();
}

// The seven amount steps stand out more from the chart's background step by step, from the
// smallest amounts to the biggest, in both skins (the middle five once ran the other way).
TEST_P(BubbleChartSkins, AmountStepsDeepenFromTheSmallestToTheBiggest)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    const QColor bg = skin.colorForName(QStringLiteral("kTheme_kmain_bg"));
    const auto boxes = qv::bubble::legendBoxes(QStringLiteral("volume"), QStringLiteral("70"), QStringLiteral("0"));
    ASSERT_EQ(boxes.size(), 7u);
    double previous = 0;
    for (const qv::bubble::LegendBox& b : boxes) {
        const double contrast = qvtest::contrastRatio(skin.colorForName(b.fill), bg);
        EXPECT_GT(contrast, previous) << "skin " << GetParam() << ": " << b.fill.toStdString();
        previous = contrast;
    }
}

// Every bubble can be seen on the chart's background, in both skins and both conventions: its
// fill or, for the palest steps of the white skin, its ring stands out (a smallest rise was once
// a pale pink disc on a pale grey ground, about 1.1:1).
TEST_P(BubbleChartSkins, EveryBubbleColourStandsOutFromTheBackground)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    const char* const suffixes[] = {
        "Constant",        "Kind_Sub",        "Kind_Put",        "Kind_Bull",        "Kind_Bear",
        "Issuer_Fx",       "Issuer_Fb",       "Issuer_Rx",       "Issuer_Ry",        "Issuer_Mt",
        "Issuer_Hf",       "Issuer_Hq",       "Issuer_Gs",       "Issuer_Ml",        "Issuer_Bkl",
        "Price_Stop",      "Price_Rise_Min",  "Price_Rise_Med",  "Price_Rise_Max",   "Price_Fall_Max",
        "Price_Fall_Med",  "Price_Fall_Min",  "Volume_Min",      "Volume_Second",    "Volume_Third",
        "Volume_Fourth",   "Volume_Fifth",    "Volume_Sixth",    "Volume_Max"};
    for (const bool greenRises : {false, true}) {
        skin.updateRedGreenColor(greenRises);
        const QColor bg = skin.colorForName(QStringLiteral("kTheme_kmain_bg"));
        for (const char* suffix : suffixes) {
            const auto pair = qv::bubble::pairNamed(QString::fromLatin1(suffix));
            const double fill = qvtest::contrastRatio(skin.colorForName(pair.fill), bg);
            const double ring = qvtest::contrastRatio(skin.colorForName(pair.border), bg);
            EXPECT_GE(std::max(fill, ring), 1.5) << "skin " << GetParam() << (greenRises ? " green" : " red") << ": "
                                                 << suffix << " fill " << fill << " ring " << ring;
        }
    }
    skin.updateRedGreenColor(false);
}

// The first issuers of the list, the ones every screening shows, get colours told apart at a
// glance in both skins (the first and the fourth were once two shades of teal).
TEST_P(BubbleChartSkins, TheFirstFourIssuersAreToldApart)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QVClientConfig::WarrantIssuers saved = config.warrantPublisherArr();
    QVClientConfig::WarrantIssuers list;
    for (int i = 0; i < 4; ++i) {
        auto vo = std::make_shared<HqWarrantIssuerVO>();
        vo->set_code(QStringLiteral("Q%1").arg(i).toStdString());
        list << vo;
    }
    config.setWarrantPublisherArr(list);
    qv::bubble::resetIssuerColorsForTesting();
    QList<QColor> fills;
    for (int i = 0; i < 4; ++i)
        fills << skin.colorForName(
            qv::bubble::pairNamed(qv::bubble::warrantPublisherSuffix(QStringLiteral("Q%1").arg(i))).fill);
    config.setWarrantPublisherArr(saved);
    qv::bubble::resetIssuerColorsForTesting();
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GE(qvtest::colorDistance(fills[i], fills[j]), 60)
                << "skin " << GetParam() << ": issuers " << i << " and " << j << " " << fills[i].name().toStdString()
                << " / " << fills[j].name().toStdString();
}

// Every label of the legend reads on its box, in both skins: white where it reads, else dark
// (white on the palest rise and fall of the white skin once read at about 1.3:1).
TEST_P(BubbleChartSkins, LegendLabelsReadOnTheirBoxes)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    QVBubbleColorTipsView legend;
    legend.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    legend.resize(700, 54);
    for (const char* id : {"highAndLowLimited", "warrantType"}) {
        legend.setColorID(QString::fromLatin1(id));
        legend.setMaxValue(QStringLiteral("9"));
        legend.setMinValue(QStringLiteral("-9"));
        legend.reloadData();
        const QImage shot =
            qvtest::saveShot(legend, QStringLiteral("bubble-legend-labels-%1-skin%2.png").arg(id).arg(GetParam()));
        ASSERT_FALSE(legend.boxes().empty());
        for (const qv::bubble::LegendBox& b : legend.boxes())
            EXPECT_GE(qvtest::inkContrast(shot, b.box.toRect().adjusted(1, 1, -1, -1)), 3.0)
                << "skin " << GetParam() << " " << id << ": " << b.label.toStdString() << " on "
                << b.fill.toStdString();
    }
}

// The crosshair tips read on their slate background in both skins, and tips made before a skin
// switch take the new skin's colours.
TEST(BubbleChartView, CrosshairTipsReadInBothSkinsAndFollowASkinSwitch)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    ThreeBubbles t;
    t.chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.chart));
    t.chart.showTipsLine(true);
    t.chart.pointerMoved(QPointF(300, 250));
    ASSERT_TRUE(t.chart.crossLeftTip() && t.chart.crossBottomTip());
    for (const int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        QCoreApplication::processEvents();
        t.chart.pointerMoved(QPointF(301, 251));
        const QColor bg = skin.colorForName(QStringLiteral("kTheme_kline_cross_bg"));
        EXPECT_EQ(t.chart.tipsBgColor(), bg);
        EXPECT_GE(qvtest::contrastRatio(t.chart.tipsTxtColor(), bg), 3.0) << "skin " << id;
        for (QVKLineTimeTipsLabel* tip : {t.chart.crossLeftTip(), t.chart.crossBottomTip(), t.chart.hBiggerLab()}) {
            EXPECT_EQ(tip->lblText()->textColor(), t.chart.tipsTxtColor()) << "skin " << id;
            EXPECT_EQ(tip->lblText()->backgroundColor(), bg) << "skin " << id;
        }
        const QImage shot = qvtest::saveShot(t.chart, QStringLiteral("bubble-crosshair-tips-skin%1.png").arg(id));
        EXPECT_GE(qvtest::inkContrast(shot, t.chart.crossLeftTip()->geometry()), 3.0) << "skin " << id;
        EXPECT_GE(qvtest::inkContrast(shot, t.chart.crossBottomTip()->geometry()), 3.0) << "skin " << id;
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The knob labels stand above their knobs while a slider is dragged and show the knob values
// whole: 50 by 12 at the least, larger where the 11-point text needs it (a 12-high label once
// cut the digits of every value, and a 50-wide one "-1500.0%").
TEST(BubbleChartView, KnobLabelsShowTheirValuesWholeAboveTheKnobs)
{
    ManualClock clock;
    QVBubbleChart chart;
    chart.setClock(clock.clock());
    chart.resize(620, 486);
    chart.setCoordsHorID(QStringLiteral("premium"));
    chart.setCoordsVerID(QStringLiteral("turnOver"));
    chart.setColorID(QStringLiteral("ColID_Wbl"));
    chart.setSizeID(QStringLiteral("ColID_Wbl"));
    chart.setArrStocks({bubbleStock("A", {{"premium", "-1500"}, {"turnOver", "2"}}),
                        bubbleStock("B", {{"premium", "1500"}, {"turnOver", "123456"}})});
    chart.reloadData();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    const QFontMetricsF fm(font);

    QVSlider* hor = chart.horSlider();
    ASSERT_FALSE(chart.hBiggerLab()->isVisible());
    const QRectF bigKnob(hor->width() - 10, 0, 10, hor->height()), smallKnob(0, 0, 10, hor->height());
    chart.sliderBeginSliding(hor, bigKnob, smallKnob);
    for (auto [label, knob, text] : {std::tuple{chart.hBiggerLab(), bigKnob, QStringLiteral("1500.0%")},
                                     std::tuple{chart.hSmallerLab(), smallKnob, QStringLiteral("-1500.0%")}}) {
        ASSERT_TRUE(label->isVisible());
        EXPECT_EQ(label->lblText()->text(), text);
        const QRect g = label->geometry();
        EXPECT_GE(g.height(), std::max(12, int(std::ceil(fm.height())))) << text.toStdString();
        EXPECT_GE(g.width(), std::max(50, int(std::ceil(fm.horizontalAdvance(text))))) << text.toStdString();
        EXPECT_EQ(g.bottom() + 1, hor->y()) << "stands on the slider's top edge";
        EXPECT_NEAR(QRectF(g).center().x(), hor->x() + knob.left() - 2, 1.0) << "centred 2 left of the knob's edge";
    }
    chart.sliderSlidingEnded(hor, bigKnob, smallKnob);
    EXPECT_FALSE(chart.hBiggerLab()->isVisible());
    EXPECT_FALSE(chart.hSmallerLab()->isVisible());

    QVSlider* ver = chart.verSlider();
    ASSERT_FALSE(chart.vBiggerLab());
    const QRectF topKnob(0, 0, ver->width(), 10), bottomKnob(0, ver->height() - 10, ver->width(), 10);
    chart.sliderBeginSliding(ver, topKnob, bottomKnob);
    ASSERT_TRUE(chart.vBiggerLab() && chart.vSmallerLab());
    EXPECT_EQ(chart.vBiggerLab()->lblText()->text(),
              qv::bubble::floatValueWithUnit(QStringLiteral("123456"), QStringLiteral("turnOver")));
    for (auto [label, knob] : {std::pair{chart.vBiggerLab(), topKnob}, std::pair{chart.vSmallerLab(), bottomKnob}}) {
        ASSERT_TRUE(label->isVisible());
        const QRect g = label->geometry();
        EXPECT_GE(g.height(), int(std::ceil(fm.height())));
        EXPECT_GE(g.width(), int(std::ceil(fm.horizontalAdvance(label->lblText()->text()))));
        EXPECT_LE(g.right(), chart.width() - 1);
        EXPECT_EQ(g.bottom() + 1, int(ver->y() + knob.top() - 2)) << "2 above the knob";
    }
    chart.sliderSlidingEnded(ver, topKnob, bottomKnob);
    EXPECT_FALSE(chart.vBiggerLab()->isVisible());
}

// The crosshair tips show their values whole: the full date under the plot area is wider than
// the 60-point margin, so the lower tip grows about the crosshair; the left tip ends at the plot
// or, wider than the margin, starts at the view's edge.
TEST(BubbleChartView, CrosshairTipsShowAFullDateWhole)
{
    ManualClock clock;
    QVBubbleChart chart;
    chart.setClock(clock.clock());
    chart.resize(620, 486);
    chart.setCoordsHorID(QStringLiteral("dueDate"));
    chart.setCoordsVerID(QStringLiteral("premium"));
    chart.setColorID(QStringLiteral("ColID_Wbl"));
    chart.setSizeID(QStringLiteral("ColID_Wbl"));
    chart.setArrStocks({bubbleStock("A", {{"dueDate", "2025/03/28"}, {"premium", "-998.25"}}),
                        bubbleStock("B", {{"dueDate", "2026/03/28"}, {"premium", "998.25"}})});
    chart.reloadData();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    const QFontMetricsF fm(font);
    chart.showTipsLine(true);
    const QPointF at(300, 250); // chart coordinates, away from both bubbles
    chart.pointerMoved(at);
    ASSERT_TRUE(chart.crossLeftTip() && chart.crossBottomTip());
    const QString date = chart.crossBottomTip()->lblText()->text();
    ASSERT_EQ(date.size(), 10) << date.toStdString();
    const QRect lower = chart.crossBottomTip()->geometry();
    EXPECT_GE(lower.width(), std::ceil(fm.horizontalAdvance(date)) + 4) << date.toStdString();
    EXPECT_NEAR(QRectF(lower).center().x(), at.x(), 1.0);
    EXPECT_EQ(lower.height(), 18);
    const QRect left = chart.crossLeftTip()->geometry();
    const QString value = chart.crossLeftTip()->lblText()->text();
    EXPECT_GE(left.width(), std::ceil(fm.horizontalAdvance(value)) + 2) << value.toStdString();
    // At the plot area, or from the view's left edge a little into it when wider than the margin.
    EXPECT_EQ(left.right() + 1, std::max(60, left.width()));
    EXPECT_GE(left.left(), 0);
}

// A vertical tag wider than the left margin (a market value of some trillions) starts at the
// view's left edge and shows whole instead of losing its first digits to the edge.
TEST(BubbleChartView, WideVerticalTagsAreNotCutByTheViewsEdge)
{
    ManualClock clock;
    QVBubbleChart chart;
    chart.setClock(clock.clock());
    chart.resize(620, 486);
    chart.setCoordsHorID(QStringLiteral("peTtm"));
    chart.setCoordsVerID(QStringLiteral("netProfitGrowthRatio"));
    chart.setColorID(QStringLiteral("ColID_Wbl"));
    chart.setSizeID(QStringLiteral("ColID_Wbl"));
    chart.setArrStocks({bubbleStock("A", {{"peTtm", "5"}, {"netProfitGrowthRatio", "12.5"}}),
                        bubbleStock("B", {{"peTtm", "40"}, {"netProfitGrowthRatio", "1234567.89"}})});
    chart.reloadData();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const QString top =
        qv::bubble::floatValueWithUnit(QStringLiteral("1234567.89"), QStringLiteral("netProfitGrowthRatio"));
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    const QFontMetricsF fm(font);
    ASSERT_GT(fm.horizontalAdvance(top) + 3, 60) << "the case needs a tag wider than the margin";
    const QImage shot = qvtest::saveShot(chart, QStringLiteral("bubble-wide-tags.png"));
    // The top tag is centred on the plot's top edge (24 from the top); its ink lies left of the
    // plot area, from the first ink column to the last.
    int first = -1, last = -1;
    for (int x = 0; x < 59; ++x)
        for (int y = 24 - 8; y <= 24 + 8; ++y)
            if (qAlpha(shot.pixel(x, y)) > 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    ASSERT_GE(first, 0);
    EXPECT_GE(last - first + 1, int(fm.horizontalAdvance(top)) - 4) << top.toStdString() << ": the tag is cut";
}

// Index warrants by strike: the underlying's last-price label stands in the left margin a little
// above a tag's grid line; the tag it would half cover is left out (no ink of it shows beside the
// label), and the tags far from it are drawn.
TEST(BubbleChartView, TheLastPriceLabelTakesTheTagsPlaceItWouldCover)
{
    ManualClock clock;
    QVBubbleChart chart;
    chart.setClock(clock.clock());
    chart.resize(620, 486);
    chart.setCoordsHorID(QStringLiteral("streetGoodRatio"));
    chart.setCoordsVerID(QStringLiteral("strikePrice"));
    chart.setColorID(QStringLiteral("ColID_Wbl"));
    chart.setSizeID(QStringLiteral("ColID_Wbl"));
    // Strikes 10000 to 20000: a tag every 1000; the last price 2.3 tenths of a step above 15000.
    const auto stocks = [](const char* last) {
        return QList<QVBubbleModelPtr>{
            bubbleStock("A", {{"streetGoodRatio", "5"}, {"strikePrice", "10000"}, {"relatedLastPrice", last}}),
            bubbleStock("B", {{"streetGoodRatio", "60"}, {"strikePrice", "20000"}, {"relatedLastPrice", last}})};
    };
    const auto inkRows = [&](const QImage& shot, int from, int to) {
        int rows = 0;
        for (int y = std::max(0, from); y <= to && y < shot.height(); ++y)
            for (int x = 2; x < 56; ++x)
                if (qAlpha(shot.pixel(x, y)) > 100) {
                    ++rows;
                    break;
                }
        return rows;
    };
    chart.setArrStocks(stocks("15230"));
    chart.reloadData();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const QRectF f = chart.priceFrame();
    const double line = chart.height() - (f.y() + f.height() / 2); // the grid line of 15000, from the top
    const double price = chart.height() - (f.y() + f.height() * 0.523);
    const QImage shot = qvtest::saveShot(chart, QStringLiteral("bubble-last-price-tag.png"));
    // Between the label's top (8.5 above the price) and the tag's own top (7 under its line).
    EXPECT_EQ(inkRows(shot, int(std::ceil(price + 9.5)), int(line + 6)), 0) << "a tag shows beside the label";
    // The tags of 14000 and 16000, a step away, are still there.
    const double step = f.height() / 10;
    EXPECT_GT(inkRows(shot, int(line + step - 5), int(line + step + 5)), 0);
    EXPECT_GT(inkRows(shot, int(line - step - 5), int(line - step + 5)), 0);
    // Strikes in whole index points ("20000", not "2.000万") fit the margin left of the plot.
    const QString top = qv::bubble::floatValueWithUnit(QStringLiteral("20000"), QStringLiteral("strikePrice"));
    EXPECT_EQ(top, QStringLiteral("20000"));
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(top) + 3, f.x());
}

TEST(BubbleChartView, ManyBubblesDrawnInTilesGiveTheOnePassPicture)
{
    // Overlapping, translucent bubbles across tile borders and the picture's edges, at one and
    // two device pixels a point: tiles change the order of nothing and blend no pixel twice.
    QVBubbleModels stocks;
    for (int i = 0; i < 400; ++i)
        stocks << bubbleStock(QStringLiteral("S%1").arg(i),
                              {{"volume", QString::number((i * 37) % 101)},
                               {"turnOver", QString::number((i * 53) % 97)},
                               {"swing", QString::number((i * 7) % 39)},
                               {"highAndLowLimited", QString::number((i % 21) - 10)}});
    for (const qreal ratio : {1.0, 2.0}) {
        QVBubbleChart chart;
        chart.resize(700, 450);
        chart.setCoordsHorID(QStringLiteral("volume"));
        chart.setCoordsVerID(QStringLiteral("turnOver"));
        chart.setColorID(QStringLiteral("highAndLowLimited"));
        chart.setSizeID(QStringLiteral("swing"));
        chart.setArrStocks(stocks);
        chart.reloadData();
        ASSERT_GT(chart.points().size(), 300u);
        auto picture = [&](bool tiled) {
            QImage image((QSizeF(700, 450) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            chart.setTiledDrawing(tiled);
            chart.drawChart(image);
            return image;
        };
        const QImage tiled = picture(true);
        const QImage onePass = picture(false);
        EXPECT_TRUE(tiled == onePass) << "pixel ratio " << ratio;
        EXPECT_FALSE(tiled.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, BubbleChartSkins,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

// ---------------------------------------------------------------- the screen

namespace {

struct Captured {
    QStringList codes, keys;
    qint64 market = -1;
    std::optional<QString> count;
};

struct ScreenHost : QVBubbleChartVCDelegate {
    QList<QString> selected;
    void bubbleChartVcSelectStockItem(const QVStockItem& s) override { selected << s.securityCode(); }
};

// A screen whose detail sends, delayed runs and clock the test holds.
struct Screen {
    ManualClock clock;
    std::unique_ptr<QVBubbleChartVC> vc;
    QList<Captured> stockSends, warrantSends;
    QList<std::pair<double, std::function<void()>>> delayed;
    QList<qint64> counts;
    bool lv2 = true;
    ScreenHost host;
    explicit Screen(qint64 type)
    {
        vc = std::make_unique<QVBubbleChartVC>(type);
        vc->setClock(clock.clock());
        vc->setCanReadLv2([this] { return lv2; });
        vc->setScheduler([this](double s, std::function<void()> run) { delayed.append({s, std::move(run)}); });
        vc->setStockDetailSender([this](const QStringList& c, const QStringList& k, qint64 m, const std::optional<QString>& n) {
            stockSends.append({c, k, m, n});
        });
        vc->setWarrantDetailSender([this](const QStringList& c, const QStringList& k, const std::optional<QString>& n) {
            warrantSends.append({c, k, -1, n});
        });
        vc->setFilterCountBlock([this](qint64 n) { counts << n; });
        vc->setDelegate(&host);
    }
    void answerScreening(int n)
    {
        QList<std::shared_ptr<QVStockModel>> stocks;
        for (int i = 0; i < n; ++i) {
            auto s = std::make_shared<QVStockModel>();
            s->setSecurityCodeDataType(QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')), QStringLiteral("10000"));
            stocks << s;
        }
        vc->strategyReqDidRecvStockPickerDatas(nullptr, stocks, QString::number(n));
    }
    void answerSegment(const Captured& sent)
    {
        QList<HqDetailBySecurityCodesVO> records;
        for (const QString& code : sent.codes) {
            HqDetailBySecurityCodesVO r;
            r.set_securitycode(code.toStdString());
            r.set_totalmarketcap(std::to_string(code.toInt() * 10));
            r.set_pettm(std::to_string(code.toInt() % 30));
            records << r;
        }
        vc->strategyReqDidRecvStockPickerDetailFilterData(nullptr, records);
    }
};

} // namespace

TEST(BubbleChartScreen, SegmentsOfAThousandDrawnOnceAllAnswered)
{
    struct Case {
        int results;
        QList<std::pair<int, int>> segments; // first code, code count
    };
    for (const Case& c : {Case{2500, {{1, 1000}, {1001, 1000}, {2001, 500}}}, Case{2000, {{1, 1000}, {1001, 1000}}}}) {
        Screen s(2);
        s.answerScreening(c.results);
        EXPECT_EQ(s.counts, (QList<qint64>{c.results}));
        ASSERT_EQ(s.stockSends.size(), 1); // segment 0 at once
        ASSERT_EQ(s.delayed.size(), c.segments.size() - 1);
        for (int i = 0; i < s.delayed.size(); ++i)
            EXPECT_DOUBLE_EQ(s.delayed[i].first, 0.2 * (i + 1));
        for (auto& d : s.delayed)
            d.second();
        ASSERT_EQ(s.stockSends.size(), c.segments.size());
        for (int i = 0; i < c.segments.size(); ++i) {
            EXPECT_EQ(s.stockSends[i].codes.first().toInt(), c.segments[i].first);
            EXPECT_EQ(s.stockSends[i].codes.size(), c.segments[i].second);
            EXPECT_EQ(s.stockSends[i].keys, (QStringList{"totalMarketCap", "peTTM"}));
            EXPECT_EQ(s.stockSends[i].count, std::nullopt);
        }
        for (int i = 0; i < s.stockSends.size(); ++i) {
            EXPECT_EQ(s.vc->chartUpdates(), 0);
            s.answerSegment(s.stockSends[i]);
        }
        EXPECT_EQ(s.vc->chartUpdates(), 1);
        EXPECT_EQ(s.vc->bubbleChart()->arrStocks().size(), c.results);
        // A complete load is not sent again by the refresh button.
        s.clock.advanceMs(60000);
        s.vc->refreshAction();
        EXPECT_EQ(s.stockSends.size(), c.segments.size());
    }
}

TEST(BubbleChartScreen, BasicQuoteUsersGetTwentyResults)
{
    Screen s(2);
    s.lv2 = false;
    s.answerScreening(35);
    EXPECT_EQ(s.counts, (QList<qint64>{35}));
    EXPECT_EQ(s.vc->dataArray().size(), 20);
    ASSERT_EQ(s.stockSends.size(), 1);
    EXPECT_EQ(s.stockSends[0].codes.size(), 20);
    EXPECT_EQ(s.stockSends[0].count, QStringLiteral("20"));

    // With Level 2 all 35 and no count.
    Screen full(2);
    full.answerScreening(35);
    ASSERT_EQ(full.stockSends.size(), 1);
    EXPECT_EQ(full.stockSends[0].codes.size(), 35);
    EXPECT_EQ(full.stockSends[0].count, std::nullopt);

    // A lost segment: the refresh sends again only after 5 s + 0.2 s per segment.
    s.clock.advanceMs(5100);
    s.vc->refreshAction();
    EXPECT_EQ(s.stockSends.size(), 1);
    s.clock.advanceMs(200);
    s.vc->refreshAction();
    EXPECT_EQ(s.stockSends.size(), 2);
    // An empty answer empties the chart and reports 0.
    s.answerSegment(s.stockSends.last());
    s.answerScreening(0);
    EXPECT_EQ(s.counts.last(), 0);
    EXPECT_TRUE(s.vc->bubbleChart()->arrStocks().isEmpty());
}

TEST(BubbleChartScreen, WarrantsTwentyWithTheUnderlyingsPrice)
{
    Screen s(1);
    s.lv2 = false;
    QList<HqSecurityCodeVO> codes;
    for (int i = 0; i < 50; ++i) {
        HqSecurityCodeVO c;
        c.set_securitycode(QStringLiteral("%1").arg(20000 + i).toStdString());
        c.set_datatype("10004");
        codes << c;
    }
    s.vc->strategyReqDidRecvWarrantFilterData(nullptr, codes);
    EXPECT_EQ(s.counts, (QList<qint64>{50}));
    ASSERT_EQ(s.warrantSends.size(), 1);
    EXPECT_EQ(s.warrantSends[0].codes.size(), 20);
    EXPECT_EQ(s.warrantSends[0].count, QStringLiteral("20"));
    EXPECT_EQ(s.warrantSends[0].keys, (QStringList{"streetGoodRatio", "strikePrice", "relationLastPrice"}));

    // The answer's records become bubbles in answer order.
    QList<HqWarrantDataVO> records;
    for (int i = 0; i < 3; ++i) {
        HqWarrantDataVO r;
        r.set_securitycode(std::to_string(20000 + i));
        r.set_strikeprice(std::to_string(300 + i));
        r.set_streetgoodratio(std::to_string(10 * i));
        r.set_relatedlastprice("301");
        records << r;
    }
    s.vc->strategyReqDidRecvWarrantDetailFilterData(nullptr, records);
    ASSERT_EQ(s.vc->bubbleChart()->arrStocks().size(), 3);
    EXPECT_EQ(s.vc->bubbleChart()->arrStocks()[1]->strikePrice(), "301");
    EXPECT_EQ(s.vc->bubbleChart()->coordsVerID(), "strikePrice");
    // With results held a warrant refresh does nothing.
    s.vc->refreshAction();
    EXPECT_EQ(s.warrantSends.size(), 1);
}

TEST(BubbleChartScreen, MenusMarketSwitchAndAxisSwap)
{
    Screen s(2);
    EXPECT_EQ(s.vc->coordsHorPopBtn()->arrMenus().size(), 25);
    EXPECT_EQ(s.vc->selections(), (qv::bubblescreen::Selections{0, 2, 0, 0}));
    s.vc->coordsHorPopBtn()->chooseEntry(5);  // 成交额
    s.vc->colorPopBtn()->setSelectedIdx(3);   // 成交额
    s.vc->sizePopBtn()->setSelectedIdx(2);    // 流通市值
    s.vc->setMarketType(2);
    EXPECT_EQ(s.vc->strategyType(), 3);
    EXPECT_EQ(s.vc->selections(), (qv::bubblescreen::Selections{0, 2, 0, 0}));
    EXPECT_EQ(s.vc->coordsVerPopBtn()->unableTags().size(), 2);
    s.vc->setMarketType(0);
    EXPECT_TRUE(s.vc->coordsVerPopBtn()->unableTags().isEmpty());

    // A swap exchanges the selections and the chart's axes without a request.
    s.answerScreening(3);
    s.answerSegment(s.stockSends.last());
    const int sends = int(s.stockSends.size());
    s.vc->switchCoordsAction();
    EXPECT_EQ(s.vc->selections().hor, 2);
    EXPECT_EQ(s.vc->selections().ver, 0);
    EXPECT_EQ(s.vc->bubbleChart()->coordsHorID(), "peTtm");
    EXPECT_EQ(s.vc->bubbleChart()->coordsVerID(), "totalMarketCap");
    EXPECT_EQ(s.stockSends.size(), sends);
    // A field menu asks the values again without screening.
    s.vc->colorPopBtn()->chooseEntry(4);
    ASSERT_EQ(s.stockSends.size(), sends + 1);
    EXPECT_EQ(s.stockSends.last().keys, (QStringList{"peTTM", "totalMarketCap", "highAndLowLimited"}));
}

TEST(BubbleChartScreen, HoverPopUpFollowsAtOnceAndItsCardAfterHalfASecond)
{
    Screen s(2);
    s.answerScreening(3);
    s.answerSegment(s.stockSends.last());
    s.vc->show();
    QPoint pointer(300, 600);
    s.vc->setPointerSource([&] { return pointer; });
    s.vc->setScreenRectSource([] { return QRect(0, 0, 1920, 1080); });
    s.vc->bubbleChartHoverAtIndex(s.vc->bubbleChart(), 0);
    QVHoverPopWC* pop = s.vc->popHoverWc();
    ASSERT_TRUE(pop->isVisible());
    EXPECT_EQ(pop->frame().topLeft(), QPoint(308, 407)); // near the left edge: right of the pointer
    EXPECT_EQ(s.vc->popHoverVc()->item().securityCode(), "00001");
    // Quick moves: the window follows at once, the card shows the last bubble 0.5 s later.
    s.clock.advanceMs(100);
    pointer = QPoint(1000, 100);
    s.vc->bubbleChartHoverAtIndex(s.vc->bubbleChart(), 1);
    s.clock.advanceMs(100);
    s.vc->bubbleChartHoverAtIndex(s.vc->bubbleChart(), 2);
    EXPECT_EQ(pop->frame().topLeft(), QPoint(616, 108)); // near the top: below the pointer
    EXPECT_EQ(s.vc->popHoverVc()->item().securityCode(), "00001");
    s.clock.advanceMs(500);
    ASSERT_TRUE(fireIfDue(s.vc->hoverDelayer(), s.clock));
    EXPECT_EQ(s.vc->popHoverVc()->item().securityCode(), "00003");
    // Leaving every bubble closes it 0.5 s later.
    s.vc->bubbleChartHoverAtIndex(s.vc->bubbleChart(), kNotFound);
    EXPECT_TRUE(pop->isVisible());
    s.clock.advanceMs(499);
    EXPECT_FALSE(fireIfDue(s.vc->delayCloseWin(), s.clock));
    s.clock.advanceMs(2);
    ASSERT_TRUE(fireIfDue(s.vc->delayCloseWin(), s.clock));
    EXPECT_FALSE(pop->isVisible());

    // Click reports the security; double click opens it on the stock page.
    QStringList opened;
    s.vc->setOpenStockBlock([&](const QVStockItem& i) { opened << i.securityCode(); });
    s.vc->bubbleChartClickAtIndex(s.vc->bubbleChart(), 1);
    s.vc->bubbleChartDoubleAtIndex(s.vc->bubbleChart(), 2);
    s.vc->bubbleChartClickAtIndex(s.vc->bubbleChart(), 7); // outside: ignored
    EXPECT_EQ(s.host.selected.last(), "00002");
    EXPECT_EQ(opened, QStringList{"00003"});
}

TEST(BubbleChartScreen, PlansOfItsKindAndTheBasicQuoteBanner)
{
    Screen s(2);
    const auto plan = [](const char* id, qint64 type, const char* name) {
        QVStrataryMyPlanModel p;
        p.setPlanID(QString::fromLatin1(id));
        p.setPickType(type);
        p.setName(QString::fromLatin1(name));
        return p;
    };
    s.vc->strategyReqDidRecvMyStrategyData(nullptr, QList<QVStrataryMyPlanModel>{plan("1", 2, "hk-a"), plan("2", 1, "w"),
                                                                                  plan("3", 3, "us"), plan("4", 2, "hk-b")});
    EXPECT_EQ(s.vc->strategyPopBtn()->arrMenus(), (QStringList{"hk-a", "hk-b"}));
    s.vc->strategyPopBtn()->setSelectedIdx(1);
    // An empty answer keeps the menu; a new list keeps the chosen place.
    s.vc->strategyReqDidRecvMyStrategyData(nullptr, QList<QVStrataryMyPlanModel>{});
    s.vc->strategyReqDidRecvMyStrategyData(nullptr, std::nullopt);
    EXPECT_EQ(s.vc->strategyPopBtn()->arrMenus().size(), 2);
    s.vc->strategyReqDidRecvMyStrategyData(nullptr, QList<QVStrataryMyPlanModel>{plan("5", 2, "x"), plan("6", 2, "y")});
    EXPECT_EQ(s.vc->strategyPopBtn()->currentMenuTxt(), "y");
    s.vc->cleanCommixState();
    EXPECT_EQ(s.vc->strategyPopBtn()->selectedIdx(), QVPopButton::kNotFound);

    // The banner: Hong Kong stocks without Level 2 (bottom 104), none with it or for US stocks (54).
    s.lv2 = false;
    s.vc->decideBanner();
    EXPECT_TRUE(s.vc->bannerShown());
    EXPECT_EQ(s.vc->bottomHeight(), 104);
    s.vc->setMarketType(2);
    s.vc->decideBanner();
    EXPECT_FALSE(s.vc->bannerShown());
    EXPECT_EQ(s.vc->bottomHeight(), 54);
    s.vc->setMarketType(0);
    s.lv2 = true;
    s.vc->decideBanner();
    EXPECT_FALSE(s.vc->bannerShown());
}

// ---------------------------------------------------------------- against the back end

namespace {

class BubbleChartLive : public qvtest::TradeBackendFixture, public ::testing::WithParamInterface<int> {
protected:
    QString sessionId() const override { return QStringLiteral("sid-bubble"); }
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sessionId()}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-12T12:00:00+08:00")));
        setHkLevel("LV2");
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        qvtest::TradeBackendFixture::TearDown();
    }
    QJsonObject subject(const QString& code)
    {
        return backend.controlGet(QStringLiteral("/screener/subject?code=") + QString::fromLatin1(QUrl::toPercentEncoding(code)))
            .value(u"values")
            .toObject();
    }
};

} // namespace

TEST_P(BubbleChartLive, HongKongScreeningDrawnAsBubblesWithHoverCards)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    skin.updateRedGreenColor(false);

    // The expectation from the back end's own figures: P/E TTM 5 to 15.
    QFile file(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QHash<QString, double> peOf;
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).object().value(u"securities").toArray()) {
        const QJsonObject s = v.toObject();
        if (s.value(u"dataType").toString() != u"10000" || s.value(u"subType").toString() == u"RIGHTS" || s.contains(u"ipo"))
            continue;
        const double pe = subject(s.value(u"code").toString()).value(u"peTTM").toDouble();
        if (pe >= 5 && pe <= 15)
            peOf.insert(s.value(u"code").toString(), pe);
    }
    ASSERT_GT(peOf.size(), 3);

    QVBubbleChartVC vc(2);
    QList<qint64> counts;
    vc.setFilterCountBlock([&](qint64 n) { counts << n; });
    vc.resize(1000, 620);
    vc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
    vc.setMarketType(0);
    vc.requestBubbleWithConditionArr({strategytest::ranged(0, "peTTM", QStringLiteral("5"), QStringLiteral("15"))});
    ASSERT_TRUE(waitFor([&] { return vc.chartUpdates() > 0; }, 15000));
    EXPECT_EQ(counts.last(), peOf.size());
    const QVBubbleModels& stocks = vc.bubbleChart()->arrStocks();
    ASSERT_EQ(stocks.size(), peOf.size());
    for (const auto& s : stocks) {
        ASSERT_TRUE(peOf.contains(s->securityCode())) << s->securityCode().toStdString();
        EXPECT_NEAR(s->peTtm().toDouble(), peOf.value(s->securityCode()), 0.01);
        EXPECT_FALSE(s->totalMarketCap().isEmpty());
        EXPECT_TRUE(s->volume().isEmpty()); // only the keys asked came back
    }
    // Placed after the throttle's trailing relayout at the latest.
    ASSERT_TRUE(waitFor([&] { return vc.bubbleChart()->points().size() == size_t(stocks.size()); }, 5000));

    // Colour by the week's change: the values come again, the legend shows the change strip.
    vc.colorPopBtn()->chooseEntry(5);
    ASSERT_TRUE(waitFor([&] { return vc.chartUpdates() > 1; }, 15000));
    // The throttle's trailing relayout places them in their new colours.
    ASSERT_TRUE(waitFor([&] { return !vc.bubbleChart()->delayModel().isDelaying(); }, 5000));
    ASSERT_FALSE(vc.bubbleChart()->points().empty());
    EXPECT_EQ(vc.bubbleChart()->colorID(), "highAndLowLimitedWeek");
    EXPECT_EQ(vc.colorView()->boxes().size(), 7u);

    // Hover over the largest bubble: the card shows that security.
    QVBubbleChart* chart = vc.bubbleChart();
    ASSERT_TRUE(waitFor([&] { return chart->relayoutCount() > 0 && !chart->points().empty(); }, 5000));
    const auto& top = chart->points().back(); // the smallest, drawn last, never covered
    chart->pointerMoved(top.centre);
    ASSERT_TRUE(vc.popHoverWc()->isVisible());
    ASSERT_TRUE(waitFor([&] { return vc.popHoverVc()->item().securityCode() == stocks[top.index]->securityCode(); }, 3000));
    chart->pointerMoved(QPointF(1, 1));

    QApplication::processEvents();
    const QImage shot = qvtest::saveShot(vc, QStringLiteral("bubble-screen-skin%1.png").arg(GetParam()));
    const QPointF c = chart->mapTo(&vc, chart->toWidget(top.centre));
    const QString fill = qv::bubble::bubbleColorPair(QStringLiteral("highAndLowLimitedWeek"),
                                                     stocks[top.index]->highAndLowLimitedWeek(), *stocks[top.index],
                                                     chart->maxColor(), chart->minColor())
                             .fill;
    EXPECT_TRUE(qvtest::colorAt(shot, c.toPoint(), skin.colorForName(fill), 14)) << fill.toStdString();
    const QRect legendRect(vc.bottomBg()->x() + 56, vc.bottomBg()->y(), 7 * 57, 20);
    EXPECT_TRUE(qvtest::hasColor(shot, legendRect, skin.colorForName(QStringLiteral("kTheme_Bubble_Price_Stop")), 12));
    EXPECT_TRUE(qvtest::hasColor(shot, legendRect, skin.colorForName(QStringLiteral("kTheme_Bubble_Price_Rise_Max")), 12));
}

INSTANTIATE_TEST_SUITE_P(Skins, BubbleChartLive,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

// The warrant screener's use (its test host until that screen exists): the underlying's warrants
// and CBBC with their terms from 10066, coloured by kind, the strike on the vertical axis with
// the underlying's last price.
TEST_P(BubbleChartLive, WarrantScreeningCarriesTheTermsOfEveryWarrant)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    skin.updateRedGreenColor(false);

    QVBubbleChartVC vc(1);
    QList<qint64> counts;
    vc.setFilterCountBlock([&](qint64 n) { counts << n; });
    vc.resize(1000, 620);
    vc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
    vc.colorPopBtn()->setSelectedIdx(1); // 种类
    vc.sizePopBtn()->setSelectedIdx(6);  // 溢价负相关
    const QVStockItem underlying(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    HqPickerConditionVo kinds;
    kinds.set_key("warrantTypeList");
    kinds.set_pickfieldtype("2");
    for (const char* k : {"1", "2", "3", "4"})
        kinds.add_value(k);
    vc.requestWarrantDataWithStrategy({kinds}, &underlying);
    ASSERT_TRUE(waitFor([&] { return vc.chartUpdates() > 0; }, 15000));
    ASSERT_FALSE(counts.isEmpty());
    const QVBubbleModels& warrants = vc.bubbleChart()->arrStocks();
    ASSERT_EQ(warrants.size(), counts.last());
    ASSERT_GT(warrants.size(), 2);
    for (const auto& w : warrants) {
        SCOPED_TRACE(w->securityCode().toStdString());
        EXPECT_GT(w->strikePrice().toDouble(), 0);
        EXPECT_FALSE(w->premium().isEmpty());
        EXPECT_TRUE(qv::bubble::convertDate(w->dueDate()).isValid()) << w->dueDate().toStdString();
        EXPECT_FALSE(w->issuer().isEmpty());
        EXPECT_TRUE(QStringList({"1", "2", "3", "4"}).contains(w->warrantType()));
        EXPECT_GT(w->relatedLastPrice().toDouble(), 0);
        if (w->dataType() == u"10004")
            EXPECT_GT(w->recoveryPrice().toDouble(), 0);
    }
    ASSERT_TRUE(waitFor([&] { return !vc.bubbleChart()->delayModel().isDelaying(); }, 5000));
    ASSERT_FALSE(vc.bubbleChart()->points().empty());
    EXPECT_EQ(vc.colorView()->boxes().size(), 4u);

    const QImage shot = qvtest::saveShot(vc, QStringLiteral("bubble-warrants-skin%1.png").arg(GetParam()));
    // Every bubble in its kind's colour; the kinds' strip; the last-price line across the strike axis.
    QVBubbleChart* chart = vc.bubbleChart();
    const auto& top = chart->points().back();
    const QPointF c = chart->mapTo(&vc, chart->toWidget(top.centre));
    const QString fill = qv::bubble::pairNamed(qv::bubble::warrantTypeSuffix(warrants[top.index]->warrantType())).fill;
    EXPECT_TRUE(qvtest::colorAt(shot, c.toPoint(), skin.colorForName(fill), 14)) << fill.toStdString();
    const QRect legendRect(vc.bottomBg()->x() + 56, vc.bottomBg()->y(), 4 * 51, 20);
    EXPECT_TRUE(qvtest::hasColor(shot, legendRect, skin.colorForName(QStringLiteral("kTheme_Bubble_Kind_Sub")), 12));
    EXPECT_TRUE(qvtest::hasColor(shot, legendRect, skin.colorForName(QStringLiteral("kTheme_Bubble_Kind_Bear")), 12));
    const QRect leftMargin(chart->mapTo(&vc, QPoint(0, 0)), QSize(59, chart->height()));
    EXPECT_TRUE(qvtest::hasColor(shot, leftMargin, skin.colorForName(QStringLiteral("kTheme_kline_last_price_bg")), 12));
}
