// The trade workspace on screen (offscreen): its market tabs by rights and their later arrival, the
// stored tab, the placeholder, the banner band, jumps, push 13 and where hot keys go; the regular
// page's frames, chart heights and linking; the page tab strip's tabs, fixed tabs and deletions;
// the rename window's filter; the page chart's header heights; pictures of the pages in both skins.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "tests/support/NamedSecurities.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/search/QVStockSearchVc.h"
#include "ui/search/SearchView.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "ui/panels/QVTradModOrdeWindow.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/futures/QVSpTradeVC.h"
#include "trade/model/futures/QVSpTicketModel.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/model/futures/QVSpTicketRequests.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVOrderTextFiledVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "trade/workspace/QVDealChartsVC.h"
#include "trade/workspace/QVOpenNewAccountVC.h"
#include "trade/workspace/QVTradeAccountStatus.h"
#include "ui/panels/QVTradeCardRenameWC.h"
#include "trade/workspace/QVTradeRegularVC.h"
#include "models/quote/StockDetailServices.h"
#include "trade/workspace/QVTradeVC.h"
#include "watchlist/QVFasterOptionalVC.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString tw(const char* text)
{
    return QString::fromUtf8(text);
}

QColor twSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

class TradeWorkspace : public testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000137"); });
        QVPreferenceManager::setPreferenceValue(QVariant(), QVTradeVC::kTabIndexKey);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        qv::TradeServices::resetForTesting();
        qv::TradeServices::current().currentDealStateAllowShowData = [](int) { return true; };
        QVTicketServices::resetForTesting();
        rights(false, false);
    }
    void TearDown() override
    {
        rights(false, false);
        UserModel::currentUser().setHasLoginStockAccount(false);
        UserModel::currentUser().marketPermission().hkPermission.clear();
        qv::TradeServices::resetForTesting();
        QVTicketServices::resetForTesting();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    static void rights(bool aShare, bool futures, const char* status = "6")
    {
        UserModel& u = UserModel::currentUser();
        u.setStatus(tw(status));
        u.setUsStockStatus(tw("2"));
        u.setAgtStockStatus(tw("2"));
        u.setHkFuturesStockStatus(tw("2"));
        u.marketPermission().ASharePermission = aShare;
        u.marketPermission().displayUSMarket = true;
        u.whiteList().supportSpTrade = futures;
    }
    static std::unique_ptr<QVTradeVC> workspace(QSize size = QSize(1400, 860))
    {
        auto w = std::make_unique<QVTradeVC>();
        w->resize(size);
        w->show();
        return w;
    }
    static QStringList fourTabs() { return {tw("港股交易"), tw("美股交易"), tw("A股交易"), tw("期货交易")}; }
};

} // namespace

TEST_F(TradeWorkspace, TabsFollowTheRightsAndLaterRightsInsertTheirTab)
{
    {
        auto w = workspace();
        EXPECT_EQ(w->titles(), (QStringList{tw("港股交易"), tw("美股交易")}));
        EXPECT_EQ(w->tradeTabView()->tabCards().size(), 2);
        EXPECT_EQ(w->shownChoice()->tradeType, 0);
        EXPECT_EQ(w->shownView(), w->page(0));

        // The futures white list arrives: appended; then the A-share right: inserted at 2.
        w->tradeTabView()->selectTabCard(1);
        UserModel::currentUser().whiteList().supportSpTrade = true;
        QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification);
        EXPECT_EQ(w->titles(), (QStringList{tw("港股交易"), tw("美股交易"), tw("期货交易")}));
        w->tradeTabView()->selectTabCard(2);
        EXPECT_EQ(w->shownChoice()->tradeType, 3);
        UserModel::currentUser().marketPermission().ASharePermission = true;
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kAStockPermissionNotification);
        EXPECT_EQ(w->titles(), fourTabs());
        EXPECT_EQ(w->tradeTabView()->names(), fourTabs());
        // The insertion at the selected index moves the selection to the Hong Kong tab.
        EXPECT_EQ(w->selectIndex(), 0);
        EXPECT_EQ(w->shownChoice()->tradeType, 0);
        // Market tabs are fixed.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(w->tradeTabView()->tabIsFixed(i)) << i;
        // The futures page shows the futures ticket and its order panel.
        w->tradeTabView()->selectTabCard(3);
        QVTradeRegularVC* futures = w->page(3);
        ASSERT_TRUE(futures);
        EXPECT_TRUE(futures->isVisible());
        ASSERT_TRUE(futures->spTicket());
        EXPECT_TRUE(futures->spTicket()->isVisible());
        EXPECT_TRUE(futures->orderListVC()->isVisible());
        EXPECT_EQ(futures->orderListVC()->tradeType(), 3);
        EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVTradeVC::kTabIndexKey).toInt(), 3);
    }
    // A stored index of 3 with two tabs opens the Hong Kong tab.
    rights(false, false);
    QVPreferenceManager::setPreferenceValue(3, QVTradeVC::kTabIndexKey);
    auto w = workspace();
    EXPECT_EQ(w->selectIndex(), 0);
    EXPECT_EQ(w->shownView(), w->page(0));
}

