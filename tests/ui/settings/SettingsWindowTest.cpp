// The settings window: pages made on first show, titles and sizes per page and tab, the
// screen clamp, second-level indexes, the trading item's mark, reopening on the last page,
// the shortcuts slot and the keyboard.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "core/config/QVClientConfig.h"
#include "ui/settings/QVDealSetter.h"
#include "ui/settings/QVDisplaySettingVC.h"
#include "ui/settings/QVHqSettingVC.h"
#include "ui/settings/QVSafeSetter.h"
#include "ui/settings/QVSetterWindowCtr.h"
#include "ui/settings/QVWarningSettingVC.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Gives each test its own window, so no page exists until the test shows one. The window is built
// by the member initializer, which runs before SetUp chooses the account and the skin; tests that
// need other state at construction make a second window themselves.
class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingstest::useTestAccount();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    }
    // Measures the frame with its decorations, so the sizes expected below are those of the whole
    // window and not of its content.
    QSize frameSize() const { return wc->frameGeometry().size(); }

    std::unique_ptr<QVSetterWindowCtr> wc = std::make_unique<QVSetterWindowCtr>();
};

} // namespace

TEST_F(SettingsWindow, FirstOpeningShowsTheDisplayPageAndEachPageHasItsTitleAndSize)
{
    EXPECT_FALSE(wc->hasPage(QVSetterWindowCtr::DisplayPage));
    wc->showAndSelect(wc->currentType());
    EXPECT_TRUE(wc->hasPage(QVSetterWindowCtr::DisplayPage));
    // Showing one page must not create the others.
    EXPECT_FALSE(wc->hasPage(QVSetterWindowCtr::TradingPage)) << "pages are made when first shown";
    EXPECT_EQ(wc->windowTitle(), u"显示");
    EXPECT_EQ(frameSize(), QSize(508, 340));

    const struct {
        int type;
        const char* title;
        int height;
    } pages[] = {{1, "交易", 335}, {2, "提示", 335}, {3, "安全", 335}, {4, "行情", 335}, {5, "快捷键", 476}, {0, "显示", 340}};
    // The order starts at 1 because the display page is already shown, and ends at 0 so that the
    // check of type 9 below starts from the display page at 508 x 340.
    for (const auto& p : pages) {
        SCOPED_TRACE(p.title);
        wc->toolbarItem(p.type)->click();
        EXPECT_EQ(wc->currentType(), p.type);
        EXPECT_EQ(wc->windowTitle(), QString::fromUtf8(p.title));
        EXPECT_EQ(frameSize(), QSize(508, p.height));
        EXPECT_TRUE(wc->currentVc()->isVisible());
        EXPECT_TRUE(wc->toolbarItem(p.type)->isChecked());
    }
    // A page type outside the six changes neither the content nor the size.
    wc->selectTab(9);
    // The unknown type is still recorded as the current one, although the title and size stay
    // those of the display page.
    EXPECT_EQ(wc->currentType(), 9);
    EXPECT_EQ(wc->windowTitle(), u"显示");
    EXPECT_EQ(frameSize(), QSize(508, 340));
}

TEST_F(SettingsWindow, EnglishIsWider)
{
    // Set before the window is shown, so the first layout already uses the wider frame: 588
    // instead of 508, with the height unchanged at 335.
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    wc->showAndSelect(4);
    EXPECT_EQ(frameSize(), QSize(588, 335));
}

TEST_F(SettingsWindow, TabsThatNeedMoreRoomGrowTheWindowWithTheTopEdgeFixed)
{
    wc->showAndSelect(QVSetterWindowCtr::TradingPage);
    wc->move(40, 60);
    // Read back after the move instead of assuming 60, since the window system may place the frame
    // slightly differently.
    const int top = wc->frameGeometry().top();
    const struct {
        int type;
        int tab;
        int height;
    } cases[] = {{1, 3, 430}, {1, 2, 335}, {1, 3, 430}, {4, 2, 430}, {4, 1, 335}};
    // The sequence grows the window by 95 (335 to 430), shrinks it and grows it again, then goes
    // from one tall tab to another on a different page. The top edge is compared after each step,
    // so a drift cannot build up unnoticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.tab);
        wc->selectTab(c.type, c.tab);
        EXPECT_EQ(frameSize(), QSize(508, c.height));
        EXPECT_EQ(wc->frameGeometry().top(), top);
    }
    EXPECT_EQ(wc->currentIdx(), 1);
}

