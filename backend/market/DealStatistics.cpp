/*
 * Builds a security's deal statistics for one day and answers them on the quote connection. The
 * handler finds the live quote, and dealStatisticsOf folds its replayed minutes and then its kept
 * ticks into one map of rows keyed by price, with a running day total beside it. Both sources
 * count session 1 alone. The reply is written last, since each row's rate needs the finished day
 * volume.
 */
#include "backend/market/DealStatistics.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"

#include <map>

namespace backend {

namespace {

std::string dealText(const QString& t) { return t.toStdString(); }

// A fraction as the statistics carry it (six decimals; 0 of 0 is 0).
std::string fraction(qint64 part, qint64 whole)
{
    // A zero whole gives plain "0" and avoids the division; otherwise 1 of 3 gives "0.333333".
    return dealText(whole > 0 ? QString::number(double(part) / double(whole), 'f', 6) : QStringLiteral("0"));
}

struct PriceRow {
    qint64 buy = 0, sell = 0, mid = 0;
    qint64 total() const { return buy + sell + mid; }
};

} // namespace

HqTradeStaticsV2Response dealStatisticsOf(const LiveQuote& q)
{
    // One row per price of the tick table.
    std::map<double, PriceRow> rows;
    qint64 trades = 0;
    double turnover = 0;
    PriceRow day;
    // The replayed part of the day: each minute at its mean price (less what the kept ticks tell).
    for (const LiveMinute& replayed : q.minutes) {
        if (!replayed.replayed || replayed.session != 1)
            continue;
        const LiveMinute m = replayedFigures(q, replayed);
        if (m.volume <= 0)
            continue;
        // Open 10.00, high 10.40, low 9.90 and close 10.10 give 10.10. Rounding to the tick
        // matters because the map compares doubles exactly: ticks are rounded the same way, so
        // both sources share a row.
        const double price = LiveMarket::roundToTick(q, (m.open + m.high + m.low + m.close) / 4);
        PriceRow& row = rows[price];
        // The same quantities go to the row and to the day, which keeps the day total equal to the
        // sum of the rows.
        PriceRow* both[] = {&row, &day};
        for (PriceRow* p : both) {
            p->buy += m.buyVolume;
            p->sell += m.sellVolume;
            // Neutral is the remainder, so the three parts add up to the minute's volume exactly.
            p->mid += m.volume - m.buyVolume - m.sellVolume;
        }
        trades += m.trades;
        turnover += price * double(m.volume);
    }
    for (const LiveTick& t : q.ticks) {
        if (t.session != 1 || t.quantity <= 0)
            continue;
        PriceRow& row = rows[LiveMarket::roundToTick(q, t.price)];
        PriceRow* both[] = {&row, &day};
        // Side "A" counts as buy, "V" as sell, and any other text as neutral.
        for (PriceRow* p : both)
            (t.side == u"A" ? p->buy : t.side == u"V" ? p->sell : p->mid) += t.quantity;
        ++trades;
        turnover += t.price * double(t.quantity);
    }
    HqTradeStaticsV2Response reply;
    reply.set_precloseprice(dealText(LiveMarket::priceText(q.preClose, q)));
    const qint64 volume = day.total();
    // Without volume the reply holds the previous close alone, and the divisions below are not
    // reached.
    if (volume > 0) {
        // The map ascends by price, so walking it backwards lists the highest price first.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const PriceRow& p = it->second;
            auto* vo = reply.add_data();
            vo->set_price(dealText(LiveMarket::priceText(it->first, q)));
            vo->set_volume(dealText(QString::number(p.total())));
            vo->set_rate(fraction(p.total(), volume));
            vo->set_buysum(dealText(QString::number(p.buy)));
            vo->set_sellsum(dealText(QString::number(p.sell)));
            vo->set_midsum(dealText(QString::number(p.mid)));
            vo->set_buyper(fraction(p.buy, p.total()));
            vo->set_sellper(fraction(p.sell, p.total()));
            vo->set_midper(fraction(p.mid, p.total()));
        }
        reply.set_avgprice(dealText(LiveMarket::priceText(turnover / double(volume), q)));
        reply.set_volume(dealText(QString::number(trades)));
        // Integer division drops the fraction: 1000 shares in 3 trades answer 333.
        reply.set_avgshares(dealText(QString::number(volume / trades)));
        reply.set_buysum(dealText(QString::number(day.buy)));
        reply.set_sellsum(dealText(QString::number(day.sell)));
        reply.set_midsum(dealText(QString::number(day.mid)));
        reply.set_buytotalper(fraction(day.buy, volume));
        reply.set_selltotalper(fraction(day.sell, volume));
        reply.set_midtotalper(fraction(day.mid, volume));
    }
    return reply;
}

void installDealStatistics(BackendServer& server)
{
    BackendServer* srv = &server;
    server.sockets().registerHandler(HqRealTimeTradeStaticsV2RequestMsgType, [srv](const SocketService::Request& r) {
        HqRealTimeTradeStaticsV2Request req;
        r.envelope->payload().UnpackTo(&req);
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const LiveQuote* q = live ? live->quote(QString::fromStdString(req.securitycode())) : nullptr;
        if (!q)
            return SocketService::Answer{1, QStringLiteral("unknown security"), nullptr};
        auto reply = std::make_shared<HqTradeStaticsV2Response>(dealStatisticsOf(*q));
        return SocketService::Answer{0, {}, reply};
    });
}

} // namespace backend
