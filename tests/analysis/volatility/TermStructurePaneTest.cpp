// The term structure chart and pane: the chart's grid and lines in both skins and its hover box
// (one row per strike with a point at the snapped date, the box at the far side); the pane's
// legend from the page's two defaults, answers that change nothing, a missing volatility read as
// 0, the legend hiding lines without asking, the strike button before a list and while the
// pop-up is open, the change of underlying; and against the local back end, the request for the
// default strikes and the refresh rules.
#include "analysis/volatility/QVOptAnaFoldButton.h"
#include "analysis/volatility/QVOptAnaPricePickerView.h"
#include "analysis/volatility/QVOptAnalyzeTipInfoCellView.h"
#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"
#include "analysis/volatility/QVVolatiStructChartView.h"
#include "analysis/volatility/QVVolatiStructVc.h"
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

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Adds one strike with its dates and volatilities to the answer. Dates and values go in exactly as
// given, so a test can pass a date in another form or leave the volatility blank. The message owns
// the added entries.
void addStructure(HqUsoptionVolatilityStructureResponse& a, const char* strike, std::initializer_list<std::pair<const char*, const char*>> days)
{
    VolatilityStructure* s = a.add_volatilitystructurelist();
    s->set_strikeprice(strike);
    for (const auto& [date, iv] : days) {
        VolatilityStructureVo* vo = s->add_volatilitystructurevo();
        vo->set_expiredate(date);
        vo->set_impliedvix(iv);
    }
}

// Builds a line for the chart directly, with no pane or answer involved. The dates must therefore
// already have the slashes that the pane would otherwise produce.
QVVolatiStructPriceModelPtr termChartLine(const char* strike, const QColor& color,
                                          std::initializer_list<std::pair<const char*, const char*>> days)
{
    QList<QVVolatiStructDayModelPtr> list;
    for (const auto& [date, iv] : days)
        list << QVVolatiStructDayModel::modelWithDate(QString::fromLatin1(date), QString::fromLatin1(iv));
    auto line = QVVolatiStructPriceModel::modelWithPrice(QString::fromLatin1(strike), list);
    line->showColor = color;
    return line;
}

// The page's list: 180 to 240 in steps of 10, the separator between the defaults 200 and 210.
QStringList pageStrikes()
{
    // The empty string is the separator row and takes up index 3, so 210.00 is at index 4. Code
    // that picks rows by index has to count it.
    return {"180.00", "190.00", "200.00", "", "210.00", "220.00", "230.00", "240.00"};
}

} // namespace

