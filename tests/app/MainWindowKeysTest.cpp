// The main window's keyboard, menus and theme: typing starts a search only where no field takes
// the key; Escape closes the front auxiliary window; what a search pick opens; the hot-key
// actions against recording module pages; the menu items logged in and out; a theme switch
// rebuilds the window in the other skin (PNGs of both, probed).
#include "tests/app/MainWindowTestSupport.h"

#include "app/dialogs/QVDialogHandler.h"
#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "watchlist/compact/QVListWinWC.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "app/shell/QVKeyboardElf.h"
#include "tests/support/typeless/ForeignInput.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/search/QVStockSearchVc.h"
#include "ui/search/SearchView.h"
#include "ui/settings/QVDisplaySettingVC.h"
#include "ui/settings/QVSetterWindowCtr.h"
#include "ui/settings/QVSettingsHooks.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"
#include "models/watchlist/QVOptUIComponets.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>

#include <map>

namespace {

using mainwindowtest::MainWindowFixture;

// What a module page was asked to do.
struct PageLog {
    QList<QVariantMap> paths;
    // Holds an empty entry too when the page was asked to show no stock, so its size counts the
    // calls.
    QList<std::optional<QVStockItem>> shown;
    QStringList actions;
    // The actions the page claims to have. It starts empty, so a page refuses each key action
    // until a test adds the name here.
    QSet<QString> supported;
    // The last real stock shown; a call without a stock leaves it as it was.
    std::optional<QVStockItem> current;
    bool drawEditShown = false;
};

// Keyed by page. Asking for a page that has no log yet creates an empty one, so tests may fill in
// a log before the page is used. The map lives as long as the process, which is why the fixture
// clears it around each test.
std::map<int, PageLog>& logs()
{
    static std::map<int, PageLog> l;
    return l;
}

// Stands in for a module page with a bare widget. What it is asked goes to the shared log and not
// into the object, so the record can be read without reaching the page and stays when the page is
// destroyed.
class RecordingPage : public QVMainModule {
public:
    explicit RecordingPage(Page page) : m_page(page), m_view(std::make_unique<QWidget>()) {}
    QWidget* view() override { return m_view.get(); }
    void showStock(const std::optional<QVStockItem>& stock) override
    {
        log().shown << stock;
        if (stock)
            log().current = stock;
    }
    void selectPath(const QVariantMap& path, const QVStockItem&) override { log().paths << path; }
    std::optional<QVStockItem> currentStock() const override { return logs()[m_page].current; }
    bool isKLineDrawEditWindowVisible() const override { return logs()[m_page].drawEditShown; }
    // A refused action is not logged, so an action list shows what the page accepted and not what
    // the window tried. A test that expects an entry has to add the name to the supported set
    // first.
    bool keyAction(const QString& action) override
    {
        if (!log().supported.contains(action))
            return false;
        log().actions << action;
        return true;
    }

private:
    PageLog& log() { return logs()[m_page]; }
    Page m_page;
    std::unique_ptr<QWidget> m_view;
};

// The stock most tests use as the selection: a Hong Kong security with data type 10000.
QVStockItem tencent()
{
    return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
}

// The main window with recording pages in place of the real modules, so the tests see what the
// window asks of a page without any page content.
class MainWindowKeys : public MainWindowFixture {
protected:
    // The order matters: the logs are emptied and the factory is installed before the window is
    // set up, so the pages it makes are recorders and their first calls land in clean logs.
    void SetUp() override
    {
        logs().clear();
        QVMainModule::factoryForTesting() = [](QVMainModule::Page page, QVMainModuleHost&, const QVStockItem&) {
            return std::make_unique<RecordingPage>(page);
        };
        MainWindowFixture::SetUp();
        window->setUpMainWindow();
    }
    // The reverse order: the window goes first, while the logs its pages write to are still in
    // use. Then the factory is taken out, so later tests get the real modules again.
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QVMainModule::factoryForTesting() = nullptr;
        logs().clear();
    }
    // Focus and key handling depend on the window being active, and activation arrives from the
    // window system later, hence the wait. A failed assertion here returns from this helper only;
    // the calling test goes on.
    void showActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QLineEdit* searchField() { return window->stockSearchVc()->searchView()->searchFiled(); }
    // Sends a press and a release straight to the given widget, whatever has the focus. The events
    // pass the application's event filters on the way, and both are handled before the call
    // returns.
    void type(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(to, &press);
        QApplication::sendEvent(to, &release);
    }
    // Builds a search result. The search type sets the kind: -1 a security, 0 an indicator, 1 a
    // board, 2 a ranking. For indicators and rankings the type carries the number to open, for
    // boards the market and stock type choose the list. The code and name are the same for all
    // kinds.
    std::shared_ptr<QVStockModel> entry(int searchType, qint64 type = 0, qint64 market = 0, qint64 stockType = 0)
    {
        auto m = std::make_shared<QVStockModel>();
        m->setSecurityCode(QStringLiteral("00700.HK"));
        m->setName(QStringLiteral("腾讯控股"));
        m->setDataType(QStringLiteral("10000"));
        m->setSearchType(searchType);
        m->setType(type);
        m->setMarketType(market);
        m->setStockType(stockType);
        return m;
    }
};

} // namespace

