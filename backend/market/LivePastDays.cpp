// The live market's past days: each security's finished days of this run, the last few in memory
// (figures and packed minutes) and the older ones in the store on disk, read back on demand. The
// day rolls put them here (LiveDayRolls.cpp); the day and minute K-lines and the charts read them.
#include "backend/market/LiveMarketParts.h"
#include "backend/market/PastMinutes.h"

namespace backend {

namespace {

LiveDay liveDayOf(const QDate& date, const PastDayStore::Figures& f)
{
    LiveDay d;
    d.date = date;
    d.preClose = f.preClose;
    d.open = f.open;
    d.high = f.high;
    d.low = f.low;
    d.close = f.close;
    d.volume = f.volume;
    d.turnover = f.turnover;
    return d;
}

} // namespace

namespace livemarket {

PastDayStore::Figures figuresOf(const LiveDay& d)
{
    return {d.preClose, d.open, d.high, d.low, d.close, d.volume, d.turnover};
}

} // namespace livemarket

QList<LiveDay> LiveMarket::pastDays(const QString& code) const
{
    const auto held = m_pastDays.constFind(code);
    const bool stored = m_pastStore && m_storedThrough.contains(code);
    if (!stored) {
        if (held != m_pastDays.cend())
            return held.value();
        if (externalPastDays && !m_quotes.contains(code))
            if (std::optional<QList<LiveDay>> days = externalPastDays(code))
                return *days;
        return {};
    }
    // The older days from the store, the newer ones as held (every stored day is older).
    const std::vector<PastDayStore::Stored> older = m_pastStore->days(code);
    QList<LiveDay> out;
    out.reserve(qsizetype(older.size()) + (held != m_pastDays.cend() ? held->size() : 0));
    for (const PastDayStore::Stored& d : older)
        out << liveDayOf(d.date, d.figures);
    if (held != m_pastDays.cend())
        out << held.value();
    return out;
}

QList<LiveDay> LiveMarket::heldPastDays(const QString& code) const
{
    if (m_pastDays.contains(code) || m_storedThrough.contains(code))
        return m_pastDays.value(code);
    return pastDays(code);
}

std::optional<LiveDay> LiveMarket::pastDay(const QString& code, const QDate& date) const
{
    if (const auto held = m_pastDays.constFind(code); held != m_pastDays.cend())
        for (qsizetype i = held->size() - 1; i >= 0; --i)
            if (held->at(i).date == date)
                return held->at(i);
    if (const auto stored = m_storedThrough.constFind(code); stored != m_storedThrough.cend()) {
        if (m_pastStore && date <= stored.value())
            if (const std::optional<PastDayStore::Figures> f = m_pastStore->figures(code, date))
                return liveDayOf(date, *f);
        return std::nullopt;
    }
    if (m_pastDays.contains(code))
        return std::nullopt;
    for (const LiveDay& d : pastDays(code))
        if (d.date == date)
            return d;
    return std::nullopt;
}

bool LiveMarket::hasPastDays(const QString& code) const
{
    if (m_storedThrough.contains(code))
        return true;
    if (const auto held = m_pastDays.constFind(code); held != m_pastDays.cend())
        return !held->isEmpty();
    return !pastDays(code).isEmpty();
}

std::optional<LiveMarket::PastAnchor> LiveMarket::pastAnchor(const QString& code) const
{
    if (const auto it = m_pastAnchors.constFind(code); it != m_pastAnchors.cend())
        return it.value();
    return std::nullopt;
}

QDate LiveMarket::firstDayOfRun(int calendar) const
{
    return m_firstDayOfRun.value(calendar, m_tradingDay.value(calendar));
}

void LiveMarket::setPastStoreDir(const QString& dir)
{
    m_pastStoreDir = dir;
}

void LiveMarket::spillPastDays(const std::vector<PastDayStore::Day>& days)
{
    if (days.empty())
        return;
    if (!m_pastStore)
        m_pastStore = std::make_unique<PastDayStore>(m_pastStoreDir);
    // A store that cannot be written leaves the days in memory: nothing of a day is lost.
    if (!m_pastStore->put(days))
        return;
    // Each security's days come oldest first, the oldest it holds.
    for (const PastDayStore::Day& d : days) {
        QList<LiveDay>& held = m_pastDays[d.code];
        if (!held.isEmpty() && held.first().date == d.date)
            held.removeFirst();
        QDate& through = m_storedThrough[d.code];
        through = std::max(through, d.date);
    }
}

QList<LiveMinute> LiveMarket::pastMinutesOf(const QString& code, const LiveDay& day) const
{
    QList<LiveMinute> minutes = pastDayMinutes(day);
    if (minutes.isEmpty() && m_pastStore && m_storedThrough.contains(code))
        minutes = unpackPastMinutes(m_pastStore->get(code, day.date));
    return minutes;
}

const PastDayStore* LiveMarket::pastStore() const
{
    return m_pastStore.get();
}

} // namespace backend
