/*
 * Checks the scroll views, their scrollers, a split view and a collection view by moving them in
 * code or with synthetic events and comparing offsets, geometry and reports. A scroll test builds
 * a fixture that joins a view, a document, a recording delegate and an end-of-scroll timer fired
 * by hand. A movement reports a begin if no gesture is running, then a did-scroll, and restarts
 * the timer; firing the timer reports the end. This keeps gesture tests free of real waiting.
 * Where colours matter, the shared skin is set first.
 */
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/QVCollectionView.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVSectionScrollView.h"
#include "ui/controls/QVSplitView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// An end-of-scroll timer the test fires by hand.
class ManualTimer : public qv::RestartableTimer {
public:
    // Records the request and starts no clock, so a gesture stays open until the test calls
    // fireNow(). `starts` grows even if the timer is already active, which shows restarts.
    void start(int msec) override
    {
        active = true;
        lastInterval = msec;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void fireNow()
    {
        // Cleared before fire(), as a single-shot timer is no longer active when its handler runs.
        // Clearing it afterwards would wipe out a restart made by that handler.
        active = false;
        fire();
    }
    bool active = false;
    int lastInterval = 0;
    int starts = 0;
};

// One delegate for both kinds of scroll view. The two interfaces use the same method names and
// differ in the view type they pass, so both sets of overrides feed the same counters and a
// fixture can hold either view.
class Recorder : public QObject, public QVScrollViewDelegate, public QVSectionScrollViewDelegate {
public:
    int begins = 0, dids = 0, ends = 0, reloads = 0, wheelsAsked = 0;
    bool allowWheel = true;
    bool scrollingDuringDid = false;

    void scrollViewBeginScroll(QVScrollView*) override { ++begins; }
    void scrollViewDidScroll(QVScrollView* v) override
    {
        ++dids;
        scrollingDuringDid = v->isScrolling();
    }
    void scrollViewScrollDidEnd(QVScrollView*) override { ++ends; }
    void scrollViewDidScrollToTriggerReload(QVScrollView*) override { ++reloads; }
    bool scrollViewShouldScroll(QVScrollView*, QWheelEvent*) override
    {
        // Counted before the answer, so a test can tell a vetoed wheel (asked, refused) from one
        // the view dropped without asking.
        ++wheelsAsked;
        return allowWheel;
    }

    void scrollViewBeginScroll(QVSectionScrollView*) override { ++begins; }
    void scrollViewDidScroll(QVSectionScrollView*) override { ++dids; }
    void scrollViewScrollDidEnd(QVSectionScrollView*) override { ++ends; }
    bool scrollViewShouldScroll(QVSectionScrollView*, QWheelEvent*) override
    {
        ++wheelsAsked;
        return allowWheel;
    }
};

// A view of the given viewport size over a document widget of the given size.
template <class View>
struct Fixture {
    Fixture(QSize viewport, QSize document)
    {
        // Overlay scrollers take no room, so the viewport is as large as the view and the expected
        // offsets follow from the two sizes alone. Tests that need narrower viewports switch to
        // Legacy afterwards.
        view.setScrollerStyle(QVScroller::Overlay);
        view.resize(viewport);
        auto* doc = new QWidget;
        doc->resize(document);
        view.setDocumentView(doc);
        auto t = std::make_unique<ManualTimer>();
        // The raw pointer is taken before ownership moves to the view. It stays usable as long as
        // the view lives and keeps this timer.
        timer = t.get();
        view.setScrollEndTimer(std::move(t));
        // Set last, so that resizing the view and installing the document cannot add to the
        // counters a test starts from.
        view.setDelegate(&recorder);
    }
    View view;
    Recorder recorder;
    ManualTimer* timer = nullptr;
};

QWheelEvent wheelDown(QWidget* target)
{
    const QPointF pos(10, 10);
    // One wheel notch down: an angle of -120 and no pixel delta. The position only has to lie
    // inside the target.
    return QWheelEvent(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

} // namespace

TEST(QVScrollView, OneBeginAndOneEndPerContinuousGesture)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 1000));
    EXPECT_FALSE(f.view.isScrolling());
    for (int y : {10, 20, 30, 40})
        f.view.setContentOffset(QPoint(0, y));
    EXPECT_EQ(f.recorder.begins, 1);
    EXPECT_EQ(f.recorder.dids, 4);
    EXPECT_EQ(f.recorder.ends, 0);
    EXPECT_TRUE(f.view.isScrolling());
    EXPECT_TRUE(f.view.property("isScrolling").toBool()) << "controls inside read it as a property";
    EXPECT_EQ(f.timer->lastInterval, 500);
    EXPECT_EQ(f.timer->starts, 4) << "each movement pushes the end back";

    // Stands for 500 ms without movement. The end report and both forms of the scrolling flag
    // change at this point, not at the last movement.
    f.timer->fireNow();
    EXPECT_EQ(f.recorder.ends, 1);
    EXPECT_FALSE(f.view.isScrolling());
    EXPECT_FALSE(f.view.property("isScrolling").toBool());

    // The next movement is a new gesture.
    f.view.setContentOffset(QPoint(0, 50));
    EXPECT_EQ(f.recorder.begins, 2);
    f.timer->fireNow();
    EXPECT_EQ(f.recorder.ends, 2);

    // Setting the same offset again is no movement.
    f.view.setContentOffset(QPoint(0, 50));
    // Four movements in the first gesture and one in the second make 5; the repeated offset must
    // not add a sixth.
    EXPECT_EQ(f.recorder.dids, 5);
}