// The keyboard elf sees the keys and presses of every object of the program, those of libraries
// built without type information too (a web page's content item): they are no user activity of
// the program's windows and reach their object untouched; a key of the main window still is.
TEST(KeyboardElf, KeysAndPressesOfObjectsOfTypesItCannotReadPassOnUntouched)
{
    // Writes down the callbacks in the order they come. Both key callbacks return false, so the
    // recorder claims no key for itself.
    struct Recorder : KeyboardElfDelegate {
        void keyboardElfKeyOrMouseDown(QVKeyboardElf*) override { calls << QStringLiteral("down"); }
        bool keyboardElfKeyDownEvent(QVKeyboardElf*, QKeyEvent* event, QWidget*) override
        {
            calls << QStringLiteral("key %1").arg(event->key());
            return false;
        }
        bool keyboardElfDidInput(QVKeyboardElf*, QKeyEvent*) override
        {
            calls << QStringLiteral("input");
            return false;
        }
        QWidget* keyboardElfMainWindow() const override { return main; }
        QStringList calls;
        QWidget* main = nullptr;
    } recorder;
    QWidget main;
    main.resize(100, 40);
    recorder.main = &main;
    // Declared after the recorder and the widget, so it is destroyed before them and does not
    // outlive the delegate it points to.
    QVKeyboardElf elf;
    elf.setDelegate(&recorder);
    elf.beginMonitor();
    QObject holder;
    QObject* foreign = qvtest::makeObjectWithoutTypeInfo(&holder);
    EXPECT_TRUE(qvtest::handInputToObjectWithoutTypeInfo(foreign));
    EXPECT_TRUE(recorder.calls.isEmpty()) << recorder.calls.join(u", ").toStdString();

    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&main, &typed);
    // (A key the program sends itself was seen to pass the application's filters twice.)
    ASSERT_GE(recorder.calls.size(), 3);
    // Only the first three calls are compared, since the same key may be reported again. For the
    // letter A they are "down", "key 65" and "input", so the activity report comes before the key
    // itself.
    EXPECT_EQ(recorder.calls.mid(0, 3), (QStringList{QStringLiteral("down"), QStringLiteral("key %1").arg(int(Qt::Key_A)), QStringLiteral("input")}));
}

