#pragma once

#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridCell.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class QVTableGrid;

// What the warrant lists (the warrant screener's table and the fast-warrant bottom bar) share in
// drawing their cells and following their sort. Main thread only.
namespace qv::warrantlist {

// The grid column of a cell the list shows: the row one of rowCount rows and the column one of
// the grid's; null otherwise.
QVGridColumn* cellColumn(const QVGridColumnArray& columns, qint64 column, qint64 row, qint64 rowCount);

// A cell of a column the table writes itself: its data cell in the list's text colour, the text
// the list's model writes for it ("--" when none).
template <class ListVC>
QVariant tableCell(ListVC& list, QVGridColumn& column, qint64 row)
{
    const QString identifier = column.identifier();
    column.dataCell()->setTextColor(list.txtColor());
    return list.model().tableCellText(identifier, row).value_or(QStringLiteral("--"));
}

// Header and data cells centred when the identifier is one of `centred`.
void centreIfListed(QVGridColumn& column, const QString& identifier, const QStringList& centred);

// The identifier of the sorted column and the grid's first descriptor's ascending flag; none
// without a grid, when the column is not one of the grid's or when the grid has no descriptor.
std::optional<std::pair<QString, bool>> sortChangeOf(const QVTableGrid* grid, const QVGridColumnArray& columns,
                                                     qint64 column);

} // namespace qv::warrantlist
