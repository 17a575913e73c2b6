// The hot-key table: defaults, merge with the stored table, display texts, registration and
// dispatch through the monitor, and the validator.
#include "tests/data/ShortcutTestSupport.h"

#include "data/shortcuts/QVShortcutKeys.h"
#include "data/shortcuts/QVShortcutValidator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

using shortcuttest::entry;

namespace {

class ShortcutTable : public ::testing::Test {
protected:
    void store(const QVariantMap& table)
    {
        QVPreferenceManager::setPreferenceValue(table, QVShortcutDataCenter::kHotKeyPreferenceKey);
    }
    QVariantMap stored() const
    {
        return QVPreferenceManager::getPreferenceValueByKey(QVShortcutDataCenter::kHotKeyPreferenceKey).toMap();
    }
    static QStringList storedIds(const QVariantMap& table)
    {
        QStringList ids;
        for (const QString& g : {QStringLiteral("General"), QStringLiteral("Market"), QStringLiteral("Trade")})
            for (const QVariant& v : table.value(g).toList())
                ids << v.toMap().value(QStringLiteral("KeyId")).toString();
        return ids;
    }

    shortcuttest::LoggedIn login;
};

constexpr quint64 kCtrl = QVShortCut::kControl, kCmd = QVShortCut::kCommand, kShift = QVShortCut::kShift,
                  kOpt = QVShortCut::kOption;

} // namespace

TEST_F(ShortcutTable, DefaultTableHasFortyOneEntriesInThreeGroupsWithTheExactIds)
{
    QVShortcutDataCenter& dc = login.dc();
    EXPECT_EQ(dc.generalHotKeys().size(), 3);
    EXPECT_EQ(dc.marketHotKeys().size(), 16);
    EXPECT_EQ(dc.tradeHotKeys().size(), 22);
    EXPECT_EQ(dc.shortCutMap().size(), 41);
    EXPECT_TRUE(dc.hadUpload());
    EXPECT_FALSE(dc.hadReqData());
    struct Case {
        const char* keyId;
        qint64 code;
        quint64 flags;
        const char* shown;
    } cases[] = {
        {"KeyId_LockTrade", 37, kCtrl | kShift, "⌃⇧L"},
        {"KeyId_OpenMini", 46, kCtrl, "⌃M"},
        {"KeyId_OpenList ", 37, kCtrl, "⌃L"},
        {"KeyId_DealDetail", 122, 0, "F1"},
        {"KeyId_MoveUpOptional", 126, kCmd, "⌘↑"},
        {"KeyId_QucikTrade", 111, 0, "F12"},
        {"KeyID_CancelAllOrders", -1, 0, ""},
        {"KeyId_OrderPriceMinus", -1, 0, ""},
    };
    for (const Case& c : cases) {
        const QVShortCutRef s = dc.shortcutForKeyId(QString::fromUtf8(c.keyId));
        ASSERT_TRUE(s) << c.keyId;
        EXPECT_EQ(s->keyCode(), c.code) << c.keyId;
        EXPECT_EQ(s->modifierFlags(), c.flags) << c.keyId;
        EXPECT_EQ(s->description(), QString::fromUtf8(c.shown)) << c.keyId;
        EXPECT_FALSE(s->keyDesc().isEmpty()) << c.keyId;
    }
    EXPECT_FALSE(dc.shortcutForKeyId(QStringLiteral("KeyId_OpenList"))) << "the id has its trailing blank";
    // The lists and the map hold the same objects.
    dc.generalHotKeys()[1]->setKeyCode(40);
    EXPECT_EQ(dc.shortcutForKeyId(QStringLiteral("KeyId_OpenMini"))->keyCode(), 40);
}

