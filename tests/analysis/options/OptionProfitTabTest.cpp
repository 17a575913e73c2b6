// The profit tab on screen: the value boxes after a configuration (the sample at the underlying
// price, the date titles), the curve switches that never hide both curves and what they tell
// the probability chart, the result figures and the delegate, the hover that holds the boxes,
// the reset, the inputs it ignores and the mouse surface, in both skins.
#include "analysis/options/profit/QVOptProfitChartVc.h"

#include "analysis/model/options/QVOptionsProfitTool.h"
#include "analysis/options/profit/QVOptProfitChartView.h"
#include "analysis/options/profit/QVOptionProfitChartView.h"
#include "analysis/options/profit/QVOptionProfitParamsVc.h"
#include "analysis/options/profit/QVOptionProfitProbChartView.h"
#include "core/common/CountString.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace optionprofittabtest {

using Tab = QVOptProfitChartVc;
using Tool = QVOptionsProfitTool;

QVOptsProfitStockModelPtr row(bool call, double strike, double premium, bool buy = true)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setIsCall(call);
    quote->setStrikePrice(QString::number(strike, 'g', 17));
    quote->setLotSize(QStringLiteral("100"));
    quote->setExpireDate(QStringLiteral("2027/01/15"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->selectPrice = QString::number(premium, 'g', 17);
    leg->isBuy = buy;
    leg->holdCount = 1;
    leg->effectiveDays = 25;
    leg->iv = QStringLiteral("30");
    return std::make_shared<QVOptsProfitStockModel>(leg);
}

QVOptionsModelPtr stockLeg(qint64 shares, double entry)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setLotSize(QStringLiteral("1"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->holdCount = shares;
    leg->selectPrice = QString::number(entry, 'g', 17);
    return leg;
}

QVOptionsProfitParam params(const char* parent = "100", qint64 leftDay = 15, qint64 pastDay = 10)
{
    QVOptionsProfitParam p;
    p.parentPrice = QString::fromLatin1(parent);
    p.vix = 0.3;
    p.riskFreeRate = 0.04;
    p.priceChangeRate = 30;
    p.leftDay = leftDay;
    p.pastDay = pastDay;
    return p;
}

const QDate kToday(2026, 12, 21);

struct CountingDelegate : QVOptProfitChartDelegate {
    int calls = 0;
    void profitChartConditionChanged() override { ++calls; }
};

void configure(Tab& tab, const QVOptionsProfitParam& p, const QList<QVOptsProfitStockModelPtr>& rows,
               const QVOptionsModelPtr& stock = {})
{
    tab.configDueDate(QDate(2027, 1, 15), kToday, kToday.addDays(10), stock, p, rows);
}

Tool::Legs legs(const QList<QVOptsProfitStockModelPtr>& rows)
{
    Tool::Legs out;
    for (const auto& r : rows)
        out << r->optionsModel;
    return out;
}

TEST(OptionProfitTab, TheFirstConfigurationShowsTheSampleAtThePriceInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        std::unique_ptr<Tab> tab(Tab::optionProfitAnalyzeVcWithSource(0));
        tab->resize(560, tab->contentHeight());
        tab->show();
        // Before any position: "--" in every box.
        EXPECT_EQ(tab->expiryPickView()->valueLabel()->text(), QStringLiteral("--"));
        EXPECT_EQ(tab->priceView()->valueLabel()->text(), QStringLiteral("--"));
        EXPECT_EQ(tab->intradayPickView()->titleLabel()->text(), QStringLiteral("--"));

        const QList<QVOptsProfitStockModelPtr> rows{row(true, 95, 7), row(true, 105, 2.5, false)};
        const QVOptionsProfitParam p = params("101.5");
        configure(*tab, p, rows);
        const double due = Tool::calculateProfitWithPrice(101.5, p, nullptr, legs(rows), true);
        const double intraday = Tool::calculateProfitWithPrice(101.5, p, nullptr, legs(rows), false);
        EXPECT_EQ(tab->expiryPickView()->valueLabel()->text(), QString::asprintf("%.2f", due));
        EXPECT_EQ(tab->intradayPickView()->valueLabel()->text(), QString::asprintf("%.2f", intraday));
        EXPECT_EQ(tab->priceView()->valueLabel()->text(), QStringLiteral("101.50"));
        ASSERT_GT(due, 0);
        EXPECT_EQ(tab->expiryPickView()->valueLabel()->textColor(), controltest::skin("kTheme_main_rise"));
        EXPECT_EQ(tab->expiryPickView()->titleLabel()->text(), QStringLiteral("2027/01/15(25)"));
        EXPECT_EQ(tab->intradayPickView()->titleLabel()->text(), QStringLiteral("2026/12/31(10)"));
        EXPECT_EQ(tab->priceView()->descLabel()->text(), QStringLiteral("正股价"));
        for (QVOptionProfitPickView* box : {tab->intradayPickView(), tab->expiryPickView(), tab->priceView()})
            EXPECT_GE(box->valueLabel()->width(), box->valueLabel()->sizeHint().width()) << "the value shows whole";

        // The samples went to both charts, and the figures were computed at expiry.
        EXPECT_EQ(tab->profitChartView()->chartDataArr().size(), tab->model().profitArr().size());
        EXPECT_EQ(tab->probChartView()->chartDataArr().size(), tab->model().profitArr().size());
        EXPECT_EQ(tab->profitChartView()->lastPrice(), QStringLiteral("101.5"));
        ASSERT_TRUE(tab->paramsVc());
        ASSERT_TRUE(tab->paramsVc()->model());
        EXPECT_TRUE(tab->paramsVc()->model()->isShowDueData);
        EXPECT_NE(tab->paramsVc()->maxProfitView()->descLabel()->text(), QStringLiteral("--"));
        EXPECT_EQ(tab->paramsVc()->geometry(), QRect(10, Tab::kStripHeight + 2 * Tab::kChartHeight + 20, 540, 76));

        // The indicators carry the curves' colours; the strip lies on the tab's background.
        EXPECT_EQ(tab->intradayPickView()->indicatorColor(), QColor(QString::fromLatin1(Tab::kIntradayColor)));
        EXPECT_EQ(tab->expiryPickView()->indicatorColor(), QColor(QString::fromLatin1(Tab::kExpiryColor)));
        const QImage shot = qvtest::saveShot(*tab, QStringLiteral("option-profit-tab-%1.png").arg(skin));
        const QRect indicator = tab->expiryPickView()->indiView()->geometry().translated(
            tab->expiryPickView()->mapTo(tab.get(), QPoint(0, 0)));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(indicator.center().x(), indicator.top() + 1),
                                    QColor(QString::fromLatin1(Tab::kExpiryColor)), 40));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(555, 5), controltest::skin("kTheme_kmain_bg")));
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// A tab built in one skin takes the other's colours when the user switches: its ground, the
// texts of its boxes, the profit's rise colour and the grey of a switched-off box.
TEST(OptionProfitTab, ASkinSwitchRecoloursTheBuiltTab)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    std::unique_ptr<Tab> tab(Tab::optionProfitAnalyzeVcWithSource(0));
    tab->resize(560, tab->contentHeight());
    tab->show();
    const QList<QVOptsProfitStockModelPtr> rows{row(true, 95, 7), row(true, 105, 2.5, false)};
    configure(*tab, params("101.5"), rows);
    tab->expiryPickView()->bgBtnClick();
    ASSERT_FALSE(tab->expiryPickView()->selected());

    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    ASSERT_NE(controltest::skin("kTheme_kmain_bg"), QColor(Qt::black));
    const QImage shot = qvtest::saveShot(*tab, QStringLiteral("option-profit-tab-switched.png"));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(555, 5), controltest::skin("kTheme_kmain_bg")));
    EXPECT_EQ(tab->priceView()->descLabel()->textColor(), controltest::skin("kTheme_t_main"));
    EXPECT_EQ(tab->intradayPickView()->titleLabel()->textColor(), controltest::skin("kTheme_t_secondary"));
    EXPECT_EQ(tab->intradayPickView()->valueLabel()->textColor(),
              controltest::skin(tab->model().lastPriceModel().intradayProfit > 0 ? "kTheme_main_rise"
                                : tab->model().lastPriceModel().intradayProfit < 0 ? "kTheme_main_fall"
                                                                                   : "kTheme_main_stop"));
    EXPECT_EQ(tab->expiryPickView()->indicatorColor(), controltest::skin("kTheme_t_gray"));
    EXPECT_EQ(tab->expiryPickView()->descLabel()->textColor(), controltest::skin("kTheme_t_gray"));
    EXPECT_EQ(tab->intradayPickView()->indicatorColor(), QColor(QString::fromLatin1(Tab::kIntradayColor)));
}

