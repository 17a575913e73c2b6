#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// One swatch of the colour palette: draws its colour with a thin grey edge; the clear colour
// ("no colour") is drawn white with a red diagonal.
class QVColorSwatchCell {
public:
    QVColorSwatchCell() = default;
    explicit QVColorSwatchCell(const QColor& color) : m_color(color) {}

    void setColor(const QColor& color) { m_color = color; }
    const QColor& color() const { return m_color; }
    static bool isClear(const QColor& color) { return color.alpha() == 0; }

    void drawWithFrame(QPainter& painter, const QRectF& frame) const;

private:
    QColor m_color;
};
