#include "ui/table/QVTextRowsTableModel.h"

int QVTextRowsTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : textRowCount(); }

int QVTextRowsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : textColumnCount();
}

QVariant QVTextRowsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= textRowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textAt(index.row(), index.column());
    case Qt::ForegroundRole:
        return textColorAt(index.row());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

void QVTextRowsTableModel::reset(const std::function<void()>& change)
{
    beginResetModel();
    change();
    endResetModel();
}
