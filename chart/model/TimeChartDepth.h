#pragma once

// The depth map of the time-sharing chart without widgets: the half of the price area that the
// session in progress owns, and one thin bar per order-book level at the level's price, as long
// as its share of the largest quantity of both sides. Chart coordinates (bottom-left origin).

#include <QList>
#include <QPointF>
#include <QString>

#include <vector>

class FiveLevModel;

namespace qv {

// One level's bar: from the start point leftwards to the end point, at the level's price.
struct DepthBar {
    QPointF start;
    QPointF end;
};

// Where bars start and how far back they may reach.
struct DepthSpan {
    double start = 0;
    double limit = 0;
    double distance() const { return start > limit ? start - limit : limit - start; }
};

// left/right: the price area's edges; middle: the session separator; lastPriceX: the x of the
// last minute's price point, or none when the last entry is empty.
DepthSpan depthSpan(double left, double right, double middle, const double* lastPriceX, bool isPreIpo);

struct DepthInput {
    double maxPrice = 0, minPrice = 0;
    double priceBottom = 0;  // bottom edge of the price area
    double priceHeight = 0;  // height of the price area
    double priceTopGap = 0;
};

// Bars of both sides (bids to *buy, asks to *sell), level order; a level below the minimum
// price has none.
void depthBars(const QList<FiveLevModel>& bids, const QList<FiveLevModel>& asks, const DepthSpan& span,
               const DepthInput& in, std::vector<DepthBar>* buy, std::vector<DepthBar>* sell);

// Applies an order-book push of one side: an empty side takes the pushed levels in push order;
// otherwise each item replaces the level its priceLevel names (1..size), keeping old values for
// empty fields. Returns whether anything changed.
struct DepthPushItem {
    QString price, quantity, priceLevel, numberOfOrders;
};
bool applyDepthPush(QList<FiveLevModel>& side, const QList<DepthPushItem>& items);

} // namespace qv
