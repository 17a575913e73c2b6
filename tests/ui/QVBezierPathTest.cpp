#include "ui/common/QVBezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Whether a corner of the rectangle is cut off by the outline (rounded) or kept (square).
struct CornersRounded {
    bool topLeft, bottomLeft, topRight, bottomRight;
};

CornersRounded roundedCorners(const QPainterPath& path, const QRectF& r)
{
    const double e = 1.0;  // well inside the square corner, well outside a radius-10 arc
    return {!path.contains(QPointF(r.left() + e, r.top() + e)), !path.contains(QPointF(r.left() + e, r.bottom() - e)),
            !path.contains(QPointF(r.right() - e, r.top() + e)), !path.contains(QPointF(r.right() - e, r.bottom() - e))};
}

TEST(QVBezierPathTest, CornerMasksOnScreen)
{
    const QRectF rect(10, 20, 100, 40);
    struct Case {
        int mask;
        CornersRounded expected;  // top left, bottom left, top right, bottom right
    };
    const Case cases[] = {
        {0, {false, false, false, false}},
        {1, {true, false, false, false}},
        {2, {false, true, false, false}},
        {4, {false, false, true, false}},
        {8, {false, false, false, true}},
        {10, {false, true, false, true}},   // the two bottom corners
        {11, {true, true, false, true}},    // all but top right
        {14, {false, true, true, true}},    // all but top left
        {15, {true, true, true, true}},
        {31, {true, true, true, true}},     // bits above the fourth are ignored
        {16, {false, false, false, false}},
        {-1, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        const QPainterPath path = QVBezierPath::bezierPathWithRoundedRect(rect, 10.0f, c.mask);
        const CornersRounded got = roundedCorners(path, rect);
        EXPECT_EQ(got.topLeft, c.expected.topLeft) << "mask " << c.mask;
        EXPECT_EQ(got.bottomLeft, c.expected.bottomLeft) << "mask " << c.mask;
        EXPECT_EQ(got.topRight, c.expected.topRight) << "mask " << c.mask;
        EXPECT_EQ(got.bottomRight, c.expected.bottomRight) << "mask " << c.mask;
        EXPECT_EQ(path.boundingRect(), rect) << "mask " << c.mask;
    }
    EXPECT_EQ(QVBezierPath::bezierPathWithRoundedRect(rect, 10.0f, 31),
              QVBezierPath::bezierPathWithRoundedRect(rect, 10.0f, 15));
    EXPECT_EQ(QVBezierPath::bezierPathWithRoundedRect(rect, 10.0f),
              QVBezierPath::bezierPathWithRoundedRect(rect, 10.0f, 15));
}

TEST(QVBezierPathTest, PlainRectangleRunsCounterClockwiseFromBottomLeft)
{
    const QPainterPath path = QVBezierPath::bezierPathWithRoundedRect(QRectF(0, 0, 100, 40), 4.0f, 0);
    ASSERT_EQ(path.elementCount(), 5);
    const QPointF expected[] = {{0, 40}, {100, 40}, {100, 0}, {0, 0}, {0, 40}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QPointF(path.elementAt(i)), expected[i]) << i;
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
}

// All four corners with radius 4 on 100 x 40: the outline passes through the arc ends in order.
TEST(QVBezierPathTest, AllCornersPassThroughArcEnds)
{
    const QPainterPath path = QVBezierPath::bezierPathWithRoundedRect(QRectF(0, 0, 100, 40), 4.0f, 15);
    const QPointF start(path.elementAt(0));
    EXPECT_NEAR(start.x(), 0, 1e-9);
    EXPECT_NEAR(start.y(), 36, 1e-9);
    // The straight pieces: the line-to elements after each arc.
    QList<QPointF> lineEnds;
    for (int i = 1; i < path.elementCount(); ++i)
        if (path.elementAt(i).isLineTo())
            lineEnds << QPointF(path.elementAt(i));
    const QList<QPointF> expected{{96, 40}, {100, 4}, {4, 0}, {0, 36}};
    ASSERT_EQ(lineEnds.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(lineEnds[i].x(), expected[i].x(), 1e-6) << i;
        EXPECT_NEAR(lineEnds[i].y(), expected[i].y(), 1e-6) << i;
    }
    // Arc ends lie on the outer edges.
    EXPECT_TRUE(path.contains(QPointF(50, 20)));
    EXPECT_FALSE(path.contains(QPointF(0.5, 0.5)));
}

TEST(QVBezierPathTest, RadiusClamping)
{
    const QRectF wide(0, 0, 100, 40);
    EXPECT_FLOAT_EQ(QVBezierPath::clampedRadius(wide, 4.0f), 4.0f);
    EXPECT_FLOAT_EQ(QVBezierPath::clampedRadius(wide, 30.0f), 20.0f);
    EXPECT_FLOAT_EQ(QVBezierPath::clampedRadius(wide, 20.0f), 20.0f);
    EXPECT_FLOAT_EQ(QVBezierPath::clampedRadius(wide, std::numeric_limits<float>::quiet_NaN()), 20.0f);
    EXPECT_FLOAT_EQ(QVBezierPath::clampedRadius(wide, -5.0f), 0.0f);
    EXPECT_FLOAT_EQ(QVBezierPath::clampedRadius(QRectF(0, 0, 100, 0), 4.0f), 0.0f);

    // Half circles at the short sides: the midpoints of the short sides are on the outline
    // and the corners far outside it.
    const QPainterPath capsule = QVBezierPath::bezierPathWithRoundedRect(wide, 30.0f);
    EXPECT_TRUE(capsule.contains(QPointF(1, 20)));
    EXPECT_FALSE(capsule.contains(QPointF(5, 5)));
    // A square becomes a circle.
    const QPainterPath circle = QVBezierPath::bezierPathWithRoundedRect(QRectF(0, 0, 40, 40), 100.0f);
    EXPECT_TRUE(circle.contains(QPointF(20, 1)));
    EXPECT_FALSE(circle.contains(QPointF(5, 5)));
    EXPECT_NEAR(circle.boundingRect().width(), 40, 1e-6);

    // Radius 0 and a zero side give the plain rectangle.
    EXPECT_EQ(QVBezierPath::bezierPathWithRoundedRect(wide, 0.0f, 15).boundingRect(), wide);
    EXPECT_TRUE(QVBezierPath::bezierPathWithRoundedRect(wide, 0.0f, 15).contains(QPointF(0.2, 0.2)));
    const QPainterPath flat = QVBezierPath::bezierPathWithRoundedRect(QRectF(0, 0, 100, 0), 4.0f, 15);
    EXPECT_EQ(flat.boundingRect(), QRectF(0, 0, 100, 0));
}

} // namespace
