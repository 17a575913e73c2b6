// Today's order list with its action controller: the price arrows and the confirmation window,
// the right-click menus, the attached take-profit/stop-loss answers, and offscreen renders of the
// window, the details window and the arrows in both skins.
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/model/orderactions/OrderActionRequests.h"
#include "trade/orders/QVOrderListView.h"
#include "trade/orders/actions/QVFastChangeOrderWC.h"
#include "trade/orders/actions/QVOrderActionController.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/orders/actions/QVStopProLossAddOrderWC.h"
#include "ui/grid/QVTableGridContentView.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Decodes a UTF-8 literal for the stock names, menu entries and messages.
QString actionsWidgetText(const char* text)
{
    return QString::fromUtf8(text);
}

// Wraps rows in the envelope of a successful list reply: respCode "0000" under "ro" and the rows
// under "data". Orders and deals use the same form. A test of a failed reply builds its own
// envelope with another code.
QJsonObject okAnswer(const QJsonArray& data)
{
    return {{"ro", QJsonObject{{"respCode", "0000"}, {"respMsg", "ok"}}}, {"data", data}};
}

// One row of an order reply, by default a resting Hong Kong limit buy of 100 shares that can be
// cancelled and changed. Entries in more replace the defaults of the same name: {"entrustTypeNum",
// "5"}, for instance, turns it into the market order that has no price arrows.
QJsonObject orderJson(const char* id, const char* price, const char* side = "1", const QJsonObject& more = {})
{
    QJsonObject o{{"entrustId", id},       {"stockCode", "00700.HK"}, {"stockName", actionsWidgetText("腾讯控股")},
                  {"entrustBs", side},     {"entrustPrice", price},   {"entrustAmount", "100"},
                  {"status", "2"},         {"entrustTypeNum", "3"},   {"exchangeType", "K"},
                  {"canBeCanceled", 1},    {"canBeUpdated", 1},       {"dataType", "10000"},
                  {"date", "2026-12-17"},  {"entrustTime", "10:00:00"}};
    // insert() overwrites an existing key, so the overrides must come after the defaults are in
    // place.
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// The quote that answers the controller's request during a price change, with ask 10.100 and bid
// 10.000 unless given. The tests pass it to the controller's callback by hand.
QVStockModel hkQuote(const char* ask = "10.100", const char* bid = "10.000")
{
    QVStockModel q;
    q.setSecurityCodeDataType(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    q.setMarketType(0);
    q.setStockType(1);
    q.setAskPrice(QString::fromLatin1(ask));
    q.setBidPrice(QString::fromLatin1(bid));
    return q;
}

// Runs the list view and its controller without a server: replies are handed to the list's and the
// controller's callbacks directly. The services that would open a dialog, a menu or another window
// are replaced by recorders, so a test drives a click or a reply and then reads what was recorded.
class OrderActionsWidgetTest : public ::testing::Test {
protected:
    // Stands still until a test moves it, so the half-second limit on clicks can be tested from
    // both sides.
    qint64 clock = 1000000;
    QStringList warnings; // "title|text|message"
    // The button a warning reports as pressed. A test sets 1000 to accept the offer to go on to
    // the amendment.
    int warningAnswer = 1001;
    QList<QPair<QString, bool>> amendments; // entrust id, with attached order
    QStringList memberPrefs;
    // Turns null by itself when the menu is deleted, so a test cannot read a menu that is gone.
    QPointer<QMenu> poppedMenu;
    int unlocks = 0;

    void SetUp() override
    {
        // Clears whatever an earlier test stored before this test's account is set; a leftover
        // choice not to be asked again could otherwise change how a price change runs.
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000068"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        // With the logins marked as present, the actions run instead of ending in the unlock
        // request.
        UserModel::currentUser().setHasLoginStockAccount(true);
        UserModel::currentUser().setHasLoginStockSpAccount(true);
        QVOrderActionServices::resetForTesting();
        auto& sv = QVOrderActionServices::current();
        sv.clockMs = [this] { return clock; };
        sv.warning = [this](const QString& t, const QString& x, const QString& m, const QString&, const QStringList&) {
            warnings << t + u'|' + x + u'|' + m;
            return warningAnswer;
        };
        // Declines each cancel confirmation, so no cancel goes out from these tests by accident.
        sv.alert = [](const QString&, const QString&, bool) { return qv::OrderCancelFlows::AlertAnswer{false, false}; };
        // Notes the order's id and whether the amendment was opened with attached legs; a null
        // pointer means that it was opened bare.
        sv.openAmendment = [this](const QVStockItem&, int, const UserTradeModel& row, const CondOrder* attached) {
            amendments << qMakePair(row.entrustId(), attached != nullptr);
        };
        sv.unlockTrade = [this](int) { ++unlocks; };
        sv.setMemberPreference = [this](const QString& t, const QString& v) { memberPrefs << t + u'=' + v; };
        // Keeps the menu instead of showing it, so its entries can be read and triggered without a
        // user to close it.
        sv.popUpMenu = [this](QMenu* menu, const QPoint&) { poppedMenu = menu; };
    }
    void TearDown() override
    {
        // The replaced services hold a pointer to this fixture and must not outlive it.
        QVOrderActionServices::resetForTesting();
        UserModel::currentUser().setHasLoginStockAccount(false);
        UserModel::currentUser().setHasLoginStockSpAccount(false);
        // One test switches this permission off. The user model is shared by the process, so it is
        // switched on again after each test, even one that stopped early.
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        QVPreferenceManager::resetForTesting();
    }

    // Makes a list already filled with the given orders. The gate is opened first so that nothing
    // is held back, and the size is fixed so that the cells to be clicked have room. The view is
    // left hidden: tests that use the mouse show it themselves.
    std::unique_ptr<QVOrderListView> makeView(qint64 tradeType, const QJsonArray& orders, bool fast = false)
    {
        auto view = std::make_unique<QVOrderListView>(tradeType == 3 ? 0 : tradeType, tradeType, 12, fast, QVariantList{},
                                                      QVariant{});
        view->listData().setGate([](qint64) { return true; });
        view->resize(1100, 330);
        view->listData().handleEnturstListData(okAnswer(orders));
        return view;
    }

    // Finds a column by its identifier, because its position depends on the column set in use; -1
    // when there is none.
    static qint64 columnOf(QVOrderListView& view, const char* id)
    {
        const auto& columns = *view.orderColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->identifier() == QLatin1String(id))
                return qint64(i);
        return -1;
    }

    // A left click at x (cell coordinates, at mid height) in a cell of the order grid.
    static void clickCell(QVOrderListView& view, qint64 column, qint64 row, double x)
    {
        // Cell frames are in the grid's coordinates, but mouse events go to its viewport, so the
        // point is mapped from one to the other. Without this a click would be off by whatever
        // lies between the two origins.
        QVTableGrid* grid = view.orderTableGrid();
        const QRectF f = grid->frameOfCellAtColumn(column, row);
        const QPoint p = grid->viewport()->mapFrom(grid, QPointF(f.x() + x, f.y() + f.height() / 2).toPoint());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    }
    static void rightClickRow(QVOrderListView& view, qint64 row, bool orderGrid = true)
    {
        // The order grid and the deal grid each have a menu of their own; the flag picks the grid
        // to click. The centre of column 2 serves to hit the row.
        QVTableGrid* grid = orderGrid ? view.orderTableGrid() : view.transactionTableGrid();
        const QRectF f = grid->frameOfCellAtColumn(2, row);
        const QPoint p = grid->viewport()->mapFrom(grid, f.center().toPoint());
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, p);
    }
    // Adds "(off)" to disabled entries, so one list comparison checks texts, order and enabled
    // state together.
    static QStringList menuTexts(QMenu* menu)
    {
        QStringList out;
        for (QAction* a : menu->actions())
            out << a->text() + (a->isEnabled() ? QString() : QStringLiteral("(off)"));
        return out;
    }
    // Looks an action up by object name, which does not depend on the displayed text; null if the
    // menu has no such entry.
    static QAction* actionNamed(QMenu* menu, const char* name)
    {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
};

} // namespace

