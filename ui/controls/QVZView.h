#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QMetaObject>
#include <QWidget>

class QVZView;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QTabletEvent;
class QWheelEvent;

// The receiver of every event of a QVZView. A delegate names the handlers it implements in
// implementedHandlers(); the view forwards only those. An event handler answers true when it
// consumed the event; otherwise the view's own (inherited) handling runs after it.
class QVZViewDelegate {
public:
    enum Handler : quint32 {
        MouseDown = 1u << 0,
        MouseDragged = 1u << 1,
        MouseUp = 1u << 2,
        MouseMoved = 1u << 3,
        MouseEntered = 1u << 4,
        MouseExited = 1u << 5,
        RightMouseDragged = 1u << 6,
        RightMouseUp = 1u << 7,
        RightMouseDown = 1u << 8,
        OtherMouseDown = 1u << 9,
        OtherMouseDragged = 1u << 10,
        OtherMouseUp = 1u << 11,
        ScrollWheel = 1u << 12,
        KeyDown = 1u << 13,
        KeyUp = 1u << 14,
        FlagsChanged = 1u << 15,
        TabletPoint = 1u << 16,
        TabletProximity = 1u << 17,
        SetFrame = 1u << 18,
        Magnify = 1u << 19,
        Rotate = 1u << 20,
        Swipe = 1u << 21,
        ViewDidDraw = 1u << 22,
        AppDidResignActive = 1u << 23,
        AppDidBecomeActive = 1u << 24,
    };

    virtual ~QVZViewDelegate() = default;

    // The handlers this delegate implements (a combination of Handler bits).
    virtual quint32 implementedHandlers() const = 0;

    virtual bool handleMouseDownAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleMouseDraggedAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleMouseUpAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleMouseMovedAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleMouseEnteredAtView(QVZView*, QEvent*) { return false; }
    virtual bool handleMouseExitedAtView(QVZView*, QEvent*) { return false; }
    virtual bool handleRightMouseDraggedAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleRightMouseUpAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleRightMouseDownAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleOtherMouseDownAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleOtherMouseDraggedAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleOtherMouseUpAtView(QVZView*, QMouseEvent*) { return false; }
    virtual bool handleScrollWheelAtView(QVZView*, QWheelEvent*) { return false; }
    virtual bool handleKeyDownAtView(QVZView*, QKeyEvent*) { return false; }
    virtual bool handleKeyUpAtView(QVZView*, QKeyEvent*) { return false; }
    // A modifier key went down or up.
    virtual bool handleFlagsChangedAtView(QVZView*, QKeyEvent*) { return false; }
    virtual bool handleTabletPointAtView(QVZView*, QTabletEvent*) { return false; }
    virtual bool handleTabletProximityAtView(QVZView*, QTabletEvent*) { return false; }
    virtual void handleSetFrameAtView(QVZView*, const QRect& /*frame*/) {}
    virtual bool handleMagnifyAtView(QVZView*, QNativeGestureEvent*) { return false; }
    virtual bool handleRotateAtView(QVZView*, QNativeGestureEvent*) { return false; }
    virtual bool handleSwipeAtView(QVZView*, QNativeGestureEvent*) { return false; }
    virtual void viewDidDrawInRect(const QRect& /*rect*/) {}
    virtual void handleAppDidResignActiveAtView(QVZView*, bool /*isMouseIn*/) {}
    virtual void handleAppDidBecomeActionAtView(QVZView*, bool /*isMouseIn*/) {}
};

// A view that hands every mouse, key, wheel, tablet and gesture event to its delegate, which may
// consume it. It follows the pointer (movement, entry, exit) only while the delegate or a
// subclass wants that, and observes the application's activation only while asked to. The
// indicator sub-chart pane, the chart's trade tags and several hover pop-ups build on it.
class QVZView : public QWidget {
    Q_OBJECT
public:
    // Bit of the handler set that says pointer tracking is on.
    static constexpr quint64 kTrackingBit = 1ull << 25;

    explicit QVZView(QWidget* parent = nullptr);
    ~QVZView() override;

    // The same delegate again changes nothing; null clears the handlers, the tracking and the
    // activation observers. A QObject delegate is held weakly.
    void setDelegate(QVZViewDelegate* delegate);
    QVZViewDelegate* delegate() const { return m_delegate.get(); }
    // The handler bits in force, with kTrackingBit while the pointer is tracked.
    quint64 handlerFlags() const { return m_flags; }

    bool shouldDrawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws) { m_drawsBackground = draws; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

    // Whether the view takes keyboard focus (the default is no).
    bool acceptsFirstResponder() const { return m_acceptsFirstResponder; }
    void setAcceptsFirstResonder(bool accepts);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Pointer tracking and activation observation that a subclass wants whatever the delegate.
    virtual bool shouldForceEnableMouseTracking() const { return false; }
    virtual bool shouldForceEnableAppFocusObservation() const { return false; }

    bool hasTrackingArea() const { return (m_flags & kTrackingBit) != 0; }
    bool isObservingAppActivation() const { return bool(m_appStateConnection); }
    void refreshTrackingArea();
    // Whether the pointer is over the view now.
    bool isCurrentMouseIn() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Re-reads what the delegate implements (and what a subclass forces).
    void checkDelegate();

private:
    bool wants(quint32 handler) const { return (m_flags & handler) != 0 && delegate(); }
    void applicationStateChanged(Qt::ApplicationState state);
    void reportFrame();

    qv::WeakDelegate<QVZViewDelegate> m_delegate;
    quint64 m_flags = 0;
    bool m_acceptsFirstResponder = false;
    bool m_drawsBackground = false;
    QColor m_backgroundColor;
    int m_tag = 0;
    bool m_observingProximity = false;
    QRect m_lastReportedFrame;
    QMetaObject::Connection m_appStateConnection;
};
