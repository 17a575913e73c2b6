// Today's and history order and deal data against a recorded transport.
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockList.h"
#include "proto/futures_trade.pb.h"
#include "trade/model/orders/HistoryOrderData.h"
#include "trade/model/orders/OrderListData.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <gtest/gtest.h>

using qv::HistoryOrderData;
using qv::OrderListData;

namespace {

// One captured request. The answer callback is stored instead of called, so a test decides when
// the model hears back, for instance after the market or the account has changed.
struct Sent {
    QString path;
    QVariantMap parameters;
    std::function<void(const QJsonObject&)> answer;
};

// Records every request; the test answers them when and in whatever order it likes.
struct FakeHttp {
    // One list serves every model wired in a test, so indexes run on across models and refreshes.
    // A test either clears it before counting again or goes on counting, as with sent[4] for the
    // fifth request.
    QList<Sent> sent;
    OrderListData::HttpSend send()
    {
        // The callable holds a pointer to this object, so the recorder must outlive the models
        // using it. That holds here because it is a fixture member and the models are locals of
        // the test body.
        return [this](const QString& path, const QVariantMap& p, std::function<void(const QJsonObject&)> ok) {
            sent.append({path, p, std::move(ok)});
        };
    }
};

// Builds a successful reply: the result code sits under "ro" and the rows beside it under "data".
// Code "0000" is what the models accept as success; a test for failure builds its own object with
// another code.
QJsonObject okAnswer(const QJsonArray& data)
{
    return {{"ro", QJsonObject{{"respCode", "0000"}, {"respMsg", "ok"}}}, {"data", data}};
}

// One row, used for orders and deals alike. The cursor is "c" plus the id, so a test can predict
// what the next page request must carry: a page ending with id 499 leads to "c499".
QJsonObject order(const QString& id, const QString& status, const QString& code = "00700.HK")
{
    return {{"entrustId", id}, {"status", status}, {"stockCode", code}, {"stockName", "n"},
            {"entrustBs", "1"}, {"queryParamStr", "c" + id}};
}

// Keeps the row order, so comparing the result with a list checks the sorting as well as the
// membership.
QStringList ids(const QList<UserTradeModel>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.entrustId();
    return out;
}

class OrderData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Preferences are static, hence shared by the tests of the process. The reset comes before
        // the provider is installed, so the account set on the next line is the one in force, and
        // TearDown clears it again.
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000049"); });
    }
    void TearDown() override { QVPreferenceManager::resetForTesting(); }

    // A template because OrderListData and HistoryOrderData are both wired through the same two
    // setters. It has to run before the first request, or the request would not land in the
    // recorder.
    template <class Data>
    void wire(Data& d)
    {
        d.setHttpSend(http.send());
        // The gate lets each request through whatever value it is given, so the number of requests
        // depends on the model's own paging and filter rules.
        d.setGate([](qint64) { return true; });
    }
    // gtest builds a new fixture for each test, so the recording starts empty every time.
    FakeHttp http;
};

} // namespace

