// The indicator formulas: a ten-bar series worked out beside the test (data/tech_formulas_10bars.*),
// published option-pricing values, the edge cases of each formula and the dispatcher's table.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "core/base/QVSingleton.h"
#include "models/indicator/TechIndexFormulas.h"
#include "models/indicator/TechSeries.h"
#include "tests/support/BuildPaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

using Bar = KLineChartRecordEntity;

// One input bar as numbers; entityOf turns it into the text fields that records hold. yClose is
// given separately so that a row can state a previous close of its own.
struct Ohlc {
    double open, high, low, close, yClose;
    qint64 volume;
};

// The series of data/tech_formulas_10bars.py (prices on 1/64 steps).
const Ohlc kTen[] = {
    {10.0, 10.5, 9.875, 10.25, 10.0, 1000},       {10.25, 10.625, 10.125, 10.5, 10.25, 1500},
    {10.5, 10.75, 10.25, 10.375, 10.5, 1200},     {10.375, 10.75, 10.25, 10.625, 10.375, 1800},
    {10.625, 10.875, 10.5, 10.75, 10.625, 2000},  {10.75, 11.0, 10.5, 10.5, 10.75, 900},
    {10.5, 10.875, 10.375, 10.4375, 10.5, 1100},  {10.25, 10.5, 10.0, 10.25, 10.4375, 1600},
    {10.4375, 10.75, 10.25, 10.625, 10.25, 1300}, {10.8125, 11.0, 10.375, 10.9375, 10.625, 2100},
};

QString text(double v)
{
    // Seventeen significant digits are enough for any double to survive the trip through text, so
    // the formulas start from exactly the numbers in the rows.
    return QString::number(v, 'g', 17);
}

// Builds a chart whose records hold inputs and no indicator results. The stock model is created
// here because several tests set the strike, market type or rate through it without checking for
// null.
std::shared_ptr<KLineChartEntity> entityOf(const QList<Ohlc>& rows)
{
    auto e = std::make_shared<KLineChartEntity>();
    e->entityType = 2;
    e->stockModel = std::make_shared<QVStockModel>();
    int i = 0;
    for (const Ohlc& r : rows) {
        auto b = std::make_shared<Bar>();
        b->open = text(r.open);
        b->high = text(r.high);
        b->low = text(r.low);
        b->price = text(r.close);
        b->yClose = text(r.yClose);
        b->volume = QString::number(r.volume);
        // Turnover is volume times close, so turnover divided by volume gives back the close
        // unless a test overwrites the amount.
        b->amount = text(double(r.volume) * r.close);
        b->date = QStringLiteral("2026-01-%1").arg(++i, 2, 10, QLatin1Char('0'));
        e->records.append(b);
    }
    return e;
}

std::shared_ptr<KLineChartEntity> tenBars()
{
    // Each call builds new records, since the formulas write their results into them and a shared
    // chart would carry values from one test to the next.
    return entityOf(QList<Ohlc>(std::begin(kTen), std::end(kTen)));
}

// Bars with the given closes, each bar's high and low the close and yClose the previous close.
std::shared_ptr<KLineChartEntity> closes(const QList<double>& c)
{
    QList<Ohlc> rows;
    // The first bar has no predecessor and takes its own close as yClose, so it counts as
    // unchanged. Tests that need a move on bar 0 overwrite yClose.
    for (qsizetype i = 0; i < c.size(); ++i)
        rows.append({c[i], c[i], c[i], c[i], i ? c[i - 1] : c[i], 1000});
    return entityOf(rows);
}

Bar& bar(const std::shared_ptr<KLineChartEntity>& e, qsizetype i)
{
    // The cast is unchecked: it holds because the charts built in this file contain Bar records
    // only. The index must be within the records, and the reference is good as long as the record
    // lives.
    return static_cast<Bar&>(*e->records[i]);
}

using Reader = std::function<TechValue(const Bar&)>;

TechValue fromText(const QString& t)
{
    // CCI is kept as text on the record. Empty text must become an empty value, not 0, or a
    // warm-up bar would look like a computed zero.
    return t.isEmpty() ? TechValue() : TechValue(t.toDouble());
}

// The value of each line of the worked-out tables, by "indicator line".
std::map<QString, Reader> tableReaders()
{
    // The keys join the first two fields of a table line with a space. The readers dereference the
    // value objects unchecked, so every formula in this list has to run before a reader is called.
    // The key "DMI pdi" reads the member spelled pid.
    return {
        {"MA 1", [](const Bar& b) { return b.maObj()->ma1; }},
        {"EMA 1", [](const Bar& b) { return b.emaObj()->ema1; }},
        {"BOLL mid", [](const Bar& b) { return b.bollObj()->mid; }},
        {"BOLL upper", [](const Bar& b) { return b.bollObj()->upper; }},
        {"BOLL lower", [](const Bar& b) { return b.bollObj()->lower; }},
        {"MACD dif", [](const Bar& b) { return b.macdObj()->dif; }},
        {"MACD dea", [](const Bar& b) { return b.macdObj()->dea; }},
        {"MACD macd", [](const Bar& b) { return b.macdObj()->macd; }},
        {"KDJ k", [](const Bar& b) { return b.kdjObj()->kValue; }},
        {"KDJ d", [](const Bar& b) { return b.kdjObj()->dValue; }},
        {"KDJ j", [](const Bar& b) { return b.kdjObj()->jValue; }},
        {"RSI 1", [](const Bar& b) { return b.rsiObj()->rsi1; }},
        {"RSI 2", [](const Bar& b) { return b.rsiObj()->rsi2; }},
        {"RSI 3", [](const Bar& b) { return b.rsiObj()->rsi3; }},
        {"WR 1", [](const Bar& b) { return b.wrObj()->wr1; }},
        {"WR 2", [](const Bar& b) { return b.wrObj()->wr2; }},
        {"CCI 1", [](const Bar& b) { return fromText(b.CCI); }},
        {"MTM mtm", [](const Bar& b) { return b.mtmObj()->mtm; }},
        {"MTM mtmMa", [](const Bar& b) { return b.mtmObj()->mtmMa; }},
        {"PSY psy", [](const Bar& b) { return b.psyObj()->psy; }},
        {"PSY psyMa", [](const Bar& b) { return b.psyObj()->psyMa; }},
        {"ARBR ar", [](const Bar& b) { return b.arbrObj()->ar; }},
        {"ARBR br", [](const Bar& b) { return b.arbrObj()->br; }},
        {"VR vr", [](const Bar& b) { return b.vrObj()->vr; }},
        {"VR vrMa", [](const Bar& b) { return b.vrObj()->vrMa; }},
        {"OBV obv", [](const Bar& b) { return b.obvObj()->obv; }},
        {"OBV obvMa", [](const Bar& b) { return b.obvObj()->obvMa; }},
        {"ATR tr", [](const Bar& b) { return b.atrObj()->tr; }},
        {"ATR atr", [](const Bar& b) { return b.atrObj()->atr; }},
        {"DMI pdi", [](const Bar& b) { return b.dmiObj()->pid; }},
        {"DMI mdi", [](const Bar& b) { return b.dmiObj()->mdi; }},
        {"DMI adx", [](const Bar& b) { return b.dmiObj()->adx; }},
        {"DMI adxr", [](const Bar& b) { return b.dmiObj()->adxr; }},
        {"DMA dif", [](const Bar& b) { return b.dmaObj()->dif; }},
        {"DMA difMa", [](const Bar& b) { return b.dmaObj()->difMa; }},
        {"HV 1", [](const Bar& b) { return b.HVObj()->HV; }},
    };
}

} // namespace

