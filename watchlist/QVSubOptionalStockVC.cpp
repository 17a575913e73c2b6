/*
 * Fits the general market list to the watchlist: its own column saving, bottom bars, row moves and
 * sorting. Menu and hot key moves run through handleMoveActionWithItemID, drags through
 * moveRowsFrom; both let the stocks manager change the group's order, then reload the list and
 * select the moved row at its new place. Column changes are saved through the columns manager and
 * read back into the model's full column list. That list can hold a remark column the grid does
 * not show, so grid indexes and saved positions may differ.
 */
#include "watchlist/QVSubOptionalStockVC.h"

#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "ui/grid/QVTableGrid.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QHideEvent>

namespace {

const QString kRemarkColumn = QStringLiteral("remarkNote");

bool remarkColumnShown()
{
    const qv::MarketListServices& services = qv::MarketListServices::current();
    // Without a showNoteColumn service the column counts as shown.
    return !services.showNoteColumn || services.showNoteColumn();
}

QString identifierOf(const QVariant& record)
{
    return record.toMap().value(QVTableViewColumnsManager::kIdentifier).toString();
}

} // namespace

QVSubOptionalStockVC::QVSubOptionalStockVC(QWidget* parent)
    : QVBaseMarketListVC(parent, std::make_unique<QVSubOptionalStockModel>())
{
    setObjectName(QStringLiteral("QVSubOptionalStockVC"));
    // The same object the base class was given above, under its real type. The static cast depends
    // on that, so the two types must be changed together.
    m_optional = static_cast<QVSubOptionalStockModel*>(&listModel());
    // List type 0 (all stocks) until a group is shown: the watchlist's column set.
    listModel().setStockListType(0);
    tableViewTypeChanged();
    m_optional->viewDidLoad();
    m_optional->updateBottomSwitchView = [this] { updateBottomSwitchView(); };
    m_noteObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVOptUIComponets::kShowNoteChangedNotification, [this](const QVNotification&) { showNoteColumnStateChanged(); });
}

QVSubOptionalStockVC::~QVSubOptionalStockVC()
{
    if (m_noteObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_noteObserver);
}

void QVSubOptionalStockVC::setShowAddOptionalWindowBlock(std::function<void(const QString&)> block)
{
    // The block is held twice: showAddOptionStockWindow calls m_showAdd, while the model has its
    // own copy. Both must be replaced together, as the dismiss block is below.
    m_showAdd = std::move(block);
    m_optional->showAddOptionalWindowBlock = m_showAdd;
}

void QVSubOptionalStockVC::setDismissAddOptionalWindowBlock(std::function<void()> block)
{
    m_dismissAdd = std::move(block);
    m_optional->dismissAddOptionalWindowBlock = m_dismissAdd;
}

void QVSubOptionalStockVC::setCurrentGroup(const std::shared_ptr<QVOptionalGroupOperateModel>& group)
{
    listModel().setCurrentGroup(group);
}

qint64 QVSubOptionalStockVC::listTypeOfGroup(const QVOptionalGroupOperateModel& group)
{
    bool ok = false;
    const int index = group.systemGroupIndex.toInt(&ok);
    // Only a single digit from 0 to 4 maps to its own type: "3" gives 3, while "7", an empty index
    // and "03" (the right value, but two characters) give 5, the type for other groups.
    return ok && index >= 0 && index <= 4 && group.systemGroupIndex.size() == 1 ? index : 5;
}

bool QVSubOptionalStockVC::positionsGroup() const
{
    const auto group = currentGroup();
    return stockListType() == 4 || (group && group->systemGroupIndex == QVOptionalGroupOperateModel::kPositionsIndex);
}

// ---------------------------------------------------------------- life cycle

void QVSubOptionalStockVC::viewDidAppear()
{
    // The model's hooks enclose the rest: viewWillAppear runs before the base class,
    // viewDidAppearTable last, after the right-hand panel has been opened and given the selected
    // stock.
    m_optional->viewWillAppear();
    QVBaseMarketListVC::viewDidAppear();
    updateBottomSwitchView();
    if (MarketSendDataDelegate* page = listModel().delegate())
        page->refreshLayoutRightView(true);
    // The page's right-hand panel shows the selected stock again, then the group is reloaded.
    if (const auto selected = listModel()._getSelectStocks(); !selected.isEmpty())
        listModel().refreshRightViewData(*selected.first());
    m_optional->viewDidAppearTable();
}

