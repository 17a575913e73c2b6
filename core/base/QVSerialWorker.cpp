#include "core/base/QVSerialWorker.h"

namespace qv {

SerialWorker::~SerialWorker()
{
    wait();
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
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

void SerialWorker::loop()
{
    for (;;) {
        std::function<void(bool)> job;
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_stop || (m_pending && m_job); });
            if (m_stop)
                return;
            job = std::move(m_job);
            m_job = nullptr;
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
