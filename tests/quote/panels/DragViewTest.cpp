// The module frame of a panel card: snapping to the canvas edges and to stored modules, the
// keeping-in rule, the resize steps with their limits, the hit zones and the mouse-up origin.
#include "panels/QVDragView.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A frame on a 1000 x 800 canvas with snapping on, its pointer starting at the canvas origin.
struct FrameOnCanvas {
    explicit FrameOnCanvas(const QRectF& at, bool snapping = true)
    {
        canvas.resize(1000, 800);
        frame = new QVDragView(at, &canvas);
        frame->setIsCanDrag(true);
        frame->setIsHasAdsorb(snapping);
    }
    // One move step that proposes the origin (x, y): the pointer moves by the difference.
    QPointF moveTo(double x, double y)
    {
        const QRectF f = frame->frameF();
        // A press in the title strip with the pointer at the canvas origin (no stored layout:
        // the candidates set by the test stay).
        frame->beginGesture({f.width() / 2, 10}, {0, 0});
        frame->myMouseDragged({x - f.x(), y - f.y()});
        return frame->frameF().topLeft();
    }
    QWidget canvas;
    QVDragView* frame = nullptr;
};

} // namespace

TEST(PanelDragView, SnapsToAStoredRightEdgeWithinFifteenPoints)
{
    struct Case {
        double frameX;
        double proposed;
        double expected;
    };
    // A stored module whose right edge is at 300, overlapping vertically.
    const Case cases[] = {
        {200, 286, 300}, {200, 315, 315}, // within and beyond the snap distance
        {300, 302, 300}, {300, 298, 300}, // a snapped frame stays while moved 2 points or less
        {300, 303, 316}, {300, 297, 284}, // and jumps 16 past the line when moved further
    };
    for (const Case& c : cases) {
        FrameOnCanvas f(QRectF(c.frameX, 200, 200, 200));
        f.frame->setFrameArray({QRectF(100, 150, 200, 300)});
        EXPECT_EQ(f.moveTo(c.proposed, 200).x(), c.expected) << "frame at " << c.frameX << " proposed " << c.proposed;
    }
}

TEST(PanelDragView, EqualDistancesKeepTheModuleStoredFirstAndBottomEdgesSnapToo)
{
    FrameOnCanvas f(QRectF(600, 600, 100, 100));
    // Right edges at 290 and 310, both 10 from 300: the first stored one wins.
    f.frame->setFrameArray({QRectF(190, 550, 100, 100), QRectF(210, 550, 100, 100)});
    EXPECT_EQ(f.moveTo(300, 600).x(), 290);
    // A module above whose bottom edge is at 500, overlapping horizontally: top snaps to it.
    FrameOnCanvas g(QRectF(100, 600, 100, 100));
    g.frame->setFrameArray({QRectF(50, 300, 200, 200)});
    EXPECT_EQ(g.moveTo(100, 510).y(), 500);
    // A module that does not overlap vertically is no candidate.
    FrameOnCanvas h(QRectF(200, 600, 100, 100));
    h.frame->setFrameArray({QRectF(100, 0, 200, 100)});
    EXPECT_EQ(h.moveTo(290, 600).x(), 290);
}

TEST(PanelDragView, CanvasEdgesPullOnlyMovesTowardsThemAndOnlyWithSnapping)
{
    FrameOnCanvas left(QRectF(40, 40, 100, 100));
    EXPECT_EQ(left.moveTo(12, 12), QPointF(5, 5));
    FrameOnCanvas right(QRectF(5, 5, 100, 100));
    EXPECT_EQ(right.moveTo(12, 12), QPointF(12, 12));
    FrameOnCanvas off(QRectF(40, 40, 100, 100), false);
    EXPECT_EQ(off.moveTo(-7, 12), QPointF(-7, 12));
}

TEST(PanelDragView, AFrameBeyondTheCanvasIsBroughtBackWhicheverWayItMoves)
{
    for (double proposed : {990.0, 1200.0}) {
        FrameOnCanvas f(QRectF(980, 790, 100, 100), false);
        EXPECT_EQ(f.moveTo(proposed, proposed), QPointF(1000 - 31, 800 - 31)) << proposed;
    }
}

