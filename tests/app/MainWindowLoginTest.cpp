// The main window after a real member login through the program's own login window against the
// local back end: its content, the live connection states, the post-login queries (trade flags,
// to-do list), the unread-message dot and the avatar.
#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "app/dialogs/QVDialogHandler.h"
#include "ui/web/WebDialogRoutes.h"
#include "app/shell/QVShellController.h"
#include "proto/envelope.pb.h"
#include "ui/login/QVPairsFactorVC.h"
#include "ui/login/QVTradePwdVC.h"
#include "ui/login/QVTradePwdWC.h"
#include "ui/dialogs/QVMessageWC.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "ui/dialogs/QVTodoWC.h"
#include "app/mainwindow/QVTradeFlags.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "net/socket/QVSocketManager.h"
#include "tests/app/ProgramLoginFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

class MainWindowLogin : public applogintest::ProgramLoginFixture {
protected:
    // Logs in through the login window; true once the main window has run its post-login work.
    bool login(const QString& account, const QString& password)
    {
        return submitLogin(account, password)
            && QTest::qWaitFor([&] { return window() && window()->loginSuccessSteps().size() == 7; }, qvtest::deadlineMs(30000));
    }
    QVMainWindowCtr* window() const { return delegate->mainWindow(); }
};

} // namespace

