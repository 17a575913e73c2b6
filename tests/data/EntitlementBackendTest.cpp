// Entitlements, white list, server time and trading calendars against the local back end.
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/QVMarketPermission.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockItem.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/QVWhiteList.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// One session id serves both routes: bind() registers it with the back end, FakeSession holds it
// for the client, and connectSockets() gives it to the socket manager. Whatever member is bound to
// it last is the one whose answers come back.
constexpr char kSid[] = "sid-entitle";

// The zone is named, so the result doesn't depend on the machine's own. Hong Kong shares Beijing's
// UTC+8 and has no summer time in these dates: 16 March 2026, 9:45 gives 01:45 UTC. Seconds are
// zero; a caller that needs them adds milliseconds.
qint64 beijingMs(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
}

// Each test gets its own back end process and starts on member 80000001. Sockets are not opened
// here: tests that need them call connectSockets(), the others talk over HTTP alone.
class EntitlementLive : public ::testing::Test {
protected:
    // The back end must be running before the launch object is built from it and before bind() can
    // reach it. A failed start ends SetUp and skips the test body, but googletest still runs
    // TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(QString::fromLatin1(kSid));
        // Tests replace functions in these process-wide services, such as configSwitch and
        // isGreyMarketStock. Resetting before and after keeps one test's lambdas out of the next.
        qv::resetEntitlementServicesForTesting();
        bind(QStringLiteral("80000001"));
    }
    void TearDown() override
    {
        // Null when the test never opened sockets, or when SetUp stopped early.
        if (m)
            m->cutOffSocket();
        qv::resetEntitlementServicesForTesting();
        // Session and launch go in reverse order of their making, while the back end still exists.
        session.reset();
        launch.reset();
    }

    // Binding again keeps the session id and changes only the member behind it, so a test can
    // switch members without a new login or a new connection.
    void bind(const QString& member)
    {
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), QString::fromLatin1(kSid)}, {QStringLiteral("memberId"), member}});
    }

    // Points the shared manager at the back end's three ports and waits until it is usable. The
    // login and session functions are set before buildSocketConnect(), so they are in place when
    // the connections are initialised. Both capture nothing and so stay valid after the fixture is
    // gone.
    void connectSockets()
    {
        m = &QVSocketManager::shareSocketManager();
        m->setAutomaticTimer(false);
        m->setReachabilityMonitoring(false);
        m->services().hasLogin = [] { return true; };
        m->services().sessionId = [] { return QString::fromLatin1(kSid); };
        m->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        m->buildSocketConnect();
        // Only the platform and quote connections are awaited; the push connection may still be on
        // its way when this returns.
        ASSERT_TRUE(httptest::waitFor([&] { return m->ptInited() && m->hqInited(); }));
    }

    // Counts what the back end has logged since its log was last cleared, adding each comparison
    // as 0 or 1. It sees only requests that have arrived, so a check for zero or for an exact
    // number needs a wait before it.
    int requestsOfType(int type)
    {
        int n = 0;
        for (const auto& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            n += v.toObject().value(u"requestMsgType").toInt() == type;
        return n;
    }

    // Declared first and therefore destroyed last, after the launch and session objects that work
    // with it.
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    // Not owned: this is the shared manager, and it is null until connectSockets() runs.
    QVSocketManager* m = nullptr;
};

} // namespace

