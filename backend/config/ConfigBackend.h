#pragma once

#include "backend/market/LiveMarket.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace backend {

class BackendServer;
class EntitlementService;
class SimulatedMarket;

// The client-configuration services of the local back end: the remote configuration (every host
// and socket address pointing at this back end's own ports), the reference lists of the quote
// connection built from the simulated market, its invented firms and its clock (coming listings,
// the grey market, the US market-time type), the HTTPS lists, the tip positions, the
// security-master change feed and the tick-size file.
void installConfigBackend(BackendServer& server);

// The grey market at a moment: the Hong Kong codes listing on the next trading day and the
// dealing state, "8" before 16:15, "7" until 18:30, "9" after (and "9" with no such code or on a
// day without trading).
struct ConfigBackendGreyMarket {
    QStringList codes;
    QString status = QStringLiteral("9");
};
ConfigBackendGreyMarket configBackendGreyMarket(const SimulatedMarket& market, const EntitlementService& calendars,
                                                const QDateTime& now);
// The US market-time type of a session: 1 regular, -1 pre-market, -2 after-hours, -3 overnight
// (9 when the overnight session is not asked for), 9 closed.
int configBackendUsMarketTimeType(LiveSession session, bool withOvernight);

// The tick-size table the back end serves for download.
QJsonObject configBackendPriceStallTable();
inline const QString kPriceStallFilePath = QStringLiteral("/config/priceStallFile.json");

} // namespace backend
