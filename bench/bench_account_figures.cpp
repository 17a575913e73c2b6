// One price tick of the futures account: 500 positions re-priced from a quote answer, their P/L
// converted into the display currency and summed (the account summary), and the positions list's
// rows re-priced and re-sorted by P/L. Target: at most 2 ms per tick for 500 positions (Release).
#include "bench/BenchRun.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/futures_trade.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "trade/model/accounts/QVAccountFigures.h"
#include "trade/model/accounts/QVAccountInfoViewModel.h"
#include "trade/model/accounts/QVAccountsListModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <random>

namespace {

const char* const kCurrencies[] = {"HKD", "USD", "CNH", "SGD", "JPY"};

SpTradeQueryHoldsListResponse holds(int n)
{
    std::mt19937 rng(116);
    SpTradeQueryHoldsListResponse a;
    SpFundInfoVo* f = a.mutable_fundinfo();
    f->set_assetbalance("2500000");
    f->set_imargin("900000");
    f->set_mmargin("720000");
    for (SpCycRateVo* set : {f->mutable_cycratehkd(), f->mutable_cycrateusd(), f->mutable_cycratecnh(), f->mutable_cycratesgd()}) {
        set->set_tohkd("1.5");
        set->set_tousd("0.2");
        set->set_tocnh("1.1");
    }
    for (int i = 0; i < n; ++i) {
        SpHoldsVo* h = a.add_holdslist();
        h->set_stockcode("FUT" + std::to_string(i));
        h->set_currentqty(std::to_string(int(rng() % 20) - 10));
        h->set_costprice(std::to_string(1000 + rng() % 9000));
        h->set_contractvalue(std::to_string(1 + rng() % 100));
        h->set_ccyrate("1");
        h->set_ccy(kCurrencies[rng() % 5]);
    }
    return a;
}

std::vector<SimpleBysecurityCodesVO> prices(int n, std::mt19937& rng)
{
    std::vector<SimpleBysecurityCodesVO> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[size_t(i)].set_securitycode("FUT" + std::to_string(i));
        out[size_t(i)].set_lastprice(std::to_string(1000 + rng() % 9000) + "." + std::to_string(rng() % 10));
    }
    return out;
}

void BM_FuturesTickRepricedConvertedSorted(benchmark::State& state)
{
    const int n = int(state.range(0));
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("bench"); });
    QVAccountInfoViewModel summary;
    summary.requests() = {};
    summary.environment().allowShowData = [](int) { return true; };
    summary.environment().color = [](const QString&) { return QColor(); };
    summary.setIsFastDeal(true);
    summary.setTradeType(3);
    QVAccountsListModel list(3, 3, true);
    list.requests() = {};
    list.environment().allowShowData = [](int) { return true; };
    // The grid's sort by P/L, each key read once.
    list.environment().sortRows = [](QList<QVPositionModel>& rows) {
        QList<std::pair<double, qsizetype>> keys;
        keys.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            keys.append({qv::accounts::number(rows.at(i).profitLoss()), i});
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QList<QVPositionModel> sorted;
        sorted.reserve(rows.size());
        for (const auto& k : keys)
            sorted.append(std::move(rows[k.second]));
        rows = std::move(sorted);
    };
    const SpTradeQueryHoldsListResponse answer = holds(n);
    summary.spHoldsListCallBack(&answer);
    list.spHoldsListCallBack(&answer);
    std::mt19937 rng(7);
    const std::vector<SimpleBysecurityCodesVO> ticks[] = {prices(n, rng), prices(n, rng), prices(n, rng)};
    QList<const SimpleBysecurityCodesVO*> views[3];
    for (int t = 0; t < 3; ++t)
        for (const auto& p : ticks[t])
            views[t].append(&p);
    const int part = int(state.range(1)); // 0 both, 1 the summary alone, 2 the list alone
    int tick = 0;
    for (auto _ : state) {
        const QList<const SimpleBysecurityCodesVO*>& quote = views[tick++ % 3];
        if (part != 2)
            summary.getPositionCodesMarketInfo(quote);
        if (part != 1)
            list.getPositionCodesMarketInfo(quote);
        benchmark::DoNotOptimize(summary.dataArray().size());
        benchmark::DoNotOptimize(list.chiCangInfo().size());
    }
    state.counters["unconverted"] = summary.unconvertedPositions();
}
// Both models (the figure the target is for), then each alone.
BENCHMARK(BM_FuturesTickRepricedConvertedSorted)->Args({500, 0})->Args({500, 1})->Args({500, 2})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks(argc, argv);
}
