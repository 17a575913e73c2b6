// The skew chart and the volatility skew pane: the chart's grid, curves and hover box in both
// skins (the box at the far side of the pointer, not rebuilt within one strike slot); the pane's
// legend and curve colours by position, its tabs and axis re-filtering the last answer, answers
// that change nothing, the change of underlying, the expiry pop-up's height; and against the
// local back end, the request for the preselected expiries and the refresh rules.
#include "analysis/volatility/QVOptAnaExpPickerView.h"
#include "analysis/volatility/QVOptAnaFoldButton.h"
#include "analysis/volatility/QVOptAnalyzeTipInfoCellView.h"
#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"
#include "analysis/volatility/QVVolatiSkeChartView.h"
#include "analysis/volatility/QVVolatiStructChartView.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/grid/QVNumberFit.h"
#include "analysis/volatility/QVVolatiSkeVc.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/analysis/volatility/VolatilityPaneSupport.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QCheckBox>
#include <QMenu>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// An answer to the handle's own request, as the socket layer posts it.
QList<QVOptionExpireDayModelPtr> skewExpiries(int n)
{
    QList<QVOptionExpireDayModelPtr> out;
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<QVOptionExpireDayModel>();
        m->expireDate = QDate(2027, 1, 15).addDays(7 * i).toString(QStringLiteral("yyyy/MM/dd"));
        m->selected = i < 2;
        out << m;
    }
    return out;
}

// A tilt with calls and puts at 90..110 around a last price of 100; the volatility rises away
// from the money by `lift`.
void addTilt(HqUsOptionVolatilityTiltResponse& a, const char* date, double lift)
{
    VolatilityTilt* t = a.add_volatilitytilts();
    t->set_expiredate(date);
    t->set_lastprice("100.00");
    for (int k = 90; k <= 110; k += 5) {
        for (bool call : {true, false}) {
            Volatility* v = t->add_volatility();
            v->set_strikeprice(std::to_string(k));
            v->set_impliedvix(QString::number(30 + lift + std::abs(k - 100) * 0.4, 'f', 2).toStdString());
            v->set_optiontype(call ? "C" : "P");
            const double d = call ? 0.5 - (k - 100) * 0.04 : -0.5 - (k - 100) * 0.04;
            v->set_delta(QString::number(d, 'f', 2).toStdString());
        }
    }
    Volatility* none = t->add_volatility(); // without a volatility: left out
    none->set_strikeprice("120");
    none->set_optiontype("C");
}

QVOptVolatiSkeModelPtr chartCurve(const QString& date, const QColor& color, std::initializer_list<std::pair<double, const char*>> points)
{
    auto c = std::make_shared<QVOptVolatiSkeModel>();
    c->expireDate = date;
    c->showColor = color;
    for (const auto& [k, iv] : points)
        c->dataArray << QVVolatiSkeCurves::pointOf(QString::number(k), QString::fromLatin1(iv), QStringLiteral("C"),
                                                   QStringLiteral("0.5"));
    return c;
}

int inkOf(const QImage& shot, const QRect& area, const QColor& color)
{
    return qvtest::countColor(shot, area, color, 40);
}

} // namespace

