// The grid's geometry as pure functions: column and row rectangles, the frozen block, hit tests,
// visible ranges, scroll synchronisation and width rules.
#include "ui/grid/QVTableGridGeometry.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

TableGridGeometry makeGeometry(int columns, int frozen, qint64 rows, QRectF clip, double width = 60)
{
    TableGridGeometry g;
    g.setColumns(std::vector<double>(size_t(columns), width), columns, frozen);
    g.setRows(rows, 24);
    g.setViewSize(QSizeF(std::max(columns * width, clip.right()), std::max(rows * 24.0, clip.bottom())));
    g.setClip(clip);
    return g;
}

} // namespace

TEST(TableGridGeometry, FrozenColumnsStayAtTheVisibleLeftEdgeWhileOthersScroll)
{
    auto g = makeGeometry(10, 3, 100, QRectF(0, 0, 400, 300));
    const QRectF col0Before = g.rectOfColumn(0);
    const QRectF col3Before = g.rectOfColumn(3);
    g.setClip(QRectF(200, 0, 400, 300));
    // In visible (grid) terms: content x minus the scroll offset.
    EXPECT_EQ(g.rectOfColumn(0).x() - 200, col0Before.x());
    EXPECT_EQ(g.rectOfColumn(2).x() - 200, 120.0);
    EXPECT_EQ(g.rectOfColumn(3).x() - 200, col3Before.x() - 200);
    EXPECT_EQ(g.freezedRect(), QRectF(200, 0, 180, g.viewSize().height()));

    // A point over the frozen block hits the frozen column, not the one scrolled beneath it.
    EXPECT_EQ(g.columnAtPoint(QPointF(210, 5)), 0);
    EXPECT_EQ(g.columnAtPoint(QPointF(370, 5)), 2);
    EXPECT_EQ(g.columnAtPoint(QPointF(390, 5)), 6); // 390 lies in column 6 (360..420)

    const GridDrawRange r = g.drawRange();
    EXPECT_EQ(r.firstFrezdCol, 0);
    EXPECT_EQ(r.lastFrezdCol, 2);
    // Scrolled columns from the frozen block's right edge (380) to the visible right edge (600).
    EXPECT_EQ(r.firstColumn, 6);
    EXPECT_EQ(r.lastColumn, 9);
}

TEST(TableGridGeometry, WithoutFrozenColumnsTheScrolledRangeStartsAtColumnZero)
{
    auto g = makeGeometry(10, 0, 10, QRectF(200, 0, 200, 100));
    const GridDrawRange r = g.drawRange();
    EXPECT_TRUE(r.frozenEmpty());
    EXPECT_EQ(r.firstColumn, 0);
    EXPECT_EQ(r.lastColumn, 6);
    EXPECT_TRUE(g.freezedRect().isNull());
}

TEST(TableGridGeometry, VisibleRowsEndOneRowBelowTheRowHoldingTheBottomEdge)
{
    struct Case {
        double top, height;
        qint64 rows;
        qint64 first, last;
    } cases[] = {
        {0, 150, 10, 0, 7},   // bottom edge 150 inside row 6 (144..168)
        {0, 144, 10, 0, 6},   // bottom exactly at row 5's bottom: row 5 holds it
        {30, 150, 10, 1, 8},  // scrolled: rows 1 .. (7 holds 180) + 1
        {0, 500, 10, 0, 9},   // taller than the rows: every row
        {0, 150, 7, 0, 6},    // no row below the one holding the edge
        {0, 10, 10, 0, 1},    // bottom inside the first row: it and the one below, not all rows
        {100, 100, 0, kGridNotFound, 0},
    };
    for (const auto& c : cases) {
        auto g = makeGeometry(3, 0, c.rows, QRectF(0, c.top, 180, c.height));
        const GridDrawRange r = g.drawRange();
        EXPECT_EQ(r.firstRow, c.first) << c.top << "+" << c.height << " rows " << c.rows;
        EXPECT_EQ(r.lastRow, c.last) << c.top << "+" << c.height << " rows " << c.rows;
    }
}