TEST_F(TradeWorkspace, MarketsWithoutAnAccountShowThePromptAndAMemberWithoutOneThePlaceholder)
{
    rights(true, false);
    UserModel::currentUser().setUsStockStatus(tw("1"));
    {
        auto w = workspace();
        w->tradeTabView()->selectTabCard(1);
        ASSERT_TRUE(w->openNewAccountVC());
        EXPECT_EQ(w->shownView(), w->openNewAccountVC());
        EXPECT_EQ(w->openNewAccountVC()->tradeType(), 2);
        EXPECT_FALSE(w->page(2)) << "no US page is made for a prompt";
        // Keys go nowhere while the prompt is shown.
        EXPECT_TRUE(w->keyAction(QStringLiteral("KeyId_Buy")));
        EXPECT_FALSE(w->page(2));
    }
    rights(true, true, "1");
    auto w = workspace();
    ASSERT_TRUE(w->accountStatus());
    EXPECT_FALSE(w->tradeTabView());
    EXPECT_EQ(w->accountStatus()->geometry(), w->rect());
    UserModel::currentUser().setHasLoginStockAccount(true);
    w->refreshJumpTradeData(std::nullopt, true);
    w->refreshJumpTradeData(QVStockItem::itemWithCode(tw("00700.HK"), tw("x"), tw("10000")), false);
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE(w->page(t)) << "timer ticks and jumps do nothing without a securities account";
    const QImage shot = qvtest::saveShot(*w, QStringLiteral("trade-workspace-placeholder.png"));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(2, 2, 20, 20), twSkin("kTheme_kmain_bg")));
}

TEST_F(TradeWorkspace, BannerBandPerTabAndLevelAndTheLockedJump)
{
    auto w = workspace();
    EXPECT_EQ(w->bannerBandHeight(), 50) << "Hong Kong without level-1 or level-2 quotes";
    EXPECT_TRUE(w->bannerBand()->isVisible());
    UserModel::currentUser().marketPermission().hkPermission = tw("LV2");
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QStringLiteral("object"), 1}});
    EXPECT_EQ(w->bannerBandHeight(), 0);
    EXPECT_EQ(w->shownView()->height(), w->height() - QVTradeVC::kStripHeight);
    w->tradeTabView()->selectTabCard(1);
    EXPECT_EQ(w->bannerBandHeight(), 0);
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QStringLiteral("object"), 2}});
    EXPECT_EQ(w->bannerBandHeight(), 50);

    // A jump to a Hong Kong stock while trading is locked changes nothing; unlocked it selects the
    // Hong Kong tab and loads the stock into its chart.
    const QVStockItem stock = QVStockItem::itemWithCode(tw("00005.HK"), tw("x"), tw("10000"));
    UserModel::currentUser().setHasLoginStockAccount(false);
    w->refreshJumpTradeData(stock, false);
    EXPECT_EQ(w->selectIndex(), 1);
    UserModel::currentUser().setHasLoginStockAccount(true);
    w->refreshJumpTradeData(stock, false);
    EXPECT_EQ(w->selectIndex(), 0);
    EXPECT_EQ(w->page(0)->chartsVC()->stockItem().securityCode(), tw("00005.HK"));
}

