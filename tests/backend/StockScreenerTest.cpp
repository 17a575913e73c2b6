// The back end's stock screening: the technical signals on made-up bars, the conditions of a
// request read and matched, and the sort and page of the result.
#include "backend/market/StockScreener.h"
#include "proto/screener.pb.h"

#include <gtest/gtest.h>

using namespace backend::screener;

namespace {

// Feeds the screener small hand-built inputs and compares its answers with fixed expectations.
// Lists of closes become bars, which go straight to technicalSignal or onto a subject as its daily
// bars. Conditions are written as protobuf messages and read by conditionOf, so matches and screen
// get them parsed from text. The tests share no state: each builds its own bars, subject or pool.
CycleBars barsOf(const QList<double>& close)
{
    CycleBars b;
    for (double c : close) {
        b.close << c;
        b.high << c + 0.2;
        b.low << c - 0.2;
    }
    return b;
}

// The step's sign sets the trend: ramp(40, 10, 0.5) closes from 10 up to 29.5, ramp(40, 40, -0.5)
// from 40 down to 20.5.
QList<double> ramp(int n, double from, double step)
{
    QList<double> out;
    for (int i = 0; i < n; ++i)
        out << from + step * i;
    return out;
}

// Bounds and unit stay text here, and an argument left out reaches conditionOf as an empty string.
Condition param(const char* key, const char* type, QStringList values, const char* lo = "", const char* hi = "",
                const char* unit = "", const char* cyc = "", const char* tech = "")
{
    PickerConditionParam p;
    p.set_key(key);
    p.set_pickfieldtype(type);
    for (const QString& v : values)
        p.add_value(v.toStdString());
    p.set_minval(lo);
    p.set_maxval(hi);
    p.set_unitval(unit);
    p.set_cyctype(cyc);
    p.set_techparam(tech);
    return conditionOf(p);
}

} // namespace

