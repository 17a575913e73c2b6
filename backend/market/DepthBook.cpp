/*
 * Derives each exchange's US depth book from the consolidated simulated book, for requests and for
 * live pushes. Both paths go through exchangeDepthBook, which takes the consolidated levels and
 * lets shareOut give one exchange its part of each side. The split depends on hashes of the book's
 * identity and not on random numbers, so repeated calls with the same inputs give the same rows.
 * Pushes also keep, per topic and security, the best prices of recently sent books, to choose
 * which side goes out first. The push service must already be a child of the server when
 * installDepthBooks runs, or the request handler alone is installed.
 */
#include "backend/market/DepthBook.h"

#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <memory>

namespace backend {

namespace {

std::string depthBookStd(const QString& t)
{
    return t.toStdString();
}

// A number from 0 to range - 1 that depends only on its inputs.
int draw(const QString& key, int range)
{
    // The first four digest bytes form an unsigned number, high byte first, and the remainder
    // picks the value: 7 with range 3 gives 1. The range must be above zero.
    const QByteArray h = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    const quint32 v = (quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) | (quint32(quint8(h[2])) << 8)
        | quint32(quint8(h[3]));
    return int(v % quint32(range));
}

// Market makers quoting on the exchanges of the simulated market.
const QStringList& participants()
{
    static const QStringList ids{QStringLiteral("MMAX"), QStringLiteral("MMBR"), QStringLiteral("MMCQ"),
                                 QStringLiteral("MMDS"), QStringLiteral("MMEV"), QStringLiteral("MMFT")};
    return ids;
}

// The rows of one exchange on one side from the consolidated levels.
QList<DepthRow> shareOut(const QList<BookLevel>& levels, const QString& code, qint64 version, int side, int exchange,
                         int exchanges, qint64 lot, bool merged, int limit)
{
    const QString& exchangeCode = depthBookExchanges().at(exchange).code;
    QList<DepthRow> rows;
    // The index i counts consolidated levels even when this exchange has no row there, because it
    // decides whose turn the remainder is and feeds the draw key.
    for (int i = 0; i < levels.size() && rows.size() < limit; ++i) {
        const BookLevel& l = levels[i];
        // Whole lots shared out evenly, the remainder of lots from the level's own exchange on;
        // odd shares (resting orders) go to that exchange too, so the exchanges sum to the level.
        const qint64 lots = l.quantity / lot;
        const qint64 odd = l.quantity - lots * lot;
        // In C++ the remainder of a negative number is negative or zero, hence the second step:
        // exchange 0 at level 1 of 4 exchanges gives -1, then 3.
        const int turn = ((exchange - i) % exchanges + exchanges) % exchanges;
        // With 1450 shares, lots of 100 and 4 exchanges, level 1 has 14 lots and 50 odd shares.
        // Each exchange gets 3 lots, and turns 0 and 1 get one more. Exchange 1 has turn 0 and
        // ends with 450, exchange 2 with 400, exchanges 3 and 0 with 300 each, which sums to 1450.
        qint64 quantity = (lots / exchanges + (turn < lots % exchanges ? 1 : 0)) * lot;
        if (turn == 0)
            quantity += odd;
        // A level with fewer lots than exchanges leaves some without a share, so an exchange's
        // best price can lie behind the consolidated best.
        if (quantity <= 0)
            continue;
        if (merged) {
            rows << DepthRow{l.price, quantity, exchangeCode};
            continue;
        }
        // The key names the security, book version, side, level and exchange, so a new book
        // version draws a new split while a repeated call for the same one does not. The row limit
        // is left out, so asking for more rows does not change the earlier ones.
        const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(code).arg(version).arg(side).arg(i).arg(exchange);
        // One to three parts, but no more than the share has whole lots, so each part can hold at
        // least one. A share of odd shares alone still makes one part.
        const int parts = int(std::max<qint64>(1, std::min<qint64>(1 + draw(key, 3), quantity / lot)));
        QList<DepthRow> level;
        qint64 left = quantity;
        for (int p = 0; p < parts; ++p) {
            // Each part but the last takes half of the lots left, rounded down but at least one
            // lot; the last takes the rest with any odd shares. 700 shares in three parts with
            // lots of 100 become 300, 200 and 200.
            const qint64 q = p == parts - 1 ? left : std::max<qint64>(lot, (left / lot) / 2 * lot);
            left -= q;
            // The first part is quoted under the exchange's own code. Later parts draw a market
            // maker each, and two draws can name the same one, which is why rows are merged below.
            const QString mp = p == 0 ? exchangeCode : participants().at(draw(key + QString::number(p), participants().size()));
            level << DepthRow{l.price, q, mp};
        }
        // Larger quantity first, then the participant that sorts first; one row per participant.
        std::sort(level.begin(), level.end(), [](const DepthRow& a, const DepthRow& b) {
            return a.quantity != b.quantity ? a.quantity > b.quantity : a.mpid < b.mpid;
        });
        for (int a = 0; a < level.size(); ++a)
            for (int b = a + 1; b < level.size();)
                if (level[b].mpid == level[a].mpid) {
                    // After a removal the next row slides into position b, so b moves on only when
                    // nothing was merged.
                    level[a].quantity += level[b].quantity;
                    level.removeAt(b);
                } else {
                    ++b;
                }
        // Merging can upset the order: 300 for ARCA and twice 200 for MMAX become 300 and 400, so
        // MMAX must now come first.
        std::sort(level.begin(), level.end(), [](const DepthRow& a, const DepthRow& b) {
            return a.quantity != b.quantity ? a.quantity > b.quantity : a.mpid < b.mpid;
        });
        // The limit counts rows and not prices, so it can cut a level in the middle.
        for (const DepthRow& r : level)
            if (rows.size() < limit)
                rows << r;
    }
    return rows;
}

// The session whose book the depth book shows now.
int currentSession(const LiveMarket& live)
{
    // Sessions -1, -2 and -3 have books of their own; any other value shows the book of session 1.
    const int now = int(live.sessionOf(2));
    return now == -1 || now == -2 || now == -3 ? now : 1;
}

void fillLevels(const QList<DepthRow>& rows, google::protobuf::RepeatedPtrField<DepthLevel>* out)
{
    for (const DepthRow& r : rows) {
        DepthLevel* l = out->Add();
        l->set_mpid(depthBookStd(r.mpid));
        l->set_price(depthBookStd(LiveMarket::priceText(r.price, 2)));
        l->set_aggregatequantity(std::to_string(r.quantity));
    }
}

void fillItems(const QList<DepthRow>& rows, OrderBookFullNotify* push)
{
    int n = 0;
    double last = -1;
    for (const DepthRow& r : rows) {
        // Rows of one level copy the same price value, so exact comparison is enough. Prices
        // 10.00, 10.00 and 9.99 get levels 1, 1 and 2.
        if (r.price != last)
            ++n;
        last = r.price;
        OrderBookItemNotify* item = push->add_orderbookitemnotifylist();
        item->set_price(depthBookStd(LiveMarket::priceText(r.price, 2)));
        item->set_quantity(std::to_string(r.quantity));
        item->set_pricelevel(std::to_string(n));
        item->set_numberoforders("1");
        item->set_mpid(depthBookStd(r.mpid));
    }
}

// Fingerprints both sides, with prices, quantities, participants and row order, so that a push
// source can tell whether a subscriber already has this book. The bar after each side keeps a row
// that moves from bids to asks from giving the same bytes.
qint64 sidesHash(const DepthSides& book)
{
    QByteArray bytes;
    for (const auto* side : {&book.bids, &book.asks}) {
        for (const DepthRow& r : *side)
            bytes += QByteArray::number(r.price, 'f', 6) + ':' + QByteArray::number(r.quantity) + ':' + r.mpid.toLatin1()
                + ';';
        bytes += '|';
    }
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    qint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | quint8(h[i]);
    return v == 0 ? 1 : v; // 0 is the state of a subscription never served
}

} // namespace

// The position in this list is the exchangeIndex used elsewhere and also sets which exchange gets
// a level's remainder, so reordering the entries changes the books.
const QList<DepthExchange>& depthBookExchanges()
{
    static const QList<DepthExchange> list{
        {QStringLiteral("ARCA"), QStringLiteral("ArcaBook"), QStringLiteral("81"), QStringLiteral("91")},
        {QStringLiteral("NSDQ"), QStringLiteral("Nasdaq TotalView"), QStringLiteral("82"), QStringLiteral("92")},
        {QStringLiteral("BATS"), QStringLiteral("BZX Depth"), QStringLiteral("83"), QStringLiteral("93")},
        {QStringLiteral("IEXG"), QStringLiteral("IEX DEEP"), QStringLiteral("84"), QStringLiteral("94")},
    };
    return list;
}

QJsonArray depthBookConfig()
{
    QJsonArray out;
    for (const DepthExchange& e : depthBookExchanges())
        out.append(QJsonObject{{QStringLiteral("code"), e.code},
                               {QStringLiteral("name"), e.name},
                               {QStringLiteral("topicId"), e.topicId},
                               {QStringLiteral("mergeTopicId"), e.mergeTopicId}});
    return out;
}

DepthSides exchangeDepthBook(const LiveQuote& quote, const LiveMarket& live, int session, const QList<SimOrder>& orders,
                             int exchangeIndex, bool merged, int limit)
{
    DepthSides out;
    const int exchanges = int(depthBookExchanges().size());
    // A bad index or a limit of zero or less gives two empty sides, not an error.
    if (exchangeIndex < 0 || exchangeIndex >= exchanges || limit <= 0)
        return out;
    const SimBook book = simulatedBook(quote, live, session, orders, 500);
    // At least 1, because shareOut divides by the lot size.
    const qint64 lot = std::max<qint64>(1, quote.lotSize);
    out.bids = shareOut(book.bids, quote.code, quote.bookVersion, 0, exchangeIndex, exchanges, lot, merged, limit);
    out.asks = shareOut(book.asks, quote.code, quote.bookVersion, 1, exchangeIndex, exchanges, lot, merged, limit);
    return out;
}

void installDepthBooks(BackendServer& server)
{
    BackendServer* srv = &server;
    server.sockets().registerHandler(HqUsDepthOrderBookRequestMsgType, [srv](const SocketService::Request& r) {
        HqUsDepthOrderBookRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return SocketService::Answer{1, QStringLiteral("not a depth-book request"), nullptr};
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const QString code = QString::fromStdString(req.securitycode());
        const LiveQuote* q = live ? live->quote(code) : nullptr;
        if (!q || q->market != 2)
            return SocketService::Answer{1, QStringLiteral("no depth book for this security"), nullptr};
        const QString exchange = QString::fromStdString(req.markettype());
        int index = -1;
        for (int i = 0; i < depthBookExchanges().size(); ++i)
            if (depthBookExchanges().at(i).code == exchange)
                index = i;
        if (index < 0)
            return SocketService::Answer{1, QStringLiteral("unknown exchange"), nullptr};
        bool ok = false;
        // Text that is not a number parses as 0, and a negative offset is raised to 0.
        const int offset = std::max(0, QString::fromStdString(req.offset()).toInt(&ok));
        int limit = QString::fromStdString(req.limit()).toInt(&ok);
        // The flag now tells about the limit alone: unreadable text means 500 rows, "7000" is cut
        // to 500 and "-5" becomes 0.
        limit = ok ? std::clamp(limit, 0, 500) : 500;
        const bool merged = req.mergepriceflag() == "1";
        // The book is built from its top up to the end of the page, and the offset is cut off
        // afterwards on each side. An offset past the rows leaves an empty list.
        DepthSides book = exchangeDepthBook(*q, *live, currentSession(*live), srv->orders().orders(), index, merged,
                                            offset + limit);
        auto answer = std::make_shared<HqUsDepthOrderBookResponse>();
        fillLevels(book.asks.mid(offset), answer->mutable_asklevellist());
        fillLevels(book.bids.mid(offset), answer->mutable_bidlevellist());
        answer->set_precloseprice(depthBookStd(LiveMarket::priceText(q->preClose, 2)));
        return SocketService::Answer{0, {}, answer};
    });

    auto* push = server.findChild<LivePushService*>();
    if (!push)
        return;
    // The exchanges' books go out with the consolidated book's pushes (topics "17", "24", "36")
    // and its level 1 ("22"), in the same turns and stamped with the same moment, so that a
    // screen showing them shows one book.
    QStringList bookTopics{QStringLiteral("17"), QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("22")};
    for (const DepthExchange& e : depthBookExchanges())
        bookTopics << e.topicId << e.mergeTopicId;
    push->setPaceGroup(QStringLiteral("book levels"), bookTopics);
    for (int index = 0; index < depthBookExchanges().size(); ++index) {
        for (const bool merged : {false, true}) {
            const DepthExchange& e = depthBookExchanges().at(index);
            const QString topic = merged ? e.mergeTopicId : e.topicId;
            // The best prices of the last few books each security's pushes of the topic sent, by
            // the book's hash (a subscription's state): what a subscriber shows when the next comes.
            auto sent = std::make_shared<QHash<QString, QList<QPair<qint64, HeldBest>>>>();
            // The source runs per subscription, with state holding the hash of the book it last
            // sent. The sent map is shared by all subscriptions of this topic and lives as long as
            // the callback does.
            push->setTopicSource(topic, [srv, push, topic, index, merged, sent](
                                            const QString& code, const QString&, const QString&, qint64* state,
                                            const LivePushService::PushFn& send) {
                const LiveMarket& live = push->live();
                const LiveQuote* q = live.quote(code);
                if (!q || q->market != 2)
                    return;
                const int session = currentSession(live);
                const DepthSides book = exchangeDepthBook(*q, live, session, srv->orders().orders(), index, merged);
                const qint64 hash = sidesHash(book);
                // An unchanged book sends nothing. A new subscription's state is 0, which
                // sidesHash does not return, so its first book goes out even when empty.
                if (hash == *state)
                    return;
                QList<QPair<qint64, HeldBest>>& recent = (*sent)[code];
                // The newest recorded book is the fallback; the loop replaces it with the one this
                // subscription really received, if that is still among those kept.
                HeldBest held = recent.isEmpty() ? HeldBest{} : recent.last().second;
                for (const auto& [h, best] : std::as_const(recent))
                    if (h == *state)
                        held = best;
                *state = hash;
                // An empty side is recorded as 0, which the crossing test reads as no price. If
                // the subscriber shows an ask of 10.02 and the new bid is 10.03, the asks go
                // first; sending the bids first would briefly show a bid above the ask.
                const HeldBest now{book.bids.isEmpty() ? 0.0 : book.bids.first().price,
                                   book.asks.isEmpty() ? 0.0 : book.asks.first().price};
                // Several subscriptions can be served the same book; recording it once in a row
                // keeps the eight places for different moments of the book.
                if (recent.isEmpty() || recent.last().first != hash) {
                    recent.append({hash, now});
                    if (recent.size() > 8)
                        recent.removeFirst();
                }
                // The side shown first beside the other's old one crosses nothing: after a rise
                // through the asks the subscriber shows, the new asks go first, else the bids.
                const bool asksFirst = held.ask > 0 && now.bid > 0 && now.bid >= held.ask - 1e-9;
                // An array of its own: the lists of a conditional's two initializer lists would end
                // with the expression, before the loop reads them.
                const std::array<bool, 2> order = asksFirst ? std::array<bool, 2>{false, true}
                                                            : std::array<bool, 2>{true, false};
                // Read once, so both sides of the book carry the same stamp.
                const std::string moment = std::to_string(push->turnMoment());
                for (const bool bidSide : order) {
                    OrderBookFullNotify p;
                    p.set_sourcetime(moment);
                    p.set_stockcode(depthBookStd(code));
                    p.set_side(bidSide ? "0" : "1");
                    p.set_mkttmtype(session);
                    p.set_topicid(depthBookStd(topic));
                    p.set_mergeflag(merged ? "1" : "0");
                    if (session == -3)
                        p.set_pushcommonflag("1");
                    // A side without rows still goes out, as a push with no items.
                    fillItems(bidSide ? book.bids : book.asks, &p);
                    send(OrderDepthBookerFullMsgType, p);
                }
            });
        }
    }
}

} // namespace backend
