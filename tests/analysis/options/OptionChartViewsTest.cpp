// The profit curve and probability charts on screen, in both skins, fed with positions sampled
// by the engine (a long call, a bull spread, a long straddle): the expiry curve in its blue where
// it runs, the profit and loss areas in the rise and fall colours at alpha 0.15, the hover line
// at the snapped sample with its dots and tips, the pieces and their probability labels, and
// what flat data, cleanData and the no-days horizon leave on screen.
#include "analysis/model/options/QVOptionsProfitTool.h"
#include "analysis/options/profit/QVOptProfitChartView.h"
#include "analysis/options/profit/QVOptionProfitChartView.h"
#include "analysis/options/profit/QVOptionProfitProbChartView.h"
#include "analysis/options/profit/QVOptProfitRiskView.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/analysis/model/OptionChartLegs.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace optchartviewstest {

using optionchartlegs::chartLeg;

QVOptionsProfitParam viewParams()
{
    QVOptionsProfitParam p = optionchartlegs::chartParams();
    p.leftDay = 20;
    return p;
}

// The samples of the price band as the profit tab makes them: the grid plus the break-even
// prices of both curves, with profits, probabilities and densities of both horizons.
QList<QVOptionProfitModel> sampleLegs(const QVOptionsProfitTool::Legs& legs)
{
    using Tool = QVOptionsProfitTool;
    const QVOptionsProfitParam p = viewParams();
    QList<double> prices = Tool::generatePricePointsWithMinPrice(70, 130, 200);
    const QList<double> dueBep = Tool::calculateBEPWithPrices(prices, nullptr, legs, p, true);
    const QList<double> dayBep = Tool::calculateBEPWithPrices(prices, nullptr, legs, p, false);
    for (double b : dueBep + dayBep)
        if (!prices.contains(b))
            prices.append(b);
    std::sort(prices.begin(), prices.end());
    const QList<double> due = Tool::calculateProfitsWithPrices(prices, p, nullptr, legs, true);
    const QList<double> day = Tool::calculateProfitsWithPrices(prices, p, nullptr, legs, false);
    const double sg = Tool::caculateSgWithParam(p);
    QList<QVOptionProfitModel> models;
    for (qsizetype i = 0; i < prices.size(); ++i) {
        QVOptionProfitModel m;
        m.price = prices[i];
        m.dueProfit = due[i];
        m.intradayProfit = day[i];
        m.isExpiryZero = dueBep.contains(prices[i]);
        m.isIntradayZero = dayBep.contains(prices[i]);
        m.dueProb = Tool::calculateProbWithStockPrice(prices[i], true, sg, p);
        m.intradayProb = Tool::calculateProbWithStockPrice(prices[i], false, sg, p);
        m.dueProbDens = Tool::calculateProbDensWithPrice(prices[i], true, p);
        m.intradayProbDens = Tool::calculateProbDensWithPrice(prices[i], false, p);
        models.append(m);
    }
    return models;
}

QList<QVOptionProfitModel> longCall()
{
    return sampleLegs({chartLeg(true, 100, 3, true)});
}

QColor skinAt(const char* name, double alpha = 1)
{
    QColor c = QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
    c.setAlphaF(float(alpha));
    return c;
}

// The widget position of a point given from the chart's bottom-left corner.
QPoint onScreen(const QWidget& view, const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(view.height() - p.y())));
}

int indexNearPrice(const QList<QVOptionProfitModel>& models, double price)
{
    int best = 0;
    for (int i = 0; i < models.size(); ++i)
        if (std::fabs(models[i].price - price) < std::fabs(models[best].price - price))
            best = i;
    return best;
}

// Some pixel of the area has the colour, whatever its coverage.
bool inkIn(const QImage& image, const QRect& area, const QColor& color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 60 && std::abs(c.red() - color.red()) <= 24 && std::abs(c.green() - color.green()) <= 24
                && std::abs(c.blue() - color.blue()) <= 24)
                return true;
        }
    return false;
}

