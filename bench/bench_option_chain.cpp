// The back end's option chain over SPY: 10 expiries x 100 strikes x 2 = 2,000 contracts.
//   BM_ChainImpliedVolatility  the implied volatility of every contract's mid (target: <= 5 ms,
//                              Release)
//   BM_ChainPricing            the model price and greeks of every contract
//   BM_ChainQuotes             the whole quote of every contract (price, bid and ask, iv, greeks
//                              at the iv, open interest, volume), as 10101 answers them
#include "backend/options/OptionChains.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace backend::options;

struct SpyChain {
    double spot = 456.40, base = 0.18;
    ChainModel model;
    QList<double> years, strikes;
    QList<ChainQuote> quotes; // call and put per strike and expiry
    SpyChain()
    {
        for (int e = 0; e < 10; ++e)
            years << (7.0 + 21.0 * e) / 365.0;
        for (int k = 0; k < 100; ++k)
            strikes << 335.0 + 2.5 * k;
        for (double t : years)
            for (double k : strikes)
                for (bool call : {true, false})
                    quotes << quoteContract(model, spot, base, t, k, call, false, 0.5);
    }
};

const SpyChain& spyChain()
{
    static const SpyChain chain;
    return chain;
}

void BM_ChainImpliedVolatility(benchmark::State& state)
{
    const SpyChain& c = spyChain();
    for (auto _ : state) {
        double sum = 0;
        qsizetype i = 0;
        for (double t : c.years)
            for (double k : c.strikes)
                for (bool call : {true, false}) {
                    const Contract contract{c.spot, k, t, c.model.rate, c.model.yield, 0, call};
                    sum += impliedVolatility(c.quotes[i++].mid, contract).value_or(0);
                }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * c.quotes.size());
}
BENCHMARK(BM_ChainImpliedVolatility)->Unit(benchmark::kMillisecond);

void BM_ChainPricing(benchmark::State& state)
{
    const SpyChain& c = spyChain();
    for (auto _ : state) {
        double sum = 0;
        for (double t : c.years)
            for (double k : c.strikes)
                for (bool call : {true, false}) {
                    const double forward = c.spot * std::exp((c.model.rate - c.model.yield) * t);
                    const Valuation v = blackScholesMerton(
                        {c.spot, k, t, c.model.rate, c.model.yield, smileVolatility(c.model, c.base, forward, k, t), call});
                    sum += v.price + v.delta + v.gamma + v.vega + v.theta + v.rho;
                }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * spyChain().quotes.size());
}
BENCHMARK(BM_ChainPricing)->Unit(benchmark::kMillisecond);

void BM_ChainQuotes(benchmark::State& state)
{
    const SpyChain& c = spyChain();
    for (auto _ : state) {
        double sum = 0;
        for (double t : c.years)
            for (double k : c.strikes)
                for (bool call : {true, false})
                    sum += quoteContract(c.model, c.spot, c.base, t, k, call, false, 0.5).iv;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * c.quotes.size());
}
BENCHMARK(BM_ChainQuotes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
