// The market list model without a server: the rows around the visible range, the real-time
// allowance, the refresh tick against a clock moved by hand, answers (stale, partial, for another
// stock), the row cache, the board row, pushes and the local re-sort.
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "models/market/MarketListRange.h"
#include "proto/push.pb.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include <gtest/gtest.h>

using namespace marketlisttest;
using qv::marketlist::RowRange;

namespace {

struct PageCounter : MarketSendDataDelegate {
    int ticks = 0;
    int selections = 0;
    std::shared_ptr<QVStockModel> lastSelected;
    QVariantMap lastData;
    void threeSecondsRefresh() override { ++ticks; }
    void selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock) override
    {
        ++selections;
        lastSelected = stock;
    }
    void sendData(const QVariantMap& data) override { lastData = data; }
};

TEST(MarketListRange, VisibleRangeAndRowsAround)
{
    using qv::marketlist::RefreshKind;
    EXPECT_EQ(qv::marketlist::clipVisibleRange({95, 20}, 100), (RowRange{95, 5}));
    EXPECT_TRUE(qv::marketlist::clipVisibleRange({100, 20}, 100).isNone());
    EXPECT_TRUE(qv::marketlist::clipVisibleRange({-1, 0}, 100).isNone());
    EXPECT_TRUE(qv::marketlist::clipVisibleRange({0, 20}, 0).isNone());
    EXPECT_TRUE(qv::marketlist::rowsAround({}, 100, RefreshKind::Manual).isNone());
}

// The rows a detail request asks for, with 100 rows on the list, through the request itself.
TEST(MarketListModel, DetailRequestsCoverTheVisibleRowsAndTheirMargins)
{
    setHkLevel("LV2");
    LoadedList l(1001, hkCodes(100));
    ASSERT_EQ(l.list->dataArrM().size(), 100);
    struct Case {
        RowRange visible;
        bool manual;
        int first;
        int last;
    };
    const Case cases[] = {
        {{50, 20}, true, 40, 79}, {{50, 20}, false, 40, 79}, {{75, 20}, true, 65, 99}, {{75, 20}, false, 65, 99},
        {{62, 20}, true, 52, 99}, {{62, 20}, false, 52, 91}, {{5, 20}, true, 0, 39},   {{5, 20}, false, 0, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible.location << "," << c.visible.length << (c.manual ? " manual" : " periodic"));
        l.grid.visible = c.visible;
        l.sent.clear();
        if (c.manual)
            l.list->manualRefreshVisibleListDetailData();
        else
            l.list->refreshVisibleDataSuported();
        ASSERT_EQ(l.count(10104), 1);
        EXPECT_EQ(detailCodes(*l.last(10104)), hkCodes(c.last - c.first + 1, c.first));
        EXPECT_EQ(l.last(10104)->id.endsWith(QStringLiteral("__manual")), c.manual);
        EXPECT_EQ(as<HqRealTimeQueryDetailListRequest>(*l.last(10104)).markettype(), "HK");
    }
    // No visible range: nothing is asked.
    l.grid.visible = {-1, 0};
    l.sent.clear();
    l.list->manualRefreshVisibleListDetailData();
    EXPECT_EQ(l.count(10104), 0);
}

