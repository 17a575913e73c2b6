/*
 * Builds a real grid on screen for the grid tests and records what it asks of its data source and
 * delegate. A test sets up a CountingSource, hands it to GridFixture, which wires it in as both
 * roles and brings the grid to a settled first layout, and then reads the counters or a grabbed
 * image. The grid's callbacks pass through note(), which keeps the range of cells asked for, while
 * mouse, hover and selection callbacks go to an event log. The source has to outlive the fixture,
 * because the grid is given its bare address.
 */
#pragma once

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QScrollBar>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace gridtest {

// Changes the process-wide theme manager and account provider and restores neither, so a test that
// depends on a skin selects it itself.
inline void useSkin(int skin)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& manager = QVSkinThemeManager::shareSkinManager();
    manager.switchThemeStyleByID(skin);
    manager.updateRedGreenColor(false);
}

// A count of 2 gives columns c0 and c1 titled T0 and T1; zero gives an empty array. The columns
// are shared objects, so a width changed through the returned array is the grid's width too.
inline std::shared_ptr<QVGridColumnArray> makeColumns(int count, double width = 60)
{
    auto columns = std::make_shared<QVGridColumnArray>();
    for (int i = 0; i < count; ++i) {
        auto column = std::make_shared<QVGridColumn>(QStringLiteral("c%1").arg(i));
        column->setTitle(QStringLiteral("T%1").arg(i));
        column->setCurrentWidth(width);
        columns->push_back(column);
    }
    return columns;
}

// A data source and delegate that counts what it is asked and answers from tables.
class CountingSource : public QVTableGridDataSource, public QVTableGridDelegate {
public:
    qint64 rows = 10;
    qint64 columns = -1; // -1: not answered (the column objects)
    qint64 frozen = 0;
    // A cell without an entry yields an invalid colour.
    QMap<QPair<qint64, qint64>, QColor> blink;  // (column, row)
    std::function<QColor(qint64, qint64)> background;
    // The default text names its cell: column 2, row 5 reads "2:5".
    std::function<QVariant(qint64, qint64)> value = [](qint64 c, qint64 r) { return QVariant(QStringLiteral("%1:%2").arg(c).arg(r)); };
    // Returned for every row of cellColumn and not owned here. The default of -1 matches no real
    // column, so every cell request gets null.
    QVTableGridCell* cell = nullptr;
    qint64 cellColumn = -1;

    // What was asked.
    qint64 valuesAsked = 0;
    // -1 means that nothing has been asked since the last reset.
    qint64 maxRowAsked = -1, minRowAsked = -1, maxColumnAsked = -1;
    bool outOfRange = false;
    QSet<qint64> rowsAsked;
    std::vector<QString> events;

    // Leaves events and resizes alone; a test that needs those fresh clears them itself.
    void resetCounts()
    {
        valuesAsked = 0;
        maxRowAsked = minRowAsked = maxColumnAsked = -1;
        outOfRange = false;
        rowsAsked.clear();
    }
    // Requests outside the grid are flagged and still recorded, and the flag stays set until
    // resetCounts(). The limits are the grid's own counts, not the rows and columns fields.
    void note(QVTableGrid* grid, qint64 column, qint64 row)
    {
        if (row < 0 || row >= grid->numberOfRows() || column < 0 || column >= grid->numberOfColumns())
            outOfRange = true;
        maxRowAsked = std::max(maxRowAsked, row);
        // The -1 start would win every std::min, so the first row is taken as it is: rows 5 then 3
        // give a minimum of 5, then 3.
        minRowAsked = minRowAsked < 0 ? row : std::min(minRowAsked, row);
        maxColumnAsked = std::max(maxColumnAsked, column);
        rowsAsked.insert(row);
    }

    qint64 numberOfRowsInTableGrid(QVTableGrid*) override { return rows; }
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid*) override { return frozen; }
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override
    {
        return columns < 0 ? QVTableGridDataSource::numberOfColumnsInTableGrid(grid) : columns;
    }
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override
    {
        // Only value requests are counted here; cell and colour requests just mark their row and
        // column.
        ++valuesAsked;
        note(grid, column, row);
        return value(column, row);
    }
    QVTableGridCell* tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row) override
    {
        note(grid, column, row);
        return column == cellColumn ? cell : nullptr;
    }
    QColor tableGridBlinkBgColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override
    {
        note(grid, column, row);
        return blink.value({column, row});
    }
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override
    {
        note(grid, column, row);
        return background ? background(column, row) : QColor();
    }

    void tableGridDidMouseClick(QVTableGrid*, QMouseEvent*) override { events.push_back(QStringLiteral("click")); }
    void tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent*) override { events.push_back(QStringLiteral("double")); }
    void tableGridDidRightMouseDown(QVTableGrid*, QMouseEvent*) override { events.push_back(QStringLiteral("right")); }
    void tableGridDidChangeSelection(const QVNotification&) override { events.push_back(QStringLiteral("selection")); }
    // Logged row first, unlike the column-first keys above: row 3, column 1 gives "enter 3 1".
    void tableGridHoverEnterRow(QVTableGrid*, qint64 row, qint64 column) override
    {
        events.push_back(QStringLiteral("enter %1 %2").arg(row).arg(column));
    }
    void tableGridHoverExitRow(QVTableGrid*, qint64 row, qint64 column) override
    {
        events.push_back(QStringLiteral("exit %1 %2").arg(row).arg(column));
    }
    int resizes = 0;
    void tableGridResizeColumnWithIndex(QVTableGrid*, qint64) override { ++resizes; }
};

// A grid of `columns` columns of 60 points shown at size, fed by source.
struct GridFixture {
    std::unique_ptr<QVTableGrid> grid;
    std::shared_ptr<QVGridColumnArray> columns;

    GridFixture(CountingSource& source, int columnCount, QSize size, double width = 60)
    {
        grid = std::make_unique<QVTableGrid>();
        columns = makeColumns(columnCount, width);
        grid->setGridColumns(columns);
        grid->setDataSource(&source);
        grid->setDelegate(&source);
        grid->setBackgroundColor(QColor(0xFF, 0xFF, 0xFF));
        grid->setGridColor(QColor(0xC0, 0xC0, 0xC0));
        grid->setSelectedColor(QColor(0x20, 0x40, 0xA0));
        grid->resize(size);
        grid->show();
        // Lets the show and resize events arrive before the reload, so that the reload works with
        // the final size; the second pass handles what the reload queued.
        QApplication::processEvents();
        grid->reloadData();
        QApplication::processEvents();
    }

    // Grabbing paints the grid at once, so tests also call this to refresh figures taken from the
    // last paint.
    QImage shot() { return grid->grab().toImage(); }
    // The centre of a cell in grid coordinates.
    QPoint centre(qint64 column, qint64 row) { return grid->frameOfCellAtColumn(column, row).center().toPoint(); }
};

} // namespace gridtest
