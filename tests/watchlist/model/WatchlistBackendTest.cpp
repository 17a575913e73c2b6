// The watchlist manager against the local back end: the query and every edit with the
// notification it ends in, the refusals 10000 and 20031, a request the socket layer could not
// send, group deletion, the cloud display preferences (with a failed write sent again), the
// positions group as the trade rules' held codes, and the A-share regression: a user without
// the right reorders a group and the server keeps its A-share stocks.
#include "tests/support/TestEnvironment.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockItem.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVIPItem.h"
#include "net/socket/QVSocketManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/watchlist/model/WatchlistTestSupport.h"
#include "models/trade/rules/QVDealCommon.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptionalNotyBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

// Counts notifications by name (socket centre and default centre alike) and keeps the last.
class Listener : public QObject {
public:
    // Never reset, so a count covers everything since the name was first watched. A test compares
    // it with the running total it expects, or with a value it saved before acting.
    QHash<QString, int> counts;
    QHash<QString, QVNotification> last;
    void watchSocket(const QString& name)
    {
        // The name is captured by value because the handler outlives this call and has to file
        // later notifications under it. watchDefault does the same for the other centre.
        QVSocketNotifyCenter::defaultCenter().addObserver(this, [this, name](const QVNotification& n) { take(name, n); },
                                                          name);
    }
    void watchDefault(const QString& name)
    {
        QVNotificationCenter::defaultCenter().addObserver(this, name, [this, name](const QVNotification& n) { take(name, n); });
    }
    // A name that has not arrived yet counts as 0, so this can be polled before the first
    // notification.
    int count(const QString& name) const { return counts.value(name); }

private:
    void take(const QString& name, const QVNotification& n)
    {
        ++counts[name];
        last.insert(name, n);
    }
};

// A test calls start() once, edits through the manager, then waits on the event counters while the
// event loop runs. The manager's groups are read only after such a wait, since the answers come
// over a real local socket.
class WatchlistBackend : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* sockets = nullptr;
    QVOptionalStocksManager* manager = nullptr;
    Listener events;

    // qWaitFor keeps processing events while it polls, which lets socket answers and notifications
    // be delivered to this same thread. It gives false once the deadline has passed.
    static bool waitFor(const std::function<bool()>& done, int ms = 15000) { return QTest::qWaitFor(done, qvtest::deadlineMs(ms)); }

    // Starts the back end, opens the session and returns once the first watchlist answer is in. It
    // has to return void because the ASSERT macros inside it leave with a plain return. An empty
    // member skips the entitlement call and starts the local session as "1".
    void start(const QString& sid, const QString& member)
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        if (!member.isEmpty())
            backend.control(QStringLiteral("/entitlement/session"),
                            {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), member}});
        // The watchlist is the session's member's (without one named, a member holding nothing).
        ASSERT_TRUE(backend.openMemberSession(sid, member.isEmpty() ? QStringLiteral("80000005") : member));
        sockets = &QVSocketManager::shareSocketManager();
        sockets->setAutomaticTimer(false);
        sockets->setReachabilityMonitoring(false);
        sockets->services().hasLogin = [] { return true; };
        // The session id is copied into the lambda because the socket manager keeps calling it
        // after start() has returned.
        sockets->services().sessionId = [sid] { return sid; };
        sockets->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        sockets->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        sockets->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        manager = &startSession(member.isEmpty() ? QStringLiteral("1") : member);
        manager->uiComponets().setNeedSmartSort(false);
        // The listeners are registered before the connection is built. Connecting sets off the
        // query by itself, and the wait below needs its answer to be counted.
        for (const QString& name : {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kAddStockSuccess,
                                    QVOptionalStocksManager::kDeleteStockSuccess, QVOptionalStocksManager::kMoveStockSuccess,
                                    QVOptionalStocksManager::kGroupCountSuccess, QVOptionalStocksManager::kRequestFailed})
            events.watchSocket(name);
        events.watchDefault(QVOptionalNotyBody::kNotificationName);
        // Connecting triggers the throttled query.
        sockets->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited(); }));
        // Later steps measure progress against queries(), so the first answer must be in before
        // any edit is made. On a timeout the requests the back end received are printed.
        ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kQuerySuccess) == 1; }))
            << QJsonDocument(backend.controlGet(QStringLiteral("/socket/requests"))).toJson().toStdString();
    }
    void TearDown() override
    {
        // Null when start() stopped before it reached the socket manager. The connection is cut
        // while the back end member is still alive.
        if (sockets)
            sockets->cutOffSocket();
        if (backend.isRunning()) {
            // Applies to every test of the fixture: a socket request the back end lists as
            // unhandled fails the test, even when the test's own checks passed.
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        }
    }

    // Searches the manager's present list on every call and gives null when no group has the name,
    // so it can serve as a wait condition.
    QVOptionalStocksManager::GroupPtr groupNamed(const QString& name)
    {
        for (const auto& g : manager->groupModels())
            if (g->name == name)
                return g;
        return nullptr;
    }
    // Answers to the watchlist query so far. Tests save it before an edit and wait for it to grow,
    // because the groups are refreshed by the query that follows the edit.
    int queries() const { return events.count(QVOptionalStocksManager::kQuerySuccess); }
    QVariantMap lastFailure() const
    {
        // With no failure recorded yet this is an empty map, whose fields read as 0 or an empty
        // string.
        return QVSocketNotifyCenter::objectOf(events.last.value(QVOptionalStocksManager::kRequestFailed)).toMap();
    }
    QVariantMap lastState() const { return events.last.value(QVOptionalNotyBody::kNotificationName).userInfo; }
};

