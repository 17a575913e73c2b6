/*
 * Chooses a fill colour from the selected state, the hover flag and the colours that are set, and
 * paints it along with the base button's content. The setters and the enter and leave events
 * change that input and request a repaint; fillColor() works the colour out afresh at each paint.
 */
#include "ui/controls/QVSelTipsButton.h"

#include <QPainter>

void QVSelTipsButton::setSelectState()
{
    setState(1);
    update();
}

void QVSelTipsButton::cleanSelectState()
{
    setState(0);
    update();
}

void QVSelTipsButton::setDefBgColor(const qv::ThemeColor& color)
{
    m_defBgColor = color;
    update();
}

void QVSelTipsButton::setHoverBgColor(const qv::ThemeColor& color)
{
    m_hoverBgColor = color;
    if (needHover())
        update();
}

// The first match wins: a selected button with a selection colour ignores hovering. Without that
// colour, a hover-enabled button uses its hover or default colour even when selected, while a
// button without hover gets an invalid colour, meaning no fill.
QColor QVSelTipsButton::fillColor() const
{
    if (state() == 1 && m_selBgColor.isSet())
        return m_selBgColor.color();
    if (needHover()) {
        if (m_isMouseIn)
            return m_hoverBgColor.color();
        return m_defBgColor.colorOr(QColor(Qt::transparent));
    }
    if (state() != 0)
        return {};
    return m_defBgColor.colorOr(QColor(Qt::transparent));
}

void QVSelTipsButton::paintContent(QPainter& painter)
{
    QVTipsButton::paintContent(painter);
    const QColor fill = fillColor();
    if (fill.isValid() && fill.alpha() > 0)
        painter.fillRect(rect(), fill);
}

void QVSelTipsButton::enterEvent(QEnterEvent* event)
{
    QVTipsButton::enterEvent(event);
    m_isMouseIn = true;
    update();
}

void QVSelTipsButton::leaveEvent(QEvent* event)
{
    QVTipsButton::leaveEvent(event);
    m_isMouseIn = false;
    update();
}
