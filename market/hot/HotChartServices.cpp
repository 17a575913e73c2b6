/*
 * Keeps one shared HotChartServices, made on the first call of current().
 */
#include "market/hot/HotChartServices.h"

namespace qv {

HotChartServices& HotChartServices::current()
{
    static HotChartServices services;
    return services;
}

} // namespace qv
