/*
 * Holds queued work per address and runs it from a single-shot timer, never inside add. serve
 * takes one piece from the address in front and sends that address to the back if more waits: a1,
 * a2, a3 and b1 run as a1, b1, a2, a3. add does not check the byte limit; its caller asks full
 * first.
 */
#include "backend/https/StrangerTurns.h"

#include "backend/https/LoopShare.h"

#include <algorithm>

namespace backend {

StrangerTurns::StrangerTurns(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &StrangerTurns::serve);
}

void StrangerTurns::add(const QString& address, qint64 bytes, std::function<void()> work)
{
    std::deque<Piece>& queue = m_waitingOf[address];
    // An address stands in m_turns once, however many pieces it has; a second entry would give it
    // extra turns.
    if (queue.empty())
        m_turns.push_back(address);
    queue.push_back(Piece{bytes, std::move(work)});
    ++m_waiting;
    m_bytes += bytes;
    if (!m_timer.isActive())
        m_timer.start(LoopShare::instance().msUntilOpen());
}

void StrangerTurns::serve()
{
    LoopShare& share = LoopShare::instance();
    QElapsedTimer turn;
    turn.start();
    // A member's request waiting to be read ends the turn (after its first piece): it goes next.
    int done = 0;
    while (!m_turns.empty() && share.open() && double(turn.nsecsElapsed()) < LoopShare::kTurnMs * 1e6 && !share.givesWay(done)) {
        ++done;
        const QString address = m_turns.front();
        m_turns.pop_front();
        const auto it = m_waitingOf.find(address);
        if (it == m_waitingOf.end() || it->empty()) {
            m_waitingOf.remove(address);
            continue;
        }
        Piece piece = std::move(it->front());
        it->pop_front();
        if (it->empty())
            m_waitingOf.erase(it);
        else
            m_turns.push_back(address);
        // Queue and counters are settled before the work runs, because the work may call add and
        // so change the hash that the iterator points into.
        --m_waiting;
        m_bytes -= piece.bytes;
        piece.work();
    }
    if (!m_turns.empty() && !m_timer.isActive())
        m_timer.start(std::max(0, share.msUntilOpen()));
}

} // namespace backend
