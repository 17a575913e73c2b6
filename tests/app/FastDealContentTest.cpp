// The fast trade window with the order ticket as its content: the ticket of the security's trade
// market in its column, rebuilt on a market change, fed directions, prepared orders, refreshes
// and hot keys by the window; the maintenance notice; pictures in both skins.
#include "app/dialogs/QVDialogHandler.h"
#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "app/dialogs/QVFastDealOrderVC.h"
#include "trade/accounts/QVAccountsListView.h"
#include "app/dialogs/QVFastDealVC.h"
#include "trade/workspace/QVOpenNewAccountVC.h"
#include "trade/workspace/QVTradeAccountStatus.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/model/orders/OrderListData.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/quantity/QVDealSetNumVC.h"
#include "trade/ticket/QVFiveLevVC.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVStockItem stock(const char* code, qint64 market, const char* dataType = "10000")
{
    QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("name"),
                                              QString::fromLatin1(dataType));
    s.setMarketType(market);
    s.setStockType(0);
    return s;
}

class FastDealContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("80000042"); });
        UserModel& u = UserModel::currentUser();
        u.setQvNo(QStringLiteral("80000042"));
        u.setStatus(QStringLiteral("6"));
        // US and A-share accounts opened, trading unlocked: the trading layout for every stock market.
        u.setUsStockStatus(QStringLiteral("2"));
        u.setAgtStockStatus(QStringLiteral("2"));
        u.setHasLoginStockAccount(true);
        QVPreferenceManager::setPreferenceValue(false, QVDialogHandler::kNewDevicesLoginKey);
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
        QVFastDealAccountInfoWC::contentFactory() = [](QWidget* parent) { return QVFastDealVC::content(parent); };
        QVFastDealAccountInfoWC::maintenanceNotice() = [](int tradeType) {
            return tradeType == 2 ? QStringLiteral("maintenance") : QString();
        };
        main.resize(1400, 900);
        router = std::make_unique<QVDialogHandler>();
        router->hooks().mainWindow = [this] { return &main; };
    }
    void TearDown() override
    {
        router.reset();
        QVFastDealAccountInfoWC::contentFactory() = {};
        QVFastDealAccountInfoWC::maintenanceNotice() = {};
        QVTicketServices::resetForTesting();
        UserModel::resetForTesting();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider({});
    }

    QVFastDealVC* content() const
    {
        QVFastDealAccountInfoWC* w = router->fastTradeWc();
        return w ? qobject_cast<QVFastDealVC*>(w->contentView()) : nullptr;
    }

    QWidget main;
    std::unique_ptr<QVDialogHandler> router;
};

} // namespace

TEST_F(FastDealContent, TheWindowShowsTheTicketOfTheSecuritysMarket)
{
    router->fastTradeWin(stock("00700.HK", 0), true, 1, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc) << "the installed content, not the plain page";
    QVBuyAndSellTradeVC* ticket = vc->dealVC();
    ASSERT_TRUE(ticket);
    EXPECT_TRUE(ticket->isFastTrade());
    EXPECT_EQ(ticket->showType(), 1) << "order-book style";
    EXPECT_EQ(ticket->tradeType(), 0);
    EXPECT_TRUE(ticket->needHiddenTopView()) << "under the window's own title bar";
    EXPECT_EQ(ticket->geometry(), QRect(QVFastDealVC::kSummaryWidth + 1, 0, QVFastDealVC::kTicketWidth, vc->height()));
    EXPECT_FALSE(ticket->styleButton()->isVisible());
    // The security loads once the event loop runs; the window asked for the sell side.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticket->stockItem().has_value(); }));
    EXPECT_EQ(ticket->codeTextBox()->stringValue(), QStringLiteral("00700"));
    EXPECT_FALSE(ticket->isBuy());

    // Another security of the same market keeps the ticket; a US security makes a US ticket.
    router->fastTradeWin(stock("00005.HK", 0), false, 0, false, {});
    EXPECT_EQ(vc->dealVC(), ticket);
    router->fastTradeWin(stock("AAPL", 2, "20000"), false, 0, false, {});
    ASSERT_TRUE(vc->dealVC());
    EXPECT_NE(vc->dealVC(), ticket);
    EXPECT_EQ(vc->dealVC()->tradeType(), 2);
    EXPECT_EQ(router->fastTradeWc()->maintenanceText(), QStringLiteral("maintenance"));

    // The market menu's choice rebuilds the ticket and keeps the security; futures have no ticket
    // (without a futures account: its open-account page).
    router->fastTradeWc()->dealTypeChange(1);
    ASSERT_TRUE(vc->dealVC());
    EXPECT_EQ(vc->dealVC()->markType(), 1);
    router->fastTradeWc()->dealTypeChange(3);
    EXPECT_FALSE(vc->dealVC());
    EXPECT_EQ(vc->layout(), QVFastDealVC::Layout::OpenAccount);
    EXPECT_TRUE(router->fastTradeWc()->maintenanceText().isEmpty());
}

