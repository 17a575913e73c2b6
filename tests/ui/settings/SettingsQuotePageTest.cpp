// The quotes page: the chart switches against the member preference service (notifications,
// writes, refused writes), the frequency choice, the permission texts and the sub-pages.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "ui/settings/QVHqSettingVC.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using settingstest::SettingsBackendFixture;

namespace {

// Tests the quotes page in two settings. The fixture tests run it against the back end, where a
// switch changes its local value and posts a notification at once, while the server write is
// answered later and can undo both. The plain tests need no server: they build a page after
// setting the stored preferences, user permissions or language it reads, or hand it a socket
// answer directly. As those stores are shared, the order of set-up and construction matters
// throughout.
class QuotePageFixture : public SettingsBackendFixture {
protected:
    void SetUp() override
    {
        SettingsBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        page = std::make_unique<QVHqSettingVC>();
        page->resize(508, 380);
        // Index 2 is the sub-page that holds the chart switches.
        page->selectSegWithIdx(2);
    }
    void TearDown() override
    {
        // Released before the base class takes the back end away.
        page.reset();
        SettingsBackendFixture::TearDown();
    }
    // QHash::value gives 0 for a name that was never posted, so no entry has to be prepared.
    int posts(const QString& name) const { return counts.value(name); }
    // Must be called before the action under test, since earlier posts are not seen.
    void count(const QString& name)
    {
        // The name is captured by copy because the callback outlives the call, while the argument
        // is often a temporary.
        QVNotificationCenter::defaultCenter().addObserver(&observer, name, [this, name](const QVNotification&) { ++counts[name]; });
    }

    std::unique_ptr<QVHqSettingVC> page;
    QObject observer;
    QHash<QString, int> counts;
};

QVariant local(const QString& key)
{
    return QVPreferenceManager::getPreferenceValueByKey(key);
}

} // namespace

TEST_F(QuotePageFixture, AppearingTakesTheServerValuesOfTheServerSwitches)
{
    // Both seeds are the opposite of the page's own defaults (trade tags on, repurchase off), so
    // each switch has to flip, which shows that the server value won.
    seedPref(44, QStringLiteral("0"));
    seedPref(134, QStringLiteral("1"));
    EXPECT_TRUE(page->switchBox(QVHqSettingVC::TradeTag)->isChecked());
    EXPECT_FALSE(page->switchBox(QVHqSettingVC::Repurchase)->isChecked());
    page->show();
    EXPECT_TRUE(waitFor([&] { return !page->switchBox(QVHqSettingVC::TradeTag)->isChecked(); }));
    EXPECT_TRUE(waitFor([&] { return page->switchBox(QVHqSettingVC::Repurchase)->isChecked(); }));
    // The answer changes the stored value as well as the box.
    EXPECT_FALSE(qv::preferenceBool(local(QStringLiteral("QVStockKTradeInfoTagsSwitch"))));
}

TEST_F(QuotePageFixture, SwitchesStoreNotifyAndWriteTheirServerPreference)
{
    for (const QString& n : {QStringLiteral("QVKineInfominesSwitchNoty"), QStringLiteral("QVStockTimeDeptTagsSwitchNoty")})
        count(n);
    // With no stored value the repurchase markers are off; turning them on stores, posts, sends.
    page->switchBox(QVHqSettingVC::Repurchase)->click();
    // The local value and the notification are checked without waiting, as both happen within the
    // click; only the server write takes time.
    EXPECT_TRUE(qv::preferenceBool(local(QStringLiteral("QVInfomineRepurchaseSwitchState"))));
    EXPECT_EQ(posts(QStringLiteral("QVKineInfominesSwitchNoty")), 1);
    EXPECT_TRUE(waitFor([&] { return serverPref(134) == u"1"; }));

    // Off and on again: two notifications, two writes; the server ends where the box is.
    page->switchBox(QVHqSettingVC::Dividend)->click();
    // Waiting for "0" before clicking again keeps the two writes apart. Otherwise the wait for "1"
    // could be met by a value from before the first write.
    EXPECT_TRUE(waitFor([&] { return serverPref(131) == u"0"; }));
    page->switchBox(QVHqSettingVC::Dividend)->click();
    EXPECT_TRUE(waitFor([&] { return serverPref(131) == u"1"; }));
    // Repurchase and dividend share one notification name: one post from the first click and two
    // from the dividend clicks make 3.
    EXPECT_EQ(posts(QStringLiteral("QVKineInfominesSwitchNoty")), 3);

    // The depth map is local only.
    const QJsonObject before = backend.control(QStringLiteral("/member/prefs/read"), {{QStringLiteral("sid"), sessionId()}});
    // One click ends in false below, so with nothing stored the depth map is on.
    page->switchBox(QVHqSettingVC::Dept)->click();
    EXPECT_EQ(posts(QStringLiteral("QVStockTimeDeptTagsSwitchNoty")), 1);
    EXPECT_FALSE(qv::preferenceBool(local(QStringLiteral("QVStockTimeDeptTagsSwitch"))));
    // That nothing was sent cannot be waited for, so a second write serves as a marker: once 134
    // has reached "0", the preferences are read again and compared with the earlier copy.
    page->switchBox(QVHqSettingVC::Repurchase)->click(); // a write that lands after the depth click
    EXPECT_TRUE(waitFor([&] { return serverPref(134) == u"0"; }));
    QJsonObject after = backend.control(QStringLiteral("/member/prefs/read"), {{QStringLiteral("sid"), sessionId()}});
    QJsonObject prefsAfter = after.value(u"prefs").toObject();
    // Undoes the marker's own change in the copy, from "0" back to "1". The two sets are then
    // equal only if the depth click changed nothing on the server.
    prefsAfter.insert(QStringLiteral("134"), QStringLiteral("1"));
    EXPECT_EQ(prefsAfter, before.value(u"prefs").toObject()) << "only 134 changed";
    EXPECT_TRUE(page->errorText().isEmpty());
}

