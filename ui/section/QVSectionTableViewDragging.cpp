// Column and row dragging of the section table: payloads, the drop side and the drag starts.
#include "ui/section/QVSectionTableView.h"

#include "core/base/QVLogging.h"
#include "core/diagnostics/ParamJson.h"
#include "ui/section/QVSectionTableContentView.h"
#include "ui/section/QVSetionTableHeaderView.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// First byte of both payloads. columnsFromMimeData refuses a column payload with any other value,
// so a changed layout needs a new number here.
constexpr quint8 kPayloadVersion = 1;
// Limits the count before the reading loop trusts it: 4096 passes, 4097 is refused.
constexpr qint32 kMaxDraggedColumns = 4096;

} // namespace

// Writes the version byte, a 32-bit count and then each index in ascending set order; columns 2
// and 5 give 1 + 4 + 8 = 13 bytes. columnsFromMimeData must read the same order and widths. The
// caller owns the result until it hands it to a QDrag.
QMimeData* QVSectionTableView::mimeDataForSelectedColumns() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kPayloadVersion << qint32(m_selectedColumnIndexes.size());
    for (int c : m_selectedColumnIndexes)
        out << qint32(c);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kColumnDataType), bytes);
    return data;
}

// Version byte, section, row. It travels under its own data type, which dragEnterEvent does not
// accept, so this table is no target for its own row drags.
QMimeData* QVSectionTableView::mimeDataForSelectedRow() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kPayloadVersion << qint32(m_selRowIndexPath.section) << qint32(m_selRowIndexPath.row);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRowDataType), bytes);
    return data;
}

// An empty set means no data, another format or an unreadable payload alike; both callers treat it
// as a refusal.
std::set<int> QVSectionTableView::columnsFromMimeData(const QMimeData* data)
{
    std::set<int> columns;
    if (!data || !data->hasFormat(QString::fromLatin1(kColumnDataType)))
        return columns;
    QDataStream in(data->data(QString::fromLatin1(kColumnDataType)));
    quint8 version = 0;
    qint32 count = 0;
    in >> version >> count;
    // A truncated stream shows up in the status, not in the values, so the status is tested along
    // with the range of the count.
    if (in.status() != QDataStream::Ok || version != kPayloadVersion || count < 0 || count > kMaxDraggedColumns) {
        qCWarning(lcUi) << "section table: unreadable column drag data";
        return {};
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 c = -1;
        in >> c;
        // One bad entry discards the whole payload, including the indexes already read, so a drop
        // never moves only a part of the columns.
        if (in.status() != QDataStream::Ok || c < 0) {
            qCWarning(lcUi) << "section table: unreadable column drag data";
            return {};
        }
        columns.insert(c);
    }
    return columns;
}

int QVSectionTableView::dropColumnForPoint(const QPoint& tablePoint) const
{
    // Only positions over the header strip count.
    if (!m_headerArea->geometry().contains(tablePoint))
        return -1;
    // columnIdxInPoint counts from the strip's own left edge, so the point is mapped through the
    // widgets, which takes in any shift of the strip against the table. Right of the last column
    // the answer is -1.
    const QPoint inStrip = m_headerView->mapFrom(this, tablePoint);
    return m_headerView->columnIdxInPoint(inStrip);
}

// Runs for each drag move: it decides whether a drop here would be taken and sets the drop marker
// to match. Nothing is moved yet.
bool QVSectionTableView::validateColumnDrop(const QMimeData* data, const QPoint& tablePoint)
{
    const std::set<int> columns = columnsFromMimeData(data);
    if (columns.empty())
        return false;
    const int drop = dropColumnForPoint(tablePoint);
    if (drop < 0) {
        // Off the header strip the marker from an earlier move must go, or it would stay on the
        // last column passed.
        m_contentView->setDropColumn(-1);
        return false;
    }
    bool allowed = true;
    if (auto* ds = m_dataSource.get())
        allowed = ds->tableViewCanMoveColumns(this, columns, drop);
    m_contentView->setDraggingColumnOrRow(true);
    m_contentView->setDropColumn(allowed ? drop : -1);
    return allowed;
}

