// The watchlist view feeds against the local back end: a watchlist holding every security the
// live market quotes is refreshed in chunks of 200 and kept live by pushes; a delayed-quote user's
// Hong Kong rows past the real-time count come back delayed; the mini window's 74 answers.
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"
#include "watchlist/model/QVAppMiniModel.h"
#include "watchlist/model/QVFasterOptionalStockListModel.h"
#include "watchlist/model/QVSubOptionalStockModel.h"

#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

// Every security of the back end's market, in its file's order.
MemberOptStockGroup everySecurity()
{
    QFile file(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
    MemberOptStockGroup all = record("S0", "all", 1, "1", "0");
    if (!file.open(QIODevice::ReadOnly))
        return all;
    const QJsonArray list = QJsonDocument::fromJson(file.readAll()).object().value(u"securities").toArray();
    for (const QJsonValue& v : list) {
        const QJsonObject s = v.toObject();
        addStock(all, s.value(u"code").toString().toLatin1().constData(), s.value(u"dataType").toString().toLatin1().constData(),
                 "n");
    }
    return all;
}

class WatchlistFeedsLive : public qvtest::TradeBackendFixture {
protected:
    QVOptionalStocksManager* manager = nullptr;
    // The watchlist's own queries go to a connection that never connects: the member's watchlist
    // on the server (a few securities) answered the query that a connection's init or a market
    // state push sends a moment later, and on a loaded machine that came after the groups below,
    // which it refilled.
    QVSocketManager unconnected;
    FakeGrid grid;
    QList<SentRequest> sent;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:30:00+08:00")));
        ASSERT_TRUE(waitFor([&] { return sockets->hqInited(); }, 15000));
        manager = &startSession();
        manager->setSocketManager(&unconnected);
        manager->uiComponets().setNeedSmartSort(false);
        loadGroups(*manager, {everySecurity()});
        ASSERT_GT(manager->allGroup()->stockArr.size(), 200);
    }
    void TearDown() override
    {
        if (manager)
            manager->setSocketManager(nullptr);
        qvtest::TradeBackendFixture::TearDown();
    }
    // Records each request, then sends it for real.
    qv::watchlistquotes::RequestSender recordingSender()
    {
        return [this](int c, int t, const google::protobuf::Message& m, const QString& id) {
            FeedHarness h;
            h.sender()(c, t, m, id);
            sent << h.sent;
            qv::watchlistquotes::send({}, c, t, m, id);
        };
    }
};

TEST_F(WatchlistFeedsLive, EveryQuotedSecurityStaysFreshAndLive)
{
    setHkLevel("LV2");
    QVFasterOptionalStockListModel list;
    list.setGrid(&grid);
    list.setRequestSender(recordingSender());
    list.setCurrentGroup(manager->allGroup());
    list.loadLocalStcokData();
    const auto& stocks = manager->allGroup()->stockArr;
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(stocks.begin(), stocks.end(), [](const auto& s) { return !s->lastPrice().isEmpty(); });
        },
        20000));
    EXPECT_GE(sent.size(), 2); // several chunks
    for (const SentRequest& r : sent)
        EXPECT_TRUE(r.hkNeedRealTimeNum.isEmpty());
    EXPECT_EQ(manager->allGroup()->stockMap.value("00700.HK")->isRealTime(), "1");

    // The visible rows are subscribed and their pushes arrive on the shared models.
    ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }, 15000));
    list.hqPushInitSuccessNotyEvent();
    ASSERT_FALSE(list.subscribeDataArray().isEmpty());
    EXPECT_TRUE(waitFor([&] { return list.pushRedrawCount() > 0; }, 20000));
}

TEST_F(WatchlistFeedsLive, DelayedUsersRowsPastTheRealTimeCountAreDelayed)
{
    setHkLevel("BMP");
    QVFasterOptionalStockListModel list;
    list.setRequestSender(recordingSender());
    list.setCurrentGroup(manager->allGroup());
    list.separateRefreshAllStock();
    const auto& stocks = manager->allGroup()->stockArr;
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(stocks.begin(), stocks.end(), [](const auto& s) { return !s->isRealTime().isEmpty(); });
        },
        20000));
    int allowance = 0;
    for (const SentRequest& r : sent)
        allowance += r.hkNeedRealTimeNum.toInt();
    EXPECT_EQ(allowance, 20); // the watchlist's real-time Hong Kong stocks
    int hkRealTime = 0, hkDelayed = 0;
    for (const auto& s : stocks) {
        const bool counted = s->marketType() == 0 &&
                             (s->dataType() == u"10000" || s->dataType() == u"10002" || s->dataType() == u"10003" ||
                              s->dataType() == u"10004");
        if (!counted)
            continue;
        (s->isRealTime() == u"1" ? hkRealTime : hkDelayed) += 1;
    }
    EXPECT_LE(hkRealTime, 21); // a rights issue among them is not counted
    EXPECT_GE(hkRealTime, 20);
    EXPECT_GT(hkDelayed, 50);
    EXPECT_EQ(manager->allGroup()->stockMap.value("AAPL")->isRealTime(), "1");
}

TEST_F(WatchlistFeedsLive, MiniWindowShortQuotes)
{
    setHkLevel("LV2");
    QVAppMiniModel mini;
    mini.setServerTimeSource([] {
        return QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    });
    QList<QVAppMiniModel::Stocks> reloaded;
    QVAppMiniModel::ViewHooks hooks;
    hooks.reloadDataArrWithDataArr = [&](const QVAppMiniModel::Stocks& rows, const auto&) { reloaded << rows; };
    mini.setViewHooks(hooks);
    mini.viewDidLoad();
    ASSERT_TRUE(waitFor([&] { return !reloaded.isEmpty(); }, 15000));
    const auto rows = reloaded.first();
    ASSERT_GE(rows.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_FALSE(rows[i]->lastPrice().isEmpty()) << rows[i]->securityCode().toStdString();
        EXPECT_FALSE(rows[i]->highAndLowLimited().isEmpty());
    }
    EXPECT_TRUE(rows[3]->lastPrice().isEmpty()); // only the first three were asked for
}

} // namespace

// Futures rows of the market's watchlist table: US and Singapore contracts count their change
// from the previous settlement, which the quote answer carries, so the change is never the price.
TEST_F(WatchlistFeedsLive, FuturesRowsChangeFromTheirPreviousSettlement)
{
    setHkLevel("LV2");
    MemberOptStockGroup all = record("S0", "all", 1, "1", "0");
    addStock(all, "GCmain", "21012", "n");
    addStock(all, "NKmain", "40003", "n");
    addStock(all, "00700.HK", "10000", "n");
    loadGroups(*manager, {all});
    QVSubOptionalStockModel table;
    table.setCurrentGroup(manager->allGroup());
    table.setStockListType(0);
    table.getGroupStockList();
    const auto& stocks = manager->allGroup()->stockArr;
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(stocks.begin(), stocks.end(), [](const auto& s) { return !s->lastPrice().isEmpty(); });
        },
        20000));
    for (const char* code : {"GCmain", "NKmain"}) {
        SCOPED_TRACE(code);
        const auto s = manager->allGroup()->stockMap.value(QString::fromLatin1(code));
        ASSERT_TRUE(s);
        ASSERT_FALSE(s->preSettle().isEmpty());
        const double last = num(s->lastPrice());
        const double settle = num(s->preSettle());
        EXPECT_GT(settle, 0);
        EXPECT_NEAR(num(s->highAndLow()), last - settle, 0.0001);
        EXPECT_LT(std::abs(num(s->highAndLow())), last / 5) << "a change as large as the price";
    }
}
