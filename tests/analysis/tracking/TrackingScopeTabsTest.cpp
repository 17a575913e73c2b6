// The smart tracking card's scope controls offscreen, with a fake history service: the market
// drop-down's menu, choices, title width and restores; the all-market tab's scope records and
// permission notices; the watchlist-group tab's group switches and deletions; the custom-stock
// tab's picks and permission changes.
#include "analysis/tracking/QVSmartDropView.h"
#include "analysis/tracking/QVSmartMarketTrackingAllMarketVc.h"
#include "analysis/tracking/QVSmartMarketTrackingCustomVc.h"
#include "analysis/tracking/QVSmartMarketTrackingOptionalVc.h"
#include "data/security/QVStockModel.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/SecurityServices.h"
#include "data/session/QVMarketPermission.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/analysis/tracking/TrackingTabFakes.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QTest>
#include <QMenu>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace qvtracking;
using namespace trackingtest;

namespace {

// Turns the drop view's callbacks into strings in call order, so one list comparison checks which
// callbacks came, in what sequence and how often.
struct DropRecorder : QVSmartDropViewDelegate {
    QStringList events;
    void dropViewClickEventWithDropView(QVSmartDropView* v) override
    {
        // Reads the view's own state at the moment of the click, so "click:all" followed by
        // "select:BK22.HK" proves the title was clicked before the pick was stored. When the view
        // is not on "all" it must hold an item, because the optional is dereferenced here.
        events << QStringLiteral("click:%1").arg(v->isSelectAll() ? u"all"_qs : v->selectItem()->securityCode());
    }
    void dropViewSelectStockWithDropView(QVSmartDropView*, bool all, const std::optional<QVStockItem>& s) override
    {
        // Built from the arguments alone: the all flag wins over an item, and "none" stands for a
        // report with neither.
        events << QStringLiteral("select:%1").arg(all ? u"all"_qs : s ? s->securityCode() : u"none"_qs);
    }
};

struct TabRecorder : QVSmartMarketTrackingTabDelegate {
    // One entry per save request, so the size counts the requests and the values tell whether the
    // code was reported as changed.
    QList<bool> saves;
    int clicks = 0;
    void smartMarketTrackingVcSavaPreferenceWithCodeChanged(bool changed) override { saves << changed; }
    void listViewClickEvent() override { ++clicks; }
};

// Looks at one menu level only. A first-level entry that opens a submenu carries its own mark,
// separate from the marks inside that submenu, so the tests check the two levels with two calls.
QStringList checkedTitles(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        if (a->isChecked())
            out << a->text();
    return out;
}

// Makes n board records whose codes are the prefix followed by the index: boards(19, "BK2") runs
// from BK20.HK to BK218.HK, and its entry 2 is BK22.HK titled 板块2. The different prefixes keep
// industry and concept codes apart.
QVariantList boards(int n, const char* prefix)
{
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << QVariantMap{{"securityCode", QStringLiteral("%1%2.HK").arg(prefix).arg(i)},
                           {"industryName", QStringLiteral("板块%1").arg(i)},
                           {"dataType", "10000"},
                           {"cnSpellAbbr", "BK"}};
    return out;
}

// Each test gets a new fixture and so a new fake with fresh flags and empty records. The fake's
// service functions point back into it, so the tabs must go first; they do, being locals of the
// test body.
class TrackingScope : public ::testing::Test {
protected:
    void SetUp() override { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0); }
    // Installed security services are global to the process. Without this reset the board lists of
    // one test would fill the grids of the next, and tests that expect empty grids would depend on
    // run order.
    void TearDown() override { qv::SecurityServices::resetForTesting(); }
    FakeTracking fake;
};

} // namespace

TEST_F(TrackingScope, DropDownMenusPerMarket)
{
    // The market numbers are those of the securities: 0 Hong Kong, 1 A-shares, 2 US. Market 5
    // stands for one the view does not know, which must give an empty menu rather than fail.
    struct Case {
        qint64 market;
        QStringList indices;
        int firstLevel;
    } cases[] = {{0, {"恒生指数", "国企指数", "红筹指数"}, 4},
                 {2, {"道琼斯", "标普500"}, 4},
                 {1, {"上证50", "沪深300", "中证500"}, 4},
                 {5, {}, 0}};
    for (const Case& c : cases) {
        QVSmartDropView view(c.market, QStringLiteral("X"));
        QMenu* menu = view.dropMenu();
        ASSERT_EQ(menu->actions().size(), c.firstLevel) << c.market;
        EXPECT_EQ(view.dropMenu(), menu) << "built once";
        // With no entries there is no index submenu to read, so the remaining checks do not apply.
        if (c.firstLevel == 0)
            continue;
        EXPECT_EQ(checkedTitles(menu->actions()), QStringList{"全部"});
        QStringList titles;
        for (QAction* a : view.indexMenu()->actions())
            titles << a->text();
        EXPECT_EQ(titles, c.indices) << c.market;
        // Looks up a position by item id: the concept entry is the last of the four, at 3. An id
        // that is not in the menu gives kNotFound, as checked below.
        EXPECT_EQ(view.getFirstIndexWithMenuItemId(QVSmartDropView::kIdConcept), 3);
    }
    QVSmartDropView hk(0, QStringLiteral("港股"));
    EXPECT_EQ(hk.getFirstIndexWithMenuItemId(QStringLiteral("nothing")), QVSmartDropView::kNotFound);
}