QVStockItem item(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(dataType));
}

// The steps build on one another: Growth is created, receives 09988.HK and AAPL, loses 09988.HK,
// becomes Value, moves to the front and is deleted. Moving one step changes what the later ones
// find.
TEST_F(WatchlistBackend, EveryEditRoundTrips)
{
    setAShareRight(true);
    start(QStringLiteral("sid-watch"), QStringLiteral("80000001"));
    ASSERT_EQ(manager->groupModels().size(), 6);
    ASSERT_TRUE(manager->allGroup());
    EXPECT_TRUE(manager->judgeCurrentStockIsExistInOptionalListWithCode(QStringLiteral("00700.HK")));
    // The positions group supplies the trade rules' held codes.
    QVOptionalStocksManager::installServices();
    const QVStockItem held = item("AAPL", "20000");
    EXPECT_TRUE(QVDealCommon::judgeCurrentStockIsPositionCode(&held));
    const QVStockItem notHeld = item("09988.HK", "10000");
    EXPECT_FALSE(QVDealCommon::judgeCurrentStockIsPositionCode(&notHeld));

    // A new group, then the same name again.
    manager->addGroupWithGroupName(QStringLiteral("Growth"));
    ASSERT_TRUE(waitFor([&] { return groupNamed(QStringLiteral("Growth")) != nullptr; }));
    EXPECT_EQ(lastState().value(QVOptionalNotyBody::kOpTypeKey).toInt(), QVOptionalNotyBody::kAddGroupResult);
    EXPECT_TRUE(lastState().value(QVOptionalNotyBody::kObjKey).toMap().contains(QVOptionalNotyBody::kGroupKey));
    // Kept for the rest of the test and never looked up again. The later checks on its stocks and
    // name therefore rely on the manager updating this same group object when new answers arrive.
    const auto growth = groupNamed(QStringLiteral("Growth"));
    manager->addGroupWithGroupName(QStringLiteral("Growth"));
    ASSERT_TRUE(waitFor([&] {
        // Until the second answer comes, lastState() still holds the result of the first add, so
        // the wait looks for the refusal code itself.
        return lastState().value(QVOptionalNotyBody::kObjKey).toMap().value(QVOptionalNotyBody::kReponsCodeKey).toInt() == 20031;
    }));

    // Stocks in, moved, out: each confirmed, then the groups follow the server.
    int before = queries();
    // The query count was read before the edit, so the answer that follows the edit cannot already
    // be included in it.
    manager->addStocks({item("09988.HK", "10000")}, {growth}, false);
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kAddStockSuccess) == 1 && queries() > before; }));
    EXPECT_EQ(codes(growth->stockArr), QStringList({"09988.HK"}));
    EXPECT_TRUE(manager->judgeCurrentStockIsExistInOptionalListWithCode(QStringLiteral("09988.HK")));

    const auto tech = manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"));
    ASSERT_TRUE(tech);
    before = queries();
    // The second argument lists the groups that receive the stock and the third is the group it
    // leaves, as the two checks below confirm.
    manager->moveStocks({item("AAPL", "20000")}, {growth}, tech);
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kMoveStockSuccess) == 1 && queries() > before; }));
    EXPECT_FALSE(codes(tech->stockArr).contains("AAPL"));
    EXPECT_TRUE(codes(growth->stockArr).contains("AAPL"));

    before = queries();
    // NOTIN.HK is not in the group. The deletion is still confirmed once, and the group goes from
    // 09988.HK and AAPL to AAPL alone.
    manager->deleteStocksFromGroup({growth}, {item("09988.HK", "10000"), item("NOTIN.HK", "10000")}, false);
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kDeleteStockSuccess) == 1 && queries() > before; }));
    EXPECT_EQ(codes(growth->stockArr), QStringList({"AAPL"}));

    // Rename, reorder the groups, delete one.
    manager->renameGroup(growth, QStringLiteral("Value"));
    // The rename brings this counter to 1, and the deletion further down waits for 2 on the same
    // counter.
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kGroupCountSuccess) == 1; }));
    EXPECT_EQ(growth->name, "Value");
    EXPECT_EQ(lastState().value(QVOptionalNotyBody::kOpTypeKey).toInt(), QVOptionalNotyBody::kGroupRenamed);

    QVOptionalStocksManager::Groups order = manager->groupModels();
    std::reverse(order.begin(), order.end());
    before = queries();
    manager->resortGroupsToServerWithSortedGroups(order);
    // Checked before any waiting: the new order numbers are written into the groups during the
    // call, not when the server answers.
    EXPECT_EQ(order.first()->orderNum, "1");
    ASSERT_TRUE(waitFor([&] { return queries() > before; }));
    EXPECT_EQ(manager->groupModels().first(), growth);

    // Looked up after the reorder because positions have changed. Growth was just checked to be
    // first, so the index is 0.
    const qint64 index = manager->groupModels().indexOf(growth);
    manager->netComponets().deleteGroupWithGroupIdx(index, growth);
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kGroupCountSuccess) == 2; }));
    // The group's id is read after the deletion, so the object has to outlive its removal from the
    // manager.
    EXPECT_EQ(manager->getLocalGroupModelWithGroupId(growth->groupId), nullptr);
    EXPECT_EQ(lastState().value(QVOptionalNotyBody::kOpTypeKey).toInt(), QVOptionalNotyBody::kGroupDeleted);

    // The local copy holds what the server holds.
    const auto copy = manager->getOptionalDataFromDB();
    EXPECT_EQ(copy.size(), manager->groupModels().size());

    // A request the socket layer cannot send is reported.
    sockets->cutOffSocket();
    manager->addStocks({item("00005.HK", "10000")}, {tech}, false);
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kRequestFailed) == 1; }));
    EXPECT_EQ(lastFailure().value(QStringLiteral("requestMsgType")).toInt(), QVOptionalStocksManager::kAddStocks);
    // The code -1 marks a request that failed before reaching the server, unlike the server's own
    // refusal codes.
    EXPECT_EQ(lastFailure().value(QStringLiteral("code")).toInt(), -1);
}

