// The compact watchlist list's data side: the full refresh in chunks, the tick schedule, the real-
// time count, answers merged into the group's shared models, removal re-selection, the pushes'
// throttle and writes, the blink reference, the subscriptions around scrolling and resizing.
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"

#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "watchlist/model/QVFasterOptionalStockListModel.h"

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

using List = QVFasterOptionalStockListModel;

// Drives the list with the harness's clock, sender and scheduler, so no test waits or needs a
// connection. Requests pile up in h.sent, and work the list puts off runs when a test calls
// h.runDue() or h.advanceTo().
struct CompactFixture : ::testing::Test {
    FeedHarness h;
    FakeGrid grid;
    std::unique_ptr<List> list;
    QVOptionalStocksManager* manager = nullptr;
    // One call of the push subscriber. The hook's fourth argument is not kept, as no test looks at
    // it.
    struct Sub {
        bool on;
        QString topic;
        QVariantList pairs;
    };
    // Calls in the order made, subscribing and cancelling mixed. Tests clear it before the step
    // they measure.
    QList<Sub> subs;

    void SetUp() override
    {
        manager = &startSession();
        manager->uiComponets().setNeedSmartSort(false);
        setHkLevel("LV2");
        // One second between redraws of a row. The throttle test reckons with this value, and the
        // floor test replaces it with 0.1.
        QVClientConfig::shareClientConfig().setPushFrequencyNum(1.0);
        list = std::make_unique<List>();
        list->setClock(h.clock());
        list->setRequestSender(h.sender());
        list->setScheduler(h.scheduler());
        list->setGrid(&grid);
        list->setHqInitedSource([] { return true; });
        list->setPushSubscriber([this](bool on, const QString& topic, const QVariantList& pairs, const QString&) {
            subs << Sub{on, topic, pairs};
        });
    }
    // The feed goes first: its hooks reach the fixture's members.
    void TearDown() override { list.reset(); }
    // Makes the given all group current and runs what is due now. Loading sends a full refresh of
    // its own, so with a small group h.sent already holds that request on return, and a test that
    // counts later requests clears h.sent first. Beyond 200 stocks the further chunks are still
    // waiting in the scheduler.
    void show(const MemberOptStockGroup& all)
    {
        loadGroups(*manager, {all});
        list->setCurrentGroup(manager->allGroup());
        list->loadLocalStcokData();
        h.runDue();
    }
    // Leaves the previous close unset. A regular push measures its change against the model's own
    // previous close, so tests set that on the model. The extended-hours cases add it to the push
    // themselves.
    StatisticsNotify push(const char* code, const char* last, const char* status = "")
    {
        StatisticsNotify p;
        p.set_stockcode(code);
        p.set_lastprice(last);
        p.set_status(status);
        return p;
    }
};

TEST_F(CompactFixture, FullRefreshGoesInChunksOfTwoHundred)
{
    struct Case {
        int stocks;
        QList<int> sizes;
        QList<int> atMs;
    };
    // 450 stocks leave as 200, 200 and 50, each chunk 100 ms after the one before it. Exactly 200
    // is the boundary: it makes one request, with no empty chunk after it.
    for (const Case& c : {Case{450, {200, 200, 50}, {0, 100, 200}}, Case{200, {200}, {0}}, Case{1, {1}, {0}}}) {
        SCOPED_TRACE(c.stocks);
        // The cases share one list and harness. Work still scheduled from loading or from the case
        // before would mix its requests with these, and the send times are measured from t0, so
        // the clock goes back to zero as well.
        h.sent.clear();
        h.scheduled.clear();
        h.ms = 0;
        loadGroups(*manager, {allGroupOf(c.stocks)});
        list->setCurrentGroup(manager->allGroup());
        list->separateRefreshAllStock();
        // One second is well past the last chunk, due at 200 ms. Each request records the time it
        // was sent, so running them in one go still shows the gaps.
        h.advanceTo(1.0);
        const auto sent = h.sentOfType(66);
        ASSERT_EQ(sent.size(), c.sizes.size());
        for (qsizetype i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].codes().size(), c.sizes[i]);
            EXPECT_EQ(h.t0.msecsTo(sent[i].at), c.atMs[i]);
            // Only the last chunk says so.
            EXPECT_EQ(sent[i].suffix(), i == sent.size() - 1 ? List::kRefreshLast : QString());
        }
        // The chunks follow the group's stored order without gaps.
        QStringList all;
        for (const auto& r : sent)
            all << r.codes();
        EXPECT_EQ(all, codes(manager->allGroup()->stockArr));
    }
}

