/*
 * Answers an option chain's volatility requests over the socket service: implied volatility by day
 * and by minute, put to call ratios, totals per expiry, and the smile across strikes and expiries.
 * A handler decodes its payload, refuses a code without a chain, gathers the figures and returns
 * them as a protobuf message. Past figures are not looked up: today's figure is read from the
 * chain and varied over the past days along paths seeded from a hash of the code. The whole window
 * is built first and cut to the requested page last. The handlers share one price history, created
 * when first needed.
 */
#include "backend/options/VolatilityHandlers.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/options/OptionChainHandlers.h"
#include "backend/options/VolatilitySeries.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/us_option.pb.h"

#include <QTimeZone>

#include <cmath>
#include <memory>

namespace backend {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

// Both the most rows a day request can get and the number it gets when it names no usable limit;
// see pageLimit.
constexpr int kDayPage = 500;
constexpr int kRatioPage = 300;
constexpr int kHistoryDays = 504; // two years of trading days
// The implied figures' path over past days: a half life of a month, about 5 % a day.
constexpr double kImpliedHalfLife = 20;
// Applied to the logarithm of a figure, so a step of 0.05 multiplies it by about 1.051 and the
// figure stays positive.
constexpr double kImpliedDailySd = 0.05;
// The volume ratio uses these two as they are. Open interest takes three times the half life and a
// third of the daily deviation, 30 and 0.04, so it drifts more slowly than volume.
constexpr double kRatioHalfLife = 10;
constexpr double kRatioDailySd = 0.12;

using optionchains::chainText;
using optionchains::fixed;
using optionchains::strikeText;

// skew, structure and skewCompare send dates in this form, and the first two steps of a default
// choice parse it back with the same pattern, so the pattern here and the ones used there have to
// change together.
QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A date as the pages send it: "yyyy-MM-dd", "yyyy/MM/dd" or "yyyyMMdd" (the first ten characters).
QDate requestDate(const std::string& raw)
{
    // Ten characters hold a full date with separators, so a time after it is dropped: "2024/03/15
    // 09:30" becomes "2024-03-15".
    QString text = QString::fromStdString(raw).trimmed().left(10);
    text.replace(u'/', u'-');
    QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // The compact form fails the first parse. A longer one was cut to ten characters above, so
    // "20240315093000" is by now "2024031509" and its first eight give the date.
    if (!d.isValid())
        d = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    // An empty or unreadable text ends as an invalid date, which pageOf takes as no start and
    // skewCompare as an expiry that is not listed.
    return d;
}

// With a page of 500, "20" gives 20 and "9999" gives 500; an empty text, "0", a negative number or
// a word gives the full page.
int pageLimit(const std::string& raw, int page)
{
    bool ok = false;
    const int n = QString::fromStdString(raw).toInt(&ok);
    return ok && n > 0 ? std::min(n, page) : page;
}

// The records of a page: those before `start` (all up to today when it is today or later, or
// none is given), the newest `limit` of them, oldest first; direction "1" asks the ones after it.
template <class Row>
QList<Row> pageOf(const QList<Row>& rows, const QDate& start, const QDate& today, const std::string& direction,
                  int limit)
{
    // Relies on rows being ordered oldest first, since the cut below goes by position and not by
    // date.
    QList<Row> picked;
    const bool newer = direction == "1";
    for (const Row& r : rows) {
        if (newer) {
            if (start.isValid() && r.date <= start)
                continue;
        } else if (start.isValid() && start < today && r.date >= start) {
            // The start day itself is left out in both directions, so a client can pass the edge
            // date of the page it holds without getting that row twice.
            continue;
        }
        picked.append(r);
    }
    // The cut keeps the rows next to the start: the first ones going forward, the last ones going
    // back. With 800 rows before the start and a limit of 500, rows 300 to 799 remain. Going
    // forward without a valid start begins at the oldest row.
    if (picked.size() > limit)
        picked = newer ? picked.mid(0, limit) : picked.mid(picked.size() - limit);
    return picked;
}

// One day of the volatility history. vix and skew are held in percent here; the historical
// volatilities may be absent, and are then sent as empty text.
struct DayRecord {
    QDate date;
    double close = 0;
    double vix = 0, skew = 0;
    std::optional<double> hv20, hv30;
};

// One day of put to call figures. Both ratios are puts over calls, while volume and interest are
// the two sides added together.
struct RatioRecord {
    QDate date;
    double close = 0;
    double volumeRatio = 0, interestRatio = 0;
    qint64 volume = 0, interest = 0;
};

// Today's sums over one chain.
struct ChainTotals {
    // Sums for one expiry date, which may cover more than one listed series.
    struct Expiry {
        QDate date;
        qint64 callVolume = 0, putVolume = 0, callInterest = 0, putInterest = 0;
    };
    // In the order the chain lists its expiries. The merge in totalsOf compares with the last
    // entry alone, so series of one date have to be listed next to each other.
    QList<Expiry> expiries;
    qint64 callVolume = 0, putVolume = 0, callInterest = 0, putInterest = 0;
};

// Holds the handlers and what they share. It is a QObject child of the server, which therefore
// deletes it, and the registered lambdas can keep a plain pointer to it.
class VolatilitySide : public QObject {
public:
    explicit VolatilitySide(BackendServer& server) : QObject(&server), m_server(server)
    {
        SocketService& sockets = server.sockets();
        // Each number is the request the client sends, and the error text for a missing payload in
        // the handler repeats it, so a renumbering touches both places.
        sockets.registerHandler(10126, [this](const Request& r) { return vixDays(r); });
        sockets.registerHandler(10127, [this](const Request& r) { return vixMinutes(r); });
        sockets.registerHandler(10133, [this](const Request& r) { return ratioDays(r); });
        sockets.registerHandler(10134, [this](const Request& r) { return statistics(r); });
        sockets.registerHandler(10135, [this](const Request& r) { return skew(r); });
        sockets.registerHandler(10136, [this](const Request& r) { return structure(r); });
        sockets.registerHandler(10137, [this](const Request& r) { return skewCompare(r); });
    }

private:
    static Answer refused() { return fail(optionchains::kBadOptionRequest, QStringLiteral("该证券没有期权链")); }

