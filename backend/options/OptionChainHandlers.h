#pragma once

#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/options/OptionChains.h"

#include <optional>

class HqBasicDataVo;

namespace backend {

class BackendServer;

// The US option chains on the quote connection, answered from the live market:
//   10148 an underlying's expiry list with the strikes of one expiry (the nearest without one)
//   10101 quotes and greeks of contracts ("code,code,...")
//   10142 the figures of the combination and the calculator (underlying price, 30-day at-the-money
//         volatility, rate, dividend yield, each contract's expiry, strike, prices and iv)
// Unknown underlyings and contract codes are refused with a message, never answered empty.
namespace optionchains {

constexpr int kBadOptionRequest = 30140;

// A listed contract of today's chains, or none.
struct ListedContract {
    QString underlying;
    options::ChainExpiry expiry;
    double strike = 0;
    bool call = true;
};
std::optional<ListedContract> resolve(BackendServer& server, const QString& code);

// The quote the chain answers for a listed contract now: the model's bid, ask and greeks with
// the last price and volume of the contract's own trading.
options::ChainQuote quoteOf(BackendServer& server, const ListedContract& contract);
// The model's quote alone (its last the model's mid, its volume the day's pace), for figures over
// whole chains, which do not make every contract's trading.
options::ChainQuote modelQuoteOf(BackendServer& server, const ListedContract& contract);
const options::ChainModel& chainModel();

// Today's contracts of every chain as security-master rows (type 20003, names in the chain's
// scheme, the underlying in other0), and a listed contract's quote as the live market serves it
// (31, 10104 and the pushes): the chain's prices, so that 10101 and 31 give one price.
QList<SimSecurity> listedContracts(BackendServer& server, const QDate& day);
std::optional<LiveQuote> liveQuoteOf(BackendServer& server, const QString& code);
// A listed contract's finished days (its trading made from its underlying's days since it was
// listed, at most a few months); none for another code.
std::optional<QList<LiveDay>> pastDaysOf(BackendServer& server, const QString& code);

// The texts of the answers: a proto string, a number with fixed decimals (zero without a sign),
// a strike ("%.2f").
std::string chainText(const QString& s);
QString fixed(double v, int decimals);
QString strikeText(double strike);

// What the chains are priced on, for the analysis answers built over them.
QDate chainDay(BackendServer& server);        // the US trading day the chains list
QDateTime chainNow(BackendServer& server);    // the live market's moment
double sessionPassed(BackendServer& server);  // how much of the regular session has passed (0..1)
QList<options::ChainExpiry> listedExpiries(BackendServer& server);
QList<double> listedStrikes(BackendServer& server, const options::ChainUnderlying& underlying);
double spotOf(BackendServer& server, const QString& underlying);
double previousSpotOf(BackendServer& server, const QString& underlying);
double baseVolOf(BackendServer& server, const QString& underlying);
// A contract priced with the underlying at a given price (today's moment).
options::ChainQuote quoteAtSpot(BackendServer& server, const ListedContract& contract, double spot);
// The 30-day at-the-money implied volatility (a fraction): the at-the-money volatilities of the
// two listed expiries around 30 days, interpolated in total variance (the nearest one's beyond
// the list's ends). 10142 and the volatility index answer it alike.
double thirtyDayVolatility(BackendServer& server, const QString& underlying);

// A listed contract's terms and figures in its basic quote (31): strike, expiry and days left,
// implied volatility, greeks and open interest as the chain prices them, its underlying's price
// and the chain's risk-free rate. False (the quote left as it is) for a code the chains do not list.
bool fillOptionQuoteTerms(BackendServer& server, const QString& code, HqBasicDataVo* vo);

} // namespace optionchains

void installOptionChainHandlers(BackendServer& server);

} // namespace backend
