/*
 * Draws one column title in layers: fill, then border lines, then text. The strip calls the
 * overload with colours, which settles them into the m_draw members and passes on to the virtual
 * one. A subclass can replace the whole drawing or just the interior. Since the settled colours
 * stay in the cell, the shorter overload reuses those of the last call.
 */
#include "ui/section/QVSetionTableHeaderCell.h"

#include "ui/grid/QVGridTextPainter.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

QVSetionTableHeaderCell::QVSetionTableHeaderCell()
{
    qv::setFontPixels(m_font, 12);
}

QVSetionTableHeaderCell::~QVSetionTableHeaderCell() = default;

// The cell's own border and background win if valid; the text colour is taken from the strip as it
// is.
void QVSetionTableHeaderCell::drawWithFrame(QPainter& painter, const QRectF& frame, const QColor& bgColor,
                                            const QColor& borderColor, const QColor& txtColor)
{
    m_drawTxt = txtColor;
    m_drawBorder = m_borderColor.isValid() ? m_borderColor : borderColor;
    m_drawBg = m_bgColor.isValid() ? m_bgColor : bgColor;
    drawWithFrame(painter, frame);
}

void QVSetionTableHeaderCell::drawWithFrame(QPainter& painter, const QRectF& frame)
{
    painter.fillRect(frame, m_drawBg.isValid() ? m_drawBg : QColor(Qt::white));
    drawHeaderBorder(painter, frame);
    drawInteriorWithFrame(painter, frame);
}

void QVSetionTableHeaderCell::drawHeaderBorder(QPainter& painter, const QRectF& frame)
{
    if (!m_drawBorder.isValid())
        return;
    painter.save();
    // Without antialiasing the lines stay one sharp pixel wide; save and restore keep this setting
    // from the text drawn next.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_drawBorder, 1.0));
    const double x = frame.x();
    const double y = frame.y();
    const double w = frame.width();
    const double h = frame.height();
    // Top, right and bottom lines on the cell's edge pixels (a lone column also gets its left
    // line); the last of several columns has its right line just outside its frame.
    const double right = m_isLastCol && !m_isOnlyOneCol ? x + w + 0.5 : x + w - 0.5;
    // For a frame at x 100, width 80, the right line lies at 179.5, or at 180.5 for the last of
    // several columns.
    QPainterPath path;
    path.moveTo(x + (m_isOnlyOneCol ? 0.5 : 0.0), y + 0.5);
    path.lineTo(right, y + 0.5);
    path.lineTo(right, y + h - 0.5);
    path.lineTo(x + (m_isOnlyOneCol ? 0.5 : 0.0), y + h - 0.5);
    if (m_isOnlyOneCol)
        path.lineTo(x + 0.5, y + 0.5);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void QVSetionTableHeaderCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame)
{
    if (m_text.isEmpty())
        return;
    const double th = qv::GridTextPainter::shared().size(m_text, m_font).height();
    // Centres the text vertically and cuts to whole points: height 28 with text 15 high gives 6.5,
    // so 6 below the frame's top.
    const QRectF rect(std::trunc(frame.x() + 8), std::trunc((frame.height() - th) * 0.5 + frame.y()),
                      std::trunc(frame.width() - 16), std::trunc(th));
    painter.setPen(m_drawTxt.isValid() ? m_drawTxt : QColor(Qt::white));
    qv::GridTextPainter::shared().draw(painter, rect, m_text, m_font, Qt::AlignLeft);
}