void QVSubOptionalStockVC::hideEvent(QHideEvent* event)
{
    QVBaseMarketListVC::hideEvent(event);
    if (!isVisible())
        m_optional->viewWillDisappear();
}

void QVSubOptionalStockVC::updateBottomSwitchView()
{
    // Type 2 without the US market permission gets the delay bar; other cases go to setupBMPVc,
    // which shows its bar just to users who cannot read level 2.
    if (stockListType() == 2 && !UserModel::currentUser().marketPermission().displayUSMarket)
        setupUSDelayVc();
    else
        setupBMPVc();
    updateUI();
}

void QVSubOptionalStockVC::setupBMPVc()
{
    const bool basic = !UserModel::currentUser().canReadLv2();
    if (basic)
        bmpVC();
    setNeedShowBmpSwitchView(basic);
    // Both setup methods write both flags, so switching groups cannot leave the previous group's
    // bar showing beside the new one.
    setNeedShowusDelaySwitchView(false);
}

void QVSubOptionalStockVC::setupUSDelayVc()
{
    const bool delayed = !UserModel::currentUser().marketPermission().displayUSMarket;
    if (delayed)
        usDelayVC();
    setNeedShowBmpSwitchView(false);
    setNeedShowusDelaySwitchView(delayed);
}

// ---------------------------------------------------------------- columns

QVariantList QVSubOptionalStockVC::getColumnInfoesForPreference() const
{
    QVariantList shown = QVBaseMarketListVC::getColumnInfoesForPreference();
    if (remarkColumnShown())
        return shown;
    // The base class reports the grid's columns, and a hidden remark column is not among them;
    // saving those alone would lose its place and width. It is put back after the column that
    // precedes it in the full list. If the full list is code, name, remarkNote, price and the grid
    // now reads name, price, code, the result is name, remarkNote, price, code.
    const QList<QVariantMap>& full = listModel().columnInfoes();
    qsizetype at = -1;
    for (qsizetype i = 0; i < full.size(); ++i)
        if (full.at(i).value(QVTableViewColumnsManager::kIdentifier).toString() == kRemarkColumn)
            at = i;
    if (at < 0)
        return shown;
    const QVariantMap remark{{QVTableViewColumnsManager::kIdentifier, kRemarkColumn},
                             {QVTableViewColumnsManager::kCurrentWidth,
                              full.at(at).value(QVTableViewColumnsManager::kCurrentWidth).toDouble()}};
    if (at == 0) {
        shown.prepend(remark);
        return shown;
    }
    const QString before = full.at(at - 1).value(QVTableViewColumnsManager::kIdentifier).toString();
    qsizetype place = -1;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (identifierOf(shown.at(i)) == before)
            place = i;
    // The column before it is no longer among the grid's: the remark column goes last, so the
    // save still names every column.
    if (place < 0 || place == shown.size() - 1)
        shown.append(remark);
    else
        shown.insert(place + 1, remark);
    return shown;
}

void QVSubOptionalStockVC::exchangeColumnsLocationWithStartIndex(qint64 start, qint64 toIndex)
{
    QVariantList records = getColumnInfoesForPreference();
    qint64 a = start;
    qint64 b = toIndex;
    // With the remark column hidden, the records hold one entry more than the grid, so grid
    // indexes are translated by identifier. If remarkNote is record 2, grid column 2 is record 3;
    // exchanging grid columns 1 and 2 then swaps records 1 and 3, and remarkNote keeps its place.
    if (!remarkColumnShown()) {
        const auto positionOf = [&records, this](qint64 gridIndex) {
            const auto& columns = *arrColumns();
            if (gridIndex < 0 || gridIndex >= qint64(columns.size()) || !columns[size_t(gridIndex)])
                return gridIndex;
            const QString id = columns[size_t(gridIndex)]->identifier();
            for (qsizetype i = 0; i < records.size(); ++i)
                if (identifierOf(records.at(i)) == id)
                    return qint64(i);
            return gridIndex;
        };
        a = positionOf(start);
        b = positionOf(toIndex);
    }
    if (a < 0 || b < 0 || a >= records.size() || b >= records.size())
        return;
    records.swapItemsAt(a, b);
    QVTableViewColumnsManager& manager = listModel().columnsManager();
    manager.saveTableColumnsPreferenceWithColumns(records);
    // The model takes the columns as the manager returns them after the save, not the records
    // built here. If none come back, the columns on screen stay as they are.
    const QList<QVariantMap> columns = manager.getColumns();
    if (columns.isEmpty())
        return;
    listModel().setColumnInfoes(columns);
    columnsDidChange();
    tableGrid()->reloadData();
}

