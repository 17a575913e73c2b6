#pragma once

#include "ui/windows/QVDragWindow.h"

#include <QColor>

class QMSimpleHeaderView;
class QToolButton;

// A simple auxiliary window without the platform's frame: a drawn 22-point title strip with
// rounded top corners (title, close button, drag, double-click zoom) over a content area. The
// window is movable by its background, so the strip drags it.
class QMSimpleWindow : public QVDragWindow {
    Q_OBJECT
public:
    explicit QMSimpleWindow(QWidget* parent = nullptr);
    ~QMSimpleWindow() override;

    QMSimpleHeaderView* headerView() const { return m_headerView; }
    // Where owners put the window's content (below the title strip).
    QWidget* contentArea() const { return m_contentArea; }
    QToolButton* closeButton() const { return m_closeButton; }

    // Colour of the strip and the content area; invalid takes the skin's "kTheme_pop_bg".
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    // Draws the title in this colour (invalid: the skin's title colours by activity).
    void setTitleColor(const QColor& color);
    QColor titleColor() const { return m_titleColor; }

    void redrawHeaderView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QMSimpleHeaderView* m_headerView = nullptr;
    QWidget* m_contentArea = nullptr;
    QToolButton* m_closeButton = nullptr;
    QColor m_backgroundColor;
    QColor m_titleColor;
};
