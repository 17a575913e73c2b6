// The grid as a widget: drawing from the data source (colour precedence, hover, fillers, the
// visible range only), the redraw throttle, column resizing, the title strip, clicks and keys.
#include "tests/ui/grid/GridTestSupport.h"

#include "data/push/DelayTimeModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVButtonActionCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/grid/QVTableGridTheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/ManualGridRedrawTimer.h"
#include "tests/support/WidgetProbe.h"

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// The point counts device pixels of the image, so it matches a widget coordinate while the image's
// pixel ratio is 1, and it must lie inside the image. Building the colour from the pixel drops its
// alpha, so results compare with opaque colours.
QColor pixel(const QImage& image, QPoint p)
{
    return QColor(image.pixel(p));
}

using ManualTimer = qvtest::ManualGridRedrawTimer;

} // namespace

// Each probe sits 8 points under a cell's centre, at 20 of the row's 24, which is below the text
// and above the grid line at 23. For cell (1, 2) that is x 90 and y 25 + 48 + 12 + 8 = 93.
TEST(TableGrid, BackgroundPrecedenceIsBlinkThenSelectionThenOwnerThenGrid)
{
    useSkin(0);
    CountingSource source;
    source.rows = 10;
    // Highlights are keyed by column, then row. Row 2 is also selected below, so this cell has two
    // candidate colours and the probe shows which one wins.
    source.blink[{1, 2}] = QColor(0xE0, 0x20, 0x20);
    // An invalid QColor stands for no owner colour. That lets row 3 fall through to the grid's own
    // background.
    source.background = [](qint64, qint64 row) { return row == 4 ? QColor(0x10, 0xA0, 0x10) : QColor(); };
    GridFixture f(source, 4, QSize(400, 300));
    f.grid->setSelectedRowIndexes({2});
    const QImage img = f.shot();

    EXPECT_EQ(pixel(img, f.centre(1, 2) + QPoint(0, 8)), QColor(0xE0, 0x20, 0x20)) << "blink covers the selection";
    EXPECT_EQ(pixel(img, f.centre(0, 2) + QPoint(0, 8)), QColor(0x20, 0x40, 0xA0)) << "selected row";
    EXPECT_EQ(pixel(img, f.centre(3, 2) + QPoint(0, 8)), QColor(0x20, 0x40, 0xA0));
    EXPECT_EQ(pixel(img, f.centre(0, 4) + QPoint(0, 8)), QColor(0x10, 0xA0, 0x10)) << "owner's background";
    EXPECT_EQ(pixel(img, f.centre(0, 3) + QPoint(0, 8)), QColor(0xFF, 0xFF, 0xFF)) << "grid background";
    // Grid lines: each cell's right and bottom line.
    const QRectF cell = f.grid->frameOfCellAtColumn(0, 3);
    // A cell's right and bottom edges are exclusive, so its lines are one pixel inside them. Cell
    // (0, 3) spans x 0 to 60 and y 97 to 121 in the grid, which puts the lines at x 59 and y 120.
    EXPECT_EQ(pixel(img, QPoint(int(cell.right()) - 1, int(cell.center().y()))), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(pixel(img, QPoint(int(cell.center().x()), int(cell.bottom()) - 1)), QColor(0xC0, 0xC0, 0xC0));
}

// With this mode on, the selected column picks the half of the selected row that gets the
// selection colour. With five columns the split is at 2.5, so selecting column 4 colours column 3,
// and selecting column 0 colours column 1.
TEST(TableGrid, DividedRowSelectionColoursOnlyTheSelectedHalf)
{
    useSkin(0);
    struct Divided : CountingSource {
        bool tableGridDividedRowSelection(QVTableGrid*) override { return true; }
    } source;
    source.rows = 5;
    GridFixture f(source, 5, QSize(400, 200));
    f.grid->setSelectedRowIndexes({1});
    f.grid->setSelectedColumnIndexes({4}); // right half: columns above 2.5
    QImage img = f.shot();
    const QColor sel(0x20, 0x40, 0xA0), white(0xFF, 0xFF, 0xFF);
    EXPECT_EQ(pixel(img, f.centre(0, 1) + QPoint(0, 8)), white);
    EXPECT_EQ(pixel(img, f.centre(2, 1) + QPoint(0, 8)), white) << "the middle column belongs to neither half";
    EXPECT_EQ(pixel(img, f.centre(3, 1) + QPoint(0, 8)), sel);
    // Just the column selection changes here while row 1 stays selected, so the colour has to
    // change sides without a new row selection.
    f.grid->setSelectedColumnIndexes({0});
    img = f.shot();
    EXPECT_EQ(pixel(img, f.centre(1, 1) + QPoint(0, 8)), sel);
    EXPECT_EQ(pixel(img, f.centre(3, 1) + QPoint(0, 8)), white);
}

// The hover row is set once by a pointer move and then drawn in both styles. Switching the style
// must keep the recorded row, since no further move is sent between the two pictures.
TEST(TableGrid, HoverStylesTintTheRowOrDrawALineUnderIt)
{
    useSkin(0);
    CountingSource source;
    // Empty values keep text out of the cells. The probes at x 30 hit the middle of column 0,
    // where a text would otherwise disturb the colour.
    source.value = [](qint64, qint64) { return QVariant(); };
    GridFixture f(source, 4, QSize(400, 300));
    f.grid->setAllowHoverState(true);
    f.grid->setHoverColor(QColor(0, 0, 0xFF));
    const QRectF row3 = f.grid->rectOfRow(3);
    // The row's rectangle is in grid coordinates, with the titles included, while the event needs
    // viewport coordinates, so the point is mapped first.
    QTest::mouseMove(f.grid->viewport(), f.grid->viewport()->mapFrom(f.grid.get(), row3.center().toPoint()));
    QApplication::processEvents();
    EXPECT_EQ(f.grid->contentView()->lastMouseHoverRow(), 3);

    f.grid->setHoverStateType(1);
    QImage img = f.shot();
    // Row 3 spans y 97 to 121 in the grid, so its line is at y 120 and its centre, at 109, must
    // stay white in this style.
    EXPECT_EQ(pixel(img, QPoint(30, int(row3.bottom()) - 1)), QColor(0, 0, 0xFF)) << "one-point line under the row";
    EXPECT_EQ(pixel(img, QPoint(30, int(row3.center().y()))), QColor(0xFF, 0xFF, 0xFF));

    f.grid->setHoverStateType(0);
    img = f.shot();
    // A tenth of blue leaves red at 255 x 0.9 = 229.5, and blue stays at 255. The tolerance allows
    // for rounding in the blend. The probe 24 points lower lies in row 4 and shows that the tint
    // ends with the row.
    const QColor tinted = pixel(img, QPoint(30, int(row3.center().y())));
    // 10 % blue over white.
    EXPECT_NEAR(tinted.red(), 230, 2);
    EXPECT_NEAR(tinted.blue(), 255, 1);
    EXPECT_EQ(pixel(img, QPoint(30, int(row3.center().y()) + 24)), QColor(0xFF, 0xFF, 0xFF));
}

// Hover changes are recorded as the word, the row, then the column, so "exit 2 1" means row 2,
// column 1. Moving between cells always gives the exit of the old cell before the entry of the new
// one here, and a change of column within a row is reported without asking for a redraw.
TEST(TableGrid, HoverReportsExitThenEnterAndOnlyForRealRows)
{
    useSkin(0);
    CountingSource source;
    source.rows = 5;
    GridFixture f(source, 4, QSize(400, 300));
    f.grid->setAllowHoverState(true);
    QVTableGridContentView* view = f.grid->contentView();
    // These points are in the content's own coordinates, without the 25 points of titles, which is
    // what the hover update expects.
    auto at = [&](qint64 c, qint64 r) { return f.grid->gridGeometry().frameOfCell(c, r).center(); };
    view->updateMouseMovedState(at(1, 2));
    source.events.clear();
    const quint64 paints = view->stats().paints;
    view->updateMouseMovedState(at(1, 3));
    EXPECT_EQ(source.events, (std::vector<QString>{"exit 2 1", "enter 3 1"}));
    EXPECT_TRUE(view->qvIsDrawing()) << "a row change redraws";
    // This picture also clears the pending redraw flag. Without it the check for no redraw after
    // the next move would still see the flag set by the row change.
    f.shot();
    EXPECT_GT(view->stats().paints, paints);

    source.events.clear();
    view->updateMouseMovedState(at(2, 3));
    EXPECT_EQ(source.events, (std::vector<QString>{"exit 3 1", "enter 3 2"}));
    EXPECT_FALSE(view->qvIsDrawing()) << "same row: no redraw";

    // Below the last data row (filler rows): the hover ends, nothing is reported for them.
    source.events.clear();
    // Five rows end at 120, so y 150 is in the filler area, past the last real row.
    view->updateMouseMovedState(QPointF(30, 5 * 24 + 30));
    EXPECT_EQ(source.events, (std::vector<QString>{"exit 3 2"}));
    EXPECT_EQ(view->lastMouseHoverRow(), QVTableGrid::NotFound);

    view->updateMouseMovedState(at(0, 1));
    source.events.clear();
    // When the pointer leaves the view, the exit names the last hovered cell, here row 1 and
    // column 0, and there is no entry to follow.
    view->mouseLeft();
    EXPECT_EQ(source.events, (std::vector<QString>{"exit 1 0"}));

    // Every column frozen: no scrolled range, so no hover is reported or drawn.
    CountingSource frozen;
    frozen.rows = 5;
    frozen.frozen = 4;
    GridFixture g(frozen, 4, QSize(400, 300));
    g.grid->setAllowHoverState(true);
    // Whatever the set-up recorded is dropped first, so an empty list really means that the move
    // over a cell reported nothing.
    frozen.events.clear();
    g.grid->contentView()->updateMouseMovedState(g.grid->gridGeometry().frameOfCell(1, 2).center());
    EXPECT_EQ(frozen.events, std::vector<QString>{});
    EXPECT_EQ(g.grid->contentView()->lastMouseHoverRow(), QVTableGrid::NotFound);
}

// The pointer rests at viewport y 84, the middle of row 3. After scrolling by 5 it is over content
// y 89, still within row 3 (72 to 96). After scrolling by 53 it is over 137, which is in row 5
// (120 to 144).
TEST(TableGrid, AScrollUnderARestingPointerTakesTheHoverOffTheRowThatMovedAway)
{
    useSkin(0);
    CountingSource source;
    source.rows = 60;
    GridFixture f(source, 4, QSize(400, 300));
    f.grid->setAllowHoverState(true);
    QWidget* vp = f.grid->viewport();
    const QPoint pointer = vp->mapFrom(f.grid.get(), f.centre(1, 3));
    // The event is built by hand and sent directly, so the same position can be sent again after
    // the scroll, and in between the hover can change through the scroll alone.
    QMouseEvent move(QEvent::MouseMove, QPointF(pointer), vp->mapToGlobal(QPointF(pointer)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(vp, &move);
    ASSERT_EQ(f.grid->contentView()->lastMouseHoverRow(), 3);

    // A scroll of less than a row keeps the row under the pointer hovered.
    source.events.clear();
    f.grid->setContentOffset(QPoint(0, 5));
    EXPECT_EQ(f.grid->contentView()->lastMouseHoverRow(), 3);
    EXPECT_TRUE(source.events.empty());

    // Two rows further the pointer rests on another row: the old one is left, none is entered.
    f.grid->setContentOffset(QPoint(0, 5 + 2 * 24));
    // The scroll ends the hover but does not start one on row 5. An owner therefore sees one exit
    // and gets an entry with the next real move.
    EXPECT_EQ(f.grid->contentView()->lastMouseHoverRow(), QVTableGrid::NotFound);
    EXPECT_EQ(source.events, (std::vector<QString>{"exit 3 1"}));
    // The next move highlights the row now under the pointer.
    QApplication::sendEvent(vp, &move);
    EXPECT_EQ(f.grid->contentView()->lastMouseHoverRow(), 5);
}

// The source records the lowest and highest row and column it is asked for. The test draws at the
// top, in the middle and at the very end, and compares those records with what fits in the view.
TEST(TableGrid, OnlyTheVisibleRangeIsAskedAndNothingOutOfRange)
{
    useSkin(1);
    CountingSource source;
    source.rows = 5000;
    source.frozen = 3;
    GridFixture f(source, 30, QSize(800, 400));
    // The range is taken before drawing, so that the rows asked for can be compared with it
    // exactly.
    const qv::GridDrawRange range = f.grid->drawRange();
    source.resetCounts();
    // The flagged redraw asks for the whole range, which makes the highest row asked equal to the
    // last row of the range and not merely at most that.
    f.grid->contentView()->qvDisplayView();
    f.shot();
    EXPECT_FALSE(source.outOfRange);
    EXPECT_EQ(source.minRowAsked, 0);
    EXPECT_EQ(source.maxRowAsked, range.lastRow);
    // The titles take 25 of the 400 points. The remaining 375 hold 15 whole rows and part of
    // another, so the last index is at most 15 + 1 = 16.
    EXPECT_LE(range.lastRow, (400 - 25) / 24 + 1);
    EXPECT_LE(source.maxColumnAsked, range.lastColumn);

    // Scrolled to the middle: only the rows there.
    f.grid->scrollRowToVisibleCenter(2500);
    // Pending paints from the scroll are run before the counts are reset. Otherwise their
    // questions would be mixed with those of the picture that follows.
    QApplication::processEvents();
    source.resetCounts();
    f.shot();
    EXPECT_FALSE(source.outOfRange);
    // About 16 rows fit, roughly eight on each side of the centred row 2500, so the rows asked for
    // stay within 2490 to 2510.
    EXPECT_GE(source.minRowAsked, 2490);
    EXPECT_LE(source.maxRowAsked, 2510);
    EXPECT_TRUE(source.rowsAsked.contains(2500));

    // Scrolled to the very end: the last rows, none past them.
    f.grid->scrollToBottom();
    QApplication::processEvents();
    source.resetCounts();
    f.shot();
    EXPECT_FALSE(source.outOfRange);
    EXPECT_EQ(source.maxRowAsked, 4999);
}

// There are two kinds of paint. An ordinary one asks for values just for the cells in the painted
// area. One that follows a display request asks for the whole visible range, even when the painted
// area is a single cell.
TEST(TableGrid, AFlaggedRedrawAsksEveryVisibleValueAnOrdinaryOneOnlyThePaintedCells)
{
    useSkin(0);
    CountingSource source;
    source.rows = 8;
    GridFixture f(source, 4, QSize(400, 300));
    QVTableGridContentView* view = f.grid->contentView();
    const qv::GridDrawRange range = f.grid->drawRange();
    // First and last are inclusive in a draw range, so each count needs the added 1.
    const qint64 visibleCells = (range.lastRow - range.firstRow + 1) * (range.lastColumn - range.firstColumn + 1);
    // One cell's area painted, as an expose or a small update would.
    const QRect oneCell = f.grid->gridGeometry().frameOfCell(1, 2).toAlignedRect().adjusted(1, 1, -2, -2);

    QImage image(view->size(), QImage::Format_ARGB32);
    // Rendering with a region paints at once, without the event loop, and restricts the paint to
    // that region.
    auto paintOneCell = [&] { view->render(&image, oneCell.topLeft(), QRegion(oneCell)); };
    // A display request left over from the set-up must be painted first, or the first paint below
    // would count as a flagged one.
    QApplication::processEvents();
    source.resetCounts();
    paintOneCell();
    EXPECT_EQ(source.valuesAsked, 1) << "an ordinary redraw asks only for the cell it paints";

    source.resetCounts();
    view->qvDisplayView();
    paintOneCell();
    EXPECT_EQ(source.valuesAsked, visibleCells) << "a flagged redraw asks for every cell of the range";
    // One paint uses up the request, even though it covered just one cell, so the next paint is an
    // ordinary one again.
    EXPECT_FALSE(view->qvIsDrawing());
}

// This holds only if a flagged pass asks for the values before it chooses the backgrounds. Were
// the backgrounds read first, the pass would paint the highlights as they stood before the values
// were asked for.
TEST(TableGrid, AHighlightThatAValueStartsOrEndsIsPaintedInTheSamePass)
{
    // An owner that detects changes while it answers values, as a market list's moving prices
    // do: asking the value of a watched cell starts or ends its highlight.
    useSkin(0);
    CountingSource source;
    source.rows = 6;
    const QColor rise(0xE0, 0x20, 0x20);
    // Cell (1, 3) is in the selected row and cell (1, 2) is not, so both colours that can lie
    // under a highlight are covered.
    QSet<QPair<qint64, qint64>> watched{{1, 2}, {1, 3}};
    bool highlightOnAsk = false;
    // The function changes the source's highlights while the grid is painting. It captures by
    // reference, so flipping the switch between two passes changes what the next questions do.
    source.value = [&](qint64 c, qint64 r) {
        if (watched.contains({c, r})) {
            if (highlightOnAsk)
                source.blink[{c, r}] = rise;
            else
                source.blink.remove({c, r});
        }
        return QVariant(QStringLiteral("%1:%2").arg(c).arg(r));
    };
    GridFixture f(source, 4, QSize(400, 300));
    f.grid->setSelectedRowIndexes({3});
    QVTableGridContentView* view = f.grid->contentView();
    QImage image(view->size(), QImage::Format_ARGB32);
    // A point 3 pixels inside the cell's corner is clear of the text and the lines. The picture
    // holds the content view alone, so no title height is added.
    const auto corner = [&](qint64 c, qint64 r) {
        return f.grid->gridGeometry().frameOfCell(c, r).topLeft().toPoint() + QPoint(3, 3);
    };
    // The order matters: the mode is set first, then the request is flagged, then the pass is
    // painted synchronously. Nothing else can paint in between and use up the flag.
    const auto flaggedPass = [&](bool highlight) {
        highlightOnAsk = highlight;
        view->qvDisplayView();
        view->render(&image);
    };
    QApplication::processEvents();
    flaggedPass(true);
    EXPECT_EQ(pixel(image, corner(1, 2)), rise) << "a change seen in a pass is painted in it";
    EXPECT_EQ(pixel(image, corner(1, 3)), rise) << "over the selection too";
    flaggedPass(false);
    EXPECT_EQ(pixel(image, corner(1, 2)), QColor(0xFF, 0xFF, 0xFF)) << "a highlight ended in a pass is gone in it";
    EXPECT_EQ(pixel(image, corner(1, 3)), QColor(0x20, 0x40, 0xA0)) << "the selection shows again";
    EXPECT_EQ(pixel(image, corner(2, 2)), QColor(0xFF, 0xFF, 0xFF)) << "its neighbours are untouched";
}

// With no rows the content is still as high as the viewport, and filler cells carry the lines. No
// value may be asked for, because no row exists to ask about.
TEST(TableGrid, AGridWithoutRowsShowsARuledAreaFillingTheView)
{
    useSkin(0);
    CountingSource source;
    source.rows = 0;
    GridFixture f(source, 3, QSize(400, 300));
    // An empty run is the not-found index with length 0, not row 0 with length 0.
    EXPECT_EQ(f.grid->rowsInRect(f.grid->visibleRect()), (qv::GridRowRun{QVTableGrid::NotFound, 0}));
    EXPECT_EQ(f.grid->contentSize().height(), f.grid->viewport()->height());
    EXPECT_EQ(source.valuesAsked, 0);
    const QImage img = f.shot();
    const int top = f.grid->viewport()->y();
    // Filler cells below: grid lines at each row bottom of column 0.
    EXPECT_EQ(pixel(img, QPoint(30, top + 23)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(pixel(img, QPoint(30, top + 12)), QColor(0xFF, 0xFF, 0xFF));
    // Right-hand filler beyond the last column (x 180 ...) carries the row lines too.
    EXPECT_EQ(pixel(img, QPoint(300, top + 23)), QColor(0xC0, 0xC0, 0xC0));
    // The view is 400 points wide, so 399 is its last pixel. The filler closes there with a line
    // like any other cell.
    EXPECT_EQ(pixel(img, QPoint(399, top + 12)), QColor(0xC0, 0xC0, 0xC0)) << "its right line at the visible edge";
    EXPECT_GT(f.grid->contentView()->stats().fillerCellsDrawn, 0u);

    // A click there selects nothing but still reaches the delegate.
    source.events.clear();
    // The point would lie in row 1 (24 to 48) if there were rows, so this also shows that a
    // position is not turned into a row that does not exist.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_TRUE(f.grid->selectedRowIndexes().empty());
    EXPECT_EQ(source.events, (std::vector<QString>{"click"}));
}

// The first request in a quiet time draws at once. Further requests inside the 0.4 s interval
// share one draw at its end, and they do not push that draw back. A steady stream of requests
// therefore cannot put off the drawing for ever.
TEST(TableGrid, LimitedReloadDrawsAtOnceThenOnceAtTheEndOfTheInterval)
{
    useSkin(0);
    CountingSource source;
    GridFixture f(source, 3, QSize(300, 200));
    auto timer = std::make_unique<ManualTimer>();
    // The grid takes ownership of the timer below. This plain pointer is kept to drive the clock
    // and is valid as long as the grid keeps that timer.
    ManualTimer* clock = timer.get();
    f.grid->setRedrawTimer(std::move(timer));
    QSignalSpy draws(f.grid.get(), &QVTableGrid::limitedRedrawDrawn);
    const QDateTime start = clock->clock;

    for (int i = 0; i < 10; ++i) {
        // The requests come at 0, 10, and so on up to 90 ms. The one at 0 draws, the one at 10
        // schedules the draw at 400, and the other eight add nothing.
        clock->advanceTo(start.addMSecs(i * 10)); // ten calls within 0.1 s
        f.grid->reloadVisibleLimited();
    }
    EXPECT_EQ(draws.count(), 1) << "the first draws at once";
    EXPECT_EQ(clock->begun, 1) << "one trailing draw, never moved";
    EXPECT_EQ(clock->pendingAt, start.addMSecs(400)) << "0.4 s after the first";
    // One millisecond short of the end must not draw yet, while the step to 400 does.
    clock->advanceTo(start.addMSecs(399));
    EXPECT_EQ(draws.count(), 1);
    clock->advanceTo(start.addMSecs(400));
    EXPECT_EQ(draws.count(), 2);
    EXPECT_EQ(clock->last, start.addMSecs(400));

    // After a quiet interval the next request draws at once again.
    clock->advanceTo(start.addMSecs(900));
    f.grid->reloadVisibleLimited();
    EXPECT_EQ(draws.count(), 3);

    // Forbidden: neither the immediate nor the trailing draw happens.
    f.grid->setForbidLimitedReloadToDraw(true);
    // Without the ban, the request at 2000 would draw at once and the one at 2010 would schedule a
    // draw for 2400. The clock then passes that time to show that neither took place.
    clock->advanceTo(start.addMSecs(2000));
    f.grid->reloadVisibleLimited();
    clock->advanceTo(start.addMSecs(2010));
    f.grid->reloadVisibleLimited();
    clock->advanceTo(start.addMSecs(3000));
    EXPECT_EQ(draws.count(), 3);
}

// The decision is a plain function of the time since the last draw, the interval, and whether a
// draw is already scheduled, so it can be tested without a grid or a timer.
TEST(TableGrid, LimitedReloadSurvivesAClockSetBack)
{
    // A clock set back an hour gives an elapsed time of -3600 s. Interval minus elapsed would be a
    // wait of 3600.4 s, so the delay is capped at the interval.
    qv::GridReloadDecision d = qv::decideLimitedReload(-3600, 0.4, false);
    EXPECT_TRUE(d.scheduleTrailing);
    EXPECT_DOUBLE_EQ(d.delay, 0.4) << "never later than one interval";
    // An early request with a draw already scheduled changes nothing. At exactly 0.4 s the
    // interval counts as over and the request draws, scheduled draw or not.
    EXPECT_EQ(qv::decideLimitedReload(0.1, 0.4, true), qv::GridReloadDecision{});
    EXPECT_TRUE(qv::decideLimitedReload(0.4, 0.4, true).drawNow);
}

// Here the grid keeps its own timer. The fixed clock puts the second request at 0 s after the
// first. With a running clock, a pause of over 50 ms between the two calls would let both draw at
// once and break the count of 1.
TEST(TableGrid, TheDefaultThrottleRunsOnTheDelayModel)
{
    useSkin(0);
    CountingSource source;
    GridFixture f(source, 3, QSize(300, 200));
    QSignalSpy draws(f.grid.get(), &QVTableGrid::limitedRedrawDrawn);
    // The two calls come at one moment of the model's clock, however slowly the machine runs.
    const QDateTime moment = QDateTime::currentDateTimeUtc();
    f.grid->delayModel()->setClock([moment] { return moment; });
    f.grid->reloadVisibleLimited(0.05);
    f.grid->reloadVisibleLimited(0.05);
    EXPECT_EQ(draws.count(), 1);
    EXPECT_TRUE(f.grid->delayModel()->isDelaying());
    // The trailing draw waits in real time, so the spy has to run the event loop until the signal
    // arrives. The deadline is far longer than the 0.05 s delay and matters just when no signal
    // comes.
    EXPECT_TRUE(draws.wait(qvtest::deadlineMs(5000)));
    EXPECT_EQ(draws.count(), 2);
}

// The resize call takes a change in width, not a new width, and the result is held between the
// column's limits: 60 - 1000 stops at 25, and 25 + 1000 stops at 400. The owner is told when the
// width really changed.
TEST(TableGrid, ColumnResizeStopsAtItsLimitsAndReportsOnlyChanges)
{
    useSkin(0);
    CountingSource source;
    GridFixture f(source, 4, QSize(400, 300));
    QVGridColumn& col = *f.columns->at(1);
    const double contentBefore = f.grid->contentSize().width();
    f.grid->resizeColumnWithIndex(1, -1000);
    EXPECT_EQ(col.currentWidth(), 25.0);
    EXPECT_EQ(source.resizes, 1);
    f.grid->resizeColumnWithIndex(1, -1000);
    EXPECT_EQ(source.resizes, 1) << "unchanged: no callback";
    f.grid->resizeColumnWithIndex(1, 1000);
    EXPECT_EQ(col.currentWidth(), 400.0);
    EXPECT_EQ(source.resizes, 2);
    EXPECT_EQ(f.grid->rectOfColumn(2).x(), 60.0 + 400.0);
    // The columns now add up to 60 + 400 + 60 + 60 = 580, more than the 400 points of the grid, so
    // the content has to grow.
    EXPECT_GT(f.grid->contentSize().width(), contentBefore);
    f.grid->resizeColumnWithIndex(7, 10); // no such column
    EXPECT_EQ(source.resizes, 2);

    // The owner may forbid a resize. The width then stays at 60 although 90 would be within the
    // limits.
    struct Refusing : CountingSource {
        bool tableGridShouldResizeColumnWithIndex(QVTableGrid*, qint64) override { return false; }
    } refusing;
    GridFixture g(refusing, 2, QSize(300, 200));
    g.grid->resizeColumnWithIndex(0, 30);
    EXPECT_EQ(g.columns->at(0)->currentWidth(), 60.0);
}

// The last 6 points of a title form its resize zone. A press there starts a drag, and the column's
// width follows the distance the pointer moves: from 117 to 147 is 30, so 60 becomes 90.
TEST(TableGrid, DraggingATitleBorderResizesTheColumnLeftOfThePointer)
{
    useSkin(0);
    CountingSource source;
    GridFixture f(source, 4, QSize(400, 300));
    QVTableGridHeaderView* header = f.grid->columnHeaderView();
    // Column 1 spans 60..120: its zone is 114..120.
    EXPECT_TRUE(header->isInResizeZone(QPointF(117, 10)));
    EXPECT_FALSE(header->isInResizeZone(QPointF(100, 10)));
    // Column 3 is selected beforehand. If the press at 117 were taken as a click, the selection
    // would move to column 1 and the check below would notice.
    f.grid->setSelectedColumnIndexes({3});
    source.events.clear();
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(117, 10));
    // The move carries the left button as held, which sets a drag apart from a pointer merely
    // passing over the titles.
    QMouseEvent move(QEvent::MouseMove, QPointF(147, 10), header->mapToGlobal(QPointF(147, 10)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(147, 10));
    EXPECT_EQ(f.columns->at(1)->currentWidth(), 90.0);
    EXPECT_EQ(f.grid->selectedColumnIndexes(), (qv::IndexSet{3})) << "a resize selects nothing";
    EXPECT_EQ(std::count(source.events.begin(), source.events.end(), QStringLiteral("selection")), 0);

    // A plain click on a title selects its column.
    QTest::mouseMove(header, QPoint(20, 10));
    // Position 20 is outside the zone of column 0 (54 to 60), so this press counts as a click on
    // the title.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(f.grid->selectedColumnIndexes(), (qv::IndexSet{0}));
}

// The strip must be as wide as the whole grid in either scroller style: with a legacy scroller the
// viewport gives up the bar's width and the strip adds it back, and with an overlay one nothing is
// given up.
TEST(TableGrid, TheTitleStripSpansTheVerticalScroller)
{
    useSkin(0);
    CountingSource source;
    source.rows = 200;
    GridFixture f(source, 3, QSize(400, 300));
    QVTableGridHeaderView* header = f.grid->columnHeaderView();
    for (auto style : {QVScroller::Legacy, QVScroller::Overlay}) {
        f.grid->setScrollerStyle(style);
        // The new style is laid out before the widths are read.
        QApplication::processEvents();
        ASSERT_TRUE(f.grid->verticalScrollBar()->isVisible());
        // A legacy scroller takes room beside the content, an overlay one floats over it; the
        // title strip spans both.
        const int room = style == QVScroller::Legacy ? f.grid->verticalScrollBar()->width() : 0;
        EXPECT_EQ(f.grid->viewport()->width(), 400 - room) << style;
        EXPECT_EQ(header->width(), f.grid->viewport()->width() + room) << style;
        // The filler after the last title reaches the strip's right edge, above the scroller.
        const QRectF filler = header->fillerRect();
        // Three titles of 60 points end at 180, and the filler takes over from there.
        EXPECT_EQ(filler.left(), 180.0);
        EXPECT_EQ(filler.right(), double(header->width()));
        EXPECT_GE(f.grid->verticalScrollBar()->mapTo(f.grid.get(), QPoint(0, 0)).y(), 25) << "the scroller starts below the titles";
    }
}

// Twelve columns of 60 make 720 points in a view of 400, so an offset of 200 is within reach. The
// frozen columns keep x 0 to 180, while column 3 moves from 180 to -20 and slides under them.
TEST(TableGrid, ScrollingKeepsTitlesAndFrozenColumnsInStep)
{
    useSkin(0);
    CountingSource source;
    source.rows = 50;
    source.frozen = 3;
    GridFixture f(source, 12, QSize(400, 300));
    const QRectF col0 = f.grid->rectOfColumn(0);
    const QRectF col3 = f.grid->rectOfColumn(3);
    f.grid->setContentOffset(QPoint(200, 0));
    EXPECT_EQ(f.grid->headerOffsetX(), 200.0);
    EXPECT_EQ(f.grid->rectOfColumn(0).x(), col0.x());
    EXPECT_EQ(f.grid->rectOfColumn(3).x(), col3.x() - 200);
    EXPECT_EQ(f.grid->headerRectOfColumn(0).x(), 0.0);
    EXPECT_EQ(f.grid->headerRectOfColumn(3).x(), col3.x() - 200);
    // Content x here is 10 + 200 = 210, which belongs to column 3. The frozen columns must be
    // looked up first to get 0.
    EXPECT_EQ(f.grid->columnAtPoint(QPointF(10, 100)), 0) << "the frozen column, not the one beneath";
    EXPECT_EQ(f.grid->columnAtPoint(QPointF(10, 10)), 0) << "also over its title";

    // Scrolling over the titles moves the content with them.
    f.grid->setHeaderOffsetX(90);
    EXPECT_EQ(f.grid->contentOffset().x(), 90.0);

    // A click on a frozen column selects it, never the scrolled column under it.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, QPoint(70, 30));
    EXPECT_EQ(f.grid->selectedColumnIndexes(), (qv::IndexSet{1}));
}

// The clicks build on one another, as each check relies on the selection left by the step before
// or set just above it.
TEST(TableGrid, ClicksSelectRowsAndReachTheDelegateFirst)
{
    useSkin(0);
    CountingSource source;
    source.rows = 20;
    GridFixture f(source, 4, QSize(400, 400));
    QWidget* vp = f.grid->viewport();
    auto cellPoint = [&](qint64 c, qint64 r) { return vp->mapFrom(f.grid.get(), f.centre(c, r)); };
    source.events.clear();
    QTest::mouseClick(vp, Qt::LeftButton, {}, cellPoint(2, 3));
    ASSERT_GE(source.events.size(), 2u);
    // An owner can count on hearing of the click while the old selection is still in place.
    EXPECT_EQ(source.events.front(), QStringLiteral("click")) << "the click comes before the selection";
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{3}));
    EXPECT_EQ(f.grid->selectedColumnIndexes(), (qv::IndexSet{2}));

    f.grid->setSelectedRowIndexes({5, 6, 7});
    // Shift extends from the lowest selected row, 5, to the clicked row 2. Rows 6 and 7 drop out,
    // because the range replaces the selection instead of adding to it.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, cellPoint(0, 2));
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{2, 3, 4, 5})) << "from the first selected row";

    f.grid->setSelectedRowIndexes({4});
    // Control switches a row on or off, except that the last selected row cannot be switched off,
    // so a click never leaves the selection empty this way. Once row 9 has joined it, row 4 can be
    // removed.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, cellPoint(0, 4));
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{4})) << "the only selected row stays";
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, cellPoint(0, 9));
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{4, 9}));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, cellPoint(0, 4));
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{9}));

    f.grid->setAllowsMultipleSelection(false);
    // With multiple selection off, the Shift key is ignored and the clicked row becomes the whole
    // selection.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, cellPoint(1, 1));
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{1}));

    // A double click: its first press selects, its second reports the double click.
    QTest::mouseClick(vp, Qt::LeftButton, {}, cellPoint(1, 6));
    // The events of the first press are dropped here, so the count below covers the double click
    // alone.
    source.events.clear();
    QTest::mouseDClick(vp, Qt::LeftButton, {}, cellPoint(1, 6));
    EXPECT_EQ(std::count(source.events.begin(), source.events.end(), QStringLiteral("double")), 1);
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{6}));

    source.events.clear();
    QTest::mousePress(vp, Qt::RightButton, {}, cellPoint(1, 6));
    EXPECT_EQ(source.events, (std::vector<QString>{"right"}));
}