TEST_F(TrackingScope, DropDownChoicesKeepMarksAndReport)
{
    QVSmartDropView view(1, QStringLiteral("A股"));
    DropRecorder rec;
    view.setDelegate(&rec);
    // Until something is chosen the title keeps a fixed starting width; measuring by text begins
    // with the first choice, as the width check further down shows.
    EXPECT_EQ(view.titleWidth(), QVSmartDropView::kInitialTitleWidth);
    QMenu* menu = view.dropMenu();
    // Position 1 of the A-share indices is 沪深300, hence the code 000300.SH in the report. The
    // handler is called directly, so no menu has to be opened.
    view.secondIndexItemClickEvent(view.indexMenu()->actions().at(1));
    EXPECT_EQ(rec.events, QStringList{"select:000300.SH"}) << "an index choice does not click the title";
    EXPECT_FALSE(view.isSelectAll());
    EXPECT_EQ(view.titleBtn()->title(), u"沪深300");
    EXPECT_EQ(checkedTitles(menu->actions()), QStringList{"指数"});

    // Going back to the whole market drops the selected item and moves the first-level mark, but
    // leaves the mark inside the index submenu alone. The submenu mark therefore does not tell
    // whether an index is the current scope; isSelectAll does.
    view.firstMenuItemClickEvent(view.firstLevelItem(0));
    EXPECT_EQ(rec.events.last(), u"select:all");
    EXPECT_TRUE(view.isSelectAll());
    EXPECT_FALSE(view.selectItem().has_value());
    EXPECT_EQ(checkedTitles(menu->actions()), QStringList{"全部"});
    EXPECT_EQ(checkedTitles(view.indexMenu()->actions()), QStringList{"沪深300"}) << "the index keeps its mark";
    // The expected width is measured with the same 12 pixel font plus 10 pixels of padding, not
    // written as a number, so the test holds whatever font the machine supplies.
    QFont f;
    qv::setFontPixels(f, 12);
    EXPECT_EQ(view.titleWidth(), QFontMetrics(f).horizontalAdvance(u"A股"_qs) + 10);

    // A submenu item does not act as "全部".
    view.firstMenuItemClickEvent(view.firstLevelItem(1));
    EXPECT_TRUE(view.isSelectAll());
    // Still the two reports from the index choice and "全部": the click on the submenu entry added
    // none.
    EXPECT_EQ(rec.events.size(), 2);
}

TEST_F(TrackingScope, DropDownLongTitleIsCapped)
{
    QVSmartDropView view(0, QStringLiteral("港股"));
    // Type 7 marks a board, which the view accepts as a scope. An ordinary stock, type 0, would be
    // ignored and the title would never grow to the cap.
    view.updateSelectStockWithStock(security("BK9.HK", "一个名字很长很长很长很长的行业板块", 0, 7));
    EXPECT_EQ(view.titleWidth(), QVSmartDropView::kMaxTitleWidth);
}

TEST_F(TrackingScope, DropDownBoardGridsAndBoardPick)
{
    qv::SecurityServices s;
    // Answers only the two Hong Kong keys. Any other key gives nullopt, which is how the US view
    // below comes to have no boards.
    s.marketBoardList = [](const QString& key) -> std::optional<QVariantList> {
        if (key == u"HKIndustryBlockList")
            return boards(45, "BK1");
        if (key == u"HKConceptBlockList")
            return boards(19, "BK2");
        return std::nullopt;
    };
    // Installed before dropMenu, because the grids take their boards while the menu is being
    // built.
    qv::SecurityServices::install(s);
    QVSmartDropView view(0, QStringLiteral("港股"));
    DropRecorder rec;
    view.setDelegate(&rec);
    view.dropMenu();
    // The widths are multiples of 130: 45 boards need 3 times 130, 19 boards need 2 times 130. The
    // submenu test further down has 6 boards and gets a single 130.
    EXPECT_EQ(view.industryShowView()->width(), 390);
    EXPECT_EQ(view.conceptShowView()->width(), 260);
    QVSmartDropView us(2, QStringLiteral("美股"));
    us.dropMenu();
    EXPECT_EQ(us.industryShowView()->width(), 0) << "no board list gives an empty grid";

    // Stops the test here if the concept grid got no boards, since at(2) on an empty list is out
    // of range.
    ASSERT_FALSE(view.conceptShowView()->dataArray().isEmpty());
    view.showViewDidSelectItem(view.conceptShowView(), view.conceptShowView()->dataArray().at(2));
    // The click is recorded as "all" because the view still held the whole market when its title
    // was clicked. Picking an index, by contrast, sends no click.
    EXPECT_EQ(rec.events, (QStringList{"click:all", "select:BK22.HK"})) << "the title is clicked first";
    EXPECT_TRUE(view.isSelect());
    EXPECT_EQ(view.titleBtn()->title(), u"板块2");
    EXPECT_EQ(checkedTitles(view.dropMenu()->actions()), QStringList{"概念"});
}

