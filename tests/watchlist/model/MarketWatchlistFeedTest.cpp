// The market-area watchlist table's data side: batches of the whole watchlist, the tick schedule,
// delayed-quote users' Hong Kong rows, order-book pushes, the local re-sorts that keep the
// selection, split ids, and the usage events of the period columns.
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"

#include "proto/push.pb.h"
#include "watchlist/model/QVSubOptionalStockModel.h"

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

using Table = QVSubOptionalStockModel;

struct MarketTableFixture : ::testing::Test {
    FeedHarness h;
    FakeGrid grid;
    std::unique_ptr<Table> table;
    QVOptionalStocksManager* manager = nullptr;
    QStringList events;

    void SetUp() override
    {
        manager = &startSession();
        manager->uiComponets().setNeedSmartSort(false);
        setHkLevel("LV2");
        setAShareRight(true);
        table = std::make_unique<Table>();
        table->setClock(h.clock());
        table->setRequestSender([this](int c, int t, const google::protobuf::Message& m, const QString& id) {
            h.sender()(c, t, m, id);
        });
        table->setScheduler(h.scheduler());
        table->setDataCollector([this](const QString& key) { events << key; });
        table->setGrid(&grid);
        table->viewDidLoad();
    }
    // The feed goes first: its hooks reach the fixture's members.
    void TearDown() override { table.reset(); }
    void show(const QList<MemberOptStockGroup>& groups, int shown = 0)
    {
        loadGroups(*manager, groups);
        table->setCurrentGroup(manager->groupModels().at(shown));
        table->getGroupStockList();
        h.runDue();
    }
    QStringList rowCodes() const
    {
        QStringList out;
        for (const auto& row : table->dataArrM())
            out << row->stockModel()->securityCode();
        return out;
    }
};

TEST_F(MarketTableFixture, FullRefreshSendsTheWholeWatchlistInBatches)
{
    struct Case {
        int stocks;
        QStringList suffixes;
    };
    for (const Case& c : {Case{450, {"refSeparate", "refSeparate", "refSeparateLaste"}},
                          Case{400, {"refSeparate", "refSeparateLaste"}}}) {
        SCOPED_TRACE(c.stocks);
        h.sent.clear();
        h.ms = 0;
        // A small user group is shown; the batches cover every stock of the watchlist.
        MemberOptStockGroup mine = record("C1", "mine", 2);
        addStock(mine, "00001.HK", "10000");
        show({allGroupOf(c.stocks), mine}, 1);
        EXPECT_EQ(table->dataArrM().size(), 1);
        h.advanceTo(1.0);
        const auto sent = h.sentOfType(66);
        ASSERT_EQ(sent.size(), c.suffixes.size());
        int total = 0;
        for (qsizetype i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].suffix(), c.suffixes[i]);
            EXPECT_EQ(h.t0.msecsTo(sent[i].at), 100 * i);
            EXPECT_LE(sent[i].codes().size(), 200);
            total += int(sent[i].codes().size());
        }
        EXPECT_EQ(total, c.stocks);
    }
}

TEST_F(MarketTableFixture, DelayedQuoteUsersHongKongRows)
{
    setHkLevel("BMP");
    show({allGroupOf(3, {{"AAPL", "20000"}})});
    const auto stock = [&](const char* code) { return manager->allGroup()->stockMap.value(code); };
    // The periodic full refresh leaves the Hong Kong stocks out.
    h.sent.clear();
    table->separateRefreshAllStock(false);
    h.runDue();
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].codes(), QStringList({"AAPL"}));
    // In view: asked for until it has a price, then only on request.
    stock("00001.HK")->setLastPrice("10.00");
    h.sent.clear();
    table->refreshVisibleStockDetail(false);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].codes(), QStringList({"00002.HK", "00003.HK", "AAPL"}));
    EXPECT_EQ(h.sent[0].suffix(), Table::kRefVisible);
    h.sent.clear();
    table->manualRefreshVisibleListDetailData(); // a scroll end
    EXPECT_EQ(h.sent[0].codes().size(), 4);
}

TEST_F(MarketTableFixture, TickAtElevenPointNineRefreshesVisibleRowsAtTwelveEverything)
{
    show({allGroupOf(5)});
    for (const auto& [at, suffix] : QList<std::pair<double, QString>>{{11.9, Table::kRefVisible},
                                                                      {12.0, Table::kRefSeparateLaste}}) {
        h.sent.clear();
        h.advanceTo(at);
        table->threeSecondEvent();
        h.runDue();
        ASSERT_EQ(h.sent.size(), 1);
        EXPECT_EQ(h.sent[0].suffix(), suffix);
    }
}

TEST_F(MarketTableFixture, OrderBookPushesTakeLevelOneOnly)
{
    show({allGroupOf(0, {{"600000.SH", "30000"}})});
    const auto m = manager->allGroup()->stockMap.value("600000.SH");
    OrderBookNotify p;
    p.set_stockcode("600000.SH");
    p.set_side("0");
    p.set_price("9.99");
    p.set_quantity("500");
    p.set_pricelevel("2");
    table->subOneLvPushCallBack(p);
    EXPECT_EQ(m->bidVol(), "");
    // In lots, as the rows keep A-share quantities.
    p.set_pricelevel("1");
    table->subOneLvPushCallBack(p);
    EXPECT_EQ(m->bidVol(), "500");
    EXPECT_EQ(m->bidPrice(), "9.99");
    p.set_side("1");
    p.set_quantity("1200.0");
    table->subOneLvPushCallBack(p);
    EXPECT_EQ(m->askVol(), "1200");
    EXPECT_EQ(m->bidVol(), "500");
}

