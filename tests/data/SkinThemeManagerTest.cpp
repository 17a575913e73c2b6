/*
 * Exercises the skin manager's colour and image lookups, its warnings and its stored skin choice.
 * A colour is found in two steps, theme name to base key and base key to colour text; switching
 * the skin loads those tables, and the red/green convention then changes the values of paired base
 * keys. Many tests use the one shared manager with the skin files built into the program, so its
 * skin and convention carry over from test to test, and a test sets the skin first and the
 * convention after it. Faulty files and unusual paths are tried on separate managers that read a
 * temporary folder. Account, language and message handler are also program-wide, so small helpers
 * set them up or put them back.
 */
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "data/theme/QVXmlDictionary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Gives a colour one comparable spelling: six upper-case digits when it is opaque, eight with the
// alpha first when it is not. A half-transparent orange thus reads #7FFF8200, while the opaque one
// reads #FF8200.
QString hex(const QColor& c)
{
    // The alpha decides the form, because the six-digit form would hide a lost transparency and
    // the eight-digit form would never match the plain texts expected for opaque colours.
    return c.alpha() == 255 ? c.name(QColor::HexRgb).toUpper() : c.name(QColor::HexArgb).toUpper();
}

// Collects the warnings logged while it lives.
class WarningLog {
public:
    // Clears the list after taking over the handler, so counts start at zero for each log. The
    // saved handler and the list are static, so only one log may live at a time.
    WarningLog() { s_previous = qInstallMessageHandler(&WarningLog::handler); s_messages.clear(); }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    // Counts messages rather than occurrences: a warning that holds the text twice still adds one.
    // Tests use it to show that a repeated failure is reported once.
    int count(const QString& part) const
    {
        int n = 0;
        for (const QString& m : std::as_const(s_messages))
            n += m.contains(part) ? 1 : 0;
        return n;
    }

private:
    // Static because Qt takes a plain function pointer here, which is also why the collected
    // messages are static. Messages of other types are dropped, and nothing is passed on to the
    // previous handler while the log lives.
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            s_messages.append(message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_messages;
};

// Returns void because ASSERT_TRUE needs that. A failed open ends only this helper and marks the
// test as failed; the calling test still runs on.
void writeFile(const QString& path, const QByteArray& data)
{
    // The bundle paths are several folders deep and QFile does not create folders, so the parents
    // are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file is closed, and its data flushed, when f goes out of scope, so a manager can read it
    // as soon as the helper returns.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The smallest picture that still loads and draws: an opaque square of 8 by 8. The same bytes go
// into each bundle, so tests tell the files apart by path or by icon key, never by how they look.
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\" fill=\"#123456\"/></svg>";

// A small skin folder of our own, for the cases the shipped files do not show.
class SkinFolder {
public:
    // Writes the whole tree before any manager is built on it. Each odd entry stands for one
    // failure, so changing an entry changes what some test proves.
    SkinFolder()
    {
        root = dir.path();
        // Base keys with their colour texts. "plain" uses the three-digit form, "glass" carries an
        // alpha in front, and "broken" has five digits, which is no colour form QColor reads.
        writeFile(root + "/ColorBase.xml", R"(<color>
  <color name="deal_red16" value="#E6162D"/><color name="deal_green8" value="#1AA665"/>
  <color name="deal_red1" value="#FF3A30"/><color name="deal_green2" value="#34C759"/>
  <color name="plain" value="#F0F"/><color name="glass" value="#7FFF8200"/><color name="broken" value="#12345"/>
</color>)");
        // Theme names hold a base key, not a colour. "kTheme_nobase" points to a key that the base
        // table lacks, so its lookup fails at the second step instead of the first.
        writeFile(root + "/Color_white.xml", R"(<color>
  <color name="kTheme_main_rise" value="deal_red16"/><color name="kTheme_main_fall" value="deal_green8"/>
  <color name="kTheme_plain" value="plain"/><color name="kTheme_glass" value="glass"/>
  <color name="kTheme_broken" value="broken"/><color name="kTheme_nobase" value="no_such_key"/>
</color>)");
        writeFile(root + "/Color_dark.xml", R"(<color><color name="kTheme_main_rise" value="deal_red1"/></color>)");
        // "flat" has a value without a folder part, "later" is listed but gets no file, and "junk"
        // gets a file that is not a picture. The skin and common sections are kept apart because
        // their paths are built differently.
        writeFile(root + "/Image.xml", R"(<image>
  <skinImage>
    <image name="arrow" value="QVStock/arrow.svg"/>
    <image name="flat" value="arrow.svg"/>
    <image name="later" value="QVStock/later.svg"/>
    <image name="junk" value="QVStock/junk.svg"/>
  </skinImage>
  <commonImage>
    <image name="logo" value="QVLogin/logo.svg"/>
    <image name="deep" value="QVLogin/deep.svg"/>
    <image name="bare" value="bare.svg"/>
  </commonImage>
</image>)");
        // Both skins get the same files, and the only language variant is the English one. Other
        // languages therefore have to fall back to the plain picture.
        for (const char* bundle : {"image_white.bundle", "image_dark.bundle"}) {
            writeFile(root + "/" + bundle + "/QVStock/arrow.svg", kSvg);
            writeFile(root + "/" + bundle + "/Localized/En/QVStock/arrow.svg", kSvg);
            writeFile(root + "/" + bundle + "/QVStock/junk.svg", "not an image");
        }
        // Listed as QVLogin/logo.svg, yet the plain file sits at the top level of the common
        // bundle; only the English variant keeps the sub-folder.
        writeFile(root + "/image_common.bundle/logo.svg", kSvg);
        writeFile(root + "/image_common.bundle/Localized/En/QVLogin/logo.svg", kSvg);
        writeFile(root + "/image_common.bundle/QVLogin/deep.svg", kSvg); // only in its sub-folder
        writeFile(root + "/image_common.bundle/bare.svg", kSvg);
        writeFile(root + "/images/bare.svg", kSvg); // the application's own image of the same name
    }
    // Removes the folder from disk when it is destroyed, so a SkinFolder must be declared before
    // the manager that reads from it and must outlive its lookups.
    QTemporaryDir dir;
    QString root;
};

// Gives each test a logged-in account, which the manager needs in order to store a skin choice.
class SkinThemeManager : public ::testing::Test {
protected:
    // The provider reads m_account on each call, so a test changes account, or logs out, just by
    // assigning the field.
    void SetUp() override { QVPreferenceManager::setCurrentAccountProvider([this] { return m_account; }); }
    // The language is program-wide and one test leaves it on Traditional Chinese. Later tests
    // count on Simplified Chinese as their starting point.
    void TearDown() override { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    QString m_account = QStringLiteral("60000001");
};

// Needs the shared manager as it is before any switch, so it has to stay ahead of the tests that
// switch skins in the same run.
TEST_F(SkinThemeManager, BeforeTheFirstSwitchEveryColourIsBlack)
{
    // The last name exists in no table and still gives black here; the clear colour for unknown
    // names applies only once a skin's table is loaded.
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (const char* name : {"kTheme_main_rise", "kTheme_t_main", "kTheme_not_a_name"}) {
        EXPECT_EQ(skin.colorForName(QString::fromLatin1(name)), QColor(Qt::black)) << name;
        EXPECT_EQ(skin.colorStringForName(QString::fromLatin1(name)), QStringLiteral("#000000")) << name;
    }
    // Red-rises is not the initial state: the flag stays false until a convention is applied,
    // although no colours have been swapped to green-rises either.
    EXPECT_FALSE(skin.redRaiseGreenDown());
    EXPECT_EQ(skin.skinID(), 0);
}

// Walks the four combinations of skin and convention. Within a skin the second row is the first
// with rise and fall exchanged and buy and sell exchanged, while the unchanged colour stays put.
TEST_F(SkinThemeManager, RiseFallAndBuySellColoursAcrossSkinsAndConventions)
{
    // The ask bar follows the sell side: on the white skin it is the translucent blue #7F4F70FF
    // while red rises and the translucent orange #7FFF8200 while green rises. The dark skin uses
    // opaque colours for it.
    struct Case {
        int skin;
        bool greenRises;
        const char* rise;
        const char* fall;
        const char* stop;
        const char* buy;
        const char* sell;
        const char* askBar; // a translucent pair
    } cases[] = {
        {0, false, "#E6162D", "#12864F", "#767676", "#CC6600", "#4F70FF", "#7F4F70FF"},
        {0, true, "#12864F", "#E6162D", "#767676", "#4F70FF", "#CC6600", "#7FFF8200"},
        {1, false, "#FF3A30", "#34C759", "#7186A6", "#FF3A30", "#60B4F9", "#385672"},
        {1, true, "#34C759", "#FF3A30", "#7186A6", "#60B4F9", "#FF3A30", "#8A343E"},
    };
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skin " << c.skin << (c.greenRises ? " green rises" : " red rises"));
        // The switch has to come first, since it reloads the files' colours and would undo a
        // convention applied before it.
        skin.switchThemeStyleByID(c.skin);
        skin.updateRedGreenColor(c.greenRises);
        EXPECT_EQ(skin.redRaiseGreenDown(), !c.greenRises);
        // An entry with a null value has no expected colour in the table above and is skipped by
        // the loop.
        const std::pair<const char*, const char*> expected[] = {
            {"kTheme_main_rise", c.rise}, {"kTheme_main_fall", c.fall}, {"kTheme_main_stop", c.stop},
            {"kTheme_main_ZX_stop", nullptr}, {"kTheme_t_buy", c.buy}, {"kTheme_t_sell", c.sell},
            {"kTheme_Ask_Amount_Bars", c.askBar},
        };
        for (const auto& [name, value] : expected) {
            if (!value)
                continue;
            // The colour and its text are separate lookups, so both are compared; one of them
            // going stale after a switch or a convention change would show here.
            EXPECT_EQ(hex(skin.colorForName(QString::fromLatin1(name))), QString::fromLatin1(value)) << name;
            EXPECT_EQ(skin.colorStringForName(QString::fromLatin1(name)).toUpper(), QString::fromLatin1(value)) << name;
        }
        // Colours outside the pairs never follow the convention.
        EXPECT_EQ(hex(skin.colorForName(QStringLiteral("kTheme_btnc_h"))), c.skin == 0 ? QStringLiteral("#CC6600") : QStringLiteral("#FCB934"));
    }
}

// The pairs the screens draw a selected tab or segment with (selected text on the selected
// background) stay legible in both skins: a contrast ratio of at least 2 by WCAG's formula (the
// brand orange on white is 2.5; the link blue on the old strong blue was 1.5).
TEST_F(SkinThemeManager, SelectedTitlesStayLegibleOnTheSelectedBackground)
{
    // Relative luminance runs from 0 for black to 1 for white. The channels are made linear before
    // they are weighted, because stored sRGB values are not proportional to light.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // Text name first, background second. Each pair mirrors what a screen draws together, so a
    // screen that takes up another pair needs a row here to be covered.
    const std::pair<const char*, const char*> pairs[] = {
        {"kTheme_t_focus1", "kTheme_btnc_down2"}, // tab strips, the order sorter, the correlation header
        {"kTheme_btnc_h", "kTheme_btnc_down2"},   // segment controls (the panel gallery, the chart tabs)
        {"kTheme_t_main", "kTheme_kmain_bg2"},    // the tabs not selected
    };
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // A switch alone gives the files' colours, so the result does not depend on the convention
        // an earlier test left behind.
        skin.switchThemeStyleByID(id);
        for (const auto& [text, background] : pairs) {
            // Both names are looked up after the switch; colours kept from the other skin would
            // compare a pair that is never on screen.
            const QColor t = skin.colorForName(QString::fromLatin1(text));
            const QColor b = skin.colorForName(QString::fromLatin1(background));
            EXPECT_GE(contrast(t, b), 2.0) << "skin " << id << ": " << text << " " << hex(t).toStdString() << " on "
                                           << background << " " << hex(b).toStdString();
        }
        // The selected tab is told from the others by its background.
        EXPECT_NE(skin.colorForName(QStringLiteral("kTheme_btnc_down2")), skin.colorForName(QStringLiteral("kTheme_kmain_bg2")))
            << id;
    }
    // Later tests share this manager, so it goes back to the white skin.
    skin.switchThemeStyleByID(0);
}

// WCAG's contrast ratio of two opaque colours.
static double wcagContrast(const QColor& a, const QColor& b)
{
    // Up to 0.03928 the curve is a straight line, and above that a power curve: a channel of 0.5
    // becomes about 0.214. Alpha is not read, so a translucent colour would be judged as if it
    // were solid.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](const QColor& c) {
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The grey #767676 on pure white shows the scale: its luminance is about 0.181, so the ratio
    // is 1.05 / 0.231, or about 4.54, only just above the 4.5 asked of figures and links.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The white skin's coloured texts read on the backgrounds the screens draw them on: 3:1 at least
// (WCAG's ratio for large text and marks), 4.5:1 for figures and links on the page's white. The
// accent orange, the link and selection blue, the falling green, the grey of unchanged figures and
// white on the orange buttons were all below 3:1 once.
TEST_F(SkinThemeManager, TheWhiteSkinsColouredTextsReadOnTheirBackgrounds)
{
    // Each text is tried on each background, 14 by 10, which makes 140 pairs per convention.
    // Adding a name to either list therefore tests it against the whole of the other one.
    const char* const texts[] = {
        "kTheme_t_focus",  "kTheme_btnc_h",   "kTheme_t_left_focus", "kTheme_t_buy",  "kTheme_t_sell",
        "kTheme_t_focus1", "kTheme_t_link",   "kTheme_main_rise",    "kTheme_main_fall", "kTheme_main_stop",
        "kTheme_t_gray",   "kTheme_t_buy_text", "kTheme_t_sell_text", "kTheme_Not_in_ccass_Green",
    };
    const char* const backgrounds[] = {
        "kTheme_bgView",     "kTheme_kmain_bg",  "kTheme_grid_item_c2", "kTheme_grid_item_c4", "kTheme_grid_item_c6",
        "kTheme_btnc_down2", "kTheme_Deal_buyBg", "kTheme_level_buy_bg", "kTheme_grid_item_c1", "kTheme_grid_over",
    };
    // The subset held to the stricter limit, and only against the page background. These names are
    // in the larger list too, so they must meet both limits.
    const char* const bodyTexts[] = {"kTheme_t_link", "kTheme_main_rise", "kTheme_main_fall", "kTheme_main_stop", "kTheme_t_gray"};
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (const bool greenRises : {false, true}) {
        // Reloading the skin for each convention keeps the second round independent of the first.
        skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        skin.updateRedGreenColor(greenRises);
        SCOPED_TRACE(greenRises ? "green rises" : "red rises");
        for (const char* text : texts)
            for (const char* background : backgrounds) {
                // Buy, sell, rise and fall texts swap with the convention, and so can the tinted
                // backgrounds, so both sides are looked up again in each round.
                const QColor t = skin.colorForName(QString::fromLatin1(text));
                const QColor b = skin.colorForName(QString::fromLatin1(background));
                EXPECT_GE(wcagContrast(t, b), 3.0)
                    << text << " " << hex(t).toStdString() << " on " << background << " " << hex(b).toStdString();
            }
        for (const char* text : bodyTexts) {
            // The page background is named directly because the 4.5 limit is meant for figures and
            // links on the page, not on tinted cells.
            const QColor t = skin.colorForName(QString::fromLatin1(text));
            EXPECT_GE(wcagContrast(t, skin.colorForName(QStringLiteral("kTheme_bgView"))), 4.5)
                << text << " " << hex(t).toStdString() << " on white";
        }
        // White on the orange buttons and the blue of the chart's last-price tag.
        for (const char* background : {"kTheme_btnc_h", "kTheme_t_buy", "kTheme_kline_last_price_bg"}) {
            // The roles are reversed here: the theme colour is the background and the white text
            // is the fixed side.
            const QColor b = skin.colorForName(QString::fromLatin1(background));
            EXPECT_GE(wcagContrast(skin.colorForName(QStringLiteral("kTheme_t_white")), b), 3.0)
                << "white on " << background << " " << hex(b).toStdString();
        }
    }
    // Rise and fall stay told apart: red and green hues, and neither is the grey of unchanged figures.
    skin.updateRedGreenColor(false);
    // Read with red rising, which the call above has just set; under the other convention the two
    // hues would trade places and both checks would fail.
    const QColor rise = skin.colorForName(QStringLiteral("kTheme_main_rise")), fall = skin.colorForName(QStringLiteral("kTheme_main_fall"));
    // Hue is an angle, so red lies on both sides of zero and needs two ranges joined by "or". The
    // white skin's #E6162D has a hue of about 353 and passes through the upper one.
    EXPECT_TRUE(rise.hslHue() < 15 || rise.hslHue() > 340) << hex(rise).toStdString();
    // The white skin's #12864F has a hue of about 152. A grey has no hue, which Qt reports as -1,
    // so a grey would fail both of these checks.
    EXPECT_TRUE(fall.hslHue() > 90 && fall.hslHue() < 170) << hex(fall).toStdString();
    // Saturation runs from 0 to 255 and is 0 for a grey, so a darkened accent passes while one
    // made legible by greying it out does not.
    EXPECT_GT(skin.colorForName(QStringLiteral("kTheme_t_focus")).hslSaturation(), 200) << "the accent stays orange";
}

// The watchlist's change blocks carry white figures on the rise, fall and unchanged fills: 3:1 at
// least in both skins and either colour convention (the dark skin's unchanged block was the light
// text colour once, white on pale grey at 1.7:1).
TEST_F(SkinThemeManager, WhiteFiguresReadOnTheChangeBlocksInBothSkins)
{
    // The figures are painted in plain white whatever the skin, so the contrast is taken against a
    // fixed white and not against a theme name.
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID})
        for (const bool greenRises : {false, true}) {
            // Each of the four combinations starts from a fresh load, with the convention applied
            // last.
            skin.switchThemeStyleByID(id);
            skin.updateRedGreenColor(greenRises);
            for (const char* block : {"kTheme_main_ZX_rise", "kTheme_main_ZX_fall", "kTheme_main_ZX_stop"}) {
                const QColor b = skin.colorForName(QString::fromLatin1(block));
                EXPECT_GE(wcagContrast(QColor(Qt::white), b), 3.0)
                    << "skin " << id << (greenRises ? " green rises: " : ": ") << block << " " << hex(b).toStdString();
            }
        }
    // Puts back both pieces of shared state, red rising and the white skin, for the tests that
    // follow.
    skin.updateRedGreenColor(false);
    skin.switchThemeStyleByID(0);
}

