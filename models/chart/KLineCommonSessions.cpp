// The trading-session table and the trading-time tests built on it. Hong Kong, A-share and
// Singapore rows are UTC+8 wall-clock times; US rows are New York times except the futures types
// quoted on Chicago time (CommonTools::isMidUSTime). The tests read the server clock.
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockItem.h"

#include <QTimeZone>

#include <cmath>
#include <initializer_list>

namespace {

using Day = KLineCommon::TradingDay;
using Session = KLineCommon::TradingSession;

// Sessions keep the order they are listed in, and isTradingDayOverDay-style checks on the first
// and last entry rely on it. The list must fit the fixed sessions array, as nothing checks its
// length here. minuteCount is stored as given, not computed from the sessions.
Day day(qint64 minuteCount, std::initializer_list<Session> sessions)
{
    Day d;
    for (const Session& s : sessions)
        d.sessions[size_t(d.count++)] = s;
    d.minuteCount = minuteCount;
    return d;
}

Day aShareDay(bool isAKCB)
{
    // The count is the session minutes plus one: 120 + 120 + 1 = 241 for the 15:00 close and 120 +
    // 150 + 1 = 271 for the 15:30 close.
    return isAKCB ? day(271, {{9, 30, 11, 30}, {13, 0, 15, 30}}) : day(241, {{9, 30, 11, 30}, {13, 0, 15, 0}});
}

// A session whose end is earlier than its start runs past midnight and is listed first, because
// the trading day opens with it. For type 1000, 17:15 to 03:00 is 585 minutes, and with 165 and
// 210 that makes 960; some other rows add one more minute, such as 376 for 165 + 210.
Day hongKongDay(qint64 t, const KLineCommon::SessionRules& rules)
{
    switch (t) {
    case 1000: case 1002: return day(960, {{17, 15, 3, 0}, {9, 15, 12, 0}, {13, 0, 16, 30}});
    case 1200: case 1202: return day(376, {{9, 15, 12, 0}, {13, 0, 16, 30}});
    case 1201: case 1208: return day(1065, {{19, 15, 3, 0}, {8, 30, 18, 30}});
    case 1203: return day(361, {{9, 30, 12, 0}, {13, 0, 16, 30}});
    case 1204: return day(1065, {{17, 15, 3, 0}, {8, 30, 16, 30}});
    case 1205: case 1206: return day(1035, {{17, 15, 3, 0}, {9, 0, 16, 30}});
    case 1207: return day(1050, {{14, 30, 3, 0}, {8, 45, 13, 45}});
    default: break;
    }
    // Reached only by types without a row of their own above, so the pre-IPO flag never changes
    // those rows.
    if (rules.greyMarketRows && rules.isPreIpo)
        return rules.isEarlyClose ? day(135, {{14, 15, 16, 30}}) : day(135, {{16, 15, 18, 30}});
    return day(331, {{9, 30, 12, 0}, {13, 0, 16, 0}});
}

// A type without a row gives no day at all, unlike Hong Kong, where unknown types fall back to the
// ordinary stock day.
std::optional<Day> singaporeDay(qint64 t)
{
    switch (t) {
    case 4200: case 4205: return day(1201, {{16, 45, 5, 15}, {9, 0, 16, 30}});
    case 4201: return day(1231, {{17, 35, 5, 15}, {8, 30, 17, 20}});
    case 4202: return day(1291, {{15, 10, 5, 15}, {7, 30, 14, 55}});
    case 4203: return day(1216, {{14, 0, 5, 15}, {8, 45, 13, 45}});
    case 4204: return day(1200, {{16, 15, 5, 15}, {9, 0, 16, 0}});
    case 4206: return day(1296, {{20, 15, 5, 15}, {7, 25, 20, 0}});
    case 4207: return day(605, {{7, 55, 18, 0}});
    case 4208: return day(1291, {{18, 15, 5, 15}, {7, 25, 17, 55}});
    case 4209: return day(1290, {{19, 50, 5, 15}, {7, 25, 19, 30}});
    default: return std::nullopt;
    }
}

// The server's time now as the status bar shows it: the clock's shown time, which runs at the
// server clock's own pace between two time answers (the tick-counted fields fall behind a fast
// server clock). None before the clock's first reading.
QDateTime shownServerTime()
{
    const QDateTime shown = QVTimestamper::shareTimestamper().displayedTime();
    // Years outside 1000 to 9999 are treated like no reading, so callers need only test isValid.
    if (!shown.isValid() || shown.date().year() < 1000 || shown.date().year() > 9999)
        return {};
    return shown;
}

// The server's time now on an exchange's wall clock. Before the clock's first reading it stands
// at midnight of no day, as the clock's empty fields did.
struct WallClock {
    QDate date;
    QTime time{0, 0};
};
WallClock marketNow(const QTimeZone& zone)
{
    const QDateTime shown = shownServerTime();
    if (!shown.isValid())
        return {};
    // Date and time are taken from one converted moment, so they cannot disagree around midnight
    // in the target zone.
    const QDateTime local = shown.toTimeZone(zone);
    return {local.date(), local.time()};
}

// Type 2275 trades from Sunday 18:01 New York time; on other evenings it reopens at 20:01.
Day usFutures2275()
{
    const WallClock ny = marketNow(QVTimestamper::newYorkZone());
    const int w = KLineCommon::getWeekBy(ny.date.year(), ny.date.month(), ny.date.day());
    const qint64 hm = ny.time.hour() * 60 + ny.time.minute();
    const qint64 cut = 19 * 60 + 45;
    // The longer day is chosen for one 24-hour span that crosses midnight, hence two tests: from
    // 19:45 (minute 1185) when w is 0 or above 6, and until 19:45 when w is 1.
    if (((w == 0 || w > 6) && hm >= cut) || (w == 1 && hm < cut))
        return day(1380, {{18, 1, 17, 0}});
    return day(1260, {{20, 1, 17, 0}});
}

// Rows are tried from top to bottom and the first match wins. Where sessions start one minute past
// the hour or half hour, the count has one extra minute per session: 19:01 to 07:45 is 764 and
// 08:31 to 13:20 is 289, which gives 1055.
Day usFuturesDay(qint64 t)
{
    auto in = [t](qint64 a, qint64 b) { return t >= a && t <= b; };
    if (in(2200, 2207) || in(2210, 2211)) return day(1380, {{18, 1, 17, 0}});
    if (in(2208, 2209)) return day(1380, {{17, 1, 16, 0}});
    if (in(2212, 2224)) return day(1380, {{17, 0, 16, 0}});
    if (in(2225, 2228) || t == 2230 || in(2240, 2243)) return day(1055, {{19, 1, 7, 45}, {8, 31, 13, 20}});
    if (t == 2229) return day(410, {{19, 1, 21, 0}, {8, 31, 13, 20}});
    if (t == 2231) return day(365, {{9, 1, 15, 5}});
    if (in(2232, 2234)) return day(275, {{8, 31, 13, 5}});
    if (t == 2235) return day(1040, {{21, 1, 14, 20}});
    if (t == 2236) return day(570, {{3, 31, 13, 0}});
    if (t == 2237) return day(555, {{4, 16, 13, 30}});
    if (t == 2238) return day(525, {{4, 46, 13, 30}});
    if (t == 2239) return day(360, {{8, 1, 14, 0}});
    // Both types also lie inside the 2244 to 2264 range tested next, so this line must stay ahead
    // of it; they get 1380 minutes instead of 1381.
    if (t == 2252 || t == 2262) return day(1380, {{18, 0, 17, 0}});
    // 2253 and 2254 are left out here so that they reach their own 17:00 row further down.
    if (in(2244, 2264) && t != 2253 && t != 2254) return day(1381, {{18, 0, 17, 0}});
    if (t == 2274) return day(1381, {{18, 0, 17, 0}});
    if (in(2253, 2254)) return day(1380, {{17, 0, 16, 0}});
    if (in(2265, 2272)) return day(1381, {{17, 0, 16, 0}});
    if (t == 2273) return day(1380, {{17, 1, 16, 0}});
    if (t == 2275) return usFutures2275();
    if (in(2276, 2284)) return day(1380, {{17, 0, 16, 0}});
    return day(1381, {{17, 0, 16, 0}}); // 2285 to 4199
}

Day usRegular() { return day(390, {{9, 30, 16, 0}}); }
Day usOvernight() { return day(480, {{20, 0, 4, 0}}); }

Day usDay(qint64 t, const KLineCommon::SessionRules& rules)
{
    // Futures and the three fixed types below are settled before the view is read, so usTimeType
    // has no effect on them.
    if (CommonTools::isUSFuturesType(int(t)))
        return usFuturesDay(t);
    if (t == 203)
        return day(765, {{3, 15, 9, 15}, {9, 30, 16, 15}});
    if (t == 801 || t == 802)
        return day(405, {{9, 30, 16, 15}});
    const qint64 view = rules.usTimeType;
    if (view == 1)
        return usRegular();
    // When the right is required but absent, view 3 falls through and ends in the regular day or
    // the full 960-minute day.
    if (view == 3 && (!rules.overnightNeedsRight || rules.supportOverNight))
        return usOvernight();
    // A value set by the caller wins, even if it is false; the lookup by stock type runs only when
    // none was set.
    const bool beforeAfter =
        rules.supportBeforeAfter ? *rules.supportBeforeAfter : KLineCommon::supportBeforeAfter(2, t);
    if (!beforeAfter)
        return usRegular();
    switch (view) {
    case 0: return day(330, {{4, 0, 9, 30}});
    case 2: return day(240, {{16, 0, 20, 0}});
    // The after-hours session comes first, so the row runs from 16:00 round to the next 16:00: 240
    // + 330 + 390 = 960 minutes.
    default: return day(960, {{16, 0, 20, 0}, {4, 0, 9, 30}, {9, 30, 16, 0}});
    }
}

// Whole minutes from a start to a moment, rounded up.
qint64 minutesUp(const QDateTime& from, const QDateTime& to)
{
    // 61 seconds give 2. Moments before the start round towards zero, so 90 seconds early gives -1
    // and 30 seconds early gives 0.
    return qint64(std::ceil(double(from.secsTo(to)) / 60.0));
}

} // namespace