TEST(TableGridGeometry, RowsInRectAndRowHitTests)
{
    auto empty = makeGeometry(3, 0, 0, QRectF(0, 0, 180, 300));
    EXPECT_EQ(empty.rowsInRect(QRectF(0, 0, 180, 300)), (GridRowRun{kGridNotFound, 0}));
    EXPECT_EQ(empty.rowAtPoint(QPointF(5, 5)), kGridNotFound);

    auto g = makeGeometry(3, 0, 100, QRectF(0, 0, 180, 300));
    EXPECT_EQ(g.rowsInRect(QRectF(0, 30, 180, 100)), (GridRowRun{1, 5}));   // 24..48 to 120..144
    EXPECT_EQ(g.rowsInRect(QRectF(0, 48, 180, 48)), (GridRowRun{2, 2}));    // edges do not count
    EXPECT_EQ(g.rowsInRect(QRectF(0, 5000, 180, 48)), (GridRowRun{kGridNotFound, 0}));
    EXPECT_EQ(g.rowsInRect(QRectF(500, 30, 10, 10)), (GridRowRun{kGridNotFound, 0})); // right of the rows
    EXPECT_EQ(g.rowAtPoint(QPointF(0, 24)), 1);   // top edge belongs to the row
    EXPECT_EQ(g.rowAtPoint(QPointF(0, 23.9)), 0);
    EXPECT_EQ(g.rowAtPoint(QPointF(0, 2400)), kGridNotFound);
    EXPECT_EQ(g.rowAtPoint(QPointF(-1, 10)), kGridNotFound);
}

TEST(TableGridGeometry, VariableRowHeightsAreRunningSums)
{
    TableGridGeometry g;
    g.setColumns({50, 50}, 2, 0);
    int asked = 0;
    g.setRows(1000, 24, [&asked](qint64 row) {
        ++asked;
        return row % 2 ? 30.0 : 20.0;
    });
    g.setViewSize(QSizeF(100, 25000));
    g.setClip(QRectF(0, 0, 100, 300));
    EXPECT_EQ(g.rectOfRow(3), QRectF(0, 70, 100, 30));
    EXPECT_EQ(g.rowTop(1000), 25000.0);
    EXPECT_EQ(g.rowTop(1002), 25050.0); // filler rows past the data still ask the owner
    asked = 0;
    EXPECT_EQ(g.rowAtPoint(QPointF(1, 12345)), 493); // 493 = 2*246+1: top 12320, height 30
    EXPECT_LT(asked, 100) << "hit tests use the running sums, not a scan";
    const GridDrawRange r = g.drawRange();
    EXPECT_EQ(r.firstRow, 0);
    EXPECT_EQ(r.lastRow, 12); // the bottom edge 300 is row 11's bottom (270 + 30)
}

TEST(TableGridGeometry, ColumnsPastTheObjectsStartAfterTheLastColumn)
{
    TableGridGeometry g;
    g.setColumns({40, 50}, 4, 0, [](qint64 column) { return column == 2 ? 70.0 : 60.0; });
    g.setRows(0, 24);
    g.setViewSize(QSizeF(400, 300));
    g.setClip(QRectF(0, 0, 400, 300));
    EXPECT_EQ(g.rectOfColumn(2), QRectF(90, 0, 70, 300));
    EXPECT_EQ(g.rectOfColumn(3), QRectF(90, 0, 60, 300)); // every index past the objects starts there
    EXPECT_EQ(g.widthForColumn(1), 50.0);

    TableGridGeometry plain;
    plain.setColumns({40}, 2, 0);
    EXPECT_EQ(plain.widthForColumn(5), 60.0);
}

TEST(TableGridGeometry, PulledPastTheLeftEdgeColumnZeroStartsAtTheClip)
{
    auto g = makeGeometry(4, 1, 5, QRectF(-30, 0, 200, 100));
    EXPECT_EQ(g.rectOfColumn(0).x(), -30.0); // frozen, but not moved by a negative offset
    EXPECT_EQ(g.rectOfColumn(1).x(), 30.0);
}

