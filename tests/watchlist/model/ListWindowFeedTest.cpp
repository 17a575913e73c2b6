// The list window's data side: rows over the selected group's shared models, the tick's visible
// refresh for delayed-quote users, the real-time count, the marquee's own answers, a late answer
// after a group switch, pushes while scrolling, remind signs, and the remark, permission and
// alert notifications.
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"

#include "core/base/QVNotificationCenter.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/session/QVMarketPermission.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/push.pb.h"
#include "watchlist/model/QVListWinModel.h"

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

using ListWin = QVListWinModel;

// Each test drives a real feed against a fake grid. Calls on win put requests into h.sent, where
// type 66 is the quote detail request and 107 the remind sign request, and the test hands an
// answer back with a request's id. The grid only counts redraws, with full reloads and visible-row
// reloads counted apart.
struct ListWinFixture : ::testing::Test {
    FeedHarness h;
    FakeGrid grid;
    std::unique_ptr<ListWin> win;
    QVOptionalStocksManager* manager = nullptr;
    // Holds the price the model had at the moment of each hook call, so a check on it shows both
    // how often the marquee was told to update and that the new price was already in the model by
    // then.
    QList<QString> marqueeShown;

    void SetUp() override
    {
        manager = &startSession();
        // The tests address rows and compare code lists by position, so the rows have to stay in
        // the order of the group.
        manager->uiComponets().setNeedSmartSort(false);
        setHkLevel("LV2");
        win = std::make_unique<ListWin>();
        win->setRequestSender(h.sender());
        win->setGrid(&grid);
        ListWin::ViewHooks hooks;
        hooks.updateMarqueeWithModel = [this](const ListWin::StockPtr& m) { marqueeShown << m->lastPrice(); };
        win->setViewHooks(hooks);
    }
    // The feed goes first: its hooks reach the fixture's members.
    void TearDown() override { win.reset(); }
    // The index counts within the manager's groups, so loadGroups must run first. Setting the
    // group and reading its rows are two calls, and the tests count the requests and reloads that
    // result from the pair.
    void select(int group)
    {
        win->setSelectedGroup(manager->groupModels().at(group));
        win->getOptionalStockList();
    }
};

TEST_F(ListWinFixture, RowsSkipEntriesWithoutCodeAndShareTheGroupsModels)
{
    MemberOptStockGroup all = allGroupOf(2);
    addStock(all, "", "10000");
    loadGroups(*manager, {all});
    select(0);
    ASSERT_EQ(win->dataArray().size(), 2);
    // This compares pointers, not contents: the row holds the very model in the group's map. The
    // other tests depend on it when they feed an answer to win and read the result from stockMap.
    EXPECT_EQ(win->dataArray().first()->stockModel(), manager->allGroup()->stockMap.value("00001.HK"));
    EXPECT_EQ(win->selectRow(), 0);
    // A rebuild asks for all rows and their remind signs.
    ASSERT_EQ(h.sentOfType(66).size(), 1);
    // The group has three entries, but the one with an empty code is missing from the request just
    // as it is from the rows.
    EXPECT_EQ(h.sentOfType(66)[0].codes().size(), 2);
    EXPECT_EQ(h.sentOfType(107).size(), 1);
    // The row objects are reused when the codes come back.
    const auto row = win->dataArray().first();
    win->getOptionalStockList();
    EXPECT_EQ(win->dataArray().first(), row);
}

TEST_F(ListWinFixture, EmptyGroupAsksNothingAndIsReadAgainOnTheTick)
{
    loadGroups(*manager, {allGroupOf(0)});
    select(0);
    EXPECT_TRUE(h.sent.isEmpty());
    win->threeSecondRefreshEvent();
    win->threeSecondRefreshEvent();
    EXPECT_TRUE(h.sent.isEmpty());
    // One reload comes from select and one from each of the two ticks, which makes three.
    EXPECT_EQ(grid.reloads, 3); // the group was read again on each tick
    // The group list's answer rebuilds the rows of the selected group.
    loadGroups(*manager, {allGroupOf(1)});
    EXPECT_EQ(win->dataArray().size(), 1);
    EXPECT_EQ(h.sentOfType(66).size(), 1);
}

