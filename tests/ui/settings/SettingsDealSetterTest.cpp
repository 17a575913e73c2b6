// The trading page against the back end: what it reads when it appears, what each control
// writes (into the back end's store and the local preference store), and that a refused write
// puts the control and the local value back and says so.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "core/base/QVNotificationCenter.h"
#include "ui/settings/QVDealSetter.h"
#include "ui/settings/QVSettingsRequests.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

using settingstest::SettingsBackendFixture;

namespace {

// Clicks through a real QVDealSetter page wired to the test back end and compares three places:
// the control, the local preference (or user model) and the value the server holds. The fixture
// starts the back end, then builds a fresh page for each test. Showing the page triggers its
// reads, so seeds go in before that. Writes sent over the socket are awaited through the client's
// pending count; writes sent over HTTP are awaited by polling the server value or the error text.
QVariant local(const char* key)
{
    return QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
}

class DealSetterFixture : public SettingsBackendFixture {
protected:
    void SetUp() override
    {
        SettingsBackendFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the page would be built with no working back end behind it.
        if (HasFatalFailure())
            return;
        page = std::make_unique<QVDealSetter>();
        page->resize(508, 380);
    }
    void TearDown() override
    {
        // The page goes before the base class shuts the back end down, so it never outlives the
        // server its socket client talks to.
        page.reset();
        SettingsBackendFixture::TearDown();
    }
    // Shows the page and waits until its five reads were answered.
    void showAndSettle()
    {
        page->show();
        // Only socket requests are counted here. A failed ASSERT also leaves just this helper, so
        // the calling test carries on after it.
        ASSERT_TRUE(waitFor([&] { return page->socketClient().pendingCount() == 0; }));
    }
    // For use after a click on a page already shown. It returns at once when the click sent
    // nothing over the socket, so it proves nothing about HTTP writes.
    void settle() { ASSERT_TRUE(waitFor([&] { return page->socketClient().pendingCount() == 0; })); }

    std::unique_ptr<QVDealSetter> page;
};

} // namespace

TEST_F(DealSetterFixture, AppearingReadsTheServerValuesIntoTheControlsAndTheStore)
{
    // One row is one set of server answers with the control states they must lead to. Lock time
    // "60" ticks button 3, while "45" matches no button, so the group reports -1, which is what
    // QButtonGroup gives when nothing is checked.
    struct Case {
        const char* lockMinutes;
        int lockTag;           // -1: no button
        const char* cost;
        int costId;
        const char* scene;
        bool avoidSecret;
    };
    const Case cases[] = {
        {"60", 3, "1", 1, "1", true},
        // A lock time outside the offered ones selects no button and is kept as read.
        {"45", -1, "0", 0, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lockMinutes);
        // The server must hold the row's values before the page appears, because they are read on
        // showing.
        seedPref(3, QString::fromLatin1(c.lockMinutes));
        seedPref(4, QString::fromLatin1(c.cost));
        seedPref(68, QString::fromLatin1(c.scene));
        memberSettings({{QStringLiteral("condConfig"), QJsonObject{{QStringLiteral("dynamicAsk"), 1}, {QStringLiteral("dynamicSell"), 0}}}});
        int buySellPosts = 0;
        QObject observer;
        QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("dealOrderBuySell"),
                                                          [&](const QVNotification&) { ++buySellPosts; });
        // The user model starts opposite to what the server will answer (false when scene is "1",
        // true when it is "0"), so both rows are a real change and the single notification
        // expected below has a cause.
        UserModel::currentUser().setAvoidSecretLogin(!c.avoidSecret);
        // The same page serves both rows. Hiding it first makes the next show a new appearance,
        // which reads again; on the first row it has no effect.
        page->hide();
        showAndSettle();
        EXPECT_EQ(page->autoLockGroup()->checkedId(), c.lockTag);
        EXPECT_EQ(local("QVPerAutoLockTimeKey").toString(), QString::fromLatin1(c.lockMinutes));
        EXPECT_EQ(page->costPriceGroup()->checkedId(), c.costId);
        // The local flag is the inverse of the server value: "1" ticks button 1 and stores false,
        // "0" ticks button 0 and stores true.
        EXPECT_EQ(qv::preferenceBool(local("QVDealPosiPriceKey")), c.costId == 0);
        EXPECT_EQ(page->lockSceneGroup()->checkedId(), c.avoidSecret ? 1 : 0);
        EXPECT_EQ(UserModel::currentUser().avoidSecretLogin(), c.avoidSecret);
        EXPECT_EQ(buySellPosts, 1) << "a changed unlock scene reloads the trade screens once";
        EXPECT_TRUE(page->condAskBox()->isChecked());
        EXPECT_FALSE(page->condSellBox()->isChecked());
    }
}

