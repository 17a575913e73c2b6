#include "core/diagnostics/QVStallDetector.h"

#include <QTimer>

#include <chrono>
#include <cstring>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The signal that asks the main thread for its stack (SIGURG: ignored by default, used by nothing
// else of ours).
constexpr int kStackSignal = SIGURG;
pthread_t g_mainThread;
std::atomic<bool> g_stackWanted{false};

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeText(const char* text)
{
    const ssize_t n = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)n;
}

// Runs on the stalled main thread: only calls that are safe in a signal handler (backtrace was
// called once before, so its library is loaded).
void onStackSignal(int)
{
    if (!g_stackWanted.exchange(false))
        return;
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    writeText("stall: the main thread's event loop has not turned for over 100 ms; its stack:\n");
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

} // namespace

QVStallDetector::QVStallDetector(int limitMs, QObject* parent) : QObject(parent), m_limitMs(limitMs) {}

QVStallDetector::~QVStallDetector()
{
    stop();
}

void QVStallDetector::start()
{
    if (m_running.exchange(true))
        return;
    g_mainThread = ::pthread_self();
    void* warm[1];
    ::backtrace(warm, 1);
    struct sigaction sa = {};
    sa.sa_handler = onStackSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(kStackSignal, &sa, nullptr);
    m_lastTurnMs = steadyMs();
    m_beat = new QTimer(this);
    m_beat->setTimerType(Qt::PreciseTimer);
    m_beat->setInterval(m_limitMs / 4);
    connect(m_beat, &QTimer::timeout, this, [this] { m_lastTurnMs = steadyMs(); });
    m_beat->start();
    m_watcher = std::thread([this] { watch(); });
}

void QVStallDetector::stop()
{
    if (!m_running.exchange(false))
        return;
    if (m_watcher.joinable())
        m_watcher.join();
    delete m_beat;
    m_beat = nullptr;
}

void QVStallDetector::watch()
{
    // The turn the current stall was reported for: one report per stall.
    qint64 reportedTurn = -1;
    while (m_running.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_limitMs / 4));
        const qint64 last = m_lastTurnMs.load();
        // The beat itself comes every quarter of the limit: a loop that turns is never later than
        // that plus the limit.
        if (steadyMs() - last <= m_limitMs + m_limitMs / 4 || last == reportedTurn)
            continue;
        reportedTurn = last;
        ++m_reported;
        g_stackWanted = true;
        ::pthread_kill(g_mainThread, kStackSignal);
    }
}
