/*
 * Drives a table of sections the way a user and an owner would: scrolling, selecting, clicking,
 * using keys, hovering and dragging columns, and last comparing a painted picture. Most tests
 * shape the source inside a Table, show it, act on the view and then read back both the view's
 * state and the calls the source recorded. The numbers rest on rows 23 high and a column header
 * strip of 25 above the row area, so a table 325 high shows 300 of rows. Selection has to be
 * allowed before a row can be selected.
 */
#include "tests/ui/section/SectionTestSupport.h"

#include "ui/section/QVSectionTableActionCell.h"
#include "ui/section/QVSectionTableContentView.h"
#include "ui/section/QVSetionTableHeaderView.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

using namespace sectiontest;

namespace {

class SectionTableBehaviourTest : public SectionTest {};

TEST_F(SectionTableBehaviourTest, RowViewsAreRecycledWhileScrolling)
{
    Table t({200, 200}, 0, {400, 325});
    t.source.rows = std::vector<int>(20, 100); // 2,000 rows
    t.source.headers = std::vector<double>(20, 24);
    t.show();
    // A screen of rows only, starting mid-row, holds the most rows any screen holds.
    t.view->scrollToPoint(QPoint(0, 35));
    // At 35 the view starts 11 into row 0, which spans 24 to 47. The 300 of row area then hold its
    // last 12, twelve whole rows (276) and 12 of one more: 14 rows. The pool has reached its
    // largest need, so the count must not grow from here on.
    const int firstScreen = t.view->rowViewsCreated();
    EXPECT_GT(firstScreen, 10);
    EXPECT_LE(t.view->indexPathsForVisibleRows().size(), 300 / 23 + 2);
    // An empty pool gives nothing.
    EXPECT_EQ(t.view->dequeueReusableRowWithIdentifier(QStringLiteral("Other")), nullptr);
    const int total = int(t.view->contentSize().height());
    // Steps of 150 are half the row area, so neighbouring screens share rows, and the section
    // headers between the rows pass through as well.
    for (int y = 0; y < total; y += 150)
        t.view->scrollToPoint(QPoint(0, y));
    t.view->scrollToBottom();
    EXPECT_EQ(t.view->rowViewsCreated(), firstScreen);
    // Visible rows are exactly those meeting the visible part.
    const QRect visible = t.view->visibleContentRect();
    for (const QVSectionIndexPath& path : t.view->indexPathsForVisibleRows()) {
        EXPECT_TRUE(t.view->rectForRowAtIndexPath(path).intersects(visible));
        EXPECT_EQ(t.view->rowViewForRowAtIndexPath(path)->geometry(), t.view->rectForRowAtIndexPath(path).toRect());
    }
    // The loop above cannot notice a row that was left out; equal counts rule that out.
    EXPECT_EQ(t.view->indexPathsForVisibleRows().size(), t.view->indexPathsForRowsInRect(visible).size());
    // A pooled row comes back prepared.
    t.view->setAllowSelect(true);
    // The last row is on screen after scrollToBottom, so its view can be used below without a null
    // check.
    const QVSectionIndexPath last{19, 99};
    t.view->setSelRowIndexPath(last);
    EXPECT_TRUE(t.view->rowViewForRowAtIndexPath(last)->isSelected());
    QVSectionTableRowView* lastView = t.view->rowViewForRowAtIndexPath(last);
    // Takes the selected row off the screen, which sends its view to the pool while the selection
    // itself still exists.
    t.view->scrollToTop();
    QVSectionTableRowView* again = t.view->dequeueReusableRowWithIdentifier(QString::fromLatin1(QVSectionTableView::kRowReuseIdentifier));
    ASSERT_NE(again, nullptr);
    // The pool may hand out another view first, so the flag is checked only when it is the one
    // that was selected.
    if (again == lastView)
        EXPECT_FALSE(again->isSelected());
}

TEST_F(SectionTableBehaviourTest, SelectionRules)
{
    Table t;
    t.source.rows = {5, 5};
    t.show();
    t.view->setSelRowIndexPath({0, 1}); // selection not allowed
    EXPECT_FALSE(t.view->selRowIndexPath().isValid());
    t.view->setAllowSelect(true);
    t.view->setSelRowIndexPath({0, 1});
    t.view->setSelRowIndexPath({0, 1}); // the same row again
    t.view->setSelRowIndexPath({7, 0}); // no such section: ignored
    // One event from four calls: the first came before selection was allowed, the third repeats
    // the selected row and the fourth names section 7 of a table with two.
    EXPECT_EQ(t.source.selected, (QList<QVSectionIndexPath>{QVSectionIndexPath{0, 1}}));
    EXPECT_TRUE(t.view->rowViewForRowAtIndexPath({0, 1})->isSelected());
    // A default path is invalid, and setting it clears the selection; the list of selected rows
    // reported stays at one entry.
    t.view->setSelRowIndexPath({}); // unselect without telling
    EXPECT_FALSE(t.view->selRowIndexPath().isValid());
    EXPECT_FALSE(t.view->rowViewForRowAtIndexPath({0, 1})->isSelected());
    EXPECT_EQ(t.source.selected.size(), 1);
}

TEST_F(SectionTableBehaviourTest, SelectionAfterReloadFollowsItsRowOrIsCleared)
{
    // What the source holds after the reload and where the selection should then be. An empty
    // expected path means no selection; cleared says whether the owner hears of the loss. Empty
    // namesAfter keeps the old names.
    struct Case {
        const char* what;
        bool named;
        std::vector<int> rowsAfter;
        std::vector<QStringList> namesAfter;
        QVSectionIndexPath expected;
        bool cleared;
    } cases[] = {
        {"unnamed row still there", false, {5, 5}, {}, {1, 3}, false},
        {"unnamed row gone", false, {5, 2}, {}, {}, true},
        {"unnamed section gone", false, {5}, {}, {}, true},
        {"named row moved up a section", true, {5, 5}, {{"a", "b", "c", "d", "X"}, {"f", "g", "h", "i", "j"}}, {0, 4}, false},
        {"named row gone", true, {5, 5}, {{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}}, {}, true},
    };
    for (const Case& c : cases) {
        // A new table for each case, so recorded calls and selection do not carry over.
        Table t;
        t.source.rows = {5, 5};
        t.source.nameRows = c.named;
        t.source.names = {{"a", "b", "c", "d", "e"}, {"f", "g", "h", "X", "j"}};
        t.show();
        t.view->setAllowSelect(true);
        t.view->setSelRowIndexPath({1, 3});
        t.source.rows = c.rowsAfter;
        if (!c.namesAfter.empty())
            t.source.names = c.namesAfter;
        // The selection is {1, 3}, named "X" when rows have names. With names it follows "X" to
        // {0, 4}; without them it goes by position, so {1, 3} survives {5, 5} but not {5, 2},
        // where section 1 ends at row 1.
        t.view->reloadData();
        EXPECT_EQ(t.view->selRowIndexPath(), c.expected) << c.what;
        EXPECT_EQ(t.source.cleared.size(), c.cleared ? 1 : 0) << c.what;
        // Counts highlighted views, since the right path alone would not reveal a view still
        // highlighted at the old place.
        int selectedViews = 0;
        for (const auto& path : t.view->indexPathsForVisibleRows())
            selectedViews += t.view->rowViewForRowAtIndexPath(path)->isSelected() ? 1 : 0;
        EXPECT_EQ(selectedViews, c.expected.isValid() ? 1 : 0) << c.what;
    }
}

TEST_F(SectionTableBehaviourTest, ClicksReachTheOwner)
{
    // Column 0 covers x from 0 to 80 and column 1 from 80 to 180, so the clicks at 40 and 120 fall
    // into the plain and the action column.
    Table t({80, 100, 60});
    t.source.rows = {5};
    t.view->tableColumns()[1]->setDataCell(std::make_shared<QVSectionTableActionCell>());
    t.show();
    t.view->setAllowSelect(true);
    QVSectionTableRowView* row = t.view->rowViewForRowAtIndexPath({0, 2});
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, 10)); // plain column
    EXPECT_EQ(t.source.clicked, (QList<QVSectionIndexPath>{QVSectionIndexPath{0, 2}}));
    EXPECT_EQ(t.view->selRowIndexPath(), (QVSectionIndexPath{0, 2}));
    EXPECT_TRUE(t.source.cellClicks.isEmpty());
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(120, 10)); // the action cell
    ASSERT_EQ(t.source.cellClicks.size(), 1);
    // The first member of the pair is the column index.
    EXPECT_EQ(t.source.cellClicks[0].first, 1);
    QTest::mouseClick(row, Qt::RightButton, {}, QPoint(40, 10));
    EXPECT_EQ(t.source.rightClicked.size(), 1);
    // Press, double click, press: the third press of a triple click reports nothing.
    t.source.clicked.clear();
    // Sent one by one because Qt delivers the third quick press as an ordinary press after the
    // double click, so the table has to recognise it itself. Of the two ordinary presses only the
    // first may count.
    mouse(row, QEvent::MouseButtonPress, {40, 10});
    mouse(row, QEvent::MouseButtonRelease, {40, 10});
    mouse(row, QEvent::MouseButtonDblClick, {40, 10});
    mouse(row, QEvent::MouseButtonRelease, {40, 10});
    mouse(row, QEvent::MouseButtonPress, {40, 10});
    mouse(row, QEvent::MouseButtonRelease, {40, 10});
    EXPECT_EQ(t.source.clicked.size(), 1);
    EXPECT_EQ(t.source.doubleClicked.size(), 1);
}

