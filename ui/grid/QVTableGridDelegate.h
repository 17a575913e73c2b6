#pragma once

#include "core/base/QVNotificationCenter.h"
#include "ui/grid/QVSortDescriptor.h"
#include "ui/grid/QVTableGridDataSource.h"

#include <QList>

#include <optional>

class QMouseEvent;
class QVGridColumn;

// What a table grid tells its owner and asks it. Every method is optional: the defaults answer
// what the grid does without them (the grid's row height, undivided selection, every selection
// and resize allowed, the proposed sets kept).
class QVTableGridDelegate {
public:
    virtual ~QVTableGridDelegate() = default;

    // A row's height; nothing: the grid's rowHeight for every row. Asked for any index, also
    // past the row count.
    virtual std::optional<double> tableGridHeightOfRow(QVTableGrid* grid, qint64 row);
    virtual bool tableGridDividedRowSelection(QVTableGrid* grid);

    virtual bool tableGridShouldSelectRowsAtIndexPath(QVTableGrid* grid, const qv::IndexSet& rows);
    virtual qv::IndexSet tableGridWillSelectRowsAtIndexPath(QVTableGrid* grid, const qv::IndexSet& rows);
    virtual qv::IndexSet tableGridWillSelectColumnsAtIndexPath(QVTableGrid* grid, const qv::IndexSet& columns);
    // Through "QVTableGridDidChangeSelectionNotification"; the grid is the notification's object.
    virtual void tableGridDidChangeSelection(const QVNotification& notification);

    virtual void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event);
    virtual void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event);
    virtual void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event);
    virtual void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column);
    virtual void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors, qint64 column);
    virtual void tableGridDidMoveColumns(const QVNotification& notification);
    virtual void tableGridDidMoveRows(const QVNotification& notification);

    // The cell under the pointer changed; column may be not-found right of the last column.
    virtual void tableGridHoverEnterRow(QVTableGrid* grid, qint64 row, qint64 column);
    virtual void tableGridHoverExitRow(QVTableGrid* grid, qint64 row, qint64 column);

    virtual bool tableGridShouldEditColumn(QVTableGrid* grid, qint64 column, qint64 row);
    virtual bool tableGridShouldResizeColumnWithIndex(QVTableGrid* grid, qint64 column);
    virtual void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column);
};