TEST_F(MainWindowKeys, PrintableKeysStartASearchOnlyOutsideFields)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        bool starts;
    };
    // An empty text is not enough to tell the cases apart: Control with A, Delete and Backspace
    // all carry a control character, and the keypad's 5 has the same text as the main row's 5 and
    // differs by its modifier alone. The blank is printable and still starts nothing.
    const Case cases[] = {
        {"digit", Qt::Key_0, Qt::NoModifier, "0", true},
        {"Shift with a letter", Qt::Key_A, Qt::ShiftModifier, "A", true},
        {"Control", Qt::Key_A, Qt::ControlModifier, "\x01", false},
        {"Alt", Qt::Key_B, Qt::AltModifier, "b", false},
        {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", false},
        {"function key", Qt::Key_F5, Qt::NoModifier, "", false},
        {"arrow", Qt::Key_Left, Qt::NoModifier, "", false},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", false},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", false},
        {"blank", Qt::Key_Space, Qt::NoModifier, " ", false},
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        EXPECT_EQ(QVKeyboardElf::mayStartSearch(e), c.starts) << c.name;
    }

    showActive();
    // The page has to claim the action, or its log would stay empty even if the window asked for
    // it.
    logs()[QVMainModule::Market].supported << QStringLiteral("closeHomePopWindows");
    // Old text in the box shows whether it is emptied first: the result has to be "0" and not
    // "stale0".
    window->stockSearchVc()->setSearchTfString(QStringLiteral("stale"));
    window->contentBgView()->setFocus();
    type(window->contentBgView(), Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    EXPECT_EQ(window->stockSearchVc()->searchTfString(), u"0") << "the emptied box takes the key";
    EXPECT_EQ(window->focusWidget(), searchField());
    EXPECT_EQ(logs()[QVMainModule::Market].actions, QStringList{QStringLiteral("closeHomePopWindows")})
        << "the market home pages' board pop-ups close before the search";
    // The box has the focus now, so this key is appended to the text, giving "01", and does not
    // start a new search that would leave "1".
    type(searchField(), Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    EXPECT_EQ(window->stockSearchVc()->searchTfString(), u"01") << "typing on in the box is the box's own";

    // With the focus outside the box again the next letter starts afresh, so "01" is replaced by
    // "T".
    window->contentBgView()->setFocus();
    type(window->contentBgView(), Qt::Key_T, Qt::ShiftModifier, QStringLiteral("T"));
    EXPECT_EQ(window->stockSearchVc()->searchTfString(), u"T");

    window->contentBgView()->setFocus();
    // Neither key may clear the box or add to it, so the "T" from the search before has to survive
    // both.
    type(window->contentBgView(), Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    type(window->contentBgView(), Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    EXPECT_EQ(window->stockSearchVc()->searchTfString(), u"T") << "keypad and Delete start nothing";

    // A field of a page keeps its keys.
    auto* price = new QLineEdit(window->contentBgView());
    price->show();
    price->setFocus();
    // The count so far is kept because the earlier searches have already logged closings; only a
    // further one would be wrong.
    const qsizetype closes = logs()[QVMainModule::Market].actions.size();
    type(price, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(price->text(), u"7");
    EXPECT_EQ(window->stockSearchVc()->searchTfString(), u"T");
    EXPECT_EQ(logs()[QVMainModule::Market].actions.size(), closes) << "a field's key closes no pop-up";
    // The content view owns the field, which would otherwise stay in the window until it is torn
    // down.
    delete price;
}

TEST_F(MainWindowKeys, KeysInAuxiliaryWindowsStartNoSearchAndEscapeClosesThem)
{
    showActive();
    window->dialogHandler().showSpecifiedSectionWin(tencent());
    QWidget* boards = window->dialogHandler().window(QVDialogHandler::kSpecWindow);
    ASSERT_TRUE(boards);
    boards->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(boards));
    // The box is emptied first, so a search started by the next key would show up as text in it.
    window->stockSearchVc()->setSearchTfString(QString());
    type(boards, Qt::Key_6, Qt::NoModifier, QStringLiteral("6"));
    EXPECT_TRUE(window->stockSearchVc()->searchTfString().isEmpty());
    type(boards, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(boards->isVisible()) << "Escape closes the front auxiliary window";
    // Activation is handed over by the window system after the close, so it is waited for and not
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, qvtest::deadlineMs(5000)))
        << "the keyboard goes back to the main window";
    // The fast trade window, a window of its own (no owner the platform would hand the keyboard to).
    window->dialogHandler().fastTradeWin(tencent(), true, 0, false, {});
    QWidget* fast = window->dialogHandler().fastTradeWc();
    ASSERT_TRUE(fast);
    fast->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fast));
    type(fast, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(fast->isVisible()) << "Escape closes the fast trade window";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, qvtest::deadlineMs(5000)))
        << "no window holds the keyboard after the fast trade window closed";

    // Return on the stock tab with no field focused: the detail page's Return action.
    logs()[QVMainModule::StockDetail].supported << QStringLiteral("hotKeysForEnter");
    // The action has to reach the detail page, so the stock tab is shown first. The window is then
    // activated again and the focus put on the content view, which is no input field.
    window->swithToModule(qv::kModuleStock, tencent());
    showActive();
    window->contentBgView()->setFocus();
    type(window->contentBgView(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(logs()[QVMainModule::StockDetail].actions, QStringList{QStringLiteral("hotKeysForEnter")});
}

TEST_F(MainWindowKeys, SearchPicksOpenByTheirKind)
{
    // A security: the stock tab; on the panel tab the panel takes it instead.
    window->stockItemChangedWithSearchItem(entry(-1));
    EXPECT_EQ(window->currentTabType(), qv::kModuleStock);
    ASSERT_FALSE(logs()[QVMainModule::StockDetail].shown.isEmpty());
    EXPECT_EQ(logs()[QVMainModule::StockDetail].shown.last()->securityCode(), u"00700.HK");
    // The same pick is repeated with the panel tab in front: the tab has to stay and the panel's
    // page receives the stock.
    window->swithToModule(qv::kModulePanel, std::nullopt);
    window->stockItemChangedWithSearchItem(entry(-1));
    EXPECT_EQ(window->currentTabType(), qv::kModulePanel);
    // Exactly one call: the switch to the panel tab without a stock must not count as showing one.
    EXPECT_EQ(logs()[QVMainModule::Panel].shown.size(), 1);

    // An indicator: posted for the chart.
    QObject observer;
    // Filled by the observer below, which takes the object out of the notification; the pick's
    // type, 1004, is what has to arrive.
    QVariant indicator;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("KQVNotifySearchResult"),
                                                      [&](const QVNotification& n) { indicator = QVSocketNotifyCenter::objectOf(n); });
    window->stockItemChangedWithSearchItem(entry(0, 1004));
    EXPECT_EQ(indicator.toInt(), 1004);

    struct Case {
        const char* name;
        std::shared_ptr<QVStockModel> pick;
        int tab;
        QVMainModule::Page page;
        const char* first;
        // Null where the path has no second menu to compare, as for the strategy ranking.
        const char* second;
        bool sorted;
    };
    // The market numbers of a pick and the first menu's numbers differ: market 0 opens menu 1
    // (Hong Kong), market 2 menu 2 (US) and market 1 menu 3 (A-shares). A ranking goes by its own
    // number, so 2013 opens menu 2 and 3000 menu 3. The unknown 9999 falls back to menu 1 without
    // sorting, and 6002 leads to the strategy tab, where the ranking number itself is the first
    // menu.
    const Case cases[] = {
        {"Hong Kong industry board", entry(1, 0, 0, 7), 0, QVMainModule::Market, "1", "1010", false},
        {"US concept board", entry(1, 0, 2, 3), 0, QVMainModule::Market, "2", "2013", false},
        {"A-share industry board", entry(1, 0, 1, 7), 0, QVMainModule::Market, "3", "3008", false},
        {"US ranking 2013", entry(2, 2013), 0, QVMainModule::Market, "2", "2013", true},
        {"Hong Kong ranking 1011", entry(2, 1011), 0, QVMainModule::Market, "1", "1011", true},
        {"A-share ranking 3000", entry(2, 3000), 0, QVMainModule::Market, "3", "3000", true},
        {"unknown ranking", entry(2, 9999), 0, QVMainModule::Market, "1", "9999", false},
        {"strategy ranking 6002", entry(2, 6002), 2, QVMainModule::Strategy, "6002", nullptr, true},
    };
    for (const Case& c : cases) {
        // Each case starts on the stock tab, which is none of the expected tabs, so the tab seen
        // afterwards is the pick's doing.
        window->swithToModule(qv::kModuleStock, std::nullopt);
        window->stockItemChangedWithSearchItem(c.pick);
        EXPECT_EQ(window->currentTabType(), c.tab) << c.name;
        ASSERT_FALSE(logs()[c.page].paths.isEmpty()) << c.name;
        // The logs grow over the cases, so the newest path is the one that belongs to this pick.
        const QVariantMap path = logs()[c.page].paths.last();
        EXPECT_EQ(path.value(qv::kPathFirstMenu).toString(), QString::fromLatin1(c.first)) << c.name;
        if (c.second)
            EXPECT_EQ(path.value(qv::kPathSecondMenu).toString(), QString::fromLatin1(c.second)) << c.name;
        // Compared in both directions: a ranking has to be sorted by the change, and a board must
        // not be. A path without the key reads as an empty text and counts as unsorted.
        EXPECT_EQ(path.value(QStringLiteral("sortedBy")).toString() == u"highAndLowLimited", c.sorted) << c.name;
        if (c.sorted)
            EXPECT_EQ(path.value(QStringLiteral("orderDirection")).toInt(), 1) << c.name << " descending";
    }
}

