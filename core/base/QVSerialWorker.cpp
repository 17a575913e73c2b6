#include "core/base/QVSerialWorker.h"

#include <chrono>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qv {

namespace {

// How long a side that expects the other soon watches for it before it sleeps. Putting a thread
// to sleep and waking it costs tens of microseconds on a quiet machine and milliseconds on a busy
// one; a paint hands jobs over and joins them within a millisecond or two.
constexpr auto kWorkerWatch = std::chrono::microseconds(300);
constexpr auto kCallerWatch = std::chrono::microseconds(2000);
// How long a thread told a job is coming watches for it: the caller's work before handing it
// over, a millisecond as a rule.
constexpr auto kExpectedWatch = std::chrono::microseconds(3000);

inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Watches until done() holds or the time is up (checking the clock every few rounds, and letting
// other threads run between rounds so that a machine with fewer cores than threads still gets the
// watched thread scheduled). True when done() held.
template <typename Done>
bool watch(std::chrono::microseconds limit, Done done)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (int round = 0;; ++round) {
        for (int i = 0; i < 64; ++i) {
            if (done())
                return true;
            relax();
        }
        if (round % 4 == 3) {
            if (std::chrono::steady_clock::now() >= until)
                return done();
            std::this_thread::yield();
        }
    }
}

} // namespace

SerialWorker::~SerialWorker()
{
    wait();
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
        m_stopping.store(true, std::memory_order_relaxed);
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SerialWorker::run(std::function<void(bool)> job)
{
    wait();
    queue(std::move(job));
}

void SerialWorker::publishState()
{
    m_state.store(m_running ? kTaken : m_jobs.empty() ? kIdle : kHanded, std::memory_order_release);
}

void SerialWorker::queue(std::function<void(bool)> job)
{
    bool sleepers = false;
    {
        std::unique_lock lock(m_lock);
        m_jobs.push_back(std::move(job));
        publishState();
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
        // A worker watching for the job needs no wake-up.
        sleepers = m_sleepers.load(std::memory_order_relaxed) > 0;
    }
    if (sleepers)
        m_changed.notify_all();
}

bool SerialWorker::wait()
{
    bool waited = false;
    std::unique_lock lock(m_lock);
    for (;;) {
        if (!m_running) {
            if (m_jobs.empty())
                return waited;
            // Not taken up yet: run it here.
            std::function<void(bool)> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_running = true;
            publishState();
            lock.unlock();
            job(false);
            job = nullptr;
            lock.lock();
            m_running = false;
            publishState();
            const bool sleepers = m_sleepers.load(std::memory_order_relaxed) > 0;
            if (sleepers) {
                lock.unlock();
                m_changed.notify_all();
                lock.lock();
            }
            continue;
        }
        // Running on the worker: it ends soon, as a rule; watch for that before sleeping on it.
        waited = true;
        lock.unlock();
        const bool seen = watch(kCallerWatch, [this] { return m_state.load(std::memory_order_acquire) != kTaken; });
        // The worker's writes are visible through the state; the lock is taken again so that the
        // worker is out of its critical section before the caller goes on.
        lock.lock();
        if (!seen && m_running) {
            m_sleepers.fetch_add(1, std::memory_order_acq_rel);
            m_changed.wait(lock, [this] { return !m_running; });
            m_sleepers.fetch_sub(1, std::memory_order_acq_rel);
        }
    }
}

void SerialWorker::expect()
{
    bool sleepers = false;
    {
        std::lock_guard lock(m_lock);
        if (!m_thread.joinable() || m_stop || m_running || !m_jobs.empty())
            return;
        m_expected = true;
        sleepers = m_sleepers.load(std::memory_order_relaxed) > 0;
    }
    if (sleepers)
        m_changed.notify_all();
}

bool SerialWorker::busy() const
{
    std::lock_guard lock(m_lock);
    return m_running || !m_jobs.empty();
}

void SerialWorker::loop()
{
    std::unique_lock lock(m_lock, std::defer_lock);
    const auto handedOrStopping = [this] {
        return m_state.load(std::memory_order_acquire) == kHanded || m_stopping.load(std::memory_order_relaxed);
    };
    for (;;) {
        // A job often follows the last one within a few hundred microseconds: watch for it
        // before sleeping.
        watch(kWorkerWatch, handedOrStopping);
        lock.lock();
        const auto ready = [this] { return m_stop || m_expected || (!m_running && !m_jobs.empty()); };
        if (!ready()) {
            m_sleepers.fetch_add(1, std::memory_order_acq_rel);
            m_changed.wait(lock, ready);
            m_sleepers.fetch_sub(1, std::memory_order_acq_rel);
        }
        if (std::exchange(m_expected, false) && !m_stop && m_jobs.empty()) {
            lock.unlock();
            watch(kExpectedWatch, handedOrStopping);
            lock.lock();
        }
        if (!m_stop && !m_running && !m_jobs.empty()) {
            m_running = true;
            publishState();
            // From one job straight to the next one handed over meanwhile: the caller sees the
            // jobs running until the last one is done.
            do {
                std::function<void(bool)> job = std::move(m_jobs.front());
                m_jobs.pop_front();
                lock.unlock();
                job(true);
                // What the job holds is let go of before the caller hears it is done: the caller
                // may rely on being the last to hold it.
                job = nullptr;
                lock.lock();
            } while (!m_stop && !m_jobs.empty());
            m_running = false;
            publishState();
            if (m_sleepers.load(std::memory_order_relaxed) > 0) {
                lock.unlock();
                m_changed.notify_all();
                lock.lock();
            }
        }
        if (m_stop)
            return;
        lock.unlock();
    }
}

} // namespace qv
