// The option calculator's figures at the edges of its inputs, as the user reads them (vega and rho
// per percentage point, theta per calendar day), against figures worked out apart from the pricing
// code (tests/analysis/model/data/option_limit_references.csv): a put at a rate of 0, volatilities
// of 0.01 % and 0.5 %, the tree's greeks across spots, the expiry day, and the volatility limit.
#include "backend/options/OptionCalculatorHandlers.h"
#include "tests/support/OptionReferences.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using backend::optioncalculator::PricingTerms;
using backend::optioncalculator::valuate;
using qvtest::OptionLimitReference;

namespace {

enum class Model { European, Baw, Tree };

PricingTerms termsOf(const OptionLimitReference& r, Model model)
{
    PricingTerms t;
    t.contract = {r.spot, r.strike, r.days / 365.0, r.rate, r.yield, r.vol, r.call};
    t.european = model == Model::European;
    t.tree = model == Model::Tree;
    t.steps = 500;
    return t;
}

// The reference in the calculator's units.
backend::options::Valuation shown(const OptionLimitReference& r)
{
    return {r.price, r.delta, r.gamma, r.vega / 100, r.theta / 365, r.rho / 100};
}

QList<OptionLimitReference> rowsOf(const QString& name, const QString& model)
{
    QList<OptionLimitReference> rows;
    for (const OptionLimitReference& r : qvtest::optionLimitReferences())
        if (r.name == name && r.model == model)
            rows << r;
    return rows;
}

// The European row of the same inputs as an American one.
OptionLimitReference europeanOf(const OptionLimitReference& american)
{
    for (const OptionLimitReference& r : rowsOf(american.name, QStringLiteral("european")))
        if (r.spot == american.spot && r.strike == american.strike && r.days == american.days && r.vol == american.vol
            && r.call == american.call)
            return r;
    ADD_FAILURE() << "no European row";
    return {};
}

struct Tolerance {
    double price, delta, gamma, vega, theta, rho;
};

void expectFigures(const backend::options::Valuation& got, const backend::options::Valuation& want, const Tolerance& tol)
{
    EXPECT_NEAR(got.price, want.price, tol.price) << "price";
    EXPECT_NEAR(got.delta, want.delta, tol.delta) << "delta";
    EXPECT_NEAR(got.gamma, want.gamma, tol.gamma) << "gamma";
    EXPECT_NEAR(got.vega, want.vega, tol.vega) << "vega per 1 %";
    EXPECT_NEAR(got.theta, want.theta, tol.theta) << "theta per day";
    EXPECT_NEAR(got.rho, want.rho, tol.rho) << "rho per 1 %";
}

std::string describe(const OptionLimitReference& r)
{
    return QStringLiteral("%1 S %2 K %3 days %4 r %5 q %6 vol %7")
        .arg(r.call ? u"call" : u"put")
        .arg(r.spot)
        .arg(r.strike)
        .arg(r.days)
        .arg(r.rate)
        .arg(r.yield)
        .arg(r.vol)
        .toStdString();
}

} // namespace

TEST(OptionCalculatorFigures, TheLimitTableHoldsEveryCase)
{
    const auto rows = qvtest::optionLimitReferences();
    ASSERT_EQ(rows.size(), 30);
    for (const auto& r : rows)
        if (r.model == u"american")
            EXPECT_LT(r.priceErr, 5e-6) << describe(r) << ": the reference's own uncertainty";
}

// At a rate of 0 early exercise never pays for a put: the approximation, which has no critical
// price there, gives the European value, and the tree finds the same (the table's American rows
// are a tree of its own, showing the limit is the American value).
TEST(OptionCalculatorFigures, APutAtARateOfZeroTakesTheEuropeanLimit)
{
    const auto rows = rowsOf(QStringLiteral("rate0"), QStringLiteral("american"));
    ASSERT_EQ(rows.size(), 3);
    for (const OptionLimitReference& r : rows) {
        SCOPED_TRACE(describe(r));
        const auto baw = valuate(termsOf(r, Model::Baw));
        for (const double x : {baw.price, baw.delta, baw.gamma, baw.vega, baw.theta, baw.rho})
            EXPECT_TRUE(std::isfinite(x));
        // The closed form itself, up to the steps of the bumped greeks (1e-6 of a shown unit).
        expectFigures(baw, shown(europeanOf(r)), {1e-9, 1e-9, 1e-9, 1e-6, 1e-6, 1e-6});
        // Against the American reference: within its own uncertainty and the bumps'.
        expectFigures(baw, shown(r), {1e-5, 1e-6, 1e-6, 1e-5, 1e-5, 1e-5});
        // The 500-step tree: its price within its own discretisation (at the money over a year
        // about 4e-4 of the price), greeks within a few thousandths of a shown unit.
        expectFigures(valuate(termsOf(r, Model::Tree)), shown(r), {2e-3, 2e-3, 5e-3, 2e-3, 2e-3, 2e-3});
    }
}

