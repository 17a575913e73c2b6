/*
 * Supplies the ticket's small icons: the skin's image when it has one, otherwise a line drawing
 * made here. The colour is fixed into the pixels of a drawing, so a caller has to ask for the icon
 * again when the colour changes.
 */
#include "trade/ticket/TicketGlyphs.h"

#include "ui/common/ThemeLookup.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qv {

namespace {

QPixmap draw(TicketGlyph glyph, const QColor& color, int size)
{
    // Twice the pixels with a device pixel ratio of 2 keeps lines sharp on dense screens while
    // coordinates stay logical: size 20 gives 40 x 40 pixels, with the centre c at 10. The ratio
    // must be set before the painter opens.
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const double s = size;
    const double c = s / 2;
    switch (glyph) {
    case TicketGlyph::Minus: p.drawLine(QPointF(c - 4, c), QPointF(c + 4, c)); break;
    case TicketGlyph::Plus:
        p.drawLine(QPointF(c - 4, c), QPointF(c + 4, c));
        p.drawLine(QPointF(c, c - 4), QPointF(c, c + 4));
        break;
    case TicketGlyph::PriceLock:
    case TicketGlyph::QuantityLock: {
        p.drawRoundedRect(QRectF(c - 4, c - 1, 8, 6), 1, 1);
        QPainterPath arc;
        arc.moveTo(c - 2.5, c - 1);
        arc.lineTo(c - 2.5, c - 3);
        // Starts at 180 degrees, the left end, and sweeps clockwise over the top. The box is
        // centred on c - 3, where the line before it ended, so the shackle has no kink.
        arc.arcTo(QRectF(c - 2.5, c - 5.5, 5, 5), 180, -180);
        arc.lineTo(c + 2.5, c - 1);
        p.drawPath(arc);
        if (glyph == TicketGlyph::QuantityLock)
            p.drawLine(QPointF(c, c + 1), QPointF(c, c + 3));
        break;
    }
    case TicketGlyph::OpenLock: {
        // The lock with its shackle swung up and open on the right.
        p.drawRoundedRect(QRectF(c - 4, c - 1, 8, 6), 1, 1);
        QPainterPath arc;
        arc.moveTo(c - 2.5, c - 1);
        arc.lineTo(c - 2.5, c - 4);
        arc.arcTo(QRectF(c - 2.5, c - 6.5, 5, 5), 180, -180);
        // Stops 2.5 above the body's top edge at c - 1, which leaves the visible gap.
        arc.lineTo(c + 2.5, c - 3.5);
        p.drawPath(arc);
        break;
    }
    case TicketGlyph::ArrowDown:
        p.drawPolyline(QPolygonF({QPointF(c - 3.5, c - 1.5), QPointF(c, c + 2), QPointF(c + 3.5, c - 1.5)}));
        break;
    case TicketGlyph::Alarm:
    case TicketGlyph::Help:
        // The circle and its sign grow with the size, while the other glyphs use fixed offsets and
        // keep their dimensions. At size 20 the radius is 8 and the font 12 pixels.
        p.drawEllipse(QPointF(c, c), c - 2, c - 2);
        p.setFont([&] {
            QFont f;
            qv::setFontPixels(f, int(s * 0.6));
            f.setBold(true);
            return f;
        }());
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, glyph == TicketGlyph::Alarm ? QStringLiteral("!")
                                                                                    : QStringLiteral("?"));
        break;
    case TicketGlyph::Style:
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(c - 5, c - 4 + i * 4), QPointF(c + 5, c - 4 + i * 4));
        break;
    case TicketGlyph::Close:
        p.drawLine(QPointF(c - 4, c - 4), QPointF(c + 4, c + 4));
        p.drawLine(QPointF(c - 4, c + 4), QPointF(c + 4, c - 4));
        break;
    }
    return pm;
}

} // namespace

QIcon ticketIcon(const QString& imageName, TicketGlyph fallback, const QColor& color, int size)
{
    if (!imageName.isEmpty()) {
        const QIcon skin = themeImage(imageName);
        // A skin image is returned as it is; colour and size affect only the drawn fallback.
        if (!skin.isNull())
            return skin;
    }
    return QIcon(draw(fallback, color, size));
}

} // namespace qv