TEST(QVScrollView, ScrollingOffReportsNothingAndLetsWheelEventsThrough)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 1000));
    // Turning scrolling off blocks the user's input and the reports, but not setContentOffset. The
    // wheel and the End key are tried from offset 100, where both would have had room to move.
    f.view.setScrollEnabled(false);
    EXPECT_EQ(f.view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The owner may still move it, but nothing is reported.
    f.view.setContentOffset(QPoint(0, 100));
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 100));
    EXPECT_EQ(f.recorder.begins + f.recorder.dids + f.recorder.ends, 0);
    EXPECT_FALSE(f.timer->active);

    QWheelEvent wheel = wheelDown(f.view.viewport());
    QApplication::sendEvent(f.view.viewport(), &wheel);
    EXPECT_FALSE(wheel.isAccepted()) << "the wheel event goes on to the enclosing widget";
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 100));
    // The delegate is not even asked: the check for disabled scrolling comes before the veto.
    EXPECT_EQ(f.recorder.wheelsAsked, 0);

    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&f.view, &end);
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 100));
}

TEST(QVScrollView, WheelScrollsUnlessTheDelegateVetoes)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 1000));
    QWheelEvent wheel = wheelDown(f.view.viewport());
    QApplication::sendEvent(f.view.viewport(), &wheel);
    EXPECT_EQ(f.recorder.wheelsAsked, 1);
    EXPECT_GT(f.view.contentOffset().y(), 0);

    f.recorder.allowWheel = false;
    // The first wheel has already moved the view, so the veto is checked against this offset and
    // not against 0.
    const QPoint before = f.view.contentOffset();
    QWheelEvent vetoed = wheelDown(f.view.viewport());
    QApplication::sendEvent(f.view.viewport(), &vetoed);
    EXPECT_FALSE(vetoed.isAccepted());
    EXPECT_EQ(f.view.contentOffset(), before);
}

