#include "app/QVDialogServices.h"
#include "ui/web/QVNewsWebWindowCtr.h"

#include "app/QVMainWindowCtr.h"
#include "app/dialogs/QVDialogHandler.h"
#include "app/dialogs/QVFastDealVC.h"
#include "trade/workspace/QVOpenNewAccountVC.h"
#include "trade/workspace/QVTradeAccountStatus.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "chart/model/ChartModuleServices.h"
#include "net/trade/UserTradeModel.h"
#include "app/shell/QVMainTimer.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "indicator/settings/QVKlineTechIdxSettingVC.h"
#include "indicator/settings/QVTechIdxMenuView.h"
#include "indicator/settings/QVTechIdxOverlayBar.h"
#include "indicator/settings/QVTechIdxSettingsServices.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "models/market/QVBaseMarketListModel.h"
#include "quote/QVDepthBookerSwithVC.h"
#include "quote/QVDepthOrderBookVC.h"
#include "quote/broker/QVBrokerMonitorServices.h"
#include "quote/model/FiveLevServices.h"
#include "models/quote/StockDetailServices.h"
#include "ui/panels/PanelServices.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/accounts/QVAccountsServices.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/rules/QVDealCommonUI.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVTradePwdVC.h"
#include "ui/settings/QVSettingsHooks.h"
#include "ui/web/QVWebView.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"
#include "ui/web/WebJumpOpener.h"
#include "net/http/WebJumpTools.h"
#include "watchlist/QVFasterOptionalVC.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "trade/amend/QVTradeModVC.h"
#include "trade/condorder/QVTakeProfitStopLossVC.h"
#include "trade/condorder/QVGridOrderInfoVC.h"
#include "trade/condlist/QVCondiOrderListVC.h"
#include "ui/controls/QVPopWindow.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVStockRemarkWC.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaProperty>
#include <QPushButton>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace qv {

namespace {

int warningAlert(const QString& informativeText, const QStringList& buttons)
{
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm2"));
    return QVDealCommonUI::waringPopWcWithTit(QVLocalizedString("提示"), informativeText, QVLocalizedString("温馨提示"),
                                              icon, buttons);
}

} // namespace

QString brokerSiteUrl()
{
    const QString configured =
        QVUserDefaults::standardUserDefaults().objectForKey(QStringLiteral("QVBrokerSiteUrl")).toString();
    if (!configured.isEmpty())
        return configured;
    return QVClientConfig::shareClientConfig().urls().feedback();
}

QString accountOpeningPageUrl(const QString& site)
{
    QUrl url(site.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"https" && url.scheme() != u"http"))
        return {};
    url = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    url.setPath(QStringLiteral("/account"));
    return url.toString(QUrl::FullyEncoded);
}

QString staticWebHostUrl()
{
    QString address =
        QVUserDefaults::standardUserDefaults().objectForKey(QStringLiteral("QVStaticWebHost")).toString().trimmed();
    if (address.isEmpty())
        address = brokerSiteUrl();
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty())
        return {};
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

