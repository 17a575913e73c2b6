/*
 * Runs the Hong Kong market page: it maps the bar's tabs to list pages, made when first needed,
 * and swaps the page on screen as the tab changes. Types 1001 to 1005 share one stock list and
 * 1009 to 1011 share one section list, so a move within a group reuses the page in place. Tab
 * changes are handled in marketTabViewDidSelectIndex, and opening a given board or index goes
 * through jumpToSecondListWithType. m_currentListType holds the type on screen, while
 * m_tmpIndexTag and m_tmpFinaTag hold the chosen menu entries. Connection and permission
 * notifications clear m_firstHKRequest, which otherwise lets requestStockList run only once.
 */
#include "market/home/QVHKMarket.h"

#include "market/home/MarketHomeChoices.h"
#include "market/hot/QVHotDashboardPage.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kHkHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");

// One of the two checks is enough, so refreshing goes on while either reports trading.
bool hkTrading()
{
    return KLineCommon::isTradingTimeWithMarketType(0, 0) || KLineCommon::isTradingTimeWithMarketType(0, 0, 301, true);
}

} // namespace

QVHKMarket::QVHKMarket(QWidget* parent) : QVMarketHomePage(1, parent)
{
    setObjectName(QStringLiteral("QVHKMarket"));
    m_menuInfo = {{1000, QStringLiteral("热门")},     {1001, QStringLiteral("全部港股")},
                  {1002, QStringLiteral("主板")},     {1003, QStringLiteral("创业板")},
                  {1004, QStringLiteral("ETF")},      {1005, QStringLiteral("港股通")},
                  {1006, QStringLiteral("AH股")},     {1007, QStringLiteral("港股ADR")},
                  {1008, QStringLiteral("可融资融券股票")}, {1009, QStringLiteral("全部指数")},
                  {1010, QStringLiteral("行业")},     {1011, QStringLiteral("概念")}};
    m_indexListMenu = qv::makeChoiceMenu(this, QStringLiteral("indexListMenu"), [this] { foldArrow(1009); });
    m_finaListMenu = qv::makeChoiceMenu(this, QStringLiteral("finaListMenu"), [this] { foldArrow(1008); });
    // The bar is built while no type is current yet, then the dashboard's place is shown. (The
    // financing list is made with its first kind chosen when it is first needed.)
    setupMenuView();
    addSubView(hotVc(), false);
    // Assigned directly because the page for 1000 was just added by hand; a later click on that
    // tab then returns early in marketTabViewDidSelectIndex.
    m_currentListType = 1000;

    // This observer sits on the socket centre and is removed by its owner pointer; the two below
    // sit on the default centre and are removed by the ids kept here. The callbacks use this
    // object, so the destructor must remove all three.
    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification&) { hqInitSuccess(); },
                                                      kHkHqInitSuccess);
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    m_permissionObserver = centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                              [this](const QVNotification& n) {
                                                  // A missing entry reads as 0, which
                                                  // hqPermissionSwitch ignores.
                                                  hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
                                              });
    // The A-share permission decides whether tab 1006 is offered, so the bar is built again.
    m_whiteListObserver = centre.addObserver(this, QVMarketPermission::kAStockPermissionNotification,
                                             [this](const QVNotification&) { setupMenuView(); });
}

QVHKMarket::~QVHKMarket()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
    QVNotificationCenter::defaultCenter().removeObserver(m_whiteListObserver);
}

QVFinancingStocksVc* QVHKMarket::financingStocksVc()
{
    // The first kind is chosen only when the list is made, so a later choice from the menu
    // survives further calls. finacingItems() must hold at least one entry here, as first()
    // requires it.
    if (!m_financingStocksVc) {
        ensureList(m_financingStocksVc);
        const QVStockItem first = finacingItems().first();
        m_financingStocksVc->setSelectItem(QVBaseMarketListModel::convertStockItemToBlinkModel(first));
    }
    return m_financingStocksVc;
}

QVHKSectionList* QVHKMarket::sectionListVc()
{
    if (!m_sectionListVc) {
        ensureList(m_sectionListVc);
        // Done only at creation: later calls must not reset the level the list is showing.
        m_sectionListVc->setIsSecondList(false);
    }
    return m_sectionListVc;
}

