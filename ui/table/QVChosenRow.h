#pragma once

#include <QtGlobal>

#include <functional>

class QAbstractItemView;

// The chosen row of a list whose rows draw their own chosen state (the search result lists).
// Main thread only.
namespace qv::chosenrow {

// Follows the table's selection: when the first selected row (-1 for none) differs from `current`
// and the list has rows, the previous row is painted unchosen and the new one chosen (each only
// when it is one of the `count` rows), and the new row is returned; otherwise `current`.
qint64 followSelection(const QAbstractItemView& table, qint64 current, qint64 count,
                       const std::function<void(int row, bool chosen)>& paint);

} // namespace qv::chosenrow
