/*
 * Shows a legend of clickable entries, one item widget per record, laid out in rows of kColumns.
 * Records are borrowed pointers that this view never deletes, so they must stay alive while they
 * are shown. New records are bound to the items and then laid out; a click flips the record's
 * selected flag, binds the items again and reports the selected records to the delegate.
 */
#include "analysis/shortsell/QVStockIndicatorView.h"

#include "ui/controls/QVThemeColor.h"

#include <QResizeEvent>

#include <cmath>

// The list form forwards to the single-record form by default, so a delegate that overrides it no
// longer gets the other call unless it makes it itself.
void QVStockIndicatorViewDelegate::stockIndicatorViewSelectStatusChanged(QVStockIndicatorView* view,
                                                                         const QList<QVHistoryStockItemModel*>&)
{
    stockIndicatorViewSelectStatusChangedWithModel(view, view ? view->toggledModel() : nullptr);
}

QVStockIndicatorView::QVStockIndicatorView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockIndicatorView"));
    qv::followTheme(this);
}

QVStockIndicatorView::~QVStockIndicatorView() = default;

void QVStockIndicatorView::setInfoModels(const QList<QVHistoryStockItemModel*>& models)
{
    m_models = models;
    reloadData();
    layoutUI();
}

void QVStockIndicatorView::applyStyle(QVStockIndicatorViewItem* item)
{
    if (m_thumbStyle)
        item->applyThumbLook();
    else
        item->applyNormalLook();
}

void QVStockIndicatorView::reloadData()
{
    // Items are rebuilt only when the count changes. A click comes in from an item and ends up
    // here with the same number of records, so the item is kept rather than deleted during its own
    // call.
    if (m_items.size() != m_models.size()) {
        qDeleteAll(m_items);
        m_items.clear();
        for (QVHistoryStockItemModel* model : m_models) {
            QVStockIndicatorViewItem* item = QVStockIndicatorViewItem::indicatorViewItem(this);
            item->setModel(model);
            item->setDelegate(this);
            applyStyle(item);
            // A child created under a parent that is already visible stays hidden until it is
            // shown.
            item->show();
            m_items.append(item);
        }
        return;
    }
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        m_items.at(i)->setModel(m_models.at(i));
        applyStyle(m_items.at(i));
    }
}

// Swaps in fresh records by rankIndex and carries the selected flag over. With ranks 0, 1 and 2
// shown, 1 selected and fresh records for 1 and 2, rank 0 keeps its old record and the new rank 1
// is selected. Fresh ranks not shown are ignored, and of duplicates the last one stays.
void QVStockIndicatorView::updatePercentsWithModels(const QList<QVHistoryStockItemModel*>& models)
{
    if (models.isEmpty())
        return;
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        QVHistoryStockItemModel* shown = m_models.at(i);
        if (!shown)
            continue;
        const qint64 rank = shown->rankIndex();
        const bool select = shown->isSelect();
        for (QVHistoryStockItemModel* fresh : models)
            if (fresh && fresh->rankIndex() == rank) {
                fresh->setSelect(select);
                m_models[i] = fresh;
            }
    }
    reloadData();
    layoutUI();
}

double QVStockIndicatorView::heightForCount(qsizetype count)
{
    // Rounds up to whole rows: kColumns + 1 entries give 2 rows, and none give 0 rows and a height
    // of 4.
    const qsizetype rows = (count + kColumns - 1) / kColumns;
    return double(rows) * kRowHeight + 4;
}

QList<QRect> QVStockIndicatorView::itemFrames() const
{
    QList<QRect> out;
    if (m_models.isEmpty() || m_items.isEmpty())
        return out;
    const double left = m_thumbStyle ? 0 : 10;
    const double gap = m_itemMargin > 0 ? m_itemMargin : kDefaultItemMargin;
    const qsizetype rows = (m_models.size() + kColumns - 1) / kColumns;
    // Takes off the left inset, 10 at the right and two gaps: a width of 320 with a gap of 10 in
    // the normal style leaves 280 to share.
    const double columnWidth = (width() - left - 10 - 2 * gap) / kColumns;
    double x = left;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const qsizetype row = i / kColumns;
        if (i % kColumns == 0)
            x = left;
        // Thumb entries are as wide as their own name plus 32, so their columns need not line up
        // between rows.
        const double w = m_thumbStyle ? m_items.at(i)->nameTextWidth() + 32 : columnWidth;
        // y is counted upwards from the bottom edge; the frame is top-left based.
        const double yUp = double(rows - 1 - row) * kRowHeight + 4;
        // Only the frame is cut to whole pixels while x keeps its fraction, so rounding does not
        // add up. From 10 with a width of 93.6 and a gap of 10, the entries start at 10, 113 and
        // 217.
        const int ix = int(std::trunc(x));
        const int iw = std::max(0, int(std::trunc(w)));
        const int iy = int(std::trunc(yUp));
        // The last row always ends 4 above the bottom edge, so any spare height is left above the
        // first row.
        out.append(QRect(ix, height() - iy - int(kItemHeight), iw, int(kItemHeight)));
        x += gap + w;
    }
    return out;
}

void QVStockIndicatorView::layoutUI()
{
    if (m_models.isEmpty() || m_items.isEmpty())
        return;
    const QList<QRect> frames = itemFrames();
    for (qsizetype i = 0; i < m_items.size() && i < frames.size(); ++i)
        m_items.at(i)->setGeometry(frames.at(i));
}

void QVStockIndicatorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentSize) {
        m_currentSize = size();
        layoutUI();
    }
}

void QVStockIndicatorView::stockIndicatorViewItemDidSelectWithIndex(QVStockIndicatorViewItem* item, qint64 index)
{
    if (!m_canClick)
        return;
    // The entry's own record; the index (its rankIndex, which is its position within one
    // legend) only when the entry has none of this legend's records.
    QVHistoryStockItemModel* toggled = item && m_models.contains(item->model()) ? item->model() : nullptr;
    // The fallback index is checked against the list, and a null record found there ends the click
    // below.
    if (!toggled && index >= 0 && index < m_models.size())
        toggled = m_models.at(index);
    if (!toggled)
        return;
    toggled->setSelect(!toggled->isSelect());
    setInfoModels(QList<QVHistoryStockItemModel*>(m_models));
    // The delegate gets all the selected records in legend order, not just the one clicked; the
    // list is empty when the last one was switched off.
    QList<QVHistoryStockItemModel*> selected;
    for (QVHistoryStockItemModel* m : m_models)
        if (m && m->isSelect())
            selected.append(m);
    if (QVStockIndicatorViewDelegate* d = m_delegate.get()) {
        // The toggled record is set only for the length of the delegate's call.
        m_toggled = toggled;
        d->stockIndicatorViewSelectStatusChanged(this, selected);
        m_toggled = nullptr;
    }
}