TEST_F(CompactFixture, TicksRefreshVisibleRowsThenEverythingEveryTwelveSeconds)
{
    show(allGroupOf(30));
    // The fake grid changes its range without a word, so the list has to be told. From here a
    // visible refresh carries 5 codes and a full one 30, which tells the two apart by size as well
    // as by suffix.
    grid.length = 5;
    list->setVisibleArrChanged(true);
    h.sent.clear();
    struct Tick {
        double at;
        const char* expect; // "", "visible", "full"
    };
    // After the full refresh of loading at 0 s.
    for (const Tick& t : {Tick{3, ""}, Tick{6, "visible"}, Tick{9, "visible"}, Tick{11.9, "visible"}, Tick{12, "full"},
                          Tick{15, ""}, Tick{18, "visible"}}) {
        SCOPED_TRACE(t.at);
        h.sent.clear();
        // Time only moves forward here, and each tick depends on the ones before it, so the rows
        // of the table cannot be reordered. The tick at 3 s is silent because the full refresh at
        // 0 s is too recent, and the one at 15 s because of the full refresh at 12 s. The tick at
        // 11.9 s shows that the full refresh does not come early.
        h.advanceTo(t.at);
        list->threeSecondRefresh();
        h.runDue();
        const auto sent = h.sentOfType(66);
        const QString expect = QString::fromLatin1(t.expect);
        if (expect.isEmpty()) {
            EXPECT_TRUE(sent.isEmpty());
        } else if (expect == u"visible") {
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent[0].suffix(), List::kRefreshVisible);
            EXPECT_EQ(sent[0].codes().size(), 5);
        } else {
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent[0].suffix(), List::kRefreshLast);
            EXPECT_EQ(sent[0].codes().size(), 30);
        }
    }
}

TEST_F(CompactFixture, EmptyGroupReloadsOnEachTickAndAsksNothing)
{
    // The clock stands still throughout this test, so what the ticks do depends on the group's
    // content and not on time passed.
    show(allGroupOf(0));
    EXPECT_TRUE(list->dataArray().isEmpty());
    const int reloads = grid.reloads;
    list->threeSecondRefresh();
    list->threeSecondRefresh();
    h.runDue();
    EXPECT_TRUE(h.sent.isEmpty());
    // An empty group must not count as refreshed. Were a date noted here, the tick after the
    // stocks arrive would be taken as too soon after a refresh and would ask for nothing.
    EXPECT_FALSE(list->lastReqOrderedDate().isValid());
    EXPECT_EQ(grid.reloads, reloads + 2); // the group was read again each time

    // Nobody tells the list about the new stocks. The next tick finds them because it reads an
    // empty group again, and it asks for their quotes in the same turn.
    loadGroups(*manager, {allGroupOf(2)});
    list->threeSecondRefresh();
    h.runDue();
    EXPECT_EQ(list->dataArray().size(), 2);
    EXPECT_EQ(h.sentOfType(66).size(), 1);
}

TEST_F(CompactFixture, RealTimeCountOnlyForUsersWithoutRealTimeHongKongQuotes)
{
    // The all group's first 20 Hong Kong stocks are the real-time ones.
    show(allGroupOf(25, {{"AAPL", "20000"}}));
    struct Case {
        const char* level;
        const char* expected; // empty: unset
    };
    // 25 Hong Kong stocks and AAPL fit in one chunk, so one request carries the count. For BMP it
    // stops at 20 although 25 qualify by market. The empty expectation also matches a null text,
    // since QString compares the two as equal.
    for (const Case& c : {Case{"LV2", ""}, Case{"LV1", ""}, Case{"BMP", "20"}}) {
        SCOPED_TRACE(c.level);
        setHkLevel(c.level);
        h.sent.clear();
        list->separateRefreshAllStock();
        h.runDue();
        ASSERT_EQ(h.sent.size(), 1);
        EXPECT_EQ(h.sent[0].hkNeedRealTimeNum, QString::fromLatin1(c.expected));
    }
    // "0" when none of the requested stocks is real time.
    setHkLevel("BMP");
    h.sent.clear();
    // This call sends at once, without the scheduler. The user is still one who gets a count, so a
    // request with no Hong Kong stock says "0" and does not leave the field unset.
    list->refreshDataWithArray({manager->allGroup()->stockMap.value("AAPL")}, "x", false);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].hkNeedRealTimeNum, "0");
    EXPECT_EQ(h.sent[0].codesText, R"([{"securityCode":"AAPL","dataType":"20000"}])");
}

TEST_F(CompactFixture, AnswersWriteTheGroupsSharedModelsOnly)
{
    show(allGroupOf(3));
    const auto sent = h.sentOfType(66);
    ASSERT_EQ(sent.size(), 1);
    const auto shared = manager->allGroup()->stockMap.value("00001.HK");
    // The second code is not in the group. An answer may name such a stock, and the list has to
    // pass over it and still write the one it knows.
    list->detailListCallBack(*detailAnswer(sent[0].id, {{"00001.HK", "11.50"}, {"09999.HK", "1.00"}}));
    // Compared as a number, so the decimals the price is written with do not matter.
    EXPECT_DOUBLE_EQ(num(shared->lastPrice()), 11.5);
    EXPECT_EQ(list->stockMap().value("00001.HK")->stockModel(), shared); // the group's object, not a copy

    // Not its own, or refused: nothing changes.
    List other;
    // The request id tells which list asked. This one is made for another list, so the answer must
    // be ignored although its code is in the group. The next answer has the right id but a failure
    // status. Their prices differ, so a wrong value shows which of the two got through.
    list->detailListCallBack(*detailAnswer(CommonTools::generalRequestID(&other), {{"00001.HK", "99.00"}}));
    list->detailListCallBack(*detailAnswer(sent[0].id, {{"00001.HK", "98.00"}}, 1));
    EXPECT_DOUBLE_EQ(num(shared->lastPrice()), 11.5);

    // A code removed from the group meanwhile changes nothing.
    const auto removed = manager->allGroup()->stockMap.value("00003.HK");
    // The pointer to the third stock was taken before this reload, so its model can still be read
    // after the group has let it go. The late answer below carries the id of a request made while
    // the stock was still there.
    loadGroups(*manager, {allGroupOf(2)});
    list->detailListCallBack(*detailAnswer(sent[0].id, {{"00003.HK", "12.00"}}));
    EXPECT_NE(num(removed->lastPrice()), 12.0);
}

