#pragma once

#include <QPointF>
#include <QRectF>

namespace qv {

// The window placement rules of QVZTools, on plain frames in screen coordinates (origin at the
// top left, y downwards). screen: the full frame of the main screen; visible: its available
// area; window: the window's current frame. Answers the window's new top-left corner.
class WindowPlacement {
public:
    enum Rule {
        Centered,
        CenteredInVisibleScreen,
        TopLeft,
        TopRight,
        TopCenter,
        BottomLeftInVisibleScreen,
        BottomRightInVisibleScreen,
        BottomCenterInVisibleScreen,
        CenterLeftInVisibleScreen,
        CenterRightInVisibleScreen,
    };

    static QPointF origin(Rule rule, const QRectF& screen, const QRectF& visible, const QRectF& window);
    // The window centred on the point (ratioX, ratioY) of `area`, measured from the area's
    // bottom-left corner.
    static QPointF originAtRatio(const QRectF& screen, const QRectF& area, const QRectF& window, double ratioX,
                                 double ratioY);
};

} // namespace qv
