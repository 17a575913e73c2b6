/*
 * Holds the process-wide table of hooks, built empty on the first current() call.
 */
#include "chart/model/ChartModuleServices.h"

namespace qv {

ChartModuleServices& ChartModuleServices::current()
{
    static ChartModuleServices services;
    return services;
}

void ChartModuleServices::resetForTesting()
{
    current() = ChartModuleServices();
}

} // namespace qv
