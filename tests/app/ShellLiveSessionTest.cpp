// The shell against the local back end: a logged-in member's three connections come up and run
// their init work; a dropped platform connection runs it once more without a second timer; a
// screen lock cuts the connections and the unlock rebuilds them 1.5 s later (the delay is handed
// to an injected scheduler) with the quote-push subscriptions sent again; a logout leaves no
// session id and no cookie. Socket ticks are driven by hand.
#include "tests/support/TestEnvironment.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "app/shell/QVLoginStateController.h"
#include "app/shell/QVMainTimer.h"
#include "app/shell/QVPlatformQueries.h"
#include "app/dialogs/QVDialogHandler.h"
#include "app/shell/QVQuoteLevelAlerts.h"
#include "app/shell/QVScreenLockMonitor.h"
#include "app/shell/QVShellController.h"
#include "app/shell/QVSocketInitHandler.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/http/QVCookieStore.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/order_book_tick.pb.h"
#include "ui/dialogs/QVAlertView.h"
#include "ui/windows/QVDragWindow.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/QStringPrinter.h"
#include "core/env/CipherSettings.h"
#include "core/env/MemoryKeyring.h"
#include "ui/login/QVLoginWC.h"
#include "data/login/QVLoginForm.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kSid = QStringLiteral("shell41livesession0000000000000a");

class ShellLiveSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::resetForTesting();
        QVCountingQueryParticipantHandle::resetForTesting();
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.setAutomaticTimer(false);
        m.setReachabilityMonitoring(false);
        m.services().hasLogin = [] { return UserModel::currentUser().hasLogin(); };
        m.services().sessionId = [] { return UserModel::currentUser().sid(); };
        m.setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m.setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m.setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));

        QVShellController::Options o;
        o.makeNotificationCenter = [](QObject* parent) { return new QVUserNotificationCenter(parent); };
        o.makeScreenLockMonitor = [](QObject* parent) { return new QVScreenLockMonitor(parent); };
        shell = std::make_unique<QVShellController>(o);
        QVShellController* s = shell.get();
        m.services().initialState = [s] { return s->initialState(); };
        shell->loginState().services().schedule = [this](int ms, std::function<void()> fn) {
            scheduledMs = ms;
            scheduled = std::move(fn);
        };
        shell->hooks().deallocContent = [this] { ++teardowns; };
        shell->start();
    }
    void TearDown() override
    {
        QVSocketManager::shareSocketManager().cutOffSocket();
        QVSocketManager::shareSocketManager().services().initialState = [] { return true; };
        shell.reset();
        UserModel::resetForTesting();
        launch.reset();
    }

    void login(const QString& member = QStringLiteral("80000001"))
    {
        backend.control(QStringLiteral("/login/bind"), {{QStringLiteral("sid"), kSid}, {QStringLiteral("memberId"), member}});
        UserModel& u = UserModel::currentUser();
        u.setSid(kSid);
        u.setStatus(QStringLiteral("6"));
        shell->mainWindowWillSetUp();
        QVSocketManager::shareSocketManager().buildSocketConnect();
    }
    // Ticks the socket manager (reconnection, init timeouts) until done. A tick of its one-second
    // timer comes only after the condition has stayed false for 200 ms: the round trips in flight
    // finish first, so a loaded machine makes the test slower and never times out an init answer
    // that is still on its way (ten ticks without one rebuild the connection).
    bool pump(const std::function<bool()>& done, int ms = 20000)
    {
        QElapsedTimer sinceTick;
        sinceTick.start();
        return QTest::qWaitFor(
            [&] {
                if (done())
                    return true;
                if (sinceTick.elapsed() >= 200) {
                    QVSocketManager::shareSocketManager().longConnectTimerHandle();
                    sinceTick.restart();
                }
                return done();
            },
            qvtest::deadlineMs(ms));
    }
    bool allInited()
    {
        QVSocketInitHandler& h = shell->socketInit();
        return h.ptiInitCount() > 0 && h.hqiInitCount() > 0 && h.hqPushInitCount() > 0;
    }
    // Logs in with the level alerts' timers run at once, and waits until every connection is up
    // and the member's Hong Kong level is LV2.
    void loginAtLv2()
    {
        shell->quoteLevelAlerts().services().schedule = [](int, std::function<void()> fn) {
            QTimer::singleShot(0, qApp, std::move(fn));
        };
        login();
        ASSERT_TRUE(pump([&] { return allInited(); }));
        ASSERT_TRUE(pump([] { return UserModel::currentUser().marketPermission().hkPermission == u"LV2"; }));
    }
    // Records each switch of the Hong Kong level while `owner` lives, as the level left in force
    // and the change mask. The quote connection's init work announces other rights too (the
    // overnight list's answer, mask 256), on a loaded machine after the level came: those are not
    // the level's.
    static void recordHkLevelSwitches(QObject* owner, QStringList* switches)
    {
        QVNotificationCenter::defaultCenter().addObserver(
            owner, QVMarketPermission::kHqPermissionSwitchNotification, [switches](const QVNotification& n) {
                const int mask = n.userInfo.value(QVMarketPermission::kObjectKey).toInt();
                if (mask & QVMarketPermission::HkLevel)
                    *switches << UserModel::currentUser().marketPermission().hkPermission + u'/' + QString::number(mask);
            });
    }
    int shellState(const char* key) { return backend.controlGet(QStringLiteral("/shell/state")).value(QLatin1String(key)).toInt(); }
    // Requests of a type the back end saw on a channel, and topic ids of the subscriptions.
    int requestsOf(int channel, int type)
    {
        int n = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v[u"channel"].toInt() == channel && v[u"requestMsgType"].toInt() == type)
                ++n;
        return n;
    }

    // The codes the back end pushes a topic of to its clients, in order.
    QStringList pushedCodes(const QString& topic)
    {
        QStringList out;
        for (const QJsonValue& c : backend.controlGet(QStringLiteral("/push/subscriptions")).value(u"clients").toArray())
            for (const QJsonValue& code : c[u"topics"][topic].toArray())
                out << code.toString();
        out.sort();
        return out;
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVShellController> shell;
    int scheduledMs = -1;
    std::function<void()> scheduled;
    int teardowns = 0;
};

} // namespace

