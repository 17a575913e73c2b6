#pragma once

#include "proto/warrant_futures_quote.pb.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace backend {

class BackendServer;
class LiveMarket;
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
// A contract's last trading day by its exchange's calendar (a main code: of its front month).
QDate lastTradingDayOf(const SimSecurity& security, const QDate& today);
// The month a contract delivers or settles in (a main code: the front month listed that day).
QDate contractMonthOf(const SimSecurity& security, const QDate& today);
// The last trading day of an instrument's contract month ("HSI", the first of the month).
QDate lastTradingDayOfMonth(const QString& instrument, const QDate& month);
// The contract months (the first of each) an instrument's exchange lists on a day of its market,
// the front month first: a month is listed until its last trading day, that day included. The
// Hong Kong and Singapore index futures list the spot month, the next month and the two quarter
// months after them; the US contracts the months of their exchange's cycle (the equity indices,
// the ten-year note and the euro quarterly, energy every month, metals and grains their delivery
// months). Empty for an unknown instrument or day.
QList<QDate> listedMonths(const QString& instrument, const QDate& day);
// "HSI" and December 2026 -> "HSI2612".
QString contractCodeOf(const QString& instrument, const QDate& month);
// The open interest of a contract on a day: most of its instrument's in the front month (which a
// main code follows), each month further out a third of the one before.
qint64 openInterestOf(const SimSecurity& security, const QDate& today);
// Its open interest at the previous trading day's end: the day's increment is the difference.
qint64 previousOpenInterestOf(const SimSecurity& security, const QDate& today);
// A contract's place among the months listed on a day (0 the front month and a main code; -1 for
// a month not listed).
int monthRankOf(const SimSecurity& security, const QDate& today);
// The contract a Hong Kong continuous month code ("999010.HK" the HSI future of the current
// month, "999011.HK" of the next) stands for at a moment: its index's full-size month of that
// rank as the exchange lists them then (the main code while that month is not listed); nullptr
// for any other code.
const SimSecurity* continuousMonthContract(const SimulatedMarket& market, const SimSecurity& security,
                                           const QDateTime& at);
// The contract whose figures a security's quote shows: a continuous month code's month contract
// as the live market quotes it now (its open interest, settlement and last trading day are that
// contract's), every other security itself.
SimSecurity quotedContractOf(const LiveMarket& live, const SimSecurity& security);

} // namespace futures

// Request 10140 (the terms of one contract) and the exchange's contract pages its
// answers link to (/pages/futuresSpec?code=...).
void installFuturesContractInfo(BackendServer& server);

} // namespace backend
