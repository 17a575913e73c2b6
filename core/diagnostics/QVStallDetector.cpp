#include "core/diagnostics/QVStallDetector.h"

#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The signal that asks the main thread for its stack (SIGURG: ignored by default, used by nothing
// else of ours).
constexpr int kStackSignal = SIGURG;
constexpr int kMaxFrames = 64;

// What the handler touches: plain memory made before any signal can come, and lock-free atomics.
// The states of one capture: the watcher asks, the handler fills the frames and answers.
enum CaptureState : int { Idle = 0, Wanted = 1, Taking = 2, Taken = 3 };
std::atomic<int> g_capture{Idle};
void* g_frames[kMaxFrames];
std::atomic<int> g_frameCount{0};
pthread_t g_mainThread;
struct sigaction g_previousAction;
char g_header[160];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");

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

// Runs on the stalled main thread. Only async-signal-safe work: backtrace() was called once at
// start, so its unwinder is loaded and it neither allocates nor loads here; errno is kept for the
// code the signal interrupted. A signal that nobody asked for (late, or sent by someone else)
// does nothing.
void onStackSignal(int)
{
    const int savedErrno = errno;
    int expected = Wanted;
    if (g_capture.compare_exchange_strong(expected, Taking)) {
        g_frameCount.store(::backtrace(g_frames, kMaxFrames));
        g_capture.store(Taken);
    }
    errno = savedErrno;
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
    // The first backtrace() loads the unwinder (an allocation and a library load): done here, on
    // the main thread, never in the handler.
    void* warm[2];
    ::backtrace(warm, 2);
    std::snprintf(g_header, sizeof g_header,
                  "stall: the main thread's event loop has not turned for over %d ms; its stack:\n", m_limitMs);
    g_capture = Idle;
    struct sigaction sa = {};
    sa.sa_handler = onStackSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(kStackSignal, &sa, &g_previousAction);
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
    // A capture the handler has not begun is called off; one it has begun ends on its own (it
    // touches only the buffers above, which stay).
    int expected = Wanted;
    g_capture.compare_exchange_strong(expected, Idle);
    ::sigaction(kStackSignal, &g_previousAction, nullptr);
    delete m_beat;
    m_beat = nullptr;
}

void QVStallDetector::reportStack()
{
    // Ask the main thread for its stack and wait (bounded) for the handler's answer: a thread
    // blocked in a system call still takes the signal at once, SA_RESTART resumes its call.
    g_capture = Wanted;
    ::pthread_kill(g_mainThread, kStackSignal);
    for (int i = 0; i < 200 && g_capture.load() != Taken; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    writeText(g_header);
    int expected = Taken;
    if (g_capture.compare_exchange_strong(expected, Idle)) {
        const int count = g_frameCount.load();
        ::backtrace_symbols_fd(g_frames, count, STDERR_FILENO);
        m_lastDepth = count;
    } else {
        // No answer: the capture is called off unless the handler is inside it now, in which
        // case the next report waits for it to end.
        expected = Wanted;
        g_capture.compare_exchange_strong(expected, Idle);
        writeText("stall: (the main thread did not give its stack)\n");
        m_lastDepth = 0;
    }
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
        if (g_capture.load() == Taking)
            continue; // a late handler of the last report is still running
        reportedTurn = last;
        reportStack();
        ++m_reported;
    }
}
