// The main window's module switch, navigation, saved module path and content teardown.
#include "app/QVMainWindowCtr.h"

#include "watchlist/compact/QVListWinWC.h"
#include "ui/dialogs/QVMessageWC.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "app/mainwindow/QVStackArea.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "ui/dialogs/QVTodoWC.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "app/dialogs/QVDialogHandler.h"
#include "ui/controls/QVTipsButton.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QApplication>
#include <QLayout>

#include <exception>

namespace {

// Stands in for a missing security: _getDefaultStockItem, didMouseDoubleClick and
// _switchToSavedModule all fall back to this index. The name goes through QVLocalizedString at
// each call, so it is not cached here.
QVStockItem hangSengIndex()
{
    return QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"), QStringLiteral("10001"));
}

// Runs one teardown step; a failure is logged and the next step still runs.
template <class Fn>
void guarded(const char* name, Fn&& fn)
{
    // The second handler takes whatever does not derive from std::exception, so nothing thrown by
    // a step gets out to deallocContent and cuts its sequence short.
    try {
        fn();
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "teardown step" << name << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcApp) << "teardown step" << name << "failed";
    }
}

} // namespace

QVStackArea& QVMainWindowCtr::stack()
{
    return QVStackArea::shareStackManager();
}

// Gives the page object or null, so callers test the result before use. Asking for Strategy or
// Analysis here can build the page; code that only wants to look, such as _currentContentView and
// threeSecondRefresh, reads m_modules directly to avoid that.
QVMainModule* QVMainWindowCtr::module(QVMainModule::Page page)
{
    // The value indexes m_modules below, so both ends of the range are checked first.
    if (page < 0 || page >= QVMainModule::PageCount)
        return nullptr;
    // Strategy and analysis come on first use; the others only with the content set-up.
    if (!m_modules[page] && m_initialState && (page == QVMainModule::Strategy || page == QVMainModule::Analysis))
        m_modules[page] = QVMainModule::create(page, *this, _getDefaultStockItem());
    return m_modules[page].get();
}

// Swaps an item for the data centre's snapshot of the same code. Without a snapshot, or with one
// whose code is empty, the argument comes back unchanged, so the caller always has an item to use.
QVStockItem QVMainWindowCtr::snapshotOrItem(const QVStockItem& stock)
{
    const QVDataCenter::StockPtr snapshot = QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode());
    if (!snapshot || snapshot->securityCode().isEmpty())
        return stock;
    QVStockItem item = QVStockItem::itemWithItem(*snapshot);
    // A bare model made from the code alone keeps the stored name.
    if (item.name().isEmpty())
        item.setName(stock.name());
    // The type is filled in like the name: a snapshot with an empty dataType for HSI.HK takes
    // "10001" from the default item, while a snapshot that has its own type keeps it.
    if (item.dataType().isEmpty())
        item.setDataType(stock.dataType());
    return item;
}

// ---------------------------------------------------------------------------------------------
// Content area

void QVMainWindowCtr::_addSubView(QWidget* view)
{
    if (!view)
        return;
    // Qt hides a widget when its parent changes, so show() has to come after this.
    view->setParent(m_contentBgView);
    m_contentBgView->layout()->addWidget(view);
    view->show();
    // Remembered for _removeCurrentContentView, which falls back to this pointer when the current
    // tab has no module view to offer.
    m_shownView = view;
}

// Call this before changing m_currentTabType or m_isPnaels: the view to remove is looked up from
// those two, and after a change the lookup would name the incoming page instead of the one on
// screen.
void QVMainWindowCtr::_removeCurrentContentView()
{
    QWidget* view = _currentContentView();
    if (!view)
        view = m_shownView;
    if (!view)
        return;
    m_contentBgView->layout()->removeWidget(view);
    view->hide();
    // Without a parent the view no longer belongs to the content area, so it is not deleted with
    // it and can be added again later. It also becomes a top-level widget, hence the hide.
    view->setParent(nullptr);
    if (m_shownView == view)
        m_shownView = nullptr;
}

