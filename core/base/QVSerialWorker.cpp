#include "core/base/QVSerialWorker.h"

namespace qv {

SerialWorker::~SerialWorker()
{
    wait();
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
        m_jobOrStop.store(true, std::memory_order_release);
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SerialWorker::run(std::function<void(bool)> job)
{
    wait();
    {
        std::unique_lock lock(m_lock);
        m_job = std::move(job);
        m_pending = true;
        m_jobOrStop.store(true, std::memory_order_release);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
    }
    m_changed.notify_all();
}

void SerialWorker::wait()
{
    std::unique_lock lock(m_lock);
    if (m_pending && m_job) {
        // Not taken up yet: run it here.
        std::function<void(bool)> job = std::move(m_job);
        m_job = nullptr;
        m_jobOrStop.store(false, std::memory_order_relaxed);
        lock.unlock();
        job(false);
        job = nullptr;
        lock.lock();
        m_pending = false;
        lock.unlock();
        m_changed.notify_all();
        return;
    }
    m_changed.wait(lock, [this] { return !m_pending; });
}

bool SerialWorker::busy() const
{
    std::lock_guard lock(m_lock);
    return m_pending;
}

void SerialWorker::expect(std::chrono::microseconds within)
{
    {
        std::lock_guard lock(m_lock);
        if (m_stop)
            return;
        m_expectUntil = std::chrono::steady_clock::now() + within;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
    }
    m_changed.notify_all();
}

void SerialWorker::watchUntil(std::chrono::steady_clock::time_point deadline)
{
    while (!m_jobOrStop.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }
}

void SerialWorker::loop()
{
    for (;;) {
        std::function<void(bool)> job;
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_stop || (m_pending && m_job) || m_expectUntil; });
            if (m_stop)
                return;
            if (!(m_pending && m_job)) {
                // A job is expected: watched for awake, then taken as any other.
                const auto deadline = *m_expectUntil;
                m_expectUntil.reset();
                lock.unlock();
                watchUntil(deadline);
                continue;
            }
            job = std::move(m_job);
            m_job = nullptr;
            m_jobOrStop.store(false, std::memory_order_relaxed);
            m_expectUntil.reset();
        }
        job(true);
        // What the job holds is let go of before the caller hears it is done: the caller may
        // rely on being the last to hold it.
        job = nullptr;
        {
            std::lock_guard lock(m_lock);
            m_pending = false;
        }
        m_changed.notify_all();
    }
}

} // namespace qv