// Checks the placement arithmetic on plain rectangles through the static placedFrame, so no window
// or real screen is needed.
TEST(SettingsWindowPlacement, TheFrameStaysOnItsScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const struct {
        QRect current;
        QSize size;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {{100, 100, 508, 335}, {508, 430}, screen, {100, 100}},   // fits: only the size changes
        {{1000, 100, 508, 335}, {508, 430}, screen, {772, 100}},  // right edge meets the screen's
        {{100, 600, 508, 335}, {508, 430}, screen, {100, 370}},   // bottom meets the screen's
        {{1200, 700, 508, 340}, {588, 476}, screen, {692, 324}},  // both
        {{1500, 100, 508, 335}, {508, 335}, {1280, 0, 1920, 1080}, {1500, 100}}, // a second screen
        {{5000, 100, 508, 335}, {508, 335}, QRect(), {5000, 100}}, // no screen at all: left alone
    };
    // An overflowing edge is pulled back to screen size minus frame size: x = 1280 - 508 = 772, y
    // = 800 - 430 = 370, and for the larger frame 1280 - 588 = 692 and 800 - 476 = 324. On the
    // second screen 1500 + 508 = 2008 is below its right end at 3200, so nothing moves. The size
    // is kept in each case.
    for (const auto& c : cases) {
        const QRect r = QVSetterWindowCtr::placedFrame(c.current, c.size, c.screen);
        EXPECT_EQ(r.topLeft(), c.expected) << c.current.x() << "," << c.current.y();
        EXPECT_EQ(r.size(), c.size);
    }
}

TEST_F(SettingsWindow, AResizeNeverPushesTheWindowOffItsScreen)
{
    wc->showAndSelect(QVSetterWindowCtr::QuotesPage);
    const QRect screen = wc->screen()->geometry();
    // Leaves about 200 pixels to the right and below, less than the 508 x 335 frame needs, so the
    // tab change must move the window as well as grow it.
    wc->move(screen.right() - 200, screen.bottom() - 200);
    wc->selectTab(QVSetterWindowCtr::QuotesPage, 2);
    // QRect::right() and bottom() name the last pixel inside the rectangle, so equality still
    // means that the frame is on the screen.
    EXPECT_LE(wc->frameGeometry().right(), screen.right());
    EXPECT_LE(wc->frameGeometry().bottom(), screen.bottom());
    EXPECT_EQ(frameSize(), QSize(508, 430));
}

TEST_F(SettingsWindow, SecondLevelIndexesReachTheirPages)
{
    // The index can come with the opening call, as here, or with a later selectTab; both must
    // reach the page's own tab control.
    wc->showAndSelect(QVSetterWindowCtr::TradingPage, 2);
    EXPECT_EQ(wc->windowTitle(), u"交易");
    EXPECT_EQ(wc->dealSetterVc()->segmentSelIdx(), 2);
    wc->selectTab(QVSetterWindowCtr::AlertsPage, 1);
    EXPECT_EQ(wc->windowTitle(), u"提示");
    EXPECT_EQ(wc->warningSetterVc()->currentTab(), 1);
    wc->selectTab(QVSetterWindowCtr::SecurityPage, 2);
    EXPECT_EQ(wc->safeSetterVc()->selSegmentIdx(), 2);
    // Ignored: a negative index, and any index for the display and shortcuts pages.
    wc->selectTab(QVSetterWindowCtr::TradingPage, -1);
    // The page keeps the tab it had, 2, instead of falling back to its first one.
    EXPECT_EQ(wc->dealSetterVc()->segmentSelIdx(), 2);
    // An index beyond the alerts page's tabs is ignored in the same way, so tab 1 stays selected.
    wc->selectTab(QVSetterWindowCtr::AlertsPage, 7);
    EXPECT_EQ(wc->warningSetterVc()->currentTab(), 1);
    wc->selectTab(QVSetterWindowCtr::DisplayPage, 2);
    EXPECT_EQ(wc->windowTitle(), u"显示");
}

