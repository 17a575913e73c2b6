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
#include "core/base/QVLocalized.h"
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
#include "trade/ticket/QVTicketServices.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"

#include <QPointer>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QJsonArray>
#include <QJsonObject>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QVStockItem fastDealStock(const char* code, qint64 market, const char* dataType = "10000")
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
    router->fastTradeWin(fastDealStock("00700.HK", 0), true, 1, false, {});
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
    // The column is shorter than the ticket's rows: they close up so that the buttons and the
    // condition-order entrance stay inside it.
    QWidget* entrance = ticket->findChild<QWidget*>(QStringLiteral("firCondBtn"));
    ASSERT_TRUE(entrance);
    EXPECT_LE(entrance->mapTo(ticket, QPoint(0, entrance->height())).y(), ticket->height());
    EXPECT_LE(ticket->thiBuyBtn()->geometry().bottom(), entrance->mapTo(ticket, QPoint(0, 0)).y());
    EXPECT_LT(ticket->codeTextBox()->geometry().bottom(), ticket->priceTextBox()->geometry().top());
    // The name beside the code has room for a few characters (four Chinese ones); the code field
    // keeps room for a code.
    EXPECT_GE(ticket->nameLabel()->width(), QFontMetrics(ticket->nameLabel()->font()).horizontalAdvance(QStringLiteral("腾讯控股")));
    EXPECT_GE(ticket->codeTextBox()->width(), 90);
    // The security loads once the event loop runs; the window asked for the sell side.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticket->stockItem().has_value(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(ticket->codeTextBox()->stringValue(), QStringLiteral("00700"));
    EXPECT_FALSE(ticket->isBuy());

    // Another security of the same market keeps the ticket; a US security makes a US ticket.
    router->fastTradeWin(fastDealStock("00005.HK", 0), false, 0, false, {});
    EXPECT_EQ(vc->dealVC(), ticket);
    // (The Hong Kong ticket is deleted: the US one may be given its address, so it is watched.)
    const QPointer<std::remove_pointer_t<decltype(ticket)>> hkTicket(ticket);
    router->fastTradeWin(fastDealStock("AAPL", 2, "20000"), false, 0, false, {});
    ASSERT_TRUE(vc->dealVC());
    EXPECT_TRUE(hkTicket.isNull() || vc->dealVC() != hkTicket.data());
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

// The trading layout ends with a refresh of its parts; a new security of the same trade market
// keeps the summary and gives it the security's market type.
TEST_F(FastDealContent, TheLayoutRefreshesAndTheSummaryFollowsTheSecurity)
{
    QVFastDealVC vc;
    vc.setStockItem(fastDealStock("00700.HK", 0), 0);
    QVAccountInfoVC* summary = vc.fastInfoVC();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->refreshCalls(), 1) << "the layout's closing refresh";
    vc.setStockItem(fastDealStock("Z74.SG", 5), 0);
    ASSERT_EQ(vc.fastInfoVC(), summary) << "the same trade market keeps its summary";
    EXPECT_EQ(summary->tradeType(), 0);
    EXPECT_EQ(summary->marketType(), 5);
    EXPECT_EQ(summary->refreshCalls(), 1) << "an unchanged trade type asks nothing again";
}

