/*
 * Builds the option chains of the underlyings and serves them as chain frames, contract quotes,
 * profit parameters, live quotes and daily listed securities. A contract exists only as a
 * combination of today's expiries and strikes, and resolve turns a code back into one by searching
 * those same lists. Prices come from one shared pricing model fed with the underlying's spot, base
 * volatility and the market's clock; OptionTapeBook then lays each contract's own trades over last
 * price and volume. Requests enter through OptionChainSide, while the market reaches the same
 * functions through hooks set at installation. The live-market hooks are set only if that market
 * is there when installOptionChainHandlers runs.
 */
#include "backend/options/OptionChainHandlers.h"

#include "backend/options/OptionTape.h"
#include "backend/options/VolatilitySeries.h"

#include "backend/BackendServer.h"
#include "backend/DirectChild.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/basic_data.pb.h"
#include "proto/us_option.pb.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <memory>

namespace backend {

namespace optionchains {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

constexpr const char* kOptionDataType = "20003";

// The live market's trading day is preferred. The fallback converts to New York before taking the
// date, because at 20:30 there in summer UTC is already at 00:30 of the next day.
QDate dayOfChains(BackendServer& server)
{
    const LiveMarket* live = tradequotes::untradedMarketOf(server);
    if (live && live->tradingDay(2).isValid())
        return live->tradingDay(2);
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("America/New_York")).date();
}

// Time to expiry, session progress and remaining days all start from this clock, so they agree
// with each other at a given moment.
QDateTime nowOfChains(BackendServer& server)
{
    const LiveMarket* live = tradequotes::untradedMarketOf(server);
    return live ? live->now() : QDateTime::currentDateTimeUtc();
}

// Weekdays of the US calendar without trading from a day on, for a little over a year (until the
// calendar ends: a week of weekdays without trading).
QList<QDate> usHolidaysFrom(BackendServer& server, const QDate& day)
{
    // The statics hold one answer, for the last server and day asked for; a call with another pair
    // replaces it. They are used without a lock, so callers must stay on one thread.
    static const BackendServer* cachedServer = nullptr;
    static QDate cachedDay;
    static QList<QDate> cached;
    if (cachedServer == &server && cachedDay == day)
        return cached;
    QList<QDate> out;
    if (const EntitlementService* e = tradequotes::entitlementsOf(server)) {
        int run = 0;
        // The walk ends after 400 days or at the fifth weekday in a row without trading, whichever
        // comes first.
        for (QDate d = day; d <= day.addDays(400) && run < 5; d = d.addDays(1)) {
            if (d.dayOfWeek() > Qt::Friday)
                continue;
            // A trading day restarts the count. Weekends are skipped before this test and neither
            // add to the run nor break it, so a closed Friday and a closed Monday count as two in
            // a row.
            if (e->isTradingDay(QStringLiteral("20000"), d)) {
                run = 0;
            } else {
                ++run;
                out << d;
            }
        }
        // The run's days are the last ones added, so cutting from the end removes just those. With
        // two holidays found earlier and then five closed weekdays, the list has seven entries and
        // is cut back to two.
        if (run >= 5) // the calendar ended: those were no holidays
            out.resize(out.size() - run);
    }
    cachedServer = &server;
    cachedDay = day;
    cached = out;
    return out;
}

// The frame, resolve and the calculator all take their expiries from here, so a contract shown in
// the chain can be found again by its code.
QList<options::ChainExpiry> expiriesOf(BackendServer& server)
{
    const QDate day = dayOfChains(server);
    return options::chainExpiries(day, usHolidaysFrom(server, day));
}

// Gives the live last price, else the last close, else 0 for an unknown security. Zero means "no
// price", and callers that divide by the spot have to test for it.
double liveSpotOf(BackendServer& server, const QString& underlying)
{
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    if (const LiveQuote* q = live ? live->quote(underlying) : nullptr; q && q->last > 0)
        return q->last;
    const SimSecurity* s = server.market().find(underlying);
    return s ? s->lastClose : 0;
}

// A volatility of 0.05 or less is taken as no figure: 0.04 gives 0.30, while 0.06 stands.
double baseVolatilityOf(BackendServer& server, const QString& underlying)
{
    const LiveMarket* live = tradequotes::untradedMarketOf(server);
    const double v = live ? live->figures(underlying).volatility : 0;
    return v > 0.05 ? v : 0.30;
}

// The strikes are laid around the last close, not the live price, so the list does not shift while
// the underlying trades. Otherwise a contract listed in the morning might no longer resolve in the
// afternoon. The live price serves only when there is no close.
QList<double> strikesOf(BackendServer& server, const options::ChainUnderlying& u)
{
    const SimSecurity* s = server.market().find(u.code);
    return options::chainStrikes(s && s->lastClose > 0 ? s->lastClose : liveSpotOf(server, u.code), u.strikeStep);
}

// The share of the regular session that has passed: 570 is 9:30 in minutes and 390 the length up
// to 16:00. At 12:45 the minute is 765, and 195 / 390 gives 0.5. Before the open it stays 0 and
// after the close 1.
double sessionFraction(const QDateTime& now)
{
    const QDateTime ny = now.toTimeZone(QTimeZone("America/New_York"));
    const int minute = ny.time().hour() * 60 + ny.time().minute();
    return std::clamp((minute - 570) / 390.0, 0.0, 1.0);
}

// Writes the texts that expiryNamed compares with, so a client can send an expiry back as it
// received it.
void fillExpiry(const options::ChainExpiry& e, ExpireDateVO* vo)
{
    vo->set_expiredate(chainText(e.date.toString(QStringLiteral("yyyy-MM-dd"))));
    vo->set_optioncategory(chainText(e.optionCategory));
    vo->set_specialsymbol(chainText(e.specialSymbol));
    vo->set_settlementdatetype(chainText(e.settlementDateType));
    vo->set_expirationtype(chainText(e.expirationType));
}

// An expiry as a request names it ("yyyy-MM-dd" or "yyyy/MM/dd"; the types narrow it when given).
std::optional<options::ChainExpiry> expiryNamed(const QList<options::ChainExpiry>& list,
                                                const HqOptionChainBaseFrameUsRequestV2& req)
{
    // Slashes become dashes first, so one format reads both spellings. An unreadable text gives an
    // invalid date, which matches no listed expiry. If several expiries share the date and no type
    // is given, the first in the list is taken.
    QString text = QString::fromStdString(req.expiredate());
    text.replace(u'/', u'-');
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    const QString type = QString::fromStdString(req.expirationtype());
    const QString settlement = QString::fromStdString(req.settlementdatetype());
    for (const options::ChainExpiry& e : list)
        if (e.date == date && (type.isEmpty() || type == e.expirationType)
            && (settlement.isEmpty() || settlement == e.settlementDateType))
            return e;
    return std::nullopt;
}

// The contracts' trading, made from their underlyings' paths when a contract is first asked for
// and kept: today's tape, carried on as the underlying trades (for up to kKept contracts), and
// the days since its listing (at most kTapeDays, made when first asked for, for up to
// kKeptPasts contracts). Every day opens at the model's price on the underlying's close before
// and ends with a print at the model's price on its own close, so that days stand alone.
class OptionTapeBook : public QObject {
public:
    // The limits bound memory and work. When a cache is full it is emptied whole rather than entry
    // by entry, and its contents are made again on demand.
    static constexpr int kTapeDays = 60;
    static constexpr int kKept = 600;
    static constexpr int kKeptPasts = 24;

