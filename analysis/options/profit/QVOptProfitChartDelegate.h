// Told by the profit tab that the result it shows changed (a curve was switched on or off), so
// that a host keeping the result table itself recomputes it. The tab holds its delegate weakly.
#pragma once

class QVOptProfitChartDelegate {
public:
    virtual ~QVOptProfitChartDelegate() = default;
    virtual void profitChartConditionChanged() = 0;
};
