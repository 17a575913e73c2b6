/*
 * Checks a slider with two knobs that select a range: its geometry, clamping, dragging, keyboard
 * steps and painting. A drag is a press that grabs a knob, moves that turn points into value, and
 * a release; changes reach the changed block, while the delegate hears about the gesture itself.
 * Tests compare the two, since a knob held at a limit is still being dragged but no longer
 * changes. The fixture's default size makes two points equal one unit, and the expected numbers
 * rest on that.
 */
#include "tests/ui/pickers/PickerTestSupport.h"

#include "ui/pickers/QVSlider.h"

#include <QKeyEvent>
#include <QTest>

using namespace pickertest;

namespace {

struct SlideRecorder : QVSliderDelegate {
    QStringList events;
    void sliderBeginSliding(QVSlider*, const QRectF&, const QRectF&) override { events << QStringLiteral("begin"); }
    void sliderIsSliding(QVSlider*, const QRectF&, const QRectF&) override { events << QStringLiteral("sliding"); }
    void sliderSlidingEnded(QVSlider*, const QRectF&, const QRectF&) override { events << QStringLiteral("ended"); }
};

// A 209 x 20 slider over 0...100: the track is 200 points long, so one point is half a unit.
struct Fixture {
    // The upper end of the range comes first, then the lower.
    QVSlider slider{100.0, 0.0};
    SlideRecorder recorder;
    int changes = 0;
    Fixture(double smaller, double bigger, QSize size = {209, 20})
    {
        slider.resize(size);
        // Bigger is set before smaller because smaller stops at bigger's current value; in the
        // other order a pair such as 100 and 100 could end up lower.
        slider.setBiggerValue(bigger);
        slider.setSmallerValue(smaller);
        // The recorder and the block are attached after the values, so the set-up is not counted.
        slider.setDelegate(&recorder);
        slider.setSliderChangedBlock([this] { ++changes; });
    }
    QPointF centre(QVSlider::Knob knob) const
    {
        return (knob == QVSlider::Knob::Smaller ? slider.smallerKnobRect() : slider.biggerKnobRect()).center();
    }
};

class RangeSliderTest : public PickersTest {};

TEST_F(RangeSliderTest, GeometryFollowsTheRangeAndTheShape)
{
    Fixture f(0, 100);
    EXPECT_FALSE(f.slider.isVertical());
    EXPECT_DOUBLE_EQ(f.slider.sliderLength(), 200.0);
    EXPECT_EQ(f.slider.sliderRect(), QRectF(4.5, 9, 200, 2));
    // The track starts at 4.5, so value 50 lies at 4.5 + 100 = 104.5; a knob 7 wide centred there
    // starts at 101.
    EXPECT_EQ(f.slider.knobRectForValue(50), QRectF(101, 2.5, 7, 15));
    EXPECT_DOUBLE_EQ(f.slider.valueForDis(20), 10.0);
    // A square slider is vertical, values growing upwards.
    Fixture square(0, 100, {40, 40});
    // Equal width and height count as vertical; the slider is horizontal only when it is wider
    // than high.
    EXPECT_TRUE(square.slider.isVertical());
    EXPECT_LT(square.slider.biggerKnobRect().top(), square.slider.smallerKnobRect().top());
    EXPECT_DOUBLE_EQ(square.slider.smallerKnobRect().bottom(), 40 - 1.0);
    // An empty range puts both knobs at the track's start; drags then change nothing.
    QVSlider flat(5.0, 5.0);
    flat.resize(209, 20);
    EXPECT_EQ(flat.smallerKnobRect(), flat.biggerKnobRect());
    // The track starts at 4.5 and half a knob is 3.5, which leaves 1.
    EXPECT_DOUBLE_EQ(flat.smallerKnobRect().left(), 1.0);
    int changes = 0;
    flat.setSliderChangedBlock([&] { ++changes; });
    pressAt(&flat, flat.biggerKnobRect().center());
    dragTo(&flat, QPointF(150, 10));
    releaseAt(&flat, QPointF(150, 10));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(flat.biggerValue(), 5.0);
    // A track without length changes nothing either.
    QVSlider tiny(100.0, 0.0);
    tiny.resize(9, 4);
    // The two margins of 4.5 use up the whole width of 9. valueForDis() has to return 0 here
    // instead of dividing by the length.
    EXPECT_DOUBLE_EQ(tiny.sliderLength(), 0.0);
    EXPECT_DOUBLE_EQ(tiny.valueForDis(10), 0.0);
}

// Each setter is limited by the other knob's value at that moment, and smaller is set first. In
// the first case smaller asks for 80 while bigger is 70, and stops there.
TEST_F(RangeSliderTest, ValueSettersClampToTheRangeAndTheOtherKnob)
{
    struct Case {
        double smaller, bigger;
        double setSmaller, setBigger;
        double wantSmaller, wantBigger;
    } cases[] = {
        {30, 70, 80, 70, 70, 70},   // smaller stops at bigger
        {30, 70, 30, 10, 30, 30},   // bigger stops at smaller
        {30, 70, -5, 150, 0, 100},  // both stop at the range's ends
        {30, 70, 40, 60, 40, 60},
    };
    for (const Case& c : cases) {
        Fixture f(c.smaller, c.bigger);
        f.slider.setSmallerValue(c.setSmaller);
        f.slider.setBiggerValue(c.setBigger);
        EXPECT_DOUBLE_EQ(f.slider.smallerValue(), c.wantSmaller);
        EXPECT_DOUBLE_EQ(f.slider.biggerValue(), c.wantBigger);
        EXPECT_LE(f.slider.smallerKnobRect().left(), f.slider.biggerKnobRect().left());
    }
}

TEST_F(RangeSliderTest, KnobsNeverCrossWhenDragged)
{
    Fixture f(30, 70);
    const QPointF start = f.centre(QVSlider::Knob::Smaller);
    pressAt(&f.slider, start);
    EXPECT_EQ(f.slider.grabbedKnob(), QVSlider::Knob::Smaller);
    dragTo(&f.slider, start + QPointF(40, 0)); // +20
    EXPECT_DOUBLE_EQ(f.slider.smallerValue(), 50);
    // This is 140 points past the last drag, or 70 units, so the value would be 120 without the
    // stop at bigger.
    dragTo(&f.slider, start + QPointF(180, 0)); // far past the bigger knob
    EXPECT_DOUBLE_EQ(f.slider.smallerValue(), 70);
    EXPECT_EQ(f.slider.smallerKnobRect(), f.slider.biggerKnobRect());
    releaseAt(&f.slider, start + QPointF(180, 0));
    EXPECT_EQ(f.changes, 2);
    // The press alone reports nothing: the first move sends "begin" and the second "sliding".
    EXPECT_EQ(f.recorder.events, (QStringList{"begin", "sliding", "ended"}));
    EXPECT_DOUBLE_EQ(f.slider.biggerValue(), 70);
}

TEST_F(RangeSliderTest, AHeldDragSendsNothingAndTheOvershootIsUndoneFirst)
{
    Fixture f(30, 90);
    const QPointF start = f.centre(QVSlider::Knob::Bigger);
    pressAt(&f.slider, start);
    dragTo(&f.slider, start + QPointF(20, 0)); // 90 -> 100, the limit
    EXPECT_DOUBLE_EQ(f.slider.biggerValue(), 100);
    EXPECT_EQ(f.changes, 1);
    dragTo(&f.slider, start + QPointF(60, 0)); // held: no change, no new origin
    dragTo(&f.slider, start + QPointF(40, 0)); // still 20 points beyond the last change
    EXPECT_EQ(f.changes, 1);
    EXPECT_DOUBLE_EQ(f.slider.biggerValue(), 100);
    // Drags are measured from the last one that changed the value, at 20 points, so 10 points back
    // takes 5 units off 100. Had the held drags moved that origin to 40, the result would be 85.
    dragTo(&f.slider, start + QPointF(10, 0)); // 10 points back from the last change
    EXPECT_EQ(f.changes, 2);
    EXPECT_DOUBLE_EQ(f.slider.biggerValue(), 95);
    // The release is far from the last drag but sets no value: the count of changes is still 2
    // below.
    releaseAt(&f.slider, start);
    // The gesture was reported for every drag event, changed or not.
    EXPECT_EQ(f.recorder.events, (QStringList{"begin", "sliding", "sliding", "sliding", "ended"}));
    // A press on the bare track grabs nothing, and drags are ignored.
    pressAt(&f.slider, QPointF(30, 10));
    EXPECT_EQ(f.slider.grabbedKnob(), QVSlider::Knob::None);
    dragTo(&f.slider, QPointF(90, 10));
    releaseAt(&f.slider, QPointF(90, 10));
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(f.recorder.events.size(), 5);
}

// Where both knobs coincide at an end, the grab must pick the one that can still move: smaller at
// 100, bigger at 0. The other choice would leave the pair stuck. A pull of 20 points is 10 units.
TEST_F(RangeSliderTest, APairAtEitherEndCanBePulledApart)
{
    struct Case {
        double value;
        QVSlider::Knob grabbed;
        double pull; // points
        double smaller, bigger;
    } cases[] = {
        {100, QVSlider::Knob::Smaller, -20, 90, 100},
        {0, QVSlider::Knob::Bigger, 20, 0, 10},
    };
    for (const Case& c : cases) {
        Fixture f(c.value, c.value);
        const QPointF at = f.centre(QVSlider::Knob::Smaller);
        EXPECT_EQ(f.slider.knobAt(at), c.grabbed);
        pressAt(&f.slider, at);
        dragTo(&f.slider, at + QPointF(c.pull, 0));
        releaseAt(&f.slider, at + QPointF(c.pull, 0));
        EXPECT_DOUBLE_EQ(f.slider.smallerValue(), c.smaller);
        EXPECT_DOUBLE_EQ(f.slider.biggerValue(), c.bigger);
    }
    // Vertical: pulling up raises the value.
    Fixture v(0, 0, {20, 209});
    const QPointF at = v.centre(QVSlider::Knob::Bigger);
    pressAt(&v.slider, at);
    // Widget y grows downwards, so pulling up subtracts; 40 points on a track of 200 are 20 units.
    dragTo(&v.slider, at - QPointF(0, 40));
    EXPECT_DOUBLE_EQ(v.slider.biggerValue(), 20);
}

TEST_F(RangeSliderTest, ArrowsMoveTheActiveKnobByOneStep)
{
    Fixture f(30, 70);
    f.slider.show();
    f.slider.setFocus();
    // The smaller knob is active at first, and a step is 1 unit in this range.
    QTest::keyClick(&f.slider, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(f.slider.smallerValue(), 31);
    // Tab moves between the knobs inside the slider before it would leave it.
    QTest::keyClick(&f.slider, Qt::Key_Tab); // the bigger knob next
    EXPECT_EQ(f.slider.activeKnob(), QVSlider::Knob::Bigger);
    QTest::keyClick(&f.slider, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(f.slider.biggerValue(), 69);
    f.slider.setKeyStep(50);
    QTest::keyClick(&f.slider, Qt::Key_Up);
    // 69 + 50 would be 119, so the step is cut at the limit but still counts as a change.
    EXPECT_DOUBLE_EQ(f.slider.biggerValue(), 100);
    const int before = f.changes;
    QTest::keyClick(&f.slider, Qt::Key_Up); // held at the limit: no report
    EXPECT_EQ(f.changes, before);
    // The three changes are the moves to 31, 69 and 100; Tab and the held key add none.
    EXPECT_EQ(f.changes, 3);
}

TEST_F(RangeSliderTest, ActiveSectionIsDrawnBetweenTheKnobs)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinID);
        // Colours are given by name, so the same set-up serves both skins.
        auto themed = [](QVSlider& s) {
            s.setKnobColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_slider_bg")));
            s.setKnobBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_slider_fra")));
            s.setSliderColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_bg")));
            s.setSliderActiveColor(qv::ThemeColor::named(QStringLiteral("kTheme_rul_inter_bg")));
        };
        Fixture part(30, 70, {209, 20});
        themed(part.slider);
        const QImage image = qvtest::saveShot(part.slider, QStringLiteral("slider-%1.png").arg(skinName(skinID)));
        // The knobs' centres are at 64.5 and 144.5, so x = 104 lies between them and x = 30 and
        // 190 lie outside.
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(104, 10), skin("kTheme_rul_inter_bg"))) << skinName(skinID);
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(30, 10), skin("kTheme_rul_bg"))) << skinName(skinID);
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(190, 10), skin("kTheme_rul_bg"))) << skinName(skinID);
        const QPoint knob = part.slider.smallerKnobRect().center().toPoint();
        EXPECT_TRUE(qvtest::colorAt(image, knob, skin("kTheme_rul_slider_bg"))) << skinName(skinID);
        // The whole range selected: no active section.
        Fixture whole(0, 100, {209, 20});
        themed(whole.slider);
        const QImage all = qvtest::renderWidget(whole.slider);
        // The same three points now show the plain track, including x = 104, which was in the
        // active colour before.
        for (int x : {30, 104, 190})
            EXPECT_TRUE(qvtest::colorAt(all, QPoint(x, 10), skin("kTheme_rul_bg"))) << skinName(skinID) << " x " << x;
    }
}

} // namespace