TEST_F(MainWindowKeys, ASearchPickHandsTheKeyboardToThePageItOpens)
{
    showActive();
    struct Case {
        const char* name;
        int tab;
        QVMainModule::Page page;
    } cases[] = {
        {"from the market list: the stock page", qv::kModuleMarket, QVMainModule::StockDetail},
        {"on the stock page already", qv::kModuleStock, QVMainModule::StockDetail},
        {"on the panel tab: the panel", qv::kModulePanel, QVMainModule::Panel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->swithToModule(c.tab, std::nullopt);
        // A key sent to the window itself starts a search and puts the focus in the box, the state
        // from which the pick has to take it away.
        type(window.get(), Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        ASSERT_EQ(window->focusWidget(), searchField());
        // The pick goes in through the search's own controller and not the window's handler, so
        // what the box does with its focus after a pick is part of the test.
        window->stockSearchVc()->stockItemChangedWithStockItem(entry(-1));
        ASSERT_TRUE(pageView(c.page));
        EXPECT_EQ(window->focusWidget(), pageView(c.page)) << "the search box kept the keyboard";
        EXPECT_FALSE(searchField()->hasFocus());
    }
}

TEST_F(MainWindowKeys, HotKeysActOnTheCurrentSelection)
{
    UserModel& user = UserModel::currentUser();
    QVPreferenceManager::setPreferenceValue(false, QVDialogHandler::kNewDevicesLoginKey);
    user.setHasSetDealPwd(true);

    // Lock: nothing for an account that is not opened; locked asks for the password; unlocked locks.
    user.setStatus(QStringLiteral("1"));
    window->hotKeyEventForLockTrade();
    EXPECT_FALSE(window->dialogHandler().isSlotVisible(QVDialogHandler::kTradePwdWC));
    // Status 6 is an opened account, unlike status 1 above. Trading is still locked here, so the
    // key leads to the password window.
    user.setStatus(QStringLiteral("6"));
    window->hotKeyEventForLockTrade();
    EXPECT_TRUE(window->dialogHandler().isSlotVisible(QVDialogHandler::kTradePwdWC));
    EXPECT_EQ(window->dialogHandler().tradeType(), 4);
    // Closed so that the password window is out of the way before the unlocked case.
    window->dialogHandler().tradePwdWC()->close();
    // Being logged in to the stock account is what unlocked means here; the lock key has to clear
    // this flag, and the button's image follows it.
    user.setHasLoginStockAccount(true);
    window->hotKeyEventForLockTrade();
    EXPECT_FALSE(user.hasLoginStockAccount());
    EXPECT_EQ(window->dealLockImageName(), u"QVCommon_locktrade");

    // Index time-sharing charts on the stock tab.
    window->hotKeyEventForOpenHSITimeChart();
    EXPECT_EQ(window->currentTabType(), qv::kModuleStock);
    // The last entry is read because the log may hold earlier calls; the index has to be the
    // newest stock shown.
    EXPECT_EQ(logs()[QVMainModule::StockDetail].shown.last()->securityCode(), u"HSI.HK");
    window->hotKeyEventForOpenDJITimeChart();
    EXPECT_EQ(logs()[QVMainModule::StockDetail].shown.last()->securityCode(), u"DJI");

    // Page actions only where the page has them.
    logs()[QVMainModule::StockDetail].supported << QStringLiteral("hotKeysForF5") << QStringLiteral("hotKeysForCtrB");
    window->hotKeyEventForSwitchKLine();
    window->hotKeyEventForAdjFwd();
    window->hotKeyEventForAdjBwd();
    EXPECT_EQ(logs()[QVMainModule::StockDetail].actions,
              (QStringList{QStringLiteral("hotKeysForF5"), QStringLiteral("hotKeysForCtrB")}));
    window->swithToModule(qv::kModuleMarket, std::nullopt);
    window->hotKeyEventForSwitchKLine();
    EXPECT_EQ(logs()[QVMainModule::StockDetail].actions.size(), 2) << "not on the market tab";

    // Selection: a page's report, alerts not for boards, the fast trade window for the selection.
    QVStockItem board = QVStockItem::itemWithCode(QStringLiteral("BK1001"), QStringLiteral("board"), QStringLiteral("10007"));
    // Checks the premise: were the item no board by its stock type, the missing alert window below
    // would prove nothing.
    ASSERT_TRUE(board.stockType() == 7 || board.stockType() == 8) << "a board";
    window->setCurrentSelectedStockItem(board);
    window->hotKeyEventForAddAlert();
    EXPECT_FALSE(window->dialogHandler().isSlotVisible(QVDialogHandler::kStockWarningWindow));
    window->setCurrentSelectedStockItem(std::nullopt);
    EXPECT_EQ(window->currentSelectedStockItem()->securityCode(), u"BK1001") << "an empty report keeps the selection";
    // The same key with an ordinary security selected, to show that the alert window was held back
    // by the board and not by something else.
    window->setCurrentSelectedStockItem(tencent());
    window->hotKeyEventForAddAlert();
    EXPECT_TRUE(window->dialogHandler().isSlotVisible(QVDialogHandler::kStockWarningWindow));
    window->hotKeyEventForQucikTrade();
    ASSERT_TRUE(window->dialogHandler().fastTradeWc());
    EXPECT_EQ(window->dialogHandler().fastTradeWc()->stockItem()->securityCode(), u"00700.HK");
    window->hotKeyEventForOwnedSector();
    EXPECT_TRUE(window->dialogHandler().isSlotVisible(QVDialogHandler::kSpecWindow));

    // Trade keys: the trade page when it shows; not handled on the strategy tab.
    window->dialogHandler().fastTradeWc()->close();
    showActive();
    logs()[QVMainModule::Trade].supported << QStringLiteral("KeyId_PricePlus");
    // The trade page does offer the action, so its empty log shows that the window did not pass
    // the key on from this tab.
    window->swithToModule(qv::kModuleStrategy, std::nullopt);
    window->hotKeyEventForTradeWithKeyId(QStringLiteral("KeyId_PricePlus"));
    EXPECT_TRUE(logs()[QVMainModule::Trade].actions.isEmpty());
    window->swithToModule(qv::kModuleTrade, std::nullopt);
    window->hotKeyEventForTradeWithKeyId(QStringLiteral("KeyId_PricePlus"));
    EXPECT_EQ(logs()[QVMainModule::Trade].actions, QStringList{QStringLiteral("KeyId_PricePlus")});

    // Buy with trading locked on the stock tab: the fast trade window for the selection.
    window->swithToModule(qv::kModuleStock, tencent());
    showActive();
    // Trading is locked since the lock key cleared the stock account login near the start of this
    // test, and nothing has unlocked it in between.
    window->hotKeyEventForTradeWithKeyId(QStringLiteral("KeyId_Buy"));
    EXPECT_TRUE(window->dialogHandler().isSlotVisible(QVDialogHandler::kFastTradeWc));

    // The list window toggles; clearing the selection empties it.
    window->hotKeyEventForOpenList();
    ASSERT_TRUE(window->listWC());
    EXPECT_TRUE(window->listWC()->isVisible());
    window->hotKeyEventForOpenList();
    EXPECT_FALSE(window->listWC()->isVisible());
    window->close();
    EXPECT_FALSE(window->currentSelectedStockItem()) << "closing the main window clears the selection";
}

// The watchlist's group pop-ups the main window opens: (codes, mode).
struct RecordedGroupWindows : QVOptUIComponetsWindows {
    // Static because the factory makes the instances and the test holds none of them; the record
    // has to be reachable without one.
    static QList<QPair<QStringList, int>>& pops()
    {
        static QList<QPair<QStringList, int>> p;
        return p;
    }
    // Records the codes and the mode, 0 for adding and 1 for deleting, and opens no window. The
    // group is ignored.
    void popOptionalGroupWindowWithStocks(const QList<QVStockItem>& stocks, int type, const GroupPtr&) override
    {
        QStringList codes;
        for (const QVStockItem& s : stocks)
            codes << s.securityCode();
        pops() << qMakePair(codes, type);
    }
};

TEST_F(MainWindowKeys, AddAndDeleteKeysOpenTheGroupPopUpAndDeleteIsTheDrawingsWhileItsEditBarIsUp)
{
    RecordedGroupWindows::pops().clear();
    QVOptUIComponets::installWindowsFactory([](QVOptUIComponets&) { return std::make_unique<RecordedGroupWindows>(); });
    // A guard that takes the factory out again when the test ends, also when an assertion returns
    // early, so that later tests do not get the recording pop-ups.
    struct Headless {
        ~Headless() { QVOptUIComponets::installWindowsFactory(nullptr); }
    } headless;
    QVOptionalStocksManager& watchlist = watchlisttest::startSession();
    // The watchlist starts with Tencent alone. Of the two stocks selected below, one is therefore
    // known to it and one is not, which lets the add and delete keys be told apart by the code
    // they offer.
    watchlisttest::loadGroups(watchlist, {watchlisttest::allGroupOf(0, {{"00700.HK", "10000"}})});
    ASSERT_TRUE(watchlist.judgeCurrentStockIsExistInOptionalListWithCode(QStringLiteral("00700.HK")));
    const QVStockItem hsbc =
        QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    using Pop = QPair<QStringList, int>;

    // A market list's selection of two (its rows' quote models, as the lists report them):
    // adding offers the one not yet in the watchlist, in the group pop-up's add mode; deleting
    // offers the one that is, in its delete mode.
    auto row = [](const QVStockItem& s) {
        auto m = std::make_shared<QVStockModel>();
        m->setSecurityCode(s.securityCode());
        m->setName(s.name());
        m->setDataType(s.dataType());
        return QVariant::fromValue(m);
    };
    window->setOptionalGroupInfo({{QStringLiteral("selectItems"), QVariantList{row(tencent()), row(hsbc)}},
                                  {QStringLiteral("isOptionMarketType"), false}});
    window->swithToModule(qv::kModuleMarket, std::nullopt);
    showActive();
    window->contentBgView()->setFocus();
    window->hotKeyEventForAddOptional();
    EXPECT_EQ(RecordedGroupWindows::pops(), (QList<Pop>{{{QStringLiteral("00005.HK")}, 0}}));
    // Emptied so that the delete key's result can be compared as a whole list, without the pop-up
    // of the add key.
    RecordedGroupWindows::pops().clear();

    // While a drawing is being edited on the stock page the delete key is the drawing's,
    // whatever tab the main window shows.
    logs()[QVMainModule::StockDetail].drawEditShown = true;
    // The stock page is visited and left again, so the key is pressed on the market tab while the
    // drawing's edit bar is still reported by the page behind it.
    window->swithToModule(qv::kModuleStock, tencent());
    window->swithToModule(qv::kModuleMarket, std::nullopt);
    showActive();
    window->contentBgView()->setFocus();
    window->hotKeyEventForDelOptional();
    EXPECT_TRUE(RecordedGroupWindows::pops().isEmpty());
    // The same key with the same selection, now without the edit bar: the delete pop-up has to
    // come up with 00700.HK in mode 1. So it was the edit bar that held it back.
    logs()[QVMainModule::StockDetail].drawEditShown = false;
    window->hotKeyEventForDelOptional();
    EXPECT_EQ(RecordedGroupWindows::pops(), (QList<Pop>{{{QStringLiteral("00700.HK")}, 1}}));
    EXPECT_EQ(watchlist.allGroup()->stockArr.size(), 1) << "nothing is removed before the user chooses";
}

TEST_F(MainWindowKeys, MenuItemsFollowTheLoginAndTheConfiguration)
{
    UserModel& user = UserModel::currentUser();
    QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://127.0.0.1/commission"),
                                                              QStringLiteral("AC_COMMISSION"));
    // Finds a menu item by its Chinese source text, has the window validate it and returns whether
    // it is visible and enabled, in that order. A missing item is reported and read as (false,
    // false). It uses an expectation because a fatal assertion cannot be used in a function that
    // returns a value.
    auto state = [&](const char* key) {
        QAction* a = window->menuItem(key);
        EXPECT_TRUE(a) << key;
        if (!a)
            return std::pair(false, false);
        window->validateMenuItem(a);
        return std::pair(a->isVisible(), a->isEnabled());
    };
    // (A hidden item also counts as disabled.)
    user.setSid(QString());
    EXPECT_FALSE(state("偏好设置...").first);
    EXPECT_EQ(state("存入资金"), std::pair(true, false));
    EXPECT_EQ(state("修改交易密码"), std::pair(true, false));
    EXPECT_FALSE(state("交易数据下载").first);
    EXPECT_EQ(state("佣金方案"), std::pair(true, false));
    EXPECT_EQ(state("统一购买力").first, false) << "no address configured";

    user.setSid(QStringLiteral("session"));
    // The data download item needs checking with this flag set; together with the session it has
    // to turn the item from hidden into usable.
    user.whiteList().supportTaxFilingExport = true;
    EXPECT_EQ(state("偏好设置..."), std::pair(true, true));
    EXPECT_EQ(state("提取资金"), std::pair(true, true));
    EXPECT_EQ(state("交易数据下载"), std::pair(true, true));
    // The commission item was visible when logged out, and its address is still configured, so the
    // account status is what hides it here.
    user.setStatus(QStringLiteral("1"));
    EXPECT_FALSE(state("佣金方案").first) << "hidden for an account that is not opened";

    bool store = true;
    // The hook reads the variable by reference, so changing it below takes effect at the next
    // validation without installing the hook again.
    window->hooks().isMacStore = [&] { return store; };
    EXPECT_FALSE(state("检查更新").first);
    store = false;
    EXPECT_TRUE(state("检查更新").first);

    // Every top menu has an access key; the items are localised.
    for (QMenu* menu : window->topMenus())
        EXPECT_TRUE(menu->title().contains(u'&')) << menu->title().toStdString();
}

TEST_F(MainWindowKeys, TheTitleBarsCustomerServiceButtonIsTheHelpMenusCommand)
{
    QStringList opened;
    // Both ways of opening a page are replaced by recorders that write to one list. The prefix
    // "jump" or "browser" tells which way was taken, and no real page is opened.
    window->hooks().openWebTarget = [&](const QString& target, const QString& fallback) {
        opened << QStringLiteral("jump %1 %2").arg(target, fallback);
    };
    window->hooks().openInBrowser = [&](const QString& address, bool encoded) {
        opened << QStringLiteral("browser %1 %2").arg(address).arg(encoded);
    };
    QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://127.0.0.1/service"),
                                                              QStringLiteral("onlineCustomerService"));
    showActive();
    QWidget* button = window->toolButton(QVMainWindowCtr::CustomService);
    ASSERT_TRUE(button && button->isVisibleTo(window.get()));
    // The expected jump holds for a logged-in user, so this premise is checked before the click.
    ASSERT_TRUE(UserModel::currentUser().hasLogin());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    // Logged in: the signed-in page of the target, the configured address as its fallback.
    EXPECT_EQ(opened, QStringList{QStringLiteral("jump 21002 https://127.0.0.1/service")});
    window->customServiceAction();
    // Reading by value gives an empty text where an entry is missing, so a command that opened
    // nothing fails the comparison and does not read past the end of the list.
    EXPECT_EQ(opened.value(1), opened.value(0)) << "the same page as the help menu's item";
    // The configuration is shared by the whole process, so the address set above is not left
    // behind for later tests.
    QVClientConfig::shareClientConfig().urls().setValueForKey(QString(), QStringLiteral("onlineCustomerService"));
}