// A press within the button's frame goes to the button's callback in place of the owner's click,
// and the row is selected all the same. A press elsewhere in the same cell is an ordinary click.
TEST(TableGrid, AButtonCellTakesAPressOnItsButton)
{
    useSkin(0);
    CountingSource source;
    source.rows = 5;
    GridFixture f(source, 3, QSize(400, 300));
    auto button = std::make_unique<QVButtonActionCell>();
    button->setButtonImage(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVMarket_quotes_add")));
    button->setButtonFrame(QRectF(20, 2, 20, 20)); // (60 - 20) / 2, (24 - 20) / 2
    std::vector<std::pair<qint64, qint64>> clicked;
    // The callback holds a reference to the local list, so the list has to live as long as clicks
    // can reach the cell. The cell itself passes to the column on the next line.
    button->setClicButtonBlock([&](qint64 c, qint64 r) { clicked.emplace_back(c, r); });
    f.columns->at(0)->setDataCell(std::move(button));
    QWidget* vp = f.grid->viewport();
    const QRectF cell = f.grid->frameOfCellAtColumn(0, 4);

    source.events.clear();
    // The point (30, 12) is in the button's frame, which covers x 20 to 40 and y 2 to 22 of the
    // cell. The later click at x 5 is to its left.
    QTest::mouseClick(vp, Qt::LeftButton, {}, vp->mapFrom(f.grid.get(), (cell.topLeft() + QPointF(30, 12)).toPoint()));
    EXPECT_EQ(clicked, (std::vector<std::pair<qint64, qint64>>{{0, 4}}));
    EXPECT_EQ(std::count(source.events.begin(), source.events.end(), QStringLiteral("click")), 0) << "taken by the button";
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{4})) << "the row is still selected";

    source.events.clear();
    QTest::mouseClick(vp, Qt::LeftButton, {}, vp->mapFrom(f.grid.get(), (cell.topLeft() + QPointF(5, 12)).toPoint()));
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(source.events.front(), QStringLiteral("click"));
}

