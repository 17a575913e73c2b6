// The trade password panel and window against the back end's trade service: the unlock answer
// matrix, the second factor, the time-out, the entry's rules; the risk disclosure's password
// step; the small fixed-frame window.
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVStckInfoConfigWin.h"
#include "ui/login/QVTradePwdWC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/login/QVTradeUnlockRules.h"
#include "net/socket/QVSocketManager.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/TradeBackendFixture.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVThemeColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QToolButton>

namespace {

struct Router : QObject, QVLoginDealWCDelegate {
    int answers = 0;
    void loginPwdIsNotCorrect(const PBResponse&, const QString&) override { ++answers; }
};

// Messages of the process while a test runs (to show that no digit is logged).
QStringList g_messages;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

class TradePwdFixture : public qvtest::TradeBackendFixture {
protected:
    QString sessionId() const override { return QStringLiteral("sid-unlock"); }

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().stockAccount(); });
        QVTradePwdVC::hooks() = {};
        QVTradePwdVC::hooks().showWarning = [this](const QString& t) { shownWarnings << t; };
        QVTradePwdVC::hooks().openWebTarget = [this](const QString& t) { targets << t; };
        QVTradePwdVC::hooks().restartIdleClock = [this] { ++clockRestarts; };
        QVTradePwdVC::hooks().askResetPassword = [this](const QString& t) {
            shownWarnings << t;
            return false;
        };
    }
    void TearDown() override
    {
        launch.reset();
        QVTradePwdVC::hooks() = {};
        QVRiskDisclosureWC::hooks() = {};
        qvtest::TradeBackendFixture::TearDown();
    }

    void member(const char* memberId, const char* stockAccount, const char* verifyType = "0")
    {
        backend.control(QStringLiteral("/login/bind"), {{QStringLiteral("sid"), sessionId()},
                                                        {QStringLiteral("memberId"), QString::fromLatin1(memberId)}});
        // The server holds the member's choice of second factor as the terminal's session does.
        backend.control(QStringLiteral("/member/prefs"), {{QStringLiteral("memberId"), QString::fromLatin1(memberId)},
                                                          {QStringLiteral("type"), 26},
                                                          {QStringLiteral("value"), QString::fromLatin1(verifyType)}});
        UserModel& u = UserModel::currentUser();
        u.setStockAccount(QString::fromLatin1(stockAccount));
        u.setSid(sessionId());
        u.setTradeVerifyType(QString::fromLatin1(verifyType));
        u.setHasLoginStockAccount(false);
        u.setHasLoginStockSpAccount(false);
        QVPreferenceManager::setPreferenceValue(newDeviceCheckPending, QVTradePwdVC::kNewDevicesLoginKey);
    }
    // The unlock panel of member 80000001 (stock account 60000001) for the stock trade, shown.
    std::unique_ptr<QVTradePwdWC> showMemberPanel()
    {
        member("80000001", "60000001");
        auto wc = std::make_unique<QVTradePwdWC>();
        wc->setTradeType(4);
        wc->show();
        return wc;
    }
    int sent(int type) { return int(requests(type).size()); }
    QJsonArray requests(int type)
    {
        QJsonArray out;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v[u"requestMsgType"].toInt() == type)
                out.append(v);
        return out;
    }
    QString lastCode()
    {
        static const QRegularExpression re(QStringLiteral("auth code type \\d+ for member \\d+: (\\d{6})"));
        QString code;
        for (auto it = re.globalMatch(QString::fromUtf8(backend.log())); it.hasNext();)
            code = it.next().captured(1);
        return code;
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    bool newDeviceCheckPending = false;
    QStringList shownWarnings, targets;
    int clockRestarts = 0;
};

} // namespace

TEST_F(TradePwdFixture, TheSixthDigitUnlocksAndTheFlagsFollow)
{
    member("80000001", "60000001");
    Router router;
    QVTradePwdWC wc;
    wc.setPwdDelegate(&router);
    wc.setTradeType(4);
    wc.show();
    QVTradePwdVC* panel = wc.tradePwdVC();
    QLineEdit* entry = panel->entryField();
    // Letters never reach the entry; five digits send nothing.
    QTest::keyClicks(entry, QStringLiteral("2a4b681"));
    EXPECT_EQ(entry->text(), u"24681");
    EXPECT_EQ(panel->filledDots(), 5);
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_EQ(panel->filledDots(), 4);
    QTest::keyClicks(entry, QStringLiteral("10"));
    ASSERT_TRUE(waitFor([&] { return router.answers == 1; }));
    const UserModel& u = UserModel::currentUser();
    EXPECT_TRUE(u.hasLoginStockAccount());
    EXPECT_TRUE(u.hasLoginStockSpAccount());
    EXPECT_FALSE(wc.isVisible());
    EXPECT_TRUE(entry->text().isEmpty());
    EXPECT_EQ(clockRestarts, 1);
    EXPECT_EQ(sent(13), 1);
}