// Applying a convention has to set the values rather than exchange them: with an exchange, the
// second call would bring #FF3A30 back as the rise colour.
TEST_F(SkinThemeManager, ApplyingTheConventionTwiceDoesNotSwapBack)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(1);
    skin.updateRedGreenColor(true);
    skin.updateRedGreenColor(true);
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_main_rise")), QStringLiteral("#34C759"));
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_main_fall")), QStringLiteral("#FF3A30"));
    // Going back to red-rises must work after any number of repeats, not just after an even number
    // of calls.
    skin.updateRedGreenColor(false);
    EXPECT_EQ(hex(skin.colorForName(QStringLiteral("kTheme_main_rise"))), QStringLiteral("#FF3A30"));
}

// The convention is an overlay on the loaded tables, so after a switch it is gone until it is
// applied again.
TEST_F(SkinThemeManager, ASwitchRebuildsFromTheFilesAndTheConventionFollowsTheLiveSkin)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // Starts from dark with green rising, so that a value left over from either setting would be
    // visible after the next switch.
    skin.switchThemeStyleByID(1);
    skin.updateRedGreenColor(true);
    EXPECT_EQ(hex(skin.colorForName(QStringLiteral("kTheme_main_rise"))), QStringLiteral("#34C759"));

    // Switching back without the convention gives the files' colours (red rises), in both the
    // colour and its text: nothing stale comes from the cache.
    skin.switchThemeStyleByID(0);
    // The red of the white skin's file: neither the dark skin's value nor the green that was in
    // force a moment ago.
    EXPECT_EQ(hex(skin.colorForName(QStringLiteral("kTheme_main_rise"))), QStringLiteral("#E6162D"));
    skin.switchThemeStyleByID(1);
    EXPECT_EQ(hex(skin.colorForName(QStringLiteral("kTheme_main_rise"))), QStringLiteral("#FF3A30"));
    // The text lookup is checked beside the colour lookup, because a cached colour and a reloaded
    // table could disagree.
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_main_rise")), QStringLiteral("#FF3A30"));

    // Without an account the skin choice is not stored, yet the convention rewrites the skin in
    // use (the dark one), not the stored white default.
    m_account.clear();
    // With no account there is nowhere to store the choice, so the manager has to remember the
    // live skin by itself.
    skin.switchThemeStyleByID(1);
    skin.updateRedGreenColor(true);
    // This is the dark skin's green. Had the convention gone by the stored default, it would have
    // changed the white skin's pairs and left this name at #FF3A30.
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_main_rise")), QStringLiteral("#34C759"));
    // Buy is checked as well because it is a separate pair from rise: the dark skin gives #60B4F9,
    // where the white one would give #4F70FF.
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_t_buy")), QStringLiteral("#60B4F9"));
}

