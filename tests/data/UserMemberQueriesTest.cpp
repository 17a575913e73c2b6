// The session's member queries against the local back end.
#include "tests/data/MemberBackendFixture.h"

#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/session/UserModel.h"

#include <QDateTime>

namespace {

// Opens a session on the back end and puts its id into the shared UserModel, which the queries
// object also works on. The model outlives each test and TearDown here clears just the session id,
// so a test sets the fields it depends on before it queries.
class MemberQueries : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        // If the session cannot be opened, SetUp returns here, before the model gets an id the
        // back end does not know, and the test body is not run.
        ASSERT_NO_FATAL_FAILURE(openSession(sid));
        user.setSid(sid);
        user.setPhoneNum(QStringLiteral("85200000001"));
        user.setMemberId(QStringLiteral("M1001"));
    }
    void TearDown() override
    {
        // Ends the login in the model while the base fixture is still up, so the next test does
        // not start with this session id.
        user.setSid(QString());
        membertest::BackendFixture::TearDown();
    }
    QString sid = QStringLiteral("sid-queries");
    UserModel& user = UserModel::currentUser();
    QVUserMemberQueries queries{UserModel::currentUser()};
};

} // namespace

TEST_F(MemberQueries, HttpPreferencesLandInTheSessionAndTheStore)
{
    bool done = false;
    queries.requestQueryPreference([&] { done = true; });
    ASSERT_TRUE(membertest::waitFor([&] { return done; }));
    EXPECT_EQ(user.tradeVerifyType(), u"1"); // a number in the answer, kept as text
    // The types travel as one comma-joined text, so their order is pinned as well as their number.
    EXPECT_EQ(seen(QStringLiteral("/memberpref/batchQueryPref"))[u"buzz"][u"prefTypes"].toString(),
              u"26,44,54,129,131,132,133,134");
    const QVariant tags = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVStockKTradeInfoTagsSwitch"));
    if (tags.isValid()) { // only with a current account in the preference store
        EXPECT_EQ(tags.toInt(), 1);
    }
}

TEST_F(MemberQueries, SocketPreferencesAndTheAvoidSecretLoginSwitch)
{
    connectSockets(sid);
    int refreshes = 0;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVUserMemberQueries::kDealOrderBuySell,
                                                      [&](const QVNotification&) { ++refreshes; });
    // Type 68 feeds the avoid-secret-login switch and type 26 the trade verify type. Both are
    // stored on the server before the query, so the answers are known in advance.
    backend.control(QStringLiteral("/member/prefs"), {{"sid", sid}, {"type", 68}, {"value", "1"}});
    backend.control(QStringLiteral("/member/prefs"), {{"sid", sid}, {"type", 26}, {"value", "2"}});
    // Set to the value the server will answer, so that the first round brings no change and must
    // post no notification.
    user.setAvoidSecretLogin(true);
    queries._queryPtDealLockState();
    ASSERT_TRUE(membertest::waitFor([&] { return requests(84).size() == 8; }));
    // Eight requests seen does not mean their answers have been handled, so this waits for an
    // effect of one of them.
    ASSERT_TRUE(membertest::waitFor([&] { return user.tradeVerifyType() == u"2"; }));
    // A notification that must not come cannot be waited for. The pause gives late answers time to
    // post one before the count is checked.
    membertest::settle(200);
    // The eight types in their order, on the platform connection.
    QList<int> types;
    // The requests are listed in the order they were received, so this pins the sending order too.
    for (const QJsonValue& v : requests(84)) {
        EXPECT_EQ(v[u"channel"].toInt(), 0);
        types << v[u"payload"][u"prefType"].toInt();
    }
    EXPECT_EQ(types, (QList<int>{26, 68, 93, 94, 95, 8, 48, 129}));
    EXPECT_EQ(refreshes, 0); // already on: nothing to refresh
    // The model holds true and the server now answers "0". This change has to switch the model off
    // and post exactly one refresh.
    backend.control(QStringLiteral("/member/prefs"), {{"sid", sid}, {"type", 68}, {"value", "0"}});
    queries._queryPtDealLockState();
    ASSERT_TRUE(membertest::waitFor([&] { return refreshes == 1; }));
    // The wait ends at the first refresh; the pause lets a second one show up before the count is
    // compared again.
    membertest::settle(200);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(user.avoidSecretLogin());
}

