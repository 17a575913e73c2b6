/*
 * Drives the market list pages on top of the shared list controller: plain stock lists, sector
 * lists with two levels, and the margin and overnight lists. Loading sets the list type and flags,
 * and each appearance runs a common sequence that ends in appearTail(), where a page requests,
 * subscribes or only updates its interface. Choosing a sector or category stores the item, and
 * depending on the page also empties the rows, ends the push subscription and requests the new
 * list. An item with an empty code stands for the first level, one with a code for the list below
 * it.
 */
#include "market/pages/QVMarketListPages.h"

#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "ui/grid/QVTableGrid.h"

#include <QMouseEvent>

namespace {

QString codeOf(const QVBaseMarketListModel::Row& row)
{
    // A null row and a row without a code both read as empty, so callers that must tell them apart
    // check the pointer as well.
    return row ? row->stockModel()->securityCode() : QString();
}

// A copy of an item's security as a fresh row (the list keeps its own second item).
QVBaseMarketListModel::Row copyRow(const QVBaseMarketListModel::Row& item)
{
    if (!item)
        return nullptr;
    const auto& stock = *item->stockModel();
    // Only the code, name and data type are carried over; other values of the source row are not.
    return QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType()));
}

} // namespace

// ============================================================================ shared traits

QVMarketListPage::QVMarketListPage(Market market, QWidget* parent, std::unique_ptr<QVBaseMarketListModel> model)
    : QVBaseMarketListVC(parent, std::move(model)), m_market(market)
{
    setReactsToPermissionChanges(true);
}

void QVMarketListPage::viewDidLoad()
{
    setIsFirstIn(true);
}

void QVMarketListPage::showUsBannerIfNotPermitted()
{
    // Does nothing for an account that may see the US market. Otherwise both banner flags are set
    // before updateUI() runs.
    if (UserModel::currentUser().marketPermission().displayUSMarket)
        return;
    usDelayVC();
    setNeedShowBmpSwitchView(false);
    setNeedShowusDelaySwitchView(true);
    updateUI();
}

void QVMarketListPage::viewDidAppear()
{
    ++m_appearances;
    QVBaseMarketListVC::viewDidAppear();
    QVBaseMarketListModel& list = listModel();
    if (MarketSendDataDelegate* page = list.delegate())
        page->refreshLayoutRightView(true);
    if (m_market == Market::HK)
        updateBmpLv2View();
    // The right side is given a copy of the first selected security, and is left as it is when
    // nothing is selected.
    if (!list.selectStocksM().isEmpty())
        list.refreshRightViewData(QVStockItem::itemWithItem(*list.selectStocksM().first()->stockModel()));
    if (tableGrid())
        tableGrid()->setFocus(Qt::OtherFocusReason);
    // The page's own step comes last, after the shared layout, selection and focus work.
    appearTail();
}

void QVMarketListPage::hqPermissionSwitch(int mask)
{
    const int bits = permissionBits();
    // The A-share pages keep the list's own behaviour (the visible rows again, by the list data).
    if (bits == 0 || !(mask & bits))
        return;
    reactToPermissionChange(m_market == Market::HK);
}

QString QVMarketListPage::sortOrderForDirection(int direction)
{
    // Only -1 means ascending; 0 and every other value give "DESC".
    return direction == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

void QVMarketListPage::reloadDataSortedBy(const QString& sortKey, int direction, qint64)
{
    // Stores the sort without asking for data. An override that wants the list reloaded must send
    // the request itself, after this call, or the request would go out with the old sort.
    listModel().setSortKey(sortKey);
    listModel().setSortAsc(sortOrderForDirection(direction));
}

bool QVMarketListPage::tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return false;
}

// ============================================================================ stock pages

void QVSubHKStockVC::reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType)
{
    QVMarketListPage::reloadDataSortedBy(sortKey, direction, listType);
    requestStockFundationInfoList();
}

void QVSubUSStockVC::viewDidLoad()
{
    QVMarketListPage::viewDidLoad();
    showUsBannerIfNotPermitted();
}

void QVSubUSStockVC::reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType)
{
    setIsFirstIn(true);
    QVMarketListPage::reloadDataSortedBy(sortKey, direction, listType);
    requestStockFundationInfoList();
}