TEST_F(DealSetterFixture, EachControlWritesItsPreferenceToTheServerAndTheStore)
{
    showAndSettle();
    struct Case {
        const char* what;
        std::function<void(QVDealSetter&)> act;
        int type;
        const char* serverValue;
        const char* localKey;   // null: nothing local
        QVariant localValue;
    };
    // The rows run in order on one page, so each click starts from the state the earlier rows
    // left. The checkbox rows rely on their box being ticked at the start, since a single click
    // has to end in "0" and false.
    const Case cases[] = {
        {"lock 30 minutes", [](QVDealSetter& p) { p.autoLockGroup()->button(2)->click(); }, 3, "30", "QVPerAutoLockTimeKey", QStringLiteral("30")},
        {"average price", [](QVDealSetter& p) { p.costPriceGroup()->button(1)->click(); }, 4, "1", "QVDealPosiPriceKey", false},
        {"unlock when ordering", [](QVDealSetter& p) { p.lockSceneGroup()->button(1)->click(); }, 68, "1", nullptr, {}},
        {"all accounts", [](QVDealSetter& p) { p.positionGroup()->button(1)->click(); }, 67, "1", "PositionsAccountedKey", true},
        {"market order reminder off", [](QVDealSetter& p) { p.marketOrderBox()->click(); }, 129, "0", "QVMarketOrderRemindKey", false},
        {"cancel confirmation off", [](QVDealSetter& p) { p.cancelDealBox()->click(); }, 94, "0", "CancellationsToRemind", false},
        {"quick change confirmation off", [](QVDealSetter& p) { p.fastChangeBox()->click(); }, 95, "0", "fastChangeOrderConfirmationKey", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*page);
        // The server value is polled first because some of these writes go over HTTP, which the
        // pending count does not see. settle() then drains the socket before the next row clicks.
        EXPECT_TRUE(waitFor([&] { return serverPref(c.type) == QString::fromLatin1(c.serverValue); }))
            << serverPref(c.type).toStdString();
        settle();
        if (c.localKey) {
            EXPECT_TRUE(waitFor([&] { return local(c.localKey) == c.localValue; }))
                << local(c.localKey).toString().toStdString();
        }
        EXPECT_TRUE(page->errorText().isEmpty());
    }
    // The unlock scene has no local key in the table; its local side is this flag in the user
    // model, which the later rows must leave alone.
    EXPECT_TRUE(UserModel::currentUser().avoidSecretLogin());
    // The one-click cancel confirmation stays local, stored negated.
    page->allCancelDealBox()->click();
    EXPECT_TRUE(qv::preferenceBool(local("AllCancellationsToRemind")));
    // The condition-order rules: the second box sets both sell fields.
    page->condSellBox()->click();
    // Once the first sell field has arrived, the other is read without waiting, so both have to
    // travel in the same write. The ask field must stay 0, which shows that the two boxes do not
    // overwrite each other.
    EXPECT_TRUE(waitFor([&] { return memberSettings().value(u"condConfig")[u"dynamicSellProfitLoss"].toInt() == 1; }));
    EXPECT_EQ(memberSettings().value(u"condConfig")[u"dynamicSell"].toInt(), 1);
    EXPECT_EQ(memberSettings().value(u"condConfig")[u"dynamicAsk"].toInt(), 0);
}