TEST_F(FastDealContent, PreparedOrdersDirectionsAndHotKeysReachTheTicket)
{
    // A level of an order book opens the window with its price and quantity.
    const QVariantMap level{{QStringLiteral("price"), QStringLiteral("380.2")},
                            {QStringLiteral("number"), QStringLiteral("300")},
                            {QStringLiteral("isBuyLev"), true},
                            {QStringLiteral("isClickPrice"), false}};
    router->fastTradeWin(fastDealStock("00700.HK", 0), false, 0, true, level);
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

// The order panel's tab titles stand whole in each language (English "Conditional order" was cut
// to "Condition..." in a strip of fixed width), the strip inside the panel.
TEST_F(FastDealContent, TheOrderPanelsTabTitlesStandWholeInEachLanguage)
{
    for (const auto language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVFastDealAccountInfoWC window;
        window.show();
        window.fastTradeWin(fastDealStock("00700.HK", 0), true, 0, false, {});
        auto* vc = qobject_cast<QVFastDealVC*>(window.contentView());
        ASSERT_TRUE(vc && vc->fastOrderVC());
        QCoreApplication::processEvents();
        QVSegmentView* tabs = vc->fastOrderVC()->tabMenu();
        ASSERT_TRUE(tabs);
        EXPECT_LE(tabs->geometry().right(), vc->fastOrderVC()->width()) << int(language);
        for (int i = 0; i < tabs->count(); ++i) {
            QVButton* item = tabs->buttonWithIndex(i);
            ASSERT_TRUE(item);
            const QLabel* title = item->findChild<QLabel*>();
            ASSERT_TRUE(title);
            SCOPED_TRACE(item->title().toStdString());
            EXPECT_EQ(title->text(), item->title());
            EXPECT_LE(QFontMetricsF(title->font()).horizontalAdvance(title->text()), title->width());
            EXPECT_LE(title->geometry().right(), item->width());
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(FastDealContent, PicturesInBothSkins)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        QVFastDealAccountInfoWC window;
        window.show();
        window.fastTradeWin(fastDealStock("00700.HK", 0), true, 0, false, {});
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
        // The order panel's selected tab stands out on the pressed-button background, its title
        // in the selected text colour; the other tabs lie on the bar's own.
        QVSegmentView* tabs = vc->fastOrderVC()->tabMenu();
        ASSERT_TRUE(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            QVButton* item = tabs->buttonWithIndex(i);
            ASSERT_TRUE(item);
            const QRect tab(item->mapTo(&window, QPoint(0, 0)), item->size());
            const int selectedBg = qvtest::countColor(shot, tab, skins.colorForName(QStringLiteral("kTheme_btnc_down2")), 6);
            if (i == tabs->currentIndex()) {
                EXPECT_GT(selectedBg, tab.width() * tab.height() / 3) << skin << " tab " << i;
                EXPECT_GT(qvtest::countColor(shot, tab, skins.colorForName(QStringLiteral("kTheme_t_focus1")), 40), 4)
                    << skin << " tab " << i;
            } else {
                EXPECT_LT(selectedBg, tab.width() * tab.height() / 10) << skin << " tab " << i;
            }
        }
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
    // Centred at every opening, wherever the user left it.
    QWidget* window = editor->window();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 2);
    window->move(10, 10);
    window->close();
    router->showTradeNumLockSet({{QStringLiteral("isBuy"), false}, {QStringLiteral("tradeType"), 0}});
    EXPECT_TRUE(window->isVisible());
    EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 2);
    window->close();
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
        QVStockItem s = c.futuresSecurity ? fastDealStock("HSImain", 0, "10000") : fastDealStock("AAPL", 2, "20000");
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
        vc.setStockItem(fastDealStock("AAPL", 2, "20000"), 2);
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
    // The windows in the order they come up: the password window after the floating fast
    // window, or it lies under it.
    struct ShowOrder : QObject {
        QStringList shown;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                shown << o->objectName() + u':' + QString::fromLatin1(o->metaObject()->className());
            return false;
        }
    } order;
    qApp->installEventFilter(&order);
    router->fastTradeWin(fastDealStock("00700.HK", 0), false, 0, false, {});
    QWidget* pwd = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            pwd = router->window(QVDialogHandler::kTradePwdWC);
            return pwd && pwd->isVisible();
        },
        qvtest::deadlineMs(5000)))
        << "the unlock path opened the password window";
    qApp->removeEventFilter(&order);
    const auto at = [&](const char* cls) {
        for (int i = 0; i < order.shown.size(); ++i)
            if (order.shown.at(i).endsWith(QString::fromLatin1(cls)))
                return i;
        return -1;
    };
    ASSERT_GE(at("QVFastDealAccountInfoWC"), 0) << order.shown.join(u' ').toStdString();
    EXPECT_GT(at("QVTradePwdWC"), at("QVFastDealAccountInfoWC")) << order.shown.join(u' ').toStdString();
    EXPECT_EQ(router->tradeType(), 0);
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc && vc->fastInfoVC());
    for (const QVAccountBalanceModel& row : vc->fastInfoVC()->infoViewModel().dataArray())
        EXPECT_EQ(row.detailInfo(), QVAccountInfoViewModel::kMasked) << row.title().toStdString();
    // A refill of the visible window does not ask again; the password window keeps its market.
    pwd->hide();
    router->fastTradeWin(fastDealStock("00005.HK", 0), false, 0, false, {});
    EXPECT_FALSE(pwd->isVisible());
    // A user without an opened securities account is never asked.
    router->fastTradeWc()->close();
    u.setStatus(QStringLiteral("1"));
    router->fastTradeWin(fastDealStock("00700.HK", 0), false, 0, false, {});
    EXPECT_FALSE(pwd->isVisible());
}