TEST_F(TradeWorkspace, Push13SetsTheVerifyTypeAndPostsDoubleFactors)
{
    auto w = workspace();
    QObject listener;
    int heard = 0;
    QVSocketNotifyCenter::defaultCenter().addObserver(&listener, [&](const QVNotification&) { ++heard; },
                                                      QStringLiteral("DoubleFactors"));
    TradeLoginAuthTypeChangedNotify push;
    push.set_memberid(80000001);
    push.set_authtype("2");
    auto any = std::make_shared<const google::protobuf::Any>(qv::QVAnyPacking::pack(push));
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, TradeLoginAuthTypeChangedMsgType),
        QVariant::fromValue(QVPBAnyPtr(any)));
    EXPECT_EQ(UserModel::currentUser().tradeVerifyType(), tw("2"));
    EXPECT_GE(heard, 1);
    QVSocketNotifyCenter::defaultCenter().removeObserver(&listener);
}

TEST_F(TradeWorkspace, HotKeysReachThePageOnScreenAfterTheAShareRightWasLost)
{
    rights(true, true);
    auto w = workspace();
    ASSERT_EQ(w->titles(), fourTabs());
    UserModel::currentUser().marketPermission().ASharePermission = false;
    w->tradeTabView()->selectTabCard(2);
    // The A-share tab is selected, the Hong Kong page stays on screen ...
    EXPECT_EQ(w->selectIndex(), 2);
    EXPECT_EQ(w->shownView(), w->page(0));
    // ... and the Buy key goes to it, never to the futures page behind index 2.
    EXPECT_TRUE(w->keyAction(QStringLiteral("KeyId_Buy")));
    EXPECT_FALSE(w->page(3)) << "the key created and reached the hidden futures page";
    EXPECT_FALSE(w->keyAction(QStringLiteral("hotKeysForCtrlR")));
}

TEST_F(TradeWorkspace, RegularPageFramesChartHeightsAndLinking)
{
    std::unique_ptr<QVTradeRegularVC> page(QVTradeRegularVC::loadTradeReglarVCWithTradeType(0, 0, {}));
    page->resize(1200, 800);
    page->show();
    EXPECT_EQ(page->fasterOptionalVC()->geometry(), QRect(0, 0, 260, 800));
    EXPECT_EQ(page->ticket()->geometry(), QRect(260, 0, 428, 300));
    EXPECT_EQ(page->chartsVC()->geometry(), QRect(260, 300, 428, 400));
    const QWidget* entrance = page->ticket()->findChild<QWidget*>(QStringLiteral("firCondBtn"));
    ASSERT_TRUE(entrance);
    EXPECT_LE(entrance->mapTo(page.get(), QPoint(0, entrance->height())).y(), 300) << "the condition-order entry is cut off";
    // The summary, 512 wide, takes the height it needs (with a scroll bar's when its columns
    // scroll sideways); the order list and the holdings share the rest.
    const int summary = page->accountInfoVC()->neededHeight();
    EXPECT_GE(summary, 156);
    EXPECT_EQ(page->accountInfoVC()->geometry(), QRect(688, 0, 512, summary));
    EXPECT_EQ(page->orderListVC()->geometry().bottom(), 799);
    // (Two thirds of the rest, to the pixel the frame rounds it to.)
    EXPECT_NEAR(page->orderListVC()->y(), 800 - 2.0 * (800 - summary) / 3, 1);
    EXPECT_EQ(page->positionsVC()->y(), summary);

    page->setWideWatchlist(true);
    EXPECT_EQ(page->fasterOptionalVC()->width(), 314);
    EXPECT_EQ(page->ticket()->x(), 314);
    EXPECT_EQ(page->accountInfoVC()->x(), 742);
    page->setWideWatchlist(false);

    // The chart folds to 400 and unfolds to the header plus 340, and keeps it through a resize.
    page->chartsDidClickWithPackUp(false, 94);
    EXPECT_EQ(page->chartsVC()->geometry(), QRect(260, 300, 428, 434));
    page->resize(1300, 900);
    EXPECT_EQ(page->chartsVC()->height(), 434);
    page->chartsDidClickWithPackUp(true, 119);
    EXPECT_EQ(page->chartsVC()->height(), 400);
    // A price warning the ticket's rows cannot hold: the ticket grows and the chart gives way;
    // the warning gone, both return.
    page->ticket()->showPriceWarningForTesting(tw("该股最小变动单位是0.200，请修改委托价格至0.200的整数倍"));
    EXPECT_GT(page->ticket()->height(), 300);
    EXPECT_EQ(page->ticket()->height(), page->ticket()->neededHeight());
    EXPECT_EQ(page->chartsVC()->y(), page->ticket()->height());
    EXPECT_LE(page->chartsVC()->geometry().bottom(), page->height() - 1);
    page->ticket()->showPriceWarningForTesting(QString());
    EXPECT_EQ(page->ticket()->height(), 300);
    EXPECT_EQ(page->chartsVC()->y(), 300);

    // On a short screen the chart ends at the page's bottom, folded or not: its time axis is
    // inside the page.
    page->resize(1294, 640);
    EXPECT_EQ(page->chartsVC()->geometry(), QRect(260, 300, 428, 340));
    page->chartsDidClickWithPackUp(false, 94);
    EXPECT_EQ(page->chartsVC()->geometry().bottom(), page->height() - 1);
    page->chartsDidClickWithPackUp(true, 119);
    EXPECT_EQ(page->chartsVC()->geometry().bottom(), page->height() - 1);

    // A US stock chosen in the Hong Kong page's watchlist moves only the chart.
    const std::optional<QVStockItem> before = page->ticket()->stockItem();
    page->watchlistSelected(QVStockItem::itemWithCode(tw("AAPL"), tw("x"), tw("20000")));
    EXPECT_EQ(page->chartsVC()->stockItem().securityCode(), tw("AAPL"));
    EXPECT_EQ(page->ticket()->stockItem().has_value(), before.has_value());
    if (before)
        EXPECT_EQ(page->ticket()->stockItem()->securityCode(), before->securityCode());
    // The chart's stock is the page's last stock.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("HKStockItemKey")).toMap().value("code"),
              tw("AAPL"));

}

