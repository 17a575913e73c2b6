/*
 * Answers where a given broker seat currently stands in the queues, and which brokers bought and
 * sold most of one security. The first query rebuilds the simulated queue of each eligible
 * security and keeps the levels where the seat appears. The second assigns a buyer and a seller to
 * each replayed deal and tick by a hash-based draw, adds up the figures per broker and ranks them
 * by net volume. Neither stores results, so the figures stay consistent between requests because
 * the draws repeat, not because anything is remembered.
 */
#include "backend/market/BrokerSupervision.h"

#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/BrokerQueue.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/ReferenceData.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"

#include <QCryptographicHash>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

constexpr int kDealingTopBrokers = 10;
constexpr int kDefaultSupervisionLevel = 30;

// The draw depends on code, number and side alone, so a trade keeps its buyer and seller on every
// request and new ticks merely add to the earlier totals. The side letter gives the two parties
// separate draws.
quint32 dealingDraw(const QString& code, qint64 seq, char side)
{
    const QByteArray key = QStringLiteral("deal|%1|%2|").arg(code).arg(seq).toUtf8() + side;
    const QByteArray h = QCryptographicHash::hash(key, QCryptographicHash::Md5);
    return (quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) | (quint32(quint8(h[2])) << 8)
        | quint32(quint8(h[3]));
}

// A broker drawn in proportion to its seats (a broker with more seats deals more).
int drawBroker(const QList<ReferenceData::Firm>& brokers, qsizetype totalSeats, quint32 draw)
{
    // Walks the brokers as if their seats lay in one row. With 3, 1 and 2 seats and a draw of 10,
    // the pick is 10 % 6 = 4; taking off 3 and then 1 leaves 0, which falls to the third broker.
    // The caller must pass a positive total, or the modulo divides by zero.
    qsizetype pick = qsizetype(draw % quint32(totalSeats));
    for (int i = 0; i < brokers.size(); ++i) {
        if (pick < brokers[i].seats.size())
            return i;
        pick -= brokers[i].seats.size();
    }
    // Reached when the total passed in is larger than the sum of the seats; the last broker then
    // takes the deal.
    return int(brokers.size()) - 1;
}

// A part of 1 in a whole of 8 gives "12.50%". A day without volume gives a zero rate instead of a
// division by zero.
QString dealingRate(double part, double whole)
{
    return whole > 0 ? QString::number(part / whole * 100.0, 'f', 2) + u'%' : QStringLiteral("0.00%");
}