TEST_F(ListWinFixture, TickLeavesOutDelayedHongKongRowsThatShowAPrice)
{
    setHkLevel("BMP");
    loadGroups(*manager, {allGroupOf(3, {{"AAPL", "20000"}})});
    select(0);
    manager->allGroup()->stockMap.value("00001.HK")->setLastPrice("10.00");
    // 00002.HK has no last price, yet a change value alone is enough to count as showing a price.
    // Only 00003.HK has neither.
    manager->allGroup()->stockMap.value("00002.HK")->setHighAndLowLimited("1.00");
    struct Case {
        bool force;
        QStringList codes;
    };
    // Of the four rows, the tick drops 00001.HK and 00002.HK, which already show something, and
    // keeps 00003.HK and AAPL, which is not a Hong Kong stock. The forced refresh asks for all
    // four.
    for (const Case& c : {Case{false, {"00003.HK", "AAPL"}}, Case{true, {"00001.HK", "00002.HK", "00003.HK", "AAPL"}}}) {
        h.sent.clear();
        c.force ? win->BMPRefreshDate() : win->threeSecondRefreshEvent();
        const auto sent = h.sentOfType(66);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].codes(), c.codes);
        EXPECT_EQ(sent[0].hkNeedRealTimeNum, c.force ? "3" : "1");
    }
    // The feed is not rebuilt here, so the tick has to pick up the new level by itself. At this
    // level the real-time field stays empty.
    setHkLevel("LV2");
    h.sent.clear();
    win->threeSecondRefreshEvent();
    EXPECT_EQ(h.sentOfType(66)[0].hkNeedRealTimeNum, "");
}

TEST_F(ListWinFixture, MarqueeAnswersAndTableAnswersStayApart)
{
    loadGroups(*manager, {allGroupOf(1)});
    select(0);
    auto index = std::make_shared<QVStockModel>();
    index->initWithCode("HSI.HK", "恒指", "10001");
    win->setMarqueeArr({index});
    win->setCurrentMarModel(index);
    h.sent.clear();
    win->requestDetailDataWithRequest({index}, true);
    const QString marqueeId = h.sent.last().id;
    EXPECT_TRUE(marqueeId.endsWith("__" + ListWin::kReqIDMarquee));
    const QString tableId = h.sentOfType(66).value(0).id;
    win->refreshGroupAllStocksDetailData();
    const QString tableId2 = h.sent.last().id;
    Q_UNUSED(tableId);

    // The id alone decides where an answer goes. This one carries the marquee's id, so the 5.00
    // for 00001.HK is ignored although that stock is a row of the table.
    win->detailListCallBack(*detailAnswer(marqueeId, {{"HSI.HK", "20000.00"}, {"00001.HK", "5.00"}}));
    EXPECT_EQ(index->lastPrice(), "20000.00");
    EXPECT_EQ(marqueeShown, QStringList({"20000.00"}));
    EXPECT_EQ(manager->allGroup()->stockMap.value("00001.HK")->lastPrice(), "");

    // The reverse case: under a table id the row takes 5.00, while the index keeps 20000.00 and
    // does not fall to 1.00.
    win->detailListCallBack(*detailAnswer(tableId2, {{"HSI.HK", "1.00"}, {"00001.HK", "5.00"}}));
    EXPECT_EQ(index->lastPrice(), "20000.00");
    EXPECT_DOUBLE_EQ(num(manager->allGroup()->stockMap.value("00001.HK")->lastPrice()), 5.0);
}

TEST_F(ListWinFixture, LateAnswerAfterASwitchTouchesOnlyTheNewGroupsCodes)
{
    MemberOptStockGroup mine = record("C1", "mine", 2);
    addStock(mine, "00002.HK", "10000");
    loadGroups(*manager, {allGroupOf(2), mine});
    select(0);
    // The id has to be taken before the switch, since selecting the second group sends requests of
    // its own.
    const QString id = h.sentOfType(66).last().id;
    select(1);
    EXPECT_EQ(win->selectRow(), 0);
    // The answer is matched against the rows shown now. 00002.HK is in both groups and takes 8.00;
    // 00001.HK is only in the first group, so its 7.00 is dropped.
    win->detailListCallBack(*detailAnswer(id, {{"00001.HK", "7.00"}, {"00002.HK", "8.00"}}));
    EXPECT_EQ(manager->allGroup()->stockMap.value("00001.HK")->lastPrice(), "");
    EXPECT_DOUBLE_EQ(num(manager->groupModels().at(1)->stockMap.value("00002.HK")->lastPrice()), 8.0);
}

TEST_F(ListWinFixture, PushesWhileScrollingUpdateModelsWithoutRedraw)
{
    loadGroups(*manager, {allGroupOf(1)});
    select(0);
    StatisticsNotify p;
    p.set_stockcode("00001.HK");
    p.set_lastprice("10.10");
    win->gridTableScrollViewBeginScroll();
    win->subcribePushCallbackWithNotify(p);
    // Zero here also shows that select redraws through full reloads and leaves this counter alone.
    EXPECT_EQ(grid.visibleReloads, 0);
    EXPECT_EQ(manager->allGroup()->stockMap.value("00001.HK")->lastPrice(), "10.10");
    h.sent.clear();
    win->gridTableScrollViewScrollDidEnd();
    p.set_lastprice("10.20");
    win->subcribePushCallbackWithNotify(p);
    EXPECT_EQ(grid.visibleReloads, 1);
    // The list was cleared before the scroll ended, so the scroll end and the push that follows it
    // lead to one detail request between them.
    EXPECT_EQ(h.sentOfType(66).size(), 1);
    // Without a price the push is dropped.
    p.set_lastprice("");
    win->subcribePushCallbackWithNotify(p);
    EXPECT_EQ(grid.visibleReloads, 1);
}

