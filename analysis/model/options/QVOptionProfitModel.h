// A value of option position analysis (computed by QVOptionsProfitTool).
#pragma once

#include <QPointF>

// One sampled underlying price of the profit and probability curves.
struct QVOptionProfitModel {
    double price = 0;
    double dueProfit = 0;
    double intradayProfit = 0;
    bool isExpiryZero = false;
    bool isIntradayZero = false;
    double dueProb = 0, intradayProb = 0;
    double dueProbDens = 0, intradayProbDens = 0;
    QPointF dueProPoint, intraProPoint, probPoint;
};