// Maps the tab and the panels flag to a view without creating a module. A tab with no module
// behind it gives null.
QWidget* QVMainWindowCtr::_currentContentView()
{
    QVMainModule* m = nullptr;
    switch (m_currentTabType) {
    case qv::kModuleMarket:
        m = m_modules[QVMainModule::Market].get();
        break;
    case qv::kModuleStock:
        // The stock tab has two pages, and m_isPnaels decides which of them counts as current.
        m = m_modules[m_isPnaels ? QVMainModule::StockPanels : QVMainModule::StockDetail].get();
        break;
    case qv::kModuleStrategy:
        m = m_modules[QVMainModule::Strategy].get();
        break;
    case qv::kModuleAnalysis:
        m = m_modules[QVMainModule::Analysis].get();
        break;
    case qv::kModuleTrade:
        m = m_modules[QVMainModule::Trade].get();
        break;
    case qv::kModulePanel:
        m = m_modules[QVMainModule::Panel].get();
        break;
    default:
        break;
    }
    return m ? m->view() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Module switch

void QVMainWindowCtr::swithToModule(int module, const std::optional<QVStockItem>& stock)
{
    // With no security both types are 0, so the early return in the stock case does not trigger
    // and the page is still told to show an empty choice.
    const qint64 stockType = stock ? stock->stockType() : 0;
    const qint64 marketType = stock ? stock->marketType() : 0;
    auto select = [this](int tab) {
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(tab);
    };
    switch (module) {
    case qv::kModuleMarket:
        select(0);
        if (QVMainModule* m = this->module(QVMainModule::Market)) {
            m->threeSecondRefresh();
            m->savePreferenceData();
        }
        break;
    case qv::kModuleStock: {
        select(1);
        // For these types only the tab changes: the page keeps the security it had, and the
        // auxiliary windows are not reloaded.
        if (stockType == -1 || marketType == 4)
            return;
        QVMainModule* detail = this->module(QVMainModule::StockDetail);
        QVMainModule* panels = this->module(QVMainModule::StockPanels);
        // Leaves the panels for the detail page when they are up with m_isBroMonitor set. The view
        // is taken down while m_isPnaels is still true, since that flag leads to the panels' view;
        // only then are the flags cleared.
        if (m_isBroMonitor && m_isPnaels && detail && panels) {
            _removeCurrentContentView();
            m_isBroMonitor = false;
            m_isPnaels = false;
            setToolImage(StockPanels, QStringLiteral("QVStock_Panels"));
            m_tools[StockPanels]->setText(QVLocalizedString("切换多股同列"));
            _addSubView(detail->view());
        }
        // The flag is read again because the block above may have cleared it; in that case the
        // security goes to the detail page just put on screen.
        if (m_isPnaels && panels)
            panels->showStock(stock);
        else if (detail)
            detail->showStock(stock);
        // The open auxiliary windows follow the security.
        if (stock && !stock->securityCode().isEmpty())
            dialogHandler().reloadDialoadData(*stock);
        break;
    }
    case qv::kModuleStrategy:
        select(2);
        if (QVMainModule* m = this->module(QVMainModule::Strategy))
            m->savePreferenceData();
        break;
    case qv::kModuleAnalysis:
        select(3);
        if (QVMainModule* m = this->module(QVMainModule::Analysis))
            m->savePreferenceData();
        break;
    case qv::kModuleTrade:
        select(4);
        if (QVMainModule* m = this->module(QVMainModule::Trade))
            m->showStock(stock);
        break;
    case qv::kModulePanel:
        select(5);
        break;
    // Selects no tab. A showFastTradeWin hook, when set, replaces the built-in window altogether.
    case qv::kModuleFastTrade:
        if (m_hooks.showFastTradeWin)
            m_hooks.showFastTradeWin(stock);
        else
            showFastTradeWin(stock, false, 0, false, {});
        break;
    default:
        break;
    }
}

// Does the actual page change: takes the old view down, puts the new one up and, for some tabs,
// records the place in the navigation stack.
void QVMainWindowCtr::sideBarDidClickMenuAtIndex(QVSideBarVC*, int index)
{
    // A click on the tab already shown ends here, so its view is not removed and added again and
    // no second path is pushed.
    if (index == m_currentTabType || index < 0 || index > qv::kModulePanel)
        return;
    m_tools[StockPanels]->setVisible(index == qv::kModuleStock);
    // Must run while m_currentTabType still holds the old tab, because the view to remove is found
    // through it.
    _removeCurrentContentView();
    QVariantMap path;
    // The module is the shown one before its page becomes visible: the places the page reports
    // while it comes up are the user's.
    m_currentTabType = index;
    switch (index) {
    case qv::kModuleMarket:
        if (QVMainModule* m = module(QVMainModule::Market)) {
            _addSubView(m->view());
            m_currentTabType = index;
            m->savePreferenceData();
        }
        break;
    case qv::kModuleStock: {
        QVMainModule* page = module(m_isPnaels ? QVMainModule::StockPanels : QVMainModule::StockDetail);
        if (page) {
            _addSubView(page->view());
            page->becameVisible();
        }
        // Only when no stock path has been remembered yet is one built, with type 1, "0" for each
        // of the three menus and the detail page's security if it has one. After that,
        // refreshPageCacheForSlideType keeps the path up to date, and coming back to the tab
        // pushes the last place.
        if (m_saveLastStockDic.isEmpty()) {
            QVMainModule* detail = module(QVMainModule::StockDetail);
            const std::optional<QVStockItem> shown = detail ? detail->currentStock() : std::nullopt;
            m_saveLastStockDic = QVStackArea::paramViewWithModuleType(
                1, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                shown ? qv::stockVariant(*shown) : QVariant());
        }
        path = m_saveLastStockDic;
        break;
    }
    case qv::kModuleStrategy:
    case qv::kModuleAnalysis:
        if (QVMainModule* m = module(index == qv::kModuleStrategy ? QVMainModule::Strategy : QVMainModule::Analysis)) {
            _addSubView(m->view());
            m_currentTabType = index;
            m->savePreferenceData();
        }
        break;
    case qv::kModuleTrade:
        if (QVMainModule* m = module(QVMainModule::Trade)) {
            _addSubView(m->view());
            m->becameVisible();
        }
        path = QVStackArea::paramViewWithModuleType(index);
        break;
    case qv::kModulePanel:
        if (QVMainModule* m = module(QVMainModule::Panel))
            _addSubView(m->view());
        path = QVStackArea::paramViewWithModuleType(index);
        break;
    default:
        break;
    }
    m_currentTabType = index;
    if (index == qv::kModuleTrade)
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Trade_TradeTab"));
    else if (index == qv::kModulePanel)
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Trade_PanelTab"));
    // The market, strategy and analysis cases leave the path empty, so nothing is pushed for them
    // at this point.
    if (!path.isEmpty())
        stack().pushPreView(path);
}

void QVMainWindowCtr::refreshPageCacheForSlideType(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                                   const QVariant& thirdMenu, const QVariant& model)
{
    const QVariantMap path = QVStackArea::paramViewWithModuleType(module, firstMenu, secondMenu, thirdMenu, model);
    // The stock path is kept even when another tab is shown, because sideBarDidClickMenuAtIndex
    // pushes it on the next visit to the stock tab.
    if (module == qv::kModuleStock)
        m_saveLastStockDic = path;
    // A page that changes while another module is shown (a hidden market page loading its tabs)
    // is not where the user is: only the shown module's places go on the way back, so the page
    // kept over a skin change or a restart is the one on screen.
    if (module != m_currentTabType)
        return;
    stack().pushPreView(path);
}

void QVMainWindowCtr::stockItemChangeBlock(const QVStockItem& stock, bool needRefreshDealDetailVc)
{
    // An item without a code leaves both the group info and the selected security as they were.
    if (stock.securityCode().isEmpty())
        return;
    // Replaces the whole group info with a selection of one: a system group with an empty id that
    // holds just this security.
    m_optionalGroupInfo = {{QStringLiteral("isOptionMarketType"), false},
                           {QStringLiteral("isSystemGroup"), true},
                           {QStringLiteral("selectItems"), QVariantList{qv::stockVariant(stock)}},
                           {QStringLiteral("groupId"), QString()}};
    setCurrentSelectedStockItem(stock);
    // Another security on the page: an open tick-detail window follows it.
    if (needRefreshDealDetailVc)
        dialogHandler().preDealDetailPageChangeCode(stock);
}

// Toggles the stock tab between the detail page and the panels. Both must exist, since the
// security is handed from one to the other; otherwise nothing changes.
void QVMainWindowCtr::stockPanelsAction()
{
    QVMainModule* detail = module(QVMainModule::StockDetail);
    QVMainModule* panels = module(QVMainModule::StockPanels);
    if (!detail || !panels)
        return;
    // Comes before the flag is flipped: with the new value the lookup would find the page about to
    // be shown and leave the old one in the layout.
    _removeCurrentContentView();
    m_isPnaels = !m_isPnaels;
    if (!m_isPnaels) {
        setToolImage(StockPanels, QStringLiteral("QVStock_Panels"));
        m_tools[StockPanels]->setText(QVLocalizedString("切换多股同列"));
        _addSubView(detail->view());
        // Back to the detail page: it loads only a security it does not show already.
        const std::optional<QVStockItem> picked = panels->currentStock();
        const std::optional<QVStockItem> shown = detail->currentStock();
        // With HSI.HK and type 10001 on both sides nothing is loaded. The same code with another
        // dataType counts as a different security, and if either side is empty the panels' choice
        // is passed on as it is.
        if (!picked || !shown || picked->securityCode() != shown->securityCode() || picked->dataType() != shown->dataType())
            detail->showStock(picked);
    } else {
        setToolImage(StockPanels, QStringLiteral("QVStock_Panel"));
        m_tools[StockPanels]->setText(QVLocalizedString("切换个股详情"));
        _addSubView(panels->view());
        panels->becameVisible();
        panels->showStock(detail->currentStock());
    }
}

void QVMainWindowCtr::didMouseDoubleClick(const std::optional<QVStockItem>& stock)
{
    // No item, or one with an empty code, becomes the Hang Seng index, so the page always gets a
    // code to load.
    const QVStockItem item = stock && !stock->securityCode().isEmpty() ? *stock : hangSengIndex();
    // Flipped first, so that swithToModule then sees the new m_isPnaels when it picks the page
    // that receives the item.
    stockPanelsAction();
    swithToModule(qv::kModuleStock, item);
}

void QVMainWindowCtr::marketJumpToFirstMenu(int firstMenu, int secondMenu, const QVariant& thirdMenuDic)
{
    // Menu numbers travel as text, so 2 and 1 become "2" and "1". The dictionary goes into the
    // path's model slot and the third menu stays empty. The tab itself is not selected here.
    if (QVMainModule* m = module(QVMainModule::Market))
        m->selectPath(QVStackArea::paramViewWithModuleType(0, QString::number(firstMenu), QString::number(secondMenu),
                                                           QVariant(), thirdMenuDic),
                      QVStockItem());
}

void QVMainWindowCtr::jumpToModule(int module, const QVariantMap& detailInfo)
{
    if (module < 0 || module >= 7)
        return;
    if (m_sideBarVc)
        m_sideBarVc->selectTabAtIndex(module);
    // Only the strategy page takes detailInfo; for the other modules the jump is just the tab
    // selection above.
    if (module == qv::kModuleStrategy)
        if (QVMainModule* m = this->module(QVMainModule::Strategy)) {
            // The type key fills the first menu and the detail info goes into the model slot; the
            // two middle menus stay empty.
            QVariantMap path = QVStackArea::paramViewWithModuleType(2, detailInfo.value(QStringLiteral("kStrategyTypeKey")),
                                                                    QVariant(), QVariant(),
                                                                    detailInfo.value(QStringLiteral("kStrategyDetailInfoKey")));
            // The warrant screener's condition sections and bear flag, when the jump has them.
            for (const QString& key : {QStringLiteral("sectionArray"), QStringLiteral("isBear")})
                if (detailInfo.contains(key))
                    path.insert(key, detailInfo.value(key));
            m->selectPath(path, QVStockItem());
        }
}

void QVMainWindowCtr::threeSecondRefresh()
{
    // Only the module on screen is refreshed. The slots are read directly, so a refresh never
    // creates the strategy or analysis page.
    switch (m_currentTabType) {
    case qv::kModuleMarket:
        if (m_modules[QVMainModule::Market])
            m_modules[QVMainModule::Market]->threeSecondRefresh();
        break;
    case qv::kModuleStock:
        // The page shown on the stock tab: the detail page or the multi-stock panels.
        if (QVMainModule* m = m_modules[m_isPnaels ? QVMainModule::StockPanels : QVMainModule::StockDetail].get())
            m->threeSecondRefresh();
        break;
    case qv::kModuleStrategy:
        if (m_modules[QVMainModule::Strategy])
            m_modules[QVMainModule::Strategy]->threeSecondRefresh();
        break;
    case qv::kModuleAnalysis:
        if (m_modules[QVMainModule::Analysis])
            m_modules[QVMainModule::Analysis]->threeSecondRefresh();
        break;
    case qv::kModuleTrade:
        if (m_modules[QVMainModule::Trade])
            m_modules[QVMainModule::Trade]->threeSecondRefresh();
        break;
    case qv::kModulePanel:
        if (m_modules[QVMainModule::Panel])
            m_modules[QVMainModule::Panel]->threeSecondRefresh();
        break;
    default:
        break;
    }
    // Outside the switch, so the status bar is refreshed whichever tab is shown.
    if (m_qvStatusBar)
        m_qvStatusBar->refreshEvent();
}

void QVMainWindowCtr::stocksInterfaceJump(const QVStockItem& stock)
{
    if (m_sideBarVc)
        m_sideBarVc->selectTabAtIndex(qv::kModuleStock);
    // Feeds whichever stock page is active and, unlike swithToModule, neither leaves the panels
    // nor reloads the auxiliary windows.
    QVMainModule* page = module(m_isPnaels ? QVMainModule::StockPanels : QVMainModule::StockDetail);
    if (page)
        page->showStock(stock);
}

void QVMainWindowCtr::goBack()
{
    // Replays the path through the same routine that restores the saved one, so the same checks
    // and market tab fallback apply. With no entry on the stack nothing happens.
    if (const std::optional<QVariantMap> top = stack().getTop())
        _switchToSavedModule(*top);
}

// ---------------------------------------------------------------------------------------------
// Saved module path

std::optional<QVariantMap> QVMainWindowCtr::_getPrefDictBeforeQuit() const
{
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kCurrentViewBeforeQuit);
    // Nothing stored and a value of another type both give no record; jumpToSavedModule tells the
    // two apart by looking at the raw value.
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QVariantMap record = stored.toMap();
    // _saveLastStayPagePathPreference stores a security as a small dictionary. It is turned back
    // into a stock variant here, so that readers such as _getDefaultStockItem can test it with
    // isStockVariant.
    if (const std::optional<QVStockItem> security = qv::stockFromVariant(record.value(qv::kPathModel));
        security && record.value(qv::kPathModel).typeId() == QMetaType::QVariantMap)
        record.insert(qv::kPathModel, qv::stockVariant(*security));
    return record;
}