TEST_F(ShortcutTable, StoredTableMergesOverTheDefaults)
{
    // No Trade group; the mini window unassigned; an unknown id; "KeyId_OpenList" without its
    // blank; numbers as texts; the same id twice (the later wins).
    store({{QStringLiteral("General"),
            QVariantList{entry(QStringLiteral("KeyId_OpenMini"), -1, 0),
                         entry(QStringLiteral("KeyId_OpenList"), 40, kCtrl),
                         entry(QStringLiteral("KeyId_Gone"), 5, kCtrl)}},
           {QStringLiteral("Market"),
            QVariantList{entry(QStringLiteral("KeyId_F10"), QStringLiteral("101"), QStringLiteral("1048576")),
                         entry(QStringLiteral("KeyId_AdjFwd"), 11, kCtrl), entry(QStringLiteral("KeyId_AdjFwd"), 3, kCmd),
                         entry(QStringLiteral("KeyId_AddAlert"), QVariant())}},
           {QStringLiteral("Trade"), QStringLiteral("not a list")}});
    QVShortcutDataCenter& dc = login.dc();
    struct Case {
        const char* keyId;
        qint64 code;
        quint64 flags;
    } cases[] = {
        {"KeyId_OpenMini", -1, 0},           // stored -1 beats the default Control+M
        {"KeyId_OpenList ", 37, kCtrl},      // the id without its blank matched nothing
        {"KeyId_F10", 101, kCmd},            // numeric texts read as numbers
        {"KeyId_AdjFwd", 3, kCmd},           // the later duplicate wins
        {"KeyId_AddAlert", -1, 0},           // an entry without a key code becomes unassigned
        {"KeyId_QucikTrade", 111, 0},        // the Trade group came from the defaults
        {"KeyId_Buy", -1, 0},
    };
    for (const Case& c : cases) {
        const QVShortCutRef s = dc.shortcutForKeyId(QString::fromUtf8(c.keyId));
        ASSERT_TRUE(s) << c.keyId;
        EXPECT_EQ(s->keyCode(), c.code) << c.keyId;
        EXPECT_EQ(s->modifierFlags(), c.flags) << c.keyId;
    }
    EXPECT_EQ(dc.tradeHotKeys().size(), 22);
    EXPECT_FALSE(dc.shortcutForKeyId(QStringLiteral("KeyId_Gone")));

    dc.savePreference();
    const QVariantMap saved = stored();
    const QStringList ids = storedIds(saved);
    EXPECT_EQ(ids.size(), 41);
    EXPECT_FALSE(ids.contains(QStringLiteral("KeyId_Gone"))) << "unknown ids disappear at the next save";
    EXPECT_FALSE(ids.contains(QStringLiteral("KeyId_OpenList")));
    const QVariantMap first = saved.value(QStringLiteral("General")).toList().value(1).toMap();
    EXPECT_EQ(first.value(QStringLiteral("KeyId")).toString(), u"KeyId_OpenMini");
    EXPECT_EQ(first.value(QStringLiteral("KeyCode")).toLongLong(), -1);
    EXPECT_EQ(first.value(QStringLiteral("KeyFlags")).toULongLong(), 0u);
    EXPECT_EQ(first.size(), 3) << "only KeyId, KeyCode and KeyFlags are stored";

    // Restoring the defaults gives Command+up back to the context menus.
    dc.shortcutForKeyId(QStringLiteral("KeyId_MoveUpOptional"))->setKeyCode(-1);
    dc.resetHotKeyData();
    const QVShortCutRef up = dc.shortCutMap().value(QStringLiteral("KeyId_MoveUpOptional"));
    EXPECT_EQ(up->keyCodeStringForKeyEquivalent(), u"↑");
    EXPECT_EQ(up->modifierFlags(), kCmd);
    EXPECT_EQ(dc.shortcutForKeyId(QStringLiteral("KeyId_OpenMini"))->keyCode(), 46);
}

TEST_F(ShortcutTable, EachLoginBuildsItsOwnAccountsTable)
{
    login.dc().shortcutForKeyId(QStringLiteral("KeyId_OpenMini"))->setKeyCode(40);
    login.dc().savePreference();
    UserModel::currentUser().quitLogin();
    login.switchAccount(QStringLiteral("60000002"));
    EXPECT_EQ(login.dc().shortcutForKeyId(QStringLiteral("KeyId_OpenMini"))->keyCode(), 46);
    UserModel::currentUser().quitLogin();
    login.switchAccount(QStringLiteral("60000001"));
    EXPECT_EQ(login.dc().shortcutForKeyId(QStringLiteral("KeyId_OpenMini"))->keyCode(), 40);
}

