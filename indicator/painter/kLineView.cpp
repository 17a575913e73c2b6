/*
 * Keeps the series painter's frame and background in step with the widget, and turns the painter's
 * redraw requests into widget updates.
 */
#include "indicator/painter/kLineView.h"

#include <QPainter>

kLineView::kLineView(QWidget* parent) : QVBaseView(parent)
{
    m_line.setFrame(QRectF(rect()));
    // QWidget::update is overloaded, so its bare address would be ambiguous; qOverload<> picks the
    // form without arguments.
    connect(&m_line, &kLine::needsDisplay, this, qOverload<>(&QWidget::update));
}

kLineView::~kLineView() = default;

void kLineView::paintContent(QPainter& painter)
{
    const QColor background = backgroundColor();
    m_line.setBackgroundColor(background.isValid() ? background : QColor(Qt::transparent));
    m_line.setFrame(QRectF(rect()));
    m_line.paint(painter);
}

void kLineView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_line.setFrame(QRectF(rect()));
}