TEST(TechFormulas, TenBarTableWorkedOutBesideTheTest)
{
    QFile file(qvtest::sourceDir() + QStringLiteral("/tests/indicator/model/data/tech_formulas_10bars.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // All the formulas run on one chart. Each indicator has its own object or field on the record,
    // so the runs do not overwrite each other.
    auto e = tenBars();
    KLineChartEntity* en = e.get();
    // The periods are short so that windows fill within ten bars; a 5-bar average, for example,
    // has its first value at index 4 and leaves six bars to compare.
    KLineCommon::_calculaMAData(en, 5, 1);
    KLineCommon::_calculateEMAData(en, 3, 1);
    KLineCommon::_calculateBollData(en, 5, 2);
    KLineCommon::_calculateMACDData(en, 3, 6, 4);
    KLineCommon::_calculateKDJData(en, 4, 3, 3);
    KLineCommon::_calculateRSIData(en, 2, 3, 4, 80, 20);
    KLineCommon::_calculateWRData(en, 3, 5, 80, 20);
    KLineCommon::_calculateCCIData(en, 4);
    KLineCommon::_calculateMTMData(en, 3, 2);
    KLineCommon::_calculatePSYData(en, 3, 2);
    KLineCommon::_calculateARBRData(en, 3);
    KLineCommon::_calculateVRData(en, 3, 2);
    KLineCommon::_calculateOBVData(en, 3);
    KLineCommon::_calculateATRData(en, 3);
    KLineCommon::_calculateDMIData(en, 3, 2);
    KLineCommon::_calculateDMAData(en, 2, 4, 2);
    KLineCommon::_calculateHVData(en, 5);
    const std::map<QString, Reader> readers = tableReaders();
    int checked = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '));
        // A data line is indicator, line, bar index and expected value. Stopping on any other
        // shape keeps the field accesses below within bounds.
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        const auto reader = readers.find(f[0] + QLatin1Char(' ') + f[1]);
        ASSERT_NE(reader, readers.end()) << line.toStdString();
        const TechValue got = reader->second(bar(e, f[2].toInt()));
        // A dash demands an empty value, so a formula that wrote 0 during its warm-up would fail
        // here.
        if (f[3] == QLatin1String("-")) {
            EXPECT_TRUE(got.isEmpty()) << line.toStdString() << " got " << got.text().toStdString();
        } else {
            ASSERT_FALSE(got.isEmpty()) << line.toStdString();
            const double want = f[3].toDouble();
            // The tolerance is relative above 1 and absolute below it: an expected 5000 allows
            // 5e-6, an expected 0.01 allows 1e-9.
            EXPECT_NEAR(got.value(), want, 1e-9 * std::max(1.0, std::fabs(want))) << line.toStdString();
        }
        ++checked;
    }
    // 36 readers times 10 bars. Without the count, a shortened data file would pass with most
    // lines unchecked.
    EXPECT_EQ(checked, 360);
}

TEST(TechFormulas, BlackScholesAndNormalDistributionMatchPublishedValues)
{
    EXPECT_DOUBLE_EQ(KLineCommon::normcdf(0), 0.5);
    // A standard normal variable stays below 1.96 with a probability of about 0.975, leaving 2.5
    // percent in the upper tail.
    EXPECT_NEAR(KLineCommon::normcdf(1.96), 0.975, 1e-4);
    // Strike 40, underlying 42, half a year, rate 10 percent, volatility 20 percent. The two
    // prices also agree with put-call parity: 4.76 - 0.81 = 3.95, and 42 - 40 x exp(-0.05) is
    // 3.951.
    EXPECT_NEAR(KLineCommon::_tmpCallPutPrice(0, 40, 42, 0.5, 0.10, 0.20, true), 4.76, 0.005);
    EXPECT_NEAR(KLineCommon::_tmpCallPutPrice(0, 40, 42, 0.5, 0.10, 0.20, false), 0.81, 0.005);
    // Sigma 0 prices the discounted intrinsic value (the formula's limit), not half of it.
    const double ke = 40 * std::exp(-0.05);
    EXPECT_NEAR(KLineCommon::_tmpCallPutPrice(0, 40, 42, 0.5, 0.10, 0, true), 42 - ke, 1e-12);
    // The discounted strike, about 38.05, is below the underlying of 42, so without volatility the
    // put is worth nothing and the price is floored at 0.
    EXPECT_DOUBLE_EQ(KLineCommon::_tmpCallPutPrice(0, 40, 42, 0.5, 0.10, 0, false), 0.0);
    // Strike 45 discounts to about 42.81, which puts the same put in the money by about 0.81.
    EXPECT_NEAR(KLineCommon::_tmpCallPutPrice(0, 45, 42, 0.5, 0.10, 0, false), 45 * std::exp(-0.05) - 42, 1e-12);
}

namespace {

// A one-bar option chart: the bar's price is the option price, strTmp1 the underlying's price and
// strTmp2 the years left. Strike, side and rate sit on the stock model as text, so an empty string
// stands for a missing term.
std::shared_ptr<KLineChartEntity> option(double price, double underlying, double years, const char* type,
                                         const char* strike = "40", const char* rate = "0.1")
{
    auto e = closes({price});
    e->stockModel->setStrikePrice(QString::fromLatin1(strike));
    e->stockModel->setOptionType(QString::fromLatin1(type));
    e->stockModel->setRiskFreeRate(QString::fromLatin1(rate));
    bar(e, 0).strTmp1 = text(underlying);
    bar(e, 0).strTmp2 = text(years);
    return e;
}

} // namespace

TEST(TechFormulas, ImpliedVolatilityRoundTripsAndFailures)
{
    for (double sigma : {0.05, 0.2, 0.45, 1.3, 3.0}) {
        for (bool call : {true, false}) {
            // The price is rounded to a float before it becomes text, so reading that text as a
            // float gives the same number back and adds no rounding of its own to the round trip.
            const float p = float(KLineCommon::_tmpCallPutPrice(0, 40, 42, 0.5, 0.1, sigma, call));
            auto e = option(p, 42, 0.5, call ? "C" : "P");
            const double iv = KLineCommon::_dichotomyInterpolationIV(e.get(), bar(e, 0), 40, call);
            // The search stops within 0.0001 in price: the volatility lies within that price's vega.
            EXPECT_NEAR(iv, sigma, 0.01) << sigma << (call ? " call" : " put");
        }
    }
    // The direct search returns a fraction, while the stored IV is in percent: a volatility of 5.0
    // is expected as 500.
    const double at5 = KLineCommon::_tmpCallPutPrice(0, 40, 42, 0.5, 0.1, 5.0, true);
    auto e = option(at5, 42, 0.5, "C");
    KLineCommon::_calculateIVData(e.get());
    ASSERT_TRUE(bar(e, 0).IVObj());
    EXPECT_NEAR(bar(e, 0).IVObj()->IV.value(), 500, 1e-9);

    // Below the price at sigma 0, a zero price, no strike (nothing written), a missing input kept.
    auto cheap = option(1.0, 42, 0.5, "C");
    KLineCommon::_calculateIVData(cheap.get());
    // At volatility 0 this call is already worth about 3.95, so no volatility gives a price of
    // 1.0. The bar still gets an object, holding 0.
    EXPECT_EQ(bar(cheap, 0).IVObj()->IV.value(), 0);
    auto zero = option(0, 42, 0.5, "C");
    EXPECT_EQ(KLineCommon::_dichotomyInterpolationIV(zero.get(), bar(zero, 0), 40, true), 0);
    auto noStrike = option(3, 42, 0.5, "C", "");
    KLineCommon::_calculateIVData(noStrike.get());
    // Without a strike no object is created at all, which a reader can tell apart from the stored
    // 0 of a failed search.
    EXPECT_FALSE(bar(noStrike, 0).IVObj());
    auto noInput = option(3, 42, 0.5, "C");
    bar(noInput, 0).strTmp2.clear();
    KLineCommon::_calculateIVData(noInput.get());
    EXPECT_FALSE(bar(noInput, 0).IVObj());
    // An empty rate reads 0.004: the round trip holds with that rate.
    const float p = float(KLineCommon::_tmpCallPutPrice(0, 40, 42, 0.5, 0.004, 0.3, true));
    auto noRate = option(p, 42, 0.5, "C", "40", "");
    EXPECT_NEAR(KLineCommon::_dichotomyInterpolationIV(noRate.get(), bar(noRate, 0), 40, true), 0.3, 0.01);
    // A price no volatility reaches (a call above its underlying) gives 0 in bounded time.
    auto impossible = option(50, 42, 0.5, "C");
    EXPECT_EQ(KLineCommon::_dichotomyInterpolationIV(impossible.get(), bar(impossible, 0), 40, true), 0);
}

TEST(TechFormulas, ImpliedVolatilityOfKeptBarsEqualsAFreshSearch)
{
    // A live option chart computes again after each change; bars whose inputs did not change take
    // the last run's value. Whatever changed, the result is that of a search over every bar.
    struct Inputs {
        // The three texts on a bar that feed the search; the remaining inputs belong to the whole
        // chart.
        QString price, underlying, years;
    };
    const auto inputsOf = [](int n) {
        // The years left differ for every n, so no two generated bars have the same inputs even
        // where the price (cycle of 13) or the underlying (cycle of 7) repeats. A kept value
        // attached to the wrong bar would therefore show up.
        return Inputs{text(3.0 + 0.05 * (n % 13)), text(40.0 + 0.25 * (n % 7)), text(0.5 - 0.001 * n)};
    };
    const auto barOf = [](const Inputs& in) {
        auto b = std::make_shared<Bar>();
        b->open = b->high = b->low = b->yClose = b->price = in.price;
        b->strTmp1 = in.underlying;
        b->strTmp2 = in.years;
        return b;
    };
    // Strike, side and rate apply to every bar, so changing one of them makes all kept values
    // outdated at once.
    const auto terms = [](KLineChartEntity& e, const char* strike, const char* type, const char* rate) {
        e.stockModel->setStrikePrice(QString::fromLatin1(strike));
        e.stockModel->setOptionType(QString::fromLatin1(type));
        e.stockModel->setRiskFreeRate(QString::fromLatin1(rate));
    };
    const auto ivs = [](const KLineChartEntity& e) {
        std::vector<double> out;
        for (const auto& r : e.records) {
            const auto item = static_cast<const Bar&>(*r).IVObj();
            // -1 marks a bar without an IV object, keeping it distinct from a failed search, which
            // stores 0.
            out.push_back(item ? item->IV.value() : -1);
        }
        return out;
    };
    // The same bars and terms in a new chart, searched from nothing.
    const auto fresh = [&](const KLineChartEntity& e) {
        // New records and a new stock model leave nothing to reuse. Only the inputs are copied,
        // never an IV object, so the values returned come from a search over every bar.
        KLineChartEntity copy;
        copy.entityType = e.entityType;
        copy.stockModel = std::make_shared<QVStockModel>();
        copy.stockModel->setStrikePrice(e.stockModel->strikePrice());
        copy.stockModel->setOptionType(e.stockModel->optionType());
        copy.stockModel->setRiskFreeRate(e.stockModel->riskFreeRate());
        for (const auto& r : e.records) {
            const auto& b = static_cast<const Bar&>(*r);
            copy.records.append(barOf({b.price, b.strTmp1, b.strTmp2}));
        }
        KLineCommon::_calculateIVData(&copy);
        return ivs(copy);
    };
    KLineChartEntity e;
    e.entityType = 2;
    e.stockModel = std::make_shared<QVStockModel>();
    terms(e, "40", "C", "0.05");
    // Bars are generated for n from 5 to 24; 0 to 4 are left for the page put in front later.
    for (int n = 5; n < 25; ++n)
        e.records.append(barOf(inputsOf(n)));
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another and the order matters: the bar edited at index 7 is counted
    // after five bars were put in front, and the last step keeps the put, strike 41 and rate 0.02
    // set before it.
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"a push moves the last bar's price", [&] { static_cast<Bar&>(*e.records.last()).price = QStringLiteral("3.9"); }},
        {"a bar added at the end", [&] { e.records.append(barOf(inputsOf(40))); }},
        {"a page in front", [&] {
             // Prepending from 4 down to 0 leaves the page in ascending order in front of bar 5.
             for (int n = 4; n >= 0; --n)
                 e.records.prepend(barOf(inputsOf(n)));
         }},
        {"a middle bar edited in place", [&] {
             static_cast<Bar&>(*e.records[7]).strTmp1 = QStringLiteral("41.5");
             // An edit inside the series is announced with recordsChanged(), whereas the step that
             // moves the last bar's price makes no such call and must still be noticed.
             e.recordsChanged();
         }},
        {"another strike", [&] { terms(e, "41", "C", "0.05"); }},
        {"another side", [&] { terms(e, "41", "P", "0.05"); }},
        {"another rate", [&] { terms(e, "41", "P", "0.02"); }},
        {"records replaced by new ones", [&] {
             // Some new bars repeat inputs that earlier bars had, but they are different record
             // objects under different terms from the first run.
             e.records.clear();
             for (int n = 3; n < 15; ++n)
                 e.records.append(barOf(inputsOf(n)));
         }},
    };
    // This run fills the values that later runs may keep. Without it the "nothing changed" step
    // would itself be a search from nothing.
    KLineCommon::_calculateIVData(&e);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        KLineCommon::_calculateIVData(&e);
        const std::vector<double> got = ivs(e);
        // The comparison has no tolerance: a kept value has to be the very number a full search
        // finds.
        EXPECT_EQ(got, fresh(e));
        // At least one positive volatility is required, since two lists made up of 0 or -1 would
        // also be equal.
        EXPECT_GT(std::count_if(got.begin(), got.end(), [](double v) { return v > 0; }), 0);
    }
}

