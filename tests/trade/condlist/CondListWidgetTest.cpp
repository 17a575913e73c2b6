// The condition-order list's mouse and actions without a server: double clicks in the order
// panel and the fast trade window, the menus of both grids, the operation cells' squares with a
// locked and an unlocked account, the half-second throttle, the price hot keys, the fast price
// change's prices and refusals, the change bound to the order its window shows, and the filter
// tab a host's saved behaviour opens.
#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/condlist/QVCondiOrderListVC.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/orders/OrderCellTexts.h"
#include "trade/orders/QVTableGridDealActionCell.h"
#include "trade/orders/actions/QVFastChangeOrderWC.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/grid/QVNumberColumns.h"
#include "tests/support/InterfaceLanguage.h"

#include <QAbstractButton>
#include <QMimeData>
#include <QDrag>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString clw(const char* text)
{
    return QString::fromUtf8(text);
}

class FillRecorder : public QVCondiOrderDelegate {
public:
    QList<QVariantMap> fills;
    int behaviours = 0;
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override { fills << info; }
    void condUserBehaviorAction() override { ++behaviours; }
};

class PanelRecorder : public QVOrderListDelegate {
public:
    QList<QVariantMap> fills;
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override { fills << info; }
};

class CondListWidget : public ::testing::Test {
protected:
    qint64 clockMs = 100000;
    int unlocks = 0, amendments = 0, menus = 0;
    QStringList alerts, warnings;
    QList<QVariantMap> condWindows;
    QList<int> modules;
    int warningAnswer = 1001;

    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000077"); });
        QVPreferenceManager::setPreferenceValue(true, QStringLiteral("CancellationsToRemind"));
        QVPreferenceManager::setPreferenceValue(true, QVFastChangeOrderWC::kConfirmationKey);
        auto& a = QVOrderActionServices::current();
        a.clockMs = [this] { return clockMs; };
        a.unlockTrade = [this](int) { ++unlocks; };
        a.openAmendment = [this](const QVStockItem&, int, const UserTradeModel&, const CondOrder*) { ++amendments; };
        a.popUpMenu = [this](QMenu*, const QPoint&) { ++menus; };
        a.alert = [this](const QString&, const QString& text, bool) {
            alerts << text;
            return qv::OrderCancelFlows::AlertAnswer{false, false};
        };
        a.warning = [this](const QString&, const QString& text, const QString&, const QString&, const QStringList&) {
            warnings << text;
            return warningAnswer;
        };
        QVTicketServices::current().showCondOrder = [this](const QVStockItem&, const QVariantMap& b) { condWindows << b; };
        CommonToolsUI::hooks().switchToModule = [this](int module, const QVariant&) { modules << module; };
        UserModel::currentUser().setHasLoginStockAccount(true);
    }

    void TearDown() override
    {
        UserModel::currentUser().setHasLoginStockAccount(false);
        CommonToolsUI::hooks().switchToModule = nullptr;
        QVOrderActionServices::resetForTesting();
        QVTicketServices::resetForTesting();
        QVPreferenceManager::resetForTesting();
    }

    static CondOrder record(const char* id, int status, int modify, int recall)
    {
        CondOrder r;
        r.set_id(id);
        r.set_status(status);
        r.set_canbemodify(modify);
        r.set_canberecall(recall);
        r.set_condtype("1");
        r.set_cond1type("1");
        r.set_cond1value("310");
        r.set_exchangetype("K");
        r.set_securitycode("00700.HK");
        r.set_securitycodewithsuffix("00700.HK");
        r.set_stockname("Name");
        r.set_datatype("10000");
        r.set_updatetime(QByteArray("2026-12-16 10:00:0").append(id).constData());
        r.add_entrustno(QByteArray("E").append(id).constData());
        return r;
    }

    static void fill(QVCondiOrderListVC& list, const QList<CondOrder>& records)
    {
        StockCondOrderPageResponse page;
        for (const CondOrder& r : records)
            *page.add_data() = r;
        list.condOrderListCallBack(0, QString(), &page);
    }

    static void fillPlaced(QVCondiOrderListVC& list, const char* json)
    {
        list.condTriggerEntrustCallBack(QJsonDocument::fromJson(QByteArray("{\"ro\":{\"respCode\":\"0000\"},\"data\":") + json + "}").object());
    }

    static std::unique_ptr<QMouseEvent> eventAt(QVTableGrid* grid, const QPointF& gridPoint, QEvent::Type type = QEvent::MouseButtonPress)
    {
        const QPointF local = grid->viewport()->mapFrom(grid, gridPoint.toPoint());
        return std::make_unique<QMouseEvent>(type, local, grid->viewport()->mapToGlobal(local), Qt::LeftButton,
                                             Qt::LeftButton, Qt::NoModifier);
    }

    static qint64 columnOf(QVTableGrid* grid, const char* id)
    {
        const auto& columns = *grid->gridColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->identifier() == QLatin1String(id))
                return qint64(i);
        return -1;
    }

    // A press in an action cell's square (its block, as the grid hands it the event).
    static void pressCell(QVCondiOrderListVC& list, QVTableGrid* grid, const char* id, qint64 row, const QPointF& offset)
    {
        const qint64 column = columnOf(grid, id);
        list.tableGridDataCellForColumn(grid, column, row);
        auto* cell = dynamic_cast<QVTableGridDealActionCell*>((*grid->gridColumns())[size_t(column)]->dataCell());
        ASSERT_TRUE(cell && cell->mouseDownBlock());
        const QRectF frame = grid->frameOfCellAtColumn(column, row);
        const auto e = eventAt(grid, frame.topLeft() + offset);
        cell->mouseDownBlock()(column, row, e.get(), frame);
        QCoreApplication::processEvents();
    }

    static QStringList menuTexts(QMenu* menu)
    {
        QStringList out;
        for (QAction* a : menu->actions())
            out << a->text() + (a->isEnabled() ? QString() : QStringLiteral("(off)"));
        return out;
    }
};