struct ChartViewsTest : ::testing::Test {
    // The interface's own tables, as the terminal installs them at start: a label keyed apart
    // from its wording ("现价1") reads as the user sees it, whatever ran before.
    void SetUp() override
    {
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace optchartviewstest

using namespace optchartviewstest;

TEST_F(ChartViewsTest, ProfitCurveAndItsAreasInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVOptionProfitChartView view;
        view.resize(420, 250);
        view.setLastPrice(QStringLiteral("100"));
        view.setChartDataArr(longCall());
        view.setShowExpiryLine(true);
        EXPECT_EQ(view.lastPriceLabel()->text(), QStringLiteral("现价100"));
        const QRect current = view.lastPriceLabel()->geometry();
        EXPECT_NEAR(current.center().x(), view.geometryNow().xOfPrice(100), 1.5) << "under its tick";
        EXPECT_EQ(current.bottom(), 250 - 6 - 1);
        ASSERT_EQ(view.expiryBepArray().size(), 1);
        ASSERT_EQ(view.expirySepaArray().size(), 2);

        const QImage shot = qvtest::saveShot(view, QStringLiteral("option-profit-chart-%1.png").arg(skin));
        const auto& data = view.chartDataArr();
        // The expiry curve where it runs, on the loss side and on the profit side.
        for (double price : {80.0, 125.0}) {
            const QPoint at = onScreen(view, data[indexNearPrice(data, price)].dueProPoint);
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(at - QPoint(1, 1), QSize(3, 3)), QColor("#4781FF"), 40))
                << "skin " << skin << " price " << price;
        }
        // Between the curve and the zero line: rise above zero, fall below, at alpha 0.15.
        const double zero = view.xAxisY();
        const QPointF gain = data[indexNearPrice(data, 125)].dueProPoint;
        const QPointF loss = data[indexNearPrice(data, 80)].dueProPoint;
        EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {gain.x(), (gain.y() + zero) / 2}), skinAt("kTheme_main_rise", 0.15), 12))
            << "skin " << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {loss.x(), (loss.y() + zero) / 2}), skinAt("kTheme_main_fall", 0.15), 12))
            << "skin " << skin;
        // The frame's bottom line, and nothing of the intraday curve while it is hidden.
        // (a line on a whole coordinate covers two pixels by halves)
        EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {10, 120}), skinAt("kTheme_kmain_bg2", 0.5), 16)) << "skin " << skin;
        const QPointF day = data[indexNearPrice(data, 125)].intraProPoint;
        EXPECT_FALSE(qvtest::hasColor(shot, QRect(onScreen(view, day) - QPoint(1, 1), QSize(3, 3)), QColor("#F5A623"), 40));
    }
}

TEST_F(ChartViewsTest, ProfitCurveShownAloneIsFilledBothShownOnlyExpiryIs)
{
    QVOptionProfitChartView view;
    view.resize(420, 250);
    view.setLastPrice(QStringLiteral("100"));
    view.setChartDataArr(sampleLegs({chartLeg(true, 95, 7, true), chartLeg(true, 105, 2, false)}));
    view.setShowIntradeLine(true);
    const auto& data = view.chartDataArr();
    const int i = indexNearPrice(data, 108);
    const double zero = view.xAxisY();
    const QPointF day = data[i].intraProPoint, due = data[i].dueProPoint;
    ASSERT_GT(day.y(), zero + 20) << "the spread gains at the top of the band";
    // Intraday alone: its pieces are filled.
    QImage shot = qvtest::renderWidget(view);
    EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {day.x(), zero + 5}), skinAt("kTheme_main_rise", 0.15), 12));
    // Both: only the expiry pieces are filled, so below the intraday curve but above the expiry
    // curve there is no fill.
    view.setShowExpiryLine(true);
    shot = qvtest::renderWidget(view);
    ASSERT_GT(due.y(), day.y() + 6) << "at expiry the spread gains more there";
    EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {day.x(), zero + 5}), skinAt("kTheme_main_rise", 0.15), 12));
    EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {due.x(), due.y() - 4}), skinAt("kTheme_main_rise", 0.15), 12));
}