// Each market reads just the rules that concern it. Hong Kong, A-share and US always yield a day;
// an unknown market or an unlisted Singapore type yields none, so callers must test the result.
std::optional<KLineCommon::TradingDay> KLineCommon::tradingDay(qint64 marketType, qint64 stockType,
                                                               const SessionRules& rules)
{
    switch (marketType) {
    case 0: return hongKongDay(stockType, rules);
    case 1: return aShareDay(rules.isAKCB);
    case 2: return usDay(stockType, rules);
    case 3: return singaporeDay(stockType);
    default: return std::nullopt;
    }
}

std::optional<KLineCommon::TradingDay> KLineCommon::_tradingTimePeriod(qint64 marketType, qint64 stockType,
                                                                      qint64 usTimeType, bool isAKCB,
                                                                      bool isEarlyClose, bool isPreIpo,
                                                                      qint64* minuteCount)
{
    SessionRules rules;
    rules.usTimeType = usTimeType;
    rules.isAKCB = isAKCB;
    rules.isEarlyClose = isEarlyClose;
    rules.isPreIpo = isPreIpo;
    const auto d = tradingDay(marketType, stockType, rules);
    // minuteCount may be null, and it keeps its old value when there is no day.
    if (d && minuteCount)
        *minuteCount = d->minuteCount;
    return d;
}

