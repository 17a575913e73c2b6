// The watchlist windows against the local back end: the group pop-up's add, copy, move and delete
// and the new-group window change the server's store (two open new-group windows both close), and
// the settings window's drags reorder a group, add a security to another group and reorder the
// groups there too.
#include "tests/support/TestEnvironment.h"
#include "net/socket/QVSocketManager.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "watchlist/model/QVFasterOptionalStockListModel.h"
#include "watchlist/ui/QVOptDeleteStockWc.h"
#include "watchlist/ui/QVOptionalAddGroupWc.h"
#include "watchlist/ui/QVOptionalGroupOperateVC.h"
#include "watchlist/ui/QVOptionalGroupWc.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"
#include "watchlist/ui/QVOptionalSettingWc.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace watchlistui;
using watchlisttest::codes;

namespace {

class WatchlistWindowsBackend : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* sockets = nullptr;
    QVOptionalStocksManager* manager = nullptr;
    QObject watcher;
    QHash<QString, int> counts;

    static bool waitFor(const std::function<bool()>& done, int ms = 15000) { return QTest::qWaitFor(done, qvtest::deadlineMs(ms)); }

    void SetUp() override
    {
        // Members' watchlists seeded with a stock the market has delisted since.
        ASSERT_TRUE(backend.start({QStringLiteral("--seed-delisted-watchlist-stock")})) << backend.reason().toStdString();
        const QString sid = QStringLiteral("sid-watch-windows"), member = QStringLiteral("80000007");
        backend.control(QStringLiteral("/entitlement/session"), {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), member}});
        ASSERT_TRUE(backend.openMemberSession(sid, member));
        sockets = &qvtest::pointSocketsAt(backend, sid);
        QVOptUIWindowHost::install();
        manager = &watchlisttest::startSession(member);
        watchlisttest::setAShareRight(true);
        manager->uiComponets().setNeedSmartSort(false);
        for (const QString& name : {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kAddStockSuccess,
                                    QVOptionalStocksManager::kDeleteStockSuccess, QVOptionalStocksManager::kMoveStockSuccess})
            QVSocketNotifyCenter::defaultCenter().addObserver(&watcher, [this, name](const QVNotification&) { ++counts[name]; },
                                                              name);
        sockets->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited(); }));
        ASSERT_TRUE(waitFor([&] { return queries() == 1; }));
    }
    void TearDown() override
    {
        if (sockets)
            sockets->cutOffSocket();
        if (backend.isRunning())
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
    }
    int queries() const { return counts.value(QVOptionalStocksManager::kQuerySuccess); }
    QVOptionalStocksManager::GroupPtr groupNamed(const QString& name) const
    {
        for (const auto& g : manager->groupModels())
            if (g->name == name)
                return g;
        return nullptr;
    }
    // Ticks the entry with the name in a pop-up (leaving the others as they are).
    static void tick(QVOptionalGroupOperateVC& vc, const QString& name, bool on = true)
    {
        for (int i = 0; i < vc.menuArr().size(); ++i)
            if (vc.menuArr()[i]->name == name && vc.checkBoxes()[i]->isChecked() != on)
                vc.checkBoxes()[i]->click();
    }
    // Runs an edit and waits until the groups have been fetched again after it.
    bool editAndRefresh(const std::function<void()>& edit)
    {
        const int before = queries();
        edit();
        return waitFor([&] { return queries() > before; });
    }
};

} // namespace

