// The compact watchlist (stock page, trade page, panel cards): the module's group choice, clicks,
// deletions and stock following; the table's sort cycle, change column, paging, right clicks and
// settled selection; the cells' texts, fonts and colours and the price blink; the row menu, moves
// by menu, key and drag, remarks, and the drop rule; offscreen pictures in both skins.
#include "chart/model/ChartDataDriver.h"
#include "models/chart/KLineCommon.h"
#include "chart/module/KLineTimeChartFactory.h"
#include "chart/QVTimeChart.h"
#include "proto/chart_data.pb.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityServices.h"
#include "data/session/QVWhiteList.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WidgetProbe.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"
#include "ui/table/QVTableHeaderView.h"
#include "watchlist/QVFasterOptionalVC.h"
#include "watchlist/compact/QVCycleView.h"
#include "watchlist/model/QVMiniZXModel.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"

#include <QAction>
#include <QScrollBar>
#include <QToolButton>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <QFontMetricsF>
#include <QPainter>
#include <QImage>
#include <QToolTip>
#include <QHelpEvent>
#include <QApplication>
#include <QAbstractItemView>
#include <gtest/gtest.h>

using namespace watchlisttest;
using watchlistui::item;
using GroupPtr = QVFasterOptionalVC::GroupPtr;
using UI = QVOptUIComponets;

namespace {

// All: six Hong Kong stocks, a US stock, an index and a futures contract; HK and US system
// groups; the positions group; user groups Six (the Hong Kong six), Mix, Other and Solo.
const QByteArray kFastCopy = R"([
    {"name":"全部","groupId":"S0","orderNum":"1","isSystem":"1","systemGroupIndex":"0",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"00002.HK","name":"B","dataType":"10000"},
                 {"securityCode":"00003.HK","name":"C","dataType":"10000"},
                 {"securityCode":"00004.HK","name":"D","dataType":"10000"},
                 {"securityCode":"00005.HK","name":"E","dataType":"10000"},
                 {"securityCode":"00006.HK","name":"F","dataType":"10000"},
                 {"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"港股","groupId":"S1","orderNum":"2","isSystem":"1","systemGroupIndex":"1",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"}]},
    {"name":"美股","groupId":"S2","orderNum":"3","isSystem":"1","systemGroupIndex":"2",
     "stockArr":[{"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"持仓","groupId":"S4","orderNum":"4","isSystem":"1","systemGroupIndex":"4",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"00700.HK","name":"Held","dataType":"10000"}]},
    {"name":"Six","groupId":"C1","orderNum":"5","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"00002.HK","name":"B","dataType":"10000"},
                 {"securityCode":"00003.HK","name":"C","dataType":"10000"},
                 {"securityCode":"00004.HK","name":"D","dataType":"10000"},
                 {"securityCode":"00005.HK","name":"E","dataType":"10000"},
                 {"securityCode":"00006.HK","name":"F","dataType":"10000"}]},
    {"name":"Mix","groupId":"C2","orderNum":"6","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"Other","groupId":"C3","orderNum":"7","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00006.HK","name":"F","dataType":"10000"}]},
    {"name":"Solo","groupId":"C4","orderNum":"8","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00002.HK","name":"B","dataType":"10000"}]}])";

// The watchlist's windows, recorded instead of shown.
struct FastWindows : QVOptUIComponetsWindows {
    struct Log {
        QList<int> sortAlerts;
        std::function<void()> lastSortCallback;
        int crossMarket = 0;
        QList<int> popups;
        int settings = 0;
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
    void popOptionalGroupWindowWithStocks(const QList<QVStockItem>&, int type, const GroupPtr&) override
    {
        log().popups << type;
    }
    void showOptionalSettingWindow(const GroupPtr&) override { ++log().settings; }
};

// Timers of the row blinks, fired by hand on the harness clock.
struct FastManualTimer : qv::RestartableTimer {
    static QList<FastManualTimer*>& all()
    {
        static QList<FastManualTimer*> l;
        return l;
    }
    static qint64& now()
    {
        static qint64 ms = 0;
        return ms;
    }
    qint64 due = -1;
    FastManualTimer() { all() << this; }
    ~FastManualTimer() override { all().removeAll(this); }
    void start(int msec) override { due = now() + msec; }
    void stop() override { due = -1; }
    bool isActive() const override { return due >= 0; }
    static void advance(qint64 ms)
    {
        now() += ms;
        for (FastManualTimer* t : QList<FastManualTimer*>(all()))
            if (t->due >= 0 && t->due <= now()) {
                t->due = -1;
                t->fire();
            }
    }
};

// The session's helpers with a remark cache.
class FastServices : public watchlisttest::Services {
public:
    std::unique_ptr<QVSessionHelper> makeStockRemarkCache() override { return std::make_unique<QVStockRemarkCache>(); }
};

struct FastTimeOfDay {
    int minutes = 10 * 60;
    FastTimeOfDay() { QVOptUIComponets::setTimeOfDayForTesting([this] { return minutes; }); }
    ~FastTimeOfDay() { QVOptUIComponets::setTimeOfDayForTesting({}); }
};

struct FastModule : ::testing::Test {
    FeedHarness h;
    FastTimeOfDay tod;
    QVOptionalStocksManager* m = nullptr;
    std::unique_ptr<QVFasterOptionalVC> module;
    QList<QVariantMap> states;
    QStringList picked;

    void SetUp() override
    {
        FastWindows::log() = {};
        FastManualTimer::now() = 0;
        QVOptioanalRowView::setTimerFactory([] { return std::make_unique<FastManualTimer>(); });
        QVOptionChartView::setChartFactory([](const QVStockItem&, QWidget*) { return nullptr; });
        QVOptUIComponets::installWindowsFactory([](QVOptUIComponets&) { return std::make_unique<FastWindows>(); });
        watchlistui::useSkin(QVSkinThemeManager::kWhiteSkinID);
        startSession();
        UserModel::currentUser().setServices(std::make_shared<FastServices>());
        m = QVOptionalStocksManager::current();
        setAShareRight(true);
        setHkLevel("LV2");
        m->uiComponets().setNeedSmartSort(false);
        m->uiComponets().setSmartShowGroup(false);
        m->uiComponets().setCurrentStyle(1);
        m->uiComponets().setShowBgColor(false);
        QVUserDataDBManager::userDBManager().insertCustomDataForType("3", "kCusAttributeKeyOptionalStock", kFastCopy);
        m->initOptionalData();
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    }
    void TearDown() override
    {
        module.reset();
        QVOptioanalRowView::setTimerFactory({});
        QVOptionChartView::setChartFactory({});
        QVClientConfig::shareClientConfig().setBefAfterMarketType(0);
    }
    QVFasterOptionalVC& make(quint64 source, const QString& saved = {}, bool show = true)
    {
        module.reset(QVFasterOptionalVC::fasterOptionalVcWithSource(source, saved));
        module->statesChangedCallback = [this](QVFasterOptionalVC*, const QVariantMap& s) { states << s; };
        module->fastOpHandle = [this](const QVStockItem& s) { picked << s.securityCode(); };
        QVFasterOptionalStockListModel& feed = list().feed();
        feed.setClock(h.clock());
        feed.setRequestSender(h.sender());
        feed.setScheduler(h.scheduler());
        feed.setPushSubscriber([](bool, const QString&, const QVariantList&, const QString&) {});
        feed.setHqInitedSource([] { return true; });
        list().setClock(h.clock());
        list().setWindowVisibleProbe([] { return true; });
        list().setMenuPopper([](QMenu*, const QPoint&) {});
        module->setScheduler(h.scheduler());
        module->resize(260, 560);
        if (show) {
            module->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(module.get()));
        }
        return *module;
    }
    QVFasterOptionalStockListBaseVC& list() { return *module->listVc(); }
    QString shownGroup() const { return module->selectGroup() ? module->selectGroup()->groupId : QString(); }
    void show(const char* id)
    {
        module->itemClickEventWithGroup(m->getLocalGroupModelWithGroupId(QString::fromLatin1(id)));
    }
    QStringList rows()
    {
        QStringList out;
        for (const auto& r : list().dataArray())
            out << r->stockModel()->securityCode().left(5);
        return out;
    }
    QStringList stored(const char* id) const
    {
        QStringList out;
        for (const auto& s : m->getLocalGroupModelWithGroupId(QString::fromLatin1(id))->stockArr)
            out << s->securityCode().left(5);
        return out;
    }
    void select(qint64 row)
    {
        list().tableViewSelectionDidChange({row});
        list().setSelectedRowIndexes({row});
    }
    void settle()
    {
        h.setSeconds(h.ms / 1000.0 + 0.2);
        if (list().tableSelTimer().isDelaying() && list().tableSelTimer().fireDate() <= h.now())
            list().tableSelTimer().delaySelector();
    }
    std::shared_ptr<QVStockModel> stockOf(const char* code) { return m->allGroup()->getStockitemWithSecuretyCode(QString::fromLatin1(code)); }
    QMimeData* ownDrag(qint64 row) { return list().writeRowsWithIndexes({row}); }
};

} // namespace

// ---------------------------------------------------------------- the module

