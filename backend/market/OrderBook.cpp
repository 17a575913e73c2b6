#include "backend/market/OrderBook.h"

#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/config/ConfigBackend.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace backend {

namespace {

// How long a snapshot a terminal asked for may still show beside its pushes (its two connections
// deliver in their own orders, a loaded machine's a second or more apart).
constexpr qint64 kSnapshotShownMs = 5000;
// The securities and sessions whose snapshots are kept before those past their time are let go.
constexpr qsizetype kSnapshotKeysKept = 512;

std::string orderBookStd(const QString& t)
{
    return t.toStdString();
}

double snap(int market, double price, double step)
{
    const double r = std::round(price / step) * step;
    (void)market;
    return std::round(r * 1e6) / 1e6;
}

// A number from 0 to range - 1 that depends only on its inputs: of the MD5 of the text
// "code|session|version|side|level" in UTF-8, written without a string of its own (a ranking
// draws some forty thousand of them).
int draw(const QString& code, int session, qint64 version, int side, int level, int range)
{
    QVarLengthArray<char, 96> key;
    for (const QChar c : code) {
        if (c.unicode() >= 0x80) {
            const QByteArray utf8 = code.toUtf8();
            key.clear();
            key.append(utf8.constData(), utf8.size());
            break;
        }
        key.append(char(c.unicode()));
    }
    for (const qint64 n : {qint64(session), version, qint64(side), qint64(level)}) {
        char digits[24];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, n);
        key.append('|');
        key.append(digits, written.ptr - digits);
    }
    thread_local QCryptographicHash md5(QCryptographicHash::Md5);
    md5.reset();
    md5.addData(QByteArrayView(key.constData(), key.size()));
    const QByteArrayView h = md5.resultView();
    const quint32 v = (quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) | (quint32(quint8(h[2])) << 8)
        | quint32(quint8(h[3]));
    return int(v % quint32(range));
}

// Lots of a level behind the best: around the security's typical level, more further out.
qint64 levelLots(const LiveQuote& q, int session, int side, int level)
{
    const qint64 spread = 1 + draw(q.code, session, q.bookVersion, side, level, 40);
    return std::max<qint64>(1, q.depthLots * spread * (10 + level) / 250);
}

bool samePrice(double a, double b, double step)
{
    return std::abs(a - b) < step / 2;
}

// The session a topic's pushes serve now.
int sessionOfTopic(const QString& topic, const LiveMarket& live)
{
    if (topic == u"36")
        return -3;
    if (topic == u"24") {
        const int now = int(live.sessionOf(2));
        return (now == -1 || now == -2) ? now : -2;
    }
    return 1;
}

QString priceText(double v, const LiveQuote& q)
{
    return LiveMarket::priceText(v, q);
}

void fillItems(const QList<BookLevel>& levels, const LiveQuote& q, OrderBookFullNotify* push)
{
    int n = 0;
    for (const BookLevel& l : levels) {
        OrderBookItemNotify* item = push->add_orderbookitemnotifylist();
        item->set_price(orderBookStd(priceText(l.price, q)));
        item->set_quantity(std::to_string(l.quantity));
        item->set_pricelevel(std::to_string(++n));
        if (q.market == 0)
            item->set_numberoforders(std::to_string(l.orders));
    }
}

void fillLevels(const QList<BookLevel>& levels, const LiveQuote& q,
                google::protobuf::RepeatedPtrField<HqLevelDataVO>* out)
{
    int n = 0;
    for (const BookLevel& l : levels) {
        HqLevelDataVO* vo = out->Add();
        vo->set_price(orderBookStd(priceText(l.price, q)));
        vo->set_aggregatequantity(std::to_string(l.quantity));
        vo->set_pricelevel(std::to_string(++n));
        if (q.market == 0)
            vo->set_numberoforders(std::to_string(l.orders));
    }
}

qint64 bookHash(const SimBook& book)
{
    QByteArray bytes;
    for (const auto* side : {&book.bids, &book.asks}) {
        for (const BookLevel& l : *side)
            bytes += QByteArray::number(l.price, 'f', 6) + ':' + QByteArray::number(l.quantity) + ':'
                + QByteArray::number(l.orders) + ';';
        bytes += '|';
    }
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    qint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | quint8(h[i]);
    // 0 is the state of a subscription that has never been served.
    return v == 0 ? 1 : v;
}

