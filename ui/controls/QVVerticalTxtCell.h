#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Draws one text centred vertically in a frame (left: 1 point in, right: 1 point in from the
// right edge, otherwise centred) on an optional background. The chart tip labels paint their
// text with it. A plain painter object: the owning widget calls it from paintEvent.
class QVVerticalTxtCell {
public:
    void setStringValue(const QString& text) { m_text = text; }
    const QString& stringValue() const { return m_text; }
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }
    void setTextColor(const qv::ThemeColor& color) { m_textColor = color; }
    void setBackgroundColor(const qv::ThemeColor& color) { m_backgroundColor = color; }
    // Qt::AlignLeft, Qt::AlignRight or anything else (centred).
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    Qt::Alignment alignment() const { return m_alignment; }

    // Where a text of textSize goes in a frame.
    static QRectF textRect(const QRectF& frame, const QSizeF& textSize, Qt::Alignment alignment);

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const;

private:
    QString m_text;
    QFont m_font;
    qv::ThemeColor m_textColor;
    qv::ThemeColor m_backgroundColor;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};