// Differs from _tradingTimePeriod in its rules: pre-IPO rows are off, the overnight view needs
// supportUSOverNight, and supportBfAft replaces the lookup by stock type.
std::optional<KLineCommon::TradingDay> KLineCommon::timeChartTradingTimePeriod(qint64 marketType, qint64 stockType,
                                                                              qint64 timeTradeType, bool isKcbCyb,
                                                                              bool supportBfAft,
                                                                              bool supportUSOverNight,
                                                                              qint64* maxCount)
{
    SessionRules rules;
    rules.usTimeType = timeTradeType;
    rules.isAKCB = isKcbCyb;
    rules.greyMarketRows = false;
    rules.overnightNeedsRight = true;
    rules.supportBeforeAfter = supportBfAft;
    rules.supportOverNight = supportUSOverNight;
    const auto d = tradingDay(marketType, stockType, rules);
    if (d && maxCount)
        *maxCount = d->minuteCount;
    return d;
}

bool KLineCommon::isInTradingDay(const TradingDay& day, int hour, int minute)
{
    const int now = hour * 60 + minute;
    for (const TradingSession& s : day) {
        const int start = s.startHour * 60 + s.startMinute;
        const int end = s.endHour * 60 + s.endMinute;
        const bool pastStart = now >= start;
        const bool beforeEnd = now < end;
        // The end minute is outside the session. When the end is not after the start, the session
        // wraps past midnight and either half is enough: for 17:15 to 03:00, 01:00 is minute 60,
        // below 180, so it counts as trading.
        if (start < end ? (pastStart && beforeEnd) : (pastStart || beforeEnd))
            return true;
    }
    return false;
}

// Compares the time of day only. Weekends and holidays are not considered here, so the callers ask
// isTradingDayForMarket first.
bool KLineCommon::_isTradingTimeForMarket(qint64 marketType, qint64 stockType, qint64 aMarketBlockType,
                                          qint64 usTimeType, bool isEarlyClose, bool isPreIpo)
{
    QTimeZone zone = QVTimestamper::beijingZone();
    // The zone must match the one the table row is written in, otherwise the hour comparison is
    // shifted.
    if (marketType == 2)
        zone = CommonTools::isMidUSTime(int(stockType)) ? QVTimestamper::chicagoZone() : QVTimestamper::newYorkZone();
    const QTime now = marketNow(zone).time;
    const bool isAKCB = aMarketBlockType == 301 || aMarketBlockType == 303;
    const auto d = _tradingTimePeriod(marketType, stockType, usTimeType, isAKCB, isEarlyClose, isPreIpo);
    return d && isInTradingDay(*d, now.hour(), now.minute());
}

