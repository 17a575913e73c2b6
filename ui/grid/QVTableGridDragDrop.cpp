// Dragging in a table grid: reordering columns by their titles and rows by their cells (the
// owner agrees to each move), drops of other data handed to the data source, and in-place
// typing into a cell. Payloads of the grid's own drags are index sets written with QDataStream;
// they are honoured only when the drag started in this very grid and the payload reads back
// whole, so data from other applications never steers which columns or rows move.
#include "ui/grid/QVTableGrid.h"

#include "core/base/QVLogging.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QDataStream>
#include <QDrag>
#include <QIODevice>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Both halves of a drag, plus text typed into a cell. On the source side the selected indexes go
// into mime data under a grid format, next to whatever the data source writes, and a QDrag runs
// with a picture of the selection. On the destination side the enter, update and perform steps
// each classify the data afresh: the grid's own columns or rows, foreign data, or refused. Own
// drags become an insertion index that the owner may veto, while foreign data must match a
// registered type and is then left to the data source.
constexpr quint32 kIndexPayloadMagic = 0x51564749; // "QVGI"
constexpr quint32 kIndexPayloadVersion = 1;

// Builds the consecutive indexes a moved block occupies after landing: start 3 and count 2 give
// {3, 4}, and a count of zero gives an empty set.
qv::IndexSet indexRun(qint64 start, qint64 count)
{
    qv::IndexSet set;
    for (qint64 i = 0; i < count; ++i)
        set.insert(set.end(), start + i);
    return set;
}

} // namespace

// The layout is three quint32 values (magic, version, count) followed by one qint64 per index, so
// {2, 5} takes 12 + 16 = 28 bytes. The set iterates in ascending order, which decodeIndexes relies
// on.
QByteArray QVTableGrid::encodeIndexes(const qv::IndexSet& indexes)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // The stream version is pinned to the same value in encodeIndexes and decodeIndexes; change
    // both together, or the two may disagree on the byte format.
    out.setVersion(QDataStream::Qt_6_0);
    out << kIndexPayloadMagic << kIndexPayloadVersion << quint32(indexes.size());
    for (qint64 index : indexes)
        out << index;
    return payload;
}

// Answers the set only if every check passes; there are no partial results. limit is the current
// column or row count, so each decoded index lies in 0 to limit - 1.
std::optional<qv::IndexSet> QVTableGrid::decodeIndexes(const QByteArray& payload, qint64 limit)
{
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != kIndexPayloadMagic || version != kIndexPayloadVersion)
        return std::nullopt;
    // The exact size is checked before anything is inserted, so a false count cannot drive the
    // loop past the data. Widening count to qint64 keeps 8 * count from overflowing 32 bits.
    if (count == 0 || limit <= 0 || qint64(count) > limit || payload.size() != qsizetype(12 + 8 * qint64(count)))
        return std::nullopt;
    qv::IndexSet indexes;
    qint64 previous = -1;
    for (quint32 i = 0; i < count; ++i) {
        qint64 index = -1;
        in >> index;
        // Starting previous at -1 makes this one comparison reject negative, repeated and
        // unordered indexes alike: 2, 5 passes, 5, 5 and 5, 2 do not.
        if (in.status() != QDataStream::Ok || index <= previous || index >= limit)
            return std::nullopt;
        indexes.insert(indexes.end(), index);
        previous = index;
    }
    if (!in.atEnd())
        return std::nullopt;
    return indexes;
}

// Replaces the earlier list instead of adding to it. The grid's own two formats are left out, so
// they are judged by ownDragKind alone and never pass as foreign data; empty and repeated names
// are dropped too.
void QVTableGrid::registerForDraggedTypes(const QStringList& types)
{
    m_draggedTypes.clear();
    for (const QString& type : types)
        if (!type.isEmpty() && type != kColumnDataType && type != kRowDataType && !m_draggedTypes.contains(type))
            m_draggedTypes << type;
}

// ---- Source side ----

QPixmap QVTableGrid::imageForSelectedColumns()
{
    if (m_selectedColumns.empty())
        return {};
    const QRectF first = rectOfColumn(*m_selectedColumns.begin());
    const QRectF last = rectOfColumn(*m_selectedColumns.rbegin());
    // The picture spans from the first to the last selected column, so unselected columns lying
    // between them appear in it as well. It is widened by one point on the left, and
    // dragColumnsWithEvent repeats that offset for the hot spot.
    const QRectF area(first.x() - 1, first.y(), last.right() - first.x() + 1, first.height());
    return grab(area.toAlignedRect().intersected(rect()));
}

