#pragma once

// One redraw tick for the books of one security that a screen shows side by side: the order
// book's best levels, the depth book's lists and its distribution chart. Each book merges what
// it is pushed at once and, joined, leaves its redraw to the tick: whichever book's news comes
// first, every book with news redraws at the same tick, from what it holds then, so what the
// screen shows together comes from one moment of the market. The tick keeps the longest interval
// of the books joined (each book still redraws at most as often as its own throttle allows), and
// after a quiet spell it draws at the end of the current turn of the event loop, once the other
// books' pushes of the same moment, read with the first, have been merged. Main thread.

#include "data/push/DelayTimeModel.h"

#include <QObject>

#include <functional>
#include <vector>

class BookMomentTick : public QObject {
    Q_OBJECT
public:
    explicit BookMomentTick(QObject* parent = nullptr);
    ~BookMomentTick() override;

    // A book joins with the least time between its redraws (seconds, read at every tick) and
    // what redraws the sides it has waiting; the number returned names it to changed() and leave().
    int join(std::function<double()> interval, std::function<void()> redraw);
    void leave(int member);
    bool hasMember(int member) const;
    int memberCount() const { return int(m_members.size()); }

    // The member's data changed: it redraws at the next tick.
    void changed(int member);
    bool isWaiting(int member) const;

    // The longest interval of the members (0 without members).
    double interval() const;
    // The throttle of the tick (tests move its clock and fire it by hand).
    DelayTimeModel& delayModel() { return m_delay; }
    void setClock(DelayTimeModel::Clock clock) { m_delay.setClock(std::move(clock)); }

private:
    struct Member {
        int id = 0;
        std::function<double()> interval;
        std::function<void()> redraw;
        bool waiting = false;
    };
    void tick();
    Member* find(int member);
    const Member* find(int member) const;

    std::vector<Member> m_members;
    int m_nextId = 1;
    DelayTimeModel m_delay;
};