bool isGreyMarket(BackendServer& server, const QString& code, const LiveMarket& live)
{
    const EntitlementService* calendars = tradequotes::entitlementsOf(server);
    if (!calendars)
        return false;
    return configBackendGreyMarket(server.market(), *calendars, live.now()).codes.contains(code);
}

// Whether an order stands in the book at its price: at-auction and market orders carry none
// (the price they keep is the last price at their placing); a future's only limit is type "0".
bool restsAtItsPrice(const SimOrder& o)
{
    if (o.exchangeType == u"F")
        return o.entrustType == u"0";
    return o.entrustType != u"1" && o.entrustType != u"5";
}

// The book of an auction while it collects orders: the market's own interest and the accounts'
// orders with a limit the auction takes (at-auction limit orders, and limit orders waiting for
// the auction within its band), summed by price, bids from the highest and asks from the
// lowest. The two sides may meet or cross: nothing matches before the auction's matching.
SimBook auctionBook(const LiveQuote& q, const LiveMarket::AuctionInterest& interest, const QList<SimOrder>& orders,
                    int depth, BookDetail detail)
{
    struct Level {
        double price = 0;
        qint64 quantity = 0;
        int orders = 0;
    };
    std::map<qint64, Level> bids, asks;
    const auto add = [&](bool buy, double price, qint64 quantity, int count) {
        Level& l = (buy ? bids : asks)[std::llround(price * 1e6)];
        l.price = price;
        l.quantity += quantity;
        l.orders += count;
    };
    const int session = interest.closing ? 2 : 1;
    for (size_t i = 0; i < interest.orders.size(); ++i) {
        const auction::Order& o = interest.orders[i];
        add(o.buy, o.limit, o.quantity,
            detail == BookDetail::Full ? 1 + draw(q.code, session, q.bookVersion, o.buy ? 4 : 5, int(i), 12) : 0);
    }
    constexpr double kEps = 1e-9;
    for (const SimOrder& o : orders) {
        if (o.code != q.code || o.market != 0 || o.exchangeType == u"F" || !o.isOpen() || o.remaining() <= 0
            || !(o.price > 0))
            continue;
        const bool waitingLimit = o.entrustType == u"2" || o.entrustType == u"4";
        if (o.entrustType != u"0"
            && !(waitingLimit && o.price >= interest.band.lower - kEps && o.price <= interest.band.upper + kEps))
            continue;
        add(o.isBuy(), o.price, o.remaining(), 1);
    }
    SimBook book;
    for (auto it = bids.rbegin(); it != bids.rend() && book.bids.size() < depth; ++it)
        book.bids << BookLevel{it->second.price, it->second.quantity, it->second.orders};
    for (auto it = asks.begin(); it != asks.end() && book.asks.size() < depth; ++it)
        book.asks << BookLevel{it->second.price, it->second.quantity, it->second.orders};
    return book;
}

} // namespace

double bookStepBelow(int market, double price)
{
    // The step of the band the next lower price lies in.
    return LiveMarket::tickStep(market, price - 1e-9);
}

double bookStepAbove(int market, double price)
{
    return LiveMarket::tickStep(market, price + 1e-9);
}

double bookStepBelow(const LiveQuote& q, double price)
{
    return LiveMarket::tickStep(q, price - 1e-9);
}

double bookStepAbove(const LiveQuote& q, double price)
{
    return LiveMarket::tickStep(q, price + 1e-9);
}

