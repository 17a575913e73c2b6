// The Hong Kong hot dashboard (Release numbers by hand: bench_hot_dashboard):
//   BM_HotDashboardPushes    a 1400 x 900 page for a real-time user, every panel filled; quote
//                            pushes at 200 a second, half to the index panel's price line and half
//                            to the chart panel's, each drawn as the price line's redraw step.
//                            target: a push repaints only the cells it changed: no painted
//                            rectangle holds a whole panel (whole_panel_paints 0,
//                            max_paint_share_of_panel well below 1); us_per_push for the record.
//   BM_HotDashboardFullPass  one full refresh pass (trading, real-time user) that sends every
//                            panel's request and takes the nine panels' answers as the socket
//                            delivers them.
//                            target: <= 3 ms a pass (ms_per_pass).
#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "app/QVStartupServices.h"
#include "bench/BenchMain.h"
#include "bench/PaintShareRecorder.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "market/hot/QVHotDashboardPage.h"
#include "market/hot/QVHotMarketTimeChartVC.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"
#include "chart/QVRealTimePriceView.h"

#include <QApplication>
#include <QPaintEvent>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// One captured request. The type selects the canned answer and the notification name, and the id
// is echoed so that the answer can be matched to its request.
struct HotSent {
    int type = 0;
    QString id;
};

// Builds a fresh canned answer for a request type. Types that share a case share a response
// message. An unlisted type gives nullptr, which answerFrom takes as "leave this request
// unanswered".
std::shared_ptr<google::protobuf::Message> hotAnswerPayload(int type)
{
    switch (type) {
    case 10024:
    case 10045:
    case 43: {
        auto out = std::make_shared<HqDetailBySecurityCodesResponse>();
        for (int i = 0; i < 12; ++i) {
            auto* vo = out->add_data();
            // Gives "01000.HK" to "01011.HK". The first one is also the code of the second model
            // that BM_HotDashboardPushes pushes.
            vo->set_securitycode(QStringLiteral("0%1.HK").arg(1000 + i).toStdString());
            vo->set_datatype("10000");
            vo->set_name(QStringLiteral("B%1").arg(i).toStdString());
            vo->set_lastprice("12.340");
            // Falls from "1.50" at i = 0 through "0.00" at i = 6 to "-1.25" at i = 11, so the rows
            // cover rising, unchanged and falling values.
            vo->set_highandlowlimited(QString::number(1.5 - i * 0.25, 'f', 2).toStdString());
            vo->set_turnoverratio("1.20%");
            vo->set_turnover("12345678");
            vo->set_swing("2.10%");
        }
        return out;
    }
    case 10033: {
        auto out = std::make_shared<HqPublicQueryFundFlowListResponse>();
        for (int i = 0; i < 12; ++i) {
            auto* vo = out->add_data();
            vo->set_securitycode(QStringLiteral("0%1.HK").arg(1000 + i).toStdString());
            vo->set_datatype("10000");
            vo->set_name(QStringLiteral("B%1").arg(i).toStdString());
            vo->set_lastprice("12.340");
            vo->set_highandlowlimited("0.50");
            vo->set_fundflow(std::to_string(1000000 - i * 50000));
        }
        return out;
    }
    case 62: {
        auto out = std::make_shared<HqDistributionIndexDataResponse>();
        // mutable_data() creates the nested message inside out, which owns it; the pointer is
        // valid only as long as out is.
        HqDistributionIndexDataVO* vo = out->mutable_data();
        vo->set_up0_3("120");
        vo->set_up3_5("30");
        vo->set_up5_7("8");
        vo->set_up7_("2");
        vo->set_down0_3("90");
        vo->set_down3_5("20");
        vo->set_down5_7("5");
        vo->set_down7_("1");
        vo->set_avgcount("40");
        return out;
    }
    case 10035:
    case 10036: {
        auto out = std::make_shared<HqPublicQueryBlockPopularResponse>();
        for (int i = 0; i < 6; ++i) {
            auto* vo = out->add_data();
            vo->set_industrycode(QStringLiteral("B%1.HK").arg(i).toStdString());
            vo->set_industryname(QStringLiteral("K%1").arg(i).toStdString());
            vo->set_datatypeblock("10006");
            vo->set_highandlowlimited("0.80");
            vo->set_securitycode("01000.HK");
            vo->set_name("B0");
            vo->set_lastprice("12.340");
            vo->set_stockhighandlowlimited("1.50");
        }
        return out;
    }
    case 63: {
        auto out = std::make_shared<HqIndexSimpleDataListResponse>();
        // The code doubles as the name here. "HSI.HK" is also the code of the first model pushed
        // in BM_HotDashboardPushes.
        for (const char* code : {"HSI.HK", "HSCEI.HK", "HSCCI.HK", "HSTECH.HK"}) {
            auto* vo = out->add_hklist();
            vo->set_securitycode(code);
            vo->set_name(code);
            vo->set_datatype("10001");
            vo->set_lastprice("17800.5");
            vo->set_highandlow("12.5");
            vo->set_highandlowlimited("0.07");
        }
        return out;
    }
    default: return nullptr;
    }
}