// Without real-time quotes aShare has no effect. Positions shift with the permissions: 1007 is at
// 7 in the full bar but at 6 when 1006 is left out, so a tab must be found by its type and not by
// a fixed index.
QList<qint64> QVHKMarket::menuTypesFor(bool realTime, bool aShare)
{
    if (!realTime)
        return {1000, 1001, 1002, 1003, 1005, 1008};
    QList<qint64> types;
    for (qint64 t = 1000; t <= 1011; ++t)
        if (t != 1006 || aShare)
            types.append(t);
    return types;
}

void QVHKMarket::setupMenuView()
{
    UserModel& user = UserModel::currentUser();
    const bool realTime = user.canReadLv2();
    buildBar(menuTypesFor(realTime, user.marketPermission().ASharePermission));
    // Looked up after the bar is rebuilt, since a type's place differs between bars: 1008 is at 5
    // of the six types and at 8 of the twelve.
    const int p = positionOfType(m_currentListType);
    if (realTime) {
        // A type no longer offered keeps its page until the user chooses another.
        if (p >= 0)
            m_marketTabView->selectTabAtIndex(p);
        else
            m_marketTabView->deselectAll();
    } else {
        // A type missing from the short bar falls back to the first tab: a user on 1004 who loses
        // real-time quotes lands on 1000.
        m_marketTabView->selectTabAtIndex(p >= 0 ? p : positionOfType(1000));
    }
}

QList<QVStockItem> QVHKMarket::indexItems()
{
    return configuredIndexItems(QStringLiteral("HKIndexList"), QStringLiteral("10001"));
}

// Returns the list only if it already exists and never makes one, unlike the accessors such as
// hkStockVc(). Type 1000 and unknown types also give null, so callers must check.
QVMarketListPage* QVHKMarket::listOfType(qint64 type)
{
    if (type >= 1001 && type <= 1005)
        return m_hkStockVc;
    if (type == 1008)
        return m_financingStocksVc;
    if (type >= 1009 && type <= 1011)
        return m_sectionListVc;
    if (type == 1006)
        return m_ahVc;
    if (type == 1007)
        return m_adrVc;
    return nullptr;
}

void QVHKMarket::marketTabViewDidSelectIndex(QVMarketTabView*, int p)
{
    if (p < 0 || p >= m_menuTypes.size() || m_menuTypes[p] == m_currentListType)
        return;
    const qint64 t = m_menuTypes[p];
    const qint64 old = m_currentListType;
    // Pushes are cancelled even for a move within 1009 to 1011, since the list is about to show
    // other rows. The member is tested directly because sectionListVc() would create the list.
    if (m_sectionListVc)
        m_sectionListVc->listModel().cancelSubscribePush();
    // From 1001 to 1003 the shared stock list stays where it is and only its type changes; from
    // 1001 to 1006 the page is removed and another is added.
    const bool sameStock = old >= 1001 && old <= 1005 && t >= 1001 && t <= 1005;
    const bool sameSection = old >= 1009 && old <= 1011 && t >= 1009 && t <= 1011;
    if (!sameStock && !sameSection)
        removeShown();
    QVariant item;
    if (t == 1000) {
        addSubView(hotVc(), false);
    } else if (t == 1006) {
        addSubView(marketAHVc(), false);
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("hq_hk_ah"));
    } else if (t == 1007) {
        addSubView(marketADRVc(), false);
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("hq_hk_adr"));
    } else if (t >= 1001 && t <= 1005) {
        QVSubHKStockVC* list = hkStockVc();
        if (!sameStock)
            addSubView(list, true);
        list->setIsFirstIn(true);
        // The type must be set before the request below, which would otherwise go out under the
        // previous type.
        list->setStockListType(t);
        list->setSecondItem(nullptr);
        list->requestStockFundationInfoList();
        list->updateBmpLv2View();
        list->tableViewTypeChanged();
    } else if (t == 1008) {
        QVFinancingStocksVc* list = financingStocksVc();
        addSubView(list, false);
        list->setIsFirstIn(true);
        list->requestStockFundationInfoList();
        list->updateBmpLv2View();
        list->tableViewTypeChanged();
    } else if (t >= 1009 && t <= 1011) {
        QVHKSectionList* list = sectionListVc();
        if (!sameSection)
            addSubView(list, true);
        list->setIsFirstIn(true);
        list->setStockListType(t);
        if (t == 1010 || t == 1011) {
            const QVBaseMarketListModel::Row kind = t == 1010 ? list->industryItem() : list->conceptItem();
            // A kind with a security code opens on the second level, that board's constituents; an
            // empty code opens the list of boards. escBackClickEventWithSecondIdx empties the code
            // for this reason.
            list->setIsSecondList(!qv::rowSecurityCode(kind).isEmpty());
            list->setSecondItem(kind);
            list->requestStockFundationInfoList();
        } else {
            // Read before setSecondItem below replaces it: the level is judged from the item the
            // list held until now.
            const QVBaseMarketListModel::Row second = list->listModel().secondItem();
            if (!second) {
                // Entry 0 stands for all indices and -1 for no choice, so both stay on the first
                // level; a position such as 2 opens the second.
                list->setIsSecondList(m_tmpIndexTag > 0);
            } else {
                list->setIsSecondList(!qv::rowSecurityCode(second).isEmpty());
                if (m_tmpIndexTag < 0) {
                    const int named = qv::indexOfItemNamed(indexItems(), second->stockModel()->name());
                    if (named >= 0)
                        m_tmpIndexTag = named;
                }
            }
            list->setSecondItem(list->indexItem());
            list->requestStockFundationInfoList();
        }
        list->tableViewTypeChanged();
        const QVBaseMarketListModel::Row second = list->listModel().secondItem();
        // Without a code the item stays an invalid QVariant, and only the type is saved with it.
        if (hasCode(second))
            item = QVariant::fromValue(QVStockItem::itemWithItem(*second->stockModel()));
    }
    // Updated last, so calls made earlier in this method still see the type being left.
    m_currentListType = t;
    saveData(t, item);
}