// Six digits still in the field when the platform connection comes back (its init posted by the
// shell): the panel sends them again; hidden, it no longer listens.
TEST_F(TradePwdFixture, SixDigitsLeftInTheFieldAreSentAgainWhenThePlatformIsBack)
{
    const std::unique_ptr<QVTradePwdWC> wc = showMemberPanel();
    QVTradePwdVC* panel = wc->tradePwdVC();
    ASSERT_TRUE(QVSocketManager::shareSocketManager().ptInited());
    {
        const QSignalBlocker quiet(panel->entryField()); // typed while the connection was down
        panel->entryField()->setText(QStringLiteral("246810"));
    }
    EXPECT_EQ(sent(13), 0);
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationPtInitSuccess"));
    ASSERT_TRUE(waitFor([&] { return UserModel::currentUser().hasLoginStockAccount(); }));
    EXPECT_EQ(sent(13), 1);
    EXPECT_FALSE(wc->isVisible());
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationPtInitSuccess"));
    QCoreApplication::processEvents();
    EXPECT_EQ(sent(13), 1);
}

// The platform's init notice comes after six digits went out on the ready connection (a slow
// start: the notice follows the init by a moment): the digits are being checked, and sending them
// again would be a second attempt that the back end refuses while it checks the first.
TEST_F(TradePwdFixture, SixDigitsSentOnTheReadyConnectionAreNotSentAgainByTheInitNotice)
{
    const std::unique_ptr<QVTradePwdWC> wc = showMemberPanel();
    QVTradePwdVC* panel = wc->tradePwdVC();
    ASSERT_TRUE(QVSocketManager::shareSocketManager().ptInited());
    panel->entryField()->setText(QStringLiteral("246810")); // sent at the sixth digit
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("KQVNotificationPtInitSuccess"));
    ASSERT_TRUE(waitFor([&] { return UserModel::currentUser().hasLoginStockAccount(); }));
    EXPECT_EQ(sent(13), 1);
    EXPECT_FALSE(wc->isVisible());
}

TEST_F(TradePwdFixture, AnswerMatrixByTradeType)
{
    struct Case {
        const char* name;
        const char* memberId;
        const char* account;
        const char* password;
        int tradeType;
        bool stock, futures, visible;
        const char* prompt; // "" = no prompt expected
        int warnings;
    } cases[] = {
        {"HK: futures locked, window closes quietly", "80000002", "60000002", "135790", 0, true, false, false, "", 0},
        {"all: futures locked, its message stays", "80000002", "60000002", "135790", 4, true, false, true, "期货账户已锁定", 0},
        {"futures: locked futures, the service warning", "80000002", "60000002", "135790", 3, true, false, false, "", 1},
        {"wrong password", "80000001", "60000001", "999999", 4, false, false, true, "交易账号或密码错误", 0},
        {"an account of another member", "80000002", "60000001", "246810", 4, false, false, true, "交易账号或密码错误", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        member(c.memberId, c.account);
        shownWarnings.clear();
        Router router;
        QVTradePwdWC wc;
        wc.setPwdDelegate(&router);
        wc.setTradeType(c.tradeType);
        wc.show();
        const int before = sent(13);
        QTest::keyClicks(wc.tradePwdVC()->entryField(), QString::fromLatin1(c.password));
        ASSERT_TRUE(waitFor([&] { return wc.tradePwdVC()->isLoginSucess(); }));
        EXPECT_EQ(sent(13), before + 1);
        QTest::qWait(50);
        const UserModel& u = UserModel::currentUser();
        EXPECT_EQ(u.hasLoginStockAccount(), c.stock);
        EXPECT_EQ(u.hasLoginStockSpAccount(), c.futures);
        EXPECT_EQ(wc.isVisible(), c.visible);
        if (*c.prompt) {
            EXPECT_TRUE(wc.tradePwdVC()->isErrorPromptShown());
            EXPECT_EQ(wc.tradePwdVC()->errorPromptText(), QString::fromUtf8(c.prompt));
            EXPECT_EQ(wc.tradePwdVC()->filledDots(), 0);
        }
        EXPECT_EQ(shownWarnings.size(), c.warnings);
        if (c.warnings)
            EXPECT_TRUE(shownWarnings.first().contains(u"账户已被锁定"));
    }
}

TEST_F(TradePwdFixture, InitialPasswordViewAndReturnOpensTheChangePage)
{
    member("80000005", "60000005");
    QVTradePwdWC wc;
    wc.setTradeType(0);
    wc.show();
    QTest::keyClicks(wc.tradePwdVC()->entryField(), QStringLiteral("445566"));
    ASSERT_TRUE(waitFor([&] { return wc.tradePwdVC()->isInitialPasswordView(); }));
    EXPECT_EQ(clockRestarts, 0);
    QTest::keyClick(wc.tradePwdVC()->entryField(), Qt::Key_Return);
    EXPECT_EQ(targets, QStringList{"11002"});
    EXPECT_FALSE(wc.isVisible());
    EXPECT_FALSE(wc.tradePwdVC()->isInitialPasswordView());

    // A password that does not fit the account: the main window is asked to unlock again for
    // the panel's market, or the change page opens.
    QList<int> unlocks;
    QVTradePwdVC::hooks().unlockAgain = [&](int tradeType) { unlocks << tradeType; };
    wc.setTradeType(3);
    wc.tradePwdVC()->spAccountPassWordInconformity(true);
    EXPECT_EQ(unlocks, QList<int>{3});
    EXPECT_EQ(targets, QStringList{"11002"});
    wc.tradePwdVC()->spAccountPassWordInconformity(false);
    EXPECT_EQ(targets, (QStringList{"11002", "11002"}));
    EXPECT_EQ(unlocks.size(), 1);
}

TEST_F(TradePwdFixture, NewDeviceIsBoundWithACodeThenUnlocks)
{
    member("80000004", "60000004");
    UserModel::currentUser().setPhoneNum(QStringLiteral("61234567"));
    QVTradePwdWC wc;
    wc.setTradeType(4);
    wc.show();
    QTest::keyClicks(wc.tradePwdVC()->entryField(), QStringLiteral("112233"));
    ASSERT_TRUE(waitFor([&] { return wc.tradePwdVC()->pairsFactorVC() != nullptr; }));
    QVPairsFactorVC* pairs = wc.tradePwdVC()->pairsFactorVC();
    EXPECT_TRUE(pairs->isTradeLogin());
    EXPECT_EQ(pairs->verifyType(), u"0");
    ASSERT_TRUE(waitFor([&] { return !lastCode().isEmpty(); }));
    QTest::keyClicks(pairs->codeField(), lastCode());
    QTest::keyClick(pairs->codeField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return UserModel::currentUser().hasLoginStockAccount(); }));
    EXPECT_EQ(sent(13), 2);
}