TEST_F(SkinThemeManager, TheSkinChoiceIsStoredForTheCurrentAccountBeforeItApplies)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // Attached before the switch so that its signal is counted too.
    QSignalSpy changed(&skin, &QVSkinThemeManager::themeChanged);
    skin.switchThemeStyleByID(1);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVSetterChangeThemeKey")), QVariant(1));
    skin.updateRedGreenColor(false);
    // One signal comes from the switch and one from the convention. Applying a convention must
    // announce itself, as screens would otherwise keep painting the old colours.
    EXPECT_EQ(changed.count(), 2);

    m_account = QStringLiteral("60000002");
    // The other account has made no choice and reads the default 0, which shows that the 1 was
    // stored for the first account alone.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVSetterChangeThemeKey")), QVariant(0));
}

TEST_F(SkinThemeManager, UnknownNamesGiveTheClearColourAndOneWarning)
{
    // Declared before the manager, so it is destroyed after it and the files remain for all the
    // lookups.
    SkinFolder folder;
    QVSkinThemeManager skin(folder.root, folder.root + "/images");
    skin.switchThemeStyleByID(0);
    // Created after the switch, so it holds only warnings from the lookups below.
    WarningLog log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_typo")), QColor(Qt::transparent));
    // Three lookups, one warning. A misspelt name in painting code would otherwise fill the log on
    // each repaint.
    EXPECT_EQ(log.count(QStringLiteral("kTheme_typo")), 1);
    // The text is null and not "#000000", so a caller can tell an unknown name from a real black.
    EXPECT_TRUE(skin.colorStringForName(QStringLiteral("kTheme_typo")).isNull());

    // A known name whose base key is missing, and a malformed colour text, give clear as well.
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_nobase")), QColor(Qt::transparent));
    // A missing base key gives the same null text as an unknown theme name, although the theme
    // name itself is in the table.
    EXPECT_TRUE(skin.colorStringForName(QStringLiteral("kTheme_nobase")).isNull());
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_broken")), QColor(Qt::transparent));
    // The short form doubles each digit, so #F0F is read as #FF00FF.
    EXPECT_EQ(hex(skin.colorForName(QStringLiteral("kTheme_plain"))), QStringLiteral("#FF00FF"));
    const QColor glass = skin.colorForName(QStringLiteral("kTheme_glass"));
    // The leading 7F of #7FFF8200 is the alpha, 127 of 255.
    EXPECT_EQ(glass.alpha(), 127);
    // rgb() reports a full alpha whatever the colour's own is, so the top byte is masked off and
    // the remaining FF8200 is compared.
    EXPECT_EQ(glass.rgb() & 0xFFFFFF, 0xFF8200u);

    // A skin without a table is black; unknown skins too.
    skin.switchThemeStyleByID(7);
    // Skin 7 has no colour table, so even a name known in skin 0 gives black. Clear is the answer
    // only where a table exists and lacks the name.
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_main_rise")), QColor(Qt::black));
    EXPECT_TRUE(skin.imageForName(QStringLiteral("arrow")).isNull());
}