TEST_F(ChartViewsTest, ProfitHoverSnapsTheLineAndReportsTheSample)
{
    QVOptionProfitChartView view;
    view.resize(420, 250);
    view.show();
    QVOptionProfitModel current;
    current.price = 100;
    view.setLastPriceModel(current);
    view.setLastPrice(QStringLiteral("100"));
    view.setChartDataArr(longCall());
    view.setShowExpiryLine(true);
    view.setShowIntradeLine(true);
    QList<double> moved, exited;
    view.setMouseMovedBlock([&](const QVOptionProfitModel& m) { moved.append(m.price); });
    view.setMouseExitBlock([&](const QVOptionProfitModel& m) { exited.append(m.price); });

    const auto& data = view.chartDataArr();
    const double x0 = data[50].dueProPoint.x(), x1 = data[51].dueProPoint.x();
    const QPointF nearer = view.mapToGlobal(QPointF(x0 + 0.4 * (x1 - x0), 100));
    view.cusMouseEntered(nearer);
    ASSERT_TRUE(view.hoverLayer());
    view.cusMouseMoved(nearer);
    EXPECT_DOUBLE_EQ(view.hoverLayer()->lineFrom().x(), x0) << "the line snaps to the nearer sample";
    ASSERT_EQ(moved.size(), 1);
    EXPECT_DOUBLE_EQ(moved.last(), data[50].price);
    ASSERT_EQ(view.hoverLayer()->dots().size(), 2) << "a dot on each shown curve";
    EXPECT_EQ(view.priceTipLabel()->text(),
              QString::asprintf("%.2f (%.2f%%)", data[50].price, (data[50].price - 100) / 100 * 100));

    // The line is drawn at the snapped sample, in the hover colour; the expiry dot in blue.
    QImage shot = qvtest::renderWidget(view);
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(int(x0) - 1, 40, 3, 30), skinAt("kTheme_l_kline_close"), 30));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(onScreen(view, data[50].dueProPoint) - QPoint(2, 2), QSize(5, 5)),
                                 QColor("#4781FF"), 12));

    // Left of the first sample: the first one, its tip at the left frame line.
    view.handleMouseMovedActionWithPoint(QPointF(-30, 5));
    EXPECT_DOUBLE_EQ(moved.last(), data.first().price);
    EXPECT_EQ(view.priceTipLabel()->x(), 10);
    EXPECT_EQ(view.priceTipLabel()->geometry().bottom(), 250 - 5 - 1);

    view.cusMouseExited(QPointF());
    EXPECT_FALSE(view.hoverLayer()) << "the hover marks go with the mouse";
    EXPECT_TRUE(view.priceTipLabel()->isHidden());
    EXPECT_EQ(exited, QList<double>{100}) << "leaving reports the sample at the current price";
}

TEST_F(ChartViewsTest, ProfitChartKeepsItsDrawingForUnusableDataAndEmptiesOnClean)
{
    QVOptionProfitChartView view;
    view.resize(420, 250);
    view.show();
    view.setLastPrice(QStringLiteral("100"));
    view.setChartDataArr(longCall());
    view.setShowExpiryLine(true);
    const double maxPrice = view.maxPrice();
    const QPointF before = view.chartDataArr()[10].dueProPoint;

    view.setChartDataArr({}); // ignored
    EXPECT_EQ(view.chartDataArr().size(), longCall().size());

    // A flat list: stored with its bounds, nothing else, and no curve drawn from stale points.
    QList<QVOptionProfitModel> flat(5);
    for (int i = 0; i < 5; ++i)
        flat[i].price = 90 + i;
    view.setChartDataArr(flat);
    EXPECT_EQ(view.chartDataArr().size(), 5);
    EXPECT_EQ(view.minProfit(), view.maxProfit());
    EXPECT_EQ(view.maxPrice(), maxPrice);
    QImage shot = qvtest::renderWidget(view);
    EXPECT_EQ(qvtest::countColor(shot, QRect(11, 11, 398, 208), QColor("#4781FF"), 40), 0);
    view.cusMouseEntered(QPointF());
    EXPECT_FALSE(view.hoverLayer()) << "no hover over points that are not laid out";

    // Resizing re-maps the points.
    view.setChartDataArr(longCall());
    view.resize(620, 250);
    EXPECT_NE(view.chartDataArr()[10].dueProPoint, before);
    EXPECT_DOUBLE_EQ(view.chartDataArr().last().dueProPoint.x(), 610);

    view.cleanData();
    EXPECT_TRUE(view.chartDataArr().isEmpty());
    EXPECT_TRUE(view.lastPriceLabel()->text().isEmpty());
    shot = qvtest::renderWidget(view);
    EXPECT_EQ(qvtest::countColor(shot, QRect(11, 11, 598, 208), QColor("#4781FF"), 40), 0);
    EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {10, 120}), skinAt("kTheme_kmain_bg2", 0.5), 16)) << "the frame stays";
    view.cusMouseEntered(QPointF());
    EXPECT_FALSE(view.hoverLayer());
}