TEST_F(QuotePageFixture, ARefusedSwitchWriteRevertsTheSwitchAndItsStoredValue)
{
    count(QStringLiteral("QVStockKTradeInfoTagsSwitchNoty"));
    for (const char* code : {"10001", ""}) {
        SCOPED_TRACE(code);
        failNextHttp(QStringLiteral("/memberpref/setPref"), QString::fromLatin1(code));
        QCheckBox* box = page->switchBox(QVHqSettingVC::TradeTag);
        // The second round starts from the state the first refusal left, so this also shows that
        // the revert was complete.
        ASSERT_TRUE(box->isChecked());
        box->click();
        // The click unticks the box at once, so finding it ticked again is the sign that the
        // refusal has been handled.
        EXPECT_TRUE(waitFor([&] { return box->isChecked(); }));
        EXPECT_FALSE(page->errorText().isEmpty());
        const QVariant stored = local(QStringLiteral("QVStockKTradeInfoTagsSwitch"));
        // Two outcomes count as reverted: no stored value, in which case the switch is on by
        // default, or a stored true.
        EXPECT_TRUE(!stored.isValid() || qv::preferenceBool(stored));
        EXPECT_NE(serverPref(44), u"0");
    }
    // Each refusal posted the change and the way back.
    EXPECT_EQ(posts(QStringLiteral("QVStockKTradeInfoTagsSwitchNoty")), 4);
}

