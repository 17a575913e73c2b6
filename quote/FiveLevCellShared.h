#pragma once

// What the order-book level cells share: their flash timers (made by a factory per cell kind),
// the column test of the pointer and the hover colouring of a level with a price.

#include "ui/controls/RestartableTimer.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>

class FiveLevCellBase;

namespace qv::fivelev {

using TimerFactory = std::function<std::unique_ptr<RestartableTimer>()>;

// The factory that makes the flash timers of cells of kind `Cell`; empty for real timers.
template <class Cell>
TimerFactory& timerFactory()
{
    static TimerFactory factory;
    return factory;
}

// Starts `timer` for `ms` milliseconds, making it first (by `factory`, else a real timer) with
// `done` as its callback.
void startFlash(std::unique_ptr<RestartableTimer>& timer, const TimerFactory& factory, const std::function<void()>& done,
                int ms);

// Whether the pointer is over the column horizontally.
bool inColumn(const QRect& column, const QPointF& pos);

// Colours a hovered level: over the price column the price alone in `hover` and the rest of the
// row in `rest`; elsewhere the row, the quantity and the order count in `hover`, the price bare.
void hoverPriceOrRow(FiveLevCellBase& cell, bool onPrice, const QColor& hover, const QColor& rest);

} // namespace qv::fivelev
