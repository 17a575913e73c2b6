// The order and trade tag pop-up (buttons, lines, widths, the delayed close, placement, both
// skins) and the chart host's tag actions (cancel after confirmation or unlock, modify, details).
#include "chart/KTimeTradeInfoView.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "core/base/QVNotificationCenter.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "chart/module/KLineTimeChartFactory.h"
#include "chart/module/KLineTimeChartFactoryDriver.h"
#include "chart/module/KlineTimeChartTradeTags.h"
#include "chart/overlays/KTimeEntrustEditWc.h"
#include "core/base/QVLocalized.h"
#include "data/push/DelayTimeModel.h"
#include "data/session/UserModel.h"
#include "net/trade/UserTradeModel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/FastServerClock.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"

#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Builds a fresh buy order ("1") at status "2", partly filled with 200 of 500, on each call, so a
// test may change its copy without touching another's. The two flags are "0" or "1" strings, as
// the order record itself holds them.
std::shared_ptr<KTimeEntrustInfoObj> workingOrder(const char* canCancel, const char* canUpdate)
{
    auto o = std::make_shared<KTimeEntrustInfoObj>();
    o->entrustId = QStringLiteral("E7");
    o->entrustBs = QStringLiteral("1");
    o->status = QStringLiteral("2");
    o->entrustPrice = QStringLiteral("398.20");
    o->entrustAmount = QStringLiteral("500");
    o->businessAmount = QStringLiteral("200");
    o->canBeCanceled = QString::fromLatin1(canCancel);
    o->canBeUpdated = QString::fromLatin1(canUpdate);
    return o;
}

// Both sides are filled in whatever the flag: 100 bought at 10.10 and 300 sold at 10.30. A test
// that sees a single line with flag "B" or "S" therefore knows that the flag chose it and not a
// missing count.
std::shared_ptr<KTimeTradeInfoObj> trades(const char* flag)
{
    auto t = std::make_shared<KTimeTradeInfoObj>();
    t->tradeDate = QStringLiteral("2026-12-18");
    t->tradeTime = QStringLiteral("10:31");
    t->tradeFlag = QString::fromLatin1(flag);
    t->buyCount = 100;
    t->buyAvgPrice = QStringLiteral("10.10");
    t->sellCount = 300;
    t->sellAvgPrice = QStringLiteral("10.30");
    return t;
}

} // namespace

TEST(TradeTagPopup, OrderButtonsFollowTheOrderAndTheHost)
{
    QWidget host;
    // One pop-up serves all four cases, so each update must also undo the one before: the cancel
    // button hidden by the first two cases has to come back in the third.
    KTimeEntrustEditWc wc(&host);
    struct Case {
        const char* canCancel;
        const char* canUpdate;
        bool showEdit;
        bool edit, cancel;
    };
    // The modify button needs both canUpdate "1" and showEdit, while the cancel button follows
    // canCancel. The second case has canUpdate "1" but showEdit false, and so ends with neither.
    const Case cases[] = {
        {"0", "1", true, true, false},   // only the modify button
        {"0", "1", false, false, false}, // a grey-market order: no buttons
        {"1", "1", true, true, true},
        {"1", "0", true, false, true},
    };
    for (const Case& c : cases) {
        wc.updateTimeEntrustData(workingOrder(c.canCancel, c.canUpdate), c.showEdit);
        KTimeEntrustEditView* v = wc.timeEntrustEditView();
        // Names the case in a failure message, such as "01 edit" for the first row and "01" for
        // the second.
        SCOPED_TRACE(std::string(c.canCancel) + c.canUpdate + (c.showEdit ? " edit" : ""));
        EXPECT_TRUE(wc.isEntrustType());
        // isHidden() is asked instead of isVisible() because the pop-up is never shown here, and
        // in Qt a child of an unshown window is not visible even when nothing has hidden it.
        EXPECT_EQ(!v->btnEdit()->isHidden(), c.edit);
        EXPECT_EQ(!v->btnCancel()->isHidden(), c.cancel);
        EXPECT_GE(v->width(), KTimeEntrustEditView::kMinWidth);
        // The view's width depends on its content, so the window around it has to be resized with
        // every update.
        EXPECT_EQ(wc.window()->size(), v->size());
        // The filled amount comes first and the ordered amount second, 200 of 500, followed by the
        // localized share unit.
        EXPECT_EQ(v->lblVolumn()->text(), QStringLiteral("200/500") + QVLocalizedString("股"));
        if (c.edit && c.cancel)
            EXPECT_GT(v->btnCancel()->x(), v->btnEdit()->x() + 14);
    }
}

