// Today's order list's actions against the local back end: a single cancel (also of an order a
// grid condition order placed, and of one that filled before the cancel could go out), cancel-all
// with orders the exchange refuses to cancel, a price step that fills, and an order's attached
// take-profit/stop-loss legs: cached, checked by the price step, shown and removed.
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/orders/QVOrderListView.h"
#include "trade/orders/actions/QVFastChangeOrderWC.h"
#include "trade/orders/actions/QVOrderActionController.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/orders/actions/QVStopProLossAddOrderWC.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Decodes a UTF-8 literal for comparison with alert and warning texts.
QString actionsText(const char* text)
{
    return QString::fromUtf8(text);
}

// Keeps the response code of each login answer. In spite of the callback's name a successful login
// arrives here as well, with code 0; SetUp waits for the first entry and then checks it.
class LoginScreen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
};

// A limit buy in the one stock these tests trade, 100 shares unless told otherwise.
StockEntrustRequest limitBuy(const char* price, const char* qty = "100")
{
    return qvtest::hkLimitBuyRequest("00700.HK", price, qty);
}

// Runs the real list view, controller and facade against the local back end. Only the dialogs and
// the clock are replaced: confirmations are answered at once and warnings collected, so a test
// emits a view signal and then waits for the order's state on the server or for a warning.
class OrderActionsLive : public qvtest::TradeBackendFixture {
protected:
    // Held by pointer because it can be built only once the back end is up, and must be gone
    // before the base fixture is torn down.
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QVTradeDataRequest facade;
    LoginScreen screen;
    QStringList alertTitles;
    QStringList orderWarnings; // "title|text|message"
    // Milliseconds handed to the controller; each reading moves it on.
    qint64 clock = 1000000;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the set-up would go on with a back end that may not be running.
        if (HasFatalFailure())
            return;
        // Pins the back end's market clock to mid-morning, so that the results do not depend on
        // the hour at which the tests run.
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QStringLiteral("2026-12-16T10:00:00+08:00")}})
                        .value(u"ok")
                        .toBool());
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(sessionId());
        UserModel::currentUser().setHasLoginStockAccount(true);
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVOrderActionServices::resetForTesting();
        auto& sv = QVOrderActionServices::current();
        // Each reading is one second later than the last. The price arrows ignore a click that
        // follows within half a second, and this keeps successive actions in a test clear of that
        // limit.
        sv.clockMs = [this] { return clock += 1000; };
        // Answers each confirmation with yes, so cancels go out at once. The titles are kept in
        // order because they tell which confirmation was asked.
        sv.alert = [this](const QString& title, const QString&, bool) {
            alertTitles << title;
            return qv::OrderCancelFlows::AlertAnswer{true, false};
        };
        // Joins title, text and message with '|', which the tests split again by index: 0 is the
        // title, 1 the text, 2 the message. The returned 1001 is a button other than 1000, the one
        // that leads on to the amendment.
        sv.warning = [this](const QString& t, const QString& x, const QString& m, const QString&, const QStringList&) {
            orderWarnings << t + u'|' + x + u'|' + m;
            return 1001;
        };
        // The delegate must be in place before the request, since the login's result comes back
        // through it.
        facade.setDealDataDelegate(&screen);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
    }

    void TearDown() override
    {
        // Asks the back end for requests it did not know how to answer; a test that caused one
        // fails even if its own checks passed. Skipped when the back end did not start.
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
        }
        // The replaced callbacks hold a pointer to this fixture, so they must go before it does.
        QVOrderActionServices::resetForTesting();
        UserModel::currentUser().setHasLoginStockAccount(false);
        launch.reset();
        QVPreferenceManager::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    // Fetches the order list afresh at each call, which lets waitFor poll it. An unknown id gives
    // an empty object, whose status is an empty string, so a waiting condition stays false instead
    // of failing.
    QJsonObject orderOnServer(const QString& id)
    {
        for (const QJsonValue& o : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (o.toObject().value(u"orderId").toString() == id)
                return o.toObject();
        return {};
    }

    // Places a buy through the facade and returns the id the server gave it. The number of orders
    // is taken before the request, and the newest order is read once the list has grown. On a
    // timeout the id is empty, which the callers check.
    QString place(const char* price)
    {
        const int before = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size();
        facade.reqOrderEffectiveEntrust(limitBuy(price));
        if (!waitFor([&] { return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() > before; }))
            return {};
        return newestOrder().value(u"orderId").toString();
    }

    // Makes a list view, opens its gate so that a request is not held back, and loads it until the
    // given orders are among its rows.
    std::unique_ptr<QVOrderListView> listShowing(const QStringList& ids)
    {
        auto view = std::make_unique<QVOrderListView>(0, 0, 12, false, QVariantList{}, QVariant{});
        view->listData().setGate([](qint64) { return true; });
        refresh(*view, ids);
        return view;
    }

    // Requests the list and waits until the number of matching rows equals the number of ids;
    // other rows are ignored. The assertion ends this helper alone, so the test then goes on and
    // rowOf() may return a blank row.
    void refresh(QVOrderListView& view, const QStringList& ids)
    {
        view.listData().requestData();
        const bool shown = waitFor([&] {
            int found = 0;
            for (const UserTradeModel& r : view.listData().entrustList())
                found += ids.contains(r.entrustId());
            return found == ids.size();
        });
        ASSERT_TRUE(shown);
    }

    // Returns a copy, so a test can keep a row as it was while the order changes on the server. An
    // unknown id gives a default row.
    static UserTradeModel rowOf(QVOrderListView& view, const QString& id)
    {
        for (const UserTradeModel& r : view.listData().entrustList())
            if (r.entrustId() == id)
                return r;
        return {};
    }
};

} // namespace