SimBook simulatedBook(const LiveQuote& q, const LiveMarket& live, int session, const QList<SimOrder>& orders,
                      int depth, BookDetail detail)
{
    // A coming listing before its first deal has no book to show (no one quotes it yet).
    if (live.notTradedYet(q))
        return {};
    // A Hong Kong share's book in its auctions and out of the trading day.
    switch (live.bookStateOf(q)) {
    case LiveMarket::BookState::Empty: return {};
    case LiveMarket::BookState::Auction:
        if (const std::optional<LiveMarket::AuctionInterest> interest = live.auctionInterest(q.code))
            return auctionBook(q, *interest, orders, depth, detail);
        return {};
    case LiveMarket::BookState::Continuous: break;
    }
    double bid = q.bid, ask = q.ask;
    qint64 bidVol = q.bidVol, askVol = q.askVol;
    if (int(live.sessionOf(q)) != session) {
        // A session not trading now: the book around that session's last price.
        const double last = (session != 1 && q.extSession == session && q.extLast > 0) ? q.extLast : q.last;
        bid = LiveMarket::roundToTick(q, last - bookStepBelow(q, last));
        ask = LiveMarket::roundToTick(q, last + bookStepAbove(q, last));
        bidVol = q.lotSize * std::max<qint64>(1, q.depthLots * (1 + draw(q.code, session, q.bookVersion, 0, 0, 20)) / 10);
        askVol = q.lotSize * std::max<qint64>(1, q.depthLots * (1 + draw(q.code, session, q.bookVersion, 1, 0, 20)) / 10);
    }
    const qint64 lot = std::max<qint64>(1, q.lotSize);
    const auto orderCount = [&](int side, int level) {
        return detail == BookDetail::Full ? 1 + draw(q.code, session, q.bookVersion, side, level, 12) : 0;
    };
    SimBook book;
    double price = bid;
    for (int i = 0; i < depth && price > 0; ++i) {
        BookLevel l;
        l.price = price;
        l.quantity = i == 0 ? std::max(lot, bidVol / lot * lot) : lot * levelLots(q, session, 0, i);
        l.orders = orderCount(2, i);
        book.bids << l;
        const double step = bookStepBelow(q, price);
        price = snap(q.market, price - step, step);
    }
    price = ask;
    for (int i = 0; i < depth; ++i) {
        BookLevel l;
        l.price = price;
        l.quantity = i == 0 ? std::max(lot, askVol / lot * lot) : lot * levelLots(q, session, 1, i);
        l.orders = orderCount(3, i);
        book.asks << l;
        const double step = bookStepAbove(q, price);
        price = snap(q.market, price + step, step);
    }
    // Resting limit orders of the test accounts join the level of their price, or make one of
    // their own between the levels (a buy above the best bid is the best bid).
    bool ownBids = false, ownAsks = false;
    double bestOwnBid = 0;
    for (const SimOrder& o : orders) {
        if (o.code != q.code || !o.isOpen() || o.remaining() <= 0 || !(o.price > 0) || !restsAtItsPrice(o))
            continue;
        const bool buy = o.isBuy();
        QList<BookLevel>& side = buy ? book.bids : book.asks;
        int at = 0;
        while (at < side.size() && (buy ? side.at(at).price > o.price : side.at(at).price < o.price)
               && !samePrice(side.at(at).price, o.price, LiveMarket::tickStep(q, side.at(at).price)))
            ++at;
        if (at < side.size() && samePrice(side.at(at).price, o.price, LiveMarket::tickStep(q, side.at(at).price))) {
            side[at].quantity += o.remaining();
            side[at].orders += 1;
        } else if (at < side.size() || side.size() < depth) {
            side.insert(at, BookLevel{o.price, o.remaining(), 1});
        } else {
            continue; // beyond the levels shown
        }
        (buy ? ownBids : ownAsks) = true;
        if (buy)
            bestOwnBid = std::max(bestOwnBid, o.price);
    }
    // A resting order at or through the other side's best levels has taken them: the book is
    // never locked or crossed (the simulated levels give way, an order's own level stays).
    if (ownBids || ownAsks) {
        auto crossed = [&] {
            return !book.bids.isEmpty() && !book.asks.isEmpty()
                && book.asks.first().price <= book.bids.first().price + 1e-7;
        };
        while (crossed()) {
            // The asks at or under the best resting buy give way to it, else the bids over a
            // resting sell.
            if (ownBids && book.asks.first().price <= bestOwnBid + 1e-7)
                book.asks.removeFirst();
            else
                book.bids.removeFirst();
        }
        // The side that gave way is filled up behind its last level again.
        for (int s = 0; s < 2; ++s) {
            QList<BookLevel>& side = s == 0 ? book.bids : book.asks;
            while (side.size() > depth)
                side.removeLast();
            const QList<BookLevel>& other = s == 0 ? book.asks : book.bids;
            if (side.isEmpty() && other.isEmpty())
                continue;
            for (int i = int(side.size()); i < depth; ++i) {
                const double from = side.isEmpty() ? other.first().price : side.last().price;
                const double step = s == 0 ? bookStepBelow(q, from) : bookStepAbove(q, from);
                const double price = snap(q.market, s == 0 ? from - step : from + step, step);
                if (!(price > 0))
                    break;
                side << BookLevel{price, lot * levelLots(q, session, s, i), orderCount(2 + s, i)};
            }
        }
    }
    return book;
}