TEST_F(ShellLiveSession, ConnectionsComeUpRunTheirInitWorkAndSurviveADropLockAndLogout)
{
    login();
    ASSERT_TRUE(pump([&] { return allInited(); })) << "the three connections init";
    QVSocketManager& m = QVSocketManager::shareSocketManager();
    EXPECT_TRUE(m.ptInited() && m.hqInited() && m.hqPushInited());
    EXPECT_FALSE(m.hasInitAcceptor()) << "the shell handles the init answers itself";
    ASSERT_TRUE(pump([&] { return shellState("levelQueries") == 1 && shellState("participantQueries") == 1; }));
    EXPECT_EQ(requestsOf(0, MsgRecordUnreadCountRequestMsgType), 1);
    // The CCASS directory holds the back end's whole list.
    ASSERT_TRUE(pump([&] { return !QVCountingQueryParticipantHandle::shareHandle().participants().isEmpty(); }));
    EXPECT_GE(QVCountingQueryParticipantHandle::shareHandle().participants().size(), 40);
    EXPECT_TRUE(QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(QStringLiteral("C00019")));
    EXPECT_EQ(requestsOf(0, MemberIsInWhiteListBatchRequestMsgType), 1);
    EXPECT_EQ(requestsOf(0, PushsubscribeRequestMsgType), 1) << "the trade topic";
    EXPECT_TRUE(shell->mainTimer().isRunning());
    EXPECT_EQ(shell->mainTimer().creations(), 1);
    ASSERT_TRUE(pump([&] { return UserModel::currentUser().marketPermission().hkPermission == u"LV2"; }))
        << "the level answer sets the Hong Kong level";

    // A quote-push subscription that should come back after the lock.
    QObject screen;
    m.subscribePbPushWithSocketType(0, QStringLiteral("11"),
                                    QVariantList{QVariant(QVariantList{QStringLiteral("00700.HK"), QStringLiteral("10000")})},
                                    QStringLiteral("sub-1"), &screen);
    ASSERT_TRUE(pump([&] { return requestsOf(2, PushsubscribeRequestMsgType) == 1; }));

    // The platform connection drops and comes back: the first-init work once more, no new timer.
    backend.control(QStringLiteral("/socket/drop"), {{QStringLiteral("channel"), 0}});
    ASSERT_TRUE(pump([&] { return shell->socketInit().ptiInitCount() == 0; }));
    ASSERT_TRUE(pump([&] { return shell->socketInit().ptiInitCount() == 1; }));
    ASSERT_TRUE(pump([&] { return shellState("levelQueries") == 2; }));
    EXPECT_EQ(shell->mainTimer().creations(), 1);
    EXPECT_EQ(shellState("participantQueries"), 1) << "the directory is asked only while empty";
    ASSERT_TRUE(pump([&] { return requestsOf(0, PushsubscribeRequestMsgType) >= 2; })) << "topic 21 again";
    EXPECT_EQ(shell->socketInit().hqiInitCount(), 1) << "the other connections were not touched";

    // Screen lock: the connections are cut, the subscription records kept.
    shell->screenLockMonitor()->reportLocked();
    ASSERT_TRUE(pump([&] { return !m.ptInited() && !m.hqPushInited(); }, 5000));
    EXPECT_FALSE(m.hasTimer());
    shell->screenLockMonitor()->reportUnlocked();
    EXPECT_EQ(scheduledMs, QVLoginStateController::kUnlockRebuildDelayMs);
    ASSERT_TRUE(scheduled);
    scheduled();
    ASSERT_TRUE(pump([&] { return allInited(); })) << "rebuilt after the unlock";
    ASSERT_TRUE(pump([&] { return requestsOf(2, PushsubscribeRequestMsgType) >= 2; }))
        << "the quote-push subscription comes back without the screen asking again";

    // Logout: no session, no cookie, the content torn down, nothing delivered any more.
    shell->loginState().exitLoginState();
    EXPECT_FALSE(UserModel::currentUser().hasLogin());
    EXPECT_TRUE(UserModel::currentUser().sid().isEmpty());
    EXPECT_TRUE(QVCookieStore::sharedStore().cookies().isEmpty());
    EXPECT_EQ(teardowns, 1);
    EXPECT_FALSE(shell->initialState());
    EXPECT_FALSE(shell->mainTimer().isRunning());
}

