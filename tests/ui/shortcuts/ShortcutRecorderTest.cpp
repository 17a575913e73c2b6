// The shortcut recorder: recording, the keys it handles itself, refusals, clearing, the
// application shortcuts it works beside.
#include "tests/ui/shortcuts/ShortcutUiSupport.h"

#include "data/shortcuts/QVShortcutValidator.h"
#include "ui/shortcuts/QVShortcutKeyRouter.h"
#include "tests/support/typeless/ForeignInput.h"

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr quint64 kCtrl = QVShortCut::kControl, kShift = QVShortCut::kShift, kOpt = QVShortCut::kOption;

class ShortcutRecorder : public shortcutui::ShortcutUiFixture {
protected:
    void SetUp() override
    {
        ShortcutUiFixture::SetUp();
        dc().registeHotKeys();
        window.resize(300, 100);
        auto* layout = new QVBoxLayout(&window);
        first = new QVShortcutView(&window);
        second = new QVShortcutView(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        entry = dc().shortcutForKeyId(QStringLiteral("KeyId_LockTrade"));
        first->setShortcutValue(entry);
        second->setShortcutValue(dc().shortcutForKeyId(QStringLiteral("KeyId_Buy")));
        first->setShortcutValueChange([this](const QVShortCutRef&) {
            ++changes;
            dc().savePreference();
        });
        activate(window);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&window, key, modifiers); }

    QWidget window;
    QVShortcutView* first = nullptr;
    QVShortcutView* second = nullptr;
    QVShortCutRef entry;
    int changes = 0;
};

} // namespace

TEST_F(ShortcutRecorder, KeysWhileRecording)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool stillRecording;
        qint64 code;       // the entry's key code afterwards
        quint64 flags;
        int beeps;
        const char* title; // the recorder's text afterwards
    } cases[] = {
        {"a letter alone is refused", Qt::Key_K, Qt::NoModifier, true, 37, kCtrl | kShift, 1, "键入新快捷键"},
        {"Shift+F5 is refused", Qt::Key_F5, Qt::ShiftModifier, true, 37, kCtrl | kShift, 1, "键入新快捷键"},
        {"Escape goes on", Qt::Key_Escape, Qt::NoModifier, true, 37, kCtrl | kShift, 0, "键入新快捷键"},
        {"Tab goes on", Qt::Key_Tab, Qt::NoModifier, true, 37, kCtrl | kShift, 0, "键入新快捷键"},
        {"a modifier alone goes on", Qt::Key_Control, Qt::ControlModifier, true, 37, kCtrl | kShift, 0, "键入新快捷键"},
        {"a free combination is taken", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, false, 40, kCtrl | kShift, 0, "Ctrl+Shift+K"},
        {"Delete clears", Qt::Key_Backspace, Qt::NoModifier, false, -1, 0, 0, "记录快捷键"},
        {"Forward Delete clears", Qt::Key_Delete, Qt::NoModifier, false, -1, 0, 0, "记录快捷键"},
    };
    for (const Case& c : cases) {
        entry->setKeyCode(37);
        entry->setModifierFlags(kCtrl | kShift);
        QVShortcutMonitor::sharedMonitor().unregisterAllShortcuts();
        dc().registeHotKeys();
        beeps = 0;
        first->setRecording(true);
        ASSERT_TRUE(first->isRecording());
        EXPECT_EQ(QVShortcutMonitor::sharedMonitor().recordingCut()->keyId(), u"KeyId_LockTrade");
        press(c.key, c.modifiers);
        EXPECT_EQ(first->isRecording(), c.stillRecording) << c.what;
        EXPECT_EQ(entry->keyCode(), c.code) << c.what;
        EXPECT_EQ(entry->modifierFlags(), c.flags) << c.what;
        EXPECT_EQ(beeps, c.beeps) << c.what;
        EXPECT_EQ(first->titleText(), QString::fromUtf8(c.title)) << c.what;
        // The hot key follows the entry at once; the table is saved.
        const QVHotKey* key = hotKey(QStringLiteral("KeyId_LockTrade"));
        if (c.code == -1) {
            EXPECT_FALSE(key) << c.what;
            EXPECT_EQ(storedCode(QStringLiteral("KeyId_LockTrade")), -1) << c.what;
        } else {
            ASSERT_TRUE(key) << c.what;
            EXPECT_EQ(key->shortcut().keyCode(), c.code) << c.what;
        }
        if (!c.stillRecording)
            EXPECT_FALSE(QVShortcutMonitor::sharedMonitor().recordingCut()) << c.what;
        first->setRecording(false);
    }
    // After a clear, a new key registers normally.
    first->setRecording(true);
    press(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(hotKey(QStringLiteral("KeyId_LockTrade")));
    EXPECT_EQ(hotKey(QStringLiteral("KeyId_LockTrade"))->shortcut().description(), u"⌃⇧J");
    EXPECT_EQ(storedCode(QStringLiteral("KeyId_LockTrade")), 38);
}