TEST_F(WatchlistBackend, AShareStocksSurviveAReorderWithoutTheRight)
{
    setAShareRight(false);
    start(QStringLiteral("sid-no-ashare"), QString());
    const auto groups = manager->getGroupModels();
    const auto tech = manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"));
    ASSERT_TRUE(tech);
    // showStockMrr is what the user sees and stockArr is the whole group. The A-share stock must
    // be missing from the first and present in the second, or the reorder below would prove
    // nothing.
    EXPECT_FALSE(codes(tech->showStockMrr).contains("600519.SH"));
    ASSERT_TRUE(codes(tech->stockArr).contains("600519.SH"));
    for (const auto& g : groups)
        EXPECT_NE(g->systemGroupIndex, "3");

    // Adding an A-share stock is refused with the server's message.
    manager->addStocks({item("601318.SH", "30000")}, {tech}, false);
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptionalStocksManager::kRequestFailed) == 1; }));
    EXPECT_EQ(lastFailure().value(QStringLiteral("code")).toInt(), QVOptionalStocksManager::kNoMarketRight);
    EXPECT_FALSE(lastFailure().value(QStringLiteral("message")).toString().isEmpty());

    // The user reorders what they see; the upload carries the hidden A-share stock too.
    const int before = queries();
    // Moves the first visible row to the last visible place; with three visible rows that is from
    // 0 to 2. The positions count visible rows, not those of the whole group.
    manager->moveStockWithType(0, tech->showStockMrr.size() - 1, tech, tech->showStockMrr);
    ASSERT_TRUE(waitFor([&] { return queries() > before; }));
    EXPECT_TRUE(codes(tech->stockArr).contains("600519.SH"));
    // The first visible stock must also lead the whole group, so the hidden stock has not been put
    // in front of it.
    EXPECT_EQ(tech->showStockMrr.first(), tech->stockArr.first());
}

