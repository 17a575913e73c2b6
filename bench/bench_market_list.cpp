// The market list's work on its hot paths (Release numbers by hand: bench_market_list):
//   BM_ApplyFullListAnswer   a sorted code list of 10,000 rows applied, half of them cached from
//                            the previous answer (target: <= 20 ms)
//   BM_RefreshPassCells      one refresh pass over the cells of 40 visible rows and the 49
//                            ordinary columns, every row with a previous-values copy and a third
//                            of the values changed (target: <= 2 ms)
#include "bench/BenchMain.h"
#include "core/common/CommonTools.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"

#include <QCoreApplication>

#include <random>

namespace {

// Stands in for the table view, so the list can be driven without a widget. Its answers are
// constant: the same row range whatever the list holds, and drawing always on.
class Grid : public QVMarketListGrid {
public:
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {0, 40}; }
    bool qvIsDrawing() const override { return true; }
};

// Numbers the codes from `from` to from + n - 1, padded to six digits so that text order equals
// numeric order: listOf(10000, 5000) runs from S005000 to S014999.
HqPublicQueryListResponse listOf(int n, int from)
{
    HqPublicQueryListResponse out;
    for (int i = from; i < from + n; ++i) {
        auto* vo = out.add_stockcode();
        vo->set_securitycode(QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')).toStdString());
        vo->set_datatype("20000");
    }
    return out;
}

// Wraps a payload as the reply to request id, in the envelope the list's callback takes.
PBResponse answerOf(const QString& id, const google::protobuf::Message& payload)
{
    PBResponse r;
    r.set_requestid(id.toStdString());
    qv::QVAnyPacking::pack(payload, r.mutable_payload());
    return r;
}

void BM_ApplyFullListAnswer(benchmark::State& state)
{
    Grid grid;
    QVBaseMarketListModel list;
    list.setGrid(&grid);
    // Requests go nowhere; the benchmark hands the answers to the callback itself.
    list.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    list.setStockListType(2001);
    const auto a = listOf(10000, 0);
    // Shares S005000 to S009999 with a, so switching between the two keeps 5,000 codes and
    // replaces the other 5,000.
    const auto b = listOf(10000, 5000);
    bool flip = false;
    for (auto _ : state) {
        // The id is read back after the request, so that the reply carries the latest one. Packing
        // the 10,000 rows in answerOf falls inside the measured time too.
        list.requestStockFundationInfoList();
        // flip starts false, so b is applied first, before any other answer; from then on each
        // answer half overlaps the one before.
        list.pbRequestStockFundationInfoListCallback(answerOf(list.lastListRequestId(), flip ? a : b));
        flip = !flip;
        benchmark::DoNotOptimize(list.dataArrM().size());
    }
}
BENCHMARK(BM_ApplyFullListAnswer)->Unit(benchmark::kMillisecond);

void BM_RefreshPassCells(benchmark::State& state)
{
    Grid grid;
    QVBaseMarketListModel list;
    list.setGrid(&grid);
    list.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    list.setStockListType(2001);
    list.requestStockFundationInfoList();
    list.pbRequestStockFundationInfoListCallback(answerOf(list.lastListRequestId(), listOf(40, 0)));
    // A fixed seed gives the same values on each run.
    std::mt19937 rng(48);
    for (const auto& row : list.dataArrM()) {
        auto stock = row->stockModel();
        stock->setLastPrice(QString::number(double(rng() % 10000) / 100.0, 'f', 2));
        stock->setHighAndLow(QStringLiteral("0.12"));
        stock->setVolume(QString::number(rng() % 100000000));
        stock->setTurnOver(QString::number(rng() % 1000000000));
        auto record = std::make_shared<DelayTimeModel>();
        // Copied after the setters, so the record starts with the row's own values and later
        // setters on the row leave a difference to find.
        record->setEntityModel(std::static_pointer_cast<QVStockItem>(std::make_shared<QVStockModel>(*stock)));
        list.subcribeManager().delayDict().insert(stock->securityCode(), record);
    }
    const auto columns = list.columnsManager().defaultColumns();
    QStringList ids;
    for (const auto& c : columns)
        ids << c.value(QVTableViewColumnsManager::kIdentifier).toString();
    for (auto _ : state) {
        // Changing the values is kept out of the measurement.
        state.PauseTiming();
        // Rows 0, 3 and so on up to 39, which is 14 of the 40. Only price and volume get new
        // values, and the records are not renewed here.
        for (qsizetype r = 0; r < list.dataArrM().size(); r += 3) {
            auto stock = list.dataArrM()[r]->stockModel();
            stock->setLastPrice(QString::number(double(rng() % 10000) / 100.0, 'f', 2));
            stock->setVolume(QString::number(rng() % 100000000));
        }
        state.ResumeTiming();
        for (qint64 r = 0; r < 40; ++r)
            for (qint64 c = 0; c < ids.size(); ++c) {
                QColor colour;
                benchmark::DoNotOptimize(list._configCellNeededChangedColor(ids[c], c, r, &colour));
            }
    }
    // Cells in one pass, not a rate: 49 columns give 1,960.
    state.counters["cells"] = double(40 * ids.size());
}
BENCHMARK(BM_RefreshPassCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
