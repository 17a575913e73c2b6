// The risk tab on screen: a greek curve in its orange across the plot with the price scale and
// the current-price mark, in both skins; the hover tip and the readout at the hovered and, on
// leaving, the middle sample; the chart controller's sampling of the position over the price
// band (delta and gamma of the engine at the current price in the header), its greek menu, its
// note and its check of the inputs; and the tab mirroring a hover of one chart on the other.
#include "analysis/model/options/QVOptionsProfitTool.h"
#include "analysis/options/profit/QVOptProfitRiskView.h"
#include "analysis/options/profit/QVOptProfitRiskVc.h"
#include "analysis/options/profit/QVOptRiskChartVc.h"
#include "analysis/options/profit/QVOptionProfitChartView.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/analysis/model/OptionChartLegs.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace optrisktabtest {

// The default of 30 days equals `leftDay` in riskParams; a test that needs legs of different
// expiries passes another number, such as 60.
QVOptionsModelPtr riskLeg(bool call, double strike, double premium, bool buy, qint64 days = 30)
{
    return optionchartlegs::chartLeg(call, strike, premium, buy, days);
}

// The rate is a percentage either side of `parentPrice`: with 30 and a price of 100 the chart
// samples from 70 up towards 130, and with 0 the band shrinks to the price itself. `parentPrice`
// is text, so a test can also blank it to make the chart's input check fail.
QVOptionsProfitParam riskParams(qint64 rate = 30)
{
    QVOptionsProfitParam p;
    p.parentPrice = QStringLiteral("100");
    p.riskFreeRate = 0.05;
    p.vix = 0.3;
    p.priceChangeRate = rate;
    p.pastDay = 0;
    p.leftDay = 30;
    return p;
}

// Wraps each leg in the row model that configWithStock takes, in the same order. The engine
// functions take the bare legs, so a test can hand one list to both and compare the results.
QList<QVOptsProfitStockModelPtr> rowsOf(const QVOptionsProfitTool::Legs& legs)
{
    QList<QVOptsProfitStockModelPtr> rows;
    for (const auto& l : legs)
        rows.append(std::make_shared<QVOptsProfitStockModel>(l));
    return rows;
}

// Builds what the chart controller would sample, for tests that drive the view alone. The 200
// prices start at 70 in steps of 0.3, so index 100 holds exactly 100 (70 + 100 * 0.3). Greek 0 is
// delta.
QList<QVOptRiskModel> deltaSamples(const QVOptionsProfitTool::Legs& legs)
{
    const QVOptionsProfitParam p = riskParams();
    const QList<double> prices = QVOptionsProfitTool::generatePricePointsWithMinPrice(70, 130, 200);
    const QList<double> values = QVOptionsProfitTool::calculateRiskAnalysisWithPrices(prices, 0, p, nullptr, legs);
    QList<QVOptRiskModel> samples;
    // Prices and values run in parallel by index. The point stays empty here, because the view
    // fills it when it lays the curve out.
    for (qsizetype i = 0; i < prices.size(); ++i)
        samples.append({prices[i], values[i], {}});
    return samples;
}

// Looks the colour up in the skin active at the time of the call, so call it after useSkin and not
// before a switch. The given alpha replaces the one the skin colour carries.
QColor riskSkin(const char* name, double alpha = 1)
{
    QColor c = QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
    c.setAlphaF(float(alpha));
    return c;
}

// Chart points measure y upwards from the bottom edge, widget pixels downwards from the top. In a
// view 250 high the point (10, 120) becomes the pixel (10, 130).
QPoint widgetPoint(const QWidget& view, const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(view.height() - p.y())));
}

// Some pixel of the area has the colour, whatever its coverage (lines off the pixel grid are
// drawn by parts of pixels).
bool inkOf(const QImage& image, const QRect& area, const QColor& color)
{
    // The bounds are inclusive, since QRect's right() and bottom() name the last column and row
    // inside: a rectangle 3 wide at x - 1 covers x - 1 to x + 1.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // An area reaching over the image's edge is allowed; the pixels outside count as
            // having no ink.
            if (!image.rect().contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            // Nearly transparent pixels are left out, as their colour says little; above that each
            // channel may be off by 24.
            if (c.alpha() > 60 && std::abs(c.red() - color.red()) <= 24 && std::abs(c.green() - color.green()) <= 24
                && std::abs(c.blue() - color.blue()) <= 24)
                return true;
        }
    return false;
}

