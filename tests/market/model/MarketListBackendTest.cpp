// A headless market list over the local back end: the Hong Kong list requested, its visible rows
// quoted and re-sorted, scrolled while the request log shows only the visible rows and their
// margin, the full list again after 12 s; the lists of every list type; and the quote-permission
// switch from the real-time check to the level-2 switch that announces mask 1.
#include "tests/support/TestEnvironment.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/session/QVMarketPermission.h"
#include "models/market/MarketListRange.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketManager.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Each test runs against its own backend process and calls start before any list request. The
// request log and the check for unhandled requests both read from that process, so it has to stay
// up until TearDown is done.
class MarketListBackend : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    // Null until start has pointed the shared sockets at the backend; TearDown relies on that when
    // a test ends early.
    QVSocketManager* sockets = nullptr;

    // QTest::qWaitFor runs the event loop while it waits, so socket answers and timers are handled
    // in here. A plain sleep would never see the condition change.
    static bool waitFor(const std::function<bool()>& done, int ms = 15000) { return QTest::qWaitFor(done, qvtest::deadlineMs(ms)); }

    // Returns void because the ASSERT macros can only be used in functions that return nothing.
    // The session is registered with the backend before the sockets connect with the same sid.
    void start(const QString& sid, const QString& member, const QStringList& backendArguments = {})
    {
        // A test may have started the process itself already; it is then kept, and
        // backendArguments have no effect.
        if (!backend.isRunning())
            ASSERT_TRUE(backend.start(backendArguments)) << backend.reason().toStdString();
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), member}});
        ASSERT_TRUE(backend.openMemberSession(sid, member)); // the alert signs are the member's
        sockets = &qvtest::pointSocketsAt(backend, sid);
        sockets->buildSocketConnect();
        // Both connections must be up before a test sends anything, as the lists and the
        // permission calls depend on them.
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited() && sockets->hqInited(); }));
    }
    void TearDown() override
    {
        if (sockets)
            sockets->cutOffSocket();
        // A request the backend had no handler for fails the test here, even when every
        // expectation in its body held.
        if (backend.isRunning())
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
    }
    // The logged requests of a type, oldest first.
    QList<QJsonObject> logged(int type)
    {
        QList<QJsonObject> out;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v.toObject().value(u"requestMsgType").toInt() == type)
                out.append(v.toObject());
        return out;
    }
    static QStringList codesOf(const QJsonObject& detailRequest)
    {
        QStringList out;
        // securityCodes is a JSON array held as text inside the payload, so it needs a second
        // parse.
        const QByteArray json = detailRequest.value(u"payload").toObject().value(u"securityCodes").toString().toUtf8();
        for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
            out << v.toObject().value(u"securityCode").toString();
        return out;
    }
};

QStringList codesOfRows(const QList<QVBaseMarketListModel::Row>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r->stockModel()->securityCode();
    return out;
}

// Takes a copy, so two code lists can be compared as sets, whatever order the rows or the request
// had.
QStringList sortedCodes(QStringList codes)
{
    codes.sort();
    return codes;
}

// A list that checks the order of its visible rows right after each local re-sort.
class CheckedList : public QVBaseMarketListModel {
public:
    // Counts only the sorts that were checked. The test waits for it to pass 0, because ordered
    // starts out true and would otherwise hold without a single check.
    int sorts = 0;
    bool ordered = true;
    void sortVisibleData() override
    {
        // The base class sorts first; the check below reads the rows as that sort left them.
        QVBaseMarketListModel::sortVisibleData();
        const auto rows = getCurrentScreenVisibleDataArr();
        // An empty screen has no order to check and a list being scrolled is left out, so neither
        // counts as a checked sort.
        if (rows.isEmpty() || isScrollViewing())
            return;
        ++sorts;
        // Compares neighbours as numbers, not texts, since "9.5" would sort above "10.2" as text.
        // Equal changes pass, and once ordered is false it stays false, so one bad sort shows up
        // at any later check.
        for (int i = 1; i < rows.size(); ++i)
            if (qv::textDoubleValue(rows[i - 1]->stockModel()->highAndLowLimited()) <
                qv::textDoubleValue(rows[i]->stockModel()->highAndLowLimited()))
                ordered = false;
    }
};