TEST_F(OrderActionsLive, CancelsOneOrderAndTheGridOrderThatPlacedIt)
{
    // With the market at 320, buys at 300 and 301 rest unfilled and can be cancelled.
    setPrice("00700.HK", "320");
    const QString plain = place("300");
    ASSERT_FALSE(plain.isEmpty());
    // The grid's order is made on the server side, so the client learns of it from the order list
    // alone.
    const QJsonObject grid = backend.control(QStringLiteral("/trade/grid-order"),
                                             {{"sid", sessionId()}, {"code", "00700.HK"}, {"price", "301"},
                                              {"quantity", "100"}, {"side", "1"}});
    const QString gridOrder = grid.value(u"orderId").toString();
    ASSERT_FALSE(gridOrder.isEmpty()) << QJsonDocument(grid).toJson().toStdString();

    auto view = listShowing({plain, gridOrder});
    const UserTradeModel gridRow = rowOf(*view, gridOrder);
    // The row itself tells which grid order it came from, and the cancel needs this to reach the
    // grid order too. The source id matches the grid's number, not the gridId by which its state
    // is looked up below.
    EXPECT_EQ(gridRow.fromSourceType(), 1900010);
    EXPECT_EQ(QString::number(gridRow.fromSourceId()), grid.value(u"gridNo").toString());

    QVOrderActionController controller;
    controller.attach(view.get());
    // The first cancel is waited out before the second starts, which makes the order of the alert
    // titles below certain.
    emit view->cancelOrderRequested(rowOf(*view, plain));
    ASSERT_TRUE(waitFor([&] { return orderOnServer(plain).value(u"status").toString() == u"6"; }));
    emit view->cancelOrderRequested(gridRow);
    ASSERT_TRUE(waitFor([&] { return orderOnServer(gridOrder).value(u"status").toString() == u"6"; }));
    // Cancelling the placed order must also end the grid order behind it, or the grid could go on
    // placing orders. Its state is polled separately because it may change later than the order's.
    ASSERT_TRUE(waitFor([&] {
        const QJsonArray grids = backend.controlGet(QStringLiteral("/trade/grid-orders")).value(u"grids").toArray();
        for (const QJsonValue& g : grids)
            if (g.toObject().value(u"orderId") == grid.value(u"gridId"))
                return g.toObject().value(u"state").toString() == u"cancelled";
        return false;
    }));
    // The plain order gets the ordinary confirmation; the grid's order gets one with a title of
    // its own.
    EXPECT_EQ(alertTitles, (QStringList{actionsText("撤单确认"), actionsText("撤单提醒")}));
    EXPECT_TRUE(orderWarnings.isEmpty());
}

