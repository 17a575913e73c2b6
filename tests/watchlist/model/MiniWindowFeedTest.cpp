// The mini window's data side: the day test on the UTC+8 server clock, the day and night
// rotations, a pick in the pane, the five request kinds with their real-time counts, the 18-second
// check, permission changes, and answers merged on the main thread only.
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"

#include "watchlist/model/QVAppMiniModel.h"

#include <QCoreApplication>

#include <thread>

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

using Mini = QVAppMiniModel;

// Milliseconds of a UTC+8 wall-clock time on a fixed day.
qint64 serverMs(int h, int m)
{
    return QDateTime(QDate(2026, 12, 16), QTime(h, m), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}

QStringList rowCodes(const Mini::Stocks& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r->securityCode();
    return out;
}

struct MiniFixture : ::testing::Test {
    FeedHarness h;
    std::unique_ptr<Mini> mini;
    QVOptionalStocksManager* manager = nullptr;
    qint64 serverTime = serverMs(10, 0);
    qint64 currentIndex = 0;
    bool hovered = false;
    bool shown = false; // the mini window on screen
    int rotationStarts = 0;
    QList<QStringList> reloaded, refreshed;

    void SetUp() override
    {
        manager = &startSession();
        setHkLevel("LV2");
        mini = std::make_unique<Mini>();
        mini->setRequestSender(h.sender());
        mini->setServerTimeSource([this] { return serverTime; });
        Mini::ViewHooks hooks;
        hooks.currentIndex = [this] { return currentIndex; };
        hooks.isHovered = [this] { return hovered; };
        hooks.isShown = [this] { return shown; };
        hooks.setupTimer = [this] { ++rotationStarts; };
        hooks.reloadDataArrWithDataArr = [this](const Mini::Stocks& rows, const Mini::StockPtr&) {
            reloaded << rowCodes(rows);
        };
        hooks.refreshData = [this](const Mini::Stocks& rows) { refreshed << rowCodes(rows); };
        mini->setViewHooks(hooks);
        // HK1, US1, SG1, A1 in the all group.
        loadGroups(*manager, {allGroupOf(0, {{"00001.HK", "10000"}, {"AAPL", "20000"}, {"D05.SG", "40001"},
                                             {"600000.SH", "30000"}})});
    }
    // The feed goes first: its hooks reach the fixture's members.
    void TearDown() override { mini.reset(); }
    std::shared_ptr<PBResponse> simpleAnswer(const QString& id, const QList<std::pair<const char*, const char*>>& rows)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(id.toStdString());
        HqQuerySimpleBySecurityCodesResponse payload;
        for (const auto& [code, last] : rows) {
            auto* vo = payload.add_data();
            vo->set_securitycode(code);
            vo->set_datatype("10000");
            vo->set_lastprice(last);
            vo->set_name("n");
        }
        qv::QVAnyPacking::pack(payload, r->mutable_payload());
        return r;
    }
};

TEST(MiniWindowClock, DayRunsStrictlyBetweenEightAndTwenty)
{
    const QList<std::tuple<int, int, bool>> cases{{7, 59, false}, {8, 0, false}, {8, 1, true},
                                                  {19, 59, true}, {20, 0, false}, {0, 30, false}};
    for (const auto& [hour, minute, day] : cases)
        EXPECT_EQ(Mini::judgeTimeByStartAndEnd("08:00", "20:00", serverMs(hour, minute)), day) << hour << ":" << minute;
}

TEST_F(MiniFixture, DayAndNightRotations)
{
    EXPECT_EQ(rowCodes(mini->getOptionalStock(true)), QStringList({"00001.HK", "D05.SG", "600000.SH"}));
    EXPECT_EQ(rowCodes(mini->getOptionalStock(false)), QStringList({"AAPL"}));
    // Rows are made afresh, not the watchlist's models.
    EXPECT_NE(mini->getOptionalStock(true).first(), manager->allGroup()->stockMap.value("00001.HK"));
}

