/*
 * Draws a wrapped title inside a frame and ends it with an ellipsis when it does not fit.
 * drawInteriorWithFrame takes its rectangle from titleRectForBounds, which measures the wrapped
 * text to decide on the cap, and its pen from drawingColor. An empty title measures zero and draws
 * nothing.
 */
#include "ui/controls/QVVerticalCenterTextField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

double QVVerticalCenterTextField::measuredHeight(const QRectF& bounds) const
{
    if (m_text.isEmpty())
        return 0;
    const QFontMetricsF metrics(m_font);
    // The huge height leaves the width as the only limit on wrapping.
    return metrics.boundingRect(QRectF(0, 0, bounds.width(), 1e6), Qt::TextWordWrap, m_text).height();
}

QRectF QVVerticalCenterTextField::titleRectForBounds(const QRectF& bounds) const
{
    QRectF rect = bounds;
    // A measured height of 48 gives a 32-point rectangle; exactly 33 leaves the bounds as they
    // are.
    if (!m_text.isEmpty() && measuredHeight(bounds) > kMaxTitleHeight)
        rect.setHeight(kCappedTitleHeight);
    return rect;
}

QColor QVVerticalCenterTextField::drawingColor() const
{
    if (m_highlighted && m_backgroundStyle == BackgroundStyle::Emphasized)
        return QColor(Qt::white);
    return m_textColor.colorOr(QColor(Qt::black));
}

void QVVerticalCenterTextField::drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const
{
    if (m_text.isEmpty())
        return;
    const QRectF rect = titleRectForBounds(frame);
    painter.save();
    painter.setFont(m_font);
    painter.setPen(drawingColor());
    painter.setClipRect(rect, Qt::IntersectClip);
    // Lay the lines out and cut the last one that fits with an ellipsis.
    const QFontMetricsF metrics(m_font);
    // The layout only finds the line breaks; the painter draws each line itself, at a baseline one
    // ascent below y.
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = rect.top();
    const double lineHeight = metrics.lineSpacing();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        // True when a further line would end below the rectangle, with half a point of tolerance.
        // At height 32 and line spacing 16, the first line gives 32 against 32.5 and the second
        // gives 48, so the second is last.
        const bool lastVisible = y + 2 * lineHeight > rect.bottom() + 0.5;
        if (lastVisible && line.textStart() + line.textLength() < m_text.size()) {
            const QString rest = m_text.mid(line.textStart());
            painter.drawText(QPointF(rect.left(), y + metrics.ascent()),
                             metrics.elidedText(rest, Qt::ElideRight, rect.width()));
            break;
        }
        painter.drawText(QPointF(rect.left(), y + metrics.ascent()), m_text.mid(line.textStart(), line.textLength()));
        y += lineHeight;
        if (y >= rect.bottom())
            break;
    }
    layout.endLayout();
    painter.restore();
}