TEST_F(TradePwdFixture, SmsVerificationChecksThePasswordFirst)
{
    member("80000001", "60000001", "1");
    UserModel::currentUser().setPhoneNum(QStringLiteral("13800000001"));
    QVTradePwdWC wc;
    wc.setTradeType(4);
    wc.show();
    QTest::keyClicks(wc.tradePwdVC()->entryField(), QStringLiteral("246810"));
    ASSERT_TRUE(waitFor([&] { return wc.tradePwdVC()->pairsFactorVC() != nullptr; }));
    EXPECT_EQ(sent(101), 1);
    EXPECT_EQ(sent(13), 0);
    QVPairsFactorVC* pairs = wc.tradePwdVC()->pairsFactorVC();
    ASSERT_TRUE(waitFor([&] { return !lastCode().isEmpty(); }));
    EXPECT_TRUE(QString::fromUtf8(backend.log()).contains(u"auth code type 17"));
    QTest::keyClicks(pairs->codeField(), lastCode());
    pairs->loginAction();
    ASSERT_TRUE(waitFor([] { return UserModel::currentUser().hasLoginStockSpAccount(); }));
    EXPECT_EQ(sent(13), 1);
}

// Cancelling the code step gives the unlock up: the window closes with nothing unlocked and
// nothing kept, and the next unlock starts from an empty entry.
TEST_F(TradePwdFixture, CancellingTheCodeStepClosesTheWindowWithNothingUnlocked)
{
    const struct {
        const char* memberId;
        const char* account;
        const char* verifyType;
        const char* phone;
        const char* password;
    } cases[] = {
        {"80000001", "60000001", "1", "13800000001", "246810"}, // the SMS code after the password check
        {"80000004", "60000004", "0", "61234567", "112233"},    // this device's code after the unlock answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memberId);
        member(c.memberId, c.account, c.verifyType);
        UserModel::currentUser().setPhoneNum(QString::fromLatin1(c.phone));
        QVTradePwdWC wc;
        wc.setTradeType(4);
        wc.show();
        QTest::keyClicks(wc.tradePwdVC()->entryField(), QString::fromLatin1(c.password));
        ASSERT_TRUE(waitFor([&] { return wc.tradePwdVC()->pairsFactorVC() != nullptr; }));
        QVPairsFactorVC* pairs = wc.tradePwdVC()->pairsFactorVC();
        ASSERT_TRUE(waitFor([&] { return pairs->cancelButton()->isVisible(); }));
        QTest::mouseClick(pairs->cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return !wc.isVisible(); })) << "the window stayed after the cancel";
        EXPECT_EQ(wc.tradePwdVC()->pairsFactorVC(), nullptr);
        EXPECT_TRUE(wc.tradePwdVC()->entryField()->text().isEmpty());
        const UserModel& u = UserModel::currentUser();
        EXPECT_FALSE(u.hasLoginStockAccount() || u.hasLoginStockSpAccount());
        wc.show();
        EXPECT_TRUE(wc.tradePwdVC()->entryField()->isVisible());
        EXPECT_TRUE(wc.tradePwdVC()->entryField()->text().isEmpty());
    }
}