// The strip over the chart in the 1366-pixel screen's right column (360 wide) and in a wide one:
// each box's date line, caption and figure are whole, the boxes do not overlap and end inside
// the strip, also with figures of five digits and more.
TEST(OptionProfitTab, TheStripsFiguresAreWholeInANarrowColumn)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    for (int width : {560, 360}) {
        SCOPED_TRACE(width);
        std::unique_ptr<Tab> tab(Tab::optionProfitAnalyzeVcWithSource(0));
        tab->resize(width, tab->contentHeight());
        tab->show();
        QList<QVOptsProfitStockModelPtr> rows{row(true, 95, 7), row(true, 105, 2.5, false)};
        for (const auto& r : rows)
            r->optionsModel->holdCount = 60;
        configure(*tab, params("1101.5"), rows);
        ASSERT_GE(tab->expiryPickView()->valueLabel()->text().size(), 8) << tab->expiryPickView()->valueLabel()->text().toStdString();
        int right = 0;
        for (QVOptionProfitPickView* box : {tab->intradayPickView(), tab->expiryPickView(), tab->priceView()}) {
            EXPECT_GE(box->x(), right) << "over the box before it";
            right = box->geometry().right() + 1;
            EXPECT_LE(box->geometry().right(), tab->width() - 1);
            for (QWidget* l : {static_cast<QWidget*>(box->descLabel()), static_cast<QWidget*>(box->valueLabel()), static_cast<QWidget*>(box->titleLabel())}) {
                if (l->isHidden())
                    continue;
                EXPECT_GE(l->width(), l->sizeHint().width()) << box->objectName().toStdString();
                EXPECT_LE(l->geometry().right(), box->width() - 1) << box->objectName().toStdString();
            }
        }
        if (width == 560) {
            EXPECT_GE(tab->intradayPickView()->width(), 130) << "the standard boxes where the strip holds them";
            EXPECT_GE(tab->priceView()->width(), 100);
            EXPECT_EQ(qv::fontPixels(tab->expiryPickView()->valueLabel()->font()), 11) << "in their standard size";
        }
    }
}

