// The trend chart as a widget: the pointer over either chart marks the nearest date on both and
// writes its values into both legends, leaving restores them, the gap between the charts marks
// nothing, a legend click hides a line, and the bands and frame draw in both skins.
#include "analysis/ccass/QVStockQueryHistoryLineChartView.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Loads five days of made-up holdings into a trend chart and drives it with mouse events sent
// straight to its widgets. After each event the tests read back the tip, marks, legend entries,
// axis maximum and paint count. Points are given in chart coordinates, whose y grows upwards, and
// toWidget turns them into widget ones. The skin is shared by all tests in the process, so those
// that switch it end by setting the white one.
const QStringList kDays{"2025-11-27", "2025-11-28", "2025-12-01", "2025-12-02", "2025-12-03"};

// Makes one line with a point for each entry of kDays, so values must hold at least five numbers.
// Each number serves as the percentage and, as 300 + 10 x value, as the price: 2 gives 320. The
// legend text is the last value, which the tests expect back when a hover ends.
QVHistoryStockItemModel chartLine(const QList<double>& values, const QColor& colour, bool square)
{
    QVHistoryStockItemModel l;
    l.setSelect(true);
    l.setSquare(square);
    l.setShowColor(colour);
    l.setBorderColor(colour.darker());
    double hi = 0, lo = 100;
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    for (int i = 0; i < kDays.size(); ++i) {
        QVHistoryStockLineChartModel p;
        p.setTradeDate(kDays.at(i));
        p.setHoldPercent(QString::number(values.at(i)));
        p.setPrice(QString::number(300 + 10 * values.at(i)));
        hi = std::max(hi, values.at(i));
        lo = std::min(lo, values.at(i));
        points->append(p);
    }
    l.setMaxHoldingPercent(QString::number(hi));
    l.setMinHoldingPercent(QString::number(lo));
    l.setHoldingPercentShow(QString::number(values.last()) + u'%');
    l.setDataArray(points);
    return l;
}

// Each test gets a freshly loaded chart, so hidden lines and hovers do not carry over to the next.
class StockQueryTrendChart : public ::testing::Test {
protected:
    QVStockQueryHistoryLineChartView chart;

    void SetUp() override
    {
        chart.resize(821, 340);
        QVHistoryStockItemModel price = chartLine({1, 2, 3, 2, 1}, QColor(0xFA, 0xB8, 0x43), false);
        price.setName(QStringLiteral("价格"));
        price.setMaxPrice(330);
        price.setMinPrice(310);
        // The two upper lines add up to 30 on each day, and one price model serves both charts.
        // The price comes last in each legend, so its index is 2 above and 1 below.
        chart.reloadDateWithDateArr(kDays,
                                    {chartLine({20, 21, 22, 23, 24}, QColor(0xFF, 0x45, 0x4B), true),
                                     chartLine({10, 9, 8, 7, 6}, QColor(0xAB, 0x2F, 0xE0), true)},
                                    {chartLine({40, 42, 44, 46, 48}, QColor(0x60, 0xB4, 0xF9), false)}, price);
    }
    // Qt drops a move with no button held unless the widget tracks the mouse, so this relies on
    // tracking being on. sendEvent returns after the handling, so the state can be read at once.
    void move(const QPointF& at)
    {
        QMouseEvent e(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &e);
    }
    // The upper chart's percentages start at y 107.5, so 150 falls inside it; 50 falls in the
    // lower chart.
    QPointF inRank(double x) const { return chart.toWidget({x, 150}); }
    QPointF inTop(double x) const { return chart.toWidget({x, 50}); }
};

} // namespace