TEST_F(CompactFixture, AutomaticVisibleRefreshLeavesOutRowsThatWouldNotChange)
{
    setHkLevel("BMP");
    show(allGroupOf(3));
    manager->allGroup()->stockMap.value("00001.HK")->setLastPrice("10.00");
    h.sent.clear();
    // The argument marks the refresh as automatic, and only then are rows skipped. The first stock
    // was just given a price and drops out, while the other two show none yet and are asked for.
    list->refreshVisibleStocksDetailData(true);
    ASSERT_EQ(h.sent.size(), 1);
    // A Hong Kong stock of a delayed-quote user that shows a price is not asked for again.
    EXPECT_EQ(h.sent[0].codes(), QStringList({"00002.HK", "00003.HK"}));
    // Not automatic: every visible row.
    h.sent.clear();
    list->refreshVisibleStocksDetailData(false);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].codes().size(), 3);
}

TEST_F(CompactFixture, RemovalSelectsTheNewLastRowOrTheRowThatMovedUp)
{
    show(allGroupOf(5));
    QList<qint64> chosen;
    list->changeSelectForRowBlock = [&](qint64 row) { chosen << row; };
    struct Case {
        qint64 selected;
        int remaining;
        qint64 expected;
    };
    // The row chosen is the old one, held to the new last row. With row 4 of five selected and
    // four stocks left, it becomes 3. With row 2 selected it stays 2, which now holds the stock
    // that was below.
    for (const Case& c : {Case{4, 4, 3}, Case{2, 4, 2}}) {
        chosen.clear();
        show(allGroupOf(5));
        list->setSelectRowIndexSet({c.selected});
        // Called while the old selection and the old rows still stand, since the row to choose
        // later is worked out from them. The reload after it brings the shorter list.
        list->removeStockList();
        loadGroups(*manager, {allGroupOf(c.remaining)});
        list->queryStocksArray();
        // The new selection comes half a second after the list is read again: nothing at 0.49 s,
        // one call at 0.51 s. advanceTo takes seconds from the start while h.ms is in
        // milliseconds, hence the division.
        h.advanceTo(h.ms / 1000.0 + 0.49);
        EXPECT_TRUE(chosen.isEmpty());
        h.advanceTo(h.ms / 1000.0 + 0.02);
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen[0], c.expected);
    }
}

TEST_F(CompactFixture, PushesWithinOneIntervalLeaveOnlyTheNewestApplied)
{
    show(allGroupOf(1));
    const auto model = manager->allGroup()->stockMap.value("00001.HK");
    // A regular push's change is worked out from the model's previous close, so the model needs
    // one before the first push.
    model->setPreClosePrice("10.00");
    list->hqPushInitSuccessNotyEvent(); // fresh throttles
    QStringList drawn;
    grid.onRowReload = [&](qint64) { drawn << model->lastPrice(); };
    // The push at 0 s is drawn at once. Those at 0.2, 0.5 and 0.9 s fall within the second that
    // follows, and each takes the place of the one waiting, so 10.20 and 10.30 are never drawn and
    // 10.40 comes at 1 s.
    const QList<std::pair<double, const char*>> pushes{{0.0, "10.10"}, {0.2, "10.20"}, {0.5, "10.30"}, {0.9, "10.40"}};
    for (const auto& [at, price] : pushes) {
        h.setSeconds(at);
        list->pushCallBack(push("00001.HK", price), 0);
    }
    EXPECT_EQ(drawn, QStringList({"10.10"}));
    const auto d = list->delayModelMap().value("00001.HK");
    ASSERT_TRUE(d && d->isDelaying());
    EXPECT_EQ(d->fireDate(), h.t0.addSecs(1)); // f after the last redraw
    h.setSeconds(1.0);
    // Fires the delay by hand, with the clock already at its fire date, so the test needs no
    // running timer.
    d->delaySelector();
    EXPECT_EQ(drawn, QStringList({"10.10", "10.40"}));
    EXPECT_EQ(model->lastPrice(), "10.40");
}

TEST_F(CompactFixture, ConfiguredIntervalBelowTheFloorThrottlesAtPointThree)
{
    // Set before the throttles are made anew below, so they work with this value and not with the
    // fixture's one second.
    QVClientConfig::shareClientConfig().setPushFrequencyNum(0.1);
    show(allGroupOf(1));
    manager->allGroup()->stockMap.value("00001.HK")->setPreClosePrice("10.00");
    list->hqPushInitSuccessNotyEvent();
    list->pushCallBack(push("00001.HK", "10.10"), 0);
    // 0.2 s tells the two intervals apart. With the configured 0.1 s this push would be drawn at
    // once, while under the floor of 0.3 s it has to wait until 300 ms after the first.
    h.setSeconds(0.2);
    list->pushCallBack(push("00001.HK", "10.20"), 0);
    const auto d = list->delayModelMap().value("00001.HK");
    ASSERT_TRUE(d->isDelaying());
    EXPECT_EQ(d->fireDate(), h.t0.addMSecs(300));
}

