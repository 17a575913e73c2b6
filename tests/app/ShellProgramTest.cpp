// The login-state transitions in the whole program: a member logs in through the program's own
// login window against the local back end, the shell's init handling and main timer run, a fill
// push becomes a desktop notice, and a logout (also the one a kick-out leads to) tears the
// content down, leaves no session and shows the login window; the next login works again.
#include "tests/support/TestEnvironment.h"
#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "app/shell/QVLoginStateController.h"
#include "app/shell/QVMainTimer.h"
#include "app/shell/QVScreenLockMonitor.h"
#include "app/shell/QVShellController.h"
#include "app/shell/QVSocketInitHandler.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "core/env/MemoryKeyring.h"
#include "data/login/QVLoginForm.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "app/dialogs/QVDialogHandler.h"
#include "app/shell/QVShellHooks.h"
#include "ui/web/QVNewsWebWindowCtr.h"
#include "ui/web/WebAlertPanel.h"
#include "ui/web/WebDialogRoutes.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "proto/envelope.pb.h"
#include "net/http/QVCookieStore.h"
#include "net/socket/QVSocketManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/app/ProgramLoginFixture.h"
#include "tests/support/BackendProcess.h"
#include "ui/login/QVLoginWC.h"
#include "ui/login/QVPairsFactorVC.h"
#include "ui/login/QVTradePwdVC.h"
#include "ui/login/QVTradePwdWC.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the program's own delegate against the back end process. The helpers here cover both ends
// of a session: login() returns once everything a test relies on is up, and expectLoggedOut()
// checks what a finished logout leaves behind.
class ShellProgram : public applogintest::ProgramLoginFixture {
protected:
    // Chooses the notification centre and lock monitor that the shell creates. Each object gets
    // the passed parent, which owns and deletes it. The tests read their notices from this centre.
    void adjustOptions(QVAppDelegate::Options& o) override
    {
        o.shell.makeNotificationCenter = [](QObject* parent) { return new QVUserNotificationCenter(parent); };
        o.shell.makeScreenLockMonitor = [](QObject* parent) { return new QVScreenLockMonitor(parent); };
    }