// Bad skin files must leave usable, empty tables: lookups answer with black, null or empty values
// and the program keeps running.
TEST_F(SkinThemeManager, MissingOrMalformedFilesGiveEmptyTablesNotFailures)
{
    QTemporaryDir dir;
    // Each file is broken differently: a closing tag that does not match, an empty file, and a
    // text that stops inside a tag.
    writeFile(dir.path() + "/ColorBase.xml", "<color><color name=\"a\" value=\"#FFF\"></colour>");
    writeFile(dir.path() + "/Color_white.xml", "");
    writeFile(dir.path() + "/Image.xml", "<image><skinImage><image name=\"x\"");
    // Installed before the manager is built, so warnings count whether the files are read on
    // construction or at the switch.
    WarningLog log;
    QVSkinThemeManager skin(dir.path(), QString());
    skin.switchThemeStyleByID(0);
    skin.updateRedGreenColor(true);
    // One warning for each of the three broken files; the bound is open above because other files
    // of the folder are absent as well.
    EXPECT_GE(log.count(QStringLiteral("skin file")), 3);
    // The convention alone fills the base table, but no theme names are known: black.
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_main_rise")), QColor(Qt::black));
    // The text lookup agrees with the colour lookup and gives black here, not the null text that
    // an unknown name gets in a loaded skin.
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_main_rise")), QStringLiteral("#000000"));
    EXPECT_TRUE(skin.imageForName(QStringLiteral("x")).isNull());
    EXPECT_TRUE(skin.commonImageForName(QStringLiteral("x")).isNull());
    EXPECT_TRUE(skin.imageStringForName(QStringLiteral("x")).isEmpty());
}

