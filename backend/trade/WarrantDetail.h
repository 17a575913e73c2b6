#pragma once

#include <QDate>
#include <QString>

class HqWarrantDataVO;

namespace backend {

class BackendServer;
struct SimSecurity;

// Warrant and CBBC details on the quote connection (request 71): for each security of the
// request, the last trading day and, for a CBBC, how far its underlying trades from the call
// price. Both come from the universe: the expiry month in the English name ("... 2612 ...") and
// the underlying (other0). A CBBC's call price sits 6% below (bull) or above (bear) the
// underlying's closing price of the universe.
void installWarrantDetail(BackendServer& server);

namespace warrantdetail {
// The last trading day: the last weekday before the final weekday of the expiry month; invalid
// when the name carries no "YYMM".
QDate lastTradeDate(const SimSecurity& security);
// The call price of a CBBC (0 for anything else).
double callPrice(const SimSecurity& security, double underlyingClose);
// Whether a warrant is a put (English name "... P?" after the expiry) or a CBBC a bear.
bool isPutOrBear(const SimSecurity& security);
// One row of the warrant lists (70) and their refresh (71): code, name in the language, price
// and change against the previous close, the underlying and its price, and the terms the
// columns show (strike, effective leverage and implied volatility of a warrant; call price and
// distance of a CBBC). Percentages carry no sign character.
void fillWarrantRow(HqWarrantDataVO* vo, const SimSecurity& security, const SimSecurity* underlying, double last,
                    double preClose, double underlyingNow, const QString& lang);
} // namespace warrantdetail

} // namespace backend
