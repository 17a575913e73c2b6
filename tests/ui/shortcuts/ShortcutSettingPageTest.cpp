// The shortcuts page: groups, the hand-over of a key between entries, restoring the defaults,
// the retry bar, uploading once when the page is left, and how it looks in both skins.
#include "tests/ui/shortcuts/ShortcutUiSupport.h"

#include "tests/data/MemberBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVCustomButton.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/shortcuts/QVHotKeySettingCellView.h"
#include "ui/shortcuts/QVHotKeySettingVc.h"
#include "ui/shortcuts/ShortcutServices.h"
#include "ui/settings/QVSetterWindowCtr.h"
#include "ui/table/QVTableView.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Drives the shortcuts page with real key events and checks four places that must agree: the entry
// table, the registered hot keys, the stored preferences and the texts in the page's cells. The
// fixture registers the hot keys, then builds and activates a page; alerts land in a list and are
// answered from preset codes instead of being shown. A second fixture puts a local server and a
// member session underneath, so that uploads can be counted. The last tests open the page inside
// the settings window, where switching to another page counts as leaving it.
constexpr quint64 kCtrl = QVShortCut::kControl, kShift = QVShortCut::kShift;

class ShortcutPage : public shortcutui::ShortcutUiFixture {
protected:
    // The hot keys are registered before the page exists, so it opens on a live table. Activation
    // comes last because a recording ends when another window becomes active.
    void SetUp() override
    {
        ShortcutUiFixture::SetUp();
        dc().registeHotKeys();
        page = std::make_unique<QVHotKeySettingVc>();
        page->resize(640, 460);
        activate(*page);
    }
    // The page is destroyed before the base fixture takes its state down; left to the member's
    // destructor, it would outlive that step.
    void TearDown() override
    {
        page.reset();
        ShortcutUiFixture::TearDown();
    }
    // Searches the selected group alone, so a test must call selectGroup first for entries outside
    // the general group. The index in currentHotKeys is also the table row. An entry of another
    // group gives nullptr.
    QVShortcutView* recorderOf(const char* keyId)
    {
        for (int row = 0; row < page->currentHotKeys().size(); ++row)
            if (page->currentHotKeys()[row]->keyId() == QString::fromUtf8(keyId))
                return page->keyCellAt(row)->shortcutView();
        return nullptr;
    }
    // Checks the state after the call because a recorder may refuse to start, as it does during a
    // sync. A failed ASSERT leaves this helper, not the calling test.
    void startRecording(const char* keyId)
    {
        QVShortcutView* r = recorderOf(keyId);
        ASSERT_TRUE(r) << keyId;
        r->setRecording(true);
        ASSERT_TRUE(r->isRecording());
    }
    // Looks the entry up anew on each call. Restoring the defaults replaces the objects, so a
    // reference kept from before would show the old one.
    QVShortCutRef entry(const char* keyId) { return dc().shortcutForKeyId(QString::fromUtf8(keyId)); }

    std::unique_ptr<QVHotKeySettingVc> page;
};

// Samples near the left edge, at half the height of a 36 px row, to stay clear of the title.
QColor rowColour(QVHotKeySettingVc& page, int row)
{
    const QImage image = qvtest::renderWidget(*page.menuTableView());
    const int y = page.menuTableView()->rowViewportPosition(row) + 18;
    return image.pixelColor(4, y);
}

} // namespace