    QVLoginWC* loginWindow() { return qobject_cast<QVLoginWC*>(delegate->loginWc()->window()); }
    // Returns false at once if the form cannot be submitted. Otherwise it waits for the session,
    // the visible main window and a successful init on each of the three connections. The session
    // alone is not enough: a push sent before its connection has inited might not reach the shell.
    bool login()
    {
        if (!submitLogin(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345")))
            return false;
        QVSocketInitHandler& init = delegate->shell().socketInit();
        return QTest::qWaitFor(
            [&] {
                return UserModel::currentUser().hasLogin() && delegate->mainWindow() && delegate->mainWindow()->isVisible()
                       && init.ptiInitCount() > 0 && init.hqiInitCount() > 0 && init.hqPushInitCount() > 0;
            },
            qvtest::deadlineMs(30000));
    }
    // True as soon as one action tagged 2 or 3 is enabled, so a false result means that every such
    // action is disabled. An action without data reads as 0 and is ignored.
    bool loginMenusEnabled()
    {
        for (QAction* a : delegate->mainWindow()->winMenuMain()->actions())
            if ((a->data().toInt() == 2 || a->data().toInt() == 3) && a->isEnabled())
                return true;
        return false;
    }
    // Uses EXPECT throughout, so one run reports every leftover of the session. It needs a login
    // to have happened before: the main window is hidden and emptied by a logout, but the object
    // stays and is dereferenced here.
    void expectLoggedOut()
    {
        EXPECT_FALSE(UserModel::currentUser().hasLogin());
        EXPECT_TRUE(QVCookieStore::sharedStore().cookies().isEmpty());
        EXPECT_FALSE(delegate->mainWindow()->isVisible());
        EXPECT_FALSE(delegate->mainWindow()->initialState()) << "the content was torn down";
        EXPECT_FALSE(delegate->shell().initialState());
        EXPECT_TRUE(loginWindow()->isVisible()) << "the login window is in front";
        EXPECT_TRUE(loginWindow()->txtPwd()->text().isEmpty());
        EXPECT_FALSE(loginMenusEnabled());
        EXPECT_FALSE(delegate->shell().mainTimer().isRunning());
    }
};

} // namespace

TEST_F(ShellProgram, LogoutTearsDownAndTheNextLoginComesBackLive)
{
    ASSERT_TRUE(login());
    QVShellController& shell = delegate->shell();
    EXPECT_FALSE(QVSocketManager::shareSocketManager().hasInitAcceptor());
    // The timer is waited for separately because login() does not cover it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.mainTimer().isRunning(); }, qvtest::deadlineMs(10000)));

    // A fill push of the member's account becomes a notice (the account asks for them).
    QVPreferenceManager::setPreferenceValue(QStringLiteral("1"), QStringLiteral("orderPushStateKey"));
    // The code in entrustBs decides the first word of the notice: "1" gives 买入成交 here, while the
    // fill with "2" in the skin change test gives 卖出成交.
    backend.control(QStringLiteral("/socket/push"),
                    {{QStringLiteral("channel"), 0},
                     {QStringLiteral("notifyMsgType"), 12},
                     {QStringLiteral("payloadType"), QStringLiteral("StockDeliverNotify")},
                     {QStringLiteral("payload"), QJsonObject{{QStringLiteral("entrustStatus"), QStringLiteral("8")},
                                                             {QStringLiteral("entrustBs"), QStringLiteral("1")},
                                                             {QStringLiteral("stockCodeWithSuffix"), QStringLiteral("00700.HK")},
                                                             {QStringLiteral("stockName"), QStringLiteral("腾讯控股")},
                                                             {QStringLiteral("businessAmount"), QStringLiteral("100")},
                                                             {QStringLiteral("businessPrice"), QStringLiteral("320.2")},
                                                             {QStringLiteral("exchangeType"), QStringLiteral("K")}}}});
    // history() keeps every notice that was shown, while deliveredNotifications() holds those
    // still standing. The arrival is therefore checked on the first, and the clean-up after the
    // logout on the second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.notificationCenter().history().isEmpty(); }, qvtest::deadlineMs(10000)));
    EXPECT_TRUE(shell.notificationCenter().history().first().informativeText.startsWith(QStringLiteral("买入成交 ")));

    // There is no wait between this call and the checks, so the whole logout has to be finished
    // when it returns.
    delegate->exitLoginState();
    expectLoggedOut();
    EXPECT_TRUE(shell.notificationCenter().deliveredNotifications().isEmpty()) << "the session's notices go with it";

    // The second login uses the same delegate, shell and login window. Anything the teardown
    // failed to reset would show up here as a login that does not complete within the deadline.
    ASSERT_TRUE(login()) << "the next login sets up and connects again";
    EXPECT_TRUE(delegate->mainWindow()->initialState());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.mainTimer().isRunning(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(shell.mainTimer().creations(), 1) << "the timer is resumed, never made again";
}

// In the running program (its event loop, the last window closed ending it as in main): the logout
// swaps the main window for the login window and the program goes on, also when the event loop
// turns while the content is torn down (a nested wait there, as for a keyring's answer). The exit
// code tells which came first, an end the logout set off (0) or the check queued after it (42).
TEST_F(ShellProgram, LogoutInTheRunningProgramKeepsItRunningOnTheLoginWindow)
{
    ASSERT_TRUE(login());
    QVShellHooks& hooks = delegate->shell().hooks();
    // The stored function is copied out before the hook is replaced. The wrapper must call this
    // copy, because calling the hook itself would recurse without end.
    const std::function<void()> teardown = hooks.deallocContent;
    hooks.deallocContent = [teardown] {
        teardown();
        QCoreApplication::processEvents();
    };
    // The setting belongs to the whole process, so its value is kept and put back below; otherwise
    // it would carry over into the tests that follow.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // The zero timer fires once exec() is running, so the logout happens inside a live event loop.
    // The captures by reference hold because exec() blocks until the exit.
    QTimer::singleShot(0, qApp, [&] {
        delegate->exitLoginState();
        // The exit is queued so that it lines up behind a quit the logout may have posted. A
        // direct exit(42) would stop the loop before that quit was handled and would hide it.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(42); }, Qt::QueuedConnection);
    });
    const int rc = QCoreApplication::exec();
    // Checked before the saved value is put back: if the logout suspends the setting while it
    // swaps the windows, it must have switched it on again by now.
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed()) << "closing the login window still ends the program";
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    EXPECT_EQ(rc, 42) << "the logout ended the program";
    expectLoggedOut();
}

TEST_F(ShellProgram, AConditionOrderPushShowsItsSentenceAsOneNotice)
{
    ASSERT_TRUE(login());
    QVUserNotificationCenter& notices = delegate->shell().notificationCenter();
    // The two pushes differ in triggerType alone. "1" gives the sentence of a placed order and "2"
    // that of a failed one. errorMsg is sent both times but must appear only in the second
    // sentence.
    const auto push = [&](const char* trigger) {
        backend.control(QStringLiteral("/socket/push"),
                        {{QStringLiteral("channel"), 0},
                         {QStringLiteral("notifyMsgType"), 23},
                         {QStringLiteral("payloadType"), QStringLiteral("StockCondOrderNotify")},
                         {QStringLiteral("payload"), QJsonObject{{QStringLiteral("triggerType"), QString::fromLatin1(trigger)},
                                                                 {QStringLiteral("condType"), QStringLiteral("1")},
                                                                 {QStringLiteral("cond1Type"), QStringLiteral("2")},
                                                                 {QStringLiteral("cond1Value"), QStringLiteral("300.000")},
                                                                 {QStringLiteral("cond1PriceType"), QStringLiteral("8")},
                                                                 {QStringLiteral("buyOrSell"), QStringLiteral("2")},
                                                                 {QStringLiteral("stockCode"), QStringLiteral("00700")},
                                                                 {QStringLiteral("exchangeType"), QStringLiteral("K")},
                                                                 {QStringLiteral("securityNameCHS"), QStringLiteral("腾讯控股")},
                                                                 {QStringLiteral("orderVolume"), QStringLiteral("100")},
                                                                 {QStringLiteral("volume"), QStringLiteral("100")},
                                                                 {QStringLiteral("errorMsg"), QStringLiteral("可卖数量不足")}}}});
    };
    // Counts are compared with this starting size, so notices that came with the login do not
    // matter.
    const qsizetype before = notices.history().size();
    push("1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.history().size() == before + 1; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(notices.history().last().title, QStringLiteral("条件单触发提醒"));
    // The value 300.000 is shown as it was sent. The payload has no words for 跌至, 卖出 or 市价, so
    // these must be worked out from its codes; buyOrSell "2" is what reads 卖出.
    EXPECT_EQ(notices.history().last().informativeText,
              QStringLiteral("价格 跌至 300.000,触发 卖出 腾讯控股 (00700);委托数量:100 股,委托价格:市价"));
    push("2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.history().size() == before + 2; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(notices.history().last().informativeText,
              QStringLiteral("价格 跌至 300.000,触发 卖出 腾讯控股 (00700),下单失败;原因:可卖数量不足"));
    // history() has grown by two at this point, yet only one notice is still standing.
    EXPECT_EQ(notices.deliveredNotifications().size(), 1) << "the second notice replaced the first";
}

TEST_F(ShellProgram, AKickOutAnsweredWithCancelLogsOutFully)
{
    ASSERT_TRUE(login());
    int alerts = 0;
    // Answers the kick-out question in place of a dialog, which would wait for a click that no one
    // makes. The counter also shows that the question was asked once and not again.
    delegate->shell().loginState().services().runKickedAlert = [&] {
        ++alerts;
        return QVLoginStateController::KickCancel;
    };
    backend.control(QStringLiteral("/socket/push"),
                    {{QStringLiteral("channel"), 0},
                     {QStringLiteral("notifyMsgType"), 11},
                     {QStringLiteral("payloadType"), QStringLiteral("MemberSessionKickedNotify")},
                     {QStringLiteral("payload"), QJsonObject{{QStringLiteral("from"), QStringLiteral("pc")}}}});
    // Both conditions are needed. The counter rises before the answer is even returned, so the
    // logout has not run yet at that moment; the visible login window marks that it has come
    // through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts == 1 && loginWindow()->isVisible(); }, qvtest::deadlineMs(10000)));
    expectLoggedOut();
}

// A skin change rebuilds the main window's content over the same connections: the trade topic
// stays subscribed with the server (it is subscribed only when the platform connection inits),
// and fills keep reaching the rebuilt content.
TEST_F(ShellProgram, ASkinChangeKeepsTheTradeTopicSubscribed)
{
    ASSERT_TRUE(login());
    // Counts the requests on channel 0 that have this message type and concern topic "21", as the
    // back end recorded them. With a request id in after, counting starts at that request; with
    // the default it covers the whole record.
    const auto topic21 = [&](int type, const QString& after = {}) {
        int n = 0;
        bool counting = after.isEmpty();
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray()) {
            if (v[u"requestId"].toString() == after)
                counting = true;
            const QJsonObject payload = v[u"payload"].toObject();
            // The topic may be spelled topicId or topicid in the recorded payload, so both keys
            // are looked up. A request that carries neither gives an empty topic and is not
            // counted.
            const QString topic = payload.contains(u"topicId") ? payload.value(u"topicId").toString()
                                                                : payload.value(u"topicid").toString();
            if (counting && v[u"channel"].toInt() == 0 && v[u"requestMsgType"].toInt() == type && topic == u"21")
                ++n;
        }
        return n;
    };
    // The back end records the request some time after the login is complete, so the single
    // subscription is waited for before the skin is touched.
    ASSERT_TRUE(QTest::qWaitFor([&] { return topic21(PushsubscribeRequestMsgType) == 1; }, qvtest::deadlineMs(10000)));
    // The cancel count is compared before and after the change, so a cancel from an earlier point
    // does not spoil the result.
    const int cancelsBefore = topic21(PushunsubscribeRequestMsgType);

    QVMainWindowCtr* w = delegate->mainWindow();
    // The content is rebuilt within this call: initialState() must be true again right after it,
    // with no wait.
    w->switchTheme(QVSkinThemeManager::kDarkSkinID);
    ASSERT_TRUE(w->initialState());
    // Whatever the rebuild queued for the platform connection has gone out before a marker
    // request sent after it.
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    // The order matters. Calls posted by the rebuild run first and may start the subscribe timer,
    // and only then does waiting for that timer to stop mean something. The other way round, the
    // wait could pass before the timer had started.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sockets.subscribeManager().isTimerRunning(); }, qvtest::deadlineMs(10000)));
    const QString marker = QStringLiteral("skin-change-marker");
    // Proving that no cancel was sent needs a point at which it would have arrived. Requests on
    // one connection arrive in order, so once the marker is in the record, anything sent before it
    // is there too.
    sockets.sendRequest(QVSocketManager::Pt, Lv2QueryRequestMsgType, nullptr, marker);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
                if (v[u"requestId"].toString() == marker)
                    return true;
            return false;
        },
        qvtest::deadlineMs(10000)));
    EXPECT_EQ(topic21(PushunsubscribeRequestMsgType), cancelsBefore) << "the trade topic is not cancelled";

    // A fill after the change still becomes a notice.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("1"), QStringLiteral("orderPushStateKey"));
    QVShellController& shell = delegate->shell();
    const qsizetype before = shell.notificationCenter().history().size();
    backend.control(QStringLiteral("/socket/push"),
                    {{QStringLiteral("channel"), 0},
                     {QStringLiteral("notifyMsgType"), 12},
                     {QStringLiteral("payloadType"), QStringLiteral("StockDeliverNotify")},
                     {QStringLiteral("payload"), QJsonObject{{QStringLiteral("entrustStatus"), QStringLiteral("8")},
                                                             {QStringLiteral("entrustBs"), QStringLiteral("2")},
                                                             {QStringLiteral("stockCodeWithSuffix"), QStringLiteral("00700.HK")},
                                                             {QStringLiteral("stockName"), QStringLiteral("腾讯控股")},
                                                             {QStringLiteral("businessAmount"), QStringLiteral("100")},
                                                             {QStringLiteral("businessPrice"), QStringLiteral("320.2")},
                                                             {QStringLiteral("exchangeType"), QStringLiteral("K")}}}});
    // One fill must add exactly one notice, although the content has by now been built twice in
    // this session.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.notificationCenter().history().size() == before + 1; },
                                qvtest::deadlineMs(10000)));
    EXPECT_TRUE(shell.notificationCenter().history().last().informativeText.startsWith(QStringLiteral("卖出成交 ")));
    // The skin manager is shared by the whole process, so the dark skin is not left behind for
    // later tests.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A member whose futures account is locked unlocks on the futures tab: the futures-locked warning
