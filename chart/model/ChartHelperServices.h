#pragma once

// Installs the chart helper's rules into the hooks the data layer leaves for them: the price
// text, the four-figure text, the status texts and the grey-market test of the security models
// (qv::SecurityServices), the capability tests and the unit text of the push managers
// (qv::PushServices) and the grey-market test of the trading calendars (qv::EntitlementServices).
// Whatever else is installed in those hooks is kept. The application calls it once at start-up;
// tests that rely on the real rules call it too.
namespace qv {

void installChartHelperServices();
// True when the hooks answer with the chart helper's rules (the start-up test asks).
bool chartHelperServicesInstalled();

} // namespace qv