TEST_F(ShortcutPage, OpensOnTheGeneralGroupAndShowsEachGroupsLiveEntries)
{
    EXPECT_EQ(page->currentSelecRow(), 0);
    EXPECT_EQ(page->menuTitles(), (QStringList{QStringLiteral("通用快捷键"), QStringLiteral("行情快捷键"), QStringLiteral("交易快捷键")}));
    EXPECT_EQ(page->currentHotKeys(), dc().generalHotKeys());
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(*page->menuTableView()), {4, 18}, QColor(0xDC, 0xDC, 0xDC)));
    EXPECT_EQ(rowColour(*page, 1), QColor(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(page->hotKeyTableView()->columnWidth(1), 160);
    // The key column's 160 px and 24 px of free space make up the 184.
    EXPECT_EQ(page->hotKeyTableView()->columnWidth(0), page->tipView()->width() - 184);
    // The help mark reads on the page's grey (3:1 at least).
    page->helpBtn()->ensurePolished();
    // The button is polished first, since a style may set the palette no earlier than that.
    EXPECT_GE(qv::contrastRatio(page->helpBtn()->palette().color(QPalette::ButtonText), QColor(0xEC, 0xEC, 0xEC)), 3.0)
        << page->helpBtn()->palette().color(QPalette::ButtonText).name().toStdString();

    // Row 7 does not exist among the three groups and must show the same list as row 2. Row 0
    // comes last so that the colour checks after the loop find the general group chosen again.
    struct Case {
        int row;
        qsizetype entries;
        const char* firstShown;
    } cases[] = {{1, 16, "F1"}, {2, 22, "F12"}, {7, 22, "F12"}, {0, 3, "Ctrl+Shift+L"}};
    for (const Case& c : cases) {
        page->selectGroup(c.row);
        EXPECT_EQ(page->currentHotKeys().size(), c.entries) << c.row;
        EXPECT_EQ(page->keyCellAt(0)->shortcutView()->titleText(), QString::fromUtf8(c.firstShown)) << c.row;
        // Compares addresses: a copy in the cell would let an edit miss the table that is
        // registered and saved.
        EXPECT_EQ(page->keyCellAt(0)->shortcut().get(), page->currentHotKeys()[0].get()) << "the table's own object";
    }
    EXPECT_EQ(rowColour(*page, 0), QColor(0xDC, 0xDC, 0xDC));
    EXPECT_EQ(rowColour(*page, 2), QColor(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(page->keyCellAt(99), nullptr);
}

// Here the wanted key has a live hot key on another entry. The press must lead to the conflict
// alert instead of running that entry's action.
TEST_F(ShortcutPage, PressingAnotherEntrysHotKeyWhileRecordingOffersToMoveTheKey)
{
    page->selectGroup(1);
    // Lets main window actions run, so an empty call list below means that the press was held
    // back, not that the window was inactive.
    login.mainWindow.mainKey = true;
    // "取消": nothing changes, the other entry's action did not run.
    answers = {1001};
    startRecording("KeyId_AddOptional");
    QTest::keyClick(page.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 1; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(alerts[0].message, u"快捷键相冲突");
    EXPECT_TRUE(alerts[0].informativeText.contains(u"“删除自选”")) << alerts[0].informativeText.toStdString();
    // The answer codes follow the button order: 1000 is the first button, 1001 the second.
    EXPECT_EQ(alerts[0].buttons, (QStringList{QStringLiteral("确认"), QStringLiteral("取消")}));
    EXPECT_EQ(entry("KeyId_DelOptional")->description(), u"⌃D");
    EXPECT_EQ(entry("KeyId_AddOptional")->description(), u"⌃A");
    EXPECT_FALSE(QVShortcutView::currentRecorder()) << "the alert ended the recording";
    // Gives an action still waiting in the event queue its chance to run before the list is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(login.mainWindow.calls.isEmpty());

    // "确认": the key moves, the giver is unassigned, the table is saved and not yet uploaded.
    answers = {1000};
    startRecording("KeyId_AddOptional");
    QTest::keyClick(page.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 2; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(entry("KeyId_AddOptional")->description(), u"⌃D");
    // -1 marks an entry without a key. The giver has to lose its key in the table, its cell, the
    // store and the hot keys, or two entries would claim Ctrl+D.
    EXPECT_EQ(entry("KeyId_DelOptional")->keyCode(), -1);
    EXPECT_EQ(recorderOf("KeyId_DelOptional")->titleText(), u"记录快捷键");
    EXPECT_EQ(storedCode(QStringLiteral("KeyId_DelOptional")), -1);
    EXPECT_EQ(storedCode(QStringLiteral("KeyId_AddOptional")), 2);
    EXPECT_FALSE(dc().hadUpload());
    ASSERT_TRUE(hotKey(QStringLiteral("KeyId_AddOptional")));
    EXPECT_EQ(hotKey(QStringLiteral("KeyId_AddOptional"))->shortcut().description(), u"⌃D");
    EXPECT_FALSE(hotKey(QStringLiteral("KeyId_DelOptional")));
    EXPECT_FALSE(QVShortcutMonitor::sharedMonitor().recordingCut());
    // The moved key now answers for its new entry.
    login.mainWindow.calls.clear();
    QTest::keyClick(page.get(), Qt::Key_D, Qt::ControlModifier);
    // Ctrl+D removed from the watchlist before the move; now it must add, and exactly once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.mainWindow.calls == QStringList{QStringLiteral("AddOptional")}; }, qvtest::deadlineMs(5000)));
}

// With no hot key registered for the combination, nothing fires on the press, so the recorder has
// to search the table itself.
TEST_F(ShortcutPage, TableConflictWithoutAHotKeyIsFoundByTheRecorder)
{
    page->selectGroup(2);
    // The sell entry holds Ctrl+Shift+S in the table but has no hot key.
    entry("KeyId_Sell")->setKeyCode(1);
    // The setters change the entry alone and register nothing, which is what leaves Ctrl+Shift+S
    // without a hot key.
    entry("KeyId_Sell")->setModifierFlags(kCtrl | kShift);
    answers = {1000};
    startRecording("KeyId_Buy");
    QTest::keyClick(page.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 1; }, qvtest::deadlineMs(5000)));
    EXPECT_TRUE(alerts[0].informativeText.contains(u"“卖出”"));
    EXPECT_EQ(entry("KeyId_Buy")->description(), u"⌃⇧S");
    EXPECT_EQ(entry("KeyId_Sell")->keyCode(), -1);
    ASSERT_TRUE(hotKey(QStringLiteral("KeyId_Buy")));
}

TEST_F(ShortcutPage, RestoreDefaultsAsksFirst)
{
    entry("KeyId_OpenMini")->setKeyCode(-1);
    entry("KeyId_OpenMini")->setModifierFlags(0);
    // Changing the entry does not remove its hot key, so that is done by hand to make the entry
    // fully unassigned.
    QVShortcutMonitor::sharedMonitor().unregisterShortcut(*entry("KeyId_OpenMini"));
    answers = {1001};
    page->resetBtnClick();
    // No wait is needed: resetBtnClick returns after the alert has been answered.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, u"恢复默认键位");
    EXPECT_EQ(alerts[0].informativeText, u"是否将所有的快捷键恢复成默认键位?");
    EXPECT_EQ(entry("KeyId_OpenMini")->keyCode(), -1);

    answers = {1000};
    page->resetBtnClick();
    EXPECT_EQ(entry("KeyId_OpenMini")->description(), u"⌃M");
    EXPECT_EQ(storedCode(QStringLiteral("KeyId_OpenMini")), 46);
    ASSERT_TRUE(hotKey(QStringLiteral("KeyId_OpenMini")));
    // The three groups hold 3 + 16 + 22 = 41 entries, but 20 hot keys are registered: an entry in
    // the table does not imply a hot key.
    EXPECT_EQ(QVShortcutMonitor::sharedMonitor().hotKeyCount(), 20);
    EXPECT_EQ(page->currentHotKeys()[1].get(), entry("KeyId_OpenMini").get()) << "the page shows the new objects";
    EXPECT_EQ(page->keyCellAt(1)->shortcutView()->titleText(), u"Ctrl+M");
}

// With no server the bar shows from the start, and a failed retry must leave it there for another
// try.
TEST_F(ShortcutPage, RetryBarWithoutAServer)
{
    EXPECT_TRUE(page->isTipViewShown());
    EXPECT_EQ(page->topMargin(), QVHotKeySettingVc::kBarTopMargin);
    page->tipBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 1; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(alerts[0].message, u"快捷键云同步");
    EXPECT_EQ(alerts[0].informativeText, u"同步失败");
    EXPECT_EQ(alerts[0].iconName, u"QVTrade_alarm2");
    EXPECT_TRUE(page->isTipViewShown());
    // isHidden reads the indicator's own flag, so the check does not depend on whether its parents
    // are visible.
    EXPECT_TRUE(page->indicator()->isHidden());
    // Help: nothing configured, nothing opened (and nothing breaks).
    page->helpBtnClick();
}

namespace {

// Adds a backend process and a member session, for tests where a sync can succeed.
class ShortcutPageWithServer : public ShortcutPage {
protected:
    // Server, session and launch settings are in place before the page is built, so its first look
    // at the sync state already finds them. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        ASSERT_TRUE(backend.openMemberSession(QStringLiteral("sid-page")));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(QStringLiteral("sid-page"));
        ShortcutPage::SetUp();
    }
    // Undoes the setup in reverse: the page goes while server and session still stand, then the
    // session id, then the launch settings.
    void TearDown() override
    {
        ShortcutPage::TearDown();
        UserModel::currentUser().setSid(QString());
        launch.reset();
    }
    // Asks the server how many preference requests arrived. The client's own hadUpload flag could
    // not tell one upload from two.
    int uploads()
    {
        return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), QStringLiteral("/memberpref/setPref")}})
            .value(u"count")
            .toInt();
    }
    // Declared before launch, which is built from it, so it is also destroyed after it.
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace

TEST_F(ShortcutPageWithServer, RetrySucceedsAndLeavingThePageUploadsOnceAfterAChange)
{
    page->tipBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 1; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(alerts[0].informativeText, u"同步成功");
    EXPECT_EQ(alerts[0].iconName, u"QVTrade_answer2");
    EXPECT_FALSE(page->isTipViewShown());
    EXPECT_EQ(page->topMargin(), QVHotKeySettingVc::kTopMargin);

    // Leaving without a change sends nothing.
    page->hide();
    // Shows the page again, so that the next hide counts as leaving it once more.
    activate(*page);
    EXPECT_EQ(uploads(), 0);

    // A change, then leaving: one upload.
    startRecording("KeyId_LockTrade");
    QTest::keyClick(page.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // Recording a key saves it locally; the upload waits until the page is left.
    EXPECT_FALSE(dc().hadUpload());
    page->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dc().hadUpload(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(uploads(), 1);
    activate(*page);
    page->hide();
    QTest::qWait(0);
    // The second leave follows no new change, so the count stays at 1.
    EXPECT_EQ(uploads(), 1);
}

// Covers both phases of a retry: waiting for the answer, and the alert that reports it.
TEST_F(ShortcutPageWithServer, NoKeyIsRecordedWhileARetryRunsOrItsAlertShows)
{
    startRecording("KeyId_LockTrade");
    // Starts as true, so the check below also fails if the runner was never called.
    bool recordingAtAlert = true;
    // Replaces the fixture's runner to look at the recorder at the very moment the alert would
    // show. It adds to the alert list itself because the waits below count on that.
    QVShortcutAlert::setRunner([&](const QVShortcutAlert& alert, QWidget*) {
        alerts << alert;
        recordingAtAlert = QVShortcutView::currentRecorder() != nullptr;
        return 1000;
    });
    page->tipBtnClick();
    // Checked straight after the click, with no event loop in between: the recording ends before
    // the request is answered.
    EXPECT_FALSE(QVShortcutView::currentRecorder()) << "the retry ends the recording";
    ASSERT_TRUE(page->isSyncing());
    // A click on a recorder while the answer is awaited starts nothing.
    QVShortcutView* recorder = recorderOf("KeyId_LockTrade");
    ASSERT_TRUE(recorder);
    // A refused start is silent: the call returns normally and the recorder stays idle.
    recorder->setRecording(true);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(page->resetBtn()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 1; }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(alerts[0].informativeText, u"同步成功");
    EXPECT_FALSE(recordingAtAlert) << "the alert would take the keys of a recording";
    EXPECT_FALSE(page->isSyncing());
    EXPECT_TRUE(page->resetBtn()->isEnabled());

    // Afterwards keys are recorded again.
    startRecording("KeyId_LockTrade");
    QTest::keyClick(page.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(entry("KeyId_LockTrade")->modifierFlags(), kCtrl | kShift);
    // The default is Ctrl+Shift+L, so the modifiers look the same as before and the letter proves
    // that the new key was recorded.
    EXPECT_EQ(entry("KeyId_LockTrade")->description(), u"⌃⇧K");
}

// The parameter is a skin ID. The page under test is the one inside the settings window, so this
// builds on the base fixture and not on ShortcutPage.
class ShortcutPageLooks : public shortcutui::ShortcutUiFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShortcutPageLooks, PageInEachSkin)
{
    // The skin is switched before the window is built, so the page is created in it.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(GetParam());
    QVSkinThemeManager::shareSkinManager().updateRedGreenColor(false);
    const QString skin = GetParam() == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
    // Fills the settings window's shortcuts slot; without it the cast below would find no page.
    qv::installShortcutServices();
    QVSetterWindowCtr window;
    window.showAndSelect(QVSetterWindowCtr::ShortcutsPage);
    auto* page = qobject_cast<QVHotKeySettingVc*>(window.currentVc());
    ASSERT_TRUE(page);
    activate(window);
    page->selectGroup(1);
    page->keyCellAt(2)->shortcutView()->setRecording(true);
    const QImage shot = qvtest::saveShot(window, QStringLiteral("shortcut-page-%1.png").arg(skin));
    // Child geometries count from the page, but the shot covers the whole window, so each area is
    // moved by this offset.
    const QPoint origin = page->mapTo(&window, QPoint(0, 0));
    // The page's ground, the chosen group, the retry bar's link, texts and recorders drawn.
    EXPECT_TRUE(qvtest::colorAt(shot, origin + QPoint(5, 200), page->bgColor()));
    const QRect menu = page->menuTableView()->geometry().translated(origin);
    // Group 1 is chosen: one 36 px row down and 18 px to the middle of the next gives 54. The row
    // above, sampled at 18, must show the plain ground.
    EXPECT_TRUE(qvtest::colorAt(shot, menu.topLeft() + QPoint(4, 36 + 18), page->tableSelectColor()));
    EXPECT_TRUE(qvtest::colorAt(shot, menu.topLeft() + QPoint(4, 18), page->bgColor()));
    EXPECT_TRUE(qvtest::hasColor(shot, page->tipView()->geometry().translated(origin), QColor(0x00, 0x8C, 0xFF), 30));
    const QRect table = page->hotKeyTableView()->geometry().translated(origin);
    EXPECT_TRUE(qvtest::hasColor(shot, table, page->leftTextColor(), 60)) << "descriptions and keys are drawn";
    QWidget* desc = page->hotKeyTableView()->indexWidget(page->hotKeyTableView()->model()->index(0, 0));
    ASSERT_TRUE(desc);
    const QRect descArea = QRect(desc->mapTo(&window, QPoint(0, 0)), desc->size());
    // A narrower area than the table check above, so the text of the recorders cannot satisfy it.
    EXPECT_TRUE(qvtest::hasColor(shot, descArea, page->leftTextColor(), 40)) << "the description in the text colour";
    // The current recorder is shared state, so the recording is ended while its window still
    // exists.
    QVShortcutView::endCurrentRecording();
}

// Gives the parameterised test its values, one run for each skin.
INSTANTIATE_TEST_SUITE_P(BothSkins, ShortcutPageLooks,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

// The settings window's shortcuts slot, filled by the shortcut services.
TEST_F(ShortcutPageWithServer, SettingsWindowShowsThePageAndLeavingItUploadsTheChange)
{
    qv::installShortcutServices();
    QVSetterWindowCtr window;
    window.showAndSelect(QVSetterWindowCtr::ShortcutsPage);
    // This page belongs to the settings window and is a different object from the fixture's own
    // page, though both show the same table.
    auto* shown = qobject_cast<QVHotKeySettingVc*>(window.currentVc());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    ASSERT_TRUE(QVShortcutMonitor::sharedMonitor().backend());

    // Row 0 of the general group is the trade lock entry, checked by its ID below.
    shown->keyCellAt(0)->shortcutView()->setRecording(true);
    activate(window);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(entry("KeyId_LockTrade")->description(), u"⌃⇧K");
    EXPECT_FALSE(dc().hadUpload());
    // Choosing another settings page must count as leaving, just as hide() does in the test above.
    window.showAndSelect(QVSetterWindowCtr::DisplayPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dc().hadUpload(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(uploads(), 1);
    window.showAndSelect(QVSetterWindowCtr::ShortcutsPage);
    qvtest::saveShot(window, QStringLiteral("settings-shortcuts-%1.png").arg(QVSkinThemeManager::shareSkinManager().skinID()));
}