SimBook levelOneBook(const LiveQuote& q, const LiveMarket& live, const QList<SimOrder>& orders, int session)
{
    // A resting order may take the other side's best levels, the next one becoming the best: the
    // whole book then; else a book one level deep has the same first levels.
    const bool ownOrders =
        std::any_of(orders.begin(), orders.end(), [&](const SimOrder& o) { return o.code == q.code && o.isOpen(); });
    const SimBook book = simulatedBook(q, live, session, orders, ownOrders ? 10 : 1);
    SimBook best;
    if (!book.bids.isEmpty())
        best.bids << book.bids.first();
    if (!book.asks.isEmpty())
        best.asks << book.asks.first();
    return best;
}

namespace {
// The first levels of a book, or the quote's own while it has none.
BestQuote bestOfBook(const LiveQuote& q, const SimBook& best)
{
    if (best.bids.isEmpty() && best.asks.isEmpty())
        return {q.bid, q.ask, q.bidVol, q.askVol};
    BestQuote out;
    if (!best.bids.isEmpty())
        out = {best.bids.first().price, 0, best.bids.first().quantity, 0};
    if (!best.asks.isEmpty()) {
        out.ask = best.asks.first().price;
        out.askVol = best.asks.first().quantity;
    }
    return out;
}
} // namespace

BestQuote bestQuoteOf(const LiveQuote& q, const LiveMarket& live, const QList<SimOrder>& orders)
{
    return bestOfBook(q, levelOneBook(q, live, orders));
}

BestQuote extendedBestQuoteOf(const LiveQuote& q, const LiveMarket& live, const QList<SimOrder>& orders, int session)
{
    if (session >= 0 || int(live.sessionOf(q)) != session)
        return {q.bid, q.ask, q.bidVol, q.askVol};
    return bestOfBook(q, levelOneBook(q, live, orders, session));
}

bool quotesABook(const QString& dataType)
{
    return !(dataType.endsWith(u"0001") || dataType.endsWith(u"0006") || dataType.endsWith(u"0007"));
}

bool bookAsksFirst(const SimBook& book, double previousAsk)
{
    return previousAsk > 0 && !book.bids.isEmpty() && book.bids.first().price >= previousAsk - 1e-9;
}

QList<SidePush> bookSidePushes(const SimBook& book, const QList<HeldBest>& held)
{
    double highestBid = 0, lowestAsk = 0;
    for (const HeldBest& h : held) {
        if (h.bid > 0)
            highestBid = std::max(highestBid, h.bid);
        if (h.ask > 0)
            lowestAsk = lowestAsk > 0 ? std::min(lowestAsk, h.ask) : h.ask;
    }
    // The new bids beside any held asks, the new asks beside any held bids.
    const bool bidsFirstShowsNoCross = book.bids.isEmpty() || !(lowestAsk > 0)
                                       || book.bids.first().price < lowestAsk - 1e-9;
    const bool asksFirstShowsNoCross = book.asks.isEmpty() || !(highestBid > 0)
                                       || book.asks.first().price > highestBid + 1e-9;
    const SidePush bids{true, book.bids}, asks{false, book.asks};
    // An auction's book meets (or crosses) at its indicative price by itself: there is no
    // uncrossed order of its sides to keep, and a part of a side would show a moment without the
    // shares matchable there. Its two sides go out whole, bids then asks.
    if (!book.bids.isEmpty() && !book.asks.isEmpty() && book.asks.first().price <= book.bids.first().price + 1e-9)
        return {bids, asks};
    const bool preferAsks = bookAsksFirst(book, held.isEmpty() ? 0.0 : held.first().ask);
    if (preferAsks ? asksFirstShowsNoCross : bidsFirstShowsNoCross)
        return preferAsks ? QList<SidePush>{asks, bids} : QList<SidePush>{bids, asks};
    if (asksFirstShowsNoCross)
        return {asks, bids};
    if (bidsFirstShowsNoCross)
        return {bids, asks};
    SidePush above{false, {}};
    for (const BookLevel& l : book.asks)
        if (l.price > highestBid + 1e-9)
            above.levels << l;
    if (!above.levels.isEmpty())
        return {above, bids, asks};
    SidePush below{true, {}};
    for (const BookLevel& l : book.bids)
        if (l.price < lowestAsk - 1e-9)
            below.levels << l;
    if (!below.levels.isEmpty())
        return {below, asks, bids};
    return preferAsks ? QList<SidePush>{asks, bids} : QList<SidePush>{bids, asks};
}

