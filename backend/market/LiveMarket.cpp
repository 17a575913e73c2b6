#include "backend/market/LiveMarket.h"
#include "backend/market/MarketRandom.h"
#include "backend/market/TrackRandom.h"
#include "backend/market/TradeLots.h"
#include "backend/market/SplitMix64.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/PastMinutes.h"
#include "backend/market/MapPages.h"
#include "backend/market/PrefetchLines.h"
#include "backend/market/PastDayStore.h"
#include "backend/market/UsOpeningCross.h"

#include "backend/market/DualListings.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"

#include "backend/FixedHash.h"
#include "backend/ThreadBeside.h"
#include "backend/market/SimulatedMarket.h"

#include <QSet>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <future>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <random>
#include <thread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

namespace backend {

namespace {

// The trades of the last half hour of market time are kept one by one (the tick lists' newest
// pages, the pushes, the five-minute figures); the older minutes of the day keep their bars and
// make their trades again on demand (foldTicksBefore), as the replayed part of the day does, so
// that the day's memory does not grow with its trades. The cap only bounds what a flood of manual
// trades could hold.
constexpr qint64 kTicksKeptMs = 30 * 60000;
constexpr size_t kTickDayCap = 1000000;
// The last few finished days of a security stay in memory, figures and packed minutes (what the
// five-day chart and the short minute K-lines read, a day before the oldest of their ten days
// included); the older days go to the store on disk, read back as they were when asked for (the
// day K-lines, a chart of an old day).
constexpr qsizetype kPastDaysHeld = 10;
// A roll that lets go of this many minutes (some 9 MB of bars, with their trades) hands the free
// memory back to the system.
constexpr qsizetype kTrimAfterMinutes = 100000;
constexpr int kMinutesPerDay = 1440;
constexpr qint64 kMinuteMs = 60000;
constexpr qint64 kDayMs = 86400000;
// A step walks at most this much market time; a clock faster than that skips the rest.
constexpr qint64 kMaxWalkPerStepMs = 30 * kMinuteMs;

// Appends a minute made in its place at the list's end from its fields in order; a compiler that
// cannot make an aggregate from parentheses makes it aside and moves it in.
template <typename... Fields>
void appendLiveMinute(QList<LiveMinute>& minutes, Fields&&... fields)
{
#if defined(__cpp_aggregate_paren_init)
    minutes.emplaceBack(std::forward<Fields>(fields)...);
#else
    minutes.emplaceBack(LiveMinute{std::forward<Fields>(fields)...});
#endif
}
// Variance time: a weekday's regular sessions count one day, the rest of a calendar day (lunch,
// extended hours, the night) a quarter of a day, so that the open gaps a little; a weekend day
// without a regular session a tenth, so that a Monday moves a little more than another day, not
// half as much again.
constexpr double kNightVariance = 0.25;
constexpr double kWeekendDayVariance = 0.1;
constexpr double kTradingDaysPerYear = 252;
// The soft pull toward the fair value: half of a deviation is gone after this many trading days.
constexpr double kPullHalfLifeDays = 5;
// Variance time beyond which a move is capped (a clock jumped far ahead).
constexpr double kMaxVarianceDays = 3;
// Trade sizes: lots = round(mean * X), X heavy-tailed with mean 1 (Pareto of this tail index,
// capped at this many times its least): most trades a lot or two, now and then one of dozens.
constexpr double kSizeTail = 1.7;
constexpr double kSizeCap = 400;
// Trades a day from the day's money: this many at this turnover, growing with its 0.6th power
// (a large cap some tens of thousands, a mid cap thousands, the tail tens).
constexpr double kTradesAtReference = 10000;
constexpr double kReferenceTurnover = 7e8;
constexpr double kTradesPower = 0.6;
constexpr double kFewestTradesPerDay = 4;
// However few lots a security trades a day, a listed one deals now and then in every session:
// about one trade in half an hour at the least (a day of fewer lots trades them a lot at a time
// and trades a little more than its average).
constexpr double kThinnestTradesPerDay = 12;
// An index is disseminated every few seconds of its regular session.
constexpr double kIndexTicksPerMinute = 30;
// Of the replayed part of a day, the last minutes are walked as the live walk goes, their trades
// told one by one (the tick lists and the five-minute figures have them); the rest is made in
// aggregate. Either way each minute's figures are the same.
constexpr qint64 kTickReplayMs = 5 * 60000;
// An aggregated minute's volume: the sizes of at most this many of its trades are drawn, the
// rest scaled from them.
constexpr int kDrawnSizesPerMinute = 6;
// Now and then a stock trades a block (about one trade in 900): 10 to 110 times its usual size.
constexpr quint64 kBlockTradeOdds = 900;
// Now and then a stock moves abruptly on news (about once in 3,000 of its trading minutes, some
// ten times a year): a step of 2 to 3.5% at its first trade of that minute, up or down, which
// the own part's pull takes back over days. The steps draw nothing from the walk's random
// numbers, so the path between them is the one the stock has without news; a stock too calm
// for such steps (their variance more than half its own) has none.
constexpr quint64 kNewsMoveOdds = 3000;
constexpr double kNewsSmallest = 0.02, kNewsLargest = 0.035;
constexpr qint64 kNewsLookBackMinutes = 5;
// US extended hours' trading intensity against the regular session's average.
constexpr double kPreMarketShare = 0.04;
constexpr double kAfterHoursShare = 0.05;
constexpr double kOvernightShare = 0.012;
// Extended hours trade more often, in smaller sizes, than their volume alone would give.
constexpr double kExtendedPace = 5;
// The Hong Kong futures' night session: its share of a day's volume and of its variance time.
constexpr double kFuturesNightShare = 0.18;
constexpr double kFuturesNightVariance = 0.2;
// A future follows its index with a basis of its own (log), pulled back to none with this half
// life in variance days: it moves while the index rests (the night, before the stock open).
constexpr double kBasisHalfLifeDays = 0.05;
constexpr int kHkFutures = LiveMarket::kHkFutures;
constexpr int kCalendars = LiveMarket::kCalendars;
// A future's turnover counts its price, not its contract's value: a busy contract makes at least
// one trade for every few of its contracts (overnight too, at its quieter pace).
constexpr double kContractsPerFuturesTrade = 4;

// The Singapore futures' sessions by security type (4200 + index): the T+1 session's open (0:
// none), which runs to 05:15 the next morning, and the day session.
struct SgSessions {
    int night;
    int dayFrom, dayTo;
};
constexpr int kSgNightClose = 315;
constexpr SgSessions kSgSessions[LiveMarket::kSgFuturesTypes] = {
    {1005, 540, 990},  // 4200: 16:45-05:15, 09:00-16:30
    {1055, 510, 1040}, // 4201: 17:35-05:15, 08:30-17:20
    {910, 450, 895},   // 4202: 15:10-05:15, 07:30-14:55
    {840, 525, 825},   // 4203: 14:00-05:15, 08:45-13:45
    {975, 540, 960},   // 4204: 16:15-05:15, 09:00-16:00
    {1005, 540, 990},  // 4205: as 4200
    {1215, 445, 1200}, // 4206: 20:15-05:15, 07:25-20:00
    {0, 475, 1080},    // 4207: 07:55-18:00
    {1095, 445, 1075}, // 4208: 18:15-05:15, 07:25-17:55
    {1190, 445, 1170}, // 4209: 19:50-05:15, 07:25-19:30
};
const SgSessions& sgSessions(int calendar) { return kSgSessions[calendar - LiveMarket::kSgFutures]; }

// A calendar whose trading day opens with a night session on the weekday evening before it (the
// Hong Kong futures, the Singapore futures' T+1 session), that night's open and the next
// morning's close.
bool hasNightOpen(int market)
{
    return market == kHkFutures || (LiveMarket::isSgFuturesCalendar(market) && sgSessions(market).night > 0);
}
int nightOpenMinute(int market) { return market == kHkFutures ? 1035 : sgSessions(market).night; }
int nightCloseMinute(int market) { return market == kHkFutures ? 180 : kSgNightClose; }

// First minute of a market's trading day (its day rolls then): Hong Kong at its pre-opening
// session's 09:00, A-shares at the morning open, Singapore at 09:00, the US at the pre-market's
// 04:00.
int dayStartMinute(int market)
{
    if (LiveMarket::isSgFuturesCalendar(market)) // the T+1 session of the afternoon before
        return hasNightOpen(market) ? sgSessions(market).night : sgSessions(market).dayFrom;
    switch (market) {
    case 0: return 540;
    case 1: return 570;
    case 2: return 240;
    case kHkFutures: return 1035; // the night session of the evening before
    case LiveMarket::kHkGreyMarket: return 570;
    case LiveMarket::kUsFuturesEastern: return 1080; // the evenings before: 18:00 New York
    case LiveMarket::kUsFuturesCentral: return 1020; // 17:00 Chicago
    case LiveMarket::kUsGrains: return 1140;         // 19:00 Chicago
    default: return 540;
    }
}

// The US futures calendars: a trading day from its evening open the day before to its close,
// the first opening on Sunday evening, the last closing on Friday.
bool isUsFuturesCalendar(int market)
{
    return market == LiveMarket::kUsFuturesEastern || market == LiveMarket::kUsFuturesCentral
        || market == LiveMarket::kUsGrains;
}

// The minute a US futures calendar's day closes (its last session's end).
int usFuturesCloseMinute(int market)
{
    switch (market) {
    case LiveMarket::kUsFuturesEastern: return 1020;
    case LiveMarket::kUsFuturesCentral: return 960;
    default: return 800; // the grains, 13:20
    }
}

// The busy part of a US futures day (local minutes), when its home market's cash trading runs:
// most of the volume trades then, in the U shape of a stock day; the rest of the day is quiet.
QPair<int, int> usFuturesBusyMinutes(int market)
{
    switch (market) {
    case LiveMarket::kUsFuturesEastern: return {570, 960}; // 09:30-16:00 New York
    case LiveMarket::kUsFuturesCentral: return {440, 900}; // 07:20-15:00 Chicago
    default: return {510, 800};                            // the grains' day session
    }
}
constexpr double kUsFuturesQuietWeight = 0.35;

bool inMinutes(int m, int from, int to) { return m >= from && m < to; }

// A night minute of a calendar with a night open (the Hong Kong futures' 17:15 to 03:00 the next
// morning).
bool futuresNightMinute(int market, int m) { return m >= nightOpenMinute(market) || m < nightCloseMinute(market); }

// The exchange's calendar (as MarketCalendars names it) whose holidays and half days a walk
// calendar keeps.
QString exchangeCalendarOf(int calendar)
{
    if (LiveMarket::isSgFuturesCalendar(calendar) || calendar == 3)
        return QString::fromLatin1(marketcalendars::kSingapore);
    switch (calendar) {
    case 1: return QStringLiteral("30000");
    case 2: return QStringLiteral("20000");
    case kHkFutures: return QString::fromLatin1(marketcalendars::kHongKongFutures);
    case LiveMarket::kUsFuturesEastern:
    case LiveMarket::kUsFuturesCentral:
    case LiveMarket::kUsGrains: return QString::fromLatin1(marketcalendars::kUsFutures);
    default: return QStringLiteral("10000"); // Hong Kong's stocks and grey market
    }
}

// A day of an exchange's calendar: 0 closed (a weekend or a holiday), 1 a full trading day, 2 a
// half day.
int dayStatusOf(const QString& calendar, const QDate& day)
{
    if (!marketcalendars::isBusinessDay(calendar, day))
        return 0;
    return marketcalendars::isHalfDay(calendar, day) ? 2 : 1;
}
int usualDayStatus(const QDate& day) { return day.dayOfWeek() <= 5 ? 1 : 0; }

QDate previousBusinessDay(int calendar, const QDate& day)
{
    return marketcalendars::businessDayBefore(exchangeCalendarOf(calendar), day);
}

QDate nextBusinessDay(int calendar, const QDate& day)
{
    return marketcalendars::businessDayAfter(exchangeCalendarOf(calendar), day);
}

// A half day's early close (local minutes): the Hong Kong and Singapore futures at 12:30, the US
// futures at 13:00 New York time (12:00 in Chicago).
constexpr int kFuturesHalfDayClose = 750;
constexpr int kGreyHalfDayOpen = 855;
constexpr int kGreyHalfDayShift = 975 - kGreyHalfDayOpen; // from its usual 16:15
int usFuturesHalfDayClose(int calendar) { return calendar == LiveMarket::kUsFuturesEastern ? 780 : 720; }

// The session of a market at a local weekday (1 Monday .. 7 Sunday) and minute after midnight.
LiveSession sessionAtLocal(int market, int dow, int m)
{
    const bool weekday = dow <= 5;
    if (LiveMarket::isSgFuturesCalendar(market)) {
        // The day session on weekdays; the T+1 session opens on a weekday and runs into the next
        // morning (Saturday's too).
        const SgSessions& s = sgSessions(market);
        if (weekday && inMinutes(m, s.dayFrom, s.dayTo))
            return LiveSession::Regular;
        if (s.night > 0 && ((weekday && m >= s.night) || (dow >= 2 && dow <= 6 && m < kSgNightClose)))
            return LiveSession::Regular;
        return LiveSession::Closed;
    }
    switch (market) {
    case 0:
        return weekday && (inMinutes(m, 570, 720) || inMinutes(m, 780, 960)) ? LiveSession::Regular : LiveSession::Closed;
    case 1:
        return weekday && (inMinutes(m, 570, 690) || inMinutes(m, 780, 900)) ? LiveSession::Regular : LiveSession::Closed;
    case 2:
        if (weekday && inMinutes(m, 240, 570))
            return LiveSession::PreMarket;
        if (weekday && inMinutes(m, 570, 960))
            return LiveSession::Regular;
        if (weekday && inMinutes(m, 960, 1200))
            return LiveSession::AfterHours;
        // Overnight: 20:00 to 04:00, from Sunday evening to Friday morning.
        if ((inMinutes(m, 1200, 1440) && (dow <= 4 || dow == 7)) || (inMinutes(m, 0, 240) && dow <= 5))
            return LiveSession::Overnight;
        return LiveSession::Closed;
    case kHkFutures:
        if (weekday && (inMinutes(m, 555, 720) || inMinutes(m, 780, 990)))
            return LiveSession::Regular;
        // The night opens on a weekday evening and runs into the next morning (Saturday's too).
        if ((weekday && m >= 1035) || (dow >= 2 && dow <= 6 && m < 180))
            return LiveSession::Regular;
        return LiveSession::Closed;
    case LiveMarket::kHkGreyMarket:
        return weekday && inMinutes(m, 975, 1110) ? LiveSession::Regular : LiveSession::Closed;
    case LiveMarket::kUsFuturesEastern:
    case LiveMarket::kUsFuturesCentral:
    case LiveMarket::kUsGrains: {
        // The evening open on Sunday to Thursday, the day's sessions up to the close Monday to
        // Friday (each with its daily break).
        const int open = dayStartMinute(market);
        if (m >= open)
            return dow <= 4 || dow == 7 ? LiveSession::Regular : LiveSession::Closed;
        if (dow > 5)
            return LiveSession::Closed;
        if (market == LiveMarket::kUsGrains)
            return inMinutes(m, 0, 465) || inMinutes(m, 510, 800) ? LiveSession::Regular : LiveSession::Closed;
        return m < usFuturesCloseMinute(market) ? LiveSession::Regular : LiveSession::Closed;
    }
    default:
        return weekday && (inMinutes(m, 540, 720) || inMinutes(m, 780, 1020)) ? LiveSession::Regular : LiveSession::Closed;
    }
}

// The session of a calendar at a minute of a local date whose timetable gives usual, with its
// exchange's calendar: the day before, the date and the day after each closed (0), a full day
// (1) or a half day (2). A holiday trades nothing; a half day trades the morning only in Hong
// Kong and Singapore and closes at 13:00 in New York (its after-hours to 17:00). A futures night
// session belongs to the evening it opens on: none on a holiday or a half day; a US futures
// evening opens the next day's trading, none before a holiday.
LiveSession sessionOnDate(int c, int minute, LiveSession usual, int before, int today, int after)
{
    // Hong Kong's grey market on a half day: 14:15-16:30 (two hours before its usual hours).
    if (c == LiveMarket::kHkGreyMarket && today == 2)
        return inMinutes(minute, kGreyHalfDayOpen, kGreyHalfDayOpen + 135) ? LiveSession::Regular : LiveSession::Closed;
    if (usual == LiveSession::Closed)
        return usual;
    if (c == kHkFutures || LiveMarket::isSgFuturesCalendar(c)) {
        if (hasNightOpen(c) && futuresNightMinute(c, minute))
            return (minute >= nightOpenMinute(c) ? today : before) == 1 ? usual : LiveSession::Closed;
        if (today == 0 || (today == 2 && minute >= kFuturesHalfDayClose))
            return LiveSession::Closed;
        return usual;
    }
    if (isUsFuturesCalendar(c)) {
        if (minute >= dayStartMinute(c))
            return after == 0 ? LiveSession::Closed : usual;
        if (today == 0 || (today == 2 && minute >= usFuturesHalfDayClose(c)))
            return LiveSession::Closed;
        return usual;
    }
    // New York's overnight session from 20:00 opens the next day's trading.
    if (c == 2 && usual == LiveSession::Overnight)
        return (minute >= 1200 ? after : today) == 0 ? LiveSession::Closed : usual;
    if (today == 0)
        return LiveSession::Closed;
    if (today == 2) {
        if (c == 2) {
            if (usual == LiveSession::Regular && minute >= 780)
                return LiveSession::AfterHours;
            if (usual == LiveSession::AfterHours && minute >= 1020)
                return LiveSession::Closed;
        } else if (minute >= 720) {
            return LiveSession::Closed;
        }
    }
    return usual;
}

bool isIndex(const QString& dataType) { return dataType.size() == 5 && dataType.endsWith(QLatin1String("001")); }

// A-shares and A-share funds keep the daily limit of 10 % around the previous close.
bool hasDailyLimit(const LiveQuote& q)
{
    return q.market == 1 && (q.dataType == u"30000" || q.dataType == u"30002");
}

// Figures of a row without model columns: by its kind and price.
double defaultVolatility(const SimSecurity& s)
{
    if (isIndex(s.dataType))
        return 0.18;
    if (s.dataType.endsWith(QLatin1String("002")))
        return 0.2;
    return 0.3;
}

// The size factor X at a uniform draw u in (0, 1], before it is scaled to a mean of 1.
double paretoOf(double u) { return std::min(kSizeCap, std::pow(std::max(u, 1e-12), -1.0 / kSizeTail)); }

// Quantiles of X, scaled to a mean of 1, with their weights: fine where its tail is (u near 0).
struct SizeQuantiles {
    static constexpr int kPoints = 1024;
    std::array<double, kPoints> x{}, weight{};
    double mean = 0; // of X before the scaling
    bool falling = true; // x never grows with its place (the tail first)
    SizeQuantiles()
    {
        for (int i = 0; i < kPoints; ++i) {
            const double v = (i + 0.5) / kPoints;
            x[size_t(i)] = paretoOf(v * v * v); // dense near 0
            weight[size_t(i)] = 3 * v * v / kPoints;
            mean += weight[size_t(i)] * x[size_t(i)];
        }
        for (double& value : x)
            value /= mean;
        for (int i = 1; i < kPoints; ++i)
            falling = falling && !(x[size_t(i)] > x[size_t(i - 1)]);
    }
};

const SizeQuantiles& sizeQuantiles()
{
    static const SizeQuantiles q;
    return q;
}

// std::round's answer (halves away from zero) without the call into the maths library, which
// the replay asks millions of times: the whole part by conversion, one more from a half on.
inline double roundHalfAway(double v)
{
    const double a = std::abs(v);
    if (!(a < 4503599627370496.0)) // 2^52: already whole (or not a number)
        return v;
    const double whole = double(qint64(a));
    // One more from a half on, added rather than chosen: no branch to guess wrong on the
    // replay's draws, which fall either side of the half at random.
    return std::copysign(whole + double(int(a - whole >= 0.5)), v);
}

// std::llround's answer, inline: the same rounding for any whole part below 2^52, the library
// call beyond (and for what is not a number).
inline qint64 roundToWhole(double v)
{
    return std::abs(v) < 4503599627370496.0 ? qint64(roundHalfAway(v)) : qint64(std::llround(v));
}

// The lots of a trade of a mean size at a uniform draw.
qint64 lotsAt(double mean, double u) { return tradeLotsAt(mean, u); }

// The mean lots of a trade when sizes are lotsAt(mean, u), at least one lot.
double expectedLots(double mean)
{
    const SizeQuantiles& q = sizeQuantiles();
    // Below one and a half a size rounds to one lot (or none, made one): its weight alone. The
    // quantiles fall with their place, so the sizes of a lot and more come first, and from the
    // first below one and a half on every quantile counts its weight (summed in the same order).
    const int whole = q.falling ? int(std::partition_point(q.x.begin(), q.x.end(), [mean](double x) { return !(mean * x < 1.5); })
                                      - q.x.begin())
                                : SizeQuantiles::kPoints;
    double sum = 0;
    for (int i = 0; i < whole; ++i) {
        const double lots = mean * q.x[size_t(i)];
        sum += lots < 1.5 ? q.weight[size_t(i)] : q.weight[size_t(i)] * std::max(1.0, roundHalfAway(lots));
    }
    for (int i = whole; i < SizeQuantiles::kPoints; ++i)
        sum += q.weight[size_t(i)];
    return sum;
}

// The Hong Kong continuous month codes ("999010.HK", the index future of the current month)
// trade as index futures do, by data type alone: whole contracts, whole points, a busy pace.
bool isContinuousMonth(const SimSecurity& s)
{
    return s.market == 0 && !futures::isFutures(s)
        && (s.dataType == u"10009" || s.dataType == u"10010" || s.dataType == u"10011");
}

double tradesForTurnover(double turnover)
{
    return std::max(kFewestTradesPerDay,
                    kTradesAtReference * std::pow(std::max(0.0, turnover) / kReferenceTurnover, kTradesPower));
}

// A Poisson count of a mean (by inversion when small, else its normal approximation).
template <typename Rng, typename Uniform, typename Normal>
int poissonDraw(Rng& rng, Uniform& uniform, Normal& normal, double mean)
{
    if (!(mean > 0))
        return 0;
    if (mean < 30) {
        const double limit = std::exp(-mean);
        double p = uniform(rng);
        int k = 0;
        while (p > limit) {
            p *= uniform(rng);
            ++k;
        }
        return k;
    }
    return std::max(0, int(std::lround(mean + std::sqrt(mean) * normal(rng))));
}

} // namespace

qint64 tradeLotsAtExactly(double mean, double u)
{
    return std::max<qint64>(1, roundToWhole(mean * paretoOf(u) / sizeQuantiles().mean));
}

namespace {

// The size factor's power x^(-1/kSizeTail) of a draw x in [1e-12, 1] to within a few parts in a
// hundred million: that of x's binary exponent from a table, times that of its mantissa m in
// [1, 2) from the curve's value, slope and bend at the one of 256 points below m (the curve's
// third derivative, at most 2.52, keeps the rest under 2.6e-8 where the curve is at least 0.66).
struct SizePower {
    static constexpr int kSteps = 256;
    static constexpr int kFractionBits = 52, kStepBits = 8;
    struct Point {
        double value = 0, slope = 0, halfBend = 0;
    };
    std::array<Point, kSteps> ofMantissa{};
    std::array<double, 64> ofExponent{}; // of 2^-k, k from 0 to 63
    // The scale to a mean of 1 as a factor (a part in 10^16 off the division's: far within
    // what the near power is off).
    double perMean = 1.0 / sizeQuantiles().mean;
    SizePower()
    {
        constexpr double c = 1.0 / kSizeTail;
        for (int i = 0; i < kSteps; ++i) {
            const double m = 1.0 + double(i) / kSteps;
            ofMantissa[size_t(i)] = {std::pow(m, -c), -c * std::pow(m, -c - 1) / kSteps,
                                     0.5 * c * (c + 1) * std::pow(m, -c - 2) / (kSteps * kSteps)};
        }
        for (int k = 0; k < 64; ++k)
            ofExponent[size_t(k)] = std::pow(2.0, double(k) * c);
    }
    // 0 where x is outside [1e-12, 1].
    double operator()(double x) const
    {
        if (!(x >= 1e-12 && x <= 1.0))
            return 0;
        quint64 bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        const int below = 1023 - int(bits >> kFractionBits); // x = m * 2^-below (no sign bit: x > 0)
        const quint64 fraction = bits & ((quint64(1) << kFractionBits) - 1);
        const auto step = size_t(fraction >> (kFractionBits - kStepBits));
        constexpr quint64 kRest = quint64(1) << (kFractionBits - kStepBits);
        const double t = double(fraction & (kRest - 1)) / double(kRest); // of a step, in [0, 1)
        const Point& p = ofMantissa[step];
        return ofExponent[size_t(below)] * (p.value + t * (p.slope + t * p.halfBend));
    }
};

const SizePower& sizePower()
{
    static const SizePower p;
    return p;
}

} // namespace

qint64 tradeLotsAt(double mean, double u)
{
    // Where every size within a millionth either side of the one the near power gives (a few
    // parts in a hundred million off the full one) rounds to the same lots, those are the lots;
    // near a half, the power is worked out in full. A size beyond 2^51 lots (or not a number)
    // goes the full way too.
    constexpr double kMargin = 1e-6;
    const SizePower& near = sizePower();
    const double power = near(std::max(u, 1e-12));
    if (power > 0) {
        const double size = mean * std::min(kSizeCap, power) * near.perMean;
        const double below = size * (1 - kMargin), above = size * (1 + kMargin);
        if (size > 0 && above < 2251799813685248.0) {
            // Of a size above 0 (above at least below): the lots of below, where above stays
            // under their next half (so rounds to them too).
            const double lots = roundHalfAway(below);
            if (above < lots + 0.5)
                return std::max<qint64>(1, qint64(lots));
        } else if (std::abs(below) < 2251799813685248.0 && std::abs(above) < 2251799813685248.0) {
            const double lots = roundHalfAway(below);
            if (lots == roundHalfAway(above))
                return std::max<qint64>(1, qint64(lots));
        }
    }
    return tradeLotsAtExactly(mean, u);
}

// Per market: the local calendar, the trading intensity and variance time of each minute, and
// the market factor's path (seeded per day, so any stretch of it is the same whenever walked).
struct LiveMarket::Clock {
    struct Local {
        QDate date;
        int dow = 1;
        int minute = 0;
        qint64 msInMinute = 0;
        qint64 dayStartMs = 0; // UTC milliseconds of the local midnight
        qint64 dayEndMs = 0;   // and of the next one
        double varianceBefore = 0; // the variance time at the date's start
    };
    struct Frame {
        QDate date;
        int dow = 1; // of the date, worked out with it
        qint64 startMs = 0;
        qint64 endMs = -1;
        double varianceBefore = 0; // the variance time at the date's start (see varianceAt)
    };
    struct Profile {
        std::array<double, kMinutesPerDay> intensity{}; // share of a day's volume per minute
        std::array<double, kMinutesPerDay> variance{};  // variance days per minute
        std::array<double, kMinutesPerDay + 1> varianceBefore{};
        std::array<int, kMinutesPerDay + 1> nextActive{}; // next minute with trading (1440: none)
        double varianceTotal = 0;