// The share price's tag on the chart's price axis reads on its slate fill in both skins (the
// white skin's grey on it read 1.1:1), also after a skin switch.
TEST(OptionProfitTab, TheSharePriceTagReadsInBothSkins)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    std::unique_ptr<Tab> tab(Tab::optionProfitAnalyzeVcWithSource(0));
    tab->resize(560, tab->contentHeight());
    tab->show();
    configure(*tab, params("101.5"), {row(true, 95, 7), row(true, 105, 2.5, false)});
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QApplication::processEvents();
        QVLabel* tag = tab->profitChartView()->lastPriceLabel();
        ASSERT_TRUE(tag->isVisible()) << skin;
        ASSERT_FALSE(tag->text().isEmpty());
        const QImage shot = qvtest::renderWidget(*tag);
        EXPECT_GE(qvtest::inkContrast(shot, tag->rect()), 3.0) << tag->text().toStdString() << " in skin " << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// What the charts write reads whole and clear, in a wide and in a narrow column and in both
// skins: the axis title ends inside the frame; each break-even label sits beside its mark, inside
// the frame and clear of the profit labels, so no mark runs through its text; the chances lie
// under the curve and read at 4.5:1 on its tinted pieces.
TEST(OptionProfitTab, AxisTitleBreakEvensAndChancesReadWhole)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID})
        for (int width : {560, 360}) {
            SCOPED_TRACE(testing::Message() << "skin " << skin << " width " << width);
            controltest::useSkin(skin);
            std::unique_ptr<Tab> tab(Tab::optionProfitAnalyzeVcWithSource(0));
            tab->resize(width, tab->contentHeight());
            tab->show();
            // A bull spread: one break-even between the strikes, a loss below it and a gain above.
            configure(*tab, params("101.5"), {row(true, 95, 7), row(true, 105, 2.5, false)});
            QApplication::processEvents();

            QVOptionProfitChartView* chart = tab->profitChartView();
            const int W = chart->width(), H = chart->height();
            const QImage drawn = qvtest::renderWidget(*chart);
            int inkRightOfFrame = 0, titleInk = 0;
            for (int y = H - 21; y < H; ++y)
                for (int x = W - 40; x < W; ++x)
                    if (qAlpha(drawn.pixel(x, y)) > 0)
                        ++(x > W - 10 ? inkRightOfFrame : titleInk);
            EXPECT_GT(titleInk, 0) << "the axis title is drawn";
            EXPECT_EQ(inkRightOfFrame, 0) << "the axis title runs past the frame";
            const QRectF title = qv::optChartAxisTitleRect(W, H);
            EXPECT_LE(title.right(), W - 10);

            QList<double> marks;
            const QVOptChartGeometry geo = chart->geometryNow();
            for (int i : chart->expiryBepArray())
                marks << geo.xOfPrice(chart->chartDataArr().at(i).price);
            ASSERT_EQ(marks.size(), 1);
            const auto labels = chart->breakEvenLabels();
            ASSERT_EQ(labels.size(), 1);
            const QImage shot = qvtest::saveShot(*tab, QStringLiteral("option-profit-charts-%1-%2.png").arg(skin).arg(width));
            const QPoint origin = chart->mapTo(tab.get(), QPoint());
            for (const auto& label : labels) {
                EXPECT_TRUE(label.text.startsWith(QStringLiteral("盈亏平衡 "))) << label.text.toStdString();
                EXPECT_GE(label.rect.left(), 10 + qv::CountString::widthWithTextFontMaxHeight(
                                                      QVOptChartGeometry::profitLabel(chart->maxProfit()), qv::optChartFont(10), 15))
                    << "over the maximum profit's label";
                EXPECT_LE(label.rect.right(), W - 10);
                EXPECT_GE(label.rect.width(), qv::CountString::widthWithTextFontMaxHeight(label.text, qv::optChartFont(10), 15));
                for (double x : marks)
                    EXPECT_FALSE(x >= label.rect.left() - 1 && x <= label.rect.right() + 1)
                        << "the mark at " << x << " crosses " << label.text.toStdString();
                for (const QVOptionProfitModel& m : chart->chartDataArr())
                    for (const QPointF& q : {m.dueProPoint, m.intraProPoint})
                        EXPECT_FALSE(label.rect.contains(geo.toWidget(q))) << "a curve runs through " << label.text.toStdString();
                const QRect r = label.rect.toAlignedRect().translated(origin);
                EXPECT_GE(qvtest::inkContrast(shot, r), 3.0) << label.text.toStdString();
            }

            QVOptionProfitProbChartView* prob = tab->probChartView();
            const QColor text = QVOptionProfitProbChartView::probTextColor();
            QList<QColor> grounds = QVOptionProfitProbChartView::probFillColors();
            grounds << controltest::skin("kTheme_kmain_bg");
            for (const QColor& ground : grounds)
                EXPECT_GE(qvtest::contrastRatio(text, ground), 4.5) << ground.name().toStdString();
            int shown = 0;
            for (const auto& label : prob->probLabelMrr()) {
                if (!label || !label->isVisible())
                    continue;
                ++shown;
                EXPECT_TRUE(label->text().endsWith(u'%'));
                EXPECT_EQ(label->textColor(), text) << label->text().toStdString();
                const QRect r(label->mapTo(tab.get(), QPoint()), label->size());
                EXPECT_GE(qvtest::inkContrast(shot, r), 3.0) << label->text().toStdString();
            }
            EXPECT_EQ(shown, 2) << "one chance per piece";
            // Each chance lies in its piece's tinted area, under the curve: no curve runs through it.
            for (const auto& label : prob->probLabelMrr()) {
                if (!label || !label->isVisible())
                    continue;
                const QRect r = label->geometry();
                for (const QVOptionProfitModel& m : prob->chartDataArr()) {
                    const QPointF q = prob->geometryNow().toWidget(m.probPoint);
                    if (q.x() >= r.left() && q.x() <= r.right())
                        EXPECT_LT(q.y(), r.top()) << label->text().toStdString() << " under the curve at " << m.price;
                }
            }
            for (QVLabel* l : {prob->lProbTipLabel(), prob->rProbTipLabel()})
                EXPECT_EQ(l->textColor(), text);
        }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(OptionProfitTab, SwitchingCurvesKeepsOneAndRecomputesTheFigures)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    Tab tab(0);
    // No days left at expiry, ten to the analysis date.
    configure(tab, params("100", 0, 10), {row(true, 100, 3.25)});
    EXPECT_TRUE(tab.isShowExpiry());
    EXPECT_TRUE(tab.probChartView()->isEndOption());

    controltest::press(tab.expiryPickView()->bgBtn()); // hide the expiry curve
    EXPECT_FALSE(tab.isShowExpiry());
    EXPECT_FALSE(tab.profitChartView()->showExpiryLine());
    EXPECT_TRUE(tab.profitChartView()->showIntradeLine());
    EXPECT_FALSE(tab.probChartView()->isExpiry());
    EXPECT_TRUE(tab.probChartView()->isEndOption()) << "the clicked box's own day count";
    EXPECT_FALSE(tab.paramsVc()->model()->isShowDueData) << "the figures follow the intraday mode";
    EXPECT_EQ(tab.expiryPickView()->indicatorColor(), controltest::skin("kTheme_t_gray"));
    EXPECT_TRUE(tab.expiryPickView()->valueLabel()->isHidden());
    EXPECT_EQ(tab.expiryPickView()->descLabel()->textColor(), controltest::skin("kTheme_t_gray"));

    tab.intradayPickView()->bgBtnClick(); // the last curve stays
    EXPECT_TRUE(tab.intradayPickView()->selected());
    EXPECT_TRUE(tab.profitChartView()->showIntradeLine());
    EXPECT_FALSE(tab.isShowExpiry());
    EXPECT_FALSE(tab.probChartView()->isEndOption());
    EXPECT_FALSE(tab.paramsVc()->model()->isShowDueData);

    tab.priceView()->bgBtnClick(); // not selectable
    EXPECT_TRUE(tab.priceView()->selected());

    // The reset shows both curves again and "--"; the inputs stay.
    tab.cleanData();
    EXPECT_TRUE(tab.isShowExpiry());
    EXPECT_TRUE(tab.probChartView()->isExpiry());
    EXPECT_TRUE(tab.expiryPickView()->selected() && tab.intradayPickView()->selected());
    EXPECT_FALSE(tab.expiryPickView()->valueLabel()->isHidden());
    EXPECT_EQ(tab.expiryPickView()->indicatorColor(), QColor(QString::fromLatin1(Tab::kExpiryColor)));
    EXPECT_EQ(tab.intradayPickView()->valueLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(tab.expiryPickView()->titleLabel()->text(), QStringLiteral("--"));
    EXPECT_TRUE(tab.profitChartView()->chartDataArr().isEmpty());
    EXPECT_EQ(tab.model().param().parentPrice, QStringLiteral("100")) << "the inputs stay";
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(OptionProfitTab, TheCombinationHostGetsTheDelegateCallAndNoTable)
{
    CountingDelegate delegate;
    std::unique_ptr<Tab> tab(Tab::optionProfitAnalyzeVcWithSource(2));
    tab->setDelegate(&delegate);
    EXPECT_EQ(tab->paramsVc(), nullptr);
    EXPECT_EQ(tab->contentHeight(), Tab::kStripHeight + 2 * Tab::kChartHeight);

    // Only the intraday box explains itself; its tip wraps by words, 225 wide.
    QVTipsButton* tip = tab->intradayPickView()->tipBtn();
    EXPECT_TRUE(tip->text().startsWith(QStringLiteral("即期权组合预计未来日期的理论盈亏曲线")));
    EXPECT_EQ(tip->tipViewSize().width(), 225);
    EXPECT_GT(tip->tipViewSize().height(), 10);
    EXPECT_TRUE(tip->tipWindow()->tipsTxt()->wordWrap());
    EXPECT_TRUE(tab->expiryPickView()->tipBtn()->isHidden());
    EXPECT_TRUE(tab->priceView()->indiView()->isHidden());
    EXPECT_TRUE(tab->priceView()->titleLabel()->isHidden());

    // A stock leg alone, no dates: the curves are the stock's.
    const auto shares = stockLeg(100, 97);
    tab->configDueDate({}, {}, {}, shares, params(), {});
    ASSERT_FALSE(tab->model().profitArr().isEmpty());
    for (const auto& s : tab->model().profitArr())
        EXPECT_NEAR(s.dueProfit, 100 * (s.price - 97), 1e-9);
    EXPECT_EQ(tab->expiryPickView()->valueLabel()->text(), QStringLiteral("300.00"));
    EXPECT_EQ(tab->expiryPickView()->titleLabel()->text(), QStringLiteral("--")) << "no date, no title";

    tab->intradayPickView()->bgBtnClick();
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_TRUE(tab->isShowExpiry());
    tab->expiryPickView()->bgBtnClick(); // the last curve: re-selected, still a change to report
    EXPECT_EQ(delegate.calls, 2);
    EXPECT_TRUE(tab->isShowExpiry());

    // Nothing at all is ignored.
    tab->configDueDate({}, {}, {}, {}, params("50"), {});
    EXPECT_EQ(tab->model().param().parentPrice, QStringLiteral("100"));
}

TEST(OptionProfitTab, IgnoredConfigurationsKeepTheShownState)
{
    Tab tab(1);
    configure(tab, params("100"), {row(false, 100, 4)});
    const QString shown = tab.expiryPickView()->valueLabel()->text();
    const qsizetype samples = tab.profitChartView()->chartDataArr().size();
    QVOptionsProfitParam noPrice = params("");
    configure(tab, noPrice, {row(true, 50, 1)});
    configure(tab, params("60"), {});
    tab.configDueDate({}, kToday, kToday, {}, params("60"), {row(true, 50, 1)});
    EXPECT_EQ(tab.expiryPickView()->valueLabel()->text(), shown);
    EXPECT_EQ(tab.priceView()->valueLabel()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(tab.profitChartView()->chartDataArr().size(), samples);
}

// The pointer as the window system moves it, over the curves and over the probability chart
// (charts inside the mouse surface): the tab hovers and the boxes follow the hovered sample, and
// leaving shows the sample at the price again.
TEST(OptionProfitTab, ThePointerOverEitherChartHoversBoth)
{
    Tab tab(0);
    tab.resize(560, tab.contentHeight());
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    configure(tab, params("100"), {row(true, 100, 3.25)});
    QWindow* window = tab.windowHandle();
    ASSERT_TRUE(window);
    for (QWidget* chart : {static_cast<QWidget*>(tab.profitChartView()), static_cast<QWidget*>(tab.probChartView())}) {
        SCOPED_TRACE(chart == tab.profitChartView() ? "over the curves" : "over the probabilities");
        QTest::mouseMove(window, QPoint(tab.width() - 5, tab.height() - 2));
        const QPoint start = chart->mapTo(&tab, QPoint(40, chart->height() / 2));
        QTest::mouseMove(window, start);
        QTest::mouseMove(window, start + QPoint(4, 0));
        QTRY_VERIFY(tab.isHoverring());
        const int nearest = tab.profitChartView()->searchNearsetModelWithX(44);
        ASSERT_GE(nearest, 0);
        EXPECT_EQ(tab.priceView()->valueLabel()->text(),
                  QString::asprintf("%.2f", tab.profitChartView()->chartDataArr().at(nearest).price));
        QTest::mouseMove(window, QPoint(tab.width() - 5, 2));
        QTRY_VERIFY(!tab.isHoverring());
        EXPECT_EQ(tab.priceView()->valueLabel()->text(), QStringLiteral("100.00"));
    }
}

TEST(OptionProfitTab, HoverHoldsTheBoxesUntilTheMouseLeaves)
{
    Tab tab(0);
    tab.resize(560, tab.contentHeight());
    tab.show();
    configure(tab, params("100"), {row(true, 100, 3.25)});
    // The surface passes the mouse to the charts; the profit chart reports the nearest sample.
    QWidget* surface = tab.chartBgView();
    const QPointF local(12, 100);
    const int nearest = tab.profitChartView()->searchNearsetModelWithX(local.x());
    ASSERT_GE(nearest, 0);
    const QVOptionProfitModel hovered = tab.profitChartView()->chartDataArr().at(nearest);
    QEnterEvent enter(local, local, surface->mapToGlobal(local));
    QApplication::sendEvent(surface, &enter);
    QMouseEvent move(QEvent::MouseMove, local, surface->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    ASSERT_TRUE(tab.isHoverring());
    EXPECT_EQ(tab.priceView()->valueLabel()->text(), QString::asprintf("%.2f", hovered.price));
    EXPECT_EQ(tab.expiryPickView()->valueLabel()->text(), QString::asprintf("%.2f", hovered.dueProfit));
    EXPECT_EQ(tab.expiryPickView()->valueLabel()->textColor(), controltest::skin("kTheme_main_fall"));

    // A new sampling while hovering leaves the profit boxes alone (the price box takes the new
    // price text as it stands) ...
    configure(tab, params("104"), {row(true, 100, 3.25)});
    EXPECT_EQ(tab.expiryPickView()->valueLabel()->text(), QString::asprintf("%.2f", hovered.dueProfit));
    EXPECT_EQ(tab.priceView()->valueLabel()->text(), QStringLiteral("104"));
    // ... and leaving shows the latest sample at the price.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(surface, &leave);
    EXPECT_FALSE(tab.isHoverring());
    EXPECT_EQ(tab.priceView()->valueLabel()->text(), QStringLiteral("104.00"));
    EXPECT_EQ(tab.expiryPickView()->valueLabel()->text(), QStringLiteral("75.00"));
}

TEST(OptionProfitTab, MouseSurfaceRelaysEnterMoveAndExitOnce)
{
    QVOptProfitChartView surface;
    surface.resize(200, 100);
    QWidget* chart = new QWidget(&surface);
    chart->setGeometry(0, 0, 200, 50);
    QStringList seen;
    surface.setMouseEnterCallback([&](const QPointF&) { seen << "enter"; });
    surface.setMouseMoveCallback([&](const QPointF& g) { seen << QStringLiteral("move %1").arg(g.x()); });
    surface.setMouseExitCallback([&](const QPointF&) { seen << "exit"; });
    const QPointF p(30, 20);
    QEnterEvent enter(p, p, QPointF(130, 120));
    QApplication::sendEvent(&surface, &enter);
    QApplication::sendEvent(&surface, &enter);
    QMouseEvent move(QEvent::MouseMove, p, QPointF(130, 120), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&surface, &leave);
    QApplication::sendEvent(&surface, &leave);
    EXPECT_EQ(seen, (QStringList{"enter", "move 130", "exit"}));
    EXPECT_TRUE(surface.hasMouseTracking());
}

} // namespace optionprofittabtest

namespace optionprofittabtest {

// The chance of profit in the figures and the chances written on the probability chart's pieces
// agree, the outer pieces reaching past the drawn range. Worked by hand: one long call, strike
// 100 for 3.25 a share, breaks even at 103.25 at expiry. With the price 100, 60 % volatility, 4 %
// interest, 10 days to the analysis date and 300 to expiry, the reference price is
// Sg = 100 e^(0.04 x 10/365) = 100.10965, t = 300/365 = 0.821918, and
// z = (ln(103.25/Sg) - (0.04 - 0.36/2) t) / (0.6 sqrt t) = (0.030887 + 0.115068) / 0.543958 = 0.268321,
// so P(above 103.25) = 1 - N(0.268321) = 39.42 %; the range of +-30 % holds only 14.97 % of it.
TEST(OptionProfitTab, TheChanceOfProfitAgreesWithTheChartsPieces)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    std::unique_ptr<Tab> tab(Tab::optionProfitAnalyzeVcWithSource(0));
    tab->resize(560, tab->contentHeight());
    tab->show();
    QVOptionsProfitParam p = params("100", 300, 10);
    p.vix = 0.6;
    configure(*tab, p, {row(true, 100, 3.25)});
    QApplication::processEvents();
    ASSERT_TRUE(tab->paramsVc() && tab->paramsVc()->model());
    EXPECT_EQ(tab->paramsVc()->model()->probStr, u"39.42%");
    QVOptionProfitProbChartView* prob = tab->probChartView();
    ASSERT_EQ(prob->probLabelMrr().size(), 2);
    QStringList pieces;
    for (const auto& label : prob->probLabelMrr())
        pieces << (label ? label->text() : QString());
    EXPECT_EQ(pieces, (QStringList{QStringLiteral("60.58%"), QStringLiteral("39.42%")})) << "below and above the break-even";
}

} // namespace optionprofittabtest
