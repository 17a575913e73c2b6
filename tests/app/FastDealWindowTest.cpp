// The fast trade window against the local back end: opened while trading is locked it asks the
// router for the unlock, and after the trade password the account summary and the positions show
// the test account's figures; an order placed from the window's ticket shows in its order panel.
#include "app/dialogs/QVDialogHandler.h"
#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "app/dialogs/QVFastDealOrderVC.h"
#include "app/dialogs/QVFastDealVC.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeAccountUnlock.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/accounts/QVAccountsServices.h"
#include "trade/model/quantity/QVMaxQuantityDebounce.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/login/QVTradePwdVC.h"
#include "ui/login/QVTradePwdWC.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

#include "net/trade/QVTradeServices.h"
#include "models/trade/rules/QVDealCommon.h"

#include <gtest/gtest.h>

namespace {

QString valueOf(const QVAccountInfoVC& view, uint kind)
{
    for (const QVAccountBalanceModel& row : view.infoViewModel().dataArray())
        if (row.fundInfoType() == kind)
            return row.detailInfo();
    return QStringLiteral("<no row>");
}

class FastDealWindowLive : public qvtest::TradeBackendFixture {
protected:
    QString sessionId() const override { return QStringLiteral("sid-fast"); }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QWidget main;
    std::unique_ptr<QVDialogHandler> router;
    qint64 clockMs = 100000;
    QStringList shownWarnings;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:00:00+08:00")));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        backend.control(QStringLiteral("/login/bind"),
                        {{QStringLiteral("sid"), sessionId()}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        auto& s = qv::TradeServices::current();
        s.hostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")); };
        s.tradeHostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kTradeHost"));
        };
        s.hasLoginStockAccount = [] { return UserModel::currentUser().hasLoginStockAccount(); };

        UserModel::resetForTesting();
        UserModel& u = UserModel::currentUser();
        u.setSid(sessionId());
        u.setQvNo(QStringLiteral("80000001"));
        u.setStockAccount(QStringLiteral("60000001"));
        u.setStatus(QStringLiteral("6"));
        u.setUsStockStatus(QStringLiteral("2"));
        u.setHasSetDealPwd(true);
        u.setTradeVerifyType(QStringLiteral("0"));
        u.marketPermission().hkPermission = QStringLiteral("LV2");
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        // The device is known: no new-device key point is asked before the password window.
        QVPreferenceManager::setPreferenceValue(false, QVDialogHandler::kNewDevicesLoginKey);
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

        QVTradePwdVC::hooks() = {};
        QVTradePwdVC::hooks().showWarning = [this](const QString& t) { shownWarnings << t; };
        QVTradePwdVC::hooks().askResetPassword = [this](const QString& t) {
            shownWarnings << t;
            return false;
        };
        QVTicketServices::resetForTesting();
        auto& t = QVTicketServices::current();
        t.hasLoginStockAccount = [] { return UserModel::currentUser().hasLoginStockAccount(); };
        t.clockMs = [this] { return clockMs; };
        t.confirmOrder = [](QWidget*, const QVTicketConfirmRequest&, std::function<void(bool)> done) { done(true); };
        t.choice = [](const QString&, const QString&, const QStringList&) { return 1000; };
        t.alert = [](const QString&, const QString&) {};
        t.alertTipMessage = [](const QString&) {};
        t.marketOrderReminder = [](int, int) { return false; };
        t.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };

        QVFastDealAccountInfoWC::contentFactory() = [](QWidget* parent) { return QVFastDealVC::content(parent); };
        main.resize(1400, 900);
        router = std::make_unique<QVDialogHandler>();
        router->hooks().mainWindow = [this] { return &main; };
    }

    void TearDown() override
    {
        // What the window sent: every type within its budget and answered.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        router.reset();
        QVFastDealAccountInfoWC::contentFactory() = {};
        QVTicketServices::resetForTesting();
        QVTradePwdVC::hooks() = {};
        UserModel::resetForTesting();
        QVPreferenceManager::resetForTesting();
        launch.reset();
        qvtest::TradeBackendFixture::TearDown();
    }

    QVFastDealVC* content() const
    {
        QVFastDealAccountInfoWC* w = router->fastTradeWc();
        return w ? qobject_cast<QVFastDealVC*>(w->contentView()) : nullptr;
    }

    void unlockDirectly()
    {
        ASSERT_NO_FATAL_FAILURE(qvtest::unlockTradeAccount(encryptedPassword()));
        UserModel::currentUser().setHasLoginStockAccount(true);
        UserModel::currentUser().setHasLoginStockSpAccount(true);
    }

    // The window on 00700.HK unlocked, but with the new-device key point still being saved: no
    // account data yet. Its ticket.
    QVBuyAndSellTradeVC* showWhileTheDataIsHidden(QVFastDealVC& vc)
    {
        unlockDirectly();
        if (HasFatalFailure())
            return nullptr;
        QVPreferenceManager::setPreferenceValue(true, QVDialogHandler::kNewDevicesLoginKey);
        vc.resize(1200, 281);
        vc.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("name"),
                                                  QStringLiteral("10000")),
                        0);
        vc.show();
        return vc.dealVC();
    }
};

} // namespace

TEST_F(FastDealWindowLive, LockedWindowAsksForTheUnlockThenShowsTheAccount)
{
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("name"),
                                                          QStringLiteral("10000"));
    router->showFastTradeWin(tencent, false, 0, false, {});
    QVFastDealAccountInfoWC* window = router->fastTradeWc();
    ASSERT_TRUE(window && window->isVisible());
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc);
    ASSERT_EQ(vc->layout(), QVFastDealVC::Layout::Trading);
    QVAccountInfoVC* summary = vc->fastInfoVC();
    ASSERT_TRUE(summary && vc->fastOrderVC() && vc->dealVC());
    int holdingsRequests = 0;
    auto holdings = summary->infoViewModel().requests().holdings;
    summary->infoViewModel().requests().holdings = [&holdingsRequests, holdings](const QString& e, bool n, bool i, bool f) {
        ++holdingsRequests;
        holdings(e, n, i, f);
    };

    // Locked: every figure is masked, and the window asked the router for the unlock, which
    // opened the trade password window for the Hong Kong market.
    EXPECT_EQ(valueOf(*summary, 0), QVAccountInfoViewModel::kMasked);
    EXPECT_EQ(holdingsRequests, 0) << "nothing is asked while locked";
    EXPECT_EQ(router->tradeType(), 0);
    ASSERT_TRUE(waitFor([&] {
        QWidget* pwd = router->window(QVDialogHandler::kTradePwdWC);
        return pwd && pwd->isVisible();
    }));

    // The password unlocks; the summary asks for and shows the account's figures.
    QTest::keyClicks(router->tradePwdWC()->tradePwdVC()->entryField(), QStringLiteral("246810"));
    ASSERT_TRUE(waitFor([] { return UserModel::currentUser().hasLoginStockAccount(); }));
    ASSERT_TRUE(waitFor([&] { return summary->infoViewModel().tradeModel() && summary->infoViewModel().tradeModel()->assetInfoModel(); }, 15000));
    // A cash account in Hong Kong: net assets first, then 证券市值, 现金, 冻结资金, IPO在途资金, 现金可取.
    QList<uint> kinds;
    for (const QVAccountBalanceModel& row : summary->infoViewModel().dataArray())
        kinds << row.fundInfoType();
    EXPECT_EQ(kinds, (QList<uint>{0, 1, 4, 5, 6, 7}));
    EXPECT_EQ(valueOf(*summary, 4), QStringLiteral("500,000.00")) << "the test account's Hong Kong cash";
    const double marketCap = QString(valueOf(*summary, 1)).remove(u',').toDouble();
    const double netAssets = QString(valueOf(*summary, 0)).remove(u',').toDouble();
    EXPECT_GT(marketCap, 0) << "1000 shares of 00700.HK";
    EXPECT_NEAR(netAssets, 500000.0 + marketCap, 0.01);

    // The positions tab shows the holding; a double click hands it to the ticket as a sell.
    QVFastDealOrderVC* panel = vc->fastOrderVC();
    panel->tabMenu()->selectSegment(0, true);
    QVAccountsListView* positions = panel->positionsView();
    ASSERT_TRUE(waitFor([&] { return !positions->chiCangInfo().isEmpty(); }, 15000));
    const QVPositionModel& held = positions->chiCangInfo().first();
    EXPECT_EQ(held.stockCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(qv::positions::cell(held, QStringLiteral("currentAmount"), positions->cellContext()).text,
              QStringLiteral("1,000"));
    EXPECT_FALSE(positions->topView()) << "no top bar in the fast window";
    // The double click opens the stock page first, then fills the ticket.
    QStringList opened;
    QVAccountsServices::current().switchToModule = [&opened](int module, const QVStockItem& s) {
        opened << QStringLiteral("%1:%2").arg(module).arg(s.securityCode());
    };
    QVTableGrid* grid = positions->tableGrid();
    const QPointF rowCentre = grid->rectOfRow(0).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->viewport()->mapFrom(grid, QPoint(40, int(rowCentre.y()))));
    EXPECT_EQ(opened, QStringList{QStringLiteral("1:00700.HK")});
    QVAccountsServices::resetForTesting();
    ASSERT_TRUE(waitFor([&] { return vc->dealVC()->stockItem().has_value(); }));
    EXPECT_FALSE(vc->dealVC()->isBuy()) << "a holding fills the sell side";

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        window->update();
        const QImage shot = qvtest::saveShot(*window, QStringLiteral("fast_trade_account_%1.png").arg(skin));
        // The summary column in the page colour with the grid's separator at 115 points; the
        // order panel's tab strip in its bar colour.
        const QPoint summaryAt = summary->mapTo(window, QPoint(QVAccountInfoVC::kFastTitleWidth, 10));
        EXPECT_TRUE(qvtest::colorAt(shot, summaryAt, QVSkinThemeManager::shareSkinManager().colorForName("kTheme_l_grid"), 12))
            << skin;
        const QPoint barAt = panel->mapTo(window, QPoint(panel->width() - 20, 10));
        EXPECT_TRUE(qvtest::colorAt(shot, barAt, QVSkinThemeManager::shareSkinManager().colorForName("kTheme_kmain_bg2"), 12))
            << skin;
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

    // Locking again masks the figures at once.
    router->dealUnlockAction(false, 0);
    EXPECT_EQ(valueOf(*summary, 4), QVAccountInfoViewModel::kMasked);
}

