// The trade rule book's hot paths: one tick up or down (every click and key repeat of a price
// stepper), the mid price and the typed-price cleaning (every quote refresh and keystroke of a
// ticket), and the order-price text (every cell of the order lists).
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QCoreApplication>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// The parity of i picks the flag and i modulo 4 picks the price. Because 4 is even the two stay
// locked together: 10.03 and 503.7 are passed true, 0.303 and 2003 false.
void BM_HongKongTick(benchmark::State& state)
{
    // Set before the loop so that its cost is not timed and the result does not depend on what an
    // earlier benchmark left in the shared configuration.
    QVClientConfig::shareClientConfig().setPriceStallDict(QVClientConfig::defaultPriceStallDict());
    const std::array<QString, 4> prices = {QStringLiteral("10.03"), QStringLiteral("0.303"), QStringLiteral("503.7"),
                                           QStringLiteral("2003")};
    const QString code = QStringLiteral("01");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QVDealCommon::orderPriceAddMin(i % 2 == 0, prices[i % prices.size()], 0, 0, code));
        ++i;
    }
}
BENCHMARK(BM_HongKongTick);

void BM_OptionLadderTick(benchmark::State& state)
{
    const QString ladder = QStringLiteral("0.01_3_0.05_10_0.1");
    // One price for each range around the ladder's 3 and 10: below 3, between them, and above 10.
    const std::array<QString, 3> prices = {QStringLiteral("2.99"), QStringLiteral("3.07"), QStringLiteral("12.30")};
    size_t i = 0;
    for (auto _ : state) {
        // With three prices the flag alternates for each one: 2.99 goes in with true at i = 0 and
        // with false at i = 3.
        benchmark::DoNotOptimize(QVDealCommon::optionOrderPriceAddMin(i % 2 == 0, prices[i % prices.size()], ladder));
        ++i;
    }
}
BENCHMARK(BM_OptionLadderTick);

void BM_MidPrice(benchmark::State& state)
{
    QVClientConfig::shareClientConfig().setPriceStallDict(QVClientConfig::defaultPriceStallDict());
    // Built once and reused, so filling the quote stays outside the measurement.
    QVStockModel quote;
    quote.initWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
    quote.setBidPrice(QStringLiteral("318.20"));
    quote.setAskPrice(QStringLiteral("318.60"));
    quote.setSpreadCode(QStringLiteral("01"));
    for (auto _ : state)
        benchmark::DoNotOptimize(QVDealCommon::midPrice(quote));
}
BENCHMARK(BM_MidPrice);

void BM_TypedPriceCleaning(benchmark::State& state)
{
    const std::array<QString, 4> typed = {QStringLiteral("05"), QStringLiteral("1.2345"), QStringLiteral("1,234.5"),
                                          QStringLiteral("0.12345")};
    size_t i = 0;
    for (auto _ : state) {
        // Four texts against the limits 0, 1 and 2 give all 12 pairs before repeating; "05" meets
        // 0 at i = 0 and 1 at i = 4.
        benchmark::DoNotOptimize(QVDealCommon::onlyInputNumTextField(typed[i % typed.size()], int(i % 3)));
        ++i;
    }
}
BENCHMARK(BM_TypedPriceCleaning);

void BM_OrderPriceText(benchmark::State& state)
{
    const std::array<double, 4> prices = {12.3456, 0.12345, 187.25, 10.125};
    size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the otherwise unused result alive, so the compiler cannot drop the
        // work being timed.
        benchmark::DoNotOptimize(QVDealCommon::decimalPlaceCutOut(prices[i % prices.size()], int(i % 3), QString()));
        ++i;
    }
}
BENCHMARK(BM_OrderPriceText);

} // namespace

// The BENCHMARK lines register their functions during static initialisation, before main starts.
int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
