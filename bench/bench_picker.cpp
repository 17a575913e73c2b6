// The stock picker's list data (Release numbers by hand: bench_picker):
//   BM_ScreeningAnswerToRows   a screening answer of 5,000 codes turned into rows, half of them
//                              cached from the previous answer, with the detail request of the
//                              rows around the visible ones built (target: <= 5 ms)
#include "bench/BenchMain.h"
#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/screener.pb.h"
#include "strategy/model/QVStockPickerListModel.h"

#include <QCoreApplication>

namespace {

class PickerGrid : public QVMarketListGrid {
public:
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {40, 20}; }
};

StockPickerQueryListResponse codesFrom(int n, int from)
{
    StockPickerQueryListResponse out;
    for (int i = from; i < from + n; ++i)
        out.add_stockcode(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')).toStdString());
    out.set_totalcount(std::to_string(n));
    return out;
}

void BM_ScreeningAnswerToRows(benchmark::State& state)
{
    PickerGrid grid;
    QVStockPickerListModel list;
    list.setGrid(&grid);
    int details = 0;
    list.setRequestSender([&details](int, int type, const google::protobuf::Message&, const QString&) {
        if (type == 10104)
            ++details;
    });
    list.setMarketType(0);
    const auto a = codesFrom(5000, 0);
    const auto b = codesFrom(5000, 2500);
    bool flip = false;
    for (auto _ : state) {
        list.requestStockPickerWithConditionArr({});
        PBResponse r;
        r.set_requestid(list.lastScreeningRequestId().toStdString());
        qv::QVAnyPacking::pack(flip ? a : b, r.mutable_payload());
        list.pbRequestStockFundationInfoListCallback(r);
        flip = !flip;
        benchmark::DoNotOptimize(list.dataArrM().size());
    }
    state.counters["details"] = double(details) / double(state.iterations());
}
BENCHMARK(BM_ScreeningAnswerToRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