// waits for the member while the main timer ticks on, and the securities side the same login
// opened stays unlocked through it and after it (no trade logout, the Hong Kong tab needs no
// second unlock).
TEST_F(ShellProgram, TheFuturesLockedWarningLeavesTheSecuritiesSideUnlocked)
{
    ASSERT_TRUE(login());
    QVMainWindowCtr* w = delegate->mainWindow();
    QVMainTimer& timer = delegate->shell().mainTimer();
    // Counts the recorded requests of one message type over all channels since the back end's
    // record began. Callers therefore compare two counts instead of expecting a fixed number.
    const auto sent = [&](int type) {
        int n = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            n += v[u"requestMsgType"].toInt() == type ? 1 : 0;
        return n;
    };
    // Reads the second-factor code from the back end's log. Each match overwrites the one before,
    // so the latest code wins, and the result is empty as long as none has been issued.
    const auto lastCode = [&] {
        static const QRegularExpression re(QStringLiteral("auth code type \\d+ for member 80000002: (\\d{6})"));
        QString code;
        for (auto it = re.globalMatch(QString::fromUtf8(backend.log())); it.hasNext();)
            code = it.next().captured(1);
        return code;
    };

    w->dealUnlockAction(true, 3);
    QVTradePwdWC* pwd = w->dialogHandler().tradePwdWC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pwd->isVisible(); }, qvtest::deadlineMs(10000)));
    // No button is pressed after the typing: entering the sixth digit must by itself send the
    // password and bring up the second-factor page.
    QTest::keyClicks(pwd->tradePwdVC()->entryField(), QStringLiteral("135790"));
    // The page and the log entry come from two processes in no fixed order, so both are waited for
    // before the code is typed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pwd->tradePwdVC()->pairsFactorVC() && !lastCode().isEmpty(); },
                                qvtest::deadlineMs(10000)));
    QVPairsFactorVC* pairs = pwd->tradePwdVC()->pairsFactorVC();
    QTest::keyClicks(pairs->codeField(), lastCode());
    // Taken just before the unlock is completed. Type 18 is the request that the closing check
    // reads as a trade logout, and this count must not have moved by then.
    const int logoutsBefore = sent(18);

    // The warning may hold its own event loop: a poller on the event loop answers it once the
    // main timer has ticked twice under it.
    qint64 ticks = 0;
    // Context object of the connection. It is declared after ticks and so destroyed first, which
    // cuts the connection before the counter it writes to is gone.
    QObject counting;
    QObject::connect(&timer, &QVMainTimer::ticked, &counting, [&ticks](qint64) { ++ticks; });
    QString warning;
    qint64 ticksAtWarning = -1;
    bool stockUnlockedUnderWarning = false;
    QTimer poll;
    poll.setInterval(50);
    // Runs every 50 ms, also inside the event loop of an open message box. The first sight of a
    // visible box stores its text and the tick count, and later rounds leave it open until two
    // more ticks have passed: seen at tick 5, it is answered at tick 7.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            if (ticksAtWarning < 0) {
                // Both text parts are joined, so the check for the phrase does not depend on which
                // of them carries it.
                warning = box->text() + box->informativeText();
                ticksAtWarning = ticks;
            }
            if (ticks < ticksAtWarning + 2)
                return;
            // Read before the click, while the warning is still open, because the state under the
            // warning is what this value stands for.
            stockUnlockedUnderWarning = UserModel::currentUser().hasLoginStockAccount();
            // Stopping the poller is also the signal the test waits for below. It comes before the
            // click so that no further round can run while the box closes.
            poll.stop();
            // A box without buttons cannot be clicked, so it is ended directly; otherwise its
            // nested event loop would keep the test hanging.
            if (!box->buttons().isEmpty())
                box->buttons().first()->click();
            else
                box->done(0);
            return;
        }
    });
    // The poller must be running before loginAction(): if the warning blocks inside that call,
    // nothing after it runs until the poller has answered.
    poll.start();
    pairs->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, qvtest::deadlineMs(30000)))
        << "the futures-locked warning did not come";
    EXPECT_TRUE(warning.contains(u"账户已被锁定")) << warning.toStdString();
    EXPECT_TRUE(stockUnlockedUnderWarning);
    // Two more ticks after the warning: the unlock's idle clock started with the unlock.
    const qint64 after = ticks;
    // Each main timer tick checks for idle trading, and an idle clock that was never started
    // counts from the epoch. Had the unlock not started it, one of these ticks would lock trading
    // and the checks below would fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= after + 2; }, qvtest::deadlineMs(30000)));
    const UserModel& user = UserModel::currentUser();
    EXPECT_TRUE(user.hasLoginStockAccount());
    // The futures side must still be locked. This shows that the warning came from a real refusal
    // and was not followed by a full unlock.
    EXPECT_FALSE(user.hasLoginStockSpAccount());
    EXPECT_EQ(sent(18), logoutsBefore) << "the securities side was logged out";
}

