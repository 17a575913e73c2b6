/*
 * Shows a table of ten fixed model rows in one column, hiding those past the shown count. The
 * model supplies no data, so what a row displays comes from its index widget and from the
 * background of its row view. Callers address both by model row number, which hiding rows does not
 * shift.
 */
#include "quote/FiveLevTableView.h"

#include <QHeaderView>

FiveLevTableView::FiveLevTableView(QWidget* parent) : QVTableView(parent)
{
    setModel(&m_rows);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setScrollingDisabled(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    setRowViewFactory([](int) { return std::make_unique<QVTableRowView>(); });
    setShownRows(5);
}

void FiveLevTableView::setShownRows(int rows)
{
    // Counts outside the range are clamped: 12 shows ten rows, -1 shows none.
    m_shownRows = std::clamp(rows, 0, kMaxRows);
    for (int r = 0; r < kMaxRows; ++r)
        setRowHidden(r, r >= m_shownRows);
}

void FiveLevTableView::setCell(int row, QWidget* cell)
{
    setIndexWidget(m_rows.index(row, 0), cell);
    if (row >= 0 && row < kMaxRows)
        m_cells[row] = indexWidget(m_rows.index(row, 0));
}

QWidget* FiveLevTableView::cell(int row) const
{
    if (row < 0 || row >= kMaxRows)
        return nullptr;
    // The table deletes a replaced index widget (the pointer then reads null).
    return m_cells[row];
}

void FiveLevTableView::setRowBackground(int row, const QColor& color)
{
    QVTableRowView* view = rowViewAtRow(row, false);
    // Without a row view there is no former colour, so the invalid QColor stands in and a valid
    // new colour leads to a repaint.
    const QColor before = view ? view->background() : QColor();
    if (!view)
        view = rowViewAtRow(row, true);
    if (view)
        view->setDefBgColor(color);
    // A reload sets the same colour push after push: the row is drawn again only for a new one.
    if (view && view->background() == before)
        return;
    viewport()->update(visualRect(m_rows.index(row, 0)));
}
