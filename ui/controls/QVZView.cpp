/*
 * Forwards a widget's input, paint, geometry and application events to a delegate, which announces
 * the handlers it has through a bit mask. checkDelegate caches that mask in m_flags and switches
 * mouse tracking, the application state connection and the application event filter to match. Each
 * event handler then tests the bit for its event before it calls the delegate. For most input
 * events the delegate's answer decides whether the event stops here or goes on to QWidget.
 */
#include "ui/controls/QVZView.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointer>
#include <QTabletEvent>
#include <QWheelEvent>

namespace {

bool isModifierKey(int key)
{
    // Keys listed here are reported as a change of flags, on press and on release alike, instead
    // of as key down or key up.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

QVZView::QVZView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    checkDelegate();
}

QVZView::~QVZView()
{
    if (m_appStateConnection)
        disconnect(m_appStateConnection);
    // The filter sits on the application object, which may already be gone when a view is
    // destroyed late.
    if (m_observingProximity && qApp)
        qApp->removeEventFilter(this);
}

void QVZView::setDelegate(QVZViewDelegate* delegate)
{
    // Setting the same delegate again returns early, so a changed set of handlers is not read
    // again this way. Null passes through, which clears the cached flags and releases observers
    // that are no longer needed.
    if (delegate && delegate == this->delegate())
        return;
    m_delegate.set(delegate);
    checkDelegate();
}

void QVZView::checkDelegate()
{
    QVZViewDelegate* d = delegate();
    // The mask lets only the low 25 bits of the delegate's answer into m_flags. This is a
    // snapshot: handlers the delegate adds later have no effect until checkDelegate runs again.
    m_flags = d ? (d->implementedHandlers() & 0x1FFFFFFu) : 0;

    const quint64 pointer = QVZViewDelegate::MouseMoved | QVZViewDelegate::MouseEntered | QVZViewDelegate::MouseExited;
    if (shouldForceEnableMouseTracking() || (m_flags & pointer))
        m_flags |= kTrackingBit;
    // Without tracking, Qt sends move events only while a button is held, so plain hovering would
    // go unreported.
    setMouseTracking(hasTrackingArea());

    const quint64 activation = QVZViewDelegate::AppDidResignActive | QVZViewDelegate::AppDidBecomeActive;
    const bool observe = shouldForceEnableAppFocusObservation() || (m_flags & activation);
    // The stored connection doubles as the "already observing" state, so repeated calls never
    // connect twice and one application change gives one report.
    if (observe && !m_appStateConnection) {
        m_appStateConnection = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                       &QVZView::applicationStateChanged);
    } else if (!observe && m_appStateConnection) {
        disconnect(m_appStateConnection);
        m_appStateConnection = {};
    }

    // Tablet proximity goes to the application, not to a widget.
    const bool proximity = (m_flags & QVZViewDelegate::TabletProximity) != 0;
    // An application filter sees every event in the program, so it is installed only while the
    // delegate wants proximity. m_observingProximity keeps installing and removing in pairs.
    if (proximity && !m_observingProximity)
        qApp->installEventFilter(this);
    else if (!proximity && m_observingProximity)
        qApp->removeEventFilter(this);
    m_observingProximity = proximity;
}

void QVZView::setAcceptsFirstResonder(bool accepts)
{
    m_acceptsFirstResponder = accepts;
    // Key events reach a widget only with focus. StrongFocus lets it come by click or Tab, and
    // NoFocus refuses both.
    setFocusPolicy(accepts ? Qt::StrongFocus : Qt::NoFocus);
}

void QVZView::refreshTrackingArea()
{
    // This only turns tracking on; turning it off is left to checkDelegate.
    if (hasTrackingArea())
        setMouseTracking(true);
}