TEST(MarketListModel, RealTimeAllowanceOfBasicMarketPriceUsers)
{
    // 40 rows; among the first 20 an index, a board and a futures main contract.
    HqPublicQueryListResponse payload;
    const QStringList codes = hkCodes(40);
    for (int i = 0; i < codes.size(); ++i) {
        auto* vo = payload.add_stockcode();
        vo->set_securitycode(codes[i].toStdString());
        vo->set_datatype(i == 3 ? "10001" : i == 7 ? "10006" : i == 12 ? "10009" : "10000");
    }
    struct Case {
        const char* level;
        const char* expected;
    };
    for (const Case& c : {Case{"BMP", "17"}, Case{"LV1", ""}, Case{"LV2", ""}}) {
        SCOPED_TRACE(c.level);
        QVDataCenter::resetForTesting();
        setHkLevel(c.level);
        LoadedList l(1001, {});
        l.list->pbRequestStockFundationInfoListCallback(answer(l.last(10103)->id, &payload));
        l.grid.visible = {0, 20};
        l.sent.clear();
        l.list->manualRefreshVisibleListDetailData();
        ASSERT_EQ(l.count(10104), 1);
        const auto& m = as<HqRealTimeQueryDetailListRequest>(*l.last(10104));
        EXPECT_EQ(detailCodes(*l.last(10104)).size(), 40);
        EXPECT_EQ(m.hkneedrealtimenum(), c.expected);
    }
    // Plain stocks only: at most 20 count, and rows 20 to 39 never do.
    setHkLevel("BMP");
    LoadedList all(1001, hkCodes(40, 500));
    all.grid.visible = {25, 10};
    all.sent.clear();
    all.list->manualRefreshVisibleListDetailData(); // rows 15 to 39: five of the first 20
    EXPECT_EQ(as<HqRealTimeQueryDetailListRequest>(*all.last(10104)).hkneedrealtimenum(), "5");
    all.grid.visible = {0, 20};
    all.list->manualRefreshVisibleListDetailData();
    EXPECT_EQ(as<HqRealTimeQueryDetailListRequest>(*all.last(10104)).hkneedrealtimenum(), "20");
}

TEST(MarketListModel, TickAsksForTheFullListTwelveSecondsAfterTheLastOne)
{
    setHkLevel("LV2");
    LoadedList l(1001, hkCodes(30));
    PageCounter page;
    l.list->setDelegate(&page);
    l.sent.clear();
    l.clock.advanceMs(11900);
    l.list->threeSecondEvent();
    EXPECT_EQ(l.count(10103), 0);
    ASSERT_EQ(l.count(10104), 1);
    EXPECT_FALSE(l.last(10104)->id.endsWith(QStringLiteral("__manual")));
    l.clock.advanceMs(100);
    l.list->threeSecondEvent();
    EXPECT_EQ(l.count(10103), 1);
    EXPECT_EQ(page.ticks, 2);

    // While scrolling nothing is asked and the page hears nothing.
    l.sent.clear();
    l.list->gridTableScrollViewBeginScroll();
    l.clock.advanceMs(20000);
    l.list->threeSecondEvent();
    l.list->requestStockFundationInfoList();
    l.list->refreshStockWarningSign();
    EXPECT_TRUE(l.sent.empty());
    EXPECT_EQ(page.ticks, 2);
    l.list->gridTableScrollViewScrollDidEnd();
    ASSERT_EQ(l.count(10104), 1);
    EXPECT_TRUE(l.last(10104)->id.endsWith(QStringLiteral("__manual")));
}

TEST(MarketListModel, BasicMarketPriceHongKongListNeverReloadsItsFullListFromTheTick)
{
    setHkLevel("BMP");
    LoadedList l(1002, hkCodes(30));
    l.sent.clear();
    l.clock.advanceMs(60000);
    l.list->threeSecondEvent();
    EXPECT_EQ(l.count(10103), 0);
    EXPECT_EQ(l.count(10104), 1);
    // A US list of the same user reloads.
    LoadedList us(2001, {QStringLiteral("AAPL"), QStringLiteral("MSFT")}, QStringLiteral("20000"));
    us.sent.clear();
    us.clock.advanceMs(12000);
    us.list->threeSecondEvent();
    EXPECT_EQ(us.count(10103), 1);
    // An empty list asks for its list on every tick.
    LoadedList empty(1001, {});
    empty.sent.clear();
    empty.list->threeSecondEvent();
    EXPECT_EQ(empty.count(10103), 1);
}

