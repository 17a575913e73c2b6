// The table family: click reports, scroll stop, hover rows, bands, header cells, header clicks
// and the one-second cell flash; pictures of a banded table with a hovered row in both skins.
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/table/ManualTimers.h"

#include "ui/table/QVAlertRowColorTbView.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVCustomTableHeaderView.h"
#include "ui/table/QVTableHeaderView.h"
#include "ui/table/QVTableView.h"

#include <QPainter>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

using namespace controltest;

namespace {

// Each override only raises a counter and ignores its arguments, so a test compares totals and an
// event reported twice shows up as a wrong number.
struct Reports : QVTableViewEventDelegate {
    int clicks = 0, doubles = 0, rights = 0;
    void tableViewDidMouseClick(QVTableView*, QInputEvent*) override { ++clicks; }
    void tableViewDidMouseDoubleClick(QVTableView*, QInputEvent*) override { ++doubles; }
    void tableViewDidRightMouseDown(QVTableView*, QInputEvent*) override { ++rights; }
};

// Each cell's text is its position, so row 1, column 0 reads "1-0". The model owns the items
// passed to setItem, but a view does not own its model, so the caller has to hold the returned
// pointer while the view uses it. Zero rows give a valid, empty model.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns = 2)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1-%2").arg(r).arg(c)));
    return model;
}

class TableFamily : public ControlsTest {};

TEST_F(TableFamily, ClicksDoubleClicksRightPressesAndReturn)
{
    QVTableView table;
    auto model = makeModel(5);
    table.setModel(model.get());
    table.resize(300, 200);
    table.show();
    Reports reports;
    table.setEventDelegate(&reports);
    // visualRect answers in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the table itself.
    const QPoint p = table.visualRect(model->index(1, 0)).center();

    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(reports.clicks, 1);
    EXPECT_EQ(reports.doubles, 0);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, p);
    // QTest sends ordinary presses and releases along with the double click, so the test asks for
    // at least one report here. The total is then saved as the base for the exact checks that
    // follow.
    EXPECT_GE(reports.doubles, 1);
    const int doublesBefore = reports.doubles;
    QTest::mousePress(table.viewport(), Qt::RightButton, {}, p);
    EXPECT_EQ(reports.rights, 1);
    EXPECT_EQ(reports.doubles, doublesBefore);

    // Keyboard: Down moves the row, Return counts as a double click.
    table.setCurrentIndex(model->index(1, 0));
    // Keys go to the table, not the viewport. Starting from row 1, Down must make row 2 current
    // and also select that row across all its columns.
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.currentIndex().row(), 2);
    EXPECT_TRUE(table.selectionModel()->isRowSelected(2, {}));
    QTest::keyClick(&table, Qt::Key_Return);
    // Exactly one above the saved base, so neither the right press nor the Down key may have
    // counted as a double click.
    EXPECT_EQ(reports.doubles, doublesBefore + 1);
    EXPECT_TRUE(table.disableGlobalSelectionEffect());
}

TEST_F(TableFamily, ScrollingDisabledDropsTheWheelAndEmptyTableEndsAtZero)
{
    QVTableView table;
    auto model = makeModel(200);
    table.setModel(model.get());
    table.resize(300, 200);
    table.show();
    table.setScrollingDisabled(true);
    // An angle delta of -240 is two standard wheel notches downwards. 200 rows in a table 200
    // pixels high leave plenty to scroll, so a value of 0 can only mean that the wheel was
    // dropped.
    QWheelEvent wheel(QPointF(50, 50), table.viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -240),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table.viewport(), &wheel);
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);
    table.setScrollingDisabled(false);
    // The same movement again in a fresh event, since a delivered event keeps its accepted state.
    // Only the flag differs between the two sends, so the flag alone explains the different
    // result.
    QWheelEvent wheel2(QPointF(50, 50), table.viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -240),
                       Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table.viewport(), &wheel2);
    EXPECT_GT(table.verticalScrollBar()->value(), 0);

    // Read while the table is scrolled down, so the position has to count from the top of the
    // content and not from the visible area. The product relies on all rows having the height of
    // row 0.
    EXPECT_EQ(table.yPositionPastLastRow(), table.rowHeight(0) * 200);
    // Two kinds of empty are covered: no model at all, then a model with zero rows.
    QVTableView empty;
    EXPECT_EQ(empty.yPositionPastLastRow(), 0);
    auto none = makeModel(0);
    empty.setModel(none.get());
    EXPECT_EQ(empty.yPositionPastLastRow(), 0);
}