        // The running sums and next-trading-minute table, once intensity and variance are set.
        void finish()
        {
            varianceBefore[0] = 0;
            for (int minute = 0; minute < kMinutesPerDay; ++minute)
                varianceBefore[minute + 1] = varianceBefore[minute] + variance[minute];
            varianceTotal = varianceBefore[kMinutesPerDay];
            nextActive[kMinutesPerDay] = kMinutesPerDay;
            for (int minute = kMinutesPerDay - 1; minute >= 0; --minute)
                nextActive[minute] = intensity[minute] > 0 ? minute : nextActive[minute + 1];
        }
    };
    struct FactorDay {
        double start = 0;
        std::vector<double> path; // value at each minute's start, 1441 values
    };

    // What a clock reads of the calendars in force and never changes: the zones, the profiles of
    // the timetables' weekdays and the exchanges' unusual days. Made once for those calendars and
    // shared by every clock made over them (several megabytes, tens of milliseconds of work).
    struct Tables {
        // The calendars' generation as it stood before the tables read them: any later one may
        // have other days in force.
        const quint64 calendars = marketcalendars::generation();
        QTimeZone zones[kCalendars];
        Profile profiles[kCalendars][7];
        double weekVariance[kCalendars] = {}; // a week's variance time (its weekdays' summed in order)
        // The local dates on which a calendar's exchange calendar changes its timetable (a holiday,
        // a half day, a day beside one): each with the sessions of its minutes and its profile.
        QHash<qint64, int> unusual[kCalendars];
        std::deque<Profile> unusualProfiles; // grown without copying what it holds (each a few dozen KB)
        std::vector<std::array<qint8, kMinutesPerDay>> unusualSessions;

        Tables()
        {
            for (int m = 0; m < kCalendars; ++m) {
                zones[m] = LiveMarket::zoneOf(m);
                int regular = 0;
                for (const auto& [from, to] : LiveMarket::regularSessions(m))
                    regular += to - from;
                const int nightMinutes = hasNightOpen(m) ? kMinutesPerDay - nightOpenMinute(m) + nightCloseMinute(m) : 0;
                const double night = kNightVariance / double(kMinutesPerDay - regular - nightMinutes);
                // The futures' night is a session of its own, quieter than the day's.
                auto futuresNight = [&](int minute, LiveSession s) {
                    return hasNightOpen(m) && s == LiveSession::Regular && futuresNightMinute(m, minute);
                };
                if (isUsFuturesCalendar(m)) {
                    usFuturesProfiles(m, regular);
                    markUnusualDays(m);
                    continue;
                }
                for (int dow = 1; dow <= 7; ++dow) {
                    Profile& p = profiles[m][dow - 1];
                    bool regularDay = false;
                    for (int minute = 0; minute < kMinutesPerDay && !regularDay; ++minute)
                        regularDay = sessionAtLocal(m, dow, minute) == LiveSession::Regular;
                    const double closedMinute = regularDay ? night : kWeekendDayVariance / double(kMinutesPerDay);
                    // The U shape over the day's regular minutes: busy at the open and the close.
                    int k = 0;
                    double sum = 0;
                    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                        const LiveSession s = sessionAtLocal(m, dow, minute);
                        if (futuresNight(minute, s)) {
                            p.variance[minute] = kFuturesNightVariance / double(nightMinutes);
                        } else if (s == LiveSession::Regular) {
                            const double x = (k + 0.5) / regular;
                            p.intensity[minute] = 0.55 + 2.2 * std::pow(2 * x - 1, 4);
                            sum += p.intensity[minute];
                            ++k;
                            p.variance[minute] = 1.0 / regular;
                        } else {
                            p.variance[minute] = closedMinute;
                        }
                    }
                    const double perMinute = 1.0 / std::max(1, regular);
                    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                        const LiveSession s = sessionAtLocal(m, dow, minute);
                        if (futuresNight(minute, s)) {
                            p.intensity[minute] = kFuturesNightShare / double(nightMinutes);
                            continue;
                        }
                        switch (s) {
                        case LiveSession::Regular: p.intensity[minute] /= sum; break;
                        case LiveSession::PreMarket: p.intensity[minute] = kExtendedPace * kPreMarketShare * perMinute; break;
                        case LiveSession::AfterHours: p.intensity[minute] = kExtendedPace * kAfterHoursShare * perMinute; break;
                        case LiveSession::Overnight: p.intensity[minute] = kExtendedPace * kOvernightShare * perMinute; break;
                        case LiveSession::Closed: p.intensity[minute] = 0; break;
                        }
                    }
                    p.finish();
                }
                markUnusualDays(m);
            }
            for (int m = 0; m < kCalendars; ++m) {
                weekVariance[m] = 0;
                for (int dow = 1; dow <= 7; ++dow)
                    weekVariance[m] += profile(m, dow).varianceTotal;
            }
        }

        // The dates of a calendar whose sessions its exchange's holidays and half days change, with
        // their profiles: the usual weekday's with no trading in the minutes closed (the US half
        // day's afternoon at the after-hours pace). The variance time stays the weekday's.
        void markUnusualDays(int c)
        {
            const QString exchange = exchangeCalendarOf(c);
            QSet<qint64> dates;
            for (const QDate& d : marketcalendars::unusualDays(exchange))
                for (int k = -1; k <= 1; ++k)
                    dates.insert(d.addDays(k).toJulianDay());
            std::map<std::pair<int, std::array<qint8, kMinutesPerDay>>, int> made;
            // A date's sessions follow from its weekday and the statuses of it and the days either
            // side alone: each such day is worked out once (its profile, or none where its sessions
            // are the usual weekday's), however many dates of the years it stands for.
            std::map<std::array<int, 4>, int> byStatus;
            for (const qint64 jd : std::as_const(dates)) {
                const QDate date = QDate::fromJulianDay(jd);
                const int before = dayStatusOf(exchange, date.addDays(-1));
                const int today = dayStatusOf(exchange, date);
                const int after = dayStatusOf(exchange, date.addDays(1));
                if (before == usualDayStatus(date.addDays(-1)) && today == usualDayStatus(date)
                    && after == usualDayStatus(date.addDays(1)))
                    continue;
                const int dow = date.dayOfWeek();
                const std::array<int, 4> status{dow, before, today, after};
                auto known = byStatus.find(status);
                if (known == byStatus.end())
                    known = byStatus.emplace(status, unusualProfileOf(c, dow, before, today, after, made)).first;
                if (known->second >= 0)
                    unusual[c].insert(jd, known->second);
            }
        }

        // The profile of a day of a calendar whose statuses (and those of the days either side) are
        // unusual: made once per sessions of a weekday (in `made`), -1 where they are the usual ones.
        int unusualProfileOf(int c, int dow, int before, int today, int after,
                             std::map<std::pair<int, std::array<qint8, kMinutesPerDay>>, int>& made)
        {
            std::array<qint8, kMinutesPerDay> sessions{};
            bool differs = false;
            for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                const LiveSession usual = sessionAtLocal(c, dow, minute);
                const LiveSession s = sessionOnDate(c, minute, usual, before, today, after);
                sessions[size_t(minute)] = qint8(s);
                differs = differs || s != usual;
            }
            if (!differs)
                return -1;
            const auto key = std::make_pair(dow, sessions);
            auto it = made.find(key);
            if (it == made.end()) {
                const Profile& usualProfile = profiles[c][dow - 1];
                Profile& p = unusualProfiles.emplace_back(usualProfile);
                for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                    const auto s = LiveSession(sessions[size_t(minute)]);
                    if (s == sessionAtLocal(c, dow, minute))
                        continue;
                    if (s == LiveSession::AfterHours)
                        p.intensity[size_t(minute)] = usualProfile.intensity[960];
                    else if (s == LiveSession::Regular && c == LiveMarket::kHkGreyMarket) // its hours moved earlier
                        p.intensity[size_t(minute)] = usualProfile.intensity[size_t(minute + kGreyHalfDayShift)];
                    else
                        p.intensity[size_t(minute)] = 0.0;
                }
                p.finish();
                unusualSessions.push_back(sessions);
                it = made.emplace(key, int(unusualProfiles.size()) - 1).first;
            }
            return it->second;
        }

        // A US futures calendar: one intensity per local minute whatever the weekday (a trading day
        // spans two local days), so Sunday's evening and Friday's morning trade at a full day's pace.
        // Of a full day's volume most trades in its busy part (the U shape), the rest at an even,
        // quiet pace; a trading minute carries a full day's variance over its day's minutes.
        void usFuturesProfiles(int m, int regular)
        {
            const auto [busyFrom, busyTo] = usFuturesBusyMinutes(m);
            std::array<double, kMinutesPerDay> weight{};
            double sum = 0;
            for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                if (sessionAtLocal(m, 2, minute) != LiveSession::Regular) // a Tuesday: a whole day's minutes
                    continue;
                double w = kUsFuturesQuietWeight;
                if (inMinutes(minute, busyFrom, busyTo)) {
                    const double x = (minute - busyFrom + 0.5) / double(busyTo - busyFrom);
                    w = 0.55 + 2.2 * std::pow(2 * x - 1, 4);
                }
                weight[size_t(minute)] = w;
                sum += w;
            }
            const double closed = kNightVariance / double(kMinutesPerDay - 390);
            for (int dow = 1; dow <= 7; ++dow) {
                Profile& p = profiles[m][dow - 1];
                for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                    const bool trading = sessionAtLocal(m, dow, minute) == LiveSession::Regular;
                    p.intensity[size_t(minute)] = trading ? weight[size_t(minute)] / sum : 0.0;
                    p.variance[size_t(minute)] = trading ? 1.0 / regular : closed;
                }
                p.finish();
            }
        }

        const Profile& profile(int market, int dow) const { return profiles[market][dow - 1]; }
    };

    // The tables, made on a thread of their own from the moment the first clock of their calendars
    // is made: a clock waits for them only where it first reads them.
    class TablesRef {
    public:
        TablesRef() = default;
        explicit TablesRef(std::shared_future<std::shared_ptr<const Tables>> made) : m_made(std::move(made)) {}
        TablesRef(const TablesRef& other) : m_made(other.m_made), m_at(other.m_at.load(std::memory_order_acquire)) {}
        TablesRef& operator=(const TablesRef& other)
        {
            m_made = other.m_made;
            m_at.store(other.m_at.load(std::memory_order_acquire), std::memory_order_release);
            return *this;
        }
        const Tables& get() const
        {
            if (const Tables* at = m_at.load(std::memory_order_acquire))
                return *at;
            const Tables* at = m_made.get().get(); // held by the shared state as long as m_made
            m_at.store(at, std::memory_order_release);
            return *at;
        }

    private:
        std::shared_future<std::shared_ptr<const Tables>> m_made;
        mutable std::atomic<const Tables*> m_at{nullptr};
    };

    TablesRef tables;
    const Tables& t() const { return tables.get(); }

    Frame frames[kCalendars];
    Frame spare[kCalendars];
    std::map<qint64, FactorDay> factor[kCalendars];
    // The factor day asked last of each calendar (a day of factor[], forgotten when they change).
    const FactorDay* lastFactorDay[kCalendars] = {};
    qint64 lastFactorJd[kCalendars] = {};
    void forgetFactor(int market)
    {
        factor[market].clear();
        lastFactorDay[market] = nullptr;
    }
    quint64 span[kCalendars]; // changes whenever a market's factor span starts anew
    quint32 seed = 0;
    // While several threads walk tracks at once: the frames are not cached, and the factor days
    // asked for are already made (nothing is written).
    bool shared = false;

    explicit Clock(TablesRef made) : tables(std::move(made)) { std::fill(std::begin(span), std::end(span), quint64(1)); }

    // A clock of the calendars in force, nothing walked yet, over the tables of those calendars
    // (whose making starts with the first such clock). The first one does not wait for the
    // calendars either: the making reads them (their first reading, of the data folder, takes a
    // while), and notes which calendars it read, so a later clock over other ones has its own.
    static std::unique_ptr<Clock> fresh()
    {
        static std::mutex mutex;
        static std::shared_future<std::shared_ptr<const Tables>> made;
        // The thread making them, joined when the next one replaces it (it has handed its tables
        // over by then) or at the program's end, before the tables' future goes.
        static std::jthread making;
        std::shared_future<std::shared_ptr<const Tables>> tables;
        {
            const std::lock_guard lock(mutex);
            if (!made.valid() || made.get()->calendars != marketcalendars::generation()) {
                std::packaged_task<std::shared_ptr<const Tables>()> make([] { return std::make_shared<const Tables>(); });
                made = make.get_future().share();
                making = threadBeside<std::jthread>(std::move(make));
            }
            tables = made;
        }
        return std::make_unique<Clock>(TablesRef(std::move(tables)));
    }

    int unusualOf(int c, const QDate& date) const
    {
        const QHash<qint64, int>& days = t().unusual[c];
        return days.isEmpty() ? -1 : days.value(date.toJulianDay(), -1);
    }
    // The profile and the session of a calendar at a local moment, its exchange's days kept.
    const Profile& profileOn(int c, const Local& l) const
    {
        const int u = unusualOf(c, l.date);
        return u < 0 ? profile(c, l.dow) : t().unusualProfiles[size_t(u)];
    }
    LiveSession sessionOn(int c, const QDate& date, int dow, int minute) const
    {
        const int u = unusualOf(c, date);
        return u < 0 ? sessionAtLocal(c, dow, minute) : LiveSession(t().unusualSessions[size_t(u)][size_t(minute)]);
    }
    LiveSession sessionOn(int c, const Local& l) const { return sessionOn(c, l.date, l.dow, l.minute); }

    Frame frameOf(int market, qint64 ms)
    {
        if (const Frame& f = frames[market]; ms >= f.startMs && ms < f.endMs)
            return f;
        if (const Frame& f = spare[market]; ms >= f.startMs && ms < f.endMs)
            return f;
        const Frame f = makeFrame(market, ms);
        if (!shared)
            frames[market] = f;
        return f;
    }

    // Keeps the day of a moment at hand beside the current one (the day a replay starts from,
    // which every track's first move looks back to).
    void keepSpareFrame(int market, qint64 ms) { spare[market] = makeFrame(market, ms); }

    Frame makeFrame(int market, qint64 ms) const
    {
        Frame f;
        const QDate date = QDateTime::fromMSecsSinceEpoch(ms, t().zones[market]).date();
        f.date = date;
        f.dow = date.dayOfWeek();
        f.startMs = QDateTime(date, QTime(0, 0), t().zones[market]).toMSecsSinceEpoch();
        f.endMs = QDateTime(date.addDays(1), QTime(0, 0), t().zones[market]).toMSecsSinceEpoch();
        if (ms < f.startMs || ms >= f.endMs) { // a zone without that midnight: a plain day
            f.startMs = ms - ms % kMinuteMs;
            f.endMs = f.startMs + kMinuteMs;
        }
        f.varianceBefore = varianceBefore(market, date);
        return f;
    }

    // Variance time (trading days) at a date's start, counted from a fixed Monday: its whole
    // weeks', then its weekdays' before it in order.
    double varianceBefore(int market, const QDate& date) const
    {
        static const qint64 kEpoch = QDate(2000, 1, 3).toJulianDay(); // a Monday
        const qint64 days = date.toJulianDay() - kEpoch;
        const qint64 weeks = days >= 0 ? days / 7 : (days - 6) / 7;
        const qint64 rest = days - weeks * 7;
        double v = double(weeks) * t().weekVariance[market];
        for (int dow = 1; dow <= rest; ++dow)
            v += profile(market, dow).varianceTotal;
        return v;
    }

    Local local(int market, qint64 ms)
    {
        const Frame f = frameOf(market, ms);
        Local l;
        l.varianceBefore = f.varianceBefore;
        l.date = f.date;
        l.dow = f.dow;
        l.dayStartMs = f.startMs;
        l.dayEndMs = f.endMs;
        const qint64 in = ms - f.startMs;
        l.minute = int(std::clamp<qint64>(in / kMinuteMs, 0, kMinutesPerDay - 1));
        l.msInMinute = std::clamp<qint64>(in - qint64(l.minute) * kMinuteMs, 0, kMinuteMs);
        return l;
    }

    const Profile& profile(int market, int dow) const { return t().profile(market, dow); }

    qint64 msAt(int market, const QDate& date, int minute)
    {
        return QDateTime(date, QTime(0, 0), t().zones[market]).toMSecsSinceEpoch() + qint64(minute) * kMinuteMs;
    }

    // Variance time (trading days) at a moment, counted from a fixed Monday (of a moment of
    // local(market, ms)).
    double varianceAt(int market, qint64 ms) { return varianceAt(market, local(market, ms)); }
    double varianceAt(int market, const Local& l) const
    {
        const Profile& p = profile(market, l.dow);
        return l.varianceBefore + p.varianceBefore[l.minute] + p.variance[l.minute] * double(l.msInMinute) / double(kMinuteMs);
    }

    const FactorDay& factorDay(int market, const QDate& date)
    {
        std::map<qint64, FactorDay>& days = factor[market];
        const qint64 jd = date.toJulianDay();
        // The day asked last is at hand (while several threads walk, as it was before them:
        // nothing is written then).
        if (lastFactorDay[market] && lastFactorJd[market] == jd)
            return *lastFactorDay[market];
        if (auto it = days.find(jd); it != days.end()) {
            if (!shared) {
                lastFactorDay[market] = &it->second;
                lastFactorJd[market] = jd;
            }
            return it->second;
        }
        lastFactorDay[market] = nullptr; // the days change below
        auto pathOf = [&](qint64 day) {
            MarketRandom rng(seed ^ (quint32(market + 1) * 0x9E3779B9u) ^ quint32(day * 2654435761u));
            std::normal_distribution<double> z(0.0, 1.0);
            const Profile& p = profile(market, QDate::fromJulianDay(day).dayOfWeek());
            FactorDay d;
            d.path.resize(kMinutesPerDay + 1);
            d.path[0] = 0;
            for (int m = 0; m < kMinutesPerDay; ++m)
                d.path[m + 1] = d.path[m] + std::sqrt(p.variance[m]) * z(rng);
            return d;
        };
        // Days are kept as one unbroken span, chained by their totals; far from it, a new span
        // starts (only differences of the factor between moments days apart are ever used).
        if (days.empty() || jd < days.begin()->first - 30 || jd > days.rbegin()->first + 30) {
            days.clear();
            ++span[market];
            return days.emplace(jd, pathOf(jd)).first->second;
        }
        for (qint64 day = days.rbegin()->first + 1; day <= jd; ++day) {
            FactorDay d = pathOf(day);
            const FactorDay& before = days.at(day - 1);
            d.start = before.start + before.path.back();
            days.emplace(day, std::move(d));
        }
        for (qint64 day = days.begin()->first - 1; day >= jd; --day) {
            FactorDay d = pathOf(day);
            d.start = days.at(day + 1).start - d.path.back();
            days.emplace(day, std::move(d));
        }
        while (days.size() > 64) {
            if (jd - days.begin()->first > days.rbegin()->first - jd)
                days.erase(days.begin());
            else
                days.erase(std::prev(days.end()));
        }
        return days.at(jd);
    }

    double factorAt(int market, qint64 ms) { return factorAt(market, local(market, ms)); }
    double factorAt(int market, const Local& l)
    {
        const FactorDay& d = factorDay(market, l.date);
        const double f = double(l.msInMinute) / double(kMinuteMs);
        return d.start + d.path[l.minute] + (d.path[l.minute + 1] - d.path[l.minute]) * f;
    }
};

namespace {


// A well-spread 64-bit mix (the finaliser of splitmix64): block trades and news moves are a
// function of the track and the moment, so they draw nothing from the walk's own random numbers.
quint64 mixBits(quint64 x) { return splitMixBits(x); }

// A new minute bar of the regular session takes the pre-opening match held for the day's first
// one: it opens at the match's price, with its shares and money.
void takeOpeningMatch(LiveQuote& q, LiveMinute& m)
{
    if (q.openingVolume <= 0 || m.session != int(LiveSession::Regular))
        return;
    m.open = q.openingPrice;
    m.high = std::max(m.high, q.openingPrice);
    m.low = std::min(m.low, q.openingPrice);
    m.close = q.openingPrice;
    m.volume += q.openingVolume;
    m.turnover += q.openingTurnover;
    ++m.trades;
    q.openingVolume = 0;
    q.openingTurnover = 0;
    q.openingPrice = 0;
}

// The quote's minute bar starting at startMs of its session, begun (at open, high and low, with the
// day's opening match when it is the first) when the last bar is another minute's or session's.
LiveMinute& minuteBarAt(LiveQuote& q, qint64 startMs, int session, double open, double high, double low, bool replayed)
{
    if (q.minutes.isEmpty() || q.minutes.last().startMs != startMs || q.minutes.last().session != session) {
        LiveMinute m;
        m.startMs = startMs;
        m.session = session;
        m.open = open;
        m.high = high;
        m.low = low;
        m.replayed = replayed;
        takeOpeningMatch(q, m);
        q.minutes.append(m);
    }
    return q.minutes.last();
}

// A trade's or a replayed minute's part in the quote's session figures: the extended session's own
// last and volume, or the regular day's open, high, low, last, volume, turnover and trade count.
void addToSessionFigures(LiveQuote& q, int session, bool extended, double open, double high, double low, double close,
                         qint64 quantity, double money, int trades)
{
    if (extended) {
        if (q.extSession != session) {
            q.extSession = session;
            q.extPreClose = q.last;
            q.extVolume = 0;
        }
        q.extLast = close;
        q.extVolume += quantity;
        return;
    }
    if (!q.tradedToday) {
        q.open = q.high = q.low = open;
        q.tradedToday = true;
    }
    q.last = close;
    q.high = std::max(q.high, high);
    q.low = std::min(q.low, low);
    q.volume += quantity;
    q.turnover += money;
    q.trades += trades;
}

// What the constituents of an index have traded since its last trade, of their day's volume and
// turnover summed (the index's day volume and turnover are theirs): none while they have not
// traded, nor when a day has begun for the index before them.
void tradedSince(const LiveQuote& q, qint64 volume, double turnover, qint64* quantity, double* money)
{
    *quantity = std::max<qint64>(0, volume - q.volume);
    *money = std::max(0.0, turnover - q.turnover);
}

template <typename Track>
void tradedByConstituents(const Track& t, const LiveQuote& q, qint64* quantity, double* money)
{
    qint64 volume = 0;
    double turnover = 0;
    for (const LiveQuote* m : t.followQuotes) {
        volume += m->volume;
        turnover += m->turnover;
    }
    tradedSince(q, volume, turnover, quantity, money);
}

// What an index's regular minute reads of its constituents, summed in one walk over them (each
// sum in the order and by the steps of its own walk): the weighted level of their last prices
// (movePrice's), their bars' opens and excursions of the minute (indexMinuteRange's) and the
// day's volume and turnover of the listed ones (tradedByConstituents').
struct IndexMinuteSums {
    double level = 0;
    double atOpen = 0, atClose = 0, up = 0, down = 0;
    qint64 volume = 0;
    double turnover = 0;
};

template <typename Track>
IndexMinuteSums indexMinuteSums(const Track& t, qint64 startMs, int session)
{
    // The constituents' quotes and newest bars lie all over the heap: each quote is found from
    // the pointer to its last price and asked for a few constituents ahead (its last price, day's
    // figures and list of bars), then, once those are at hand, its newest bar.
    constexpr size_t kQuoteAhead = 16, kBarAhead = 8;
    const size_t members = t.follows.size();
    const char* const own = reinterpret_cast<const char*>(&t.quote->last);
    const ptrdiff_t toQuote = reinterpret_cast<const char*>(t.quote) - own;
    const ptrdiff_t toFigures = reinterpret_cast<const char*>(&t.quote->volume) - own;
    const ptrdiff_t toBars = reinterpret_cast<const char*>(&t.quote->minutes) - own;
    auto lastOf = [&](size_t k) { return reinterpret_cast<const char*>(t.followLast[k]); };
    auto barsOf = [&](size_t k) -> const QList<LiveMinute>& {
        return *reinterpret_cast<const QList<LiveMinute>*>(lastOf(k) + toBars);
    };
    // The span of a quote those lie in (side by side: a line or two).
    const ptrdiff_t from = std::min<ptrdiff_t>({0, toFigures, toBars});
    const ptrdiff_t to = std::max<ptrdiff_t>({ptrdiff_t(sizeof(double)), toFigures + ptrdiff_t(sizeof(qint64) + sizeof(double)),
                                              toBars + ptrdiff_t(sizeof(QList<LiveMinute>))});
    auto askQuote = [&](size_t k) { prefetchLines(lastOf(k) + from, size_t(to - from)); };
    auto askBar = [&](size_t k) {
        if (const QList<LiveMinute>& bars = barsOf(k); !bars.isEmpty())
            prefetchLines(&bars.constLast(), sizeof(LiveMinute));
    };
    for (size_t k = 0; k < std::min(members, kQuoteAhead); ++k)
        askQuote(k);
    for (size_t k = 0; k < std::min(members, kBarAhead); ++k)
        askBar(k);
    IndexMinuteSums s;
    // The listed constituents' quotes are those of the constituents in their order, some left out.
    size_t listed = 0;
    for (size_t k = 0; k < members; ++k) {
        if (k + kQuoteAhead < members)
            askQuote(k + kQuoteAhead);
        if (k + kBarAhead < members)
            askBar(k + kBarAhead);
        const double last = *t.followLast[k];
        s.level += t.follows[k].second * last / t.followLevel[k];
        const double weight = t.follows[k].second / t.followLevel[k];
        s.atClose += weight * last;
        const QList<LiveMinute>& bars = barsOf(k);
        const LiveMinute* bar = bars.isEmpty() ? nullptr : &bars.constLast();
        if (bar && bar->startMs == startMs && bar->session == session && bar->open > 0 && bar->low > 0) {
            s.atOpen += weight * bar->open;
            const double above = weight * std::max(0.0, bar->high - std::max(bar->open, bar->close));
            const double below = weight * std::max(0.0, std::min(bar->open, bar->close) - bar->low);
            s.up += above * above;
            s.down += below * below;
        } else {
            s.atOpen += weight * last;
        }
        const auto* member = reinterpret_cast<const LiveQuote*>(lastOf(k) + toQuote);
        if (listed < t.followQuotes.size() && t.followQuotes[listed] == member) {
            s.volume += member->volume;
            s.turnover += member->turnover;
            ++listed;
        }
    }
    for (; listed < t.followQuotes.size(); ++listed) { // (none: every listed one is a constituent)
        s.volume += t.followQuotes[listed]->volume;
        s.turnover += t.followQuotes[listed]->turnover;
    }
    return s;
}

// An index's (or board's) regular minute, its level made at `close`: its open and range from
// the sums of its constituents' bars of the minute. An index's values within a minute are its
// level as its constituents trade in it: it opens at their first trades of the minute and closes
// at their last (the level made at the close). Beyond the two, each constituent's own excursion
// past its open and close moves the level by its weight; the constituents stray at moments of
// their own, so their excursions add up as independent ones (the index strays less than their
// sum). A constituent without a trade in the minute stands at its last price.
template <typename Track>
void indexMinuteRange(const Track& t, const IndexMinuteSums& s, double close, double* open, double* high, double* low)
{
    if (!(s.atOpen > 0) || !(s.atClose > 0))
        return;
    // The level of another sum of the constituents, from the close's (its gearing as the walk's).
    const double level = std::exp(t.logPrice);
    auto levelAt = [&](double sum) {
        return LiveMarket::roundToTick(*t.quote, level * std::pow(sum / s.atClose, t.followGearing));
    };
    *open = levelAt(s.atOpen);
    const double highSum = std::max(s.atOpen, s.atClose) + std::sqrt(s.up);
    const double lowSum = std::min(s.atOpen, s.atClose) - std::sqrt(s.down);
    *high = std::max({levelAt(highSum), *open, close});
    *low = std::min({lowSum > 0 ? levelAt(lowSum) : *open, *open, close});
}

// The best bid and ask around a price the buyers (up) or the sellers took, with fresh sizes.
template <typename Track>
void placeBookAround(LiveQuote& q, Track& t, double price, bool up)
{
    const double below = LiveMarket::tickStep(q, price - 1e-9);
    const double above = LiveMarket::tickStep(q, price + 1e-9);
    q.bid = up ? LiveMarket::roundToTick(q, price - below) : price;
    q.ask = up ? price : LiveMarket::roundToTick(q, price + above);
    if (q.bid >= q.ask)
        q.bid = LiveMarket::roundToTick(q, q.ask - below);
    q.bidVol = q.lotSize * std::max<qint64>(1, roundToWhole(double(q.depthLots) * (0.3 + 1.4 * t.uniform(t.rng))));
    q.askVol = q.lotSize * std::max<qint64>(1, roundToWhole(double(q.depthLots) * (0.3 + 1.4 * t.uniform(t.rng))));
    ++q.bookVersion;
}

} // namespace