TEST(MarketListModel, StaleAnswersAreDroppedAndTheCacheKeepsRowsThatLeft)
{
    setHkLevel("LV2");
    LoadedList l(1001, hkCodes(5));
    const auto rowOf = [&](const QString& code) { return l.list->dataCache().value(code); };
    const auto kept = rowOf(hkCodes(1, 3).first());
    ASSERT_TRUE(kept);
    const auto leaving = rowOf(hkCodes(1, 0).first());
    ASSERT_TRUE(leaving);
    leaving->stockModel()->setLastPrice(QStringLiteral("4.56"));

    // Two requests in flight: the answer to the first arrives last and is dropped.
    l.list->requestStockFundationInfoList();
    const QString first = l.last(10103)->id;
    l.list->requestStockFundationInfoList();
    const QString second = l.last(10103)->id;
    const auto newer = listOf(hkCodes(5, 3));
    const auto older = listOf(hkCodes(3, 100));
    l.list->pbRequestStockFundationInfoListCallback(answer(second, &newer));
    l.list->pbRequestStockFundationInfoListCallback(answer(first, &older));
    ASSERT_EQ(l.list->dataArrM().size(), 5);
    EXPECT_EQ(l.list->dataArrM().first()->stockModel()->securityCode(), hkCodes(1, 3).first());
    // Rows that stayed keep their model; rows that left stay cached with their last quote.
    EXPECT_EQ(rowOf(hkCodes(1, 3).first()), kept);
    EXPECT_EQ(l.list->dataCache().size(), 8);
    EXPECT_EQ(rowOf(hkCodes(1, 0).first()), leaving);

    // An answer of another requester, an error code or without codes changes nothing.
    const auto other = listOf(hkCodes(2, 200));
    l.list->requestStockFundationInfoList();
    PBResponse foreign = answer(CommonTools::generalRequestID(), &other);
    l.list->pbRequestStockFundationInfoListCallback(foreign);
    l.list->pbRequestStockFundationInfoListCallback(answer(l.last(10103)->id, &other, 1));
    const HqPublicQueryListResponse none;
    l.list->pbRequestStockFundationInfoListCallback(answer(l.last(10103)->id, &none));
    EXPECT_EQ(l.list->dataArrM().size(), 5);

    // A detail answer older than the latest detail request is dropped as well.
    l.list->manualRefreshVisibleListDetailData();
    const QString olderDetail = l.last(10104)->id;
    l.list->refreshVisibleDataSuported();
    HqRealTimeQueryDetailListResponse details;
    auto* vo = details.add_hqhkdetailvo();
    vo->mutable_hqbasicdetailvo()->set_securitycode(hkCodes(1, 3).first().toStdString());
    vo->mutable_hqbasicdetailvo()->set_lastprice("9.99");
    l.list->pbRefreshDetailDataCallback(answer(olderDetail, &details));
    EXPECT_NE(kept->stockModel()->lastPrice(), QStringLiteral("9.99"));
    l.list->pbRefreshDetailDataCallback(answer(l.last(10104)->id, &details));
    EXPECT_TRUE(kept->stockModel()->lastPrice().startsWith(QStringLiteral("9.99")));

    // A code that comes back gets its old row, figures and all, before any detail answer.
    l.list->requestStockFundationInfoList();
    const auto back = listOf(hkCodes(2, 0));
    l.list->pbRequestStockFundationInfoListCallback(answer(l.last(10103)->id, &back));
    ASSERT_EQ(l.list->dataArrM().size(), 2);
    EXPECT_EQ(l.list->dataArrM().first(), leaving);
    EXPECT_EQ(l.list->dataArrM().first()->stockModel()->lastPrice(), QStringLiteral("4.56"));
    EXPECT_EQ(l.list->dataCache().size(), 8);
}

TEST(MarketListModel, DetailAnswerSkipsRecordsWithoutARowAndAppliesTheRest)
{
    setHkLevel("LV2");
    LoadedList l(1001, hkCodes(4));
    const QStringList codes = hkCodes(4);
    HqRealTimeQueryDetailListResponse details;
    const QList<QString> sentCodes{codes[0], codes[1], QStringLiteral("99999.HK"), QString(), codes[3]};
    for (const QString& code : sentCodes) {
        auto* vo = details.add_hqhkdetailvo();
        vo->mutable_hqbasicdetailvo()->set_securitycode(code.toStdString());
        vo->mutable_hqbasicdetailvo()->set_lastprice("12.5");
        vo->mutable_hqbasicdetailvo()->set_precloseprice("12");
        vo->mutable_hqbasicdetailvo()->set_listingdate(code == codes[1] ? "2020-1-5" : "20200105");
        vo->mutable_hqbasicdetailvo()->set_initmarginratio("25");
        vo->set_isrealtime("1");
    }
    const int redraws = l.grid.limitedReloads;
    l.list->manualRefreshVisibleListDetailData();
    l.list->pbRefreshDetailDataCallback(answer(l.last(10104)->id, &details));
    const auto stock = [&](int i) { return l.list->dataCache().value(codes[i])->stockModel(); };
    EXPECT_FALSE(stock(0)->lastPrice().isEmpty());
    EXPECT_FALSE(stock(3)->lastPrice().isEmpty());
    EXPECT_TRUE(stock(2)->lastPrice().isEmpty());
    EXPECT_EQ(stock(0)->listingDate(), QStringLiteral("2020/01/05"));
    EXPECT_TRUE(stock(1)->listingDate().isEmpty()) << stock(1)->listingDate().toStdString(); // not yyyyMMdd: cleared
    EXPECT_TRUE(stock(0)->marginRatio().startsWith(QStringLiteral("25")));
    EXPECT_EQ(stock(0)->isRealTime(), QStringLiteral("1"));
    EXPECT_TRUE(l.list->hadRefreshed());
    EXPECT_GT(l.grid.limitedReloads, redraws);
}