// The security handed to a strategy or analysis page when module() creates it: the one in the
// saved path if there is one, otherwise the Hang Seng index, in both cases refreshed from the data
// centre.
QVStockItem QVMainWindowCtr::_getDefaultStockItem() const
{
    QVStockItem stock = hangSengIndex();
    if (const std::optional<QVariantMap> record = _getPrefDictBeforeQuit())
        if (qv::isStockVariant(record->value(qv::kPathModel)))
            stock = record->value(qv::kPathModel).value<QVStockItem>();
    return snapshotOrItem(stock);
}

void QVMainWindowCtr::jumpToSavedModule()
{
    // While the first-login flag is set no page is restored, except during a theme rebuild, which
    // has to bring the user back to the page they were on.
    if (!m_rebuildingForTheme && QVPreferenceManager::getPreferenceValueByKey(kIsFirstLogin).toBool())
        return;
    const std::optional<QVariantMap> record = _getPrefDictBeforeQuit();
    // A value that is not a dictionary is still passed on, so that it ends at the market tab with
    // a log line. With nothing stored, no tab is selected at all.
    if (record)
        _switchToSavedModule(*record);
    else if (QVPreferenceManager::getPreferenceValueByKey(kCurrentViewBeforeQuit).isValid())
        _switchToSavedModule(QVPreferenceManager::getPreferenceValueByKey(kCurrentViewBeforeQuit));
}

