// Default answers of the table grid's owner interfaces: what the grid does when an owner does not
// answer a question.
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"

// Answers here fall into three kinds: neutral values such as 0, null, an invalid colour or
// nullopt, which say that the owner has nothing to give; yes-or-no permissions; and empty bodies
// for plain notices. Editing, dropping and moving rows or columns are refused until an owner opts
// in, while selecting, resizing columns and the header's context menu are allowed until it opts
// out. Column count and column titles are read from the grid's own column list, so they follow it
// without owner code. Nothing is stored here, and the one side effect is the missing-value warning
// asked of the grid.
qint64 QVTableGridDataSource::numberOfRowsInTableGrid(QVTableGrid*) { return 0; }
qint64 QVTableGridDataSource::numberOfFreezedColumnsInTableGrid(QVTableGrid*) { return 0; }
// Counts the grid's column objects, and a null grid counts as having none. A source that describes
// columns without objects has to override this.
qint64 QVTableGridDataSource::numberOfColumnsInTableGrid(QVTableGrid* grid)
{
    return grid ? qint64(grid->gridColumns()->size()) : 0;
}
QVariant QVTableGridDataSource::tableGridObjectValueForColumn(QVTableGrid* grid, qint64, qint64)
{
    // Getting here means the source did not override the value question, so the grid is asked to
    // warn. A null grid skips the warning but still gets the invalid QVariant.
    if (grid)
        grid->warnMissingObjectValueOnce();
    return QVariant();
}
QVTableGridCell* QVTableGridDataSource::tableGridDataCellForColumn(QVTableGrid*, qint64, qint64) { return nullptr; }
// A default-built QColor is invalid, which differs from black or transparent: callers can test
// isValid() to see that no colour was given.
QColor QVTableGridDataSource::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64) { return QColor(); }
QColor QVTableGridDataSource::tableGridBlinkBgColorForColumn(QVTableGrid*, qint64, qint64) { return QColor(); }
bool QVTableGridDataSource::tableGridAcceptsObjectValues(QVTableGrid*) { return false; }
void QVTableGridDataSource::tableGridSetObjectValue(QVTableGrid*, const QVariant&, qint64, qint64) {}
// nullopt keeps "this row has no key" apart from a key that happens to be an empty string.
std::optional<QString> QVTableGridDataSource::tableGridKeyForRow(QVTableGrid*, qint64) { return std::nullopt; }
// Sets nothing despite its name: it only returns a width, the same 60 for each column.
double QVTableGridDataSource::tableGridSetWidthForColumn(QVTableGrid*, qint64) { return 60.0; }
QString QVTableGridDataSource::tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column)
{
    // The range test has to come before at(): a negative column turned into size_t would become a
    // huge index. With two column objects, column 1 gives its title, while column 2 falls through
    // to 65 + 2 = 67, "C".
    if (grid && column >= 0 && column < qint64(grid->gridColumns()->size()))
        return grid->gridColumns()->at(size_t(column))->title();
    // A column without an object: its letter, "A" for column 0.
    return QString(QChar(ushort(65 + column)));
}
// Rows are counted from 0 but titled from 1, so row 0 reads "1".
QString QVTableGridDataSource::tableGridHeaderStringForRow(QVTableGrid*, qint64 row) { return QString::number(row + 1); }
bool QVTableGridDataSource::tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) { return false; }
bool QVTableGridDataSource::tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) { return false; }
bool QVTableGridDataSource::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) { return false; }
bool QVTableGridDataSource::tableGridWriteRowsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) { return false; }
bool QVTableGridDataSource::tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) { return false; }
bool QVTableGridDataSource::tableGridMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) { return false; }
int QVTableGridDataSource::tableGridValidateDrop(QVTableGrid*, const QMimeData*, qint64, qint64) { return 0; }
bool QVTableGridDataSource::tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64, qint64) { return false; }

// nullopt leaves the height undecided, which is not the same as a height of 0.
std::optional<double> QVTableGridDelegate::tableGridHeightOfRow(QVTableGrid*, qint64) { return std::nullopt; }
bool QVTableGridDelegate::tableGridDividedRowSelection(QVTableGrid*) { return false; }
bool QVTableGridDelegate::tableGridShouldSelectRowsAtIndexPath(QVTableGrid*, const qv::IndexSet&) { return true; }
// Handing back the proposed set accepts the selection unchanged; an override can return a smaller
// or different set.
qv::IndexSet QVTableGridDelegate::tableGridWillSelectRowsAtIndexPath(QVTableGrid*, const qv::IndexSet& rows) { return rows; }
qv::IndexSet QVTableGridDelegate::tableGridWillSelectColumnsAtIndexPath(QVTableGrid*, const qv::IndexSet& columns) { return columns; }
void QVTableGridDelegate::tableGridDidChangeSelection(const QVNotification&) {}
void QVTableGridDelegate::tableGridDidMouseClick(QVTableGrid*, QMouseEvent*) {}
void QVTableGridDelegate::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent*) {}
void QVTableGridDelegate::tableGridDidRightMouseDown(QVTableGrid*, QMouseEvent*) {}
void QVTableGridDelegate::tableGridDidClickGridColumn(QVTableGrid*, QVGridColumn*) {}
void QVTableGridDelegate::tableGridSortDescriptorsDidChange(QVTableGrid*, const QList<QVSortDescriptor>&, qint64) {}
void QVTableGridDelegate::tableGridDidMoveColumns(const QVNotification&) {}
void QVTableGridDelegate::tableGridDidMoveRows(const QVNotification&) {}
void QVTableGridDelegate::tableGridHoverEnterRow(QVTableGrid*, qint64, qint64) {}
void QVTableGridDelegate::tableGridHoverExitRow(QVTableGrid*, qint64, qint64) {}
bool QVTableGridDelegate::tableGridShouldEditColumn(QVTableGrid*, qint64, qint64) { return false; }
bool QVTableGridDelegate::tableGridShouldResizeColumnWithIndex(QVTableGrid*, qint64) { return true; }
void QVTableGridDelegate::tableGridResizeColumnWithIndex(QVTableGrid*, qint64) {}

void QVTableGridScrollViewDelegate::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*) {}
void QVTableGridScrollViewDelegate::gridTableScrollViewDidScroll(QVTableGrid*, QWidget*) {}
void QVTableGridScrollViewDelegate::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*) {}

bool QVTableGrideHeaderViewDelegate::gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView*, qint64) { return true; }
void QVTableGrideHeaderViewDelegate::gridHeaderDidClicked(QVTableGridHeaderView*, qint64) {}
void QVTableGrideHeaderViewDelegate::gridHeaderDidRightClicked(QVTableGridHeaderView*, qint64) {}
void QVTableGrideHeaderViewDelegate::validateMenuForGridColumn(QMenu*, QVGridColumn*) {}
