/*
 * Drives window classes and header strips with synthetic input, then checks their geometry, the
 * calls they forward and the pixels they paint. The drag tests share a subclass template that
 * counts requests for a platform move, and a helper that feeds a press, two moves and a release to
 * the native window handle. That handle exists only once the window has been created natively, so
 * those tests show the window and wait for exposure first. The skin tests select a skin before
 * building the widget and compare the picture with colours looked up by name.
 */
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/common/QVBezierPath.h"
#include "ui/menus/RoundWindowFrameView.h"
#include "ui/windows/DraggableWindowView.h"
#include "ui/windows/ModuleHeaderView.h"
#include "ui/windows/QMSimpleHeaderView.h"
#include "ui/windows/QMSimpleWindow.h"
#include "ui/windows/QVBorderlessWindow.h"
#include "ui/windows/QVDragWindow.h"
#include "ui/windows/QVMobileEditWin.h"
#include "ui/windows/QVWinBottomView.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The platform move is not available offscreen; the seam counts the requests instead.
template <class Base>
class MoveSeam : public Base {
public:
    using Base::Base;
    // Runs up for the life of the window and is not reset between gestures, so each expectation
    // states the total so far, not the latest step.
    int moves = 0;

protected:
    // Nothing moves here, so the window keeps its place and a later gesture can use the same
    // coordinates.
    bool performWindowDrag() override
    {
        ++moves;
        return true;
    }
};

// Presses at `from` and drags by 20 points, through the window as real input arrives.
void dragFrom(QWidget& window, QPoint from)
{
    // Positions are relative to the window, and Qt picks the child widget under them; sending to a
    // child directly would bypass that choice.
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // From (150, 10) the moves arrive at (170, 10) and (190, 10). The tests expect one request per
    // gesture, so the second move must not ask again.
    QTest::mouseMove(handle, from + QPoint(20, 0));
    QTest::mouseMove(handle, from + QPoint(40, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(40, 0));
}

} // namespace

TEST(QVDragWindow, TitleStripPressAsksForASystemMove)
{
    MoveSeam<QVDragWindow> window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("content")));
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Without a title bar view the strip is the full width and 28 high: y = 10 falls inside it, y
    // = 120 below.
    EXPECT_EQ(window.titleBarRect(), QRect(0, 0, 300, 28));

    // The content covers the strip: no drag while the window is not movable by its background.
    dragFrom(window, QPoint(150, 10));
    EXPECT_EQ(window.moves, 0);

    // The setting takes effect on a window already on screen; the same gesture that was ignored
    // above now counts.
    window.setMovableByWindowBackground(true);
    dragFrom(window, QPoint(150, 10));
    EXPECT_EQ(window.moves, 1);
    dragFrom(window, QPoint(150, 120));
    EXPECT_EQ(window.moves, 1) << "a press below the strip is the content's";

    // A press without movement is a click, not a drag.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(window.moves, 1);
}

TEST(QVDragWindow, TitleBarViewIsTheStrip)
{
    MoveSeam<QVDragWindow> window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setMovableByWindowBackground(true);
    auto* layout = new QVBoxLayout(&window);
    // Zero margins put the bar at the window's top left corner and give it the full 300 width;
    // default margins would shift and narrow the expected strip.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget;
    bar->setFixedHeight(40);
    layout->addWidget(bar);
    layout->addStretch(1);
    window.setTitleBarView(bar);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.titleBarRect(), QRect(0, 0, 300, 40));
    // y = 35 is inside the 40-high bar but below the default 28, so a request here shows that the
    // strip follows the view.
    dragFrom(window, QPoint(100, 35));
    EXPECT_EQ(window.moves, 1);
}

TEST(QVBorderlessWindow, FramelessTranslucentAndItsContentIsTheCallersView)
{
    // The flags passed in lack both frameless and stay-on-top, so the class itself must add them.
    MoveSeam<QVBorderlessWindow> window(nullptr, Qt::Window | Qt::WindowTitleHint);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));

    auto* content = new QLabel(QStringLiteral("menu"));
    window.setContentView(content);
    EXPECT_EQ(window.contentView(), content);
    ASSERT_NE(window.frameView(), nullptr);
    // As a child of the frame view, the label is deleted along with it; the test must not delete
    // it.
    EXPECT_EQ(content->parentWidget(), window.frameView());
    window.frameView()->setBgColor(QColor(20, 40, 60));
    window.frameView()->setAllCornersRounded(true);
    window.resize(200, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(content->size(), QSize(200, 120)) << "the content fills the frame view";

    // The caller's view covers the strip: it drags only when movable by its background.
    dragFrom(window, QPoint(100, 10));
    EXPECT_EQ(window.moves, 0);
    window.setMovableByWindowBackground(true);
    dragFrom(window, QPoint(100, 10));
    EXPECT_EQ(window.moves, 1);

    const QImage image = window.grab().toImage();
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 255) << "rounded corner";
    // Setting the alpha bits on both sides leaves just red, green and blue to compare. The point
    // is the middle of the window, clear of the short left-aligned text.
    EXPECT_EQ(image.pixel(100, 60) | 0xFF000000, QColor(20, 40, 60).rgb() | 0xFF000000);
}

