// Dragging in a grid: where column and row drops land and what the owner and the delegate hear,
// a refused column move putting the columns back, payloads that are not the grid's own refused,
// outside data handed to the data source, starting drags from the titles and the cells, and
// autoscrolling while a drag rests near an edge.
#include "tests/ui/grid/GridTestSupport.h"

#include "ui/grid/QVTableGridHeaderView.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// Drives a grid through whole drags with a data source whose answers are set by the test and whose
// questions are logged. Most tests build a Mover, hand it to a fixture, pass a drag to the grid
// either by direct calls or as Qt events sent to its widgets, then compare the source's log, the
// grid's column order, selection and scroll offset. A drop goes through entering, updating,
// performing and concluding; the grid asks the source on the way and sends a moved notification
// after an accepted move. The answer fields must be set before the step that asks for them, and
// the log is cleared or read from its end where earlier steps have added to it.
class Mover : public CountingSource {
public:
    bool writes = true, canMove = true, moves = true;
    // Holds a Qt::DropAction as an int; the default 0 is Qt::IgnoreAction, so outside data is
    // refused until a test sets another answer.
    int validateAnswer = 0;
    bool acceptAnswer = true;
    // Entries are added in the order of the calls. Questions about whether a move is possible
    // leave no entry, so an empty list does not show that they were not asked.
    std::vector<QString> calls;
    QStringList orderSeenByOwner;
    std::vector<std::pair<qv::IndexSet, qv::IndexSet>> movedColumns, movedRows;

    bool tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData* data) override
    {
        calls.push_back("write columns");
        // The extra text travels beside the grid's own column format, and the title drag test
        // looks for it in the finished payload.
        if (data)
            data->setText(QStringLiteral("columns"));
        return writes;
    }
    bool tableGridWriteRowsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) override
    {
        calls.push_back("write rows");
        return writes;
    }
    // Answers while a drag is still hovering. False here means no drop line and Qt::IgnoreAction,
    // whereas a false from tableGridMoveColumns comes only at the drop.
    bool tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return canMove; }
    bool tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) override { return canMove; }
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet&, qint64 to) override
    {
        calls.push_back(QStringLiteral("move columns to %1").arg(to));
        // The order is read inside the callback, before the answer is returned, so it shows what
        // the grid looks like while the owner decides. A refusal rolls the columns back later and
        // leaves this snapshot as it was.
        orderSeenByOwner.clear();
        for (const auto& c : *grid->gridColumns())
            orderSeenByOwner << c->identifier();
        return moves;
    }
    bool tableGridMoveRows(QVTableGrid*, const qv::IndexSet&, qint64 to) override
    {
        // Mover rearranges nothing here: after a row move a test can check only the selection and
        // the notification, not a new order of rows.
        calls.push_back(QStringLiteral("move rows to %1").arg(to));
        return moves;
    }
    int tableGridValidateDrop(QVTableGrid*, const QMimeData*, qint64 column, qint64 row) override
    {
        calls.push_back(QStringLiteral("validate %1 %2").arg(name(column), name(row)));
        return validateAnswer;
    }
    bool tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64 column, qint64 row) override
    {
        calls.push_back(QStringLiteral("accept %1 %2").arg(name(column), name(row)));
        return acceptAnswer;
    }
    void tableGridDidMoveColumns(const QVNotification& n) override
    {
        // The first of the pair holds the old indexes and the second the new ones. A missing key
        // would give an empty set through QVariant's default, so tests compare the contents and
        // not just the number of notifications.
        movedColumns.push_back({n.userInfo.value("OldColumns").value<qv::IndexSet>(), n.userInfo.value("NewColumns").value<qv::IndexSet>()});
    }
    void tableGridDidMoveRows(const QVNotification& n) override
    {
        movedRows.push_back({n.userInfo.value("OldRows").value<qv::IndexSet>(), n.userInfo.value("NewRows").value<qv::IndexSet>()});
    }
    // Spells NotFound as a word, so expected log lines do not depend on its numeric value.
    static QString name(qint64 i) { return i == QVTableGrid::NotFound ? QStringLiteral("none") : QString::number(i); }
};

