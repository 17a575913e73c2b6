// What the user does with a table grid from the keyboard and with title clicks: the key table
// (single-cell moves, range moves, tab, select all, typing) and the sort descriptor list.
#include "ui/grid/QVTableGrid.h"

#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace {

QPoint whole(const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

qv::IndexSet indexRange(qint64 first, qint64 last)
{
    qv::IndexSet set;
    for (qint64 i = first; i <= last; ++i)
        set.insert(set.end(), i);
    return set;
}

} // namespace

// ---- Keys ----

bool QVTableGrid::event(QEvent* event)
{
    // Tab and back-tab move the selection; the focus chain never sees them.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return key->isAccepted();
        }
    }
    return QVScrollView::event(event);
}

void QVTableGrid::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    bool handled = false;

    // Paging and jumping scroll without touching the selection.
    if (scrollEnabled()) {
        const QRectF v = m_geometry.clip();
        const double contentHeight = m_geometry.viewSize().height();
        switch (event->key()) {
        case Qt::Key_PageDown:
            setContentOffset(whole(QPointF(v.x(), std::max(0.0, std::min(v.y() + v.height(), contentHeight - v.height())))));
            return;
        case Qt::Key_PageUp:
            setContentOffset(whole(QPointF(v.x(), std::max(0.0, v.y() - v.height()))));
            return;
        case Qt::Key_Home:
            scrollToTop();
            return;
        case Qt::Key_End:
            scrollToBottom();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (mods & Qt::AltModifier) {
                if (event->key() == Qt::Key_Up)
                    scrollToTop();
                else
                    scrollToBottom();
                return;
            }
            break;
        default:
            break;
        }
    }

    if (event->matches(QKeySequence::SelectAll)) {
        handled = selectAll();
    } else {
        switch (event->key()) {
        case Qt::Key_Up:
            handled = shift ? moveUpAndModifySelection() : moveUp();
            break;
        case Qt::Key_Down:
            handled = shift ? moveDownAndModifySelection() : moveDown();
            break;
        case Qt::Key_Left:
            handled = shift ? moveLeftAndModifySelection() : moveLeft();
            break;
        case Qt::Key_Right:
            handled = shift ? moveRightAndModifySelection() : moveRight();
            break;
        case Qt::Key_Tab:
            handled = shift ? insertBacktab() : insertTab();
            break;
        case Qt::Key_Backtab:
            handled = insertBacktab();
            break;
        case Qt::Key_Backspace:
            handled = deleteBackward();
            break;
        default: {
            const QString text = event->text();
            if (!text.isEmpty() && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                handled = insertText(text);
            break;
        }
        }
    }
    // Return, Escape, typing for the stock search and moves that cannot happen go on.
    event->setAccepted(handled);
}

void QVTableGrid::scrollCellToVisible(qint64 column, qint64 row)
{
    const QRectF frame = m_geometry.frameOfCell(column, row);
    if (!frame.isNull())
        scrollToArea(frame, false);
}

bool QVTableGrid::moveUp()
{
    if (m_selectedColumns.empty() || m_selectedRows.empty())
        return false;
    const qint64 column = m_stickyColumnEdge == 1 ? *m_selectedColumns.rbegin() : *m_selectedColumns.begin();
    const qint64 row = m_stickyRowEdge == 4 ? *m_selectedRows.rbegin() : *m_selectedRows.begin();
    if (row <= 0)
        return false;
    setSelectedRowIndexes({row - 1});
    setSelectedColumnIndexes({column});
    scrollCellToVisible(column, row - 1);
    return true;
}

bool QVTableGrid::moveDown()
{
    if (m_selectedColumns.empty() || m_selectedRows.empty())
        return false;
    const qint64 column = m_stickyColumnEdge == 1 ? *m_selectedColumns.rbegin() : *m_selectedColumns.begin();
    const qint64 row = m_stickyRowEdge == 4 ? *m_selectedRows.rbegin() : *m_selectedRows.begin();
    if (row + 1 >= m_numberOfRows)
        return false;
    setSelectedRowIndexes({row + 1});
    setSelectedColumnIndexes({column});
    scrollCellToVisible(column, row + 1);
    return true;
}

bool QVTableGrid::moveLeft()
{
    if (m_selectedRows.empty())
        return false;
    // Left and right step the visible columns: they start from the edge of the scrolled view.
    qint64 column = m_drawRange.firstColumn;
    if (m_stickyColumnEdge == 1 && !m_selectedColumns.empty())
        column = *m_selectedColumns.rbegin();
    const qint64 row = m_stickyRowEdge == 4 ? *m_selectedRows.rbegin() : *m_selectedRows.begin();
    if (column == NotFound || column <= 0 || column > m_numberOfColumns)
        return false;
    setSelectedRowIndexes({row});
    setSelectedColumnIndexes({column - 1});
    const qint64 lastFrozen = m_drawRange.frozenEmpty() ? 0 : m_drawRange.lastFrezdCol;
    if (column > lastFrozen) {
        const QPointF offset(contentOffset());
        setContentOffset(whole(QPointF(std::max(0.0, offset.x() - widthForColumn(column - 1)), offset.y())));
    }
    return true;
}

bool QVTableGrid::moveRight()
{
    if (m_selectedRows.empty())
        return false;
    qint64 column = m_drawRange.lastColumn;
    if (m_drawRange.columnsEmpty())
        column = NotFound;
    if (m_stickyColumnEdge == 1 && !m_selectedColumns.empty())
        column = *m_selectedColumns.rbegin();
    const qint64 row = m_stickyRowEdge == 4 ? *m_selectedRows.rbegin() : *m_selectedRows.begin();
    if (column == NotFound || column < 0 || column + 1 >= m_numberOfColumns)
        return false;
    setSelectedRowIndexes({row});
    setSelectedColumnIndexes({column + 1});
    scrollCellToVisible(column + 1, row);
    return true;
}