TEST_F(MemberQueries, BuyingPowerSwitchAndCallbackQueries)
{
    // The member's own switch: off for the margin member, whose positions count its own account.
    const QString other = QStringLiteral("sid-queries-6");
    ASSERT_NO_FATAL_FAILURE(openSession(other, QStringLiteral("80000006")));
    user.setSid(other);
    // Set to the opposite of the server's value, so the wait can end only when the answer has been
    // applied. The second half works the same way: the flag is false from this step and must turn
    // true for the first member.
    user.setUnitedBuyPowerFlag(true);
    queries._queryMyInfoState();
    ASSERT_TRUE(membertest::waitFor([&] { return !user.unitedBuyPowerFlag(); })) << "80000006 has united buying power off";
    user.setSid(sid);
    queries._queryMyInfoState();
    ASSERT_TRUE(membertest::waitFor([&] { return user.unitedBuyPowerFlag(); }));

    // An empty field list sends nothing and calls nothing.
    bool called = false;
    queries.queryDealRelePowerWithValues(QString(), 5.0, [&](const QVariant&) { called = true; });
    membertest::settle(200);
    EXPECT_FALSE(called);
    // Looked up before the filled field list below is sent, while no request for this path is
    // expected.
    EXPECT_TRUE(seen(QStringLiteral("/stock-ext/queryCustomerInfo")).isEmpty());

    QVariant info, todo, login;
    // The three queries run at the same time and may be answered in any order, so a shared count
    // ends the wait and each callback writes its own variable.
    int answers = 0;
    queries.queryDealRelePowerWithValues(QStringLiteral("bcan|derivativeExperience|virCurrencyQuestion|tradePwdSet"), 5.0,
                                         [&](const QVariant& v) { info = v; ++answers; });
    queries.queryDealTodoWithCallBackInfo([&](const QVariant& v) { todo = v; ++answers; });
    queries.queryDealLoginStateWithCallBackInfo([&](const QVariant& v) { login = v; ++answers; });
    ASSERT_TRUE(membertest::waitFor([&] { return answers == 3; }));
    EXPECT_EQ(info.toMap().value(QStringLiteral("bcan")).toString(), u"1");
    EXPECT_TRUE(info.toMap().value(QStringLiteral("tradePwdSet")).toBool());
    EXPECT_TRUE(todo.toMap().contains(QStringLiteral("taskList"))); // no open task: an empty list
    EXPECT_TRUE(login.toMap().value(QStringLiteral("login")).toBool());
    EXPECT_EQ(seen(QStringLiteral("/qvst-stock/checkLogin"))[u"buzz"][u"apiVersion"].toString(), u"3");

    // A refused answer calls nothing; a transport failure calls with no value.
    backend.control(QStringLiteral("/http/fault"), {{"path", "/todoRecord/queryList"}, {"respCode", "5001"}, {"once", true}});
    called = false;
    queries.queryDealTodoWithCallBackInfo([&](const QVariant&) { called = true; });
    // No callback is expected, so there is no condition to wait for; the pause is the time in
    // which a wrong call would show.
    membertest::settle(500);
    EXPECT_FALSE(called);
    // The earlier fault was set for one request and the refused query used it up, so this one
    // meets the next query.
    backend.control(QStringLiteral("/http/fault"), {{"path", "/todoRecord/queryList"}, {"status", 500}, {"body", "x"}, {"once", true}});
    // Starts as a valid value. A default QVariant is already invalid, and the last check would
    // then pass even if the callback had stored nothing.
    QVariant failed = QStringLiteral("unset");
    queries.queryDealTodoWithCallBackInfo([&](const QVariant& v) { failed = v; called = true; });
    ASSERT_TRUE(membertest::waitFor([&] { return called; }));
    EXPECT_FALSE(failed.isValid());
}

