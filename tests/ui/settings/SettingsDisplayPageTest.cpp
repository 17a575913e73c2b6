// The display page: the convention and skin apply at once and rebuild the main window once per
// real change; the language is stored for the next start.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "ui/settings/QVDisplaySettingVC.h"
#include "ui/settings/QVSetterWindowCtr.h"

#include <QRadioButton>

namespace {

// Checks the display page against the local stores alone, without the back-end fixture. Each
// fixture test starts with the test account and skin 0, and a hook counts how often the main
// window would be rebuilt. The tests click a button, then compare that count with the stored
// preference and the shared skin manager. The language tests work on the user defaults and the
// shared localizer instead, where a choice must be stored but not applied.
class DisplayPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingstest::useTestAccount();
        // The skin manager is shared by the whole process, so the dark skin chosen in one test
        // would otherwise carry over into the next.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
        QVSettingsHooks::current().rebuildMainWindow = [this] { ++rebuilds; };
    }
    int rebuilds = 0;
};

QVariant pref(const char* key)
{
    return QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
}

} // namespace

TEST_F(DisplayPage, TheConventionAppliesAtOnceAndRebuildsOncePerChange)
{
    QVDisplaySettingVC page;
    ASSERT_TRUE(page.upDownBtn1()->isChecked());
    // A radio button emits clicked even when it is already checked, so the page itself must notice
    // that nothing changed.
    page.upDownBtn1()->click(); // already selected
    EXPECT_EQ(rebuilds, 0);
    page.upDownBtn2()->click();
    EXPECT_EQ(rebuilds, 1);
    // The second button stores "1" and turns redRaiseGreenDown off; the first stores "0". Both are
    // strings, not numbers.
    EXPECT_EQ(pref("ColorSureKey"), QVariant(QStringLiteral("1")));
    EXPECT_FALSE(QVSkinThemeManager::shareSkinManager().redRaiseGreenDown());
    // A repeated click on the new choice must not rebuild either, so the count stays at 1 until
    // the convention really goes back.
    page.upDownBtn2()->click();
    EXPECT_EQ(rebuilds, 1);
    page.upDownBtn1()->click();
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(pref("ColorSureKey"), QVariant(QStringLiteral("0")));
}

TEST_F(DisplayPage, ASkinSwitchKeepsTheConventionAndClosesTheSettingsWindow)
{
    // Stored before the window exists, so that its page opens on the second convention. The skin
    // switch below must then keep a choice that is not the default.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("1"), QStringLiteral("ColorSureKey"));
    QVSetterWindowCtr window;
    window.showAndSelect(0);
    QVDisplaySettingVC* page = window.displaySetVc();
    ASSERT_TRUE(page->themeWhiteBtn()->isChecked());
    ASSERT_TRUE(page->upDownBtn2()->isChecked());
    // White is the skin in use, so this click must leave the count at 0; the dark click after it
    // accounts for the one rebuild.
    page->themeWhiteBtn()->click();
    EXPECT_EQ(rebuilds, 0);
    page->themeDarkBtn()->click();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(window.isVisible());
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    EXPECT_EQ(skin.skinID(), 1);
    EXPECT_EQ(qv::preferenceInt(pref("QVSetterChangeThemeKey")), 1);
    // Green still rises in the dark skin.
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_main_rise")).toUpper(), u"#34C759");
    // A page made now reads the dark skin.
    QVDisplaySettingVC again;
    EXPECT_TRUE(again.themeDarkBtn()->isChecked());
    // Button tags and skin ids are numbered differently: the dark button has tag 0, while the dark
    // skin has id 1.
    EXPECT_EQ(again.selThemeBtnTag(), 0);
}