    explicit OptionTapeBook(BackendServer& server) : QObject(&server), m_server(server) {}

    // One contract's trading today, together with the maker that extends it. They are kept as a
    // pair because the maker continues the same day from call to call. The listing date bounds how
    // far back past() goes.
    struct Tape {
        QDate day;
        options::TapeContract contract;
        QString underlying;
        QDate listed;
        options::OptionTapeDay today;
        std::unique_ptr<options::OptionTapeMaker> maker;
    };

    // The contract's tape, carried on to now; none for a code that is no listed contract.
    const Tape* tape(const QString& code)
    {
        // Without a live market there is no path of the underlying to derive trades from, so there
        // is no tape.
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        if (!live || !history())
            return nullptr;
        const QDate day = dayOfChains(m_server);
        auto it = m_tapes.find(code);
        // A tape is good for one chain day: on the first request of a new day it is made again.
        if (it == m_tapes.end() || it.value()->day != day) {
            std::shared_ptr<Tape> made = make(code, day);
            if (!made) {
                // A code that no longer resolves, an expired one for example, also loses its
                // former tape.
                m_tapes.remove(code);
                return nullptr;
            }
            // Emptying the map frees the tapes that earlier calls returned pointers to. A caller
            // must therefore finish with its pointer before it asks for another tape.
            if (m_tapes.size() >= kKept)
                m_tapes.clear();
            it = m_tapes.insert(code, made);
        }
        Tape& t = *it.value();
        // Each request carries the tape up to the present moment, so asking for a contract is what
        // moves it on; no timer does it here.
        if (const SimSecurity* under = m_server.market().find(t.underlying)) {
            const QDateTime now = live->now();
            t.maker->extend(t.today, history()->dayMinutes(*under, day), now.toMSecsSinceEpoch(), true);
            // The underlying's regular last moves in its regular session (and by trades made on
            // request), not in the extended ones.
            if (live->tradingDay(2) == day)
                t.maker->catchUp(t.today, liveSpotOf(m_server, t.underlying), now.toMSecsSinceEpoch());
        }
        return &t;
    }

