// The result figures of a position: maximum profit and loss by the tails, break-evens from the
// narrow or the wide grid, the probability of profit by segments, the horizon of zero days, the
// expected profit and the combination table's greeks.
#include "analysis/model/options/QVOptionProfitParamsModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace optionparamstest {

using Model = QVOptionProfitParamsModel;

// Builds option positions leg by leg, passes them with a set of market inputs to
// configWithProfitStock, and compares the resulting texts with figures worked out by hand or from
// closed forms. The call also takes an optional share holding, a flag that selects the figures at
// expiry, and a number that is 0 except in the combination table test, where 2 brings the greeks
// and the expiry flag. Results come back as formatted text, so numeric checks parse them first and
// allow for rounding.
QVOptsProfitStockModelPtr row(bool call, double strike, double premium, bool buy = true, qint64 count = 1,
                              qint64 days = 30, double iv = 30)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setIsCall(call);
    // Seventeen significant digits let a double survive the trip through text unchanged; fewer
    // could shift a strike or premium before the model parses it.
    quote->setStrikePrice(QString::number(strike, 'g', 17));
    // A lot of 100 scales every money figure: a premium of 3.25 for one contract becomes 325.00.
    quote->setLotSize(QStringLiteral("100"));
    quote->setExpireDate(QStringLiteral("2027/01/15"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->selectPrice = QString::number(premium, 'g', 17);
    leg->isBuy = buy;
    leg->holdCount = count;
    leg->effectiveDays = days;
    leg->iv = QString::number(iv, 'g', 17);
    return std::make_shared<QVOptsProfitStockModel>(leg);
}

// The volatility here is a fraction, 0.3, while a leg carries its own iv as text such as 30. With
// the default days nothing has elapsed, which matters only when the figures are not taken at
// expiry.
QVOptionsProfitParam figuresParams(double parent, qint64 leftDay = 30, qint64 pastDay = 0)
{
    QVOptionsProfitParam p;
    p.parentPrice = QString::number(parent, 'g', 17);
    p.vix = 0.3;
    p.riskFreeRate = 0.04;
    p.priceChangeRate = 30;
    p.leftDay = leftDay;
    p.pastDay = pastDay;
    return p;
}

// Drops the last character, the percent sign, before parsing, so "100.00%" gives 100. The text
// must not be empty: chopped needs at least one character, and a horizon of zero days yields an
// empty probability.
double percent(const QString& text)
{
    return QStringView(text).chopped(1).toDouble();
}

QList<QVOptsProfitStockModelPtr> flipped(const QList<QVOptsProfitStockModelPtr>& rows)
{
    QList<QVOptsProfitStockModelPtr> out;
    for (const auto& r : rows) {
        // The leg is copied before its side is turned, so the position passed in keeps its own
        // side and can still be compared with the opposite one.
        auto leg = std::make_shared<QVOptionsModel>(*r->optionsModel);
        leg->isBuy = !leg->isBuy;
        out << std::make_shared<QVOptsProfitStockModel>(leg);
    }
    return out;
}

} // namespace optionparamstest

using namespace optionparamstest;