TEST(ShortcutTexts, DisplayTextsAndQtKeys)
{
    struct Case {
        qint64 code;
        quint64 flags;
        const char* description;
        const char16_t* equivalent;
        QKeyCombination qt;
        const char* shown = ""; // as the screens show it on Linux
    } cases[] = {
        {96, 0, "F5", u"\uF708", QKeyCombination(Qt::Key_F5), "F5"},
        {122, kCtrl, "⌃F1", u"\uF704", QKeyCombination(Qt::ControlModifier, Qt::Key_F1), "Ctrl+F1"},
        {80, 0, "F19", u"\uF716", QKeyCombination(Qt::Key_F19)},
        {125, kCmd, "⌘↓", u"↓", QKeyCombination(Qt::ControlModifier, Qt::Key_Down), "Ctrl+Down"},
        {37, kCtrl | kShift, "⌃⇧L", u"l", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L), "Ctrl+Shift+L"},
        {40, kCtrl | kOpt | kShift | kCmd, "⌃⌥⇧⌘K", u"k",
         QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_K), "Ctrl+Alt+Shift+K"},
        {49, kCmd, "⌘Space", u" ", QKeyCombination(Qt::ControlModifier, Qt::Key_Space), "Ctrl+Space"},
        {-1, kCmd, "⌘", u"", QKeyCombination(Qt::Key_unknown), "Ctrl+"},
        {-1, kCtrl | kCmd, "⌃⌘", u"", QKeyCombination(Qt::Key_unknown), "Ctrl+"},
        {36, 0, "↩", u"↩", QKeyCombination(Qt::Key_Return), "Return"},
        {84, kCtrl, "⌃2", u"2", QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_2), "Ctrl+2"},
        {115, 0, "↖", u"↖", QKeyCombination(Qt::Key_Home), "Home"},
        {-1, 0, "", u"", QKeyCombination(Qt::Key_unknown)},
        {-1, kCtrl, "⌃", u"", QKeyCombination(Qt::Key_unknown), "Ctrl+"},
        {QVShortCut::kNoKey, 0, "", u"", QKeyCombination(Qt::Key_unknown)},
    };
    for (const Case& c : cases) {
        const QVShortCut s(c.code, c.flags);
        EXPECT_EQ(s.description(), QString::fromUtf8(c.description)) << c.code;
        if (*c.shown)
            EXPECT_EQ(s.displayText(), QString::fromUtf8(c.shown)) << c.code;
        EXPECT_EQ(s.keyCodeStringForKeyEquivalent(), QString::fromUtf16(c.equivalent)) << c.code;
        EXPECT_EQ(s.keyCombination(), c.qt) << c.code;
        if (c.qt.key() != Qt::Key_unknown) {
            // A press of the keys records them as Control (Command has no key of its own here).
            const QVShortCut back = QVShortCut::fromKeyCombination(c.qt);
            const quint64 recorded = (c.flags & kCmd) ? (c.flags & ~kCmd) | kCtrl : c.flags;
            EXPECT_TRUE(back.sameCombination(QVShortCut(c.code, recorded)))
                << c.code << " back " << back.keyCode() << "/" << back.modifierFlags();
            EXPECT_EQ(back.keyCombination(), s.keyCombination()) << c.code;
        }
    }
    EXPECT_EQ(QVShortCut(96, 0).keyCodeString(), u"F5");
    EXPECT_EQ(QVShortCut(0, kCmd | kCtrl).carbonFlags(), 0x1100u);
    EXPECT_EQ(QVShortCut(QVShortCut::kNoKey, 0).carbonKeyCode(), 0u);

    // Shifted symbols are their base key; a press keeps the four modifiers only.
    QKeyEvent bang(QEvent::KeyPress, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
    const QVShortCut fromBang = QVShortCut::shortcutWithEvent(bang);
    EXPECT_EQ(fromBang.keyCode(), 18);
    EXPECT_EQ(fromBang.modifierFlags(), kCtrl | kShift);
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier | Qt::GroupSwitchModifier | Qt::AltModifier);
    const QVShortCut fromKeypad = QVShortCut::shortcutWithEvent(keypad);
    EXPECT_EQ(fromKeypad.keyCode(), 87);
    EXPECT_EQ(fromKeypad.modifierFlags(), kOpt);
    // The Super key (Qt's Meta) belongs to the desktop: it is none of the table's modifiers.
    QKeyEvent super(QEvent::KeyPress, Qt::Key_Up, Qt::MetaModifier);
    EXPECT_EQ(QVShortCut::shortcutWithEvent(super).modifierFlags(), 0u);
    QKeyEvent shiftAlone(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(QVShortCut::shortcutWithEvent(shiftAlone).keyCodeString().isEmpty());

    // Flags are masked by the constructor, kept by the setter; archives read -1 back as no key.
    EXPECT_EQ(QVShortCut(0, 0xFFFFFFFF).modifierFlags(), QVShortCut::kModifierMask);
    QVShortCut raw(0, 0);
    raw.setModifierFlags(0x10000 | kCtrl);
    EXPECT_EQ(raw.modifierFlags(), 0x10000u | kCtrl);
    const QVShortCut restored = QVShortCut::unarchive(QVShortCut(-1, 0x10000).archive());
    EXPECT_EQ(restored.keyCode(), QVShortCut::kNoKey);
    EXPECT_EQ(QVShortCut::unarchive(raw.archive()).modifierFlags(), raw.modifierFlags());
}

