#include "backend/market/LiveMarket.h"

#include "backend/market/SimulatedMarket.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

constexpr int kTickKeep = 2000; // ticks kept per security
constexpr int kPastDaysKept = 40;
constexpr int kReplayStepSeconds = 30;
// Live: one draw per security for every 100 ms of market time (one per timer step at real
// speed), at most this many per step (a clock hundreds of times faster walks no faster).
constexpr qint64 kLiveDrawMs = 100;
constexpr qint64 kMaxDrawsPerStep = 100;

bool within(const QTime& t, int h1, int m1, int h2, int m2)
{
    const int v = t.hour() * 60 + t.minute();
    return v >= h1 * 60 + m1 && v < h2 * 60 + m2;
}

} // namespace

QTimeZone LiveMarket::zoneOf(int market)
{
    switch (market) {
    case 0: return QTimeZone("Asia/Hong_Kong");
    case 1: return QTimeZone("Asia/Shanghai");
    case 2: return QTimeZone("America/New_York");
    default: return QTimeZone("Asia/Singapore");
    }
}

LiveMarket::LiveMarket(SimulatedMarket& market, QObject* parent) : QObject(parent), m_market(market)
{
    m_elapsed.start();
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &LiveMarket::step);
}

void LiveMarket::start()
{
    m_quotes.clear();
    m_codes.clear();
    for (const SimSecurity& s : m_market.securities()) {
        LiveQuote q;
        q.code = s.code;
        q.dataType = s.dataType;
        q.market = s.market;
        q.preClose = s.lastClose > 0 ? s.lastClose : 1.0;
        q.last = q.open = q.high = q.low = q.preClose;
        q.lotSize = m_lotSizes.value(s.code) > 0 ? m_lotSizes.value(s.code) : lotSizeFor(s.market, q.preClose);
        const double step = tickStep(s.market, q.last);
        q.bid = roundToTick(s.market, q.last - step);
        q.ask = roundToTick(s.market, q.last + step);
        q.bidVol = q.lotSize * 10;
        q.askVol = q.lotSize * 12;
        m_quotes.insert(q.code, q);
        m_codes << q.code;
    }
    m_lastStepSimMs = now().toMSecsSinceEpoch();
    rollDay();
    replayToday();
    m_timer.start();
}

void LiveMarket::setSeed(quint32 seed)
{
    m_seed = seed;
    m_rng.seed(seed);
}

void LiveMarket::replayToday()
{
    const QDateTime end = now();
    for (int market = 0; market < 4; ++market) {
        // The market's quotes, found once, in the order the walk draws for them (that of the
        // codes, as a live step does); a step outside the market's sessions draws nothing.
        QList<LiveQuote*> quotes;
        for (const QString& code : std::as_const(m_codes))
            if (auto it = m_quotes.find(code); it != m_quotes.end() && it->market == market)
                quotes.append(&it.value());
        const QTimeZone zone = zoneOf(market);
        const QDateTime dayStart(end.toTimeZone(zone).date(), QTime(0, 0), zone);
        for (QDateTime t = dayStart.toUTC(); t < end; t = t.addSecs(kReplayStepSeconds)) {
            const LiveSession s = sessionOf(market, t);
            if (s == LiveSession::Closed)
                continue;
            for (LiveQuote* q : std::as_const(quotes))
                drawTrade(*q, s, t);
        }
    }
}

void LiveMarket::setSpeed(double speed)
{
    const QDateTime current = now();
    m_speed = speed > 0 ? speed : 1.0;
    m_base = current;
    m_elapsed.restart();
}

void LiveMarket::setTime(const QDateTime& at)
{
    m_base = at.toUTC();
    m_elapsed.restart();
    m_lastStepSimMs = m_base.toMSecsSinceEpoch();
    m_pendingSimMs = 0;
    rollDay();
}

QDateTime LiveMarket::now() const
{
    return m_base.addMSecs(qint64(double(m_elapsed.elapsed()) * m_speed));
}