QPoint QVHKMarket::menuPoint(QVMarketTabViewBtnView* button) const
{
    return qv::menuPointUnder(anchorOf(button));
}

void QVHKMarket::openMenu(QVMarketTabViewBtnView* button, bool index)
{
    QMenu* menu = index ? m_indexListMenu : m_finaListMenu;
    // With nothing chosen yet (-1), the first entry is the remembered one.
    const int remembered = std::max(0, index ? m_tmpIndexTag : m_tmpFinaTag);
    // The menu is filled again at each opening, so it follows the current entries. This happens
    // even when m_menusShown is false and nothing pops up.
    qv::fillChoiceMenu(menu, index ? indexItems() : finacingItems(), remembered, this,
                       [this, index](int i) { index ? indexListClick(i) : finacingItemClick(i); });
    if (m_menusShown)
        menu->popup(menuPoint(button));
}

void QVHKMarket::marketTabViewClickExpandBtnWithBtnView(QVMarketTabView*, QVMarketTabViewBtnView* button)
{
    // A click that folds the arrow opens nothing.
    if (!button->isExpand())
        return;
    switch (button->listType()) {
    case 1008: openMenu(button, false); break;
    case 1009: openMenu(button, true); break;
    case 1010:
    case 1011: {
        const bool industry = button->listType() == 1010;
        const QJsonArray items = QVClientConfig::shareClientConfig()
                                     .marketBoardDic()
                                     .value(industry ? u"HKIndustryBlockList" : u"HKConceptBlockList")
                                     .toArray();
        QVHKSectionList* list = sectionListVc();
        const QString selected = qv::rowSecurityCode(industry ? list->industryItem() : list->conceptItem());
        // The 3 and 4 are the values qvPopWindowWillClosed tests in m_showViewType to fold the
        // right arrow, so the two places must agree.
        openFixedGrid(button, items, industry ? 3 : 4, industry ? 21 : 18, selected);
        break;
    }
    default: break;
    }
}

void QVHKMarket::indexListClick(int k)
{
    const QList<QVStockItem> items = indexItems();
    // Choosing the same entry again is ignored only while 1009 is on screen; from another tab it
    // still leads to the index list.
    if ((k == m_tmpIndexTag && m_currentListType == 1009) || k < 0 || k >= items.size()
        || positionOfType(m_currentListType) < 0)
        return;
    // Stored before the tab is selected, because marketTabViewDidSelectIndex reads it to pick the
    // level when the list has no second item.
    m_tmpIndexTag = k;
    if (positionOfType(1009) < 0)
        return;
    const QVStockItem& entry = items[k];
    relabel(1009, entry.name());
    QVHKSectionList* list = sectionListVc();
    // Must precede the tab change, which copies indexItem() into the list's second item. When 1009
    // is already on screen, selecting its tab would return early, so the rows are requested
    // directly below.
    list->setIndexItem(QVBaseMarketListModel::convertStockItemToBlinkModel(entry));
    if (m_currentListType != 1009)
        m_marketTabView->selectTabAtIndex(positionOfType(1009));
    else
        list->requestStockFundationInfoList();
    saveData(1009, QVariant::fromValue(QVStockItem::itemWithCode(entry.securityCode(), entry.name(), entry.dataType())));
}