// A futures-locked member unlocking on the futures tab with the SMS code: the futures side stays
// locked with its warning, the securities side is unlocked by the same login.
TEST_F(TradePwdFixture, ALockedFuturesAccountsSmsUnlockStillUnlocksTheSecuritiesSide)
{
    const qvtest::InterfaceLanguage chinese(QVLocalizer::SimplifiedChinese);
    member("80000002", "60000002", "1");
    UserModel::currentUser().setPhoneNum(QStringLiteral("13800000002"));
    // The warning waits for the member: the unlock's idle clock has started before it shows.
    int restartsAtWarning = -1;
    QVTradePwdVC::hooks().showWarning = [&](const QString& t) {
        shownWarnings << t;
        restartsAtWarning = clockRestarts;
    };
    QVTradePwdWC wc;
    wc.setTradeType(3);
    wc.show();
    QTest::keyClicks(wc.tradePwdVC()->entryField(), QStringLiteral("135790"));
    ASSERT_TRUE(waitFor([&] { return wc.tradePwdVC()->pairsFactorVC() != nullptr; }));
    QVPairsFactorVC* pairs = wc.tradePwdVC()->pairsFactorVC();
    ASSERT_TRUE(waitFor([&] { return !lastCode().isEmpty(); }));
    QTest::keyClicks(pairs->codeField(), lastCode());
    pairs->loginAction();
    ASSERT_TRUE(waitFor([&] { return sent(13) == 1 && wc.tradePwdVC()->isLoginSucess(); }));
    ASSERT_TRUE(waitFor([&] { return !shownWarnings.isEmpty(); }));
    EXPECT_TRUE(shownWarnings.first().contains(u"账户已被锁定"));
    // The warning addresses the member as 您, as every other message does, in both Chinese.
    EXPECT_TRUE(shownWarnings.first().startsWith(u"检测到您期货账户")) << shownWarnings.first().toStdString();
    EXPECT_TRUE(QVLocalizer::wordingIn(QVLocalizer::TraditionalChinese, qv::TradeUnlockRules::kFuturesLockedText.toUtf8().constData())
                    .startsWith(u"檢測到您期貨賬戶"));
    EXPECT_GE(restartsAtWarning, 1);
    const UserModel& u = UserModel::currentUser();
    EXPECT_TRUE(u.hasLoginStockAccount());
    EXPECT_FALSE(u.hasLoginStockSpAccount());
}

TEST_F(TradePwdFixture, TheSecondOfTwoAttemptsTimesOutAndALateAnswerStillCounts)
{
    newDeviceCheckPending = true;
    member("80000001", "60000001");
    QVTradePwdWC wc;
    wc.setTradeType(4);
    wc.show();
    QVTradePwdVC* panel = wc.tradePwdVC();
    panel->setAnswerTimeoutMs(300);
    QTest::keyClicks(panel->entryField(), QStringLiteral("111111"));
    ASSERT_TRUE(waitFor([&] { return panel->isErrorPromptShown() && panel->errorPromptText() == u"交易账号或密码错误"; }));
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), true}});
    QTest::keyClicks(panel->entryField(), QStringLiteral("246810"));
    ASSERT_TRUE(waitFor([&] { return panel->errorPromptText() == qv::TradeUnlockRules::kTimeoutText; }));
    EXPECT_EQ(panel->filledDots(), 0);
    EXPECT_EQ(panel->errorPromptColor(), QColor(Qt::red));
    // An answer that comes after the time-out is still handled.
    PBResponse late;
    late.set_responsecode(0);
    StockLoginResponse unlocked;
    unlocked.set_stocklogincode("0");
    unlocked.set_futureslogincode("0");
    qv::QVAnyPacking::pack(unlocked, late.mutable_payload());
    panel->loginIsNotSuccess(late, QString());
    EXPECT_TRUE(UserModel::currentUser().hasLoginStockAccount());
    EXPECT_TRUE(UserModel::currentUser().hasLoginStockSpAccount());
    // The new-device check is still pending: the window stays open.
    EXPECT_TRUE(wc.isVisible());
    backend.control(QStringLiteral("/socket/stall"), {{QStringLiteral("channel"), 0}, {QStringLiteral("stall"), false}});
}