TEST(QVScrollView, NearEndTriggerOnlyWhenMovingTowardsTheEnd)
{
    // The rule: less than min(400, 0.75 x height) left below the offset.
    struct Case {
        double height, y;
        bool fires;
    } cases[] = {
        {1000, 600, false}, {1000, 601, true}, {1000, 650, true},
        {200, 50, false},   {200, 51, true},   {200, 0, false},
    };
    // A height of 1000 gives min(400, 750) = 400: at y = 600 exactly 400 is left, which is not
    // less, and at 601 it fires. A height of 200 gives min(400, 150) = 150, so 50 is quiet and 51
    // fires.
    for (const auto& c : cases)
        EXPECT_EQ(QVScrollView::isNearEnd(c.height, c.y), c.fires) << c.height << " " << c.y;

    Fixture<QVScrollView> big(QSize(200, 300), QSize(200, 1000));
    big.view.setContentOffset(QPoint(0, 500));
    EXPECT_EQ(big.recorder.reloads, 0) << "500 left";
    big.view.setContentOffset(QPoint(0, 650));
    EXPECT_EQ(big.recorder.reloads, 1) << "350 left";
    // 380 is left here, which is inside the limit, so the direction alone keeps it quiet. Moving
    // down again to 700 fires once more: the trigger is not a one-time event.
    big.view.setContentOffset(QPoint(0, 620));
    EXPECT_EQ(big.recorder.reloads, 1) << "scrolling back never fires";
    big.view.setContentOffset(QPoint(0, 700));
    EXPECT_EQ(big.recorder.reloads, 2);

    Fixture<QVScrollView> small(QSize(200, 100), QSize(200, 200));
    // This document is 200 high, so the limit is 0.75 x 200 = 150 and the cap of 400 plays no
    // part.
    small.view.setContentOffset(QPoint(0, 40));
    EXPECT_EQ(small.recorder.reloads, 0) << "160 left";
    small.view.setContentOffset(QPoint(0, 60));
    EXPECT_EQ(small.recorder.reloads, 1) << "140 left";
    small.view.setContentOffset(QPoint(0, 55));
    EXPECT_EQ(small.recorder.reloads, 1);
}

TEST(QVScrollView, OffsetClampsAgainstTheVisibleArea)
{
    // The largest offset on an axis is the document's size minus the viewport's, and never below
    // 0: 1000 - 300 = 700 down and 600 - 200 = 400 across. A document of 200 in a viewport of 300
    // cannot move at all.
    struct Case {
        QSize viewport, document;
        QPoint asked, applied;
    } cases[] = {
        {{200, 300}, {200, 1000}, {0, 800}, {0, 700}},
        {{200, 300}, {200, 1000}, {0, 650}, {0, 650}},
        {{200, 300}, {200, 1000}, {0, 700}, {0, 700}},
        {{200, 300}, {200, 200}, {0, 120}, {0, 0}},
        {{200, 300}, {200, 200}, {0, 5}, {0, 0}},
        {{200, 300}, {600, 1000}, {-20, 0}, {0, 0}}, // nothing lies before the origin
        {{200, 300}, {600, 1000}, {30, -40}, {30, 0}},
        {{200, 300}, {600, 1000}, {450, 0}, {400, 0}},
    };
    for (const auto& c : cases) {
        Fixture<QVScrollView> f(c.viewport, c.document);
        f.view.setContentOffset(c.asked);
        EXPECT_EQ(f.view.contentOffset(), c.applied) << c.asked.x() << "," << c.asked.y();
        // The document sits at minus the offset.
        EXPECT_EQ(f.view.documentView()->pos(), -c.applied);
    }

    // The mend: with a vertical scroller taking room (legacy style) the viewport is narrower than
    // the view, and the last offset still ends exactly at the document's edge.
    Fixture<QVScrollView> f(QSize(200, 300), QSize(600, 1000));
    f.view.setScrollerStyle(QVScroller::Legacy);
    f.view.show();
    // Makes sure the legacy scroller really takes width here; without that the checks below would
    // pass even if the clamp used the view's size.
    ASSERT_LT(f.view.viewport()->width(), 200);
    f.view.setContentOffset(QPoint(10000, 10000));
    EXPECT_EQ(f.view.contentOffset().x(), 600 - f.view.viewport()->width());
    EXPECT_EQ(f.view.contentOffset().y(), 1000 - f.view.viewport()->height());
}