TEST_F(CompactFixture, PushWritesFollowThePushKindAndSession)
{
    show(allGroupOf(0, {{"AAPL", "20000"}}));
    auto& config = QVClientConfig::shareClientConfig();
    struct Case {
        const char* name;
        int pushType;
        qint64 session;
        const char* preClose; // the model's
        const char* pushPreClose;
        const char* last;
        const char* field;
        const char* expected;
        const char* status;
    };
    // Regular pushes take the previous close from the model: 11.00 against 10.00 gives 10.00
    // percent, and 11.20 gives a change of 1.20. Extended-hours pushes bring their own: 10.50
    // against 10.00 gives 5.00, and 9.00 gives -10.00. With a previous close of 0 the change reads
    // 0.00 instead of being divided by it. An overnight push leaves the regular last price empty.
    const Case cases[] = {
        {"regular", 0, 1, "10.00", "", "11.00", "highAndLowLimited", "10.00", "2"},
        {"regular change in the price's decimals", 0, 1, "10.00", "", "11.20", "highAndLow", "1.20", "2"},
        {"regular zero price", 0, 1, "10.00", "", "0", "status", "", ""},
        {"regular without previous close", 0, 1, "", "", "11.00", "status", "", ""},
        {"pre-market", 1, -1, "", "10.00", "10.50", "bfQuoteChange", "5.00", "2"},
        {"after-hours", 1, -2, "", "10.00", "9.00", "afQuoteChange", "-10.00", "2"},
        {"pre-market without previous close", 1, -1, "", "0", "10.50", "bfQuoteChange", "0.00", "2"},
        {"overnight", 2, -3, "10.00", "", "12.00", "lastPrice", "", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = manager->allGroup()->stockMap.value("AAPL");
        // Every case writes to the same AAPL model, so what the case before left must go, or a
        // push that writes nothing could still find the expected text.
        m->setLastPrice({});
        m->setStatus({});
        m->setHighAndLowLimited({});
        m->setHighAndLow({});
        m->setBfQuoteChange({});
        m->setAfQuoteChange({});
        m->setBfPreClosePrice({});
        m->setAfPreClosePrice({});
        m->setBfLastPrice({});
        m->setAfLastPrice({});
        m->setPreClosePrice(QString::fromLatin1(c.preClose));
        // Push type 1 serves both before and after the regular session. The session set here
        // decides whether the bf or the af fields are written, so it has to be set before the push
        // is applied.
        config.setBefAfterMarketType(c.session);
        StatisticsNotify p = push("AAPL", c.last, c.status);
        p.set_preclose(c.pushPreClose);
        // Goes past pushCallBack and its throttle, so each case is written at once however quickly
        // the cases follow one another.
        list->_setPushObj(p, list->stockMap().value("AAPL"), c.pushType);
        EXPECT_EQ(m->textForKey(QString::fromLatin1(c.field)), QString::fromLatin1(c.expected));
    }
    // The configuration is one shared object that outlives this test. Left at the overnight
    // session, it would change how pushes are written in later tests.
    config.setBefAfterMarketType(1);
}

TEST_F(CompactFixture, BlinkComparesWithThePriceShownBeforeThePush)
{
    show(allGroupOf(1));
    const auto model = manager->allGroup()->stockMap.value("00001.HK");
    model->setPreClosePrice("10.00");
    model->setLastPrice("10.00");
    list->hqPushInitSuccessNotyEvent();
    QString reference;
    // Looks at the reference while the row is being redrawn, the moment it is needed. It must
    // still hold 10.00 then and move on to 10.30 only afterwards. If it moved first, old and new
    // price would be equal and there would be no change to show.
    grid.onRowReload = [&](qint64) {
        const auto d = list->delayModelMap().value("00001.HK");
        reference = std::static_pointer_cast<QVStockModel>(d->entityModel())->lastPrice();
    };
    list->pushCallBack(push("00001.HK", "10.30"), 0);
    EXPECT_EQ(reference, "10.00");
    EXPECT_EQ(std::static_pointer_cast<QVStockModel>(list->delayModelMap().value("00001.HK")->entityModel())->lastPrice(),
              "10.30");
}

TEST_F(CompactFixture, OnlyVisibleRowsTakingPushesAreSubscribedAndScrollingDropsThem)
{
    setHkLevel("BMP");
    // Being on this list makes 02999.HK a grey market stock. It therefore takes pushes even for a
    // user whose other Hong Kong quotes are delayed, and AAPL takes them through the permission
    // set on the next line.
    QVClientConfig::shareClientConfig().setPreIpoList({"02999.HK"});
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    show(allGroupOf(1, {{"AAPL", "20000"}, {"02999.HK", "10000"}, {"00005.HK", "10000"}}));
    grid.length = 3; // 00001.HK, AAPL, 02999.HK
    list->setVisibleArrChanged(true);
    subs.clear();
    list->hqPushInitSuccessNotyEvent();
    // The delayed Hong Kong stock takes no pushes: no throttle, no subscription.
    EXPECT_FALSE(list->delayModelMap().contains("00001.HK"));
    EXPECT_TRUE(list->delayModelMap().contains("AAPL"));
    // A topic may be subscribed in several calls, so the pairs are added up. QMap also sorts its
    // keys, which makes the check below independent of the order of the calls.
    QMap<QString, QVariantList> on;
    for (const Sub& s : subs)
        if (s.on)
            on[s.topic] += s.pairs;
    EXPECT_EQ(on.keys(), QStringList({"11", "23"})); // no request for the grey market
    EXPECT_EQ(on["11"].size(), 2);
    // The pair is wrapped in a QVariant so that it counts as one element of the list. Otherwise
    // the code and the data type would be two elements.
    EXPECT_EQ(on["23"], QVariantList{QVariant(QVariantList{"AAPL", "20000"})});

    subs.clear();
    // The start of a scroll cancels both topics at once, without waiting for the scheduler,
    // because the visible rows are about to change.
    list->scrollViewWillStartLiveScroll();
    QStringList cancelled;
    for (const Sub& s : subs)
        if (!s.on)
            cancelled << s.topic;
    EXPECT_EQ(cancelled, QStringList({"11", "23"}));
    EXPECT_TRUE(list->subscribeDataArray().isEmpty());
    // A push while scrolling is dropped.
    const qint64 before = list->pushRedrawCount();
    list->pushCallBack(push("AAPL", "150.00"), 0);
    EXPECT_EQ(list->pushRedrawCount(), before);

    // Scrolling stops on other rows: they are subscribed and asked for.
    grid.first = 3;
    grid.length = 1;
    subs.clear();
    h.sent.clear();
    list->scrollViewDidEndLiveScroll();
    // The request leaves directly at the scroll's end and holds just the row now in view. A stock
    // that takes no pushes still needs its quote asked for.
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].codes(), QStringList({"00005.HK"}));
    EXPECT_TRUE(subs.isEmpty()); // 00005.HK takes no pushes for this user

    // The quotes asked for at a scroll's end are an automatic refresh: a delayed row that shows
    // a price already is not asked for again.
    manager->allGroup()->stockMap.value("00005.HK")->setLastPrice("50.00");
    list->scrollViewWillStartLiveScroll();
    h.sent.clear();
    list->scrollViewDidEndLiveScroll();
    EXPECT_TRUE(h.sent.isEmpty());
}