// The local re-sort of the visible rows by the day's open, high or low: a row without one ("--"
// or nothing: no trade yet today) goes after the rows that have one in either order, in the
// order it had, as the server sorts them; the others by their value.
TEST(MarketListModel, RowsWithoutTheDaysRangeSortLastEitherWay)
{
    struct Case {
        const char* key;
        const char* order;
        QList<int> expected; // rows of the loaded order
    };
    // The rows' values: 1 and 4 "--", 2 empty.
    const QStringList values{QStringLiteral("12.000"), QStringLiteral("--"), QString(),
                             QStringLiteral("11.500"), QStringLiteral("--"), QStringLiteral("13.000")};
    const Case cases[] = {
        {"openPrice", "ASC", {3, 0, 5, 1, 2, 4}},
        {"openPrice", "DESC", {5, 0, 3, 1, 2, 4}},
        {"highPrice", "ASC", {3, 0, 5, 1, 2, 4}},
        {"lowPrice", "DESC", {5, 0, 3, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.order);
        LoadedList l(1001, hkCodes(6));
        ASSERT_EQ(l.list->dataArrM().size(), 6);
        const auto loaded = l.list->dataArrM();
        for (int i = 0; i < 6; ++i)
            loaded[i]->stockModel()->setValueForKey(values[i], QString::fromLatin1(c.key));
        l.list->setSortKey(QString::fromLatin1(c.key));
        l.list->setSortAsc(QString::fromLatin1(c.order));
        l.grid.visible = {0, 6};
        l.list->sortVisibleData();
        QList<int> got;
        for (const auto& row : l.list->dataArrM())
            got << int(loaded.indexOf(row));
        EXPECT_EQ(got, c.expected);
    }
}

TEST(MarketListModel, BoardRowStaysFirstAndOtherStocksAnswersAreIgnored)
{
    setHkLevel("LV2");
    LoadedList l(1010, {});
    auto board = QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("IT"), QStringLiteral("10006")));
    l.list->setSecondItem(board);
    EXPECT_TRUE(l.list->isSecondList());
    l.list->requestStockFundationInfoList();
    EXPECT_TRUE(l.last(10103)->id.endsWith(QStringLiteral("__BK1001")));
    EXPECT_EQ(as<HqPublicQueryListRequest>(*l.last(10103)).type(), "7");
    const auto payload = listOf(hkCodes(6));
    l.list->pbRequestStockFundationInfoListCallback(answer(l.last(10103)->id, &payload));
    ASSERT_EQ(l.list->dataArrM().size(), 7);
    EXPECT_EQ(l.list->dataArrM().first(), board);

    // Re-sorting the top of the list leaves the board on row 0.
    for (int i = 1; i < 7; ++i)
        l.list->dataArrM()[i]->stockModel()->setHighAndLowLimited(QString::number(i));
    l.grid.visible = {0, 5};
    l.list->sortVisibleData();
    EXPECT_EQ(l.list->dataArrM().first(), board);
    EXPECT_EQ(l.list->dataArrM()[1]->stockModel()->highAndLowLimited(), QStringLiteral("4"));
    EXPECT_EQ(l.list->dataArrM()[5]->stockModel()->highAndLowLimited(), QStringLiteral("5")); // outside: server order
    // Further down the board is not part of the sort.
    l.grid.visible = {3, 4};
    l.list->sortVisibleData();
    EXPECT_EQ(l.list->dataArrM().first(), board);
    EXPECT_EQ(l.list->dataArrM()[3]->stockModel()->highAndLowLimited(), QStringLiteral("6"));

    // The ETFs of a stock: an answer for the stock shown before is ignored.
    LoadedList etf(5001, {});
    const auto stockA = QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    etf.list->setSecondItem(stockA);
    etf.list->requestStockFundationInfoList();
    const QString forA = etf.last(10103)->id;
    etf.list->setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("09988.HK"), QString(), QStringLiteral("10000"))));
    const auto etfs = listOf({QStringLiteral("02800.HK")}, QStringLiteral("10002"));
    etf.list->pbRequestStockFundationInfoListCallback(answer(forA, &etfs));
    EXPECT_TRUE(etf.list->dataArrM().isEmpty());
}

