// The current contracts of the US futures main codes: listed for the day beside the universe and
// quoted from their main code's live quote, so that a ticket that turns "ESmain" into "ES2701"
// (10113) gets a quote, a book and pushes for the contract it trades.
#include "backend/market/FuturesContracts.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace backend {

namespace futures {

QString usContractCode(const SimSecurity& main, const QDate& day)
{
    return main.code.chopped(4) + day.addMonths(1).toString(QStringLiteral("yyMM"));
}

const SimSecurity* usMainOf(const SimulatedMarket& market, const QString& code)
{
    const SimSecurity* main = mainOfContract(market, code);
    return main && main->market == 2 ? main : nullptr;
}

QList<SimSecurity> usContracts(const SimulatedMarket& market, const QDate& day)
{
    QList<SimSecurity> rows;
    const QString month = day.addMonths(1).toString(QStringLiteral("yyMM"));
    for (const SimSecurity& main : market.securities()) {
        if (!isFutures(main) || main.market != 2 || !main.code.endsWith(u"main"))
            continue;
        SimSecurity row = main;
        row.code = usContractCode(main, day); // dropped by the listing when the universe has it
        for (QString* name : {&row.nameCn, &row.nameTw, &row.nameEn})
            for (const char* tag : {"主连", "主連", " MAIN"})
                name->replace(QString::fromUtf8(tag), tag[0] == ' ' ? u' ' + month : month);
        row.cnSpell.clear();
        row.cnSpellAbbr.clear();
        rows.append(row);
    }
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

QList<SimSecurity> asiaContracts(const SimulatedMarket& market, const QDate& day)
{
    // The spot month, the next month and the two quarter months after them.
    QList<QDate> months{QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), 1).addMonths(1)};
    for (QDate m = months.last().addMonths(1); months.size() < 4; m = m.addMonths(1))
        if (m.month() % 3 == 0)
            months << m;
    QList<SimSecurity> rows;
    for (const SimSecurity& main : market.securities()) {
        if (!isFutures(main) || (main.market != 0 && main.market != 3) || !main.code.endsWith(u"main"))
            continue;
        for (const QDate& m : months) {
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
    }
    return rows;
}

} // namespace futures

void installUsFuturesContracts(BackendServer& server)
{
    SimulatedMarket& market = server.market();
    LiveMarket* live = tradequotes::liveMarketOf(server);
    // The contract month follows New York's date, as 10113 names it.
    auto [day, rows] = market.dailyListing();
    auto newYorkDay = [live] {
        return (live ? live->now() : QDateTime::currentDateTimeUtc()).toTimeZone(QTimeZone("America/New_York")).date();
    };
    SimulatedMarket* m = &market;
    market.setDailyListing(day ? day : std::function<QDate()>(newYorkDay),
                           [m, rows = rows, newYorkDay](const QDate& d) {
                               QList<SimSecurity> list = rows ? rows(d) : QList<SimSecurity>{};
                               list += futures::usContracts(*m, newYorkDay());
                               list += futures::asiaContracts(*m, d);
                               return list;
                           });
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
        LiveQuote copy;
        copy.code = code;
        copy.dataType = q->dataType;
        copy.market = q->market;
        // Its main code's calendar (the Hong Kong futures' night sessions) and price step, and
        // today's minutes: a contract month's time-sharing chart is its main code's day.
        copy.clock = q->clock;
        copy.tick = q->tick;
        copy.minutes = q->minutes;
        copy.preClose = q->preClose;
        copy.open = q->open;
        copy.high = q->high;
        copy.low = q->low;
        copy.last = q->last;
        copy.bid = q->bid;
        copy.ask = q->ask;
        copy.bidVol = q->bidVol;
        copy.askVol = q->askVol;
        copy.bookVersion = q->bookVersion;
        copy.volume = q->volume;
        copy.turnover = q->turnover;
        copy.lotSize = q->lotSize;
        copy.depthLots = q->depthLots;
        copy.tradedToday = q->tradedToday;
        return copy;
    };
}

} // namespace backend
