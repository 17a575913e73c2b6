#pragma once

#include "models/chart/QVChartRecord.h"

#include <QList>

#include <memory>
#include <optional>

// One minute of a time-sharing chart or of one day of the five-day chart.
class TimeChartRecordEntity : public QVChartRecord {
public:
    // Running totals of the day up to and including this minute.
    QString sumVol;
    QString sumAmount;
    // Sum over the day's minutes of price times volume (the running average's numerator).
    QString sumAvg;
    // Capital flow of the minute (intraday capital-flow chart only).
    QString capital;
    // The user's trades (five-day chart) or orders (time-sharing chart) placed on this minute;
    // absent until the first tag is placed.
    using TradeTag = std::shared_ptr<KTimeTradeInfoObj>;
    std::optional<QList<TradeTag>> tradeInfoArr;
};