// Successful loads are kept per skin and name, and failures are not kept.
TEST_F(SkinThemeManager, SkinImagesAreCachedPerSkinAndLoadedAgainAfterAFailure)
{
    SkinFolder folder;
    QVSkinThemeManager skin(folder.root, folder.root + "/images");
    // Naming the skin explicitly reads a picture without switching, so both skins' pictures can be
    // held at once.
    const QIcon white = skin.imageForName(QStringLiteral("arrow"), 0);
    const QIcon dark = skin.imageForName(QStringLiteral("arrow"), 1);
    ASSERT_FALSE(white.isNull());
    ASSERT_FALSE(dark.isNull());
    // Both files have the same bytes, so only the cache key shows that these are two icons. If the
    // cache were keyed by name alone, the second lookup would return the first icon.
    EXPECT_NE(white.cacheKey(), dark.cacheKey());
    // An equal key means the very same cached icon came back; a second load from disk would give a
    // new one.
    EXPECT_EQ(skin.imageForName(QStringLiteral("arrow"), 0).cacheKey(), white.cacheKey());
    EXPECT_EQ(skin.imageForName(QStringLiteral("arrow")).cacheKey(), white.cacheKey()) << "skin 0 until a switch";
    // There is no bundle for skin 2, and the lookup must not fall back to the picture of another
    // skin.
    EXPECT_TRUE(skin.imageForName(QStringLiteral("arrow"), 2).isNull());

    EXPECT_TRUE(skin.imageStringForName(QStringLiteral("arrow")).endsWith(QStringLiteral("image_white.bundle/QVStock/arrow.svg")));
    // An empty but non-null string marks a listed value that is not of the folder/file form. It is
    // kept apart from the null string of a listed picture whose file is missing, and so isNull is
    // checked in both cases.
    EXPECT_EQ(skin.imageStringForName(QStringLiteral("flat")), QString(QLatin1String(""))) << "not directory/file";
    EXPECT_FALSE(skin.imageStringForName(QStringLiteral("flat")).isNull());
    EXPECT_TRUE(skin.imageStringForName(QStringLiteral("later")).isNull()) << "listed but missing";

    WarningLog log;
    EXPECT_TRUE(skin.imageForName(QStringLiteral("junk")).isNull());
    // The file exists, so this failure shows up only when it is read as a picture, and it has a
    // warning of its own.
    EXPECT_EQ(log.count(QStringLiteral("image unreadable")), 1);
    EXPECT_TRUE(skin.imageForName(QStringLiteral("later")).isNull());
    // The file appears only after a first failed lookup of the same name, so the next lookup
    // succeeds only if the failure was not remembered.
    writeFile(folder.root + "/image_white.bundle/QVStock/later.svg", kSvg);
    EXPECT_FALSE(skin.imageForName(QStringLiteral("later")).isNull()) << "a failed load is not cached";
    EXPECT_TRUE(skin.imageForName(QStringLiteral("nothing")).isNull());
    // A name in no list is warned about by name.
    EXPECT_EQ(log.count(QStringLiteral("nothing")), 1);
}

TEST_F(SkinThemeManager, LocalisedAndCommonImagePaths)
{
    SkinFolder folder;
    QVSkinThemeManager skin(folder.root, folder.root + "/images");
    skin.switchThemeStyleByID(1);
    // Starts in Simplified Chinese, for which the folder has no variant, so the localised lookup
    // ends at the plain path.
    EXPECT_TRUE(skin.imageStringForLocalizedName(QStringLiteral("arrow")).endsWith(QStringLiteral("image_dark.bundle/QVStock/arrow.svg")))
        << "no zhHans variant: the plain image";

    // Asserted rather than expected: without English the paths below would be the plain ones and
    // fail for an unrelated reason.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    EXPECT_EQ(QVSkinThemeManager::languageFolder(), QStringLiteral("En"));
    EXPECT_TRUE(skin.imageStringForLocalizedName(QStringLiteral("arrow"))
                    .endsWith(QStringLiteral("image_dark.bundle/Localized/En/QVStock/arrow.svg")));
    EXPECT_FALSE(skin.imageForLocalizedName(QStringLiteral("arrow")).isNull());
    // The plain lookup ignores the language even when a variant exists; only the localised calls
    // look for one.
    EXPECT_TRUE(skin.imageStringForName(QStringLiteral("arrow")).endsWith(QStringLiteral("image_dark.bundle/QVStock/arrow.svg")));

    // The variant keeps the listed sub-folder, QVLogin/logo.svg, while the plain path drops it and
    // looks for logo.svg at the top of the common bundle.
    EXPECT_TRUE(skin.commonImagePathForLocalizedName(QStringLiteral("logo"))
                    .endsWith(QStringLiteral("image_common.bundle/Localized/En/QVLogin/logo.svg")));
    EXPECT_TRUE(skin.commonImagePathForName(QStringLiteral("logo")).endsWith(QStringLiteral("image_common.bundle/logo.svg")));
    // The plain form of a common image lies at the top level; its sub-folder only holds variants.
    EXPECT_TRUE(skin.commonImagePathForName(QStringLiteral("deep")).isEmpty());
    // The path and the picture must agree: with no plain path there is no icon, although a file of
    // that name lies in the sub-folder.
    EXPECT_TRUE(skin.commonImageForName(QStringLiteral("deep")).isNull());
    // The application's own image wins over the common folder.
    EXPECT_TRUE(skin.commonImagePathForName(QStringLiteral("bare")).endsWith(QStringLiteral("/images/bare.svg")));
    EXPECT_FALSE(skin.commonImageForName(QStringLiteral("bare")).isNull());
    // An empty name gives an empty answer and must not resolve to a folder path.
    EXPECT_TRUE(skin.commonImageForName(QString()).isNull());
    EXPECT_TRUE(skin.commonImagePathForLocalizedName(QString()).isEmpty());

    QVLocalizer::setLanguage(QVLocalizer::TraditionalChinese);
    EXPECT_EQ(QVSkinThemeManager::languageFolder(), QStringLiteral("zhHant"));
    // Traditional Chinese has no variant here, and the lookup falls back to the plain picture, not
    // to the English one used just before.
    EXPECT_TRUE(skin.commonImagePathForLocalizedName(QStringLiteral("logo")).endsWith(QStringLiteral("image_common.bundle/logo.svg")));

    // A name asked from the other set: a common picture asked as a skin one and the other way.
    EXPECT_FALSE(skin.imageForName(QStringLiteral("logo")).isNull());
    // The path shows where the picture really came from: a skin lookup that finds nothing among
    // the skin names goes on to the common set.
    EXPECT_TRUE(skin.imageStringForName(QStringLiteral("logo")).endsWith(QStringLiteral("image_common.bundle/logo.svg")));
    EXPECT_FALSE(skin.commonImageForName(QStringLiteral("arrow")).isNull());
    WarningLog log;
    EXPECT_TRUE(skin.imageForName(QStringLiteral("nowhere")).isNull());
    EXPECT_TRUE(skin.commonImageForName(QStringLiteral("nowhere")).isNull());
    // Both lookups miss and search both sets, yet only one warning results, so the record of
    // reported names is shared between them.
    EXPECT_EQ(log.count(QStringLiteral("nowhere")), 1);
}

