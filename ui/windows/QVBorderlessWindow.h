#pragma once

#include "ui/windows/QVDragWindow.h"

#include <QPointer>

class RoundWindowFrameView;

// A transparent window without a frame whose content sits inside a rounded frame view (menu
// windows, pop-ups). Whatever flags it is given, it stays frameless and above other windows.
// contentView() is the caller's view; the frame view is its parent. With no title bar, its top
// strip drags it only when it is movable by its background.
class QVBorderlessWindow : public QVDragWindow {
    Q_OBJECT
public:
    explicit QVBorderlessWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~QVBorderlessWindow() override;

    // Puts the view inside the rounded frame view (made on first use), filling it. The window owns
    // its content view; a second one replaces (and deletes) the first.
    void setContentView(QWidget* view);
    QWidget* contentView() const override { return m_childContentView; }
    RoundWindowFrameView* frameView() const { return m_frameView; }

private:
    QPointer<RoundWindowFrameView> m_frameView;
    QPointer<QWidget> m_childContentView;
};
