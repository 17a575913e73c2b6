#pragma once

#include "ui/pickers/QVColorSwatchCell.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVColorWell;

// The grid of swatches in the colour well's popover: rows x columns cells of one size with
// 1-point gaps. A press on a swatch hands its colour, row and column to the target well; a
// press on a gap picks nothing. The keyboard cursor (arrows, from the well) outlines a swatch.
class QVColorSwatchMatrix : public QWidget {
    Q_OBJECT
public:
    QVColorSwatchMatrix(const QRect& frame, int rows, int columns, const QList<QColor>& colors,
                        QVColorWell* target, QWidget* parent = nullptr);

    int numberOfRows() const { return m_rows; }
    int numberOfColumns() const { return m_columns; }
    QSize cellSize() const { return m_cellSize; }
    void setCellSize(const QSize& size);
    QSize intercellSpacing() const { return {1, 1}; }
    // The cell at row and column; null outside the grid or past the colours.
    const QVColorSwatchCell* cellAt(int row, int column) const;
    QRectF cellFrame(int row, int column) const;
    // Row and column of the swatch under a point; false on a gap or outside.
    bool getRow(int* row, int* column, const QPointF& point) const;

    // Keyboard cursor: the swatch index (row x columns + column), -1 for none.
    void setCursorIndex(int index);
    int cursorIndex() const { return m_cursor; }
    // Moves the cursor by rows and columns, staying in the grid.
    void moveCursor(int rowDelta, int columnDelta);
    // Picks the swatch under the cursor; false when there is none.
    bool pickCursor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void pick(int row, int column);

    int m_rows;
    int m_columns;
    QSize m_cellSize{37, 20};
    QList<QVColorSwatchCell> m_cells;
    QPointer<QVColorWell> m_target;
    int m_cursor = -1;
};
