// The market module's watchlist: the group tab strip (selection, clicks, drop-down, tab menus,
// reordering by drag, group windows and deletions), the watchlist page (start group, smart show,
// restored groups, deletions, list types, the tick, the market module's "自选" tab and hot keys)
// and the table (saved columns with the hidden remark column, row menus, moves by menu, hot key
// and drag, sort notices).
#include "data/member/QVStockRemarkCache.h"
#include "data/session/QVWhiteList.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/home/QVMarketVC.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/menu/QVSkinnedMenu.h"
#include "watchlist/QVOptionalTabViewVC.h"
#include "watchlist/QVOptionalVC.h"
#include "watchlist/QVSubOptionalStockVC.h"
#include "models/watchlist/QVOptionalNotyBody.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace watchlistui;
using GroupPtr = QVOptionalTabViewVC::GroupPtr;

namespace {

// The windows of the watchlist, recorded instead of shown.
struct RecordedWindows : QVOptUIComponetsWindows {
    struct Log {
        QList<int> sortAlerts;
        std::function<void()> lastSortCallback;
        int crossMarket = 0;
        int settings = 0;
        GroupPtr settingsGroup;
    };
    static Log& log()
    {
        static Log l;
        return l;
    }
    void showOptSortAlertWithType(int type, std::function<void()> callback) override
    {
        log().sortAlerts << type;
        log().lastSortCallback = std::move(callback);
    }
    void showCrossMarketAlert() override { ++log().crossMarket; }
    void showOptionalSettingWindow(const GroupPtr& group) override
    {
        ++log().settings;
        log().settingsGroup = group;
    }
};

QVOptionalStocksManager& recordedSession(const QByteArray& copy = kLocalCopy)
{
    RecordedWindows::log() = {};
    QVOptUIComponets::installWindowsFactory(
        [](QVOptUIComponets&) { return std::make_unique<RecordedWindows>(); });
    QVOptionalStocksManager& m = watchlisttest::startSession();
    watchlisttest::setAShareRight(true);
    m.uiComponets().setNeedSmartSort(false);
    m.uiComponets().setSmartShowGroup(false);
    QVUserDataDBManager::userDBManager().insertCustomDataForType("3", "kCusAttributeKeyOptionalStock", copy);
    m.initOptionalData();
    return m;
}

struct RecordingHost : QVOptionalTabViewVcDelegate {
    QStringList clicks;
    int reloads = 0;
    bool answersReload = false;
    QList<QPair<QString, qint64>> deletions;
    void itemClickEventWithGroup(const GroupPtr& group) override { clicks << (group ? group->groupId : QString("-")); }
    bool answersReloadGoupDate() const override { return answersReload; }
    void reloadGoupDate() override { ++reloads; }
    void deleteGroupWithGroup(const GroupPtr& group, qint64 index) override { deletions << qMakePair(group->groupId, index); }
};

QStringList tabIds(const QVOptionalTabViewVC::Groups& groups)
{
    QStringList out;
    for (const auto& g : groups)
        out << g->groupId;
    return out;
}

QVOptionalTabViewVC::Groups pick(QVOptionalStocksManager& m, const QStringList& groupIds)
{
    QVOptionalTabViewVC::Groups out;
    for (const QString& id : groupIds)
        out << m.getLocalGroupModelWithGroupId(id);
    return out;
}

} // namespace

// ---------------------------------------------------------------- the strip

TEST(WatchlistTabs, SelectionFollowsTheFirstListAndIgnoresBadIndexes)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    RecordingHost host;
    QVOptionalTabViewVC strip(false);
    strip.setDelegate(&host);
    EXPECT_EQ(strip.searchGroupIndexWithGroup(m.allGroup()), QVOptionalTabViewVC::kNotFound);
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    ASSERT_TRUE(strip.selectGroup());
    EXPECT_EQ(strip.selectGroup()->groupId, "S0");
    EXPECT_TRUE(host.clicks.isEmpty());

    strip.selectItemWithIndex(4);
    EXPECT_EQ(strip.selectGroup()->groupId, "C1");
    // A later list keeps the selection, even without that group.
    strip.updateMenuDataSourceWithGroups(pick(m, {"S0", "S1"}));
    EXPECT_EQ(strip.selectGroup()->groupId, "C1");
    for (qint64 bad : {qint64(-1), qint64(2), QVOptionalTabViewVC::kNotFound}) {
        strip.selectItemWithIndex(bad);
        EXPECT_EQ(strip.selectGroup()->groupId, "C1") << bad;
    }
    strip.selectItemWithGroup(m.getLocalGroupModelWithGroupId("C2"));
    EXPECT_EQ(strip.selectGroup()->groupId, "C1");
    EXPECT_EQ(strip.sizeForItemAtIndex(2).width(), 0);
    EXPECT_EQ(strip.sizeForItemAtIndex(0).height(), QVOptionalTabViewVC::kFullHeight);

    // Titles: name and count, no space; an empty group counts 0.
    EXPECT_EQ(QVOptionalTabViewVC::titleOfGroup(*m.getLocalGroupModelWithGroupId("C3")), "Empty(0)");
    EXPECT_EQ(QVOptionalTabViewVC::titleOfGroup(*m.allGroup()), QString::fromUtf8("全部(4)"));

    // Clicks: the selected tab calls nothing; another tab once (the full variant has no drop-down).
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    strip.selectItemWithIndex(0);
    strip.didSelectItemAtIndex(0);
    strip.didSelectItemAtIndex(99);
    EXPECT_TRUE(host.clicks.isEmpty());
    strip.didSelectItemAtIndex(1);
    EXPECT_EQ(host.clicks, QStringList({"S1"}));
    EXPECT_EQ(strip.selectGroup()->groupId, "S1");
}

TEST(WatchlistTabs, CompactDropDownListsByOrderAndHidesTheAShareSystemGroup)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    RecordingHost host;
    QVOptionalTabViewVC strip(true);
    strip.setDelegate(&host);
    QList<QMenu*> popped;
    strip.setMenuPopper([&](QMenu* menu, const QPoint&) { popped << menu; });
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    EXPECT_EQ(strip.sizeForItemAtIndex(0).height(), QVOptionalTabViewVC::kCompactHeight);
    // Before the drop-down was opened a click tells the host once.
    strip.didSelectItemAtIndex(1);
    EXPECT_EQ(host.clicks, QStringList({"S1"}));

    // A user group numbered 4 stays; the system group numbered 4 goes without the A-share right.
    m.getLocalGroupModelWithGroupId("C2")->orderNum = "4";
    watchlisttest::setAShareRight(false);
    strip.rightBtnClick();
    ASSERT_EQ(popped.size(), 1);
    QStringList entries;
    QString checked;
    for (QAction* a : popped.first()->actions()) {
        entries << a->data().toString();
        if (a->isChecked())
            checked = a->data().toString();
    }
    EXPECT_FALSE(entries.contains("S4"));
    EXPECT_TRUE(entries.contains("C2"));
    EXPECT_EQ(entries.first(), "S0");
    EXPECT_EQ(checked, "S1");
    watchlisttest::setAShareRight(true);

    // After the drop-down was shown, a click tells the host twice.
    host.clicks.clear();
    strip.didSelectItemAtIndex(4);
    EXPECT_EQ(host.clicks, QStringList({"C1", "C1"}));
    // No dragging in the compact variant.
    EXPECT_FALSE(strip.canDragItems());
    EXPECT_FALSE(strip.dragBegan({2}));
}