TEST(TradeTagPopup, TradeLinesFollowTheFlagAndTheChart)
{
    QWidget host;
    KTimeEntrustEditWc wc(&host);
    wc.updateTradeData(trades("T"), true, 2);
    KTimeTradeEditView* v = wc.tradeEditView();
    EXPECT_FALSE(wc.isEntrustType());
    const auto units = v->shownUnits();
    // An assertion that ends the test, since the lines below index both units.
    ASSERT_EQ(units.size(), 2);
    // From the top: date, buy, sell, link.
    EXPECT_EQ(v->lblDate()->text(), u"2026-12-18");
    EXPECT_EQ(units[0]->lblDirection()->text(), QVLocalizedString("买入"));
    EXPECT_EQ(units[0]->lblContent()->text(), QStringLiteral("100") + QVLocalizedString("股"));
    EXPECT_EQ(units[0]->lblSubContent()->text(), QVLocalizedString("均价") + QStringLiteral("10.10"));
    EXPECT_EQ(units[1]->lblDirection()->text(), QVLocalizedString("卖出"));
    EXPECT_EQ(units[1]->lblContent()->text(), QStringLiteral("300") + QVLocalizedString("股"));
    EXPECT_LT(v->lblDate()->y(), units[0]->y());
    EXPECT_LT(units[1]->y(), v->btnDetail()->y());
    EXPECT_FALSE(v->btnDetail()->isHidden());
    EXPECT_GE(v->width(), KTimeTradeEditView::kMinWidth);
    // Kept for the comparison after the next update, where the pop-up loses the sell line and the
    // link and must shrink.
    const int tall = v->height();

    // A following "B" record takes the sell line away; a five-day trade shows its time.
    wc.updateTradeData(trades("B"), false, 1);
    EXPECT_EQ(v->shownUnits().size(), 1);
    EXPECT_EQ(v->lblDate()->text(), u"10:31");
    EXPECT_TRUE(v->btnDetail()->isHidden());
    EXPECT_LT(v->height(), tall);
    // An "S" record shows the sell side.
    wc.updateTradeData(trades("S"), true, 3);
    ASSERT_EQ(v->shownUnits().size(), 1);
    EXPECT_EQ(v->shownUnits()[0]->lblDirection()->text(), QVLocalizedString("卖出"));
    EXPECT_EQ(wc.window()->size(), v->size());
    // A record without a date shows "--".
    auto bare = trades("B");
    // Only this copy loses its date. The update passes true and 2 as the first one did, so the
    // chart asks for a date, not a time, and the placeholder stands in for it.
    bare->tradeDate.clear();
    wc.updateTradeData(bare, true, 2);
    EXPECT_EQ(v->lblDate()->text(), u"--");
}