TEST_F(FastDealWindowLive, OnANewDeviceTheFiguresShowOnceTheDeviceIsRecorded)
{
    // The device is new: the figures stay masked until the back end has recorded it, and show
    // as soon as it has (no refresh tick runs here).
    QVPreferenceManager::setPreferenceValue(true, QVDialogHandler::kNewDevicesLoginKey);
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("name"),
                                                          QStringLiteral("10000"));
    router->showFastTradeWin(tencent, false, 0, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc);
    QVAccountInfoVC* summary = vc->fastInfoVC();
    ASSERT_TRUE(summary);
    EXPECT_EQ(valueOf(*summary, 0), QVAccountInfoViewModel::kMasked);
    ASSERT_TRUE(waitFor([&] {
        QWidget* pwd = router->window(QVDialogHandler::kTradePwdWC);
        return pwd && pwd->isVisible();
    }, 15000)) << "the key point answered and the password window opened";
    QTest::keyClicks(router->tradePwdWC()->tradePwdVC()->entryField(), QStringLiteral("246810"));
    ASSERT_TRUE(waitFor([] { return UserModel::currentUser().hasLoginStockAccount(); }));
    ASSERT_TRUE(waitFor([&] {
        return !QVPreferenceManager::getPreferenceValueByKey(QVDialogHandler::kNewDevicesLoginKey).toBool();
    }, 15000)) << "the device was recorded";
    EXPECT_TRUE(waitFor([&] { return valueOf(*summary, 4) == QStringLiteral("500,000.00"); }, 15000))
        << "still " << valueOf(*summary, 4).toStdString();
}