namespace {

// "HH:mm:ss" of a local minute after midnight and milliseconds into it: every second's text
// made once and shared by the ticks (a day's replay hears millions of them).
QString tickTimeOf(int minute, qint64 msInMinute)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> out(size_t(kMinutesPerDay) * 60);
        for (int s = 0; s < kMinutesPerDay * 60; ++s) {
            const int hh = s / 3600, mm = s / 60 % 60, ss = s % 60;
            const char16_t text[8] = {char16_t(u'0' + hh / 10), char16_t(u'0' + hh % 10), u':',
                                      char16_t(u'0' + mm / 10), char16_t(u'0' + mm % 10), u':',
                                      char16_t(u'0' + ss / 10), char16_t(u'0' + ss % 10)};
            out[size_t(s)] = QString::fromUtf16(text, 8);
        }
        return out;
    }();
    const int second = int(msInMinute / 1000);
    if (minute >= 0 && minute < kMinutesPerDay && second >= 0 && second < 60)
        return texts[size_t(minute * 60 + second)];
    const int hh = minute / 60, mm = minute % 60;
    const char16_t text[8] = {char16_t(u'0' + hh / 10), char16_t(u'0' + hh % 10), u':',
                              char16_t(u'0' + mm / 10), char16_t(u'0' + mm % 10), u':',
                              char16_t(u'0' + second / 10), char16_t(u'0' + second % 10)};
    return QString::fromUtf16(text, 8);
}

} // namespace

// The model's state of one security. What a minute of the walk reads and writes comes first, its
// random numbers' position right after it: a walk over thousands of tracks asks for those few
// lines ahead of their use (the rest is read at start, by the followers and by the live walk).
struct alignas(64) LiveMarket::Track {
    LiveQuote* quote = nullptr;
    int market = 0;
    bool limited = false;
    bool priceDirty = false;
    // An index: its level is its constituents' last prices against their levels at the start,
    // weighted (not a model path of its own).
    bool index = false;
    // A future's own basis over its index: the variance time of its last move.
    bool basis = false;
    bool basisStarted = false;
    // A stock of its own (no follower, no index): block trades and news moves.
    bool ownStock = false;
    bool news = false;        // an own stock volatile enough for news moves
    double volatility = 0.3;
    double factorLoading = 0; // per unit of the factor (per square root of a variance day)
    double ownSd = 0;         // own part, per square root of a variance day
    double tradesPerDay = 200;
    double meanLots = 1;
    // (The line above is what the listeners' side of a replayed minute reads too; the threads
    // that make the minutes only read it, and write the lines below, from lastVariance on.)
    // An index's money per share of its volume (see Figures); 0: the price.
    double valuePerShare = 0;
    // Money of one unit of volume per unit of price (a future's contract size; 1 otherwise).
    double multiplier = 1;
    quint64 key = 0; // the track's part of the block-trade and news hashes
    // A follower: constituents (track, weight) and gearing, against their levels at the start.
    std::vector<std::pair<int, double>> follows;
    // Variance time and factor at the last move, and the factor span they were taken in.
    double lastVariance = 0;
    double lastFactor = 0;
    quint64 lastSpan = 0;
    double deviation = 0;   // own part's distance from the fair value (log)
    double logPrice = 0;    // unrounded
    qint64 lastMs = 0;      // market time of the last move
    qint64 newsMinute = -1; // the last minute looked at for news
    quint64 trades = 0;     // regular trades made by the walk
    NormalDraw normal;
    UnitDraw uniform;
    // The quote's bars as the track's last replayed minute left them (the list's first bar and its
    // newest): where the walk asks for the next minute's lines ahead without reading the quote
    // first. Never read through (the list may have moved since: those lines are then a miss).
    const LiveMinute* barsSeen = nullptr;
    const LiveMinute* newestSeen = nullptr;
    // A limited track's bounds on the tick grid (and their logs), worked out once for the
    // previous close they stand on: the minute bars' (a tenth either side) and the daily limit's.
    struct Bounds {
        double preClose = -1;
        double tenthBelow = 0, tenthAbove = 0;
        double limitBelow = 0, limitAbove = 0;
        double logLimitBelow = 0, logLimitAbove = 0;
    };
    Bounds bounds;
    TrackRandom rng{TrackRandom::SeededLater{}}; // seeded by prepareDay from the code
    // Read at start, by the followers and by the live walk.
    double lotsPerTrade = 1; // expectedLots(meanLots), worked out once
    qint64 nextMs = 0;
    double limit = 0.1; // the daily limit's fraction of the previous close (aShareDailyLimit)
    double need = 0;    // intensity left before the next arrival (the walk's minutes)
    std::vector<double> followBase;
    // An index's: each constituent's last price, its level at the start (exp of its base) and
    // the weights' sum.
    std::vector<const double*> followLast;
    std::vector<double> followLevel;
    // An index's constituents' quotes: its volume and turnover are theirs (listed shares: not a
    // coming listing's grey market, nor a rights issue).
    std::vector<const LiveQuote*> followQuotes;
    double followWeights = 0;
    double followGearing = 1;
    double ownBase = 0;
    const Bounds& boundsOf(const LiveQuote& q)
    {
        if (bounds.preClose != q.preClose) {
            bounds.preClose = q.preClose;
            bounds.tenthBelow = LiveMarket::roundToTick(1, q.preClose * 0.9);
            bounds.tenthAbove = LiveMarket::roundToTick(1, q.preClose * 1.1);
            bounds.limitBelow = LiveMarket::roundToTick(1, q.preClose * (1 - limit));
            bounds.limitAbove = LiveMarket::roundToTick(1, q.preClose * (1 + limit));
            bounds.logLimitBelow = std::log(LiveMarket::roundToTick(q.market, q.preClose * (1 - limit)));
            bounds.logLimitAbove = std::log(LiveMarket::roundToTick(q.market, q.preClose * (1 + limit)));
        }
        return bounds;
    }
};

// A replayed minute of a track walked on another thread: what the replay's own thread does
// after it (the track marked moved, its listeners' tick).
struct LiveMarket::Pending {
    bool traded = false;
    bool tick = false;
    qint64 ms = 0;
    double price = 0;
    qint64 quantity = 0;
    bool up = false;
    int session = 1;
    // The minute's own figures (without what its bar held before).
    LiveMinute part;
};

namespace {

// The figures of a quote a minute's trades change.
struct QuoteFigures {
    double open = 0, high = 0, low = 0, last = 0;
    double bid = 0, ask = 0;
    qint64 bidVol = 0, askVol = 0;
    qint64 volume = 0;
    double turnover = 0;
    qint64 trades = 0, buyVolume = 0, sellVolume = 0, lastTradeMs = 0;
    bool tradedToday = false;
    double extLast = 0, extPreClose = 0;
    int extSession = 0;
    qint64 extVolume = 0;
    qint64 openingVolume = 0;
    double openingTurnover = 0, openingPrice = 0;

    static QuoteFigures of(const LiveQuote& q)
    {
        return {q.open,       q.high,       q.low,       q.last,         q.bid,           q.ask,
                q.bidVol,     q.askVol,     q.volume,    q.turnover,     q.trades,        q.buyVolume,
                q.sellVolume, q.lastTradeMs, q.tradedToday, q.extLast,   q.extPreClose,   q.extSession,
                q.extVolume,  q.openingVolume, q.openingTurnover, q.openingPrice};
    }
    void putInto(LiveQuote& q) const
    {
        q.open = open;
        q.high = high;
        q.low = low;
        q.last = last;
        q.bid = bid;
        q.ask = ask;
        q.bidVol = bidVol;
        q.askVol = askVol;
        q.volume = volume;
        q.turnover = turnover;
        q.trades = trades;
        q.buyVolume = buyVolume;
        q.sellVolume = sellVolume;
        q.lastTradeMs = lastTradeMs;
        q.tradedToday = tradedToday;
        q.extLast = extLast;
        q.extPreClose = extPreClose;
        q.extSession = extSession;
        q.extVolume = extVolume;
        q.openingVolume = openingVolume;
        q.openingTurnover = openingTurnover;
        q.openingPrice = openingPrice;
        ++q.bookVersion; // the book is quoted anew (its version only ever grows)
    }
};

// Whether a track's next arrival falls in a minute of `mean` trades: the intensity left before
// it (need) is used up by the minute's otherwise.
bool arrivesWithin(double& need, double mean)
{
    if (mean < need) {
        need -= mean;
        return false;
    }
    return true;
}

} // namespace

struct LiveMarket::Reveal {
    bool active = false;
    QuoteFigures before, after; // the quote before the minute and at its end
    LiveMinute barBefore;       // the bar the minute adds to, as it was (newBar false)
    bool newBar = false;
    LiveMinute barAfter;
    LiveMinute part;
    std::vector<LiveTick> ticks; // the minute's trades, the next to tell at `next`
    // By trade: the book around it and its share of the minute's money.
    struct Told {
        double bid = 0, ask = 0;
        qint64 bidVol = 0, askVol = 0;
        double money = 0;
    };
    std::vector<Told> told;
    size_t next = 0;
};

QTimeZone LiveMarket::zoneOf(int market)
{
    switch (market) {
    case 0: return QTimeZone("Asia/Hong_Kong");
    case 1: return QTimeZone("Asia/Shanghai");
    case 2: return QTimeZone("America/New_York");
    case kHkFutures: return QTimeZone("Asia/Hong_Kong");
    case kHkGreyMarket: return QTimeZone("Asia/Hong_Kong");
    case kUsFuturesEastern: return QTimeZone("America/New_York");
    case kUsFuturesCentral:
    case kUsGrains: return QTimeZone("America/Chicago");
    default: return QTimeZone("Asia/Singapore");
    }
}

int LiveMarket::calendarOf(const SimSecurity& s)
{
    const int market = std::clamp(s.market, 0, 3);
    if (futures::isFutures(s)) {
        if (market == 0)
            return kHkFutures;
        if (market == 2) {
            // By product: the Chicago treasuries and currencies, the grains, and the New York
            // products (equity indices, energy, metals and every other kind).
            static const QSet<QString> central{QStringLiteral("ZN"), QStringLiteral("ZB"), QStringLiteral("ZF"),
                                               QStringLiteral("ZT"), QStringLiteral("6E"), QStringLiteral("6J"),
                                               QStringLiteral("6B"), QStringLiteral("6A"), QStringLiteral("6C")};
            static const QSet<QString> grains{QStringLiteral("ZC"), QStringLiteral("ZS"), QStringLiteral("ZW"),
                                              QStringLiteral("ZM"), QStringLiteral("ZL")};
            if (central.contains(s.instrument))
                return kUsFuturesCentral;
            if (grains.contains(s.instrument))
                return kUsGrains;
            return kUsFuturesEastern;
        }
        if (market == 3) {
            // By the security type of its data type (40001 to 40010), whose sessions the charts
            // lay out.
            static constexpr int kTypes[kSgFuturesTypes] = {4200, 4201, 4202, 4203, 4206, 4208, 4204, 4209, 4207, 4205};
            bool ok = false;
            const int dataType = s.dataType.toInt(&ok);
            if (ok && dataType >= 40001 && dataType < 40001 + kSgFuturesTypes)
                return kSgFutures + kTypes[dataType - 40001] - 4200;
        }
        return market;
    }
    if (s.coming && market == 0)
        return kHkGreyMarket; // not listed yet: only its grey market deals
    return market;
}

QList<QPair<int, int>> LiveMarket::regularSessions(int market)
{
    if (isSgFuturesCalendar(market)) // the day session (the T+1 session is a night of its own)
        return {{sgSessions(market).dayFrom, sgSessions(market).dayTo}};
    switch (market) {
    case 0: return {{570, 720}, {780, 960}};
    case 1: return {{570, 690}, {780, 900}};
    case 2: return {{570, 960}};
    case kHkFutures: return {{555, 720}, {780, 990}};
    case kHkGreyMarket: return {{975, 1110}};
    case kUsFuturesEastern: return {{0, 1020}, {1080, 1440}};
    case kUsFuturesCentral: return {{0, 960}, {1020, 1440}};
    case kUsGrains: return {{0, 465}, {510, 800}, {1140, 1440}};
    default: return {{540, 720}, {780, 1020}};
    }
}

QList<QPair<int, int>> LiveMarket::tradingDaySessions(int calendar)
{
    if (hasNightOpen(calendar)) {
        QList<QPair<int, int>> sessions{{nightOpenMinute(calendar) - kMinutesPerDay, nightCloseMinute(calendar)}};
        return sessions + regularSessions(calendar);
    }
    switch (calendar) {
    case kUsFuturesEastern: return {{-360, 1020}};
    case kUsFuturesCentral: return {{-420, 960}};
    case kUsGrains: return {{-300, 465}, {510, 800}};
    default: return regularSessions(calendar);
    }
}

namespace {

// The trading day of a moment's local date while its first session has not opened, for a
// calendar whose day opens on its own date with no session of it since midnight (Hong Kong's and
// the A-shares' mornings before the open): what a start at that moment shows. Invalid on a day
// without trading, once the day has opened, and for a calendar that trades before its day opens.
QDate comingDayOf(int calendar, qint64 ms)
{
    if (LiveMarket::opensTheEveningBefore(calendar))
        return {};
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, LiveMarket::zoneOf(calendar));
    const QDate date = local.date();
    const int opens = dayStartMinute(calendar);
    if (local.time().hour() * 60 + local.time().minute() >= opens
        || !marketcalendars::isBusinessDay(exchangeCalendarOf(calendar), date))
        return {};
    for (int minute = 0; minute < opens; ++minute)
        if (sessionAtLocal(calendar, date.dayOfWeek(), minute) != LiveSession::Closed)
            return {};
    return date;
}

// The end of a trading day's last session.
qint64 lastSessionEndMs(int calendar, const QDate& day)
{
    const QList<QPair<int, int>> sessions = LiveMarket::tradingDaySessions(calendar);
    return sessions.isEmpty() ? LiveMarket::dayStartOf(calendar, day).toMSecsSinceEpoch()
                              : LiveMarket::sessionMinuteMs(calendar, day, sessions.last().second);
}

} // namespace

void LiveMarket::makeTrackRoom(std::vector<Track>& tracks, size_t count)
{
    // The room of the whole universe's tracks is tens of megabytes, first written here: its
    // pages are mapped in ahead of the writes (about 40 % less time than a fault a page), a
    // megabyte a call: each call holds the process's memory map, and the other threads' heaps
    // (growing meanwhile) wait for it.
    if (tracks.capacity() < count) {
        std::vector<Track>().swap(tracks);
        tracks.reserve(count);
        constexpr size_t kBytesACall = size_t(1) << 20;
        const char* room = reinterpret_cast<const char*>(tracks.data());
        const size_t bytes = count * sizeof(Track);
        for (size_t at = 0; at < bytes; at += kBytesACall)
            if (!mapPagesIn(room + at, std::min(kBytesACall, bytes - at)))
                break;
    }
    tracks.resize(count);
}

LiveMarket::LiveMarket(SimulatedMarket& market, QObject* parent)
    : QObject(parent), m_market(market), m_clock(Clock::fresh())
{
    m_clock->seed = m_seed;
    m_elapsed.start();
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &LiveMarket::step);
}

LiveMarket::~LiveMarket() = default;

void LiveMarket::start(bool stepping)
{
    // The still market's own market and the room of its tracks (their pages first written) are
    // made beside the day's preparing, which leaves a processor waiting on its quotes.
    std::unique_ptr<LiveMarket> shell;
    std::thread shellMade;
    if (m_takePrepared)
        shellMade = threadBeside([this, &shell, home = QThread::currentThread(),
                                 count = size_t(m_market.securities().size())] {
            shell = std::make_unique<LiveMarket>(m_market);
            makeTrackRoom(shell->m_tracks, count);
            shell->moveToThread(home);
        });
    qint64 replayFrom[kCalendars];
    const qint64 nowMs = prepareDay(replayFrom);
    if (shellMade.joinable()) {
        shellMade.join();
        m_takePrepared(preparedCopy(std::move(shell)));
    }
    replay(replayFrom, nowMs);
    if (stepping)
        m_timer.start();
}

void LiveMarket::prepare()
{
    qint64 replayFrom[kCalendars];
    prepareDay(replayFrom);
}

std::unique_ptr<LiveMarket> LiveMarket::preparedCopy(std::unique_ptr<LiveMarket> still) const
{
    if (!still)
        still = std::make_unique<LiveMarket>(m_market);
    // The clock as it runs here, and the tables and caches prepareDay left in it.
    still->m_speed = m_speed;
    still->m_base = m_base;
    still->m_clockSetAt = m_clockSetAt;
    still->m_elapsed = m_elapsed;
    *still->m_clock = *m_clock;
    for (int c = 0; c < kCalendars; ++c)
        still->m_clock->lastFactorDay[c] = nullptr; // of this clock's factor days
    still->m_seed = m_seed;
    still->m_lotSizes = m_lotSizes;
    still->m_moves = m_moves;
    // The day as prepareDay set it: the quotes copied beside the tracks.
    std::thread quotesCopied = threadBeside([&still, this] {
        still->m_quotes = m_quotes;
        still->m_quotes.detach();
    });
    still->m_codes = m_codes;
    still->m_indexOf = m_indexOf;
    still->m_tracks = m_tracks;
    still->m_order = m_order;
    for (int c = 0; c < kCalendars; ++c) {
        still->m_calendarTracks[c] = m_calendarTracks[c];
        still->m_nextRollMs[c] = m_nextRollMs[c];
        still->m_walkFromMs[c] = m_walkFromMs[c];
    }
    still->m_reveals = m_reveals;
    still->m_revealing = m_revealing;
    still->m_queue = m_queue;
    still->m_auctions = m_auctions;
    still->m_tradingDay = m_tradingDay;
    still->m_listingToday = m_listingToday;
    still->m_seq = m_seq;
    still->m_walkedMs = m_walkedMs;
    still->m_minuteMs = m_minuteMs;
    // The tracks point at the copy's quotes, as they point at these: each quote's place here
    // against its place there, in the order of the places here.
    std::vector<std::pair<const LiveQuote*, LiveQuote*>> quoteOf(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i)
        quoteOf[i].first = m_tracks[i].quote;
    quotesCopied.join();
    for (size_t i = 0; i < m_tracks.size(); ++i)
        quoteOf[i].second = &still->m_quotes[m_codes[qsizetype(i)]];
    std::sort(quoteOf.begin(), quoteOf.end());
    const auto copyOf = [&quoteOf](const LiveQuote* q) {
        const auto it = std::lower_bound(quoteOf.begin(), quoteOf.end(), q,
                                         [](const auto& entry, const LiveQuote* key) { return entry.first < key; });
        Q_ASSERT(it != quoteOf.end() && it->first == q);
        return it->second;
    };
    for (Track& t : still->m_tracks) {
        t.quote = copyOf(t.quote);
        // A constituent's last price is its quote's: the quote it lies in is the last one placed
        // at or before it.
        for (const double*& last : t.followLast) {
            auto it = std::upper_bound(quoteOf.begin(), quoteOf.end(), last, [](const double* key, const auto& entry) {
                return std::less<const void*>()(key, entry.first);
            });
            Q_ASSERT(it != quoteOf.begin());
            --it;
            Q_ASSERT(last == &it->first->last);
            last = &it->second->last;
        }
        for (const LiveQuote*& q : t.followQuotes)
            q = copyOf(q);
    }
    return still;
}