// The detail answers count A-share quantities in shares; the rows keep them in lots of 100 (the
// cells show them under the lot unit, as the market lists do); other markets keep their counts.
TEST_F(MarketTableFixture, DetailAnswersKeepAShareQuantitiesInLots)
{
    show({allGroupOf(0, {{"600519.SH", "30000"}, {"00700.HK", "10000"}})});
    auto answer = detailAnswer(CommonTools::generalRequestID(table.get()) + "__refVisible",
                               {{"600519.SH", "1719.32"}, {"00700.HK", "369.80"}});
    HqDetailBySecurityCodesResponse payload;
    ASSERT_TRUE(qv::QVAnyPacking::unpack(answer->payload(), &payload));
    for (auto& vo : *payload.mutable_data()) {
        vo.set_volume("6921000");
        vo.set_bidvol("30000");
        vo.set_askvol("1200");
    }
    qv::QVAnyPacking::pack(payload, answer->mutable_payload());
    table->pbDetailListCallBack(*answer);
    const auto a = manager->allGroup()->stockMap.value("600519.SH");
    const auto hk = manager->allGroup()->stockMap.value("00700.HK");
    ASSERT_TRUE(a && hk);
    EXPECT_EQ(a->volume(), "69210");
    EXPECT_EQ(a->bidVol(), "300");
    EXPECT_EQ(a->askVol(), "12");
    EXPECT_EQ(hk->volume(), "6921000");
    EXPECT_EQ(hk->bidVol(), "30000");
}

TEST_F(MarketTableFixture, ResortsKeepTheSelectionOnTheSameRows)
{
    show({allGroupOf(6)});
    grid.length = 3;
    const auto last = h.sentOfType(66).last();
    // Sorted by last price, the second row selected.
    table->sortDescriptorsDidChange("lastPrice", false); // the grid's flag maps the other way: ASC
    EXPECT_EQ(table->sortAsc(), "ASC");
    table->tableGridShouldSelectRowsAtIndexPath({1});
    grid.selection = {1};
    table->tableGridDidChangeSelection();
    const auto selected = table->selectStocksM().value(0);
    ASSERT_TRUE(selected);

    // A visible-row reply re-sorts the visible slice only (the row at the end of the list stays).
    h.sent.clear();
    table->refreshVisibleStockDetail(false);
    const auto visible = h.sent.last();
    table->pbDetailListCallBack(*detailAnswer(visible.id, {{"00001.HK", "9.00"}, {"00002.HK", "8.00"}, {"00003.HK", "7.00"}}));
    EXPECT_EQ(rowCodes().mid(0, 3), QStringList({"00003.HK", "00002.HK", "00001.HK"}));

    // The last batch re-sorts everything; the selected stock keeps its selection.
    table->pbDetailListCallBack(*detailAnswer(last.id, {{"00004.HK", "1.00"}, {"00005.HK", "2.00"}, {"00006.HK", "3.00"}}));
    EXPECT_EQ(rowCodes(), QStringList({"00004.HK", "00005.HK", "00006.HK", "00003.HK", "00002.HK", "00001.HK"}));
    ASSERT_EQ(table->selectedRowIndexes().size(), 1);
    EXPECT_EQ(table->dataArrM().at(table->selectedRowIndexes().first()), selected);
    EXPECT_TRUE(table->hadSeparateRefreshed());

    // An id that does not split into two parts updates the models without a re-sort.
    const QStringList before = rowCodes();
    table->pbDetailListCallBack(
        *detailAnswer(CommonTools::generalRequestID(table.get()) + "__a__b", {{"00004.HK", "99.00"}}));
    EXPECT_DOUBLE_EQ(num(manager->allGroup()->stockMap.value("00004.HK")->lastPrice()), 99.0);
    EXPECT_EQ(rowCodes(), before);
}

TEST_F(MarketTableFixture, PeriodColumnsRecordTheirUsageEvents)
{
    show({allGroupOf(2)});
    const QList<std::pair<const char*, const char*>> cases{
        {"highAndLowLimitedWeek", "hq_watchlist_1w"},  {"highAndLowLimitedMonth", "hq_watchlist_1m"},
        {"highAndLowLimited3Month", "hq_watchlist_3m"}, {"highAndLowLimited6Month", "hq_watchlist_6m"},
        {"highAndLowLimitedThisYear", "hq_watchlist_YTD"}, {"highAndLowLimitedYear", "hq_watchlist_1y"},
        {"lastPrice", ""}};
    for (const auto& [column, event] : cases) {
        events.clear();
        table->sortDescriptorsDidChange(QString::fromLatin1(column), true);
        EXPECT_EQ(events, QString::fromLatin1(event).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(event)})
            << column;
    }
}

} // namespace
