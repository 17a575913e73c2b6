/*
 * Answers the option calculator: 10119 describes a contract to start from and 10118 prices the
 * terms a user typed. For pricing, the request's texts go through pricingTerms, which checks and
 * converts them, then through valuate, which picks the model and scales the greeks, and the result
 * is written as fixed-decimal text. Base data either resolves the named contract or picks a
 * default from the listed expiries and strikes, and reads its quote from the option chain. Day,
 * clock and dividend yield come from the chain as well, so both sides count time and carry alike.
 * The handler object keeps no state besides the server reference.
 */
#include "backend/options/OptionCalculatorHandlers.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionChainHandlers.h"
#include "backend/options/OptionChains.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/us_option.pb.h"

#include <QTimeZone>

#include <cmath>
#include <memory>

namespace backend {

namespace optioncalculator {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

// Closing times and the expired-date check share this zone, so both judge a day by New York's
// calendar.
const QTimeZone& calculatorNewYork()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

std::optional<double> strictNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The expiry's close in New York: 9:30 for a morning-settled series, else 16:00.
QDateTime closeOf(const options::ChainExpiry& e)
{
    return QDateTime(e.date, e.settlementDateType == u"Y" ? QTime(9, 30) : QTime(16, 0), calculatorNewYork());
}

// "TSLA 270115 C 250.00": root, expiry, type letter and strike, as the calculator reads names.
QString calculatorName(const optionchains::ListedContract& c)
{
    // The four-argument arg() fills all places in one pass, so a text already put in is not
    // searched for place markers.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(c.underlying + c.expiry.root, c.expiry.date.toString(QStringLiteral("yyMMdd")),
             c.call ? QStringLiteral("C") : QStringLiteral("P"), optionchains::strikeText(c.strike));
}

} // namespace

