/*
 * Holds one value at a time and draws it as text over a filled background with a line at the right
 * and bottom edges. Setting a value splits it into text and optional styling, and the effective
 * font, colour and alignment prefer that styling to the cell's own. One cell can therefore serve
 * many rows, provided the value is set before each draw. Drawing fills the frame first and then
 * the interior, with measuring and text output left to the shared text painter.
 */
#include "ui/grid/QVTableGridCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVTableGridTheme.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

QVTableGridCell::QVTableGridCell(const QString& text)
{
    m_font = QApplication::font();
    qv::setFontPixels(m_font, 13);
    setObjectValue(text);
}

QVTableGridCell::~QVTableGridCell() = default;

// Both branches rewrite the text and every styling flag, so nothing of the previous row's styling
// carries over. A styled value with an invalid colour falls back to the cell's text colour.
void QVTableGridCell::setObjectValue(const QVariant& value)
{
    m_value = value;
    if (value.userType() == qMetaTypeId<qv::GridText>()) {
        const auto& t = *static_cast<const qv::GridText*>(value.constData());
        m_text = t.text;
        m_valueColor = t.color;
        m_hasValueFont = t.font.has_value();
        if (m_hasValueFont)
            m_valueFont = *t.font;
        m_valueAlignment = t.alignment;
        m_hasValueAlignment = true;
    } else {
        m_text = qv::gridValueText(value);
        m_valueColor = QColor();
        m_hasValueFont = false;
        m_hasValueAlignment = false;
    }
}

// Cached heights are keyed by text length alone, so they would be wrong for the new font if they
// were kept.
void QVTableGridCell::setFont(const QFont& font)
{
    m_font = font;
    m_textSizeCache.clear();
}

// The theme colour is stored on first read and kept from then on, as in borderColor; textColor
// asks the theme at each call instead.
QColor QVTableGridCell::bgColor()
{
    if (!m_bgColor.isValid())
        m_bgColor = qv::gridThemeColor(qv::GridThemeRole::CellBackground);
    return m_bgColor;
}

QColor QVTableGridCell::borderColor()
{
    if (!m_borderColor.isValid())
        m_borderColor = qv::gridThemeColor(qv::GridThemeRole::GridLine);
    return m_borderColor;
}

QColor QVTableGridCell::textColor()
{
    if (!m_textColor.isValid())
        return qv::gridThemeColor(qv::GridThemeRole::Text);
    return m_textColor;
}

QFont QVTableGridCell::effectiveFont() const
{
    return m_hasValueFont ? m_valueFont : m_font;
}

QColor QVTableGridCell::effectiveTextColor()
{
    return m_valueColor.isValid() ? m_valueColor : textColor();
}

Qt::Alignment QVTableGridCell::effectiveAlignment() const
{
    return m_hasValueAlignment ? m_valueAlignment : m_alignment;
}

// Valid colours stay in the cell after this draw, and an invalid one leaves the earlier colour in
// force. The call then goes to the virtual overload, so a subclass's own drawing is used.
void QVTableGridCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view, const QColor& bg, const QColor& border)
{
    if (bg.isValid())
        m_bgColor = bg;
    if (border.isValid())
        m_borderColor = border;
    drawWithFrame(painter, frame, view);
}

void QVTableGridCell::fillBackgroundAndLines(QPainter& painter, const QRectF& frame)
{
    const QColor bg = bgColor();
    const QColor line = borderColor();
    // The fill is skipped only when both colours equal those already painted beneath; a cell with
    // a different background or line still paints itself.
    if (m_prefilled && bg == m_prefilledBg && line == m_prefilledBorder)
        return;
    painter.fillRect(frame, bg);
    // Both lines lie inside the frame: for a frame at 0, 0 of 100 by 24 they start at x 99 and y
    // 23, so they do not run into the neighbouring cells.
    painter.fillRect(QRectF(frame.right() - 1, frame.y(), 1, frame.height()), line);
    painter.fillRect(QRectF(frame.x(), frame.bottom() - 1, frame.width(), 1), line);
}

void QVTableGridCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    fillBackgroundAndLines(painter, frame);
    drawInteriorWithFrame(painter, frame, view);
}

// Texts of equal length share one height, that of the first one measured, which spares measuring
// at every draw.
double QVTableGridCell::cachedTextHeight()
{
    const int length = int(m_text.size());
    auto it = m_textSizeCache.constFind(length);
    if (it != m_textSizeCache.cend())
        return *it;
    const double h = measuredTextSize().height();
    m_textSizeCache.insert(length, h);
    return h;
}

QSizeF QVTableGridCell::measuredTextSize()
{
    return qv::GridTextPainter::shared().size(m_text, effectiveFont());
}

QRectF QVTableGridCell::textRectForFrame(const QRectF& frame)
{
    // A margin of 0 stands for the default of 8, and the margin applies on both sides. Truncating
    // puts the text on whole coordinates: a frame at 100, 48 of 80 by 24 with text height 16.5
    // gives x 108, y 51, width 64, height 16.
    const double m = m_rightMargin == 0 ? 8.0 : m_rightMargin;
    const double th = cachedTextHeight();
    return QRectF(std::trunc(frame.x() + m), std::trunc(frame.y() + (frame.height() - th) / 2.0),
                  std::trunc(frame.width() - 2 * m), std::trunc(th));
}

void QVTableGridCell::drawText(QPainter& painter, const QRectF& rect)
{
    if (m_text.isEmpty() || rect.width() <= 0)
        return;
    const QColor color = effectiveTextColor();
    // The pen is changed only when needed, which helps runs of cells in one colour. The style is
    // checked too, as a pen without a solid line may carry the same colour.
    if (painter.pen().color() != color || painter.pen().style() != Qt::SolidLine)
        painter.setPen(color);
    qv::GridTextPainter::shared().draw(painter, rect, m_text, effectiveFont(), effectiveAlignment());
}

void QVTableGridCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget*)
{
    if (m_text.isEmpty())
        return;
    drawText(painter, textRectForFrame(frame));
}

bool QVTableGridCell::trackMouse(QMouseEvent*, qint64, qint64, const QRectF&, QWidget*)
{
    return false;
}

// Answers true whether or not a block is set, unlike trackMouse, which leaves the press to others.
bool QVTableGridCell::trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget*)
{
    if (m_mouseMovedBlock)
        m_mouseMovedBlock(column, row, event, cellFrame);
    return true;
}