TEST_F(TableFamily, RowViewHoverChosenAndLineStyles)
{
    // Plain style.
    QVTableRowView plain;
    plain.setHoverColor(QColor(Qt::red));
    plain.setDefBgColor(QColor(Qt::green));
    EXPECT_EQ(plain.background(), QColor(Qt::green));
    plain.setDefBgColor({}); // unset colours are ignored
    EXPECT_EQ(plain.background(), QColor(Qt::green));
    // The row view is driven directly with a null event, so the choice of colour is tested without
    // a table or a real pointer.
    plain.mouseEntered(nullptr, {});
    EXPECT_EQ(plain.background(), QColor(Qt::red));
    plain.mouseExited(nullptr, {});
    EXPECT_EQ(plain.background(), QColor(Qt::green));
    plain.setSelColor(QColor(Qt::blue));
    plain.setIsChoosed(true);
    // The hover colour is still red here, yet the chosen row has to stay blue both while the
    // pointer is inside and after it leaves: chosen wins over hover.
    plain.setUpMouseInState();
    EXPECT_EQ(plain.background(), QColor(Qt::blue));
    plain.cleanMousedInState();
    EXPECT_EQ(plain.background(), QColor(Qt::blue));

    // Line style: the line shows the hover colour, and stays hidden without one.
    QVTableRowView line(30, true);
    line.setHoverColor(QColor(Qt::red));
    line.setUpMouseInState();
    EXPECT_TRUE(line.isLineVisible());
    EXPECT_EQ(line.lineColor(), QColor(Qt::red));
    line.cleanMousedInState();
    EXPECT_FALSE(line.isLineVisible());
    QVTableRowView bare(30, false);
    bare.setUpMouseInState();
    EXPECT_FALSE(bare.isLineVisible());

    // No hover while the list scrolls.
    QVTableRowView scrolling;
    scrolling.setHoverColor(QColor(Qt::red));
    scrolling.setScrollingProbe([] { return true; });
    // This view has no default colour either, so a valid background could come only from the hover
    // that the probe has to suppress.
    scrolling.setUpMouseInState();
    EXPECT_FALSE(scrolling.background().isValid());
}

TEST_F(TableFamily, PointerDrivesTheRowViewsIncludingTheLastRow)
{
    QVTableView table;
    auto model = makeModel(3);
    table.setModel(model.get());
    table.resize(300, 300);
    table.setRowViewFactory([](int) {
        auto v = std::make_unique<QVTableRowView>();
        v->setHoverColor(QColor(Qt::red));
        v->setDefBgColor(QColor(Qt::white));
        return v;
    });
    table.show();
    int entered = 0;
    const QPoint last = table.visualRect(model->index(2, 0)).center();
    // The callback is attached before the pointer moves, so the first entry into the row is
    // counted.
    table.rowViewAtRow(2, true)->setMouseInBlock([&](QEvent*, QVTableRowView*) { ++entered; });
    QTest::mouseMove(table.viewport(), last);
    // Repeats the position of the simulated move. The count must still be 1, so a second update
    // within the same row may not enter it again.
    table.updateHoverAt(last);
    EXPECT_EQ(table.hoveredRow(), 2);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(table.rowViewAtRow(2)->background(), QColor(Qt::red));
    // One call has to do both halves of the change: row 2 returns to its default colour and row 0
    // takes the hover colour.
    table.updateHoverAt(table.visualRect(model->index(0, 0)).center());
    EXPECT_EQ(table.rowViewAtRow(2)->background(), QColor(Qt::white));
    EXPECT_EQ(table.rowViewAtRow(0)->background(), QColor(Qt::red));
}

TEST_F(TableFamily, BandsNeedBothColoursAndRunBelowTheLastRow)
{
    QVAlertRowColorTbView table;
    auto model = makeModel(2);
    table.setModel(model.get());
    table.resize(200, 200);
    table.setAlternatingRowColors(true);
    table.setTableBackgroundColor(QColor(Qt::white));
    table.setEvenRowColor(QColor(Qt::yellow));
    table.show();
    // Alternation is on but only the even colour is set, so no band may appear, not even the even
    // ones.
    EXPECT_FALSE(table.paintsBands());
    QImage image = qvtest::renderWidget(*table.viewport());
    const int h = table.rowHeight(0);
    // The middle of where row 4 would be: with rows 20 pixels high, y is 90. Row 4 is even, so
    // yellow here would mean that a band was painted with half of the colours missing.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(190, h * 4 + h / 2), Qt::white));
    table.setOddRowColor(QColor(Qt::cyan));
    EXPECT_TRUE(table.paintsBands());
    image = qvtest::renderWidget(*table.viewport());
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(190, h / 2), Qt::yellow));
    // Rows count from 0, so row 0 is even and yellow, row 1 odd and cyan. The pattern continues by
    // the same parity past the two real rows.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(190, h + h / 2), Qt::cyan));
    // Row 5 does not exist; its band is still painted.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(190, h * 5 + h / 2), Qt::cyan));
}