void QVMainWindowCtr::_switchToSavedModule(const QVariant& value)
{
    auto marketTab = [this] {
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(0);
    };
    // A record that is not a dictionary, names no module we have or an unusable security
    // brings the user back to the market tab.
    if (value.typeId() != QMetaType::QVariantMap) {
        if (value.isValid())
            qCInfo(lcApp) << "saved module path is not a dictionary: market tab";
        marketTab();
        return;
    }
    const QVariantMap path = value.toMap();
    // An empty dictionary is not treated as a bad record: the current tab stays.
    if (path.isEmpty())
        return;
    const QVariant model = path.value(qv::kPathModel);
    const std::optional<QVStockItem> security = qv::stockFromVariant(model);
    // Only a stock variant or a dictionary with a securityCode counts as naming a security. Other
    // models, such as the dictionary marketJumpToFirstMenu puts in that slot, are not held to the
    // security check.
    const bool namesSecurity = qv::isStockVariant(model)
                               || (model.typeId() == QMetaType::QVariantMap
                                   && model.toMap().contains(QStringLiteral("securityCode")));
    int moduleType = qv::pathModuleType(path.value(qv::kPathModuleType));
    // A record without a module type means the market, type 0. If the key is there but yields a
    // negative type, the record is rejected below.
    if (moduleType < 0 && !path.contains(qv::kPathModuleType))
        moduleType = 0;
    if (moduleType < 0 || moduleType > qv::kModulePanel
        || (namesSecurity && (!security || !QVStockItem::isEffective(&*security)))) {
        qCInfo(lcApp) << "saved module path names no module or security of ours: market tab";
        marketTab();
        return;
    }
    switch (moduleType) {
    case qv::kModuleMarket:
        marketTab();
        if (QVMainModule* m = module(QVMainModule::Market))
            m->selectSavedPath(path, QVStockItem());
        break;
    case qv::kModuleStock: {
        // A stock path that carries no security opens on the Hang Seng index.
        const QVStockItem stock = snapshotOrItem(security ? *security : hangSengIndex());
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(1);
        if (QVMainModule* m = module(QVMainModule::StockDetail))
            m->selectPath(path, stock);
        break;
    }
    case qv::kModuleStrategy:
    case qv::kModuleAnalysis:
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(moduleType);
        if (QVMainModule* m = module(moduleType == qv::kModuleStrategy ? QVMainModule::Strategy : QVMainModule::Analysis))
            m->selectPath(path, QVStockItem());
        break;
    case qv::kModuleTrade:
    case qv::kModulePanel:
        // These two have no inner path to restore, so selecting the tab is all that is done.
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(moduleType);
        break;
    default:
        break;
    }
}