// `local` is in widget pixels with y downwards, unlike a sample's point. The event is sent, not
// posted, so the handlers have run when this returns and a test can check the result on its next
// line.
void moveMouse(QWidget* view, const QPointF& local)
{
    QMouseEvent move(QEvent::MouseMove, local, view->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

struct RiskTabTest : ::testing::Test {
    // The interface's own tables, as the terminal installs them at start: a label keyed apart
    // from its wording ("现价1") reads as the user sees it, whatever ran before.
    void SetUp() override
    {
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    // The skin manager is shared by the whole process, so a test that ends in the dark skin would
    // otherwise leave it to the tests after it.
    void TearDown() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace optrisktabtest

using namespace optrisktabtest;

TEST_F(RiskTabTest, GreekCurveScaleAndCurrentPriceMarkInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is set before the view is built, so each pass checks a view born in that skin;
        // following a switch is tested separately, on the greek chooser.
        controltest::useSkin(skin);
        QVOptProfitRiskView view;
        view.resize(420, 250);
        view.show();
        view.setLastPrice(QStringLiteral("100"));
        view.setChartDataArr(deltaSamples({riskLeg(true, 100, 3, true)}));
        // An assertion that stops the test, because the loop below indexes up to sample 194.
        ASSERT_EQ(view.chartDataArr().size(), 200);
        EXPECT_EQ(view.lastPriceLabel()->text(), QStringLiteral("现价100"));
        EXPECT_FALSE(view.lastPriceLabel()->isHidden());
        const QImage shot = qvtest::saveShot(view, QStringLiteral("option-risk-view-%1.png").arg(skin));
        const auto& data = view.chartDataArr();
        // The plot is inset by 10 on both sides: in a width of 420 the first sample sits at 10 and
        // the last at 420 - 10 = 410.
        EXPECT_DOUBLE_EQ(data.first().riskPoint.x(), 10);
        EXPECT_NEAR(data.last().riskPoint.x(), 410, 1e-9);
        // One sample near each end and one in the middle; the box of 3 by 3 pixels allows for the
        // rounding in widgetPoint.
        for (int i : {5, 100, 194}) {
            const QPoint at = widgetPoint(view, data[i].riskPoint);
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(at - QPoint(1, 1), QSize(3, 3)), QColor("#F5A623"), 40))
                << "skin " << skin << " sample " << i;
        }
        // The four inner ticks and the current-price tick (x of 100 in 70..~130).
        for (int k = 1; k <= 4; ++k) {
            // The plot's 400 pixels are cut into fifths, which puts the inner ticks at 90, 170,
            // 250 and 330.
            const int x = int(std::lround(10 + k * 400.0 / 5));
            EXPECT_TRUE(inkOf(shot, QRect(x - 1, 250 - 27, 3, 5), riskSkin("kTheme_kmain_bg2"))) << k;
        }
        // The mark is placed by price through the view's own geometry, so it need not fall on a
        // sample or on one of the ticks.
        const double cx = view.geometryNow().xOfPrice(100);
        EXPECT_TRUE(inkOf(shot, QRect(int(cx) - 1, 250 - 27, 3, 5), riskSkin("kTheme_l_kline_last_price")))
            << "skin " << skin;
    }
}

// A constant greek has no range of values to scale the height by, so its samples are kept but
// their points stay at the default. setLastPrice is left out on purpose: the label must then stay
// hidden.
TEST_F(RiskTabTest, FlatGreekAndMissingPriceDrawNoCurveOrMark)
{
    QVOptProfitRiskView view;
    view.resize(420, 250);
    view.show();
    QList<QVOptRiskModel> flat;
    for (int i = 0; i < 200; ++i)
        flat.append({70 + i * 0.3, 100.0, {}});
    view.setChartDataArr(flat);
    EXPECT_TRUE(view.lastPriceLabel()->isHidden()) << "no current price, no label";
    EXPECT_EQ(view.chartDataArr()[50].riskPoint, QPointF()) << "a flat greek is not laid out";
    const QImage shot = qvtest::renderWidget(view);
    EXPECT_EQ(qvtest::countColor(shot, QRect(0, 0, 420, 250), QColor("#F5A623"), 40), 0);
    // The frame line at the plot's left edge is still drawn, which shows that the missing curve is
    // not just a blank picture.
    EXPECT_TRUE(qvtest::colorAt(shot, widgetPoint(view, {10, 120}), riskSkin("kTheme_kmain_bg2", 0.5), 16));

    // An empty list does not clear the view: the 200 samples stay, and cleanData is the call that
    // removes them.
    view.setChartDataArr({}); // ignored
    EXPECT_EQ(view.chartDataArr().size(), 200);
    view.cleanData();
    EXPECT_TRUE(view.chartDataArr().isEmpty());
    // Calls the entry point that a mirrored hover uses, so the guard against having no data is
    // checked apart from mouse handling.
    view.riskMouseEntered(QPointF());
    EXPECT_FALSE(view.hoverLayer()) << "no hover without data";
}

TEST_F(RiskTabTest, OwnMouseShowsTheTipAndReportsEnterMoveAndExit)
{
    QVOptProfitRiskView view;
    view.resize(420, 250);
    view.show();
    view.setLastPrice(QStringLiteral("100"));
    const auto samples = deltaSamples({riskLeg(true, 100, 3, true)});
    view.setChartDataArr(samples);
    QList<double> readout;
    QStringList events;
    // The readout block receives the sample under the crosshair; the three blocks below report the
    // mouse itself, which is what the tab needs to mirror a hover.
    view.setOptProfitRiskMouseMoveBlock([&](const QVOptRiskModel& m) { readout.append(m.price); });
    view.setRiskMouseEnteredBlock([&](const QPointF&) { events << "enter"; });
    view.setRiskMouseMovedBlock([&](const QPointF&) { events << "move"; });
    view.setRiskMouseExitedBlock([&](const QPointF&) { events << "exit"; });

    // At the sample of the current price: the tip's distance is exactly 0.
    const QPointF at100 = view.chartDataArr()[100].riskPoint;
    // A little off the sample: the crosshair must snap to the nearest one, so the line's x is
    // compared with the sample's and not with the mouse's.
    moveMouse(&view, QPointF(at100.x() + 0.3, 120));
    // There is no separate enter event: the first move inside the tracked band reports the entry
    // and then the move.
    EXPECT_EQ(events, (QStringList{"enter", "move"}));
    ASSERT_TRUE(view.hoverLayer());
    EXPECT_DOUBLE_EQ(view.hoverLayer()->lineFrom().x(), at100.x());
    EXPECT_EQ(view.priceTipLabel()->text(), QStringLiteral("100.00 (0.00%)"));
    EXPECT_FALSE(view.priceTipLabel()->isHidden());
    // Entry and move came from one event, yet the readout is told once.
    ASSERT_EQ(readout.size(), 1);
    EXPECT_DOUBLE_EQ(readout.last(), 100);
    const QImage shot = qvtest::renderWidget(view);
    EXPECT_TRUE(inkOf(shot, QRect(int(at100.x()) - 1, 40, 3, 40), riskSkin("kTheme_l_kline_close")));

    // Near the left edge the tip starts at the frame line.
    moveMouse(&view, QPointF(21, 120));
    // The tip is held at the plot's left inset of 10 and does not run out of the view to follow
    // the mouse.
    EXPECT_EQ(view.priceTipLabel()->x(), 10);

    // Out of the tracked band (the top 10 points): the exit, and the readout back at the middle.
    readout.clear();
    moveMouse(&view, QPointF(200, 4));
    EXPECT_EQ(events.last(), QStringLiteral("exit"));
    EXPECT_FALSE(view.hoverLayer());
    EXPECT_TRUE(view.priceTipLabel()->isHidden());
    // Exactly one report, of index 100, the middle of 200. Comparing whole lists also catches a
    // second report, or one of the last hovered sample.
    EXPECT_EQ(readout, QList<double>{samples[100].price});
}

// Follows one chart through its states in order: placeholders, a valid position, hover and leave,
// rejected inputs, a band without width, and cleared. Later checks rely on what earlier steps left
// behind.
TEST_F(RiskTabTest, ChartSamplesThePositionAndShowsItAtTheCurrentPrice)
{
    QWidget host;
    host.resize(420, 300);
    auto* chart = QVOptRiskChartVc::createOptRiskChartWithType(0, true, &host);
    chart->resize(420, 300);
    host.show();
    EXPECT_EQ(chart->riskValue()->text(), QStringLiteral("----"));
    EXPECT_EQ(chart->sharePrice()->text(), QStringLiteral("正股价  ----"));
    EXPECT_EQ(chart->selBtn()->text(), QStringLiteral("Delta"));
    ASSERT_TRUE(chart->explainBtn());

    const QVOptionsProfitTool::Legs legs{riskLeg(true, 100, 3, true)};
    QVOptionsProfitParam p = riskParams();
    p.isSameExpireDate = false;
    chart->configWithStock(nullptr, p, rowsOf(legs));
    // The expected figure comes straight from the engine with the same parameters and legs, so
    // this checks that the chart passes its inputs on unchanged, not that the greek's formula is
    // right.
    const double delta = QVOptionsProfitTool::calculateRiskAnalysisWithPrice(100, 0, p, nullptr, legs);
    EXPECT_EQ(chart->riskValue()->text(), QString::asprintf("%.3f", delta));
    EXPECT_EQ(chart->sharePrice()->text(), QStringLiteral("正股价  100")) << "the price text as received";
    ASSERT_EQ(chart->riskView()->chartDataArr().size(), 200);
    EXPECT_NEAR(chart->riskView()->chartDataArr().first().price, 70, 1e-5) << "the band's rate is read at single precision";
    // The header can take its figure from index 100 because the band is centred on the current
    // price: 70 + 100 * 0.3 = 100.
    EXPECT_NEAR(chart->riskView()->chartDataArr()[100].price, 100, 1e-5);
    EXPECT_FALSE(chart->tipsLabel()->isHidden()) << "legs of different expiries show the note";
    EXPECT_EQ(chart->riskView()->geometry(), QRect(0, 20, 420, 280)) << "all but the header band";

    // Hovering reads the nearest sample; leaving, the one at the current price.
    auto* view = chart->riskView();
    // A reference into the view's own list, used up before the next configWithStock can replace
    // the samples.
    const QVOptRiskModel& s20 = view->chartDataArr()[20];
    moveMouse(view, QPointF(s20.riskPoint.x(), 120));
    EXPECT_EQ(chart->riskValue()->text(), QString::asprintf("%.3f", s20.riskValue));
    // A hovered price is formatted with two decimals, while at rest the header shows the received
    // text: "100" there, but "100.00" if that sample were hovered.
    EXPECT_EQ(chart->sharePrice()->text(), QString::asprintf("正股价  %.2f", s20.price));
    moveMouse(view, QPointF(200, 2));
    EXPECT_EQ(chart->riskValue()->text(), QString::asprintf("%.3f", view->chartDataArr()[100].riskValue));

    // A check that fails keeps the curve and values; the note goes.
    const QString before = chart->riskValue()->text();
    QVOptionsProfitParam noPrice = p;
    // Two ways to fail the check: no current price, then no legs. Both must leave the last good
    // picture standing.
    noPrice.parentPrice.clear();
    chart->configWithStock(nullptr, noPrice, rowsOf(legs));
    chart->configWithStock(nullptr, p, {});
    EXPECT_EQ(chart->riskValue()->text(), before);
    EXPECT_EQ(view->chartDataArr().size(), 200);
    // `p` still says the expiries differ, so it is the failed check and not the parameter that
    // hides the note.
    EXPECT_TRUE(chart->tipsLabel()->isHidden());

    // A band of 0 percent: 200 equal prices, the header still at index 100.
    chart->configWithStock(nullptr, riskParams(0), rowsOf(legs));
    EXPECT_EQ(chart->riskValue()->text(), QString::asprintf("%.3f", delta));
    EXPECT_TRUE(chart->tipsLabel()->isHidden()) << "one expiry: no note";

    // Unlike a failed check, this does empty the curve and bring the placeholders back.
    chart->cleanData();
    EXPECT_EQ(chart->riskValue()->text(), QStringLiteral("----"));
    EXPECT_TRUE(view->chartDataArr().isEmpty());
}

TEST_F(RiskTabTest, GreekMenuChecksTheCurrentGreekAndSwitchesTheCurve)
{
    QVOptRiskChartVc chart(0, false);
    chart.resize(420, 300);
    EXPECT_FALSE(chart.explainBtn()) << "no help button without the explanation";
    // The second leg is a sold put with 60 days, so the expiries really differ and
    // `isSameExpireDate` is set to match.
    const QVOptionsProfitTool::Legs legs{riskLeg(true, 100, 3, true), riskLeg(false, 95, 2, false, 60)};
    QVOptionsProfitParam p = riskParams();
    p.isSameExpireDate = false;
    chart.configWithStock(nullptr, p, rowsOf(legs));
    EXPECT_TRUE(chart.tipsLabel()->isHidden()) << "the note needs the explanation";

    // Collects the index of each ticked entry, so comparing with a list of one proves both that
    // the right greek is ticked and that no other is.
    const auto checked = [&] {
        QList<int> on;
        const auto items = chart.selCategoryMenu()->actions();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked())
                on.append(i);
        return on;
    };
    EXPECT_EQ(checked(), QList<int>{0});
    ASSERT_EQ(chart.selCategoryMenu()->actions().size(), 4);
    EXPECT_EQ(chart.selCategoryMenu()->actions()[3]->text(), QStringLiteral("Theta"));

    const QString deltaText = chart.riskValue()->text();
    chart.selCategoryClickAction(chart.selCategoryMenu()->actions()[0]);
    EXPECT_EQ(chart.riskValue()->text(), deltaText) << "the greek shown: nothing happens";

    // An action's position in the menu is its greek number: entry 1 gives draw type 1, the number
    // the engine takes below for gamma.
    chart.selCategoryClickAction(chart.selCategoryMenu()->actions()[1]);
    EXPECT_EQ(chart.drawType(), 1);
    EXPECT_EQ(chart.selBtn()->text(), QStringLiteral("Gamma"));
    const double gamma = QVOptionsProfitTool::calculateRiskAnalysisWithPrice(100, 1, p, nullptr, legs);
    EXPECT_EQ(chart.riskValue()->text(), QString::asprintf("%.3f", gamma));
    EXPECT_EQ(checked(), QList<int>{1}) << "the check follows the change";

    // Before any valid configuration a change leaves the curve empty.
    QVOptRiskChartVc fresh(0, false);
    // The choice itself must be kept although there are no inputs to sample yet.
    fresh.selCategoryClickAction(fresh.selCategoryMenu()->actions()[2]);
    EXPECT_EQ(fresh.drawType(), 2);
    EXPECT_TRUE(fresh.riskView()->chartDataArr().isEmpty());
}

