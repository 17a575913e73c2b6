// The option engine of the profit analysis: prices and greeks against an independent library
// and the textbook example, the identities (parity, greeks as derivatives of the price, the
// distribution), the profit of positions at expiry and at the analysis date, break-evens, the
// expected profit and the greeks of positions, each with the cases that decide them.
#include "analysis/model/options/QVOptionsProfitTool.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "models/chart/KLineCommon.h"
#include "tests/support/OptionReferences.h"

#include <gtest/gtest.h>

#include <cmath>

namespace optionstooltest {

using Tool = QVOptionsProfitTool;
namespace om = qv::optionmath;

QVOptionsModelPtr leg(bool call, double strike, double premium, qint64 days, double iv, bool buy = true,
                      qint64 count = 1, const char* lot = "100", const char* expiry = "2027/01/15")
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setIsCall(call);
    quote->setStrikePrice(QString::number(strike, 'g', 17));
    quote->setLotSize(QString::fromLatin1(lot));
    quote->setExpireDate(QString::fromLatin1(expiry));
    auto l = QVOptionsModel::modelWithModel(quote);
    l->selectPrice = QString::number(premium, 'g', 17);
    l->effectiveDays = days;
    l->iv = QString::number(iv, 'g', 17);
    l->isBuy = buy;
    l->holdCount = count;
    return l;
}

QVOptionsModelPtr stockLeg(qint64 shares, double entry, bool buy = true)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setLotSize(QStringLiteral("1"));
    auto l = QVOptionsModel::modelWithModel(quote);
    l->holdCount = shares;
    l->selectPrice = QString::number(entry, 'g', 17);
    l->isBuy = buy;
    return l;
}

QVOptionsProfitParam params(double parent, double r = 0.05, double q = 0, qint64 pastDay = 0, double vix = 0.3)
{
    QVOptionsProfitParam p;
    p.parentPrice = QString::number(parent, 'g', 17);
    p.riskFreeRate = r;
    p.dividendRatio = q;
    p.pastDay = pastDay;
    p.vix = vix;
    p.priceChangeRate = 30;
    return p;
}

