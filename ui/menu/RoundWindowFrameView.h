#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QWidget>

class RoundWindowFrameView;

// What the menu window hears from its frame view; locations are in the window's coordinates.
class TableDetectionDelegate {
public:
    virtual ~TableDetectionDelegate() = default;
    virtual void mouseMovedIntoLocation(const QPointF& location) { (void)location; }
    virtual void mouseMovedOutOfViewToLoc(const QPointF& location) { (void)location; }
    virtual void mouseDownAtLocation(const QPointF& location) { (void)location; }
    virtual void escapeKeyPressed() {}
    virtual void roundWindowViewMouseEntered(RoundWindowFrameView* view) { (void)view; }
    virtual void roundWindowViewMouseExited(RoundWindowFrameView* view) { (void)view; }
};

// The root view of a menu window: paints the rounded background (radius 4; which corners depends
// on whether the menu is a submenu and on which side) and passes the window's pointer and key
// events to the menu controller.
class RoundWindowFrameView : public QWidget {
    Q_OBJECT
public:
    explicit RoundWindowFrameView(QWidget* parent = nullptr);

    static constexpr double kRadius = 4;

    void setTableDelegate(TableDetectionDelegate* delegate) { m_delegate.set(delegate); }
    TableDetectionDelegate* tableDelegate() const { return m_delegate.get(); }
    void setBgColor(const qv::ThemeColor& color);
    QColor bgColor() const { return m_bgColor.colorOr(QColor(Qt::white)); }
    void setAllCornersRounded(bool rounded);
    bool allCornersRounded() const { return m_allCornersRounded; }
    // 0: the submenu opened left of its parent; 1: to its right.
    void setIsSubmenuOnSide(int side);
    bool isSubmenu() const { return m_isSubmenu; }
    int submenuSide() const { return m_submenuSide; }
    // Corner bits of QVBezierPath for the current state.
    int roundedCorners() const;
    // A 1-point border (the region menu's); an unset colour draws none.
    void setBorderColor(const qv::ThemeColor& color);

    // Forwarding, reachable by the menu's table and by tests (window coordinates).
    void mouseMovedTo(const QPointF& windowLocation);
    void mouseDownInTableView(const QPointF& windowLocation);
    void keyUpEscape();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qv::WeakDelegate<TableDetectionDelegate> m_delegate;
    qv::ThemeColor m_bgColor;
    qv::ThemeColor m_borderColor;
    bool m_allCornersRounded = false;
    bool m_isSubmenu = false;
    int m_submenuSide = 0;
};
