#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>
#include <set>

class QMimeData;
class QVTableGrid;
class QVTableGridCell;

namespace qv {
using IndexSet = std::set<qint64>;
}

// What a table grid asks its owner, at draw time, for every visible cell. Methods an owner does
// not override answer what the grid does without them: no rows, no frozen columns, as many
// columns as column objects, no value (logged once per grid), the column's own cell, the grid's
// colours, 60 points for a column without an object, letters as titles. Indexes passed are
// always inside the counts the owner reported. Main thread only; answers must be synchronous.
class QVTableGridDataSource {
public:
    virtual ~QVTableGridDataSource() = default;

    virtual qint64 numberOfRowsInTableGrid(QVTableGrid* grid);
    virtual qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid);
    virtual qint64 numberOfColumnsInTableGrid(QVTableGrid* grid);
    // The value of a cell: a QString, a number or a qv::GridText; an invalid QVariant draws empty.
    virtual QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row);

    // The cell to draw with; null: the column's data cell.
    virtual QVTableGridCell* tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row);
    // Invalid colours: not answered.
    virtual QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row);
    virtual QColor tableGridBlinkBgColorForColumn(QVTableGrid* grid, qint64 column, qint64 row);
    // Whether the owner accepts edited values at all; then tableGridSetObjectValue stores one.
    virtual bool tableGridAcceptsObjectValues(QVTableGrid* grid);
    virtual void tableGridSetObjectValue(QVTableGrid* grid, const QVariant& value, qint64 column, qint64 row);
    // A name for a row that survives reloading (a security code, an order id): when the owner
    // names its rows, reloadData keeps the selected rows selected where they moved to; nothing
    // (the default): reloadData clears the selection.
    virtual std::optional<QString> tableGridKeyForRow(QVTableGrid* grid, qint64 row);
    // The width of a column index without a column object.
    virtual double tableGridSetWidthForColumn(QVTableGrid* grid, qint64 column);
    virtual QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column);
    virtual QString tableGridHeaderStringForRow(QVTableGrid* grid, qint64 row);

    // Drag and drop of columns, rows and outside data.
    virtual bool tableGridWriteColumnsWithIndexes(QVTableGrid* grid, const qv::IndexSet& columns, QMimeData* data);
    virtual bool tableGridCanMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex);
    virtual bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex);
    virtual bool tableGridWriteRowsWithIndexes(QVTableGrid* grid, const qv::IndexSet& rows, QMimeData* data);
    virtual bool tableGridCanMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex);
    virtual bool tableGridMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex);
    // A drop action (Qt::DropAction); Qt::IgnoreAction refuses.
    virtual int tableGridValidateDrop(QVTableGrid* grid, const QMimeData* data, qint64 column, qint64 row);
    virtual bool tableGridAcceptDrop(QVTableGrid* grid, const QMimeData* data, qint64 column, qint64 row);
};