TEST_F(SettingsWindow, ClosingKeepsThePageForTheNextOpening)
{
    wc->showAndSelect(0);
    wc->selectTab(QVSetterWindowCtr::SecurityPage, 1);
    // Kept to compare addresses after reopening: the same page object must come back, not a new
    // one with the same tab.
    QVSafeSetter* page = wc->safeSetterVc();
    QTest::keyClick(wc.get(), Qt::Key_Escape);
    EXPECT_FALSE(wc->isVisible());
    // Closing leaves currentType unchanged, so passing it back reopens the security page.
    wc->showAndSelect(wc->currentType());
    EXPECT_EQ(wc->windowTitle(), u"安全");
    EXPECT_EQ(wc->safeSetterVc(), page);
    EXPECT_EQ(page->selSegmentIdx(), 1);
}

TEST_F(SettingsWindow, TheTradingItemIsMarkedUntilTheUnlockTabWasSeen)
{
    const struct {
        const char* status;
        const char* image;
    } cases[] = {{"6", "QVCommon_icon_calculator_red"}, {"1", "QVCommon_icon_calculator"}, {"", "QVCommon_icon_calculator"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The stored flag outlives a window, so it is removed before each case; left over from an
        // earlier visit to the unlock tab, it would hide the red mark for status 6.
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("whetherCheckSshSetKey"));
        UserModel::currentUser().setStatus(QString::fromLatin1(c.status));
        // Built after the status and the flag are in place, so the window starts from this case's
        // state.
        QVSetterWindowCtr window;
        window.showAndSelect(0);
        EXPECT_EQ(window.tradingItemImageName(), QString::fromLatin1(c.image));
        EXPECT_FALSE(window.toolbarItem(1)->icon().isNull());
        window.selectTab(QVSetterWindowCtr::TradingPage);
        // isVisibleTo asks about the tip relative to its page, whatever the state of the windows
        // above it. The std::string makes the comparison one of text and not of pointers.
        EXPECT_EQ(window.dealSetterVc()->tipsView()->isVisibleTo(window.dealSetterVc()), c.status == std::string("6"));
    }
    // Opening the unlock tab clears the window's mark and the side bar's (through the block).
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("whetherCheckSshSetKey"));
    int sideBarUpdates = 0;
    // The block stands in for the side bar and only counts its calls.
    wc->setBlock([&] { ++sideBarUpdates; });
    wc->showAndSelect(QVSetterWindowCtr::TradingPage);
    EXPECT_EQ(wc->tradingItemImageName(), u"QVCommon_icon_calculator_red");
    // Goes through the segment control, as a user's click would, so the page itself has to tell
    // the window that the tab was seen.
    wc->dealSetterVc()->segmentControl()->selectSeg(QVDealSetter::kUnlockTab);
    EXPECT_EQ(wc->tradingItemImageName(), u"QVCommon_icon_calculator");
    EXPECT_FALSE(wc->dealSetterVc()->tipsView()->isVisible());
    // At least one call is required, not exactly one; the exact count matters only for the
    // repeated selection below.
    EXPECT_GE(sideBarUpdates, 1);
    EXPECT_TRUE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("whetherCheckSshSetKey"))));
    // Clicking the selected tab again does nothing (no block call).
    const int updates = sideBarUpdates;
    wc->dealSetterVc()->segmentControl()->selectSeg(QVDealSetter::kUnlockTab);
    EXPECT_EQ(sideBarUpdates, updates);
}

TEST_F(SettingsWindow, TheShortcutsSlotTakesTheInstalledPageOrSaysItIsMissing)
{
    wc->showAndSelect(QVSetterWindowCtr::ShortcutsPage);
    // With no page installed, the slot holds a label that is found by its object name.
    EXPECT_TRUE(wc->currentVc()->findChild<QLabel*>(QStringLiteral("shortcutsPlaceholder")));

    // A QPointer becomes null if the widget is destroyed, so the checks below cannot compare
    // against a stale address.
    QPointer<QWidget> made;
    QVSettingsHooks::current().makeShortcutsPage = [&](QWidget* parent) {
        made = new QWidget(parent);
        return made.data();
    };
    // A second window is needed because wc has already filled its slot with the placeholder.
    QVSetterWindowCtr other;
    other.showAndSelect(QVSetterWindowCtr::ShortcutsPage);
    // The installed widget is itself the current page, not a child of some wrapper.
    EXPECT_EQ(other.currentVc(), made.data());
    EXPECT_TRUE(made->isVisible());
}

