// Working a grid from the keyboard and the titles: the key table (single-cell moves, range moves,
// tab, select all, typing), a delegate that refuses row selections, title clicks that order the
// sort descriptors, reloading that keeps named rows, and in-place editing.
#include "tests/ui/grid/GridTestSupport.h"

#include "ui/grid/QVTableGridHeaderView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// Sends a key press to the grid; answers whether the grid kept it (false: it went on).
bool key(QVTableGrid& grid, int k, Qt::KeyboardModifiers mods = {}, const QString& text = {})
{
    // sendEvent delivers at once and needs no keyboard focus, so the answer can be read from the
    // event as soon as it returns.
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(&grid, &press);
    return press.isAccepted();
}

// The fixture's centre is in grid coordinates while the clicks are sent to the viewport, which may
// be offset by the titles, so the point has to be mapped first.
QPoint cellPoint(GridFixture& f, qint64 c, qint64 r)
{
    return f.grid->viewport()->mapFrom(f.grid.get(), f.centre(c, r));
}

} // namespace

TEST(TableGridKeys, SingleCellMovesAndRangeMovesFollowTheKeyTable)
{
    useSkin(0);
    CountingSource source;
    source.rows = 10;
    GridFixture f(source, 10, QSize(400, 300)); // columns 0..6 visible, 6 in part
    QVTableGrid& g = *f.grid;

    // After reloadData nothing is selected: no arrow can move, every one goes on.
    for (int k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        EXPECT_FALSE(key(g, k)) << k;
    for (int k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        EXPECT_FALSE(key(g, k, Qt::ShiftModifier)) << "range key " << k;
    EXPECT_TRUE(g.selectedRowIndexes().empty());

    // One row of the key table: the key to send, whether the grid should keep it, and the
    // selection expected afterwards.
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        bool taken;
        qv::IndexSet rows, columns;
        const char* why;
    };
    // Puts the selection on row 5, column 2, where the steps begin. They are not independent: each
    // starts from the selection and anchors the one before it left, so inserting or reordering a
    // step changes those after it.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellPoint(f, 2, 5));
    // A range key moves the edge opposite the anchor, and a range that has shrunk to a single row
    // or column may pick a new anchor. Rows go {5}, {5, 6}, {5, 6, 7} and back to {5} with the top
    // held, then {4, 5} with the bottom held. The final plain move starts at the anchored cell,
    // row 5 and column 2, and so lands on row 6.
    const Step steps[] = {
        {Qt::Key_Down, {}, true, {6}, {2}, "down one row"},
        {Qt::Key_Up, {}, true, {5}, {2}, "up one row"},
        {Qt::Key_Down, Qt::ShiftModifier, true, {5, 6}, {2}, "a single row: the top edge stays"},
        {Qt::Key_Down, Qt::ShiftModifier, true, {5, 6, 7}, {2}, "grows downward"},
        {Qt::Key_Up, Qt::ShiftModifier, true, {5, 6}, {2}, "shrinks from the bottom"},
        {Qt::Key_Up, Qt::ShiftModifier, true, {5}, {2}, ""},
        {Qt::Key_Up, Qt::ShiftModifier, true, {4, 5}, {2}, "a single row: now the bottom edge stays"},
        {Qt::Key_Right, Qt::ShiftModifier, true, {4, 5}, {2, 3}, "columns grow right"},
        {Qt::Key_Left, Qt::ShiftModifier, true, {4, 5}, {2}, "and shrink"},
        {Qt::Key_Left, Qt::ShiftModifier, true, {4, 5}, {1, 2}, "a single column: the right edge stays"},
        {Qt::Key_Left, Qt::ShiftModifier, true, {4, 5}, {0, 1, 2}, ""},
        {Qt::Key_Left, Qt::ShiftModifier, false, {4, 5}, {0, 1, 2}, "at column 0 it goes on"},
        {Qt::Key_Down, {}, true, {6}, {2}, "a plain move from the last row (bottom anchor) in the last column (right anchor)"},
    };
    // The selection is compared even when the key is refused, which shows that a key that goes on
    // has changed nothing.
    for (const Step& s : steps) {
        EXPECT_EQ(key(g, s.key, s.mods), s.taken) << s.why;
        EXPECT_EQ(g.selectedRowIndexes(), s.rows) << s.why;
        EXPECT_EQ(g.selectedColumnIndexes(), s.columns) << s.why;
    }

    // Edges: the first and last rows.
    g.setStickyRowEdge(3);
    g.setStickyColumnEdge(0);
    g.setSelectedRowIndexes({0});
    EXPECT_FALSE(key(g, Qt::Key_Up));
    EXPECT_FALSE(key(g, Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{0}));
    g.setSelectedRowIndexes({9});
    EXPECT_FALSE(key(g, Qt::Key_Down));
    EXPECT_FALSE(key(g, Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{9}));

    // A row without a column: up and down cannot move, left and right can.
    g.setSelectedRowIndexes({3});
    // An empty column set is a state of its own: vertical moves need a column to land in, while a
    // horizontal move takes its column from the visible range.
    g.setSelectedColumnIndexes({});
    EXPECT_FALSE(key(g, Qt::Key_Down));
    EXPECT_TRUE(key(g, Qt::Key_Right));
    // Column 6 is the last one visible, if only in part, so the step goes to 6 + 1.
    EXPECT_EQ(g.selectedColumnIndexes(), (qv::IndexSet{7})) << "right steps past the last visible column";
    EXPECT_GT(g.contentOffset().x(), 0) << "and brings it into view";
}

TEST(TableGridKeys, LeftAndRightStepTheVisibleColumnsAndTabFollowsThem)
{
    useSkin(0);
    CountingSource source;
    source.rows = 10;
    source.frozen = 1;
    GridFixture f(source, 12, QSize(400, 300));
    QVTableGrid& g = *f.grid;
    g.setSelectedRowIndexes({2});
    // Column 1 is selected, yet tab lands on 7 and not on 2: the step counts from the last visible
    // column, not from the selected one.
    g.setSelectedColumnIndexes({1});
    EXPECT_TRUE(key(g, Qt::Key_Tab)) << "tab moves right";
    const qint64 afterTab = *g.selectedColumnIndexes().begin();
    EXPECT_EQ(afterTab, 7);
    g.setContentOffset(QPoint(180, 0));
    // Lets pending events run before the visible range is read.
    QApplication::processEvents();
    // Read before the key is sent, because the move scrolls the view and with it changes the
    // range.
    const qint64 first = g.drawRange().firstColumn;
    EXPECT_TRUE(key(g, Qt::Key_Left));
    EXPECT_EQ(g.selectedColumnIndexes(), (qv::IndexSet{first - 1}));
    // 180 less one column of 60. The view has to move although the new column borders the visible
    // ones, since column 0 is frozen over the left edge.
    EXPECT_EQ(g.contentOffset().x(), 120) << "the view moves left by one column";

    // Back-tab moves left and turns the next range key into a plain move.
    g.setSelectedRowIndexes({4});
    // Qt reports Shift+Tab as Key_Backtab with the shift modifier still set. Shift may therefore
    // still be held when the next arrow arrives, and the override flag makes the grid disregard
    // it.
    EXPECT_TRUE(key(g, Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_TRUE(g.shouldOverrideModifiers());
    // Without the flag this would extend the range to {4, 5}. The flag works once: the move uses
    // it up, as the check below shows.
    EXPECT_TRUE(key(g, Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{5})) << "a plain move, not a range";
    EXPECT_FALSE(g.shouldOverrideModifiers());

    // Select all, whatever multiple selection says; the anchors start over.
    g.setAllowsMultipleSelection(false);
    // A value other than the starting one, so that finding 3 after select all proves the anchor
    // was reset.
    g.setStickyRowEdge(4);
    EXPECT_TRUE(key(g, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a")));
    EXPECT_EQ(g.selectedRowIndexes().size(), 10u);
    EXPECT_EQ(g.selectedColumnIndexes().size(), 12u);
    EXPECT_EQ(g.stickyRowEdge(), 3);
    EXPECT_EQ(g.stickyColumnEdge(), 0);

    // Backspace is taken and does nothing; typing into a grid that stores no values goes on.
    EXPECT_TRUE(key(g, Qt::Key_Backspace));
    // Typing falls through to the caller because this source takes no values, and no edited cell
    // may be left behind.
    EXPECT_FALSE(key(g, Qt::Key_7, {}, QStringLiteral("7")));
    EXPECT_EQ(g.contentView()->editedRow(), QVTableGrid::NotFound);
    EXPECT_FALSE(g.contentView()->isEditing());
}

TEST(TableGridKeys, ARefusingDelegateBlocksClicksKeysAndReloads)
{
    useSkin(0);
    struct Refusing : CountingSource {
        // Switched on during the test, so that the first click can still make the selection the
        // refusals then have to preserve.
        bool refuse = false;
        bool tableGridShouldSelectRowsAtIndexPath(QVTableGrid*, const qv::IndexSet&) override { return !refuse; }
    } source;
    source.rows = 10;
    GridFixture f(source, 4, QSize(400, 300));
    QVTableGrid& g = *f.grid;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellPoint(f, 1, 3));
    ASSERT_EQ(g.selectedRowIndexes(), (qv::IndexSet{3}));
    source.refuse = true;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellPoint(f, 1, 6));
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{3})) << "click";
    // What the key function answers is left unchecked here; only the selection matters.
    key(g, Qt::Key_Down);
    key(g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{3})) << "keys";
    // A reload of rows without names clears the selection, as the reload test shows. That clearing
    // is put to the delegate too, so a refusal keeps row 3 selected.
    g.reloadData();
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{3})) << "reload";
}