// Moves the columns first, then asks the data source, and restores the old order on anything but a
// clear yes. True means that the new order, the selection and the reload are all done.
bool QVSectionTableView::performColumnDrop(const QMimeData* data, const QPoint& tablePoint)
{
    const std::set<int> columns = columnsFromMimeData(data);
    auto* ds = m_dataSource.get();
    if (columns.empty() || !ds)
        return false;
    // The payload holds bare indexes that need not fit this table's present columns, so each is
    // checked before the list is touched.
    for (int c : columns)
        if (c >= m_columns.size()) {
            qCWarning(lcUi) << "section table: dragged column" << c << "does not exist";
            return false;
        }
    int drop = dropColumnForPoint(tablePoint);
    // Dropping on the first dragged column counts as no move.
    if (drop < 0 || drop == *columns.begin())
        return false;
    // Kept for the rollback; QList shares its data, so the copy costs little until the move
    // changes m_columns.
    const QList<QVSectionTableColumnPtr> before = m_columns;
    qv::moveObjectsAtIndexesToIndex(m_columns, QList<qsizetype>(columns.begin(), columns.end()), drop);
    // The data source gets the drop index as it was before the move. No answer counts as a
    // refusal.
    const std::optional<bool> accepted = ds->tableViewMoveColumns(this, columns, drop);
    if (!accepted.value_or(false)) {
        // A refused move leaves the columns as they were.
        m_columns = before;
        return false;
    }
    // From here drop means the position after the move. Columns 1 and 2 dropped on 4 give 4 - 2 =
    // 2, so 2 and 3 become selected; dropped on 0, drop stays 0.
    const int n = int(columns.size());
    if (drop > *columns.begin())
        drop -= n;
    std::set<int> selected;
    for (int i = 0; i < n; ++i)
        selected.insert(drop + i);
    // Set before reloadData, so the reload already sees the new order and selection together.
    m_selectedColumnIndexes = selected;
    reloadData();
    return true;
}

// Removes the drop marker, both when a drag leaves the table and after a drop.
void QVSectionTableView::cleanDraggingEnd()
{
    m_contentView->setDropColumn(-1);
}

void QVSectionTableView::dragColumnsWithEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    if (m_selectedColumnIndexes.empty())
        return;
    const QRectF first = rectOfColumn(*m_selectedColumnIndexes.begin());
    const QRectF last = rectOfColumn(*m_selectedColumnIndexes.rbegin());
    // Spans from the first to the last selected column, with any unselected ones between, plus one
    // point on the left: x 100 to right edge 250 gives x 99, width 151.
    const QRect area = QRectF(first.x() - 1, 0, last.right() - first.x() + 1, kHeaderHeight).toAlignedRect();
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataForSelectedColumns());
    drag->setPixmap(m_headerView->grab(area));
    // The cursor's place within the grabbed area, so that the picture stays under the pointer
    // where it was picked up.
    drag->setHotSpot(m_headerView->mapFromGlobal(QCursor::pos()) - area.topLeft());
    // Blocks until the drag ends, so a drop on this same table has already reordered its columns
    // when the call returns.
    drag->exec(Qt::MoveAction);
}

// Returns true once a drag has run, whatever its outcome, and false if none was started.
bool QVSectionTableView::dragRowWithPoint(const QPoint& contentPoint)
{
    if (!m_selRowIndexPath.isValid())
        return false;
    // Only x matters; y is 0 so that the point lies within the strip's height. Right of the
    // columns the delegate is asked with -1.
    const int column = m_headerView->columnIdxInPoint(QPointF(contentPoint.x(), 0));
    auto* d = m_delegate.get();
    if (!d || !d->tableViewCanDragRowWithColumnIdx(this, column, m_selRowIndexPath))
        return false;
    QVSectionTableRowView* row = rowViewForRowAtIndexPath(m_selRowIndexPath);
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataForSelectedRow());
    // The selected row may have no view; the drag then runs without a picture of it.
    if (row)
        drag->setPixmap(row->grab());
    drag->exec(Qt::MoveAction);
    return true;
}

// Checks only the format; the content is read and the position judged in dragMoveEvent.
void QVSectionTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kColumnDataType))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void QVSectionTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (validateColumnDrop(event->mimeData(), event->position().toPoint())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void QVSectionTableView::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_UNUSED(event);
    cleanDraggingEnd();
}

void QVSectionTableView::dropEvent(QDropEvent* event)
{
    const bool done = performColumnDrop(event->mimeData(), event->position().toPoint());
    if (done) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    // The marker is cleared whether or not the drop succeeded. A successful one has already
    // reloaded inside performColumnDrop, so only a refused one reloads below.
    qCDebug(lcUi) << "dragging end.....";
    cleanDraggingEnd();
    m_headerView->update();
    if (!done)
        reloadData();
}