TEST_F(MainWindowKeys, AnAmpersandOfAMenuTitleIsShownAsWrittenInEnglish)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    // The menus do not pick up the language by themselves here; their titles are set again after
    // the switch, and once more after the switch back at the end.
    window->_appMenuLocalized();
    // What a menu shows: "&&" is one "&", a lone "&" marks the access key and is not shown.
    const auto shown = [](QString t) {
        t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        t.remove(u'&');
        return t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    };
    QMenu* app = window->topMenus().first();
    EXPECT_EQ(shown(app->title()), QVLocalizedString("瑞曦汇行情交易软件"));
    EXPECT_TRUE(shown(app->title()).contains(QStringLiteral(" & ")));
    // Looks for a single sign that has no other sign before it and neither a sign nor a blank
    // after it. "&File" matches, while the pair in "A && B" does not, so the text's own ampersand
    // cannot pass for an access key.
    EXPECT_TRUE(app->title().contains(QRegularExpression(QStringLiteral("(^|[^&])&[^& ]")))) << "an access key remains";
    ASSERT_FALSE(app->actions().isEmpty());
    EXPECT_EQ(shown(app->actions().first()->text()), QVLocalizedString("关于瑞曦汇行情交易软件"));
    // The language is shared by the whole process, so it is set back to Chinese before the test
    // ends.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    window->_appMenuLocalized();
}