TEST_F(OrderActionsWidgetTest, PriceArrowsStepTheOrderAndOpenTheConfirmation)
{
    auto view = makeView(0, {orderJson("E1", "10.000"), orderJson("E2", "10.000", "1", {{"entrustTypeNum", "5"}})});
    QVOrderActionController controller;
    controller.attach(view.get());
    view->show();
    QCoreApplication::processEvents();
    const qint64 price = columnOf(*view, "entrustPrice");
    ASSERT_GE(price, 0);
    // The list may order its rows differently from the reply, so the limit order's row is looked
    // up. With two rows, the other one is 1 - limitRow.
    const qint64 limitRow = view->listData().entrustList()[0].entrustId() == u"E1" ? 0 : 1;
    // The arrows sit at the two ends of the price cell. Clicks 8 points in from the right edge and
    // 8 from the left hit them.
    const double width = view->orderTableGrid()->frameOfCellAtColumn(price, limitRow).width();

    // The view was made just now: a click within half a second starts nothing.
    clock += 400;
    // 400 ms after the view was made is still inside the half second.
    clickCell(*view, price, limitRow, width - 8);
    const QVStockModel quote = hkQuote();
    // A price change waits for a quote before it opens the window. Delivering one here makes the
    // next check meaningful: had the click started a change, the window would now appear.
    controller.reqStockHqBaseInfoCallBack(&quote);
    EXPECT_FALSE(controller.fastChangeOrderWC()) << "the ignored click asked for no change";

    // Now 1400 ms after the view was made, so the click counts.
    clock += 1000;
    clickCell(*view, price, limitRow, width - 8); // the right arrow: one step up
    controller.reqStockHqBaseInfoCallBack(&quote);
    QVFastChangeOrderWC* window = controller.fastChangeOrderWC();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // 10.000 plus one step of 0.020, shown with three decimals.
    EXPECT_EQ(window->priceTxt()->text(), u"10.020");
    EXPECT_EQ(window->priceTit()->text(), actionsWidgetText("委托价格调整为："));
    EXPECT_EQ(window->model().entrustId(), u"E1");

    // A second change while the window is open does not refill it.
    clock += 1000;
    // This click asks for a lower price, but the open window has to keep the figure the user is
    // about to confirm.
    clickCell(*view, price, limitRow, 8); // the left arrow
    controller.reqStockHqBaseInfoCallBack(&quote);
    EXPECT_EQ(window->priceTxt()->text(), u"10.020");
    // Declining closes the window. The controller keeps the object, so the pointer stays usable
    // for the checks below.
    window->clickAction(false);
    EXPECT_FALSE(window->isVisible());

    // The market order has no arrows: its clicks start nothing.
    clock += 1000;
    // The same spot in the market order's cell, again followed by a quote, so that a change
    // started by mistake would show.
    clickCell(*view, price, 1 - limitRow, width - 8);
    controller.reqStockHqBaseInfoCallBack(&quote);
    EXPECT_FALSE(window->isVisible());

    // Locked trading shows the unlock instead.
    UserModel::currentUser().setHasLoginStockAccount(false);
    clock += 1000;
    clickCell(*view, price, limitRow, width - 8);
    // The clicks made while logged in asked for no unlock, so the count is exactly one.
    EXPECT_EQ(unlocks, 1);
}

