#include "ui/common/QVBezierPath.h"

#include <algorithm>

float QVBezierPath::clampedRadius(const QRectF& rect, float cornerRadius)
{
    const double half = 0.5 * std::min(rect.width(), rect.height());
    float radius = cornerRadius;
    // Kept only when half the shorter side is greater: this also replaces a radius that is
    // not a number.
    if (!(half > double(radius)))
        radius = float(half);
    if (radius < 0.0f)
        radius = 0.0f;
    return radius;
}

QPainterPath QVBezierPath::bezierPathWithRoundedRect(const QRectF& rect, float cornerRadius, int inCorners)
{
    const double r = double(clampedRadius(rect, cornerRadius));
    const QRectF inner = rect.adjusted(r, r, -r, -r);

    // Corners in drawing order, counter-clockwise on screen. Qt's y axis points down, so the
    // bottom of the outline is the rectangle's maximum y. Arc angles are counter-clockwise
    // degrees on screen (90 is up), as Qt's arcs take them.
    struct Step {
        int bit;
        QPointF outer;
        QPointF centre;
        double startAngle;
    };
    const Step steps[4] = {
        {BottomLeft, QPointF(rect.left(), rect.bottom()), QPointF(inner.left(), inner.bottom()), 180.0},
        {BottomRight, QPointF(rect.right(), rect.bottom()), QPointF(inner.right(), inner.bottom()), 270.0},
        {TopRight, QPointF(rect.right(), rect.top()), QPointF(inner.right(), inner.top()), 0.0},
        {TopLeft, QPointF(rect.left(), rect.top()), QPointF(inner.left(), inner.top()), 90.0},
    };

    QPainterPath path;
    bool first = true;
    for (const Step& s : steps) {
        // An arc of radius 0 is the corner point itself.
        if ((inCorners & s.bit) && r > 0.0) {
            const QRectF arcBox(s.centre.x() - r, s.centre.y() - r, 2 * r, 2 * r);
            if (first)
                path.arcMoveTo(arcBox, s.startAngle);
            path.arcTo(arcBox, s.startAngle, 90.0);
        } else if (first) {
            path.moveTo(s.outer);
        } else {
            path.lineTo(s.outer);
        }
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath QVBezierPath::bezierPathWithRoundedRect(const QRectF& rect, float cornerRadius)
{
    return bezierPathWithRoundedRect(rect, cornerRadius, AllCorners);
}