TEST_F(FastModule, DefaultGroupBySourceSavedIdAndSmartDisplay)
{
    struct Case {
        quint64 source;
        bool smart;
        int minutes;
        const char* saved;
        const char* shown;
    };
    const Case cases[] = {
        {2, false, 600, "0", "S0"},  {2, false, 600, "", "S0"},   {2, false, 600, "C2", "C2"},
        {2, true, 600, "C2", "C2"},  // a card keeps its own group under smart display
        {0, false, 600, "C3", "C3"}, {0, true, 600, "C3", "S1"}, // Hong Kong period
        {0, true, 20 * 60, "C3", "S2"},                          // otherwise the US group
        {1, true, 600, "C3", "S1"},  {1, false, 600, "C3", "C3"}, // the trade page as the stock page
        {2, false, 600, "gone", "S0"},                            // an unknown id: the all group at the strip
    };
    for (const Case& c : cases) {
        tod.minutes = c.minutes;
        m->uiComponets().setSmartShowGroup(c.smart);
        make(c.source, QString::fromLatin1(c.saved));
        EXPECT_EQ(shownGroup(), QString::fromLatin1(c.shown)) << c.source << " " << c.saved << " " << c.smart;
        EXPECT_EQ(module->tabViewVC()->selectGroup() ? module->tabViewVC()->selectGroup()->groupId : QString(),
                  QString::fromLatin1(c.shown));
        EXPECT_EQ(module->delBtn()->isVisibleTo(module.get()), c.source == 2);
        EXPECT_EQ(module->topViewHeight(), c.source == 2 ? 60 : 30);
    }
    // No group: an empty behaviour; a group: its id under "vGroupId".
    module.reset(new QVFasterOptionalVC(2));
    EXPECT_EQ(module->getFasterOptionalVCUserBehavior().value("vGroupId").toString(), "S0");
}

// The window rebuilt for a skin: a page's list comes back on the group the user chose, not on
// the smart default of the hour; a list made afterwards opens on the default again, and a card
// keeps to its own group.
TEST_F(FastModule, ARebuildKeepsThePagesChosenGroup)
{
    tod.minutes = 600;
    m->uiComponets().setSmartShowGroup(true);
    struct Case {
        quint64 source;
        const char* chosen;
        const char* afterRebuild;
    };
    for (const Case c : {Case{0, "S0", "S0"}, Case{1, "C1", "C1"}, Case{2, "C3", "C2"}}) {
        SCOPED_TRACE(c.source);
        make(c.source, "C2");
        show(c.chosen);
        ASSERT_EQ(shownGroup(), QString::fromLatin1(c.chosen));
        QVFasterOptionalVC::keepGroupsAcrossRebuild(true);
        module.reset();
        QVFasterOptionalVC::keepGroupsAcrossRebuild(false);
        make(c.source, "C2");
        EXPECT_EQ(shownGroup(), QString::fromLatin1(c.afterRebuild));
        EXPECT_EQ(module->tabViewVC()->selectGroup() ? module->tabViewVC()->selectGroup()->groupId : QString(),
                  QString::fromLatin1(c.afterRebuild));
        make(c.source, "C2");
        EXPECT_EQ(shownGroup(), QString::fromLatin1(c.source == 2 ? "C2" : "S1")) << "a later list";
    }
}

TEST_F(FastModule, ClicksCallBackAndAreSavedOnlyOnPages)
{
    QVPreferenceManager::setPreferenceValue(QString(), UI::kFastSaveGroupKey);
    make(0);
    ASSERT_EQ(shownGroup(), "S0");
    states.clear();
    // The shown group: one call, the list not reloaded.
    const int reloads = int(h.sentOfType(66).size());
    show("S0");
    EXPECT_EQ(states.size(), 1);
    EXPECT_EQ(int(h.sentOfType(66).size()), reloads);
    // Another group: the old then the new behaviour; the page saves the group.
    show("C1");
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states.at(1).value("vGroupId").toString(), "S0");
    EXPECT_EQ(states.at(2).value("vGroupId").toString(), "C1");
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(UI::kFastSaveGroupKey).toString(), "C1");
    EXPECT_EQ(rows().size(), 6);
    // A card keeps its group to itself.
    make(2, "C2");
    show("C3");
    EXPECT_EQ(shownGroup(), "C3");
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(UI::kFastSaveGroupKey).toString(), "C1");
    EXPECT_EQ(module->getFasterOptionalVCUserBehavior().value("vGroupId").toString(), "C3");
    // The card's close button posts its identifier.
    QString removed;
    QObject observerOwner;
    QVNotificationCenter::defaultCenter().addObserver(&observerOwner, QVFasterOptionalVC::kRemoveSubViewNotification,
                                                      [&](const QVNotification& n) { removed = n.userInfo.value("object").toString(); });
    module->setIdentifier("card-7");
    module->delBtn()->click();
    EXPECT_EQ(removed, "card-7");
}

TEST_F(FastModule, FollowingTheHostsStockAndDeletedGroups)
{
    make(0, "C4");
    ASSERT_EQ(shownGroup(), "C4");
    // The first stock is only selected (not in the group: no row).
    module->selectStockChanged(item("00002.HK", "10000"));
    EXPECT_EQ(list().selectedRowIndexes(), QList<qint64>{0});
    // A stock only in another user group: the module switches to the all group and selects it.
    module->selectStockChanged(item("00006.HK", "10000"));
    EXPECT_EQ(shownGroup(), "S0");
    EXPECT_EQ(list().selectedRowIndexes(), QList<qint64>{5});
    // Not in the watchlist: no selection, the group stays.
    module->selectStockChanged(item("09999.HK", "10000"));
    EXPECT_EQ(shownGroup(), "S0");
    EXPECT_TRUE(list().selectedRowIndexes().isEmpty());
    // The same stock again does nothing, except 0.2 s after a stock was added to a group.
    show("C4");
    module->selectStockChanged(item("09999.HK", "10000"));
    EXPECT_EQ(shownGroup(), "C4");
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QVOptionalStocksManager::kAddStockSuccess);
    EXPECT_EQ(shownGroup(), "C4");
    h.advanceTo(h.ms / 1000.0 + 0.25);
    EXPECT_FALSE(module->needFindStockGroup());

    // Deleting the shown group at position 3 shows the one before it; at position 0 the one after.
    const auto groups = module->tabViewVC()->groups();
    const qint64 c1 = module->tabViewVC()->searchGroupIndexWithGroup(m->getLocalGroupModelWithGroupId("C1"));
    ASSERT_GE(c1, 1);
    show("C1");
    const GroupPtr deleted = m->getLocalGroupModelWithGroupId("C1");
    const QString before = groups.at(c1 - 1)->groupId;
    m->deleteGroupBy("C1");
    module->deleteGroupWithGroup(deleted, c1);
    EXPECT_EQ(shownGroup(), before);
    // Another group deleted: the selection stays.
    const GroupPtr other = m->getLocalGroupModelWithGroupId("C3");
    m->deleteGroupBy("C3");
    module->deleteGroupWithGroup(other, 5);
    EXPECT_EQ(shownGroup(), before);
    // The shown group at position 0.
    const GroupPtr first = module->tabViewVC()->groups().first();
    show(first->groupId.toLatin1().constData());
    const QString next = module->tabViewVC()->groups().at(1)->groupId;
    m->deleteGroupBy(first->groupId);
    module->deleteGroupWithGroup(first, 0);
    EXPECT_EQ(shownGroup(), next);
}

// ---------------------------------------------------------------- the table

TEST_F(FastModule, HeaderSortCycleAndTheChangeColumn)
{
    make(0, "C1");
    struct Px {
        const char* code;
        const char* last;
        const char* pct;
        const char* amount;
    };
    for (const Px& p : {Px{"00001.HK", "10", "1.0", "0.3"}, Px{"00002.HK", "20", "-2.0", "0.1"}, Px{"00003.HK", "30", "3.0", "-0.9"},
                        Px{"00004.HK", "40", "0.5", "0.2"}, Px{"00005.HK", "50", "-1.0", "0.5"}, Px{"00006.HK", "60", "2.0", "-0.4"}}) {
        stockOf(p.code)->setLastPrice(p.last);
        stockOf(p.code)->setHighAndLowLimited(p.pct);
        stockOf(p.code)->setHighAndLow(p.amount);
    }
    const QStringList group{"00001", "00002", "00003", "00004", "00005", "00006"};
    ASSERT_EQ(rows(), group);
    list().headerClicked(1);
    EXPECT_EQ(list().sortKey(), "lastPrice");
    EXPECT_EQ(rows().first(), "00006");
    EXPECT_EQ(list().headerView()->headerCell(1)->priority(), 0);
    list().headerClicked(1);
    EXPECT_EQ(list().sortAsc(), "ASC");
    EXPECT_EQ(rows().first(), "00001");
    // The third click: the group order, no indicator; the fourth: descending again.
    list().headerClicked(1);
    EXPECT_TRUE(list().sortKey().isEmpty());
    EXPECT_EQ(rows(), group);
    EXPECT_EQ(list().headerView()->headerCell(1)->priority(), 1);
    list().headerClicked(1);
    EXPECT_EQ(list().sortAsc(), "DESC");
    EXPECT_EQ(rows().first(), "00006");

    // The change column sorts by percent, or by amount in amount mode; the switch keeps the sort
    // on the new field. Without colour blocks a click on the change cell only selects its row.
    list().headerClicked(2);
    EXPECT_EQ(list().sortKey(), "highAndLowLimited");
    EXPECT_EQ(rows().first(), "00003");
    list().zdCellView(&list().zdCell(), 4);
    EXPECT_TRUE(list().showZdfColumn());
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{4});
    list().setShowBgColor(true);
    list().zdCellView(&list().zdCell(), 4);
    EXPECT_FALSE(list().showZdfColumn());
    EXPECT_EQ(list().sortKey(), "highAndLow");
    EXPECT_EQ(list().headerView()->headerCell(2)->title(), QVLocalizedString("涨跌额"));
    // The reload shows the group order until the refresh's last answer sorts the rows again.
    list()._sortDataArray();
    list()._loadSortedData();
    EXPECT_EQ(rows().first(), "00005");
    list().zdColumnTypeBtnClick();
    EXPECT_EQ(list().sortKey(), "highAndLowLimited");
    EXPECT_EQ(list().headerView()->headerCell(2)->title(), QVLocalizedString("涨跌幅"));
}