TEST_F(OrderActionsWidgetTest, AttachedTriggersRefuseTheChange)
{
    auto view = makeView(0, {orderJson("E1", "11.980", "1", {{"hasAdditionalOrder", 1}})});
    QVOrderActionController controller;
    // Attaching the controller to a filled list already sends the request for the one order that
    // has legs.
    controller.attach(view.get());
    // The cache is filled by the order refresh's fetch: answer it as the server would.
    ASSERT_EQ(controller.attachedOrders().pendingCount(), 1);
    CondOrder legs;
    legs.add_entrustno("E1");
    legs.set_cond1type("1");
    legs.set_cond1value("12.00");
    // The answer is matched to its request by the pending suffix; code 0 with a record puts the
    // legs into the cache.
    controller.requests().onAttached(controller.attachedOrders().pendingSuffixes().first(), 0, {}, &legs);
    ASSERT_TRUE(controller.attachedOrders().find(QStringLiteral("E1")));

    clock += 1000;
    // Here false means one step up: 11.980 + 0.020 = 12.000, which equals the trigger of 12.00 and
    // is therefore refused.
    controller.clickMinOrAddFastChange(view->listData().entrustList()[0], false);
    const QVStockModel quote = hkQuote();
    controller.reqStockHqBaseInfoCallBack(&quote);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].split(u'|')[1], actionsWidgetText("改单失败，订单委托价格将大于等于止盈触发价"));
    EXPECT_FALSE(controller.fastChangeOrderWC());
}

// The attached-order cache is fetched once per order reply, one request per order with legs:
// switching the filter, sorting or selecting rows again sends nothing.
TEST_F(OrderActionsWidgetTest, AttachedOrdersAreFetchedOnOrderRepliesOnly)
{
    // E1 and E3 have legs and E2 has none, so each reply with these rows causes two requests.
    const QJsonArray orders{orderJson("E1", "10", "1", {{"hasAdditionalOrder", 1}}), orderJson("E2", "11"),
                            orderJson("E3", "12", "2", {{"hasAdditionalOrder", 1}})};
    auto view = makeView(0, orders);
    QVOrderActionController controller;
    controller.attach(view.get());
    // No request is answered in this test, so the pending count grows with each one sent and
    // serves as a counter of fetches.
    const int first = controller.attachedOrders().pendingCount();
    EXPECT_EQ(first, 2);

    view->selectScreen(2);
    view->selectScreen(0);
    // Two clicks on the same header, so sorting is used more than once before it is cleared.
    view->listData().clickOrderHeader(QStringLiteral("stockCode"));
    view->listData().clickOrderHeader(QStringLiteral("stockCode"));
    view->listData().clearAllSort();
    view->listData().reloadData();
    EXPECT_EQ(controller.attachedOrders().pendingCount(), first) << "no reply, no fetch";

    view->listData().handleEnturstListData(okAnswer(orders));
    // The unanswered requests stay pending next to the new ones: 2 + 2 = 4.
    EXPECT_EQ(controller.attachedOrders().pendingCount(), first + 2) << "a reply fetches each order's legs";
    // The failed reply has another code and no rows; it must not start a fetch for the rows still
    // on display.
    view->listData().handleEnturstListData(QJsonObject{{"ro", QJsonObject{{"respCode", "9999"}}}});
    EXPECT_EQ(controller.attachedOrders().pendingCount(), first + 2) << "a failed reply is no reply";
}