TEST(SettingsQuotePage, FrequencyChoiceSetsTheStoredChoiceAndThePushInterval)
{
    settingstest::useTestAccount();
    QVHqSettingVC page;
    EXPECT_TRUE(page.frequencyButton(4)->isChecked()) << "5 per second until chosen";
    // The stored number equals the button's tag, while the push interval is in seconds: tag 4, 5
    // per second, gives 1 / 5 = 0.2.
    const struct {
        int tag;
        int stored;
        double interval;
    } cases[] = {{0, 0, 1.0}, {2, 2, 0.33}, {4, 4, 0.2}};
    for (const auto& c : cases) {
        page.frequencyButton(c.tag)->click();
        EXPECT_EQ(qv::preferenceInt(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVSetterOfferFrequencyKey"))), c.stored);
        EXPECT_DOUBLE_EQ(QVClientConfig::shareClientConfig().pushFrequencyNum(), c.interval);
    }
    // No button has tag 9. The call must leave the 4 stored by the last row untouched.
    page.quoteBtnClickEvent(9);
    EXPECT_EQ(qv::preferenceInt(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVSetterOfferFrequencyKey"))), 4);
}

// Without an account the store reads nothing: the page opens on its default, 5 per second; with a
// stored choice, on that one.
TEST(SettingsQuotePage, FrequencyButtonWithoutAnAccountOrWithAStoredChoice)
{
    // An empty account name puts the store in the state before login. useTestAccount() below sets
    // an account again, so the second half can store a choice.
    QVPreferenceManager::setCurrentAccountProvider([] { return QString(); });
    {
        QVHqSettingVC page;
        EXPECT_TRUE(page.frequencyButton(4)->isChecked()) << "no account";
    }
    settingstest::useTestAccount();
    // Stored before the page is built, because the page picks its button on construction.
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVSetterOfferFrequencyKey"));
    QVHqSettingVC page;
    EXPECT_TRUE(page.frequencyButton(1)->isChecked());
}

TEST(SettingsQuotePage, PermissionTextsAndTheDeclarationBox)
{
    settingstest::useTestAccount();
    // The last row covers a member with no permission data: an empty Hong Kong level and a US
    // level of 0 show the same texts as "BMP" and 103.
    const struct {
        const char* hk;
        qint64 us;
        const char* hkText;
        const char* usText;
    } cases[] = {{"LV1", 100, "LEVEL1实时行情", "纳斯达克Basic行情"},
                 {"LV2", 101, "LEVEL2高级行情", "全美行情"},
                 {"BMP", 103, "BMP基础行情", "延时行情"},
                 {"", 0, "BMP基础行情", "延时行情"}};
    for (const auto& c : cases) {
        // Permissions are set before each page is made, as the labels are checked straight after
        // construction, with no refresh in between.
        UserModel::currentUser().marketPermission().hkHavePermission = QString::fromLatin1(c.hk);
        UserModel::currentUser().marketPermission().usRealHqPermission = c.us;
        QVHqSettingVC page;
        EXPECT_EQ(page.hkHqPermission()->text(), QString::fromUtf8(c.hkText));
        EXPECT_EQ(page.usHqPermission()->text(), QString::fromUtf8(c.usText));
    }
    QVHqSettingVC page;
    EXPECT_TRUE(page.hqStateCheck()->isChecked()) << "asks again by default";
    page.hqStateCheck()->click();
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVLoginCheckHqStatementKey"))));
}

TEST(SettingsQuotePage, EnglishLabelsEndInTheirOwnColon)
{
    // Every caption of the permission page is translated whole: none keeps a Chinese colon.
    settingstest::useTestAccount();
    // The captions are translated when the page is built, so the language has to be switched
    // first.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    QVHqSettingVC page;
    int captions = 0;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        ++captions;
        EXPECT_FALSE(label->text().contains(QChar(0xFF1A))) << label->text().toStdString();
    }
    // Keeps the loop from passing for want of labels: at least three captions must really have
    // been looked at.
    EXPECT_GE(captions, 3);
    // The localizer is shared, and later tests compare labels with Chinese texts.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(SettingsQuotePage, SubPagesAndTheWindowsBlock)
{
    QVHqSettingVC page;
    QList<int> calls;
    // Records each index the page reports, so the list shows both which tabs were announced and in
    // what order.
    page.setHqSettingDIdSelectIndex([&](int i) { calls << i; });
    page.resize(508, 380);
    // isVisible() is true only when the parents are shown too, so the sub-page checks need the
    // page on screen.
    page.show();
    page.segmentControl()->selectSeg(0); // already selected
    EXPECT_TRUE(calls.isEmpty());
    page.segmentControl()->selectSeg(2);
    EXPECT_EQ(calls, QList<int>{2});
    EXPECT_TRUE(page.hqSettingView()->isVisible());
    EXPECT_FALSE(page.quoteView()->isVisible());
    // Selecting from code reports the tab just as the segment control does, hence the 1 that
    // follows the 2 in the final list.
    page.selectSegWithIdx(1);
    EXPECT_TRUE(page.quoteView()->isVisible());
    // An index without a tab is ignored altogether: the page stays on 1 and the callback is not
    // run.
    page.selectSegWithIdx(7); // outside the tabs
    EXPECT_EQ(page.hqSelPageIdx(), 1);
    EXPECT_EQ(calls, (QList<int>{2, 1}));
}

TEST(SettingsQuotePage, ThePermissionAnswerSetsTheUsLevel)
{
    // An active "3" gives 101 wherever it stands in the list, and "2" alone gives 100. An entry
    // with status 0 does not count, so it ends in 103 like an empty answer.
    const struct {
        std::vector<std::pair<const char*, int>> entries; // type, status
        qint64 level;
    } cases[] = {{{{"2", 1}}, 100}, {{{"3", 1}, {"2", 1}}, 101}, {{{"2", 1}, {"3", 1}}, 101}, {{{"3", 0}}, 103}, {{}, 103}};
    for (const auto& c : cases) {
        QVHqSettingVC page;
        auto response = std::make_shared<PBResponse>();
        // The request id is made from the page object, and the page uses it to recognise its own
        // answer.
        response->set_requestid(CommonTools::generalRequestID(&page).toStdString());
        MemberHqPermissionQueryResponse answer;
        for (const auto& [type, status] : c.entries) {
            HqPermissionVo* vo = answer.add_result();
            vo->set_hqpermissiontype(type);
            vo->set_status(status);
        }
        qv::QVAnyPacking::pack(answer, response->mutable_payload());
        // The handler is called directly with the notification the socket layer would post, so no
        // connection is needed.
        page.setStockCondOrderConfigCallback(
            QVNotification(QString(), nullptr, {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(response))}}));
        EXPECT_EQ(UserModel::currentUser().marketPermission().usRealHqPermission, c.level);
        EXPECT_EQ(page.usHqPermission()->text(), QVHqSettingVC::usPermissionText(c.level));
        EXPECT_EQ(page.hkHqPermission()->text(), u"BMP基础行情");
    }
    // Someone else's answer changes nothing.
    UserModel::currentUser().marketPermission().usRealHqPermission = 101;
    QVHqSettingVC page;
    QObject other;
    auto response = std::make_shared<PBResponse>();
    // The id is made from another object, so it does not match the one this page expects.
    response->set_requestid(CommonTools::generalRequestID(&other).toStdString());
    page.setStockCondOrderConfigCallback(
        QVNotification(QString(), nullptr, {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(response))}}));
    EXPECT_EQ(UserModel::currentUser().marketPermission().usRealHqPermission, 101);
}
