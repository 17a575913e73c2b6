/*
 * Drives the A-share market page, switching between the hot dashboard, the stock list, the
 * financing list and the section list. A tab choice lands in marketTabViewDidSelectIndex, which
 * swaps the shown view if needed, sets the list up, starts its request and files the place.
 * Opening a board goes through jumpToSecondListWithType, which stores the board in the section
 * list before it selects the tab, because the tab handler reads it from there. m_currentListType
 * ties these paths together and also decides what the 3-second tick refreshes.
 */
#include "market/home/QVHSMarket.h"

#include "market/home/MarketHomeChoices.h"
#include "market/hot/QVHotDashboardPage.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

bool hsTrading()
{
    return KLineCommon::isTradingTimeWithMarketType(1, 0);
}

// Dereferences the row and its stock model unchecked, so the caller has to test hasCode first.
QVStockItem hsItemOf(const QVBaseMarketListModel::Row& row)
{
    const QVStockModel& m = *row->stockModel();
    return QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType());
}

} // namespace

QVHSMarket::QVHSMarket(QWidget* parent) : QVMarketHomePage(3, parent)
{
    setObjectName(QStringLiteral("QVHSMarket"));
    m_menuInfo = {{3000, QStringLiteral("热门")},     {3001, QStringLiteral("全部A股")},
                  {3002, QStringLiteral("沪市主板")}, {3003, QStringLiteral("深市主板")},
                  {3005, QStringLiteral("创业板")},   {3006, QStringLiteral("科创板")},
                  {3007, QStringLiteral("可融资股票")}, {3008, QStringLiteral("行业")},
                  {3009, QStringLiteral("概念")}};
    // The bar is fixed for every user; no notification rebuilds it.
    buildBar(menuTypesList());
    // The lambda holds a bare this, so the destructor has to take the observer out again.
    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification&) { requestStockList(); },
                                                      QStringLiteral("KQVNotificationHqInitSuccess"));
    addSubView(hotVc(), false);
    m_currentListType = 3000;
}

QVHSMarket::~QVHSMarket()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QVHSFinancingStocksVc* QVHSMarket::financingStocksVc()
{
    if (!m_financingStocksVc) {
        ensureList(m_financingStocksVc);
        m_financingStocksVc->setIsSecondList(false);
    }
    return m_financingStocksVc;
}

QVHSSectionList* QVHSMarket::sectionVC()
{
    if (!m_sectionVC) {
        ensureList(m_sectionVC);
        m_sectionVC->setIsSecondList(false);
    }
    return m_sectionVC;
}

// Reads the members, not the creating accessors, so asking for a list never builds one; a list not
// opened yet gives null.
QVMarketListPage* QVHSMarket::listOfType(qint64 type)
{
    if (type >= 3001 && type <= 3006)
        return m_stockVC;
    if (type == 3007)
        return m_financingStocksVc;
    if (type == 3008 || type == 3009)
        return m_sectionVC;
    return nullptr;
}

void QVHSMarket::marketTabViewDidSelectIndex(QVMarketTabView*, int p)
{
    if (p < 0 || p >= m_menuTypes.size() || p == positionOfTypeOrHot(m_currentListType))
        return;
    const qint64 t = m_menuTypes[p];
    const qint64 old = m_currentListType;
    const bool sameStock = old >= 3001 && old <= 3006 && t >= 3001 && t <= 3006;
    const bool sameSection = (old == 3008 || old == 3009) && (t == 3008 || t == 3009);
    // Types 3001 to 3006 share one list, and 3008 and 3009 another, so going from 3002 to 3005
    // keeps the view in place, while 3006 to 3007 hides it first.
    if (!sameStock && !sameSection)
        removeShown();
    m_currentListType = t;
    QVariant item;
    if (t == 3000) {
        addSubView(hotVc(), false);
    } else if (t >= 3001 && t <= 3006) {
        QVSubHSStockVC* list = stockVC();
        if (!sameStock)
            addSubView(list, true);
        list->setStockListType(t);
        list->setIsFirstIn(true);
        list->setSecondItem(nullptr);
        list->requestStockFundationInfoList();
        list->tableViewTypeChanged();
    } else if (t == 3007) {
        QVHSFinancingStocksVc* list = financingStocksVc();
        addSubView(list, true);
        list->setStockListType(3007);
        list->setIsFirstIn(true);
        list->setSecondItem(nullptr);
        list->requestStockFundationInfoList();
        list->tableViewTypeChanged();
    } else {
        QVHSSectionList* list = sectionVC();
        if (!sameSection)
            addSubView(list, true);
        list->setIsFirstIn(true);
        list->setStockListType(t);
        // Each of the two tabs has its own stored board, so coming back to 3008 after 3009 reopens
        // the board left there; a kind without a code gives the first level.
        const QVBaseMarketListModel::Row kind = t == 3008 ? list->industryItem() : list->conceptItem();
        list->setIsSecondList(!qv::rowSecurityCode(kind).isEmpty());
        list->setSecondItem(kind);
        list->requestStockFundationInfoList();
        list->tableViewTypeChanged();
        if (hasCode(kind))
            item = QVariant::fromValue(hsItemOf(kind));
    }
    saveData(t, item);
}

void QVHSMarket::marketTabViewClickExpandBtnWithBtnView(QVMarketTabView*, QVMarketTabViewBtnView* button)
{
    if (!button->isExpand() || (button->listType() != 3008 && button->listType() != 3009))
        return;
    const bool industry = button->listType() == 3008;
    const QJsonArray items = QVClientConfig::shareClientConfig()
                                 .marketBoardDic()
                                 .value(industry ? u"HSIndustryBlockList" : u"HSConceptBlockList")
                                 .toArray();
    QVHSSectionList* list = sectionVC();
    const QString selected = qv::rowSecurityCode(industry ? list->industryItem() : list->conceptItem());
    openScrollingGrid(button, items, industry ? 5 : 6, industry ? 368 : 568, selected);
}

