#include "backend/market/PriceHistory.h"

#include "backend/FixedHash.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/MarketRandom.h"
#include "backend/market/PastMinutes.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TrackRandom.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/warrants/WarrantTerms.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <tuple>

namespace backend {

namespace {

constexpr int kGeneratedDays = 750;
// A board's past is the index of this many of its largest members.
constexpr size_t kBoardMembersInPast = 40;
// Past days whose minutes a security keeps made (a few weeks of minute bars).
constexpr qsizetype kCachedMinuteDays = 64;

bool isStockLike(const SimSecurity& s)
{
    return s.dataType.size() == 5 && s.dataType.endsWith(QLatin1String("000")) && s.dataType[1] == u'0';
}

// The listing date of a stock or fund as its company figures give it (invalid for the rest):
// no day of its history lies before it.
QDate companyListing(const SimSecurity& s)
{
    if (!isStockLike(s))
        return {};
    return QDate::fromString(marketlists::companyFigures(s).listingDate, QStringLiteral("yyyyMMdd"));
}

constexpr int kFewestIpoDays = 10;

// The year and the day of the year of each of the days (read once: the events' placing looks
// them up year after year), each year's first day looked up once for the days within it.
struct YearDays {
    std::vector<int> year;
    std::vector<int> dayOfYear;
};

YearDays yearsOf(const QList<QDate>& dates)
{
    YearDays out;
    out.year.reserve(size_t(dates.size()));
    out.dayOfYear.reserve(size_t(dates.size()));
    qint64 first = 0, next = -1; // the Julian days of the year's first day and the next year's
    int year = 0;
    for (const QDate& d : dates) {
        const qint64 julian = d.toJulianDay();
        if (julian < first || julian >= next) {
            year = d.year();
            first = QDate(year, 1, 1).toJulianDay();
            next = QDate(year == -1 ? 1 : year + 1, 1, 1).toJulianDay(); // (no year 0)
        }
        out.year.push_back(year);
        out.dayOfYear.push_back(int(julian - first) + 1);
    }
    return out;
}

// A normal draw of a mean and spread of its own (the same numbers from the same engine as
// std::normal_distribution<double>, the histories stay as they were), made cheaper. One object per
// stream of draws, as one distribution object was.
class PolarNormal {
public:
    PolarNormal(double mean, double sd) : m_mean(mean), m_sd(sd) {}
    double operator()(TrackRandom& rng) { return m_draw(rng, m_mean, m_sd); }
    double operator()(TrackRandom& rng, double mean, double sd) { return m_draw(rng, mean, sd); }
    // A draw's words taken without the draw (NormalDraw::pass).
    void pass(TrackRandom& rng) { m_draw.pass(rng); }

private:
    double m_mean, m_sd;
    NormalDraw m_draw;
};

// The histories' random numbers: the Mersenne twister of MarketRandom (the same numbers from the
// same seed) in 32-bit words, drawn in line (a still market's histories draw some hundred million
// words as the back end starts).
TrackRandom historyRandom(quint64 seed)
{
    TrackRandom rng{TrackRandom::SeededLater{}};
    rng.seed(seed);
    return rng;
}

double roundedTo(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

} // namespace

// Trading days since the listing of a security that came to the market within the generated
// history (0: it traded through all of it, or it has not listed yet). About one in five of the
// smaller stocks listed later than the indices they belong to, between 200 and 600 trading days ago;
// and about a third of the other Hong Kong shares below the largest are the IPOs of the last
// years, listed between a fortnight and the start of the generated days ago.
int PriceHistory::listedTradingDays(const SimSecurity& s)
{
    if (!isStockLike(s) || s.coming)
        return 0;
    if (s.weight.toInt() < 500 && fixedTextHash(s.code + QStringLiteral("listing")) % 5 == 0)
        return 200 + int(fixedTextHash(s.code) % 400);
    if (s.market != 0 || s.dataType != u"10000" || s.weight.toInt() >= 900
        || fixedTextHash(s.code + QStringLiteral("/ipo")) % 3 != 0)
        return 0;
    const double draw = fixedUnitDraw(s.code, "age");
    return kFewestIpoDays + int(draw * (kGeneratedDays - 1 - kFewestIpoDays));
}

PriceHistory::FirstDay PriceHistory::firstDayOf(const SimSecurity& security)
{
    const QString& code = security.code;
    // The first day's move: mostly small rises, some breaks, a few large jumps.
    const double u = fixedUnitDraw(code, "firstDay");
    double close = u < 0.08 ? -45 + 30 * (u / 0.08)          // -45 .. -15
                   : u < 0.35 ? -15 + 15 * ((u - 0.08) / 0.27) // -15 .. 0
                   : u < 0.40 ? 0.0
                   : u < 0.85 ? 30 * ((u - 0.40) / 0.45)       // 0 .. 30
                              : 30 + 70 * ((u - 0.85) / 0.15); // 30 .. 100
    FirstDay f;
    // The grey market runs ahead of the first day, with some noise; the open follows the grey
    // market's close, give or take a little.
    f.greyChange = roundedTo(close * (0.6 + 0.5 * fixedUnitDraw(code, "grey")) + 6 * (fixedUnitDraw(code, "greyNoise") - 0.5), 2);
    double open = f.greyChange + 4 * (fixedUnitDraw(code, "openNoise") - 0.5);
    // A Shanghai or Shenzhen listing's first day keeps within 44 % above and 36 % below its issue
    // price.
    if (security.market == 1) {
        close = std::clamp(close, -36.0, 44.0);
        open = std::clamp(open, -36.0, 44.0);
    }
    f.closeChange = close;
    f.openChange = open;
    return f;
}

double PriceHistory::issuePriceFor(const SimSecurity& security, double firstClose)
{
    const double change = firstDayOf(security).closeChange;
    // Issue prices carry two decimals; a flat first day closes at the issue price itself.
    if (change == 0)
        return roundedTo(firstClose, 3);
    return std::max(0.01, roundedTo(firstClose / (1 + change / 100), 2));
}

namespace {

// The older past of a security that reaches back: a walk that drifts a little upwards over the
// years, pulled softly towards that trend so that it neither dies out nor runs away.
constexpr double kOlderTrend = 0.0001; // a day's drift of the trend
constexpr double kOlderPull = 0.0015;  // a day's pull towards it (a half-life of about 460 days)

// Hong Kong's fixed public holidays (month, day), closed in the older past as in the calendars.
bool isFixedHongKongHoliday(const QDate& d)
{
    static constexpr int kClosed[][2] = {{1, 1}, {5, 1}, {7, 1}, {10, 1}, {12, 25}, {12, 26}};
    for (const auto& md : kClosed)
        if (d.month() == md[0] && d.day() == md[1])
            return true;
    return false;
}

// The price grid of a security's history: a future's fixed tick, else its market's table. A
// future trades whole contracts; a share its market's board lot.
struct PriceGrid {
    int market = 0;
    double tick = 0;
    bool contracts = false;
    qint64 lot(double price) const { return contracts ? 1 : LiveMarket::lotSizeFor(market, price); }
    double step(double price) const { return tick > 0 ? tick : LiveMarket::tickStep(market, price); }
    // Whether a price this grid gave rounds to itself (a Hong Kong share's below 20,000 dollars:
    // every price of the table up there does), so that it need not be rounded again.
    bool keeps(double price) const { return market == 0 && !(tick > 0) && price < 20000; }
    double round(double price) const
    {
        if (!(tick > 0))
            return LiveMarket::roundToTick(market, price);
        return std::max(tick, std::round(std::round(price / tick) * tick * 1e8) / 1e8);
    }
};

PriceGrid gridOf(const SimSecurity& security)
{
    const bool future = futures::isFutures(security);
    // An index's level is written to the hundredth, as the live market makes it (no spread
    // table): its last past close is the previous close its day shows.
    const bool index = security.dataType.size() == 5 && security.dataType.endsWith(QLatin1String("001"));
    return {security.market, future ? futures::tickOf(security) : index ? 0.01 : 0.0, future};
}

// A listing's first day bar: it opens near the grey market's close over the issue price, which is
// its previous close (the day's change is the first day's gain over the offer); its close stands.
// (Rights of a rights issue are no offer: their first day stays as walked.)
void openAtIssuePrice(HistoryBar& b, const SimSecurity& security)
{
    if (security.subType == u"RIGHTS")
        return;
    const PriceGrid grid = gridOf(security);
    const double before = b.open + b.high + b.low + b.close;
    b.preClose = PriceHistory::issuePriceFor(security, b.close);
    b.open = grid.round(b.preClose * (1 + PriceHistory::firstDayOf(security).openChange / 100));
    b.high = std::max({b.high, b.open, b.close});
    b.low = std::min({b.low, b.open, b.close});
    if (before > 0)
        b.turnover *= (b.open + b.high + b.low + b.close) / before;
}

// Walks day bars back over `dates` (oldest first) from the day after the last of them, whose
// previous close is `nextRef`: each day's close is the reference the day after saw, its reference
// its close over one plus a day's return drawn with the mean `meanOf(index, close)`. An event at
// an index moves the close of the day before it to the price the event takes the reference from
// (its dividend is sized here when marked -1). Gives the previous close of the first day.
//
// With `Closes`, only each day's date, previous close, close and volume are made (the rest left
// empty), from the very same draws: the draws of the open and the extremes are taken from the
// engine and not worked out.
template <bool Closes = false, typename MeanOf>
double walkBack(QList<HistoryBar>& days, const QList<QDate>& dates, QHash<int, HistoryEvent>& eventAt, double nextRef,
                TrackRandom& rng, const PriceGrid& grid, const LiveMarket::Figures& figures, MeanOf meanOf,
                const std::vector<double>& shares)
{
    const int market = grid.market;
    // Days of the security's own volatility and volume (as the live market trades it).
    const double daySd = figures.volatility > 0 ? figures.volatility / std::sqrt(252.0) : 0.017;
    PolarNormal dayReturn(0.0003, daySd);
    PolarNormal gap(0.0, daySd / 4);
    PolarNormal reach(0.0, daySd / 3);
    std::uniform_int_distribution<int> lots(2000, 8000);
    PolarNormal busy(0.0, 0.3);
    // The days with an event, latest first (looked up on those days alone).
    std::vector<int> eventDays;
    eventDays.reserve(size_t(eventAt.size()));
    for (auto it = eventAt.cbegin(); it != eventAt.cend(); ++it)
        eventDays.push_back(it.key());
    std::sort(eventDays.begin(), eventDays.end(), std::greater<int>());
    auto nextEvent = eventDays.cbegin();
    bool gridded = false; // nextRef is a price the grid gave
    days.resize(dates.size());
    for (qsizetype i = dates.size() - 1; i >= 0; --i) {
        HistoryBar& b = days[i];
        b.date = dates[i];
        // The last day closes at the reference the day after saw as it stands (the previous close
        // a quote shows, which the data may give finer than the grid); the days before it on the grid.
        const bool last = i == dates.size() - 1;
        b.close = last || (gridded && grid.keeps(nextRef)) ? nextRef : grid.round(nextRef);
        double r = std::clamp(dayReturn(rng, meanOf(i, b.close), daySd),
                              -0.09, 0.09);
        const double ref = grid.round(b.close / (1 + r));
        b.preClose = ref;
        // A half day trades its part of a day's minutes, at a day's pace: its move from the
        // close before, its gap and its reach are its part's (the square root of its share of
        // the minutes), its volume its share. The rest of the day's move waits for the next
        // open, as the live market's does: the day after opens where it did and takes the close
        // moved here for its previous close (not the last day, whose close the quote shows, nor
        // the day before an event, whose close the event sets).
        const double share = shares[size_t(i)];
        const double pace = std::sqrt(share);
        if (share < 1 && !last && !eventAt.contains(int(i) + 1)) {
            b.close = grid.round(ref * (1 + (b.close / ref - 1) * pace));
            days[i + 1].preClose = b.close;
        }
        if constexpr (Closes) {
            gap.pass(rng);
            reach.pass(rng);
            reach.pass(rng);
        } else {
            b.endMs = PriceHistory::dayMs(b.date);
            b.open = grid.round(ref * (1 + gap(rng) * pace));
            double high = std::max(b.open, b.close) * (1 + std::abs(reach(rng)) * pace);
            double low = std::min(b.open, b.close) * (1 - std::abs(reach(rng)) * pace);
            if (market == 1) {
                b.open = std::clamp(b.open, LiveMarket::roundToTick(1, ref * 0.9), LiveMarket::roundToTick(1, ref * 1.1));
                high = std::min(high, ref * 1.1);
                low = std::max(low, ref * 0.9);
            }
            const double step = grid.step(high);
            b.high = std::max({grid.round(std::ceil(high / step - 1e-9) * step), b.open, b.close});
            b.low = std::min({grid.round(low), b.open, b.close});
        }
        const qint64 lot = grid.lot(b.close);
        b.volume = lot * std::max<qint64>(1, qint64(double(lots(rng)) * share));
        if (figures.avgVolume > 0)
            b.volume = std::max<qint64>(lot, qint64(double(figures.avgVolume) * std::exp(busy(rng) - 0.045) * share) / lot * lot);
        if constexpr (!Closes)
            b.turnover = double(b.volume)
                * (figures.valuePerShare > 0 ? figures.valuePerShare
                                             : figures.multiplier * (b.open + b.high + b.low + b.close) / 4);
        nextRef = ref;
        gridded = true;
        while (nextEvent != eventDays.cend() && *nextEvent > i)
            ++nextEvent;
        if (nextEvent != eventDays.cend() && *nextEvent == i) {
            HistoryEvent& e = eventAt[int(i)];
            if (e.dividend < 0)
                e.dividend = std::max(0.01, std::round(ref * 0.015 * 100) / 100);
            // The day before closed at the price the event takes the reference from.
            nextRef = ref * e.ratio + e.dividend;
            gridded = false;
        }
    }
    return nextRef;
}

// A contract month the live market quotes from its main code's trades (it walks no price of its
// own): that main code; nullptr for every other security.
const SimSecurity* quotedMainOf(const LiveMarket& live, const SimSecurity& s)
{
    if (!tradequotes::isFutures(s) || s.code.endsWith(u"main") || live.figures(s.code).tradesPerDay > 0)
        return nullptr;
    return futures::mainOfContract(live.market(), s.code);
}

// The figures a security's past is made with: its own walk's, a contract month's its main
// code's (its volume then shared out day by day, shareOutByMonth()).
LiveMarket::Figures pastFiguresOf(const LiveMarket& live, const SimSecurity& s)
{
    const SimSecurity* main = quotedMainOf(live, s);
    return live.figures(main ? main->code : s.code);
}

// A contract month's past days at its share of its main code's volume on each of them, as the
// live market shares out the main code's trades today: the front month the main code's pace,
// each month further out thinner (a month that was not listed yet that day as thin as one
// beyond the last listed).
void shareOutByMonth(QList<HistoryBar>& days, const SimSecurity& month)
{
    for (HistoryBar& b : days) {
        int rank = futures::monthRankOf(month, b.date);
        if (rank < 0)
            rank = int(futures::listedMonths(month.instrument, b.date).size());
        const qint64 volume = std::max<qint64>(1, std::llround(double(b.volume) * futures::volumeShareOfMonth(rank)));
        b.turnover *= b.volume > 0 ? double(volume) / double(b.volume) : 0.0;
        b.volume = volume;
    }
}

// The index of a day in bars sorted by date, or -1.
qsizetype indexOfDay(const QList<HistoryBar>& days, const QDate& day)
{
    const auto it = std::lower_bound(days.cbegin(), days.cend(), day,
                                     [](const HistoryBar& b, const QDate& d) { return b.date < d; });
    return it != days.cend() && it->date == day ? qsizetype(it - days.cbegin()) : -1;
}

HistoryBar fromLiveMinute(const LiveMinute& m, const QDate& day)
{
    HistoryBar b;
    b.date = day;
    b.endMs = m.startMs + 60000;
    b.session = m.session;
    b.open = m.open;
    b.high = m.high;
    b.low = m.low;
    b.close = m.close;
    b.volume = m.volume;
    b.turnover = m.turnover;
    return b;
}

HistoryBar fromLiveDay(const LiveDay& d)
{
    HistoryBar b;
    b.date = d.date;
    b.endMs = PriceHistory::dayMs(d.date);
    b.preClose = d.preClose;
    b.open = d.open;
    b.high = d.high;
    b.low = d.low;
    b.close = d.close;
    b.volume = d.volume;
    b.turnover = d.turnover;
    return b;
}

void scale(HistoryBar& b, double f)
{
    if (f == 1.0)
        return;
    b.preClose *= f;
    b.open *= f;
    b.high *= f;
    b.low *= f;
    b.close *= f;
}

} // namespace

PriceHistory::PriceHistory(const LiveMarket& live, const EntitlementService* calendars)
    : m_live(live), m_calendars(calendars)
{
}

qint64 PriceHistory::dayMs(const QDate& date)
{
    // UTC+8 keeps no daylight saving: its midnight is the day's number of days from the epoch, 8 h
    // early (a bar a day calls this, so no zone or date-time is made for it).
    constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01
    constexpr qint64 kDayMs = 86400000;
    constexpr qint64 kOffsetMs = 8 * 3600 * 1000;
    if (!date.isValid())
        return QDateTime(date, QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    return (date.toJulianDay() - kEpochJulianDay) * kDayMs - kOffsetMs;
}

QList<QPair<int, int>> PriceHistory::regularSessions(int market)
{
    switch (market) {
    case 0: return {{570, 720}, {780, 960}};
    case 1: return {{570, 690}, {780, 900}};
    case 2: return {{570, 960}};
    default: return {{540, 720}, {780, 1020}};
    }
}

QList<QPair<int, int>> PriceHistory::sessionsOf(const SimSecurity& security)
{
    // A futures contract trades its own calendar's sessions (the Hong Kong futures' night and
    // day, a US or Singapore contract's from its evening open), a share its market's.
    if (tradequotes::isFutures(security))
        return LiveMarket::tradingDaySessions(LiveMarket::calendarOf(security));
    return regularSessions(security.market);
}

namespace {

// A calendar's "yyyyMMdd" day (invalid for other text), read without the date parser: a history
// reads some 750 of them for every security it makes.
QDate calendarDay(const QString& text)
{
    if (text.size() != 8)
        return {};
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return {};
        digits[i] = c - u'0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    return QDate(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]); // invalid when out of range
}

// The first millisecond of a minute of a trading day counted from its local midnight (below 0:
// the evening its day opened).
qint64 minuteStartMs(const SimSecurity& security, const QDate& day, int minute)
{
    return LiveMarket::sessionMinuteMs(LiveMarket::calendarOf(security), day, minute);
}

// The minutes a security trades on a day (each from the day's midnight, and since its session
// opened). A half day of the security's exchange trades the minutes its calendar keeps of it (Hong
// Kong's morning, New York's to 13:00): none of the usual afternoon.
struct TradingMinutes {
    QList<int> starts;
    QList<int> sinceStart;
};
TradingMinutes tradingMinutesOf(const SimSecurity& security, const QDate& date, bool halfDay)
{
    TradingMinutes out;
    const int calendar = LiveMarket::calendarOf(security);
    for (const auto& [from, to] : PriceHistory::sessionsOf(security))
        for (int m = from; m < to; ++m) {
            if (halfDay
                && LiveMarket::sessionOnCalendar(calendar, QDateTime::fromMSecsSinceEpoch(minuteStartMs(security, date, m), QTimeZone::utc()))
                    != LiveSession::Regular)
                continue;
            out.starts << m;
            out.sinceStart << m - from;
        }
    return out;
}

// For each of the dates, the share of a usual day's trading minutes the security trades on it: 1,
// or a half day's part (Hong Kong's 150 of 330 minutes).
std::vector<double> tradingShares(const SimSecurity& security, const QList<QDate>& dates)
{
    std::vector<double> shares(size_t(dates.size()), 1.0);
    const QString calendar = marketcalendars::calendarOfSecurity(security);
    qsizetype usual = -1;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        if (!marketcalendars::isHalfDay(calendar, dates[i]))
            continue;
        if (usual < 0) {
            usual = 0;
            for (const auto& [from, to] : PriceHistory::sessionsOf(security))
                usual += to - from;
        }
        if (usual > 0)
            shares[size_t(i)] = std::min(1.0, double(tradingMinutesOf(security, dates[i], true).starts.size()) / double(usual));
    }
    return shares;
}

} // namespace

QDate PriceHistory::today(const SimSecurity& security) const
{
    // The trading day the live market's quotes show (it rolls at the next session's start), by the
    // calendar the security trades on: the Hong Kong futures' day begins with its night session.
    const LiveQuote* quote = m_live.quote(security.code);
    const QDate day = m_live.tradingDay(quote ? quote->clock : security.market);
    return day.isValid() ? day : m_live.now().toTimeZone(LiveMarket::zoneOf(security)).date();
}

namespace {

// The listed trading days of a calendar before a day (the last `count` of them, oldest first), as
// the calendars the history was given list them: every history made for a security reads some 750
// of them, and the back end's workers make one history per security, so the days read are kept
// for all of them (under a lock), known by the calendars' own number (a service loaded anew, or
// another one at the same address, has another).
struct CalendarReading {
    bool listed = false; // the calendar is known
    QList<QDate> days;
};

CalendarReading readCalendar(const EntitlementService& calendars, const QString& calendar, const QDate& before, int count)
{
    CalendarReading out;
    QList<QPair<QString, QString>> listed;
    out.listed = calendars.tradeDays(calendar, before, -count, &listed);
    out.days.reserve(listed.size());
    for (const auto& [text, flag] : listed) {
        const QDate d = calendarDay(text);
        if (d.isValid() && d < before)
            out.days << d;
    }
    return out;
}

CalendarReading keptCalendarReading(const EntitlementService& calendars, const QString& calendar, const QDate& before,
                                    int count)
{
    using Key = std::tuple<quint64, QString, qint64, int>;
    static std::mutex lock;
    static std::map<Key, CalendarReading> kept;
    constexpr size_t kKeptReadings = 512;
    const Key key{calendars.calendarsSerial(), calendar, before.toJulianDay(), count};
    {
        const std::lock_guard guard(lock);
        if (const auto it = kept.find(key); it != kept.end())
            return it->second;
    }
    CalendarReading made = readCalendar(calendars, calendar, before, count);
    const std::lock_guard guard(lock);
    if (kept.size() >= kKeptReadings)
        kept.clear();
    kept[key] = made;
    return made;
}

} // namespace

QList<QDate> PriceHistory::pastTradingDays(const SimSecurity& security, int count, const QDate& beforeDay) const
{
    const QDate before = beforeDay.isValid() ? beforeDay : today(security);
    QList<QDate> days;
    const QString calendar = tradequotes::calendarOf(security.dataType, tradequotes::isFutures(security));
    if (m_calendars && !calendar.isEmpty() && count > 0 && before.isValid()) {
        const CalendarReading reading = keptCalendarReading(*m_calendars, calendar, before, count);
        if (reading.listed)
            days = reading.days;
    }
    if (days.size() < count) {
        // Before the calendar's first day (and for markets without one): weekdays.
        QDate d = days.isEmpty() ? before.addDays(-1) : days.first().addDays(-1);
        QList<QDate> earlier;
        earlier.reserve(count - days.size());
        while (days.size() + earlier.size() < count) {
            if (d.dayOfWeek() <= 5)
                earlier.append(d);
            d = d.addDays(-1);
        }
        std::reverse(earlier.begin(), earlier.end());
        earlier.append(days);
        days = std::move(earlier);
    }
    return days;
}

namespace {
// The code whose random path a security's past walks: a mini index future's is its full-size
// contract's, whose prices it trades at (its past days the full contract's, in its own volume).
QString pathCodeOf(const LiveMarket& live, const SimSecurity& security)
{
    if (security.instrument.startsWith(u'M') && security.code.endsWith(u"main"))
        if (const SimSecurity* full = futures::fullContractOf(live.market(), security))
            return full->code;
    return security.code;
}
} // namespace

std::optional<SimSecurity> PriceHistory::monthOf(const SimSecurity& security) const
{
    // A current-month index future's past is its month contract's: the same bars, day for day.
    if (!m_live.sameQuoteAs || !security.code.startsWith(u"9990"))
        return std::nullopt;
    const QString other = m_live.sameQuoteAs(security.code);
    const SimSecurity* contract = other.isEmpty() || other == security.code ? nullptr : m_live.market().find(other);
    if (!contract)
        return std::nullopt;
    return *contract;
}

PriceHistory::Anchor PriceHistory::anchorOf(const SimSecurity& security) const
{
    // A security the walk moves: the run's first day, from its first roll on.
    if (const std::optional<LiveMarket::PastAnchor> a = m_live.pastAnchor(security.code))
        return {a->day, a->preClose};
    // A security with a past of its own: its first day (one the walk moves has none before its
    // first roll).
    if (const QList<LiveDay> live = m_live.pastDays(security.code); !live.isEmpty())
        return {live.first().date, live.first().preClose};
    const LiveQuote* quote = m_live.quote(security.code);
    // Before the first roll (or a security the walk does not move): the run's first day, the
    // previous close it showed.
    const QDate first = m_live.firstDayOfRun(quote ? quote->clock : security.market);
    return {first.isValid() ? first : today(security), quote ? quote->preClose : security.lastClose};
}

const PriceHistory::Series& PriceHistory::generated(const SimSecurity& security) const
{
    const auto [anchor, anchorPre] = anchorOf(security);
    const quint32 seed = m_live.seed() ^ fixedTextHash(pathCodeOf(m_live, security));
    std::shared_ptr<Series>& cached = m_cache[security.code];
    if (cached && cached->anchor == anchor && cached->seed == seed)
        return *cached;
    std::shared_ptr<Series> series = madeSeries(security, anchor, anchorPre, seed, false);
    // (Looked up again: a board's members were added to the cache meanwhile.)
    m_cache[security.code] = series;
    return *series;
}

std::shared_ptr<PriceHistory::Series> PriceHistory::madeSeries(const SimSecurity& security, const QDate& anchor,
                                                               double anchorPre, quint32 seed, bool closes,
                                                               QList<HistoryBar>* room) const
{
    auto series = std::make_shared<Series>();
    series->anchor = anchor;
    series->seed = seed;
    QList<QDate> dates;
    // A security with a past of its own (an option contract made from its underlying's) gets no
    // days made up before it.
    // The days end before the anchor, however far the market's day has moved past it since: a
    // history made later for the same anchor has the same days (past days' records never change).
    // A coming listing has no past at all: its first data is its grey market's on the eve of its
    // listing, and its first day bar the listing day's.
    if (!m_live.ownsHistory(security.code) && !security.coming)
        dates = pastTradingDays(security, kGeneratedDays, anchor);
    // A later listing: the history starts on the listing day.
    // (Its first day is then the listing day, which has no previous close but its issue price.)
    bool startsListed = false;
    if (const int age = listingAge(security); age >= 0 && dates.size() > age) {
        dates = dates.mid(dates.size() - age);
        startsListed = true;
    } else if (const QDate listed = companyListing(security); listed.isValid()) {
        const auto from = std::lower_bound(dates.begin(), dates.end(), listed);
        startsListed = from != dates.begin();
        dates.erase(dates.begin(), from);
    }
    // A warrant, CBBC or inline warrant trades from its listing day on, counted back from the
    // run's first day (one listed that day has no past).
    if (warrants::isHkDerivative(security)) {
        const QDate listed = warrants::listingDayFrom(security, anchor);
        dates.erase(dates.begin(), std::lower_bound(dates.begin(), dates.end(), listed));
    }
    TrackRandom rng = historyRandom(seed);

    // Events: one cash dividend a year and, for some securities, one split.
    QHash<int, HistoryEvent> eventAt;
    if (isStockLike(security) && dates.size() > 20) {
        std::uniform_int_distribution<int> dayOfYear(10, 200);
        const YearDays years = yearsOf(dates);
        int year = dates.first().year();
        for (; year <= dates.last().year(); ++year) {
            const int target = dayOfYear(rng);
            for (int i = 1; i < dates.size(); ++i)
                if (years.year[size_t(i)] == year && years.dayOfYear[size_t(i)] >= target) {
                    eventAt[i].date = dates[i];
                    eventAt[i].dividend = -1; // sized below from the price
                    break;
                }
        }
        if (fixedTextHash(security.code) % 4 == 0) {
            const int i = int(dates.size() / 2);
            eventAt[i].date = dates[i];
            eventAt[i].ratio = 2;
        }
    }

    QList<HistoryBar> made;
    QList<HistoryBar>& days = room ? *room : made;
    days.clear();
    if (boardDays(security, dates, &days)) {
        // The members' index, carried onto the board's previous close, from which its live day
        // moves with the same members.
        const double last = days.isEmpty() ? 0 : days.last().close;
        const double f = last > 0 && anchorPre > 0 ? anchorPre / last : 1.0;
        for (HistoryBar& b : days)
            for (double* price : {&b.preClose, &b.open, &b.high, &b.low, &b.close})
                *price = std::round(*price * f * 100) / 100;
        if (!days.isEmpty() && anchorPre > 0) {
            HistoryBar& end = days.last();
            end.close = anchorPre;
            end.high = std::max(end.high, end.close);
            end.low = std::min(end.low, end.close);
        }
        for (HistoryBar& b : days)
            b.turnover = double(b.volume) * (b.open + b.high + b.low + b.close) / 4;
    } else {
        const auto mean = [](qsizetype, double) { return 0.0003; };
        const std::vector<double> shares = tradingShares(security, dates);
        if (closes)
            walkBack<true>(days, dates, eventAt, anchorPre, rng, gridOf(security), pastFiguresOf(m_live, security), mean, shares);
        else
            walkBack(days, dates, eventAt, anchorPre, rng, gridOf(security), pastFiguresOf(m_live, security), mean, shares);
        if (quotedMainOf(m_live, security))
            shareOutByMonth(days, security);
        if (startsListed && !days.isEmpty())
            openAtIssuePrice(days.first(), security);
    }
    series->days = days;
    for (auto it = eventAt.cbegin(); it != eventAt.cend(); ++it)
        series->events << it.value();
    std::sort(series->events.begin(), series->events.end(),
              [](const HistoryEvent& a, const HistoryEvent& b) { return a.date < b.date; });
    return series;
}

bool PriceHistory::boardDays(const SimSecurity& board, const QList<QDate>& dates, QList<HistoryBar>* days) const
{
    const int kind = boardKindOf(board.dataType);
    if ((kind != 1 && kind != 2) || !board.follows.isEmpty())
        return false;
    struct Member {
        std::shared_ptr<const Series> series; // held: the cache may replace its entry
        double shares;                         // the value it weighs with per unit of its price
    };
    std::vector<Member> members;
    std::vector<std::pair<double, const SimSecurity*>> candidates;
    for (const SimSecurity* m : marketlists::boardMembers(m_live.market(), board)) {
        if (m->code == board.code)
            continue;
        // Weighed by its market value (as the live board weighs it).
        const double value = m->sharesIssued > 0 ? double(m->sharesIssued) * m->lastClose : std::max(1.0, m->avgTurnover) * 100;
        if (m->lastClose > 0)
            candidates.emplace_back(value, m);
    }
    if (candidates.empty())
        return false;
    // The largest members carry a board's moves: its past is theirs (a board of a market of real
    // size has thousands, whose pasts are made only when asked).
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    candidates.resize(std::min<size_t>(candidates.size(), kBoardMembersInPast));
    for (const auto& [value, m] : candidates) {
        generated(*m);
        if (std::shared_ptr<const Series> series = m_cache.value(m->code))
            members.push_back({std::move(series), value / m->lastClose});
    }
    // Each day moves the index by its members' returns (close over previous close, which an
    // event's adjustment keeps), weighted by their value the day before; 1000 before the first.
    std::vector<qsizetype> at(members.size(), 0);
    double level = 1000;
    days->clear();
    days->reserve(dates.size());
    for (const QDate& date : dates) {
        double weights = 0, open = 0, high = 0, low = 0, close = 0;
        qint64 volume = 0;
        for (size_t k = 0; k < members.size(); ++k) {
            const QList<HistoryBar>& bars = members[k].series->days;
            qsizetype& i = at[k];
            while (i < bars.size() && bars[i].date < date)
                ++i;
            if (i >= bars.size() || bars[i].date != date || !(bars[i].preClose > 0))
                continue;
            const HistoryBar& b = bars[i];
            const double w = members[k].shares * b.preClose;
            weights += w;
            open += w * b.open / b.preClose;
            high += w * b.high / b.preClose;
            low += w * b.low / b.preClose;
            close += w * b.close / b.preClose;
            volume += b.volume;
        }
        HistoryBar bar;
        bar.date = date;
        bar.endMs = dayMs(date);
        bar.preClose = level;
        auto round = [](double v) { return std::round(v * 100) / 100; };
        if (weights > 0) {
            bar.open = round(level * open / weights);
            bar.close = round(level * close / weights);
            bar.high = std::max({round(level * high / weights), bar.open, bar.close});
            bar.low = std::min({round(level * low / weights), bar.open, bar.close});
        } else {
            bar.open = bar.high = bar.low = bar.close = round(level);
        }
        bar.volume = volume;
        level = bar.close;
        days->append(bar);
    }
    // Its volume on the scale the live board trades, busier on its members' busier days (the
    // money after the prices are placed).
    double mean = 0;
    for (const HistoryBar& b : *days)
        mean += double(b.volume) / double(std::max<qsizetype>(1, days->size()));
    const double perDay = double(m_live.figures(board.code).avgVolume);
    if (mean > 0 && perDay > 0)
        for (HistoryBar& b : *days)
            b.volume = std::llround(perDay * double(b.volume) / mean);
    return true;
}

int PriceHistory::listingAge(const SimSecurity& security) const
{
    if (m_live.ownsHistory(security.code))
        return -1;
    if (!security.coming && security.code == m_live.listingToday())
        return 0;
    const int listed = listedTradingDays(security);
    return listed > 0 ? listed : -1;
}

QDate PriceHistory::listingDay(const SimSecurity& security) const
{
    if (const std::optional<SimSecurity> month = monthOf(security))
        return listingDay(*month);
    const int listed = listingAge(security);
    if (listed < 0)
        return {};
    // The first of the generated days (as generated() cuts them), without making the history: the
    // listed-th trading day before the run's first day; the listing of the day lists on that day.
    const QDate anchor = anchorOf(security).first;
    if (listed == 0)
        return anchor;
    const QString calendar = tradequotes::calendarOf(security.dataType, tradequotes::isFutures(security));
    QList<QPair<QString, QString>> days;
    if (m_calendars && !calendar.isEmpty() && m_calendars->tradeDays(calendar, anchor, -listed, &days)
        && days.size() == listed) {
        const QDate first = QDate::fromString(days.first().first, QStringLiteral("yyyyMMdd"));
        if (first.isValid() && first < anchor)
            return first;
    }
    const QList<QDate> back = pastTradingDays(security, listed, anchor);
    return back.size() == listed ? back.first() : QDate();
}

QDate PriceHistory::wholePastStart() { return QDate(2009, 1, 1); }

bool PriceHistory::reachesBack(const SimSecurity& security)
{
    static const QStringList kTypes{QStringLiteral("10000"), QStringLiteral("10001"), QStringLiteral("10002"),
                                    QStringLiteral("10006"), QStringLiteral("10007")};
    return security.market == 0 && !security.coming && kTypes.contains(security.dataType)
        && listedTradingDays(security) == 0;
}

const PriceHistory::Series& PriceHistory::deepened(const SimSecurity& security) const
{
    const Series& series = generated(security);
    if (series.olderMade)
        return series;
    series.olderMade = true;
    if (!reachesBack(security) || series.days.isEmpty())
        return series;
    // The trading days from the start of the whole past to the recent years' first day: weekdays
    // without the fixed holidays (the calendars begin later).
    QList<QDate> dates;
    const QDate listed = companyListing(security);
    const QDate from = listed.isValid() ? std::max(wholePastStart(), listed) : wholePastStart();
    for (QDate d = from; d < series.days.first().date; d = d.addDays(1))
        if (d.dayOfWeek() <= 5 && !isFixedHongKongHoliday(d))
            dates << d;
    if (dates.isEmpty())
        return series;
    // Its own stream, so that the recent years' draws are what they always were.
    TrackRandom rng = historyRandom(series.seed ^ fixedTextHash(security.code + QStringLiteral("|older")));

    // A cash dividend a year for the stocks, but none in a year whose dividend the recent years hold.
    QHash<int, HistoryEvent> eventAt;
    if (isStockLike(security)) {
        std::uniform_int_distribution<int> dayOfYear(10, 200);
        const YearDays years = yearsOf(dates);
        for (int year = dates.first().year(); year <= dates.last().year(); ++year) {
            const int target = dayOfYear(rng);
            const bool held = std::any_of(series.events.cbegin(), series.events.cend(), [year](const HistoryEvent& e) {
                return e.dividend > 0 && e.date.year() == year;
            });
            if (held)
                continue;
            for (int i = 1; i < dates.size(); ++i)
                if (years.year[size_t(i)] == year && years.dayOfYear[size_t(i)] >= target) {
                    eventAt[i].date = dates[i];
                    eventAt[i].dividend = -1;
                    break;
                }
        }
    }

    // The day before the recent years closed at their first previous close.
    const double start = series.days.first().preClose;
    const qsizetype n = dates.size();
    const double logStart = std::log(std::max(start, 1e-6));
    walkBack(series.older, dates, eventAt, start, rng, gridOf(security), m_live.figures(security.code),
             [&](qsizetype i, double close) {
                 // The trend the close of day i would sit on, and a pull of the return towards it
                 // (walking back, a return above the mean lowers the day before).
                 const double trend = logStart - kOlderTrend * double(n - 1 - i);
                 return kOlderTrend + kOlderPull * (std::log(std::max(close, 1e-6)) - trend);
             },
             tradingShares(security, dates));
    // A company that listed after the whole past's start opens it with its listing day.
    if (listed.isValid() && listed > wholePastStart() && !series.older.isEmpty())
        openAtIssuePrice(series.older.first(), security);
    for (auto it = eventAt.cbegin(); it != eventAt.cend(); ++it)
        series.olderEvents << it.value();
    std::sort(series.olderEvents.begin(), series.olderEvents.end(),
              [](const HistoryEvent& a, const HistoryEvent& b) { return a.date < b.date; });
    return series;
}

QList<HistoryEvent> PriceHistory::events(const SimSecurity& security, Reach reach) const
{
    if (const std::optional<SimSecurity> month = monthOf(security))
        return events(*month, reach);
    if (reach == Reach::Recent)
        return generated(security).events;
    const Series& series = deepened(security);
    return series.olderEvents + series.events;
}

QList<HistoryBar> PriceHistory::rawDayBars(const SimSecurity& security, Reach reach) const
{
    if (reach == Reach::Recent)
        return withLiveDays(security, generated(security).days);
    const Series& series = deepened(security);
    return withLiveDays(security, series.older, &series.days);
}

QList<HistoryBar> PriceHistory::closingBars(const SimSecurity& security) const
{
    if (const std::optional<SimSecurity> month = monthOf(security))
        return closingBars(*month);
    const auto [anchor, anchorPre] = anchorOf(security);
    const quint32 seed = m_live.seed() ^ fixedTextHash(pathCodeOf(m_live, security));
    if (const auto cached = m_cache.constFind(security.code);
        cached != m_cache.cend() && cached.value() && cached.value()->anchor == anchor && cached.value()->seed == seed)
        return withLiveDays(security, cached.value()->days);
    // Made in room the thread keeps from one reading to the next (many securities' bars are
    // read one after another and let go): the bars are made, and the live days added, in place.
    thread_local QList<HistoryBar> room;
    madeSeries(security, anchor, anchorPre, seed, true, &room);
    appendLiveDays(security, m_live.pastDays(security.code), m_live.quote(security.code), room);
    return room;
}

QList<HistoryBar> PriceHistory::withLiveDays(const SimSecurity& security, const QList<HistoryBar>& days,
                                             const QList<HistoryBar>* more) const
{
    const QList<LiveDay> live = m_live.pastDays(security.code);
    const LiveQuote* q = m_live.quote(security.code);
    const qsizetype after = (more ? more->size() : 0) + live.size() + (q && q->tradedToday ? 1 : 0);
    // Shared with the series when nothing follows it; else copied once, with room for the rest.
    if (after == 0)
        return days;
    QList<HistoryBar> bars;
    bars.reserve(days.size() + after);
    bars << days;
    if (more)
        bars << *more;
    appendLiveDays(security, live, q, bars);
    return bars;
}

void PriceHistory::appendLiveDays(const SimSecurity& security, const QList<LiveDay>& live, const LiveQuote* q,
                                  QList<HistoryBar>& bars) const
{
    bars.reserve(bars.size() + live.size() + (q && q->tradedToday ? 1 : 0));
    for (const LiveDay& d : live)
        if (d.volume > 0)
            bars << fromLiveDay(d);
    if (q && q->tradedToday) {
        HistoryBar b;
        b.date = today(security);
        b.endMs = dayMs(b.date);
        b.preClose = q->preClose;
        b.open = q->open;
        b.high = q->high;
        b.low = q->low;
        b.close = q->last;
        b.volume = q->volume;
        b.turnover = q->turnover;
        bars << b;
    }
}

QList<HistoryBar> PriceHistory::dayBars(const SimSecurity& security, int fqType, Reach reach) const
{
    if (const std::optional<SimSecurity> month = monthOf(security))
        return dayBars(*month, fqType, reach);
    QList<HistoryBar> bars = rawDayBars(security, reach);
    if (fqType != 1 && fqType != 2)
        return bars;
    // factor of an event: the reference price over the close before it.
    QList<QPair<qsizetype, double>> factors;
    const QList<HistoryEvent> evs = events(security, reach);
    qsizetype e = 0;
    for (qsizetype i = 1; i < bars.size() && e < evs.size(); ++i) {
        if (bars[i].date == evs[e].date) {
            if (bars[i - 1].close > 0)
                factors.append({i, bars[i].preClose / bars[i - 1].close});
            ++e;
        }
    }
    if (fqType == 1) {
        double f = 1;
        qsizetype k = factors.size() - 1;
        for (qsizetype i = bars.size() - 1; i >= 0; --i) {
            while (k >= 0 && factors[k].first > i) {
                f *= factors[k].second;
                --k;
            }
            scale(bars[i], f);
        }
    } else {
        double f = 1;
        qsizetype k = 0;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            while (k < factors.size() && factors[k].first <= i) {
                f /= factors[k].second;
                ++k;
            }
            scale(bars[i], f);
        }
    }
    return bars;
}

QList<HistoryBar> PriceHistory::periodBars(const SimSecurity& security, int chartType, int fqType, Reach reach) const
{
    const QList<HistoryBar> days = dayBars(security, fqType, reach);
    if (chartType == 2)
        return days;
    auto keyOf = [chartType](const QDate& d) -> qint64 {
        switch (chartType) {
        case 3: return d.addDays(1 - d.dayOfWeek()).toJulianDay();
        case 4: return d.year() * 100 + d.month();
        case 11: return d.year() * 10 + (d.month() - 1) / 3;
        default: return d.year();
        }
    };
    QList<HistoryBar> out;
    qint64 key = -1;
    for (const HistoryBar& d : days) {
        const qint64 k = keyOf(d.date);
        if (out.isEmpty() || k != key) {
            out << d;
            key = k;
            continue;
        }
        HistoryBar& b = out.last();
        b.date = d.date;
        b.endMs = d.endMs;
        b.high = std::max(b.high, d.high);
        b.low = std::min(b.low, d.low);
        b.close = d.close;
        b.volume += d.volume;
        b.turnover += d.turnover;
    }
    return out;
}

QList<HistoryBar> PriceHistory::todayMinutes(const SimSecurity& security) const
{
    if (const std::optional<SimSecurity> month = monthOf(security))
        return todayMinutes(*month);
    QList<HistoryBar> out;
    if (const LiveQuote* q = m_live.quote(security.code)) {
        const QDate day = today(security);
        for (const LiveMinute& m : q->minutes)
            out << fromLiveMinute(m, day);
    }
    return out;
}

QList<HistoryBar> PriceHistory::dayMinutes(const SimSecurity& security, const QDate& day) const
{
    if (const std::optional<SimSecurity> month = monthOf(security))
        return dayMinutes(*month, day);
    QList<HistoryBar> out;
    if (day == today(security)) {
        for (const HistoryBar& b : todayMinutes(security))
            if (b.session == 1)
                out << b;
        return out;
    }
    if (const std::optional<LiveDay> d = m_live.pastDay(security.code, day)) {
        // A day without minutes of its own (none kept): made from its figures.
        const QList<LiveMinute> minutes = m_live.pastMinutesOf(security.code, *d);
        if (minutes.isEmpty() && d->volume > 0) {
            for (const HistoryBar& b : bridgeMinutes(security, fromLiveDay(*d)))
                if (b.session == 1)
                    out << b;
            return out;
        }
        for (const LiveMinute& m : minutes)
            if (m.session == 1)
                out << fromLiveMinute(m, day);
        return out;
    }
    const Series& recent = generated(security);
    const bool older = !recent.days.isEmpty() && day < recent.days.first().date;
    const Series& series = older ? deepened(security) : recent;
    const QList<HistoryBar>& days = older ? series.older : series.days;
    const qsizetype index = indexOfDay(days, day);
    if (index < 0)
        return out;
    const auto made = series.minutes.constFind(day.toJulianDay());
    if (made != series.minutes.cend())
        return made.value();
    if (series.minutes.size() >= kCachedMinuteDays)
        series.minutes.clear();
    return series.minutes.insert(day.toJulianDay(), bridgeMinutes(security, days[index])).value();
}

namespace {
// The least time a past day's minutes give a move from one of its turning points (open, high,
// low, close) to the next: this share of the day for a move of its whole range, less with the
// square of a smaller part of it; the draws of the high's and low's minutes tried for it.
constexpr double kLegShareOfDay = 0.3;
constexpr int kWayDraws = 48;
} // namespace

QList<HistoryBar> PriceHistory::bridgeMinutes(const SimSecurity& security, const HistoryBar& day) const
{
    const int market = security.market;
    // A Hong Kong index's minutes share its day's money per share of volume (its level is no price).
    const LiveMarket::Figures figures = pastFiguresOf(m_live, security);
    const double multiplier = figures.multiplier;
    const double perShare = figures.valuePerShare > 0 && day.volume > 0
        ? day.turnover / double(day.volume)
        : 0;
    const bool halfDay = marketcalendars::isHalfDay(marketcalendars::calendarOfSecurity(security), day.date);
    const auto [starts, sinceStart] = tradingMinutesOf(security, day.date, halfDay);
    const qsizetype total = starts.size();
    if (total < 3 || day.high <= 0)
        return {};
    TrackRandom rng = historyRandom(m_live.seed() ^ fixedTextHash(pathCodeOf(m_live, security)) ^ quint32(day.date.toJulianDay() * 2654435761u));
    PolarNormal unit(0.0, 1.0);

    // The price after each minute: q[0] the open, q[i + 1] minute i's close, q[total] the close.
    // A random walk of the day's own size, tied down as Brownian bridges through the open, the
    // high and the low (in a random order and at random minutes) and the close, with
    // mean-reverting noise on top. The walk is then mapped monotonically onto the day's range, so
    // that its extremes are exactly the day's high and low and the open and close stand.
    const double range = day.high - day.low;
    const PriceGrid grid = gridOf(security);
    const double tick = grid.step(day.close);
    const double sigma = std::max(range, 2 * tick) / std::sqrt(double(total));
    struct Point {
        qsizetype t;
        double price;
    };
    const auto wayOf = [&](qsizetype tH, qsizetype tL) {
        QList<Point> w{{0, day.open}};
        if (tH < tL)
            w << Point{tH, day.high} << Point{tL, day.low};
        else
            w << Point{tL, day.low} << Point{tH, day.high};
        w << Point{total, day.close};
        return w;
    };
    // The high and the low at random minutes, each leg of the way given the time a walk of the
    // day's size needs to travel it (a share of the day growing with the square of its part of
    // the range): the price never runs from the day's high to its low and back in a few minutes.
    // Of draws that all crowd some leg, the one that crowds it least.
    const auto roomOf = [&](const QList<Point>& w) {
        double room = std::numeric_limits<double>::infinity();
        for (qsizetype k = 0; k + 1 < w.size(); ++k) {
            const double part = range > 0 ? std::abs(w[k + 1].price - w[k].price) / range : 0.0;
            const double need = kLegShareOfDay * double(total) * part * part;
            if (need >= 1.0)
                room = std::min(room, double(w[k + 1].t - w[k].t) / need);
        }
        return room;
    };
    std::uniform_int_distribution<qsizetype> at(1, total - 1);
    QList<Point> way;
    double bestRoom = -1;
    for (int attempt = 0; attempt < kWayDraws && bestRoom < 1.0; ++attempt) {
        const qsizetype tH = at(rng);
        qsizetype tL = at(rng);
        if (tH == tL)
            tL = tH == 1 ? 2 : tH - 1;
        const QList<Point> w = wayOf(tH, tL);
        if (const double room = roomOf(w); room > bestRoom) {
            bestRoom = room;
            way = w;
        }
    }
    std::vector<double> q(static_cast<size_t>(total) + 1);
    std::vector<double> shock(static_cast<size_t>(total), 0.0); // each minute's innovation, for its volume
    for (qsizetype w = 0; w + 1 < way.size(); ++w) {
        const Point a = way[w], b = way[w + 1];
        const qsizetype n = b.t - a.t;
        std::vector<double> walk(static_cast<size_t>(n) + 1, 0.0);
        for (qsizetype k = 1; k <= n; ++k) {
            const double z = unit(rng);
            shock[size_t(a.t + k - 1)] = z;
            walk[size_t(k)] = walk[size_t(k - 1)] + sigma * z;
        }
        for (qsizetype k = 0; k <= n; ++k) {
            const double f = n == 0 ? 1.0 : double(k) / double(n);
            q[size_t(a.t + k)] = a.price + (b.price - a.price) * f + walk[size_t(k)] - f * walk[size_t(n)];
        }
    }
    double noise = 0;
    for (qsizetype t = 1; t < total; ++t) {
        noise = noise * 0.6 + 0.45 * sigma * unit(rng);
        q[size_t(t)] += noise;
    }
    for (const Point& p : way)
        q[size_t(p.t)] = p.price;

    const double lo0 = std::min(day.open, day.close), hi0 = std::max(day.open, day.close);
    // Where the day leaves little room beyond its open or close (it closed at its high, say), the
    // walk's excursions that way are folded back rather than squeezed flat against the bound.
    double rawMax = *std::max_element(q.begin(), q.end());
    if (rawMax > hi0 && day.high - hi0 < 0.25 * (rawMax - hi0))
        for (double& p : q)
            if (p > hi0)
                p = 2 * hi0 - p;
    double rawMin = *std::min_element(q.begin(), q.end());
    if (rawMin < lo0 && lo0 - day.low < 0.25 * (lo0 - rawMin))
        for (double& p : q)
            if (p < lo0)
                p = 2 * lo0 - p;
    rawMax = *std::max_element(q.begin(), q.end());
    rawMin = *std::min_element(q.begin(), q.end());
    const double up = rawMax > hi0 ? (day.high - hi0) / (rawMax - hi0) : 0.0;
    const double down = rawMin < lo0 ? (lo0 - day.low) / (lo0 - rawMin) : 0.0;
    for (double& p : q) {
        if (p > hi0)
            p = hi0 + (p - hi0) * up;
        else if (p < lo0)
            p = lo0 - (lo0 - p) * down;
        p = std::clamp(grid.round(p), day.low, day.high);
    }
    q[0] = day.open;
    q[size_t(total)] = day.close;
    // The extremes land exactly on the day's figures (rounding may have left them a tick inside).
    auto highest = std::max_element(q.begin() + 1, q.end() - 1);
    if (*highest < day.high)
        *highest = day.high;
    auto lowest = std::min_element(q.begin() + 1, q.end() - 1);
    if (*lowest > day.low)
        *lowest = day.low;

    // Volume: a rush at the open, a quieter midday, a pick-up after a break and into the close;
    // busier in the minutes that move. Whole lots adding up to the day's volume.
    const qint64 lot = tradequotes::isFutures(security) ? 1 : std::max<qint64>(1, LiveMarket::lotSizeFor(market, day.close));
    PolarNormal spread(0.0, 0.35);
    std::vector<double> weight(static_cast<size_t>(total));
    double sum = 0;
    for (qsizetype i = 0; i < total; ++i) {
        const double fromOpen = double(i), toClose = double(total - 1 - i);
        const double x = double(i) / double(total - 1) - 0.5;
        double w = 1.0 + 3.0 * std::exp(-fromOpen / 12.0) + 2.2 * std::exp(-toClose / 18.0) + 1.2 * x * x;
        if (sinceStart[i] < i) // a later session: a smaller rush after the break
            w += 0.8 * std::exp(-double(sinceStart[i]) / 10.0);
        w *= std::exp(spread(rng)) * (0.75 + 0.25 * std::abs(shock[size_t(i)]));
        weight[size_t(i)] = w;
        sum += w;
    }
    const qint64 lots = day.volume / lot;
    std::vector<qint64> volume(static_cast<size_t>(total));
    qint64 given = 0;
    for (qsizetype i = 0; i < total; ++i) {
        volume[size_t(i)] = qint64(double(lots) * weight[size_t(i)] / sum);
        given += volume[size_t(i)];
    }
    // What flooring left over, to the heaviest minutes first.
    std::vector<qsizetype> order(static_cast<size_t>(total));
    for (qsizetype i = 0; i < total; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return weight[size_t(a)] > weight[size_t(b)]; });
    for (qsizetype k = 0; given < lots; k = (k + 1) % total, ++given)
        ++volume[size_t(order[size_t(k)])];

