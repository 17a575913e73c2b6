/*
 * Registers the handlers that answer quote-connection requests on extended-hours quotes, trading
 * calendars, auction limits, futures main codes and condition-order eligibility, and supplies the
 * helpers that turn securities and quotes into message fields. A handler parses its payload, looks
 * up the security or the calendar day, reads the live market through the LivePushService child and
 * wraps the filled message. fillBfAf writes the shared extended-session fields, which fillPrePost
 * adjusts, the overnight handler copies and fillSimpleQuote embeds. The two calendar handlers
 * start from calendarDay and have to check its failure before using its other fields.
 */
#include "backend/market/TradeQuoteHandlers.h"

#include "backend/BackendServer.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/OrderBook.h"
#include "backend/push/LivePushService.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/warrants/WarrantTerms.h"

#include <optional>
#include "proto/basic_data.pb.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <cmath>

namespace backend {

namespace tradequotes {

namespace {

std::string tradeQuoteStd(const QString& t)
{
    return t.toStdString();
}

QString tradeQuoteText(const std::string& t)
{
    return QString::fromStdString(t);
}

// A previous close of zero or less gives "0.00" instead of a division by zero. Otherwise the text
// has two decimals and no plus sign: 110 against 100 gives "10.00", 95 against 100 gives "-5.00".
QString changePercent(double last, double preClose)
{
    return preClose > 0 ? QString::number((last - preClose) / preClose * 100, 'f', 2) : QStringLiteral("0.00");
}

// Newest tick of a session (none when none).
std::optional<LiveTick> newestTick(const LiveQuote& quote, int session)
{
    // Walks from the back, so the first match is the one added last. The tick is returned by value
    // and stays usable after the quote's list changes.
    for (auto it = quote.ticks.rbegin(); it != quote.ticks.rend(); ++it)
        if (LiveTick t = *it; t.session == session)
            return t;
    return std::nullopt;
}

// The first digit of the calendar key picks the zone. A key that starts with neither 2 nor 3, the
// empty one included, falls to Hong Kong.
QTimeZone zoneOfCalendar(const QString& calendar)
{
    if (calendar.startsWith(u'2'))
        return QTimeZone("America/New_York");
    if (calendar.startsWith(u'3'))
        return QTimeZone("Asia/Shanghai");
    return QTimeZone("Asia/Hong_Kong");
}

// Minutes count from midnight in the market's own zone, which lets one day's list reach into the
// days beside it without carrying a date.
struct Period {
    int type;        // 2 opening auction, 1 continuous, 9 closing auction, 8 closing auction of a half day,
                     // 6 night session, 4 US pre-market, 5 US after-hours
    int startMinute; // minutes after midnight of the day (negative: the evening before)
    int endMinute;   // may pass midnight (> 1440)
};

// There is no range check, and the tables rely on that: hm(27, 0) is 1620, 03:00 of the next day,
// and -hm(6, 0) is -360, 18:00 of the evening before.
constexpr int hm(int h, int m)
{
    return h * 60 + m;
}

// Trading periods of a calendar's market on a full or half trading day.
QList<Period> periodsOf(const QString& calendar, bool halfDay)
{
    // The midday break is expressed by the gap between two continuous periods, 12:00 to 13:00
    // here. A half day simply leaves out the afternoon period and puts its own closing auction
    // right after the morning.
    if (calendar == u"10000")
        return halfDay ? QList<Period>{{2, hm(9, 0), hm(9, 30)}, {1, hm(9, 30), hm(12, 0)}, {8, hm(12, 0), hm(12, 10)}}
                       : QList<Period>{{2, hm(9, 0), hm(9, 30)},
                                       {1, hm(9, 30), hm(12, 0)},
                                       {1, hm(13, 0), hm(16, 0)},
                                       {9, hm(16, 0), hm(16, 10)}};
    // A half day also drops the night session, type 6, which on a full day runs from 17:15 to
    // 03:00.
    if (calendar == u"10010")
        return halfDay ? QList<Period>{{1, hm(9, 15), hm(12, 30)}}
                       : QList<Period>{{1, hm(9, 15), hm(12, 0)}, {1, hm(13, 0), hm(16, 30)}, {6, hm(17, 15), hm(27, 0)}};
    if (calendar == u"20000")
        return halfDay ? QList<Period>{{4, hm(4, 0), hm(9, 30)}, {1, hm(9, 30), hm(13, 0)}, {5, hm(13, 0), hm(17, 0)}}
                       : QList<Period>{{4, hm(4, 0), hm(9, 30)}, {1, hm(9, 30), hm(16, 0)}, {5, hm(16, 0), hm(20, 0)}};
    // The general US futures day: a single period from 18:00 of the evening before.
    // CalendarDay::periods comes here only when no product calendar was found, as it otherwise
    // takes usFuturesPeriodsOf.
    if (calendar == u"21000")
        return {{1, -hm(6, 0), halfDay ? hm(13, 0) : hm(17, 0)}};
    if (calendar == u"30000")
        return halfDay ? QList<Period>{{2, hm(9, 15), hm(9, 25)}, {1, hm(9, 30), hm(11, 30)}}
                       : QList<Period>{{2, hm(9, 15), hm(9, 25)}, {1, hm(9, 30), hm(11, 30)}, {1, hm(13, 0), hm(15, 0)}};
    // An unknown calendar has no periods, which callers see as an empty list and not as an error.
    return {};
}

// A US futures product's periods: the sessions of its own exchange's trading day (from the evening
// before), in the zone of its clock; a half day closes at 13:00 New York (12:00 Chicago).
QList<Period> usFuturesPeriodsOf(int liveCalendar, bool halfDay)
{
    // The sessions are in the product's own clock, so the same closing moment is 13:00 on the
    // Eastern calendar and 12:00 on the others.
    const int halfClose = liveCalendar == LiveMarket::kUsFuturesEastern ? hm(13, 0) : hm(12, 0);
    QList<Period> out;
    // The bindings are copies, so cutting `to` below does not touch the calendar's own session
    // list.
    for (auto [from, to] : LiveMarket::tradingDaySessions(liveCalendar)) {
        // On a half day, a session that starts at or after the close is dropped and one that runs
        // across it is cut. With the Eastern close of 780, a session from -360 to 1020 becomes
        // -360 to 780, and one starting at 1080 disappears.
        if (halfDay) {
            if (from >= halfClose)
                continue;
            to = std::min(to, halfClose);
        }
        out.push_back({1, from, to});
    }
    return out;
}

// [["09:30","12:00","1"],["13:00","16:00","1"]]: the trading periods of a day as clock times with
// their period type, the JSON list the condition forms read.
QString sessionText(const QList<Period>& periods)
{
    QJsonArray parts;
    // Folds minutes outside the day back onto the clock. The remainder of a negative number is
    // negative in C++, hence the added 1440: -360 becomes 1080, "18:00", while 1620 becomes 180,
    // "03:00". The day itself is lost, so an end may read earlier than its start.
    auto clock = [](int minute) {
        minute = ((minute % 1440) + 1440) % 1440;
        return QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
    };
    // Auctions and US pre-market and after-hours periods are left out, which leaves types 1 and 6
    // of the tables above. A Hong Kong half day with three periods thus yields
    // [["09:30","12:00","1"]].
    for (const Period& p : periods)
        if (p.type != 2 && p.type != 8 && p.type != 9 && p.type != 4 && p.type != 5)
            parts.append(QJsonArray{clock(p.startMinute), clock(p.endMinute), QString::number(p.type)});
    return QString::fromUtf8(QJsonDocument(parts).toJson(QJsonDocument::Compact));
}

// Tries the three spellings in turn and takes the first that gives a real date. Text that fits
// none, such as "20270230", gives an invalid QDate, which calendarDay turns into a failure.
QDate parseDate(const QString& text)
{
    for (const char* format : {"yyyyMMdd", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

// Whether some security of the universe with this data type is a futures contract.
bool isFuturesDataType(const SimulatedMarket& market, const QString& dataType)
{
    // The first security with the data type decides for the whole type; the loop does not compare
    // it with later ones. A type that no security carries counts as not futures.
    for (const SimSecurity& sec : market.securities())
        if (sec.dataType == dataType)
            return isFutures(sec);
    return false;
}

} // namespace

// The pointer leads into the push service, which keeps ownership. It is looked up anew on each
// call, and callers have to handle null.
LiveMarket* liveMarketOf(BackendServer& server)
{
    auto* push = server.findChild<LivePushService*>();
    return push ? &push->live() : nullptr;
}

const LiveMarket* untradedMarketOf(BackendServer& server)
{
    auto* push = server.findChild<LivePushService*>();
    return push ? &push->untradedMarket() : nullptr;
}

EntitlementService* entitlementsOf(BackendServer& server)
{
    return server.findChild<EntitlementService*>();
}

bool isUsOption(const SimSecurity& sec)
{
    return sec.dataType == u"20003" || sec.dataType == u"20010" || sec.dataType == u"20011";
}

// Covers the US option types as well, so a caller does not need to ask isUsOption first.
bool isDerivative(const SimSecurity& sec)
{
    return isUsOption(sec) || sec.dataType == u"10003" || sec.dataType == u"10004" || sec.dataType == u"10016";
}

bool isFutures(const SimSecurity& sec)
{
    return sec.exchangeType == u"F";
}

// The exchange type alone is not enough: the data type has to be one of the two listed, which
// keeps US options out even when they share the market.
bool tradesUsExtendedHours(const SimSecurity& sec)
{
    return sec.market == 2 && sec.exchangeType == u"P" && (sec.dataType == u"20000" || sec.dataType == u"20002");
}

bool mayCarryConditionOrders(const SimSecurity& sec)
{
    static const QStringList exchanges{QStringLiteral("K"), QStringLiteral("P"), QStringLiteral("t"), QStringLiteral("v"),
                                       QStringLiteral("F")};
    return exchanges.contains(sec.exchangeType);
}

QString conditionOrderWarning(const SimSecurity& sec, const LiveQuote* quote)
{
    // Comes first because it needs no quote: a derivative gets its warning even when `quote` is
    // null.
    if (isDerivative(sec))
        return QStringLiteral("该证券为杠杆衍生产品，价格波动可能较大，条件单触发后的成交价可能与触发价相差较远");
    // The move counts in either direction: from a previous close of 50, both 45 and 55 reach the
    // limit. Without a quote or a positive previous close there is nothing to measure, and the
    // result is empty.
    if (quote && quote->preClose > 0 && std::abs(quote->last - quote->preClose) / quote->preClose >= 0.10)
        return QStringLiteral("该证券今日价格波动较大，条件单触发后的成交价可能与触发价相差较远");
    return {};
}

int languageIndexOf(const QString& lang)
{
    // Lower-casing lets "zh-Hant", "zh_HK" and "zh-tw" match alike. English is tested by prefix
    // before the others, so "en-HK" is English and not traditional Chinese.
    const QString l = lang.toLower();
    if (l.startsWith(u"en"))
        return 2;
    return l.contains(u"tw") || l.contains(u"hk") || l.contains(u"hant") ? 1 : 0;
}

// Unlike languageIndexOf, this matches upper and lower case exactly and looks for the tag anywhere
// in the agent text.
int agentLanguageIndex(const QString& userAgent)
{
    if (userAgent.contains(QLatin1String("LANG/en")))
        return 2;
    return userAgent.contains(QLatin1String("LANG/zh_HK")) || userAgent.contains(QLatin1String("LANG/zh_TW")) ? 1 : 0;
}

QString wordingIn(const Wording& wording, int language)
{
    // Clamping keeps the array access in bounds for any index: -1 gives the simplified Chinese
    // text and 5 the English one.
    return QString::fromUtf8(wording[std::clamp(language, 0, 2)]);
}

QString nameIn(const SimSecurity& sec, const QString& lang)
{
    const int language = languageIndexOf(lang);
    return language == 2 ? sec.nameEn : language == 1 ? sec.nameTw : sec.nameCn;
}

void fillBfAf(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders, HqBfAfDataVO* vo,
              bool overnightOnly)
{
    // True when an extended session has a trade to show. With overnightOnly, a pre-market or
    // after-hours trade does not count, and the quote falls back to the regular session's last
    // price.
    const bool extended = quote.extLast > 0 && (!overnightOnly || quote.extSession == int(LiveSession::Overnight));
    const double last = extended ? quote.extLast : quote.last;
    // The extended price is measured against its own reference, or against the regular last price
    // when it has none. Without an extended trade both values are quote.last, so the change comes
    // out as zero and the percentage as "0.00".
    const double reference = extended && quote.extPreClose > 0 ? quote.extPreClose : quote.last;
    int session = extended ? quote.extSession : 0;
    // With no extended trade yet, the running session is still reported if it is neither regular
    // nor closed. The session type can therefore be set while price and reference are equal;
    // outside extended hours it stays 0.
    if (!extended) {
        const LiveSession now = live.sessionOf(quote.clock, live.now());
        if (now != LiveSession::Regular && now != LiveSession::Closed)
            session = int(now);
    }
    vo->set_securitycode(tradeQuoteStd(quote.code));
    vo->set_lastprice(tradeQuoteStd(LiveMarket::priceText(last, quote.market)));
    vo->set_precloseprice(tradeQuoteStd(LiveMarket::priceText(reference, quote.market)));
    vo->set_highandlow(tradeQuoteStd(LiveMarket::priceText(last - reference, quote.market)));
    vo->set_highandlowlimited(tradeQuoteStd(changePercent(last, reference)));
    vo->set_mkttype(session);
    // The best levels of the session's book, as its book pushes show them beside the answer.
    const BestQuote best = extendedBestQuoteOf(quote, live, orders, overnightOnly ? int(LiveSession::Overnight) : session);
    // Both sides come from one BestQuote. With overnightOnly that is the overnight book's,
    // whatever session type was written above.
    vo->set_askprice(tradeQuoteStd(LiveMarket::priceText(best.ask, quote.market)));
    vo->set_askvol(tradeQuoteStd(QString::number(best.askVol)));
    vo->set_bidprice(tradeQuoteStd(LiveMarket::priceText(best.bid, quote.market)));
    vo->set_bidvol(tradeQuoteStd(QString::number(best.bidVol)));
    vo->set_lotsize(tradeQuoteStd(QString::number(quote.lotSize)));
    // The time is written only when an extended trade is being shown and its tick is found;
    // otherwise the field stays unset, so that no time of a regular trade appears beside an
    // extended-session quote.
    if (const std::optional<LiveTick> t = extended ? newestTick(quote, quote.extSession) : std::nullopt)
        vo->set_tradetime(tradeQuoteStd(t->time));
}

void fillPrePost(const LiveQuote& quote, const LiveMarket& live, const QList<SimOrder>& orders, HqBfAfDataVO* vo)
{
    // Fills everything first, because the session type it writes decides whether the rest is
    // needed. When that is overnight, the price, change, session and time fields are replaced
    // below; code, bid, ask and lot size stay as written here.
    fillBfAf(quote, live, orders, vo);
    if (vo->mkttype() != int(LiveSession::Overnight))
        return;
    // While the overnight session trades, the pre/post quote is the after-hours session's, as it
    // ended at 20:00 (its last trade, else the regular close): the overnight quote has its own.
    const std::optional<LiveTick> t = newestTick(quote, int(LiveSession::AfterHours));
    const LiveMinute* minute = nullptr; // a replayed session has minutes without ticks
    if (!t)
        for (auto it = quote.minutes.crbegin(); it != quote.minutes.crend() && !minute; ++it)
            if (it->session == int(LiveSession::AfterHours) && it->volume > 0)
                minute = &*it;
    // Falls from tick to minute close to the regular last price; in the last case the change is
    // zero. With a regular last of 200 and an after-hours tick of 202, the change is 2 and the
    // percentage "1.00".
    const double last = t ? t->price : minute ? minute->close : quote.last;
    const double reference = quote.last;
    vo->set_lastprice(tradeQuoteStd(LiveMarket::priceText(last, quote.market)));
    vo->set_precloseprice(tradeQuoteStd(LiveMarket::priceText(reference, quote.market)));
    vo->set_highandlow(tradeQuoteStd(LiveMarket::priceText(last - reference, quote.market)));
    vo->set_highandlowlimited(tradeQuoteStd(changePercent(last, reference)));
    vo->set_mkttype(int(LiveSession::AfterHours));
    // The time follows the same choice as the price: the tick's own time, or the start of the
    // minute in New York time. With neither, the field has to be cleared, as fillBfAf may have put
    // the overnight trade's time there.
    if (t)
        vo->set_tradetime(tradeQuoteStd(t->time));
    else if (minute)
        vo->set_tradetime(tradeQuoteStd(QDateTime::fromMSecsSinceEpoch(minute->startMs, QTimeZone("America/New_York"))
                                            .toString(QStringLiteral("HH:mm:ss"))));
    else
        vo->clear_tradetime();
}

QString premiumOrDiscountText(const SimSecurity& sec, const LiveQuote& quote, const LiveMarket& live)
{
    // The continuous current-month codes ("999010.HK") are futures by data type alone.
    const bool futures = isFutures(sec) || sec.dataType == u"10009" || sec.dataType == u"10010" || sec.dataType == u"10011";
    // A contract may list several followed securities; the first one serves as its index.
    if (!futures || sec.follows.isEmpty())
        return {};
    const LiveQuote* index = live.quote(sec.follows.front().first);
    if (!index)
        return {};
    // Before the first trade of the day the previous close stands in, for the index and the
    // contract separately. If either still has no positive price, the result is empty rather than
    // a misleading distance.
    const auto lastOf = [](const LiveQuote& q) { return q.last > 0 ? q.last : q.preClose; };
    if (lastOf(*index) <= 0 || lastOf(quote) <= 0)
        return {};
    // An index at 20000 and a contract at 19950 give "50.00", a discount; a contract at 20030
    // gives "-30.00", a premium.
    return QString::number(lastOf(*index) - lastOf(quote), 'f', 2);
}

// Also used for price differences, so that a change has the same decimals as the prices it comes
// from.
QString simpleQuotePriceText(double price, const SimSecurity& sec, const LiveQuote& quote)
{
    // A futures contract's prices in its tick's decimals (a Hong Kong index future's 6175, not a
    // share's 6175.000), as its own quotes write them; a share's in its market's.
    if (futures::isFutures(sec))
        return LiveMarket::priceText(price, sec);
    return LiveMarket::priceText(price, quote.market);
}

// Adds to a row the caller owns. Optional parts, the basis and the extended-session block, are
// left unset when they do not apply, so a reader can tell absence from a zero.
void fillSimpleQuote(const SimSecurity& sec, const LiveQuote& quote, const LiveMarket& live,
                     const QList<SimOrder>& orders, bool realTime, bool overnightEnabled, SimpleBysecurityCodesVO* vo)
{
    vo->set_securitycode(tradeQuoteStd(sec.code));
    vo->set_name(tradeQuoteStd(sec.nameCn));
    vo->set_datatype(tradeQuoteStd(sec.dataType));
    vo->set_lastprice(tradeQuoteStd(simpleQuotePriceText(quote.last, sec, quote)));
    vo->set_precloseprice(tradeQuoteStd(simpleQuotePriceText(quote.preClose, sec, quote)));
    vo->set_highandlow(tradeQuoteStd(simpleQuotePriceText(quote.last - quote.preClose, sec, quote)));
    vo->set_highandlowlimited(tradeQuoteStd(changePercent(quote.last, quote.preClose)));
    // Holds the same percentage as the field before it; no turnover figure is put here.
    vo->set_highandlowlimitedorturnover(tradeQuoteStd(changePercent(quote.last, quote.preClose)));
    vo->set_turnover(tradeQuoteStd(QString::number(quote.turnover, 'f', 2)));
    vo->set_status(tradeQuoteStd(QStringLiteral("0")));
    vo->set_statusdescr(tradeQuoteStd(QStringLiteral("正常交易")));
    vo->set_isrealtime(realTime ? "1" : "0");
    vo->set_lotsize(tradeQuoteStd(QString::number(quote.lotSize)));
    // The step is asked for at the last price, since the step may depend on the price level.
    vo->set_ticksize(tradeQuoteStd(QString::number(LiveMarket::tickStep(quote, quote.last))));
    vo->set_isvalid("1");
    vo->set_istodaylisting(warrants::listedToday(sec, live) ? "1" : "0");
    if (const QString basis = premiumOrDiscountText(sec, quote, live); !basis.isEmpty())
        vo->set_premiumordiscount(tradeQuoteStd(basis));
    // mutable_hqbfafdata creates the nested message, so it is called only once there is an
    // extended trade to show. A trade from the overnight session needs overnightEnabled too;
    // pre-market and after-hours trades do not.
    if (tradesUsExtendedHours(sec) && quote.extLast > 0
        && (quote.extSession != int(LiveSession::Overnight) || overnightEnabled))
        fillBfAf(quote, live, orders, vo->mutable_hqbfafdata());
}

// Goes through JSON text, as protobuf has no direct way into Qt's types. A message that cannot be
// printed gives an empty object, the same as one with no fields set.
QJsonObject toJson(const google::protobuf::Message& message)
{
    google::protobuf::util::JsonPrintOptions options;
    // Without this option the printer would turn names with underscores into lowerCamelCase.
    options.preserve_proto_field_names = true;
    std::string json;
    if (!google::protobuf::util::MessageToJsonString(message, &json, options).ok())
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

// The first digit names the market and the flag picks its stock or futures calendar: "20003"
// without the flag gives "20000", with it "21000". Types starting with 3 have one calendar, so the
// flag has no effect there.
QString calendarOf(const QString& dataType, bool futures)
{
    if (dataType.startsWith(u'1'))
        return futures ? QStringLiteral("10010") : QStringLiteral("10000");
    if (dataType.startsWith(u'2'))
        return futures ? QStringLiteral("21000") : QStringLiteral("20000");
    if (dataType.startsWith(u'3'))
        return QStringLiteral("30000");
    return {};
}

// The trading calendar of a data type's market and the day a date text names (today in that
// market when the text is empty); `failure` is set when there is no such calendar or day.
struct CalendarDay {
    QString calendar;
    QDate date;
    // Not owned. It is null when the data type has no calendar or the entitlement service is
    // absent, and in both cases `failure` is set.
    EntitlementService* calendars = nullptr;
    // When set, it is the finished answer to send back, and the caller should return it without
    // reading `date` or `calendars`.
    std::optional<tradeanswers::Answer> failure;
    // A US futures product's own sessions (the live market's calendar of its main code; -1: the
    // market's periods).
    int liveCalendar = -1;
    // Takes the product's own sessions when it has a live calendar, else the market's table.
    // zone() makes the same choice, and the two have to agree because the minutes are counted from
    // midnight in that zone.
    QList<Period> periods(bool halfDay) const
    {
        return liveCalendar >= 0 ? usFuturesPeriodsOf(liveCalendar, halfDay) : periodsOf(calendar, halfDay);
    }
    QTimeZone zone() const { return liveCalendar >= 0 ? LiveMarket::zoneOf(liveCalendar) : zoneOfCalendar(calendar); }
};

CalendarDay calendarDay(BackendServer& server, const SimulatedMarket& market, const QString& dataType,
                        const QString& dateText, const tradeanswers::Answer& notReady)
{
    CalendarDay d;
    d.calendar = calendarOf(dataType, isFuturesDataType(market, dataType));
    // The first futures contract with this data type gives its exchange's calendar to the whole
    // type. If none is found, liveCalendar stays -1 and the general periods apply.
    if (d.calendar == u"21000") // each US product trades its own exchange's hours
        for (const SimSecurity& sec : market.securities())
            if (sec.dataType == dataType && isFutures(sec)) {
                d.liveCalendar = LiveMarket::calendarOf(sec);
                break;
            }
    if (d.calendar.isEmpty()) {
        d.failure = tradeanswers::fail(1, QStringLiteral("该市场没有交易日历: %1").arg(dataType));
        return d;
    }
    d.calendars = entitlementsOf(server);
    if (!d.calendars) {
        d.failure = notReady;
        return d;
    }
    // A given text is taken as a date as it stands, without moving it to a trading day. Only a
    // blank one asks a clock: the product's trading day if that opens the evening before, else the
    // calendar's today.
    if (!dateText.trimmed().isEmpty())
        d.date = parseDate(dateText);
    else if (d.liveCalendar >= 0 && LiveMarket::opensTheEveningBefore(d.liveCalendar))
        // A product whose trading day opens the evening before is on the next day from that
        // evening on (New York's evening of the 29th trades the 30th).
        d.date = LiveMarket::tradingDayOf(d.liveCalendar, QDateTime::fromMSecsSinceEpoch(d.calendars->nowMs()));
    else
        d.date = d.calendars->today(d.calendar);
    // Catches text that parseDate could not read, before callers hand the date to the calendar
    // service.
    if (!d.date.isValid())
        d.failure = tradeanswers::fail(1, QStringLiteral("日期无效: %1").arg(dateText));
    return d;
}

} // namespace tradequotes

namespace {
// The listed month contract a continuous month code ("999010.HK") quotes now; none for any
// other security.
const SimSecurity* continuousMonthOf(BackendServer& server, const SimulatedMarket& market, const SimSecurity& sec)
{
    // The prefix test saves the live market lookup for all other codes. sameQuoteAs is a callable
    // that may not be set yet, so it is tested before the call.
    const LiveMarket* live = sec.code.startsWith(u"9990") ? tradequotes::liveMarketOf(server) : nullptr;
    if (!live || !live->sameQuoteAs)
        return nullptr;
    const QString month = live->sameQuoteAs(sec.code);
    // A code that maps to nothing or to itself is no continuous month. The result may also be null
    // when the market does not list the month, and the caller then treats the code like any other.
    return month.isEmpty() || month == sec.code ? nullptr : market.find(month);
}
} // namespace

// The handlers outlive this call. They hold the server by pointer and its market by reference, so
// both have to live as long as the registrations, while the prepared answers are copied in. The
// live market is looked up inside the handlers, per request, because it may not exist yet at
// registration.
void installTradeQuoteHandlers(BackendServer& server)
{
    using namespace tradequotes;
    using namespace tradeanswers;
    SocketService& sockets = server.sockets();
    SimulatedMarket& market = server.market();
    BackendServer* srv = &server;
    const Answer unknown = fail(1, QStringLiteral("证券不存在"));
    const Answer notReady = fail(1, QStringLiteral("行情服务尚未就绪"));

    // Securities a condition order may be placed on: the security itself when it may carry them.
    sockets.registerHandler(HqQueryCondOrderSecurityRequestMsgType, [&market, unknown](const Request& r) {
        const auto req = payloadOf<HqQueryCondOrderSecurityRequest>(r);
        const SimSecurity* sec = req ? market.find(tradeQuoteText(req->securitycode())) : nullptr;
        if (!sec)
            return unknown;
        auto m = std::make_shared<HqQueryCondOrderSecurityResponse>();
        // A known security that may not carry condition orders is not an error: it gets a
        // successful answer with an empty list. An unknown code or unreadable payload gets
        // `unknown` above.
        if (mayCarryConditionOrders(*sec)) {
            HqCondSecurityVO* vo = m->add_data();
            vo->set_securitycode(tradeQuoteStd(sec->code));
            vo->set_name(tradeQuoteStd(nameIn(*sec, tradeQuoteText(req->lang()))));
            vo->set_datatype(tradeQuoteStd(sec->dataType));
        }
        return withPayload(m);
    });

    // The next trading days (today included) of the market of a data type, at most `limit`.
    sockets.registerHandler(HqTradeTimeMsgType, [srv, &market, notReady](const Request& r) {
        const auto req = payloadOf<HqQueryTradeTimeRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("缺少交易时间请求"));
        const QString dataType = tradeQuoteText(req->datatype());
        const CalendarDay start = calendarDay(*srv, market, dataType, tradeQuoteText(req->starttime()), notReady);
        if (start.failure)
            return *start.failure;
        const QString& calendar = start.calendar;
        EntitlementService* calendars = start.calendars;
        const QDate from = start.date;
        bool ok = false;
        // Text that is no number, or a number of zero or less, means 60 days; larger requests are
        // cut to 366. So "abc" and "0" give 60, and "500" gives 366.
        int limit = tradeQuoteText(req->limit()).toInt(&ok);
        limit = ok && limit > 0 ? qMin(limit, 366) : 60;
        QList<QPair<QString, QString>> days;
        if (!calendars->tradeDays(calendar, from, limit, &days))
            return fail(1, QStringLiteral("该市场没有交易日历: %1").arg(dataType));
        auto m = std::make_shared<HqTradeTimeResponse>();
        for (const auto& [day, flag] : days) {
            HqTradeTimeVO* vo = m->add_data();
            vo->set_date(tradeQuoteStd(day));
            // The flag "0" marks a half day, so the shortened periods are listed for that date.
            vo->set_time(tradeQuoteStd(sessionText(start.periods(flag == u"0"))));
        }
        return withPayload(m);
    });

    // The current contract of a US or Singapore futures main code: its front listed month
    // ("ESmain" -> "ES2703" once the December contract has expired, "NKmain" -> "NK2701" by Hong
    // Kong's futures day). Hong Kong main codes trade as contracts of their own.
    sockets.registerHandler(HqUsFuturesMainCodeTransformRequestMsgType, [srv, &market](const Request& r) {
        const auto req = payloadOf<HqUsFuturesMainCodeTransformRequest>(r);
        const QString mainCode = req ? tradeQuoteText(req->maincode()) : QString();
        const SimSecurity* sec = market.find(mainCode);
        // A continuous month code ("999010.HK") stands for the month contract it quotes now.
        if (const SimSecurity* month = sec ? continuousMonthOf(*srv, market, *sec) : nullptr) {
            auto m = std::make_shared<HqUsFuturesMainCodeTransformResponse>();
            m->set_maincode(tradeQuoteStd(mainCode));
            m->set_securitycode(tradeQuoteStd(month->code));
            m->set_stockname(tradeQuoteStd(nameIn(*month, tradeQuoteText(req->lang()))));
            m->set_datatype(tradeQuoteStd(month->dataType));
            return withPayload(m);
        }
        // Past the continuous codes, a code must be a futures contract of market 2 or 3 and end in
        // "main". Anything else, an unknown code included, gets the dedicated main-code error
        // instead of the general code 1.
        if (!sec || !isFutures(*sec) || (sec->market != 2 && sec->market != 3) || !mainCode.endsWith(u"main"))
            return fail(kUnknownMainCode, QStringLiteral("未找到该主连合约: %1").arg(mainCode));
        const LiveMarket* live = liveMarketOf(*srv);
        // The live market's clock is preferred, so that the month follows the simulated time.
        // Without a live market the system clock is used, and the request can still be answered.
        const QDateTime now = live ? live->now() : QDateTime::currentDateTimeUtc();
        const QString contract = futures::usContractCode(*sec, futures::listingDay(*sec, now));
        // The last four characters are the contract's year and month: "ES2703" gives "2703".
        const QString month = contract.right(4);
        auto m = std::make_shared<HqUsFuturesMainCodeTransformResponse>();
        m->set_maincode(tradeQuoteStd(mainCode));
        m->set_securitycode(tradeQuoteStd(contract));
        if (const SimSecurity* listed = market.find(contract)) {
            m->set_stockname(tradeQuoteStd(nameIn(*listed, tradeQuoteText(req->lang()))));
            m->set_datatype(tradeQuoteStd(listed->dataType));
        } else {
            // The month contract is not in the universe, so its name is built from the main code's
            // by replacing the tag with the month. The English tag includes its leading space,
            // which has to be put back: "X MAIN" becomes "X 2703", while the Chinese tags are
            // replaced without one.
            QString name = nameIn(*sec, tradeQuoteText(req->lang()));
            for (const char* tag : {"主连", "主連", " MAIN"})
                name.replace(QString::fromUtf8(tag), tag[0] == ' ' ? u' ' + month : month);
            m->set_stockname(tradeQuoteStd(name));
            m->set_datatype(tradeQuoteStd(sec->dataType));
        }
        return withPayload(m);
    });

    // US pre-market / after-hours quote.
    sockets.registerHandler(HqBfAfDataRequestMsgType, [srv, &market, unknown, notReady](const Request& r) {
        const auto req = payloadOf<HqBfAfDataRequest>(r);
        const SimSecurity* sec = req ? market.find(tradeQuoteText(req->securitycode())) : nullptr;
        if (!sec)
            return unknown;
        // Tests the market alone, so US securities that do not trade overnight are answered here
        // too, unlike in the overnight handler below.
        if (sec->market != 2)
            return fail(1, QStringLiteral("仅美股提供盘前盘后行情"));
        const LiveMarket* live = liveMarketOf(*srv);
        const LiveQuote* quote = live ? live->quote(sec->code) : nullptr;
        if (!quote)
            return notReady;
        auto m = std::make_shared<HqBfAfDataResponse>();
        fillPrePost(*quote, *live, srv->orders().orders(), m->mutable_data());
        return withPayload(m);
    });

    // US overnight quote.
    sockets.registerHandler(HqOvernightDataRequestMsgType, [srv, &market, unknown, notReady](const Request& r) {
        const auto req = payloadOf<HqOvernightDataRequest>(r);
        const SimSecurity* sec = req ? market.find(tradeQuoteText(req->securitycode())) : nullptr;
        if (!sec)
            return unknown;
        if (!tradesUsExtendedHours(*sec))
            return fail(1, QStringLiteral("该证券不支持夜盘交易"));
        const LiveMarket* live = liveMarketOf(*srv);
        const LiveQuote* quote = live ? live->quote(sec->code) : nullptr;
        if (!quote)
            return notReady;
        // A scratch message: the overnight response has the same fields but is another type, so
        // they are copied across one by one.
        HqBfAfDataVO bfAf;
        fillBfAf(*quote, *live, srv->orders().orders(), &bfAf, true);
        auto m = std::make_shared<HqOvernightDataResponse>();
        m->set_securitycode(bfAf.securitycode());
        m->set_lastprice(bfAf.lastprice());
        m->set_precloseprice(bfAf.precloseprice());
        m->set_highandlow(bfAf.highandlow());
        m->set_highandlowlimited(bfAf.highandlowlimited());
        // Set to overnight whatever fillBfAf found. If the session has had no trade, the answer
        // shows the regular last price with a change of "0.00", and the trade time is empty.
        m->set_mkttype(int(LiveSession::Overnight));
        m->set_askprice(bfAf.askprice());
        m->set_askvol(bfAf.askvol());
        m->set_bidprice(bfAf.bidprice());
        m->set_bidvol(bfAf.bidvol());
        m->set_lotsize(bfAf.lotsize());
        m->set_tradetime(bfAf.tradetime());
        // The security's status ("1" would read suspended): the simulated overnight market
        // suspends none.
        m->set_status("0");
        return withPayload(m);
    });

    // Hong Kong auction price limits, centred on the auction's reference price: from 09:00 to the
    // open the pre-opening session's (session "1": above a ninth and below nine times the
    // previous close), else the closing auction's (session "2": 5 % either side of the price
    // continuous trading ended at), on the price steps. Orders past either are refused (bid
    // type "2").
    sockets.registerHandler(HqPosCasPriceLimitRequestMsgType, [srv, &market, unknown, notReady](const Request& r) {
        const auto req = payloadOf<HqPosCasPriceLimitRequest>(r);
        const SimSecurity* sec = req ? market.find(tradeQuoteText(req->securitycode())) : nullptr;
        if (!sec)
            return unknown;
        if (sec->market != 0 || sec->exchangeType != u"K")
            return fail(1, QStringLiteral("仅港股提供收市竞价价格限制"));
        const LiveMarket* live = liveMarketOf(*srv);
        // Written by auctionBand and meaningful only once a band has come back, which is why it is
        // read after the check below.
        bool preOpening = false;
        const auto band = live ? live->auctionBand(sec->code, &preOpening) : std::nullopt;
        if (!band)
            return notReady;
        auto m = std::make_shared<HqPosCasPriceLimitResponse>();
        HqPosCasPriceLimitVO* vo = m->mutable_data();
        vo->set_securitycode(tradeQuoteStd(sec->code));
        vo->set_tradingsession(preOpening ? "1" : "2");
        // The 0 is the market number for Hong Kong, which the check above has already required of
        // the security.
        vo->set_lowerprice(tradeQuoteStd(LiveMarket::priceText(band->lower, 0)));
        vo->set_upperprice(tradeQuoteStd(LiveMarket::priceText(band->upper, 0)));
        vo->set_bidtype("2");
        return withPayload(m);
    });

    // Trading periods and status of a market for a day: status "1" full trading day, "2" half day,
    // "0" closed. Empty data type: Hong Kong stocks; empty date: today in the market's zone.
    sockets.registerHandler(HqBasicDataTradeStatusRequestMsgType, [srv, &market, notReady](const Request& r) {
        const auto req = payloadOf<HqBasicDataTradeStatusRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("缺少交易状态请求"));
        QString dataType = tradeQuoteText(req->datatype()).trimmed();
        if (dataType.isEmpty())
            dataType = QStringLiteral("10000");
        const CalendarDay target = calendarDay(*srv, market, dataType, tradeQuoteText(req->date()), notReady);
        if (target.failure)
            return *target.failure;
        const QString& calendar = target.calendar;
        EntitlementService* calendars = target.calendars;
        const QDate date = target.date;
        QList<QPair<QString, QString>> day;
        // Asks for a single trading day from the date on. If the date is itself a trading day,
        // that day comes back; for a Saturday a later day does, the comparison fails and the
        // status is "0". An empty list also reads as closed.
        calendars->tradeDays(calendar, date, 1, &day);
        const bool trading = !day.isEmpty() && day.first().first == date.toString(QStringLiteral("yyyyMMdd"));
        const bool half = trading && day.first().second == u"0";
        bool typeOk = false;
        // A type that is empty, not a number or 0 selects all periods; any other number keeps the
        // periods of that type alone. The day's status does not depend on this filter.
        const int onlyType = tradeQuoteText(req->type()).toInt(&typeOk);
        auto m = std::make_shared<HqBasicDataTradeStatusResponse>();
        m->set_status(!trading ? "0" : half ? "2" : "1");
        if (trading) {
            // Midnight is taken in the same zone the period minutes are counted in, so the offsets
            // below land on the market's own clock.
            const QDateTime midnight(date, QTime(0, 0), target.zone());
            for (const Period& p : target.periods(half)) {
                if (typeOk && onlyType != 0 && p.type != onlyType)
                    continue;
                HqBasicDataTradeStatusVo* vo = m->add_data();
                vo->set_type(p.type);
                // Times go out as epoch milliseconds in text. A negative start falls on the
                // evening before, -360 being 18:00, and an end above 1440 on the next day, 1620
                // being 03:00; here the day is kept, unlike in sessionText.
                vo->set_start(tradeQuoteStd(QString::number(midnight.addSecs(qint64(p.startMinute) * 60).toMSecsSinceEpoch())));
                vo->set_end(tradeQuoteStd(QString::number(midnight.addSecs(qint64(p.endMinute) * 60).toMSecsSinceEpoch())));
            }
        }
        return withPayload(m);
    });
}

} // namespace backend
