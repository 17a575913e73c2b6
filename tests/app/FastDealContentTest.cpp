// The fast trade window with the order ticket as its content: the ticket of the security's trade
// market in its column, rebuilt on a market change, fed directions, prepared orders, refreshes
// and hot keys by the window; the maintenance notice; pictures in both skins.
#include "app/dialogs/QVDialogHandler.h"
#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "app/dialogs/QVFastDealVC.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/quantity/QVDealSetNumVC.h"
#include "trade/ticket/QVFiveLevVC.h"

#include <QApplication>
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

    // The market menu's choice rebuilds the ticket and keeps the security; futures have no ticket.
    router->fastTradeWc()->dealTypeChange(1);
    ASSERT_TRUE(vc->dealVC());
    EXPECT_EQ(vc->dealVC()->markType(), 1);
    router->fastTradeWc()->dealTypeChange(3);
    EXPECT_FALSE(vc->dealVC());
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
