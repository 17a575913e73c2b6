/*
 * Builds a hover card's content and window, and decides from how long a DelayTimeModel has been
 * running whether a hovered stock is shown now or kept for later.
 */
#include "watchlist/compact/MiniHoverCard.h"

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVAppMiniWC.h"

#include <QRect>

namespace qv::minihover {

QVAppMiniMouseHoverVC* makeCardContent(std::function<void()> entered, std::function<void()> left)
{
    auto* content = new QVAppMiniMouseHoverVC(0);
    content->hoverInOutBlock = [entered = std::move(entered), left = std::move(left)](bool inside) {
        if (inside)
            entered();
        else
            left();
    };
    return content;
}

QVAppMiniWC* makeCardWindow(const QSize& size, QVAppMiniMouseHoverVC* content)
{
    auto* card = new QVAppMiniWC(QRect(QPoint(0, 0), size), nullptr);
    QVAppMiniWindow* w = card->window();
    w->setMovableByWindowBackground(false);
    card->setContentView(content);
    return card;
}

void hoverAfterDelay(DelayTimeModel& delay, const std::shared_ptr<QVStockItem>& stock, double showDelay,
                     const std::function<void(const QVStockItem&)>& show)
{
    // With no delay running, the round starts here, so elapsed comes out as about 0 and the stock
    // waits the full showDelay.
    if (!delay.isDelaying())
        delay.setDate(delay.now());
    const double elapsed = delay.date().msecsTo(delay.now()) / 1000.0;
    if (elapsed < showDelay) {
        // The last row hovered within the delay wins.
        delay.setEntityModel(stock);
        // With showDelay 0.5 and 0.2 s already gone, the action is due after the remaining 0.3 s.
        delay.beginDelayAction(showDelay - elapsed);
    } else {
        // A pending action could otherwise still fire and replace this stock with the one kept
        // earlier.
        delay.cancelDelayAction();
        show(*stock);
        delay.setDate(delay.now());
    }
}

} // namespace qv::minihover
