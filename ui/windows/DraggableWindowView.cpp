#include "ui/windows/DraggableWindowView.h"

#include <QMouseEvent>

DraggableWindowView::DraggableWindowView(QWidget* parent) : QWidget(parent) {}

DraggableWindowView::~DraggableWindowView() = default;

void DraggableWindowView::mousePressEvent(QMouseEvent* event)
{
    m_initialLocation = event->position().toPoint();
    m_pressGlobal = event->globalPosition().toPoint();
    m_windowOrigin = window()->pos();
    event->accept();
}

void DraggableWindowView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Measured on the screen, so the moving window does not feed back into the step.
    window()->move(m_windowOrigin + (event->globalPosition().toPoint() - m_pressGlobal));
    event->accept();
}
