// The live market's calendars and sessions: the timetables of its calendars with their exchanges'
// holidays and half days, the zone and calendar of a security, the session at a moment, a
// moment's trading day and the moments of a day's sessions. The clock (LiveClock.h) is made from
// these rules; the walk, the day rolls and the handlers read them through LiveMarket.
#include "backend/market/LiveClock.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"

#include <QTimeZone>

#include <array>

#include <algorithm>

namespace backend {

namespace {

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

} // namespace

namespace livemarket {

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

} // namespace livemarket

namespace {

// The minute a US futures calendar's day closes (its last session's end).
int usFuturesCloseMinute(int market)
{
    switch (market) {
    case LiveMarket::kUsFuturesEastern: return 1020;
    case LiveMarket::kUsFuturesCentral: return 960;
    default: return 800; // the grains, 13:20
    }
}

} // namespace

namespace livemarket {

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

} // namespace livemarket

namespace {

int usFuturesHalfDayClose(int calendar) { return calendar == LiveMarket::kUsFuturesEastern ? 780 : 720; }

} // namespace

namespace livemarket {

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

} // namespace livemarket

QTimeZone LiveMarket::zoneOf(int market)
{
    // Made once: a zone read by its name costs more than most of what a quote's moment asks
    // of it (every book, session and auction phase asks). Never destroyed: the clocks' shared
    // tables hold copies and may go after this function's statics at the program's end, and
    // the zones' last copy must not outlive Qt's own zone data.
    enum { kHongKong, kShanghai, kNewYork, kChicago, kSingapore };
    static const auto* const zones = new std::array<QTimeZone, 5>{
        QTimeZone("Asia/Hong_Kong"), QTimeZone("Asia/Shanghai"), QTimeZone("America/New_York"),
        QTimeZone("America/Chicago"), QTimeZone("Asia/Singapore")};
    switch (market) {
    case 0: return (*zones)[kHongKong];
    case 1: return (*zones)[kShanghai];
    case 2: return (*zones)[kNewYork];
    case kHkFutures: return (*zones)[kHongKong];
    case kHkGreyMarket: return (*zones)[kHongKong];
    case kUsFuturesEastern: return (*zones)[kNewYork];
    case kUsFuturesCentral:
    case kUsGrains: return (*zones)[kChicago];
    default: return (*zones)[kSingapore];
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

namespace livemarket {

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

} // namespace livemarket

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

} // namespace backend