// Builds the payload a drag of this grid would carry. The caller keeps ownership and passes the
// grid a raw pointer, so the data must outlive the call it is given to.
std::unique_ptr<QMimeData> ownData(const QString& type, const qv::IndexSet& indexes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(type, QVTableGrid::encodeIndexes(indexes));
    return data;
}

QString order(const QVGridColumnArray& columns)
{
    QStringList l;
    for (const auto& c : columns)
        l << c->identifier();
    return l.join(' ');
}

// A point in content coordinates at a fraction of a column's width, in a row.
QPointF inColumn(QVTableGrid& g, qint64 column, double fraction, qint64 row = 1)
{
    // A fraction of 0.25 lies in the left half of the column, which drops before it; 0.75 lies in
    // the right half, which drops after it, at the column's index plus one.
    const QRectF c = g.gridGeometry().rectOfColumn(column);
    return QPointF(c.x() + c.width() * fraction, g.gridGeometry().rectOfRow(row).center().y());
}

} // namespace

TEST(TableGridDrop, ColumnsLandWhereTheDropLineShowed)
{
    useSkin(0);
    // The drop field counts positions in the order before the move, from 0 up to the column count.
    // The landed indexes count in the order after it, so they are the drop position less the
    // dragged columns that stood to its left.
    struct Case {
        qv::IndexSet dragged;
        qint64 target;
        double fraction;
        qint64 drop;
        bool done;
        qv::IndexSet landed;
        const char* orderAfter;
    };
    // Dragging {1, 2} to the right half of column 4 gives drop 5; two dragged columns stood left
    // of it, so they land at 5 - 2 = 3 and at 4. Dragging {5} to drop 2 has none to its left and
    // lands at 2. Column 2 dropped at 2 is already there, so nothing is done.
    const Case cases[] = {
        {{2}, 5, 0.25, 5, true, {4}, "c0 c1 c3 c4 c2 c5 c6 c7"},
        {{5}, 1, 0.75, 2, true, {2}, "c0 c1 c5 c2 c3 c4 c6 c7"},
        {{2}, 2, 0.25, 2, false, {}, "c0 c1 c2 c3 c4 c5 c6 c7"},
        {{1, 2}, 4, 0.75, 5, true, {3, 4}, "c0 c3 c4 c1 c2 c5 c6 c7"},
        {{6}, 7, 0.75, 8, true, {7}, "c0 c1 c2 c3 c4 c5 c7 c6"},
    };
    for (const Case& c : cases) {
        // Each case needs a new source and grid, since a move changes the column order and the log
        // that the next case would start from.
        Mover source;
        GridFixture f(source, 8, QSize(600, 300));
        QVTableGrid& g = *f.grid;
        // The dragged columns are selected so that the test can see the selection follow them to
        // their new places.
        g.setSelectedColumnIndexes(c.dragged);
        const auto data = ownData(QVTableGrid::kColumnDataType, c.dragged);
        const QPointF p = inColumn(g, c.target, c.fraction);

        // The last argument is the object the drag came from. Passing the grid itself is what
        // makes this a move of its own columns; the same payload with another source is refused.
        EXPECT_EQ(g.draggingEntered(data.get(), p, &g), Qt::MoveAction);
        EXPECT_EQ(g.draggingUpdated(data.get(), p, &g), Qt::MoveAction);
        // The drop line and the move action also show for the case that changes nothing; only
        // performing the drop turns that one down.
        EXPECT_EQ(g.contentView()->dropColumn(), c.drop);
        EXPECT_TRUE(g.contentView()->isDraggingColumnOrRow());
        EXPECT_EQ(g.performDragOperation(data.get(), p, &g), c.done);
        g.concludeDragOperation();
        EXPECT_EQ(g.contentView()->dropColumn(), QVTableGrid::NotFound);
        EXPECT_EQ(order(*f.columns), c.orderAfter);
        if (c.done) {
            EXPECT_EQ(source.orderSeenByOwner.join(' '), c.orderAfter) << "the owner reads the new order";
            ASSERT_EQ(source.movedColumns.size(), 1u);
            EXPECT_EQ(source.movedColumns[0].first, c.dragged);
            EXPECT_EQ(source.movedColumns[0].second, c.landed);
            EXPECT_EQ(g.selectedColumnIndexes(), c.landed);
            // The column object keeps its own frame, which has to agree with the grid's geometry
            // after the reorder. The first landed index is enough to reveal a stale frame.
            EXPECT_EQ(g.gridColumns()->at(size_t(*c.landed.begin()))->colFrame().x(), g.gridGeometry().rectOfColumn(*c.landed.begin()).x());
        } else {
            EXPECT_TRUE(source.movedColumns.empty());
            EXPECT_TRUE(source.calls.empty()) << "the owner is not asked";
        }
    }
}

