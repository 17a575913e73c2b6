#pragma once

#include <QPainterPath>
#include <QRectF>

// Outlines of rectangles whose corners are rounded one by one. Corner bits (only the lowest
// four are read) name the corners as they appear on screen:
//   1 top left, 2 bottom left, 4 top right, 8 bottom right; 15 all, 0 none.
// The outline is one closed subpath that starts at the bottom-left corner and runs
// counter-clockwise on screen (bottom left, bottom right, top right, top left).
class QVBezierPath {
public:
    QVBezierPath() = delete;

    enum Corner { TopLeft = 1, BottomLeft = 2, TopRight = 4, BottomRight = 8, AllCorners = 15 };

    // The radius is cut to half the shorter side (a radius that is not a number becomes that
    // half); a negative radius counts as 0.
    static QPainterPath bezierPathWithRoundedRect(const QRectF& rect, float cornerRadius, int inCorners);
    // All four corners rounded.
    static QPainterPath bezierPathWithRoundedRect(const QRectF& rect, float cornerRadius);

    // The radius actually used for a rectangle.
    static float clampedRadius(const QRectF& rect, float cornerRadius);
};