// Pictures the screens ask for by name, whichever set holds them, in both skins.
TEST(SkinResources, ThePicturesTheScreensAskForExistInBothSkins)
{
    // Uses the built-in skin files, so a picture that is dropped or renamed there fails here by
    // name.
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        for (const char* name : {"QVCommon_link", "QVCommon_unlink",
                                 "QVMarket_checkbox2", "QVMarket_checkbox2_selected", "QVCommon_btn_rub", "QVPanel_arrow_up",
                                 "QVStock_Sounds", "QVStock_Banner_ArrowDown", "QVTrade_TopBtn_Set", "QVTrade_TopBtn_Nor",
                                 "QVTrade_alarm", "QVTrade_littleClock", "QVCommon_toolBarIcon", "QVCommon_savePage",
                                 "QVTrade_magnet", "QVTrade_magnetOpen", "SlideCarrier", "QVCommon_stockPanelBgImage"}) {
            EXPECT_FALSE(skin.imageForName(QString::fromLatin1(name)).isNull()) << "skin " << id << ": " << name;
        }
        // Common pictures do not belong to a skin; they are asked for under both to show that the
        // live skin does not affect them.
        for (const char* name : {"QVBmp_refresh", "QVCommon_whiteHelp", "QVStockFuquanicon_sel", "QVTrade_locked"})
            EXPECT_FALSE(skin.commonImageForName(QString::fromLatin1(name)).isNull()) << "skin " << id << ": " << name;
    }
}

// ---- The shipped skin files ----

const char* const kThemeNames[] = {
    "kTheme_Ask_Amount_Bars", "kTheme_Ask_Chart", "kTheme_Bid_Amount_Bars", "kTheme_Bid_Chart", "kTheme_Bubble_Constant",
    "kTheme_Bubble_Issuer_Bkl", "kTheme_Bubble_Issuer_Fb", "kTheme_Bubble_Issuer_Fx", "kTheme_Bubble_Issuer_Gs",
    "kTheme_Bubble_Issuer_Hf", "kTheme_Bubble_Issuer_Hq", "kTheme_Bubble_Issuer_Ml", "kTheme_Bubble_Issuer_Mt",
    "kTheme_Bubble_Issuer_Rx", "kTheme_Bubble_Issuer_Ry", "kTheme_Bubble_Kind_Bear", "kTheme_Bubble_Kind_Bull",
    "kTheme_Bubble_Kind_Put", "kTheme_Bubble_Kind_Sub", "kTheme_Bubble_Price_Fall_Max", "kTheme_Bubble_Price_Fall_Med",
    "kTheme_Bubble_Price_Fall_Min", "kTheme_Bubble_Price_Rise_Max", "kTheme_Bubble_Price_Rise_Med",
    "kTheme_Bubble_Price_Rise_Min", "kTheme_Bubble_Price_Stop", "kTheme_Bubble_Sel_f", "kTheme_Bubble_Volume_Fifth",
    "kTheme_Bubble_Volume_Fourth", "kTheme_Bubble_Volume_Max", "kTheme_Bubble_Volume_Min", "kTheme_Bubble_Volume_Second",
    "kTheme_Bubble_Volume_Sixth", "kTheme_Bubble_Volume_Third", "kTheme_Bubble_over_Bg", "kTheme_Bubble_over_f",
    "kTheme_Deal_buyBg", "kTheme_Deal_sellBg", "kTheme_Depth_map_buybg", "kTheme_Depth_map_sellbg", "kTheme_FastBar_Bg",
    "kTheme_FivBarChart_DBg", "kTheme_FivBarChart_ZBg", "kTheme_FundFlow_Bg", "kTheme_FundFlow_Line", "kTheme_FundFlow_bg",
    "kTheme_FundInflow_Bg", "kTheme_FundOutOf_Bg", "kTheme_MainInflow_Bg", "kTheme_MainOutOf_Bg",
    "kTheme_Not_in_ccass_Green", "kTheme_Not_in_ccass_Red", "kTheme_Not_in_ccass_Yellow", "kTheme_Notes_Btn",
    "kTheme_Notes_borderColor", "kTheme_Notes_leftBg", "kTheme_Notes_line", "kTheme_Notes_listSelBg",
    "kTheme_Notes_rightBg", "kTheme_Notes_seachTxtBg", "kTheme_Notes_tipColor", "kTheme_Orde_book_Ask1",
    "kTheme_Orde_book_Ask2", "kTheme_Orde_book_Ask3", "kTheme_Orde_book_Bid1", "kTheme_Orde_book_Bid2",
    "kTheme_Orde_book_Bid3", "kTheme_StrategyCellBg_CH", "kTheme_StrategyCellBg_HK", "kTheme_StrategyCellBg_OP",
    "kTheme_StrategyCellBg_US", "kTheme_StrategyCellBg_Warrant", "kTheme_TextView_BgColor", "kTheme_Vix_bg",
    "kTheme_bgView", "kTheme_bottom_bar", "kTheme_btnc_R", "kTheme_btnc_close", "kTheme_btnc_countDown",
    "kTheme_btnc_down", "kTheme_btnc_down2", "kTheme_btnc_g", "kTheme_btnc_h", "kTheme_btnc_l", "kTheme_btnc_nor",
    "kTheme_btnc_over", "kTheme_btnc_refresh_over", "kTheme_btnc_sort", "kTheme_btnc_switchlv2_over",
    "kTheme_btnc_tabSelBg", "kTheme_calender_SelBg", "kTheme_calender_WeekTxt", "kTheme_deal_board", "kTheme_edit_bg",
    "kTheme_edit_cursor", "kTheme_entrust_tit", "kTheme_f_Bubble", "kTheme_f_Bubble_Constant",
    "kTheme_f_Bubble_Issuer_Bkl", "kTheme_f_Bubble_Issuer_Fb", "kTheme_f_Bubble_Issuer_Fx", "kTheme_f_Bubble_Issuer_Gs",
    "kTheme_f_Bubble_Issuer_Hf", "kTheme_f_Bubble_Issuer_Hq", "kTheme_f_Bubble_Issuer_Ml", "kTheme_f_Bubble_Issuer_Mt",
    "kTheme_f_Bubble_Issuer_Rx", "kTheme_f_Bubble_Issuer_Ry", "kTheme_f_Bubble_Kind_Bear", "kTheme_f_Bubble_Kind_Bull",
    "kTheme_f_Bubble_Kind_Put", "kTheme_f_Bubble_Kind_Sub", "kTheme_f_Bubble_Price_Fall_Max",
    "kTheme_f_Bubble_Price_Fall_Med", "kTheme_f_Bubble_Price_Fall_Min", "kTheme_f_Bubble_Price_Rise_Max",
    "kTheme_f_Bubble_Price_Rise_Med", "kTheme_f_Bubble_Price_Rise_Min", "kTheme_f_Bubble_Price_Stop",
    "kTheme_f_Bubble_Volume_Fifth", "kTheme_f_Bubble_Volume_Fourth", "kTheme_f_Bubble_Volume_Max",
    "kTheme_f_Bubble_Volume_Min", "kTheme_f_Bubble_Volume_Second", "kTheme_f_Bubble_Volume_Sixth",
    "kTheme_f_Bubble_Volume_Third", "kTheme_f_edit", "kTheme_f_focus", "kTheme_f_high", "kTheme_f_main",
    "kTheme_f_popTipsBorder", "kTheme_f_r_average_sel", "kTheme_f_refresh", "kTheme_f_switchlv2",
    "kTheme_fall_highlight", "kTheme_fall_hl_end", "kTheme_gradient_begin", "kTheme_grid_bottomline", "kTheme_grid_item",
    "kTheme_grid_item_c1", "kTheme_grid_item_c2", "kTheme_grid_item_c3", "kTheme_grid_item_c4", "kTheme_grid_item_c5",
    "kTheme_grid_item_c6", "kTheme_grid_item_c7", "kTheme_grid_item_c8", "kTheme_grid_item_ex", "kTheme_grid_over",
    "kTheme_grid_selected", "kTheme_kline_cross_bg", "kTheme_kline_infoform_bg", "kTheme_kline_infoform_rect",
    "kTheme_kline_last_price_bg", "kTheme_kline_subtitle_bg", "kTheme_kmain_bg", "kTheme_kmain_bg2", "kTheme_l_Vix",
    "kTheme_l_capitalLine", "kTheme_l_cross", "kTheme_l_grid", "kTheme_l_high", "kTheme_l_kgrid_split",
    "kTheme_l_kline_Ask_Chart", "kTheme_l_kline_Bid_Chart", "kTheme_l_kline_average_price", "kTheme_l_kline_close",
    "kTheme_l_kline_last_price", "kTheme_l_kline_price", "kTheme_l_kmins_grid_v", "kTheme_l_main",
    "kTheme_l_nline_close", "kTheme_l_proportion", "kTheme_left_side_bar_bg", "kTheme_legend_gray_bg",
    "kTheme_levelHoverBg_buy", "kTheme_levelHoverBg_sell", "kTheme_levelNumBg_buy_special",
    "kTheme_levelNumBg_sell_special", "kTheme_level_buy1_bg", "kTheme_level_buy_bg", "kTheme_level_sell1_bg",
    "kTheme_level_sell_bg", "kTheme_main_ZX_fall", "kTheme_main_ZX_rise", "kTheme_main_ZX_stop", "kTheme_main_fall",
    "kTheme_main_rise", "kTheme_main_stop", "kTheme_module_tit", "kTheme_newsStockPFTips_bg", "kTheme_pop_bg",
    "kTheme_pop_l_grid", "kTheme_pop_tit", "kTheme_rise_highlight", "kTheme_rise_hl_end", "kTheme_rul_bg",
    "kTheme_rul_inter_bg", "kTheme_rul_slider_bg", "kTheme_rul_slider_fra", "kTheme_src_nor", "kTheme_src_over",
    "kTheme_t_buy", "kTheme_t_data", "kTheme_t_edit", "kTheme_t_edit_def", "kTheme_t_err", "kTheme_t_explain",
    "kTheme_t_focus", "kTheme_t_focus1", "kTheme_t_focus2", "kTheme_t_gray", "kTheme_t_inNo", "kTheme_t_inverse",
    "kTheme_t_kinterval_item_bg", "kTheme_t_kinterval_item_dashline", "kTheme_t_kinterval_item_title",
    "kTheme_t_kinterval_item_value", "kTheme_t_kline_date", "kTheme_t_kmaxmin_price", "kTheme_t_kpop_title",
    "kTheme_t_ksidebar_value", "kTheme_t_left", "kTheme_t_left_focus", "kTheme_t_link", "kTheme_t_main",
    "kTheme_t_outNo", "kTheme_t_secondary", "kTheme_t_self_code", "kTheme_t_sell", "kTheme_t_sysMaintain",
    "kTheme_t_white", "kTheme_tit", "kTheme_trade_bg", "kTheme_trade_bg_shadow",
    "kTheme_trade_borderColor", "kTheme_trade_txt_bg",
};