TEST_F(RiskTabTest, HoverInOneChartDrawsTheCrosshairInTheOtherInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVOptProfitRiskVc tab;
        tab.resize(420, 550);
        tab.show();
        auto* upper = tab.upperChart();
        auto* lower = tab.lowerChart();
        EXPECT_EQ(upper->drawType(), 0);
        EXPECT_TRUE(upper->explainBtn());
        EXPECT_EQ(lower->drawType(), 1);
        EXPECT_FALSE(lower->explainBtn());
        // The two charts share the height equally: 550 / 2 = 275 each, the lower starting where
        // the upper ends.
        EXPECT_EQ(upper->geometry(), QRect(0, 0, 420, 275));
        EXPECT_EQ(lower->geometry(), QRect(0, 275, 420, 275));

        const QVOptionsProfitTool::Legs legs{riskLeg(true, 100, 3, true)};
        tab.configWithStock(nullptr, riskParams(), rowsOf(legs));
        ASSERT_EQ(lower->riskView()->chartDataArr().size(), 200);

        // A copy, not a reference, because the tab is configured again further down and that
        // replaces the samples.
        const QVOptRiskModel s150 = upper->riskView()->chartDataArr()[150];
        moveMouse(upper->riskView(), QPointF(s150.riskPoint.x(), 100));
        ASSERT_TRUE(lower->riskView()->hoverLayer()) << "the twin shows the crosshair";
        EXPECT_TRUE(lower->isMouseOverTwin());
        // Both charts sample the same price band at the same width, so index 150 has the same x in
        // each; the values differ, and so do the heights of the dots.
        EXPECT_DOUBLE_EQ(lower->riskView()->hoverLayer()->lineFrom().x(), s150.riskPoint.x());
        const QVOptRiskModel g150 = lower->riskView()->chartDataArr()[150];
        EXPECT_EQ(upper->riskValue()->text(), QString::asprintf("%.3f", s150.riskValue));
        EXPECT_EQ(lower->riskValue()->text(), QString::asprintf("%.3f", g150.riskValue)) << "each its own greek";
        EXPECT_EQ(lower->sharePrice()->text(), QString::asprintf("正股价  %.2f", g150.price));

        const QImage shot = qvtest::saveShot(tab, QStringLiteral("option-risk-tab-%1.png").arg(skin));
        const int x = int(s150.riskPoint.x());
        // The shot is of the whole tab, so rows in the lower chart start at 275; the strip checked
        // covers y 335 to 374.
        EXPECT_TRUE(inkOf(shot, QRect(x - 1, 275 + 60, 3, 40), riskSkin("kTheme_l_kline_close")))
            << "the hover line in the lower chart, skin " << skin;
        // From chart point to pixel of the lower view, then up through its parents to the tab
        // whose picture is searched.
        const QPoint dot = lower->riskView()->mapTo(&tab, widgetPoint(*lower->riskView(), g150.riskPoint));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(dot - QPoint(2, 2), QSize(5, 5)), QColor("#F5A623"), 20));

        // A sampling while the mouse is over the twin leaves the readout to the hover.
        tab.configWithStock(nullptr, riskParams(), rowsOf(legs));
        // Without this rule a new configuration arriving during a hover would throw the header
        // back to index 100 while the crosshair still stood at 150.
        EXPECT_EQ(lower->riskValue()->text(), QString::asprintf("%.3f", g150.riskValue));

        // Leaving the upper chart takes the crosshair from both.
        moveMouse(upper->riskView(), QPointF(200, 2));
        EXPECT_FALSE(upper->riskView()->hoverLayer());
        EXPECT_FALSE(lower->riskView()->hoverLayer());
        EXPECT_FALSE(lower->isMouseOverTwin());
        // The twin gets the same leave treatment as the hovered chart: its header returns to the
        // current price's sample.
        EXPECT_EQ(lower->riskValue()->text(), QString::asprintf("%.3f", lower->riskView()->chartDataArr()[100].riskValue));

        tab.cleanData();
        EXPECT_EQ(upper->riskValue()->text(), QStringLiteral("----"));
        EXPECT_EQ(lower->riskValue()->text(), QStringLiteral("----"));
    }
}