TEST(SettingsLanguage, TheFirstMatchingIdentifierDecides)
{
    // Entries are tried in order and those without a match are skipped: "fr-FR", then "zh-Hant-TW"
    // gives 1. 0 stands both for a Simplified match and for the fallback, so a list with no match
    // and an empty list give 0 too.
    const struct {
        QStringList list;
        int type;
    } cases[] = {
        {{QStringLiteral("fr-FR"), QStringLiteral("zh-Hant-TW")}, 1},
        {{QStringLiteral("fr-FR")}, 0},
        // English is the user's own pick only (the page ticks what the interface started in).
        {{QStringLiteral("en")}, 0},
        {{QStringLiteral("en-GB"), QStringLiteral("zh-Hans-CN")}, 0},
        {{QStringLiteral("en-GB"), QStringLiteral("zh-Hant-HK")}, 1},
        {{QStringLiteral("zh-Hans-CN"), QStringLiteral("en-US")}, 0},
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVDisplaySettingVC::typeForLanguageName(c.list), c.type) << c.list.join(u',').toStdString();
}

TEST_F(DisplayPage, TheLanguageIsStoredForTheNextStart)
{
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    defaults.setObjectForKey(QStringList{QStringLiteral("fr-FR"), QStringLiteral("zh-Hant-TW")}, QStringLiteral("AppleLanguages"));
    QVDisplaySettingVC page;
    EXPECT_TRUE(page.zhHantBtn()->isChecked());
    // Taken before the click, to show that choosing English leaves the running localizer as it
    // was.
    const int running = QVLocalizer::language();
    page.enHansBtn()->click();
    // The choice replaces the whole list with one identifier, so the earlier "fr-FR" and
    // "zh-Hant-TW" are gone; the button's type, 2, is stored beside it.
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("AppleLanguages")).toStringList(), QStringList{QStringLiteral("en-CN")});
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("QVLocalizedLanKey")).toInt(), 2);
    EXPECT_EQ(QVLocalizer::language(), running) << "the interface keeps its language until restart";
    EXPECT_EQ(rebuilds, 0);
    // A new page follows the stored choice, although the localizer still runs in the former
    // language.
    QVDisplaySettingVC next;
    EXPECT_TRUE(next.enHansBtn()->isChecked());
}

TEST_F(DisplayPage, ThePageTicksTheLanguageTheInterfaceStartedIn)
{
    // With no stored choice, the button ticked is the language the start-up chose and installed
    // the tables of, whatever the system's languages are.
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    const QStringList lists[] = {
        {QStringLiteral("en-US")},
        {QStringLiteral("en-US"), QStringLiteral("zh-Hant-HK")},
        {QStringLiteral("fr-FR"), QStringLiteral("zh-Hant-TW")},
        {QStringLiteral("zh-Hans-CN"), QStringLiteral("en-US")},
        {QStringLiteral("fr-FR")},
        {},
    };
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The configuration and the localizer are shared, so the type is kept here and put back at the
    // end for the tests that follow.
    const qint64 before = config.localizedType();
    for (const QStringList& list : lists) {
        const std::string name = list.join(u',').toStdString();
        // A stored choice would decide the language by itself; removing it leaves the decision to
        // the system list of this round.
        defaults.removeObjectForKey(QStringLiteral("QVLocalizedLanKey"));
        // The empty entry stands for a missing key, not for a stored empty list.
        if (list.isEmpty())
            defaults.removeObjectForKey(QStringLiteral("AppleLanguages"));
        else
            defaults.setObjectForKey(list, QStringLiteral("AppleLanguages"));
        // Same order as a start: the language is decided from the defaults, its tables are
        // installed, and only then is the page built, because it ticks its button on construction.
        config.judgmentLanguageType();
        ASSERT_TRUE(QVLocalizer::setLanguage(int(config.localizedType()))) << name;
        QVDisplaySettingVC page;
        // Ordered by language type (0, 1, 2), so the index can be compared with the localizer's
        // language. Checking all three also catches a second ticked button.
        QRadioButton* const buttons[] = {page.zhHansBtn(), page.zhHantBtn(), page.enHansBtn()};
        for (int type = 0; type < 3; ++type)
            EXPECT_EQ(buttons[type]->isChecked(), type == QVLocalizer::language()) << name << " type " << type;
    }
    defaults.removeObjectForKey(QStringLiteral("AppleLanguages"));
    config.setLocalizedType(before);
    QVLocalizer::setLanguage(int(before));
}
