/*
 * Draws a text cell with a button on top and turns a press on that button into a call of the click
 * block. Painting and hit testing shift the same cell-relative rectangle by the cell's origin, so
 * the two stay aligned. The look chosen from title, image and attributes affects painting only.
 */
#include "ui/grid/QVButtonActionCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

QVButtonActionCell::QVButtonActionCell(const QString& text) : QVTableGridCell(text) {}

QVButtonActionCell::ButtonLook QVButtonActionCell::buttonLook() const
{
    const bool hasTitle = !m_buttonTitle.isEmpty();
    const bool hasImage = !m_buttonImage.isNull();
    const bool hasAttributes = !m_titleAttributes.isEmpty();
    if (hasTitle && hasImage && hasAttributes)
        return ButtonLook::None;
    if (hasImage)
        return ButtonLook::Image;
    // A title needs a non-empty attribute map; without one it falls through to None.
    if (hasTitle && hasAttributes)
        return ButtonLook::Title;
    return ButtonLook::None;
}

void QVButtonActionCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    // The base cell paints first so that the button lands over it.
    QVTableGridCell::drawInteriorWithFrame(painter, frame, view);
    const QRectF b = m_buttonFrame.translated(frame.topLeft());
    switch (buttonLook()) {
    case ButtonLook::None:
        break;
    case ButtonLook::Image:
        m_buttonImage.paint(&painter, b.toRect());
        break;
    case ButtonLook::Title: {
        painter.save();
        const QVariant font = m_titleAttributes.value(QStringLiteral("font"));
        if (font.canConvert<QFont>())
            painter.setFont(font.value<QFont>());
        const QVariant color = m_titleAttributes.value(QStringLiteral("color"));
        painter.setPen(color.canConvert<QColor>() ? color.value<QColor>() : textColor());
        painter.drawText(b, Qt::AlignCenter | Qt::TextSingleLine, m_buttonTitle);
        painter.restore();
        break;
    }
    }
}

bool QVButtonActionCell::buttonContains(const QPointF& p, const QRectF& cellFrame) const
{
    const QRectF b = m_buttonFrame.translated(cellFrame.topLeft());
    // Right and bottom edges are excluded: a button 20 wide at x 10 takes 10 up to, but not
    // including, 30. An empty frame, the default, takes nothing.
    return b.width() > 0 && b.height() > 0 && p.x() >= b.left() && p.x() < b.right() && p.y() >= b.top() && p.y() < b.bottom();
}

bool QVButtonActionCell::trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view)
{
    if (!event || !view)
        return false;
    const QPointF p = view->mapFromGlobal(event->globalPosition());
    if (!buttonContains(p, cellFrame))
        return false;
    if (m_clickBlock)
        m_clickBlock(column, row);
    // The press is taken even when no block is set.
    return true;
}