TEST(VolatilitySkewChartView, GridCurvesAndHoverBoxInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVVolatiSkeChartView chart(0);
        chart.resize(468, 235);
        auto a = chartCurve(QStringLiteral("2024-01-19"), QColor("#F5A623"),
                            {{95, "35.00"}, {100, "30.00"}, {105, "32.10"}, {110, "36.00"}});
        auto b = chartCurve(QStringLiteral("2024-02-16"), QColor("#4781FF"), {{95, "33.00"}, {110, "34.00"}});
        QVVolatiSkeCurves::filtrateDrawData({a, b}, 1, 0, QString());
        chart.setLastPrice(QStringLiteral("101.30"));
        chart.setDataArr({a, b});
        chart.reloadView();
        chart.show();
        const QImage shot = qvtest::saveShot(chart, QStringLiteral("skew-chart-%1.png").arg(skin));
        // The left axis in the grid colour, both curves in their colours inside the plot.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(53, 100), controltest::skin("kTheme_kmain_bg2"), 20)) << skin;
        const QRect plot = chart.plotRect().toRect();
        EXPECT_GT(inkOf(shot, plot, QColor("#F5A623")), 40) << skin;
        EXPECT_GT(inkOf(shot, plot, QColor("#4781FF")), 40) << skin;

        // Far left: the box at the right end, one row per curve with a point at 95.00.
        chart.handlePointer(QPointF(60, 120));
        ASSERT_TRUE(chart.hovering());
        QVOptAnalyzeTipInfoView* box = chart.infoView();
        EXPECT_EQ(box->geometry(), QRect(468 - 15 - 190, 15, 190, 60));
        EXPECT_EQ(box->title(), QStringLiteral("行权价 95.00"));
        ASSERT_EQ(box->cellViews().size(), 2);
        EXPECT_EQ(box->cellViews()[0]->leftTitleLabel()->text(), QStringLiteral("到期日2024-01-19"));
        EXPECT_EQ(box->cellViews()[0]->rightTitleLabel()->text(), QStringLiteral("IV:35.00%"));
        EXPECT_EQ(chart.hoverDots().size(), 2);

        // At 105.00 only the first curve has a point: one row, one dot.
        const double x105 = chart.geometryModel().xOfValue(QStringLiteral("105.00"), 0);
        chart.handlePointer(QPointF(x105 + 3, 120));
        ASSERT_EQ(box->cellViews().size(), 1);
        EXPECT_EQ(box->title(), QStringLiteral("行权价 105.00"));
        EXPECT_EQ(box->cellViews()[0]->rightTitleLabel()->text(), QStringLiteral("IV:32.10%"));
        EXPECT_EQ(chart.hoverDots().size(), 1);
        EXPECT_EQ(chart.tipPriceLabel()->text(), QStringLiteral("105.00"));
        // Moving within the slot moves the line and label but keeps the box's rows.
        const auto rows = box->datasourceArr();
        const int draws = chart.chartDraws();
        chart.handlePointer(QPointF(x105 - 3, 80));
        EXPECT_EQ(box->datasourceArr().first(), rows.first());
        EXPECT_EQ(*chart.hoverLineY(), 235 - 80);
        // Far right: the box at the left end.
        chart.handlePointer(QPointF(380, 120)); // the slot of 110.00, past 468 - 190
        EXPECT_EQ(box->x(), 53);
        const QImage hovered = qvtest::renderWidget(chart);
        EXPECT_EQ(chart.chartDraws(), draws) << "hovering does not redraw the grid and curves";
        EXPECT_GT(inkOf(hovered, QRect(int(chart.currentX()) - 6, 0, 12, 235), QColor("#4781FF")), 20)
            << "the dot of the second curve, skin " << skin;

        // Leaving removes everything.
        chart.handlePointer(QPointF(10, 120));
        EXPECT_FALSE(chart.hovering());
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(chart.currentX(), -1);
        // So does a reload without curves while the pointer is inside.
        chart.handlePointer(QPointF(60, 120));
        ASSERT_TRUE(chart.hovering());
        chart.setDataArr({});
        chart.reloadView();
        EXPECT_FALSE(chart.hovering());
        EXPECT_TRUE(chart.hoverDots().isEmpty());
        EXPECT_FALSE(box->isVisible());
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(VolatilitySkewChartView, HoverRowsOfLongDatesAndValuesShowWhole)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVVolatiSkeChartView chart(0);
    chart.resize(468, 235);
    // Dates and volatilities as the back end writes them: four decimals.
    auto a = chartCurve(QStringLiteral("2026-12-18"), QColor("#F5A623"),
                        {{190, "93.8410"}, {200, "81.2030"}, {210, "70.1150"}, {220, "64.0020"}});
    auto b = chartCurve(QStringLiteral("2026-12-24"), QColor("#4781FF"), {{190, "103.8410"}, {220, "66.0020"}});
    QVVolatiSkeCurves::filtrateDrawData({a, b}, 1, 0, QString());
    chart.setDataArr({a, b});
    chart.reloadView();
    chart.show();
    for (const double px : {60.0, 380.0}) { // the box at the right end, then at the left end
        chart.handlePointer(QPointF(px, 120));
        ASSERT_TRUE(chart.hovering());
        QVOptAnalyzeTipInfoView* box = chart.infoView();
        ASSERT_EQ(box->cellViews().size(), 2) << px;
        EXPECT_GE(box->width(), 190);
        for (QVOptAnalyzeTipInfoCellView* cell : box->cellViews()) {
            for (QVLabel* label : {cell->leftTitleLabel(), cell->rightTitleLabel()})
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            EXPECT_LE(cell->leftTitleLabel()->geometry().right(), cell->rightTitleLabel()->geometry().left())
                << "the date and the value do not overlap";
        }
        // Still inside the plot: right end at the right axis, or left end at the left axis.
        const QRect plot = chart.plotRect().toRect();
        EXPECT_TRUE(box->geometry().right() <= plot.right() + 1 && box->x() >= plot.left()) << px;
    }
}