TEST_F(TradePwdFixture, PastingEightDigitsSendsNothingAndAnUnknownVerifyTypeSaysSo)
{
    member("80000001", "60000001");
    QVTradePwdWC wc;
    wc.show();
    QLineEdit* entry = wc.tradePwdVC()->entryField();
    entry->insert(QStringLiteral("24681012"));
    EXPECT_EQ(entry->text(), u"246810");
    EXPECT_EQ(wc.tradePwdVC()->filledDots(), 6);
    QTest::qWait(100);
    EXPECT_EQ(sent(13), 0);

    UserModel::currentUser().setTradeVerifyType(QStringLiteral("7"));
    entry->clear();
    QTest::keyClicks(entry, QStringLiteral("246810"));
    EXPECT_EQ(wc.tradePwdVC()->errorPromptText(), qv::TradeUnlockRules::kBadVerifyTypeText);
    EXPECT_TRUE(entry->text().isEmpty());
    EXPECT_EQ(sent(13) + sent(101), 0);
}

TEST_F(TradePwdFixture, NoDigitReachesEitherLog)
{
    member("80000001", "60000001");
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    {
        QVTradePwdWC wc;
        wc.setTradeType(4);
        wc.show();
        QTest::keyClicks(wc.tradePwdVC()->entryField(), QStringLiteral("246810"));
        waitFor([] { return UserModel::currentUser().hasLoginStockAccount(); });
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(UserModel::currentUser().hasLoginStockAccount());
    for (const QString& m : g_messages)
        EXPECT_FALSE(m.contains(u"246810")) << m.toStdString();
    EXPECT_FALSE(backend.log().contains("246810"));
}

TEST_F(TradePwdFixture, DisclosureConfirmsOnlyAfterAPassedCheck)
{
    member("80000001", "60000001");
    UserModel::currentUser().setHasSetDealPwd(true);
    int successes = 0, cancels = 0;
    QVRiskDisclosureWC wc;
    wc.setSuccessBlock([&] { ++successes; });
    wc.setCancelBlock([&] { ++cancels; });
    wc.updateTips(QStringLiteral("暗盘交易风险披露"));
    wc.show();
    EXPECT_FALSE(wc.btnSure()->isEnabled());
    wc.btnHasReaded()->click();
    ASSERT_TRUE(wc.btnSure()->isEnabled());
    wc.btnSure()->click();
    ASSERT_TRUE(wc.tradePwdVc());
    // Un-ticking removes the panel; confirming again brings a fresh one.
    wc.btnHasReaded()->click();
    EXPECT_FALSE(wc.tradePwdVc());
    EXPECT_FALSE(wc.btnSure()->isEnabled());
    wc.btnHasReaded()->click();
    wc.btnSure()->click();
    ASSERT_TRUE(wc.tradePwdVc());
    QTest::keyClicks(wc.tradePwdVc()->entryField(), QStringLiteral("999999"));
    ASSERT_TRUE(waitFor([&] { return wc.tradePwdVc() && wc.tradePwdVc()->isErrorPromptShown(); }));
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(wc.isVisible());
    QTest::keyClicks(wc.tradePwdVc()->entryField(), QStringLiteral("246810"));
    ASSERT_TRUE(waitFor([&] { return successes == 1; }));
    EXPECT_FALSE(wc.isVisible());
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(UserModel::currentUser().hasLoginStockAccount()); // checked, not unlocked
    EXPECT_EQ(sent(13), 0);
    // The next showing starts unread; closing it any other way is a cancel.
    wc.show();
    EXPECT_FALSE(wc.btnHasReaded()->isChecked());
    wc.close();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(successes, 1);
}

TEST_F(TradePwdFixture, DisclosureWithoutPasswordAndTheTradePasswordSetQuery)
{
    int successes = 0;
    QVRiskDisclosureWC waived;
    waived.setSuccessBlock([&] { ++successes; });
    waived.setNotNeedPwdVerify(true);
    waived.updateTips(QStringLiteral("市价单风险披露"));
    waived.show();
    EXPECT_TRUE(waived.btnHasReaded()->isHidden());
    ASSERT_TRUE(waived.btnSure()->isEnabled());
    waived.btnSure()->click();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(waived.isVisible());

    // A member without a trade password is offered the set-up page instead of the panel.
    member("80000002", "60000002");
    ASSERT_TRUE(backend.control(QStringLiteral("/member/trade-marks"), {{QStringLiteral("memberId"), QStringLiteral("80000002")},
                                                                       {QStringLiteral("tradePwdSet"), QStringLiteral("0")}})
                    .value(u"ok").toBool());
    UserModel::currentUser().setHasSetDealPwd(false);
    QStringList asked;
    QVRiskDisclosureWC::hooks().askSetUpTradePassword = [&](const QString& t) {
        asked << t;
        return true;
    };
    QStringList opened;
    QVRiskDisclosureWC::hooks().openWebTarget = [&](const QString& t) { opened << t; };
    QVRiskDisclosureWC wc;
    wc.updateTips(QStringLiteral("条件单风险披露"));
    wc.show();
    wc.btnHasReaded()->click();
    wc.btnSure()->click();
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{"11004"});
    EXPECT_FALSE(wc.tradePwdVc());
    // A refused query says so in the window.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QVRiskDisclosureWC::kCustomerInfoPath},
                                                    {QStringLiteral("respCode"), QStringLiteral("3001")},
                                                    {QStringLiteral("respMsg"), QStringLiteral("客户信息查询失败")}});
    wc.btnSure()->click();
    ASSERT_TRUE(waitFor([&] { return !wc.errorText().isEmpty(); }));
    EXPECT_EQ(wc.errorText(), u"客户信息查询失败");
}