    // Creates the price history on first use. While the server has no live market it returns null
    // and stores nothing, so a later request tries again; callers have to check the result.
    PriceHistory* history()
    {
        if (!m_history) {
            const LiveMarket* live = tradequotes::liveMarketOf(m_server);
            if (!live)
                return nullptr;
            m_history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(m_server));
        }
        return m_history.get();
    }

    // The underlying's day closes (forward-adjusted, today's the live price once it trades).
    QList<HistoryBar> dayBarsOf(const QString& code)
    {
        // Without a price history or a known security the list is empty, and the day handlers then
        // answer with no rows instead of an error.
        PriceHistory* h = history();
        const SimSecurity* s = m_server.market().find(code);
        if (!h || !s)
            return {};
        QList<HistoryBar> bars = h->dayBars(*s, 1);
        const QDate today = optionchains::chainDay(m_server);
        // Bars later than the chain's day are removed first, so that the last one left is either
        // today's or older. The test below depends on this.
        bars.removeIf([&today](const HistoryBar& b) { return b.date > today; });
        // After this step the list ends with a bar dated today whose close is the current spot.
        // ratioRecords relies on that when it treats the last bar as today.
        if (bars.isEmpty() || bars.last().date != today) {
            HistoryBar t;
            t.date = today;
            t.close = optionchains::spotOf(m_server, code);
            bars.append(t);
        } else {
            bars.last().close = optionchains::spotOf(m_server, code);
        }
        return bars;
    }