TEST(VolatilitySkewChartView, CrosshairLabelsReadInBothSkinsAndAfterASwitch)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVVolatiSkeChartView skew(0);
    QVVolatiStructChartView term;
    const auto check = [&](const char* when) {
        for (QVLabel* label : {skew.tipVoLabel(), skew.tipPriceLabel(), term.tipVoLabel(), term.tipDateLabel()})
            EXPECT_GE(qv::contrastRatio(label->textColor(), controltest::skin("kTheme_kline_cross_bg")), 3.0) << when;
    };
    check("white skin");
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    check("after the switch to the dark skin");
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    check("back in the white skin");
}

TEST(VolatilitySkewChartView, ScaleLabelsAboveOneHundredPercentKeepTheirFirstDigit)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVVolatiSkeChartView chart(0);
    chart.resize(468, 235);
    auto a = chartCurve(QStringLiteral("2024-01-19"), QColor("#F5A623"),
                        {{95, "1789.43"}, {100, "1200.00"}, {105, "1500.10"}, {110, "1760.00"}});
    QVVolatiSkeCurves::filtrateDrawData({a}, 1, 0, QString());
    chart.setLastPrice(QStringLiteral("101.30"));
    chart.setDataArr({a});
    chart.reloadView();
    chart.show();
    const QImage shot = qvtest::saveShot(chart, QStringLiteral("skew-chart-wide-scale.png"));
    const QColor text = controltest::skin("kTheme_t_ksidebar_value");
    // Nothing of a label is drawn in the first columns (a cut label starts left of the view and
    // shows its tail there); the labels are there, right of them.
    const QColor bg = shot.pixelColor(0, chart.height() * 2 / 5); // between two labels
    int inked = 0;
    for (int x = 0; x < int(QVVolatiSkeChartView::kScaleLeft); ++x)
        for (int y = 0; y < chart.height(); ++y)
            inked += qvtest::colorDistance(shot.pixelColor(x, y), bg) > 24 ? 1 : 0;
    EXPECT_EQ(inked, 0) << "a scale label runs off the view's left edge";
    EXPECT_GT(qvtest::countColor(shot, QRect(2, 0, 49, chart.height()), text, 60), 20);
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The axis title "波动率" sits over the scale column; the top figure hangs below the top grid line.
// Their ink keeps apart: the title's glyphs end above the first row of the figure's.
TEST(VolatilitySkewChartView, TheAxisTitleStaysClearOfTheTopScaleFigure)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVVolatiSkeChartView bare(0), chart(0);
        for (QVVolatiSkeChartView* v : {&bare, &chart}) {
            v->resize(468, 235);
            v->show();
        }
        auto a = chartCurve(QStringLiteral("2024-01-19"), QColor("#F5A623"),
                            {{95, "195.61"}, {100, "62.12"}, {105, "95.50"}, {110, "128.87"}});
        QVVolatiSkeCurves::filtrateDrawData({a}, 1, 0, QString());
        chart.setLastPrice(QStringLiteral("101.30"));
        chart.setDataArr({a});
        chart.reloadView();
        bare.setDataArr({});
        bare.reloadView();
        const QImage shot = qvtest::renderWidget(chart), grid = qvtest::renderWidget(bare);
        ASSERT_EQ(shot.size(), grid.size());
        // The figure's rows: left of the title (which starts 17 points in), where the chart
        // differs from a bare grid.
        QList<int> figureRows;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 16; ++x)
                if (qvtest::colorDistance(shot.pixelColor(x, y), grid.pixelColor(x, y)) > 40) {
                    figureRows << y;
                    break;
                }
        // The title's rows: the label painted on its own, placed where it stands.
        auto* title = chart.findChild<QVLabel*>(QStringLiteral("titleLabel"));
        ASSERT_NE(title, nullptr);
        const QImage label = qvtest::renderWidget(*title);
        const QColor labelBg = label.pixelColor(0, 0);
        QList<int> titleRows;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x)
                if (qvtest::colorDistance(label.pixelColor(x, y), labelBg) > 40) {
                    titleRows << title->y() + y;
                    break;
                }
        ASSERT_FALSE(titleRows.isEmpty()) << skin;
        ASSERT_FALSE(figureRows.isEmpty()) << skin;
        EXPECT_LT(titleRows.last(), figureRows.first()) << "skin " << skin << ": the title's ink reaches row " << titleRows.last()
                                                        << ", the top figure's starts at row " << figureRows.first();
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(VolatilitySkewChartView, WithoutDataOnlyTheGridIsDrawnAndTheHoverStaysIdle)
{
    QVVolatiSkeChartView chart(1);
    chart.resize(468, 235);
    chart.setDataArr({});
    chart.reloadView();
    chart.show();
    const QImage shot = qvtest::renderWidget(chart);
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 235 - 20), controltest::skin("kTheme_kmain_bg2"), 20));
    chart.handlePointer(QPointF(200, 100));
    EXPECT_FALSE(chart.hovering());
}

