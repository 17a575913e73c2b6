// The fee lines of a stock deal, each rounded by its own rule and the total their sum, worked out
// by hand from the broker's table (Hong Kong: commission 0.03 % at least 3, stamp duty 0.1 % up to
// the dollar, trading fee 0.00565 %, SFC levy 0.0027 % and FRC levy 0.00015 % each to the cent and
// listed together, settlement 0.002 % from 2 to 100; A shares: commission 0.025 % at least 5,
// stamp duty 0.05 % on sells, handling 0.00341 %, transfer 0.001 %, management 0.002 %; US:
// 0.0049 a share at least 0.99, on sells the SEC fee 0.00278 % at least 0.01 and the trading
// activity fee 0.000166 a share from 0.01 to 8.30, the audit trail fee 0.000035 a share).
#include "backend/accounts/CentRounding.h"
#include "backend/accounts/FeeSchedule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct FeeLineCase {
    const char* what;
    int market;
    bool sell;
    double amount;
    qint64 quantity;
    std::map<std::string, double> lines; // fee code -> amount, "t" the total
};

std::map<std::string, double> feeLinesOf(int market, bool sell, double amount, qint64 quantity)
{
    std::map<std::string, double> out;
    for (const auto& f : backend::fees::stockFees(market, sell, amount, quantity))
        out[f.first.toStdString()] = f.second;
    return out;
}

} // namespace

TEST(FeeLines, EachLineIsRoundedByItsOwnRuleAndTheTotalIsTheirSum)
{
    const FeeLineCase cases[] = {
        // The contract note: 100 at 369.8 = 36,980: 11.094 -> 11.09, 36.98 -> 37, 2.0894 -> 2.09,
        // levies 0.9985 -> 1.00 and 0.0555 -> 0.06 (1.06; rounded as one they made 1.05),
        // settlement 0.74 -> 2.00: 53.24.
        {"hk 100 at 369.8", 0, false, 36980, 100, {{"0", 11.09}, {"1", 37}, {"2", 2.09}, {"3", 1.06}, {"x", 2.00}, {"t", 53.24}}},
        // 100 at 110 = 11,000: levies 0.297 -> 0.30 and 0.0165 -> 0.02 (0.32, as one 0.3135 -> 0.31).
        {"hk 100 at 110", 0, true, 11000, 100, {{"0", 3.30}, {"1", 11}, {"2", 0.62}, {"3", 0.32}, {"x", 2.00}, {"t", 17.24}}},
        // A small deal meets the minimums: 350: commission 3, stamp duty 0.35 up to 1, trading fee
        // 0.0198 -> 0.02, levies 0.0095 -> 0.01 and 0.0005 -> 0.
        {"hk 100 at 3.5", 0, false, 350, 100, {{"0", 3.00}, {"1", 1}, {"2", 0.02}, {"3", 0.01}, {"x", 2.00}, {"t", 6.03}}},
        // 4,000,000: 1,200 + 4,000 + 226 + (108 + 6) + 80.
        {"hk 10000 at 400", 0, false, 4000000, 10000, {{"0", 1200}, {"1", 4000}, {"2", 226}, {"3", 114}, {"x", 80}, {"t", 5620}}},
        // 60,000,000: the settlement fee stops at 100.
        {"hk 100000 at 600", 0, true, 60000000, 100000, {{"0", 18000}, {"1", 60000}, {"2", 3390}, {"3", 1710}, {"x", 100}, {"t", 83200}}},
        // 167,023: 41.7558 -> 41.76, stamp duty 83.5115 -> 83.51 on the sell only, 5.6955 -> 5.70,
        // 1.6702 -> 1.67, 3.3405 -> 3.34.
        {"a-share buy 100 at 1670.23", 1, false, 167023, 100, {{"0", 41.76}, {"2", 5.70}, {"3", 1.67}, {"x", 3.34}, {"t", 52.47}}},
        {"a-share sell 100 at 1670.23", 1, true, 167023, 100,
         {{"0", 41.76}, {"1", 83.51}, {"2", 5.70}, {"3", 1.67}, {"x", 3.34}, {"t", 135.98}}},
        // 1,000: the minimum commission of 5; 0.0341 -> 0.03, 0.01, 0.02.
        {"a-share buy 100 at 10", 1, false, 1000, 100, {{"0", 5.00}, {"2", 0.03}, {"3", 0.01}, {"x", 0.02}, {"t", 5.06}}},
        // 100 sold at 190 = 19,000: 0.99, SEC 0.5282 -> 0.53, activity fee 0.0166 -> 0.02, audit 0.0035 -> 0.
        {"us sell 100 at 190", 2, true, 19000, 100, {{"0", 0.99}, {"1", 0.53}, {"2", 0.02}, {"8", 0.00}, {"t", 1.54}}},
        {"us buy 1 at 190", 2, false, 190, 1, {{"0", 0.99}, {"8", 0.00}, {"t", 0.99}}},
        // 100,000 sold at 10: 490, SEC 27.80, activity fee 16.60 stopped at 8.30, audit 3.50.
        {"us sell 100000 at 10", 2, true, 1000000, 100000, {{"0", 490}, {"1", 27.80}, {"2", 8.30}, {"8", 3.50}, {"t", 529.60}}},
    };
    for (const FeeLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = feeLinesOf(c.market, c.sell, c.amount, c.quantity);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (const auto& [code, fee] : c.lines) {
            ASSERT_TRUE(lines.count(code)) << code;
            EXPECT_NEAR(lines.at(code), fee, 1e-9) << code;
        }
        EXPECT_NEAR(backend::fees::stockFeeTotal(c.market, c.sell, c.amount, c.quantity), c.lines.at("t"), 1e-9);
    }
}

// Every money figure rounds half a cent up (away from 0), also where the product that gives it
// lands a hair under the half in binary: 0.7 x 4,839.85 = 3,387.895 (a maintenance margin), which
// printed to two decimals as held reads 3,387.89.
TEST(FeeLines, MoneyFiguresRoundHalfACentUp)
{
    const double maintenance = 0.7 * 4839.85;
    ASSERT_EQ(QString::number(maintenance, 'f', 2), QStringLiteral("3387.89")) << "the binary product is under the half";
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {maintenance, "3387.90"},
        {2.085, "2.09"},        // held as 2.08499999...
        {-2.085, "-2.09"},      // a negative figure away from 0 alike
        {1.005, "1.01"},
        {0.005, "0.01"},
        {0.0049, "0.00"},
        {-0.004, "0.00"},       // never "-0.00"
        {271410.0, "271410.00"},
        {123456789.125, "123456789.13"},
        {1.00499, "1.00"},  // under the half by more than a hair
    };
    for (const auto& c : cases)
        EXPECT_EQ(backend::tocent::text(c.value), QLatin1String(c.text)) << c.value;
}