qint64 LiveMarket::prepareDay(qint64* replayFrom)
{
    ++m_moves;
    m_quotes.clear();
    m_codes.clear();
    m_indexOf.clear();
    m_tracks.clear();
    m_queue.clear();
    m_reveals.clear();
    m_revealing.clear();
    m_tradingDay.clear();
    const QList<SimSecurity>& securities = m_market.securities();
    // The tracks' room is made (its pages first written) beside the quotes.
    std::thread tracksMade = threadBeside([this, count = size_t(securities.size())] { makeTrackRoom(m_tracks, count); });
    m_quotes.reserve(securities.size());
    m_codes.reserve(securities.size());
    // A depositary receipt closed where its Hong Kong shares closed, at the fixed rate, give or
    // take a few tenths of a per cent (whatever the universe's own figure): its day starts at
    // parity instead of jumping to it.
    QHash<QString, double> adrClose;
    for (const duallistings::AdrPair& pair : duallistings::kAdrPairs)
        if (const SimSecurity* hk = m_market.find(QLatin1String(pair.hk)); hk && hk->lastClose > 0) {
            const quint32 h = fixedTextHash(QLatin1String(pair.us) + QStringLiteral("/premium"));
            const double premium = (double(h % 801u) - 400.0) / 100000.0; // -0.4 % to +0.4 %
            adrClose.insert(QLatin1String(pair.us), hk->lastClose * pair.hkSharesPerAdr / duallistings::kUsdHkd * (1 + premium));
        }
    // The listing of the day: the youngest of the Hong Kong shares listed inside the history (a
    // rights issue trades no first day of its own).
    m_listingToday.clear();
    int youngest = 0;
    for (const SimSecurity& s : securities)
        if (const int age = PriceHistory::listedTradingDays(s);
            age > 0 && s.market == 0 && s.dataType == u"10000" && s.subType != u"RIGHTS"
            && (m_listingToday.isEmpty() || age < youngest || (age == youngest && s.code < m_listingToday))) {
            m_listingToday = s.code;
            youngest = age;
        }
    for (const SimSecurity& s : securities) {
        // Made in its place in the hash (a quote moved in would make its tick queue twice).
        m_codes << s.code;
        LiveQuote& q = *m_quotes.emplace(m_codes.constLast());
        q.code = s.code;
        q.dataType = s.dataType;
        q.market = std::clamp(s.market, 0, 3);
        const bool contracts = futures::isFutures(s) || isContinuousMonth(s);
        if (futures::isFutures(s))
            q.tick = futures::tickOf(s);
        else if (contracts)
            q.tick = 1;
        q.clock = calendarOf(s);
        q.preClose = s.lastClose > 0 ? s.lastClose : 1.0;
        if (const double parity = adrClose.value(s.code); parity > 0 && s.follows.isEmpty())
            q.preClose = roundToTick(q.market, parity);
        // Futures trade whole contracts, as their orders do; shares their board lots.
        q.lotSize = m_lotSizes.value(s.code) > 0 ? m_lotSizes.value(s.code)
            : contracts                         ? 1
                                                : lotSizeFor(q.market, q.preClose);
        // A share listing today has no previous close: its day is measured against its issue
        // price (the price its first day would close at, over the first day's move). A coming
        // listing's is its offer price, the middle of its range where the IPO calendar prices it
        // (its grey market on the eve is measured against it).
        if (s.code == m_listingToday)
            q.preClose = PriceHistory::issuePriceFor(s, q.preClose);
        else if (s.coming && q.market == 0 && s.ipo.offerLow > 0 && s.ipo.offerHigh >= s.ipo.offerLow)
            q.preClose = std::round((s.ipo.offerLow + (s.ipo.offerHigh - s.ipo.offerLow) * 0.5) * 100) / 100;
        q.last = q.open = q.high = q.low = q.preClose;
    }
    m_indexOf.reserve(m_codes.size());
    for (int i = 0; i < m_codes.size(); ++i)
        m_indexOf.insert(m_codes[i], i);
    const QHash<QString, int>& indexOf = m_indexOf;
    // What the tracks read of the hashes and the boards is looked up here, before the tracks are
    // made on several threads (each writes its own tracks and their quotes only).
    std::vector<LiveQuote*> quoteAt(size_t(m_codes.size()));
    std::vector<QList<const SimSecurity*>> boardMembersAt(size_t(m_codes.size()));
    if (m_awaitBoardLists)
        std::exchange(m_awaitBoardLists, {})();
    for (int i = 0; i < m_codes.size(); ++i) {
        quoteAt[size_t(i)] = &m_quotes[m_codes[i]];
        const SimSecurity& s = securities[i];
        const int boardKind = boardKindOf(s.dataType);
        if ((boardKind == 1 || boardKind == 2) && s.follows.isEmpty())
            boardMembersAt[size_t(i)] = marketlists::boardMembers(m_market, s);
    }
    tracksMade.join();
    const double perDay = std::sqrt(1.0 / kTradingDaysPerYear);
    const auto makeTracks = [&](int firstTrack, int endTrack) {
        for (int i = firstTrack; i < endTrack; ++i) {
            const SimSecurity& s = securities[i];
            Track& t = m_tracks[size_t(i)];
            LiveQuote& q = *quoteAt[size_t(i)];
            t.quote = &q;
            t.market = q.clock;
            t.basis = opensTheEveningBefore(q.clock); // futures move while their index rests
            t.limited = hasDailyLimit(q);
            if (t.limited && aShareDailyLimit(s) > 0)
                t.limit = aShareDailyLimit(s);
            t.volatility = s.volatility > 0 ? s.volatility : defaultVolatility(s);
            t.factorLoading = marketFactorVolatility(t.volatility) * perDay;
            t.ownSd = ownVolatility(t.volatility) * perDay;
            t.logPrice = std::log(q.preClose);
            // It opens where the grey market closed on the eve, not at the issue price.
            if (q.code == m_listingToday)
                t.logPrice = std::log(roundToTick(q.market, q.preClose * (1 + PriceHistory::firstDayOf(s).openChange / 100)));
            for (const auto& [code, weight] : s.follows)
                if (const int j = indexOf.value(code, -1); j >= 0 && j != i)
                    t.follows.emplace_back(j, weight);
            // An industry or concept board is an index of its members, weighted by their value.
            const int boardKind = boardKindOf(s.dataType);
            const bool board = (boardKind == 1 || boardKind == 2) && s.follows.isEmpty();
            if (board)
                for (const SimSecurity* member : std::as_const(boardMembersAt[size_t(i)]))
                    if (const int j = indexOf.value(member->code, -1); j >= 0 && j != i) {
                        const double value = member->sharesIssued > 0 ? double(member->sharesIssued) * member->lastClose
                                                                      : std::max(1.0, member->avgTurnover) * 100;
                        t.follows.emplace_back(j, value);
                    }
            t.followGearing = s.gearing != 0 ? s.gearing : 1.0;
            t.index = (isIndex(s.dataType) || board) && !t.follows.empty();
            // An index level is written to the hundredth (no spread table).
            if ((isIndex(s.dataType) || board) && !(q.tick > 0))
                q.tick = 0.01;
            // Sizes and pace from the daily volume: busier securities trade more often and larger.
            const qint64 lot = std::max<qint64>(1, q.lotSize);
            const double dailyVolume = s.avgVolume > 0 ? double(s.avgVolume) : double(lot) * 5000;
            const double dailyLots = std::max(1.0, dailyVolume / double(lot));
            const double turnover = s.avgTurnover > 0 ? s.avgTurnover : dailyVolume * q.preClose;
            int regularMinutes = 0;
            for (const auto& [from, to] : regularSessions(q.clock))
                regularMinutes += to - from;
            double trades = isIndex(s.dataType) || t.index ? kIndexTicksPerMinute * regularMinutes : tradesForTurnover(turnover);
            if (futures::isFutures(s) || isContinuousMonth(s))
                trades = std::max(trades, dailyVolume / kContractsPerFuturesTrade);
            // An index's level is no price: its turnover is the money its constituents traded (its
            // past days' at their money per share).
            t.valuePerShare = isIndex(s.dataType) && s.avgVolume > 0 && s.avgTurnover > 0
                ? s.avgTurnover / double(s.avgVolume)
                : 0;
            // A contract's money is its size times its price: a future's own size, 100 shares a US option.
            t.multiplier = futures::isFutures(s)        ? futures::contractSize(s)
                           : tradequotes::isUsOption(s) ? 100.0
                                                        : 1.0;
            t.meanLots = std::max(1.0, dailyLots / trades);
            // The mean lots of a trade (a thousand quantiles summed a track) and the pace.
            t.lotsPerTrade = expectedLots(t.meanLots);
            t.tradesPerDay = std::max(kThinnestTradesPerDay, dailyLots / t.lotsPerTrade);
            q.depthLots = std::max<qint64>(1, qint64(std::lround(t.meanLots * 3)));
            const double step = tickStep(q, q.last);
            q.bid = roundToTick(q, q.last - step);
            q.ask = roundToTick(q, q.last + step);
            q.bidVol = q.lotSize * q.depthLots;
            q.askVol = q.lotSize * (q.depthLots + 1);
            // A coming listing is quoted by no one until its grey market deals: no bid, no ask.
            if (q.clock == kHkGreyMarket) {
                q.bid = q.ask = 0;
                q.bidVol = q.askVol = 0;
            }
            t.rng.seed(m_seed ^ fixedTextHash(q.code));
            t.ownStock = t.follows.empty() && !isIndex(s.dataType) && s.dataType.endsWith(QLatin1String("0000"));
            t.key = mixBits((quint64(m_seed) << 32) ^ quint64(fixedTextHash(q.code)));
            if (t.ownStock) {
                int minutes = 0;
                for (const auto& [from, to] : regularSessions(q.market))
                    minutes += to - from;
                const double meanSquare =
                    (kNewsSmallest * kNewsSmallest + kNewsSmallest * kNewsLargest + kNewsLargest * kNewsLargest) / 3;
                const double newsVariance = double(minutes) / double(kNewsMoveOdds) * meanSquare; // per day
                const double ownVariance = t.ownSd * t.ownSd;
                t.news = newsVariance < 0.5 * ownVariance;
            }
        }
    };
    // The tracks on the replay's threads.
    {
        constexpr int kTracksAThread = 2048;
        const int count = int(m_tracks.size());
        const int threads = std::clamp(count / kTracksAThread, 1, replayThreads());
        std::vector<std::thread> helpers;
        for (int k = 1; k < threads; ++k)
            helpers.push_back(threadBeside(makeTracks, int(qint64(count) * k / threads), int(qint64(count) * (k + 1) / threads)));
        makeTracks(0, count / threads);
        for (std::thread& helper : helpers)
            helper.join();
    }
    for (Track& t : m_tracks) {
        t.ownBase = t.logPrice;
        for (const auto& [j, weight] : t.follows)
            t.followBase.push_back(m_tracks[size_t(j)].logPrice);
    }
    // A depositary receipt is arbitraged against its Hong Kong shares: it follows them at the
    // fixed rate, its premium a small basis of its own that is pulled back to parity.
    for (const duallistings::AdrPair& pair : duallistings::kAdrPairs) {
        const int us = indexOf.value(QLatin1String(pair.us), -1), hk = indexOf.value(QLatin1String(pair.hk), -1);
        if (us < 0 || hk < 0)
            continue;
        Track& t = m_tracks[size_t(us)];
        if (!t.follows.empty())
            continue;
        const Track& h = m_tracks[size_t(hk)];
        const double parity = std::log(pair.hkSharesPerAdr / duallistings::kUsdHkd) + h.logPrice;
        t.follows = {{hk, 1.0}};
        t.followBase = {h.logPrice};
        t.ownBase = parity;
        t.deviation = t.logPrice - parity;
        t.basis = true;
        t.ownStock = t.news = false;
    }
    // A mini index future is its full-size contract in a smaller size: it trades at the full
    // contract's price (on its own tick), with no basis of its own over the index.
    for (int i = 0; i < m_codes.size(); ++i) {
        const SimSecurity& s = securities[i];
        const SimSecurity* contract = futures::fullContractOf(m_market, s);
        const int full = contract ? indexOf.value(contract->code, -1) : -1;
        if (full < 0 || full == i)
            continue;
        Track& t = m_tracks[size_t(i)];
        const Track& f = m_tracks[size_t(full)];
        t.follows = {{full, 1.0}};
        t.followBase = {f.logPrice};
        t.ownBase = f.logPrice;
        t.followGearing = 1.0;
        t.deviation = 0;
        t.basis = false;
    }
    for (Track& t : m_tracks) {
        if (!t.index)
            continue;
        for (size_t k = 0; k < t.follows.size(); ++k) {
            t.followLast.push_back(&m_tracks[size_t(t.follows[k].first)].quote->last);
            if (const SimSecurity& m = securities[t.follows[k].first]; !m.coming && m.subType != u"RIGHTS")
                t.followQuotes.push_back(m_tracks[size_t(t.follows[k].first)].quote);
            t.followLevel.push_back(std::exp(t.followBase[k]));
            t.followWeights += t.follows[k].second;
        }
    }

    // The current trading day of every market, replayed from its first session's start. The
    // universe's closes are the previous closes of the trading day of the start's date: a start
    // in the quiet hours before that day's first session (no session of the calendar since
    // midnight) shows that day already, nothing traded yet, its day before a past day of the
    // history, as a start later that day has it (else the day before would be replayed from the
    // universe's closes, and the day's previous close would depend on the moment of the start).
    const qint64 nowMs = now().toMSecsSinceEpoch();
    qint64 lastMs[kCalendars];
    for (int market = 0; market < kCalendars; ++market) {
        QDate day = tradingDayAt(market, nowMs);
        replayFrom[market] = dayStartMs(market, day);
        lastMs[market] = replayFrom[market];
        const QDate coming = comingDayOf(market, nowMs);
        if (coming.isValid()) {
            day = coming;
            replayFrom[market] = nowMs;
        }
        // The walk's last move stands at the close of the day before, so the day opens on the
        // night's move as it would after the day before had been walked, whether the start came
        // before the day's first session or after it (a calendar whose day opens the evening
        // before walks on from that evening's start).
        if (coming.isValid() || !opensTheEveningBefore(market))
            lastMs[market] = std::min(replayFrom[market], lastSessionEndMs(market, previousBusinessDay(market, day)));
        m_tradingDay.insert(market, day);
        m_nextRollMs[market] = 0;
    }
    for (Track& t : m_tracks)
        t.lastMs = lastMs[t.market];
    m_walkedMs = *std::min_element(replayFrom, replayFrom + kCalendars);
    for (int market = 0; market < kCalendars; ++market)
        m_nextRollMs[market] = dayStartMs(market, nextBusinessDay(market, m_tradingDay.value(market)));
    queueAuctions(m_tradingDay.value(0));
    queueUsOpeningCrosses(m_tradingDay.value(2));
    // What moves with others is walked after them.
    std::vector<int> depth(m_tracks.size(), 0);
    for (size_t round = 0; round < 4; ++round)
        for (size_t i = 0; i < m_tracks.size(); ++i)
            for (const auto& [j, weight] : m_tracks[i].follows)
                depth[i] = std::max(depth[i], depth[size_t(j)] + 1);
    m_order.resize(m_tracks.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
    for (std::vector<int>& tracks : m_calendarTracks)
        tracks.clear();
    for (const int index : m_order)
        m_calendarTracks[m_tracks[size_t(index)].market].push_back(index);
    m_reveals.resize(m_tracks.size());
    // A still market walks on from the next whole minute (a replay from the minutes it makes).
    m_minuteMs = nowMs % kMinuteMs == 0 ? nowMs : nowMs - nowMs % kMinuteMs + kMinuteMs;
    return nowMs;
}

void LiveMarket::hear(const QString& code, const LiveTick& tick)
{
    bool held = false;
    for (const Listener& listener : m_tradeListeners) {
        if (!m_holdTrades || listener.anyThread) {
            if (!listener.wants || listener.wants(tick.msecs, tick.session))
                listener.hear(code, tick);
        } else {
            held = true;
        }
    }
    if (held && m_keepHeldTrades)
        m_heldTrades.emplace_back(code, tick);
}

bool LiveMarket::heard(qint64 msecs, int session) const
{
    for (const Listener& listener : m_tradeListeners) {
        if (m_holdTrades && !listener.anyThread) {
            if (m_keepHeldTrades)
                return true;
        } else if (!listener.wants || listener.wants(msecs, session)) {
            return true;
        }
    }
    return false;
}

void LiveMarket::hearHeldTrades()
{
    m_holdTrades = false;
    std::vector<std::pair<QString, LiveTick>> held;
    held.swap(m_heldTrades);
    for (const auto& [code, tick] : held)
        for (size_t i = 0; i < m_tradeListeners.size(); ++i)
            if (!m_tradeListeners[i].anyThread)
                m_tradeListeners[i].hear(code, tick);
}

void LiveMarket::setSeed(quint32 seed)
{
    ++m_moves;
    m_seed = seed;
    m_clock->seed = seed;
    for (int market = 0; market < kCalendars; ++market) {
        m_clock->forgetFactor(market);
        ++m_clock->span[market];
    }
    for (Track& t : m_tracks) {
        t.rng.seed(seed ^ fixedTextHash(t.quote->code));
        t.normal.reset();
    }
    if (!m_tracks.empty())
        rescheduleAll(m_walkedMs);
}

LiveMarket::Figures LiveMarket::figures(const QString& code) const
{
    const int i = m_indexOf.value(code, -1);
    if (i < 0 || i >= int(m_tracks.size()))
        return {};
    const Track& t = m_tracks[size_t(i)];
    return {t.volatility, qint64(std::llround(t.tradesPerDay * t.lotsPerTrade * double(t.quote->lotSize))),
            t.tradesPerDay, !t.follows.empty(), t.valuePerShare, t.multiplier};
}

std::vector<std::pair<qint64, double>> LiveMarket::tradeSizes(const QString& code) const
{
    const int i = m_indexOf.value(code, -1);
    if (i < 0 || i >= int(m_tracks.size()))
        return {};
    const Track& t = m_tracks[size_t(i)];
    const SizeQuantiles& sq = sizeQuantiles();
    // The quantiles rise with their index: equal sizes are neighbours.
    std::vector<std::pair<qint64, double>> sizes;
    for (int k = 0; k < SizeQuantiles::kPoints; ++k) {
        const qint64 shares = t.quote->lotSize * std::max<qint64>(1, std::llround(t.meanLots * sq.x[size_t(k)]));
        if (!sizes.empty() && sizes.back().first == shares)
            sizes.back().second += sq.weight[size_t(k)];
        else
            sizes.emplace_back(shares, sq.weight[size_t(k)]);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

void LiveMarket::setSpeed(double speed)
{
    // The market is walked up to the moment first, at the pace it ran to it, so a clock slowed
    // down right after the start does not make the start's remaining trades later.
    if (m_timer.isActive() && !m_tracks.empty())
        step();
    const QDateTime current = now();
    m_speed = speed > 0 ? speed : 1.0;
    m_base = current;
    m_elapsed.restart();
}

void LiveMarket::setTime(const QDateTime& at)
{
    ++m_moves;
    m_base = at.toUTC();
    m_clockSetAt = m_base;
    m_elapsed.restart();
    if (m_tracks.empty())
        return;
    const qint64 ms = m_base.toMSecsSinceEpoch();
    std::fill(std::begin(m_nextRollMs), std::end(m_nextRollMs), 0); // the day is looked at anew
    // A moment on another trading day of a market: that day is replayed from its first session's
    // start, as at start-up, so that a clock set into a session finds the session traded so far
    // (not a market that opens flat at the moment set, whatever day the back end started on).
    qint64 replayFrom[kCalendars];
    bool replayed = false;
    for (int market = 0; market < kCalendars; ++market) {
        const QDate day = tradingDayAt(market, ms);
        replayFrom[market] = ms;
        if (m_tradingDay.value(market) != day) {
            replayFrom[market] = std::min(ms, dayStartMs(market, day));
            replayed = replayed || replayFrom[market] < ms;
        }
    }
    if (replayed) {
        settleAll(); // the minute being told ends before its day is rolled
        m_walkedMs = *std::min_element(replayFrom, replayFrom + kCalendars);
        // Every calendar shows its day at the moment set from now on: the replay of another
        // calendar from an earlier moment rolls none back.
        for (int market = 0; market < kCalendars; ++market) {
            const QDate day = tradingDayAt(market, ms);
            if (m_tradingDay.value(market) != day)
                rollMarket(market, day);
            m_nextRollMs[market] = dayStartMs(market, nextBusinessDay(market, day));
        }
        for (Track& t : m_tracks)
            t.lastMs = std::min(t.lastMs, replayFrom[t.market]);
        replay(replayFrom, ms);
    } else {
        m_walkedMs = ms;
        rollTo(ms);
        rescheduleAll(ms);
    }
    // The clock stands at the moment set when the replay is done (it took real time).
    m_elapsed.restart();
}

QDateTime LiveMarket::now() const
{
    return m_base.addMSecs(qint64(double(m_elapsed.elapsed()) * m_speed));
}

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

PastDayStore::Figures figuresOf(const LiveDay& d)
{
    return {d.preClose, d.open, d.high, d.low, d.close, d.volume, d.turnover};
}

} // namespace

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

bool LiveMarket::notTradedYet(const LiveQuote& q) const
{
    return q.clock == kHkGreyMarket && !q.tradedToday && q.lastTradeMs == 0 && !hasPastDays(q.code);
}

bool LiveMarket::ownsHistory(const QString& code) const
{
    return externalPastDays && !m_quotes.contains(code) && externalPastDays(code).has_value();
}

LiveSession LiveMarket::sessionOf(const LiveQuote& q) const
{
    const QDateTime at = now();
    const LiveSession s = sessionOf(q.clock, at);
    if (q.clock == kHkGreyMarket && s != LiveSession::Closed && greyMarketOpen && !greyMarketOpen(q.code, at))
        return LiveSession::Closed;
    if (s != LiveSession::Closed && tradingStopped && tradingStopped(q.code))
        return LiveSession::Closed;
    return s;
}

LiveSession LiveMarket::sessionOf(int market, const QDateTime& at) const
{
    const QDateTime local = at.toTimeZone(zoneOf(market));
    const QTime t = local.time();
    return m_clock->sessionOn(std::clamp(market, 0, kCalendars - 1), local.date(), local.date().dayOfWeek(),
                              t.hour() * 60 + t.minute());
}

LiveSession LiveMarket::sessionAtLocalMinute(int calendar, int dayOfWeek, int minute)
{
    return sessionAtLocal(std::clamp(calendar, 0, kCalendars - 1), dayOfWeek, minute);
}

LiveSession LiveMarket::sessionOnCalendar(int calendar, const QDateTime& at)
{
    calendar = std::clamp(calendar, 0, kCalendars - 1);
    const QDateTime local = at.toTimeZone(zoneOf(calendar));
    const QDate date = local.date();
    const int minute = local.time().hour() * 60 + local.time().minute();
    const LiveSession usual = sessionAtLocal(calendar, date.dayOfWeek(), minute);
    if (usual == LiveSession::Closed && calendar != kHkGreyMarket)
        return usual;
    const QString exchange = exchangeCalendarOf(calendar);
    return sessionOnDate(calendar, minute, usual, dayStatusOf(exchange, date.addDays(-1)), dayStatusOf(exchange, date),
                         dayStatusOf(exchange, date.addDays(1)));
}

const LiveQuote* LiveMarket::walkedQuote(int place) const
{
    return place >= 0 && size_t(place) < m_tracks.size() ? m_tracks[size_t(place)].quote : nullptr;
}

const LiveQuote* LiveMarket::quote(const QString& code) const
{
    if (sameQuoteAs)
        if (const QString other = sameQuoteAs(code); !other.isEmpty() && other != code)
            if (const LiveQuote* of = quote(other)) {
                SameQuote& same = m_sameQuotes[code];
                if (!same.quote)
                    same.quote = std::make_shared<LiveQuote>();
                // The copy (ticks and minutes with it) is made again only when the other moved:
                // a trade, a walk, a new quote of its book, a new day or the clock set. An
                // external quote is asked anew at every call: its copy too.
                if (same.of != of || same.walkedMs != m_walkedMs || same.seq != m_seq
                    || same.bookVersion != of->bookVersion || same.moves != m_moves || !m_quotes.contains(other)) {
                    const auto own = m_quotes.constFind(code);
                    const QString dataType = own != m_quotes.constEnd() ? own->dataType : of->dataType;
                    *same.quote = *of;
                    same.quote->code = code;
                    same.quote->dataType = dataType;
                    same.of = of;
                    same.walkedMs = m_walkedMs;
                    same.seq = m_seq;
                    same.bookVersion = of->bookVersion;
                    same.moves = m_moves;
                }
                return same.quote.get();
            }
    if (m_hearing && &code == &m_hearing->code)
        return m_hearing;
    const auto it = m_quotes.constFind(code);
    if (it != m_quotes.constEnd())
        return &it.value();
    if (!externalQuote)
        return nullptr;
    if (const QDate day = m_tradingDay.value(2); day != m_externalDay) { // a new day starts afresh
        m_external.clear();
        m_externalDay = day;
    }
    std::optional<LiveQuote> fresh = externalQuote(code);
    if (!fresh) {
        m_external.remove(code);
        return nullptr;
    }
    if (fresh->clock == 0)
        fresh->clock = fresh->market; // quoted by its market's calendar
    std::shared_ptr<LiveQuote>& slot = m_external[code];
    if (fresh->ownTape) {
        if (!slot)
            slot = std::make_shared<LiveQuote>();
        *slot = std::move(*fresh);
        return slot.get();
    }
    if (!slot) {
        slot = std::make_shared<LiveQuote>(std::move(*fresh));
        if (slot->open <= 0)
            slot->open = slot->last;
        slot->high = std::max(slot->open, slot->last);
        slot->low = std::min(slot->open, slot->last);
        return slot.get();
    }
    const bool moved = fresh->last != slot->last || fresh->volume != slot->volume;
    const qint64 traded = std::max<qint64>(0, fresh->volume - slot->volume);
    fresh->ticks = std::move(slot->ticks);
    fresh->open = slot->open;
    fresh->high = std::max(slot->high, fresh->last);
    fresh->low = std::min(slot->low, fresh->last);
    *slot = std::move(*fresh);
    if (moved && slot->last > 0) {
        const QDateTime at = now().toTimeZone(zoneOf(slot->clock));
        LiveTick t;
        t.seq = ++m_externalSeq;
        t.time = at.toString(QStringLiteral("HH:mm:ss"));
        t.msecs = at.toMSecsSinceEpoch();
        t.price = slot->last;
        t.quantity = traded;
        t.side = slot->last >= slot->ask ? QStringLiteral("A") : slot->last <= slot->bid ? QStringLiteral("V")
                                                                                         : QStringLiteral("O");
        const LiveSession session = sessionOf(slot->clock, at);
        t.session = session == LiveSession::Closed ? 1 : int(session);
        slot->ticks.push_back(t);
        while (slot->ticks.size() > 2000)
            slot->ticks.pop_front();
        slot->tradedToday = true;
    }
    return slot.get();
}

namespace {

// The Hong Kong spread table: the top of each band but the last (prices below it) and each
// band's step.
constexpr int kHkBands = 11;
constexpr double kHkBandTop[kHkBands - 1] = {0.25, 0.5, 10, 20, 100, 200, 500, 1000, 2000, 5000};
constexpr double kHkStep[kHkBands] = {0.001, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5};
// A step below one as the whole number of steps in one unit of price (0 for a step of a whole
// unit or more).
constexpr double kHkStepsPerUnit[kHkBands] = {1000, 200, 100, 50, 20, 10, 5, 2, 0, 0, 0};

// The band of a price: the number of band tops at or below it (the tops grow; what is not a
// number falls in the last band), counted without a branch (the walks' prices fall in bands at
// random).
inline int hkBandOf(double p)
{
    int band = 0;
    for (const double top : kHkBandTop)
        band += int(!(p < top));
    return band;
}

// The price of `ticks` steps (a whole number), written to four decimals and at least one step.
inline double pricedTicks(double ticks, double step)
{
    const double r = ticks * step;
    return std::max(step, roundHalfAway(r * 10000.0) / 10000.0);
}

// A price rounded to a grid of `step` (perUnit: the whole number of steps in a unit of price,
// 0 for a step of a unit or more), as pricedTicks(roundHalfAway(price / step), step) gives it.
// The short way is bit for bit the same:
// - Of a step below one unit, the price times perUnit is within a few parts in 10^16 of the
//   price over the step: where it lies more than a ten-millionth from a half (below 2^26 steps)
//   the two round to the same whole number of steps.
// - Those steps written to four decimals are a whole number of ten-thousandths, within a few
//   parts in 10^16 before that rounding (so exactly that number once rounded, below 10^15 of
//   them), and that number over 10,000 is the number of steps over perUnit (the same quotient:
//   one correctly rounded division either way). Of a step of whole units (below 2^36 steps),
//   they are the steps times the step, exactly.
inline double onGrid(double price, double step, double perUnit)
{
    if (perUnit > 0) {
        const double y = price * perUnit;
        const double ticks = roundHalfAway(y);
        if (std::abs(y) < 0x1p26 && std::abs(y - ticks) < 0.4999999)
            return std::max(step, ticks / perUnit);
    } else {
        const double ticks = roundHalfAway(price / step);
        if (std::abs(ticks) < 0x1p36)
            return std::max(step, ticks * step);
        return pricedTicks(ticks, step);
    }
    return pricedTicks(roundHalfAway(price / step), step);
}

} // namespace

double LiveMarket::tickStep(int market, double p)
{
    switch (market) {
    case 0: // Hong Kong spread table
        return kHkStep[hkBandOf(p)];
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

namespace {

// The fewest decimals that write a step exactly (0.25 two, 0.00005 five).
int decimalsOfStep(double step)
{
    int decimals = 0;
    for (double scaled = step; decimals < 8 && std::fabs(scaled - std::round(scaled)) > 1e-9; scaled *= 10)
        ++decimals;
    return decimals;
}

// A fixed step (a futures contract's) writes the decimals the step has: a Hong Kong index future
// quotes whole points ("6135", not the share market's "6135.000"), gold tenths of a dollar.
QString priceWithStep(double price, int market, double step)
{
    if (step > 0)
        return QString::number(price, 'f', decimalsOfStep(step));
    return LiveMarket::priceText(price, market);
}

// A Hong Kong index's or board's level, which is no share price: two decimals, as every level.
bool isHongKongLevel(int market, const QString& dataType)
{
    return market == 0 && (dataType == u"10001" || dataType == u"10006" || dataType == u"10007");
}

} // namespace

QString LiveMarket::priceText(double price, const LiveQuote& quote)
{
    if (isHongKongLevel(quote.market, quote.dataType))
        return QString::number(price, 'f', 2);
    return priceWithStep(price, quote.market, quote.tick);
}

QString LiveMarket::priceText(double price, const SimSecurity& security)
{
    if (isHongKongLevel(security.market, security.dataType))
        return QString::number(price, 'f', 2);
    if (!futures::isFutures(security))
        return priceText(price, security.market);
    return priceWithStep(price, std::clamp(security.market, 0, 3), futures::tickOf(security));
}

QString LiveMarket::tickTimeText(const LiveTick& tick, int market)
{
    if (market != 2 && market != 3)
        return tick.time;
    return QDateTime::fromMSecsSinceEpoch(tick.msecs, zoneOf(market)).toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

QString LiveMarket::tickTimeText(const LiveTick& tick, const LiveQuote& quote)
{
    if (quote.market != 2 && quote.market != 3)
        return tick.time;
    return QDateTime::fromMSecsSinceEpoch(tick.msecs, zoneOf(quote.clock)).toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

qint64 LiveMarket::lotSizeFor(int market, double price)
{
    switch (market) {
    case 0: return price < 1 ? 2000 : price < 10 ? 1000 : price < 100 ? 500 : 100;
    case 2: return 1;
    default: return 100;
    }
}

double LiveMarket::roundToTick(const LiveQuote& q, double price)
{
    if (!(q.tick > 0))
        return roundToTick(q.market, price);
    const double r = roundHalfAway(price / q.tick) * q.tick;
    return std::max(q.tick, roundHalfAway(r * 1e8) / 1e8);
}

double LiveMarket::roundToTick(int market, double price)
{
    // The grid (its step and steps per unit) picked first, then one rounding to it.
    double step = 0.01, perUnit = 100;
    switch (market) {
    case 0: {
        const int band = hkBandOf(price);
        step = kHkStep[band];
        perUnit = kHkStepsPerUnit[band];
        break;
    }
    case 1:
        break;
    case 2:
        if (price < 1) {
            step = 0.0001;
            perUnit = 10000;
        }
        break;
    default:
        if (price < 0.2) {
            step = 0.001;
            perUnit = 1000;
        } else if (price < 1) {
            step = 0.005;
            perUnit = 200;
        }
        break;
    }
    return onGrid(price, step, perUnit);
}

namespace {

// The local date on which a calendar's trading day opens: the business day before it for a
// night session's, the evening before for the US futures (Monday's on Sunday), else its own.
QDate openingDateOf(int market, const QDate& day)
{
    if (hasNightOpen(market))
        return previousBusinessDay(market, day);
    if (isUsFuturesCalendar(market))
        return day.addDays(-1);
    return day;
}

// The trading day of a calendar at a local date and minute: the last of its exchange's business
// days whose first session has opened by then (a weekend's or a holiday's quotes show the day
// before).
QDate tradingDayAtLocal(int market, const QDate& date, int minute)
{
    QDate day = nextBusinessDay(market, date);
    for (int guard = 0; guard < 32; ++guard) {
        const QDate opening = openingDateOf(market, day);
        if (opening < date || (opening == date && minute >= dayStartMinute(market)))
            break;
        day = previousBusinessDay(market, day);
    }
    return day;
}

} // namespace

QDate LiveMarket::tradingDayAt(int market, qint64 ms)
{
    const Clock::Local l = m_clock->local(market, ms);
    return tradingDayAtLocal(market, l.date, l.minute);
}

qint64 LiveMarket::dayStartMs(int market, const QDate& day)
{
    return m_clock->msAt(market, openingDateOf(market, day), dayStartMinute(market));
}

bool LiveMarket::opensTheEveningBefore(int calendar)
{
    return hasNightOpen(calendar) || isUsFuturesCalendar(calendar);
}

qint64 LiveMarket::sessionMinuteMs(int calendar, const QDate& day, int minute)
{
    calendar = std::clamp(calendar, 0, kCalendars - 1);
    QDate date = day;
    int wall = minute;
    if (minute < 0) {
        date = openingDateOf(calendar, day);
        wall = minute + kMinutesPerDay;
    } else if (const QList<QPair<int, int>> sessions = tradingDaySessions(calendar);
               !sessions.isEmpty() && sessions.first().first < 0 && minute < sessions.first().second) {
        date = openingDateOf(calendar, day).addDays(1); // the night's hours after midnight
    }
    wall = std::clamp(wall, 0, kMinutesPerDay - 1);
    return QDateTime(date, QTime(wall / 60, wall % 60), zoneOf(calendar)).toMSecsSinceEpoch();
}

int LiveMarket::sessionMinuteOf(int calendar, const QDate& day, qint64 ms)
{
    calendar = std::clamp(calendar, 0, kCalendars - 1);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, zoneOf(calendar));
    const int wall = local.time().hour() * 60 + local.time().minute();
    if (local.date() == day)
        return wall;
    const QDate opening = openingDateOf(calendar, day);
    if (local.date() == opening)
        return wall - kMinutesPerDay;
    if (local.date() == opening.addDays(1))
        return wall;
    return std::numeric_limits<int>::min();
}

QDate LiveMarket::tradingDayOf(int calendar, const QDateTime& at)
{
    calendar = std::clamp(calendar, 0, kCalendars - 1);
    const QDateTime local = at.toTimeZone(zoneOf(calendar));
    return tradingDayAtLocal(calendar, local.date(), local.time().hour() * 60 + local.time().minute());
}

QDateTime LiveMarket::dayStartOf(int calendar, const QDate& day)
{
    calendar = std::clamp(calendar, 0, kCalendars - 1);
    const int minute = dayStartMinute(calendar);
    return QDateTime(openingDateOf(calendar, day), QTime(minute / 60, minute % 60), zoneOf(calendar));
}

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
#ifdef __GLIBC__
    // The ended day's minutes and trades of a whole market go back to the system: the allocator
    // would keep the pages of the holes they leave among what stays (the past days), and the next
    // day's growth would take fresh pages beside them, so that the process grew day by day (some
    // 300 MB more at a day's end than the heap holds). It takes some tens of milliseconds a roll.
    if (released >= kTrimAfterMinutes)
        malloc_trim(0);
#endif
}

namespace {

inline void spinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Looks while `waiting` holds, for a while at most (about the time a sleeping thread takes to be
// woken), and returns: the caller then sleeps on what it waits for.
template <typename Waiting>
void spinWhile(Waiting waiting)
{
    constexpr int kLooks = 4096;
    for (int k = 0; k < kLooks && waiting(); ++k)
        spinPause();
}

// The threads of a replay: run() calls a job for every index below a count, this thread and the
// others taking the next few indices left by turns, and returns when all are done (a thread the
// machine keeps waiting leaves its share to the others).
class ReplayCrew {
public:
    explicit ReplayCrew(int threads)
    {
        for (int k = 1; k < threads; ++k)
            m_workers.emplace_back([this] { work(); });
    }
    ~ReplayCrew()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            m_round.fetch_add(1, std::memory_order_release);
        }
        m_wake.notify_all();
        for (std::thread& w : m_workers)
            w.join();
    }
    ReplayCrew(const ReplayCrew&) = delete;
    ReplayCrew& operator=(const ReplayCrew&) = delete;

    // The indices a thread takes at a time: k and k + 1 go to the same thread unless a multiple
    // of kTurn lies between them.
    static constexpr size_t kTurn = 32;
    static constexpr size_t kFollowerTurn = 4;

    // With `turn`, the indices a thread takes at a time instead; work of one turn or less is
    // done on the calling thread alone.
    void run(size_t count, const std::function<void(size_t)>& job, size_t turn = kTurn)
    {
        launch(count, job, turn);
        finish();
    }
    // run() in two halves: launch() sets the other threads to the job and returns at once (the
    // job must outlive finish()); the calling thread may do other work meanwhile, then finish()
    // takes its share of what is left and returns when all is done. Work of one turn or less
    // (or with no other thread) is all done by finish().
    void launch(size_t count, const std::function<void(size_t)>& job, size_t turn = kTurn)
    {
        m_own = &job;
        m_ownCount = count;
        m_ownTurn = turn;
        m_launched = !m_workers.empty() && count > turn;
        if (!m_launched)
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_job = &job;
            m_count = count;
            m_turn = turn;
            m_next.store(0, std::memory_order_relaxed);
            m_busy.store(m_workers.size(), std::memory_order_relaxed);
            m_round.fetch_add(1, std::memory_order_release);
        }
        m_wake.notify_all();
    }
    void finish()
    {
        const std::function<void(size_t)>* job = std::exchange(m_own, nullptr);
        if (!job)
            return;
        if (!m_launched) {
            for (size_t k = 0; k < m_ownCount; ++k)
                (*job)(k);
            return;
        }
        share(*job, m_ownCount, m_ownTurn);
        spinWhile([this] { return m_busy.load(std::memory_order_acquire) != 0; });
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_busy.load(std::memory_order_relaxed) == 0; });
        m_job = nullptr;
    }

private:
    void share(const std::function<void(size_t)>& job, size_t count, size_t turn)
    {
        for (;;) {
            const size_t from = m_next.fetch_add(turn, std::memory_order_relaxed);
            if (from >= count)
                return;
            for (size_t k = from; k < std::min(count, from + turn); ++k)
                job(k);
        }
    }

    void work()
    {
        quint64 seen = 0;
        for (;;) {
            // The replay hands out work many times a second with little between: a worker that
            // looks a while before it sleeps is there at once (a sleeping one is woken late).
            spinWhile([&] { return m_round.load(std::memory_order_acquire) == seen; });
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_round.load(std::memory_order_relaxed) != seen; });
            seen = m_round.load(std::memory_order_relaxed);
            if (m_stop)
                return;
            const std::function<void(size_t)>* job = m_job;
            const size_t count = m_count, turn = m_turn;
            lock.unlock();
            share(*job, count, turn);
            lock.lock();
            if (m_busy.fetch_sub(1, std::memory_order_acq_rel) == 1)
                m_done.notify_one();
        }
    }

    std::vector<std::thread> m_workers;
    // The job launched and not finished yet (the calling thread's side of it).
    const std::function<void(size_t)>* m_own = nullptr;
    size_t m_ownCount = 0, m_ownTurn = kTurn;
    bool m_launched = false;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(size_t)>* m_job = nullptr;
    size_t m_count = 0, m_turn = kTurn;
    std::atomic<size_t> m_next{0};
    std::atomic<size_t> m_busy{0};
    std::atomic<quint64> m_round{0};
    bool m_stop = false;
};