TEST_F(TradeWorkspace, OrderListSectionsFollowTheTicketJumpsAndConditionOrdersWhileShown)
{
    const QString condKey = QStringLiteral("QVCondOrderPlaceOrderSucessKey");
    auto post = [&](qint64 tradeType) {
        QVNotificationCenter::defaultCenter().postNotification(condKey, nullptr, {{QStringLiteral("object"), tradeType}});
    };
    std::unique_ptr<QVTradeRegularVC> page(QVTradeRegularVC::loadTradeReglarVCWithTradeType(2, 2, {}));
    page->resize(1200, 800);
    QVOrderListVC* orders = page->orderListVC();
    ASSERT_TRUE(orders->tabMenu());
    // Hidden, the page ignores condition orders placed meanwhile.
    post(2);
    EXPECT_EQ(orders->currentIndex(), 0);
    page->show();
    post(0);
    EXPECT_EQ(orders->currentIndex(), 0) << "a Hong Kong condition order leaves the US page's list";
    post(2);
    EXPECT_EQ(orders->currentIndex(), 1);
    page->dealChangeOrderTab(page->ticket(), false);
    EXPECT_EQ(orders->currentIndex(), 0);
    page->dealChangeOrderTab(page->ticket(), true);
    EXPECT_EQ(orders->currentIndex(), 1);
    page->jumpTradePanel(0);
    EXPECT_EQ(orders->currentIndex(), 0);
    page->hide();
    post(2);
    EXPECT_EQ(orders->currentIndex(), 0) << "the observer goes with the page's showing";
}

TEST_F(TradeWorkspace, APageSavesItsListLayoutsWhenHiddenForTheNextWorkspace)
{
    QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("USTradeTabKey"));
    rights(false, false);
    {
        auto w = workspace();
        w->tradeTabView()->selectTabCard(1);
        QVTradeRegularVC* us = w->page(2);
        ASSERT_TRUE(us);
        us->jumpTradePanel(1);
        // Leaving the tab hides the page, which writes [positions, orders] under its market's key.
        w->tradeTabView()->selectTabCard(0);
        const QVariantList saved = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("USTradeTabKey")).toList();
        ASSERT_EQ(saved.size(), 2);
        EXPECT_EQ(saved.at(1).toMap().value(QStringLiteral("tabIndex")).toInt(), 1);
    }
    // The next workspace (the next login) hands the stored layouts to the page it makes.
    auto w = workspace();
    w->tradeTabView()->selectTabCard(1);
    ASSERT_TRUE(w->page(2));
    EXPECT_EQ(w->page(2)->orderListVC()->currentIndex(), 1);
    QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("USTradeTabKey"));
}