TEST_F(FastDealContent, PreparedOrdersDirectionsAndHotKeysReachTheTicket)
{
    // A level of an order book opens the window with its price and quantity.
    const QVariantMap level{{QStringLiteral("price"), QStringLiteral("380.2")},
                            {QStringLiteral("number"), QStringLiteral("300")},
                            {QStringLiteral("isBuyLev"), true},
                            {QStringLiteral("isClickPrice"), false}};
    router->fastTradeWin(stock("00700.HK", 0), false, 0, true, level);
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc && vc->dealVC());
    QVBuyAndSellTradeVC* ticket = vc->dealVC();
    EXPECT_FALSE(vc->loadPending()) << "the prepared order loads the security itself";
    EXPECT_EQ(ticket->codeTextBox()->stringValue(), QStringLiteral("00700"));
    EXPECT_EQ(ticket->priceTextBox()->stringValue(), QStringLiteral("380.2"));
    EXPECT_EQ(ticket->numberTextBox()->stringValue(), QStringLiteral("300"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ticket->priceTextBox()->stringValue(), QStringLiteral("380.2")) << "no second load replaces it";

    router->fastTradeChangeDirection({{QStringLiteral("kStockDireKey"), 2}});
    EXPECT_FALSE(ticket->isBuy());
    router->fastTradeChangeDirection({{QStringLiteral("kStockDireKey"), 1}});
    EXPECT_TRUE(ticket->isBuy());

    // The window's hot keys step the ticket's quantity by its lot.
    QVStockModel quote;
    quote.setSecurityCode(QStringLiteral("00700.HK"));
    quote.setDataType(QStringLiteral("10000"));
    quote.setLotSize(QStringLiteral("100"));
    quote.setLastPrice(QStringLiteral("380"));
    ticket->reqStockHqBaseInfoCallBack(&quote);
    ASSERT_EQ(ticket->tempStep(), 100);
    ticket->numberTextBox()->setStringValue(QStringLiteral("300"));
    router->handleFastTradeHotKeyEventWithKeyId(QStringLiteral("KeyId_QuantityMinus"), false);
    EXPECT_EQ(ticket->numberTextBox()->stringValue(), QStringLiteral("200"));
    router->fastTradeWc()->refreshDate();
    EXPECT_EQ(router->fastTradeWc()->refreshCount(), 1);
}

TEST_F(FastDealContent, PicturesInBothSkins)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        QVFastDealAccountInfoWC window;
        window.show();
        window.fastTradeWin(stock("00700.HK", 0), true, 0, false, {});
        auto* vc = qobject_cast<QVFastDealVC*>(window.contentView());
        ASSERT_TRUE(vc && vc->dealVC());
        const QImage shot = qvtest::saveShot(window, QStringLiteral("fast_trade_window_%1.png").arg(skin));
        // The buy button of the ticket in the ticket's column, in the buy colour.
        QPushButton* buy = vc->dealVC()->thiBuyBtn();
        ASSERT_TRUE(buy->isVisible());
        const QRect r(buy->mapTo(&window, QPoint(0, 0)), buy->size());
        EXPECT_GT(r.left(), QVFastDealVC::kSummaryWidth);
        EXPECT_GT(qvtest::countColor(shot, r, skins.colorForName(QStringLiteral("kTheme_Deal_buyBg")), 12),
                  r.width() * r.height() / 4)
            << skin;
        // The column's separator lines.
        const int lineX = vc->mapTo(&window, QPoint(QVFastDealVC::kSummaryWidth, 0)).x();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(lineX, window.height() - 20), skins.colorForName(QStringLiteral("kTheme_f_main")), 12))
            << skin;
    }
}