TEST(TableGridSort, TitleClicksOrderTheDescriptorsAndTellTheDelegate)
{
    useSkin(0);
    // Records every callback in order: the list before the change, the column index, and the
    // column object or null.
    struct Sorting : CountingSource {
        std::vector<QList<QVSortDescriptor>> olds;
        std::vector<qint64> sortColumns;
        std::vector<QVGridColumn*> clicked;
        void tableGridSortDescriptorsDidChange(QVTableGrid*, const QList<QVSortDescriptor>& old, qint64 column) override
        {
            olds.push_back(old);
            sortColumns.push_back(column);
        }
        void tableGridDidClickGridColumn(QVTableGrid*, QVGridColumn* column) override { clicked.push_back(column); }
    } source;
    // The grid counts five columns while the fixture makes objects for four, so index 4 is valid
    // but has no object.
    source.columns = 5; // column 4 has no object
    GridFixture f(source, 4, QSize(400, 300));
    QVTableGrid& g = *f.grid;
    // Columns 0 to 2 can sort, each starting ascending under its own identifier. Column 3 has an
    // object but is left without a descriptor on purpose.
    for (int c : {0, 1, 2})
        f.columns->at(size_t(c))->setSortDescriptor(QVSortDescriptor(f.columns->at(size_t(c))->identifier(), true));
    QVTableGridHeaderView* header = g.columnHeaderView();
    // Works out the position afresh for each click, in the header's own coordinates.
    const auto clickTitle = [&](qint64 c) {
        QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(&g, g.headerRectOfColumn(c).center().toPoint()));
    };
    // Writes the descriptors in priority order with + for ascending, so "c2+ c1-" means c2 first,
    // then c1 descending.
    const auto list = [&] {
        QStringList l;
        for (const auto& d : g.sortDescriptors())
            l << d.key() + (d.ascending() ? "+" : "-");
        return l.join(' ');
    };

    clickTitle(1);
    EXPECT_EQ(list(), "c1+");
    ASSERT_EQ(source.olds.size(), 1u);
    EXPECT_TRUE(source.olds[0].isEmpty()) << "the old list is the one before the click";
    EXPECT_EQ(source.sortColumns[0], 1);
    EXPECT_EQ(source.clicked.back(), f.columns->at(1).get());
    clickTitle(1);
    EXPECT_EQ(list(), "c1-") << "a second click flips it";
    EXPECT_EQ(source.olds[1].size(), 1);
    EXPECT_FALSE(f.columns->at(1)->sortDescriptor()->ascending()) << "the column keeps the flipped descriptor";
    clickTitle(2);
    EXPECT_EQ(list(), "c2+ c1-");
    // Only the column already at the front flips. c1 stood second as c1-, so this click moves it
    // forward and keeps its direction; the click after it flips it.
    clickTitle(1);
    EXPECT_EQ(list(), "c1- c2+") << "brought to the front, not flipped";
    clickTitle(1);
    EXPECT_EQ(list(), "c1+ c2+");

    // A double click: its first click sorts, its second does not.
    const QPoint title2 = header->mapFrom(&g, g.headerRectOfColumn(2).center().toPoint());
    // The list is "c1+ c2+" at this point. The first click brings c2 forward; had the double click
    // sorted as well, c2 would be at the front by then and would read c2-.
    QTest::mouseClick(header, Qt::LeftButton, {}, title2);
    QTest::mouseDClick(header, Qt::LeftButton, {}, title2);
    QTest::mouseRelease(header, Qt::LeftButton, {}, title2);
    EXPECT_EQ(list(), "c2+ c1+");

    // A column without a descriptor leaves the list but still tells the delegate; an owner's
    // stale entry for a column never gives it a second one.
    const size_t calls = source.olds.size();
    clickTitle(3);
    EXPECT_EQ(list(), "c2+ c1+");
    EXPECT_EQ(source.olds.size(), calls + 1);
    EXPECT_EQ(source.clicked.back(), f.columns->at(3).get());
    // Called directly instead of through a title. The delegate is still told, with a null column,
    // so an owner must be ready for that.
    g.sortedTableGridForColumn(4);
    EXPECT_EQ(source.clicked.back(), nullptr) << "no column object";
    // The list set here disagrees with column 0's own ascending descriptor. After the click there
    // is one c0 entry, not two.
    g.setSortDescriptors({QVSortDescriptor("c0", false), QVSortDescriptor("c2", true)});
    clickTitle(0);
    EXPECT_EQ(list(), "c0+ c2+");

    const size_t before = source.olds.size();
    // 5 equals the column count and is the first index out of range. None of the three calls may
    // reach the delegate.
    g.sortedTableGridForColumn(5);
    g.sortedTableGridForColumn(QVTableGrid::NotFound);
    g.sortedTableGridForColumn(-1);
    EXPECT_EQ(source.olds.size(), before) << "indexes out of range are ignored";
}