TEST(TechFormulas, MovingAverageEdgeCases)
{
    auto three = closes({1, 2, 3});
    // Three bars cannot fill a 5-bar window, so every bar stays empty; no average over the bars at
    // hand is given instead.
    KLineCommon::_calculaMAData(three.get(), 5, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bar(three, i).maObj()->ma2.isEmpty());
    auto five = closes({1, 2, 3, 4, 5});
    KLineCommon::_calculaMAData(five.get(), 5, 1);
    // Period 0 writes a 0 on every bar of the line, including bar 0. The EMA below treats period 0
    // differently and leaves its line empty.
    KLineCommon::_calculaMAData(five.get(), 0, 3);
    KLineCommon::_calculaMAData(five.get(), 2, 1); // the same line again keeps the others
    EXPECT_EQ(bar(five, 4).maObj()->ma1.text(), "4.5");
    EXPECT_EQ(bar(five, 0).maObj()->ma3.text(), "0");
    EXPECT_EQ(bar(five, 4).maObj()->ma3.text(), "0");
    KLineCommon::_calculaMAData(five.get(), 2000, 4);
    EXPECT_TRUE(bar(five, 4).maObj()->ma4.isEmpty());

    // With period 1 the previous value has weight 0, since (2 x close + 0 x previous) / 2 is the
    // close itself.
    KLineCommon::_calculateEMAData(five.get(), 1, 1);
    KLineCommon::_calculateEMAData(five.get(), 0, 2);
    KLineCommon::_calculateEMAData(five.get(), 9, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar(five, i).emaObj()->ema1.value(), i + 1);
        EXPECT_TRUE(bar(five, i).emaObj()->ema2.isEmpty());
    }
    // An EMA starts from the first close and has no warm-up, so bar 0 has a value even though
    // period 9 exceeds the five bars.
    EXPECT_EQ(bar(five, 0).emaObj()->ema3.value(), 1);

    auto flat = closes({7, 7, 7});
    // Period 1 gives its first bands at bar 1, not at bar 0. Equal closes have no deviation, so
    // upper and lower both fall on 7.
    KLineCommon::_calculateBollData(flat.get(), 1, 2);
    EXPECT_TRUE(bar(flat, 0).bollObj()->mid.isEmpty());
    EXPECT_EQ(bar(flat, 1).bollObj()->upper.value(), 7);
    EXPECT_EQ(bar(flat, 1).bollObj()->lower.value(), 7);
}

