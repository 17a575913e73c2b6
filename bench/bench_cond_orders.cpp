// The condition-order list's work per reply: the texts of every cell of 200 condition orders of
// mixed types (condition, price, times, type) and the rows re-sorted by a header click. Target:
// at most 2 ms for the two together (Release). Taking the reply in is measured on its own.
#include "trade/model/condlist/CondListData.h"
#include "trade/model/condlist/CondListTexts.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace qv::condlist;

StockCondOrderPageResponse makePage(int n)
{
    std::mt19937 rng(134);
    const char* types[] = {"1", "2", "3", "4", "5", "10", "11"};
    StockCondOrderPageResponse page;
    for (int i = 0; i < n; ++i) {
        CondOrder* r = page.add_data();
        const std::string type = types[rng() % 7];
        r->set_id(std::to_string(1000 + i));
        r->set_status(int(1 + rng() % 12));
        r->set_condtype(type);
        r->set_securitycode("00700.HK");
        r->set_securitycodewithsuffix("00700.HK");
        r->set_datatype("10000");
        r->set_stockname("Name");
        r->set_volume(int(100 * (1 + rng() % 50)));
        r->set_buyorsell(int(1 + rng() % 2));
        r->set_updatetime("2026-12-16 10:" + std::to_string(10 + rng() % 50) + ":00");
        r->set_endtime("2026-12-31");
        r->set_entrusttime("2026-12-16 10:01:02");
        r->set_condpricetype(int(1 + rng() % 6));
        r->set_condprice("5");
        r->set_realentrustprice("300.200");
        r->set_basicprice("300");
        r->set_cond1value(std::to_string(1 + rng() % 9));
        r->set_cond2value("3");
        r->set_cond1tracktype("1");
        r->set_cond2tracktype("2");
        r->set_cond1type(type == "5" ? "3" : type == "11" ? "4" : type == "2" ? "5" : "1");
        r->set_high("310");
        r->set_low("290");
        r->set_condandor("1");
        r->set_cond2type("2");
        r->mutable_goalstockinfo()->set_stockname("Another name");
        r->mutable_goalstockinfo()->set_securitycode("09988.HK");
        auto* g = r->mutable_gridcondorderfeatures();
        g->set_gridminlimit("280"), g->set_gridmaxlimit("320"), g->set_baseprice("300");
        g->set_upstep("2"), g->set_downstep("2"), g->set_buyamount("100");
        g->set_selltype("6"), g->set_sellvalue("5"), g->set_buytype("1");
    }
    return page;
}

// The target: every upper cell's text of 200 orders and a header re-sort.
void BM_CondListTextsAndSort(benchmark::State& state)
{
    const StockCondOrderPageResponse page = makePage(int(state.range(0)));
    const QList<Column> columns = upperColumns(0, false, {});
    TextContext context;
    const QDateTime at(QDate(2026, 12, 16), QTime(10, 0), QTimeZone("Asia/Shanghai"));
    context.now = [at] { return at; };
    CondListData data(0);
    data.takeReply(page);
    bool volume = false;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (qsizetype row = 0; row < data.rowCount(); ++row)
            for (const Column& c : columns)
                chars += upperCell(*data.rowAt(row), c.identifier, context).text.size();
        data.clickHeader(Grid::Upper, volume ? QStringLiteral("volume") : QStringLiteral("stockName"));
        volume = !volume;
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_CondListTextsAndSort)->Arg(200)->Unit(benchmark::kMillisecond);

// Taking a 200-order reply in (the records copied out of the decoded answer, split into the tabs
// and sorted), apart from the target.
void BM_CondListTakeReply(benchmark::State& state)
{
    const StockCondOrderPageResponse page = makePage(int(state.range(0)));
    for (auto _ : state) {
        CondListData data(0);
        data.takeReply(page);
        benchmark::DoNotOptimize(data.rowCount());
    }
}
BENCHMARK(BM_CondListTakeReply)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