bool QVZView::isCurrentMouseIn() const
{
    // A purely geometric test: another window covering the view at that point does not change the
    // answer.
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void QVZView::applicationStateChanged(Qt::ApplicationState state)
{
    QVZViewDelegate* d = delegate();
    if (!d)
        return;
    if (state == Qt::ApplicationActive) {
        if (m_flags & QVZViewDelegate::AppDidBecomeActive)
            d->handleAppDidBecomeActionAtView(this, isCurrentMouseIn());
    } else if (m_flags & QVZViewDelegate::AppDidResignActive) {
        d->handleAppDidResignActiveAtView(this, isCurrentMouseIn());
    }
}

void QVZView::reportFrame()
{
    // A single setGeometry call can send both a move and a resize event. The first already sees
    // the final geometry and reports it, and the second finds it unchanged.
    if (!wants(QVZViewDelegate::SetFrame) || geometry() == m_lastReportedFrame)
        return;
    // Stored before the call, so a handler that moves or resizes the view again is compared with
    // the new frame and does not report the same one twice.
    m_lastReportedFrame = geometry();
    delegate()->handleSetFrameAtView(this, m_lastReportedFrame);
}

bool QVZView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: {
        // QWidget goes first, so its own move or resize handling is finished when the delegate
        // hears of the frame.
        const bool handled = QWidget::event(event);
        reportFrame();
        return handled;
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        QVZViewDelegate* d = delegate();
        bool consumed = false;
        if (gesture->gestureType() == Qt::ZoomNativeGesture && wants(QVZViewDelegate::Magnify))
            consumed = d->handleMagnifyAtView(this, gesture);
        else if (gesture->gestureType() == Qt::RotateNativeGesture && wants(QVZViewDelegate::Rotate))
            consumed = d->handleRotateAtView(this, gesture);
        else if (gesture->gestureType() == Qt::SwipeNativeGesture && wants(QVZViewDelegate::Swipe))
            consumed = d->handleSwipeAtView(this, gesture);
        // Gestures of other types, and those the delegate declines, take the normal QWidget route.
        if (consumed)
            return true;
        return QWidget::event(event);
    }
    default:
        return QWidget::event(event);
    }
}

void QVZView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The painter lives only in this block. It must be closed before the delegate is called, since
    // a widget takes one active painter at a time and the delegate may open its own.
    if (m_drawsBackground && m_backgroundColor.isValid()) {
        QPainter painter(this);
        painter.fillRect(rect(), m_backgroundColor);
    }
    // The delegate is given the whole view rectangle, not the part being repainted.
    if (wants(QVZViewDelegate::ViewDidDraw))
        delegate()->viewDidDrawInRect(rect());
}

void QVZView::mousePressEvent(QMouseEvent* event)
{
    QVZViewDelegate* d = delegate();
    bool consumed = false;
    // A press is sorted by the button that caused it. If the delegate does not consume it, QWidget
    // ignores the event and Qt offers it to the parent widget.
    if (event->button() == Qt::LeftButton) {
        if (wants(QVZViewDelegate::MouseDown))
            consumed = d->handleMouseDownAtView(this, event);
    } else if (event->button() == Qt::RightButton) {
        if (wants(QVZViewDelegate::RightMouseDown))
            consumed = d->handleRightMouseDownAtView(this, event);
    } else if (wants(QVZViewDelegate::OtherMouseDown)) {
        consumed = d->handleOtherMouseDownAtView(this, event);
    }
    if (consumed)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void QVZView::mouseMoveEvent(QMouseEvent* event)
{
    QVZViewDelegate* d = delegate();
    bool consumed = false;
    // Move events name no single button, so the held ones are tested in the order left, right,
    // others. With left and right both down, only the left drag is reported, and MouseMoved needs
    // no button at all.
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        if (wants(QVZViewDelegate::MouseDragged))
            consumed = d->handleMouseDraggedAtView(this, event);
    } else if (buttons & Qt::RightButton) {
        if (wants(QVZViewDelegate::RightMouseDragged))
            consumed = d->handleRightMouseDraggedAtView(this, event);
    } else if (buttons != Qt::NoButton) {
        if (wants(QVZViewDelegate::OtherMouseDragged))
            consumed = d->handleOtherMouseDraggedAtView(this, event);
    } else if (wants(QVZViewDelegate::MouseMoved)) {
        consumed = d->handleMouseMovedAtView(this, event);
    }
    if (consumed)
        event->accept();
    else
        QWidget::mouseMoveEvent(event);
}