TEST_F(ChartViewsTest, ProbabilityPiecesTheirLabelsAndColoursInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVOptionProfitProbChartView view;
        view.resize(420, 250);
        view.show();
        view.setLastPrice(QStringLiteral("100"));
        const auto straddle = sampleLegs({chartLeg(true, 100, 3, true), chartLeg(false, 100, 3, true)});
        view.setChartDataArr(straddle);
        EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("概率(到期)"));
        ASSERT_EQ(view.bepModels().size(), 2);
        ASSERT_EQ(view.sepaModelArr().size(), 3);
        ASSERT_EQ(view.probLabelMrr().size(), 3);
        double sum = 0;
        for (const auto& label : view.probLabelMrr())
            sum += label->text().chopped(1).toDouble();
        EXPECT_NEAR(sum, 100, 0.02) << "the pieces' chances add up to the whole, the outer ones reaching past the band";

        const QImage shot = qvtest::saveShot(view, QStringLiteral("option-prob-chart-%1.png").arg(skin));
        const auto& data = view.chartDataArr();
        // The middle piece (between the break-evens) loses: fall colour; the outer ones gain.
        const QPointF mid = data[indexNearPrice(data, 100)].probPoint;
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(onScreen(view, mid) - QPoint(1, 1), QSize(3, 3)), skinAt("kTheme_main_fall"), 40))
            << "skin " << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {mid.x(), (mid.y() + 20) / 2}), skinAt("kTheme_main_fall", 0.15), 12))
            << "skin " << skin;
        // Each piece's label reads on the tinted area it is written on (the chart drawn on the
        // background it has in the tab).
        const QRect label = view.probLabelMrr()[1]->geometry();
        QImage onGround(view.size(), QImage::Format_ARGB32);
        onGround.fill(skinAt("kTheme_kmain_bg"));
        view.render(&onGround, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_GE(qvtest::inkContrast(onGround, label), 3.0) << "skin " << skin;
        const QPointF high = data[indexNearPrice(data, 115)].probPoint;
        EXPECT_TRUE(qvtest::colorAt(shot, onScreen(view, {high.x(), (high.y() + 20) / 2}), skinAt("kTheme_main_rise", 0.15), 12))
            << "skin " << skin;
    }
}

TEST_F(ChartViewsTest, ProbabilitySeriesSwitchEndOptionAndFlatData)
{
    QVOptionProfitProbChartView view;
    view.resize(420, 250);
    view.setLastPrice(QStringLiteral("100"));
    view.setChartDataArr(longCall());
    const QPointF dueAt = view.chartDataArr()[60].probPoint;
    view.setIsExpiry(false);
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("概率(盘中)"));
    EXPECT_NE(view.chartDataArr()[60].probPoint, dueAt) << "the intraday densities are laid out";
    EXPECT_EQ(view.sepaModelArr().size(), 2);

    // No days left: the frame and the no-data text, no curve, no labels.
    view.setIsEndOption(true);
    QImage shot = qvtest::renderWidget(view);
    EXPECT_EQ(qvtest::countColor(shot, QRect(11, 31, 398, 198), skinAt("kTheme_main_rise"), 20), 0);
    EXPECT_EQ(qvtest::countColor(shot, QRect(11, 31, 398, 198), skinAt("kTheme_main_fall"), 20), 0);
    for (const auto& label : view.probLabelMrr())
        EXPECT_TRUE(label->isHidden());
    view.setIsEndOption(false);

    // Equal densities: stored, not laid out, nothing but the frame.
    QList<QVOptionProfitModel> flat(4);
    for (int i = 0; i < 4; ++i)
        flat[i].price = 90 + i;
    view.setChartDataArr(flat);
    EXPECT_EQ(view.chartDataArr().size(), 4);
    EXPECT_TRUE(view.probLabelMrr().isEmpty());
    shot = qvtest::renderWidget(view);
    EXPECT_EQ(qvtest::countColor(shot, QRect(11, 31, 398, 198), skinAt("kTheme_main_fall"), 20), 0);

    view.setChartDataArr(longCall());
    view.cleanData();
    EXPECT_TRUE(view.probLabelMrr().isEmpty());
    view.cusMouseEntered(QPointF());
    EXPECT_FALSE(view.hoverLayer());
}