TEST_F(DealSetterFixture, ARefusedWritePutsTheControlAndTheLocalValueBackAndSaysSo)
{
    seedPref(3, QStringLiteral("15"));
    showAndSettle();
    // The rest of the test checks a return to button 1 ("15"), so it is pointless unless the page
    // really starts there.
    ASSERT_EQ(page->autoLockGroup()->checkedId(), 1);

    // Two ways for the server to turn a write down: a failed request, and an answer that arrives
    // but reports no success. The page has to treat both alike.
    enum Failure { Code, SuccessNo };
    for (Failure f : {Code, SuccessNo}) {
        SCOPED_TRACE(int(f));
        // Called before each of the two clicks in a round, so that both writes meet the refusal.
        const auto arm = [&] {
            if (f == Code)
                failNextSocket(83);
            else
                answerSuccessNo(83);
        };
        arm();
        // Button 4 differs from the starting button 1, so finding 1 checked afterwards means that
        // the page moved the selection back.
        page->autoLockGroup()->button(4)->click();
        settle();
        EXPECT_EQ(page->autoLockGroup()->checkedId(), 1);
        EXPECT_EQ(local("QVPerAutoLockTimeKey").toString(), u"15");
        EXPECT_EQ(serverPref(3), u"15");
        EXPECT_FALSE(page->errorText().isEmpty());
        // The market-order reminder had been stored locally before the answer came.
        arm();
        page->marketOrderBox()->click();
        settle();
        EXPECT_TRUE(page->marketOrderBox()->isChecked());
        EXPECT_TRUE(qv::preferenceBool(local("QVMarketOrderRemindKey")));
    }
}

TEST_F(DealSetterFixture, RefusedHttpAndConditionWritesRevertToo)
{
    showAndSettle();
    const char* codes[] = {"10001", ""}; // a refusal, then a transport failure
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        failNextHttp(QStringLiteral("/memberpref/setPref"), QString::fromLatin1(code));
        // On the second round this also confirms that the first refusal left the box ticked.
        ASSERT_TRUE(page->cancelDealBox()->isChecked());
        page->cancelDealBox()->click();
        // This write goes over HTTP, so settle() could not tell when it was answered.
        EXPECT_TRUE(waitFor([&] { return !page->errorText().isEmpty(); }));
        EXPECT_TRUE(page->cancelDealBox()->isChecked());
        EXPECT_TRUE(qv::preferenceBool(local("CancellationsToRemind")));
        // Preference 94 was never seeded, so it may be unset rather than "1"; what matters is that
        // the refused "0" did not get in.
        EXPECT_NE(serverPref(94), u"0");
    }
    // The condition rules are written over the socket, so here settle() is enough to wait for the
    // refusal.
    failNextSocket(171);
    page->condAskBox()->click();
    settle();
    EXPECT_FALSE(page->condAskBox()->isChecked());
    EXPECT_EQ(memberSettings().value(u"condConfig")[u"dynamicAsk"].toInt(), 0);
}

TEST_F(DealSetterFixture, TurningOrderConfirmationOffAsksFirst)
{
    bool answer = false;
    int asked = 0;
    // Stands in for the question to the member. It reads `answer` by reference, so the same hook
    // says no to the first click and yes to the second.
    QVSettingsHooks::current().confirm = [&](const QString&, const QString& info) {
        ++asked;
        EXPECT_EQ(info, u"提交订单确认可以有效避免错误提交，是否继续关闭？");
        return answer;
    };
    showAndSettle();
    page->sureDealBox()->click();
    EXPECT_EQ(asked, 1);
    // click() unticks the box before its clicked signal fires, so a "no" has to tick it again.
    EXPECT_TRUE(page->sureDealBox()->isChecked());
    // Preference 93 was not seeded, so an empty value means that no write reached the server.
    EXPECT_EQ(serverPref(93), QString()) << "nothing is sent when the member keeps it";
    answer = true;
    page->sureDealBox()->click();
    EXPECT_TRUE(waitFor([&] { return serverPref(93) == u"0"; }));
    EXPECT_FALSE(qv::preferenceBool(local("OrderConfirmation")));
}

TEST_F(DealSetterFixture, UnifiedBuyingPowerForcesAllAccounts)
{
    // The flag is set before the page appears, so the page opens with button 0 already barred.
    UserModel::currentUser().setUnitedBuyPowerFlag(true);
    showAndSettle();
    EXPECT_FALSE(page->positionGroup()->button(0)->isEnabled());
    page->positionGroup()->button(1)->click();
    EXPECT_TRUE(waitFor([&] { return serverPref(67) == u"1"; }));
    UserModel::currentUser().setUnitedBuyPowerFlag(false);
    // The setter is followed by an explicit notification, and the page reacts to that. The checks
    // below do not wait, so the reaction has to finish within the post: button 0 is enabled and
    // selected again, and the local value falls back to false.
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("UnitedBuyPowerFlagChangeKey"));
    EXPECT_TRUE(page->positionGroup()->button(0)->isEnabled());
    EXPECT_EQ(page->positionGroup()->checkedId(), 0);
    EXPECT_FALSE(qv::preferenceBool(local("PositionsAccountedKey")));
}
