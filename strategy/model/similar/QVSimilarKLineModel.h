#pragma once

#include "models/chart/KLineChartRecordEntity.h"

#include <QJsonObject>
#include <QRectF>
#include <QString>

#include <memory>

class KLineChartEntity;

// One day bar of a similar-K-line row: a K-line record with the bar's change against the previous
// close and against the close that ended the matched stretch, both fractions written "%.6f". They
// are set only on the forecast bars of the rows with the highest and lowest gain; empty reads as 0.
class QVSimilarChartRecord : public KLineChartRecordEntity {
public:
    QString increase;
    QString totalIncrease;

    double increaseNumber() const { return increase.toDouble(); }
    double totalIncreaseNumber() const { return totalIncrease.toDouble(); }
    static QString fractionText(double v) { return QString::asprintf("%.6f", v); }
};

// One matched security of a similar-K-line forecast (or the source security itself): what the
// service said about the match, the flags the forecast window sets and the row's day bars.
class QVSimilarKLineModel {
public:
    // Fills the properties named by the answer row's keys; other keys are ignored.
    static std::shared_ptr<QVSimilarKLineModel> modelWithDict(const QJsonObject& row);
    void setValuesForKeys(const QJsonObject& row);

    QString stockCode() const { return m_stockCode; }
    // Also sets codeShow to the code before its first "." (an empty code leaves it alone).
    void setStockCode(const QString& code);
    QString codeShow() const { return m_codeShow; }
    // The name in the interface language of the client configuration (0 simplified, 1
    // traditional, otherwise English); nothing of its own.
    QString securityName() const;

    QString stockName, stockNameTc, stockNameEn;
    QString dataType;
    QString startDate, endDate, forecastEndDate;
    QString matchingDegree;         // percent, e.g. "92.31"
    QString forecastPercentageGain; // percent; "--" once cleared
    bool isMaxIncreace = false;
    bool isMinIncreace = false;
    bool isHistory = false;
    QRectF barFrame;
    // The row's day bars as QVSimilarChartRecord, oldest first; null until converted.
    std::shared_ptr<KLineChartEntity> entity;

    // "%.2f%%" of the degree, for display.
    QString matchingDegreeText() const { return QString::asprintf("%.2f%%", matchingDegree.toDouble()); }

private:
    QString m_stockCode;
    QString m_codeShow;
};
