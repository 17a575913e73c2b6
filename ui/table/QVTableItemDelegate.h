#pragma once

#include <QStyledItemDelegate>

class QVTableView;

// Paints a QVTableView cell: its row view's background and line, the cell's flash, then the
// text; the row view's chosen colour stands for the selection.
class QVTableItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit QVTableItemDelegate(QVTableView* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QVTableView* m_table;
};
