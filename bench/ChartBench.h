#pragma once

// What the time-sharing chart benchmarks share: the session they run under, the US security and
// its random-walk minutes they draw, and the frame times they report (wall and this thread's CPU
// time, as medians).
#include "models/chart/TimeChartRecordEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QElapsedTimer>
#include <QLatin1Char>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <time.h>

namespace qv::bench {

// This thread's CPU time in milliseconds.
inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The median of the values (the upper one of an even count); 0 for none.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The times of the frames of a benchmark, reported as its counters median_ms (wall) and
// median_cpu_ms (this thread's CPU time).
class FrameTimes {
public:
    template <typename Frame>
    void time(Frame&& frame)
    {
        m_timer.start();
        const double c0 = threadCpuMs();
        frame();
        m_cpu.push_back(threadCpuMs() - c0);
        m_wall.push_back(double(m_timer.nsecsElapsed()) / 1e6);
    }

    void report(benchmark::State& state) const
    {
        state.counters["median_ms"] = median(m_wall);
        state.counters["median_cpu_ms"] = median(m_cpu);
    }

private:
    QElapsedTimer m_timer;
    std::vector<double> m_wall, m_cpu;
};

// The account, the skin and the US quote rights the chart benchmarks run with.
inline void prepareUsChartSession()
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(1);
    auto& rights = UserModel::currentUser().marketPermission();
    rights.displayUSMarket = true;
    rights.usHqPermission = 100;
}

// The US security the charts show (AAPL, previous close 189.70) as a security of `stockType`.
inline std::shared_ptr<QVStockModel> usBenchStock(qint64 stockType)
{
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("AAPL"));
    model->setDataType(QStringLiteral("20000"));
    model->setMarketType(2);
    model->setStockType(stockType);
    model->setPreClosePrice(QStringLiteral("189.70"));
    return model;
}

// The random walk of the minutes, from 189.70, the same sequence on every run.
struct MinuteWalk {
    std::mt19937 rng{20261217};
    std::normal_distribution<double> move{0, 0.04};
    std::uniform_int_distribution<int> volume{100, 90000};
    double price = 189.70;

    // The clock time "hh:mm" of minute i of a day that starts at 16:00 (the US after-hours).
    static QString clockOf(int i)
    {
        return QStringLiteral("%1:%2").arg((16 + i / 60) % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10,
                                                                                          QLatin1Char('0'));
    }

    // Appends the next `count` minutes, each with the running average of the minutes appended by
    // this call, dated by `dateOf(i)`.
    template <typename Records>
    void appendMinutes(Records& records, int count, const std::function<QString(int)>& dateOf)
    {
        double sumPv = 0, sumV = 0;
        for (int i = 0; i < count; ++i) {
            price = std::max(1.0, price + move(rng));
            const int v = volume(rng);
            sumPv += price * v;
            sumV += v;
            auto r = std::make_shared<TimeChartRecordEntity>();
            r->price = QString::number(price, 'f', 2);
            r->avgPrice = QString::number(sumPv / sumV, 'f', 3);
            r->volume = QString::number(v);
            r->date = dateOf(i);
            records << r;
        }
    }
};

} // namespace qv::bench