void QVSubUSStockVC::reloadTableListBySorted()
{
    setIsFirstIn(true);
    // Reloads through the periodic event's path, where the A-share page calls the request
    // directly.
    threeSecondEvent();
}

void QVSubUSStockVC::appearTail()
{
    reloadTableListBySorted();
    updatePermissionUI();
    updateUI();
}

QVBaseMarketListModel::Row QVSubUSStockVC::etfItemForTag(qint64 tag, const QString& title)
{
    auto stock = std::make_shared<QVStockModel>();
    // Tag 0 has to be tested first, because 0 % 100 is 0 as well; it ignores the title. Otherwise
    // whole hundreds get data type "1" and the rest "2": 200 gives "1", 201 gives "2".
    if (tag == 0)
        stock->initWithCode(QString(), QStringLiteral("ETF"), QStringLiteral("0"));
    else
        stock->initWithCode(QString::number(tag), title, tag % 100 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    return QVMarketListBlinkModel::modelWithStockModel(stock);
}

void QVSubHSStockVC::reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType)
{
    // The new sort shows when the list is next asked for (tab, appearance or tick).
    setIsFirstIn(true);
    QVMarketListPage::reloadDataSortedBy(sortKey, direction, listType);
}

void QVSubHSStockVC::reloadTableListBySorted()
{
    setIsFirstIn(true);
    requestStockFundationInfoList();
}

void QVSubHSStockVC::appearTail()
{
    reloadTableListBySorted();
}

// ============================================================================ sector lists

void QVSectionListPage::viewDidLoad()
{
    QVMarketListPage::viewDidLoad();
    setIsSecondList(false);
}

bool QVSectionListPage::isIndustryType(qint64 listType)
{
    return listType == 1010 || listType == 2012 || listType == 3008;
}

bool QVSectionListPage::isConceptType(qint64 listType)
{
    return listType == 1011 || listType == 2013 || listType == 3009;
}

QString QVSectionListPage::kindLabel(qint64 listType)
{
    if (isIndustryType(listType))
        return QStringLiteral("行业");
    if (isConceptType(listType))
        return QStringLiteral("概念");
    // Every type that is neither industry nor concept gets this label, not only the index types
    // 1009 and 2011.
    return QStringLiteral("全部指数");
}

QVBaseMarketListModel::Row QVSectionListPage::itemOfListType(qint64 listType) const
{
    if (listType == 1009 || listType == 2011)
        return m_indexItem;
    if (isIndustryType(listType))
        return m_industryItem;
    if (isConceptType(listType))
        return m_conceptItem;
    return nullptr;
}

QVBaseMarketListModel::Row QVSectionListPage::clearItemCodeOfListType(qint64 listType)
{
    // Points at the member itself, so the replacement below changes the page's stored item. The
    // result is null for an unknown type or an item that was never chosen.
    Row* slot = listType == 1009 || listType == 2011 ? &m_indexItem
              : isIndustryType(listType)             ? &m_industryItem
              : isConceptType(listType)              ? &m_conceptItem
                                                     : nullptr;
    if (!slot || !*slot)
        return nullptr;
    const auto& stock = *(*slot)->stockModel();
    *slot = QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QString(), stock.name(), stock.dataType()));
    // The name and data type stay and only the code is emptied. The same sector can then be chosen
    // again: its code differs from the empty one, so chooseItem() does not skip it.
    return *slot;
}

bool QVSectionListPage::sameCode(const Row& current, const Row& item)
{
    // An absent item never counts as equal.
    return current && item && codeOf(current) == codeOf(item);
}

