/*
 * Runs the US market page, turning a list type from 2000 to 2013 into a tab, a page and a data
 * request. Tab changes go through marketTabViewDidSelectIndex, which translates the bar position
 * to a type, swaps the page when needed, starts loading and saves the choice. Menus, grids and
 * second-level jumps store the chosen item on its list first and only then relabel or select the
 * tab, so the handler finds the new item when it loads. Several types share one list page, which
 * is why rows and second-level state are reset at a change. m_currentListType tells the later
 * steps whether a switch has already happened.
 */
#include "market/home/QVUSMarket.h"

#include "market/home/MarketHomeChoices.h"
#include "market/hot/QVHotDashboardPage.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kUsHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");

// 2007 and 2010 are left out because each has a page of its own; the types accepted here share the
// one QVSubUSStockVC.
bool usStockListType(qint64 t) { return (t >= 2001 && t <= 2006) || t == 2008 || t == 2009; }
bool usSectionType(qint64 t) { return t >= 2011 && t <= 2013; }

// An empty code, as a first-level entry has, gives an invalid QVariant, so the type is saved
// without an item.
QVariant usSavedItem(const QString& code, const QString& name, const QString& dataType)
{
    return code.isEmpty() ? QVariant() : QVariant::fromValue(QVStockItem::itemWithCode(code, name, dataType));
}

} // namespace

QVUSMarket::QVUSMarket(QWidget* parent) : QVMarketHomePage(2, parent)
{
    setObjectName(QStringLiteral("QVUSMarket"));
    m_menuInfo = {{2000, QStringLiteral("热门")},     {2001, QStringLiteral("全部美股")},
                  {2002, QStringLiteral("纽交所")},   {2003, QStringLiteral("美交所")},
                  {2004, QStringLiteral("纳斯达克")}, {2005, QStringLiteral("中概股")},
                  {2006, QStringLiteral("ETF")},      {2007, QStringLiteral("可融资融券股票")},
                  {2008, QStringLiteral("OTC市场")},  {2009, QStringLiteral("美股窝轮")},
                  {2010, QStringLiteral("夜盘")},     {2011, QStringLiteral("全部指数")},
                  {2012, QStringLiteral("行业")},     {2013, QStringLiteral("概念")}};
    // The callback folds the arrow of the tab the menu belongs to; the type is fixed here because
    // the menu itself does not know its tab.
    m_indexListMenu = qv::makeChoiceMenu(this, QStringLiteral("usIndexListMenu"), [this] { foldArrow(2011); });
    m_finaListMenu = qv::makeChoiceMenu(this, QStringLiteral("usFinaListMenu"), [this] { foldArrow(2007); });
    m_areaETFArr = makeAreaETFTable();
    setupMenuView();
    // The dashboard's place is shown first.
    addSubView(hotVc(), false);
    m_currentListType = 2000;
    m_ETFMenu = setupETFMenu();

    // This observer is removed by its owner pointer, while the permission observer below is
    // removed by the id kept in m_permissionObserver. Both lambdas capture this, so both must be
    // gone before the page is.
    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification&) { hqInitSuccess(); },
                                                      kUsHqInitSuccess);
    m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification,
        [this](const QVNotification& n) { hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt()); });
}

QVUSMarket::~QVUSMarket()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
    // The menu is held by a shared_ptr and may outlive this page, so its raw pointer back to the
    // page is cleared.
    if (m_ETFMenu)
        m_ETFMenu->setMenuDelegate(nullptr);
}

// The order of this list is the tab order, so a position is not the type minus 2000. With the
// overnight tab, 2006 is at position 10 and 2011 at 11; without it they move to 9 and 10. Convert
// with positionOfType or m_menuTypes.
QList<qint64> QVUSMarket::menuTypesFor(bool overnight)
{
    QList<qint64> types{2000, 2001, 2002, 2003, 2004, 2005, 2007, 2008, 2009, 2010, 2006, 2011, 2012, 2013};
    if (!overnight)
        types.removeOne(2010);
    return types;
}

void QVUSMarket::setupMenuView()
{
    // Both the user's night permission and the configuration switch are needed. Either can change
    // while the page lives, so the bar is rebuilt instead of being patched.
    const bool overnight = UserModel::currentUser().marketPermission().usNightPermission
                           && QVClientConfig::shareClientConfig().HQ_US_24H() == 1;
    buildBar(menuTypesFor(overnight));
    // Negative when the current type has left the bar, as 2010 does once the overnight permission
    // is lost; no button is highlighted then.
    const int p = positionOfType(m_currentListType);
    if (p >= 0 && m_marketTabView) {
        // The new bar highlights the current type without a report.
        m_marketTabView->deselectAll();
        m_marketTabView->btnViews().value(p)->setSelected(true);
    }
}