TEST_F(ChartViewsTest, ProbabilityHoverShowsTheChancesBelowAndAbove)
{
    QVOptionProfitProbChartView view;
    view.resize(420, 250);
    view.show();
    view.setLastPrice(QStringLiteral("100"));
    view.setChartDataArr(longCall());
    const auto& data = view.chartDataArr();
    view.cusMouseEntered(QPointF());
    ASSERT_TRUE(view.hoverLayer());
    const int i = indexNearPrice(data, 100);
    view.cusMouseMoved(view.mapToGlobal(QPointF(data[i].probPoint.x() + 0.2, 10)));
    EXPECT_DOUBLE_EQ(view.hoverLayer()->lineFrom().x(), data[i].probPoint.x());
    EXPECT_EQ(view.lProbTipLabel()->text(), QString::asprintf("%.2f%%", 100 * data[i].dueProb));
    EXPECT_EQ(view.rProbTipLabel()->text(), QString::asprintf("%.2f%%", 100 * (1 - data[i].dueProb)));
    // Centred on the line, under the top frame line, and wide enough for both figures apart.
    const QRect strip = view.probTipBgView()->geometry();
    EXPECT_EQ(strip.top(), 32);
    EXPECT_EQ(strip.height(), 14);
    EXPECT_GE(strip.width(), 85);
    EXPECT_NEAR(strip.x() + strip.width() / 2.0, data[i].probPoint.x(), 1);
    const QRect l = view.lProbTipLabel()->geometry(), r = view.rProbTipLabel()->geometry();
    EXPECT_EQ(l.left(), 0);
    EXPECT_EQ(r.right(), strip.width() - 1);
    EXPECT_GE(r.left() - l.right(), 4) << "the two chances stand apart";
    const QFontMetrics fm(view.lProbTipLabel()->font());
    EXPECT_GE(l.width(), fm.horizontalAdvance(view.lProbTipLabel()->text())) << "the chance below is whole";
    EXPECT_GE(r.width(), fm.horizontalAdvance(view.rProbTipLabel()->text())) << "the chance above is whole";
    EXPECT_TRUE(view.priceTipLabel()->text().endsWith(QStringLiteral("(0.00%)")) ||
                view.priceTipLabel()->text().endsWith(QStringLiteral("(-0.00%)")));
    ASSERT_EQ(view.hoverLayer()->dots().size(), 1);

    // At the left edge the strip and the tip start at 10.
    view.handleMouseMovedActionWithPoint(QPointF(0, 0));
    EXPECT_EQ(view.probTipBgView()->x(), 10);
    EXPECT_EQ(view.priceTipLabel()->x(), 10);
    // At the right edge both end at W - 10.
    view.handleMouseMovedActionWithPoint(QPointF(419, 0));
    EXPECT_EQ(view.probTipBgView()->geometry().right(), 420 - 10 - 1);
    EXPECT_EQ(view.priceTipLabel()->geometry().right(), 420 - 10 - 1);
    view.cusMouseExited(QPointF());
    EXPECT_FALSE(view.hoverLayer());
    EXPECT_TRUE(view.probTipBgView()->isHidden());
}

TEST_F(ChartViewsTest, BreakEvenMarksUpToFiveNoneFromSix)
{
    for (int marks : {1, 5, 6}) {
        // 21 samples gaining 100, break-even at every third one from the second on.
        QList<QVOptionProfitModel> data(21);
        QList<int> flagged;
        for (int i = 0; i < data.size(); ++i) {
            data[i].price = 90 + i;
            data[i].intradayProfit = 100;
            if (i % 3 == 1 && flagged.size() < marks) {
                data[i].intradayProfit = 0;
                data[i].isIntradayZero = true;
                flagged.append(i);
            }
        }
        QVOptionProfitChartView view;
        view.resize(420, 250);
        view.setLastPrice(QStringLiteral("100"));
        view.setChartDataArr(data);
        view.setShowIntradeLine(true); // the intraday curve alone: its break-evens give the marks
        ASSERT_EQ(view.intradeBepArray().size(), marks);
        EXPECT_EQ(view.intradeSepaArray().size(), marks + 1);
        const QImage shot = qvtest::renderWidget(view);
        for (int i : flagged) {
            const int x = int(std::lround(view.geometryNow().xOfPrice(data[i].price)));
            EXPECT_EQ(inkIn(shot, QRect(x - 1, 130, 3, 70), skinAt("kTheme_l_kline_close")), marks <= 5)
                << marks << " marks, at " << data[i].price;
        }
    }
}