TEST_F(FastDealContent, TheOrderPanelKeepsItsTabAndReloadsTodaysOrdersByTheHoldingsInterval)
{
    // A stored condition-order tab comes back, with its list refreshed on opening.
    QVPreferenceManager::setPreferenceValue(2, QVFastDealOrderVC::tabPreferenceKey(0));
    std::unique_ptr<QVFastDealOrderVC> panel(QVFastDealOrderVC::creatFastDealOrderMarketType(0, 0));
    EXPECT_EQ(panel->currentIndex(), 2);
    EXPECT_EQ(panel->contentBgVC(), panel->condiOrderView());
    EXPECT_EQ(panel->conditionReloads(), 0) << "not on screen yet";
    panel->show();
    EXPECT_EQ(panel->conditionReloads(), 1) << "loaded once as it appears";
    panel->hide();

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
    // The interval is read by the terminal's number rule: "6.0" and " 6" are six seconds too.
    for (const char* text : {"6.0", " 6"}) {
        panel->setIntervalProvider([text](qint64) { return QString::fromLatin1(text); });
        panel->tabMenu()->selectSegment(0, true);
        panel->tabMenu()->selectSegment(1, true);
        const int before = requests;
        panel->refreshFastOrderListVC();
        panel->refreshFastOrderListVC();
        EXPECT_EQ(requests, before + 1) << text << ": one reload in two calls after the selection's";
    }
    // Price keys are today's orders' only; on the positions tab they do nothing.
    panel->tabMenu()->selectSegment(0, true);
    EXPECT_EQ(panel->contentBgVC(), panel->positionsView());
    const int beforeKey = requests;
    panel->handleHotKeyEventWithKeyId(QStringLiteral("KeyID_CancelAllOrders"));
    EXPECT_EQ(requests, beforeKey);
}

TEST_F(FastDealContent, TodaysOrdersFollowTheWindowsTradingAccount)
{
    UserModel::currentUser().setStockAccount(QStringLiteral("60000001"));
    std::unique_ptr<QVFastDealOrderVC> panel(QVFastDealOrderVC::creatFastDealOrderMarketType(0, 0));
    qv::OrderListData& data = panel->orderListView()->listData();
    EXPECT_EQ(data.account(), u"60000001") << "the account from the start";
    data.setGate([](qint64) { return true; });
    QList<QVariantMap> sent;
    data.setHttpSend([&](const QString& path, const QVariantMap& parameters, std::function<void(const QJsonObject&)>) {
        if (path == qv::OrderListData::kEntrustPath)
            sent << parameters;
    });
    panel->resize(540, 280);
    panel->show();
    panel->tabMenu()->selectSegment(1, true);
    const QJsonObject row{{"entrustId", "9"}, {"stockCode", "00700.HK"}, {"stockName", "name"}, {"entrustBs", "1"},
                          {"status", "2"}, {"entrustPrice", "369.4"}, {"entrustAmount", "100"}, {"businessAmount", "0"},
                          {"entrustTime", "10:32:18"}, {"date", "2026/12/17"}};
    data.handleEnturstListData(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonArray{row}}});
    ASSERT_EQ(data.reqListArray().size(), 1);

    // Another account (a re-login, another member): its rows go before the fetch, on the
    // throttled refresh and on the immediate one alike.
    UserModel::currentUser().setStockAccount(QStringLiteral("60000002"));
    const qsizetype before = sent.size();
    panel->removeFastOrderListDate();
    EXPECT_EQ(data.account(), u"60000002");
    EXPECT_TRUE(data.reqListArray().isEmpty()) << "the former account's orders are gone";
    EXPECT_EQ(sent.size(), before + 1);
    data.handleEnturstListData(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonArray{row}}});
    UserModel::currentUser().setStockAccount(QString());
    panel->tabMenu()->selectSegment(0, true);
    panel->tabMenu()->selectSegment(1, true);
    EXPECT_EQ(data.account(), u"80000042") << "without a trading account, the member's number";
    EXPECT_TRUE(data.reqListArray().isEmpty());
}

