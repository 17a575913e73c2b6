#include "ui/table/QVTableItemDelegate.h"

#include "ui/table/QVTableView.h"

#include <QPainter>

QVTableItemDelegate::QVTableItemDelegate(QVTableView* table)
    : QStyledItemDelegate(table)
    , m_table(table)
{
}

void QVTableItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    if (QVTableRowView* row = m_table->rowViewAtRow(index.row(), true)) {
        const QColor bg = row->background();
        if (bg.isValid())
            painter->fillRect(opt.rect, bg);
        if (row->isLineVisible() && row->lineColor().isValid()) {
            const int lineY = row->isCellNoneSpace() ? opt.rect.bottom() : opt.rect.bottom();
            painter->fillRect(QRect(opt.rect.left(), lineY, opt.rect.width(), 1), row->lineColor());
        }
        if (row->hasLineView() == false && !row->isSeparateLineHidden())
            painter->fillRect(QRect(opt.rect.left() + (index.column() == 0 ? 12 : 0), opt.rect.top(),
                                    opt.rect.width(), 1),
                              QVTableRowView::separateLineColor());
        // The row view shows the choice; the style's selection band would cover it.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    } else {
        opt.state &= ~QStyle::State_HasFocus;
    }
    if (QVTableCellView* cell = m_table->existingCellViewAt(index.row(), index.column()))
        cell->paint(*painter, opt.rect);
    QStyledItemDelegate::paint(painter, opt, index);
}