// Follows one member through a full grant and a single withdrawal, then two further members, each
// with a fresh object so that nothing left from an earlier member can satisfy a check.
TEST_F(EntitlementLive, PermissionsOfTheBoundMemberAndTheirSwitch)
{
    QObject observer;
    QList<int> masks;
    // Registered before the query, because the mask is carried only by the notification and each
    // one is kept in order of arrival.
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          masks.append(n.userInfo.value(QStringLiteral("object")).toInt());
                                                      });
    QVMarketPermission p;
    p.aggregationQueryHqPermission();
    ASSERT_TRUE(httptest::waitFor([&] { return !masks.isEmpty(); }));
    EXPECT_EQ(p.hkPermission, QStringLiteral("LV2"));
    EXPECT_EQ(p.hkHavePermission, QStringLiteral("LV2"));
    EXPECT_EQ(p.usHqPermission, 101);
    EXPECT_EQ(p.usRealHqPermission, 101);
    EXPECT_TRUE(p.usOptionOrgPermission && p.usOptionPermission && p.ASharePermission && p.usNightPermission);
    EXPECT_TRUE(p.usCboeIndexPermission());
    EXPECT_TRUE(p.usOptionDeclaration && p.usAllDeclaration);
    // The bits add up to 505. A bit stands for a value that changed against what the object held
    // before, so one that was already right stays out of the mask.
    EXPECT_EQ(masks.last(), 1 | 8 | 16 | 32 | 64 | 128 | 256); // displayUSMarket was already true

    // The server withdraws only the overnight session: the switch is announced with bit 256.
    const QJsonObject real{{QStringLiteral("ASharePermission"), true},          {QStringLiteral("newHKPermission"), QStringLiteral("LV2")},
            {QStringLiteral("USPermission"), QStringLiteral("ALLUS")}, {QStringLiteral("GlobalFuturesPermission"), true},
            {QStringLiteral("HKFuturesPermission"), true},       {QStringLiteral("SGPFuturesPermission"), true},
            {QStringLiteral("OptionPermission"), true},          {QStringLiteral("usCodeIndicesPermission"), QStringLiteral("1")},
            {QStringLiteral("usNightPermission"), QStringLiteral("0")}};
    // The other rights are listed with the night session so that they stay granted; the exact mask
    // checked below shows that none of them moved.
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                     {QStringLiteral("changes"), QJsonObject{{QStringLiteral("real"), real}}}});
    // Without this the wait below would be satisfied at once by the first query's mask.
    masks.clear();
    p.aggregationQueryHqPermission();
    ASSERT_TRUE(httptest::waitFor([&] { return !masks.isEmpty(); }));
    // The whole list is compared, so a second notification would fail as surely as an extra bit.
    EXPECT_EQ(masks, QList<int>{256});
    EXPECT_FALSE(p.usNightPermission);

    // Depth-book trial of this member; another member has none.
    p.checkDepthBookActivedState();
    ASSERT_TRUE(httptest::waitFor([&] { return p.depthOrderBookActivedState; }));
    bind(QStringLiteral("80000002"));
    QVMarketPermission other;
    other.aggregationQueryHqPermission();
    other.checkDepthBookActivedState();
    // Polls the field itself, since the observer's masks don't tell which object posted them.
    ASSERT_TRUE(httptest::waitFor([&] { return other.hkPermission == u"LV1"; }));
    EXPECT_EQ(other.hkHavePermission, QStringLiteral("LV1")); // its type-1 entry is inactive
    EXPECT_EQ(other.usRealHqPermission, 100);
    // A flag that is still false proves nothing until the answer has had time to come, hence the
    // fixed pause.
    QTest::qWait(200);
    EXPECT_FALSE(other.depthOrderBookActivedState);

    // A member of the basic levels owns no Hong Kong level: it holds "BMP".
    bind(QStringLiteral("80000006"));
    QVMarketPermission basic;
    basic.aggregationQueryHqPermission();
    ASSERT_TRUE(httptest::waitFor([&] { return basic.hkPermission == u"BMP"; }));
    EXPECT_EQ(basic.hkHavePermission, QStringLiteral("BMP"));
    EXPECT_FALSE(basic.usOptionOrgPermission);
}