TEST_F(CondListWidget, DoubleClicksFillASellTicketAndTheFastWindowAlsoOpensTheStockPage)
{
    // The order panel: the list's fill goes up to the panel's own delegate.
    std::unique_ptr<QVOrderListVC> panel(QVOrderListVC::createOrderInfoVCWithMarketType(0, 0, false, {}));
    PanelRecorder panelDelegate;
    panel->setDelegate(&panelDelegate);
    panel->setGate([](qint64) { return true; });
    panel->viewDidLoad();
    panel->resize(1000, 400);
    panel->show();
    QVCondiOrderListVC* list = panel->condiOrderListView();
    ASSERT_TRUE(list);
    list->resize(1000, 370);
    fill(*list, {record("1", 1, 1, 1)});
    QVTableGrid* upper = list->tableGrid();
    const QPointF rowPoint = upper->frameOfCellAtColumn(1, 0).center();
    list->tableGridDidMouseDoubleClick(upper, eventAt(upper, rowPoint, QEvent::MouseButtonDblClick).get());
    ASSERT_EQ(panelDelegate.fills.size(), 1);
    EXPECT_EQ(panelDelegate.fills[0].value("kStockDireKey").toInt(), 2);
    EXPECT_EQ(panelDelegate.fills[0].value("kStockItemKey").value<QVStockItem>().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_TRUE(modules.isEmpty());
    // The right-click menu of a condition order: buy, sell, quote.
    list->tableGridDidRightMouseDown(upper, eventAt(upper, rowPoint).get());
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(menuTexts(list->menu()), (QStringList{clw("买入"), clw("卖出"), clw("查看报价")}));

    // The fast trade window: no menu; the double click also switches to the stock page.
    QVCondiOrderListVC fast(0, 0, true, {});
    FillRecorder fastDelegate;
    fast.setCondiOrderDelegate(&fastDelegate);
    fast.setGate([](qint64) { return true; });
    fast.resize(800, 360);
    fast.show();
    fill(fast, {record("1", 1, 1, 1)});
    QVTableGrid* fastUpper = fast.tableGrid();
    const QPointF fastRow = fastUpper->frameOfCellAtColumn(1, 0).center();
    fast.tableGridDidMouseDoubleClick(fastUpper, eventAt(fastUpper, fastRow, QEvent::MouseButtonDblClick).get());
    EXPECT_EQ(modules, QList<int>{1});
    ASSERT_EQ(fastDelegate.fills.size(), 1);
    fast.tableGridDidRightMouseDown(fastUpper, eventAt(fastUpper, fastRow).get());
    EXPECT_EQ(menus, 1) << "no menu in the fast trade window";
    // A double click below the rows does nothing.
    fast.tableGridDidMouseDoubleClick(fastUpper, eventAt(fastUpper, QPointF(10, 300), QEvent::MouseButtonDblClick).get());
    EXPECT_EQ(fastDelegate.fills.size(), 1);
}

TEST_F(CondListWidget, PlacedOrderMenusForBuySellMarketAndFutures)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    list.resize(900, 400);
    fill(list, {record("1", 2, 0, 0)});
    fillPlaced(list, R"([{"entrustId":"E1","stockCode":"00700.HK","entrustBs":"1","entrustTypeNum":"0","canBeUpdated":1,"canBeCanceled":1},
                        {"entrustId":"E2","stockCode":"00700.HK","entrustBs":"2","entrustTypeNum":"0","canBeUpdated":1,"canBeCanceled":1},
                        {"entrustId":"E3","stockCode":"00700.HK","entrustBs":"1","entrustTypeNum":"5","canBeUpdated":1,"canBeCanceled":0}])");
    ASSERT_EQ(list.listData().triggered().size(), 3);
    auto menuOfRow = [&](const char* entrustId) {
        for (qint64 i = 0; i < list.listData().triggered().size(); ++i)
            if (list.listData().triggered()[i].entrustId() == QLatin1String(entrustId))
                list.listData().setSelectRow1(i);
        return menuTexts(list.createMenu(true));
    };
    EXPECT_EQ(menuOfRow("E1"), (QStringList{clw("改单"), clw("改至卖一价"), clw("撤单"), clw("买入"), clw("卖出"), clw("查看报价")}));
    EXPECT_EQ(menuOfRow("E2")[1], clw("改至买一价"));
    EXPECT_EQ(menuOfRow("E3").mid(0, 3), (QStringList{clw("改单(off)"), clw("改至卖一价(off)"), clw("撤单(off)")}));

    // A placed order of a grid: the cancel question says the grid goes with it; "取消" sends nothing.
    fillPlaced(list, R"([{"entrustId":"E5","stockCode":"00700.HK","entrustBs":"1","canBeCanceled":1,
                          "fromSourceType":1900010,"fromSourceId":77}])");
    list.entrustOrderChilckAction(0);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0], clw("该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？"));

    QVCondiOrderListVC futures(3, 3, false, {});
    futures.setGate([](qint64) { return true; });
    fill(futures, {record("1", 2, 0, 0)});
    fillPlaced(futures, R"([{"entrustId":"E1","stockCode":"HHI2612","entrustBs":"1","canBeUpdated":1,"canBeCanceled":1}])");
    futures.listData().setSelectRow1(0);
    EXPECT_EQ(menuTexts(futures.createMenu(true)), (QStringList{clw("买入"), clw("卖出"), clw("查看报价")}));
    // The price keys do nothing in a futures list, even while the account is locked.
    UserModel::currentUser().setHasLoginStockSpAccount(false);
    futures.handleHotKeyEventWithKeyId(QStringLiteral("KeyId_OrderPricePlus"));
    EXPECT_EQ(unlocks, 0);
}