TEST_F(FastDealContent, TheRouterOpensTheCustomQuantityEditor)
{
    router->showTradeNumLockSet({});
    router->showTradeNumLockSet({{QStringLiteral("isBuy"), true}, {QStringLiteral("tradeType"), 3}});
    QVDealSetNumVC* editor = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* e = qobject_cast<QVDealSetNumVC*>(w))
            editor = e;
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->window()->isVisible());
    EXPECT_EQ(editor->model().tradeType, 3);
    EXPECT_TRUE(editor->positionRow()->isHidden()) << "futures: contract numbers only";
    editor->window()->close();
}

TEST_F(FastDealContent, AccountStatesChooseThePlaceholderOrTheOpenAccountPage)
{
    struct Case {
        const char* name;
        const char* status;
        const char* us;
        const char* futures;
        bool futuresSecurity;
        QVFastDealVC::Layout layout;
        const char* text;   // the open-account page's explanation ("" for none)
        bool button;        // its "去开户" button shows
    };
    const Case cases[] = {
        {"no securities account", "1", "2", "2", false, QVFastDealVC::Layout::AccountPlaceholder, "", false},
        {"US not opened", "6", "0", "0", false, QVFastDealVC::Layout::OpenAccount, "您需要先开通美股账户", true},
        {"US under review", "6", "1", "0", false, QVFastDealVC::Layout::OpenAccount,
         "美股开户审批中，需要1-2个工作日，请耐心等待。", false},
        {"futures not opened", "6", "2", "0", true, QVFastDealVC::Layout::OpenAccount, "请扫码开通期货账户", false},
        {"futures opened", "6", "2", "2", true, QVFastDealVC::Layout::Futures, "", false},
    };
    QStringList targets;
    QVOpenNewAccountVC::hooks().openWebTarget = [&](const QString& target, const QString&) { targets << target; };
    UserModel::currentUser().whiteList().supportSpTrade = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserModel& u = UserModel::currentUser();
        u.setStatus(QString::fromLatin1(c.status));
        u.setUsStockStatus(QString::fromLatin1(c.us));
        u.setHkFuturesStockStatus(QString::fromLatin1(c.futures));
        QVFastDealVC vc;
        vc.resize(1200, 280);
        QVStockItem s = c.futuresSecurity ? stock("HSImain", 0, "10000") : stock("AAPL", 2, "20000");
        if (c.futuresSecurity)
            s.setStockType(1000);
        vc.setStockItem(s, QVFastDealAccountInfoWC::tradeTypeOfStock(s));
        vc.show();
        EXPECT_EQ(vc.layout(), c.layout);
        EXPECT_FALSE(vc.dealVC()) << "no stock ticket outside the trading layout";
        if (c.layout != QVFastDealVC::Layout::Futures)
            EXPECT_FALSE(vc.fastInfoVC());
        if (c.layout == QVFastDealVC::Layout::AccountPlaceholder) {
            ASSERT_TRUE(vc.openStatus());
            EXPECT_EQ(vc.openStatus()->geometry(), vc.rect()) << "over the whole content";
            EXPECT_EQ(vc.openStatus()->codeRect().size(), QSize(120, 120)) << "the fast variant's code";
        }
        if (c.layout == QVFastDealVC::Layout::OpenAccount) {
            QVOpenNewAccountVC* page = vc.openNewAccountVC();
            ASSERT_TRUE(page);
            EXPECT_TRUE(page->isFastTrade());
            EXPECT_EQ(page->tradeType(), vc.tradeType());
            EXPECT_EQ(page->txtInfo()->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(page->jumpBtn()->isVisible(), c.button);
            if (c.button) {
                QTest::mouseClick(page->jumpBtn(), Qt::LeftButton);
                EXPECT_EQ(targets.value(0), QStringLiteral("12012")) << "the US account-opening page";
            }
        }
        if (c.layout == QVFastDealVC::Layout::Futures) {
            // The futures ticket between the account summary and the order panel.
            ASSERT_TRUE(vc.spTradeVC());
            EXPECT_TRUE(vc.spTradeVC()->isVisible());
            EXPECT_TRUE(vc.spTradeVC()->isFast());
            EXPECT_EQ(vc.spTradeVC()->orderStyleType(), 1);
            EXPECT_TRUE(vc.fastInfoVC());
            EXPECT_TRUE(vc.fastOrderVC());
        }
    }
    QVOpenNewAccountVC::hooks() = {};
}