TEST(WatchlistTabs, TabMenuEnablingDeletionAndAdding)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    ScriptedAlerts alerts;
    SentRequests sent;
    RecordingHost host;
    QVOptionalTabViewVC strip(false);
    strip.setDelegate(&host);
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    const auto enabled = [&](qint64 index) {
        QStringList out;
        for (QAction* a : strip.menuForItemAtIndex(index)->actions())
            out << (a->isEnabled() ? "1" : "0");
        return out.join("");
    };
    EXPECT_EQ(enabled(0), "100"); // all stocks
    EXPECT_EQ(enabled(3), "100"); // positions
    EXPECT_EQ(enabled(4), "111"); // a user group
    EXPECT_EQ(strip.menuForItemAtIndex(-1), nullptr);
    EXPECT_EQ(strip.menuForItemAtIndex(7), nullptr);

    // A cancelled deletion sends nothing; a confirmed one asks for 140.
    sent.clear();
    alerts.answers = {qv::optionalalert::kSecondButton};
    strip.itemMenuTriggered(5, QVOptionalTabViewVC::kDeleteGroupTag);
    EXPECT_TRUE(sent.types().isEmpty());
    ASSERT_EQ(alerts.asked.size(), 1);
    EXPECT_EQ(alerts.asked.first().informativeText, QString::fromUtf8("确认要删除分组吗？"));
    strip.itemMenuTriggered(5, QVOptionalTabViewVC::kDeleteGroupTag);
    EXPECT_EQ(sent.types(), QList<int>({140}));
    // A system group is neither deleted nor asked about.
    strip.itemMenuTriggered(0, QVOptionalTabViewVC::kDeleteGroupTag);
    EXPECT_EQ(alerts.asked.size(), 2);

    // A group no longer among the tabs is neither deleted nor renamed.
    sent.clear();
    strip.updateMenuDataSourceWithGroups(pick(m, {"S0", "C1"}));
    strip.updateGroupInfoWithResultType(1, m.getLocalGroupModelWithGroupId("C2"), QString());
    strip.updateGroupInfoWithResultType(2, m.getLocalGroupModelWithGroupId("C2"), "Other");
    EXPECT_TRUE(sent.types().isEmpty());

    // Rename opens the group's own window with the title as placeholder.
    strip.itemMenuTriggered(1, QVOptionalTabViewVC::kRenameGroupTag);
    ASSERT_TRUE(strip.renameWindowOfGroup("C1"));
    EXPECT_EQ(strip.renameWindowOfGroup("C1")->windowType(), QVOptionalAddGroupWc::kRenameGroup);
    EXPECT_EQ(strip.renameWindowOfGroup("C1")->group()->groupId, "C1");
    strip.renameWindowOfGroup("C1")->close();

    // A new group: a host without reloadGoupDate hears nothing; one with it reloads, then gets
    // the click.
    strip.itemMenuTriggered(0, QVOptionalTabViewVC::kAddGroupTag);
    ASSERT_TRUE(strip.addGroupWindow());
    strip.addGroupWindow()->close();
    const GroupPtr c3 = m.getLocalGroupModelWithGroupId("C3");
    strip.optionalAddGroupWindow(strip.addGroupWindow(), c3);
    EXPECT_EQ(host.reloads, 0);
    EXPECT_TRUE(host.clicks.isEmpty());
    host.answersReload = true;
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    strip.optionalAddGroupWindow(strip.addGroupWindow(), c3);
    EXPECT_EQ(host.reloads, 1);
    EXPECT_EQ(host.clicks, QStringList({"C3"}));
    EXPECT_EQ(strip.selectGroup()->groupId, "C3");
}

// A system group's tab menu in the dark skin: its two disabled entries are drawn in the dimmed
// ink alone, never lighter than the enabled 添加分组 (no light etching under their text).
TEST(WatchlistTabs, DisabledTabMenuEntriesReadDimmerThanTheEnabledOneInTheDarkSkin)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    auto& themes = QVSkinThemeManager::shareSkinManager();
    std::unique_ptr<QObject> skinner(qv::followSkinInEveryMenu(qApp));
    themes.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    QVOptionalTabViewVC strip(true);
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    QMenu* menu = strip.menuForItemAtIndex(0);
    ASSERT_TRUE(menu);
    menu->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage shot = menu->grab().toImage();
    const auto lightest = [&](QAction* item) {
        const QRect r = menu->actionGeometry(item);
        double top = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio());
                top = std::max(top, 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF());
            }
        return top;
    };
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    ASSERT_TRUE(items.at(0)->isEnabled());
    ASSERT_FALSE(items.at(1)->isEnabled());
    const double enabled = lightest(items.at(0));
    EXPECT_LT(lightest(items.at(1)), enabled) << "删除分组";
    EXPECT_LT(lightest(items.at(2)), enabled) << "重命名";
    menu->hide();
    themes.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST(WatchlistTabs, DeletionsReachTheHostOnlyWhileTheStripIsShown)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    RecordingHost host;
    QVOptionalTabViewVC strip(false);
    strip.setDelegate(&host);
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    const GroupPtr c2 = m.getLocalGroupModelWithGroupId("C2");
    const auto post = [&](const QVariantMap& obj) {
        QVNotificationCenter::defaultCenter().postNotification(
            QVOptionalNotyBody::kNotificationName, nullptr,
            QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kGroupDeleted, obj));
    };
    post({{"group", QVariant::fromValue(c2)}, {"groupIdx", "5"}});
    EXPECT_TRUE(host.deletions.isEmpty());
    strip.show();
    post({{"group", QVariant::fromValue(c2)}, {"groupIdx", ""}});
    post({{"groupIdx", "5"}});
    EXPECT_TRUE(host.deletions.isEmpty());
    post({{"group", QVariant::fromValue(c2)}, {"groupIdx", "5"}});
    ASSERT_EQ(host.deletions.size(), 1);
    EXPECT_EQ(host.deletions.first(), qMakePair(QString("C2"), qint64(5)));
    // Renames (kind 7) are not the strip's concern.
    QVNotificationCenter::defaultCenter().postNotification(QVOptionalNotyBody::kNotificationName, nullptr,
                                                           QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kGroupRenamed));
    EXPECT_EQ(host.deletions.size(), 1);
}