TEST_F(CompactFixture, ResizingDropsSubscriptionsAndRenewsThemWhenStill)
{
    show(allGroupOf(3));
    list->viewDidAppear(); // a list on screen (a hidden one has nothing to renew)
    h.runDue();
    list->clipViewBoundsDidChange(); // the first frame notification only counts
    EXPECT_FALSE(list->subscribeDataArray().isEmpty());
    list->clipViewBoundsDidChange();
    EXPECT_TRUE(list->subscribeDataArray().isEmpty());
    h.sent.clear();
    list->clipViewBoundsDidChange(); // moves the renewal on
    // Called by hand in place of the timer. The third notification put the renewal off, so nothing
    // is subscribed until the frame has been still.
    list->myBoundsDidEndChanging();  // the debounce fires
    h.runDue();
    EXPECT_FALSE(list->subscribeDataArray().isEmpty());
    ASSERT_EQ(h.sent.size(), 1);
    // The renewal also asks for quotes again, as a full refresh: three stocks make a single chunk,
    // which is therefore the last one.
    EXPECT_EQ(h.sent[0].suffix(), List::kRefreshLast);
}

TEST_F(CompactFixture, LastChunkAnswerSortsByTheUsersSortAndRenumbersRows)
{
    show(allGroupOf(3));
    // Set before the answer arrives, because the rows are put in order when the last chunk is
    // answered. Prices 1, 3 and 2 then give the second stock, the third and the first.
    list->setSort("lastPrice", "DESC");
    const auto sent = h.sentOfType(66);
    ASSERT_FALSE(sent.isEmpty());
    list->detailListCallBack(
        *detailAnswer(sent.last().id, {{"00001.HK", "1.00"}, {"00002.HK", "3.00"}, {"00003.HK", "2.00"}}));
    // Joins code and row number in one text, so a row that moved but kept its old number fails
    // too.
    QStringList order;
    for (const auto& row : list->dataArray())
        order << row->stockModel()->securityCode() + u'@' + QString::number(row->listIdx());
    EXPECT_EQ(order, QStringList({"00002.HK@0", "00003.HK@1", "00001.HK@2"}));
}

} // namespace

