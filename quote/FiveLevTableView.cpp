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
    m_shownRows = std::clamp(rows, 0, kMaxRows);
    for (int r = 0; r < kMaxRows; ++r)
        setRowHidden(r, r >= m_shownRows);
}

void FiveLevTableView::setCell(int row, QWidget* cell)
{
    setIndexWidget(m_rows.index(row, 0), cell);
}

QWidget* FiveLevTableView::cell(int row) const
{
    return indexWidget(m_rows.index(row, 0));
}

void FiveLevTableView::setRowBackground(int row, const QColor& color)
{
    if (QVTableRowView* view = rowViewAtRow(row, true))
        view->setDefBgColor(color);
    viewport()->update(visualRect(m_rows.index(row, 0)));
}
