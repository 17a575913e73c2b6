#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

class QTimer;

// Finds the places where the main thread waits: a watcher thread notices when the main thread's
// event loop has not turned for longer than the limit and writes the main thread's stack to
// standard error, once per stall. The program installs one in debug builds. Made, started and
// destroyed on the main thread; one detector runs at a time.
//
// The stack is taken by a signal sent to the main thread. Its handler only fills a buffer made
// beforehand (the unwinder is loaded at start, so no allocation or loading happens in it) and
// signals back through an atomic; the watcher thread writes the text with write(2).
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
    // Frames of the last stack written (0 when the main thread did not answer in time).
    int lastStackDepth() const { return m_lastDepth.load(); }

private:
    void watch();
    void reportStack();

    const int m_limitMs;
    QTimer* m_beat = nullptr;
    std::atomic<qint64> m_lastTurnMs{0};
    std::atomic<int> m_reported{0};
    std::atomic<int> m_lastDepth{0};
    std::atomic<bool> m_running{false};
    std::thread m_watcher;
};