    // The contract's finished days, oldest first.
    std::optional<QList<LiveDay>> past(const QString& code)
    {
        // Finished days do not change during a day, so the stored list holds until the chain day
        // moves on.
        const auto cached = m_pasts.constFind(code);
        const QDate day = dayOfChains(m_server);
        if (cached != m_pasts.cend() && cached->first == day)
            return cached->second;
        // Today's tape supplies the contract's terms and listing date. A tape also proves that
        // history() is set, which is why it is used below without a null test.
        const Tape* t = tape(code);
        const SimSecurity* under = t ? m_server.market().find(t->underlying) : nullptr;
        if (!under)
            return std::nullopt;
        const QList<HistoryBar> bars = history()->dayBars(*under);
        QList<LiveDay> out;
        // Starting at the end means that if no bar qualifies, the loop below runs zero times and
        // the result is an empty list.
        qsizetype first = bars.size();
        // Walks back from the newest bar until the listing date or 61 bars, one more than
        // kTapeDays, since the newest bar may be today's. Only bars before today move the start.
        for (qsizetype i = bars.size() - 1; i >= 0 && bars[i].date >= t->listed && bars.size() - i <= kTapeDays + 1; --i)
            if (bars[i].date < day)
                first = i;
        for (qsizetype i = first; i < bars.size() && bars[i].date < day; ++i) {
            const QList<HistoryBar> minutes = history()->dayMinutes(*under, bars[i].date);
            // A day without minutes leaves no entry. The next day is not affected, as its previous
            // close comes from the daily bar.
            if (minutes.isEmpty())
                continue;
            options::OptionTapeDay d;
            // The previous close is the model's price on the bar before, even if that bar is older
            // than the listing. The first bar of the history has none before it and uses its own
            // preClose, dated one calendar day earlier.
            d.date = bars[i].date;
            // The close before, as the day before ended (the underlying's own close, not a
            // previous close an event adjusted).
            d.preClose = i > 0 ? options::closingPrice(chainModel(), t->contract, bars[i - 1].close, bars[i - 1].date)
                               : options::closingPrice(chainModel(), t->contract, bars[i].preClose, bars[i].date.addDays(-1));
            // A new maker for each day keeps one day's state from reaching the next, so a day
            // comes out the same whichever others are made with it.
            options::OptionTapeMaker(chainModel(), t->contract).extend(d, minutes, 0, false);
            out << d.toLiveDay();
        }
        if (m_pasts.size() >= kKeptPasts)
            m_pasts.clear();
        // An empty list is stored too, so a newly listed contract is not worked out again on each
        // request.
        m_pasts.insert(code, {day, out});
        return out;
    }

private:
    // Made on first use and then kept. While there is no live market this gives null, and the next
    // call tries again.
    PriceHistory* history()
    {
        if (!m_history)
            if (const LiveMarket* live = tradequotes::liveMarketOf(m_server))
                m_history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(m_server));
        return m_history.get();
    }

    // Calendar days a contract is listed before its expiry, by its expiry's kind.
    static int lifeDays(const options::ChainExpiry& e)
    {
        // The longer-running kinds come first and 42 days is the rest. The count is in calendar
        // days, not trading days.
        if (e.expirationType == u"1")
            return 190;
        if (e.expirationType == u"4")
            return 370;
        if (e.expirationType == u"19")
            return 62;
        return 42;
    }

    // Builds a tape with its terms and previous close but no trades; tape() adds those with the
    // first extend.
    std::shared_ptr<Tape> make(const QString& code, const QDate& day)
    {
        const auto c = resolve(m_server, code);
        if (!c)
            return nullptr;
        const SimSecurity* under = m_server.market().find(c->underlying);
        if (!under)
            return nullptr;
        auto t = std::make_shared<Tape>();
        t->day = day;
        t->underlying = c->underlying;
        // A type "1" expiry on 18 December, with its 190 days, counts as listed from 11 June.
        t->listed = c->expiry.date.addDays(-lifeDays(c->expiry));
        t->contract.code = code;
        t->contract.expiry = c->expiry;
        t->contract.strike = c->strike;
        t->contract.call = c->call;
        t->contract.baseVol = baseVolatilityOf(m_server, c->underlying);
        // The same preference as in strikesOf: the last close, and the live price only without
        // one. The reference therefore stays put while the spot moves.
        t->contract.referenceSpot = under->lastClose > 0 ? under->lastClose : liveSpotOf(m_server, c->underlying);
        // The close before today: the underlying's last finished day.
        const QList<HistoryBar> bars = history()->dayBars(*under);
        // Bars dated today or later are passed over, so with bars up to Thursday and Thursday as
        // the chain day, Wednesday's is used. An index of -1 means no finished day.
        qsizetype last = bars.size() - 1;
        while (last >= 0 && bars[last].date >= day)
            --last;
        t->today.date = day;
        // Without a finished day the contract is quoted at the underlying's previous close
        // instead.
        t->today.preClose = last >= 0 ? options::closingPrice(chainModel(), t->contract, bars[last].close, bars[last].date)
                                      : quoteAtSpot(m_server, *c, previousSpotOf(m_server, c->underlying)).last;
        // The maker is built from the contract's terms, so each of them must be set before this
        // line.
        t->maker = std::make_unique<options::OptionTapeMaker>(chainModel(), t->contract);
        return t;
    }

    BackendServer& m_server;
    std::unique_ptr<PriceHistory> m_history;
    // Shared pointers, because QHash copies its values and a Tape cannot be copied while it owns
    // its maker through a unique_ptr.
    QHash<QString, std::shared_ptr<Tape>> m_tapes;
    QHash<QString, std::pair<QDate, QList<LiveDay>>> m_pasts;
};

// Null until installOptionChainHandlers has created the book, so callers fall back to the model's
// figures.
OptionTapeBook* tapeBookOf(BackendServer& server)
{
    return directChildOf<OptionTapeBook>(server);
}

} // namespace

std::string chainText(const QString& s)
{
    return s.toStdString();
}