TEST(TableGridDrop, ARefusedColumnMovePutsTheColumnsBack)
{
    useSkin(0);
    Mover source;
    source.moves = false;
    GridFixture f(source, 6, QSize(500, 300));
    QVTableGrid& g = *f.grid;
    g.setSelectedColumnIndexes({1});
    const auto data = ownData(QVTableGrid::kColumnDataType, {1});
    const QPointF p = inColumn(g, 4, 0.25);
    ASSERT_EQ(g.draggingUpdated(data.get(), p, &g), Qt::MoveAction);
    EXPECT_FALSE(g.performDragOperation(data.get(), p, &g));
    // The drop position is 4 and column 1 stood to its left, so c1 is at index 3 when the owner is
    // asked.
    EXPECT_EQ(source.orderSeenByOwner.join(' '), "c0 c2 c3 c1 c4 c5") << "asked with the new order";
    EXPECT_EQ(order(*f.columns), "c0 c1 c2 c3 c4 c5") << "put back afterwards";
    EXPECT_TRUE(source.movedColumns.empty());
    // Neither the selection nor the frames may keep traces of the attempted move: c1 is selected
    // at index 1 again and starts at 60, right after c0.
    EXPECT_EQ(g.selectedColumnIndexes(), (qv::IndexSet{1}));
    EXPECT_EQ(f.columns->at(1)->colFrame().x(), 60.0);

    // Off the columns there is no place to drop: refused without asking the owner.
    source.calls.clear();
    // The point is 20 past the right edge of the last column. The source's answer to a move is
    // still false, so the empty log is what proves that the refusal came before the question.
    EXPECT_FALSE(g.performDragOperation(data.get(), QPointF(g.gridGeometry().rectOfColumn(5).right() + 20, 60), &g));
    EXPECT_TRUE(source.calls.empty());
    EXPECT_EQ(order(*f.columns), "c0 c1 c2 c3 c4 c5");

    // An owner that refuses the place: no drop line, no move.
    source.canMove = false;
    // This is the same point that was accepted above, so the refusal can come only from the
    // owner's changed answer.
    EXPECT_EQ(g.draggingUpdated(data.get(), p, &g), Qt::IgnoreAction);
    EXPECT_EQ(g.contentView()->dropColumn(), QVTableGrid::NotFound);
}

