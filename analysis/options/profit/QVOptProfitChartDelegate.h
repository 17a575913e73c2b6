#pragma once

// Told by the profit tab, and by the analysis panel to its host, that the shown result changed.
class QVOptProfitChartDelegate {
public:
    virtual ~QVOptProfitChartDelegate() = default;
    virtual void profitChartConditionChanged() = 0;
};