// A page is the height of the viewport, here 265 - 25 = 240 points or ten rows. The keys move the
// offset and leave the selection alone, and the offset stays between 0 and 24000 - 240 = 23760.
TEST(TableGrid, PageAndHomeEndKeysScrollWithoutSelecting)
{
    useSkin(0);
    CountingSource source;
    source.rows = 1000;
    GridFixture f(source, 3, QSize(300, 265)); // 240 points of rows
    const double page = f.grid->viewport()->height();
    QTest::keyClick(f.grid.get(), Qt::Key_PageDown);
    EXPECT_EQ(f.grid->contentOffset().y(), page);
    QTest::keyClick(f.grid.get(), Qt::Key_PageUp);
    // The second Page Up starts at the top already, and the offset must not go below 0.
    QTest::keyClick(f.grid.get(), Qt::Key_PageUp);
    EXPECT_EQ(f.grid->contentOffset().y(), 0.0);
    QTest::keyClick(f.grid.get(), Qt::Key_End);
    EXPECT_EQ(f.grid->contentOffset().y(), 24000.0 - page);
    QTest::keyClick(f.grid.get(), Qt::Key_PageDown);
    EXPECT_EQ(f.grid->contentOffset().y(), 24000.0 - page) << "stays on the last full page";
    QTest::keyClick(f.grid.get(), Qt::Key_Home);
    EXPECT_EQ(f.grid->contentOffset().y(), 0.0);
    EXPECT_TRUE(f.grid->selectedRowIndexes().empty());

    f.grid->scrollRowToVisible(500);
    // Row 500 is below the view, so the grid scrolls just far enough to put its bottom edge at the
    // bottom of the view: 501 x 24 - 240 = 11784.
    EXPECT_EQ(f.grid->contentOffset().y(), 501 * 24.0 - page);
    f.grid->scrollRowToVisible(5000); // no such row
    EXPECT_EQ(f.grid->contentOffset().y(), 501 * 24.0 - page);
}