TEST(MarketListModel, PushesUpdateCachedRows)
{
    LoadedList l(3001, {QStringLiteral("600519.SH")}, QStringLiteral("30000"));
    const auto stock = l.list->dataArrM().first()->stockModel();
    OrderBookNotify level2;
    level2.set_stockcode("600519.SH");
    level2.set_pricelevel("2");
    level2.set_side("0");
    level2.set_price("1700");
    level2.set_quantity("500");
    l.list->subOneLvPushCallBack(level2);
    EXPECT_TRUE(stock->bidPrice().isEmpty());
    OrderBookNotify bid = level2;
    bid.set_pricelevel("1");
    bid.set_quantity("1200.0");
    l.list->subOneLvPushCallBack(bid);
    EXPECT_EQ(stock->bidPrice(), QStringLiteral("1700"));
    EXPECT_EQ(stock->bidVol(), QStringLiteral("1200"));
    OrderBookNotify ask = bid;
    ask.set_side("1");
    ask.set_price("");
    ask.set_quantity("300");
    l.list->subOneLvPushCallBack(ask);
    EXPECT_TRUE(stock->askPrice().isEmpty()); // empty price keeps the old value
    EXPECT_EQ(stock->askVol(), QStringLiteral("300"));
    OrderBookNotify unknown = bid;
    unknown.set_stockcode("000001.SZ");
    const int redraws = l.grid.limitedReloads;
    l.list->subOneLvPushCallBack(unknown);
    EXPECT_EQ(l.grid.limitedReloads, redraws);
}

TEST(MarketListModel, SettingTheListTypeAndTheSecondItem)
{
    LoadedList l(1001, hkCodes(3));
    const int reloads = l.grid.reloads;
    l.list->setStockListType(1001);
    EXPECT_EQ(l.list->dataArrM().size(), 3);
    EXPECT_EQ(l.grid.reloads, reloads);
    l.list->setHadRefreshed(true);
    l.list->setStockListType(1002);
    EXPECT_TRUE(l.list->dataArrM().isEmpty());
    EXPECT_FALSE(l.list->hadRefreshed());
    EXPECT_EQ(l.list->dataCache().size(), 3); // the cache stays

    QVBaseMarketListModel list;
    list.setStockListType(2006);
    auto category = QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("100"), QString(), QStringLiteral("0")));
    list.setSecondItem(category);
    EXPECT_FALSE(list.isSecondList());
    category->stockModel()->setDataType(QStringLiteral("1"));
    list.setSecondItem(category);
    EXPECT_TRUE(list.isSecondList());
    list.setStockListType(5001);
    list.setSecondItem(nullptr);
    EXPECT_TRUE(list.isSecondList()); // unchanged for 5001

    // A user-set sort stays; only missing values take the default.
    QVBaseMarketListModel sorted;
    sorted.setSortKey(QStringLiteral("volume"));
    sorted.setSortAsc(QStringLiteral("ASC"));
    sorted.setStockListType(1001);
    EXPECT_EQ(sorted.sortKey(), QStringLiteral("volume"));
    EXPECT_EQ(sorted.sortAsc(), QStringLiteral("ASC"));
}

