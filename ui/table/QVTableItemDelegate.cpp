/*
 * Paints a cell in layers, from the row view's background and lines through the cell's flash to
 * the text on top. Text goes through paintPlainText where possible; that method returns false
 * before it has drawn anything, so the style can then paint the whole item without doubling it.
 */
#include "ui/table/QVTableItemDelegate.h"

#include "ui/grid/QVNumberFit.h"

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
    // Passing true makes the row view on the row's first paint. Without one the selected state
    // stays set, and the style draws the selection band.
    if (QVTableRowView* row = m_table->rowViewAtRow(index.row(), true)) {
        const QColor bg = row->background();
        if (bg.isValid())
            painter->fillRect(opt.rect, bg);
        if (row->isLineVisible() && row->lineColor().isValid()) {
            const int lineY = row->isCellNoneSpace() ? opt.rect.bottom() : opt.rect.bottom();
            painter->fillRect(QRect(opt.rect.left(), lineY, opt.rect.width(), 1), row->lineColor());
        }
        // Only column 0 starts its piece 12 in; the pieces of the other columns start at their
        // cell's left edge, so together they read as one line across the row.
        if (row->hasLineView() == false && !row->isSeparateLineHidden())
            painter->fillRect(QRect(opt.rect.left() + (index.column() == 0 ? 12 : 0), opt.rect.top(),
                                    opt.rect.width(), 1),
                              QVTableRowView::separateLineColor());
        // The row view shows the choice; the style's selection band would cover it.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    } else {
        opt.state &= ~QStyle::State_HasFocus;
    }
    // Only looks the cell view up: painting must not create one for each cell that has never
    // flashed.
    if (QVTableCellView* cell = m_table->existingCellViewAt(index.row(), index.column()))
        cell->paint(*painter, opt.rect);
    if (!paintPlainText(painter, opt, index))
        QStyledItemDelegate::paint(painter, opt, index);
}

// Returns true when the cell is finished, which includes a cell without text. Rows with a row view
// had their selected flag cleared in paint, so a chosen row of that kind still takes this path.
bool QVTableItemDelegate::paintPlainText(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // Most cells are one line of text: drawn directly, without the style's full item layout
    // (which lays every cell out as a paragraph). Icons, check boxes, selection bands and
    // editors go the style's way.
    if (option.state & QStyle::State_Selected)
        return false;
    if (index.data(Qt::DecorationRole).isValid() || index.data(Qt::CheckStateRole).isValid())
        return false;
    const QVariant display = index.data(Qt::DisplayRole);
    if (!display.isValid())
        return true;
    QString text = displayText(display, option.locale);
    if (text.isEmpty())
        return true;
    QFont font = option.font;
    // Attributes set in the model's font win; those it leaves open come from the option's font.
    if (const QVariant f = index.data(Qt::FontRole); f.isValid())
        font = qvariant_cast<QFont>(f).resolve(font);
    QColor color = option.palette.color(option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                        QPalette::Text);
    if (const QVariant fg = index.data(Qt::ForegroundRole); fg.isValid())
        color = fg.canConvert<QBrush>() ? qvariant_cast<QBrush>(fg).color() : qvariant_cast<QColor>(fg);
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The model's value replaces the default as a whole, so one with only a horizontal flag puts
    // the text at the top of the cell.
    if (const QVariant a = index.data(Qt::TextAlignmentRole); a.isValid())
        alignment = Qt::Alignment(a.toInt());
    const int margin = kTextMargin;
    const QRect r = option.rect.adjusted(margin, 0, -margin, 0);
    if (QFontMetrics(font).horizontalAdvance(text) > r.width()) {
        // A number shrinks or drops decimal zeros rather than lose a digit.
        bool cut = true;
        if (qv::isNumberText(text)) {
            // When the number cannot be kept whole, cut stays true and the text ends in the
            // elision below like ordinary text. An unchanged font means the number fitted without
            // shrinking, so nothing is noted as shrunk.
            const qv::NumberFit fit = qv::fitNumber(text, font, r.width());
            if (fit.whole) {
                if (fit.font != font)
                    qv::noteShrunkText();
                text = fit.text;
                font = fit.font;
                cut = false;
            } else {
                qv::noteElidedNumber();
            }
        }
        if (cut)
            text = QFontMetrics(font).elidedText(text, option.textElideMode, r.width());
    }
    // The view paints its cells with one painter, so the font and pen must not carry over to the
    // next cell.
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(r, int(alignment) | Qt::TextSingleLine, text);
    painter->restore();
    return true;
}
