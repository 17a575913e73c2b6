#include "ui/common/NameFit.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>

namespace qv {

NameFit fitName(const QString& name, const QFont& font, int width, double minPointSize)
{
    NameFit fit{font, name, true};
    if (name.isEmpty() || QFontMetricsF(font).horizontalAdvance(name) <= width)
        return fit;
    // Smaller steps of a whole pixel, while they stay legible.
    const double size = qv::fontPixels(font);
    for (double s = size - 1; s >= minPointSize && s > 0; s -= 1) {
        QFont step = font;
        qv::setFontPixels(step, s);
        if (QFontMetricsF(step).horizontalAdvance(name) <= width) {
            fit.font = step;
            return fit;
        }
    }
    fit.whole = false;
    const QFontMetricsF fm(font);
    const QString ellipsis = QStringLiteral("…");
    // The longest run of whole words that fits with the ellipsis.
    QString best;
    for (qsizetype at = name.indexOf(u' '); at > 0; at = name.indexOf(u' ', at + 1)) {
        const QString head = name.left(at).trimmed();
        if (fm.horizontalAdvance(head + ellipsis) > width)
            break;
        best = head;
    }
    fit.text = best.isEmpty() ? fm.elidedText(name, Qt::ElideRight, width) : best + ellipsis;
    return fit;
}

} // namespace qv
