#pragma once

// The floating window of the drawing palette, made once by a chart host (setupKDrawTypesWin) and
// toggled by its drawing button. Closing only hides it and clears the palette's marks.

#include "ui/windows/QVDragWindow.h"

class QVKDrawTypesView;
class QVKDrawTypesViewDelegate;

class QVKDrawTypesWin : public QVDragWindow {
    Q_OBJECT
public:
    // The chart module's palette (176 points wide, 20-point tools) or the single chart's
    // (230 wide, 22-point tools).
    enum class Style { Module, Factory };

    // The window with its palette, titled "画线工具", centred and then moved to `rect` (screen
    // coordinates; an empty rectangle keeps it centred). The delegate gets the tool clicks.
    static QVKDrawTypesWin* setupKDrawTypesWin(const QRect& rect, QVKDrawTypesViewDelegate* delegate,
                                               Style style = Style::Module, QWidget* parent = nullptr);

    QVKDrawTypesView* typesView() const { return m_typesView; }
    // Shows a hidden window (raised) or hides a shown one.
    void toggle();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVKDrawTypesWin(Style style, QWidget* parent);

    QVKDrawTypesView* m_typesView = nullptr;
};