TEST_F(OrderData, FiltersDivideOrdersByStatus)
{
    OrderListData d(0);
    wire(d);
    // A lookup that finds no name keeps the rows independent of any loaded security data.
    d.setNameLookup([](const QString&) { return QString(); });
    const char* statuses[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "E", "F", "H", "X"};
    QJsonArray data;
    // The id is "o" plus the status, so the table below can find a row from its status alone.
    for (const char* s : statuses)
        data.append(order(QString("o") + s, s));
    // The answer goes straight to the handler, with no request made before it.
    d.handleEnturstListData(okAnswer(data));

    // Expected membership for one status. Both flags false means that the row shows in the full
    // list only, as for "6", "9", "B" and "X".
    struct Case {
        const char* status;
        bool dealt, waiting;
    };
    const Case table[] = {{"5", true, false}, {"8", true, false}, {"6", false, false}, {"9", false, false},
                          {"0", false, true}, {"4", false, true}, {"7", false, true}, {"A", false, true},
                          {"E", false, true}, {"H", false, true}, {"B", false, false}, {"X", false, false}};
    EXPECT_EQ(d.reqListArray().size(), 16);
    for (const Case& c : table) {
        const QString id = QString("o") + c.status;
        EXPECT_TRUE(ids(d.reqListArray()).contains(id)) << c.status << " is under 全部";
        EXPECT_EQ(ids(d.hasBeenDeal()).contains(id), c.dealt) << c.status;
        EXPECT_EQ(ids(d.waitDeal()).contains(id), c.waiting) << c.status;
    }
    // Changing the filter rebuilds entrustList from the rows already held, without another answer.
    // Of the sixteen rows just "5" and "8" remain, in the order they came.
    d.setFilter(OrderListData::Dealt);
    EXPECT_EQ(ids(d.entrustList()), (QStringList{"o5", "o8"}));

    // Futures: "7" waits, "8" is dealt.
    OrderListData f(3);
    wire(f);
    QList<SpOrderVo> records(2);
    records[0].set_entrustid("f7");
    records[0].set_status("7");
    records[1].set_entrustid("f8");
    records[1].set_status("8");
    // Futures answers come as an error code, a message and protobuf records; code 0 means success.
    // Status "7" and "8" fall into the same groups as for stocks.
    f.handleFuturesOrders(0, {}, records);
    EXPECT_EQ(ids(f.waitDeal()), QStringList{"f7"});
    EXPECT_EQ(ids(f.hasBeenDeal()), QStringList{"f8"});
    f.handleFuturesOrders(0, {}, {});
    EXPECT_TRUE(f.reqListArray().isEmpty()) << "an empty answer empties the list";
    // The records passed here are not empty, so a handler that ignored the code 5 would leave two
    // rows in the list.
    f.handleFuturesOrders(5, "bad", records);
    EXPECT_TRUE(f.reqListArray().isEmpty()) << "a failed answer changes nothing";

    // A failed answer keeps the rows; a successful empty one removes them.
    d.handleEnturstListData(QJsonObject{{"ro", QJsonObject{{"respCode", "9999"}}}});
    EXPECT_EQ(d.reqListArray().size(), 16);
    d.handleEnturstListData(okAnswer({}));
    EXPECT_TRUE(d.reqListArray().isEmpty());
    // The Dealt filter is still set, so this shows that the filtered view is emptied along with
    // the full list.
    EXPECT_TRUE(d.entrustList().isEmpty());
}

// A futures row takes the security master's name and data type where the master has them, and
// keeps the server's own name otherwise; orders and deals alike.
TEST_F(OrderData, FuturesRowsTakeTheSecurityMastersNameAndDataType)
{
    OrderListData f(3);
    wire(f);
    // The lookup gets the full contract code and returns a name and a data type. Empty strings
    // count as not found, so MHI2612 must fall back to the name in its record.
    f.setSecurityLookup([](const QString& code) -> OrderListData::SecurityNames {
        if (code == u"HSImain")
            return {QString::fromUtf8("恒指主连"), QStringLiteral("40000")};
        if (code == u"MHI2612")
            return {QString(), QString()};
        return {};
    });
    QList<SpOrderVo> records(2);
    records[0].set_entrustid("f1");
    records[0].set_stockcode("HSImain");
    records[0].set_stockname("HSI server name");
    records[0].set_status("2");
    // Side "2" has to come out as the sell text, which is checked below on the same row.
    records[0].set_entrustbs("2");
    records[1].set_entrustid("f2");
    records[1].set_stockcode("MHI2612");
    records[1].set_stockname("MHI server name");
    records[1].set_status("2");
    f.handleFuturesOrders(0, {}, records);
    ASSERT_EQ(f.reqListArray().size(), 2);
    EXPECT_EQ(f.reqListArray()[0].stockName(), QString::fromUtf8("恒指主连"));
    EXPECT_EQ(f.reqListArray()[0].dataType(), u"40000");
    EXPECT_EQ(f.reqListArray()[0].entrustBsDesc(), QString::fromUtf8("卖出"));
    EXPECT_EQ(f.reqListArray()[1].stockName(), u"MHI server name") << "an unknown security keeps the server's name";
    EXPECT_TRUE(f.reqListArray()[1].dataType().isEmpty());
    // The same records are now fed in as deals. The names are compared with contains, so this test
    // does not fix the order of the deal list.
    f.handleFuturesDeals(0, {}, records);
    ASSERT_EQ(f.deliverList().size(), 2);
    QStringList names;
    for (const auto& r : f.deliverList())
        names << r.stockName();
    EXPECT_TRUE(names.contains(QString::fromUtf8("恒指主连")));
    EXPECT_TRUE(names.contains(QStringLiteral("MHI server name")));
}