TEST_F(TrackingScope, DropDownRestore)
{
    QVSmartDropView view(0, QStringLiteral("港股"));
    DropRecorder rec;
    view.setDelegate(&rec);
    // The security has type 0, so the restore is refused before anything happens: no report and
    // not even a menu. An empty optional is ignored in the same way.
    view.updateSelectStockWithStock(security("00700.HK", "腾讯控股", 0, 0));
    EXPECT_TRUE(rec.events.isEmpty()) << "a stock is no scope";
    EXPECT_FALSE(view.hasMenu());
    view.updateSelectStockWithStock(std::nullopt);
    EXPECT_TRUE(rec.events.isEmpty());

    // Restoring the same board twice must report twice, as repeats are not filtered out, and must
    // still leave a single first-level mark.
    for (int i = 0; i < 2; ++i)
        view.updateSelectStockWithStock(fake.stocks.value("BK2001.HK"));
    EXPECT_EQ(rec.events, (QStringList{"select:BK2001.HK", "select:BK2001.HK"}));
    EXPECT_EQ(checkedTitles(view.dropMenu()->actions()), QStringList{"概念"}) << "exactly one first-level mark";
    EXPECT_EQ(view.titleBtn()->title(), u"云计算");

    // A restored index is marked in the index submenu of a menu built by the restore.
    QVSmartDropView a(1, QStringLiteral("A股"));
    // dropMenu is not called beforehand, so the submenu read on the next line exists only if the
    // restore built it.
    a.updateSelectStockWithStock(fake.stocks.value("000300.SH"));
    EXPECT_EQ(checkedTitles(a.indexMenu()->actions()), QStringList{"沪深300"});
}

TEST_F(TrackingScope, AllMarketSwitchesAndRecords)
{
    // The tab starts on Hong Kong, so without this entitlement it opens on the notice and sends no
    // request. That is why the first request counted below belongs to the A-share switch.
    fake.hk = false;
    QVSmartMarketTrackingAllMarketVc tab(fake.services());
    TabRecorder rec;
    tab.setDelegate(&rec);
    tab.resize(400, 300);
    auto* list = tab.listVc();
    EXPECT_EQ(tab.currentView(), tab.emptyVc());
    EXPECT_EQ(tab.emptyVc()->titleString(), u"该功能需要切换至实时行情下使用");

    // The current market's title does nothing.
    tab.hkDropView()->titleBtnClick();
    EXPECT_TRUE(rec.saves.isEmpty());
    EXPECT_TRUE(fake.posts.isEmpty());

    // A title click switches to that market as a whole: an empty code, no custom flag, and a save
    // with false, since no code was chosen.
    tab.hsDropView()->titleBtnClick();
    EXPECT_EQ(tab.currentView(), list);
    // The tab numbers markets differently from the securities: here 0 is Hong Kong, 1 US and 2
    // A-shares, while a security has 1 for A-shares and 2 for US. Mixing the two would swap the US
    // and A-share scopes.
    EXPECT_EQ(tab.currentIndex(), 2);
    EXPECT_EQ(list->model().secondInfo(),
              (QVariantMap{{kAllMarketIsCustomType, false}, {kMarketTypeKey, 2}, {kMarketCodeKey, QString()}}));
    // Exactly one request, for A-shares. The check also protects the posts.last() calls below,
    // which need a non-empty list.
    ASSERT_EQ(fake.posts.size(), 1);
    EXPECT_EQ(fake.posts.last().params.value(u"marketType").toString(), u"CN");
    EXPECT_EQ(rec.saves, QList<bool>{false});

    // The fake reads its flags at each call, so changing one between clicks takes effect on the
    // next switch. The US notice has its own text.
    fake.us = false;
    tab.usDropView()->titleBtnClick();
    EXPECT_EQ(tab.currentView(), tab.emptyVc());
    EXPECT_EQ(tab.emptyVc()->titleString(), u"该功能需要在美股实时行情下使用");
    fake.us = true;

    // "全部" in the US drop-down while A-shares are current.
    tab.usDropView()->dropMenu();
    // Makes A-shares current again, so that the choice in the US menu has to switch the market as
    // well as the scope.
    tab.hsDropView()->titleBtnClick();
    tab.usDropView()->firstMenuItemClickEvent(tab.usDropView()->firstLevelItem(0));
    EXPECT_EQ(tab.currentDropView(), tab.usDropView());
    EXPECT_TRUE(tab.usDropView()->isSelect());
    EXPECT_FALSE(tab.hsDropView()->isSelect());
    EXPECT_EQ(list->model().secondInfo(),
              (QVariantMap{{kAllMarketIsCustomType, false}, {kMarketTypeKey, 1}, {kMarketCodeKey, QString()}}));
    // A choice made in a menu is saved with true even when it is "全部" and the code is empty; only
    // the title click saves with false.
    EXPECT_EQ(rec.saves.last(), true);

    // An index of the A-share drop-down.
    tab.hsDropView()->dropMenu();
    // An index sets the custom flag and sends its code with type 1. A board is sent with type 2,
    // and a single stock in the custom tab with type 4.
    tab.hsDropView()->secondIndexItemClickEvent(tab.hsDropView()->indexMenu()->actions().at(1));
    EXPECT_EQ(list->model().secondInfo(),
              (QVariantMap{{kAllMarketIsCustomType, true}, {kMarketTypeKey, 2}, {kMarketCodeKey, "000300.SH"}}));
    EXPECT_EQ(fake.posts.last().params.value(u"code").toString(), u"000300.SH");
    EXPECT_EQ(fake.posts.last().params.value(u"type").toString(), u"1");
    EXPECT_EQ(rec.saves.last(), true);
}

