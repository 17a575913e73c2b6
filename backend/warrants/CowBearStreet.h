#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace backend {

class BackendServer;

namespace warrants {

// The street distribution of the bull and bear contracts (CBBC) of one Hong Kong underlying:
// the quantity the market holds, gathered in price zones of the call price within 10% above
// (bears) and below (bulls) the underlying's close. A zone holds the live contracts of the
// universe whose call price lies in it, so its quantity is that of the contracts its list shows;
// a contract counts what the market held of it at the day's close (its trading that day moved
// part of the issuer's stock to the market), and a day's change is the difference to the day
// before (the contracts listed since, and what the others' trading moved). Quantities are
// equivalent index-futures contracts for an index underlying, thousands of hedge shares for a
// stock.
//
// Requests served here, on the quote connection: 10057 (the zone widths and trade dates offered)
// and 10058 (the zones of one width and day).
struct StreetZone {
    double from = 0, to = 0;
    qint64 num = 0, change = 0;
};

struct StreetDistribution {
    QString closePrice;
    QList<StreetZone> bears;  // highest zone first
    QList<StreetZone> bulls;  // nearest the close first
    double bullRatio = 0, bearRatio = 0; // percent of the whole quantity
};

// The zone widths offered for an underlying price (three widths, the first the default).
QStringList zoneWidthsFor(double price);
// The last five weekdays up to a day, latest first, as "yyyyMMdd".
QStringList tradeDatesUpTo(QDate today);

void installCowBearStreet(BackendServer& server);

} // namespace warrants
} // namespace backend