TEST_F(CondListWidget, OperationSquaresActOnlyWhenUnlockedAndTheThrottleHoldsHalfASecond)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    list.resize(1200, 400);
    list.show();
    fill(list, {record("1", 12, 1, 1)});
    QVTableGrid* upper = list.tableGrid();
    const double h = upper->frameOfCellAtColumn(0, 0).height();
    auto square = [h](int k) { return QPointF(4 + 22 * k + 9, h / 2); };

    // Locked: a click anywhere in the cell opens the unlock, nothing else.
    UserModel::currentUser().setHasLoginStockAccount(false);
    pressCell(list, upper, "canBeModify", 0, QPointF(90, h / 2));
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(condWindows.isEmpty());
    UserModel::currentUser().setHasLoginStockAccount(true);

    // Modify (square 0), then copy (square 3, no throttle).
    clockMs += 1000;
    pressCell(list, upper, "canBeModify", 0, square(0));
    ASSERT_EQ(condWindows.size(), 1);
    EXPECT_EQ(condWindows[0].value("palceOrderType").toInt(), 1);
    pressCell(list, upper, "canBeModify", 0, square(3));
    ASSERT_EQ(condWindows.size(), 2);
    EXPECT_EQ(condWindows[1].value("palceOrderType").toInt(), 2);

    // Two cancel clicks in half a second ask once; a modify 0.3 s after a cancel does nothing.
    clockMs += 1000;
    pressCell(list, upper, "canBeModify", 0, square(2));
    clockMs += 300;
    pressCell(list, upper, "canBeModify", 0, square(2));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0], clw("你确定要撤销此单吗？"));
    // With the program's titled alert, the cancel asks "撤单" under the window title "订单确认".
    QStringList titled;
    QVOrderActionServices::current().titledAlert = [&titled](const QString& window, const QString& title,
                                                            const QString& text, bool box) {
        titled << window << title << text << (box ? QStringLiteral("box") : QString());
        return qv::OrderCancelFlows::AlertAnswer{false, false};
    };
    clockMs += 1000;
    pressCell(list, upper, "canBeModify", 0, square(2));
    EXPECT_EQ(titled, (QStringList{clw("订单确认"), clw("撤单"), clw("你确定要撤销此单吗？"), QStringLiteral("box")}));
    EXPECT_EQ(alerts.size(), 1);
    QVOrderActionServices::current().titledAlert = nullptr;
    clockMs += 300;
    pressCell(list, upper, "canBeModify", 0, square(0));
    EXPECT_EQ(condWindows.size(), 2);
    // The wake square is the second (26 points in); its click counts for the throttle too.
    clockMs += 1000;
    pressCell(list, upper, "canBeModify", 0, QPointF(27, h / 2));
    clockMs += 100;
    pressCell(list, upper, "canBeModify", 0, square(0));
    EXPECT_EQ(condWindows.size(), 2);
}