namespace {
// A US option's levels go to members with option quotes, and to others on the holder's pass: a
// request carries it as permissionFlag "1" (the text, nothing else) for a security the user
// holds; a push goes on it when the member's account holds the option.
bool mayReadBook(BackendServer& server, const QString& code, const QString& sid, bool holderPass)
{
    const SimSecurity* sec = server.market().find(code);
    if (!sec || !tradequotes::isUsOption(*sec))
        return true;
    if (holderPass)
        return true;
    const EntitlementService* ent = tradequotes::entitlementsOf(server);
    return ent && ent->recordForSid(sid).value(u"real").toObject().value(u"OptionPermission").toBool();
}

bool holds(BackendServer& server, const QString& sid, const QString& code)
{
    const EntitlementService* ent = tradequotes::entitlementsOf(server);
    const QString member = ent ? ent->memberForSid(sid) : QString();
    SimAccount* account = member.isEmpty() ? nullptr : server.accounts().findByMember(member);
    const SimPosition* position = account ? account->position(code) : nullptr;
    return position && position->quantity != 0;
}
} // namespace

bool mayReadBookLevels(BackendServer& server, const QString& code, const QString& sid)
{
    return mayReadBook(server, code, sid, false) || holds(server, sid, code);
}

namespace {
bool grantedFlag(const QJsonValue& v)
{
    return v.isBool() ? v.toBool() : v.toString() == u"1" || v.toString() == u"true" || v.toInt() == 1;
}

// Whether the quote rights in force let a member stream a security's book: Hong Kong by level 1
// or 2 (exchange indices and the grey market for everyone), US by the US market rights (the
// all-markets level for OTC securities, the CBOE index right for its indices) and overnight by
// the overnight right, futures by their market's futures right; A-shares and Singapore for
// everyone. Members without a right get their quotes by request (delayed or snapshot).
bool bookStreamRightsHold(BackendServer& server, const SimSecurity& sec, const QString& topic, const QString& sid,
                          const LiveMarket& live)
{
    const EntitlementService* ent = tradequotes::entitlementsOf(server);
    if (!ent)
        return true;
    const QJsonObject real = ent->recordForSid(sid).value(u"real").toObject();
    // Futures by exchange or by data type (Hong Kong 10009-10015 and 10017 up, US 21xxx,
    // Singapore 4xxxx).
    const int type = sec.dataType.toInt();
    const bool futures = tradequotes::isFutures(sec) || (type >= 10009 && type <= 10015)
        || (type >= 10017 && type < 11000) || (type >= 21000 && type < 22000) || (type >= 40001 && type < 41000);
    if (futures) {
        switch (sec.market) {
        case 0: return grantedFlag(real.value(u"HKFuturesPermission"));
        case 2: return grantedFlag(real.value(u"GlobalFuturesPermission"));
        case 3: return grantedFlag(real.value(u"SGPFuturesPermission"));
        default: return true;
        }
    }
    switch (sec.market) {
    case 0: {
        if (sec.dataType == u"10001" || isGreyMarket(server, sec.code, live))
            return true;
        const QString level = real.value(u"newHKPermission").toString();
        return level == u"LV2" || level == u"LV1";
    }
    case 2: {
        if (tradequotes::isUsOption(sec))
            return true; // by option quotes or a holding (mayReadBookLevels)
        if (topic == u"36" && !grantedFlag(real.value(u"usNightPermission")))
            return false;
        if (sec.dataType == u"20012")
            return grantedFlag(real.value(u"usCodeIndicesPermission"));
        const QString us = real.value(u"USPermission").toString();
        if (sec.dataType == u"20009")
            return us == u"ALLUS";
        return us == u"BASIC" || us == u"ALLUS";
    }
    default:
        return true;
    }
}
} // namespace