TEST_F(FastModule, PagingRightClicksAndTheSettledSelection)
{
    make(0, "S0");
    module->resize(260, 330);
    QCoreApplication::processEvents();
    const qint64 n = list().rowsPerPage();
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 7);
    const qint64 last = list().dataArray().size() - 1;
    // Page Up from exactly one page below the top: row 0; Page Down within the last page: the last.
    select(n);
    list().pageUpTableData();
    EXPECT_EQ(list().selectedRowIndexes(), QList<qint64>{0});
    select(last - 1);
    list().pageDownTableData();
    EXPECT_EQ(list().selectedRowIndexes(), QList<qint64>{last});
    EXPECT_EQ(list().tableView()->verticalScrollBar()->value(), list().tableView()->verticalScrollBar()->maximum());

    // Quick changes: one report, 0.15 s after the last one.
    settle();
    picked.clear();
    for (qint64 r : {1, 2, 3}) {
        list().tableViewSelectionDidChange({r});
        h.setSeconds(h.ms / 1000.0 + 0.1);
        list().tableSelTimer().isDelaying() && list().tableSelTimer().fireDate() <= h.now() ? list().tableSelTimer().delaySelector() : void();
    }
    EXPECT_TRUE(picked.isEmpty());
    settle();
    EXPECT_EQ(picked, QStringList{"00004.HK"});

    // A right click inside a multiple selection keeps it; outside reduces it to that row.
    list().setSelectedRowIndexes({1, 2});
    list().tableViewSelectionDidChange({1, 2});
    list().tableView()->scrollToTop();
    const auto centre = [&](int row) { return list().tableView()->visualRect(list().tableView()->model()->index(row, 0)).center(); };
    ASSERT_TRUE(list().rightMouseDownAt(centre(2)));
    EXPECT_EQ(list().selectRowIndexSet(), (QList<qint64>{1, 2}));
    ASSERT_TRUE(list().rightMouseDownAt(centre(0)));
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{0});
    // Below the last row: no menu.
    list().tableView()->scrollToBottom();
    EXPECT_FALSE(list().rightMouseDownAt(QPoint(20, list().tableView()->viewport()->height() - 1)) &&
                 list().tableView()->rowAt(list().tableView()->viewport()->height() - 1) < 0);
}

// Resizing the host drops the rows' subscriptions and, once the frame is still, subscribes the
// rows then in view (more rows when it grew, fewer when it shrank).
TEST_F(FastModule, AResizeRenewsTheSubscriptionsForTheRowsThenInView)
{
    make(0, "S0");
    auto& l = list();
    const qsizetype all = l.feed().subscribeDataArray().size();
    ASSERT_GE(all, 6);
    module->resize(260, 200);
    EXPECT_TRUE(l.feed().subscribeDataArray().isEmpty()) << "dropped while the frame moves";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.feed().subscribeDataArray().isEmpty(); }, qvtest::deadlineMs(3000)));
    EXPECT_LT(l.feed().subscribeDataArray().size(), all);
    module->resize(260, 560);
    EXPECT_TRUE(QTest::qWaitFor([&] { return l.feed().subscribeDataArray().size() == all; }, qvtest::deadlineMs(3000)));
}

// A stock chosen outside the rows in view comes to the top of the list (as far as the list
// scrolls) half a second later; one in view leaves the list where it is.
TEST_F(FastModule, AChosenRowOutOfViewComesToTheTopHalfASecondLater)
{
    make(0, "S0");
    module->resize(260, 200);
    QCoreApplication::processEvents();
    auto& l = list();
    QScrollBar* bar = l.tableView()->verticalScrollBar();
    bar->setValue(0);
    l.scrollViewScrollDidEnd();
    const auto range = l.rowsInVisibleRect();
    ASSERT_EQ(range.location, 0);
    ASSERT_LT(range.length, 4);
    ASSERT_GT(bar->maximum(), 0);
    l.selectStock(item("00002.HK", "10000"), true);
    h.setSeconds(h.ms / 1000.0 + 0.6);
    h.runDue();
    EXPECT_EQ(bar->value(), 0);

    l.selectStock(item("00005.HK", "10000"), true);
    h.runDue();
    EXPECT_EQ(bar->value(), 0) << "not before half a second";
    h.setSeconds(h.ms / 1000.0 + 0.5);
    h.runDue();
    EXPECT_EQ(bar->value(), std::min(4 * QVFasterOptionalStockListBaseVC::kRowHeight, bar->maximum()));
}

// The main window's hot keys act on the selection of the list on screen: a list that is shown
// reports its selected rows and group, a list that is hidden takes them back (a delete key on
// another tab must not reach the rows of a list no longer on screen).
TEST_F(FastModule, AShownListReportsItsSelectionAndAHiddenOneTakesItBack)
{
    struct ResetServices {
        ~ResetServices() { qv::MarketListServices::resetForTesting(); }
    } reset;
    QVariantMap info;
    QString current;
    int cleared = 0;
    qv::MarketListServices& services = qv::MarketListServices::current();
    services.setOptionalGroupInfo = [&](const QVariantMap& i) { info = i; };
    services.setCurrentSelectedStockItem = [&](const std::shared_ptr<QVStockModel>& s) {
        current = s ? s->securityCode() : QString();
    };
    services.clearCurrentStockInfo = [&] {
        ++cleared;
        info.clear();
        current.clear();
    };
    make(0, "C1", false);
    // On a page of a window that stays up.
    QWidget window;
    window.resize(300, 600);
    module->setParent(&window);
    struct Unparent {
        QWidget* w;
        ~Unparent() { w->setParent(nullptr); }
    } unparent{module.get()};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    select(1);
    settle();
    EXPECT_EQ(current, "00002.HK");
    EXPECT_EQ(info.value("groupId").toString(), "C1");

    module->hide();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(info.isEmpty());
    EXPECT_TRUE(current.isEmpty());

    module->show();
    EXPECT_EQ(current, "00002.HK");
    EXPECT_EQ(info.value("groupId").toString(), "C1");
    EXPECT_EQ(info.value("selectItems").toList().size(), 1);

    // The window going down clears its own state; the list asks nothing of it then.
    window.hide();
    EXPECT_EQ(cleared, 1);
}

// The compact watchlist of a page made behind another module (the stock page at login) loads its
// rows unseen and takes their pushes only once on screen; whatever reloads its rows while it is
// away (a group choice, the watchlist read again, a sort) leaves it holding none.
TEST_F(FastModule, AListAwayHoldsNoPushesWhateverReloadsItsRows)
{
    QWidget window;
    window.resize(300, 600);
    auto* away = new QWidget(&window);
    away->setGeometry(0, 0, 300, 600);
    away->hide();
    make(0, "S0", false);
    module->setParent(away);
    struct Unparent {
        QWidget* w;
        ~Unparent() { w->setParent(nullptr); }
    } unparent{module.get()};
    module->setGeometry(0, 0, 260, 560);
    module->show();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto& l = list();
    const auto held = [&] {
        QStringList codes;
        for (const auto& stock : l.feed().subscribeDataArray())
            codes << stock->securityCode();
        return codes.join(u',').toStdString();
    };
    struct Case {
        const char* what;
        std::function<void()> reload;
    } cases[] = {
        {"a group chosen", [&] { show("C1"); }},
        {"the watchlist read again", [&] { l.feed().loadLocalStcokData(); }},
        {"the all-stocks group again", [&] { show("S0"); }},
        {"the rows' place again", [&] { l.feed()._subscribeVisibleData(); }},
    };
    l.feed().loadLocalStcokData();
    h.runDue();
    EXPECT_EQ(held(), "") << "made away, it takes no pushes";
    for (const Case& c : cases) {
        c.reload();
        h.runDue();
        EXPECT_EQ(held(), "") << c.what << " while away";
    }

    away->show();
    h.runDue();
    ASSERT_NE(held(), "") << "on screen it takes its rows' pushes";

    away->hide();
    EXPECT_EQ(held(), "") << "away again it gives them up";
    for (const Case& c : cases) {
        c.reload();
        h.runDue();
        EXPECT_EQ(held(), "") << c.what << " after it left";
    }
    away->show();
    h.runDue();
    EXPECT_NE(held(), "") << "back on screen it takes them again";
}

// ---------------------------------------------------------------- cells and the blink

// In English every watchlist view names a security by the security master's English name; the
// quote's name stays where the master has none, and a remark still replaces both.
TEST_F(FastModule, EnglishInterfaceNamesRowsByTheMastersEnglishName)
{
    make(0, "S0");
    const QVStockList::StockMapPtr master = QVStockList::allStockDict();
    auto table = std::make_shared<QVStockList::StockMap>();
    auto entry = std::make_shared<QVSearchStockData>();
    entry->setSecurityCode(QStringLiteral("AAPL"));
    entry->setEnName(QStringLiteral("Caldra Devices Inc"));
    table->insert(QStringLiteral("AAPL"), entry);
    QVStockList::setAllStockDict(table);
    const qv::SecurityServices before = *qv::SecurityServices::current();
    qv::SecurityServices english = before;
    english.localizedType = [] { return 2; };
    qv::SecurityServices::install(english);

    auto aapl = std::make_shared<QVStockModel>();
    aapl->initWithCode("AAPL", "卡德拉", "20000");
    aapl->setMarketType(2);
    aapl->setStockType(0);
    auto other = std::make_shared<QVStockModel>();
    other->initWithCode("09988.HK", "璇骁集团-W", "10000");
    const QString english1 = QStringLiteral("CALDRA DEVICES INC");

    QVFastOptionalCodeNameCellView& cell = list().nameCell();
    cell.setOptionalStyle(1);
    cell.setModel(aapl);
    EXPECT_EQ(cell.nameLabel.text, english1) << "compact watchlist";
    EXPECT_EQ(QVMiniRollView::nameTextFor(*aapl), english1) << "mini window strip";
    EXPECT_EQ(QVMiniZXModel::cellFor(*aapl, QStringLiteral("name"), QString()).text, english1) << "mini window pane";
    cell.setModel(other);
    EXPECT_EQ(cell.nameLabel.text, u"璇骁集团-W");
    EXPECT_EQ(QVMiniRollView::nameTextFor(*other), u"璇骁集团-W");
    aapl->setRemarkName(QStringLiteral("my pick"));
    cell.setModel(aapl);
    EXPECT_EQ(cell.nameLabel.text, u"my pick");
    EXPECT_EQ(QVMiniRollView::nameTextFor(*aapl), u"my pick");

    qv::SecurityServices::install(before);
    QVStockList::setAllStockDict(master);
}