TEST_F(FastDealWindowLive, AnOrderPlacedFromTheWindowShowsInItsPanel)
{
    unlockDirectly();
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("name"),
                                                          QStringLiteral("10000"));
    router->showFastTradeWin(tencent, true, 0, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc && vc->dealVC() && vc->fastOrderVC());
    EXPECT_FALSE(router->window(QVDialogHandler::kTradePwdWC)) << "unlocked: no password window";
    QVBuyAndSellTradeVC* ticket = vc->dealVC();
    ASSERT_TRUE(waitFor([&] { return !ticket->lastPrice().isEmpty() && !ticket->priceTextBox()->stringValue().isEmpty(); },
                        15000));
    QVFastDealOrderVC* panel = vc->fastOrderVC();
    panel->tabMenu()->selectSegment(1, true);
    ASSERT_EQ(panel->contentBgVC(), panel->orderListView());
    EXPECT_TRUE(panel->orderListView()->isFastTrade());
    EXPECT_FALSE(panel->orderListView()->transactionTableGrid()) << "the compact view: orders only";

    const int before = int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
    ticket->numberTextBox()->setStringValue(QStringLiteral("200"));
    clockMs += 1000;
    ticket->buyOrSellAction(0);
    ASSERT_TRUE(waitFor([&] {
        return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() == before + 1;
    }));
    const QString placed = newestOrder().value(u"orderId").toString();
    ASSERT_FALSE(placed.isEmpty());
    // The placed order's notice reloads today's orders in the panel.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto& rows = panel->orderListView()->listData().reqListArray();
            return std::any_of(rows.begin(), rows.end(), [&](const UserTradeModel& r) { return r.entrustId() == placed; });
        },
        15000));
    EXPECT_GE(panel->orderListView()->numberOfRowsInTableGrid(panel->orderListView()->orderTableGrid()), 1);
    qvtest::saveShot(*router->fastTradeWc(), QStringLiteral("fast_trade_order_panel.png"));

    // The tab is remembered for the market.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVFastDealOrderVC::tabPreferenceKey(0)).toInt(), 1);
}

TEST_F(FastDealWindowLive, TheTicketAsksForItsMaximaOnceTheDataMayBeShown)
{
    QVFastDealVC vc;
    QVBuyAndSellTradeVC* ticket = showWhileTheDataIsHidden(vc);
    ASSERT_TRUE(ticket);
    ASSERT_TRUE(waitFor([&] { return !ticket->lastPrice().isEmpty(); }, 15000));
    vc.refreshDate();
    QTest::qWait(0);
    EXPECT_TRUE(ticket->maxBuyNum().isEmpty()) << "no maxima while the data is hidden";
    EXPECT_EQ(vc.fastInfoVC()->infoViewModel().dataArray().value(0).detailInfo(), QVAccountInfoViewModel::kMasked);

    // The key point is saved; the next refresh asks for the maxima and the figures.
    QVPreferenceManager::setPreferenceValue(false, QVDialogHandler::kNewDevicesLoginKey);
    vc.refreshDate();
    ASSERT_TRUE(waitFor([&] { return !ticket->maxBuyNum().isEmpty(); }, 15000));
    ASSERT_TRUE(waitFor([&] { return vc.fastInfoVC()->infoViewModel().dataArray().value(0).detailInfo() != QVAccountInfoViewModel::kMasked; },
                        15000));
}

// What the user typed while the data was hidden goes in as typed once it may be shown: the maxima
// come, and the security is not loaded again over the fields (a quantity just cleared took the lot
// again, and the digits typed next joined it: "100,100").
TEST_F(FastDealWindowLive, WhatWasTypedWhileTheDataWasHiddenStaysOnceItMayBeShown)
{
    QVFastDealVC vc;
    QVBuyAndSellTradeVC* ticket = showWhileTheDataIsHidden(vc);
    ASSERT_TRUE(ticket);
    ASSERT_TRUE(waitFor([&] { return ticket->numberTextBox()->stringValue() == u"100"; }, 15000)) << "the lot by default";

    // A price of the user's own, and the quantity cleared to type another.
    QLineEdit* price = ticket->priceTextBox()->field();
    QLineEdit* quantity = ticket->numberTextBox()->field();
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("368.2"));
    quantity->selectAll();
    QTest::keyClick(quantity, Qt::Key_Backspace);
    ASSERT_TRUE(waitFor([&] { return !ticket->maxQuantityDebounce() || !ticket->maxQuantityDebounce()->isPending(); }, 15000));
    ASSERT_TRUE(ticket->maxBuyNum().isEmpty()) << "no maxima while the data is hidden";

    QVPreferenceManager::setPreferenceValue(false, QVDialogHandler::kNewDevicesLoginKey);
    vc.refreshDate();
    ASSERT_TRUE(waitFor([&] { return !ticket->maxBuyNum().isEmpty(); }, 15000)) << "the maxima once the data may be shown";
    EXPECT_EQ(ticket->priceTextBox()->stringValue(), QStringLiteral("368.2"));
    EXPECT_EQ(quantity->text(), QString()) << "the cleared quantity stays cleared";
    QTest::keyClicks(quantity, QStringLiteral("300"));
    EXPECT_EQ(ticket->numberTextBox()->stringValue(), QStringLiteral("300"));
}

