#pragma once

#include "ui/section/QVSectionTableCell.h"
#include "models/section/QVSectionIndexPath.h"

class QMouseEvent;
class QVSectionTableRowView;

// A data cell that takes clicks: a mouse-up over it lets the cell track the mouse and then
// reports a cell click to the table's delegate. Subclasses draw buttons and track the mouse.
class QVSectionTableActionCell : public QVSectionTableCell {
public:
    using QVSectionTableCell::QVSectionTableCell;
    bool isActionCell() const override { return true; }
    // Answers whether the cell handled the mouse itself; the base does nothing.
    virtual bool trackMouse(QMouseEvent* event, int column, const QVSectionIndexPath& indexPath, const QRectF& cellFrame,
                            QVSectionTableRowView* rowView)
    {
        Q_UNUSED(event); Q_UNUSED(column); Q_UNUSED(indexPath); Q_UNUSED(cellFrame); Q_UNUSED(rowView);
        return false;
    }
};