// A long English name is whole where its cell holds it (a pixel smaller if need be), else cut
// after its last whole word, and then its whole text is the hover tip; what the cell paints ends
// inside the name's room.
TEST_F(FastModule, LongEnglishNamesAreWholeOrCutAtAWord)
{
    make(0, "S0");
    const QVStockList::StockMapPtr master = QVStockList::allStockDict();
    auto table = std::make_shared<QVStockList::StockMap>();
    auto entry = std::make_shared<QVSearchStockData>();
    entry->setSecurityCode(QStringLiteral("AAPL"));
    entry->setEnName(QStringLiteral("Caldra Devices International Holdings"));
    table->insert(QStringLiteral("AAPL"), entry);
    QVStockList::setAllStockDict(table);
    const qv::SecurityServices before = *qv::SecurityServices::current();
    qv::SecurityServices english = before;
    english.localizedType = [] { return 2; };
    qv::SecurityServices::install(english);

    auto aapl = std::make_shared<QVStockModel>();
    aapl->initWithCode("AAPL", "卡德拉", "20000");
    aapl->setMarketType(2);
    aapl->setStockType(0);
    QVFastOptionalCodeNameCellView& cell = list().nameCell();
    cell.setOptionalStyle(1);
    cell.setModel(aapl);
    cell.chartBgViewHidden = true;
    const QString full = QStringLiteral("CALDRA DEVICES INTERNATIONAL HOLDINGS");
    ASSERT_EQ(cell.nameLabel.text, full);
    EXPECT_EQ(cell.nameToolTip, full);
    const QFont base = list().tableView()->font();
    struct Case {
        int width;
        bool whole;
    };
    for (const Case& c : {Case{400, true}, Case{120, false}, Case{200, false}}) {
        const QRectF frame(0, 0, c.width, 50);
        const qv::NameFit fit = cell.nameFit(frame, base);
        EXPECT_EQ(fit.whole, c.whole) << c.width;
        EXPECT_LE(QFontMetricsF(fit.font).horizontalAdvance(fit.text), cell.nameRectIn(frame).width()) << c.width;
        if (c.whole) {
            EXPECT_EQ(fit.text, full);
        } else {
            ASSERT_TRUE(fit.text.endsWith(u'…')) << fit.text.toStdString();
            EXPECT_TRUE(full.startsWith(fit.text.chopped(1) + u' ')) << "cut after a whole word: " << fit.text.toStdString();
        }
        // Nothing of the name is painted right of its room.
        QImage shot(c.width + 40, 50, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        {
            QPainter p(&shot);
            p.setFont(base);
            cell.paint(p, frame);
        }
        const int right = int(std::ceil(cell.nameRectIn(frame).right()));
        int inkRight = -1;
        for (int y = 6; y < 24; ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qAlpha(shot.pixel(x, y)) > 0)
                    inkRight = std::max(inkRight, x);
        EXPECT_GT(inkRight, 10) << c.width;
        EXPECT_LE(inkRight, right) << c.width;
    }

    qv::SecurityServices::install(before);
    QVStockList::setAllStockDict(master);
}

// Pointing at a name the list cuts shows it whole as the tip.
TEST_F(FastModule, ACutNameShowsWholeAsTheTip)
{
    make(0, "S0");
    ASSERT_FALSE(list().dataArray().isEmpty());
    const QString code = list().dataArray().at(0)->stockModel()->securityCode();
    const QVStockList::StockMapPtr master = QVStockList::allStockDict();
    auto table = std::make_shared<QVStockList::StockMap>();
    auto entry = std::make_shared<QVSearchStockData>();
    entry->setSecurityCode(code);
    entry->setEnName(QStringLiteral("Caldra Devices International Holdings Group"));
    table->insert(code, entry);
    QVStockList::setAllStockDict(table);
    const qv::SecurityServices before = *qv::SecurityServices::current();
    qv::SecurityServices english = before;
    const bool hasRemark = !list().dataArray().at(0)->stockModel()->remarkName().isEmpty();
    english.localizedType = [] { return 2; };
    qv::SecurityServices::install(english);

    QAbstractItemView* view = list().tableView();
    const auto tipAt = [&](int row) {
        QToolTip::hideText();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        const QPoint at = cell.topLeft() + QPoint(45, 14);
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    if (!hasRemark)
        EXPECT_EQ(tipAt(0), QStringLiteral("CALDRA DEVICES INTERNATIONAL HOLDINGS GROUP"));
    qv::SecurityServices::install(before);
    QVStockList::setAllStockDict(master);
    QToolTip::hideText();
}

// Pointing at the delayed-quote mark of a row with delayed quotes tells the delay; a row with
// real-time quotes has no mark and no such tip.
TEST_F(FastModule, TheDelayedQuoteMarkTellsTheDelayOnHover)
{
    make(0, "S0");
    auto& l = list();
    stockOf("00002.HK")->setIsRealTime("0");
    stockOf("00001.HK")->setIsRealTime("1");
    QAbstractItemView* view = l.tableView();
    const auto tipAt = [&](int row) {
        QToolTip::hideText();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        l.tableViewForColumnRow(0, row);
        const QPoint at = l.nameCell().delayImageRect(cell).center().toPoint();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    ASSERT_EQ(l.dataArray().at(1)->stockModel()->securityCode(), "00002.HK");
    EXPECT_NE(tipAt(0), QVLocalizedString("延时15分钟"));
    EXPECT_EQ(tipAt(1), QVLocalizedString("延时15分钟"));
    QToolTip::hideText();
}

TEST_F(FastModule, NameCellsRemarksOptionsUnknownAndDelayed)
{
    make(0, "S0");
    QVFastOptionalCodeNameCellView& cell = list().nameCell();
    const auto fill = [&](const std::shared_ptr<QVStockModel>& s, qint64 style = 1) {
        cell.setOptionalStyle(style);
        cell.setModel(s);
    };
    auto option = std::make_shared<QVStockModel>();
    option->initWithCode("AAPL240621C190", "AAPL 240621 C 190.000", "20000");
    option->setMarketType(2);
    option->setStockType(801);
    fill(option);
    EXPECT_EQ(cell.nameLabel.text, "AAPL CALL");
    EXPECT_EQ(cell.codeLabel.text, "240621 190.000");
    option->setName("AAPL 240621 P 190.000");
    fill(option);
    EXPECT_EQ(cell.nameLabel.text, "AAPL PUT");
    // A remark replaces the name, also of an option (not rewritten then).
    option->setRemarkName("my hedge");
    fill(option);
    EXPECT_EQ(cell.nameLabel.text, "my hedge");
    EXPECT_EQ(cell.codeLabel.text, option->codeShowed());
    // Unknown, empty code, delayed mark, watchlist colour.
    auto odd = std::make_shared<QVStockModel>();
    odd->initWithCode("", "", "10000");
    odd->setIsValid("0");
    odd->setIsRealTime("0");
    fill(odd);
    EXPECT_EQ(cell.nameLabel.text, QVLocalizedString("未知股票"));
    EXPECT_EQ(cell.codeLabel.text, "--");
    EXPECT_FALSE(cell.delayImageHidden);
    EXPECT_EQ(cell.tipsBtnText, QVLocalizedString("延时15分钟"));
    EXPECT_EQ(cell.nameLabel.color, cell.txtColor);
    fill(stockOf("00001.HK"));
    EXPECT_TRUE(cell.delayImageHidden);
    EXPECT_EQ(cell.nameLabel.color, cell.yellowColor);
    // Market icons in style 1; none and a 10-point margin in style 0.
    struct Icon {
        const char* code;
        qint64 market;
        const char* icon;
    };
    for (const Icon& c : {Icon{"000001.SZ", 1, "QVStock_Icon_SZ"}, Icon{"600519.SH", 1, "QVStock_Icon_SH"},
                          Icon{"D05.SG", 3, "QVStock_Icon_SG"}, Icon{"AAPL", 2, "QVStock_Icon_US"}, Icon{"00700.HK", 0, "QVStock_Icon_HK"}}) {
        auto s = std::make_shared<QVStockModel>();
        s->initWithCode(c.code, "x", "10000");
        s->setMarketType(c.market);
        fill(s);
        EXPECT_EQ(cell.marketTypeIcon, c.icon) << c.code;
        EXPECT_FALSE(cell.marketTypeIconHidden);
        EXPECT_EQ(cell.codeLeftMarginConstraint, 30);
        fill(s, 0);
        EXPECT_TRUE(cell.marketTypeIconHidden);
        EXPECT_EQ(cell.codeLeftMarginConstraint, 10);
        EXPECT_EQ(cell.chartBgViewWidthConstraint, 55);
    }
}

TEST_F(FastModule, PriceAndChangeCellsByStateModeAndLength)
{
    make(0, "S0");
    auto& l = list();
    const auto s = stockOf("00001.HK");
    struct Case {
        const char* status;
        const char* last;
        const char* pct;
        const char* amount;
        bool percent;
        const char* price;
        const char* main;
        double mainFont;
    };
    const Case cases[] = {
        {"0", "12.34", "1.5", "0.18", true, "12.340", "+1.50%", 12},
        {"0", "12.34", "-1.5", "-0.18", false, "12.340", "-0.180", 12},
        {"1", "12.34", "1.5", "0.18", true, "12.340", "停牌", 12},       // suspended
        {"22", "12.34", "1.5", "0.18", true, "12.340", "+1.50%", 12},   // past the last trading time: trading
        {"0", "", "", "", true, "--", "--", 12},
        {"0", "1234567.891", "1234.5", "1234567.1", false, "1234567", "+1234567.1", 9},
        {"0", "12.34", "123.45", "", true, "12.340", "+123.45%", 10},
    };
    for (const Case& c : cases) {
        s->setStatus(c.status);
        s->setStatusDescr(QString());
        s->setLastPrice(c.last);
        s->setHighAndLowLimited(c.pct);
        s->setHighAndLow(c.amount);
        if (l.showZdfColumn() != c.percent)
            l.zdColumnTypeBtnClick();
        l.tableViewForColumnRow(1, 0);
        l.tableViewForColumnRow(2, 0);
        EXPECT_EQ(l.priceCell().lastPriceLabel.text, QString::fromUtf8(c.price)) << c.last;
        EXPECT_EQ(l.zdCell().titleLabel.text, c.status == std::string("1") ? QVLocalizedString("停牌") : QString::fromUtf8(c.main))
            << c.last << " " << c.pct;
        EXPECT_EQ(l.zdCell().titleLabel.fontSize, c.mainFont) << c.main;
        EXPECT_EQ(l.priceCell().lastPriceLabel.fontSize, QString::fromUtf8(c.price).size() < 9 ? 12 : 9);
    }
    // Colours: a suspended stock's price in the unchanged colour; status 22 in the change colour.
    s->setLastPrice("12.34");
    s->setHighAndLow("0.18");
    s->setStatus("1");
    l.tableViewForColumnRow(1, 0);
    EXPECT_EQ(l.priceCell().lastPriceLabel.color, qv::skinColor("kTheme_main_stop"));
    s->setStatus("22");
    l.tableViewForColumnRow(1, 0);
    EXPECT_EQ(l.priceCell().lastPriceLabel.color, qv::skinColor("kTheme_main_rise"));
    // Colour blocks: white text on the block; a zero price gets the unchanged block.
    l.setShowBgColor(true);
    l.tableViewForColumnRow(2, 0);
    EXPECT_EQ(l.zdCell().bgColor, qv::skinColor("kTheme_main_ZX_rise"));
    EXPECT_EQ(l.zdCell().titleLabel.color, QColor(Qt::white));
    s->setLastPrice("0");
    l.tableViewForColumnRow(2, 0);
    EXPECT_EQ(l.zdCell().bgColor, qv::skinColor("kTheme_main_ZX_stop"));
    l.setShowBgColor(false);
    l.tableViewForColumnRow(2, 0);
    EXPECT_EQ(l.zdCell().bgColor.alpha(), 0);
}

TEST_F(FastModule, ExtendedLinesPreAfterAndOvernight)
{
    make(0, "S2");
    auto& l = list();
    const auto a = stockOf("AAPL");
    a->setStatus("0");
    a->setLastPrice("189.11");
    a->setHighAndLowLimited("1.2");
    a->setHighAndLow("2.3");
    a->setPType("-1");
    a->setBfLastPrice("190.5");
    a->setBfQuoteChange("0.74");
    a->setBfUpsAndDowns("1.39");
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // Pre-market with the preference off: no extended line; on: the pre-market line.
    config.setBefAfterMarketType(-1);
    l.setShowPrePrice(false);
    l.tableViewForColumnRow(2, 0);
    const bool supported = KLineCommon::supportBeforeAfter(a->marketType(), a->stockType());
    EXPECT_TRUE(l.zdCell().lblBfAftZd.hidden);
    l.setShowPrePrice(true);
    l.tableViewForColumnRow(1, 0);
    l.tableViewForColumnRow(2, 0);
    if (supported) {
        EXPECT_FALSE(l.zdCell().lblBfAftZd.hidden);
        EXPECT_EQ(l.zdCell().lblBfAftTips.text, QVLocalizedString("盘前"));
        EXPECT_EQ(l.zdCell().lblBfAftZd.text, "+0.74%");
        EXPECT_EQ(l.zdCell().imgBfAftTips, "QVStock_BfAftTipsBg");
        EXPECT_EQ(l.priceCell().lastPriMargin, -8);
        EXPECT_FALSE(l.priceCell().zdfPriTxt.hidden);
        // Suspended: "0.00" under the status.
        a->setStatus("1");
        l.tableViewForColumnRow(2, 0);
        EXPECT_EQ(l.zdCell().lblBfAftZd.text, "0.00");
        a->setStatus("0");
    }
    // Overnight: a stock on the overnight list with pType "-3" shows the 24-hour mark even with
    // the preference off.
    l.setShowPrePrice(false);
    config.setBefAfterMarketType(-3);
    a->setPType("-3");
    UserModel::currentUser().marketPermission().usNightPermission = true;
    a->setOvernightLastPrice("191");
    a->setOvernightHighAndLowLimited("1.0");
    l.tableViewForColumnRow(2, 0);
    if (KLineCommon::isUSOverNightStock(*a)) {
        EXPECT_FALSE(l.zdCell().lblBfAftZd.hidden);
        EXPECT_TRUE(l.zdCell().lblBfAftTips.text.isEmpty());
        EXPECT_EQ(l.zdCell().imgBfAftTips, "QVStock_24hour");
    } else {
        EXPECT_TRUE(l.zdCell().lblBfAftZd.hidden);
    }
    UserModel::currentUser().marketPermission().usNightPermission = false;
    // The tips and values by pType.
    a->setPType("1");
    EXPECT_TRUE(QVFasterOptionalStockListBaseVC::bfAftOverNightTipsOrValue(*a, 0).isEmpty());
    a->setPType("-2");
    a->setAfLastPrice("188");
    EXPECT_EQ(QVFasterOptionalStockListBaseVC::bfAftOverNightTipsOrValue(*a, 0), QVLocalizedString("盘后"));
    EXPECT_EQ(QVFasterOptionalStockListBaseVC::bfAftOverNightTipsOrValue(*a, 1), "188");
    a->setPType("-3"); // overnight without the permission: after-hours fields
    EXPECT_EQ(QVFasterOptionalStockListBaseVC::bfAftOverNightTipsOrValue(*a, 1), "188");
    EXPECT_EQ(QVFasterOptionalStockListBaseVC::_plusOrMinusString("0", 2), "0.00");
    EXPECT_EQ(QVFasterOptionalStockListBaseVC::_plusOrMinusString("-1.234", 2), "-1.23");
}

TEST_F(FastModule, APushBlinksTheRowForASecondAfterTheLastPush)
{
    make(0, "C1");
    auto& l = list();
    l.feed()._subscribeVisibleData();
    const auto s = stockOf("00002.HK");
    const auto pushAt = [&](const char* price) {
        s->setLastPrice(price);
        l.feed().setIsPush(true);
        l.reloadRowLimited(1);
        // The feed keeps the price of this push for the next comparison.
        if (const auto d = l.feed().delayModelMap().value(s->securityCode()))
            d->setEntityModel(QVFasterOptionalStockListModel::_copyLastPriceModel(*s));
    };
    pushAt("10.00");
    QVOptioanalRowView* row = l.rowViewAtRow(1);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isBlinking());
    EXPECT_EQ(row->blinkColor(), qv::skinColor("kTheme_rise_hl_end"));
    EXPECT_EQ(row->gradientBeginColor(), qv::skinColor("kTheme_gradient_begin"));
    // A second push 0.5 s later, lower: the blink lasts until 1 s after it.
    FastManualTimer::advance(500);
    pushAt("9.90");
    EXPECT_EQ(row->blinkColor(), qv::skinColor("kTheme_fall_hl_end"));
    FastManualTimer::advance(900);
    EXPECT_TRUE(row->isBlinking());
    FastManualTimer::advance(150);
    EXPECT_FALSE(row->isBlinking());
    EXPECT_EQ(row->rowBackground().alpha(), 0);
    // Under 0.001: no blink; a selected row: no blink.
    pushAt("9.9005");
    EXPECT_FALSE(row->isBlinking());
    select(1);
    pushAt("11");
    EXPECT_FALSE(row->isBlinking());
    EXPECT_FALSE(l.feed().isPush());
}

// What a push repaints: a row whose blink starts or changes colour is drawn whole; a push that
// changes nothing shown draws nothing; one that moves the price while the row blinks the same way
// draws just the cells that changed. Texts painted again are not measured again.
TEST_F(FastModule, APushRepaintsOnlyTheCellsItChanged)
{
    make(0, "C1");
    auto& l = list();
    l.feed()._subscribeVisibleData();
    QWidget* viewport = l.tableView()->viewport();
    qvtest::PaintRegionSpy recorder;
    viewport->installEventFilter(&recorder);
    const auto s = stockOf("00002.HK");
    const auto frame = [&](int column, int row) {
        return QRect(l.tableView()->columnViewportPosition(column), l.tableView()->rowViewportPosition(row),
                     l.tableView()->columnWidth(column), l.tableView()->rowHeight(row));
    };
    // A marker repaint of the last row closes each step: what the push asked for comes in its pass.
    const QRect marker = frame(0, 5);
    const auto pushAt = [&](const char* price) {
        recorder.painted = QRegion();
        s->setLastPrice(price);
        l.feed().setIsPush(true);
        l.reloadRowLimited(1);
        if (const auto d = l.feed().delayModelMap().value(s->securityCode()))
            d->setEntityModel(QVFasterOptionalStockListModel::_copyLastPriceModel(*s));
        viewport->update(marker);
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.painted.contains(marker); }, qvtest::deadlineMs(5000)));
        return recorder.painted - QRegion(marker);
    };
    viewport->repaint();
    const qint64 measured = QVFastOptionBaseCell::textMeasureCount();
    viewport->repaint();
    EXPECT_EQ(QVFastOptionBaseCell::textMeasureCount(), measured);

    const QRect row1(0, frame(0, 1).top(), viewport->width(), frame(0, 1).height());
    EXPECT_EQ(pushAt("10.00").intersected(row1), QRegion(row1)); // the blink starts
    EXPECT_TRUE(pushAt("10.00").isEmpty());                      // nothing changed
    const QRegion rise = pushAt("10.10");                        // the price, blinking the same way
    EXPECT_EQ(rise.intersected(frame(1, 1)), QRegion(frame(1, 1)));
    EXPECT_FALSE(rise.intersects(frame(0, 1)));
    EXPECT_EQ(pushAt("9.90").intersected(row1), QRegion(row1)); // the blink turns to the fall colour
    viewport->removeEventFilter(&recorder);
}