TEST_F(TradeWorkspace, FuturesFillDropsTheSignOfItsQuantity)
{
    std::unique_ptr<QVTradeRegularVC> page(QVTradeRegularVC::loadTradeReglarVCWithTradeType(3, 0, {}));
    page->resize(1200, 800);
    page->show();
    ASSERT_TRUE(page->spTicket());
    EXPECT_EQ(page->spTicket()->geometry(), QRect(260, 0, 428, 300));
    const QVStockItem hsi = QVStockItem::itemWithCode(tw("HSI2601"), tw("x"), tw("10011"));
    page->mouseRightFillPlaceOrderInfo({{QStringLiteral("kStockItemKey"), QVariant::fromValue(hsi)},
                                        {QStringLiteral("kStockDireKey"), 2},
                                        {QStringLiteral("kStockTradeTypeKey"), 3},
                                        {QStringLiteral("fillNumber"), tw("-3")}});
    EXPECT_EQ(page->spTicket()->model().hostFillNumber(), tw("3"));
    EXPECT_EQ(page->chartsVC()->stockItem().securityCode(), tw("HSI2601"));
}

TEST_F(TradeWorkspace, ASkinRebuildGivesTheNewPagesTheTicketsTheOldOnesHeld)
{
    UserModel::currentUser().setQvNo(tw("60000137"));
    const QVStockItem hsi = QVStockItem::itemWithCode(tw("HSI2601"), tw("x"), tw("10011"));
    const QVStockItem tencent = QVStockItem::itemWithCode(tw("00700"), tw("腾讯控股"), tw("10000"));
    auto futuresPage = [] { return std::unique_ptr<QVTradeRegularVC>(QVTradeRegularVC::loadTradeReglarVCWithTradeType(3, 0, {})); };
    auto stockPage = [] { return std::unique_ptr<QVTradeRegularVC>(QVTradeRegularVC::loadTradeReglarVCWithTradeType(0, 0, {})); };
    auto contractOf = [](const QVTradeRegularVC& page) {
        const auto& c = page.spTicket()->requests().contract();
        return c ? c->securityCode() : QString();
    };
    auto stockOf = [](const QVTradeRegularVC& page) {
        const auto& s = page.ticket()->stockItem();
        return s ? s->securityCode() : QString();
    };
    {
        auto futures = futuresPage();
        futures->spTicket()->refreshSpStockItem(hsi);
        ASSERT_EQ(contractOf(*futures), tw("HSI2601"));
        auto stocks = stockPage();
        stocks->watchlistSelected(tencent);
        ASSERT_EQ(stockOf(*stocks), tw("00700"));
        // A market order chosen (its disclosure gone through) is the type in force.
        stocks->ticket()->selectRowChangeType(1);
        ASSERT_EQ(stocks->ticket()->entrustType(), qv::TicketRules::kMarket);
        // The main window goes with its pages.
        QVTradeRegularVC::keepTicketsAcrossRebuild(true);
    }
    QVTradeRegularVC::keepTicketsAcrossRebuild(false);
    // The rebuilt pages come back with the contract and the security, quoted again.
    auto stocks = stockPage();
    EXPECT_EQ(stockOf(*stocks), tw("00700"));
    EXPECT_EQ(stocks->ticket()->codeTextBox()->stringValue(), tw("00700"));
    EXPECT_EQ(stocks->ticket()->entrustType(), qv::TicketRules::kMarket) << "the order type comes back too";
    EXPECT_EQ(stocks->ticket()->typeTextBox()->stringValue(), QVLocalizedString("市价单")) << "shown as in force";
    EXPECT_TRUE(stocks->ticket()->priceTextBox()->stringValue().isEmpty()) << "a market order has no price";
    auto futures = futuresPage();
    EXPECT_EQ(contractOf(*futures), tw("HSI2601"));
    // Taken once; a page that goes outside a rebuild leaves nothing behind.
    EXPECT_TRUE(contractOf(*futuresPage()).isEmpty());
    futures.reset();
    EXPECT_TRUE(contractOf(*futuresPage()).isEmpty());
    // Another member's pages never take what this one's held.
    {
        auto held = futuresPage();
        held->spTicket()->refreshSpStockItem(hsi);
        QVTradeRegularVC::keepTicketsAcrossRebuild(true);
    }
    QVTradeRegularVC::keepTicketsAcrossRebuild(false);
    UserModel::currentUser().setQvNo(tw("60000138"));
    EXPECT_TRUE(contractOf(*futuresPage()).isEmpty());
    UserModel::currentUser().setQvNo(QString());
}

