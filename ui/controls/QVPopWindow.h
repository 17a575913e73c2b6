#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/windows/QVDragWindow.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVPopWindow;
class QWindow;

// Told what happens around a popped-up QVPopWindow. All optional.
class QVPopWindowDelegate {
public:
    virtual ~QVPopWindowDelegate() = default;
    // Every mouse move and key press of the application while the window is up.
    virtual void qvPopWindowMouseMoved(QVPopWindow* window, QEvent* event) { Q_UNUSED(window); Q_UNUSED(event); }
    // Every left press, right or other release and wheel turn of the application while the
    // window is up, before the window decides whether to close.
    virtual void qvPopWindowMouseDown(QVPopWindow* window, QEvent* event) { Q_UNUSED(window); Q_UNUSED(event); }
    // At pop-down, just before the window closes.
    virtual void qvPopWindowWillClosed(QVPopWindow* window) { Q_UNUSED(window); }
};

// The borderless pop-up for transient content (search results, number pads, calendars, tips).
// A top-level tool window shown without taking the focus (a search field under it keeps it),
// never a Qt::Popup. While it is up, one application event filter watches the events: a click
// outside it closes it (after the delegate saw the click) when closeWhenResignKey is on, Escape
// closes it, and it closes when the main window loses activation to another window, whatever
// closeWhenResignKey says. The owner keeps the window and pops it up again as needed; give it
// the owner's window as parent so it stays above that window. Being a drag window, it moves with
// its title strip like the other auxiliary windows.
class QVPopWindow : public QVDragWindow {
    Q_OBJECT
public:
    explicit QVPopWindow(const QRect& contentRect, QWidget* parent = nullptr);
    ~QVPopWindow() override;

    void setPopDelegate(QVPopWindowDelegate* delegate) { m_delegate = delegate; }
    QVPopWindowDelegate* popDelegate() const { return m_delegate.get(); }
    void setCloseWhenResignKey(bool on) { m_closeWhenResignKey = on; }
    bool closeWhenResignKey() const { return m_closeWhenResignKey; }
    // Both are read when the content view is set.
    void setNeedCornerRadius(bool on) { m_needCornerRadius = on; }
    bool needCornerRadius() const { return m_needCornerRadius; }
    void setNeedBorderLine(bool on) { m_needBorderLine = on; }
    bool needBorderLine() const { return m_needBorderLine; }
    bool isOpen() const { return m_isOpen; }
    bool mouseHoverIn() const { return m_mouseHoverIn; }
    // Whether the corners / border of the current content view are drawn.
    bool drawsCornerRadius() const { return m_drawCorner; }
    bool drawsBorderLine() const { return m_drawBorder; }

    // The window takes the content view (and its ownership) and fits it.
    void setContentView(QWidget* view);
    QWidget* contentView() const override { return m_contentView; }
    // Places the window's top-left corner at a global point.
    void setFrameTopLeftPoint(const QPoint& globalPoint);

    // Shows the window without activating it / shows and activates it.
    void popUpWindow();
    void popUpKeyWindow();
    void popDownWindow();

    // The main window of the program (the window whose deactivation closes every pop window).
    static void setMainWindowProvider(std::function<QWidget*()> provider);
    // How many application event filters pop windows have installed (for checks).
    static int installedFilterCount();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ApplicationWatcher;
    // Every event of the application while the window is up (the application filter's work; the
    // window's own eventFilter stays the drag window's).
    bool watchApplicationEvent(QObject* watched, QEvent* event);
    void prepare();
    void setAcceptsFocus(bool accept);
    void focusWindowChanged(QWindow* now);

    qv::WeakDelegate<QVPopWindowDelegate> m_delegate;
    bool m_closeWhenResignKey = true;
    bool m_needCornerRadius = false;
    bool m_needBorderLine = false;
    bool m_drawCorner = false;
    bool m_drawBorder = false;
    bool m_isOpen = false;
    bool m_mouseHoverIn = false;
    bool m_filterInstalled = false;
    ApplicationWatcher* m_watcher = nullptr;
    QPointer<QWidget> m_contentView;
    QPointer<QWindow> m_lastFocusWindow;
    QMetaObject::Connection m_focusConnection;
};