TEST(StockScreener, TechnicalSignalsOnTheLastBar)
{
    // Thirty flat closes hold every average at 10, so the last bar alone makes the event. After
    // the jump to 12 the 5-bar mean is 10.4 and the 20-bar mean 10.1, a fresh upward cross; the
    // upper band, two deviations above 10.1, is near 11, below the close. The drop to 8 mirrors
    // this.
    QList<double> jump(30, 10.0);
    jump << 12.0;
    QList<double> drop(30, 10.0);
    drop << 8.0;
    const struct {
        QList<double> close;
        const char* key;
        const char* signal;
        const char* param;
        bool expected;
    } cases[] = {
        {ramp(40, 10, 0.5), "ma", "mua", "", true},   {ramp(40, 10, 0.5), "ma", "sa", "", false},
        {ramp(40, 40, -0.5), "ma", "sa", "", true},   {ramp(40, 10, 0.5), "ema", "ema_mua", "", true},
        {ramp(40, 10, 0.5), "ma", "ma20u", "", true}, {ramp(40, 40, -0.5), "ema", "ema20u", "", false},
        {jump, "ma", "ma5uma20", "", true},           {ramp(40, 10, 0.5), "ma", "ma5uma20", "", false}, // already above
        {jump, "boll", "cau", "20", true},            {drop, "boll", "cbl", "20", true},
        {jump, "boll", "cbl", "20", false},           {ramp(40, 10, 0.5), "rsi", "rsi12_u80", "", true},
        {ramp(40, 40, -0.5), "rsi", "rsi12_l20", "", true}, {ramp(10, 10, 0.5), "ma", "mua", "", false}, // too few bars
        {ramp(40, 10, 0.5), "kdj", "unknown", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(technicalSignal(barsOf(c.close), QLatin1String(c.key), QLatin1String(c.signal), QLatin1String(c.param)),
                  c.expected)
            << c.key << " " << c.signal;
    // A turn from falling to rising crosses MACD and KDJ upward on the turning bars.
    QList<double> vee = ramp(40, 30, -0.5);
    // A cross shows only on the bar where it happens, and the two indicators may turn on different
    // bars, so each result is gathered over all fifteen rising bars.
    bool macdCrossed = false, kdjCrossed = false;
    for (int i = 0; i < 15; ++i) {
        vee << vee.last() + 1.0;
        macdCrossed = macdCrossed || technicalSignal(barsOf(vee), QStringLiteral("macd"), QStringLiteral("gc"), {});
        kdjCrossed = kdjCrossed || technicalSignal(barsOf(vee), QStringLiteral("kdj"), QStringLiteral("kdj_gc"), {});
        // While prices rise the opposite MACD cross must not appear on any bar.
        EXPECT_FALSE(technicalSignal(barsOf(vee), QStringLiteral("macd"), QStringLiteral("dc"), {}));
    }
    EXPECT_TRUE(macdCrossed);
    EXPECT_TRUE(kdjCrossed);
}

TEST(StockScreener, ConditionsMatchSubjects)
{
    Subject s;
    s.code = QStringLiteral("00700.HK");
    // No peg is given, so the cases can tell a missing figure under a bound from one under no
    // bound.
    s.values = {{"totalMarketCap", 3.5e12}, {"PE", 12.5}, {"roe", -3}};
    s.listingDate = QStringLiteral("20040616");
    s.exchangeNumber = QStringLiteral("2");
    s.boards = {QStringLiteral("BK1001"), QStringLiteral("HSI.HK")};
    // Only daily bars are filled, so the same signal holds for cycle "2" and fails for "3".
    s.cycles[kDayCycle] = barsOf(ramp(40, 10, 0.5));
    // A bound is scaled by its unit: 30000 times 100000000 is 3e12, under the cap of 3.5e12, while
    // 40000 gives 4e12, above it. Bounds are inclusive, as PE 12.5 passes a maximum of 12.5. One
    // matching value in a list is enough, but an empty selectRange matches nothing.
    const struct {
        Condition c;
        bool expected;
    } cases[] = {
        {param("totalMarketCap", "6", {}, "30000", "", "100000000"), true},
        {param("totalMarketCap", "6", {}, "40000", "", "100000000"), false},
        {param("PE", "6", {}, "5", "12.5"), true},
        {param("PE", "6", {}, "12.6", ""), false},
        {param("roe", "6", {}, "-5", "-1"), true},
        {param("peg", "6", {}, "1", ""), false}, // a figure it does not have
        {param("peg", "6", {}, "", ""), true},   // no bound restricts nothing
        {param("listingDate", "6", {}, "20040101", "20041231"), true},
        {param("listingDate", "6", {}, "20050101", ""), false},
        {param("exchangeCode", "1", {"1", "2"}), true},
        {param("exchangeCode", "1", {"3"}), false},
        {param("industryCode", "2", {"", "BK1002", "BK1001"}), true},
        {param("industryCode", "2", {"BK1002"}), false},
        {param("indexCode", "1", {""}), true},
        {param("selectRange", "", {"AAPL", "00700.HK"}), true},
        {param("selectRange", "", {}), false},
        {param("newHighestPrice", "1", {"d20"}), true},
        {param("ma", "1", {"mua"}, "", "", "", "2"), true},
        {param("ma", "1", {"mua"}, "", "", "", "3"), false}, // no weekly bars
        {param("ma", "1", {"mua"}, "", "", "", "7"), false}, // no such cycle
    };
    int i = 0;
    for (const auto& c : cases)
        EXPECT_EQ(matches(s, c.c), c.expected) << "case " << i++ << " " << c.c.key.toStdString();
}

TEST(StockScreener, SortedAndPaged)
{
    QList<Subject> pool;
    // The two equal changes, at 00.HK and 03.HK, show that ties keep the pool's order.
    const double changes[] = {1.5, -2, 3, 1.5, 0};
    for (int i = 0; i < 5; ++i) {
        Subject s;
        s.code = QStringLiteral("0%1.HK").arg(i);
        s.values = {{"highAndLowLimited", changes[i]}, {"PE", double(10 + i)}};
        pool << s;
    }
    int total = 0;
    // With no sort key the order is by highAndLowLimited, largest first, and a page size of 0
    // returns every row.
    EXPECT_EQ(screen(pool, {}, {}, {}, 0, 0, &total), (QStringList{"02.HK", "00.HK", "03.HK", "04.HK", "01.HK"}));
    EXPECT_EQ(total, 5);
    // PE of at least 11 leaves 01 to 04. The 1 is a row offset, not a page number: skipping one
    // row and taking two gives 02 and 03, while total still counts all four matches.
    EXPECT_EQ(screen(pool, {param("PE", "6", {}, "11", "")}, QStringLiteral("PE"), QStringLiteral("asc"), 1, 2, &total),
              (QStringList{"02.HK", "03.HK"}));
    EXPECT_EQ(total, 4);
    // An offset past the five rows yields an empty list.
    EXPECT_TRUE(screen(pool, {}, {}, {}, 9, 2, &total).isEmpty());
}
