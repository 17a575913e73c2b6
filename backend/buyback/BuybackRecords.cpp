#include "backend/buyback/BuybackRecords.h"

#include "backend/FixedHash.h"
#include "backend/ccass/IssuedShares.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"

#include <algorithm>
#include <cmath>

namespace backend::buyback {

namespace {

bool isHkStock(const QString& dataType) { return dataType == QLatin1String("10000"); }
bool isHkShortable(const QString& dataType) { return isHkStock(dataType) || dataType == QLatin1String("10002"); }

// What a seeded draw is for: each purpose draws its own stream.
enum Draw : quint32 {
    ShortRatio = 1,
    ShortAverage,
    BuyMonth,
    BuyDay,
    BuyPart,
    BuyAverage,
    BuyHighest,
    BuyLowest,
    OpenPosition,
    WeekDrift,
    ShortLevel,
    ShortSpike,
};

// A fixed integer hash (the finaliser of a well-mixed 32-bit hash) of a security's code hash, a
// draw and a number (a day or a month): seeded figures without building a text per day, which the
// records of every Hong Kong stock since 2009 would spend most of their time on.
quint32 mixed(quint32 code, Draw draw, qint64 n)
{
    quint32 h = code ^ (quint32(draw) * 0x9E3779B1u);
    h ^= quint32(n) * 0x85EBCA77u + 0x27D4EB2Fu + (h << 6) + (h >> 2);
    return fixedMix(h);
}

// A seeded fraction in [0, 1).
double unitOf(quint32 code, Draw draw, qint64 n = 0) { return (mixed(code, draw, n) % 100000u) / 100000.0; }

double rounded(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// A price on its market's steps: the nearest one, the first at or above it, the last at or below.
double tickNearest(int market, double price)
{
    return LiveMarket::roundToTick(market, price);
}

double tickAtOrAbove(int market, double price)
{
    const double step = LiveMarket::tickStep(market, price);
    return LiveMarket::roundToTick(market, std::ceil(price / step - 1e-9) * step);
}

double tickAtOrBelow(int market, double price)
{
    const double step = LiveMarket::tickStep(market, price);
    return LiveMarket::roundToTick(market, std::floor(price / step + 1e-9) * step);
}

int weekKey(const QDate& d)
{
    int year = 0;
    const int week = d.weekNumber(&year);
    return year * 100 + week;
}

} // namespace

struct BuybackRecords::Series {
    QDate lastDay;
    QList<BuybackDay> buybacks;
    QList<ShortDay> shorts;
    QList<ShortPosition> positions;
};

BuybackRecords::BuybackRecords(const SimulatedMarket& market, const PriceHistory& history, std::function<QDateTime()> now)
    : m_market(market), m_history(history), m_now(std::move(now))
{
}

BuybackRecords::~BuybackRecords() = default;

const SimSecurity* BuybackRecords::security(const QString& code, bool stocksOnly) const
{
    if (code.isEmpty())
        return nullptr;
    const QString bare = code.endsWith(u".HK", Qt::CaseInsensitive) ? code.left(code.size() - 3) : code;
    const SimSecurity* s = m_market.find(bare + QStringLiteral(".HK"));
    if (!s || s->coming)
        return nullptr;
    return (stocksOnly ? isHkStock(s->dataType) : shortable(*s)) ? s : nullptr;
}

QList<const SimSecurity*> BuybackRecords::stocks() const
{
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : m_market.securities())
        if (isHkStock(s.dataType) && !s.coming)
            out.append(&s);
    return out;
}

bool BuybackRecords::shortable(const SimSecurity& security)
{
    if (!isHkShortable(security.dataType))
        return false;
    if (security.dataType != u"10000" || security.avgTurnover >= kLargeCompanyTurnover || security.subType == u"RIGHTS")
        return true;
    return fixedTextHash(security.code + QStringLiteral("|short")) % 4u == 0;
}

bool BuybackRecords::buysBack(const SimSecurity& security)
{
    if (!isHkStock(security.dataType))
        return false;
    // Large companies buy back far more often than the long tail of small ones.
    const bool large = security.avgTurnover >= kLargeCompanyTurnover || security.subType == u"RIGHTS";
    return fixedTextHash(security.code + QStringLiteral("|buyback")) % (large ? 3u : 25u) == 0;
}

const BuybackRecords::Series* BuybackRecords::series(const SimSecurity& sec) const
{
    const QDate today = m_history.today(sec);
    const bool todayIsOver = m_now && m_now().toTimeZone(LiveMarket::zoneOf(sec)).date() > today;
    const auto isOut = [&](const HistoryBar& b) {
        return !(b.date > today || (b.date == today && !todayIsOver) || b.close <= 0);
    };
    // The last past day, from the recent years (the records are kept while it stands).
    QDate last;
    const QList<HistoryBar> recent = m_history.dayBars(sec);
    for (qsizetype i = recent.size() - 1; i >= 0 && !last.isValid(); --i)
        if (isOut(recent.at(i)))
            last = recent.at(i).date;
    if (auto it = m_cache.constFind(sec.code); it != m_cache.cend() && it.value()->lastDay == last)
        return it.value().get();

    // The records run over the whole past (from 2009 for the stocks that traded through it).
    QList<HistoryBar> bars = m_history.dayBars(sec, 0, PriceHistory::Reach::Whole);
    bars.removeIf([&](const HistoryBar& b) { return !isOut(b); });
    auto s = std::make_shared<Series>();
    s->lastDay = last;
    s->shorts.reserve(bars.size());
    const bool buyer = buysBack(sec);
    const quint32 code = fixedTextHash(sec.code);
    const double shortLevel = 0.01 + 0.30 * std::pow(unitOf(code, ShortLevel), 2.5);
    for (const HistoryBar& b : bars) {
        const qint64 day = b.date.toJulianDay();
        const double low = b.low > 0 ? b.low : b.close, high = std::max(b.high, low);
        // Short selling, as a share of the day's volume, in board lots where the day allows it:
        // each stock has a level of its own, most of them light and a few heavily shorted (about
        // 1 to 31 %), and its days move about that level, now and then with a burst.
        if (b.volume > 0) {
            ShortDay d;
            d.date = b.date;
            d.dayVolume = b.volume;
            d.dayTurnover = b.turnover;
            const double ratio = std::clamp(shortLevel * (0.35 + 1.3 * unitOf(code, ShortRatio, day))
                                                * (unitOf(code, ShortSpike, day) < 0.05 ? 1.8 : 1.0),
                                            0.002, 0.65);
            qint64 shares = qint64(b.volume * ratio);
            if (shares >= 1000)
                shares = shares / 100 * 100;
            d.shares = std::min(shares, b.volume);
            const double vwap = b.turnover > 0 ? b.turnover / b.volume : b.close;
            const double jitter = 1.0 + 0.006 * (unitOf(code, ShortAverage, day) - 0.5);
            d.average = std::clamp(rounded(vwap * jitter, 3), low, high);
            d.amount = rounded(d.shares * d.average, 2);
            if (b.turnover > 0 && d.amount > b.turnover) {
                d.amount = b.turnover;
                d.average = d.shares > 0 ? d.amount / d.shares : 0;
            }
            d.ratio = 100.0 * d.shares / b.volume;
            d.open = b.open;
            d.close = b.close;
            d.preClose = b.preClose;
            s->shorts.append(d);
        }
        // Buybacks: in about a quarter of the months, on about half of their days.
        if (buyer && b.volume >= 100 && mixed(code, BuyMonth, b.date.year() * 100 + b.date.month()) % 4u == 0
            && mixed(code, BuyDay, day) % 2u == 0) {
            BuybackDay d;
            d.date = b.date;
            d.dayLow = low;
            d.dayHigh = high;
            d.dayVolume = b.volume;
            const double part = 0.01 + 0.09 * unitOf(code, BuyPart, day);
            d.shares = std::max<qint64>(100, qint64(b.volume * part) / 100 * 100);
            d.shares = std::min(d.shares, b.volume);
            const double u1 = unitOf(code, BuyAverage, day);
            const double u2 = unitOf(code, BuyHighest, day);
            const double u3 = unitOf(code, BuyLowest, day);
            d.average = std::clamp(rounded(low + (high - low) * u1, 3), low, high);
            // The day's highest and lowest buyback prices are trades: on the market's price steps,
            // the highest at or above the average, the lowest at or below it.
            d.highest = std::min(high, std::max(tickNearest(sec.market, d.average + (high - d.average) * u2),
                                                tickAtOrAbove(sec.market, d.average)));
            d.lowest = std::max(low, std::min(tickNearest(sec.market, low + (d.average - low) * u3),
                                              tickAtOrBelow(sec.market, d.average)));
            d.amount = rounded(d.shares * d.average, 2);
            d.percentOfVolume = 100.0 * d.shares / b.volume;
            const qint64 issued = ccass::issuedShares(sec, b.date);
            d.perMilleOfIssued = issued > 0 ? 1000.0 * d.shares / issued : 0;
            s->buybacks.append(d);
        }
    }

    // Weekly positions on the last trading day of each week that is over.
    const qint64 issued = ccass::issuedShares(sec, last);
    double out = issued * (0.002 + 0.02 * unitOf(code, OpenPosition));
    double cost = 0;
    double previousClose = 0;
    qint64 sold = 0;
    double soldAmount = 0;
    for (qsizetype i = 0; i < s->shorts.size(); ++i) {
        const ShortDay& d = s->shorts.at(i);
        sold += d.shares;
        soldAmount += d.amount;
        const bool weekEnds = i + 1 < s->shorts.size() ? weekKey(s->shorts.at(i + 1).date) != weekKey(d.date)
                                                       : (m_now && m_now().toTimeZone(LiveMarket::zoneOf(sec)).date()
                                                                       > d.date.addDays(5 - d.date.dayOfWeek()));
        if (!weekEnds)
            continue;
        ShortPosition p;
        p.date = d.date;
        p.weekSold = sold;
        p.weekSoldAmount = soldAmount;
        p.weekAveragePrice = sold > 0 ? soldAmount / sold : 0;
        const qint64 before = qint64(out);
        const double drift = 0.2 * (unitOf(code, WeekDrift, d.date.toJulianDay()) - 0.5);
        double next = before * (1.0 + drift);
        next = std::clamp(next, before * 0.7, double(before + sold));
        next = std::min(next, issued * 0.08);
        p.shares = std::max<qint64>(0, qint64(next));
        p.change = p.shares - before;
        p.weekCovered = sold - p.change;
        if (p.weekCovered < 0) { // the cap can only lower the position, so this is never reached
            p.weekCovered = 0;
        }
        if (cost <= 0)
            cost = p.weekAveragePrice > 0 ? p.weekAveragePrice : d.close;
        else if (p.change > 0 && p.shares > 0)
            cost = (before * cost + p.change * p.weekAveragePrice) / p.shares;
        p.averageCost = rounded(cost, 3);
        p.close = d.close;
        p.preClose = previousClose > 0 ? previousClose : d.preClose;
        p.gainLoss = rounded((p.averageCost - p.close) * p.shares, 2);
        p.percentOfIssued = issued > 0 ? 100.0 * p.shares / issued : 0;
        s->positions.append(p);
        previousClose = d.close;
        out = p.shares;
        sold = 0;
        soldAmount = 0;
    }
    m_cache.insert(sec.code, s);
    return s.get();
}

bool BuybackRecords::listedLately(const SimSecurity& security) const
{
    // Listed within the recent years, or after the start of the whole past.
    if (m_history.listingDay(security).isValid())
        return true;
    const QDate first = firstDay(security);
    return first.isValid() && first > QDate(2009, 1, 2);
}

QDate BuybackRecords::firstDay(const SimSecurity& security) const
{
    const Series* s = series(security);
    return s->shorts.isEmpty() ? QDate() : s->shorts.first().date;
}

QList<BuybackDay> BuybackRecords::buybacks(const SimSecurity& security) const { return series(security)->buybacks; }

QList<ShortPosition> BuybackRecords::positions(const SimSecurity& security) const { return series(security)->positions; }

double BuybackRecords::marketShortAmount(const QDate& day) const
{
    if (!m_marketShort.contains(day)) {
        m_marketShort.clear();
        for (const SimSecurity& s : m_market.securities())
            if (shortable(s) && !s.coming)
                for (const ShortDay& d : series(s)->shorts)
                    m_marketShort[d.date] += d.amount;
        if (!m_marketShort.contains(day))
            m_marketShort.insert(day, 0);
    }
    return m_marketShort.value(day);
}

QList<ShortDay> BuybackRecords::shortDays(const SimSecurity& security) const
{
    QList<ShortDay> out = series(security)->shorts;
    for (ShortDay& d : out) {
        const double total = marketShortAmount(d.date);
        d.marketShare = total > 0 ? 100.0 * d.amount / total : 0;
    }
    return out;
}

} // namespace backend::buyback
