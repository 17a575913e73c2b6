#pragma once

// The set-up and the pointer reading the dashboard's list panels give their tables alike.

#include <QList>

#include <functional>

struct QVHotMarketColumn;
class QAbstractItemModel;
class QInputEvent;
class QVHotMarketTableView;
class QVTableView;
class QVTableViewEventDelegate;

namespace qv::hotmarket {

// Shows `rows` in `table` without scroll bars, its columns autoresized uniformly to the table's
// width (uniformColumnWidths), events to `events`, and rows 24 high in the dashboard's colours,
// marked chosen where `chosen` says so.
void setUpListTable(QVHotMarketTableView* table, QAbstractItemModel* rows, QVTableViewEventDelegate* events,
                    std::function<bool(int row)> chosen);

// The columns' widths in `available` pixels: the difference from their widths shared equally
// among them within their bounds, what the bounded ones cannot take going to those without a
// bound (the name), none below 20 pixels.
QList<int> uniformColumnWidths(const QList<QVHotMarketColumn>& columns, int available);

// The row under a mouse event's pointer, else the table's current row (-1 for none).
int listRowUnder(QVTableView* table, QInputEvent* event);

} // namespace qv::hotmarket