TEST_F(ShortcutTable, RegistrationTakesAssignedEntriesOnceAndDispatchesThroughTheFilter)
{
    QVShortcutDataCenter& dc = login.dc();
    shortcuttest::FakeHotKeyBackend& keys = *login.backend;
    // Two entries with one combination: the second stays without a hot key.
    dc.shortcutForKeyId(QStringLiteral("KeyId_Buy"))->setKeyCode(122); // F1, as the deal detail
    const quint32 before = QVHotKey::lastCarbonID();
    dc.registeHotKeys();
    EXPECT_EQ(QVShortcutMonitor::sharedMonitor().hotKeyCount(), 20) << "assigned entries only, F1 once";
    EXPECT_EQ(keys.holderOf(122, 0), u"KeyId_DealDetail");
    EXPECT_EQ(QVHotKey::lastCarbonID(), before + 21) << "the refused registration used up an id as well";

    struct Case {
        qint64 code;
        quint64 flags;
        bool mainKey, listKey;
        bool taken;
        const char* call;
    } cases[] = {
        {46, kCtrl, false, false, true, "OpenMini"},      // answers at any time
        {37, kCtrl, false, false, true, "OpenList"},
        {111, 0, false, false, true, "QucikTrade"},
        {122, 0, false, false, false, nullptr},            // F1 with no terminal window key
        {122, 0, true, false, true, "DealDetail"},
        {96, 0, false, true, true, "SwitchKLine"},         // F5 with the list window key
        {126, kCmd, true, false, true, "MoveUp"},
        {109, 0, true, false, true, nullptr},              // F10: the controller does not offer it
    };
    for (const Case& c : cases) {
        login.mainWindow.calls.clear();
        login.mainWindow.mainKey = c.mainKey;
        login.mainWindow.listKey = c.listKey;
        EXPECT_EQ(keys.press(c.code, c.flags), c.taken) << c.code;
        EXPECT_TRUE(login.mainWindow.calls.isEmpty()) << "dispatch is queued, after the key event";
        QCoreApplication::processEvents();
        EXPECT_EQ(login.mainWindow.calls, c.call ? QStringList{QString::fromUtf8(c.call)} : QStringList()) << c.code;
    }

    // A trade entry that gets a key reaches the trade operation with its id.
    const QVShortCutRef sell = dc.shortcutForKeyId(QStringLiteral("KeyId_Sell"));
    sell->setKeyCode(1);
    sell->setModifierFlags(kCtrl | kShift);
    dc.registWithShortcut(*sell);
    dc.registWithShortcut(*sell); // already registered: nothing changes
    login.mainWindow.calls.clear();
    login.mainWindow.fastTradeKey = true;
    login.mainWindow.mainKey = false;
    EXPECT_TRUE(keys.press(1, kCtrl | kShift));
    QCoreApplication::processEvents();
    EXPECT_EQ(login.mainWindow.calls, QStringList{QStringLiteral("Trade:KeyId_Sell")});

    // After logout the actions do nothing and the ids continue.
    dc.unregisteHotKeys();
    EXPECT_TRUE(keys.held.empty());
    dc.registeHotKeys();
    const quint32 lastOfFirstLogin = QVHotKey::lastCarbonID();
    UserModel::currentUser().quitLogin();
    login.mainWindow.calls.clear();
    EXPECT_FALSE(keys.press(46, kCtrl)) << "held until the main window unregisters, but nobody takes it";
    QCoreApplication::processEvents();
    EXPECT_TRUE(login.mainWindow.calls.isEmpty());
    QVShortcutMonitor::sharedMonitor().unregisterAllShortcuts();
    login.dc().registeHotKeys();
    EXPECT_EQ(QVShortcutMonitor::sharedMonitor().hotKeyForKeyId(QStringLiteral("KeyId_LockTrade"))->carbonID(),
              lastOfFirstLogin + 1);
}