TEST_F(FastDealContent, ASingaporeStockTradesOnTheHongKongTicketWithItsOwnMarketType)
{
    // From a US security, so that the trade market changes and the layout is made again.
    router->fastTradeWin(fastDealStock("AAPL", 2, "20000"), false, 0, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc && vc->dealVC());
    router->fastTradeWin(fastDealStock("A17U.SG", 3, "40100"), true, 1, false, {});
    EXPECT_EQ(router->fastTradeWc()->tradeType(), 0);
    EXPECT_EQ(router->fastTradeWc()->titleText().section(u' ', 0, 0), QStringLiteral("港股交易"));
    EXPECT_EQ(vc->tradeType(), 0);
    EXPECT_EQ(vc->marketType(), 3);
    QVBuyAndSellTradeVC* ticket = vc->dealVC();
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->markType(), 3);
    EXPECT_EQ(ticket->tradeType(), 0);
    ASSERT_TRUE(vc->fastOrderVC());
    EXPECT_EQ(vc->fastOrderVC()->marketType(), 3);
    EXPECT_EQ(vc->fastOrderVC()->tradeType(), 0);
    EXPECT_EQ(vc->fastOrderVC()->tabPreferenceKey(vc->fastOrderVC()->tradeType()), QStringLiteral("QVHKFastTradeTabSelKey"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticket->stockItem().has_value(); }, qvtest::deadlineMs(5000)));
    EXPECT_FALSE(ticket->isBuy()) << "rechoose with type 1 sells";
    // Back to a Hong Kong stock: the same trade market, the same ticket.
    router->fastTradeWin(fastDealStock("00700.HK", 0), false, 0, false, {});
    EXPECT_EQ(vc->dealVC(), ticket);
}

TEST_F(FastDealContent, TheFuturesLayoutTakesEveryHotKeyAndNoSide)
{
    UserModel& u = UserModel::currentUser();
    u.whiteList().supportSpTrade = true;
    u.setHkFuturesStockStatus(QStringLiteral("2"));
    QVFastDealVC vc;
    vc.resize(1200, 281);
    QVStockItem hsi = fastDealStock("HSI2601", 0, "10011");
    hsi.setStockType(1001);
    vc.setStockItem(hsi, 3);
    vc.show();
    ASSERT_EQ(vc.layout(), QVFastDealVC::Layout::Futures);
    QVSpTradeVC* ticket = vc.spTradeVC();
    ASSERT_TRUE(ticket && vc.fastOrderVC());
    // The futures ticket's column is 410 points; the order panel follows its line.
    EXPECT_EQ(ticket->geometry(), QRect(QVFastDealVC::kSummaryWidth + 1, 0, QVFastDealVC::kFuturesTicketWidth, vc.height()));
    EXPECT_EQ(vc.fastOrderVC()->x(), QVFastDealVC::kSummaryWidth + 1 + QVFastDealVC::kFuturesTicketWidth + 1);
    EXPECT_TRUE(ticket->isFast());
    EXPECT_FALSE(vc.dealVC());

    // Every key goes to the futures ticket: the order panel's price keys (on today's orders)
    // and cancel-all never reach the panel. The ticket, locked, turns buy and sell into the
    // unlock request.
    QList<int> unlocks;
    QVTicketServices::current().unlockTrade = [&unlocks](int type) { unlocks << type; };
    u.setHasLoginStockSpAccount(false);
    vc.fastOrderVC()->tabMenu()->selectSegment(1, true);
    int panelRequests = 0;
    qv::OrderListData& data = vc.fastOrderVC()->orderListView()->listData();
    data.setHttpSend([&](const QString&, const QVariantMap&, std::function<void(const QJsonObject&)>) { ++panelRequests; });
    for (const char* key : {"KeyId_OrderPricePlus", "KeyId_OrderPriceMinus", "KeyID_CancelAllOrders", "KeyId_Buy"})
        vc.handleHotKeyEventWithKeyId(QString::fromLatin1(key), true);
    EXPECT_EQ(panelRequests, 0);
    EXPECT_EQ(unlocks, QList<int>{3}) << "the ticket took KeyId_Buy";

    // No stock ticket: a side change does nothing (and does not make one).
    vc.changeDealDirection(2);
    EXPECT_FALSE(vc.dealVC());
    EXPECT_EQ(vc.layout(), QVFastDealVC::Layout::Futures);
    QVTicketServices::current().unlockTrade = {};

    // Pictures in both skins (the program makes its windows again on a skin change): the futures
    // ticket between the summary and the panel, locked: only its unlock button.
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        QVFastDealVC shown;
        shown.resize(1200, 281);
        shown.setStockItem(hsi, 3);
        shown.show();
        ASSERT_TRUE(shown.spTradeVC());
        const QImage shot = qvtest::saveShot(shown, QStringLiteral("fast_trade_futures_%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(shown.ticketLineX(), shown.height() - 10),
                                    skins.colorForName(QStringLiteral("kTheme_f_main")), 12))
            << skin;
        QPushButton* unlock = shown.spTradeVC()->lockScreenBtn();
        ASSERT_TRUE(unlock && unlock->isVisible()) << "locked: the unlock button";
        const QRect r(unlock->mapTo(&shown, QPoint(0, 0)), unlock->size());
        EXPECT_LT(r.right(), shown.ticketLineX()) << "inside the ticket's column";
        EXPECT_GT(qvtest::countColor(shot, r, skins.colorForName(QStringLiteral("kTheme_Deal_buyBg")), 12),
                  r.width() * r.height() / 4)
            << skin;
        // The book's rows in their colours.
        QWidget* book = shown.spTradeVC()->findChild<QWidget*>(QStringLiteral("QVFiveLevVC"));
        ASSERT_TRUE(book && book->isVisible());
        const QRect bookArea(book->mapTo(&shown, QPoint(0, 0)), book->size());
        EXPECT_GT(qvtest::countColor(shot, bookArea, skins.colorForName(QStringLiteral("kTheme_level_sell_bg")), 6),
                  bookArea.width() * 10)
            << skin;
    }
}

