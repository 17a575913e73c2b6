/*
 * Shared scrolling, zoom-step and drag behaviour for charts that move horizontally only. Wheel and
 * drag both end in setContentOffset with y fixed at 0 and x kept from going below 0; neither
 * applies an upper limit itself. Drag state lives in DayChartDrag between events, so a chart needs
 * one instance that outlasts a press.
 */
#include "analysis/volatility/QVDayChartScrolling.h"

#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

void styleDayChartScroller(QVScrollView* view)
{
    view->setAlwaysAutoHideScrollBar(true);
    view->setNeedHiddenScroller(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundColor(skinColor(QStringLiteral("kTheme_kmain_bg")));
    followTheme(view, [view] { view->setBackgroundColor(skinColor(QStringLiteral("kTheme_kmain_bg"))); });
    // Qt otherwise sends moves only while a button is down, and hovering would report nothing.
    view->viewport()->setMouseTracking(true);
}

void scrollDaysByWheel(QVScrollView* view, QWheelEvent* event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // Angle deltas are in eighths of a degree: a usual notch of 120 gives 120 * 3 / 8 = 45 points.
    const QPoint d = pixels.isNull() ? angle * 3 / 8 : pixels;
    // The larger axis wins, so a plain vertical wheel also moves the days; a tie goes to y.
    const int delta = std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    view->setContentOffset(QPoint(std::max(0, view->contentOffset().x() - delta), 0));
    event->accept();
}

bool stepKlineLevel(qint64& level, bool zoomIn)
{
    if (zoomIn && level <= 9)
        ++level;
    else if (!zoomIn && level >= 2)
        --level;
    else
        return false;
    return true;
}

bool DayChartDrag::handle(QVScrollView* view, QEvent* event, bool canDrag,
                          const std::function<void(const QPointF&)>& moved, const std::function<void()>& left)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPointF inView = e->position() + QPointF(view->viewport()->geometry().topLeft());
        if (m_dragging && canDrag) {
            // Global coordinates keep the distance independent of the scrolling content. Pressed
            // at 500 with offset 300, a move to 450 gives 500 - 450 + 300 = 350.
            const int x = int(std::lround(m_pressPoint.x() - e->globalPosition().x() + m_originalOrigin.x()));
            view->setContentOffset(QPoint(std::max(0, x), 0));
        }
        moved(inView);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_dragging = true;
            m_pressPoint = e->globalPosition();
            m_originalOrigin = view->contentOffset();
            view->viewport()->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        view->viewport()->setCursor(Qt::ArrowCursor);
        return true;
    case QEvent::Leave:
        left();
        return false;
    default:
        return false;
    }
}

} // namespace qv