TEST(OptionProfitParams, MaximumProfitAndLossByTheTails)
{
    struct Case {
        const char* what;
        QList<QVOptsProfitStockModelPtr> rows;
        const char* maxProfit;
        const char* maxLoss;
    };
    // Worked per share, then times 100: the put gains at most 100 - 4 = 96 at a price of zero. The
    // butterfly costs 12 - 2 * 5 + 1.5 = 3.5, which is its loss in both tails, and at 100 it earns
    // 10 - 3.5 = 6.5.
    const Case cases[] = {
        {"long call: rising tail", {row(true, 100, 3.25)}, "+∞", "-325.00"},
        {"short call: falling tail", {row(true, 100, 3.25, false)}, "325.00", "-∞"},
        {"long put: flat tail at the strike", {row(false, 100, 4)}, "9600.00", "-400.00"},
        {"long butterfly: both tails equal", {row(true, 90, 12), row(true, 100, 5, false, 2), row(true, 110, 1.5)},
         "650.00", "-350.00"},
        {"nothing at all", {}, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Model::configWithProfitStock(nullptr, c.rows, figuresParams(100), true, 0);
        EXPECT_EQ(r.detail.maxProfitStr, QString::fromUtf8(c.maxProfit));
        EXPECT_EQ(r.detail.maxLossStr, QString::fromUtf8(c.maxLoss));
        EXPECT_TRUE(r.detail.isShowDueData);
        EXPECT_FALSE(r.expiryFlag.has_value()) << "only the combination table keeps the flag";
        EXPECT_TRUE(r.detail.delta.isEmpty() && r.detail.lastPrice.isEmpty());
    }
}

TEST(OptionProfitParams, BreakEvensAtExpiryAreTheStrikePlusThePremiumPaid)
{
    struct Case {
        const char* what;
        QList<QVOptsProfitStockModelPtr> rows;
        double spot;
        const char* breakEven;
    };
    // The spread pays 5.60 and receives 3.45, a net 2.15, so it breaks even at 190 + 2.15 =
    // 192.15. For a put the premium comes off the strike: 180 - 3.07 = 176.93.
    const Case cases[] = {
        {"long 190 call at 5.60", {row(true, 190, 5.60)}, 190.39, "195.60"},
        {"long 190 call at 1.82", {row(true, 190, 1.82)}, 185.2, "191.82"},
        {"bull call 190/195 for 2.15", {row(true, 190, 5.60), row(true, 195, 3.45, false)}, 190.39, "192.15"},
        {"long 180 put at 3.07", {row(false, 180, 3.07)}, 190.39, "176.93"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Model::configWithProfitStock(nullptr, c.rows, figuresParams(c.spot), true, 0);
        EXPECT_EQ(r.detail.profitStr, QString::fromLatin1(c.breakEven));
    }
}

TEST(OptionProfitParams, BreakEvensAndProbability)
{
    // A long call at 100 bought for 3.25: one break-even near 103.25 in the narrow grid.
    const auto call = Model::configWithProfitStock(nullptr, {row(true, 100, 3.25)}, figuresParams(100), true, 0);
    ASSERT_EQ(call.detail.bepArr.size(), 1);
    EXPECT_NEAR(call.detail.bepArr[0], 103.25, 1e-6);
    // The text is formatted from the value narrowed to single precision, so the expectation
    // narrows it too; without that the last decimal could differ.
    EXPECT_EQ(call.detail.profitStr, QString::asprintf("%.2f", double(float(call.detail.bepArr[0]))));
    const double p = percent(call.detail.probStr);
    EXPECT_GT(p, 5);
    EXPECT_LT(p, 50);
    EXPECT_FALSE(call.detail.expectedProfitStr.isEmpty());

    // Bought for 50: the break-even at 150 lies outside the narrow grid, the wide one finds it.
    const auto dear = Model::configWithProfitStock(nullptr, {row(true, 100, 50)}, figuresParams(100), true, 0);
    ASSERT_EQ(dear.detail.bepArr.size(), 1);
    // The tolerance is far wider than the 1e-6 above because the wide grid locates the crossing
    // less finely.
    EXPECT_NEAR(dear.detail.bepArr[0], 150, 0.5);

    // Three break-evens make four segments: a position and its opposite share the whole.
    const QList<QVOptsProfitStockModelPtr> three{row(true, 90, 12), row(true, 100, 5, false, 2), row(false, 80, 1)};
    const auto a = Model::configWithProfitStock(nullptr, three, figuresParams(100), true, 0);
    const auto b = Model::configWithProfitStock(nullptr, flipped(three), figuresParams(100), true, 0);
    ASSERT_EQ(a.detail.bepArr.size(), 3) << a.detail.profitStr.toStdString();
    EXPECT_EQ(a.detail.profitStr.count(u'/'), 2);
    // Each probability is rounded to two decimals and may be off by 0.005, so the sum may miss 100
    // by 0.01.
    EXPECT_NEAR(percent(a.detail.probStr) + percent(b.detail.probStr), 100.0, 0.011);

    // No break-even: wholly profitable or wholly losing at the price.
    const auto free = Model::configWithProfitStock(nullptr, {row(true, 90, 0)}, figuresParams(100), true, 0);
    // A free call never loses, so no sign change exists to find and the result at the current
    // price decides: at 100 the 90 strike is 10 ahead, while the 110 strike below pays nothing and
    // counts as not profitable.
    EXPECT_TRUE(free.detail.bepArr.isEmpty());
    EXPECT_EQ(free.detail.probStr, u"100.00%");
    EXPECT_TRUE(free.detail.profitStr.isEmpty());
    const auto nothing = Model::configWithProfitStock(nullptr, {row(true, 110, 0)}, figuresParams(100), true, 0);
    EXPECT_EQ(nothing.detail.probStr, u"0.00%");

    // A horizon of zero days: no probability, no expected profit; the rest stays.
    const auto today = Model::configWithProfitStock(nullptr, {row(true, 100, 3.25)}, figuresParams(100, 30, 0), false, 0);
    EXPECT_TRUE(today.detail.probStr.isEmpty());
    EXPECT_TRUE(today.detail.expectedProfitStr.isEmpty());
    EXPECT_FALSE(today.detail.profitStr.isEmpty());
    EXPECT_EQ(today.detail.maxProfitStr, u"+∞");
    EXPECT_FALSE(today.detail.isShowDueData);
}

TEST(OptionProfitParams, TheCombinationTableGetsTheGreeksAndTheFlag)
{
    auto shares = QVOptionsModel::modelWithModel(std::make_shared<QVStockModel>());
    // A lot of 1 with a count of 100 makes 100 shares, matching the 100 units of the one short
    // call.
    shares->stockModel->setLotSize(QStringLiteral("1"));
    shares->holdCount = 100;
    shares->selectPrice = QStringLiteral("100");
    const auto r = Model::configWithProfitStock(shares.get(), {row(true, 105, 2, false)}, figuresParams(100), false, 2);
    ASSERT_TRUE(r.expiryFlag.has_value());
    EXPECT_FALSE(*r.expiryFlag);
    EXPECT_EQ(r.detail.lastPrice, u"100");
    for (const QString* g : {&r.detail.delta, &r.detail.gamma, &r.detail.vega, &r.detail.theta}) {
        ASSERT_FALSE(g->isEmpty());
        // Counts the characters after the point: the greeks are written with three decimals.
        EXPECT_EQ(g->section(u'.', 1).size(), 3) << g->toStdString();
    }
    const double delta = r.detail.delta.toDouble();
    EXPECT_GT(delta, 0) << "100 shares less a short call's delta";
    // The shares contribute 100 and the short call takes away 100 times a delta between 0 and 1,
    // so the sum stays strictly between the two bounds.
    EXPECT_LT(delta, 100);
    EXPECT_LT(r.detail.gamma.toDouble(), 0) << "short gamma";
    EXPECT_GT(r.detail.theta.toDouble(), 0) << "the short call earns its decay";
}

// The figures of a one-leg and a two-leg position two days before expiry against the closed
// forms of the lognormal distribution the figures assume: the break-even is the strike plus the
// net premium, the probability of profit the chance of ending above it, and the expected profit
// the undiscounted mean of the payoff less the premium (within what a 500-price sum gives).
TEST(OptionProfitParams, FiguresAgreeWithTheClosedForms)
{
    // The leg's iv of 37.41 differs from the 0.3 in the parameters on purpose of the check below:
    // the closed forms use 0.3, so figures computed from the leg's own value would not match.
    const auto leg = [](double strike, double premium, bool buy) {
        auto r = row(true, strike, premium, buy, 1, 2, 37.41);
        r->optionsModel->stockModel->setExpireDate(QStringLiteral("2026/12/18"));
        return r;
    };
    QVOptionsProfitParam p = figuresParams(188.52, 2, 0);
    p.riskFreeRate = 0.045;
    p.dividendRatio = 0.005;
    const double S = 188.52, sigma = 0.3, t = 2.0 / 365, drift = p.riskFreeRate - p.dividendRatio;
    const auto above = [&](double k) { // chance of ending above k
        // Half of erfc(x / sqrt 2) is the upper tail of the standard normal distribution, where x
        // is the log distance to k less the drift, in standard deviations over two days.
        return 0.5 * std::erfc((std::log(k / S) - (drift - sigma * sigma / 2) * t) / (sigma * std::sqrt(t)) / std::sqrt(2.0));
    };
    const auto meanCall = [&](double k) { // mean of max(0, S_T - k)
        // The forward price grows at the rate less the dividend, 0.045 - 0.005 = 0.04 a year. The
        // mean is not discounted back, so neither is the expected profit it is compared with.
        const double f = S * std::exp(drift * t);
        const double d1 = (std::log(f / k) + sigma * sigma / 2 * t) / (sigma * std::sqrt(t));
        const double d2 = d1 - sigma * std::sqrt(t);
        return f * 0.5 * std::erfc(-d1 / std::sqrt(2.0)) - k * 0.5 * std::erfc(-d2 / std::sqrt(2.0));
    };
    struct Case {
        const char* what;
        QList<QVOptsProfitStockModelPtr> rows;
        const char* breakEven;
        double probability;
        double expected;
        const char* maxProfit;
        const char* maxLoss;
    };
    // The spread costs 4.40 - 0.27 = 4.13, so it breaks even at 185 + 4.13 = 189.13, gains at most
    // (10 - 4.13) * 100 = 587 and loses at most 413. Its mean payoff is the difference of two
    // calls.
    const Case cases[] = {
        {"long 190 call at 1.49", {leg(190, 1.49, true)}, "191.49", above(191.49), 100 * (meanCall(190) - 1.49), "+∞",
         "-149.00"},
        {"bull call 185/195 for 4.13", {leg(185, 4.40, true), leg(195, 0.27, false)}, "189.13", above(189.13),
         100 * (meanCall(185) - meanCall(195) - 4.13), "587.00", "-413.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = Model::configWithProfitStock(nullptr, c.rows, p, true, 0).detail;
        EXPECT_EQ(d.profitStr, QString::fromLatin1(c.breakEven));
        EXPECT_NEAR(percent(d.probStr), c.probability * 100, 0.011);
        // The slack of 1.0 is in money for a whole contract, so 0.01 a share.
        EXPECT_NEAR(d.expectedProfitStr.toDouble(), c.expected, 1.0) << d.expectedProfitStr.toStdString();
        EXPECT_EQ(d.maxProfitStr, QString::fromUtf8(c.maxProfit));
        EXPECT_EQ(d.maxLossStr, QString::fromUtf8(c.maxLoss));
    }
}