// The quote-push connection drops and comes back: its new init sends what the screens hold, the
// rows asked while it was down among them, once, and not a row given up meanwhile; the pushes of a
// row asked in the gap come. Twice: once asked before the connection is back, once while its init
// is on its way.
TEST_F(ShellLiveSession, EachInitOfThePushConnectionSendsTheRowsAskedWhileItWasDown)
{
    login();
    ASSERT_TRUE(pump([&] { return allInited(); }));
    QVSocketManager& m = QVSocketManager::shareSocketManager();
    QObject screen;
    const auto row = [](const char* code) {
        return QVariantList{QVariant(QVariantList{QString::fromLatin1(code), QStringLiteral("10000")})};
    };
    const QString topic = QStringLiteral("17");
    m.subscribePbPushWithSocketType(0, topic, row("00700.HK"), QStringLiteral("page"), &screen);
    m.subscribePbPushWithSocketType(0, topic, row("00005.HK"), QStringLiteral("page"), &screen);
    ASSERT_TRUE(pump([&] { return pushedCodes(topic) == QStringList({"00005.HK", "00700.HK"}); }));
    QStringList pushed;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &screen,
        [&pushed](const QVNotification& n) {
            OrderBookFullNotify p;
            if (const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n); any && any->UnpackTo(&p))
                pushed << QString::fromStdString(p.stockcode());
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 9));

    struct Gap {
        bool initHeld;
        const char* asked;
        const char* givenUp;
        QStringList held;
    };
    const Gap gaps[] = {{false, "09988.HK", "00005.HK", {"00700.HK", "09988.HK"}},
                        {true, "03690.HK", "00700.HK", {"03690.HK", "09988.HK"}}};
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.asked);
        if (gap.initHeld)
            ASSERT_TRUE(backend.control(QStringLiteral("/socket/hold"),
                                        {{QStringLiteral("channel"), 2},
                                         {QStringLiteral("requestMsgTypes"), QJsonArray{SocketInitRequestMsgType}}})
                            .value(u"ok")
                            .toBool());
        backend.control(QStringLiteral("/socket/drop"), {{QStringLiteral("channel"), 2}});
        ASSERT_TRUE(pump([&] { return !m.hqPushInited(); })) << "the drop is seen";
        backend.control(QStringLiteral("/socket/requests/clear"), {});
        if (gap.initHeld)
            ASSERT_TRUE(pump([&] { return backend.controlGet(QStringLiteral("/socket/held")).value(u"held").toInt() == 1; }))
                << "connected again, the init on its way";
        m.subscribePbPushWithSocketType(0, topic, row(gap.asked), QStringLiteral("gap"), &screen);
        m.cancelPbSubscribeWithSocketType(0, topic, row(gap.givenUp), QStringLiteral("gap"), &screen);
        if (gap.initHeld) {
            pump([] { return false; }, 100);
            backend.control(QStringLiteral("/socket/release"), {});
        }
        ASSERT_TRUE(pump([&] { return m.hqPushInited() && shell->socketInit().hqPushInitCount() > 0; })) << "inited again";
        EXPECT_EQ(shell->socketInit().hqPushInitCount(), 1) << "counted from the drop";
        ASSERT_TRUE(pump([&] { return pushedCodes(topic) == gap.held; }))
            << "held: " << pushedCodes(topic).join(u' ').toStdString();
        pushed.clear();
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QString::fromLatin1(gap.asked)}});
        ASSERT_TRUE(pump([&] { return pushed.contains(QString::fromLatin1(gap.asked)); })) << "the pushes of the row asked in the gap";
        EXPECT_EQ(requestsOf(2, PushsubscribeRequestMsgType), 1) << "one subscription on the new connection";
    }
}

