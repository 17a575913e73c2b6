// The option calculator's answers: a contract's base data (named or the underlying's default),
// the pricing of a call and a put against the back end's pricing engine in each model, and the
// refusals of unknown contracts, expired dates and unreadable inputs.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionCalculatorHandlers.h"
#include "backend/options/OptionChainHandlers.h"
#include "backend/options/OptionChains.h"
#include "proto/us_option.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class OptionCalculatorBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // The clock is set before the market first moves, so that the days before are walked the same
        // way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()), 1, QStringLiteral("TSLA")));
    }

    template <typename Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        return qvtest::askQuoteHandler<Out>(*server, type, m, code);
    }

};

} // namespace

TEST_F(OptionCalculatorBackend, BaseDataNamesTheDefaultContractAndAGivenOne)
{
    HqOptionBasicRequest req;
    req.set_parentcode("TSLA");
    req.set_caltype("1");
    const auto first = ask<HqOptionBasicResponse>(10119, req);
    ASSERT_TRUE(first);
    const QString code = QString::fromStdString(first->optioncode());
    const auto parsed = options::parseContractCode(code);
    ASSERT_TRUE(parsed) << code.toStdString();
    EXPECT_TRUE(parsed->call) << "a call unless a put is asked";
    const QStringList parts = QString::fromStdString(first->name()).split(u' ');
    ASSERT_EQ(parts.size(), 4) << first->name();
    EXPECT_EQ(parts.at(2), u"C");
    EXPECT_EQ(parts.at(3).toDouble(), parsed->strike);
    const QDateTime expiry = QDateTime::fromString(QString::fromStdString(first->expiredate()), u"yyyy/MM/dd HH:mm");
    ASSERT_TRUE(expiry.isValid()) << first->expiredate();
    EXPECT_EQ(expiry.date(), parsed->expiry);
    EXPECT_GE(QDate(2026, 12, 19).daysTo(expiry.date()), 7);
    const double iv = QString::fromStdString(first->vol()).toDouble();
    EXPECT_GT(iv, 5);
    EXPECT_LT(iv, 200) << "in percent";
    EXPECT_GT(QString::fromStdString(first->historyvol()).toDouble(), 5);
    EXPECT_EQ(first->datatype(), "20003");

    // The same contract named by its code; a put when the previous contract was one.
    req.set_optioncode(first->optioncode());
    const auto named = ask<HqOptionBasicResponse>(10119, req);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name(), first->name());
    HqOptionBasicRequest put;
    put.set_parentcode("TSLA");
    put.set_optiontype("P");
    EXPECT_EQ(QString::fromStdString(ask<HqOptionBasicResponse>(10119, put)->name()).split(u' ').value(2), u"P");

    // Refusals: an underlying without options, a contract of another underlying, an unknown code.
    int code10119 = 0;
    HqOptionBasicRequest bad;
    bad.set_parentcode("00700.HK");
    EXPECT_FALSE(ask<HqOptionBasicResponse>(10119, bad, &code10119));
    EXPECT_EQ(code10119, optioncalculator::kBadCalculatorRequest);
    bad.set_parentcode("AAPL");
    bad.set_optioncode(first->optioncode());
    EXPECT_FALSE(ask<HqOptionBasicResponse>(10119, bad, &code10119));
    bad.set_optioncode("TSLA200117C100000");
    EXPECT_FALSE(ask<HqOptionBasicResponse>(10119, bad, &code10119));
}