TEST_F(TrackingScope, AllMarketRestores)
{
    fake.aShare = false;
    QVSmartMarketTrackingAllMarketVc tab(fake.services());
    TabRecorder rec;
    tab.setDelegate(&rec);
    tab.resize(400, 300);
    // The tab is never shown in this test, so isVisible would be false for every child. isHidden
    // tells whether the drop-down itself was hidden.
    EXPECT_TRUE(tab.hsDropView()->isHidden()) << "no A-share quotes: no A-share drop-down";
    // Saved values may arrive as text: "2" must be read as index 2. The A-share drop-down becomes
    // the current one although it is still hidden.
    tab.configSecondInfo({{kMarketTypeKey, "2"}, {kMarketCodeKey, ""}});
    EXPECT_EQ(tab.currentDropView(), tab.hsDropView());
    EXPECT_EQ(tab.currentIndex(), 2);
    EXPECT_FALSE(tab.isCostomType());

    // The A-share white-list result brings the A-share drop-down into the bar.
    fake.aShare = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kAStockPermissionNotification);
    EXPECT_FALSE(tab.hsDropView()->isHidden());

    // Missing or out-of-range market indexes restore Hong Kong.
    for (const QVariant& bad : {QVariant(), QVariant("x"), QVariant(7)}) {
        tab.configSecondInfo({{kMarketTypeKey, bad}});
        EXPECT_EQ(tab.currentDropView(), tab.hkDropView()) << bad.toString().toStdString();
    }

    // A known board: configured from the drop-down's report and from the request; one save.
    rec.saves.clear();
    const int before = fake.posts.size();
    tab.configSecondInfo({{kAllMarketIsCustomType, true}, {kMarketTypeKey, 0}, {kMarketCodeKey, "BK1001.HK"}});
    EXPECT_EQ(rec.saves, QList<bool>{true});
    EXPECT_EQ(tab.hkDropView()->titleBtn()->title(), u"软件服务");
    EXPECT_EQ(tab.listVc()->model().secondInfo().value(kMarketCodeKey).toString(), u"BK1001.HK");
    // Only a lower bound, because the scope is configured twice and the number of requests that
    // causes is not part of the rule. The number of saves is.
    EXPECT_GE(fake.posts.size(), before + 1);
    EXPECT_EQ(fake.posts.last().params.value(u"type").toString(), u"2");

    // The whole market restored after a board shows the market again.
    tab.configSecondInfo({{kMarketTypeKey, 0}, {kMarketCodeKey, ""}});
    EXPECT_EQ(tab.hkDropView()->titleBtn()->title(), u"港股");
    EXPECT_EQ(checkedTitles(tab.hkDropView()->dropMenu()->actions()), QStringList{"全部"});
    // The list was not cleared since the board was restored, so its single entry is still the
    // board's save.
    EXPECT_EQ(rec.saves, QList<bool>{true}) << "a restore of the whole market is not reported";
    // Puts the board back, so that the next restore has a title other than the market's name to
    // leave unchanged.
    tab.configSecondInfo({{kMarketTypeKey, 0}, {kMarketCodeKey, "BK1001.HK"}});

    // An unknown code keeps the market title but is still a custom scope.
    tab.configSecondInfo({{kMarketTypeKey, 0}, {kMarketCodeKey, "NOPE"}});
    // A non-empty code is enough to make the scope custom; it does not have to be found among the
    // known securities.
    EXPECT_TRUE(tab.isCostomType());
    EXPECT_EQ(tab.hkDropView()->titleBtn()->title(), u"软件服务") << "title unchanged by an unknown code";
    EXPECT_EQ(tab.listVc()->model().secondInfo().value(kMarketCodeKey).toString(), u"NOPE");
}

