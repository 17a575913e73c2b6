#pragma once

// The quote card that lists pop up beside a hovered row: its content and window, made on first
// use, and the short delay before the card takes a new security.

#include <QSize>

#include <functional>
#include <memory>

class DelayTimeModel;
class QVAppMiniMouseHoverVC;
class QVAppMiniWC;
class QVStockItem;

namespace qv::minihover {

// The card's content: the pointer entering it calls `entered`, leaving it `left`.
QVAppMiniMouseHoverVC* makeCardContent(std::function<void()> entered, std::function<void()> left);

// The card's window of `size`, not movable by its background, showing `content`.
QVAppMiniWC* makeCardWindow(const QSize& size, QVAppMiniMouseHoverVC* content);

// A newly hovered security: shown at once (by `show`) when `delay` has been running for
// `showDelay` seconds, else kept in `delay` for its action once the rest of that time has passed.
void hoverAfterDelay(DelayTimeModel& delay, const std::shared_ptr<QVStockItem>& stock, double showDelay,
                     const std::function<void(const QVStockItem&)>& show);

} // namespace qv::minihover