::testing::AssertionResult close(double got, double want, double relative, double absolute)
{
    const double err = std::fabs(got - want);
    if (err <= absolute || err <= relative * std::fabs(want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want << " (error " << err << ")";
}

} // namespace optionstooltest

using namespace optionstooltest;

TEST(OptionsProfitTool, PricesAndGreeksAgreeWithTheReferences)
{
    // The textbook example.
    const om::Unit call{42, 40, 0.5, 0.2, 0.1, 0, true};
    om::Unit put = call;
    put.call = false;
    EXPECT_NEAR(om::price(call), 4.76, 0.005);
    EXPECT_NEAR(om::price(put), 0.81, 0.005);

    // The library's figures, for legs held in whole days without dividends. Beside its single-
    // precision years the engine adds 1e-6 to d1's divisor, which moves d1 by d1 x 1e-6 / (vol x
    // sqrt(years)): on this grid (30 days at 15 % the most) a greek by up to about 2.5e-6.
    const auto rows = qvtest::optionReferences();
    ASSERT_EQ(rows.size(), 432);
    int compared = 0;
    for (const auto& r : rows) {
        if (r.yield != 0)
            continue;
        ++compared;
        SCOPED_TRACE(testing::Message() << (r.call ? "call" : "put") << " S " << r.spot << " K " << r.strike << " days "
                                        << r.days << " r " << r.rate << " vol " << r.vol);
        const auto l = leg(r.call, r.strike, 0, r.days, r.vol * 100);
        const QVOptionsProfitParam p = params(r.spot, r.rate);
        EXPECT_TRUE(close(Tool::_calculateOptionTheoryPriceWithPrice(r.spot, p, *l), r.price, 1e-4, 1e-6));
        constexpr double kGuard = 2.5e-6;
        EXPECT_TRUE(close(Tool::calculateSingleRiskAnalysisWithPrice(r.spot, Tool::Delta, p, *l, true), r.delta, 1e-4, kGuard));
        EXPECT_TRUE(close(Tool::calculateSingleRiskAnalysisWithPrice(r.spot, Tool::Gamma, p, *l, true), r.gamma, 1e-4, kGuard));
        EXPECT_TRUE(close(Tool::calculateSingleRiskAnalysisWithPrice(r.spot, Tool::Vega, p, *l, true), r.vega * 0.01, 1e-4, kGuard));
        EXPECT_TRUE(close(Tool::calculateSingleRiskAnalysisWithPrice(r.spot, Tool::Theta, p, *l, true), r.theta / 365, 1e-4, kGuard));
    }
    EXPECT_EQ(compared, 216);
}

TEST(OptionsProfitTool, ParityGreeksAndDistributionIdentities)
{
    for (const double q : {0.0, 0.03}) {
        for (const double tau : {0.08, 0.5, 1.5}) {
            for (const double K : {85.0, 100.0, 120.0}) {
                SCOPED_TRACE(testing::Message() << "q " << q << " tau " << tau << " K " << K);
                const om::Unit c{100, K, tau, 0.3, 0.04, q, true};
                om::Unit p = c;
                p.call = false;
                EXPECT_NEAR(om::price(c) - om::price(p), 100 * std::exp(-q * tau) - K * std::exp(-0.04 * tau), 1e-5);
                for (const om::Unit& u : {c, p}) {
                    const auto priced = [&](auto change) {
                        om::Unit x = u;
                        change(x);
                        return om::price(x);
                    };
                    const double h = 1e-3;
                    const double dVol = (priced([&](om::Unit& x) { x.sigma += h; }) - priced([&](om::Unit& x) { x.sigma -= h; })) / (2 * h);
                    EXPECT_TRUE(close(om::vega(u), dVol * 0.01, 1e-4, 1e-7));
                    const double ht = u.tau * 1e-3;
                    const double dTau = (priced([&](om::Unit& x) { x.tau += ht; }) - priced([&](om::Unit& x) { x.tau -= ht; })) / (2 * ht);
                    // (d1's guard moves a far option's theta by a few 1e-7)
                    EXPECT_TRUE(close(om::theta(u), -dTau / 365, 1e-4, 5e-7));
                }
            }
        }
    }

    // Delta and gamma against differences in the underlying. ln(S/K) is taken in single
    // precision, so the prices differenced have S/K exact in it (K 100, steps of 100/64) and the
    // steps are wide; Richardson's rule over two steps takes the steps' own error out (a quarter
    // year and more: nearer expiry a far option's price bends too sharply for such steps).
    for (const double q : {0.0, 0.03}) {
        for (const double tau : {0.25, 0.5, 1.5}) {
            for (const double S : {75.0, 100.0, 125.0}) {
                for (const bool isCall : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "q " << q << " tau " << tau << " S " << S << (isCall ? " call" : " put"));
                    const om::Unit u{S, 100, tau, 0.3, 0.04, q, isCall};
                    const auto at = [&](double s) {
                        om::Unit x = u;
                        x.S = s;
                        return om::price(x);
                    };
                    const auto slope = [&](double h) { return (at(S + h) - at(S - h)) / (2 * h); };
                    const auto curve = [&](double h) { return (at(S + h) - 2 * at(S) + at(S - h)) / (h * h); };
                    const double h = 100.0 / 64;
                    EXPECT_TRUE(close(om::delta(u), (4 * slope(h) - slope(2 * h)) / 3, 1e-4, 1e-6));
                    EXPECT_TRUE(close(om::gamma(u), (4 * curve(h) - curve(2 * h)) / 3, 1e-3, 1e-5));
                }
            }
        }
    }

    // The distribution: P(S_T <= K) is N(-d2) on the forward; the density integrates to 1.
    QVOptionsProfitParam p = params(100, 0.04, 0.01, 0, 0.35);
    p.leftDay = 182;
    const double t = double(float(182.0) / 365.0f);
    const double sg = Tool::caculateSgWithParam(p);
    for (const double K : {70.0, 100.0, 140.0}) {
        const double d2 = (std::log(100 / K) + (0.04 - 0.01 - 0.35 * 0.35 / 2) * t) / (0.35 * std::sqrt(t));
        EXPECT_NEAR(Tool::calculateProbWithStockPrice(K, true, 100, p), KLineCommon::normcdf(-d2), 2e-5) << K;
    }
    double integral = 0;
    const auto grid = Tool::generatePricePointsWithMinPrice(1, 400, 4000);
    for (qsizetype i = 1; i < grid.size(); ++i)
        integral += (grid[i] - grid[i - 1]) * (Tool::calculateProbDensWithPrice(grid[i], true, p)
                                               + Tool::calculateProbDensWithPrice(grid[i - 1], true, p)) / 2;
    EXPECT_NEAR(integral, 1.0, 1e-3);
    EXPECT_EQ(sg, 100) << "the forward at the analysis date of today is the price";

    // A long call bought for nothing: its expected payoff is the undiscounted model value.
    p.vix = 0.35;
    const auto free = leg(true, 105, 0, 182, 35, true, 1, "1");
    const double expected = Tool::caculateExpectedProfitWithPrices(Tool::generatePricePointsWithMinPrice(0, 400, 1000), p,
                                                                   nullptr, {free}, true);
    const om::Unit atToday{100, 105, t, 0.35, 0.04, 0.01, true};
    EXPECT_TRUE(close(expected, om::price(atToday) * std::exp(0.04 * t), 0.005, 0));
}