QString fixed(double v, int decimals)
{
    // A figure that rounds to zero has no sign: a far put's delta of -0.0000001 reads 0.000000.
    QString text = QString::number(v, 'f', decimals);
    // Looks for a digit from 1 to 9 after the sign: "-0.00" loses its minus, "-0.01" keeps it.
    if (text.startsWith(u'-') && std::none_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        text.remove(0, 1);
    return text;
}

// A price between two ticks (a mid price, for one) to the half cent where it falls there, else in
// cents like the bid and ask it lies between.
QString halfCentText(double v)
{
    // Three decimals with one trailing zero cut off: 1.235 stays "1.235" and 1.24 becomes "1.24".
    QString t = fixed(v, 3);
    if (t.endsWith(u'0'))
        t.chop(1);
    return t;
}

QString strikeText(double k)
{
    return fixed(k, 2);
}

// One shared model with its default settings. The chain, the tapes and the calculator's dividend
// yield all use it, so a change to its values moves them together.
const options::ChainModel& chainModel()
{
    static const options::ChainModel model;
    return model;
}

// Turns a contract code into a listed contract, or none. Being well formed is not enough: the
// underlying must have a chain, and expiry and strike must be on today's lists.
std::optional<ListedContract> resolve(BackendServer& server, const QString& code)
{
    const auto parsed = options::parseContractCode(code);
    if (!parsed)
        return std::nullopt;
    const QString underlying = options::underlyingOfRoot(parsed->root);
    const auto u = options::chainUnderlying(underlying);
    if (!u)
        return std::nullopt;
    // What follows the underlying's code in the root is the series suffix, empty for the standard
    // series.
    const QString suffix = parsed->root.mid(underlying.size());
    for (const options::ChainExpiry& e : expiriesOf(server)) {
        // Date and suffix must both match: a date listed only under another root gives no
        // contract.
        if (e.date != parsed->expiry || e.root != suffix)
            continue;
        // Strikes are compared with a small tolerance because both are floating-point numbers. The
        // list's own value is returned, so codes and texts built later come from the same number
        // as the chain's.
        for (double k : strikesOf(server, *u))
            if (std::abs(k - parsed->strike) < 1e-6)
                return ListedContract{underlying, e, k, parsed->call};
    }
    return std::nullopt;
}

QDate chainDay(BackendServer& server)
{
    return dayOfChains(server);
}

QDateTime chainNow(BackendServer& server)
{
    return nowOfChains(server);
}

double sessionPassed(BackendServer& server)
{
    return sessionFraction(nowOfChains(server));
}

QList<options::ChainExpiry> listedExpiries(BackendServer& server)
{
    return expiriesOf(server);
}

QList<double> listedStrikes(BackendServer& server, const options::ChainUnderlying& underlying)
{
    return strikesOf(server, underlying);
}

double spotOf(BackendServer& server, const QString& underlying)
{
    return liveSpotOf(server, underlying);
}

double baseVolOf(BackendServer& server, const QString& underlying)
{
    return baseVolatilityOf(server, underlying);
}

// A thirty-day figure derived from the base volatility and the standard series' expiries. Expiries
// with a root suffix are left out.
double thirtyDayVolatility(BackendServer& server, const QString& underlying)
{
    const options::ChainModel& m = chainModel();
    const double base = baseVolOf(server, underlying);
    const QDateTime now = chainNow(server);
    QList<double> years;
    for (const options::ChainExpiry& e : expiriesOf(server))
        if (e.root.isEmpty())
            years << options::yearsToExpiry(now, e);
    return options::thirtyDayVolatility(m, base, years);
}

// Only the spot is the caller's choice. Time to expiry and session progress are those of now, so a
// quote at yesterday's close is yesterday's spot priced with today's remaining time.
options::ChainQuote quoteAtSpot(BackendServer& server, const ListedContract& c, double spot)
{
    const QDateTime now = chainNow(server);
    // Types "1" and "4" are both priced as monthly; the rest are not.
    const bool monthly = c.expiry.expirationType == u"1" || c.expiry.expirationType == u"4";
    return options::quoteContract(chainModel(), spot, baseVolOf(server, c.underlying),
                                  options::yearsToExpiry(now, c.expiry), c.strike, c.call, monthly,
                                  sessionFraction(now));
}

// The underlying's previous close (the live quote's, else the universe's).
double previousSpotOf(BackendServer& server, const QString& underlying)
{
    const LiveMarket* live = tradequotes::untradedMarketOf(server);
    if (const LiveQuote* q = live ? live->quote(underlying) : nullptr; q && q->preClose > 0)
        return q->preClose;
    const SimSecurity* s = server.market().find(underlying);
    return s ? s->lastClose : 0;
}

// The model's view alone, with last price and volume not taken from the contract's tape.
options::ChainQuote modelQuoteOf(BackendServer& server, const ListedContract& c)
{
    return quoteAtSpot(server, c, spotOf(server, c.underlying));
}

// Starts from the model's quote and replaces just the last price and volume. Bid, ask, mid,
// implied volatility and greeks remain the model's, so the last price can lie outside the current
// bid and ask.
options::ChainQuote quoteOf(BackendServer& server, const ListedContract& c)
{
    options::ChainQuote q = quoteAtSpot(server, c, spotOf(server, c.underlying));
    // The last price and volume are those of the contract's trading.
    const QString code = options::contractCode(c.underlying + c.expiry.root, c.expiry.date, c.call, c.strike);
    if (OptionTapeBook* book = tapeBookOf(server))
        if (const OptionTapeBook::Tape* tape = book->tape(code)) {
            q.last = tape->today.close;
            q.volume = tape->today.volume;
        }
    return q;
}

std::optional<QList<LiveDay>> pastDaysOf(BackendServer& server, const QString& code)
{
    OptionTapeBook* book = tapeBookOf(server);
    // The code is parsed first so that an ordinary security is turned away cheaply, before past()
    // starts a tape lookup. The none returned here lets the installed hook go on to the former
    // one.
    if (!book || !options::parseContractCode(code))
        return std::nullopt;
    return book->past(code);
}

namespace {

// A contract's name as its quotes and the security master serve it (simplified Chinese: the chain's
// requests name no language).
QString contractNameOf(BackendServer& server, const QString& underlying, const QDate& expiry, bool call, double strike)
{
    const SimSecurity* under = server.market().find(underlying);
    return options::contractNames(underlying, under ? under->nameCn : QString(), under ? under->nameTw : QString(), expiry,
                                  call, strike)
        .cn;
}

} // namespace

// Makes one security for each expiry, strike and side: 10 expiries and 30 strikes give 600 for one
// underlying. Underlyings without a positive last close are passed over, as there is nothing to
// price from.
QList<SimSecurity> listedContracts(BackendServer& server, const QDate& day)
{
    QList<SimSecurity> out;
    if (!tradequotes::entitlementsOf(server))
        return out; // the US calendar is not read yet: the expiries would miss its holidays
    const QList<options::ChainExpiry> expiries = options::chainExpiries(day, usHolidaysFrom(server, day));
    for (const options::ChainUnderlying& u : options::chainUnderlyings()) {
        const SimSecurity* under = server.market().find(u.code);
        if (!under || under->lastClose <= 0)
            continue;
        // These are the strikes resolve searches, so a code listed here can be resolved while the
        // chain day is the same.
        const QList<double> strikes = strikesOf(server, u);
        const double prev = previousSpotOf(server, u.code);
        for (const options::ChainExpiry& e : expiries) {
            // The root with its suffix goes into code and spelling, whereas the display names are
            // made from the plain underlying.
            const QString root = u.code + e.root;
            for (double k : strikes) {
                for (const bool call : {true, false}) {
                    SimSecurity sec;
                    sec.code = options::contractCode(root, e.date, call, k);
                    sec.dataType = QString::fromLatin1(kOptionDataType);
                    const options::ContractNames names =
                        options::contractNames(u.code, under->nameCn, under->nameTw, e.date, call, k);
                    sec.nameCn = names.cn;
                    sec.nameTw = names.tw;
                    sec.nameEn = names.en;
                    sec.market = 2;
                    sec.cnSpell = options::contractName(root, e.date, call, k);
                    // The separators are dropped so that the spelling is one unbroken run of
                    // characters.
                    sec.cnSpell.remove(u'_').remove(u'.');
                    sec.cnSpellAbbr = sec.cnSpell;
                    sec.other0 = u.code;
                    sec.exchangeType = QStringLiteral("P");
                    sec.weight = QStringLiteral("100");
                    // The close is the model's price at the underlying's previous close. The last
                    // price starts equal to it, so the contract shows no change at first.
                    sec.lastClose = quoteAtSpot(server, ListedContract{u.code, e, k, call}, prev).last;
                    sec.lastPrice = sec.lastClose;
                    sec.follows = {{u.code, 1.0}};
                    out.append(sec);
                }
            }
        }
    }
    return out;
}

// Makes the quote in two layers: the model fills everything first, then the contract's tape, where
// there is one, replaces the traded figures. Gives none for a code that is not a listed contract.
std::optional<LiveQuote> liveQuoteOf(BackendServer& server, const QString& code)
{
    const auto c = resolve(server, code);
    if (!c)
        return std::nullopt;
    const double spot = spotOf(server, c->underlying);
    // Without a price for the underlying there is nothing to value the contract on, so no quote is
    // given rather than one of zeros.
    if (spot <= 0)
        return std::nullopt;
    const options::ChainQuote q = quoteAtSpot(server, *c, spot);
    LiveQuote out;
    out.code = code;
    out.dataType = QString::fromLatin1(kOptionDataType);
    out.market = 2;
    out.preClose = quoteAtSpot(server, *c, previousSpotOf(server, c->underlying)).last;
    out.last = q.last;
    out.bid = q.bid;
    out.ask = q.ask;
    out.bidVol = q.bidSize;
    out.askVol = q.askSize;
    out.volume = q.volume;
    // For example, 12 contracts at 2.50 turn over 12 * 2.50 * 100 = 3000.
    out.turnover = q.volume * q.last * 100; // 100 shares a contract, as 10101 counts it
    out.lotSize = LiveMarket::lotSizeFor(2, q.last);
    out.depthLots = std::max<qint64>(1, q.bidSize);
    out.tradedToday = q.volume > 0;
    // This has to come before the tick is set at the end, because the tick is chosen by the final
    // last price.
    if (OptionTapeBook* book = tapeBookOf(server))
        if (const OptionTapeBook::Tape* tape = book->tape(code)) {
            // The contract's own trading: the last trade is the last price, as in its minutes and ticks.
            const options::OptionTapeDay& d = tape->today;
            // The traded figures are replaced as a set, so that previous close, range, volume,
            // ticks and minutes describe the same trading. Bid, ask and their sizes stay the
            // model's.
            out.ownTape = true;
            out.preClose = d.preClose;
            out.last = d.close;
            out.open = d.open;
            out.high = d.high;
            out.low = d.low;
            out.volume = d.volume;
            out.turnover = d.turnover;
            for (const LiveTick& t : d.ticks)
                out.ticks.push_back(t);
            out.minutes = d.minutes;
            out.tradedToday = d.traded();
        }
    // Its book steps on the option tick, not the share grid: at the one-cent floor a level one
    // step below would be a sub-cent bid written as the ask's own cent.
    out.tick = options::optionTick(out.last);
    return out;
}

namespace {

// The request side of the chains. 10148 gives the frame of expiries and strikes without prices,
// 10101 quotes the contract codes taken from such a frame, and 10142 gives the inputs for a profit
// calculation.
class OptionChainSide : public QObject {
public:
    explicit OptionChainSide(BackendServer& server) : QObject(&server), m_server(server)
    {
        SocketService& sockets = server.sockets();
        sockets.registerHandler(10148, [this](const Request& r) { return chain(r); });
        sockets.registerHandler(10101, [this](const Request& r) { return quotes(r); });
        sockets.registerHandler(10142, [this](const Request& r) { return profitParams(r); });
    }

private:
    Answer chain(const Request& r)
    {
        const auto req = payloadOf<HqOptionChainBaseFrameUsRequestV2>(r);
        if (!req)
            return fail(kBadOptionRequest, QStringLiteral("10148 without HqOptionChainBaseFrameUsRequestV2"));
        const QString code = QString::fromStdString(req->securitycode());
        const auto u = options::chainUnderlying(code);
        if (!u)
            return fail(kBadOptionRequest, QStringLiteral("该证券没有期权链"));
        const QList<options::ChainExpiry> expiries = expiriesOf(m_server);
        if (expiries.isEmpty())
            return fail(kBadOptionRequest, QStringLiteral("该证券没有期权链"));
        // Without a date in the request the first listed expiry is shown. A date that is not
        // listed is refused rather than moved to a near one.
        options::ChainExpiry current = expiries.first();
        if (!req->expiredate().empty()) {
            const auto named = expiryNamed(expiries, *req);
            if (!named)
                return fail(kBadOptionRequest, QStringLiteral("到期日不存在"));
            current = *named;
        }
        const double spot = spotOf(m_server, code);
        auto out = std::make_shared<HqOptionChainBaseFrameUsResponseV2>();
        UsOptionChainBaseFrameVOV2* data = out->mutable_data();
        data->set_underlyingprice(chainText(LiveMarket::priceText(spot, 2)));
        data->set_parentcode(chainText(code));
        fillExpiry(current, data->mutable_currentexpiredate());
        for (const options::ChainExpiry& e : expiries) {
            fillExpiry(e, data->add_expiredatelist());
            // The remaining days run parallel to the expiry list: the number at an index belongs
            // to the expiry at that index, so both must be added in the same pass.
            data->add_remaindayslist(int(options::daysToExpiry(chainNow(m_server), e.date)));
        }
        // The chosen expiry's suffix is part of the root, so the codes below lead back to this
        // series when 10101 sends them.
        const QString root = code + current.root;
        for (double k : strikesOf(m_server, *u)) {
            UsOptionBaseLineVO* line = data->add_baselinelist();
            for (const bool call : {true, false}) {
                UsOptionBaseVO* side = call ? line->mutable_call() : line->mutable_put();
                side->set_securitycode(chainText(options::contractCode(root, current.date, call, k)));
                side->set_securityname(chainText(contractNameOf(m_server, code, current.date, call, k)));
                side->set_strikeprice(chainText(strikeText(k)));
                // At a spot equal to the strike the call counts as in the money and the put does
                // not, so exactly one side of a row is flagged 1.
                const bool in = call ? spot >= k : k > spot;
                side->set_flaginout(in ? 1 : 2);
                side->set_corporateactionflag("N");
                side->set_datatype(kOptionDataType);
            }
        }
        return withPayload(out);
    }

    // Codes of a "a,b,c" text; an unknown one refuses the whole request.
    std::optional<QList<std::pair<QString, ListedContract>>> contractsOf(const std::string& text, QString* bad)
    {
        QList<std::pair<QString, ListedContract>> out;
        // Empty parts are dropped: "A,,B," names two codes. A wholly empty text gives an empty
        // list, and 10101 then answers with no rows instead of an error.
        for (const QString& code : QString::fromStdString(text).split(u',', Qt::SkipEmptyParts)) {
            const QString trimmed = code.trimmed();
            const auto c = resolve(m_server, trimmed);
            if (!c) {
                *bad = trimmed;
                return std::nullopt;
            }
            out.append({trimmed, *c});
        }
        return out;
    }

    Answer quotes(const Request& r)
    {
        const auto req = payloadOf<HqListOptionChainDataUsRequest>(r);
        if (!req)
            return fail(kBadOptionRequest, QStringLiteral("10101 without HqListOptionChainDataUsRequest"));
        QString bad;
        const auto contracts = contractsOf(req->securitycodes(), &bad);
        if (!contracts)
            return fail(kBadOptionRequest, QStringLiteral("未知期权代码 %1").arg(bad));
        auto out = std::make_shared<HqListOptionChainDataUsResponse>();
        for (const auto& [code, c] : *contracts) {
            // Two quotes are used for a row: this one for book, volume, greeks and volatility, and
            // the live quote further down for last price and change.
            const options::ChainQuote q = quoteOf(m_server, c);
            const double spot = spotOf(m_server, c.underlying);
            UsOptionVO* vo = out->add_data();
            vo->set_securitycode(chainText(code));
            vo->set_securityname(chainText(contractNameOf(m_server, c.underlying, c.expiry.date, c.call, c.strike)));
            vo->set_strikeprice(chainText(strikeText(c.strike)));
            vo->set_flaginout(q.inTheMoney ? 1 : 2);
            vo->set_datatype(kOptionDataType);
            vo->set_optiontype(c.call ? "C" : "P");
            // The last price and change of the contract's own quote (the one its quote panel shows).
            const std::optional<LiveQuote> live = liveQuoteOf(m_server, code);
            const double last = live ? live->last : q.last;
            vo->set_lastprice(chainText(fixed(last, 2)));
            // Without a positive previous close the change fields stay unset, which also avoids
            // dividing by zero. A last of 2.75 after 2.50 gives a change of 0.25 and 10.00
            // percent.
            if (live && live->preClose > 0) {
                vo->set_precloseprice(chainText(fixed(live->preClose, 2)));
                vo->set_highandlow(chainText(fixed(last - live->preClose, 2)));
                vo->set_highandlowlimit(chainText(fixed((last - live->preClose) / live->preClose * 100, 2)));
            }
            vo->set_midprice(chainText(halfCentText(q.mid)));
            vo->set_bid1price(chainText(fixed(q.bid, 2)));
            vo->set_ask1price(chainText(fixed(q.ask, 2)));
            vo->set_bid1vol(chainText(QString::number(q.bidSize)));
            vo->set_ask1vol(chainText(QString::number(q.askSize)));
            vo->set_volume(chainText(QString::number(q.volume)));
            vo->set_turnover(chainText(fixed(q.volume * q.last * 100, 2)));
            vo->set_openinterest(chainText(QString::number(q.openInterest)));
            // A percentage, as quotes write it; none where the mid implies no volatility (a deep
            // in-the-money contract quoted at its intrinsic value), which the chain shows as a dash.
            if (q.ivImplied)
                vo->set_impliedvolatility(chainText(fixed(q.iv * 100, 2)));
            vo->set_delta(chainText(fixed(q.greeks.delta, 6)));
            vo->set_gamma(chainText(fixed(q.greeks.gamma, 6)));
            vo->set_vega(chainText(fixed(q.greeks.vega, 6)));
            vo->set_theta(chainText(fixed(q.greeks.theta, 6)));
            vo->set_rho(chainText(fixed(q.greeks.rho, 6)));
            // A call at strike 250 with the spot at 252 has an intrinsic value of 2, and the put
            // has 0. At a last price of 5.00 the call's time value is 3.00; a last below the
            // intrinsic value gives 0 instead of a negative figure.
            const double intrinsic = std::max(0.0, c.call ? spot - c.strike : c.strike - spot);
            vo->set_intrinsicvalue(chainText(fixed(intrinsic, 2)));
            vo->set_timevalue(chainText(fixed(std::max(0.0, last - intrinsic), 2)));
            // The premium is how far the spot must move to break even, in percent of the spot. For
            // that call (250 + 5 - 252) / 252 gives 1.19. A put at 3.00 gives (252 - 250 + 3) /
            // 252, or 1.98.
            vo->set_premium(chainText(fixed(spot > 0 ? (c.call ? c.strike + last - spot : spot - c.strike + last) / spot * 100 : 0, 2)));
            // The price ratio times the size of delta: a delta of 0.5 at spot 252 and last 5 gives
            // 25.20. A last price of zero gives 0.00.
            vo->set_effectivegearing(chainText(fixed(last > 0 ? std::abs(q.greeks.delta) * spot / last : 0, 2)));
            vo->set_parentcode(chainText(c.underlying));
            vo->set_ticksize(chainText(fixed(q.tick, 2)));
        }
        return withPayload(out);
    }

    Answer profitParams(const Request& r)
    {
        const auto req = payloadOf<HqOptionProfitLossParamRequest>(r);
        if (!req)
            return fail(kBadOptionRequest, QStringLiteral("10142 without HqOptionProfitLossParamRequest"));
        QString bad;
        const auto contracts = contractsOf(req->securitycodes(), &bad);
        if (!contracts)
            return fail(kBadOptionRequest, QStringLiteral("未知期权代码 %1").arg(bad));
        QString parent = QString::fromStdString(req->parentcode());
        // A request may leave out the parent, and the first contract's underlying then stands in.
        // With neither, the check below refuses it.
        if (parent.isEmpty() && !contracts->isEmpty())
            parent = contracts->first().second.underlying;
        if (!options::chainUnderlying(parent))
            return fail(kBadOptionRequest, QStringLiteral("该证券没有期权链"));
        // One spot and one parent describe the whole answer, so contracts of different underlyings
        // cannot share it.
        for (const auto& entry : *contracts)
            if (entry.second.underlying != parent)
                return fail(kBadOptionRequest, QStringLiteral("期权不属于同一正股"));
        const options::ChainModel& m = chainModel();
        const double spot = spotOf(m_server, parent);
        auto out = std::make_shared<HqOptionProfitLossParamResponse>();
        out->set_parentcode(chainText(parent));
        out->set_parentprice(chainText(LiveMarket::priceText(spot, 2)));
        // Volatilities in this answer are fractions, 0.42 as "0.420000", while 10101 writes
        // percentages.
        out->set_vix(chainText(fixed(thirtyDayVolatility(m_server, parent), 6)));
        out->set_riskfreerate(chainText(fixed(m.rate, 4)));
        out->set_dividendratio(chainText(fixed(m.yield, 4)));
        // Empty parts are kept so that positions hold: in "BID,,MID" the third contract still gets
        // MID.
        const QStringList priceTypes = QString::fromStdString(req->pricetype()).split(u',');
        for (qsizetype i = 0; i < contracts->size(); ++i) {
            const auto& [code, c] = contracts->at(i);
            const options::ChainQuote q = quoteOf(m_server, c);
            OptionProfitLossResultVo* vo = out->add_optionlist();
            vo->set_securitycode(chainText(code));
            vo->set_expiredate(chainText(c.expiry.date.toString(QStringLiteral("yyyy-MM-dd"))));
            vo->set_strikeprice(chainText(strikeText(c.strike)));
            const QString type = priceTypes.value(i);
            // The types pair with the contracts by position. A missing, empty or unknown type
            // falls to the ask; value(i) gives an empty string past the end of the list.
            const double chosen = type == u"BID" ? q.bid : type == u"MID" ? q.mid : type == u"LAST" ? q.last : q.ask;
            // A mid between 1.23 and 1.24 is 1.235, which two decimals could not show.
            vo->set_optionprice(chainText(halfCentText(chosen)));
            vo->set_askprice(chainText(fixed(q.ask, 2)));
            vo->set_bidprice(chainText(fixed(q.bid, 2)));
            vo->set_midprice(chainText(halfCentText(q.mid)));
            vo->set_lotsize("100");
            vo->set_optiontype(c.call ? "C" : "P");
            vo->set_iv(chainText(fixed(q.iv, 6)));
        }
        return withPayload(out);
    }

    BackendServer& m_server;
};

} // namespace

// Adds the option terms to a basic quote record. It returns false and leaves the record untouched
// when the code is no listed contract or there is no record to fill.
bool fillOptionQuoteTerms(BackendServer& server, const QString& code, HqBasicDataVo* vo)
{
    const auto c = resolve(server, code);
    if (!c || !vo)
        return false;
    const options::ChainQuote q = quoteOf(server, *c);
    const double spot = spotOf(server, c->underlying);
    const auto live = liveQuoteOf(server, code);
    // The same choice of last price as in the 10101 row, so time value, premium and gearing agree
    // between the two.
    const double last = live ? live->last : q.last;
    auto text = [](const QString& t) { return t.toStdString(); };
    // One date fills all four date fields, written with slashes here and with dashes in the chain.
    const QString due = c->expiry.date.toString(QStringLiteral("yyyy/MM/dd"));
    vo->set_strikeprice(text(strikeText(c->strike)));
    vo->set_duedate(text(due));
    vo->set_expiredate(text(due));
    vo->set_realexpiredate(text(due));
    vo->set_ltradedate(text(due));
    vo->set_remainingtime(text(QString::number(options::daysToExpiry(chainNow(server), c->expiry.date))));
    vo->set_openinterest(text(QString::number(q.openInterest)));
    // This field carries a percent sign, whereas the chain row writes the bare number.
    vo->set_impliedvolatility(text(fixed(q.iv * 100, 2) + u'%'));
    // The greeks as the contract's chain row writes them.
    vo->set_delta(text(fixed(q.greeks.delta, 6)));
    vo->set_gamma(text(fixed(q.greeks.gamma, 6)));
    vo->set_vega(text(fixed(q.greeks.vega, 6)));
    vo->set_theta(text(fixed(q.greeks.theta, 6)));
    vo->set_rho(text(fixed(q.greeks.rho, 6)));
    // Time value is held at zero or above, as in the chain row, for a last price below the
    // intrinsic value.
    const double intrinsic = std::max(0.0, c->call ? spot - c->strike : c->strike - spot);
    vo->set_intrinsicvalue(text(fixed(intrinsic, 2)));
    vo->set_timevalue(text(fixed(std::max(0.0, last - intrinsic), 2)));
    vo->set_stockprice(text(fixed(spot, 2)));
    // Without a spot the premium is left unset, since it is a share of the spot.
    if (spot > 0)
        vo->set_premium(text(fixed((c->call ? c->strike + last - spot : spot - c->strike + last) / spot * 100, 2) + u'%'));
    vo->set_effectivegearing(text(fixed(last > 0 ? std::abs(q.greeks.delta) * spot / last : 0, 2)));
    vo->set_strikeside(c->call ? "Call" : "Put");
    vo->set_optiontype(c->call ? "C" : "P");
    vo->set_riskfreerate(text(fixed(chainModel().rate, 4)));
    // The dividend yield the contract is priced with, in percent as a quote's dividend ratio is.
    vo->set_dividendratio(text(fixed(chainModel().yield * 100, 2)));
    return true;
}

} // namespace optionchains