TEST_F(TradePwdFixture, DisclosureIsConfirmedOnlyOnceItsTextOrPageIsShown)
{
    UserModel::currentUser().setHasSetDealPwd(true);
    std::function<void(bool)> loaded;
    int views = 0;
    QVRiskDisclosureWC::hooks().makeWebView = [&](QWidget* parent, const QString&) -> QWidget* {
        ++views;
        return new QWidget(parent);
    };
    QVRiskDisclosureWC::hooks().watchWebLoad = [&](QWidget*, std::function<void(bool)> done) { loaded = done; };
    struct Case {
        const char* name;
        bool page;
        QString content;
        int load; // -1 no answer, 0 failed, 1 loaded
        bool confirmable;
        bool said; // the window says the disclosure could not be shown
    };
    const Case cases[] = {
        {"empty text", false, QString(), -1, false, true},
        {"blank text", false, QStringLiteral("  \n"), -1, false, true},
        {"text", false, QStringLiteral("市价单风险披露"), -1, true, false},
        {"no page address", true, QString(), -1, false, true},
        {"page still loading", true, QStringLiteral("https://127.0.0.1:1/pages/riskDisclosure?position=47"), -1, false, false},
        {"page refused", true, QStringLiteral("https://127.0.0.1/risk"), 0, false, true},
        {"page loaded", true, QStringLiteral("https://127.0.0.1:1/pages/riskDisclosure?position=122"), 1, true, false},
    };
    for (const bool waived : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (waived ? " waived" : ""));
            int successes = 0, cancels = 0;
            loaded = nullptr;
            QVRiskDisclosureWC wc;
            wc.setSuccessBlock([&] { ++successes; });
            wc.setCancelBlock([&] { ++cancels; });
            wc.setNotNeedPwdVerify(waived);
            wc.setLoadH5Page(c.page);
            wc.show();
            wc.updateTips(c.content);
            if (c.load >= 0) {
                ASSERT_TRUE(loaded);
                loaded(c.load == 1);
            }
            if (!waived)
                wc.btnHasReaded()->click();
            EXPECT_EQ(wc.contentReady(), c.confirmable);
            EXPECT_EQ(wc.btnSure()->isEnabled(), c.confirmable);
            EXPECT_EQ(wc.errorText() == QVRiskDisclosureWC::kContentFailedText, c.said) << wc.errorText().toStdString();
            wc.sureAction(); // even called directly, nothing unread goes on
            if (c.confirmable) {
                EXPECT_TRUE(waived ? successes == 1 : wc.tradePwdVc() != nullptr);
            } else {
                EXPECT_EQ(successes, 0);
                EXPECT_FALSE(wc.tradePwdVc());
                EXPECT_TRUE(wc.isVisible());
                wc.close();
                EXPECT_EQ(cancels, 1);
            }
        }
    // Another address gets a view of its own; a late answer of the first load counts for nothing.
    QVRiskDisclosureWC wc;
    wc.setLoadH5Page(true);
    wc.show();
    views = 0;
    wc.updateTips(QStringLiteral("https://127.0.0.1:1/pages/riskDisclosure?position=47"));
    const std::function<void(bool)> first = loaded;
    wc.updateTips(QStringLiteral("https://127.0.0.1:1/pages/riskDisclosure?position=107"));
    EXPECT_EQ(views, 2);
    first(true);
    EXPECT_FALSE(wc.contentReady());
    loaded(true);
    EXPECT_TRUE(wc.contentReady());
}