// Names whose colours depend on the rise/fall convention (rise, fall, buy and sell sides).
const char* const kConventionNames[] = {
    "kTheme_main_rise", "kTheme_main_fall", "kTheme_main_ZX_rise", "kTheme_main_ZX_fall", "kTheme_rise_highlight",
    "kTheme_fall_highlight", "kTheme_rise_hl_end", "kTheme_fall_hl_end", "kTheme_t_buy", "kTheme_t_sell",
    "kTheme_Deal_buyBg", "kTheme_Deal_sellBg", "kTheme_level_buy_bg", "kTheme_level_sell_bg", "kTheme_level_buy1_bg",
    "kTheme_level_sell1_bg", "kTheme_levelHoverBg_buy", "kTheme_levelHoverBg_sell", "kTheme_levelNumBg_buy_special",
    "kTheme_levelNumBg_sell_special", "kTheme_Orde_book_Ask1", "kTheme_Orde_book_Ask2", "kTheme_Orde_book_Ask3",
    "kTheme_Orde_book_Bid1", "kTheme_Orde_book_Bid2", "kTheme_Orde_book_Bid3", "kTheme_Depth_map_buybg",
    "kTheme_Depth_map_sellbg", "kTheme_Ask_Chart", "kTheme_Bid_Chart", "kTheme_l_kline_Ask_Chart",
    "kTheme_l_kline_Bid_Chart", "kTheme_Ask_Amount_Bars", "kTheme_Bid_Amount_Bars", "kTheme_FundInflow_Bg",
    "kTheme_FundOutOf_Bg", "kTheme_MainInflow_Bg", "kTheme_MainOutOf_Bg", "kTheme_FivBarChart_ZBg",
    "kTheme_FivBarChart_DBg", "kTheme_Bubble_Price_Rise_Max", "kTheme_Bubble_Price_Fall_Max",
    "kTheme_f_Bubble_Price_Rise_Min", "kTheme_f_Bubble_Price_Fall_Min",
};

