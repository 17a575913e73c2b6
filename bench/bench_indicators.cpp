// Every indicator of the catalogue over 100,000 bars, one line per indicator, as the dispatcher
// runs it on a forced recompute: every value of the series computed again and published (the
// number columns the entity keeps are read, not rebuilt; BM_ColumnsAfterChange measures the
// first run after the records changed, which reads the texts again).
// Targets (Release): at most 1 ms each for the moving-average family (MA with its seven lines,
// EMA, BBI, VWAP, the VOL and VOLV averages), at most 5 ms for every other indicator.
// The option bars of BM_IV price every option below its discounted intrinsic value (the underlying
// at ten times the option), so it measures the inputs and the early answer 0; BM_IVSearch and
// BM_IVSearchAllBars price each bar's option with time value (an at-the-money call three months
// out), so every bar searched runs the whole volatility search.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

constexpr int kBars = 100000;

// A random walk of day bars with prices on cent steps, volumes and turnover, and option inputs.
std::shared_ptr<KLineChartEntity> makeBars()
{
    static std::shared_ptr<KLineChartEntity> cached;
    if (cached)
        return cached;
    auto e = std::make_shared<KLineChartEntity>();
    e->entityType = 2;
    e->stockModel = std::make_shared<QVStockModel>();
    e->stockModel->setMarketType(0);
    e->stockModel->setStrikePrice(QStringLiteral("300"));
    e->stockModel->setOptionType(QStringLiteral("C"));
    std::mt19937 rng(86);
    qint64 cents = 30000;
    for (int i = 0; i < kBars; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        const qint64 prev = cents;
        cents = std::max<qint64>(100, cents + qint64(rng() % 201) - 100);
        const qint64 open = prev + qint64(rng() % 41) - 20;
        const qint64 high = std::max({open, cents}) + qint64(rng() % 60);
        const qint64 low = std::max<qint64>(1, std::min({open, cents}) - qint64(rng() % 60));
        const auto price = [](qint64 c) { return QString::number(double(c) / 100.0, 'f', 2); };
        const qint64 volume = 100000 + qint64(rng() % 900000);
        b->open = price(open);
        b->high = price(high);
        b->low = price(low);
        b->price = price(cents);
        b->yClose = price(prev);
        b->volume = QString::number(volume);
        b->amount = QString::number(double(volume) * double(cents) / 100.0, 'f', 0);
        b->floatShare = QStringLiteral("9500000000");
        b->totShare = QStringLiteral("9600000000");
        b->lastFourQuarterProfit = QStringLiteral("180000000000");
        b->netAsset = QStringLiteral("900000000000");
        b->lastFourSales = QStringLiteral("600000000000");
        b->strTmp1 = price(cents * 10);
        b->strTmp2 = QStringLiteral("0.25");
        e->records.append(b);
    }
    cached = e;
    return e;
}

using Run = std::function<void(KLineChartEntity*)>;

void runIndicator(benchmark::State& state, const Run& run)
{
    const auto e = makeBars();
    run(e.get()); // the first run attaches the value objects
    for (auto _ : state) {
        run(e.get());
        benchmark::DoNotOptimize(e->records.last().get());
    }
    state.SetItemsProcessed(state.iterations() * kBars);
}