// A double click on a row fills the ticket from it as a sell; in the fast trade window it also
// opens the stock page. A double click below the last row does nothing.
TEST_F(OrderActionsWidgetTest, DoubleClickFillsTheTicketAndInTheFastWindowOpensTheStock)
{
    for (const bool fast : {false, true}) {
        // The two rows have different stocks, so the checks can tell the clicked row from the
        // other one.
        auto view = makeView(0, {orderJson("E1", "10"), orderJson("E2", "11", "1", {{"stockCode", "00005.HK"}})}, fast);
        view->show();
        QVOrderActionController controller;
        controller.attach(view.get());
        QList<QVariantMap> fills;
        QList<QVStockItem> jumps;
        QObject::connect(&controller, &QVOrderActionController::fillPlaceOrderRequested,
                         [&](const QVariantMap& m) { fills << m; });
        QObject::connect(&controller, &QVOrderActionController::jumpStockRequested,
                         [&](const QVStockItem& s) { jumps << s; });
        QVTableGrid* grid = view->orderTableGrid();
        // Takes a point in the grid's coordinates and maps it to the viewport, which receives the
        // mouse events.
        const auto doubleClick = [&](QPointF at) {
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFrom(grid, at.toPoint()));
        };
        // Read from the list rather than assumed, since the rows may be in another order than in
        // the reply.
        const QString second = view->listData().entrustList()[1].stockCode();
        doubleClick(grid->frameOfCellAtColumn(1, 1).center());
        ASSERT_EQ(fills.size(), 1) << fast;
        EXPECT_EQ(view->listData().selectRow(), 1);
        // Direction 2 is a sell, although the clicked order is a buy.
        EXPECT_EQ(fills[0].value("kStockDireKey").toInt(), 2);
        EXPECT_EQ(fills[0].value("kStockDealAllKey").toInt(), 0);
        EXPECT_EQ(fills[0].value("kStockItemKey").value<QVStockItem>().securityCode(), second);
        if (fast) {
            ASSERT_EQ(jumps.size(), 1);
            EXPECT_EQ(jumps[0].securityCode(), second);
        } else {
            EXPECT_TRUE(jumps.isEmpty());
        }
        // There is no cell below the last row, so the point is worked out from that row's frame:
        // three row heights under its bottom edge.
        const QRectF last = grid->frameOfCellAtColumn(1, 1);
        doubleClick(QPointF(last.center().x(), last.bottom() + 3 * last.height()));
        EXPECT_EQ(fills.size(), 1) << "below the last row";
    }
}

TEST_F(OrderActionsWidgetTest, RightClickMenusAndTheirActions)
{
    // The price is set equal to the ask 1 of the quote used below, which is the case the change to
    // ask 1 must refuse.
    auto view = makeView(0, {orderJson("E1", "10.100")});
    QVOrderActionController controller;
    controller.attach(view.get());
    QSignalSpy fills(&controller, &QVOrderActionController::fillPlaceOrderRequested);
    QSignalSpy jumps(&controller, &QVOrderActionController::jumpStockRequested);
    view->show();
    QCoreApplication::processEvents();

    rightClickRow(*view, 0);
    ASSERT_TRUE(poppedMenu);
    // No entry has "(off)", so all six are enabled for an order that can be changed and cancelled.
    EXPECT_EQ(menuTexts(poppedMenu), (QStringList{actionsWidgetText("改单"), actionsWidgetText("改至卖一价"), actionsWidgetText("撤单"), actionsWidgetText("买入"), actionsWidgetText("卖出"), actionsWidgetText("查看报价")}));
    // The right click also selects the row; the change to the best price works on the selected
    // row.
    EXPECT_EQ(view->listData().selectRow(), 0);

    // Already at ask 1: the change is refused with the price's name.
    actionNamed(poppedMenu, "fastChangeOrderTag")->trigger();
    const QVStockModel quote = hkQuote("10.100");
    controller.reqStockHqBaseInfoCallBack(&quote);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].split(u'|')[1], actionsWidgetText("您的委托价格已是卖一价，无法改单至卖一价。"));

    actionNamed(poppedMenu, "sell")->trigger();
    ASSERT_EQ(fills.size(), 1);
    const QVariantMap info = fills[0][0].toMap();
    // The menu's sell fills the ticket with direction 2, whatever the side of the order, and
    // passes on the trade type of the list, here 0.
    EXPECT_EQ(info.value("kStockDireKey").toInt(), 2);
    EXPECT_EQ(info.value("kStockTradeTypeKey").toInt(), 0);
    EXPECT_EQ(info.value("kStockItemKey").value<QVStockItem>().securityCode(), u"00700.HK");
    actionNamed(poppedMenu, "searchPrice")->trigger();
    EXPECT_EQ(jumps.size(), 1);
    actionNamed(poppedMenu, "changeOrder")->trigger();
    ASSERT_EQ(amendments.size(), 1);
    // An order without attached legs goes to the amendment directly, without a request for legs.
    EXPECT_EQ(amendments[0], qMakePair(QStringLiteral("E1"), false));

    // The deal grid's menu.
    poppedMenu = nullptr;
    // Cleared first, so that a menu left from the order grid cannot be taken for one from the deal
    // grid.
    rightClickRow(*view, 0, false);
    EXPECT_FALSE(poppedMenu) << "no deal rows: nothing pops up";
    view->listData().handleDeliverListData(okAnswer({orderJson("D1", "10.1")}));
    rightClickRow(*view, 0, false);
    ASSERT_TRUE(poppedMenu);
    // Deals are done, so the entries that change or cancel an order are missing here.
    EXPECT_EQ(menuTexts(poppedMenu), (QStringList{actionsWidgetText("买入"), actionsWidgetText("卖出"), actionsWidgetText("查看报价")}));

    // In fast-trade mode no menu shows.
    auto fast = makeView(0, {orderJson("E1", "10.100")}, true);
    QVOrderActionController fastController;
    fastController.attach(fast.get());
    // The last menu may still exist; clearing the pointer makes sure that the check below sees a
    // menu from the fast view or none.
    poppedMenu = nullptr;
    fast->show();
    QCoreApplication::processEvents();
    rightClickRow(*fast, 0);
    EXPECT_FALSE(poppedMenu);

    // A futures list: the order menu holds only "查看报价", enabled.
    auto futures = makeView(3, {orderJson("F1", "100", "1", {{"exchangeType", "F"}})});
    QVOrderActionController futuresController;
    futuresController.attach(futures.get());
    futures->show();
    QCoreApplication::processEvents();
    rightClickRow(*futures, 0);
    // The pointer was still null after the fast-trade check, so this menu comes from the futures
    // list.
    ASSERT_TRUE(poppedMenu);
    EXPECT_EQ(menuTexts(poppedMenu), QStringList{actionsWidgetText("查看报价")});
}