// The white list comes two ways: queryAppWhiteList() as message 131 on the platform connection,
// and whiteListCheckBatch() over HTTPS. Each is checked by the flags it sets and by what the back
// end received.
TEST_F(EntitlementLive, WhiteListOverThePlatformConnectionAndHttps)
{
    // Set after SetUp's reset, which would have wiped it, and before the first query. Three
    // switches answer 2 and every other key 0.
    qv::entitlementServices().configSwitch = [](const QString& key) {
        return key == u"pcStockPickerSwitch" || key == u"pcAshareHqSwitch" || key == u"pcUsOptionHqSwitch" ? 2 : 0;
    };
    connectSockets();
    QObject observer;
    int picker = 0, inner = 0;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVWhiteList::kStockPickerNotification,
                                                      [&](const QVNotification&) { ++picker; });
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVWhiteList::kInnerTestNotification,
                                                      [&](const QVNotification&) { ++inner; });
    QVWhiteList w;
    w.queryAppWhiteList();
    // Equality, not "at least one": a repeated notification before the next poll would make the
    // wait time out.
    ASSERT_TRUE(httptest::waitFor([&] { return picker == 1; }));
    EXPECT_TRUE(w.supportStockpicker());
    EXPECT_TRUE(w.inInnerWhiteList);
    EXPECT_TRUE(w.supportUSOption());
    EXPECT_FALSE(w.supportFutureContract()); // switch 0
    const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
    QJsonObject sent;
    // Keeps the last request of type 131 in the log; a missing one leaves the object empty and
    // fails the comparison below.
    for (const auto& v : log)
        if (v.toObject().value(u"requestMsgType").toInt() == 131)
            sent = v.toObject();
    // The ids are strings and their order counts: 13, 17, 16.
    EXPECT_EQ(sent.value(u"payload").toObject().value(u"bizTypes").toArray(),
              (QJsonArray{QStringLiteral("13"), QStringLiteral("17"), QStringLiteral("16")}));

    // A failing answer is logged and changes nothing.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 0}, {QStringLiteral("requestMsgType"), 131}, {QStringLiteral("code"), 9}});
    bind(QStringLiteral("80000007"));
    w.queryAppWhiteList();
    // The test has no event to wait for after a refused answer, so it gives it 300 ms and then
    // checks that the flag from the first answer still stands.
    QTest::qWait(300);
    EXPECT_TRUE(w.inInnerWhiteList);

    w.whiteListCheckBatch();
    // The base is read after the call but before events run again in waitFor(), so it includes
    // earlier notifications and not this batch's own. It relies on the answer arriving through the
    // event loop.
    const int before = inner;
    ASSERT_TRUE(httptest::waitFor([&] { return inner == before + 1; }));
    EXPECT_FALSE(w.supportSpTrade); // member 80000007: no futures trade on its white list
    bind(QStringLiteral("80000001"));
    w.whiteListCheckBatch();
    // Still measured from the same base: one notification for each of the two batches.
    ASSERT_TRUE(httptest::waitFor([&] { return inner == before + 2; }));
    EXPECT_TRUE(w.supportSpTrade && w.supportTaxFilingExport && w.supPerDealBatchPushData);
    const QJsonObject seen = backend.control(QStringLiteral("/https/seen"),
                                             {{QStringLiteral("path"), QVWhiteList::kCheckBatchPath}});
    // The parameter is JSON inside a string and is compared as text, so spacing and the order of
    // the ids matter as well as the ids.
    EXPECT_EQ(seen.value(u"buzzText").toString(), QStringLiteral("{\"bizTypes\":\"1,2,3,6,14,31,33,35,49,50,57,69,91,101\"}"));
}