// ---------------------------------------------------------------- the row menu and moves

TEST_F(FastModule, RowMenusBySelectionGroupAndSecurity)
{
    make(0, "S4");
    // A positions-group stock outside the watchlist: no moves, no deletes, "添加自选".
    select(1);
    QStringList ids = list().rowMenuItemIds();
    EXPECT_EQ(ids, (QStringList{UI::kMenuItemDealID, UI::kMenuItemViewOfferID, UI::kMenuItemWarmingID, UI::kMenuItemIDEditorsNote,
                                UI::kMenuItemIDLine, UI::kMenuItemIDSmartShow, UI::kMenuItemAddID}));
    // A user group: the full single-stock menu; a system group copies only.
    show("C1");
    select(0);
    ids = list().rowMenuItemIds();
    EXPECT_TRUE(ids.contains(UI::kMenuItemMoveToFirstID));
    EXPECT_EQ(ids.mid(ids.size() - 4), (QStringList{UI::kMenuItemDelID, UI::kMenuItemCopyToOtherID, UI::kMenuItemMoveToOtherID,
                                                    UI::kMenuItemMoveOutID}));
    QMenu* menu = list().rightClickMenu();
    QStringList titles;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            titles << a->text();
    EXPECT_EQ(titles.first(), QVLocalizedString("交易"));
    EXPECT_EQ(titles.size(), 13);
    // Several rows: the group entries only, first/last/offer/alert disabled.
    list().setSelectedRowIndexes({0, 2});
    list().tableViewSelectionDidChange({0, 2});
    EXPECT_EQ(list().rowMenuItemIds(), (QStringList{UI::kMenuItemDelID, UI::kMenuItemCopyToOtherID, UI::kMenuItemMoveToOtherID,
                                                    UI::kMenuItemMoveOutID}));
    EXPECT_FALSE(list().validateMenuItem(UI::kMenuItemViewOfferID));
    EXPECT_TRUE(list().validateMenuItem(UI::kMenuItemDelID));
    list().menuItemClickEvent(UI::kMenuItemMoveToOtherID);
    list().menuItemClickEvent(UI::kMenuItemCopyToOtherID);
    list().menuItemClickEvent(UI::kMenuItemDelID);
    EXPECT_EQ(FastWindows::log().popups, (QList<int>{2, 3, 1}));
    show("S0");
    select(0);
    ids = list().rowMenuItemIds();
    EXPECT_TRUE(ids.contains(UI::kMenuItemCopyToOtherID));
    EXPECT_FALSE(ids.contains(UI::kMenuItemMoveToOtherID));
    EXPECT_FALSE(ids.contains(UI::kMenuItemMoveOutID));
    // An index has no alert; type 9 only with the bid/ask alert right; futures trade with the
    // futures right; market 4 never trades.
    const auto s = stockOf("00001.HK");
    struct Kind {
        qint64 market, type;
        bool spTrade, askBid, deal, warning;
    };
    for (const Kind& k : {Kind{0, 7, false, false, true, false}, Kind{0, 9, false, false, true, false},
                          Kind{0, 9, false, true, true, true}, Kind{4, 2, false, false, false, true}}) {
        s->setMarketType(k.market);
        s->setStockType(k.type);
        UserModel::currentUser().whiteList().supportSpTrade = k.spTrade;
        UserModel::currentUser().whiteList().supportStockWarningAskBid = k.askBid;
        ids = list().rowMenuItemIds();
        EXPECT_EQ(ids.contains(UI::kMenuItemWarmingID), k.warning) << k.type;
        EXPECT_EQ(ids.contains(UI::kMenuItemDealID), k.deal && CommonTools::isSupportTrade(int(k.type))) << k.type;
    }
    for (int futures = 0; futures < 1000; ++futures)
        if (CommonTools::isFuturesType(futures) && CommonTools::isSupportTrade(futures)) {
            s->setMarketType(0);
            s->setStockType(futures);
            UserModel::currentUser().whiteList().supportSpTrade = false;
            EXPECT_FALSE(list().rowMenuItemIds().contains(UI::kMenuItemDealID));
            UserModel::currentUser().whiteList().supportSpTrade = true;
            EXPECT_TRUE(list().rowMenuItemIds().contains(UI::kMenuItemDealID));
            break;
        }
}

