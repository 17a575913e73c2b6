#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Draws a title wrapped in its rectangle with the last visible line truncated; a title taller
// than 33 points is capped to a 32-point rectangle. Highlighted on a dark background the text
// turns white. A plain painter object, called by the owning widget's paintEvent.
class QVVerticalCenterTextField {
public:
    enum class BackgroundStyle { Normal = 0, Emphasized = 1 };

    void setStringValue(const QString& text) { m_text = text; }
    const QString& stringValue() const { return m_text; }
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }
    void setTextColor(const qv::ThemeColor& color) { m_textColor = color; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isHighlighted() const { return m_highlighted; }
    void setBackgroundStyle(BackgroundStyle style) { m_backgroundStyle = style; }

    static constexpr double kMaxTitleHeight = 33;
    static constexpr double kCappedTitleHeight = 32;

    // The height the title needs when wrapped at the bounds' width.
    double measuredHeight(const QRectF& bounds) const;
    QRectF titleRectForBounds(const QRectF& bounds) const;
    // The colour the title is drawn in.
    QColor drawingColor() const;
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const;

private:
    QString m_text;
    QFont m_font;
    qv::ThemeColor m_textColor;
    bool m_highlighted = false;
    BackgroundStyle m_backgroundStyle = BackgroundStyle::Normal;
};