bool QVTableGrid::moveUpAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        m_shouldOverrideModifiers = false;
        return moveUp();
    }
    if (m_selectedRows.empty())
        return false;
    const qint64 f = *m_selectedRows.begin(), l = *m_selectedRows.rbegin();
    if (m_selectedRows.size() == 1)
        m_stickyRowEdge = 4;
    qint64 newFirst = f;
    if (m_stickyRowEdge == 4) {
        if (f == 0)
            return false;
        newFirst = f - 1;
        setSelectedRowIndexes(indexRange(newFirst, l));
    } else {
        setSelectedRowIndexes(indexRange(f, l - 1));
    }
    if (newFirst > 0) {
        const qint64 column = m_selectedColumns.empty() ? 0 : *m_selectedColumns.begin();
        scrollCellToVisible(column, newFirst - 1);
    }
    return true;
}

bool QVTableGrid::moveDownAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        m_shouldOverrideModifiers = false;
        return moveDown();
    }
    if (m_selectedRows.empty())
        return false;
    const qint64 f = *m_selectedRows.begin(), l = *m_selectedRows.rbegin();
    if (m_selectedRows.size() == 1)
        m_stickyRowEdge = 3;
    qint64 newLast = l;
    if (m_stickyRowEdge == 3) {
        if (l + 1 >= m_numberOfRows)
            return false;
        newLast = l + 1;
        setSelectedRowIndexes(indexRange(f, newLast));
    } else {
        setSelectedRowIndexes(indexRange(f + 1, l));
    }
    if (newLast + 1 < m_numberOfRows) {
        const qint64 column = m_selectedColumns.empty() ? 0 : *m_selectedColumns.rbegin();
        scrollCellToVisible(column, newLast + 1);
    }
    return true;
}

bool QVTableGrid::moveLeftAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        m_shouldOverrideModifiers = false;
        return moveLeft();
    }
    if (m_selectedRows.empty() || m_selectedColumns.empty())
        return false;
    const qint64 f = *m_selectedColumns.begin(), l = *m_selectedColumns.rbegin();
    if (m_selectedColumns.size() == 1)
        m_stickyColumnEdge = 1;
    if (f > 0)
        scrollCellToVisible(f - 1, *m_selectedRows.begin());
    if (m_stickyColumnEdge == 1) {
        if (f == 0)
            return false;
        setSelectedColumnIndexes(indexRange(f - 1, l));
    } else {
        setSelectedColumnIndexes(indexRange(f, l - 1));
    }
    return true;
}

bool QVTableGrid::moveRightAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        m_shouldOverrideModifiers = false;
        return moveRight();
    }
    if (m_selectedRows.empty() || m_selectedColumns.empty())
        return false;
    const qint64 f = *m_selectedColumns.begin(), l = *m_selectedColumns.rbegin();
    if (m_selectedColumns.size() == 1)
        m_stickyColumnEdge = 0;
    qint64 newLast = l;
    if (m_stickyColumnEdge == 0) {
        if (l + 1 >= m_numberOfColumns)
            return false;
        newLast = l + 1;
        setSelectedColumnIndexes(indexRange(f, newLast));
    } else {
        setSelectedColumnIndexes(indexRange(f + 1, l));
    }
    if (newLast + 1 < m_numberOfColumns)
        scrollCellToVisible(newLast + 1, *m_selectedRows.rbegin());
    return true;
}

bool QVTableGrid::insertTab()
{
    moveRight();
    return true;
}

bool QVTableGrid::insertBacktab()
{
    // The next range key acts as a plain move.
    m_shouldOverrideModifiers = true;
    moveLeft();
    return true;
}

bool QVTableGrid::selectAll()
{
    m_stickyColumnEdge = 0;
    m_stickyRowEdge = 3;
    setSelectedRowIndexes(m_numberOfRows > 0 ? indexRange(0, m_numberOfRows - 1) : qv::IndexSet{});
    setSelectedColumnIndexes(m_numberOfColumns > 0 ? indexRange(0, m_numberOfColumns - 1) : qv::IndexSet{});
    return true;
}

bool QVTableGrid::deleteBackward()
{
    return true;
}

// ---- Sorting by title clicks ----

void QVTableGrid::sortedTableGridForColumn(qint64 column)
{
    if (column == NotFound || column < 0 || column >= m_numberOfColumns)
        return;
    QVGridColumn* gridColumn = column < qint64(m_columns->size()) ? (*m_columns)[size_t(column)].get() : nullptr;
    if (QVTableGridDelegate* d = delegate()) {
        const QList<QVSortDescriptor> old = m_sortDescriptors;
        if (gridColumn && gridColumn->sortDescriptor()) {
            QVSortDescriptor descriptor = *gridColumn->sortDescriptor();
            const QString oldKey = descriptor.key();
            if (!m_sortDescriptors.isEmpty() && m_sortDescriptors.first() == descriptor) {
                // A second click on the title first in the list flips its direction (same key:
                // a column whose key is not its identifier keeps sorting by its key).
                descriptor = QVSortDescriptor(descriptor.key(), !descriptor.ascending());
                gridColumn->setSortDescriptor(descriptor);
            }
            // One entry per column: whatever this column had in the list goes.
            m_sortDescriptors.removeIf([&](const QVSortDescriptor& entry) { return entry.key() == oldKey; });
            m_sortDescriptors.prepend(descriptor);
        }
        d->tableGridSortDescriptorsDidChange(this, old, column);
        if ((d = delegate()))
            d->tableGridDidClickGridColumn(this, gridColumn);
    }
    reloadVisibleGridData();
}
