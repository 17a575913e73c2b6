#pragma once

#include <map>

#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridGeometry.h"

#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <vector>


class QTimer;
class QVTableGrid;
class QVTableGridCell;

// The scrolled body of a table grid: the grid's self-painted viewport. It draws only the draw
// range (visible scrolled columns, visible frozen columns over them, visible rows plus one),
// asking the grid at draw time for each cell's value, cell and background (blink colour, then
// selection, then the owner's background, then the grid's); then the hover highlight and drop
// marks; empty ruled filler cells reach to the visible edges. It turns left presses into row
// selection and reports hover changes to the grid. Created and owned by the grid.
class QVTableGridContentView : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 NotFound = qv::kGridNotFound;

    explicit QVTableGridContentView(QVTableGrid* grid);
    ~QVTableGridContentView() override;

    QVTableGrid* tableGrid() const { return m_grid; }

    // One full redraw: folded with further requests until it has been drawn.
    void qvDisplayView();
    // A redraw of some rows only (a refresh pass for their cells, nothing else repainted); folded
    // into a pending full redraw. Answers the region to paint (viewport coordinates).
    QRegion qvDisplayRows(const qv::IndexSet& rows);
    // The same for some columns only.
    QRegion qvDisplayColumns(const qv::IndexSet& columns);
    // Some cells only: the rows given for each column.
    QRegion qvDisplayCells(const std::map<qint64, qv::IndexSet>& rowsOfColumns);
    bool qvIsDrawing() const { return m_qvIsDrawing; }
    bool qvIsDrawingRows() const { return m_qvIsDrawing && m_qvRowPass; }

    // The draw range (kept by the grid; read here for drawing and by the header view).
    qint64 firstFrezdCol() const;
    qint64 lastFrezdCol() const;
    qint64 firstColumn() const;
    qint64 lastColumn() const;
    qint64 firstRow() const;
    qint64 lastRow() const;

    // Content coordinates.
    QRectF rectOfColumn(qint64 column) const;
    QRectF rectOfRow(qint64 row) const;
    QRectF frameOfCellAtColumn(qint64 column, qint64 row) const;
    qint64 columnAtPoint(const QPointF& p) const;
    qint64 rowAtPoint(const QPointF& p) const;
    QRectF freezedRect() const;

    // Drop target of drags (not-found when none); changes redraw through the limited reload.
    qint64 dropColumn() const { return m_dropColumn; }
    qint64 dropRow() const { return m_dropRow; }
    void setDropColumn(qint64 column);
    void setDropRow(qint64 row);
    bool isDraggingColumnOrRow() const { return m_isDraggingColumnOrRow; }
    void setDraggingColumnOrRow(bool dragging) { m_isDraggingColumnOrRow = dragging; }

    qint64 editedColumn() const { return m_editedColumn; }
    qint64 editedRow() const { return m_editedRow; }
    // Edits the cell at the first selected column and row in place (a line edit over the cell,
    // which is then not drawn), when the data source stores values and the delegate agrees; the
    // selections shrink to that cell. Answers whether editing started.
    bool editSelectedCell();
    // Ends the edit: committed, the editor's text goes to the data source; otherwise (Escape)
    // it is dropped. The grid takes the focus back.
    void textDidEndEditing(bool commit = true);
    bool isEditing() const;
    QLineEdit* fieldEditor() const { return m_editor; }
    // Keeps the editor over its cell when the grid scrolls.
    void updateEditorGeometry();

    // While a drag is over the view, pointers this close to an edge scroll toward it.
    static constexpr double kAutoscrollMargin = 16.0;
    bool isAutoscrolling() const;

    qint64 lastMouseHoverRow() const { return m_hoverRow; }
    qint64 lastMouseHoverCol() const { return m_hoverCol; }
    qint64 mouseDownRow() const { return m_mouseDownRow; }
    qint64 mouseDownColumn() const { return m_mouseDownColumn; }

    // The default cell: fillers and columns without a cell.
    QVTableGridCell* defaultCell() const { return m_cell.get(); }

    // Hover tracking for a pointer at p (content coordinates); leaving clears it.
    void updateMouseMovedState(const QPointF& p);
    void mouseLeft();
    // After a scroll under a resting pointer: a hovered row that moved away from the pointer
    // loses its highlight (the next pointer move highlights the row now under it).
    void contentDidScroll();

    // What the last paints did (tests and benchmarks).
    struct Stats {
        quint64 paints = 0;
        quint64 cellsDrawn = 0;
        quint64 valuesAsked = 0;
        quint64 fillerCellsDrawn = 0;
        quint64 rowPasses = 0;
    };
    const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Marks a refresh pass of the cells in region and asks for it to be painted.
    QRegion beginRefreshPass(const QRegion& region);
    struct PaintState;
    QPointF toContent(const QPointF& viewportPoint) const;
    bool needsToDrawRect(const PaintState& s, const QRectF& frame) const;
    // Whether a column (content rectangle) lies wholly beside the dirty area, so that none of
    // its cells needs drawing.
    static bool columnOutsideDirty(const PaintState& s, const QRectF& column);
    // One pass over a block of columns and rows; returns the filler stop row.
    void drawCells(QPainter& painter, PaintState& s, qint64 beginRow, qint64 endRow, qint64 beginColumn, qint64 endColumn);
    void drawHover(QPainter& painter, const PaintState& s);
    void drawDropMarks(QPainter& painter);
    void press(QMouseEvent* event, int clickCount);
    void autoscrollTick();

    QPointer<QVTableGrid> m_grid;
    std::unique_ptr<QVTableGridCell> m_cell;
    bool m_qvIsDrawing = false;
    bool m_qvRowPass = false;

    QPointF m_mouseDownLocation;
    qint64 m_mouseDownColumn = NotFound;
    qint64 m_mouseDownRow = NotFound;
    qint64 m_editedColumn = NotFound;
    qint64 m_editedRow = NotFound;
    qint64 m_dropColumn = NotFound;
    qint64 m_dropRow = NotFound;
    bool m_isDraggingColumnOrRow = false;
    qint64 m_hoverRow = NotFound;
    qint64 m_hoverCol = NotFound;
    QTimer* m_autoscrollTimer = nullptr;
    QPointF m_lastPointer;
    bool m_dragOver = false;
    QPointer<QLineEdit> m_editor;
    bool m_endingEdit = false;

    Stats m_stats;
};