TEST_F(OrderActionsWidgetTest, HiddenUsQuoteOffersTheAmendment)
{
    // Without this permission the ask price in the quote must be treated as missing, although the
    // quote below has one.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    auto view = makeView(2, {orderJson("U1", "150.00", "1", {{"stockCode", "AAPL"}, {"exchangeType", "P"}, {"dataType", "20000"}})});
    QVOrderActionController controller;
    controller.attach(view.get());
    // fastChangeToBestPrice() takes no row and works on the selected one, so a row has to be
    // selected first.
    view->listData().setSelectRow(0);
    controller.fastChangeToBestPrice();
    QVStockModel quote;
    quote.setSecurityCodeDataType(QStringLiteral("AAPL"), QStringLiteral("20000"));
    quote.setMarketType(2);
    quote.setAskPrice(QStringLiteral("150.10"));
    warningAnswer = 1000; // "去改单"
    controller.reqStockHqBaseInfoCallBack(&quote);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].split(u'|')[1], actionsWidgetText("当前股票暂无卖一价，无法改单到卖一价，建议进入改单页进行改单。"));
    // The answer 1000 to the warning leads on to the amendment of the same order.
    ASSERT_EQ(amendments.size(), 1);
    EXPECT_EQ(amendments[0].first, u"U1");
}

TEST_F(OrderActionsWidgetTest, AttachedOrderAnswersByModeAndCode)
{
    auto view = makeView(0, {orderJson("E1", "10", "1", {{"hasAdditionalOrder", 1}}),
                             orderJson("E2", "11", "1", {{"hasAdditionalOrder", 1}})});
    QVOrderActionController controller;
    controller.attach(view.get());
    // Legs for E2, with a rise trigger at 12.5 and a fall trigger at 9.5; the id of the order they
    // belong to is part of the record.
    CondOrder legs;
    legs.set_id("C9");
    legs.set_exchangetype("K");
    legs.add_entrustno("E2");
    legs.set_cond1type("1");
    legs.set_cond1value("12.5");
    legs.set_cond2type("2");
    legs.set_cond2value("9.5");
    // Drain the cache fetches of the order refresh.
    for (const QString& suffix : controller.attachedOrders().pendingSuffixes())
        controller.requests().onAttached(suffix, 20034, {}, nullptr);

    // Returns a copy of the row, or a blank one if the list does not hold the id.
    auto rowOf = [&](const char* id) {
        for (const UserTradeModel& r : view->listData().entrustList())
            if (r.entrustId() == QLatin1String(id))
                return r;
        return UserTradeModel();
    };
    // Asks for E2's legs and answers that request at once. It insists on exactly one pending
    // request, so earlier fetches have to be answered before it is called; otherwise the answer
    // could go to the wrong one.
    auto ask = [&](qv::AttachedOrders::Mode mode, int code, const CondOrder* answer, const char* message = "") {
        controller.reqForStopProfitLossOrder(rowOf("E2"), mode);
        const QStringList pending = controller.attachedOrders().pendingSuffixes();
        ASSERT_EQ(pending.size(), 1);
        controller.requests().onAttached(pending.first(), code, QString::fromUtf8(message), answer);
    };
    // An answer code, whether legs come with it, and how many warnings and amendments must follow.
    struct Case {
        const char* what;
        qv::AttachedOrders::Mode mode;
        int code;
        bool withOrder;
        int warnings;
        int amendments;
    };
    // Codes 20003 and 20033 stay silent in these modes. Code 20034, no legs, gives a warning for
    // Details but opens the amendment without legs for Amend. Another failure shows its warning
    // and opens nothing, and code 0 opens the amendment with the legs.
    const Case cases[] = {
        {"details, locked", qv::AttachedOrders::Details, 20003, false, 0, 0},
        {"amend, timed out", qv::AttachedOrders::Amend, 20033, false, 0, 0},
        {"details without conditions", qv::AttachedOrders::Details, 20034, false, 1, 0},
        {"amend without conditions opens it bare", qv::AttachedOrders::Amend, 20034, false, 0, 1},
        {"other failure: only the warning", qv::AttachedOrders::Amend, 30001, false, 1, 0},
        {"amend with its attached order", qv::AttachedOrders::Amend, 0, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        amendments.clear();
        // The same server message goes along in each case, so the silent cases also show that it
        // is held back there.
        ask(c.mode, c.code, c.withOrder ? &legs : nullptr, "服务繁忙");
        EXPECT_EQ(warnings.size(), c.warnings);
        EXPECT_EQ(amendments.size(), c.amendments);
        if (!amendments.isEmpty()) {
            // The flag tells an amendment opened with its legs from one opened bare.
            EXPECT_EQ(amendments[0], qMakePair(QStringLiteral("E2"), c.withOrder));
        }
    }
    ask(qv::AttachedOrders::Details, 20034, nullptr);
    // Title, text and message: for missing legs the message names the stock, with its code
    // directly followed by its name.
    EXPECT_EQ(warnings.last(), actionsWidgetText("止盈止损信息|无止盈止损条件|00700.HK腾讯控股"));
    ask(qv::AttachedOrders::Amend, 30001, nullptr, "服务繁忙");
    // For other failures the text is the server's own message, between two fixed headings.
    EXPECT_EQ(warnings.last(), actionsWidgetText("附加订单|服务繁忙|附加订单"));

    // The answer belongs to the order it was asked for, even when a refresh moved the rows.
    amendments.clear();
    controller.reqForStopProfitLossOrder(rowOf("E2"), qv::AttachedOrders::Amend);
    // ask() leaves nothing pending, so the first suffix is the one of the request just sent.
    const QString suffix = controller.attachedOrders().pendingSuffixes().first();
    // The new reply puts other rows around E2, so a controller that had kept a row number instead
    // of the order itself could amend the wrong order.
    view->listData().handleEnturstListData(okAnswer({orderJson("E0", "9"), orderJson("E2", "11", "1", {{"hasAdditionalOrder", 1}}),
                                                     orderJson("E1", "10")}));
    controller.requests().onAttached(suffix, 0, {}, &legs);
    ASSERT_EQ(amendments.size(), 1);
    EXPECT_EQ(amendments[0].first, u"E2");

    // The details window: its texts, close only for click type 0.
    for (const QString& pending : controller.attachedOrders().pendingSuffixes())
        controller.requests().onAttached(pending, 20034, {}, nullptr);
    // The refresh above sent a new fetch for E2, which the loop has just answered; ask() would
    // otherwise find more than one request pending.
    ask(qv::AttachedOrders::Details, 0, &legs);
    QVStopProLossAddOrderWC* details = controller.stopProLossAddOrderWC();
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isVisible());
    EXPECT_TRUE(details->profitLabel()->text().endsWith(QStringLiteral("12.5")));
    EXPECT_TRUE(details->lossLabel()->text().endsWith(QStringLiteral("9.5")));
    details->buttonPressed(0);
    EXPECT_FALSE(details->isVisible());
}