TEST_F(FastDealContent, TheOrderPanelSwitchesToConditionOrdersOfItsOwnMarketOnly)
{
    std::unique_ptr<QVFastDealOrderVC> panel(QVFastDealOrderVC::creatFastDealOrderMarketType(2, 2));
    panel->resize(540, 280);
    panel->show();
    panel->tabMenu()->selectSegment(0, true);
    struct Case {
        const char* what;
        QVariantMap info;
        int tab;
    };
    const Case cases[] = {
        {"a Hong Kong condition order", {{QStringLiteral("object"), qint64(0)}}, 0},
        {"a futures condition order", {{QStringLiteral("tradeType"), 3}}, 0},
        {"no trade market", {}, 0},
        {"not a number", {{QStringLiteral("object"), QStringLiteral("US")}}, 0},
        {"the condition-order window's US order", {{QStringLiteral("tradeType"), 2}}, 2},
        {"the submission's US order", {{QStringLiteral("object"), qint64(2)}}, 2},
    };
    for (const Case& c : cases) {
        panel->tabMenu()->selectSegment(0, true);
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVCondOrderPlaceOrderSucessKey"), nullptr, c.info);
        EXPECT_EQ(panel->currentIndex(), c.tab) << c.what;
    }
    // Hidden, the panel listens no more.
    panel->tabMenu()->selectSegment(0, true);
    panel->hide();
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVCondOrderPlaceOrderSucessKey"), nullptr,
                                                           {{QStringLiteral("object"), qint64(2)}});
    EXPECT_EQ(panel->currentIndex(), 0);
}

