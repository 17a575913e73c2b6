#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <functional>

// The rules of the hot dashboard pages without their widgets: which panel sits in which slot of
// the three-by-three grid, where the slots lie, and the order and kind of a refresh pass.
namespace qv::hotdashboard {

// Panel types of a dashboard.
enum PanelType {
    TimeCharts = 0,
    Distribution = 1,
    Boards = 2,
    Gainers = 3,
    EtfGainers = 4,
    FundInOut = 5,
    TurnOver = 6,
    SwingCommittee = 7,
    SelectedChart = 8,
    PanelTypeCount = 9
};

// The panel type of a grid slot for a Hong Kong user with or without real-time quotes; a slot
// outside the user's grid gives 0.
int convertTypeFromIndex(int slot, bool realTime);
// The Hong Kong page's containers: 9 with real-time quotes, else 6.
int slotCount(bool realTime);

// A slot's frame in its container view of the given size, y growing upwards from the bottom
// edge (12-point margins and gaps, equal cells, three rows whatever the count); `pageSize` is the
// page's size, from which the cells are computed.
QRect slotFrameYUp(int slot, const QSize& pageSize);
// The same frame with the origin at the container view's top-left corner (the view is one point
// lower than the page, under the top line).
QRect slotFrame(int slot, const QSize& pageSize);

// Whether a pass refreshes every panel. Hong Kong (market 0): forced, or trading for a user with
// real-time quotes; A-share and US: forced or trading.
bool isFullPass(int marketType, bool force, bool isTrading, bool hkRealTime);

// One panel of a refresh pass: `refresh(full)` when the pass is full or `isEmpty` answers true;
// a step without `isEmpty` is refreshed on every pass.
struct RefreshStep {
    std::function<bool()> isEmpty;
    std::function<void(bool full)> refresh;
};
// Runs the steps in order (missing panels are left out by the caller).
void runRefreshPass(const QList<RefreshStep>& steps, bool full);

} // namespace qv::hotdashboard