TEST_F(MarketListBackend, HongKongListRefreshesOnlyTheRowsOnScreen)
{
    start(QStringLiteral("sid-market"), QStringLiteral("80000001"));
    setHkLevel("LV2");
    // Time moves only when the test advances it, so the 12 s refresh can be reached without
    // waiting and cannot come early on a slow machine.
    ManualClock clock;
    FakeGrid grid;
    // The range is first row and row count: rows 0 to 14 are on screen.
    grid.visible = {0, 15};
    CheckedList list;
    list.setGrid(&grid);
    list.setClock(clock.clock());
    list.setStockListType(1001);
    list.setIsFirstIn(true);
    list.requestStockFundationInfoList();
    // With more than 40 rows, the 35 expected in the quote request are a true part of the list,
    // and a request for everything would fail.
    ASSERT_TRUE(waitFor([&] { return list.dataArrM().size() > 40; }));
    const qint64 rows = list.dataArrM().size();
    // The rows on screen get quotes, are re-sorted by change and carry their warning signs.
    const auto visibleQuoted = [&] {
        // An empty last price means that no quote has reached the row yet.
        for (const auto& r : list.getCurrentScreenVisibleDataArr())
            if (r->stockModel()->lastPrice().isEmpty())
                return false;
        return true;
    };
    const auto visibleSigned = [&] {
        for (const auto& r : list.getCurrentScreenVisibleDataArr())
            if (r->stockModel()->warningSign().isEmpty())
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return visibleQuoted() && visibleSigned() && list.sorts > 0; }));
    EXPECT_TRUE(list.ordered);
    ASSERT_EQ(logged(10104).size(), 1);
    // 15 visible rows plus 20 below them make 35; above row 0 there is nothing to add. The codes
    // are compared sorted because the local re-sort has moved the visible rows since the request
    // was sent.
    EXPECT_EQ(sortedCodes(codesOf(logged(10104).first())), sortedCodes(codesOfRows(list.dataArrM().mid(0, 35))));
    for (const auto& r : list.getCurrentScreenVisibleDataArr()) {
        const QString code = r->stockModel()->securityCode();
        // A row without an alert gets the sign "0" rather than staying empty, which is why
        // visibleSigned can wait for a text in every visible row.
        const bool alert = code == u"00700.HK" || code == u"09988.HK";
        EXPECT_EQ(r->stockModel()->warningSign(), alert ? QStringLiteral("1") : QStringLiteral("0")) << code.toStdString();
    }
    EXPECT_EQ(logged(107).size(), 1);
    // The server is asked for the same order CheckedList verifies locally: by change, largest
    // first.
    const QJsonObject listRequest = logged(10103).last().value(u"payload").toObject();
    EXPECT_EQ(listRequest.value(u"marketType").toString(), QStringLiteral("HK"));
    EXPECT_EQ(listRequest.value(u"type").toString(), QStringLiteral("0"));
    EXPECT_EQ(listRequest.value(u"orderBy").toString(), QStringLiteral("highAndLowLimited"));
    EXPECT_EQ(listRequest.value(u"order").toString(), QStringLiteral("DESC"));

    // Scrolled down: the new visible rows with 10 rows before and 20 in all around them.
    backend.control(QStringLiteral("/socket/requests/clear"));
    // The visible range changes between the begin and end calls, as in a real scroll, so the
    // request that follows must use the new range and not the one from before.
    list.gridTableScrollViewBeginScroll();
    grid.visible = {30, 15};
    list.gridTableScrollViewScrollDidEnd();
    ASSERT_TRUE(waitFor([&] { return logged(10104).size() == 1; }));
    const auto around = qv::marketlist::rowsAround({30, 15}, rows, qv::marketlist::RefreshKind::Manual);
    EXPECT_EQ(sortedCodes(codesOf(logged(10104).first())),
              sortedCodes(codesOfRows(list.dataArrM().mid(around.location, around.length))));
    // 30 - 10 = 20. The expected range above comes from the same rule the list uses, so this fixed
    // number keeps both from drifting together.
    EXPECT_EQ(around.location, 20);
    ASSERT_TRUE(waitFor(visibleQuoted));
    EXPECT_TRUE(list.ordered);

    // The tick: quotes of the rows around the screen, and the whole list 12 s after the last.
    backend.control(QStringLiteral("/socket/requests/clear"));
    // Only 3 s have passed since the list was loaded, so this tick may ask for quotes but not for
    // the list.
    clock.advanceMs(3000);
    list.threeSecondEvent();
    ASSERT_TRUE(waitFor([&] { return logged(10104).size() == 1; }));
    EXPECT_TRUE(logged(10103).isEmpty());
    // 3 s + 9 s = 12 s on the manual clock, the point at which the whole list is due again.
    clock.advanceMs(9000);
    list.threeSecondEvent();
    ASSERT_TRUE(waitFor([&] { return logged(10103).size() == 1; }));
    // Exact equality works because nothing but the test moves this clock.
    ASSERT_TRUE(waitFor([&] { return list.lastReqOrderedDate() == clock.now; }));
    // Covers the quote requests of both ticks: none may exceed the 15 visible rows plus a margin
    // of 30, so a refresh of the full list does not bring quotes for all its rows.
    for (const QJsonObject& detail : logged(10104))
        EXPECT_LE(codesOf(detail).size(), 15 + 20 + 10);
}