void QVSubOptionalStockVC::showNoteColumnStateChanged()
{
    // The saved order is read again, so the remark column comes back where it was kept.
    tableViewTypeChanged();
}

bool QVSubOptionalStockVC::tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex)
{
    // The base class has to handle the move first: rereadSavedColumns copies the saved columns
    // into the model, and run earlier it would bring back the order from before the move. The
    // resize handler follows the same order.
    QVBaseMarketListVC::tableGridMoveColumns(grid, columns, toIndex);
    rereadSavedColumns();
    return true;
}

void QVSubOptionalStockVC::tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column)
{
    QVBaseMarketListVC::tableGridResizeColumnWithIndex(grid, column);
    rereadSavedColumns();
}

void QVSubOptionalStockVC::rereadSavedColumns()
{
    // The full list follows the grid's new order and widths (the hidden remark column in its
    // kept place), so a later rebuild shows what was saved.
    const QList<QVariantMap> saved = listModel().columnsManager().getColumns();
    if (!saved.isEmpty())
        listModel().setColumnInfoes(saved);
}

// ---------------------------------------------------------------- moves

void QVSubOptionalStockVC::selectRowAfterReload(qint64 row)
{
    // Checked against the rows present now, so this must follow getGroupStockList; a target
    // outside the reloaded list leaves the selection alone.
    if (row < 0 || row >= listModel().dataArrM().size())
        return;
    tableGrid()->setSelectedColumnIndexes({0});
    tableGrid()->setSelectedRowIndexes({row});
}

void QVSubOptionalStockVC::handleMoveActionWithItemID(const QString& itemId)
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const auto group = currentGroup();
    QList<qint64> rows = selectedRowIndexes();
    // Just the topmost selected row is moved: with rows 5 and 2 selected, row 2 goes.
    std::sort(rows.begin(), rows.end());
    const qint64 count = listModel().dataArrM().size();
    if (!manager || !group || rows.isEmpty() || rows.first() < 0 || rows.first() >= count)
        return;
    const qint64 r = rows.first();
    QVOptUIComponets& ui = manager->uiComponets();
    QPointer<QVSubOptionalStockVC> self(this);
    const auto restore = [self] {
        if (self)
            self->recoverSortByDefault();
    };
    if (itemId == QVOptUIComponets::kMenuItemMoveToFirstID || itemId == QVOptUIComponets::kMenuItemMoveToLastID) {
        const bool top = itemId == QVOptUIComponets::kMenuItemMoveToFirstID;
        // Types are 0 for first, 1 for last, 2 for up and 3 for down, in the manager's call and
        // the alert alike. First and last do not depend on the neighbouring rows, so the move is
        // made even in a sorted table; the alert then gets an empty action and no row is selected.
        manager->moveStockWithType(top ? 0 : 1, r, group, listModel().getStockModels());
        if (sorted()) {
            ui.showOptSortAlertWithType(top ? 0 : 1, [] {});
            return;
        }
        // Moving to the end of a group of 12 selects row 11. An empty group gives -1, which
        // selectRowAfterReload ignores.
        const qint64 target = top ? 0 : group->showStockMrr.size() - 1;
        getGroupStockList();
        selectRowAfterReload(target);
        return;
    }
    if (itemId != QVOptUIComponets::kMenuItemIDMoveUp && itemId != QVOptUIComponets::kMenuItemIDMoveDown)
        return;
    if (positionsGroup())
        return;
    const bool up = itemId == QVOptUIComponets::kMenuItemIDMoveUp;
    const qint64 n = up ? r - 1 : r + 1;
    if (n < 0 || n >= count)
        return;
    // In a sorted table the row next to r need not be its neighbour in the group's own order, so a
    // single step is refused. The alert gets restore, which returns to that order.
    if (sorted()) {
        ui.showOptSortAlertWithType(up ? 2 : 3, restore);
        return;
    }
    const auto& rowsData = listModel().dataArrM();
    // Under smart sort a row may change places only with one of the same market type; a step
    // across the border between two markets raises the alert and moves nothing.
    if (ui.needSmartSort() &&
        rowsData.at(r)->stockModel()->marketType() != rowsData.at(n)->stockModel()->marketType()) {
        ui.showCrossMarketAlert();
        return;
    }
    manager->moveStockWithType(up ? 2 : 3, r, group, listModel().getStockModels());
    getGroupStockList();
    selectRowAfterReload(n);
}

