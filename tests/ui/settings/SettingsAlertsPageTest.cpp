// The alerts page against the back end: the alert delivery settings (request 110, sent at every
// login) come back as the member stored them (request 109) and are mirrored in the account's
// store only once taken; the reminder switches and the order-filled sound as member preferences
// (83, 84) with their local copies; the tabs; every request of the page answered within its
// budget.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "ui/settings/QVSettingsRequests.h"
#include "ui/settings/QVWarningSettingVC.h"

#include "core/base/QVNotificationCenter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

using settingstest::SettingsBackendFixture;

namespace {

using AlertsPage = SettingsBackendFixture;

struct Read {
    bool answered = false;
    int code = -1;
    StockRemindSettingResponse settings;
};

Read readSettings(qv::SettingsSocketClient& client)
{
    Read r;
    client.send(110, nullptr, QStringLiteral("110"), [&r](const PBResponse* response) {
        r.answered = true;
        if (!response)
            return;
        r.code = response->responsecode();
        qv::QVAnyPacking::unpack(response->payload(), &r.settings);
    });
    (void)QTest::qWaitFor([&] { return r.answered; }, qvtest::deadlineMs(8000));
    return r;
}

} // namespace

TEST_F(AlertsPage, TheAlertSettingsComeBackAsTheMemberStoredThem)
{
    QVWarningSettingVC page;
    page.requestUserWarningSetting();
    ASSERT_TRUE(waitFor([&] { return page.answersReceived() == 1; }));

    qv::SettingsSocketClient client;
    // A member who never chose: every way of telling on.
    Read r = readSettings(client);
    ASSERT_TRUE(r.answered);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.settings.istooltip(), "1");
    EXPECT_EQ(r.settings.issound(), "1");
    EXPECT_EQ(r.settings.isappremind(), "1");

    // A set keeps all three switches; a set with a switch that is neither "0" nor "1" keeps none.
    for (const auto& [tooltip, sound, app, taken] :
         {std::tuple{"0", "1", "0", true}, std::tuple{"1", "x", "1", false}, std::tuple{"", "0", "0", false}}) {
        StockRemindSettingSetRequest set;
        set.set_istooltip(tooltip);
        set.set_issound(sound);
        set.set_isappremind(app);
        bool answered = false, success = false;
        client.send(109, &set, QStringLiteral("109"), [&](const PBResponse* response) {
            answered = true;
            CommonBoolResponse b;
            success = response && response->responsecode() == 0 && qv::QVAnyPacking::unpack(response->payload(), &b) &&
                      b.success();
        });
        ASSERT_TRUE(waitFor([&] { return answered; }));
        EXPECT_EQ(success, taken) << tooltip << sound << app;
        r = readSettings(client);
        EXPECT_EQ(r.settings.istooltip(), "0");
        EXPECT_EQ(r.settings.issound(), "1");
        EXPECT_EQ(r.settings.isappremind(), "0");
    }
    // The control endpoint seeds and reports them too.
    const QJsonObject seeded = memberSettings({{QStringLiteral("alertSettings"), QJsonObject{{QStringLiteral("isSound"), QStringLiteral("0")}}}});
    EXPECT_EQ(seeded.value(u"alertSettings").toObject().value(u"isSound").toString(), u"0");
    EXPECT_EQ(readSettings(client).settings.issound(), "0");
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

namespace {

QVariant stored(const QString& key)
{
    return QVPreferenceManager::getPreferenceValueByKey(key);
}

} // namespace

TEST_F(AlertsPage, DeliverySwitchesAreSentAtOnceAndStoredWhenTaken)
{
    QVWarningSettingVC page;
    page.requestUserWarningSetting();
    ASSERT_TRUE(waitFor([&] { return page.answersReceived() == 1; }));
    EXPECT_TRUE(page.alertWindowBtn()->isChecked() && page.soundBtn()->isChecked() && page.phoneWarningBtn()->isChecked());

    // Phone off (sound stays on): 109 carries the three switches; the store follows the answer.
    page.phoneWarningBtn()->click();
    ASSERT_TRUE(waitFor([&] { return stored(QVWarningSettingVC::kWarningTypeKey).toMap().value(QStringLiteral("phone")).toString() == u"0"; }));
    const QVariantMap dict = stored(QVWarningSettingVC::kWarningTypeKey).toMap();
    EXPECT_EQ(dict.value(QStringLiteral("alertWindow")).toString(), u"1");
    EXPECT_EQ(dict.value(QStringLiteral("sound")).toString(), u"1");

    // A refused change keeps the boxes as clicked and the stored switches as they were.
    answerSuccessNo(109);
    page.soundBtn()->click();
    ASSERT_TRUE(waitFor([&] { return page.client().pendingCount() == 0; }));
    EXPECT_FALSE(page.soundBtn()->isChecked());
    EXPECT_EQ(stored(QVWarningSettingVC::kWarningTypeKey).toMap().value(QStringLiteral("sound")).toString(), u"1");
    EXPECT_EQ(page.settingDict().value(QStringLiteral("sound")).toString(), u"0");

    // The next read sets the boxes from the service.
    QVWarningSettingVC fresh;
    fresh.requestUserWarningSetting();
    ASSERT_TRUE(waitFor([&] { return fresh.answersReceived() == 1; }));
    EXPECT_TRUE(fresh.soundBtn()->isChecked());
    EXPECT_FALSE(fresh.phoneWarningBtn()->isChecked());
}