// Without column objects a reload returns early and leaves selections and counts untouched. With
// them it clears both selections and takes the row count from the source.
TEST(TableGrid, ReloadDataNeedsColumnsAndClearsTheSelection)
{
    useSkin(0);
    CountingSource source;
    // The source is declared before the grid, so it is destroyed after it. The grid is handed a
    // plain pointer and must not outlive a source that is not a QObject.
    QVTableGrid grid;
    grid.setDataSource(&source);
    grid.setSelectedRowIndexes({1});
    grid.reloadData();
    EXPECT_EQ(grid.selectedRowIndexes(), (qv::IndexSet{1})) << "no columns: nothing changes";
    EXPECT_EQ(grid.selectedColumnIndexes(), (qv::IndexSet{0}));
    EXPECT_EQ(grid.numberOfRows(), 0);

    grid.setGridColumns(makeColumns(2));
    grid.reloadData();
    EXPECT_TRUE(grid.selectedRowIndexes().empty());
    EXPECT_TRUE(grid.selectedColumnIndexes().empty());
    EXPECT_EQ(grid.numberOfRows(), 10);
    EXPECT_EQ(grid.numberOfColumns(), 2);
}

// The source may announce more columns than there are column objects, here five against two. The
// extra ones get a title letter counted from A, so column 3 is D, and report a width of 60.
TEST(TableGrid, ColumnsBeyondTheObjectsGetRectanglesWidthsAndLetters)
{
    useSkin(0);
    CountingSource source;
    source.columns = 5;
    source.frozen = 9; // more than there are columns
    GridFixture f(source, 2, QSize(500, 200));
    // The frozen count is cut to the number of columns, so 9 becomes 5.
    EXPECT_EQ(f.grid->numberOfFreezedColumns(), 5);
    EXPECT_EQ(f.grid->headerStringForColumn(0), QStringLiteral("T0"));
    EXPECT_EQ(f.grid->headerStringForColumn(3), QStringLiteral("D"));
    EXPECT_EQ(f.grid->widthForColumn(4), 60.0);
    // The start of 120 is the combined width of the two column objects, 2 x 60.
    EXPECT_EQ(f.grid->gridGeometry().rectOfColumn(3).x(), 120.0);
    source.resetCounts();
    f.grid->contentView()->qvDisplayView();
    f.shot();
    EXPECT_FALSE(source.outOfRange);
    EXPECT_LE(source.maxColumnAsked, 4);
}