TEST(OptionsProfitTool, ProfitOfPositions)
{
    const QVOptionsProfitParam p = params(110);
    // A long call: strike 110, premium 3.25, one contract of 100.
    const auto call = leg(true, 110, 3.25, 30, 30);
    for (const auto& [S, want] : {std::pair{100.0, -325.0}, {113.25, 0.0}, {120.0, 675.0}})
        EXPECT_NEAR(Tool::calculateProfitWithPrice(S, p, nullptr, {call}, true), want, 1e-9) << S;
    // A short put keeps its premium above the strike.
    const auto shortPut = leg(false, 100, 2.5, 30, 30, false, 3);
    for (const double S : {100.0, 130.0, 1e6})
        EXPECT_NEAR(Tool::calculateProfitWithPrice(S, p, nullptr, {shortPut}, true), 2.5 * 100 * 3, 1e-9);
    EXPECT_LT(Tool::calculateProfitWithPrice(90, p, nullptr, {shortPut}, true), 0);
    // At the expiry date itself the model value is the intrinsic value.
    const QVOptionsProfitParam atExpiry = params(110, 0.05, 0, 30);
    for (const double S : {90.0, 110.0, 125.0})
        EXPECT_NEAR(Tool::calculateProfitWithPrice(S, atExpiry, nullptr, {call}, false),
                    Tool::calculateProfitWithPrice(S, atExpiry, nullptr, {call}, true), 1e-9);
    // A stock leg alone, at the analysis date and at expiry; short shares lose as the price rises.
    const auto shares = stockLeg(100, 50);
    EXPECT_NEAR(Tool::calculateProfitWithPrice(49, p, shares.get(), {}, false), -100, 1e-12);
    EXPECT_NEAR(Tool::calculateProfitWithPrice(49, p, shares.get(), {}, true), -100, 1e-12);
    EXPECT_NEAR(Tool::calculateProfitWithPrice(51, p, stockLeg(100, 50, false).get(), {}, true), -100, 1e-12);

    // Expiries that differ: the later leg keeps its time value at the first leg's expiry, the 30
    // days it has left then, wherever the analysis date lies before that expiry.
    QVOptionsProfitParam mixed = params(100, 0.05, 0, 5);
    mixed.isSameExpireDate = false;
    const auto nearLeg = leg(true, 100, 2, 20, 30, false, 1, "100", "2027/01/15");
    const auto farLeg = leg(true, 100, 4, 50, 30, true, 1, "100", "2027/02/14");
    const auto remaining = leg(true, 100, 4, 50 - 20, 30, true, 1, "100", "2027/02/14");
    for (const qint64 pastDay : {0, 5, 19}) {
        mixed.pastDay = pastDay;
        QVOptionsProfitParam today = mixed;
        today.pastDay = 0;
        for (const double S : {90.0, 100.0, 112.0}) {
            const double want = -100 * (std::max(0.0, S - 100) - 2) + 100 * Tool::_calculateIntradayProfitWithPrice(S, today, *remaining);
            EXPECT_NEAR(Tool::calculateProfitWithPrice(S, mixed, nullptr, {nearLeg, farLeg}, true), want, 1e-9)
                << S << " analysis date " << pastDay;
        }
    }
    mixed.pastDay = 5;
    EXPECT_EQ(Tool::calculateProfitWithPrice(100, mixed, shares.get(), {}, true), 0) << "no legs: nothing, not even the shares";
    // The curves' form gives each price's own answer.
    const QList<double> prices{80, 95.5, 100, 104.25, 130};
    for (const bool isExpiry : {true, false}) {
        const QList<double> curve = Tool::calculateProfitsWithPrices(prices, mixed, shares.get(), {nearLeg, farLeg}, isExpiry);
        const QList<double> risk = Tool::calculateRiskAnalysisWithPrices(prices, Tool::Gamma, mixed, shares.get(), {nearLeg, farLeg});
        ASSERT_EQ(curve.size(), prices.size());
        for (qsizetype i = 0; i < prices.size(); ++i) {
            EXPECT_EQ(curve[i], Tool::calculateProfitWithPrice(prices[i], mixed, shares.get(), {nearLeg, farLeg}, isExpiry));
            EXPECT_EQ(risk[i], Tool::calculateRiskAnalysisWithPrice(prices[i], Tool::Gamma, mixed, shares.get(), {nearLeg, farLeg}));
        }
    }
    // A leg already expired at the analysis date is worth its intrinsic value, with no greeks.
    const QVOptionsProfitParam late = params(100, 0.05, 0, 40);
    EXPECT_NEAR(Tool::_calculateIntradayProfitWithPrice(112, late, *nearLeg), -(12 - 2), 1e-12);
    for (quint64 type = 0; type <= 3; ++type)
        EXPECT_EQ(Tool::calculateSingleRiskAnalysisWithPrice(112, type, late, *nearLeg, true), 0);
}

