#pragma once

// The set-up and the pointer reading the dashboard's list panels give their tables alike.

#include <functional>

class QAbstractItemModel;
class QInputEvent;
class QVHotMarketTableView;
class QVTableView;
class QVTableViewEventDelegate;

namespace qv::hotmarket {

// Shows `rows` in `table` at its columns' widths without scroll bars, the last column stretched,
// events to `events`, and rows 24 high in the dashboard's colours, marked chosen where `chosen`
// says so.
void setUpListTable(QVHotMarketTableView* table, QAbstractItemModel* rows, QVTableViewEventDelegate* events,
                    std::function<bool(int row)> chosen);

// The row under a mouse event's pointer, else the table's current row (-1 for none).
int listRowUnder(QVTableView* table, QInputEvent* event);

} // namespace qv::hotmarket
