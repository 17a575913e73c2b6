#include "market/home/QVUSMarket.h"

#include "chart/model/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"

namespace {

QString usCodeOf(const QVBaseMarketListModel::Row& row)
{
    return row && row->stockModel() ? row->stockModel()->securityCode() : QString();
}

} // namespace

QVUSMarket::QVUSMarket(QWidget* parent) : QVMarketHomePage(2, parent)
{
    setObjectName(QStringLiteral("QVUSMarket"));
    m_menuInfo = {{2001, QStringLiteral("全部美股")}, {2002, QStringLiteral("纽交所")},
                  {2003, QStringLiteral("美交所")},   {2004, QStringLiteral("纳斯达克")},
                  {2005, QStringLiteral("中概股")},   {2006, QStringLiteral("ETF")},
                  {2007, QStringLiteral("可融资融券股票")}, {2008, QStringLiteral("OTC市场")},
                  {2010, QStringLiteral("夜盘")},     {2011, QStringLiteral("全部指数")},
                  {2012, QStringLiteral("行业")},     {2013, QStringLiteral("概念")}};
    buildBar(menuTypesList());
    // The US page prepares its list again when US quotes or the overnight permission change.
    m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification,
        [this](const QVNotification& n) { permissionChanged(n.userInfo.value(QVMarketPermission::kObjectKey).toInt()); });
}

QVUSMarket::~QVUSMarket()
{
    QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
}

QVMarketListPage* QVUSMarket::pageForListType(qint64 t)
{
    if ((t >= 2001 && t <= 2006) || t == 2008 || t == 2009)
        return ensureList(m_stockVC);
    if (t == 2007)
        return ensureList(m_financingVC);
    if (t == 2010)
        return ensureList(m_overnightVC);
    if (t >= 2011 && t <= 2013)
        return ensureList(m_sectionVC);
    return nullptr;
}

void QVUSMarket::prepareList(QVMarketListPage* page, qint64 t)
{
    QVBaseMarketListModel& list = page->listModel();
    page->setIsFirstIn(true);
    page->setStockListType(t);
    if (auto* sections = qobject_cast<QVSectionListPage*>(page)) {
        const QVBaseMarketListModel::Row item = sections->itemOfListType(t);
        page->setSecondItem(item);
        page->setIsSecondList(!usCodeOf(item).isEmpty());
    } else if (auto* stocks = qobject_cast<QVSubUSStockVC*>(page)) {
        page->setSecondItem(t == 2006 ? stocks->etfItem() : nullptr);
    }
    list.dataArrM().clear();
    page->reloadData();
    page->tableViewTypeChanged();
    // The industry and concept tabs take the 3-second step instead of a full request.
    if (t == 2012 || t == 2013)
        page->threeSecondEvent();
    else
        page->requestStockFundationInfoList();
    page->updatePermissionUI();
}

void QVUSMarket::marketTabViewDidSelectIndex(QVMarketTabView*, int p)
{
    if (p < 0 || p >= m_menuTypes.size())
        return;
    const qint64 t = m_menuTypes[p];
    if (t == m_currentListType && m_shown)
        return;
    QVMarketListPage* page = pageForListType(t);
    if (!page)
        return;
    prepareList(page, t);
    addSubView(page, true);
    m_currentListType = t;
    QVariant item;
    if (auto* sections = qobject_cast<QVSectionListPage*>(page))
        if (const QVBaseMarketListModel::Row kind = sections->itemOfListType(t); hasCode(kind)) {
            relabel(t, kind->stockModel()->name());
            item = QVariant::fromValue(QVStockItem::itemWithItem(*kind->stockModel()));
        }
    saveData(t, item);
}