TEST_F(OrderActionsWidgetTest, ConfirmationWindowSizesBoxAndPreference)
{
    // Margin off, so that no note about the balance adds to the window's height in the first
    // checks.
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("0"));
    QVFastChangeOrderWC window;
    UserTradeModel row;
    row.setValuesForKeysWithDictionary({{"entrustId", "E1"}, {"exchangeType", "K"}, {"entrustBs", "1"},
                                        {"entrustAmount", "1000"}, {"stockCode", "00700.HK"}});
    window.setModel(row);
    window.show();
    window.setEntrustPrice(QString());
    // An empty price shows as dashes rather than as a blank.
    EXPECT_EQ(window.priceTxt()->text(), u"--");
    window.setEntrustPrice(QStringLiteral("10.020"));
    EXPECT_EQ(window.size(), QSize(300, 145));
    EXPECT_EQ(window.remindBtnBottomMargin(), 45);

    // Ticking and unticking the box: 15 points more and back, the top edge kept.
    const QRect before = window.geometry();
    window.remindBtn()->click();
    // 145 + 15 = 160, and the box's bottom margin grows by the same 15, from 45 to 60. The box
    // therefore stays where it is on the screen, and the added strip with the warning line lies
    // below it.
    EXPECT_EQ(window.height(), 160);
    EXPECT_EQ(window.remindBtnBottomMargin(), 60);
    EXPECT_FALSE(window.remindWarnTit()->isHidden());
    EXPECT_EQ(window.geometry().top(), before.top());
    window.remindBtn()->click();
    // Comparing the whole rectangle also catches a window that has its old size back but has
    // shifted.
    EXPECT_EQ(window.geometry(), before);

    // Confirming with the box ticked stores "0" and sends preference 95 once.
    struct Told : QObject, QVFastChangeOrderDelegate {
        QStringList prices;
        // Receives the price on each confirmation; its count later tells a confirm from a cancel.
        void enturstChangeOrderCallBack(const QString& p) override { prices << p; }
    } told;
    window.setFastChangeOrderDelegate(&told);
    window.remindBtn()->click();
    window.confirmBtn()->click();
    EXPECT_EQ(told.prices, QStringList{QStringLiteral("10.020")});
    // The stored preference says whether to ask for confirmation, so ticking the box turns it to
    // false.
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QVFastChangeOrderWC::kConfirmationKey)));
    EXPECT_EQ(memberPrefs, QStringList{QStringLiteral("95=0")});
    window.show();
    window.setEntrustPrice(QStringLiteral("10.040"));
    window.remindBtn()->click();
    window.confirmBtn()->click();
    // The second confirmation finds the same value already stored and sends nothing to the server.
    EXPECT_EQ(memberPrefs.size(), 1) << "the stored value already says so";
    window.show();
    window.setEntrustPrice(QStringLiteral("10.060"));
    window.cancelBtn()->click();
    // Two confirmations have reached the delegate by now, and the cancelled price is not among
    // them.
    EXPECT_EQ(told.prices.size(), 2) << "cancel tells the list nothing";

    // Notes size the window.
    window.show();
    window.setEntrustPrice(QStringLiteral("10.000"));
    window.popWindowWithBalance(QStringLiteral("10000"));
    // The margin status is still "0", so the balance passed in has no effect on the window.
    EXPECT_EQ(window.height(), 145) << "no margin: no note";
    UserModel::currentUser().setHkMarginStatus(QStringLiteral("1"));
    window.popWindowWithBalance(QStringLiteral("-1"));
    // The note adds 37 points to the basic height of 145.
    EXPECT_EQ(window.height(), 182);
    EXPECT_FALSE(window.tipsTxt()->isHidden());
    // The user model is shared by the process, so the margin status is cleared again for later
    // tests.
    UserModel::currentUser().setHkMarginStatus(QString());
}