// Checks run in a fixed order and the first one that fails writes its message to *error and ends
// the call. The pointer is written without a null test, so callers must pass a real string. On
// success *error is left as it was.
std::optional<PricingTerms> pricingTerms(const QString& underlyingPrice, const QString& expireDate,
                                         const QString& optionType, const QString& strikePrice,
                                         const QString& riskFreeRate, const QString& vol, const QString& calcType,
                                         const QString& pricingModelType, const QString& steps, double yield,
                                         const QDateTime& now, QString* error)
{
    auto refuse = [error](const char* message) {
        *error = QString::fromUtf8(message);
        return std::nullopt;
    };
    const auto spot = strictNumber(underlyingPrice);
    if (!spot || *spot <= 0)
        return refuse("标的价格无效");
    const auto strike = strictNumber(strikePrice);
    if (!strike || *strike <= 0)
        return refuse("行权价格无效");
    const auto sigma = strictNumber(vol);
    if (!sigma || *sigma <= 0)
        return refuse("波动率无效");
    // Volatility is a fraction: 0.35 means 35 %, exactly 10 still passes, and a 35 typed as a
    // percentage is refused here. This check stands apart from the one above so that its message
    // can name the limit.
    if (*sigma > kMaxVolatility)
        return refuse("波动率不能超过1000%");
    const auto rate = strictNumber(riskFreeRate);
    // The rate is a fraction too: 0.045 is accepted and 4.5 is refused.
    if (!rate || *rate < 0 || *rate > 1)
        return refuse("无风险利率无效");
    if (optionType.isEmpty())
        return refuse("期权类型无效");
    const QDate day = QDate::fromString(expireDate, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return refuse("到期日无效");
    // Time counts as the chain counts it (calendar days from New York's today), so the calculator
    // at a contract's own volatility and rate prices it as its chain row does.
    if (now.toTimeZone(calculatorNewYork()).date() > day)
        return refuse("期权已到期");
    // From here the expiry is today or later in New York. The expiry day itself is accepted, and
    // valuate handles the case where yearsToExpiry leaves no time.
    PricingTerms t;
    t.contract.spot = *spot;
    t.contract.strike = *strike;
    t.contract.years = options::yearsToExpiry(now, day);
    t.contract.rate = *rate;
    t.contract.yield = yield;
    t.contract.vol = *sigma;
    // Only an exact "C" makes a call; other non-empty types are priced as puts.
    t.contract.call = optionType == u"C";
    // "2" means European, and anything else, empty included, means American. The tree flag is read
    // separately, but valuate looks at it only for American terms.
    t.european = calcType == u"2";
    t.tree = pricingModelType == u"2";
    if (t.tree) {
        // Empty steps stand for 500. The range is tested before the fraction is cut off: "10.7"
        // runs 10 steps, while "9.9" is refused.
        const auto n = strictNumber(steps.isEmpty() ? QStringLiteral("500") : steps);
        if (!n || *n < 10 || *n > 2000)
            return refuse("二叉树步数无效");
        // The steps are checked whenever the tree is asked for, even if the terms are European and
        // valuate will not use them.
        t.steps = int(*n);
    }
    return t;
}

// The order of the branches matters: no time left comes before any model, and European comes
// before the tree.
options::Valuation valuate(const PricingTerms& terms)
{
    const options::Contract& c = terms.contract;
    options::Valuation v;
    // Black-Scholes-Merton divides by volatility times the root of the time left, so zero years
    // must not reach it.
    if (c.years <= 0)
        v = options::intrinsicValuation(c); // no time left: the payoff, whatever the model
    else if (terms.european)
        v = options::blackScholesMerton(c);
    else if (terms.tree) {
        v = options::binomialTreeValuation(c, true, terms.steps);
        // The tree matches the log price's drift, not the price's: at volatilities of hundreds of
        // percent its few hundred steps lose much of the far upper tail, and its American price falls
        // below the closed-form European one (and with a rising volatility). The right to exercise
        // early is never worth less than none: there the European figures stand.
        const options::Valuation european = options::blackScholesMerton(c);
        // The whole valuation is swapped, not the price alone, so that the greeks shown belong to
        // the price shown.
        if (v.price < european.price)
            v = european;
    }
    else
        v = options::baroneAdesiWhaleyValuation(c);
    // The calculator shows vega and rho per percentage point and theta per calendar day.
    v.vega /= 100.0;
    // The scaling comes after all branches, so each result, a swapped-in European one included, is
    // scaled exactly once. A rho of 40 for a rate change of 1.00 becomes 0.40 per percentage
    // point.
    v.rho /= 100.0;
    // Theta arrives per year: -36.5 becomes -0.1 a day.
    v.theta /= 365.0;
    return v;
}

namespace {

// Registers the two request handlers. They capture this, so the object is made a child of the
// server instead of being deleted by its creator.
class OptionCalculatorSide : public QObject {
public:
    explicit OptionCalculatorSide(BackendServer& server) : QObject(&server), m_server(server)
    {
        SocketService& sockets = server.sockets();
        sockets.registerHandler(10119, [this](const Request& r) { return baseData(r); });
        sockets.registerHandler(10118, [this](const Request& r) { return pricing(r); });
    }

private:
    // The default contract of an underlying: the nearest standard monthly at least seven days
    // out (the nearest expiry when none is), the listed strike nearest the money.
    std::optional<optionchains::ListedContract> defaultContract(const QString& underlying, bool call)
    {
        const auto u = options::chainUnderlying(underlying);
        if (!u)
            return std::nullopt;
        const QList<options::ChainExpiry> expiries = optionchains::listedExpiries(m_server);
        const QList<double> strikes = optionchains::listedStrikes(m_server, *u);
        if (expiries.isEmpty() || strikes.isEmpty())
            return std::nullopt;
        const QDate day = optionchains::chainDay(m_server);
        const options::ChainExpiry* chosen = nullptr;
        // The loop stops at its first match, so it yields the nearest expiry because the list runs
        // from near to far. An empty root leaves out series with a suffix, and exactly seven days
        // away is enough.
        for (const options::ChainExpiry& e : expiries)
            if (e.expirationType == u"1" && e.root.isEmpty() && day.daysTo(e.date) >= 7) {
                // This points into the local list, which has to stay in place until the expiry is
                // copied into the result.
                chosen = &e;
                break;
            }
        if (!chosen)
            chosen = &expiries.first();
        const double spot = optionchains::spotOf(m_server, underlying);
        // The comparison is strict, so on a tie the strike that comes first in the list stays:
        // with 250 before 255 and a spot of 252.50, it is 250.
        double best = strikes.first();
        for (double k : strikes)
            if (std::abs(k - spot) < std::abs(best - spot))
                best = k;
        return optionchains::ListedContract{underlying, *chosen, best, call};
    }

    Answer baseData(const Request& r)
    {
        const auto req = payloadOf<HqOptionBasicRequest>(r);
        if (!req)
            return fail(kBadCalculatorRequest, QStringLiteral("10119 without HqOptionBasicRequest"));
        const QString parent = QString::fromStdString(req->parentcode());
        if (!options::chainUnderlying(parent))
            return fail(kBadCalculatorRequest, QStringLiteral("该证券没有期权"));
        const QString code = QString::fromStdString(req->optioncode());
        std::optional<optionchains::ListedContract> contract;
        if (code.isEmpty()) {
            // Only "P" asks for a put; an empty type gives a call.
            contract = defaultContract(parent, QString::fromStdString(req->optiontype()) != u"P");
        } else {
            contract = optionchains::resolve(m_server, code);
            // resolve finds contracts of any underlying with a chain, so the match with the
            // requested parent has to be checked here.
            if (contract && contract->underlying != parent)
                return fail(kBadCalculatorRequest, QStringLiteral("期权不属于该正股"));
        }
        if (!contract)
            return fail(kBadCalculatorRequest, QStringLiteral("暂无该期权"));
        const options::ChainQuote q = optionchains::quoteOf(m_server, *contract);
        // The code is rebuilt from the contract, since a default contract has no code in the
        // request.
        const QString contractCode =
            options::contractCode(contract->underlying + contract->expiry.root, contract->expiry.date, contract->call,
                                  contract->strike);
        auto out = std::make_shared<HqOptionBasicResponse>();
        out->set_optioncode(optionchains::chainText(contractCode));
        // The expiry's close, in New York time as the calculator shows it.
        out->set_expiredate(optionchains::chainText(closeOf(contract->expiry).toString(QStringLiteral("yyyy/MM/dd HH:mm"))));
        out->set_optiontype(contract->call ? "C" : "P");
        out->set_parentcode(optionchains::chainText(parent));
        out->set_name(optionchains::chainText(calculatorName(*contract)));
        // Volatilities leave here in percent, 0.42 as "42.00", whereas pricingTerms reads them as
        // fractions.
        out->set_vol(optionchains::chainText(optionchains::fixed(q.iv * 100, 2)));
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        const double hist = live ? live->figures(parent).volatility : 0;
        // A historical figure of 0.05 or less, or no live market, counts as unknown, and the
        // chain's base volatility is written instead.
        out->set_historyvol(optionchains::chainText(
            optionchains::fixed((hist > 0.05 ? hist : optionchains::baseVolOf(m_server, parent)) * 100, 2)));
        out->set_strikeprice(optionchains::chainText(optionchains::strikeText(contract->strike)));
        out->set_datatype("20003");
        return withPayload(out);
    }

    Answer pricing(const Request& r)
    {
        const auto req = payloadOf<HqOptionPriceCalculateRequest>(r);
        if (!req)
            return fail(kBadCalculatorRequest, QStringLiteral("10118 without HqOptionPriceCalculateRequest"));
        const QString parent = QString::fromStdString(req->parentcode());
        // A parent without an option chain is priced with a zero dividend yield and is not
        // refused.
        const double yield = options::chainUnderlying(parent) ? optionchains::chainModel().yield : 0.0;
        QString error;
        auto text = [](const std::string& s) { return QString::fromStdString(s); };
        const auto terms = pricingTerms(text(req->underlyingprice()), text(req->expiredate()), text(req->optiontype()),
                                        text(req->strikeprice()), text(req->riskfreerate()), text(req->vol()),
                                        text(req->calctype()), text(req->pricingmodeltype()), text(req->steps()),
                                        yield, optionchains::chainNow(m_server), &error);
        if (!terms)
            return fail(kBadCalculatorRequest, error);
        const options::Valuation v = valuate(*terms);
        auto out = std::make_shared<HqOptionPriceCalculateResponse>();
        OptionCalcResultVO* result = out->mutable_calresult();
        result->set_price(optionchains::chainText(optionchains::fixed(v.price, 6)));
        result->set_delta(optionchains::chainText(optionchains::fixed(v.delta, 6)));
        result->set_gamma(optionchains::chainText(optionchains::fixed(v.gamma, 6)));
        result->set_vega(optionchains::chainText(optionchains::fixed(v.vega, 6)));
        result->set_theta(optionchains::chainText(optionchains::fixed(v.theta, 6)));
        result->set_rho(optionchains::chainText(optionchains::fixed(v.rho, 6)));
        // The volatility goes back as the text the client sent, not as the parsed number.
        out->set_vol(req->vol());
        return withPayload(out);
    }

    BackendServer& m_server;
};

} // namespace

} // namespace optioncalculator

void installOptionCalculatorHandlers(BackendServer& server)
{
    // The result is not kept in a variable: the constructor hands the object to the server and
    // registers its handlers.
    new optioncalculator::OptionCalculatorSide(server);
}

} // namespace backend