namespace {

TEST(WatchlistQuoteRecords, RecordsFillTheModelThroughItsMapping)
{
    QVStockModel m;
    m.initWithCode("00700.HK", "腾讯控股", "10000");
    m.setLastPrice("300.0");
    // Held here and left out of the record, to show that a merge also clears what the record does
    // not mention. An unset protobuf text reads as empty.
    m.setVolume("100");
    HqDetailBySecurityCodesVO vo;
    vo.set_securitycode("00700.HK");
    vo.set_datatype("10000");
    vo.set_name("未知股票");   // never replaces a name
    vo.set_lastprice("");       // an empty text clears
    vo.set_pettm("12.3");       // an alias of peTtm
    vo.set_parentcode("00001.HK");
    vo.set_status("2");
    vo.set_highandlowlimited("1.50");
    qv::watchlistquotes::mergeRecordFields(vo, m);
    EXPECT_EQ(m.name(), "腾讯控股");
    EXPECT_EQ(m.lastPrice(), "");
    EXPECT_EQ(m.volume(), ""); // unset in the record
    EXPECT_EQ(m.peTtm(), "12.3");
    EXPECT_EQ(m.relatedSecurityCode(), "00001.HK");
    EXPECT_EQ(m.status(), "2");
    EXPECT_EQ(m.highAndLowLimited(), "1.50");
    EXPECT_EQ(m.marketType(), 0);

    // The codes text keeps the member order and escapes what needs it.
    auto odd = std::make_shared<QVStockModel>();
    // A quotation mark in a code would end the JSON text early if it were not escaped.
    odd->initWithCode("A\"B", "n", "20000");
    EXPECT_EQ(qv::watchlistquotes::codesText({odd}), R"([{"securityCode":"A\"B","dataType":"20000"}])");
    EXPECT_EQ(qv::watchlistquotes::codesText({}), "[]");
}

// The 66 record's upper-case ratio fields land on the model's fields of the same meaning: the
// PE column sorts on `pe`, the TTM columns read `epsTtm`, `payoutRatioTtm` and `dividendRatioTtm`.
TEST(WatchlistQuoteRecords, UpperCaseRatioFieldsLandOnTheirModelFields)
{
    QVStockModel m;
    m.initWithCode("00700.HK", "腾讯控股", "10000");
    HqDetailBySecurityCodesVO vo;
    vo.set_securitycode("00700.HK");
    vo.set_datatype("10000");
    // Each field gets a different value, so a text that lands on a neighbour, such as pe on peTtm,
    // is noticed.
    vo.set_pe("11.10");
    vo.set_pb("2.20");
    vo.set_pettm("33.30");
    vo.set_epsttm("4.44");
    vo.set_payoutratiottm("55.00");
    vo.set_dividendratiottm("6.60");
    qv::watchlistquotes::mergeRecordFields(vo, m);
    EXPECT_EQ(m.pe(), "11.10");
    EXPECT_EQ(m.pb(), "2.20");
    EXPECT_EQ(m.peTtm(), "33.30");
    EXPECT_EQ(m.epsTtm(), "4.44");
    EXPECT_EQ(m.payoutRatioTtm(), "55.00");
    EXPECT_EQ(m.dividendRatioTtm(), "6.60");
}

// A record's texts replace the model's only where they read differently (ASCII compared in
// place, anything else decoded), and the identity and status keys land as the model's own
// key-value assignment puts them.
TEST(WatchlistQuoteRecords, TextsAndStatusKeysLandAsTheKeyValueAssignmentPutsThem)
{
    struct Case {
        const char* held;
        const char* answered;
    };
    // The pairs cover a text that grows, shrinks, stays or is emptied, in ASCII and beyond. In
    // "ab" against "aé" both have two characters, but the answer has three bytes, so comparing
    // lengths in bytes and characters would mislead.
    const Case texts[] = {{"abc", "abcd"}, {"abcd", "abc"}, {"abc", "abc"}, {"腾讯", "腾讯控股"},
                          {"腾讯控股", "腾讯"}, {"腾讯", "腾讯"}, {"ab", "aé"}, {"", "x"}, {"x", ""}};
    for (const Case& c : texts) {
        QVStockModel m;
        m.initWithCode("00700.HK", "n", "10000");
        m.setIndustryName(QString::fromUtf8(c.held));
        HqDetailBySecurityCodesVO vo;
        vo.set_securitycode("00700.HK");
        vo.set_datatype("10000");
        vo.set_industryname(c.answered);
        qv::watchlistquotes::mergeRecordFields(vo, m);
        EXPECT_EQ(m.industryName(), QString::fromUtf8(c.answered)) << c.held << " <- " << c.answered;
    }

    struct Keys {
        const char* name;
        const char* status;
        const char* isValid;
    };
    const Keys keys[] = {{"", "", ""}, {"Alpha_Beta", "3", "1"}, {"未知股票", "2", "0"}};
    for (const Keys& k : keys) {
        // One model takes the record, the other the same values through setValueForKey, which
        // serves as the expected result. Both start with status "9", so an empty status in the
        // answer has something to replace.
        QVStockModel merged, assigned;
        for (QVStockModel* m : {&merged, &assigned}) {
            m->initWithCode("00700.HK", "腾讯控股", "10000");
            m->setStatus("9");
        }
        HqDetailBySecurityCodesVO vo;
        vo.set_securitycode("00700.HK");
        vo.set_datatype("10000");
        vo.set_name(k.name);
        vo.set_status(k.status);
        vo.set_isvalid(k.isValid);
        qv::watchlistquotes::mergeRecordFields(vo, merged);
        // The merge keeps the held name when it meets this text, so the assigned model must not
        // take it either.
        if (QString::fromUtf8(k.name) != "未知股票")
            assigned.setValueForKey(QString::fromUtf8(k.name), "name");
        assigned.setValueForKey(QString::fromUtf8(k.status), "status");
        assigned.setValueForKey(QString::fromUtf8(k.isValid), "isValid");
        // statusDescr is compared although nothing here sets it, so whatever else assigning a
        // status does must come out alike too.
        for (const char* key : {"securityCode", "dataType", "name", "status", "statusDescr", "isValid"})
            EXPECT_EQ(merged.textForKey(key), assigned.textForKey(key)) << key << " of " << k.name;
    }
}

