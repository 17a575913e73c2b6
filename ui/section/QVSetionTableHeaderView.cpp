/*
 * Shows the column titles and turns mouse input on them into selection, resizing and column drags.
 * It keeps no column list: painting and hit tests add up the table's current widths from the left,
 * so they agree as long as they all sum the same way. A left press picks one of two modes, resize
 * near a column's right edge or select and maybe drag elsewhere; moves act on that mode and the
 * release ends it. The table carries out the actual resize, selection and drag.
 */
#include "ui/section/QVSetionTableHeaderView.h"

#include "ui/section/QVSectionTableView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

QVSetionTableHeaderView::QVSetionTableHeaderView(QVSectionTableView* table, QWidget* parent)
    : QVSectionFlippedView(parent)
    , m_table(table)
{
    // Moves without a pressed button are needed to show the resize cursor on hover.
    setMouseTracking(true);
}

QVSetionTableHeaderView::~QVSetionTableHeaderView() = default;

void QVSetionTableHeaderView::setRightClickMenu(QMenu* menu)
{
    m_rightClickMenu = menu;
}

QMenu* QVSetionTableHeaderView::rightClickMenu() const
{
    return m_rightClickMenu;
}

// Widths 100, 80 and 60 put column 1 at x 100 with width 80. An index past the end gives width 0
// at the total width, here 240.
QRectF QVSetionTableHeaderView::rectOfColumn(int index) const
{
    if (!m_table)
        return {};
    const auto& columns = m_table->tableColumns();
    double x = 0.0;
    for (int i = 0; i < columns.size() && i < index; ++i)
        x += float(columns[i]->currentWidth());
    const double w = index >= 0 && index < columns.size() ? float(columns[index]->currentWidth()) : 0.0;
    return {x, 0.0, w, double(height())};
}

int QVSetionTableHeaderView::columnIdxInPoint(const QPointF& point) const
{
    if (!m_table)
        return -1;
    const auto& columns = m_table->tableColumns();
    double x = 0.0;
    for (int i = 0; i < columns.size(); ++i) {
        const double w = float(columns[i]->currentWidth());
        // The left edge belongs to a column and the right one does not, so with widths 100 and 80,
        // x = 100 is column 1. The minimum height of 1 lets callers that pass y = 0 get a hit even
        // while the strip has no height.
        if (point.x() >= x && point.x() < x + w && point.y() >= 0 && point.y() < std::max(height(), 1))
            return i;
        x += w;
    }
    return -1;
}

// Gives the columns that touch the table's visible part of the strip, in order; empty without a
// table.
QList<int> QVSetionTableHeaderView::visibieColumnIndexs() const
{
    QList<int> indexes;
    if (!m_table)
        return indexes;
    const QRect visible = m_table->visibleHeaderRect();
    const auto& columns = m_table->tableColumns();
    double x = 0.0;
    for (int i = 0; i < columns.size(); ++i) {
        const double w = float(columns[i]->currentWidth());
        if (QRectF(x, 0, w, std::max(height(), 1)).intersects(visible))
            indexes.append(i);
        x += w;
    }
    return indexes;
}

QList<QVSectionTableColumnPtr> QVSetionTableHeaderView::visibieColumns() const
{
    QList<QVSectionTableColumnPtr> columns;
    if (!m_table)
        return columns;
    for (int i : visibieColumnIndexs())
        columns.append(m_table->tableColumns()[i]);
    return columns;
}

// The column is found first and then only its own right edge is tested, so a point counts just
// left of a boundary, while one just right of it belongs to the next column.
bool QVSetionTableHeaderView::isOnEdge(const QPointF& point) const
{
    const int c = columnIdxInPoint(QPointF(point.x(), 0));
    if (c < 0)
        return false;
    const QRectF r = rectOfColumn(c);
    return QRectF(r.right() - kEdge, 0, 2 * kEdge, height()).contains(QPointF(point.x(), 0));
}

void QVSetionTableHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor bg = m_bgColor.isValid() ? m_bgColor : QColor(Qt::white);
    painter.fillRect(event->rect(), bg);
    if (!m_table)
        return;
    const auto& columns = m_table->tableColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QRectF r = rectOfColumn(i);
        if (!r.intersects(event->rect()))
            continue;
        // m_defaultCell is shared by the columns without a cell of their own, so flags and title
        // must be set anew before each draw.
        QVSetionTableHeaderCell* cell = columns[i]->headerCell() ? columns[i]->headerCell() : &m_defaultCell;
        cell->setIsOnlyOneCol(columns.size() == 1);
        cell->setIsLastCol(i == columns.size() - 1);
        cell->setStringValue(m_table->headerStrForColumnIdx(i));
        cell->drawWithFrame(painter, r, bg, m_gridColor, m_textColor);
    }
}

