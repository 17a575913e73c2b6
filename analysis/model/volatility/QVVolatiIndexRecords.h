#pragma once

#include <QList>
#include <QString>

#include <memory>

class UsOptionVixKlineDataVo;
class UsOptionVixMinutesDataVo;

// One day or one minute of an underlying's volatility index series, as the volatility index pane
// holds it and its chart draws it; the put/call chart borrows its zoom table. Every figure stays
// the server's text (percent values without the sign) until it is drawn. The records are shared
// between the pane's lists and the chart, which rewrites their dates with "/" in place.
class QVOptionModel {
public:
    QString klineDate; // day records: the date; minute records: the time
    QString vix;
    QString vix20;
    QString vix30;
    QString closePrice;
    QString skewIndex;
    QString timestamp;

    // Fills a field by its name; "klineDateTime" fills klineDate; other keys are ignored.
    void setValueForKey(const QString& key, const QString& value);

    // The answers' records by key ("klineDateTime" before "klineDate").
    static std::shared_ptr<QVOptionModel> fromKline(const UsOptionVixKlineDataVo& vo);
    static std::shared_ptr<QVOptionModel> fromMinute(const UsOptionVixMinutesDataVo& vo);

    // The slot width and the gap after it of a zoom level (below 1 counts as 1, above 10 as 10).
    static void updateKlineWidth(double* width, double* padding, qint64 level);
};

using QVOptionModelPtr = std::shared_ptr<QVOptionModel>;
using QVOptionModelList = QList<QVOptionModelPtr>;