// Reads the time once, checks every field derived from it, then makes the server fail and checks
// that the clock keeps what it had.
TEST_F(EntitlementLive, ServerTimeOverHttpsDrivesTheClock)
{
    // 9:45:00 plus 30,000 ms is 9:45:30, which makes the seconds field worth checking.
    const qint64 fixed = beijingMs(2026, 3, 16, 9, 45) + 30'000;
    // JSON numbers are doubles; a present-day time in milliseconds is far below 2^53, so it passes
    // without rounding.
    backend.control(QStringLiteral("/entitlement/clock"), {{QStringLiteral("ms"), double(fixed)}});
    QVTimestamper clock;
    // Exact seconds and an exact counter are compared below, so the clock must not tick by itself.
    clock.setAutomaticTimer(false);
    clock.setElapsedClock([] { return qint64(0); }); // the time read is the answer's, however late the reading
    clock.reqForSystemTime();
    ASSERT_TRUE(httptest::waitFor([&] { return clock.isServerSynced(); }));
    EXPECT_EQ(clock.sysTimestamp(), QString::number(fixed));
    EXPECT_EQ(QList<qint64>({clock.year(), clock.month(), clock.day(), clock.hour(), clock.minute(), clock.seconds()}),
              QList<qint64>({2026, 3, 16, 9, 45, 30}));
    EXPECT_EQ(clock.currentSysTimestamp(), QString::number(fixed));
    qint64 y, mo, d, h;
    clock.usYear(&y, &mo, &d, &h);
    // 9:45 in Beijing is 01:45 UTC. Four hours back is 21:45 on the day before; with winter time's
    // five hours it would be 20:45.
    EXPECT_EQ(QList<qint64>({y, mo, d, h}), QList<qint64>({2026, 3, 15, 21})); // New York already on summer time

    // The server stops answering: the failure is logged and tried again, the clock keeps running.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QVTimestamper::kSystemTimePath},
                                                    {QStringLiteral("status"), 500}});
    clock.reqForSystemTime();
    // The counter runs towards kResyncTicks, so this value leaves kRetryTicks ticks until the next
    // attempt. Reaching it also shows that the failure has been handled.
    ASSERT_TRUE(httptest::waitFor([&] { return clock.counter() == QVTimestamper::kResyncTicks - QVTimestamper::kRetryTicks; }));
    EXPECT_EQ(clock.hour(), 9);
    EXPECT_EQ(clock.minute(), 45);
    EXPECT_TRUE(clock.isServerSynced());
}