TEST_F(OrderActionsWidgetTest, RendersInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QString name = skin == 0 ? QStringLiteral("white") : QStringLiteral("dark");
        const QColor err = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_err"));
        const QColor button = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_btnc_h"));

        UserModel::currentUser().setHkMarginStatus(QStringLiteral("1"));
        QVFastChangeOrderWC window;
        UserTradeModel row;
        // A row of another exchange type than in the size test above, filled with just the fields
        // the window needs here.
        row.setValuesForKeysWithDictionary({{"exchangeType", "F"}, {"entrustBs", "1"}, {"entrustAmount", "1000"}});
        window.setModel(row);
        window.show();
        window.setEntrustPrice(QStringLiteral("10.020"));
        window.popWindowWithBalance(QStringLiteral("100"));
        // Ticked, so that the render shows the window at its tallest, with both the note and the
        // warning line.
        window.remindBtn()->click();
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(window, QStringLiteral("fastchange_%1.png").arg(name));
        // 145 for the window, 37 for the note and 15 for the ticked box make 197.
        EXPECT_EQ(shot.size(), QSize(300, 197));
        // These two greys are fixed values and not looked up in the theme, so the title bar must
        // look the same in both skins.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(150, 10), QColor(0xF5, 0xF5, 0xF5), 20)) << "title bar";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(150, 29), QColor(0xB8, 0xB8, 0xB8), 20)) << "its bottom line";
        const QRect confirm = window.confirmBtn()->geometry();
        // The title covers part of the button and its edges may be rounded, so a third of the area
        // in the accent colour is enough.
        EXPECT_GT(qvtest::countColor(shot, confirm, button, 30), confirm.width() * confirm.height() / 3);
        // Its title reads on the accent (white cannot be read on the dark skin's bright yellow).
        EXPECT_GE(qvtest::inkContrast(shot, confirm.adjusted(confirm.width() / 4, 3, -confirm.width() / 4, -3)), 3.0);
        // The strokes of small text are mostly blended edges, hence the wide tolerance of 90 and
        // the low count.
        EXPECT_GT(qvtest::countColor(shot, window.tipsTxt()->geometry(), err, 90), 5) << "the note in the error colour";
        UserModel::currentUser().setHkMarginStatus(QString());

        QVStopProLossAddOrderWC details;
        CondOrder legs;
        // One leg is enough here, as the render is checked for the window's ground colour.
        legs.set_cond1type("1");
        legs.set_cond1value("12.5");
        details.setStockItem(QVStockItem(QStringLiteral("00700.HK"), actionsWidgetText("腾讯控股"), QString()));
        details.setStockCondModel(legs);
        details.show();
        QCoreApplication::processEvents();
        const QImage detailsShot = qvtest::saveShot(details, QStringLiteral("attached_details_%1.png").arg(name));
        EXPECT_TRUE(qvtest::colorAt(detailsShot, QPoint(5, 150),
                                    QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kmain_bg")), 10));

        // The order list's price arrows, drawn for the limit order only.
        auto view = makeView(0, {orderJson("E1", "10.000"), orderJson("E2", "10.000", "1", {{"entrustTypeNum", "5"}})});
        view->show();
        QCoreApplication::processEvents();
        const QImage list = view->grab().toImage();
        // Saved through shotPath() because the image is grabbed directly from the view and not by
        // saveShot().
        list.save(qvtest::shotPath(QStringLiteral("orderlist_arrows_%1.png").arg(name)));
        const qint64 price = columnOf(*view, "entrustPrice");
        QVTableGrid* grid = view->orderTableGrid();
        // The image covers the whole view, while cell frames are relative to the grid, so the
        // grid's origin has to be added.
        const QPoint origin = grid->mapTo(view.get(), QPoint(0, 0));
        // Counts pixels of the arrow's blue in a 15 by 10 box at the right end of a row's price
        // cell.
        auto arrowInk = [&](qint64 r) {
            const QRectF f = grid->frameOfCellAtColumn(price, r);
            // For a cell at x 200, y 40 that is 100 wide and 20 high, the box starts at x 285 and
            // y 45, so it ends at the cell's right edge and is centred in its height.
            const QRect right = QRectF(f.x() + f.width() - 15, f.y() + f.height() / 2 - 5, 15, 10).toRect().translated(origin);
            return qvtest::countColor(list, right, QColor(0x2F, 0x7B, 0xF5), 60);
        };
        const qint64 limitRow = view->listData().entrustList()[0].entrustId() == u"E1" ? 0 : 1;
        EXPECT_GT(arrowInk(limitRow), 5);
        // The market order's row must not have a single pixel of the arrow's colour there.
        EXPECT_EQ(arrowInk(1 - limitRow), 0);
    }
}

// The cancel confirmation (撤单确认) wears the skin: in the dark skin a dark box with light text,
// not the style's light one.
TEST_F(OrderActionsWidgetTest, TheCancelConfirmationFollowsTheSkin)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QColor bg = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_pop_bg"));
        QImage shot, checkedShot;
        QRect mark;
        // The alert blocks in its own event loop until it is closed, so the checks are queued
        // beforehand and run inside that loop. The captured images and the rectangle are filled in
        // before titledMessageAlert() returns.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            // Gives the box its preferred size, so that its parts have the room they need in the
            // image.
            box->resize(box->sizeHint());
            shot = qvtest::saveShot(*box, QStringLiteral("cancel_confirm_%1.png").arg(skin));
            // The "不再提醒" box itself, unticked and ticked, where the style puts it.
            if (auto* check = box->findChild<QCheckBox*>()) {
                QStyleOptionButton option;
                option.initFrom(check);
                // The style decides where the square lies inside the check box, so it is asked for
                // the place instead of using fixed numbers.
                mark = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
                // Mapped from the check box to the alert, as the image shows the whole alert. The
                // 2 pixels added on each side bring in some of the ground, which the contrast is
                // measured against.
                mark = QRect(check->mapTo(box, mark.topLeft()), mark.size()).adjusted(-2, -2, 2, 2);
                check->setChecked(true);
                // The first image was taken before the tick, so the two differ in the state of the
                // box.
                checkedShot = qvtest::renderWidget(*box);
            }
            // Ends the modal loop; without it the call below would not return.
            box->close();
        });
        QVOrderActionServices::titledMessageAlert(actionsWidgetText("撤单确认"), actionsWidgetText("撤单确认"),
                                                  actionsWidgetText("你确定要撤销此单吗？"), true);
        // Still null if the queued code found no dialog, so the colour checks are not run on an
        // empty image.
        ASSERT_FALSE(shot.isNull());
        // Taken 4 pixels from the left edge at mid height, on the ground beside the text.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(4, shot.height() / 2), bg, 12)) << "the box is not in the skin's colour";
        ASSERT_FALSE(mark.isEmpty()) << "no 不再提醒 box";
        EXPECT_GE(qvtest::inkContrast(shot, mark), 3.0) << "the unticked box does not show on its ground";
        EXPECT_GE(qvtest::inkContrast(checkedShot, mark), 3.0) << "the ticked box does not show on its ground";
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The do-not-remind box of the cancel confirmations shows its square in both skins: the square
// holds the text's colour against the alert's body, unticked and ticked.
TEST_F(OrderActionsWidgetTest, TheDoNotRemindBoxOfTheCancelAlertShowsItsSquare)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        const QColor ink = skins.colorForName(QStringLiteral("kTheme_t_main"));
        QList<int> inked;
        QTimer::singleShot(0, [&] {
            // The alert is expected to be a message box with a check box; the cast gives null for
            // any other dialog.
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(alert && alert->checkBox());
            QCheckBox* box = alert->checkBox();
            for (bool ticked : {false, true}) {
                box->setChecked(ticked);
                QStyleOptionButton option;
                option.initFrom(box);
                const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
                // The check box is rendered on its own here, so the square's rectangle fits the
                // image without mapping. Pixels close to the text colour are counted, first
                // unticked and then ticked.
                inked << qvtest::countColor(qvtest::renderWidget(*box), square, ink, 40);
            }
            // Lets the blocking call below return.
            alert->reject();
        });
        QVOrderActionServices::titledMessageAlert(QStringLiteral("撤单确认"), QStringLiteral("撤单确认"), QStringLiteral("x"), true);
        // Two counts show that the queued code ran through both states before at(0) and at(1) are
        // read.
        ASSERT_EQ(inked.size(), 2) << skin;
        EXPECT_GE(inked.at(0), 20) << "no square drawn, skin " << skin;
        // The tick is drawn in addition to the square's outline, so the second count has to be
        // larger.
        EXPECT_GT(inked.at(1), inked.at(0)) << "a ticked box looks like an unticked one, skin " << skin;
    }
    // Puts the shared skin back to white for the tests that follow.
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}
