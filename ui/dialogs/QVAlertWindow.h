#pragma once

// The themed shell of the program's small auxiliary windows: a frameless window whose own 24-point
// title bar ("kTheme_entrust_tit" over a 1-point "kTheme_f_main" line) carries the standard buttons
// and an optional centred title label, and a content view supplied by the caller. Only closing is
// offered (no minimise or zoom button). Escape closes the window. The caller owns the shell and
// keeps it across closes (it is not deleted when closed). Main thread only.

#include "ui/windows/QVDragWindow.h"

#include <QAbstractButton>
#include <QPointer>

class QLabel;
class QVBaseView;

namespace qv {
// Lays the alert title bar over a window: the bar and its line, filling the top strip; returns
// the bar. Shared by the alert shell and the pop alert window.
QVBaseView* installAlertTitleBar(QVDragWindow* window, QAbstractButton** closeButton);
// Places the bar over the window's top strip, its line at its bottom and its close button left.
void layoutAlertTitleBar(QWidget* bar, int width);
} // namespace qv

class QVAlertWindow : public QVDragWindow {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 24;

    explicit QVAlertWindow(QWidget* parent = nullptr);
    ~QVAlertWindow() override;

    QVBaseView* barView() const { return m_barView; }
    void setBarView(QVBaseView* bar);
    QLabel* alertLabel() const { return m_alertLabel; }
    // Keeps the label (the window takes it over), puts it into the bar and centres it there.
    void setAlertLabel(QLabel* label);
    // The caller's view becomes the content; the window takes its size, the top edge staying.
    void setAlertContentView(QWidget* view);
    QWidget* alertContentView() const { return m_content; }
    void setWindowFrame(const QRect& frame) { setGeometry(frame); }

    // The standard buttons of the bar; null when the bar has none of that kind.
    QAbstractButton* getWindowCloseButton() const { return m_closeButton; }
    QAbstractButton* getWindowMiniButton() const { return nullptr; }
    QAbstractButton* getWindowZoomButton() const { return nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutBar();

    QPointer<QVBaseView> m_barView;
    QPointer<QLabel> m_alertLabel;
    QPointer<QWidget> m_content;
    QPointer<QAbstractButton> m_closeButton;
};