TEST_F(FastDealContent, TheOrderPanelStoresItsColumnsPerMarketWhenItCloses)
{
    const QString key = QVFastDealOrderVC::columnPreferenceKey(0);
    EXPECT_EQ(key, QStringLiteral("QVHKFastDealColKey"));
    EXPECT_EQ(QVFastDealOrderVC::columnPreferenceKey(1), QStringLiteral("QVHSFastDealColKey"));
    EXPECT_EQ(QVFastDealOrderVC::columnPreferenceKey(2), QStringLiteral("QVUSFastDealColKey"));
    EXPECT_EQ(QVFastDealOrderVC::columnPreferenceKey(3), QStringLiteral("QVSPFastDealColKey"));
    EXPECT_EQ(QVFastDealOrderVC::columnPreferenceKey(7), QStringLiteral("QVHKFastDealColKey"));
    QVPreferenceManager::setPreferenceValue(QVariant(), key);
    QVPreferenceManager::setPreferenceValue(QVariant(), QVFastDealOrderVC::columnPreferenceKey(2));

    // The window opens on 00700; the user widens today's orders' name column and closes it.
    router->fastTradeWin(fastDealStock("00700.HK", 0), false, 0, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc && vc->fastOrderVC());
    QVFastDealOrderVC* panel = vc->fastOrderVC();
    QVTableGrid* orders = panel->orderListView()->orderTableGrid();
    ASSERT_TRUE(orders && orders->gridColumns());
    std::shared_ptr<QVGridColumn> name;
    for (const auto& c : *orders->gridColumns())
        if (c->identifier() == u"stockName")
            name = c;
    ASSERT_TRUE(name);
    name->setCurrentWidth(157);
    router->fastTradeWc()->close();

    const QVariantList stored = QVPreferenceManager::getPreferenceValueByKey(key).toList();
    ASSERT_EQ(stored.size(), 3) << "positions, today's orders, condition orders";
    const auto ids = [](const QVariant& list) {
        QStringList out;
        for (const QVariant& c : list.toList())
            out << c.toMap().value(QStringLiteral("identif")).toString();
        return out;
    };
    const auto columnsOf = [](QVTableGrid* grid) {
        QStringList out;
        for (const auto& c : *grid->gridColumns())
            out << c->identifier();
        return out;
    };
    EXPECT_EQ(ids(stored.at(0)), columnsOf(panel->positionsView()->tableGrid()));
    EXPECT_EQ(ids(stored.at(1)), columnsOf(orders));
    EXPECT_EQ(ids(stored.at(2)), columnsOf(panel->condiOrderView()->tableGrid()));
    for (const QVariant& c : stored.at(1).toList()) {
        const QVariantMap column = c.toMap();
        EXPECT_FALSE(column.value(QStringLiteral("colName")).toString().isEmpty());
        if (column.value(QStringLiteral("identif")).toString() == u"stockName")
            EXPECT_EQ(column.value(QStringLiteral("width")).toDouble(), 157);
    }
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVFastDealOrderVC::columnPreferenceKey(2)).isValid())
        << "another market's key is untouched";

    // The next window for the market builds today's orders from what was stored.
    router.reset();
    router = std::make_unique<QVDialogHandler>();
    router->hooks().mainWindow = [this] { return &main; };
    router->fastTradeWin(fastDealStock("00700.HK", 0), false, 0, false, {});
    ASSERT_TRUE(content() && content()->fastOrderVC());
    double width = 0;
    for (const auto& c : *content()->fastOrderVC()->orderListView()->orderTableGrid()->gridColumns())
        if (c->identifier() == u"stockName")
            width = c->currentWidth();
    EXPECT_EQ(width, 157);

    // The merge: entries replaced only by lists that have columns; nothing stored takes the
    // three; a shorter stored value grows; a stored value that is not a list counts as none.
    const QVariantList a{QVariantMap{{QStringLiteral("identif"), QStringLiteral("a")}}};
    const QVariantList b{QVariantMap{{QStringLiteral("identif"), QStringLiteral("b")}}};
    const QVariantList old{QVariantList{QStringLiteral("p")}, QVariantList{QStringLiteral("o")}, QVariantList{QStringLiteral("c")}};
    EXPECT_EQ(QVFastDealOrderVC::mergedColumnLayout(old, {a, {}, b}), (QVariantList{a, old.at(1), b}));
    EXPECT_EQ(QVFastDealOrderVC::mergedColumnLayout(QVariant(), {a, {}, b}), (QVariantList{a, QVariantList{}, b}));
    EXPECT_EQ(QVFastDealOrderVC::mergedColumnLayout(QVariantList{QVariant(QVariantList{QStringLiteral("p")})}, {{}, {}, b}),
              (QVariantList{QVariantList{QStringLiteral("p")}, QVariantList{}, b}));
    EXPECT_EQ(QVFastDealOrderVC::mergedColumnLayout(QStringLiteral("garbage"), {a, b, a}), (QVariantList{a, b, a}));
}

