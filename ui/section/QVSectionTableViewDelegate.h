#pragma once

#include "models/section/QVSectionIndexPath.h"

#include <optional>

class QMouseEvent;
class QVSectionTableView;
class QWidget;

// What a section table tells its owner and asks of it. Every method is optional; the defaults
// are the table's behaviour without an answer.
class QVSectionTableViewDelegate {
public:
    virtual ~QVSectionTableViewDelegate() = default;

    // A row's height (rounded to whole points); nothing uses the table's rowHeight.
    virtual std::optional<double> tableViewHeightForRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
        return std::nullopt;
    }
    virtual bool tableViewShouldSelectedRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
        return true;
    }
    virtual void tableViewDidSelectedRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
    }
    // A reload removed the selected row (or its name is gone): the selection was cleared.
    virtual void tableViewDidClearSelection(QVSectionTableView* table, const QVSectionIndexPath& formerPath)
    {
        Q_UNUSED(table); Q_UNUSED(formerPath);
    }
    virtual void tableViewDidClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
    }
    virtual void tableViewDidDoubleClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
    }
    virtual void tableViewDidRightMouseClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path,
                                                          QMouseEvent* event)
    {
        Q_UNUSED(table); Q_UNUSED(path); Q_UNUSED(event);
    }
    virtual void tableViewDidClickCellWithColumnIdx(QVSectionTableView* table, int column, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(column); Q_UNUSED(path);
    }
    virtual bool tableViewShouldShowRowHoverAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
        return true;
    }
    // Rows are dragged only with the owner's consent.
    virtual bool tableViewCanDragRowWithColumnIdx(QVSectionTableView* table, int column, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(column); Q_UNUSED(path);
        return false;
    }
    virtual bool tableViewShouldResizeColumnAtIndex(QVSectionTableView* table, int column)
    {
        Q_UNUSED(table); Q_UNUSED(column);
        return true;
    }
    // Asked for every wheel event over the rows; false hands it on instead of scrolling.
    virtual bool tableViewShouldScroll(QVSectionTableView* table)
    {
        Q_UNUSED(table);
        return true;
    }
    virtual void tableViewBeginScroll(QVSectionTableView* table) { Q_UNUSED(table); }
    virtual void tableViewDidScroll(QVSectionTableView* table) { Q_UNUSED(table); }
    virtual void tableViewScrollDidEnd(QVSectionTableView* table) { Q_UNUSED(table); }
    // A widget that should hold the section headers instead of the table; null keeps them in
    // the table.
    virtual QWidget* tableViewNeedAddSectionToCustomView(QVSectionTableView* table)
    {
        Q_UNUSED(table);
        return nullptr;
    }
    // Declared for owners; the table does not send them.
    virtual void tableViewWillReloadData(QVSectionTableView* table) { Q_UNUSED(table); }
    virtual void tableViewDidReloadData(QVSectionTableView* table) { Q_UNUSED(table); }
};