TEST_F(OrderActionsLive, AnOrderThatFilledBeforeTheCancelIsReportedAndItsGridOrderKept)
{
    setPrice("00700.HK", "320");
    const QJsonObject grid = backend.control(QStringLiteral("/trade/grid-order"),
                                             {{"sid", sessionId()}, {"code", "00700.HK"}, {"price", "300"},
                                              {"quantity", "100"}, {"side", "1"}});
    const QString gridOrder = grid.value(u"orderId").toString();
    ASSERT_FALSE(gridOrder.isEmpty()) << QJsonDocument(grid).toJson().toStdString();
    auto view = listShowing({gridOrder});
    // Taken while the order still rests. The view is not refreshed after the price change, so this
    // copy goes on offering a cancel the server can no longer carry out.
    const UserTradeModel row = rowOf(*view, gridOrder);
    ASSERT_EQ(row.canBeCanceled(), 1);

    // The market comes down to the order: it fills while the list still offers its cancel.
    setPrice("00700.HK", "299");
    // Waits for the fill to be complete, so the cancel below is certain to come too late.
    ASSERT_TRUE(waitFor([&] { return orderOnServer(gridOrder).value(u"status").toString() == u"8"; }));

    QVOrderActionController controller;
    controller.attach(view.get());
    emit view->cancelOrderRequested(row);
    ASSERT_TRUE(waitFor([&] { return !orderWarnings.isEmpty(); }));
    EXPECT_TRUE(orderWarnings[0].endsWith(actionsText("|撤单失败")));
    // Since the cancel failed, the grid order behind it must still be running.
    const QJsonArray grids = backend.controlGet(QStringLiteral("/trade/grid-orders")).value(u"grids").toArray();
    for (const QJsonValue& g : grids)
        if (g.toObject().value(u"orderId") == grid.value(u"gridId")) {
            EXPECT_EQ(g.toObject().value(u"state").toString(), u"running");
        }
}

TEST_F(OrderActionsLive, CancelAllCancelsWhatItCanAndShowsTheRefusals)
{
    setPrice("00700.HK", "320");
    QStringList ids;
    // All three rest below the market of 320, one price step of 0.2 apart.
    for (const char* price : {"300", "300.2", "300.4"})
        ids << place(price);
    // place() returns an empty id when an order did not arrive, so one check covers all three.
    ASSERT_FALSE(ids.contains(QString()));
    // The middle order is refused, which shows that the cancels before and after it in the batch
    // still go through.
    ASSERT_TRUE(backend.control(QStringLiteral("/trade/cancel/refuse"),
                                {{"orderIds", QJsonArray{ids[1]}}, {"message", actionsText("交易所休市中")}})
                    .value(u"ok")
                    .toBool());
    auto view = listShowing(ids);
    QVOrderActionController controller;
    controller.attach(view.get());
    emit view->cancelAllRequested();
    // The statuses below are read without waiting, so this relies on the warning coming after the
    // answers to all the cancels.
    ASSERT_TRUE(waitFor([&] { return !orderWarnings.isEmpty(); }));
    // One confirmation covers the whole batch.
    EXPECT_EQ(alertTitles, QStringList{actionsText("提示")});
    EXPECT_EQ(orderOnServer(ids[0]).value(u"status").toString(), u"6");
    EXPECT_EQ(orderOnServer(ids[2]).value(u"status").toString(), u"6");
    EXPECT_EQ(orderOnServer(ids[1]).value(u"status").toString(), u"2");
    const QStringList window = orderWarnings[0].split(u'|');
    EXPECT_EQ(window[0], actionsText("撤单失败"));
    EXPECT_EQ(window[1].count(u'\n'), 2) << window[1].toStdString();
    EXPECT_TRUE(window[1].contains(actionsText("(交易所休市中)"))) << "the server's reason is shown";
    backend.control(QStringLiteral("/trade/cancel/refuse/clear"));
}

