/*
 * Keeps running sums of the money that flows into and out of a security, by trade size and side.
 * Everything asked about today goes through caughtUp, which holds one Day per code and adds only
 * what the live quote has gained since the last read. Replayed minutes are counted before single
 * ticks, so the minute list grows in time order. Sums and minutes are fed the same money, so the
 * day's net equals the last minute's cumulative figure, up to rounding.
 */
#include "backend/market/NetFlow.h"

#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

constexpr qint64 kFlowMinuteMs = 60000;

// A uniform number in [0, 1) from a text, fixed between runs.
double flowUnit(const QString& key)
{
    quint32 h = fixedTextHash(key);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return double(h % 1000000u) / 1000000.0;
}

} // namespace

double NetFlow::Sums::net() const
{
    double n = 0;
    for (int i = 0; i < 4; ++i)
        n += buy[size_t(i)] - sell[size_t(i)];
    return n;
}

double NetFlow::Sums::mainNet() const
{
    return buy[Large] + buy[ExtraLarge] - sell[Large] - sell[ExtraLarge];
}

int NetFlow::sizeOf(qint64 quantity, double mean)
{
    if (!(mean > 0))
        return Small;
    const double x = double(quantity) / mean;
    return x <= 1 ? Small : x <= 3 ? Medium : x <= 8 ? Large : ExtraLarge;
}

void NetFlow::addToMinute(Day& d, qint64 startMs, double net)
{
    // Only the last minute is compared, so calls must come in time order: going back to an earlier
    // minute would append a second entry for it. A new minute takes over the running total.
    if (d.minutes.isEmpty() || d.minutes.last().startMs != startMs) {
        Minute m;
        m.startMs = startMs;
        m.cumulative = d.minutes.isEmpty() ? 0 : d.minutes.last().cumulative;
        d.minutes.append(m);
    }
    Minute& m = d.minutes.last();
    m.net += net;
    m.cumulative += net;
}

void NetFlow::addReplayed(Day& d, const QString& code, const LiveQuote& q)
{
    // The replayed minutes lead the day: the first live trade's minute ends them.
    while (d.replayedMinutes < q.minutes.size() && q.minutes[d.replayedMinutes].replayed) {
        const LiveMinute& m = q.minutes[d.replayedMinutes++];
        if (m.session != 1 || m.volume <= 0)
            continue;
        if (!d.sharesKnown) {
            d.sharesKnown = true;
            const LiveMarket::Figures f = m_live.figures(code);
            const double mean = f.tradesPerDay > 0 ? double(f.avgVolume) / f.tradesPerDay : 0;
            double total = 0;
            // Weighted by shares, not by number of trades: with equal p for sizes of 100 and 900
            // shares, the class of the larger one gets 90 % of the ordinary volume.
            for (const auto& [shares, p] : m_live.tradeSizes(code)) {
                d.sizeShares[size_t(sizeOf(shares, mean))] += p * double(shares);
                total += p * double(shares);
            }
            if (total > 0)
                for (double& share : d.sizeShares)
                    share /= total;
            else
                d.sizeShares = {1, 0, 0, 0};
        }
        const double perShare = m.turnover / double(m.volume);
        const double block = double(std::clamp<qint64>(m.blockVolume, 0, m.volume));
        const double ordinary = double(m.volume) - block;
        const double buyPart = double(m.buyVolume) / double(m.volume);
        const double sellPart = double(m.sellVolume) / double(m.volume);
        for (int c = 0; c < 4; ++c) {
            const double shares = ordinary * d.sizeShares[size_t(c)] + (c == ExtraLarge ? block : 0);
            // For 1000 shares at 5 each, 600 bought, 300 sold and 200 of them a block, the block
            // alone adds 5 * 200 * 0.6 = 600 to the extra large buys and 300 to the sells.
            d.sums.buy[size_t(c)] += perShare * shares * buyPart;
            d.sums.sell[size_t(c)] += perShare * shares * sellPart;
        }
        addToMinute(d, m.startMs - m.startMs % kFlowMinuteMs, perShare * double(m.buyVolume - m.sellVolume));
    }
}

// The reference points into m_days, where a later insertion may invalidate it, so callers copy
// their part out at once.
NetFlow::Day& NetFlow::caughtUp(const QString& code)
{
    Day& d = m_days[code];
    const LiveQuote* q = m_live.quote(code);
    if (!q || (q->ticks.empty() && q->minutes.isEmpty())) {
        d = Day();
        return d;
    }
    // A new trading day: the minutes and the tick list start anew.
    const qint64 firstMinute = q->minutes.isEmpty() ? -1 : q->minutes.front().startMs;
    const qint64 firstSeq = q->ticks.empty() ? -1 : q->ticks.front().seq;
    // The first tick to arrive after none is no new day, but a changed first tick or first minute
    // is; the Day is then recounted from the full lists.
    if (d.firstMinuteMs != firstMinute || (d.firstSeq >= 0 && firstSeq != d.firstSeq))
        d = Day();
    d.firstMinuteMs = firstMinute;
    if (d.firstSeq < 0)
        d.firstSeq = firstSeq;
    addReplayed(d, code, *q);
    const LiveMarket::Figures f = m_live.figures(code);
    const double mean = f.tradesPerDay > 0 ? double(f.avgVolume) / f.tradesPerDay : 0;
    auto it = q->ticks.end();
    // Walks back from the newest tick to the first one not yet counted, so a read costs only the
    // new ticks. This relies on seq rising along the list.
    while (it != q->ticks.begin() && std::prev(it)->seq > d.lastSeq)
        --it;
    for (; it != q->ticks.end(); ++it) {
        const LiveTick& t = *it;
        d.lastSeq = t.seq;
        if (t.session != 1)
            continue;
        // The trade's money as the day's turnover counts it.
        const double amount = (f.valuePerShare > 0 ? f.valuePerShare : t.price * f.multiplier) * double(t.quantity);
        const int size = sizeOf(t.quantity, mean);
        const int side = t.side == u"A" ? 1 : t.side == u"V" ? -1 : 0;
        if (side > 0)
            d.sums.buy[size_t(size)] += amount;
        else if (side < 0)
            d.sums.sell[size_t(size)] += amount;
        addToMinute(d, t.msecs - t.msecs % kFlowMinuteMs, side * amount);
        d.last = Trade{t.seq, amount, size, side};
    }
    return d;
}

NetFlow::Sums NetFlow::today(const QString& code)
{
    return caughtUp(code).sums;
}

QList<NetFlow::Minute> NetFlow::todayMinutes(const QString& code)
{
    return caughtUp(code).minutes;
}

NetFlow::Trade NetFlow::lastTrade(const QString& code)
{
    return caughtUp(code).last;
}

double NetFlow::pastDayNet(const QString& code, const QDate& day, double turnover, double change, quint32 seed)
{
    const QString key = code + u'|' + day.toString(Qt::ISODate) + u'|' + QString::number(seed);
    // Between -12 % and +12 % of the turnover, pushed toward the day's direction.
    const double noise = (flowUnit(key) - 0.5) * 0.16;
    // The lean stops growing at a move of 4 %. A change of 0.03 and a draw of 0.75 give 0.06 +
    // 0.04, a net inflow of 10 % of the turnover.
    const double lean = std::clamp(change * 2.0, -0.08, 0.08);
    return turnover * (noise + lean);
}

} // namespace backend
