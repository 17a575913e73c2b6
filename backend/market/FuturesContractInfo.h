#pragma once

#include "proto/warrant_futures_quote.pb.h"

#include <QDate>
#include <QString>

namespace backend {

class BackendServer;
class SimulatedMarket;
struct SimSecurity;

namespace futures {

// The contract terms of a futures security (a main continuous code such as "HSImain" or
// a contract such as "HSI2601"): its instrument's terms, the last trading day and, for contracts
// settled by delivery, the first notice day of the contract month, and the value of one contract
// at a price. `today` fixes the month of a main code (the next month). False when the code is
// not a futures security of the universe. English texts for "en_US", Chinese otherwise.
bool contractInfo(const SimSecurity& security, const QDate& today, double price, const QString& lang,
                  const QString& specBase, HqFuturesContractInfoVO* out);
// A contract's last trading day by its exchange's calendar (a main code: of the next month).
QDate lastTradingDayOf(const SimSecurity& security, const QDate& today);
// The month a contract delivers or settles in (a main code: the next month).
QDate contractMonthOf(const SimSecurity& security, const QDate& today);

} // namespace futures

// Request 10140 (the terms of one contract) and the exchange's contract pages its
// answers link to (/pages/futuresSpec?code=...).
void installFuturesContractInfo(BackendServer& server);

} // namespace backend