TEST_F(CondListWidget, FastPriceChangesComputeTheirPriceAndStayBoundToTheirOrder)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    list.resize(900, 400);
    fill(list, {record("1", 2, 0, 0)});
    fillPlaced(list, R"([{"entrustId":"E1","stockCode":"00700.HK","entrustBs":"1","entrustPrice":"15.00",
                          "entrustAmount":"200","entrustTypeNum":"0","canBeUpdated":1,"canBeCanceled":1}])");
    list.listData().setSelectRow1(0);
    QVStockModel quote;
    quote.setSecurityCode(QStringLiteral("00700.HK"));
    quote.setMarketType(0);
    quote.setStockType(1);
    quote.setDataType(QStringLiteral("10000"));
    quote.setAskPrice(QStringLiteral("15.00"));
    quote.setBidPrice(QStringLiteral("14.98"));

    // Minus and plus on 15.00: 14.980 and 15.020, the window titled without a quote name.
    struct Step {
        bool down;
        const char* price;
    };
    for (const Step& s : {Step{true, "14.980"}, Step{false, "15.020"}}) {
        clockMs += 1000;
        list.clickMinOrAddFastChangeAction(s.down);
        list.reqStockHqBaseInfoCallBack(&quote);
        ASSERT_TRUE(list.fastChangeOrderWC() && list.fastChangeOrderWC()->isVisible());
        EXPECT_EQ(list.fastChangeOrderWC()->entrustPrice(), QString::fromLatin1(s.price));
        EXPECT_EQ(list.fastChangeOrderWC()->priceTit()->text(), clw("委托价格调整为："));
        // A second click while the window is open changes nothing.
        clockMs += 1000;
        list.clickMinOrAddFastChangeAction(!s.down);
        list.reqStockHqBaseInfoCallBack(&quote);
        EXPECT_EQ(list.fastChangeOrderWC()->entrustPrice(), QString::fromLatin1(s.price));
        list.fastChangeOrderWC()->hide();
    }

    // To the best price when the order already has it: told, nothing shown.
    list.fastChangeToBestPrice();
    list.reqStockHqBaseInfoCallBack(&quote);
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_EQ(warnings.last(), clw("您的委托价格已是卖一价，无法改单至卖一价。"));
    EXPECT_FALSE(list.fastChangeOrderWC()->isVisible());

    // The window shows E1; a reply without E1 arrives before the user confirms: nothing is
    // sent and the user is told.
    clockMs += 1000;
    list.clickMinOrAddFastChangeAction(false);
    list.reqStockHqBaseInfoCallBack(&quote);
    ASSERT_TRUE(list.fastChangeOrderWC()->isVisible());
    fillPlaced(list, R"([{"entrustId":"E9","stockCode":"00700.HK","entrustBs":"1","entrustPrice":"15.00","canBeUpdated":1}])");
    const qsizetype told = warnings.size();
    list.enturstChangeOrderCallBack(QStringLiteral("15.020"));
    ASSERT_EQ(warnings.size(), told + 1);
    EXPECT_EQ(warnings.last(), clw("该委托已变化，本次改价未发送，请重新操作。"));
    list.fastChangeOrderWC()->hide();

    // A locked account opens the unlock instead.
    UserModel::currentUser().setHasLoginStockAccount(false);
    clockMs += 1000;
    list.clickMinOrAddFastChangeAction(false);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CondListWidget, UsBestPriceWithoutMarketDataOffersTheAmendment)
{
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    QVCondiOrderListVC list(2, 2, false, {});
    list.setGate([](qint64) { return true; });
    fill(list, {record("1", 2, 0, 0)});
    fillPlaced(list, R"([{"entrustId":"E1","stockCode":"AAPL","entrustBs":"2","entrustPrice":"190.00",
                          "entrustTypeNum":"0","canBeUpdated":1,"canBeCanceled":1}])");
    list.listData().setSelectRow1(0);
    QVStockModel quote;
    quote.setSecurityCode(QStringLiteral("AAPL"));
    quote.setMarketType(2);
    quote.setBidPrice(QStringLiteral("189.90"));
    quote.setAskPrice(QStringLiteral("190.10"));
    warningAnswer = 1000; // "去改单"
    list.fastChangeToBestPrice();
    list.reqStockHqBaseInfoCallBack(&quote);
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_EQ(warnings.last(), clw("当前股票暂无买一价，无法改单到买一价，建议进入改单页进行改单。"));
    EXPECT_EQ(amendments, 1);
}

