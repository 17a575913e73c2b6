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

} // namespace qv