QPixmap QVTableGrid::imageForSelectedRows()
{
    if (m_selectedRows.empty())
        return {};
    const QRectF first = rectOfRow(*m_selectedRows.begin());
    const QRectF last = rectOfRow(*m_selectedRows.rbegin());
    const QRectF area(first.x(), first.y() - 1, first.width(), last.bottom() - first.y() + 1);
    // Clipped to the viewport rather than to the whole grid, unlike the column picture, so only
    // the scrolled body is grabbed.
    return grab(area.toAlignedRect().intersected(viewport()->geometry()));
}

// Takes ownership of data by handing it to the QDrag. The true result means that the drag was run,
// not that anything was dropped.
bool QVTableGrid::startDrag(QMimeData* data, const QPixmap& image, const QRectF& imageRect, QMouseEvent* event)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (!image.isNull()) {
        drag->setPixmap(image);
        if (event) {
            const QPointF pointer = mapFromGlobal(event->globalPosition());
            // The pointer's offset inside the picture, so the picture stays under the pointer
            // where it was picked up.
            drag->setHotSpot((pointer - imageRect.topLeft()).toPoint());
        }
    }
    // The grid leaves the operation to the destination; its own drops move.
    if (m_dragRunner)
        m_dragRunner(*drag);
    else
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // Deferred deletion leaves the drag object alive until control returns to the event loop.
    drag->deleteLater();
    return true;
}

bool QVTableGrid::dragColumnsWithEvent(QMouseEvent* event)
{
    QVTableGridDataSource* ds = dataSource();
    if (!ds || m_selectedColumns.empty())
        return false;
    auto data = std::make_unique<QMimeData>();
    if (!ds->tableGridWriteColumnsWithIndexes(this, m_selectedColumns, data.get()))
        return false;
    // Written after the data source has had its turn, so the grid's index payload replaces
    // anything the owner stored under this format.
    data->setData(kColumnDataType, encodeIndexes(m_selectedColumns));
    const QPixmap image = imageForSelectedColumns();
    const QRectF first = rectOfColumn(*m_selectedColumns.begin());
    // The release comes last: on the earlier return the unique_ptr still frees the mime data, and
    // from here the drag owns it.
    return startDrag(data.release(), image, QRectF(first.x() - 1, first.y(), image.width(), image.height()), event);
}

bool QVTableGrid::dragRowsWithEvent(QMouseEvent* event)
{
    QVTableGridDataSource* ds = dataSource();
    if (!ds || m_selectedRows.empty())
        return false;
    auto data = std::make_unique<QMimeData>();
    if (!ds->tableGridWriteRowsWithIndexes(this, m_selectedRows, data.get()))
        return false;
    data->setData(kRowDataType, encodeIndexes(m_selectedRows));
    const QPixmap image = imageForSelectedRows();
    const QRectF first = rectOfRow(*m_selectedRows.begin());
    return startDrag(data.release(), image, QRectF(first.x(), first.y() - 1, image.width(), image.height()), event);
}

// ---- Destination side ----

qint64 QVTableGrid::dropColumnForPoint(const QPointF& p) const
{
    const qint64 column = m_geometry.columnAtPoint(p);
    if (column == NotFound)
        return NotFound;
    const QRectF r = m_geometry.rectOfColumn(column);
    // The result is an insertion index, not a column. For column 3 at x 200 with width 80, x 239
    // gives 3 and x 240 gives 4; the right half of the last column therefore gives an index one
    // past it.
    return p.x() < r.x() + r.width() / 2 ? column : column + 1;
}

qint64 QVTableGrid::dropRowForPoint(const QPointF& p) const
{
    const qint64 row = m_geometry.rowAtPoint(p);
    if (row == NotFound)
        return NotFound;
    const QRectF r = m_geometry.rectOfRow(row);
    return p.y() < r.y() + r.height() / 2 ? row : row + 1;
}

