/*
 * Runs a block repeatedly on a thread of its own. Start, pause and cancel change flags under
 * m_mutex and wake run, which sleeps on m_wake until the next due time or a change of state. The
 * block is therefore called on the timer's thread, not on the one that started it.
 */
#include "net/socket/QVGCDSourceTimer.h"

#include <chrono>

std::unique_ptr<QVGCDSourceTimer> QVGCDSourceTimer::timerWithTimeInterval(double seconds, Block block)
{
    return timerWithTimeInterval(seconds, 0, std::move(block));
}

std::unique_ptr<QVGCDSourceTimer> QVGCDSourceTimer::timerWithTimeInterval(double seconds, double leeway, Block block)
{
    // There is no timer without a block, so callers have to expect a null result.
    if (!block)
        return nullptr;
    return std::make_unique<QVGCDSourceTimer>(seconds, leeway > 0 ? leeway : 0, std::move(block));
}

QVGCDSourceTimer::QVGCDSourceTimer(double seconds, double leeway, Block block)
    : m_interval(seconds), m_leeway(leeway), m_block(std::make_shared<Block>(std::move(block)))
{
}

QVGCDSourceTimer::~QVGCDSourceTimer()
{
    cancelSourceTimer();
    if (m_thread.joinable()) {
        if (std::this_thread::get_id() == m_thread.get_id())
            m_thread.detach(); // destroyed from inside its own block
        else
            m_thread.join();
    }
}

double QVGCDSourceTimer::timerInterval() const
{
    std::lock_guard lock(m_mutex);
    // Zero and negative intervals count as 0.02 seconds; run applies the same rule to the stored
    // value.
    return m_interval > 0 ? m_interval : 0.02;
}

void QVGCDSourceTimer::setTimerInterval(double seconds)
{
    std::lock_guard lock(m_mutex);
    // Does not wake the thread: the wait in progress keeps its due time, and the new interval
    // counts from the next event on.
    m_interval = seconds;
}

double QVGCDSourceTimer::leeway() const
{
    std::lock_guard lock(m_mutex);
    return m_leeway > 0 ? m_leeway : 0.001;
}

void QVGCDSourceTimer::setLeeway(double seconds)
{
    std::lock_guard lock(m_mutex);
    m_leeway = seconds;
}

void QVGCDSourceTimer::setTimerBlock(Block block)
{
    std::lock_guard lock(m_mutex);
    m_block = std::make_shared<Block>(std::move(block));
}

bool QVGCDSourceTimer::isSourceTimerWorking() const
{
    std::lock_guard lock(m_mutex);
    return m_working;
}

bool QVGCDSourceTimer::hasSource() const
{
    std::lock_guard lock(m_mutex);
    return m_hasSource;
}

int QVGCDSourceTimer::resumeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_resumes;
}

int QVGCDSourceTimer::suspendCount() const
{
    std::lock_guard lock(m_mutex);
    return m_suspends;
}

void QVGCDSourceTimer::startSourceTimer()
{
    std::unique_lock lock(m_mutex);
    if (m_working)
        return;
    m_working = true;
    ++m_resumes;
    if (!m_hasSource) {
        // A new source: its start time is now, so the first event comes at once.
        m_hasSource = true;
        m_cancelled = false;
        if (m_thread.joinable()) {
            // A previous run that was cancelled from inside its own block.
            lock.unlock();
            m_thread.join();
            lock.lock();
        }
        m_thread = std::thread([this] { run(); });
        // The new thread first waits for m_mutex, held here until the method returns, so the id is
        // set before a block could call cancelSourceTimer and be compared with it.
        m_threadId = m_thread.get_id();
    }
    m_wake.notify_all();
}

// Does not wait for a block that is already running; that call finishes, and no further one starts
// until the timer is resumed.
void QVGCDSourceTimer::pauseSourceTimer()
{
    std::lock_guard lock(m_mutex);
    if (!m_working)
        return;
    m_working = false;
    ++m_suspends;
    m_wake.notify_all();
}

void QVGCDSourceTimer::cancelSourceTimer()
{
    std::unique_lock lock(m_mutex);
    if (!m_hasSource)
        return;
    m_hasSource = false;
    m_cancelled = true;
    m_working = false;
    m_wake.notify_all();
    if (std::this_thread::get_id() == m_threadId) {
        // Cancelled from inside the block: the run ends when the block returns and the thread is
        // joined by the next start or by the destructor.
        return;
    }
    // Released before joining because run needs the mutex to see m_cancelled; joining with it held
    // would deadlock.
    lock.unlock();
    if (m_thread.joinable())
        m_thread.join();
}

void QVGCDSourceTimer::run()
{
    using clock = std::chrono::steady_clock;
    std::unique_lock lock(m_mutex);
    auto next = clock::now();
    while (!m_cancelled) {
        if (!m_working) {
            // The due time is kept during a pause. With an event due at 1 s, a resume at 0.6 s
            // still fires at 1 s, while one at 3 s fires at once.
            m_wake.wait(lock, [this] { return m_cancelled || m_working; });
            if (m_cancelled)
                break;
            // Resuming after a pause: the missed event comes at once.
            next = std::min(next, clock::now());
        }
        // True means that the state changed and the flags are to be looked at again; false means
        // that the due time was reached.
        if (m_wake.wait_until(lock, next, [this] { return m_cancelled || !m_working; }))
            continue;
        const auto interval = std::chrono::duration<double>(m_interval > 0 ? m_interval : 0.02);
        // Counted from the due time and not from the present, so small delays in waking do not add
        // up.
        next += std::chrono::duration_cast<clock::duration>(interval);
        if (next < clock::now())
            next = clock::now(); // do not pile up events after a slow block
        // The shared copy keeps the block alive if setTimerBlock replaces it during the call. The
        // call is made without the lock, since the block may use the timer's own methods, which
        // take the same non-recursive mutex.
        const auto block = m_block;
        lock.unlock();
        if (block && *block)
            (*block)(*this);
        lock.lock();
    }
}