    PolarNormal wick(0.0, 0.3 * sigma);
    QList<HistoryBar> out;
    out.reserve(total);
    for (qsizetype i = 0; i < total; ++i) {
        HistoryBar m;
        m.date = day.date;
        m.endMs = minuteStartMs(security, day.date, starts[i]) + 60000;
        m.open = q[size_t(i)];
        m.close = q[size_t(i) + 1];
        const double top = std::max(m.open, m.close), bottom = std::min(m.open, m.close);
        m.high = std::clamp(grid.round(top + std::abs(wick(rng))), top, day.high);
        m.low = std::clamp(grid.round(bottom - std::abs(wick(rng))), day.low, bottom);
        m.volume = volume[size_t(i)] * lot + (i == total - 1 ? day.volume - lots * lot : 0);
        m.turnover = double(m.volume) * (perShare > 0 ? perShare : multiplier * (m.open + m.high + m.low + m.close) / 4);
        out << m;
    }
    return out;
}

QList<HistoryBar> PriceHistory::minuteBars(const SimSecurity& security, int minutes, int fqType, qint64 beforeMs,
                                           qint64 fromMs, int limit, bool limitInDays) const
{
    if (const std::optional<SimSecurity> month = monthOf(security))
        return minuteBars(*month, minutes, fqType, beforeMs, fromMs, limit, limitInDays);
    minutes = std::max(1, minutes);
    limit = limit > 0 ? limit : (limitInDays ? 10 : 200);
    const QList<HistoryBar> days = dayBars(security, fqType);
    const QList<HistoryBar> raw = fqType == 1 || fqType == 2 ? rawDayBars(security, Reach::Recent) : days;
    const int calendar = LiveMarket::calendarOf(security);
    QList<int> starts; // from the day's midnight (below 0: the evening before)
    for (const auto& [from, to] : sessionsOf(security))
        for (int m = from; m < to; ++m)
            starts << m;
    QHash<int, int> indexOfStart;
    for (int i = 0; i < starts.size(); ++i)
        indexOfStart.insert(starts[i], i);

    auto barsOfDay = [&](qsizetype d) {
        QList<HistoryBar> out;
        const double f = raw[d].close > 0 ? days[d].close / raw[d].close : 1.0;
        HistoryBar* current = nullptr;
        int bucket = -1;
        for (HistoryBar m : dayMinutes(security, days[d].date)) {
            const int wall = LiveMarket::sessionMinuteOf(calendar, days[d].date, m.endMs - 60000);
            const int index = indexOfStart.value(wall, -1);
            if (index < 0)
                continue;
            scale(m, f);
            const int k = index / minutes;
            if (!current || k != bucket) {
                const int endIndex = std::min<int>((k + 1) * minutes, int(starts.size())) - 1;
                m.endMs = minuteStartMs(security, days[d].date, starts[endIndex]) + 60000;
                out << m;
                current = &out.last();
                bucket = k;
                continue;
            }
            current->high = std::max(current->high, m.high);
            current->low = std::min(current->low, m.low);
            current->close = m.close;
            current->volume += m.volume;
            current->turnover += m.turnover;
        }
        for (qsizetype i = 0; i < out.size(); ++i)
            out[i].preClose = i == 0 ? days[d].preClose : out[i - 1].close;
        return out;
    };

    QList<HistoryBar> out;
    int daysTaken = 0;
    const auto full = [&] { return limitInDays ? daysTaken >= limit : out.size() >= limit; };
    if (fromMs > 0) {
        for (qsizetype d = 0; d < days.size() && !full(); ++d) {
            if (dayMs(days[d].date) + 2 * 86400000 < fromMs)
                continue; // ends before the start
            bool any = false;
            for (const HistoryBar& b : barsOfDay(d))
                if (b.endMs >= fromMs && (limitInDays || out.size() < limit)) {
                    out << b;
                    any = true;
                }
            daysTaken += any ? 1 : 0;
        }
        return out;
    }
    for (qsizetype d = days.size() - 1; d >= 0 && !full(); --d) {
        // A day that starts after the bound has no bar before it (every day's minutes end after
        // the day before its date begins, the evening sessions' too): its minutes are not read.
        if (beforeMs > 0 && dayMs(days[d].date) - 2 * 86400000 >= beforeMs)
            continue;
        QList<HistoryBar> dayBars = barsOfDay(d);
        if (beforeMs > 0)
            dayBars.removeIf([beforeMs](const HistoryBar& b) { return b.endMs >= beforeMs; });
        daysTaken += dayBars.isEmpty() ? 0 : 1;
        out = dayBars + out;
    }
    if (!limitInDays && out.size() > limit)
        out = out.mid(out.size() - limit);
    return out;
}

} // namespace backend