TEST_F(MainWindowLogin, ShowsTheMainWindowWithItsContentQueriesAndLiveConnections)
{
    // The member has one open task on the server, with its page.
    backend.control(QStringLiteral("/member/todo"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                     {QStringLiteral("tasks"), QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("风险测评")},
                                                                      {QStringLiteral("content"), QStringLiteral("请完成风险承受能力评估")},
                                                                      {QStringLiteral("link"), QStringLiteral("/pages/help")},
                                                                      {QStringLiteral("taskNo"), QStringLiteral("T1")}}}}});
    ASSERT_TRUE(login(QStringLiteral("13800000001"), QStringLiteral("Demo1234")));
    QVMainWindowCtr* w = window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->initialState());
    EXPECT_EQ(w->loginSuccessSteps(),
              (QStringList{"queryDealRelePowerWithValues", "checkUSInfoDeclaration", "requestPreferenceInfoFromServer",
                           "queryDerivativeSupportTypes", "queryStockTypeInfo", "processTodoAction",
                           "whiteListCheckBatch"}));
    ASSERT_TRUE(w->sideBarVc());
    EXPECT_EQ(w->currentTabType(), 0);
    EXPECT_TRUE(w->hasModule(QVMainModule::Market));

    // The account's hot-key table is fetched once after the login, so the shortcuts page opens
    // without its retry bar.
    QVShortcutDataCenter* keys = QVShortcutDataCenter::current();
    ASSERT_TRUE(keys);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys->hadReqData(); }, qvtest::deadlineMs(15000)));

    // The three connections come up and the status bar says so.
    QVStatusBarView* status = w->qvStatusBar();
    ASSERT_TRUE(status);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            status->serverNetworkLinks();
            return status->tipText() == u"已连接";
        },
        qvtest::deadlineMs(20000)));
    EXPECT_EQ(status->tipImageName(), u"QVCommon_link");

    // Trade flags: consent given, trade password set (remembered from now on), no questionnaire.
    QVTradeFlags* flags = w->tradeFlags();
    ASSERT_TRUE(flags);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flags->isQuerying(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(flags->flag(QVTradeFlags::Bcan), std::optional<bool>(true));
    EXPECT_EQ(flags->flag(QVTradeFlags::TradePwdSet), std::optional<bool>(true));
    EXPECT_TRUE(UserModel::currentUser().hasSetDealPwd());
    EXPECT_FALSE(UserModel::currentUser().hasIDealMoney());
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVTradeFlags::kPerReSetDealPwdKey).toBool());
    EXPECT_EQ(QVTradeFlags::askedNames(), u"bcan|derivativeExperience|virCurrencyQuestion")
        << "a confirmed trade password is not asked for again";

    // The day's to-do list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->todoWC() && w->todoWC()->isVisible(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(w->todoWC()->shownTitles(), QStringList{QStringLiteral("风险测评")});
    EXPECT_EQ(w->todoWC()->windowTitle(), u"待办任务");
    EXPECT_EQ(w->todoWC()->minimumSize(), QSize(420, 480));
    QStringList opened;
    w->todoWC()->openLink = [&](const QString& link) { opened << link; };
    w->todoWC()->jumpWebEWin(1); // past the end: nothing
    w->todoWC()->jumpWebEWin(0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://127.0.0.1:%1/pages/help").arg(backend.httpsPort())});

    // The avatar the login named is downloaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->sideBarVc()->showsDownloadedAvatar(); }, qvtest::deadlineMs(15000)));

    // Unread messages light the red dot; none put it out.
    backend.control(QStringLiteral("/shell/unread"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")}, {QStringLiteral("sys"), 2},
                     {QStringLiteral("personal"), 1}});
    w->messageWC()->queryUnreadMsgCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->toolImageName(QVMainWindowCtr::MsgCenter) == u"QVCommon_MsgRedDot"; }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(w->messageWC()->state().redDots().value(0), 2);
    backend.control(QStringLiteral("/shell/unread"), {{QStringLiteral("memberId"), QStringLiteral("80000001")}});
    w->messageWC()->queryUnreadMsgCount();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->toolImageName(QVMainWindowCtr::MsgCenter) == u"QVCommon_MsgIcon"; }, qvtest::deadlineMs(15000)));

    // The message button opens the message centre on its first tab and lists its first page;
    // another tab lists its own messages only.
    w->messageButtonClicked();
    QVMessageWC* messages = w->messageWC();
    ASSERT_TRUE(messages->isVisible());
    EXPECT_EQ(messages->leftSelRow(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages->state().messages().size() == 100; }, qvtest::deadlineMs(15000)));
    messages->switchToMessagePage(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages->state().messages().isEmpty() && !messages->state().hasPendingPage(); }, qvtest::deadlineMs(15000)));
    EXPECT_LT(messages->state().messages().size(), 100) << "the risk warnings, not the announcements";
    EXPECT_TRUE(messages->bottomBarVisible());
    w->messageButtonClicked();
    EXPECT_FALSE(messages->isVisible());

    // The to-do window closed today keeps the list away; a forced call shows it again.
    w->todoWC()->close();
    w->todoWC()->reloadData({});
    w->processTodoAction(false);
    // The business notice of a new task (push 48, "bizType" "2") asks with force.
    backend.control(QStringLiteral("/socket/push"),
                    {{QStringLiteral("channel"), 0},
                     {QStringLiteral("notifyMsgType"), 48},
                     {QStringLiteral("payloadType"), QStringLiteral("BizNotify")},
                     {QStringLiteral("payload"), QJsonObject{{QStringLiteral("bizType"), QStringLiteral("2")}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->todoWC()->isVisible(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(w->todoWC()->shownTitles().size(), 1);

    // Once the member has no task left, a forced query empties the window on screen.
    backend.control(QStringLiteral("/member/todo"), {{QStringLiteral("memberId"), QStringLiteral("80000001")}});
    w->processTodoAction(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->todoWC()->showsEmptyTip(); }, qvtest::deadlineMs(15000)));
    EXPECT_TRUE(w->todoWC()->isVisible());
}

// After the login the main window's set-up asks for both families of indicator parameters; the
// service holds none for this member yet, so both are seeded from the local defaults. The logout
// stores the account's indicator settings.
TEST_F(MainWindowLogin, IndicatorParametersAreFetchedAfterLoginAndKeptAtLogout)
{
    const auto count = [&](const char* path) {
        return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QString::fromLatin1(path)}})
            .value(u"count")
            .toInt();
    };
    ASSERT_TRUE(login(QStringLiteral("13800000001"), QStringLiteral("Demo1234")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return count("/memberpref/queryGraphIndex") == 2 && count("/memberpref/setGraphIndexBatch") == 2; }, qvtest::deadlineMs(15000)));
    const QString account = UserModel::currentUser().qvNo();
    ASSERT_FALSE(account.isEmpty());
    UserModel::currentUser().quitLogin();
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByAccount(account, QStringLiteral("QVTechIndexSettingV1")).isValid());
}