TEST_F(MarketListBackend, EveryListTypeHasItsList)
{
    start(QStringLiteral("sid-lists"), QStringLiteral("80000001"));
    setHkLevel("LV2");
    // A null secondCode asks for the list itself; otherwise the code and data type describe the
    // item whose own list is opened. Types 1009, 1010 and 5001 appear more than once to cover
    // different second items or none.
    struct Case {
        qint64 listType;
        const char* secondCode;
        const char* secondDataType;
    };
    const Case cases[] = {
        {1001, nullptr, nullptr}, {1002, nullptr, nullptr}, {1004, nullptr, nullptr}, {1005, nullptr, nullptr},
        {1008, "0", "0"},         {1009, nullptr, nullptr}, {1009, "HSI.HK", "10001"}, {1010, nullptr, nullptr},
        {1010, "BK1001", "10006"}, {1011, "BK1102", "10007"}, {2001, nullptr, nullptr}, {2002, nullptr, nullptr},
        {2005, nullptr, nullptr}, {2006, nullptr, nullptr}, {2007, "1", "0"},          {2008, nullptr, nullptr},
        {2010, nullptr, nullptr}, {2011, "DJI", "20001"},   {2012, nullptr, nullptr}, {2013, "BK2101", "20007"},
        {3001, nullptr, nullptr}, {3002, nullptr, nullptr}, {3007, nullptr, nullptr}, {3008, "BK3001", "30006"},
        {3009, nullptr, nullptr}, {4000, nullptr, nullptr}, {4001, "HSImain", "10009"}, {4205, nullptr, nullptr},
        {4400, nullptr, nullptr}, {5001, "00700.HK", "10000"}, {5001, "AAPL", "20000"},
    };
    for (const Case& c : cases) {
        // A failure in the loop would not say which case it belongs to without this trace.
        SCOPED_TRACE(testing::Message() << c.listType << " " << (c.secondCode ? c.secondCode : ""));
        // A new grid and list for each case, so rows left from the case before cannot satisfy the
        // wait.
        FakeGrid grid;
        QVBaseMarketListModel list;
        list.setGrid(&grid);
        list.setStockListType(c.listType);
        // The second item has to be in place before the request, which depends on it.
        if (c.secondCode)
            list.setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(QVStockItem::itemWithCode(
                QString::fromLatin1(c.secondCode), QString(), QString::fromLatin1(c.secondDataType))));
        list.requestStockFundationInfoList();
        // EXPECT rather than ASSERT lets the remaining list types run after one fails.
        EXPECT_TRUE(waitFor([&] { return !list.dataArrM().isEmpty(); }, 10000));
    }
}

TEST_F(MarketListBackend, RealTimeCheckLeadsToTheLevelTwoSwitch)
{
    // A member who holds level 2 but has the basic market price in force.
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    // The launch takes the running backend, so the process is started above and not left to start,
    // which then finds it running and only opens the session and the sockets.
    httptest::LaunchWithBackend launch(backend);
    start(QStringLiteral("sid-switch"), QStringLiteral("80000002"));
    UserModel::currentUser().setSid(QStringLiteral("sid-switch")); // the session of the signed requests
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000002")},
                     {QStringLiteral("changes"),
                      QJsonObject{{QStringLiteral("original"),
                                   QJsonArray{QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("status"), 1}}}},
                                  {QStringLiteral("real"), QJsonObject{{QStringLiteral("newHKPermission"), QStringLiteral("BMP")}}}}}});
    // Puts the client at the same level as the member record just changed, so that the later LV2
    // can only come from the switch.
    setHkLevel("BMP");
    QList<int> masks;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          masks << n.userInfo.value(QVMarketPermission::kObjectKey).toInt();
                                                      });
    QVBMPSwitchHandle handle;
    // Both counters add up over the whole test: one success, then a first and a second failure.
    int succeeded = 0, failed = 0;
    handle.setSwitchSuccessBlock([&] { ++succeeded; });
    handle.setSwitchFailedBlock([&] { ++failed; });
    // Enters at the real-time check, and the success block runs only after the level-2 switch that
    // follows it. The later calls to reqSwitchBMPToLv2 go straight to the switch.
    handle.switchDelayMarketWithType(QVBMPSwitchHandle::delaySwitchTypeForMarket(0, 0));
    ASSERT_TRUE(waitFor([&] { return succeeded == 1; }));
    EXPECT_TRUE(masks.contains(1));
    EXPECT_EQ(UserModel::currentUser().marketPermission().hkPermission, QStringLiteral("LV2"));
    // The whole path from check to switch sends a request of type 7 exactly once.
    EXPECT_EQ(logged(7).size(), 1);

    // Level 2 already in force: the same switch changes nothing and counts as failed.
    handle.reqSwitchBMPToLv2();
    // Reaching exactly 1 also shows that the successful switch before did not report a failure as
    // well.
    ASSERT_TRUE(waitFor([&] { return failed == 1; }));

    // A member without a real-time level gets 30015 with the server's message.
    backend.control(QStringLiteral("/entitlement/session"),
                    {{QStringLiteral("sid"), QStringLiteral("sid-switch")}, {QStringLiteral("memberId"), QStringLiteral("80009999")}});
    QStringList alerts;
    // The replaced hook records the text and answers 1 at once, so the refusal can be checked
    // without anyone answering an alert.
    qv::BMPSwitchServices::current().runAlert = [&](const QString&, const QString& text, const QStringList&) {
        alerts << text;
        return 1;
    };
    handle.reqSwitchBMPToLv2();
    ASSERT_TRUE(waitFor([&] { return failed == 2; }));
    // One refusal raises one alert; the switch that failed before it raised its own outcome only
    // through the failed block.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_FALSE(alerts.first().isEmpty());

    // The US permission refresh reads the member's US level.
    handle.reqUsPermissionRefresh();
    ASSERT_TRUE(waitFor([&] { return !handle.lastUsPermission().isEmpty(); }));
    EXPECT_EQ(handle.lastUsPermission(), QStringLiteral("BASIC")); // the default record's level
}

} // namespace