bool mayReceiveBookPushes(BackendServer& server, const QString& code, const QString& topic, const QString& sid)
{
    if (!mayReadBookLevels(server, code, sid))
        return false;
    const SimSecurity* sec = server.market().find(code);
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    return !sec || !live || bookStreamRightsHold(server, *sec, topic, sid, *live);
}

void installOrderBooks(BackendServer& server)
{
    BackendServer* srv = &server;
    // The snapshots (request 69) of the last few seconds, by session id, security and session:
    // what a terminal may show until its pushes have surely come after them (its quote and push
    // connections deliver in their own orders).
    struct Snapshot {
        HeldBest best;
        qint64 answeredMs = 0;
    };
    auto snapshots = std::make_shared<QHash<QString, QList<Snapshot>>>();
    const auto snapshotKey = [](const QString& sid, const QString& code, int session) {
        return sid + u'|' + code + u'|' + QString::number(session);
    };
    server.sockets().registerHandler(HqRealTimeQueryTenLevelRequestMsgType, [srv, snapshots, snapshotKey](
                                                                            const SocketService::Request& r) {
        HqRealTimeQueryTenLevelRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return SocketService::Answer{1, QStringLiteral("not a ten-level request"), nullptr};
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const QString code = QString::fromStdString(req.securitycode());
        const LiveQuote* q = live ? live->quote(code) : nullptr;
        if (!q)
            return SocketService::Answer{1, QStringLiteral("unknown security"), nullptr};
        const int session = (req.mkttmtype() == -1 || req.mkttmtype() == -2 || req.mkttmtype() == -3) && q->market == 2
            ? req.mkttmtype()
            : 1;
        const SimBook book = simulatedBook(*q, *live, session, srv->orders().orders());
        auto answer = std::make_shared<HqLevelListDataResponse>();
        // The holder's pass of the request (permissionFlag) is the client's word only: the levels
        // of a US option go where its book pushes go, to a member with option quotes or whose
        // account holds it.
        const QString sid = QString::fromStdString(r.envelope->sid());
        if (mayReadBookLevels(*srv, code, sid)) {
            fillLevels(book.asks, *q, answer->mutable_data()->mutable_asklevellist());
            fillLevels(book.bids, *q, answer->mutable_data()->mutable_bidlevellist());
            if (!sid.isEmpty()) {
                // Those of securities no push has come for since are let go once past their time.
                const qint64 now = QDateTime::currentMSecsSinceEpoch();
                if (snapshots->size() >= kSnapshotKeysKept)
                    snapshots->removeIf([now](const auto& it) { return now - it.value().last().answeredMs > kSnapshotShownMs; });
                QList<Snapshot>& held = (*snapshots)[snapshotKey(sid, code, session)];
                held.append({{book.bids.isEmpty() ? 0.0 : book.bids.first().price,
                              book.asks.isEmpty() ? 0.0 : book.asks.first().price},
                             now});
                if (held.size() > 4)
                    held.removeFirst();
            }
        }
        // The reference price of the session: the previous close before and in the regular
        // session, the regular session's last price after it.
        const double reference = (session == -2 || session == -3) ? q->last : q->preClose;
        answer->set_precloseprice(orderBookStd(priceText(reference, *q)));
        answer->set_mkttype(session);
        // A warrant, CBBC or inline warrant may come to the market today; coming listings of
        // shares list on a later trading day.
        const SimSecurity* sec = srv->market().find(q->code);
        answer->set_istodaylisting(sec && warrants::listedToday(*sec, *live) ? "1" : "0");
        return SocketService::Answer{0, {}, answer};
    });

    auto* push = server.findChild<LivePushService*>();
    if (!push)
        return;
    // The best levels of the last few books each security's pushes of a topic sent, by the book's
    // hash (a subscription's state): what a subscriber holds when its next book is sent.
    struct SentAsks {
        QList<QPair<qint64, HeldBest>> recent; // newest last
    };
    for (const QString& topic : {QStringLiteral("17"), QStringLiteral("24"), QStringLiteral("36")}) {
        auto sent = std::make_shared<QHash<QString, SentAsks>>();
        // The pushes go where the snapshot's levels would, and only under the quote rights that
        // stream the security's market.
        push->setTopicGate(topic, [srv, topic](const QString& code, const QString& sid) {
            return mayReceiveBookPushes(*srv, code, topic, sid);
        });
        push->setTopicSource(topic, [srv, push, topic, sent, snapshots, snapshotKey](
                                        const QString& code, const QString&, const QString& sid, qint64* state,
                                        const LivePushService::PushFn& send) {
            const LiveMarket& live = push->live();
            const LiveQuote* q = live.quote(code);
            if (!q)
                return;
            if (topic != u"17" && q->market != 2)
                return;
            const int session = sessionOfTopic(topic, live);
            const SimBook book = simulatedBook(*q, live, session, srv->orders().orders());
            const qint64 hash = bookHash(book);
            if (hash == *state)
                return;
            SentAsks& asks = (*sent)[code];
            // A subscriber whose last book is not among them (its first push) holds about the
            // newest one sent, or a snapshot it asked for lately, which may show beside this push
            // (before or after it) as well.
            QList<HeldBest> held;
            held << (asks.recent.isEmpty() ? HeldBest{} : asks.recent.last().second);
            for (const auto& [h, best] : std::as_const(asks.recent))
                if (h == *state)
                    held.first() = best;
            if (!sid.isEmpty()) {
                const auto it = snapshots->find(snapshotKey(sid, code, session));
                if (it != snapshots->end()) {
                    const qint64 now = QDateTime::currentMSecsSinceEpoch();
                    it->removeIf([now](const Snapshot& s) { return now - s.answeredMs > kSnapshotShownMs; });
                    for (const Snapshot& s : std::as_const(*it))
                        held << s.best;
                    if (it->isEmpty())
                        snapshots->erase(it);
                }
            }
            *state = hash;
            if (asks.recent.isEmpty() || asks.recent.last().first != hash) {
                asks.recent.append({hash, {book.bids.isEmpty() ? 0.0 : book.bids.first().price,
                                           book.asks.isEmpty() ? 0.0 : book.asks.first().price}});
                if (asks.recent.size() > 8)
                    asks.recent.removeFirst();
            }
            int notifyType = 9;
            if (topic == u"24")
                notifyType = 34;
            else if (topic == u"36")
                notifyType = 62;
            else if (isGreyMarket(*srv, code, live))
                notifyType = 22;
            // Every push of this book carries the moment it shows: a subscriber draws the
            // sides of one moment together, and with the other books of that moment.
            const std::string moment = std::to_string(push->turnMoment());
            for (const SidePush& side : bookSidePushes(book, held)) {
                OrderBookFullNotify p;
                p.set_sourcetime(moment);
                p.set_stockcode(orderBookStd(code));
                p.set_side(side.bids ? "0" : "1");
                p.set_mkttmtype(session);
                p.set_topicid(orderBookStd(topic));
                fillItems(side.levels, *q, &p);
                send(notifyType, p);
            }
        });
    }
    // Level 1 is the best levels of the book above, told in the same turns (the book's pace
    // group) from the same moment: a list row and the book beside it show one bid and one ask.
    push->setTopicSource(QStringLiteral("22"), [srv, push](const QString& code, const QString&, const QString&,
                                                           qint64* state, const LivePushService::PushFn& send) {
        const LiveMarket& live = push->live();
        const LiveQuote* q = live.quote(code);
        if (!q || !quotesABook(q->dataType))
            return;
        const SimBook best = levelOneBook(*q, live, srv->orders().orders());
        const qint64 hash = bookHash(best);
        if (hash == *state)
            return;
        *state = hash;
        const std::string moment = std::to_string(push->turnMoment());
        for (const bool bid : {true, false}) {
            const QList<BookLevel>& side = bid ? best.bids : best.asks;
            if (side.isEmpty())
                continue; // no book (a coming listing before its first deal, a closed market)
            OrderBookNotify p;
            p.set_stockcode(orderBookStd(code));
            p.set_side(bid ? "0" : "1"); // "0" the bid, as every book push of the protocol
            p.set_price(orderBookStd(priceText(side.first().price, *q)));
            // A-share quantities go in lots of 100 shares, the unit the lists show them in.
            const qint64 shares = side.first().quantity;
            p.set_quantity(std::to_string(q->market == 1 ? shares / 100 : shares));
            p.set_pricelevel("1");
            if (q->market == 0)
                p.set_numberoforders(std::to_string(side.first().orders));
            p.set_sourcetime(moment);
            send(OrderBookerOneMsgType, p);
        }
    });
}

} // namespace backend