TEST(TableGridGeometry, ContentSizeFillsTheVisibleAreaAndFollowsTheLastCell)
{
    auto g = makeGeometry(3, 3, 10, QRectF(0, 0, 500, 400));
    EXPECT_EQ(g.contentSizeFor(QSizeF(500, 400)), QSizeF(500, 400));
    auto big = makeGeometry(30, 3, 10000, QRectF(0, 0, 500, 400));
    EXPECT_EQ(big.contentSizeFor(QSizeF(500, 400)), QSizeF(1800, 240000));
    // All columns frozen and scrolled: the size does not grow with the offset.
    auto frozen = makeGeometry(10, 10, 10, QRectF(0, 0, 300, 100));
    frozen.setClip(QRectF(200, 0, 300, 100));
    EXPECT_EQ(frozen.contentSizeFor(QSizeF(300, 100)).width(), 600.0);
}

TEST(TableGridGeometry, ScrollSynchronisationCopiesOnlyDifferingOffsets)
{
    GridScrollOffsets o{QPointF(120, 48), 0, 0};
    auto s = syncGridScroll(o, GridScrollSource::Content);
    EXPECT_EQ(s.offsets.headerX, 120.0);
    EXPECT_EQ(s.offsets.rowHeaderY, 48.0);
    EXPECT_TRUE(s.headerMoved);
    EXPECT_TRUE(s.rowHeaderMoved);
    EXPECT_FALSE(s.redrawColumnHeader); // this pass scrolled the row strip
    EXPECT_FALSE(s.redrawRowHeader);    // ... and copied a horizontal offset

    // The copies' own notifications end the exchange.
    auto again = syncGridScroll(s.offsets, GridScrollSource::Content);
    EXPECT_FALSE(again.headerMoved || again.rowHeaderMoved || again.contentMoved);

    // Scrolling over the titles moves the content.
    GridScrollOffsets t{QPointF(0, 48), 75, 48};
    auto h = syncGridScroll(t, GridScrollSource::ColumnHeader);
    EXPECT_TRUE(h.contentMoved);
    EXPECT_EQ(h.offsets.content, QPointF(75, 48));
    EXPECT_FALSE(h.redrawRowHeader);
    EXPECT_TRUE(h.redrawColumnHeader);

    auto r = syncGridScroll(GridScrollOffsets{QPointF(10, 0), 10, 96}, GridScrollSource::RowHeader);
    EXPECT_EQ(r.offsets.content, QPointF(10, 96));

    EXPECT_TRUE(syncGridScroll(GridScrollOffsets{QPointF(-5, 0), 0, 0}, GridScrollSource::Content).abnormal);
}

TEST(TableGridGeometry, ScrollingToVisibleMovesAsLittleAsNeeded)
{
    const QRectF visible(0, 240, 400, 240);
    EXPECT_EQ(gridScrollToVisible(visible, QRectF(0, 480, 400, 24)), QPointF(0, 264));
    EXPECT_EQ(gridScrollToVisible(visible, QRectF(0, 216, 400, 24)), QPointF(0, 216));
    EXPECT_EQ(gridScrollToVisible(visible, QRectF(0, 300, 400, 24)), QPointF(0, 240));
    // A row wider than the view keeps the horizontal position while it overlaps.
    EXPECT_EQ(gridScrollToVisible(QRectF(200, 0, 400, 240), QRectF(0, 24, 1800, 24)), QPointF(200, 0));
    EXPECT_EQ(gridCentreOffset(0, 240, 2400, 24), 2292.0);
}

TEST(TableGridGeometry, WidthRules)
{
    EXPECT_EQ(gridResizedWidth(60, -1000, 25, 400), 25.0);
    EXPECT_EQ(gridResizedWidth(60, 1000, 25, 400), 400.0);
    EXPECT_EQ(gridResizedWidth(60, 7, 25, 400), 67.0);
    EXPECT_EQ(gridStoredWidth(80.5), 81.0);
    EXPECT_EQ(gridStoredWidth(80.4), 80.0);
    EXPECT_EQ(gridStoredWidth(-2.5), -3.0);
}