void QVZView::mouseReleaseEvent(QMouseEvent* event)
{
    QVZViewDelegate* d = delegate();
    bool consumed = false;
    // The released button is no longer in buttons(), so button() is the one to test here.
    if (event->button() == Qt::LeftButton) {
        if (wants(QVZViewDelegate::MouseUp))
            consumed = d->handleMouseUpAtView(this, event);
    } else if (event->button() == Qt::RightButton) {
        if (wants(QVZViewDelegate::RightMouseUp))
            consumed = d->handleRightMouseUpAtView(this, event);
    } else if (wants(QVZViewDelegate::OtherMouseUp)) {
        consumed = d->handleOtherMouseUpAtView(this, event);
    }
    if (consumed)
        event->accept();
    else
        QWidget::mouseReleaseEvent(event);
}

void QVZView::wheelEvent(QWheelEvent* event)
{
    if (wants(QVZViewDelegate::ScrollWheel) && delegate()->handleScrollWheelAtView(this, event)) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void QVZView::keyPressEvent(QKeyEvent* event)
{
    const bool modifier = isModifierKey(event->key());
    // A Shift press asks for the FlagsChanged bit, so a delegate that handles only KeyDown never
    // sees it and the event goes to QWidget.
    const quint32 bit = modifier ? QVZViewDelegate::FlagsChanged : QVZViewDelegate::KeyDown;
    if (wants(bit)) {
        const bool consumed = modifier ? delegate()->handleFlagsChangedAtView(this, event)
                                       : delegate()->handleKeyDownAtView(this, event);
        if (consumed) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void QVZView::keyReleaseEvent(QKeyEvent* event)
{
    const bool modifier = isModifierKey(event->key());
    const quint32 bit = modifier ? QVZViewDelegate::FlagsChanged : QVZViewDelegate::KeyUp;
    if (wants(bit)) {
        const bool consumed = modifier ? delegate()->handleFlagsChangedAtView(this, event)
                                       : delegate()->handleKeyUpAtView(this, event);
        if (consumed) {
            event->accept();
            return;
        }
    }
    QWidget::keyReleaseEvent(event);
}

void QVZView::tabletEvent(QTabletEvent* event)
{
    // A tablet event left unaccepted makes Qt send a mouse event in its place, so accepting it
    // here keeps the same point from arriving twice.
    if (wants(QVZViewDelegate::TabletPoint) && delegate()->handleTabletPointAtView(this, event)) {
        event->accept();
        return;
    }
    QWidget::tabletEvent(event);
}

void QVZView::enterEvent(QEnterEvent* event)
{
    // Enter and leave events do not travel to the parent, so consuming one only skips the QWidget
    // handler.
    if (wants(QVZViewDelegate::MouseEntered) && delegate()->handleMouseEnteredAtView(this, event))
        return;
    QWidget::enterEvent(event);
}

void QVZView::leaveEvent(QEvent* event)
{
    if (wants(QVZViewDelegate::MouseExited) && delegate()->handleMouseExitedAtView(this, event))
        return;
    QWidget::leaveEvent(event);
}

bool QVZView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp
        && (event->type() == QEvent::TabletEnterProximity || event->type() == QEvent::TabletLeaveProximity)
        && wants(QVZViewDelegate::TabletProximity)) {
        // The delegate's answer is not used and the event continues, so several views can each
        // report the same proximity change.
        delegate()->handleTabletProximityAtView(this, static_cast<QTabletEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}