// At volatilities of 0.01 % and 0.5 % both American models stay at or above the European value and
// the payoff, and their greeks carry no price of a negative volatility.
TEST(OptionCalculatorFigures, AtALowVolatilityTheAmericanFiguresKeepTheirFloors)
{
    const auto rows = rowsOf(QStringLiteral("lowvol"), QStringLiteral("american"));
    ASSERT_EQ(rows.size(), 4);
    for (const OptionLimitReference& r : rows) {
        SCOPED_TRACE(describe(r));
        const double european = europeanOf(r).price;
        const double payoff = std::max(0.0, r.call ? r.spot - r.strike : r.strike - r.spot);
        for (const Model m : {Model::Baw, Model::Tree}) {
            SCOPED_TRACE(m == Model::Baw ? "BAW" : "tree");
            const auto v = valuate(termsOf(r, m));
            EXPECT_GE(v.price, european - 1e-12);
            EXPECT_GE(v.price, payoff - 1e-12);
            if (std::fabs(r.price - european) < 1e-6 || std::fabs(r.price - payoff) < 1e-6) {
                // Where the American value is the European one or the payoff, both models find it:
                // every figure within 5e-5 of a shown unit, the tree's vega (its lattice at a drift
                // many jumps wide) within half a unit of the third shown decimal.
                const double vegaTol = m == Model::Tree ? 5e-4 : 5e-5;
                expectFigures(v, shown(r), {5e-5, 5e-5, 5e-5, vegaTol, 5e-5, 5e-5});
            } else if (m == Model::Tree) {
                // Early exercise pays a little: the tree within a thousandth of a shown unit.
                expectFigures(v, shown(r), {5e-4, 1e-3, 1e-3, 1e-3, 1e-3, 2e-3});
            } else {
                // The approximation's own error there (about 4 % of a premium this small).
                expectFigures(v, shown(r), {2e-3, 5e-3, 3e-2, 3e-3, 1e-3, 3e-3});
            }
        }
    }
}

// The tree's delta and gamma come from its own first nodes, so they follow the spot smoothly: at
// five spots near the money within a fraction of the third shown decimal.
TEST(OptionCalculatorFigures, TheTreesGreeksFollowTheSpot)
{
    const auto rows = rowsOf(QStringLiteral("treegreeks"), QStringLiteral("american"));
    ASSERT_EQ(rows.size(), 6);
    for (const OptionLimitReference& r : rows) {
        SCOPED_TRACE(describe(r));
        expectFigures(valuate(termsOf(r, Model::Tree)), shown(r), {5e-3, 5e-4, 2e-4, 5e-4, 5e-4, 5e-4});
        // The approximation's greeks on the same screen: its own model, close to the tree's.
        expectFigures(valuate(termsOf(r, Model::Baw)), shown(r), {2e-2, 3e-3, 5e-4, 3e-3, 2e-3, 3e-3});
    }
}

// On the expiry day (no calendar day left, as the chain counts) every model gives the payoff and
// its greeks: delta 1 or -1 in the money, 0 at and out of it, the others 0.
TEST(OptionCalculatorFigures, OnTheExpiryDayEveryModelGivesThePayoffsGreeks)
{
    const auto rows = rowsOf(QStringLiteral("expiry"), QStringLiteral("intrinsic"));
    ASSERT_EQ(rows.size(), 4);
    const QDateTime morning(QDate(2027, 1, 15), QTime(10, 0), QTimeZone("America/New_York"));
    for (const OptionLimitReference& r : rows) {
        SCOPED_TRACE(describe(r));
        for (const auto& [calcType, model] : {std::pair{"2", "1"}, std::pair{"1", "1"}, std::pair{"1", "2"}}) {
            SCOPED_TRACE(std::string("calcType ") + calcType + " model " + model);
            QString error;
            const auto terms = backend::optioncalculator::pricingTerms(
                QString::number(r.spot, 'f', 2), QStringLiteral("2027-01-15"), r.call ? QStringLiteral("C") : QStringLiteral("P"),
                QString::number(r.strike, 'f', 2), QString::number(r.rate), QString::number(r.vol),
                QString::fromLatin1(calcType), QString::fromLatin1(model), QStringLiteral("500"), r.yield, morning, &error);
            ASSERT_TRUE(terms) << error.toStdString();
            EXPECT_EQ(terms->contract.years, 0);
            expectFigures(valuate(*terms), shown(r), {1e-12, 0, 0, 0, 0, 0});
        }
    }
}

TEST(OptionCalculatorFigures, AVolatilityAboveTheLimitIsRefusedWithTheLimitNamed)
{
    const QDateTime now(QDate(2026, 12, 1), QTime(10, 0), QTimeZone("America/New_York"));
    auto terms = [&](const char* vol, QString* error) {
        return backend::optioncalculator::pricingTerms(QStringLiteral("77.2"), QStringLiteral("2027-01-15"),
                                                       QStringLiteral("P"), QStringLiteral("77.5"),
                                                       QStringLiteral("0.004"), QString::fromLatin1(vol),
                                                       QStringLiteral("1"), QStringLiteral("1"), QString(), 0.006, now,
                                                       error);
    };
    QString error;
    EXPECT_TRUE(terms("10.000000", &error)) << "1000 % itself is priced";
    EXPECT_FALSE(terms("10.000001", &error));
    EXPECT_TRUE(error.contains(u"1000%")) << error.toStdString();
    EXPECT_FALSE(terms("0.000000", &error));
    EXPECT_FALSE(error.contains(u"1000%")) << "no volatility is another fault: " << error.toStdString();
}
