// A value of option position analysis (computed by QVOptionsProfitTool).
#pragma once

#include <QString>

// The analysis parameters of one position.
struct QVOptionsProfitParam {
    QString parentPrice;        // the underlying's price
    double vix = 0;             // volatility index, a fraction
    double riskFreeRate = 0;    // a fraction per year
    double dividendRatio = 0;   // continuous dividend yield, a fraction per year
    qint64 volChangeValue = 0;  // volatility shift in percentage points
    qint64 priceChangeRate = 0; // half-width of the analysed range, percent of the price
    qint64 pastDay = 0;         // days from today to the analysis date
    qint64 leftDay = 0;         // days from the analysis date to the earliest expiry
    bool isSameExpireDate = true;
};