TEST_F(FastDealContent, PlaceholderPicturesInBothSkins)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    UserModel::currentUser().setUsStockStatus(QStringLiteral("0"));
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        QVFastDealVC vc;
        vc.resize(1200, 280);
        vc.setStockItem(stock("AAPL", 2, "20000"), 2);
        vc.show();
        QVOpenNewAccountVC* page = vc.openNewAccountVC();
        ASSERT_TRUE(page);
        const QImage shot = qvtest::saveShot(vc, QStringLiteral("fast_trade_open_account_%1.png").arg(skin));
        // The page in the trade background; the button in its own colour.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(10, 10), skins.colorForName(QStringLiteral("kTheme_trade_bg")), 12)) << skin;
        const QRect button(page->jumpBtn()->mapTo(&vc, QPoint(0, 0)), page->jumpBtn()->size());
        EXPECT_GT(qvtest::countColor(shot, button, skins.colorForName(QStringLiteral("kTheme_btnc_h")), 12),
                  button.width() * button.height() / 3)
            << skin;
    }
}

TEST_F(FastDealContent, OpeningWhileLockedAsksTheRouterForTheUnlockOnce)
{
    UserModel& u = UserModel::currentUser();
    u.setHasLoginStockAccount(false);
    u.setHasSetDealPwd(true);
    router->fastTradeWin(stock("00700.HK", 0), false, 0, false, {});
    QWidget* pwd = router->window(QVDialogHandler::kTradePwdWC);
    ASSERT_TRUE(pwd && pwd->isVisible()) << "the unlock path opened the password window";
    EXPECT_EQ(router->tradeType(), 0);
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc && vc->fastInfoVC());
    for (const QVAccountBalanceModel& row : vc->fastInfoVC()->infoViewModel().dataArray())
        EXPECT_EQ(row.detailInfo(), QVAccountInfoViewModel::kMasked) << row.title().toStdString();
    // A refill of the visible window does not ask again; the password window keeps its market.
    pwd->hide();
    router->fastTradeWin(stock("00005.HK", 0), false, 0, false, {});
    EXPECT_FALSE(pwd->isVisible());
    // A user without an opened securities account is never asked.
    router->fastTradeWc()->close();
    u.setStatus(QStringLiteral("1"));
    router->fastTradeWin(stock("00700.HK", 0), false, 0, false, {});
    EXPECT_FALSE(pwd->isVisible());
}

TEST_F(FastDealContent, TheOrderPanelKeepsItsTabAndReloadsTodaysOrdersByTheHoldingsInterval)
{
    // A stored condition-order tab comes back, with its list refreshed on opening.
    QVPreferenceManager::setPreferenceValue(2, QVFastDealOrderVC::tabPreferenceKey(0));
    std::unique_ptr<QVFastDealOrderVC> panel(QVFastDealOrderVC::creatFastDealOrderMarketType(0, 0));
    EXPECT_EQ(panel->currentIndex(), 2);
    EXPECT_EQ(panel->contentBgVC(), panel->condiOrderView());
    EXPECT_GE(panel->conditionReloads(), 1);

    int requests = 0;
    qv::OrderListData& data = panel->orderListView()->listData();
    data.setGate([](qint64) { return true; });
    data.setHttpSend([&](const QString& path, const QVariantMap&, std::function<void(const QJsonObject&)>) {
        if (path == qv::OrderListData::kEntrustPath)
            ++requests;
    });
    panel->setIntervalProvider([](qint64) { return QStringLiteral("6"); });
    panel->resize(540, 280);
    panel->show();
    panel->tabMenu()->selectSegment(1, true);
    EXPECT_EQ(requests, 1) << "the selected tab loads at once";
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVFastDealOrderVC::tabPreferenceKey(0)).toInt(), 1);
    // With a 6-second interval the 3-second refresh reloads on every second call.
    panel->refreshFastOrderListVC();
    EXPECT_EQ(requests, 1);
    panel->refreshFastOrderListVC();
    EXPECT_EQ(requests, 2);
    // Trade data changed: at once, and the count starts over.
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("dealOrderBuySell"));
    EXPECT_EQ(requests, 3);
    panel->refreshFastOrderListVC();
    EXPECT_EQ(requests, 3);
    // Price keys are today's orders' only; on the positions tab they do nothing.
    panel->tabMenu()->selectSegment(0, true);
    EXPECT_EQ(panel->contentBgVC(), panel->positionsView());
    panel->handleHotKeyEventWithKeyId(QStringLiteral("KeyID_CancelAllOrders"));
    EXPECT_EQ(requests, 3);
}
