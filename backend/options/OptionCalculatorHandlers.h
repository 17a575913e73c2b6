#pragma once

#include "backend/options/OptionPricing.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace backend {

class BackendServer;

// The option calculator on the quote connection, answered from today's option chains:
//   10119 a contract's base data (expiry and close, four-part name, implied volatility at the
//         chain's mid, the underlying's historical volatility); without a contract code the
//         underlying's default contract (nearest standard monthly at least a week out, strike
//         nearest the money, a call unless a put is asked for)
//   10118 the theoretical price and greeks of the terms the user gave (underlying price, expiry
//         date, strike, rate, volatility): Black-Scholes-Merton for European exercise, the
//         Barone-Adesi-Whaley approximation or a tree with early exercise for American
// Unknown underlyings and contracts, expired dates and unreadable or impossible inputs are
// refused with a message, never priced.
namespace optioncalculator {

constexpr int kBadCalculatorRequest = 30141;
// The highest volatility priced, a fraction (1000 %); above it the pricing is refused with a
// message that names the limit.
constexpr double kMaxVolatility = 10.0;

// The calculator's terms as 10118 carries them, checked; the error says what is wrong.
struct PricingTerms {
    options::Contract contract;
    bool european = false;
    bool tree = false;
    int steps = 500;
};
std::optional<PricingTerms> pricingTerms(const QString& underlyingPrice, const QString& expireDate,
                                         const QString& optionType, const QString& strikePrice,
                                         const QString& riskFreeRate, const QString& vol, const QString& calcType,
                                         const QString& pricingModelType, const QString& steps, double yield,
                                         const QDateTime& now, QString* error);

// Price and greeks of the terms: vega and rho per percentage point, theta per calendar day. With
// no time left every model gives the payoff's; American figures by the approximation's or the
// tree's own greeks (OptionPricing.h).
options::Valuation valuate(const PricingTerms& terms);

} // namespace optioncalculator

void installOptionCalculatorHandlers(BackendServer& server);

} // namespace backend
