#pragma once

#include <functional>

class QVStockItem;
class QWidget;

namespace qv {

// The chart of the chosen row that the hot dashboards show beside their lists. It is the CCASS
// module's time chart, which sits above the market screens: the application shell installs its
// factory (app/shell/ScreenHooks.cpp).
class HotTimeChart {
public:
    virtual ~HotTimeChart() = default;
    // The chart's own widget (a child of the parent it was made for).
    virtual QWidget* chartWidget() = 0;
    // The security the chart shows; its figures are asked again.
    virtual void selectStock(const QVStockItem& stock) = 0;
    // Its figures asked again for the security it shows.
    virtual void refreshData() = 0;
};

struct HotChartServices {
    // A chart made for a parent, owned by it. Unset: no chart (the host stays empty).
    std::function<HotTimeChart*(QWidget* parent)> makeTimeChart;

    static HotChartServices& current();
};

} // namespace qv
