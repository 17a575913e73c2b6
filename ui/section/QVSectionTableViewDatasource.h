#pragma once

#include "models/section/QVSectionIndexPath.h"

#include <QColor>
#include <QVariant>

#include <optional>
#include <set>

class QVSectionTableRowView;
class QVSectionTableView;
class QWidget;

// What a section table asks its owner for its content. Every method but the row count has a
// default that does what the table does when the owner gives nothing.
class QVSectionTableViewDatasource {
public:
    virtual ~QVSectionTableViewDatasource() = default;

    // Rows of a section; 0 by default.
    virtual int tableViewNumberOfRowsInSection(QVSectionTableView* table, int section)
    {
        Q_UNUSED(table); Q_UNUSED(section);
        return 0;
    }
    // The value a column's data cell shows for a row; nothing by default.
    virtual QVariant tableViewObjectValueForColumn(QVSectionTableView* table, int column, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(column); Q_UNUSED(path);
        return {};
    }
    // Sections; nothing (the default) gives exactly one, 0 or fewer an empty table.
    virtual std::optional<int> numberOfSectionsInTableView(QVSectionTableView* table)
    {
        Q_UNUSED(table);
        return std::nullopt;
    }
    // A section's header view (the table takes ownership); its height at that moment is the
    // header's share of the section. Null: no header, asked again at the next use.
    virtual QWidget* tableViewHeaderViewForSection(QVSectionTableView* table, int section)
    {
        Q_UNUSED(table); Q_UNUSED(section);
        return nullptr;
    }
    // A row view for a row that comes into view; null lets the table reuse or make a plain one.
    virtual QVSectionTableRowView* tableViewRowViewForIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
        return nullptr;
    }
    // A cell's background; invalid uses the table's.
    virtual QColor tableViewBackgroundColorForColumn(QVSectionTableView* table, int column, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(column); Q_UNUSED(path);
        return {};
    }
    // A row's border colour for row views that draw borders; invalid by default.
    virtual QColor tableViewBorderColorForIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
        return {};
    }
    // Whether dragged columns may drop at an index (yes by default).
    virtual bool tableViewCanMoveColumns(QVSectionTableView* table, const std::set<int>& columns, int toIndex)
    {
        Q_UNUSED(table); Q_UNUSED(columns); Q_UNUSED(toIndex);
        return true;
    }
    // Dropped columns, already moved in the table's array: true accepts the move, false puts the
    // columns back. Nothing (the default) means the owner takes no column moves at all.
    virtual std::optional<bool> tableViewMoveColumns(QVSectionTableView* table, const std::set<int>& columns, int toIndex)
    {
        Q_UNUSED(table); Q_UNUSED(columns); Q_UNUSED(toIndex);
        return std::nullopt;
    }
    // A stable name of the row at a path (an option's symbol, a condition's key): when given,
    // the selection follows its row across reloads. Empty by default.
    virtual QString tableViewIdentifierForIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
    {
        Q_UNUSED(table); Q_UNUSED(path);
        return {};
    }
};
