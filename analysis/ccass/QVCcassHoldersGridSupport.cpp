/*
 * Gathers the helpers of list grids with sortable columns: skin colours, building of columns and
 * cell values, finding the cell under the mouse, sort marks, and a calendar that pops up under a
 * button. The free functions hold no state and work on what the caller passes in, including the
 * pointers that keep the calendar and its window for reuse. Most colours are looked up at the
 * moment of the call, so after a skin change applyGridSkin has to run again and values made by
 * cellValue have to be rebuilt.
 */
#include "analysis/ccass/QVCcassHoldersGridSupport.h"

#include "ui/grid/QVNumberColumns.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVGridSortMark.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/pickers/QVCalenderView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <vector>

namespace qv::ccassgrid {

void applyGridSkin(QVTableGrid& grid, const QVGridColumnArray& columns, bool withStripCell)
{
    grid.setHoverColor(qv::skinColor(QStringLiteral("kTheme_grid_bottomline")));
    grid.setSelectedColor(qv::skinColor(QStringLiteral("kTheme_grid_selected")));
    grid.setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    grid.setGridColor(qv::skinColor(QStringLiteral("kTheme_l_grid")));
    QVTableGridHeaderView* header = grid.columnHeaderView();
    header->setArrowColor(qv::skinColor(QStringLiteral("kTheme_btnc_sort")));
    header->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    header->setGridColor(qv::skinColor(QStringLiteral("kTheme_f_main")));
    header->setTextColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
    // Borrowed pointers: the header view and the columns keep their cells, and the list is dropped
    // on return. A missing cell is skipped below.
    std::vector<QVTableGridHeaderCell*> cells;
    if (withStripCell)
        cells.push_back(header->headerCell());
    for (const auto& c : columns)
        cells.push_back(c->headerCell());
    for (QVTableGridHeaderCell* cell : cells)
        if (cell) {
            cell->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
            cell->setArrowColor(qv::skinColor(QStringLiteral("kTheme_btnc_sort")));
            cell->setBorderColor(qv::skinColor(QStringLiteral("kTheme_f_main")));
        }
    grid.reloadVisibleGridData();
}

void setUpListGrid(QVTableGrid& grid)
{
    grid.setAllowsMultipleSelection(false);
    grid.setAllowHoverState(true);
    grid.setHoverStateType(1);
    grid.setRowHeight(24);
}

void openWideEnough(QVGridColumn& column, const QString& widestFigure, double defaultWidth)
{
    // An empty figure counts as width 0, so the title decides alone. With a figure needing 90 and
    // a title needing 70, 90 is passed on.
    const double figureFit = widestFigure.isEmpty() ? 0.0 : qv::numberColumnWidth(column, QStringList{widestFigure});
    qv::widenToWidestValue(column, defaultWidth, std::max(figureFit, qv::headerTitleWidth(column)));
}

// Makes a column with header and data cells of its own, so that colours or a sort mark set on one
// column do not reach another. The identifier doubles as the sort key, and identifierAt returns it
// for a clicked column.
std::shared_ptr<QVGridColumn> makeColumn(const QString& identifier, const QString& title, double width,
                                         Qt::Alignment alignment)
{
    auto column = std::make_shared<QVGridColumn>(identifier);
    column->setTitle(title);
    column->setMinWidth(66);
    column->setMaxWidth(186);
    column->setCurrentWidth(width);
    auto header = std::make_unique<QVTableGridHeaderCell>();
    header->setAlignment(alignment);
    // The column "stake" passes 0 here and every other identifier 1, so changing that identifier
    // also changes its header's setting.
    header->setSortAscending(true, identifier == u"stake" ? 0 : 1);
    column->setHeaderCell(std::move(header));
    auto cell = std::make_unique<QVTableGridCell>();
    cell->setAlignment(alignment);
    column->setDataCell(std::move(cell));
    column->setSortDescriptor(QVSortDescriptor(identifier, true));
    return column;
}

QString identifierAt(const QVGridColumnArray& columns, qint64 column)
{
    // Checked while still signed: -1 cast to size_t would become a huge index. Out of range gives
    // an empty identifier.
    if (column < 0 || column >= qint64(columns.size()))
        return {};
    return columns[size_t(column)]->identifier();
}

QVariant cellValue(const QString& text, bool link, Qt::Alignment alignment)
{
    qv::GridText value;
    value.text = text;
    // The value holds the finished colour, not its skin name, so it does not follow a later skin
    // change.
    value.color = qv::skinColor(link ? QStringLiteral("kTheme_t_link") : QStringLiteral("kTheme_t_main"));
    value.alignment = alignment;
    return QVariant::fromValue(value);
}

QColor cellBackgroundColor() { return qv::skinColor(QStringLiteral("kTheme_kmain_bg")); }

// Returns the column first, then the row. Neither is checked against the data here; identifierAt
// does that for the column.
std::optional<std::pair<qint64, qint64>> cellUnderMouse(QVTableGrid& grid, const QMouseEvent* event)
{
    if (!event)
        return std::nullopt;
    // Going through global coordinates makes this work for an event delivered to any widget, not
    // just the grid.
    const QPointF p = grid.mapFromGlobal(event->globalPosition());
    return std::pair<qint64, qint64>{grid.columnAtPoint(p), grid.rowAtPoint(p)};
}

void selectRowUnderMouse(QVTableGrid& grid, const QMouseEvent* event, qint64 rowCount)
{
    if (!event)
        return;
    const qint64 row = grid.rowAtPoint(grid.mapFromGlobal(event->globalPosition()));
    // A point outside the rows leaves the selection as it was, and so does an empty list, where no
    // row is below a rowCount of 0.
    if (row >= 0 && row < rowCount)
        grid.setSelectedRowIndexes({row});
}

void markSortedColumn(QVTableGrid& grid, const QVGridColumnArray& columns, const QVGridColumn* clicked)
{
    // The qv:: prefix is needed: this function hides the outer one of the same name.
    qv::markSortedColumn(columns, clicked);
    grid.reloadVisibleGridData();
}

QString countRichText(qint64 count)
{
    const QString digits = QString::number(count);
    // Escaped before the span goes in, otherwise the span's own tags would be shown as text.
    QString text = QVLocalizedString("共有 %1 条数据").arg(digits).toHtmlEscaped();
    const qsizetype at = text.indexOf(digits);
    // A translation without %1 has no digits to find and stays uncoloured.
    if (at >= 0)
        text.replace(at, digits.size(),
                     QStringLiteral("<span style=\"color:%1\">%2</span>")
                         .arg(qv::skinColor(QStringLiteral("kTheme_t_focus")).name(), digits));
    return text;
}

// Centres the calendar under the button, in global coordinates. A button at x 500 and 100 wide
// with a calendar 240 wide gives 500 - 70 = 430, so both have their middle at 550.
QPoint calendarTopLeftUnder(const QWidget& button, int calendarWidth)
{
    const QPoint bottomLeft = button.mapToGlobal(QPoint(0, button.height()));
    return QPoint(bottomLeft.x() - (calendarWidth - button.width()) / 2, bottomLeft.y());
}

// Creates the calendar and its window on first use and reuses them afterwards; a QPointer turns
// null when its widget is deleted, which leads to a new one. The delegate, windowParent and
// fillWindow matter just at creation, while the date and position are set on each call before the
// window pops up.
void popUpCalendarUnder(QPointer<QVCalenderView>& calendar, QPointer<QVPopWindow>& popWindow,
                        QVCalendarViewDelegate* delegate, QWidget* windowParent, QSize size, bool fillWindow,
                        const QWidget& button, const QDate& shown)
{
    if (!calendar) {
        calendar = new QVCalenderView;
        calendar->setDelegate(delegate);
        calendar->setNeedDesArea(false);
    }
    if (!popWindow) {
        popWindow = new QVPopWindow(QRect(QPoint(0, 0), size), windowParent);
        popWindow->setContentView(calendar);
        if (fillWindow)
            calendar->setGeometry(0, 0, size.width(), size.height());
    }
    calendar->setDate(shown);
    calendar->setSelectedDate(shown);
    popWindow->setFrameTopLeftPoint(calendarTopLeftUnder(button, size.width()));
    popWindow->popUpWindow();
}

void drawFrameAround(QPainter& painter, const QWidget& widget)
{
    // geometry() is in the parent's coordinates, so the painter must be the parent's. Half a pixel
    // outwards puts a one-pixel line just outside the widget, where the widget does not cover it:
    // for x 10 and width 20 it runs from 9.5 to 30.5.
    painter.drawRect(QRectF(widget.geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
}

BorderedView::BorderedView(const char* border, QWidget* parent)
    : QVBaseView(parent), m_border(QString::fromLatin1(border))
{
}

void BorderedView::paintContent(QPainter& painter)
{
    // Looked up from the stored name at every paint, so a repaint after a skin change shows the
    // new colour.
    painter.setPen(QPen(qv::skinColor(m_border), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards keeps the whole line inside the view; on the edge itself half of it
    // would be clipped.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv::ccassgrid
