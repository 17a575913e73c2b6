#pragma once

// A five-day chart host made of functions: what a host that does not implement the protocol
// itself (the chart module) hands the chart as its delegate. It lives as a child of the chart.

#include "chart/fiveday/QVFiveDayTimeChartProtocol.h"

#include <QObject>

#include <functional>

class QVFiveDayTimeChartHooks : public QObject, public QVFiveDayTimeChartProtocol {
    Q_OBJECT
public:
    using QObject::QObject;

    std::function<void()> stepOverMinute;
    std::function<void(qsizetype tag, const QRect& frame)> hoverInTag;
    std::function<void(qsizetype tag)> hoverOutTag;

    void fiveDayTimeChartStepOverMinute(QVFiveDayTimeChart*) override
    {
        if (stepOverMinute)
            stepOverMinute();
    }
    void fiveDayTimeChartHoverInEntrustTag(QVFiveDayTimeChart*, qsizetype tag, const QRect& frame) override
    {
        if (hoverInTag)
            hoverInTag(tag, frame);
    }
    void fiveDayTimeChartHoverOutEntrustTag(QVFiveDayTimeChart*, qsizetype tag) override
    {
        if (hoverOutTag)
            hoverOutTag(tag);
    }
};
