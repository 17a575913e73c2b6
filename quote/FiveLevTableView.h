#pragma once

#include "ui/table/QVTableView.h"

#include <QAbstractTableModel>
#include <QPointer>

// The table of one side of an order book: one column of up to ten level rows 20 points high,
// no header, no selection, no scrolling. Rows beyond the shown count are hidden rather than
// removed, so the book's cells (index widgets made once per row) live as long as the table.
class FiveLevTableView : public QVTableView {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 10;
    static constexpr int kRowHeight = 20;

    explicit FiveLevTableView(QWidget* parent = nullptr);

    // Rows shown, from the top.
    void setShownRows(int rows);
    int shownRows() const { return m_shownRows; }
    // Puts a cell into a row (the table takes it as the row's index widget).
    void setCell(int row, QWidget* cell);
    QWidget* cell(int row) const;
    // The row's view background (the row view is made on first use).
    void setRowBackground(int row, const QColor& color);

private:
    class Rows : public QAbstractTableModel {
    public:
        using QAbstractTableModel::QAbstractTableModel;
        int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kMaxRows; }
        int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
        QVariant data(const QModelIndex&, int) const override { return {}; }
    };
    Rows m_rows;
    int m_shownRows = 5;
    // The rows' cells, as set (a book asks for them on every reload).
    QPointer<QWidget> m_cells[kMaxRows];
};