// The greek chooser's frame is the skin's edit colour, also after a switch of skin.
TEST_F(RiskTabTest, TheGreekChoosersFrameFollowsASkinSwitch)
{
    // The chart has to be built in the dark skin, so that the later change to white is a real
    // switch for it.
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVOptRiskChartVc chart(0, true);
    chart.resize(420, 300);
    // Not a plain lookup: it switches the skin first. The call for white further down is therefore
    // the very switch the chooser has to follow.
    const auto frameIn = [](int skinID) {
        controltest::useSkin(skinID);
        return riskSkin("kTheme_f_edit").name(QColor::HexArgb);
    };
    const QString dark = frameIn(QVSkinThemeManager::kDarkSkinID);
    EXPECT_TRUE(chart.selBtn()->styleSheet().contains(dark));
    const QString white = frameIn(QVSkinThemeManager::kWhiteSkinID);
    // If both skins had the same edit colour, the next check would pass on a style sheet that was
    // never renewed.
    ASSERT_NE(white, dark);
    EXPECT_TRUE(chart.selBtn()->styleSheet().contains(white)) << chart.selBtn()->styleSheet().toStdString();
    EXPECT_TRUE(chart.selBtn()->styleSheet().contains(riskSkin("kTheme_t_main").name(QColor::HexArgb)));
    EXPECT_EQ(chart.selBtn()->text(), QStringLiteral("Delta"));
}

