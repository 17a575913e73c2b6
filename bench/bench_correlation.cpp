// The correlation matrix from cold: ten securities' daily bars over a year arrive one after the
// other, and each arrival aligns the security with every other on their common days and computes
// the coefficients of its row. Target: a 10 x 10 matrix over 360 days in at most 2 ms (Release).
#include "bench/BenchMain.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "market/model/QVRelevanceMatrixModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <random>

namespace {

using Records = QList<std::shared_ptr<QVChartRecord>>;

// Weekday bars of the 360 days up to a fixed date, each security missing a few days of its own
// (its market's holidays), prices on a random walk.
Records yearOfBars(int seed)
{
    std::mt19937 rng(uint32_t(131 + seed));
    Records out;
    double price = 10 + seed * 7;
    const QDate last(2026, 12, 16);
    for (int d = 360; d >= 0; --d) {
        const QDate day = last.addDays(-d);
        if (day.dayOfWeek() > 5 || rng() % 40 == 0)
            continue;
        price = std::max(1.0, price * (1 + (double(rng() % 2001) - 1000) / 50000));
        auto r = std::make_shared<KLineChartRecordEntity>();
        r->price = QString::number(price, 'f', 2);
        r->date = day.toString(Qt::ISODate);
        r->timestamp = QString::number(QDateTime(day, QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch());
        out.append(r);
    }
    return out;
}

void BM_TenByTenMatrixFromCold(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Records> bars;
    QStringList codes;
    for (int i = 0; i < n; ++i) {
        bars.push_back(yearOfBars(i));
        codes << QStringLiteral("S%1.HK").arg(i);
    }
    std::vector<std::shared_ptr<QVStockModel>> models;
    for (const QString& code : codes) {
        auto m = std::make_shared<QVStockModel>();
        m->initWithCode(code, code, QStringLiteral("10000"));
        models.push_back(m);
    }
    for (auto _ : state) {
        QVRelevanceMatrixModel matrix;
        QVRelevanceMatrixModel::EntityList list;
        for (const auto& m : models) {
            auto e = std::make_shared<KLineChartEntity>();
            e->stockModel = m;
            list.append(e);
        }
        matrix.setStockArr(list);
        matrix.setRecentDayes(360);
        for (int i = 0; i < n; ++i)
            matrix.receiveRecords(codes.at(i), 360, bars[size_t(i)]);
        benchmark::DoNotOptimize(matrix.relevanceTexts().size());
    }
    state.counters["days"] = double(bars.front().size());
}
BENCHMARK(BM_TenByTenMatrixFromCold)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