TEST(WatchlistTabs, DraggingATabSendsTheWholeOrderOnce)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    SentRequests sent;
    QVOptionalTabViewVC strip(false);
    struct Case {
        qint64 dragged;
        qint64 dropAt;
        const char* expected;
        int sorts;
    } cases[] = {
        {3, 1, "S0 C1 S1 S2 C2", 1}, // D before B: A D B C E
        {1, 4, "S0 S2 C1 S1 C2", 1}, // B before E: A C D B E
        {2, 2, "S0 S1 S2 C1 C2", 0}, // before itself
        {2, 3, "S0 S1 S2 C1 C2", 0}, // after itself
    };
    for (const Case& c : cases) {
        const QVOptionalTabViewVC::Groups five = pick(m, {"S0", "S1", "S2", "C1", "C2"});
        strip.updateMenuDataSourceWithGroups(five);
        sent.clear();
        ASSERT_TRUE(strip.dragBegan({c.dragged}));
        std::unique_ptr<QMimeData> data(strip.mimeDataForDrag({c.dragged}));
        EXPECT_EQ(data->text(), five.at(c.dragged)->name);
        EXPECT_EQ(strip.validateDrop(data.get()), Qt::MoveAction);
        EXPECT_TRUE(strip.acceptDrop(data.get(), c.dropAt));
        strip.dragEnded();
        EXPECT_EQ(tabIds(strip.groups()).join(' '), c.expected) << c.dragged << " to " << c.dropAt;
        EXPECT_EQ(sent.types().count(141), c.sorts) << c.expected;
        if (c.sorts) {
            // Numbered from 1 in the new order.
            for (qsizetype i = 0; i < strip.groups().size(); ++i)
                EXPECT_EQ(strip.groups().at(i)->orderNum, QString::number(i + 1));
        }
    }
    // Foreign drops: plain text, another list's payload, or a tab payload while no drag of this
    // strip runs.
    strip.updateMenuDataSourceWithGroups(pick(m, {"S0", "S1", "S2"}));
    QMimeData text;
    text.setText("S1");
    std::unique_ptr<QMimeData> rows(qv::optionaldrag::toMime({qv::optionaldrag::kStocksType, {0}, std::nullopt}));
    std::unique_ptr<QMimeData> stale(strip.mimeDataForDrag({0}));
    EXPECT_FALSE(strip.acceptDrop(stale.get(), 2));
    ASSERT_TRUE(strip.dragBegan({0}));
    EXPECT_EQ(strip.validateDrop(&text), Qt::CopyAction);
    EXPECT_FALSE(strip.acceptDrop(&text, 2));
    EXPECT_FALSE(strip.acceptDrop(rows.get(), 2));
    strip.dragEnded();
    EXPECT_EQ(tabIds(strip.groups()).join(' '), "S0 S1 S2");
    // A drop point onto a tab lands before it; past the last tab, at the end.
    EXPECT_EQ(strip.dropIndexAtPoint(strip.frameOfItemAtIndex(1).center()), 1);
    EXPECT_EQ(strip.dropIndexAtPoint(QPoint(5000, 5)), 3);
}

TEST(WatchlistTabs, ARenameAnswerForSomebodyElseChangesNothing)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QObject stranger;
    CommonBoolResponse ok;
    ok.set_success(true);
    m.pbUpdateGroupNameCallBack(watchlisttest::answer(&stranger, QVOptionalStocksManager::kRenameGroup, &ok, 0, "__rename"));
    // The strip's own form of id (group and name inside it) is not taken either: the manager
    // keeps the renames it asked for beside the request.
    m.pbUpdateGroupNameCallBack(watchlisttest::answer(&m, QVOptionalStocksManager::kRenameGroup, &ok, 0, "__C1--Hacked"));
    EXPECT_EQ(m.getLocalGroupModelWithGroupId("C1")->name, "Tech");
}

// ---------------------------------------------------------------- the page

namespace {

struct SavedPlaces : QVOptionalVCDelegate {
    QStringList saved;
    void saveDataWithMarketType(int marketType, const QString& subType, const QVariant&) override
    {
        saved << QStringLiteral("%1:%2").arg(marketType).arg(subType);
    }
};

struct TimeOfDay {
    int minutes = 10 * 60;
    TimeOfDay()
    {
        QVOptUIComponets::setTimeOfDayForTesting([this] { return minutes; });
    }
    ~TimeOfDay() { QVOptUIComponets::setTimeOfDayForTesting({}); }
};

QString shownGroupId(const QVOptionalVC& page)
{
    return page.currentGroup() ? page.currentGroup()->groupId : QStringLiteral("-");
}

} // namespace

TEST(WatchlistPage, StartGroupBySmartShowAndTheHongKongClock)
{
    TimeOfDay clock;
    QVOptionalStocksManager& m = recordedSession();
    QVOptUIComponets& ui = m.uiComponets();
    struct Case {
        bool smart;
        int minutes;
        const char* hkId;
        const char* usId;
        const char* expected;
    } cases[] = {
        {false, 10 * 60, "C1", "C2", "S0"},
        {true, 8 * 60, "", "", "S1"},
        {true, 18 * 60 + 30, "C1", "", "C1"},
        {true, 18 * 60 + 31, "", "C2", "C2"},
        {true, 7 * 60 + 59, "C1", "", "S2"},
        // A show group that vanished falls back to the market's system group.
        {true, 9 * 60, "GONE", "", "S1"},
        {true, 20 * 60, "", "GONE", "S2"},
    };
    for (const Case& c : cases) {
        clock.minutes = c.minutes;
        ui.setSmartShowGroup(c.smart);
        ui.hkShowGroupId = QString::fromLatin1(c.hkId);
        ui.usShowGroupId = QString::fromLatin1(c.usId);
        QVOptionalVC page;
        EXPECT_EQ(shownGroupId(page), c.expected) << c.smart << " " << c.minutes;
        // The strip selects the shown group.
        ASSERT_TRUE(page.tabViewVC()->selectGroup());
        EXPECT_EQ(page.tabViewVC()->selectGroup()->groupId, c.expected);
        EXPECT_EQ(page.stockVC()->currentGroup()->groupId, c.expected);
    }
    // Restoring a group: with smart show the id is ignored (and a vanished show group is not
    // replaced); without it an unknown id changes nothing.
    ui.setSmartShowGroup(true);
    ui.hkShowGroupId = "GONE";
    clock.minutes = 9 * 60;
    QVOptionalVC page;
    EXPECT_EQ(shownGroupId(page), "S1");
    page.selectLastGroupWithGroupId("C2");
    EXPECT_EQ(shownGroupId(page), "S1");
    ui.setSmartShowGroup(false);
    page.selectLastGroupWithGroupId("NOPE");
    EXPECT_EQ(shownGroupId(page), "S1");
    page.selectLastGroupWithGroupId("C2");
    EXPECT_EQ(shownGroupId(page), "C2");
    // The smart-show switch returns the page to the all-stocks group.
    page.smartShowCloudSetChangedNotyEvent();
    EXPECT_EQ(shownGroupId(page), "S0");
}

