#pragma once

// What the five-day chart tells its host. Every callback is optional (the defaults do nothing)
// and the chart is always the first argument. The host is held weakly by the chart.

#include <QRect>
#include <QString>

#include <memory>

class KTimeTradeInfoObj;
class QVChartRecord;
class QVFiveDayTimeChart;
class QVKDrawItem;

class QVFiveDayTimeChartProtocol {
public:
    virtual ~QVFiveDayTimeChartProtocol() = default;

    // Every third second of trading time while shown: the host asks for the newest five days.
    virtual void fiveDayTimeChartStepOverMinute(QVFiveDayTimeChart*) {}
    // The crosshair comes up, settles on a minute (with the reference price as text) and goes.
    virtual void fiveDayTimeChartBeginLongPressed(QVFiveDayTimeChart*) {}
    virtual void fiveDayTimeChartDidPressedChange(QVFiveDayTimeChart*, const std::shared_ptr<QVChartRecord>& record,
                                                  const QString& yClose)
    {
        Q_UNUSED(record);
        Q_UNUSED(yClose);
    }
    virtual void fiveDayTimeChartEndLongPressed(QVFiveDayTimeChart*) {}
    // The pointer entered or left a trade tag (its index in the chart's tag list and its frame in
    // the chart's widget coordinates).
    virtual void fiveDayTimeChartHoverInEntrustTag(QVFiveDayTimeChart*, qsizetype tag, const QRect& frame)
    {
        Q_UNUSED(tag);
        Q_UNUSED(frame);
    }
    virtual void fiveDayTimeChartHoverOutEntrustTag(QVFiveDayTimeChart*, qsizetype tag) { Q_UNUSED(tag); }
    // A drawing was deleted.
    virtual void fiveDayDeleteDraws(QVFiveDayTimeChart*) {}
};