// Follows each name through both tables: a name missing from a skin or pointing to an absent base
// key gives a null text, which the pattern rejects.
TEST(SkinResources, BothSkinsDefineEveryThemeNameWithAValidBaseColour)
{
    // Fixes the length of the list, so a name removed by accident is noticed rather than silently
    // no longer tested.
    ASSERT_EQ(std::size(kThemeNames), 237u);
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // Accepts 3, 4, 6 or 8 hex digits after the hash and nothing around them, so a five-digit slip
    // such as #12345 is refused.
    const QRegularExpression colourText(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    for (int id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        for (const char* name : kThemeNames) {
            const QString text = skin.colorStringForName(QString::fromLatin1(name));
            EXPECT_TRUE(colourText.match(text).hasMatch()) << "skin " << id << ": " << name << " -> " << text.toStdString();
        }
    }
}

// Names painted as a background under the main text colour must stay readable in both skins
// (a title strip once took the title text colour and drew black text on black).
TEST(SkinResources, StripBackgroundsContrastWithTheTextDrawnOnThem)
{
    // Background first and text second, the reverse of the order in the legibility pairs further
    // up.
    const std::pair<const char*, const char*> pairs[] = {
        {"kTheme_tit", "kTheme_t_main"},     {"kTheme_pop_tit", "kTheme_t_main"},
        {"kTheme_FastBar_Bg", "kTheme_t_main"}, {"kTheme_kmain_bg", "kTheme_t_main"},
        {"kTheme_pop_bg", "kTheme_t_main"},
    };
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        for (const auto& [bg, text] : pairs) {
            // Built from the text form, so a text that QColor cannot read would show up as an
            // invalid colour in this comparison.
            const QColor b(skin.colorStringForName(QString::fromLatin1(bg)));
            const QColor t(skin.colorStringForName(QString::fromLatin1(text)));
            // HSL lightness runs from 0 to 255, so this is a coarser test than a contrast ratio:
            // black on black gives 0, and white against #767676 gives 137.
            EXPECT_GT(std::abs(b.lightness() - t.lightness()), 100)
                << "skin " << id << ": " << bg << " " << b.name().toStdString() << " under " << text << " "
                << t.name().toStdString();
        }
    }
}

// Checks both directions: the listed names must change with the convention, and names outside the
// list must not.
TEST(SkinResources, ConventionNamesPointToTheConventionPairsOfTheirSkin)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        // Sets red-rises explicitly so that the recorded values have a known convention, whatever
        // ran before.
        skin.updateRedGreenColor(false);
        // Serves twice: as the values to compare against, and as the set of names to leave out of
        // the second loop.
        QHash<QString, QString> before;
        for (const char* name : kConventionNames)
            before.insert(QString::fromLatin1(name), skin.colorStringForName(QString::fromLatin1(name)));
        skin.updateRedGreenColor(true);
        // Only a difference is asked for, so a pair with two equal values, which would swap
        // without any visible effect, fails as well.
        for (const char* name : kConventionNames)
            EXPECT_NE(skin.colorStringForName(QString::fromLatin1(name)), before.value(QString::fromLatin1(name)))
                << "skin " << id << ": " << name << " does not follow the convention";
        // Every other name stays as it was.
        for (const char* name : kThemeNames) {
            // The convention list holds only some of the Bubble_Price names. The others are left
            // out here instead of being required to stay the same.
            if (before.contains(QString::fromLatin1(name)) || QByteArray(name).contains("Bubble_Price"))
                continue;
            // Both conventions are applied afresh for each name, so the two texts compared come
            // from the same skin and differ only in the convention.
            skin.updateRedGreenColor(false);
            const QString red = skin.colorStringForName(QString::fromLatin1(name));
            skin.updateRedGreenColor(true);
            EXPECT_EQ(skin.colorStringForName(QString::fromLatin1(name)), red) << "skin " << id << ": " << name;
        }
    }
}

// The red-rises values exist twice, in the base file and in the manager's pairs. They must agree,
// or a fresh switch and an explicit red-rises setting would give different colours.
TEST(SkinResources, TheBaseFileHoldsTheConventionValuesAsRedRises)
{
    const QVariantMap base = qv::dictionaryForXmlFile(QStringLiteral(":/skin/ColorBase.xml"));
    // The root element and its children are both called "color", hence the two nested lookups; the
    // repeated children arrive as a list, which is flattened here to key and colour text.
    QHash<QString, QString> values;
    for (const QVariant& e : base.value(QStringLiteral("color")).toMap().value(QStringLiteral("color")).toList())
        values.insert(e.toMap().value(QStringLiteral("name")).toString(), e.toMap().value(QStringLiteral("value")).toString());
    for (int id : {0, 1}) {
        // Side A and side B of a pair are checked each on its own, so two values entered the wrong
        // way round are caught.
        for (const auto& p : QVSkinThemeManager::conventionPairs(id)) {
            EXPECT_EQ(values.value(QString::fromLatin1(p.keyA)), QString::fromLatin1(p.valueA)) << p.keyA;
            EXPECT_EQ(values.value(QString::fromLatin1(p.keyB)), QString::fromLatin1(p.valueB)) << p.keyB;
        }
    }
    // The counts differ by skin, and fixing them catches a dropped pair, which the loop above
    // would simply not visit.
    EXPECT_EQ(QVSkinThemeManager::conventionPairs(0).size(), 16u);
    EXPECT_EQ(QVSkinThemeManager::conventionPairs(1).size(), 17u);
}

// Also covers names such as QVTrade_alarm2, which is asked for through both the skin and the
// common lookup.
TEST(SkinResources, ListedImagesExistInBothSkinsAndLoad)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (const char* name : {"QVPanel_closed", "QVStock_fold_down", "QVMarket_quotes_add", "QVTrade_alarm2"}) {
        for (int id : {0, 1}) {
            // The skin is passed explicitly, so the result does not depend on the skin left live
            // by earlier tests.
            const QIcon icon = skin.imageForName(QString::fromLatin1(name), id);
            EXPECT_FALSE(icon.isNull()) << name << " skin " << id;
            // Rendering goes a step further than finding the icon: it shows that a pixmap can
            // really be made from the file.
            EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << name;
        }
    }
    for (const char* name : {"QVTrade_alarm2", "QVTrade_answer2", "QVTrade_Yan", "QVLogin_logo", "QVLogin_check"})
        EXPECT_FALSE(skin.commonImageForName(QString::fromLatin1(name)).isNull()) << name;
    // The path must lie in the built-in common bundle, so the name is served from there and not
    // from the application's own images.
    EXPECT_TRUE(skin.commonImagePathForName(QStringLiteral("QVTrade_alarm2")).startsWith(QStringLiteral(":/skin/image_common.bundle/")));
}

} // namespace
