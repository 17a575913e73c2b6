// Chart data on the live path: merging an increment into a long minute K-line (the last bar
// replaced, one appended, the trading day's running values recomputed) and parsing a US all-day
// time-sharing answer (pre-market, regular and after-hours minutes).
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "proto/chart_data.pb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// Turns a bar's number within the day, 0 to 329, into epoch milliseconds. Index 149 gives 571 +
// 149 = 720 minutes, 12:00, and index 150 gives 781, 13:01, so the lunch break uses up no index.
// The caller wraps the index at 330; a larger one would run on past 16:00.
qint64 hkMinute(const QDate& day, int index)
{
    // 330 minutes a day: 09:31 .. 12:00 and 13:01 .. 16:00.
    const int wall = index < 150 ? 9 * 60 + 31 + index : 13 * 60 + 1 + (index - 150);
    // A fixed offset of eight hours is enough, as Hong Kong has no daylight saving time on these
    // dates.
    return QDateTime(day, QTime(wall / 60, wall % 60), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}

// Builds one bar around its opening price with low < open < close < high: 300 gives 299.8, 300,
// 300.2 and 300.4. The message holds its figures as text.
void minuteBar(HqMinuteDataVo* b, qint64 timestamp, double price)
{
    b->set_timestamp(std::to_string(timestamp));
    b->set_open(std::to_string(price));
    b->set_close(std::to_string(price + 0.2));
    b->set_high(std::to_string(price + 0.4));
    b->set_low(std::to_string(price - 0.2));
    b->set_volume("12000");
    b->set_turnover(std::to_string(12000 * price));
}

void BM_MergeKlineIncrement(benchmark::State& state)
{
    // Must be at least 1, since the last bar is read back below. 10,000 bars make 30 full days of
    // 330 and 100 bars of a 31st, which ends at 11:10.
    const int count = int(state.range(0));
    KLineChartEntity entity;
    entity.entityType = 5; // one-minute K-line
    entity.stockModel = std::make_shared<QVStockModel>();
    entity.stockModel->setMarketType(0);
    entity.stockModel->setStockType(3);
    HqHistoryQueryMinuteResponse history;
    QDate day(2026, 1, 5);
    for (int i = 0; i < count; ++i) {
        // Only weekends are stepped over: the start is a Monday, and a Friday is followed by the
        // date three days later.
        if (i > 0 && i % 330 == 0)
            day = day.addDays(day.dayOfWeek() == 5 ? 3 : 1);
        minuteBar(history.add_data(), hkMinute(day, i % 330), 300 + (i % 50) * 0.2);
    }
    KLineCommon::ChartRecords held = *KLineCommon::_parseMinuteKlineDatas(history.data(), &entity, false);
    // The increment: the held last minute again and the next one.
    HqHistoryQueryMinuteResponse increment;
    const qint64 last = std::stoll(history.data(count - 1).timestamp());
    minuteBar(increment.add_data(), last, 310);
    // The added minute has to fall inside a session. After 10,000 bars it is 11:11; a count ending
    // on a 12:00 or 16:00 bar would put it outside.
    minuteBar(increment.add_data(), last + 60000, 311);
    const KLineCommon::ChartRecords newer = *KLineCommon::_parseMinuteKlineDatas(increment.data(), &entity, false);
    for (auto _ : state) {
        // A reference, not a copy: the merge works on the held list itself, so the list would grow
        // round by round without the removal below, which is timed too.
        KLineCommon::ChartRecords& merged = held;
        benchmark::DoNotOptimize(KLineCommon::reCalculateKlineIncreaseData(newer, merged, &entity));
        held.removeLast(); // back to `count` records for the next round
    }
    state.counters["records"] = double(held.size());
}
BENCHMARK(BM_MergeKlineIncrement)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ParseUsAllDay(benchmark::State& state)
{
    HqMinuteLineDataResponse answer;
    const QDateTime start(QDate(2026, 1, 5), QTime(4, 1), QTimeZone("America/New_York"));
    // 960 minutes from 04:01 end at 20:00 New York time, with no gap between the three sessions.
    for (int i = 0; i < 960; ++i) {
        HqMinuteLineDataVO* m = answer.add_data();
        const QDateTime at = start.addSecs(60 * i);
        m->set_klinedatetime(at.toString(QStringLiteral("HHmm")).toStdString());
        m->set_price(std::to_string(180 + (i % 40) * 0.01));
        m->set_volume(std::to_string(100 + i % 700));
        m->set_turnover(std::to_string((100 + i % 700) * 180.2));
        m->set_timestamp(std::to_string(at.toMSecsSinceEpoch()));
        m->set_high(m->price());
        m->set_low(m->price());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(KLineCommon::_parseTimeChartTradeData(answer.data(), 2, false, QStringLiteral("179.5")));
}
BENCHMARK(BM_ParseUsAllDay)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
