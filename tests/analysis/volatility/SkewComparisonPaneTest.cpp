// The skew comparison pane: today's and yesterday's curves with their colours and legend, the
// legend hiding a curve (never the last) across tab and axis changes, the combined tab on the
// strike axis, the expiry menu (the chosen expiry asks nothing again), an answer without lists,
// the change of underlying, the pane in both skins; and against the local back end, the request
// for the first expiry in the server's date form and the refresh rules.
#include "analysis/volatility/QVOptAnaFoldButton.h"
#include "analysis/volatility/QVSkewnessCompVc.h"
#include "analysis/volatility/QVVolatiSkeChartView.h"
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
#include "ui/pickers/QVIndicatorItemView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Fills one side of the answer with a call and a put at each of the five strikes, then one entry
// that cannot be drawn. The volatility is lowest at 100 and rises by 0.4 per point of strike: with
// a lift of 0, strike 90 gets 30 + 10 * 0.4 = 34.00 and strike 100 gets 30.00. The lift moves the
// whole curve up, which keeps the two days apart when both are drawn.
void addCompareSide(google::protobuf::RepeatedPtrField<SkewnessCompareVo>* side, double lift)
{
    for (int k = 90; k <= 110; k += 5)
        for (bool call : {true, false}) {
            SkewnessCompareVo* v = side->Add();
            v->set_strikeprice(std::to_string(k));
            v->set_impliedvix(QString::number(30 + lift + std::abs(k - 100) * 0.4, 'f', 2).toStdString());
            v->set_optiontype(call ? "C" : "P");
            // Both deltas fall as the strike rises: the call goes from 0.90 at 90 to 0.10 at 110,
            // the put from -0.10 to -0.90. The test of the Delta axis relies on these put values.
            v->set_delta(QString::number(call ? 0.5 - (k - 100) * 0.04 : -0.5 - (k - 100) * 0.04, 'f', 2).toStdString());
        }
    SkewnessCompareVo* none = side->Add(); // without a volatility
    none->set_strikeprice("130");
    none->set_optiontype("C");
}

// Yesterday lies 3 points above today at every strike. The last price equals the middle strike,
// which is what keeps 100 out of the combined tab.
HqUsoptionSkewnessCompareResponse compareAnswer()
{
    HqUsoptionSkewnessCompareResponse a;
    addCompareSide(a.mutable_nowskewnesscomparevos(), 0);
    addCompareSide(a.mutable_historyskewnesscomparevos(), 3);
    a.set_lastprice("100");
    return a;
}

QList<QVOptionExpireDayModelPtr> compareExpiries()
{
    QList<QVOptionExpireDayModelPtr> out;
    // The third date has no slashes, yet it still has to get its own menu entry: the menu test
    // counts three.
    for (const char* d : {"2027/01/15", "2027/01/22", "20270219"}) {
        auto m = std::make_shared<QVOptionExpireDayModel>();
        m->expireDate = QString::fromLatin1(d);
        out << m;
    }
    return out;
}

// In this pane expireDate carries the legend label of a curve, not a date, so comparing these
// lists checks both which curves are present and their order.
QStringList labelsOf(const QList<QVOptVolatiSkeModelPtr>& curves)
{
    QStringList out;
    for (const auto& c : curves)
        out << c->expireDate;
    return out;
}

class ComparePane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test gets a new pane with TSLA already set. The expiries must be stored before
        // updateExpireDateView, which builds the menu from them and chooses the first one.
        pane = volpanetest::shownTslaPane<QVSkewnessCompVc>();
        pane->setExpireDates(compareExpiries());
        pane->updateExpireDateView();
    }
    // Sends the answer through the pane's own handle, so the path from the handle to the pane's
    // callback is tested too. A code other than 0 marks a failed request.
    void answer(const HqUsoptionSkewnessCompareResponse& a, int code = 0)
    {
        volpanetest::postHandleAnswer(pane->handle(), QVOptionAnalyzeHandle::kSkewnessCompType, a, code);
    }
    // Needs an answer first, because the legend has no items before one and at() does not accept
    // an index out of range. Item 0 is today, item 1 yesterday.
    void clickLegend(int i) { pane->indicatorView()->itemViews().at(i)->bgBtnClick(); }
    std::unique_ptr<QVSkewnessCompVc> pane;
};

} // namespace