TEST(QVScrollView, HiddenViewMeasuresItsViewport)
{
    // Offsets set before the view is shown use the size it will have.
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 1000));
    ASSERT_FALSE(f.view.isVisible());
    // No layout has been forced by a show yet, so the view has to work out its viewport itself.
    // 800 is past the end and is clamped to 1000 - 300 = 700, and showing the view must not shift
    // it.
    f.view.setContentOffset(QPoint(0, 800));
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 700));
    f.view.show();
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 700));
    EXPECT_EQ(f.view.viewport()->size(), QSize(200, 300));
}

TEST(QVScrollView, PageAndHomeEndKeysMakeOneGesture)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 3000));
    // The document is ten viewports high, so each key has room to move: two pages down, to the
    // end, a page up, then home. That makes five movements and, with no timer fired between them,
    // one gesture.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&f.view, &press);
    }
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 0));
    EXPECT_EQ(f.recorder.begins, 1);
    EXPECT_EQ(f.recorder.dids, 5);
    f.timer->fireNow();
    EXPECT_EQ(f.recorder.ends, 1);

    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&f.view, &end);
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 2700));
    EXPECT_EQ(f.recorder.begins, 2);
}

TEST(QVScrollView, ViewsFindTheirEnclosingScrollView)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 1000));
    auto* row = new QWidget(f.view.documentView());
    EXPECT_EQ(qv::ScrollViewBase::enclosingScrollView(row), &f.view);
    // The search begins at the parent, so a scroll view is not its own enclosing one.
    EXPECT_EQ(qv::ScrollViewBase::enclosingScrollView(&f.view), nullptr);
    f.view.setContentOffset(QPoint(0, 10));
    // The manual timer has not fired, so the gesture is still running when the row looks up its
    // scroll view.
    EXPECT_TRUE(qv::ScrollViewBase::enclosingScrollView(row)->isScrolling());
}

TEST(QVScrollView, ShrinkingDocumentPullsTheOffsetBack)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 1000));
    f.view.show();
    f.view.setContentOffset(QPoint(0, 700));
    // The document is resized directly, without telling the view, which has to notice by itself.
    // The new limit is 500 - 300 = 200, so the old offset of 700 is pulled back to it and the
    // scroll bar gets the same maximum.
    f.view.documentView()->resize(200, 500);
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 200));
    EXPECT_EQ(f.view.verticalScrollBar()->maximum(), 200);
}

TEST(QVScrollView, HiddenScrollersTakeNoRoomButStillScroll)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(600, 1000));
    f.view.setScrollerStyle(QVScroller::Legacy);
    f.view.show();
    // Shows that the scrollers took room before they were hidden, so the full viewport further
    // down is a real change.
    ASSERT_LT(f.view.viewport()->width(), 200);
    f.view.setNeedHiddenScroller(true);
    EXPECT_EQ(f.view.verticalScroller()->sizeHint().width(), 0);
    EXPECT_EQ(f.view.horizontalScroller()->sizeHint().height(), 0);
    EXPECT_EQ(f.view.viewport()->size(), QSize(200, 300));
    QWheelEvent wheel = wheelDown(f.view.viewport());
    QApplication::sendEvent(f.view.viewport(), &wheel);
    EXPECT_GT(f.view.contentOffset().y(), 0);
}

TEST(QVScrollView, BackgroundColourSetTwiceAddsNothing)
{
    Fixture<QVScrollView> f(QSize(200, 300), QSize(200, 1000));
    // Child widgets are counted because a colour implemented as an extra backing widget would
    // leave one behind at each call.
    const auto before = f.view.findChildren<QWidget*>().size();
    f.view.setBackgroundColor(Qt::red);
    f.view.setBackgroundColor(Qt::blue);
    EXPECT_EQ(f.view.findChildren<QWidget*>().size(), before);
    EXPECT_EQ(f.view.backgroundColor(), QColor(Qt::blue));
    // With the document gone nothing covers the viewport, so the pixel shows the view's own
    // background.
    f.view.setDocumentView(nullptr);
    const QImage image = f.view.grab().toImage();
    EXPECT_EQ(image.pixel(50, 50), QColor(Qt::blue).rgb());
}