// Fresh memory is mapped in by the kernel at its first write, a fault a page. The day's minute
// bars are written a bar at a time across every security (~225 MB at the full market), so those
// faults fell on the replay's thread, about a tenth of its time. A thread beside it asks the kernel
// to map the bars' rooms in ahead, each room's next page in the order the replay comes to them; it
// reads and writes nothing of the rooms (MADV_POPULATE_WRITE only makes their pages present), so
// the replay's own writes need no care. Where the kernel does not know the advice it stops at once.
class RoomWarmer {
public:
    RoomWarmer() = default;
    ~RoomWarmer() { stop(); }
    RoomWarmer(const RoomWarmer&) = delete;
    RoomWarmer& operator=(const RoomWarmer&) = delete;

    // A room the replay writes from its start on.
    void add(const void* from, size_t bytes)
    {
#ifdef MADV_POPULATE_WRITE
        const uintptr_t page = memoryPageBytes();
        const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
        const uintptr_t end = reinterpret_cast<uintptr_t>(from) + bytes;
        if (first < end)
            m_rooms.push_back({first, end});
#else
        Q_UNUSED(from);
        Q_UNUSED(bytes);
#endif
    }
    void start()
    {
#ifdef MADV_POPULATE_WRITE
        if (!m_rooms.empty())
            m_thread = std::thread([this] { warm(); });
#endif
    }
    // Ends the warming (what is left is mapped in by the writes themselves).
    void stop()
    {
        m_stop.store(true, std::memory_order_relaxed);
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void warm()
    {
#ifdef MADV_POPULATE_WRITE
        const uintptr_t page = memoryPageBytes();
        // Round by round: every room's first page not yet present, then every second page, ...
        for (uintptr_t offset = 0;; offset += page) {
            bool any = false;
            for (const auto& [first, end] : m_rooms) {
                if (m_stop.load(std::memory_order_relaxed))
                    return;
                const uintptr_t at = first + offset;
                if (at >= end)
                    continue;
                any = true;
                if (!mapPagesIn(reinterpret_cast<const void*>(at), std::min<uintptr_t>(page, end - at)) && errno == EINVAL)
                    return; // a kernel without the advice
            }
            if (!any)
                return;
        }
#endif
    }

    std::vector<std::pair<uintptr_t, uintptr_t>> m_rooms; // first whole page, end
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

int LiveMarket::replayThreads() const
{
    return m_replayThreads > 0 ? m_replayThreads : std::clamp(QThread::idealThreadCount(), 1, 4);
}

void LiveMarket::replay(const qint64* from, qint64 toMs)
{
    settleAll();
    m_queue.clear();
    const qint64 first = *std::min_element(from, from + kCalendars);
    qint64 tail = std::max(first, toMs - kTickReplayMs);
    tail -= tail % kMinuteMs;
    using Minute = CalendarMinute;
    Minute minutes[kCalendars];
    // Per calendar its tracks (each after what it follows), their trades a day and the
    // intensity left before their next arrivals, side by side for a quick pass over each minute.
    std::vector<int> calendars[kCalendars];
    std::vector<double> perDay(m_tracks.size()), needs(m_tracks.size());
    for (const int index : m_order) {
        Track& t = m_tracks[size_t(index)];
        calendars[t.market].push_back(index);
        perDay[size_t(index)] = t.tradesPerDay;
        needs[size_t(index)] = -std::log(1.0 - t.uniform(t.rng));
    }
    // Where each track's intensity left is kept (needs, or on several threads a place of its
    // wave's own side by side, below).
    std::vector<double*> needOf(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i)
        needOf[i] = &needs[i];
    // Whether a track's next arrival falls in a minute: its intensity left before it is used up
    // by the minute's otherwise (the track's own figures alone, so it may be asked of a whole
    // calendar before any of its tracks is walked).
    auto arrives = [&](int index, const Minute& m) {
        return arrivesWithin(*needOf[size_t(index)], perDay[size_t(index)] * m.intensity);
    };
    // One track's minute once it has an arrival: its arrivals drawn, then its trades made in
    // aggregate (their listeners' tick kept in `pending` when given, else heard at once).
    auto minuteOf = [&](int index, const Minute& m, qint64 start, const QDateTime& at, Pending* pending) {
        tradeMinute(index, m, start, at, *needOf[size_t(index)], pending);
    };

    // The stocks of their own (no followers, nothing of the grey market) are walked on several
    // threads at once, each minute before the rest: they read no other track. Each track stays on
    // one thread with its own random numbers, and the rest of the minute (the followers, then the
    // listeners' ticks in the order of the tracks) is heard on this thread, so the day is the one a
    // single thread makes. Only a first replay (no market factor made yet) goes so: its factor
    // days are then made in the same order whoever asks first.
    int threads = replayThreads();
    for (int c = 0; c < kCalendars; ++c)
        if (!m_clock->factor[c].empty())
            threads = 1;
    // The wave a track walks in on the threads (0: none, in order on this thread): 1 the first,
    // then each follower in the wave after the last of those it follows.
    std::vector<char> early(m_tracks.size(), 0);
    std::vector<int> earlyOf[kCalendars];
    // Of each wave after the first, its tracks by calendar, in their order.
    std::vector<std::array<std::vector<int>, kCalendars>> followerWaves;
    // Each calendar's last move before the replay (the close of the day before, or its day's
    // start for a day opening the evening before): a track's first move looks back to it. Only a
    // calendar whose tracks all stand there (-1: not so) walks on several threads, so that its
    // first factor day is the one a single thread makes first.
    qint64 lastOf[kCalendars];
    for (int c = 0; c < kCalendars; ++c) {
        lastOf[c] = calendars[c].empty() ? -1 : m_tracks[size_t(calendars[c].front())].lastMs;
        for (const int index : calendars[c])
            if (m_tracks[size_t(index)].lastMs != lastOf[c] || m_tracks[size_t(index)].lastSpan != 0)
                lastOf[c] = -1;
    }
    if (threads > 1) {
        // A track read by a follower walked before it in the minute (an earlier calendar's)
        // stays in order.
        std::vector<std::pair<int, int>> place(m_tracks.size());
        for (int c = 0; c < kCalendars; ++c)
            for (size_t k = 0; k < calendars[c].size(); ++k)
                place[size_t(calendars[c][k])] = {c, int(k)};
        std::vector<char> readEarlier(m_tracks.size(), 0);
        for (size_t i = 0; i < m_tracks.size(); ++i)
            for (const auto& [j, weight] : m_tracks[i].follows)
                if (place[i] < place[size_t(j)])
                    readEarlier[size_t(j)] = 1;
        for (int c = 0; c < kCalendars; ++c)
            for (const int index : calendars[c]) {
                const Track& t = m_tracks[size_t(index)];
                if (t.follows.empty() && t.market != kHkGreyMarket && !readEarlier[size_t(index)] && lastOf[c] >= 0) {
                    early[size_t(index)] = 1;
                    earlyOf[c].push_back(index);
                }
            }
        // Then, wave after wave, what follows only tracks of the waves before (the warrants, the
        // receipts, the futures, the indices and boards over their stocks, then what follows
        // those): each reads tracks already at the end of the minute, as it does when walked in
        // order, and none of its wave reads it. A track read by a follower walked before it in
        // the minute stays in order (that follower reads it as it stood before the minute, as it
        // does on one thread).
        constexpr int kMostWaves = 8;
        std::vector<char> wave = early;
        for (bool grew = true; grew;) {
            grew = false;
            for (const int index : m_order) {
                const Track& t = m_tracks[size_t(index)];
                if (t.follows.empty() || wave[size_t(index)] || readEarlier[size_t(index)] || t.market == kHkGreyMarket)
                    continue;
                int after = 0;
                for (const auto& [j, weight] : t.follows)
                    after = wave[size_t(j)] == 0 || after < 0 ? -1 : std::max<int>(after, wave[size_t(j)]);
                if (after > 0 && after < kMostWaves) {
                    wave[size_t(index)] = char(after + 1);
                    grew = true;
                }
            }
        }
        for (int c = 0; c < kCalendars; ++c)
            for (const int index : calendars[c])
                if (const int w = wave[size_t(index)]; w > 1) {
                    if (followerWaves.size() < size_t(w - 1))
                        followerWaves.resize(size_t(w - 1));
                    followerWaves[size_t(w - 2)][size_t(c)].push_back(index);
                }
        early = std::move(wave);
    }
    // On several threads, each wave's tracks of a calendar keep their intensity left and trades a
    // day side by side in the wave's order: a minute's pass over who arrives reads them in a row
    // (the tracks themselves lie all over the heap).
    struct WaveFigures {
        std::vector<double> need, perDay;
    };
    std::vector<std::array<WaveFigures, kCalendars>> waveFigures(threads > 1 ? 1 + followerWaves.size() : 0);
    for (size_t w = 0; w < waveFigures.size(); ++w)
        for (int c = 0; c < kCalendars; ++c) {
            const std::vector<int>& list = w == 0 ? earlyOf[c] : followerWaves[w - 1][size_t(c)];
            WaveFigures& f = waveFigures[w][size_t(c)];
            f.need.resize(list.size());
            f.perDay.resize(list.size());
            for (size_t k = 0; k < list.size(); ++k) {
                const size_t index = size_t(list[k]);
                f.need[k] = needs[index];
                f.perDay[k] = perDay[index];
                needOf[index] = &f.need[k];
            }
        }
    m_replayTracksOnThreads = size_t(std::count_if(early.begin(), early.end(), [](char e) { return e != 0; }));
    ReplayCrew crew(threads);
    // Each calendar's share of a day's trades in the minutes told trade by trade.
    double tailIntensity[kCalendars] = {};
    // A track busy enough to trade in nearly every minute of the replay gets room for them at
    // once (a day's minutes are grown a few hundred times a second otherwise).
    {
        int active[kCalendars] = {};
        double intensity[kCalendars] = {};
        for (qint64 start = first - first % kMinuteMs; start + kMinuteMs <= toMs + kMinuteMs; start += kMinuteMs)
            for (int c = 0; c < kCalendars; ++c) {
                if (start < from[c])
                    continue;
                const Clock::Local l = m_clock->local(c, start);
                if (m_clock->sessionOn(c, l) == LiveSession::Closed)
                    continue;
                const double share = m_clock->profileOn(c, l).intensity[l.minute];
                if (share > 0) {
                    ++active[c];
                    intensity[c] += share;
                    if (start >= tail)
                        tailIntensity[c] += share;
                }
            }
        // A quieter one gets room for about the trades it is likely to make at most (its minutes
        // with trades are fewer): grown minute by minute, the days' minutes are copied over and
        // over, by threads that wait on each other's heap meanwhile. The rooms are taken on the
        // replay's threads (each a fresh block of the heap, its first page mapped in as it is
        // taken).
        constexpr size_t kRoomsPerTurn = 256;
        crew.run(
            m_tracks.size(),
            [&](size_t k) {
                Track& t = m_tracks[k];
                if (active[t.market] <= 0)
                    return;
                const double expected = t.tradesPerDay * intensity[t.market];
                qint64 room = active[t.market];
                if (expected < 3.0 * active[t.market])
                    room = std::min<qint64>(room, qint64(std::ceil(expected + 3.0 * std::sqrt(expected))) + 2);
                if (expected >= 1.0)
                    t.quote->minutes.reserve(t.quote->minutes.size() + room);
            },
            kRoomsPerTurn);
    }
    // Only beside a replay on one thread, where a processor is left for it (the replay's own
    // threads otherwise take every processor).
    RoomWarmer warmer;
    if (threads == 1 && QThread::idealThreadCount() > 1) {
        for (int c = 0; c < kCalendars; ++c)
            for (const int index : calendars[c]) {
                // The room after the bars (at most: a list's free room may lie partly before its
                // first bar; pages warmed beyond its end belong to other blocks of the heap, and
                // nothing of them changes).
                const QList<LiveMinute>& minutes = m_tracks[size_t(index)].quote->minutes;
                if (const qsizetype room = minutes.capacity() - minutes.size(); room > 0)
                    warmer.add(minutes.constData() + minutes.size(), size_t(room) * sizeof(LiveMinute));
            }
        warmer.start();
    }
    std::vector<Pending> pending(threads > 1 ? m_tracks.size() : 0);
    std::vector<int> work, busy;
    constexpr size_t kAheadFar = 10, kAheadNear = 4, kAheadHeard = 8;
    // A minute's walk reads every busy track's state, quote and newest minute bar, spread over
    // the heap: they are asked of the memory a few tracks ahead (first the track's and its
    // quote's lines that a minute reads and writes, then, once those are at hand, the random
    // numbers' next words, the quote's newest minute bar and the room after it).
    std::vector<const LiveQuote*> quoteOf(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i)
        quoteOf[i] = m_tracks[i].quote;
    auto fetchAhead = [&](int index, bool near) {
        const Track& t = m_tracks[size_t(index)];
        if (!near) {
            const char* const track = reinterpret_cast<const char*>(&t);
            prefetchLines<true>(track, size_t(t.rng.stateAt() - track) + 2 * sizeof(int));
            const LiveQuote* const q = quoteOf[size_t(index)];
            prefetchLines<true>(q, size_t(reinterpret_cast<const char*>(&q->ownTape) - reinterpret_cast<const char*>(q)));
            if (!pending.empty())
                prefetchLines<true>(&pending[size_t(index)], sizeof(Pending));
            return;
        }
        // The words of a minute's draws (a few dozen).
        prefetchLines<true>(t.rng.nextWords(), 128);
        // Where the bars lie is read off the track alone (as its last minute left them: its quote's
        // lines may not be at hand yet).
        if (t.barsSeen) {
            // The list's header just before its bars (its use count is looked at before a bar is added).
            prefetchLines<true>(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(t.barsSeen) - 16), 16);
            // The newest bar (looked at) and the room after it (the minute's bar is made there).
            prefetchLines<true>(t.newestSeen, 2 * sizeof(LiveMinute));
        }
    };
    // As the k-th track of a list is walked, those after it: only of the same turn (a thread
    // takes `turn` tracks of a list at a time, and the next turn may go to another thread, whose
    // processor the lines would then go to), a turn's first few as it begins.
    auto fetchListAhead = [&](const std::vector<int>& list, size_t k, size_t turn) {
        const size_t end = std::min(list.size(), k - k % turn + std::min(turn, list.size()));
        if (k % turn == 0) {
            for (size_t j = k; j < std::min(end, k + kAheadFar); ++j)
                fetchAhead(list[j], false);
            for (size_t j = k; j < std::min(end, k + kAheadNear); ++j)
                fetchAhead(list[j], true);
        }
        if (k + kAheadFar < end)
            fetchAhead(list[k + kAheadFar], false);
        if (k + kAheadNear < end)
            fetchAhead(list[k + kAheadNear], true);
    };
    constexpr size_t kWholeList = std::numeric_limits<size_t>::max();
    // The listeners' side of a made minute reads less of a track: its minute's pending part, the
    // track's first line and the quote's (its code); the rest stays with the thread that makes
    // the track's next minute meanwhile.
    auto fetchHeardAhead = [&](const std::vector<int>& list, size_t k) {
        for (size_t j = k == 0 ? 0 : k + kAheadHeard; j <= k + kAheadHeard && j < list.size(); ++j) {
            const int index = list[j];
            prefetchLines<true>(&pending[size_t(index)], sizeof(Pending));
            prefetchLines(&m_tracks[size_t(index)], 1);
            prefetchLines(quoteOf[size_t(index)], 1);
        }
    };
    // On several threads: of each minute, the tracks of each wave that arrived, a calendar's
    // from walkedSpans[wave][calendar] on; per calendar, the tracks left to this thread; and each
    // track's place in its calendar's order.
    std::vector<std::vector<int>> walked(1 + followerWaves.size());
    std::vector<std::array<size_t, kCalendars + 1>> walkedSpans(walked.size());
    std::vector<int> restOf[kCalendars];
    std::vector<int> rankOf(threads > 1 ? m_tracks.size() : 0);
    // And each track's place in the order the listeners hear the minute (calendar by calendar,
    // each in its order).
    std::vector<int> heardAt(threads > 1 ? m_tracks.size() : 0);
    if (threads > 1)
        for (int c = 0, placed = 0; c < kCalendars; placed += int(calendars[c].size()), ++c)
            for (size_t k = 0; k < calendars[c].size(); ++k) {
                const int index = calendars[c][k];
                rankOf[size_t(index)] = int(k);
                heardAt[size_t(index)] = placed + int(k);
                if (!early[size_t(index)])
                    restOf[c].push_back(index);
            }
    // Per calendar, the tracks left to this thread that arrived in the minute, in its order.
    std::vector<int> restArrived[kCalendars];
    // A calendar's busy tracks of the minute in its order, as a pass over all of them finds
    // them (those walked on the threads with a trade to tell, the rest with an arrival): the
    // waves' lists and the rest's arrivals, each in that order, merged, each given to take(index).
    std::vector<const int*> heads(walked.size() + 1), ends(walked.size() + 1);
    constexpr ptrdiff_t kAheadBusy = 24;
    auto busyInOrder = [&](int c, auto&& take) {
        const size_t lists = walked.size() + 1, rest = walked.size();
        for (size_t k = 0; k < rest; ++k) {
            heads[k] = walked[k].data() + walkedSpans[k][size_t(c)];
            ends[k] = walked[k].data() + walkedSpans[k][size_t(c) + 1];
        }
        heads[rest] = restArrived[c].data();
        ends[rest] = restArrived[c].data() + restArrived[c].size();
        auto next = [&](size_t list) {
            while (list < rest && heads[list] != ends[list] && !pending[size_t(*heads[list])].traded)
                ++heads[list];
        };
        for (size_t list = 0; list < lists; ++list)
            next(list);
        for (;;) {
            // The first wave's tracks (most of them) up to the first of the other lists' heads.
            size_t other = lists;
            for (size_t list = 1; list < lists; ++list)
                if (heads[list] != ends[list]
                    && (other == lists || rankOf[size_t(*heads[list])] < rankOf[size_t(*heads[other])]))
                    other = list;
            const int bound = other == lists ? std::numeric_limits<int>::max() : rankOf[size_t(*heads[other])];
            // As next(0), the tracks' minutes asked of the memory a few ahead (made on the other
            // threads, they are seldom at hand).
            const int* at = heads[0];
            const int* const end = ends[0];
            while (at != end && rankOf[size_t(*at)] < bound) {
                take(*at++);
                for (; at != end; ++at) {
                    if (end - at > kAheadBusy)
                        prefetchLines(&pending[size_t(at[kAheadBusy])], 1);
                    if (pending[size_t(*at)].traded)
                        break;
                }
            }
            heads[0] = at;
            if (other == lists)
                return;
            take(*heads[other]++);
            next(other);
        }
    };
    // The day of each calendar's last move is kept at hand beside the current one: every track's
    // first move on the threads looks back to it.
    if (threads > 1)
        for (int c = 0; c < kCalendars; ++c)
            if (!earlyOf[c].empty())
                m_clock->keepSpareFrame(c, lastOf[c]);

    // On several threads, a minute's busy tracks (all made) wait in toHear, in the order they are
    // heard, until the listeners hear them: while the other threads make the next minute's
    // stocks of their own, where every listener may hear on this thread meanwhile (those on any
    // thread read only the quote of the trade they hear, the others' trades are held). A stock
    // heard in the minute has its next minute made only once the listeners are past it
    // (heardBelow: every track placed before it in that order is heard), so each hears its quote
    // as it stood at the minute's end.
    bool mayHearBeside = true;
    for (const Listener& listener : m_tradeListeners)
        mayHearBeside = mayHearBeside && (listener.anyThread || m_holdTrades);
    std::vector<int> toHear, handOut, heardLater;
    // The tracks in toHear are marked with its stamp (the others' next minute need not wait).
    std::vector<quint32> toHearStamp(threads > 1 ? m_tracks.size() : 0);
    quint32 hearingStamp = 0;
    std::atomic<int> heardBelow{std::numeric_limits<int>::max()};
    bool gated = false; // the stocks being made wait for heardBelow
    constexpr size_t kHeardStep = 16;
    auto hearMade = [&] {
        for (size_t k = 0; k < toHear.size(); ++k) {
            fetchHeardAhead(toHear, k);
            const int index = toHear[k];
            hearPending(index, pending[size_t(index)]);
            // Told every few tracks (a line of memory the other threads read: written at every
            // track, it would be taken from them each time). Stored in the single total order, so
            // that the notification sees a thread that went to sleep on the value before.
            if (gated && ((k + 1) % kHeardStep == 0 || k + 1 == toHear.size())) {
                heardBelow.store(k + 1 < toHear.size() ? heardAt[size_t(toHear[k + 1])] : std::numeric_limits<int>::max(),
                                 std::memory_order_seq_cst);
                heardBelow.notify_all();
            }
        }
        toHear.clear();
    };
    auto waitHeard = [&](int place) {
        spinWhile([&] { return heardBelow.load(std::memory_order_acquire) <= place; });
        for (int seen = heardBelow.load(std::memory_order_acquire); seen <= place;
             seen = heardBelow.load(std::memory_order_acquire))
            heardBelow.wait(seen, std::memory_order_acquire);
    };
    // A roll of a calendar's day or an auction changes quotes and may be heard: the minute made
    // before is heard first.
    auto rollsOrMatches = [&](qint64 ms) {
        if (!m_auctions.empty() && m_auctions.front().first <= ms)
            return true;
        for (int c = 0; c < kCalendars; ++c)
            if (!(ms < m_nextRollMs[c] && m_nextRollMs[c] > 0))
                return true;
        return false;
    };

    // Where the listeners may hear beside the threads, a minute's busy tracks are merged into
    // toHear (and marked) on another thread, while this one goes on to the next minute up to
    // its hand-out (its arrivals; a roll or an auction before, which may be heard, waits for
    // the merge). mergedOf: the calendars trading in the minute merged.
    std::array<bool, kCalendars> mergedOf{};
    const std::function<void(size_t)> mergeBusy = [&](size_t k) {
        if (k != 0)
            return;
        for (int c = 0; c < kCalendars; ++c)
            if (mergedOf[size_t(c)])
                busyInOrder(c, [&](int index) {
                    toHear.push_back(index);
                    toHearStamp[size_t(index)] = hearingStamp;
                });
    };
    bool merging = false;
    auto merged = [&] {
        if (std::exchange(merging, false))
            crew.finish();
    };
    // The first wave's arrivals of the minute being handed out (walkedSpans[0] is the minute's
    // before until the merge is done).
    std::array<size_t, kCalendars + 1> arrivingSpans{};

    m_aggregatingTo = tail;
    for (qint64 start = first - first % kMinuteMs; start + kMinuteMs <= tail; start += kMinuteMs) {
        if (m_replayBreak)
            m_replayBreak();
        if ((merging || !toHear.empty()) && rollsOrMatches(start)) {
            merged();
            hearMade();
        }
        rollTo(start);
        runAuctions(start);
        if (!calendarMinutes(start, from, minutes))
            continue;
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(start, QTimeZone::utc());
        if (threads > 1) {
            // (Where the listeners may hear beside the threads, what is left to hear is heard
            // beside them below.)
            if (!mayHearBeside)
                hearMade();
            // Only the tracks that trade in the minute are handed out (the others' intensity
            // used), each calendar's in its order; spans[calendar] is where its own begin.
            auto arrivingOf = [&](const std::vector<int>* lists, std::array<WaveFigures, kCalendars>& figures,
                                  std::array<size_t, kCalendars + 1>& spans) {
                work.clear();
                for (int c = 0; c < kCalendars; ++c) {
                    spans[size_t(c)] = work.size();
                    if (!(minutes[c].intensity > 0))
                        continue;
                    // As arrivesWithin, without a branch (whether a track arrives is a toss-up in
                    // a busy minute): each track is written, and kept when it arrives; its need
                    // is used by the minute's mean, or by nothing (the same figure) where it
                    // arrives, the mean's bits masked off (a choice of the two figures would be
                    // made a branch again).
                    const double intensity = minutes[c].intensity;
                    const std::vector<int>& list = lists[c];
                    double* const need = figures[size_t(c)].need.data();
                    const double* const day = figures[size_t(c)].perDay.data();
                    const size_t from = work.size();
                    work.resize(from + list.size());
                    int* const out = work.data() + from;
                    size_t kept = 0;
                    for (size_t k = 0; k < list.size(); ++k) {
                        const double mean = day[k] * intensity;
                        const bool passes = mean < need[k];
                        need[k] -= std::bit_cast<double>(std::bit_cast<quint64>(mean) & (quint64(0) - quint64(passes)));
                        out[kept] = list[k];
                        kept += size_t(!passes);
                    }
                    work.resize(from + kept);
                }
                spans[kCalendars] = work.size();
            };
            for (int c = 0; c < kCalendars; ++c) {
                if (!(minutes[c].intensity > 0) || earlyOf[c].empty())
                    continue;
                // The factor days the walk of this minute reads: that of the calendar's last move
                // before the replay (made first, as a track's first move makes it on one thread)
                // and this minute's, with every day between.
                if (m_clock->factor[c].empty())
                    m_clock->factorAt(c, lastOf[c]);
                m_clock->factorAt(c, start);
            }
            arrivingOf(earlyOf, waveFigures[0], arrivingSpans);
            merged();
            walkedSpans[0] = arrivingSpans;
            const bool hearBeside = mayHearBeside && !toHear.empty();
            size_t turn = ReplayCrew::kTurn;
            // The tracks walked, in the order they are handed out.
            const std::vector<int>* handed = &work;
            auto walk = [&](size_t k) {
                const std::vector<int>& list = *handed;
                fetchListAhead(list, k, turn);
                const int index = list[k];
                if (gated && toHearStamp[size_t(index)] == hearingStamp)
                    waitHeard(heardAt[size_t(index)]);
                minuteOf(index, minutes[m_tracks[size_t(index)].market], start, at, &pending[size_t(index)]);
            };
            m_clock->shared = true;
            if (hearBeside) {
                // The minute before is heard on this thread while the others make this one: first
                // the stocks it has nothing to tell of, then the others as it is past them.
                handOut.resize(work.size());
                heardLater.resize(work.size());
                size_t fresh = 0, later = 0;
                for (const int index : work) {
                    const bool toBeHeard = toHearStamp[size_t(index)] == hearingStamp;
                    handOut[fresh] = index;
                    heardLater[later] = index;
                    fresh += size_t(!toBeHeard);
                    later += size_t(toBeHeard);
                }
                std::copy_n(heardLater.begin(), later, handOut.begin() + ptrdiff_t(fresh));
                handed = &handOut;
                const std::function<void(size_t)> job = walk;
                heardBelow.store(heardAt[size_t(toHear.front())], std::memory_order_relaxed);
                gated = true;
                crew.launch(work.size(), job, turn);
                hearMade();
                crew.finish();
                gated = false;
                handed = &work;
            } else if (!work.empty()) {
                crew.run(work.size(), walk, turn);
            }
            walked[0].swap(work);
            // A follower's minute may read hundreds of constituents: fewer at a time.
            turn = ReplayCrew::kFollowerTurn;
            for (size_t w = 0; w < followerWaves.size(); ++w) {
                arrivingOf(followerWaves[w].data(), waveFigures[w + 1], walkedSpans[w + 1]);
                if (!work.empty())
                    crew.run(work.size(), walk, turn);
                walked[w + 1].swap(work);
            }
            m_clock->shared = false;
            // The tracks left in order are made now, each in its calendar's order (what follows
            // others reads them at the minute's end); the listeners hear the minute later, each
            // calendar's tracks with something in the minute in their order: those walked
            // already with a trade to tell, the rest with an arrival.
            ++hearingStamp;
            for (int c = 0; c < kCalendars; ++c) {
                const Minute& m = minutes[c];
                mergedOf[size_t(c)] = m.intensity > 0;
                if (!(m.intensity > 0))
                    continue;
                std::vector<int>& arrived = restArrived[c];
                arrived.clear();
                for (const int index : restOf[c])
                    if (arrives(index, m))
                        arrived.push_back(index);
                for (size_t k = 0; k < arrived.size(); ++k) {
                    fetchListAhead(arrived, k, kWholeList);
                    const int index = arrived[k];
                    minuteOf(index, m, start, at, &pending[size_t(index)]);
                }
            }
            if (mayHearBeside) {
                constexpr size_t kAlone = 1; // the merge is one job: job 1 does nothing
                crew.launch(2, mergeBusy, kAlone);
                merging = true;
            } else {
                mergeBusy(0);
            }
            continue;
        }
        for (int c = 0; c < kCalendars; ++c) {
            const Minute& m = minutes[c];
            if (!(m.intensity > 0))
                continue;
            // The calendar's tracks with something in the minute, in their order.
            busy.clear();
            for (const int index : calendars[c])
                if (arrives(index, m))
                    busy.push_back(index);
            for (size_t k = 0; k < busy.size(); ++k) {
                fetchListAhead(busy, k, kWholeList);
                minuteOf(busy[k], m, start, at, nullptr);
            }
        }
    }
    // The walk numbers its trades past those of every replayed minute (made again on demand):
    // every quote's bars are read for their count, on the threads, while this one tells the last
    // minute made (where the listeners may hear beside the threads) and hands the last prices to
    // the order engine.
    std::vector<qint64> replayedOf(m_tracks.size(), 0);
    const std::function<void(size_t)> countReplayed = [&](size_t k) {
        replayedOf[k] = replayedTradeCount(*m_tracks[k].quote);
    };
    merged();
    const bool countBeside = mayHearBeside || toHear.empty();
    if (countBeside)
        crew.launch(m_tracks.size(), countReplayed);
    hearMade();
    m_aggregatingTo = 0;
    warmer.stop();
    for (const int index : m_dirty) {
        Track& t = m_tracks[size_t(index)];
        t.priceDirty = false;
        m_market.setLastPrice(t.quote->code, t.quote->last);
    }
    m_dirty.clear();
    if (countBeside)
        crew.finish();
    else
        crew.run(m_tracks.size(), countReplayed);
    for (const qint64 count : replayedOf)
        m_seq = std::max(m_seq, count);
    for (size_t i = 0; i < m_tracks.size(); ++i)
        m_tracks[i].need = *needOf[i];
    m_minuteMs = tail;
    std::copy(from, from + kCalendars, m_walkFromMs);
    if (m_replayBreak)
        m_replayBreak();
    // The last minutes' stocks of their own, and what follows only them, are made on the threads too.
    if (threads > 1 && m_replayTracksOnThreads > 0) {
        m_waveOnThreads = early;
        m_onReplayThreads = [&crew](size_t count, const std::function<void(size_t)>& job) { crew.run(count, job); };
        // (Handed out one at a time: the next minute's stocks come as the minute before is told, a
        // follower may read hundreds of constituents.)
        m_launchOnReplayThreads = [&crew](size_t count, const std::function<void(size_t)>& job) {
            crew.launch(count, job, 1);
        };
        m_finishOnReplayThreads = [&crew] { crew.finish(); };
        m_madeAhead.assign(m_tracks.size(), 0);
    }
    // The trades told one by one from here on are kept on the quotes' tapes, a block of the heap
    // every few trades (and their minutes' trades are made into blocks of their own). Taken one
    // by one, this thread's heap would grow a page at a time, a call to the kernel and a fault
    // each, on the thread the tail waits on: it is grown here at once for about what they take
    // and given back to the heap as free room (its last block, at the heap's end, is kept until
    // the tail is told, so the room is not handed back to the kernel meanwhile); a thread beside
    // the tail maps its pages in ahead of the tail's writes.
    void* roomEnd = nullptr;
    RoomWarmer tailWarmer;
    if (QThread::idealThreadCount() > 1) {
        double tailTrades = 0;
        for (const Track& t : m_tracks)
            tailTrades += t.tradesPerDay * tailIntensity[t.market];
        constexpr size_t kBlock = size_t(96) << 10; // below the size the heap maps on its own
        constexpr double kBytesPerTrade = 160;
        constexpr size_t kMostBlocks = 1024;
        const size_t blocks = std::min(kMostBlocks, size_t(tailTrades * kBytesPerTrade / double(kBlock)));
        std::vector<char*> room;
        room.reserve(blocks);
        for (size_t k = 0; k < blocks; ++k)
            if (void* block = std::malloc(kBlock))
                room.push_back(static_cast<char*>(block));
        // The last one taken (at the heap's end) is kept.
        if (!room.empty()) {
            roomEnd = room.back();
            room.pop_back();
        }
        // Mapped in by their place in memory (blocks side by side as one room).
        std::vector<char*> sorted = room;
        std::sort(sorted.begin(), sorted.end());
        constexpr ptrdiff_t kBlockHeader = 64;
        for (size_t k = 0; k < sorted.size();) {
            size_t last = k;
            while (last + 1 < sorted.size() && sorted[last + 1] - (sorted[last] + kBlock) <= kBlockHeader)
                ++last;
            tailWarmer.add(sorted[k], size_t(sorted[last] + kBlock - sorted[k]));
            k = last + 1;
        }
        for (char* block : room)
            std::free(block);
        tailWarmer.start();
    }
    walkTo(QDateTime::fromMSecsSinceEpoch(toMs, QTimeZone::utc()));
    m_onReplayThreads = nullptr;
    m_launchOnReplayThreads = nullptr;
    m_finishOnReplayThreads = nullptr;
    std::vector<char>().swap(m_waveOnThreads);
    std::vector<char>().swap(m_madeAhead);
    tailWarmer.stop();
    std::free(roomEnd);
}

namespace {
LiveMinute& addTradeToMinute(LiveQuote& q, qint64 startMs, int session, double price, qint64 quantity, double money);
} // namespace

void LiveMarket::tradeMinute(int index, const CalendarMinute& m, qint64 startMs, const QDateTime& at, double& need,
                             Pending* pending)
{
    // Arrivals: exponential amounts of intensity used up minute by minute (a busy minute's count
    // drawn at once).
    double mean = m_tracks[size_t(index)].tradesPerDay * m.intensity;
    Track& t = m_tracks[size_t(index)];
    int trades = 0;
    if (mean >= 30) {
        trades = poissonDraw(t.rng, t.uniform, t.normal, mean);
    } else {
        while (need <= mean) {
            mean -= need;
            ++trades;
            need = -std::log(1.0 - t.uniform(t.rng));
        }
        need -= mean;
    }
    if (trades == 0)
        return;
    if (t.market == kHkGreyMarket && greyMarketOpen && !greyMarketOpen(t.quote->code, at))
        return;
    if (tradingStopped && tradingStopped(t.quote->code))
        return;
    aggregateMinute(index, m.session, startMs, trades, m.variance, pending);
}

bool LiveMarket::calendarMinutes(qint64 startMs, const qint64* from, CalendarMinute* minutes) const
{
    bool any = false;
    for (int c = 0; c < kCalendars; ++c) {
        const Clock::Local l = m_clock->local(c, startMs);
        const Clock::Profile& p = m_clock->profileOn(c, l);
        minutes[c].session = m_clock->sessionOn(c, l);
        minutes[c].intensity =
            minutes[c].session == LiveSession::Closed || startMs < from[c] ? 0.0 : p.intensity[l.minute];
        minutes[c].variance = p.variance[l.minute];
        any = any || minutes[c].intensity > 0;
    }
    return any;
}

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

void LiveMarket::makeMinute(qint64 startMs, bool madeAhead)
{
    rollTo(startMs);
    runAuctions(startMs);
    CalendarMinute minutes[kCalendars];
    if (!calendarMinutes(startMs, m_walkFromMs, minutes))
        return;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(startMs, QTimeZone::utc());
    // Made ahead while the minute before was told: made, and its trades drawn, already.
    auto madeBefore = [&](int index) { return madeAhead && m_madeAhead[size_t(index)] != 0; };
    // Its quote put back to the minute's start, its trades drawn (settled at once without any).
    auto putBack = [&](int index) {
        Track& t = m_tracks[size_t(index)];
        LiveQuote& q = *t.quote;
        Reveal& r = m_reveals[size_t(index)];
        r.before.putInto(q);
        if (r.newBar)
            q.minutes.removeLast();
        else
            q.minutes.last() = r.barBefore;
        if (!madeBefore(index))
            drawToldTrades(index);
        r.next = 0;
        if (r.ticks.empty())
            settle(index);
        else
            t.nextMs = r.ticks.front().msecs;
    };
    // While the replay walks its last minutes on several threads, the stocks of their own are made
    // on them first (they read no other track; the factor days they read are made before), a
    // calendar's only where its factor is under way (its first days are made in order).
    bool onThreads[kCalendars] = {};
    std::vector<int> work;
    if (m_onReplayThreads)
        for (int c = 0; c < kCalendars; ++c) {
            const CalendarMinute& m = minutes[c];
            if (!(m.intensity > 0) || m_clock->factor[c].empty())
                continue;
            onThreads[c] = true;
            m_clock->factorAt(c, startMs);
            if (madeAhead)
                continue;
            for (const int index : m_calendarTracks[c]) {
                Track& t = m_tracks[size_t(index)];
                if (m_waveOnThreads[size_t(index)] == 1 && arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                    work.push_back(index);
            }
        }
    if (!work.empty()) {
        m_clock->shared = true;
        m_onReplayThreads(work.size(),
                          [&](size_t k) { makeTrackMinute(work[k], minutes[m_tracks[size_t(work[k])].market], startMs, at); });
        m_clock->shared = false;
    }
    // Then, wave after wave, what follows only tracks of the waves before (as the replay's minutes
    // before it: each reads tracks already at the minute's end, and none of its wave reads it);
    // only where every calendar trading in the minute has its stocks of their own made by now.
    bool waves = m_launchOnReplayThreads != nullptr;
    for (int c = 0; c < kCalendars && waves; ++c)
        waves = !(minutes[c].intensity > 0) || onThreads[c];
    std::vector<std::vector<int>> waveWork;
    if (waves) {
        for (int c = 0; c < kCalendars; ++c) {
            const CalendarMinute& m = minutes[c];
            if (!(m.intensity > 0))
                continue;
            for (const int index : m_calendarTracks[c]) {
                const int w = m_waveOnThreads[size_t(index)];
                if (w < 2)
                    continue;
                Track& t = m_tracks[size_t(index)];
                if (!arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                    continue;
                if (waveWork.size() < size_t(w - 1))
                    waveWork.resize(size_t(w - 1));
                waveWork[size_t(w - 2)].push_back(index);
            }
        }
        // A follower's minute may read hundreds of constituents: handed out one at a time.
        for (const std::vector<int>& tracks : waveWork) {
            if (tracks.empty())
                continue;
            const std::function<void(size_t)> job = [&](size_t k) {
                makeTrackMinute(tracks[k], minutes[m_tracks[size_t(tracks[k])].market], startMs, at);
            };
            m_clock->shared = true;
            m_launchOnReplayThreads(tracks.size(), job);
            m_finishOnReplayThreads();
            m_clock->shared = false;
        }
    }
    // Each security's minute as the replay makes it, in the same order: what follows others reads
    // them at the minute's end. Their quotes are put back to the minute's start once all are made.
    for (int c = 0; c < kCalendars; ++c) {
        const CalendarMinute& m = minutes[c];
        if (!(m.intensity > 0))
            continue;
        for (const int index : m_calendarTracks[c]) {
            if (const int w = m_waveOnThreads.empty() ? 0 : m_waveOnThreads[size_t(index)];
                (w == 1 && onThreads[c]) || (w >= 2 && waves)) {
                if (m_reveals[size_t(index)].active)
                    m_revealing.push_back(index);
                continue;
            }
            Track& t = m_tracks[size_t(index)];
            if (!arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                continue;
            makeTrackMinute(index, m, startMs, at);
            if (m_reveals[size_t(index)].active)
                m_revealing.push_back(index);
        }
    }
    if (m_onReplayThreads) {
        m_clock->shared = true;
        m_onReplayThreads(m_revealing.size(), [&](size_t k) { putBack(m_revealing[k]); });
        m_clock->shared = false;
    } else {
        for (const int index : m_revealing)
            putBack(index);
    }
    for (const int index : m_revealing)
        if (m_reveals[size_t(index)].active) // else settled: no trade to tell
            m_queue.emplace_back(m_tracks[size_t(index)].nextMs, index);
    std::make_heap(m_queue.begin(), m_queue.end(), std::greater<>());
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
        const bool buy = tick.side.size() == 1 && tick.side.front() == u'A';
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
    // The side is one letter (looked at as such: a string comparison a trade is a call).
    const QChar side = tick.side.size() == 1 ? tick.side.front() : QChar();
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

void LiveMarket::aggregateMinute(int index, LiveSession session, qint64 startMs, int trades, double minuteVariance,
                                 Pending* pending)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const bool extended = session != LiveSession::Regular;
    const double before = extended ? (q.extLast > 0 && q.extSession == int(session) ? q.extLast : q.last) : q.last;
    // An index's regular minute reads its constituents once for its level, range and volume.
    const bool indexMinute = t.index && !extended;
    const IndexMinuteSums sums = indexMinute ? indexMinuteSums(t, startMs, int(session)) : IndexMinuteSums();
    auto priceAt = [&](qint64 ms) {
        double price = roundToTick(q, std::exp(movePrice(t, q, ms, false, indexMinute ? &sums.level : nullptr)));
        if (t.limited)
            price = std::clamp(price, t.boundsOf(q).tenthBelow, t.boundsOf(q).tenthAbove);
        return price;
    };
    // The minute's first and last trades, and how far its prices strayed between them.
    const qint64 gap = kMinuteMs / (trades + 1);
    const double logBefore = t.logPrice;
    const double deviationBefore = t.deviation;
    const double close = priceAt(startMs + kMinuteMs - gap);
    // The first trade a step of the way there.
    double open = close;
    if (trades > 1 && t.follows.empty()) {
        open = roundToTick(q, std::exp(logBefore + (t.logPrice - logBefore) / double(trades)));
        if (t.limited)
            open = std::clamp(open, t.boundsOf(q).tenthBelow, t.boundsOf(q).tenthAbove);
    }
    double high = std::max(open, close), low = std::min(open, close);
    if (trades > 2 && t.follows.empty()) {
        const double sd = 0.5 * t.volatility * std::sqrt(minuteVariance / kTradingDaysPerYear);
        high = roundToTick(q, high * std::exp(std::abs(t.normal(t.rng)) * sd));
        low = roundToTick(q, low * std::exp(-std::abs(t.normal(t.rng)) * sd));
        if (t.limited) {
            high = std::min(high, t.boundsOf(q).tenthAbove);
            low = std::max(low, t.boundsOf(q).tenthBelow);
        }
        high = std::max(high, std::max(open, close));
        low = std::min(low, std::min(open, close));
    }
    if (indexMinute) {
        indexMinuteRange(t, sums, close, &open, &high, &low);
    } else if (!t.index && !t.follows.empty() && trades > 1) {
        followerMinuteRange(t, startMs, session, trades, t.deviation - deviationBefore, close, &open, &high, &low);
        if (t.limited) {
            const Track::Bounds& b = t.boundsOf(q);
            open = std::clamp(open, b.tenthBelow, b.tenthAbove);
            high = std::max({std::clamp(high, b.tenthBelow, b.tenthAbove), open, close});
            low = std::min({std::clamp(low, b.tenthBelow, b.tenthAbove), open, close});
        }
    }
    // The volume: the drawn sizes of some of its trades, scaled to all of them.
    const double meanLots = extended ? t.meanLots / kExtendedPace : t.meanLots;
    const int drawn = std::min(trades, kDrawnSizesPerMinute);
    qint64 lots = 0, largest = 0, blockLots = 0;
    for (int k = 0; k < drawn; ++k) {
        const qint64 one = lotsAt(meanLots, 1.0 - t.uniform(t.rng));
        lots += one;
        largest = std::max(largest, one);
    }
    lots = std::max<qint64>(1, roundToWhole(double(lots) * double(trades) / double(drawn)));
    if (!extended && t.ownStock) {
        t.trades += quint64(trades);
        const quint64 h = mixBits(t.key ^ (quint64(startMs) * 0xA24BAED4963EE407ull));
        if (h % kBlockTradeOdds < quint64(trades)) {
            const qint64 block = roundToWhole(t.meanLots * double(10 + (h >> 24) % 101));
            lots += block;
            blockLots = block;
            largest = std::max(largest, block);
        }
    }
    qint64 quantity = q.lotSize * lots;
    const double average = (open + close + high + low) / 4;
    double money = (t.valuePerShare > 0 ? t.valuePerShare : average * t.multiplier) * double(quantity);
    if (indexMinute)
        tradedSince(q, sums.volume, sums.turnover, &quantity, &money);
    const bool up = close > before || (close == before && t.uniform(t.rng) < 0.5);
    qint64 bought = 0, sold = 0;
    addToSessionFigures(q, int(session), extended, open, high, low, close, quantity, money, trades);
    if (!extended) {
        // Of a rising minute more bought at the ask than sold at the bid, of a falling one as much
        // more sold (the two shares mirror around half of the nine tenths); a tenth between the two.
        // In whole lots where the minute's shares are (its trades are made of whole lots): the
        // larger side is rounded first and the smaller takes the rest, whichever way the minute
        // went, so that a falling minute of a few lots sells no more than a rising one buys.
        const double largerShare = std::clamp(0.55 + 0.1 * t.uniform(t.rng), 0.0, 0.9);
        const qint64 unit = q.lotSize > 0 && quantity % q.lotSize == 0 ? q.lotSize : 1;
        const qint64 larger = unit * roundToWhole(double(quantity / unit) * largerShare);
        const qint64 smaller = std::max<qint64>(0, unit * roundToWhole(double(quantity / unit) * 0.9) - larger);
        bought = up ? larger : smaller;
        sold = up ? smaller : larger;
        q.buyVolume += bought;
        q.sellVolume += sold;
        q.lastTradeMs = std::max(q.lastTradeMs, startMs + kMinuteMs - gap);
    }
    placeBookAround(q, t, close, up);
    if (pending) {
        pending->traded = true;
        LiveMinute& part = pending->part;
        part.startMs = startMs;
        part.session = qint16(session);
        part.open = open;
        part.high = high;
        part.low = low;
        part.close = close;
        part.volume = quantity;
        part.turnover = money;
        part.trades = trades;
        part.buyVolume = bought;
        part.sellVolume = sold;
        part.blockVolume = q.lotSize * blockLots;
        part.replayed = true;
    } else if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    auto addTo = [&](LiveMinute& minute) {
        minute.high = std::max(minute.high, high);
        minute.low = std::min(minute.low, low);
        minute.close = close;
        minute.volume += quantity;
        minute.turnover += money;
        minute.trades += trades;
        minute.buyVolume += bought;
        minute.sellVolume += sold;
        minute.blockVolume += q.lotSize * blockLots;
    };
    if (!q.minutes.isEmpty() && q.minutes.constLast().startMs == startMs && q.minutes.constLast().session == int(session)) {
        addTo(q.minutes.last());
    } else {
        // A new bar, made in its place in the day's list (the room after the newest bar, asked for
        // ahead; a bar made aside and handed to the list's append is copied there in wide words
        // read back from the narrow ones it was just written in, which waits for every write
        // before them; one begun empty there is cleared first, then written over): its fields as
        // minuteBarAt begins it (with the day's opening match, as takeOpeningMatch adds it), then
        // the minute's figures added as addTo adds them.
        double barOpen = open, barHigh = high, barLow = low;
        qint64 barVolume = 0;
        double barTurnover = 0;
        int barTrades = 0;
        if (q.openingVolume > 0 && session == LiveSession::Regular) {
            barOpen = q.openingPrice;
            barHigh = std::max(barHigh, q.openingPrice);
            barLow = std::min(barLow, q.openingPrice);
            barVolume += q.openingVolume;
            barTurnover += q.openingTurnover;
            ++barTrades;
            q.openingVolume = 0;
            q.openingTurnover = 0;
            q.openingPrice = 0;
        }
        appendLiveMinute(q.minutes, startMs, barOpen, std::max(barHigh, high), std::min(barLow, low), close,
                         barVolume + quantity, barTurnover + money, bought, sold, q.lotSize * blockLots,
                         barTrades + trades, qint16(session), true);
    }
    t.barsSeen = q.minutes.constData();
    t.newestSeen = &q.minutes.constLast();
    // The listeners hear of the minute's largest trade, at its close (they watch prices and big
    // trades); it is no tick of the tick lists.
    if (!m_tradeListeners.empty()) {
        auto tell = [&](Pending& p) {
            p.tick = true;
            p.ms = startMs + kMinuteMs - gap;
            p.price = close;
            p.quantity = q.lotSize * std::min(largest, lots);
            p.up = up;
            p.session = int(session);
        };
        if (pending) {
            tell(*pending);
        } else {
            Pending heard;
            tell(heard);
            hearMinuteTick(t, heard);
        }
    }
}

void LiveMarket::followerMinuteRange(const Track& t, qint64 startMs, LiveSession session, int trades,
                                     double basisMove, double close, double* open, double* high, double* low) const
{
    // A follower trades at what it follows: within a minute it moves as the securities it follows
    // move in theirs, each one's open, high and low carried through its weight and the gearing
    // (a negative gearing turns a high into a low), in logs from the minute's close. Each of them
    // strays at moments of its own, so beyond the open and the close their excursions add up as
    // independent ones. A basis of its own (a future's, a receipt's) moved over the minute: the
    // first trade stands a step of the way there, as a share's first trade does. One that did
    // not trade in the minute stands at its last price.
    double atOpen = -basisMove * (1.0 - 1.0 / double(trades));
    double up = 0, down = 0;
    for (const auto& [j, weight] : t.follows) {
        const LiveQuote& member = *m_tracks[size_t(j)].quote;
        const LiveMinute* bar = member.minutes.isEmpty() ? nullptr : &member.minutes.constLast();
        if (!bar || bar->startMs != startMs || bar->session != int(session) || !(bar->open > 0) || !(bar->low > 0)
            || !(bar->close > 0))
            continue;
        const double c = t.followGearing * weight;
        const double o = c * std::log(bar->open / bar->close);
        const double a = c * std::log(bar->high / bar->close), b = c * std::log(bar->low / bar->close);
        atOpen += o;
        const double above = std::max(0.0, std::max(a, b) - std::max(o, 0.0));
        const double below = std::max(0.0, std::min(o, 0.0) - std::min(a, b));
        up += above * above;
        down += below * below;
    }
    double above = std::sqrt(up), below = std::sqrt(down);
    // Two trades touch only the open and the close; three one excursion, the further one (as the
    // minute's trades are told).
    if (trades < 3)
        above = below = 0;
    else if (trades == 3)
        (above >= below ? below : above) = 0;
    const double level = std::exp(t.logPrice);
    auto priceAt = [&](double x) { return roundToTick(*t.quote, level * std::exp(x)); };
    *open = priceAt(atOpen);
    *high = std::max({priceAt(std::max(atOpen, 0.0) + above), *open, close});
    *low = std::min({priceAt(std::min(atOpen, 0.0) - below), *open, close});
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

void LiveMarket::rescheduleAll(qint64 fromMs)
{
    // A moment in the minute being told: the walk goes on as it was (the minute is not made twice).
    if (fromMs >= m_minuteMs - kMinuteMs && fromMs < m_minuteMs)
        return;
    settleAll();
    m_queue.clear();
    // The next whole minute (the rest of the one the moment falls in is not walked).
    m_minuteMs = fromMs % kMinuteMs == 0 ? fromMs : fromMs - fromMs % kMinuteMs + kMinuteMs;
    std::fill(std::begin(m_walkFromMs), std::end(m_walkFromMs), 0);
}

void LiveMarket::step()
{
    const qint64 target = now().toMSecsSinceEpoch();
    if (target - m_walkedMs > kMaxWalkPerStepMs) {
        // A clock faster than the walk: the market time beyond half an hour is jumped over.
        walkTo(QDateTime::fromMSecsSinceEpoch(m_walkedMs + kMaxWalkPerStepMs, QTimeZone::utc()));
        m_walkedMs = target;
        rollTo(target);
        rescheduleAll(target);
    } else {
        walkTo(QDateTime::fromMSecsSinceEpoch(target, QTimeZone::utc()));
    }
    for (const auto& listener : m_stepListeners)
        listener();
}

void LiveMarket::walkTo(const QDateTime& at)
{
    const qint64 target = at.toMSecsSinceEpoch();
    // A trade told reads its track, its minute's state, its quote and the trade itself, each
    // somewhere else in memory: those of the trades told next are asked for while this one is
    // told. The queue's first moment is the next trade (but for the one this trade queues), and
    // that after it is one of the first's two below it in the heap: theirs are asked for first
    // (their track and minute's state), the first's (its quote, its trade) once those are at hand.
    auto fetchNextTold = [this] {
        const size_t queued = m_queue.size();
        for (size_t k = 1; k < std::min<size_t>(queued, 3); ++k) {
            const int index = m_queue[k].second;
            // Of the track, only what telling a trade reads and writes: its first lines (its quote,
            // market and key) and its next moment (beyond its random numbers).
            const Track& t = m_tracks[size_t(index)];
            const char* const track = reinterpret_cast<const char*>(&t);
            prefetchLines<true>(track, size_t(reinterpret_cast<const char*>(&t.key + 1) - track));
            prefetchLines<true>(&t.nextMs, sizeof(t.nextMs));
            const Reveal& r = m_reveals[size_t(index)];
            prefetchLines<true>(&r.part, sizeof(r.part));
            prefetchLines<true>(&r.ticks, sizeof(r.ticks) + sizeof(r.told) + sizeof(r.next));
        }
        if (queued == 0)
            return;
        const int index = m_queue.front().second;
        const LiveQuote* q = m_tracks[size_t(index)].quote;
        prefetchLines<true>(q, size_t(reinterpret_cast<const char*>(&q->minutes + 1) - reinterpret_cast<const char*>(q)));
        if (const Reveal& r = m_reveals[size_t(index)]; r.next < r.ticks.size()) {
            prefetchLines<true>(r.ticks.data() + r.next, sizeof(LiveTick));
            prefetchLines(r.told.data() + r.next, sizeof(Reveal::Told));
        }
    };
    // While the replay walks its last minutes on several threads, the stocks of their own make
    // their next minute there while this thread tells the minute: each once its last trade of the
    // minute is told (its quote then stands at the minute's end, as the minute's settling leaves
    // it), those with nothing left to tell at once. They read no other track, and what hears the
    // trades told meanwhile reads only the quote of the trade it hears (the others' listeners are
    // held); a minute that rolls a day or matches an auction is made in order.
    CalendarMinute nextMinutes[kCalendars];
    qint64 nextStart = 0;
    QDateTime nextAt;
    std::vector<int> ahead, waiting; // handed out in this order; those to hand out once told
    size_t aheadCount = 0, handedOut = 0;
    bool scannedAhead = false;
    std::atomic<size_t> handed{0};
    constexpr size_t kHandedStep = 8; // the threads waiting are woken every few tracks
    std::function<void(size_t)> makeAhead;
    auto handOut = [&](int index) {
        m_madeAhead[size_t(index)] = 2;
        ahead[handedOut++] = index;
        handed.store(handedOut, std::memory_order_release);
        if (handedOut % kHandedStep == 0)
            handed.notify_all();
    };
    auto startAhead = [&]() -> size_t {
        if (!m_launchOnReplayThreads || m_queue.empty() || m_minuteMs > target)
            return 0;
        nextStart = m_minuteMs;
        if (!m_auctions.empty() && m_auctions.front().first <= nextStart)
            return 0;
        for (int c = 0; c < kCalendars; ++c)
            if (!(nextStart < m_nextRollMs[c] && m_nextRollMs[c] > 0))
                return 0;
        for (const Listener& listener : m_tradeListeners)
            if (!listener.anyThread && !m_holdTrades)
                return 0;
        if (!calendarMinutes(nextStart, m_walkFromMs, nextMinutes))
            return 0;
        ahead.clear();
        waiting.clear();
        for (int c = 0; c < kCalendars; ++c) {
            const CalendarMinute& m = nextMinutes[c];
            if (!(m.intensity > 0) || m_clock->factor[c].empty())
                continue;
            m_clock->factorAt(c, nextStart);
            for (const int index : m_calendarTracks[c]) {
                Track& t = m_tracks[size_t(index)];
                if (m_waveOnThreads[size_t(index)] != 1 || !arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                    continue;
                const Reveal& r = m_reveals[size_t(index)];
                if (r.active && r.next < r.ticks.size()) {
                    m_madeAhead[size_t(index)] = 1;
                    waiting.push_back(index);
                } else {
                    m_madeAhead[size_t(index)] = 2;
                    ahead.push_back(index);
                }
            }
        }
        scannedAhead = true; // (the others' intensity is used: the minute's make asks them no more)
        const size_t count = ahead.size() + waiting.size();
        if (count == 0)
            return 0;
        handedOut = ahead.size();
        ahead.resize(count);
        handed.store(handedOut, std::memory_order_relaxed);
        nextAt = QDateTime::fromMSecsSinceEpoch(nextStart, QTimeZone::utc());
        if (!makeAhead)
            makeAhead = [&](size_t k) {
                spinWhile([&] { return handed.load(std::memory_order_acquire) <= k; });
                for (size_t seen = handed.load(std::memory_order_acquire); seen <= k;
                     seen = handed.load(std::memory_order_acquire))
                    handed.wait(seen, std::memory_order_acquire);
                const int index = ahead[k];
                settle(index);
                makeTrackMinute(index, nextMinutes[m_tracks[size_t(index)].market], nextStart, nextAt);
                // Its trades drawn too (of the minute's own figures alone).
                if (m_reveals[size_t(index)].active)
                    drawToldTrades(index);
            };
        m_clock->shared = true;
        m_launchOnReplayThreads(count, makeAhead);
        return count;
    };
    // The first moment a calendar's day may roll at (none before it: rollTo would do nothing).
    auto rollDue = [this] {
        qint64 due = std::numeric_limits<qint64>::max();
        for (int c = 0; c < kCalendars; ++c)
            due = m_nextRollMs[c] > 0 ? std::min(due, m_nextRollMs[c]) : std::numeric_limits<qint64>::min();
        return due;
    };
    for (;;) {
        // The trades of the minute being told, up to the moment (all of them once it is past).
        const qint64 upTo = std::min(target, m_minuteMs - 1);
        scannedAhead = false;
        aheadCount = startAhead();
        qint64 rollsAt = rollDue();
        while (!m_queue.empty() && m_queue.front().first <= upTo) {
            std::pop_heap(m_queue.begin(), m_queue.end(), std::greater<>());
            const auto [ms, index] = m_queue.back();
            m_queue.pop_back();
            fetchNextTold();
            if (m_tracks[size_t(index)].nextMs != ms)
                continue; // told already
            if (!m_auctions.empty() && m_auctions.front().first <= ms) {
                runAuctions(ms);
                rollsAt = rollDue();
            }
            if (ms >= rollsAt) {
                rollTo(ms);
                rollsAt = rollDue();
            }
            revealNext(index);
            if (aheadCount && m_tracks[size_t(index)].nextMs < 0 && m_madeAhead[size_t(index)] == 1)
                handOut(index);
        }
        const bool madeAhead = scannedAhead;
        if (aheadCount > 0) {
            // (Every minute's trade is told by now.)
            if (handedOut < aheadCount)
                for (const int index : waiting)
                    if (m_madeAhead[size_t(index)] == 1)
                        handOut(index);
            handed.notify_all();
            m_finishOnReplayThreads();
            m_clock->shared = false;
            aheadCount = 0;
        }
        if (m_minuteMs > target)
            break;
        settleAll();
        makeMinute(m_minuteMs, madeAhead);
        if (madeAhead)
            for (const int index : ahead)
                m_madeAhead[size_t(index)] = 0;
        m_minuteMs += kMinuteMs;
    }
    runAuctions(target);
    if (target > m_walkedMs)
        m_walkedMs = target;
    rollTo(target);
    // The order engine sees the last prices once the walk is done.
    for (const int index : m_dirty) {
        Track& t = m_tracks[size_t(index)];
        t.priceDirty = false;
        m_market.setLastPrice(t.quote->code, t.quote->last);
    }
    m_dirty.clear();
    // Once a market minute: the half hour of ticks kept counts on the clock too.
    if (m_walkedMs < m_quietFoldMs || m_walkedMs - m_quietFoldMs >= kMinuteMs) {
        m_quietFoldMs = m_walkedMs;
        foldQuietTicks(m_walkedMs);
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

bool LiveMarket::trade(const QString& code, int count)
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()))
        return false;
    const Track& t = m_tracks[size_t(index)];
    LiveSession s = sessionOf(t.market);
    if (s == LiveSession::Closed)
        s = LiveSession::Regular;
    const qint64 ms = std::max(now().toMSecsSinceEpoch(), t.lastMs);
    settle(index);
    for (int i = 0; i < qMax(1, count); ++i)
        makeTrade(index, s, ms, true);
    return true;
}

bool LiveMarket::tradeAt(const QString& code, double price)
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()) || !(price > 0) || !std::isfinite(price))
        return false;
    const Track& t = m_tracks[size_t(index)];
    LiveSession s = sessionOf(t.market);
    if (s == LiveSession::Closed)
        s = LiveSession::Regular;
    settle(index);
    makeTrade(index, s, std::max(now().toMSecsSinceEpoch(), t.lastMs), true, roundToTick(*t.quote, price));
    return true;
}

namespace {
constexpr const char* kHkStockCalendar = "10000";
// The closing auction: the reference price fixed in the first minute after the last regular
// session, order input to the sixth, no cancelling to the eighth, then a random close within
// the last two; orders within 5 % of the reference price.
constexpr int kCasReferenceMinutes = 1;
constexpr int kCasInputEnd = 6;
constexpr int kCasNoCancelEnd = 8;
constexpr int kCasEnd = 10;
constexpr double kCasBand = 0.05;
// The share of a day's volume the closing auction matches: 4 % to 12 %.
constexpr double kCasVolumeLeast = 0.04;
constexpr double kCasVolumeSpread = 0.08;
// The share of the closing match its book shows as order input opens (all of it when input closes).
constexpr double kCasShownLeast = 0.3;
// The pre-opening session's matching at 09:20 (local minutes), the first regular minute (the
// chart's open point), its band (an order price a ninth of the previous close or less, or nine
// times it or more, is refused) and its share of a day's volume: 0.5 % to 2 %.
constexpr int kPosInputMinute = 540;
constexpr int kPosMatchMinute = 560;
constexpr int kHkOpenMinute = 570;
constexpr double kPosBandTimes = 9.0;
constexpr double kPosVolumeLeast = 0.005;
constexpr double kPosVolumeSpread = 0.015;

// The end of a Hong Kong trading day's last regular session (local minutes), 0 on a day
// without trading.
int hkCloseMinute(const QDate& day)
{
    switch (dayStatusOf(QString::fromLatin1(kHkStockCalendar), day)) {
    case 1: return 960;
    case 2: return 720;
    default: return 0;
    }
}
// A trade counted into the minute bar starting at startMs of its session (a new bar when the last
// one is another minute's or session's); the bar.
LiveMinute& addTradeToMinute(LiveQuote& q, qint64 startMs, int session, double price, qint64 quantity, double money)
{
    LiveMinute& minute = minuteBarAt(q, startMs, session, price, price, price, false);
    minute.high = std::max(minute.high, price);
    minute.low = std::min(minute.low, price);
    minute.close = price;
    minute.volume += quantity;
    minute.turnover += money;
    ++minute.trades;
    return minute;
}

} // namespace

HkAuctionPhase LiveMarket::hkAuctionPhase(const QDateTime& at)
{
    const QDateTime local = at.toTimeZone(zoneOf(0));
    const int close = hkCloseMinute(local.date());
    if (close == 0)
        return HkAuctionPhase::None;
    const int minute = local.time().hour() * 60 + local.time().minute();
    if (minute >= 540 && minute < 555)
        return HkAuctionPhase::PreOpenInput;
    if (minute >= 555 && minute < 560)
        return HkAuctionPhase::PreOpenNoCancel;
    if (minute >= 560 && minute < 562)
        return HkAuctionPhase::PreOpenMatching;
    if (minute >= 562 && minute < 570)
        return HkAuctionPhase::PreOpenBlocking;
    const int since = minute - close;
    if (since < 0 || since >= kCasEnd)
        return HkAuctionPhase::None;
    if (since < kCasReferenceMinutes)
        return HkAuctionPhase::ClosingReference;
    if (since < kCasInputEnd)
        return HkAuctionPhase::ClosingInput;
    if (since < kCasNoCancelEnd)
        return HkAuctionPhase::ClosingNoCancel;
    return HkAuctionPhase::ClosingRandom;
}

bool LiveMarket::takesClosingAuction(const QString& code) const
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()))
        return false;
    const Track& t = m_tracks[size_t(index)];
    return t.market == 0 && t.ownStock && !t.index;
}

