// How often and how far news moves a stock, counted over a year of simulated trading days: by
// the firm's size (a mega-cap a few times a year by a couple of per cent, a small firm some twenty
// times by several), by its business, never more than half a calm stock's own variance, and the
// classes the checked-in universe's firms fall in.
#include "backend/market/SplitMix64.h"
#include "backend/market/NewsSteps.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/FixedHash.h"
#include "tests/support/BuildPaths.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using backend::SimSecurity;
namespace newssteps = backend::newssteps;

namespace {

// What a year of one kind of firm brought: steps a stock-year, the share of its days with one,
// and the smallest and largest step.
struct YearOfNews {
    double stepsAStockYear = 0;
    double shareOfDays = 0;
    double smallest = 1, largest = 0;
};

constexpr int kUsRegularMinutes = 390;

YearOfNews countAYear(double usdValue, const char* nameCn, const char* nameEn, double ownSd, int stocks = 80)
{
    YearOfNews out;
    int steps = 0, daysWithNews = 0;
    // A Monday's 09:30 New York (14:30 UTC) in minutes from the epoch, the year's weekdays on.
    const qint64 firstOpen = QDateTime(QDate(2026, 1, 5), QTime(14, 30), QTimeZone::utc()).toSecsSinceEpoch() / 60;
    for (int k = 0; k < stocks; ++k) {
        SimSecurity s;
        s.code = QStringLiteral("N%1").arg(k, 3, 10, QLatin1Char('0'));
        s.market = 2;
        s.dataType = QStringLiteral("20000");
        s.nameCn = QString::fromUtf8(nameCn);
        s.nameEn = QString::fromUtf8(nameEn);
        s.lastClose = 100;
        s.sharesIssued = qint64(usdValue / 100);
        const newssteps::Terms terms = newssteps::termsOf(s, kUsRegularMinutes, ownSd);
        const quint64 key = backend::splitMixBits((quint64(11) << 32) ^ quint64(backend::fixedTextHash(s.code)));
        for (int day = 0, weekday = 0; day < int(newssteps::kTradingDaysAYear); ++weekday) {
            if (weekday % 7 >= 5)
                continue;
            bool any = false;
            for (int m = 0; m < kUsRegularMinutes; ++m) {
                const double step = newssteps::stepAt(key, firstOpen + qint64(weekday) * 1440 + m, terms);
                if (step == 0)
                    continue;
                ++steps;
                any = true;
                const double size = std::abs(std::expm1(step));
                out.smallest = std::min(out.smallest, size);
                out.largest = std::max(out.largest, size);
            }
            daysWithNews += any ? 1 : 0;
            ++day;
        }
    }
    out.stepsAStockYear = double(steps) / stocks;
    out.shareOfDays = double(daysWithNews) / (stocks * newssteps::kTradingDaysAYear);
    return out;
}

} // namespace

TEST(NewsSteps, AYearOfNewsGoesByTheFirmsSize)
{
    struct Case {
        const char* name;
        double usdValue;
        double fewestSteps, mostSteps; // a stock-year
        double smallest, largest;      // of a step
    } cases[] = {
        {"mega-cap", 500e9, 2.5, 6, 0.015, 0.03},
        {"large cap", 50e9, 5.5, 11, 0.02, 0.04},
        {"mid cap", 5e9, 9, 16, 0.03, 0.06},
        {"small cap", 0.5e9, 14, 23, 0.04, 0.09},
    };
    double fewerThan = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const YearOfNews year = countAYear(c.usdValue, "晨星控股", "Morning Star Holdings", 0.04);
        EXPECT_GE(year.stepsAStockYear, c.fewestSteps);
        EXPECT_LE(year.stepsAStockYear, c.mostSteps);
        EXPECT_GT(year.stepsAStockYear, fewerThan) << "a smaller firm moves on news more often";
        fewerThan = year.stepsAStockYear;
        EXPECT_GE(year.smallest, c.smallest - 1e-9);
        EXPECT_LE(year.largest, c.largest + 1e-9);
        EXPECT_GT(year.largest - year.smallest, 0.5 * (c.largest - c.smallest)) << "steps of every size of the range";
    }
    // A mega-cap's news days are rare: far from one day in ten.
    EXPECT_LT(countAYear(500e9, "晨星控股", "Morning Star Holdings", 0.04).shareOfDays, 0.03);
}

TEST(NewsSteps, TheBusinessAndACalmStockTemperHowOften)
{
    const double plain = countAYear(0.5e9, "晨星控股", "Morning Star Holdings", 0.04).stepsAStockYear;
    const double drugs = countAYear(0.5e9, "晨星生物", "Morning Star Bio", 0.04).stepsAStockYear;
    const double bank = countAYear(0.5e9, "晨星银行", "Morning Star Bank", 0.04).stepsAStockYear;
    EXPECT_GT(drugs, 1.3 * plain);
    EXPECT_LT(bank, 0.75 * plain);
    EXPECT_GT(bank, 0);
    // A small firm whose own part moves 0.4 % a day: its steps' variance is kept to half of its
    // own (18 steps a year of 4-9 % would be several times it), so news comes about once a year.
    const double calm = countAYear(0.5e9, "晨星控股", "Morning Star Holdings", 0.004).stepsAStockYear;
    EXPECT_GT(calm, 0.1);
    EXPECT_LT(calm, 1.5);
    const newssteps::ClassTerms small = newssteps::classTerms(newssteps::SizeClass::Small);
    const double meanSquare = (small.smallest * small.smallest + small.smallest * small.largest + small.largest * small.largest) / 3;
    SimSecurity s;
    s.market = 2;
    s.lastClose = 100;
    s.sharesIssued = 5'000'000;
    const newssteps::Terms terms = newssteps::termsOf(s, kUsRegularMinutes, 0.004);
    EXPECT_NEAR(terms.perMinute * kUsRegularMinutes * meanSquare, 0.5 * 0.004 * 0.004, 1e-12);
    // No shares in issue or no regular minutes: a small firm, or no news at all.
    SimSecurity none;
    EXPECT_EQ(newssteps::sizeClassOf(none), newssteps::SizeClass::Small);
    EXPECT_FALSE(newssteps::termsOf(s, 0, 0.02).any());
}

TEST(NewsSteps, TheUniversesFirmsFallInTheirClasses)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    struct Case {
        const char* code;
        newssteps::SizeClass size;
    } cases[] = {
        {"00700.HK", newssteps::SizeClass::Mega}, // 11.5 bn shares at 368.2 HKD: some 543 bn USD
        {"AAPL", newssteps::SizeClass::Mega},
        {"00005.HK", newssteps::SizeClass::Large}, // some 97 bn USD
        {"00002.HK", newssteps::SizeClass::Mid},   // some 8.2 bn USD
        {"00006.HK", newssteps::SizeClass::Small}, // some 1.2 bn USD
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SimSecurity* s = market.find(QString::fromLatin1(c.code));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(newssteps::sizeClassOf(*s), c.size);
    }
    EXPECT_NEAR(newssteps::usdValueOf(*market.find(QStringLiteral("00700.HK"))), 11495499000.0 * 368.2 / 7.8, 1e3);
}