TEST_F(ShellLiveSession, TheRealTimeOfferComesOncePerLoginForADelayedQuoteCustomer)
{
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                     {QStringLiteral("changes"), QJsonObject{{QStringLiteral("real"), QJsonObject{{QStringLiteral("newHKPermission"), QStringLiteral("BMP")}}}}}});
    QList<int> offers;
    std::function<void()> pendingOffer;
    shell->quoteLevelAlerts().services().schedule = [&](int ms, std::function<void()> fn) {
        offers << ms;
        pendingOffer = std::move(fn);
    };
    login();
    ASSERT_TRUE(pump([&] { return offers.size() == 1; }));
    EXPECT_EQ(offers.first(), 3500);
    pendingOffer();
    ASSERT_TRUE(shell->quoteLevelAlerts().hasAlertWindow());

    int levelAnswers = 1;
    QObject counter;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &counter, [&](const QVNotification&) { ++levelAnswers; },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, Lv2QueryRequestMsgType));
    backend.control(QStringLiteral("/socket/drop"), {{QStringLiteral("channel"), 0}});
    ASSERT_TRUE(pump([&] { return shell->socketInit().ptiInitCount() == 0; }));
    ASSERT_TRUE(pump([&] { return levelAnswers == 2; })) << "the level is asked again after the drop";
    EXPECT_EQ(offers.size(), 1) << "a reconnection in the same login offers nothing";

    shell->loginState().exitLoginState();
    login();
    ASSERT_TRUE(pump([&] { return offers.size() == 2; })) << "a new login may offer again";
}