TEST_F(ComparePane, TodayAndYesterdayComeWithTheirColoursAndLegend)
{
    ASSERT_TRUE(pane->currentItem());
    EXPECT_EQ(pane->currentItem()->text(), QStringLiteral("2027/01/15"));
    EXPECT_TRUE(pane->currentItem()->isChecked());
    EXPECT_EQ(pane->menuBtn()->text(), QStringLiteral("2027/01/15"));
    // The text "100" must come out as "100.00" both in the pane and in the chart, so the checks
    // below cover the formatting as well as the hand-over.
    answer(compareAnswer());
    ASSERT_EQ(labelsOf(pane->dayMrr()), (QStringList{"今天", "昨天"}));
    EXPECT_EQ(pane->dayMrr()[0]->showColor, QColor("#F5A623"));
    EXPECT_EQ(pane->dayMrr()[1]->showColor, QColor("#4781FF"));
    // Five strikes with a call and a put each make 10; the eleventh entry, strike 130, is the one
    // dropped.
    EXPECT_EQ(pane->dayMrr()[0]->dataArray.size(), 10) << "the entry without a volatility is left out";
    EXPECT_EQ(pane->lastPrice(), QStringLiteral("100.00"));
    EXPECT_EQ(pane->chartView()->lastPrice(), QStringLiteral("100.00"));
    ASSERT_EQ(pane->indicatorView()->dataArr().size(), 2);
    EXPECT_EQ(pane->indicatorView()->dataArr()[1]->title(), QStringLiteral("昨天"));
    EXPECT_EQ(pane->indicatorView()->dataArr()[1]->selColor().color(), QColor("#4781FF"));
    // Combined tab: the strike of 100 belongs to neither half.
    QStringList xs;
    for (const auto& vo : pane->dayMrr()[0]->drawArr)
        xs << vo->pointX;
    // Each strike appears once although the answer holds a call and a put for it, so the combined
    // tab takes one side per strike.
    EXPECT_EQ(xs, (QStringList{"90.00", "95.00", "105.00", "110.00"}));

    // An error answer is dropped; an answer without lists empties the curves but leaves the
    // chart and the legend as they were.
    HqUsoptionSkewnessCompareResponse onlyToday;
    addCompareSide(onlyToday.mutable_nowskewnesscomparevos(), 9);
    // This answer has one curve only. Had it been taken in spite of its code, the count below
    // would be 1 instead of 2.
    answer(onlyToday, 3);
    pane->skewnessCompCallbackWithResponse(nullptr); // a payload that did not unpack
    EXPECT_EQ(pane->dayMrr().size(), 2);
    HqUsoptionSkewnessCompareResponse bare;
    bare.set_lastprice("101.5");
    // The code is 0 here, so the answer is accepted: the last price moves on and the curves go,
    // while the chart still holds the two it was given before.
    answer(bare);
    EXPECT_TRUE(pane->dayMrr().isEmpty());
    EXPECT_EQ(pane->lastPrice(), QStringLiteral("101.50"));
    EXPECT_EQ(pane->chartView()->dataArr().size(), 2);
    EXPECT_EQ(pane->indicatorView()->dataArr().size(), 2);
}