namespace {

// The closing auction's matching of a security on a Hong Kong day that closes at `close` (its
// minute): the milliseconds after the day's local midnight, drawn from the seed, code and day.
qint64 closingMatchAfterMidnight(quint32 seed, const QString& code, const QDate& day, int close)
{
    const quint64 h = mixBits((quint64(seed) << 32) ^ quint64(fixedTextHash(code))
                              ^ (quint64(day.toJulianDay()) * 0x9E3779B97F4A7C15ull));
    return qint64(close + kCasNoCancelEnd) * kMinuteMs + qint64(h % quint64((kCasEnd - kCasNoCancelEnd) * kMinuteMs));
}

} // namespace

std::optional<QDateTime> LiveMarket::closingAuctionMatch(const QString& code, const QDate& day) const
{
    const int close = hkCloseMinute(day);
    if (close == 0 || !takesClosingAuction(code))
        return std::nullopt;
    return QDateTime(day, QTime(0, 0), zoneOf(0)).addMSecs(closingMatchAfterMidnight(m_seed, code, day, close));
}

std::optional<LiveMarket::AuctionBand> LiveMarket::closingAuctionBand(const QString& code) const
{
    const LiveQuote* q = quote(code);
    if (!q || q->market != 0 || !(q->last > 0))
        return std::nullopt;
    AuctionBand band;
    // Before its matching the last price is where continuous trading ended; after it, to the
    // auction's end, the reference it was matched within stays the band's.
    const HkAuctionPhase phase = hkAuctionPhase(now());
    const bool closing = phase == HkAuctionPhase::ClosingReference || phase == HkAuctionPhase::ClosingInput
                         || phase == HkAuctionPhase::ClosingNoCancel || phase == HkAuctionPhase::ClosingRandom;
    band.reference = closing && q->closingMatched ? q->auctionReference : q->last;
    band.lower = roundToTick(*q, band.reference * (1 - kCasBand));
    if (band.lower < band.reference * (1 - kCasBand) - 1e-9)
        band.lower = roundToTick(*q, band.lower + tickStep(*q, band.lower + 1e-9));
    band.upper = roundToTick(*q, band.reference * (1 + kCasBand));
    if (band.upper > band.reference * (1 + kCasBand) + 1e-9)
        band.upper = roundToTick(*q, band.upper - tickStep(*q, band.upper - 1e-9));
    return band;
}

