#pragma once

#include "models/chart/TimeChartRecordEntity.h"

#include <QList>
#include <QString>

#include <memory>

// One trading day of the five-day chart: its date ("yyyyMMdd"), its previous close and its
// minutes in time order.
class FiveDayTimeChartRecordEntity {
public:
    QString date;
    QString yClose;
    QList<std::shared_ptr<TimeChartRecordEntity>> records;
};