TEST_F(ShortcutTable, PressOfAnotherEntryWhileRecordingIsAConflictNotAnAction)
{
    QVShortcutDataCenter& dc = login.dc();
    dc.registeHotKeys();
    QVShortcutMonitor& monitor = QVShortcutMonitor::sharedMonitor();
    QStringList begun, conflicts;
    monitor.setBeginRecordingCallback([&](const QVShortCut& s) { begun << s.keyId(); });
    monitor.setConfictCallback([&](const QVShortCut& s) { conflicts << s.keyId(); });
    monitor.setRecordingCut(*dc.shortcutForKeyId(QStringLiteral("KeyId_AddOptional")));
    EXPECT_EQ(begun, QStringList{QStringLiteral("KeyId_AddOptional")});
    login.mainWindow.mainKey = true;

    EXPECT_TRUE(login.backend->press(2, kCtrl)); // Control+D of the delete entry
    EXPECT_TRUE(login.backend->press(0, kCtrl)); // Control+A, the recording entry's own key
    QCoreApplication::processEvents();
    EXPECT_EQ(conflicts, QStringList{QStringLiteral("KeyId_DelOptional")});
    EXPECT_EQ(login.mainWindow.calls, QStringList{QStringLiteral("AddOptional")});

    monitor.setRecordingCut(std::nullopt);
    EXPECT_EQ(begun.size(), 1);
    // Unregistering finds the hot key by id, whatever key the entry now holds.
    QVShortCutRef del = dc.shortcutForKeyId(QStringLiteral("KeyId_DelOptional"));
    del->setKeyCode(-1);
    monitor.unregisterShortcut(*del);
    EXPECT_FALSE(login.backend->holds(2, kCtrl));
    EXPECT_FALSE(monitor.isShortcutRegistered(*del));
}

