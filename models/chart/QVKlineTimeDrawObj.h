#pragma once

#include "models/chart/KLineChartEntity.h"
#include "data/push/DelayTimeModel.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

// The drawing state of one security laid on a chart (chiefly a superimposed one): its entity,
// the visible value and volume ranges, the painter's points and the paging of its K-line requests.
// Owns its entity.
class QVKlineTimeDrawObj {
public:
    QVKlineTimeDrawObj() = default;
    static std::shared_ptr<QVKlineTimeDrawObj> klineTimeDrawObjWithStock(std::shared_ptr<KLineChartEntity> entity);

    // The last K-line request for this security has been answered.
    bool isKlineReqReturn = true;
    std::shared_ptr<KLineChartEntity> chartEntity;
    double yClose = 0;
    double maxValue = 0;
    double minValue = 0;
    qint64 maxVolume = 0;
    qint64 minVolume = 0;
    QList<QPointF> pointArray;
    // When the last K-line request was sent; the distant past before the first.
    QDateTime klineLastReqDate = DelayTimeModel::distantPast();
    QList<std::shared_ptr<QVChartRecord>> visibleDatas;
    QString klineStartTime;
    // The security's own merged records before alignment to the main chart.
    QList<std::shared_ptr<QVChartRecord>> originRecordDatas;
};
