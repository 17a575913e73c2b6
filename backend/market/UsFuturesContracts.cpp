// The current contracts of the US futures main codes: listed for the day beside the universe and
// quoted from their main code's live quote, so that a ticket that turns "ESmain" into "ES2701"
// (10113) gets a quote, a book and pushes for the contract it trades.
#include "backend/market/FuturesContracts.h"

#include "backend/market/FuturesContractInfo.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend {

namespace futures {

QString usContractCode(const SimSecurity& main, const QDate& day)
{
    const QList<QDate> months = listedMonths(main.instrument, day);
    return main.code.chopped(4) + (months.isEmpty() ? day.addMonths(1) : months.first()).toString(QStringLiteral("yyMM"));
}

namespace {
// The rows of a main code's listed months: the main code's own figures under each month's code
// and name.
QList<SimSecurity> monthRows(const SimSecurity& main, const QDate& day)
{
    QList<SimSecurity> rows;
    for (const QDate& m : listedMonths(main.instrument, day)) {
        const QString month = m.toString(QStringLiteral("yyMM"));
        SimSecurity row = main;
        row.code = main.code.chopped(4) + month; // dropped by the listing when the universe has it
        if (main.market == 0)
            // Index futures months trade as their main code does (day and night sessions, whole
            // points); the mini contracts are of their own type.
            row.dataType = main.instrument.startsWith(u'M') ? QStringLiteral("10010") : QStringLiteral("10009");
        for (QString* name : {&row.nameCn, &row.nameTw, &row.nameEn})
            for (const char* tag : {"主连", "主連", " MAIN"})
                name->replace(QString::fromUtf8(tag), tag[0] == ' ' ? u' ' + month : month);
        row.cnSpell.clear();
        row.cnSpellAbbr.clear();
        rows.append(row);
    }
    return rows;
}
} // namespace

const SimSecurity* usMainOf(const SimulatedMarket& market, const QString& code)
{
    const SimSecurity* main = mainOfContract(market, code);
    return main && main->market == 2 ? main : nullptr;
}

QList<SimSecurity> usContracts(const SimulatedMarket& market, const QDate& day)
{
    QList<SimSecurity> rows;
    for (const SimSecurity& main : market.securities())
        if (isFutures(main) && main.market == 2 && main.code.endsWith(u"main"))
            rows += monthRows(main, day);
    return rows;
}

const SimSecurity* mainOfContract(const SimulatedMarket& market, const QString& code)
{
    static const QRegularExpression contract(QStringLiteral("^([A-Z0-9]+?)(\\d{4})$"));
    const QRegularExpressionMatch m = contract.match(code);
    if (!m.hasMatch())
        return nullptr;
    const SimSecurity* main = market.find(m.captured(1) + QStringLiteral("main"));
    return main && isFutures(*main) ? main : nullptr;
}

const SimSecurity* fullContractOf(const SimulatedMarket& market, const SimSecurity& mini)
{
    const auto isMain = [](const SimSecurity& s) {
        return isFutures(s) && s.market == 0 && s.code.endsWith(u"main") && !s.follows.isEmpty();
    };
    if (!isMain(mini) || !mini.instrument.startsWith(u'M'))
        return nullptr;
    for (const SimSecurity& full : market.securities())
        if (isMain(full) && !full.instrument.startsWith(u'M') && full.follows.first().first == mini.follows.first().first
            && contractSize(full) > contractSize(mini))
            return &full;
    return nullptr;
}

QList<SimSecurity> asiaContracts(const SimulatedMarket& market, const QDate& day)
{
    QList<SimSecurity> rows;
    for (const SimSecurity& main : market.securities())
        if (isFutures(main) && (main.market == 0 || main.market == 3) && main.code.endsWith(u"main"))
            rows += monthRows(main, day);
    return rows;
}

} // namespace futures

