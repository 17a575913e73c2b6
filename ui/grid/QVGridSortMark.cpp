/*
 * Resets the sort state of the headers in one pass after a click.
 */
#include "ui/grid/QVGridSortMark.h"

#include "ui/grid/QVTableGridHeaderCell.h"

namespace qv {

void markSortedColumn(const QVGridColumnArray& columns, const QVGridColumn* clicked)
{
    for (const auto& c : columns) {
        if (!c->headerCell())
            continue;
        // Columns are matched by address, so a null clicked leaves every header unsorted.
        if (c.get() == clicked && c->sortDescriptor())
            c->headerCell()->setSortAscending(c->sortDescriptor()->ascending(), 0);
        else
            c->headerCell()->setSortAscending(true, 1);
    }
}

} // namespace qv