TEST_F(FastModule, MovesByMenuAndKeyWithSortsAndSmartSort)
{
    make(0, "C1");
    const QStringList six{"00001", "00002", "00003", "00004", "00005", "00006"};
    select(0);
    list().hotKeyEventForMoveupOptional();
    select(5);
    list().hotKeyEventForMoveDownOptional();
    EXPECT_EQ(stored("C1"), six);
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{5});
    select(2);
    EXPECT_TRUE(module->keyAction("hotKeyEventForMoveupOptional"));
    EXPECT_EQ(stored("C1"), (QStringList{"00001", "00003", "00002", "00004", "00005", "00006"}));
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{1});
    list().menuItemClickEvent(UI::kMenuItemMoveToLastID);
    EXPECT_EQ(stored("C1").last(), "00003");
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{5});
    list().menuItemClickEvent(UI::kMenuItemMoveToFirstID);
    EXPECT_EQ(stored("C1").first(), "00003");
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{0});
    EXPECT_EQ(rows().first(), "00003");
    EXPECT_TRUE(FastWindows::log().sortAlerts.isEmpty());

    // Sorted: "置顶" moves in the stored order at once, shows notice 0, keeps the sorted rows;
    // "上移一位" moves nothing and offers the restore.
    list().headerClicked(0);
    const QStringList sorted = rows();
    select(1);
    list().menuItemClickEvent(UI::kMenuItemMoveToFirstID);
    EXPECT_EQ(stored("C1").first(), sorted.at(1));
    EXPECT_EQ(FastWindows::log().sortAlerts, QList<int>{0});
    EXPECT_EQ(rows(), sorted);
    const QStringList before = stored("C1");
    list().hotKeyEventForMoveupOptional();
    EXPECT_EQ(stored("C1"), before);
    EXPECT_EQ(FastWindows::log().sortAlerts, (QList<int>{0, 2}));
    FastWindows::log().lastSortCallback();
    EXPECT_TRUE(list().sortKey().isEmpty());
    EXPECT_EQ(rows(), before);

    // Smart sort: a US stock moved up past a Hong Kong stock shows the cross-market notice.
    m->uiComponets().setNeedSmartSort(true);
    show("C2");
    ASSERT_EQ(rows(), (QStringList{"00001", "AAPL"}));
    select(1);
    list().hotKeyEventForMoveupOptional();
    EXPECT_EQ(FastWindows::log().crossMarket, 1);
    EXPECT_EQ(stored("C2"), (QStringList{"00001", "AAPL"}));
    m->uiComponets().setNeedSmartSort(false);
    list().hotKeyEventForMoveupOptional();
    EXPECT_EQ(stored("C2"), (QStringList{"AAPL", "00001"}));
}

TEST_F(FastModule, RowDragsOnlyFromThisListsOwnDrag)
{
    make(0, "C1");
    const auto source = list().tableView();
    // Row 1 to proposed row 4: index 3; row 3 to proposed row 1: index 1.
    std::unique_ptr<QMimeData> drag(ownDrag(1));
    EXPECT_TRUE(list().acceptDrop(drag.get(), 4, source));
    EXPECT_EQ(stored("C1"), (QStringList{"00001", "00003", "00004", "00002", "00005", "00006"}));
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{3});
    // Only the moved row is drawn as chosen.
    for (qint64 r = 0; r < 6; ++r)
        if (QVOptioanalRowView* v = list().rowViewAtRow(r, false))
            EXPECT_EQ(v->rowBackground() == qv::skinColor("kTheme_grid_selected"), r == 3) << r;
    drag.reset(ownDrag(3));
    EXPECT_TRUE(list().acceptDrop(drag.get(), 1, source));
    EXPECT_EQ(stored("C1"), (QStringList{"00001", "00002", "00003", "00004", "00005", "00006"}));
    EXPECT_EQ(list().selectRowIndexSet(), QList<qint64>{1});
    // Directly below itself: the order stays.
    drag.reset(ownDrag(2));
    EXPECT_TRUE(list().acceptDrop(drag.get(), 3, source));
    EXPECT_EQ(stored("C1"), (QStringList{"00001", "00002", "00003", "00004", "00005", "00006"}));

    // Foreign drops: text, the settings window's payload, this format from another widget, or
    // this format without a running drag.
    QMimeData text;
    text.setText("1");
    EXPECT_FALSE(list().validateDrop(&text, source));
    std::unique_ptr<QMimeData> settings(qv::optionaldrag::toMime({qv::optionaldrag::kStocksType, {1}, std::nullopt}));
    list().writeRowsWithIndexes({1});
    EXPECT_FALSE(list().validateDrop(settings.get(), source));
    drag.reset(ownDrag(1));
    QWidget stranger;
    EXPECT_FALSE(list().acceptDrop(drag.get(), 4, &stranger));
    std::unique_ptr<QMimeData> stale(qv::optionaldrag::toMime({QVFasterOptionalStockListBaseVC::kDragSource, {1}, std::nullopt}));
    EXPECT_FALSE(list().acceptDrop(stale.get(), 4, source));
    EXPECT_EQ(stored("C1"), (QStringList{"00001", "00002", "00003", "00004", "00005", "00006"}));

    // Sorted: the restore offer, the drop refused; "恢复" restores and does not repeat it.
    list().headerClicked(0);
    drag.reset(ownDrag(0));
    EXPECT_FALSE(list().acceptDrop(drag.get(), 3, source));
    EXPECT_EQ(FastWindows::log().sortAlerts, QList<int>{2});
    FastWindows::log().lastSortCallback();
    EXPECT_TRUE(list().sortKey().isEmpty());
    EXPECT_EQ(stored("C1"), (QStringList{"00001", "00002", "00003", "00004", "00005", "00006"}));
    // Out of range and the positions group.
    drag.reset(ownDrag(0));
    EXPECT_FALSE(list().acceptDrop(drag.get(), 9, source));
    show("S4");
    drag.reset(ownDrag(0));
    EXPECT_FALSE(list().acceptDrop(drag.get(), 2, source));
    // Smart sort across markets.
    m->uiComponets().setNeedSmartSort(true);
    show("C2");
    drag.reset(ownDrag(1));
    EXPECT_FALSE(list().acceptDrop(drag.get(), 0, source));
    EXPECT_EQ(FastWindows::log().crossMarket, 1);
}

