/*
 * Paints one table row through the columns' shared cell objects and turns mouse events into
 * reports to the row's delegate. At paint time the row asks the table for the visible columns,
 * values and colours, so it stores no cell data and a repaint is enough to show new values.
 * Presses, moves and releases also go to the content view, which decides when a row drag starts.
 * Every path checks the table and delegate first, since both are held weakly and may be gone.
 */
#include "ui/section/QVSectionTableRowView.h"

#include "ui/grid/QVNumberFit.h"

#include "ui/section/QVSectionTableActionCell.h"
#include "ui/section/QVSectionTableColumn.h"
#include "ui/section/QVSectionTableContentView.h"
#include "ui/section/QVSectionTableView.h"
#include "ui/section/QVSectionTableViewDelegate.h"
#include "ui/section/QVSetionTableHeaderView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

namespace {
const QColor kSystemBlue(0x00, 0x7A, 0xFF);
}

QVSectionTableRowView::QVSectionTableRowView(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
    , m_hoverLine(new QWidget(this))
    , m_defaultCell(QStringLiteral(""))
{
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the whole
    // dirty area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hoverLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its own role: inside a scroll area it would take the viewport's (the base colour).
    m_hoverLine->setBackgroundRole(QPalette::Window);
    m_hoverLine->setAutoFillBackground(true);
    setHoverLineColor(kSystemBlue);
    m_hoverLine->hide();
}

QVSectionTableRowView::~QVSectionTableRowView() = default;

void QVSectionTableRowView::setHoverLineColor(const QColor& color)
{
    if (!color.isValid())
        return;
    QPalette p = m_hoverLine->palette();
    p.setColor(QPalette::Window, color);
    m_hoverLine->setPalette(p);
}

void QVSectionTableRowView::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    update();
}

// The index path, delegate and table stay as they were; layoutRows in the table sets them again
// before the row is shown.
void QVSectionTableRowView::prepareForReuse()
{
    m_selected = false;
    m_hoverLine->hide();
}

void QVSectionTableRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_hoverLine->setGeometry(0, height() - 1, width(), 1);
}

// The x range comes from the header strip, so cells line up with their titles; the height is the
// row's own.
QRectF QVSectionTableRowView::frameOfCellAtColumn(int column) const
{
    if (!m_tableView)
        return {};
    const QRectF r = m_tableView->rectOfColumn(column);
    return {r.x(), 0, r.width(), double(height())};
}

void QVSectionTableRowView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_tableView) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    QVSectionTableView& table = *m_tableView;
    const qv::ElidedNumberPaintScope counting(this);
    const QRectF dirty = event->rect();
    const QColor tableBg = table.bgColor().isValid() ? table.bgColor() : QColor(Qt::white);
    painter.fillRect(dirty, tableBg);
    const auto [first, last] = table.visibleColumnRange();
    const auto& columns = table.tableColumns();
    // The range is inclusive, and {0, -1} for no visible column skips the loop. The size check
    // covers a range that reaches past the column list.
    for (int c = first; c <= last && c < columns.size(); ++c) {
        const QRectF frame = frameOfCellAtColumn(c);
        if (!frame.intersects(dirty))
            continue;
        // The selection colour wins over the data source's colour, which wins over the table
        // background; an invalid colour means no choice at that level.
        QColor bg = table.backgroundColorForColumn(c, m_indexPath);
        if (!bg.isValid())
            bg = tableBg;
        if (m_selected && table.selectedColor().isValid())
            bg = table.selectedColor();
        QVSectionTableCell* cell = columns[c]->dataCell();
        if (!cell)
            cell = &m_defaultCell;
        // One cell object serves this column in all rows, so the value must be set right before
        // each draw; whatever it held belongs to the row painted last.
        cell->setObjectValue(table.objectValueForColumn(c, m_indexPath));
        cell->drawWithFrame(painter, frame, this, bg, table.gridColor());
    }
}

void QVSectionTableRowView::setUpMouseInState()
{
    if (!m_tableView)
        return;
    QVSectionTableView& table = *m_tableView;
    bool show = table.hoverStyle() == 1 && !table.isScrolling();
    // The delegate can only veto the line: it is not asked when the hover style is not 1 or the
    // table is scrolling.
    if (show)
        if (auto* d = table.delegate())
            show = d->tableViewShouldShowRowHoverAtIndexPath(&table, m_indexPath);
    m_hoverLine->setVisible(show);
    if (show)
        m_hoverLine->raise();
}

void QVSectionTableRowView::cleanMousedInState()
{
    m_hoverLine->hide();
}

void QVSectionTableRowView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setUpMouseInState();
}

void QVSectionTableRowView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    cleanMousedInState();
}

void QVSectionTableRowView::mousePressEvent(QMouseEvent* event)
{
    QPointer<QVSectionTableRowView> self(this);
    if (m_tableView)
        if (auto* content = m_tableView->contentView())
            content->noteMouseDown(mapTo(content, event->position().toPoint()));
    if (!self)
        return;
    if (event->button() == Qt::RightButton) {
        if (auto* d = m_delegate.get())
            d->rowViewDidRightMouseClick(this, m_indexPath, event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A press soon after a double click is the third of a triple click: no report.
    if (m_doubleClickClock.isValid()
        && m_doubleClickClock.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        // With an interval of 400 ms, a press 250 ms after the double click is dropped. Clearing
        // the clock lets the press after it be reported.
        m_doubleClickClock.invalidate();
        return;
    }
    if (auto* d = m_delegate.get())
        d->rowViewDidClick(this, m_indexPath);
}

void QVSectionTableRowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second of two quick presses as a double click, so for other buttons it is
    // handled as a plain press; otherwise every second fast right click would be lost.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_doubleClickClock.start();
    if (auto* d = m_delegate.get())
        d->rowViewDidDoubleClick(this, m_indexPath);
}

void QVSectionTableRowView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_tableView)
        return;
    if (auto* content = m_tableView->contentView())
        content->mouseDraggedTo(mapTo(content, event->position().toPoint()));
}

void QVSectionTableRowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tableView || event->button() != Qt::LeftButton)
        return;
    QPointer<QVSectionTableRowView> self(this);
    if (auto* content = m_tableView->contentView())
        content->noteMouseUp();
    if (!self || !m_tableView)
        return;
    QVSectionTableView& table = *m_tableView;
    // Rows start at content x 0, so the row's x can be looked up in the header strip without
    // mapping.
    const int column = table.columnHeaderView()->columnIdxInPoint(QPointF(event->position().x(), 0));
    if (column < 0)
        return;
    QVSectionTableCell* cell = table.tableColumns()[column]->dataCell();
    if (!cell || !cell->isActionCell())
        return;
    // The cast is unchecked: only QVSectionTableActionCell and its subclasses may return true from
    // isActionCell().
    static_cast<QVSectionTableActionCell*>(cell)->trackMouse(event, column, m_indexPath, table.rectOfColumn(column), this);
    // The guard is read again, so a row deleted while the cell handled the mouse reports nothing.
    if (self)
        if (auto* d = m_delegate.get())
            d->rowViewDidClickCellWithColumnIdx(column, m_indexPath);
}