// A risk reminder of a callable bull/bear contract near its recovery price is a line of the
// router's reminder window, not a desktop notice; other reminders are notices.
TEST_F(ShellProgram, ABullBearRecoveryReminderOpensTheRoutersReminder)
{
    ASSERT_TRUE(login());
    QVUserNotificationCenter& notices = delegate->shell().notificationCenter();
    // Sends one risk reminder. The name goes through fromUtf8 because it holds Chinese characters;
    // the type and code are plain Latin text.
    const auto remind = [&](const char* type, const char* code, const char* name) {
        backend.control(QStringLiteral("/socket/push"),
                        {{QStringLiteral("channel"), 0},
                         {QStringLiteral("notifyMsgType"), 27},
                         {QStringLiteral("payloadType"), QStringLiteral("StockRiskRemindNotify")},
                         {QStringLiteral("payload"), QJsonObject{{QStringLiteral("riskRemindType"), QString::fromLatin1(type)},
                                                                 {QStringLiteral("stockCode"), QString::fromLatin1(code)},
                                                                 {QStringLiteral("stockName"), QString::fromUtf8(name)},
                                                                 {QStringLiteral("exchangeType"), QStringLiteral("K")},
                                                                 {QStringLiteral("title"), QStringLiteral("风险提醒")},
                                                                 {QStringLiteral("content"), QStringLiteral("持仓证券有风险")}}}});
    };
    const qsizetype before = notices.history().size();
    remind("1", "61234.HK", "腾讯摩通四甲牛Ｃ");
    qv::WebDialogRoutes& routes = delegate->mainWindow()->dialogHandler().webRoutes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return routes.bullBearAlertWc()->isVisible(); }, qvtest::deadlineMs(10000)));
    // The line is made of the name, the code without its market suffix, and a line break: 61234.HK
    // becomes (61234).
    EXPECT_EQ(routes.bullBearStockInfo(), QStringLiteral("腾讯摩通四甲牛Ｃ (61234)\n"));
    EXPECT_TRUE(routes.bullBearAlertWc()->informativeLabel()->text().contains(QStringLiteral("61234")));
    // Checked once the reminder window is visible, when the push has certainly been handled. The
    // reminder of type "2" below then shows that the notice path does work in the same session.
    EXPECT_EQ(notices.history().size(), before) << "no desktop notice for it";
    remind("2", "00700.HK", "腾讯控股");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.history().size() == before + 1; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(notices.history().last().title, QStringLiteral("风险提醒"));
    // Closes the window the test opened, so that it does not stay on screen during the teardown.
    routes.bullBearAlertWc()->close();
}

