// The market list on its grid under pushes (Release numbers by hand: bench_market_list_grid):
//   BM_PushesWithBlinking  a list of 5,000 rows with 40 on screen takes 200 pushes a second for
//                          10 s (2,000 pushes, most of them on a few busy rows); the grid's limited
//                          redraw runs every 0.4 s of that time and repaints what changed, with the
//                          changed cells lighting up.
//                          target: <= 0.1 ms to apply a push (us_per_push), and no full-table
//                          repaint: every repaint covers only the rows pushed since the last one
//                          (extra_rows_painted 0, full_repaints 0).
#include "bench/BenchMain.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/push.pb.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridRedrawTimer.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTimeZone>

#include <chrono>
#include <random>
#include <set>

namespace {

// The grid's throttle on a clock the benchmark moves.
class ManualRedrawTimer : public qv::GridRedrawTimer {
public:
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    QDateTime last = DelayTimeModel::distantPast();
    std::function<void()> pending;
    QDateTime due;

    QDateTime now() const override { return clock; }
    QDateTime lastDraw() const override { return last; }
    void setLastDraw(const QDateTime& d) override { last = d; }
    bool isDelaying() const override { return bool(pending); }
    void begin(double seconds, std::function<void()> fire) override
    {
        pending = std::move(fire);
        due = clock.addMSecs(qint64(seconds * 1000));
    }
    void cancel() override { pending = nullptr; }
    void advance(qint64 ms)
    {
        clock = clock.addMSecs(ms);
        if (pending && due <= clock) {
            auto fire = std::move(pending);
            pending = nullptr;
            fire();
        }
    }
};

// Checks every paint of the grid's cells against the rows pushed since the paint before.
class PaintRecorder : public QObject {
public:
    std::set<qint64> changed; // rows pushed since the last paint
    double rowHeight = 24;
    int viewHeight = 0;
    qint64 paints = 0, fullRepaints = 0, extraRows = 0, rowsPainted = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        ++paints;
        std::set<qint64> rows;
        for (const QRect& rect : region) {
            // Narrow strips along the edges are the scrollers' frame, not cells.
            if (rect.width() < 100)
                continue;
            for (qint64 row = qint64(rect.top() / rowHeight); row <= qint64(rect.bottom() / rowHeight); ++row)
                rows.insert(row);
        }
        // Every row on screen repainted although some were not pushed.
        if (qint64(rows.size()) * rowHeight >= viewHeight && changed.size() < rows.size())
            ++fullRepaints;
        for (qint64 row : rows) {
            ++rowsPainted;
            if (!changed.count(row))
                ++extraRows;
        }
        changed.clear();
        return false;
    }
};

void BM_PushesWithBlinking(benchmark::State& state)
{
    constexpr int kRows = 5000;
    constexpr int kVisible = 40;
    constexpr int kPushes = 2000; // 200 a second for 10 s
    constexpr int kPushesPerDraw = 80; // 0.4 s of pushes

    // A level-2 user: Hong Kong rows take pushes.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QVBaseMarketListVC vc;
    QVBaseMarketListModel& list = vc.listModel();
    QString lastId;
    list.setRequestSender([&](int, int type, const google::protobuf::Message&, const QString& id) {
        if (type == 10103)
            lastId = id;
    });
    vc.setStockListType(1001);
    vc.resize(1200, int(QVTableGrid::kTitleRowHeight + kVisible * QVBaseMarketListVC::kRowHeight) + 1);
    vc.show();
    QApplication::processEvents();
    auto timer = std::make_unique<ManualRedrawTimer>();
    ManualRedrawTimer& clock = *timer;
    vc.tableGrid()->setRedrawTimer(std::move(timer));

    HqPublicQueryListResponse answer;
    for (int i = 0; i < kRows; ++i) {
        auto* vo = answer.add_stockcode();
        vo->set_securitycode(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')).toStdString());
        vo->set_datatype("10000");
    }
    vc.requestStockFundationInfoList();
    PBResponse response;
    response.set_requestid(lastId.toStdString());
    qv::QVAnyPacking::pack(answer, response.mutable_payload());
    list.pbRequestStockFundationInfoListCallback(response);
    const auto visible = list.getCurrentScreenVisibleDataArr();
    if (visible.size() < kVisible) {
        state.SkipWithError("fewer visible rows than expected");
        return;
    }
    // Quotes and the previous-values copies a subscription takes.
    for (const auto& row : visible) {
        auto stock = row->stockModel();
        stock->setLastPrice(QStringLiteral("10.00"));
        stock->setPreClosePrice(QStringLiteral("10.00"));
        stock->setHighAndLow(QStringLiteral("0.00"));
        auto record = std::make_shared<DelayTimeModel>();
        record->setEntityModel(std::static_pointer_cast<QVStockItem>(std::make_shared<QVStockModel>(*stock)));
        list.subcribeManager().delayDict().insert(stock->securityCode(), record);
    }
    vc.tableGrid()->reloadVisibleGridData();
    vc.tableGrid()->contentView()->repaint();

    QApplication::processEvents();
    PaintRecorder recorder;
    recorder.rowHeight = QVBaseMarketListVC::kRowHeight;
    recorder.viewHeight = vc.tableGrid()->contentView()->height();
    vc.tableGrid()->contentView()->installEventFilter(&recorder);
    std::mt19937 rng(55);
    // Busy rows take most pushes: a geometric spread over the visible rows.
    std::geometric_distribution<int> pick(0.15);
    double pushSeconds = 0;
    qint64 pushes = 0;
    for (auto _ : state) {
        for (int p = 0; p < kPushes; ++p) {
            const int r = std::min(kVisible - 1, pick(rng));
            const auto stock = visible.at(r)->stockModel();
            StatisticsNotify push;
            push.set_stockcode(stock->securityCode().toStdString());
            const double price = 10.0 + double(int(rng() % 41) - 20) / 100.0;
            push.set_stocklastprice(QString::number(price, 'f', 2).toStdString());
            push.set_lastprice(QString::number(price, 'f', 2).toStdString());
            push.set_preclose("10.00");
            push.set_volume(std::to_string(1000 + p));
            recorder.changed.insert(r);
            const auto t0 = std::chrono::steady_clock::now();
            list.subcribePushCallbackWithNotify(push);
            pushSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            ++pushes;
            // 200 pushes a second; the throttled redraws come due on this clock.
            clock.advance(5);
            if ((p + 1) % kPushesPerDraw == 0)
                QApplication::processEvents();
        }
    }
    state.counters["us_per_push"] = pushes ? pushSeconds * 1e6 / double(pushes) : 0;
    state.counters["paints"] = double(recorder.paints);
    state.counters["rows_painted_per_paint"] = recorder.paints ? double(recorder.rowsPainted) / double(recorder.paints) : 0;
    state.counters["extra_rows_painted"] = double(recorder.extraRows);
    state.counters["full_repaints"] = double(recorder.fullRepaints);
}
BENCHMARK(BM_PushesWithBlinking)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
