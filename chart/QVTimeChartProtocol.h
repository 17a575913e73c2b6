#pragma once

// What a time-sharing chart tells its host. Every callback is optional (the defaults do nothing)
// and the chart is always the first argument. The host is held weakly by the chart.

#include <QtGlobal>

#include <memory>

class KTimeEntrustInfoObj;
class KTimeTradeInfoView;
class QVTimeChart;
class QWidget;

class QVTimeChartProtocol {
public:
    virtual ~QVTimeChartProtocol() = default;

    // The crosshair appears, settles on a minute, and goes away.
    virtual void timeChartBeginLongPressed(QVTimeChart*) {}
    virtual void timeChartLongPressedChange(QVTimeChart*, qsizetype recordIndex, double yClose)
    {
        Q_UNUSED(recordIndex);
        Q_UNUSED(yClose);
    }
    virtual void timeChartEndLongPressed(QVTimeChart*) {}
    // The live timer wants the minutes since the last one.
    virtual void timeChartStepOverMinute(QVTimeChart*) {}
    // The chart holds more records than its day has minutes: the host reloads the day in full.
    virtual void timeChartForceCleanData(QVTimeChart*) {}
    // The pointer entered an order's tag (inPriceLine false) or a working order's price line
    // (true; the view is the line's tag view, or null when it has none).
    virtual void timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView* view, bool inPriceLine)
    {
        Q_UNUSED(view);
        Q_UNUSED(inPriceLine);
    }
    // The pointer left a tag (its order) or a price line (no order).
    virtual void timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>& order)
    {
        Q_UNUSED(order);
    }
    // A drawing was deleted.
    virtual void timeChartDeleteDraws(QVTimeChart*) {}
};

// What a chart's indicator panes tell the host, through the chart. Both charts that stack panes
// report with it (the time-sharing chart QVTimeChart and the K-line chart QVKlineChart): the first
// argument is the chart view itself (qobject_cast tells which).
class QVFsKlineTechIdxDelegate {
public:
    virtual ~QVFsKlineTechIdxDelegate() = default;
    // A pane switched from one type to another; the chart's volCharts already holds the new list.
    virtual void fsKChartSelectPreVolTypeToNewType(QWidget* chart, qint64 preType, qint64 newType)
    {
        Q_UNUSED(chart);
        Q_UNUSED(preType);
        Q_UNUSED(newType);
    }
    // A pane was closed; its type is out of the chart's volCharts.
    virtual void fsKChartWillCloseVol(QWidget* chart, qint64 type)
    {
        Q_UNUSED(chart);
        Q_UNUSED(type);
    }
    // A pane's settings button: the host opens the settings of that type.
    virtual void fsKChartDidClickConfigVol(QWidget* chart, qint64 type)
    {
        Q_UNUSED(chart);
        Q_UNUSED(type);
    }
};
