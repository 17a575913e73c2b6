// The trade workspace's futures tab against the local back end: a jump to a contract selects the
// tab, its futures ticket shows the contract with its lot and price, an order sent from the ticket
// rests at the server and the page's order panel lists it on the next tick; the requests stay in
// their budgets and are all answered.
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "data/clock/QVTimestamper.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/PinnedServerClock.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/futures/QVSpTradeVC.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/orders/QVOrderListView.h"
#include "trade/ticket/QVTicketServices.h"
#include "trade/workspace/QVTradeRegularVC.h"
#include "trade/workspace/QVTradeVC.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString wsb(const char* text)
{
    return QString::fromUtf8(text);
}

class WorkspaceLogin : public QObject, public QVDealDataDelegate {
public:
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

class TradeWorkspaceLive : public qvtest::TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<qvtest::PinnedServerClock> terminalClock;
    QVTradeDataRequest facade;
    WorkspaceLogin login;
    qint64 now = 1000000;

    // The market's clock from the back end's start: a clock set later would cross the market's
    // opening or not by the machine's time of day, and with it send an opening notice or not.
    QStringList backendArguments() const override { return {wsb("--clock-time"), wsb(kClock)}; }
    static constexpr const char* kClock = "2026-12-16T10:30:00+08:00";

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The terminal's clock too, the one its charts read.
        terminalClock = std::make_unique<qvtest::PinnedServerClock>(QDateTime::fromString(wsb(kClock), Qt::ISODate));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::currentUser().setSid(sessionId());
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVPreferenceManager::setPreferenceValue(0, QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
        QVPreferenceManager::setPreferenceValue(QVariant(), QVTradeVC::kTabIndexKey);
        facade.setDealDataDelegate(&login);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !login.codes.isEmpty(); }));
        ASSERT_EQ(login.codes.last(), 0);
        UserModel& u = UserModel::currentUser();
        u.setStatus(wsb("6"));
        u.setUsStockStatus(wsb("2"));
        u.setHkFuturesStockStatus(wsb("2"));
        u.marketPermission().ASharePermission = false;
        u.whiteList().supportSpTrade = true;
        u.setHasLoginStockSpAccount(true);
        // The jump asks whether the selected tab's account (Hong Kong at first) is unlocked.
        u.setHasLoginStockAccount(true);
        qv::TradeServices::current().currentDealStateAllowShowData = [](int type) { return type == 3; };
        QVTicketServices::resetForTesting();
        QVTicketServices::current().marketOrderReminder = [](int, int) { return false; };
        QVTicketServices::current().clockMs = [this] { return now; };
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        UserModel::currentUser().setHasLoginStockSpAccount(false);
        UserModel::currentUser().setHasLoginStockAccount(false);
        UserModel::currentUser().whiteList().supportSpTrade = false;
        QVTicketServices::resetForTesting();
        launch.reset();
        terminalClock.reset();
        qvtest::TradeBackendFixture::TearDown();
    }
    // Today's trading-day flags, asked as the shell asks them once its connections are up.
    bool tradingDaysAnswered()
    {
        QVTimestamper& clock = QVTimestamper::shareTimestamper();
        clock.queryTodayIsTradingDay();
        return waitFor([&] { return clock.hasTradingDayFlags(); }) && clock.isHKTradingDay();
    }
    int ordersAtServer()
    {
        return int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
    }
};

} // namespace

TEST_F(TradeWorkspaceLive, FuturesTabShowsTheTicketAndTheOrderPanelLive)
{
    ASSERT_TRUE(tradingDaysAnswered());
    QVTradeVC w;
    w.resize(1400, 860);
    w.show();
    ASSERT_EQ(w.titles(), (QStringList{wsb("港股交易"), wsb("美股交易"), wsb("期货交易")}));

    // A jump to a contract selects the futures tab; its ticket takes the contract.
    w.refreshJumpTradeData(QVStockItem::itemWithCode(wsb(hsiMonth()), wsb("name"), wsb("10009")), false);
    EXPECT_EQ(w.selectIndex(), 2);
    QVTradeRegularVC* page = w.page(3);
    ASSERT_TRUE(page);
    ASSERT_EQ(w.shownView(), page);
    QVSpTradeVC* ticket = page->spTicket();
    ASSERT_TRUE(ticket);
    EXPECT_TRUE(ticket->isVisible());
    ASSERT_TRUE(waitFor([&] { return ticket->codeTxt()->text() == QLatin1String(hsiMonth()) && ticket->numTxt()->text() == u"1"
                                     && !ticket->priceTxt()->text().isEmpty(); }))
        << ticket->codeTxt()->text().toStdString() << " " << ticket->numTxt()->text().toStdString();

    // An order from the ticket rests at the server and shows in the page's order panel.
    QVOrderListVC* panel = page->orderListVC();
    EXPECT_TRUE(panel->isVisible());
    // The session's lock state is not the rule book's here: every list may show data.
    panel->setGate([](qint64) { return true; });
    panel->orderListView()->listData().setGate([](qint64) { return true; });
    const int before = ordersAtServer();
    now += 1000;
    ticket->buyBtn()->click();
    ASSERT_TRUE(waitFor([&] { return ordersAtServer() == before + 1; })) << windows.join(u'\n').toStdString();
    // The main window's tick (the panel also reloads on the order notification).
    w.refreshJumpTradeData(std::nullopt, true);

    const auto listed = [&] {
        for (const UserTradeModel& row : panel->orderListView()->listData().reqListArray())
            if (row.stockCode() == QLatin1String(hsiMonth()))
                return true;
        return false;
    };
    EXPECT_TRUE(waitFor(listed, 15000)) << "the futures order is not in the page's order panel: "
                                        << panel->orderListView()->listData().reqListArray().size() << " rows, "
                                        << qvtest::requestsSinceStart(backend, 162) << " requests 162";
}