TEST_F(OrderData, RequestsPerMarketAndLateAnswersForAnotherMarketAreDropped)
{
    OrderListData d(1);
    wire(d);
    d.requestData();
    // One call sends two requests, orders at index 0 and deals at index 1. Later tests rely on
    // this order when they answer by index.
    ASSERT_EQ(http.sent.size(), 2);
    EXPECT_EQ(http.sent[0].path, OrderListData::kEntrustPath);
    // Trade type 1 covers two exchanges, sent as one parameter joined by a comma.
    EXPECT_EQ(http.sent[0].parameters.value("exchangeType").toString(), u"v,t");
    EXPECT_EQ(http.sent[0].parameters.value("queryCount").toInt(), 500);
    EXPECT_EQ(http.sent[0].parameters.value("mergeOrderStatus").toString(), u"1");
    EXPECT_EQ(http.sent[1].path, OrderListData::kDeliverPath);
    // The order-only parameters must not leak into the deal request, although both are built for
    // the same market.
    EXPECT_FALSE(http.sent[1].parameters.contains("mergeOrderStatus"));
    EXPECT_FALSE(http.sent[1].parameters.contains("combineVersion"));
    EXPECT_EQ(OrderListData::exchangeParameter(7), u"K");

    // The view moves to the US market before the A-share answer arrives.
    d.setTradeType(2);
    // Both answers are well-formed successes, so the changed trade type is the only reason for
    // dropping them.
    http.sent[0].answer(okAnswer({order("late", "2")}));
    http.sent[1].answer(okAnswer({order("late", "8")}));
    EXPECT_TRUE(d.reqListArray().isEmpty());
    EXPECT_TRUE(d.deliverList().isEmpty());

    OrderListData fast(0, true);
    wire(fast);
    // The recorder is shared with d, whose requests would otherwise be counted with those of the
    // fast variant.
    http.sent.clear();
    fast.requestData();
    EXPECT_EQ(http.sent.size(), 1) << "the fast trade variant asks for orders only";
}

