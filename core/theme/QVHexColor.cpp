/*
 * Converts between hexadecimal colour text and QColor. colorWithHexString picks the layout by the
 * number of characters and reads each channel through component, while colorToHexString writes six
 * digits and drops the alpha.
 */
#include "core/theme/QVHexColor.h"

namespace qv {

namespace {
// Reads one colour component of `length` digits at `start`; a single digit is doubled.
double component(const QString& hex, int start, int length)
{
    // Doubling turns "F" into "FF", so the short form reaches the full range.
    QString part = hex.mid(start, length);
    if (part.size() != 2)
        part = part + part;
    int value = 0;
    for (const QChar c : part) {
        int d;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        else
            break; // only the leading run of hexadecimal digits counts
        // "E2" gives 14 * 16 + 2 = 226, returned as about 0.886.
        value = value * 16 + d;
    }
    return value / 255.0;
}
} // namespace

QColor colorWithHexString(const QString& text, double alpha)
{
    QString hex = text;
    hex.remove(u'#');
    hex = hex.toUpper();
    double a = alpha, r = 0, g = 0, b = 0;
    switch (hex.size()) {
    case 3:
        r = component(hex, 0, 1);
        g = component(hex, 1, 1);
        b = component(hex, 2, 1);
        break;
    case 4:
        // In the four and eight digit forms alpha comes first and replaces the alpha argument.
        a = component(hex, 0, 1);
        r = component(hex, 1, 1);
        g = component(hex, 2, 1);
        b = component(hex, 3, 1);
        break;
    case 6:
        r = component(hex, 0, 2);
        g = component(hex, 2, 2);
        b = component(hex, 4, 2);
        break;
    case 8:
        a = component(hex, 0, 2);
        r = component(hex, 2, 2);
        g = component(hex, 4, 2);
        b = component(hex, 6, 2);
        break;
    default:
        // Any other length, empty text included, gives transparent whatever alpha was passed.
        return QColor(Qt::transparent);
    }
    return QColor::fromRgbF(float(r), float(g), float(b), float(qBound(0.0, a, 1.0)));
}

QString colorToHexString(const QColor& color)
{
    const QColor rgb = color.toRgb();
    auto part = [](float f) {
        // The fraction is cut, not rounded: 0.5 gives 127.5, then 127, written "7F".
        const int v = qBound(0, int(f * 255.0f), 255);
        return QString::number(v, 16).toUpper().rightJustified(2, u'0');
    };
    return u'#' + part(rgb.redF()) + part(rgb.greenF()) + part(rgb.blueF());
}

} // namespace qv