TEST_F(MiniFixture, PickingTheLastStockRotatesItThenTheFullDayList)
{
    mini->viewDidLoad();
    h.sent.clear();
    auto picked = std::make_shared<QVStockModel>();
    picked->initWithCode("600000.SH", "A1", "30000");
    mini->clickOneOptionalStock(picked);
    // Group index 3 is the last: entries from index 1 on, of which only A1 is a day row.
    EXPECT_EQ(rowCodes(mini->dataArray()), QStringList({"600000.SH", "600000.SH"}));
    EXPECT_EQ(mini->currentItem(), manager->allGroup()->stockMap.value("600000.SH"));
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].suffix(), Mini::kTopThree);

    currentIndex = 1; // the last row of the picked rotation was shown
    h.sent.clear();
    mini->cycleRefreshCallback();
    EXPECT_FALSE(mini->haveClickOneStock());
    EXPECT_EQ(rowCodes(mini->dataArray()), QStringList({"00001.HK", "D05.SG", "600000.SH"}));
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].suffix(), Mini::kTopThree);

    // A stock outside the all group goes first, then the period's rows from the first entry on.
    auto outside = std::make_shared<QVStockModel>();
    outside->initWithCode("00002.HK", "X", "10000");
    mini->clickOneOptionalStock(outside);
    EXPECT_EQ(rowCodes(mini->dataArray()), QStringList({"00002.HK", "00001.HK", "600000.SH"}));
    serverTime = serverMs(21, 0);
    mini->clickOneOptionalStock(outside);
    EXPECT_EQ(rowCodes(mini->dataArray()), QStringList({"00002.HK", "AAPL"}));
}

TEST_F(MiniFixture, FirstRequestsAndRealTimeCounts)
{
    struct Case {
        const char* level;
        QString suffix;
        int rows;
        const char* count;
    };
    // Four HK rows by day: a real-time user asks for three and counts them all; a delayed-quote
    // user asks for every row and counts the watchlist's real-time ones.
    loadGroups(*manager, {allGroupOf(4)});
    for (const Case& c : {Case{"LV2", Mini::kTopThree, 3, "3"}, Case{"BMP", Mini::kBmp, 4, "4"}}) {
        SCOPED_TRACE(c.level);
        setHkLevel(c.level);
        h.sent.clear();
        mini->viewDidLoad();
        ASSERT_EQ(h.sent.size(), 1);
        EXPECT_EQ(h.sent[0].type, 74);
        EXPECT_EQ(h.sent[0].suffix(), c.suffix);
        EXPECT_EQ(h.sent[0].codes().size(), c.rows);
        EXPECT_EQ(h.sent[0].hkNeedRealTimeNum, QString::fromLatin1(c.count));
    }
    // A delayed-quote user with only Hong Kong stocks: "__all" with an empty list after a slide.
    h.sent.clear();
    mini->cycleRefreshCallback();
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].suffix(), Mini::kAll);
    EXPECT_EQ(h.sent[0].codesText, "[]");
    // Held by the pointer: the shown row every tick, if it may refresh (here it may not).
    hovered = true;
    h.sent.clear();
    mini->threeSecondsRefresh();
    EXPECT_TRUE(h.sent.isEmpty());
    setHkLevel("LV2");
    mini->threeSecondsRefresh();
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].suffix(), Mini::kCurrent);
}

TEST_F(MiniFixture, EighteenSecondCheckSwitchesPeriodsAndRebuildsASingaporeFirstList)
{
    serverTime = serverMs(7, 59);
    mini->viewDidLoad();
    EXPECT_EQ(rowCodes(mini->dataArray()), QStringList({"AAPL"}));
    h.sent.clear();
    serverTime = serverMs(8, 1);
    mini->queryCurrentTimeAndUpdateData();
    EXPECT_EQ(rowCodes(mini->dataArray()), QStringList({"00001.HK", "D05.SG", "600000.SH"}));
    EXPECT_EQ(h.sent.size(), 1);
    mini->queryCurrentTimeAndUpdateData(); // no change
    EXPECT_EQ(h.sent.size(), 1);
    serverTime = serverMs(20, 0);
    mini->queryCurrentTimeAndUpdateData();
    EXPECT_EQ(rowCodes(mini->dataArray()), QStringList({"AAPL"}));

    // A Singapore first row by day never matches: the list is rebuilt on every check.
    loadGroups(*manager, {allGroupOf(0, {{"D05.SG", "40001"}, {"00001.HK", "10000"}})});
    serverTime = serverMs(10, 0);
    mini->queryCurrentTimeAndUpdateData();
    h.sent.clear();
    mini->queryCurrentTimeAndUpdateData();
    mini->queryCurrentTimeAndUpdateData();
    EXPECT_EQ(h.sent.size(), 2);
}

