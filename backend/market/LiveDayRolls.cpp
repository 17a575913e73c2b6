// The live market's day rolls: at a calendar's day start each of its quotes closes its day (its
// figures and packed minutes to the past days, the oldest of them to the store on disk) and opens
// the next. The walk and the replay roll as the clock passes a day start (rollTo).
#include "backend/market/LiveMarketParts.h"
#include "backend/market/PastMinutes.h"
#include "backend/market/SimulatedMarket.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>

namespace backend {

namespace {

// The last few finished days of a security stay in memory, figures and packed minutes (what the
// five-day chart and the short minute K-lines read, a day before the oldest of their ten days
// included); the older days go to the store on disk, read back as they were when asked for (the
// day K-lines, a chart of an old day).
constexpr qsizetype kPastDaysHeld = 10;
// A roll that lets go of this many minutes (some 9 MB of bars, with their trades) hands the free
// memory back to the system.
constexpr qsizetype kTrimAfterMinutes = 100000;

// The packed minutes of a market's ended day, one per security, copied into one block shared by
// them all (some 1.6 MB a Hong Kong day of the full market, 4.6 MB a US one): each security's
// bytes read as a byte array of their own (a copy taken and changed is the changer's own), the
// block freed once the last of them goes. Packed one by one, each security's bytes took a block
// of their own (shrunk from their deflation's room, a hole beside each) in the holes the ended
// day's minute lists left, held ten days among the next days' lists: pages the allocator can
// neither use whole nor give back.
void shareOneDayBlock(std::vector<QByteArray*>& days)
{
    qsizetype total = 0;
    for (const QByteArray* d : days)
        total += d->size() + 1;
    if (total == 0)
        return;
    QByteArray block(total, Qt::Uninitialized);
    char* at = block.data();
    for (QByteArray* d : days) {
        const qsizetype n = d->size();
        std::memcpy(at, d->constData(), size_t(n));
        at[n] = '\0'; // each reads as a byte array does, ended by a zero
        QByteArray::DataPointer view = block.data_ptr(); // one more holder of the block
        view.ptr = at;
        view.size = n;
        *d = QByteArray(std::move(view));
        at += n + 1;
    }
}

} // namespace

void LiveMarket::rollTo(qint64 ms)
{
    for (int market = 0; market < kCalendars; ++market) {
        if (ms < m_nextRollMs[market] && m_nextRollMs[market] > 0)
            continue;
        const QDate day = tradingDayAt(market, ms);
        if (m_tradingDay.value(market) != day)
            rollMarket(market, day);
        // The next business day's first session.
        m_nextRollMs[market] = dayStartMs(market, nextBusinessDay(market, day));
    }
}

void LiveMarket::rollMarket(int market, const QDate& day)
{
    ++m_moves;
    const bool first = !m_tradingDay.contains(market);
    const QDate ended = m_tradingDay.value(market);
    m_tradingDay.insert(market, day);
    if (market == 0 && !m_tracks.empty())
        queueAuctions(day);
    if (market == 2 && !m_tracks.empty())
        queueUsOpeningCrosses(day);
    if (first)
        return;
    qsizetype released = 0; // minutes of the ended day let go
    std::vector<PastDayStore::Day> spilled; // older days that leave memory
    std::vector<std::pair<QString, QDate>> forgotten; // stored days that have not happened yet
    std::vector<QString> packedOf; // the securities whose ended day keeps packed minutes
    // A store that cannot be written is not tried again: the days stay in memory.
    const bool storable = !m_pastStore || m_pastStore->writable();
    // The run's first day of the calendar is the one that ends now, unless the clock went back
    // before it.
    if (ended < day && !m_firstDayOfRun.contains(market))
        m_firstDayOfRun.insert(market, ended);
    else if (day < m_firstDayOfRun.value(market, day))
        m_firstDayOfRun.insert(market, day);
    for (Track& t : m_tracks) {
        if (t.market != market)
            continue;
        LiveQuote& q = *t.quote;
        released += q.minutes.size();
        // A clock set back: the days from the new one on have not happened yet (nor in the store).
        if (const auto kept = m_pastDays.find(q.code); kept != m_pastDays.end())
            while (!kept->isEmpty() && kept->last().date >= day)
                kept->removeLast();
        if (const auto stored = m_storedThrough.constFind(q.code); stored != m_storedThrough.cend() && stored.value() >= day)
            forgotten.emplace_back(q.code, day);
        if (const auto anchor = m_pastAnchors.constFind(q.code); anchor != m_pastAnchors.cend() && anchor->day >= day)
            m_pastAnchors.erase(anchor);
        // The security's generated past ends where the run's first day began: kept from its first
        // roll on (its quote's previous close moves with every day).
        if (ended < day && !m_pastAnchors.contains(q.code))
            m_pastAnchors.insert(q.code, {ended, q.preClose});
        if ((q.tradedToday || !q.minutes.isEmpty()) && ended < day) {
            LiveDay past;
            past.date = ended;
            past.preClose = q.preClose;
            past.open = q.open;
            past.high = q.high;
            past.low = q.low;
            past.close = q.last;
            past.volume = q.volume;
            past.turnover = q.turnover;
            // What the past day's charts read of its minutes (the regular session's bars), packed:
            // its trades, extended hours and the room its list grew into go with the live day.
            past.packedMinutes = packPastMinutes(q.minutes);
            QList<LiveDay>& days = m_pastDays[q.code];
            if (!past.packedMinutes.isEmpty())
                packedOf.push_back(q.code);
            days.append(std::move(past));
            // The last few days stay in memory; an older day goes to the store, figures and
            // minutes.
            if (storable)
                for (qsizetype i = 0; i + kPastDaysHeld < days.size(); ++i)
                    spilled.push_back({q.code, days[i].date, days[i].packedMinutes, figuresOf(days[i])});
        }
        // Released, not cleared: clear() of a list shared with the past day would hold a new
        // buffer of the day's whole size for every security.
        q.minutes = QList<LiveMinute>();
        q.preClose = q.last;
        q.open = q.high = q.low = q.last;
        q.volume = 0;
        q.turnover = 0;
        q.trades = 0;
        q.buyVolume = q.sellVolume = 0;
        q.lastTradeMs = 0;
        q.tradedToday = false;
        q.extLast = 0;
        q.extVolume = 0;
        q.ticks.clear();
        q.auctionMs = 0;
        q.auctionPrice = 0;
        q.auctionVolume = 0;
        q.closingMatched = false;
        q.openingVolume = 0;
        q.openingTurnover = 0;
        q.openingPrice = 0;
    }
    if (!forgotten.empty() && m_pastStore) {
        m_pastStore->forgetFrom(forgotten);
        for (const auto& [code, from] : forgotten)
            if (const QDate last = m_pastStore->lastDay(code); last.isValid())
                m_storedThrough.insert(code, last);
            else
                m_storedThrough.remove(code);
    }
    spillPastDays(spilled);
    if (!packedOf.empty()) {
        std::vector<QByteArray*> packed;
        packed.reserve(packedOf.size());
        for (const QString& code : packedOf)
            packed.push_back(&m_pastDays[code].last().packedMinutes);
        shareOneDayBlock(packed);
    }
#ifdef __GLIBC__
    // The ended day's minutes and trades of a whole market go back to the system: the allocator
    // would keep the pages of the holes they leave among what stays (the past days), and the next
    // day's growth would take fresh pages beside them, so that the process grew day by day (some
    // 300 MB more at a day's end than the heap holds). It takes some tens of milliseconds a roll.
    if (released >= kTrimAfterMinutes)
        malloc_trim(0);
#endif
}

} // namespace backend