TEST_F(OptionCalculatorBackend, PricingFollowsTheEngineInEachModel)
{
    HqOptionPriceCalculateRequest req;
    req.set_underlyingprice("100");
    req.set_expiredate("2027-06-18");
    req.set_optiontype("C");
    req.set_strikeprice("105");
    req.set_riskfreerate("0.04");
    req.set_vol("0.300000");
    req.set_calctype("2");
    req.set_pricingmodeltype("1");
    req.set_targettype("3");
    req.set_parentcode("XYZ"); // no chain: no dividend yield

    options::Contract c;
    c.spot = 100;
    c.strike = 105;
    c.rate = 0.04;
    c.vol = 0.3;
    // Calendar days from New York's Saturday 19 December to the expiry date, as the chain counts.
    c.years = 181 / 365.0;
    auto value = [](const std::optional<HqOptionPriceCalculateResponse>& r, double (*field)(const OptionCalcResultVO&)) {
        return r ? field(r->calresult()) : std::nan("");
    };
    auto price = [](const OptionCalcResultVO& v) { return QString::fromStdString(v.price()).toDouble(); };
    auto delta = [](const OptionCalcResultVO& v) { return QString::fromStdString(v.delta()).toDouble(); };
    auto vega = [](const OptionCalcResultVO& v) { return QString::fromStdString(v.vega()).toDouble(); };
    auto theta = [](const OptionCalcResultVO& v) { return QString::fromStdString(v.theta()).toDouble(); };

    // European call: Black-Scholes-Merton, vega per point, theta per day.
    const auto european = ask<HqOptionPriceCalculateResponse>(10118, req);
    ASSERT_TRUE(european);
    const options::Valuation bs = options::blackScholesMerton(c);
    EXPECT_NEAR(value(european, price), bs.price, 1e-5);
    EXPECT_NEAR(value(european, delta), bs.delta, 1e-5);
    EXPECT_NEAR(value(european, vega), bs.vega / 100, 1e-5);
    EXPECT_NEAR(value(european, theta), bs.theta / 365, 1e-5);

    // American put: the quadratic approximation and the tree, both at least the European price.
    req.set_optiontype("P");
    req.set_calctype("1");
    c.call = false;
    const auto baw = ask<HqOptionPriceCalculateResponse>(10118, req);
    ASSERT_TRUE(baw);
    EXPECT_NEAR(value(baw, price), options::baroneAdesiWhaley(c), 1e-5);
    EXPECT_LT(value(baw, delta), 0);
    EXPECT_GE(value(baw, price), options::blackScholesMerton(c).price - 1e-6);
    req.set_pricingmodeltype("2");
    req.set_steps("500");
    const auto tree = ask<HqOptionPriceCalculateResponse>(10118, req);
    ASSERT_TRUE(tree);
    EXPECT_NEAR(value(tree, price), options::binomialTree(c, true, 500), 1e-5);
    EXPECT_NEAR(value(tree, price), value(baw, price), 0.05) << "the two American models agree closely";

    // Refusals: an expired date, empty or unreadable terms.
    struct Bad {
        const char* field;
        const char* value;
    };
    const Bad bad[] = {{"expireDate", "2026-12-18"}, {"expireDate", ""},      {"underlyingPrice", ""},
                       {"underlyingPrice", "abc"},   {"strikePrice", "-5"},   {"vol", "0.000000"},
                       {"riskFreeRate", "x"},        {"optionType", ""},      {"steps", "5"}};
    for (const Bad& b : bad) {
        HqOptionPriceCalculateRequest r = req;
        const std::string v = b.value;
        const QString f = QString::fromLatin1(b.field);
        if (f == u"expireDate") r.set_expiredate(v);
        if (f == u"underlyingPrice") r.set_underlyingprice(v);
        if (f == u"strikePrice") r.set_strikeprice(v);
        if (f == u"vol") r.set_vol(v);
        if (f == u"riskFreeRate") r.set_riskfreerate(v);
        if (f == u"optionType") r.set_optiontype(v);
        if (f == u"steps") r.set_steps(v);
        int code = 0;
        EXPECT_FALSE(ask<HqOptionPriceCalculateResponse>(10118, r, &code)) << b.field << "=" << b.value;
        EXPECT_EQ(code, optioncalculator::kBadCalculatorRequest) << b.field;
    }
}

// At very high volatilities the tree's American price stays at or above the European one, rises with
// the volatility and keeps a positive vega: a deep in-the-money call of a year and a half and a put.
TEST_F(OptionCalculatorBackend, TheTreeNeverPricesEarlyExerciseBelowNone)
{
    for (const bool call : {true, false}) {
        double last = 0;
        for (const double vol : {2.0, 5.0, 8.0, 10.0}) {
            SCOPED_TRACE(testing::Message() << (call ? "call" : "put") << " vol " << vol);
            optioncalculator::PricingTerms terms;
            terms.contract = options::Contract{190.44, 190, 350 / 365.0, 0.004, 0, vol, call};
            terms.tree = true;
            terms.steps = 500;
            const options::Valuation v = optioncalculator::valuate(terms);
            const double european = options::blackScholesMerton(terms.contract).price;
            EXPECT_GE(v.price, european - 1e-9);
            EXPECT_GE(v.price, last) << "more volatility is never worth less";
            EXPECT_GE(v.vega, 0.0);
            last = v.price;
        }
        // Deep in the money at 1000 %: the call is worth nearly the spot, the put nearly the strike.
        EXPECT_GT(last, 185.0);
    }
}

