#pragma once

#include <QDate>
#include <QString>

class HqWarrantDataVO;

namespace backend {

class BackendServer;
struct SimSecurity;

// Warrant and CBBC details on the quote connection (request 71): the records of the warrant
// market (backend/warrants) for the warrants, CBBC and inline warrants of the request. Installs
// that market as well.
void installWarrantDetail(BackendServer& server);

namespace warrantdetail {
// The last trading day: the last weekday before the final weekday of the expiry month, in the
// year the warrant market keeps the series in (warrants::expiryOf); invalid when the name
// carries no "YYMM".
QDate lastTradeDate(const SimSecurity& security);
// Whether a warrant is a put (English name "... P?" after the expiry) or a CBBC a bear.
bool isPutOrBear(const SimSecurity& security);
// One record of the warrant lists (70) from a price, the previous close and the underlying's
// price on the market's day (its status and figures are that day's): the warrant market's terms
// and figures (no called state: that is the market's). `listed` is its listing day
// (warrants::listingDay): listed today when that is the market's day.
void fillWarrantRow(HqWarrantDataVO* vo, const SimSecurity& security, const SimSecurity* underlying, double last,
                    double preClose, double underlyingNow, const QString& lang, QDate marketDay, QDate listed);
} // namespace warrantdetail

} // namespace backend