TEST(MarketListModel, PermissionChangesRefreshAShownListInAWindow)
{
    setHkLevel("LV2");
    LoadedList l(1001, hkCodes(30));
    const auto post = [] {
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                               {{QVMarketPermission::kObjectKey, 1}});
    };
    l.sent.clear();
    post(); // not shown yet: not observed
    EXPECT_EQ(l.count(10104), 0);
    l.list->viewDidAppear();
    EXPECT_EQ(l.count(10104), 1);
    post();
    EXPECT_EQ(l.count(10104), 2);
    EXPECT_TRUE(l.last(10104)->id.endsWith(QStringLiteral("__manual")));
    l.grid.inWindow = false;
    post();
    QVNotificationCenter::defaultCenter().postNotification(QVBaseMarketListModel::kHqInitSuccessNotification);
    EXPECT_EQ(l.count(10104), 2);
    l.grid.inWindow = true;
    l.list->viewDidDisappear();
    post();
    EXPECT_EQ(l.count(10104), 2);
}

} // namespace

// A selection on the same row index is news when the rows were rebuilt under it (another group or
// list shown): the page hears the stock the row now holds; the same stock again is not reported.
TEST(MarketListModel, TheSameRowIndexOverNewRowsReportsTheStockItNowHolds)
{
    LoadedList l(1001, hkCodes(3));
    PageCounter page;
    l.list->setDelegate(&page);
    const auto settle = [&] {
        l.clock.advanceMs(200);
        fireIfDue(l.list->tableSelTimer(), l.clock);
    };
    const auto shown = [&] {
        const auto item = page.lastData.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>();
        return item ? item->securityCode() : QString();
    };
    l.grid.selection = {1};
    l.list->tableGridDidChangeSelection();
    settle();
    ASSERT_EQ(page.selections, 1);
    EXPECT_EQ(shown(), u"10001.HK");

    // Other rows under the same selection.
    l.list->requestStockFundationInfoList();
    ASSERT_EQ(l.sent.back().type, 10103);
    const auto other = listOf(hkCodes(2, 50));
    l.list->pbRequestStockFundationInfoListCallback(answer(l.sent.back().id, &other));
    l.list->tableGridDidChangeSelection();
    settle();
    EXPECT_EQ(page.selections, 2);
    EXPECT_EQ(shown(), u"10051.HK");

    // Nothing changed: no report.
    l.list->tableGridDidChangeSelection();
    settle();
    EXPECT_EQ(page.selections, 2);

    // Another tab of the page: the list forgets its selection and selects row 0 of the new rows by
    // itself, which the page hears as well.
    l.list->configGridTableView();
    l.list->requestStockFundationInfoList();
    const auto third = listOf(hkCodes(2, 80));
    l.list->pbRequestStockFundationInfoListCallback(answer(l.sent.back().id, &third));
    EXPECT_EQ(l.grid.selection, QList<qint64>{0});
    settle();
    EXPECT_EQ(page.selections, 3);
    EXPECT_EQ(shown(), u"10080.HK");
    // The same answer again (the periodic full list) reports nothing.
    l.list->requestStockFundationInfoList();
    l.list->pbRequestStockFundationInfoListCallback(answer(l.sent.back().id, &third));
    l.list->tableGridDidChangeSelection();
    settle();
    EXPECT_EQ(page.selections, 3);
}