TEST_F(ShortcutRecorder, ClearedEntryNoLongerAnswersAndCloseKeyEndsRecording)
{
    // Clearing outside recording: a click on the clear mark.
    login.mainWindow.mainKey = true;
    QTest::mouseClick(first, Qt::LeftButton, {}, first->hintRect().center());
    EXPECT_FALSE(first->isRecording());
    EXPECT_EQ(entry->keyCode(), -1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(storedCode(QStringLiteral("KeyId_LockTrade")), -1);
    press(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(login.mainWindow.calls.isEmpty()) << "the old combination does nothing";

    // The platform's close key ends the recording and closes the window as usual.
    auto* close = new QShortcut(QKeySequence::Close, &window);
    QObject::connect(close, &QShortcut::activated, &window, &QWidget::close);
    QTest::mouseClick(first, Qt::LeftButton, {}, first->shortcutRect().center());
    ASSERT_TRUE(first->isRecording());
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->isRecording(); }, qvtest::deadlineMs(5000)));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(entry->keyCode(), -1);
}

TEST_F(ShortcutRecorder, MouseHintAndOneRecorderAtATime)
{
    // Not recording and assigned: the shortcut area starts recording.
    QTest::mouseClick(first, Qt::LeftButton, {}, first->shortcutRect().center());
    ASSERT_TRUE(first->isRecording());
    EXPECT_EQ(first->markText(), QString(QChar(0x238B)));
    // The hint strip while recording an assigned entry offers to restore it; a click there ends
    // the recording with the old combination.
    QTest::mouseMove(first, first->hintRect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->isHinting(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(first->titleText(), u"还原快捷键");
    QTest::mouseClick(first, Qt::LeftButton, {}, first->hintRect().center());
    EXPECT_FALSE(first->isRecording());
    EXPECT_EQ(entry->description(), u"⌃⇧L");
    EXPECT_EQ(changes, 0);

    // An unassigned recorder starts on any click and offers "取消" in its hint strip.
    QTest::mouseMove(second, second->hintRect().center());
    QTest::mouseClick(second, Qt::LeftButton, {}, second->hintRect().center());
    EXPECT_TRUE(second->isRecording());
    EXPECT_EQ(second->titleText(), u"取消");
    // Starting the first ends the second.
    QTest::mouseMove(first, first->shortcutRect().center());
    QTest::mouseClick(first, Qt::LeftButton, {}, first->shortcutRect().center());
    EXPECT_TRUE(first->isRecording());
    EXPECT_FALSE(second->isRecording());
    EXPECT_EQ(QVShortcutView::currentRecorder(), first);
    // Another window becoming active ends the recording.
    QWidget other;
    other.resize(100, 100);
    activate(other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->isRecording(); }, qvtest::deadlineMs(5000)));
    EXPECT_FALSE(QVShortcutMonitor::sharedMonitor().recordingCut());
}

