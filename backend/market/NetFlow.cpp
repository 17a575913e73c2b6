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

NetFlow::Day& NetFlow::caughtUp(const QString& code)
{
    Day& d = m_days[code];
    const LiveQuote* q = m_live.quote(code);
    if (!q || q->ticks.empty()) {
        d = Day();
        return d;
    }
    // A new trading day: the tick list starts anew.
    if (d.firstSeq >= 0 && q->ticks.front().seq != d.firstSeq)
        d = Day();
    if (d.firstSeq < 0)
        d.firstSeq = q->ticks.front().seq;
    const LiveMarket::Figures f = m_live.figures(code);
    const double mean = f.tradesPerDay > 0 ? double(f.avgVolume) / f.tradesPerDay : 0;
    auto it = q->ticks.end();
    while (it != q->ticks.begin() && std::prev(it)->seq > d.lastSeq)
        --it;
    for (; it != q->ticks.end(); ++it) {
        const LiveTick& t = *it;
        d.lastSeq = t.seq;
        if (t.session != 1)
            continue;
        const double amount = t.price * double(t.quantity);
        const int size = sizeOf(t.quantity, mean);
        const int side = t.side == u"A" ? 1 : t.side == u"V" ? -1 : 0;
        if (side > 0)
            d.sums.buy[size_t(size)] += amount;
        else if (side < 0)
            d.sums.sell[size_t(size)] += amount;
        const qint64 start = t.msecs - t.msecs % kFlowMinuteMs;
        if (d.minutes.isEmpty() || d.minutes.last().startMs != start) {
            Minute m;
            m.startMs = start;
            m.cumulative = d.minutes.isEmpty() ? 0 : d.minutes.last().cumulative;
            d.minutes.append(m);
        }
        Minute& m = d.minutes.last();
        m.net += side * amount;
        m.cumulative += side * amount;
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
    const double lean = std::clamp(change * 2.0, -0.08, 0.08);
    return turnover * (noise + lean);
}

} // namespace backend
