#include "analysis/warrant/market/QVStcokCountView.h"

#include <QPainter>

void QVStcokCountView::setArrowX(double x)
{
    m_arrowX = x;
    update();
}

void QVStcokCountView::setString(const QString& text)
{
    m_string = text;
    update();
}

void QVStcokCountView::setStringColor(const QColor& color)
{
    m_stringColor = color;
    update();
}

void QVStcokCountView::paintEvent(QPaintEvent*)
{
    // The background colour alone; no drawing of the base view's own.
    const QColor bg = backgroundColor();
    if (bg.isValid() && bg.alpha() > 0) {
        QPainter p(this);
        p.fillRect(rect(), bg);
    }
}
