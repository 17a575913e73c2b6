// Watches the event loop's turns: a timer on the loop notes how late each of its ticks comes, the
// largest gap and how many passed 100 ms and a second, and a gap of a second or more is logged
// with what the loop's thread did meanwhile (the processor time it ran, how often it waited of
// itself, for how many pages read back from disk, and how often it was put aside for another
// thread): a loop busy working, blocked in a call or on its own memory, or starved of a processor.
// Besides, a sentry thread looks at the loop's thread every 100 ms while it is 500 ms late or more
// (its state, the kernel function it waits in, its system call), and once it turns again one line
// tells what it was seen doing.
#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sys/types.h>

namespace backend {

class LoopWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 20;
    static constexpr qint64 kLoggedGapMs = 1000;

    // Starts the watch on this thread (once; the back end's program calls it).
    static void start();
    // Stops the sentry thread and waits for it (the program calls it as its loop has ended,
    // before anything the thread reads is gone).
    static void stop();
    // What it saw since its start: {"largestMs", "over100Ms", "over1s", "largestCpuMs",
    // "largestVoluntary", "largestInvoluntary", "largestPagesFromDisk"} (the last four of the
    // largest gap); empty when
    // not started.
    static QJsonObject figures();
    // Starts the figures anew (a measurement's start).
    static void reset();

private:
    LoopWatch();
    void tick();
    void watch(); // the sentry thread's loop

    std::atomic<qint64> m_tickAtMs{0};
    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    bool m_stopping = false;
    std::thread m_sentry;
    pid_t m_loopThread = 0;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_lastCpuNs = 0;
    long m_lastVoluntary = 0;
    long m_lastInvoluntary = 0;
    long m_lastPagesFromDisk = 0;
    qint64 m_largestUs = 0;
    qint64 m_largestCpuUs = 0;
    long m_largestVoluntary = 0;
    long m_largestInvoluntary = 0;
    long m_largestPagesFromDisk = 0;
    qint64 m_over100 = 0;
    qint64 m_over1s = 0;
};

} // namespace backend