TEST(OptionsProfitTool, BreakEvensAndExpectedProfit)
{
    const QVOptionsProfitParam p = params(101);
    const QList<double> grid{100, 101, 102};
    struct Case {
        const char* what;
        qint64 shares;
        double entry;
        QList<double> want;
    };
    const Case cases[] = {
        {"-1, 0, 1: the zero itself", 1, 101, {101}},
        {"-1, 1, 3: the midpoint", 2, 100.5, {100.5}},
        {"0, 1, 2: a zero at the first price is not one", 1, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tool::calculateBEPWithPrices(grid, stockLeg(c.shares, c.entry).get(), {}, p, true), c.want);
    }
    EXPECT_EQ(Tool::generatePricePointsWithMinPrice(80, 120, 200).size(), 200);
    EXPECT_DOUBLE_EQ(Tool::generatePricePointsWithMinPrice(80, 120, 200).last(), 119.8);
    EXPECT_TRUE(Tool::generatePricePointsWithMinPrice(80, 120, 0).isEmpty());
    EXPECT_EQ(Tool::caculateExpectedProfitWithPrices({100}, p, stockLeg(1, 90).get(), {}, true), 0);

    // At expiry a calendar spread's expected profit weighs the expiry curve itself.
    QVOptionsProfitParam spread = params(100, 0.05, 0, 0, 0.3);
    spread.isSameExpireDate = false;
    spread.leftDay = 20;
    const Tool::Legs legs{leg(true, 100, 2, 20, 30, false, 1, "100", "2027/01/15"),
                          leg(true, 100, 4, 50, 30, true, 1, "100", "2027/02/14")};
    const auto prices = Tool::generatePricePointsWithMinPrice(0, 200, 500);
    double want = 0;
    for (qsizetype i = 1; i < prices.size(); ++i) {
        const auto g = [&](double x) {
            return Tool::calculateProfitWithPrice(x, spread, nullptr, legs, true) * Tool::calculateProbDensWithPrice(x, true, spread);
        };
        want += (prices[i] - prices[i - 1]) * (g(prices[i]) + g(prices[i - 1])) / 2;
    }
    EXPECT_NEAR(Tool::caculateExpectedProfitWithPrices(prices, spread, nullptr, legs, true), want, 1e-9);
}