TEST_F(FastModule, RemarksOfTheShownGroupOnly)
{
    make(0, "C4");
    auto* cache = dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
    ASSERT_TRUE(cache);
    // The server cannot be reached: a change shows at once (and is undone later).
    cache->setHostForTesting(QStringLiteral("https://127.0.0.1:9"));
    const auto b = m->getLocalGroupModelWithGroupId("C4")->stockMap.value("00002.HK");
    const auto f = m->getLocalGroupModelWithGroupId("C1")->stockMap.value("00006.HK");
    ASSERT_TRUE(b && f);
    // A change for a stock outside the shown group changes nothing there.
    cache->requestSaveStockRemarkInfo(QStringLiteral("eff"), QString(), item("00006.HK", "10000"));
    EXPECT_NE(f->remarkName(), "eff");
    cache->requestSaveStockRemarkInfo(QStringLiteral("bee"), QStringLiteral("note"), item("00002.HK", "10000"));
    EXPECT_EQ(b->remarkName(), "bee");
    EXPECT_EQ(b->remarkNote(), "note");
    list().tableViewForColumnRow(0, 0);
    EXPECT_EQ(list().nameCell().nameLabel.text, "bee");
    // Without a code: every row is read again.
    b->setRemarkName(QStringLiteral("stale"));
    list()._stockRemarkNameNotify(QString());
    EXPECT_EQ(b->remarkName(), "bee");

    // Deleting a remark asks first; 不删除 keeps it, 删除 deletes it and the row shows its name.
    const qint64 row = list().rowWithStock(*b);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(QVFasterOptionalStockListBaseVC::haveRemarkInfo(list().dataArray().at(row)));
    watchlistui::ScriptedAlerts alerts;
    alerts.answers = {qv::optionalalert::kSecondButton};
    list().deleteStockRemarkData(b);
    ASSERT_EQ(alerts.asked.size(), 1);
    EXPECT_EQ(alerts.asked.first().message, "提示");
    EXPECT_EQ(alerts.asked.first().informativeText, "是否删除备注");
    EXPECT_EQ(alerts.asked.first().buttons, QStringList({"删除", "不删除"}));
    EXPECT_EQ(b->remarkName(), "bee");
    list().deleteStockRemarkData(b);
    EXPECT_TRUE(b->remarkName().isEmpty());
    EXPECT_FALSE(QVFasterOptionalStockListBaseVC::haveRemarkInfo(list().dataArray().at(row)));
    list().deleteStockRemarkData(nullptr);
    EXPECT_EQ(alerts.asked.size(), 2) << "nothing to ask without a stock";
}

TEST_F(FastModule, ThumbnailsMoveIntoTheCellsShowingTheirStocks)
{
    m->uiComponets().setCurrentStyle(0);
    make(0, "C1");
    auto& l = list();
    ASSERT_EQ(l.currentStyle(), 0);
    l.layoutThumbnails();
    const auto range = l.rowsInVisibleRect();
    ASSERT_GE(range.length, 3);
    QVOptionChartView* second = l.thumbnailDict().value("00002.HK");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisibleTo(l.tableView()->viewport()));
    EXPECT_EQ(second->stockItem().securityCode(), "00002.HK");
    const QRect cell = l.tableView()->visualRect(l.tableView()->model()->index(1, 0));
    EXPECT_TRUE(cell.contains(second->geometry())) << cell.width() << " " << second->geometry().width();
    EXPECT_EQ(second->width(), 55);
    EXPECT_EQ(l.tableView()->columnWidth(0), 167);
    // Another group showing the stock in its first row: the same chart, moved there.
    show("C4");
    l.layoutThumbnails();
    EXPECT_EQ(l.thumbnailDict().value("00002.HK"), second);
    EXPECT_EQ(second->y(), l.tableView()->visualRect(l.tableView()->model()->index(0, 0)).y() + 6);
    EXPECT_FALSE(l.thumbnailDict().value("00001.HK")->isVisibleTo(l.tableView()->viewport()));
    // Hong Kong quotes without Level 2: no thumbnails.
    setHkLevel("BMP");
    l.layoutThumbnails();
    EXPECT_FALSE(second->isVisibleTo(l.tableView()->viewport()));
    l.tableViewForColumnRow(0, 0);
    EXPECT_TRUE(l.nameCell().chartBgViewHidden);
}

// ---------------------------------------------------------------- pictures

// The thumbnails' chart requests, kept instead of sent.
class FastChartPort : public qv::ChartDataRequestPort {
public:
    int requests = 0;
    bool quoteReady() const override { return true; }
    void reqForChartData(const QString&, qint64, qint64, qint64, const QString&, const QString&, const QString&, bool) override
    {
        ++requests;
    }
    void reqUSFsData(const QVStockItem&, qint64, const QString&) override { ++requests; }
    void reqBaseStockInfo(const QString&, const QString&) override {}
    void reqSpecifiedSection(const QString&, const QString&) override {}
    void reqWarrantRelatedStock(const QString&) override {}
};