TEST_F(ShortcutTable, ValidatorRules)
{
    QVShortcutValidator& v = QVShortcutValidator::sharedValidator();
    struct Case {
        qint64 code;
        quint64 flags;
        bool valid;
    } cases[] = {
        {96, 0, true},              // F5
        {96, kShift, false},        // Shift+F5
        {96, kCtrl, true},
        {111, kCmd, true},
        {105, 0, false},            // F13 alone
        {105, kCtrl, true},
        {40, kOpt, false},          // Option+K
        {40, kOpt | kShift, false},
        {40, kCtrl | kOpt, true},
        {49, kCmd, false},          // Command+Space
        {51, kCtrl, false},         // Delete
        {117, kCmd, false},         // Forward Delete
        {36, kCtrl, false},         // Return
        {53, kCtrl, false},         // Escape
        {0, 0, false},              // a letter alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.isShortcutValid(QVShortCut(c.code, c.flags)), c.valid) << c.code << "/" << c.flags;
    v.setAllowAnyShortcutWithOptionModifier(true);
    EXPECT_TRUE(v.isShortcutValid(QVShortCut(40, kOpt)));
    v.setAllowAnyShortcutWithOptionModifier(false);

    // In-table conflicts: another entry's combination, never the entry itself or unassigned ones.
    QVShortcutDataCenter& dc = login.dc();
    QVShortCut ctrlD(2, kCtrl);
    ctrlD.setKeyId(QStringLiteral("KeyId_AddOptional"));
    ASSERT_TRUE(v.isShortcutAlreadyTakenInSettingWithCut(ctrlD));
    EXPECT_EQ(v.isShortcutAlreadyTakenInSettingWithCut(ctrlD)->keyId(), u"KeyId_DelOptional");
    ctrlD.setKeyId(QStringLiteral("KeyId_DelOptional"));
    EXPECT_FALSE(v.isShortcutAlreadyTakenInSettingWithCut(ctrlD));
    // Keys that press alike are taken alike: Control+up is the default Command+up of the move key.
    QVShortCut ctrlUp(126, kCtrl);
    ctrlUp.setKeyId(QStringLiteral("KeyId_AddOptional"));
    ASSERT_TRUE(v.isShortcutAlreadyTakenInSettingWithCut(ctrlUp));
    EXPECT_EQ(v.isShortcutAlreadyTakenInSettingWithCut(ctrlUp)->keyId(), u"KeyId_MoveUpOptional");
    QVShortCut none(-1, 0);
    none.setKeyId(QStringLiteral("KeyId_Sell"));
    EXPECT_FALSE(v.isShortcutAlreadyTakenInSettingWithCut(none)) << "unassigned entries never conflict";
    (void)dc;

    // Held by another program, then by a menu item (a submenu's included).
    login.backend->system << QVShortCut(40, kCtrl | kOpt);
    QString why;
    EXPECT_TRUE(v.isShortcutAlreadyTakenBySystem(QVShortCut(40, kCtrl | kOpt), &why));
    EXPECT_EQ(why, v.hadUsedBySysTipDescF());
    const QList<QVMenuKeyItem> menu{
        {QStringLiteral("文件"), {}, {{QStringLiteral("关闭"), {QKeySequence(QStringLiteral("Ctrl+W"))}, {}},
                                     {QStringLiteral("更多"), {}, {{QStringLiteral("重做"), {QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}, {}}}}}},
        {QStringLiteral("帮助"), {QKeySequence(QStringLiteral("F1"))}, {}}};
    v.setMainMenuProvider([menu] { return menu; });
    struct MenuCase {
        qint64 code;
        quint64 flags;
        const char* title; // nullptr: free
    } menuCases[] = {
        {6, kCtrl | kShift, "重做"},   // inside a submenu's submenu
        {6, kCtrl, nullptr},          // Control+Z without Shift is free
        {13, kCtrl, "关闭"},
        {122, 0, "帮助"},
        {122, kCtrl, nullptr},
    };
    for (const MenuCase& c : menuCases) {
        why.clear();
        const bool taken = v.isShortcutAlreadyTakenBySystem(QVShortCut(c.code, c.flags), &why);
        EXPECT_EQ(taken, c.title != nullptr) << c.code << "/" << c.flags;
        if (c.title)
            EXPECT_EQ(why, v.takByMenuTipDescF().arg(QString::fromUtf8(c.title)));
    }
    EXPECT_TRUE(v.takByMenuTipDescF().contains(u"%1"));
    EXPECT_FALSE(v.isShortcutAlreadyTakenBySystem(QVShortCut(-1, kCtrl), nullptr));
}