TEST_F(WatchlistBackend, CloudDisplayPreferences)
{
    start(QStringLiteral("sid-cloud"), QStringLiteral("80000001"));
    httptest::LaunchWithBackend launch(backend);
    httptest::FakeSession session(QStringLiteral("sid-cloud"));
    QVOptNetComponets& net = manager->netComponets();
    events.watchDefault(QVOptNetComponets::kCloudChangedNotification);

    // A write that fails is kept, and goes out with the next write.
    net.setHostUrl(QStringLiteral("https://127.0.0.1:1"));
    // Sent to an address where the write is expected to fail, so that it ends up in
    // pendingWrites().
    net.saveSmartShowPrefToCloudWithType(QVOptNetComponets::kHkShowGroupType, QStringLiteral("C1"));
    ASSERT_TRUE(waitFor([&] { return !net.pendingWrites().isEmpty(); }));
    net.setHostUrl(backend.httpsBaseUrl());
    net.saveSmartShowPrefToCloudWithType(QVOptNetComponets::kSmartShowGroupType, false);
    // An empty list means the kept write has gone out along with the new one.
    ASSERT_TRUE(waitFor([&] { return net.pendingWrites().isEmpty(); }));

    // A fresh read applies both values and tells the views.
    manager->uiComponets().hkShowGroupId = QStringLiteral("S1");
    // Both local values are set to differ from what was written, S1 against C1 and true against
    // false, so only the read can make the checks below pass.
    manager->uiComponets().needSmartShowGroup = true;
    net.requestSmartShowCloudData();
    ASSERT_TRUE(waitFor([&] { return events.count(QVOptNetComponets::kCloudChangedNotification) > 0; }));
    ASSERT_TRUE(waitFor([&] { return !manager->uiComponets().needSmartShowGroup; }));
    EXPECT_EQ(manager->uiComponets().hkShowGroupId, "C1");

    // Reading the same values again changes nothing and says nothing.
    const int told = events.count(QVOptNetComponets::kCloudChangedNotification);
    // An unchanged read posts nothing that could be waited for. The test therefore makes a read of
    // its own and uses its end as the mark; success and failure both set the flag, so either one
    // ends the wait.
    bool done = false;
    QVNetworking::sharedRequest().getDataWithHost(backend.httpsBaseUrl(), QVOptNetComponets::kBatchQueryPath,
                                                  qv::HttpParameters(QJsonObject{{QStringLiteral("prefTypes"), QStringLiteral("21")}}),
                                                  [&](const QJsonValue&) { done = true; }, [&](const qv::HttpError&) { done = true; });
    net.requestSmartShowCloudData();
    ASSERT_TRUE(waitFor([&] { return done; }));
    // Gives the event loop one more turn, so that a notification already queued would be counted
    // before the comparison.
    QTest::qWait(0);
    EXPECT_EQ(events.count(QVOptNetComponets::kCloudChangedNotification), told);
}

} // namespace