TEST(TableGridReload, RowsTheOwnerNamesStaySelectedAcrossReloads)
{
    useSkin(0);
    struct Named : CountingSource {
        // The name of each row by index. A reload compares names, so a selection follows its row
        // to a new position.
        QStringList keys{"A", "B", "C", "D", "E"};
        bool named = true;
        std::optional<QString> tableGridKeyForRow(QVTableGrid*, qint64 row) override
        {
            // No value means the owner does not name its rows, which is different from naming one
            // with an empty string.
            if (!named)
                return std::nullopt;
            return keys.value(int(row));
        }
    } source;
    source.rows = 5;
    GridFixture f(source, 4, QSize(400, 300));
    QVTableGrid& g = *f.grid;
    // Rows 1 and 3 carry the names B and D, which is what the grid has to remember.
    g.setSelectedRowIndexes({1, 3});
    g.setSelectedColumnIndexes({2});

    // D is now at 1 and B at 3. The set of indexes looks unchanged because the two rows have
    // traded places.
    source.keys = {"E", "D", "C", "B", "A"}; // sorted the other way
    g.reloadData();
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{1, 3})) << "B and D moved to 3 and 1";
    // Names and row count change together before the reload, so the two agree when the grid asks.
    // D is found at row 1 and B nowhere, so B drops out without an error.
    source.keys = {"X", "D", "Y"};
    source.rows = 3;
    g.reloadData();
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{1})) << "B is gone";
    EXPECT_EQ(g.selectedColumnIndexes(), (qv::IndexSet{2}));

    // With nothing to match by, the columns are cleared along with the rows, whereas the named
    // reloads above kept column 2.
    source.named = false;
    g.reloadData();
    EXPECT_TRUE(g.selectedRowIndexes().empty()) << "an owner that names no rows: cleared";
    EXPECT_TRUE(g.selectedColumnIndexes().empty());
}