TEST_F(SettingsWindow, TheAlertsPageLoadsItsSettingsWithoutTheWindow)
{
    // Loading creates the alerts page on demand but must leave the window hidden.
    wc->reqSynPreferencesInfo();
    EXPECT_TRUE(wc->hasPage(QVSetterWindowCtr::AlertsPage));
    EXPECT_FALSE(wc->isVisible());
}

TEST_F(SettingsWindow, KeyboardMovesThroughTheControls)
{
    wc->showAndSelect(QVSetterWindowCtr::QuotesPage, 2);
    QApplication::setActiveWindow(wc.get());
    // Key and focus checks need an active window: hasFocus() is false for a widget in an inactive
    // one, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    QVHqSettingVC* page = wc->hqSetterVc();
    QCheckBox* depth = page->switchBox(QVHqSettingVC::Dept);
    depth->setFocus();
    ASSERT_TRUE(depth->hasFocus());
    // Space toggles and saves like a click.
    QTest::keyClick(depth, Qt::Key_Space);
    // Unchecked after one toggle means that the switch started checked; the stored preference must
    // follow it to false.
    EXPECT_FALSE(depth->isChecked());
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVStockTimeDeptTagsSwitch"))));
    // Tab moves on to another control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), depth);

    // Arrows move between the radio buttons of a group and choose.
    wc->selectTab(QVSetterWindowCtr::QuotesPage, 1);
    QRadioButton* first = page->frequencyButton(0);
    // Fixes the starting point at button 0, so one Right key leads to button 1 and the stored
    // value is 1.
    first->click();
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_TRUE(page->frequencyButton(1)->hasFocus());
    EXPECT_TRUE(page->frequencyButton(1)->isChecked());
    EXPECT_EQ(qv::preferenceInt(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVSetterOfferFrequencyKey"))), 1);

    QTest::keyClick(wc.get(), Qt::Key_Escape);
    EXPECT_FALSE(wc->isVisible());
}

// The window keeps one item looking chosen: the keyboard focus frame moves with the page shown,
// whether the page is picked by a click or opened by its caller; and it closes by its own control.
TEST_F(SettingsWindow, OneItemLooksChosenAndTheWindowClosesByItsControl)
{
    wc->showAndSelect(QVSetterWindowCtr::DisplayPage);
    QApplication::setActiveWindow(wc.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    wc->toolbarItem(QVSetterWindowCtr::DisplayPage)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(wc->toolbarItem(QVSetterWindowCtr::DisplayPage)->hasFocus());
    // Lists the toolbar items that have the focus. At most one widget can have it, so the result
    // is a single type, or empty when the focus is inside a page.
    const auto framed = [&] {
        QList<int> out;
        for (int type = 0; type < 6; ++type)
            if (wc->toolbarItem(type)->hasFocus())
                out << type;
        return out;
    };
    wc->toolbarItem(QVSetterWindowCtr::QuotesPage)->click();
    EXPECT_EQ(framed(), QList<int>{QVSetterWindowCtr::QuotesPage});
    // Index -1 selects no tab; the focus must follow the page even though no item was clicked.
    wc->showAndSelect(QVSetterWindowCtr::TradingPage, -1);
    EXPECT_EQ(framed(), QList<int>{QVSetterWindowCtr::TradingPage});
    // Focus in a page's own control stays there.
    wc->selectTab(QVSetterWindowCtr::QuotesPage, 2);
    QCheckBox* depth = wc->hqSetterVc()->switchBox(QVHqSettingVC::Dept);
    depth->setFocus();
    ASSERT_TRUE(depth->hasFocus());
    // Selecting the page already shown must not pull the focus from its switch to the toolbar, so
    // framed() is empty.
    wc->selectTab(QVSetterWindowCtr::QuotesPage);
    EXPECT_TRUE(depth->hasFocus());
    EXPECT_TRUE(framed().isEmpty());

    // Stops the test before the pointer is used in the lines below.
    ASSERT_NE(wc->closeButton(), nullptr);
    EXPECT_TRUE(wc->closeButton()->isVisible());
    wc->closeButton()->click();
    EXPECT_FALSE(wc->isVisible());
}