namespace {

class SkewPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        pane = volpanetest::shownTslaPane<QVVolatiSkeVc>();
        dates = skewExpiries(8);
        pane->setExpireDates(dates); // E1 and E2 preselected: asked at once
    }
    void answer(const HqUsOptionVolatilityTiltResponse& a, int code = 0)
    {
        volpanetest::postHandleAnswer(pane->handle(), QVOptionAnalyzeHandle::kVolatiSkeType, a, code);
    }
    QStringList legendTitles() const
    {
        QStringList out;
        for (const auto& m : pane->indicatorView()->dataArr())
            out << m->title();
        return out;
    }
    std::unique_ptr<QVVolatiSkeVc> pane;
    QList<QVOptionExpireDayModelPtr> dates;
};

} // namespace

TEST_F(SkewPane, TheChoiceGivesTheLegendItsColoursAndTheAnswerItsCurves)
{
    ASSERT_EQ(pane->selExpireArr().size(), 2);
    EXPECT_EQ(legendTitles(), (QStringList{dates[0]->expireDate, dates[1]->expireDate}));
    EXPECT_EQ(pane->indicatorView()->dataArr()[0]->titleColor().color(), QColor("#F5A623"));
    EXPECT_EQ(pane->indicatorView()->dataArr()[1]->titleColor().color(), QColor("#4781FF"));

    pane->pickerView()->resize(158, 29 + 24 * 8);
    pane->pickerView()->cellViews()[4]->titleBtn()->click(); // E5
    ASSERT_EQ(pane->selExpireArr().size(), 3);
    EXPECT_EQ(pane->selExpireArr()[2], dates[4]);
    EXPECT_EQ(pane->indicatorView()->dataArr()[2]->titleColor().color(), QColor("#FD55C5"));

    HqUsOptionVolatilityTiltResponse a;
    addTilt(a, "2027-01-15", 0);
    addTilt(a, "2027-01-22", 2);
    addTilt(a, "2027-02-12", 4);
    answer(a);
    ASSERT_EQ(pane->modelMrr().size(), 3);
    EXPECT_EQ(pane->lastPrice(), QStringLiteral("100.00"));
    EXPECT_EQ(pane->modelMrr()[2]->showColor, QColor("#FD55C5"));
    EXPECT_EQ(pane->modelMrr()[0]->dataArray.size(), 10) << "the option without a volatility is left out";
    // Combined tab: calls 105 and 110, puts 90 and 95; the strike of 100 on neither side.
    QStringList xs;
    for (const auto& vo : pane->modelMrr()[0]->drawArr)
        xs << vo->pointX;
    EXPECT_EQ(xs, (QStringList{"90.00", "95.00", "105.00", "110.00"}));
    EXPECT_EQ(pane->chartView()->dataArr().size(), 3);

    // An answer without tilts, or with an error code, changes nothing.
    answer(HqUsOptionVolatilityTiltResponse());
    HqUsOptionVolatilityTiltResponse other;
    addTilt(other, "2027-03-19", 0);
    answer(other, 7);
    pane->volatiSkeCallbackWithRespponse(nullptr); // a payload that did not unpack
    EXPECT_EQ(pane->modelMrr().size(), 3);
    EXPECT_EQ(pane->modelMrr()[0]->expireDate, QStringLiteral("2027-01-15"));
}

