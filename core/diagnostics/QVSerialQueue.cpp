/*
 * Runs work items one at a time, in the order queued, on a single worker thread. async() appends
 * to a deque and wakes run(), which takes an item out under the mutex but runs it with the mutex
 * released, so other threads can queue more meanwhile. sync() is an async() item that signals its
 * waiting caller. The destructor lets the deque drain before it joins the thread.
 */
#include "core/diagnostics/QVSerialQueue.h"

namespace qv {

SerialQueue::SerialQueue(QString label) : m_label(std::move(label))
{
    m_worker = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void SerialQueue::async(std::function<void()> work)
{
    if (isCurrent()) {
        work();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(work));
    }
    m_cv.notify_one();
}

void SerialQueue::sync(const std::function<void()>& work)
{
    if (isCurrent()) {
        work();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool done = false;
    async([&] {
        work();
        // done is set and signalled under the lock, so the waiting caller cannot return and
        // destroy these locals while they are in use.
        std::lock_guard lock(doneMutex);
        done = true;
        doneCv.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneCv.wait(lock, [&] { return done; });
}

void SerialQueue::waitUntilIdle()
{
    if (isCurrent())
        return;
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_work.empty() && !m_busy; });
}

void SerialQueue::run()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            m_cv.wait(lock, [this] { return m_stop || !m_work.empty(); });
            if (m_work.empty()) {
                m_idle.notify_all();
                return; // stopping and drained
            }
            work = std::move(m_work.front());
            m_work.pop_front();
            // Set in the same locked step as the pop; otherwise waitUntilIdle() could see an empty
            // deque while this item has yet to run.
            m_busy = true;
        }
        work();
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
            if (m_work.empty())
                m_idle.notify_all();
        }
    }
}

} // namespace qv
