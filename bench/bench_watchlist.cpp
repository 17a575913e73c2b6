// Watchlist view feeds: a 5,000-stock watchlist in the compact list with 20 visible rows.
// Targets (Release): a push applied to a visible row in at most 0.05 ms (at 200 pushes a second
// that is 1 % of the main thread); a throttled push (newer push within the interval) cheaper
// still; a chunked full refresh (25 requests of 200 codes built and sent, their answers merged
// into the shared models) in at most 20 ms of main-thread time.
#include "core/base/QVSingleton.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "watchlist/model/QVFasterOptionalStockListModel.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

constexpr int kStocks = 5000;
constexpr int kVisible = 20;

struct VisibleGrid : QVMarketListGrid {
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {0, kVisible}; }
};

// A 5,000-stock group (Hong Kong, US and A-share codes) with previous closes.
std::shared_ptr<QVOptionalGroupOperateModel> bigGroup()
{
    auto g = std::make_shared<QVOptionalGroupOperateModel>();
    g->groupId = QStringLiteral("S0");
    g->isSystem = QStringLiteral("1");
    g->systemGroupIndex = QStringLiteral("0");
    for (int i = 0; i < kStocks; ++i) {
        auto s = std::make_shared<QVStockModel>();
        if (i % 3 == 0)
            s->initWithCode(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("n"), QStringLiteral("10000"));
        else if (i % 3 == 1)
            s->initWithCode(QStringLiteral("US%1").arg(i), QStringLiteral("n"), QStringLiteral("20000"));
        else
            s->initWithCode(QStringLiteral("%1.SH").arg(600000 + i), QStringLiteral("n"), QStringLiteral("30000"));
        s->setPreClosePrice(QStringLiteral("10.00"));
        g->stockArr << s;
        g->stockMap.insert(s->securityCode(), s);
    }
    return g;
}

struct Feed {
    QDateTime t0 = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    qint64 ms = 0;
    std::shared_ptr<QVOptionalGroupOperateModel> group = bigGroup();
    VisibleGrid grid;
    QVFasterOptionalStockListModel list;
    QList<std::pair<QString, std::string>> sent; // id, serialized request

    Feed()
    {
        // Every security takes pushes in this measurement.
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0.3);
        list.setClock([this] { return t0.addMSecs(ms); });
        list.setGrid(&grid);
        list.setHqInitedSource([] { return true; });
        list.setPushSubscriber([](bool, const QString&, const QVariantList&, const QString&) {});
        list.setScheduler([](double, QObject*, std::function<void()> action) { action(); });
        list.setRequestSender([this](int, int, const google::protobuf::Message& m, const QString& id) {
            sent.append({id, m.SerializeAsString()});
        });
        list.setCurrentGroup(group);
        list.loadLocalStcokData();
        list.hqPushInitSuccessNotyEvent();
    }
};

StatisticsNotify pushFor(const QString& code, int round)
{
    StatisticsNotify p;
    p.set_stockcode(code.toStdString());
    p.set_lastprice(QString::number(10.0 + 0.01 * (round % 50), 'f', 2).toStdString());
    p.set_status("2");
    return p;
}

// Each push lands after the row's interval: applied at once (write, redraw, blink reference).
void PushApplied(benchmark::State& state)
{
    Feed feed;
    QList<StatisticsNotify> pushes;
    for (int i = 0; i < kVisible; ++i)
        pushes << pushFor(feed.list.dataArray().at(i)->stockModel()->securityCode(), i);
    int n = 0;
    for (auto _ : state) {
        const int row = n % kVisible;
        if (row == 0)
            feed.ms += 400; // a full interval since each row's last redraw
        feed.list.pushCallBack(pushes[row], 0);
        ++n;
    }
    if (feed.list.pushRedrawCount() < n)
        state.SkipWithError("pushes were throttled instead of applied");
}
BENCHMARK(PushApplied)->Unit(benchmark::kMicrosecond);

// Pushes within one interval: the newest replaces the pending one.
void PushThrottled(benchmark::State& state)
{
    Feed feed;
    const StatisticsNotify first = pushFor(feed.list.dataArray().at(0)->stockModel()->securityCode(), 0);
    feed.list.pushCallBack(first, 0);
    int n = 0;
    for (auto _ : state) {
        feed.list.pushCallBack(first, 0);
        ++n;
    }
    benchmark::DoNotOptimize(n);
}
BENCHMARK(PushThrottled)->Unit(benchmark::kMicrosecond);

// The whole watchlist: 25 requests built and sent, then their answers merged.
void ChunkedFullRefresh(benchmark::State& state)
{
    Feed feed;
    // Answers of the 25 chunks in two versions, made once (their ids are matched after each
    // refresh): every row's price, change, volume and turnover move between two refreshes.
    QList<google::protobuf::Any> payloads[2]; // packed as the socket layer hands them over
    for (int version = 0; version < 2; ++version)
        for (int c = 0; c < kStocks / 200; ++c) {
            HqDetailBySecurityCodesResponse p;
            for (int i = c * 200; i < (c + 1) * 200; ++i) {
                auto* vo = p.add_data();
                vo->set_securitycode(feed.group->stockArr.at(i)->securityCode().toStdString());
                vo->set_lastprice(version ? "10.51" : "10.50");
                vo->set_precloseprice("10.00");
                vo->set_highandlow(version ? "0.51" : "0.50");
                vo->set_highandlowlimited(version ? "5.10" : "5.00");
                vo->set_volume(version ? "1000100" : "1000000");
                vo->set_turnover(version ? "10510000.00" : "10500000.00");
            }
            google::protobuf::Any any;
            qv::QVAnyPacking::pack(p, &any);
            payloads[version] << any;
        }
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        feed.sent.clear();
        const QList<google::protobuf::Any>& answers = payloads[n++ % 2];
        state.ResumeTiming();
        feed.list.separateRefreshAllStock();
        for (qsizetype c = 0; c < feed.sent.size(); ++c) {
            PBResponse r;
            r.set_requestid(feed.sent[c].first.toStdString());
            *r.mutable_payload() = answers[c];
            feed.list.detailListCallBack(r);
        }
    }
    if (feed.sent.size() != kStocks / 200)
        state.SkipWithError("unexpected number of chunks");
}
BENCHMARK(ChunkedFullRefresh)->Unit(benchmark::kMillisecond);

} // namespace

// Only the headless models are linked: the program needs no widgets.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The services the benchmarks made go while the application object lives.
    qv::SingletonRegistry::resetAll();
    return 0;
}