void QVHSMarket::showViewDidSelectItem(QVShowView*, const std::shared_ptr<QVStockModel>& x)
{
    // Data type 30006 leads to the industry tab 3008 and 30007 to the concept tab 3009; null or
    // another type only closes the window.
    if (x && x->dataType() == QLatin1String("30006"))
        jumpToSecondListWithType(3008, QVStockItem::itemWithItem(*x));
    else if (x && x->dataType() == QLatin1String("30007"))
        jumpToSecondListWithType(3009, QVStockItem::itemWithItem(*x));
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QVHSMarket::qvPopWindowWillClosed(QVPopWindow* window)
{
    if (window != m_popWindow)
        return;
    // m_showViewType still holds the type of the grid opened last, 5 for industry and 6 for
    // concept, which tells whose arrow to fold.
    foldArrow(m_showViewType == 5 ? 3008 : 3009);
}

void QVHSMarket::jumpToSecondListWithType(qint64 t, const QVStockItem& m)
{
    if (positionOfType(t) < 0 || (t != 3008 && t != 3009))
        return;
    QVHSSectionList* list = sectionVC();
    const QVBaseMarketListModel::Row r = QVBaseMarketListModel::convertStockItemToBlinkModel(m);
    // The A-share setters only mark the item (no request).
    if (t == 3008)
        list->setIndustryItem(r);
    else
        list->setConceptItem(r);
    if (m_showView)
        m_showView->setSelectedItem(m);
    // Taken before the tab is selected, since the tab handler sets m_currentListType to t; testing
    // afterwards would make a switch look like a stay and request the list twice.
    const bool switches = m_currentListType != t;
    relabel(t, m.securityCode().isEmpty() ? QVLocalizedString(t == 3008 ? "行业" : "概念") : m.name());
    if (m_currentListType != t)
        m_marketTabView->selectTabAtIndex(positionOfType(t));
    if (!switches) {
        // The switch above asks for the list itself; on the same tab it is asked here.
        QVBaseMarketListModel& model = list->listModel();
        // The old board's rows go at once, so they do not stand under the new title until the
        // answer comes. An empty list also lets tick ask again outside trading hours.
        if (!model.dataArrM().isEmpty()) {
            model.dataArrM().clear();
            list->reloadData();
        }
        list->setSecondItem(r);
        list->setIsSecondList(!m.securityCode().isEmpty());
        list->tableViewTypeChanged();
        list->setIsFirstIn(true);
        list->requestStockFundationInfoList();
    }
    saveData(t, qv::rememberedItem(m));
}

void QVHSMarket::escBackClickEventWithSecondIdx(qint64 t)
{
    if (t != 3008 && t != 3009)
        return;
    QVHSSectionList* list = sectionVC();
    // The stored board goes too, not only the shown one; otherwise the next visit to this tab
    // would open the second level again.
    list->clearItemOfListType(t);
    list->setSecondItem(nullptr);
    list->setIsSecondList(false);
    relabel(t, QVLocalizedString(t == 3008 ? "行业" : "概念"));
    if (m_showView)
        m_showView->setSelectedItem(
            QVStockItem::itemWithCode(QString(), QString(), t == 3008 ? QStringLiteral("30006") : QStringLiteral("30007")));
    qv::restartList(list);
}

void QVHSMarket::selectTableWithListType(qint64 t, const std::optional<QVStockItem>& x)
{
    const int p = positionOfTypeOrHot(t);
    if ((t != 3008 && t != 3009) || !x) {
        m_marketTabView->selectTabAtIndex(p);
        return;
    }
    QVHSSectionList* list = sectionVC();
    // All three must agree: the board the list shows, the board stored for this type and the
    // current tab. A full match only refreshes the title and spares a request; anything less takes
    // the jump.
    const bool same = x->securityCode() == qv::rowSecurityCode(list->listModel().secondItem())
                      && qv::rowSecurityCode(list->itemOfListType(t)) == x->securityCode() && m_currentListType == t;
    if (same) {
        relabel(t, x->name());
        return;
    }
    jumpToSecondListWithType(t, *x);
}

void QVHSMarket::reloadTableDataWithListType(qint64 t, const QString& sortKey, int direction)
{
    if (t >= 3001 && t <= 3006)
        stockVC()->reloadDataSortedBy(sortKey, direction, t);
    else if (t == 3008 || t == 3009)
        sectionVC()->reloadDataSortedBy(sortKey, direction, t);
}

void QVHSMarket::tick()
{
    if (m_currentListType == 3000) {
        hotVc()->threeSecondsRefresh(hsTrading());
        return;
    }
    QVMarketListPage* list = listOfType(m_currentListType);
    if (!list)
        return;
    // Outside trading hours a filled list is left as it is, while an empty one keeps asking on
    // each tick until rows arrive.
    if (!hasRows(list) || hsTrading()) {
        list->threeSecondEvent();
        list->listModel().refreshStockWarningSign();
    }
}

// The null test has to come first: with the dashboard shown currentList() is null, and so is a
// section list not made yet, so the comparison alone would hold and lead to a call on null.
void QVHSMarket::requestStockList()
{
    // The stock and financing lists are not restarted here; the section list only while shown.
    if (m_sectionVC && currentList() == m_sectionVC)
        m_sectionVC->threeSecondEvent();
}
