/*
 * Works out the dashboard's grid and refresh pass from the arguments alone, with no state kept
 * between calls.
 */
#include "market/model/QVHotDashboardModel.h"

namespace qv::hotdashboard {

int convertTypeFromIndex(int slot, bool realTime)
{
    if (slot < 0 || slot >= 9)
        return TimeCharts;
    if (realTime)
        return slot;
    // The six-slot grid leaves out types 4, 5 and 7, so slot 4 shows type 6 and slot 5 type 8.
    static const int kBasic[6] = {TimeCharts, Distribution, Boards, Gainers, TurnOver, SelectedChart};
    return slot < 6 ? kBasic[slot] : TimeCharts;
}

int slotCount(bool realTime)
{
    return realTime ? 9 : 6;
}

QRect slotFrameYUp(int slot, const QSize& pageSize)
{
    // 48 is two margins and two gaps of 12: a width of 648 gives cells of 200, and column 1 starts
    // at 12 + 212 = 224.
    const double cw = (pageSize.width() - 48) / 3.0;
    const double ch = (pageSize.height() - 48) / 3.0;
    const int row = slot / 3, column = slot % 3;
    return QRect(int(12 + column * (cw + 12)), int(12 + (2 - row) * (ch + 12)), int(cw), int(ch));
}

QRect slotFrame(int slot, const QSize& pageSize)
{
    const QRect up = slotFrameYUp(slot, pageSize);
    const int containerHeight = pageSize.height() - 1;
    return QRect(up.x(), containerHeight - (up.y() + up.height()), up.width(), up.height());
}

bool isFullPass(int marketType, bool force, bool isTrading, bool hkRealTime)
{
    if (force)
        return true;
    return marketType == 0 ? isTrading && hkRealTime : isTrading;
}

void runRefreshPass(const QList<RefreshStep>& steps, bool full)
{
    for (const RefreshStep& step : steps) {
        if (!step.refresh)
            continue;
        // The first test also keeps an unset `isEmpty` from being called, which would throw.
        if (!step.isEmpty || full || step.isEmpty())
            step.refresh(full);
    }
}

} // namespace qv::hotdashboard