LiveSession LiveMarket::sessionOf(int market, const QDateTime& at) const
{
    const QDateTime local = at.toTimeZone(zoneOf(market));
    const QTime t = local.time();
    const int day = local.date().dayOfWeek(); // 1 Monday .. 7 Sunday
    const bool weekday = day <= 5;
    switch (market) {
    case 0:
        return weekday && (within(t, 9, 30, 12, 0) || within(t, 13, 0, 16, 0)) ? LiveSession::Regular
                                                                                 : LiveSession::Closed;
    case 1:
        return weekday && (within(t, 9, 30, 11, 30) || within(t, 13, 0, 15, 0)) ? LiveSession::Regular
                                                                                  : LiveSession::Closed;
    case 2:
        if (weekday && within(t, 4, 0, 9, 30))
            return LiveSession::PreMarket;
        if (weekday && within(t, 9, 30, 16, 0))
            return LiveSession::Regular;
        if (weekday && within(t, 16, 0, 20, 0))
            return LiveSession::AfterHours;
        // Overnight: 20:00 to 04:00, from Sunday evening to Friday morning.
        if ((within(t, 20, 0, 24, 0) && (day <= 4 || day == 7)) || (within(t, 0, 0, 4, 0) && day <= 5))
            return LiveSession::Overnight;
        return LiveSession::Closed;
    default:
        return weekday && (within(t, 9, 0, 12, 0) || within(t, 13, 0, 17, 0)) ? LiveSession::Regular
                                                                                : LiveSession::Closed;
    }
}

const LiveQuote* LiveMarket::quote(const QString& code) const
{
    const auto it = m_quotes.constFind(code);
    return it == m_quotes.constEnd() ? nullptr : &it.value();
}

double LiveMarket::tickStep(int market, double p)
{
    switch (market) {
    case 0: // Hong Kong spread table
        if (p < 0.25) return 0.001;
        if (p < 0.5) return 0.005;
        if (p < 10) return 0.01;
        if (p < 20) return 0.02;
        if (p < 100) return 0.05;
        if (p < 200) return 0.1;
        if (p < 500) return 0.2;
        if (p < 1000) return 0.5;
        if (p < 2000) return 1;
        if (p < 5000) return 2;
        return 5;
    case 1:
        return 0.01;
    case 2:
        return p < 1 ? 0.0001 : 0.01;
    default: // Singapore
        if (p < 0.2) return 0.001;
        if (p < 1) return 0.005;
        return 0.01;
    }
}

QString LiveMarket::priceText(double price, int market)
{
    const double step = tickStep(market, price);
    const int decimals = step < 0.001 ? 4 : step < 0.01 ? 3 : 2;
    return QString::number(price, 'f', market == 0 ? qMax(decimals, 3) : decimals);
}

qint64 LiveMarket::lotSizeFor(int market, double price)
{
    switch (market) {
    case 0: return price < 1 ? 2000 : price < 10 ? 1000 : price < 100 ? 500 : 100;
    case 2: return 1;
    default: return 100;
    }
}

double LiveMarket::roundToTick(int market, double price)
{
    const double step = tickStep(market, price);
    const double r = std::round(price / step) * step;
    return std::max(step, std::round(r * 10000.0) / 10000.0);
}

void LiveMarket::rollDay()
{
    const QDateTime at = now();
    for (int market = 0; market < 4; ++market) {
        const QDate day = at.toTimeZone(zoneOf(market)).date();
        if (m_tradingDay.value(market) == day)
            continue;
        const bool first = !m_tradingDay.contains(market);
        const QDate ended = m_tradingDay.value(market);
        m_tradingDay.insert(market, day);
        if (first)
            continue;
        for (auto& q : m_quotes) {
            if (q.market != market)
                continue;
            if (q.tradedToday || !q.minutes.isEmpty()) {
                LiveDay past;
                past.date = ended;
                past.preClose = q.preClose;
                past.open = q.open;
                past.high = q.high;
                past.low = q.low;
                past.close = q.last;
                past.volume = q.volume;
                past.turnover = q.turnover;
                past.minutes = q.minutes;
                QList<LiveDay>& days = m_pastDays[q.code];
                days.append(std::move(past));
                while (days.size() > kPastDaysKept)
                    days.removeFirst();
            }
            q.minutes.clear();
            q.preClose = q.last;
            q.open = q.high = q.low = q.last;
            q.volume = 0;
            q.turnover = 0;
            q.tradedToday = false;
            q.extLast = 0;
            q.extVolume = 0;
            q.ticks.clear();
        }
    }
}

void LiveMarket::step()
{
    const QDateTime at = now();
    rollDay();
    // The walk follows the market's clock: a fast clock trades more often per real second, a
    // slow one seldom (resting orders stay where they are while the clock nearly stands).
    const qint64 atMs = at.toMSecsSinceEpoch();
    m_pendingSimMs += std::max<qint64>(0, atMs - m_lastStepSimMs);
    m_lastStepSimMs = atMs;
    const qint64 draws = std::min(m_pendingSimMs / kLiveDrawMs, kMaxDrawsPerStep);
    m_pendingSimMs = draws == kMaxDrawsPerStep ? 0 : m_pendingSimMs - draws * kLiveDrawMs;
    for (qint64 i = 0; i < draws; ++i)
        stepAt(at);
}