// The page with a capturing sender, shown, for a real-time user.
struct HotBenchPage {
    // Filled in sending order, so its size taken before a refresh marks where that refresh's
    // requests begin. Declared before page, it outlives the page, whose sender writes to it.
    std::vector<HotSent> sent;
    std::unique_ptr<QVHKMarketHot> page;
    HotBenchPage()
    {
        // Set before the page is built, so that its construction and first show already run with
        // this permission. The user object is reached through a static accessor, and the value is
        // not restored afterwards.
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        page = std::make_unique<QVHKMarketHot>();
        // The lambda keeps this, so a HotBenchPage has to stay where it was constructed; moving it
        // would leave the sender writing to the old object. Installed before show(), it also
        // captures whatever the page requests on being shown.
        page->setRequestSender([this](int, int type, const google::protobuf::Message&, const QString& id) {
            sent.push_back({type, id});
        });
        page->resize(1400, 900);
        page->show();
        QApplication::processEvents();
    }
    // Answers every request sent since `from` as the socket would.
    void answerFrom(size_t from)
    {
        // Goes by index and reads the size anew each turn, because handling an answer may send
        // further requests: those are appended, possibly reallocating the vector, and get answered
        // in this same call.
        for (size_t i = from; i < sent.size(); ++i) {
            const std::shared_ptr<google::protobuf::Message> payload = hotAnswerPayload(sent[i].type);
            if (!payload)
                continue;
            auto response = std::make_shared<PBResponse>();
            response->set_requestid(sent[i].id.toStdString());
            response->set_responsecode(0);
            // PackFrom serializes the payload into the envelope together with its type name, so
            // the receiver can unpack it as the right message.
            response->mutable_payload()->PackFrom(*payload);
            // The name is built from the request's type, so an answer reaches the observers of
            // that type; the request id inside the response tells requests of one type apart.
            QVSocketNotifyCenter::defaultCenter().postNotificationName(
                QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, sent[i].type),
                QVariant::fromValue(QVPBResponsePtr(response)));
        }
    }
};

// Every paint inside the page, measured against the smallest panel.
using HotPaintRecorder = qv::bench::PaintShareRecorder;