TEST(TradeTagPopup, ClosesHalfASecondAfterTheFirstExitUnlessThePointerComesBack)
{
    QWidget host;
    KTimeEntrustEditWc wc(&host);
    QDateTime now(QDate(2026, 12, 18), QTime(10, 0), QTimeZone::utc());
    // The clock reads the local variable by reference, so moving "now" forward moves the pop-up's
    // time and the test never has to wait. The variable is declared after the pop-up, and no time
    // is read from it once the test body ends.
    wc.closeDelayObj()->setClock([&] { return now; });
    // An edge far to the right keeps the placement rule out of this test, so the pop-up stays
    // exactly at the point it is given.
    wc.screenRight = [] { return 4000; };
    wc.updateTimeEntrustData(workingOrder("1", "1"), true);
    wc.showEditWin(QPoint(100, 100));
    ASSERT_TRUE(wc.isVisible());

    // Leaving the tag: a close 0.5 s later; leaving again 0.2 s later does not push it back.
    wc.delayCloseWin();
    // The first exit is at 10:00:00.000, so the close is due at 10:00:00.500.
    EXPECT_EQ(wc.closeDelayObj()->fireDate(), now.addMSecs(500));
    now = now.addMSecs(200);
    wc.delayCloseWin();
    // It is now 10:00:00.200, and 300 ms more is still 10:00:00.500: the second exit kept the
    // first one's deadline.
    EXPECT_EQ(wc.closeDelayObj()->fireDate(), now.addMSecs(300));
    // Entering the pop-up within the 0.5 s keeps it open.
    wc.showEditWin(QPoint());
    // The default point gives no new place. It cancels the pending close and leaves the window at
    // 100,100, whereas a real point would move it.
    EXPECT_FALSE(wc.closeDelayObj()->isDelaying());
    EXPECT_TRUE(wc.isVisible());
    EXPECT_EQ(wc.window()->pos(), QPoint(100, 100));
    // Leaving the pop-up closes it 0.5 s later.
    now = now.addSecs(1);
    wc.delayCloseWin();
    EXPECT_EQ(wc.closeDelayObj()->fireDate(), now.addMSecs(500));
    now = now.addMSecs(500);
    // Runs the delayed action by hand once the clock has reached the due time, in place of waiting
    // for a timer.
    wc.closeDelayObj()->delaySelector();
    EXPECT_FALSE(wc.isVisible());
    // A closed pop-up schedules nothing.
    wc.delayCloseWin();
    EXPECT_FALSE(wc.closeDelayObj()->isDelaying());
}

TEST(TradeTagPopup, StaysInsideTheScreensRightEdge)
{
    QWidget host;
    KTimeEntrustEditWc wc(&host);
    wc.screenRight = [] { return 1000; };
    wc.updateTimeEntrustData(workingOrder("1", "1"), true);
    wc.showEditWin(QPoint(950, 300));
    // Only 50 pixels are left to the right of 950, so the pop-up moves left until its right edge
    // meets 1000. At a width of 180, for example, it would start at 820. The height asked for is
    // kept.
    EXPECT_EQ(wc.window()->x() + wc.window()->width(), 1000);
    EXPECT_EQ(wc.window()->y(), 300);
    // Showing an already open pop-up at another point moves it, and where there is room the point
    // is used unchanged, with no trace of the earlier shift.
    wc.showEditWin(QPoint(200, 300));
    EXPECT_EQ(wc.window()->x(), 200);
}

TEST(TradeTagPopup, BothSkinsPaintTheTagColours)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is chosen before the pop-up is built, so the widgets are created and painted
        // under the skin being checked. Each pass makes its own host and pop-up for the same
        // reason.
        qvtest::useSkin(skin);
        QWidget host;
        KTimeEntrustEditWc wc(&host);
        wc.updateTimeEntrustData(workingOrder("1", "1"), true);
        const QString suffix = skin == QVSkinThemeManager::kWhiteSkinID ? QStringLiteral("white") : QStringLiteral("dark");
        KTimeEntrustEditView* order = wc.timeEntrustEditView();
        const QImage o = qvtest::saveShot(*order, QStringLiteral("trade_tag_order_%1.png").arg(suffix));
        EXPECT_TRUE(qvtest::colorAt(o, QPoint(order->width() - 3, 2), qvtest::skinColor("kTheme_tit"), 8));
        EXPECT_TRUE(qvtest::hasColor(o, order->lblDirection()->geometry(), qvtest::skinColor("kTheme_Deal_buyBg")));
        EXPECT_TRUE(qvtest::lineColorIn(o, order->lblDirection()->geometry(), qvtest::skinColor("kTheme_t_buy")));
        wc.updateTradeData(trades("T"), true, 2);
        KTimeTradeEditView* tv = wc.tradeEditView();
        const QImage t = qvtest::saveShot(*tv, QStringLiteral("trade_tag_trades_%1.png").arg(suffix));
        const auto units = tv->shownUnits();
        ASSERT_EQ(units.size(), 2);
        // The direction labels sit inside the unit widgets, so their geometry is relative to the
        // unit and not to the picture of the whole view. A label at 10,5 in a unit at 0,30 must be
        // looked for at 10,35. The link button's geometry is used as it is.
        const auto inView = [tv](QWidget* w) { return w->geometry().translated(w->parentWidget()->mapTo(tv, QPoint())); };
        EXPECT_TRUE(qvtest::hasColor(t, inView(units[0]->lblDirection()), qvtest::skinColor("kTheme_Deal_buyBg")));
        EXPECT_TRUE(qvtest::lineColorIn(t, inView(units[0]->lblDirection()), qvtest::skinColor("kTheme_t_buy")));
        EXPECT_TRUE(qvtest::hasColor(t, inView(units[1]->lblDirection()), qvtest::skinColor("kTheme_Deal_sellBg")));
        EXPECT_TRUE(qvtest::lineColorIn(t, inView(units[1]->lblDirection()), qvtest::skinColor("kTheme_t_sell")));
        EXPECT_TRUE(qvtest::lineColorIn(t, tv->btnDetail()->geometry(), qvtest::skinColor("kTheme_t_link")));
    }
}