TEST(QVSectionScrollView, DirectionCodesOfTheLastStep)
{
    Fixture<QVSectionScrollView> f(QSize(200, 300), QSize(1000, 1000));
    // Codes are 0 up, 1 left, 2 down and 3 right, and a sideways change wins over a vertical one.
    // From (50, 40) to (20, 300) x falls by 30 and y grows by 260, yet the answer is 1.
    struct Step {
        QPoint to;
        unsigned direction;
    } steps[] = {
        {{0, 100}, 2},   // down
        {{0, 40}, 0},    // up
        {{50, 40}, 3},   // right
        {{20, 300}, 1},  // left, whatever y did
        {{60, 10}, 3},   // right, whatever y did
    };
    for (const auto& s : steps) {
        f.view.setContentOffset(s.to);
        EXPECT_EQ(f.view.scrollDirection(), s.direction) << s.to.x() << "," << s.to.y();
    }
    EXPECT_EQ(f.recorder.begins, 1);
    EXPECT_EQ(f.recorder.dids, 5);
    f.timer->fireNow();
    EXPECT_EQ(f.recorder.ends, 1);
}

TEST(QVSectionScrollView, OneScrollerHiddenAndWheelVeto)
{
    Fixture<QVSectionScrollView> f(QSize(200, 300), QSize(600, 1000));
    f.view.setScrollerStyle(QVScroller::Legacy);
    f.view.show();
    f.view.setHiddenVertiScroller(true);
    EXPECT_EQ(f.view.verticalScroller()->sizeHint().width(), 0);
    EXPECT_GT(f.view.horizontalScroller()->sizeHint().height(), 0);
    EXPECT_EQ(f.view.viewport()->width(), 200);
    // The horizontal scroller is still there and takes height, while the hidden vertical one gives
    // the full width of 200 back.
    EXPECT_LT(f.view.viewport()->height(), 300);

    f.recorder.allowWheel = false;
    QWheelEvent wheel = wheelDown(f.view.viewport());
    QApplication::sendEvent(f.view.viewport(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(f.view.contentOffset(), QPoint(0, 0));
    EXPECT_EQ(f.recorder.wheelsAsked, 1);

    // The slot colour goes to both scrollers.
    f.view.setScrollerSlotBgColor(Qt::green);
    EXPECT_EQ(f.view.verticalScroller()->slotColor(), QColor(Qt::green));
    EXPECT_EQ(f.view.horizontalScroller()->slotColor(), QColor(Qt::green));
}

TEST(QVScrollView, AlwaysAutoHideForcesTheOverlayStyle)
{
    QVScrollView view;
    view.setAlwaysAutoHideScrollBar(true);
    view.setScrollerStyle(QVScroller::Legacy);
    EXPECT_EQ(view.verticalScroller()->scrollerStyle(), QVScroller::Overlay);
    // No style is set again after this, yet Legacy comes back: the view remembers the style it was
    // asked for while auto-hide overrides it.
    view.setAlwaysAutoHideScrollBar(false);
    EXPECT_EQ(view.verticalScroller()->scrollerStyle(), QVScroller::Legacy);
}

TEST(QVScroller, ThinKnobAtTheTrailingEdgeInBothSkins)
{
    for (int skin : {0, 1}) {
        ctltest::useSkin(skin);
        QVScroller scroller(Qt::Vertical);
        scroller.setScrollerStyle(QVScroller::Legacy);
        scroller.setScrollerWidthInVertical(6);
        scroller.resize(QVScroller::kThickness, 200);
        scroller.setRange(0, 300);
        scroller.setPageStep(100);
        scroller.setValue(150);

        // The document is range plus page, 300 + 100 = 400, so the knob is 200 x 100 / 400 = 50
        // high. It can travel 200 - 50 = 150, and the value 150 of 300 puts its top at 75.
        const QRectF knob = scroller.knobRect();
        EXPECT_DOUBLE_EQ(knob.width(), 6.0);
        // QRectF::right() is left plus width, without the minus one of QRect, so equality means
        // the knob touches the edge.
        EXPECT_DOUBLE_EQ(knob.right(), double(QVScroller::kThickness));
        EXPECT_DOUBLE_EQ(knob.height(), 50.0) << "a quarter of the track for a quarter of the document";
        EXPECT_DOUBLE_EQ(knob.top(), 75.0);

        const QImage image =
            ctltest::shot(scroller, QStringLiteral("scroller_knob_%1.png").arg(ctltest::skinName(skin)));
        // The skin's knob in the shade that reads on the track: both skins' knob colours lie
        // within a few percent of their tracks'.
        const QColor slot = ctltest::skinColor("kTheme_src_over");
        // The expected colour goes through the same shading as the knob, against the track's
        // colour. Comparing with the raw knob colour of the skin would fail wherever the shade had
        // to change it.
        const QColor bar = qv::readableShade(ctltest::skinColor("kTheme_src_nor"), slot, 3.0);
        const int cx = int(knob.center().x());
        EXPECT_TRUE(ctltest::near(image.pixel(cx, int(knob.center().y())), bar)) << ctltest::hex(image.pixel(cx, 100)).toStdString();
        // Measured on the painted pixels, so it also catches a knob drawn with the wrong colour or
        // blended into the track.
        EXPECT_GE(qv::contrastRatio(QColor(image.pixel(cx, int(knob.center().y()))), QColor(image.pixel(1, 100))), 3.0)
            << "the knob reads on its track in skin " << skin;
        EXPECT_TRUE(ctltest::near(image.pixel(1, 100), slot)) << "the track left of the knob";
        EXPECT_TRUE(ctltest::near(image.pixel(cx, 20), slot)) << "the track above the knob";
        // Radius 3: the knob's top corner pixel is mostly track.
        EXPECT_FALSE(ctltest::near(image.pixel(int(knob.left()), int(knob.top())), bar, 2));

        // A horizontal scroller has a 9-point knob centred across the track.
        QVScroller horizontal(Qt::Horizontal);
        horizontal.resize(200, QVScroller::kThickness);
        horizontal.setRange(0, 100);
        horizontal.setPageStep(100);
        // The bar keeps its own default thickness here. A knob of 9 with its top at 1 is centred
        // in a track of 11, unlike the vertical knob, which sits at the edge.
        EXPECT_DOUBLE_EQ(horizontal.knobRect().height(), 9.0);
        EXPECT_DOUBLE_EQ(horizontal.knobRect().top(), 1.0);
    }
}

TEST(QVScroller, OverlayKnobShowsOnChangeAndDragMovesTheValue)
{
    ctltest::useSkin(0);
    QVScroller scroller(Qt::Vertical);
    scroller.resize(QVScroller::kThickness, 200);
    scroller.setRange(0, 300);
    scroller.setPageStep(100);
    EXPECT_DOUBLE_EQ(scroller.knobAlpha(), 0.0) << "an overlay knob at rest is hidden";
    scroller.setValue(10);
    EXPECT_DOUBLE_EQ(scroller.knobAlpha(), 1.0);

    // Brings the knob back to the top, so the drag starts from a known place.
    scroller.setValue(0);
    const QRectF knob = scroller.knobRect();
    QTest::mousePress(&scroller, Qt::LeftButton, {}, knob.center().toPoint());
    // The knob is 50 high on a track of 200 and so can travel 150. Moving it by 75 is half of that
    // and gives half the range, 150.
    QTest::mouseMove(&scroller, knob.center().toPoint() + QPoint(0, 75));
    QTest::mouseRelease(&scroller, Qt::LeftButton, {}, knob.center().toPoint() + QPoint(0, 75));
    EXPECT_EQ(scroller.value(), 150);

    // A click on the track below the knob moves a page.
    QTest::mouseClick(&scroller, Qt::LeftButton, {}, QPoint(5, 195));
    // At 150 the knob covers 75 to 125, so a click at 195 lands below it and adds one page of 100,
    // not the value under the pointer.
    EXPECT_EQ(scroller.value(), 250);
}

// A list whose length changes at every push sets its scroller's range as often: under a faded
// overlay knob nothing of that is seen, so nothing is painted until the knob shows.
TEST(QVScroller, NewRangeUnderAFadedOverlayKnobPaintsNothing)
{
    ctltest::useSkin(0);
    // Declared before the scroller so that it is destroyed after it; the scroller may still send
    // events to its filter until then.
    qvtest::PaintRegionSpy count;
    QVScroller scroller(Qt::Vertical);
    scroller.setScrollerStyle(QVScroller::Overlay);
    scroller.resize(QVScroller::kThickness, 200);
    scroller.setRange(0, 300);
    scroller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroller));
    QCoreApplication::processEvents();
    // Installed once the window is exposed and the pending events are handled, so the first paint
    // is not counted.
    scroller.installEventFilter(&count);
    for (const int maximum : {320, 280, 400}) {
        scroller.setRange(0, maximum);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(count.paints, 0) << "a faded knob is not drawn again for a new range";

    scroller.setValue(20); // the knob shows
    EXPECT_TRUE(QTest::qWaitFor([&] { return count.paints > 0; }));
    // Taken after the knob has appeared. Any later paint raises the count, so the last check needs
    // just one more and no exact number.
    const int shown = count.paints;
    scroller.setRange(0, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count.paints > shown; })) << "a shown knob follows its range";
}

