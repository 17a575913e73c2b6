// The option profit engine over a four-leg combination on two expiries (a calendar and a
// vertical: short near 100 call, long far 100 call, long near 95 put, short near 90 put).
//   BM_ProfitCurves      the P/L curves at expiry and at the analysis date over 1,000 price
//                        points (target: <= 1 ms, Release)
//   BM_BreakEvens        the break-even search of the result figures (200 prices)
//   BM_ExpectedProfit    the 500-point expected profit
//   BM_GammaCurve        a 200-point gamma curve of the risk tab
//   BM_ResultFigures     every figure of the result table at once
#include "analysis/model/options/QVOptionProfitParamsModel.h"
#include "analysis/model/options/QVOptionsProfitTool.h"

#include <benchmark/benchmark.h>

namespace {

using Tool = QVOptionsProfitTool;

QVOptionsModelPtr leg(bool call, double strike, double premium, qint64 days, const char* expiry, bool buy)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setIsCall(call);
    quote->setStrikePrice(QString::number(strike));
    quote->setLotSize(QStringLiteral("100"));
    quote->setExpireDate(QString::fromLatin1(expiry));
    auto l = QVOptionsModel::modelWithModel(quote);
    l->selectPrice = QString::number(premium);
    l->effectiveDays = days;
    l->iv = QStringLiteral("32.5");
    l->isBuy = buy;
    l->holdCount = 2;
    return l;
}

struct Position {
    Tool::Legs legs{leg(true, 100, 3.1, 21, "2027/01/08", false), leg(true, 100, 5.9, 56, "2027/02/12", true),
                    leg(false, 95, 1.6, 21, "2027/01/08", true), leg(false, 90, 0.7, 21, "2027/01/08", false)};
    QVOptionsProfitParam param;
    Position()
    {
        param.parentPrice = QStringLiteral("100.35");
        param.vix = 0.29;
        param.riskFreeRate = 0.043;
        param.dividendRatio = 0.006;
        param.priceChangeRate = 30;
        param.pastDay = 3;
        param.leftDay = 18;
        param.isSameExpireDate = false;
    }
};

void BM_ProfitCurves(benchmark::State& state)
{
    const Position p;
    const auto prices = Tool::generatePricePointsWithMinPrice(70, 130, 1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tool::calculateProfitsWithPrices(prices, p.param, nullptr, p.legs, true));
        benchmark::DoNotOptimize(Tool::calculateProfitsWithPrices(prices, p.param, nullptr, p.legs, false));
    }
    state.SetItemsProcessed(state.iterations() * prices.size());
}
BENCHMARK(BM_ProfitCurves)->Unit(benchmark::kMicrosecond);

void BM_BreakEvens(benchmark::State& state)
{
    const Position p;
    const auto prices = Tool::generatePricePointsWithMinPrice(70, 130, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(Tool::calculateBEPWithPrices(prices, nullptr, p.legs, p.param, true));
}
BENCHMARK(BM_BreakEvens)->Unit(benchmark::kMicrosecond);

void BM_ExpectedProfit(benchmark::State& state)
{
    const Position p;
    const auto prices = Tool::generatePricePointsWithMinPrice(0, 200.7, 500);
    for (auto _ : state)
        benchmark::DoNotOptimize(Tool::caculateExpectedProfitWithPrices(prices, p.param, nullptr, p.legs, true));
}
BENCHMARK(BM_ExpectedProfit)->Unit(benchmark::kMicrosecond);

void BM_GammaCurve(benchmark::State& state)
{
    const Position p;
    const auto prices = Tool::generatePricePointsWithMinPrice(70, 130, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(Tool::calculateRiskAnalysisWithPrices(prices, Tool::Gamma, p.param, nullptr, p.legs));
}
BENCHMARK(BM_GammaCurve)->Unit(benchmark::kMicrosecond);

void BM_ResultFigures(benchmark::State& state)
{
    const Position p;
    QList<QVOptsProfitStockModelPtr> rows;
    for (const auto& l : p.legs)
        rows << std::make_shared<QVOptsProfitStockModel>(l);
    for (auto _ : state)
        benchmark::DoNotOptimize(QVOptionProfitParamsModel::configWithProfitStock(nullptr, rows, p.param, true, 2));
}
BENCHMARK(BM_ResultFigures)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
