/*
 * Helpers for level cells that hold no state themselves; the timer and the fields they change
 * belong to the calling cell.
 */
#include "quote/FiveLevCellShared.h"

#include "quote/FiveLevCellBase.h"

namespace qv::fivelev {

void startFlash(std::unique_ptr<RestartableTimer>& timer, const TimerFactory& factory, const std::function<void()>& done,
                int ms)
{
    // The factory and `done` count only on the first call; later calls just restart the existing
    // timer.
    if (!timer) {
        timer = factory ? factory() : RestartableTimer::create();
        timer->setCallback(done);
    }
    timer->start(ms);
}

bool inColumn(const QRect& column, const QPointF& pos)
{
    // The right edge is exclusive: left 24 and width 70 take in 24 up to just under 94, and a
    // column of width 0 takes in nothing.
    return pos.x() >= column.left() && pos.x() < column.left() + column.width();
}

void hoverPriceOrRow(FiveLevCellBase& cell, bool onPrice, const QColor& hover, const QColor& rest)
{
    // Both branches set the same four backgrounds, so nothing stays behind when the pointer
    // crosses the price's edge.
    if (onPrice) {
        cell.priceField().background = hover;
        cell.setCellBackground(rest);
        cell.countField().background = rest;
        cell.volumeField().background = rest;
    } else {
        cell.priceField().background = QColor();
        cell.setCellBackground(hover);
        cell.countField().background = hover;
        cell.volumeField().background = hover;
    }
}

} // namespace qv::fivelev