// ---------------------------------------------------------------- the host's actions

namespace {

// Records what the tag actions ask of the rest of the program in place of opening windows. The
// host is declared before the tags, so it is built first and destroyed last, and the pointer the
// tags were given stays valid for their whole life.
struct TagActions : ::testing::Test {
    QWidget host;
    KlineTimeChartTradeTags tags{&host};
    int unlocks = 0;
    QList<QVariantMap> lists;
    QList<UserTradeModel> modified;

    // The services are reset before the recorders are installed, as a reset afterwards would drop
    // them. Resetting the user model leaves no stock account logged in, which the unlock test
    // relies on.
    void SetUp() override
    {
        UserModel::resetForTesting();
        qv::ChartModuleServices::resetForTesting();
        auto& s = qv::ChartModuleServices::current();
        s.dealUnlockAction = [this](int type) {
            ++unlocks;
            EXPECT_EQ(type, 0);
        };
        s.popOrderListWcWithInfo = [this](const QVariantMap& info, const QVStockItem&) { lists << info; };
        s.showDealModifyOrderWc = [this](const QVStockItem&, int type, const UserTradeModel& m) {
            EXPECT_EQ(type, 0);
            modified << m;
        };
        tags.flow.stock = QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000"));
        tags.flow.chartType = 0;
    }
    // The recorders capture this fixture, so they must be removed before it is destroyed; a later
    // call would otherwise reach a dead object.
    void TearDown() override { qv::ChartModuleServices::resetForTesting(); }
};

} // namespace

