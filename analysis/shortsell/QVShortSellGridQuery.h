#pragma once

#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"

#include <QVariant>

#include <memory>
#include <vector>

// How the short-selling tables read their cells from and sort their query (a query with
// dataArr(), cellText(identifier, row) and sortWith(key, descending)).
namespace qv {

// The query's text for the column's identifier at the row; nothing outside the columns and rows.
template <class Query>
QVariant shortSellCellValue(const Query& query, const std::vector<std::shared_ptr<QVGridColumn>>& columns,
                            qint64 column, qint64 row)
{
    if (column < 0 || column >= qint64(columns.size()) || row < 0 || row >= query.dataArr().size())
        return {};
    return query.cellText(columns[size_t(column)]->identifier(), int(row));
}

// The query sorted by the grid's first descriptor and the grid reloaded; nothing without one.
// The grid's ascending flag stands for descending order.
template <class Query>
void sortShortSellQuery(QVTableGrid& grid, Query& query)
{
    if (grid.sortDescriptors().isEmpty())
        return;
    const QVSortDescriptor& first = grid.sortDescriptors().first();
    query.sortWith(first.key(), first.ascending());
    grid.reloadData();
}

} // namespace qv