std::pair<double, qint64> LiveMarket::closingOutcome(const Track& t, const LiveQuote& q, const AuctionBand& band,
                                                     const QDate& day) const
{
    // Continuous trading's last price (the band's reference) moved by the auction's own imbalance
    // (up to two steps either way) within the band, of its share of a usual day; the draws come
    // from the security and the day.
    const quint64 h = mixBits(mixBits(t.key ^ (quint64(day.toJulianDay()) * 0x9E3779B97F4A7C15ull)) ^ 0xC1051A6C7105EULL);
    const double imbalance = double(h & 0xFFFF) / 65536.0, share = double((h >> 16) & 0xFFFF) / 65536.0;
    double price = roundToTick(q, band.reference);
    price = roundToTick(q, price + tickStep(q, price) * double(int(imbalance * 5.0) - 2));
    price = std::clamp(price, band.lower, band.upper);
    const double dailyLots = t.tradesPerDay * t.lotsPerTrade;
    const qint64 lots = std::max<qint64>(1, std::llround(dailyLots * (kCasVolumeLeast + kCasVolumeSpread * share)));
    return {price, std::max<qint64>(1, q.lotSize) * lots};
}

std::optional<QDateTime> LiveMarket::preOpeningMatch(const QString& code, const QDate& day) const
{
    if (hkCloseMinute(day) == 0 || !takesClosingAuction(code))
        return std::nullopt;
    return QDateTime(day, QTime(kPosMatchMinute / 60, kPosMatchMinute % 60), zoneOf(0));
}