TEST(TableGridDrop, RowsDropBeforeTheRowUnderTheUpperHalfAndAfterTheLast)
{
    useSkin(0);
    Mover source;
    source.rows = 6;
    GridFixture f(source, 3, QSize(400, 300));
    QVTableGrid& g = *f.grid;
    const qv::TableGridGeometry& geo = g.gridGeometry();
    const QRectF last = geo.rectOfRow(5);
    // The split is at the row's middle: 3 points below it in row 5 gives 5 + 1 = 6, a valid
    // position meaning after the last row, and 3 points above gives 5.
    EXPECT_EQ(g.dropRowForPoint(QPointF(30, last.center().y() + 3)), 6) << "below the last row's middle: the count";
    EXPECT_EQ(g.dropRowForPoint(QPointF(30, last.center().y() - 3)), 5);
    // The empty space under the rows is not treated as an append; only the lower half of the last
    // row gives the count.
    EXPECT_EQ(g.dropRowForPoint(QPointF(30, last.bottom() + 30)), QVTableGrid::NotFound) << "below the rows";

    g.setSelectedRowIndexes({1});
    const auto data = ownData(QVTableGrid::kRowDataType, {1});
    const QPointF p(30, last.center().y() + 3);
    EXPECT_EQ(g.draggingUpdated(data.get(), p, &g), Qt::MoveAction);
    EXPECT_EQ(g.contentView()->dropRow(), 6);
    EXPECT_TRUE(g.performDragOperation(data.get(), p, &g));
    EXPECT_EQ(source.calls.back(), "move rows to 6");
    ASSERT_EQ(source.movedRows.size(), 1u);
    // Row 1 stood before drop position 6, so it lands at 6 - 1 = 5, by the same rule as for
    // columns.
    EXPECT_EQ(source.movedRows[0].second, (qv::IndexSet{5}));
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{5}));

    source.calls.clear();
    // The temporary payload lives until the end of the full expression, so the raw pointer stays
    // valid for the whole call.
    EXPECT_FALSE(g.performDragOperation(ownData(QVTableGrid::kRowDataType, {2}).get(), QPointF(30, last.bottom() + 30), &g));
    EXPECT_TRUE(source.calls.empty()) << "below the rows: no place, the owner is not asked";

    source.moves = false;
    EXPECT_FALSE(g.performDragOperation(ownData(QVTableGrid::kRowDataType, {5}).get(), QPointF(30, 10), &g));
    // The count is still the one from the accepted move, so a refused row move sends no
    // notification and leaves the selection on row 5.
    EXPECT_EQ(source.movedRows.size(), 1u);
    EXPECT_EQ(g.selectedRowIndexes(), (qv::IndexSet{5}));
}