// A merge reads the model's marks to skip texts it knows are empty. Against the same merges onto a
// model whose every field is marked before each answer (every text read and emptied one by one),
// a model carried along by its marks ends alike after each answer of a sequence: texts and their
// null-ness, identity and status, through the whole 66 path (list display values, pre- and
// after-market figures), with writes from elsewhere between the answers.
TEST(WatchlistQuoteRecords, MergesSkippingEmptyTextsByTheirMarksMatchReadingEveryText)
{
    using F = QVStockModel::TextField;
    using Record = std::shared_ptr<google::protobuf::Message>;
    // Sets the code and whatever the step fills in. Every other field stays unset and so counts as
    // answered empty. The record is returned as a plain Message so that a step can also use
    // another record type.
    auto detail = [](std::function<void(HqDetailBySecurityCodesVO&)> fill) {
        auto vo = std::make_shared<HqDetailBySecurityCodesVO>();
        vo->set_securitycode("00700.HK");
        fill(*vo);
        return Record(vo);
    };
    struct Step {
        const char* what;
        Record record;
        bool wholePath; // the 66 path (display values) or the fields alone
        std::function<void(QVStockModel&)> elsewhere;
    };
    const Step steps[] = {
        {"a full answer", detail([](HqDetailBySecurityCodesVO& vo) {
             vo.set_datatype("10000");
             vo.set_name("Alpha");
             vo.set_lastprice("10.5");
             vo.set_precloseprice("10");
             vo.set_highandlow("0.5");
             vo.set_highandlowlimited("5.00");
             vo.set_volume("1000");
             vo.set_turnoverratio("1.5");
             vo.set_pettm("12.3");
             vo.set_bflastprice("10.6");
             vo.set_bfprecloseprice("10.5");
             vo.set_status("2");
             vo.set_industryname("行业");
         }),
         true, nullptr},
        {"an answer with the code only", detail([](HqDetailBySecurityCodesVO&) {}), true, nullptr},
        {"texts written elsewhere, then an answer without them", detail([](HqDetailBySecurityCodesVO& vo) {
             vo.set_lastprice("10.7");
         }),
         true,
         [](QVStockModel& m) {
             // Four ways of writing a text: a setter, a writable reference, a key and JSON. Each
             // must leave the field's mark set. If one did not, the next merge would take the
             // field for empty, skip it and leave the old text standing.
             m.setOpenPrice(QStringLiteral("9.9"));
             m.textField(F::highPrice) = QStringLiteral("11");
             m.setValueForKey(QStringLiteral("0.8"), QStringLiteral("turnOverRatio"));
             m.modelSetWithJSON(QJsonObject{{QStringLiteral("peTTM"), QStringLiteral("8")}});
             m.setAvgPrice(QStringLiteral("10.2")); // not in the answers: kept
         }},
        {"empty texts set in the answer", detail([](HqDetailBySecurityCodesVO& vo) {
             vo.set_lastprice("");
             vo.set_name("");
             vo.set_datatype("");
             vo.set_afprecloseprice("3");
             vo.set_aflastprice("");
         }),
         true, nullptr},
        {"after-hours figures and a changed code text", detail([](HqDetailBySecurityCodesVO& vo) {
             vo.set_aflastprice("3.3");
             vo.set_afprecloseprice("3");
             vo.set_overnightlastprice("3.31");
             vo.set_overnighthighandlow("0.01");
             vo.set_highandlow("-0.2");
             vo.set_name("未知股票");
         }),
         true, [](QVStockModel& m) { m.clearTextField(F::avgPrice); }},
        {"the status as a number in another record type",
         [] {
             // Here the status is a number, not a text, so the merge has to follow the record's
             // own field types. The next step goes back to a text.
             auto vo = std::make_shared<HqPermissionVo>();
             vo->set_status(7);
             return Record(vo);
         }(),
         false, nullptr},
        {"the status as a text again, fields alone", detail([](HqDetailBySecurityCodesVO& vo) {
             vo.set_status("3");
             vo.set_lastprice("10.8");
             vo.set_isvalid("1");
         }),
         false, nullptr},
        {"the fields back on a copy", detail([](HqDetailBySecurityCodesVO& vo) {
             vo.set_datatype("10000");
             vo.set_lastprice("10.9");
             vo.set_dividendratio("2");
             vo.set_status("3");
         }),
         true,
         [](QVStockModel& m) {
             // Copying must carry the marks along with the texts, or the merge that follows would
             // skip fields that are in fact filled.
             const QVStockModel copy = m;
             m = copy;
         }},
    };
    QVStockModel carried, reference;
    for (QVStockModel* m : {&carried, &reference}) {
        m->initWithCode("00700.HK", "Alpha", "10000");
        m->setRemarkName(QStringLiteral("mine"));
    }
    for (const Step& step : steps) {
        // Both models get the same writes, so any difference afterwards comes from the marks
        // alone.
        if (step.elsewhere) {
            step.elsewhere(carried);
            step.elsewhere(reference);
        }
        // Asking for a writable reference is enough to mark a field, so the result is dropped.
        // With all fields marked, the merge has nothing to skip on this model.
        for (size_t f = 0; f < size_t(F::Count); ++f)
            reference.textField(F(f)); // marks every field
        for (QVStockModel* m : {&carried, &reference}) {
            if (step.wholePath)
                qv::watchlistquotes::mergeDetailRecord(*step.record, *m);
            else
                qv::watchlistquotes::mergeRecordFields(*step.record, *m);
        }
        for (size_t f = 0; f < size_t(F::Count); ++f) {
            // as_const picks the reading overload, which sets no mark. Reading carried through the
            // writable one would mark all its fields, and from the next step on both models would
            // take the same path and the test would prove nothing.
            const QString& got = std::as_const(carried).textField(F(f));
            const QString& want = std::as_const(reference).textField(F(f));
            EXPECT_EQ(got, want) << step.what << ", field " << f;
            // QString treats null and empty as equal, so the comparison above cannot see this
            // difference.
            EXPECT_EQ(got.isNull(), want.isNull()) << step.what << ", field " << f;
            // After a merge the marks must be exact, not merely on the cautious side: set where
            // there is text and clear where there is none.
            EXPECT_EQ(carried.hasText(F(f)), !want.isEmpty()) << step.what << ", field " << f;
        }
        for (const char* key : {"securityCode", "dataType", "name", "isValid", "status"})
            EXPECT_EQ(carried.textForKey(key), reference.textForKey(key)) << step.what << ", " << key;
        EXPECT_EQ(carried.marketType(), reference.marketType()) << step.what;
    }
    // The sequence reached what it means to test: cleared, kept and re-filled texts.
    EXPECT_EQ(carried.lastPrice(), reference.lastPrice());
    // Two empty prices would also be equal, so this makes sure the sequence ended with a real one.
    EXPECT_FALSE(carried.lastPrice().isEmpty());
    EXPECT_EQ(carried.avgPrice(), QStringLiteral(""));
    EXPECT_EQ(carried.remarkName(), QStringLiteral("mine"));
    EXPECT_EQ(carried.status(), QStringLiteral("3"));
}