// Also remembers the state, because a press starts a resize whenever this flag is on, even if the
// point itself fails isOnEdge.
void QVSetionTableHeaderView::setResizeState(bool on)
{
    m_canResize = on;
    if (on)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void QVSetionTableHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_isMouseDown = true;
    m_mouseDownLocation = event->position();
    if (isOnEdge(m_mouseDownLocation) || m_canResize) {
        // Looks kEdge to the left, so a press slightly past the boundary still resizes the column
        // before it.
        m_draggingColumn = columnIdxInPoint(QPointF(m_mouseDownLocation.x() - kEdge, 0));
        m_lastDraggingX = m_mouseDownLocation.x();
        m_isResizing = true;
        setResizeState(true);
        return;
    }
    const int c = columnIdxInPoint(m_mouseDownLocation);
    // The delegate may delete this view during the call; no member may be touched afterwards until
    // this pointer has been checked.
    QPointer<QVSetionTableHeaderView> self(this);
    if (auto* d = m_delegate.get())
        d->tableHeaderClickInColumnIdx(this, c);
    // A click beside the columns reaches the delegate with -1 but changes no selection.
    if (!self || c < 0)
        return;
    m_mouseDownItem = c;
    m_shouldDragItems = true;
    if (m_table)
        m_table->setSelectedColumnIndexes({c});
}

void QVSetionTableHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    if (!(event->buttons() & Qt::LeftButton)) {
        setResizeState(isOnEdge(p));
        return;
    }
    if (m_isResizing) {
        // Passes on the step since the last move, not the distance from the press: a press at 100
        // followed by moves to 104 and 109 gives 4 and then 5.
        const double distance = float(p.x()) - float(m_lastDraggingX);
        m_lastDraggingX = p.x();
        if (m_table)
            m_table->resizeColumnWithIndex(m_draggingColumn, distance);
        return;
    }
    // The pointer must travel 5 points on either axis before a drag starts, so a slightly shaky
    // click remains a click.
    if (m_shouldDragItems && m_mouseDownItem >= 0
        && (std::abs(p.x() - m_mouseDownLocation.x()) >= 5 || std::abs(p.y() - m_mouseDownLocation.y()) >= 5)) {
        // Cleared before the call, which blocks for the whole drag; a further move cannot start a
        // second one for the same press.
        m_shouldDragItems = false;
        m_inDrag = true;
        if (m_table)
            m_table->dragColumnsWithEvent(event);
    }
}

void QVSetionTableHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_isMouseDown = false;
    // A resize never set the selection and drag fields, so it ends here without resetting them.
    if (m_isResizing) {
        m_isResizing = false;
        setResizeState(isOnEdge(event->position()));
        return;
    }
    // Reached with these flags only when no drag began, so a plain click ends with the pressed
    // column as the single selection.
    if (m_shouldDragItems && !m_inDrag && m_table && m_mouseDownItem >= 0)
        m_table->setSelectedColumnIndexes({m_mouseDownItem});
    m_mouseDownItem = -1;
    m_shouldDragItems = false;
    m_inDrag = false;
    m_mouseDownLocation = QPointF();
}

void QVSetionTableHeaderView::leaveEvent(QEvent* event)
{
    QVSectionFlippedView::leaveEvent(event);
    m_isMouseDown = false;
    // A resize may take the pointer out of the strip, so its state and cursor stay until the
    // release.
    if (!m_isResizing)
        setResizeState(false);
}

void QVSetionTableHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    const int c = columnIdxInPoint(event->pos());
    // Beside the columns there is no column: the delegate then gets -1 and a null column.
    QVSectionTableColumn* column = m_table && c >= 0 ? m_table->tableColumns()[c].get() : nullptr;
    if (auto* d = m_delegate.get()) {
        if (!d->tableHeaderShouldDisplayRightMenu(this, m_table, c))
            return;
        // Runs before the popup so that the menu's entries can be fitted to the column; the menu
        // passed is null if none was set.
        d->validateMenuForTableColumn(m_rightClickMenu, column);
    }
    if (m_rightClickMenu)
        m_rightClickMenu->popup(event->globalPos());
}