// The two charts inside the tab's mouse surface, as the profit tab places them: a move over
// either chart, or over a chart's title, comes up to the surface, and the marks stand where the
// mouse entered before any move.
TEST_F(ChartViewsTest, MovesOverTheChartsReachTheSurfaceBehind)
{
    QVOptProfitChartView surface;
    surface.resize(420, 500);
    auto* profit = new QVOptionProfitChartView(&surface);
    auto* prob = new QVOptionProfitProbChartView(&surface);
    profit->setGeometry(0, 0, 420, 250);
    prob->setGeometry(0, 250, 420, 250);
    surface.show();
    profit->setLastPrice(QStringLiteral("100"));
    profit->setChartDataArr(longCall());
    profit->setShowExpiryLine(true);
    prob->setLastPrice(QStringLiteral("100"));
    prob->setChartDataArr(longCall());
    QList<double> moves;
    surface.setMouseEnterCallback([&](const QPointF& g) {
        profit->cusMouseEntered(g);
        prob->cusMouseEntered(g);
    });
    surface.setMouseMoveCallback([&](const QPointF& g) {
        moves.append(g.x());
        profit->cusMouseMoved(g);
        prob->cusMouseMoved(g);
    });

    const int i = indexNearPrice(profit->chartDataArr(), 100);
    const double x = profit->chartDataArr()[i].dueProPoint.x();
    const QPointF inProfit(x, 120);
    QEnterEvent enter(inProfit, inProfit, profit->mapToGlobal(inProfit));
    QApplication::sendEvent(&surface, &enter);
    ASSERT_TRUE(profit->hoverLayer());
    EXPECT_DOUBLE_EQ(profit->hoverLayer()->lineFrom().x(), x) << "placed where the mouse entered";
    EXPECT_FALSE(profit->priceTipLabel()->text().isEmpty());
    EXPECT_EQ(profit->priceTipLabel()->geometry().bottom(), 250 - 5 - 1);
    EXPECT_FALSE(prob->priceTipLabel()->text().isEmpty());

    const auto moveOver = [&](QWidget* w, const QPointF& local) {
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    const double x2 = profit->chartDataArr()[i + 20].dueProPoint.x();
    moveOver(profit, QPointF(x2, 120));
    ASSERT_EQ(moves.size(), 1) << "a move over the profit chart reaches the surface";
    EXPECT_DOUBLE_EQ(profit->hoverLayer()->lineFrom().x(), x2);
    moveOver(prob, QPointF(x, 120));
    ASSERT_EQ(moves.size(), 2) << "and one over the probability chart";
    EXPECT_DOUBLE_EQ(profit->hoverLayer()->lineFrom().x(), x);
    // Through the window, which picks the widget under the mouse: the titles let it through.
    QTest::mouseMove(&surface, profit->titleLabel()->geometry().center());
    QTest::mouseMove(&surface, prob->mapTo(&surface, prob->titleLabel()->geometry().center()));
    EXPECT_GE(moves.size(), 4) << "the titles let the moves through";
}

// The prices under the scale read whole: none runs into the current-price label (near the middle
// of the band, where the greek charts' five parts put two prices) or into the axis title; the
// others stay.
TEST_F(ChartViewsTest, ScalePricesKeepClearOfTheCurrentPriceAndTheTitle)
{
    const auto apart = [](const QRectF& a, const QRectF& b) { return a.right() + 3 <= b.left() || b.right() + 3 <= a.left(); };

    QVOptProfitRiskView risk;
    risk.resize(360, 255);
    risk.show();
    QList<QVOptRiskModel> greeks(200);
    for (int i = 0; i < greeks.size(); ++i) {
        greeks[i].price = 70 + i * 0.3;
        greeks[i].riskValue = std::sin(i / 40.0);
    }
    risk.setLastPrice(QStringLiteral("100"));
    risk.setChartDataArr(greeks);
    const QRectF current(risk.lastPriceLabel()->geometry());
    const QRectF title = qv::optChartAxisTitleRect(360, 255);
    QStringList shown;
    for (const auto& label : risk.scaleLabels()) {
        shown << label.text;
        EXPECT_TRUE(apart(label.rect, current)) << label.text.toStdString() << " runs into the current price";
        EXPECT_TRUE(apart(label.rect, title)) << label.text.toStdString() << " runs into the axis title";
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("81.94"))) << "a price away from the middle stays";
    EXPECT_FALSE(shown.contains(QStringLiteral("93.88")));
    // In a wider chart without a current price every inner price is written.
    QVOptProfitRiskView bare;
    bare.resize(480, 255);
    bare.setChartDataArr(greeks);
    EXPECT_EQ(bare.scaleLabels().size(), 4);


    // The profit chart with four-figure prices in a narrow column.
    QList<QVOptionProfitModel> data(200);
    for (int i = 0; i < data.size(); ++i) {
        data[i].price = 700 + i * 3;
        data[i].dueProfit = data[i].intradayProfit = data[i].price - 1000;
    }
    QVOptionProfitChartView profit;
    profit.resize(300, 250);
    profit.setLastPrice(QStringLiteral("1000.00"));
    profit.setChartDataArr(data);
    ASSERT_FALSE(profit.lastPriceLabel()->text().isEmpty());
    const QRectF now(profit.lastPriceLabel()->geometry());
    for (const auto& label : profit.scaleLabels())
        EXPECT_TRUE(apart(label.rect, now)) << label.text.toStdString() << " runs into the current price";
}

// The hint shown while the legs expire on different dates reads whole at the right of the title
// row, in the panel's width.
TEST_F(ChartViewsTest, TheEarliestExpiryHintReadsWhole)
{
    QVOptionProfitChartView view;
    view.resize(360, 250);
    view.show();
    QWidget* group = view.containView();
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isHidden()) << "hidden until the tab shows it";
    group->show();
    auto* hint = group->findChild<QVLabel*>(QStringLiteral("hintLabel"));
    ASSERT_TRUE(hint);
    const QFontMetrics fm(hint->font());
    EXPECT_GE(hint->width(), fm.horizontalAdvance(hint->text())) << "the hint is not cut";
    EXPECT_EQ(group->geometry().right(), 360 - 9 - 1) << "its trailing edge 9 inside the view's";
    EXPECT_GE(group->x(), view.titleLabel()->geometry().right()) << "clear of the title";
    EXPECT_EQ(hint->geometry().right(), group->width() - 1);
}