TEST_F(ComparePane, AHiddenCurveStaysHiddenAcrossTabsAxesAndAnswers)
{
    answer(compareAnswer());
    clickLegend(1);
    // Hiding only marks the curve grey. It stays in dayMrr, and the chart gets a filtered list, so
    // dayMrr and the chart can differ in size.
    EXPECT_TRUE(pane->dayMrr()[1]->isGray);
    EXPECT_EQ(labelsOf(pane->chartView()->dataArr()), QStringList{"今天"});
    clickLegend(0); // the last shown curve cannot be hidden
    EXPECT_FALSE(pane->dayMrr()[0]->isGray);
    EXPECT_EQ(pane->chartView()->dataArr().size(), 1);

    pane->tabView()->selectTabAtIndex(2);
    EXPECT_TRUE(pane->coordMenuBtn()->isVisible());
    pane->coordClickAction(1);
    EXPECT_EQ(pane->chartView()->coordType(), 1u);
    EXPECT_GE(pane->coordMenuBtn()->width(), pane->coordMenuBtn()->fittingWidth()) << "\"Delta\" shows whole";
    // right() is the last column inside the button, so growing to fit the longer word must not
    // push the button past column 55.
    EXPECT_LE(pane->coordMenuBtn()->geometry().right(), 55);
    EXPECT_EQ(labelsOf(pane->chartView()->dataArr()), QStringList{"今天"});
    QStringList xs;
    for (const auto& vo : pane->dayMrr()[0]->drawArr)
        xs << vo->pointX;
    // These are the put deltas for strikes 90 to 110. All five strikes are here, 100 included with
    // -0.50, because a single-side tab does not split at the last price.
    EXPECT_EQ(xs, (QStringList{"-0.10", "-0.30", "-0.50", "-0.70", "-0.90"})) << "highest delta first";

    // The combined tab: strikes, the axis button hidden, the chosen axis remembered.
    pane->tabView()->selectTabAtIndex(0);
    EXPECT_FALSE(pane->coordMenuBtn()->isVisible());
    // The chart goes back to strikes without the choice being lost: tab 1 below shows coordType 1
    // again with no further coordClickAction.
    EXPECT_EQ(pane->chartView()->coordType(), 0u);
    EXPECT_EQ(pane->dayMrr()[0]->drawArr.first()->pointX, QStringLiteral("90.00"));
    pane->tabView()->selectTabAtIndex(1);
    EXPECT_EQ(pane->chartView()->coordType(), 1u);

    // A new answer keeps the colour and the hidden state; the legend shows it off.
    answer(compareAnswer());
    EXPECT_TRUE(pane->dayMrr()[1]->isGray);
    EXPECT_FALSE(pane->indicatorView()->dataArr()[1]->selected());
    EXPECT_EQ(pane->chartView()->dataArr().size(), 1);
}

TEST_F(ComparePane, TheExpiryMenuAndAChangeOfUnderlying)
{
    QMenu* menu = pane->datePickMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    QAction* second = menu->actions()[1];
    // Choosing an entry has to move the check mark, the current item and the button text together;
    // the next three checks cover one each.
    pane->menuItemClick(second);
    EXPECT_EQ(pane->currentItem(), second);
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    EXPECT_EQ(pane->menuBtn()->text(), QStringLiteral("2027/01/22"));
    pane->menuItemClick(second); // the chosen one again: nothing changes
    EXPECT_TRUE(second->isChecked());
    const QPoint corner = pane->dateMenuTopRight();
    const QPoint btn = pane->menuBtn()->mapToGlobal(QPoint(pane->menuBtn()->width(), pane->menuBtn()->height()));
    // The menu's top right corner hangs from the button's bottom right corner, moved 5 to the left
    // and 5 down, in global coordinates.
    EXPECT_EQ(corner, btn + QPoint(-5, 5));

    answer(compareAnswer());
    // A new underlying makes the old expiries and curves meaningless, so all of them are cleared
    // at once. The action held in second belongs to the old menu and must not be used from here
    // on.
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
    EXPECT_TRUE(pane->dayMrr().isEmpty());
    EXPECT_FALSE(pane->currentItem());
    EXPECT_TRUE(pane->menuBtn()->text().isEmpty());
    EXPECT_TRUE(pane->datePickMenu()->actions().isEmpty());
    EXPECT_TRUE(pane->chartView()->dataArr().isEmpty());
    EXPECT_EQ(pane->indicatorView()->dataArr().size(), 2) << "the legend keeps its entries until the next answer";
    pane->setExpireDates({});
    pane->updateExpireDateView();
    EXPECT_FALSE(pane->currentItem()) << "an empty list chooses nothing";
}