void QVSectionListPage::chooseItem(Row& slot, const Row& item, Step step)
{
    // Choosing the current item again must not empty the rows or send another request. Two items
    // with empty codes count as the same too, while a null item always passes and leads to the
    // first level.
    if (sameCode(slot, item))
        return;
    slot = item;
    const bool second = !codeOf(item).isEmpty();
    QVBaseMarketListModel& list = listModel();
    // With NoRequest the list's second item is left untouched, and the level flag is set further
    // down, after the rows are emptied.
    if (step != Step::NoRequest) {
        setSecondItem(item);
        setIsSecondList(second);
    }
    // MarkOnly ends here: rows, selection and push subscription stay as they are.
    if (step == Step::MarkOnly) {
        tableViewTypeChanged();
        return;
    }
    // The rows belong to the previous item and would otherwise stay visible until the new answer
    // arrives.
    if (!list.dataArrM().isEmpty()) {
        list.dataArrM().clear();
        reloadData();
    }
    setSelectedRowIndexes({0});
    setIsFirstIn(true);
    if (step == Step::NoRequest)
        setIsSecondList(second);
    // The old subscription ends before the type change is announced and, for Full, before the new
    // request is sent.
    list.cancelSubscribePush();
    tableViewTypeChanged();
    if (step == Step::Full)
        requestStockFundationInfoList();
}

void QVSectionListPage::setIndexItem(const Row& item)
{
    chooseItem(m_indexItem, item, Step::Full);
}

void QVSectionListPage::setIndustryItem(const Row& item)
{
    chooseItem(m_industryItem, item, Step::Full);
}

void QVSectionListPage::setConceptItem(const Row& item)
{
    chooseItem(m_conceptItem, item, Step::Full);
}

void QVSectionListPage::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent*)
{
    if (!tableGrid() || tableGrid()->selectedRowIndexes().empty())
        return;
    // Acts on the first selected row, not on the position of the mouse event.
    doubleClickRow(*tableGrid()->selectedRowIndexes().begin());
}

void QVSectionListPage::doubleClickRow(qint64 row)
{
    QVBaseMarketListModel& list = listModel();
    if (row < 0 || row >= list.dataArrM().size())
        return;
    // A double click too soon after the page appeared is ignored. Without a valid appearance time
    // the guard does not apply.
    if (appearDate().isValid() && appearDate().msecsTo(list.now()) < kDoubleClickGuardMs)
        return;
    // Held by value because the delegate may choose a new item, and chooseItem() clears the list;
    // a reference into it would then dangle.
    const Row model = list.dataArrM().at(row);
    if (QVMarketSectionEventDelegate* page = eventDelegate())
        page->tableViewDoubleClickEventWithVc(this, model, list.isSecondList());
    // Set after the delegate call, so the delegate is told the level the click was made on.
    setIsSecondList(!codeOf(model).isEmpty());
}

void QVSectionListPage::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&, qint64)
{
    // The order is read from the grid rather than from the argument. Only the first descriptor
    // counts, and an empty list leaves the current sort in force.
    const QList<QVSortDescriptor>& descriptors = grid->sortDescriptors();
    if (descriptors.isEmpty())
        return;
    const QVSortDescriptor& first = descriptors.first();
    QVBaseMarketListModel& list = listModel();
    // The listing date is "ssrq" in the columns and "listingDate" on the server.
    list.setSortKey(first.key() == QLatin1String("ssrq") ? QStringLiteral("listingDate") : first.key());
    // The descriptor's flag set means descending.
    list.setSortAsc(first.ascending() ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    setIsFirstIn(true);
    requestStockFundationInfoList();
}

void QVSectionListPage::reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType)
{
    setStockListType(listType);
    // Runs before the delegate is told. If the delegate hands the reset item back to the page, a
    // stored item already has the same empty code and chooseItem() returns at once.
    if (isIndustryType(listType) || isConceptType(listType))
        clearItemCodeOfListType(listType);
    if (QVMarketSectionEventDelegate* page = eventDelegate()) {
        // A reset item: the category itself, which brings the first level back.
        const Row reset = QVBaseMarketListModel::convertStockItemToBlinkModel(
            QVStockItem::itemWithCode(QString(), kindLabel(listType), QString()));
        page->tableViewDoubleClickEventWithVc(this, reset, listModel().isSecondList());
    }
    // The sort is stored right before the request that has to carry it, after whatever the
    // delegate did.
    listModel().setSortKey(sortKey);
    listModel().setSortAsc(sortOrderForDirection(direction));
    requestStockFundationInfoList();
}

void QVHKSectionList::viewDidLoad()
{
    QVSectionListPage::viewDidLoad();
    // Sent only once a list type is set.
    requestStockFundationInfoList();
}

