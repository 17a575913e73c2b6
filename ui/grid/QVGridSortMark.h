#pragma once

#include "ui/grid/QVGridColumn.h"

namespace qv {

// The sort arrows of a grid's headers after a click on a column: the clicked column shows its
// descriptor's direction, every other column (and the clicked one without a descriptor) is shown
// unsorted. Columns without a header cell are passed over. The grid is not redrawn.
void markSortedColumn(const QVGridColumnArray& columns, const QVGridColumn* clicked);

} // namespace qv