// A step that continues from a stored value reads its text back as a float, which differs from
// rounding the unrounded value to a float when that value lies on a tie between two floats.
TEST(TechFormulas, StepsContinueFromTheStoredTextReadAsAFloat)
{
    // EMA(3): bar 2 is (2 x 10.1 + 2 x 10.02) / 4 from the text "10.01999998092651" of bar 1.
    auto ema = closes({10.00, 10.04, 10.10});
    KLineCommon::_calculateEMAData(ema.get(), 3, 1);
    EXPECT_EQ(bar(ema, 0).emaObj()->ema1.text(), "10");
    // (2 x 10.04 + 2 x 10) / 4 is 10.02; the stored text shows the nearest float to it, slightly
    // below.
    EXPECT_EQ(bar(ema, 1).emaObj()->ema1.text(), "10.01999998092651");
    EXPECT_EQ(bar(ema, 2).emaObj()->ema1.text(), "10.05999994277954");

    // MTM(3, 2): 100 - (0.5 + 2^-18) is a tie whose text "99.49999618530273" reads as the float
    // below it; bar 5 takes bar 3's term back from that float.
    const double low = 0.5 + std::ldexp(1.0, -18);
    auto mtm = closes({low, low, low, 100, 100, 100});
    KLineCommon::_calculateMTMData(mtm.get(), 3, 2);
    EXPECT_EQ(bar(mtm, 3).mtmObj()->mtm.text(), "99.49999618530273");
    // Bar 3 has the first momentum that is not zero, and bar 2 adds nothing, so the 2-bar mean is
    // half of it.
    EXPECT_EQ(bar(mtm, 3).mtmObj()->mtmMa.text(), "49.74999809265137");
    // Bars 4 and 5 have the same momentum as bar 3, yet the mean ends 2^-19 higher. Bar 3 went
    // into the running sum unrounded and came out as the float 2^-18 below it, and halving leaves
    // half of that difference.
    EXPECT_EQ(bar(mtm, 5).mtmObj()->mtmMa.text(), "99.49999809265137");

    // A long walk on cent steps, against a recurrence that parses each stored text to a float.
    QList<double> walk;
    // A fixed seed and a simple integer generator give the same walk on every run and platform, so
    // a mismatch can be reproduced.
    quint32 seed = 12345;
    qint64 cents = 1000;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Each step is between -10 and +10 cents. The floor of 1 cent keeps prices positive
        // however far the walk falls.
        cents = std::max<qint64>(1, cents + qint64((seed >> 16) % 21) - 10);
        walk.append(double(cents) / 100.0);
    }
    auto e = closes(walk);
    // EMA has a value from bar 0, so even period 999 is compared on all 20,000 bars.
    const qint64 periods[] = {3, 7, 999};
    for (int line = 1; line <= 3; ++line)
        KLineCommon::_calculateEMAData(e.get(), periods[line - 1], line);
    for (int line = 1; line <= 3; ++line) {
        const double n = double(periods[line - 1]);
        QString prev;
        int wrong = 0;
        for (qsizetype i = 0; i < walk.size(); ++i) {
            const float close = bar(e, i).price.toFloat();
            double want = close;
            if (i > 0) {
                const QByteArray t = prev.toLatin1();
                float back = 0;
                // Parsing straight to a float rounds the text once. Parsing to a double and
                // narrowing it would round twice, which can pick the other float near a tie, the
                // very case under test.
                std::from_chars(t.constData(), t.constData() + t.size(), back);
                want = (2.0 * close + (n - 1.0) * back) / (n + 1.0);
            }
            // The reference continues from its own text, not from the record's, so an error in the
            // formula cannot pass into the expected values.
            prev = TechValue(want).text();
            // Held: the record's series builds the object when it is read.
            const std::shared_ptr<EMAItem> item = bar(e, i).emaObj();
            const TechValue got = line == 1 ? item->ema1 : line == 2 ? item->ema2 : item->ema3;
            // Mismatches are counted and reported once for each line, because one early difference
            // would carry on through the recurrence and flood the output.
            wrong += got.text() != prev;
        }
        EXPECT_EQ(wrong, 0) << "EMA(" << periods[line - 1] << ")";
    }
}

TEST(TechFormulas, VwapFallsBackToTheTypicalPrice)
{
    const struct {
        const char* what;
        qint64 volume;
        double amount;
        qint64 marketType, stockType;
        double want;
    } cases[] = {
        {"turnover over volume", 100, 1050, 1, 1, 10.5},
        {"volume 0", 0, 1050, 1, 1, 11},
        {"ratio above the high", 100, 5000, 1, 1, 11},
        {"ratio at the low", 100, 900, 1, 1, 9},
    };
    // The bar has high 12, low 9 and close 12, so the fallback is (12 + 9 + 12) / 3 = 11. A ratio
    // of 10.5 lies in the range and is used, 50 is above the high and is not, and exactly 9 shows
    // that the low itself still counts as inside.
    for (const auto& c : cases) {
        auto e = entityOf({{10, 12, 9, 12, 10, c.volume}});
        // Replaces the turnover that entityOf derived from the close, which would put the ratio
        // exactly on the high.
        bar(e, 0).amount = text(c.amount);
        e->stockModel->setMarketType(c.marketType);
        e->stockModel->setStockType(c.stockType);
        KLineCommon::_calculateVWAPData(e.get(), true);
        EXPECT_NEAR(bar(e, 0).vwapObj()->vwap.value(), c.want, 1e-12) << c.what;
    }
    auto e = entityOf({{10, 12.5, 12.5, 12.5, 10, 0}});
    KLineCommon::_calculateVWAPData(e.get(), true);
    EXPECT_EQ(bar(e, 0).vwapObj()->vwap.text(), "12.500000");
    // A new computation would give (12.5 + 12.5 + 20) / 3 = 15, so the unchanged text proves that
    // a run with false keeps the value already there.
    bar(e, 0).price = QStringLiteral("20");
    KLineCommon::_calculateVWAPData(e.get(), false); // already computed: unchanged
    EXPECT_EQ(bar(e, 0).vwapObj()->vwap.text(), "12.500000");
}