TEST_F(FastDealWindowLive, EveryMarketTradesFromTheWindow)
{
    unlockDirectly();
    // As the shell installs it: unlocked accounts may show their data (the futures ticket asks
    // its contract's product information only then).
    qv::TradeServices::current().currentDealStateAllowShowData = [](int tradeType) {
        return QVDealCommon::currentDealStateAllowShowData(tradeType);
    };
    UserModel& u = UserModel::currentUser();
    u.setAgtStockStatus(QStringLiteral("2"));
    u.setHkFuturesStockStatus(QStringLiteral("2"));
    u.marketPermission().ASharePermission = true;
    u.whiteList().supportSpTrade = true;
    const auto ordersNow = [&] { return int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size()); };
    const auto quoted = [&](const QString& code) {
        return backend.controlGet(QStringLiteral("/market/quote?code=") + code).value(u"last").toDouble();
    };

    // Stocks of three markets opened as a hot key does (the security, the buy side), and a Hong
    // Kong level of an order book (its price and quantity): each ticket's buy reaches the back end.
    struct Stock {
        const char* code;
        const char* dataType;
        int tradeType;
        bool fromBook;
    };
    const Stock stocks[] = {
        {"00005.HK", "10000", 0, true},
        {"AAPL", "20000", 2, false},
        {"600519.SH", "30000", 1, false},
    };
    for (const Stock& s : stocks) {
        SCOPED_TRACE(s.code);
        const QString code = QString::fromLatin1(s.code);
        const QVStockItem item = QVStockItem::itemWithCode(code, QStringLiteral("name"), QString::fromLatin1(s.dataType));
        const QString bookPrice = QString::number(quoted(code), 'f', 2);
        if (s.fromBook)
            router->showFastTradeWin(item, true, 1, true,
                                     {{QStringLiteral("price"), bookPrice}, {QStringLiteral("number"), QStringLiteral("400")},
                                      {QStringLiteral("isBuyLev"), false}, {QStringLiteral("isClickPrice"), false}});
        else
            router->showFastTradeWin(item, true, 0, false, {});
        QVFastDealVC* vc = content();
        ASSERT_TRUE(vc && router->fastTradeWc()->isVisible());
        EXPECT_EQ(router->fastTradeWc()->tradeType(), s.tradeType);
        ASSERT_EQ(vc->layout(), QVFastDealVC::Layout::Trading);
        QVBuyAndSellTradeVC* ticket = vc->dealVC();
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->tradeType(), s.tradeType);
        ASSERT_TRUE(waitFor([&] { return ticket->stockItem() && ticket->stockItem()->securityCode() == code && !ticket->lastPrice().isEmpty()
                                         && !ticket->priceTextBox()->stringValue().isEmpty(); },
                            15000));
        if (s.fromBook) {
            // The level's price and quantity, on the side of an ask level (buy), whatever the
            // request's own side said.
            EXPECT_EQ(ticket->priceTextBox()->stringValue().toDouble(), bookPrice.toDouble());
            EXPECT_EQ(ticket->numberTextBox()->stringValue(), QStringLiteral("400"));
            EXPECT_TRUE(ticket->isBuy());
        } else {
            EXPECT_TRUE(ticket->isBuy());
            ticket->numberTextBox()->setStringValue(QStringLiteral("100"));
        }
        const int before = ordersNow();
        clockMs += 1000;
        ticket->buyOrSellAction(0);
        ASSERT_TRUE(waitFor([&] { return ordersNow() == before + 1; }, 15000)) << warnings.join(u'\n').toStdString();
        EXPECT_EQ(newestOrder().value(u"code").toString(), code) << QJsonDocument(newestOrder()).toJson().constData();
    }

    // A futures contract from an order-book level: the futures ticket between the summary and the
    // panel takes the level, trade hot keys step it and its buy reaches the futures account.
    // The spot month the back end lists on its market's day.
    const QString hsiMonth = backend.frontFuturesMonth(QStringLiteral("HSImain"));
    ASSERT_FALSE(hsiMonth.isEmpty());
    const QVStockItem hsi = QVStockItem::itemWithCode(hsiMonth, QStringLiteral("name"), QStringLiteral("10011"));
    const QString level = QString::number(quoted(hsiMonth), 'f', 0);
    router->showFastTradeWin(hsi, true, 0, true,
                             {{QStringLiteral("price"), level}, {QStringLiteral("number"), QStringLiteral("2")},
                              {QStringLiteral("isBuyLev"), false}, {QStringLiteral("isClickPrice"), false}});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc);
    EXPECT_EQ(router->fastTradeWc()->tradeType(), 3);
    EXPECT_TRUE(router->fastTradeWc()->titleText().startsWith(QStringLiteral("期货交易")));
    ASSERT_EQ(vc->layout(), QVFastDealVC::Layout::Futures);
    QVSpTradeVC* sp = vc->spTradeVC();
    ASSERT_TRUE(sp && !vc->dealVC());
    ASSERT_TRUE(waitFor([&] { return sp->codeTxt()->text() == hsiMonth && !sp->priceTxt()->text().isEmpty(); }, 15000));
    EXPECT_EQ(sp->priceTxt()->text().toDouble(), level.toDouble());
    EXPECT_EQ(sp->numTxt()->text(), QStringLiteral("2"));
    // The steps follow the contract's lot, known once its product information is in.
    ASSERT_TRUE(waitFor([&] { return sp->model().lot() > 0; }, 15000));
    EXPECT_EQ(sp->numTxt()->text(), QStringLiteral("2")) << "the level's quantity is kept";
    clockMs += 1000;
    router->handleFastTradeHotKeyEventWithKeyId(QStringLiteral("KeyId_QuantityPlus"), false);
    EXPECT_EQ(sp->numTxt()->text(), QStringLiteral("3"));
    router->handleFastTradeHotKeyEventWithKeyId(QStringLiteral("KeyId_QuantityMinus"), false);
    EXPECT_EQ(sp->numTxt()->text(), QStringLiteral("2"));
    // The order panel's price keys are the futures ticket's here: no amendment is sent.
    const int amendsBefore = qvtest::requestsSinceStart(backend, 184);
    router->handleFastTradeHotKeyEventWithKeyId(QStringLiteral("KeyId_OrderPricePlus"), false);
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 184), amendsBefore);
    const int before = ordersNow();
    clockMs += 1000;
    sp->buyBtn()->click();
    ASSERT_TRUE(waitFor([&] { return ordersNow() == before + 1; }, 15000)) << windows.join(u'\n').toStdString();
    EXPECT_EQ(newestOrder().value(u"code").toString(), hsiMonth);

    // The order shows in the panel's today's orders of the futures market.
    QVFastDealOrderVC* panel = vc->fastOrderVC();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->tradeType(), 3);
    panel->tabMenu()->selectSegment(1, true);
    const QString placed = newestOrder().value(u"orderId").toString();
    ASSERT_TRUE(waitFor(
        [&] {
            const auto& rows = panel->orderListView()->listData().reqListArray();
            return std::any_of(rows.begin(), rows.end(), [&](const UserTradeModel& r) { return r.entrustId() == placed; });
        },
        15000));
    qvtest::saveShot(*router->fastTradeWc(), QStringLiteral("fast_trade_futures_live.png"));
}
