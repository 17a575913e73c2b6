#include "backend/options/OptionTape.h"
#include "backend/market/SplitMix64.h"

#include "backend/FixedHash.h"
#include "backend/market/MarketCalendars.h"
#include "backend/options/OptionPricing.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <vector>

namespace backend::options {

namespace optiontape {

// A small seeded generator (splitmix64): one per minute, so that a minute's trades are the same
// whenever and in whatever order they are made.
class MinuteRandom {
public:
    explicit MinuteRandom(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        return backend::splitMix64(m_state);
    }
    double uniform() { return backend::unitOfBits(next()); }
    double normal()
    {
        const double u1 = std::max(uniform(), 1e-12), u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
    }

private:
    quint64 m_state;
};

struct PlannedTrade {
    qint64 offsetMs = 0;
    qint64 quantity = 0;
    bool atHigh = false; // a middle trade at the underlying's high (else its low)
};

// The trades a minute carries: none in most minutes far from the money, a burst of a few now
// and then, with the odd block.
std::vector<PlannedTrade> planMinute(const TapeContract& c, qint64 startMs)
{
    MinuteRandom rng((quint64(fixedTextHash(c.code)) << 32) ^ quint64(startMs / 60000) * 0x2545F4914F6CDD1Dull);
    const double x = c.referenceSpot > 0 ? std::log(c.strike / c.referenceSpot) : 0.0;
    const double near = std::exp(-x * x / (2 * 0.12 * 0.12));
    const bool monthly = c.expiry.expirationType == u"1" || c.expiry.expirationType == u"4";
    const double chance = 0.06 + 0.45 * near;
    std::vector<PlannedTrade> out;
    if (rng.uniform() >= chance)
        return out;
    int count = 1;
    while (count < 5 && rng.uniform() < 0.35)
        ++count;
    // About a third of the open interest the chain shows trades in a day.
    const double daily = 0.35 * ((monthly ? 24000.0 : 8000.0) * near + 50);
    const double perTrade = daily / (390.0 * chance * 1.5);
    for (int i = 0; i < count; ++i) {
        PlannedTrade t;
        t.offsetMs = qint64(rng.uniform() * 59999.0);
        double size = perTrade * std::exp(0.9 * rng.normal() - 0.405);
        if (rng.uniform() < 0.04)
            size *= 8; // a block
        t.quantity = std::max<qint64>(1, qint64(std::llround(size)));
        t.atHigh = rng.uniform() < 0.5;
        out.push_back(t);
    }
    std::sort(out.begin(), out.end(), [](const PlannedTrade& a, const PlannedTrade& b) { return a.offsetMs < b.offsetMs; });
    return out;
}

} // namespace optiontape

double optionTick(double price)
{
    return price < 3 ? 0.01 : 0.05;
}

double tapePrice(const ChainModel& m, const TapeContract& c, double spot, qint64 atMs)
{
    const double years = yearsToExpiry(QDateTime::fromMSecsSinceEpoch(atMs, QTimeZone::utc()), c.expiry);
    const double forward = spot * std::exp((m.rate - m.yield) * years);
    const double vol = smileVolatility(m, c.baseVol, forward, c.strike, years);
    const double model = blackScholesMerton({spot, c.strike, years, m.rate, m.yield, vol, c.call}).price;
    const double tick = optionTick(model);
    const double onTick = std::round(model / tick) * tick;
    return std::round(std::max(onTick, 0.01) * 100) / 100;
}

qint64 sessionCloseMs(const QDate& day)
{
    // A half day's regular session ends at 13:00.
    const QTime close = marketcalendars::isHalfDay(QStringLiteral("20000"), day) ? QTime(13, 0) : QTime(16, 0);
    return QDateTime(day, close, LiveMarket::zoneOf(2)).toMSecsSinceEpoch();
}

double closingPrice(const ChainModel& m, const TapeContract& c, double spot, const QDate& day)
{
    return tapePrice(m, c, spot, sessionCloseMs(day) - 1);
}

LiveDay OptionTapeDay::toLiveDay() const
{
    LiveDay d;
    d.date = date;
    d.preClose = preClose;
    d.open = open;
    d.high = high;
    d.low = low;
    d.close = close;
    d.volume = volume;
    d.turnover = turnover;
    d.minutes = minutes;
    return d;
}

namespace tapebars {

// A print of qty contracts at price, added to a bar (a minute or the whole day): its first print
// opens it.
template <typename Bar>
void addPrint(Bar& bar, double price, qint64 qty)
{
    if (bar.volume == 0)
        bar.open = bar.high = bar.low = price;
    bar.high = std::max(bar.high, price);
    bar.low = std::min(bar.low, price);
    bar.close = price;
    bar.volume += qty;
    bar.turnover += double(qty) * price * 100;
}

// A new minute from start on, standing at the day's last price until it trades.
void openMinute(OptionTapeDay& day, qint64 start)
{
    LiveMinute m;
    m.startMs = start;
    m.session = 1;
    m.open = m.high = m.low = m.close = day.close;
    day.minutes.append(m);
}

} // namespace tapebars

void OptionTapeMaker::extend(OptionTapeDay& day, const QList<HistoryBar>& underlying, qint64 nowMs, bool keepTicks)
{
    if (day.minutes.isEmpty() && day.volume == 0)
        day.open = day.high = day.low = day.close = day.preClose;
    for (qsizetype i = m_done; i < underlying.size(); ++i) {
        const HistoryBar& u = underlying[i];
        const qint64 start = u.endMs - 60000;
        const bool finished = nowMs <= 0 || u.endMs <= nowMs;
        if (m_runningStart != start && !day.minutes.isEmpty() && day.minutes.last().startMs == start) {
            m_runningStart = start; // a minute a catch-up trade opened
            m_madeOfRunning = 0;
        } else if (m_runningStart != start) {
            tapebars::openMinute(day, start);
            m_runningStart = start;
            m_madeOfRunning = 0;
        }
        LiveMinute& m = day.minutes.last();
        const std::vector<optiontape::PlannedTrade> plan = optiontape::planMinute(m_contract, start);
        const int n = int(plan.size());
        for (int j = m_madeOfRunning; j < n; ++j) {
            const qint64 at = start + plan[size_t(j)].offsetMs;
            if (!finished && at > nowMs)
                break;
            // The underlying at that moment: its open for the first trade, its close for the last,
            // an extreme of the minute in between.
            const double spot = j == n - 1 ? u.close : j == 0 ? u.open : plan[size_t(j)].atHigh ? u.high : u.low;
            m_madeOfRunning = j + 1;
            if (spot <= 0 || at < m_lastTradeMs) // none before a trade already printed
                continue;
            record(day, m, at, spot, tapePrice(m_model, m_contract, spot, at), plan[size_t(j)].quantity, keepTicks);
        }
        if (!finished)
            break;
        m_done = i + 1;
        // The session's last minute ends with a print at the model's price on the close.
        if (u.endMs == sessionCloseMs(day.date) && u.close > 0) {
            const double price = closingPrice(m_model, m_contract, u.close, day.date);
            if (std::abs(price - day.close) > 1e-9 && u.endMs - 1 >= m_lastTradeMs) {
                optiontape::MinuteRandom rng((quint64(fixedTextHash(m_contract.code)) << 32) ^ quint64(u.endMs));
                record(day, m, u.endMs - 1, u.close, price, 1 + qint64(rng.next() % 5), keepTicks);
            }
        }
    }
}

void OptionTapeMaker::record(OptionTapeDay& day, LiveMinute& m, qint64 at, double spot, double price, qint64 qty,
                             bool keepTick)
{
    const double before = day.close;
    tapebars::addPrint(m, price, qty);
    tapebars::addPrint(day, price, qty);
    m_lastSpot = spot;
    m_lastTradeMs = at;
    if (!keepTick)
        return;
    LiveTick t;
    t.seq = ++m_seq;
    t.time = QDateTime::fromMSecsSinceEpoch(at, LiveMarket::zoneOf(2)).toString(QStringLiteral("HH:mm:ss"));
    t.msecs = at;
    t.price = price;
    t.quantity = qty;
    t.side = price > before ? QStringLiteral("A") : price < before ? QStringLiteral("V") : QStringLiteral("O");
    t.session = 1;
    day.ticks.push_back(t);
    while (day.ticks.size() > 2000)
        day.ticks.pop_front();
}

void OptionTapeMaker::catchUp(OptionTapeDay& day, double spot, qint64 nowMs)
{
    if (spot <= 0 || std::abs(spot - m_lastSpot) < 1e-9 || nowMs < m_lastTradeMs)
        return;
    const double price = tapePrice(m_model, m_contract, spot, nowMs);
    const double reference = day.close > 0 ? day.close : price;
    if (std::abs(price - reference) < std::max(2 * optionTick(reference), 0.01 * reference) - 1e-9)
        return;
    const qint64 start = nowMs / 60000 * 60000;
    if (day.minutes.isEmpty() || day.minutes.last().startMs < start)
        tapebars::openMinute(day, start);
    optiontape::MinuteRandom rng((quint64(fixedTextHash(m_contract.code)) << 32) ^ quint64(nowMs));
    record(day, day.minutes.last(), nowMs, spot, price, 1 + qint64(rng.next() % 5), true);
}

} // namespace backend::options