// The news window holds a web view: the engine's sandbox is off for this process (a root container
// without a display).
class ShellProgramWeb : public ShellProgram {
protected:
    // Runs once before the first test of this suite, so the setting is in place before a web view
    // starts the engine.
    static void SetUpTestSuite() { qvtest::runWebEngineWithoutSandbox(); }
};

// An announcement notice opens its announcement in the router's news window, titled 公告.
TEST_F(ShellProgramWeb, AnAnnouncementNoticeOpensTheNewsWindow)
{
    ASSERT_TRUE(login());
    // The hook is called directly, in the way a clicked notice would reach it, so no announcement
    // push is needed.
    const QVShellHooks& hooks = delegate->shell().hooks();
    // An empty std::function throws when called, so the hook is asserted before its use.
    ASSERT_TRUE(hooks.showNewsWebWin) << "the shell installs the announcement's window";
    // A blank page needs no network. The title is passed in and must come back unchanged as the
    // window's title.
    hooks.showNewsWebWin(QStringLiteral("about:blank"), QStringLiteral("公告"));
    qv::WebDialogRoutes& routes = delegate->mainWindow()->dialogHandler().webRoutes();
    ASSERT_TRUE(routes.newsWebWinCtrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return routes.newsWebWinCtrl()->isVisible(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(routes.newsWebWinCtrl()->windowTitle(), QStringLiteral("公告"));
    routes.newsWebWinCtrl()->close();
}

// Quitting while logged in sends hot-key edits the server has not got before the logout.
TEST_F(ShellProgram, QuittingUploadsUnsentHotKeysThenLogsOut)
{
    ASSERT_TRUE(login());
    // Asks the back end how many requests reached the hot-key upload path, so the check rests on
    // what arrived and not on the client's own flag.
    const auto uploads = [&] {
        return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QVShortcutDataCenter::kSetPrefPath}})
            .value(u"count")
            .toInt();
    };
    QVShortcutDataCenter* keys = QVShortcutDataCenter::current();
    ASSERT_TRUE(keys);
    // Waiting for the first load keeps the hot-key traffic of the login itself ahead of the
    // baseline count taken next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys->hadReqData(); }, qvtest::deadlineMs(15000)));
    const int before = uploads();
    // Marks the table as not uploaded, which is the state an unsent edit leaves, without going
    // through the shortcut editor.
    keys->setHadUpload(false);
    // The checks follow without a wait, so both the upload and the logout must be complete when
    // this returns. An upload that was merely started here would be lost as the process ends.
    delegate->applicationWillTerminate();
    EXPECT_EQ(uploads(), before + 1) << "the table went up during the quit";
    EXPECT_FALSE(UserModel::currentUser().hasLogin());
}