void QVUSSectionList::viewDidLoad()
{
    QVSectionListPage::viewDidLoad();
    showUsBannerIfNotPermitted();
}

void QVUSSectionList::setIndexItem(const Row& item)
{
    // Choosing an index here records the item and its level but keeps the rows; the industry and
    // concept setters inherited from the base do the full reset.
    chooseItem(m_indexItem, item, Step::MarkOnly);
}

void QVUSSectionList::appearTail()
{
    // Takes up the push again without requesting the list, unlike the stock pages.
    listModel().subscribePush();
    updatePermissionUI();
    updateUI();
}

void QVHSSectionList::setIndustryItem(const Row& item)
{
    // Empties the page and sets the level, but sends no request and does not set the list's second
    // item.
    chooseItem(m_industryItem, item, Step::NoRequest);
}

void QVHSSectionList::setConceptItem(const Row& item)
{
    chooseItem(m_conceptItem, item, Step::NoRequest);
}

void QVHSSectionList::reloadDataSortedBy(const QString&, int, qint64 listType)
{
    // The sort arguments are ignored: this only switches between the industry and concept lists,
    // and any other type changes nothing.
    if (listType == 3008 || listType == 3009)
        setStockListType(listType);
}

void QVHSSectionList::clearItemOfListType(qint64 listType)
{
    // Drops the item entirely, where clearItemCodeOfListType() keeps its name. itemOfListType()
    // then returns null, and the next choice always counts as new.
    if (isIndustryType(listType))
        m_industryItem = nullptr;
    else if (isConceptType(listType))
        m_conceptItem = nullptr;
}

void QVHSSectionList::appearTail()
{
    listModel().subscribePush();
}

// ============================================================================ margin and overnight

QList<QVMarginListPage::Category> QVMarginListPage::categories()
{
    // The ids are not empty, so an item that uses one as its code, even "0", counts as second
    // level in setSelectItem().
    return {{"0", "可融资融券股票"}, {"1", "仅可融资股票"}, {"2", "仅可融券股票"}};
}

void QVMarginListPage::setSelectItem(const Row& item)
{
    // A null item is ignored rather than treated as a reset. While nothing has been chosen yet,
    // any item passes.
    if (!item || (m_selectItem && codeOf(m_selectItem) == codeOf(item)))
        return;
    m_selectItem = item;
    QVBaseMarketListModel& list = listModel();
    // The list gets its own row, so m_selectItem and the second item are never the same object.
    setSecondItem(copyRow(item));
    setIsSecondList(!codeOf(item).isEmpty());
    if (!list.dataArrM().isEmpty()) {
        list.dataArrM().clear();
        reloadData();
    }
    // The category's default sort applies; a direction already chosen stays.
    list.setSortKey(QString());
    setSelectedRowIndexes({0});
    setIsFirstIn(true);
    list.cancelSubscribePush();
    tableViewTypeChanged();
    requestStockFundationInfoList();
}

void QVFinancingStocksVc::viewDidLoad()
{
    QVMarketListPage::viewDidLoad();
    setStockListType(1008);
}

void QVUSFinancingStocksVc::viewDidLoad()
{
    QVMarketListPage::viewDidLoad();
    setStockListType(2007);
    showUsBannerIfNotPermitted();
    // Category "0" until the first choice (which is therefore always applied).
    setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(
        QVStockItem::itemWithCode(QStringLiteral("0"), QString(), QStringLiteral("0"))));
    setIsSecondList(true);
}

void QVUSFinancingStocksVc::appearTail()
{
    // Neither requests nor subscribes; the category's list is requested in setSelectItem().
    updatePermissionUI();
    updateUI();
}

void QVHSFinancingStocksVc::viewDidLoad()
{
    QVMarketListPage::viewDidLoad();
    setStockListType(3007);
}

void QVUSOverNightTradeVC::viewDidLoad()
{
    // The overnight column set is the first one.
    setStockListType(2010);
    QVMarketListPage::viewDidLoad();
    showUsBannerIfNotPermitted();
}

void QVUSOverNightTradeVC::appearTail()
{
    updatePermissionUI();
    updateUI();
}