TEST(OptionsProfitTool, GreeksOfLegsAndPositions)
{
    const QVOptionsProfitParam p = params(100, 0.05, 0.02);
    const auto longCall = leg(true, 100, 3, 60, 25);
    const auto shortCall = leg(true, 100, 3, 60, 25, false);
    for (quint64 type = 0; type <= 3; ++type) {
        const double l = Tool::calculateSingleRiskAnalysisWithPrice(100, type, p, *longCall, true);
        EXPECT_NE(l, 0) << type;
        EXPECT_EQ(Tool::calculateSingleRiskAnalysisWithPrice(100, type, p, *shortCall, true), -l) << type;
    }
    EXPECT_EQ(Tool::calculateSingleRiskAnalysisWithPrice(100, 4, p, *longCall, true), 0);
    EXPECT_EQ(Tool::calculateRiskAnalysisWithPrice(100, 4, p, nullptr, {longCall}), 0);

    // Shares: delta their count, nothing else.
    const auto shares = stockLeg(100, 95);
    EXPECT_EQ(Tool::calculateRiskAnalysisWithPrice(100, Tool::Delta, p, shares.get(), {}), 100);
    for (quint64 type : {1, 2, 3})
        EXPECT_EQ(Tool::calculateRiskAnalysisWithPrice(100, type, p, shares.get(), {}), 0);
    // The position sums its legs times quantity and lot size.
    const auto two = leg(true, 100, 3, 60, 25, true, 2);
    EXPECT_NEAR(Tool::calculateRiskAnalysisWithPrice(100, Tool::Vega, p, shares.get(), {two, shortCall}),
                Tool::calculateSingleRiskAnalysisWithPrice(100, Tool::Vega, p, *longCall, true) * 100, 1e-9);

    // At expiry (no dividends): in the money delta 1 and theta the carry of the strike; at the
    // money the gamma of the guard.
    const QVOptionsProfitParam expiry = params(100, 0.05, 0, 60);
    EXPECT_NEAR(Tool::calculateSingleRiskAnalysisWithPrice(120, Tool::Delta, expiry, *longCall, true), 1, 1e-12);
    EXPECT_NEAR(Tool::calculateSingleRiskAnalysisWithPrice(120, Tool::Gamma, expiry, *longCall, true), 0, 1e-12);
    EXPECT_NEAR(Tool::calculateSingleRiskAnalysisWithPrice(120, Tool::Vega, expiry, *longCall, true), 0, 1e-12);
    EXPECT_NEAR(Tool::calculateSingleRiskAnalysisWithPrice(120, Tool::Theta, expiry, *longCall, true), -0.05 * 100 / 365, 1e-9);
    EXPECT_NEAR(Tool::calculateSingleRiskAnalysisWithPrice(100, Tool::Gamma, expiry, *longCall, true), 398942.28, 0.01);

    // A volatility shift below the leg's own volatility floors it at 0: gamma and theta stay
    // finite and gamma keeps its sign.
    QVOptionsProfitParam shifted = p;
    shifted.volChangeValue = -40;
    const double g = Tool::calculateSingleRiskAnalysisWithPrice(100, Tool::Gamma, shifted, *longCall, true);
    const double th = Tool::calculateSingleRiskAnalysisWithPrice(100, Tool::Theta, shifted, *longCall, true);
    EXPECT_TRUE(std::isfinite(g) && g >= 0) << g;
    EXPECT_TRUE(std::isfinite(th)) << th;
}