std::optional<LiveMarket::AuctionBand> LiveMarket::preOpeningBand(const QString& code) const
{
    const LiveQuote* q = quote(code);
    if (!q || q->market != 0)
        return std::nullopt;
    AuctionBand band;
    band.reference = q->preClose > 0 ? q->preClose : q->last;
    if (!(band.reference > 0))
        return std::nullopt;
    // The nearest step prices strictly inside a ninth and nine times the reference.
    const double least = band.reference / kPosBandTimes, most = band.reference * kPosBandTimes;
    band.lower = roundToTick(*q, least);
    if (band.lower < least + 1e-9)
        band.lower = roundToTick(*q, band.lower + tickStep(*q, band.lower + 1e-9));
    band.upper = roundToTick(*q, most);
    if (band.upper > most - 1e-9)
        band.upper = roundToTick(*q, band.upper - tickStep(*q, band.upper - 1e-9));
    return band;
}

std::optional<LiveMarket::AuctionBand> LiveMarket::auctionBand(const QString& code, bool* preOpening) const
{
    const HkAuctionPhase phase = hkAuctionPhase(now());
    const bool pos = phase == HkAuctionPhase::PreOpenInput || phase == HkAuctionPhase::PreOpenNoCancel
                     || phase == HkAuctionPhase::PreOpenMatching || phase == HkAuctionPhase::PreOpenBlocking;
    if (preOpening)
        *preOpening = pos;
    return pos ? preOpeningBand(code) : closingAuctionBand(code);
}

void LiveMarket::queueAuctions(const QDate& day)
{
    // The moments preOpeningMatch and closingAuctionMatch give, the day's zone worked out once:
    // the pre-opening matching is the same for every security, a closing one is the day's
    // midnight and the security's own draw after it.
    const int close = hkCloseMinute(day);
    if (close == 0)
        return;
    const qint64 preOpening = QDateTime(day, QTime(kPosMatchMinute / 60, kPosMatchMinute % 60), zoneOf(0)).toMSecsSinceEpoch();
    const qint64 midnight = QDateTime(day, QTime(0, 0), zoneOf(0)).toMSecsSinceEpoch();
    for (int i = 0; i < int(m_tracks.size()); ++i) {
        const QString& code = m_tracks[size_t(i)].quote->code;
        if (!takesClosingAuction(code))
            continue;
        for (const qint64 ms : {preOpening, midnight + closingMatchAfterMidnight(m_seed, code, day, close)}) {
            m_auctions.emplace_back(ms, i);
            std::push_heap(m_auctions.begin(), m_auctions.end(), std::greater<>());
        }
    }
}

void LiveMarket::runAuctions(qint64 toMs)
{
    while (!m_auctions.empty() && m_auctions.front().first <= toMs) {
        std::pop_heap(m_auctions.begin(), m_auctions.end(), std::greater<>());
        const auto [ms, index] = m_auctions.back();
        m_auctions.pop_back();
        if (ms < m_walkedMs)
            continue; // a moment the walk jumped over
        settle(index); // its quote at its figures (nothing of it is being told in an auction)
        rollTo(ms);
        if (m_tracks[size_t(index)].market == 2) {
            matchUsOpeningCross(index, ms);
            continue;
        }
        // The morning's matching is the pre-opening session's, the afternoon's (or a half day's
        // noon) the closing auction's.
        if (m_clock->local(0, ms).minute < kHkOpenMinute)
            matchPreOpening(index, ms);
        else
            matchClosingAuction(index, ms);
    }
}

void LiveMarket::matchPreOpening(int index, qint64 ms)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const Clock::Local l = m_clock->local(t.market, ms);
    // One matching a day, before any trade of it, on the day the quote shows (a suspended
    // security takes none).
    if (hkCloseMinute(l.date) == 0 || q.tradedToday || q.auctionMs > 0 || m_tradingDay.value(0) != l.date
        || (tradingStopped && tradingStopped(q.code)))
        return;
    const std::optional<AuctionBand> band = preOpeningBand(q.code);
    if (!band)
        return;
    // The opening price: where the stock's walk stands at the matching, worked out on a copy of
    // it (continuous trading walks on from the close as it would without the auction, so its
    // first trades lie near the opening price), and the auction's own imbalance (up to two steps
    // either way), within the band. Its draws come from the code and the day.
    Track probe = t;
    double price = roundToTick(q, std::exp(movePrice(probe, q, ms, false)));
    const quint64 h = mixBits(t.key ^ (quint64(l.date.toJulianDay()) * 0x9E3779B97F4A7C15ull));
    const double imbalance = double(h & 0xFFFF) / 65536.0, share = double((h >> 16) & 0xFFFF) / 65536.0;
    const double step = tickStep(q, price);
    price = roundToTick(q, price + step * double(int(imbalance * 5.0) - 2));
    price = std::clamp(price, band->lower, band->upper);
    const double dailyLots = t.tradesPerDay * t.lotsPerTrade;
    const qint64 lots = std::max<qint64>(1, std::llround(dailyLots * (kPosVolumeLeast + kPosVolumeSpread * share)));
    // The accounts' auction orders meet the market's own: the price and shares they all match at.
    qint64 quantity = q.lotSize * lots;
    std::tie(price, quantity) = matchAuctionBook(q, price, quantity, *band, ms, false);
    const double money = price * t.multiplier * double(quantity);
    // It opens the day: open, high, low and last at its price, its shares the day's first.
    addToSessionFigures(q, int(LiveSession::Regular), false, price, price, price, price, quantity, money, 1);
    q.lastTradeMs = std::max(q.lastTradeMs, ms);
    q.auctionMs = ms;
    q.auctionPrice = price;
    q.auctionVolume = quantity;
    q.auctionReference = band->reference;
    placeBookAround(q, probe, price, price >= band->reference);
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    // The day's first regular minute (the 09:30 point) takes it when it is made.
    q.openingVolume += quantity;
    q.openingTurnover += money;
    q.openingPrice = price;

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(l.minute, l.msInMinute);
    tick.price = price;
    tick.quantity = quantity;
    tick.side = QStringLiteral("O"); // an auction trade is neither side's
    tick.session = int(LiveSession::Regular);
    // Where the replay of the day makes the opening minute in aggregate, that minute makes its
    // ticks (the matching among them) from its figures.
    if (m_aggregatingTo == 0 || l.dayStartMs + qint64(kHkOpenMinute) * kMinuteMs >= m_aggregatingTo)
        q.ticks.push_back(tick);
    hear(q.code, tick);
}

void LiveMarket::queueUsOpeningCrosses(const QDate& day)
{
    if (!day.isValid())
        return;
    const qint64 open =
        QDateTime(day, QTime(usopen::kOpenMinute / 60, usopen::kOpenMinute % 60), zoneOf(2)).toMSecsSinceEpoch();
    for (int i = 0; i < int(m_tracks.size()); ++i) {
        const Track& t = m_tracks[size_t(i)];
        if (t.market != 2 || t.index)
            continue;
        if (const SimSecurity* s = m_market.find(t.quote->code); !s || !usopen::takesOpeningCross(*s))
            continue;
        m_auctions.emplace_back(open, i);
        std::push_heap(m_auctions.begin(), m_auctions.end(), std::greater<>());
    }
}

void LiveMarket::matchUsOpeningCross(int index, qint64 ms)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const Clock::Local l = m_clock->local(t.market, ms);
    // Once, before any regular trade of the day the quote shows, on a day the regular session
    // opens (a holiday has none; a halted security takes none).
    if (q.tradedToday || m_tradingDay.value(2) != l.date || m_clock->sessionOn(t.market, l) != LiveSession::Regular
        || (tradingStopped && tradingStopped(q.code)))
        return;
    // Where the pre-market book stands at the open: the walk's price there, worked out on a copy
    // (continuous trading walks on as it would without the cross, its first trades near the
    // book), and the cross's own imbalance; its draws come from the code and the day.
    Track probe = t;
    const double book = roundToTick(q, std::exp(movePrice(probe, q, ms, false)));
    const quint64 h = mixBits(t.key ^ (quint64(l.date.toJulianDay()) * 0xC2B2AE3D27D4EB4Full));
    const usopen::Cross cross = usopen::openingCross(book, tickStep(q, book + 1e-9), tickStep(q, book - 1e-9),
                                                     t.tradesPerDay * t.lotsPerTrade, q.lotSize, h);
    if (cross.quantity <= 0)
        return;
    const double price = roundToTick(q, cross.price);
    const double money = price * t.multiplier * double(cross.quantity);
    // It opens the regular day: open, high, low and last at its price; the pre-market's own last
    // stays as it was.
    addToSessionFigures(q, int(LiveSession::Regular), false, price, price, price, price, cross.quantity, money, 1);
    q.lastTradeMs = std::max(q.lastTradeMs, ms);
    placeBookAround(q, probe, price, price >= book);
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    // The day's first regular minute (09:30) takes it when it is made.
    q.openingVolume += cross.quantity;
    q.openingTurnover += money;
    q.openingPrice = price;

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(l.minute, l.msInMinute);
    tick.price = price;
    tick.quantity = cross.quantity;
    tick.side = QStringLiteral("O"); // a cross is neither side's
    tick.session = int(LiveSession::Regular);
    // Where the replay of the day makes the opening minute in aggregate, that minute makes its
    // ticks (the cross among them) from its figures.
    if (m_aggregatingTo == 0 || ms >= m_aggregatingTo)
        q.ticks.push_back(tick);
    hear(q.code, tick);
}

void LiveMarket::matchClosingAuction(int index, qint64 ms)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const Clock::Local l = m_clock->local(t.market, ms);
    const int close = hkCloseMinute(l.date);
    // One matching a day, of a security that traded (a suspended one takes none), on the day
    // the quote shows.
    if (close == 0 || q.closingMatched || !q.tradedToday || m_tradingDay.value(0) != l.date
        || (tradingStopped && tradingStopped(q.code)))
        return;
    const double reference = q.last;
    const std::optional<AuctionBand> band = closingAuctionBand(q.code);
    if (!band || !(reference > 0))
        return;
    // The market's own match, the one its book has shown all through the auction (the walk's
    // clock moves on to the matching; its price starts again from the match).
    movePrice(t, q, ms, false);
    auto [price, quantity] = closingOutcome(t, q, *band, l.date);
    std::tie(price, quantity) = matchAuctionBook(q, price, quantity, *band, ms, true);
    t.logPrice = std::log(price);
    const double money = price * t.multiplier * double(quantity);
    addToSessionFigures(q, int(LiveSession::Regular), false, price, price, price, price, quantity, money, 1);
    // lastTradeMs stays at continuous trading's last trade: the figures of the day's last
    // minutes (speed, volume ratio) stand as they were there, the matching in its last minute.
    q.auctionMs = ms;
    q.auctionPrice = price;
    q.auctionVolume = quantity;
    q.auctionReference = reference;
    q.closingMatched = true;
    placeBookAround(q, t, price, price >= reference);
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    // The matching belongs to the day's last minute (the chart's close point).
    const qint64 closeMinute = l.dayStartMs + qint64(close - 1) * kMinuteMs;
    const LiveMinute& minute = addTradeToMinute(q, closeMinute, 1, price, quantity, money);

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(l.minute, l.msInMinute);
    tick.price = price;
    tick.quantity = quantity;
    tick.side = QStringLiteral("O"); // an auction trade is neither side's
    tick.session = int(LiveSession::Regular);
    // A replayed minute makes its ticks from its figures (the matching among them).
    if (!minute.replayed)
        q.ticks.push_back(tick);
    hear(q.code, tick);
}

bool LiveMarket::hkOrdersStand(const QDateTime& at)
{
    const QDateTime local = at.toTimeZone(zoneOf(0));
    const int close = hkCloseMinute(local.date());
    const int minute = local.time().hour() * 60 + local.time().minute();
    return close != 0 && minute >= kPosInputMinute && minute < close + kCasEnd;
}

LiveMarket::BookState LiveMarket::bookStateOf(const LiveQuote& q) const
{
    if (q.market != 0 || !takesClosingAuction(q.code) || (tradingStopped && tradingStopped(q.code)))
        return BookState::Continuous;
    const QDateTime at = now();
    // No orders stand before the pre-opening session nor after the closing auction's end: the
    // exchange takes the day's first orders at 09:00 and ends the rest with the day.
    if (!hkOrdersStand(at))
        return BookState::Empty;
    switch (hkAuctionPhase(at)) {
    case HkAuctionPhase::PreOpenInput:
    case HkAuctionPhase::PreOpenNoCancel:
    case HkAuctionPhase::PreOpenMatching:
    case HkAuctionPhase::PreOpenBlocking:
        // Until the matching (which the walk makes at 09:20) the orders wait for it.
        return q.auctionMs > 0 || q.tradedToday ? BookState::Continuous : BookState::Auction;
    case HkAuctionPhase::ClosingReference:
    case HkAuctionPhase::ClosingInput:
    case HkAuctionPhase::ClosingNoCancel:
    case HkAuctionPhase::ClosingRandom:
        if (q.closingMatched)
            return BookState::Empty;
        return q.tradedToday ? BookState::Auction : BookState::Continuous;
    case HkAuctionPhase::None: break;
    }
    return BookState::Continuous;
}

std::optional<LiveMarket::AuctionInterest> LiveMarket::auctionInterest(const QString& code) const
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()))
        return std::nullopt;
    const Track& t = m_tracks[size_t(index)];
    const LiveQuote& q = *t.quote;
    if (bookStateOf(q) != BookState::Auction)
        return std::nullopt;
    bool preOpening = false;
    const std::optional<AuctionBand> band = auctionBand(code, &preOpening);
    if (!band || !(band->reference > 0))
        return std::nullopt;
    const QDateTime local = now().toTimeZone(zoneOf(0));
    const QDate day = local.date();
    AuctionInterest out;
    if (preOpening) {
        // The market's own match: at the reference price moved by the auction's own imbalance (up
        // to two steps either way) within the band, of its share of a usual day; the draws are
        // the ones its matching takes.
        const quint64 h = mixBits(t.key ^ (quint64(day.toJulianDay()) * 0x9E3779B97F4A7C15ull));
        const double imbalance = double(h & 0xFFFF) / 65536.0, share = double((h >> 16) & 0xFFFF) / 65536.0;
        double price = roundToTick(q, band->reference);
        price = roundToTick(q, price + tickStep(q, price) * double(int(imbalance * 5.0) - 2));
        out.price = std::clamp(price, band->lower, band->upper);
        const double dailyLots = t.tradesPerDay * t.lotsPerTrade;
        out.quantity = std::max<qint64>(1, q.lotSize)
            * std::max<qint64>(1, std::llround(dailyLots * (kPosVolumeLeast + kPosVolumeSpread * share)));
    } else {
        // The closing auction's indicative price and the shares matchable at it: from the
        // reference price and a share of the match as the input opens, a step at a time towards
        // the match the auction ends at, reached with all its shares when input closes.
        const auto [target, shares] = closingOutcome(t, q, *band, day);
        const qint64 sinceClose = qint64(local.time().msecsSinceStartOfDay()) - qint64(hkCloseMinute(day)) * kMinuteMs;
        const double done = std::clamp(double(sinceClose - kCasReferenceMinutes * kMinuteMs)
                                           / double((kCasInputEnd - kCasReferenceMinutes) * kMinuteMs),
                                       0.0, 1.0);
        double price = roundToTick(q, band->reference);
        int steps = 0;
        for (double p = price; std::abs(p - target) > 1e-9 && steps < 1000; ++steps)
            p = roundToTick(q, p + (target > p ? 1 : -1) * tickStep(q, p + (target > p ? 1e-9 : -1e-9)));
        for (int i = 0; i < int(std::floor(done * steps + 1e-9)); ++i)
            price = roundToTick(q, price + (target > price ? 1 : -1) * tickStep(q, price + (target > price ? 1e-9 : -1e-9)));
        out.price = done >= 1.0 ? target : std::clamp(price, band->lower, band->upper);
        const qint64 lot = std::max<qint64>(1, q.lotSize);
        out.quantity = lot * std::max<qint64>(1, std::llround(double(shares / lot) * (kCasShownLeast + (1 - kCasShownLeast) * done)));
    }
    out.band = *band;
    out.closing = !preOpening;
    out.orders = auctionInterestOrders(q, out.price, out.quantity, out.band);
    return out;
}

double LiveMarket::movePrice(Track& t, LiveQuote& q, qint64 ms, bool manual, const double* indexLevel)
{
    if (!t.follows.empty()) {
        double move = 0;
        if (!t.index) // an index's move is its constituents' level, below
            for (size_t k = 0; k < t.follows.size(); ++k)
                move += t.follows[k].second * (m_tracks[size_t(t.follows[k].first)].logPrice - t.followBase[k]);
        if (t.basis) {
            // The basis: an Ornstein-Uhlenbeck path in the future's own variance time.
            const double variance = m_clock->varianceAt(t.market, ms);
            if (!t.basisStarted) {
                t.basisStarted = true;
                t.lastVariance = m_clock->varianceAt(t.market, t.lastMs > 0 ? t.lastMs : ms);
            }
            const double tau = manual ? 1.0 / std::max(1.0, t.tradesPerDay)
                                      : std::clamp(variance - t.lastVariance, 0.0, kMaxVarianceDays);
            const double kappa = std::log(2.0) / kBasisHalfLifeDays;
            const double decay = std::exp(-kappa * tau);
            t.deviation = t.deviation * decay + t.ownSd * std::sqrt((1 - decay * decay) / (2 * kappa)) * t.normal(t.rng);
            if (!manual)
                t.lastVariance = variance;
        }
        if (t.index) {
            // A board has hundreds of constituents: their last prices are read through the
            // pointers and levels made at start.
            double sum = 0;
            if (indexLevel) {
                sum = *indexLevel;
            } else {
                // (Each last price asked for a few constituents ahead: they lie all over the heap.)
                constexpr size_t kAhead = 16;
                const size_t members = t.follows.size();
                for (size_t k = 0; k < std::min(members, kAhead); ++k)
                    prefetchLine(t.followLast[k]);
                for (size_t k = 0; k < members; ++k) {
                    if (k + kAhead < members)
                        prefetchLine(t.followLast[k + kAhead]);
                    sum += t.follows[k].second * *t.followLast[k] / t.followLevel[k];
                }
            }
            move = t.followWeights > 0 && sum > 0 ? std::log(sum / t.followWeights) : 0.0;
        }
        t.logPrice = t.ownBase + t.followGearing * move + (t.basis ? t.deviation : 0.0);
        t.lastMs = ms;
        return t.logPrice;
    }
    double tau = 0, factor = 0;
    if (manual) {
        // A trade made on request moves the price as a typical trade's interval does.
        tau = 1.0 / std::max(1.0, t.tradesPerDay);
        factor = std::sqrt(tau) * t.normal(t.rng);
    } else {
        const Clock::Local at = m_clock->local(t.market, ms);
        const double variance = m_clock->varianceAt(t.market, at);
        if (t.lastSpan == 0 || t.lastMs == 0) { // no move measured yet
            t.lastVariance = m_clock->varianceAt(t.market, t.lastMs);
            t.lastFactor = m_clock->factorAt(t.market, t.lastMs);
            t.lastSpan = m_clock->span[t.market];
        }
        tau = std::clamp(variance - t.lastVariance, 0.0, kMaxVarianceDays);
        const double factorNow = m_clock->factorAt(t.market, at);
        if (std::abs(ms - t.lastMs) <= 10 * kDayMs && t.lastSpan == m_clock->span[t.market])
            factor = factorNow - t.lastFactor;
        else
            factor = std::sqrt(tau) * t.normal(t.rng);
        t.lastVariance = variance;
        t.lastFactor = factorNow;
        t.lastSpan = m_clock->span[t.market];
    }
    // The own part: an Ornstein-Uhlenbeck deviation from the fair value, whose pull is weak
    // within a day and brings a run-away back over days (no hard fence).
    const double kappa = std::log(2.0) / kPullHalfLifeDays;
    const double decay = std::exp(-kappa * tau);
    const double spread = t.ownSd * std::sqrt((1 - decay * decay) / (2 * kappa));
    const double deviation = t.deviation * decay + spread * t.normal(t.rng);
    t.logPrice += t.factorLoading * factor + (deviation - t.deviation);
    t.deviation = deviation;
    if (!manual && t.news && t.market != kHkGreyMarket) {
        // News: each minute since the last look (within a few minutes: a break or the night
        // brings no pile of news) may bring a step; it shows at this trade.
        const qint64 minute = ms / kMinuteMs;
        const qint64 from = t.newsMinute < 0 || minute - t.newsMinute > kNewsLookBackMinutes ? minute : t.newsMinute + 1;
        for (qint64 m = from; m <= minute; ++m) {
            const quint64 h = mixBits(t.key ^ (quint64(m) * 0xD6E8FEB86659FD93ull));
            if (h % kNewsMoveOdds != 0)
                continue;
            const double size = kNewsSmallest + (kNewsLargest - kNewsSmallest) * double((h >> 20) % 1000) / 999.0;
            const double step = ((h >> 40) & 1) ? std::log1p(size) : std::log1p(-size);
            t.logPrice += step;
            t.deviation += step;
        }
        t.newsMinute = minute;
    }
    if (!manual)
        t.lastMs = ms;
    if (t.limited) {
        const double up = t.boundsOf(q).logLimitAbove;
        const double down = t.boundsOf(q).logLimitBelow;
        const double bounded = std::clamp(t.logPrice, down, up);
        t.deviation -= t.logPrice - bounded;
        t.logPrice = bounded;
    }
    return t.logPrice;
}

void LiveMarket::makeTrade(int index, LiveSession session, qint64 ms, bool manual, double atPrice)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const bool extended = session != LiveSession::Regular;
    const double before = extended ? (q.extLast > 0 && q.extSession == int(session) ? q.extLast : q.last) : q.last;
    double price = 0;
    if (atPrice > 0) {
        price = atPrice;
        t.logPrice = std::log(price);
        t.lastMs = ms;
    } else {
        price = roundToTick(q, std::exp(movePrice(t, q, ms, manual)));
    }
    if (t.limited)
        price = std::clamp(price, t.boundsOf(q).limitBelow, t.boundsOf(q).limitAbove);
    // Sizes: many small trades, a few large ones, in whole lots.
    const double meanLots = extended && !manual ? t.meanLots / kExtendedPace : t.meanLots;
    qint64 lots = lotsAt(meanLots, 1.0 - t.uniform(t.rng));
    if (!extended && !manual && t.ownStock) {
        const quint64 h = mixBits(t.key ^ (++t.trades * 0xA24BAED4963EE407ull));
        if (h % kBlockTradeOdds == 0)
            lots = std::max(lots, std::llround(t.meanLots * double(10 + (h >> 24) % 101)));
    }
    qint64 quantity = q.lotSize * lots;
    // An unchanged price is a trade at the ask, at the bid or (a fifth of them) between the two.
    const double sideDraw = price == before ? t.uniform(t.rng) : 0.0;
    const bool buy = price > before || (price == before && sideDraw < 0.5);
    const bool neutral = price == before && sideDraw >= 0.4 && sideDraw < 0.6;

    double money = (t.valuePerShare > 0 ? t.valuePerShare : price * t.multiplier) * double(quantity);
    if (t.index && !extended)
        tradedByConstituents(t, q, &quantity, &money);
    addToSessionFigures(q, int(session), extended, price, price, price, price, quantity, money, 1);
    if (!extended) {
        q.lastTradeMs = std::max(q.lastTradeMs, ms);
        if (!neutral)
            (buy ? q.buyVolume : q.sellVolume) += quantity;
    }
    // The book around the trade: a buy took the best ask, a sell hit the best bid.
    placeBookAround(q, t, price, buy);
    if (manual)
        m_market.setLastPrice(q.code, price);
    else if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }

    addTradeToMinute(q, ms - ms % kMinuteMs, int(session), price, quantity, money);

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(m_clock->local(t.market, ms).minute, m_clock->local(t.market, ms).msInMinute);
    tick.price = price;
    tick.quantity = quantity;
    tick.side = neutral ? QStringLiteral("O") : buy ? QStringLiteral("A") : QStringLiteral("V");
    tick.session = int(session);
    q.ticks.push_back(tick);
    if (q.ticks.front().msecs < ms - kTicksKeptMs - kMinuteMs)
        foldTicksBefore(q, ms - kTicksKeptMs);
    while (q.ticks.size() > kTickDayCap)
        q.ticks.pop_front();
    hear(q.code, tick);
}

} // namespace backend