// The futures tab left alone on a contract while it trades: the chart's quote header asks the
// contract's buy/sell volumes once on each 3-second tick of the workspace, and the time-sharing
// chart its new minutes on the server clock's third seconds (at most four in 10 s), nothing more.
TEST_F(TradeWorkspaceLive, AFuturesTabLeftAloneAsksItsContractOnceATick)
{
    // Hong Kong futures quotes: the chart and its header refresh by themselves.
    UserModel::currentUser().marketPermission().hkFuturesPermission = true;
    // The server clock's one-second count, as the shell runs it.
    QTimer serverSeconds;
    QObject::connect(&serverSeconds, &QTimer::timeout, [] { QVTimestamper::shareTimestamper().sysTimeTimerTick(); });
    serverSeconds.start(1000);
    QVTradeVC w;
    w.resize(1400, 860);
    w.show();
    const QString contract = QStringLiteral("HHImain");
    const auto asked = [&](int type) { return qvtest::requestsSinceStart(backend, type, contract); };
    w.refreshJumpTradeData(QVStockItem::itemWithCode(contract, wsb("name"), wsb("10009")), false);
    ASSERT_EQ(w.selectIndex(), 2);
    ASSERT_TRUE(waitFor([&] { return asked(HqRealTimeQueryMinuteTimeRequestMsgTypeV2) >= 1; }, 15000))
        << "the chart does not show the contract";
    // The chart asks its minutes on its own before the terminal knows whether today trades (a
    // contract trades in its sessions either way); the trading-day answer comes only after that,
    // as it may on a busy machine.
    const int shown = asked(HqRealTimeQueryMinuteTimeRequestMsgTypeV2);
    ASSERT_TRUE(waitFor([&] { return asked(HqRealTimeQueryMinuteTimeRequestMsgTypeV2) > shown; }, 15000))
        << "the chart asks no minutes before the trading-day answer";
    ASSERT_TRUE(tradingDaysAnswered());
    // The first tick once the contract's quote is in: the header asks its volumes.
    ASSERT_TRUE(waitFor([&] {
        if (asked(HqBasicDataPullDataRequestMsgType) >= 1)
            return true;
        w.refreshJumpTradeData(std::nullopt, true);
        return false;
    }, 15000)) << "the chart's header asks no buy/sell volumes of the contract";
    const int volumes = asked(HqBasicDataPullDataRequestMsgType);
    constexpr int kTicks = 4;
    for (int i = 1; i <= kTicks; ++i) {
        w.refreshJumpTradeData(std::nullopt, true);
        ASSERT_TRUE(waitFor([&] { return asked(HqBasicDataPullDataRequestMsgType) >= volumes + i; }))
            << "tick " << i << " asks no buy/sell volumes";
    }
    // Two of the chart's own minute requests after the last tick (every third second of the server
    // clock, which the terminal's pinned clock keeps whatever the machine's time of day): the chart
    // still asks on its own, and some server seconds on, whatever a tick sent has arrived.
    const int minutesAfterTicks = asked(HqRealTimeQueryMinuteTimeRequestMsgTypeV2);
    ASSERT_TRUE(waitFor([&] { return asked(HqRealTimeQueryMinuteTimeRequestMsgTypeV2) >= minutesAfterTicks + 2; }, 15000))
        << "the chart stopped asking its minutes on the server clock's third seconds";
    EXPECT_EQ(asked(HqBasicDataPullDataRequestMsgType), volumes + kTicks)
        << "the buy/sell volumes are asked more than once a tick";
    // The chart's own requests (new minutes from the last one shown, not the page's whole-day
    // loads) at most four in any 10 s.
    QList<qint64> own;
    for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray()) {
        const QJsonObject e = v.toObject();
        const QJsonObject payload = e.value(u"payload").toObject();
        if (e.value(u"requestMsgType").toInt() == HqRealTimeQueryMinuteTimeRequestMsgTypeV2
            && payload.value(u"securityCode").toString() == contract && !payload.value(u"startTimeStr").toString().isEmpty())
            own << e.value(u"receivedAt").toString().toLongLong();
    }
    qsizetype most = 0;
    for (qsizetype i = 0, j = 0; i < own.size(); ++i) {
        while (own.at(i) - own.at(j) >= 10000)
            ++j;
        most = std::max(most, i - j + 1);
    }
    EXPECT_LE(most, 4) << "the minutes are asked more often than on the chart's third seconds";
    UserModel::currentUser().marketPermission().hkFuturesPermission = false;
}
