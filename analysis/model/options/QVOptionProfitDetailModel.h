// A value of option position analysis (computed by QVOptionsProfitTool).
#pragma once

#include <QList>
#include <QString>

// The result figures of a position; an empty text is a figure that cannot be computed ("--").
struct QVOptionProfitDetailModel {
    bool isShowDueData = false;
    QString probStr;
    QString profitStr;
    QString maxProfitStr, maxLossStr;
    QString expectedProfitStr;
    QList<double> bepArr;
    QString lastPrice;
    QString delta, gamma, vega, theta;
};
