/*
 * Draws a band over part of the chart and turns mouse input into changes of it. The band changes
 * only in setMarginFrame, which derives the handles in the same step, so painting, cursor and hit
 * tests read matching rectangles. A press picks the kind of drag, moves reshape the band step by
 * step, and the release hands the result to dragBlock. Geometry is kept y-up and flipped where it
 * meets Qt's y-down coordinates.
 */
#include "chart/kline/QVExtentMaskView.h"

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

QVExtentMaskView::QVExtentMaskView(QWidget* parent) : QWidget(parent)
{
    // Moves without a drag go on to the chart below (its crosshair and the cursors follow them):
    // an untracked widget would swallow them.
    setMouseTracking(true);
    takeSkinColours();
    // The skin's colours follow a skin switch while the band is shown; an owner's own stay.
    qv::followTheme(this, [this] { takeSkinColours(); });
}

void QVExtentMaskView::takeSkinColours()
{
    // Only the skin's background is thinned to 7% opacity; a colour from setBgColor keeps its own
    // alpha.
    if (m_bgFromSkin) {
        QColor bg = qv::skinColor(QStringLiteral("kTheme_t_kinterval_item_bg"));
        bg.setAlphaF(0.07f);
        m_bgColor = bg;
    }
    if (m_lineFromSkin)
        m_lineColor = qv::skinColor(QStringLiteral("kTheme_t_kinterval_item_dashline"));
}

void QVExtentMaskView::setMarginFrame(const QRectF& band)
{
    m_band = band;
    m_handles = qv::kLineExtentHandles(band);
    update();
}

QRectF QVExtentMaskView::toWidget(const QRectF& r) const
{
    // The top edge of a y-up rectangle is y + height: in a mask 200 high, y 50 and height 30 give
    // a widget y of 120.
    return QRectF(r.x(), height() - r.y() - r.height(), r.width(), r.height());
}

QPointF QVExtentMaskView::toMask(const QPointF& p) const { return QPointF(p.x(), height() - p.y()); }

Qt::CursorShape QVExtentMaskView::cursorAt(const QPointF& widgetPoint) const
{
    const QPointF q = toMask(widgetPoint);
    if (m_handles.areaLeft.contains(q) || m_handles.areaRight.contains(q))
        return Qt::SizeHorCursor;
    if (m_band.contains(q))
        return Qt::OpenHandCursor;
    return Qt::ArrowCursor;
}

void QVExtentMaskView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor line = m_lineColor.isValid() ? m_lineColor : QColor(Qt::yellow);
    p.fillRect(toWidget(m_band), m_bgColor.isValid() ? m_bgColor : QColor(Qt::black));
    QPen pen(line, 1);
    pen.setDashPattern({5, 2});
    pen.setDashOffset(1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(toWidget(m_band).adjusted(0.5, 0.5, -0.5, -0.5));
    for (const QRectF& r : {m_handles.areaLeft, m_handles.areaRight, m_handles.closeRect})
        p.fillRect(toWidget(r), line);
    QFont f = font();
    qv::setFontPixels(f, 14);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(toWidget(m_handles.closeRect), Qt::AlignCenter, QStringLiteral("X"));
}

void QVExtentMaskView::mousePressEvent(QMouseEvent* event)
{
    const QPointF q = toMask(event->position());
    m_drag = None;
    if (m_handles.closeRect.contains(q)) {
        if (closeBlock)
            closeBlock(); // may delete the mask
        return;
    }
    m_beginPoint = q;
    // Kept apart from m_beginPoint, which advances with each move of the band, so the release can
    // compare against the start.
    m_pressX = m_band.x();
    if (m_handles.areaLeft.contains(q))
        m_drag = Left;
    else if (m_handles.areaRight.contains(q))
        m_drag = Right;
    else if (m_band.contains(q))
        m_drag = Move;
    else
        event->ignore(); // on to the chart below
}

void QVExtentMaskView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == None || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPointF q = toMask(event->position());
    std::optional<QRectF> band;
    switch (m_drag) {
    case Left: band = qv::kLineExtentLeftDrag(m_band, q.x()); break;
    case Right: band = qv::kLineExtentRightDrag(m_band, q.x()); break;
    case Move:
        // m_band already holds the earlier steps, so only the shift since the last move is added:
        // a press at 100 and moves to 110 and 125 add 10, then 15.
        band = m_band.translated(q.x() - m_beginPoint.x(), 0);
        m_beginPoint = q;
        break;
    case None: break;
    }
    if (!band) {
        m_drag = None; // passed the other edge: the drag ends without a report
        return;
    }
    setMarginFrame(*band);
}

void QVExtentMaskView::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = m_drag;
    // Cleared before dragBlock runs, so isDragging() is already false inside the callback.
    m_drag = None;
    if (drag == None) {
        event->ignore();
        return;
    }
    // A band moved back to its starting x reports nothing; a handle drag reports even if the band
    // is unchanged.
    if (drag == Move && m_band.x() == m_pressX)
        return;
    if (dragBlock)
        dragBlock(m_band);
}
