/*
 * Works out where a window's top-left corner goes, for a placement rule or for a ratio within an
 * area. Both methods flip the frames they need with upwards(), compute the window's lower edge,
 * and turn the result back with downwards(); nothing is stored.
 */
#include "core/env/WindowPlacement.h"

#include <algorithm>

namespace qv {

// The rules are stated with y measured upwards from the bottom of the main screen; they are worked
// out that way and turned back into top-left coordinates at the end.
namespace {
struct Up {
    double x, y, w, h;
};

// On a screen at y 0 and 1080 high, a visible area at y 40 and 1000 high ends 40 above the bottom:
// 1080 - (40 + 1000) = 40.
Up upwards(const QRectF& r, const QRectF& screen)
{
    return {r.x(), screen.y() + screen.height() - (r.y() + r.height()), r.width(), r.height()};
}

QPointF downwards(double x, double yUp, double height, const QRectF& screen)
{
    return {x, screen.y() + screen.height() - yUp - height};
}
} // namespace

QPointF WindowPlacement::origin(Rule rule, const QRectF& screen, const QRectF& visible, const QRectF& window)
{
    const Up S = upwards(screen, screen);
    const Up V = upwards(visible, screen);
    const Up W = upwards(window, screen);
    double x = W.x;
    double y = W.y;
    switch (rule) {
    case Centered:
        x = (S.w - W.w) / 2;
        y = std::min(V.y + V.h, (S.h - W.h) / 2);
        break;
    case CenteredInVisibleScreen:
        x = (V.w - W.w) / 2;
        y = std::min(V.y + V.h, V.y + (V.h - W.h) / 2);
        break;
    case TopLeft:
        x = 0;
        // For that area and a window 600 high, y is 40 + 1000 - 600 = 440, which downwards() turns
        // into 1080 - 440 - 600 = 40, the area's top.
        y = V.y + V.h - W.h;
        break;
    case TopRight:
        x = V.w - W.w;
        y = V.y + V.h - W.h;
        break;
    case TopCenter:
        x = (V.w - W.w) / 2;
        y = V.y + V.h - W.h;
        break;
    case BottomLeftInVisibleScreen:
        x = 0;
        y = V.y;
        break;
    case BottomRightInVisibleScreen:
        x = V.w - W.w;
        y = V.y;
        break;
    case BottomCenterInVisibleScreen:
        x = (V.w - W.w) / 2;
        y = V.y;
        break;
    case CenterLeftInVisibleScreen:
        x = 0;
        y = V.y + (V.h - W.h) / 2;
        break;
    case CenterRightInVisibleScreen:
        x = V.w - W.w;
        y = V.y + (V.h - W.h) / 2;
        break;
    }
    return downwards(x, y, W.h, screen);
}

QPointF WindowPlacement::originAtRatio(const QRectF& screen, const QRectF& area, const QRectF& window, double ratioX,
                                       double ratioY)
{
    const Up A = upwards(area, screen);
    // The ratios are not clamped: 0 or 1 puts the window's centre on an edge, so half of it lies
    // outside the area.
    const double cx = A.x + ratioX * A.w;
    const double cy = A.y + ratioY * A.h;
    return downwards(cx - window.width() / 2, cy - window.height() / 2, window.height(), screen);
}

} // namespace qv