TEST_F(SectionTableBehaviourTest, KeysMoveTheSelectionAcrossSectionsAndScroll)
{
    // The row area is 125 - 25 = 100 high while the five rows need 5 * 23 = 115, so reaching the
    // last one requires a scroll.
    Table t({200}, 0, {300, 125});
    // The empty middle section has no row to stop at: Down goes from {0, 1} straight to {2, 0},
    // and Up takes the same way back.
    t.source.rows = {2, 0, 3};
    t.show();
    t.view->setAllowSelect(true);
    t.view->setFocus();
    QList<QVSectionIndexPath> seen;
    // Six presses for five rows: the first selects {0, 0} from no selection, the sixth stays on
    // the last row instead of wrapping.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(t.view.get(), Qt::Key_Down);
        seen << t.view->selRowIndexPath();
    }
    EXPECT_EQ(seen, (QList<QVSectionIndexPath>{{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 2}}));
    // The last row was scrolled into view.
    EXPECT_TRUE(t.view->visibleContentRect().contains(t.view->rectForRowAtIndexPath({2, 2}).toRect()));
    QTest::keyClick(t.view.get(), Qt::Key_Up);
    QTest::keyClick(t.view.get(), Qt::Key_Up);
    QTest::keyClick(t.view.get(), Qt::Key_Up);
    EXPECT_EQ(t.view->selRowIndexPath(), (QVSectionIndexPath{0, 1}));
    QTest::keyClick(t.view.get(), Qt::Key_End);
    EXPECT_GT(t.view->contentOffset().y(), 0);
    QTest::keyClick(t.view.get(), Qt::Key_Home);
    EXPECT_EQ(t.view->contentOffset().y(), 0);
}