// The offer's confirm button asks for real time: a refused switch shows the server's reason in
// the same window, an accepted one raises the level to LV2 and closes the window.
TEST_F(ShellLiveSession, ConfirmingTheRealTimeOfferSwitchesOrShowsTheServersReason)
{
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                     {QStringLiteral("changes"), QJsonObject{{QStringLiteral("real"), QJsonObject{{QStringLiteral("newHKPermission"), QStringLiteral("BMP")}}}}}});
    QVQuoteLevelAlerts& alerts = shell->quoteLevelAlerts();
    alerts.services().schedule = [](int, std::function<void()> fn) { QTimer::singleShot(0, qApp, std::move(fn)); };
    login();
    ASSERT_TRUE(pump([&] { return alerts.hasAlertWindow() && alerts.bmpAlertWc()->isVisible(); })) << "the offer";
    ASSERT_TRUE(alerts.lv2SwithAlert()->isVisible());

    const QString reason = QStringLiteral("实时行情切换繁忙，请稍后再试");
    backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("channel"), 0},
                                                          {QStringLiteral("requestMsgType"), 7},
                                                          {QStringLiteral("code"), 30020},
                                                          {QStringLiteral("message"), reason}});
    alerts.lv2SwithAlert()->btnOK()->click();
    ASSERT_TRUE(pump([&] { return alerts.sureAlertVc()->isVisible() && alerts.bmpAlertWc()->isVisible(); }))
        << "the refusal comes back as a notice";
    EXPECT_EQ(alerts.sureAlertVc()->tips(), reason);
    EXPECT_EQ(alerts.bmpAlertWc()->size(), QSize(410, 188));
    EXPECT_EQ(UserModel::currentUser().marketPermission().hkPermission, u"BMP");

    alerts.showAlertForSwithToLv2();
    ASSERT_TRUE(pump([&] { return alerts.lv2SwithAlert()->isVisible() && alerts.bmpAlertWc()->isVisible(); }));
    alerts.lv2SwithAlert()->btnOK()->click();
    ASSERT_TRUE(pump([&] { return UserModel::currentUser().marketPermission().hkPermission == u"LV2"; }))
        << "the member's held level is switched to";
    EXPECT_FALSE(alerts.bmpAlertWc()->isVisible());
}

// The trade unlock asks nothing about the quote level: a member without real-time Hong Kong quotes
// keeps the one prompt the login offered (no purchase prompt over it), and is asked to buy only on
// pressing the offer's button. A member whose held level another client took gets it back at the
// unlock, and the open offer goes with it.
TEST_F(ShellLiveSession, TheTradeUnlockPromptsNothingOfTheQuoteLevelAndTakesBackAHeldOne)
{
    QStringList asked;
    qv::BMPSwitchServices services;
    services.runAlert = [&asked](const QString&, const QString& text, const QStringList&) {
        asked << text;
        return 1; // "取消"
    };
    services.showBMPAlertWindow = [&asked](const QString& text) { asked << text; };
    services.showOpenAccountWindow = [&asked](const QString&) { asked << QStringLiteral("open account"); };
    qv::BMPSwitchServices::install(services);
    QVQuoteLevelAlerts& alerts = shell->quoteLevelAlerts();
    alerts.services().schedule = [](int, std::function<void()> fn) { QTimer::singleShot(0, qApp, std::move(fn)); };
    QWidget main;
    QVDialogHandler router;
    router.hooks().mainWindow = [&main] { return &main; };
    router.hooks().lockStateChanged = [] {};
    QSignalSpy checks(router.bmpSwitchHandle(), &QVBMPSwitchHandle::switchCheckAnswered);
    PBResponse unlocked;
    unlocked.set_responsecode(0);

    login(QStringLiteral("80000006"));
    ASSERT_TRUE(pump([&] { return alerts.hasAlertWindow() && alerts.bmpAlertWc()->isVisible(); })) << "the offer";
    ASSERT_TRUE(alerts.lv2SwithAlert()->isVisible());
    UserModel::currentUser().setHasLoginStockAccount(true);
    router.loginPwdIsNotCorrect(unlocked, QString());
    ASSERT_TRUE(pump([&] { return checks.count() == 1; })) << "the unlock's check was answered";
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(alerts.lv2SwithAlert()->isVisible() && alerts.bmpAlertWc()->isVisible()) << "the offer stays, alone";
    EXPECT_EQ(UserModel::currentUser().marketPermission().hkPermission, u"BMP");
    // The member asks: now the purchase prompt.
    alerts.lv2SwithAlert()->btnOK()->click();
    ASSERT_TRUE(pump([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("港股实时行情需单独购买，是否前往购买？")});

    // A member holding a level another client took: the unlock takes it back and the offer goes.
    shell->loginState().exitLoginState();
    UserModel::currentUser().setHasLoginStockAccount(false);
    asked.clear();
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                     {QStringLiteral("changes"), QJsonObject{{QStringLiteral("real"), QJsonObject{{QStringLiteral("newHKPermission"), QStringLiteral("BMP")}}}}}});
    login();
    ASSERT_TRUE(pump([&] { return alerts.lv2SwithAlert()->isVisible() && alerts.bmpAlertWc()->isVisible(); }));
    UserModel::currentUser().setHasLoginStockAccount(true);
    router.loginPwdIsNotCorrect(unlocked, QString());
    ASSERT_TRUE(pump([&] { return UserModel::currentUser().marketPermission().hkPermission == u"LV2"; }))
        << "the held level is taken back";
    EXPECT_FALSE(alerts.bmpAlertWc()->isVisible());
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
    qv::BMPSwitchServices::resetForTesting();
}