// A refresh that re-sorts the list moves the selected stock to another row while the highlight
// stays on its index: the highlight, the page's panel and the main window's current stock name the
// same security, the one the highlighted row now holds (published once, after the settle); the same
// order again reports nothing. A local re-sort of the visible rows does the same.
TEST(MarketListModel, AReSortedListsPanelFollowsTheHighlightedRow)
{
    LoadedList l(1001, hkCodes(3));
    PageCounter page;
    l.list->setDelegate(&page);
    const auto settle = [&] {
        l.clock.advanceMs(200);
        fireIfDue(l.list->tableSelTimer(), l.clock);
    };
    const auto shown = [&] {
        const auto item = page.lastData.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>();
        return item ? item->securityCode() : QString();
    };
    const auto refresh = [&](const QStringList& codes) {
        l.list->requestStockFundationInfoList();
        ASSERT_EQ(l.sent.back().type, 10103);
        const auto rows = listOf(codes);
        l.list->pbRequestStockFundationInfoListCallback(answer(l.sent.back().id, &rows));
        l.list->tableGridDidChangeSelection();
        settle();
    };
    l.grid.selection = {0};
    l.list->tableGridDidChangeSelection();
    settle();
    ASSERT_EQ(page.selections, 1);
    EXPECT_EQ(shown(), u"10000.HK");

    // Another order of the same stocks: 10002 on top now, 10000 further down.
    refresh({QStringLiteral("10002.HK"), QStringLiteral("10000.HK"), QStringLiteral("10001.HK")});
    EXPECT_EQ(l.grid.selection, QList<qint64>{0}) << "the highlight keeps its row";
    EXPECT_EQ(page.selections, 2);
    EXPECT_EQ(shown(), u"10002.HK") << "the panel keeps a stock the highlight left";
    ASSERT_EQ(l.list->selectStocksM().size(), 1);
    EXPECT_EQ(l.list->selectStocksM().first()->stockModel()->securityCode(), u"10002.HK");
    // The same order again: nothing new.
    refresh({QStringLiteral("10002.HK"), QStringLiteral("10000.HK"), QStringLiteral("10001.HK")});
    EXPECT_EQ(page.selections, 2);
    refresh({QStringLiteral("10001.HK"), QStringLiteral("10002.HK"), QStringLiteral("10000.HK")});
    EXPECT_EQ(page.selections, 3);
    EXPECT_EQ(shown(), u"10001.HK");

    // 10000 gone from the rows: the stock on the selected row is the page's.
    refresh({QStringLiteral("10002.HK"), QStringLiteral("10001.HK")});
    EXPECT_EQ(page.selections, 4);
    EXPECT_EQ(shown(), u"10002.HK");
}

// The local re-sort of the visible rows (a sort by change after a quote refresh): the highlighted
// row 1 keeps its index, and the panel, the main window's current stock and the selected stocks
// (Return, F10) take the stock that row now holds.
TEST(MarketListModel, ALocalReSortHandsThePanelTheHighlightedRowsStock)
{
    LoadedList l(1001, hkCodes(4));
    PageCounter page;
    l.list->setDelegate(&page);
    QString current;
    qv::MarketListServices::current().setCurrentSelectedStockItem = [&](const std::shared_ptr<QVStockModel>& s) {
        current = s ? s->securityCode() : QString();
    };
    l.grid.inWindow = true;
    const auto settle = [&] {
        l.clock.advanceMs(200);
        fireIfDue(l.list->tableSelTimer(), l.clock);
    };
    const auto shown = [&] {
        const auto item = page.lastData.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>();
        return item ? item->securityCode() : QString();
    };
    const QStringList changes{QStringLiteral("4.00"), QStringLiteral("3.00"), QStringLiteral("2.00"), QStringLiteral("1.00")};
    for (int i = 0; i < 4; ++i)
        l.list->dataArrM()[i]->stockModel()->setHighAndLowLimited(changes[i]);
    l.list->setSortKey(QStringLiteral("highAndLowLimited"));
    l.list->setSortAsc(QStringLiteral("DESC"));
    l.grid.visible = {0, 4};
    l.grid.selection = {1};
    l.list->tableGridDidChangeSelection();
    settle();
    ASSERT_EQ(shown(), u"10001.HK");
    ASSERT_EQ(current, u"10001.HK");

    // 10001 falls below 10002: row 1 holds 10002 now.
    l.list->dataArrM()[1]->stockModel()->setHighAndLowLimited(QStringLiteral("1.50"));
    l.list->sortVisibleData();
    ASSERT_EQ(l.list->dataArrM()[1]->stockModel()->securityCode(), u"10002.HK");
    EXPECT_EQ(l.grid.selection, QList<qint64>{1});
    settle();
    EXPECT_EQ(shown(), u"10002.HK");
    EXPECT_EQ(current, u"10002.HK");
    ASSERT_FALSE(l.list->selectStocksM().isEmpty());
    EXPECT_EQ(l.list->selectStocksM().first()->stockModel()->securityCode(), u"10002.HK");
    qv::MarketListServices::resetForTesting();
}