TEST_F(TrackingScope, AllMarketPermissionSwitch)
{
    QVSmartMarketTrackingAllMarketVc tab(fake.services());
    tab.configSecondInfo({{kMarketTypeKey, 1}, {kMarketCodeKey, ""}});
    // Subscribes explicitly, so the check after the switch can tell a feed that was stopped from
    // one that never ran.
    tab.listVc()->model().subscribeMarketTracking();
    ASSERT_TRUE(tab.listVc()->model().hasSubscribe());
    // Flag 1 while US is current: the live feed stops, the view stays.
    tab.hqPermissionSwitch(1);
    EXPECT_FALSE(tab.listVc()->model().hasSubscribe());
    EXPECT_EQ(tab.currentView(), tab.listVc());

    // A grant for the current market asks again with the changed flag and the index as text.
    const int before = fake.posts.size();
    // In the fake, bit 1 concerns Hong Kong, bit 2 concerns the US and bit 4 concerns neither. The
    // same switch therefore stops the feed with 1, reloads with 2 and sends nothing with 4.
    tab.hqPermissionSwitch(2);
    EXPECT_EQ(tab.listVc()->model().secondInfo().value(kMarketTypeKey), QVariant(QStringLiteral("1")));
    const int after = fake.posts.size();
    EXPECT_GT(after, before);
    EXPECT_EQ(fake.posts.last().params.value(u"marketType").toString(), u"US");
    EXPECT_TRUE(tab.listVc()->model().hasSubscribe());
    tab.hqPermissionSwitch(4);
    EXPECT_EQ(fake.posts.size(), after) << "other flags do nothing";
}