    // Builds the volatility window of one code, oldest day first and ending today. The vixMinutes
    // handler uses its last record as today's figures.
    QList<DayRecord> dayRecords(const QString& code)
    {
        const QList<HistoryBar> bars = dayBarsOf(code);
        // All closes go in, not just the window's, so the first days shown can already have a 20
        // or 30 day figure from the closes before them.
        QList<double> closes;
        for (const HistoryBar& b : bars)
            closes << b.close;
        const auto hv20 = options::historicalVolatility(closes, 20);
        const auto hv30 = options::historicalVolatility(closes, 30);
        // With 600 bars the window starts at bar 96. Below, i indexes the full series (bars, hv20,
        // hv30) and k = i - from indexes the paths, which cover the window alone.
        const qsizetype from = std::max<qsizetype>(0, bars.size() - kHistoryDays);
        // Day numbers keep the calendar gaps: a Friday and the Monday after it are three apart,
        // not one.
        QList<qint64> days;
        for (qsizetype i = from; i < bars.size(); ++i)
            days << bars[i].date.toJulianDay();
        // The seed depends on the code alone, and each path mixes in its own constant so that the
        // two do not move in step. Changing a constant or the hash changes the whole history shown
        // for a code.
        const quint32 seed = fixedTextHash(code);
        const QList<double> implied = options::factorPath(seed ^ 0x5eed, days, kImpliedHalfLife, kImpliedDailySd);
        const QList<double> tilt = options::factorPath(seed ^ 0x7117, days, kImpliedHalfLife, kImpliedDailySd);
        const double vix = optionchains::thirtyDayVolatility(m_server, code) * 100.0;
        const double skew = options::skewIndex(optionchains::chainModel(), optionchains::baseVolOf(m_server, code));
        QList<DayRecord> out;
        for (qsizetype i = from; i < bars.size(); ++i) {
            DayRecord r;
            r.date = bars[i].date;
            r.close = bars[i].close;
            const qsizetype k = i - from;
            // The path value is a logarithmic offset from today's model figure: with 30 and an
            // offset of 0.10 the day shows 30 x exp(0.10), about 33.2.
            r.vix = vix * std::exp(implied[k]);
            // Half of the move is shared with the implied volatility and half is the skew's own,
            // so the two lines are related without being copies. Offsets of 0.10 and -0.04 give
            // exp(0.03), turning 130 into about 134.0.
            r.skew = skew * std::exp(0.5 * implied[k] + 0.5 * tilt[k]);
            r.hv20 = hv20[i];
            r.hv30 = hv30[i];
            out.append(r);
        }
        return out;
    }

    // An absent figure is sent as empty text, which keeps it apart from a real 0.00.
    static QString optionalText(const std::optional<double>& v)
    {
        return v ? fixed(*v, 2) : QString();
    }

    // Answers the day lines. The code is checked for a chain before the costly work, and the page
    // is cut from the finished window, so a day's figures do not depend on the page asked for.
    Answer vixDays(const Request& r)
    {
        const auto req = payloadOf<HqUsOptionVixKlineRequest>(r);
        if (!req)
            return fail(optionchains::kBadOptionRequest, QStringLiteral("10126 without HqUsOptionVixKlineRequest"));
        const QString code = QString::fromStdString(req->securitycode());
        if (!options::chainUnderlying(code))
            return refused();
        const QDate today = optionchains::chainDay(m_server);
        const QList<DayRecord> page = pageOf(dayRecords(code), requestDate(req->starttimestr()), today,
                                             req->querydirectionstr(), pageLimit(req->limit(), kDayPage));
        auto out = std::make_shared<HqUsOptionVixKlineResponse>();
        for (const DayRecord& d : page) {
            UsOptionVixKlineDataVo* vo = out->add_data();
            vo->set_klinedate(chainText(dateText(d.date)));
            vo->set_vix(chainText(fixed(d.vix, 2)));
            vo->set_vix20(chainText(optionalText(d.hv20)));
            vo->set_vix30(chainText(optionalText(d.hv30)));
            vo->set_skewindex(chainText(fixed(d.skew / 100.0, 4))); // a fraction: the pane shows it in percent
            vo->set_closeprice(chainText(fixed(d.close, 2)));
            // Built in the New York zone so that daylight saving is applied: 16:00 there is 20:00
            // UTC in summer and 21:00 in winter.
            vo->set_timestamp(chainText(QString::number(QDateTime(d.date, QTime(16, 0), QTimeZone("America/New_York"))
                                                     .toMSecsSinceEpoch())));
        }
        return withPayload(out);
    }