TEST_F(TableFamily, HeaderCellGeometryAndLines)
{
    QFont font;
    const QRectF r(0, 0, 100, 24);
    QVCustomHeaderCell left(QStringLiteral("代码"), Qt::AlignLeft, true);
    // The title is shifted by 6 without being narrowed, so it spans 6 to 106 in a cell 100 wide.
    // Once the cell is sorted, the width drops to 94 and the title ends at the cell's right edge.
    EXPECT_EQ(left.titleRect(r, font).width(), 100);
    EXPECT_EQ(left.titleRect(r, font).x(), 6);
    left.setSortAscending(true, 0);
    EXPECT_EQ(left.titleRect(r, font).width(), 94);
    // The apex lies 9 pixels in from the right edge, 100 - 9 = 91, and 3.5 below the middle of the
    // 24-pixel height, 12 + 3.5 = 15.5. Descending mirrors it to 12 - 3.5 = 8.5.
    EXPECT_EQ(left.arrowApex(r, font), QPointF(91, 15.5));
    left.setSortAscending(false, 0);
    EXPECT_EQ(left.arrowApex(r, font).y(), 8.5);
    QVCustomHeaderCell right(QStringLiteral("价"), Qt::AlignRight, false);
    EXPECT_EQ(right.titleRect(r, font).x(), -6);
    QVCustomHeaderCell hug(QStringLiteral("名称"), Qt::AlignLeft, false, true);
    // With the fourth argument true, the arrow follows the text instead of the right edge: a title
    // 30 pixels wide puts the apex at 42, not at 91.
    EXPECT_DOUBLE_EQ(hug.arrowApex(r, font).x(), QFontMetricsF(font).horizontalAdvance(QStringLiteral("名称")) + 12);

    // Border lines: right edge present, absent for the last cell; arrow only at priority 0.
    auto paint = [&](QVCustomHeaderCell& cell) {
        QImage image(100, 26, QImage::Format_ARGB32);
        // Black is used by neither the border nor the arrow, so a black pixel at the edge later
        // proves that no line was drawn there.
        image.fill(Qt::black);
        QPainter p(&image);
        cell.setBorderColor(QColor(Qt::white));
        cell.setArrowColor(QColor(Qt::red));
        cell.draw(p, r, font);
        return image;
    };
    QVCustomHeaderCell bordered(QStringLiteral("量"), Qt::AlignCenter, true);
    QImage image = paint(bordered);
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(99, 12), Qt::white));
    // The rectangle covers x 85 to 94 and y 5 to 19, the area where the arrow is expected. An
    // unsorted cell must leave no red in it.
    EXPECT_FALSE(qvtest::hasColor(image, QRect(85, 5, 10, 15), Qt::red));
    bordered.setLastCell(true);
    bordered.setSortAscending(true, 0);
    image = paint(bordered);
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(99, 12), Qt::black));
    EXPECT_TRUE(qvtest::hasColor(image, QRect(85, 5, 10, 15), Qt::red));
}