// The watchlist answered after the strip opened (a slow first answer after login): an open, empty
// strip starts rotating its rows and asks their quotes; a closed one waits for its opening, and one
// with rows keeps them.
TEST_F(MiniFixture, AWatchlistAnsweredAfterTheOpeningFillsAnOpenEmptyStrip)
{
    struct Case {
        const char* what;
        bool shown;
        int hkAtOpening;
        QStringList rows;
    };
    const QStringList four{"00001.HK", "00002.HK", "00003.HK", "00004.HK"};
    for (const Case& c : {Case{"open and empty", true, 0, four}, Case{"closed", false, 0, {}},
                          Case{"open with a row", true, 1, {"00001.HK"}}}) {
        SCOPED_TRACE(c.what);
        shown = false;
        loadGroups(*manager, {allGroupOf(c.hkAtOpening)});
        mini->viewDidLoad();
        mini->setupTimer(); // the opening
        shown = c.shown;
        h.sent.clear();
        rotationStarts = 0;
        loadGroups(*manager, {allGroupOf(4)});
        EXPECT_EQ(rowCodes(mini->dataArray()), c.rows);
        EXPECT_EQ(rotationStarts, c.rows == four ? 1 : 0);
        ASSERT_EQ(h.sent.size(), c.rows == four ? 1 : 0);
        if (!h.sent.isEmpty()) {
            EXPECT_EQ(h.sent[0].suffix(), Mini::kTopThree);
            EXPECT_EQ(h.sent[0].codes(), four.mid(0, 3));
        }
    }
}

TEST_F(MiniFixture, PermissionChangesWithoutTheHongKongBitChangeNothing)
{
    mini->viewDidLoad();
    h.sent.clear();
    mini->hqPermissionSwitch(2);
    EXPECT_TRUE(h.sent.isEmpty());
    mini->hqPermissionSwitch(1 | 2);
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].suffix(), Mini::kTopThree);
}

TEST_F(MiniFixture, AnswersMergeOnTheMainThreadOnly)
{
    mini->viewDidLoad();
    ASSERT_EQ(h.sent.size(), 1);
    const auto answer = simpleAnswer(h.sent[0].id, {{"00001.HK", "12.34"}});
    const int handedOver = qv::watchlistquotes::handedOverCount();
    // An answer handled on another thread writes nothing there.
    std::thread worker([&] { mini->pbSimpleDetailListCallBack(*answer); });
    worker.join();
    EXPECT_EQ(qv::watchlistquotes::handedOverCount(), handedOver + 1);
    EXPECT_EQ(mini->dataArray().first()->lastPrice(), "");
    EXPECT_TRUE(reloaded.isEmpty());
    // The main thread merges it and restarts the rotation.
    QCoreApplication::processEvents();
    EXPECT_EQ(mini->dataArray().first()->lastPrice(), "12.34");
    ASSERT_EQ(reloaded.size(), 1);

    // On the main thread the merge is immediate; foreign answers and other suffixes do nothing.
    mini->pbSimpleDetailListCallBack(*simpleAnswer(h.sent[0].id, {{"00001.HK", "12.40"}}));
    EXPECT_EQ(mini->dataArray().first()->lastPrice(), "12.40");
    Mini other;
    mini->pbSimpleDetailListCallBack(*simpleAnswer(CommonTools::generalRequestID(&other) + "__all", {{"00001.HK", "1"}}));
    EXPECT_EQ(mini->dataArray().first()->lastPrice(), "12.40");
    EXPECT_EQ(qv::watchlistquotes::handedOverCount(), handedOver + 1);
}

} // namespace