TEST_F(ComparePane, TheCurvesAreDrawnInBothSkins)
{
    answer(compareAnswer());
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The pane was built before the switch, so this also checks that a live pane takes on the
        // new colours, not just a newly created one.
        controltest::useSkin(skin);
        const QImage shot = qvtest::saveShot(*pane, QStringLiteral("skew-compare-%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(150, 4), controltest::skin("kTheme_kmain_bg2"))) << skin;
        const QRect chart = pane->chartView()->geometry();
        // Both curves must leave more than 30 pixels of their colour in the chart area. The curve
        // colours are the same in the two skins.
        EXPECT_GT(qvtest::countColor(shot, chart, QColor("#F5A623"), 40), 30) << skin;
        EXPECT_GT(qvtest::countColor(shot, chart, QColor("#4781FF"), 40), 30) << skin;
        // The grid follows the skin switch (the drawn chart is not kept from the other skin).
        EXPECT_TRUE(qvtest::colorAt(shot, chart.topLeft() + QPoint(53, 60), controltest::skin("kTheme_kmain_bg2"), 20))
            << skin;
    }
    // The skin outlives the fixture, so it is put back for the tests that follow. The loop uses
    // EXPECT only, so a failed check still reaches this line.
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

namespace {

class ComparePaneLive : public volpanetest::PaneLiveFixture {};

} // namespace

TEST_F(ComparePaneLive, TheFirstExpiryIsAskedInTheServersFormAndTheTickAsksOnlyWhenItShould)
{
    // Collects the expiry dates as the back end writes them, which gives the test real dates to
    // compare the pane's requests with.
    struct Probe : QVOptionAnalyzeHandleDelegate {
        QStringList dates;
        void skewnessCompCallbackWithResponse(const HqUsoptionSkewnessCompareResponse* r) override
        {
            for (const auto& d : r->expiredates())
                dates << QString::fromStdString(d);
        }
    } listener;
    QVOptionAnalyzeHandle probe;
    probe.setDelegate(&listener);
    // Asking with an empty expiry still brings the list of expiries, which is all the probe is
    // for.
    probe.requestSkewnessCompDataWithCode(QStringLiteral("TSLA"), QString());
    ASSERT_TRUE(membertest::waitFor([&] { return !listener.dates.isEmpty(); }));
    QList<QVOptionExpireDayModelPtr> dates;
    for (const QString& d : listener.dates) {
        auto m = std::make_shared<QVOptionExpireDayModel>();
        // The pane is given slashes while the back end uses dashes, for example 2027/01/15 for
        // 2027-01-15. The pane has to turn the date back before it asks.
        m->expireDate = QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyy/MM/dd"));
        dates << m;
    }
    // A title that does not read as year/month/day goes out unchanged.
    auto dashed = std::make_shared<QVOptionExpireDayModel>();
    dashed->expireDate = listener.dates.last();
    dates << dashed;
    // Drops the probe's own request, so that the counts below are those of the pane alone.
    clearRequests();

    QVSkewnessCompVc pane;
    pane.resize(700, 320);
    pane.show();
    bool trading = false;
    // The check captures trading by reference, so setting the variable later opens the market for
    // the pane without another call.
    pane.setTradingTimeCheck([&trading] { return trading; });
    pane.setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
    // No expiry is known yet, so this must send nothing. The count of 1 further down proves it.
    pane.requestData();
    pane.setExpireDates(dates);
    pane.updateExpireDateView();
    ASSERT_TRUE(membertest::waitFor([&] { return pane.dayMrr().size() == 2; }));
    const QJsonArray sent = requests(10137);
    ASSERT_EQ(sent.size(), 1) << "nothing before the expiries, then the first one";
    EXPECT_EQ(sent[0].toObject().value(u"payload").toObject().value(u"expireDate").toString(), listener.dates[0]);
    EXPECT_GT(pane.dayMrr()[0]->drawArr.size(), 3);

    clearRequests();
    pane.menuItemClick(pane.currentItem()); // the chosen expiry again sends nothing
    pane.refreshEvent(false);
    pane.refreshEvent(true);
    // That nothing was sent can only be shown by waiting a while first; a request still on its way
    // would otherwise be missed.
    membertest::settle(200);
    EXPECT_TRUE(requests(10137).isEmpty());
    trading = true;
    // The same call as before, now with the market open, sends one request. The counts from here
    // on add up, so request 1 is the second expiry and request 2 the last entry.
    pane.refreshEvent(true);
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10137).size() == 1; }));
    pane.menuItemClick(pane.datePickMenu()->actions()[1]);
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10137).size() == 2; }));
    EXPECT_EQ(requests(10137)[1].toObject().value(u"payload").toObject().value(u"expireDate").toString(), listener.dates[1]);
    // The last entry is the one titled with dashes. It must arrive as it stands, not as an empty
    // date after a failed conversion.
    pane.menuItemClick(pane.datePickMenu()->actions().last());
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10137).size() == 3; }));
    EXPECT_EQ(requests(10137)[2].toObject().value(u"payload").toObject().value(u"expireDate").toString(),
              listener.dates.last());
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}