// A Hong Kong morning of n minutes rising from 10.00 by 0.05 a minute.
HqMinuteLineDataResponse fastMinutes(int n)
{
    HqMinuteLineDataResponse a;
    a.set_precloseprice("10");
    for (int i = 0; i < n; ++i) {
        HqMinuteLineDataVO* m = a.add_data();
        const QTime t = QTime(9, 30).addSecs(60 * i);
        m->set_klinedatetime(QDateTime(QDate(2026, 12, 16), t).toString(QStringLiteral("yyyyMMddHHmm")).toStdString());
        m->set_timestamp(std::to_string(QDateTime(QDate(2026, 12, 16), t, QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
        const double price = 10 + 0.05 * (i % 2 ? i : i / 2);
        m->set_price(QString::number(price, 'f', 2).toStdString());
        m->set_high(QString::number(price + 0.02, 'f', 2).toStdString());
        m->set_low(QString::number(price - 0.02, 'f', 2).toStdString());
        m->set_volume("1000");
        m->set_turnover("10000");
    }
    return a;
}

TEST_F(FastModule, ThumbnailsDrawTheDaysPriceLineInBothSkins)
{
    auto port = std::make_shared<FastChartPort>();
    QVOptionChartView::setChartFactory([port](const QVStockItem& stock, QWidget* parent) {
        KLineTimeChartFactory* f = KLineTimeChartFactory::chartWithType(0, stock, true, false, parent);
        f->driver().setPort(port);
        f->setIsOptionListTimeChart(true);
        return f;
    });
    m->uiComponets().setCurrentStyle(0);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        watchlistui::useSkin(skin);
        make(0, "C4");
        module->resize(314, 300); // the stock page's column with charts
        QCoreApplication::processEvents();
        auto& l = list();
        l.layoutThumbnails();
        QVOptionChartView* thumb = l.thumbnailDict().value("00002.HK");
        ASSERT_TRUE(thumb && thumb->fsView());
        EXPECT_TRUE(thumb->fsView()->isOptionListTimeChart());
        EXPECT_GE(port->requests, 1);
        const QRect area = QRect(thumb->mapTo(module.get(), QPoint()), thumb->size());
        const QImage empty = module->grab().toImage();
        KLineTimeChartFactory* chart = thumb->fsView();
        chart->driver().chartDataHandlerDidReceiveFsChartData(&chart->driver().reqHandle(), fastMinutes(60), "00002.HK", false);
        chart->timeChartView()->update();
        QCoreApplication::processEvents();
        const QImage shot = module->grab().toImage();
        shot.save(qvtest::shotPath(QStringLiteral("compact_watchlist_thumbnail_%1.png")
                                       .arg(skin == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark")));
        // The price line: pixels of the chart area that the empty chart did not have.
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qvtest::colorDistance(shot.pixelColor(x, y), empty.pixelColor(x, y)) > 40)
                    ++changed;
        EXPECT_GT(changed, 30) << "no price line in the thumbnail (" << area.width() << "x" << area.height() << ")";
        // On a clear ground: the row's own colour shows in the part of the day still to come.
        EXPECT_TRUE(qvtest::colorAt(shot, area.bottomRight() - QPoint(3, 3), qv::skinColor("kTheme_grid_item"), 6))
            << "skin " << skin;
        // A second appearance of the row asks nothing again.
        const int asked = port->requests;
        thumb->hide();
        thumb->show();
        EXPECT_EQ(port->requests, asked);
    }
    watchlistui::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// A scroll makes no chart and asks nothing: rows scrolled into view get their thumbnails when the
// scroll ends; charts already made keep following their rows meanwhile.
TEST_F(FastModule, ThumbnailsOfRowsScrolledIntoViewComeWhenTheScrollEnds)
{
    auto port = std::make_shared<FastChartPort>();
    QStringList made;
    QVOptionChartView::setChartFactory([port, &made](const QVStockItem& stock, QWidget* parent) {
        made << stock.securityCode();
        KLineTimeChartFactory* f = KLineTimeChartFactory::chartWithType(0, stock, true, false, parent);
        f->driver().setPort(port);
        f->setIsOptionListTimeChart(true);
        return f;
    });
    m->uiComponets().setCurrentStyle(0);
    make(0, "C1", false);
    module->resize(314, 200);
    module->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(module.get()));
    auto& l = list();
    l.scrollViewScrollDidEnd();
    const auto top = l.rowsInVisibleRect();
    ASSERT_GE(top.length, 1);
    ASSERT_LT(top.location + top.length, l.dataArray().size()) << "every row is in view";
    const QString last = l.dataArray().last()->stockModel()->securityCode();
    const QString first = l.dataArray().first()->stockModel()->securityCode();
    QPointer<QVOptionChartView> firstChart = l.thumbnailDict().value(first);
    ASSERT_TRUE(firstChart);
    ASSERT_FALSE(l.thumbnailDict().value(last));
    // The charts in view have their day.
    for (const auto& v : l.thumbnailDict()) {
        ASSERT_TRUE(v && v->fsView());
        KLineTimeChartFactory* chart = v->fsView();
        chart->driver().chartDataHandlerDidReceiveFsChartData(&chart->driver().reqHandle(), fastMinutes(60),
                                                              v->stockItem().securityCode(), false);
    }
    const int asked = port->requests;
    const qsizetype charts = made.size();

    // To the bottom and back, all within one scroll.
    QScrollBar* bar = l.tableView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(l.isScrolling());
    EXPECT_FALSE(l.thumbnailDict().value(last));
    EXPECT_FALSE(firstChart->isVisibleTo(l.tableView()->viewport()));
    bar->setValue(0);
    EXPECT_EQ(made.size(), charts);
    EXPECT_EQ(port->requests, asked);
    EXPECT_TRUE(firstChart->isVisibleTo(l.tableView()->viewport()));
    EXPECT_EQ(firstChart->y(), l.tableView()->visualRect(l.tableView()->model()->index(0, 0)).y() + 6);
    EXPECT_GT(l.thumbnailsDeferred(), 0);

    // The scroll ends at the bottom: the rows there get their charts, which ask for their day.
    bar->setValue(bar->maximum());
    l.scrollViewScrollDidEnd();
    ASSERT_FALSE(l.isScrolling());
    QVOptionChartView* lastChart = l.thumbnailDict().value(last);
    ASSERT_TRUE(lastChart);
    EXPECT_TRUE(lastChart->isVisibleTo(l.tableView()->viewport()));
    EXPECT_EQ(lastChart->stockItem().securityCode(), last);
    EXPECT_GT(made.size(), charts);
    EXPECT_EQ(made.size(), l.thumbnailDict().size()) << "a chart was made twice";
    EXPECT_GT(port->requests, asked);
    EXPECT_EQ(l.thumbnailDict().value(first), firstChart.data());
}

// A visible-row refresh reloads the thumbnails that show, not those their cells have put away
// (Hong Kong rows of a user who has lost Level-2 quotes): a hidden chart asks nothing.
TEST_F(FastModule, AVisibleRefreshReloadsOnlyTheThumbnailsOnShow)
{
    auto port = std::make_shared<FastChartPort>();
    QVOptionChartView::setChartFactory([port](const QVStockItem& stock, QWidget* parent) {
        KLineTimeChartFactory* f = KLineTimeChartFactory::chartWithType(0, stock, true, false, parent);
        f->driver().setPort(port);
        f->setIsOptionListTimeChart(true);
        return f;
    });
    m->uiComponets().setCurrentStyle(0);
    make(0, "C1");
    auto& l = list();
    l.layoutThumbnails();
    ASSERT_FALSE(l.thumbnailDict().isEmpty());
    int asked = port->requests;
    l.feed().refreshVisibleStocksDetailData(false);
    EXPECT_GT(port->requests, asked) << "the charts on show load their day";

    setHkLevel("BMP");
    l.layoutThumbnails();
    for (const auto& v : l.thumbnailDict())
        ASSERT_FALSE(v->isVisibleTo(l.tableView()->viewport()));
    asked = port->requests;
    l.feed().refreshVisibleStocksDetailData(false);
    EXPECT_EQ(port->requests, asked);
}

TEST_F(FastModule, PicturesInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        watchlistui::useSkin(skin);
        m->uiComponets().setShowBgColor(true);
        make(0, "C1");
        auto& l = list();
        for (const char* code : {"00001.HK", "00002.HK", "00003.HK", "00004.HK", "00005.HK", "00006.HK"}) {
            stockOf(code)->setStatus("0");
            stockOf(code)->setLastPrice("10.5");
            stockOf(code)->setHighAndLowLimited(code[4] == '2' ? "-1.2" : "2.3");
            stockOf(code)->setHighAndLow(code[4] == '2' ? "-0.12" : "0.23");
        }
        l.feed()._subscribeVisibleData();
        stockOf("00003.HK")->setLastPrice("10.9");
        l.feed().setIsPush(true);
        l.reloadRowLimited(2);
        l.tableView()->viewport()->repaint();
        const QImage shot = module->grab().toImage();
        shot.save(qvtest::shotPath(QStringLiteral("compact_watchlist_%1.png")
                                       .arg(skin == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark")));
        const QRect table = l.tableView()->geometry().translated(l.mapTo(module.get(), QPoint()));
        const auto rowRect = [&](int row, int column) {
            return l.tableView()->visualRect(l.tableView()->model()->index(row, column)).translated(
                table.topLeft() + l.tableView()->viewport()->pos());
        };
        // The blinking row ends in the rise colour at its right edge.
        const QRect blink = rowRect(2, 2);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(blink.right() - 2, blink.top() + 3), qv::skinColor("kTheme_rise_hl_end"), 40));
        // Colour blocks: the fall block of row 1 and a rise block of row 0.
        const QRect fall = rowRect(1, 2);
        EXPECT_GT(qvtest::countColor(shot, fall, qv::skinColor("kTheme_main_ZX_fall"), 30), 100);
        const QRect rise = rowRect(0, 2);
        EXPECT_GT(qvtest::countColor(shot, rise, qv::skinColor("kTheme_main_ZX_rise"), 30), 100);
        // The title.
        EXPECT_GT(qvtest::countColor(shot, QRect(0, 0, 120, 30), qv::skinColor("kTheme_t_main"), 60), 10);
    }
    watchlistui::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The stock page keeps its list across skin switches and the rise-colour switch: the rows, the
// names, the prices, the header and the title take the colours of the skin on screen.
TEST_F(FastModule, AListMadeInOneSkinTakesTheNextSkinsAndRiseColours)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    make(0, "C1");
    auto& l = list();
    stockOf("00001.HK")->setStatus("0");
    stockOf("00001.HK")->setLastPrice("10.5");
    stockOf("00001.HK")->setHighAndLow("0.23");
    select(1);
    l.tableView()->viewport()->repaint();
    ASSERT_TRUE(l.rowViewAtRow(0, false) && l.rowViewAtRow(1, false));
    const QColor whiteRow = qv::skinColor("kTheme_grid_item");
    const QColor whiteRise = qv::skinColor("kTheme_main_rise");

    watchlistui::useSkin(QVSkinThemeManager::kDarkSkinID);
    ASSERT_NE(qv::skinColor("kTheme_grid_item"), whiteRow);
    ASSERT_NE(qv::skinColor("kTheme_main_rise"), whiteRise);
    EXPECT_EQ(l.rowViewAtRow(0, false)->rowBackground(), qv::skinColor("kTheme_grid_item"));
    EXPECT_EQ(l.rowViewAtRow(1, false)->rowBackground(), qv::skinColor("kTheme_grid_selected"));
    l.tableViewForColumnRow(0, 0);
    EXPECT_EQ(l.nameCell().nameLabel.color, qv::skinColor("kTheme_t_self_code"));
    EXPECT_EQ(l.nameCell().codeLabel.color, qv::skinColor("kTheme_t_edit"));
    l.tableViewForColumnRow(1, 0);
    EXPECT_EQ(l.priceCell().lastPriceLabel.color, qv::skinColor("kTheme_main_rise"));
    // The header's titles and the module's title, as painted.
    const QImage header = l.headerView()->grab().toImage();
    EXPECT_GT(qvtest::countColor(header, header.rect(), qv::skinColor("kTheme_t_secondary"), 40), 10);
    const QImage shot = module->grab().toImage();
    EXPECT_GT(qvtest::countColor(shot, QRect(0, 0, 120, 30), qv::skinColor("kTheme_t_main"), 40), 10);

    // Green rises.
    skin.updateRedGreenColor(true);
    l.tableViewForColumnRow(1, 0);
    EXPECT_EQ(l.priceCell().lastPriceLabel.color, qv::skinColor("kTheme_main_rise"));
    EXPECT_NE(l.priceCell().lastPriceLabel.color, qv::skinColor("kTheme_main_fall"));
    skin.updateRedGreenColor(false);
    watchlistui::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The row menu takes the skin it opens in: the pop-up ground, its titles reading on it, and its
// submenu the same, also when the menu was first built in the other skin.
TEST_F(FastModule, TheRowMenuOpensInTheCurrentSkin)
{
    make(0, "C1");
    select(0);
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        watchlistui::useSkin(id);
        QMenu* menu = list().rightClickMenu();
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        const QColor ground = skin.colorForName(QStringLiteral("kTheme_pop_bg"));
        const QImage shot = menu->grab().toImage();
        // Beside the titles, right of the first item's text, and the titles against it.
        const QRect first = menu->actionGeometry(menu->actions().first());
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(first.right() - 8, first.center().y()), ground, 12)) << "skin " << id;
        EXPECT_GE(qvtest::inkContrast(shot, first), 4.5) << "skin " << id;
        QMenu* sub = nullptr;
        for (QAction* a : menu->actions())
            if (a->menu())
                sub = a->menu();
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->palette().color(QPalette::Window), ground) << "skin " << id;
        menu->hide();
    }
}
