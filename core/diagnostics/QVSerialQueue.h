#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// A serial work queue on its own thread. Work queued from the queue's own thread runs inline,
// so a step that calls another step never waits for itself.
class SerialQueue {
public:
    explicit SerialQueue(QString label);
    ~SerialQueue(); // runs what is queued, then stops

    const QString& label() const { return m_label; }
    bool isCurrent() const { return std::this_thread::get_id() == m_worker.get_id(); }

    void async(std::function<void()> work);
    // Runs the work on the queue and waits for it.
    void sync(const std::function<void()>& work);
    // Waits until everything queued so far has run.
    void waitUntilIdle();

private:
    void run();

    QString m_label;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_work;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace qv
