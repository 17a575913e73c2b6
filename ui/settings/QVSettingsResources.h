#pragma once

namespace qv::settings {

// Makes the settings window's images (":/images/...") and the risk disclosure texts
// (":/settings/risk/...") available; safe to call any number of times.
void initResources();

} // namespace qv::settings