TEST(RoundWindowFrameView, CornersAndForwarding)
{
    RoundWindowFrameView view;
    using C = QVBezierPath::Corner;
    EXPECT_EQ(view.roundedCorners(), C::BottomLeft | C::BottomRight);
    view.setIsSubmenuOnSide(0);
    EXPECT_EQ(view.roundedCorners(), C::TopLeft | C::BottomLeft | C::BottomRight);
    // Side 1 replaces side 0: the top left corner is dropped when the top right one is added.
    view.setIsSubmenuOnSide(1);
    EXPECT_EQ(view.roundedCorners(), C::TopRight | C::BottomLeft | C::BottomRight);
    view.setAllCornersRounded(true);
    EXPECT_EQ(view.roundedCorners(), int(C::AllCorners));

    // Declared before the window, so it is destroyed after the frame that was given its address.
    struct Menu : QObject, TableDetectionDelegate {
        int escapes = 0;
        QList<QPoint> into, outside;
        void escapeKeyPressed() override { ++escapes; }
        void mouseMovedIntoLocation(const QPoint& p) override { into << p; }
        void mouseMovedOutOfViewToLoc(const QPoint& p) override { outside << p; }
    } menu;
    QWidget window;
    window.resize(300, 300);
    auto* frame = new RoundWindowFrameView(&window);
    frame->setGeometry(50, 50, 100, 100);
    frame->setTableDelegate(&menu);
    QTest::keyRelease(frame, Qt::Key_Escape);
    EXPECT_EQ(menu.escapes, 1);
    // Points are in the parent's coordinates and reach the delegate unconverted. The frame spans
    // 50 to 149 both ways, so (60, 60) is inside and (10, 60) is to its left; in the frame's own
    // coordinates both would be inside.
    frame->mouseMovedAt(QPoint(60, 60));
    frame->mouseMovedAt(QPoint(10, 60));
    frame->mouseMovedAt(QPoint(60, 10)); // only above: ignored
    EXPECT_EQ(menu.into, QList<QPoint>{QPoint(60, 60)});
    EXPECT_EQ(menu.outside, QList<QPoint>{QPoint(10, 60)});
}

TEST(QMSimpleWindow, DoubleClickZoomsAndRestores)
{
    QMSimpleWindow window;
    window.setWindowTitle(QStringLiteral("标题"));
    window.setGeometry(50, 60, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMSimpleHeaderView* header = window.headerView();
    const QRect original = window.geometry();
    const QRect target = QMSimpleHeaderView::zoomTarget(window.screen()->availableGeometry());
    // If the zoomed size equalled the starting size, the comparisons below could not tell a zoom
    // from no change.
    ASSERT_NE(target.size(), original.size());

    // Near the left edge: no zoom.
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_FALSE(header->isZoomPending());
    EXPECT_TRUE(header->preWinFrame().isNull());

    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_TRUE(header->isZoomPending());
    EXPECT_EQ(window.geometry(), original) << "the zoom comes 0.12 s later";
    // Polls while events run, so the delayed zoom can fire; the generous limit does not slow a
    // passing run.
    QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), target, 3000);
    EXPECT_EQ(header->preWinFrame(), original);

    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(150, 10));
    QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), original, 3000);
    EXPECT_EQ(header->preWinFrame(), original) << "restoring keeps the remembered frame";

    // A full-screen window swallows the double click.
    header->setIsFullScreen(true);
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_FALSE(header->isZoomPending());
    EXPECT_EQ(window.geometry(), original);
    header->setIsFullScreen(false);

    // So does one whose largest size is smaller than the screen.
    window.setMaximumSize(400, 400);
    QTest::mouseDClick(header, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_FALSE(header->isZoomPending());
    EXPECT_EQ(window.geometry(), original);
}

