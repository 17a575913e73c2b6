#include "ui/controls/QVReadableTextColor.h"

#include <algorithm>
#include <cmath>

namespace qv {

double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextColor(const QColor& background, const QColor& preferred, const QColor& alternative)
{
    const double first = contrastRatio(preferred, background);
    if (first >= 3.0)
        return preferred;
    return contrastRatio(alternative, background) > first ? alternative : preferred;
}

QColor readableShade(const QColor& colour, const QColor& background, double ratio)
{
    // A clear colour shows nothing and stays so.
    if (!colour.isValid() || !background.isValid() || colour.alpha() == 0)
        return colour;
    // A translucent colour reads as what it paints over the background: a line's colour dimmed
    // for a switched-off line is measured, and shaded, as the user sees it.
    QColor seen = colour.toRgb();
    if (seen.alpha() < 255) {
        const double a = seen.alphaF();
        const QColor ground = background.toRgb();
        seen = QColor::fromRgbF(float(seen.redF() * a + ground.redF() * (1 - a)), float(seen.greenF() * a + ground.greenF() * (1 - a)),
                                float(seen.blueF() * a + ground.blueF() * (1 - a)));
    }
    if (contrastRatio(seen, background) >= ratio)
        return colour;
    const bool darker = background.lightnessF() >= 0.5;
    const QColor hsl = seen.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF(), alpha = 1.0f;
    float lightness = hsl.lightnessF();
    // Steps of 1% of lightness until it reads; black or white at the end always does.
    for (int step = 0; step < 100; ++step) {
        lightness = std::clamp(lightness + (darker ? -0.01f : 0.01f), 0.0f, 1.0f);
        const QColor shade = QColor::fromHslF(hue, saturation, lightness, alpha).toRgb();
        if (contrastRatio(shade, background) >= ratio)
            return shade;
    }
    return darker ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace qv