TEST(WatchlistPage, GroupChoiceListTypesDeletionAndTheTick)
{
    TimeOfDay clock;
    QVOptionalStocksManager& m = recordedSession();
    SavedPlaces places;
    QVOptionalVC page;
    page.setSaveDataDelegate(&places);
    page.resize(900, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(shownGroupId(page), "S0");
    // The shown group's tab does nothing (no saving either).
    page.tabViewVC()->didSelectItemAtIndex(0);
    EXPECT_TRUE(places.saved.isEmpty());
    struct Case {
        qint64 tab;
        const char* group;
        qint64 listType;
    } cases[] = {{1, "S1", 1}, {2, "S2", 2}, {3, "S4", 4}, {4, "C1", 5}, {0, "S0", 0}};
    for (const Case& c : cases) {
        page.tabViewVC()->didSelectItemAtIndex(c.tab);
        EXPECT_EQ(shownGroupId(page), c.group);
        EXPECT_EQ(page.stockVC()->stockListType(), c.listType) << c.group;
        EXPECT_EQ(places.saved.last(), QStringLiteral("0:%1").arg(c.group));
    }
    // The positions group has no add row; the others have one.
    page.tabViewVC()->didSelectItemAtIndex(3);
    EXPECT_EQ(page.stockVC()->listModel().numberOfRows(), 0);
    page.tabViewVC()->didSelectItemAtIndex(4);
    EXPECT_EQ(page.stockVC()->listModel().numberOfRows(), 3);

    // Deleting the shown group (index 5, Bank): the page moves to the all-stocks group.
    page.tabViewVC()->didSelectItemAtIndex(5);
    ASSERT_EQ(shownGroupId(page), "C2");
    const GroupPtr bank = m.getLocalGroupModelWithGroupId("C2");
    m.deleteGroupBy("C2");
    page.deleteGroupWithGroup(bank, 5);
    EXPECT_EQ(shownGroupId(page), "S0");
    EXPECT_EQ(page.tabViewVC()->groups().size(), 6);
}

TEST(WatchlistPage, ATickBeforeAnyGroupShowsTheAllStocksGroupOnceLoaded)
{
    RecordedWindows::log() = {};
    QVOptUIComponets::installWindowsFactory([](QVOptUIComponets&) { return std::make_unique<RecordedWindows>(); });
    QVOptionalStocksManager& m = watchlisttest::startSession(QStringLiteral("80000077"));
    m.uiComponets().setSmartShowGroup(false);
    m.clearOptionalStocks();
    m.setAllGroup(nullptr);
    ASSERT_FALSE(m.allGroup());
    QVOptionalVC page;
    EXPECT_EQ(shownGroupId(page), "-");
    // The watchlist arrives while the page is not on screen: the next tick shows it.
    QVUserDataDBManager::userDBManager().insertCustomDataForType("3", "kCusAttributeKeyOptionalStock", kLocalCopy);
    m.initOptionalData();
    EXPECT_EQ(shownGroupId(page), "-");
    page.refreshAllStock();
    EXPECT_EQ(shownGroupId(page), "S0");
}

TEST(WatchlistPage, TheMarketModuleOpensItAsItsFirstTabAndPassesTheMoveKeys)
{
    QVOptionalStocksManager& m = recordedSession();
    QVMarketVC view;
    view.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    QStringList reports;
    view.setPageCacheReport([&](int module, const QVariant& a, const QVariant& b, const QVariant&, const QVariant&) {
        reports << QStringLiteral("%1/%2/%3").arg(module).arg(a.toString(), b.toString());
    });
    view.resize(1000, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The watchlist is the first tab and the page shown at first.
    EXPECT_EQ(view.tabMenu()->itemAt(0)->title(), QString::fromUtf8("自选"));
    EXPECT_EQ(view.currentType(), 0);
    EXPECT_EQ(view.currentPageView(), view.optMarketVc());
    EXPECT_TRUE(view.optMarketVc()->isVisible());
    // Away from it, the move keys are not the page's.
    view.selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1001"), QVariant());
    EXPECT_FALSE(view.keyAction("hotKeyEventForMoveupOptional"));
    // What the switch-to-watchlist hot key asks for.
    view.selectViewWithMarketType("0", "0", QVariant());
    ASSERT_EQ(view.currentType(), 0);
    EXPECT_TRUE(view.optMarketVc()->isVisible());
    EXPECT_EQ(view.tabMenu()->currentIndex(), 0);
    EXPECT_EQ(view.currentList(), view.optMarketVc()->stockVC());
    EXPECT_EQ(reports.last(), "0/0/S0");
    // A saved place restores the group.
    view.selectViewWithMarketType("0", "C1", QVariant());
    EXPECT_EQ(view.optMarketVc()->currentGroup()->groupId, "C1");
    EXPECT_EQ(reports.last(), "0/0/C1");
    // The move keys reach the table: Apple moves up over Tencent in Tech.
    QVSubOptionalStockVC* table = view.optMarketVc()->stockVC();
    table->selectRowAfterReload(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.keyAction("hotKeyEventForMoveupOptional"));
    EXPECT_EQ(watchlisttest::codes(m.getLocalGroupModelWithGroupId("C1")->stockArr), QStringList({"AAPL", "00700.HK"}));
    EXPECT_FALSE(view.keyAction("somethingElse"));
    // Back to a market list.
    view.tabMenu()->selectTab(1, true);
    EXPECT_EQ(view.currentType(), 1);
    EXPECT_FALSE(view.optMarketVc()->isVisible());
    ASSERT_TRUE(view.currentList());
    EXPECT_EQ(view.currentList()->stockListType(), 1001);
    EXPECT_TRUE(view.currentList()->isVisible());
}

// ---------------------------------------------------------------- the table

namespace {

// Six Hong Kong stocks and a US stock in the all-stocks group and a user group of the six.
const QByteArray kRowsCopy = R"([
    {"name":"全部","groupId":"S0","orderNum":"1","isSystem":"1","systemGroupIndex":"0",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"00002.HK","name":"B","dataType":"10000"},
                 {"securityCode":"00003.HK","name":"C","dataType":"10000"},
                 {"securityCode":"00004.HK","name":"D","dataType":"10000"},
                 {"securityCode":"00005.HK","name":"E","dataType":"10000"},
                 {"securityCode":"00006.HK","name":"F","dataType":"10000"},
                 {"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"港股","groupId":"S1","orderNum":"2","isSystem":"1","systemGroupIndex":"1","stockArr":[]},
    {"name":"美股","groupId":"S2","orderNum":"3","isSystem":"1","systemGroupIndex":"2","stockArr":[]},
    {"name":"持仓","groupId":"S4","orderNum":"4","isSystem":"1","systemGroupIndex":"4",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"00002.HK","name":"B","dataType":"10000"}]},
    {"name":"Six","groupId":"C1","orderNum":"5","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"00002.HK","name":"B","dataType":"10000"},
                 {"securityCode":"00003.HK","name":"C","dataType":"10000"},
                 {"securityCode":"00004.HK","name":"D","dataType":"10000"},
                 {"securityCode":"00005.HK","name":"E","dataType":"10000"},
                 {"securityCode":"00006.HK","name":"F","dataType":"10000"}]}])";

struct TableFixture : ::testing::Test {
    QVOptionalStocksManager* m = nullptr;
    std::unique_ptr<QVSubOptionalStockVC> table;
    bool showNote = false;

    void SetUp() override
    {
        m = &recordedSession(kRowsCopy);
        qv::MarketListServices services;
        services.showNoteColumn = [this] { return showNote; };
        qv::MarketListServices::install(services);
        // Every test starts from the default columns.
        QVTableViewColumnsManager columns;
        columns.setColumnsType(1);
        columns.saveTableColumnsPreferenceWithColumns(QVTableViewColumnsManager::toVariantList(columns.defaultColumns()));
        table = std::make_unique<QVSubOptionalStockVC>();
        table->listModel().setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        table->resize(1200, 400);
    }
    void TearDown() override
    {
        table.reset();
        qv::MarketListServices::resetForTesting();
    }
    void showGroup(const char* id)
    {
        const auto group = m->getLocalGroupModelWithGroupId(QString::fromLatin1(id));
        table->setCurrentGroup(group);
        table->setStockListType(QVSubOptionalStockVC::listTypeOfGroup(*group));
        table->getGroupStockList();
    }
    QStringList rowCodes() const
    {
        QStringList out;
        for (const auto& row : table->listModel().dataArrM())
            out << row->stockModel()->securityCode().left(5);
        return out;
    }
    QStringList storedCodes(const char* id) const
    {
        QStringList out;
        for (const auto& s : m->getLocalGroupModelWithGroupId(QString::fromLatin1(id))->stockArr)
            out << s->securityCode().left(5);
        return out;
    }
    QStringList gridIds() const
    {
        QStringList out;
        for (const auto& c : *table->arrColumns())
            out << c->identifier();
        return out;
    }
    static QStringList savedIds()
    {
        QVTableViewColumnsManager columns;
        columns.setColumnsType(1);
        QStringList out;
        for (const auto& c : columns.getColumns())
            out << c.value(QVTableViewColumnsManager::kIdentifier).toString();
        return out;
    }
    void select(qint64 row)
    {
        table->selectRowAfterReload(row);
        table->listModel().tableGridDidChangeSelection();
    }
};

} // namespace