TEST(QVSplitView, BottomPaneKeepsItsHeight)
{
    QVSplitView split;
    split.resize(400, 600);
    split.show();
    // The bottom pane has 250 by default and the divider 1: in 600 the pane starts at 350, the
    // line is at 349 and the top pane gets 349.
    EXPECT_EQ(split.bottomView()->geometry(), QRect(0, 350, 400, 250));
    EXPECT_EQ(split.separatorLine()->geometry(), QRect(0, 349, 400, 1));
    EXPECT_EQ(split.topView()->geometry(), QRect(0, 0, 400, 349));
    EXPECT_EQ(split.separatorFrame(), QRect(0, 349, 400, 1));
    // QRect::bottom() is the last row inside the rectangle, 349 here, so one more is taken off to
    // get the space below: 600 - 349 - 1 = 250.
    EXPECT_EQ(split.height() - split.separatorFrame().bottom() - 1, 250) << "the divider sits 250 above the bottom";

    split.resize(500, 900);
    EXPECT_EQ(split.bottomView()->geometry(), QRect(0, 650, 500, 250));
    EXPECT_EQ(split.topView()->height(), 649);

    split.setBottomHeight(300);
    EXPECT_EQ(split.bottomView()->height(), 300);
    // The height set by hand has to survive a resize as the default did: 700 - 300 leaves 400, and
    // the divider takes 1 of it.
    split.resize(500, 700);
    EXPECT_EQ(split.bottomView()->height(), 300);
    EXPECT_EQ(split.topView()->height(), 399);
}

TEST(QVCollectionView, ReportsClicksAndRightPresses)
{
    struct Events : QObject, QVCollectionEventDelegate {
        int clicks = 0, rights = 0;
        void collectionViewDidMouseClick(QVCollectionView*, QMouseEvent*) override { ++clicks; }
        void collectionViewDidRightMouseDown(QVCollectionView*, QMouseEvent*) override { ++rights; }
    } events;
    QVCollectionView view;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("A")));
    view.setModel(&model);
    view.resize(200, 200);
    view.setEventDelegate(&events);
    // The clicks go to the viewport, which is the widget that receives the mouse in a Qt item
    // view. A right click must count as a right press and not as a second click.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(events.rights, 1);
}