TEST_F(MainWindowKeys, ThemeSwitchRebuildsTheWindowInTheOtherSkin)
{
    window->resize(1100, 720);
    window->show();
    int setUps = 0;
    // Counts how often the window is set up from here on, which tells a rebuild from a mere change
    // of colours.
    window->hooks().willSetUp = [&] { ++setUps; };
    // The title strip's left margin, below the menu bar.
    auto titleColour = [&] {
        const QImage shot = window->grab().toImage();
        const QWidget* strip = window->searchBgView()->parentWidget();
        return shot.pixelColor(strip->mapTo(window.get(), QPoint(4, strip->height() / 2)));
    };
    // The pictures go to the system's temporary folder for looking at; the checks use freshly
    // rendered images and do not read the files.
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("theme-shots"));
    QDir().mkpath(dir);

    QVPreferenceManager::setPreferenceValue(0, QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey));
    const QColor white = titleColour();
    ASSERT_TRUE(window->grab().save(dir + QStringLiteral("/white.png")));
    EXPECT_EQ(white, QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg2")));
    window->changeThemeMenu();
    QList<QAction*> items = window->changeThemeMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[1]->isChecked()) << "white checked";

    // The theme numbers run against the menu's order: theme 0 is white and 1 is dark, while the
    // menu's first entry is dark and its second white.
    window->themeClicked(0);
    EXPECT_EQ(setUps, 0) << "the active theme: nothing";
    // The rebuild closes the only window without ending the application.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // Set up just before the rebuild, so it counts only what the theme switch causes. The rebuild
    // takes the old window off the screen, which must not be announced as the last window closing.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    window->themeClicked(1);
    EXPECT_EQ(lastClosed.count(), 0);
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(QVSkinThemeManager::shareSkinManager().skinID(), QVSkinThemeManager::kDarkSkinID);
    EXPECT_TRUE(window->initialState()) << "rebuilt";
    // The rebuilt window may be shown from the event loop, so its visibility is waited for.
    QTRY_VERIFY(window->isVisible());
    const QColor dark = titleColour();
    ASSERT_TRUE(window->grab().save(dir + QStringLiteral("/dark.png")));
    EXPECT_EQ(dark, QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg2")));
    EXPECT_NE(dark, white);
    // The menu bar above the strip is the strip's colour too, not the platform's white.
    {
        QMenuBar* bar = window->menuBar();
        ASSERT_TRUE(bar->isVisible());
        const QImage shot = window->grab().toImage();
        // A point near the bar's right end, 4 pixels from the edge, so that the ground of the bar
        // is read and not a menu title.
        const QPoint end = bar->mapTo(window.get(), QPoint(bar->width() - 4, bar->height() / 2));
        EXPECT_EQ(shot.pixelColor(end), dark) << "the menu bar in the dark skin";
    }
    // Called again to bring the check marks up to date. The items fetched before the rebuild are
    // read afterwards, so the menu has to keep its actions and change them in place.
    window->changeThemeMenu();
    EXPECT_TRUE(items[0]->isChecked()) << "dark checked";
    EXPECT_FALSE(items[1]->isChecked());
    // The skin manager is shared by the whole process, so the white skin is restored for the tests
    // that follow.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The settings window's skin pick while the main window is on screen, its menu bar painted once
// in white: what the screen shows afterwards (the platform's copy of the window, not a fresh
// rendering) has the bar in the title strip's dark colour too.
TEST_F(MainWindowKeys, ASkinPickedInTheSettingsWindowRepaintsTheShownMenuBar)
{
    window->resize(1100, 720);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMenuBar* bar = window->menuBar();
    const QWidget* strip = window->searchBgView()->parentWidget();
    const QPoint stripAt = strip->mapTo(window.get(), QPoint(4, strip->height() / 2));
    // Takes what the window system holds for this window and does not ask the widgets to paint. A
    // bar that was never repainted keeps its old colour here, while rendering the window would
    // paint it anew and hide that.
    const auto onScreen = [&](QPoint at) { return window->screen()->grabWindow(window->winId()).toImage().pixelColor(at); };
    // A function and not a fixed point like the strip's, so the bar's place is worked out again
    // after the rebuild.
    const auto barEnd = [&] { return bar->mapTo(window.get(), QPoint(bar->width() - 4, bar->height() / 2)); };
    // The ground colour of whichever skin is active when it is called: white before the pick, dark
    // after it.
    const auto ground = [] { return QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg2")); };
    const QColor white = ground();
    // Waits until the white bar has really reached the screen; without this the bar could be
    // painted for the first time in the dark skin, and the test would prove nothing.
    QTRY_COMPARE(onScreen(barEnd()), white);

    // The settings window rebuilds the main window as the terminal's services have it do.
    QVSettingsHooks::current().rebuildMainWindow = [&] {
        window->switchTheme(QVSkinThemeManager::shareSkinManager().skinID());
    };
    {
        QVSetterWindowCtr settings;
        settings.showAndSelect(0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
        // One click has to change the skin, rebuild the main window through the hook and put the
        // settings window away.
        settings.displaySetVc()->themeDarkBtn()->click();
        EXPECT_FALSE(settings.isVisible());
    }
    QTRY_VERIFY(window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QColor dark = ground();
    // If both skins had the same colour here, the checks below would pass without any repainting.
    ASSERT_NE(dark, white);
    QTRY_COMPARE(onScreen(stripAt), dark);
    QTRY_COMPARE(onScreen(barEnd()), dark);
    // The bar's left end as well, 2 pixels in, so that a bar repainted only in part is noticed.
    QTRY_COMPARE(onScreen(bar->mapTo(window.get(), QPoint(2, bar->height() / 2))), dark);
    QVSettingsHooks::current().rebuildMainWindow = nullptr;
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// Escape in a modal question answers the question and nothing else: the main window does not
// also go back to the module shown before.
TEST_F(MainWindowKeys, EscapeInAModalQuestionLeavesTheModuleShown)
{
    showActive();
    // Two switches, so that there is a module to go back to: if Escape reached the main window's
    // own handling, the stock tab would come up in place of the panel.
    window->swithToModule(qv::kModuleStock, tencent());
    window->swithToModule(qv::kModulePanel, std::nullopt);
    ASSERT_EQ(window->currentTabType(), qv::kModulePanel);
    QMessageBox box(window.get());
    box.setText(QStringLiteral("关闭提示"));
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    // Names the button that Escape stands for, so the result does not depend on how the box would
    // choose one by itself.
    box.setEscapeButton(cancel);
    // The box blocks in its own event loop, so the key has to come from a timer running inside it.
    // The timer tries every 10 milliseconds until the box is the active modal window.
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the key is sent, so that Escape is pressed once and a later tick
            // cannot send a second one.
            press.stop();
            type(modal, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        }
    });
    press.start();
    box.exec();
    // Shows that the key really reached the box; the unchanged tab below would otherwise prove
    // nothing.
    EXPECT_EQ(box.clickedButton(), cancel);
    EXPECT_EQ(window->currentTabType(), qv::kModulePanel);
}

