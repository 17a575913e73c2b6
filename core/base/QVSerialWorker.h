#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// One long-lived thread that runs jobs one at a time, in the order they were handed over, for
// work a widget splits off its paint and joins before the paint ends. Keeping the same thread for
// the same owner matters for painting: text laid out on a thread keeps that thread's font engines,
// so a cache of laid-out texts stays valid only on the thread that filled it.
//
// Everything the caller wrote before run() or queue() is visible to the job; everything the job
// wrote is visible to the caller once wait() returns, and the job object (with what it captured)
// is gone by then. A job the thread has not taken up by the time the
// caller waits runs on the caller's thread instead (a busy machine may not schedule the worker in
// time; the caller then loses nothing by having handed the job over). The job is told which
// thread runs it. The thread starts with the first job and ends with the object (after the job
// in hand).
class SerialWorker {
public:
    SerialWorker() = default;
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Hands job to the thread (its argument: true on the worker thread, false on the caller's).
    // The jobs still running or waiting are waited for first.
    void run(std::function<void(bool onWorker)> job);
    // Hands job over behind the jobs still running or waiting, without waiting for them: it runs
    // once they are done (on the worker as a rule: the worker goes from one to the next).
    void queue(std::function<void(bool onWorker)> job);
    // Returns once no job is running or waiting (at once when none was handed over); runs the
    // jobs not yet taken up itself, in their order. True when a job was still running on the
    // thread: the caller waited for it. One caller thread.
    bool wait();
    // Whether a job was handed over and wait() has not yet seen it finish.
    bool busy() const;
    // Tells the thread a job follows shortly (from work the caller does first): a sleeping thread
    // wakes now and watches for the job for a while, so that the job starts without the wake-up's
    // delay, which on a machine that parks idle processors can take longer than the job. Nothing
    // happens before the first job (there is no thread yet) or while a job is handed over.
    void expect();

private:
    void loop();
    // m_state from the jobs and whether one runs (under the lock).
    void publishState();

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void(bool)>> m_jobs; // handed over, not taken up yet
    bool m_running = false;                       // a job taken up and not finished
    bool m_stop = false;
    // Where the jobs stand, for the side that watches for the other instead of sleeping (written
    // under the lock, read without it); and how many sleep on m_changed (a change with nobody
    // asleep wakes nobody).
    enum State : int { kIdle, kHanded, kTaken };
    std::atomic<int> m_state{kIdle};
    std::atomic<int> m_sleepers{0};
    std::atomic<bool> m_stopping{false};
    bool m_expected = false; // expect() since the thread last looked (under the lock)
    std::thread m_thread;
};

} // namespace qv
