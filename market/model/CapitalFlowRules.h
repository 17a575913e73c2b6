#pragma once

#include "market/model/QVDayInflowModel.h"
#include "market/model/QVFlowInOrOutDataModel.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class HqFundDistributionDataVO;

// The rules of the capital-flow tab without widgets: the ring's shares and geometry, the in/out
// table's lines and the multi-day chart's scales, bars, close line and period sums.
namespace qv::CapitalFlowRules {

// The amount of a text as the tab reads it: its leading decimal number as a 32-bit float.
float flowValue(const QString& text);

// ---- Distribution ring ----

// The four shares in slice order (retail outflow, retail inflow, main-force inflow, main-force
// outflow) of a distribution, each "%.2f"; the main-force inflow takes the rounding remainder and
// is never negative. Nothing when the four amounts add up to 0.
std::optional<QStringList> distributionShares(float retailSell, float retailBuy, float largeSell, float largeBuy);
// Whether the ring draws these shares: at most four, at least one, none below 0, their exact
// decimal sum with the integer part 100, and names (when given) for every share.
bool ringSharesValid(const QStringList& shares, const QStringList& names);

// A drawn slice of the ring, in the ring view's own coordinates (origin bottom-left, y up).
struct RingSlice {
    int position = 0;        // index in the share list (its colour)
    int wedge = 0;           // index among the drawn wedges
    double startAngle = 0;   // radians, counter-clockwise from three o'clock
    double endAngle = 0;
    int degrees = 0;         // the slice's middle direction, whole degrees
    QPointF elbow;           // where the leader line turns horizontal
    QPointF lineEnd;
    QPoint shareLabel;       // origin of the 55 x 24 share label
    bool labelRight = true;  // the share label lies right of the elbow
};
inline constexpr double kRingRadius = 70.0;
inline constexpr double kRingHole = 39.0;
QPointF ringCentre(double w, double h);
// The slices of a share list on a ring view of w x h (shares of 0 are left out).
QList<RingSlice> ringSlices(const QStringList& shares, double w, double h);
// The unit direction of a whole-degree direction as the ring's leader lines take it.
QPointF ringDirection(int degrees);

// ---- In/out table ----

// Fills the table's two groups from a distribution record (nothing: empty amounts): inflow and
// outflow texts as given, the net inflow and the ratio against the largest absolute net inflow.
void fillFlowTable(QList<QVFlowInOrOutTypeModel>& groups, const HqFundDistributionDataVO* data);
// The two groups of the tab, titles only.
QList<QVFlowInOrOutTypeModel> defaultFlowGroups();

// ---- Multi-day chart ----

inline constexpr double kBarTop = 60;
inline constexpr double kBarBottom = 194;
inline constexpr double kBarHeight = 134;
inline constexpr double kBarWidth = 4;

struct DayBar {
    QRectF rect;      // empty when the day's flow is 0
    bool outflow = false;
    double centerX = 0;
};
struct DayInflowPlot {
    float maxFlowIn = 0;
    float maxFlowOut = 0;
    QString maxPrice = QStringLiteral("0");
    QString minPrice = QStringLiteral("0");
    std::array<double, 4> sums{}; // 5, 10, 20 and 60 days
    double scale = 0;
    double zeroY = 127;
    QList<DayBar> bars;
    QList<QList<QPointF>> closeLine; // segments; empty when the closes do not differ
};
// The multi-day chart of a view w wide (y down from the top edge). Each day's centerX is written.
DayInflowPlot dayInflowPlot(QList<QVDayInflowModel>& days, double w, qint64 marketType, qint64 stockType);
// The day whose bar centre lies less than 2 points from x (oldest first), or -1.
int searchDayIndex(const QList<QVDayInflowModel>& days, double x);
// The hover date's left edge for a text w wide centred on centerX, kept inside the bar area.
double hoverDateX(double centerX, double textWidth, double viewWidth);

} // namespace qv::CapitalFlowRules