TEST_F(TagActions, CancelAsksFirstAndUnlocksWithoutAnAccount)
{
    bool answer = false;
    int asked = 0;
    // The lambda reads the answer by reference, so one hook serves both the refusal and the
    // acceptance below.
    tags.confirmCancel = [&] {
        ++asked;
        return answer;
    };
    const auto order = workingOrder("1", "1");
    // A refusal ends the action before the account is looked at: one question, no unlock. The
    // second call is accepted and, with no account logged in, leads to the unlock.
    tags.cancelEntrust(order);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(unlocks, 0);
    answer = true;
    tags.cancelEntrust(order);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(TagActions, OrderEventsRefetchAtOnceOrWhenShownAgain)
{
    int asked = 0, flagChecks = 0;
    tags.orderEventArrived = [&] { ++flagChecks; };
    KLineChartEntity entity;
    auto minute = std::make_shared<KLineChartRecordEntity>();
    minute->timestamp = QStringLiteral("1766024400000");
    entity.records << minute;
    // The entity lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete an object that was never allocated with new.
    tags.currentEntity = [&] { return std::shared_ptr<KLineChartEntity>(&entity, [](KLineChartEntity*) {}); };
    tags.flow.supportTradeTag = true;
    tags.flow.shouShowDealData = [] { return true; };
    // Takes the place of the request itself, so the test counts the questions asked and needs no
    // back end.
    tags.flow.port.reqTimeEntrustData = [&](const QString&, qint64, const QString&) { ++asked; };
    tags.setObservingOrderEvents(true);
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"));
    EXPECT_EQ(asked, 2); // each order event at once, whatever the interval
    EXPECT_EQ(flagChecks, 2);
    // Hidden: remembered, asked once when shown again.
    tags.setObservingOrderEvents(false);
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"));
    EXPECT_EQ(asked, 2);
    tags.setObservingOrderEvents(true);
    // Two events came while hidden, yet the count goes from 2 to 3 and not to 4: what is
    // remembered is that something happened, not how often.
    EXPECT_EQ(asked, 3);
    tags.setObservingOrderEvents(false);
    tags.setObservingOrderEvents(true);
    // Hiding and showing again with no event in between asks nothing, which shows that the earlier
    // request used up the remembered event.
    EXPECT_EQ(asked, 3);
}

TEST_F(TagActions, ModifyAndDetailsOpenTheirWindows)
{
    tags.modifyEntrust(workingOrder("1", "1"));
    ASSERT_EQ(modified.size(), 1);
    EXPECT_EQ(modified[0].entrustId(), u"E7");
    EXPECT_EQ(modified[0].exchangeType(), u"K");

    // Both dates are pinned so that the choice of tab does not depend on the day the test runs.
    // The trade is dated 2026-12-18, the same as the pinned local day, so it falls under today's
    // tab, 0.
    tags.localToday = [] { return QDate(2026, 12, 18); };
    tags.usNow = [] { return QDateTime(QDate(2026, 12, 18), QTime(3, 0)); };
    tags.showTradeDetails(trades("B"));
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].value("todayOrderTab").toInt(), 0);
    EXPECT_EQ(lists[0].value("startDate").toString(), u"2026/12/18");

    // Hovering a working order's tag: the pop-up with the modify button, none before listing.
    KTimeTradeInfoView view(&host);
    view.setObj(workingOrder("1", "1"));
    tags.isPreIpo = [] { return false; };
    tags.timeCharHoverInEntrustTag(&view, false);
    EXPECT_TRUE(tags.tradeTagEditWc()->isEntrustType());
    EXPECT_FALSE(tags.tradeTagEditWc()->timeEntrustEditView()->btnEdit()->isHidden());
    tags.isPreIpo = [] { return true; };
    // The listing state is asked again on each hover, so changing the hook is enough to take the
    // modify button away from the same order.
    tags.timeCharHoverInEntrustTag(&view, true);
    EXPECT_TRUE(tags.tradeTagEditWc()->timeEntrustEditView()->btnEdit()->isHidden());
    // A filled order shows as a trade of its side.
    auto filled = workingOrder("0", "0");
    // The status "8" turns the order into a trade for display. Side "2" becomes flag "S", and the
    // sell count is the filled amount, 200, not the 500 ordered.
    filled->status = QStringLiteral("8");
    filled->entrustBs = QStringLiteral("2");
    filled->businessAmount = QStringLiteral("200");
    view.setObj(filled);
    tags.timeCharHoverInEntrustTag(&view, false);
    EXPECT_FALSE(tags.tradeTagEditWc()->isEntrustType());
    EXPECT_EQ(tags.tradeTagEditWc()->kTradeInfoObj()->tradeFlag, u"S");
    EXPECT_EQ(tags.tradeTagEditWc()->kTradeInfoObj()->sellCount, 200);
    tags.closeTradeTagEditWin();
    EXPECT_FALSE(tags.tradeTagEditWc()->isVisible());
}