TEST_F(TradePwdFixture, PicturesOfTheWindowsInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    for (int skinId : {0, 1}) {
        SCOPED_TRACE(skinId);
        skin.switchThemeStyleByID(skinId);
        QVTradePwdWC wc;
        wc.show();
        EXPECT_TRUE(qvtest::rendersAtSize(wc, QSize(QVTradePwdWC::kWidth, QVTradePwdWC::kHeight)));
        const QImage shot = qvtest::saveShot(wc, QStringLiteral("trade_pwd_%1.png").arg(skinId));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(60, 10), qv::skinColor(QStringLiteral("kTheme_FastBar_Bg"))));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(10, 200), qv::skinColor(QStringLiteral("kTheme_pop_bg"))));
        EXPECT_EQ(wc.titLabel()->text(), u"交易密码验证");
    }
    EXPECT_NE(qv::skinColor(QStringLiteral("kTheme_pop_bg")), QColor(Qt::white));

    QVRiskDisclosureWC disclosure;
    disclosure.updateTips(QStringLiteral("风险披露正文"));
    disclosure.show();
    disclosure.btnHasReaded()->click();
    UserModel::currentUser().setHasSetDealPwd(true);
    disclosure.btnSure()->click();
    // The window and its password panel take the skin's pop-up colours, the dark skin's first,
    // and follow a change of skin while shown; the veil darkens the window around the panel.
    for (int skinId : {1, 0}) {
        SCOPED_TRACE(skinId);
        skin.switchThemeStyleByID(skinId);
        QApplication::processEvents();
        const QImage d = qvtest::saveShot(disclosure, QStringLiteral("risk_disclosure_%1.png").arg(skinId));
        const QColor body = qv::skinColor(QStringLiteral("kTheme_pop_bg"));
        const QColor veiled(int(body.red() * 0.6), int(body.green() * 0.6), int(body.blue() * 0.6));
        EXPECT_TRUE(qvtest::colorAt(d, QPoint(4, 4), veiled, 12)) << d.pixelColor(4, 4).name().toStdString();
        ASSERT_TRUE(disclosure.tradePwdVc());
        const QRect panel = disclosure.tradePwdVc()->geometry();
        EXPECT_TRUE(qvtest::hasColor(d, panel, body)) << body.name().toStdString();
        if (skinId == 1)
            EXPECT_FALSE(qvtest::hasColor(d, panel, QColor(0xF9, 0xF9, 0xF9), 8)) << "a light panel in the dark skin";
    }

    QVStckInfoConfigWin quantities(QRect(0, 0, 225, 124), true);
    quantities.show();
    const QImage q = qvtest::saveShot(quantities, QStringLiteral("quantities.png"));
    EXPECT_EQ(quantities.size(), QSize(225, 124));
    ASSERT_TRUE(quantities.customTitleLabel());
    EXPECT_EQ(quantities.customTitleLabel()->text(), u"自定义常用数量");
    EXPECT_TRUE(qvtest::hasColor(q, QRect(0, 0, 225, QVStckInfoConfigWin::kTitleBarHeight), Qt::black, 60));
    QVStckInfoConfigWin code(QRect(0, 0, 200, 200), false);
    code.show();
    EXPECT_FALSE(code.customTitleLabel());
    code.setFrame(QRect(50, 50, 300, 300));
    EXPECT_EQ(code.size(), QSize(200, 200));
}

// The disclosure's buttons and box are the skin's: in the dark skin no light platform button
// sits on its dark body, and a skin change while it is shown reaches them.
TEST_F(TradePwdFixture, DisclosureButtonsAndBoxAreDrawnInTheSkin)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVRiskDisclosureWC disclosure;
    disclosure.updateTips(QStringLiteral("条件单风险揭示正文"));
    disclosure.show();
    disclosure.btnHasReaded()->click();
    ASSERT_TRUE(disclosure.btnSure()->isEnabled());
    for (int skinId : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(skinId);
        skin.switchThemeStyleByID(skinId);
        QApplication::processEvents();
        const QImage d = qvtest::saveShot(disclosure, QStringLiteral("risk_disclosure_buttons_%1.png").arg(skinId));
        const QColor body = qv::skinColor(QStringLiteral("kTheme_pop_bg"));
        EXPECT_TRUE(qvtest::readsOnSkinBody(d, disclosure.btnCancel()->geometry(), body)) << "取消";
        EXPECT_TRUE(qvtest::readsOnSkinBody(d, disclosure.btnSure()->geometry(), body)) << "继续";
        EXPECT_TRUE(qvtest::readsOnSkinBody(d, disclosure.btnHasReaded()->geometry(), body, 6)) << "the box";
    }
}