TEST_F(TradeWorkspace, TabStripTabsFixedTabsAndDeletions)
{
    QVTradeTabView::Colors colors;
    colors.defBg = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    colors.selectBg = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    colors.hovBg = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over"));
    colors.txt = colors.hovTxt = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    colors.selectTxt = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    QVTradeTabView strip({}, true, colors, QFont(), 0, true, true, nullptr);
    strip.resize(1200, 30);
    strip.show();
    EXPECT_TRUE(strip.tabCards().isEmpty());
    EXPECT_EQ(strip.addRect().x(), 40);
    strip.addTabCardAction(false);
    EXPECT_EQ(strip.names(), QStringList{tw("自定义")});
    strip.addTabCardAction(false);
    EXPECT_EQ(strip.names().last(), tw("自定义1"));
    for (int i = 2; i < 10; ++i)
        strip.addTabCardAction(false);
    ASSERT_EQ(strip.tabCards().size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(strip.tabCards().at(i)->geometry(), QRect(40 + 103 * i, 0, 103, 30)) << i;
    EXPECT_EQ(strip.addRect().x(), 1070);

    // Deleting the selected first tab selects the home tab.
    strip.selectTabCard(0);
    strip.removeTabCard(0);
    EXPECT_EQ(strip.selectedIndex(), -1);
    EXPECT_EQ(strip.tabCards().size(), 9);
    EXPECT_EQ(strip.tabCards().at(0)->position(), 0);

    // Fixed tabs: no close mark, no rename, not even when selected.
    QVTradeTabView markets(QStringList{tw("港股交易"), tw("美股交易")}, true, colors, QFont(), 2, false, false, nullptr);
    markets.resize(600, 30);
    markets.show();
    markets.selectTabCard(0);
    EXPECT_FALSE(markets.tabCards().at(0)->closeShown());
    EXPECT_FALSE(markets.renameWindow(0, false));
    markets.setDefCards(3);
    markets.addDesignatedTabCard(2, tw("期货交易"));
    EXPECT_TRUE(markets.tabIsFixed(2));
    EXPECT_EQ(markets.tabCards().at(2)->geometry(), QRect(300, 0, 150, 30));
    // A tab created while fewer were fixed can be closed.
    markets.setDefCards(0);
    markets.addDesignatedTabCard(3, tw("X"));
    markets.selectTabCard(3);
    EXPECT_TRUE(markets.tabCards().at(3)->closeShown());
    EXPECT_EQ(markets.tabCards().at(3)->width(), 150);
}

// The tool box opens in a trade window with its own 30-point title bar titled "工具栏", of a size
// the user cannot change, hanging under the tool-box button with the right edges aligned.
TEST_F(TradeWorkspace, TheToolBoxOpensInATitledWindowUnderItsButton)
{
    QVTradeTabView::Colors colors;
    QVTradeTabView strip({}, true, colors, QFont(), 0, true, true, nullptr);
    strip.resize(1200, 30);
    strip.show();
    strip.toolBarClickAction();
    ASSERT_TRUE(strip.toolWindowShown());
    auto* window = qobject_cast<QVTradModOrdeWindow*>(strip.toolBarWindow());
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->titleLabel());
    EXPECT_EQ(window->titleLabel()->text(), tw("工具栏"));
    EXPECT_EQ(window->windowTitle(), tw("工具栏"));
    EXPECT_EQ(window->titleBarHeight(), 30);
    EXPECT_EQ(window->barView()->geometry(), QRect(0, 0, 360, 30));
    EXPECT_TRUE(window->contentView()->isAncestorOf(strip.toolBarVC()));
    EXPECT_EQ(window->size(), QSize(360, 320));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QToolButton* button = strip.toolBarBtn();
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    EXPECT_EQ(window->frameGeometry().right() + 1, corner.x());
    EXPECT_EQ(window->frameGeometry().top(), corner.y());
}