TEST_F(TableFamily, HeaderClicksByColumn)
{
    QVTableView table;
    auto model = makeModel(2, 3);
    table.setModel(model.get());
    // Allocated with new because the table takes ownership of its header.
    auto* header = new QVCustomTableHeaderView(&table);
    table.setHorizontalHeader(header);
    header->resizeSection(0, 80);
    header->resizeSection(1, 60);
    header->resizeSection(2, 100);
    table.resize(400, 200);
    table.show();
    QList<int> clicked;
    header->clickHeaderCallback = [&](int column, const QPoint&) { clicked << column; };
    // The sections end at x 80, 140 and 240. So 150 falls in column 2, while 250 lies past the
    // last section and must not call back; the list therefore holds a single 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(150, 5));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(250, 5));
    EXPECT_EQ(clicked, QList<int>{2});
    EXPECT_EQ(header->menuForPoint(QPoint(10, 5)), nullptr);

    QVTableHeaderView themed;
    int presses = 0;
    // This header's callback receives the input event and no column. The header stands without a
    // table, so it needs a model of its own to have sections.
    themed.clickHeaderCallback = [&](QInputEvent*) { ++presses; };
    themed.setModel(model.get());
    themed.resize(300, 24);
    themed.show();
    QTest::mouseClick(themed.viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(presses, 1);
}

TEST_F(TableFamily, FlashLastsOneSecondAfterTheLastChange)
{
    uitest::ManualClock clock;
    QVTableView table;
    auto model = makeModel(3);
    table.setModel(model.get());
    // Set before the first cellViewAt call, so the cells asked for below get timers that run on
    // the manual clock. The lambda holds the clock by reference, and the clock is declared before
    // the table so that it outlives it.
    table.setCellTimerFactory([&] { return clock.makeTimer(); });
    QVTableCellView* cell = table.cellViewAt(1, 1);
    cell->setDefBgColor(QColor(Qt::white));
    cell->setGradientBeginColor(QColor(Qt::red));
    cell->setBackGroundColor(QColor(Qt::yellow));
    cell->changeBgLater();
    clock.advance(500);
    cell->setBackGroundColor(QColor(Qt::yellow));
    // The second call has to restart the wait. The first set a deadline of 1000; restarted at 500,
    // it becomes 1500, so the flash is still on at 1400.
    cell->changeBgLater();
    clock.advance(900); // 1.4 s after the first change, 0.9 s after the second
    EXPECT_TRUE(cell->isFlashing());
    // The clock now stands at exactly 1500. A manual timer fires once the time reaches its
    // deadline, so the boundary itself already ends the flash.
    clock.advance(100);
    EXPECT_FALSE(cell->isFlashing());
    EXPECT_EQ(cell->restingColor(), QColor(Qt::white));

    // Without a default colour the flash stays.
    QVTableCellView* other = table.cellViewAt(0, 0);
    other->setBackGroundColor(QColor(Qt::yellow));
    other->changeBgLater();
    clock.advance(2000);
    EXPECT_TRUE(other->isFlashing());
}

// The parameter is a skin id, applied in SetUp before the test body creates any widget.
class TableGallery : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { useSkin(GetParam()); }
};

TEST_P(TableGallery, BandedTableWithHoveredRow)
{
    // The name goes into the picture's file name, so the run for one skin does not overwrite the
    // picture of the other.
    const QString name = GetParam() == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
    QVAlertRowColorTbView table;
    auto model = makeModel(6, 3);
    table.setModel(model.get());
    auto* header = new QVTableHeaderView(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    for (int c = 0; c < 3; ++c) {
        auto cell = std::make_unique<QVCustomHeaderCell>(QStringLiteral("列%1").arg(c), Qt::AlignLeft, true);
        // Colours are given by theme key and not by value, so the same set-up serves both skins.
        cell->setBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_bottomline")));
        cell->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        cell->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
        cell->setLastCell(c == 2);
        if (c == 1)
            cell->setSortAscending(false, 0);
        // The cell is moved into the header, so all its settings have to be made before this
        // point.
        header->setHeaderCell(c, std::move(cell));
    }
    table.setAlternatingRowColors(true);
    table.setEvenRowColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
    table.setOddRowColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex")));
    table.setRowViewFactory([](int) {
        auto v = std::make_unique<QVTableRowView>();
        v->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
        return v;
    });
    // With rows of 24 pixels, the sample in row 9 below lies at 9 * 24 + 12 = 228, which fits in a
    // table 300 high.
    table.verticalHeader()->setDefaultSectionSize(24);
    table.resize(360, 300);
    table.show();
    // Lets pending layout work finish before visualRect is asked for the position of row 2.
    QApplication::processEvents();
    table.updateHoverAt(table.visualRect(model->index(2, 0)).center());
    qvtest::saveShot(table, QStringLiteral("table-banded-%1.png").arg(name));
    const QImage image = qvtest::renderWidget(*table.viewport());
    const int h = table.rowHeight(0);
    EXPECT_EQ(table.hoveredRow(), 2);
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(350, h / 2), skin("kTheme_grid_item")));
    // Row 2 is even and would carry the even band, so this shows that hover paints over the band.
    // The next check, row 9, lies below the six real rows and has to take the odd colour.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(350, 2 * h + h / 2), skin("kTheme_grid_over")));
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(350, 9 * h + h / 2), skin("kTheme_grid_item_ex")));
}

INSTANTIATE_TEST_SUITE_P(Skins, TableGallery,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

} // namespace