TEST_F(FastDealContent, ReleasingTheRouterWithTheWindowOpenAndLockedTearsDownCleanly)
{
    // At logout the router goes while the window may still be open on a locked market, its
    // ticket holding a security: the window hides as a whole before it is torn down.
    UserModel& u = UserModel::currentUser();
    u.setHasLoginStockAccount(false);
    u.setHasSetDealPwd(true);
    router->fastTradeWin(fastDealStock("00700.HK", 0), true, 1, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc && vc->dealVC());
    QPointer<QVBuyAndSellTradeVC> ticket = vc->dealVC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticket && ticket->stockItem().has_value(); }, qvtest::deadlineMs(5000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->isSlotVisible(QVDialogHandler::kTradePwdWC); },
                                qvtest::deadlineMs(5000)));
    router->fastTradeWc()->close();
    u.setStatus(QStringLiteral("1"));
    router->fastTradeWin(fastDealStock("00700.HK", 0), false, 0, false, {});
    ASSERT_TRUE(router->fastTradeWc()->isVisible());
    router.reset();
    EXPECT_TRUE(ticket.isNull());
}

// By keys alone in the window: Tab from the code field goes through the order type, price,
// quantity, the attached orders and the order buttons, and comes round to the code again in both
// directions; it never enters a list's grid, which takes Tab to step along its cells and would
// keep the keyboard there.
TEST_F(FastDealContent, TabGoesRoundTheTicketAndNeverIntoAGrid)
{
    router->fastTradeWin(fastDealStock("00700.HK", 0), true, 0, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc);
    QVBuyAndSellTradeVC* ticket = vc->dealVC();
    ASSERT_TRUE(ticket);
    QWidget* window = router->fastTradeWc();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticket->stockItem().has_value(); }, qvtest::deadlineMs(5000)));
    ASSERT_FALSE(window->findChildren<QVTableGrid*>().isEmpty()) << "the order panel's lists";
    const auto inGrid = [](QWidget* w) {
        for (; w; w = w->parentWidget())
            if (qobject_cast<QVTableGrid*>(w))
                return true;
        return false;
    };
    const auto name = [](QWidget* w) {
        return w ? QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                 : QStringLiteral("nothing");
    };
    QWidget* code = ticket->codeTextBox()->field();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        code->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), code);
        QList<QWidget*> walk;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* at = QApplication::focusWidget();
            ASSERT_FALSE(inGrid(at)) << "the keyboard went into a grid after " << walk.size() << " steps";
            if (at == code)
                break;
            walk << at;
        }
        ASSERT_EQ(QApplication::focusWidget(), code) << "the keyboard never came back to the code: it rests in "
                                                     << name(QApplication::focusWidget()).toStdString();
        if (key == Qt::Key_Backtab)
            std::reverse(walk.begin(), walk.end());
        QList<QWidget*> ticketWay{ticket->typeTextBox()->field(), ticket->priceTextBox()->field(),
                                  ticket->numberTextBox()->field()};
        if (auto* attached = ticket->findChild<QPushButton*>(QStringLiteral("extConditionBtn")); attached && attached->isVisible())
            ticketWay << attached;
        ticketWay << ticket->thiBuyBtn() << ticket->thiSellBtn();
        qsizetype from = 0;
        for (QWidget* w : ticketWay) {
            const qsizetype at = walk.indexOf(w, from);
            EXPECT_GE(at, from) << name(w).toStdString() << " is not on the keyboard's way, in its place";
            if (at >= 0)
                from = at + 1;
        }
    }
}

// Opened with no security, the window's keyboard way still goes round: Tab and Shift+Tab from the
// buy button come to the code field, where a code is typed, and never rest on one button.
TEST_F(FastDealContent, WithNoCodeTabFromTheBuyButtonReachesTheCodeField)
{
    router->fastTradeWin(std::nullopt, true, 0, false, {});
    QVFastDealVC* vc = content();
    ASSERT_TRUE(vc);
    QVBuyAndSellTradeVC* ticket = vc->dealVC();
    ASSERT_TRUE(ticket);
    QWidget* window = router->fastTradeWc();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_FALSE(ticket->stockItem().has_value());
    QWidget* code = ticket->codeTextBox()->field();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        ticket->thiBuyBtn()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), ticket->thiBuyBtn());
        QStringList walk;
        for (int i = 0; i < 40 && QApplication::focusWidget() != code; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* at = QApplication::focusWidget();
            walk << (at ? QString::fromLatin1(at->metaObject()->className()) + u' ' + at->objectName() : QStringLiteral("nothing"));
        }
        EXPECT_EQ(QApplication::focusWidget(), code) << walk.join(u" > ").toStdString();
    }
}
