/*
 * Draws one table cell in layers: background, border lines, then text placed by margin and
 * measured height. The value is turned into text when it is set, so drawing works on a ready
 * string. Measured sizes are cached and depend on the font, which is why setFont empties the
 * cache.
 */
#include "ui/section/QVSectionTableCell.h"

#include "ui/grid/QVGridTextPainter.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <cmath>

QVSectionTableCell::QVSectionTableCell(const QString& text)
{
    qv::setFontPixels(m_font, 12);
    // A null string gives an invalid value, while an empty one gives a valid value with no text.
    setObjectValue(text.isNull() ? QVariant() : QVariant(text));
}

QVSectionTableCell::~QVSectionTableCell() = default;

void QVSectionTableCell::setObjectValue(const QVariant& value)
{
    m_value = value;
    m_text = value.isValid() ? value.toString() : QString();
}

void QVSectionTableCell::setFont(const QFont& font)
{
    m_font = font;
    m_sizeCache.clear();
}

void QVSectionTableCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view, const QColor& bgColor,
                                       const QColor& borderColor)
{
    // Valid colours are stored in the cell and also apply to later draws; an invalid one keeps the
    // colour set before.
    if (bgColor.isValid())
        m_bgColor = bgColor;
    if (borderColor.isValid())
        m_borderColor = borderColor;
    drawWithFrame(painter, frame, view);
}

void QVSectionTableCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    painter.fillRect(frame, bgColor());
    // Lines run only along the right and bottom edges, inside the frame: for 100 by 24 at the
    // origin, at x 99 and y 23.
    if (m_borderColor.isValid()) {
        painter.fillRect(QRectF(frame.x() + frame.width() - 1, frame.y(), 1, frame.height()), m_borderColor);
        painter.fillRect(QRectF(frame.x(), frame.y() + frame.height() - 1, frame.width(), 1), m_borderColor);
    }
    drawInteriorWithFrame(painter, frame, view);
}

QSizeF QVSectionTableCell::textSize()
{
    auto it = m_sizeCache.constFind(m_text.size());
    if (it != m_sizeCache.constEnd())
        return *it;
    const QSizeF size = qv::GridTextPainter::shared().size(m_text, m_font);
    m_sizeCache.insert(m_text.size(), size);
    return size;
}

QRectF QVSectionTableCell::textRectForFrame(const QRectF& frame)
{
    // A margin of 0 stands for the default of 8 and is applied on both sides. A 100 by 24 frame at
    // the origin with text 15 high gives x 8, y 4 (4.5 truncated), width 84, height 15.
    const double m = m_rightMargin == 0.0 ? 8.0 : m_rightMargin;
    const double h = textSize().height();
    return {std::trunc(frame.x() + m), std::trunc((frame.height() - h) * 0.5 + frame.y()),
            std::trunc(frame.width() - 2 * m), std::trunc(h)};
}

void QVSectionTableCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    if (m_text.isEmpty())
        return;
    // The cell's own colour wins, then the view's palette, then black when there is no view.
    painter.setPen(m_textColor.isValid() ? m_textColor : (view ? view->palette().color(QPalette::Text) : QColor(Qt::black)));
    qv::GridTextPainter::shared().draw(painter, textRectForFrame(frame), m_text, m_font, m_alignment);
}