void QVHKMarket::finacingItemClick(int k)
{
    const QList<QVStockItem> items = finacingItems();
    if ((k == m_tmpFinaTag && m_currentListType == 1008) || k < 0 || k >= items.size()
        || positionOfType(m_currentListType) < 0)
        return;
    m_tmpFinaTag = k;
    if (positionOfType(1008) < 0)
        return;
    relabel(1008, items[k].name());
    QVFinancingStocksVc* list = financingStocksVc();
    // The kind is set first, so that both ways below, the tab change and the direct request, ask
    // for the new one.
    list->setSelectItem(QVBaseMarketListModel::convertStockItemToBlinkModel(items[k]));
    if (m_currentListType != 1008)
        m_marketTabView->selectTabAtIndex(positionOfType(1008));
    else
        list->requestStockFundationInfoList();
    // No item is saved here: the chosen kind lives only in m_tmpFinaTag and the list.
    saveData(1008, QVariant());
}

void QVHKMarket::showViewDidSelectItem(QVShowView*, const std::shared_ptr<QVStockModel>& x)
{
    if (!x)
        return;
    // Every data type other than 10006 is treated as a concept board.
    const bool industry = x->dataType() == QLatin1String("10006");
    if (x->name().isEmpty())
        x->setName(QVLocalizedString(industry ? "行业" : "概念"));
    const qint64 t = industry ? 1010 : 1011;
    if (positionOfType(t) < 0)
        return;
    jumpToSecondListWithType(t, QVStockItem::itemWithItem(*x));
    // The list was asked for while opening the board.
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QVHKMarket::qvPopWindowWillClosed(QVPopWindow* window)
{
    // Other pop-up windows may report here too; only this page's grid may fold an arrow.
    if (window != m_popWindow)
        return;
    if (m_showViewType == 3)
        foldArrow(1010);
    else if (m_showViewType == 4)
        foldArrow(1011);
}

void QVHKMarket::jumpToSecondListWithType(qint64 t, const QVStockItem& m)
{
    if (positionOfType(t) < 0)
        return;
    QVHKSectionList* list = sectionListVc();
    const QVBaseMarketListModel::Row r = QVBaseMarketListModel::convertStockItemToBlinkModel(m);
    // Taken before the setters below overwrite it, to tell whether the board really changes.
    const QVBaseMarketListModel::Row before = list->itemOfListType(t);
    // The kind's setter asks for the list itself when the board changes.
    const bool changes = (t >= 1009 && t <= 1011) && !(before && qv::rowSecurityCode(before) == m.securityCode());
    QString defaultTitle;
    if (t == 1011) {
        list->setConceptItem(r);
        defaultTitle = QVLocalizedString("概念");
    } else if (t == 1010) {
        list->setIndustryItem(r);
        defaultTitle = QVLocalizedString("行业");
    } else if (t == 1009) {
        list->setIndexItem(r);
        const QList<QVStockItem> items = indexItems();
        defaultTitle = items.isEmpty() ? QString() : items.first().name();
        // A code not among the entries gives -1, raised to 0, the first entry. With no entries at
        // all, 0 is not below the size and the tag becomes -1.
        const int position = std::max(0, qv::indexOfItemCode(items, m.securityCode()));
        m_tmpIndexTag = position < items.size() ? position : -1;
    }
    // Recorded now because relabel may select the tab and so change m_currentListType; tested
    // afterwards, a switch would look like no switch.
    const bool switches = m_currentListType != t;
    // Relabelling selects the tab; a switch prepares the list with the kind's new item.
    relabel(t, m.securityCode().isEmpty() ? defaultTitle : m.name());
    if (m_currentListType != t)
        m_marketTabView->selectTabAtIndex(positionOfType(t));
    list->setSecondItem(r);
    list->setIsSecondList(!m.securityCode().isEmpty());
    // A changed board or a tab switch has already asked for rows, so the list is restarted only
    // when neither happened; otherwise it would be asked twice.
    if (!changes && !switches) {
        qv::restartList(list);
    }
    saveData(t, qv::rememberedItem(m));
}

void QVHKMarket::escBackClickEventWithSecondIdx(qint64 t)
{
    if (positionOfType(t) < 0 || t < 1009 || t > 1011)
        return;
    QVHKSectionList* list = sectionListVc();
    const QVBaseMarketListModel::Row kind = list->itemOfListType(t);
    // The code is emptied in the kind's own item, so a later return to this tab also opens the
    // first level.
    if (kind && kind->stockModel())
        kind->stockModel()->setSecurityCode(QString());
    list->setIsSecondList(false);
    relabel(t, QVLocalizedString(t == 1009 ? "全部指数" : t == 1010 ? "行业" : "概念"));
    // The boards come back under their own columns, not the constituents'.
    qv::restartList(list);
}

void QVHKMarket::selectTableWithListType(qint64 t, const std::optional<QVStockItem>& x)
{
    const int p = positionOfType(t);
    if (p < 0)
        return;
    const bool section = t >= 1009 && t <= 1011;
    // Other types ignore x. A section type without an item has its kind cleared before the tab is
    // selected, so that the switch finds no board to open.
    if (!section || !x) {
        if (section) {
            QVHKSectionList* list = sectionListVc();
            if (t == 1009)
                list->setIndexItem(nullptr);
            else if (t == 1010)
                list->setIndustryItem(nullptr);
            else
                list->setConceptItem(nullptr);
        }
        m_marketTabView->selectTabAtIndex(p);
        return;
    }
    QVHKSectionList* list = sectionListVc();
    // The three section kinds share one second item, so its code alone does not show which kind it
    // belongs to; the kind's own item must match as well.
    const bool same = x->securityCode() == qv::rowSecurityCode(list->listModel().secondItem())
                      && qv::rowSecurityCode(list->itemOfListType(t)) == x->securityCode();
    if (same) {
        // The board the list already holds: the tab is relabelled and selected, nothing reopens.
        relabel(t, x->name());
        return;
    }
    jumpToSecondListWithType(t, *x);
}

// Creates the list if it does not exist yet. Types outside 1001 to 1005, 1010 and 1011 are
// ignored.
void QVHKMarket::reloadTableDataWithListType(qint64 t, const QString& sortKey, int direction)
{
    if (t >= 1001 && t <= 1005)
        hkStockVc()->reloadDataSortedBy(sortKey, direction, t);
    else if (t == 1010 || t == 1011)
        sectionListVc()->reloadDataSortedBy(sortKey, direction, t);
}

void QVHKMarket::tick()
{
    const qint64 t = m_currentListType;
    if (t == 1000) {
        hotVc()->threeSecondsRefresh(hkTrading());
        return;
    }
    QVMarketListPage* list = listOfType(t);
    // Null when the list for this type has not been made.
    if (!list)
        return;
    // The comparison lists also refresh while their other market trades.
    const bool otherTrades = (t == 1006 && KLineCommon::isTradingTimeWithMarketType(1, 0)) ||
                             (t == 1007 && KLineCommon::isTradingTimeWithMarketType(2, 0));
    // A list without rows is refreshed even while the market is closed, so it can still fill; one
    // with rows waits for trading.
    if (!hasRows(list) || hkTrading() || otherTrades) {
        list->listModel().refreshStockWarningSign();
        list->threeSecondEvent();
    }
}

void QVHKMarket::requestStockList()
{
    if (m_firstHKRequest)
        return;
    // Only the list on screen is asked again; the others are asked when their tab shows them
    // (a switch always asks), so that a reconnect sends no request for lists nobody sees.
    // The comparison lists ask again themselves when the quote connection is ready.
    QVMarketListPage* shown = currentList();
    // Null both on the page for 1000, which has no list, and for a comparison list; the flag below
    // is set in these cases too.
    if (QVMarketListPage* list = qobject_cast<QVComparisonListVC*>(shown) ? nullptr : shown) {
        list->listModel().dataArrM().clear();
        if (list == m_sectionListVc)
            list->threeSecondEvent();
        else
            list->requestStockFundationInfoList();
    }
    m_firstHKRequest = true;
}

void QVHKMarket::hqInitSuccess()
{
    m_firstHKRequest = false;
    requestStockList();
}

void QVHKMarket::hqPermissionSwitch(int mask)
{
    // Changes that touch neither of these two bits leave the bar and the lists alone.
    if (!(mask & (QVMarketPermission::HkLevel | QVMarketPermission::DisplayUSMarket)))
        return;
    setupMenuView();
    // Cleared even if no request follows, so the next requestStockList call runs. With a list on
    // screen, a mask holding HkLevel sends nothing from here, while DisplayUSMarket alone does.
    m_firstHKRequest = false;
    // A change of the Hong Kong level reaches the list on screen by itself (it asks again with
    // its banner rule); asking here too would send that list twice.
    if (!(mask & QVMarketPermission::HkLevel) || !currentList())
        requestStockList();
}
