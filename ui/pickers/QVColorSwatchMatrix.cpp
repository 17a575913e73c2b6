#include "ui/pickers/QVColorSwatchMatrix.h"

#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVColorWell.h"

#include <QMouseEvent>
#include <QPainter>

QVColorSwatchMatrix::QVColorSwatchMatrix(const QRect& frame, int rows, int columns, const QList<QColor>& colors,
                                         QVColorWell* target, QWidget* parent)
    : QWidget(parent)
    , m_rows(std::max(rows, 0))
    , m_columns(std::max(columns, 0))
    , m_target(target)
{
    setGeometry(frame);
    for (const QColor& c : colors)
        m_cells.append(QVColorSwatchCell(c));
}

void QVColorSwatchMatrix::setCellSize(const QSize& size)
{
    m_cellSize = size;
    update();
}

const QVColorSwatchCell* QVColorSwatchMatrix::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return nullptr;
    const int index = row * m_columns + column;
    return index < m_cells.size() ? &m_cells[index] : nullptr;
}

QRectF QVColorSwatchMatrix::cellFrame(int row, int column) const
{
    return {double(column * (m_cellSize.width() + 1)), double(row * (m_cellSize.height() + 1)),
            double(m_cellSize.width()), double(m_cellSize.height())};
}

bool QVColorSwatchMatrix::getRow(int* row, int* column, const QPointF& point) const
{
    if (point.x() < 0 || point.y() < 0)
        return false;
    const int c = int(point.x()) / (m_cellSize.width() + 1);
    const int r = int(point.y()) / (m_cellSize.height() + 1);
    // The 1-point gap after each swatch belongs to no swatch.
    if (!cellAt(r, c) || point.x() - c * (m_cellSize.width() + 1) >= m_cellSize.width()
        || point.y() - r * (m_cellSize.height() + 1) >= m_cellSize.height())
        return false;
    *row = r;
    *column = c;
    return true;
}

void QVColorSwatchMatrix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (const QVColorSwatchCell* cell = cellAt(r, c))
                cell->drawWithFrame(painter, cellFrame(r, c));
    if (m_cursor >= 0 && m_columns > 0) {
        const QRectF f = cellFrame(m_cursor / m_columns, m_cursor % m_columns);
        painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(f.adjusted(1, 1, -1, -1));
    }
}

void QVColorSwatchMatrix::mousePressEvent(QMouseEvent* event)
{
    int row = 0;
    int column = 0;
    if (getRow(&row, &column, event->position()))
        pick(row, column);
    event->accept();
}

void QVColorSwatchMatrix::pick(int row, int column)
{
    const QVColorSwatchCell* cell = cellAt(row, column);
    if (cell && m_target)
        m_target->setColorAndClose(cell->color(), row, column);
}

void QVColorSwatchMatrix::setCursorIndex(int index)
{
    m_cursor = index >= 0 && index < std::min<int>(m_cells.size(), m_rows * m_columns) ? index : -1;
    update();
}

void QVColorSwatchMatrix::moveCursor(int rowDelta, int columnDelta)
{
    if (m_columns == 0 || m_rows == 0)
        return;
    if (m_cursor < 0) {
        setCursorIndex(0);
        return;
    }
    const int row = std::clamp(m_cursor / m_columns + rowDelta, 0, m_rows - 1);
    const int column = std::clamp(m_cursor % m_columns + columnDelta, 0, m_columns - 1);
    if (cellAt(row, column))
        setCursorIndex(row * m_columns + column);
}

bool QVColorSwatchMatrix::pickCursor()
{
    if (m_cursor < 0 || m_columns == 0)
        return false;
    pick(m_cursor / m_columns, m_cursor % m_columns);
    return true;
}