void LiveMarket::stepAt(const QDateTime& at)
{
    LiveSession sessions[4];
    for (int m = 0; m < 4; ++m)
        sessions[m] = sessionOf(m, at);
    for (const QString& code : std::as_const(m_codes)) {
        auto it = m_quotes.find(code);
        if (it == m_quotes.end())
            continue;
        const LiveSession s = sessions[qBound(0, it->market, 3)];
        if (s != LiveSession::Closed)
            drawTrade(*it, s, at);
    }
}

void LiveMarket::drawTrade(LiveQuote& q, LiveSession session, const QDateTime& at)
{
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const double p = session == LiveSession::Regular ? 0.25 : 0.08;
    if (chance(m_rng) < p)
        makeTrade(q, session, at);
}

bool LiveMarket::trade(const QString& code, int count)
{
    auto it = m_quotes.find(code);
    if (it == m_quotes.end())
        return false;
    LiveSession s = sessionOf(it->market);
    if (s == LiveSession::Closed)
        s = LiveSession::Regular;
    const QDateTime at = now();
    for (int i = 0; i < qMax(1, count); ++i)
        makeTrade(*it, s, at);
    return true;
}

void LiveMarket::makeTrade(LiveQuote& q, LiveSession session, const QDateTime& at)
{
    const bool extended = session != LiveSession::Regular;
    double last = extended ? (q.extLast > 0 && q.extSession == int(session) ? q.extLast : q.last) : q.last;
    const double step = tickStep(q.market, last);
    // A random walk by whole steps that leans back toward the previous close beyond 6 %.
    int k = m_moves(m_rng) - 2;
    const double drift = (last - q.preClose) / q.preClose;
    if (drift > 0.06 && k > 0)
        k = -k;
    if (drift < -0.06 && k < 0)
        k = -k;
    double price = roundToTick(q.market, last + k * step);
    if (q.market == 1) // A-share daily limit of 10 %
        price = std::clamp(price, roundToTick(1, q.preClose * 0.9), roundToTick(1, q.preClose * 1.1));
    std::uniform_int_distribution<int> lots(1, 20);
    const qint64 quantity = q.lotSize * lots(m_rng);
    const bool buy = k > 0 || (k == 0 && (m_rng() & 1));

    if (extended) {
        if (q.extSession != int(session)) {
            q.extSession = int(session);
            q.extPreClose = q.last;
            q.extVolume = 0;
        }
        q.extLast = price;
        q.extVolume += quantity;
    } else {
        if (!q.tradedToday) {
            q.open = q.high = q.low = price;
            q.tradedToday = true;
        }
        q.last = price;
        q.high = std::max(q.high, price);
        q.low = std::min(q.low, price);
        q.volume += quantity;
        q.turnover += price * double(quantity);
    }
    const double newStep = tickStep(q.market, price);
    q.bid = roundToTick(q.market, price - newStep);
    q.ask = roundToTick(q.market, price + newStep);
    q.bidVol = q.lotSize * lots(m_rng);
    q.askVol = q.lotSize * lots(m_rng);
    ++q.bookVersion;
    m_market.setLastPrice(q.code, price);

    const qint64 ms = at.toMSecsSinceEpoch();
    const qint64 minuteStart = ms - ms % 60000;
    if (q.minutes.isEmpty() || q.minutes.last().startMs != minuteStart || q.minutes.last().session != int(session)) {
        LiveMinute m;
        m.startMs = minuteStart;
        m.session = int(session);
        m.open = m.high = m.low = price;
        q.minutes.append(m);
    }
    LiveMinute& minute = q.minutes.last();
    minute.high = std::max(minute.high, price);
    minute.low = std::min(minute.low, price);
    minute.close = price;
    minute.volume += quantity;
    minute.turnover += price * double(quantity);

    LiveTick t;
    t.seq = ++m_seq;
    t.msecs = at.toMSecsSinceEpoch();
    t.time = at.toTimeZone(zoneOf(q.market)).toString(QStringLiteral("HH:mm:ss"));
    t.price = price;
    t.quantity = quantity;
    t.side = buy ? QStringLiteral("B") : QStringLiteral("S");
    t.session = int(session);
    q.ticks.push_back(t);
    while (q.ticks.size() > kTickKeep)
        q.ticks.pop_front();
    if (onTrade)
        onTrade(q.code, t);
}

} // namespace backend
