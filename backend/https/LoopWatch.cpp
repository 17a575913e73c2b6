/*
 * Measures how late the event loop turns and gathers what its thread was doing meanwhile. A timer
 * on the loop's thread calls tick(), which compares clock and thread counters with those of the
 * tick before and publishes its time in m_tickAtMs. The sentry thread reads that time and, once it
 * is too old, samples the loop's thread through /proc. The figures are plain fields without a
 * lock, so start(), reset() and figures() belong on the loop's thread with tick(). The one
 * instance is kept after stop(), so its figures can still be read.
 */
#include "backend/https/LoopWatch.h"

#include "core/base/QVLogging.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <thread>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace backend {

namespace {
LoopWatch* g_watch = nullptr;

struct ThreadUse {
    qint64 cpuNs = 0;
    long voluntary = 0;
    long involuntary = 0;
    long pagesFromDisk = 0;
};

// A steady clock, which both threads read: setting the wall clock does not make the loop look late
// to the sentry.
qint64 watchNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What a thread of this process is doing: its state, the kernel function it waits in and its
// system call's number ("R", "S futex_wait_queue 202", ...).
QString threadDoing(pid_t tid)
{
    const QString dir = QStringLiteral("/proc/self/task/%1/").arg(tid);
    const auto read = [&dir](const char* name) {
        QFile f(dir + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(256)).trimmed() : QString();
    };
    const QString stat = read("stat");
    // The thread's name stands in parentheses and may itself hold spaces or a ")", so the state is
    // looked for after the last one: "12 (a) b) S 1" gives "S".
    const qsizetype close = stat.lastIndexOf(u')');
    const QString state = close < 0 ? QStringLiteral("?") : stat.mid(close + 2, 1);
    if (state == u"R")
        return state;
    const QString wchan = read("wchan");
    const QString call = read("syscall").section(u' ', 0, 0);
    return state + u' ' + (wchan.isEmpty() || wchan == u"0" ? QStringLiteral("-") : wchan) + u' ' + call;
}

// Counts for the calling thread alone, so it tells of the loop only when called on the loop's
// thread, as the constructor and tick() do.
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
        use.pagesFromDisk = ru.ru_majflt;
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
    m_lastPagesFromDisk = use.pagesFromDisk;
    m_loopThread = ::gettid();
    // Set before the sentry starts: with the initial 0 its first look would take the loop for late
    // since the clock's beginning. m_loopThread has to be known by then too.
    m_tickAtMs.store(watchNowMs(), std::memory_order_relaxed);
    m_timer.start();
    m_sentry = std::thread([this] { watch(); });
}

void LoopWatch::watch()
{
    QMap<QString, int> seen;
    qint64 lateSince = -1;
    for (;;) {
        {
            // The pause between two looks, which stop() cuts short. The lock is held for the wait
            // alone, not while /proc is read.
            std::unique_lock lock(m_stopMutex);
            if (m_stopWake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopping; }))
                return;
        }
        const qint64 tickAt = m_tickAtMs.load(std::memory_order_relaxed);
        const qint64 late = watchNowMs() - tickAt;
        // The same state seen again adds to its count. A loop stuck for 1.2 s is sampled about
        // seven times, from 500 ms on, and told as "7 x S ..." at the first look after it ticks
        // again.
        if (late >= 500) {
            lateSince = tickAt;
            seen[threadDoing(m_loopThread)] += 1;
            continue;
        }
        if (seen.isEmpty() || tickAt == lateSince)
            continue;
        QStringList told;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            told << QStringLiteral("%1 x %2").arg(it.value()).arg(it.key());
        qCWarning(lcBackend).noquote() << "the event loop's thread, while it was late by half a second or more, was seen:"
                                       << told.join(QStringLiteral(", "));
        seen.clear();
    }
}

void LoopWatch::start()
{
    // A second call changes nothing, nor does one after stop(): the instance is still there, and
    // its timer and sentry stay stopped.
    if (!g_watch)
        g_watch = new LoopWatch;
}

void LoopWatch::stop()
{
    if (!g_watch || !g_watch->m_sentry.joinable())
        return;
    {
        // Set under the mutex so that the sentry cannot check the flag, miss the wake-up and then
        // wait out its full 100 ms.
        std::lock_guard lock(g_watch->m_stopMutex);
        g_watch->m_stopping = true;
    }
    g_watch->m_stopWake.notify_all();
    g_watch->m_sentry.join();
    g_watch->m_timer.stop();
}

void LoopWatch::tick()
{
    m_tickAtMs.store(watchNowMs(), std::memory_order_relaxed);
    const qint64 now = m_clock.nsecsElapsed();
    // Only the time beyond the interval counts: ticks 120 ms apart make a gap of 100 ms, which is
    // just enough for m_over100. A tick that comes early counts as 0. The processor time below
    // covers the whole 120 ms.
    const qint64 gapUs = std::max<qint64>(0, (now - m_lastNs) / 1000 - kTickMs * 1000);
    m_lastNs = now;
    const ThreadUse use = threadUse();
    const qint64 cpuUs = (use.cpuNs - m_lastCpuNs) / 1000;
    const long voluntary = use.voluntary - m_lastVoluntary, involuntary = use.involuntary - m_lastInvoluntary;
    m_lastCpuNs = use.cpuNs;
    m_lastVoluntary = use.voluntary;
    m_lastInvoluntary = use.involuntary;
    const long pagesFromDisk = use.pagesFromDisk - m_lastPagesFromDisk;
    m_lastPagesFromDisk = use.pagesFromDisk;
    m_over100 += gapUs >= 100 * 1000;
    m_over1s += gapUs >= 1000 * 1000;
    // The counters are taken over together, so they all describe this one gap and are not each a
    // maximum of their own.
    if (gapUs > m_largestUs) {
        m_largestUs = gapUs;
        m_largestCpuUs = cpuUs;
        m_largestVoluntary = voluntary;
        m_largestInvoluntary = involuntary;
        m_largestPagesFromDisk = pagesFromDisk;
    }
    if (gapUs >= kLoggedGapMs * 1000)
        qCWarning(lcBackend).noquote() << QStringLiteral("the event loop did not turn for %1 ms: its thread ran %2 ms of them, "
                                                         "waited of itself %3 times (for %4 pages read from disk) and was "
                                                         "put aside %5 times")
                                              .arg(gapUs / 1000)
                                              .arg(cpuUs / 1000)
                                              .arg(voluntary)
                                              .arg(pagesFromDisk)
                                              .arg(involuntary);
}

void LoopWatch::reset()
{
    if (!g_watch)
        return;
    // The m_last values stay: the next tick still needs them for its differences, so a gap under
    // way at the reset goes into the new figures in full.
    LoopWatch& w = *g_watch;
    w.m_largestUs = w.m_largestCpuUs = 0;
    w.m_largestVoluntary = w.m_largestInvoluntary = w.m_largestPagesFromDisk = 0;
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
            {QStringLiteral("largestInvoluntary"), qint64(w.m_largestInvoluntary)},
            {QStringLiteral("largestPagesFromDisk"), qint64(w.m_largestPagesFromDisk)}};
}

} // namespace backend