// Needs the modules still alive, which is why deallocContent calls it first. The detail slot is
// read directly, so saving skips a page that does not exist.
void QVMainWindowCtr::saveContent()
{
    if (QVMainModule* detail = m_modules[QVMainModule::StockDetail].get())
        detail->saveData();
    if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
        watchlist->saveOptionalStocksToDB();
    _saveLastStayPagePathPreference();
}

QVariantMap QVMainWindowCtr::stockPath(const QVStockItem& stock) const
{
    // Turns a null string into an empty one, so all three stored fields hold a real string.
    auto text = [](const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; };
    return {{QStringLiteral("securityCode"), text(stock.securityCode())},
            {QStringLiteral("name"), text(stock.name())},
            {QStringLiteral("dataType"), text(stock.dataType())}};
}

void QVMainWindowCtr::_saveLastStayPagePathPreference()
{
    const std::optional<QVariantMap> current = stack().getCurrentViewInstance();
    // With no current path the previously saved record stays in the preferences and is not
    // overwritten by an empty one.
    if (!current || current->isEmpty())
        return;
    QVariantMap record = *current;
    const QVariant model = record.value(qv::kPathModel);
    if (qv::isStockVariant(model)) {
        QVStockItem stock = model.value<QVStockItem>();
        if (qv::pathModuleType(record.value(qv::kPathModuleType)) == qv::kModuleStock
            && CommonTools::isUSOptionTypeStockType(int(stock.marketType()), int(stock.stockType()))) {
            // A US option is remembered as its underlying when that one's snapshot is at hand.
            QVDataCenter& centre = QVDataCenter::shareInstance();
            // Two lookups are needed, the option's snapshot and then that of its related code. If
            // either is missing, the option itself is stored.
            if (const QVDataCenter::StockPtr option = centre.getStockWithStockCode(stock.securityCode()))
                if (const QVDataCenter::StockPtr underlying = centre.getStockWithStockCode(option->relatedSecurityCode());
                    underlying && !underlying->securityCode().isEmpty())
                    stock = QVStockItem::itemWithItem(*underlying);
        }
        // Only a security model is reduced to the plain code, name and type dictionary; any other
        // model is saved as it stands.
        record.insert(qv::kPathModel, stockPath(stock));
    }
    QVPreferenceManager::setPreferenceValue(record, kCurrentViewBeforeQuit);
}