TEST_F(SectionTableBehaviourTest, HoverLineFollowsStyleOwnerAndScrolling)
{
    // An owner that refuses the hover line for row 1 and allows it elsewhere.
    struct NoHover : Source {
        bool tableViewShouldShowRowHoverAtIndexPath(QVSectionTableView*, const QVSectionIndexPath& p) override
        {
            return p.row != 1;
        }
    };
    // The line shows only when style, owner and scrolling all agree; the first case has all three,
    // and each later one takes away just one of them.
    struct Case {
        unsigned style;
        int row;
        bool scrolling;
        bool shown;
    } cases[] = {{1, 0, false, true}, {0, 0, false, false}, {1, 1, false, false}, {1, 0, true, false}};
    for (const Case& c : cases) {
        // Declared before the table, so it is destroyed after it: the table is given plain
        // pointers to it.
        NoHover source;
        source.rows = {30};
        QVSectionTableView table;
        table.setRowHeight(23);
        auto column = std::make_shared<QVSectionTableColumn>(QStringLiteral("c"));
        column->setCurrentWidth(200);
        table.addTableColumn(column);
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.setHoverStyle(c.style);
        table.setHoverLineColor(QColor(0x11, 0x22, 0x33));
        table.resize(300, 200);
        table.show();
        table.reloadData();
        // Only 5 of row 0's 23 move out of sight, so its view still exists for the lookup below.
        if (c.scrolling)
            table.scrollToPoint(QPoint(0, 5)); // the end of the scroll is half a second away
        QVSectionTableRowView* row = table.rowViewForRowAtIndexPath({0, c.row});
        ASSERT_NE(row, nullptr);
        // Called directly, so the result does not depend on where the real pointer is.
        row->setUpMouseInState();
        EXPECT_EQ(row->hoverLine()->isVisible(), c.shown) << c.style << " row " << c.row << " scrolling " << c.scrolling;
        // One pixel high at 23 - 1 = 22. The place and colour are set even in the cases where the
        // line stays hidden.
        EXPECT_EQ(row->hoverLine()->geometry(), QRect(0, 22, row->width(), 1));
        EXPECT_EQ(row->hoverLine()->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
        // What shows on screen: the line along the row's bottom edge, in its colour.
        const QImage picture = row->grab().toImage();
        // Comparing the match with c.shown checks both ways: the colour must be there when the
        // line shows and absent when it does not.
        EXPECT_EQ(QColor(picture.pixel(10, picture.height() - 1)) == QColor(0x11, 0x22, 0x33), c.shown)
            << c.style << " row " << c.row << " scrolling " << c.scrolling;
        row->cleanMousedInState();
        EXPECT_FALSE(row->hoverLine()->isVisible());
    }
}

// Hovers a payload over a point of the table, drops it there and ends the drag, as the drag
// events do.
bool dropAt(QVSectionTableView& table, QMimeData* data, const QPoint& at)
{
    // The hover comes first, as in a real drag. Its answer is dropped because performColumnDrop
    // gives the one that counts.
    table.validateColumnDrop(data, at);
    const bool done = table.performColumnDrop(data, at);
    // Ends the drag after a refusal too; the callers then expect the drop column to be back at -1.
    table.cleanDraggingEnd();
    return done;
}

TEST_F(SectionTableBehaviourTest, ColumnDragsMoveColumnsWithTheOwnersConsent)
{
    // The dragged indexes and overColumn are positions before the move. accept is the owner's
    // answer, with nullopt for an owner that does not handle moves. Order and result are compared
    // in every case, the selection only after an accepted drop.
    struct Case {
        const char* what;
        std::set<int> dragged;
        int overColumn;
        std::optional<bool> accept;
        QStringList order;
        std::set<int> selection;
        bool accepted;
    } cases[] = {
        {"0 over 2", {0}, 2, true, {"c1", "c2", "c0", "c3"}, {1}, true},
        {"3 onto 1", {3}, 1, true, {"c0", "c3", "c1", "c2"}, {1}, true},
        {"refused move puts the columns back", {0}, 2, false, {"c0", "c1", "c2", "c3"}, {0}, false},
        {"an owner without moves takes none", {0}, 2, std::nullopt, {"c0", "c1", "c2", "c3"}, {0}, false},
        {"onto itself", {1}, 1, true, {"c0", "c1", "c2", "c3"}, {1}, false},
    };
    for (const Case& c : cases) {
        Table t({50, 50, 50, 50});
        t.source.acceptMove = c.accept;
        t.show();
        t.view->setSelectedColumnIndexes(c.dragged);
        // Made after the selection is set, since the payload describes the columns selected at
        // that moment. The test owns it.
        std::unique_ptr<QMimeData> data(t.view->mimeDataForSelectedColumns());
        // The centre of the target column, at a height of 12, which is inside the header strip.
        const QPoint over(int(t.view->rectOfColumn(c.overColumn).center().x()), 12);
        EXPECT_EQ(dropAt(*t.view, data.get(), over), c.accepted) << c.what;
        EXPECT_EQ(t.order(), c.order) << c.what;
        if (c.accepted) {
            EXPECT_EQ(t.view->selectedColumnIndexes(), c.selection) << c.what;
            ASSERT_EQ(t.source.moves.size(), 1) << c.what;
            // The owner is told once, with the old indexes: for "3 onto 1" it gets {3} and 1,
            // although the column now stands at 1.
            EXPECT_EQ(t.source.moves[0].first, c.dragged) << c.what;
            EXPECT_EQ(t.source.moves[0].second, c.overColumn) << c.what;
        }
        EXPECT_EQ(t.view->contentView()->dropColumn(), -1) << c.what;
    }
    // Below the header strip, or without column data, nothing drops.
    Table t({50, 50, 50, 50});
    t.source.acceptMove = true;
    t.show();
    std::unique_ptr<QMimeData> data(t.view->mimeDataForSelectedColumns());
    // The owner would accept, so the refusal comes from the height: 80 is below the strip of 25.
    EXPECT_FALSE(dropAt(*t.view, data.get(), QPoint(125, 80)));
    QMimeData garbage;
    // The table's own data type over bytes it did not write: the right type alone must not be
    // enough for a drop.
    garbage.setData(QString::fromLatin1(QVSectionTableView::kColumnDataType), QByteArray("\x07junk", 5));
    EXPECT_FALSE(dropAt(*t.view, &garbage, QPoint(125, 12)));
    QMimeData text;
    text.setText(QStringLiteral("0"));
    EXPECT_FALSE(dropAt(*t.view, &text, QPoint(125, 12)));
    EXPECT_EQ(t.order(), (QStringList{"c0", "c1", "c2", "c3"}));
    // The owner is not asked to move anything for these payloads.
    EXPECT_TRUE(t.source.moves.isEmpty());
}

TEST_F(SectionTableBehaviourTest, DropMarkerShowsInTheFocusColour)
{
    Table t({50, 50, 50, 50});
    t.source.rows = {10};
    t.show();
    std::unique_ptr<QMimeData> data(t.view->mimeDataForSelectedColumns());
    // Only the hover, without a drop or an end of the drag, so the marker stays up to be measured.
    EXPECT_TRUE(t.view->validateColumnDrop(data.get(), QPoint(125, 12)));
    QWidget* marker = t.view->contentView()->dropMarker();
    EXPECT_TRUE(marker->isVisible());
    // The pointer at 125 is over column 2, which starts at 50 + 50 = 100; the marker takes the
    // last pixel before it.
    EXPECT_EQ(marker->x(), 99);
    EXPECT_EQ(marker->width(), 1);
    EXPECT_EQ(marker->palette().color(QPalette::Window), skin("kTheme_t_focus"));
    // And it shows in that colour, inside the row area's scroll view.
    const QImage picture = marker->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(0, picture.height() / 2)), skin("kTheme_t_focus"));
    // A refusal hides it.
    t.source.canMove = false;
    EXPECT_FALSE(t.view->validateColumnDrop(data.get(), QPoint(125, 12)));
    EXPECT_FALSE(marker->isVisible());
    // Rows cannot be dragged without a selected row or the owner's consent.
    EXPECT_FALSE(t.view->dragRowWithPoint(QPoint(10, 10)));
}