TEST_F(OrderActionsLive, ARightArrowStepThatReachesTheMarketFills)
{
    // The buy at 300 lies one step of 0.2 under the market, so it rests until it is raised.
    setPrice("00700.HK", "300.2");
    const QString id = place("300");
    ASSERT_FALSE(id.isEmpty()) << warnings.join(u';').toStdString() << windows.join(u';').toStdString();
    auto view = listShowing({id});
    EXPECT_EQ(orderOnServer(id).value(u"filled").toInt(), 0);

    QVOrderActionController controller;
    controller.attach(view.get());
    emit view->fastChangeRequested(rowOf(*view, id), false);
    // The window opens after a quote has come back, so the pointer is still null at first and must
    // be tested before isVisible().
    ASSERT_TRUE(waitFor([&] { return controller.fastChangeOrderWC() && controller.fastChangeOrderWC()->isVisible(); }));
    QVFastChangeOrderWC* window = controller.fastChangeOrderWC();
    EXPECT_EQ(window->priceTxt()->text(), u"300.200");
    window->confirmBtn()->click();
    // 300 + 0.2 reaches the market price of 300.2, so the changed order fills.
    ASSERT_TRUE(waitFor([&] { return orderOnServer(id).value(u"filled").toInt() > 0; }));
    EXPECT_EQ(orderOnServer(id).value(u"price").toString().toDouble(), 300.2);
}

TEST_F(OrderActionsLive, AttachedLegsAreCachedCheckedShownAndRemoved)
{
    setPrice("00700.HK", "320");
    StockCondProfitLossOrderSetRequest legs;
    legs.set_securitycode("00700.HK");
    legs.set_exchangetype("K");
    legs.set_buyorsell(1);
    // The order rests at 299.8 with a rise trigger at 300 and a fall trigger at 250. The first is
    // exactly one price step away, which the refusal below depends on.
    legs.set_entrustprice("299.8");
    legs.set_volume(100);
    legs.set_entrusttype("2");
    legs.set_cond1type("1");
    legs.set_cond1value("300");
    legs.set_condprice1type(1);
    legs.set_cond1price("300");
    legs.set_cond2type("2");
    legs.set_cond2value("250");
    legs.set_condprice2type(3);
    legs.set_endtime("2026/12/30");
    legs.set_entrustflag("0");
    const int before = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size();
    facade.reqStopProfitLossOrderEntrustInfo(legs);
    ASSERT_TRUE(waitFor([&] { return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() > before; }));
    const QString id = newestOrder().value(u"orderId").toString();
    auto view = listShowing({id});
    // This mark on the row is what makes the controller fetch the legs when it is attached.
    ASSERT_NE(rowOf(*view, id).hasAdditionalOrder(), 0);

    QVOrderActionController controller;
    controller.attach(view.get());
    // The price step checks the cached legs, so the test has to wait for them before it tries the
    // step.
    ASSERT_TRUE(waitFor([&] { return controller.attachedOrders().find(id) != nullptr; }));

    // One step up from 299.8 reaches the take-profit trigger: refused, nothing sent.
    emit view->fastChangeRequested(rowOf(*view, id), false);
    ASSERT_TRUE(waitFor([&] { return !orderWarnings.isEmpty(); }));
    // 299.8 + 0.2 = 300.0, and equal to the trigger already counts as reaching it.
    EXPECT_EQ(orderWarnings[0].split(u'|')[1], actionsText("改单失败，订单委托价格将大于等于止盈触发价"));
    EXPECT_FALSE(controller.fastChangeOrderWC());

    // The indicator shows the legs; the window's remove action deletes them on the server.
    emit view->attachedOrdersRequested(rowOf(*view, id));
    ASSERT_TRUE(waitFor([&] { return controller.stopProLossAddOrderWC() && controller.stopProLossAddOrderWC()->isVisible(); }));
    EXPECT_TRUE(controller.stopProLossAddOrderWC()->profitLabel()->text().endsWith(QStringLiteral("300")));
    // Click type 1 asks for the removal and closes the window at once, without waiting for the
    // server's answer.
    controller.stopProLossAddOrderWC()->buttonPressed(1);
    EXPECT_FALSE(controller.stopProLossAddOrderWC()->isVisible());
    // The platform connection answers in order: a fetch sent after the removal finds no legs.
    orderWarnings.clear();
    controller.reqForStopProfitLossOrder(rowOf(*view, id), qv::AttachedOrders::Details);
    ASSERT_TRUE(waitFor([&] { return !orderWarnings.isEmpty(); }));
    // The Details mode reports missing legs in a warning, which serves here as proof that the
    // server has dropped them.
    EXPECT_EQ(orderWarnings.last(), actionsText("止盈止损信息|无止盈止损条件|00700.HK晔棹控股"));
    EXPECT_EQ(orderOnServer(id).value(u"status").toString(), u"2") << "the order itself stays";
}