TEST_F(AlertsPage, DeliverySwitchesReadAsIntegers)
{
    // The switches are read by their integer value, as every number of the terminal: "1.0" is on.
    backend.control(QStringLiteral("/socket/answer"),
                    {{QStringLiteral("requestMsgType"), 110},
                     {QStringLiteral("payloadType"), QStringLiteral("StockRemindSettingResponse")},
                     {QStringLiteral("payload"), QJsonObject{{QStringLiteral("isTooltip"), QStringLiteral("1.0")},
                                                             {QStringLiteral("isSound"), QStringLiteral("0")},
                                                             {QStringLiteral("isAppRemind"), QStringLiteral(" 1")}}}});
    QVWarningSettingVC page;
    page.requestUserWarningSetting();
    ASSERT_TRUE(waitFor([&] { return page.answersReceived() == 1; }));
    EXPECT_TRUE(page.alertWindowBtn()->isChecked());
    EXPECT_FALSE(page.soundBtn()->isChecked());
    EXPECT_TRUE(page.phoneWarningBtn()->isChecked());
    const QVariantMap dict = stored(QVWarningSettingVC::kWarningTypeKey).toMap();
    EXPECT_EQ(dict.value(QStringLiteral("alertWindow")).toString(), u"1");
    EXPECT_EQ(dict.value(QStringLiteral("sound")).toString(), u"0");
    EXPECT_EQ(dict.value(QStringLiteral("phone")).toString(), u"1");
}

TEST_F(AlertsPage, ReminderPreferencesAndTheirLocalCopies)
{
    seedPref(8, QStringLiteral("0"));
    seedPref(73, QStringLiteral("1"));
    QObject observer;
    QList<QVariantList> refreshed;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVWarningSettingVC::kRefreshPrefMemberType,
                                                      [&](const QVNotification& n) {
                                                          refreshed << n.userInfo.value(QStringLiteral("object")).toList();
                                                      });
    QVWarningSettingVC page;
    page.viewWillAppear();
    ASSERT_TRUE(waitFor([&] { return page.client().pendingCount() == 0; }));
    EXPECT_FALSE(page.orderTipBtn()->isChecked());
    EXPECT_EQ(stored(QVWarningSettingVC::kOrderPushStateKey).toString(), u"0");
    EXPECT_TRUE(page.condOrderTipBtn()->isChecked());
    EXPECT_EQ(stored(QVWarningSettingVC::kCondOrderPushStateKey).toString(), u"1");
    EXPECT_TRUE(page.bearCowTipBtn()->isChecked());
    EXPECT_TRUE(page.firSCTips()->isChecked());
    EXPECT_EQ(stored(QVWarningSettingVC::kShuCangPopKey).toString(), u"1");
    EXPECT_FALSE(page.secSCTips()->isChecked());
    EXPECT_TRUE(refreshed.contains(QVariantList{QStringLiteral("71"), QStringLiteral("1")}));
    EXPECT_FALSE(std::any_of(refreshed.cbegin(), refreshed.cend(),
                             [](const QVariantList& l) { return l.value(0).toString() == u"73"; }));

    // Changes go at once; the holdings-transfer pop-up box updates the local copy too.
    page.firSCTips()->click();
    page.cardDueTipBtn()->click();
    page.orderTipBtn()->click();
    ASSERT_TRUE(waitFor([&] { return page.client().pendingCount() == 0 && serverPref(71) == u"0"; }));
    EXPECT_EQ(serverPref(35), u"0");
    EXPECT_EQ(stored(QVWarningSettingVC::kShuCangPopKey).toString(), u"0");
    EXPECT_EQ(serverPref(8), u"1");
    EXPECT_EQ(stored(QVWarningSettingVC::kOrderPushStateKey).toString(), u"1") << "read back after the write";

    // Switching to the sound tab and back to the trade tab reads 71, 72 and 73 again.
    const int before = socketRequests(84);
    page.jumpTabView(2);
    page.jumpTabView(0);
    ASSERT_TRUE(waitFor([&] { return socketRequests(84) == before + 3; }));
    page.jumpTabView(3);
    EXPECT_EQ(page.currentTab(), 0) << "no such tab";
}

TEST_F(AlertsPage, OrderFilledSound)
{
    QVWarningSettingVC page;
    QList<int> played;
    page.playSound = [&](int index) { played << index; };
    page.orderFinishedSouncBtnClick(1);
    ASSERT_TRUE(waitFor([&] { return serverPref(58) == u"beep"; }));
    EXPECT_TRUE(played.isEmpty()) << "the system sound is not previewed";
    page.orderFinishedSouncBtnClick(4);
    ASSERT_TRUE(waitFor([&] { return serverPref(58) == u"gold"; }));
    EXPECT_EQ(played, (QList<int>{4}));
    EXPECT_EQ(stored(QVWarningSettingVC::kTradeFinishSoundKey).toInt(), 4);

    // A stored name that is none of the five reads as no sound.
    seedPref(58, QStringLiteral("trumpet"));
    page.reqTradeFinishedSoundPreference();
    ASSERT_TRUE(waitFor([&] { return page.soundGroup()->checkedId() == 0; }));
    EXPECT_EQ(stored(QVWarningSettingVC::kTradeFinishSoundKey).toInt(), 0);

    for (const auto& [index, name] : {std::pair{0, "noVoice"}, {3, "dingDong"}, {9, "beep"}})
        EXPECT_EQ(QVWarningSettingVC::tradeFinishedSoundName(index), QString::fromLatin1(name));
    EXPECT_EQ(QVWarningSettingVC::tradeFinishedSoundType(QStringLiteral("ding")), 2);
    EXPECT_EQ(QVWarningSettingVC::tradeFinishedSoundType(QStringLiteral("Ding")), 0);
}
