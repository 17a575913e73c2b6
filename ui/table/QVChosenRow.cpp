/*
 * Turns a change of the table's first selected row into at most two paint calls, the old row
 * before the new, and leaves it to the caller to store the returned row.
 */
#include "ui/table/QVChosenRow.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace qv::chosenrow {

qint64 followSelection(const QAbstractItemView& table, qint64 current, qint64 count,
                       const std::function<void(int row, bool chosen)>& paint)
{
    const QModelIndexList rows = table.selectionModel()->selectedRows();
    const qint64 selected = rows.isEmpty() ? -1 : rows.first().row();
    if (selected == current || count == 0)
        return current;
    if (current >= 0 && current < count)
        paint(int(current), false);
    if (selected >= 0 && selected < count)
        paint(int(selected), true);
    return selected;
}

} // namespace qv::chosenrow
