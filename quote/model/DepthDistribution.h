#pragma once

// The depth distribution chart's series without widgets: cumulative quantity against price for
// each side of a merged depth book (at most 40 levels, cut where prices run too far from the best
// one), the price and quantity ranges, the mapping to the view and the crosshair's hit test.
// Chart coordinates: y grows upwards, the base line at y = 20.

#include "models/quote/FiveLevModel.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <limits>

namespace qv {

struct DepthDisPoint {
    QString price;
    qint64 total = 0;
    QPointF at; // view coordinates once mapped
};

struct DepthDisSeries {
    QList<DepthDisPoint> bids; // lowest price first
    QList<DepthDisPoint> asks; // best ask first
    double numMaxValue = 0;
    double priMinValue = 0;
    double priMaxValue = 0;
};

inline constexpr int kDepthDisMaxLevels = 40;
inline constexpr double kDepthDisBase = 20;
inline constexpr double kDepthDisTop = 16;

DepthDisSeries depthDistribution(const QList<FiveLevModel>& bids, const QList<FiveLevModel>& asks);
// Maps every point onto a view of width x height. A flat price range puts the points in the
// middle and a zero quantity range on the base line, instead of dividing by zero.
void mapDepthDistribution(DepthDisSeries& series, double width, double height);
// The point under the mouse's x over bids then asks (index into that joined list), or -1.
qsizetype depthDisHit(const DepthDisSeries& series, double mouseX);

} // namespace qv