void installDialogServices(std::function<QVMainWindowCtr*()> mainWindow, QVMainTimer* timer)
{
    QPointer<QVMainTimer> clock(timer);
    auto router = [mainWindow]() -> QVDialogHandler* {
        QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr;
        return w ? &w->dialogHandler() : nullptr;
    };

    // The investor-identification consent found due: the link prompt at login.
    if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
        w->hooks().hkRetroactiveHBCAN = [router] {
            if (QVDialogHandler* r = router())
                r->webRoutes().hkRetroactiveHBCANWithPopWc(true);
        };

    // The trade password panel.
    QVTradePwdHooks& pwd = QVTradePwdVC::hooks();
    pwd.restartIdleClock = [clock] {
        if (clock)
            clock->againTimingLoginDealNode();
    };
    pwd.showWarning = [](const QString& text) { warningAlert(text, {QVLocalizedString("确认")}); };
    pwd.askResetPassword = [](const QString& text) {
        return warningAlert(text, {QVLocalizedString("重置密码"), QVLocalizedString("忽略")}) == 1000;
    };
    pwd.openWebTarget = [](const QString& target) { openLoggedInPage(target, brokerSiteUrl()); };
    pwd.unlockAgain = [mainWindow](int tradeType) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->dealUnlockAction(true, tradeType);
    };

    // The risk disclosure window.
    QVRiskDisclosureHooks& risk = QVRiskDisclosureWC::hooks();
    risk.askSetUpTradePassword = [](const QString& text) {
        return warningAlert(text, {QVLocalizedString("立即设置"), QVLocalizedString("取消")}) == 1000;
    };
    risk.openWebTarget = [](const QString& target) { openLoggedInPage(target, brokerSiteUrl()); };
    risk.staticWebHost = [] { return staticWebHostUrl(); };
    risk.makeWebView = [](QWidget* parent, const QString& url) -> QWidget* {
        auto* view = new QVWebView(parent);
        view->setURLString(url);
        return view;
    };
    risk.watchWebLoad = [](QWidget* view, std::function<void(bool ok)> loaded) {
        auto* web = qobject_cast<QVWebView*>(view);
        QWebEngineView* inner = web ? web->currentWebView() : nullptr;
        if (!inner) {
            loaded(true);
            return;
        }
        auto told = std::make_shared<bool>(false);
        QObject::connect(inner, &QWebEngineView::loadFinished, view, [told, loaded](bool ok) {
            if (*told)
                return;
            *told = true;
            loaded(ok);
        });
    };

    // The tool kit's web window and module switch.
    CommonToolsUI::Hooks& kit = CommonToolsUI::hooks();
    kit.showWebWinWithGoBack = [router](const QString& address, const QSize& size) -> QWidget* {
        QVDialogHandler* r = router();
        return r ? r->showWebWinWithGoBack(address, size) : nullptr;
    };

    // The settings window rebuilds the main window for a changed skin or colour convention.
    QVSettingsHooks& settings = QVSettingsHooks::current();
    settings.rebuildMainWindow = [mainWindow] {
        QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr;
        if (!w)
            return;
        // The switch also clears the order counters.
        w->switchTheme(QVSkinThemeManager::shareSkinManager().skinID());
    };
    settings.brokerSiteUrl = [] { return brokerSiteUrl(); };

    // Order-book levels open the fast trade window with the prepared order.
    FiveLevServices& books = FiveLevServices::current();
    books.showFastTradeWin = [mainWindow](const QVStockItem& stock, bool rechoose, int type, bool conven,
                                          const FiveLevFillData& fill) {
        QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr;
        if (!w)
            return;
        const QVariantMap info{{QStringLiteral("price"), fill.price},
                               {QStringLiteral("number"), fill.number},
                               {QStringLiteral("isBuyLev"), fill.isBuyLev},
                               {QStringLiteral("isClickPrice"), fill.isClickPrice}};
        w->showFastTradeWin(stock, rechoose, type, conven, info);
    };
    books.showGoBuyHqPermissionWin = [] { CommonToolsUI::showGoBuyHqPermissionWin(); };

    // The US depth book opens its window through the router; its offer banner leads to the
    // account opening, the depth-book page and the US quote declaration.
    QVDepthBookServices& depth = QVDepthBookServices::current();
    depth.showDepthOrderBookWin = [router](const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showDepthOrderBookWin(stock);
    };
    // The broker monitor window, for Hong Kong securities.
    QVBrokerMonitorServices::current().showBrokerMonitor = [router](const QVariantMap& info, const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showBrokerMonitor(info, stock);
    };
    // A security picked in the monitor's lists opens on the single-stock page of the stock tab.
    QVBrokerMonitorServices::current().openStockFromMonitor = [mainWindow](const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr) {
            w->setIsBroMonitor(true);
            w->swithToModule(1, stock);
        }
    };
    QVDepthBookerServices& offer = QVDepthBookerServices::current();
    offer.showOpenAccountWindow = [router] {
        if (QVDialogHandler* r = router())
            r->webRoutes().showOpenAccountWindow(QString());
    };
    offer.showWebWinWithGoBack = [router](const QString& address, const QSize& size) -> QWidget* {
        QVDialogHandler* r = router();
        return r ? r->showWebWinWithGoBack(address, size) : nullptr;
    };
    offer.showUSInfoDeclaration = [router] {
        if (QVDialogHandler* r = router())
            r->webRoutes().showUSInfoDeclaration();
    };

    // The fast trade window shows the order ticket and the trade maintenance notice; the ticket's
    // quantity presets open the custom quantity editor through the router.
    QVFastDealAccountInfoWC::contentFactory() = [](QWidget* parent) { return QVFastDealVC::content(parent); };
    QVFastDealAccountInfoWC::maintenanceNotice() = [](int tradeType) {
        return QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(tradeType);
    };
    // Its open-account page leads to the market's signed-in account-opening page, with the
    // partner broker's "/account" page as fallback.
    QVOpenNewAccountVC::hooks().openWebTarget = [](const QString& target, const QString& fallback) {
        openLoggedInPage(target, fallback);
    };
    QVOpenNewAccountVC::hooks().accountOpeningUrl = [] { return accountOpeningPageUrl(brokerSiteUrl()); };
    QVTicketServices::current().showTradeNumLockSet = [router](const QVariantMap& info) {
        if (QVDialogHandler* r = router())
            r->showTradeNumLockSet(info);
    };
    // The ticket's unlock button opens the router's trade password window, so that the unlock
    // records the new device and closes the window as every other unlock does.
    QVTicketServices::current().unlockTrade = [router](int tradeType) {
        if (QVDialogHandler* r = router())
            r->dealUnlockAction(true, tradeType);
    };
    // The condition-order window: the ticket's entrance and "用条件单", and the confirmation
    // window's condition-order link.
    QVTicketServices::current().showCondOrder = [router](const QVStockItem& stock, const QVariantMap& baseData) {
        if (QVDialogHandler* r = router())
            r->showCondOrderWithStockItem(stock, baseData);
    };
    QVDealDeteWindow::setCondOrderHook([router](const QVStockItem& stock, const QVariantMap& baseData) {
        if (QVDialogHandler* r = router())
            r->showCondOrderWithStockItem(stock, baseData);
    });
    // The attached take-profit/stop-loss form: the ticket's "附加订单" box and the amendment's panel.
    QVTakeProfitStopLossForm::setFactory(&QVTakeProfitStopLossHook::ticketForm);
    QVTradeModVC::setTakeProfitStopLossFactory(&QVTakeProfitStopLossHook::amendmentPanel);
    // A grid condition's "全部" in the condition-order list: the grid's summary in a popover under
    // the cell, closing when it loses the keyboard.
    QVCondiOrderListVC::setGridOrderInfoOpener([](QVCondiOrderListVC* list, const CondOrder& record, const QRect& cell) {
        auto* info = new QVGridOrderInfoVC;
        info->setCondOrderModel(record);
        auto* pop = new QVPopWindow(QRect(0, 0, 250, 140), list ? list->window() : nullptr);
        pop->setAttribute(Qt::WA_DeleteOnClose);
        pop->setCloseWhenResignKey(true);
        pop->setContentView(info);
        pop->setFrameTopLeftPoint(QPoint(cell.left(), cell.bottom() + 2));
        pop->popUpKeyWindow();
    });
    // The account summary and the positions list: funds pages, unified buying power, the
    // condition-order window and the trade settings through the router, the stock page through
    // the main window.
    QVAccountsServices& accounts = QVAccountsServices::current();
    accounts.fundsAction = [router](int tag) {
        if (QVDialogHandler* r = router())
            r->fastDealFundsAction(tag);
    };
    accounts.unifyPurPower = [router] {
        if (QVDialogHandler* r = router())
            r->createUnifyPurPowerWC();
    };
    accounts.showCondOrder = [router](const QVStockItem& stock, const QVariantMap& baseData) {
        if (QVDialogHandler* r = router())
            r->showCondOrderWithStockItem(stock, baseData);
    };
    accounts.showSettings = [router](int type, int secondIndex) {
        if (QVDialogHandler* r = router()) {
            r->showSettingWindow();
            r->selectSettingWcWithSettingType(type, secondIndex);
        }
    };
    accounts.switchToModule = [mainWindow](int module, const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->swithToModule(module, stock);
    };

    // The quote-permission switch reaches the declarations and the account-opening guide.
    BMPSwitchServices bmp = BMPSwitchServices::current();
    bmp.checkUSInfoDeclaration = [router](bool userAsked) {
        if (QVDialogHandler* r = router())
            r->webRoutes().checkUSInfoDeclaration(userAsked);
    };
    bmp.showOpenAccountWindow = [router](const QString& imageUrl) {
        if (QVDialogHandler* r = router())
            r->webRoutes().showOpenAccountWindow(imageUrl);
    };
    bmp.showOptionDeclarationWindow = [router](const QString& url, std::function<void()> onClose) {
        if (QVDialogHandler* r = router())
            r->webRoutes().showUSOptionDeclaration(url, std::move(onClose));
    };
    bmp.showQuotesMallWin = [] { CommonToolsUI::showGoBuyHqPermissionWin(); };
    bmp.openInBrowser = [](const QString& url) { CommonToolsUI::openUrlOnSafari(url); };
    // The purchase prompt and the no-right answer of the level-2 switch: a centred modal alert
    // answering the chosen button's index (closing it counts as the last button).
    bmp.runAlert = [](const QString& title, const QString& text, const QStringList& buttons) {
        std::unique_ptr<QMessageBox> alert = CommonToolsUI::alertWithMessage(title, text);
        QList<QAbstractButton*> added;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            added << alert->addButton(buttons.at(i), i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        if (!added.isEmpty()) {
            alert->setDefaultButton(qobject_cast<QPushButton*>(added.first()));
            alert->setEscapeButton(added.last());
        }
        alert->exec();
        const qsizetype chosen = added.indexOf(alert->clickedButton());
        return chosen < 0 ? int(std::max<qsizetype>(0, added.size() - 1)) : int(chosen);
    };
    // Customer service with the member's login: the tokenised address, or none when the jump
    // failed (the handler then opens the plain address).
    bmp.webJump = [](const QString& target, std::function<void(const QString&)> done) {
        WebJumpTools::jumpToTarget(target, QString(), [done = std::move(done)](const QString& address, bool loggedIn) {
            if (done)
                done(loggedIn && !address.isEmpty() ? address : QString());
        });
    };
    if (bmp.defaultCustomerServiceUrl.isEmpty())
        bmp.defaultCustomerServiceUrl = brokerSiteUrl();
    BMPSwitchServices::install(bmp);

    // The market lists' hand-offs: the main window's selection and F10, the router's remark and
    // stock alert windows, and the watchlist's group pop-up and display settings.
    MarketListServices lists = MarketListServices::current();
    auto item = [](const std::shared_ptr<QVStockModel>& stock) { return QVStockItem::itemWithItem(*stock); };
    lists.setOptionalGroupInfo = [mainWindow](const QVariantMap& groupInfo) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->setOptionalGroupInfo(groupInfo);
    };
    lists.setCurrentSelectedStockItem = [mainWindow, item](const std::shared_ptr<QVStockModel>& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->setCurrentSelectedStockItem(stock ? std::optional<QVStockItem>(item(stock)) : std::nullopt);
    };
    lists.clearCurrentStockInfo = [mainWindow] {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->clearCurrentStockInfo();
    };
    lists.showF10 = [mainWindow, item](const std::shared_ptr<QVStockModel>& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr; w && stock)
            w->showNewF10Window(item(stock), {});
    };
    lists.showStockRemark = [router, item](const std::shared_ptr<QVStockModel>& stock) {
        if (QVDialogHandler* r = router(); r && stock)
            r->showStockRemarkWin(item(stock));
    };
    lists.showStockWarning = [router, item](const std::shared_ptr<QVStockModel>& stock) {
        if (QVDialogHandler* r = router(); r && stock)
            r->showStockWarningWin(item(stock), 0);
    };
    lists.showNoteColumn = [] {
        QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
        return !watchlist || watchlist->uiComponets().showNoteColumn;
    };
    lists.changeShowNoteState = [] {
        if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
            watchlist->uiComponets().changeShowNoteState();
    };
    const auto items = [item](const QList<std::shared_ptr<QVStockModel>>& stocks) {
        QList<QVStockItem> out;
        for (const auto& s : stocks) {
            if (s)
                out << item(s);
        }
        return out;
    };
    lists.popOptionalGroupWindow = [items](const QList<std::shared_ptr<QVStockModel>>& stocks, int type,
                                           const std::shared_ptr<QVOptionalGroupOperateModel>& source) {
        if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
            watchlist->uiComponets().windows().popOptionalGroupWindowWithStocks(items(stocks), type, source);
    };
    lists.popOptionalGroupWindowWithMenu = [items](const QList<std::shared_ptr<QVStockModel>>& stocks, int type,
                                                   const QList<std::shared_ptr<QVOptionalGroupOperateModel>>& menu) {
        if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
            watchlist->uiComponets().windows().popOptionalGroupWindowWithMenu(items(stocks), type, menu);
    };
    lists.smartShowStateChanged = [] {
        if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
            watchlist->uiComponets().windows().smartshowStateChanged();
    };
    // A board's list in the market module: the side bar to the market tab first, then the jump.
    lists.marketJumpToFirstMenu = [mainWindow](int firstMenu, qint64 secondMenu, const QVStockItem& board) {
        QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr;
        if (!w)
            return;
        if (w->currentTabType() != 0 && w->sideBarVc())
            w->sideBarVc()->selectTabAtIndex(0);
        w->marketJumpToFirstMenu(firstMenu, int(secondMenu), QVariant::fromValue(board));
    };
    MarketListServices::install(lists);

    // Today's order list: the amendment window (with or without the attached order) and the
    // trade unlock of the router.
    QVOrderActionServices& orderActions = QVOrderActionServices::current();
    orderActions.openAmendment = [router](const QVStockItem& stock, int tradeType, const UserTradeModel& order,
                                          const CondOrder* attached) {
        if (QVDialogHandler* r = router())
            r->showDealModifyOrderWc(stock, tradeType, order, attached != nullptr);
    };
    orderActions.titledAlert = &QVOrderActionServices::titledMessageAlert;
    orderActions.unlockTrade = [router](int tradeType) {
        if (QVDialogHandler* r = router())
            r->dealUnlockAction(true, tradeType);
    };

    // The single-stock page's header: the remark editor and the stock alert window of the router,
    // the main window's selection.
    StockDetailServices& detail = StockDetailServices::current();
    detail.showStockRemarkWin = [router](const QVStockModel& stock) {
        if (QVDialogHandler* r = router())
            r->showStockRemarkWin(QVStockItem::itemWithItem(stock));
    };
    detail.showStockWarning = [router](const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showStockWarningWin(stock, 0);
    };
    // The information bar: company data, the news web window, a security from a news page.
    detail.showNewF10Window = [mainWindow](const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->showNewF10Window(stock, {});
    };
    detail.showF10WindowAtPath = [mainWindow](const QVStockItem& stock, const QVariantMap& path) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->showNewF10Window(stock, path);
    };
    detail.showNewsWebWin = [router](const QString& address, const QString& title) {
        QVDialogHandler* r = router();
        if (!r)
            return;
        QVNewsWebWindowCtr* w = r->webRoutes().showNewsWebWin(address);
        if (w && !address.toUpper().contains(QStringLiteral(".XLS")))
            w->setWindowTitle(title);
    };
    detail.openStockPage = [mainWindow](const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->swithToModule(1, stock);
    };
    // The US options tab's buttons: the option chain page and the option analysis page.
    detail.openUsOptionChain = [mainWindow](const QVStockItem& stock, const QString& expireDate) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->jumpToUsOptionWithStock(stock, expireDate);
    };
    // The warrants tab's "more filters": the strategy centre's warrant screener.
    detail.openWarrantScreener = [mainWindow](const QVStockItem& stock, const QStringList& types) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->jumpToWarrantWithStock(stock, types);
    };
    detail.openCountingPage = [mainWindow](int type, const QVStockItem& stock, const QDate& start, const QDate& end) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->jumpToCountingModule(type, {{QStringLiteral("kItemKey"), QVariant::fromValue(stock)},
                                           {QStringLiteral("kStartDateKey"), start},
                                           {QStringLiteral("kEndDateKey"), end}});
    };
    detail.openCountingAnalysisQuery = [mainWindow](const QVStockItem& stock, const QDate& start, const QDate& end) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->jumpToCountingModule(1, {{QStringLiteral("kItemKey"), QVariant::fromValue(stock)},
                                        {QStringLiteral("kStartDateKey"), start},
                                        {QStringLiteral("kEndDateKey"), end}});
    };
    detail.openOptionAnalysis = [mainWindow](const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->jumpToOptionAnalysisWithStock(stock);
    };
    // The broker screens: the estimate window of the analysis tab, and a security opened from the
    // broker monitor's lists.
    detail.showBrokerTradeEstination = [router](const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showBrokerTradeEstination(stock);
    };
    detail.openStockDetailPage = [mainWindow](const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->swithToModule(1, stock);
    };
    detail.setCurrentSelectedStockItem = [mainWindow](const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->setCurrentSelectedStockItem(stock);
    };
    // The page's left column: the compact watchlist at the group the pages share.
    detail.makeCompactWatchlist = [](QWidget* parent, std::function<void(const QVStockItem&)> clicked,
                                     std::function<void(const QVStockItem&)> trade) -> QWidget* {
        QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
        const QString saved = manager ? manager->uiComponets().fastOptSaveGroupId : QString();
        auto* watchlist = QVFasterOptionalVC::fasterOptionalVcWithSource(0, saved, parent);
        watchlist->fastOpHandle = std::move(clicked);
        watchlist->fastOpDealHandle = std::move(trade);
        return watchlist;
    };
    detail.selectInCompactWatchlist = [](QWidget* list, const QVStockItem& stock) {
        if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(list))
            watchlist->selectStockChanged(stock);
    };
    detail.refreshCompactWatchlist = [](QWidget* list) {
        if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(list))
            watchlist->refreshAllStock();
    };
    detail.watchCompactWatchlistStyle = [](QWidget* list, std::function<void()> changed) {
        if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(list))
            watchlist->statesChangedCallback = [changed = std::move(changed)](QVFasterOptionalVC*, const QVariantMap&) {
                changed();
            };
    };
    detail.compactWatchlistShowsCharts = [] {
        QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
        return manager && manager->uiComponets().currentStyle == 0;
    };

    // The tick lists' zoom: the full tick page through the dialog router.
    detail.showPerDealDetail = [router](const QVStockItem& stock, qint64 bfAftType) {
        if (QVDialogHandler* r = router())
            r->showPerDealDetailWithStockItem(stock, int(bfAftType));
    };

    // The remark editor's delay tip: the router's quote-level switch for the security's type.
    QVStockRemarkWC::hooks().switchDelayMarket = [router](qint64 marketType, qint64 stockType) {
        if (QVDialogHandler* r = router())
            r->webRoutes().switchDelayMarke(int(QVBMPSwitchHandle::delaySwitchTypeForMarket(marketType, stockType)));
    };

    // The indicator bars' settings buttons: the router's indicator settings window.
    QVTechIdxSettingsServices indicatorSettings;
    indicatorSettings.selectTechType = [router](qint64 type) {
        if (QVDialogHandler* r = router())
            r->selectTechType(int(type));
    };
    QVTechIdxSettingsServices::install(std::move(indicatorSettings));
    // The chart module of the stock page: the fast trade window, the alert and sectors windows
    // of the router, and the main window's switch to another security (Page Up / Page Down).
    ChartModuleServices& chart = ChartModuleServices::current();
    chart.showFastTradeWin = [mainWindow](const QVStockItem& stock, int type) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->showFastTradeWin(stock, false, type, false, {});
    };
    chart.showStockWarning = [router](const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showStockWarningWin(stock, 0);
    };
    chart.showSpecifiedSectionWin = [router](const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showSpecifiedSectionWin(stock);
    };
    // The panel workspace: the account-opening page of a user without a securities account and
    // the owned-sector window of a stock-detail card.
    qv::PanelServices& panels = qv::PanelServices::current();
    panels.makeAccountOpeningPage = [](QWidget* parent) -> QWidget* {
        return QVTradeAccountStatus::createVCWithFastTrade(false, parent);
    };
    panels.showSpecifiedSectionWin = [router](const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showSpecifiedSectionWin(stock);
    };
    panels.clearCurrentStockInfo = [mainWindow] {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->clearCurrentStockInfo();
    };
    chart.popOptionalGroupWindow = [](const QVStockItem& stock, int type) {
        if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
            watchlist->uiComponets().windows().popOptionalGroupWindowWithStocks({stock}, type, nullptr);
    };
    chart.showSimilarKLineWin = [router](const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->showSimilarKLineWcWithStock(stock);
    };
    chart.beginSimilarFormatK = [router](const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                                         const QList<std::shared_ptr<QVChartRecord>>& records,
                                         std::function<void()> closeBlock) {
        if (QVDialogHandler* r = router())
            r->beginSimilarFormatK(stock, beginDate, endDate, records, std::move(closeBlock));
    };
    chart.openKChooseSimilarPattern = [router](int tab) {
        if (QVDialogHandler* r = router())
            r->openKChooseSimilarPatternWithTab(tab);
    };
    chart.switchToStock = [mainWindow](const QVStockItem& stock) {
        if (QVMainWindowCtr* w = mainWindow ? mainWindow() : nullptr)
            w->swithToModule(kModuleStock, stock);
    };
    // The indicator settings window on a type (a pane's settings button, an overlay row's).
    chart.showTechIdxSettings = [router](qint64 type) {
        if (QVDialogHandler* r = router())
            r->selectTechType(int(type));
    };
    // The order and trade tag pop-up: amendment, order list and trade unlock of the router.
    chart.showDealModifyOrderWc = [router](const QVStockItem& stock, int tradeType, const UserTradeModel& order) {
        if (QVDialogHandler* r = router())
            r->showDealModifyOrderWc(stock, tradeType, order, false);
    };
    chart.popOrderListWcWithInfo = [router](const QVariantMap& info, const QVStockItem& stock) {
        if (QVDialogHandler* r = router())
            r->popOrderListWcWithInfo(info, stock);
    };
    chart.dealUnlockAction = [router](int tradeType) {
        if (QVDialogHandler* r = router())
            r->dealUnlockAction(true, tradeType);
    };
    // The bars around the chart; the module that asks is their delegate.
    chart.makeOverlayBar = [](QWidget* parent, qint64 chartType) -> QWidget* {
        auto* bar = new QVTechIdxOverlayBar(parent);
        bar->setObjectName(QStringLiteral("techIdxOverBar"));
        bar->setChartViewType(chartType);
        bar->setDelegate(dynamic_cast<TechIdxOverlayBarDelegate*>(parent));
        return bar;
    };
    chart.makeSelectorBar = [](QWidget* parent, qint64 chartType) -> QWidget* {
        auto* menu = new QVTechIdxMenuView(chartType, dynamic_cast<QVTechIdxMenuViewDelegate*>(parent), parent);
        menu->setObjectName(QStringLiteral("techMenu"));
        return menu;
    };
    chart.setBarChartType = [](QWidget* bar, qint64 chartType) {
        if (auto* menu = qobject_cast<QVTechIdxMenuView*>(bar))
            menu->setChartViewType(chartType);
        else if (auto* overlay = qobject_cast<QVTechIdxOverlayBar*>(bar))
            overlay->setChartViewType(chartType);
    };
    chart.selectMoreTechIdxType = [](QWidget* bar, qint64 type) {
        if (auto* menu = qobject_cast<QVTechIdxMenuView*>(bar))
            menu->seletMoreTechIdxType(type);
    };
}

} // namespace qv
