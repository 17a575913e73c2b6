#include "models/quote/BookMomentTick.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
// The shared ticks by security code; an entry outlives its tick only until the next look-up.
QHash<QString, std::weak_ptr<BookMomentTick>>& sharedTicks()
{
    static QHash<QString, std::weak_ptr<BookMomentTick>> ticks;
    return ticks;
}
} // namespace

BookMomentTick::BookMomentTick(QObject* parent) : QObject(parent), m_delay(this)
{
    m_delay.setBackBlock([this](const std::shared_ptr<void>&) { tick(); });
}

BookMomentTick::~BookMomentTick()
{
    m_delay.cancelDelayAction();
}

std::shared_ptr<BookMomentTick> BookMomentTick::forSecurity(const QString& securityCode)
{
    QHash<QString, std::weak_ptr<BookMomentTick>>& ticks = sharedTicks();
    if (std::shared_ptr<BookMomentTick> tick = ticks.value(securityCode).lock())
        return tick;
    // The last book may let it go from inside its own redraw: the tick then goes once that
    // turn of the event loop is over.
    std::shared_ptr<BookMomentTick> tick(new BookMomentTick, [](BookMomentTick* t) {
        t->m_delay.cancelDelayAction();
        t->m_members.clear();
        if (t->m_ticking)
            t->deleteLater();
        else
            delete t;
    });
    tick->m_securityCode = securityCode;
    ticks.insert(securityCode, tick);
    return tick;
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
    if (std::none_of(m_members.begin(), m_members.end(), [](const Member& m) { return m.waiting; })) {
        m_delay.cancelDelayAction();
        m_holding = false;
    } else if (m_holding && std::none_of(m_members.begin(), m_members.end(), [](const Member& m) { return m.awaitsPartner(); })) {
        // The book whose other side was awaited has gone: the rest draw now.
        m_holding = false;
        m_delay.beginDelayAction(0);
    }
}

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

bool BookMomentTick::isHalfMoment(int member) const
{
    const Member* m = find(member);
    return m && m->half;
}

bool BookMomentTick::awaitsPartner(int member) const
{
    const Member* m = find(member);
    return m && m->awaitsPartner();
}

double BookMomentTick::interval() const
{
    double longest = 0;
    for (const Member& m : m_members) {
        const double v = m.interval ? m.interval() : 0;
        if (std::isfinite(v))
            longest = std::max(longest, v);
    }
    return longest;
}

void BookMomentTick::schedule()
{
    // A tick on its way takes this news too, at the time it was set for.
    if (m_delay.isDelaying())
        return;
    const double elapsed = double(m_drawnAt.msecsTo(m_delay.now())) / 1000.0;
    m_delay.beginDelayAction(std::max(0.0, interval() - elapsed));
}

void BookMomentTick::changed(int member)
{
    Member* m = find(member);
    if (!m)
        return;
    m->waiting = true;
    schedule();
}

void BookMomentTick::sidePushed(int member, bool isBuy, const QString& moment)
{
    Member* m = find(member);
    if (!m)
        return;
    const int side = isBuy ? 0 : 1;
    if (!moment.isEmpty()) {
        m->moment[side] = moment;
        m->openSide = 0;
        m->half = m->moment[0] != m->moment[1];
    } else {
        // Without stamps the push next to the other side's is its partner.
        const int self = isBuy ? 1 : 2;
        const bool partner = m->openSide != 0 && m->openSide != self;
        m->openSide = partner ? 0 : self;
        m->moment[0].clear();
        m->moment[1].clear();
        m->half = !partner;
    }
    if (!m->half)
        m->pairs = true;
    m->waiting = true;
    if (m_holding) {
        // The awaited side has come: both sides of the moment are drawn at once.
        if (std::none_of(m_members.begin(), m_members.end(), [](const Member& x) { return x.awaitsPartner(); })) {
            m_holding = false;
            m_delay.beginDelayAction(0);
        }
        return;
    }
    schedule();
}

void BookMomentTick::tick()
{
    const bool half = std::any_of(m_members.begin(), m_members.end(), [](const Member& m) { return m.awaitsPartner(); });
    if (!m_holding && half) {
        // One side of a moment is in, its other side not yet: it is waited for.
        m_holding = true;
        m_delay.setDate(m_drawnAt);
        m_delay.beginDelayAction(kPartnerWait);
        return;
    }
    if (m_holding) {
        // The wait is over: a book whose other side did not come sends its sides alone, and is
        // not waited for again until it sends a whole moment.
        m_holding = false;
        for (Member& m : m_members)
            if (m.awaitsPartner())
                m.pairs = false;
    }
    m_drawnAt = m_delay.date();
    // Every waiting book redraws now; a book that leaves or joins meanwhile is looked up afresh.
    std::vector<int> due;
    for (Member& m : m_members)
        if (m.waiting) {
            m.waiting = false;
            due.push_back(m.id);
        }
    m_ticking = true;
    for (int id : due)
        if (Member* m = find(id))
            if (m->redraw) {
                const std::function<void()> redraw = m->redraw;
                redraw();
            }
    m_ticking = false;
}

bool SharedBookMoment::follow(const QString& securityCode, QObject* owner, std::function<double()> interval,
                              std::function<void()> redraw)
{
    if (m_tick && m_tick->isSharedTickOf(securityCode, m_member))
        return false;
    const bool was = m_tick != nullptr;
    if (m_tick)
        m_tick->leave(m_member);
    m_tick.reset();
    m_member = 0;
    if (securityCode.isEmpty())
        return was;
    m_tick = BookMomentTick::forSecurity(securityCode);
    m_member = m_tick->join(std::move(interval), [guard = QPointer<QObject>(owner), redraw = std::move(redraw)] {
        if (guard && redraw)
            redraw();
    });
    return true;
}