// Bytes into a text as the UTF-8 decoder gives them, whatever the text held and whoever shares it;
// the request's codes text as the JSON writer gives it, escapes and non-ASCII codes included.
TEST(WatchlistQuoteRecords, TextsFromBytesReadAsTheDecoderGivesThem)
{
    // "a\xff" is not valid UTF-8 and must give what the decoder puts in its place. The last entry
    // needs its length spelled out, since a plain literal would stop at the zero byte.
    const std::string bytes[] = {"", "7", "10.51", "1000100", "中文", "a\xff", std::string("a\0b", 3)};
    const QString held[] = {QString(), QStringLiteral(""), QStringLiteral("x"), QStringLiteral("10.500000")};
    for (const std::string& b : bytes)
        for (const QString& h : held) {
            QString text = h;
            const QString other = text; // shares the buffer
            // The text and its copy share one buffer at this point. Writing into it in place
            // without detaching first would change the copy as well.
            qv::watchlistquotes::assignUtf8(text, b);
            EXPECT_EQ(text, QString::fromUtf8(b.data(), qsizetype(b.size()))) << b << " into " << h.toStdString();
            EXPECT_EQ(other, h) << "the sharer keeps its text";
        }

    qv::watchlistquotes::Stocks stocks;
    for (const char* code : {"00700.HK", "A\"B\\C", "中文.SH", "TAB\tX"}) {
        auto s = std::make_shared<QVStockModel>();
        s->initWithCode(QString::fromUtf8(code), "n", "10000");
        stocks << s;
    }
    const QString text = qv::watchlistquotes::codesText(stocks);
    // Reading the text back checks the escapes by their meaning, for the quote, backslash, tab and
    // non-ASCII codes alike. The order of the members is lost in parsing, so the start of the text
    // is also compared literally below.
    const QJsonArray parsed = QJsonDocument::fromJson(text.toUtf8()).array();
    ASSERT_EQ(parsed.size(), 4);
    for (qsizetype i = 0; i < parsed.size(); ++i)
        EXPECT_EQ(parsed[i].toObject().value(u"securityCode").toString(), stocks[i]->securityCode());
    EXPECT_TRUE(text.startsWith(R"([{"securityCode":"00700.HK","dataType":"10000"},{"securityCode":"A\"B\\C")"));
    EXPECT_EQ(qv::watchlistquotes::detailRequest(stocks).securitycodes(), text.toStdString());
}

} // namespace