TEST(PanelDragView, ReleaseTruncatesTheOriginBeforeTheLastStepAndCallsTheBlock)
{
    struct Case {
        QPointF origin;
        QPointF expected;
    };
    for (const Case& c : {Case{{120.7, 80.2}, {120, 80}}, Case{{-3.5, 10.9}, {-3, 10}}}) {
        FrameOnCanvas f(QRectF(c.origin, QSizeF(100, 100)), false);
        int calls = 0;
        f.frame->mouseUpBlock = [&](QVDragView*) { ++calls; };
        // A press in the title strip, one move step, the release.
        f.frame->beginGesture({50, 10}, {0, 0});
        f.frame->continueGesture({30, 30});
        EXPECT_NE(f.frame->frameF().topLeft(), c.origin);
        f.frame->endGesture();
        EXPECT_EQ(f.frame->frameF().topLeft(), c.expected);
        EXPECT_EQ(calls, 1);
    }
    // A plain click in the title strip of a movable frame calls the block too.
    FrameOnCanvas click(QRectF(10, 10, 100, 100));
    int calls = 0;
    click.frame->mouseUpBlock = [&](QVDragView*) { ++calls; };
    QTest::mouseClick(click.frame, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(calls, 1);
}

TEST(PanelDragView, HitZonesAndBorderCodes)
{
    QVDragView f(QRectF(0, 0, 200, 100));
    // Qt coordinates of the frame (y down): the title strip is the top 30 points.
    EXPECT_TRUE(f.isConstraintsPoint({100, 10}));
    EXPECT_FALSE(f.isConstraintsPoint({100, 40}));
    EXPECT_TRUE(f.setDragChangeSize({1, 50}));
    EXPECT_FALSE(f.setDragChangeSize({3, 50}));
    struct Case {
        QPointF at;
        int code;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {{199, 50}, QVDragView::Right, Qt::SizeHorCursor},      {{1, 50}, QVDragView::Left, Qt::SizeHorCursor},
        {{100, 99}, QVDragView::Bottom, Qt::SizeVerCursor},     {{100, 1}, QVDragView::Top, Qt::SizeVerCursor},
        {{1, 0.5}, QVDragView::TopLeft, Qt::SizeFDiagCursor},   {{199, 99.5}, QVDragView::BottomRight, Qt::SizeFDiagCursor},
        {{199, 0.5}, QVDragView::TopRight, Qt::SizeBDiagCursor}, {{1, 99.5}, QVDragView::BottomLeft, Qt::SizeBDiagCursor},
        {{100, 50}, QVDragView::None, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.judgmentClickOnTheBorder(c.at), c.code) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(f.hoverCursorShape(c.at), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

TEST(PanelDragView, EveryPixelOfTheTwoPointRingResizesFromItsOwnEdge)
{
    // Pointer positions are whole pixels: the ring is the two outermost rows and columns, each of
    // them answering a border code that matches the cursor shown over it, and the title strip is
    // the top 30 rows.
    const int w = 200, h = 100;
    QVDragView f(QRectF(0, 0, w, h));
    auto shapeOf = [](int code) {
        switch (code) {
        case QVDragView::Left: case QVDragView::Right: return Qt::SizeHorCursor;
        case QVDragView::Top: case QVDragView::Bottom: return Qt::SizeVerCursor;
        case QVDragView::TopLeft: case QVDragView::BottomRight: return Qt::SizeFDiagCursor;
        case QVDragView::TopRight: case QVDragView::BottomLeft: return Qt::SizeBDiagCursor;
        default: return Qt::ArrowCursor;
        }
    };
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QPointF at(x, y);
            const bool ring = x < 2 || x >= w - 2 || y < 2 || y >= h - 2;
            const int code = f.judgmentClickOnTheBorder(at);
            const bool ok = f.setDragChangeSize(at) == ring && (code != QVDragView::None) == ring
                && f.hoverCursorShape(at) == shapeOf(code) && f.isConstraintsPoint(at) == (y < 30);
            if (!ok && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": ring " << f.setDragChangeSize(at) << " code " << code
                              << " cursor " << f.hoverCursorShape(at) << " title " << f.isConstraintsPoint(at);
        }
    }
    EXPECT_EQ(wrong, 0);
    // Each edge answers its own code on both of its rows or columns.
    EXPECT_EQ(f.judgmentClickOnTheBorder({100, 0}), QVDragView::Top);
    EXPECT_EQ(f.judgmentClickOnTheBorder({100, 1}), QVDragView::Top);
    EXPECT_EQ(f.judgmentClickOnTheBorder({100, h - 2}), QVDragView::Bottom);
    EXPECT_EQ(f.judgmentClickOnTheBorder({w - 2, 50}), QVDragView::Right);
    EXPECT_EQ(f.judgmentClickOnTheBorder({0, 0}), QVDragView::TopLeft);
    EXPECT_EQ(f.judgmentClickOnTheBorder({w - 1, h - 1}), QVDragView::BottomRight);
}

TEST(PanelDragView, ResizeStepsKeepTheirLimits)
{
    auto resizable = [](const QRectF& at, QWidget* canvas) {
        auto* f = new QVDragView(at, canvas);
        f->setAllowZoom(true);
        f->setMinSize({100, 80});
        f->setMaxSize({400, 300});
        return f;
    };
    QWidget canvas;
    canvas.resize(1000, 800);
    // The right edge follows the pointer within the limits and stops outside them.
    QVDragView* f = resizable(QRectF(100, 100, 200, 150), &canvas);
    f->dragZoom(QVDragView::Right, {350.4, 0});
    EXPECT_EQ(f->frameF(), QRectF(100, 100, 250, 150));
    f->dragZoom(QVDragView::Right, {150, 0});
    EXPECT_EQ(f->frameF(), QRectF(100, 100, 250, 150));
    // The top edge of a frame at y 4 does not move; at y 5 it does.
    QVDragView* high = resizable(QRectF(100, 4, 200, 150), &canvas);
    high->dragZoom(QVDragView::Top, {0, 0});
    EXPECT_EQ(high->frameF(), QRectF(100, 4, 200, 150));
    QVDragView* five = resizable(QRectF(100, 5, 200, 150), &canvas);
    five->dragZoom(QVDragView::Top, {0, 0});
    EXPECT_EQ(five->frameF(), QRectF(100, 0, 200, 155));
    // A corner dragged past the minimum keeps the minimum while the origin follows the pointer.
    QVDragView* corner = resizable(QRectF(100, 100, 200, 150), &canvas);
    corner->dragZoom(QVDragView::TopLeft, {290, 240});
    EXPECT_EQ(corner->frameF(), QRectF(290, 240, 100, 80));
    // A frame whose maximum was never set does not resize.
    auto* fixed = new QVDragView(QRectF(100, 100, 200, 150), &canvas);
    fixed->setAllowZoom(true);
    fixed->dragZoom(QVDragView::Right, {350, 0});
    EXPECT_EQ(fixed->frameF(), QRectF(100, 100, 200, 150));
}

TEST(PanelDragView, APressOnTheRingInsideTheTitleStripResizesAndDoesNotMove)
{
    QWidget canvas;
    canvas.resize(1000, 800);
    canvas.show();
    auto* f = new QVDragView(QRectF(100, 100, 200, 150), &canvas);
    f->setIsCanDrag(true);
    f->setAllowZoom(true);
    f->setMinSize({100, 80});
    f->setMaxSize({400, 300});
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // The right edge, 10 points below the top: inside the title strip and on the ring.
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(199, 10));
    QTest::mouseMove(f, QPoint(259, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(259, 10), f->mapToGlobal(QPointF(259, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f, &move);
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(259, 10));
    EXPECT_EQ(f->frameF().topLeft(), QPointF(100, 100));
    EXPECT_EQ(f->frameF().width(), 259); // the pointer at canvas x 359
}