TEST_F(TradeWorkspace, RenameWindowFiltersTypingAndPastingAndConfirmsOnEnter)
{
    QVTradeCardRenameWC w(tw("自定义"));
    w.show();
    QString confirmed = tw("<none>");
    w.renameCardCallBack = [&](const QString& text) { confirmed = text; };
    QLineEdit* field = w.renameTxt();
    field->clear();
    QTest::keyClicks(field, tw("ab"));
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(field->text(), tw("ab")) << "a space after two letters";
    QApplication::clipboard()->setText(tw("abcdefghijkl"));
    field->clear();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), tw("abcdefghij")) << "12 letters pasted";
    QApplication::clipboard()->setText(tw("xyz!!"));
    field->clear();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), tw("xyz!"));
    QApplication::clipboard()->setText(tw("a\xF0\x9F\x98\x80" "b"));
    field->clear();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), tw("ab")) << "an emoji pasted between two letters";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(confirmed, tw("ab"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), tw("自定义名称"));
    EXPECT_EQ(w.size(), QSize(320, 120));

    // An empty confirm closes the window and leaves the tab's title.
    QVTradeTabView::Colors colors;
    QVTradeTabView strip({}, true, colors, QFont(), 0, true, true, nullptr);
    strip.resize(800, 30);
    strip.addTabCardAction(false);
    QVTradeCardRenameWC* rename = strip.renameWindow(0, false);
    ASSERT_TRUE(rename);
    rename->show();
    rename->renameTxt()->clear();
    rename->ensureRenameAction();
    EXPECT_EQ(strip.names(), QStringList{tw("自定义")});
    EXPECT_FALSE(rename->isVisible());
    rename = strip.renameWindow(0, false);
    rename->renameTxt()->setText(tw("Desk"));
    rename->ensureRenameAction();
    EXPECT_EQ(strip.names(), QStringList{tw("Desk")});
    EXPECT_EQ(strip.tabCards().at(0)->title(), tw("Desk"));
}

TEST_F(TradeWorkspace, PageChartHeaderHeights)
{
    std::unique_ptr<QVDealChartsVC> chart(QVDealChartsVC::initWithChartMarketType(2, true));
    EXPECT_EQ(chart->stockItem().securityCode(), tw("BABA"));
    // Its search box offers securities only, in a list 280 points wider than the box.
    QVStockSearchVc* box = chart->stockSearchVc();
    EXPECT_FALSE(box->supportTechIdx());
    EXPECT_TRUE(box->showTypeColumn());
    EXPECT_EQ(box->resultViewOffset(), QRectF(0, 0, 280, 0));
    EXPECT_EQ(box->placeHolder(), tw("输入股票代码/名称/拼音"));
    EXPECT_TRUE(chart->packUpBaseInfo());
    EXPECT_EQ(chart->baseInfoHeight(), 59);
    QList<std::pair<bool, double>> heard;
    chart->chartsDidClickWithPackUp = [&](bool packed, double h) { heard.append({packed, h}); };
    chart->fieldCount = [](const QVStockItem&) { return qsizetype(14); };
    chart->setBaseInfoViewHeight();
    EXPECT_EQ(chart->baseInfoHeight(), 119);
    chart->setStockItem(QVStockItem::itemWithCode(tw("AAPL"), tw("x"), tw("20000")));
    EXPECT_EQ(chart->baseInfoHeight(), 116);
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard.at(1), std::make_pair(false, 116.0));
    // The same security again changes nothing.
    chart->setStockItem(QVStockItem::itemWithCode(tw("AAPL"), tw("x"), tw("20000")));
    EXPECT_EQ(heard.size(), 2);

    // A manual refresh only flags the chart for its next tick.
    chart->refreshChartsData(false);
    EXPECT_TRUE(chart->fullReloadPending());

    // The 15-minute period: a market-K chart; the menu marks exactly the last choice.
    chart->chartsTypeAction(7);
    EXPECT_EQ(chart->chartType(), 7);
    EXPECT_EQ(chart->switchBtn()->text(), tw("15分"));
    int marked = 0;
    for (QAction* a : chart->periodMenu()->actions())
        marked += a->isChecked() ? 1 : 0;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(chart->periodMenu()->actions().at(7)->isChecked());
    std::unique_ptr<QVDealChartsVC> other(QVDealChartsVC::initWithChartMarketType(4, false));
    EXPECT_TRUE(other->stockItem().securityCode().isEmpty()) << "no default security outside markets 0-2";
    EXPECT_EQ(other->baseInfoHeight(), 0);
}