TEST_F(TrackingScope, WatchlistGroupsSwitchAndDelete)
{
    fake.hk = false;
    // Deliberately out of display order. Positions in fake.groups differ from those in the tab's
    // strip: at(0) here is U2, which the strip shows at index 2, and at(2) is G1.
    fake.groups = {group("U2", "3"), group("G0", "1", "0"), group("G1", "2", "1")};
    QVSmartMarketTrackingOptionalVc tab(fake.services());
    TabRecorder rec;
    tab.setDelegate(&rec);
    tab.resize(400, 300);
    QStringList order;
    for (const auto& g : tab.optionalMenuVc()->groups())
        order << g->groupId;
    EXPECT_EQ(order, (QStringList{"G0", "G1", "U2"})) << "sorted by display order";
    EXPECT_EQ(tab.currentGroupId(), u"G0") << "the all-stocks group at load";
    ASSERT_EQ(fake.posts.size(), 1);
    EXPECT_EQ(fake.posts.last().path, kOptionListPath);
    EXPECT_EQ(fake.posts.last().params.value(u"groupId").toString(), u"G0");

    // The group shown again: nothing.
    tab.setSecondInfo({{kGroupIdKey, "G0"}});
    EXPECT_TRUE(rec.saves.isEmpty());
    EXPECT_EQ(fake.posts.size(), 1);

    // This is G1, the Hong Kong group, so the notice replaces the list. The switch is saved all
    // the same, because the group did change.
    tab.optionalItemClickWithGroup(fake.groups.at(2));
    EXPECT_EQ(tab.currentView(), tab.emptyVc());
    EXPECT_EQ(tab.emptyVc()->titleString(), u"该功能需要切换至实时行情下使用");
    EXPECT_EQ(rec.saves, QList<bool>{false});
    tab.optionalItemClickWithGroup(fake.groups.at(0));
    EXPECT_EQ(tab.currentView(), tab.listVc()) << "user groups are never blocked";
    EXPECT_EQ(fake.posts.last().params.value(u"groupId").toString(), u"U2");

    // Gaining the Hong Kong level while the Hong Kong group is shown.
    tab.optionalItemClickWithGroup(fake.groups.at(2));
    fake.hk = true;
    const int before = fake.posts.size();
    tab.hqPermissionSwitch(1);
    EXPECT_EQ(tab.currentView(), tab.listVc());
    EXPECT_GT(fake.posts.size(), before);
    EXPECT_EQ(fake.posts.last().params.value(u"groupId").toString(), u"G1");
    // Losing it again shows the notice and asks nothing.
    fake.hk = false;
    const int lost = fake.posts.size();
    tab.hqPermissionSwitch(1);
    EXPECT_EQ(tab.currentView(), tab.emptyVc());
    EXPECT_EQ(fake.posts.size(), lost);
    // Granted again so that G1, the group the deletions below move to, is not blocked.
    fake.hk = true;

    // Deleting the current group moves to the one before it in the refilled strip.
    tab.optionalItemClickWithGroup(fake.groups.at(0)); // U2, index 2
    // The group leaves the source first, because the tab refills its strip from the source during
    // the deletion. With G0 and G1 left, deleting index 2 moves to index 1, which is G1.
    const auto deleted = fake.groups.takeAt(0);
    tab.deleteGroupWithGroup(deleted, 2);
    EXPECT_EQ(tab.currentGroupId(), u"G1");
    const auto first = fake.groups.takeAt(0); // G0 at index 0
    // Makes G0 current once more, although it is already out of the source, so that the deletion
    // concerns the current group. There is nothing before index 0, so the move stays at 0.
    tab.optionalItemClickWithGroup(first);
    tab.deleteGroupWithGroup(first, 0);
    EXPECT_EQ(tab.currentGroupId(), u"G1") << "index 0 moves to the group now at index 0";
    tab.deleteGroupWithGroup(fake.groups.at(0), 5);
    EXPECT_EQ(tab.currentGroupId(), u"G1") << "no group at the index: the id stays";

    // An unknown saved group: no group, a save, and the list keeps its scope.
    rec.saves.clear();
    // A copy taken before the restore, so the comparison below would notice any change to the
    // list's scope.
    const QVariantMap scope = tab.listVc()->model().secondInfo();
    tab.setSecondInfo({{kGroupIdKey, "GONE"}});
    EXPECT_TRUE(tab.currentGroupId().isEmpty());
    EXPECT_EQ(rec.saves, QList<bool>{false});
    EXPECT_EQ(tab.listVc()->model().secondInfo(), scope);
}

TEST_F(TrackingScope, CustomStockPicks)
{
    fake.hk = false;
    QVSmartMarketTrackingCustomVc tab(fake.services());
    TabRecorder rec;
    tab.setDelegate(&rec);
    tab.resize(400, 300);
    // Even without the Hong Kong level the tab opens on the list, since nothing is picked yet that
    // could be blocked.
    EXPECT_EQ(tab.stockSearchVc()->placeHolder(), u"代码/简拼");
    EXPECT_EQ(tab.stockSearchVc()->stockTypes(), (QList<qint64>{0, 1, 202, 203, 7, 8, 1000}));
    EXPECT_EQ(tab.listVc()->model().trackType(), 2u);
    EXPECT_EQ(tab.currentView(), tab.listVc()) << "the tab opens on the list";
    // An empty code reaches the list's scope but causes no request and no save, unlike a code that
    // cannot be found, which is saved at the end of this test.
    tab.setSecondInfo({{kStockCodeKey, ""}});
    EXPECT_EQ(tab.listVc()->model().secondInfo(), (QVariantMap{{kStockCodeKey, ""}}));
    EXPECT_TRUE(fake.posts.isEmpty());
    EXPECT_TRUE(rec.saves.isEmpty());

    tab.setSecondInfo({{kStockCodeKey, "00700.HK"}});
    EXPECT_EQ(tab.currentView(), tab.emptyVc());
    EXPECT_EQ(tab.searchStockNameLabel()->text(), u"腾讯控股");
    EXPECT_EQ(rec.saves, QList<bool>{true});
    // A-shares depend on neither flag, so this pick must take the notice of the Hong Kong one
    // away.
    tab.selectStock(fake.stocks.value("600519.SH"));
    EXPECT_EQ(tab.currentView(), tab.listVc()) << "the previous pick was Hong Kong";
    fake.us = false;
    tab.selectStock(fake.stocks.value("AAPL"));
    EXPECT_EQ(tab.emptyVc()->titleString(), u"该功能需要在美股实时行情下使用");
    fake.us = true;

    // The same security again clears the rows and asks afresh.
    tab.selectStock(fake.stocks.value("600519.SH"));
    // Counted after the first pick of this security, so the one extra request belongs to the
    // repeat. A repeated pick works as a refresh here, whereas a repeated watchlist group is
    // ignored.
    const int before = fake.posts.size();
    tab.selectStock(fake.stocks.value("600519.SH"));
    EXPECT_EQ(fake.posts.size(), before + 1);
    EXPECT_EQ(fake.posts.last().params.value(u"code").toString(), u"600519.SH");
    EXPECT_EQ(fake.posts.last().params.value(u"type").toString(), u"4");

    // A permission change about another market stops the feed; one about it asks again.
    ASSERT_TRUE(tab.listVc()->model().hasSubscribe());
    tab.hqPermissionSwitch(1);
    EXPECT_FALSE(tab.listVc()->model().hasSubscribe());
    // Hong Kong is market 0, which flag 1 concerns, so the switch that stopped the feed for the
    // A-share stock now renews the request and the feed.
    tab.selectStock(fake.stocks.value("09988.HK"));
    const int again = fake.posts.size();
    tab.hqPermissionSwitch(1);
    EXPECT_GT(fake.posts.size(), again);
    EXPECT_EQ(fake.posts.last().params.value(u"code").toString(), u"09988.HK");
    EXPECT_TRUE(tab.listVc()->model().hasSubscribe());

    // An unknown saved code picks nothing and keeps the list's scope.
    const QVariantMap scope = tab.listVc()->model().secondInfo();
    tab.setSecondInfo({{kStockCodeKey, "NOPE"}});
    // The pick and its label are cleared while the list keeps the previous scope, so after an
    // unknown code the two no longer describe the same security.
    EXPECT_FALSE(tab.searchSelectItem().has_value());
    EXPECT_TRUE(tab.searchStockNameLabel()->text().isEmpty());
    EXPECT_EQ(tab.listVc()->model().secondInfo(), scope);
    EXPECT_EQ(rec.saves.last(), true);
}

