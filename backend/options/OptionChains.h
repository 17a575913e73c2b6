// The back end's US option chains: which expiries an underlying lists on a trading day, its strike
// grid, the contract codes and names, and each contract's quote (Black-Scholes-Merton on the
// underlying's live price with a volatility smile over a term structure, a bid and ask around the
// model, the implied volatility of the mid and the greeks at it, open interest and volume).
// Pure functions: the socket handlers (OptionChainHandlers.cpp) feed them the live market.
#pragma once

#include "backend/options/OptionPricing.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace backend::options {

// An optionable underlying: its code, strike step and the volatility its chain is priced at.
struct ChainUnderlying {
    QString code;
    double strikeStep = 5;
};
// AAPL, TSLA, NVDA, SPY and BABA; none for any other code.
std::optional<ChainUnderlying> chainUnderlying(const QString& code);
const QList<ChainUnderlying>& chainUnderlyings();

// expirationType: "1" standard monthly (third Friday), "2" weekly, "4" quarterly, "19" end of month.
struct ChainExpiry {
    QDate date;
    QString expirationType;
    QString settlementDateType = QStringLiteral("N"); // "Y": settled on the morning's opening price
    QString optionCategory = QStringLiteral("0");
    QString specialSymbol;
    QString root; // appended to the underlying for the code root: empty, or "W" for a second series on one date
    bool operator==(const ChainExpiry&) const = default;
};

// Expiries listed on a trading day (New York date), ascending by date: the weeklies of the next
// six Fridays, the third-Friday monthlies of the next six months (AM-settled, the nearest one
// listed beside a PM-settled weekly series of the same date), quarterlies to a year out and the
// end-of-month expiries of this and the next month. An expiry on a Friday that is a holiday of
// the US calendar moves to the Thursday before.
QList<ChainExpiry> chainExpiries(const QDate& tradingDay, const QList<QDate>& holidays = {});

// Strikes at the step over +-40 % of the reference price (the previous close, so that the grid
// holds still through the day), ascending.
QList<double> chainStrikes(double referencePrice, double step);

// "AAPL270115C190000" and "AAPL_270115_190.00C".
QString contractCode(const QString& root, const QDate& expiry, bool call, double strike);
QString contractName(const QString& root, const QDate& expiry, bool call, double strike);
// A contract's names as a broker shows them, in the three languages names are served in: the
// underlying's name (its code in English), the expiry (yyMMdd), the kind and the strike
// ("卡德拉 270115 购 185.00", "卡德拉 270115 購 185.00", "AAPL 270115 C 185.00"). An
// underlying without a Chinese name gives its code there too.
struct ContractNames {
    QString cn;
    QString tw;
    QString en;
};
ContractNames contractNames(const QString& underlyingCode, const QString& underlyingCn, const QString& underlyingTw,
                            const QDate& expiry, bool call, double strike);
struct ParsedContract {
    QString root;
    QDate expiry;
    bool call = true;
    double strike = 0;
};
std::optional<ParsedContract> parseContractCode(const QString& code);
// The underlying of a code root ("AAPLW" -> "AAPL").
QString underlyingOfRoot(const QString& root);

struct ChainModel {
    double rate = 0.045;   // risk-free, continuous
    double yield = 0.006;  // dividend yield, continuous
    double skew = -0.12;   // d sigma / d ln(K/F)
    double curvature = 0.30;
    double termBoost = 0.18; // short expiries trade this fraction above the long-run volatility
    double termDecay = 0.25; // years over which the boost fades
};

// sigma_atm(T) = base * (1 + boost * exp(-T / decay)); sigma(K, T) = sigma_atm + skew ln(K/F) +
// curvature ln^2(K/F), at least 5 %.
double smileVolatility(const ChainModel& m, double baseVol, double forward, double strike, double years);

// Years from now to an expiry: the calendar days from today's New York date to the expiry date
// over a year of 365 days (0 on the expiry day and after it). Every price of a contract counts
// time this one way (the chain, its quote, the trading tape, the calculator and the analysis'
// engine, which counts the same days from the same New York date), so that one contract at one
// volatility is one price everywhere.
qint64 daysToExpiry(const QDateTime& now, const QDate& expiry);
double yearsToExpiry(const QDateTime& now, const QDate& expiry);
double yearsToExpiry(const QDateTime& now, const ChainExpiry& expiry);

struct ChainQuote {
    double model = 0; // the model price
    double bid = 0, ask = 0, mid = 0, last = 0, tick = 0.01;
    double iv = 0; // implied by the mid (the model's volatility when the mid implies none)
    // Before the expiry day, whether iv is the mid's own: a mid at or below its no-volatility value
    // implies none, and iv is then the model's. (On the expiry day no volatility is implied and
    // iv is the model's, as the calculator takes it.)
    bool ivImplied = false;
    // At iv, in the units quotes and the calculator write them: delta and gamma per unit of the
    // underlying, vega and rho per percentage point, theta per calendar day.
    Valuation greeks;
    qint64 openInterest = 0, volume = 0, bidSize = 0, askSize = 0;
    bool inTheMoney = false;
};

// sessionFraction: how much of the regular session has passed (0 before the open, 1 after the close).
ChainQuote quoteContract(const ChainModel& m, double spot, double baseVol, double years, double strike, bool call,
                         bool monthly, double sessionFraction);

} // namespace backend::options
