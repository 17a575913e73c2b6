// The chart helper's hot paths: price and unit texts (every cell of every list and order book),
// timestamp decomposition (every record a parser makes), the session table and trading-time test
// (every 3-second tick per security), both axis layouts (every chart redraw) and the derived
// fields of a snapshot (every quote push).
#include "models/chart/KLineCommon.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"
#include "proto/push.pb.h"

#include <QCoreApplication>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

void BM_FloatPriceToString(benchmark::State& state)
{
    // Rows are price, market and type. The loop takes them in turn, so the time reported is an
    // average over six different cases, not the cost of one.
    const std::array<std::tuple<double, qint64, qint64>, 6> prices = {
        {{12.3456, 0, 0}, {187.25, 2, 0}, {0.5123, 2, 0}, {1234567.891, 0, 0}, {98.123456789, 2, 2212}, {10.01, 1, 4}}};
    const QString code = QStringLiteral("00700.HK");
    size_t i = 0;
    for (auto _ : state) {
        const auto& [price, market, type] = prices[i++ % prices.size()];
        // Declared inside the loop so that a call starts from 0 and not from the decimals the row
        // before it left.
        qint64 decimals = 0;
        benchmark::DoNotOptimize(KLineCommon::floatPriceToString(price, market, type, code, &decimals));
    }
}
BENCHMARK(BM_FloatPriceToString);

void BM_ChangeValuePattern(benchmark::State& state)
{
    // This setting lives in the shared configuration and outlasts the benchmark. It is made here
    // from the argument, so the two runs, 0 and 2, measure different settings in one process.
    QVClientConfig::shareClientConfig().setLocalizedType(state.range(0));
    const double values[] = {123456789.0, 98765.4, 1.5e13, 512.0};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(KLineCommon::changeValuePattern(values[i++ % 4], 2));
}
BENCHMARK(BM_ChangeValuePattern)->Arg(0)->Arg(2);

void BM_FourSignificantFigures(benchmark::State& state)
{
    // Set again although the benchmark above ends on 2: with a filter on the command line this one
    // may run alone.
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    // Covers a large figure, a negative, zero, and 999999, which rounds up to 1,000,000 at four
    // figures and so gains a digit.
    const double values[] = {123456789.0, -12345.0, 0.0, 999999.0};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(KLineCommon::fourSignificantFigures(values[i++ % 4]));
}
BENCHMARK(BM_FourSignificantFigures);

void BM_TimestampDecompose(benchmark::State& state)
{
    const QString stamp = QStringLiteral("1797474600000");
    for (auto _ : state) {
        // The outputs start unset and are not read here; only the return value is kept from being
        // optimised away.
        qint64 y, mo, d, h, mi, s;
        benchmark::DoNotOptimize(KLineCommon::getDateFromeTimeStamp(stamp, &y, &mo, &d, &h, &mi, &s));
    }
}
BENCHMARK(BM_TimestampDecompose);

void BM_TimestampSwitchTime(benchmark::State& state)
{
    const QString stamp = QStringLiteral("1797474600000");
    for (auto _ : state)
        benchmark::DoNotOptimize(KLineCommon::timestampSwitchTime(stamp));
}
BENCHMARK(BM_TimestampSwitchTime);

void BM_SessionTable(benchmark::State& state)
{
    // Pairs of market and type, taken in turn, so that one table row repeated does not stand for
    // them all.
    const std::array<std::pair<qint64, qint64>, 5> rows = {{{0, 0}, {1, 0}, {2, 2212}, {0, 1000}, {3, 4201}}};
    size_t i = 0;
    for (auto _ : state) {
        const auto& [market, type] = rows[i++ % rows.size()];
        qint64 count = 0;
        benchmark::DoNotOptimize(KLineCommon::_tradingTimePeriod(market, type, 1, false, false, false, &count));
    }
}
BENCHMARK(BM_SessionTable);

void BM_IsTradingTime(benchmark::State& state)
{
    // Puts a chosen moment, Thursday 10:15, into the shared clock, so that the result does not
    // hang on the hour at which the benchmark is run. Both arguments use the same clock fields.
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 17, 10, 15, 0);
    const qint64 market = state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(KLineCommon::_isTradingTimeForMarket(market, 0, 301, false));
}
BENCHMARK(BM_IsTradingTime)->Arg(0)->Arg(2);

void BM_KlinePriceGrid(benchmark::State& state)
{
    double h = 110, l = 100, padHeight = 0, padPrice = 0;
    qint64 count = 0;
    for (auto _ : state) {
        // High and low are passed by pointer and may come back changed. Setting them again gives
        // each round the same range, 100 to 110, over a height of 400.
        h = 110;
        l = 100;
        KLineCommon::klineDrawForMarket(2, 0, QString(), 400, &h, &l, &padHeight, &padPrice, &count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_KlinePriceGrid);

void BM_KlinePriceGridWithTick(benchmark::State& state)
{
    double h = 10, l = 10, padHeight = 0, padPrice = 0;
    qint64 count = 0;
    for (auto _ : state) {
        KLineCommon::klineDrawForMarket(0, 0, QString(), 300, &h, &l, &padHeight, &padPrice, &count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_KlinePriceGridWithTick);

void BM_TimeDrawHeight(benchmark::State& state)
{
    // The height walks from 180 to 700 and then starts over, 521 different values, so the layout
    // is timed over a span of pane sizes and not at one lucky height.
    qint64 height = 180;
    for (auto _ : state) {
        double price, volume, residual;
        int prices, volumes;
        KLineCommon::timeDrawHeight(height, &price, &prices, &volume, &volumes, &residual, true);
        benchmark::DoNotOptimize(residual);
        height = height >= 700 ? 180 : height + 1;
    }
}
BENCHMARK(BM_TimeDrawHeight);

void BM_PushIntoSnapshot(benchmark::State& state)
{
    // The previous close, share counts and earnings are set once here because the push below does
    // not carry them. One snapshot takes all the pushes, so a round starts from the state the last
    // one left, as on a live quote.
    QVStockModel s;
    s.setSecurityCode(QStringLiteral("00700.HK"));
    s.setDataType(QStringLiteral("10000"));
    s.setMarketType(0);
    s.setStockType(0);
    s.setPreClosePrice(QStringLiteral("300.0"));
    s.setIssueShr(QStringLiteral("9500000000"));
    s.setTotShr(QStringLiteral("9500000000"));
    s.setEps(QStringLiteral("20.5"));
    StatisticsNotify push;
    push.set_stockcode("00700.HK");
    push.set_volume("12345600");
    push.set_turnover("3812345678.9");
    push.set_high("310.2");
    push.set_low("298.4");
    int i = 0;
    for (auto _ : state) {
        // The price alternates, 305.6 first and then 305.4, so no push repeats the price before
        // it. Both lie between the pushed low of 298.4 and high of 310.2. Writing this field is
        // part of the time measured.
        push.set_lastprice(i++ % 2 ? "305.4" : "305.6");
        KLineCommon::parsePushStockInfo(push, &s);
    }
}
BENCHMARK(BM_PushIntoSnapshot);

} // namespace

int main(int argc, char** argv)
{
    // Nothing here draws or opens a window, so a core application will do.
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