TEST_F(TrackingScope, AllMarketDropDownsMakeRoomForAWiderTitle)
{
    QVSmartMarketTrackingAllMarketVc tab(fake.services());
    tab.resize(400, 300);
    tab.show();
    // The space between the right edge of a and the left edge of b: with a at 10 and 50 wide, b at
    // 72 gives 12. It turns negative if they overlap.
    auto gapAfter = [](QVSmartDropView* a, QVSmartDropView* b) { return b->x() - (a->x() + a->width()); };
    EXPECT_EQ(gapAfter(tab.hkDropView(), tab.usDropView()), 12);
    // A restored board names the Hong Kong drop-down: the US and A-share ones move right.
    tab.configSecondInfo({{kAllMarketIsCustomType, true}, {kMarketTypeKey, 0}, {kMarketCodeKey, "BK1001.HK"}});
    ASSERT_EQ(tab.hkDropView()->titleBtn()->title(), u"软件服务");
    EXPECT_EQ(gapAfter(tab.hkDropView(), tab.usDropView()), 12);
    // The second gap matters too: moving only the US drop-down would push it into the A-share one.
    EXPECT_EQ(gapAfter(tab.usDropView(), tab.hsDropView()), 12);
    // And back to the market's name.
    tab.hkDropView()->dropMenu();
    tab.hkDropView()->firstMenuItemClickEvent(tab.hkDropView()->firstLevelItem(0));
    // The shorter title must pull the neighbours back, otherwise the gap would grow by the width
    // saved.
    EXPECT_EQ(gapAfter(tab.hkDropView(), tab.usDropView()), 12);
}

TEST_F(TrackingScope, CustomStockPickSubscribesOnce)
{
    QVSmartMarketTrackingCustomVc tab(fake.services());
    tab.resize(400, 300);
    // Drops whatever building the tab recorded, so only the pick is counted.
    fake.subscriptions.clear();
    tab.selectStock(fake.stocks.value("600519.SH"));
    int subscribes = 0;
    for (const auto& [on, params] : fake.subscriptions)
        if (on) {
            ++subscribes;
            EXPECT_EQ(params.value("relatedVal").toString(), u"600519.SH");
        }
    EXPECT_EQ(subscribes, 1);
    // Another security: the old one cancelled, the new one subscribed once.
    fake.subscriptions.clear();
    tab.selectStock(fake.stocks.value("00700.HK"));
    // Order matters as well as number: the old security is cancelled first, then the new one
    // subscribed. The size is asserted because both entries are read by index.
    ASSERT_EQ(fake.subscriptions.size(), 2);
    EXPECT_FALSE(fake.subscriptions[0].first);
    EXPECT_EQ(fake.subscriptions[0].second.value("relatedVal").toString(), u"600519.SH");
    EXPECT_TRUE(fake.subscriptions[1].first);
    EXPECT_EQ(fake.subscriptions[1].second.value("relatedVal").toString(), u"00700.HK");
}

