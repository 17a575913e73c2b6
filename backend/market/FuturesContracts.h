#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace backend {

class BackendServer;
class LiveMarket;
class SimulatedMarket;
struct SimSecurity;

// What the futures house knows of a contract: its trading sessions, tick, decimals, currency,
// expiry, night session and margins. Hong Kong futures keep the exchange's own calendar (day
// 09:15-12:00 and 13:00-16:30, night 17:15-03:00), not the stock market's hours.
namespace futures {

enum class Session { Closed, Day, Night };

bool isFutures(const SimSecurity& sec);
// The session of a contract at a moment (Hong Kong contracts by Hong Kong time; other markets
// trade while their calendar is open, a US contract by its own session, a night session they do
// not have). Closed on the exchange's holidays: a Hong Kong contract's day and night sessions of
// a holiday, another's sessions of a trading day that is one.
Session sessionAt(const SimSecurity& sec, const QDateTime& at, const LiveMarket* live);
bool hasNightSession(const SimSecurity& sec);
// The contract's tick (one index point for the Hong Kong index futures) and its decimals.
double tickOf(const SimSecurity& sec);
QString tickText(const SimSecurity& sec);
int decimalsOf(const SimSecurity& sec);
// Whether a price lies on the contract's tick grid.
bool onTick(const SimSecurity& sec, double price);
// The settlement currency and its rate into Hong Kong dollars (0 for one the house does not
// quote).
QString currencyOf(const SimSecurity& sec);
double rateToHkd(const QString& ccy);
// The day by which a contract's exchange lists its months at a moment: a US contract's New York
// date; a Hong Kong or Singapore contract's Hong Kong futures trading day, which the night
// session opens the evening before (the spot month is gone from the evening of its last day).
QDate listingDay(const SimSecurity& sec, const QDateTime& at);
// The last trading day by the contract's exchange calendar, of the contract's month ("HSI2601")
// or, for a main code, of the next month.
QDate expiryOf(const SimSecurity& sec, const QDateTime& now);
double contractSize(const SimSecurity& sec);
// The calendar day of a moment in the contract's market (Hong Kong, New York, Singapore), by
// which validities end: not the day of the machine's time zone. A US contract's trading day,
// which opens the evening before.
QDate tradingDate(const SimSecurity& sec, const QDateTime& at);
// When an order valid for the day ends: for a Hong Kong contract the close of the day session it
// belongs to (16:30; an order placed after the close belongs to the next business day), or with the
// night option the end of the night session that follows (03:00). Invalid (no end) elsewhere.
QDateTime dayOrderEnd(const SimSecurity& sec, const QDateTime& placed, bool night);
// The share of its main code's volume a contract month trades on a day it is `rank` months out
// (0 the front month, which the main code is): each month further out under a third of the one
// before.
double volumeShareOfMonth(int rank);
// Initial margin of one contract at a price, in the contract's currency; maintenance margin is
// kMaintenanceShare of it.
double initialMargin(const SimSecurity& sec, double price);
constexpr double kInitialMarginRate = 0.1;
constexpr double kMaintenanceShare = 0.8;

// US main codes ("ESmain") stand for their current contract, the next month's ("ES2701" in
// December 2026), which 10113 names. Those contracts are listed day by day with the main code's
// figures, and quoted, booked and pushed as a copy of the main code's live quote.
QString usContractCode(const SimSecurity& main, const QDate& day);
// The main code behind a US contract code, nullptr when there is none.
const SimSecurity* usMainOf(const SimulatedMarket& market, const QString& code);
QList<SimSecurity> usContracts(const SimulatedMarket& market, const QDate& day);
// The Hong Kong and Singapore months of each main code beside the universe's own contracts: the
// spot and next months and the two quarter months after them, listed day by day and quoted as
// a copy of their main code's live quote (as the US contracts are).
QList<SimSecurity> asiaContracts(const SimulatedMarket& market, const QDate& day);
// The full-size contract a Hong Kong mini index future is a smaller copy of ("MHImain" ->
// "HSImain", "MCHmain" -> "HHImain": the main code of the same index that is no mini), nullptr
// for any other security.
const SimSecurity* fullContractOf(const SimulatedMarket& market, const SimSecurity& mini);
// The main code of any market behind a contract code ("HSI2703" -> "HSImain"), nullptr when none.
const SimSecurity* mainOfContract(const SimulatedMarket& market, const QString& code);

} // namespace futures

// Lists the US, Hong Kong and Singapore contract months (after the listings already installed)
// and quotes them.
void installUsFuturesContracts(BackendServer& server);

} // namespace backend