TEST_F(StockQueryTrendChart, HoverMarksBothChartsAndLeavingRestoresTheLatest)
{
    move(inTop(210.5));
    EXPECT_EQ(chart.mouseState(), QVStockQueryHistoryLineChartView::Moving);
    ASSERT_TRUE(chart.tipDateLabel());
    EXPECT_EQ(chart.tipDateLabel()->text(), QStringLiteral("2025-11-28"));
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: the tip ends at row
    // 332, leaving 7 rows below it.
    EXPECT_EQ(chart.tipDateLabel()->geometry().bottom(), 340 - 7 - 1) << "just under the axis";
    // Hovering the lower chart writes that date into the upper chart's legend too.
    EXPECT_EQ(chart.rankIndicatorView()->infoModels().at(0).holdingPercentShow(), QStringLiteral("21%"));
    EXPECT_EQ(chart.top5IndicatorView()->infoModels().at(0).holdingPercentShow(), QStringLiteral("42%"));
    // The price entry carries no percent sign: the second day's value, 2, gives 300 + 10 x 2.
    EXPECT_EQ(chart.rankIndicatorView()->infoModels().last().holdingPercentShow(), QStringLiteral("320"));
    ASSERT_TRUE(chart.layout().rankCircles().at(1));

    // Through the gap to the upper chart: an exit (latest values back), then a new entry.
    move(chart.toWidget({400, 95}));
    EXPECT_EQ(chart.mouseState(), QVStockQueryHistoryLineChartView::Outside);
    EXPECT_FALSE(chart.tipDateLabel());
    EXPECT_FALSE(chart.layout().hasCircleSlots());
    EXPECT_EQ(chart.rankIndicatorView()->infoModels().at(0).holdingPercentShow(), QStringLiteral("24%"));
    move(inRank(815));
    EXPECT_FALSE(chart.tipDateLabel()) << "right of the plot is outside the chart";
    move(inRank(809));
    ASSERT_TRUE(chart.tipDateLabel());
    EXPECT_EQ(chart.tipDateLabel()->text(), QStringLiteral("2025-12-03"));
    // right() is inclusive, so 820 is the last column of 821. The pointer at 809 leaves little
    // room, and the tip must not pass the edge.
    EXPECT_EQ(chart.tipDateLabel()->geometry().right(), 820) << "the tip ends at the right edge";
    EXPECT_EQ(chart.top5IndicatorView()->infoModels().at(0).holdingPercentShow(), QStringLiteral("48%"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    EXPECT_FALSE(chart.tipDateLabel());
}

TEST_F(StockQueryTrendChart, ALegendClickHidesTheLineAndRescales)
{
    // The upper lines are stacked: their highest values, 24 and 10, add up to 34, which fits under
    // 35. With the first line hidden, the second's 10 is itself the top.
    EXPECT_EQ(chart.layout().yRankMaxPercent(), 35);
    QVStockQueryLegendView* legend = chart.rankIndicatorView();
    QTest::mouseClick(legend, Qt::LeftButton, {}, legend->entryRect(0).center().toPoint());
    EXPECT_FALSE(chart.rankArray().at(0).isSelect());
    EXPECT_EQ(chart.layout().yRankMaxPercent(), 10);
    EXPECT_FALSE(legend->infoModels().at(0).isSelect()) << "the legend shows it hidden";

    QVStockQueryLegendView* lower = chart.top5IndicatorView();
    QTest::mouseClick(lower, Qt::LeftButton, {}, lower->entryRect(1).center().toPoint()); // its price
    EXPECT_FALSE(chart.layout().priceTopModel()->isSelect());
    // SetUp passes one price model, yet each chart keeps its own selection, so hiding the price
    // below leaves it shown above.
    EXPECT_TRUE(chart.layout().priceRankModel()->isSelect());
}

TEST_F(StockQueryTrendChart, BandsAndFrameDrawInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        const QImage shot = qvtest::saveShot(chart, QStringLiteral("ccass-trend-chart-%1.png").arg(skin));
        // Half-way along: the first line's band at the bottom, the second's stacked on it.
        const QPoint bottom = chart.toWidget({400, 107.5 + 119 * 4.0 / 35}).toPoint();
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(bottom - QPoint(3, 3), QSize(7, 7)), QColor(0xFF, 0x45, 0x4B), 40))
            << "lowest band, skin " << skin;
        // The 35 percent scale spans 119 units from 107.5 up. On the middle date the lines hold 22
        // and 8, so the bands cover 0 to 22 and 22 to 30; the probes at 4 and 26 percent fall
        // inside them, at about 121.1 and 195.9.
        const QPoint stacked = chart.toWidget({400, 107.5 + 119 * 26.0 / 35}).toPoint();
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(stacked - QPoint(3, 3), QSize(7, 7)), QColor(0xAB, 0x2F, 0xE0), 40))
            << "second band, skin " << skin;
        // The axis lies 21.5 above the bottom, which is 318.5 from the top; the three rows
        // searched are 317 to 319.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(QPoint(300, 340 - 23), QSize(10, 3)),
                                     qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), 30))
            << "x axis, skin " << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(StockQueryTrendChart, HoveringRedrawsOnlyTheMarksAndAToggleRedrawsTheChart)
{
    chart.grab();
    const int drawn = chart.chartPaintCount();
    ASSERT_GE(drawn, 1);
    move(inRank(300));
    move(inRank(500));
    // This grab forces a paint after the moves; without it an unchanged count would not show that
    // the stored chart was reused.
    chart.grab();
    EXPECT_EQ(chart.chartPaintCount(), drawn) << "the hover draws over the stored chart";
    chart.stockIndicatorViewSelectStatusChanged(false, 0);
    chart.grab();
    EXPECT_EQ(chart.chartPaintCount(), drawn + 1);
}