// The back end tells the client when another client takes the member's real-time Hong Kong level
// (push 5): the notice shows and the level falls to the basic market price, announced once. And
// when the member's quote rights change (push 39): the client asks for them all again.
TEST_F(ShellLiveSession, TheBackEndTellsOfATakenOverLevelAndOfChangedQuoteRights)
{
    QVQuoteLevelAlerts& alerts = shell->quoteLevelAlerts();
    ASSERT_NO_FATAL_FAILURE(loginAtLv2());
    QVMarketPermission& rights = UserModel::currentUser().marketPermission();
    QStringList switches; // of the Hong Kong level only
    QObject counter;
    recordHkLevelSwitches(&counter, &switches);

    const QJsonObject takeover =
        backend.control(QStringLiteral("/entitlement/hk-takeover"), {{QStringLiteral("memberId"), QStringLiteral("80000001")}});
    EXPECT_EQ(takeover.value(u"told").toInt(), 1) << "the platform connection only";
    ASSERT_TRUE(pump([&] { return rights.hkPermission == u"BMP"; })) << "the level falls to the basic market price";
    ASSERT_TRUE(pump([&] { return alerts.hasAlertWindow() && alerts.bmpAlertWc()->isVisible()
                                  && alerts.sureAlertVc()->isVisible(); }))
        << "the take-over notice";
    EXPECT_EQ(alerts.sureAlertVc()->tips(),
              QVLocalizedString("您的港股实时权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。"));
    EXPECT_EQ(switches, QStringList{QStringLiteral("BMP/1")}) << "one switch, to the basic market price";

    // The member's rights change on the server: the client reads them again and takes the new level.
    const QJsonObject changed = backend.control(
        QStringLiteral("/entitlement/member"),
        {{QStringLiteral("memberId"), QStringLiteral("80000001")},
         {QStringLiteral("changes"),
          QJsonObject{{QStringLiteral("real"), QJsonObject{{QStringLiteral("newHKPermission"), QStringLiteral("LV1")}}}}}});
    EXPECT_EQ(changed.value(u"told").toInt(), 1) << "the quote connection only";
    EXPECT_TRUE(pump([&] { return rights.hkPermission == u"LV1"; })) << "the rights are asked for again";
}

// The level question's answer is read on the server when it arrives there: one read before a
// take-over and delivered after its notice carries the level taken, and must not switch it back.
TEST_F(ShellLiveSession, ALevelAnswerReadBeforeATakeOverDoesNotUndoIt)
{
    QVQuoteLevelAlerts& alerts = shell->quoteLevelAlerts();
    ASSERT_NO_FATAL_FAILURE(loginAtLv2());
    QVMarketPermission& rights = UserModel::currentUser().marketPermission();
    QStringList switches; // of the Hong Kong level: the level left in force and the change mask
    QObject counter;
    recordHkLevelSwitches(&counter, &switches);

    // The platform connection answers nothing for now: the level question stays on its way.
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}});
    alerts.reqQueryBMPState();
    ASSERT_TRUE(pump([&] { return requestsOf(0, Lv2QueryRequestMsgType) == 2; }));
    QString askedId;
    for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
        if (v[u"channel"].toInt() == 0 && v[u"requestMsgType"].toInt() == Lv2QueryRequestMsgType)
            askedId = v[u"requestId"].toString();
    ASSERT_FALSE(askedId.isEmpty());
    const QJsonObject takeover =
        backend.control(QStringLiteral("/entitlement/hk-takeover"), {{QStringLiteral("memberId"), QStringLiteral("80000001")}});
    EXPECT_EQ(takeover.value(u"told").toInt(), 1);
    ASSERT_TRUE(pump([&] { return rights.hkPermission == u"BMP"; }));

    // The answer as the server read the question, before the take-over.
    Lv2QueryResponse old;
    old.set_permission("LV2");
    old.set_newpermission("LV2");
    auto response = std::make_shared<PBResponse>();
    response->set_requestid(askedId.toStdString());
    response->set_responsecode(0);
    response->mutable_payload()->PackFrom(old);
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, Lv2QueryRequestMsgType),
        QVariant::fromValue(QVPBResponsePtr(response)));
    QCoreApplication::processEvents();
    EXPECT_EQ(rights.hkPermission, u"BMP");
    EXPECT_EQ(switches, QStringList{QStringLiteral("BMP/1")}) << "the level switched once, to the basic market price";
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), false}});
}

