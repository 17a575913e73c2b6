#pragma once

#include <QPointer>
#include <QWidget>

class QWindow;

// The base of the program's auxiliary windows (pop windows, the mini window, small tool and alert
// windows): a top-level window that can always be dragged by its title strip, even where its
// content covers it. The strip is the title-bar view when one is set, else the top 28 points.
//
// A left press counts for dragging when the content does not cover its point, or anywhere in the
// strip when the window is movable by its background; the move starts with the first movement
// past the drag distance, so clicks and double clicks still reach the content.
class QVDragWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleStripHeight = 28;

    explicit QVDragWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~QVDragWindow() override;

    bool isMovableByWindowBackground() const { return m_movableByBackground; }
    void setMovableByWindowBackground(bool movable) { m_movableByBackground = movable; }

    // The widget that acts as the title bar (null: the top strip).
    QWidget* titleBarView() const { return m_titleBarView; }
    void setTitleBarView(QWidget* view) { m_titleBarView = view; }
    // The title strip in window coordinates.
    QRect titleBarRect() const;

    // The caller's content; the window itself unless a subclass wraps it.
    virtual QWidget* contentView() const { return const_cast<QVDragWindow*>(this); }

    // A press (window coordinates) that may start a drag: in the strip and not covered by the
    // content, or anywhere in the strip when movable by background.
    bool handleWinTitleBarDrag(const QPoint& windowPos) const;

    // How many system moves were asked for (the platform does the move).
    int systemMoveRequests() const { return m_moveRequests; }

protected:
    // Asks the platform to move the window with the pointer; false when it cannot.
    virtual bool performWindowDrag();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindowHandle();
    // Whether the content covers a point in window coordinates (a child widget is under it).
    bool contentCovers(const QPoint& windowPos) const;

    bool m_movableByBackground = false;
    QPointer<QWidget> m_titleBarView;
    QPointer<QWindow> m_watched;
    bool m_armed = false;
    QPoint m_pressPos;
    int m_moveRequests = 0;
};