// The page chart's header under the ticket: a US option's long code reads whole in its box (the
// box widening, the name after it), and the name is in the interface language, as the ticket's.
TEST_F(TradeWorkspace, ThePageChartsHeaderReadsAnOptionsCodeWholeAndItsNameInTheLanguage)
{
    const qvtest::NamedSecurities names(
        {{"AAPL270115C185000", "卡德拉 270115 购 185.00", "卡德拉 270115 購 185.00", "AAPL 270115 C 185.00"},
         {"AAPL", "卡德拉", "卡德拉", "CALDRA DEVICES INC"}},
        [] { return 2; });
    std::unique_ptr<QVDealChartsVC> chart(QVDealChartsVC::initWithChartMarketType(2, true));
    chart->resize(424, 330);
    chart->show();
    const struct {
        const char* code;
        const char* dataType;
        const char* name;
    } cases[] = {{"AAPL270115C185000", "20003", "AAPL 270115 C 185.00"}, {"AAPL", "20000", "CALDRA DEVICES INC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QVStockItem stock = QVStockItem::itemWithCode(tw(c.code), tw("卡德拉 270115 购 185.00"), tw(c.dataType));
        stock.setMarketType(2);
        chart->searchResultReload(stock);
        QCoreApplication::processEvents();
        const TextFiledCursorSet* field = chart->stockSearchVc()->searchView()->searchFiled();
        ASSERT_TRUE(field);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()) + 4, field->width())
            << field->text().toStdString() << " is cut";
        EXPECT_EQ(chart->codeName()->text(), QString::fromUtf8(c.name));
        EXPECT_GE(chart->codeName()->x(), chart->stockSearchVc()->geometry().right()) << "after the box";
        EXPECT_LE(chart->codeName()->geometry().right(), chart->switchBtn()->x()) << "before the period button";
    }
    EXPECT_EQ(chart->stockSearchVc()->width(), 110) << "a short code keeps the box's width";
}

TEST_F(TradeWorkspace, PicturesOfTheMarketPagesInBothSkins)
{
    rights(true, true);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QString tag = skin == QVSkinThemeManager::kDarkSkinID ? tw("dark") : tw("white");
        auto w = workspace(QSize(1400, 860));
        const char* names[] = {"hk", "us", "ashare", "futures"};
        for (int i = 0; i < 4; ++i) {
            w->tradeTabView()->selectTabCard(i);
            QVTradeRegularVC* page = w->page(i == 0 ? 0 : i == 1 ? 2 : i == 2 ? 1 : 3);
            ASSERT_TRUE(page) << names[i];
            const QImage shot = qvtest::saveShot(*w, QStringLiteral("trade-workspace-%1-%2.png").arg(names[i], tag));
            // The selected tab in its colour, the page's background, the separator lines.
            const QRect tab = w->tradeTabView()->tabCards().at(i)->geometry();
            EXPECT_TRUE(qvtest::hasColor(shot, tab, twSkin("kTheme_btnc_down2"))) << names[i];
            EXPECT_TRUE(qvtest::hasColor(shot, w->tradeTabView()->tabCards().at((i + 1) % 4)->geometry(),
                                         twSkin("kTheme_kmain_bg2")))
                << names[i];
            const QPoint line = page->mapTo(w.get(), QPoint(page->fasterOptionalVC()->width(), page->height() / 2));
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(line.x() - 1, line.y() - 5, 3, 10), twSkin("kTheme_f_main")))
                << names[i];
            EXPECT_TRUE(page->ticketView()->isVisible());
            EXPECT_TRUE(page->accountInfoVC()->isVisible());
        }
    }
}

// The security chosen in the trade page's ticket is the main window's current one, as a detail
// page's is: the fast trade window (F12) opens on it rather than empty.
TEST_F(TradeWorkspace, TheTicketsSecurityIsTheMainWindowsCurrentOne)
{
    std::unique_ptr<QVTradeRegularVC> page(QVTradeRegularVC::loadTradeReglarVCWithTradeType(0, 0, {}));
    QStringList selected;
    auto& services = qv::StockDetailServices::current();
    const auto kept = services.setCurrentSelectedStockItem;
    services.setCurrentSelectedStockItem = [&](const QVStockItem& stock) { selected << stock.securityCode(); };
    page->comboBoxEditVC(page->ticket(), QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("name"), QStringLiteral("10000")));
    services.setCurrentSelectedStockItem = kept;
    EXPECT_EQ(selected, QStringList{QStringLiteral("00700.HK")});
}