// Columns wider than the grid: the sideways scroll bar is drawn below the rows (not faded out
// until the pointer finds it, not over the last row), so that the column under the right edge
// reads as scrolled out; columns that fit show none; an owner may still choose the overlay style.
TEST(TableGrid, ASidewaysScrollBarStaysInSightWhileColumnsReachPastTheGrid)
{
    useSkin(0);
    struct Case {
        int columns;
        bool overlayAsked;
        bool inSight;
    };
    // Twelve columns take 720 points and need the bar in a grid of 400, while four take 240 and do
    // not. The third case needs it too, but asks for the overlay style, which is not in sight at
    // rest.
    for (const Case c : {Case{12, false, true}, Case{4, false, false}, Case{12, true, false}}) {
        SCOPED_TRACE(c.columns);
        CountingSource source;
        GridFixture f(source, c.columns, QSize(400, 200), 60);
        if (c.overlayAsked) {
            f.grid->setScrollerStyle(QVScroller::Overlay);
            QApplication::processEvents();
        }
        const auto* bar = qobject_cast<const QVScroller*>(f.grid->horizontalScrollBar());
        ASSERT_NE(bar, nullptr);
        // Being visible as a widget is not enough. The bar must also have a range to scroll, a
        // fully opaque knob and a thickness, since an overlay bar can be faded or thin while Qt
        // still calls it visible.
        const bool shown = bar->isVisible() && bar->maximum() > 0 && bar->knobAlpha() == 1.0 && !bar->isZeroThickness();
        EXPECT_EQ(shown, c.inSight);
        // Both positions are compared in global coordinates, as the two widgets have different
        // parents or origins. The bottom of the viewport may touch the top of the bar but not pass
        // it.
        if (shown)
            EXPECT_LE(f.grid->viewport()->mapToGlobal(QPoint(0, f.grid->viewport()->height())).y(), bar->mapToGlobal(QPoint(0, 0)).y());
    }
}