// ---------------------------------------------------------------------------------------------
// Teardown

void QVMainWindowCtr::_closeAllWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over and receive no close event.
        if (!w->isWindow() || !w->isVisible())
            continue;
        // The hook lets chosen windows survive; when it is not set, no visible window is exempt.
        if (m_hooks.keepOnTeardown && m_hooks.keepOnTeardown(w))
            continue;
        w->close();
    }
}

// The order matters: state is saved while the pages still exist, views leave the content area
// before their modules are released, and the flags are reset after the parts are gone. Each step
// is guarded on its own, so a failing one does not keep the rest from running.
void QVMainWindowCtr::deallocContent()
{
    guarded("saveContent", [this] { saveContent(); });
    guarded("_closeAllWindows", [this] { _closeAllWindows(); });
    guarded("contentBgView", [this] {
        m_shownView = nullptr;
        // takeAt hands over the layout item, which must be deleted here. Deleting it does not
        // delete the widget, which is only hidden and detached.
        while (QLayoutItem* item = m_contentBgView->layout()->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->setParent(nullptr);
            }
            delete item;
        }
    });
    guarded("modules", [this] {
        for (auto& m : m_modules)
            m.reset();
        // The remembered stock path goes with the modules, so the next visit to the stock tab
        // builds a new one and starts on the detail page.
        m_isPnaels = false;
        m_saveLastStockDic.clear();
    });
    guarded("delllocDialog", [this] {
        if (m_dialogHandler)
            m_dialogHandler->delllocDialog();
    });
    guarded("unregisteHotKeys", [] {
        if (QVShortcutDataCenter* keys = QVShortcutDataCenter::current())
            keys->unregisteHotKeys();
    });
    guarded("messageWC", [this] { m_messageWC.reset(); });
    guarded("listWC", [this] { m_listWC.reset(); });
    guarded("todoWC", [this] { m_todoWC.reset(); });
    guarded("stockSearchVc", [this] { m_stockSearchVc.reset(); });
    guarded("sideBarVc", [this] { m_sideBarVc.reset(); });
    guarded("qvStatusBar", [this] { m_qvStatusBar.reset(); });
    m_currentTabType = 0;
    // From here on module() no longer creates the strategy or analysis page on request.
    m_initialState = false;
    // Called last, so the hook finds the modules released and the tab and set-up flags already
    // reset.
    if (m_hooks.contentTornDown)
        guarded("contentTornDown", [this] { m_hooks.contentTornDown(); });
}