void QVSubOptionalStockVC::hotKeyEventForMoveupOptional()
{
    handleMoveActionWithItemID(QVOptUIComponets::kMenuItemIDMoveUp);
}

void QVSubOptionalStockVC::hotKeyEventForMoveDownOptional()
{
    handleMoveActionWithItemID(QVOptUIComponets::kMenuItemIDMoveDown);
}

bool QVSubOptionalStockVC::tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return !positionsGroup();
}

bool QVSubOptionalStockVC::tableGridMoveRows(QVTableGrid*, const qv::IndexSet& rows, qint64 toIndex)
{
    if (rows.empty())
        return false;
    return moveRowsFrom(*rows.begin(), toIndex);
}

bool QVSubOptionalStockVC::moveRowsFrom(qint64 f, qint64 t)
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const auto group = currentGroup();
    if (!manager || !group)
        return false;
    // The drop index counts gaps with the dragged row still in place, so a downward move loses
    // one. Dragging row 2 to gap 5 ends at row 4, row 5 to gap 2 ends at row 2, and row 2 to gap 3
    // gives 2 again, which is refused below as no move.
    const qint64 d = f < t ? t - 1 : t;
    QVOptUIComponets& ui = manager->uiComponets();
    if (sorted()) {
        QPointer<QVSubOptionalStockVC> self(this);
        ui.showOptSortAlertWithType(2, [self] {
            if (self)
                self->recoverSortByDefault();
        });
        return false;
    }
    if (positionsGroup())
        return false;
    const qint64 count = listModel().dataArrM().size();
    if (f < 0 || f >= count || d < 0 || d >= count || f == d)
        return false;
    const auto& rowsData = listModel().dataArrM();
    if (ui.needSmartSort() &&
        rowsData.at(f)->stockModel()->marketType() != rowsData.at(d)->stockModel()->marketType()) {
        ui.showCrossMarketAlert();
        return false;
    }
    manager->moveStockWithStockIdx(f, d, group, listModel().getStockModels());
    getGroupStockList();
    selectRowAfterReload(d);
    return true;
}

// ---------------------------------------------------------------- hooks

void QVSubOptionalStockVC::showAddOptionStockWindow()
{
    const auto group = currentGroup();
    // The watchlist page's block turns this id back into a group and opens the setting window from
    // the strip; with no block set the request is dropped.
    if (m_showAdd)
        m_showAdd(group ? group->groupId : QString());
}

void QVSubOptionalStockVC::dismissAddOptionStockWindow()
{
    if (m_dismissAdd)
        m_dismissAdd();
}

void QVSubOptionalStockVC::recoverSortByDefault()
{
    m_optional->recoverSortByDefault();
}

void QVSubOptionalStockVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                             qint64 column)
{
    const auto& columns = *arrColumns();
    // A click on the "num" column, or outside the known columns, leaves the sort as it is.
    if (column < 0 || column >= qint64(columns.size()) || !columns[size_t(column)] ||
        columns[size_t(column)]->identifier() == QLatin1String("num"))
        return;
    const QList<QVSortDescriptor>& descriptors = grid->sortDescriptors();
    if (descriptors.isEmpty())
        return;
    // The watchlist sorts its own rows; nothing is asked of the server.
    m_optional->sortDescriptorsDidChange(descriptors.first().key(), descriptors.first().ascending());
    // The arrow follows the key and direction the model holds after handling the change, not the
    // grid's descriptor, so the header matches the model's sort.
    updateHeaderCellSortLogoBySortedKey(listModel().sortKey(), listModel().sortAsc());
    // Goes through getColumnInfoesForPreference so that saving after a sort does not drop a hidden
    // remark column.
    listModel().columnsManager().saveTableColumnsPreferenceWithColumns(getColumnInfoesForPreference());
    tableGrid()->reloadData();
}
