#pragma once

#include "net/socket/QVIPItem.h"

#include <QString>

namespace qv {

// Whether a socket connection may be made to a server. Every server is reached over TLS unless
// it is marked plain; a development build also connects to a plain server (a local test server),
// a production build refuses it. why (when given) says why a server is refused.
bool socketServerAdmitted(const QVIPItem& item, QString* why = nullptr);

} // namespace qv
