#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

namespace backend {

// Work for clients without a member session that waits for the strangers' share of the event
// loop (LoopShare): the HTTPS requests of strangers. Each address has its waiting work in the
// order it came; while the share holds time, the addresses take turns, one piece each, and a turn
// of the loop runs no longer than LoopShare::kTurnMs (the members' work that came meanwhile goes
// next). The work is
// counted against the share by whoever gives it (it knows what to charge).
//
// What waits is bounded: past kMaxWaitingBytes of all waiting work (the request bodies it holds),
// work is not queued (full(); its giver runs it at once, counted against the share).
class StrangerTurns : public QObject {
public:
    static constexpr qint64 kMaxWaitingBytes = 64 * 1024 * 1024;

    explicit StrangerTurns(QObject* parent = nullptr);

    // Whether nothing waits: a stranger's work may then run at once while the share holds time.
    bool idle() const { return m_waiting == 0; }
    bool full(qint64 bytes) const { return m_bytes + bytes > kMaxWaitingBytes; }
    qsizetype waiting() const { return m_waiting; }
    // Queues the work of the address (ConnectionBudget::key); bytes: what it holds.
    void add(const QString& address, qint64 bytes, std::function<void()> work);

private:
    struct Piece {
        qint64 bytes = 0;
        std::function<void()> work;
    };
    void serve();

    QHash<QString, std::deque<Piece>> m_waitingOf;
    std::deque<QString> m_turns; // the addresses with work waiting, in turn
    QTimer m_timer;
    qsizetype m_waiting = 0;
    qint64 m_bytes = 0;
};

} // namespace backend