// None means data without either grid format, which the callers treat as foreign; null data is
// Refused. A result of Columns or Rows guarantees that the payload decodes against the current
// count, and callers dereference a second decode on the strength of that.
QVTableGrid::OwnDrag QVTableGrid::ownDragKind(const QMimeData* data, QObject* source) const
{
    if (!data)
        return OwnDrag::Refused;
    const bool columns = data->hasFormat(kColumnDataType);
    const bool rows = data->hasFormat(kRowDataType);
    if (!columns && !rows)
        return OwnDrag::None;
    // The grid's formats from anywhere but this grid (another grid, another application), both
    // at once, or a payload that does not read back: refused.
    if (source != this || (columns && rows)) {
        qCWarning(lcUi) << "QVTableGrid: refused a drag in the grid's own format that did not start here";
        return OwnDrag::Refused;
    }
    if (columns)
        return decodeIndexes(data->data(kColumnDataType), m_numberOfColumns) ? OwnDrag::Columns : OwnDrag::Refused;
    return decodeIndexes(data->data(kRowDataType), m_numberOfRows) ? OwnDrag::Rows : OwnDrag::Refused;
}

bool QVTableGrid::canTakeDragData(const QMimeData* data, QObject* source) const
{
    switch (ownDragKind(data, source)) {
    case OwnDrag::Columns:
    case OwnDrag::Rows:
        return true;
    case OwnDrag::Refused:
        return false;
    case OwnDrag::None:
        break;
    }
    // Reached only for foreign data, and data is not null here because ownDragKind refuses null.
    // One registered type among the formats is enough.
    for (const QString& type : m_draggedTypes)
        if (data->hasFormat(type))
            return true;
    return false;
}

Qt::DropAction QVTableGrid::validateForeignDrop(const QMimeData* data, const QPointF& p)
{
    QVTableGridDataSource* ds = dataSource();
    if (!ds || !canTakeDragData(data, nullptr))
        return Qt::IgnoreAction;
    const qint64 column = m_geometry.columnAtPoint(p);
    const qint64 row = m_geometry.rowAtPoint(p);
    // The data source may receive a not-found column or row when the point lies outside the cells,
    // and it sees the plain cell indexes, not the half-cell insertion index used for own drags.
    const int answer = ds->tableGridValidateDrop(this, data, column, row);
    if (answer == Qt::IgnoreAction)
        return Qt::IgnoreAction;
    m_contentView->setDropColumn(column);
    m_contentView->setDropRow(row);
    return Qt::DropAction(answer);
}

Qt::DropAction QVTableGrid::draggingEntered(const QMimeData* data, const QPointF& p, QObject* source)
{
    switch (ownDragKind(data, source)) {
    case OwnDrag::Columns:
    case OwnDrag::Rows:
        // Accepted without asking the owner yet; draggingUpdated asks about each concrete drop
        // index.
        return Qt::MoveAction;
    case OwnDrag::Refused:
        return Qt::IgnoreAction;
    case OwnDrag::None:
        break;
    }
    return validateForeignDrop(data, p);
}

Qt::DropAction QVTableGrid::draggingUpdated(const QMimeData* data, const QPointF& p, QObject* source)
{
    const OwnDrag kind = ownDragKind(data, source);
    if (kind == OwnDrag::Refused)
        return Qt::IgnoreAction;
    if (kind == OwnDrag::None) {
        m_contentView->setDraggingColumnOrRow(false);
        return validateForeignDrop(data, p);
    }
    QVTableGridDataSource* ds = dataSource();
    const bool columns = kind == OwnDrag::Columns;
    const qint64 drop = columns ? dropColumnForPoint(p) : dropRowForPoint(p);
    if (drop == NotFound)
        return Qt::IgnoreAction;
    // Safe to dereference: ownDragKind has just decoded the same payload with the same limit.
    const qv::IndexSet dragged = *decodeIndexes(data->data(columns ? kColumnDataType : kRowDataType), columns ? m_numberOfColumns : m_numberOfRows);
    const bool allowed = ds && (columns ? ds->tableGridCanMoveColumns(this, dragged, drop) : ds->tableGridCanMoveRows(this, dragged, drop));
    m_contentView->setDraggingColumnOrRow(true);
    // A refused index clears the mark, so a mark is shown only where the owner agrees to the move.
    if (columns)
        m_contentView->setDropColumn(allowed ? drop : NotFound);
    else
        m_contentView->setDropRow(allowed ? drop : NotFound);
    return allowed ? Qt::MoveAction : Qt::IgnoreAction;
}

void QVTableGrid::draggingExited()
{
    m_contentView->setDropColumn(NotFound);
    m_contentView->setDropRow(NotFound);
}