TEST_F(WatchlistWindowsBackend, PopupsAndTheNameWindowEditTheStore)
{
    // A new group from a name window; a second open name window closes with it.
    QVOptionalAddGroupWc first(QVOptionalAddGroupWc::kNewGroup), second(QVOptionalAddGroupWc::kNewGroup);
    first.showCentered();
    second.showCentered();
    first.textField()->setText(QStringLiteral("Growth"));
    first.okBtnClick();
    ASSERT_TRUE(waitFor([&] { return !first.isVisible() && groupNamed(QStringLiteral("Growth")); }));
    EXPECT_FALSE(second.isVisible());
    const auto growth = groupNamed(QStringLiteral("Growth"));
    const auto tech = manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"));
    ASSERT_TRUE(tech);
    QVOptUIComponets& ui = manager->uiComponets();
    QVOptionalGroupWc* window = host(*manager).optionalGroupWc();

    // Add a new security to Growth.
    ui.popOptionalGroupWindowWithStocks({item("00005.HK", "10000", "HSBC")}, 0, nullptr);
    QVOptionalGroupOperateVC& add = *host(*manager).operateVC(0);
    tick(add, QStringLiteral("Growth"));
    ASSERT_TRUE(editAndRefresh([&] { add.okBtnClick(); }));
    EXPECT_FALSE(window->isVisible()) << "the pop-up closes on the server's success";
    EXPECT_EQ(codes(growth->stockArr), QStringList({"00005.HK"}));
    EXPECT_TRUE(manager->allGroup()->containStockWithCode(QStringLiteral("00005.HK")));

    // Copy a Tech security to Growth; move another.
    ui.popOptionalGroupWindowWithStocks({item("00700.HK", "10000")}, 3, tech);
    QVOptionalGroupOperateVC& copy = *host(*manager).operateVC(3);
    tick(copy, QStringLiteral("Growth"));
    ASSERT_TRUE(editAndRefresh([&] { copy.okBtnClick(); }));
    EXPECT_TRUE(growth->containStockWithCode(QStringLiteral("00700.HK")));
    EXPECT_TRUE(tech->containStockWithCode(QStringLiteral("00700.HK")));

    ui.popOptionalGroupWindowWithStocks({item("AAPL", "20000")}, 2, tech);
    QVOptionalGroupOperateVC& move = *host(*manager).operateVC(2);
    tick(move, QStringLiteral("Growth"));
    ASSERT_TRUE(editAndRefresh([&] { move.okBtnClick(); }));
    EXPECT_TRUE(growth->containStockWithCode(QStringLiteral("AAPL")));
    EXPECT_FALSE(tech->containStockWithCode(QStringLiteral("AAPL")));

    // Delete from one group only, then from the whole watchlist.
    ui.popOptionalGroupWindowWithStocks({item("00700.HK", "10000")}, 1, nullptr);
    QVOptionalGroupOperateVC& del = *host(*manager).operateVC(1);
    tick(del, QStringLiteral("Tech"), false);
    ASSERT_TRUE(editAndRefresh([&] { del.okBtnClick(); }));
    EXPECT_FALSE(growth->containStockWithCode(QStringLiteral("00700.HK")));
    EXPECT_TRUE(tech->containStockWithCode(QStringLiteral("00700.HK")));
    ui.popOptionalGroupWindowWithStocks({item("00005.HK", "10000")}, 1, nullptr);
    ASSERT_TRUE(editAndRefresh([&] { del.okBtnClick(); }));
    EXPECT_FALSE(manager->judgeCurrentStockIsExistInOptionalListWithCode(QStringLiteral("00005.HK")));

    // A caller's own menu: its one whole-watchlist entry, ticked, deletes from every group.
    auto whole = std::make_shared<QVOptionalGroupOperateModel>();
    whole->name = QStringLiteral("删除自选");
    whole->groupId = QStringLiteral("-1");
    ui.windows().popOptionalGroupWindowWithMenu({item("00700.HK", "10000")}, 1, {whole});
    ASSERT_EQ(del.menuArr().size(), 1);
    EXPECT_EQ(del.menuArr().first(), whole);
    EXPECT_TRUE(del.checkBoxes().first()->isChecked());
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(editAndRefresh([&] { del.okBtnClick(); }));
    EXPECT_FALSE(tech->containStockWithCode(QStringLiteral("00700.HK")));
    EXPECT_FALSE(manager->judgeCurrentStockIsExistInOptionalListWithCode(QStringLiteral("00700.HK")));
}