TEST_F(CondListWidget, SavedTabAndSelectingAnUnlistedOrder)
{
    QVCondiOrderListVC list(0, 0, false, {});
    FillRecorder delegate;
    list.setCondiOrderDelegate(&delegate);
    list.setGate([](qint64) { return true; });
    list.setBehaviorDict(QVariantMap{{QStringLiteral("secIndex1"), 2}});
    EXPECT_EQ(list.condListSecTabSelectIndex(), 2);
    EXPECT_EQ(delegate.behaviours, 0) << "the opening tab is not a user's change";
    fill(list, {record("1", 1, 1, 1), record("2", 4, 0, 0)});
    EXPECT_EQ(list.listData().rows().size(), 1);
    list.listData().setSelectRow(0);
    list.selectMappingOrderIdRow(QStringLiteral("nope"));
    QTRY_COMPARE(list.condListSecTabSelectIndex(), qint64(0));
    EXPECT_EQ(delegate.behaviours, 1);
    // An id that is listed is selected.
    list.selectMappingOrderIdRow(QStringLiteral("1"));
    QTRY_COMPARE(list.listData().selectRow(), list.listData().rowOfId(QStringLiteral("1")));
}

// A click selects its row only after the grid has handed the click over; the list acts on the
// row the grid then selects: the next list reply keeps it and the triggered-order query of a
// refresh is for it, and the lower grid's keys act on its clicked row.
TEST_F(CondListWidget, ClickedRowsAreTheRowsTheListActsOn)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    list.resize(1000, 500);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QList<CondOrder> records{record("1", 1, 1, 1), record("2", 1, 1, 1), record("3", 1, 1, 1)};
    fill(list, records);
    QVTableGrid* upper = list.tableGrid();
    ASSERT_EQ(list.listData().selectRow(), 0);
    const QPoint second = upper->viewport()->mapFrom(upper, upper->frameOfCellAtColumn(1, 1).center().toPoint());
    QTest::mouseClick(upper->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(list.listData().selectRow(), 1);
    ASSERT_TRUE(list.listData().selectedRecord());
    const std::string clicked = list.listData().selectedRecord()->id();
    fill(list, records);
    EXPECT_EQ(list.listData().selectRow(), 1);
    EXPECT_EQ(upper->selectedRowIndexes(), (qv::IndexSet{1}));
    EXPECT_EQ(list.listData().selectedRecord()->id(), clicked);

    fillPlaced(list, R"([{"entrustId":"E1","stockCode":"00700.HK","entrustBs":"1","entrustTypeNum":"0","canBeUpdated":1},
                        {"entrustId":"E2","stockCode":"00700.HK","entrustBs":"2","entrustTypeNum":"0","canBeUpdated":1}])");
    QVTableGrid* lower = list.entrustTableGrid();
    const QPoint placed = lower->viewport()->mapFrom(lower, lower->frameOfCellAtColumn(1, 1).center().toPoint());
    QTest::mouseClick(lower->viewport(), Qt::LeftButton, Qt::NoModifier, placed);
    EXPECT_EQ(list.listData().selectRow1(), 1);
    ASSERT_TRUE(list.listData().selectedTriggered());
    EXPECT_EQ(list.listData().selectedTriggered()->entrustId(), list.listData().triggered()[1].entrustId());
}