TEST(TableGridEditing, TypingEditsTheCellWhenBothOwnersAgree)
{
    useSkin(0);
    struct Editable : CountingSource {
        // The two consents an edit needs: stores says whether values are accepted at all, agrees
        // answers for the single cell.
        bool stores = true, agrees = true;
        // Each entry reads column:row=text, so "1:2=75" is the text 75 stored in column 1, row 2.
        std::vector<QString> stored;
        bool tableGridAcceptsObjectValues(QVTableGrid*) override { return stores; }
        void tableGridSetObjectValue(QVTableGrid*, const QVariant& v, qint64 c, qint64 r) override
        {
            stored.push_back(QStringLiteral("%1:%2=%3").arg(c).arg(r).arg(v.toString()));
        }
        bool tableGridShouldEditColumn(QVTableGrid*, qint64, qint64) override { return agrees; }
    } source;
    source.rows = 8;
    GridFixture f(source, 4, QSize(400, 300));
    QVTableGrid& g = *f.grid;
    QVTableGridContentView* view = g.contentView();
    g.activateWindow();
    // Four cells are selected to show which one gets the edit: the lowest row and the lowest
    // column, here row 2 and column 1.
    g.setSelectedRowIndexes({2, 3});
    g.setSelectedColumnIndexes({1, 2});

    // The typed character both opens the editor and becomes its first text, so it must not get
    // lost on the way.
    EXPECT_TRUE(key(g, Qt::Key_7, {}, QStringLiteral("7")));
    ASSERT_TRUE(view->isEditing());
    EXPECT_EQ(view->editedColumn(), 1);
    EXPECT_EQ(view->editedRow(), 2);
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{2})) << "the selection shrinks to the cell";
    EXPECT_EQ(g.selectedColumnIndexes(), (qv::IndexSet{1}));
    QLineEdit* editor = view->fieldEditor();
    EXPECT_EQ(editor->text(), "7");
    // The cell's frame is in grid coordinates and the editor's geometry is relative to its parent,
    // so the viewport's position is taken off before the two are compared.
    const QRect cell = g.frameOfCellAtColumn(1, 2).toAlignedRect().translated(-g.viewport()->pos());
    EXPECT_TRUE(cell.contains(editor->geometry())) << "over the cell";
    EXPECT_GE(editor->width(), cell.width() - 2);
    QTest::keyClicks(editor, "5");
    // Return stores the text once, 7 from the opening key and 5 from the editor. The pointer is
    // used again afterwards, so the editor has to be hidden and not deleted when the edit ends.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(view->isEditing());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(source.stored, (std::vector<QString>{"1:2=75"}));

    // Escape drops the text.
    EXPECT_TRUE(key(g, Qt::Key_9, {}, QStringLiteral("9")));
    QTest::keyClick(view->fieldEditor(), Qt::Key_Escape);
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(source.stored.size(), 1u);

    // A press in the grid ends a running edit with its text.
    EXPECT_TRUE(key(g, Qt::Key_4, {}, QStringLiteral("4")));
    // The press does two things: it stores the text under the edited cell, 1:2 and not the pressed
    // 3:5, and then selects row 5 as any click would.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellPoint(f, 3, 5));
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(source.stored.back(), "1:2=4");
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{5}));

    // Either owner refusing: nothing is edited and the key goes on.
    for (auto [stores, agrees] : {std::pair{false, true}, std::pair{true, false}}) {
        source.stores = stores;
        source.agrees = agrees;
        EXPECT_FALSE(key(g, Qt::Key_8, {}, QStringLiteral("8")));
        EXPECT_FALSE(view->isEditing());
        EXPECT_EQ(view->editedColumn(), QVTableGrid::NotFound);
    }
    // Still only the 75 and the 4: neither Escape nor the refused keys stored anything.
    EXPECT_EQ(source.stored.size(), 2u);
}
