/*
 * Fills a row view with its background colour, and paints nothing while that colour is invalid, as
 * it is until set.
 */
#include "ui/section/QVSetionListCell.h"

#include <QPainter>

QVSetionListCell::QVSetionListCell(QWidget* parent)
    : QWidget(parent)
{
}

void QVSetionListCell::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void QVSetionListCell::paintEvent(QPaintEvent*)
{
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
