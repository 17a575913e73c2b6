/*
 * Shows stock picker results in the base market list's grid, while QVStockPickerListModel holds
 * the conditions, sort order and column lists. Market, pick type, condition and sort changes are
 * passed to the model, which reports back through two blocks installed by the constructor.
 * columnsDidChange records the identifiers of the shown columns, and the column move and swap
 * handlers use them to edit the saved picker list. Pick type 1 leaves those two handlers to the
 * base class.
 */
#include "strategy/picker/QVStockPickerListVC.h"

#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "ui/grid/QVTableGrid.h"

QVStockPickerListVC::QVStockPickerListVC(bool isStockPickView, QWidget* parent)
    : QVBaseMarketListVC(parent, std::make_unique<QVStockPickerListModel>()), m_isStockPickView(isStockPickView)
{
    setObjectName(QStringLiteral("QVStockPickerListVC"));
    QVStockPickerListModel& list = model();
    // The base list loaded its own columns; the picker shows its views' columns.
    list.setFullListColumns(list.columnInfoes());
    list.resetMarketType(QVStockPickerListModel::kNoMarket);
    list.sortMarkBlock = [this](const QString& key, const QString& order) {
        updateHeaderCellSortLogoBySortedKey(key, order);
    };
    list.permissionBlock = [this](int bit) { permissionBitHandled(bit); };
    // Comes last, so that the full column list, the market reset and both blocks are in place when
    // the picker's columns are set up.
    list.configPickerColumns();
}

QVStockPickerListVC::~QVStockPickerListVC()
{
    // Both blocks capture this object, while the model was handed to the base class and is still
    // alive here. Clearing them keeps a late call from reaching a half-destroyed view.
    model().sortMarkBlock = nullptr;
    model().permissionBlock = nullptr;
}

void QVStockPickerListVC::setMarketType(int market)
{
    // The banners are redone only when the model answers true.
    if (model().setMarketType(market))
        updatePickerBanners();
}

void QVStockPickerListVC::pickTypeHadChangedWithType(quint64 pickType, const QStringList& changedViewIds)
{
    model().pickTypeHadChangedWithType(pickType, changedViewIds);
}

void QVStockPickerListVC::requestStockPickerWithConditionArr(const QVStrategyConditionModels& conditions)
{
    model().requestStockPickerWithConditionArr(conditions);
}

void QVStockPickerListVC::updatePickerBanners()
{
    if (model().marketType() == 0) {
        updateBmpLv2View();
        return;
    }
    // Markets other than 0 show no banners: an existing child view is deleted, not just hidden,
    // and the test avoids asking for one when there is none.
    if (hasBmpVC())
        delete bmpVC();
    hideBanners();
}

void QVStockPickerListVC::permissionBitHandled(int bit)
{
    // Bit 1 affects the banners alone; any other bit refreshes the permission display and then the
    // whole list.
    if (bit == 1) {
        updatePickerBanners();
        return;
    }
    updatePermissionUI();
    updateUI();
}

void QVStockPickerListVC::viewDidAppear()
{
    QVBaseMarketListVC::viewDidAppear();
    // Runs after the base class, so the picker's own banner rule has the last word.
    updatePickerBanners();
}

void QVStockPickerListVC::columnsDidChange()
{
    QVBaseMarketListVC::columnsDidChange();
    // Rebuilt on every column change, because the move and swap handlers match grid positions
    // against this list. Null columns are left out of it.
    m_shownIds.clear();
    for (const auto& column : *arrColumns())
        if (column)
            m_shownIds << column->identifier();
    if (tableGrid())
        tableGrid()->setAllowsMultipleSelection(false);
}

void QVStockPickerListVC::tableGridDidChangeSelection(const QVNotification& notification)
{
    // The grid also reports column-only changes; the block hears a change of rows.
    const QList<qint64> before = model().selectedRowIndexes();
    QVBaseMarketListVC::tableGridDidChangeSelection(notification);
    const QList<qint64> selection = model().selectedRowIndexes();
    if (selection.isEmpty() || selection == before)
        return;
    const qint64 first = selection.first();
    const auto& rows = model().dataArrM();
    // The block hears only the first selected row, and only if that index still has a row behind
    // it.
    if (m_selectBlock && first >= 0 && first < rows.size() && rows[first])
        m_selectBlock(rows[first]->stockModel());
}

void QVStockPickerListVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                            qint64 column)
{
    const auto& columns = *arrColumns();
    // An index outside the columns, an empty column slot and the "num" column do not sort.
    if (column < 0 || column >= qint64(columns.size()) || !columns[size_t(column)] ||
        columns[size_t(column)]->identifier() == QLatin1String("num"))
        return;
    const QList<QVSortDescriptor>& descriptors = grid->sortDescriptors();
    if (descriptors.isEmpty())
        return;
    const QVSortDescriptor& first = descriptors.first();
    // The key and direction come from the grid's current first descriptor, not from the list
    // passed in. They and the refresh flag are set before the request, which repeats the current
    // conditions so that the results arrive in the new order.
    model().setSortKey(qv::picker::serverSortKey(first.key()));
    model().setSortAsc(qv::picker::serverSortOrder(first.ascending()));
    model().setHadRefreshed(false);
    model().requestStockPickerWithConditionArr(model().currentConditions());
}

bool QVStockPickerListVC::tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex)
{
    if (model().pickType() == 1)
        return QVBaseMarketListVC::tableGridMoveColumns(grid, columns, toIndex);
    // For other pick types only the first index of the set is moved, and the new order is saved in
    // the picker's column list. The result is true even if there was nothing to move or save.
    if (columns.empty())
        return true;
    const auto moved =
        qv::picker::moveColumnEntry(model().pickerColumnList(), m_shownIds, qint64(*columns.begin()), toIndex);
    if (moved)
        model().savePickerColumnList(*moved);
    return true;
}

void QVStockPickerListVC::exchangeColumnsLocationWithStartIndex(qint64 start, qint64 toIndex)
{
    if (model().pickType() == 1) {
        QVBaseMarketListVC::exchangeColumnsLocationWithStartIndex(start, toIndex);
        return;
    }
    // Works on the saved column list like the move above; without a result that list is left
    // untouched.
    const auto swapped = qv::picker::swapColumnEntries(model().pickerColumnList(), m_shownIds, start, toIndex);
    if (swapped)
        model().savePickerColumnList(*swapped);
}

void QVStockPickerListVC::validateMenuForGridColumn(QMenu* menu, QVGridColumn* column)
{
    QVBaseMarketListVC::validateMenuForGridColumn(menu, column);
    m_rightClickColumn = column;
}