TEST_F(SkewPane, EachExpiryIsListedOnceAndOnlyListedExpiriesAreDrawnInTheirColours)
{
    pane->optExpPickerViewSelectChangeWithSelIdxArr(nullptr, {0, 1, 0});
    EXPECT_EQ(legendTitles(), (QStringList{dates[0]->expireDate, dates[1]->expireDate})) << "an expiry shown twice";

    // The answer carries an expiry the legend does not list (an earlier choice's) first.
    HqUsOptionVolatilityTiltResponse a;
    addTilt(a, "2027-03-19", 6);
    addTilt(a, "2027-01-15", 0);
    addTilt(a, "2027-01-22", 2);
    answer(a);
    ASSERT_EQ(pane->modelMrr().size(), 2) << "a curve without a legend entry is drawn";
    EXPECT_EQ(pane->modelMrr()[0]->expireDate, u"2027-01-15");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pane->modelMrr()[i]->showColor, pane->indicatorView()->dataArr()[i]->titleColor().color())
            << "a curve and its legend entry differ in colour";
        EXPECT_TRUE(pane->modelMrr()[i]->showColor.isValid());
    }
}

TEST_F(SkewPane, TabsAndTheAxisRefilterTheLastAnswer)
{
    HqUsOptionVolatilityTiltResponse a;
    addTilt(a, "2027-01-15", 0);
    answer(a);
    EXPECT_FALSE(pane->coordMenuBtn()->isVisible());
    pane->tabView()->selectTabAtIndex(1);
    EXPECT_EQ(pane->skeType(), 1u);
    EXPECT_TRUE(pane->coordMenuBtn()->isVisible());
    pane->coordClickAction(1);
    EXPECT_EQ(pane->coordMenuBtn()->text(), QStringLiteral("Delta"));
    // The title shows whole, clear of the first axis figure 55 points in.
    EXPECT_GE(pane->coordMenuBtn()->width(), pane->coordMenuBtn()->fittingWidth());
    EXPECT_LE(pane->coordMenuBtn()->geometry().right(), 55);
    QStringList xs;
    for (const auto& vo : pane->modelMrr()[0]->drawArr)
        xs << vo->pointX;
    EXPECT_EQ(xs, (QStringList{"0.90", "0.70", "0.50", "0.30", "0.10"})) << "calls by delta, largest first";
    EXPECT_EQ(pane->chartView()->coordType(), 1u);

    pane->tabView()->selectTabAtIndex(0);
    EXPECT_FALSE(pane->coordMenuBtn()->isVisible());
    EXPECT_EQ(pane->chartView()->coordType(), 0u);
    EXPECT_EQ(pane->coordType(), 1u) << "the chosen axis is remembered";
    EXPECT_EQ(pane->modelMrr()[0]->drawArr.first()->pointX, QStringLiteral("90.00"));
    pane->tabView()->selectTabAtIndex(1);
    EXPECT_EQ(pane->chartView()->coordType(), 1u);
    EXPECT_EQ(pane->modelMrr()[0]->drawArr.first()->pointX, QStringLiteral("0.90"));
    // The axis menu works only off the combined tab; its check follows the axis.
    EXPECT_TRUE(pane->coordMenu()->actions()[1]->isChecked());
}

TEST_F(SkewPane, AnotherUnderlyingEmptiesTheChartLegendAndChoice)
{
    HqUsOptionVolatilityTiltResponse a;
    addTilt(a, "2027-01-15", 0);
    answer(a);
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
    EXPECT_EQ(pane->modelMrr().size(), 1) << "the same underlying keeps everything";
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
    EXPECT_TRUE(pane->modelMrr().isEmpty());
    EXPECT_TRUE(pane->selExpireArr().isEmpty());
    EXPECT_TRUE(pane->indicatorView()->dataArr().isEmpty());
    EXPECT_TRUE(pane->chartView()->dataArr().isEmpty());
    EXPECT_TRUE(pane->expireDates().isEmpty());
}

TEST_F(SkewPane, TheExpiryPopUpHangsUnderItsButtonSizedToTheList)
{
    struct Case {
        int expiries, height;
    };
    for (const Case& c : {Case{13, 340}, Case{30, 520}, Case{1, 52}}) {
        pane->setExpireDates(skewExpiries(c.expiries));
        const QRect frame = pane->popFrame();
        EXPECT_EQ(frame.height(), c.height) << c.expiries;
        EXPECT_EQ(frame.width(), 158);
        const QPoint btn = pane->dateBtn()->mapToGlobal(QPoint(pane->dateBtn()->width(), pane->dateBtn()->height()));
        EXPECT_EQ(frame.right() + 1, btn.x()) << "right edges aligned";
        EXPECT_EQ(frame.top(), btn.y());
    }
    pane->dateBtnClick();
    EXPECT_TRUE(pane->windowHasPop());
    QVPopWindow* window = pane->popWindow();
    EXPECT_EQ(window->contentView(), pane->pickerView());
    pane->dateBtnClick(); // a second click while it is open does nothing
    EXPECT_TRUE(pane->windowHasPop());
    window->popDownWindow();
    EXPECT_FALSE(pane->windowHasPop());
}