void installUsFuturesContracts(BackendServer& server)
{
    SimulatedMarket& market = server.market();
    LiveMarket* live = tradequotes::liveMarketOf(server);
    // The US months follow New York's date, as 10113 names them, the Hong Kong and Singapore
    // months Hong Kong's futures trading day (listingDay()): each is listed while its exchange
    // lists it, to its last trading day.
    auto [day, rows] = market.dailyListing();
    auto now = [live] { return live ? live->now() : QDateTime::currentDateTimeUtc(); };
    auto newYorkDay = [now] { return now().toTimeZone(QTimeZone("America/New_York")).date(); };
    auto hongKongDay = [now] { return LiveMarket::tradingDayOf(LiveMarket::kHkFutures, now()); };
    SimulatedMarket* m = &market;
    market.setDailyListing(day ? day : std::function<QDate()>(newYorkDay),
                           [m, rows = rows, newYorkDay, hongKongDay](const QDate& d) {
                               QList<SimSecurity> list = rows ? rows(d) : QList<SimSecurity>{};
                               list += futures::usContracts(*m, newYorkDay());
                               list += futures::asiaContracts(*m, hongKongDay());
                               return list;
                           });
    market.setDailyListingAlsoOn(hongKongDay);
    if (!live)
        return;
    auto previous = live->externalQuote;
    live->externalQuote = [previous, m, live](const QString& code) -> std::optional<LiveQuote> {
        if (previous)
            if (std::optional<LiveQuote> q = previous(code))
                return q;
        const SimSecurity* main = futures::mainOfContract(*m, code);
        const LiveQuote* q = main ? live->quote(main->code) : nullptr;
        if (!q)
            return std::nullopt;
        // The main code's own month is the main code: the same contract, every figure the same.
        SimSecurity contract = *main;
        contract.code = code;
        const QDate today = live->tradingDay(q->clock);
        // A month its exchange no longer (or not yet) lists has no quote.
        const int apart = futures::monthRankOf(contract, today);
        if (apart < 0)
            return std::nullopt;
        const qint64 days = futures::lastTradingDayOf(*main, today).daysTo(futures::lastTradingDayOf(contract, today));
        if (apart == 0 && days == 0) {
            LiveQuote same = *q;
            same.code = code;
            same.ownTape = true; // its trades, open, high and low are the main code's
            return same;
        }
        // Another month: its price carried from the main code's by the days between their
        // expiries (index futures in Hong Kong at a discount for dividends, the rest at a
        // premium for carry) and a basis of its own that wanders through the day, so that each
        // month moves by itself; its own share of the volume (the further out, the thinner).
        const double carry = main->market == 0 ? -0.025 : main->follows.isEmpty() ? 0.03 : 0.02;
        const double share = futures::volumeShareOfMonth(apart);
        // A mini contract's month moves as the full contract's month does (its main code trades at
        // the full one's price): the basis of the full contract's month.
        const SimSecurity* full = futures::fullContractOf(*m, *main);
        const quint32 seed = fixedTextHash(full ? full->code.chopped(4) + code.right(4) : code);
        auto basis = [seed, apart](qint64 ms) {
            // A few slow waves of the month's own, some basis points wide (wider further out).
            static constexpr double kPeriodsMinutes[] = {47, 131, 389};
            const double minutes = double(ms) / 60000.0;
            double b = 0;
            for (int k = 0; k < 3; ++k) {
                const double phase = double((seed >> (8 * k)) & 0xFF) / 256.0 * 6.283185307179586;
                b += std::sin(minutes / kPeriodsMinutes[k] * 6.283185307179586 + phase);
            }
            return b / 3.0 * 0.0008 * (1.0 + 0.5 * double(apart));
        };
        const double carried = carry * double(days) / 365.0;
        auto moved = [&](double price, qint64 ms) {
            return price > 0 ? LiveMarket::roundToTick(*q, price * std::exp(carried + basis(ms))) : price;
        };
        const qint64 nowMs = live->now().toMSecsSinceEpoch();
        const qint64 dayStartMs = LiveMarket::dayStartOf(q->clock, today).toMSecsSinceEpoch();
        const double factor = std::exp(carried + basis(nowMs));
        LiveQuote copy;
        copy.code = code;
        copy.dataType = q->dataType;
        copy.market = q->market;
        // Its main code's calendar (the Hong Kong futures' night sessions) and price step, and
        // today's minutes at the month's own prices: a contract month's time-sharing chart
        // follows its main code's day.
        copy.clock = q->clock;
        copy.tick = q->tick;
        copy.minutes = q->minutes;
        for (LiveMinute& mm : copy.minutes) {
            mm.open = moved(mm.open, mm.startMs);
            mm.high = moved(mm.high, mm.startMs);
            mm.low = moved(mm.low, mm.startMs);
            mm.close = moved(mm.close, mm.startMs + 59999);
            mm.high = std::max({mm.high, mm.open, mm.close});
            mm.low = std::min({mm.low, mm.open, mm.close});
            mm.volume = std::llround(double(mm.volume) * share);
            mm.turnover *= share * std::exp(carried);
        }
        // Yesterday's settlement at the basis it closed on.
        copy.preClose = moved(q->preClose, dayStartMs - 60000);
        copy.bid = moved(q->bid, nowMs);
        copy.ask = std::max(moved(q->ask, nowMs), LiveMarket::roundToTick(*q, copy.bid + LiveMarket::tickStep(*q, copy.bid)));
        copy.last = std::clamp(moved(q->last, nowMs), copy.bid, copy.ask); // the last trade at or inside the spread
        // The day's open, high and low are the month's own minutes'.
        copy.open = moved(q->open, dayStartMs);
        copy.high = copy.low = copy.last;
        bool first = true;
        for (const LiveMinute& mm : std::as_const(copy.minutes)) {
            if (mm.session != 1 || mm.volume <= 0)
                continue;
            if (first)
                copy.open = mm.open;
            first = false;
            copy.high = std::max(copy.high, mm.high);
            copy.low = std::min(copy.low, mm.low);
        }
        if (!q->tradedToday)
            copy.open = copy.high = copy.low = copy.last;
        copy.bidVol = std::max<qint64>(1, std::llround(double(q->bidVol) * std::sqrt(share)));
        copy.askVol = std::max<qint64>(1, std::llround(double(q->askVol) * std::sqrt(share)));
        copy.bookVersion = q->bookVersion;
        copy.volume = std::llround(double(q->volume) * share);
        copy.turnover = q->turnover * share * factor;
        copy.lotSize = q->lotSize;
        copy.depthLots = q->depthLots;
        copy.tradedToday = q->tradedToday;
        // Its trades are the main code's at the month's own prices and share: they stand as given,
        // with the day's open, high and low above.
        copy.ownTape = true;
        copy.trades = q->trades;
        copy.lastTradeMs = q->lastTradeMs;
        for (LiveTick t : q->ticks) {
            t.price = moved(t.price, t.msecs);
            t.quantity = std::max<qint64>(1, std::llround(double(t.quantity) * share));
            copy.ticks.push_back(std::move(t));
        }
        return copy;
    };
    // The continuous month codes ("999010.HK") are their month's contract, figure for figure:
    // the code each stands for, worked out once per Hong Kong futures trading day.
    struct Months {
        QDate day;
        QHash<QString, QString> codes;
    };
    auto months = std::make_shared<Months>();
    live->sameQuoteAs = [m, live, months](const QString& code) -> QString {
        // Asked by every quote look-up: the code's shape is checked before anything else.
        if (code.size() != 9 || !code.startsWith(u"9990") || !code.endsWith(u".HK"))
            return {};
        const QDateTime at = live->now();
        if (const QDate day = LiveMarket::tradingDayOf(LiveMarket::kHkFutures, at); day != months->day) {
            months->day = day;
            months->codes.clear();
        }
        if (const auto known = months->codes.constFind(code); known != months->codes.cend())
            return known.value();
        const SimSecurity* sec = m->find(code);
        const SimSecurity* contract = sec ? futures::continuousMonthContract(*m, *sec, at) : nullptr;
        const QString other = contract ? contract->code : QString();
        months->codes.insert(code, other);
        return other;
    };
}

} // namespace backend
