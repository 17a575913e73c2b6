// The live market's tail: a minute's trades told one by one as the clock reaches them (its book
// around each trade, its share of the minute's money), settled at the minute's end, and the ticks
// kept one by one only for the last half hour. The walk and the replay's last minutes tell them.
#include "backend/market/LiveMarketParts.h"
#include "backend/market/ReplayTicks.h"

#include <utility>

namespace backend {

void LiveMarket::makeTrackMinute(int index, const CalendarMinute& m, qint64 startMs, const QDateTime& at)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    Reveal& r = m_reveals[size_t(index)];
    r.before = QuoteFigures::of(q);
    const qsizetype bars = q.minutes.size();
    if (bars > 0)
        r.barBefore = q.minutes.constLast();
    Pending pending;
    tradeMinute(index, m, startMs, at, t.need, &pending);
    if (!pending.traded)
        return;
    r.after = QuoteFigures::of(q);
    r.newBar = q.minutes.size() > bars;
    r.barAfter = q.minutes.constLast();
    r.barAfter.replayed = false; // its trades are told one by one
    r.part = pending.part;
    r.active = true;
}

void LiveMarket::drawToldTrades(int index)
{
    const Track& t = m_tracks[size_t(index)];
    const LiveQuote& q = *t.quote;
    Reveal& r = m_reveals[size_t(index)];
    minuteTrades(q, r.part, m_seed, &r.ticks);
    r.told.resize(r.ticks.size());
    for (size_t k = 0; k < r.ticks.size(); ++k) {
        LiveTick& tick = r.ticks[k];
        Reveal::Told& told = r.told[k];
        const qint64 ms = tick.msecs;
        // Its share of the minute's money.
        told.money = r.part.volume > 0 ? r.part.turnover * double(tick.quantity) / double(r.part.volume) : 0.0;
        // The book around the trade, its sizes drawn from the trade (the walk's own draws are the
        // minute's).
        // Read through a const text: front() of a text that may change makes the trade a copy of
        // the shared side letter of its own (a block a trade).
        const bool buy = tick.side.size() == 1 && std::as_const(tick.side).front() == u'A';
        const quint64 h = mixBits(t.key ^ (quint64(ms) * 0x9E3779B97F4A7C15ull));
        const double below = tickStep(q, tick.price - 1e-9), above = tickStep(q, tick.price + 1e-9);
        told.bid = buy ? roundToTick(q, tick.price - below) : tick.price;
        told.ask = buy ? tick.price : roundToTick(q, tick.price + above);
        if (told.bid >= told.ask)
            told.bid = roundToTick(q, told.ask - below);
        told.bidVol =
            q.lotSize * std::max<qint64>(1, roundToWhole(double(q.depthLots) * (0.3 + 1.4 * double(h & 0xFFFF) / 65536.0)));
        told.askVol = q.lotSize
                      * std::max<qint64>(1, roundToWhole(double(q.depthLots) * (0.3 + 1.4 * double((h >> 16) & 0xFFFF) / 65536.0)));
        tick.place = index;
        const Clock::Local l = m_clock->local(t.market, ms);
        tick.time = tickTimeOf(l.minute, l.msInMinute);
    }
}

void LiveMarket::revealNext(int index)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    Reveal& r = m_reveals[size_t(index)];
    const Reveal::Told& told = r.told[r.next];
    LiveTick tick = std::move(r.ticks[r.next++]);
    const bool extended = tick.session != int(LiveSession::Regular);
    const qint64 ms = tick.msecs;
    addToSessionFigures(q, tick.session, extended, tick.price, tick.price, tick.price, tick.price, tick.quantity,
                        told.money, 1);
    // The side is one letter (looked at as such: a string comparison a trade is a call), read
    // without a copy of the shared letter.
    const QChar side = tick.side.size() == 1 ? std::as_const(tick.side).front() : QChar();
    const bool buy = side == u'A';
    if (!extended) {
        q.lastTradeMs = std::max(q.lastTradeMs, ms);
        if (buy)
            q.buyVolume += tick.quantity;
        else if (side == u'V')
            q.sellVolume += tick.quantity;
    }
    q.bid = told.bid;
    q.ask = told.ask;
    q.bidVol = told.bidVol;
    q.askVol = told.askVol;
    ++q.bookVersion;
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    addTradeToMinute(q, r.part.startMs, tick.session, tick.price, tick.quantity, told.money);
    tick.seq = ++m_seq;
    q.ticks.push_back(tick);
    if (q.ticks.front().msecs < ms - kTicksKeptMs - kMinuteMs)
        foldTicksBefore(q, ms - kTicksKeptMs);
    while (q.ticks.size() > kTickDayCap)
        q.ticks.pop_front();
    if (r.next < r.ticks.size()) {
        t.nextMs = r.ticks[r.next].msecs;
        m_queue.emplace_back(t.nextMs, index);
        std::push_heap(m_queue.begin(), m_queue.end(), std::greater<>());
    } else {
        t.nextMs = -1;
    }
    hear(q.code, tick);
}

