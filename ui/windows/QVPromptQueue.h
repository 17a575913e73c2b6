#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The prompts that open on their own (after a login, on a check's answer: the real-time quote
// offer, the holdings-transfer notice) come one at a time: a prompt asked for while another is on
// screen waits until that one is closed, then shows. A prompt the user opens is not held back.
// Main thread only.
class QVPromptQueue : public QObject {
    Q_OBJECT
public:
    static QVPromptQueue& shared();

    // Shows `window` through `show` now when no prompt of the queue is on screen, else once the
    // prompts before it have closed. A window already waiting is not queued twice (its latest
    // `show` is kept). `show` should make the window visible; a window that stays hidden lets
    // the next prompt come.
    void present(QWidget* window, std::function<void()> show);
    // The prompt on screen, or null.
    QWidget* current() const { return m_current.data(); }
    int waiting() const { return int(m_waiting.size()); }
    // Drops what waits and forgets the prompt on screen (a logout).
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> window;
        std::function<void()> show;
    };
    void showNext();
    void release(QObject* window);

    QPointer<QWidget> m_current;
    QList<Entry> m_waiting;
};
