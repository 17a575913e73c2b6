#pragma once

// The figures of a range of K-line bars picked on a chart (range statistics), and the texts the
// statistics panel shows for them. Headless; main thread.

#include <QString>

#include <memory>
#include <span>

class QVChartRecord;

struct KLineStatisticsItem {
    QString stockCode;
    QString dataType;
    // Dates of the first and the last bar, as the records carry them.
    QString startDate;
    QString endDate;
    qint64 periodCount = 0;
    qint64 volume = 0;
    // Summed in extended precision from single-precision amounts.
    long double amount = 0;
    // Change (last close minus the first previous close), change in percent, amplitude in percent;
    // all 0 when the first previous close is 0 or unreadable.
    double zde = 0;
    double zdf = 0;
    double zf = 0;
    // Filled by the panel from the share count.
    QString turnOver;

    // Sums the bars (none: an empty item with count 0).
    static KLineStatisticsItem fromRecords(std::span<const std::shared_ptr<QVChartRecord>> records,
                                           const QString& stockCode, const QString& dataType);
};

namespace qv {

// The texts of the statistics panel. `sign` is 1 above 0, 0 at 0, -1 below (the colour rule).
struct KLineStatisticsTexts {
    QString periodCount;
    QString volume;
    QString amount;
    QString change; // "-1.23(-4.56%)"
    int changeSign = 0;
    QString amplitude; // "3.21%"
    int amplitudeSign = 0;

    static KLineStatisticsTexts of(const KLineStatisticsItem& item);
    // The range turnover from the share count text: "--" for 0, unreadable or a volume of 0.
    static QString turnOverText(qint64 volume, const QString& shareCount);
};

} // namespace qv