// Six calendars, each in two halves (days before today, and days from today on), are fetched,
// repaired, chosen by security and refreshed on a market opening. The request log is cleared
// between stages so that each count covers one stage.
TEST_F(EntitlementLive, TradingCalendarsAndTodaysFlagsEndToEnd)
{
    // Monday 16 March 2026, 10:00 in Beijing; Sunday evening in New York.
    backend.control(QStringLiteral("/entitlement/clock"), {{QStringLiteral("ms"), double(beijingMs(2026, 3, 16, 10, 0))}});
    QVTimestamper clock;
    clock.setAutomaticTimer(false);
    // The fields are set by hand to the back end's moment, so "today" is known without a time
    // request.
    clock.setClockFields(2026, 3, 16, 10, 0, 0);
    clock.forceReqQueryTradeDateList(true); // not connected: nothing is sent
    connectSockets();
    // Also shows that the call made before connecting wasn't queued and sent later.
    EXPECT_EQ(requestsOfType(10039), 0);

    // The first answer (Hong Kong stocks, the days before today) is refused.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 1}, {QStringLiteral("requestMsgType"), 10039}, {QStringLiteral("code"), 3}});
    clock.forceReqQueryTradeDateList(true);
    // Reads all six calendars anew at each poll, as answers arrive in between.
    const auto allComplete = [&] {
        for (const QVariantMap& c : {clock.hkTradeDayList(), clock.hkPreIpoTradeDayList(), clock.hsTradeDayList(),
                                     clock.hkFutueTradeDayList(), clock.usTradeDayList(), clock.usFutueTradeDayList()})
            if (!QVTimestamper::isComplete(c))
                return false;
        return true;
    };
    // Hong Kong stocks can reach only one half here, because the other half's answer was refused.
    ASSERT_TRUE(httptest::waitFor([&] { return clock.usFutueTradeDayList().size() == 2 && clock.hkTradeDayList().size() == 1; }));
    QTest::qWait(200);
    // Six calendars times two halves. The pause before this lets any surplus request reach the
    // log.
    EXPECT_EQ(requestsOfType(10039), 12);
    EXPECT_TRUE(clock.hkTradeDayList().contains(QVTimestamper::kAft60Key));
    // The grey-market calendar is asked with isPreIpo and kept apart.
    bool sawPreIpo = false;
    for (const auto& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray()) {
        const QJsonObject payload = v.toObject().value(u"payload").toObject();
        if (v.toObject().value(u"requestMsgType").toInt() == 10039 && payload.value(u"isPreIpo").toBool()) {
            sawPreIpo = true;
            // 10000 is the ordinary Hong Kong data type, so only isPreIpo sets this request apart.
            EXPECT_EQ(payload.value(u"dataType").toString(), QStringLiteral("10000"));
        }
    }
    EXPECT_TRUE(sawPreIpo);
    // The calendar holding one half is asked for again, both halves, and nothing else is.
    backend.control(QStringLiteral("/socket/requests/clear"));
    clock.reqQueryTradeDateList();
    ASSERT_TRUE(httptest::waitFor(allComplete));
    // Both halves of the one incomplete calendar, although just one was missing.
    EXPECT_EQ(requestsOfType(10039), 2);
    EXPECT_EQ(clock.tmpBeiJingDay(), 16);
    // 10:00 on the 16th in Beijing is 22:00 on the 15th in New York; the two days are kept
    // separately.
    EXPECT_EQ(clock.tmpUSDay(), 15);

    const auto entries = [](const QVariantMap& c, const QString& key) { return c.value(key).toList(); };
    // A negative index counts from the end: -1 in a list of 60 reads entry 59.
    const auto dayAt = [](const QVariantList& l, qsizetype i) {
        return l.at(i < 0 ? l.size() + i : i).toMap().value(QVTimestamper::kTradeDayKey).toString();
    };
    const QVariantList hkBefore = entries(clock.hkTradeDayList(), QVTimestamper::kPre60Key);
    const QVariantList hkAfter = entries(clock.hkTradeDayList(), QVTimestamper::kAft60Key);
    // Fatal checks, because the lines below index into these lists.
    ASSERT_EQ(hkBefore.size(), 60);
    ASSERT_EQ(hkAfter.size(), 60);
    // Days run upwards in both halves, so the nearest earlier day is last in the first half, and
    // today, if it trades, is first in the second.
    EXPECT_EQ(dayAt(hkBefore, -1), QStringLiteral("20260313")); // the Friday before
    EXPECT_EQ(dayAt(hkAfter, 0), QStringLiteral("20260316"));   // today
    EXPECT_EQ(hkAfter.first().toMap().value(QVTimestamper::kTradeAllDayKey).toString(), QStringLiteral("1"));
    // US "today" is the server's New York date, Sunday 15 March: the next trading day is Monday.
    EXPECT_EQ(dayAt(entries(clock.usTradeDayList(), QVTimestamper::kAft60Key), 0), QStringLiteral("20260316"));
    EXPECT_EQ(dayAt(entries(clock.usTradeDayList(), QVTimestamper::kPre60Key), -1), QStringLiteral("20260313"));

    // Choosing a calendar by security.
    qv::entitlementServices().isGreyMarketStock = [](const QString& code) { return code == u"09999.HK"; };
    // Market and data type are those of an ordinary Hong Kong stock; only the service above marks
    // this code as grey market.
    QVStockItem grey(QStringLiteral("09999.HK"), {}, QStringLiteral("10000"));
    grey.setMarketType(0);
    EXPECT_EQ(clock.tradeDayListForStock(grey), clock.hkPreIpoTradeDayList());
    QVStockItem usFuture(QStringLiteral("ES"), {}, QStringLiteral("21000"));
    usFuture.setMarketType(2);
    usFuture.setStockType(2200);
    EXPECT_EQ(clock.tradeDayListForStock(usFuture), clock.usFutueTradeDayList());
    QVStockItem other(QStringLiteral("X"), {}, QString());
    other.setMarketType(5);
    // An unknown market gets an empty map, not some other market's calendar.
    EXPECT_TRUE(clock.tradeDayListForStock(other).isEmpty());

    // Nothing is stale: a plain refresh sends nothing. A market opening asks for everything, but
    // not within a minute of the same day's answers (the openings around a login come in a
    // burst): then only today's flags are asked.
    backend.control(QStringLiteral("/socket/requests/clear"));
    clock.reqQueryTradeDateList();
    QTest::qWait(200);
    EXPECT_EQ(requestsOfType(10039), 0);
    clock.fetchPushBaseStockInfo(1);
    ASSERT_TRUE(httptest::waitFor([&] { return requestsOfType(10013) == 1; }));
    QTest::qWait(200);
    EXPECT_EQ(requestsOfType(10039), 0);
    // Moves the device clock one second past the freshness limit, so the test needn't wait a real
    // minute. The time is captured by value and stands still.
    const qint64 later = QDateTime::currentMSecsSinceEpoch() + QVTimestamper::kCalendarFreshMs + 1000;
    clock.setDeviceClock([later] { return later; });
    clock.fetchPushBaseStockInfo(1);
    // The log wasn't cleared since the first opening: its one request for flags plus this one make
    // 2, while the calendars go from 0 to 12.
    ASSERT_TRUE(httptest::waitFor([&] { return requestsOfType(10039) == 12 && requestsOfType(10013) == 2; }));

    // Today's flags: Monday is a trading day in Hong Kong and Shanghai, Sunday in New York is not.
    ASSERT_TRUE(httptest::waitFor([&] { return clock.isHKTradingDay(); }));
    EXPECT_TRUE(clock.isHSTradingDay());
    // Hong Kong's flag has already turned true from the answer, so this isn't just a flag not yet
    // filled in.
    EXPECT_FALSE(clock.isUSTradingDay());
    EXPECT_TRUE(clock.isTradingDayForMarket(3));
}

