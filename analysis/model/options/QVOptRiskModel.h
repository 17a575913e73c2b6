// A value of option position analysis (computed by QVOptionsProfitTool).
#pragma once

#include <QPointF>

// One sample of a greek curve.
struct QVOptRiskModel {
    double price = 0;
    double riskValue = 0;
    QPointF riskPoint;
};