TEST(QMSimpleWindow, HeaderInBothSkins)
{
    for (int skin : {0, 1}) {
        ctltest::useSkin(skin);
        QMSimpleWindow window;
        window.setWindowTitle(QStringLiteral("MMMMMM"));
        window.resize(260, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QImage image = ctltest::shot(window, QStringLiteral("simple_window_%1.png").arg(ctltest::skinName(skin)));
        const QColor bg = ctltest::skinColor("kTheme_pop_bg");
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 128) << "rounded top-left corner";
        EXPECT_EQ(qAlpha(image.pixel(0, 119)), 255) << "square bottom corners";
        // x = 60 lies left of the columns scanned for the title, so no letter should cover this
        // sample.
        EXPECT_TRUE(ctltest::near(image.pixel(60, 11), bg, 2)) << ctltest::hex(image.pixel(60, 11)).toStdString();
        EXPECT_TRUE(ctltest::near(image.pixel(130, 80), bg, 2));
        const QColor title = window.headerView()->effectiveTitleColor();
        int titlePixels = 0;
        // Columns 80 to 179 are centred on the 260-wide header. Counting near matches avoids
        // relying on exact letter shapes, which vary with the font and its smoothing.
        for (int y = 0; y < QMSimpleHeaderView::kHeight; ++y)
            for (int x = 80; x < 180; ++x)
                titlePixels += ctltest::near(image.pixel(x, y), title, 30) ? 1 : 0;
        EXPECT_GT(titlePixels, 10) << "the title is drawn in the skin's title colour";

        window.setTitleColor(QColor(255, 0, 0));
        const QImage red = window.grab().toImage();
        int redPixels = 0;
        for (int y = 0; y < QMSimpleHeaderView::kHeight; ++y)
            for (int x = 80; x < 180; ++x)
                redPixels += ctltest::near(red.pixel(x, y), QColor(255, 0, 0), 60) ? 1 : 0;
        EXPECT_GT(redPixels, 10);
    }
}

TEST(DraggableWindowView, DragMovesItsWindow)
{
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    auto* strip = new DraggableWindowView(&window);
    strip->setGeometry(0, 0, 200, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(strip->initialLocation(), QPoint(10, 10));
    // A move event names no button of its own; the held left button goes in the separate buttons
    // argument. The global position is mapped from the strip so that both positions agree.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 25), strip->mapToGlobal(QPointF(30, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    // The window shifts by the pointer's travel since the press: (30, 25) minus (10, 10) is (20,
    // 15).
    EXPECT_EQ(window.pos(), start + QPoint(20, 15));
}

TEST(QVMobileEditWin, BackgroundDragsReachTheOwner)
{
    QVMobileEditWin window;
    int drags = 0;
    window.setDraggedBlock([&] { ++drags; });
    window.resize(100, 100);
    EXPECT_TRUE(window.isMovableByWindowBackground());
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 25), QPointF(30, 25), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // Sent straight to the window, which is never shown; one move with the left button held makes
    // one call, without a press before it.
    QApplication::sendEvent(&window, &move);
    EXPECT_EQ(drags, 1);
}

TEST(QVWinBottomView, RoundedBottomCornersOnly)
{
    QVWinBottomView bar;
    bar.resize(100, 30);
    bar.setBackgroundColor(QColor(0, 128, 0));
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Leaving out the window background flag keeps unpainted corners transparent, as filled above;
    // with it, the widget's background would cover them.
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(99, 0)), 255);
    EXPECT_LT(qAlpha(image.pixel(0, 29)), 128);
    EXPECT_LT(qAlpha(image.pixel(99, 29)), 128);
    EXPECT_EQ(image.pixel(50, 15), QColor(0, 128, 0).rgb());
}

TEST(ModuleHeaderView, TitleStripWithLinesInBothSkins)
{
    for (int skin : {0, 1}) {
        ctltest::useSkin(skin);
        ModuleHeaderView header;
        header.resize(120, 30);
        const QImage image = ctltest::shot(header, QStringLiteral("module_header_%1.png").arg(ctltest::skinName(skin)));
        // Rows 0 and 29 are the first and last of the 30-high header, where the lines lie; row 15
        // samples the ground between them.
        EXPECT_TRUE(ctltest::near(image.pixel(60, 0), ctltest::skinColor("kTheme_f_main"), 1));
        EXPECT_TRUE(ctltest::near(image.pixel(60, 29), ctltest::skinColor("kTheme_f_main"), 1));
        EXPECT_TRUE(ctltest::near(image.pixel(60, 15), ctltest::skinColor("kTheme_tit"), 1));
        header.resize(200, 40);
        // Qt holds back a hidden widget's resize event until it is shown, so this comes before
        // reading the line's geometry. At height 40 the one-pixel line belongs at y = 39.
        header.show();
        EXPECT_EQ(header.bottomLine()->geometry(), QRect(0, 39, 200, 1));
    }
}