TEST_F(SectionTableBehaviourTest, PictureOfThreeSectionsWithAPinnedHeader)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // Has to come before the table is filled: the colours below are looked up in the current
        // skin, and a new table is built for each one.
        useSkin(skinID);
        Table t({90, 90, 90, 90}, 1, {360, 260});
        t.source.rows = {6, 6, 6};
        t.source.headers = {24, 24, 24};
        t.source.headerColor = skin("kTheme_l_grid");
        t.view->setBgColor(skin("kTheme_pop_bg"));
        t.view->setGridColor(skin("kTheme_l_grid"));
        t.view->setSelectedColor(skin("kTheme_calender_SelBg"));
        t.view->columnHeaderView()->setBgColor(skin("kTheme_pop_bg"));
        t.view->columnHeaderView()->setTextColor(skin("kTheme_t_main"));
        t.view->columnHeaderView()->setGridColor(skin("kTheme_l_grid"));
        for (const auto& column : t.view->tableColumns())
            column->dataCell()->setTextColor(skin("kTheme_t_main"));
        t.view->setAllowSelect(true);
        t.show();
        // Row 5 is the last of section 0, spanning 139 to 162. The plain row checked later is row
        // 4, at 24 + 4 * 23 = 116.
        t.view->setSelRowIndexPath({0, 5});
        // Past the 24 of the first header, so it is visible only if pinned. Unpinned, the point
        // checked at 37 would show content at 37 - 25 + 40 = 52, which is row 1. Section 0 ends at
        // 162, too far down for the next header to push the pinned one away.
        t.view->scrollToPoint(QPoint(0, 40));
        const QImage image = qvtest::saveShot(*t.view, QStringLiteral("section-table-%1.png")
                                                           .arg(skinID == 0 ? "white" : "dark"));
        // The pinned header of section 0 covers the top of the row area.
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(300, 25 + 12), skin("kTheme_l_grid"))) << skinID;
        // The selected row (section 0, row 5 at 24 + 115 = 139, shown at 139 - 40 + 25).
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(40, 139 - 40 + 25 + 4), skin("kTheme_calender_SelBg"))) << skinID;
        // A plain row.
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(40, 116 - 40 + 25 + 4), skin("kTheme_pop_bg"))) << skinID;
        // The header strip's background.
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(355, 12), skin("kTheme_pop_bg"))) << skinID;
    }
}

} // namespace
