#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A small repeating timer whose block runs on a background thread at a fixed interval; it can be
// paused and resumed and stops for good when cancelled or destroyed. The block must move any work
// on main-thread state to the main thread itself.
class QVGCDSourceTimer {
public:
    using Block = std::function<void(QVGCDSourceTimer&)>;

    // Null when the block is missing. The leeway is kept only when above 0.
    static std::unique_ptr<QVGCDSourceTimer> timerWithTimeInterval(double seconds, Block block);
    static std::unique_ptr<QVGCDSourceTimer> timerWithTimeInterval(double seconds, double leeway, Block block);

    QVGCDSourceTimer(double seconds, double leeway, Block block);
    ~QVGCDSourceTimer();
    QVGCDSourceTimer(const QVGCDSourceTimer&) = delete;
    QVGCDSourceTimer& operator=(const QVGCDSourceTimer&) = delete;

    // Starts or resumes (the first event comes at once); nothing when already running.
    void startSourceTimer();
    // Suspends; nothing when not running.
    void pauseSourceTimer();
    // Stops for good; a later start begins a new run.
    void cancelSourceTimer();

    bool isSourceTimerWorking() const;
    bool hasSource() const;
    // Seconds between events; 0.02 when the stored value is zero or negative.
    double timerInterval() const;
    void setTimerInterval(double seconds);
    // Allowed lateness; 0.001 when the stored value is zero or negative.
    double leeway() const;
    void setLeeway(double seconds);
    void setTimerBlock(Block block);
    // How often the source was resumed and suspended (balanced use of the source).
    int resumeCount() const;
    int suspendCount() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    std::thread::id m_threadId;
    // Written under m_mutex and read by the timer thread's waits under it too.
    bool m_working = false;
    bool m_cancelled = false;
    bool m_hasSource = false;
    double m_interval = 0;
    double m_leeway = 0;
    std::shared_ptr<Block> m_block;
    int m_resumes = 0;
    int m_suspends = 0;
};