// Unlike draggingExited, this also resets the dragging flag and reloads the visible data.
void QVTableGrid::draggingEnded()
{
    m_contentView->setDropColumn(NotFound);
    m_contentView->setDropRow(NotFound);
    m_contentView->setDraggingColumnOrRow(false);
    reloadVisibleGridData();
}

void QVTableGrid::concludeDragOperation()
{
    m_contentView->setDropColumn(NotFound);
    m_contentView->setDropRow(NotFound);
    reloadVisibleGridData();
}

bool QVTableGrid::performDragOperation(const QMimeData* data, const QPointF& p, QObject* source)
{
    const OwnDrag kind = ownDragKind(data, source);
    QVTableGridDataSource* ds = dataSource();
    if (kind == OwnDrag::Refused || !ds)
        return false;
    if (kind == OwnDrag::None) {
        if (!canTakeDragData(data, nullptr))
            return false;
        return ds->tableGridAcceptDrop(this, data, m_geometry.columnAtPoint(p), m_geometry.rowAtPoint(p));
    }

    const bool columns = kind == OwnDrag::Columns;
    const qv::IndexSet dragged = *decodeIndexes(data->data(columns ? kColumnDataType : kRowDataType), columns ? m_numberOfColumns : m_numberOfRows);
    const qint64 k = qint64(dragged.size());
    const qint64 first = *dragged.begin();
    const qint64 drop = columns ? dropColumnForPoint(p) : dropRowForPoint(p);
    if (drop == NotFound)
        return false;
    // Where the moved block lands: before the item that was at the drop index.
    const qint64 start = drop > first ? drop - k : drop;
    const qv::IndexSet landed = indexRun(start, k);

    if (!columns) {
        // The owner moves its rows itself.
        if (!ds->tableGridMoveRows(this, dragged, drop))
            return false;
        QVNotificationCenter::defaultCenter().postNotification(
            kDidMoveRowsNotification, this, {{QStringLiteral("OldRows"), QVariant::fromValue(dragged)}, {QStringLiteral("NewRows"), QVariant::fromValue(landed)}});
        setSelectedRowIndexes(landed);
        calculateDrawRange();
        reloadVisibleGridData();
        return true;
    }

    // Payload indexes are checked against the reported column count, which can exceed the number
    // of column objects; only columns that have an object can be reordered here.
    if (drop == first || *dragged.rbegin() >= qint64(m_columns->size()))
        return false;
    // The shared array is reordered before the owner is asked, so the owner reads the new order.
    const QVGridColumnArray before = *m_columns;
    QVGridColumnArray moved, rest;
    // Walking in index order keeps the relative order within both the moved and the remaining
    // columns.
    for (qint64 i = 0; i < qint64(before.size()); ++i)
        (dragged.count(i) ? moved : rest).push_back(before[size_t(i)]);
    // The drop index also follows the reported count, so start can lie beyond the remaining column
    // objects; clamping keeps the insert position valid.
    const qint64 at = std::clamp<qint64>(start, 0, qint64(rest.size()));
    rest.insert(rest.begin() + at, moved.begin(), moved.end());
    *m_columns = std::move(rest);

    if (!ds->tableGridMoveColumns(this, dragged, drop)) {
        // Refused: the owner's columns go back to their order.
        *m_columns = before;
        calculateDrawRange();
        reloadVisibleGridData();
        return false;
    }
    QVNotificationCenter::defaultCenter().postNotification(
        kDidMoveColumnsNotification, this, {{QStringLiteral("OldColumns"), QVariant::fromValue(dragged)}, {QStringLiteral("NewColumns"), QVariant::fromValue(landed)}});
    // The selection follows the moved columns to their new indexes before the draw range and
    // visible data are refreshed.
    setSelectedColumnIndexes(landed);
    calculateDrawRange();
    reloadVisibleGridData();
    return true;
}

// ---- Typing into a cell ----

bool QVTableGrid::insertText(const QString& text)
{
    // Without the owners' consent nothing changes here and the key goes on.
    if (!m_contentView->editSelectedCell())
        return false;
    if (QLineEdit* editor = m_contentView->fieldEditor()) {
        // The typed text replaces what the editor holds, and the cursor goes to the end with
        // nothing selected, so further keys append to it.
        editor->setText(text);
        editor->end(false);
    }
    return true;
}