// Requests the calendars one by one to choose which half is refused, then checks that a plain
// refresh repairs just that calendar.
TEST_F(EntitlementLive, AUsStocksCalendarMissingAHalfIsAskedForAgain)
{
    backend.control(QStringLiteral("/entitlement/clock"), {{QStringLiteral("ms"), double(beijingMs(2026, 3, 16, 10, 0))}});
    QVTimestamper clock;
    clock.setAutomaticTimer(false);
    clock.setClockFields(2026, 3, 16, 10, 0, 0);
    connectSockets();

    // Every calendar is answered but the US stocks' days before today, whose answer is refused.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 1}, {QStringLiteral("requestMsgType"), 10039}, {QStringLiteral("code"), 3}});
    // Must be the first request sent, since the refusal set above meets the next message of type
    // 10039. The first argument picks the half: -1 for days before today, 1 for today onwards.
    clock.reqQueryTradeDate(-1, 2, 0, false);
    clock.reqQueryTradeDate(1, 2, 0, false);
    // Trade type, stock type and grey-market flag of the other five calendars. The last two share
    // trade type 3 and differ only in stock type.
    const std::tuple<int, int, bool> others[] = {{0, 0, false}, {0, 0, true}, {1, 0, false}, {3, 1000, false}, {3, 2200, false}};
    for (const auto& [tradeType, stockType, preIpo] : others) {
        clock.reqQueryTradeDate(-1, tradeType, stockType, preIpo);
        clock.reqQueryTradeDate(1, tradeType, stockType, preIpo);
    }
    // The five others must be complete before the refresh below, or it would ask for them too and
    // spoil the count.
    ASSERT_TRUE(httptest::waitFor([&] {
        return QVTimestamper::isComplete(clock.hkTradeDayList()) && QVTimestamper::isComplete(clock.hkPreIpoTradeDayList())
               && QVTimestamper::isComplete(clock.hsTradeDayList()) && QVTimestamper::isComplete(clock.hkFutueTradeDayList())
               && QVTimestamper::isComplete(clock.usFutueTradeDayList()) && clock.usTradeDayList().size() == 1;
    }));
    EXPECT_FALSE(clock.usTradeDayList().contains(QVTimestamper::kPre60Key));
    // Both days are already recorded although a half is missing. A refresh that compared only days
    // would find nothing to do; the missing half is what makes it ask again.
    EXPECT_EQ(clock.tmpBeiJingDay(), 16);
    EXPECT_EQ(clock.tmpUSDay(), 15);

    // The same days: the next refresh asks for the US stocks' calendar (both halves) and nothing else.
    backend.control(QStringLiteral("/socket/requests/clear"));
    clock.reqQueryTradeDateList();
    ASSERT_TRUE(httptest::waitFor([&] { return QVTimestamper::isComplete(clock.usTradeDayList()); }));
    // Time for any request too many to show up in the log.
    QTest::qWait(200);
    EXPECT_EQ(requestsOfType(10039), 2);
    for (const auto& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
        if (v.toObject().value(u"requestMsgType").toInt() == 10039)
            EXPECT_EQ(v.toObject().value(u"payload").toObject().value(u"dataType").toString(), QStringLiteral("20000"));
}
