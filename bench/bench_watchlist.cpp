// Watchlist view feeds: a 5,000-stock watchlist in the compact list with 20 visible rows.
// Targets (Release): a push applied to a visible row in at most 0.05 ms (at 200 pushes a second
// that is 1 % of the main thread); a throttled push (newer push within the interval) cheaper
// still; a chunked full refresh (25 requests of 200 codes built and sent, their answers merged
// into the shared models) in at most 20 ms of main-thread time.
// The compact list's table (offscreen): a 2,000-stock group scrolled at 60 steps a second with
// pushes on the visible rows, each frame (scroll step, pushes, repaint) in at most 4 ms, and no
// subscription request until the scrolling stops.
#include "bench/BenchMain.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "watchlist/QVFasterOptionalStockListBaseVC.h"
#include "watchlist/model/QVFasterOptionalStockListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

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

// ---------------------------------------------------------------- the compact list's table

constexpr int kScrollStocks = 2000;

// The list widget over a 2,000-stock group, its subscriptions counted.
struct ScrollingList {
    QDateTime t0 = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    qint64 ms = 0;
    std::shared_ptr<QVOptionalGroupOperateModel> group = std::make_shared<QVOptionalGroupOperateModel>();
    QVFasterOptionalStockListBaseVC list;
    int subscribes = 0;

    // One price push on every visible row, the price moving with the frame.
    void pushVisibleRows(int frame)
    {
        const auto range = list.rowsInVisibleRect();
        for (qint64 r = range.location; r < range.location + range.length && r < list.dataArray().size(); ++r) {
            StatisticsNotify p;
            p.set_stockcode(list.dataArray().at(r)->stockModel()->securityCode().toStdString());
            p.set_lastprice(QString::number(10.0 + 0.01 * ((frame + r) % 40), 'f', 2).toStdString());
            p.set_status("0");
            list.feed().pushCallBack(p, 0);
        }
    }

    explicit ScrollingList(qint64 style = 1)
    {
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0.3);
        group->groupId = QStringLiteral("C1");
        group->isSystem = QStringLiteral("0");
        for (int i = 0; i < kScrollStocks; ++i) {
            auto s = std::make_shared<QVStockModel>();
            if (i % 2 == 0)
                s->initWithCode(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("Name %1").arg(i),
                                QStringLiteral("10000"));
            else
                s->initWithCode(QStringLiteral("US%1").arg(i), QStringLiteral("Name %1").arg(i), QStringLiteral("20000"));
            s->setPreClosePrice(QStringLiteral("10.00"));
            s->setLastPrice(QStringLiteral("10.50"));
            s->setHighAndLow(QStringLiteral("0.50"));
            s->setHighAndLowLimited(QStringLiteral("5.00"));
            s->setStatus(QStringLiteral("0"));
            group->stockArr << s;
            group->stockMap.insert(s->securityCode(), s);
        }
        QVFasterOptionalStockListModel& feed = list.feed();
        const auto clock = [this] { return t0.addMSecs(ms); };
        list.setClock(clock);
        feed.setHqInitedSource([] { return true; });
        feed.setPushSubscriber([this](bool on, const QString&, const QVariantList&, const QString&) {
            if (on)
                ++subscribes;
        });
        feed.setScheduler([](double, QObject*, std::function<void()>) {});
        feed.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        feed.setCurrentStyle(style);
        list.resize(305, 700);
        list.setCurrentGroup(group);
        list.show();
        QCoreApplication::processEvents();
        list.loadLocalStcokData();
        list.tableView()->viewport()->repaint();
    }
};