// Connects the chains with the rest of the server: request handlers, the daily listing, the tape
// book and the live market's hooks.
void installOptionChainHandlers(BackendServer& server)
{
    new optionchains::OptionChainSide(server);
    // The lambdas outlive this call, so they copy a pointer to the server; they hold no ownership
    // of it.
    BackendServer* srv = &server;
    // Today's contracts join the served security master; their quotes come from the chain.
    server.market().setDailyListing([srv] { return optionchains::chainDay(*srv); },
                                    [srv](const QDate& day) { return optionchains::listedContracts(*srv, day); });
    // The book must be a direct child of the server, because tapeBookOf finds it by that link and
    // nothing else points to it.
    new optionchains::OptionTapeBook(server);
    if (LiveMarket* live = tradequotes::liveMarketOf(server)) {
        // The quote hook is set outright, while the past-days hook below keeps the one that was
        // there before.
        live->externalQuote = [srv](const QString& code) { return optionchains::liveQuoteOf(*srv, code); };
        auto previous = live->externalPastDays;
        live->externalPastDays = [srv, previous](const QString& code) -> std::optional<QList<LiveDay>> {
            // Tests whether there is an answer, not whether it has days: a contract without
            // finished days returns its empty list and the former hook is not asked.
            if (auto days = optionchains::pastDaysOf(*srv, code))
                return days;
            return previous ? previous(code) : std::nullopt;
        };
    }
}

} // namespace backend