// The sorted column's header shows the order its rows run in: the update time newest first at the
// start (the descriptor's flag set, a downward arrow as in the order lists), upward once clicked.
TEST_F(CondListWidget, SortArrowsShowTheDirectionOfTheRows)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    for (QVTableGrid* grid : {list.tableGrid(), list.entrustTableGrid()}) {
        const auto& columns = *grid->gridColumns();
        const auto header = [&](const char* id) { return columns[size_t(columnOf(grid, id))]->headerCell(); };
        EXPECT_TRUE(header("createTime")->ascending()) << "descending rows";
        EXPECT_EQ(header("createTime")->priority(), 0);
        EXPECT_EQ(header("stockName")->priority(), 1);
        list.tableGridDidClickGridColumn(grid, columns[size_t(columnOf(grid, "createTime"))].get());
        EXPECT_FALSE(header("createTime")->ascending()) << "ascending rows";
        list.tableGridDidClickGridColumn(grid, columns[size_t(columnOf(grid, "stockName"))].get());
        EXPECT_TRUE(header("stockName")->ascending()) << "a first click sorts descending";
        EXPECT_EQ(header("stockName")->priority(), 0);
        EXPECT_EQ(header("createTime")->priority(), 1);
    }
}

// The status column's header is the shared help-icon header with its help variant: the 18 x 18
// icon 20 points inside the right end (15 further left while the column sorts), 5 below the top;
// a press on the mark is taken, one elsewhere goes on to sorting.
TEST_F(CondListWidget, TheStatusHeaderIsTheSharedHelpIconHeader)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    QVTableGrid* grid = list.tableGrid();
    auto* header = dynamic_cast<QVNewStockIPOHeaderCell*>(
        (*grid->gridColumns())[size_t(columnOf(grid, "statusDesc"))]->headerCell());
    ASSERT_TRUE(header) << "the shared header cell";
    EXPECT_EQ(header->tipsHeader(), 1) << "the help icon";
    const QRectF frame(100, 0, 120, 28);
    EXPECT_EQ(QVNewStockIPOHeaderCell::iconRect(frame, 1), QRectF(200, 5, 18, 18));
    EXPECT_EQ(QVNewStockIPOHeaderCell::iconRect(frame, 0), QRectF(185, 5, 18, 18));
    QMouseEvent onMark(QEvent::MouseButtonPress, QPointF(205, 15), QPointF(205, 15), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent onTitle(QEvent::MouseButtonPress, QPointF(120, 15), QPointF(120, 15), Qt::LeftButton, Qt::LeftButton, {});
    EXPECT_TRUE(header->trackMouse(&onMark, 0, frame, grid));
    EXPECT_FALSE(header->trackMouse(&onTitle, 0, frame, grid));
}

// The time columns of the upper grid hold a time of this year whole at their default widths (a
// futures time with its zone after it), the status column a state beside its mark; a width the
// user saved stays.
TEST_F(CondListWidget, TimeColumnsHoldTheirTimesWhole)
{
    for (qint64 tradeType : {0, 2, 3}) {
        QVCondiOrderListVC list(tradeType, tradeType, false, {});
        const QString sample = tradeType == 3 ? QStringLiteral("12/16 10:39:38CST") : QStringLiteral("12/16 10:39:38");
        for (const char* id : {"entrustTime", "createTime", "endTime"}) {
            const QVGridColumn& column = *(*list.tableGrid()->gridColumns())[size_t(columnOf(list.tableGrid(), id))];
            EXPECT_GE(column.currentWidth(), qv::textColumnWidth(column, {sample})) << id << " market " << tradeType;
        }
    }
    // The state of a failed order stays clear of the warning mark at the right edge.
    {
        QVCondiOrderListVC list(0, 0, false, {});
        const QVGridColumn& status = *(*list.tableGrid()->gridColumns())[size_t(columnOf(list.tableGrid(), "statusDesc"))];
        EXPECT_GE(status.currentWidth(), qv::textColumnWidth(status, {clw("触发失败")}) + 22);
    }
    const QStringList ids = qv::condlist::defaultUpperColumns(0).size() ? [] {
        QStringList out;
        for (const auto& c : qv::condlist::defaultUpperColumns(0))
            out << c.identifier;
        return out;
    }() : QStringList{};
    QStringList widths;
    for (const auto& c : qv::condlist::defaultUpperColumns(0))
        widths << (c.identifier == u"createTime" ? QStringLiteral("130") : QString::number(c.width));
    QVCondiOrderListVC saved(0, 0, false, {ids, widths});
    EXPECT_EQ((*saved.tableGrid()->gridColumns())[size_t(columnOf(saved.tableGrid(), "createTime"))]->currentWidth(), 130);
}