// The intraday curve is dashed 4 on, 4 off: the dashes do not grow by the pen's caps.
TEST_F(ChartViewsTest, TheIntradayCurveIsDashedFourOnFourOff)
{
    QList<QVOptionProfitModel> data(200);
    for (int i = 0; i < data.size(); ++i) {
        data[i].price = 80 + i * 0.2;
        data[i].dueProfit = i - 100.0;
        data[i].intradayProfit = 0; // a level dashed line along the zero line
    }
    QVOptionProfitChartView view;
    view.resize(420, 250);
    view.setChartDataArr(data);
    view.setShowIntradeLine(true);
    const QImage shot = qvtest::renderWidget(view);
    const int y = int(std::lround(250 - view.chartDataArr()[100].intraProPoint.y()));
    // Runs of the curve's orange along its middle row, inside the plot.
    const QColor orange(QVOptionProfitChartView::kIntradayColor);
    QList<int> on, off;
    bool inDash = false;
    int run = 0;
    for (int x = 30; x < 390; ++x) {
        bool ink = false;
        for (int dy = -1; dy <= 1 && !ink; ++dy) {
            const QColor c = shot.pixelColor(x, y + dy);
            ink = std::abs(c.red() - orange.red()) < 40 && std::abs(c.green() - orange.green()) < 40
                  && std::abs(c.blue() - orange.blue()) < 60;
        }
        if (ink == inDash) {
            ++run;
            continue;
        }
        (inDash ? on : off).append(run);
        inDash = ink;
        run = 1;
    }
    ASSERT_GE(on.size(), 10) << "a dashed curve";
    on.removeFirst(); // cut by the probe's start
    off.removeFirst();
    for (int r : on)
        EXPECT_LE(r, 5) << "a dash 4 long";
    for (int r : off)
        EXPECT_GE(r, 3) << "a gap 4 long";
}

// The probability chart's help icon follows a skin switch.
TEST_F(ChartViewsTest, TheHelpIconFollowsTheSkin)
{
    QVOptionProfitProbChartView view;
    auto& skins = QVSkinThemeManager::shareSkinManager();
    const QString white = skins.imageStringForName(QStringLiteral("QVStock_help"));
    EXPECT_EQ(view.helpButton()->imageName(), white);
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    const QString dark = skins.imageStringForName(QStringLiteral("QVStock_help"));
    ASSERT_NE(dark, white);
    EXPECT_EQ(view.helpButton()->imageName(), dark);
}