// The source supplies a row count and no values. The grid is drawn twice, the second time after a
// display request, so the missing method is met many times and a warning per cell or per pass
// would push the count above one.
TEST(TableGrid, AMissingValueMethodIsLoggedOnceAndDrawsEmpty)
{
    useSkin(0);
    struct NoValues : QVTableGridDataSource {
        qint64 numberOfRowsInTableGrid(QVTableGrid*) override { return 30; }
    } source;
    // The message handler must be a plain function pointer, and just a lambda without captures
    // converts to one, so the counter is static. It is set to 0 each time because a static keeps
    // its value when the test is repeated in one process.
    static int warnings = 0;
    warnings = 0;
    auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
        if (msg.contains(QStringLiteral("does not implement tableGrid:objectValueForColumn:row:")))
            ++warnings;
    });
    {
        // The grid lives in an inner block, so its destruction still happens under the counting
        // handler, before the previous one is put back.
        QVTableGrid grid;
        grid.setGridColumns(makeColumns(3));
        grid.setDataSource(&source);
        grid.resize(300, 300);
        grid.show();
        grid.reloadData();
        grid.grab();
        grid.contentView()->qvDisplayView();
        grid.grab();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 1);
}

// A new selection passes through two questions: the first may refuse it, and the second may
// replace it with another set. The result is stored and reported if it differs from the current
// one.
TEST(TableGrid, SelectionNotificationsAndTheDelegatesSay)
{
    useSkin(0);
    struct Picky : CountingSource {
        bool tableGridShouldSelectRowsAtIndexPath(QVTableGrid*, const qv::IndexSet& rows) override { return !rows.count(0); }
        qv::IndexSet tableGridWillSelectRowsAtIndexPath(QVTableGrid*, const qv::IndexSet& rows) override
        {
            qv::IndexSet out = rows;
            out.insert(99);
            return out;
        }
    } source;
    GridFixture f(source, 2, QSize(300, 200));
    source.events.clear();
    f.grid->setSelectedRowIndexes({0});
    EXPECT_TRUE(f.grid->selectedRowIndexes().empty()) << "refused";
    f.grid->setSelectedRowIndexes({3});
    // Row 99 is past the ten rows of the source and is kept as the owner returned it.
    EXPECT_EQ(f.grid->selectedRowIndexes(), (qv::IndexSet{3, 99}));
    EXPECT_EQ(source.events, (std::vector<QString>{"selection"}));
    // The owner's answer equals the stored set, so no second report goes out. Comparing the
    // result, not the call, prevents repeated notifications.
    f.grid->setSelectedRowIndexes({3, 99});
    EXPECT_EQ(source.events.size(), 1u) << "equal content: nothing";

    // A new delegate takes over the notifications.
    CountingSource other;
    // The delegate is separate from the data source: the old source keeps supplying the data but
    // hears no more of the selection.
    f.grid->setDelegate(&other);
    f.grid->setSelectedColumnIndexes({1});
    EXPECT_EQ(source.events.size(), 1u);
    EXPECT_EQ(other.events, (std::vector<QString>{"selection"}));
}