TEST_F(TrackingScope, DropDownBoardSubmenusOpenAsLargeAsTheirGrids)
{
    // A board grid is the only item of its submenu: the submenu must open with the grid's size,
    // not as an empty sliver.
    qv::SecurityServices s;
    s.marketBoardList = [](const QString& key) -> std::optional<QVariantList> {
        if (key == u"HKIndustryBlockList")
            return boards(45, "BK1");
        if (key == u"HKConceptBlockList")
            return boards(6, "BK2");
        return std::nullopt;
    };
    qv::SecurityServices::install(s);
    QVSmartDropView view(0, QStringLiteral("港股"));
    // Replaces the step that puts the menu on screen with nothing, so the triangle click prepares
    // the menu and the test opens each submenu itself.
    view.menuPopper = [](QMenu*, const QPoint&) {};
    view.triangleBtnClick();
    struct Case {
        const char* title;
        QSize grid;
    };
    for (const Case& c : {Case{"行业", {390, 528}}, Case{"概念", {130, 456}}}) {
        QMenu* sub = nullptr;
        for (QAction* first : view.dropMenu()->actions())
            if (first->text() == QString::fromUtf8(c.title))
                sub = first->menu();
        // Stays null if no first-level entry has the title, or if that entry has no submenu;
        // either way the test ends before using it.
        ASSERT_TRUE(sub) << c.title;
        sub->popup(QPoint(10, 10));
        // popup returns at once, so the event loop has to run until the submenu is really shown
        // and its sizes are final.
        QTRY_VERIFY(sub->isVisible());
        QVShowView* grid = QString::fromUtf8(c.title) == u"行业" ? view.industryShowView() : view.conceptShowView();
        EXPECT_EQ(grid->size(), c.grid) << c.title;
        // At least the grid's size, not exactly, because a menu may add its own frame and margins.
        EXPECT_GE(sub->width(), c.grid.width()) << c.title;
        EXPECT_GE(sub->height(), c.grid.height()) << c.title;
        EXPECT_TRUE(grid->isVisible()) << c.title;
        sub->hide();
    }
}

TEST_F(TrackingScope, DropDownBoardListsArrivingAfterTheMenuWasBuilt)
{
    // The menu is built by a restore while the terminal starts, before the board lists arrive.
    QVSmartDropView view(0, QStringLiteral("港股"));
    DropRecorder rec;
    view.setDelegate(&rec);
    // No security services are installed yet, so this restore builds the menu around empty grids.
    view.updateSelectStockWithStock(fake.stocks.value("BK2001.HK"));
    ASSERT_TRUE(view.hasMenu());
    EXPECT_TRUE(view.industryShowView()->dataArray().isEmpty());

    qv::SecurityServices s;
    s.marketBoardList = [](const QString& key) -> std::optional<QVariantList> {
        if (key == u"HKIndustryBlockList")
            return boards(45, "BK1");
        if (key == u"HKConceptBlockList")
            return boards(19, "BK2");
        return std::nullopt;
    };
    qv::SecurityServices::install(s);
    view.menuPopper = [](QMenu*, const QPoint&) {};
    // Opening is the moment when the late lists are taken in: the menu exists already, and nothing
    // told the view that they had arrived.
    view.triangleBtnClick();
    ASSERT_EQ(view.industryShowView()->dataArray().size(), 45);
    EXPECT_EQ(view.industryShowView()->width(), 390);
    EXPECT_EQ(view.conceptShowView()->width(), 260);
    // The grids shown are those of the menu, and a pick in one reports as before.
    bool inMenu = false;
    // Searches the submenus for the widget that industryShowView returns. If filling had created a
    // grid without putting it into the menu, the sizes above would be right while the user still
    // saw the empty one.
    for (QAction* first : view.dropMenu()->actions())
        if (first->menu())
            for (QAction* a : first->menu()->actions())
                if (auto* holder = qobject_cast<QWidgetAction*>(a); holder && holder->defaultWidget() == view.industryShowView())
                    inMenu = true;
    EXPECT_TRUE(inMenu);
    rec.events.clear();
    view.showViewDidSelectItem(view.industryShowView(), view.industryShowView()->dataArray().at(1));
    // Only the last event is compared, because a board pick first records the click on the title.
    EXPECT_EQ(rec.events.last(), u"select:BK11.HK");
    EXPECT_EQ(view.titleBtn()->title(), u"板块1");
    // Opening again keeps the filled grids.
    QVShowView* industry = view.industryShowView();
    view.triangleBtnClick();
    EXPECT_EQ(view.industryShowView(), industry);
}
