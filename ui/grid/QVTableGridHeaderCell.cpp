/*
 * Paints one title cell of a grid header in layers: background, border lines, title text and, for
 * the sorted column, an arrow. The drawWithFrame overload that takes colours stores them and then
 * calls the virtual one, so a subclass override serves both entries. Colours are resolved at each
 * draw, with the grid theme as the last fallback. Sort priority 0 does two things that belong
 * together: it shows the arrow and narrows the title to make room for it.
 */
#include "ui/grid/QVTableGridHeaderCell.h"

#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVTableGridTheme.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

QVTableGridHeaderCell::QVTableGridHeaderCell()
{
    // A copy taken at construction; a later change of the application font does not reach this
    // cell.
    m_font = QApplication::font();
    qv::setFontPixels(m_font, 12);
}

QVTableGridHeaderCell::~QVTableGridHeaderCell() = default;

void QVTableGridHeaderCell::setSortAscending(bool ascending, qint64 priority)
{
    m_ascending = ascending;
    m_priority = priority;
    // The QPointer turns null when the widget is destroyed, so a cell that outlives its view just
    // stores the state.
    if (m_controlView)
        m_controlView->update();
}

QColor QVTableGridHeaderCell::arrowColor()
{
    return m_arrowColor.isValid() ? m_arrowColor : qv::gridThemeColor(qv::GridThemeRole::SortArrow);
}

// A colour a screen set stays; otherwise the header view's colour of the latest draw, else the
// skin's, so that titles follow a skin switch like the cells under them.
QColor QVTableGridHeaderCell::bgColor()
{
    // An invalid QColor means "not set", so passing one to setBgColor brings the fallbacks back.
    if (m_bgColor.isValid())
        return m_bgColor;
    return m_drawnBgColor.isValid() ? m_drawnBgColor : qv::gridThemeColor(qv::GridThemeRole::HeaderBackground);
}

QColor QVTableGridHeaderCell::borderColor()
{
    if (m_borderColor.isValid())
        return m_borderColor;
    return m_drawnBorderColor.isValid() ? m_drawnBorderColor : qv::gridThemeColor(qv::GridThemeRole::HeaderLine);
}

QColor QVTableGridHeaderCell::textColor()
{
    if (!m_textColor.isValid())
        return qv::gridThemeColor(qv::GridThemeRole::HeaderText);
    return m_textColor;
}

void QVTableGridHeaderCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view, const QColor& bg, const QColor& border, const QColor& text)
{
    // Unlike the two colours below, this overwrites whatever setTextColor stored, and an invalid
    // colour makes textColor() fall back to the theme. An invalid background or border keeps the
    // one from an earlier draw.
    m_textColor = text;
    if (bg.isValid())
        m_drawnBgColor = bg;
    if (border.isValid())
        m_drawnBorderColor = border;
    drawWithFrame(painter, frame, view);
}

void QVTableGridHeaderCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    // The fill comes first because it covers the whole frame and would hide lines and text drawn
    // before it.
    painter.fillRect(frame, bgColor());
    if (m_orientation == 0) {
        // A top line one point below the top edge, a right line and a bottom line; the left side
        // stays open (the neighbour's right line closes it).
        const QColor line = borderColor();
        painter.fillRect(QRectF(x, y + 1, w, 1), line);
        // Starts at the top line and is one shorter to end at the frame's bottom: in a frame 100
        // by 28 at the origin it covers x 99..100, y 1..28.
        painter.fillRect(QRectF(x + w - 1, y + 1, 1, h - 1), line);
        painter.fillRect(QRectF(x, y + h - 1, w, 1), line);
    } else if (m_orientation == 1) {
        // Row headers use fixed greys, so neither borderColor() nor a theme change affects these
        // lines.
        painter.fillRect(QRectF(x, y, w, 1), QColor::fromRgbF(0.95, 0.95, 0.95));
        painter.fillRect(QRectF(x + w - 1, y, 1, h), QColor::fromRgbF(0.65, 0.65, 0.65));
        painter.fillRect(QRectF(x, y + h - 1, w, 1), QColor::fromRgbF(0.65, 0.65, 0.65));
    }
    drawInteriorWithFrame(painter, frame, view);
    if (m_orientation == 0 && !m_title.isEmpty())
        drawSortIndicatorWithFrame(painter, frame, view, m_ascending, m_priority);
}

QRectF QVTableGridHeaderCell::titleRectForFrame(const QRectF& frame) const
{
    const QSizeF s = qv::GridTextPainter::shared().size(m_title, m_font);
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    if (m_orientation == 0) {
        // Leaves 8 on each side, and 7 more for the arrow. A 100 wide frame at x 0 gives a title
        // width of 84, or 77 when sorted; the title then ends at 85, just before the arrow's
        // 86..93.
        double width = std::trunc(w - 16);
        if (m_priority == 0)
            width -= 7;
        return QRectF(std::trunc(x + 8), std::trunc(y + (h - s.height()) / 2), width, std::trunc(s.height()));
    }
    // This rectangle is only as wide as the text and already centred, which is why m_alignment is
    // not used for it.
    return QRectF(std::trunc(x + (w - s.width()) / 2), std::trunc(y + (h - s.height()) / 2), std::trunc(s.width()),
                  std::trunc(s.height()));
}

void QVTableGridHeaderCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget*)
{
    if (m_title.isEmpty())
        return;
    const QRectF r = titleRectForFrame(frame);
    painter.setPen(textColor());
    qv::GridTextPainter::shared().draw(painter, r, m_title, m_font, m_orientation == 0 ? m_alignment : Qt::AlignLeft);
}

std::array<QPointF, 3> QVTableGridHeaderCell::sortArrowPoints(const QRectF& frame, bool ascending)
{
    // y grows downwards, so the ascending arrow points down. For a 100 by 28 frame at the origin
    // its points are (89.5, 17), (93, 11) and (86, 11).
    const double mx = frame.right(), my = frame.center().y();
    if (ascending)
        return {QPointF(mx - 10.5, my + 3), QPointF(mx - 7, my - 3), QPointF(mx - 14, my - 3)};
    return {QPointF(mx - 10.5, my - 3), QPointF(mx - 7, my + 3), QPointF(mx - 14, my + 3)};
}

void QVTableGridHeaderCell::drawSortIndicatorWithFrame(QPainter& painter, const QRectF& frame, QWidget*, bool ascending, qint64 priority)
{
    // Only the sorted column's arrow shows; the others are drawn clear.
    if (priority != 0)
        return;
    const auto pts = sortArrowPoints(frame, ascending);
    QPainterPath path;
    path.moveTo(pts[0]);
    path.lineTo(pts[1]);
    path.lineTo(pts[2]);
    path.closeSubpath();
    // Save and restore keep antialiasing from carrying over to whatever the caller paints next
    // with this painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, arrowColor());
    painter.restore();
}

bool QVTableGridHeaderCell::trackMouse(QMouseEvent*, qint64, const QRectF&, QWidget*)
{
    // The base cell never swallows a click; a subclass overrides this to do so.
    return false;
}

bool QVTableGridHeaderCell::trackMouseMoved(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget*)
{
    if (m_movedBlock)
        m_movedBlock(column, event, cellFrame);
    // Returned whether or not a block is set, so the result does not tell if anything handled the
    // move.
    return true;
}
