#include "app/QVStartupServices.h"

#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "market/hot/HotChartServices.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"

namespace qv {

void installScreenHooks()
{
    // The hot dashboards' chart of the chosen row is the CCASS module's time chart.
    HotChartServices::current().makeTimeChart = [](QWidget* parent) -> HotTimeChart* {
        return new QVCountingTimeChartViewController(parent);
    };
    // The right-hand panel of the market root page, the strategy centre and the option analysis
    // page puts together quote and analysis blocks.
    MarketSatelliteServices::current().makeSatellite = [](int satelliteType, QWidget* parent) -> QVMarketSatellite* {
        return QVMarketSatelliteInfoView::marketSatelliteInfoView(satelliteType, parent);
    };
}

} // namespace qv
