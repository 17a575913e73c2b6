#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/grid/QVGridColumn.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>

class QMouseEvent;
class QPainter;
class QPoint;
class QVCalendarViewDelegate;
class QVCalenderView;
class QVPopWindow;
class QVTableGrid;
class QWidget;

// The grid plumbing the two CCASS holdings lists share (the holdings of a participant and the
// holders of a security): the grid's skin, the columns built from the models' column lists, the
// cell values and colours, the clicks and the sort arrows. Main thread only.
namespace qv::ccassgrid {

// The grid's hover, selection, background and rule colours and the header's in the current skin.
// Header cells keep the colours they first drew with, so each column's header cell takes the new
// skin's too, and with `withStripCell` the header strip's own cell (the one that fills the titles'
// row after the last column) first.
void applyGridSkin(QVTableGrid& grid, const QVGridColumnArray& columns, bool withStripCell);

// The grid settings both lists use: one row selected at a time, the row under the pointer lit,
// 24-point rows.
void setUpListGrid(QVTableGrid& grid);

// A column of a holdings list: its title and width, 66 to 186 points wide, header and data cells
// in the alignment, sorted by its identifier, the sort arrow shown only on the change ratio.
std::shared_ptr<QVGridColumn> makeColumn(const QString& identifier, const QString& title, double width,
                                         Qt::Alignment alignment);

// A column still at its default width opens wide enough for the widest figure it shows (whole, in
// the column's font; none when empty) and for its title beside the sort arrow.
void openWideEnough(QVGridColumn& column, const QString& widestFigure, double defaultWidth);

// The identifier of the column at the index; empty outside the columns.
QString identifierAt(const QVGridColumnArray& columns, qint64 column);

// A cell's value for the grid: the text in the link colour or the main text colour.
QVariant cellValue(const QString& text, bool link, Qt::Alignment alignment);

// Every cell's background.
QColor cellBackgroundColor();

// The column and row under a mouse event; none without an event.
std::optional<std::pair<qint64, qint64>> cellUnderMouse(QVTableGrid& grid, const QMouseEvent* event);

// Selects the row under a right click when it is one of the rowCount rows.
void selectRowUnderMouse(QVTableGrid& grid, const QMouseEvent* event, qint64 rowCount);

// The sort arrow on the clicked column in its descriptor's direction, the others shown unsorted.
void markSortedColumn(QVTableGrid& grid, const QVGridColumnArray& columns, const QVGridColumn* clicked);

// "共有 n 条数据" as rich text, the number in the focus colour.
QString countRichText(qint64 count);

// Where a calendar `calendarWidth` wide opens under a button: top-left on the button's lower
// edge, centred on it (global coordinates).
QPoint calendarTopLeftUnder(const QWidget& button, int calendarWidth);

// Opens a list's calendar on `shown` under `button`. On first use the calendar is built (telling
// `delegate`, without its description area), and its pop-up window of `size` in `windowParent`
// (the calendar then sized to the whole window with `fillWindow`).
void popUpCalendarUnder(QPointer<QVCalenderView>& calendar, QPointer<QVPopWindow>& popWindow,
                        QVCalendarViewDelegate* delegate, QWidget* windowParent, QSize size, bool fillWindow,
                        const QWidget& button, const QDate& shown);

// A 1-point frame just outside the widget's geometry, in the painter's pen.
void drawFrameAround(QPainter& painter, const QWidget& widget);

// The search bar's background: a view with a 1-point border in a theme colour, inside its edge.
class BorderedView : public QVBaseView {
public:
    BorderedView(const char* border, QWidget* parent);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_border;
};

} // namespace qv::ccassgrid
