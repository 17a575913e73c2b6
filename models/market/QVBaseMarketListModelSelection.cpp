// Row selection of a market list: which rows may be selected, the 0.1 s settle of a run of
// changes and the publication of the first selected stock to the main window and the page.
#include "models/market/QVBaseMarketListModel.h"

#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include <QVariantList>

#include <algorithm>

bool QVBaseMarketListModel::tableGridShouldSelectRowsAtIndexPath(const QList<qint64>& proposed) const
{
    if (proposed.isEmpty())
        return true;
    return !_judgeCurrentRowIsOptionalLast(*std::max_element(proposed.begin(), proposed.end()));
}

void QVBaseMarketListModel::tableGridDidChangeSelection()
{
    if (!m_grid)
        return;
    QList<qint64> selection = m_grid->selectedRowIndexes();
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    if (selection.isEmpty() || selection.first() < 0 || selection.first() >= m_dataArrM.size())
        return;
    const QList<qint64>& handled = m_selectedRowIndexes;
    // The same rows holding the same stocks: nothing new to report. The highlight keeps its row
    // index when the list re-sorts, so a row that now holds another stock (a re-sort, another
    // group shown, the stock removed) is news: the page's panel and the main window follow the
    // highlighted stock.
    if (selection.size() == handled.size() && !handled.isEmpty() && selection.first() == handled.first() &&
        (selection.size() < 2 || selection.last() == handled.last()) && selectionHoldsItsStocks())
        return;
    m_selectedRowIndexes = selection;
    m_selectStocksM.clear();
    for (qint64 i : selection)
        if (i >= 0 && i < m_dataArrM.size())
            m_selectStocksM.append(m_dataArrM.at(i));
    // A run of changes less than 0.1 s apart publishes once, 0.1 s after the last.
    m_tableSelTimer.beginDelayAction(kSelectionSettleSeconds);
}

bool QVBaseMarketListModel::selectionHoldsItsStocks() const
{
    const auto codeOf = [](const Row& row) {
        return row && row->stockModel() ? row->stockModel()->securityCode() : QString();
    };
    QList<Row> now;
    for (qint64 i : m_selectedRowIndexes)
        if (const Row row = rowAt(i))
            now.append(row);
    if (now.size() != m_selectStocksM.size())
        return false;
    for (qsizetype i = 0; i < now.size(); ++i)
        if (codeOf(now.at(i)) != codeOf(m_selectStocksM.at(i)))
            return false;
    return true;
}

void QVBaseMarketListModel::followRecordedSelection()
{
    if (m_selectedRowIndexes.isEmpty() || selectionHoldsItsStocks())
        return;
    m_selectStocksM.clear();
    for (qint64 i : std::as_const(m_selectedRowIndexes))
        if (const Row row = rowAt(i))
            m_selectStocksM.append(row);
    if (!m_selectStocksM.isEmpty())
        m_tableSelTimer.beginDelayAction(kSelectionSettleSeconds);
}

void QVBaseMarketListModel::_hsTableViewSelectDidEnd()
{
    m_tableSelTimer.cancelDelayAction();
    const Row first = getSelectStock();
    // Not shown: the page hears of no stock now (the main window's stays the shown list's); the
    // list tells it the selection once it appears (a window being rebuilt shows its lists after
    // their answers settled).
    m_selectionOwed = m_grid && !m_grid->isInVisibleWindow() && !m_selectStocksM.isEmpty();
    const std::shared_ptr<QVStockModel> stock = first ? first->stockModel() : nullptr;
    if (stock)
        refreshRightViewData(*stock);
    if (MarketSendDataDelegate* page = delegate())
        page->selectChangedWithVc(this, stock);
}

QVBaseMarketListModel::Row QVBaseMarketListModel::getSelectStock()
{
    if (!m_grid || !m_grid->isInVisibleWindow())
        return nullptr;
    QList<qint64> selection = m_grid->selectedRowIndexes();
    std::sort(selection.begin(), selection.end());
    QVariantList selectItems;
    for (qint64 i : selection)
        if (const Row row = rowAt(i))
            selectItems.append(QVariant::fromValue(row->stockModel()));
    const Row first = m_selectStocksM.isEmpty() ? nullptr : m_selectStocksM.first();
    if (!first || !QVStockItem::isEffective(first->stockModel().get()))
        return nullptr;
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (services.setOptionalGroupInfo)
        services.setOptionalGroupInfo({{QStringLiteral("isOptionMarketType"), m_stockListType < 6},
                                       {QStringLiteral("isSystemGroup"), m_stockListType < 5},
                                       {QStringLiteral("selectItems"), selectItems},
                                       {QStringLiteral("groupId"), m_currentGroup ? m_currentGroup->groupId : QString()}});
    if (services.setCurrentSelectedStockItem)
        services.setCurrentSelectedStockItem(first->stockModel());
    return first;
}

void QVBaseMarketListModel::refreshRightViewData(const QVStockItem& stock)
{
    if (!QVStockItem::isEffective(&stock))
        return;
    auto item = std::make_shared<QVStockItem>(QVStockItem::itemWithItem(stock));
    if (QVClientConfig::shareClientConfig().localizedType() != 0) {
        const auto known = QVDataCenter::shareInstance().getStockWithStockCode(item->securityCode(), item->dataType());
        if (known && !known->name().isEmpty())
            item->setName(known->name());
    }
    MarketSendDataDelegate* page = delegate();
    if (!page)
        return;
    page->sendData({{QStringLiteral("isUSAView"), judgeCurrentViewIsUSView() || judgeCurrentViewIsHSView() ? 1 : 0},
                    {QStringLiteral("item"), QVariant::fromValue(item)},
                    {QStringLiteral("isETF"), judgeCurrentViewIsETFView()}});
}