TEST_F(WatchlistWindowsBackend, SettingsDragsEditTheStore)
{
    // A new group is answered by the server's group list itself (no fetch follows it).
    manager->addGroupWithGroupName(QStringLiteral("Value"));
    ASSERT_TRUE(waitFor([&] { return groupNamed(QStringLiteral("Value")) != nullptr; }));
    const auto tech = manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"));
    ASSERT_TRUE(tech);
    const QStringList start = codes(tech->stockArr);
    ASSERT_GE(start.size(), 3);

    QVOptionalSettingWc w;
    w.openWithGroup(tech);
    ASSERT_EQ(w.selectGroup(), tech);

    // Reorder: the first security into the gap above the third.
    std::unique_ptr<QMimeData> first(w.writeRows(w.stockTableView(), {0}));
    ASSERT_TRUE(editAndRefresh([&] { EXPECT_TRUE(w.dropOnStockTable(first.get(), 2)); }));
    QStringList expected = start;
    expected.move(0, 1);
    EXPECT_EQ(codes(tech->stockArr), expected);

    // A security dragged onto Value is added there.
    const int value = int(w.groups().indexOf(groupNamed(QStringLiteral("Value"))));
    ASSERT_GE(value, 0);
    std::unique_ptr<QMimeData> last(w.writeRows(w.stockTableView(), {int(w.stocks().size()) - 1}));
    ASSERT_TRUE(editAndRefresh([&] { EXPECT_TRUE(w.dropOnGroupTable(last.get(), value)); }));
    EXPECT_TRUE(groupNamed(QStringLiteral("Value"))->containStockWithCode(expected.last()));
    EXPECT_EQ(w.stocks().size(), expected.size()) << "the list follows the server and still shows Tech";

    // Value dragged above Tech: the server keeps the new order.
    const int techRow = int(w.groups().indexOf(tech));
    std::unique_ptr<QMimeData> group(w.writeRows(w.groupTableView(), {value}));
    ASSERT_TRUE(editAndRefresh([&] { EXPECT_TRUE(w.dropOnGroupTable(group.get(), techRow)); }));
    const auto order = manager->groupModels();
    EXPECT_LT(order.indexOf(groupNamed(QStringLiteral("Value"))), order.indexOf(tech));
}

namespace {

struct ValidityGrid : QVMarketListGrid {
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {0, 20}; }
};

} // namespace

// The seeded watchlist holds a stock the market no longer lists: the list's quotes mark it invalid,
// so the settings window offers 删除失效股票, whose window lists it ticked and deletes it from the
// whole watchlist on the server.
TEST_F(WatchlistWindowsBackend, ADelistedStockIsMarkedInvalidAndItsDeletionOffered)
{
    const QString gone = QStringLiteral("WNDRQ");
    const auto tech = manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"));
    ASSERT_TRUE(tech);
    const auto stock = tech->getStockitemWithSecuretyCode(gone);
    ASSERT_TRUE(stock) << "the seeded watchlist holds the delisted stock: " << codes(tech->stockArr).join(u' ').toStdString();
    ASSERT_TRUE(tech->showStockMrr.contains(stock)) << "and the group shows it";
    EXPECT_NE(stock->isValid(), QStringLiteral("0"));

    // The watchlist list's quotes, sent over the quote connection.
    ValidityGrid grid;
    QVFasterOptionalStockListModel list;
    list.setGrid(&grid);
    list.setCurrentGroup(tech);
    list.loadLocalStcokData();
    ASSERT_TRUE(waitFor([&] { return stock->isValid() == u"0"; })) << "the quote answer marks the delisted stock invalid";
    const auto listed = tech->getStockitemWithSecuretyCode(QStringLiteral("00700.HK"));
    ASSERT_TRUE(listed);
    EXPECT_TRUE(waitFor([&] { return !listed->lastPrice().isEmpty(); }));
    EXPECT_NE(listed->isValid(), QStringLiteral("0"));

    QVOptionalSettingWc w;
    w.openWithGroup(tech);
    ASSERT_EQ(w.invalidStocks().size(), 1);
    EXPECT_EQ(w.invalidStocks().first()->securityCode(), gone);
    EXPECT_TRUE(w.delInvalidBtn()->isEnabled());
    w.delInvalidBtn()->click();
    QVOptDeleteStockWc* window = host(*manager).deleteInvalidStockWc();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->invalidArr().size(), 1);
    EXPECT_TRUE(window->invalidArr().first()->selected);
    ASSERT_TRUE(editAndRefresh([&] { window->okBtnClick(); }));
    EXPECT_FALSE(manager->getLocalGroupModelWithGroupId(QStringLiteral("C1"))->containStockWithCode(gone));
    const QJsonArray stored = backend.controlGet(QStringLiteral("/watchlist/groups?member=80000007")).value(u"groups").toArray();
    for (const QJsonValue& g : stored)
        EXPECT_FALSE(g.toObject().value(u"stocks").toArray().contains(QJsonValue(gone))) << g.toObject().value(u"id").toString().toStdString();
}
