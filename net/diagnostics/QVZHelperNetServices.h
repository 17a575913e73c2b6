#pragma once

#include "core/diagnostics/QVZHelper.h"

namespace qv {

// Fills the usage-data object's network neighbours: the signed form request of the HTTP layer,
// the quote-push connection's addresses, and the push payload reader for the socket layer's
// push notifications. The caller adds the session, white-list, configuration and environment
// values (they live in other layers) and hands the result to QVZHelper::setServices.
void addNetServices(QVZHelper::Services& services);

} // namespace qv