void QVUSMarket::jumpToSecondListWithType(qint64 t, const QVStockItem& m)
{
    if (positionOfType(t) < 0 || t < 2011 || t > 2013)
        return;
    auto* sections = static_cast<QVUSSectionList*>(pageForListType(t));
    const QVBaseMarketListModel::Row r = QVBaseMarketListModel::convertStockItemToBlinkModel(m);
    const QVBaseMarketListModel::Row before = sections->itemOfListType(t);
    // Industries and concepts ask for the list themselves when the board changes.
    const bool requested = t != 2011 && !(before && usCodeOf(before) == m.securityCode());
    if (t == 2011)
        sections->setIndexItem(r);
    else if (t == 2012)
        sections->setIndustryItem(r);
    else
        sections->setConceptItem(r);
    if (m_currentListType != t || m_shown != sections) {
        m_marketTabView->selectTabAtIndex(positionOfType(t));
    } else if (!requested) {
        QVBaseMarketListModel& list = sections->listModel();
        list.cancelSubscribePush();
        list.dataArrM().clear();
        sections->reloadData();
        sections->setSecondItem(r);
        sections->setIsSecondList(!m.securityCode().isEmpty());
        sections->tableViewTypeChanged();
        sections->setIsFirstIn(true);
        sections->requestStockFundationInfoList();
    }
    const QString title = m.securityCode().isEmpty() ? QVLocalizedString(QVSectionListPage::kindLabel(t).toUtf8().constData())
                                                     : m.name();
    if (QVMarketTabViewBtnView* b = m_marketTabView->btnViews().value(positionOfType(t)))
        b->updateTitleBtnWithTitle(title);
    m_marketTabView->setTypes(m_menuTypes);
    m_marketTabView->layoutUI();
    saveData(t, m.securityCode().isEmpty() ? QVariant() : QVariant::fromValue(QVStockItem::itemWithItem(m)));
}

void QVUSMarket::escBackClickEventWithSecondIdx(qint64 t)
{
    if (t < 2011 || t > 2013 || !m_sectionVC || !m_sectionVC->listModel().isSecondList())
        return;
    QVUSSectionList* sections = m_sectionVC;
    if (const QVBaseMarketListModel::Row item = sections->clearItemCodeOfListType(t))
        sections->setSecondItem(item);
    QVBaseMarketListModel& list = sections->listModel();
    list.cancelSubscribePush();
    list.dataArrM().clear();
    sections->reloadData();
    sections->setIsSecondList(false);
    sections->tableViewTypeChanged();
    sections->setIsFirstIn(true);
    sections->requestStockFundationInfoList();
    if (QVMarketTabViewBtnView* b = m_marketTabView->btnViews().value(positionOfType(t)))
        b->updateTitleBtnWithTitle(QVLocalizedString(QVSectionListPage::kindLabel(t).toUtf8().constData()));
    m_marketTabView->setTypes(m_menuTypes);
    m_marketTabView->layoutUI();
}

void QVUSMarket::selectTableWithListType(qint64 t, const std::optional<QVStockItem>& x)
{
    const int p = positionOfType(t);
    if (p < 0)
        return;
    if (x && t >= 2011 && t <= 2013 && !x->securityCode().isEmpty()) {
        jumpToSecondListWithType(t, *x);
        return;
    }
    m_marketTabView->selectTabAtIndex(p);
}

void QVUSMarket::reloadTableDataWithListType(qint64 t, const QString& sortKey, int direction)
{
    if ((t >= 2001 && t <= 2006) || t == 2012 || t == 2013)
        if (QVMarketListPage* page = pageForListType(t))
            page->reloadDataSortedBy(sortKey, direction, t);
}

void QVUSMarket::showEvent(QShowEvent* event)
{
    QVMarketHomePage::showEvent(event);
    if (!m_shown && m_marketTabView)
        m_marketTabView->selectTabAtIndex(0);
}

void QVUSMarket::tick()
{
    QVMarketListPage* list = currentList();
    if (!list)
        return;
    if (!hasRows(list) || KLineCommon::isTradingTimeWithMarketType(2, 0)) {
        list->listModel().refreshStockWarningSign();
        list->threeSecondEvent();
    }
}

void QVUSMarket::requestStockList()
{
    if (QVMarketListPage* list = currentList())
        list->requestStockFundationInfoList();
}

void QVUSMarket::permissionChanged(int mask)
{
    QVMarketListPage* list = currentList();
    if (list && (mask & (QVMarketPermission::DisplayUSMarket | QVMarketPermission::USNight)))
        prepareList(list, list->stockListType());
}