TEST(TechFormulas, OscillatorEdgeCases)
{
    auto one = closes({5});
    KLineCommon::_calculateMACDData(one.get(), 12, 26, 9);
    // Both averages start at the single close, so their difference, the signal line and the bar
    // are all zero, not empty.
    EXPECT_EQ(bar(one, 0).macdObj()->macd.text(), "0");
    auto flat = closes({3, 3, 3, 3});
    // The highest high equals the lowest low, which would make the stochastic quotient 0 / 0. The
    // formula must give plain numbers here: 0 for J, and 100 for VR, where no bar rises or falls.
    KLineCommon::_calculateKDJData(flat.get(), 9, 3, 3);
    KLineCommon::_calculateVRData(flat.get(), 3, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar(flat, i).kdjObj()->jValue.value(), 0);
        EXPECT_EQ(bar(flat, i).vrObj()->vr.value(), 100);
    }
    auto rise = closes({1, 2});
    KLineCommon::_calculateRSIData(rise.get(), 6, 12, 24, 80, 20);
    // Bar 0 has no change to measure and reads 0. Bar 1 has gains and no losses, hence 100,
    // although period 6 is far from full.
    EXPECT_EQ(bar(rise, 0).rsiObj()->rsi1.value(), 0);
    EXPECT_EQ(bar(rise, 1).rsiObj()->rsi1.value(), 100);
    // With both periods 0 nothing is written, not even an object with empty lines.
    KLineCommon::_calculateWRData(rise.get(), 0, 0, 80, 20);
    EXPECT_FALSE(bar(rise, 0).wrObj());

    QList<double> ups;
    // Twenty closes rise from 10 to 29, then thirteen fall from 28 to 16, so the turn lies at
    // index 20.
    for (int i = 0; i < 20; ++i)
        ups.append(10 + i);
    for (int i = 0; i < 13; ++i)
        ups.append(29 - i - 1);
    auto psy = closes(ups);
    // A previous close of 9 makes bar 0 a rising bar. Without it bars 0 to 11 would hold eleven
    // rises in twelve and bar 11 could not read 100.
    bar(psy, 0).yClose = QStringLiteral("9");
    KLineCommon::_calculatePSYData(psy.get(), 12, 6);
    EXPECT_EQ(bar(psy, 11).psyObj()->psy.value(), 100);
    // Bar 20 is the first fall: eleven of the last twelve bars rose, about 91.67. By bar 31 the
    // window covers bars 20 to 31, all falling, hence 0.
    EXPECT_NEAR(bar(psy, 20).psyObj()->psy.value(), 100 - 100.0 / 12, 1e-12);
    EXPECT_EQ(bar(psy, 31).psyObj()->psy.value(), 0);

    QList<double> many;
    for (int i = 0; i < 40; ++i)
        many.append(10 + (i % 7) * 0.5);
    auto e = closes(many);
    // Each pair of checks below fixes the exact bar where a line begins. EMV(14, 9) starts at bar
    // 26, which is 2 x 13, and its 9-bar average eight bars later at 34; OBV's average over 30
    // starts at 29 and CCI(14) at 13.
    KLineCommon::_calculateEMVData(e.get(), 14, 9);
    KLineCommon::_calculateOBVData(e.get(), 30);
    KLineCommon::_calculateCCIData(e.get(), 14);
    EXPECT_TRUE(bar(e, 25).emvObj()->emv.isEmpty());
    EXPECT_FALSE(bar(e, 26).emvObj()->emv.isEmpty());
    EXPECT_TRUE(bar(e, 33).emvObj()->emva.isEmpty());
    EXPECT_FALSE(bar(e, 34).emvObj()->emva.isEmpty());
    EXPECT_TRUE(bar(e, 28).obvObj()->obvMa.isEmpty());
    EXPECT_FALSE(bar(e, 29).obvObj()->obvMa.isEmpty());
    EXPECT_TRUE(bar(e, 12).CCI.isEmpty());
    EXPECT_FALSE(bar(e, 13).CCI.isEmpty());
}

TEST(TechFormulas, TrendEdgeCases)
{
    QList<double> c;
    for (int i = 0; i < 70; ++i)
        c.append(10 + std::sin(i / 3.0));
    auto e = closes(c);
    // The warm-up of adx follows the second parameter, not the 14: six values put its start at bar
    // 5, and adxr follows six bars later at bar 11.
    KLineCommon::_calculateDMIData(e.get(), 14, 6);
    // dif needs the longer window of 50 bars and starts at bar 49; difMa starts ten bars after it,
    // at 59.
    KLineCommon::_calculateDMAData(e.get(), 10, 50, 10);
    KLineCommon::_calculateSARData(e.get(), 4, 2, 20);
    EXPECT_TRUE(bar(e, 4).dmiObj()->adx.isEmpty());
    EXPECT_FALSE(bar(e, 5).dmiObj()->adx.isEmpty());
    EXPECT_TRUE(bar(e, 10).dmiObj()->adxr.isEmpty());
    EXPECT_FALSE(bar(e, 11).dmiObj()->adxr.isEmpty());
    EXPECT_TRUE(bar(e, 48).dmaObj()->dif.isEmpty());
    EXPECT_FALSE(bar(e, 49).dmaObj()->dif.isEmpty());
    EXPECT_TRUE(bar(e, 58).dmaObj()->difMa.isEmpty());
    EXPECT_FALSE(bar(e, 59).dmaObj()->difMa.isEmpty());
    // The first three bars of SAR(4) have an object with an empty stop and trend 0. Bar 3 also has
    // trend 0 but holds a stop, so the trend alone does not tell a warm-up bar from a start.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(bar(e, i).sarObj()->sar.isEmpty());
        EXPECT_EQ(bar(e, i).sarObj()->trend, 0);
    }
    EXPECT_FALSE(bar(e, 3).sarObj()->sar.isEmpty());
    EXPECT_EQ(bar(e, 3).sarObj()->trend, 0);

    // Rising from the start: the stop is the lowest low before bar 3, then climbs by AF 0.02.
    auto up = closes({10, 11, 12, 13, 14});
    KLineCommon::_calculateSARData(up.get(), 4, 2, 20);
    EXPECT_EQ(bar(up, 3).sarObj()->sar.value(), 10);
    // Step 2 means a factor of 0.02, and 13 is the high of bar 3, so the stop moves to 10.06.
    EXPECT_NEAR(bar(up, 4).sarObj()->sar.value(), 10 + 0.02 * (13 - 10), 1e-12);
    // -1 marks a bar that continues a rising phase. The series worked out below shows the other
    // values: 1 continues a falling phase, and 0 stands on warm-up, start and reversal bars.
    EXPECT_EQ(bar(up, 4).sarObj()->trend, -1);

    auto flat = closes({5, 5, 5});
    // Flat bars have no range and no directional movement, so the quotients have a zero
    // denominator. The result has to be 0, not empty or NaN.
    KLineCommon::_calculateDMIData(flat.get(), 14, 2);
    EXPECT_EQ(bar(flat, 2).dmiObj()->adx.value(), 0);
    EXPECT_EQ(bar(flat, 2).dmiObj()->pid.value(), 0);
}