int QVUSMarket::searchTabIndexWithType(qint64 t) const
{
    return std::max(0, positionOfType(t));
}

QVUSSectionList* QVUSMarket::usSectionVC()
{
    // Tested before ensureList so that the first-level state is set only when the page is made.
    // Later calls must not reset it, since the list may be showing a board's or an index's
    // members.
    if (!m_sectionVC) {
        ensureList(m_sectionVC);
        m_sectionVC->setIsSecondList(false);
    }
    return m_sectionVC;
}

QVUSFinancingStocksVc* QVUSMarket::financingStocksVc()
{
    if (!m_financingVC) {
        ensureList(m_financingVC);
        // Gives a new page the first margin entry as its selection, so it has one before its first
        // request. finacingItems() must not be empty here.
        m_financingVC->setSelectItem(QVBaseMarketListModel::convertStockItemToBlinkModel(finacingItems().first()));
    }
    return m_financingVC;
}

// Maps a type to its page and creates that page on first use. The dashboard type 2000 and unknown
// types give null, so callers that can meet them must test the result.
QVMarketListPage* QVUSMarket::pageForListType(qint64 t)
{
    if (usStockListType(t))
        return usStockVC();
    if (t == 2007)
        return financingStocksVc();
    if (t == 2010)
        return overNightStocksVc();
    if (usSectionType(t))
        return usSectionVC();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Tab selection

void QVUSMarket::showStockList(qint64 t, bool attach)
{
    QVSubUSStockVC* list = usStockVC();
    // attach is false when the change stays within 2001 to 2006: the shared page is already in
    // place and only its content changes.
    if (attach)
        addSubView(list, true);
    list->setIsFirstIn(true);
    list->setStockListType(t);
    // Only the ETF type has a second level here. The other types clear it, or a region chosen
    // under ETF would stay in force on the shared page.
    list->setSecondItem(t == 2006 ? list->etfItem() : nullptr);
    // Emptied and redrawn before the request, so the previous type's rows do not stand under the
    // new tab while data is on its way.
    list->listModel().dataArrM().clear();
    list->reloadData();
    list->requestStockFundationInfoList();
    list->tableViewTypeChanged();
    list->updatePermissionUI();
}

void QVUSMarket::showOtherList(QVMarketListPage* list, qint64 t)
{
    // Attached every time, because a change to 2007 or 2010 never counts as staying on the same
    // page and the old one has just been removed.
    addSubView(list, true);
    list->setIsFirstIn(true);
    list->setStockListType(t);
    list->listModel().dataArrM().clear();
    list->reloadData();
    list->requestStockFundationInfoList();
    list->tableViewTypeChanged();
    list->updatePermissionUI();
}

void QVUSMarket::marketTabViewDidSelectIndex(QVMarketTabView*, int p)
{
    if (p < 0 || p >= m_menuTypes.size())
        return;
    const qint64 t = m_menuTypes[p];
    const qint64 old = m_currentListType;
    // Choosing the current tab again does nothing, except while hqPermissionSwitch holds
    // m_needForceSel to make the same type load again.
    if (t == old && !m_needForceSel)
        return;
    // The push subscription belongs to the rows being left, so it is cancelled before they are
    // cleared or the page is taken away.
    if (usSectionType(old) && m_sectionVC)
        m_sectionVC->listModel().cancelSubscribePush();
    // Whether the page on show can stay. 2002 to 2005 keeps the stock page and 2012 to 2011 keeps
    // the section page, but 2005 to 2008 removes and attaches again, although both use the stock
    // page.
    const bool keep = t < 2007 ? (old >= 2001 && old <= 2006 && t >= 2001 && t <= 2006)
                               : (usSectionType(old) && usSectionType(t));
    if (!keep)
        removeShown();
    // Set before loading. Callers that relabel or select a tab compare this value afterwards to
    // learn whether the switch took place.
    m_currentListType = t;
    QVariant item;
    if (t == 2000) {
        addSubView(hotVc(), false);
        // Refreshes on entry whatever the hour; the tick passes the trading state here instead.
        hotVc()->threeSecondsRefresh(true);
    } else if (usStockListType(t)) {
        showStockList(t, !keep);
    } else if (t == 2007 || t == 2010) {
        showOtherList(pageForListType(t), t);
    } else if (usSectionType(t)) {
        QVUSSectionList* list = usSectionVC();
        if (!keep)
            addSubView(list, true);
        list->setIsFirstIn(true);
        if (t == 2012 || t == 2013) {
            // Industry and concept each remember their own item. One with a code opens the second
            // level, the members of that board; an empty code shows the list of boards.
            const QVBaseMarketListModel::Row kind = t == 2012 ? list->industryItem() : list->conceptItem();
            list->setStockListType(t);
            list->setSecondItem(kind);
            list->setIsSecondList(!qv::rowSecurityCode(kind).isEmpty());
            list->listModel().dataArrM().clear();
            list->reloadData();
            list->threeSecondEvent();
        } else {
            const QVBaseMarketListModel::Row second = list->listModel().secondItem();
            if (second) {
                list->setIsSecondList(!qv::rowSecurityCode(second).isEmpty());
                // With no index position remembered, it is recovered from the name of the item the
                // list still holds. If that name is fourth among indexItems(), the tag becomes 3;
                // without a match it stays -1.
                if (m_tmpIndexTag < 0 && second->stockModel()) {
                    const int named = qv::indexOfItemNamed(indexItems(), second->stockModel()->name());
                    if (named >= 0)
                        m_tmpIndexTag = named;
                }
            }
            list->setStockListType(2011);
            list->setSecondItem(list->indexItem());
            // Computed again from the index item, since the item held before may have belonged to
            // industry or concept.
            list->setIsSecondList(!qv::rowSecurityCode(list->indexItem()).isEmpty());
            list->listModel().dataArrM().clear();
            list->reloadData();
            list->requestStockFundationInfoList();
        }
        list->tableViewTypeChanged();
        list->updatePermissionUI();
        // Read back from the list so that what is saved is the item on show. At the first level
        // there is no code, and only the type is saved.
        const QVBaseMarketListModel::Row second = list->listModel().secondItem();
        if (hasCode(second))
            item = usSavedItem(second->stockModel()->securityCode(), second->stockModel()->name(),
                               second->stockModel()->dataType());
    }
    saveData(t, item);
}

// ---------------------------------------------------------------------------------------------
// Tick, data restart, permissions

void QVUSMarket::tick()
{
    const qint64 t = m_currentListType;
    if (t == 2000) {
        // The dashboard is called on each tick and told whether the US market is trading; the list
        // pages below are skipped outright when there is nothing to do.
        hotVc()->threeSecondsRefresh(KLineCommon::isTradingTimeWithMarketType(2, 0));
        return;
    }
    QVMarketListPage* list = pageForListType(t);
    // Only the page on show is refreshed, so a list that is current but not attached sends no
    // requests.
    if (!list || list != m_shown)
        return;
    // Outside trading hours a list with rows is left alone, while an empty one keeps asking until
    // its first rows arrive.
    if (hasRows(list) && !KLineCommon::isTradingTimeWithMarketType(2, 0))
        return;
    if (usSectionType(t)) {
        list->listModel().refreshStockWarningSign();
        list->threeSecondEvent();
    } else {
        list->threeSecondEvent();
        list->listModel().refreshStockWarningSign();
    }
}

void QVUSMarket::requestStockList()
{
    if (m_firstHKRequest)
        return;
    const qint64 t = m_currentListType;
    if (t >= 2001 && t <= 2006)
        usStockVC()->requestStockFundationInfoList();
    else if (usSectionType(t))
        usSectionVC()->requestStockFundationInfoList();
    // Set even if the current tab, such as the dashboard, asked for nothing; a tab opened later
    // sends its own request.
    m_firstHKRequest = true;
}

void QVUSMarket::hqInitSuccess()
{
    // Lowered first, or requestStockList would return at once and the list would not be requested
    // again after the quote service restarts.
    m_firstHKRequest = false;
    requestStockList();
}

void QVUSMarket::hqPermissionSwitch(int mask)
{
    // mask is a set of bits; a change that touches neither US permission leaves the bar and list
    // as they are.
    if (!(mask & (QVMarketPermission::DisplayUSMarket | QVMarketPermission::USNight)))
        return;
    setupMenuView();
    // The type is usually unchanged, and the selection handler would ignore it without this flag.
    // If 2010 has just vanished, searchTabIndexWithType gives 0 and the page falls back to the
    // dashboard. The flag is up only for this one call, so ordinary clicks on the current tab stay
    // without effect.
    m_needForceSel = true;
    m_marketTabView->selectTabAtIndex(searchTabIndexWithType(m_currentListType));
    m_needForceSel = false;
}

// ---------------------------------------------------------------------------------------------
// Index and margin menus

QList<QVStockItem> QVUSMarket::indexItems()
{
    return configuredIndexItems(QStringLiteral("USIndexList"), QStringLiteral("20001"));
}

QPoint QVUSMarket::menuPoint(QVMarketTabViewBtnView* button) const
{
    return qv::menuPointUnder(anchorOf(button));
}

void QVUSMarket::openMenu(QVMarketTabViewBtnView* button, bool index)
{
    QMenu* menu = index ? m_indexListMenu : m_finaListMenu;
    // A tag of -1, nothing chosen yet, marks the first entry.
    const int remembered = std::max(0, index ? m_tmpIndexTag : m_tmpFinaTag);
    // Filled anew at every opening, so the entries follow the current configuration. With
    // m_menusShown off, the menu is filled but does not pop up.
    qv::fillChoiceMenu(menu, index ? indexItems() : finacingItems(), remembered, this,
                       [this, index](int i) { index ? indexListClick(i) : finacingItemClick(i); });
    if (m_menusShown)
        menu->popup(menuPoint(button));
}

void QVUSMarket::indexListClick(int k)
{
    // Only a repeat of the remembered entry on the current tab is ignored; from another tab the
    // same entry must still bring the index list up.
    if (m_tmpIndexTag >= 0 && k == m_tmpIndexTag && m_currentListType == 2011)
        return;
    const QList<QVStockItem> items = indexItems();
    if (k < 0 || k >= items.size() || positionOfType(2011) < 0)
        return;
    m_tmpIndexTag = k;
    const QVStockItem& entry = items[k];
    QVUSSectionList* list = usSectionVC();
    // Must come before the relabelling, which can switch the tab and make the selection handler
    // load whatever index item is stored.
    list->storeItemOfListType(2011, QVBaseMarketListModel::convertStockItemToBlinkModel(entry));
    // Taken before relabel because relabel can change the type. Coming from 2001 it is false; if
    // relabel then switches to 2011, both branches below are skipped, as the handler has already
    // loaded the list. Only a click made on 2011 itself reloads here.
    const bool current = m_currentListType == 2011;
    // Relabelling selects the tab: a switch shows the new index with its own request.
    relabel(2011, entry.name());
    if (m_currentListType != 2011) {
        m_marketTabView->selectTabAtIndex(positionOfType(2011));
    } else if (current) {
        list->setSecondItem(list->indexItem());
        list->setIsSecondList(!entry.securityCode().isEmpty());
        list->listModel().dataArrM().clear();
        list->reloadData();
        list->setIsFirstIn(true);
        list->tableViewTypeChanged();
        list->requestStockFundationInfoList();
    }
    // Saved last, so this entry replaces whatever the selection handler saved during a switch.
    saveData(2011, usSavedItem(entry.securityCode(), entry.name(), entry.dataType()));
}

void QVUSMarket::finacingItemClick(int k)
{
    if (m_tmpFinaTag >= 0 && k == m_tmpFinaTag && m_currentListType == 2007)
        return;
    const QList<QVStockItem> items = finacingItems();
    if (k < 0 || k >= items.size() || positionOfType(2007) < 0)
        return;
    m_tmpFinaTag = k;
    QVUSFinancingStocksVc* list = financingStocksVc();
    const bool current = m_currentListType == 2007;
    // Stored before relabel for the same reason as the index item: a switch to 2007 sends its
    // request with the selection it finds.
    list->setSelectItem(QVBaseMarketListModel::convertStockItemToBlinkModel(items[k]));
    relabel(2007, items[k].name());
    if (m_currentListType != 2007)
        m_marketTabView->selectTabAtIndex(positionOfType(2007));
    else if (current)
        list->requestStockFundationInfoList();
    // Only the type is saved; the chosen margin entry is not part of it.
    saveData(2007, QVariant());
}

// ---------------------------------------------------------------------------------------------
// Arrows, grids, second level

void QVUSMarket::marketTabViewClickExpandBtnWithBtnView(QVMarketTabView*, QVMarketTabViewBtnView* button)
{
    // A click that folds the arrow again also arrives here and must not reopen the menu or grid.
    if (!button || !button->isExpand())
        return;
    switch (button->listType()) {
    case 2006: showETFMenuViewWithBtnView(button); break;
    case 2007: openMenu(button, false); break;
    case 2011: openMenu(button, true); break;
    case 2012:
    case 2013: {
        const bool industry = button->listType() == 2012;
        const QJsonArray items = QVClientConfig::shareClientConfig()
                                     .marketBoardDic()
                                     .value(industry ? u"USIndustryBlockList" : u"USConceptBlockList")
                                     .toArray();
        QVUSSectionList* list = usSectionVC();
        // The code of the board remembered for this kind, so the grid can mark it as selected.
        const QString selected = qv::rowSecurityCode(industry ? list->industryItem() : list->conceptItem());
        openFixedGrid(button, items, industry ? 0 : 1, industry ? 24 : 18, selected);
        break;
    }
    default: break;
    }
}

QRect QVUSMarket::placeFixedGrid(const QRect& anchor, const QSize& size) const
{
    // QRect's bottom() and right() are the last pixels inside, hence the + 1. On a screen 1920
    // wide, a grid 474 wide under a button spanning 1800 to 1899 gives 1900 + 474 - 80 = 2294, too
    // far right, so its left edge moves to 1800 - 474 + 80 = 1406. Under a button spanning 1400 to
    // 1499 the sum is 1894 and it stays at 1400.
    QRect frame(QPoint(anchor.left(), anchor.bottom() + 1), size);
    if (anchor.right() + 1 + size.width() - 80 > screenRect().width())
        frame.moveLeft(anchor.left() - size.width() + 80);
    else if (anchor.left() < 0)
        frame.moveLeft(0);
    return frame;
}

void QVUSMarket::showViewDidSelectItem(QVShowView*, const std::shared_ptr<QVStockModel>& x)
{
    if (!x)
        return;
    // The item's data type tells which grid it came from: 20006 is industry, 20007 concept, and
    // the rest is taken as an ETF region.
    if (x->dataType() == QLatin1String("20006") || x->dataType() == QLatin1String("20007")) {
        jumpToSecondListWithType(x->dataType() == QLatin1String("20006") ? 2012 : 2013, QVStockItem::itemWithItem(*x));
        if (m_popWindow)
            m_popWindow->popDownWindow();
        return;
    }
    jumpToSecondListWithType(2006, QVStockItem::itemWithItem(*x));
    if (m_areaPopWindow)
        m_areaPopWindow->popDownWindow();
}

void QVUSMarket::qvPopWindowWillClosed(QVPopWindow* window)
{
    // Other pop-up windows, such as the region grid, also report here and must not fold the
    // industry or concept arrow.
    if (window != m_popWindow)
        return;
    foldArrow(m_showViewType == 1 ? 2013 : 2012);
}

void QVUSMarket::jumpToSecondListWithType(qint64 t, const QVStockItem& m)
{
    const int p = positionOfType(t);
    if (p < 0)
        return;
    const bool current = m_currentListType == t;
    const QVBaseMarketListModel::Row b = QVBaseMarketListModel::convertStockItemToBlinkModel(m);
    QString defaultTitle;
    if (t == 2006) {
        closeETFWindows();
        auto stock = std::make_shared<QVStockModel>();
        // The region is rebuilt with data type "2" whatever type the given item carries, and it is
        // saved with the same type below.
        stock->initWithCode(m.securityCode(), m.name(), QStringLiteral("2"));
        const QVBaseMarketListModel::Row region = QVMarketListBlinkModel::modelWithStockModel(stock);
        QVSubUSStockVC* list = usStockVC();
        // Kept even when another tab is current: showStockList reads etfItem() on the switch and
        // opens this region.
        list->setEtfItem(region);
        if (current) {
            list->setSecondItem(region);
            list->setIsSecondList(true);
            list->listModel().dataArrM().clear();
            list->reloadData();
            list->setIsFirstIn(true);
            list->requestStockFundationInfoList();
        }
        relabel(2006, m.name());
        if (m_currentListType != 2006)
            m_marketTabView->selectTabAtIndex(p);
        // The switch above saves 2006 without an item, so the region has to be saved after it or
        // it would be lost.
        saveData(2006, usSavedItem(m.securityCode(), m.name(), QStringLiteral("2")));
        return;
    }
    if (!usSectionType(t))
        return;
    QVUSSectionList* list = usSectionVC();
    list->storeItemOfListType(t, b);
    if (t == 2011) {
        const QList<QVStockItem> items = indexItems();
        defaultTitle = items.isEmpty() ? QString() : items.first().name();
        // A code not found among the indices counts as position 0, the entry for the whole list.
        const int position = std::max(0, qv::indexOfItemCode(items, m.securityCode()));
        // The menu has entries only once it has been opened. Before that the tag becomes -1 even
        // for position 0, and the selection handler may later recover it by name.
        m_tmpIndexTag = position < m_indexListMenu->actions().size() ? position : -1;
    } else {
        defaultTitle = QVLocalizedString(t == 2012 ? "行业" : "概念");
    }
    if (current) {
        // Cancelled while the list still holds the old rows and item, before both are replaced.
        list->listModel().cancelSubscribePush();
        list->setSecondItem(b);
        list->setIsSecondList(!m.securityCode().isEmpty());
        list->listModel().dataArrM().clear();
        list->reloadData();
        list->setIsFirstIn(true);
        list->tableViewTypeChanged();
        list->requestStockFundationInfoList();
    }
    // Relabelling selects the tab; a switch shows the kind's new item with its request.
    const QString title = m.securityCode().isEmpty() ? defaultTitle : m.name();
    relabel(t, title);
    if (m_currentListType != t)
        m_marketTabView->selectTabAtIndex(p);
    saveData(t, usSavedItem(m.securityCode(), m.name(), m.dataType()));
}

void QVUSMarket::escBackClickEventWithSecondIdx(qint64 t)
{
    if (!usSectionType(t) || positionOfType(t) < 0)
        return;
    QVUSSectionList* list = usSectionVC();
    // Clears the code inside the remembered item and keeps the item itself. The empty code is what
    // later makes the tab open at its first level, so the way back also holds when the user leaves
    // and returns.
    if (const QVBaseMarketListModel::Row kind = list->itemOfListType(t); kind && kind->stockModel())
        kind->stockModel()->setSecurityCode(QString());
    list->setIsSecondList(false);
    if (m_currentListType == t) {
        list->listModel().cancelSubscribePush();
        list->listModel().dataArrM().clear();
        list->reloadData();
        list->setIsFirstIn(true);
        list->tableViewTypeChanged();
        list->requestStockFundationInfoList();
    }
    relabel(t, QVLocalizedString(t == 2011 ? "全部指数" : t == 2012 ? "行业" : "概念"));
}

void QVUSMarket::selectTableWithListType(qint64 t, const std::optional<QVStockItem>& x)
{
    const int p = searchTabIndexWithType(t);
    // Only the section types take an item here; otherwise the tab is simply selected, at position
    // 0 if the type is not in the bar.
    if (!usSectionType(t) || !x) {
        m_marketTabView->selectTabAtIndex(p);
        return;
    }
    QVUSSectionList* list = usSectionVC();
    // Compared before the new item is stored, since storing overwrites one side of the comparison.
    // If the list holds a second item, the one remembered for this type must match too, because
    // the three section types share the page.
    const bool same = x->securityCode() == qv::rowSecurityCode(list->listModel().secondItem())
                      && (!list->listModel().secondItem() || qv::rowSecurityCode(list->itemOfListType(t)) == x->securityCode());
    const bool wasCurrent = m_currentListType == t;
    auto stock = std::make_shared<QVStockModel>();
    stock->initWithCode(x->securityCode(), x->name(), x->dataType());
    const QVBaseMarketListModel::Row b = QVMarketListBlinkModel::modelWithStockModel(stock);
    list->storeItemOfListType(t, b);
    if (wasCurrent) {
        list->setSecondItem(b);
        list->setIsSecondList(!x->securityCode().isEmpty());
    }
    // The title update selects the tab (a switch shows the item with its request).
    relabel(t, x->name());
    m_marketTabView->selectTabAtIndex(p);
    // Selecting a tab that was already current loads nothing, so a different item is loaded by the
    // jump. After a real switch the handler has loaded it, and a jump would ask twice.
    if (!same && wasCurrent)
        jumpToSecondListWithType(t, *x);
}

// Passes a sort on to the page that serves the type; types outside these two groups, such as 2007
// or 2011, are ignored.
void QVUSMarket::reloadTableDataWithListType(qint64 t, const QString& sortKey, int direction)
{
    if (t >= 2001 && t <= 2006)
        usStockVC()->reloadDataSortedBy(sortKey, direction, t);
    else if (t == 2012 || t == 2013)
        usSectionVC()->reloadDataSortedBy(sortKey, direction, t);
}