// An owner that is also a QObject may be destroyed before the grid. Both pointers then read as
// null, a reload finds no rows, and painting must cope without a source.
TEST(TableGrid, AQObjectOwnerIsHeldWeakly)
{
    useSkin(0);
    struct Owner : QObject, CountingSource {};
    auto owner = std::make_unique<Owner>();
    QVTableGrid grid;
    grid.setGridColumns(makeColumns(2));
    grid.setDataSource(owner.get());
    grid.setDelegate(owner.get());
    EXPECT_EQ(grid.dataSource(), owner.get());
    owner.reset();
    EXPECT_EQ(grid.dataSource(), nullptr);
    EXPECT_EQ(grid.delegate(), nullptr);
    grid.resize(200, 200);
    grid.reloadData();
    EXPECT_EQ(grid.numberOfRows(), 0);
    grid.grab();
}

// The dragging flag chooses between two kinds of mark: a line between columns or rows when it is
// on, and a frame round one cell when it is off.
TEST(TableGrid, DropMarksShowWhereColumnsRowsOrOutsideDataWouldLand)
{
    useSkin(0);
    CountingSource source;
    source.rows = 4;
    GridFixture f(source, 3, QSize(400, 300));
    auto timer = std::make_unique<ManualTimer>();
    f.grid->setRedrawTimer(std::move(timer));
    QVTableGridContentView* view = f.grid->contentView();
    const QColor mark = qv::gridThemeColor(qv::GridThemeRole::DropMark);
    const int top = f.grid->viewport()->y();

    view->setDraggingColumnOrRow(true);
    // A drop index names the gap before that column, so 3 is the gap after the last of three
    // columns. The line lies at the end of the column before it, at 3 x 60 - 1 = 179, and for
    // index 1 at 59.
    view->setDropColumn(3); // after the last column: its right edge
    QImage img = f.shot();
    EXPECT_EQ(QColor(img.pixel(179, top + 30)), mark);
    view->setDropColumn(1);
    img = f.shot();
    EXPECT_EQ(QColor(img.pixel(59, top + 30)), mark);

    // The column target is cleared first, so that the row line is the one mark left to draw.
    view->setDropColumn(QVTableGrid::NotFound);
    view->setDropRow(4); // under the last row
    img = f.shot();
    // A row's drop line is in the platform's selection highlight, a column's in the mark colour.
    const QColor rowMark = f.grid->palette().color(QPalette::Active, QPalette::Highlight);
    // If the platform's highlight happened to equal the mark colour, the next check could not tell
    // the two marks apart, so the test stops here.
    ASSERT_NE(rowMark, mark);
    EXPECT_EQ(QColor(img.pixel(100, top + 4 * 24 - 1)), rowMark);

    // An outside drop: a frame around the target cell.
    view->setDraggingColumnOrRow(false);
    view->setDropColumn(1);
    view->setDropRow(2);
    img = f.shot();
    // Cell (1, 2) spans x 60 to 120 and y 48 to 72 of the content. The first probe is on its left
    // edge, and the second, at (100, 52), is inside and must stay uncoloured.
    EXPECT_EQ(QColor(img.pixel(60, top + 48 + 12)), mark);
    EXPECT_EQ(QColor(img.pixel(100, top + 52)), QColor(0xFF, 0xFF, 0xFF));
}

// The strip of 25 points sits on top of a title row of 25, so the rows start at 50 and 250 of the
// 300 points are left for them.
TEST(TableGrid, CustomHeaderStripSitsAboveTheTitles)
{
    useSkin(0);
    CountingSource source;
    QVTableGrid grid(nullptr, true);
    grid.setGridColumns(makeColumns(3));
    grid.setDataSource(&source);
    grid.resize(300, 300);
    grid.show();
    grid.reloadData();
    EXPECT_EQ(grid.customHeaderHeight(), 25.0);
    EXPECT_EQ(grid.tableGridColumeHeaderHeight(), 50.0);
    ASSERT_NE(grid.customColumeHeader(), nullptr);
    EXPECT_EQ(grid.customColumeHeader()->geometry(), QRect(0, 0, 300, 25));
    EXPECT_EQ(grid.columnHeaderView()->y(), 25);
    EXPECT_EQ(grid.viewport()->y(), 50);
    const QRectF col = grid.rectOfColumn(1);
    // A column's rectangle begins at the title row, not at the strip above it, which is why its y
    // is 25.
    EXPECT_EQ(col.y(), 25.0);
    EXPECT_EQ(col.height(), 25.0 + 250.0) << "the title row and the content's height";
    source.rows = 100;
    grid.reloadData();
    // A hundred rows are 2400 points high, and the height is cut to the grid's 300.
    EXPECT_EQ(grid.rectOfColumn(1).height(), 300.0) << "limited to the grid's height";
    EXPECT_EQ(grid.headerRectOfCorner(), QRectF(0, 0, 0, 50));

    // Turning the style off takes the strip's height away and moves the rows up to 25.
    grid.setIsCustomedHeaderStyle(false);
    EXPECT_EQ(grid.customHeaderHeight(), 0.0);
    EXPECT_EQ(grid.viewport()->y(), 25);
    grid.setCustomHeaderHeight(40); // ignored while the style is off
    EXPECT_EQ(grid.customHeaderHeight(), 0.0);
}

// Two changes of offset in quick succession belong to one scroll, so there is one begin and a
// report for each change. The end comes later, once the event loop has run, which is why the first
// check can be exact.
TEST(TableGrid, ScrollingIsReportedAsBeginContinueAndEnd)
{
    useSkin(0);
    struct Watcher : QVTableGridScrollViewDelegate {
        std::vector<QString> events;
        void gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*) override { events.push_back(QStringLiteral("begin")); }
        void gridTableScrollViewDidScroll(QVTableGrid*, QWidget*) override { events.push_back(QStringLiteral("did")); }
        void gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*) override { events.push_back(QStringLiteral("end")); }
    } watcher;
    CountingSource source;
    source.rows = 500;
    GridFixture f(source, 3, QSize(300, 300));
    f.grid->setScrollViewDelegate(&watcher);
    f.grid->setContentOffset(QPoint(0, 240));
    f.grid->setContentOffset(QPoint(0, 480));
    EXPECT_EQ(watcher.events, (std::vector<QString>{"begin", "did", "did"}));
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.events.empty() && watcher.events.back() == QStringLiteral("end"), 5000);
    // The owner then asks for the rows in view.
    const qv::GridRowRun run = f.grid->rowsInRect(f.grid->visibleRect());
    EXPECT_EQ(run.location, 20);
    // The offset of 480 puts row 20 at the top. The 275 points left below the titles hold eleven
    // and a half rows, and the division rounds up: (275 + 23) / 24 = 12.
    EXPECT_EQ(run.length, (300 - 25 + 23) / 24);
}

