// Broker queue speed: one pushed side of 40 levels with 10 brokers each, merged with the names of
// the table and laid out as grid rows. Target: 0.2 ms or less in Release.
#include "proto/basic_data.pb.h"
#include "quote/model/TradingBroker.h"

#include <benchmark/benchmark.h>

namespace {

QVTradeBrokers::Table nameTable()
{
    QVTradeBrokers::Table t;
    for (int seat = 1000; seat < 1600; ++seat) {
        auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
        vo->set_code(std::to_string(seat));
        vo->set_name("证券" + std::to_string(seat));
        vo->set_nameen("Securities " + std::to_string(seat));
        vo->set_nametd("證券" + std::to_string(seat));
        t.insert(QString::number(seat), vo);
    }
    return t;
}

void PushedSideToGridRows(benchmark::State& state)
{
    const QVTradeBrokers::Table table = nameTable();
    QList<qv::BrokerQueue::PushedItem> pushed;
    for (int level = 0; level < 40; ++level) {
        if (level > 0)
            pushed.append({1, QStringLiteral("S")});
        for (int k = 0; k < 10; ++k)
            pushed.append({1000 + (level * 37 + k * 11) % 700, QStringLiteral("B")});
    }
    // The side keeps its rows until the next push replaces them, as the feed does.
    QList<TradingBroker> rows;
    for (auto _ : state) {
        const auto entries = qv::BrokerQueue::matchBrokerName(true, pushed, table, 1);
        rows = qv::BrokerQueue::sideRows(entries, true, qv::BrokerQueue::GridShow);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(PushedSideToGridRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
