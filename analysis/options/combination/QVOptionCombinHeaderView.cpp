/*
 * Paints the column titles itself, without child widgets, and maps clicks back to columns.
 * columnRect, summed from the widths, is the one source of positions for painting, hit testing and
 * the visibility test, so these agree. setCells and setShownRange store new state and request a
 * repaint.
 */
#include "analysis/options/combination/QVOptionCombinHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

QVOptionCombinHeaderView::QVOptionCombinHeaderView(QWidget* parent) : QWidget(parent) {}

QVOptionCombinHeaderView::~QVOptionCombinHeaderView() = default;

void QVOptionCombinHeaderView::setCells(std::vector<QVCustomHeaderCell> cells, QList<int> widths, int directionColumn,
                                        const QVCombinAnaDirecHeaderCell& directionCell)
{
    m_cells = std::move(cells);
    m_widths = std::move(widths);
    m_directionColumn = directionColumn;
    m_directionCell = directionCell;
    update();
}

QVCustomHeaderCell* QVOptionCombinHeaderView::cellAt(int column)
{
    // The separate direction cell takes precedence over the entry in m_cells at the same index.
    // The returned pointer lasts only until the next setCells, which replaces the cells.
    if (column == m_directionColumn && m_directionCell)
        return &*m_directionCell;
    return column >= 0 && column < int(m_cells.size()) ? &m_cells[size_t(column)] : nullptr;
}

QVCombinAnaDirecHeaderCell* QVOptionCombinHeaderView::directionCell(int column)
{
    return column == m_directionColumn && m_directionCell ? &*m_directionCell : nullptr;
}

QRect QVOptionCombinHeaderView::columnRect(int column) const
{
    // With widths 80, 60 and 70, column 2 starts at 140 and is 70 wide. A column past the end gets
    // an empty width; a negative one must not be passed.
    int x = 0;
    for (int i = 0; i < column && i < m_widths.size(); ++i)
        x += m_widths[i];
    return QRect(x, 0, column < m_widths.size() ? m_widths[column] : 0, height());
}

int QVOptionCombinHeaderView::columnAt(const QPoint& point) const
{
    for (int i = 0; i < m_widths.size(); ++i)
        if (columnRect(i).contains(point))
            return i;
    return -1;
}

void QVOptionCombinHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font = this->font();
    qv::setFontPixels(font, 12);
    // The loop runs over m_cells, so the direction column needs an entry there too, although its
    // own cell is drawn instead.
    for (int i = 0; i < int(m_cells.size()); ++i) {
        if (!isColumnShown(i))
            continue;
        const QRectF frame = columnRect(i);
        if (QVCombinAnaDirecHeaderCell* direction = directionCell(i))
            direction->drawWithInteriorImage(painter, frame, font);
        else
            m_cells[size_t(i)].draw(painter, frame, font);
    }
}

void QVOptionCombinHeaderView::setShownRange(int left, int right)
{
    if (left == m_shownLeft && right == m_shownRight)
        return;
    m_shownLeft = left;
    m_shownRight = right;
    update();
}

bool QVOptionCombinHeaderView::isColumnShown(int column) const
{
    // The initial range 0 to -1 takes this path, so every title is drawn until a real range is
    // set.
    if (m_shownRight < m_shownLeft)
        return true;
    const QRect frame = columnRect(column);
    // With those widths and the range 50 to 200, only column 1 (80 to 140) is shown: column 0
    // starts too early and column 2 ends at 210.
    return frame.x() >= m_shownLeft && frame.x() + frame.width() <= m_shownRight;
}

void QVOptionCombinHeaderView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A press outside the columns is reported as well, with column -1.
    if (m_clickBlock)
        m_clickBlock(columnAt(point), point);
}