#define QV_INDICATOR_BENCH(Name, body)                                                                                 \
    void BM_##Name(benchmark::State& state)                                                                            \
    {                                                                                                                  \
        runIndicator(state, [](KLineChartEntity * e) { body; });                                                       \
    }                                                                                                                  \
    BENCHMARK(BM_##Name)->Unit(benchmark::kMillisecond);

// Moving-average family (target 1 ms).
const QList<QPair<qint64, qint64>> kLines = {{5, 1}, {10, 2}, {20, 3}, {30, 4}, {60, 5}, {120, 6}, {250, 7}};
QV_INDICATOR_BENCH(MA, KLineCommon::_calculateMALines(e, kLines))
QV_INDICATOR_BENCH(EMA, KLineCommon::_calculateEMALines(e, kLines))
QV_INDICATOR_BENCH(BBI, KLineCommon::_calculateBBIData(e, true))
QV_INDICATOR_BENCH(VWAP, KLineCommon::_calculateVWAPData(e, true))
QV_INDICATOR_BENCH(VOL, KLineCommon::_calculateVolMaDatas(e, 5, 10, 20))
QV_INDICATOR_BENCH(VOLV, KLineCommon::_calculateVOLVMAData(e, 0.5, 5, 10, 20))
// Every other indicator (target 5 ms).
QV_INDICATOR_BENCH(BOLL, KLineCommon::_calculateBollData(e, 20, 2))
QV_INDICATOR_BENCH(SAR, KLineCommon::_calculateSARData(e, 4, 2, 20))
QV_INDICATOR_BENCH(MACD, KLineCommon::_calculateMACDData(e, 12, 26, 9))
QV_INDICATOR_BENCH(KDJ, KLineCommon::_calculateKDJData(e, 9, 3, 3))
QV_INDICATOR_BENCH(RSI, KLineCommon::_calculateRSIData(e, 6, 12, 24, 80, 20))
QV_INDICATOR_BENCH(ARBR, KLineCommon::_calculateARBRData(e, 26))
QV_INDICATOR_BENCH(CCI, KLineCommon::_calculateCCIData(e, 14))
QV_INDICATOR_BENCH(DMA, KLineCommon::_calculateDMAData(e, 10, 50, 10))
QV_INDICATOR_BENCH(DMI, KLineCommon::_calculateDMIData(e, 14, 6))
QV_INDICATOR_BENCH(EMV, KLineCommon::_calculateEMVData(e, 14, 9))
QV_INDICATOR_BENCH(WR, KLineCommon::_calculateWRData(e, 10, 6, 80, 20))
QV_INDICATOR_BENCH(MTM, KLineCommon::_calculateMTMData(e, 12, 6))
QV_INDICATOR_BENCH(OBV, KLineCommon::_calculateOBVData(e, 30))
QV_INDICATOR_BENCH(PSY, KLineCommon::_calculatePSYData(e, 12, 6))
QV_INDICATOR_BENCH(VR, KLineCommon::_calculateVRData(e, 26, 6))
QV_INDICATOR_BENCH(HSL, KLineCommon::_calculateHSLData(e))
QV_INDICATOR_BENCH(SYL, KLineCommon::_calculateSYLData(e))
QV_INDICATOR_BENCH(SJL, KLineCommon::_calculateSJLData(e))
QV_INDICATOR_BENCH(SXL, KLineCommon::_calculateSXLData(e))
QV_INDICATOR_BENCH(ATR, KLineCommon::_calculateATRData(e, 14))
QV_INDICATOR_BENCH(HV, KLineCommon::_calculateHVData(e, 20))
QV_INDICATOR_BENCH(IV, KLineCommon::_calculateIVData(e))

// Option bars whose prices carry time value: the underlying walks around the strike of 300 and the
// call costs its intrinsic value plus about 18 (30 % volatility, a quarter year).
std::shared_ptr<KLineChartEntity> makeOptionBars()
{
    static std::shared_ptr<KLineChartEntity> cached;
    if (cached)
        return cached;
    auto e = std::make_shared<KLineChartEntity>();
    e->entityType = 2;
    e->stockModel = std::make_shared<QVStockModel>();
    e->stockModel->setMarketType(2);
    e->stockModel->setStrikePrice(QStringLiteral("300"));
    e->stockModel->setOptionType(QStringLiteral("C"));
    std::mt19937 rng(21);
    qint64 cents = 30000;
    for (int i = 0; i < kBars; ++i) {
        cents = std::clamp<qint64>(cents + qint64(rng() % 201) - 100, 25000, 35000);
        const double underlying = double(cents) / 100.0;
        const double option = std::max(underlying - 300.0, 0.0) + 18.0 + double(rng() % 200) / 100.0;
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->price = QString::number(option, 'f', 2);
        b->open = b->high = b->low = b->yClose = b->price;
        b->strTmp1 = QString::number(underlying, 'f', 2);
        b->strTmp2 = QStringLiteral("0.25");
        e->records.append(b);
    }
    cached = e;
    return e;
}

// What a live option chart computes on each push: the last bar's price moved, every other bar's
// inputs unchanged (those take the last run's volatility).
void BM_IVSearch(benchmark::State& state)
{
    const auto e = makeOptionBars();
    auto& last = static_cast<KLineChartRecordEntity&>(*e->records.last());
    const QString prices[] = {QStringLiteral("19.37"), QStringLiteral("19.41")};
    KLineCommon::_calculateIVData(e.get());
    int n = 0;
    for (auto _ : state) {
        last.price = prices[++n % 2];
        KLineCommon::_calculateIVData(e.get());
        benchmark::DoNotOptimize(e->records.last().get());
    }
    state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_IVSearch)->Unit(benchmark::kMillisecond);

// The first computation of a chart (or one after a change of strike): every bar searched.
void BM_IVSearchAllBars(benchmark::State& state)
{
    const auto e = makeOptionBars();
    const QString strikes[] = {QStringLiteral("300"), QStringLiteral("300.5")};
    int n = 0;
    for (auto _ : state) {
        e->stockModel->setStrikePrice(strikes[++n % 2]);
        KLineCommon::_calculateIVData(e.get());
        benchmark::DoNotOptimize(e->records.last().get());
    }
    e->stockModel->setStrikePrice(strikes[0]);
    state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_IVSearchAllBars)->Unit(benchmark::kMillisecond);

// The first run after a change of the records: MA's seven lines with every column read again.
void BM_ColumnsAfterChange(benchmark::State& state)
{
    const auto e = makeBars();
    for (auto _ : state) {
        e->recordsChanged();
        KLineCommon::_calculateMALines(e.get(), kLines);
        benchmark::DoNotOptimize(e->records.last().get());
    }
    state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_ColumnsAfterChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