TEST_F(MemberQueries, MaintenanceWindowsKeepAnAbsentWindow)
{
    // Each window arrives as JSON text inside a text field and is parsed on its own: the stock
    // text becomes a map, while the broken futures text does not keep the stock window from being
    // stored.
    backend.control(QStringLiteral("/member/maintenance"),
                    {{"stockTradeSuspend", "{\"start\":\"09:00\"}"}, {"futureTradeSuspend", "not json"}});
    // Filled beforehand so that the empty map below proves the old window was removed, not merely
    // never set.
    user.setFutureTradeSuspendDict({{QStringLiteral("old"), 1}});
    queries.querySystemMaintenanceTime();
    // Waits on the stock window alone. The other two are read straight after, which relies on one
    // answer storing all of them before control returns here.
    ASSERT_TRUE(membertest::waitFor([&] { return !user.stockTradeSuspendDict().isEmpty(); }));
    EXPECT_EQ(user.stockTradeSuspendDict().value(QStringLiteral("start")).toString(), u"09:00");
    EXPECT_TRUE(user.futureTradeSuspendDict().isEmpty()); // did not parse: no window
    // A copy, compared at the end with what the second answer leaves in the model.
    const QVariantMap login = user.tradeLoginSuspendDict();
    EXPECT_FALSE(login.isEmpty());
    // The back end's own trade-login window is written in the fields the trade rules read, with
    // absolute bounds they can parse.
    for (const char* key : {"timeType", "beginDate", "endDate", "tip", "tipTc", "tipUs"})
        EXPECT_FALSE(login.value(QLatin1String(key)).toString().isEmpty()) << key;
    for (const char* key : {"beginDate", "endDate"})
        EXPECT_TRUE(QDateTime::fromString(login.value(QLatin1String(key)).toString(), u"yyyy/MM/dd HH:mm:ss").isValid())
            << key;
    // An answer without the trade-login window leaves it as it was.
    backend.control(QStringLiteral("/member/maintenance"), {{"tradeLoginSuspend", QJsonValue()}, {"stockTradeSuspend", "{}"}});
    // The stock text is now "{}", which parses to an empty map. That gives the wait a visible
    // change, since the trade-login window itself is expected to stay the same.
    queries.querySystemMaintenanceTime();
    ASSERT_TRUE(membertest::waitFor([&] { return user.stockTradeSuspendDict().isEmpty(); }));
    EXPECT_EQ(user.tradeLoginSuspendDict(), login);
}

TEST_F(MemberQueries, AFactorWrittenWhileTheQueryRunsIsNotUndoneByItsAnswer)
{
    // The server answers "1"; the member switched to "2" after the query left, and that write's
    // answer came back first.
    bool done = false;
    // Three different values tell the cases apart: "0" is the state before the query, "2" the
    // member's change and "1" the server's answer.
    user.setTradeVerifyType(QStringLiteral("0"));
    queries.requestQueryPreference([&] { done = true; });
    // Runs before the test waits again, so the answer cannot have been handled yet. The callback
    // must still come, although the value in the answer is passed over.
    user.setTradeVerifyType(QStringLiteral("2"));
    ASSERT_TRUE(membertest::waitFor([&] { return done; }));
    EXPECT_EQ(user.tradeVerifyType(), u"2");

    // Without a change in between the answer applies.
    done = false;
    queries.requestQueryPreference([&] { done = true; });
    ASSERT_TRUE(membertest::waitFor([&] { return done; }));
    EXPECT_EQ(user.tradeVerifyType(), u"1");
}

TEST_F(MemberQueries, AnswersOfAnEndedSessionAreDropped)
{
    bool done = false;
    user.setTradeVerifyType(QString());
    queries.requestQueryPreference([&] { done = true; });
    // The session changes while the answer is still under way. Neither the callback nor the stored
    // value may come from it, or one user's preferences would land in the next user's session.
    user.setSid(QStringLiteral("sid-next-user"));
    membertest::settle(600);
    EXPECT_FALSE(done);
    EXPECT_TRUE(user.tradeVerifyType().isEmpty());
}
