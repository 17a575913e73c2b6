// The Hong Kong trading page against the local back end: orders placed there show in the page's
// order panel, and after the day rolls they are on the panel's history page.
#include "tests/net/HttpTestHelpers.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "tests/support/WidgetProbe.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/ticket/QVTicketServices.h"
#include "trade/workspace/QVTradeRegularVC.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

struct Unlocker : QObject, QVDealDataDelegate {
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

class OrderPanelLive : public qvtest::LaunchedTradeFixture {
protected:
    QDate today{2026, 12, 16};

    void SetUp() override
    {
        qvtest::LaunchedTradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        setClock("2026-12-16T10:00:00+08:00");
        launchTerminal();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
    }

    void TearDown() override
    {
        // What the ticket and its panel sent: every type within its budget and answered.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVTicketServices::resetForTesting();
        qvtest::LaunchedTradeFixture::TearDown();
    }

    // The account state the rule book asks for is the session's; here every list may show data.
    void open(QVOrderListVC* panel)
    {
        panel->setGate([](qint64) { return true; });
        panel->setListSetUp([this](QVOrderListVC* p) {
            p->orderListView()->listData().setGate([](qint64) { return true; });
            p->historyOrderListVC()->setTodayProvider([this] { return today; });
            p->historyOrderListVC()->setWarningPresenter([](bool) {});
            p->historyOrderListVC()->setDataSetUp(
                [](qv::HistoryOrderData& data) { data.setGate([](qint64) { return true; }); });
        });
    }
};

bool has(const QList<UserTradeModel>& rows, const QString& id)
{
    return std::any_of(rows.begin(), rows.end(), [&](const UserTradeModel& r) { return r.entrustId() == id; });
}

} // namespace

TEST_F(OrderPanelLive, PlacedOrdersShowUnderTheTicketAndMoveToHistoryWithTheDay)
{
    QVTradeDataRequest facade;
    Unlocker unlocker;
    facade.setDealDataDelegate(&unlocker);
    facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"), QStringLiteral("0"),
                               QStringLiteral("device"));
    ASSERT_TRUE(waitFor([&] { return !unlocker.codes.isEmpty(); }));
    ASSERT_EQ(unlocker.codes.last(), 0);

    UserModel::currentUser().setStatus(QStringLiteral("6"));
    std::unique_ptr<QVTradeRegularVC> owner(QVTradeRegularVC::loadTradeReglarVCWithTradeType(0, 0, {}));
    QVTradeRegularVC& page = *owner;
    page.resize(1200, 800);
    QVOrderListVC* panel = page.orderListVC();
    ASSERT_TRUE(panel);
    open(panel);
    page.show();
    // The panel stands in the right column, at the bottom, right of the ticket.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GE(panel->x(), page.ticket()->geometry().right());
    EXPECT_EQ(panel->geometry().bottom(), page.height() - 1);

    const int before = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size();
    facade.reqOrderEffectiveEntrust(hkLimitBuy("00700.HK", "250", "100"));
    facade.reqOrderEffectiveEntrust(hkLimitBuy("00700.HK", "251", "200"));
    ASSERT_TRUE(waitFor([&] {
        return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() == before + 2;
    }));
    const QJsonArray orders = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
    const QString placed = orders.last().toObject().value(u"orderId").toString();
    ASSERT_FALSE(placed.isEmpty());

    // The main window's 3-second tick reaches the panel; the order shows as waiting in today's grid.
    page.refreshJumpTradeData(std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return has(panel->orderListView()->listData().reqListArray(), placed); }));
    QVTableGrid* grid = panel->orderListView()->orderTableGrid();
    EXPECT_GE(panel->orderListView()->numberOfRowsInTableGrid(grid), 2);
    const QImage todayShot = qvtest::saveShot(page, QStringLiteral("trademodule_today.png"));
    EXPECT_TRUE(qvtest::colorAt(todayShot, panel->mapTo(&page, QPoint(panel->width() - 60, 3)),
                                QVSkinThemeManager::shareSkinManager().colorForName("kTheme_kmain_bg2")));

    // The next day the orders are no longer today's; the history page of the day before has them.
    setClock("2026-12-17T10:00:00+08:00");
    today = QDate(2026, 12, 17);
    panel->manualRefreshData();
    ASSERT_TRUE(waitFor([&] { return !has(panel->orderListView()->listData().reqListArray(), placed); }));
    panel->fillScreenInfo({{"todayOrderTab", 2}, {"tradeType", 0}, {"startDate", "2026/12/16"}, {"endDate", "2026/12/16"}},
                          std::nullopt);
    EXPECT_EQ(panel->currentIndex(), 2);
    QVHistoryOrderListVC* history = panel->historyOrderListVC();
    ASSERT_TRUE(waitFor([&] { return has(history->entrustRows(), placed); }));
    EXPECT_GE(history->numberOfRowsInTableGrid(history->orderTableGrid()), 2);
    qvtest::saveShot(page, QStringLiteral("trademodule_history.png"));
}
