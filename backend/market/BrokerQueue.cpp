/*
 * Builds a simulated broker queue for one side of a book and serves it both as an answer and as
 * pushes. The queue is not stored: it is computed afresh from the quote, the reference seats and
 * the open orders, with hash-based draws in place of random numbers, so equal input gives an equal
 * queue. That repeatability lets the push source detect a change by comparing a hash per side with
 * the one kept in its state. Answers and pushes pass the same permission check. The push service
 * has to exist before installation, otherwise just the request handler is set up.
 */
#include "backend/market/BrokerQueue.h"

#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/config/ConfigBackend.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/ReferenceData.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <QCryptographicHash>

#include <cmath>

namespace backend {

namespace {

constexpr int kBrokerQueuePush = 7;
constexpr int kGreyBrokerQueuePush = 24;
// Caps the drawn seats alone: a level with 40 orders shows 12 of them, and resting test orders are
// added on top.
constexpr int kMaxSeatsPerLevel = 12;

// Takes the first four MD5 bytes as a big-endian number, so bytes 00 00 01 02 give 258. Every
// argument is part of the key: a new book version redraws the seats, while repeated calls for one
// version agree. The cast to quint8 stops a byte above 127 from being sign-extended over the
// others.
quint32 seatDraw(const QString& code, qint64 version, bool bid, int level, int k)
{
    const QByteArray key = QStringLiteral("seat|%1|%2|%3|%4|%5").arg(code).arg(version).arg(bid).arg(level).arg(k).toUtf8();
    const QByteArray h = QCryptographicHash::hash(key, QCryptographicHash::Md5);
    return (quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) | (quint32(quint8(h[2])) << 8)
        | quint32(quint8(h[3]));
}

// Seats become plain numbers here, so "0123" turns into 123, and codes that are not numeric are
// left out.
QList<int> seatsOf(const ReferenceData& reference)
{
    QList<int> seats;
    for (const ReferenceData::Seat& s : reference.seats()) {
        bool ok = false;
        const int seat = s.code.toInt(&ok);
        if (ok)
            seats << seat;
    }
    return seats;
}

// Restores the leading zeros lost in the conversion to a number: 7 becomes "0007", while 1234
// stays as it is.
QString fourDigits(int n)
{
    return n >= 0 && n < 1000 ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : QString::number(n);
}

// The level is not hashed, but the "S" entries between levels are, so a seat moving across a level
// boundary still changes the result.
quint32 queueHash(const QList<QueueEntry>& entries)
{
    QByteArray bytes;
    for (const QueueEntry& e : entries)
        bytes += QByteArray::number(e.item) + e.type.toLatin1() + ';';
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    const quint32 v = (quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) | (quint32(quint8(h[2])) << 8)
        | quint32(quint8(h[3]));
    // Zero is never returned, so a half of the push state that is still 0 cannot match a queue,
    // not even an empty one.
    return v == 0 ? 1 : v;
}


} // namespace

// Without an entitlement service there is no calendar to ask, and the answer is no.
bool isGreyMarketCode(BackendServer& server, const QString& code, const LiveMarket& live)
{
    const EntitlementService* calendars = tradequotes::entitlementsOf(server);
    if (!calendars)
        return false;
    return configBackendGreyMarket(server.market(), *calendars, live.now()).codes.contains(code);
}

bool mayReadBrokerQueue(BackendServer& server, const QString& code, const QString& sid, const LiveMarket& live)
{
    // Grey-market queues are public; the others need real-time level 2 Hong Kong quotes.
    if (isGreyMarketCode(server, code, live))
        return true;
    const EntitlementService* ent = tradequotes::entitlementsOf(server);
    // Without an entitlement service nothing can be checked, so every session may read.
    if (!ent)
        return true;
    // A session whose record lacks either field yields an empty string here and is refused.
    return ent->recordForSid(sid).value(u"real").toObject().value(u"newHKPermission").toString() == u"LV2";
}

int houseSeat(const ReferenceData& reference)
{
    // A house broker without seats is represented by its own code. Text that is not a number gives
    // 0 in either case.
    if (const ReferenceData::Firm* house = reference.houseBroker())
        return house->seats.value(0, house->code).toInt();
    const QList<ReferenceData::Seat> seats = reference.seats();
    return seats.isEmpty() ? 0 : seats.first().code.toInt();
}

QList<QueueEntry> brokerQueue(const LiveQuote& q, const LiveMarket& live, const ReferenceData& reference,
                              const QList<SimOrder>& orders, bool bidSide)
{
    QList<QueueEntry> out;
    const int house = houseSeat(reference);
    // The house broker's main seat carries the test accounts' orders only, so that a seat search
    // finds exactly where they rest.
    QList<int> seats = seatsOf(reference);
    // A lone seat is kept even if it is the house's, since removing it would leave nothing to draw
    // from.
    if (seats.size() > 1)
        seats.removeAll(house);
    // This return also protects the modulo below from a division by zero.
    if (seats.isEmpty())
        return out;
    const SimBook book = simulatedBook(q, live, 1, {});
    const QList<BookLevel>& levels = bidSide ? book.bids : book.asks;
    for (int i = 0; i < levels.size(); ++i) {
        const BookLevel& l = levels[i];
        // The marker carries the level it leads to, so two levels read as seats of level 1, a
        // marker with level 2, then seats of level 2.
        if (i > 0)
            out << QueueEntry{1, QStringLiteral("S"), i + 1};
        const int count = std::min(l.orders, kMaxSeatsPerLevel);
        // The draw is reduced to an index into the seats, so one seat may appear several times at
        // a level.
        for (int k = 0; k < count; ++k)
            out << QueueEntry{seats[int(seatDraw(q.code, q.bookVersion, bidSide, i, k) % quint32(seats.size()))],
                              QStringLiteral("B"), i + 1};
        // Orders of the test accounts resting at this price queue behind the market's, oldest first.
        QList<const SimOrder*> resting;
        for (const SimOrder& o : orders) {
            if (o.code != q.code || !o.isOpen() || o.remaining() <= 0 || o.isBuy() != bidSide)
                continue;
            // Prices are doubles, so they match within half a tick instead of exactly: with a step
            // of 0.05, an order less than 0.025 away belongs to this level.
            if (std::abs(o.price - l.price) < LiveMarket::tickStep(q, l.price) / 2)
                resting << &o;
        }
        std::stable_sort(resting.begin(), resting.end(),
                         [](const SimOrder* a, const SimOrder* b) { return a->created < b->created; });
        // Each order gets its own entry, so three resting orders show the house seat three times.
        for (qsizetype r = 0; r < resting.size(); ++r)
            out << QueueEntry{house, QStringLiteral("B"), i + 1};
    }
    return out;
}

void installBrokerQueues(BackendServer& server)
{
    BackendServer* srv = &server;
    server.sockets().registerHandler(HqRealTimeQueryTradingBrokerRequestMsgType, [srv](const SocketService::Request& r) {
        HqRealTimeQueryTradingBrokerRequest req;
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return SocketService::Answer{1, QStringLiteral("not a broker queue request"), nullptr};
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const QString code = QString::fromStdString(req.securitycode());
        const LiveQuote* q = live ? live->quote(code) : nullptr;
        if (!q || q->market != 0)
            return SocketService::Answer{1, QStringLiteral("no broker queue for this security"), nullptr};
        if (!mayReadBrokerQueue(*srv, code, QString::fromStdString(r.envelope->sid()), *live))
            return SocketService::Answer{1, QStringLiteral("broker queue needs level 2 Hong Kong quotes"), nullptr};
        // Keyed by the seat code as text. The lookup below uses the four-digit form, so a seat
        // whose code is written otherwise gets an empty name.
        QHash<QString, QString> names;
        for (const ReferenceData::Seat& seat : srv->reference().seats())
            names.insert(seat.code, seat.broker.nameCn);
        auto answer = std::make_shared<HqBrokerListDataResponse>();
        for (const bool bid : {true, false}) {
            auto* list = bid ? answer->mutable_data()->mutable_bidbrokerlist()
                             : answer->mutable_data()->mutable_askbrokerlist();
            for (const QueueEntry& e : brokerQueue(*q, *live, srv->reference(), srv->orders().orders(), bid)) {
                HqBrokerDataVO* vo = list->Add();
                vo->set_level(std::to_string(e.level));
                vo->set_type(e.type.toStdString());
                // Markers are signed by side, "-1" for bids and "+1" for asks. They find no broker
                // under that text and so carry no name.
                const QString item = e.type == u"S" ? (bid ? u'-' : u'+') + QString::number(e.item) : fourDigits(e.item);
                vo->set_item(item.toStdString());
                vo->set_name(names.value(item).toStdString());
            }
        }
        return SocketService::Answer{0, {}, answer};
    });

    // Searched once, at installation: a push service added to the server later gets neither gate
    // nor source for this topic.
    auto* push = server.findChild<LivePushService*>();
    if (!push)
        return;
    // The pushes go where the answer would.
    push->setTopicGate(QStringLiteral("16"), [srv, push](const QString& code, const QString& sid) {
        return mayReadBrokerQueue(*srv, code, sid, push->live());
    });
    push->setTopicSource(QStringLiteral("16"), [srv, push](const QString& code, const QString&, const QString&, qint64* state,
                                                           const LivePushService::PushFn& send) {
        const LiveMarket& live = push->live();
        const LiveQuote* q = live.quote(code);
        if (!q || q->market != 0)
            return;
        const int notifyType = isGreyMarketCode(*srv, code, live) ? kGreyBrokerQueuePush : kBrokerQueuePush;
        // The state keeps the hash of each side: only a side that changed is pushed.
        quint32 hashes[2] = {quint32(quint64(*state) >> 32), quint32(quint64(*state) & 0xffffffffu)};
        for (const bool bid : {true, false}) {
            const QList<QueueEntry> entries = brokerQueue(*q, live, srv->reference(), srv->orders().orders(), bid);
            const quint32 h = queueHash(entries);
            // A reference into the array, so the new hash reaches the state packed at the end.
            // Bids use the upper 32 bits and asks the lower.
            quint32& last = hashes[bid ? 0 : 1];
            if (h == last)
                continue;
            last = h;
            BrokerQueueNotify p;
            p.set_stockcode(code.toStdString());
            p.set_side(bid ? "0" : "1");
            // Entries go out without their level, so a receiver has to count the "S" entries.
            // Items are bare numbers here, without the sign or leading zeros of the request's
            // answer.
            for (const QueueEntry& e : entries) {
                BrokerQueueItemNotify* item = p.add_brokerqueueitemnotify();
                item->set_item(e.item);
                item->set_type(e.type.toStdString());
            }
            send(notifyType, p);
        }
        *state = qint64((quint64(hashes[0]) << 32) | hashes[1]);
    });
}

} // namespace backend
