// A custom page of twelve modules (Release numbers by hand: bench_trade_card):
//   BM_TradeCardPushes   a 1600 x 1000 card with watchlist, two charts, two quotes, two tickets,
//                        account summary, positions, order list, clock and ranking; quote
//                        pushes at 200 a second, alternating between the two quote modules, each
//                        drawn as the quote's push step.
//                        target: a push repaints only the cells it changed: no painted rectangle
//                        holds a whole module (whole_module_paints 0, max_paint_share_of_module
//                        well below 1); us_per_push for the record.
//   BM_TradeCardRefresh  the 3-second refresh of all twelve modules (the canvas's reload pass;
//                        the modules' requests are handed to a connection that is not up).
//                        target: <= 5 ms a pass (ms_per_refresh).
#include "bench/BenchMain.h"
#include "bench/PaintShareRecorder.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/QVBaseInfoVC.h"
#include "quote/modules/QVQuoteVC.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVDragView.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

QByteArray tradeCardRecord(int id, int x, int y, int w, int h, const char* extra = "")
{
    return QByteArray(R"({"moduleId":)") + QByteArray::number(id) + R"(,"x":)" + QByteArray::number(x) + R"(,"y":)" +
           QByteArray::number(y) + R"(,"width":)" + QByteArray::number(w) + R"(,"height":)" + QByteArray::number(h) +
           R"(,"code":"00005.HK")" + extra + "}";
}

// A member's database with one page of twelve modules, and its canvas shown.
struct TradeCardBench {
    QTemporaryDir dir;
    std::unique_ptr<QVAddTradeCardVC> card;
    TradeCardBench()
    {
        qv::StorageContext context;
        const QString folder = dir.path();
        context.applicationSupportPath = [folder] { return folder; };
        context.memberNumber = [] { return QStringLiteral("80000001"); };
        qv::StorageContext::install(context);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("80000001"); });
        QVUserDataDBManager::userDBManager().loadDatabase();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        UserModel& u = UserModel::currentUser();
        u.setStatus(QStringLiteral("6"));
        u.setUsStockStatus(QStringLiteral("2"));
        u.marketPermission().hkPermission = QStringLiteral("LV2");
        QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("00005.HK"), QStringLiteral("10000"));
        const QByteArray modules = "[" + tradeCardRecord(0, 0, 0, 314, 390, R"(,"vGroupId":"0")") + "," +
                                   tradeCardRecord(1, 320, 0, 360, 300) + "," +
                                   tradeCardRecord(1, 690, 0, 360, 300, R"(,"selectStyle":1)") + "," +
                                   tradeCardRecord(2, 1060, 0, 540, 395) + "," +
                                   tradeCardRecord(2, 320, 310, 360, 395, R"(,"selectStyle":2)") + "," +
                                   tradeCardRecord(3, 690, 310, 180, 330) + "," + tradeCardRecord(7, 880, 310, 180, 330) +
                                   "," + tradeCardRecord(4, 0, 400, 480, 156) + "," +
                                   tradeCardRecord(5, 1060, 400, 480, 300) + "," + tradeCardRecord(6, 0, 660, 480, 300) +
                                   "," + tradeCardRecord(102, 500, 720, 240, 120) + "," +
                                   tradeCardRecord(54, 760, 660, 590, 320) + "]";
        const QByteArray doc =
            R"({"selectIndex":0,"dataArray":[{"Pannel":"B","customPanelType":1000,"transferShow":"0","Module":)" +
            modules + "}]}";
        QVUserDataDBManager::userDBManager().insertCustomDataForType(QStringLiteral("1"),
                                                                     QStringLiteral("QVCustomPanelKey"), doc);
        card = std::make_unique<QVAddTradeCardVC>(0);
        card->resize(1600, 1000);
        card->show();
        // The modules' delayed layouts and first paints settle first.
        qv::bench::settleDelayedPaints();
    }
    ~TradeCardBench()
    {
        card.reset();
        QVUserDataDBManager::userDBManager().closeDataBase();
        QVPreferenceManager::setCurrentAccountProvider({});
    }
};

// Every paint inside the card, measured against the smallest module frame.
using TradeCardPaintRecorder = qv::bench::PaintShareRecorder;

void BM_TradeCardPushes(benchmark::State& state)
{
    TradeCardBench bench;
    QList<QVQuoteVC*> quotes;
    TradeCardPaintRecorder recorder;
    recorder.root = bench.card.get();
    for (int i = 0; i < bench.card->frames().size(); ++i) {
        if (QVDragView* f = bench.card->frames().at(i))
            recorder.smallestPart = std::min(recorder.smallestPart, double(f->width()) * f->height());
        if (auto* q = qobject_cast<QVQuoteVC*>(bench.card->moduleAt(i)))
            quotes << q;
    }
    QList<QVBaseInfoVC*> boxes;
    for (QVQuoteVC* q : quotes)
        if (q->baseInfoVC())
            boxes << q->baseInfoVC();
    if (boxes.isEmpty()) {
        state.SkipWithError("no quote module with its base box");
        return;
    }
    QVStockModel model;
    model.initWithCode(QStringLiteral("00005.HK"), QStringLiteral("B5"), QStringLiteral("10000"));
    model.setPreClosePrice(QStringLiteral("60.000"));
    qApp->installEventFilter(&recorder);
    qint64 pushes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // 200 pushes: one second of them.
        for (int i = 0; i < 200; ++i, ++pushes) {
            const double price = 60.0 + double(pushes % 97) * 0.05;
            model.setLastPrice(QString::number(price, 'f', 3));
            model.setHighAndLow(QString::number(price - 60.0, 'f', 3));
            model.setHighAndLowLimited(QString::number((price - 60.0) / 0.6, 'f', 2));
            model.setVolume(QString::number(1000000 + pushes * 100));
            boxes.at(i % boxes.size())->reloadRefreshData(model);
            QApplication::processEvents();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    qApp->removeEventFilter(&recorder);
    state.counters["us_per_push"] = pushes ? seconds * 1e6 / double(pushes) : 0;
    state.counters["paints"] = double(recorder.paints);
    state.counters["whole_module_paints"] = double(recorder.wholePartPaints);
    state.counters["max_paint_share_of_module"] = recorder.maxShare;
    state.counters["modules"] = double(bench.card->frames().size());
}
BENCHMARK(BM_TradeCardPushes)->Unit(benchmark::kMillisecond);

void BM_TradeCardRefresh(benchmark::State& state)
{
    TradeCardBench bench;
    qint64 passes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.card->refreshPublicTradeData(std::nullopt);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++passes;
        // The screen's repaint is not part of the pass.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ms_per_refresh"] = passes ? seconds * 1000.0 / double(passes) : 0;
    state.counters["modules"] = double(bench.card->frames().size());
}
BENCHMARK(BM_TradeCardRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
