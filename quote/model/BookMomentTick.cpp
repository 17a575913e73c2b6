/*
 * Gathers change notices from several books and redraws all waiting ones from a single delayed
 * callback. A notice marks its member as waiting and starts the delay unless one is already
 * running; when the delay ends, the waiting members are collected and redrawn by id. Ids are not
 * reused, so a stale one simply finds nothing.
 */
#include "quote/model/BookMomentTick.h"

#include <algorithm>
#include <cmath>

BookMomentTick::BookMomentTick(QObject* parent) : QObject(parent), m_delay(this)
{
    m_delay.setBackBlock([this](const std::shared_ptr<void>&) { tick(); });
}

BookMomentTick::~BookMomentTick()
{
    m_delay.cancelDelayAction();
}

int BookMomentTick::join(std::function<double()> interval, std::function<void()> redraw)
{
    Member m;
    m.id = m_nextId++;
    m.interval = std::move(interval);
    m.redraw = std::move(redraw);
    m_members.push_back(std::move(m));
    return m_members.back().id;
}

void BookMomentTick::leave(int member)
{
    std::erase_if(m_members, [member](const Member& m) { return m.id == member; });
    // The pending tick is dropped only when no remaining member still waits for it.
    if (std::none_of(m_members.begin(), m_members.end(), [](const Member& m) { return m.waiting; }))
        m_delay.cancelDelayAction();
}

// The pointer refers into the vector, so it must not be kept across a join or leave.
BookMomentTick::Member* BookMomentTick::find(int member)
{
    for (Member& m : m_members)
        if (m.id == member)
            return &m;
    return nullptr;
}

const BookMomentTick::Member* BookMomentTick::find(int member) const
{
    for (const Member& m : m_members)
        if (m.id == member)
            return &m;
    return nullptr;
}

bool BookMomentTick::hasMember(int member) const
{
    return find(member) != nullptr;
}

bool BookMomentTick::isWaiting(int member) const
{
    const Member* m = find(member);
    return m && m->waiting;
}

double BookMomentTick::interval() const
{
    double longest = 0;
    for (const Member& m : m_members) {
        const double v = m.interval ? m.interval() : 0;
        // An infinite or NaN interval is ignored, as it would spoil the delay worked out from the
        // longest one.
        if (std::isfinite(v))
            longest = std::max(longest, v);
    }
    return longest;
}

void BookMomentTick::changed(int member)
{
    Member* m = find(member);
    if (!m)
        return;
    m->waiting = true;
    // A tick on its way takes this news too, at the time it was set for.
    if (m_delay.isDelaying())
        return;
    // Only the rest of the interval is waited: 0.5 s with 0.2 s elapsed leaves 0.3 s, and 3 s
    // elapsed leaves 0.
    const double elapsed = double(m_delay.date().msecsTo(m_delay.now())) / 1000.0;
    m_delay.beginDelayAction(std::max(0.0, interval() - elapsed));
}

void BookMomentTick::tick()
{
    // Every waiting book redraws now; a book that leaves or joins meanwhile is looked up afresh.
    std::vector<int> due;
    for (Member& m : m_members)
        if (m.waiting) {
            // Cleared before any redraw runs, so a change reported during a redraw marks the
            // member again for a later tick.
            m.waiting = false;
            due.push_back(m.id);
        }
    for (int id : due)
        if (Member* m = find(id))
            if (m->redraw) {
                // The copy keeps the callable alive if the redraw makes its own member leave or a
                // join reallocates the vector.
                const std::function<void()> redraw = m->redraw;
                redraw();
            }
}