// After the login the US quote declaration is checked once with the server (the page the server
// may ask for is the web routes' own).
TEST_F(MainWindowLogin, TheUsQuoteDeclarationIsCheckedOnceAfterTheLogin)
{
    const auto checks = [&] {
        return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/kh/npu-quote-stmt/popup-info/us-stock")}})
            .value(u"count")
            .toInt();
    };
    ASSERT_TRUE(login(QStringLiteral("13800000001"), QStringLiteral("Demo1234")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return checks() == 1; }, qvtest::deadlineMs(15000)));
}

TEST_F(MainWindowLogin, MemberWithoutTasksGetsNoToDoWindow)
{
    ASSERT_TRUE(login(QStringLiteral("13800000001"), QStringLiteral("Demo1234")));
    QVMainWindowCtr* w = window();
    // The login's own query went out; an answer asked for after it arrives after it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/todoRecord/queryList")}})
                       .value(u"count").toInt() >= 1;
        },
        qvtest::deadlineMs(15000)));
    QVUserMemberQueries queries(UserModel::currentUser());
    std::optional<QVariant> answer;
    queries.queryDealTodoWithCallBackInfo([&](const QVariant& data) { answer = data; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, qvtest::deadlineMs(15000)));
    EXPECT_TRUE(answer->toMap().contains(QStringLiteral("taskList")));
    EXPECT_TRUE(answer->toMap().value(QStringLiteral("taskList")).toList().isEmpty());
    EXPECT_FALSE(w->todoWC() && w->todoWC()->isVisible());
}