TEST(TermStructureChartView, LinesGridAndHoverBoxInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        // A new chart for each skin, created after the switch, so no hover state or drawn picture
        // carries over from the first round.
        QVVolatiStructChartView chart;
        chart.resize(468, 235);
        auto a = termChartLine("200.00", QColor("#F5A623"), {{"2027/01/15", "40.1"}, {"2027/01/22", "42"}, {"2027/02/19", "44"}});
        // This line leaves out 2027/01/22 on purpose: the middle date then has points on two lines
        // only.
        auto b = termChartLine("210.00", QColor("#4781FF"), {{"2027/01/15", "45.1"}, {"2027/02/19", "47"}});
        auto c = termChartLine("220.00", QColor("#FD55C5"), {{"2027/01/15", "50"}, {"2027/01/22", "49"}, {"2027/02/19", "48"}});
        chart.setDataArray({a, b, c});
        // The chart takes the lines in two steps: setDataArray stores them and reloadView brings
        // the display in line with them. The end of the loop repeats the pair with an empty list.
        chart.reloadView();
        chart.show();
        const QImage shot = qvtest::saveShot(chart, QStringLiteral("term-chart-%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(53, 100), controltest::skin("kTheme_kmain_bg2"), 20)) << skin;
        const QRect plot = chart.plotRect().toRect();
        for (const char* color : {"#F5A623", "#4781FF", "#FD55C5"})
            EXPECT_GT(qvtest::countColor(shot, plot, QColor(color), 40), 40) << color << " skin " << skin;

        // At the first date all three strikes have a point: a title and three rows, 80 high.
        chart.handlePointer(QPointF(60, 100));
        ASSERT_TRUE(chart.hovering());
        // The box is fetched once and used for every hover below, so the chart has to keep reusing
        // the same one.
        QVOptAnalyzeTipInfoView* box = chart.infoView();
        // With the pointer near the left end the box sits at the right: x is 468 - 15 - 190 = 263,
        // which leaves 15 free at the right edge.
        EXPECT_EQ(box->geometry(), QRect(468 - 15 - 190, 0, 190, 80));
        EXPECT_EQ(box->title(), QStringLiteral("到期日 2027/01/15"));
        ASSERT_EQ(box->cellViews().size(), 3);
        // The rows follow the order of the lines, so row 1 is 210.00 with its own volatility for
        // the snapped date.
        EXPECT_EQ(box->cellViews()[1]->leftTitleLabel()->text(), QStringLiteral("行权价210.00"));
        EXPECT_EQ(box->cellViews()[1]->rightTitleLabel()->text(), QStringLiteral("IV:45.1%"));
        EXPECT_EQ(chart.hoverDots().size(), 3);
        EXPECT_EQ(chart.tipDateLabel()->text(), QStringLiteral("2027/01/15"));
        // The middle date: 210.00 lacks it, so two rows and two dots.
        const int draws = chart.chartDraws();
        // 253 is halfway between 53 and 453, the two ends between which the box moves, and snaps
        // to the middle of the three dates.
        chart.handlePointer(QPointF(253, 100));
        EXPECT_EQ(box->cellViews().size(), 2);
        EXPECT_EQ(chart.hoverDots().size(), 2);
        // The last date: the box goes to the left end.
        chart.handlePointer(QPointF(450, 100));
        EXPECT_EQ(box->x(), 53);
        // Painting here makes a pending redraw happen now. Without it the count could stay the
        // same only because nothing had been painted yet.
        qvtest::renderWidget(chart);
        EXPECT_EQ(chart.chartDraws(), draws) << "hovering does not redraw the grid and lines";
        chart.handlePointer(QPointF(200, 5)); // below the plot: left
        EXPECT_FALSE(chart.hovering());
        // -1 stands for no snapped date, so leaving the plot must reset it along with the hover
        // state.
        EXPECT_EQ(chart.currentX(), -1);
        // A reload without lines while the pointer is inside takes the hover marks away.
        chart.handlePointer(QPointF(60, 100));
        ASSERT_TRUE(chart.hovering());
        // The pointer does not move here, so no pointer event would clear the marks; the reload
        // has to do it. Otherwise the box would go on showing values of lines that are gone.
        chart.setDataArray({});
        chart.reloadView();
        EXPECT_FALSE(chart.hovering());
        EXPECT_FALSE(box->isVisible());
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

namespace {

class TermPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pane has its underlying but no strikes yet, which lets a test look at the state
        // before the list arrives. Tests that need strikes call giveList first.
        pane = volpanetest::shownTslaPane<QVVolatiStructVc>();
    }
    // Plays the part of the page: the rows with the separator, the two default strikes, and 4 as
    // the index of the first row after the separator.
    void giveList() { pane->setStrPriceArr(pageStrikes(), {QStringLiteral("200.00"), QStringLiteral("210.00")}, 4); }
    // Runs the answer through the pane's handle as a real one would; a code other than 0 marks it
    // as failed.
    void answer(const HqUsoptionVolatilityStructureResponse& a, int code = 0)
    {
        volpanetest::postHandleAnswer(pane->handle(), QVOptionAnalyzeHandle::kVolatiStructType, a, code);
    }
    std::unique_ptr<QVVolatiStructVc> pane;
};

} // namespace

TEST_F(TermPane, TheDefaultStrikesMakeTheLegendAndTheAnswerTheLines)
{
    pane->strikeBtnClick();
    EXPECT_FALSE(pane->windowHasPop()) << "no list yet: the button does nothing";
    // The list alone fills the legend and the picker. The lines come only with the answer.
    giveList();
    EXPECT_EQ(pane->strikePriceArr(), pageStrikes());
    ASSERT_EQ(pane->selStrPriceArr().size(), 2);
    const auto& legend = pane->indicatorView()->dataArr();
    ASSERT_EQ(legend.size(), 2);
    EXPECT_EQ(legend[0]->title(), QStringLiteral("200.00"));
    // Colours go by position in the choice: the first strike gets #F5A623, the second #4781FF and,
    // in the next test, a third gets #FD55C5.
    EXPECT_EQ(legend[0]->selColor().color(), QColor("#F5A623"));
    EXPECT_EQ(legend[1]->selColor().color(), QColor("#4781FF"));
    EXPECT_EQ(pane->pickerView()->priceIdx(), 4);
    EXPECT_EQ(pane->pickerView()->selStrPriceMrr().size(), 2);

    HqUsoptionVolatilityStructureResponse a;
    // Three cases in one line: a normal day, a day with a blank volatility, and a date that
    // already has slashes. The pane expects dashes and turns 2027-01-15 into 2027/01/15, so the
    // third date cannot be read, yet its entry is kept.
    addStructure(a, "200.00", {{"2027-01-15", "40.5"}, {"2027-01-22", ""}, {"2027/02/19", "44"}});
    addStructure(a, "210.00", {{"2027-01-15", "45"}, {"2027-01-22", "46"}});
    answer(a);
    ASSERT_EQ(pane->modelMrr().size(), 2);
    const auto& first = pane->modelMrr()[0];
    // The line takes the colour of the legend item for the same strike, which is how the reader
    // matches the two.
    EXPECT_EQ(first->showColor, QColor("#F5A623"));
    ASSERT_EQ(first->dayArray.size(), 3);
    EXPECT_EQ(first->dayArray[0]->expireDate, QStringLiteral("2027/01/15"));
    EXPECT_EQ(first->dayArray[1]->impliedVix, QStringLiteral("0")) << "a missing volatility reads 0";
    EXPECT_TRUE(first->dayArray[2]->expireDate.isEmpty()) << "a date in another form stays undated";
    EXPECT_EQ(pane->chartView()->dataArray().size(), 2);

    // Empty, failed and unreadable answers change nothing.
    answer(HqUsoptionVolatilityStructureResponse());
    HqUsoptionVolatilityStructureResponse other;
    addStructure(other, "300.00", {{"2027-01-15", "60"}});
    // A single line for a strike nobody chose: had the failed answer been taken, the counts below
    // would be 1.
    answer(other, 5);
    pane->valatiStructCallbackWithResponse(nullptr); // a payload that did not unpack
    EXPECT_EQ(pane->modelMrr().size(), 2);
    EXPECT_EQ(pane->chartView()->dataArray().size(), 2);
}

TEST_F(TermPane, TheLegendHidesLinesAndANewChoiceShowsThemAll)
{
    giveList();
    HqUsoptionVolatilityStructureResponse a;
    addStructure(a, "200.00", {{"2027-01-15", "40"}, {"2027-01-22", "41"}});
    addStructure(a, "210.00", {{"2027-01-15", "45"}, {"2027-01-22", "46"}});
    answer(a);
    auto items = pane->indicatorView()->dataArr();
    // The list is a copy but its items are shared with the legend, so this switches off the
    // legend's own item. The pane learns of it through the handler called next.
    items[0]->setSelected(false);
    pane->indicatorViewSelectChangeWithDataArr(pane->indicatorView(), items);
    // Only the chart's list shrinks. The lines are filtered from data the pane already holds, so
    // nothing has to be asked again.
    ASSERT_EQ(pane->chartView()->dataArray().size(), 1);
    EXPECT_EQ(pane->chartView()->dataArray()[0]->strikePrice, QStringLiteral("210.00"));
    // The next answer shows every line again, the legend item stays off.
    answer(a);
    EXPECT_EQ(pane->chartView()->dataArray().size(), 2);
    EXPECT_FALSE(pane->indicatorView()->dataArr()[0]->selected());

    // A new choice in the picker: all legend items on, the lines dropped until the answer; a
    // legend click meanwhile empties the chart.
    auto rows = pane->strikePriceModels();
    rows[5]->selected = true; // 220.00
    // Rows 2, 4 and 5 are 200.00, 210.00 and 220.00; row 3 is the separator and must not be
    // chosen.
    QList<std::shared_ptr<QVUsOptionModel>> chosen{rows[2], rows[4], rows[5]};
    pane->priceViewDidSelectChanged(pane->pickerView(), chosen);
    ASSERT_EQ(pane->indicatorView()->dataArr().size(), 3);
    // This item was switched off above. The new choice builds the legend afresh, so it is on
    // again.
    EXPECT_TRUE(pane->indicatorView()->dataArr()[0]->selected());
    EXPECT_EQ(pane->indicatorView()->dataArr()[2]->selColor().color(), QColor("#FD55C5"));
    EXPECT_TRUE(pane->modelMrr().isEmpty());
    // All items are on, but there are no lines to pick from until the answer comes, so the chart
    // receives an empty list.
    pane->indicatorViewSelectChangeWithDataArr(pane->indicatorView(), pane->indicatorView()->dataArr());
    EXPECT_TRUE(pane->chartView()->dataArray().isEmpty());
}

TEST_F(TermPane, ThePopUpAndAChangeOfUnderlying)
{
    giveList();
    const QRect frame = pane->popFrame();
    EXPECT_EQ(frame.size(), QSize(270, 429));
    const QPoint btn = pane->strikeBtn()->mapToGlobal(QPoint(pane->strikeBtn()->width(), pane->strikeBtn()->height()));
    // QRect::right() is the last column inside the frame, hence the + 1. The pop-up's right edge
    // lines up with the button's, and its top starts at the button's lower edge.
    EXPECT_EQ(frame.right() + 1, btn.x());
    EXPECT_EQ(frame.top(), btn.y());
    pane->strikeBtnClick();
    EXPECT_TRUE(pane->windowHasPop());
    // A second click while the pop-up is open leaves it open; the button does not work as a
    // toggle.
    pane->strikeBtnClick();
    EXPECT_TRUE(pane->windowHasPop());
    pane->popWindow()->popDownWindow();
    EXPECT_FALSE(pane->windowHasPop());

    HqUsoptionVolatilityStructureResponse a;
    addStructure(a, "200.00", {{"2027-01-15", "40"}});
    answer(a);
    // The fixture's pane is already on TSLA, so this sets the same code again. Clearing here would
    // lose the lines for no reason.
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
    EXPECT_EQ(pane->modelMrr().size(), 1) << "the same underlying keeps everything";
    // Strikes belong to one underlying, so a different code clears the lines, the legend, the
    // strike list and the picker's choice together. Anything left over would mix the strikes of
    // two stocks.
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("NVDA"), QStringLiteral("Nvidia"), QStringLiteral("20000")));
    EXPECT_TRUE(pane->modelMrr().isEmpty());
    EXPECT_TRUE(pane->indicatorView()->dataArr().isEmpty());
    EXPECT_TRUE(pane->chartView()->dataArray().isEmpty());
    EXPECT_TRUE(pane->strikePriceArr().isEmpty()) << "the page then asks for the new strikes";
    EXPECT_TRUE(pane->pickerView()->selStrPriceMrr().isEmpty());
}