TEST_F(TableFixture, TheHiddenRemarkColumnKeepsItsPlaceAndWidthInTheSave)
{
    showGroup("C1");
    ASSERT_EQ(table->listModel().columnInfoes().size(), 56);
    EXPECT_FALSE(gridIds().contains("remarkNote"));
    QVariantList saved = table->getColumnInfoesForPreference();
    ASSERT_EQ(saved.size(), 56);
    EXPECT_EQ(saved.at(3).toMap().value("identifier").toString(), "remarkNote");
    EXPECT_EQ(saved.at(3).toMap().value("currentWidth").toDouble(), 170);

    // "lastPrice" dragged in front of "name": the remark column stays right after "name".
    auto& columns = *table->arrColumns();
    ASSERT_EQ(columns[3]->identifier(), "lastPrice");
    std::swap(columns[2], columns[3]);
    EXPECT_TRUE(table->tableGridMoveColumns(table->tableGrid(), {}, 2));
    QStringList stored = savedIds();
    ASSERT_EQ(stored.size(), 56);
    EXPECT_EQ(stored.mid(0, 5), QStringList({"num", "securityCode", "lastPrice", "name", "remarkNote"}));
    // Shown again, it comes back there.
    showNote = true;
    table->showNoteColumnStateChanged();
    EXPECT_EQ(gridIds().mid(0, 5), QStringList({"num", "securityCode", "lastPrice", "name", "remarkNote"}));

    // First in the saved order while hidden: first again.
    stored.removeAll("remarkNote");
    stored.prepend("remarkNote");
    QVariantList first;
    for (const QString& id : stored)
        first << QVariantMap{{"identifier", id}, {"currentWidth", id == "remarkNote" ? 120 : 86}};
    table->listModel().columnsManager().saveTableColumnsPreferenceWithColumns(first);
    showNote = false;
    table->showNoteColumnStateChanged();
    EXPECT_EQ(gridIds().first(), "num");
    saved = table->getColumnInfoesForPreference();
    EXPECT_EQ(saved.first().toMap().value("identifier").toString(), "remarkNote");
    EXPECT_EQ(saved.first().toMap().value("currentWidth").toDouble(), 120);
}

TEST_F(TableFixture, SavedColumnArraysMustNameExactlyTheDefaultColumns)
{
    QVTableViewColumnsManager& columns = table->listModel().columnsManager();
    QStringList order = savedIds();
    order.swapItemsAt(4, 5);
    QVariantList good;
    for (const QString& id : order)
        good << QVariantMap{{"identifier", id}, {"currentWidth", 90}};
    columns.saveTableColumnsPreferenceWithColumns(good);
    ASSERT_EQ(savedIds(), order);
    QVariantList lacking = good;
    lacking.removeAt(10);
    lacking << QVariantMap{{"identifier", "notAColumn"}, {"currentWidth", 90}};
    QVariantList short55 = good.mid(0, 55);
    QVariantList long57 = good;
    long57 << QVariantMap{{"identifier", "lastPrice"}, {"currentWidth", 90}};
    for (const QVariantList& bad : {lacking, short55, long57}) {
        columns.saveTableColumnsPreferenceWithColumns(bad);
        EXPECT_EQ(savedIds(), order) << bad.size();
    }
}

TEST_F(TableFixture, TheHeaderMenuSwapsColumnsOfTheFullList)
{
    showGroup("C1");
    // Grid columns 7 and 2 while the remark column is hidden.
    const QString seventh = gridIds().at(7);
    const QString second = gridIds().at(2);
    table->exchangeColumnsLocationWithStartIndex(7, 2);
    const QStringList stored = savedIds();
    EXPECT_EQ(stored.indexOf(seventh), 2);
    EXPECT_EQ(stored.indexOf(second), 8);
    EXPECT_EQ(stored.indexOf("remarkNote"), 3);
    EXPECT_EQ(gridIds().at(2), seventh);
    EXPECT_EQ(gridIds().at(7), second);
}

TEST_F(TableFixture, MovesByMenuAndHotKey)
{
    TimeOfDay clock;
    showGroup("C1");
    ASSERT_EQ(rowCodes(), QStringList({"00001", "00002", "00003", "00004", "00005", "00006"}));
    // The first row up and the last row down do nothing.
    select(0);
    table->hotKeyEventForMoveupOptional();
    select(5);
    table->hotKeyEventForMoveDownOptional();
    EXPECT_EQ(storedCodes("C1"), QStringList({"00001", "00002", "00003", "00004", "00005", "00006"}));
    select(2);
    table->hotKeyEventForMoveupOptional();
    EXPECT_EQ(storedCodes("C1"), QStringList({"00001", "00003", "00002", "00004", "00005", "00006"}));
    EXPECT_EQ(table->selectedRowIndexes(), QList<qint64>({1}));
    table->handleMoveActionWithItemID(QVOptUIComponets::kMenuItemMoveToLastID);
    EXPECT_EQ(storedCodes("C1").last(), "00003");
    EXPECT_EQ(table->selectedRowIndexes(), QList<qint64>({5}));
    table->handleMoveActionWithItemID(QVOptUIComponets::kMenuItemMoveToFirstID);
    EXPECT_EQ(storedCodes("C1").first(), "00003");
    EXPECT_EQ(table->selectedRowIndexes(), QList<qint64>({0}));
    EXPECT_TRUE(RecordedWindows::log().sortAlerts.isEmpty());

    // Sorted: "置顶" moves at once, shows notice 0 and keeps the sorted rows; "上移一位" moves
    // nothing and offers the restore.
    table->optionalModel().sortDescriptorsDidChange("securityCode", true);
    ASSERT_EQ(rowCodes(), QStringList({"00006", "00005", "00004", "00003", "00002", "00001"}));
    select(1);
    table->handleMoveActionWithItemID(QVOptUIComponets::kMenuItemMoveToFirstID);
    EXPECT_EQ(storedCodes("C1").first(), "00005");
    EXPECT_EQ(RecordedWindows::log().sortAlerts, QList<int>({0}));
    EXPECT_EQ(rowCodes().first(), "00006");
    const QStringList before = storedCodes("C1");
    table->hotKeyEventForMoveupOptional();
    EXPECT_EQ(storedCodes("C1"), before);
    EXPECT_EQ(RecordedWindows::log().sortAlerts, QList<int>({0, 2}));
    ASSERT_TRUE(RecordedWindows::log().lastSortCallback);
    RecordedWindows::log().lastSortCallback();
    EXPECT_TRUE(table->listModel().sortKey().isEmpty());
    EXPECT_EQ(rowCodes(), before);
}