// The placed orders' grid under the condition orders reads its titles whole and every order type
// of its market whole ("Enhanced limit order", "At-auction limit order") at its default widths, in
// English as in Chinese, for Hong Kong, the A-shares, the US and futures.
TEST_F(CondListWidget, ThePlacedOrdersTitlesAndTypesReadWhole)
{
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::English}) {
        const qvtest::InterfaceLanguage interfaceLanguage(language);
        for (qint64 tradeType : {0, 1, 2, 3}) {
            QVCondiOrderListVC list(tradeType, tradeType, false, {});
            for (const auto& column : *list.entrustTableGrid()->gridColumns()) {
                const std::string id = column->identifier().toStdString();
                EXPECT_GE(column->currentWidth(), qv::headerTitleWidth(*column))
                    << id << " title cut, language " << language << " market " << tradeType;
            }
            const QVGridColumn& type = *(*list.entrustTableGrid()->gridColumns())[size_t(columnOf(list.entrustTableGrid(), "condType"))];
            const QStringList types = qv::ordercells::orderTypeTexts(tradeType);
            ASSERT_FALSE(types.isEmpty());
            EXPECT_GE(type.currentWidth(), qv::textColumnWidth(type, types))
                << "an order type cut, language " << language << " market " << tradeType;
        }
    }
}

// A firm's English name and an option's code read whole in both grids: their columns widen to the
// longest row shown (to a bound), narrow back when it goes, and a width the user gave stays.
TEST_F(CondListWidget, LongCodesAndNamesReadWholeInBothGrids)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    list.resize(1600, 400);
    list.show();
    QVTableGrid* upper = list.tableGrid();
    QVTableGrid* lower = list.entrustTableGrid();
    const auto column = [](QVTableGrid* grid, const char* id) -> QVGridColumn& {
        return *(*grid->gridColumns())[size_t(columnOf(grid, id))];
    };
    const double nameBuilt = column(upper, "stockName").currentWidth();
    CondOrder longName = record("1", 1, 1, 1);
    longName.set_stockname("YEZHAO HOLDINGS LTD-UNS ADR");
    CondOrder english = record("2", 1, 1, 1);
    english.set_stockname("YEZHAO HOLDINGS");
    fill(list, {longName, english});
    for (const char* name : {"YEZHAO HOLDINGS LTD-UNS ADR", "YEZHAO HOLDINGS"})
        EXPECT_GE(column(upper, "stockName").currentWidth(), qv::textColumnWidth(column(upper, "stockName"), {QString::fromLatin1(name)}))
            << name << " is cut";
    fillPlaced(list, R"([{"entrustId":"E1","stockCode":"AAPL 270115 C 185.00","stockName":"YEZHAO HOLDINGS LTD-UNS ADR",
                          "entrustBs":"1","entrustTypeNum":"0","canBeUpdated":1,"canBeCanceled":1}])");
    ASSERT_EQ(list.listData().triggered().size(), 1);
    for (const char* id : {"securityCode", "stockName"}) {
        const QString shown = list.tableGridObjectValueForColumn(lower, columnOf(lower, id), 0).value<qv::GridText>().text;
        EXPECT_GE(column(lower, id).currentWidth(), qv::textColumnWidth(column(lower, id), {shown})) << id << " \""
            << shown.toStdString() << "\" is cut below";
    }
    // The long names go: the column goes back to its width.
    fill(list, {record("3", 1, 1, 1)});
    EXPECT_EQ(column(upper, "stockName").currentWidth(), nameBuilt);
    // A width the user gave stays.
    column(upper, "stockName").setCurrentWidth(90);
    fill(list, {longName});
    EXPECT_EQ(column(upper, "stockName").currentWidth(), 90);
}

