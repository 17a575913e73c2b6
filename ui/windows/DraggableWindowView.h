#pragma once

#include <QPoint>
#include <QWidget>

// A strip that moves its window while the mouse is dragged on it (the top of the multi-key sort
// window of the order lists). There is no clamping to the screen.
class DraggableWindowView : public QWidget {
    Q_OBJECT
public:
    explicit DraggableWindowView(QWidget* parent = nullptr);
    ~DraggableWindowView() override;

    // The press point in the view's coordinates.
    QPoint initialLocation() const { return m_initialLocation; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_initialLocation;
    QPoint m_pressGlobal;
    QPoint m_windowOrigin;
};