// The page is filled and settled first, and only then is the recorder attached, so the paint
// counters cover the pushes alone. They accumulate over all passes of the loop.
void BM_HotDashboardPushes(benchmark::State& state)
{
    HotBenchPage bench;
    bench.answerFrom(0);
    bench.page->refreshListData(true, true);
    // Starts from 0 again, so the requests answered above get a second answer along with those the
    // refresh has just sent.
    bench.answerFrom(0);
    // The tables' delayed layouts and first paints after the answers settle before the pushes.
    qv::bench::settleDelayedPaints();
    HotPaintRecorder recorder;
    recorder.root = bench.page.get();
    recorder.verboseShare = 0.2;
    // Needs the panels at their final size, hence after the page is shown and settled. Taking the
    // smallest area gives the strictest measure: with panels of 400 x 300 and 300 x 200, paints
    // are compared with 60,000 pixels.
    for (QVBaseView* c : bench.page->contentArrM())
        recorder.smallestPart = std::min(recorder.smallestPart, double(c->width()) * c->height());
    QVRealTimePriceView* lines[2] = {bench.page->timeChartVC()->realTimeView(), dynamic_cast<QVCountingTimeChartViewController*>(bench.page->chartVc())->priceView()};
    // Paired with lines by index: models[0] feeds the index panel's price line and models[1] the
    // chart panel's.
    QVStockModel models[2];
    models[0].initWithCode(QStringLiteral("HSI.HK"), QStringLiteral("HSI"), QStringLiteral("10001"));
    models[1].initWithCode(QStringLiteral("01000.HK"), QStringLiteral("B0"), QStringLiteral("10000"));
    // A filter on the application object sees the events of every widget in this thread, so no
    // panel needs its own. It is removed before the counters are read.
    qApp->installEventFilter(&recorder);
    qint64 pushes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // 200 pushes: one second of them.
        for (int i = 0; i < 200; ++i, ++pushes) {
            const int k = i % 2;
            // The price moves in steps of 0.01 and wraps after 97: push 2 gives 17800.020 and push
            // 98 gives 17800.010. Pushes to one line are two steps apart, so its price text
            // differs from the one before every time.
            const double price = (k == 0 ? 17800.0 : 12.0) + (pushes % 97) * 0.01;
            models[k].setLastPrice(QString::number(price, 'f', 3));
            models[k].setHighAndLow(QString::number((pushes % 97) * 0.01, 'f', 3));
            // With two decimals this text changes far less often than the price: pushes 0 and 2
            // both give "0.00", and push 10 gives "0.01".
            models[k].setHighAndLowLimited(QString::number((pushes % 97) * 0.001, 'f', 2));
            lines[k]->refreshPriceData(models[k]);
            // Runs after each push so that its repaint is delivered before the next one. Otherwise
            // Qt would merge the pending updates and the recorder would see fewer, larger paints.
            QApplication::processEvents();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    qApp->removeEventFilter(&recorder);
    // Averages over single pushes, not passes: 0.1 s for one pass of 200 is 500 us. This time
    // includes the event processing, and so the painting.
    state.counters["us_per_push"] = pushes ? seconds * 1e6 / double(pushes) : 0;
    state.counters["paints"] = double(recorder.paints);
    state.counters["whole_panel_paints"] = double(recorder.wholePartPaints);
    state.counters["max_paint_share_of_panel"] = recorder.maxShare;
}
BENCHMARK(BM_HotDashboardPushes)->Unit(benchmark::kMillisecond);

// Times a pass in two parts, sending the requests and then taking the answers. ms_sending is the
// first part of ms_per_pass, not an addition to it.
void BM_HotDashboardFullPass(benchmark::State& state)
{
    HotBenchPage bench;
    bench.answerFrom(0);
    QApplication::processEvents();
    qint64 passes = 0;
    double seconds = 0, sending = 0;
    for (auto _ : state) {
        // Only requests from this mark on are answered in the pass. Any sent while events are
        // processed at the end of a pass lie before the next mark and stay unanswered.
        const size_t from = bench.sent.size();
        const auto start = std::chrono::steady_clock::now();
        bench.page->refreshListData(false, true);
        const auto sentAt = std::chrono::steady_clock::now();
        bench.answerFrom(from);
        const auto end = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        sending += std::chrono::duration<double>(sentAt - start).count();
        ++passes;
        // The screen's repaint is not part of the pass.
        state.PauseTiming();
        // Runs after the end time is taken and with the library's timer paused, so neither figure
        // includes it. It also keeps queued repaints from piling up from pass to pass.
        QApplication::processEvents();
        // Keeps the request log from growing through a long run. Clearing is possible here because
        // the next pass takes its mark from the new size.
        if (bench.sent.size() > 100000)
            bench.sent.clear();
        state.ResumeTiming();
    }
    state.counters["ms_per_pass"] = passes ? seconds * 1000.0 / double(passes) : 0;
    state.counters["ms_sending"] = passes ? sending * 1000.0 / double(passes) : 0;
}
BENCHMARK(BM_HotDashboardFullPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Comes before the runner starts, so the hooks are in place before a benchmark creates its
    // page.
    qv::installScreenHooks();
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}