// One row of a different height is enough to rule out plain multiplication by 24: row 2 starts at
// 48 + 24 = 72 below the titles, and the content is 48 + 99 x 24 = 2424 high.
TEST(TableGrid, VariableRowHeightsFromTheDelegate)
{
    useSkin(0);
    struct Tall : CountingSource {
        std::optional<double> tableGridHeightOfRow(QVTableGrid*, qint64 row) override { return row == 0 ? 48.0 : 24.0; }
    } source;
    source.rows = 100;
    GridFixture f(source, 3, QSize(300, 300));
    EXPECT_EQ(f.grid->heightForRow(0), 48.0);
    EXPECT_EQ(f.grid->rectOfRow(2).y(), 25.0 + 48 + 24);
    EXPECT_EQ(f.grid->contentSize().height(), 48.0 + 99 * 24);
    // The point is 50 points into the rows, within row 1 (48 to 72). Even heights of 24 would have
    // given row 2.
    EXPECT_EQ(f.grid->rowAtPoint(QPointF(10, 25 + 50)), 1);
}

TEST(TableGrid, ACopyingScrollCopiesTheTitlesAndGrownColumnsRedrawOnlyTheirOwn)
{
    useSkin(0);
    CountingSource source;
    source.rows = 5; // no vertical scroller
    source.columns = 30;
    // There are 32 column objects while the source announces 30, so the two columns added later
    // already have their titles.
    GridFixture f(source, 32, QSize(400, 300));
    QVTableGrid* grid = f.grid.get();
    QVTableGridHeaderView* header = grid->columnHeaderView();
    grid->setCopiesOnScroll(true);
    // Thirty columns take 1800 points, and 1800 - 400 = 1400 is the furthest offset.
    grid->setContentOffset(QPoint(1400, 0)); // the last of 30 columns at the right edge
    QApplication::processEvents();

    qvtest::PaintRegionSpy spy;
    header->installEventFilter(&spy);
    // The picture comes from the screen, not from a grab of the widget. A grab would draw the
    // titles anew and hide mistakes left by the copying.
    auto shownTitles = [&] {
        QApplication::processEvents();
        const QRect strip(header->mapTo(grid->window(), QPoint(0, 0)), header->size());
        return QGuiApplication::primaryScreen()->grabWindow(grid->window()->winId()).toImage().copy(strip);
    };
    // Two more columns: only where they go is drawn (out of view here), then following them
    // copies the titles and draws the 120 points that came into view.
    source.columns = 32;
    grid->noteColumnsAppended();
    QApplication::processEvents();
    // The new columns start at content x 1800, just where the view ends, so no visible title needs
    // a paint.
    EXPECT_TRUE(spy.painted.isEmpty()) << "titles of the columns before are kept";
    grid->setContentOffset(QPoint(1520, 0));
    const QImage copied = shownTitles();
    EXPECT_FALSE(spy.painted.isEmpty());
    // Moving from 1400 to 1520 brings in 120 points at the right, so the painted area may start no
    // further left than 400 - 120 = 280.
    EXPECT_GE(spy.painted.boundingRect().left(), grid->viewport()->width() - 120) << "not the whole strip";
    // The spy is removed before the full update, so its region still describes the scroll alone.
    header->removeEventFilter(&spy);
    header->update();
    const QImage full = shownTitles();
    ASSERT_FALSE(copied.isNull());
    ASSERT_EQ(copied.size(), full.size());
    // (Text drawn from the painter's image cache may differ by a shade from a first drawing.)
    int differing = 0;
    // Pixels count as different when their colours are more than 60 apart, which lets slight
    // differences in text smoothing pass and still catches a missing or misplaced title.
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += qvtest::colorDistance(copied.pixelColor(x, y), full.pixelColor(x, y)) > 60 ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the copied titles are the ones a full redraw gives";
}

// The values and backgrounds are swapped without telling the grid, so whatever is not painted
// again keeps its old look. Comparing the screen with a later full redraw then separates the
// painted areas from the rest.
TEST(TableGrid, ARefreshOfSeparateAreasDrawsWhatAFullRedrawDraws)
{
    // Changed cells apart from each other and the strip a scroll of part of a column brought
    // into view go in one paint of several areas, in a grid scrolled right (its range starts
    // at column 0): only the columns reaching into them are drawn, and drawn whole.
    useSkin(0);
    CountingSource source;
    source.rows = 8;
    source.background = [](qint64 c, qint64 r) { return (c + r) % 3 ? QColor() : QColor(0xF0, 0xE0, 0xC0); };
    GridFixture f(source, 20, QSize(400, 300));
    QVTableGrid* grid = f.grid.get();
    grid->setCopiesOnScroll(true);
    // The grid's redraw clock stands still unless the test advances it, so no late draw can add to
    // the painted areas.
    grid->setRedrawTimer(std::make_unique<ManualTimer>());
    grid->setContentOffset(QPoint(100, 0));
    QApplication::processEvents();
    source.value = [](qint64 c, qint64 r) { return QVariant(QStringLiteral("%1~%2").arg(c).arg(r)); };
    source.background = [](qint64 c, qint64 r) { return (c + r) % 2 ? QColor() : QColor(0x80, 0xC0, 0xF0); };
    qvtest::PaintRegionSpy spy;
    grid->contentView()->installEventFilter(&spy);
    // Back by 25 points: the strip that comes into view at the left cuts column 1.
    grid->setContentOffset(QPoint(75, 0));
    grid->reloadCellsLimited({{3, {2, 6}}, {5, {1}}});
    QApplication::processEvents();
    grid->contentView()->removeEventFilter(&spy);
    // Had the areas been merged into one rectangle, the test would not reach the case it is meant
    // for.
    EXPECT_GT(spy.painted.rectCount(), 1) << "separate areas";
    const QRect view(grid->viewport()->mapTo(grid->window(), QPoint(0, 0)), grid->viewport()->size() - QSize(0, 12));
    auto screen = [&] { return QGuiApplication::primaryScreen()->grabWindow(grid->window()->winId()).toImage().copy(view); };
    const QImage shown = screen();
    // The strip shows column 1 with its new colours (cell 1, 1 is coloured now).
    // (Probed above the texts.)
    const int row1 = int(grid->gridGeometry().rectOfRow(1).top()) + 2;
    const int row2 = int(grid->gridGeometry().rectOfRow(2).top()) + 2;
    // Both cells change with the new rule: (1, 1) goes from plain to coloured, as 1 + 1 is even,
    // and (1, 2) loses its old colour, as 1 + 2 is odd. Old pixels would fail either check.
    EXPECT_TRUE(qvtest::colorAt(shown, QPoint(5, row1), QColor(0x80, 0xC0, 0xF0)));
    EXPECT_TRUE(qvtest::colorAt(shown, QPoint(5, row2), QColor(0xFF, 0xFF, 0xFF)));
    grid->reloadVisibleGridData();
    // Repainting acts at once, so the screen already holds the full redraw when it is read again.
    grid->contentView()->repaint();
    const QImage full = screen();
    ASSERT_EQ(shown.size(), full.size());
    // Only what was painted can differ, by a shade where a text was drawn from the painter's
    // image cache: the changed cells show their new texts and the rest matches.
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += qvtest::colorDistance(shown.pixelColor(x, y), full.pixelColor(x, y)) > 60 ? 1 : 0;
    // Cells outside the areas still show their old texts and colours: those differ, the
    // painted ones must not.
    int differingPainted = 0;
    for (const QRect& area : spy.painted)
        for (int y = area.top(); y <= area.bottom() && y < full.height(); ++y)
            for (int x = area.left(); x <= area.right() && x < full.width(); ++x)
                differingPainted += qvtest::colorDistance(shown.pixelColor(x, y), full.pixelColor(x, y)) > 60 ? 1 : 0;
    // This guards the next check. If nothing differed anywhere, the old and new looks would be the
    // same and a match inside the painted areas would prove nothing.
    EXPECT_GT(differing, 0) << "the cells outside were not drawn again";
    EXPECT_EQ(differingPainted, 0) << "the painted areas are what a full redraw gives";
}