QString supervisionTime(const LiveMarket& live)
{
    return live.now().toTimeZone(LiveMarket::zoneOf(0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

SocketService::Answer supervisionRefusal(const QString& why)
{
    return SocketService::Answer{1, why, nullptr};
}

} // namespace

// Returns at most one place per security, side and level, in the market's order with bids before
// asks. A seat that is not four characters forming a number yields an empty list.
QList<SeatPlace> seatPlaces(const QString& seat, int maxLevel, const SimulatedMarket& market, const LiveMarket& live,
                            const ReferenceData& reference, const QList<SimOrder>& orders)
{
    QList<SeatPlace> out;
    bool ok = false;
    const int number = seat.toInt(&ok);
    if (!ok || seat.size() != 4)
        return out;
    for (const SimSecurity& s : market.securities()) {
        if (s.market != 0 || tradequotes::isFutures(s) || !tradequotes::mayCarryConditionOrders(s))
            continue;
        const LiveQuote* q = live.quote(s.code);
        // A security needs a price on both sides; with one side missing it is skipped altogether,
        // not searched on the other.
        if (!q || q->bid <= 0 || q->ask <= 0)
            continue;
        // Built with the same arguments as the book inside brokerQueue, so that an entry's level
        // points at the right price here. Changing one call without the other would pair seats
        // with wrong prices.
        const SimBook book = simulatedBook(*q, live, 1, {});
        for (const bool bid : {true, false}) {
            const QList<BookLevel>& levels = bid ? book.bids : book.asks;
            // The queue runs through the levels in rising order, so remembering the last hit is
            // enough to drop repeats: a seat queued three times at level 2 is reported once. The
            // start value 0 matches no level, as they count from 1.
            int lastLevel = 0;
            for (const QueueEntry& e : brokerQueue(*q, live, reference, orders, bid)) {
                if (e.type == u"S" || e.item != number || e.level == lastLevel || e.level > maxLevel)
                    continue;
                // Levels count from 1 and the list from 0, hence the subtraction; an entry beyond
                // the book has no price to report.
                if (e.level - 1 >= levels.size())
                    continue;
                lastLevel = e.level;
                out.append({s.code, s.dataType, bid, e.level, levels[e.level - 1].price});
            }
        }
    }
    return out;
}

// Each trade enters the day totals once, although it counts as bought for one broker and as sold
// for another. Both out pointers may be null. If no broker has a seat, the list is empty and the
// totals are 0.
QList<BrokerDealingFigures> brokerDealing(const LiveQuote& q, const ReferenceData& reference, qint64* dayVolume,
                                          double* dayTurnover)
{
    const QList<ReferenceData::Firm>& brokers = reference.brokers();
    qsizetype totalSeats = 0;
    for (const ReferenceData::Firm& b : brokers)
        totalSeats += b.seats.size();
    // Entry i belongs to broker i while deals are added, so the drawn index can be used directly.
    QList<BrokerDealingFigures> figures(brokers.size());
    for (int i = 0; i < brokers.size(); ++i)
        figures[i].brokerCode = brokers[i].code;
    qint64 volume = 0;
    double turnover = 0;
    if (totalSeats > 0) {
        auto deal = [&](qint64 draw, double price, qint64 quantity) {
            const int buyer = drawBroker(brokers, totalSeats, dealingDraw(q.code, draw, 'B'));
            int seller = drawBroker(brokers, totalSeats, dealingDraw(q.code, draw, 'S'));
            // The buyer keeps the deal and the seller moves to the next broker, wrapping from the
            // last to the first. With a single broker there is no one else, and it takes both
            // sides.
            if (seller == buyer && brokers.size() > 1)
                seller = (seller + 1) % int(brokers.size()); // no broker trades with itself here
            const double value = price * double(quantity);
            figures[buyer].boughtVolume += quantity;
            figures[buyer].boughtTurnover += value;
            figures[seller].soldVolume += quantity;
            figures[seller].soldTurnover += value;
            volume += quantity;
            turnover += value;
        };
        // The replayed part of the day (minutes without ticks): a few deals per minute at its
        // mean price, drawn by the minute (negative draws, apart from the ticks' numbers), less
        // what the kept ticks tell.
        for (const LiveMinute& replayed : q.minutes) {
            // Minutes not marked as replayed are left out, since their trades are counted from the
            // ticks below; adding both would double the volume.
            if (!replayed.replayed || replayed.session != 1)
                continue;
            const LiveMinute m = replayedFigures(q, replayed);
            if (m.volume <= 0)
                continue;
            const double price = (m.open + m.high + m.low + m.close) / 4;
            // Both lower bounds are needed: a lot size of 0 must not divide, and a volume below
            // one lot still counts as one.
            const qint64 lots = std::max<qint64>(1, m.volume / std::max<qint64>(1, q.lotSize));
            // Having at least one lot keeps the upper bound from falling below the lower one,
            // which std::clamp requires. A minute with 5 lots and 3 trades is split into 3 parts.
            const qint64 parts = std::clamp<qint64>(m.trades, 1, std::min<qint64>(8, lots));
            qint64 left = m.volume;
            for (qint64 k = 0; k < parts; ++k) {
                // Parts are whole lots and the last takes the remainder, so no volume is lost.
                // With 2500 shares in lots of 500 and 3 parts, the quantities are 500, 500 and
                // 1500.
                const qint64 quantity = k + 1 == parts ? left : lots / parts * q.lotSize;
                left -= quantity;
                // Each minute owns eight numbers, which is why the parts stop at 8: minute 10 uses
                // -80 down to -87, and minute 11 starts at -88. Raising that cap without the
                // factor would make neighbouring minutes share draws.
                deal(-(m.startMs / 60000) * 8 - k, price, quantity);
            }
        }
        for (const LiveTick& t : q.ticks) {
            // The regular session's trades (auction and extended-hours trades carry other codes).
            if (t.session != 1 || t.quantity <= 0)
                continue;
            // Follows the same rules as deal, with the tick's sequence number as the draw; a
            // change to one has to be made in the other.
            const int buyer = drawBroker(brokers, totalSeats, dealingDraw(q.code, t.seq, 'B'));
            int seller = drawBroker(brokers, totalSeats, dealingDraw(q.code, t.seq, 'S'));
            if (seller == buyer && brokers.size() > 1)
                seller = (seller + 1) % int(brokers.size()); // no broker trades with itself here
            const double value = t.price * double(t.quantity);
            figures[buyer].boughtVolume += t.quantity;
            figures[buyer].boughtTurnover += value;
            figures[seller].soldVolume += t.quantity;
            figures[seller].soldTurnover += value;
            volume += t.quantity;
            turnover += value;
        }
    }
    // From here on positions no longer match the brokers, so callers must identify an entry by its
    // brokerCode.
    figures.removeIf([](const BrokerDealingFigures& f) { return f.boughtVolume == 0 && f.soldVolume == 0; });
    if (dayVolume)
        *dayVolume = volume;
    if (dayTurnover)
        *dayTurnover = turnover;
    return figures;
}

void installBrokerSupervision(BackendServer& server)
{
    BackendServer* srv = &server;
    server.sockets().registerHandler(HqPublicQueryBrokerRequestMsgType, [srv](const SocketService::Request& r) {
        HqPublicQueryBrokerRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return supervisionRefusal(QStringLiteral("not a broker supervision request"));
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        if (!live)
            return supervisionRefusal(QStringLiteral("行情尚未就绪"));
        const QString seat = QString::fromStdString(req.brokercode()).trimmed();
        bool seatOk = false;
        seat.toInt(&seatOk);
        // seatPlaces would answer a malformed seat with an empty list; checking first lets the
        // client tell a wrong number from a seat that is not queued.
        if (seat.size() != 4 || !seatOk)
            return supervisionRefusal(QStringLiteral("席位号不正确"));
        bool levelOk = false;
        int maxLevel = QString::fromStdString(req.level()).toInt(&levelOk);
        // A missing, unreadable or non-positive level falls back to the default depth instead of
        // being refused.
        if (!levelOk || maxLevel <= 0)
            maxLevel = kDefaultSupervisionLevel;
        const QString lang = QString::fromStdString(req.lang());
        auto answer = std::make_shared<HqPublicQueryBrokerResponse>();
        for (const SeatPlace& p : seatPlaces(seat, maxLevel, srv->market(), *live, srv->reference(),
                                             srv->orders().orders())) {
            const SimSecurity* s = srv->market().find(p.code);
            // The generic parameter lets one lambda fill both bid and offer rows. A security that
            // cannot be found still gets its row, with an empty name.
            const auto fill = [&](auto* vo) {
                vo->set_level(std::to_string(p.level));
                vo->set_securitycode(p.code.toStdString());
                vo->set_price(LiveMarket::priceText(p.price, 0).toStdString());
                vo->set_name(s ? tradequotes::nameIn(*s, lang).toStdString() : std::string());
                vo->set_datatype(p.dataType.toStdString());
            };
            if (p.bid)
                fill(answer->add_biddata());
            else
                fill(answer->add_offerdata());
        }
        answer->set_date(supervisionTime(*live).toStdString());
        return SocketService::Answer{0, {}, answer};
    });

    server.sockets().registerHandler(BrokerDealingTop10RequestMsgType, [srv](const SocketService::Request& r) {
        BrokerDealingTop10Request req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return supervisionRefusal(QStringLiteral("not a broker dealing request"));
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        if (!live)
            return supervisionRefusal(QStringLiteral("行情尚未就绪"));
        const QString code = QString::fromStdString(req.sharecode());
        const LiveQuote* q = live->quote(code);
        if (!q || q->market != 0)
            return supervisionRefusal(QStringLiteral("no broker dealing for this security"));
        const QString lang = QString::fromStdString(req.lang());
        // Holds addresses of the firms, so it relies on brokers() handing out a lasting list and
        // not a temporary.
        QHash<QString, const ReferenceData::Firm*> byCode;
        for (const ReferenceData::Firm& b : srv->reference().brokers())
            byCode.insert(b.code, &b);
        qint64 dayVolume = 0;
        double dayTurnover = 0;
        QList<BrokerDealingFigures> figures = brokerDealing(*q, srv->reference(), &dayVolume, &dayTurnover);
        // Brokers with equal net volume keep the order of the reference data.
        std::stable_sort(figures.begin(), figures.end(), [](const BrokerDealingFigures& a, const BrokerDealingFigures& b) {
            return a.netVolume() > b.netVolume();
        });
        auto answer = std::make_shared<BrokerDealingTop10Response>();
        // Volume, turnover, average price and rates describe one side in full, not the net: 3000
        // bought out of a day's 12000 is "25.00%", however much the broker also sold.
        const auto fill = [&](BrokerDealing* d, const BrokerDealingFigures& f, bool buying) {
            const ReferenceData::Firm* b = byCode.value(f.brokerCode);
            const qint64 volume = buying ? f.boughtVolume : f.soldVolume;
            const double turnover = buying ? f.boughtTurnover : f.soldTurnover;
            d->set_brokercode(f.brokerCode.toStdString());
            d->set_brokername(b ? b->nameIn(lang).toStdString() : std::string());
            // The sign is dropped because the list a row stands in already tells the direction.
            d->set_netvolume(std::to_string(std::llabs(f.netVolume())));
            // The average is weighted by volume, being turnover divided by shares; a side without
            // volume shows the price text of 0.
            d->set_avgprice(LiveMarket::priceText(volume > 0 ? turnover / double(volume) : 0, 0).toStdString());
            d->set_volume(std::to_string(volume));
            d->set_volumerate(dealingRate(double(volume), double(dayVolume)).toStdString());
            d->set_turnover(QString::number(turnover, 'f', 2).toStdString());
            d->set_turnoverrate(dealingRate(turnover, dayTurnover).toStdString());
            d->set_ishighlight(b && b->house);
        };
        // Net buyers, largest first; net sellers, largest net selling first.
        for (const BrokerDealingFigures& f : std::as_const(figures))
            if (f.netVolume() > 0 && answer->top10buy_size() < kDealingTopBrokers)
                fill(answer->add_top10buy(), f, true);
        // The list falls by net volume, so the largest net sellers stand at its end and are read
        // backwards. A broker whose net is exactly 0 appears in neither list.
        for (auto it = figures.crbegin(); it != figures.crend(); ++it)
            if (it->netVolume() < 0 && answer->top10sell_size() < kDealingTopBrokers)
                fill(answer->add_top10sell(), *it, false);
        answer->set_lastupdatetime(supervisionTime(*live).toStdString());
        return SocketService::Answer{0, {}, answer};
    });
}

} // namespace backend
