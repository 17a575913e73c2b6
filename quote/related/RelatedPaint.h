#pragma once

// Small drawing helpers shared by the related-securities column and its boxes: texts in the
// application font at a point size, measured and drawn in a skin colour.

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace qv::related {

inline QFont fontOfSize(double points, bool medium = false)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, points);
    if (medium)
        f.setWeight(QFont::Medium);
    return f;
}

// How many logical pixels a point of a font of this size takes on this screen (1 where a point
// is a pixel). A width that is meant to hold so much text at that size grows with it.
inline double fontScale(double points)
{
    const QFontInfo info(fontOfSize(points));
    return info.pixelSize() > 0 ? info.pixelSize() / points : 1.0;
}

inline double textWidth(const QString& text, double points)
{
    return QFontMetricsF(fontOfSize(points)).horizontalAdvance(text);
}

// Draws a text left-aligned (or as `align` says) and vertically centred in a rectangle, elided
// at its right end when it does not fit; returns the width drawn.
inline double drawText(QPainter& p, const QRectF& r, const QString& text, const QString& colorName, double points,
                       Qt::Alignment align = Qt::AlignLeft)
{
    const QFont f = fontOfSize(points);
    p.setFont(f);
    p.setPen(qv::skinColor(colorName));
    const QFontMetricsF fm(f);
    const QString shown = fm.elidedText(text, Qt::ElideRight, r.width());
    p.drawText(r, int(align | Qt::AlignVCenter), shown);
    return std::min(r.width(), fm.horizontalAdvance(shown));
}

} // namespace qv::related