TEST_F(OrderData, TodaysOrdersFollowTheCursorWhilePagesComeBackFull)
{
    // The fast variant asks for orders only, so the second request recorded must be the next page
    // and not a deal query.
    OrderListData d(0, true);
    wire(d);
    // The spy is attached before the first request, so a signal sent between the pages would be
    // counted too.
    QSignalSpy changed(&d, &OrderListData::ordersChanged);
    d.requestData();
    ASSERT_EQ(http.sent.size(), 1);
    QJsonArray full;
    // 500 rows equal the queryCount that was asked for, which makes the page full. The ids run
    // from 0 to 499, so the last row's cursor is "c499".
    for (int i = 0; i < 500; ++i)
        full.append(order(QString::number(i), "2"));
    http.sent[0].answer(okAnswer(full));
    ASSERT_EQ(http.sent.size(), 2) << "a full page asks for the next";
    EXPECT_EQ(http.sent[1].parameters.value("queryParamStr").toString(), u"c499");
    EXPECT_TRUE(d.reqListArray().isEmpty()) << "the lists change once, when the last page is in";
    QJsonArray rest;
    // 100 rows are fewer than 500, so paging stops here. The result is 500 + 100 = 600 rows and a
    // single ordersChanged.
    for (int i = 500; i < 600; ++i)
        rest.append(order(QString::number(i), "2"));
    http.sent[1].answer(okAnswer(rest));
    EXPECT_EQ(http.sent.size(), 2);
    EXPECT_EQ(d.reqListArray().size(), 600);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(OrderData, JumpSelectsTheOrderWhenItsAnswerArrives)
{
    OrderListData d(0);
    wire(d);
    d.setSelectRow(0);
    // The order number is an integer here and a string in the row, so the model has to convert it
    // before comparing. Screen index 2 selects the Waiting filter.
    d.selectScreenBtn({{"tradeType", 0}, {"entrustId", 42}, {"screenIndex", 2}}, "00700.HK");
    EXPECT_EQ(d.filter(), OrderListData::Waiting);
    ASSERT_GE(http.sent.size(), 1);
    // Order 43 has status "8" and is hidden by the Waiting filter. Order 42 is the second waiting
    // row, so a selection left at row 0 would show order 7 and fail.
    http.sent[0].answer(okAnswer({order("7", "2"), order("42", "2"), order("43", "8")}));
    ASSERT_NE(d.selectedOrder(), nullptr);
    EXPECT_EQ(d.selectedOrder()->entrustId(), u"42");

    // An order number that is not listed leaves the selection; no number selects the security.
    d.setSelectRow(0);
    // Emptied so that index 0 is again the order request of the jump that follows.
    http.sent.clear();
    d.selectScreenBtn({{"tradeType", 0}, {"entrustId", "99"}, {"screenIndex", 0}}, "00700.HK");
    http.sent[0].answer(okAnswer({order("1", "2"), order("2", "2")}));
    EXPECT_EQ(d.selectRow(), 0);
    http.sent.clear();
    // Without an order number the security decides: 00005.HK is on the second row, so row 1 is
    // expected.
    d.selectScreenBtn({{"tradeType", 0}, {"screenIndex", 0}}, "00005.HK");
    http.sent[0].answer(okAnswer({order("1", "2"), order("2", "2", "00005.HK")}));
    EXPECT_EQ(d.selectRow(), 1);
    EXPECT_EQ(d.hotKeyAction("KeyID_CancelAllOrders"), u"cancelAll");
    // For the futures type the same key yields an empty action name.
    EXPECT_EQ(OrderListData(3).hotKeyAction("KeyID_CancelAllOrders"), u"");
}

TEST_F(OrderData, HeaderClicksSortTheOrderGridAndAreStored)
{
    OrderListData d(0);
    wire(d);
    d.loadStoredSort();
    QJsonArray data;
    // The price doubles as the id, so the expected lists read as sorted prices. The values tell
    // numbers from text: descending text order would be 9.5, 100, 10.
    for (const char* p : {"10", "9.5", "100"}) {
        QJsonObject o = order(p, "2");
        o.insert("businessPrice", p);
        data.append(o);
    }
    d.handleEnturstListData(okAnswer(data));
    EXPECT_EQ(ids(d.entrustList()), (QStringList{"10", "9.5", "100"})) << "no keys: the server's order";
    // A column that does not sort answers false and leaves the rows alone.
    EXPECT_FALSE(d.clickOrderHeader("canBeCanceled"));
    // The first click sorts descending, the second on the same column turns it ascending.
    ASSERT_TRUE(d.clickOrderHeader("businessAmount"));
    EXPECT_EQ(ids(d.entrustList()), (QStringList{"100", "10", "9.5"}));
    d.clickOrderHeader("businessAmount");
    EXPECT_EQ(ids(d.entrustList()), (QStringList{"9.5", "10", "100"}));
    // A new store object reads back what the clicks saved. Two clicks on one column leave one key,
    // not two.
    EXPECT_EQ(qv::OrderCombSortStore(qv::OrderSort::Page::Today, 0).stored().size(), 1);
    d.rightClickOrderHeader("businessAmount");
    EXPECT_TRUE(d.combSortArray().isEmpty());
}

TEST_F(OrderData, HistoryPagesByCursorAndWarnsAtTwoHundredRows)
{
    // The date passed in stands for today. The default range is the seven days before it: from the
    // 15th this gives the 8th to the 14th, with today left out.
    HistoryOrderData h(0, QDate(2026, 3, 15));
    wire(h);
    QSignalSpy warned(&h, &HistoryOrderData::tooManyRowsWarning);
    h.refreshHistoryOrderListVC(true);
    ASSERT_EQ(http.sent.size(), 2);
    EXPECT_EQ(http.sent[0].path, HistoryOrderData::kEntrustPath);
    EXPECT_EQ(http.sent[0].parameters.value("startDate").toString(), u"20260308");
    EXPECT_EQ(http.sent[0].parameters.value("endDate").toString(), u"20260314");
    EXPECT_EQ(http.sent[0].parameters.value("useEST").toString(), u"0");
    QJsonArray page;
    // 200 rows fill a history page, so the list stays open for more and the warning fires.
    for (int i = 0; i < 200; ++i)
        page.append(order(QString::number(i), "8"));
    http.sent[0].answer(okAnswer(page));
    EXPECT_EQ(h.entrustList().size(), 200);
    EXPECT_EQ(warned.count(), 1);
    EXPECT_EQ(h.entrustLoadState(), HistoryOrderData::LoadState::More);

    // Argument 0 pages the orders and 1 the deals. The new request continues from the cursor of
    // row 199.
    h.clickLoadMoreAction(0);
    ASSERT_EQ(http.sent.size(), 3);
    EXPECT_EQ(http.sent[2].parameters.value("queryParamStr").toString(), u"c199");
    QJsonArray more;
    // 37 rows make a short page. They are appended, giving 237, and the warning is not repeated.
    for (int i = 200; i < 237; ++i)
        more.append(order(QString::number(i), "8"));
    http.sent[2].answer(okAnswer(more));
    EXPECT_EQ(h.entrustList().size(), 237);
    EXPECT_EQ(warned.count(), 1);
    h.clickLoadMoreAction(0);
    EXPECT_EQ(http.sent.size(), 3) << "after a short page the next click asks nothing";
    EXPECT_EQ(h.entrustLoadState(), HistoryOrderData::LoadState::Done);

    // Deals without fee items are dropped; 197 kept rows count as complete.
    QJsonArray deals;
    for (int i = 0; i < 200; ++i) {
        QJsonObject d = order("d" + QString::number(i), "8");
        // The rows 5, 75 and 145 get no fee items, so 200 - 3 = 197 are kept.
        if (i % 70 != 5)
            d.insert("fareList", QJsonArray{QJsonObject{{"fareType", "t"}, {"fare", "1.5"}}});
        deals.append(d);
    }
    // The deal request from the first refresh is answered only now, after the orders were paged,
    // which shows that the two lists load independently.
    http.sent[1].answer(okAnswer(deals));
    EXPECT_EQ(h.deliverList().size(), 197);
    EXPECT_EQ(h.deliverLoadState(), HistoryOrderData::LoadState::Done);
    // The first deal has fee items because 0 % 70 is not 5. Its fee of type "t" ends up in the
    // field read here.
    EXPECT_EQ(h.deliverList().first().fareVo().faret, u"1.5");
}

TEST_F(OrderData, HistoryCancelledFilterSendsNoDealQuery)
{
    HistoryOrderData h(2, QDate(2026, 3, 15));
    wire(h);
    // The status is set before the refresh because it decides which queries go out. For cancelled
    // orders there is no deal query, so the deal list is Done without an answer.
    h.setOrderTradeStatus(HistoryOrderData::CancelledOrders);
    h.refreshHistoryOrderListVC(true);
    ASSERT_EQ(http.sent.size(), 1);
    EXPECT_EQ(http.sent[0].parameters.value("status").toString(), u"4");
    EXPECT_EQ(http.sent[0].parameters.value("exchangeType").toString(), u"P");
    EXPECT_EQ(http.sent[0].parameters.value("useEST").toString(), u"1");
    EXPECT_EQ(h.deliverLoadState(), HistoryOrderData::LoadState::Done);

    // Without force, a page that holds both lists does nothing.
    HistoryOrderData f(3, QDate(2026, 3, 15));
    wire(f);
    QList<int> pages;
    // Packs the query type and the page number into one integer: 168001 is page 1 of type 168, the
    // orders, and 167001 is page 1 of type 167, the deals.
    f.setFuturesSend([&](int type, int pageNo, int, const QString&, const QString&) { pages << type * 1000 + pageNo; });
    f.setOrderTradeStatus(HistoryOrderData::DealtOrders);
    f.refreshHistoryOrderListVC(true);
    EXPECT_EQ(pages, (QList<int>{168001, 167001}));
    QList<SpOrderVo> records(3);
    const char* st[] = {"5", "6", "8"};
    for (int i = 0; i < 3; ++i) {
        records[i].set_entrustid(std::to_string(i));
        records[i].set_status(st[i]);
    }
    // The first argument tells deals from orders. The page is reported as 1 of 2 and not the last,
    // so the next click asks for page 2. Status "6" is removed by the model, not by the sender.
    f.handleFuturesPage(false, 0, {}, records, 1, 2, false);
    EXPECT_EQ(f.entrustList().size(), 2) << "已成交 keeps 5 and 8";
    f.clickLoadMoreAction(0);
    EXPECT_EQ(pages.last(), 168002);
    // The same three records are all kept as deals, so the status filter does not touch this list.
    // This page is the last one, and the next click ends in Done.
    f.handleFuturesPage(true, 0, {}, records, 1, 1, true);
    EXPECT_EQ(f.deliverList().size(), 3);
    f.clickLoadMoreAction(1);
    EXPECT_EQ(f.deliverLoadState(), HistoryOrderData::LoadState::Done);
    const auto before = pages.size();
    f.refreshHistoryOrderListVC(false);
    EXPECT_EQ(pages.size(), before);
}

TEST_F(OrderData, HistoryFilterTextSendsTheCodeItNames)
{
    // The table has a single security, so "00700" can be resolved and "99999" cannot.
    auto table = std::make_shared<QVStockList::StockMap>();
    auto row = std::make_shared<QVSearchStockData>();
    row->setSecurityCode(QStringLiteral("00700.HK"));
    row->setDataType(QStringLiteral("10000"));
    table->insert(row->securityCode(), row);
    QVStockList::setAllStockDict(table);
    QVDataCenter::resetForTesting();

    HistoryOrderData h(0, QDate(2026, 3, 15));
    wire(h);
    h.setFilterText(QStringLiteral("00700")); // Hong Kong: looked up with ".HK" appended
    h.refreshHistoryOrderListVC(true);
    ASSERT_EQ(http.sent.size(), 2);
    EXPECT_EQ(http.sent[0].parameters.value("stockCode").toString(), u"00700.HK");
    EXPECT_EQ(http.sent[1].parameters.value("stockCode").toString(), u"00700.HK");
    h.setFilterText(QStringLiteral("99999")); // no such security: no code filter
    h.refreshHistoryOrderListVC(true);
    ASSERT_EQ(http.sent.size(), 4);
    EXPECT_EQ(http.sent[2].parameters.value("stockCode").toString(), u"");

    // Another screen shows one security's history over its own range, on its own market.
    HistoryOrderData other(2, QDate(2026, 3, 15));
    wire(other);
    const QVStockItem item = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    // The call takes the market, the range and the security and sends both queries itself. Dates
    // arrive with slashes and leave without them.
    other.screenHistoryOrderListVC({{"tradeType", 0}, {"startDate", "2026/02/01"}, {"endDate", "2026/02/20"}}, &item);
    EXPECT_EQ(other.tradeType(), 0);
    // The filter box shows the displayed code, while the request still carries the full one.
    EXPECT_EQ(other.filterText(), item.codeShowed());
    ASSERT_EQ(http.sent.size(), 6);
    EXPECT_EQ(http.sent[4].parameters.value("startDate").toString(), u"20260201");
    EXPECT_EQ(http.sent[4].parameters.value("endDate").toString(), u"20260220");
    EXPECT_EQ(http.sent[4].parameters.value("exchangeType").toString(), u"K");
    EXPECT_EQ(http.sent[4].parameters.value("stockCode").toString(), u"00700.HK");
    // Texts that are not strings keep the range as it was.
    other.screenHistoryOrderListVC({{"startDate", 20260101}}, nullptr);
    ASSERT_EQ(http.sent.size(), 8);
    EXPECT_EQ(http.sent[6].parameters.value("startDate").toString(), u"20260201");
    // With no item given, the former security no longer restricts the query.
    EXPECT_EQ(http.sent[6].parameters.value("stockCode").toString(), u"");

    // Both tables are process-wide, so they are reset for the tests that follow.
    QVStockList::resetForTesting();
    QVDataCenter::resetForTesting();
}

TEST_F(OrderData, FuturesFilterKeepsRowsByCodeOrNameAndReportsEachHalfSecondAtMost)
{
    HistoryOrderData f(3, QDate(2026, 3, 15));
    wire(f);
    f.setFuturesSend([](int, int, int, const QString&, const QString&) {});
    QDateTime now(QDate(2026, 3, 15), QTime(10, 0), Qt::UTC);
    // The clock reads the local variable by reference, so assigning to now moves the model's time
    // without waiting.
    f.setClock([&] { return now; });
    QSignalSpy reports(&f, &HistoryOrderData::historyOrderUserBehaviorAction);
    QList<SpOrderVo> records(3);
    // "hsi" is found in the first code only, "cafe" only in the third name, and 恒指 in the first
    // two names.
    const char* codes[] = {"HSI2603", "MHI2603", "CAF2603"};
    const char* names[] = {"恒指期货", "小型恒指", "Café Index"};
    for (int i = 0; i < 3; ++i) {
        records[i].set_entrustid(std::to_string(i));
        records[i].set_stockcode(codes[i]);
        records[i].set_stockname(names[i]);
        records[i].set_status("8");
    }
    f.refreshHistoryOrderListVC(true);
    // The text is set before any page has arrived, so it is applied as each page comes in.
    f.setFilterText(QStringLiteral("hsi"));
    f.handleFuturesPage(false, 0, {}, records, 1, 1, true);
    EXPECT_EQ(ids(f.entrustList()), QStringList{QStringLiteral("0")}) << "code, letter case ignored";
    EXPECT_EQ(reports.count(), 1);
    f.handleFuturesPage(true, 0, {}, records, 1, 1, true);
    EXPECT_EQ(ids(f.deliverList()), QStringList{QStringLiteral("0")});
    EXPECT_EQ(reports.count(), 1) << "a second filter within half a second is not reported";

    // 600 ms is past the half-second limit, so the next filtering is reported again.
    now = now.addMSecs(600);
    f.setFilterText(QStringLiteral("cafe"));
    // Applies the new text to the rows already held in both lists. The two lists together add one
    // report.
    f.screenStock();
    EXPECT_EQ(ids(f.entrustList()), QStringList{QStringLiteral("2")}) << "name, accents ignored";
    EXPECT_EQ(ids(f.deliverList()), QStringList{QStringLiteral("2")});
    EXPECT_EQ(reports.count(), 2);
    f.setFilterText(QStringLiteral("恒指"));
    f.screenStock();
    EXPECT_EQ(f.entrustList().size(), 2);
    // An empty text brings back all three rows, so filtering hides rows and does not discard them.
    f.setFilterText(QString());
    f.screenStock();
    EXPECT_EQ(f.entrustList().size(), 3);
    EXPECT_EQ(f.deliverList().size(), 3);
}

TEST_F(OrderData, AnotherAccountEmptiesTheListsAndDropsTheFormerOnesAnswers)
{
    OrderListData d(0);
    wire(d);
    d.setNameLookup([](const QString&) { return QString(); });
    d.setAccount(QStringLiteral("A"));
    d.requestData();
    ASSERT_EQ(http.sent.size(), 2);
    http.sent[0].answer(okAnswer({order("1", "2")}));
    http.sent[1].answer(okAnswer({order("1", "8")}));
    ASSERT_EQ(ids(d.entrustList()), QStringList{"1"});
    ASSERT_EQ(d.deliverList().size(), 1);

    // A fetch for A is under way when B takes over: A's rows go at once, its answers later.
    d.requestData();
    // Attached after the second fetch was sent, so it counts only what the account changes cause.
    QSignalSpy changed(&d, &OrderListData::ordersChanged);
    d.setAccount(QStringLiteral("A"));
    EXPECT_EQ(changed.count(), 0) << "the same account changes nothing";
    d.setAccount(QStringLiteral("B"));
    EXPECT_EQ(d.account(), u"B");
    EXPECT_TRUE(d.reqListArray().isEmpty());
    EXPECT_TRUE(d.entrustList().isEmpty());
    EXPECT_TRUE(d.deliverList().isEmpty());
    EXPECT_GE(changed.count(), 1);
    // Indexes 2 and 3 are the requests sent while A was set. They succeed but belong to the former
    // account.
    http.sent[2].answer(okAnswer({order("2", "2")}));
    http.sent[3].answer(okAnswer({order("2", "8")}));
    EXPECT_TRUE(d.reqListArray().isEmpty()) << "an answer asked for A";
    EXPECT_TRUE(d.deliverList().isEmpty());

    d.requestData();
    ASSERT_EQ(http.sent.size(), 6);
    // An answer to a request made under B is accepted, so the check concerns the account of each
    // request and does not shut the model off.
    http.sent[4].answer(okAnswer({order("3", "2")}));
    EXPECT_EQ(ids(d.entrustList()), QStringList{"3"});
}