void LiveMarket::settle(int index)
{
    Reveal& r = m_reveals[size_t(index)];
    if (!r.active)
        return;
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    r.active = false;
    t.nextMs = -1;
    // A minute cut short (a trade made on request, the clock set) stands at the trades told:
    // the figures stay those of the trades on the tape.
    if (r.next >= r.ticks.size()) {
        r.after.putInto(q);
        if (!q.minutes.isEmpty() && q.minutes.constLast().startMs == r.barAfter.startMs
            && q.minutes.constLast().session == r.barAfter.session)
            q.minutes.last() = r.barAfter;
        else
            q.minutes.append(r.barAfter);
    }
    // A quiet minute's room is kept for the next (its trades are drawn there), a busy minute's
    // released: it is not kept for a quiet track.
    constexpr size_t kTradesKept = 16;
    if (r.ticks.capacity() > kTradesKept) {
        std::vector<LiveTick>().swap(r.ticks);
        std::vector<Reveal::Told>().swap(r.told);
    } else {
        r.ticks.clear();
        r.told.clear();
    }
    r.next = 0;
}

void LiveMarket::settleAll()
{
    // While the replay walks its last minutes on several threads, on them (each track's minute
    // settles its own quote alone).
    // (Those whose next minute was made ahead settled before it was made.)
    if (m_onReplayThreads)
        m_onReplayThreads(m_revealing.size(), [this](size_t k) {
            if (m_madeAhead.empty() || !m_madeAhead[size_t(m_revealing[k])])
                settle(m_revealing[k]);
        });
    else
        for (const int index : m_revealing)
            settle(index);
    m_revealing.clear();
}

void LiveMarket::hearMinuteTick(const Track& t, const Pending& p)
{
    // Numbered whether heard or not: the day's trades keep their numbers.
    const qint64 seq = ++m_seq;
    if (!heard(p.ms, p.session))
        return;
    LiveTick tick;
    tick.seq = seq;
    tick.place = int(&t - m_tracks.data());
    tick.msecs = p.ms;
    const Clock::Local l = m_clock->local(t.market, p.ms);
    tick.time = tickTimeOf(l.minute, l.msInMinute);
    tick.price = p.price;
    tick.quantity = p.quantity;
    tick.side = p.up ? QStringLiteral("A") : QStringLiteral("V");
    tick.session = p.session;
    // The listeners look the quote up by the code they hear: found without the table meanwhile.
    m_hearing = t.quote;
    hear(t.quote->code, tick);
    m_hearing = nullptr;
}

void LiveMarket::hearPending(int index, Pending& p)
{
    if (!p.traded)
        return;
    p.traded = false;
    Track& t = m_tracks[size_t(index)];
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    if (p.tick) {
        p.tick = false;
        hearMinuteTick(t, p);
    }
}

void LiveMarket::foldQuietTicks(qint64 nowMs)
{
    // A quote folds its ticks past the half hour at its next trade; one that trades no more (its
    // market closed, or a quiet security between trades) would keep its last half hour of trading
    // one by one until its day rolls: every market's busiest half hour, its close, held through
    // the evening. Those older than the half hour on the clock fold now; the minute of the last
    // trade stays, so the tick list's newest trades and their numbers are as they were.
    for (Track& t : m_tracks) {
        LiveQuote& q = *t.quote;
        if (q.ownTape || q.ticks.empty() || q.ticks.front().msecs >= nowMs - kTicksKeptMs - kMinuteMs)
            continue;
        const qint64 last = q.ticks.back().msecs;
        foldTicksBefore(q, std::min(nowMs - kTicksKeptMs, last - last % kMinuteMs));
    }
}

} // namespace backend