// The earliest-expiry note reads whole in the narrow right-hand column (360 wide) as in a wide
// one: inside the chart, clear of the header's figures and the curve's title, and drawn.
TEST_F(RiskTabTest, TheEarliestExpiryNoteIsWholeInANarrowColumn)
{
    for (int width : {360, 640}) {
        // Adds the width to any failure message, since both passes run the same checks.
        SCOPED_TRACE(width);
        QWidget host;
        host.resize(width, 275);
        auto* chart = QVOptRiskChartVc::createOptRiskChartWithType(0, true, &host);
        chart->resize(width, 275);
        host.show();
        QVOptionsProfitParam p = riskParams();
        p.parentPrice = QStringLiteral("172.95");
        p.isSameExpireDate = false;
        const QVOptionsProfitTool::Legs legs{riskLeg(true, 170, 3, true), riskLeg(false, 175, 5, false, 60)};
        // The legs are held by shared pointers, so the count set here reaches the legs inside the
        // list. It is set before rowsOf builds the rows from them.
        for (const auto& l : legs)
            l->holdCount = 40;
        chart->configWithStock(nullptr, p, rowsOf(legs));
        QVLabel* note = chart->tipsLabel();
        ASSERT_FALSE(note->isHidden());
        // At least its size hint wide, so the wording is not cut off; fitting inside the chart is
        // checked apart, as a label can be wide enough and still stick out.
        EXPECT_GE(note->width(), note->sizeHint().width());
        EXPECT_LE(note->geometry().right(), chart->width() - 1) << "inside the chart";
        EXPECT_GE(chart->tipsImage()->x(), 0);
        // The casts give the list one element type, as the accessors return different widget
        // classes.
        for (QWidget* other : {static_cast<QWidget*>(chart->sharePrice()), static_cast<QWidget*>(chart->riskValue()),
                               static_cast<QWidget*>(chart->selBtn())})
            EXPECT_FALSE(note->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        // The title's geometry is relative to the curve view, the note's to the chart; adding the
        // view's position puts both in the chart's coordinates before they are compared.
        const QRect title = chart->riskView()->findChild<QWidget*>(QStringLiteral("verTitLabel"))->geometry().translated(
            chart->riskView()->pos());
        EXPECT_FALSE(note->geometry().adjusted(-14, 0, 0, 0).intersects(title)) << "clear of the curve's title";
        // On the panel's ground (the chart itself paints none).
        QImage shot(chart->size(), QImage::Format_ARGB32);
        // The contrast is measured against what lies behind the text, so the ground is filled with
        // the skin's panel colour before the chart's picture goes on top.
        shot.fill(riskSkin("kTheme_kmain_bg"));
        QPainter painter(&shot);
        painter.drawImage(0, 0, qvtest::saveShot(*chart, QStringLiteral("risk-note-%1.png").arg(width)));
        // The painter is closed before the image is read for its contrast.
        painter.end();
        EXPECT_GE(qvtest::inkContrast(shot, note->geometry()), 3.0) << "drawn, not under the curve";
    }
}

// The header row's figures read whole in the narrow column also for a large position at a
// four-digit price, and the hovered ones too.
TEST_F(RiskTabTest, TheHeaderFiguresAreWholeForALargePositionInANarrowColumn)
{
    QWidget host;
    host.resize(360, 275);
    auto* chart = QVOptRiskChartVc::createOptRiskChartWithType(0, true, &host);
    chart->resize(360, 275);
    host.show();
    QVOptionsProfitParam p = riskParams();
    p.parentPrice = QStringLiteral("1172.95");
    // Both calls are bought with strikes below the price, so their deltas add up and the figure
    // grows long; opposite legs could cancel to a short one.
    const QVOptionsProfitTool::Legs legs{riskLeg(true, 1150, 30, true), riskLeg(true, 1100, 50, true)};
    for (const auto& l : legs)
        l->holdCount = 450;
    chart->configWithStock(nullptr, p, rowsOf(legs));
    // Guards the test's own premise: with a short figure the row would fit easily and the checks
    // below would prove little. "12345.678" would be just 9 characters.
    ASSERT_GE(chart->riskValue()->text().size(), 9) << chart->riskValue()->text().toStdString();
    // Walks the header from left to right, `right` being the first free column after the previous
    // widget. The list must stay in screen order: a widget spanning 10 to 59 sets it to 60, and
    // the next may start there but not earlier.
    const auto whole = [&] {
        int right = 0;
        for (QWidget* w : {static_cast<QWidget*>(chart->cashTit()), static_cast<QWidget*>(chart->selBtn()),
                           static_cast<QWidget*>(chart->riskValue()), static_cast<QWidget*>(chart->sharePrice())}) {
            EXPECT_GE(w->x(), right) << w->objectName().toStdString();
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
            EXPECT_LE(w->geometry().right(), chart->width() - 1) << w->objectName().toStdString();
            right = w->geometry().right() + 1;
        }
    };
    whole();
    // The last sample has the highest price of the band, about 1172.95 * 1.3, and a hovered price
    // is written with two decimals, so the row is measured again with other long texts.
    moveMouse(chart->riskView(), QPointF(chart->riskView()->chartDataArr()[199].riskPoint.x(), 120));
    // Makes sure the hover reached the header; otherwise the second measurement would merely
    // repeat the first.
    ASSERT_NE(chart->sharePrice()->text(), QStringLiteral("正股价  1172.95"));
    whole();
}