bool KLineCommon::isTradingTimeWithMarketType(qint64 marketType, qint64 stockType, qint64 aMarketBlockType,
                                              bool isPreIpo)
{
    // Types with before and after hours trading return true here, without consulting the calendar
    // or the clock.
    if (supportBeforeAfter(marketType, stockType))
        return true;
    return QVTimestamper::shareTimestamper().isTradingDayForMarket(int(marketType))
        && _isTradingTimeForMarket(marketType, stockType, aMarketBlockType, isPreIpo);
}

bool KLineCommon::isTradingTime(const QVStockItem& stock, qint64 aMarketBlockType, bool isPreIpo)
{
    qint64 state = QVClientConfig::shareClientConfig().befAfterMarketType();
    // Every state not listed here is folded into -1, which the next test treats like -2 and 1.
    // State 9 passes both shortcuts and always reaches the calendar and session test.
    if (state != 1 && state != -2 && state != -3 && state != 9)
        state = -1;
    if (supportBeforeAfter(stock.marketType(), stock.stockType()) && (state == -1 || state == -2 || state == 1))
        return true;
    if (state == -3 && isUSOverNightStock(stock))
        return true;
    return QVTimestamper::shareTimestamper().isTradingDayForMarket(int(stock.marketType()))
        && _isTradingTimeForMarket(stock.marketType(), stock.stockType(), aMarketBlockType, isPreIpo);
}

bool KLineCommon::isTradingTimeOverDay(qint64 marketType, qint64 stockType)
{
    // The type is clamped before it is narrowed to int, so an oversized value cannot wrap round
    // into a futures type.
    if (!CommonTools::isFuturesType(int(qv::clampInt(stockType))))
        return false;
    const auto d = _tradingTimePeriod(marketType, stockType, 1, false, false, false);
    // An empty day must leave here, because the last session is read at count - 1.
    if (!d || d->count == 0)
        return false;
    const TradingSession& first = (*d)[0];
    const TradingSession& last = (*d)[d->count - 1];
    // A day that starts later on the clock than it ends must have begun on the previous date:
    // 17:15 to 16:30 is true, 09:15 to 16:30 is false. Equal times give false.
    return first.startHour > last.endHour || (first.startHour == last.endHour && first.startMinute > last.endMinute);
}

// Unlike marketNow, this always yields a valid moment. Its zone is not fixed, so the minute
// counters convert it themselves.
QDateTime KLineCommon::serverNow()
{
    const QDateTime at = shownServerTime();
    // Before the clock's first reading the device's moment stands in.
    return at.isValid() ? at : QDateTime::currentDateTimeUtc();
}

// Counts trading minutes since 09:30 with the lunch hour taken out: 10:00 gives 30, 12:30 stays at
// 150, 14:00 is 270 - 60 = 210, and after 16:00 it stays at 330. More than a minute before the
// open the result is negative, for example -30 at 09:00.
qint64 KLineCommon::minutesCountFromHKOpen(const QDateTime& now)
{
    const QDateTime local = now.toTimeZone(QVTimestamper::beijingZone());
    const QDateTime open(local.date(), QTime(9, 30), QVTimestamper::beijingZone());
    const qint64 n = minutesUp(open, local);
    // The opening moment itself already counts as the first minute.
    if (n == 0)
        return 1;
    if (n < 150)
        return n;
    if (n < 210)
        return 150;
    if (n <= 390)
        return n - 60;
    return 330;
}

// Plain minutes since 09:30 New York time on the current New York date, with no limit at either
// end: 09:00 gives -30, 09:30 gives 0 and 16:30 gives 420. Callers must bound the value themselves
// if they need a session position.
qint64 KLineCommon::minutesCountFromUSOpen(const QDateTime& now)
{
    const QDateTime local = now.toTimeZone(QVTimestamper::newYorkZone());
    const QDateTime open(local.date(), QTime(9, 30), QVTimestamper::newYorkZone());
    return minutesUp(open, local);
}

qint64 KLineCommon::getMinutesCountFromHKOpen()
{
    return minutesCountFromHKOpen(serverNow());
}

qint64 KLineCommon::getMinutesCountFromUSOpen()
{
    return minutesCountFromUSOpen(serverNow());
}
