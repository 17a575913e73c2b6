#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The drawn title strip of a simple window: rounded top corners, the window's title, and a
// double click that zooms the window to the screen's available area (inset by 1 point) and, on
// the next double click, restores the previous frame, each 0.12 s later. A full-screen window
// swallows the double click.
class QMSimpleHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 22;
    static constexpr int kCornerRadius = 4;
    static constexpr int kZoomDelayMs = 120;
    // A double click this close to the left, right or top edge does not zoom.
    static constexpr int kEdgeMargin = 3;

    explicit QMSimpleHeaderView(QWidget* parent = nullptr);
    ~QMSimpleHeaderView() override;

    // Invalid takes the skin's "kTheme_pop_bg".
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor effectiveBackgroundColor() const;
    // Invalid takes the skin's "kTheme_t_main" while the window is active, "kTheme_t_secondary"
    // otherwise.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    QColor effectiveTitleColor() const;
    bool drawTitle() const { return m_drawTitle; }
    void setDrawTitle(bool draw) { m_drawTitle = draw; }
    // The frame the window had before it was zoomed (null until the first zoom).
    QRect preWinFrame() const { return m_preWinFrame; }
    void setPreWinFrame(const QRect& frame) { m_preWinFrame = frame; }
    bool isFullScreen() const { return m_isFullScreen; }
    void setIsFullScreen(bool fullScreen) { m_isFullScreen = fullScreen; }

    // A zoom or restore is waiting for its 0.12 s.
    bool isZoomPending() const { return m_zoomTimer.isActive(); }

    // The frame a zoom gives on a screen's available area.
    static QRect zoomTarget(const QRect& availableArea) { return availableArea.adjusted(1, 1, -1, -1); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleFrame(const QRect& frame);
    void applyPendingFrame();

    QColor m_backgroundColor;
    QColor m_titleColor;
    bool m_drawTitle = false;
    QRect m_preWinFrame;
    bool m_isFullScreen = false;
    QPointer<QWidget> m_watchedWindow;
    QTimer m_zoomTimer;
    QRect m_pendingFrame;
};