TEST_F(ListWinFixture, RemindSignsLandOnTheRows)
{
    loadGroups(*manager, {allGroupOf(2)});
    select(0);
    const auto sent = h.sentOfType(107);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].connection, 0);
    StockRemindSignMapResponse signs;
    auto* s = signs.add_stockremindsign();
    s->set_stockcode("00002.HK");
    s->set_sign("1");
    // A sign for a code outside the group must be skipped without disturbing the sign next to it.
    auto* unknown = signs.add_stockremindsign();
    unknown->set_stockcode("09999.HK");
    unknown->set_sign("1");
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(sent[0].id.toStdString());
    qv::QVAnyPacking::pack(signs, r->mutable_payload());
    win->pbSignGetCallback(*r);
    EXPECT_EQ(manager->allGroup()->stockMap.value("00002.HK")->warningSign(), "1");
    EXPECT_EQ(manager->allGroup()->stockMap.value("00001.HK")->warningSign(), "");
}

TEST_F(ListWinFixture, RemarksPermissionSwitchesAndAlertPushesReachTheRows)
{
    // A session with a remark cache that never reaches a server.
    struct WithRemarks : Services {
        std::unique_ptr<QVSessionHelper> makeStockRemarkCache() override
        {
            return std::make_unique<QVStockRemarkCache>();
        }
    };
    UserModel::currentUser().setServices(std::make_shared<WithRemarks>());
    // The manager is fetched again once the services have changed, and the pointer taken in SetUp
    // is not used past this point.
    manager = QVOptionalStocksManager::current();
    auto* remarks = dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
    ASSERT_TRUE(remarks);
    remarks->setHostForTesting(QStringLiteral("https://127.0.0.1:9"));
    MemberOptStockGroup mine = record("C1", "mine", 2);
    addStock(mine, "00002.HK", "10000");
    loadGroups(*manager, {allGroupOf(3), mine});
    // The other tests call the feed's methods directly. This one works through notifications, so
    // it also runs the view's load, appear and disappear steps.
    win->viewDidLoad();
    select(0);
    // The model of 00003.HK is kept from the first group because the second group has no row for
    // it, and the remark check below needs a stock that was shown earlier but is not shown now.
    const auto third = win->dataArray().at(2)->stockModel();
    select(1);
    win->viewWillAppear();
    ASSERT_EQ(win->dataArray().size(), 1);
    const auto shown = win->dataArray().first()->stockModel();

    // A remark of a shown row lands on it and redraws; one of a row shown earlier lands without a
    // redraw; one of a code never shown changes nothing.
    const auto item = [](const char* code) {
        return QVStockItem(QString::fromLatin1(code), QStringLiteral("n"), QStringLiteral("10000"));
    };
    int redraws = grid.visibleReloads;
    remarks->requestSaveStockRemarkInfo(QStringLiteral("Mine"), QStringLiteral("note"), item("00002.HK"));
    // Nothing runs between the save and this check, so the remark must reach the row within the
    // call itself, without waiting for a server's answer.
    EXPECT_EQ(shown->remarkName(), u"Mine");
    EXPECT_EQ(shown->remarkNote(), u"note");
    // The increment moves the baseline along with the expected redraw, so the two later checks
    // against it mean that no further redraw took place.
    EXPECT_EQ(grid.visibleReloads, ++redraws);
    remarks->requestSaveStockRemarkInfo(QStringLiteral("Third"), QString(), item("00003.HK"));
    EXPECT_EQ(third->remarkName(), u"Third");
    EXPECT_EQ(grid.visibleReloads, redraws);
    remarks->requestSaveStockRemarkInfo(QStringLiteral("Other"), QString(), item("09999.HK"));
    EXPECT_EQ(grid.visibleReloads, redraws);

    // A permission change rebuilds the rows and asks for everything again.
    h.sent.clear();
    const int reloads = grid.reloads;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                           nullptr, {{QVMarketPermission::kObjectKey, 1}});
    EXPECT_EQ(grid.reloads, reloads + 1);
    EXPECT_EQ(h.sentOfType(66).size(), 1);
    EXPECT_EQ(h.sentOfType(107).size(), 1);

    // A stock-alert push asks for the remind signs at once, while the window is shown only.
    h.sent.clear();
    QVNotificationCenter::defaultCenter().postNotification(QVBaseMarketListModel::kStockWarningPushNotification);
    EXPECT_EQ(h.sentOfType(107).size(), 1);
    win->viewWillDisappear();
    h.sent.clear();
    QVNotificationCenter::defaultCenter().postNotification(QVBaseMarketListModel::kStockWarningPushNotification);
    // Both notifications are posted before the single check, so an empty list shows that a hidden
    // window answers neither the alert push nor the permission change.
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                           nullptr, {{QVMarketPermission::kObjectKey, 1}});
    EXPECT_TRUE(h.sent.isEmpty());
}

} // namespace
