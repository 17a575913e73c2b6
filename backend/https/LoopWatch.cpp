#include "backend/https/LoopWatch.h"

#include "core/base/QVLogging.h"

#include <algorithm>

#include <sys/resource.h>
#include <time.h>

namespace backend {

namespace {
LoopWatch* g_watch = nullptr;

struct ThreadUse {
    qint64 cpuNs = 0;
    long voluntary = 0;
    long involuntary = 0;
};

ThreadUse threadUse()
{
    ThreadUse use;
    timespec ts{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
        use.cpuNs = qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    rusage ru{};
    if (::getrusage(RUSAGE_THREAD, &ru) == 0) {
        use.voluntary = ru.ru_nvcsw;
        use.involuntary = ru.ru_nivcsw;
    }
    return use;
}
} // namespace

LoopWatch::LoopWatch()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &LoopWatch::tick);
    m_clock.start();
    const ThreadUse use = threadUse();
    m_lastCpuNs = use.cpuNs;
    m_lastVoluntary = use.voluntary;
    m_lastInvoluntary = use.involuntary;
    m_timer.start();
}

void LoopWatch::start()
{
    if (!g_watch)
        g_watch = new LoopWatch;
}

void LoopWatch::tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 gapUs = std::max<qint64>(0, (now - m_lastNs) / 1000 - kTickMs * 1000);
    m_lastNs = now;
    const ThreadUse use = threadUse();
    const qint64 cpuUs = (use.cpuNs - m_lastCpuNs) / 1000;
    const long voluntary = use.voluntary - m_lastVoluntary, involuntary = use.involuntary - m_lastInvoluntary;
    m_lastCpuNs = use.cpuNs;
    m_lastVoluntary = use.voluntary;
    m_lastInvoluntary = use.involuntary;
    m_over100 += gapUs >= 100 * 1000;
    m_over1s += gapUs >= 1000 * 1000;
    if (gapUs > m_largestUs) {
        m_largestUs = gapUs;
        m_largestCpuUs = cpuUs;
        m_largestVoluntary = voluntary;
        m_largestInvoluntary = involuntary;
    }
    if (gapUs >= kLoggedGapMs * 1000)
        qCWarning(lcBackend).noquote() << QStringLiteral("the event loop did not turn for %1 ms: its thread ran %2 ms of them, "
                                                         "waited of itself %3 times and was put aside %4 times")
                                              .arg(gapUs / 1000)
                                              .arg(cpuUs / 1000)
                                              .arg(voluntary)
                                              .arg(involuntary);
}

void LoopWatch::reset()
{
    if (!g_watch)
        return;
    LoopWatch& w = *g_watch;
    w.m_largestUs = w.m_largestCpuUs = 0;
    w.m_largestVoluntary = w.m_largestInvoluntary = 0;
    w.m_over100 = w.m_over1s = 0;
}

QJsonObject LoopWatch::figures()
{
    if (!g_watch)
        return {};
    const LoopWatch& w = *g_watch;
    return {{QStringLiteral("largestMs"), double(w.m_largestUs) / 1000},
            {QStringLiteral("over100Ms"), w.m_over100},
            {QStringLiteral("over1s"), w.m_over1s},
            {QStringLiteral("largestCpuMs"), double(w.m_largestCpuUs) / 1000},
            {QStringLiteral("largestVoluntary"), qint64(w.m_largestVoluntary)},
            {QStringLiteral("largestInvoluntary"), qint64(w.m_largestInvoluntary)}};
}

} // namespace backend