namespace {

class TermPaneLive : public volpanetest::PaneLiveFixture {};

} // namespace

TEST_F(TermPaneLive, TheDefaultStrikesAreAskedAndTheTickAsksOnlyWhenItShould)
{
    // The strike list and the two defaults as the page gets them.
    struct Probe : QVOptionAnalyzeHandleDelegate {
        QStringList all, defaults;
        void valatiStructCallbackWithResponse(const HqUsoptionVolatilityStructureResponse* r) override
        {
            for (const auto& s : r->strikepricelist())
                all << QString::fromStdString(s);
            for (const auto& s : r->volatilitystructurelist())
                defaults << QString::fromStdString(s.strikeprice());
        }
    } listener;
    QVOptionAnalyzeHandle probe;
    probe.setDelegate(&listener);
    // With no strikes named, the back end picks the defaults itself.
    probe.requestVolatiStructDataWithCode(QStringLiteral("TSLA"), {});
    ASSERT_TRUE(membertest::waitFor([&] { return !listener.all.isEmpty(); }));
    ASSERT_EQ(listener.defaults.size(), 2);
    QStringList rows;
    qsizetype after = -1;
    for (const QString& s : listener.all) {
        const QString k = QString::asprintf("%.2f", s.toDouble());
        rows << k;
        // Both sides are formatted before they are compared, so "200" and "200.00" count as the
        // same strike.
        if (k == QString::asprintf("%.2f", listener.defaults[0].toDouble())) {
            rows << QString();
            // Taken after the separator is added, so it is the index of the next strike. With 180,
            // 190 and 200 as the first rows, the separator makes four and after is 4, as in
            // pageStrikes. It stays -1 if the first default is not in the list.
            after = rows.size();
        }
    }
    const QStringList defaults{QString::asprintf("%.2f", listener.defaults[0].toDouble()),
                               QString::asprintf("%.2f", listener.defaults[1].toDouble())};
    // Removes the probe's request from the record, since the pane is expected to send none at
    // first.
    clearRequests();

    QVVolatiStructVc pane;
    pane.resize(700, 320);
    pane.show();
    bool trading = false;
    pane.setTradingTimeCheck([&trading] { return trading; });
    pane.setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
    pane.requestData();
    pane.refreshEvent(false);
    membertest::settle(200);
    EXPECT_TRUE(requests(10136).isEmpty()) << "nothing to ask before the strikes arrive";

    // Handing over the strikes is enough to make the pane ask; there is no second requestData.
    pane.setStrPriceArr(rows, defaults, after);
    ASSERT_TRUE(membertest::waitFor([&] { return pane.modelMrr().size() == 2; }));
    const QJsonArray asked = requests(10136).last().toObject().value(u"payload").toObject().value(u"strikePrices").toArray();
    // The strikes go out with two decimals and in the order of the defaults, just as the page gave
    // them.
    EXPECT_EQ(asked, (QJsonArray{defaults[0], defaults[1]}));
    EXPECT_GE(pane.modelMrr()[0]->dayArray.size(), 5);
    // A date that could not be read would be empty, so this shows that the back end's dates have
    // the form the pane expects.
    EXPECT_FALSE(pane.modelMrr()[0]->dayArray[0]->expireDate.isEmpty());

    clearRequests();
    pane.refreshEvent(false);
    pane.refreshEvent(true);
    // Gives an unwanted request time to arrive before the record is checked for being empty.
    membertest::settle(200);
    EXPECT_TRUE(requests(10136).isEmpty()) << "lines shown, the US market closed";
    trading = true;
    pane.refreshEvent(true);
    // Only trading has changed since the call that sent nothing, so the market check alone decides
    // here. Waiting for exactly 1 also shows that one tick sends one request for both strikes.
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10136).size() == 1; }));
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