TEST_F(TableFixture, RowDragsPositionsAndSmartSort)
{
    TimeOfDay clock;
    showGroup("C1");
    EXPECT_TRUE(table->tableGridCanMoveRows(table->tableGrid(), {1}, 4));
    // Row 2 to drop index 5: position 4; row 5 to drop index 2: position 2.
    EXPECT_TRUE(table->moveRowsFrom(2, 5));
    EXPECT_EQ(storedCodes("C1"), QStringList({"00001", "00002", "00004", "00005", "00003", "00006"}));
    EXPECT_EQ(table->selectedRowIndexes(), QList<qint64>({4}));
    EXPECT_TRUE(table->moveRowsFrom(5, 2));
    EXPECT_EQ(storedCodes("C1"), QStringList({"00001", "00002", "00006", "00004", "00005", "00003"}));
    EXPECT_EQ(table->selectedRowIndexes(), QList<qint64>({2}));
    // Outside the rows (the add row) or onto itself: refused.
    EXPECT_FALSE(table->moveRowsFrom(1, 7));
    EXPECT_FALSE(table->moveRowsFrom(6, 1));
    // Sorted: refused with the restore offer.
    table->optionalModel().sortDescriptorsDidChange("securityCode", true);
    EXPECT_FALSE(table->moveRowsFrom(1, 3));
    EXPECT_EQ(RecordedWindows::log().sortAlerts, QList<int>({2}));
    table->recoverSortByDefault();

    // The positions group: no add row, no drags, no moves by key or menu.
    showGroup("S4");
    EXPECT_EQ(table->listModel().numberOfRows(), 2);
    EXPECT_FALSE(table->tableGridCanMoveRows(table->tableGrid(), {1}, 0));
    EXPECT_FALSE(table->moveRowsFrom(1, 0));
    select(1);
    table->hotKeyEventForMoveupOptional();
    EXPECT_EQ(storedCodes("S4"), QStringList({"00001", "00002"}));
    EXPECT_FALSE(table->rowMenuItemIds().contains(QVOptUIComponets::kMenuItemIDMoveUp));
    EXPECT_FALSE(table->rowMenuItemIds().contains(QVOptUIComponets::kMenuItemMoveToFirstID));

    // Smart sort: a US stock moved up past a Hong Kong stock shows the cross-market notice.
    m->uiComponets().setNeedSmartSort(true);
    showGroup("S0");
    ASSERT_EQ(rowCodes().last(), "AAPL");
    select(6);
    table->hotKeyEventForMoveupOptional();
    EXPECT_EQ(RecordedWindows::log().crossMarket, 1);
    EXPECT_EQ(storedCodes("S0").last(), "AAPL");
    EXPECT_FALSE(table->moveRowsFrom(6, 5));
    EXPECT_EQ(RecordedWindows::log().crossMarket, 2);
    // A system group offers copying only.
    select(0);
    const QStringList menu = table->rowMenuItemIds();
    EXPECT_TRUE(menu.contains(QVOptUIComponets::kMenuItemCopyToOtherID));
    EXPECT_FALSE(menu.contains(QVOptUIComponets::kMenuItemMoveToOtherID));
    EXPECT_FALSE(menu.contains(QVOptUIComponets::kMenuItemMoveOutID));
}

TEST_F(TableFixture, TheAddRowOpensTheSettingsWindowAtTheGroup)
{
    QVOptionalVC page;
    page.selectLastGroupWithGroupId("C1");
    ASSERT_EQ(page.currentGroup()->groupId, "C1");
    EXPECT_EQ(page.stockVC()->listModel().numberOfRows(), 7);
    EXPECT_FALSE(page.stockVC()->listModel().tableGridShouldSelectRowsAtIndexPath({6}));
    page.stockVC()->showAddOptionStockWindow();
    EXPECT_EQ(RecordedWindows::log().settings, 1);
    ASSERT_TRUE(RecordedWindows::log().settingsGroup);
    EXPECT_EQ(RecordedWindows::log().settingsGroup->groupId, "C1");
    EXPECT_EQ(page.tabViewVC()->selectGroup()->groupId, "C1");
}

// A remark saved in the remark window shows in its row at once, also over an earlier remark, and
// its deletion brings the stock's name back.
TEST_F(TableFixture, ASavedRemarkShowsInItsRowAtOnce)
{
    struct RemarkServices : watchlisttest::Services {
        std::unique_ptr<QVSessionHelper> makeStockRemarkCache() override { return std::make_unique<QVStockRemarkCache>(); }
    };
    UserModel::currentUser().setServices(std::make_shared<RemarkServices>());
    auto* cache = dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
    ASSERT_TRUE(cache);
    cache->setHostForTesting(QStringLiteral("https://127.0.0.1:9"));
    showGroup("C1");
    const qint64 name = gridIds().indexOf("name");
    ASSERT_GE(name, 0);
    const QString plainName = table->cellText(name, 1).toString();
    const QVStockItem stock = *table->listModel().dataArrM().at(1)->stockModel();
    const auto shownName = [&] { return table->cellText(name, 1).toString(); };
    const auto marked = [&] { return table->markSlotsForRow(1, QRectF(0, 0, 200, 24)).remark.isValid(); };

    cache->requestSaveStockRemarkInfo(QStringLiteral("Mine"), QString(), stock);
    EXPECT_EQ(shownName(), "Mine");
    EXPECT_TRUE(marked());
    cache->requestSaveStockRemarkInfo(QStringLiteral("Other"), QStringLiteral("a note"), stock);
    EXPECT_EQ(shownName(), "Other");
    cache->reqestDeleteStockRemarkInfo(stock);
    EXPECT_EQ(shownName(), plainName);
    EXPECT_FALSE(marked());
    EXPECT_EQ(table->cellText(name, 0).toString(), table->listModel().dataArrM().at(0)->stockModel()->name())
        << "other rows keep their names";
    UserModel::currentUser().setServices(std::make_shared<watchlisttest::Services>());
}

// A cell's blink is kept by its column's place in the grid: when the columns are rebuilt or moved
// while a price still blinks, no other column takes the blink over (the remark column, which has
// no change check of its own, would keep it for good).
TEST_F(TableFixture, AColumnRebuildOrMoveLeavesNoBlinkOnAnotherColumn)
{
    showGroup("C1");
    const auto blinkAt = [&](const char* id) {
        const auto row = table->listModel().dataArrM().at(0);
        const qint64 column = gridIds().indexOf(QString::fromLatin1(id));
        row->dictBlinkBgColor().insert(int(column), QColor(Qt::red));
        row->dictBlinkBgDate().insert(int(column), table->listModel().now());
        return column;
    };
    const auto lit = [&](qint64 column) { return table->tableGridBlinkBgColorForColumn(table->tableGrid(), column, 0); };

    const qint64 price = blinkAt("lastPrice");
    ASSERT_EQ(lit(price), QColor(Qt::red));
    showNote = true;
    table->showNoteColumnStateChanged();
    ASSERT_EQ(gridIds().at(price), "remarkNote");
    EXPECT_FALSE(lit(price).isValid()) << "the remark column took the price's blink";

    const qint64 change = blinkAt("highAndLow");
    auto& columns = *table->arrColumns();
    std::swap(columns[size_t(change)], columns[size_t(change - 1)]);
    EXPECT_TRUE(table->tableGridMoveColumns(table->tableGrid(), {}, change - 1));
    ASSERT_NE(gridIds().at(change), "highAndLow");
    EXPECT_FALSE(lit(change).isValid()) << gridIds().at(change).toStdString() << " took the change's blink";
}