TEST_F(StockQueryTrendChart, MovingOntoALegendEndsTheHover)
{
    for (QVStockQueryLegendView* legend : {chart.rankIndicatorView(), chart.top5IndicatorView()}) {
        move(inRank(210.5));
        ASSERT_TRUE(chart.tipDateLabel());
        EXPECT_EQ(chart.rankIndicatorView()->infoModels().at(0).holdingPercentShow(), QStringLiteral("21%"));
        // The legend lies over the chart, outside both hover areas: the move reaches the legend.
        const QPoint onLegend(legend->width() / 2, legend->height() / 2);
        QMouseEvent e(QEvent::MouseMove, onLegend, legend->mapToGlobal(onLegend), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        // The event goes to the legend in the legend's own coordinates, and the test sends the
        // chart no leave event, so the move alone has to end the hover.
        QApplication::sendEvent(legend, &e);
        EXPECT_EQ(chart.mouseState(), QVStockQueryHistoryLineChartView::Outside);
        EXPECT_FALSE(chart.tipDateLabel());
        EXPECT_FALSE(chart.layout().hasCircleSlots());
        EXPECT_EQ(chart.rankIndicatorView()->infoModels().at(0).holdingPercentShow(), QStringLiteral("24%"))
            << "the latest values back in the legends";
        EXPECT_EQ(chart.top5IndicatorView()->infoModels().at(0).holdingPercentShow(), QStringLiteral("48%"));
    }
}

// Four entries fill one row and start a second, and each covers a case: the first is switched off,
// the second has no name, the third no value, and the fourth is plain with a marker that is not
// square.
TEST(StockQueryTrendLegend, EntriesInRowsOfThreeAndASwitchedOffLineWithoutItsValue)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVStockQueryLegendView legend(true);
    legend.resize(400, 69);
    QList<QVHistoryStockItemModel> lines;
    for (int i = 0; i < 4; ++i) {
        QVHistoryStockItemModel l = chartLine({1, 2, 3, 4, 5}, QColor(0xFF, 0x45, 0x4B), i != 3);
        l.setName(i == 1 ? QString() : QStringLiteral("澄湾银行"));
        l.setHoldingPercentShow(i == 2 ? QString() : QStringLiteral("5%"));
        lines << l;
    }
    lines[0].setSelect(false);
    legend.setInfoModels(lines);
    // (400 - 10 - 10 - 120) / 3 = 86.67, cut to 86; two rows, the upper one 26 up from the bottom.
    EXPECT_EQ(legend.entryRect(0), QRectF(10, 69 - 26 - 20, 86, 20));
    EXPECT_EQ(legend.entryRect(2), QRectF(303, 69 - 26 - 20, 86, 20)) << "10 + 2 x (60 + 86.67), cut";
    EXPECT_EQ(legend.entryRect(3), QRectF(10, 69 - 4 - 20, 86, 20)) << "the fourth alone on the lower row";
    // This entry still holds 5%; being switched off is what empties its text, while a missing
    // value reads "--".
    EXPECT_EQ(QVStockQueryLegendView::valueText(lines.at(0)), QString()) << "switched off: no value";
    EXPECT_EQ(QVStockQueryLegendView::nameText(lines.at(1)), QStringLiteral("--"));
    EXPECT_EQ(QVStockQueryLegendView::valueText(lines.at(2)), QStringLiteral("--"));
    EXPECT_EQ(QVStockQueryLegendView::valueText(lines.at(3)), QStringLiteral("5%"));

    const QImage shot = qvtest::renderWidget(legend);
    const QRect off = legend.entryRect(0).toRect();
    EXPECT_TRUE(qvtest::hasColor(shot, off, qv::skinColor(QStringLiteral("kTheme_t_gray")), 40)) << "its name in grey";
    EXPECT_FALSE(qvtest::hasColor(shot, off, qv::skinColor(QStringLiteral("kTheme_t_main")), 10));
    // An eight-digit colour string starts with alpha, so FF means opaque. The point is 5 in from
    // the left and half-way down the 20 high entry.
    EXPECT_TRUE(qvtest::colorAt(shot, off.topLeft() + QPoint(5, 10), QColor::fromString("#FF1E2B3B"), 12))
        << "its marker filled grey";
    const QRect on = legend.entryRect(3).toRect();
    EXPECT_TRUE(qvtest::hasColor(shot, on, qv::skinColor(QStringLiteral("kTheme_t_main")), 40));
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(StockQueryTrendChart, TheHoverDateReadsOnItsTipInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        move(inRank(210.5));
        ASSERT_TRUE(chart.tipDateLabel());
        const QColor tip = qv::skinColor(QStringLiteral("kTheme_kline_cross_bg"));
        EXPECT_GE(qvtest::contrastRatio(chart.tipDateLabel()->textColor(), tip), 3.0) << "skin " << skin;
        // The exit drops the tip, so the next pass has to make a new one under its own skin.
        chart.mouseExitedChart();
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The three bounds limit the font height to 12, 14 and 15, so a larger chart font fails first at
// the top price text.
TEST(StockQueryTrendChartTexts, FitBetweenTheirLinesAndTheLegends)
{
    // Texts stand on their lower-left origin: the top price text at 69.5 under the top-5 legend
    // (from 81.5 up), the month labels at 7.5 under the axis (21.5).
    const QFontMetricsF fm(QVStockQueryHistoryLineChartView::textFont());
    EXPECT_LE(69.5 + fm.height(), 81.5) << "the top price text runs under the legend";
    EXPECT_LE(7.5 + fm.height(), 21.5) << "the month labels cross the axis";
    EXPECT_LE(fm.height(), 15) << "the date tip is 15 high";
}