TEST(TableGridDrop, PayloadsReadBackOnlyWhenWhole)
{
    const QByteArray good = QVTableGrid::encodeIndexes({1, 4, 7});
    // The second argument is an exclusive limit: 7 is the largest index that fits a limit of 8,
    // and the same payload fails below with a limit of 7.
    EXPECT_EQ(QVTableGrid::decodeIndexes(good, 8), (qv::IndexSet{1, 4, 7}));

    QByteArray unordered;
    {
        QDataStream out(&unordered, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // The declared count of 2 matches the two indexes that follow, so the falling order of 4
        // and 1 is the only thing that can get this payload refused.
        out << quint32(0x51564749) << quint32(1) << quint32(2) << qint64(4) << qint64(1);
    }
    QByteArray huge;
    {
        QDataStream out(&huge, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // The count claims 4294967295 indexes but one follows. A reader that reserved room for the
        // count before checking it would ask for about 34 GB.
        out << quint32(0x51564749) << quint32(1) << quint32(0xFFFFFFFF) << qint64(0);
    }
    // Changing the copy detaches it from the shared bytes, so the good payload stays whole for the
    // later checks.
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'x';
    // Cutting 3 bytes ends the data inside the last 8-byte index. The added zero byte needs its
    // explicit length, since a plain literal would read as empty. An encoded empty set is refused
    // too, so a decoded payload holds at least one index.
    const std::pair<QByteArray, const char*> bad[] = {
        {QByteArray(), "empty"},
        {good.left(good.size() - 3), "truncated"},
        {good + QByteArray("\0", 1), "trailing bytes"},
        {wrongMagic, "not ours"},
        {unordered, "unordered"},
        {huge, "a count beyond the limit"},
        {QVTableGrid::encodeIndexes({}), "no index"},
        {QByteArray("com.qvzq garbage that is long enough to be read as something"), "garbage"},
    };
    for (const auto& [payload, why] : bad)
        EXPECT_FALSE(QVTableGrid::decodeIndexes(payload, 8).has_value()) << why;
    // Index 7 needs a limit of at least 8. This is how a payload naming a column or row the grid
    // does not have is turned away.
    EXPECT_FALSE(QVTableGrid::decodeIndexes(good, 7).has_value()) << "an index past the limit";
}

TEST(TableGridDrop, OutsideDataGoesToTheDataSourceAndForeignOwnFormatsAreRefused)
{
    useSkin(0);
    Mover source;
    source.rows = 4;
    GridFixture f(source, 3, QSize(400, 300));
    QVTableGrid& g = *f.grid;

    // The grid's own formats, but from elsewhere or unreadable: refused without asking anyone.
    const auto columns = ownData(QVTableGrid::kColumnDataType, {1});
    QMimeData garbage;
    garbage.setData(QVTableGrid::kColumnDataType, QByteArray("\xff\xfe garbage", 10));
    QMimeData both;
    // Each format would be readable alone, and the drag is said to come from this grid. Carrying
    // both leaves open whether columns or rows are meant, so it is refused.
    both.setData(QVTableGrid::kColumnDataType, QVTableGrid::encodeIndexes({0}));
    both.setData(QVTableGrid::kRowDataType, QVTableGrid::encodeIndexes({0}));
    QObject otherGrid;
    const std::pair<const QMimeData*, QObject*> refused[] = {{columns.get(), nullptr}, {columns.get(), &otherGrid}, {&garbage, &g}, {&both, &g}};
    // The point is over a column where a valid column drag would be accepted, so the refusals come
    // from the data and not from the place.
    const QPointF p = inColumn(g, 1, 0.25);
    for (const auto& [data, from] : refused) {
        EXPECT_EQ(g.draggingEntered(data, p, from), Qt::IgnoreAction);
        EXPECT_EQ(g.draggingUpdated(data, p, from), Qt::IgnoreAction);
        EXPECT_FALSE(g.performDragOperation(data, p, from));
        EXPECT_FALSE(g.canTakeDragData(data, from));
    }
    EXPECT_EQ(order(*f.columns), "c0 c1 c2");
    EXPECT_TRUE(source.calls.empty());

    // Text: refused until the owner registers it; then validated and dropped with the cell.
    QMimeData text;
    text.setText(QStringLiteral("00700"));
    // An unregistered type is turned away before the source hears of it, which the empty log
    // confirms.
    EXPECT_EQ(g.draggingEntered(&text, p, nullptr), Qt::IgnoreAction);
    EXPECT_TRUE(source.calls.empty());
    g.registerForDraggedTypes({QStringLiteral("text/plain")});
    source.validateAnswer = Qt::CopyAction;
    EXPECT_EQ(g.draggingEntered(&text, p, nullptr), Qt::CopyAction);
    // Outside data is aimed at the cell under the point, column 1 and row 1, and not at a gap
    // between columns or rows. The drop column and drop row are therefore both set, while
    // isDraggingColumnOrRow stays false.
    EXPECT_EQ(source.calls.back(), "validate 1 1");
    EXPECT_EQ(g.contentView()->dropColumn(), 1);
    EXPECT_EQ(g.contentView()->dropRow(), 1);
    EXPECT_FALSE(g.contentView()->isDraggingColumnOrRow());
    const QPointF empty(350, 200); // right of the columns, below the rows
    // Unlike the grid's own columns and rows, outside data may be dropped off the cells: the
    // source is asked with no column and no row, and its answer decides.
    EXPECT_EQ(g.draggingUpdated(&text, empty, nullptr), Qt::CopyAction);
    EXPECT_EQ(source.calls.back(), "validate none none");
    EXPECT_TRUE(g.performDragOperation(&text, empty, nullptr));
    EXPECT_EQ(source.calls.back(), "accept none none");
    g.concludeDragOperation();
    EXPECT_EQ(g.contentView()->dropColumn(), QVTableGrid::NotFound);

    // Through Qt's drag events on the cells: an unvalidated place is refused.
    source.validateAnswer = 0;
    // Qt sends no move events to a widget that ignored the enter event. The enter must be accepted
    // for a registered type even while the current place is refused, or later places could not be
    // offered.
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "text may be dropped somewhere";
    QDragMoveEvent move(QPoint(40, 30), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &move);
    EXPECT_FALSE(move.isAccepted());
    source.validateAnswer = Qt::CopyAction;
    // A new event is used because an event keeps its accepted flag, and the answer to the first
    // move must not carry over.
    QDragMoveEvent move2(QPoint(40, 30), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &move2);
    EXPECT_TRUE(move2.isAccepted());
    QDropEvent drop(QPointF(40, 30), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(source.calls.back(), "accept 0 1");
    QDragEnterEvent columnsFromOutside(QPoint(30, 30), Qt::MoveAction, columns.get(), Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &columnsFromOutside);
    // Events built here have no source object, so a readable column payload is still treated as
    // coming from elsewhere.
    EXPECT_FALSE(columnsFromOutside.isAccepted()) << "no drag of this grid is running";
}

TEST(TableGridDrag, TitlesAndCellsStartDragsOfTheSelection)
{
    useSkin(0);
    Mover source;
    source.rows = 8;
    GridFixture f(source, 5, QSize(500, 300));
    QVTableGrid& g = *f.grid;
    std::vector<std::unique_ptr<QMimeData>> dragged;
    QSize image;
    // The runner stands in for the blocking drag loop. A QDrag owns its mime data, so the formats
    // are copied out while it is alive and can be read after the drag has ended.
    g.setDragRunner([&](QDrag& drag) {
        auto copy = std::make_unique<QMimeData>();
        for (const QString& format : drag.mimeData()->formats())
            copy->setData(format, drag.mimeData()->data(format));
        dragged.push_back(std::move(copy));
        image = drag.pixmap().size();
        return Qt::MoveAction;
    });

    // A title pressed and moved 5 points drags its column (and does not sort).
    f.columns->at(2)->setSortDescriptor(QVSortDescriptor(QStringLiteral("c2")));
    QVTableGridHeaderView* header = g.columnHeaderView();
    const QPoint title = header->mapFrom(&g, g.headerRectOfColumn(2).center().toPoint());
    QTest::mousePress(header, Qt::LeftButton, {}, title);
    // A move event names no button that caused it; the held left button is passed in the separate
    // set of pressed buttons, which tells a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(title + QPoint(6, 0)), header->mapToGlobal(QPointF(title + QPoint(6, 0))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, title + QPoint(6, 0));
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(QVTableGrid::decodeIndexes(dragged[0]->data(QVTableGrid::kColumnDataType), 5), (qv::IndexSet{2}));
    EXPECT_EQ(dragged[0]->text(), "columns") << "the owner may add its own formats";
    // The column is 60 wide, so with the extra point on its left the image is 61.
    EXPECT_EQ(image.width(), 61) << "the column and one point left of it";
    EXPECT_EQ(image.height(), int(g.rectOfColumn(2).height()));
    EXPECT_TRUE(g.sortDescriptors().isEmpty()) << "a drag is not a title click";

    // A cell pressed and moved drags the selected rows.
    QWidget* vp = g.viewport();
    const QPoint cell = vp->mapFrom(&g, f.centre(1, 3));
    // Nothing has selected row 3 before this. The press selects it, and the drag then takes its
    // rows from the selection.
    QTest::mousePress(vp, Qt::LeftButton, {}, cell);
    QMouseEvent rowMove(QEvent::MouseMove, QPointF(cell + QPoint(0, 7)), vp->mapToGlobal(QPointF(cell + QPoint(0, 7))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &rowMove);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cell + QPoint(0, 7));
    ASSERT_EQ(dragged.size(), 2u);
    EXPECT_EQ(QVTableGrid::decodeIndexes(dragged[1]->data(QVTableGrid::kRowDataType), 8), (qv::IndexSet{3}));
    EXPECT_FALSE(g.contentView()->isAutoscrolling()) << "the drag ended the press";

    // A row drag starts at 5 points of movement in either direction, not at 4.
    const struct {
        QPoint by;
        bool drags;
    } moves[] = {{{4, 0}, false}, {{0, -4}, false}, {{4, 4}, false}, {{5, 0}, true}, {{0, -5}, true}, {{-5, 2}, true}};
    for (const auto& m : moves) {
        // Counting from here lets each movement be judged by itself, whatever the earlier ones
        // added.
        const size_t before = dragged.size();
        QTest::mousePress(vp, Qt::LeftButton, {}, cell);
        QMouseEvent by(QEvent::MouseMove, QPointF(cell + m.by), vp->mapToGlobal(QPointF(cell + m.by)), Qt::NoButton,
                       Qt::LeftButton, {});
        QApplication::sendEvent(vp, &by);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cell + m.by);
        EXPECT_EQ(dragged.size() - before, m.drags ? 1u : 0u) << m.by.x() << "," << m.by.y();
    }
    // Drops the payloads added by the loop, so the final count of 2 shows that none of the refused
    // drags below reached the runner.
    dragged.resize(2);

    // The owner refusing, or no selected row: no drag.
    source.writes = false;
    EXPECT_FALSE(g.dragColumnsWithEvent(nullptr));
    EXPECT_FALSE(g.dragRowsWithEvent(nullptr));
    source.writes = true;
    // The source agrees again, so the empty selection is the only reason left for the refusal.
    g.setSelectedRowIndexes({});
    EXPECT_FALSE(g.dragRowsWithEvent(nullptr));
    EXPECT_EQ(dragged.size(), 2u);
}

TEST(TableGridDrag, ADragRestingNearAnEdgeScrollsTowardIt)
{
    useSkin(0);
    Mover source;
    source.rows = 200;
    source.validateAnswer = Qt::CopyAction;
    GridFixture f(source, 3, QSize(300, 300));
    QVTableGrid& g = *f.grid;
    g.registerForDraggedTypes({QStringLiteral("text/plain")});
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QWidget* vp = g.viewport();
    // Four points above the lower edge is near enough to scroll, and 200 rows leave plenty of
    // document to scroll into.
    const QPoint nearBottom(50, vp->height() - 4);
    QDragEnterEvent enter(nearBottom, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &enter);
    QDragMoveEvent move(nearBottom, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    EXPECT_TRUE(g.contentView()->isAutoscrolling());
    // Ticks arrive only while the event loop runs. This macro keeps it running until the offset
    // has moved far enough or the wait times out.
    QTRY_VERIFY(g.contentOffset().y() >= 48);
    QDragLeaveEvent leave;
    QApplication::sendEvent(vp, &leave);
    EXPECT_FALSE(g.contentView()->isAutoscrolling());
    const int stopped = g.contentOffset().y();

    // A drop ends the autoscroll too.
    const QPoint middle(50, vp->height() / 2);
    QDragEnterEvent enter2(middle, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &enter2);
    // The timer runs from the moment the drag enters, even in the middle of the view, so
    // isAutoscrolling does not by itself mean that the offset is changing.
    EXPECT_TRUE(g.contentView()->isAutoscrolling());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &drop);
    // Events sent directly are handled at once, with no event loop in between, so no tick can move
    // the offset between the enter and the drop.
    EXPECT_EQ(g.contentOffset().y(), stopped);
    EXPECT_FALSE(g.contentView()->isAutoscrolling());
}

// A drag resting near the top edge steps the offset up by a row per tick: at the document's origin
// the steps stop, so the rows stay where they are drawn and the first row stays under the pointer.
TEST(TableGridDrag, StepsPastTheTopEdgeStopAtTheFirstRow)
{
    useSkin(0);
    Mover source;
    source.rows = 200;
    source.validateAnswer = Qt::CopyAction;
    GridFixture f(source, 3, QSize(300, 300));
    QVTableGrid& g = *f.grid;
    const int row = int(g.rowHeight());
    g.setContentOffset(QPoint(0, 2 * row));
    ASSERT_EQ(g.contentOffset().y(), 2 * row);
    // From two rows down, the first step leaves one row. The second would reach minus two rows and
    // stops at 0, and the third tries to leave through both the left and the top edge.
    for (const QPoint step : {QPoint(0, -row), QPoint(0, -3 * row), QPoint(-40, -1)}) {
        g.setContentOffset(g.contentOffset() + step);
        EXPECT_GE(g.contentOffset().y(), 0);
        EXPECT_GE(g.contentOffset().x(), 0);
    }
    EXPECT_EQ(g.contentOffset(), QPoint(0, 0));

    // The autoscroll of a drag held over the first row of an unscrolled grid.
    g.registerForDraggedTypes({QStringLiteral("text/plain")});
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QWidget* vp = g.viewport();
    const QPoint nearTop(50, 3);
    QDragEnterEvent enter(nearTop, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &enter);
    QDragMoveEvent move(nearTop, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    ASSERT_TRUE(g.contentView()->isAutoscrolling());
    // The offset is moved down while the timer is already running, so that the ticks have three
    // rows to climb. Left at the origin, the wait would succeed without a single tick.
    g.setContentOffset(QPoint(0, 3 * row));
    QTRY_VERIFY(g.contentOffset().y() == 0);
    // The ticks go on while the drag rests there; the offset stays at the origin.
    g.setContentOffset(g.contentOffset() - QPoint(0, row));
    EXPECT_EQ(g.contentOffset().y(), 0);
    QDragLeaveEvent leave;
    // Leaving stops the timer before the text data and the grid go out of scope.
    QApplication::sendEvent(vp, &leave);
}

// A press starts the autoscroll timer and its release stops it; when the release never reaches
// the grid the timer still stops: the grid is hidden under the press (a double click that opens
// another page), or another window takes the release (a modal window opened by the click).
TEST(TableGridDrag, APressWhoseReleaseGoesElsewhereLeavesNoTimerRunning)
{
    useSkin(0);
    const struct {
        const char* name;
        bool hide;
    } cases[] = {{"grid hidden under the press", true}, {"release taken by another window", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mover source;
        source.rows = 50;
        GridFixture f(source, 3, QSize(300, 300));
        QVTableGrid& g = *f.grid;
        QWidget* vp = g.viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, vp->mapFrom(&g, f.centre(1, 2)));
        // The timer must be seen running first; otherwise the later checks that it has stopped
        // could pass without testing anything.
        ASSERT_TRUE(g.contentView()->isAutoscrolling());
        if (c.hide) {
            // Hiding stops the timer within the call, so the check needs no wait.
            g.hide();
            EXPECT_FALSE(g.contentView()->isAutoscrolling());
        } else {
            QWidget other;
            other.resize(100, 100);
            other.show();
            // The release goes to the other window and the grid gets no event for it, so the check
            // lets the event loop run until the grid notices that the press is over.
            QTest::mouseRelease(&other, Qt::LeftButton, {}, QPoint(50, 50));
            QTRY_VERIFY(!g.contentView()->isAutoscrolling());
        }
    }
}