// A stop-and-reverse series worked out by hand: period 2, step 30 above the maximum 20, two reversals.
// After each reversal the first continuing bar moves by the step itself (0.30), later bars by the
// capped 0.20; the extreme point follows the window's high even when that falls below the last one.
TEST(TechFormulas, StopAndReverseWorkedOutByHand)
{
    const QList<Ohlc> rows{
        {9.5, 10, 9, 9.5, 9.5, 1},      {10.5, 11, 10, 10.5, 9.5, 1},   {11.5, 12, 11, 11.5, 10.5, 1},
        {10, 10.5, 9.5, 10, 11.5, 1},   {9.5, 10, 9, 9.5, 10, 1},       {9, 10.5, 8.5, 9, 9.5, 1},
        {10.5, 11, 10, 10.5, 9, 1},     {11, 11.5, 10.5, 11, 10.5, 1},  {11, 11, 10.8, 11, 11, 1},
        {11, 11, 10.9, 11, 11, 1},      {11, 11, 10.95, 11, 11, 1},
    };
    auto e = entityOf(rows);
    // Step and maximum are percentages, 0.30 and 0.20 as factors. Having the step above the cap is
    // what separates a phase's first move from the later ones.
    KLineCommon::_calculateSARData(e.get(), 2, 30, 20);
    struct Expected {
        double sar;
        int trend;
    };
    const Expected expected[] = {
        {0, 0},          // warm-up: no stop
        {9, 0},          // start: close 10.5 over the mean 10, rising from the low before it
        {9.4, -1},       // 9 + 0.2 x (11 - 9)
        {12, 0},         // 9.92 reaches the low 9.5: falling from the window's high
        {11.25, 1},      // 12 + 0.3 x (9.5 - 12): the step, not the cap
        {10.8, 1},       // 11.25 + 0.2 x (9 - 11.25)
        {8.5, 0},        // 10.34 reached by the high 11: rising from the window's low
        {9.25, -1},      // 8.5 + 0.3 x (11 - 8.5)
        {9.7, -1},       // 9.25 + 0.2 x (11.5 - 9.25)
        {10.06, -1},     // 9.7 + 0.2 x (11.5 - 9.7); the extreme point becomes the window's 11
        {10.248, -1},    // 10.06 + 0.2 x (11 - 10.06)
    };
    for (qsizetype i = 0; i < qsizetype(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        const auto item = bar(e, i).sarObj();
        ASSERT_TRUE(item);
        // The 0 in the first expected row is a placeholder: bar 0 has no stop, so emptiness is
        // checked in place of a number.
        if (i == 0)
            EXPECT_TRUE(item->sar.isEmpty());
        else
            EXPECT_NEAR(item->sar.value(), expected[i].sar, 1e-9);
        EXPECT_EQ(item->trend, expected[i].trend);
    }

    // A start close equal to the mean of the first closes starts rising: the next higher bar
    // continues the phase instead of reversing it.
    auto flat = closes({5, 5, 5, 6});
    KLineCommon::_calculateSARData(flat.get(), 3, 2, 20);
    EXPECT_EQ(bar(flat, 2).sarObj()->sar.value(), 5);
    // Had the phase started falling, the rise to 6 would have passed the stop at 5 and left trend
    // 0 for a reversal.
    EXPECT_EQ(bar(flat, 3).sarObj()->trend, -1);
}

TEST(TechFormulas, VolatilityAndValuationEdgeCases)
{
    auto flat = closes({4, 4, 4, 4, 4, 4});
    KLineCommon::_calculateHVData(flat.get(), 3); // period 3 behaves as 5
    EXPECT_TRUE(bar(flat, 3).HVObj()->HV.isEmpty());
    // Equal closes have zero returns, so the first full window gives a volatility of 0, while the
    // bar before it is still empty.
    EXPECT_EQ(bar(flat, 4).HVObj()->HV.value(), 0);
    KLineCommon::_calculateATRData(flat.get(), 14);
    // Six bars do not fill 14, so the average stays empty.
    EXPECT_TRUE(bar(flat, 5).atrObj()->atr.isEmpty());

    auto a = closes({10});
    a->stockModel->setMarketType(1);
    bar(a, 0).volume = QStringLiteral("1000");
    // The expected turnover rate of 1 is a percentage: 1000 x 100 shares over 10,000,000. The
    // volume is thus counted in lots of 100.
    bar(a, 0).floatShare = QStringLiteral("10000000");
    // 100 shares at a price of 10 are worth 1000, the numerator of the valuation ratios checked
    // below.
    bar(a, 0).totShare = QStringLiteral("100");
    bar(a, 0).lastFourQuarterProfit = QStringLiteral("-50");
    bar(a, 0).netAsset = QStringLiteral("0");
    bar(a, 0).lastFourSales = QStringLiteral("-200");
    KLineCommon::_calculateHSLData(a.get());
    KLineCommon::_calculateSYLData(a.get());
    KLineCommon::_calculateSJLData(a.get());
    KLineCommon::_calculateSXLData(a.get());
    EXPECT_EQ(bar(a, 0).HSL, "1");
    // A loss gives 0, not the quotient of -20, and zero net assets give 0 without dividing.
    // Negative sales do keep their sign: 1000 / -200 = -5.
    EXPECT_EQ(bar(a, 0).SYL, "0");
    EXPECT_EQ(bar(a, 0).SJL, "0");
    EXPECT_EQ(bar(a, 0).SXL, "-5");
    // With the share count gone, the second run must replace the earlier "1" by empty text, so an
    // old rate does not linger.
    bar(a, 0).floatShare.clear();
    KLineCommon::_calculateHSLData(a.get());
    EXPECT_EQ(bar(a, 0).HSL, "");

    const QVariantList x{1, 2, 3, QStringLiteral("4")};
    // The text "4" is read as a number. The mean is 2.5 and the squares sum to 5; dividing by all
    // four values gives 1.25, so this is the population variance.
    EXPECT_DOUBLE_EQ(KLineCommon::Var(x), 1.25);
    // Lists of different lengths have no covariance, and the answer is 0 with no pairing of the
    // first two entries.
    EXPECT_EQ(KLineCommon::Cov(x, {1, 2}), 0);
    EXPECT_NEAR(KLineCommon::xCoor(x, x), 1, 1e-6);
}

TEST(TechFormulas, VolumeAveragesAndTheForecastVolume)
{
    auto e = closes({1, 1, 1, 1});
    // Volumes are read as whole numbers: "301.9" counts as 301, and text that is no number counts
    // as 0.
    const char* vols[] = {"100", "200", "301.9", "abc"};
    for (int i = 0; i < 4; ++i)
        bar(e, i).volume = QString::fromLatin1(vols[i]);
    KLineCommon::_calculateVolMaDatas(e->records, 3, 1, 600);
    EXPECT_TRUE(bar(e, 1).volMaObj()->ma1.isEmpty());
    // (100 + 200 + 301) / 3 is 200.33, stored as 200 because the division drops the remainder.
    EXPECT_EQ(bar(e, 2).volMaObj()->ma1.text(), "200");
    EXPECT_EQ(bar(e, 3).volMaObj()->ma1.text(), "167"); // (200 + 301 + 0) / 3, remainder dropped
    EXPECT_TRUE(bar(e, 0).volMaObj()->ma2.isEmpty()); // period 1 reads as 2
    EXPECT_EQ(bar(e, 1).volMaObj()->ma2.text(), "150");
    EXPECT_TRUE(bar(e, 3).volMaObj()->ma3.isEmpty()); // 600 reads as 500
    KLineCommon::_calculateVOLVMAData(e.get(), 0.25, 3, 5, 10);
    // The second run has to replace the forecast made from the unreadable volume, so it checks
    // recomputation as well as the formula.
    bar(e, 3).volume = QStringLiteral("50");
    KLineCommon::_calculateVOLVMAData(e.get(), 0.25, 3, 5, 10);
    EXPECT_EQ(bar(e, 2).volvObj()->vvolText(), "--");
    // The last bar's volume is scaled up by the elapsed fraction: 50 / 0.25 = 200. The bar before
    // it is not the last and shows dashes instead of a forecast.
    EXPECT_EQ(bar(e, 3).volvObj()->vvol.value(), 200);
}

TEST(TechFormulas, DispatcherRunsTheStandardTableWithTheStoredParameters)
{
    // The formula table, the account provider and the preference store outlive a single test. They
    // are set up before the model is fetched, so settings left by another test do not reach the
    // computation.
    qv::TechIndexFormulas::install(qv::TechIndexFormulas::standard());
    QVPreferenceManager::setCurrentAccountProvider({});
    QVTechPreferenceStore::resetForTesting();
    auto model = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexBBIModel>(QStringLiteral("BBI"));
    ASSERT_TRUE(model);
    const qint64 periods[] = {3, 6, 12, 24};
    for (int k = 1; k <= 7; ++k) {
        model->setValueForKey(k <= 4, QStringLiteral("haveMA%1").arg(k));
        if (k <= 4)
            model->setValueForKey(qlonglong(periods[k - 1]), QStringLiteral("movingAvgPeriod%1").arg(k));
    }
    QList<double> c;
    // Thirty bars are enough for the longest of these periods, so BBI has an empty stretch and a
    // computed one to compare.
    for (int i = 0; i < 30; ++i)
        c.append(20 + i % 5);
    auto e = closes(c);
    for (qint64 type : KLineCommon::defaultMainAndVolIdxTypes())
        KLineCommon::_calculateTechIndex(type, e.get(), true);
    const Bar& b = bar(e, 29);
    EXPECT_TRUE(b.maObj() && b.emaObj() && b.bollObj() && b.sarObj() && b.vwapObj() && b.bbiObj());
    EXPECT_TRUE(b.macdObj() && b.kdjObj() && b.rsiObj() && b.volMaObj() && b.dmiObj() && b.atrObj() && b.HVObj());
    EXPECT_FALSE(b.CCI.isEmpty());
    EXPECT_TRUE(bar(e, 23).bbiObj()->bbi.isEmpty());
    // The value starts at bar 24. Bar 23, where a 24-bar window is first full, is still empty.
    EXPECT_FALSE(bar(e, 24).bbiObj()->bbi.isEmpty());
}

namespace {

// The MA of the formula's definition: a serial sum of the closes read as floats, in double.
std::vector<std::optional<double>> serialMa(const std::shared_ptr<KLineChartEntity>& e, qint64 n)
{
    std::vector<std::optional<double>> out;
    double sum = 0;
    for (qsizetype i = 0; i < e->records.size(); ++i) {
        // Each close is narrowed to a float before it is added in double precision. Adding first
        // and subtracting second also fixes the rounding order, which matters because the results
        // are compared for equality.
        sum += double(e->records[i]->price.toFloat());
        if (i >= n)
            sum -= double(e->records[i - n]->price.toFloat());
        // While i is n - 1 nothing has been subtracted yet and i + 1 equals n, so both divisors
        // agree. Earlier bars give no value.
        out.push_back(i >= n - 1 ? std::optional<double>(i >= n ? sum / double(n) : sum / double(i + 1))
                                 : std::nullopt);
    }
    return out;
}

// Every value of a few indicators, bar by bar, as text with all digits.
QStringList valuesOf(const std::shared_ptr<KLineChartEntity>& e)
{
    QStringList out;
    // Seventeen digits make equal text mean equal numbers, and the dash keeps an empty value apart
    // from 0.
    const auto t = [](const TechValue& v) { return v.isEmpty() ? QStringLiteral("-") : QString::number(v.value(), 'g', 17); };
    for (qsizetype i = 0; i < e->records.size(); ++i) {
        const Bar& b = bar(e, i);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(t(b.maObj()->ma1), t(b.maObj()->ma2), t(b.emaObj()->ema1), t(b.bollObj()->upper),
                        t(b.volMaObj()->ma1), t(b.dmiObj()->adx), b.CCI);
    }
    return out;
}

// Runs what valuesOf reads, and has to run first: valuesOf dereferences the objects without
// checking. An indicator added there has to be added here too.
void computeSome(KLineChartEntity* e)
{
    KLineCommon::_calculateMALines(e, {{5, 1}, {20, 2}});
    KLineCommon::_calculateEMALines(e, {{7, 1}});
    KLineCommon::_calculateBollData(e, 10, 2);
    KLineCommon::_calculateVolMaDatas(e, 3, 5, 10);
    KLineCommon::_calculateDMIData(e, 6, 4);
    KLineCommon::_calculateCCIData(e, 5);
}

QList<double> walk(int count, double start, double step)
{
    QList<double> c;
    double v = start;
    for (int i = 0; i < count; ++i) {
        // A repeatable pseudo-walk: the factor runs through -6 to 6 once in every 13 bars, so the
        // sum returns to the start. It dips at most 12 steps below it, which keeps 0.001 with a
        // step of 0.000013 positive.
        v += (i * 7919 % 13 - 6) * step;
        c.append(v);
    }
    return c;
}

} // namespace

// The running totals the MA family reads are exact, so they give the serial sums' numbers; a
// series whose sums could round takes the serial path.
TEST(TechFormulas, MovingAveragesEqualTheSerialSums)
{
    struct Case {
        const char* name;
        QList<double> closes;
    } cases[] = {
        {"cent prices", walk(400, 300, 0.01)},
        {"fine fractions", walk(400, 0.001, 0.000013)},
        {"wide spread (serial path)", [] {
             // A close of 3.0e9 and one of 1.0e-7 cannot both be held to the last bit in the 53
             // bits of a double, so running totals over this series would round.
             QList<double> c = walk(400, 5, 0.37);
             c[7] = 3.0e9;
             c[200] = 1.0e-7;
             return c;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = closes(c.closes);
        for (qint64 n : {1, 5, 60, 250}) {
            KLineCommon::_calculaMAData(e.get(), n, 3);
            const auto expected = serialMa(e, n);
            for (qsizetype i = 0; i < e->records.size(); ++i) {
                const TechValue v = bar(e, i).maObj()->ma3;
                ASSERT_EQ(v.isEmpty(), !expected[size_t(i)].has_value()) << n << " " << i;
                if (!v.isEmpty())
                    ASSERT_EQ(v.value(), *expected[size_t(i)]) << n << " " << i;
            }
        }
    }
}

// Values follow the records: the last bar changed in place, bars added at either end, any bar
// changed and announced; an object read before a run keeps its numbers.
TEST(TechFormulas, SeriesFollowTheRecords)
{
    const QList<double> c = walk(80, 50, 0.25);
    auto e = closes(c);
    computeSome(e.get());
    // Copies the raw inputs into new records and computes from nothing. No result is copied, so a
    // value kept by mistake in the original chart differs from the one returned here.
    const auto fresh = [](const std::shared_ptr<KLineChartEntity>& from) {
        auto f = std::make_shared<KLineChartEntity>();
        f->entityType = from->entityType;
        f->stockModel = from->stockModel;
        for (const auto& r : from->records) {
            const Bar& b = static_cast<const Bar&>(*r);
            auto copy = std::make_shared<Bar>();
            copy->open = b.open, copy->high = b.high, copy->low = b.low, copy->price = b.price;
            copy->yClose = b.yClose, copy->volume = b.volume, copy->amount = b.amount, copy->date = b.date;
            f->records.append(copy);
        }
        computeSome(f.get());
        return valuesOf(f);
    };
    EXPECT_EQ(valuesOf(e), fresh(e));
    // The object is held and its value copied: the check after the rerun needs both, to show that
    // the record gives a new number while the held object keeps its old one.
    const auto before = bar(e, 79).maObj();
    const TechValue beforeMa = before->ma1;

    bar(e, 79).price = QStringLiteral("70.5"); // a live update of the last bar
    bar(e, 79).high = QStringLiteral("71");
    bar(e, 79).volume = QStringLiteral("99999");
    computeSome(e.get());
    EXPECT_EQ(valuesOf(e), fresh(e));
    EXPECT_NE(bar(e, 79).maObj()->ma1, beforeMa);
    EXPECT_EQ(before->ma1, beforeMa);

    auto added = std::make_shared<Bar>(); // a new bar at the end
    added->open = added->high = added->low = added->price = added->yClose = QStringLiteral("69");
    added->volume = QStringLiteral("1200");
    // The record is appended straight to the list, with no call to recordsChanged(); the next run
    // has to notice the new length by itself.
    e->records.append(added);
    computeSome(e.get());
    EXPECT_EQ(valuesOf(e), fresh(e));

    QList<std::shared_ptr<QVChartRecord>> older; // older bars in front
    for (int i = 0; i < 5; ++i) {
        auto b = std::make_shared<Bar>();
        b->open = b->high = b->low = b->price = b->yClose = QString::number(40 + i);
        b->volume = QStringLiteral("500");
        older.append(b);
    }
    // All former bars move up by five, so a result kept by position would now belong to the wrong
    // bar. The index 30 used below counts from the new front.
    e->records = older + e->records;
    computeSome(e.get());
    EXPECT_EQ(valuesOf(e), fresh(e));

    bar(e, 30).price = QStringLiteral("12.5"); // an edit inside the series, announced
    e->recordsChanged();
    computeSome(e.get());
    EXPECT_EQ(valuesOf(e), fresh(e));
}

// 1,000 bars computed independently once (data/tech_formulas_1000bars.py, windows summed afresh),
// compared at a relative 1e-6.
TEST(TechFormulas, ThousandBarSeriesComputedIndependently)
{
    QFile file(qvtest::sourceDir() + QStringLiteral("/tests/indicator/model/data/tech_formulas_1000bars.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The file holds both inputs and results. This first pass collects the "bar" lines, whose
    // fields 2 to 6 are open, high, low, close and volume; the previous close comes from the row
    // before, or from the row itself at the start.
    QList<Ohlc> rows;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f[0] == QLatin1String("bar"))
            rows.append({f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(),
                         rows.isEmpty() ? f[5].toDouble() : rows.last().close, f[6].toLongLong()});
    }
    // The count has to be right before going on, since the second pass uses bar numbers from the
    // file as unchecked indexes.
    ASSERT_EQ(rows.size(), 1000);
    auto e = entityOf(rows);
    KLineChartEntity* en = e.get();
    KLineCommon::_calculaMAData(en, 20, 1);
    KLineCommon::_calculateEMAData(en, 12, 1);
    KLineCommon::_calculateBollData(en, 20, 2);
    KLineCommon::_calculateMACDData(en, 12, 26, 9);
    KLineCommon::_calculateKDJData(en, 9, 3, 3);
    KLineCommon::_calculateRSIData(en, 6, 12, 24, 80, 20);
    KLineCommon::_calculateWRData(en, 10, 6, 80, 20);
    KLineCommon::_calculateCCIData(en, 14);
    KLineCommon::_calculateMTMData(en, 12, 6);
    KLineCommon::_calculatePSYData(en, 12, 6);
    KLineCommon::_calculateARBRData(en, 26);
    KLineCommon::_calculateVRData(en, 26, 6);
    KLineCommon::_calculateOBVData(en, 30);
    KLineCommon::_calculateATRData(en, 14);
    KLineCommon::_calculateDMIData(en, 14, 6);
    KLineCommon::_calculateDMAData(en, 10, 50, 10);
    KLineCommon::_calculateHVData(en, 20);
    const std::map<QString, Reader> readers = tableReaders();
    int checked = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (line.startsWith(QLatin1Char('#')) || f[0] == QLatin1String("bar"))
            continue;
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        const auto reader = readers.find(f[0] + QLatin1Char(' ') + f[1]);
        ASSERT_NE(reader, readers.end()) << line.toStdString();
        const TechValue got = reader->second(bar(e, f[2].toInt()));
        if (f[3] == QLatin1String("-")) {
            EXPECT_TRUE(got.isEmpty()) << line.toStdString();
            continue;
        }
        ASSERT_FALSE(got.isEmpty()) << line.toStdString();
        const double want = f[3].toDouble();
        // Relative to the larger magnitude, with a floor of 1e-3: values near zero may differ by
        // 1e-9, an oscillator at 80 by 8e-5.
        EXPECT_LE(std::fabs(got.value() - want), 1e-6 * std::max({std::fabs(want), std::fabs(got.value()), 1e-3}))
            << line.toStdString() << " got " << got.value();
        ++checked;
    }
    // Only numeric comparisons are counted, not dashes, so a file that lost most of its values
    // cannot pass.
    EXPECT_GT(checked, 7000);
}

TEST(TechFormulas, AFreshInstanceAfterAResetHasTheStandardFormulas)
{
    // Tests reset the process-wide instances between them; a later computation must still run.
    qv::TechIndexFormulas::install({});
    EXPECT_FALSE(qv::TechIndexFormulas::current().macd);
    // Dropping the instance also undoes the empty table installed above, so later tests find
    // working formulas again.
    qv::Singleton<qv::TechIndexFormulas>::resetForTesting();
    EXPECT_TRUE(qv::TechIndexFormulas::current().macd);
    EXPECT_TRUE(qv::TechIndexFormulas::current().volMa);
}

namespace {

// The line values a reader takes without the value object are the object's, line by line, for
// records bound to a series, records with an object set on them and records without one.
TEST(TechFormulas, LineValuesReadWithoutObjectsAreTheObjects)
{
    auto e = tenBars();
    KLineCommon::_calculaMAData(e.get(), 5, 1);
    KLineCommon::_calculateMACDData(e.get(), 3, 6, 4);
    KLineCommon::_calculateDMIData(e.get(), 3, 2);
    // Compares all lines of an indicator through the layout's table of member pointers, so one
    // lambda serves items of different types. A failed ASSERT leaves only this lambda; the test
    // itself goes on with the next item.
    const auto same = [](const auto& values, const auto& item) {
        using Layout = qv::TechItemLayout<std::remove_cvref_t<decltype(*item)>>;
        ASSERT_TRUE(values.has_value());
        ASSERT_TRUE(item);
        for (size_t k = 0; k < Layout::kLines; ++k)
            EXPECT_EQ((*values)[k], ((*item).*Layout::kMembers[k]).number()) << "line " << k;
    };
    int missing = 0;
    for (qsizetype i = 0; i < e->records.size(); ++i) {
        const Bar& b = bar(e, i);
        same(qv::techLineValues(b.maObjView()), b.maObj());
        same(qv::techLineValues(b.macdObjView()), b.macdObj());
        same(qv::techLineValues(b.dmiObjView()), b.dmiObj());
        // A 5-bar average leaves the first four bars empty. Counting them proves that the
        // comparison also covered lines without a value, not just numbers.
        missing += !b.maObj()->ma1.number().has_value();
    }
    EXPECT_GT(missing, 0) << "the first bars have no 5-bar average";

    // This record belongs to no chart, so its values can come only from the object set on it. The
    // second line is left empty on purpose, to be read back as missing.
    Bar set;
    set.setMacdObj(MACDItem::macdWithDif(TechValue(1.5), TechValue(), TechValue(-2), QString()));
    same(qv::techLineValues(set.macdObjView()), set.macdObj());
    EXPECT_FALSE(qv::techLineValues(set.kdjObjView())) << "no object";
    // Setting null takes the object away again, and the record must then read like one that had
    // none.
    set.setMacdObj(nullptr);
    EXPECT_FALSE(qv::techLineValues(set.macdObjView()));
}

} // namespace

