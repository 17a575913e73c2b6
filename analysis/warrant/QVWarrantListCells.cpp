/*
 * Looks up the grid column of a list cell, centres chosen columns and reads a grid's current sort,
 * holding no state of its own. Both lookups test the signed index before the cast to size_t, since
 * a negative one would turn into a huge position.
 */
#include "analysis/warrant/QVWarrantListCells.h"

#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderCell.h"

namespace qv::warrantlist {

QVGridColumn* cellColumn(const QVGridColumnArray& columns, qint64 column, qint64 row, qint64 rowCount)
{
    if (row < 0 || row >= rowCount || column < 0 || column >= qint64(columns.size()))
        return nullptr;
    return columns[size_t(column)].get();
}

void centreIfListed(QVGridColumn& column, const QString& identifier, const QStringList& centred)
{
    if (centred.contains(identifier)) {
        column.headerCell()->setAlignment(Qt::AlignHCenter);
        column.dataCell()->setAlignment(Qt::AlignHCenter);
    }
}

std::optional<std::pair<QString, bool>> sortChangeOf(const QVTableGrid* grid, const QVGridColumnArray& columns,
                                                     qint64 column)
{
    if (!grid || column < 0 || column >= qint64(columns.size()) || !columns[size_t(column)])
        return std::nullopt;
    const QList<QVSortDescriptor>& descriptors = grid->sortDescriptors();
    if (descriptors.isEmpty())
        return std::nullopt;
    // The direction comes from the first descriptor, whichever column was passed in.
    return std::pair<QString, bool>{columns[size_t(column)]->identifier(), descriptors.first().ascending()};
}

} // namespace qv::warrantlist