// The profit labels down the left edge read apart: "0" on the zero line, just under it where the
// line runs near the maximum (a sold call), and the maximum and minimum at the top and bottom.
TEST_F(ChartViewsTest, TheProfitLabelsStandApart)
{
    struct Case {
        double high, low;
        bool zeroAbove; // "0" above its line
    };
    for (const Case& c : {Case{2000, -300, true}, Case{300, -2000, false}, Case{1000, -1000, true}}) {
        QList<QVOptionProfitModel> data(200);
        for (int i = 0; i < data.size(); ++i) {
            data[i].price = 80 + i * 0.2;
            data[i].dueProfit = data[i].intradayProfit = c.low + (c.high - c.low) * i / 199.0;
        }
        QVOptionProfitChartView view;
        view.resize(360, 250);
        view.setChartDataArr(data);
        const auto labels = view.profitAxisLabels();
        ASSERT_EQ(labels.size(), 3) << c.high;
        for (int a = 0; a < labels.size(); ++a)
            for (int b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(labels[a].rect.intersects(labels[b].rect))
                    << labels[a].text.toStdString() << " runs into " << labels[b].text.toStdString();
        const double zeroY = 250 - view.xAxisY();
        const auto zero = std::find_if(labels.cbegin(), labels.cend(), [](const auto& l) { return l.text == "0"; });
        ASSERT_NE(zero, labels.cend());
        EXPECT_DOUBLE_EQ(c.zeroAbove ? zero->rect.bottom() : zero->rect.top(), zeroY) << c.high;
        EXPECT_EQ(labels[0].text, QVOptChartGeometry::profitLabel(c.high));
        EXPECT_DOUBLE_EQ(labels[0].rect.bottom(), 45);
        EXPECT_DOUBLE_EQ(labels[1].rect.bottom(), 250 - 20);
    }
}

// Each chart's title ends above the plot's top frame line, where the curves may run.
TEST_F(ChartViewsTest, TitlesEndAboveThePlot)
{
    QVOptionProfitChartView profit;
    QVOptionProfitProbChartView prob;
    QVOptProfitRiskView risk;
    for (QWidget* w : {static_cast<QWidget*>(&profit), static_cast<QWidget*>(&prob), static_cast<QWidget*>(&risk)})
        w->resize(360, 250);
    for (QVLabel* title : {profit.titleLabel(), prob.titleLabel(), risk.verTitLabel()}) {
        EXPECT_LE(title->geometry().bottom() + 1, 30) << title->text().toStdString();
        EXPECT_LE(title->y(), 12);
        EXPECT_EQ(title->x(), 10);
    }
    // The hint group and the help button stay centred on their titles.
    EXPECT_EQ(profit.containView()->geometry().center().y(), profit.titleLabel()->geometry().center().y());
    EXPECT_NEAR(prob.helpButton()->geometry().center().y(), prob.titleLabel()->geometry().center().y(), 1);
}

// New samples while the mouse rests over a chart (the panel's periodic refresh): the dots move
// onto the new curves at the same place, without a report of a move.
TEST_F(ChartViewsTest, NewSamplesUnderARestingMouseMoveItsMarksOntoTheNewCurve)
{
    QList<QVOptionProfitModel> data = longCall();
    QVOptionProfitChartView profit;
    QVOptionProfitProbChartView prob;
    for (QWidget* w : {static_cast<QWidget*>(&profit), static_cast<QWidget*>(&prob)}) {
        w->resize(420, 250);
        w->show();
    }
    profit.setLastPrice(QStringLiteral("100"));
    profit.setShowExpiryLine(true);
    profit.setChartDataArr(data);
    prob.setLastPrice(QStringLiteral("100"));
    prob.setChartDataArr(data);
    int reports = 0;
    profit.setMouseMovedBlock([&](const QVOptionProfitModel&) { ++reports; });
    const int i = indexNearPrice(profit.chartDataArr(), 110);
    const QPointF at = profit.mapToGlobal(QPointF(profit.chartDataArr()[i].dueProPoint.x(), 100));
    profit.cusMouseEntered(at);
    profit.cusMouseMoved(at);
    prob.cusMouseEntered(prob.mapToGlobal(QPointF(prob.chartDataArr()[i].probPoint.x(), 100)));
    ASSERT_EQ(reports, 1);

    // The position worth 150 more at expiry everywhere but at the last sample, a wider spread of
    // prices ahead: both curves change shape.
    for (int k = 0; k + 1 < data.size(); ++k) {
        data[k].dueProfit += 150;
        data[k].dueProbDens *= 1 + k / 400.0;
    }
    profit.setChartDataArr(data);
    prob.setChartDataArr(data);
    ASSERT_EQ(profit.hoverLayer()->dots().size(), 1);
    EXPECT_EQ(profit.hoverLayer()->dots().first().center,
              profit.geometryNow().toWidget(profit.chartDataArr()[i].dueProPoint))
        << "the expiry dot on the new curve";
    ASSERT_EQ(prob.hoverLayer()->dots().size(), 1);
    EXPECT_EQ(prob.hoverLayer()->dots().first().center, prob.geometryNow().toWidget(prob.chartDataArr()[i].probPoint));
    EXPECT_EQ(reports, 1) << "no move is reported";

    QList<QVOptRiskModel> greeks(200);
    for (int k = 0; k < greeks.size(); ++k) {
        greeks[k].price = 70 + k * 0.3;
        greeks[k].riskValue = std::sin(k / 40.0);
    }
    QVOptProfitRiskView risk;
    risk.resize(360, 255);
    risk.show();
    risk.setLastPrice(QStringLiteral("100"));
    risk.setChartDataArr(greeks);
    int readouts = 0;
    risk.setOptProfitRiskMouseMoveBlock([&](const QVOptRiskModel&) { ++readouts; });
    const QPointF over = risk.mapToGlobal(QPointF(risk.chartDataArr()[50].riskPoint.x(), 100));
    risk.riskMouseEntered(over);
    risk.riskMouseMoved(over);
    for (int k = 0; k + 1 < greeks.size(); ++k)
        greeks[k].riskValue = std::cos(k / 40.0);
    risk.setChartDataArr(greeks);
    ASSERT_EQ(risk.hoverLayer()->dots().size(), 1);
    EXPECT_EQ(risk.hoverLayer()->dots().first().center, risk.geometryNow().toWidget(risk.chartDataArr()[50].riskPoint));
    EXPECT_EQ(readouts, 1);
}