TEST_F(SkewPane, ThePaneDrawsItsBarAndCurvesInBothSkins)
{
    HqUsOptionVolatilityTiltResponse a;
    addTilt(a, "2027-01-15", 0);
    addTilt(a, "2027-01-22", 3);
    answer(a);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        const QImage shot = qvtest::saveShot(*pane, QStringLiteral("skew-pane-%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(150, 4), controltest::skin("kTheme_kmain_bg2"))) << skin;
        const QRect chart = pane->chartView()->geometry();
        EXPECT_GT(inkOf(shot, chart, QColor("#F5A623")), 30) << skin;
        EXPECT_GT(inkOf(shot, chart, QColor("#4781FF")), 30) << skin;
        // The legend writes the expiries in their curve colours.
        EXPECT_GT(inkOf(shot, pane->indicatorView()->geometry(), QColor("#4781FF")), 10) << skin;
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

namespace {

class SkewPaneLive : public volpanetest::PaneLiveFixture {
protected:
    QStringList askedDates()
    {
        const QJsonArray sent = requests(10135);
        QStringList out;
        if (sent.isEmpty())
            return out;
        for (const QJsonValue& d : sent.last().toObject().value(u"payload").toObject().value(u"expireDate").toArray())
            out << d.toString();
        return out;
    }
};

} // namespace

TEST_F(SkewPaneLive, ThePreselectedExpiriesAreAskedAndTheTickAsksOnlyWhenItShould)
{
    // The back end's expiries, as the page would hand them over.
    QVOptionAnalyzeHandle probe;
    struct Probe : QVOptionAnalyzeHandleDelegate {
        QStringList dates;
        void volatiSkeCallbackWithRespponse(const HqUsOptionVolatilityTiltResponse* r) override
        {
            for (const auto& d : r->expiredatelist())
                dates << QString::fromStdString(d);
        }
    } listener;
    probe.setDelegate(&listener);
    probe.requestVolatiSkeDataWithCode(QStringLiteral("TSLA"), {QStringLiteral("2000-01-01")});
    ASSERT_TRUE(membertest::waitFor([&] { return !listener.dates.isEmpty(); }));
    ASSERT_GE(listener.dates.size(), 3);
    QList<QVOptionExpireDayModelPtr> dates;
    for (const QString& d : listener.dates) {
        auto m = std::make_shared<QVOptionExpireDayModel>();
        m->expireDate = QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyy/MM/dd"));
        m->selected = dates.size() < 2;
        dates << m;
    }
    clearRequests();

    QVVolatiSkeVc pane;
    pane.resize(700, 320);
    pane.show();
    bool trading = false;
    pane.setTradingTimeCheck([&trading] { return trading; });
    pane.setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
    pane.requestData();
    EXPECT_TRUE(requests(10135).isEmpty()) << "nothing is asked before the expiries arrive";
    pane.setExpireDates(dates);
    ASSERT_TRUE(membertest::waitFor([&] { return pane.modelMrr().size() == 2; }));
    EXPECT_EQ(askedDates(), (QStringList{listener.dates[0], listener.dates[1]}));
    EXPECT_EQ(pane.modelMrr()[0]->expireDate, listener.dates[0]);
    EXPECT_GT(pane.modelMrr()[0]->drawArr.size(), 3);
    EXPECT_FALSE(pane.lastPrice().isEmpty());

    // Curves shown: the minute tick asks only while the US market trades.
    clearRequests();
    pane.refreshEvent(false);
    pane.refreshEvent(true);
    membertest::settle(200);
    EXPECT_TRUE(requests(10135).isEmpty());
    trading = true;
    pane.refreshEvent(true);
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10135).size() == 1; }));
    // A tab switch re-filters without asking.
    pane.tabView()->selectTabAtIndex(2);
    membertest::settle(200);
    EXPECT_EQ(requests(10135).size(), 1);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