// The bottom banner: in the US group a user without US quotes gets the delayed-quote banner, in
// every other case a user without Hong Kong level-2 rights the basic-market-price banner, and a
// user with both rights none; it is chosen again when the table comes on screen and when the
// quote permissions change.
TEST_F(TableFixture, TheBottomBannerFollowsTheGroupAndTheQuotePermissions)
{
    QVMarketPermission& rights = UserModel::currentUser().marketPermission();
    const QString hkBefore = rights.hkPermission;
    const bool usBefore = rights.displayUSMarket;
    const auto banner = [&] {
        return table->needShowBmpSwitchView() ? "bmp" : table->needShowusDelaySwitchView() ? "usDelay" : "none";
    };
    struct Case {
        const char* group;
        const char* hk;
        bool us;
        const char* shown;
    } cases[] = {
        {"S2", "LV2", false, "usDelay"}, {"S2", "BMP", false, "usDelay"}, {"S2", "BMP", true, "bmp"},
        {"S2", "LV2", true, "none"},     {"C1", "BMP", false, "bmp"},     {"C1", "LV2", false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.hk + (c.us ? " us" : ""));
        rights.hkPermission = QString::fromLatin1(c.hk);
        rights.displayUSMarket = c.us;
        showGroup(c.group);
        table->updateBottomSwitchView();
        EXPECT_STREQ(banner(), c.shown);
    }
    // A permission change reaches the banner of the table on screen.
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    showGroup("S2");
    rights.hkPermission = QStringLiteral("LV2");
    rights.displayUSMarket = true;
    table->updateBottomSwitchView();
    ASSERT_STREQ(banner(), "none");
    rights.displayUSMarket = false;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 2}});
    EXPECT_STREQ(banner(), "usDelay");
    // And coming on screen chooses it again.
    table->hide();
    rights.displayUSMarket = true;
    rights.hkPermission = QStringLiteral("BMP");
    table->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::string(banner()) == "bmp"; }, qvtest::deadlineMs(5000)));
    rights.hkPermission = hkBefore;
    rights.displayUSMarket = usBefore;
}

// The row menu's switches carry check marks; its actions do not.
TEST_F(TableFixture, TheRowMenuMarksItsSwitchesOnly)
{
    showGroup("C1");
    select(0);
    QMenu* menu = table->rightClickRowMenu();
    QHash<QString, QAction*> subs;
    for (QAction* item : menu->actions())
        if (item->menu())
            for (QAction* sub : item->menu()->actions())
                subs.insert(sub->objectName(), sub);
    for (const char* id : {"kMenuSubItemIDEditorsNote", "kMenuSubItemIDShowNote", "kMenuItemIDSmartGroup", "kMenuItemIDSmartSort"})
        ASSERT_TRUE(subs.contains(QString::fromLatin1(id))) << id;
    EXPECT_FALSE(subs.value("kMenuSubItemIDEditorsNote")->isCheckable()) << "编辑备注 is an action";
    EXPECT_TRUE(subs.value("kMenuSubItemIDShowNote")->isCheckable());
    EXPECT_FALSE(subs.value("kMenuSubItemIDShowNote")->isChecked());
    EXPECT_TRUE(subs.value("kMenuItemIDSmartGroup")->isCheckable());
    EXPECT_TRUE(subs.value("kMenuItemIDSmartSort")->isCheckable());
    showNote = true;
    menu = table->rightClickRowMenu();
    for (QAction* item : menu->actions())
        if (item->menu())
            for (QAction* sub : item->menu()->actions())
                if (sub->objectName() == u"kMenuSubItemIDShowNote")
                    EXPECT_TRUE(sub->isChecked());
}

// The strip's titles carry the skin's colours: a skin switch while it is shown recolours them.
// The compact strip of the stock page's watchlist column: the tabs close up to fit its width
// when they can, and a title its edge would cut is not shown until it is scrolled in.
TEST(WatchlistTabs, NoTitleIsCutByTheStripsEdge)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    for (int width : {600, 330, 260, 160}) {
        SCOPED_TRACE(width);
        QVOptionalTabViewVC strip(true);
        strip.resize(width, QVOptionalTabViewVC::kCompactHeight);
        strip.updateMenuDataSourceWithGroups(m.getGroupModels());
        strip.show();
        QTest::qWait(0);
        const QList<QLabel*> titles = strip.findChildren<QLabel*>(QStringLiteral("QVOptionalCollectionViewItem"));
        ASSERT_GE(titles.size(), 4);
        double natural = 0;
        for (QLabel* title : titles)
            natural += title->fontMetrics().horizontalAdvance(title->text()) + QVOptionalTabViewVC::kMinTitlePadding + 1;
        const bool allFit = natural <= width - QVOptionalTabViewVC::kRightButtonWidth;
        int shown = 0;
        for (QLabel* title : titles) {
            if (!title->isVisibleTo(&strip))
                continue;
            ++shown;
            SCOPED_TRACE(title->text().toStdString());
            const QRect inStrip(title->mapTo(&strip, QPoint(0, 0)), title->size());
            EXPECT_GE(inStrip.left(), 0);
            EXPECT_LE(inStrip.right(), width - QVOptionalTabViewVC::kRightButtonWidth) << "cut by the strip's edge";
            EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
        }
        if (allFit)
            EXPECT_EQ(shown, titles.size());
        EXPECT_GE(shown, 1);
    }
}

TEST(WatchlistTabs, ASkinSwitchRecoloursTheTitles)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVOptionalTabViewVC strip(true);
    strip.resize(300, QVOptionalTabViewVC::kCompactHeight);
    strip.updateMenuDataSourceWithGroups(m.getGroupModels());
    strip.show();
    const QString whiteText = skins.colorForName(QStringLiteral("kTheme_t_main")).name();
    skins.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    const QString darkText = skins.colorForName(QStringLiteral("kTheme_t_main")).name();
    const QString darkOn = skins.colorForName(QStringLiteral("kTheme_btnc_h")).name();
    ASSERT_NE(whiteText, darkText);
    const QList<QLabel*> titles = strip.findChildren<QLabel*>(QStringLiteral("QVOptionalCollectionViewItem"));
    ASSERT_GE(titles.size(), 2);
    int on = 0;
    for (QLabel* title : titles) {
        EXPECT_FALSE(title->styleSheet().contains(whiteText)) << title->text().toStdString();
        on += title->styleSheet().contains(darkOn) ? 1 : 0;
        EXPECT_TRUE(title->styleSheet().contains(darkText) || title->styleSheet().contains(darkOn));
    }
    EXPECT_EQ(on, 1) << "the selected group's title in the accent colour";
    skins.switchThemeStyleByID(0);
}

