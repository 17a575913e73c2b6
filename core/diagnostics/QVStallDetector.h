#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

class QTimer;

// Finds the places where the main thread waits: a watcher thread notices when the main thread's
// event loop has not turned for longer than the limit and writes the main thread's stack to
// standard error, once per stall. The program installs one in debug builds. Made, started and
// destroyed on the main thread.
class QVStallDetector : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultLimitMs = 100;

    explicit QVStallDetector(int limitMs = kDefaultLimitMs, QObject* parent = nullptr);
    ~QVStallDetector() override;

    void start();
    void stop();
    // Stalls found so far (each reported once, however long it lasts).
    int stallsReported() const { return m_reported.load(); }

private:
    void watch();

    const int m_limitMs;
    QTimer* m_beat = nullptr;
    std::atomic<qint64> m_lastTurnMs{0};
    std::atomic<int> m_reported{0};
    std::atomic<bool> m_running{false};
    std::thread m_watcher;
};
