// The chart module's range tools: range zoom, range statistics and pattern picking over a span
// of bars picked by a drag on the K-line chart.

#include "chart/module/KlineTimeChartSwitchView.h"

void KlineTimeChartSwitchView::beginRangeTool(qint64 tool)
{
    Q_UNUSED(tool);
}