TEST_F(ShortcutRecorder, CombinationHeldElsewhereIsExplainedAndRecordingGoesOn)
{
    QVShortcutValidator::sharedValidator().setMainMenuProvider([] {
        return QList<QVMenuKeyItem>{{QStringLiteral("编辑"), {}, {{QStringLiteral("查找"), {QKeySequence(QStringLiteral("Ctrl+Alt+K"))}, {}}}}};
    });
    first->setRecording(true);
    press(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(alerts[0].message, u"按键组合“Ctrl+Alt+K”无法使用");
    EXPECT_EQ(alerts[0].informativeText, QVShortcutValidator::sharedValidator().takByMenuTipDescF().arg(u"查找"));
    EXPECT_EQ(alerts[0].buttons, QStringList{QStringLiteral("确认")});
    EXPECT_TRUE(first->isRecording());
    EXPECT_EQ(first->titleText(), u"键入新快捷键");
    EXPECT_EQ(entry->keyCode(), 37);
    // Recording still takes the next key.
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(entry->description(), u"⌃⇧K");
    QVShortcutValidator::sharedValidator().setMainMenuProvider(nullptr);
}

TEST_F(ShortcutRecorder, ApplicationShortcutsAnswerOnlyInTheTerminalsWindowsAndLeaveTextFieldsTheirKeys)
{
    QWidget mainWindow;
    auto* field = new QLineEdit(QStringLiteral("abc"), &mainWindow);
    mainWindow.resize(200, 60);
    login.mainWindow.mainKey = false;
    struct KeyProbe : shortcuttest::RecordingMainWindow {
        QWidget* main = nullptr;
        bool isMainWindowKey() const override { return QApplication::activeWindow() == main; }
    } probe;
    probe.main = &mainWindow;
    QVShortcutDataCenter::setHotKeyDelegate(&probe);

    // Another window of the application: F5 is not taken.
    press(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_TRUE(probe.calls.isEmpty());

    activate(mainWindow);
    QTest::keyClick(&mainWindow, Qt::Key_F5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.calls == QStringList{QStringLiteral("SwitchKLine")}; }, qvtest::deadlineMs(5000)));

    // Ctrl+A belongs to the focused text field (select all), not to "add to watchlist".
    field->setFocus();
    field->deselect();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->selectedText(), u"abc");
    EXPECT_EQ(probe.calls.size(), 1);
    field->clearFocus();
    QTest::keyClick(&mainWindow, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.calls.size() == 2; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(probe.calls.last(), u"AddOptional");
    QVShortcutDataCenter::setHotKeyDelegate(&login.mainWindow);
}

// The router sees the keys of every object of the program, those of libraries built without type
// information too (a web page's content item): they are neither hot keys nor a recorder's, and
// reach their object untouched; a widget's key still goes to its hot key.
TEST(ShortcutKeyRouter, KeysOfObjectsOfTypesItCannotReadPassOnUntouched)
{
    QVShortcutKeyRouter router;
    QStringList seen;
    const int handlerOwner = 0;
    router.addHotKey(7, QKeyCombination(Qt::Key_A));
    router.setHotKeyHandler(&handlerOwner, [&](quint32 id) {
        seen << QStringLiteral("hot key %1").arg(id);
        return true;
    });
    QObject monitorOwner;
    router.setKeyMonitor(&monitorOwner, [&](QKeyEvent* key) {
        seen << QStringLiteral("recorder %1").arg(key->key());
        return false;
    });
    QObject holder;
    QObject* foreign = qvtest::makeObjectWithoutTypeInfo(&holder);
    EXPECT_TRUE(qvtest::handInputToObjectWithoutTypeInfo(foreign));
    EXPECT_TRUE(seen.isEmpty()) << seen.join(u", ").toStdString();

    QWidget window;
    window.resize(100, 40);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(seen, QStringList{QStringLiteral("hot key 7")});
}