    // Answers today's minutes, derived from today's day record and the underlying's own minute
    // closes. No option is priced per minute.
    Answer vixMinutes(const Request& r)
    {
        const auto req = payloadOf<HqUsOptionVixMinutesRequest>(r);
        if (!req)
            return fail(optionchains::kBadOptionRequest, QStringLiteral("10127 without HqUsOptionVixMinutesRequest"));
        const QString code = QString::fromStdString(req->securitycode());
        // The chain check alone is not enough here: the security is dereferenced below for its
        // data type and its minutes.
        const SimSecurity* sec = m_server.market().find(code);
        if (!options::chainUnderlying(code) || !sec)
            return refused();
        auto out = std::make_shared<HqUsOptionVixMinutesResponse>();
        out->set_datatype(chainText(sec->dataType));
        PriceHistory* h = history();
        // The data type is already set, so without a price history the client still gets a valid
        // answer with no minutes.
        if (!h)
            return withPayload(out);
        const QList<DayRecord> days = dayRecords(code);
        if (days.isEmpty())
            return withPayload(out);
        const DayRecord& today = days.last();
        const double last = optionchains::spotOf(m_server, code);
        const QTimeZone ny("America/New_York");
        for (const HistoryBar& m : h->todayMinutes(*sec)) {
            // Regular session minutes alone are used, and both prices have to be positive because
            // the logarithm of their ratio is taken next.
            if (m.session != 1 || !(m.close > 0) || !(last > 0))
                continue;
            // Implied volatility rises as the price falls; the last minute stands at today's figure.
            const double move = std::log(m.close / last);
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(m.endMs, ny);
            UsOptionVixMinutesDataVo* vo = out->add_data();
            vo->set_klinedatetime(chainText(end.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
            // With the last price at 100, a minute that closed at 98 has a move of -0.0202, so a
            // figure of 30 becomes 30 x exp(0.0303), about 30.92. The skew below reacts with 0.8
            // in place of 1.5 and rises about 1.6 %.
            vo->set_vix(chainText(fixed(today.vix * std::exp(-1.5 * move), 2)));
            // These are day figures, so the same two values are repeated on each minute and draw
            // as level lines.
            vo->set_vix20(chainText(optionalText(today.hv20)));
            vo->set_vix30(chainText(optionalText(today.hv30)));
            vo->set_skewindex(chainText(fixed(today.skew * std::exp(-0.8 * move) / 100.0, 4)));
            vo->set_timestamp(chainText(QString::number(m.endMs)));
        }
        return withPayload(out);
    }

    // Quotes both sides of each listed strike for each listed expiry and adds them up. The cost is
    // strikes x expiries x 2: 40 strikes and 12 expiries take 960 quotes per request.
    ChainTotals totalsOf(const options::ChainUnderlying& u)
    {
        ChainTotals t;
        const QList<double> strikes = optionchains::listedStrikes(m_server, u);
        for (const options::ChainExpiry& e : optionchains::listedExpiries(m_server)) {
            ChainTotals::Expiry x;
            x.date = e.date;
            for (double k : strikes)
                for (const bool call : {true, false}) {
                    const options::ChainQuote q =
                        optionchains::modelQuoteOf(m_server, optionchains::ListedContract{u.code, e, k, call});
                    (call ? x.callVolume : x.putVolume) += q.volume;
                    (call ? x.callInterest : x.putInterest) += q.openInterest;
                }
            // Two series on one date are one expiry to the statistics.
            if (!t.expiries.isEmpty() && t.expiries.last().date == x.date) {
                ChainTotals::Expiry& same = t.expiries.last();
                same.callVolume += x.callVolume;
                same.putVolume += x.putVolume;
                same.callInterest += x.callInterest;
                same.putInterest += x.putInterest;
            } else {
                t.expiries.append(x);
            }
            // The chain totals add x, the series just summed, and not the merged entry, which
            // would count the first series of a shared date twice.
            t.callVolume += x.callVolume;
            t.putVolume += x.putVolume;
            t.callInterest += x.callInterest;
            t.putInterest += x.putInterest;
        }
        return t;
    }

    // Builds the put to call window, oldest day first. The last row holds today's real chain sums;
    // earlier rows are scaled from them.
    QList<RatioRecord> ratioRecords(const options::ChainUnderlying& u)
    {
        const QList<HistoryBar> bars = dayBarsOf(u.code);
        const ChainTotals t = totalsOf(u);
        // Without any call volume the ratio is set to 0 to avoid a division by zero. Past days
        // multiply this value, so they are then 0 as well.
        const double volumeRatio = t.callVolume > 0 ? double(t.putVolume) / double(t.callVolume) : 0;
        const double interestRatio = t.callInterest > 0 ? double(t.putInterest) / double(t.callInterest) : 0;
        const qsizetype from = std::max<qsizetype>(0, bars.size() - kHistoryDays);
        QList<qint64> days;
        for (qsizetype i = from; i < bars.size(); ++i)
            days << bars[i].date.toJulianDay();
        const quint32 seed = fixedTextHash(u.code);
        const QList<double> vol = options::factorPath(seed ^ 0x9c01, days, kRatioHalfLife, kRatioDailySd);
        const QList<double> oi = options::factorPath(seed ^ 0x9c02, days, kRatioHalfLife * 3, kRatioDailySd / 3);
        // A past day's option volume: today's pace over a whole session, as that day's stock
        // volume stood to the stock's usual one.
        double usualStockVolume = 0;
        int counted = 0;
        // Averages up to 60 days before today. With 504 bars, i runs from 443 to 502; the
        // condition i + 1 < size leaves out today, whose volume may still be growing.
        for (qsizetype i = std::max<qsizetype>(0, bars.size() - 61); i + 1 < bars.size(); ++i, ++counted)
            usualStockVolume += double(bars[i].volume);
        usualStockVolume = counted > 0 ? usualStockVolume / counted : 0;
        // 12000 contracts with 0.25 of the session passed become 48000 for a full day. The floor
        // of 0.1 limits the scaling to ten times, so a few early trades do not blow up the past
        // days.
        const double fullDay =
            double(t.callVolume + t.putVolume) / std::max(0.1, optionchains::sessionPassed(m_server));
        QList<RatioRecord> out;
        for (qsizetype i = from; i < bars.size(); ++i) {
            const qsizetype k = i - from;
            RatioRecord r;
            r.date = bars[i].date;
            r.close = bars[i].close;
            // Today is exempt from the paths and the scaling, so its row agrees with the per
            // expiry sums that statistics sends from the same totals.
            const bool today = i == bars.size() - 1;
            r.volumeRatio = today ? volumeRatio : volumeRatio * std::exp(vol[k]);
            r.interestRatio = today ? interestRatio : interestRatio * std::exp(oi[k]);
            // A day with twice the usual stock volume gets twice the full-day option volume, 96000
            // in the example above. The clamp holds extreme days between 0.3 and 3 times, and a
            // day without a volume counts as usual.
            const double scale = usualStockVolume > 0 && bars[i].volume > 0
                                     ? std::clamp(double(bars[i].volume) / usualStockVolume, 0.3, 3.0)
                                     : 1.0;
            r.volume = today ? t.callVolume + t.putVolume : qint64(std::llround(fullDay * scale));
            // Half of the ratio's offset also moves the open interest: with 200000 contracts today
            // and an offset of 0.04, the day shows 200000 x exp(0.02), about 204040.
            r.interest = today ? t.callInterest + t.putInterest
                               : qint64(std::llround((t.callInterest + t.putInterest) * std::exp(oi[k] / 2)));
            out.append(r);
        }
        return out;
    }

    // Answers the ratio days, with the same paging as vixDays but its own smaller page size.
    Answer ratioDays(const Request& r)
    {
        const auto req = payloadOf<HqUsOptionPcrRequest>(r);
        if (!req)
            return fail(optionchains::kBadOptionRequest, QStringLiteral("10133 without HqUsOptionPcrRequest"));
        const auto u = options::chainUnderlying(QString::fromStdString(req->securitycode()));
        if (!u)
            return refused();
        const QDate today = optionchains::chainDay(m_server);
        const QList<RatioRecord> page = pageOf(ratioRecords(*u), requestDate(req->starttime()), today,
                                               req->querydirection(), pageLimit(req->limit(), kRatioPage));
        auto out = std::make_shared<HqUsOptionPcrKlineResponse>();
        for (const RatioRecord& d : page) {
            UsOptionRatio* vo = out->add_data();
            vo->set_closeprice(chainText(fixed(d.close, 2)));
            vo->set_tradedate(chainText(dateText(d.date)));
            vo->set_volumeselltobuyratio(chainText(fixed(d.volumeRatio, 4)));
            vo->set_openinterestselltobuyratio(chainText(fixed(d.interestRatio, 4)));
            vo->set_volume(chainText(QString::number(d.volume)));
            vo->set_openinterestvolume(chainText(QString::number(d.interest)));
        }
        return withPayload(out);
    }

    // Sends one row per expiry date. In this message the buy fields carry the calls and the sell
    // fields the puts.
    Answer statistics(const Request& r)
    {
        const auto req = payloadOf<HqUsOptionStatisticsRequest>(r);
        if (!req)
            return fail(optionchains::kBadOptionRequest, QStringLiteral("10134 without HqUsOptionStatisticsRequest"));
        const auto u = options::chainUnderlying(QString::fromStdString(req->securitycode()));
        if (!u)
            return refused();
        auto out = std::make_shared<HqUsOptionStatisticsResponse>();
        for (const ChainTotals::Expiry& e : totalsOf(*u).expiries) {
            UsOptionStatisticsData* vo = out->add_data();
            vo->set_contractdate(chainText(dateText(e.date)));
            vo->set_buyvolume(chainText(QString::number(e.callVolume)));
            vo->set_sellvolume(chainText(QString::number(e.putVolume)));
            vo->set_buyopeninterest(chainText(QString::number(e.callInterest)));
            vo->set_sellopeninterest(chainText(QString::number(e.putInterest)));
        }
        return withPayload(out);
    }

    // Every listed expiry's date text, in the chain's order, each once.
    QStringList expiryTexts()
    {
        QStringList out;
        for (const options::ChainExpiry& e : optionchains::listedExpiries(m_server))
            if (!out.contains(dateText(e.date)))
                out << dateText(e.date);
        return out;
    }

    // The standard series of an expiry date (the first listed on it).
    std::optional<options::ChainExpiry> expiryOn(const QDate& date)
    {
        // The order of the chain's list decides which series stands for a date, so reordering that
        // list would change the smile shown. A date that is not listed, or is invalid, finds
        // nothing.
        for (const options::ChainExpiry& e : optionchains::listedExpiries(m_server))
            if (e.date == date)
                return e;
        return std::nullopt;
    }

    // Passes each strike's call and then its put to add, so one loop serves several message types.
    // A spot above 0 prices the contracts at that spot; 0 asks for the chain's current quotes.
    template <class Add>
    void fillSmile(const options::ChainUnderlying& u, const options::ChainExpiry& e, double spot, Add add)
    {
        for (double k : optionchains::listedStrikes(m_server, u))
            for (const bool call : {true, false}) {
                const optionchains::ListedContract c{u.code, e, k, call};
                const options::ChainQuote q = spot > 0 ? optionchains::quoteAtSpot(m_server, c, spot)
                                                       : optionchains::modelQuoteOf(m_server, c);
                add(k, call, q);
            }
    }

    // Answers the smile of one or more expiries. The full list of dates is sent in any case, so
    // the client can offer the other expiries.
    Answer skew(const Request& r)
    {
        const auto req = payloadOf<HqUsOptionVolatilityTiltRequest>(r);
        if (!req)
            return fail(optionchains::kBadOptionRequest, QStringLiteral("10135 without HqUsOptionVolatilityTiltRequest"));
        const auto u = options::chainUnderlying(QString::fromStdString(req->securitycode()));
        if (!u)
            return refused();
        auto out = std::make_shared<HqUsOptionVolatilityTiltResponse>();
        const QStringList all = expiryTexts();
        for (const QString& d : all)
            out->add_expiredatelist(chainText(d));
        // Keeps the order of the request and drops unreadable dates and repeats.
        QList<QDate> asked;
        for (const std::string& d : req->expiredate())
            if (const QDate date = requestDate(d); date.isValid() && !asked.contains(date))
                asked << date;
        // The test is on the request and not on the parsed list: naming no date means all of them,
        // while naming only unreadable ones gives no smile at all.
        if (req->expiredate_size() == 0)
            for (const QString& d : all)
                asked << QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
        const QString last = fixed(optionchains::spotOf(m_server, u->code), 2);
        for (const QDate& date : asked) {
            // A valid date that is not an expiry is skipped, so one stale date does not cost the
            // client the others. skewCompare, which has a single date, fails instead.
            const auto e = expiryOn(date);
            if (!e)
                continue;
            VolatilityTilt* tilt = out->add_volatilitytilts();
            tilt->set_expiredate(chainText(dateText(date)));
            tilt->set_lastprice(chainText(last));
            fillSmile(*u, *e, 0.0, [tilt](double k, bool call, const options::ChainQuote& q) {
                Volatility* v = tilt->add_volatility();
                v->set_strikeprice(chainText(strikeText(k)));
                v->set_impliedvix(chainText(fixed(q.iv * 100.0, 4)));
                v->set_optiontype(call ? "C" : "P");
                v->set_delta(chainText(fixed(q.greeks.delta, 6)));
            });
        }
        return withPayload(out);
    }

    // Answers the term structure: for each chosen strike, one implied volatility per expiry.
    Answer structure(const Request& r)
    {
        const auto req = payloadOf<HqUsoptionVolatilityStructureRequest>(r);
        if (!req)
            return fail(optionchains::kBadOptionRequest,
                        QStringLiteral("10136 without HqUsoptionVolatilityStructureRequest"));
        const auto u = options::chainUnderlying(QString::fromStdString(req->securitycode()));
        if (!u)
            return refused();
        const QList<double> strikes = optionchains::listedStrikes(m_server, *u);
        auto out = std::make_shared<HqUsoptionVolatilityStructureResponse>();
        for (double k : strikes)
            out->add_strikepricelist(chainText(strikeText(k)));
        const double spot = optionchains::spotOf(m_server, u->code);
        QList<double> asked;
        for (const std::string& s : req->strikeprices()) {
            bool ok = false;
            const double k = QString::fromStdString(s).toDouble(&ok);
            if (!ok)
                continue;
            // A requested strike is matched to a listed one within a tolerance, and the listed
            // value is kept. Later steps thus quote a real contract, and two spellings such as
            // "190" and "190.00" give one row.
            for (double listed : strikes)
                if (std::abs(listed - k) < 1e-6 && !asked.contains(listed))
                    asked << listed;
        }
        if (req->strikeprices_size() == 0) {
            // The two listed strikes around the live price.
            const auto above = std::lower_bound(strikes.begin(), strikes.end(), spot);
            // Needs ascending strikes. Among 185, 187.5 and 190, a spot of 187.3 picks 185 and
            // 187.5, and a spot of exactly 190 picks 187.5 and 190. Beyond either end the two
            // nearest strikes are taken; with fewer than two strikes nothing is chosen.
            if (above != strikes.begin() && above != strikes.end())
                asked = {*std::prev(above), *above};
            else if (strikes.size() >= 2)
                asked = above == strikes.begin() ? QList<double>{strikes[0], strikes[1]}
                                                 : QList<double>{strikes[strikes.size() - 2], strikes.last()};
        }
        QList<options::ChainExpiry> expiries;
        // Series that carry a root are left out, so a date listed both with and without one
        // contributes a single point to the curve.
        for (const options::ChainExpiry& e : optionchains::listedExpiries(m_server))
            if (e.root.isEmpty())
                expiries << e;
        for (double k : asked) {
            VolatilityStructure* row = out->add_volatilitystructurelist();
            row->set_strikeprice(chainText(strikeText(k)));
            for (const options::ChainExpiry& e : expiries) {
                // The out-of-the-money side stands for the strike.
                const bool call = k >= spot;
                // With the spot at 100, strike 110 uses the call and 90 the put; a strike equal to
                // the spot uses the call. The side is fixed per strike, so one curve does not
                // switch sides between expiries.
                const options::ChainQuote q =
                    optionchains::modelQuoteOf(m_server, optionchains::ListedContract{u->code, e, k, call});
                VolatilityStructureVo* vo = row->add_volatilitystructurevo();
                vo->set_expiredate(chainText(dateText(e.date)));
                vo->set_impliedvix(chainText(fixed(q.iv * 100.0, 4)));
            }
        }
        return withPayload(out);
    }

    // Answers two smiles of one expiry, one at the current quotes and one at the previous spot,
    // for the client to compare.
    Answer skewCompare(const Request& r)
    {
        const auto req = payloadOf<HqUsOptionSkewnessCompareRequest>(r);
        if (!req)
            return fail(optionchains::kBadOptionRequest, QStringLiteral("10137 without HqUsOptionSkewnessCompareRequest"));
        const auto u = options::chainUnderlying(QString::fromStdString(req->securitycode()));
        if (!u)
            return refused();
        auto out = std::make_shared<HqUsoptionSkewnessCompareResponse>();
        const QStringList all = expiryTexts();
        for (const QString& d : all)
            out->add_expiredates(chainText(d));
        QDate date = requestDate(req->expiredate());
        // Only an empty date falls back to the first expiry. A text that cannot be read stays
        // invalid and leads to the error below.
        if (req->expiredate().empty() && !all.isEmpty())
            date = QDate::fromString(all.first(), QStringLiteral("yyyy-MM-dd"));
        const auto e = expiryOn(date);
        if (!e)
            return fail(optionchains::kBadOptionRequest, QStringLiteral("到期日不存在"));
        out->set_lastprice(chainText(fixed(optionchains::spotOf(m_server, u->code), 2)));
        // Makes the callback for either of the two lists, which hold the same element type. It
        // keeps a pointer into the answer, so it must not be used after the answer is gone; here
        // it is used at once.
        auto add = [](auto* list) {
            return [list](double k, bool call, const options::ChainQuote& q) {
                SkewnessCompareVo* v = list->Add();
                v->set_strikeprice(chainText(strikeText(k)));
                v->set_impliedvix(chainText(fixed(q.iv * 100.0, 4)));
                v->set_optiontype(call ? "C" : "P");
                v->set_delta(chainText(fixed(q.greeks.delta, 6)));
            };
        };
        fillSmile(*u, *e, 0.0, add(out->mutable_nowskewnesscomparevos()));
        // The same contracts are priced again with the underlying at its previous spot. If that
        // spot is not above 0, fillSmile uses the current quotes and both lists come out alike.
        fillSmile(*u, *e, optionchains::previousSpotOf(m_server, u->code), add(out->mutable_historyskewnesscomparevos()));
        return withPayload(out);
    }

    BackendServer& m_server;
    // Empty until history() first succeeds, then kept as long as this object, so later requests
    // use the same instance.
    std::unique_ptr<PriceHistory> m_history;
};

} // namespace

void installVolatilityHandlers(BackendServer& server)
{
    // The pointer is not stored because the constructor makes the server the parent and registers
    // the handlers; the server deletes the object with itself.
    new VolatilitySide(server);
}

} // namespace backend
