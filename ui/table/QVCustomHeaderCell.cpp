/*
 * Paints one header section in layers: background, border lines, title, then the sort triangle.
 * draw takes its positions from titleRect and arrowApex, which work from the same section
 * rectangle, font and alignment. Priority 0 marks the section that shows the triangle, and the
 * same value narrows the title to leave room for it.
 */
#include "ui/table/QVCustomHeaderCell.h"

#include "ui/common/NameFit.h"

#include <QFontMetricsF>

#include <cmath>
#include <QPainter>
#include <QPainterPath>

QVCustomHeaderCell::QVCustomHeaderCell(const QString& title, Qt::Alignment alignment, bool drawBorder, bool arrowHugTitle)
    : m_title(title)
    , m_alignment(alignment)
    , m_drawBorder(drawBorder)
    , m_arrowHugTitle(arrowHugTitle)
{
}

QRectF QVCustomHeaderCell::titleRect(const QRectF& r, const QFont& font) const
{
    QRectF t = r;
    if (m_priority == 0)
        t.setWidth(t.width() - kTitleInset);
    // With no horizontal flag the title counts as left-aligned. A left title with priority 0 in a
    // section from 0 to 100 loses 6 of width and moves right by 6, so it spans 6 to 100.
    const Qt::Alignment h = m_alignment & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignRight)
        t.translate(-kTitleInset, 0);
    else if (!(h & (Qt::AlignHCenter | Qt::AlignJustify)))
        t.translate(kTitleInset, 0);
    const double textHeight = QFontMetricsF(font).height();
    t.translate(0, (r.height() - textHeight) / 2);
    t.setHeight(textHeight);
    return t;
}

QPointF QVCustomHeaderCell::arrowApex(const QRectF& r, const QFont& font) const
{
    const double mid = r.center().y();
    double x = r.x() + r.width() - 9;
    const Qt::Alignment h = m_alignment & Qt::AlignHorizontal_Mask;
    // The apex sits 12 past the left edge plus the title's width. A title 40 wide in a section
    // starting at 0 ends at 46, and the triangle covers 49 to 55.
    if (m_arrowHugTitle && (h == 0 || (h & Qt::AlignLeft)))
        x = r.left() + QFontMetricsF(font).horizontalAdvance(m_title) + 12;
    // Ascending points down: the apex is the lower point (y grows downwards here).
    return {x, m_ascending ? mid + 3.5 : mid - 3.5};
}

void QVCustomHeaderCell::draw(QPainter& painter, const QRectF& r, const QFont& font, bool highlighted) const
{
    (void)highlighted;
    painter.save();
    const QColor bg = m_bgColor.color();
    if (bg.isValid())
        painter.fillRect(r, bg);

    // Antialiasing is off to keep the one-unit lines sharp and comes back on for the slanted
    // triangle; save and restore keep both changes from the caller's painter.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(borderColor(), 1));
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (m_drawBorder) {
        painter.drawLine(QPointF(x, y + 1), QPointF(x + w - 0.5, y + 1));
        if (!m_lastCell)
            painter.drawLine(QPointF(x + w - 0.5, y + 1), QPointF(x + w - 0.5, y + h));
        painter.drawLine(QPointF(x + w - 0.5, y + h), QPointF(x, y + h));
    } else if (m_drawBottomLine) {
        painter.drawLine(QPointF(x, y + h - 1), QPointF(x + w, y + h - 1));
    }

    painter.setPen(m_textColor.colorOr(QColor(Qt::black)));
    const Qt::Alignment h2 = (m_alignment & Qt::AlignHorizontal_Mask) ? (m_alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
    // A title wider than its column (a longer English one in a narrow table) steps down a pixel at
    // a time to 10 pixels and is then cut with "…", rather than running over its neighbours.
    // (The title's rect is offset by its inset: the title fits the part of it inside the cell.)
    const QRectF titleArea = titleRect(r, font);
    // A left title without a triangle in a section from 0 to 100 has the rectangle 6 to 106, so
    // the room is 100 - 6 = 94.
    const double room = std::min(titleArea.right(), r.right()) - std::max(titleArea.left(), r.left());
    // A title with a line break skips the fitting and is drawn in the given font as it is.
    const qv::NameFit fit = m_title.contains(u'\n')
                                ? qv::NameFit{font, m_title, true}
                                : qv::fitName(m_title, font, int(std::floor(room)), kLeastTitlePixels);
    painter.setFont(fit.font);
    painter.drawText(titleArea, int(h2 | Qt::AlignVCenter), fit.text);
    painter.setFont(font);

    if (!m_title.isEmpty() && m_priority == 0) {
        const QPointF apex = arrowApex(r, font);
        // The base lies 7 from the apex, on the other side of the middle line, so the triangle is
        // centred vertically whichever way it points.
        const double baseY = m_ascending ? apex.y() - 7 : apex.y() + 7;
        QPainterPath tri;
        tri.moveTo(apex);
        tri.lineTo(apex.x() - 3, baseY);
        tri.lineTo(apex.x() + 3, baseY);
        tri.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(tri, arrowColor());
    }
    painter.restore();
}
