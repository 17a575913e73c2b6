#pragma once

#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVGridSortMark.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <memory>

// What the two short-selling tables share: their grid and header colours, the sort marks of
// their headers and the right click that selects a row.
namespace qv {

// 2 centred, 1 right, anything else centred.
inline Qt::Alignment shortSellAlignment(int code)
{
    return code == 1 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter);
}

// Cells and titles in 12-pixel text.
inline void setShortSellColumnFonts(QVGridColumn& column)
{
    QFont font = column.dataCell()->font();
    qv::setFontPixels(font, 12);
    column.dataCell()->setFont(font);
    column.headerCell()->setFont(font);
}

// A column at least as wide as its title in the interface's language needs beside the header
// cell's insets and the sort mark (the longer English titles), and never narrower than the width
// it was given.
inline void widenShortSellColumnToTitle(QVGridColumn& column)
{
    if (!column.headerCell())
        return;
    const double title = qv::GridTextPainter::shared().size(column.title(), column.headerCell()->font()).width();
    const double need = std::ceil(title) + 16 + 7 + 1;
    column.setMaxWidth(std::max(column.maxWidth(), need));
    column.setCurrentWidth(std::max(column.currentWidth(), need));
}

inline void applyShortSellGridColors(QVTableGrid& grid, const std::shared_ptr<QVGridColumnArray>& columns)
{
    grid.setHoverColor(skinColor(QStringLiteral("kTheme_grid_bottomline")));
    grid.setSelectedColor(skinColor(QStringLiteral("kTheme_grid_selected")));
    grid.setBackgroundColor(skinColor(QStringLiteral("kTheme_kmain_bg")));
    grid.setGridColor(skinColor(QStringLiteral("kTheme_l_grid")));
    QVTableGridHeaderView* header = grid.columnHeaderView();
    header->setGridColor(skinColor(QStringLiteral("kTheme_l_grid")));
    header->setArrowColor(skinColor(QStringLiteral("kTheme_btnc_sort")));
    header->setBgColor(skinColor(QStringLiteral("kTheme_kmain_bg")));
    header->setTextColor(skinColor(QStringLiteral("kTheme_t_secondary")));
    // The cells keep the colours they were given: set them again for the skin of the moment.
    if (columns)
        for (const auto& c : *columns) {
            if (c && c->dataCell())
                c->dataCell()->setTextColor(skinColor(QStringLiteral("kTheme_t_main")));
            if (c && c->headerCell()) {
                c->headerCell()->setBgColor(skinColor(QStringLiteral("kTheme_kmain_bg")));
                c->headerCell()->setBorderColor(skinColor(QStringLiteral("kTheme_l_grid")));
                c->headerCell()->setArrowColor(skinColor(QStringLiteral("kTheme_btnc_sort")));
                c->headerCell()->setTextColor(skinColor(QStringLiteral("kTheme_t_secondary")));
            }
        }
    grid.reloadVisibleGridData();
}

// The clicked column shows its descriptor's direction; the others show no arrow.
inline void markShortSellSortColumn(const std::shared_ptr<QVGridColumnArray>& columns, const QVGridColumn* clicked)
{
    markSortedColumn(*columns, clicked);
}

// A right click on a row selects it; elsewhere nothing happens.
inline void selectShortSellRowAt(QVTableGrid& grid, QMouseEvent* event)
{
    if (!event)
        return;
    const qint64 row = grid.rowAtPoint(grid.mapFromGlobal(event->globalPosition()));
    if (row >= 0 && row < grid.numberOfRows())
        grid.setSelectedRowIndexes({row});
}

} // namespace qv

// The two tables' drag rules: columns can be dragged to another place (the grid reorders the
// shared columns, the cells follow their identifiers); rows stay; a dropped text is taken and
// changes no row.
class QVShortSellTableDataSource : public QVTableGridDataSource {
public:
    bool tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) override { return true; }
    bool tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return true; }
    bool tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return true; }
    bool tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) override { return false; }
    int tableGridValidateDrop(QVTableGrid*, const QMimeData*, qint64, qint64) override { return Qt::CopyAction; }
    bool tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64, qint64) override { return true; }
};