TEST(OptionsProfitTool, RowsFollowTheirPremiumSource)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setAskPrice(QStringLiteral("3.30"));
    quote->setLastPrice(QStringLiteral("3.25"));
    quote->setMidPrice(QStringLiteral("3.20"));
    quote->setBidPrice(QStringLiteral("3.10"));
    const auto l = QVOptionsModel::modelWithModel(quote);
    EXPECT_TRUE(l->isBuy);
    EXPECT_EQ(l->holdCount, 0);
    EXPECT_TRUE(l->selectPrice.isEmpty() && l->iv.isEmpty());
    QVOptsProfitStockModel row(l);
    EXPECT_EQ(row.selPriceType(), 0u);
    EXPECT_TRUE(l->selectPrice.isEmpty()) << "nothing copied before a source is set";
    const char* want[] = {"3.30", "3.25", "3.20", "3.10"};
    for (quint64 type = 0; type < 4; ++type) {
        row.setSelPriceType(type);
        EXPECT_EQ(l->selectPrice, QString::fromLatin1(want[type]));
    }
    row.setSelPriceType(4);
    EXPECT_EQ(row.selPriceType(), 4u);
    EXPECT_EQ(l->selectPrice, u"3.10") << "an unknown source changes nothing";
    row.setSelPriceType(1);
    row.setIsLock(true);
    EXPECT_EQ(row.lockPrice(), u"3.25");
    quote->setLastPrice(QStringLiteral("3.40"));
    row.setIsLock(false);
    EXPECT_TRUE(row.lockPrice().isEmpty());
    EXPECT_EQ(l->selectPrice, u"3.40");
    const QVOptionsProfitParam fresh;
    EXPECT_TRUE(fresh.isSameExpireDate);
    EXPECT_EQ(fresh.pastDay + fresh.leftDay + fresh.priceChangeRate + fresh.volChangeValue, 0);
}

// The greek figures the screens show: three decimals, and a short leg far from the money, whose
// greeks are tiny negative numbers, reads "0.000" rather than "-0.000".
TEST(OptionsProfitTool, GreekFiguresOfAFarShortLegReadZeroWithoutASign)
{
    const QVOptionsProfitParam p = params(100, 0.05, 0.02);
    const auto farShortCall = leg(true, 400, 0.01, 20, 25, false);
    int negative = 0;
    for (quint64 type = 0; type <= 3; ++type) {
        const double v = Tool::calculateSingleRiskAnalysisWithPrice(100, type, p, *farShortCall, true);
        EXPECT_LT(std::fabs(v), 0.0005) << type;
        negative += v < 0;
        EXPECT_EQ(Tool::figureText(v), QStringLiteral("0.000")) << type;
    }
    EXPECT_GT(negative, 0) << "a short leg's greeks below zero";
    const std::pair<double, const char*> cases[] = {{-0.0421, "-0.042"}, {0.0421, "0.042"}, {-0.0006, "-0.001"},
                                                    {-0.0, "0.000"},     {1e-12, "0.000"}, {-1e-12, "0.000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Tool::figureText(value), QString::fromLatin1(text)) << value;
}