// A title of the upper grid dragged sideways moves its column; the host hears of it and reads the
// new order.
TEST_F(CondListWidget, DraggedTitlesMoveTheirColumns)
{
    class Layout : public QVCondiOrderDelegate {
    public:
        int adjusted = 0;
        void condiOrderDidAdjustColumnWidthAndLocation() override { ++adjusted; }
    } host;
    QVCondiOrderListVC list(0, 0, false, {});
    list.setCondiOrderDelegate(&host);
    list.resize(1400, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QVTableGrid* upper = list.tableGrid();
    std::unique_ptr<QMimeData> dragged;
    upper->setDragRunner([&](QDrag& drag) {
        dragged = std::make_unique<QMimeData>();
        for (const QString& format : drag.mimeData()->formats())
            dragged->setData(format, drag.mimeData()->data(format));
        return Qt::MoveAction;
    });
    const qint64 from = columnOf(upper, "volume");
    QVTableGridHeaderView* header = upper->columnHeaderView();
    const QPoint title = header->mapFrom(upper, upper->headerRectOfColumn(from).center().toPoint());
    QTest::mousePress(header, Qt::LeftButton, {}, title);
    QMouseEvent move(QEvent::MouseMove, QPointF(title + QPoint(8, 0)), header->mapToGlobal(QPointF(title + QPoint(8, 0))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, title + QPoint(8, 0));
    ASSERT_TRUE(dragged) << "the drag starts";
    // Dropped on the left part of the third column: "委托数量" becomes the third.
    const QRectF target = upper->gridGeometry().rectOfColumn(2);
    const QPointF drop(target.x() + target.width() * 0.25, target.center().y());
    ASSERT_TRUE(upper->performDragOperation(dragged.get(), drop, upper));
    upper->concludeDragOperation();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.upperIdentifiers().value(2), QStringLiteral("volume"));
    EXPECT_GE(host.adjusted, 1);
}

} // namespace

// Both grids band their rows as the order lists beside them do: the first row (row 0, an even
// row) in the second shade, odd rows in the plain one, in both skins.
TEST_F(CondListWidget, RowsBandFromTheFirstRowInTheSecondShade)
{
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        auto& skin = QVSkinThemeManager::shareSkinManager();
        skin.switchThemeStyleByID(id);
        const QColor plain = skin.colorForName(QStringLiteral("kTheme_grid_item"));
        const QColor second = skin.colorForName(QStringLiteral("kTheme_grid_item_ex"));
        ASSERT_NE(plain, second) << "skin " << id;
        QVCondiOrderListVC list(0, 0, false, {});
        for (QVTableGrid* grid : {list.tableGrid(), list.entrustTableGrid()}) {
            EXPECT_EQ(list.tableGridBackgroundColorForColumn(grid, 0, 0), second) << "skin " << id;
            EXPECT_EQ(list.tableGridBackgroundColorForColumn(grid, 2, 1), plain) << "skin " << id;
            EXPECT_EQ(list.tableGridBackgroundColorForColumn(grid, 1, 4), second) << "skin " << id;
        }
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A grid order's condition is four lines in a row of its own height: every line is drawn inside
// the row (nothing above its top edge or below its bottom, where the grid clips it).
TEST_F(CondListWidget, AGridOrdersConditionFitsItsRow)
{
    QVCondiOrderListVC list(0, 0, false, {});
    list.setGate([](qint64) { return true; });
    CondOrder grid = record("7", 1, 1, 1);
    grid.set_condtype("10");
    GridCondOrderFeatures* g = grid.mutable_gridcondorderfeatures();
    g->set_gridminlimit("360.000");
    g->set_gridmaxlimit("372.000");
    g->set_baseprice("365.800");
    g->set_steptype("2");
    g->set_upstep("0.4");
    g->set_downstep("0.4");
    g->set_buyamount("100");
    fill(list, {grid});
    QVTableGrid* upper = list.tableGrid();
    const qint64 column = columnOf(upper, "toggle");
    ASSERT_GE(column, 0);
    const double height = list.tableGridHeightOfRow(upper, 0).value_or(0);
    ASSERT_EQ(height, 70);
    QVTableGridCell* cell = list.tableGridDataCellForColumn(upper, column, 0);
    ASSERT_TRUE(cell);
    cell->setObjectValue(list.tableGridObjectValueForColumn(upper, column, 0));
    ASSERT_EQ(cell->stringValue().count(u'\n'), 3) << cell->stringValue().toStdString();
    // Drawn 100 px below the top of a larger, unclipped image: ink outside the frame is what
    // the grid cuts off.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRectF frame(0, 100, 400, height);
    {
        QPainter painter(&image);
        cell->drawInteriorWithFrame(painter, frame, nullptr);
    }
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    ASSERT_GE(top, 0) << "the condition was drawn";
    EXPECT_GE(top, frame.top() + 1) << "the first line starts inside the row";
    EXPECT_LE(bottom, frame.bottom() - 1) << "the last line ends inside the row";
}
