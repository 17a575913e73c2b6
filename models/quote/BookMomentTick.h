#pragma once

// One redraw tick for the books of one security on screen: the order books' best levels (the
// stock page's, a quote module's, a trade ticket's), the depth book's lists and its distribution
// chart. Each book merges what it is pushed at once and leaves its redraw to the tick: whichever
// book's news comes first, every book with news redraws at the same tick, from what it holds
// then, so what the screen shows together comes from one moment of the market. The tick keeps
// the longest interval of the books joined (each book still redraws at most as often as its own
// throttle allows), and after a quiet spell it draws at the end of the current turn of the event
// loop, once the other books' pushes of the same moment, read with the first, have been merged.
//
// The server sends a book's two sides as pushes of their own, one after the other, each stamped
// with the moment it shows (a push without a stamp pairs with the other side's push next to it).
// A tick that comes due while a book holds one side of a moment whose other side has not come
// (the pair split across two reads of the socket) waits for it, at most kPartnerWait, and draws
// as soon as it is there: both sides of one moment are drawn together. A book is waited for once
// it has sent a whole moment, and not after a wait in vain until it sends one again (a server
// that sends a side alone when only it changed costs one wait).
//
// The books of a security share its tick (forSecurity): a book joins it while it is shown, so no
// host has to put its books together. Main thread.

#include "data/push/DelayTimeModel.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class BookMomentTick : public QObject {
    Q_OBJECT
public:
    // The longest wait for the other side of a moment (seconds).
    static constexpr double kPartnerWait = 0.2;

    explicit BookMomentTick(QObject* parent = nullptr);
    ~BookMomentTick() override;

    // The tick the books of a security on screen share (by code): made with the first book that
    // asks for it, gone with the last that lets it go.
    static std::shared_ptr<BookMomentTick> forSecurity(const QString& securityCode);
    // The code a shared tick belongs to (empty for a tick of one's own).
    const QString& securityCode() const { return m_securityCode; }

    // A book joins with the least time between its redraws (seconds, read at every tick) and
    // what redraws the sides it has waiting; the number returned names it to changed() and leave().
    int join(std::function<double()> interval, std::function<void()> redraw);
    void leave(int member);
    bool hasMember(int member) const;
    // The tick is the shared one of that security and the member is in it: a book that asks this
    // of the tick it holds is already where it should be.
    bool isSharedTickOf(const QString& securityCode, int member) const
    {
        return m_securityCode == securityCode && hasMember(member);
    }
    int memberCount() const { return int(m_members.size()); }
    // For a book that keeps the shared tick it joined (`held`) beside the tick it is in now
    // (`current`, its number `member`): none when it already sits in the security's shared tick,
    // else the shared tick to join and keep.
    static std::shared_ptr<BookMomentTick> sharedTickToJoin(const QString& securityCode,
                                                            const std::shared_ptr<BookMomentTick>& held,
                                                            const BookMomentTick* current, int member)
    {
        if (held && current == held.get() && held->isSharedTickOf(securityCode, member))
            return nullptr;
        return forSecurity(securityCode);
    }

    // The member's data changed as a whole: it redraws at the next tick.
    void changed(int member);
    // One side's push of the member's book, stamped with its moment (empty: none): it redraws at
    // the next tick, and the tick waits for the other side of that moment.
    void sidePushed(int member, bool isBuy, const QString& moment);
    bool isWaiting(int member) const;
    // The member holds one side of a moment without the other yet.
    bool isHalfMoment(int member) const;
    // The tick would wait for the member's other side (it holds half a moment and sends pairs).
    bool awaitsPartner(int member) const;
    // The tick waits for the other side of a moment.
    bool isHoldingForPartner() const { return m_holding; }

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
        // The moments of the sides last pushed, and without stamps the side whose push the
        // other side's has not followed yet (0 none, 1 buy, 2 sell).
        QString moment[2];
        int openSide = 0;
        bool half = false;
        // The book has sent both sides of a moment since it was last waited for in vain.
        bool pairs = false;
        bool awaitsPartner() const { return half && waiting && pairs; }
    };
    void tick();
    void schedule();
    Member* find(int member);
    const Member* find(int member) const;

    std::vector<Member> m_members;
    int m_nextId = 1;
    DelayTimeModel m_delay;
    QDateTime m_drawnAt = DelayTimeModel::distantPast();
    bool m_holding = false;
    // Inside the members' redraws (a shared tick let go meanwhile goes after them).
    bool m_ticking = false;
    QString m_securityCode;
};

// A book's place in the shared tick of the security it shows; it leaves the tick when it goes.
// Main thread.
class SharedBookMoment {
public:
    SharedBookMoment() = default;
    SharedBookMoment(const SharedBookMoment&) = delete;
    SharedBookMoment& operator=(const SharedBookMoment&) = delete;
    ~SharedBookMoment() { follow(QString(), nullptr, {}, {}); }

    // Joins the shared tick of the security (leaving the one it was in) with the book's interval
    // and redraw (BookMomentTick::join), the redraw called only while the owner lives; an empty
    // code leaves. False when it already was in that tick: true tells the book that what waited
    // for the tick before waits no more.
    bool follow(const QString& securityCode, QObject* owner, std::function<double()> interval,
                std::function<void()> redraw);
    BookMomentTick* tick() const { return m_tick.get(); }
    int member() const { return m_member; }
    // It is in a tick, which takes the book's news.
    bool joined() const { return m_tick && m_tick->hasMember(m_member); }

private:
    std::shared_ptr<BookMomentTick> m_tick;
    int m_member = 0;
};