TEST_F(MarketListBackend, OvernightListShowsTheOvernightSessionsFigures)
{
    // 10:30 in Hong Kong is 21:30 of the evening before in New York: the overnight session trades.
    start(QStringLiteral("sid-night"), QStringLiteral("80000001"),
          {QStringLiteral("--clock-time"), QStringLiteral("2026-12-29T10:30:00+08:00")});
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The configuration is shared by the whole process, so the dictionary is emptied first. Only
    // then does the wait below prove that this request filled it.
    config.setUsNightStockDict({});
    config.setUsNightListVersion(QString());
    QVClientConfigRequests::shared().requestQueryUSNightStockList();
    ASSERT_TRUE(waitFor([&] { return !config.usNightStockDict().isEmpty(); }));
    // A reference to the current user's permissions: the changes below take effect for the list at
    // once and outlast this block unless they are set back.
    QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    permission.displayUSMarket = true;
    permission.usHqPermission = 101;
    permission.usNightPermission = true;

    const auto load = [&](QVBaseMarketListModel& list, FakeGrid& grid) {
        grid.visible = {0, 10};
        list.setGrid(&grid);
        list.setStockListType(2010);
        list.setIsFirstIn(true);
        list.requestStockFundationInfoList();
        // Waits until the first visible row has a price, since rows arrive before their quotes.
        return waitFor([&] {
            const auto rows = list.getCurrentScreenVisibleDataArr();
            return !rows.isEmpty() && !rows.first()->stockModel()->lastPrice().isEmpty();
        });
    };
    // The list keeps a pointer to the grid, so the grid is declared first and outlives it.
    FakeGrid grid;
    QVBaseMarketListModel list;
    ASSERT_TRUE(load(list, grid));
    // Every listed stock trades overnight, and each row on screen shows its overnight figures,
    // sorted by the overnight change.
    double previous = 1e9;
    const auto rows = list.getCurrentScreenVisibleDataArr();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto stock = rows[i]->stockModel();
        SCOPED_TRACE(stock->securityCode().toStdString());
        EXPECT_TRUE(config.usNightStockDict().contains(stock->securityCode()));
        // "--" is the text of a missing value. The index i can serve as the row number because the
        // visible range starts at row 0.
        for (const char* id : {"overnightLastPrice", "overnightHighAndLow", "overnightHighAndLowLimited",
                               "overnightBidPrice", "overnightAskPrice", "overnightVolume", "overnightTurnOver"})
            EXPECT_NE(list._configCellNeededChangedColor(QString::fromLatin1(id), 4, i), QStringLiteral("--")) << id;
        const double last = qv::textDoubleValue(stock->textForKey(QStringLiteral("overnightLastPrice")));
        const double close = qv::textDoubleValue(stock->textForKey(QStringLiteral("overnightPreClosePrice")));
        // The shown difference may be rounded: 10.126 - 10.00 = 0.126 shown as 0.13 is 0.004 off,
        // within the 0.006 allowed.
        EXPECT_NEAR(qv::textDoubleValue(stock->textForKey(QStringLiteral("overnightHighAndLow"))), last - close, 0.006);
        const double change = qv::textDoubleValue(stock->textForKey(QStringLiteral("overnightHighAndLowLimited")));
        // The first row is compared with 1e9 and so passes; each later one may exceed its
        // predecessor only by the rounding slack.
        EXPECT_LE(change, previous + 0.006);
        previous = change;
    }

    // Permission and dictionary belong to shared objects, so they are set back for the tests that
    // run later in this process.
    permission.usNightPermission = false;
    config.setUsNightStockDict({});
}
