#pragma once

#include <QJsonObject>
#include <QString>

namespace backend {

class BackendServer;

// The client-configuration services of the local back end: the remote configuration (every host
// and socket address pointing at this back end's own ports), the reference lists of the quote
// connection built from the simulated market, the HTTPS lists, the tip positions, the
// security-master change feed and the tick-size file.
void installConfigBackend(BackendServer& server);

// The tick-size table the back end serves for download.
QJsonObject configBackendPriceStallTable();
inline const QString kPriceStallFilePath = QStringLiteral("/config/priceStallFile.json");

} // namespace backend