// One frame of a scroll at 60 steps a second: the table moves one step (a third of a row), the
// visible rows take a push each, and the viewport is painted. Subscriptions must wait for the end.
void CompactListScrollFrame(benchmark::State& state)
{
    ScrollingList s;
    QScrollBar* bar = s.list.tableView()->verticalScrollBar();
    const int step = QVFasterOptionalStockListBaseVC::kRowHeight / 3;
    const int subscribedBefore = s.subscribes;
    int frame = 0;
    for (auto _ : state) {
        s.ms += 17;
        int next = bar->value() + step;
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        s.pushVisibleRows(frame);
        s.list.tableView()->viewport()->repaint();
        ++frame;
    }
    const int whileScrolling = s.subscribes - subscribedBefore;
    s.list.scrollViewScrollDidEnd();
    state.counters["subscribes_while_scrolling"] = whileScrolling;
    state.counters["subscribes_after_stop"] = s.subscribes - subscribedBefore - whileScrolling;
    if (whileScrolling > 0)
        state.SkipWithError("subscriptions were requested while scrolling");
    if (s.list.dataArray().size() != kScrollStocks)
        state.SkipWithError("the group was not loaded");
}
BENCHMARK(CompactListScrollFrame)->Unit(benchmark::kMillisecond);

// The same scroll with the thumbnail charts (list style 0), optionally with a push on every
// visible row. Charts already made move with their rows; a stock scrolling into view without one
// gets it when the scroll ends, so no chart is made (and nothing is asked) mid-scroll.
void scrollWithCharts(benchmark::State& state, bool pushes)
{
    ScrollingList s(0);
    QScrollBar* bar = s.list.tableView()->verticalScrollBar();
    const int step = QVFasterOptionalStockListBaseVC::kRowHeight / 3;
    const auto chartsMade = [&s] {
        int n = 0;
        for (const auto& v : s.list.thumbnailDict())
            n += v ? 1 : 0;
        return n;
    };
    const int before = chartsMade();
    int frame = 0;
    for (auto _ : state) {
        s.ms += 17;
        int next = bar->value() + step;
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        if (pushes) {
            s.pushVisibleRows(frame);
        }
        s.list.tableView()->viewport()->repaint();
        ++frame;
    }
    const int whileScrolling = chartsMade() - before;
    // The end of the scroll makes the visible rows' charts at once: the one longer frame.
    QElapsedTimer stop;
    stop.start();
    s.list.scrollViewScrollDidEnd();
    s.list.tableView()->viewport()->repaint();
    state.counters["stop_frame_ms"] = double(stop.nsecsElapsed()) / 1e6;
    state.counters["charts_at_rest_before"] = before;
    state.counters["charts_made_while_scrolling"] = whileScrolling;
    state.counters["charts_made_at_stop"] = chartsMade() - before - whileScrolling;
    state.counters["rows_without_chart_while_scrolling"] = double(s.list.thumbnailsDeferred());
    if (before == 0 || chartsMade() == before)
        state.SkipWithError("the visible rows got no thumbnails at rest");
}

void CompactListScrollFrameWithCharts(benchmark::State& state) { scrollWithCharts(state, false); }
BENCHMARK(CompactListScrollFrameWithCharts)->Unit(benchmark::kMillisecond)->Iterations(600);

void CompactListScrollFrameWithChartsAndPushes(benchmark::State& state) { scrollWithCharts(state, true); }
BENCHMARK(CompactListScrollFrameWithChartsAndPushes)->Unit(benchmark::kMillisecond)->Iterations(600);

// A frame at rest: pushes on the visible rows blink them, and the viewport is painted.
void CompactListPushFrame(benchmark::State& state)
{
    ScrollingList s;
    int frame = 0;
    for (auto _ : state) {
        s.ms += 400; // past every row's push interval
        s.pushVisibleRows(frame);
        s.list.tableView()->viewport()->repaint();
        ++frame;
    }
    if (s.list.feed().pushRedrawCount() == 0)
        state.SkipWithError("no push reached the rows");
}
BENCHMARK(CompactListPushFrame)->Unit(benchmark::kMillisecond);

} // namespace

// The compact list's table needs widgets (offscreen).
int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
