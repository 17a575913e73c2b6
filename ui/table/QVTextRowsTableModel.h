#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>

// A table model of text rows for the lists that draw each cell as a left-aligned, vertically
// centred text in one colour per row (the search result lists): the list gives the counts, the
// texts and the colours. Main thread only.
class QVTextRowsTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Runs the change of the list's rows inside a model reset.
    void reset(const std::function<void()>& change);

protected:
    virtual int textRowCount() const = 0;
    virtual int textColumnCount() const = 0;
    // Only for a row below textRowCount().
    virtual QString textAt(int row, int column) const = 0;
    virtual QColor textColorAt(int row) const = 0;
};
