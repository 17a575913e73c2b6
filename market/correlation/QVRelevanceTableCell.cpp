/*
 * Paints one matrix cell from stored text and colours and passes pointer movement on to the
 * matrix. The setters store new values and schedule a repaint; enter, leave and button-free move
 * events go through hover(), which reports column 0 only.
 */
#include "market/correlation/QVRelevanceTableCell.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

QVRelevanceTableCell::QVRelevanceTableCell(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    QFont f = font();
    qv::setFontPixels(f, 12);
    setFont(f);
}

void QVRelevanceTableCell::setText(const QString& text)
{
    // Cells are re-used on every reload, so an unchanged text returns here and costs no repaint.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void QVRelevanceTableCell::setColors(const QColor& background, const QColor& text, const QColor& border)
{
    if (background == m_bg && text == m_fg && border == m_border)
        return;
    m_bg = background;
    m_fg = text;
    m_border = border;
    update();
}

void QVRelevanceTableCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_bg);
    p.setPen(QPen(m_border, 1));
    // The half-pixel inset centres the 1-wide border on the outermost pixels, which keeps it
    // inside the cell.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(m_fg);
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignCenter, m_text);
}

void QVRelevanceTableCell::hover(bool exit)
{
    // Only the row headers tell the matrix about the pointer.
    if (m_col == 0 && m_hover)
        m_hover(this, m_row, m_col, exit);
}

void QVRelevanceTableCell::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hover(false);
}

void QVRelevanceTableCell::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hover(true);
}

void QVRelevanceTableCell::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // A move with the left button held may be a drag, so it is not reported as hovering.
    if (!(event->buttons() & Qt::LeftButton))
        hover(false);
}

void QVRelevanceTableCell::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void QVRelevanceTableCell::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}
