/*
 * Paints the widget in its stored colour, falling back to transparent when that colour gives none,
 * and repaints after each colour change.
 */
#include "ui/pickers/QVCalendarBackground.h"

#include <QPainter>

QVCalendarBackground::QVCalendarBackground(QWidget* parent)
    : QWidget(parent)
{
    qv::followTheme(this);
}

void QVCalendarBackground::setBackgroundColor(const qv::ThemeColor& color)
{
    m_backgroundColor = color;
    update();
}

void QVCalendarBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor.colorOr(QColor(Qt::transparent)));
}