// A selection that settles while the list's window is hidden (the main window being rebuilt for
// a skin) is told to the page with its stock when the list appears, once; while hidden the page
// hears only that there is no stock, and the main window's current stock is left alone.
TEST(MarketListModel, ASelectionSettledWhileHiddenReachesThePageWhenTheListAppears)
{
    LoadedList l(1001, hkCodes(4));
    PageCounter page;
    l.list->setDelegate(&page);
    QString current;
    qv::MarketListServices::current().setCurrentSelectedStockItem = [&](const std::shared_ptr<QVStockModel>& s) {
        current = s ? s->securityCode() : QString();
    };
    const auto settle = [&] {
        l.clock.advanceMs(200);
        fireIfDue(l.list->tableSelTimer(), l.clock);
    };
    const auto shown = [&] {
        const auto item = page.lastData.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>();
        return item ? item->securityCode() : QString();
    };
    l.grid.inWindow = false;
    l.grid.selection = {2};
    l.list->tableGridDidChangeSelection();
    settle();
    EXPECT_EQ(page.selections, 1);
    EXPECT_FALSE(page.lastSelected);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(current.isEmpty());

    l.grid.inWindow = true;
    l.list->viewDidAppear();
    EXPECT_EQ(page.selections, 2);
    ASSERT_TRUE(page.lastSelected);
    EXPECT_EQ(page.lastSelected->securityCode(), u"10002.HK");
    EXPECT_EQ(shown(), u"10002.HK");
    EXPECT_EQ(current, u"10002.HK");

    // Shown again later with nothing settled meanwhile: nothing is told again.
    l.list->viewDidDisappear();
    l.list->viewDidAppear();
    EXPECT_EQ(page.selections, 2);
    qv::MarketListServices::resetForTesting();
}

// A futures contract list keeps the server's month order (it does not sort what it is answered),
// yet a detail answer's figures are drawn at once, in every futures market's contract list.
TEST(MarketListModel, AFuturesContractListDrawsItsDetailAnswerAtOnce)
{
    setHkLevel("LV2");
    struct Case {
        qint64 listType;
        const char* main;
        QStringList months;
        bool us;
    };
    const Case cases[] = {
        {4200, "CLmain", {QStringLiteral("CL2702"), QStringLiteral("CL2703"), QStringLiteral("CL2704")}, true},
        {4400, "CNmain", {QStringLiteral("CN2701"), QStringLiteral("CN2702")}, true},
        {4000, "HSImain", {QStringLiteral("HSI2701"), QStringLiteral("HSI2702")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        QVBaseMarketListModel list;
        FakeGrid grid;
        std::vector<Sent> sent;
        list.setGrid(&grid);
        capture(list, &sent);
        list.setIsSecondList(true);
        list.setStockListType(c.listType);
        auto main = std::make_shared<QVStockModel>();
        main->setSecurityCode(QString::fromLatin1(c.main));
        main->setDataType(c.us ? QStringLiteral("20009") : QStringLiteral("10009"));
        list.setSecondItem(QVMarketListBlinkModel::modelWithStockModel(main));
        list.requestStockFundationInfoList();
        ASSERT_FALSE(sent.empty());
        ASSERT_EQ(sent.back().type, 10103);
        const auto payload = listOf(c.months, main->dataType());
        list.pbRequestStockFundationInfoListCallback(answer(sent.back().id, &payload));
        ASSERT_EQ(list.dataArrM().size(), c.months.size());
        const Sent* detail = nullptr;
        for (auto it = sent.rbegin(); it != sent.rend() && !detail; ++it)
            if (it->type == 10104)
                detail = &*it;
        ASSERT_TRUE(detail) << "the list answer asks for its rows' figures";
        HqRealTimeQueryDetailListResponse details;
        for (const QString& code : c.months) {
            HqBasicDetailVo* basic = c.us ? details.add_hqusdetailvo()->mutable_hqbasicdetailvo()
                                          : details.add_hqhkdetailvo()->mutable_hqbasicdetailvo();
            basic->set_securitycode(code.toStdString());
            basic->set_lastprice("71.25");
            basic->set_precloseprice("70.5");
        }
        const int redraws = grid.limitedReloads + grid.reloads;
        list.pbRefreshDetailDataCallback(answer(detail->id, &details));
        EXPECT_FALSE(list.dataArrM().first()->stockModel()->lastPrice().isEmpty());
        EXPECT_GT(grid.limitedReloads + grid.reloads, redraws) << "the figures wait for another redraw";
        QStringList order;
        for (const auto& row : list.dataArrM())
            order << row->stockModel()->securityCode();
        EXPECT_EQ(order, c.months) << "the months keep the server's order";
    }
}