TEST_F(MainWindowLogin, MemberWithoutConsentOrTradePasswordStartsTheConsentFlow)
{
    int consents = 0;
    delegate->setUpWindow();
    window()->hooks().hkRetroactiveHBCAN = [&] { ++consents; };
    // The member as one who has not set a trade password yet (the seed has it set).
    ASSERT_TRUE(backend.control(QStringLiteral("/member/trade-marks"), {{QStringLiteral("memberId"), QStringLiteral("80000002")},
                                                                       {QStringLiteral("tradePwdSet"), QStringLiteral("0")}})
                    .value(u"ok").toBool());
    ASSERT_TRUE(login(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345")));
    QVTradeFlags* flags = window()->tradeFlags();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flags->isQuerying(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(consents, 1);
    EXPECT_EQ(flags->flag(QVTradeFlags::Bcan), std::optional<bool>(false));
    EXPECT_EQ(flags->flag(QVTradeFlags::TradePwdSet), std::optional<bool>(false));
    EXPECT_FALSE(UserModel::currentUser().hasSetDealPwd());
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVTradeFlags::kPerReSetDealPwdKey).toBool());
    EXPECT_EQ(UserModel::currentUser().status(), u"6");
}

TEST_F(MainWindowLogin, UnansweredTradeFlagsStayUnknownAndAreAskedAgain)
{
    UserModel& user = UserModel::currentUser();
    user.setSid(QStringLiteral("flags-session"));
    QVTradeFlags flags(*delegate->memberQueries(), user);
    flags.setGuardIntervalMs(300);
    const QString path = QStringLiteral("/stock-ext/queryCustomerInfo");
    auto asked = [&] {
        return backend.control(QStringLiteral("/https/seen"), {{QStringLiteral("path"), path}})[u"buzz"][u"customerInfo"].toString();
    };
    struct Case {
        const char* what;
        QJsonObject fault;
    } cases[] = {
        {"transport failure", {{"path", path}, {"status", 500}}},
        {"refused", {{"path", path}, {"respCode", "5001"}}},
        {"no answer", {{"path", path}, {"silent", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.control(QStringLiteral("/http/fault"), c.fault);
        flags.queryDealRelePowerWithValues();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !flags.isQuerying(); }, qvtest::deadlineMs(15000)));
        for (int f = 0; f < QVTradeFlags::FlagCount; ++f)
            EXPECT_FALSE(flags.flag(QVTradeFlags::Flag(f))) << f;
        EXPECT_FALSE(user.hasSetDealPwd()) << "unknown is not granted";
        EXPECT_FALSE(user.hasEvaluation());
        backend.control(QStringLiteral("/http/clear"));
    }

    // An answer that leaves names out: those stay unknown, and are the only ones asked again.
    backend.control(QStringLiteral("/http/fault"),
                    {{"path", path},
                     {"status", 200},
                     {"body", R"({"ro":{"respCode":"0000","respMsg":"ok"},"data":{"bcan":"1","tradePwdSet":"1"}})"},
                     {"once", true}});
    flags.queryDealRelePowerWithValues();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flags.isQuerying(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(flags.flag(QVTradeFlags::Bcan), std::optional<bool>(true));
    EXPECT_FALSE(flags.flag(QVTradeFlags::DerivativeExperience));
    EXPECT_FALSE(user.hasEvaluation());
    bool known = false;
    flags.whenKnown([&] { known = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return known; }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(asked(), u"derivativeExperience|virCurrencyQuestion");
    EXPECT_EQ(flags.flag(QVTradeFlags::DerivativeExperience), std::optional<bool>(true));
    EXPECT_TRUE(user.hasEvaluation());
    user.setSid(QString());
}

// Trading through the dialog router against the back end: the new-device key point is asked
// first, the password window unlocks with the member's trade password, the key point is saved,
// and every lock sends exactly one trade logout (request 18).
TEST_F(MainWindowLogin, TradingUnlocksWithThePasswordAndEachLockSendsOneLogout)
{
    ASSERT_TRUE(login(QStringLiteral("13800000001"), QStringLiteral("Demo1234")));
    QVMainWindowCtr* w = window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->tradeFlags()->isQuerying(); }, qvtest::deadlineMs(15000)));
    ASSERT_TRUE(UserModel::currentUser().hasSetDealPwd());
    auto requestsOf = [&](int type) {
        int n = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v[u"channel"].toInt() == 0 && v[u"requestMsgType"].toInt() == type)
                ++n;
        return n;
    };
    QVDialogHandler& router = w->dialogHandler();
    EXPECT_NE(QVPreferenceManager::getPreferenceValueByKey(QVDialogHandler::kNewDevicesLoginKey).toBool(), false)
        << "a new device until the key point is saved";

    w->dealUnlockAction(true, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.isSlotVisible(QVDialogHandler::kTradePwdWC); }, qvtest::deadlineMs(15000)))
        << "the key point is not recorded yet: the password window opens";
    QVTradePwdVC* panel = router.tradePwdWC()->tradePwdVC();
    QTest::keyClicks(panel->entryField(), QStringLiteral("246810"));
    // This member confirms with a code sent by text message (the back end logs it).
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->pairsFactorVC() != nullptr; }, qvtest::deadlineMs(15000)));
    static const QRegularExpression codeLine(QStringLiteral("auth code type \\d+ for member \\d+: (\\d{6})"));
    QString code;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto it = codeLine.globalMatch(QString::fromUtf8(backend.log())); it.hasNext();)
                code = it.next().captured(1);
            return !code.isEmpty();
        },
        qvtest::deadlineMs(15000)));
    QTest::keyClicks(panel->pairsFactorVC()->codeField(), code);
    panel->pairsFactorVC()->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return UserModel::currentUser().hasLoginStockAccount(); }, qvtest::deadlineMs(15000)))
        << router.tradePwdWC()->tradePwdVC()->errorPromptText().toStdString() << " dots "
        << router.tradePwdWC()->tradePwdVC()->filledDots() << " unlock requests " << requestsOf(13) << " checks " << requestsOf(101) << " verify [" << UserModel::currentUser().tradeVerifyType().toStdString() << "] account " << UserModel::currentUser().stockAccount().toStdString();
    EXPECT_EQ(w->dealLockImageName(), u"QVCommon_locktrade_open");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !QVPreferenceManager::getPreferenceValueByKey(QVDialogHandler::kNewDevicesLoginKey).toBool(); }, qvtest::deadlineMs(15000)))
        << "the key point was saved after the unlock";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !router.isSlotVisible(QVDialogHandler::kTradePwdWC); }, qvtest::deadlineMs(5000)));

    const int logoutsBefore = requestsOf(StockLogoutRequestMsgType);
    w->hotKeyEventForLockTrade();
    EXPECT_FALSE(UserModel::currentUser().hasLoginStockAccount());
    EXPECT_EQ(w->dealLockImageName(), u"QVCommon_locktrade");
    // A later request on the same connection marks that everything sent before it has arrived.
    const int marksBefore = requestsOf(MsgRecordUnreadCountRequestMsgType);
    delegate->shell().queryUnreadMsgCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(MsgRecordUnreadCountRequestMsgType) > marksBefore; }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(requestsOf(StockLogoutRequestMsgType), logoutsBefore + 1) << "one trade logout per lock";
}
