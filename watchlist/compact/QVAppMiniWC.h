#pragma once

#include "ui/windows/QVDragWindow.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class QSlider;
class QVAppMiniWC;

// Told when a small window closes and when any window of the program loses the keyboard.
class QVAppMiniWCDelegate {
public:
    virtual ~QVAppMiniWCDelegate() = default;
    virtual void miniWcWindowWillClose(QVAppMiniWC* wc) { (void)wc; }
    virtual void miniWcWindowDidResignKey(QVAppMiniWC* wc) { (void)wc; }
};

// The window of the mini window and of the small pop-ups: frameless, dragged by its body (every
// press that no control keeps), with a background colour of its own that may be see-through.
class QVAppMiniWindow : public QVDragWindow {
    Q_OBJECT
public:
    explicit QVAppMiniWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Called after every drag of the window.
    std::function<void()> draggedBlock;
    // Called from the window's close, whoever closes it.
    std::function<void()> willCloseBlock;

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& colour);
    // The window casts a shadow (drawn as a darker rim: frameless windows have none of their own).
    bool hasShadow() const { return m_hasShadow; }
    void setHasShadow(bool shadow);

protected:
    bool performWindowDrag() override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    bool m_hasShadow = false;
};

// The controller of one small floating window: the mini window itself, its transparency, hover
// and watchlist pop-ups, and the hover pop-ups of other list screens. The window is made when it
// is first asked for, with the frame given at creation; pop-ups are shown as children of their
// owner's window (they stay above it and move with it) and hide on close.
class QVAppMiniWC : public QObject {
    Q_OBJECT
public:
    // level 1: above the normal windows; child: a pop-up of another window.
    QVAppMiniWC(const QRect& windowFrame, QVAppMiniWCDelegate* delegate, QObject* parent = nullptr);
    ~QVAppMiniWC() override;

    QVAppMiniWCDelegate* delegate() const { return m_delegate; }
    QRect windowFrame() const { return m_windowFrame; }
    // Does not move a window already made.
    void setWindowFrame(const QRect& frame) { m_windowFrame = frame; }

    // The window; made on first use (the window load).
    QVAppMiniWindow* window();
    bool hasWindow() const { return bool(m_window); }
    bool isVisible() const;
    bool isActiveWindow() const { return m_window && m_window->isActiveWindow(); }

    // The content fills the window.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_content; }
    void setWindowLevelAboveNormal(bool above);
    void setFrameTopLeftPoint(const QPoint& topLeft);
    QRect frame() const;
    // Shows the window as a pop-up of another window (above it, not taking the keyboard).
    void showAsChildOf(QWidget* owner);
    // Shows the window and gives it the keyboard.
    void makeKeyAndOrderFront();
    void close();
    // After `seconds`, nudges the window one point wider and back, so that its content lays
    // itself out again (a card shown for a new security); nothing when there is no window then.
    void relayoutContentLater(double seconds);

private:
    void focusWindowChanged();

    QVAppMiniWCDelegate* m_delegate;
    QRect m_windowFrame;
    // Owned here; a pop-up shown as a child of another window goes with that window when it is
    // destroyed first.
    QPointer<QVAppMiniWindow> m_window;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_owner;
    bool m_above = false;
    QMetaObject::Connection m_focusConnection;
};

// The transparency pop-up: a slider whose value (a percentage) it hands to its owner.
class QVAppMiniPellucidityVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 64, kHeight = 24;
    explicit QVAppMiniPellucidityVC(QWidget* parent = nullptr);

    QSlider* slider() const { return m_slider; }
    std::function<void(double value)> alphaBlock;
    void sliderClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSlider* m_slider = nullptr;
};
