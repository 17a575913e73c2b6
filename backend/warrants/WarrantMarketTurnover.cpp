/*
 * Answers four socket requests about Hong Kong warrant and CBBC turnover with simulated figures
 * computed from the date. Nothing is stored: turnoverOn turns a day into the same amounts each
 * time, so the latest-day, statistics, history and per-underlying answers agree on any day they
 * share. Each handler takes the current Hong Kong time from hkNow, settles on trading days through
 * the exchange calendar, computes those days and writes the amounts as text into a protobuf
 * response. Requests 10090, 10092 and 10093 check their payload first and fail with one shared
 * code.
 */
#include "backend/warrants/WarrantMarketTurnover.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend::warrants {

namespace {

using tradeanswers::Answer;
using tradeanswers::fail;
using tradeanswers::fieldBytes;
using tradeanswers::fieldText;
using tradeanswers::payloadOf;
using tradeanswers::Request;
using tradeanswers::withPayload;

constexpr int kBadTurnoverRequest = 30011;

// A fraction in [0, 1) fixed for a day and a salt.
double unitOf(const QDate& day, quint32 salt)
{
    // The day and the salt are mixed in unsigned 32-bit arithmetic, which wraps by definition, so
    // equal inputs give equal results and no generator state is kept. Changing a constant here, or
    // a salt at a call, changes the figures of past days too.
    quint32 h = quint32(day.toJulianDay()) * 2654435761u ^ (salt * 40503u + 0x9E3779B9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    // The remainder runs from 0 to 999999, so the result moves in steps of one millionth and stays
    // below 1.
    return double(h % 1000000u) / 1000000.0;
}

// Fixed notation keeps large amounts out of exponent form: 9.9e9 becomes "9900000000.00".
QString amount(double v) { return QString::number(v, 'f', 2); }

// Writes a whole-market day. The long side is calls plus bulls and the short side puts plus bears,
// so the two add up to warrants plus CBBCs. The market-wide warrant and CBBC fields repeat the
// plain ones here; in 10093 they differ, since there the plain ones belong to one underlying.
void fillDay(HqWarrantTurnoverVO* vo, const TurnoverDay& d)
{
    vo->set_tradedate(fieldBytes(d.day.toString(QStringLiteral("yyyy-MM-dd"))));
    vo->set_marketturnover(fieldBytes(amount(d.market)));
    vo->set_warrantturnover(fieldBytes(amount(d.warrant)));
    vo->set_cbbcturnover(fieldBytes(amount(d.cbbc)));
    vo->set_otherturnover(fieldBytes(amount(d.stock)));
    vo->set_callturnover(fieldBytes(amount(d.call)));
    vo->set_putturnover(fieldBytes(amount(d.put)));
    vo->set_bullturnover(fieldBytes(amount(d.bull)));
    vo->set_bearturnover(fieldBytes(amount(d.bear)));
    vo->set_lpturnover(fieldBytes(amount(d.call + d.bull)));
    vo->set_spturnover(fieldBytes(amount(d.put + d.bear)));
    vo->set_marketwarrantturnover(fieldBytes(amount(d.warrant)));
    vo->set_marketcbbcturnover(fieldBytes(amount(d.cbbc)));
}

QDateTime hkNow(BackendServer& server)
{
    // Without a live market the system clock is used. The conversion to Hong Kong time matters for
    // the date: 17:00 UTC on 1 March is already 01:00 on 2 March there.
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const QDateTime now = live ? live->now() : QDateTime::currentDateTimeUtc();
    return now.toTimeZone(QTimeZone("Asia/Hong_Kong"));
}

// The Hong Kong exchange's calendar: its business days are the days the turnover is counted.
const QString kTurnoverCalendar = QStringLiteral("10000");

// The last trading day at a moment: today on a business day, else the business day before.
QDate lastTradingDay(const QDate& d)
{
    return marketcalendars::isBusinessDay(kTurnoverCalendar, d) ? d
                                                                : marketcalendars::businessDayBefore(kTurnoverCalendar, d);
}

QString updateTimeAt(const QDateTime& hk) { return hk.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Limits as texts: a missing or bad one takes the default, a large one is capped.
int limitOf(const std::string& text, int fallback, int cap)
{
    bool ok = false;
    const int n = fieldText(text).toInt(&ok);
    // Zero and negative numbers count as bad too: with a default of 21 and a cap of 260, "-3"
    // gives 21 and "1000" gives 260.
    return ok && n > 0 ? std::min(n, cap) : fallback;
}

} // namespace

TurnoverDay turnoverOn(const QDate& day)
{
    TurnoverDay d;
    d.day = day;
    // About 80 to 140 billion a day; warrants 6-12 % and CBBC 5-10 % of it.
    d.market = std::round((80.0e9 + 60.0e9 * unitOf(day, 1)) / 1000.0) * 1000.0;
    // Each share uses its own salt, so the draws differ within a day. If every draw were 0.5, the
    // market would be 110 billion, warrants 9 % or 9.9 billion, and CBBCs 7.5 % or 8.25 billion.
    d.warrant = std::round(d.market * (0.06 + 0.06 * unitOf(day, 2)) / 1000.0) * 1000.0;
    d.cbbc = std::round(d.market * (0.05 + 0.05 * unitOf(day, 3)) / 1000.0) * 1000.0;
    // The last part of each split is a remainder, not a draw of its own, so stock, warrants and
    // CBBCs add up to the market, calls and puts to warrants, and bulls and bears to CBBCs.
    d.stock = d.market - d.warrant - d.cbbc;
    d.call = std::round(d.warrant * (0.5 + 0.25 * unitOf(day, 4)));
    d.put = d.warrant - d.call;
    d.bull = std::round(d.cbbc * (0.4 + 0.2 * unitOf(day, 5)));
    d.bear = d.cbbc - d.bull;
    return d;
}

QList<QDate> tradingDaysUpTo(const QDate& last, int count)
{
    QList<QDate> days;
    // Walks back from the last day, which is included if it is a business day, and prepends, so
    // the result runs oldest first. The loop ends only once enough business days are found; a
    // count of zero or less gives an empty list.
    for (QDate d = last; days.size() < count; d = d.addDays(-1))
        if (marketcalendars::isBusinessDay(kTurnoverCalendar, d))
            days.prepend(d);
    return days;
}

void installWarrantMarketTurnover(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    // The handlers run after this function has returned, so they copy this pointer; the server
    // must outlive them.
    BackendServer* srv = &server;

    sockets.registerHandler(10089, [srv](const Request&) -> Answer {
        const QDateTime hk = hkNow(*srv);
        // The amounts depend on the date alone, so they stay the same through the day while the
        // update time follows the clock.
        const TurnoverDay d = turnoverOn(lastTradingDay(hk.date()));
        auto out = std::make_shared<HqWarrantMarketTurnoverResponse>();
        out->set_warrantturnover(fieldBytes(amount(d.warrant)));
        out->set_cbbcturnover(fieldBytes(amount(d.cbbc)));
        out->set_otherturnover(fieldBytes(amount(d.stock)));
        out->set_marketturnover(fieldBytes(amount(d.market)));
        out->set_updatetime(fieldBytes(updateTimeAt(hk)));
        return withPayload(out);
    });

    sockets.registerHandler(10090, [srv](const Request& r) -> Answer {
        const auto req = payloadOf<HqWarrantTurnoverStatisticRequest>(r);
        if (!req)
            return fail(kBadTurnoverRequest, QStringLiteral("10090 without HqWarrantTurnoverStatisticRequest"));
        // The month type is an index into this table, so 2 means six months; the range check below
        // must come before the lookup.
        static const int months[4] = {1, 3, 6, 12};
        bool ok = false;
        const int type = fieldText(req->monthtype()).toInt(&ok);
        if (!ok || type < 0 || type > 3)
            return fail(kBadTurnoverRequest, QStringLiteral("10090 with an unknown monthType"));
        const QDate today = hkNow(*srv).date();
        // The period includes its first day and leaves out today. addMonths falls back to the
        // month's last day when needed: one month before 31 March is the end of February.
        const QDate from = today.addMonths(-months[type]);
        QList<double> shares;
        for (QDate d = from; d < today; d = d.addDays(1))
            if (marketcalendars::isBusinessDay(kTurnoverCalendar, d)) {
                const TurnoverDay t = turnoverOn(d);
                // Warrants and CBBCs as a percentage of the market: 9.9 and 8.25 billion out of
                // 110 billion give 16.5. The divisor is at least 80 billion, so it is never zero.
                shares.append((t.warrant + t.cbbc) / t.market * 100.0);
            }
        auto out = std::make_shared<HqWarrantTurnoverStatisticResponse>();
        // With no business day in the period the answer still succeeds, with the four figures left
        // unset.
        if (!shares.isEmpty()) {
            // The lowest, highest and median below are read by position and rely on this order.
            std::sort(shares.begin(), shares.end());
            double sum = 0;
            for (double s : shares)
                sum += s;
            const qsizetype n = shares.size();
            // Five values take index 2; four take the mean of indexes 1 and 2.
            const double median = n % 2 ? shares[n / 2] : (shares[n / 2 - 1] + shares[n / 2]) / 2.0;
            out->set_lowest(fieldBytes(QString::number(shares.first(), 'f', 2)));
            out->set_highest(fieldBytes(QString::number(shares.last(), 'f', 2)));
            out->set_avg(fieldBytes(QString::number(sum / double(n), 'f', 2)));
            out->set_middle(fieldBytes(QString::number(median, 'f', 2)));
        }
        return withPayload(out);
    });

    sockets.registerHandler(10092, [srv](const Request& r) -> Answer {
        const auto req = payloadOf<HqWarrantTurnoverHistoryListRequest>(r);
        if (!req)
            return fail(kBadTurnoverRequest, QStringLiteral("10092 without HqWarrantTurnoverHistoryListRequest"));
        const int limit = limitOf(req->limit(), 21, 260);
        const QDateTime hk = hkNow(*srv);
        auto out = std::make_shared<HqWarrantTurnoverHistoryListResponse>();
        for (const QDate& d : tradingDaysUpTo(lastTradingDay(hk.date()), limit))
            fillDay(out->add_data(), turnoverOn(d));
        out->set_updatetime(fieldBytes(updateTimeAt(hk)));
        return withPayload(out);
    });

    sockets.registerHandler(10093, [srv](const Request& r) -> Answer {
        const auto req = payloadOf<HqWarrantTurnoverTopListRequest>(r);
        if (!req)
            return fail(kBadTurnoverRequest, QStringLiteral("10093 without HqWarrantTurnoverTopListRequest"));
        const QString type = fieldText(req->type());
        if (type != u"WARRANT" && type != u"CBBC")
            return fail(kBadTurnoverRequest, QStringLiteral("10093 with a type other than WARRANT or CBBC"));
        // This flag selects the securities counted, the salt of the weights, the daily total that
        // is shared out and the fields filled.
        const bool cbbc = type == u"CBBC";
        const int limit = limitOf(req->limit(), 10, 50);
        const QString lang = fieldText(req->lang());

        // Underlyings with derivatives of the kind asked, their weight fixed by their code.
        QHash<QString, int> counts;
        for (const SimSecurity& s : srv->market().securities())
            if (!s.other0.isEmpty() && (cbbc ? isCbbc(s) : isCallPutWarrant(s)))
                counts[s.other0] += 1;
        struct Under {
            const SimSecurity* sec;
            double weight;
        };
        // An underlying the market cannot find is dropped. The weight is the number of derivatives
        // times a factor from 0.5 up to 1.5, drawn for a constant date so that the ranking doesn't
        // change from day to day: ten derivatives with a draw of 0.2 weigh 7.
        QList<Under> unders;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (const SimSecurity* u = srv->market().find(it.key()))
                unders.append({u, double(it.value()) * (0.5 + unitOf(QDate(2000, 1, 1), qHash(u->code) ^ (cbbc ? 7u : 3u)))});
        // Hash iteration has no fixed order, so equal weights are settled by code.
        std::sort(unders.begin(), unders.end(), [](const Under& a, const Under& b) {
            return a.weight != b.weight ? a.weight > b.weight : a.sec->code < b.sec->code;
        });
        // The total covers the underlyings beyond the limit as well, so asking for a shorter list
        // does not raise the shares of those shown. It is zero only when there are none, and then
        // the loop that divides by it does not run.
        double total = 0;
        for (const Under& u : unders)
            total += u.weight;

        const QDateTime hk = hkNow(*srv);
        const QList<QDate> days = tradingDaysUpTo(lastTradingDay(hk.date()), 5);
        auto out = std::make_shared<HqWarrantTurnoverTopListResponse>();
        // The listed underlyings share at most 90 % of the kind's turnover; each day moves by 20 %.
        for (int i = 0; i < unders.size() && i < limit; ++i) {
            const Under& u = unders[i];
            HqWarrantTurnoverDetailVO* vo = out->add_data();
            vo->set_securitycode(fieldBytes(u.sec->code));
            // Any language other than en_US and zh_HK gets the nameCn text.
            vo->set_securityname(fieldBytes(lang == u"en_US" ? u.sec->nameEn : lang == u"zh_HK" ? u.sec->nameTw : u.sec->nameCn));
            vo->set_datatype(fieldBytes(u.sec->dataType));
            double sum = 0;
            for (const QDate& d : days) {
                const TurnoverDay t = turnoverOn(d);
                const double kind = cbbc ? t.cbbc : t.warrant;
                // With 9.9 billion of warrants, a tenth of the total weight and a draw of 0.5, the
                // part is 891 million. The code is in the salt, so underlyings vary separately on
                // the same day.
                const double part = kind * 0.9 * u.weight / total * (0.8 + 0.4 * unitOf(d, qHash(u.sec->code)));
                const double upShare = 0.35 + 0.4 * unitOf(d, qHash(u.sec->code) ^ 11u);
                HqWarrantTurnoverVO* day = vo->add_data();
                day->set_tradedate(fieldBytes(d.toString(QStringLiteral("yyyy-MM-dd"))));
                day->set_securitycode(fieldBytes(u.sec->code));
                day->set_marketturnover(fieldBytes(amount(t.market)));
                day->set_marketwarrantturnover(fieldBytes(amount(t.warrant)));
                day->set_marketcbbcturnover(fieldBytes(amount(t.cbbc)));
                // Down is taken from the rounded part, so both sides are whole numbers that add up
                // to it: 891 million with an up share of 0.55 splits into 490,050,000 and
                // 400,950,000.
                const double up = std::round(part * upShare), down = std::round(part) - up;
                if (cbbc) {
                    day->set_bullturnover(fieldBytes(amount(up)));
                    day->set_bearturnover(fieldBytes(amount(down)));
                    day->set_cbbcturnover(fieldBytes(amount(up + down)));
                } else {
                    day->set_callturnover(fieldBytes(amount(up)));
                    day->set_putturnover(fieldBytes(amount(down)));
                    day->set_warrantturnover(fieldBytes(amount(up + down)));
                }
                // Adds the same rounded amounts that were written for the days, so the
                // underlying's turnover equals the sum of its daily entries.
                sum += up + down;
            }
            vo->set_turnover(fieldBytes(amount(sum)));
        }
        out->set_updatetime(fieldBytes(updateTimeAt(hk)));
        return withPayload(out);
    });
}

} // namespace backend::warrants
