/*
 * Keeps the bottom line's state in one colour: entering sets it, leaving or setIsHover() makes it
 * invalid, and paintEvent draws nothing while it is invalid. A derived cell that fills its
 * background must call this paintEvent last, or the line is covered.
 */
#include "ui/dialogs/QVTbHoverLineCell.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QVTbHoverLineCell::QVTbHoverLineCell(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void QVTbHoverLineCell::setIsHover(bool hover)
{
    m_isHover = hover;
    m_lineColor = QColor();
    update();
}

QColor QVTbHoverLineCell::hoverColor() const
{
    if (m_hoverColor.isValid())
        return m_hoverColor;
    return QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_link"));
}

void QVTbHoverLineCell::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Read once on entry, so a colour set while the pointer is inside shows at the next entry.
    m_lineColor = hoverColor();
    update();
}

void QVTbHoverLineCell::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_lineColor = QColor();
    update();
}

void QVTbHoverLineCell::paintEvent(QPaintEvent*)
{
    if (!m_lineColor.isValid())
        return;
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), m_lineColor);
}