namespace {
struct RightPanel : MarketSendDataDelegate {
    QStringList shown;
    void sendData(const QVariantMap& data) override
    {
        if (const auto item = data.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>())
            shown << item->securityCode().left(5);
    }
};

// The list on screen with the panel, group C1 shown and its third row selected (the panel told).
::testing::AssertionResult thirdRowOfC1Shown(TableFixture& f, RightPanel& panel)
{
    f.table->listModel().setDelegate(&panel);
    f.table->show();
    f.showGroup("C1");
    f.select(2);
    if (QTest::qWaitFor([&] { return !panel.shown.isEmpty() && panel.shown.last() == "00003"; }, qvtest::deadlineMs(5000)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the panel does not show the selected third row";
}
} // namespace

// Another group keeps the selected row (or falls back to the first), not the stock: the page's
// right-hand panel hears of the stock the selection holds now; the same group again tells it nothing.
TEST_F(TableFixture, AGroupSwitchTellsThePanelTheStockTheSelectedRowNowHolds)
{
    RightPanel panel;
    ASSERT_TRUE(thirdRowOfC1Shown(*this, panel));
    // Two rows: the third is gone, the first is selected.
    showGroup("S4");
    ASSERT_EQ(rowCodes(), QStringList({"00001", "00002"}));
    EXPECT_EQ(table->selectedRowIndexes(), QList<qint64>({0}));
    EXPECT_EQ(panel.shown.last(), "00001");
    const qsizetype told = panel.shown.size();
    showGroup("S4");
    EXPECT_EQ(panel.shown.size(), told);
}

// Coming on screen again, the list shows its selected stock in the page's right-hand panel.
TEST_F(TableFixture, ComingOnScreenShowsTheSelectedStockInThePanel)
{
    RightPanel panel;
    ASSERT_TRUE(thirdRowOfC1Shown(*this, panel));
    table->hide();
    panel.shown.clear();
    table->show();
    EXPECT_EQ(panel.shown, QStringList({"00003"}));
}

// The market page rebuilt for a skin switch: the watchlist comes back on the group the user left
// it on (not the smart-show group of the hour), with the same stock selected and the same scroll,
// whether the group differs from the one a new page opens on or not.
TEST(WatchlistPage, ARebuiltMarketPageBringsTheGroupSelectionAndScrollBack)
{
    TimeOfDay clock;
    QVOptionalStocksManager& m = recordedSession(kRowsCopy);
    struct Case {
        bool smart;
        const char* group;
        qint64 tab;
        qint64 row;
    } cases[] = {{true, "S0", 0, 5}, {true, "C1", 4, 3}, {false, "S0", 0, 4}};
    const auto make = [] {
        auto view = std::make_unique<QVMarketVC>();
        view->setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        return view;
    };
    const auto showOnScreen = [](QVMarketVC& view) {
        view.resize(1000, 190);
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    };
    const auto selectedCode = [](QVSubOptionalStockVC* table) {
        const auto& selected = table->listModel().selectStocksM();
        return selected.isEmpty() || !selected.first()->stockModel() ? QString()
                                                                      : selected.first()->stockModel()->securityCode();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        m.uiComponets().setSmartShowGroup(c.smart);
        auto view = make();
        ASSERT_TRUE(showOnScreen(*view));
        ASSERT_EQ(shownGroupId(*view->optMarketVc()), c.smart ? "S1" : "S0");
        view->optMarketVc()->tabViewVC()->didSelectItemAtIndex(c.tab);
        ASSERT_EQ(shownGroupId(*view->optMarketVc()), c.group);
        QVSubOptionalStockVC* table = view->optMarketVc()->stockVC();
        table->setSelectedRowIndexes({c.row});
        table->listModel().tableGridDidChangeSelection();
        const QString code = selectedCode(table);
        ASSERT_EQ(code, table->listModel().dataArrM().at(c.row)->stockModel()->securityCode());
        table->tableGrid()->setContentOffset(QPoint(0, 40));
        const int offset = table->tableGrid()->contentOffset().y();
        ASSERT_GT(offset, 0);

        QVMarketVC::keepPlaceAcrossRebuild(true);
        view.reset();
        QVMarketVC::keepPlaceAcrossRebuild(false);
        view = make();
        EXPECT_TRUE(view->restoreHeldPlace());
        ASSERT_TRUE(showOnScreen(*view));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->currentType(), 0);
        EXPECT_EQ(shownGroupId(*view->optMarketVc()), c.group);
        ASSERT_TRUE(view->optMarketVc()->tabViewVC()->selectGroup());
        EXPECT_EQ(view->optMarketVc()->tabViewVC()->selectGroup()->groupId, c.group);
        table = view->optMarketVc()->stockVC();
        EXPECT_EQ(table->listModel().selectedRowIndexes(), QList<qint64>{c.row});
        EXPECT_EQ(selectedCode(table), code);
        EXPECT_EQ(table->tableGrid()->contentOffset().y(), offset);
        // The main window then applies the place saved for the next start (the watchlist and
        // its group): the page that came back keeps its group and selection (applied again, it
        // gave the smart-show group of the hour and row 0).
        view->selectSavedPlace(QVariant(0), QString::fromLatin1(c.group), QVariant());
        QCoreApplication::processEvents();
        EXPECT_EQ(shownGroupId(*view->optMarketVc()), c.group);
        EXPECT_EQ(table->listModel().selectedRowIndexes(), QList<qint64>{c.row});
        EXPECT_EQ(selectedCode(table), code);
        // A page made afterwards opens on its own default again, and takes the saved place.
        view = make();
        EXPECT_FALSE(view->restoreHeldPlace());
        ASSERT_TRUE(showOnScreen(*view));
        view->selectSavedPlace(QVariant(0), QStringLiteral("C1"), QVariant());
        EXPECT_EQ(shownGroupId(*view->optMarketVc()), c.smart ? "S1" : "C1");
    }
}

// The panel beside an empty group keeps the security it showed across a rebuild for a skin switch:
// with no row to select, the page came back with an empty panel (no name, zero axes).
TEST(WatchlistPage, ARebuiltMarketPageBesideAnEmptyGroupKeepsThePanelsSecurity)
{
    TimeOfDay clock;
    QVOptionalStocksManager& m = recordedSession(kRowsCopy);
    m.uiComponets().setSmartShowGroup(false);
    const auto make = [] {
        auto view = std::make_unique<QVMarketVC>();
        view->setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        view->resize(1000, 190);
        view->show();
        return view;
    };
    auto view = make();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    ASSERT_EQ(shownGroupId(*view->optMarketVc()), "S0");
    QVSubOptionalStockVC* table = view->optMarketVc()->stockVC();
    table->setSelectedRowIndexes({2});
    table->listModel().tableGridDidChangeSelection();
    const QString shown = QStringLiteral("00003.HK");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->rightViewStock().securityCode() == shown; }, qvtest::deadlineMs(5000)))
        << view->rightViewStock().securityCode().toStdString();
    view->optMarketVc()->tabViewVC()->didSelectItemAtIndex(1); // 港股: no stock
    ASSERT_EQ(shownGroupId(*view->optMarketVc()), "S1");
    QCoreApplication::processEvents();
    ASSERT_EQ(view->rightViewStock().securityCode().toStdString(), shown.toStdString())
        << "the panel keeps its security beside the empty group";

    QVMarketVC::keepPlaceAcrossRebuild(true);
    view.reset();
    QVMarketVC::keepPlaceAcrossRebuild(false);
    view = make();
    EXPECT_TRUE(view->restoreHeldPlace());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownGroupId(*view->optMarketVc()), "S1");
    EXPECT_EQ(view->rightViewStock().securityCode().toStdString(), shown.toStdString());
}