// The window's close mark takes the skin's title colour: drawn flat on the title bar, it stands
// out of it in both skins (at least 3:1) and follows a skin switch.
TEST_F(TradePwdFixture, CloseMarkIsReadableInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    QVTradePwdWC wc;
    wc.show();
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        skins.switchThemeStyleByID(skin);
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(wc, QStringLiteral("trade_pwd_close_%1.png").arg(skin));
        // The mark's glyph, inside the button's frame.
        const QRect mark = wc.closeButton()->geometry().adjusted(3, 3, -3, -3);
        const QColor bar = qv::skinColor(QStringLiteral("kTheme_FastBar_Bg"));
        ASSERT_TRUE(qvtest::colorAt(shot, QPoint(mark.right() + 8, mark.center().y()), bar, 8)) << "the bar beside the mark";
        // The button draws no panel of its own: its corners are the bar.
        for (const QPoint corner : {mark.topLeft(), mark.topRight(), mark.bottomLeft(), mark.bottomRight()})
            EXPECT_TRUE(qvtest::colorAt(shot, corner, bar, 8));
        double best = 1;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                best = std::max(best, qvtest::contrastRatio(shot.pixelColor(x, y), bar));
        EXPECT_GE(best, 3.0);
        EXPECT_GE(qvtest::contrastRatio(qv::skinColor(QStringLiteral("kTheme_t_main")), bar), 3.0);
    }
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The keyboard goes back to the window that asked for the password once the window closes, by
// a right password or by Escape: without that, no window holds it and the ticket cannot be typed
// into. In the initial-password view the hidden entry keeps the keys (Return) but draws no
// cursor over the view's text.
TEST_F(TradePwdFixture, TheAskingWindowGetsTheKeyboardBackAndTheInitialViewDrawsNoCursor)
{
    member("80000001", "60000001");
    QWidget asker;
    asker.setWindowTitle(QStringLiteral("asker"));
    asker.resize(400, 300);
    asker.show();
    asker.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &asker; }));
    {
        QVTradePwdWC wc;
        wc.setTradeType(0);
        wc.show();
        wc.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &wc; }));
        QTest::keyClick(wc.tradePwdVC()->entryField(), Qt::Key_Escape);
        EXPECT_FALSE(wc.isVisible());
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &asker; })) << "the keyboard went nowhere";

        // Shown again and unlocked by the password: the window closes, the asker holds the keyboard.
        wc.show();
        wc.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &wc; }));
        QTest::keyClicks(wc.tradePwdVC()->entryField(), QStringLiteral("246810"));
        ASSERT_TRUE(waitFor([&] { return !wc.isVisible(); }));
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &asker; })) << "the keyboard went nowhere";
    }

    // The initial password: the entry holds the keyboard for Return, but draws no text cursor.
    member("80000005", "60000005");
    QVTradePwdWC wc;
    wc.setTradeType(0);
    wc.show();
    wc.activateWindow();
    QTest::keyClicks(wc.tradePwdVC()->entryField(), QStringLiteral("445566"));
    ASSERT_TRUE(waitFor([&] { return wc.tradePwdVC()->isInitialPasswordView(); }));
    QLineEdit* entry = wc.tradePwdVC()->entryField();
    EXPECT_TRUE(entry->hasFocus());
    const QRect shown = QRect(entry->mapTo(&wc, QPoint(0, 0)), entry->size());
    EXPECT_TRUE(entry->isReadOnly() || shown.isEmpty()) << "an editable entry at " << shown.x() << ',' << shown.y() << ' '
                                                       << shown.width() << 'x' << shown.height() << " draws its cursor";
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(targets, QStringList{"11002"});
    EXPECT_FALSE(wc.isVisible());
    // Back in the password view the entry takes digits again.
    wc.show();
    EXPECT_FALSE(wc.tradePwdVC()->entryField()->isReadOnly());
}

// The window in each language: its titles and the forgotten-password link show their whole
// words ("Securities account:", "Forgot trade password" run longer than the Chinese), none
// overlaps another or the digits' box, and all stay inside the window.
TEST_F(TradePwdFixture, TitlesAndLinkShowTheirWholeWordsInEveryLanguage)
{
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::TraditionalChinese),
                               int(QVLocalizer::SimplifiedChinese)}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVTradePwdWC wc;
        wc.show();
        QCoreApplication::processEvents();
        auto* panel = wc.findChild<QVTradePwdVC*>();
        ASSERT_TRUE(panel);
        auto* entry = panel->findChild<QLineEdit*>();
        ASSERT_TRUE(entry);
        const QRect box = entry->geometry();
        QList<QRect> placed;
        int found = 0;
        for (QLabel* l : panel->findChildren<QLabel*>()) {
            const QString t = l->text();
            if (t != QVLocalizedString("证券账户:") && t != QVLocalizedString("交易密码:")
                && t != QVLocalizedString("忘记交易密码"))
                continue;
            ++found;
            const QRect r = l->geometry();
            EXPECT_GE(r.width(), QFontMetrics(l->font()).horizontalAdvance(t)) << t.toStdString();
            EXPECT_FALSE(r.intersects(box)) << t.toStdString();
            EXPECT_GE(r.left(), 0) << t.toStdString();
            EXPECT_LE(r.right(), panel->width()) << t.toStdString();
            for (const QRect& other : placed)
                EXPECT_FALSE(r.intersects(other)) << t.toStdString();
            placed << r;
        }
        EXPECT_EQ(found, 3);
        EXPECT_LE(box.right(), panel->width() - 8);
    }
}
