#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QWidget>

class RoundWindowFrameView;
class QEvent;
class QMouseEvent;

// What a rounded frame view passes on to the window that owns it (the menu window). Every
// method is optional; locations are in window coordinates.
class TableDetectionDelegate {
public:
    virtual ~TableDetectionDelegate() = default;
    virtual void mouseMovedIntoLocation(const QPoint& location) { Q_UNUSED(location); }
    virtual void mouseMovedOutOfViewToLoc(const QPoint& location) { Q_UNUSED(location); }
    virtual void mouseDownAtLocation(const QPoint& location) { Q_UNUSED(location); }
    virtual void escapeKeyPressed() {}
    virtual void roundWindowViewMouseEntered(RoundWindowFrameView* view, QEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
    virtual void roundWindowViewMouseExited(RoundWindowFrameView* view, QEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
};

// The root view of a borderless window: fills itself with a rounded shape (radius 4, all or some
// corners rounded) in its background colour under its subviews, and passes the window's pointer
// and Escape key to its delegate.
class RoundWindowFrameView : public QWidget {
    Q_OBJECT
public:
    static constexpr float kCornerRadius = 4.0f;

    explicit RoundWindowFrameView(QWidget* parent = nullptr);
    ~RoundWindowFrameView() override;

    void setTableDelegate(TableDetectionDelegate* delegate) { m_delegate.set(delegate); }
    TableDetectionDelegate* tableDelegate() const { return m_delegate.get(); }

    bool allCornersRounded() const { return m_allCornersRounded; }
    void setAllCornersRounded(bool rounded);
    // A submenu: 0 opened to the left of its parent (top-right corner square), 1 to the right
    // (top-left corner square).
    void setIsSubmenuOnSide(int side);
    bool isSubmenu() const { return m_isSubmenu; }
    int submenuSide() const { return m_submenuSide; }

    // Invalid paints white.
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color);

    // The corners drawn rounded (QVBezierPath corner bits).
    int roundedCorners() const;

    // Event forwarding (also called by the menu's table for presses in its rows).
    void mouseMovedAt(const QPoint& windowLocation);
    void mouseDownInTableViewWithEvent(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qv::WeakDelegate<TableDetectionDelegate> m_delegate;
    bool m_allCornersRounded = false;
    bool m_isSubmenu = false;
    int m_submenuSide = 0;
    QColor m_bgColor;
};