// With no clock given, a trade tag's order list counts today by the shown time of a server clock
// 20 times as fast: past Hong Kong's midnight the shown day's trades are today's and the day
// before's are history, though the tick-counted fields are still on that day before; a US trade
// of the day goes to history once the shown New York time passes the 20:00 cut-off.
TEST_F(TagActions, TheOrderListCountsTodayByTheShownTimeOfAFastServer)
{
    struct Case {
        const char* what;
        QVStockItem stock;
        QDateTime first; // the shown time runs to first + 43:20, the fields to first + 24:20
        const char* tradeDate;
        int tab;
    };
    const QVStockItem hk(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000"));
    const QVStockItem us(QStringLiteral("AAPL"), QStringLiteral("APPLE"), QStringLiteral("20000"));
    // The shown time reaches 23:20 plus 43:20, which is 00:03:20 on the 19th, while the fields
    // reach only 23:44:20 on the 18th. A day taken from the fields would swap the results of the
    // two Hong Kong cases.
    const QDateTime hkLate(QDate(2026, 12, 18), QTime(23, 20), QTimeZone("Asia/Hong_Kong"));
    // The shown time ends at 20:03:20, just past the cut-off, and the fields at 19:44:20, still
    // before it. The trade's date equals the New York date in both, so it is the hour that decides
    // here.
    const QDateTime nyEvening(QDate(2026, 12, 18), QTime(19, 20), QTimeZone("America/New_York"));
    const Case cases[] = {{"Hong Kong, the day before", hk, hkLate, "2026-12-18", 2},
                          {"Hong Kong, the shown day", hk, hkLate, "2026-12-19", 0},
                          {"US, past the cut-off", us, nyEvening, "2026-12-18", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own server clock, which is gone before the next one starts from a
        // different first time.
        qvtest::FastServerClock server;
        ASSERT_TRUE(server.run(c.first, 60));
        // Emptied for each case, so that the size check and the first entry below belong to this
        // trade and not to the one before.
        lists.clear();
        tags.flow.stock = c.stock;
        auto trade = trades("B");
        trade->tradeDate = QString::fromLatin1(c.tradeDate);
        tags.showTradeDetails(trade);
        ASSERT_EQ(lists.size(), 1);
        EXPECT_EQ(lists[0].value("todayOrderTab").toInt(), c.tab);
    }
}

TEST_F(TagActions, TheFactoryRunsTheSameFlowOnItsRules)
{
    // The call hands back a plain pointer that the test takes ownership of. The tags fetched from
    // the factory below are borrowed and must not be used after it is destroyed.
    std::unique_ptr<KLineTimeChartFactory> factory(KLineTimeChartFactory::chartWithType(
        2, QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000")), false, false));
    factory->setSupportTradeTag(true);
    KlineTimeChartTradeTags* t = factory->tradeTags();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->flow.factoryRules);
    auto& hooks = factory->driver().hooks;
    // The driver reaches the trade tags through these hooks, so one left empty would leave that
    // kind of answer or refetch without a receiver.
    EXPECT_TRUE(hooks.refetchEntrustTradeData && hooks.entrustDataReceived && hooks.fiveDayTradesReceived &&
                hooks.kTradesReceived && hooks.kTradeDateRangeReceived);
    // The range answer is stored only; the option list's mini chart shows no deal data.
    EXPECT_FALSE(t->flow.dateRangeReceived(QStringLiteral("20240101"), QStringLiteral("20241231")));
    factory->setIsOptionListTimeChart(true);
    EXPECT_FALSE(t->flow.dealDataShown());
    // A K-line trade tag opens the pop-up with the bar's date.
    auto trade = std::make_shared<KTimeTradeInfoObj>();
    trade->tradeDate = QStringLiteral("2026-12-18");
    trade->tradeFlag = QStringLiteral("B");
    t->tradeTagEditWc()->screenRight = [] { return 4000; };
    factory->klineChartHoverInEntrustTag(nullptr, trade, QRect(290, 190, 20, 20));
    ASSERT_TRUE(t->tradeTagEditWc()->isVisible());
    EXPECT_EQ(t->tradeTagEditWc()->tradeEditView()->lblDate()->text(), u"2026-12-18");
    // Qt counts a rectangle's last pixel as inside it, so the right edge is 309 and the centre is
    // 299,199, not 300,200. Taking the expected point from the same rectangle keeps that rounding
    // out of the test.
    EXPECT_EQ(t->tradeTagEditWc()->window()->pos(), QRect(290, 190, 20, 20).center());
}