// A watchlist addition in a market the member has no right to: the server's reason is shown in
// the quote-permission window; other refusals are not.
TEST_F(ShellLiveSession, AWatchlistAdditionWithoutTheMarketRightShowsTheServersReason)
{
    QVQuoteLevelAlerts& alerts = shell->quoteLevelAlerts();
    alerts.services().schedule = [](int, std::function<void()> fn) { QTimer::singleShot(0, qApp, std::move(fn)); };
    const auto refuse = [](int type, int code, const QString& message) {
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVOptionalStocksManager::kRequestFailed,
            QVariantMap{{QStringLiteral("requestMsgType"), type}, {QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
    };
    refuse(QVOptionalStocksManager::kAddGroup, 20031, QStringLiteral("分组名称重复"));
    refuse(QVOptionalStocksManager::kAddStocks, 10000, QString());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(alerts.hasAlertWindow()) << "another refusal, or one without a reason, shows nothing";
    const QString reason = QStringLiteral("No A-share quote right: 600519.SH cannot be added");
    refuse(QVOptionalStocksManager::kAddStocks, 10000, reason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.hasAlertWindow() && alerts.bmpAlertWc()->isVisible(); },
                                qvtest::deadlineMs(5000)));
    EXPECT_EQ(alerts.sureAlertVc()->tips(), reason);
}

TEST_F(ShellLiveSession, ASessionTimeOutLogsInAgainThroughTheLoginWindowAndTheConnectionsComeBack)
{
    ASSERT_TRUE(qv::CipherSettings::loadRsaPublicKeyFile(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem")));
    qv::Keyring::setSharedForTesting(std::make_unique<qv::MemoryKeyring>());
    QVSocketManager::shareSocketManager().services().currentMSecsSinceEpoch = [] {
        return QDateTime::currentMSecsSinceEpoch();
    };
    QVLoginWC wc;
    QVShellController* s = shell.get();
    int setUps = 0;
    wc.hooks().setUpMainWindow = [s, &setUps] {
        ++setUps;
        s->mainWindowWillSetUp();
    };
    shell->loginState().services().relogin = [&wc](QVReloginSecret secret) { wc.relogin(std::move(secret)); };
    if (wc.loginAccountType() == qv::kLoginPhoneMode)
        wc.otherWayLoginBtnClick();
    wc.txtAccount()->setText(QStringLiteral("demo2@example.com"));
    wc.txtPwd()->setText(QStringLiteral("Demo2345"));
    wc.show();
    wc.loginAction();
    ASSERT_TRUE(pump([&] { return UserModel::currentUser().hasLogin() && allInited(); }, 30000));
    ASSERT_TRUE(pump([&] { return wc.txtPwd()->text().isEmpty(); })) << "the typed password is not kept";
    const QString firstSid = UserModel::currentUser().sid();
    EXPECT_EQ(setUps, 1);

    // The server says the session timed out.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 0}, {QStringLiteral("requestMsgType"), 11}, {QStringLiteral("code"), 10007}});
    shell->platformQueries().queryUnreadMsgCount();
    ASSERT_TRUE(pump([&] { return setUps == 2; }, 30000)) << "logged in again with the kept password";
    ASSERT_TRUE(pump([&] { return UserModel::currentUser().hasLogin() && allInited(); }, 30000));
    EXPECT_NE(UserModel::currentUser().sid(), firstSid);
    EXPECT_EQ(teardowns, 0) << "the main window content was kept";
    EXPECT_EQ(shell->mainTimer().creations(), 1);
    EXPECT_TRUE(pump([&] { return shell->mainTimer().isRunning(); }));
    qv::Keyring::resetForTesting();
    qv::CipherSettings::resetForTesting();
}
